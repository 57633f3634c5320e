// novaslozkacile.h — the folders a command makes for its destination store, taken away again when the
// command ends without its result.
//
// A VUZ 98 destination named by a folder that is not there is made with the folders above it that are
// not there either, and its code-list folder ZUD beside it (which the store fills with its tables when
// it is opened). A command that ends without its result leaves its destination as it was: the folders it
// made go. Only those: a folder that was there before the command stays, whatever it holds. And only
// while nothing of the store was written into them (a table in the data folder: a load that committed
// its first files before a later one failed keeps them) and they hold nothing the command did not write
// (ownfiles.h): another command's store or code lists, a person's file, another copy's lock file keep
// the folder that holds them, and the highest folder made below it that holds nothing else goes. The ZUD
// folder made stays too while a folder beside it holds a table: another store may take its code lists
// from it.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/sys/ownfiles.h"

namespace dozizi::app {

class TNovaSlozkaCile {
 public:
  // Notes which of the data folder `data` (as the store is given it), the folders above it and the ZUD
  // folder beside it are not there now.
  explicit TNovaSlozkaCile(const std::filesystem::path& data);

  // Removes the folders noted, as said above; each removed is named in the log window. Answers them.
  std::vector<std::filesystem::path> OdstranNezapsane() const;

 private:
  std::filesystem::path FData;
  sys::TMadeFolders FNove;      // the folders on the data folder's path that were not there
  std::filesystem::path FZud;   // the ZUD folder when it was not there
};

}  // namespace dozizi::app
