// fileelement.cpp — file, folder and drive elements over the POSIX file system.
#include "framework/fileelement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "framework/rovezclasses.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/inifile.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace fs = std::filesystem;

namespace {

// Renames `from` to `to` unless `to` exists (errno EEXIST then). The check and the rename are one step
// where the file system offers it, so a file made meanwhile by another program is not replaced either.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two codes mean that the flag or the call is not supported. Any other errno is a real
  // failure and stays set for the caller's message.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: check first.
  struct stat st {};
  // lstat rather than stat, so that a link whose target is gone still counts as a taken name.
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Yields npos for a path without a folder part; the callers test for that and treat the whole path
// as the name.
std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

std::string SystemReason(int err) { return sys::DuvodSystemu(err); }

// Days since 30 December 1899 of a civil date (proleptic Gregorian).
constexpr std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  // Years are counted from March here, which puts the leap day last. January and February
  // therefore belong to the year before.
  y -= m <= 2;
  // An era is 400 years, always 146097 days. The -399 makes the division round down for negative
  // years too.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months run from March = 0, and (153 * month + 2) / 5 is the number of days before that month:
  // April is 1, and 155 / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1.1.1970 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0, and the last
  // term makes it 25569.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 25569;   // 1970-01-01 is day 25569
}

// The inverse of DaysFromCivil, with the same eras and March-based years. TextToDateTime relies on
// the two matching exactly.
void CivilFromDays(std::int64_t days, int& y, unsigned& m, unsigned& d) {
  const std::int64_t z = days - 25569 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. Without the corrections the last days of a
  // leap year would fall into the following year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // Months 10 and 11 of the March-based year are January and February, which is why the next line
  // adds one to the year for them.
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

// Builds a date-time from the local clock: the whole part is the day number, the fraction the part
// of the day gone. Local noon on 1.1.1970 gives 25569.5. Nanoseconds stay in the fraction.
double LocalDateTime(const timespec& ts) {
  std::tm tm{};
  const time_t t = ts.tv_sec;
  localtime_r(&t, &tm);
  const double secs = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + ts.tv_nsec / 1e9;
  return static_cast<double>(DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday)) + secs / 86400.0;
}

// The dates a date-time can show: from 1.1.1 to 31.12.9999 (the years a typed date may have).
constexpr std::int64_t kFirstShownDay = DaysFromCivil(1, 1, 1);
// An exclusive bound, so that every moment of 31.12.9999 is still inside.
constexpr std::int64_t kDayAfterLastShown = DaysFromCivil(10000, 1, 1);

// The broken-down local time of a date-time (seconds rounded); none outside the dates shown (a time
// read from a damaged file, NaN).
std::optional<std::tm> BrokenDown(double dateTime) {
  // The condition is negated so that NaN is turned away here, before the conversion to an integer.
  if (!(dateTime >= static_cast<double>(kFirstShownDay) && dateTime < static_cast<double>(kDayAfterLastShown)))
    return std::nullopt;
  // Rounded down, not toward zero, so that the time of day is not negative before day 0: -0.25 is
  // day -1 at 18:00.
  std::int64_t days = static_cast<std::int64_t>(std::floor(dateTime));
  auto secs = static_cast<std::int64_t>(std::llround((dateTime - static_cast<double>(days)) * 86400.0));
  // Rounding can reach a full day: 23:59:59.7 becomes 86400 seconds, which is 0:00:00 of the next
  // day.
  if (secs >= 86400) {
    ++days;
    secs -= 86400;
  }
  // Checked a second time because the rounding above may have moved the last shown day on to
  // 1.1.10000.
  if (days >= kDayAfterLastShown) return std::nullopt;
  int y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = static_cast<int>(m) - 1;
  tm.tm_mday = static_cast<int>(d);
  tm.tm_hour = static_cast<int>(secs / 3600);
  tm.tm_min = static_cast<int>(secs / 60 % 60);
  tm.tm_sec = static_cast<int>(secs % 60);
  // Lets mktime work out for itself whether summer time applies; SetFileTime passes this structure
  // on to it.
  tm.tm_isdst = -1;
  return tm;
}

