// tablelock.cpp — table locks in the lock file of their folder, file identities and temporary names
// that tell their owner.
#include "platform/db/tablelock.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/db/dberror.h"
#include "platform/db/fileswap.h"
#include "platform/db/privatefolders.h"
#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::db {

namespace fs = std::filesystem;

namespace {

// The folder's lock file. Locked bytes:
//  - kPresence: held shared by every program working in the folder; the one that removes the file
//    holds the whole file exclusively;
//  - kCountGuard: held while a table is added to the counts of writes;
//  - kSlotBase…: the programs' slots: each program working in the folder locks one, and writes its
//    record at kInfoBase + slot × kInfoSize;
//  - from kTableBase, kTableStride bytes per table (the block of its name's hash): +0 guards the table;
//    +1 is a turnstile that a writer holds while it waits for +0 and while it writes, and that a reader
//    passes on its way in, so that a stream of readers cannot keep a writer waiting for ever; +2 + slot
//    is held by the program of that slot while it holds the table.
// Contents: at kCountBase the counts of writes, kCountEntries entries of a table's tag and its count
// (eight bytes each, least significant first), found by linear probing from the tag; entry 0 counts the
// writes of the tables that found no free entry. The locked bytes lie past the contents.
constexpr off_t kPresence = 0;
constexpr off_t kCountGuard = 1;
constexpr off_t kSlotBase = 16;
constexpr int kSlots = 64;
constexpr off_t kCountBase = 4096;
constexpr int kCountEntries = 2048;
constexpr off_t kEntrySize = 16;
constexpr off_t kInfoBase = kCountBase + kCountEntries * kEntrySize;
constexpr std::size_t kInfoSize = 512;
constexpr off_t kTableBase = off_t{1} << 32;
constexpr off_t kTableStride = 128;
constexpr uint64_t kTableBlocks = uint64_t{1} << 40;
static_assert(kInfoBase + kSlots * static_cast<off_t>(kInfoSize) <= kTableBase);
static_assert(2 + kSlots <= kTableStride);

std::atomic<int64_t> gWaitLimitMs{20000};
// Set when the system has no locks on open file descriptions: locks of the process are used instead
// (the process keeps one descriptor per lock file, so that closing another cannot drop them).
std::atomic<bool> gProcessLocks{false};

// One try without waiting: 1 granted, 0 held by another, −1 a failure (errno). `length` 0: to the end.
int TryRange(int fd, short type, off_t start, off_t length = 1) {
  for (;;) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    const bool process = gProcessLocks.load();
    if (::fcntl(fd, process ? F_SETLK : F_OFD_SETLK, &fl) == 0) return 1;
    if (errno == EINTR) continue;
    if (errno == EINVAL && !process) {
      gProcessLocks = true;
      continue;
    }
    return errno == EAGAIN || errno == EACCES ? 0 : -1;
  }
}

void UnlockRange(int fd, off_t start) { TryRange(fd, F_UNLCK, start); }

// Whether another program holds the byte.
bool HeldByAnother(int fd, off_t start) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = 1;
  return ::fcntl(fd, gProcessLocks.load() ? F_GETLK : F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

std::string HostName() {
  static const std::string name = [] {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return std::string("pc");
    std::string out;
    for (const char* c = buf; *c != '\0' && out.size() < 40; ++c)
      out += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' || *c == '_' ? *c : '_';
    return out;
  }();
  return name;
}

// Field `n` (3 on) of /proc/<pid>/stat as text; empty when it cannot be read.
std::string ProcessStatField(long pid, int n) {
  // Read by the system's calls: a process that ends while its file is read makes the read fail (ESRCH),
  // which a stream buffer would throw from where nothing catches it.
  std::string text;
  const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buf[512];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) text.clear();
      break;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return {};
  std::size_t pos = close + 2;   // field 3 on
  for (int field = 3; field < n && pos < text.size(); ++field) {
    pos = text.find(' ', pos);
    if (pos == std::string::npos) return {};
    ++pos;
  }
  return pos < text.size() ? text.substr(pos, text.find(' ', pos) - pos) : std::string();
}

// The start of a process, in clock ticks since the machine started (field 22 of /proc/<pid>/stat);
// 0 when it cannot be read.
unsigned long long ProcessStart(long pid) { return std::strtoull(ProcessStatField(pid, 22).c_str(), nullptr, 10); }

// Whether the system is taking the process down (killed, or past its exit): it has let go of its
// locks, or is letting go of them, and does nothing more, though its parent has not yet collected it
// (state Z or X, or the kernel's flag of an exiting process, PF_EXITING, in field 9).
bool ProcessEnding(long pid) {
  const std::string state = ProcessStatField(pid, 3);
  if (state == "Z" || state == "X" || state == "x") return true;
  constexpr unsigned long kExiting = 0x4;
  return (std::strtoul(ProcessStatField(pid, 9).c_str(), nullptr, 10) & kExiting) != 0;
}

// This process's id, kept: it is asked for at every lock and release (a child made by fork() learns its own).
std::atomic<pid_t> gSelf{0};

pid_t SelfPid() {
  static const bool watched = [] {
    ::pthread_atfork(nullptr, nullptr, [] { gSelf = ::getpid(); });
    return true;
  }();
  (void)watched;
  pid_t self = gSelf.load(std::memory_order_relaxed);
  if (self == 0) {
    self = ::getpid();
    gSelf = self;
  }
  return self;
}

const char* ProgramName() {
  return program_invocation_short_name != nullptr ? program_invocation_short_name : "?";
}

// ---- the pause hook of the tests ----
struct TLockHook {
  std::string Step;
  int Times = 0;   // passes of the step left before the pause
  fs::path Report;
  std::vector<std::string> Then;   // the steps to pause at afterwards, in turn (each at its first pass)
};
TLockHook& LockHook() {
  static TLockHook hook;
  return hook;
}

