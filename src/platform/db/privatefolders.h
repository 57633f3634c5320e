// privatefolders.h — the folders a command keeps to itself in the system's temporary folder: the
// private copy of a database or of tables it reads, the table of a comparison. Each is named as the
// temporary files beside a table are (UniqueTempSibling): the name tells the computer and the process
// that made it, so that what a killed command left there is told by the next command of the computer
// and removed, while a folder of a program that still runs, or of another computer, stays.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dozizi::db {

struct TTempName;

// The entries of `folder` whose names begin with `prefix`, are temporary names of an owner that no
// longer runs (ReadTempName, tablelock.h) and are taken by `accept` (given the entry and what its name
// tells): what killed programs left there, for the one who tidies it to remove.
std::vector<std::filesystem::path> LeftTempNames(
    const std::filesystem::path& folder, const std::string& prefix,
    const std::function<bool(const std::filesystem::path&, const TTempName&)>& accept);

// The system's temporary folder (TMPDIR, else /tmp). One that is not there or is no folder is a
// std::filesystem::filesystem_error naming it as the system takes it (the first of TMPDIR, TMP, TEMP
// and TEMPDIR that is set, else /tmp).
std::filesystem::path SystemTempFolder();

// Makes a new private folder of the kind `kind` (beginning "dozizi-": "dozizi-cteni") in the system's
// temporary folder, which only this user may enter, named
//   "~" + kind + ".~" + computer + "." + process id + "." + process start + "." + …
// after taking away those killed programs left there (RemoveLeftPrivateFolders). A
// std::filesystem::filesystem_error naming the temporary folder (and the system's reason) when it
// cannot be made.
std::filesystem::path MakePrivateFolder(const std::string& kind);

// Removes the private folders in the system's temporary folder that programs of this computer and
// this user left when they were killed: each whose name tells a process that no longer runs. A folder
// of a program that runs, of another computer or of another user stays, and so does anything else.
// Failures are ignored (another program may be removing the same folder).
void RemoveLeftPrivateFolders();

// A private folder (MakePrivateFolder) removed with everything in it when the object ends.
class TPrivateFolder {
 public:
  explicit TPrivateFolder(const std::string& kind) : FPath(MakePrivateFolder(kind)) {}
  ~TPrivateFolder();
  TPrivateFolder(const TPrivateFolder&) = delete;
  TPrivateFolder& operator=(const TPrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};

// The end of a sentence whose subject is a private copy ("Kopii tabulky … "), telling that it cannot
// be made in the temporary folder `folder` for the system's reason `error`: "v dočasném adresáři "…"
// nelze pořídit: <reason>." (and, for a full disk, what to do).
std::string TextOfNoPrivateCopy(const std::filesystem::path& folder, int error);

}  // namespace dozizi::db
