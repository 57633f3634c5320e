// sanitizer.h — whether the tests run under AddressSanitizer, so that a long road can run a smaller
// unit there and keep the suite's time (GCC names the sanitizer by a macro, clang by a feature).
#pragma once

#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define DOZIZI_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOZIZI_TEST_ASAN 1
#endif
#endif
#ifdef DOZIZI_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace dozizi::test {

#ifdef DOZIZI_TEST_ASAN
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

// While it lives, what this thread allocates is no leak to the leak check: for a library that keeps
// what it allocated and is unloaded without freeing it (the settings library the ODBC driver for SQLite
// loads to read a data source of .odbc.ini).
class TLeakCheckPaused {
 public:
#ifdef DOZIZI_TEST_ASAN
  TLeakCheckPaused() { __lsan_disable(); }
  ~TLeakCheckPaused() { __lsan_enable(); }
#else
  TLeakCheckPaused() {}   // user-provided, as the sanitizer's: a variable of it is no unused one
  ~TLeakCheckPaused() {}
#endif
  TLeakCheckPaused(const TLeakCheckPaused&) = delete;
  TLeakCheckPaused& operator=(const TLeakCheckPaused&) = delete;
};

// Before a test process forks a child: under AddressSanitizer, the freed blocks waiting in the
// quarantine go back to the allocator and its free pages back to the system. A child then starts with
// an empty quarantine of its own (its own frees are held as long as ever), and takes fresh pages where it
// would have copied the parent's page by page, with a flush of the processor's page tables each, at its
// first write into them: most of what a child costs under the sanitizer.
inline void PurgeAllocatorBeforeFork() {
#ifdef DOZIZI_TEST_ASAN
  __sanitizer_purge_allocator();
#endif
}

// The cases of a sweep (the places a file is cut at, the calls that fail in turn, the steps a command is
// killed at) that a test runs: every one in the normal build; under AddressSanitizer, where each run of
// the program costs several times as much, `underSanitizer` of them: the first, the last and the rest
// spread evenly between, in their order. A sweep whose cases each stand for a kind of their own keeps
// them all; one whose neighbours prove much the same thins here.
template <class T>
std::vector<T> SweepCases(const std::vector<T>& all, std::size_t underSanitizer) {
  if (!kUnderAddressSanitizer || all.size() <= underSanitizer || underSanitizer < 2) return all;
  std::vector<T> out;
  out.reserve(underSanitizer);
  for (std::size_t i = 0; i < underSanitizer; ++i) out.push_back(all[i * (all.size() - 1) / (underSanitizer - 1)]);
  return out;
}

// The numbers first … last as such a sweep (the n of "the n-th call fails").
template <class T>
std::vector<T> SweepRange(T first, T last, std::size_t underSanitizer) {
  std::vector<T> all;
  for (T n = first; n <= last; ++n) all.push_back(n);
  return SweepCases(all, underSanitizer);
}

// The share of a sweep's cases that the `index`-th of a family of `shares` tests runs (the same sweep
// over each file of a folder, say): every case in the normal build; under AddressSanitizer the cases j
// with j % shares == index % shares, so that the family together still meets every case.
template <class T>
std::vector<T> SweepShare(const std::vector<T>& all, std::size_t index, std::size_t shares) {
  if (!kUnderAddressSanitizer || shares < 2) return all;
  std::vector<T> out;
  for (std::size_t j = index % shares; j < all.size(); j += shares) out.push_back(all[j]);
  return out;
}

}  // namespace dozizi::test
