// files.cpp — whole-file writes through a temporary sibling.
#include "platform/sys/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <algorithm>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/sys/duvodsystemu.h"
#include "platform/sys/ownfiles.h"

namespace dozizi::sys {

namespace {
std::atomic<bool> gSyncToDisk{true};

// The folders left unsynced (TUnsyncedFolder), by PathKey.
struct TUnsynced {
  // Guards Folders; Count is written under it too but read without it.
  std::mutex Lock;
  // A folder registered twice stands here twice, and each TUnsyncedFolder takes out one entry, so
  // the folder stays unsynced until the last of them is gone.
  std::vector<std::filesystem::path> Folders;
  // Mirrors Folders.size(), so that InUnsyncedFolder can answer without taking the lock while no
  // folder is registered.
  std::atomic<int> Count{0};
};
TUnsynced& Unsynced() {
  static TUnsynced u;
  return u;
}

// A path lexically normal, a folder named with a trailing separator being the folder itself.
std::filesystem::path PathKey(const std::filesystem::path& path) {
  // The comparison is by spelling alone: links are not resolved, and a relative path does not
  // match the absolute one of the same folder. "a/./b/" becomes "a/b/" and then "a/b", while "/"
  // has no relative part and stays as it is.
  std::filesystem::path p = path.lexically_normal();
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

// True for the folders left unsynced and the files directly in them.
bool InUnsyncedFolder(const std::filesystem::path& fileOrFolder) {
  TUnsynced& u = Unsynced();
  if (u.Count.load(std::memory_order_acquire) == 0) return false;
  // The key and its direct parent are compared, so with "work" registered, "work" and "work/x"
  // match but "work/x/y" does not.
  const std::filesystem::path p = PathKey(fileOrFolder);
  const std::filesystem::path folder = p.parent_path();
  const std::lock_guard<std::mutex> lock(u.Lock);
  for (const std::filesystem::path& f : u.Folders)
    if (f == p || f == folder) return true;
  return false;
}

}  // namespace

namespace {
std::atomic<bool> gExchangeNames{true};
}  // namespace

void SetExchangeNamesEnabled(bool enabled) { gExchangeNames = enabled; }

bool ExchangeNames(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (!gExchangeNames) {
    errno = EINVAL;
    return false;
  }
#if defined(RENAME_EXCHANGE)
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#elif defined(SYS_renameat2)
  // For a C library whose headers lack the flag, the kernel is called directly, with the flag's
  // number written out.
  return ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), 2 /* RENAME_EXCHANGE */) == 0;
#else
  errno = ENOSYS;
  return false;
#endif
}

void SetSyncToDiskEnabled(bool enabled) { gSyncToDisk = enabled; }
bool SyncToDiskEnabled() { return gSyncToDisk; }
bool SyncToDiskEnabled(const std::filesystem::path& fileOrFolder) {
  return gSyncToDisk && !InUnsyncedFolder(fileOrFolder);
}

TUnsyncedFolder::TUnsyncedFolder(std::filesystem::path folder) : FFolder(PathKey(folder)) {
  TUnsynced& u = Unsynced();
  const std::lock_guard<std::mutex> lock(u.Lock);
  // The normalised key is stored, and the destructor searches for the same FFolder, so both sides
  // agree on the spelling.
  u.Folders.push_back(FFolder);
  u.Count.store(static_cast<int>(u.Folders.size()), std::memory_order_release);
}

TUnsyncedFolder::~TUnsyncedFolder() {
  TUnsynced& u = Unsynced();
  const std::lock_guard<std::mutex> lock(u.Lock);
  const auto it = std::find(u.Folders.begin(), u.Folders.end(), FFolder);
  if (it != u.Folders.end()) u.Folders.erase(it);
  u.Count.store(static_cast<int>(u.Folders.size()), std::memory_order_release);
}

