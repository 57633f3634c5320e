#include "common/rowid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "common/ksekvenfind.h"
#include "platform/db/paradox.h"
#include "platform/db/paradoxcounter.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::common::rowid_test {

namespace fs = std::filesystem;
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
  EXPECT_EQ(CounterOnDisk("DREVINA"), 3);   // IDs 2 and 3 reserved
  drevina->Insert();
  PridelNoveID(*counter, *drevina, "DREVINA");
  EXPECT_EQ(drevina->FieldByName("ID").AsInteger(), 3);   // from the reservation
  drevina->Post();
  EXPECT_EQ(CounterOnDisk("DREVINA"), 3);
  EXPECT_EQ(drevina->RecordCount(), 3);
}

TEST_F(VuzIds, ACounterTableWhoseDatabaseNowNamesAnotherFolderCountsThere) {
  // One table object on a named database; the database is then pointed at a copy of the data set,
  // through its own path or through the alias it stands on.
  for (const bool throughAlias : {false, true}) {
    SCOPED_TRACE(throughAlias ? "alias" : "path");
    test::TTestFolder folder;
    for (const char* f : {"ID.DB", "ID.PX", "DREVINA.DB"})
      if (std::filesystem::exists(Folder.Path() / f)) std::filesystem::copy_file(Folder.Path() / f, folder.Path() / f);
    db::TSession session;
    db::TDatabase data(session, "DB_TX98");
    const auto pointAt = [&](const std::filesystem::path& p) {
      if (throughAlias) {
        session.AddAlias("VUZ", {"PATH=" + p.string()});
        data.AliasName = "VUZ";
      } else {
        data.Params = {"PATH=" + p.string()};
      }
    };
    pointAt(folder.Path());
    data.Open();
    db::TTable counter(session), drevina(session);
    for (auto [t, name] : {std::pair{&counter, "ID"}, std::pair{&drevina, "DREVINA"}}) {
      t->SetDatabaseName("DB_TX98");
      t->SetTableName(name);
      t->Open();
    }
    drevina.Insert();
    PridelNoveID(counter, drevina, "DREVINA");
    drevina.Post();
    ZapisPosledniPouzitaID(counter);
    counter.Close();
    drevina.Close();
    const std::filesystem::path copy = folder.Path() / "kopie";
    std::filesystem::create_directory(copy);
    for (const char* f : {"ID.DB", "ID.PX", "DREVINA.DB"})
      if (std::filesystem::exists(folder.Path() / f)) std::filesystem::copy_file(folder.Path() / f, copy / f);
    pointAt(copy);
    counter.Open();
    drevina.Open();
    drevina.Insert();
    PridelNoveID(counter, drevina, "DREVINA");   // counted in the copy, not in the first folder
    drevina.Post();
    drevina.Close();
    counter.Close();
    for (auto [where, expected] : {std::pair{folder.Path(), 1}, std::pair{copy, 2}}) {
      db::TSession other;
      db::TTable t(other);
      t.SetDatabaseName(where.string());
      t.SetTableName("ID");
      t.Open();
      EXPECT_EQ(t.FieldByName("ID").AsInteger(), expected) << where;
    }
  }
}

TEST_F(VuzIds, TheCommitGivesBackTheUnusedRestUnlessAnotherProgramReservedSince) {
  auto counter = Open("ID");
  auto drevina = Open("DREVINA");
  for (int i = 0; i < 4; ++i) {   // blocks of 1, 2 and 4: IDs 1..7 reserved, 1..4 used
    drevina->Insert();
    PridelNoveID(*counter, *drevina, "DREVINA");
    drevina->Post();
  }
  EXPECT_EQ(CounterOnDisk("DREVINA"), 7);
  ZapisPosledniPouzitaID(*counter);
  EXPECT_EQ(CounterOnDisk("DREVINA"), 4);

  // Now another program reserves after ours: the rest of ours stays a gap.
  for (int i = 0; i < 2; ++i) {   // the block goes on growing: IDs 5..12 reserved, 5 and 6 used
    drevina->Insert();
    PridelNoveID(*counter, *drevina, "DREVINA");
    drevina->Post();
  }
  EXPECT_EQ(CounterOnDisk("DREVINA"), 12);
  const std::vector<int> codes = test::RunInProcesses(1, [&](int) {
    db::TSession other;
    db::TTable c(other), t(other);
    for (auto* x : {&c, &t}) x->SetDatabaseName(Folder.Path().string());
    c.SetTableName("ID");
    t.SetTableName("ZVL_ST");
    Create("ZVL_ST", {{"ID", TFieldType::Long, 0, 0}}, 0);
    t.Open();
    t.Insert();
    PridelNoveID(c, t, "DREVINA");
    // its first block is a quarter of the 12 given out: IDs 13 and 14
    return t.FieldByName("ID").AsInteger() == 13 ? 0 : 1;
  });
  EXPECT_EQ(codes, std::vector<int>{0});
  ZapisPosledniPouzitaID(*counter);
  EXPECT_EQ(CounterOnDisk("DREVINA"), 14);
  drevina->Insert();
  PridelNoveID(*counter, *drevina, "DREVINA");
  EXPECT_EQ(drevina->FieldByName("ID").AsInteger(), 15);
  EXPECT_EQ(CounterOnDisk("DREVINA"), 30);   // a block of 16, twice the last one before the commit
}

