#include "platform/sys/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace dozizi::sys::files_test {
namespace fs = std::filesystem;

namespace {

// Syncs on for the test (the test programs turn them off), as they were afterwards.
struct TSyncsOn {
  bool Before = sys::SyncToDiskEnabled();
  TSyncsOn() { sys::SetSyncToDiskEnabled(true); }
  ~TSyncsOn() { sys::SetSyncToDiskEnabled(Before); }
};

}  // namespace

// A folder left unsynced covers itself and the files directly in it, however its name is written,
// and nothing else; once it is given up, its files are synced again.
TEST(TUnsyncedFolder, CoversTheFolderAndItsOwnFilesWhileItLives) {
  const TSyncsOn on;
  const fs::path folder = "/data/LES/~zdroj.~pc.12.tmp";
  struct TCase {
    fs::path Path;
    bool Synced;
  } cases[] = {
      {folder, false},
      {folder / "", false},
      {folder / "ID.DB", false},
      {folder / "." / "~ID.DB.~pc.12.3.tmp", false},
      {folder.parent_path() / "zdroj" / ".." / folder.filename() / "POROST.PX", false},
      {folder / "export" / "PS.DB", true},   // a subfolder's files are not the working folder's
      {folder.parent_path() / "zdroj" / "ID.DB", true},
      {folder.parent_path(), true},
      {"/data/LES/~zdroj.~pc.12.tmpx/ID.DB", true},
  };
  {
    std::optional<sys::TUnsyncedFolder> unsynced;
    unsynced.emplace(folder / "");
    const sys::TUnsyncedFolder other("/elsewhere");
    for (const TCase& c : cases) EXPECT_EQ(sys::SyncToDiskEnabled(c.Path), c.Synced) << c.Path;
    // Nothing is opened for a sync that is skipped: a file that does not exist counts as synced.
    EXPECT_TRUE(sys::SyncToDisk(folder / "ID.DB"));
    EXPECT_FALSE(sys::SyncToDisk(folder.parent_path() / "zdroj" / "ID.DB"));
    unsynced.reset();
    for (const TCase& c : cases) EXPECT_TRUE(sys::SyncToDiskEnabled(c.Path)) << c.Path;
    EXPECT_FALSE(sys::SyncToDiskEnabled("/elsewhere/ID.DB"));
  }
  EXPECT_TRUE(sys::SyncToDiskEnabled("/elsewhere/ID.DB"));
  sys::SetSyncToDiskEnabled(false);
  EXPECT_FALSE(sys::SyncToDiskEnabled(folder.parent_path() / "zdroj" / "ID.DB"));
}

}  // namespace dozizi::sys::files_test
