// fileswap.h — replaces a table's files by new ones in one step that is either done or undone,
// whatever moment the program dies at.
//
// The new files are written whole under temporary names (UniqueTempSibling) and synced. Then, under
// the table's exclusive lock:
//   1. every file to be replaced gets a second name (a hard link), to come back from when the swap
//      has to be undone; where no hard link to it can be made (another user's file and hard links
//      kept to their owners, a file system without them), it is renamed to that name in 3, just
//      before its new file takes its place;
//   2. a commit record is written beside the table (its file name followed by ".commit": which
//      temporary file replaces which file, with its size and inode, the old file's second name, and
//      the files the swap deletes), synced, and given its name by a rename; the folder is synced;
//   3. the temporary files are renamed over their targets (the main file last), the stale files are
//      deleted, the folder is synced;
//   4. the record is deleted, then the second names.
// A program that dies in 3 leaves the record, and so does one whose rename in 3 fails and whose undo
// of the renames done fails too (it keeps every file the record names). Whoever takes the table's lock next (TTableLock) calls
// RecoverSwap: when every new file is complete (still under its temporary name with the recorded size,
// or already in place: the recorded inode) it finishes the swap, otherwise it undoes it from the second
// names. The
// table then holds the old or the new files, never a mix. A program that dies before 2 leaves only
// temporary files, which RemoveLeftTempFiles clears once the program is known to be gone. A record that
// cannot be read (cut short by a server that lost writes) settles nothing: every file stays, the record
// too, and taking the table's exclusive lock fails (TDbFault::SwapInDoubt) until a person has kept the
// files that hold and deleted the record.
//
// The syncs make a power cut give the same promise on a local disk. A network folder whose server does
// not honour them can still lose the last swap (old files come back) — never mix two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dozizi::db {

class TFileSwap {
 public:
  // A swap of the files of `tableFile` (its main file and companions, all in its folder).
  explicit TFileSwap(std::filesystem::path tableFile);
  // Removes the temporary files unless the swap was committed.
  ~TFileSwap();
  TFileSwap(const TFileSwap&) = delete;
  TFileSwap& operator=(const TFileSwap&) = delete;

  // A temporary file, to be written whole by the caller, that replaces `target` (in the table's folder).
  // Files are renamed in the order added, except that the table's main file, when added, goes last.
  std::filesystem::path Add(const std::filesystem::path& target, const std::string& extension = ".tmp");
  // A file the swap deletes, when it exists (a companion the new table no longer has).
  void Delete(const std::filesystem::path& file);

  // Carries the swap out under the table's exclusive lock (taken here when the caller does not hold
  // it). On a failure the table's files are as they were and EDatabaseError names the file; when they
  // cannot be put back, the record stays with every file it names, for the next lock to settle.
  void Commit();

 private:
  struct TEntry {
    std::filesystem::path Target, Temp, Backup;
    uint64_t Size = 0, Inode = 0;
    bool Placed = false;
    bool MoveAside = false;    // the old file gets its second name by a rename (no hard link to it)
    bool MovedAside = false;
  };
  // Puts the old files back; false when one could not come back (its second name is kept).
  bool Undo();

  std::filesystem::path FTable;
  std::vector<TEntry> FEntries;
  std::vector<std::filesystem::path> FDeletes;
  bool FInDoubt = false;   // a failed swap whose undo failed too: its record and files stay
};

// The commit record of a table.
std::filesystem::path CommitRecordOf(const std::filesystem::path& tableFile);

// Finishes or undoes a swap of the table's files that a killed program left (see above); nothing when
// there is no record. Called with the table's exclusive lock held. True when a record was found.
// EDatabaseError (TDbFault::SwapInDoubt, File the record) when the record cannot be read; nothing is
// touched then.
bool RecoverSwap(const std::filesystem::path& tableFile);

// Writes a file whole (its parts in order), creating or truncating it; EDatabaseError naming the file.
void WriteWholeFile(const std::filesystem::path& file, const std::vector<const std::vector<uint8_t>*>& parts);

// Writes a file of a known size a run of bytes at a time, creating or truncating it, for a file that is never
// held whole: Write appends, WriteAt writes over bytes already written (a header known only at the
// end), Close checks that the size was written. Every failure is EDatabaseError naming the file; the
// steps a killed write is tested at are those of WriteWholeFile.
class TFileWriter {
 public:
  TFileWriter(std::filesystem::path file, uint64_t size);
  ~TFileWriter();
  TFileWriter(const TFileWriter&) = delete;
  TFileWriter& operator=(const TFileWriter&) = delete;
  void Write(const void* bytes, std::size_t size);
  void WriteAt(uint64_t offset, const void* bytes, std::size_t size);
  void Close();

 private:
  [[noreturn]] void Fail(int error);
  std::filesystem::path FFile;
  uint64_t FSize = 0;
  uint64_t FWritten = 0;
  bool FHalf = false;
  int FFd = -1;
};

// For tests of a program killed in the middle of a write: the process writes the name of its `step`-th
// step (counted from 1 over every later whole-file write and swap: each file written half and whole,
// each sync, link, rename and delete) into `report` and kills itself (SIGKILL) there. 0 disarms.
void ArmKillAtCommitStep(int step, const std::filesystem::path& report);
// The same steps, for tests of another program that meets the write half done: at its `step`-th step
// the process writes the step's name into `report` and stops itself (SIGSTOP) until it is continued
// (SIGCONT), then writes on. 0 disarms.
void ArmPauseAtCommitStep(int step, const std::filesystem::path& report);
// The same steps, listed: from now on each step's name is appended to `report` as a line of its own,
// in the order the steps come, so that a test can pick the steps to kill a program at (the n-th line is
// the step ArmKillAtCommitStep(n) kills at). An empty path disarms.
void RecordCommitSteps(const std::filesystem::path& report);
// A step of a commit made above the data layer of files it wrote (a folder of them put in place whole),
// counted with the steps above, so that the same tests kill or pause a program there too.
void PassCommitStep(const std::string& step);

}  // namespace dozizi::db
