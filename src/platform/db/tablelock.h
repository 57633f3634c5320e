// tablelock.h — what lets several programs share one data folder: a lock per table, the identity of a
// table file as it was read, and unique names for the files that replace a table's files.
//
// A table's lock is a small file beside it, its file name followed by ".lck" ("ID.DB.lck" for ID.DB),
// made on first use and never replaced or deleted, so every program locks the same file whatever
// happens to the table's own files (which every rewrite replaces). Readers hold it shared while they
// read the table's files; writers hold it exclusively while they check that the table is still the one
// they loaded and replace or change its files. A reader thus never sees one generation of the .DB with
// another of its .MB.
//
// The locks are locks on open file descriptions (record locks on network file systems). One process
// holds one lock per table: taking it again in the same process, from any session, is counted, not
// waited for, and a shared hold becomes exclusive when an exclusive one is asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace dozizi::db {

enum class TLockMode { Shared, Exclusive };

class TTableLock {
 public:
  // Waits until the lock is granted. Exclusive: EDatabaseError naming the table when the lock file
  // cannot be made or locked. Shared: a folder where the lock file cannot be made (a read-only folder,
  // where nobody writes) is read without a lock.
  TTableLock(const std::filesystem::path& tableFile, TLockMode mode);
  ~TTableLock();
  TTableLock(const TTableLock&) = delete;
  TTableLock& operator=(const TTableLock&) = delete;

  // The lock file of a table.
  static std::filesystem::path LockFileOf(const std::filesystem::path& tableFile);

 private:
  std::string FKey;   // empty: no lock held
  bool FRestoreShared = false;
};

// A table file as it was read or last written by this program: file system, inode, size and times.
// The file is kept open meanwhile, so that its inode cannot be reused for another file: a file with the
// same identity is the same file, unchanged.
class TFileIdentity {
 public:
  TFileIdentity() = default;
  ~TFileIdentity();
  TFileIdentity(TFileIdentity&& other) noexcept;
  TFileIdentity& operator=(TFileIdentity&& other) noexcept;
  TFileIdentity(const TFileIdentity&) = delete;
  TFileIdentity& operator=(const TFileIdentity&) = delete;

  // The identity of the file now; an empty identity when it cannot be opened.
  static TFileIdentity Of(const std::filesystem::path& file);
  bool Empty() const { return FFd < 0; }
  // True when `file` is still this file, unchanged. An empty identity matches nothing.
  bool Matches(const std::filesystem::path& file) const;

 private:
  int FFd = -1;
  uint64_t FDevice = 0, FInode = 0, FSize = 0;
  int64_t FModified = 0, FChanged = 0;   // nanoseconds
};

// A name in the folder of `target` that no other program or write uses, ending in `extension`: for a
// file that is written whole and then renamed over `target`.
std::filesystem::path UniqueTempSibling(const std::filesystem::path& target, const std::string& extension = ".tmp");

}  // namespace dozizi::db
