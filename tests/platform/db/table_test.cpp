// table_test.cpp — tables and cursors over an in-memory format: names, navigation, key search, ranges,
// master–detail links, editing, events, bookmarks, shared files and writing back.
#include "platform/db/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "memoryformat.h"
#include "platform/db/dberror.h"
#include "platform/db/recordlist.h"
#include "platform/db/session.h"
#include "support/testfolder.h"

namespace dozizi::db::table_test {
namespace {

using test::TMemoryFormat;

TFieldDef F(std::string name, TFieldType type, int size = 0) { return TFieldDef{std::move(name), type, size, 0}; }
TValue I(int64_t v) { return TValue{v}; }
TValue S(std::string v) { return TValue{std::move(v)}; }

class TableTest : public ::testing::Test {
 protected:
  TableTest() {
    auto format = std::make_unique<TMemoryFormat>();
    Mem = format.get();
    Session.RegisterFormat(".mem", std::move(format));
    // ODDELENI-like compartments, unkeyed, given out of order.
    Put("Oddeleni.mem", {F("ID", TFieldType::Long), F("ODD", TFieldType::Short)}, 0,
        {{I(2), I(12)}, {I(1), I(11)}, {I(3), I(13)}});
    // DILEC-like subcompartments keyed by VAZBA;ID.
    Put("DILEC.mem", {F("VAZBA", TFieldType::Long), F("ID", TFieldType::Long), F("DIL", TFieldType::Alpha, 1)}, 2,
        {{I(1), I(10), S("a")}, {I(1), I(11), S("b")}, {I(2), I(20), S("a")}, {I(3), I(30), S("c")}});
  }

  void Put(const std::string& name, std::vector<TFieldDef> fields, int keys, std::vector<TRecord> rows) {
    TTableImage image;
    image.Fields = std::move(fields);
    image.KeyFieldCount = keys;
    image.Records = std::move(rows);
    Mem->Put(Folder / name, std::move(image));
  }

  std::unique_ptr<TTable> Open(const std::string& name) {
    auto t = std::make_unique<TTable>(Session);
    t->SetDatabaseName(Folder.Path().string());
    t->SetTableName(name);
    t->Open();
    return t;
  }

  std::vector<int64_t> Column(TDataSet& t, const std::string& field) {
    std::vector<int64_t> out;
    for (t.First(); !t.Eof(); t.Next()) out.push_back(t.FieldByName(field).AsInteger());
    return out;
  }

  // M.mem with masters 1..masters and D.mem keyed VAZBA;ID, where master m has m % 4 detail rows of
  // IDs m * 10 + n, followed by the rows of `extra`. Answers the detail IDs by master.
  std::map<int64_t, std::vector<int64_t>> PutMastersAndDetails(int64_t masters, std::vector<TRecord> extra = {}) {
    std::vector<TRecord> masterRows, details;
    std::map<int64_t, std::vector<int64_t>> expected;
    for (int64_t m = 1; m <= masters; ++m) {
      masterRows.push_back({I(m)});
      for (int64_t n = 0; n < m % 4; ++n) {
        details.push_back({I(m), I(m * 10 + n)});
        expected[m].push_back(m * 10 + n);
      }
    }
    for (TRecord& r : extra) details.push_back(std::move(r));
    Put("M.mem", {F("ID", TFieldType::Long)}, 0, std::move(masterRows));
    Put("D.mem", {F("VAZBA", TFieldType::Long), F("ID", TFieldType::Long)}, 2, std::move(details));
    return expected;
  }

  test::TTestFolder Folder;
  TSession Session;
  TMemoryFormat* Mem = nullptr;
};

// ---- names ---------------------------------------------------------------------------------------------

TEST_F(TableTest, TablesAndFieldsAreFoundWithoutRegardToCase) {
  for (const char* name : {"oddeleni.MEM", "ODDELENI.mem", "Oddeleni.mem"}) {
    auto t = Open(name);
    EXPECT_EQ(t->RecordCount(), 3) << name;
    EXPECT_EQ(&t->FieldByName("odd"), &t->FieldByName("ODD"));
  }
  TTable byPath(Session);
  byPath.SetTableName((Folder / "dilec.MEM").string());
  byPath.Open();
  EXPECT_EQ(byPath.RecordCount(), 4);
}

TEST_F(TableTest, FindFieldAnswersNullWhereFieldByNameThrows) {
  auto t = Open("dilec.mem");
  EXPECT_EQ(t->FindField("NOPE"), nullptr);
  EXPECT_THROW(t->FieldByName("NOPE"), EDatabaseError);
  TField& dil = t->FieldByName("dil");
  EXPECT_EQ(dil.FieldName(), "DIL");
  EXPECT_EQ(dil.DataType(), TFieldType::Alpha);
  EXPECT_EQ(dil.Size(), 1);
  EXPECT_EQ(t->KeyFieldCount(), 2);
}

TEST_F(TableTest, FieldsWithCzechNamesAreFoundInEitherCaseAndTheFirstOfTwoAlikeWins) {
  Put("PLOCHY.mem", {F("ID", TFieldType::Long), F("Výměra", TFieldType::Number), F("VÝMĚRA", TFieldType::Long),
                     F("ČÍSLO", TFieldType::Short), F("Plocha", TFieldType::Short)}, 0, {});
  auto t = Open("plochy.mem");
  struct TCase {
    const char* Name;
    int Index;   // -1: not found
  } const cases[] = {{"výměra", 1}, {"VÝMĚRA", 1}, {"VýMěRa", 1}, {"vymera", -1}, {"číslo", 3}, {"ČÍSLo", 3},
                     {"plocha", 4}, {"PLOCHA", 4}, {"plochá", -1}, {"", -1}, {"plocha ", -1}};
  for (const TCase& c : cases) {
    TField* f = t->FindField(c.Name);
    if (c.Index < 0) {
      EXPECT_EQ(f, nullptr) << c.Name;
    } else {
      ASSERT_NE(f, nullptr) << c.Name;
      EXPECT_EQ(f->Index(), c.Index) << c.Name;
    }
  }
}

TEST_F(TableTest, FieldsAreFoundByTheirNewPlacesAfterTheTableIsReopenedWithAnotherLayout) {
  auto master = Open("oddeleni.mem");
  master->SetIndexFieldNames("ID");
  auto detail = Open("dilec.mem");
  detail->SetIndexFieldNames("VAZBA");
  detail->SetMasterSource(master.get(), "ID");
  master->First();
  EXPECT_EQ(Column(*detail, "ID"), (std::vector<int64_t>{10, 11}));
  master->Close();
  // The same compartments with ID second and a field gone: the link and the names follow the layout.
  Put("Oddeleni.mem", {F("ODD", TFieldType::Short), F("ID", TFieldType::Long)}, 0, {{I(12), I(2)}, {I(11), I(1)}});
  master->Open();
  master->First();
  EXPECT_EQ(master->FieldByName("id").Index(), 1);
  EXPECT_EQ(master->FieldByName("ID").AsInteger(), 1);
  EXPECT_EQ(Column(*detail, "ID"), (std::vector<int64_t>{10, 11}));
  master->Next();
  EXPECT_EQ(Column(*detail, "ID"), (std::vector<int64_t>{20}));
  master->Close();
  Put("Oddeleni.mem", {F("ODD", TFieldType::Short)}, 0, {{I(12)}});
  master->SetIndexFieldNames("");
  master->Open();
  EXPECT_EQ(master->FindField("ID"), nullptr);
  EXPECT_THROW(detail->RecordCount(), EDatabaseError);   // the link names a field the master lost
}

TEST_F(TableTest, ATableMadeWhereAnotherStoodFindsItsOwnFields) {
  // The same storage serves two tables in turn (the second is made where the first was freed).
  std::optional<TTable> t;
  for (const auto& [name, present, missing] :
       {std::tuple{"oddeleni.mem", "ODD", "DIL"}, {"dilec.mem", "DIL", "ODD"}, {"oddeleni.mem", "ODD", "DIL"}}) {
    t.emplace(Session);
    t->SetDatabaseName(Folder.Path().string());
    t->SetTableName(name);
    t->Open();
    ASSERT_NE(t->FindField(present), nullptr) << name;
    EXPECT_EQ(t->FindField(present)->FieldName(), present) << name;
    EXPECT_EQ(t->FindField(missing), nullptr) << name;
    t.reset();
  }
}

TEST_F(TableTest, DatabaseNameMayBeADatabaseAnAliasOrAFolder) {
  TDatabase db(Session, "DB_TX98");
  db.Params = {"PATH=" + Folder.Path().string()};
  Session.AddAlias("ZUD", {"PATH=" + Folder.Path().string()});
  for (const char* database : {"db_tx98", "zud"}) {
    TTable t(Session);
    t.SetDatabaseName(database);
    t.SetTableName("ODDELENI.MEM");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 3) << database;
  }
  TTable unknown(Session);
  unknown.SetDatabaseName("NO_SUCH_DB");
  unknown.SetTableName("ODDELENI.MEM");
  EXPECT_THROW(unknown.Open(), EDatabaseError);
}

TEST_F(TableTest, MissingTableAndUnknownFormatAreErrors) {
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("NOTHERE.mem");
  EXPECT_THROW(t.Open(), EDatabaseError);
  EXPECT_FALSE(t.Active());
  t.SetTableName("file.xyz");
  EXPECT_THROW(t.Open(), EDatabaseError);
}

// ---- navigation ---------------------------------------------------------------------------------------

TEST_F(TableTest, CursorWalksKeyOrderAndStopsAtTheEnds) {
  auto t = Open("dilec.mem");
  EXPECT_TRUE(t->Bof());
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{10, 11, 20, 30}));
  EXPECT_TRUE(t->Eof());
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), 30);   // Eof leaves the cursor on the last row
  t->Prior();
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), 20);
  EXPECT_FALSE(t->Eof());
  t->Last();
  EXPECT_TRUE(t->Eof());
  EXPECT_EQ(t->RecNo(), 3);
  t->First();
  t->Prior();
  EXPECT_TRUE(t->Bof());
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), 10);
}

TEST_F(TableTest, UnkeyedTableKeepsFileOrder) {
  auto t = Open("oddeleni.mem");
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{2, 1, 3}));
  t->SetIndexFieldNames("ODD");
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_THROW(t->SetIndexFieldNames("ODD;NOPE"), EDatabaseError);
}

