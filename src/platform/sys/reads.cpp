// reads.cpp — reads and listings whose failures are told (reads.h).
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/reads.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace dozizi::sys {

namespace {

// Reads files and lists folders, handing each failure back as an error code. Before every open,
// block read and listing, FaultHere counts the operation and may supply an error in place of the
// system call. The counter and the armed fault are one state shared by the whole process, started
// by SetReadFault and stopped by ClearReadFault.
enum class TOperation { Open, Read, List };

struct TReadFault {
  std::atomic<bool> Armed{false};
  std::int64_t Count = 0;
  std::int64_t FailAt = 0;
  int Error = 0;
  bool Fired = false;
};
TReadFault& Fault() {
  static TReadFault f;
  return f;
}

// Counts an operation while the switch is set; the system's error number when it is the one to fail.
int FaultHere(TOperation op) {
  TReadFault& f = Fault();
  if (!f.Armed.load(std::memory_order_relaxed)) return 0;
  ++f.Count;
  // Equality makes the fault strike once, as the count moves on past it. For a short file read by
  // ReadFileWhole in one block, the open is 1, the read of the data 2 and the read that finds the
  // end 3, so FailAt 3 gives an error with all the bytes already there.
  if (f.FailAt == 0 || f.Count != f.FailAt) return 0;
  f.Fired = true;
  if (f.Error != 0) return f.Error;
  return op == TOperation::Read ? EIO : EACCES;
}

}  // namespace

std::error_code ReadFileWhole(const std::filesystem::path& file, std::string& bytes) {
  bytes.clear();
  if (const int e = FaultHere(TOperation::Open)) return {e, std::generic_category()};
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {errno, std::generic_category()};
  std::error_code ec;
  char buf[1 << 16];
  for (;;) {
    if (const int e = FaultHere(TOperation::Read)) {
      ec.assign(e, std::generic_category());
      break;
    }
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal is tried again, and the new try counts as another operation.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ec.assign(errno, std::generic_category());
      break;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ec;
}

std::FILE* OpenForReading(const std::filesystem::path& file, std::error_code& ec) {
  ec.clear();
  if (const int e = FaultHere(TOperation::Open)) {
    ec.assign(e, std::generic_category());
    return nullptr;
  }
  std::FILE* f = std::fopen(file.c_str(), "rb");
  // An error code of 0 would look like success, so EIO stands in when errno was not set.
  if (f == nullptr) ec.assign(errno != 0 ? errno : EIO, std::generic_category());
  return f;
}

std::size_t ReadBlock(std::FILE* f, char* data, std::size_t n, std::error_code& ec) {
  ec.clear();
  if (const int e = FaultHere(TOperation::Read)) {
    ec.assign(e, std::generic_category());
    return 0;
  }
  // Cleared first, so that a value left by an earlier call is not reported as the reason for this
  // one.
  errno = 0;
  const std::size_t read = std::fread(data, 1, n, f);
  if (read < n && std::ferror(f) != 0) ec.assign(errno != 0 ? errno : EIO, std::generic_category());
  return read;
}

std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder, std::error_code& ec) {
  ec.clear();
  std::vector<std::filesystem::path> entries;
  if (const int e = FaultHere(TOperation::List)) {
    ec.assign(e, std::generic_category());
    return entries;
  }
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  // A listing broken off midway is dropped whole, so that a caller cannot take part of a folder
  // for all of it.
  if (ec) entries.clear();
  return entries;
}

std::string TextOfReadFailure(const std::string& what, const std::filesystem::path& path, const std::error_code& ec) {
  return what + " \"" + path.string() + "\" nelze číst: " + DuvodSystemu(ec) + ".";
}

void SetReadFault(std::int64_t n, int error) {
  TReadFault& f = Fault();
  f.Count = 0;
  f.FailAt = n;
  f.Error = error;
  f.Fired = false;
  f.Armed.store(true, std::memory_order_relaxed);
}

void ClearReadFault() {
  TReadFault& f = Fault();
  f.Armed.store(false, std::memory_order_relaxed);
  // Count and Fired are left alone, so a test can still ask for them after clearing.
  f.FailAt = 0;
}

std::int64_t ReadOperationCount() { return Fault().Count; }
bool ReadFaultFired() { return Fault().Fired; }

}  // namespace dozizi::sys
