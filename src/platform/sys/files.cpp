// files.cpp — whole-file writes through a temporary sibling.
#include "platform/sys/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace dozizi::sys {

namespace {
std::atomic<bool> gSyncToDisk{true};
}  // namespace

void SetSyncToDiskEnabled(bool enabled) { gSyncToDisk = enabled; }
bool SyncToDiskEnabled() { return gSyncToDisk; }

bool SyncToDisk(const std::filesystem::path& fileOrFolder) {
  if (!gSyncToDisk) return true;
  const int fd = ::open(fileOrFolder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int rc = 0;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  // Folders on some file systems, and some network file systems, refuse syncs they need not do.
  const bool ok = rc == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP || errno == EBADF;
  ::close(fd);
  return ok;
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  namespace fs = std::filesystem;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string failed = "Nelze zapsat soubor \"" + target.string() + "\"";
  std::random_device rd;
  const fs::path temp = folder / (target.filename().string() + ".~" + std::to_string(rd() % 1000000u) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw EFileWriteError(failed + ".");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw EFileWriteError(failed + ".");
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw EFileWriteError(failed + ": " + ec.message());
  }
}

}  // namespace dozizi::sys