bool SyncToDisk(const std::filesystem::path& fileOrFolder) {
  if (!SyncToDiskEnabled(fileOrFolder)) return true;
  // Reading rights are enough for fsync, and a folder cannot be opened for writing at all.
  const int fd = ::open(fileOrFolder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int rc = 0;
  // An interrupted fsync is repeated. The verdict reads errno before the descriptor is closed,
  // because close may overwrite it.
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  // Folders on some file systems, and some network file systems, refuse syncs they need not do.
  const bool ok = rc == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP || errno == EBADF;
  ::close(fd);
  return ok;
}

namespace {
// The limit tests set on WriteWhole (SetWriteWholeLimit).
struct TWriteLimit {
  std::mutex Lock;
  std::optional<std::size_t> Bytes;
  int Error = 0;
};
TWriteLimit& WriteLimit() {
  static TWriteLimit l;
  return l;
}
// Lets writes skip the lock while no limit is set. Relaxed order is enough, as the limit itself is
// read under its lock.
std::atomic<bool> gWriteLimited{false};

// The bytes of `n` a write may take under the tests' limit; -1 with errno set when it fails at once.
ssize_t LimitedWrite(int fd, const char* data, std::size_t n) {
  if (!gWriteLimited.load(std::memory_order_relaxed)) return ::write(fd, data, n);
  TWriteLimit& l = WriteLimit();
  const std::lock_guard<std::mutex> hold(l.Lock);
  // The limit may have been lifted between the test of the flag and the taking of the lock.
  if (!l.Bytes) return ::write(fd, data, n);
  if (*l.Bytes == 0) {
    // Taking nothing without an error is what WriteWhole turns into ENOSPC.
    if (l.Error == 0) return 0;
    errno = l.Error;
    return -1;
  }
  // The write is cut to what the limit leaves: with 10 bytes left and 16 asked, 10 go out, and
  // WriteWhole's next call for the other 6 finds 0 and fails. The lock is held across the write,
  // so threads share one count.
  const ssize_t m = ::write(fd, data, std::min(n, *l.Bytes));
  if (m > 0) *l.Bytes -= static_cast<std::size_t>(m);
  return m;
}
}  // namespace

void SetWriteWholeLimit(std::optional<std::size_t> bytes, int error) {
  TWriteLimit& l = WriteLimit();
  const std::lock_guard<std::mutex> hold(l.Lock);
  l.Bytes = bytes;
  l.Error = error;
  gWriteLimited = bytes.has_value();
}

int WriteWhole(int fd, const char* data, std::size_t n) {
  // A write may take fewer bytes than asked, so the loop goes on from where the last one stopped.
  // With n = 0 nothing is written and 0 is returned.
  for (std::size_t written = 0; written < n;) {
    const ssize_t m = LimitedWrite(fd, data + written, n - written);
    if (m < 0 && errno == EINTR) continue;
    if (m <= 0) return m < 0 ? errno : ENOSPC;
    written += static_cast<std::size_t>(m);
  }
  return 0;
}

void CopyFileWhole(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec,
                   const std::filesystem::path** failed) {
  // Keeps the first failure, so a later one from close does not hide the cause. `failed` is set
  // only on failure and points at the caller's own path object, which must outlive its use.
  const auto fail = [&](int error, const std::filesystem::path& side) {
    if (ec) return;
    ec = std::error_code(error, std::system_category());
    *failed = &side;
  };
  ec.clear();
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    fail(errno, from);
    return;
  }
  // The copy is emptied here, so `from` and `to` must be different files. A failure further on
  // leaves a partial copy, which is the caller's to remove.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    fail(errno, to);
    ::close(in);
    return;
  }
  struct stat st {};
  if (::fstat(in, &st) == 0) {
    // The owner goes first, since a change of owner can clear the set-user-id and set-group-id
    // bits that fchmod then restores. If both cannot be set, the group alone is tried; a refusal
    // does not fail the copy.
    if (::fchown(out, st.st_uid, st.st_gid) != 0) (void)::fchown(out, static_cast<uid_t>(-1), st.st_gid);
    ::fchmod(out, st.st_mode & 07777);
  }
  std::vector<char> block(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fail(errno, from);
      break;
    }
    if (n == 0) break;
    if (const int error = WriteWhole(out, block.data(), static_cast<std::size_t>(n)); error != 0) {
      fail(error, to);
      break;
    }
  }
  ::close(in);
  // Some file systems, network ones above all, report a failed write only at close.
  if (::close(out) != 0) fail(errno, to);
}