TEST_F(TableTest, IndexNamedAfterAFieldSelectsThatField) {
  auto t = Open("dilec.mem");
  t->SetIndexName("dil");
  t->First();
  EXPECT_EQ(t->FieldByName("DIL").AsString(), "a");
  t->Last();
  EXPECT_EQ(t->FieldByName("DIL").AsString(), "c");
  t->SetIndexName("");
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{10, 11, 20, 30}));
  EXPECT_THROW(t->SetIndexName("KODOB"), EDatabaseError);
}

TEST_F(TableTest, EmptyTableIsAtBothEnds) {
  Put("EMPTY.mem", {F("A", TFieldType::Long)}, 0, {});
  auto t = Open("empty.mem");
  EXPECT_TRUE(t->Eof());
  EXPECT_TRUE(t->Bof());
  EXPECT_TRUE(t->IsEmpty());
  EXPECT_TRUE(t->FieldByName("A").IsNull());
  EXPECT_THROW(t->Delete(), EDatabaseError);
}

// ---- key search -----------------------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  std::vector<TValue> key;
  bool exactFound;
  int64_t nearestId;    // ID of the row FindNearest lands on
  bool nearestEof;
};

class KeySearch : public TableTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySearch, FindKeyAndFindNearestOnCompositeKey) {
  const KeyCase& c = GetParam();
  auto t = Open("dilec.mem");
  t->Next();   // somewhere in the middle: a failed FindKey must not move
  const int64_t before = t->FieldByName("ID").AsInteger();
  EXPECT_EQ(t->FindKey(c.key), c.exactFound);
  if (c.exactFound) {
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), c.nearestId);
  } else {
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), before);
  }
  t->FindNearest(c.key);
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), c.nearestId);
  EXPECT_EQ(t->Eof(), c.nearestEof);
}

const KeyCase kKeyCases[] = {
    {"FullKeyPresent", {I(2), I(20)}, true, 20, false},
    {"PrefixPresentFindsFirst", {I(1)}, true, 10, false},
    {"FullKeyBetweenRows", {I(1), I(15)}, false, 20, false},
    {"PrefixBetweenRows", {I(2), I(99)}, false, 30, false},
    {"BeforeFirst", {I(0)}, false, 10, false},
    {"PastLast", {I(9)}, false, 30, true},
    {"TextGivenForNumber", {S("3")}, true, 30, false},
};
INSTANTIATE_TEST_SUITE_P(Table, KeySearch, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, KeyTextsAreCutToTheFieldWidthAsStoredTextsAre) {
  // A counter table whose name column holds 8 characters: "ZVL_STATUT" is stored and found as "ZVL_STAT".
  Put("ID.mem", {F("Tabulka", TFieldType::Alpha, 8), F("ID", TFieldType::Long)}, 1, {});
  auto t = Open("ID.mem");
  t->Insert();
  t->FieldByName("Tabulka").SetAsString("ZVL_STATUT");
  t->FieldByName("ID").SetAsInteger(0);
  t->Post();
  EXPECT_EQ(t->FieldByName("TABULKA").AsString(), "ZVL_STAT");
  t->SetRange({S("ZVL_STATUT")}, {S("ZVL_STATUT")});
  EXPECT_EQ(t->RecordCount(), 1);
  t->CancelRange();
  EXPECT_TRUE(t->FindKey({S("ZVL_STATUT")}));
  EXPECT_THROW(t->FindKey({S("A"), I(1), I(2)}), EDatabaseError);   // more values than index fields
}

// ---- ranges ------------------------------------------------------------------------------------------------

class RangeTest : public TableTest {
 protected:
  RangeTest() {
    // NAVRH-like proposals: index VAZBA;N_Druh_vykonu;ID.
    Put("NAVRH.mem", {F("Vazba", TFieldType::Long), F("N_Druh_vykonu", TFieldType::Short), F("ID", TFieldType::Long)}, 3,
        {{I(5), I(10), I(1)}, {I(5), I(11), I(2)}, {I(5), I(11), I(3)}, {I(5), I(3), I(4)}, {I(5), I(0), I(5)},
         {I(5), I(11), I(900001)}, {I(6), I(11), I(7)}, {I(5), I(12), I(8)}});
  }
};

// The order of an index over up to four fields, whether the file's rows stand in it already, stand in
// it but for one pair (differing in the first, second, third or fourth field) or hold equal keys: the
// view shows the rows by key, equal keys in file order.
TEST_F(TableTest, IndexOrderWhateverTheFileOrder) {
  struct TPripad {
    const char* Name;
    std::string Index;
    std::vector<std::array<int64_t, 4>> Rows;   // A, B, C, D; the row's ID is its place in the file
  };
  const std::vector<TPripad> pripady = {
      {"InOrder", "A;B;C", {{1, 1, 1, 0}, {1, 1, 2, 0}, {1, 2, 0, 0}, {2, 0, 0, 0}}},
      {"FirstFieldDown", "A;B;C", {{1, 1, 1, 0}, {2, 0, 0, 0}, {1, 2, 0, 0}}},
      {"SecondFieldDown", "A;B;C", {{1, 1, 1, 0}, {1, 3, 0, 0}, {1, 2, 9, 0}, {2, 0, 0, 0}}},
      {"ThirdFieldDown", "A;B;C", {{1, 1, 1, 0}, {1, 2, 5, 0}, {1, 2, 4, 0}}},
      {"EqualKeys", "A;B", {{1, 1, 3, 0}, {1, 1, 2, 0}, {1, 2, 1, 0}, {1, 1, 1, 0}}},
      {"OneField", "C", {{0, 0, 2, 0}, {0, 0, 3, 0}, {0, 0, 1, 0}}},
      {"FourthFieldDown", "A;B;C;D", {{1, 1, 1, 2}, {1, 1, 1, 1}, {1, 1, 2, 0}}},
      {"FourFieldsInOrder", "A;B;C;D", {{1, 1, 1, 1}, {1, 1, 1, 2}, {1, 2, 0, 0}}},
  };
  int soubor = 0;
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Name);
    std::vector<TRecord> rows;
    for (std::size_t i = 0; i < c.Rows.size(); ++i)
      rows.push_back({I(c.Rows[i][0]), I(c.Rows[i][1]), I(c.Rows[i][2]), I(c.Rows[i][3]), I(static_cast<int64_t>(i))});
    const std::string name = "ORDER" + std::to_string(++soubor) + ".mem";
    Put(name, {F("A", TFieldType::Long), F("B", TFieldType::Long), F("C", TFieldType::Long), F("D", TFieldType::Long),
               F("ID", TFieldType::Long)},
        0, rows);
    auto t = Open(name);
    t->SetIndexFieldNames(c.Index);
    const std::size_t width = static_cast<std::size_t>(std::count(c.Index.begin(), c.Index.end(), ';') + 1);
    const int first = c.Index == "C" ? 2 : 0;
    std::vector<int64_t> want(c.Rows.size());
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = static_cast<int64_t>(i);
    std::stable_sort(want.begin(), want.end(), [&](int64_t a, int64_t b) {
      for (std::size_t k = 0; k < width; ++k) {
        const int64_t x = c.Rows[static_cast<std::size_t>(a)][first + k], y = c.Rows[static_cast<std::size_t>(b)][first + k];
        if (x != y) return x < y;
      }
      return false;
    });
    EXPECT_EQ(Column(*t, "ID"), want);
  }
}

TEST_F(RangeTest, RangeOnLeadingFieldsOfCompositeIndex) {
  auto t = Open("navrh.mem");
  t->SetRange({I(5), I(11), I(0)}, {I(5), I(11), I(900000)});
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{2, 3}));
  t->SetRange({I(5), I(0), I(0)}, {I(5), I(7), I(900000)});
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{5, 4}));
  t->SetRange({I(5)}, {I(5)});
  EXPECT_EQ(t->RecordCount(), 7);
  t->CancelRange();
  EXPECT_EQ(t->RecordCount(), 8);
}

TEST_F(RangeTest, SettingTheSameRangeAgainPutsTheCursorOnItsFirstRowAndSeesNewRows) {
  auto t = Open("navrh.mem");
  auto other = Open("NAVRH.mem");
  t->SetRange({I(5), I(11), I(0)}, {I(5), I(11), I(900000)});
  t->Last();
  t->SetRange({I(5), I(11), I(0)}, {I(5), I(11), I(900000)});
  EXPECT_TRUE(t->Bof());
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), 2);
  // A row another cursor posts into the range meanwhile is there when the range is set again.
  other->Insert();
  other->FieldByName("VAZBA").SetAsInteger(5);
  other->FieldByName("N_DRUH_VYKONU").SetAsInteger(11);
  other->FieldByName("ID").SetAsInteger(1);
  other->Post();
  t->SetRange({I(5), I(11), I(0)}, {I(5), I(11), I(900000)});
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), 1);
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{1, 2, 3}));
  // The same values given as text are the same range once converted to the fields.
  t->SetRange({I(5), S("11"), I(0)}, {I(5), I(11), S("900000")});
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{1, 2, 3}));
}

