// paths.cpp — Windows path texts and case-insensitive file look-up.
#include "platform/sys/paths.h"

#include <string>
#include <system_error>

#include "platform/sys/reads.h"
#include "platform/sys/text.h"

namespace dozizi::sys {

std::filesystem::path NativePath(std::string_view windowsPath) {
  std::string s(windowsPath);
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(s);
}

namespace {

// FindNoCase; with `tell`, a folder that could not be listed, or a part whose presence could not be told,
// sets `ec` (the listings then go through ListFolder, which tests can make fail).
std::filesystem::path FindNoCaseIn(const std::filesystem::path& path, std::error_code& ec, bool tell) {
  ec.clear();
  std::error_code e;
  if (path.empty() || std::filesystem::exists(path, e)) return path;
  if (tell && e) {
    ec = e;
    return path;
  }

  std::filesystem::path found = path.root_path();
  bool searching = true;   // false once a part has no match: the rest is taken as given
  for (const auto& part : path.relative_path()) {
    const std::filesystem::path exact = found / part;
    const std::string name = part.string();
    if (!searching || name == "." || name == ".." || std::filesystem::exists(exact, e)) {
      found = exact;
      continue;
    }
    const std::filesystem::path folder = found.empty() ? std::filesystem::path(".") : found;
    bool matched = false;
    if (tell && e) {
      ec = e;
    } else if (tell) {
      for (const std::filesystem::path& entry : ListFolder(folder, ec)) {
        if (SameText(entry.filename().string(), name)) {
          found = found / entry.filename();
          matched = true;
          break;
        }
      }
    } else {
      for (std::filesystem::directory_iterator it(folder, e), end; !e && it != end; it.increment(e)) {
        if (SameText(it->path().filename().string(), name)) {
          found = found / it->path().filename();
          matched = true;
          break;
        }
      }
    }
    if (!matched) {
      found = exact;
      searching = false;
      if (ec) return path;
    }
  }
  return found;
}

}  // namespace

std::filesystem::path FindNoCase(const std::filesystem::path& path) {
  std::error_code ec;
  return FindNoCaseIn(path, ec, false);
}

std::filesystem::path FindNoCase(const std::filesystem::path& path, std::error_code& ec) {
  return FindNoCaseIn(path, ec, true);
}

}  // namespace dozizi::sys
