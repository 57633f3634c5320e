// tablelock.cpp — table locks on lock files beside the tables, file identities and temporary names
// that tell their owner.
#include "platform/db/tablelock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::db {

namespace fs = std::filesystem;

namespace {

// The lock file: byte 0 guards the table; byte 1 is a turnstile that a writer holds while it waits for
// byte 0 and while it writes, and that a reader passes on its way in, so that a stream of readers
// cannot keep a writer waiting for ever. Bytes kSlotBase… are the holders' slots: each holder locks one
// and writes who it is at kInfoBase + slot × kInfoSize. The write count sits at offset 0 (eight bytes,
// least significant first): locks and contents do not meet.
constexpr off_t kSlotBase = 16;
constexpr int kSlots = 64;
constexpr off_t kInfoBase = 4096;
constexpr std::size_t kInfoSize = 128;

std::atomic<int64_t> gWaitLimitMs{20000};

// One try without waiting: 1 granted, 0 held by another, −1 a failure (errno).
int TryRange(int fd, short type, off_t start) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = 1;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return 1;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? 0 : -1;
  }
}

void UnlockRange(int fd, off_t start) { TryRange(fd, F_UNLCK, start); }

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

// The start of a process, in clock ticks since the machine started (field 22 of /proc/<pid>/stat);
// 0 when it cannot be read.
unsigned long long ProcessStart(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::size_t pos = close + 2;   // field 3 on
  for (int field = 3; field < 22 && pos < text.size(); ++field) {
    pos = text.find(' ', pos);
    if (pos == std::string::npos) return 0;
    ++pos;
  }
  return std::strtoull(text.c_str() + pos, nullptr, 10);
}

const char* ProgramName() {
  return program_invocation_short_name != nullptr ? program_invocation_short_name : "?";
}

// Takes a free holder's slot and writes who holds the lock into it; nothing when every slot is taken or
// the file cannot be written.
void ClaimSlot(int fd) {
  for (int k = 0; k < kSlots; ++k) {
    const int got = TryRange(fd, F_WRLCK, kSlotBase + k);
    if (got < 0) return;
    if (got == 0) continue;
    char line[kInfoSize] = {};
    std::snprintf(line, sizeof line, "%s\t%ld\t%s\t%lld\n", ProgramName(), static_cast<long>(::getpid()),
                  HostName().c_str(), static_cast<long long>(std::time(nullptr)));
    if (::pwrite(fd, line, sizeof line, kInfoBase + static_cast<off_t>(k * kInfoSize)) < 0) {
      // read-only lock file: the slot tells nothing
    }
    return;
  }
}

// Who holds the lock, one line each: program, process, machine and since when.
std::vector<std::string> Holders(int fd) {
  std::vector<std::string> out;
  for (int k = 0; k < kSlots; ++k) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kSlotBase + k;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK) continue;
    char line[kInfoSize + 1] = {};
    if (::pread(fd, line, kInfoSize, kInfoBase + static_cast<off_t>(k * kInfoSize)) <= 0) continue;
    std::string fields[4];
    int f = 0;
    for (const char* c = line; *c != '\0' && *c != '\n' && f < 4; ++c) {
      if (*c == '\t') ++f;
      else fields[f] += *c;
    }
    if (f < 3) continue;
    const std::time_t since = static_cast<std::time_t>(std::strtoll(fields[3].c_str(), nullptr, 10));
    std::tm tm {};
    ::localtime_r(&since, &tm);
    char when[64];
    std::snprintf(when, sizeof when, "%d.%d.%d %d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour,
                  tm.tm_min, tm.tm_sec);
    out.push_back("program " + fields[0] + " (proces " + fields[1] + ") na počítači " + fields[2] + " od " + when);
  }
  return out;
}

// A bounded wait for a lock: short pauses, and past the limit the user's word.
class TLockWait {
 public:
  TLockWait(int fd, const fs::path& table) : FFd(fd), FTable(table) { Restart(); }

  bool Due() const { return std::chrono::steady_clock::now() >= FDeadline; }

  void Pause() {
    std::this_thread::sleep_for(std::chrono::microseconds(FPause));
    FPause = std::min(FPause * 2, 10000);
  }

  // Tells the user who holds the lock and asks whether to wait on; stopping throws EPrikazPrerusen.
  void Ask() {
    const std::vector<std::string> holders = Holders(FFd);
    std::string text = "Tabulku \"" + FTable.string() + "\" drží zamčenou ";
    if (holders.size() == 1) {
      text += "jiný program: " + holders.front() + ".";
    } else if (holders.empty()) {
      text += "jiný program (neznámo který).";
    } else {
      text += "jiné programy:";
      for (const std::string& h : holders) text += "\n" + h;
    }
    text += "\n\nČekat na ni dál, nebo příkaz ukončit?";
    const std::optional<std::string> answer =
        ui::Ui().AskChoice(text, {{"Cekat", "Čekat dál"}, {"Ukoncit", "Ukončit příkaz"}}, "Tabulka je zamčená");
    if (answer && *answer == "Cekat") {
      Restart();
      return;
    }
    throw ui::EPrikazPrerusen("Příkaz byl ukončen: tabulku \"" + FTable.string() + "\" drží zamčenou jiný program.");
  }

