// ownfiles.h — the files this program wrote itself, and taking away a folder it made while nothing of
// anybody else's is in it.
//
// The writers of this layer and of the data layer note each file once they have written it
// (WriteFileAtomically, a table's files): its device, inode, size and modification time. A file
// another program wrote, or one of ours another program changed since, tells apart by them. A command
// that made folders for its result and ends without it takes them away only while they hold nothing
// but such files and the folders it made: whatever another program or a person put there meanwhile (a
// store, a note, a link, an empty folder, another copy's lock file) keeps the folder as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace dozizi::sys {

// Notes `file` (as it is now) as written by this program. Nothing when it is not there.
void NoteOwnFile(const std::filesystem::path& file);
// True when `file` is a plain file this program noted, unchanged since.
bool IsOwnFile(const std::filesystem::path& file);

// Whether a folder met inside is one the caller made (and so may go when it holds nothing else).
using TOwnFolder = std::function<bool(const std::filesystem::path& folder)>;

// True when the folder holds nothing but own files and folders `ownFolder` accepts that hold the same,
// all the way down. A folder that cannot be read holds something else.
bool HoldsOnlyOwn(const std::filesystem::path& folder, const TOwnFolder& ownFolder);

// Takes the folder away when HoldsOnlyOwn: its files one by one (each checked again just before it
// goes), then its folders from the bottom up, so that something put in meanwhile keeps its folder
// there. True when the folder is gone.
bool RemoveOwnFolder(const std::filesystem::path& folder, const TOwnFolder& ownFolder);

// Gives the folder `aside`, which a killed program moved aside from `name`, its name again when the
// name holds nothing of anybody's: nothing is there, or an empty folder (one made for it meanwhile,
// which the rename replaces). True when it has its name again; anything else at the name stays.
bool TakeNameBack(const std::filesystem::path& aside, const std::filesystem::path& name);
// Whether `name` holds nothing of anybody's in that sense.
bool HoldsNothing(const std::filesystem::path& name);

// The folders on the path of a folder that are not there yet, noted before a command makes them (with
// the folders above it that are missing too), so that a command ending without its result takes away
// what it made (RemoveHighestOwn). A folder there in any letter case counts as there.
class TMadeFolders {
 public:
  explicit TMadeFolders(const std::filesystem::path& folder);   // "a/b/" is the folder b
  // Highest first, each lexically normal.
  const std::vector<std::filesystem::path>& Folders() const { return FFolders; }
  bool Contains(const std::filesystem::path& folder) const;
  // Removes the highest of them that holds nothing but own files and folders `ownFolder` accepts (the
  // folders noted always are): the one removed, or an empty path.
  std::filesystem::path RemoveHighestOwn(const TOwnFolder& ownFolder = {}) const;

 private:
  std::vector<std::filesystem::path> FFolders;
};

}  // namespace dozizi::sys
