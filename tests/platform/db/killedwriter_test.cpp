// killedwriter_test.cpp — programs that die or freeze while they hold a table: a program killed at any
// step of a table's rewrite leaves the old or the new table (read by our reader and by pxlib) and no
// temporary file once the next program has written the table; a program frozen while it holds the
// lock makes the next one ask its user instead of waiting for ever.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "platform/db/dberror.h"
#include "platform/db/fileswap.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/ui/interaction.h"
#include "support/paradox_pxlib.h"
#include "support/paradoxgenerations.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::db {
namespace {

namespace fs = std::filesystem;

std::string GenerationByOurReader(const fs::path& folder) {
  try {
    TSession session;
    TTable t(session);
    t.SetDatabaseName(folder.string());
    t.SetTableName("POROST.DB");
    t.ReadOnlyTable = true;
    t.Open();
    std::vector<std::tuple<int64_t, int64_t, std::string>> rows;
    for (t.First(); !t.Eof(); t.Next())
      rows.emplace_back(t.FieldByName("ID").AsInteger(), t.FieldByName("GEN").AsInteger(), t.FieldByName("POZN").AsString());
    return generations::Of(rows);
  } catch (const std::exception& e) {
    return std::string("our reader: ") + e.what();
  }
}

std::string GenerationByPxlib(const fs::path& folder) {
  try {
    const auto px = test::paradox::ReadWithPxlib(folder / "POROST.DB", sys::TCodePage::Cp1250, true);
    std::vector<std::tuple<int64_t, int64_t, std::string>> rows;
    for (const TRecord& r : px.Records) {
      const auto* memo = std::get_if<std::string>(&r[2]);
      rows.emplace_back(std::get<int64_t>(r[0]), std::get<int64_t>(r[1]), memo != nullptr ? *memo : std::string());
    }
    return generations::Of(rows);
  } catch (const std::exception& e) {
    return std::string("pxlib: ") + e.what();
  }
}

std::set<std::string> FolderNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class KilledWriter : public ::testing::Test {
 protected:
  KilledWriter() {
    TSession session;
    TTable t(session);
    t.SetDatabaseName(Folder.Path().string());
    t.SetTableName("POROST.DB");
    t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"GEN", TFieldType::Long, 0, 0}, {"POZN", TFieldType::Memo, 10, 0}};
    t.PrimaryKeyFields = 1;
    t.CreateTable();
    generations::Write(Folder.Path(), 1);
  }
  // The temporary files a program that then ended left of its writes of `targets` (one each, in the
  // folder); their names, in that order.
  std::vector<std::string> LeftByAnEndedProgram(const std::vector<std::string>& targets) {
    const fs::path names = Folder / "names.txt";
    const std::vector<int> codes = test::RunInProcesses(1, [&](int) {
      std::ofstream out(names);
      for (const std::string& target : targets) {
        const fs::path temp = UniqueTempSibling(Folder / target);
        std::ofstream(temp) << "left by a killed program";
        out << temp.filename().string() << "\n";
      }
      return 0;
    });
    EXPECT_EQ(codes, std::vector<int>{0});
    std::vector<std::string> dead;
    {
      std::ifstream in(names);
      for (std::string line; std::getline(in, line);) dead.push_back(line);
    }
    fs::remove(names);
    return dead;
  }

  test::TTestFolder Folder;
};

