// fileswap.cpp — the swap of a table's files through a commit record, and its recovery.
#include "platform/db/fileswap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/db/dberror.h"
#include "platform/db/faults.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/sys/ownfiles.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::db {

namespace fs = std::filesystem;

namespace {

// ---- the kill and pause hooks of the tests ----
struct TKillHook {
  int Step = 0;
  int Taken = 0;
  int Signal = SIGKILL;   // SIGSTOP: the step pauses until the process is continued
  fs::path Report;
  bool Record = false;   // every step's name appended to Report, nothing stopped or killed
};
TKillHook& KillHook() {
  static TKillHook hook;
  return hook;
}

void SwapStep(const std::string& what) {
  TKillHook& hook = KillHook();
  if (hook.Record) {
    std::ofstream(hook.Report, std::ios::app) << what << "\n";
    return;
  }
  if (hook.Step <= 0 || ++hook.Taken != hook.Step) return;
  {
    std::ofstream(hook.Report, std::ios::trunc) << what;
  }
  ::raise(hook.Signal);
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool SyncPath(const fs::path& path, bool folder) {
  const bool ok = sys::SyncToDisk(path);
  return ok || folder;   // a folder that cannot be opened: a file system without folder syncs
}

// Size and inode of a file; false when there is none.
bool FileSizeAndInode(const fs::path& file, uint64_t& size, uint64_t& inode) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  size = static_cast<uint64_t>(st.st_size);
  inode = static_cast<uint64_t>(st.st_ino);
  return true;
}

bool SwapFileExists(const fs::path& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0;
}

// ---- the record ----
// Text lines, names relative to the table's folder, fields separated by a tab:
//   "dozizi-swap 1"
//   "R" temp target size inode backup   (the new file's size and inode; backup empty when the
//                                        target did not exist)
//   "D" file
//   "end"
constexpr const char* kRecordHead = "dozizi-swap 1";

struct TSwapRecordEntry {
  std::string Temp, Target, Backup;
  uint64_t Size = 0, Inode = 0;
};
struct TSwapRecord {
  std::vector<TSwapRecordEntry> Renames;
  std::vector<std::string> Deletes;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == '\t') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

// A size or an inode as the writer writes it: decimal digits without sign, space or leading zero,
// within 64 bits. Anything else is a damaged record.
bool ParseCount(const std::string& text, uint64_t& value) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  uint64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    if (v > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

bool ParseRecord(const fs::path& file, TSwapRecord& record) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kRecordHead) return false;
  while (std::getline(in, line)) {
    if (line == "end") return true;
    const std::vector<std::string> f = SplitTabs(line);
    if (f[0] == "R" && f.size() == 6) {
      uint64_t size = 0;
      uint64_t inode = 0;
      if (f[1].empty() || f[2].empty() || !ParseCount(f[3], size) || !ParseCount(f[4], inode)) return false;
      record.Renames.push_back({f[1], f[2], f[5], size, inode});
    } else if (f[0] == "D" && f.size() == 2 && !f[1].empty()) {
      record.Deletes.push_back(f[1]);
    } else {
      return false;
    }
  }
  return false;   // no end line: cut short
}

bool SafeName(const std::string& name) {
  return !name.empty() && name.find_first_of("\t\n\r/") == std::string::npos && name != "." && name != "..";
}

}  // namespace

void PassCommitStep(const std::string& step) { SwapStep(step); }

void ArmKillAtCommitStep(int step, const fs::path& report) {
  TKillHook& hook = KillHook();
  hook.Record = false;
  hook.Step = step;
  hook.Taken = 0;
  hook.Signal = SIGKILL;
  hook.Report = report;
}

void ArmPauseAtCommitStep(int step, const fs::path& report) {
  TKillHook& hook = KillHook();
  hook.Record = false;
  hook.Step = step;
  hook.Taken = 0;
  hook.Signal = SIGSTOP;
  hook.Report = report;
}

void RecordCommitSteps(const fs::path& report) {
  TKillHook& hook = KillHook();
  hook.Step = 0;
  hook.Taken = 0;
  hook.Record = !report.empty();
  hook.Report = report;
}

namespace {

// Tells in the log window (Czech, with the system's reason) that a file a finished write meant to remove
// is left behind (a commit record, a second name of an old file); a file already gone is no news.
void TellLeftBehind(const fs::path& file, const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory) return;
  ui::Ui().Log("Soubor \"" + file.string() + "\" po dokončeném zápisu tabulky nešel smazat (" + ec.message() +
               "); zůstal ve složce a uklidí ho další program, který tabulku otevře.");
}

}  // namespace

fs::path CommitRecordOf(const fs::path& tableFile) {
  return tableFile.parent_path() / (tableFile.filename().string() + ".commit");
}

// ---- TFileWriter ----

