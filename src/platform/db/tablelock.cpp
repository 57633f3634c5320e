// tablelock.cpp — table locks on lock files beside the tables, file identities and unique temporary names.
#include "platform/db/tablelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <system_error>

#include "platform/db/dberror.h"

namespace dozizi::db {

namespace fs = std::filesystem;

namespace {

// Locks of `fd` on open file descriptions (flock where the file system has none). Two bytes are locked:
// byte 0 guards the table; byte 1 is a turnstile that a writer holds while it waits for byte 0 and
// while it writes, and that a reader passes on its way in, so that a stream of readers cannot keep a
// writer waiting for ever.
bool SetRange(int fd, short type, off_t start) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = 1;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLKW, &fl) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool LockFd(int fd, TLockMode mode) {
  if (mode == TLockMode::Exclusive) {
    if (SetRange(fd, F_WRLCK, 1) && SetRange(fd, F_WRLCK, 0)) return true;
  } else {
    if (SetRange(fd, F_RDLCK, 1) && SetRange(fd, F_RDLCK, 0) && SetRange(fd, F_UNLCK, 1)) return true;
  }
  if (errno != EINVAL && errno != ENOLCK && errno != EOPNOTSUPP) return false;
  for (;;) {
    if (::flock(fd, mode == TLockMode::Exclusive ? LOCK_EX : LOCK_SH) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// From exclusive back to shared: the table stays locked throughout.
void DowngradeFd(int fd) {
  if (SetRange(fd, F_RDLCK, 0) && SetRange(fd, F_UNLCK, 1)) return;
  ::flock(fd, LOCK_SH);
}

struct THeld {
  int Fd = -1;
  int Count = 0;
  TLockMode Mode = TLockMode::Shared;
};

// The locks this process holds, by lock file. A child made by fork() must not count on its parent's
// locks: it starts with none. The data layer runs on one thread; the mutex only keeps the list whole.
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

}  // namespace

fs::path TTableLock::LockFileOf(const fs::path& tableFile) {
  return tableFile.parent_path() / (tableFile.filename().string() + ".lck");
}

TTableLock::TTableLock(const fs::path& tableFile, TLockMode mode) {
  const fs::path lockFile = LockFileOf(tableFile);
  const std::string key = KeyOf(lockFile);
  auto refuse = [&](const std::string& why) {
    return EDatabaseError("Table \"" + tableFile.string() + "\" cannot be locked (\"" + lockFile.string() + "\"): " + why);
  };
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Mutex);
  registry.ForgetIfForked();
  if (auto it = registry.Held.find(key); it != registry.Held.end()) {
    THeld& held = it->second;
    if (mode == TLockMode::Exclusive && held.Mode == TLockMode::Shared) {
      if (!LockFd(held.Fd, TLockMode::Exclusive)) throw refuse(std::strerror(errno));
      held.Mode = TLockMode::Exclusive;
      FRestoreShared = true;
    }
    ++held.Count;
    FKey = key;
    return;
  }
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 && mode == TLockMode::Shared) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (mode == TLockMode::Shared) return;   // nobody can write here: read without a lock
    throw refuse(std::strerror(errno));
  }
  if (!LockFd(fd, mode)) {
    const int error = errno;
    ::close(fd);
    throw refuse(std::strerror(error));
  }
  registry.Held[key] = THeld{fd, 1, mode};
  FKey = key;
}

TTableLock::~TTableLock() {
  if (FKey.empty()) return;
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Mutex);
  if (registry.Owner != ::getpid()) return;   // taken before a fork; the entry is gone
  auto it = registry.Held.find(FKey);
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

// ---- TFileIdentity -------------------------------------------------------------------------------------

TFileIdentity::~TFileIdentity() {
  if (FFd >= 0) ::close(FFd);
}

TFileIdentity::TFileIdentity(TFileIdentity&& other) noexcept { *this = std::move(other); }

TFileIdentity& TFileIdentity::operator=(TFileIdentity&& other) noexcept {
  if (this != &other) {
    if (FFd >= 0) ::close(FFd);
    FFd = other.FFd;
    FDevice = other.FDevice;
    FInode = other.FInode;
    FSize = other.FSize;
    FModified = other.FModified;
    FChanged = other.FChanged;
    other.FFd = -1;
  }
  return *this;
}

namespace {
int64_t Nanoseconds(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }
}  // namespace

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
  identity.FDevice = static_cast<uint64_t>(st.st_dev);
  identity.FInode = static_cast<uint64_t>(st.st_ino);
  identity.FSize = static_cast<uint64_t>(st.st_size);
  identity.FModified = Nanoseconds(st.st_mtim);
  identity.FChanged = Nanoseconds(st.st_ctim);
  return identity;
}

bool TFileIdentity::Matches(const fs::path& file) const {
  if (FFd < 0) return false;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  return static_cast<uint64_t>(st.st_dev) == FDevice && static_cast<uint64_t>(st.st_ino) == FInode &&
         static_cast<uint64_t>(st.st_size) == FSize && Nanoseconds(st.st_mtim) == FModified &&
         Nanoseconds(st.st_ctim) == FChanged;
}

// ---- temporary names -------------------------------------------------------------------------------------

fs::path UniqueTempSibling(const fs::path& target, const std::string& extension) {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t seed = [] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }();
  const uint64_t n = counter.fetch_add(1);
  char unique[64];
  std::snprintf(unique, sizeof unique, ".%x.%llx.%llx", static_cast<unsigned>(::getpid()),
                static_cast<unsigned long long>(seed & 0xFFFFFFFFFFull), static_cast<unsigned long long>(n));
  return target.parent_path() / ("~" + target.filename().string() + unique + extension);
}

}  // namespace dozizi::db