// Cursors on one file ranged in turn, over and over (as the proposal views of a storey are ranged on
// each storey a reader comes to), each keep their own bounds: their rows, also when a row posted by
// another cursor makes them build their views again from those bounds.
TEST_F(RangeTest, CursorsRangedInTurnKeepTheirOwnBounds) {
  auto a = Open("navrh.mem");
  auto b = Open("NAVRH.mem");
  auto c = Open("navrh.mem");
  struct TKrok {
    TTable* Kurzor;
    std::vector<TValue> Od, Do;
    std::vector<int64_t> Id;
  };
  const std::vector<TKrok> kroky = {
      {a.get(), {I(5), I(11), I(0)}, {I(5), I(11), I(900000)}, {2, 3}},
      {b.get(), {I(5), I(10), I(0)}, {I(5), I(10), I(900000)}, {1}},
      {c.get(), {I(5), I(0), I(0)}, {I(5), I(7), I(900000)}, {5, 4}},
      {a.get(), {I(6), I(11), I(0)}, {I(6), I(11), I(900000)}, {7}},
      {b.get(), {I(5), I(12), I(0)}, {I(5), I(12), I(900000)}, {8}},
      {b.get(), {I(5), I(12), I(0)}, {I(5), I(12), I(900000)}, {8}},   // the same bounds again
      {c.get(), {I(5)}, {I(5)}, {5, 4, 1, 2, 3, 900001, 8}},
  };
  for (int kolo = 0; kolo < 2; ++kolo) {
    for (const TKrok& k : kroky) {
      k.Kurzor->SetRange(k.Od, k.Do);
      EXPECT_EQ(Column(*k.Kurzor, "ID"), k.Id);
    }
  }
  EXPECT_EQ(Column(*a, "ID"), (std::vector<int64_t>{7}));
  EXPECT_EQ(Column(*b, "ID"), (std::vector<int64_t>{8}));
  auto d = Open("navrh.mem");
  d->Insert();
  d->FieldByName("VAZBA").SetAsInteger(6);
  d->FieldByName("N_DRUH_VYKONU").SetAsInteger(11);
  d->FieldByName("ID").SetAsInteger(9);
  d->Post();
  EXPECT_EQ(Column(*a, "ID"), (std::vector<int64_t>{7, 9}));
  EXPECT_EQ(Column(*b, "ID"), (std::vector<int64_t>{8}));
  EXPECT_EQ(Column(*c, "ID"), (std::vector<int64_t>{5, 4, 1, 2, 3, 900001, 8}));
}

TEST_F(RangeTest, CancelRangeStaysOnTheRowWhereverAnotherCursorMovedIt) {
  // In index order: (5,0,5) (5,3,4) (5,10,1) (5,11,2) (5,11,3) (5,11,900001) (5,12,8) (6,11,7).
  struct TCase {
    const char* Name;
    bool Delete;          // the other cursor deletes row 2 instead of moving it to (5,12,2)
    int64_t ExpectedId;   // the row the cursor stands on, in the range and after CancelRange
    int ExpectedRecNo;
  } const cases[] = {
      {"KeyChanged", false, 2, 5},   // now after (5,11,900001), before (5,12,8)
      {"RowDeleted", true, 3, 3},    // the row that took the deleted row's place
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = std::string("NAVRH_") + c.Name + ".mem";
    Put(file, {F("Vazba", TFieldType::Long), F("N_Druh_vykonu", TFieldType::Short), F("ID", TFieldType::Long)}, 3,
        {{I(5), I(10), I(1)}, {I(5), I(11), I(2)}, {I(5), I(11), I(3)}, {I(5), I(3), I(4)}, {I(5), I(0), I(5)},
         {I(5), I(11), I(900001)}, {I(6), I(11), I(7)}, {I(5), I(12), I(8)}});
    auto t = Open(file);
    auto other = Open(file);
    t->SetRange({I(5)}, {I(5)});
    ASSERT_TRUE(t->FindKey({I(5), I(11), I(2)}));
    ASSERT_TRUE(other->FindKey({I(5), I(11), I(2)}));
    if (c.Delete) {
      other->Delete();
    } else {
      other->Edit();
      other->FieldByName("N_DRUH_VYKONU").SetAsInteger(12);
      other->Post();
    }
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), c.ExpectedId);
    EXPECT_EQ(t->RecNo(), c.ExpectedRecNo);
    t->CancelRange();
    EXPECT_FALSE(t->HasRange());
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), c.ExpectedId);
    EXPECT_EQ(t->RecNo(), c.ExpectedRecNo);
    EXPECT_EQ(t->RecordCount(), c.Delete ? 7 : 8);
    t->CancelRange();   // no range: nothing moves
    EXPECT_EQ(t->RecNo(), c.ExpectedRecNo);
  }
}

TEST_F(RangeTest, PostedRowOutsideTheRangeLeavesTheView) {
  auto t = Open("navrh.mem");
  t->SetRange({I(5), I(11), I(0)}, {I(5), I(11), I(900000)});
  t->Insert();
  t->FieldByName("VAZBA").SetAsInteger(5);
  t->FieldByName("N_DRUH_VYKONU").SetAsInteger(11);
  t->FieldByName("ID").SetAsInteger(9);
  t->Post();
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{2, 3, 9}));
  t->First();
  t->Edit();
  t->FieldByName("N_DRUH_VYKONU").SetAsInteger(10);
  t->Post();
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{3, 9}));
}

// A table long enough that most of its rows are kept on disk once read, switched to an index on a
// text and a number: the rows come in the order of the Czech alphabet (written out here by hand), then
// by the number, then by the order they were read in; NULLs first.
TEST_F(TableTest, AnIndexOverRowsKeptOnDiskOrdersThemByCzechTextThenNumberThenReadingOrder) {
  const std::vector<std::string> alphabet = {"Cikháj", "Čermná", "Hřebeny", "Chlum", "řeka", "Řevnice",
                                             "Šumava", "Ústí", "Žďár"};
  const std::size_t kinds = alphabet.size() + 1;   // the last: NULL
  std::vector<TRecord> rows;
  uint32_t seed = 7;
  for (int64_t id = 0; id < 4000; ++id) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t kind = (seed >> 16) % kinds;
    rows.push_back({I(id), kind < alphabet.size() ? S(alphabet[kind]) : TValue{},
                    I(static_cast<int64_t>((seed >> 8) % 5))});
  }
  TTableImage image;
  image.Fields = {F("ID", TFieldType::Long), F("NAZEV", TFieldType::Alpha, 40), F("TRIDA", TFieldType::Long)};
  image.KeyFieldCount = 1;
  image.TextOrder.Kind = TTextOrder::TKind::Czech;
  image.Records = rows;
  Mem->Put(Folder / "SKUPINY.mem", std::move(image));
  auto t = Open("skupiny.mem");
  t->SetIndexFieldNames("NAZEV;TRIDA");
  // The expected order, from the hand-written alphabet.
  auto rank = [&](const TRecord& r) {
    if (IsNull(r[1])) return std::size_t{0};
    return static_cast<std::size_t>(std::find(alphabet.begin(), alphabet.end(), std::get<std::string>(r[1])) - alphabet.begin()) + 1;
  };
  std::vector<TRecord> want = rows;
  std::stable_sort(want.begin(), want.end(), [&](const TRecord& a, const TRecord& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return std::get<int64_t>(a[2]) < std::get<int64_t>(b[2]);
  });
  std::vector<int64_t> wantIds;
  for (const TRecord& r : want) wantIds.push_back(std::get<int64_t>(r[0]));
  EXPECT_EQ(Column(*t, "ID"), wantIds);
  // A row changed afterwards takes its place in the order kept.
  t->First();
  t->Edit();
  t->FieldByName("NAZEV").SetAsString("Žďár");
  t->FieldByName("TRIDA").SetAsInteger(9);
  const int64_t moved = t->FieldByName("ID").AsInteger();
  t->Post();
  t->Last();
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), moved);
}

// A table that let go of what it read back from disk reads the same rows again: the current row, a
// walk in an index's order, a key search and another dataset on the table.
TEST_F(TableTest, RowsKeptOnDiskReadTheSameOnceTheTableLetGoOfWhatItReadBack) {
  std::vector<TRecord> rows;
  auto nazev = [](int64_t id) { return "řádek " + std::to_string((id * 7919) % 4000); };
  for (int64_t id = 0; id < 4000; ++id) rows.push_back({I(id), S(nazev(id)), I(id % 5)});
  TTableImage image;
  image.Fields = {F("ID", TFieldType::Long), F("NAZEV", TFieldType::Alpha, 40), F("TRIDA", TFieldType::Long)};
  image.KeyFieldCount = 1;
  image.TextOrder.Kind = TTextOrder::TKind::Czech;
  image.Records = rows;
  Mem->Put(Folder / "RADKY.mem", std::move(image));
  auto t = Open("radky.mem");
  t->SetIndexFieldNames("NAZEV");
  const std::vector<int64_t> walk = Column(*t, "ID");
  ASSERT_EQ(walk.size(), rows.size());
  t->First();
  for (int i = 0; i < 1234; ++i) t->Next();
  const int64_t here = t->FieldByName("ID").AsInteger();
  EXPECT_EQ(here, walk[1234]);
  t->ReleaseReadBack();
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), here);
  EXPECT_EQ(t->FieldByName("NAZEV").AsString(), nazev(here));
  t->Next();
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), walk[1235]);
  t->ReleaseReadBack();
  EXPECT_EQ(Column(*t, "ID"), walk);
  t->SetIndexFieldNames("");
  t->ReleaseReadBack();
  ASSERT_TRUE(t->FindKey({I(2500)}));
  EXPECT_EQ(t->FieldByName("NAZEV").AsString(), nazev(2500));
  auto u = Open("radky.mem");
  u->ReleaseReadBack();
  std::vector<std::string> names;
  for (u->First(); !u->Eof(); u->Next()) names.push_back(u->FieldByName("NAZEV").AsString());
  ASSERT_EQ(names.size(), rows.size());
  for (int64_t id = 0; id < 4000; ++id) ASSERT_EQ(names[id], nazev(id)) << id;
}