// File systems that hold no user data.
bool IsVirtualFileSystem(const std::string& type) {
  // Compared with the exact type name. Mounts of tmpfs and ramfs are left out of the computer's
  // drives by this set, while GetDriveType still reports RAM for a root that lies on one.
  static const std::set<std::string> kVirtual = {
      "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2", "securityfs", "pstore", "bpf",
      "tracefs", "debugfs", "mqueue", "hugetlbfs", "configfs", "fusectl", "autofs", "binfmt_misc", "nsfs",
      "rpc_pipefs", "efivarfs", "ramfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal", "squashfs"};
  return kVirtual.count(type) > 0;
}

// Folders a listing never enters.
bool IsVirtualFolder(const std::string& path) { return path == "/proc" || path == "/sys" || path == "/dev"; }

struct TMount {
  std::string Point;
  std::string Type;
};

// /proc/self/mounts, octal escapes (\040 for a blank) decoded.
std::vector<TMount> ReadMounts() {
  std::vector<TMount> mounts;
  std::ifstream in("/proc/self/mounts");
  std::string line;
  auto unescape = [](const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      // An escape needs three more characters after the backslash; otherwise the backslash is
      // copied as it is. "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
      if (s[i] == '\\' && i + 3 < s.size()) {
        out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
        i += 3;
      } else {
        out += s[i];
      }
    }
    return out;
  };
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    // Splitting at blanks works because blanks inside a mount point are escaped, so decoding must
    // come after the split. Lines with fewer than three fields are dropped, and a file that cannot
    // be opened gives an empty list.
    if (fields >> device >> point >> type) mounts.push_back({unescape(point), type});
  }
  return mounts;
}

}  // namespace

// ---- search records and date-times ----

bool ReadSearchRec(const std::string& path, TSearchRec& rec) {
  struct stat st {};
  // The entry itself is read first, so a link with no reachable target still gets a record, made
  // from the link's own data. Where the target can be reached, its size, time and mode replace
  // those of the link. On failure rec is left untouched.
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0) st = target;
  }
  const std::size_t sep = LastSeparator(path);
  rec.Name = sep == std::string::npos ? path : path.substr(sep + 1);
  rec.Size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
  rec.Time = LocalDateTime(st.st_mtim);
  std::uint8_t attr = 0;
  // Read-only means that nobody has a write bit: 0444 counts, 0644 does not. Whether this process
  // may write is not asked.
  if ((st.st_mode & 0222) == 0) attr |= faReadOnly;
  if (!rec.Name.empty() && rec.Name[0] == '.' && rec.Name != "." && rec.Name != "..") attr |= faHidden;
  // Exactly one of the three bits is set. faSysFile takes what is neither folder nor regular file,
  // such as devices, sockets and links without a target.
  if (S_ISDIR(st.st_mode)) attr |= faDirectory;
  else if (S_ISREG(st.st_mode)) attr |= faArchive;
  else attr |= faSysFile;
  rec.Attr = attr;
  return true;
}

// Day, month and hour are not padded, minutes and seconds are: "5.3.2024 7:05:09". TextToDateTime
// reads this form back. A value outside the dates shown gives an empty text.
std::string DateTimeToText(double dateTime) {
  const std::optional<std::tm> shown = BrokenDown(dateTime);
  if (!shown) return {};
  const std::tm& tm = *shown;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d.%d.%d %d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

bool TextToDateTime(const std::string& text, double& dateTime) {
  int d = 0, m = 0, y = 0, h = 0, n = 0, s = 0;
  char tail = 0;
  const int read = std::sscanf(text.c_str(), " %d.%d.%d %d:%d:%d %c", &d, &m, &y, &h, &n, &s, &tail);
  // The count tells which parts were given: 3 is a date alone, 5 adds hour and minute, 6 adds
  // seconds. An hour without minutes gives 4, and text after the seconds gives 7; both are
  // refused.
  if (read != 3 && read != 5 && read != 6) return false;
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1 || y > 9999 || h < 0 || h > 23 || n < 0 || n > 59 || s < 0 ||
      s > 59) {
    return false;
  }
  int cy;
  unsigned cm, cd;
  const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  CivilFromDays(days, cy, cm, cd);
  // A day beyond the end of its month lands in the next one: 31.2.2023 comes back as 3.3.2023. The
  // overrun is three days at most, so comparing the day alone is enough. dateTime is written only
  // after this check.
  if (static_cast<int>(cd) != d) return false;   // 31.2. and the like
  dateTime = static_cast<double>(days) + (h * 3600.0 + n * 60.0 + s) / 86400.0;
  return true;
}