TEST_F(VuzIds, AProgramsFirstBlockIsAQuarterOfTheIdsGivenOutAndAtMostTheLargest) {
  // The counter as other programs left it: (IDs given out, the first reservation expected).
  for (auto [given, block] : {std::pair{int64_t{3}, int64_t{1}}, std::pair{int64_t{8}, int64_t{2}},
                              std::pair{int64_t{1000}, int64_t{128}}, std::pair{int64_t{500000}, int64_t{16384}}}) {
    const std::vector<int> codes = test::RunInProcesses(1, [&, given = given, block = block](int) {
      {
        db::TSession other;
        db::TTable c(other);
        c.SetDatabaseName(Folder.Path().string());
        c.SetTableName("ID");
        c.Open();
        c.EmptyTable();
        c.Insert();
        c.FieldByName("Tabulka").SetAsString("DREVINA");
        c.FieldByName("ID").SetAsInteger(given);
        c.Post();
        c.Close();
      }
      auto counter = Open("ID");
      auto drevina = Open("DREVINA");
      drevina->Insert();
      PridelNoveID(*counter, *drevina, "DREVINA");
      if (drevina->FieldByName("ID").AsInteger() != given + 1) return 1;
      if (CounterOnDisk("DREVINA") != given + block) return 2;
      drevina->Post();
      ZapisPosledniPouzitaID(*counter);
      return CounterOnDisk("DREVINA") == given + 1 ? 0 : 3;
    });
    EXPECT_EQ(codes, std::vector<int>{0}) << given;
  }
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

// A counter table cut inside its last block, the counter's row in its first: the ID is refused as a
// damaged table, naming the file, and the file is not written (its row is not changed in place).
TEST_F(VuzIds, ACounterTableCutShortIsRefusedAndLeftAsItWas) {
  {
    auto counter = Open("ID");
    counter->Insert();
    counter->FieldByName("Tabulka").SetAsString("DREVINA");
    counter->FieldByName("ID").SetAsInteger(7);
    counter->Post();
    for (int i = 0; i < 400; ++i) {
      counter->Insert();
      counter->FieldByName("Tabulka").SetAsString("T" + std::to_string(1000 + i));
      counter->FieldByName("ID").SetAsInteger(i);
      counter->Post();
    }
    counter->Close();
  }
  auto counter = Open("ID");
  auto drevina = Open("DREVINA");
  const fs::path file = Folder / "ID.DB";
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Every record of the last block but its last 100 bytes' worth (the last block is not full).
  const std::size_t headerSize = static_cast<uint8_t>(bytes[2]) | (static_cast<uint8_t>(bytes[3]) << 8);
  const std::size_t blockSize = static_cast<uint8_t>(bytes[5]) * std::size_t{1024};
  const std::size_t lastBlock = headerSize + (static_cast<uint8_t>(bytes[0x0A]) - 1) * blockSize;
  const std::size_t recordsEnd = lastBlock + 6 + (static_cast<uint8_t>(bytes[lastBlock + 4]) | (static_cast<uint8_t>(bytes[lastBlock + 5]) << 8)) +
                                 (static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8));
  ASSERT_GT(lastBlock, headerSize);
  const std::string cut = bytes.substr(0, recordsEnd - 100);
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << cut;
  drevina->Insert();
  try {
    PridelNoveID(*counter, *drevina, "DREVINA");
    ADD_FAILURE() << "an ID was given out of a cut counter table";
  } catch (const db::EDatabaseError& e) {
    EXPECT_EQ(e.Facts().Fault, db::TDbFault::Damaged) << e.what();
    EXPECT_EQ(e.Facts().File.filename(), "ID.DB") << e.what();
  }
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == cut);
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