 private:
  void Restart() {
    FDeadline = std::chrono::steady_clock::now() + LockWaitLimit();
    FPause = 50;
  }

  int FFd;
  const fs::path& FTable;
  std::chrono::steady_clock::time_point FDeadline;
  int FPause = 50;   // microseconds
};

// Locks `fd` on open file descriptions (flock where the file system has none), waiting as TLockWait
// says. False on a failure (errno); EPrikazPrerusen when the user stops the wait.
bool LockFd(int fd, TLockMode mode, const fs::path& table) {
  TLockWait wait(fd, table);
  const short type = mode == TLockMode::Exclusive ? F_WRLCK : F_RDLCK;
  for (;;) {
    const int turnstile = TryRange(fd, type, 1);
    if (turnstile < 0) break;
    if (turnstile == 0) {
      if (wait.Due()) wait.Ask();
      else wait.Pause();
      continue;
    }
    int table0 = 0;
    while ((table0 = TryRange(fd, type, 0)) == 0) {
      if (!wait.Due()) {
        wait.Pause();
        continue;
      }
      // Nobody is kept out by this program while the user thinks.
      UnlockRange(fd, 1);
      wait.Ask();
      break;
    }
    if (table0 == 0) continue;   // waits on, through the turnstile again
    if (table0 < 0) {
      const int error = errno;
      UnlockRange(fd, 1);
      errno = error;
      break;
    }
    if (mode == TLockMode::Shared) UnlockRange(fd, 1);
    return true;
  }
  if (errno != EINVAL && errno != ENOLCK && errno != EOPNOTSUPP) return false;
  for (;;) {
    if (::flock(fd, (mode == TLockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    if (wait.Due()) wait.Ask();
    else wait.Pause();
  }
}

// From exclusive back to shared: the table stays locked throughout.
void DowngradeFd(int fd) {
  if (TryRange(fd, F_RDLCK, 0) == 1) {
    UnlockRange(fd, 1);
    return;
  }
  ::flock(fd, LOCK_SH);
}

struct THeld {
  int Fd = -1;
  int Count = 0;
  TLockMode Mode = TLockMode::Shared;
};

// The locks this process holds, by lock file. A child made by fork() must not count on its parent's
// locks: it starts with none. The data layer runs on one thread; the mutex only keeps the list whole,
// and is not held while a lock is waited for (the user may be asked meanwhile).
struct TRegistry {
  std::mutex Mutex;
  std::map<std::string, THeld> Held;
  pid_t Owner = 0;

  void ForgetIfForked() {
    const pid_t self = ::getpid();
    if (Owner == self) return;
    for (auto& [key, held] : Held) ::close(held.Fd);
    Held.clear();
    Owner = self;
  }
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

std::string KeyOf(const fs::path& lockFile) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(lockFile, ec);
  return (ec ? lockFile : p).lexically_normal().string();
}

bool LockPathExists(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0;
}

uint64_t ReadCount(int fd) {
  unsigned char b[8] = {};
  if (::pread(fd, b, sizeof b, 0) != static_cast<ssize_t>(sizeof b)) return 0;
  uint64_t n = 0;
  for (int i = 7; i >= 0; --i) n = (n << 8) | b[i];
  return n;
}

}  // namespace

void SetLockWaitLimit(std::chrono::milliseconds limit) { gWaitLimitMs = limit.count(); }
std::chrono::milliseconds LockWaitLimit() { return std::chrono::milliseconds(gWaitLimitMs.load()); }

fs::path TTableLock::LockFileOf(const fs::path& tableFile) {
  return tableFile.parent_path() / (tableFile.filename().string() + ".lck");
}

uint64_t TTableLock::WriteCount(const fs::path& tableFile) {
  const int fd = ::open(LockFileOf(tableFile).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const uint64_t n = ReadCount(fd);
  ::close(fd);
  return n;
}

void TTableLock::CountWrite(const fs::path& tableFile) {
  const int fd = ::open(LockFileOf(tableFile).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  uint64_t n = ReadCount(fd) + 1;
  unsigned char b[8];
  for (unsigned char& c : b) {
    c = static_cast<unsigned char>(n & 0xFF);
    n >>= 8;
  }
  if (::pwrite(fd, b, sizeof b, 0) < 0) {
    // a lock file that cannot be written: the stamps still tell a changed file by size and times
  }
  ::close(fd);
}

TTableLock::TTableLock(const fs::path& tableFile, TLockMode mode) {
  const fs::path lockFile = LockFileOf(tableFile);
  const std::string key = KeyOf(lockFile);
  auto refuse = [&](const std::string& why) {
    return EDatabaseError("Table \"" + tableFile.string() + "\" cannot be locked (\"" + lockFile.string() + "\"): " + why);
  };
  TRegistry& registry = Registry();
  int heldFd = -1;
  {
    std::lock_guard<std::mutex> guard(registry.Mutex);
    registry.ForgetIfForked();
    if (auto it = registry.Held.find(key); it != registry.Held.end()) {
      THeld& held = it->second;
      ++held.Count;
      FKey = key;
      if (mode != TLockMode::Exclusive || held.Mode != TLockMode::Shared) return;
      heldFd = held.Fd;
    }
  }
  if (heldFd >= 0) {   // a shared hold of this process becomes exclusive
    bool locked = false;
    try {
      locked = LockFd(heldFd, TLockMode::Exclusive, tableFile);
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
      RecoverSwap(tableFile);
    } catch (...) {
      Release();
      throw;
    }
    RemoveLeftTempFiles(tableFile);
    return;
  }

  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  const bool writable = fd >= 0;
  if (fd < 0 && mode == TLockMode::Shared) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (mode == TLockMode::Shared) return;   // nobody can write here: read without a lock
    throw refuse(std::strerror(errno));
  }
  try {
    if (!LockFd(fd, mode, tableFile)) throw refuse(std::strerror(errno));
    // A swap a killed program left half done is finished or undone before anyone reads or writes.
    // (A folder nobody can write holds no swap of ours under way.)
    if (writable && LockPathExists(CommitRecordOf(tableFile))) {
      if (mode == TLockMode::Exclusive) {
        RecoverSwap(tableFile);
      } else {
        UnlockRange(fd, 0);   // no upgrade in place: two readers doing so would wait for each other
        ::flock(fd, LOCK_UN);
        if (!LockFd(fd, TLockMode::Exclusive, tableFile)) throw refuse(std::strerror(errno));
        try {
          RecoverSwap(tableFile);
        } catch (const EDatabaseError&) {
          // A reader reads what is there: the table's own checks tell a damaged table.
        }
        DowngradeFd(fd);
      }
    }
    if (mode == TLockMode::Exclusive) RemoveLeftTempFiles(tableFile);
    ClaimSlot(fd);
  } catch (...) {
    ::close(fd);
    throw;
  }
  std::lock_guard<std::mutex> guard(registry.Mutex);
  registry.ForgetIfForked();
  if (auto it = registry.Held.find(key); it != registry.Held.end()) {
    // Taken meanwhile by this program (from an event handled while the user was asked): that hold counts.
    ::close(fd);
    ++it->second.Count;
  } else {
    registry.Held[key] = THeld{fd, 1, mode};
  }
  FKey = key;
}

void TTableLock::Release() {
  if (FKey.empty()) return;
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Mutex);
  const std::string key = std::move(FKey);
  FKey.clear();
  if (registry.Owner != ::getpid()) return;   // taken before a fork; the entry is gone
  auto it = registry.Held.find(key);
  if (it == registry.Held.end()) return;
  THeld& held = it->second;
  if (--held.Count > 0) {
    if (FRestoreShared) {
      DowngradeFd(held.Fd);
      held.Mode = TLockMode::Shared;
    }
    return;
  }
  ::close(held.Fd);   // releases the lock
  registry.Held.erase(it);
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
  if (::kill(static_cast<pid_t>(owner.Pid), 0) != 0 && errno == ESRCH) return false;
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

void RemoveLeftTempFiles(const fs::path& tableFile) {
  const fs::path folder = tableFile.has_parent_path() ? tableFile.parent_path() : fs::path(".");
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const TOwner& self = ThisProcess();
  const auto now = std::chrono::system_clock::now();
  std::vector<fs::path> left;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.empty() || name[0] != '~') continue;
    std::string target;
    TOwner owner;
    if (!ParseTempName(name, target, owner) || !BelongsTo(target, tableFile)) continue;
    const fs::path file = folder / name;
    if (owner.Host == self.Host) {
      if (owner.Pid == self.Pid || OwnerRuns(owner)) continue;
    } else {
      struct stat st {};
      if (::stat(file.c_str(), &st) != 0) continue;
      const auto modified = std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(Nanoseconds(st.st_mtim))));
      if (now - modified < LockWaitLimit()) continue;
    }
    left.push_back(file);
  }
  ::closedir(dir);
  std::error_code ec;
  for (const fs::path& file : left) fs::remove(file, ec);
}

}  // namespace dozizi::db
