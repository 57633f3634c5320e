// datasetpost_test.cpp — posts of edits that change nothing, and views whose range or master link
// lies at an end of the order, on Paradox tables.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "support/testfolder.h"

namespace dozizi::db {

// Not in an anonymous namespace: the fixture shares a batch with other test files.
class DataSetPostTest : public ::testing::Test {
 protected:
  // NAVRH-like rows keyed by VAZBA;DRUH;ID: VAZBA 1..20 (every other one), DRUH 10..12, IDs rising.
  DataSetPostTest() {
    TTable t(Session);
    t.SetDatabaseName(Folder.Path().string());
    t.SetTableName("NAVRH");
    t.FieldDefs = {{"VAZBA", TFieldType::Long, 0, 0}, {"DRUH", TFieldType::Long, 0, 0}, {"ID", TFieldType::Long, 0, 0},
                   {"TEXT", TFieldType::Alpha, 10, 0}};
    t.PrimaryKeyFields = 3;
    t.CreateTable();
    t.Open();
    int64_t id = 1;
    for (int64_t vazba = 1; vazba <= 20; vazba += 2)
      for (int64_t druh = 10; druh <= 12; ++druh) {
        t.Insert();
        t.FieldByName("VAZBA").SetAsInteger(vazba);
        t.FieldByName("DRUH").SetAsInteger(druh);
        t.FieldByName("ID").SetAsInteger(id++);
        t.FieldByName("TEXT").SetAsString("r" + std::to_string(id));
        t.Post();
        Rows.push_back({vazba, druh, id - 1});
      }
    t.Close();
  }

  std::unique_ptr<TTable> OpenNavrh() {
    auto t = std::make_unique<TTable>(Session);
    t->SetDatabaseName(Folder.Path().string());
    t->SetTableName("NAVRH");
    t->Open();
    return t;
  }

  std::vector<int64_t> Ids(TTable& t) {
    std::vector<int64_t> out;
    for (t.First(); !t.Eof(); t.Next()) out.push_back(t.FieldByName("ID").AsInteger());
    return out;
  }