TEST_F(VuzIds, TheCounterIsReadFromDiskSoAnotherProgramsIdsAreNotReusedAndNoRowIsLost) {
  auto counter = Open("ID");
  auto counterBrowsed = Open("ID");   // a second dataset of this program holds the counter table in memory
  auto drevina = Open("DREVINA");
  drevina->Insert();
  PridelNoveID(*counter, *drevina, "DREVINA");
  drevina->Post();
  drevina->Close();
  // Another program gives out IDs for four rows of its own.
  const std::vector<int> codes = test::RunInProcesses(1, [&](int) {
    db::TSession other;
    db::TTable c(other), t(other);
    for (auto* x : {&c, &t}) x->SetDatabaseName(Folder.Path().string());
    c.SetTableName("ID");
    t.SetTableName("DREVINA");
    t.Open();
    for (int i = 0; i < 4; ++i) {
      t.Insert();
      PridelNoveID(c, t, "DREVINA");
      t.Post();
    }
    t.Close();
    ZapisPosledniPouzitaID(c);
    return 0;
  });
  ASSERT_EQ(codes, std::vector<int>{0});
  drevina->Open();
  drevina->Insert();
  PridelNoveID(*counter, *drevina, "DREVINA");
  drevina->Post();
  drevina->Close();
  std::set<int64_t> ids;
  drevina->Open();
  for (drevina->First(); !drevina->Eof(); drevina->Next()) ids.insert(drevina->FieldByName("ID").AsInteger());
  EXPECT_EQ(ids, (std::set<int64_t>{1, 2, 3, 4, 5, 6}));
  counterBrowsed->Close();   // it holds no changes: nothing is written over the counter
  EXPECT_EQ(CounterOnDisk("DREVINA"), 7);   // 6 and 7 reserved by the last call
}

TEST_F(VuzIds, EightProgramsTakingFiveHundredIdsEachGetFourThousandDistinctIds) {
  constexpr int kPrograms = 8, kIds = 500;
  for (int p = 0; p < kPrograms; ++p) Create("T" + std::to_string(p), {{"ID", TFieldType::Long, 0, 0}}, 0);
  const std::vector<int> codes = test::RunInProcesses(kPrograms, [&](int p) {
    db::TSession own;
    db::TTable c(own), t(own);
    for (auto* x : {&c, &t}) x->SetDatabaseName(Folder.Path().string());
    c.SetTableName("ID");
    t.SetTableName("T" + std::to_string(p));
    t.Open();
    for (int i = 0; i < kIds; ++i) {
      t.Insert();
      PridelNoveID(c, t, "DREVINA");
      t.Post();
    }
    t.Close();
    ZapisPosledniPouzitaID(c);
    return 0;
  });
  EXPECT_EQ(codes, std::vector<int>(kPrograms, 0));
  std::set<int64_t> ids;
  int64_t largest = 0;
  for (int p = 0; p < kPrograms; ++p) {
    auto t = Open("T" + std::to_string(p));
    EXPECT_EQ(t->RecordCount(), kIds);
    for (t->First(); !t->Eof(); t->Next()) {
      ids.insert(t->FieldByName("ID").AsInteger());
      largest = std::max(largest, t->FieldByName("ID").AsInteger());
    }
  }
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(kPrograms * kIds));
  EXPECT_GE(CounterOnDisk("DREVINA"), largest);   // the next program starts above every ID given out
}