// Rows kept on disk edited where they stand, as a pass rewrites a table: every row's name in a walk in
// key order, rows found by their key (enough searches for the searches to keep the keys) edited the same
// way, then a row's field of another cursor's index and a row's key changed. Every order and every key
// search follows each change, and a row whose key stays is not found under another.
TEST_F(TableTest, RowsEditedWhereTheyStandKeepEveryOrderAndItsKeySearches) {
  std::vector<TRecord> rows;
  for (int64_t id = 0; id < 4000; ++id) rows.push_back({I(id), S("řádek " + std::to_string(id)), I((id * 7919) % 13)});
  Put("PREPIS.mem", {F("ID", TFieldType::Long), F("NAZEV", TFieldType::Alpha, 40), F("TRIDA", TFieldType::Long)}, 1,
      rows);
  auto t = Open("prepis.mem");
  auto u = Open("prepis.mem");
  u->SetIndexFieldNames("TRIDA");
  // The order of u: by TRIDA, then by reading order.
  auto orderOfU = [&] {
    std::vector<int64_t> ids;
    for (const TRecord& r : rows) ids.push_back(std::get<int64_t>(r[0]));   // row i holds ID i
    std::stable_sort(ids.begin(), ids.end(),
                     [&](int64_t a, int64_t b) { return std::get<int64_t>(rows[a][2]) < std::get<int64_t>(rows[b][2]); });
    return ids;
  };
  ASSERT_EQ(Column(*u, "ID"), orderOfU());
  for (t->First(); !t->Eof(); t->Next()) {
    t->Edit();
    t->FieldByName("NAZEV").SetAsString("přepsaný " + t->FieldByName("NAZEV").AsString());
    t->Post();
  }
  for (TRecord& r : rows) r[1] = S("přepsaný " + std::get<std::string>(r[1]));
  std::vector<int64_t> ids;
  for (int64_t id = 0; id < 4000; ++id) ids.push_back(id);
  EXPECT_EQ(Column(*t, "ID"), ids);
  EXPECT_EQ(Column(*u, "ID"), orderOfU());
  for (int round = 0; round < 300; ++round) {
    const int64_t id = (round * 2711) % 4000;
    ASSERT_TRUE(t->FindKey({I(id)})) << id;
    ASSERT_EQ(t->FieldByName("NAZEV").AsString(), std::get<std::string>(rows[id][1])) << id;
    t->Edit();
    t->FieldByName("NAZEV").SetAsString("kolo " + std::to_string(round));
    t->Post();
    rows[id][1] = S("kolo " + std::to_string(round));
  }
  for (int64_t id = 0; id < 4000; id += 37) {
    ASSERT_TRUE(t->FindKey({I(id)})) << id;
    EXPECT_EQ(t->FieldByName("NAZEV").AsString(), std::get<std::string>(rows[id][1])) << id;
  }
  // A field of u's index changes: the row moves in u's order, and stays in t's.
  ASSERT_TRUE(t->FindKey({I(1234)}));
  t->Edit();
  t->FieldByName("TRIDA").SetAsInteger(99);
  t->Post();
  rows[1234][2] = I(99);
  EXPECT_EQ(Column(*u, "ID"), orderOfU());
  EXPECT_EQ(Column(*t, "ID"), ids);
  // The key changes: the row is found under its new key only, at the end of the key's order.
  ASSERT_TRUE(t->FindKey({I(2000)}));
  t->Edit();
  t->FieldByName("ID").SetAsInteger(5000);
  t->Post();
  EXPECT_FALSE(t->FindKey({I(2000)}));
  ASSERT_TRUE(t->FindKey({I(5000)}));
  EXPECT_EQ(t->FieldByName("NAZEV").AsString(), std::get<std::string>(rows[2000][1]));
  ids.erase(ids.begin() + 2000);
  ids.push_back(5000);
  EXPECT_EQ(Column(*t, "ID"), ids);
  for (int64_t id = 1; id < 4000; id += 401)
    if (id != 2000) EXPECT_TRUE(t->FindKey({I(id)})) << id;
}

// Rows inserted one by one into a keyed table whose rows lie on disk, in an order unrelated to the key
// (as a table filled anew from another is): the key check of each insert and the row's place in the
// key's order are found without reading the rows back at scattered places of the file at every step,
// so that the inserts read back less than the rows' own bytes. Every row stands in key order, a key
// edited or a row deleted after them is followed, and a key held already is refused (an empty text
// and NULL being the same key).
TEST_F(TableTest, RowsInsertedOutOfKeyOrderOnDiskReadLittleBackAndKeepTheirKeysChecked) {
  struct TCase {
    const char* Name;
    std::vector<TFieldDef> Key;
    TTextOrder::TKind Order;
  };
  const std::vector<TCase> cases = {
      {"integer", {F("ID", TFieldType::Long)}, TTextOrder::TKind::NoCase},
      {"two integers", {F("VAZBA", TFieldType::Long), F("ID", TFieldType::Long)}, TTextOrder::TKind::NoCase},
      {"Czech text", {F("NAZEV", TFieldType::Alpha, 30)}, TTextOrder::TKind::Czech},
      {"code-page text, integer", {F("NAZEV", TFieldType::Alpha, 30), F("ID", TFieldType::Long)},
       TTextOrder::TKind::CodePage},
  };
  constexpr int kRows = 3000;
  const std::vector<std::string> words = {"Cikháj", "Čermná", "Hřebeny", "Chlum", "řeka", "Řevnice",
                                          "Šumava", "Ústí", "Žďár", "alej", "Alej"};
  auto popis = [](int n) { return "Smrková tyčovina s příměsí buku, zakmenění 9, řádek " + std::to_string(n); };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool oneText = c.Key.size() == 1 && c.Key[0].Type == TFieldType::Alpha;
    // The key of row n; row 0 holds an empty text in a text field. A text alone as the key is unique
    // by its number, a text followed by an integer repeats.
    auto keyOf = [&](int n) {
      TRecord key;
      for (const TFieldDef& f : c.Key) {
        if (f.Type == TFieldType::Long) key.push_back(I(f.Name == "VAZBA" ? n / 7 : n));
        else if (n == 0) key.push_back(S(""));
        else key.push_back(S(words[n % words.size()] + (oneText ? " " + std::to_string(n / words.size()) : "")));
      }
      return key;
    };
    std::vector<TFieldDef> fields = c.Key;
    fields.push_back(F("POPIS", TFieldType::Alpha, 100));
    TTableImage image;
    image.Fields = fields;
    image.KeyFieldCount = static_cast<int>(c.Key.size());
    image.TextOrder.Kind = c.Order;
    Mem->Put(Folder / "VLOZENE.mem", std::move(image));
    auto t = Open("vlozene.mem");
    std::map<int, TRecord> held;   // row n -> its key, for the rows the table holds
    auto put = [&](const TRecord& key, int n) {
      t->Insert();
      for (std::size_t k = 0; k < key.size(); ++k) t->FieldByName(c.Key[k].Name).SetValue(key[k]);
      t->FieldByName("POPIS").SetAsString(popis(n));
      t->Post();
      held[n] = key;
    };
    auto refused = [&](const TRecord& key) {
      const int before = t->RecordCount();
      t->Insert();
      for (std::size_t k = 0; k < key.size(); ++k) t->FieldByName(c.Key[k].Name).SetValue(key[k]);
      EXPECT_THROW(t->Post(), EKeyViolation);
      t->Cancel();
      EXPECT_EQ(t->RecordCount(), before);
    };
    std::size_t rowBytes = 0;
    const TRecordList::TReadBack before = TRecordList::ReadBackSoFar();
    for (int i = 0; i < kRows; ++i) {
      const int n = static_cast<int>((int64_t{i} * 7919) % kRows);
      put(keyOf(n), n);
      rowBytes += popis(n).size();
    }
    const TRecordList::TReadBack after = TRecordList::ReadBackSoFar();
    EXPECT_LE(after.Bytes - before.Bytes, rowBytes) << after.Reads - before.Reads << " reads";
    // Keys held already, among them NULL for the empty text of row 0, and at the ends of the order.
    for (int n : {0, 1, 1234, kRows - 1}) refused(keyOf(n));
    if (c.Key[0].Type == TFieldType::Alpha) {
      TRecord null = keyOf(0);
      null[0] = TValue{};
      refused(null);
    }
    // A row's key edited: its old key is free and its new one taken; a row deleted: its key is free.
    ASSERT_TRUE(t->FindKey(keyOf(1500)));
    t->Edit();
    const TRecord edited = keyOf(kRows + 17);
    for (std::size_t k = 0; k < edited.size(); ++k) t->FieldByName(c.Key[k].Name).SetValue(edited[k]);
    t->Post();
    held[kRows + 17] = edited;
    held.erase(1500);
    refused(edited);
    put(keyOf(1500), 1500);
    ASSERT_TRUE(t->FindKey(keyOf(2222)));
    t->Delete();
    held.erase(2222);
    put(keyOf(2222), 2222);
    refused(keyOf(2222));
    // Every row in key order, the order of the table's texts.
    const TTextOrder order{c.Order};
    auto less = [&](const TRecord& a, const TRecord& b) {
      for (std::size_t k = 0; k < a.size(); ++k) {
        if (const auto* x = std::get_if<int64_t>(&a[k])) {
          if (*x != std::get<int64_t>(b[k])) return *x < std::get<int64_t>(b[k]);
        } else if (const int d = order.Compare(std::get<std::string>(a[k]), std::get<std::string>(b[k])); d != 0) {
          return d < 0;
        }
      }
      return false;
    };
    std::vector<std::pair<TRecord, int>> want;
    for (const auto& [n, key] : held) want.emplace_back(key, n == kRows + 17 ? 1500 : n);
    std::sort(want.begin(), want.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    std::vector<std::string> wantRows, rows;
    for (const auto& [key, n] : want) {
      std::string row;
      for (const TValue& v : key) row += (std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v)) : std::get<std::string>(v)) + "|";
      wantRows.push_back(row + popis(n));
    }
    for (t->First(); !t->Eof(); t->Next()) {
      std::string row;
      for (const TFieldDef& f : c.Key) row += t->FieldByName(f.Name).AsString() + "|";
      rows.push_back(row + t->FieldByName("POPIS").AsString());
    }
    EXPECT_EQ(rows, wantRows);
  }
}

// ---- master–detail ----------------------------------------------------------------------------------------

TEST_F(TableTest, DetailFollowsTheMasterRow) {
  auto master = Open("oddeleni.mem");
  master->SetIndexFieldNames("ID");
  auto detail = Open("dilec.mem");
  detail->SetIndexFieldNames("VAZBA");
  detail->SetMasterSource(master.get(), "ID");
  master->First();
  EXPECT_EQ(Column(*detail, "ID"), (std::vector<int64_t>{10, 11}));
  master->Next();
  EXPECT_EQ(detail->RecordCount(), 1);
  EXPECT_EQ(detail->FieldByName("ID").AsInteger(), 20);   // a master move puts the detail on its first row

  // A new detail row gets the link field from the master.
  detail->Insert();
  EXPECT_EQ(detail->FieldByName("VAZBA").AsInteger(), 2);
  detail->FieldByName("ID").SetAsInteger(21);
  detail->Post();
  EXPECT_EQ(Column(*detail, "ID"), (std::vector<int64_t>{20, 21}));
}