// ---- TFileElement ----

bool TFileElement::GetExists() const {
  // The error_code forms keep a failing query from throwing. Links are followed, so one without a
  // target does not exist, and folders are left to TDirectoryElement.
  std::error_code ec;
  return !FFileName.empty() && fs::exists(FFileName, ec) && !fs::is_directory(FFileName, ec);
}

// Only the path is stored. The search record keeps its old contents until SetReadInfo or
// SetSearchRec replaces it.
void TFileElement::SetFileName(const std::string& path) { FFileName = path; }

std::string TFileElement::GetName() const {
  const std::size_t sep = LastSeparator(FFileName);
  return sep == std::string::npos ? FFileName : FFileName.substr(sep + 1);
}

void TFileElement::SetName(const std::string& name) {
  // An element not bound to a file (just created by class name) has nothing to rename.
  if (FFileName.empty() || name == GetName()) return;
  const std::size_t sep = LastSeparator(FFileName);
  const std::string folder = sep == std::string::npos ? std::string() : FFileName.substr(0, sep + 1);
  const std::string target = folder + name;
  // A separator in the name would move the file to another folder instead of renaming it, so this
  // is refused before the disk is touched.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
    throw EFileElementError("Cannot rename " + FFileName + " to " + target + ": not a file name");
  }
  // Never onto an existing name: that would silently replace the other file.
  if (!RenameNoReplace(FFileName, target)) {
    throw EFileElementError("Cannot rename " + FFileName + " to " + target + ": " + SystemReason(errno));
  }
  // Updated only once the rename has succeeded; after an exception the element still describes the
  // file under its old name.
  FSearchRec.Name = name;
  FFileName = target;
}

std::string TFileElement::GetUpperName() const { return sys::Upper(GetName()); }
std::string TFileElement::GetUpperExt() const { return sys::Upper(GetFileExt()); }

// The folder keeps its closing separator. A path without a folder gives a single backslash, where
// TFileModel::GetPath gives an empty text.
std::string TFileElement::GetFilePath() const {
  const std::size_t sep = LastSeparator(FFileName);
  return sep == std::string::npos ? std::string("\\") : FFileName.substr(0, sep + 1);
}

