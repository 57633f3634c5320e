// files.h — writing a whole file so that a reader sees either the old file or the new one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace dozizi::sys {

// A file that could not be written; Code() is the system's reason when it gave one (permission
// denied, no space left), empty otherwise.
class EFileWriteError : public std::runtime_error {
 public:
  explicit EFileWriteError(const std::string& what, std::error_code code = {})
      : std::runtime_error(what), FCode(code) {}
  const std::error_code& Code() const { return FCode; }

 private:
  std::error_code FCode;
};

// Writes `bytes` into a temporary file beside `target` (a unique name, so two programs writing one
// file never share it) and renames it over `target`. On failure the temporary file is removed, the old
// file stays as it was and EFileWriteError names the file ("Nelze zapsat soubor "…"." and the
// system's reason when it gives one) and carries the system's error code.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);
// The same under the temporary name `temp` the caller chose (in the folder of `target`).
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, const std::filesystem::path& temp);

// Writes `n` bytes to the open file `fd` whole: 0, or the system's error number. A write that takes
// nothing (a file system that is full and says no more) counts as ENOSPC.
int WriteWhole(int fd, const char* data, std::size_t n);

// Copies a file whole, with its permissions, and its owner and group where this user may set them
// (creating or truncating the copy). On failure `ec` is the
// system's reason and `failed` points at the side that failed (`from` or `to`); a copy cut short by a
// full disk is told as ENOSPC.
void CopyFileWhole(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec,
                   const std::filesystem::path** failed);

// The owner, group and rights of what this program writes in a folder that others share. A file or
// folder that takes the place of another keeps the other's owner, group and rights (the set-group-id
// bit too); one that is new gets the rights of its folder, whatever the umask of the program that made
// it, so that everybody who may use the folder may use it.

// Gives `entry` the owner, group and rights of `model`, where this user may set them (another owner
// only root may give; a group, one the user is a member of): true when it has them all (a link's
// rights are not compared). A folder is left with what this user needs to fill it (`fill`): a second
// call, once it is filled, makes its rights exact.
bool TakeOwnerAndRights(const std::filesystem::path& model, const std::filesystem::path& entry, bool fill = false);
// Gives a file or folder this user made in `folder` (the open file `fd`, or `entry`) the folder's group
// and the rights the folder gives its group and the others: read to those who may read the folder,
// write to those who may write it, and, to a folder, passage to those who may pass it. Where the
// folder's group cannot be given, its group's rights go to every user. Rights are only ever added; an
// entry of another user is left as it is. A file or folder named by its path keeps its own rights in a
// folder with the sticky bit that everybody may write (the system's temporary folder), whose entries are
// each user's own; a group's folder with the sticky bit shares them as any other.
void ShareWithFolder(int fd, const std::filesystem::path& folder);
void ShareWithFolder(const std::filesystem::path& entry, const std::filesystem::path& folder);
// Makes the folder with the folders above it that are missing (as create_directories), each shared
// with the folder it is made in (ShareWithFolder). `ec` as create_directories gives it.
void CreateSharedFolders(const std::filesystem::path& folder, std::error_code& ec);
// The same, a failure thrown as std::filesystem::filesystem_error.
void CreateSharedFolders(const std::filesystem::path& folder);
// Gives the file `to` (this user's own, just written) the owner, group and rights of `target`, the
// file it is to replace, or, where there is none, those of a new file of its folder.
void LikeFileReplaced(const std::filesystem::path& to, const std::filesystem::path& target);

// For tests of a full disk: WriteWhole takes `bytes` more bytes, then each write fails, with the error
// number `error`, or (error 0) by taking nothing. Nullopt: writes as the file system lets them.
void SetWriteWholeLimit(std::optional<std::size_t> bytes, int error = 0);

// What about a file itself keeps it from being replaced by a write into its folder, whatever the
// folder allows: its own attributes (immutable, append only), another file system mounted on it (a
// bind mount of the file alone), the folder's sticky bit with the file another user's, or a folder in
// its place. None when the file is not there or nothing of its own holds it.
enum class TFileHold { None, Immutable, AppendOnly, MountPoint, OtherOwner, Folder };
TFileHold WhatHoldsFile(const std::filesystem::path& file);

// Gives `a` the name of `b` and `b` the name of `a` in one step (two folders, or two files, in one
// file system): another program finds each name at every moment, with the old or the new contents.
// False, with errno set, when the swap did not happen: ENOENT when one of them is missing, EINVAL or
// ENOSYS when the file system (or the system) cannot swap names in one step.
bool ExchangeNames(const std::filesystem::path& a, const std::filesystem::path& b);
// Turned off, ExchangeNames answers EINVAL as on a file system that cannot swap names (several network
// file systems): the callers' way for such a file system can then be tried on any disk.
void SetExchangeNamesEnabled(bool enabled);

// Syncs a file's contents, or a folder's entries, to the disk (fsync), so that a power cut cannot take
// back what was written before. False when the file system reports a failure; a file system that
// cannot sync folders counts as synced. Nothing is done, and true answered, while syncs are off.
bool SyncToDisk(const std::filesystem::path& fileOrFolder);

// Syncs are on unless turned off for the whole process (test programs, where no power is cut).
void SetSyncToDiskEnabled(bool enabled);
bool SyncToDiskEnabled();
// Whether a file (or a folder) is to be synced: syncs are on and it lies in no folder left unsynced.
bool SyncToDiskEnabled(const std::filesystem::path& fileOrFolder);

// While it lives, the files directly in `folder`, and the folder itself, are not synced: a folder
// that no other program reads until its owner syncs it whole before showing it (a write session's
// working folder, which the commit swaps in). Syncs there count as done.
class TUnsyncedFolder {
 public:
  explicit TUnsyncedFolder(std::filesystem::path folder);
  ~TUnsyncedFolder();
  TUnsyncedFolder(const TUnsyncedFolder&) = delete;
  TUnsyncedFolder& operator=(const TUnsyncedFolder&) = delete;

 private:
  std::filesystem::path FFolder;
};

}  // namespace dozizi::sys
