// fileversion.h — the version information of a program file.
//
// TFileVersion answers the numbers and texts of a file's version information. On this system the
// only file that carries version information is the running program itself: its version is the one
// embedded at build time (sys::GetProgramVersion()). Every other file answers as a Windows file
// without a version resource: Error "InfoSize=0" and zero or empty values. The reader never throws.
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::framework {

class TFileVersion {
 public:
  TFileVersion();   // Error "Empty FileName"

  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& name);

  std::uint16_t GetMajorVersion() const;
  std::uint16_t GetMinorVersion() const;
  std::uint16_t GetRelease() const;
  std::uint16_t GetBuild() const;
  std::uint32_t GetFileFlagsMask() const;
  std::uint32_t GetFileFlags() const;
  const std::string& GetError() const { return FError; }
  std::string GetLanguage() const;

  // Version strings by key; empty while Error is set; "No " + key for a key present but empty.
  std::string GetCompanyName() const { return VersionString("CompanyName"); }
  std::string GetFileDescription() const { return VersionString("FileDescription"); }
  std::string GetFileVersion() const { return VersionString("FileVersion"); }
  std::string GetInternalName() const { return VersionString("InternalName"); }
  std::string GetLegalCopyright() const { return VersionString("LegalCopyright"); }
  std::string GetOriginalFilename() const { return VersionString("OriginalFilename"); }
  std::string GetProductName() const { return VersionString("ProductName"); }
  std::string GetProductVersion() const { return VersionString("ProductVersion"); }

  std::string VersionString(const std::string& key) const;

 private:
  std::string FFileName;
  std::string FError;
  std::uint16_t FMajor = 0, FMinor = 0, FRelease = 0, FBuild = 0;
};

// The path of the running program (what TFileVersion recognises as carrying version information).
std::string ProgramFileName();

}  // namespace dozizi::framework