// A program rewriting the table is killed at each step of its write in turn (each file written half
// and whole, each sync, second name, the commit record, each rename and delete), until one run is not
// killed. After every kill the table reads whole, as the old or the new generation, by our reader and
// then by pxlib; and once the next program has written the table no file of the killed one is left.
TEST_F(KilledWriter, AtEveryStepOfARewriteLeavesTheOldOrTheNewTableAndNoLeftovers) {
  const fs::path report = Folder / "step.txt";
  const std::set<std::string> clean = {"POROST.DB", "POROST.PX", "POROST.MB"};
  ASSERT_EQ(FolderNames(Folder.Path()), clean);
  std::set<std::string> steps, outcomes;
  int step = 1;
  for (;; ++step) {
    ASSERT_LT(step, 200) << "the write never ended";
    fs::remove(report);
    const std::vector<int> codes = test::RunInProcesses(1, [&](int) {
      sys::SetSyncToDiskEnabled(true);   // the real order of syncs and renames
      ArmKillAtCommitStep(step, report);
      generations::Write(Folder.Path(), 2);
      return 0;
    });
    if (codes[0] == 0) break;   // this step is past the write's last one
    ASSERT_EQ(codes[0], 128 + SIGKILL) << "step " << step;
    std::ifstream in(report);
    const std::string name((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(name.empty()) << "step " << step;
    steps.insert(name);
    fs::remove(report);

    const std::string ours = GenerationByOurReader(Folder.Path());
    EXPECT_TRUE(ours == "old" || ours == "new") << "killed at \"" << name << "\": " << ours;
    EXPECT_EQ(GenerationByPxlib(Folder.Path()), ours) << "killed at \"" << name << "\"";
    outcomes.insert(ours);

    generations::Write(Folder.Path(), 1);   // the next program's write
    EXPECT_EQ(FolderNames(Folder.Path()), clean) << "killed at \"" << name << "\"";
    EXPECT_EQ(GenerationByOurReader(Folder.Path()), "old");
  }
  EXPECT_EQ(GenerationByOurReader(Folder.Path()), "new");
  EXPECT_EQ(GenerationByPxlib(Folder.Path()), "new");
  EXPECT_EQ(FolderNames(Folder.Path()), clean);
  EXPECT_EQ(outcomes, (std::set<std::string>{"old", "new"}));
  // Every write and rename of the three files was a step the program died at.
  auto hit = [&](const std::string& prefix) {
    for (const std::string& s : steps)
      if (s.rfind(prefix, 0) == 0) return true;
    return false;
  };
  for (const std::string ext : {"DB", "PX", "MB"}) {
    EXPECT_TRUE(hit("write half of ~POROST." + ext + ".~")) << ext;
    EXPECT_TRUE(hit("write ~POROST." + ext + ".~")) << ext;
    EXPECT_TRUE(hit("rename POROST." + ext)) << ext;
  }
  EXPECT_TRUE(hit("rename the commit record"));
  EXPECT_TRUE(hit("delete the commit record"));
}

// A program killed as it renames the new .DB (its .PX and .MB already in place), after which the new
// .DB lost its end (as a power cut can take what a file system had not yet written): the swap cannot
// be finished, so the next program undoes it, and the table reads as the old one throughout.
TEST_F(KilledWriter, ASwapWithAnIncompleteNewFileIsUndone) {
  const fs::path report = Folder / "step.txt";
  std::string name;
  for (int step = 1; name != "rename POROST.DB"; ++step) {
    ASSERT_LT(step, 200) << "no step renames the .DB";
    if (step > 1) generations::Write(Folder.Path(), 1);   // the folder as it was: the old table alone
    const std::vector<int> codes = test::RunInProcesses(1, [&](int) {
      ArmKillAtCommitStep(step, report);
      generations::Write(Folder.Path(), 2);
      return 0;
    });
    ASSERT_EQ(codes[0], 128 + SIGKILL) << "step " << step;
    std::ifstream in(report);
    name.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::remove(report);
  ASSERT_TRUE(fs::exists(CommitRecordOf(Folder / "POROST.DB")));
  int cut = 0;
  for (const auto& e : fs::directory_iterator(Folder.Path())) {
    const std::string n = e.path().filename().string();
    if (n.rfind("~POROST.DB.~", 0) == 0 && e.path().extension() == ".tmp") {
      fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
      ++cut;
    }
  }
  ASSERT_EQ(cut, 1);
  EXPECT_EQ(GenerationByOurReader(Folder.Path()), "old");
  EXPECT_EQ(GenerationByPxlib(Folder.Path()), "old");
  EXPECT_FALSE(fs::exists(CommitRecordOf(Folder / "POROST.DB")));
  generations::Write(Folder.Path(), 2);
  EXPECT_EQ(GenerationByOurReader(Folder.Path()), "new");
  EXPECT_EQ(FolderNames(Folder.Path()), (std::set<std::string>{"POROST.DB", "POROST.PX", "POROST.MB"}));
}

// Temporary files whose owner is gone: a program of this machine that has ended, or one of another
// machine whose files are older than the lock's limit. Those of a running program, young ones of
// another machine and those of another table stay.
TEST_F(KilledWriter, LeftTemporaryFilesOfGoneProgramsGoWithTheNextWrite) {
  const std::vector<std::string> dead = LeftByAnEndedProgram({"POROST.DB", "POROST.MB", "OTHER.DB"});
  ASSERT_EQ(dead.size(), 3u);
  const fs::path running = UniqueTempSibling(Folder / "POROST.PX");   // this program's own
  std::ofstream(running) << "being written";
  const std::string oldForeign = "~POROST.PX.~elsewhere-pc.4242.99.1a2b.0.tmp";
  const std::string youngForeign = "~POROST.MB.~elsewhere-pc.4242.99.1a2b.1.old";
  std::ofstream(Folder / oldForeign) << "old";
  std::ofstream(Folder / youngForeign) << "young";
  SetLockWaitLimit(std::chrono::seconds(20));
  fs::last_write_time(Folder / oldForeign, fs::file_time_type::clock::now() - std::chrono::minutes(5));

  generations::Write(Folder.Path(), 2);
  const std::set<std::string> expected = {"POROST.DB", "POROST.PX", "POROST.MB",
                                          running.filename().string(), youngForeign, dead[2]};
  EXPECT_EQ(FolderNames(Folder.Path()), expected);
  EXPECT_EQ(GenerationByOurReader(Folder.Path()), "new");
}

// A file a command writes whole (a comparison's CSV, a saved text): what a killed write of it left goes
// with the next write of that file; a running program's write of it and what was left of another file
// stay.
TEST_F(KilledWriter, AWholeFileWriteTakesAwayWhatAKilledWriteOfThatFileLeft) {
  const std::vector<std::string> dead = LeftByAnEndedProgram({"P2.csv", "P3.csv"});
  ASSERT_EQ(dead.size(), 2u);
  const fs::path running = UniqueTempSibling(Folder / "P2.csv");
  std::ofstream(running) << "being written";
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Folder.Path()))
    if (e.path().extension() != ".tmp") fs::remove(e.path(), ec);
  WriteFileWhole(Folder / "P2.csv", "a;b\r\n");
  EXPECT_EQ(FolderNames(Folder.Path()), (std::set<std::string>{"P2.csv", running.filename().string(), dead[1]}));
  std::ifstream in(Folder / "P2.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a;b\r\n");
}

// A program that holds the lock of a table and stops (frozen, not killed): the next program's write
// waits no longer than the lock's limit, then names the holder to its user; "Čekat dál" waits another
// limit and asks again, "Ukončit příkaz" stops the command with nothing written.
TEST_F(KilledWriter, AFrozenLockHolderIsNamedToTheUserAndStoppingChangesNothing) {
  TSession session;
  TTable t(session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("POROST.DB");
  t.Open();
  t.Edit();
  t.FieldByName("GEN").SetAsInteger(99);
  t.Post();

  const fs::path table = Folder / "POROST.DB";
  const pid_t holder = test::StartProcess([&] {
    TTableLock lock(table, TLockMode::Exclusive);
    ::raise(SIGSTOP);   // frozen while it holds the lock
    return 0;
  });
  ASSERT_GT(holder, 0);
  ASSERT_TRUE(test::WaitUntilStopped(holder));

  const auto limit = std::chrono::milliseconds(300);
  SetLockWaitLimit(limit);
  const std::string who = "(proces " + std::to_string(holder) + ") na počítači ";
  const auto start = std::chrono::steady_clock::now();
  {
    test::TScriptedUi ui;
    ui.ExpectChoice(who, std::string("Cekat")).ExpectChoice(who, std::string("Ukoncit"));
    try {
      t.Flush();
      ADD_FAILURE() << "the write did not stop";
    } catch (const ui::EPrikazPrerusen& e) {
      EXPECT_NE(std::string(e.what()).find("POROST.DB"), std::string::npos) << e.what();
    }
    ASSERT_EQ(ui.Choices().size(), 2u);
    std::vector<std::string> buttons;
    for (const auto& b : ui.Choices()[0]) buttons.push_back(b.Caption);
    EXPECT_EQ(buttons, (std::vector<std::string>{"Čekat dál", "Ukončit příkaz"}));
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  SetLockWaitLimit(std::chrono::seconds(20));
  EXPECT_GE(waited, 2 * limit);            // two limits: the first and the one waited on
  EXPECT_LT(waited, std::chrono::seconds(15));   // never the default limit, let alone for ever

  ::kill(holder, SIGKILL);
  EXPECT_EQ(test::WaitForProcess(holder), 128 + SIGKILL);
  EXPECT_EQ(GenerationByOurReader(Folder.Path()), "old");   // the row edited here was not written
  EXPECT_TRUE(t.Active());
  t.Flush();   // the lock is free again: the kept change is written
  TSession other;
  TTable check(other);
  check.SetDatabaseName(Folder.Path().string());
  check.SetTableName("POROST.DB");
  check.Open();
  EXPECT_EQ(check.FieldByName("GEN").AsInteger(), 99);
}

// Whether a process runs is asked of processes that end at any moment: one collected by its parent while
// its state is read answers that it runs no longer, and never ends the asking program. Each child
// exits at once and a thread of the parent collects it while the test asks about it over and over, so
// that the collection falls inside the reading of its state many times over.
TEST(ProcessState, AProcessCollectedWhileItsStateIsReadRunsNoLonger) {
  for (int i = 0; i < 100; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) ::_exit(0);
    std::atomic<bool> sebrany{false};
    std::thread sberac([&] {
      int status = 0;
      ::waitpid(pid, &status, 0);
      sebrany = true;
    });
    std::string chyba;
    try {
      while (!sebrany) (void)ProcessRuns(pid);
    } catch (const std::exception& e) {
      chyba = e.what();
    }
    sberac.join();
    ASSERT_EQ(chyba, "");
    EXPECT_FALSE(ProcessRuns(pid));
  }
}

}  // namespace
}  // namespace dozizi::db
