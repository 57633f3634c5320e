#include "common/rowid.h"

#include <gtest/gtest.h>

#include "common/ksekvenfind.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

using namespace dozizi;
using db::TFieldDef;
using db::TFieldType;

namespace {

// A VUZ data set in miniature: the counter table ID.DB and the species table DREVINA.DB (Paradox).
class VuzIds : public ::testing::Test {
 protected:
  void SetUp() override {
    Create("ID", {{"Tabulka", TFieldType::Alpha, 8, 0}, {"ID", TFieldType::Long, 0, 0}}, 1);
    Create("DREVINA", {{"ID", TFieldType::Long, 0, 0}, {"DR_ZKR", TFieldType::Alpha, 4, 0}}, 0);
  }

  void Create(const std::string& name, std::vector<TFieldDef> fields, int keys) {
    db::TTable t(Session);
    t.SetDatabaseName(Folder.Path().string());
    t.SetTableName(name);
    t.FieldDefs = std::move(fields);
    t.PrimaryKeyFields = keys;
    t.CreateTable();
  }

  std::unique_ptr<db::TTable> Open(const std::string& name) {
    auto t = std::make_unique<db::TTable>(Session);
    t->SetDatabaseName(Folder.Path().string());
    t->SetTableName(name);
    t->Open();
    return t;
  }

  // Reads the counter of `name` from disk, through a session of its own.
  int64_t CounterOnDisk(const std::string& name) {
    db::TSession other;
    db::TTable t(other);
    t.SetDatabaseName(Folder.Path().string());
    t.SetTableName("ID");
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
      if (t.FieldByName("Tabulka").AsString() == name) return t.FieldByName("ID").AsInteger();
    }
    return -1;
  }

  test::TTestFolder Folder;
  db::TSession Session;
};

}  // namespace

TEST_F(VuzIds, TheFirstIdOfATableIsOneAndEachCallGivesTheNext) {
  auto counter = Open("ID");
  auto drevina = Open("DREVINA");
  drevina->Insert();
  drevina->FieldByName("DR_ZKR").SetAsString("SM");
  PridelNoveID(*counter, *drevina, "DREVINA");
  EXPECT_EQ(drevina->State(), db::TDataSetState::Edit);   // the caller goes on filling the row
  EXPECT_EQ(drevina->FieldByName("ID").AsInteger(), 1);
  drevina->Post();
  EXPECT_EQ(CounterOnDisk("DREVINA"), 1);

  drevina->Insert();
  PridelNoveID(*counter, *drevina, "DREVINA");
  EXPECT_EQ(drevina->FieldByName("ID").AsInteger(), 2);
  drevina->Post();
  EXPECT_EQ(CounterOnDisk("DREVINA"), 2);
  EXPECT_EQ(drevina->RecordCount(), 2);
}

TEST_F(VuzIds, APostedRowIsEditedAndGivenItsId) {
  auto counter = Open("ID");
  auto drevina = Open("DREVINA");
  drevina->Insert();
  drevina->FieldByName("DR_ZKR").SetAsString("BK");
  drevina->Post();
  PridelNoveID(*counter, *drevina, "DREVINA");
  drevina->Post();
  EXPECT_EQ(drevina->FieldByName("ID").AsInteger(), 1);
  EXPECT_EQ(drevina->RecordCount(), 1);
}

TEST_F(VuzIds, ALongTableNameIsKeptCutToTheCounterFieldAndStillFound) {
  auto counter = Open("ID");
  Create("ZVL_ST", {{"ID", TFieldType::Long, 0, 0}}, 0);
  auto zvl = Open("ZVL_ST");
  for (int expected = 1; expected <= 3; ++expected) {
    zvl->Insert();
    PridelNoveID(*counter, *zvl, "ZVL_STATUT");
    EXPECT_EQ(zvl->FieldByName("ID").AsInteger(), expected);
    zvl->Post();
  }
  EXPECT_EQ(CounterOnDisk("ZVL_STAT"), 3);
}

TEST_F(VuzIds, TheCounterIsReadAfreshSoAnotherWorkstationsIdsAreNotReused) {
  auto counter = Open("ID");
  auto drevina = Open("DREVINA");
  drevina->Insert();
  PridelNoveID(*counter, *drevina, "DREVINA");
  drevina->Post();
  {
    // Another program on the same data set gives out IDs 2..5.
    db::TSession other;
    db::TTable c(other), t(other);
    for (auto* x : {&c, &t}) x->SetDatabaseName(Folder.Path().string());
    c.SetTableName("ID");
    t.SetTableName("DREVINA");
    c.Open();
    t.Open();
    for (int i = 0; i < 4; ++i) {
      t.Insert();
      PridelNoveID(c, t, "DREVINA");
      t.Post();
    }
    t.Close();
    c.Close();
  }
  drevina->Close();
  drevina->Open();
  drevina->Insert();
  PridelNoveID(*counter, *drevina, "DREVINA");
  EXPECT_EQ(drevina->FieldByName("ID").AsInteger(), 6);
}