// Takes what follows the last dot of the name, without the dot: "a.tar.gz" gives "gz", and
// ".profile" gives "profile".
std::string TFileElement::GetFileExt() const {
  const std::string name = GetName();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Changes the stored path only; unlike SetName it does not rename the file on disk. "bak" and
// ".bak" have the same effect, and an empty extension leaves a closing dot.
void TFileElement::SetFileExt(const std::string& ext) {
  const std::string dotted = (!ext.empty() && ext[0] == '.') ? ext : "." + ext;
  const std::size_t sep = LastSeparator(FFileName);
  const std::size_t dot = FFileName.rfind('.');
  // A dot counts only behind the last separator, so "/a.b/c" has no extension and its folder name
  // stays whole.
  const bool hasExt = dot != std::string::npos && (sep == std::string::npos || dot > sep);
  FFileName = (hasExt ? FFileName.substr(0, dot) : FFileName) + dotted;
}

std::int32_t TFileElement::GetFileSize() const {
  // Sizes beyond the 32-bit range are reported as 2147483647 instead of wrapping to a wrong or
  // negative number.
  return static_cast<std::int32_t>(std::min<std::int64_t>(FSearchRec.Size, INT32_MAX));
}

void TFileElement::SetFileTime(double time) {
  const std::optional<std::tm> tm = BrokenDown(time);
  if (!tm) throw EFileElementError("Cannot set the time of " + FFileName + ": bad date");
  // mktime normalizes the structure it is given, so it works on a copy and the requested fields
  // stay available for the comparison below.
  std::tm copy = *tm;
  // mktime's -1 is also the second before 1.1.1970 UTC: only a weekday left unset tells a failure.
  copy.tm_wday = -1;
  const time_t t = std::mktime(&copy);
  if (copy.tm_wday == -1) throw EFileElementError("Cannot set the time of " + FFileName + ": bad date");
  // A local time the clock skips when it moves forward does not exist: the file would get another.
  if (copy.tm_year != tm->tm_year || copy.tm_mon != tm->tm_mon || copy.tm_mday != tm->tm_mday ||
      copy.tm_hour != tm->tm_hour || copy.tm_min != tm->tm_min || copy.tm_sec != tm->tm_sec) {
    throw EFileElementError("Cannot set the time of " + FFileName + ": no such local time");
  }
  // Holds the old modification time, needed for the way back should the file system not keep the
  // new one.
  struct stat before {};
  if (::stat(FFileName.c_str(), &before) != 0) {
    throw EFileElementError("Cannot set the time of " + FFileName + ": " + SystemReason(errno));
  }
  timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it is; tv_sec is ignored for an entry marked this way.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = t;
  times[1].tv_nsec = 0;
  if (::utimensat(AT_FDCWD, FFileName.c_str(), times, 0) != 0) {
    throw EFileElementError("Cannot set the time of " + FFileName + ": " + SystemReason(errno));
  }
  // A file system keeps times of a limited range and clamps the rest without a word: what it holds
  // is read back, and a time it could not keep is refused with the file's old time put back.
  struct stat after {};
  if (::stat(FFileName.c_str(), &after) != 0) {
    throw EFileElementError("Cannot set the time of " + FFileName + ": " + SystemReason(errno));
  }
  // Whole seconds are compared, which is enough because the time was written with no nanoseconds.
  if (after.st_mtim.tv_sec != t) {
    // The outcome of putting the old time back is not examined; the caller gets the refusal of the
    // date in either case.
    times[1] = before.st_mtim;
    ::utimensat(AT_FDCWD, FFileName.c_str(), times, 0);
    throw EFileElementError("Cannot set the time of " + FFileName + ": the file system cannot keep that date");
  }
  // Reached only when the disk holds the new time, so a failed call leaves the record at the old
  // one.
  FSearchRec.Time = time;
}

void TFileElement::SetFileTimeString(const std::string& text) {
  double t = 0;
  // Text that is not a date-time is ignored without an error. A readable one can still raise
  // EFileElementError from SetFileTime.
  if (TextToDateTime(text, t)) SetFileTime(t);
}

// Only faReadOnly reaches the file, through its write bits. The other bits are kept in the search
// record alone and last until it is read again.
void TFileElement::SetAttributes(std::uint8_t attributes) {
  struct stat st {};
  if (::stat(FFileName.c_str(), &st) != 0) {
    throw EFileElementError("Cannot set the attributes of " + FFileName + ": " + SystemReason(errno));
  }
  // Keeps the permission bits together with set-user, set-group and sticky, and drops the file
  // type, which chmod does not take.
  mode_t mode = st.st_mode & 07777;
  if (attributes & faReadOnly) {
    mode &= ~static_cast<mode_t>(0222);
  } else if ((mode & 0222) == 0) {
    // Given only when nobody could write: 0444 becomes 0644, while 0664 stays as it is.
    mode |= S_IWUSR;   // writable again for the owner
  }
  // Without a change of mode chmod is not called, so setting other attributes does not fail on a
  // file that belongs to another user.
  if (mode != (st.st_mode & 07777) && ::chmod(FFileName.c_str(), mode) != 0) {
    throw EFileElementError("Cannot set the attributes of " + FFileName + ": " + SystemReason(errno));
  }
  FSearchRec.Attr = attributes;
}

// Works as a command: true reads the file's data again, false does nothing. If the file cannot be
// read, the previous record stays.
void TFileElement::SetReadInfo(bool b) {
  if (!b) return;
  TSearchRec rec;
  if (ReadSearchRec(FFileName, rec)) FSearchRec = rec;
}

// ---- TDirectoryElement ----

bool TDirectoryElement::GetExists() const {
  std::error_code ec;
  return !FFileName.empty() && fs::is_directory(FFileName, ec);
}

void TDirectoryElement::SetFileName(const std::string& path) {
  // A folder for which FindOwnerClass finds a TDirectoryElement keeps its path. Folders made by a
  // listing get theirs through SetListedPath, which has no such check.
  if (FindOwnerClass(TDirectoryElement::ClassInfo()) != nullptr) return;
  if (sys::SameText(path, FFileName)) return;
  FFileName = path;
  // The elements of the old path go at once; those of the new one are made on the first GetCount
  // or Get.
  FreeAll();
  FListPending = true;
}

// For a folder just created by ListNow: it has no elements to free, so the path is stored and the
// listing put off.
void TDirectoryElement::SetListedPath(const std::string& path) {
  FFileName = path;
  FListPending = true;
}

// The folder is read when its elements are first asked for. A tree thus opens level by level, and
// listing one folder does not read the folders below it.
int TDirectoryElement::GetCount() {
  if (FListPending) ListNow();
  return TFileElement::GetCount();
}

TElement* TDirectoryElement::Get(int i) {
  if (FListPending) ListNow();
  return TFileElement::Get(i);
}

void TDirectoryElement::ListNow() {
  // Cleared before the work, so that a GetCount or Get reached from here does not start a second
  // listing, and a folder that failed is not tried at each access.
  FListPending = false;
  std::string folder = FFileName;
  // The child paths below are built by appending to this text. An empty path becomes "/", the
  // root.
  if (folder.empty() || !IsSeparator(folder.back())) folder += '/';
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return;   // a folder that cannot be searched yields no elements
  std::vector<std::string> names;
  // The names are collected first because the system returns them in no useful order. An error on
  // the way ends the loop and keeps the names read so far.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    names.push_back(it->path().filename().string());
  }
  // Names that CompareText holds equal are ordered by their bytes, so the order does not depend on
  // how the system returned them.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int c = sys::CompareText(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  for (const std::string& name : names) {
    const std::string path = folder + name;
    struct stat st {};
    // An entry deleted since the names were read is passed over.
    if (::lstat(path.c_str(), &st) != 0) continue;
    // Comes from lstat, so it is true for real folders only. Links to folders are dropped below,
    // which keeps a link to a parent from making an endless tree; other links are listed as files.
    bool isDir = S_ISDIR(st.st_mode);
    if (S_ISLNK(st.st_mode)) {
      struct stat target {};
      if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) continue;   // never followed
    }
    TFileElement* element = nullptr;
    if (isDir) {
      if (IsVirtualFolder(path)) continue;
      auto* dir = new TDirectoryElement();
      // Handed down so that the subfolder follows the same rule when it lists itself later.
      dir->FDirOnly = FDirOnly;
      dir->SetListedPath(path);
      element = dir;
    } else {
      if (FDirOnly) continue;
      const std::size_t dot = name.rfind('.');
      // The comparison is exact: "X.PAS" becomes a unit element, "X.pas" an ordinary file.
      if (dot != std::string::npos && name.compare(dot + 1, std::string::npos, "PAS") == 0) {
        auto* unit = new TPascalUnitElement();   // described by its own file, no search record
        unit->SetFileName(path);
        AddElement(unit);
        continue;
      }
      element = new TFileElement();
      element->SetFileName(path);
    }
    TSearchRec rec;
    // If the entry vanishes just now, the element is still added, with the record it was created
    // with.
    if (ReadSearchRec(path, rec)) element->SetSearchRec(rec);
    AddElement(element);
  }
}