TEST_F(TableTest, DetailReadAgainFollowsEveryKindOfChangeOfItsMastersRow) {
  // Compartments 1, 2, 3 by ID; DILEC rows: VAZBA 1 → 10, 11; 2 → 20; 3 → 30. A grandchild on the
  // detail shows that a change two links up reaches it too.
  Put("POROST.mem", {F("VAZBA", TFieldType::Long), F("ID", TFieldType::Long)}, 2,
      {{I(10), I(100)}, {I(11), I(110)}, {I(20), I(200)}, {I(30), I(300)}});
  struct TCase {
    const char* Name;
    std::function<void(TTable& master, TTable& sameFile, TTable& detail)> Change;
    std::vector<int64_t> Details;   // the detail's IDs after the change
    int64_t Grandchild;             // the grandchild's first ID (0: none)
  } const cases[] = {
      {"MasterMoves", [](TTable& m, TTable&, TTable&) { m.Next(); }, {20}, 200},
      {"MasterFound", [](TTable& m, TTable&, TTable&) { ASSERT_TRUE(m.FindKey({I(3)})); }, {30}, 300},
      {"LinkEditedInTheBuffer",
       [](TTable& m, TTable&, TTable& d) {
         m.Edit();
         EXPECT_EQ(m.RecordCount(), 3);   // both read between the changes
         EXPECT_EQ(d.RecordCount(), 2);
         m.FieldByName("ID").SetAsInteger(2);
       },
       {20}, 200},
      {"EditCancelled",
       [](TTable& m, TTable&, TTable& d) {
         m.Edit();
         m.FieldByName("ID").SetAsInteger(2);
         EXPECT_EQ(d.RecordCount(), 1);
         m.Cancel();
       },
       {10, 11}, 100},
      {"RowChangedThroughAnotherCursor",
       [](TTable&, TTable& same, TTable&) {
         ASSERT_TRUE(same.FindKey({I(1)}));
         same.Edit();
         same.FieldByName("ID").SetAsInteger(3);
         same.Post();
       },
       {30}, 300},
      {"RowDeletedThroughAnotherCursor",
       [](TTable&, TTable& same, TTable&) {
         ASSERT_TRUE(same.FindKey({I(1)}));
         same.Delete();
       },
       {20}, 200},
      {"MasterClosed", [](TTable& m, TTable&, TTable&) { m.Close(); }, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Put("Oddeleni.mem", {F("ID", TFieldType::Long), F("ODD", TFieldType::Short)}, 0,
        {{I(2), I(12)}, {I(1), I(11)}, {I(3), I(13)}});
    auto master = Open("oddeleni.mem");
    master->SetIndexFieldNames("ID");
    auto sameFile = Open("oddeleni.mem");
    sameFile->SetIndexFieldNames("ID");
    auto detail = Open("dilec.mem");
    detail->SetIndexFieldNames("VAZBA");
    detail->SetMasterSource(master.get(), "ID");
    auto grandchild = Open("porost.mem");
    grandchild->SetMasterSource(detail.get(), "ID");
    master->First();
    ASSERT_EQ(detail->FieldByName("ID").AsInteger(), 10);   // read once, so that its view is checked
    ASSERT_EQ(grandchild->FieldByName("ID").AsInteger(), 100);
    c.Change(*master, *sameFile, *detail);
    EXPECT_EQ(detail->FieldByName("ID").AsInteger(), c.Details.empty() ? 0 : c.Details.front());
    EXPECT_EQ(grandchild->FieldByName("ID").AsInteger(), c.Grandchild);
    EXPECT_EQ(Column(*detail, "ID"), c.Details);
    if (master->Active()) master->Cancel();
    master.reset();
    sameFile.reset();
  }
}

// A chain of three (compartments, their DILEC rows, the POROST rows of those), read between changes
// while an unrelated cursor walks in between: each change anywhere up the chain, to a cursor, a row in
// place, the rows of a table through another cursor on it, a range or a master's edit buffer, reaches
// the grandchild read first, before anything else of the chain is read; a change that leaves a link's
// value as it was leaves the detail where it stood.
TEST_F(TableTest, AGrandchildReadFirstFollowsEveryChangeUpItsChain) {
  Put("POROST.mem", {F("VAZBA", TFieldType::Long), F("ID", TFieldType::Long)}, 2,
      {{I(10), I(100)}, {I(11), I(110)}, {I(12), I(120)}, {I(20), I(200)}, {I(30), I(300)}});
  struct TChain {
    TTable& Top;
    TTable& Mid;
    TTable& Leaf;
    TTable& SameTop;    // other cursors on the same tables
    TTable& SameMid;
    TTable& SameLeaf;
  };
  struct TCase {
    const char* Name;
    std::function<void(const TChain&)> Change;
    int64_t Leaf;                  // the grandchild's current ID after the change (0: none)
    int64_t Mid;                   // the detail's current ID
    std::vector<int64_t> Leaves;   // the grandchild's IDs
  } const cases[] = {
      {"Nothing", [](const TChain&) {}, 100, 10, {100}},
      {"TopMoved", [](const TChain& c) { c.Top.Next(); }, 200, 20, {200}},
      {"TopFound", [](const TChain& c) { ASSERT_TRUE(c.Top.FindKey({I(3)})); }, 300, 30, {300}},
      {"TopLinkEditedInTheBuffer",
       [](const TChain& c) {
         c.Top.Edit();
         c.Top.FieldByName("ID").SetAsInteger(2);
       },
       200, 20, {200}},
      {"TopRowChangedInPlaceThroughAnotherCursor",
       [](const TChain& c) {
         ASSERT_TRUE(c.SameTop.FindKey({I(1)}));
         c.SameTop.Edit();
         c.SameTop.FieldByName("ID").SetAsInteger(3);
         c.SameTop.Post();
       },
       300, 30, {300}},
      {"TopRowDeletedThroughAnotherCursor",
       [](const TChain& c) {
         ASSERT_TRUE(c.SameTop.FindKey({I(1)}));
         c.SameTop.Delete();
       },
       200, 20, {200}},
      {"TopRowDeletedWhileItsHandlersReadTheGrandchild",
       [](const TChain& c) {
         c.Top.BeforeDelete = [&leaf = c.Leaf](TDataSet&) { EXPECT_EQ(leaf.FieldByName("ID").AsInteger(), 100); };
         c.Top.AfterDelete = [&leaf = c.Leaf](TDataSet&) { EXPECT_EQ(leaf.FieldByName("ID").AsInteger(), 200); };
         c.Top.Delete();
       },
       200, 20, {200}},
      {"TopRowAddedElsewhereLeavesTheDetailWhereItStood",
       [](const TChain& c) {
         c.Mid.Next();
         ASSERT_EQ(c.Leaf.FieldByName("ID").AsInteger(), 110);
         c.SameTop.Append();
         c.SameTop.FieldByName("ID").SetAsInteger(0);
         c.SameTop.Post();
       },
       110, 11, {110}},
      {"TopRowsOtherFieldChangedLeavesTheDetailWhereItStood",
       [](const TChain& c) {
         c.Mid.Next();
         ASSERT_EQ(c.Leaf.FieldByName("ID").AsInteger(), 110);
         ASSERT_TRUE(c.SameTop.FindKey({I(1)}));
         c.SameTop.Edit();
         c.SameTop.FieldByName("ODD").SetAsInteger(99);
         c.SameTop.Post();
       },
       110, 11, {110}},
      {"MidMoved", [](const TChain& c) { c.Mid.Next(); }, 110, 11, {110}},
      {"MidRangeSet", [](const TChain& c) { c.Mid.SetRange({I(1), I(11)}, {I(1), I(11)}); }, 110, 11, {110}},
      {"MidRowChangedInPlaceThroughAnotherCursor",
       [](const TChain& c) {
         ASSERT_TRUE(c.SameMid.FindKey({I(1), I(10)}));
         c.SameMid.Edit();
         c.SameMid.FieldByName("ID").SetAsInteger(12);
         c.SameMid.Post();
       },
       120, 12, {120}},
      {"MidRowDeletedThroughAnotherCursor",
       [](const TChain& c) {
         ASSERT_TRUE(c.SameMid.FindKey({I(1), I(10)}));
         c.SameMid.Delete();
       },
       110, 11, {110}},
      {"MidRowAddedBeforeThroughAnotherCursor",
       [](const TChain& c) {
         c.SameMid.Append();
         c.SameMid.FieldByName("VAZBA").SetAsInteger(1);
         c.SameMid.FieldByName("ID").SetAsInteger(9);
         c.SameMid.Post();
       },
       100, 10, {100}},
      {"LeafRowAppendedThroughAnotherCursor",
       [](const TChain& c) {
         c.SameLeaf.Append();
         c.SameLeaf.FieldByName("VAZBA").SetAsInteger(10);
         c.SameLeaf.FieldByName("ID").SetAsInteger(99);
         c.SameLeaf.Post();
       },
       100, 10, {99, 100}},
      {"LeafRowDeletedThroughAnotherCursor",
       [](const TChain& c) {
         ASSERT_TRUE(c.SameLeaf.FindKey({I(10), I(100)}));
         c.SameLeaf.Delete();
       },
       0, 10, {}},
      {"TopClosed", [](const TChain& c) { c.Top.Close(); }, 0, 0, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Put("Oddeleni.mem", {F("ID", TFieldType::Long), F("ODD", TFieldType::Short)}, 0,
        {{I(2), I(12)}, {I(1), I(11)}, {I(3), I(13)}});
    Put("DILEC.mem", {F("VAZBA", TFieldType::Long), F("ID", TFieldType::Long), F("DIL", TFieldType::Alpha, 1)}, 2,
        {{I(1), I(10), S("a")}, {I(1), I(11), S("b")}, {I(2), I(20), S("a")}, {I(3), I(30), S("c")}});
    auto top = Open("oddeleni.mem");
    top->SetIndexFieldNames("ID");
    auto mid = Open("dilec.mem");
    mid->SetMasterSource(top.get(), "ID");
    auto leaf = Open("porost.mem");
    leaf->SetMasterSource(mid.get(), "ID");
    auto sameTop = Open("oddeleni.mem");
    sameTop->SetIndexFieldNames("ID");
    auto sameMid = Open("dilec.mem");
    auto sameLeaf = Open("porost.mem");
    auto unrelated = Open("dilec.mem");
    const auto walkUnrelated = [&] {
      for (unrelated->First(); !unrelated->Eof(); unrelated->Next()) {
      }
    };
    top->First();
    ASSERT_EQ(leaf->FieldByName("ID").AsInteger(), 100);
    walkUnrelated();
    ASSERT_EQ(leaf->FieldByName("ID").AsInteger(), 100);
    c.Change({*top, *mid, *leaf, *sameTop, *sameMid, *sameLeaf});
    walkUnrelated();
    EXPECT_EQ(leaf->FieldByName("ID").AsInteger(), c.Leaf);
    EXPECT_EQ(leaf->RecordCount(), static_cast<int>(c.Leaves.size()));
    EXPECT_EQ(mid->FieldByName("ID").AsInteger(), c.Mid);
    EXPECT_EQ(Column(*leaf, "ID"), c.Leaves);
    if (top->Active()) top->Cancel();
  }
}

TEST_F(TableTest, MasterMoveCancelsTheDetailRange) {
  auto master = Open("oddeleni.mem");
  master->SetIndexFieldNames("ID");
  auto detail = Open("dilec.mem");
  master->First();
  detail->SetMasterSource(master.get(), "ID");   // primary index VAZBA;ID
  detail->SetRange({I(1), I(11)}, {I(1), I(11)});
  EXPECT_EQ(detail->RecordCount(), 1);
  master->Next();
  EXPECT_FALSE(detail->HasRange());
  EXPECT_EQ(detail->RecordCount(), 1);   // the second compartment's one row
  master->Prior();
  EXPECT_EQ(detail->RecordCount(), 2);
}

// A detail walked under every row of a long master, again and again, and then changed: the rows it
// shows are those whose link field equals the master's ID, whatever the link fields of other rows hold
// (a NULL, a number past 32 bits, a text), and a range of the same leading field keeps to its rows.
TEST_F(TableTest, DetailsOfManyMasterRowsStayRightOverLongWalksAndAfterAChange) {
  constexpr int64_t kMasters = 150;
  struct TCase {
    const char* Name;
    TValue Odd;   // the link field of one extra detail row, which no master row matches
  } const cases[] = {
      {"AllIntegers", I(kMasters + 7)},
      {"ANullLink", TValue{}},
      {"ALinkPast32Bits", I(int64_t{1} << 40)},
      {"ANegativeLink", I(-5)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::map<int64_t, std::vector<int64_t>> expected = PutMastersAndDetails(kMasters, {{c.Odd, I(999999)}});
    auto master = Open("m.mem");
    auto detail = Open("d.mem");
    detail->SetMasterSource(master.get(), "ID");
    auto ranged = Open("d.mem");
    const auto walk = [&](const char* when) {
      SCOPED_TRACE(when);
      for (master->First(); !master->Eof(); master->Next()) {
        const int64_t m = master->FieldByName("ID").AsInteger();
        ASSERT_EQ(Column(*detail, "ID"), expected[m]) << "master " << m;
        ranged->SetRange({I(m)}, {I(m)});
        ASSERT_EQ(Column(*ranged, "ID"), expected[m]) << "range " << m;
      }
    };
    walk("first walk");
    walk("second walk");
    // A row added under master 5 and one moved from master 6 to master 2, through the detail.
    for (master->First(); master->FieldByName("ID").AsInteger() != 5;) master->Next();
    detail->Insert();
    detail->FieldByName("ID").SetAsInteger(55);
    detail->Post();
    expected[5].push_back(55);
    for (master->First(); master->FieldByName("ID").AsInteger() != 6;) master->Next();
    ASSERT_FALSE(detail->IsEmpty());
    detail->Edit();
    detail->FieldByName("VAZBA").SetAsInteger(2);
    detail->Post();
    expected[2].push_back(expected[6].front());
    std::sort(expected[2].begin(), expected[2].end());
    expected[6].erase(expected[6].begin());
    walk("after the change");
    walk("walked again");
  }
}

// A row of a link field and an ID appended through `t`.
void AppendDetail(TTable& t, TValue link, int64_t id) {
  t.Append();
  t.FieldByName("VAZBA").SetValue(std::move(link));
  t.FieldByName("ID").SetAsInteger(id);
  t.Post();
}

// A detail walked under a long master until its searches run over a copy of the link field, then one
// row added, changed or deleted through another view of the same table between two walks: the walks
// after show the rows as they now are.
TEST_F(TableTest, DetailsStayRightWhenTheTableChangesBetweenLongWalks) {
  static constexpr int64_t kMasters = 120;
  struct TCase {
    const char* Name;
    std::function<void(TTable&, std::map<int64_t, std::vector<int64_t>>&)> Change;
  } const cases[] = {
      {"AppendedUnderAMaster",
       [](TTable& t, auto& expected) {
         AppendDetail(t, I(7), 7000);
         expected[7].push_back(7000);
       }},
      {"AppendedUnderAMasterPastTheLast",
       [](TTable& t, auto& expected) {
         AppendDetail(t, I(kMasters), 99000);
         expected[kMasters].push_back(99000);
       }},
      {"AppendedWithANullLink", [](TTable& t, auto&) { AppendDetail(t, TValue{}, 8000); }},
      {"AppendedWithALinkNoMasterHas", [](TTable& t, auto&) { AppendDetail(t, I(-5), 8001); }},
      {"LinkChanged",
       [](TTable& t, auto& expected) {
         ASSERT_TRUE(t.FindKey({I(6), I(61)}));
         t.Edit();
         t.FieldByName("VAZBA").SetAsInteger(3);
         t.Post();
         expected[3].push_back(61);
         std::sort(expected[3].begin(), expected[3].end());
         expected[6].erase(std::find(expected[6].begin(), expected[6].end(), 61));
       }},
      {"LinkChangedToNull",
       [](TTable& t, auto& expected) {
         ASSERT_TRUE(t.FindKey({I(7), I(71)}));
         t.Edit();
         t.FieldByName("VAZBA").Clear();
         t.Post();
         expected[7].erase(std::find(expected[7].begin(), expected[7].end(), 71));
       }},
      {"Deleted",
       [](TTable& t, auto& expected) {
         ASSERT_TRUE(t.FindKey({I(5), I(50)}));
         t.Delete();
         expected[5].erase(std::find(expected[5].begin(), expected[5].end(), 50));
       }},
      {"DeletedThenAppended",
       [](TTable& t, auto& expected) {
         ASSERT_TRUE(t.FindKey({I(11), I(110)}));
         t.Delete();
         expected[11].erase(std::find(expected[11].begin(), expected[11].end(), 110));
         AppendDetail(t, I(2), 20000);
         expected[2].push_back(20000);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::map<int64_t, std::vector<int64_t>> expected = PutMastersAndDetails(kMasters);
    auto master = Open("m.mem");
    auto detail = Open("d.mem");
    detail->SetMasterSource(master.get(), "ID");
    auto writer = Open("d.mem");
    const auto walk = [&](const char* when) {
      SCOPED_TRACE(when);
      for (master->First(); !master->Eof(); master->Next()) {
        const int64_t m = master->FieldByName("ID").AsInteger();
        ASSERT_EQ(Column(*detail, "ID"), expected[m]) << "master " << m;
      }
    };
    walk("first walk");
    walk("second walk");
    c.Change(*writer, expected);
    walk("after the change");
    walk("walked again");
    master.reset();
    detail.reset();
    writer.reset();
  }
}

TEST_F(TableTest, EmptyMasterShowsNoDetailsAndADestroyedMasterUnlinks) {
  Put("NONE.mem", {F("ID", TFieldType::Long)}, 0, {});
  auto detail = Open("dilec.mem");
  {
    auto master = Open("none.mem");
    detail->SetMasterSource(master.get(), "ID");
    EXPECT_TRUE(detail->IsEmpty());
  }
  EXPECT_EQ(detail->MasterSource(), nullptr);
  EXPECT_EQ(detail->RecordCount(), 4);
}

// ---- editing ---------------------------------------------------------------------------------------------------

TEST_F(TableTest, InsertEditCancelDeleteChangeStates) {
  auto t = Open("dilec.mem");
  t->Insert();
  EXPECT_EQ(t->State(), TDataSetState::Insert);
  t->FieldByName("VAZBA").SetAsInteger(1);
  t->FieldByName("ID").SetAsInteger(12);
  t->FieldByName("DIL").SetAsString("xyz");   // cut to the declared width
  t->Post();
  EXPECT_EQ(t->State(), TDataSetState::Browse);
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), 12);   // the cursor stands on the posted row
  EXPECT_EQ(t->FieldByName("DIL").AsString(), "x");
  EXPECT_EQ(t->RecNo(), 2);

  t->Edit();
  t->FieldByName("DIL").SetAsString("q");
  t->Cancel();
  EXPECT_EQ(t->FieldByName("DIL").AsString(), "x");

  t->Delete();
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{10, 11, 20, 30}));
  EXPECT_THROW(t->FieldByName("DIL").SetAsString("z"), EDatabaseError);   // browse state
}

TEST_F(TableTest, KeyViolationKeepsTheRowInEditing) {
  auto t = Open("dilec.mem");
  t->Insert();
  t->FieldByName("VAZBA").SetAsInteger(2);
  t->FieldByName("ID").SetAsInteger(20);
  EXPECT_THROW(t->Post(), EKeyViolation);
  EXPECT_EQ(t->State(), TDataSetState::Insert);
  t->Delete();   // in insert state: drops the new row
  EXPECT_EQ(t->RecordCount(), 4);

  EXPECT_TRUE(t->FindKey({I(1), I(11)}));
  t->Edit();
  t->FieldByName("ID").SetAsInteger(10);
  EXPECT_THROW(t->Post(), EKeyViolation);
  t->Cancel();
  EXPECT_EQ(Column(*t, "ID"), (std::vector<int64_t>{10, 11, 20, 30}));
}

TEST_F(TableTest, KeysAtTheEndOfTheOrderAreCheckedLikeAnyOther) {
  // The last row by key is (3, 30). Each case edits it or inserts a row, keyed (VAZBA, ID).
  struct TCase {
    bool Insert;
    int64_t Vazba, Id;
    bool Violates;
  };
  for (const TCase& c : {TCase{true, 3, 30, true}, TCase{true, 3, 31, false}, TCase{true, 2, 20, true},
                         TCase{true, 2, 21, false}, TCase{false, 3, 30, false}, TCase{false, 2, 20, true},
                         TCase{false, 4, 1, false}, TCase{false, 1, 11, true}, TCase{false, 1, 12, false}}) {
    Put("DILEC.mem", {F("VAZBA", TFieldType::Long), F("ID", TFieldType::Long), F("DIL", TFieldType::Alpha, 1)}, 2,
        {{I(1), I(10), S("a")}, {I(1), I(11), S("b")}, {I(2), I(20), S("a")}, {I(3), I(30), S("c")}});
    auto t = Open("dilec.mem");
    if (c.Insert) {
      t->Insert();
    } else {
      ASSERT_TRUE(t->FindKey({I(3), I(30)}));
      t->Edit();
    }
    t->FieldByName("VAZBA").SetAsInteger(c.Vazba);
    t->FieldByName("ID").SetAsInteger(c.Id);
    if (c.Violates) {
      EXPECT_THROW(t->Post(), EKeyViolation) << c.Insert << " " << c.Vazba << " " << c.Id;
      t->Cancel();
    } else {
      EXPECT_NO_THROW(t->Post()) << c.Insert << " " << c.Vazba << " " << c.Id;
      EXPECT_EQ(t->FieldByName("ID").AsInteger(), c.Id);   // the cursor stands on the posted row
      EXPECT_EQ(t->RecordCount(), c.Insert ? 5 : 4);
      // The order stays by key with the row in its place.
      std::vector<int64_t> ids = Column(*t, "ID");
      std::vector<int64_t> expected = {10, 11, 20, 30};
      if (c.Insert) {
        expected.push_back(c.Id);
      } else {
        expected.back() = c.Id;
      }
      std::vector<std::pair<int64_t, int64_t>> keys;
      for (int64_t id : expected) keys.emplace_back(id == c.Id ? c.Vazba : id / 10, id);
      std::sort(keys.begin(), keys.end());
      expected.clear();
      for (auto [vazba, id] : keys) expected.push_back(id);
      EXPECT_EQ(ids, expected) << c.Insert << " " << c.Vazba << " " << c.Id;
    }
  }
}

TEST_F(TableTest, ValuesAreConvertedOrRefused) {
  Put("T.mem", {F("S", TFieldType::Short), F("N", TFieldType::Number), F("D", TFieldType::Date)}, 0, {});
  auto t = Open("t.mem");
  t->Edit();   // on an empty table: inserts
  EXPECT_EQ(t->State(), TDataSetState::Insert);
  EXPECT_THROW(t->FieldByName("S").SetAsInteger(40000), EDatabaseError);
  EXPECT_THROW(t->FieldByName("S").SetAsString("abc"), EDatabaseError);
  t->FieldByName("N").SetAsString("1.25");
  t->FieldByName("D").SetAsString("29.2.2024");
  t->Post();
  EXPECT_DOUBLE_EQ(t->FieldByName("N").AsFloat(), 1.25);
  EXPECT_EQ(t->FieldByName("D").AsDate(), (TDate{2024, 2, 29}));
  EXPECT_TRUE(t->FieldByName("S").IsNull());
}

// A letter written with its mark apart ("c" U+030C, "e" U+0301) is stored as the one letter and counts
// as one character of the field's width, by every setter of a text: a text of as many letters as the
// field holds is kept whole, never cut by its marks.
TEST_F(TableTest, LettersWrittenWithTheirMarksApartAreStoredAsOneLetterEach) {
  Put("T.mem", {F("A", TFieldType::Alpha, 5)}, 0, {});
  const std::string rozlozene = "c\u030Cerne\u0301";
  const std::pair<const char*, std::function<void(TField&)>> setters[] = {
      {"SetAsString", [&](TField& f) { f.SetAsString(rozlozene); }},
      {"SetAsFittingText", [&](TField& f) { f.SetAsFittingText(rozlozene); }},
      {"SetValue", [&](TField& f) { f.SetValue(S(rozlozene)); }},
  };
  for (const auto& [jmeno, nastav] : setters) {
    SCOPED_TRACE(jmeno);
    auto t = Open("t.mem");
    t->Insert();
    nastav(t->FieldByName("A"));
    t->Post();
    EXPECT_EQ(t->FieldByName("A").AsString(), "černé");
  }
}

TEST_F(TableTest, MovingPostsAModifiedRow) {
  auto t = Open("dilec.mem");
  t->Edit();
  t->FieldByName("DIL").SetAsString("z");
  t->Next();
  EXPECT_EQ(t->State(), TDataSetState::Browse);
  t->First();
  EXPECT_EQ(t->FieldByName("DIL").AsString(), "z");
}

// ---- events ---------------------------------------------------------------------------------------------------

TEST_F(TableTest, EventsRunAndStopWhenDetached) {
  auto t = Open("oddeleni.mem");
  std::vector<std::string> log;
  t->BeforePost = [&](TDataSet& ds) {
    log.push_back("before");
    if (ds.FieldByName("ODD").IsNull()) ds.FieldByName("ODD").SetAsInteger(99);
  };
  t->AfterPost = [&](TDataSet&) { log.push_back("after"); };
  t->FieldByName("ODD").OnChange = [&](TField& f) { log.push_back("change " + f.AsString()); };
  t->Append();
  t->FieldByName("ID").SetAsInteger(4);
  t->Post();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "change 99", "after"}));
  EXPECT_EQ(t->FieldByName("ODD").AsInteger(), 99);

  log.clear();
  t->BeforePost = nullptr;
  t->AfterPost = nullptr;
  t->FieldByName("ODD").OnChange = nullptr;
  t->Edit();
  t->FieldByName("ODD").SetAsInteger(5);
  t->Post();
  EXPECT_TRUE(log.empty());
}

