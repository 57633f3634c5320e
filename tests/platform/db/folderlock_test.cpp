// folderlock_test.cpp — the lock of a data folder that programs of ours share: while programs work in a
// folder it holds one lock file, and once the last one has let go none; two programs never hold one
// table at once, not even while one of them removes the lock file and another is about to lock it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "platform/db/query.h"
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

std::set<std::string> NamesInFolder(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

int LockFilesIn(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().extension() == ".lck" ? 1 : 0;
  return n;
}

// The step a program stopped by the pause hook wrote into its report.
std::string StepReached(const fs::path& report) {
  std::ifstream in(report);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The user seam of a program kept waiting for a table: at its first question it meets the others at
// the barrier (so that the holder lets go only once it waits) and counts the lock files of the folder
// meanwhile; it always answers "Čekat dál".
class TWaitingProgram final : public ui::TUserInteraction {
 public:
  TWaitingProgram(test::TProcessBarrier& waiting, fs::path folder) : FWaiting(waiting), FFolder(std::move(folder)) {
    ui::Install(this);
  }
  ~TWaitingProgram() override { ui::Install(nullptr); }
  TWaitingProgram(const TWaitingProgram&) = delete;
  TWaitingProgram& operator=(const TWaitingProgram&) = delete;

  std::optional<std::string> AskChoice(const std::string& text, const std::vector<ui::TChoiceButton>&,
                                       const std::string&) override {
    if (Asked.empty()) {
      Asked = text;
      LockFilesWhileWaiting = LockFilesIn(FFolder);
      FWaiting.Wait();
    }
    return std::string("Cekat");
  }
  void ShowMessage(const std::string&, ui::TMessageKind, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  ui::TAnswer AskYesNoAll(const std::string&, const std::string&, bool) override { return ui::TAnswer::Cancel; }
  std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> ChooseFile(const std::string&, const std::string&, const std::vector<ui::TFileFilter>&,
                                        bool) override {
    return {};
  }
  std::optional<ui::TLoginAnswer> AskLogin(const std::string&, const std::string&) override { return {}; }
  void ShowStatus(const std::string&) override {}
  void ProcessEvents() override {}

  std::string Asked;
  int LockFilesWhileWaiting = -1;

 private:
  test::TProcessBarrier& FWaiting;
  fs::path FFolder;
};

class FolderLock : public ::testing::Test {
 protected:
  FolderLock() {
    for (const char* name : {"POROST.DB", "ODDELENI.DB"}) std::ofstream(Folder / name) << "a table";
  }
  ~FolderLock() override { SetLockWaitLimit(std::chrono::seconds(20)); }
  bool Exists(const std::string& name) const { return fs::exists(Folder / name); }
  test::TTestFolder Folder;
};

// Program A holds two tables of the folder; B asks for one of them and waits (its user is asked whom
// it waits for, and only then does A let go). While both work in the folder it holds one lock file;
// B gets the table only after A has let go of it, and once both have let go the folder holds no file
// that was not there before.
TEST_F(FolderLock, ASecondProgramWaitsForTheHolderAndTheFolderIsLeftCleanOnceBothLetGo) {
  const std::set<std::string> before = NamesInFolder(Folder.Path());
  test::TProcessBarrier holding(2), waiting(2);
  const fs::path report = Folder.Path().parent_path() / ("waiter-" + Folder.Path().filename().string() + ".txt");
  const std::vector<int> codes = test::RunInProcesses(2, [&](int role) {
    if (role == 0) {
      {
        TTableLock porost(Folder / "POROST.DB", TLockMode::Exclusive);
        TTableLock oddeleni(Folder / "ODDELENI.DB", TLockMode::Shared);
        holding.Wait();
        waiting.Wait();   // B waits for the table
        std::ofstream(Folder.Path().parent_path() / (Folder.Path().filename().string() + ".released")) << "A";
      }
      return 0;
    }
    holding.Wait();
    SetLockWaitLimit(std::chrono::milliseconds(100));
    TWaitingProgram seam(waiting, Folder.Path());
    bool afterA = false;
    {
      TTableLock porost(Folder / "POROST.DB", TLockMode::Exclusive);
      afterA = fs::exists(Folder.Path().parent_path() / (Folder.Path().filename().string() + ".released"));
    }
    std::ofstream(report) << (seam.Asked.empty() ? "not asked" : "asked") << "\n"
                          << seam.LockFilesWhileWaiting << "\n"
                          << (afterA ? "after A" : "while A held it") << "\n";
    return 0;
  });
  EXPECT_EQ(codes, (std::vector<int>{0, 0}));
  std::vector<std::string> lines;
  {
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  fs::remove(report);
  fs::remove(Folder.Path().parent_path() / (Folder.Path().filename().string() + ".released"));
  EXPECT_EQ(lines, (std::vector<std::string>{"asked", "1", "after A"}));
  EXPECT_EQ(NamesInFolder(Folder.Path()), before);
}

// A folder that stands for a table (a store's folder) reached through a symbolic link is locked as the
// folder the link leads to: a program that holds it through the link and one that asks for it by its
// own path (and the other way round) exclude each other. A holds it; B asks and waits (its user is
// asked, and only then does A let go) and gets it after A.
TEST_F(FolderLock, AFolderReachedThroughALinkIsLockedAsTheFolderItLeadsTo) {
  fs::create_directory(Folder / "data");
  fs::create_directory_symlink(Folder / "data", Folder / "odkaz");
  for (const bool holderThroughLink : {true, false}) {
    SCOPED_TRACE(holderThroughLink ? "A through the link" : "B through the link");
    const fs::path a = Folder / (holderThroughLink ? "odkaz" : "data"), b = Folder / (holderThroughLink ? "data" : "odkaz");
    const fs::path released = Folder.Path().parent_path() / (Folder.Path().filename().string() + ".released");
    const fs::path report = Folder.Path().parent_path() / (Folder.Path().filename().string() + ".waiter");
    test::TProcessBarrier holding(2), waiting(2, std::chrono::seconds(60));
    const std::vector<int> codes = test::RunInProcesses(2, [&](int role) {
      if (role == 0) {
        {
          TTableLock store(a, TLockMode::Exclusive);
          holding.Wait();
          waiting.Wait();   // B waits for the folder
          std::ofstream(released) << "A";
        }
        return 0;
      }
      holding.Wait();
      SetLockWaitLimit(std::chrono::milliseconds(100));
      TWaitingProgram seam(waiting, Folder.Path());
      bool afterA = false;
      {
        TTableLock store(b, TLockMode::Exclusive);
        afterA = fs::exists(released);
      }
      std::ofstream(report) << (seam.Asked.empty() ? "not asked" : "asked") << " " << (afterA ? "after A" : "while A held it");
      return 0;
    });
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    EXPECT_EQ(StepReached(report), "asked after A");
    fs::remove(report);
    fs::remove(released);
  }
  EXPECT_TRUE(fs::is_symlink(Folder / "odkaz"));
}

// The classic race of a lock file that is removed: B opens the folder's lock file and is stopped before
// it locks anything; A, the last holder, lets go and removes the file; C locks the table in a new lock
// file. B, continued, locks the file it opened (which no longer has a name): it must notice that and
// wait for C like anybody else, never believe it holds the table while C does.
TEST_F(FolderLock, AProgramThatOpenedALockFileBeingRemovedNeverHoldsTheTableWithTheNextHolder) {
  const fs::path table = Folder / "POROST.DB";
  const fs::path step = Folder.Path().parent_path() / ("step-" + Folder.Path().filename().string() + ".txt");
  const fs::path cReleased = Folder.Path().parent_path() / ("c-" + Folder.Path().filename().string() + ".released");
  const fs::path report = Folder.Path().parent_path() / ("b-" + Folder.Path().filename().string() + ".txt");
  test::TProcessBarrier aHolds(2), aLetsGo(2), cHolds(2), bWaits(3);

  const pid_t a = test::StartProcess([&] {
    {
      TTableLock lock(table, TLockMode::Exclusive);
      aHolds.Wait();
      aLetsGo.Wait();
    }
    return 0;
  });
  ASSERT_GT(a, 0);
  aHolds.Wait();
  const pid_t b = test::StartProcess([&] {
    ArmPauseAtLockStep("open the lock file", step);
    SetLockWaitLimit(std::chrono::milliseconds(100));
    TWaitingProgram seam(bWaits, Folder.Path());
    bool afterC = false;
    {
      TTableLock lock(table, TLockMode::Exclusive);
      afterC = fs::exists(cReleased);
    }
    std::ofstream(report) << (seam.Asked.empty() ? "not asked" : "asked") << "\n"
                          << (afterC ? "after C" : "while C held it") << "\n";
    return 0;
  });
  ASSERT_GT(b, 0);
  ASSERT_TRUE(test::WaitUntilStopped(b));
  EXPECT_EQ(StepReached(step), "open the lock file");
  aLetsGo.Wait();
  EXPECT_EQ(test::WaitForProcess(a), 0);
  // A was the last holder: the folder is as it was, though B holds the file it opened.
  EXPECT_EQ(LockFilesIn(Folder.Path()), 0);

  const pid_t c = test::StartProcess([&] {
    {
      TTableLock lock(table, TLockMode::Exclusive);
      cHolds.Wait();
      bWaits.Wait();
      std::ofstream(cReleased) << "C";
    }
    return 0;
  });
  ASSERT_GT(c, 0);
  cHolds.Wait();
  EXPECT_EQ(LockFilesIn(Folder.Path()), 1);
  ::kill(b, SIGCONT);
  bool met = true;
  try {
    bWaits.Wait();
  } catch (const std::exception& e) {
    met = false;
    ADD_FAILURE() << "B never waited for C: " << e.what();
  }
  if (!met) ::kill(c, SIGKILL);
  EXPECT_EQ(test::WaitForProcess(c), met ? 0 : 128 + SIGKILL);
  EXPECT_EQ(test::WaitForProcess(b), 0);
  std::vector<std::string> lines;
  {
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  for (const fs::path& f : {step, cReleased, report}) fs::remove(f);
  EXPECT_EQ(lines, (std::vector<std::string>{"asked", "after C"}));
  EXPECT_EQ(NamesInFolder(Folder.Path()), (std::set<std::string>{"POROST.DB", "ODDELENI.DB"}));
}

// Two programs that let go of a folder at once: A lets go first and finds B still present, and is
// stopped before it closes the lock file; B then lets go while A has the file open. One of them removes
// the file: the folder is left as it was.
TEST_F(FolderLock, TwoProgramsThatLetGoAtOnceLeaveNoLockFile) {
  const std::set<std::string> before = NamesInFolder(Folder.Path());
  const fs::path step = Folder.Path().parent_path() / ("step-" + Folder.Path().filename().string() + ".txt");
  test::TProcessBarrier bothHold(3), bLetsGo(2);
  const pid_t a = test::StartProcess([&] {
    {
      TTableLock lock(Folder / "POROST.DB", TLockMode::Shared);
      bothHold.Wait();
      ArmPauseAtLockStep("leave the lock file", step);
    }
    return 0;
  });
  ASSERT_GT(a, 0);
  const pid_t b = test::StartProcess([&] {
    {
      TTableLock lock(Folder / "ODDELENI.DB", TLockMode::Exclusive);
      bothHold.Wait();
      bLetsGo.Wait();
    }
    return 0;
  });
  ASSERT_GT(b, 0);
  bothHold.Wait();
  ASSERT_TRUE(test::WaitUntilStopped(a));
  EXPECT_EQ(StepReached(step), "leave the lock file");
  bLetsGo.Wait();
  EXPECT_EQ(test::WaitForProcess(b), 0);
  ::kill(a, SIGCONT);
  EXPECT_EQ(test::WaitForProcess(a), 0);
  fs::remove(step);
  EXPECT_EQ(NamesInFolder(Folder.Path()), before);
}

// A holder killed while it holds tables (the system releases its locks) leaves nothing that blocks:
// the next program takes the table at once, without a question to its user, and once it lets go the
// folder holds no lock file.
TEST_F(FolderLock, AKilledHolderLeavesNothingThatBlocksAndTheNextProgramCleansUp) {
  const std::vector<int> codes = test::RunInProcesses(1, [&](int) {
    TTableLock porost(Folder / "POROST.DB", TLockMode::Exclusive);
    TTableLock oddeleni(Folder / "ODDELENI.DB", TLockMode::Shared);
    ::raise(SIGKILL);
    return 0;
  });
  ASSERT_EQ(codes, std::vector<int>{128 + SIGKILL});
  {
    test::TScriptedUi ui;   // no question expected
    TTableLock porost(Folder / "POROST.DB", TLockMode::Exclusive);
    TTableLock oddeleni(Folder / "ODDELENI.DB", TLockMode::Exclusive);
  }
  EXPECT_EQ(NamesInFolder(Folder.Path()), (std::set<std::string>{"POROST.DB", "ODDELENI.DB"}));
}

// A program killed after it made the folder's lock file under a name of its own, before it named the
// lock file by it, leaves that name in the folder: the next program that makes the lock file removes
// it. A name of a program that runs (this test's) and one of another machine's (not modified for long)
// stay, as nothing tells that their programs have ended.
TEST_F(FolderLock, TheNextProgramToMakeTheLockFileRemovesTheNameAKilledProgramMadeItUnder) {
  const fs::path krok = Folder / "krok.txt";
  const pid_t zabity = test::StartProcess([&] {
    ArmPauseAtLockStep("name the lock file", krok);
    const TTableLock zamek(Folder / "POROST.DB", TLockMode::Exclusive);
    return 0;
  });
  ASSERT_GT(zabity, 0);
  int kod = -1;
  ASSERT_TRUE(test::WaitUntilStopped(zabity, &kod)) << "the program did not stop before naming the lock file: " << kod;
  ASSERT_EQ(StepReached(krok), "name the lock file");
  const auto docasne = [&] {
    std::set<std::string> out;
    for (const std::string& name : NamesInFolder(Folder.Path()))
      if (name.rfind("~dozizi.lck.~", 0) == 0) out.insert(name);
    return out;
  };
  const std::set<std::string> zabiteho = docasne();
  ASSERT_EQ(zabiteho.size(), 1U);
  ASSERT_EQ(::kill(zabity, SIGKILL), 0);
  EXPECT_EQ(test::WaitForProcess(zabity), 128 + SIGKILL);
  EXPECT_FALSE(Exists(kFolderLockFile));
  // This program's own (it runs on) and another machine's, made long ago.
  const std::string zive = UniqueTempSibling(Folder / kFolderLockFile, "").filename().string();
  const std::string ciziho = "~dozizi.lck.~jiny-pocitac." + std::to_string(::getpid()) + ".1.0.0";
  for (const std::string& name : {zive, ciziho}) std::ofstream(Folder / name) << "";
  fs::last_write_time(Folder / ciziho, fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));
  const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
    const TTableLock zamek(Folder / "ODDELENI.DB", TLockMode::Exclusive);
    return 0;
  });
  EXPECT_EQ(kody, std::vector<int>{0});
  EXPECT_EQ(docasne(), (std::set<std::string>{zive, ciziho}));
  EXPECT_FALSE(Exists(kFolderLockFile));
}

// A folder renamed while this program holds a table in it (as a store's folder is swapped for its
// working copy): letting go removes the lock file from the folder under its new name.
TEST_F(FolderLock, AFolderRenamedWhileATableInItIsHeldIsLeftClean) {
  const fs::path before = Folder / "pracovni", after = Folder / "zdroj";
  fs::create_directories(before);
  std::ofstream(before / "POROST.DB") << "a table";
  {
    TTableLock lock(before / "POROST.DB", TLockMode::Exclusive);
    fs::rename(before, after);
  }
  EXPECT_EQ(NamesInFolder(after), (std::set<std::string>{"POROST.DB"}));
}

// A folder swapped for another while this program holds a table of it (as a store's folder is swapped
// for its working copy): the table of the folder now under that name is another table, locked in the
// lock file the folder names now, so this program waits for another program that holds it.
TEST_F(FolderLock, AfterAFolderSwapTheTableUnderItsNameIsLockedInTheFolderNamedNow) {
  const fs::path zdroj = Folder / "zdroj";
  const fs::path released = Folder.Path().parent_path() / ("swap-" + Folder.Path().filename().string() + ".released");
  fs::create_directories(zdroj);
  std::ofstream(zdroj / "POROST.DB") << "the old table";
  TTableLock old(zdroj / "POROST.DB", TLockMode::Shared);
  fs::rename(zdroj, Folder / "stare");
  fs::create_directories(zdroj);
  std::ofstream(zdroj / "POROST.DB") << "the new table";

  test::TProcessBarrier holds(2), waits(2);
  const pid_t other = test::StartProcess([&] {
    {
      TTableLock lock(zdroj / "POROST.DB", TLockMode::Exclusive);
      holds.Wait();
      waits.Wait();
      std::ofstream(released) << "released";
    }
    return 0;
  });
  ASSERT_GT(other, 0);
  holds.Wait();
  bool afterOther = false;
  std::string asked;
  {
    SetLockWaitLimit(std::chrono::milliseconds(100));
    TWaitingProgram seam(waits, zdroj);
    {
      TTableLock again(zdroj / "POROST.DB", TLockMode::Exclusive);
      afterOther = fs::exists(released);
    }
    asked = seam.Asked;
  }
  EXPECT_EQ(test::WaitForProcess(other), 0);
  fs::remove(released);
  EXPECT_FALSE(asked.empty()) << "this program did not wait for the other";
  EXPECT_TRUE(afterOther) << "both held the table";
  EXPECT_EQ(NamesInFolder(zdroj), (std::set<std::string>{"POROST.DB"}));
}

// Programs that lock one table over and over in a folder where nobody else works, so that its lock
// file is made and removed again and again: never two inside at once, and the folder clean after.
TEST_F(FolderLock, ProgramsLockingOneTableOverAndOverNeverHoldItTogether) {
  constexpr int kPrograms = 4, kRounds = 300;
  const fs::path inside = Folder.Path().parent_path() / ("inside-" + Folder.Path().filename().string());
  const std::vector<int> codes = test::RunInProcesses(kPrograms, [&](int p) {
    for (int round = 0; round < kRounds; ++round) {
      TTableLock lock(Folder / "POROST.DB", (round + p) % 3 == 0 ? TLockMode::Shared : TLockMode::Exclusive);
      if ((round + p) % 3 == 0) continue;
      const int fd = ::open(inside.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) return 1;   // another program holds the table too
      ::close(fd);
      if ((round & 7) == 0) ::sched_yield();
      ::unlink(inside.c_str());
    }
    return 0;
  });
  EXPECT_EQ(codes, std::vector<int>(kPrograms, 0));
  fs::remove(inside);
  EXPECT_EQ(NamesInFolder(Folder.Path()), (std::set<std::string>{"POROST.DB", "ODDELENI.DB"}));
}

// ---- what the tables of a session leave ----

TFieldDef LockedFolderField(std::string name, TFieldType type, int size = 0) { return TFieldDef{std::move(name), type, size, 0}; }

void MakeLockedFolderTable(const fs::path& folder, const std::string& name, bool memo) {
  TSession session;
  TTable t(session);
  t.SetDatabaseName(folder.string());
  t.SetTableName(name);
  t.FieldDefs = {LockedFolderField("ID", TFieldType::Long)};
  if (memo) t.FieldDefs.push_back(LockedFolderField("POZN", TFieldType::Memo, 10));
  t.CreateTable();
  t.Open();
  for (int id = 1; id <= 3; ++id) {
    t.Append();
    t.FieldByName("ID").SetAsInteger(id);
    if (memo) t.FieldByName("POZN").SetAsString("poznámka " + std::to_string(id));
    t.Post();
  }
  t.Close();
}

struct TFolderUseCase {
  std::string Name;
  std::function<void(TSession&, const fs::path& folder, const std::string& table)> Use;
};

// The lock file a user of a group makes, under a umask that keeps everything to himself (077), in a
// folder the group shares: no program of another user of the group finds it with that user's rights
// alone. Stopped once it has made the file, before the file has its name, the first user's program
// lets the other user's program lock a table of the folder for writing; then both hold their tables.
TEST_F(FolderLock, ALockFileAnotherUserOfTheGroupMakesIsWritableForEveryUserOfTheGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "two users of one group need the tests to run as root";
  if (const std::string why = test::WhyUnprivilegedUserCannotReach({Folder.Path()}); !why.empty()) GTEST_SKIP() << why;
  constexpr gid_t kSkupina = 100;
  const fs::path slozka = Folder / "sdilena", krok = Folder / "krok.txt";
  fs::create_directories(slozka);
  for (const char* name : {"POROST.DB", "ODDELENI.DB"}) std::ofstream(slozka / name) << "a table";
  for (const fs::path& p : {slozka, slozka / "POROST.DB", slozka / "ODDELENI.DB"}) {
    ASSERT_EQ(::chown(p.c_str(), 65534, kSkupina), 0);
    ASSERT_EQ(::chmod(p.c_str(), p == slozka ? 02775 : 0664), 0);
  }
  ASSERT_EQ(::chmod(Folder.Path().c_str(), 0777), 0);
  const auto jako = [&](uid_t uid, mode_t umask) {
    const gid_t skupiny[] = {kSkupina};
    if (::setgroups(1, skupiny) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) return false;
    ::umask(umask);
    return true;
  };
  const pid_t kolega = test::StartProcess([&] {
    if (!jako(65533, 077)) return 120;
    ArmPauseAtLockStep("name the lock file", krok);
    const TTableLock zamek(slozka / "POROST.DB", TLockMode::Exclusive);
    return 0;
  });
  ASSERT_GT(kolega, 0);
  int kod = -1;
  const bool zastaven = test::WaitUntilStopped(kolega, &kod);
  ASSERT_TRUE(zastaven) << "the program did not stop before naming the lock file: " << kod;
  const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
    if (!jako(65534, 022)) return 120;
    try {
      const TTableLock zamek(slozka / "ODDELENI.DB", TLockMode::Exclusive);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(kody, std::vector<int>{0});
  ASSERT_EQ(::kill(kolega, SIGCONT), 0);
  EXPECT_EQ(test::WaitForProcess(kolega), 0);
}

// Tables written, read only, edited and queried by a session: once the session has closed them (and
// is gone), the folder holds the tables' own files and nothing else.
TEST(FolderLockUse, ASessionThatClosedItsTablesLeavesOnlyTheTablesFiles) {
  const std::vector<TFolderUseCase> cases = {
      {"read only",
       [](TSession& s, const fs::path& folder, const std::string& table) {
         TTable t(s);
         t.SetDatabaseName(folder.string());
         t.SetTableName(table);
         t.ReadOnlyTable = true;
         t.Open();
         for (t.First(); !t.Eof(); t.Next()) (void)t.FieldByName("ID").AsInteger();
         t.Close();
       }},
      {"edited and flushed",
       [](TSession& s, const fs::path& folder, const std::string& table) {
         TTable t(s);
         t.SetDatabaseName(folder.string());
         t.SetTableName(table);
         t.Open();
         t.Edit();
         t.FieldByName("ID").SetAsInteger(7);
         t.Post();
         t.Flush();
         t.Append();
         t.FieldByName("ID").SetAsInteger(8);
         t.Post();
         t.Close();
       }},
      {"queried",
       [](TSession& s, const fs::path& folder, const std::string& table) {
         TQuery q(s);
         q.DatabaseName = folder.string();
         q.SQL = {"select count(*) as N from \"" + table + "\""};
         q.Open();
         (void)q.FieldByName("N").AsInteger();
         q.Close();
       }},
  };
  for (const std::string ext : {".DB", ".DBF"}) {
    for (const TFolderUseCase& c : cases) {
      test::TTestFolder folder;
      const std::string table = "POROST" + ext;
      MakeLockedFolderTable(folder.Path(), table, ext == ".DB");
      const std::set<std::string> before = NamesInFolder(folder.Path());
      EXPECT_EQ(LockFilesIn(folder.Path()), 0) << ext << ", made";
      {
        TSession session;
        c.Use(session, folder.Path(), table);
      }
      EXPECT_EQ(NamesInFolder(folder.Path()), before) << ext << ", " << c.Name;
    }
  }
}

}  // namespace
}  // namespace dozizi::db
