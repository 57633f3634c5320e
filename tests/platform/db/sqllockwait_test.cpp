// sqllockwait_test.cpp — an SQLite database that another program keeps locked: our statements wait for
// it as for a Paradox table's lock, the user is asked past the limit, and refusals never show the
// values bound to a statement.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/sqldatabase.h"
#include "platform/db/tablelock.h"
#include "platform/ui/interaction.h"
#include "support/processes.h"
#include "support/testfolder.h"

namespace dozizi::db {
namespace {

// The user seam of a program kept waiting for a database: each lock question is noted and answered
// with `Answer`; the first one also runs `OnFirst` (which lets the other program go on). Any other
// question or message is noted as unexpected.
class TSqlLockSeam final : public ui::TUserInteraction {
 public:
  TSqlLockSeam() { ui::Install(this); }
  ~TSqlLockSeam() override { ui::Install(nullptr); }
  TSqlLockSeam(const TSqlLockSeam&) = delete;
  TSqlLockSeam& operator=(const TSqlLockSeam&) = delete;

  std::optional<std::string> AskChoice(const std::string& text, const std::vector<ui::TChoiceButton>& buttons,
                                       const std::string& caption) override {
    Asked.push_back(text);
    Captions.push_back(caption);
    Buttons = buttons;
    if (Asked.size() == 1 && OnFirst) OnFirst();
    return Answer;
  }
  void ShowMessage(const std::string& text, ui::TMessageKind, const std::string&) override { Unexpected += text + "; "; }
  bool AskYesNo(const std::string& q, const std::string&) override { return Note(q, false); }
  ui::TAnswer AskYesNoAll(const std::string& q, const std::string&, bool) override { return Note(q, ui::TAnswer::Cancel); }
  std::optional<std::string> AskText(const std::string& q, const std::string&, const std::string&) override {
    return Note(q, std::optional<std::string>());
  }
  std::optional<std::string> ChooseFolder(const std::string& q, const std::string&) override {
    return Note(q, std::optional<std::string>());
  }
  std::optional<std::string> ChooseFile(const std::string& q, const std::string&, const std::vector<ui::TFileFilter>&,
                                        bool) override {
    return Note(q, std::optional<std::string>());
  }
  std::optional<ui::TLoginAnswer> AskLogin(const std::string& q, const std::string&) override {
    return Note(q, std::optional<ui::TLoginAnswer>());
  }
  void ShowStatus(const std::string& text) override { Statuses.push_back(text); }
  // The window's events while a command waits: `OnEvents` runs at each turn.
  void ProcessEvents() override {
    if (OnEvents) OnEvents();
  }
  std::function<void()> OnEvents;

  std::string Answer = "Cekat";
  std::function<void()> OnFirst;
  std::vector<std::string> Asked, Captions, Statuses;
  std::vector<ui::TChoiceButton> Buttons;
  std::string Unexpected;

 private:
  template <class T>
  T Note(const std::string& question, T answer) {
    Unexpected += question + "; ";
    return answer;
  }
};

// A short lock limit for one test.
class TShortLockLimit {
 public:
  TShortLockLimit() : FBefore(LockWaitLimit()) { SetLockWaitLimit(std::chrono::milliseconds(100)); }
  ~TShortLockLimit() { SetLockWaitLimit(FBefore); }
  TShortLockLimit(const TShortLockLimit&) = delete;
  TShortLockLimit& operator=(const TShortLockLimit&) = delete;

 private:
  std::chrono::milliseconds FBefore;
};

TSqlParams LockRow(long long id, const std::string& who) { return {static_cast<int64_t>(id), who}; }

// What our program does while the other one holds its lock.
enum class TOurWork { WriteAlone, WriteAfterReadInTransaction, CommitWhileOtherReads };

struct TLockCase {
  const char* Name;
  TOurWork Work;
  bool OtherWrites;            // the other program holds the write lock (else it only reads)
  const char* QuestionPart;    // what the question says of the other program
};

class SqliteHeldByAnotherProgram : public ::testing::TestWithParam<TLockCase> {
 protected:
  void SetUp() override {
    alias = TSqlAlias{TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()};
    TSqlDatabase d;
    d.Connect(alias);
    d.Execute("create table T (ID integer primary key, KDO varchar(20))");
  }