  struct TPostRow {
    int64_t Vazba, Druh, Id;
  };
  test::TTestFolder Folder;
  TSession Session;
  std::vector<TPostRow> Rows;   // in key order
};

// Ranges anywhere in the order, past its last row and before its first, give exactly the rows a walk
// over every row lets through.
TEST_F(DataSetPostTest, ARangeAtEitherEndOrInsideHoldsTheRowsAWalkFinds) {
  auto t = OpenNavrh();
  std::mt19937 random(40);
  std::uniform_int_distribution<int64_t> vazba(-1, 23), druh(9, 13);
  for (int i = 0; i < 300; ++i) {
    const int64_t v1 = vazba(random), v2 = v1 + vazba(random) % 3, d1 = druh(random), d2 = druh(random);
    std::vector<int64_t> expected;
    for (const TPostRow& r : Rows) {
      const bool fromStart = r.Vazba > v1 || (r.Vazba == v1 && r.Druh >= d1);
      const bool toEnd = r.Vazba < v2 || (r.Vazba == v2 && r.Druh <= d2);
      if (fromStart && toEnd) expected.push_back(r.Id);
    }
    t->SetRange({TValue{v1}, TValue{d1}}, {TValue{v2}, TValue{d2}});
    EXPECT_EQ(Ids(*t), expected) << v1 << "/" << d1 << " .. " << v2 << "/" << d2;
  }
  // A range on a parent that has no rows yet, past the last row, fills as its rows are added.
  t->SetRange({TValue{int64_t{30}}, TValue{int64_t{11}}, TValue{int64_t{0}}},
              {TValue{int64_t{30}}, TValue{int64_t{11}}, TValue{int64_t{900000}}});
  EXPECT_TRUE(t->IsEmpty());
  for (const int64_t id : {101, 102}) {
    t->Insert();
    t->FieldByName("VAZBA").SetAsInteger(30);
    t->FieldByName("DRUH").SetAsInteger(11);
    t->FieldByName("ID").SetAsInteger(id);
    t->Post();
  }
  EXPECT_EQ(Ids(*t), (std::vector<int64_t>{101, 102}));
}

// An edit posted without a change keeps the row as it was, is still a write of the table, and a
// BeforePost handler that changes the row makes it a post like any other: checked and stored.
TEST_F(DataSetPostTest, AnEditPostedUnchangedIsStillAWriteAndAHandlersChangeIsChecked) {
  const std::filesystem::path file = Folder.Path() / "NAVRH.DB";
  {
    auto t = OpenNavrh();
    auto other = OpenNavrh();
    ASSERT_TRUE(t->FindKey({TValue{int64_t{3}}, TValue{int64_t{11}}}));
    const uint64_t writes = TTableLock::WriteCount(file);
    t->Edit();
    t->Post();
    EXPECT_EQ(t->FieldByName("TEXT").AsString(), "r6");
    ASSERT_TRUE(other->FindKey({TValue{int64_t{3}}, TValue{int64_t{11}}}));
    EXPECT_EQ(other->FieldByName("ID").AsInteger(), 5);
    t->Close();
    EXPECT_GT(TTableLock::WriteCount(file), writes);   // written back on close, as any post is

    other->BeforePost = [](TDataSet& d) { d.FieldByName("TEXT").SetAsString("Жук"); };
    other->Edit();
    EXPECT_THROW(other->Post(), EDatabaseError);   // a letter the table's code page lacks
    EXPECT_EQ(other->State(), TDataSetState::Edit);
    other->Cancel();
    other->BeforePost = [](TDataSet& d) { d.FieldByName("TEXT").SetAsString("zmena"); };
    other->Edit();
    other->Post();
    other->Close();
  }
  auto t = OpenNavrh();
  ASSERT_TRUE(t->FindKey({TValue{int64_t{3}}, TValue{int64_t{11}}}));
  EXPECT_EQ(t->FieldByName("TEXT").AsString(), "zmena");
  EXPECT_EQ(t->RecordCount(), static_cast<int>(Rows.size()));
}

// An edit that sets fields to the values they hold stores its row as any post does: over a change
// that another dataset of the program posted to the row meanwhile, as before.
TEST_F(DataSetPostTest, AnEditSetToItsOwnValuesStillStoresItsRowOverAnotherDatasetsPost) {
  auto t = OpenNavrh();
  auto other = OpenNavrh();
  const std::vector<TValue> key = {TValue{int64_t{5}}, TValue{int64_t{10}}};
  ASSERT_TRUE(t->FindKey(key));
  ASSERT_TRUE(other->FindKey(key));
  t->Edit();
  other->Edit();
  other->FieldByName("TEXT").SetAsString("jina");
  other->Post();
  t->FieldByName("TEXT").SetAsString(t->FieldByName("TEXT").AsString());   // the value it holds
  t->Post();
  ASSERT_TRUE(other->FindKey(key));
  EXPECT_EQ(other->FieldByName("TEXT").AsString(), "r8");
  // Set to its own values with nothing posted between: the row reads as it was, in every dataset.
  t->Edit();
  t->FieldByName("TEXT").SetAsString("r8");
  t->FieldByName("DRUH").SetAsInteger(10);
  t->Post();
  EXPECT_EQ(t->FieldByName("TEXT").AsString(), "r8");
  ASSERT_TRUE(other->FindKey(key));
  EXPECT_EQ(other->FieldByName("ID").AsInteger(), 7);
  EXPECT_EQ(t->RecordCount(), static_cast<int>(Rows.size()));
}

// A cancelled edit leaves the row as the store holds it: the values read after the cancel are the
// stored ones, whether the edit set a field (by itself or through a handler) or another dataset
// changed the row meanwhile.
TEST_F(DataSetPostTest, ACancelledEditReadsTheStoredRowAfterward) {
  const std::vector<TValue> key = {TValue{int64_t{7}}, TValue{int64_t{12}}};
  struct TCase {
    const char* Name;
    std::function<void(TTable&, TTable&)> During;   // between Edit and Cancel of the first dataset
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"nothing set", [](TTable&, TTable&) {}, "r13"},
      {"a field set", [](TTable& t, TTable&) { t.FieldByName("TEXT").SetAsString("zmena"); }, "r13"},
      {"a field set to its own value", [](TTable& t, TTable&) { t.FieldByName("TEXT").SetAsString("r13"); }, "r13"},
      {"another dataset's post",
       [&](TTable&, TTable& other) {
         ASSERT_TRUE(other.FindKey(key));
         other.Edit();
         other.FieldByName("TEXT").SetAsString("jina");
         other.Post();
       },
       "jina"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto t = OpenNavrh();
    auto other = OpenNavrh();
    ASSERT_TRUE(t->FindKey(key));
    EXPECT_EQ(t->FieldByName("TEXT").AsString(), "r13");   // decoded before the edit
    t->Edit();
    c.During(*t, *other);
    t->Cancel();
    EXPECT_EQ(t->FieldByName("TEXT").AsString(), c.Expected);
    EXPECT_EQ(t->FieldByName("ID").AsInteger(), 12);
    t->Close();
    other->Close();
  }
  // A handler that sets a field as the edit begins makes the buffer differ from the stored row.
  auto t = OpenNavrh();
  ASSERT_TRUE(t->FindKey(key));
  t->AfterEdit = [](TDataSet& d) { d.FieldByName("TEXT").SetAsString("z handleru"); };
  const std::string stored = t->FieldByName("TEXT").AsString();
  t->Edit();
  EXPECT_EQ(t->FieldByName("TEXT").AsString(), "z handleru");
  t->Cancel();
  EXPECT_EQ(t->FieldByName("TEXT").AsString(), stored);
}

namespace datasetpost_test {

// An edit holds the row as posted only right after this dataset's own post of that row, with no field
// set and nothing changed in the store since: each case below breaks one of these.
TEST_F(DataSetPostTest, AnEditHoldsItsRowAsPostedOnlyRightAfterItsOwnPost) {
  const std::vector<TValue> key = {TValue{int64_t{7}}, TValue{int64_t{12}}};
  struct TCase {
    const char* Name;
    std::function<void(TTable&, TTable&)> Between;   // after the post and the new Edit
    bool Expected;
  };
  const std::vector<TCase> cases = {
      {"nothing", [](TTable&, TTable&) {}, true},
      {"a field set", [](TTable& t, TTable&) { t.FieldByName("TEXT").SetAsString("zmena"); }, false},
      {"another dataset's post",
       [&](TTable&, TTable& other) {
         ASSERT_TRUE(other.FindKey({TValue{int64_t{1}}, TValue{int64_t{10}}}));
         other.Edit();
         other.FieldByName("TEXT").SetAsString("jina");
         other.Post();
       },
       false},
      {"another row edited",
       [&](TTable& t, TTable&) {
         t.Cancel();
         ASSERT_TRUE(t.FindKey({TValue{int64_t{1}}, TValue{int64_t{10}}}));
         t.Edit();
       },
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto t = OpenNavrh();
    auto other = OpenNavrh();
    ASSERT_TRUE(t->FindKey(key));
    t->Edit();
    EXPECT_FALSE(t->EditsRowAsPosted());   // an edit of a row read from the file
    t->FieldByName("TEXT").SetAsString("nova");
    t->Post();
    EXPECT_FALSE(t->EditsRowAsPosted());   // not in Edit state
    t->Edit();
    c.Between(*t, *other);
    EXPECT_EQ(t->EditsRowAsPosted(), c.Expected);
    t->Cancel();
    t->Close();
    other->Close();
  }
  // A new row posted and edited again.
  auto t = OpenNavrh();
  t->Insert();
  t->FieldByName("VAZBA").SetAsInteger(30);
  t->FieldByName("DRUH").SetAsInteger(10);
  t->FieldByName("ID").SetAsInteger(100);
  t->Post();
  t->Edit();
  EXPECT_TRUE(t->EditsRowAsPosted());
  // Reopened: the row is the file's now.
  t->Cancel();
  t->Close();
  t->Open();
  ASSERT_TRUE(t->FindKey({TValue{int64_t{30}}, TValue{int64_t{10}}}));
  t->Edit();
  EXPECT_FALSE(t->EditsRowAsPosted());
}

// A posted row is refused, naming its field, when a value does not go into the Paradox field as it is
// at the edges of what the file holds (integers just past a field's limits, a NUL in a text, a number
// that is not finite, a letter the code page lacks), and taken just inside them (a text of letters the
// code page has, longer in UTF-8 than the field but not in the code page).
TEST_F(DataSetPostTest, ARowIsRefusedJustPastWhatAParadoxFieldHoldsAndTakenJustInside) {
  struct TCase {
    const char* Field;
    TValue Value;
    bool Refused;
  };
  const TCase cases[] = {
      {"S", TValue{int64_t{-32768}}, true},
      {"S", TValue{int64_t{-32767}}, false},
      {"S", TValue{int64_t{32767}}, false},
      {"L", TValue{int64_t{-2147483648LL}}, true},
      {"L", TValue{int64_t{-2147483647LL}}, false},
      {"L", TValue{int64_t{2147483647LL}}, false},
      {"N", TValue{std::numeric_limits<double>::infinity()}, true},
      {"N", TValue{std::numeric_limits<double>::quiet_NaN()}, true},
      {"N", TValue{int64_t{-5}}, false},
      {"N", TValue{-1.5e300}, false},
      {"A", TValue{std::string("ab\0cd", 5)}, true},
      {"A", TValue{std::string("Жук")}, true},
      {"A", TValue{std::string("abcde")}, false},
      {"A", TValue{std::string("žluťá")}, false},
      {"B", TValue{true}, false},
  };
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("MEZE");
  t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"S", TFieldType::Short, 0, 0}, {"L", TFieldType::Long, 0, 0},
                 {"N", TFieldType::Number, 0, 0}, {"A", TFieldType::Alpha, 5, 0}, {"B", TFieldType::Logical, 0, 0}};
  t.PrimaryKeyFields = 1;
  t.CreateTable();
  t.Open();
  int64_t id = 0;
  int stored = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " case " + std::to_string(id + 1));
    t.Insert();
    t.FieldByName("ID").SetAsInteger(++id);
    t.FieldByName("S").SetAsInteger(7);
    t.FieldByName("A").SetAsString("x");
    t.FieldByName(c.Field).SetValue(c.Value);
    if (c.Refused) {
      try {
        t.Post();
        ADD_FAILURE() << "the row was not refused";
      } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.Field + "\""), std::string::npos) << e.what();
      }
      EXPECT_EQ(t.State(), TDataSetState::Insert);
      t.Cancel();
    } else {
      EXPECT_NO_THROW(t.Post());
      ++stored;
    }
  }
  t.Close();
  t.Open();
  EXPECT_EQ(t.RecordCount(), stored);
}

