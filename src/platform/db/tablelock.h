// tablelock.h — what lets several programs share one data folder: a lock per table, the identity of a
// table file as it was read, and names for the files that replace a table's files.
//
// The tables of a folder are locked through one lock file in it (kFolderLockFile), made by the first
// program of ours that works in the folder and removed by the last one to let go of it: a folder where
// no program of ours works holds no lock file. The file gets the rights of its folder (and its group),
// whatever the umask of the program that made it, so that every user who may write the folder may
// lock in it: one a killed program left shuts nobody out. Each table has its own range of bytes in the file (by a
// hash of its upper-cased file name), so the file stays small whatever the number of tables. Readers
// hold a table's range shared while they read the table's files; writers hold it exclusively while
// they check that the table is still the one they loaded and replace or change its files. A reader
// thus never sees one generation of the .DB with another of its .MB.
//
// Every program working in the folder holds a byte of the file shared (its presence) for as long as
// it holds a table's lock, or the identity or stamp of a table file there (TFileIdentity, TFileStamp).
// The program that lets go last takes the whole file exclusively and removes it while it holds it. A
// program that opened the file before that and locks it afterwards finds that the file it locked no
// longer has its name: it lets it go and opens the folder's lock file anew. So all the programs that
// hold a lock hold it in the one file the folder names, and two programs never both hold a table.
//
// The locks are locks on open file descriptions (record locks on network file systems). One process
// holds one lock per table: taking it again in the same process, from any session, is counted, not
// waited for, and a shared hold becomes exclusive when an exclusive one is asked for.
//
// The lock file also holds, apart from the locked bytes: our count of each table's writes (every
// program of ours adds one when it replaces or changes the table's files), and a record per program
// working in the folder (program, process, machine, and since when it holds each table) that a program
// waiting for a lock shows the user. Both go with the file: nobody compares a count after it, since
// whoever keeps a stamp keeps its presence in the folder.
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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/interaction.h"

namespace dozizi::db {

enum class TLockMode { Shared, Exclusive };

// The name of the lock file of a folder.
inline constexpr const char* kFolderLockFile = "dozizi.lck";

// This program's presence in a data folder: while any is kept, the folder's lock file stays and so do
// the counts of writes in it. Made by TFileStamp::Of and TFileIdentity::Of; none in a folder where no
// lock file can be made.
class TFolderPresence {
 public:
  // The presence in the folder of `file`; null when the folder's lock file can neither be made nor opened.
  static std::shared_ptr<TFolderPresence> Of(const std::filesystem::path& file);
  ~TFolderPresence();
  TFolderPresence(const TFolderPresence&) = delete;
  TFolderPresence& operator=(const TFolderPresence&) = delete;

 private:
  TFolderPresence(std::string key, long owner) : FKey(std::move(key)), FOwner(owner) {}
  std::string FKey;
  long FOwner;
};

// How long a program waits for a table's lock before it asks the user (for the whole process; 20 s
// unless set). It is also the age past which the temporary files of another machine's program count
// as left behind.
void SetLockWaitLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds LockWaitLimit();
// Asks the user, past that limit, whether to wait on for what another program holds ("Čekat dál") or
// to stop the command ("Ukončit příkaz"); `question` says what is held and by whom. True: wait on.
bool AskToWaitOn(const std::string& question, const std::string& caption);
// A wait for what another program holds ended by the user's Stop (TWaitPauses).
class EStoppedWhileWaiting : public ui::EPrikazPrerusen {
 public:
  using ui::EPrikazPrerusen::EPrikazPrerusen;
};

// The pauses of a wait for what another program holds: while a command waits, the window's events run
// between them (the window keeps answering, its Stop among them), and a Stop asked for while it waits
// ends the wait: EStoppedWhileWaiting with the text `stopped` gives. A Stop asked for before the wait
// began is the command's own to see (it may be cleaning up after one).
class TWaitPauses {
 public:
  TWaitPauses();
  // One pause, then the window's events; EStoppedWhileWaiting when a Stop came.
  void Pause(const std::string& stopped);
  // The window's events, and whether a Stop came while the wait lasted (for a wait that must not
  // throw where it pauses: a driver's callback).
  bool StopCame() const;
  // The next pause is a short one again (the wait begins anew).
  void Restart() { FPause = 50; }

 private:
  bool FStopBefore;
  int FPause = 50;   // microseconds
};
// The kind of that question (ui::TQuestionKind); its buttons are named "Cekat" and "Ukoncit".
inline constexpr std::string_view kQuestionWaitOnLock = "CekatNaZamek";

class TTableLock {
 public:
  // Waits until the lock is granted. Exclusive: EDatabaseError naming the table when the lock file
  // cannot be made or locked. Shared: a folder where the lock file cannot be made (a read-only folder,
  // where nobody writes) is read without a lock. `tableFile` need not exist (a folder can stand for a
  // table: its lock is then in the folder that holds it).
  TTableLock(const std::filesystem::path& tableFile, TLockMode mode);
  ~TTableLock();
  TTableLock(const TTableLock&) = delete;
  TTableLock& operator=(const TTableLock&) = delete;

  // The lock file of a table: its folder's.
  static std::filesystem::path LockFileOf(const std::filesystem::path& tableFile);