  // Starts the other program: it takes its lock (BEGIN IMMEDIATE and a row of its own, or a read kept
  // open), meets us at the barrier, and lets go (commits) only after the second meeting.
  pid_t StartOther(test::TProcessBarrier& met, bool writes) {
    return test::StartProcess([this, &met, writes] {
      TSqlDatabase d;
      d.Connect(alias);
      if (writes) {
        d.Execute("BEGIN IMMEDIATE");
        d.Execute("insert into T values (?, ?)", LockRow(1, "other"));
      } else {
        d.Execute("BEGIN");
        d.Query("select count(*) from T");
      }
      met.Wait();   // held
      met.Wait();   // we were asked
      d.Execute("COMMIT");
      return 0;
    });
  }

  // Our connection, and the other program holding its lock once we meet it (−1 when it could not be
  // started); the transaction a commit of ours ends is begun then.
  pid_t MeetOther(TSqlDatabase& ours, test::TProcessBarrier& met, const TLockCase& c) {
    ours.Connect(alias);
    const pid_t other = StartOther(met, c.OtherWrites);
    if (other <= 0) return other;
    met.Wait();
    // Our transaction writes only now: a child made by fork() must not inherit SQLite's record of the
    // locks this process holds.
    if (c.Work == TOurWork::CommitWhileOtherReads) {
      ours.StartTransaction();
      ours.Execute("insert into T values (?, ?)", LockRow(2, "ours"));
    }
    return other;
  }

  // Our work, which meets the other program's lock (a commit's transaction was begun before).
  static void OurWork(TSqlDatabase& ours, TOurWork work) {
    switch (work) {
      case TOurWork::WriteAlone:
        ours.Execute("insert into T values (?, ?)", LockRow(2, "ours"));
        break;
      case TOurWork::WriteAfterReadInTransaction:
        ours.StartTransaction();
        ours.Query("select count(*) from T");
        ours.Execute("insert into T values (?, ?)", LockRow(2, "ours"));
        ours.Commit();
        break;
      case TOurWork::CommitWhileOtherReads:
        ours.Commit();
        break;
    }
  }

  std::vector<std::string> Who() {
    TSqlDatabase d;
    d.Connect(alias);
    const TSqlResult r = d.Query("select KDO from T order by ID");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < r.Rows.size(); ++i) out.push_back(r.AsString(i, "KDO"));
    return out;
  }

