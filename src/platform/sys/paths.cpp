// paths.cpp — Windows path texts and case-insensitive file look-up.
#include "platform/sys/paths.h"

#include <string>
#include <system_error>

#include "platform/sys/text.h"

namespace dozizi::sys {

std::filesystem::path NativePath(std::string_view windowsPath) {
  std::string s(windowsPath);
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(s);
}

std::filesystem::path FindNoCase(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || std::filesystem::exists(path, ec)) return path;

  std::filesystem::path found = path.root_path();
  bool searching = true;   // false once a part has no match: the rest is taken as given
  for (const auto& part : path.relative_path()) {
    const std::filesystem::path exact = found / part;
    const std::string name = part.string();
    if (!searching || name == "." || name == ".." || std::filesystem::exists(exact, ec)) {
      found = exact;
      continue;
    }
    const std::filesystem::path folder = found.empty() ? std::filesystem::path(".") : found;
    bool matched = false;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (SameText(it->path().filename().string(), name)) {
        found = found / it->path().filename();
        matched = true;
        break;
      }
    }
    if (!matched) {
      found = exact;
      searching = false;
    }
  }
  return found;
}

}  // namespace dozizi::sys
