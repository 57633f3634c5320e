// pathroutines.cpp — program folder and path texts.
#include "framework/pathroutines.h"

#include <cstdlib>

#include "platform/sys/program.h"

namespace dozizi::framework {

std::string ExeFolder() {
  std::string folder = sys::ProgramFolder().string();
  // An empty program folder becomes "/", so callers can append a file name to any result.
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder.push_back('/');
  return folder;
}

std::string& EnsureTrailingBackslash(std::string& path) {
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path.push_back('\\');
  return path;
}

bool IsRelativePath(std::string_view path) {
  // A colon anywhere makes the path absolute: "C:x.ini" comes back from ResolvePath as it is.
  if (path.find(':') != std::string_view::npos) return false;
  // substr cuts at the end of the text, so paths shorter than two characters are fine here.
  if (path.substr(0, 2) == "\\\\") return false;
  return path.empty() || path.front() != '/';
}

std::string ResolvePath(std::string_view path) {
  if (path.empty()) return ExeFolder();
  if (IsRelativePath(path)) return ExeFolder() + std::string(path);
  return std::string(path);
}

std::string GetWindowsDir() {
  // A WINDIR that is set but empty counts as unset.
  if (const char* w = std::getenv("WINDIR"); w != nullptr && *w != '\0') return w;
  return sys::ProgramFolder().string();
}

}  // namespace dozizi::framework
