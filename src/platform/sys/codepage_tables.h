// codepage_tables.h — private tables of platform/sys/text.cpp.
#pragma once

namespace dozizi::sys::detail {
extern const char32_t kCp1250High[128];
extern const char32_t kCp852High[128];
extern const char32_t kCp437High[128];
extern const char32_t kCp850High[128];
extern const char32_t kCp1252High[128];
}  // namespace dozizi::sys::detail