// Key values are taken as their fields hold them, in a range as in a search: a text cut to its field's
// width, a number or a text for an integer field; and values the fields hold as they are find the same.
TEST_F(DataSetPostTest, KeyValuesOfAnotherKindOrWidthFindTheRowsTheirFieldsHold) {
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("KLICE");
  t.FieldDefs = {{"KOD", TFieldType::Alpha, 5, 0}, {"CISLO", TFieldType::Short, 0, 0}, {"N", TFieldType::Long, 0, 0}};
  t.PrimaryKeyFields = 2;
  t.CreateTable();
  t.Open();
  int64_t n = 0;
  for (const char* kod : {"abcde", "abcdf", "b"})
    for (int64_t cislo = 1; cislo <= 3; ++cislo) {
      t.Insert();
      t.FieldByName("KOD").SetAsString(kod);
      t.FieldByName("CISLO").SetAsInteger(cislo);
      t.FieldByName("N").SetAsInteger(++n);
      t.Post();
    }
  struct TCase {
    std::vector<TValue> Od, Do;
    std::vector<int64_t> Expected;   // N of the rows in the range
  };
  const TCase cases[] = {
      {{TValue{std::string("abcdexyz")}}, {TValue{std::string("abcdeqq")}}, {1, 2, 3}},
      {{TValue{std::string("abcde")}, TValue{2.0}}, {TValue{std::string("abcde")}, TValue{std::string("3")}}, {2, 3}},
      {{TValue{std::string("abcdf")}, TValue{int64_t{2}}}, {TValue{std::string("abcdf")}, TValue{int64_t{2}}}, {5}},
      {{TValue{std::string("abcdexx")}, TValue{int64_t{3}}}, {TValue{std::string("b")}, TValue{1.4}}, {3, 4, 5, 6, 7}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i + 1));
    t.SetRange(cases[i].Od, cases[i].Do);
    std::vector<int64_t> found;
    for (t.First(); !t.Eof(); t.Next()) found.push_back(t.FieldByName("N").AsInteger());
    EXPECT_EQ(found, cases[i].Expected);
    t.CancelRange();
    ASSERT_TRUE(t.FindKey(cases[i].Od));
    EXPECT_EQ(t.FieldByName("N").AsInteger(), cases[i].Expected.front());
  }
}

}  // namespace datasetpost_test
// A text set to fit a two-character field: one that fits is stored as given; a longer one without its
// blanks after it, then also without those before it, where that makes it fit (counted in characters,
// not bytes); one that does not fit even so is refused with the field, the value and the width, the
// field keeping what it held.
TEST_F(DataSetPostTest, AFittingTextLeavesOutItsBlanksOrIsRefusedWhole) {
  struct TCase {
    std::string Text;
    std::string Stored;   // empty: refused
  };
  const TCase cases[] = {{" 1", " 1"}, {"1", "1"}, {" 1 ", " 1"}, {"1  ", "1"}, {"  1", "1"}, {"  12  ", "12"},
                         {"žá", "žá"}, {" žá ", "žá"}, {"123", ""}, {"1 2", ""}, {" žáx", ""}};
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("UZKA");
  t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"ZNAK", TFieldType::Alpha, 2, 0}};
  t.PrimaryKeyFields = 1;
  t.CreateTable();
  t.Open();
  int64_t id = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE("\"" + c.Text + "\"");
    t.Insert();
    t.FieldByName("ID").SetAsInteger(++id);
    t.FieldByName("ZNAK").SetAsString("x");
    if (c.Stored.empty()) {
      try {
        t.FieldByName("ZNAK").SetAsFittingText(c.Text);
        ADD_FAILURE() << "taken";
      } catch (const ETooLong& e) {
        EXPECT_EQ(e.Facts().Fault, TDbFault::TooLong);
        EXPECT_EQ(e.Facts().Field, "ZNAK");
        EXPECT_EQ(e.Facts().Width, 2);
        EXPECT_NE(std::string(e.what()).find(c.Text), std::string::npos) << e.what();
      }
      EXPECT_EQ(t.FieldByName("ZNAK").AsString(), "x");
      t.Cancel();
      continue;
    }
    t.FieldByName("ZNAK").SetAsFittingText(c.Text);
    t.Post();
    EXPECT_EQ(t.FieldByName("ZNAK").AsString(), c.Stored);
  }
  t.Close();
}