// ---- TLogicalDriveElement ----

void TLogicalDriveElement::SetActive(bool active) {
  if (active == FActive) return;
  if (active) {
    // Activating only sets the path and marks the listing as pending; the disk is read on first
    // access.
    SetFileName(FRootName.empty() ? std::string("/") : FRootName);
  } else {
    FreeAll();
    // Without this a drive switched off before its first access would still be listed by the next
    // GetCount or Get.
    FListPending = false;
    // With the old path left in place, SetFileName would find it unchanged and return before
    // asking for a listing.
    FFileName.clear();   // so that activating again lists the file system afresh
  }
  FActive = active;
}

TDriveType TLogicalDriveElement::GetDriveType() const {
  const std::string root = FRootName.empty() ? std::string("/") : FRootName;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return TDriveType::DontExists;
  std::string type;
  std::string point;
  for (const TMount& m : ReadMounts()) {
    // The longest mount point that holds root.
    const bool holds = root == m.Point || (root.rfind(m.Point, 0) == 0 &&
                                           (m.Point == "/" || (root.size() > m.Point.size() && root[m.Point.size()] == '/')));
    // Equal length also wins, so of several mounts on one point the last is taken, the one that
    // covers the others. The separator test in holds keeps "/data" from claiming "/database".
    if (holds && m.Point.size() >= point.size()) {
      point = m.Point;
      type = m.Type;
    }
  }
  if (type.empty()) return TDriveType::Unknown;
  if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smbfs" || type == "smb3" || type == "sshfs" ||
      type == "fuse.sshfs" || type == "9p") {
    return TDriveType::Network;
  }
  if (type == "iso9660" || type == "udf") return TDriveType::CDROM;
  if (type == "tmpfs" || type == "ramfs") return TDriveType::RAM;
  // Judged by the place of the mount, and only after the type tests: a network share under /mnt
  // stays Network, while a local disk there counts as removable.
  if (point.rfind("/media/", 0) == 0 || point.rfind("/run/media/", 0) == 0 || point.rfind("/mnt/", 0) == 0) {
    return TDriveType::Removable;
  }
  return TDriveType::HardDisk;
}

