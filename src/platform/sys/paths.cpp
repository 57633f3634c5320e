// paths.cpp — Windows path texts and case-insensitive file look-up.
#include "platform/sys/paths.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/sys/reads.h"
#include "platform/sys/text.h"

namespace dozizi::sys {

std::filesystem::path NativePath(std::string_view windowsPath) {
  std::string s(windowsPath);
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(s);
}

namespace {

// FindNoCase; with `tell`, a folder that could not be listed, or a part whose presence could not be told,
// sets `ec` (the listings then go through ListFolder, which tests can make fail).
std::filesystem::path FindNoCaseIn(const std::filesystem::path& path, std::error_code& ec, bool tell) {
  ec.clear();
  std::error_code e;
  if (path.empty() || std::filesystem::exists(path, e)) return path;
  if (tell && e) {
    ec = e;
    return path;
  }

  std::filesystem::path found = path.root_path();
  bool searching = true;   // false once a part has no match: the rest is taken as given
  for (const auto& part : path.relative_path()) {
    const std::filesystem::path exact = found / part;
    const std::string name = part.string();
    if (!searching || name == "." || name == ".." || std::filesystem::exists(exact, e)) {
      found = exact;
      continue;
    }
    const std::filesystem::path folder = found.empty() ? std::filesystem::path(".") : found;
    bool matched = false;
    if (tell && e) {
      ec = e;
    } else if (tell) {
      for (const std::filesystem::path& entry : ListFolder(folder, ec)) {
        if (SameText(entry.filename().string(), name)) {
          found = found / entry.filename();
          matched = true;
          break;
        }
      }
    } else {
      for (std::filesystem::directory_iterator it(folder, e), end; !e && it != end; it.increment(e)) {
        if (SameText(it->path().filename().string(), name)) {
          found = found / it->path().filename();
          matched = true;
          break;
        }
      }
    }
    if (!matched) {
      found = exact;
      searching = false;
      if (ec) return path;
    }
  }
  return found;
}

}  // namespace

std::filesystem::path FindNoCase(const std::filesystem::path& path) {
  std::error_code ec;
  return FindNoCaseIn(path, ec, false);
}

std::filesystem::path FindNoCase(const std::filesystem::path& path, std::error_code& ec) {
  return FindNoCaseIn(path, ec, true);
}

namespace {

// One line of the system's list of this process's mounts (/proc/self/mountinfo).
struct TMount {
  std::string Device;                 // "major:minor"
  std::filesystem::path Root;         // the folder of its file system the mount shows
  std::filesystem::path MountPoint;   // where it shows it
};

// A field of the list, its "\ooo" escapes (space, tab, newline, backslash) decoded.
std::string MountField(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string oct = field.substr(i + 1, 3);
      if (oct.size() == 3 && oct.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(oct, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

std::vector<TMount> Mounts() {
  std::vector<TMount> mounts;
  std::ifstream list("/proc/self/mountinfo");
  for (std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    if (fields >> id >> parent >> device >> root >> point)
      mounts.push_back({device, MountField(root), MountField(point)});
  }
  return mounts;
}

// `inner` relative to `outer` when `outer` is `inner` or a folder above it, part by part.
std::optional<std::filesystem::path> Below(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (i == inner.end() || *i != *o) return std::nullopt;
  }
  std::filesystem::path rest;
  for (; i != inner.end(); ++i) rest /= *i;
  return rest;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat x {}, y {};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// An existing folder (or file) as the mount that shows its file system from the highest folder names
// it; the path itself where no other mount shows it.
std::filesystem::path ThroughWidestMount(const std::filesystem::path& path) {
  const std::vector<TMount> mounts = Mounts();
  // The mount that shows the path: the last one of the deepest mount point above it.
  const TMount* shown = nullptr;
  std::size_t depth = 0;
  for (const TMount& m : mounts) {
    if (!Below(path, m.MountPoint)) continue;
    const std::size_t d = static_cast<std::size_t>(std::distance(m.MountPoint.begin(), m.MountPoint.end()));
    if (shown == nullptr || d >= depth) {
      shown = &m;
      depth = d;
    }
  }
  if (shown == nullptr) return path;
  const std::filesystem::path inMount = *Below(path, shown->MountPoint);
  const std::filesystem::path inFileSystem = inMount.empty() ? shown->Root : shown->Root / inMount;
  std::optional<std::size_t> best;
  std::filesystem::path answer = path;
  for (const TMount& m : mounts) {
    if (m.Device != shown->Device) continue;
    const std::optional<std::filesystem::path> rest = Below(inFileSystem, m.Root);
    if (!rest) continue;
    const std::size_t height = static_cast<std::size_t>(std::distance(m.Root.begin(), m.Root.end()));
    if (best && height >= *best) continue;
    const std::filesystem::path candidate = rest->empty() ? m.MountPoint : (m.MountPoint / *rest).lexically_normal();
    // Another mount over a folder on the way hides it there.
    if (!SameFile(candidate, path)) continue;
    best = height;
    answer = candidate;
  }
  std::string text = answer.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::filesystem::path PathItself(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path given = path.is_absolute() ? path : fs::absolute(path, ec);
  if (ec) return path;
  fs::path p = fs::weakly_canonical(given, ec);
  if (ec) return path;
  p = p.lexically_normal();
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();   // "a/b/" is the folder b
  // The part that is there goes through the mounts; the rest is kept as given.
  fs::path there = p, tail;
  while (!fs::exists(fs::symlink_status(there, ec)) && there.has_relative_path()) {
    tail = tail.empty() ? there.filename() : there.filename() / tail;
    there = there.parent_path();
  }
  if (ec) return p;
  fs::path answer = ThroughWidestMount(there);
  if (!tail.empty()) answer /= tail;
  return answer;
}

}  // namespace dozizi::sys
