// fileversion.cpp — version information of the running program; other files have none here.
#include "framework/fileversion.h"

#include <filesystem>
#include <system_error>

#include "platform/sys/paths.h"
#include "platform/sys/program.h"

namespace dozizi::framework {

// Resolves the link the Linux kernel keeps to the running executable. The error_code overload
// turns a failed read into an empty string instead of an exception, which SetFileName takes as
// "not the program".
std::string ProgramFileName() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

TFileVersion::TFileVersion() : FError("Empty FileName") {}

void TFileVersion::SetFileName(const std::string& name) {
  FFileName = name;
  FMajor = FMinor = FRelease = FBuild = 0;
  std::error_code ec;
  const std::string program = ProgramFileName();
  // The empty checks run first, so equivalent is never asked about an empty path. It compares the
  // files themselves, not their spelling, so a link to the program also matches; a missing file
  // sets ec and counts as no match.
  const bool isProgram = !name.empty() && !program.empty() &&
                         std::filesystem::equivalent(sys::NativePath(name), program, ec) && !ec;
  if (!isProgram) {
    FError = "InfoSize=0";
    return;
  }
  const sys::ProgramVersion v = sys::GetProgramVersion();
  FMajor = static_cast<std::uint16_t>(v.Major);
  FMinor = static_cast<std::uint16_t>(v.Minor);
  FRelease = static_cast<std::uint16_t>(v.Patch);
  FBuild = static_cast<std::uint16_t>(v.Build);
  // Cleared only once the numbers are in place: an empty FError is what lets the getters and
  // VersionString answer.
  FError.clear();
}

std::uint16_t TFileVersion::GetMajorVersion() const { return FError.empty() ? FMajor : 0; }
std::uint16_t TFileVersion::GetMinorVersion() const { return FError.empty() ? FMinor : 0; }
std::uint16_t TFileVersion::GetRelease() const { return FError.empty() ? FRelease : 0; }
std::uint16_t TFileVersion::GetBuild() const { return FError.empty() ? FBuild : 0; }
std::uint32_t TFileVersion::GetFileFlagsMask() const { return FError.empty() ? 0x3Fu : 0; }
std::uint32_t TFileVersion::GetFileFlags() const { return 0; }

std::string TFileVersion::GetLanguage() const { return FError.empty() ? "Čeština" : std::string(); }

std::string TFileVersion::VersionString(const std::string& key) const {
  if (!FError.empty()) return {};
  const std::string number = std::to_string(FMajor) + "." + std::to_string(FMinor) + "." +
                             std::to_string(FRelease) + "." + std::to_string(FBuild);
  std::string value;
  if (key == "FileVersion" || key == "ProductVersion") {
    value = number;
  } else if (key == "FileDescription" || key == "ProductName") {
    value = "Dozizi";
  } else if (key == "InternalName" || key == "OriginalFilename") {
    // Taken from the name passed to SetFileName, so a link to the program reports the link's own
    // name.
    value = std::filesystem::path(FFileName).filename().string();
  } else if (key == "CompanyName" || key == "LegalCopyright") {
    value.clear();   // present but empty
  } else {
    return {};       // not found
  }
  return value.empty() ? "No " + key : value;
}

}  // namespace dozizi::framework