TFileHold WhatHoldsFile(const std::filesystem::path& file) {
  struct stat st {};
  // lstat judges a link itself, not the file it points to.
  if (::lstat(file.c_str(), &st) != 0) return TFileHold::None;
  if (S_ISDIR(st.st_mode)) return TFileHold::Folder;
  if (S_ISREG(st.st_mode)) {
    // Only a regular file is opened, as opening a pipe or device could wait or have effects. The
    // flags keep that so if the name changes hands after lstat. A file that cannot be opened still
    // goes through the checks below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
      int flags = 0;
      const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
      ::close(fd);
      if (known && (flags & FS_IMMUTABLE_FL) != 0) return TFileHold::Immutable;
      if (known && (flags & FS_APPEND_FL) != 0) return TFileHold::AppendOnly;
    }
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return TFileHold::None;
  if (dir.st_dev != st.st_dev) return TFileHold::MountPoint;
  // A file bound onto itself from the same file system has the folder's device: the system tells it.
  struct statx sx {};
  // The mask tells whether the kernel reports this attribute at all; without it the bit means
  // nothing.
  if (::statx(AT_FDCWD, file.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0 &&
      (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0)
    return TFileHold::MountPoint;
  const uid_t me = ::geteuid();
  // In a sticky folder an entry may be replaced by its owner, the folder's owner or root; anybody
  // else is held off.
  if ((dir.st_mode & S_ISVTX) != 0 && me != 0 && st.st_uid != me && dir.st_uid != me) return TFileHold::OtherOwner;
  return TFileHold::None;
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  namespace fs = std::filesystem;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::random_device rd;
  // The temporary file lies in the target's own folder because rename cannot cross file systems.
  // "a.txt" may give "a.txt.~4711.tmp".
  WriteFileAtomically(target, bytes, folder / (target.filename().string() + ".~" + std::to_string(rd() % 1000000u) + ".tmp"));
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, const std::filesystem::path& temp) {
  namespace fs = std::filesystem;
  const std::string failed = "Nelze zapsat soubor \"" + target.string() + "\"";
  {
    // Streams need not set errno, so it is cleared first: a number left from an earlier call would
    // be told as the reason. EIO stands in when none is set.
    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw EFileWriteError(failed + ".", std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed by hand because the last buffered bytes are written here, and the destructor would
    // swallow their failure.
    out.close();
    if (!out) {
      const std::error_code code(errno != 0 ? errno : EIO, std::generic_category());
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw EFileWriteError(failed + ".", code);
    }
  }
  // Done before the rename, so the new file never appears under the target's name with the
  // temporary file's rights.
  LikeFileReplaced(temp, target);
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw EFileWriteError(failed + ": " + DuvodSystemu(ec), ec);
  }
  NoteOwnFile(target);
}

bool TakeOwnerAndRights(const std::filesystem::path& model, const std::filesystem::path& entry, bool fill) {
  struct stat puvodni {}, nove {};
  if (::lstat(model.c_str(), &puvodni) != 0 || ::lstat(entry.c_str(), &nove) != 0) return false;
  if (nove.st_uid != puvodni.st_uid || nove.st_gid != puvodni.st_gid) {
    const uid_t uid = nove.st_uid == puvodni.st_uid ? static_cast<uid_t>(-1) : puvodni.st_uid;
    const gid_t gid = nove.st_gid == puvodni.st_gid ? static_cast<gid_t>(-1) : puvodni.st_gid;
    // An id of -1 leaves that side unchanged. The second try is made only when both owner and
    // group were to change, as otherwise it would repeat the first or do nothing.
    if (::lchown(entry.c_str(), uid, gid) != 0 && gid != static_cast<gid_t>(-1) && uid != static_cast<uid_t>(-1))
      (void)::lchown(entry.c_str(), static_cast<uid_t>(-1), gid);   // the group at least, for the files made in it
  }
  // chmod would follow the link and change the file behind it, so a link ends here with its owner
  // and group compared.
  if (S_ISLNK(puvodni.st_mode)) {
    if (::lstat(entry.c_str(), &nove) != 0) return false;
    return nove.st_uid == puvodni.st_uid && nove.st_gid == puvodni.st_gid;
  }
  // With `fill`, a model of 0550 gives 0750 for now, and true then means these widened rights; the
  // later call without it sets 0550.
  const mode_t prava = (puvodni.st_mode & 07777) | (fill ? S_IRWXU : 0);
  // Read back after chmod, because the system may drop the set-group-id bit without reporting an
  // error.
  if (::chmod(entry.c_str(), prava) != 0 || ::lstat(entry.c_str(), &nove) != 0) return false;
  return nove.st_uid == puvodni.st_uid && nove.st_gid == puvodni.st_gid && (nove.st_mode & 07777) == prava;
}

void ShareWithFolder(int fd, const std::filesystem::path& folder) {
  struct stat entry {}, dir {};
  if (::fstat(fd, &entry) != 0 || ::stat(folder.c_str(), &dir) != 0) return;
  if (entry.st_uid != ::geteuid()) return;
  const bool slozka = S_ISDIR(entry.st_mode);
  // The group is changed only if the folder grants its group something; the new group is noted for
  // the test below.
  if (entry.st_gid != dir.st_gid && (dir.st_mode & S_IRWXG) != 0 && ::fchown(fd, static_cast<uid_t>(-1), dir.st_gid) == 0)
    entry.st_gid = dir.st_gid;
  const mode_t bity = S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH | (slozka ? S_IXGRP | S_IXOTH : 0);
  mode_t wanted = S_IRUSR | S_IWUSR | (slozka ? S_IXUSR : 0) | (dir.st_mode & bity);
  // The group bits move to the others' place: under a folder of 0770 whose group was refused, a
  // file gets 0600, 0060 and 0006, so 0666.
  if (entry.st_gid != dir.st_gid) wanted |= (dir.st_mode & bity & S_IRWXG) >> 3;
  // Only added: the set-group-id bit a folder got from its folder stays.
  const mode_t now = entry.st_mode & 07777;
  if ((now | wanted) != now) (void)::fchmod(fd, now | wanted);
}

void ShareWithFolder(const std::filesystem::path& entry, const std::filesystem::path& folder) {
  struct stat dir {};
  // The system's temporary folder (the sticky bit, and everybody may write it): each user's entries are
  // his own. An office folder with the sticky bit shares what is made in it as any other.
  if (::stat(folder.c_str(), &dir) != 0 || ((dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0)) return;
  // A link fails to open here, so the file behind it keeps its rights, and a pipe does not make
  // the call wait.
  const int fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  ShareWithFolder(fd, folder);
  ::close(fd);
}

void CreateSharedFolders(const std::filesystem::path& folder, std::error_code& ec) {
  namespace fs = std::filesystem;
  ec.clear();
  std::vector<fs::path> nove;
  // The missing folders are gathered before they are made, as afterwards they could not be told
  // from those that were there. A dangling link counts as present.
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    std::error_code ec2;
    if (fs::exists(fs::symlink_status(p, ec2)) || p == p.parent_path()) break;
    if (p.filename().empty()) continue;   // "a/b/" is the folder b
    nove.push_back(p);
  }
  fs::create_directories(folder, ec);
  if (ec) return;
  // Outermost first, since each folder takes its group and rights from the one above: for "a/b/c"
  // with "a" present, "a/b" is shared before "a/b/c".
  for (auto it = nove.rbegin(); it != nove.rend(); ++it) {
    const fs::path nad = it->has_parent_path() ? it->parent_path() : fs::path(".");
    ShareWithFolder(*it, nad);
  }
}

void CreateSharedFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  CreateSharedFolders(folder, ec);
  if (ec) throw std::filesystem::filesystem_error("cannot create directories", folder, ec);
}

void LikeFileReplaced(const std::filesystem::path& to, const std::filesystem::path& target) {
  struct stat st {};
  // Only a regular file serves as the model; a link, a special file or a missing target leads to
  // the rights of a new file.
  if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    TakeOwnerAndRights(target, to);
    return;
  }
  ShareWithFolder(to, target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
}

}  // namespace dozizi::sys