std::string DriveTypeText(TDriveType type, const std::string& rootName) {
  switch (type) {
    case TDriveType::Unknown: return "UnKnown";
    case TDriveType::DontExists: return "not found ";
    case TDriveType::Removable: {
      // Only the bare root names "A" and "B" mean a floppy; "/media/A" is a removable disk.
      const bool floppy = rootName.size() == 1 && (rootName[0] == 'A' || rootName[0] == 'B');
      return floppy ? "Floppy disk" : "Removable disk";
    }
    case TDriveType::HardDisk: return "HD";
    case TDriveType::Network: return "REMOTE disk";
    case TDriveType::CDROM: return "CDROM";
    case TDriveType::RAM: return "RAM Disk";
  }
  // Reached only for a number outside the listed types.
  return {};
}

std::string TLogicalDriveElement::GetDriveTypeString() const { return DriveTypeText(GetDriveType(), FRootName); }

// ---- TLocalComputerElement ----

TLocalComputerElement::TLocalComputerElement() {
  SetID(0);
  std::set<std::string> seen;
  for (const TMount& m : ReadMounts()) {
    if (IsVirtualFileSystem(m.Type) || IsVirtualFolder(m.Point)) continue;
    // The closing slash in each prefix limits the test to mounts below these folders, so a point
    // such as "/device" is kept.
    if (m.Point.rfind("/proc/", 0) == 0 || m.Point.rfind("/sys/", 0) == 0 || m.Point.rfind("/dev/", 0) == 0) continue;
    // A point with several mounts on it gives a single drive.
    if (!seen.insert(m.Point).second) continue;
    auto* drive = new TLogicalDriveElement();
    drive->SetRootName(m.Point);
    // The root name must be set first, because the type text is worked out from it. The result
    // reads like "/ HD".
    drive->SetName(m.Point + " " + drive->GetDriveTypeString());
    AddElement(drive);
  }
}

// ---- TPascalUnitElement, TPascalUnits ----

std::string TPascalUnitElement::ReadKey(const char* key) const {
  // The file is opened again for each key and nothing is kept, so a changed file shows at the next
  // read.
  try {
    sys::TIniFile ini(FFileName);
    return ini.ReadString("Unit_Description", key, "");
  } catch (const std::exception&) {
    return {};   // an unreadable file describes nothing
  }
}

// Returns the group of that name or makes it on first use, so repeated calls add no second one. An
// element of that name but of another class does not count as the group.
TOwnerEntity* TPascalUnits::Group(const char* name) {
  if (auto* found = dynamic_cast<TOwnerEntity*>(FindElementName(name))) return found;
  auto* group = new TOwnerEntity();
  group->SetName(name);
  AddElement(group);
  return group;
}

// ---- TFileModel, TFileBasedEntity ----

std::string TFileModel::GetPath() const {
  const std::size_t sep = LastSeparator(FFileName);
  return sep == std::string::npos ? std::string() : FFileName.substr(0, sep + 1);
}

