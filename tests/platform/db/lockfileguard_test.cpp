// lockfileguard_test.cpp — a folder's lock file is only ever a plain file of that folder: a link (or
// anything else) in its place is refused and nothing outside the folder is written or made; another
// program's holder record that is damaged is shown as an unknown holder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/ui/interaction.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::db {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class LockFileGuard : public ::testing::Test {
 protected:
  LockFileGuard() {
    fs::create_directories(Data);
    std::ofstream(Data / "POROST.DB") << "a table";
  }
  ~LockFileGuard() override { SetLockWaitLimit(std::chrono::seconds(20)); }
  test::TTestFolder Folder;
  fs::path Data = Folder / "data";
  fs::path LockFile = Data / kFolderLockFile;
};

// Whatever has the lock file's name and is not a plain file is refused, to readers and writers alike,
// with the fault that names it; a file a link points to is neither written nor made, and what stands
// in the lock file's place is left as it was.
TEST_F(LockFileGuard, ALockFileThatIsNotAPlainFileIsRefusedAndNothingElsewhereIsWritten) {
  const fs::path outside = Folder / "outside.txt", missing = Folder / "missing.txt";
  struct TCase {
    const char* Name;
    std::function<void()> Plant;
  } cases[] = {
      {"a link to a file outside",
       [&] {
         std::ofstream(outside) << "not ours";
         fs::create_symlink(outside, LockFile);
       }},
      {"a link to a missing file", [&] { fs::create_symlink(missing, LockFile); }},
      {"a folder", [&] { fs::create_directory(LockFile); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(LockFile.c_str(), 0600), 0); }},
  };
  for (const TCase& c : cases) {
    for (const TLockMode mode : {TLockMode::Shared, TLockMode::Exclusive}) {
      SCOPED_TRACE(std::string(c.Name) + (mode == TLockMode::Shared ? ", shared" : ", exclusive"));
      c.Plant();
      struct stat before {};
      ASSERT_EQ(::lstat(LockFile.c_str(), &before), 0);
      try {
        TTableLock lock(Data / "POROST.DB", mode);
        ADD_FAILURE() << "locked";
      } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Facts().Fault, TDbFault::ForeignLock) << e.what();
        EXPECT_EQ(e.Facts().File, Data / "POROST.DB");
      }
      // The table is not read either, nor written.
      TSession session;
      TTable t(session);
      t.SetDatabaseName(Data.string());
      t.SetTableName("POROST.DB");
      EXPECT_THROW(t.Open(), EDatabaseError);
      struct stat after {};
      ASSERT_EQ(::lstat(LockFile.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ((after.st_mode & S_IFMT), (before.st_mode & S_IFMT));
      EXPECT_FALSE(fs::exists(missing));
      if (fs::exists(outside)) EXPECT_EQ(FileText(outside), "not ours");
      fs::remove(LockFile);
      fs::remove(outside);
    }
  }
  // With the planted thing gone, the folder locks again and is left clean.
  { TTableLock lock(Data / "POROST.DB", TLockMode::Exclusive); }
  EXPECT_FALSE(fs::exists(fs::symlink_status(LockFile)));
}

// The holder record of another program that holds the table is damaged (its time out of every range a
// clock gives, not a number, its program's name unreadable): the question past the lock's limit shows
// that holder as unknown instead of reading the damage as a time or a name.
TEST_F(LockFileGuard, ADamagedHolderRecordIsShownAsAnUnknownHolder) {
  const fs::path table = Data / "POROST.DB";
  const pid_t holder = test::StartProcess([&] {
    TTableLock lock(table, TLockMode::Exclusive);
    ::raise(SIGSTOP);   // frozen while it holds the lock
    return 0;
  });
  ASSERT_GT(holder, 0);
  ASSERT_TRUE(test::WaitUntilStopped(holder));
  const std::string pid = std::to_string(holder);
  // Where the holder's record begins: the line that names its process.
  const std::string bytes = FileText(LockFile);
  const std::size_t named = bytes.find("\t" + pid + "\t");
  ASSERT_NE(named, std::string::npos);
  std::size_t start = named;
  while (start > 0 && bytes[start - 1] != '\0' && bytes[start - 1] != '\n') --start;

  SetLockWaitLimit(std::chrono::milliseconds(20));
  const std::vector<std::string> damaged = {
      "prog\t" + pid + "\tpc\t67768036191676799\n",
      "prog\t" + pid + "\tpc\t-5\n",
      "prog\t" + pid + "\tpc\t99999999999999999999999\n",
      "prog\t" + pid + "\tpc\tsoon\n",
      "pr\x01og\t" + pid + "\tpc\t1700000000\n",
      "prog\t" + pid + "\n",
  };
  for (const std::string& record : damaged) {
    SCOPED_TRACE(record);
    {
      std::fstream out(LockFile, std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(static_cast<std::streamoff>(start));
      out.write(record.data(), static_cast<std::streamsize>(record.size()));
      out.put('\0');
    }
    test::TScriptedUi ui;
    ui.ExpectChoice("drží zamčenou jiný program (neznámo který).", std::string("Ukoncit"));
    EXPECT_THROW({ TTableLock lock(table, TLockMode::Shared); }, ui::EPrikazPrerusen);
    ASSERT_EQ(ui.Choices().size(), 1u);
  }
  // A sound record names the holder again.
  {
    std::fstream out(LockFile, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(start));
    const std::string record = "prog\t" + pid + "\tpc\t1700000000\n";
    out.write(record.data(), static_cast<std::streamsize>(record.size()));
    out.put('\0');
  }
  {
    test::TScriptedUi ui;
    ui.ExpectChoice("jiný program: program prog (proces " + pid + ") na počítači pc od ", std::string("Ukoncit"));
    EXPECT_THROW({ TTableLock lock(table, TLockMode::Shared); }, ui::EPrikazPrerusen);
  }
  ::kill(holder, SIGKILL);
  EXPECT_EQ(test::WaitForProcess(holder), 128 + SIGKILL);
}

}  // namespace
}  // namespace dozizi::db