TFileWriter::TFileWriter(fs::path file, uint64_t size) : FFile(std::move(file)), FSize(size) {
  FFd = ::open(FFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (FFd < 0) {
    TDbErrorFacts facts = TableFileFacts(TDbFault::CannotWrite, FFile);
    facts.SystemError = errno;
    throw EDatabaseError("File \"" + FFile.string() + "\" cannot be created: " + std::strerror(errno), std::move(facts));
  }
}

TFileWriter::~TFileWriter() {
  if (FFd >= 0) ::close(FFd);
}

void TFileWriter::Fail(int error) {
  ::close(FFd);
  FFd = -1;
  TDbErrorFacts facts = TableFileFacts(TDbFault::CannotWrite, FFile);
  facts.SystemError = error;
  throw EDatabaseError("File \"" + FFile.string() + "\" cannot be written (disk full?): " + std::strerror(error),
                       std::move(facts));
}

void TFileWriter::Write(const void* bytes, std::size_t size) {
  if (FFd < 0) throw EDatabaseError("File \"" + FFile.string() + "\" is closed");
  if (FWritten == 0 && FaultHere(TFault::FileWrite)) Fail(ENOSPC);   // a test's full disk
  const auto* data = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    std::size_t chunk = size;
    if (!FHalf && FWritten + chunk > FSize / 2) chunk = std::max<std::size_t>(FSize / 2 - FWritten, 1);
    const ssize_t n = ::write(FFd, data, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(n < 0 ? errno : ENOSPC);
    data += n;
    size -= static_cast<std::size_t>(n);
    FWritten += static_cast<std::size_t>(n);
    if (!FHalf && FWritten >= FSize / 2) {
      FHalf = true;
      SwapStep("write half of " + FFile.filename().string());
    }
  }
}

void TFileWriter::WriteAt(uint64_t offset, const void* bytes, std::size_t size) {
  if (FFd < 0) throw EDatabaseError("File \"" + FFile.string() + "\" is closed");
  const auto* data = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    const ssize_t n = ::pwrite(FFd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(n < 0 ? errno : ENOSPC);
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
}

void TFileWriter::Close() {
  if (FFd < 0) return;
  const int fd = std::exchange(FFd, -1);
  if (::close(fd) != 0) {
    TDbErrorFacts facts = TableFileFacts(TDbFault::CannotWrite, FFile);
    facts.SystemError = errno;
    throw EDatabaseError("File \"" + FFile.string() + "\" cannot be written (disk full?): " + std::strerror(errno),
                         std::move(facts));
  }
  if (FWritten != FSize)
    throw EDatabaseError("File \"" + FFile.string() + "\" was written with " + std::to_string(FWritten) + " of its " +
                         std::to_string(FSize) + " bytes");
  sys::NoteOwnFile(FFile);
  SwapStep("write " + FFile.filename().string());
}

void WriteWholeFile(const fs::path& file, const std::vector<const std::vector<uint8_t>*>& parts) {
  std::size_t total = 0;
  for (const auto* p : parts) total += p->size();
  TFileWriter out(file, total);
  for (const auto* p : parts)
    if (!p->empty()) out.Write(p->data(), p->size());
  out.Close();
}

// ---- TFileSwap ----

TFileSwap::TFileSwap(fs::path tableFile) : FTable(std::move(tableFile)) {}

TFileSwap::~TFileSwap() {
  if (FInDoubt) return;
  std::error_code ec;
  for (const TEntry& e : FEntries) {
    if (!e.Placed) fs::remove(e.Temp, ec);
    if (!e.Backup.empty()) fs::remove(e.Backup, ec);
  }
}

fs::path TFileSwap::Add(const fs::path& target, const std::string& extension) {
  TEntry e;
  e.Target = target;
  e.Temp = UniqueTempSibling(target, extension);
  FEntries.push_back(std::move(e));
  return FEntries.back().Temp;
}

void TFileSwap::Delete(const fs::path& file) { FDeletes.push_back(file); }

bool TFileSwap::Undo() {
  // Back from the second names; a target that had none is the new file: it goes.
  bool undone = true;
  for (TEntry& e : FEntries) {
    if (!e.Placed && !e.MovedAside) continue;
    std::error_code ec;
    if (!e.Backup.empty()) {
      fs::rename(e.Backup, e.Target, ec);
      if (!ec) e.Backup.clear();
    } else {
      fs::remove(e.Target, ec);
    }
    if (ec) {
      undone = false;
      continue;
    }
    e.Placed = e.MovedAside = false;
  }
  return undone;
}

void TFileSwap::Commit() {
  TTableLock lock(FTable, TLockMode::Exclusive);
  const fs::path folder = FolderOf(FTable);
  // The main file last: a reader that finds the new main file finds its new companions.
  std::stable_partition(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return e.Target != FTable; });
  // The file that cannot take its new content, with the system's reason when there is one: the user is
  // told the file and the reason in Czech, never this table's words (an export folder's catalogue is
  // no table to the user).
  auto fail = [&](const fs::path& file, const std::string& what, int error = 0) {
    TDbErrorFacts facts = TableFileFacts(TDbFault::CannotWrite, file);
    facts.SystemError = error;
    return EDatabaseError("Table \"" + FTable.string() + "\": cannot replace \"" + file.filename().string() +
                              "\": " + what,
                          std::move(facts));
  };
  // A file this user cannot replace whatever he may do in the folder (another user's where the folder
  // lets only owners change their files, an immutable or append-only one, one mounted in its place) is
  // refused before anything is made: a second name given to another user's file there could not be
  // taken away again.
  for (const TEntry& e : FEntries) {
    const sys::TFileHold hold = sys::WhatHoldsFile(e.Target);
    if (hold != sys::TFileHold::None && hold != sys::TFileHold::Folder)
      throw fail(e.Target, "the file cannot be replaced here", hold == sys::TFileHold::MountPoint ? EBUSY : EPERM);
  }
  for (TEntry& e : FEntries) {
    // The new file keeps the owner, group and rights of the one it replaces (a new one, its folder's).
    sys::LikeFileReplaced(e.Temp, e.Target);
    SwapStep("sync " + e.Temp.filename().string());
    if (!SyncPath(e.Temp, false)) {
      const int error = errno;
      throw fail(e.Target, std::string("the new file cannot be synced: ") + std::strerror(error), error);
    }
    if (!FileSizeAndInode(e.Temp, e.Size, e.Inode)) throw fail(e.Target, "the new file is gone", ENOENT);
  }
  // One file and nothing to delete: its rename alone is the swap.
  const bool recorded = FEntries.size() > 1 || !FDeletes.empty();
  const fs::path record = CommitRecordOf(FTable);
  if (recorded) {
    for (TEntry& e : FEntries) {
      if (!SwapFileExists(e.Target)) continue;
      SwapStep("link " + e.Target.filename().string());
      fs::path backup = UniqueTempSibling(e.Target, ".old");
      std::error_code ec;
      fs::create_hard_link(e.Target, backup, ec);
      // Another user's file where hard links to it are kept to its owner, a file system without hard
      // links: the old file takes its second name by a rename just before the new one takes its place.
      const int error = ec.value();
      std::error_code ecTarget;
      e.MoveAside = ec && !fs::is_directory(fs::symlink_status(e.Target, ecTarget)) &&
                    (error == EPERM || error == EOPNOTSUPP || error == ENOSYS);
      if (ec && !e.MoveAside) throw fail(e.Target, "no second name for the old file: " + ec.message(), error);
      e.Backup = std::move(backup);
    }
    std::ostringstream text;
    text << kRecordHead << '\n';
    auto name = [&](const fs::path& p) {
      const std::string n = p.filename().string();
      if (!SafeName(n)) throw fail(p, "a file name the commit record cannot hold");
      return n;
    };
    for (const TEntry& e : FEntries)
      text << "R\t" << name(e.Temp) << '\t' << name(e.Target) << '\t' << e.Size << '\t' << e.Inode << '\t'
           << (e.Backup.empty() ? std::string() : name(e.Backup)) << '\n';
    for (const fs::path& d : FDeletes) text << "D\t" << name(d) << '\n';
    text << "end\n";
    const std::string bytes = text.str();
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    const fs::path recordTemp = UniqueTempSibling(record, ".tmp");
    try {
      WriteWholeFile(recordTemp, {&data});
      SwapStep("sync the commit record");
      if (!SyncPath(recordTemp, false)) {
        const int error = errno;
        throw fail(FTable, "the commit record cannot be synced", error);
      }
      SwapStep("rename the commit record");
      std::error_code ec;
      fs::rename(recordTemp, record, ec);
      if (ec) throw fail(FTable, "the commit record cannot be written: " + ec.message(), ec.value());
    } catch (...) {
      std::error_code ec;
      fs::remove(recordTemp, ec);
      throw;
    }
    SwapStep("sync the folder");
    SyncPath(folder, true);
  }
  for (TEntry& e : FEntries) {
    std::error_code ec;
    if (e.MoveAside) {
      SwapStep("move aside " + e.Target.filename().string());
      fs::rename(e.Target, e.Backup, ec);
      e.MovedAside = !ec;
    }
    SwapStep("rename " + e.Target.filename().string());
    if (!ec) fs::rename(e.Temp, e.Target, ec);
    if (ec) {
      const std::string why = ec.message();
      if (!Undo()) {
        // The table is a mix of old and new files: the record and every file it names stay, so that
        // the next program to take the table's lock finishes or undoes the swap (RecoverSwap).
        FInDoubt = true;
        throw fail(e.Target, why + "; the old files could not be put back, the commit record \"" +
                                 record.filename().string() + "\" is left for the next opening to settle");
      }
      std::error_code ignored;
      fs::remove(record, ignored);
      throw fail(e.Target, why, ec.value());
    }
    e.Placed = true;
  }
  for (const fs::path& d : FDeletes) {
    SwapStep("delete " + d.filename().string());
    std::error_code ec;
    fs::remove(d, ec);
  }
  SwapStep("sync the folder after the renames");
  SyncPath(folder, true);
  TTableLock::CountWrite(FTable);
  if (recorded) {
    SwapStep("delete the commit record");
    std::error_code ec;
    fs::remove(record, ec);
    if (ec) TellLeftBehind(record, ec);
    for (TEntry& e : FEntries) {
      SwapStep("delete the second name of " + e.Target.filename().string());
      if (!e.Backup.empty()) {
        fs::remove(e.Backup, ec);
        if (ec) TellLeftBehind(e.Backup, ec);
      }
      e.Backup.clear();
    }
  }
  SwapStep("done");
}

bool RecoverSwap(const fs::path& tableFile) {
  const fs::path record = CommitRecordOf(tableFile);
  if (!SwapFileExists(record)) return false;
  const fs::path folder = FolderOf(tableFile);
  TSwapRecord r;
  std::error_code ec;
  bool readable = ParseRecord(record, r);
  for (const auto& e : r.Renames)
    readable &= SafeName(e.Temp) && SafeName(e.Target) && (e.Backup.empty() || SafeName(e.Backup));
  if (!readable) {
    // Written whole before its rename: a record cut short comes from a folder that lost writes. What it
    // names cannot be trusted, and the table may be a mix of old and new files; the second names of the
    // old files and the new files not yet renamed may be the only copies there are. Everything stays,
    // the record too, so that nobody writes over the table or clears those files until a person has
    // chosen which files hold.
    TDbErrorFacts facts = TableFileFacts(TDbFault::SwapInDoubt, record);
    facts.Table = tableFile.filename().string();
    throw EDatabaseError("Table \"" + tableFile.string() + "\": the commit record \"" + record.filename().string() +
                             "\" of an interrupted write cannot be read; the old and the new files are left as they are",
                         std::move(facts));
  }
  bool complete = true;
  for (const auto& e : r.Renames) {
    uint64_t size = 0;
    uint64_t inode = 0;
    if (FileSizeAndInode(folder / e.Temp, size, inode)) {
      complete &= size == e.Size;   // not yet renamed
    } else {
      // In place: the target is the new file itself (an old file of the same size is not).
      complete &= FileSizeAndInode(folder / e.Target, size, inode) && size == e.Size && inode == e.Inode;
    }
  }
  if (complete) {
    for (const auto& e : r.Renames) {
      if (!SwapFileExists(folder / e.Temp)) continue;
      fs::rename(folder / e.Temp, folder / e.Target, ec);
      // The record stays for the next one who takes the lock.
      if (ec) {
        TDbErrorFacts facts = TableFileFacts(TDbFault::CannotWrite, folder / e.Target);
        facts.SystemError = ec.value();
        throw EDatabaseError("Table \"" + tableFile.string() + "\": the interrupted write of another program cannot be "
                             "finished (\"" + e.Target + "\"): " + ec.message(),
                             std::move(facts));
      }
    }
    for (const auto& d : r.Deletes)
      if (SafeName(d)) fs::remove(folder / d, ec);
  } else {
    for (const auto& e : r.Renames) {
      // A second name given by a rename leaves no old file under the target's name: it goes back too.
      const bool notPlaced = SwapFileExists(folder / e.Temp);
      if (notPlaced) fs::remove(folder / e.Temp, ec);
      ec.clear();
      if (!e.Backup.empty() && SwapFileExists(folder / e.Backup)) {
        fs::rename(folder / e.Backup, folder / e.Target, ec);
      } else if (e.Backup.empty() && !notPlaced) {
        fs::remove(folder / e.Target, ec);
        if (ec == std::errc::no_such_file_or_directory) ec.clear();
      }
      // The record and the second names stay for the next one who takes the lock.
      if (ec)
        throw EDatabaseError("Table \"" + tableFile.string() + "\": the interrupted write of another program cannot be "
                             "undone (\"" + e.Target + "\"): " + ec.message());
    }
  }
  SyncPath(folder, true);
  if (complete) TTableLock::CountWrite(tableFile);   // undone, the table is what it was
  fs::remove(record, ec);
  for (const auto& e : r.Renames)
    if (!e.Backup.empty()) fs::remove(folder / e.Backup, ec);
  return true;
}

}  // namespace dozizi::db
