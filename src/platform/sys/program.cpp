// program.cpp — program folder and embedded version.
#include "platform/sys/program.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/sys/version_data.h"

namespace dozizi::sys {
namespace {
// Answers where the program lives, trying in turn the folder set for this process, DOZIZI_HOME,
// the executable's folder and the current directory, and gives the version compiled in.
std::mutex gFolderMutex;
std::filesystem::path gFolderOverride;
}  // namespace

std::filesystem::path ProgramFolder() {
  {
    std::lock_guard lock(gFolderMutex);
    if (!gFolderOverride.empty()) return gFolderOverride;
  }
  if (const char* home = std::getenv("DOZIZI_HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::absolute(home);
  }
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  return std::filesystem::current_path(ec);
}

void SetProgramFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(gFolderMutex);
  // Made absolute now, so a later change of the current directory does not move it; empty stays
  // empty, which ProgramFolder reads as no override.
  gFolderOverride = folder.empty() ? folder : std::filesystem::absolute(folder);
}

ProgramVersion GetProgramVersion() {
  return ProgramVersion{DOZIZI_VERSION_MAJOR, DOZIZI_VERSION_MINOR, DOZIZI_VERSION_PATCH, 0};
}

std::string ProgramVersionText() { return DOZIZI_VERSION_TEXT; }

}  // namespace dozizi::sys