// A field's change handler runs once for a value set through each setter, and sees the value stored,
// whether the value goes in as it is or converted to the field's type.
TEST_F(TableTest, ChangeHandlerRunsForAValueOfEverySetter) {
  struct TCase {
    const char* Table;
    const char* Field;
    std::function<void(TField&)> Set;
    std::string Seen;
  };
  const std::vector<TCase> cases = {
      {"oddeleni.mem", "ODD", [](TField& f) { f.SetAsInteger(7); }, "7"},
      {"oddeleni.mem", "ODD", [](TField& f) { f.SetAsString("8"); }, "8"},
      {"oddeleni.mem", "ODD", [](TField& f) { f.SetAsFloat(9); }, "9"},
      {"dilec.mem", "DIL", [](TField& f) { f.SetAsString("z"); }, "z"},
      {"dilec.mem", "DIL", [](TField& f) { f.SetAsInteger(5); }, "5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Table) + " " + c.Field + " " + c.Seen);
    auto t = Open(c.Table);
    std::vector<std::string> log;
    t->FieldByName(c.Field).OnChange = [&](TField& f) { log.push_back(f.AsString()); };
    t->Edit();
    c.Set(t->FieldByName(c.Field));
    EXPECT_EQ(log, std::vector<std::string>{c.Seen});
    EXPECT_EQ(t->FieldByName(c.Field).AsString(), c.Seen);
    t->Cancel();
  }
}

TEST_F(TableTest, HandlerMayDetachItselfAndBeforeEventsMayRefuse) {
  auto t = Open("oddeleni.mem");
  int calls = 0;
  t->AfterScroll = [&](TDataSet& ds) {
    ++calls;
    ds.AfterScroll = nullptr;   // destroys the stored handler while it runs
  };
  t->Next();
  t->Next();
  EXPECT_EQ(calls, 1);

  t->BeforeDelete = [](TDataSet&) { throw EDatabaseError("refused"); };
  EXPECT_THROW(t->Delete(), EDatabaseError);
  EXPECT_EQ(t->RecordCount(), 3);
}

TEST_F(TableTest, BeforePostMayPostAndEditAgainItself) {
  // The damage table's rule: post at once with the rule detached, then edit again.
  auto t = Open("dilec.mem");
  std::function<void(TDataSet&)> rule;
  rule = [&](TDataSet& ds) {
    ds.BeforePost = nullptr;
    ds.Post();
    ds.Edit();
    ds.BeforePost = rule;
  };
  t->BeforePost = rule;
  t->Insert();
  t->FieldByName("VAZBA").SetAsInteger(7);
  t->FieldByName("ID").SetAsInteger(70);
  t->Post();
  EXPECT_EQ(t->State(), TDataSetState::Browse);
  EXPECT_EQ(t->RecordCount(), 5);
}

// ---- bookmarks and shared files --------------------------------------------------------------------------------

TEST_F(TableTest, BookmarksSurviveOtherChangesButNotTheirRowsDeletion) {
  auto t = Open("dilec.mem");
  ASSERT_TRUE(t->FindKey({I(2), I(20)}));
  const TBookmark mark = t->GetBookmark();
  t->Insert();
  t->FieldByName("VAZBA").SetAsInteger(0);
  t->FieldByName("ID").SetAsInteger(1);
  t->Post();
  t->SetIndexFieldNames("DIL");
  t->GotoBookmark(mark);
  EXPECT_EQ(t->FieldByName("ID").AsInteger(), 20);
  t->Delete();
  EXPECT_FALSE(t->BookmarkValid(mark));
  EXPECT_THROW(t->GotoBookmark(mark), EDatabaseError);
}

TEST_F(TableTest, KeyOrderHoldsWhateverOrderRowsArePostedAndEditedIn) {
  struct TCase {
    const char* Name;
    std::vector<int64_t> Posted;   // IDs posted one after another under VAZBA 7
  } const cases[] = {
      {"Ascending", {1, 2, 3, 4, 5}}, {"Descending", {5, 4, 3, 2, 1}}, {"Mixed", {3, 1, 5, 2, 4}}, {"One", {1}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = std::string("ORDER_") + c.Name + ".mem";
    Put(file, {F("VAZBA", TFieldType::Long), F("ID", TFieldType::Long)}, 2, {});
    auto t = Open(file);
    auto reader = Open(file);   // a second cursor keeps the shared order built between the posts
    for (int64_t id : c.Posted) {
      t->Insert();
      t->FieldByName("VAZBA").SetAsInteger(7);
      t->FieldByName("ID").SetAsInteger(id);
      t->Post();
      reader->SetRange({I(7)}, {I(7)});
      ASSERT_TRUE(reader->FindKey({I(7), I(id)}));
    }
    std::vector<int64_t> sorted = c.Posted;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Column(*reader, "ID"), sorted);
    // The row posted last is edited twice (to the front, then past the end), then deleted.
    ASSERT_TRUE(t->FindKey({I(7), I(c.Posted.back())}));
    for (auto [from, to] : {std::pair<int64_t, int64_t>{c.Posted.back(), 0}, {0, 99}}) {
      t->Edit();
      t->FieldByName("ID").SetAsInteger(to);
      t->Post();
      sorted.erase(std::find(sorted.begin(), sorted.end(), from));
      sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), to), to);
      EXPECT_EQ(Column(*reader, "ID"), sorted);
    }
    t->Delete();
    sorted.pop_back();
    EXPECT_EQ(Column(*reader, "ID"), sorted);
    EXPECT_EQ(Column(*t, "ID"), sorted);
  }
}

