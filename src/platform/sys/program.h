// program.h — where the program lives and which version it is.
//
// The program's folder holds its ini files, code-list tables, volume tables and logs. It is the folder
// of the executable unless the environment variable DOZIZI_HOME names another (tests always set it).
#pragma once

#include <filesystem>
#include <string>

namespace dozizi::sys {

// The program's folder (absolute). Never empty: falls back to the current directory when the
// executable's path cannot be read.
std::filesystem::path ProgramFolder();

// Overrides the program's folder for this process (as DOZIZI_HOME does); an empty path clears it.
void SetProgramFolder(const std::filesystem::path& folder);

// The program's version, embedded at build time ("20.1.0") and its parts.
struct ProgramVersion {
  int Major = 0;
  int Minor = 0;
  int Patch = 0;
  int Build = 0;
};
ProgramVersion GetProgramVersion();
std::string ProgramVersionText();

}  // namespace dozizi::sys