TEST(PostujKdyzEdituje, PostsOnlyPendingChanges) {
  test::TTestFolder folder;
  db::TSession session;
  db::TTable t(session);
  t.SetDatabaseName(folder.Path().string());
  t.SetTableName("T");
  t.FieldDefs = {{"A", TFieldType::Long, 0, 0}};
  t.CreateTable();
  t.Open();
  PostujKdyzEdituje(t);   // browsing: nothing happens
  EXPECT_EQ(t.State(), db::TDataSetState::Browse);
  t.Insert();
  t.FieldByName("A").SetAsInteger(7);
  PostujKdyzEdituje(t);
  EXPECT_EQ(t.State(), db::TDataSetState::Browse);
  EXPECT_EQ(t.RecordCount(), 1);
}

TEST(NaVelkaAscii, UpperCasesOnlyPlainLetters) {
  EXPECT_EQ(NaVelkaAscii("žluťoučký kůň"), "žLUťOUčKý Kůň");
  EXPECT_EQ(NaVelkaAscii("abc-XYZ 09"), "ABC-XYZ 09");
}

namespace {

class SekvenFind : public ::testing::Test {
 protected:
  void SetUp() override {
    Table.SetDatabaseName(Folder.Path().string());
    Table.SetTableName("PS");
    Table.FieldDefs = {{"PSK", TFieldType::Alpha, 6, 0}, {"PLOCHA", TFieldType::Number, 0, 0}};
    Table.CreateTable();
    Table.Open();
    for (auto [psk, plocha] : std::vector<std::pair<const char*, double>>{{"1a", 2.5}, {"abc", 1.25}, {"2b", 2.5}, {"ABC", 7}}) {
      Table.Insert();
      Table.FieldByName("PSK").SetAsString(psk);
      Table.FieldByName("PLOCHA").SetAsFloat(plocha);
      Table.Post();
    }
    Find.DataSource = &Table;
    Find.DataField = "PSK";
  }
  std::string Current() { return Table.FieldByName("PSK").AsString(); }

  test::TTestFolder Folder;
  db::TSession Session;
  db::TTable Table{Session};
  TKSekvenFind Find;
};

}  // namespace

TEST_F(SekvenFind, FindsFromTheTopAndStaysOnTheHit) {
  Find.FindStyle = TFindStyle::FromTop;
  Table.Last();
  EXPECT_TRUE(Find.FindText("ABC", false));
  EXPECT_EQ(Current(), "abc");
  EXPECT_TRUE(Find.FindText("ABC", true));
  EXPECT_EQ(Current(), "ABC");
  Find.DataField = "PLOCHA";
  EXPECT_TRUE(Find.FindNumber(2.5));
  EXPECT_EQ(Current(), "1a");
}

TEST_F(SekvenFind, FromNextSkipsTheCurrentRowButNotTheFirstAfterOpening) {
  Find.FindStyle = TFindStyle::FromNext;
  Find.DataField = "PLOCHA";
  Table.First();
  EXPECT_TRUE(Find.FindNumber(2.5));
  EXPECT_EQ(Current(), "1a");
  Table.Next();   // on "abc", which the next search skips
  EXPECT_TRUE(Find.FindNumber(2.5));
  EXPECT_EQ(Current(), "2b");
  EXPECT_FALSE(Find.FindNumber(2.5));
  EXPECT_EQ(Current(), "ABC");   // a failed search returns to where it started: the row after "2b"
}

TEST_F(SekvenFind, ToBackOnlyTestsAndAMissingFieldAnswersFalse) {
  Find.ToBack = true;
  Find.FindStyle = TFindStyle::FromTop;
  Table.First();
  Table.Next();
  EXPECT_TRUE(Find.FindText("2b", true));
  EXPECT_EQ(Current(), "abc");
  EXPECT_FALSE(Find.FindText("zz", true));
  EXPECT_EQ(Current(), "abc");
  EXPECT_EQ(Find.FindTextCount("abc"), 1);
  EXPECT_EQ(Current(), "abc");
  Find.DataField = "NENI";
  EXPECT_FALSE(Find.FindText("abc", false));
  EXPECT_EQ(Find.FindTextCount("abc"), 0);
}

TEST_F(SekvenFind, AnEmptyTableFindsNothing) {
  Table.EmptyTable();
  EXPECT_FALSE(Find.FindText("abc", false));
  EXPECT_EQ(Find.FindTextCount("abc"), 0);
}