  test::TTestFolder folder;
  TSqlAlias alias;
};

// Our write waits for the other program's lock, asks past the limit naming the database file, and
// goes through once the user waited on and the other program let go: nothing fails at once.
TEST_P(SqliteHeldByAnotherProgram, OurWorkWaitsAsksAndGoesThroughWhenTheUserWaitsOn) {
  const TLockCase& c = GetParam();
  TShortLockLimit limit;
  TSqlDatabase ours;
  ours.Connect(alias);
  test::TProcessBarrier met(2);
  const pid_t other = StartOther(met, c.OtherWrites);
  ASSERT_GT(other, 0);
  met.Wait();
  // Our transaction writes only now: a child made by fork() must not inherit SQLite's record of the
  // locks this process holds.
  if (c.Work == TOurWork::CommitWhileOtherReads) {
    ours.StartTransaction();
    ours.Execute("insert into T values (?, ?)", LockRow(2, "ours"));
  }
  TSqlLockSeam seam;
  seam.OnFirst = [&met] { met.Wait(); };
  try {
    switch (c.Work) {
      case TOurWork::WriteAlone:
        ours.Execute("insert into T values (?, ?)", LockRow(2, "ours"));
        break;
      case TOurWork::WriteAfterReadInTransaction:
        ours.StartTransaction();
        EXPECT_EQ(ours.Query("select count(*) as N from T").AsInteger(0, "N"), 0);
        ours.ExecutePrepared("insert into T values (?, ?)", LockRow(2, "ours"));
        ours.Commit();
        break;
      case TOurWork::CommitWhileOtherReads:
        ours.Commit();
        break;
    }
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    if (seam.Asked.empty()) met.Wait();   // lets the other program end
  }
  EXPECT_EQ(test::WaitForProcess(other), 0);
  ASSERT_FALSE(seam.Asked.empty());
  EXPECT_NE(seam.Asked.front().find("\"" + alias.Target + "\""), std::string::npos) << seam.Asked.front();
  EXPECT_NE(seam.Asked.front().find(c.QuestionPart), std::string::npos) << seam.Asked.front();
  EXPECT_EQ(seam.Captions.front(), "Databáze je zamčená");
  ASSERT_EQ(seam.Buttons.size(), 2u);
  EXPECT_EQ(seam.Buttons[0].Caption, "Čekat dál");
  EXPECT_EQ(seam.Buttons[1].Caption, "Ukončit příkaz");
  EXPECT_EQ(seam.Unexpected, "");
  const std::vector<std::string> expected =
      c.OtherWrites ? std::vector<std::string>{"other", "ours"} : std::vector<std::string>{"ours"};
  EXPECT_EQ(Who(), expected);
}

// "Ukončit příkaz" stops the command: nothing of ours is written, the connection goes on working.
TEST_P(SqliteHeldByAnotherProgram, StoppingTheWaitWritesNothingOfOurs) {
  const TLockCase& c = GetParam();
  TShortLockLimit limit;
  TSqlDatabase ours;
  test::TProcessBarrier met(2);
  const pid_t other = MeetOther(ours, met, c);
  ASSERT_GT(other, 0);
  TSqlLockSeam seam;
  seam.Answer = "Ukoncit";
  bool stopped = false;
  try {
    OurWork(ours, c.Work);
  } catch (const ui::EPrikazPrerusen& e) {
    stopped = true;
    EXPECT_NE(std::string(e.what()).find(alias.Target), std::string::npos) << e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  ours.Rollback();   // what a stopped command does with its transaction
  met.Wait();
  EXPECT_EQ(test::WaitForProcess(other), 0);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(seam.Asked.size(), 1u);
  EXPECT_FALSE(ours.InTransaction());
  const std::vector<std::string> expected =
      c.OtherWrites ? std::vector<std::string>{"other"} : std::vector<std::string>{};
  EXPECT_EQ(Who(), expected);
  ours.Execute("insert into T values (?, ?)", LockRow(3, "later"));
  EXPECT_EQ(Who().back(), "later");
}

// The user's Stop while our work waits for the other program (the window lets its events run between the
// pauses): the wait ends at once as stopped, naming the database, without the question, and nothing of
// ours is written.
TEST_P(SqliteHeldByAnotherProgram, AStopWhileOurWorkWaitsEndsTheWaitAsStopped) {
  const TLockCase& c = GetParam();
  TSqlDatabase ours;
  test::TProcessBarrier met(2);
  const pid_t other = MeetOther(ours, met, c);
  ASSERT_GT(other, 0);
  TSqlLockSeam seam;
  seam.Answer = "Ukoncit";
  int turns = 0;
  seam.OnEvents = [&] {
    if (++turns == 3) ui::RequestStop();   // the user clicks Stop while the statement waits
  };
  std::string stopped;
  {
    const ui::TCommandScope command;
    ui::ClearStopRequest();
    try {
      OurWork(ours, c.Work);
    } catch (const ui::EPrikazPrerusen& e) {
      stopped = e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    ours.Rollback();
  }
  ui::ClearStopRequest();
  met.Wait();
  EXPECT_EQ(test::WaitForProcess(other), 0);
  EXPECT_EQ(stopped.rfind("Příkaz byl zastaven, když čekal na databázi \"" + alias.Target + "\"", 0), 0u) << stopped;
  EXPECT_EQ(seam.Asked.size(), 0u);
  const std::vector<std::string> expected =
      c.OtherWrites ? std::vector<std::string>{"other"} : std::vector<std::string>{};
  EXPECT_EQ(Who(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteHeldByAnotherProgram,
    ::testing::Values(TLockCase{"WriteAlone", TOurWork::WriteAlone, true, "drží zamčenou pro zápis jiný program"},
                      TLockCase{"WriteAfterRead", TOurWork::WriteAfterReadInTransaction, true,
                                "drží zamčenou pro zápis jiný program"},
                      TLockCase{"CommitWhileOtherReads", TOurWork::CommitWhileOtherReads, false,
                                "čte jiný program"}),
    [](const ::testing::TestParamInfo<TLockCase>& info) { return std::string(info.param.Name); });

// A statement the database refuses is reported by the driver's message and the statement: the values
// bound to it (a name, a number) never reach the text that message boxes and the status line show.
TEST(SqlRefusal, TheMessageNeverShowsTheBoundValues) {
  test::TTestFolder folder;
  TSqlDatabase d;
  d.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()});
  d.Execute("create table T (ID integer primary key, KDO varchar(20))");
  const TSqlParams row = {int64_t{424242}, std::string("Tajemná Lhota")};
  d.Execute("insert into T values (?, ?)", row);
  for (bool prepared : {false, true}) {
    try {
      if (prepared) d.ExecutePrepared("insert into T values (?, ?)", row);
      else d.Execute("insert into T values (?, ?)", row);
      ADD_FAILURE() << "a repeated key was taken";
    } catch (const ESqlError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("UNIQUE"), std::string::npos) << text;
      EXPECT_NE(text.find("insert into T values (?, ?)"), std::string::npos) << text;
      EXPECT_EQ(text.find("424242"), std::string::npos) << text;
      EXPECT_EQ(text.find("Tajemná"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace dozizi::db