// ---- names ----

fs::path FolderOfTable(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// A table's path as locked: a folder that stands for a table (a store) may be given with a trailing
// separator, and when it is reached through a symbolic link it is locked where the link leads, under
// its own name, so that a program that names it by the link and one that names it by its own path
// exclude each other.
fs::path TableOf(const fs::path& tableFile) {
  fs::path table = tableFile.has_filename() || !tableFile.has_parent_path() ? tableFile : tableFile.parent_path();
  std::error_code ec;
  if (fs::is_symlink(table, ec) && fs::is_directory(table, ec)) {
    fs::path target = fs::weakly_canonical(table, ec);
    if (!ec) table = std::move(target);
  }
  return table;
}

std::string CanonicalKey(const fs::path& folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(folder, ec);
  return (ec ? folder : p).lexically_normal().string();
}

// The name a folder is held by this program under, when it is given by an absolute path.
std::string AliasOf(const fs::path& folder) { return folder.is_absolute() ? folder.lexically_normal().string() : std::string(); }

// FNV-1a of the upper-cased file name: "ID.DB" and "id.db" are one table where the file system folds
// case, and share a lock where it does not.
uint64_t NameHash(const fs::path& table) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : sys::UpperAscii(table.filename().string())) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t BlockOf(uint64_t hash) { return hash % kTableBlocks; }
off_t BaseOf(uint64_t block) { return kTableBase + static_cast<off_t>(block) * kTableStride; }
uint64_t TagOf(uint64_t hash) { return hash == 0 ? 1 : hash; }

// ---- the counts of writes ----

uint64_t Le64(const unsigned char* b) {
  uint64_t n = 0;
  for (int i = 7; i >= 0; --i) n = (n << 8) | b[i];
  return n;
}

void PutLe64(unsigned char* b, uint64_t n) {
  for (int i = 0; i < 8; ++i) {
    b[i] = static_cast<unsigned char>(n & 0xFF);
    n >>= 8;
  }
}

// The entry of a tag: its number and count; the number of the free entry it would take (count 0);
// or entry 0 (the shared count) when every entry is taken.
struct TCountEntry {
  int Entry = 0;
  uint64_t Count = 0;
  bool Found = false;
};

TCountEntry FindCount(int fd, uint64_t tag) {
  constexpr int n = kCountEntries - 1;
  const int start = static_cast<int>(tag % n);
  for (int k = 0; k < n; ++k) {
    const int entry = 1 + (start + k) % n;
    unsigned char b[kEntrySize] = {};
    if (::pread(fd, b, sizeof b, kCountBase + entry * kEntrySize) != static_cast<ssize_t>(sizeof b)) return {entry, 0, false};
    const uint64_t t = Le64(b);
    if (t == 0) return {entry, 0, false};
    if (t == tag) return {entry, Le64(b + 8), true};
  }
  unsigned char b[8] = {};
  if (::pread(fd, b, sizeof b, kCountBase + 8) != static_cast<ssize_t>(sizeof b)) return {};
  return {0, Le64(b), false};
}

uint64_t ReadCount(int fd, uint64_t hash) { return FindCount(fd, TagOf(hash)).Count; }

// ---- this process's holds ----

struct TFolder {
  int Fd = -1;
  int Refs = 0;
  int Slot = -1;   // none: every slot taken, or a lock file this program cannot write
  bool Writable = false;
  fs::path LockFile;
  std::time_t Since = 0;
};

struct THeld {
  std::string Folder;   // the key of its folder
  uint64_t Block = 0;
  int Count = 0;
  TLockMode Mode = TLockMode::Shared;
  std::time_t Since = 0;
};

// The folders this process works in and the tables it holds. A child made by fork() must not count on
// its parent's locks: it starts with none. The data layer runs on one thread; the mutex only keeps the
// lists whole, and is not held while a lock is waited for (the user may be asked meanwhile).
struct TRegistry {
  std::mutex Mutex;
  std::map<std::string, TFolder> Folders;   // by folder key
  std::map<std::string, THeld> Held;        // by folder key and block
  std::map<std::string, std::string> Aliases;   // the keys of held folders by the paths they were asked by
  pid_t Owner = 0;

  void ForgetIfForked() {
    const pid_t self = SelfPid();
    if (Owner == self) return;
    for (auto& [key, folder] : Folders) ::close(folder.Fd);   // the parent's locks stay the parent's
    Folders.clear();
    Held.clear();
    Aliases.clear();
    Owner = self;
  }
};

TRegistry& Registry() {
  // Never destroyed: a stamp or a lock kept by an object of static storage lets go after it.
  static TRegistry* registry = new TRegistry;
  return *registry;
}

// The canonical path of a folder, looked up among the folders held before it is worked out.
std::string FolderKey(const fs::path& folder) {
  const std::string alias = AliasOf(folder);
  if (!alias.empty()) {
    TRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.Mutex);
    registry.ForgetIfForked();
    if (auto it = registry.Aliases.find(alias); it != registry.Aliases.end()) return it->second;
  }
  return CanonicalKey(folder);
}

// The key a lock file is held by: its folder's canonical path and the file's own identity, so that a
// file that left the folder (its folder renamed or swapped for another) is never taken for the file
// the folder names now.
std::string FileKey(const std::string& folderKey, const struct stat& st) {
  return folderKey + "\n" + std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(st.st_ino));
}

