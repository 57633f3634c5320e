// paths.h — Windows path texts from data and ini files, and file names matched without regard to case.
//
// Paths stored in ini files and tables are Windows texts ("C:\qzd\xjq.ini", "data\PS.DB"). Before they
// reach the file system they go through NativePath; a name that differs from the file on disk only in
// letter case (PS.db, ps.DB) is found by FindNoCase. Both are pure functions of their input and the disk;
// neither throws.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace dozizi::sys {

// A Windows path text as a path of this system: every "\" becomes "/". A drive letter ("C:") is
// kept as the first part of the path (there are no drives here; callers that must map drives do so).
std::filesystem::path NativePath(std::string_view windowsPath);

// The path on disk that matches `path` with letter case ignored, part by part (Czech letters included);
// an exact match wins over a case-insensitive one. From the first part that matches nothing on, the
// parts are kept as given, so a new file in an existing folder gets the folder's spelling on disk.
std::filesystem::path FindNoCase(const std::filesystem::path& path);
// The same, telling a folder on the way that could not be listed (or a part whose presence could not be
// told): `ec` is then the system's reason and the path answered is taken as given from that part on.
// A part that is simply not there sets nothing.
std::filesystem::path FindNoCase(const std::filesystem::path& path, std::error_code& ec);

// The path under which a folder (or a file in it) is known whatever name reaches it, so that every
// program of ours finds one folder in one place (its lock files, what its commands keep beside it): a
// symbolic link on the way is followed, and a folder another mount shows (a bind mount) is named
// under the mount that shows its file system from the highest folder (of two as high, the one mounted
// first) wherever that mount is in reach and shows the same folder. A part not there yet is kept as
// given. An absolute path answers an absolute path; the same folder, by device and inode, as `path`.
std::filesystem::path PathItself(const std::filesystem::path& path);

}  // namespace dozizi::sys
