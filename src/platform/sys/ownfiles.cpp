// ownfiles.cpp — the files this program wrote itself (ownfiles.h).
#include "platform/sys/ownfiles.h"

#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/sys/paths.h"

namespace dozizi::sys {

namespace fs = std::filesystem;

namespace {

// Recognises the files this process wrote and takes away folders that hold nothing else.
// NoteOwnFile puts a file's size and modification time into one process-wide table under its
// device and inode, and IsOwnFile later compares them with the disk. Walk applies that test to a
// whole tree, and RemoveOwnFolder deletes what Walk listed. TMadeFolders must be built before the
// folders are made, since it notes those missing at that moment; RemoveHighestOwn then tries to
// remove them. A file has to be noted after its last write, or it no longer matches.
struct TOwnState {
  uint64_t Size = 0;
  int64_t Modified = 0;   // nanoseconds
};

struct TOwnFiles {
  std::mutex Lock;
  std::map<std::pair<uint64_t, uint64_t>, TOwnState> Files;   // by device and inode
};
TOwnFiles& OwnFiles() {
  static TOwnFiles files;
  return files;
}

int64_t Nanoseconds(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// One walk of a folder: the own files and folders it holds, folders after what they hold; false when
// anything else is met.
bool Walk(const fs::path& folder, const TOwnFolder& ownFolder, std::vector<std::pair<fs::path, bool>>& found) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return false;
  // When increment fails, the iterator becomes the end and the loop stops without reaching the
  // check inside it; the final test of ec is what turns a listing cut short into false.
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return false;
    const fs::path path = it->path();
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec) return false;
    if (fs::is_regular_file(st)) {
      if (!IsOwnFile(path)) return false;
      found.emplace_back(path, false);
    } else if (fs::is_directory(st)) {
      // The path is normalised because TMadeFolders::Contains compares whole paths as they are
      // spelled. An empty ownFolder accepts no subfolder at all.
      if (!ownFolder || !ownFolder(path.lexically_normal()) || !Walk(path, ownFolder, found)) return false;
      found.emplace_back(path, true);
    } else {
      return false;   // a link, a pipe, a device: nobody of ours makes them
    }
  }
  return !ec;
}

}  // namespace

void NoteOwnFile(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  TOwnFiles& own = OwnFiles();
  const std::lock_guard<std::mutex> lock(own.Lock);
  // Noting a file again replaces its entry, so a rewritten file counts as own in its latest state.
  own.Files[{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}] =
      TOwnState{static_cast<uint64_t>(st.st_size), Nanoseconds(st.st_mtim)};
}

bool IsOwnFile(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  TOwnFiles& own = OwnFiles();
  const std::lock_guard<std::mutex> lock(own.Lock);
  const auto f = own.Files.find({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)});
  return f != own.Files.end() && f->second.Size == static_cast<uint64_t>(st.st_size) &&
         f->second.Modified == Nanoseconds(st.st_mtim);
}

bool HoldsOnlyOwn(const fs::path& folder, const TOwnFolder& ownFolder) {
  std::vector<std::pair<fs::path, bool>> found;
  return Walk(folder, ownFolder, found);
}

bool RemoveOwnFolder(const fs::path& folder, const TOwnFolder& ownFolder) {
  std::vector<std::pair<fs::path, bool>> found;
  if (!Walk(folder, ownFolder, found)) return false;
  // Walk put each folder after its contents, so a folder is already emptied when its turn comes. A
  // failure midway returns false with the earlier entries already gone.
  for (const auto& [path, isFolder] : found) {
    if (isFolder) {
      if (::rmdir(path.c_str()) != 0) return false;
    } else if (!IsOwnFile(path) || ::unlink(path.c_str()) != 0) {
      return false;
    }
  }
  return ::rmdir(folder.c_str()) == 0;
}

bool HoldsNothing(const fs::path& name) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(name, ec);
  // A name that is not there may come with an error code saying so; any other error means its
  // presence is unknown, and that counts as holding something.
  if (!fs::exists(st)) return !ec || ec == std::errc::no_such_file_or_directory;
  if (!fs::is_directory(st)) return false;
  return fs::is_empty(name, ec) && !ec;
}

bool TakeNameBack(const fs::path& aside, const fs::path& name) {
  if (!HoldsNothing(name)) return false;
  // rename() takes the place of an empty folder only: whatever was put there meanwhile stays.
  return ::rename(aside.c_str(), name.c_str()) == 0;
}

TMadeFolders::TMadeFolders(const fs::path& folder) {
  fs::path p = folder.lexically_normal();
  if (p.filename().empty()) p = p.parent_path();
  std::error_code ec;
  // Climbs from the folder towards the root until a part exists. With only /x there, "/x/a/b/"
  // gives /x/a, then /x/a/b, as each parent is inserted in front.
  while (!p.empty() && !fs::exists(fs::symlink_status(FindNoCase(p), ec))) {
    FFolders.insert(FFolders.begin(), p);
    if (p == p.parent_path()) break;
    p = p.parent_path();
  }
}

bool TMadeFolders::Contains(const fs::path& folder) const {
  return std::find(FFolders.begin(), FFolders.end(), folder) != FFolders.end();
}

fs::path TMadeFolders::RemoveHighestOwn(const TOwnFolder& ownFolder) const {
  const TOwnFolder own = [&](const fs::path& f) { return Contains(f) || (ownFolder && ownFolder(f)); };
  // If /x/a holds something foreign, the next try is /x/a/b, which may still go by itself.
  for (const fs::path& folder : FFolders) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(folder, ec)) && RemoveOwnFolder(folder, own)) return folder;
  }
  return {};
}

}  // namespace dozizi::sys
