// privatefolders.cpp — the folders a command keeps to itself in the system's temporary folder.
#include "platform/db/privatefolders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/db/tablelock.h"
#include "platform/sys/duvodsystemu.h"

namespace dozizi::db {

namespace fs = std::filesystem;

namespace {

// The beginning of every kind of private folder: what the tidying of killed programs' folders looks at.
constexpr std::string_view kKindPrefix = "dozizi-";

}  // namespace

// Only gathers paths and removes nothing, so the directory does not change under readdir by this
// walk; a folder that cannot be opened gives an empty list.
std::vector<fs::path> LeftTempNames(const fs::path& folder, const std::string& prefix,
                                    const std::function<bool(const fs::path&, const TTempName&)>& accept) {
  std::vector<fs::path> left;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return left;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size()) continue;
    const fs::path entry = folder / name;
    const std::optional<TTempName> temp = ReadTempName(entry);
    // `accept` comes last, so a costlier test in it, such as an lstat, runs only for entries whose
    // owner has ended.
    if (temp && temp->OwnerEnded && accept(entry, *temp)) left.push_back(entry);
  }
  ::closedir(dir);
  return left;
}

fs::path SystemTempFolder() {
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  if (!ec) return p;
  // The failed call returned an empty path, so the name for the message is worked out here; a
  // variable set to empty text counts as unset.
  fs::path name = "/tmp";
  for (const char* variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  throw fs::filesystem_error("temp_directory_path", name, ec);
}

fs::path MakePrivateFolder(const std::string& kind) {
  RemoveLeftPrivateFolders();
  const fs::path temp = SystemTempFolder();
  for (;;) {
    const fs::path folder = UniqueTempSibling(temp / kind, "");
    // mkdir tests and creates in one step: if another process took the name first, it fails with
    // EEXIST and the loop tries a new name. Any other error ends the loop, as a retry could go on
    // forever.
    if (::mkdir(folder.c_str(), 0700) == 0) return folder;
    if (errno != EEXIST) throw fs::filesystem_error("mkdir", temp, std::error_code(errno, std::generic_category()));
  }
}

void RemoveLeftPrivateFolders() {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  // Silent here; MakePrivateFolder reports the same trouble through SystemTempFolder.
  if (ec) return;
  const std::vector<fs::path> left =
      LeftTempNames(temp, "~" + std::string(kKindPrefix), [](const fs::path& folder, const TTempName& owner) {
        struct stat st {};
        // lstat does not follow links, so a symbolic link with a fitting name is no directory here
        // and stays.
        return owner.ThisMachine && owner.Target.rfind(kKindPrefix, 0) == 0 && ::lstat(folder.c_str(), &st) == 0 &&
               S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
      });
  for (const fs::path& folder : left) fs::remove_all(folder, ec);
}

TPrivateFolder::~TPrivateFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the program.
  std::error_code ec;
  fs::remove_all(FPath, ec);
}

std::string TextOfNoPrivateCopy(const fs::path& folder, int error) {
  std::string text = "v dočasném adresáři \"" + folder.string() + "\" nelze pořídit: " + sys::DuvodSystemu(error) + ".";
  if (error == ENOSPC || error == EDQUOT)
    text += " Uvolněte na disku místo (nebo proměnnou TMPDIR určete jiný dočasný adresář) a příkaz spusťte znovu.";
  return text;
}

}  // namespace dozizi::db