// Two programs fill tables of one data set. The first reserves IDs and then goes on with long work of
// its own (its tables open, a row half filled) until the second has reserved IDs of the same name
// twice: were any reservation to keep the counter's lock beyond its own write, the second would wait
// for the first, which waits for it, and the barrier's time limit would end both.
TEST_F(VuzIds, AReservationDoesNotWaitForAnotherProgramsWorkBetweenItsReservations) {
  Create("T0", {{"ID", TFieldType::Long, 0, 0}}, 0);
  Create("T1", {{"ID", TFieldType::Long, 0, 0}}, 0);
  test::TProcessBarrier barrier(2);
  constexpr int kFirst = 3, kSecond = 40;
  const std::vector<int> codes = test::RunInProcesses(2, [&](int p) {
    db::TSession own;
    db::TTable c(own), t(own);
    for (auto* x : {&c, &t}) x->SetDatabaseName(Folder.Path().string());
    c.SetTableName("ID");
    t.SetTableName("T" + std::to_string(p));
    t.Open();
    auto row = [&] {
      t.Insert();
      PridelNoveID(c, t, "ETAZ");
      t.Post();
    };
    if (p == 0) {
      for (int i = 0; i < kFirst; ++i) row();
      t.Insert();             // the long work: a row begun, the counter table open, IDs of the block unused
      barrier.Wait();         // 1: the first has reserved
      barrier.Wait();         // 2: the second has reserved meanwhile, twice
      PridelNoveID(c, t, "ETAZ");
      t.Post();
      for (int i = 0; i < kFirst; ++i) row();
    } else {
      barrier.Wait();
      for (int i = 0; i < kSecond; ++i) row();   // blocks of 1, 2, 4, 8, 16, 32: several reservations
      barrier.Wait();
    }
    t.Close();
    ZapisPosledniPouzitaID(c);
    return 0;
  });
  ASSERT_EQ(codes, std::vector<int>(2, 0));
  std::multiset<int64_t> ids;
  for (const char* name : {"T0", "T1"}) {
    auto t = Open(name);
    for (t->First(); !t->Eof(); t->Next()) ids.insert(t->FieldByName("ID").AsInteger());
  }
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(2 * kFirst + 1 + kSecond));
  EXPECT_EQ(std::set<int64_t>(ids.begin(), ids.end()).size(), ids.size()) << "an ID was given out twice";
  EXPECT_GE(CounterOnDisk("ETAZ"), *ids.rbegin());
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
  EXPECT_TRUE(Find.TextCounts().empty());
}

// The counts of every text in one walk answer as FindTextCount of each, exactly (letter case counts),
// and the table stays on its row.
TEST_F(SekvenFind, TextCountsAnswerAsFindTextCountOfEach) {
  Table.Insert();
  Table.FieldByName("PSK").SetAsString("2b");
  Table.Post();
  Table.First();
  Table.Next();
  const std::string pred = Current();
  const std::map<std::string, int> pocty = Find.TextCounts();
  EXPECT_EQ(Current(), pred);
  EXPECT_EQ(pocty, (std::map<std::string, int>{{"1a", 1}, {"2b", 2}, {"ABC", 1}, {"abc", 1}}));
  for (const auto& [text, pocet] : pocty) EXPECT_EQ(Find.FindTextCount(text), pocet) << text;
  Find.DataField = "NENI";
  EXPECT_TRUE(Find.TextCounts().empty());
}

// ---- counters changed in place -----------------------------------------------------------------------

namespace {

std::string CounterFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A counter table ID.DB in `folder` with `count` rows "T000", "T001", … whose counters are 10 × their
// number (the counter field of the given type), written whole by the table layer; optionally one row
// changed to `changedValue`.
void WriteCounterTable(const std::filesystem::path& folder, TFieldType type, int count, int changed = -1,
                       int64_t changedValue = 0) {
  db::TSession session;
  db::TTable t(session);
  t.SetDatabaseName(folder.string());
  t.SetTableName("ID");
  t.FieldDefs = {{"Tabulka", TFieldType::Alpha, 8, 0}, {"ID", type, 0, 0}};
  t.PrimaryKeyFields = 1;
  t.CreateTable();
  t.Open();
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "T%03d", i);
    t.Insert();
    t.FieldByName("Tabulka").SetAsString(name);
    t.FieldByName("ID").SetAsInteger(i == changed ? changedValue : int64_t{10} * i);
    t.Post();
  }
  t.Close();
}

// Where the counter of `name` lies in the file, found by its key's bytes (a key padded with zeros to
// the 8 bytes of the field, the counter right after it).
std::size_t CounterBytesAt(const std::string& bytes, const std::string& name) {
  std::string key = name;
  key.resize(8, '\0');
  const std::size_t at = bytes.find(key, 0x800);
  return at == std::string::npos ? at : at + 8;
}

}  // namespace