void TFileModel::SetPath(const std::string& path) {
  const std::size_t sep = LastSeparator(FFileName);
  const std::string name = sep == std::string::npos ? FFileName : FFileName.substr(sep + 1);
  std::string folder = path;
  // The added separator follows the style of the path: "C:\data" gets a backslash, "data" a slash.
  // An empty path becomes "/", which puts the file in the root.
  if (folder.empty() || !IsSeparator(folder.back())) folder += (folder.find('\\') != std::string::npos ? '\\' : '/');
  FFileName = folder + name;
}

// Setting the name also loads the file. Failures are left in FError instead of being thrown: 11
// for an empty name, 12 for a missing file, 13 for a failed load. The name is kept in each case.
void TFileBasedEntity::SetFileName(const std::string& name) {
  FFileName = name;
  FError = 0;
  if (name.empty()) {
    FError = 11;
    return;
  }
  std::error_code ec;
  if (!fs::exists(name, ec)) {
    FError = 12;
    return;
  }
  try {
    LoadFromFile(name);
  } catch (const std::exception&) {
    FError = 13;   // reported through Error, as callers expect
  }
}

// ---- class descriptions ----

const TMetaClass& TFileElement::ClassInfo() {
  // Built on the first call and shared from then on. A null setter makes a property read-only, and
  // ReadInfo, with a null getter, can only be written. FileName alone is marked as stored, since
  // the others come from the path, the disk or the search record.
  static const TMetaClass meta =
      TClassBuilder<TFileElement>("TFileElement", "framework")
          .Boolean("Exists", &TFileElement::GetExists, nullptr).Stored(false)
          .String("UpperName", &TFileElement::GetUpperName, nullptr).Stored(false)
          .String("UpperExt", &TFileElement::GetUpperExt, nullptr).Stored(false)
          .String("FileName", &TFileElement::GetFileName, &TFileElement::SetFileName).Stored(true)
          .String("FilePath", &TFileElement::GetFilePath, nullptr).Stored(false)
          .String("FileExt", &TFileElement::GetFileExt, &TFileElement::SetFileExt).Stored(false)
          .Integer("FileSize", &TFileElement::GetFileSize, nullptr).Stored(false)
          .Float("FileTime", &TFileElement::GetFileTime, &TFileElement::SetFileTime, "TDateTime").Stored(false)
          .String("FileTimeString", &TFileElement::GetFileTimeString, &TFileElement::SetFileTimeString).Stored(false)
          .Byte("Attributes", &TFileElement::GetAttributes, &TFileElement::SetAttributes).Stored(false)
          .Boolean("AttrReadOnly", &TFileElement::GetAttrReadOnly, &TFileElement::SetAttrReadOnly).Stored(false)
          .Boolean("AttrHidden", &TFileElement::GetAttrHidden, &TFileElement::SetAttrHidden).Stored(false)
          .Boolean("AttrSysFile", &TFileElement::GetAttrSysFile, &TFileElement::SetAttrSysFile).Stored(false)
          .Boolean("AttrVolumeID", &TFileElement::GetAttrVolumeID, nullptr).Stored(false)
          .Boolean("AttrDirectory", &TFileElement::GetAttrDirectory, nullptr).Stored(false)
          .Boolean("AttrArchive", &TFileElement::GetAttrArchive, &TFileElement::SetAttrArchive).Stored(false)
          .Boolean("ReadInfo", nullptr, &TFileElement::SetReadInfo).Stored(false)
          .Build();
  return meta;
}

const TMetaClass& TTextFileElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TTextFileElement>("TTextFileElement", "framework").Build();
  return meta;
}

const TMetaClass& TDirectoryElement::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TDirectoryElement>("TDirectoryElement", "framework")
          .Boolean("DirOnly", &TDirectoryElement::GetDirOnly, &TDirectoryElement::SetDirOnly).Stored(true)
          .Build();
  return meta;
}

