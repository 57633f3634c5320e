// tablelock.h — what lets several programs share one data folder: a lock per table, the identity of a
// table file as it was read, and names for the files that replace a table's files.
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
//
// The lock file also holds, apart from the locked bytes: our count of the table's writes (every
// program of ours adds one when it replaces or changes the table's files), and a line per holder
// (program, process, machine, since when) that a program waiting for the lock shows the user.
//
// A wait for the lock is bounded (LockWaitLimit): past it the user is told who holds the lock and asked
// whether to wait on or to stop the command; stopping throws ui::EPrikazPrerusen, with nothing changed.
//
// Whoever takes the lock first finishes or undoes a swap of the table's files that a killed program
// left half done (fileswap.h); the program that takes it exclusively also removes the temporary files
// of the table that programs no longer running left behind.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace dozizi::db {

enum class TLockMode { Shared, Exclusive };

// How long a program waits for a table's lock before it asks the user (for the whole process; 20 s
// unless set). It is also the age past which the temporary files of another machine's program count
// as left behind.
void SetLockWaitLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds LockWaitLimit();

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

  // Our count of the table's writes; 0 when there is no lock file to read it from.
  static uint64_t WriteCount(const std::filesystem::path& tableFile);
  // Adds one to it: called by the one who changed the table's files, with the exclusive lock held.
  static void CountWrite(const std::filesystem::path& tableFile);

 private:
  void Release();
  std::string FKey;   // empty: no lock held
  bool FRestoreShared = false;
};

// What tells a table file's contents apart cheaply: a rewrite into a new file changes the file's
// identity (device and inode), a write in place its size or its modification time (kept to the
// nanosecond), and any write by a program of ours the write count in the table's lock file — which
// alone catches a file rewritten within one tick of a coarse file-system clock and given back the same
// inode. The time of the last status change is left out: a second name given to the file and taken
// again (as a swap's undo keeps one, fileswap.h) changes it with the contents unchanged.
struct TFileStamp {
  bool Valid = false;
  uint64_t Device = 0, Inode = 0, Size = 0;
  int64_t Modified = 0;                // nanoseconds since the epoch
  uint64_t Writes = 0;                 // TTableLock::WriteCount
  bool operator==(const TFileStamp&) const = default;

  // The stamp of the file now; not Valid when the file cannot be read.
  static TFileStamp Of(const std::filesystem::path& file);
};

// A table file as it was read or last written by this program: its stamp. The file is kept open
// meanwhile, so that its inode cannot be reused for another file: a file with the same stamp is the
// same file, unchanged.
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
  // The stamp; not Valid for an empty identity.
  const TFileStamp& Stamp() const { return FStamp; }

 private:
  int FFd = -1;
  TFileStamp FStamp;
};

// A name in the folder of `target` that no other program or write uses, ending in `extension`: for a
// file that is written whole and then renamed over `target`. The name tells its owner (machine and
// process), so that a file a killed program left behind can be told and removed:
//   "~" + the target's file name + ".~" + machine + "." + process id + "." + process start + "." + … + extension
std::filesystem::path UniqueTempSibling(const std::filesystem::path& target, const std::string& extension = ".tmp");

// Removes the temporary files of `tableFile` and its companions (same stem) whose owner no longer
// runs: on this machine, a process that has ended; on another machine, files older than
// LockWaitLimit(). Called with the table's exclusive lock held; failures are ignored.
void RemoveLeftTempFiles(const std::filesystem::path& tableFile);

}  // namespace dozizi::db