  // Our count of the table's writes; 0 when there is no lock file to read it from.
  static uint64_t WriteCount(const std::filesystem::path& tableFile);
  // Adds one to it: called by the one who changed the table's files, with the exclusive lock held.
  static void CountWrite(const std::filesystem::path& tableFile);

 private:
  void Release();
  std::string FKey;   // empty: no lock held
  long FOwner = 0;    // the process that took it (a child made by fork() holds none of its parent's)
  bool FRestoreShared = false;
};

// What tells a table file's contents apart cheaply: a rewrite into a new file changes the file's
// identity (device and inode), a write in place its size or its modification time (kept to the
// nanosecond), and any write by a program of ours the write count in the folder's lock file — which
// alone catches a file rewritten within one tick of a coarse file-system clock and given back the same
// inode. The time of the last status change is left out: a second name given to the file and taken
// again (as a swap's undo keeps one, fileswap.h) changes it with the contents unchanged. A stamp keeps
// this program's presence in the folder, so that the count it holds is still the count to compare with.
struct TFileStamp {
  bool Valid = false;
  uint64_t Device = 0, Inode = 0, Size = 0;
  int64_t Modified = 0;                // nanoseconds since the epoch
  uint64_t Writes = 0;                 // TTableLock::WriteCount
  std::shared_ptr<TFolderPresence> Presence;
  bool operator==(const TFileStamp& other) const {
    return Valid == other.Valid && Device == other.Device && Inode == other.Inode && Size == other.Size &&
           Modified == other.Modified && Writes == other.Writes;
  }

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

// What the name of a file (or folder) made by UniqueTempSibling tells: the target's file name, whether
// its owner is a program of this machine, and whether that owner no longer runs: on this machine, a
// process that has ended; on another machine, a file not modified for LockWaitLimit(). Nothing for any
// other name.
struct TTempName {
  std::string Target;
  bool OwnerEnded = false;
  bool ThisMachine = false;
};
std::optional<TTempName> ReadTempName(const std::filesystem::path& file);
// Whether a process of this machine of that number runs: one that the system is taking down (killed,
// not yet collected by its parent) has ended, as it holds no lock any longer and writes nothing more.
bool ProcessRuns(long pid);

// Writes `bytes` whole as `target` under a temporary name of UniqueTempSibling's, renamed over it
// (sys::WriteFileAtomically), after removing the temporary files an ended program left of its own
// writes of that file: a write that a killed command left half done is taken away by the next one.
void WriteFileWhole(const std::filesystem::path& target, std::string_view bytes);

// Removes the temporary files of `tableFile` and its companions (same stem) whose owner no longer
// runs (ReadTempName). Called with the table's exclusive lock held; failures are ignored.
void RemoveLeftTempFiles(const std::filesystem::path& tableFile);

// For tests of two programs meeting at a folder's lock file: the process writes `step` into `report`
// and stops itself (SIGSTOP) the `times`-th time from now that it comes to that step, until it is
// continued (SIGCONT). The steps: "open the lock file" (opened, nothing locked in it yet); "wait for a
// table" (a table's lock found held by another program, once a lock asked for); "leave the lock file"
// (the last hold of a folder let go of, another program found present, the file not yet closed);
// "read <FILE NAME>" (a
// table file read whole, upper-cased name, its lock let go of); "wait for the code lists" (a ZUD
// folder's own lock found held by another program, once); and those a VUZ store's write session
// passes: "copy the store" (the store's files listed, none copied yet), "commit the store" (every table of
// a commit written, its ZUD tables too, the store not yet locked for the swap), "move the subfolders" (a
// commit's store folders moved into its working folder, not swapped in yet), "move the old store aside" (where
// the two folders cannot be swapped: the old store renamed aside, the working folder not yet given its
// name), "swap the store in" (the working folder swapped in, the old store not yet removed), "remove the old store" (after a commit, the
// old store's files listed, none removed yet); an export's "write the export's data" (its new code
// lists written under temporary names, not yet the data files) and "swap the export in" (every data
// file written under its temporary name and the folder's catalogue locked, not yet the catalogue
// written, no file replaced); a comparison's "read the
// differences back" (the walk done, its table of differences not yet read); the summary tables'
// "write the summary tables" (the sets computed, their working folder made, no table written yet),
// "swap the summary tables in" (every table, and every report asked for, in the working folder, vypocty
// not yet touched), "take the other files of vypocty over" (none taken over yet), "exchange the summary
// folders" (the working folder whole and synced, vypocty not yet touched), "move the old summary folder
// aside" (where two folders cannot exchange their names: the old vypocty renamed aside, the new one not
// yet given its name) and "remove the old summary folder" (the new vypocty in place, the old set under
// the working folder's name); and
// an ODBC query's "fetch a row" (a row of its result fetched, its values not yet read); an SQLite
// file's "wait for the database" (a statement met another program's lock, its wait not yet begun); a
// walk over the compartments of an IDC or DUZ unit's "read a compartment" (the next one not yet asked
// for). An empty step disarms.
void ArmPauseAtLockStep(const std::string& step, const std::filesystem::path& report, int times = 1);
// The same for several steps in turn: the process pauses at the first pass of the first step, once
// continued at the first pass of the second after it, and so on; `report` holds the latest step.
void ArmPauseAtLockSteps(const std::vector<std::string>& steps, const std::filesystem::path& report);
// Where another part of the data layer passes a step of that hook.
void PauseAtLockStep(const std::string& step);

}  // namespace dozizi::db