const TMetaClass& TLogicalDriveElement::ClassInfo() {
  // A new drive type needs a name in this list, a case in DriveTypeText and a rule in
  // GetDriveType.
  static const TMetaClass meta =
      TClassBuilder<TLogicalDriveElement>("TLogicalDriveElement", "framework")
          .Boolean("Active", &TLogicalDriveElement::GetActive, &TLogicalDriveElement::SetActive).Stored(false)
          .Enum("DriveType", "TDriveType",
                {"Unknown", "DontExists", "Removable", "HardDisk", "Network", "CDROM", "RAM"},
                &TLogicalDriveElement::GetDriveType, nullptr).Stored(false)
          .String("DriveTypeString", &TLogicalDriveElement::GetDriveTypeString, nullptr).Stored(false)
          .String("RootName", &TLogicalDriveElement::GetRootName, &TLogicalDriveElement::SetRootName).Stored(true)
          .Build();
  return meta;
}

const TMetaClass& TLocalComputerElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TLocalComputerElement>("TLocalComputerElement", "framework").Build();
  return meta;
}

const TMetaClass& TPascalUnitElement::ClassInfo() {
  // Each setter here is SetIgnored, also that of Version, the one property marked as stored.
  static const TMetaClass meta =
      TClassBuilder<TPascalUnitElement>("TPascalUnitElement", "framework")
          .String("Description", &TPascalUnitElement::GetDescription, &TPascalUnitElement::SetIgnored).Stored(false)
          .String("Version", &TPascalUnitElement::GetVersion, &TPascalUnitElement::SetIgnored).Stored(true)
          .String("Admin", &TPascalUnitElement::GetAdmin, &TPascalUnitElement::SetIgnored).Stored(false)
          .String("TechTopic", &TPascalUnitElement::GetTechTopic, &TPascalUnitElement::SetIgnored).Stored(false)
          .String("Topic", &TPascalUnitElement::GetTopic, &TPascalUnitElement::SetIgnored).Stored(false)
          .Build();
  return meta;
}

const TMetaClass& TPascalUnits::ClassInfo() {
  // The four groups have no setter, and NextUnit has no getter.
  static const TMetaClass meta =
      TClassBuilder<TPascalUnits>("TPascalUnits", "framework")
          .Object<TOwnerEntity>("Admins", &TPascalUnits::GetAdmins, nullptr).Stored(false)
          .Object<TOwnerEntity>("TechTopics", &TPascalUnits::GetTechTopics, nullptr).Stored(false)
          .Object<TOwnerEntity>("Topics", &TPascalUnits::GetTopics, nullptr).Stored(false)
          .Object<TOwnerEntity>("Units", &TPascalUnits::GetUnits, nullptr).Stored(false)
          .Object<TElement>("NextUnit", nullptr, &TPascalUnits::SetNextUnit).Stored(false)
          .Build();
  return meta;
}

const TMetaClass& TFileModel::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TFileModel>("TFileModel", "framework")
          .String("FileName", &TFileModel::GetFileName, &TFileModel::SetFileName).Stored(true)
          .String("Path", &TFileModel::GetPath, &TFileModel::SetPath).Stored(true)
          .Build();
  return meta;
}

const TMetaClass& TFilePathModel::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TFilePathModel>("TFilePathModel", "framework")
          .String("Path1", &TFilePathModel::GetPath1, &TFilePathModel::SetPath1).Stored(true)
          .Build();
  return meta;
}

const TMetaClass& TFileBasedEntity::ClassInfo() {
  // Setting FileName overwrites the error code, so an Error set before it would be lost.
  static const TMetaClass meta =
      TClassBuilder<TFileBasedEntity>("TFileBasedEntity", "framework")
          .String("FileName", &TFileBasedEntity::GetFileName, &TFileBasedEntity::SetFileName).Stored(true)
          .Integer("Error", &TFileBasedEntity::GetError, &TFileBasedEntity::SetError).Stored(true)
          .Build();
  return meta;
}

// Each class must have its ClassInfo and its line here; a new element class needs both.
void RegisterFileElementClasses(TRovezClasses& reg) {
  reg.Add<TFileElement>();
  reg.Add<TDirectoryElement>();
  reg.Add<TLogicalDriveElement>();
  reg.Add<TLocalComputerElement>();
  reg.Add<TTextFileElement>();
  reg.Add<TFileModel>();
  reg.Add<TFilePathModel>();
  reg.Add<TFileBasedEntity>();
  reg.Add<TPascalUnitElement>();
  reg.Add<TPascalUnits>();
}

}  // namespace dozizi::framework