// The counter of a row written in place leaves the table byte for byte as the table layer writes the
// same rows whole (the header's time of writing aside), for each type of counter field, in the first
// and the later blocks; a row whose counter crosses a 512-byte sector of the file is left to the whole
// write, and so are rows it cannot find.
TEST(CounterInPlace, TheTableIsTheOneAWholeWriteGivesAndARowAcrossASectorIsRefused) {
  struct TCase {
    TFieldType Type;
    int Size;
    const char* Name;
  };
  for (const TCase c : {TCase{TFieldType::Number, 8, "Number"}, TCase{TFieldType::Long, 4, "Long"},
                        TCase{TFieldType::Short, 2, "Short"}}) {
    SCOPED_TRACE(c.Name);
    constexpr int kRows = 300;   // more than one 2 KB block holds
    int inPlace = 0, refused = 0;
    for (const int row : {0, 1, 31, 32, 84, 127, 128, 150, 200, 299}) {
      test::TTestFolder mine, whole;
      WriteCounterTable(mine.Path(), c.Type, kRows);
      WriteCounterTable(whole.Path(), c.Type, kRows, row, 7777);
      char name[16];
      std::snprintf(name, sizeof name, "T%03d", row);
      const std::filesystem::path file = mine.Path() / "ID.DB";
      const std::string before = CounterFileBytes(file);
      const std::size_t at = CounterBytesAt(before, name);
      ASSERT_NE(at, std::string::npos);
      const bool acrossSector = at / 512 != (at + static_cast<std::size_t>(c.Size) - 1) / 512;
      const db::TTableLock lock(file, db::TLockMode::Exclusive);
      std::optional<db::TParadoxCounterRow> counter = db::TParadoxCounterRow::Find(file, "Tabulka", name, "ID");
      if (acrossSector) {
        EXPECT_FALSE(counter.has_value()) << name;
        ++refused;
        continue;
      }
      ASSERT_TRUE(counter.has_value()) << name;
      ++inPlace;
      EXPECT_EQ(counter->Value(), int64_t{10} * row);
      ASSERT_TRUE(counter->Write(7777));
      std::string now = CounterFileBytes(file), expected = CounterFileBytes(whole.Path() / "ID.DB");
      ASSERT_EQ(now.size(), expected.size());
      now.replace(0x60, 4, 4, '\0');
      expected.replace(0x60, 4, 4, '\0');
      EXPECT_TRUE(now == expected) << name;
      EXPECT_EQ(CounterFileBytes(mine.Path() / "ID.PX"), CounterFileBytes(whole.Path() / "ID.PX"));
    }
    EXPECT_GT(inPlace, 4);
    if (c.Size != 2) EXPECT_GT(refused, 0);   // rows of 16 and 12 bytes: some counters cross a sector
    test::TTestFolder folder;
    WriteCounterTable(folder.Path(), c.Type, 3);
    const std::filesystem::path file = folder.Path() / "ID.DB";
    const db::TTableLock lock(file, db::TLockMode::Exclusive);
    for (const char* absent : {"T003", "T00", "", "T001 ", "Ť001"})
      EXPECT_FALSE(db::TParadoxCounterRow::Find(file, "Tabulka", absent, "ID").has_value()) << absent;
    EXPECT_FALSE(db::TParadoxCounterRow::Find(file, "Tabulka", "T001", "NENI").has_value());
    EXPECT_TRUE(db::TParadoxCounterRow::Find(file, "Tabulka", "T001", "ID").has_value());
  }
}

// A Short or Long counter that would leave its field's range is not written: the whole write then
// refuses it as it refuses any such value.
TEST(CounterInPlace, AValueOutOfTheFieldsRangeIsNotWritten) {
  test::TTestFolder folder;
  WriteCounterTable(folder.Path(), TFieldType::Short, 2);
  const std::filesystem::path file = folder.Path() / "ID.DB";
  const std::string before = CounterFileBytes(file);
  const db::TTableLock lock(file, db::TLockMode::Exclusive);
  std::optional<db::TParadoxCounterRow> counter = db::TParadoxCounterRow::Find(file, "Tabulka", "T001", "ID");
  ASSERT_TRUE(counter.has_value());
  EXPECT_FALSE(counter->Write(40000));
  EXPECT_FALSE(counter->Write(-32768));
  EXPECT_EQ(CounterFileBytes(file), before);
  EXPECT_TRUE(counter->Write(32767));
}