TEST_F(TableTest, TwoTablesOnOneFileShareRows) {
  auto a = Open("dilec.mem");
  auto b = Open("DILEC.MEM");
  b->SetRange({I(3)}, {I(3)});
  a->Insert();
  a->FieldByName("VAZBA").SetAsInteger(3);
  a->FieldByName("ID").SetAsInteger(31);
  a->Post();
  EXPECT_EQ(Column(*b, "ID"), (std::vector<int64_t>{30, 31}));
  EXPECT_EQ(Mem->Loads, 1);
}

TEST_F(TableTest, ExclusiveOpenExcludesOthers) {
  auto shared = Open("dilec.mem");
  TTable exclusive(Session);
  exclusive.SetDatabaseName(Folder.Path().string());
  exclusive.SetTableName("dilec.mem");
  exclusive.Exclusive = true;
  EXPECT_THROW(exclusive.Open(), EDatabaseError);
  shared->Close();
  exclusive.Open();
  TTable other(Session);
  other.SetDatabaseName(Folder.Path().string());
  other.SetTableName("dilec.mem");
  EXPECT_THROW(other.Open(), EDatabaseError);
  exclusive.Close();
  other.Open();
}

TEST_F(TableTest, ReadOnlyTableRefusesChanges) {
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("dilec.mem");
  t.ReadOnlyTable = true;
  t.Open();
  EXPECT_THROW(t.Insert(), EDatabaseError);
  EXPECT_THROW(t.Edit(), EDatabaseError);
  EXPECT_THROW(t.Delete(), EDatabaseError);
}

