// sanitizer.h — whether the tests run under AddressSanitizer, so that a long road can run a smaller
// unit there and keep the suite's time (GCC names the sanitizer by a macro, clang by a feature).
#pragma once

namespace dozizi::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

}  // namespace dozizi::test