// An encrypted counter table is read and written whole (with the session's password), never in place.
TEST(CounterInPlace, AnEncryptedTableIsLeftToTheWholeWrite) {
  test::TTestFolder folder;
  db::TParadoxTable table;
  table.Fields = {{"Tabulka", TFieldType::Alpha, 8, 0}, {"ID", TFieldType::Number, 0, 0}};
  table.KeyFieldCount = 1;
  const std::vector<db::TRecord> rows = {{db::TValue{std::string("DREVINA")}, db::TValue{5.0}}};
  db::WriteParadoxTable(folder.Path() / "ID.DB", table, rows, {.Password = "heslo"});
  const std::filesystem::path file = folder.Path() / "ID.DB";
  {
    const db::TTableLock lock(file, db::TLockMode::Exclusive);
    EXPECT_FALSE(db::TParadoxCounterRow::Find(file, "Tabulka", "DREVINA", "ID").has_value());
  }
  db::TSession session;
  session.AddPassword("heslo");
  db::TTable counter(session), drevina(session);
  for (db::TTable* t : {&counter, &drevina}) t->SetDatabaseName(folder.Path().string());
  counter.SetTableName("ID");
  drevina.SetTableName("DREVINA");
  drevina.FieldDefs = {{"ID", TFieldType::Long, 0, 0}};
  drevina.CreateTable();
  drevina.Open();
  drevina.Insert();
  PridelNoveID(counter, drevina, "DREVINA");
  EXPECT_EQ(drevina.FieldByName("ID").AsInteger(), 6);
  drevina.Post();
  const db::TParadoxTable after = db::ReadParadoxTable(file, {.Passwords = {"heslo"}});
  EXPECT_EQ(after.Header.EncryptionKey, db::ParadoxPasswordChecksum("heslo"));
  ASSERT_EQ(after.Records.size(), 1u);
  EXPECT_EQ(std::get<double>(after.Records[0][1]), 6.0);
}

// A program killed at any step of a reservation made in place leaves the counter as it was or as the
// reservation wrote it — never anything else — a table that reads, and the lock free: the next program
// reserves at once and gets IDs above every ID the killed one could have handed out.
TEST_F(VuzIds, AProgramKilledWhileItReservesInPlaceLeavesTheOldOrTheNewCounter) {
  {
    auto counter = Open("ID");
    auto drevina = Open("DREVINA");
    for (int i = 0; i < 3; ++i) {   // blocks of 1 and 2: the counter row is there, at 3
      drevina->Insert();
      PridelNoveID(*counter, *drevina, "DREVINA");
      drevina->Post();
    }
  }
  ASSERT_EQ(CounterOnDisk("DREVINA"), 3);
  const std::vector<std::string> steps = {"read the row", "write the number", "sync", "count the write", "done"};
  int64_t onDisk = 3;
  for (std::size_t step = 1; step <= steps.size(); ++step) {
    SCOPED_TRACE(steps[step - 1]);
    const std::filesystem::path report = Folder.Path() / "report.txt";
    std::filesystem::remove(report);
    const std::vector<int> codes = test::RunInProcesses(1, [&](int) {
      db::TSession own;
      db::TTable c(own), t(own);
      for (auto* x : {&c, &t}) x->SetDatabaseName(Folder.Path().string());
      c.SetTableName("ID");
      t.SetTableName("DREVINA");
      t.Open();
      t.Insert();
      db::ArmKillAtCounterStep(static_cast<int>(step), report);
      PridelNoveID(c, t, "DREVINA");   // a first block of a quarter of the IDs given out, at least 1
      return 0;
    });
    EXPECT_EQ(codes, std::vector<int>{128 + SIGKILL});
    std::ifstream in(report);
    std::string reached;
    std::getline(in, reached);
    EXPECT_EQ(reached, steps[step - 1]);
    int64_t block = 1;   // a new program's first block: a quarter of the IDs given out, as a power of two
    while (block * 2 <= onDisk / 4) block *= 2;
    const int64_t now = CounterOnDisk("DREVINA");
    if (step <= 2) EXPECT_EQ(now, onDisk);            // killed before the write
    else EXPECT_EQ(now, onDisk + block);              // killed after it: the reservation stands
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() / "ID.DB.commit"));
    onDisk = now;
  }
  // This program goes on at once, above everything given out.
  auto counter = Open("ID");
  auto drevina = Open("DREVINA");
  drevina->Insert();
  PridelNoveID(*counter, *drevina, "DREVINA");
  EXPECT_EQ(drevina->FieldByName("ID").AsInteger(), onDisk + 1);
  drevina->Post();
}

}  // namespace dozizi::common::rowid_test