// A text set into whole-number fields: a whole number's digits (blanks around them and a sign
// allowed) are stored as that number, blanks alone as no value; any other text would come out as
// another value ("1,5" as 2) and is refused with the field and the value, the field keeping what it held.
TEST_F(DataSetPostTest, AWholeNumberFieldTakesOnlyAWholeNumbersText) {
  struct TCase {
    std::string Text;
    std::string Stored;   // "!": refused
  };
  const TCase cases[] = {{"12", "12"}, {" 12 ", "12"}, {"-3", "-3"}, {"+4", "4"},  {"", ""},     {"  ", ""},
                         {"1,5", "!"}, {"1.5", "!"},  {"2,0", "!"},  {"1a", "!"}, {"abc", "!"}, {"-", "!"}};
  TTable t(Session);
  t.SetDatabaseName(Folder.Path().string());
  t.SetTableName("CELA");
  t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"KRATKE", TFieldType::Short, 0, 0}, {"DLOUHE", TFieldType::Long, 0, 0}};
  t.PrimaryKeyFields = 1;
  t.CreateTable();
  t.Open();
  int64_t id = 0;
  for (const char* pole : {"KRATKE", "DLOUHE"}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(pole) + " \"" + c.Text + "\"");
      t.Insert();
      t.FieldByName("ID").SetAsInteger(++id);
      t.FieldByName(pole).SetAsInteger(7);
      if (c.Stored == "!") {
        try {
          t.FieldByName(pole).SetAsFittingText(c.Text);
          ADD_FAILURE() << "taken as " << t.FieldByName(pole).AsString();
        } catch (const ETooLong& e) {
          EXPECT_EQ(e.Facts().Fault, TDbFault::TooLong);
          EXPECT_EQ(e.Facts().Field, pole);
          EXPECT_EQ(e.Facts().Value, c.Text);
          EXPECT_EQ(e.Facts().Width, 0);
        }
        EXPECT_EQ(t.FieldByName(pole).AsString(), "7");
        t.Cancel();
        continue;
      }
      t.FieldByName(pole).SetAsFittingText(c.Text);
      t.Post();
      EXPECT_EQ(t.FieldByName(pole).AsString(), c.Stored);
    }
  }
  t.Close();
}

}  // namespace dozizi::db