// The key of the lock file the folder names now; empty when it names none.
std::string NamedKey(const std::string& folderKey, const fs::path& folder) {
  struct stat st {};
  if (::lstat((folder / kFolderLockFile).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return FileKey(folderKey, st);
}

// Opens the folder's lock file as a plain file and never through a link: a link planted in a shared
// folder must not make this program write (or create) a file elsewhere, nor anything but a file (a
// pipe, a device) be opened in its place. −1 with errno set when it cannot be opened so; ELOOP when
// something other than a plain file has the name.
int OpenLockFile(const fs::path& lockFile, int flags, mode_t mode = 0) {
  const int fd = ::open(lockFile.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    if (errno == EISDIR) errno = ELOOP;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = ELOOP;
    return -1;
  }
  return fd;
}

// Whether something other than a plain file (a link, a folder, a pipe) has the name of a lock file.
bool ForeignLockFile(const fs::path& lockFile) {
  struct stat st {};
  return ::lstat(lockFile.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// Takes a free slot for this program; −1 when every slot is taken or the file cannot be locked so.
int ClaimSlot(int fd) {
  for (int k = 0; k < kSlots; ++k) {
    const int got = TryRange(fd, F_WRLCK, kSlotBase + k);
    if (got < 0) return -1;
    if (got == 1) return k;
  }
  return -1;
}

// Writes who this program is and which tables of the folder it holds since when into its slot's record.
void WriteHolderRecord(const TRegistry& registry, const std::string& folderKey) {
  const auto f = registry.Folders.find(folderKey);
  if (f == registry.Folders.end() || f->second.Slot < 0 || !f->second.Writable) return;
  char record[kInfoSize] = {};
  int used = std::snprintf(record, sizeof record, "%s\t%ld\t%s\t%lld\n", ProgramName(), static_cast<long>(SelfPid()),
                           HostName().c_str(), static_cast<long long>(f->second.Since));
  for (const auto& [key, held] : registry.Held) {
    if (held.Folder != folderKey) continue;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%llx\t%lld\n", static_cast<unsigned long long>(held.Block),
                                static_cast<long long>(held.Since));
    if (used < 0 || used + n >= static_cast<int>(sizeof record)) break;   // the rest go unnamed: since the slot was taken
    std::memcpy(record + used, line, static_cast<std::size_t>(n));
    used += n;
  }
  if (::pwrite(f->second.Fd, record, sizeof record, kInfoBase + static_cast<off_t>(f->second.Slot * kInfoSize)) < 0) {
    // the record tells nothing: the question names no program
  }
}

// A whole number of the text, or nothing when the text is not one.
std::optional<long long> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;   // 18 digits never overflow
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The time a holder record gives, as the question shows it; nothing when it is no time this program
// can show (a damaged record: before 1970, past the year 9999).
std::optional<std::string> ShownTime(const std::string& text) {
  const std::optional<long long> seconds = WholeNumber(text);
  constexpr long long kYear10000 = 253402300800LL;
  if (!seconds || *seconds <= 0 || *seconds >= kYear10000) return std::nullopt;
  const std::time_t when = static_cast<std::time_t>(*seconds);
  std::tm tm {};
  if (::localtime_r(&when, &tm) == nullptr) return std::nullopt;
  char shown[64];
  std::snprintf(shown, sizeof shown, "%d.%d.%d %d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour,
                tm.tm_min, tm.tm_sec);
  return std::string(shown);
}

// A name of a holder record (program, machine) fit to show: printable, not empty.
bool ShownName(const std::string& text) {
  if (text.empty() || text.size() > 200) return false;
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// Who holds the table of `block`: a line each for those whose records tell it (program, process,
// machine and since when), and the number of the others (a record another program damaged, or one
// not written yet), who are shown as unknown.
struct THolders {
  std::vector<std::string> Named;
  int Unknown = 0;
};

THolders Holders(int fd, uint64_t block) {
  THolders out;
  for (int k = 0; k < kSlots; ++k) {
    if (!HeldByAnother(fd, BaseOf(block) + 2 + k)) continue;
    char text[kInfoSize + 1] = {};
    std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
    if (::pread(fd, text, kInfoSize, kInfoBase + static_cast<off_t>(k * kInfoSize)) > 0) {
      for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') lines.emplace_back(1);
        else if (*c == '\t') lines.back().emplace_back();
        else lines.back().back() += *c;
      }
    }
    const std::vector<std::string>& who = lines[0];
    if (who.size() < 4 || !ShownName(who[0]) || !ShownName(who[2]) || !WholeNumber(who[1])) {
      ++out.Unknown;
      continue;
    }
    std::string since = who[3];
    char mine[32];
    std::snprintf(mine, sizeof mine, "%llx", static_cast<unsigned long long>(block));
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (lines[i].size() == 2 && lines[i][0] == mine) since = lines[i][1];
    const std::optional<std::string> shown = ShownTime(since);
    if (!shown) {
      ++out.Unknown;
      continue;
    }
    out.Named.push_back("program " + who[0] + " (proces " + who[1] + ") na počítači " + who[2] + " od " + *shown);
  }
  return out;
}

// A bounded wait for a lock: short pauses, and past the limit the user's word. `block`: the table
// waited for (its holders are named); none while a program removes the folder's lock file.
class TLockWait {
 public:
  TLockWait(int fd, const fs::path& table, std::optional<uint64_t> block) : FFd(fd), FTable(table), FBlock(block) {
    Restart();
  }

  bool Due() const { return std::chrono::steady_clock::now() >= FDeadline; }

  void Pause() {
    std::error_code ec;
    const bool folder = fs::is_directory(FTable, ec);
    FPauses.Pause(folder ? "Příkaz byl zastaven, když čekal na zdroj dat \"" + FTable.string() +
                               "\", který drží zamčený jiný program."
                         : "Příkaz byl zastaven, když čekal na tabulku \"" + FTable.string() +
                               "\", kterou drží zamčenou jiný program.");
  }

  // Tells the user who holds the lock and asks whether to wait on; stopping throws EPrikazPrerusen.
  void Ask() {
    const THolders holders = FBlock ? Holders(FFd, *FBlock) : THolders{};
    // A folder stands for a store: locked while the store is saved or read.
    std::error_code ec;
    const bool folder = fs::is_directory(FTable, ec);
    std::string text = (folder ? "Zdroj dat \"" : "Tabulku \"") + FTable.string() + "\" drží zamčen" + (folder ? "ý " : "ou ");
    if (holders.Named.size() == 1 && holders.Unknown == 0) {
      text += "jiný program: " + holders.Named.front() + ".";
    } else if (holders.Named.empty()) {
      text += "jiný program (neznámo který).";
    } else {
      text += "jiné programy:";
      for (const std::string& h : holders.Named) text += "\n" + h;
      if (holders.Unknown > 0) text += "\na jiný program (neznámo který)";
    }
    text += folder ? "\n\nČekat na něj dál, nebo příkaz ukončit?" : "\n\nČekat na ni dál, nebo příkaz ukončit?";
    if (AskToWaitOn(text, folder ? "Zdroj dat je zamčený" : "Tabulka je zamčená")) {
      Restart();
      return;
    }
    throw ui::EPrikazPrerusen("Příkaz byl ukončen: " + std::string(folder ? "zdroj dat" : "tabulku") + " \"" +
                              FTable.string() + "\" drží zamčen" + (folder ? "ý" : "ou") + " jiný program.");
  }

 private:
  void Restart() {
    FDeadline = std::chrono::steady_clock::now() + LockWaitLimit();
    FPauses.Restart();
  }

  int FFd;
  const fs::path& FTable;
  std::optional<uint64_t> FBlock;
  std::chrono::steady_clock::time_point FDeadline;
  TWaitPauses FPauses;
};

// Takes one byte, waiting as TLockWait says. False on a failure (errno); EPrikazPrerusen when the user
// stops the wait.
bool LockByte(int fd, short type, off_t byte, const fs::path& table, std::optional<uint64_t> block) {
  TLockWait wait(fd, table, block);
  for (;;) {
    const int got = TryRange(fd, type, byte);
    if (got != 0) return got == 1;
    if (wait.Due()) wait.Ask();
    else wait.Pause();
  }
}

// Locks the table of `block`, waiting as TLockWait says. False on a failure (errno); EPrikazPrerusen
// when the user stops the wait.
bool LockTable(int fd, TLockMode mode, const fs::path& table, uint64_t block) {
  TLockWait wait(fd, table, block);
  const off_t base = BaseOf(block);
  const short type = mode == TLockMode::Exclusive ? F_WRLCK : F_RDLCK;
  bool waited = false;
  auto waits = [&] {
    if (!waited) PauseAtLockStep("wait for a table");
    waited = true;
  };
  for (;;) {
    const int turnstile = TryRange(fd, type, base + 1);
    if (turnstile < 0) return false;
    if (turnstile == 0) {
      waits();
      if (wait.Due()) wait.Ask();
      else wait.Pause();
      continue;
    }
    int table0 = 0;
    while ((table0 = TryRange(fd, type, base)) == 0) {
      waits();
      if (!wait.Due()) {
        wait.Pause();
        continue;
      }
      // Nobody is kept out by this program while the user thinks.
      UnlockRange(fd, base + 1);
      wait.Ask();
      break;
    }
    if (table0 == 0) continue;   // waits on, through the turnstile again
    if (table0 < 0) {
      const int error = errno;
      UnlockRange(fd, base + 1);
      errno = error;
      return false;
    }
    if (mode == TLockMode::Shared) UnlockRange(fd, base + 1);
    return true;
  }
}

// From exclusive back to shared: the table stays locked throughout.
void DowngradeTable(int fd, uint64_t block) {
  TryRange(fd, F_RDLCK, BaseOf(block));
  UnlockRange(fd, BaseOf(block) + 1);
}

void UnlockTable(int fd, uint64_t block, int slot) {
  UnlockRange(fd, BaseOf(block));
  UnlockRange(fd, BaseOf(block) + 1);
  if (slot >= 0) UnlockRange(fd, BaseOf(block) + 2 + slot);
}

// Whether the open file is the one the folder names (not removed meanwhile).
bool StillNamed(int fd, const fs::path& lockFile) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && open.st_nlink > 0 && ::lstat(lockFile.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The path an open file has now; empty when it has none.
fs::path CurrentName(int fd) {
  char target[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  if (n <= 0) return {};
  return fs::path(std::string(target, static_cast<std::size_t>(n)));
}

// Lets go of one hold of a folder (the registry's mutex held); the last one removes the lock file when
// no other program works in the folder: it holds the whole file meanwhile, so that whoever opened the
// file and locks it afterwards finds it removed.
void LetGoOfFolder(TRegistry& registry, const std::string& key) {
  const auto it = registry.Folders.find(key);
  if (it == registry.Folders.end() || --it->second.Refs > 0) return;
  const TFolder folder = it->second;
  registry.Folders.erase(it);
  const std::string path = key.substr(0, key.rfind('\n'));
  const auto other = registry.Folders.lower_bound(path + "\n");
  if (other == registry.Folders.end() || other->first.rfind(path + "\n", 0) != 0)
    for (auto a = registry.Aliases.begin(); a != registry.Aliases.end();)
      a = a->second == path ? registry.Aliases.erase(a) : std::next(a);
  // Nothing of this program's stays locked while it tries for the whole file: two programs that let go
  // at once would otherwise each find the other present, and neither would remove the file.
  TryRange(folder.Fd, F_UNLCK, 0, 0);
  if (folder.Writable && TryRange(folder.Fd, F_WRLCK, 0, 0) == 1) {
    // The file's name now: its folder may have been renamed meanwhile (a store's folder swapped in).
    fs::path named = folder.LockFile;
    if (!StillNamed(folder.Fd, named)) named = CurrentName(folder.Fd);
    if (!named.empty() && named.filename() == kFolderLockFile && StillNamed(folder.Fd, named) &&
        ::unlink(named.c_str()) != 0)
      ui::Ui().Log("Soubor zámku \"" + named.string() + "\" nešel smazat (" + std::strerror(errno) +
                   "); zůstal ve složce a uklidí ho další kopie programu, která ve složce bude pracovat.");
  } else {
    PauseAtLockStep("leave the lock file");
  }
  ::close(folder.Fd);
}

// Removes the temporary names of the folder's lock file (MakeLockFile's) that a program of this machine
// left when it was killed between making one and giving the file the lock file's name. A name whose
// program still runs, or a program of another machine's, is kept: nothing tells that one has ended.
void RemoveLeftLockFileNames(const fs::path& lockFile) {
  const std::string target = lockFile.filename().string();
  const std::vector<fs::path> left = LeftTempNames(lockFile.parent_path(), "~" + target + ".~",
                                                   [&](const fs::path&, const TTempName& temp) {
                                                     return temp.ThisMachine && temp.Target == target;
                                                   });
  for (const fs::path& file : left) ::unlink(file.c_str());
}

// Makes the folder's missing lock file and opens it for writing. It gets the rights its folder gives
// (ShareWithFolder) before it gets its name, so that no program of another user finds it with the
// rights of this program's umask alone (and only reads it): made under a temporary name of this
// program's, shared, then linked to the lock file's name, and opened by that name (the name the
// program later finds it by). When another program named its own first, that one is opened; where the
// file system cannot link, the file is made under its name and shared at once. −1 with errno set as
// an open sets it. The temporary names that killed programs of this machine left are removed first.
int MakeLockFile(const fs::path& lockFile, const fs::path& folder) {
  RemoveLeftLockFileNames(lockFile);
  for (;;) {
    const fs::path temp = UniqueTempSibling(lockFile, "");
    const int made = OpenLockFile(temp, O_RDWR | O_CREAT | O_EXCL, 0666);
    if (made < 0) break;
    sys::ShareWithFolder(made, folder);
    PauseAtLockStep("name the lock file");
    const int linked = ::link(temp.c_str(), lockFile.c_str());
    const int error = errno;
    ::unlink(temp.c_str());
    ::close(made);
    if (linked != 0 && error != EEXIST) break;
    // Ours or another program's: the file the folder names; gone again already (its last holder let
    // go), it is made anew.
    const int fd = OpenLockFile(lockFile, O_RDWR);
    if (fd >= 0 || errno != ENOENT) return fd;
  }
  const int fd = OpenLockFile(lockFile, O_RDWR | O_CREAT, 0666);
  if (fd >= 0) sys::ShareWithFolder(fd, folder);
  return fd;
}

// Takes a hold of the folder's lock file for this program (made when missing): opened, this program
// present in it, and sure to be the file the folder names. Empty when no lock file can be opened (errno
// tells why); EPrikazPrerusen when the user stops a wait.
std::string HoldFolder(const std::string& folderKey, const fs::path& folder, const fs::path& table) {
  TRegistry& registry = Registry();
  if (const std::string key = NamedKey(folderKey, folder); !key.empty()) {
    std::lock_guard<std::mutex> guard(registry.Mutex);
    registry.ForgetIfForked();
    if (auto it = registry.Folders.find(key); it != registry.Folders.end()) {
      ++it->second.Refs;
      if (const std::string alias = AliasOf(folder); !alias.empty()) registry.Aliases[alias] = folderKey;
      return key;
    }
  }
  const fs::path lockFile = folder / kFolderLockFile;
  int fd = -1;
  bool writable = false;
  for (;;) {
    fd = OpenLockFile(lockFile, O_RDWR);
    if (fd < 0 && errno == ENOENT) fd = MakeLockFile(lockFile, folder);
    writable = fd >= 0;
    if (writable) sys::ShareWithFolder(fd, folder);
    if (fd < 0 && errno != ELOOP) fd = OpenLockFile(lockFile, O_RDONLY);
    if (fd < 0) return {};
    PauseAtLockStep("open the lock file");
    bool present = false;
    try {
      present = LockByte(fd, F_RDLCK, kPresence, table, std::nullopt);
    } catch (...) {
      ::close(fd);
      throw;
    }
    if (!present) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return {};
    }
    if (StillNamed(fd, lockFile)) break;
    ::close(fd);   // removed by the last program to let go before this one was present: made anew
  }
  struct stat st {};
  ::fstat(fd, &st);
  const std::string key = FileKey(folderKey, st);
  std::lock_guard<std::mutex> guard(registry.Mutex);
  registry.ForgetIfForked();
  if (auto it = registry.Folders.find(key); it != registry.Folders.end()) {
    // Taken meanwhile by this program (from an event handled while the user was asked): that hold counts.
    ::close(fd);
    ++it->second.Refs;
    return key;
  }
  TFolder held;
  held.Fd = fd;
  held.Refs = 1;
  held.Writable = writable;
  held.Slot = writable ? ClaimSlot(fd) : -1;
  held.LockFile = lockFile;
  held.Since = std::time(nullptr);
  registry.Folders[key] = held;
  if (const std::string alias = AliasOf(folder); !alias.empty()) registry.Aliases[alias] = folderKey;
  WriteHolderRecord(registry, key);
  return key;
}

// The descriptor, slot and writability of a folder this program holds.
struct TFolderView {
  int Fd = -1;
  int Slot = -1;
  bool Writable = false;
};

TFolderView ViewOf(TRegistry& registry, const std::string& key) {
  const auto it = registry.Folders.find(key);
  if (it == registry.Folders.end()) return {};
  return {it->second.Fd, it->second.Slot, it->second.Writable};
}

bool LockPathExists(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0;
}

}  // namespace

void SetLockWaitLimit(std::chrono::milliseconds limit) { gWaitLimitMs = limit.count(); }
std::chrono::milliseconds LockWaitLimit() { return std::chrono::milliseconds(gWaitLimitMs.load()); }

void ArmPauseAtLockStep(const std::string& step, const fs::path& report, int times) {
  LockHook().Step = step;
  LockHook().Times = times;
  LockHook().Report = report;
  LockHook().Then.clear();
}

void ArmPauseAtLockSteps(const std::vector<std::string>& steps, const fs::path& report) {
  ArmPauseAtLockStep(steps.empty() ? std::string() : steps.front(), report);
  if (!steps.empty()) LockHook().Then.assign(steps.begin() + 1, steps.end());
}

void PauseAtLockStep(const std::string& step) {
  TLockHook& hook = LockHook();
  if (hook.Step.empty() || hook.Step != step || --hook.Times > 0) return;
  hook.Step.clear();
  if (!hook.Then.empty()) {
    // Armed for the next step before the stop, so that whoever continues the process may count on it.
    hook.Step = hook.Then.front();
    hook.Times = 1;
    hook.Then.erase(hook.Then.begin());
  }
  {
    std::ofstream(hook.Report, std::ios::trunc) << step;
  }
  ::raise(SIGSTOP);
}

TWaitPauses::TWaitPauses() : FStopBefore(ui::StopRequested()) {}

void TWaitPauses::Pause(const std::string& stopped) {
  std::this_thread::sleep_for(std::chrono::microseconds(FPause));
  FPause = std::min(FPause * 2, 10000);
  if (StopCame()) throw EStoppedWhileWaiting(stopped);
}

bool TWaitPauses::StopCame() const {
  if (!ui::IsCommandRunning()) return false;
  ui::Ui().ProcessEvents();
  return !FStopBefore && ui::StopRequested();
}

bool AskToWaitOn(const std::string& question, const std::string& caption) {
  const ui::TQuestionKind kind(kQuestionWaitOnLock);
  const std::optional<std::string> answer =
      ui::Ui().AskChoice(question, {{"Cekat", "Čekat dál"}, {"Ukoncit", "Ukončit příkaz"}}, caption);
  return answer && *answer == "Cekat";
}

std::shared_ptr<TFolderPresence> TFolderPresence::Of(const fs::path& file) {
  const fs::path table = TableOf(file);
  std::string key = HoldFolder(FolderKey(FolderOfTable(table)), FolderOfTable(table), table);
  if (key.empty()) return nullptr;
  return std::shared_ptr<TFolderPresence>(new TFolderPresence(std::move(key), static_cast<long>(SelfPid())));
}

TFolderPresence::~TFolderPresence() {
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Mutex);
  if (FOwner != static_cast<long>(SelfPid()) || registry.Owner != SelfPid()) return;   // a parent's, before a fork
  LetGoOfFolder(registry, FKey);
}

fs::path TTableLock::LockFileOf(const fs::path& tableFile) { return FolderOfTable(TableOf(tableFile)) / kFolderLockFile; }

uint64_t TTableLock::WriteCount(const fs::path& tableFile) {
  const fs::path table = TableOf(tableFile);
  const std::string key = NamedKey(FolderKey(FolderOfTable(table)), FolderOfTable(table));
  TRegistry& registry = Registry();
  {
    std::lock_guard<std::mutex> guard(registry.Mutex);
    registry.ForgetIfForked();
    const TFolderView folder = ViewOf(registry, key);
    if (folder.Fd >= 0) return ReadCount(folder.Fd, NameHash(table));
  }
  // Not working in the folder: what another program's file says, if there is one.
  const int fd = OpenLockFile(LockFileOf(table), O_RDONLY);
  if (fd < 0) return 0;
  const uint64_t n = ReadCount(fd, NameHash(table));
  ::close(fd);
  return n;
}

void TTableLock::CountWrite(const fs::path& tableFile) {
  const fs::path table = TableOf(tableFile);
  const std::string key = NamedKey(FolderKey(FolderOfTable(table)), FolderOfTable(table));
  TRegistry& registry = Registry();
  int fd = -1;
  {
    std::lock_guard<std::mutex> guard(registry.Mutex);
    registry.ForgetIfForked();
    const TFolderView folder = ViewOf(registry, key);
    if (!folder.Writable) return;   // a lock file that cannot be written: the stamps still tell a changed file by size and times
    fd = folder.Fd;
  }
  const uint64_t tag = TagOf(NameHash(table));
  TCountEntry e = FindCount(fd, tag);
  const bool guarded = !e.Found;   // a new entry (or the shared one): one program adds at a time
  if (guarded) {
    if (!LockByte(fd, F_WRLCK, kCountGuard, table, std::nullopt)) return;
    e = FindCount(fd, tag);
  }
  unsigned char b[kEntrySize];
  PutLe64(b, tag);
  PutLe64(b + 8, e.Count + 1);
  const bool whole = !e.Found && e.Entry != 0;   // a free entry: tag and count
  if (::pwrite(fd, whole ? b : b + 8, whole ? kEntrySize : 8, kCountBase + e.Entry * kEntrySize + (whole ? 0 : 8)) < 0) {
    // not counted: the stamps still tell a changed file by size and times
  }
  if (guarded) UnlockRange(fd, kCountGuard);
}

TTableLock::TTableLock(const fs::path& tableFile, TLockMode mode) {
  const fs::path table = TableOf(tableFile);
  const fs::path folder = FolderOfTable(table);
  const uint64_t block = BlockOf(NameHash(table));
  const std::string folderKey = FolderKey(folder);
  const std::string named = NamedKey(folderKey, folder);
  const std::string key = named + "\n" + std::to_string(block);
  auto refuse = [&](const std::string& why, TDbFault fault = TDbFault::CannotLock) {
    return EDatabaseError("Table \"" + tableFile.string() + "\" cannot be locked (\"" + LockFileOf(table).string() +
                              "\"): " + why,
                          TableFileFacts(fault, tableFile));
  };
  TRegistry& registry = Registry();
  FOwner = static_cast<long>(SelfPid());
  TFolderView view;
  {
    std::lock_guard<std::mutex> guard(registry.Mutex);
    registry.ForgetIfForked();
    if (auto it = named.empty() ? registry.Held.end() : registry.Held.find(key); it != registry.Held.end()) {
      THeld& held = it->second;
      ++held.Count;
      FKey = key;
      if (mode != TLockMode::Exclusive || held.Mode != TLockMode::Shared) return;
      view = ViewOf(registry, held.Folder);
    }
  }
  if (!FKey.empty()) {   // a shared hold of this process becomes exclusive
    bool locked = false;
    try {
      locked = LockTable(view.Fd, TLockMode::Exclusive, table, block);
    } catch (...) {
      Release();
      throw;
    }
    if (!locked) {
      const int error = errno;
      Release();
      throw refuse(std::strerror(error));
    }
    {
      std::lock_guard<std::mutex> guard(registry.Mutex);
      registry.Held[key].Mode = TLockMode::Exclusive;
    }
    FRestoreShared = true;
    try {
      RecoverSwap(table);
    } catch (...) {
      Release();
      throw;
    }
    RemoveLeftTempFiles(table);
    return;
  }

  const std::string held = HoldFolder(folderKey, folder, table);
  if (held.empty()) {
    if (ForeignLockFile(folder / kFolderLockFile))
      throw refuse("not a plain file (a link, a folder or a device)", TDbFault::ForeignLock);
    if (mode == TLockMode::Shared) return;   // nobody can write here: read without a lock
    throw refuse(std::strerror(errno));
  }
  {
    std::lock_guard<std::mutex> guard(registry.Mutex);
    view = ViewOf(registry, held);
  }
  auto letGo = [&](bool locked) {
    std::lock_guard<std::mutex> guard(registry.Mutex);
    if (locked) UnlockTable(view.Fd, block, view.Slot);
    LetGoOfFolder(registry, held);
  };
  bool locked = false;
  try {
    if (!view.Writable && mode == TLockMode::Shared) {
      // A lock file this program cannot write (nor the folder): no swap of ours runs here.
      if (!LockTable(view.Fd, mode, table, block)) throw refuse(std::strerror(errno));
      locked = true;
    } else {
      if (!view.Writable) throw refuse("the lock file cannot be written");
      if (!LockTable(view.Fd, mode, table, block)) throw refuse(std::strerror(errno));
      locked = true;
      // A swap a killed program left half done is finished or undone before anyone reads or writes.
      if (LockPathExists(CommitRecordOf(table))) {
        if (mode == TLockMode::Exclusive) {
          RecoverSwap(table);
        } else {
          UnlockTable(view.Fd, block, -1);   // no upgrade in place: two readers doing so would wait for each other
          locked = false;
          if (!LockTable(view.Fd, TLockMode::Exclusive, table, block)) throw refuse(std::strerror(errno));
          locked = true;
          try {
            RecoverSwap(table);
          } catch (const EDatabaseError&) {
            // A reader reads what is there: the table's own checks tell a damaged table.
          }
          DowngradeTable(view.Fd, block);
        }
      }
      if (mode == TLockMode::Exclusive) RemoveLeftTempFiles(table);
    }
    if (view.Slot >= 0) TryRange(view.Fd, F_WRLCK, BaseOf(block) + 2 + view.Slot);   // names this program a holder
  } catch (...) {
    letGo(locked);
    throw;
  }
  std::lock_guard<std::mutex> guard(registry.Mutex);
  registry.ForgetIfForked();
  const std::string tableKey = held + "\n" + std::to_string(block);
  if (auto it = registry.Held.find(tableKey); it != registry.Held.end()) {
    // Taken meanwhile by this program (from an event handled while the user was asked): that hold
    // counts, and the locks it took are the same locks.
    ++it->second.Count;
    if (mode == TLockMode::Exclusive && it->second.Mode == TLockMode::Shared) {
      it->second.Mode = TLockMode::Exclusive;
      FRestoreShared = true;
    }
    LetGoOfFolder(registry, held);
  } else {
    registry.Held[tableKey] = THeld{held, block, 1, mode, std::time(nullptr)};
    WriteHolderRecord(registry, held);
  }
  FKey = tableKey;
}

void TTableLock::Release() {
  if (FKey.empty()) return;
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Mutex);
  const std::string key = std::move(FKey);
  FKey.clear();
  if (FOwner != static_cast<long>(SelfPid()) || registry.Owner != SelfPid()) return;   // taken before a fork
  auto it = registry.Held.find(key);
  if (it == registry.Held.end()) return;
  THeld& held = it->second;
  const TFolderView folder = ViewOf(registry, held.Folder);
  if (--held.Count > 0) {
    if (FRestoreShared) {
      DowngradeTable(folder.Fd, held.Block);
      held.Mode = TLockMode::Shared;
    }
    return;
  }
  UnlockTable(folder.Fd, held.Block, folder.Slot);
  const std::string folderKey = held.Folder;
  registry.Held.erase(it);
  LetGoOfFolder(registry, folderKey);
}

TTableLock::~TTableLock() { Release(); }

// ---- stamps and identities -------------------------------------------------------------------------------

namespace {

int64_t Nanoseconds(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

TFileStamp StampOfStat(const struct stat& st, const fs::path& file) {
  TFileStamp stamp;
  stamp.Valid = true;
  stamp.Device = static_cast<uint64_t>(st.st_dev);
  stamp.Inode = static_cast<uint64_t>(st.st_ino);
  stamp.Size = static_cast<uint64_t>(st.st_size);
  stamp.Modified = Nanoseconds(st.st_mtim);
  // Present in the folder before the count is read: the count stays there to compare with.
  stamp.Presence = TFolderPresence::Of(file);
  stamp.Writes = TTableLock::WriteCount(file);
  return stamp;
}

}  // namespace

TFileStamp TFileStamp::Of(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  return StampOfStat(st, file);
}

TFileIdentity::~TFileIdentity() {
  if (FFd >= 0) ::close(FFd);
}

TFileIdentity::TFileIdentity(TFileIdentity&& other) noexcept { *this = std::move(other); }

TFileIdentity& TFileIdentity::operator=(TFileIdentity&& other) noexcept {
  if (this != &other) {
    if (FFd >= 0) ::close(FFd);
    FFd = other.FFd;
    FStamp = other.FStamp;
    other.FFd = -1;
    other.FStamp = {};
  }
  return *this;
}

TFileIdentity TFileIdentity::Of(const fs::path& file) {
  TFileIdentity identity;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return identity;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return identity;
  }
  identity.FFd = fd;
  identity.FStamp = StampOfStat(st, file);
  return identity;
}

bool TFileIdentity::Matches(const fs::path& file) const {
  if (FFd < 0) return false;
  return TFileStamp::Of(file) == FStamp;
}

// ---- temporary names -------------------------------------------------------------------------------------

namespace {

// This process as temporary names tell it: machine, process id and the process's start.
struct TOwner {
  std::string Host;
  long Pid = 0;
  unsigned long long Start = 0;
};

const TOwner& ThisProcess() {
  // Not cached across fork(): a child names its files as itself.
  static TOwner owner;
  static pid_t of = 0;
  if (of != ::getpid()) {
    of = ::getpid();
    owner = {HostName(), static_cast<long>(of), ProcessStart(of)};
  }
  return owner;
}

// The owner and the target's file name of a temporary name; false for any other name.
bool ParseTempName(const std::string& name, std::string& target, TOwner& owner) {
  if (name.size() < 4 || name[0] != '~') return false;
  const std::size_t mark = name.rfind(".~");
  if (mark == std::string::npos || mark < 2) return false;
  target = name.substr(1, mark - 1);
  std::vector<std::string> parts(1);
  for (std::size_t i = mark + 2; i < name.size(); ++i) {
    if (name[i] == '.') parts.emplace_back();
    else parts.back() += name[i];
  }
  if (parts.size() < 5 || parts[0].empty()) return false;
  char* end = nullptr;
  owner.Host = parts[0];
  owner.Pid = std::strtol(parts[1].c_str(), &end, 10);
  if (end == parts[1].c_str() || *end != '\0' || owner.Pid <= 0) return false;
  owner.Start = std::strtoull(parts[2].c_str(), &end, 10);
  return end != parts[2].c_str() && *end == '\0';
}

// Whether a process of this machine still runs (the same one: a reused process id starts later).
bool OwnerRuns(const TOwner& owner) {
  if (!ProcessRuns(owner.Pid)) return false;
  const unsigned long long start = ProcessStart(owner.Pid);
  return start == 0 || owner.Start == 0 || start == owner.Start;
}

// Whether a temporary file made for `target` belongs to `table`: its own file, its commit record, or a
// companion of the same stem (not a table of another format of that stem).
bool BelongsTo(const std::string& target, const fs::path& table) {
  const std::string t = sys::UpperAscii(target), name = sys::UpperAscii(table.filename().string());
  if (t == name || t.rfind(name + ".", 0) == 0) return true;
  const fs::path tp(t), np(name);
  if (tp.stem() != np.stem()) return false;
  const std::string ext = tp.extension().string();
  return ext != ".DB" && ext != ".DBF";
}

}  // namespace

fs::path UniqueTempSibling(const fs::path& target, const std::string& extension) {
  static std::atomic<uint64_t> counter{0};
  static const uint32_t seed = [] {
    std::random_device device;
    return static_cast<uint32_t>(device());
  }();
  const TOwner& owner = ThisProcess();
  const uint64_t n = counter.fetch_add(1);
  char unique[160];
  std::snprintf(unique, sizeof unique, ".~%s.%ld.%llu.%x.%llx", owner.Host.c_str(), owner.Pid, owner.Start,
                static_cast<unsigned>(seed), static_cast<unsigned long long>(n));
  return target.parent_path() / ("~" + target.filename().string() + unique + extension);
}

std::optional<TTempName> ReadTempName(const fs::path& file) {
  std::string target;
  TOwner owner;
  if (!ParseTempName(file.filename().string(), target, owner)) return std::nullopt;
  const TOwner& self = ThisProcess();
  bool ended = false;
  if (owner.Host == self.Host) {
    ended = owner.Pid != self.Pid && !OwnerRuns(owner);
  } else {
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0) {
      const auto modified = std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(Nanoseconds(st.st_mtim))));
      ended = std::chrono::system_clock::now() - modified >= LockWaitLimit();
    }
  }
  return TTempName{std::move(target), ended, owner.Host == self.Host};
}

bool ProcessRuns(long pid) {
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  return !ProcessEnding(pid);
}

void WriteFileWhole(const fs::path& target, std::string_view bytes) {
  RemoveLeftTempFiles(target);
  sys::WriteFileAtomically(target, bytes, UniqueTempSibling(target));
}

void RemoveLeftTempFiles(const fs::path& tableFile) {
  const fs::path folder = tableFile.has_parent_path() ? tableFile.parent_path() : fs::path(".");
  const std::vector<fs::path> left = LeftTempNames(
      folder, "~", [&](const fs::path&, const TTempName& temp) { return BelongsTo(temp.Target, tableFile); });
  std::error_code ec;
  for (const fs::path& file : left) fs::remove(file, ec);
}

}  // namespace dozizi::db
