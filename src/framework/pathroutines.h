// pathroutines.h — the program folder and path texts as the framework and the data files write them.
//
// Path texts here are Windows-style texts as they stand in ini files and model files ("data\x.ini",
// "C:\x.ini", "\\server\x.ini"); they reach the disk through sys::NativePath. On this system "/" is
// accepted wherever "\" is: a path beginning with "/" is absolute, and a path ending in "/" already
// ends in a separator. None of these routines throws.
#pragma once

#include <string>
#include <string_view>

namespace dozizi::framework {

// The program's folder (sys::ProgramFolder()), ending in a separator.
std::string ExeFolder();

// "\" appended unless the path already ends in a separator; an empty path gives "\". Changes `path`
// and returns it.
std::string& EnsureTrailingBackslash(std::string& path);

// True when the path holds no ":" and begins neither with "\\" nor with "/".
bool IsRelativePath(std::string_view path);

// An empty path gives ExeFolder(); a relative path ExeFolder() + path; any other path is returned as is.
std::string ResolvePath(std::string_view path);

// The folder that stands for the Windows folder: the WINDIR environment variable when it is set,
// else the program's folder (no trailing separator, as the system reports folders). Ini files named without a folder are looked for
// there.
std::string GetWindowsDir();

}  // namespace dozizi::framework
