// testfolder.cpp — per-test temporary program folders.
#include "support/testfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/sys/program.h"

namespace dozizi::test {
namespace {
std::atomic<int> gCounter{0};
}

TTestFolder::TTestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  FPath = std::filesystem::temp_directory_path() /
          ("dozizi-" + std::to_string(::getpid()) + "-" + std::to_string(gCounter++) + "-" + name);
  std::filesystem::remove_all(FPath);
  std::filesystem::create_directories(FPath);
  sys::SetProgramFolder(FPath);
}

TTestFolder::~TTestFolder() {
  sys::SetProgramFolder({});
  std::error_code ec;
  std::filesystem::remove_all(FPath, ec);
}

std::filesystem::path SharedFixtures() {
#ifdef DOZIZI_SHARED_FIXTURES
  std::filesystem::path p = DOZIZI_SHARED_FIXTURES;
#else
  std::filesystem::path p;
#endif
  if (const char* env = std::getenv("DOZIZI_FIXTURES"); env != nullptr && *env != '\0') p = env;
  std::error_code ec;
  if (!p.empty() && std::filesystem::is_directory(p, ec)) return p;
  // Locally a missing folder only skips the tests that need it; in CI it fails the run, so that a
  // checkout without the fixtures cannot pass as "100% tests passed".
  if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true") {
    const std::string message = "CI=true but the shared fixtures folder is missing: " + p.string() +
                                " (put it at ../shared/fixtures beside the checkout, or set DOZIZI_FIXTURES)";
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
      ADD_FAILURE() << message;
    } else {
      // Asked while the tests are being registered (a parameter list built from the folder).
      std::fprintf(stderr, "%s\n", message.c_str());
      std::exit(1);
    }
  }
  return {};
}

}  // namespace dozizi::test