// ---- writing back -------------------------------------------------------------------------------------------------

TEST_F(TableTest, PostsReachTheFileRecordByRecordAtFlush) {
  auto t = Open("dilec.mem");
  ASSERT_TRUE(t->FindKey({I(1), I(11)}));
  t->Edit();
  t->FieldByName("DIL").SetAsString("z");
  t->Post();
  t->Insert();
  t->FieldByName("VAZBA").SetAsInteger(4);
  t->FieldByName("ID").SetAsInteger(40);
  t->Post();
  EXPECT_EQ(Mem->RecordsWritten, 0);   // nothing written by a post
  t->Flush();
  EXPECT_EQ(Mem->RecordsWritten, 2);
  EXPECT_EQ(Mem->WholeSaves, 0);
  const auto& stored = Mem->Get(Folder / "DILEC.mem");
  ASSERT_EQ(stored.Records.size(), 5u);
  EXPECT_EQ(stored.Records[1][2], S("z"));
  EXPECT_EQ(stored.Records[4][1], I(40));
  t->Flush();   // nothing pending: nothing written
  EXPECT_EQ(Mem->RecordsWritten, 2);
}

TEST_F(TableTest, AfterPostFlushNeverRewritesTheWholeTable) {
  auto t = Open("dilec.mem");
  t->AfterPost = [](TDataSet& ds) { static_cast<TTable&>(ds).FlushRecords(); };
  t->Edit();
  t->FieldByName("DIL").SetAsString("q");
  t->Post();
  EXPECT_EQ(Mem->RecordsWritten, 1);
  Mem->RecordWrites = false;   // a format that writes only whole tables (as Paradox)
  t->Edit();
  t->FieldByName("DIL").SetAsString("r");
  t->Post();
  EXPECT_FALSE(t->FlushRecords());
  EXPECT_EQ(Mem->WholeSaves, 0);
  EXPECT_EQ(Mem->Get(Folder / "DILEC.mem").Records[0][2], S("q"));
  t->Close();
  EXPECT_EQ(Mem->WholeSaves, 1);
  EXPECT_EQ(Mem->Get(Folder / "DILEC.mem").Records[0][2], S("r"));
}

TEST_F(TableTest, DeletesAreWrittenAsAWholeTable) {
  auto t = Open("dilec.mem");
  t->Delete();
  t->Close();
  EXPECT_EQ(Mem->WholeSaves, 1);
  EXPECT_EQ(Mem->Get(Folder / "DILEC.mem").Records.size(), 3u);
}

TEST_F(TableTest, FailedCloseReportsAndKeepsTheChanges) {
  auto t = Open("dilec.mem");
  t->Insert();
  t->FieldByName("VAZBA").SetAsInteger(4);
  t->FieldByName("ID").SetAsInteger(40);
  t->Post();
  Mem->FailSaves = true;
  EXPECT_THROW(t->Close(), EDatabaseError);
  EXPECT_TRUE(t->Active());
  EXPECT_EQ(Mem->Get(Folder / "DILEC.mem").Records.size(), 4u);   // the old table
  Mem->FailSaves = false;
  t->Close();
  EXPECT_EQ(Mem->Get(Folder / "DILEC.mem").Records.size(), 5u);
}

TEST_F(TableTest, DestroyingAnOpenTableWritesNothing) {
  {
    auto t = Open("dilec.mem");
    t->Delete();
  }
  EXPECT_EQ(Mem->WholeSaves, 0);
  EXPECT_EQ(Mem->Get(Folder / "DILEC.mem").Records.size(), 4u);
}

// ---- create, empty, delete, primary index ---------------------------------------------------------------------------

TEST_F(TableTest, CreateThenAddPrimaryIndexThenOpen) {
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("PorKtg.mem");
  t.FieldDefs = {F("ODDELENI", TFieldType::Long), F("ID", TFieldType::Long), F("KTG", TFieldType::Alpha, 4)};
  t.CreateTable();
  t.Exclusive = true;
  t.Open();
  EXPECT_THROW(t.AddPrimaryIndex("ID"), EDatabaseError);   // not the leading field
  t.AddPrimaryIndex("ODDELENI;ID");
  t.Close();
  t.Exclusive = false;
  t.Open();
  EXPECT_EQ(t.KeyFieldCount(), 2);
  EXPECT_EQ(t.FieldByName("ktg").Size(), 4);
}

TEST_F(TableTest, CreateReplacesAClosedTableAndRefusesAnOpenOne) {
  auto open = Open("dilec.mem");
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("dilec.mem");
  t.FieldDefs = {F("X", TFieldType::Long)};
  EXPECT_THROW(t.CreateTable(), EDatabaseError);
  open->Close();
  t.CreateTable();
  t.Open();
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_EQ(t.FieldCount(), 1);
}

TEST_F(TableTest, EmptyTableWorksOpenAndClosed) {
  auto t = Open("dilec.mem");
  t->EmptyTable();
  EXPECT_TRUE(t->IsEmpty());
  EXPECT_TRUE(Mem->Get(Folder / "DILEC.mem").Records.empty());
  TTable closed(Session);
  closed.SetDatabaseName(Folder.Path().string());
  closed.SetTableName("oddeleni.mem");
  closed.EmptyTable();
  EXPECT_TRUE(Mem->Get(Folder / "Oddeleni.mem").Records.empty());
  closed.DeleteTable();
  EXPECT_FALSE(closed.Exists());
}

// The rows of a master row are looked for first where the last master row's rows ended: whichever way
// the master moves, and whatever rows were added before or after that place since, the detail shows
// the rows of its master row and no others. Master rows own 0 to 4 rows each, one owns 40.
TEST_F(TableTest, DetailShowsTheRowsOfItsMasterRowWhereverTheMasterMovesAndRowsAreAdded) {
  std::vector<TRecord> masters, details;
  std::map<int64_t, std::vector<int64_t>> expected;
  int64_t nextId = 1000;
  for (int64_t m = 1; m <= 40; ++m) {
    masters.push_back({I(m), I(m)});
    const int64_t count = m == 17 ? 40 : m % 5;
    for (int64_t k = 0; k < count; ++k) {
      details.push_back({I(m), I(nextId), S("x")});
      expected[m].push_back(nextId++);
    }
  }
  Put("MASTERS.mem", {F("ID", TFieldType::Long), F("ODD", TFieldType::Short)}, 1, masters);
  Put("ROWS.mem", {F("VAZBA", TFieldType::Long), F("ID", TFieldType::Long), F("DIL", TFieldType::Alpha, 1)}, 2,
      details);
  auto master = Open("masters.mem");
  auto detail = Open("rows.mem");
  detail->SetMasterSource(master.get(), "ID");
  auto ranged = Open("rows.mem");
  const auto check = [&](int64_t m) {
    ASSERT_TRUE(master->FindKey({I(m)}));
    EXPECT_EQ(Column(*detail, "ID"), expected[m]) << "master row " << m;
    ranged->SetRange({I(m)}, {I(m)});
    EXPECT_EQ(Column(*ranged, "ID"), expected[m]) << "range " << m;
  };
  for (int64_t m = 1; m <= 40; ++m) check(m);
  for (int64_t m = 40; m >= 1; --m) check(m);
  for (const int64_t m : {16, 18, 17, 3, 39, 1, 40, 17, 2, 25, 24, 26}) check(m);
  // Rows added under earlier and later master rows move the places of those after them.
  for (const int64_t m : {2, 5, 17, 30, 40}) {
    ASSERT_TRUE(master->FindKey({I(m)}));
    detail->Insert();
    detail->FieldByName("ID").SetAsInteger(nextId);
    detail->FieldByName("DIL").SetAsString("y");
    detail->Post();
    expected[m].push_back(nextId++);
    for (const int64_t n : {m - 1, m, m + 1, int64_t{17}, int64_t{1}, int64_t{40}})
      if (n >= 1 && n <= 40) check(n);
  }
}

}  // namespace
}  // namespace dozizi::db::table_test
