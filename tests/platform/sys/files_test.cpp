#include "platform/sys/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// Under umask 077, a file written in place of another (WriteFileAtomically) keeps the other's rights;
// a new one gets the rights its folder gives the group and the others (a group folder's file is the
// group's to write), and so does a new folder with the folders above it (CreateSharedFolders), the
// set-group-id bit kept; in a folder with the sticky bit that everybody may write (the system's
// temporary folder) the new file keeps its own rights, in an office folder with the sticky bit (3775)
// it gets the folder's as in any other.
TEST(SharedFolders, WhatAProgramWritesHasTheRightsOfWhatItReplacesOrOfItsFolder) {
  const fs::path base = fs::temp_directory_path() / ("dozizi-files-test-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  const mode_t puvodniMaska = ::umask(077);
  const auto prava = [](const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return static_cast<unsigned>(st.st_mode & 07777);
  };
  struct TCase {
    const char* Folder;
    mode_t FolderRights;
    mode_t OldFile;   // 0: none there before
    unsigned Expected;
  } cases[] = {
      {"skupina", 02775, 0, 0664},
      {"skupina-stary", 02775, 0640, 0640},
      {"soukroma", 0700, 0, 0600},
      {"ctena", 0755, 0, 0644},
      {"spolecna", 01777, 0, 0600},
      {"kancelar", 03775, 0, 0664},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Folder);
    const fs::path folder = base / c.Folder;
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), c.FolderRights), 0);
    if (c.OldFile != 0) {
      std::ofstream(folder / "soubor.txt") << "stary";
      ASSERT_EQ(::chmod((folder / "soubor.txt").c_str(), c.OldFile), 0);
    }
    sys::WriteFileAtomically(folder / "soubor.txt", "novy");
    EXPECT_EQ(prava(folder / "soubor.txt"), c.Expected);
  }
  sys::CreateSharedFolders(base / "skupina" / "a" / "b");
  EXPECT_EQ(prava(base / "skupina" / "a"), 02775u);
  EXPECT_EQ(prava(base / "skupina" / "a" / "b"), 02775u);
  sys::CreateSharedFolders(base / "kancelar" / "a");
  EXPECT_EQ(prava(base / "kancelar" / "a"), 02775u);
  ::umask(puvodniMaska);
  fs::remove_all(base);
}

}  // namespace dozizi::sys::files_test
