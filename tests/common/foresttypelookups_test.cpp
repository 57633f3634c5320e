// foresttypelookups_test.cpp — PLT by forest type and the per-stand category table on fixture tables.
#include "common/foresttypelookups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::common::foresttypelookups_test {
namespace {

using db::TFieldDef;
using db::TFieldType;
using db::TValue;

// An empty text becomes a TValue without content instead of a string of length zero, so a row can
// describe an unfilled field with "".
TValue S(const char* s) { return *s ? TValue{std::string(s)} : TValue{}; }

struct TPltRow {
  const char* LT;
  // Holds either a region, such as "12", or a sub-region, such as "b"; the searches compare it
  // with both.
  const char* PLO;
  int ID;
  const char* PLT;
  const char* CIHO;
};

class PltByForestType : public ::testing::Test {
 protected:
  // tb_PLT_LT keyed by LT, PLO and a row number (several rows may share LT and PLO after blanks go).
  db::TTable& Table(const std::vector<TPltRow>& rows) {
    // A local table creates and fills the file, and FTable receives just the name. It is returned
    // closed, so the functions under test have to open it themselves and a test can see whether
    // they did.
    db::TTable t(FSession);
    t.SetTableName((FFolder / "PLT_LT.DB").string());
    t.FieldDefs = {TFieldDef{"LT", TFieldType::Alpha, 6}, TFieldDef{"PLO", TFieldType::Alpha, 4},
                   TFieldDef{"ID", TFieldType::Short}, TFieldDef{"PLT", TFieldType::Alpha, 6},
                   TFieldDef{"CIHO", TFieldType::Alpha, 4}};
    t.PrimaryKeyFields = 3;
    t.CreateTable();
    t.Open();
    for (const TPltRow& r : rows) {
      t.Append();
      t.FieldByName("LT").SetValue(S(r.LT));
      t.FieldByName("PLO").SetValue(S(r.PLO));
      // The third key field keeps rows with equal LT and PLO apart and fixes their order, on which
      // the rule about the last row depends.
      t.FieldByName("ID").SetAsInteger(r.ID);
      t.FieldByName("PLT").SetValue(S(r.PLT));
      t.FieldByName("CIHO").SetValue(S(r.CIHO));
      t.Post();
    }
    t.Close();
    FTable.SetTableName((FFolder / "PLT_LT.DB").string());
    return FTable;
  }

  // The table uses the session and the session's files lie in the folder. Members are destroyed in
  // reverse order, so this order closes the table first and ends with the folder.
  test::TTestFolder FFolder;
  db::TSession FSession;
  db::TTable FTable{FSession};
};

TEST_F(PltByForestType, EmptyTypeOrRegionAnswersEmptyWithoutOpening) {
  db::TTable& t = Table({{"1A", "12", 1, "1Ab", "21"}});
  EXPECT_EQ(NajdiPLT("", "12", "a", &t), "");
  // A region made of blanks counts as empty.
  EXPECT_EQ(NajdiPLT("1A", " ", "a", &t), "");
  // Tells an early return from a search that found nothing: the latter would have opened the
  // table.
  EXPECT_FALSE(t.Active());
  EXPECT_EQ(NajdiCIHO("", "12", "a", &t), 0);
  EXPECT_EQ(NajdiPLT("1A", "12", "a", nullptr), "");
}

TEST_F(PltByForestType, LastRowOfTheHighestLevelWins) {
  // The digit in each PLT is the level at which its row matches. The key order is "112", then the
  // two "12" rows, then "1AX". Level 2 is met first, level 5 replaces it, the second level 5
  // replaces the first, and level 3 comes last but is lower.
  db::TTable& t = Table({{"1A", "12", 1, "P5a", "1"},
                         {"1A", "12", 2, "P5b", "2"},     // level 5 again: the later one wins
                         {"1AX", "12", 3, "P3", "3"},     // level 3 comes after, but ranks lower
                         {"1A", "112", 4, "P2", "4"}});   // level 2
  EXPECT_EQ(NajdiPLT("1a", "12", "", &t), "P5b");
  // Blanks inside the type and its letter case do not matter: "1 a" finds the rows of "1A". The
  // second function follows the same choice of row and returns its CIHO as a number.
  EXPECT_EQ(NajdiCIHO("1 a", "12", "", &t), 2);
  EXPECT_TRUE(t.HasRange());   // the range stays applied
}

TEST_F(PltByForestType, SubRegionRanksAboveRegion) {
  db::TTable& t = Table({{"1A", "12", 1, "P5", "1"}, {"1A", "b", 2, "P6", "2"}, {"1AX", "c", 3, "P4", "3"}});
  // Row 1 matches the region at level 5 and row 2 the sub-region at level 6, so the sub-region
  // wins.
  EXPECT_EQ(NajdiPLT("1A", "12", "B", &t), "P6");   // the sub-region is lower-cased
  EXPECT_EQ(NajdiPLT("1A", "12", "c", &t), "P5");   // level 5 beats the contained type's level 4
  // Region "99" is in no row, which leaves the contained type "1AX" with sub-region "c".
  EXPECT_EQ(NajdiPLT("1A", "99", "c", &t), "P4");
}

TEST_F(PltByForestType, EmptySubRegionMatchesRowsWithoutOne) {
  // In the first search the row without a region equals the empty sub-region and gives P6; the row
  // with "30", which merely contains "3", gives way to it. With sub-region "x" that first row no
  // longer matches.
  db::TTable& t = Table({{"2B", "", 1, "P6", "5"}, {"2B", "30", 2, "P2", "6"}, {"2BX", "31", 3, "P1", "7"}});
  EXPECT_EQ(NajdiPLT("2B", "3", "", &t), "P6");
  EXPECT_EQ(NajdiPLT("2B", "31", "x", &t), "P1");   // contained type, contained region
  EXPECT_EQ(NajdiPLT("3C", "31", "x", &t), "");
}

TEST_F(PltByForestType, ShortenedPlt) {
  // Shortening replaces what follows the first two characters by a dash, but just for certain
  // codes: "0Kd5" becomes "0K-", while "0KD" and "1Gx" come back whole.
  db::TTable& t = Table({{"0K", "40", 1, "0Kd5", "1"}, {"0M", "40", 2, "0KD", "1"}, {"1G", "40", 3, "1Gx", "1"}});
  EXPECT_EQ(NajdiPLTZkracene("0K", "40", "", &t), "0K-");
  EXPECT_EQ(NajdiPLTZkracene("0M", "40", "", &t), "0KD");   // case counts
  EXPECT_EQ(NajdiPLTZkracene("1G", "40", "", &t), "1Gx");
  EXPECT_EQ(NajdiPLTZkracene("9X", "40", "", &t), "9X-");   // not in the table
  // Letter case decides here as well: "2DV" is shortened and "2Dv" is not. A code that is not to
  // be shortened is returned unchanged, even one like "ab".
  EXPECT_EQ(ZkratKodPLT("2DV"), "2D-");
  EXPECT_EQ(ZkratKodPLT("2Dv"), "2Dv");
  EXPECT_EQ(ZkratKodPLT("9Zg7"), "9Z-");
  EXPECT_EQ(ZkratKodPLT("ab"), "ab");
}

// --- the per-stand table

struct TKtgRow {
  // The first three fields place the row: with POR empty it belongs to a subcompartment, with DIL
  // empty too to a compartment, and ODD "0" marks the whole forest unit.
  const char* ODD;
  const char* DIL;
  const char* POR;
  int ID;
  // Both "0" and an empty text mean that the row gives no category.
  const char* Kategorie;
  const char* Poznamka;
  const char* Org;
};

class StandRows : public ::testing::Test {
 protected:
  // Works like the table of the other fixture: filled through a local object and returned closed.
  // It can also be built without the notes column.
  db::TTable& Table(const std::vector<TKtgRow>& rows, bool withNotes = true) {
    db::TTable t(FSession);
    t.SetTableName((FFolder / "PorKtg1.DB").string());
    t.FieldDefs = {TFieldDef{"ODD", TFieldType::Alpha, 4}, TFieldDef{"DIL", TFieldType::Alpha, 2},
                   TFieldDef{"POR", TFieldType::Alpha, 2}, TFieldDef{"ID", TFieldType::Long},
                   TFieldDef{"Kategorie", TFieldType::Alpha, 4}, TFieldDef{"Org_Uroven2", TFieldType::Alpha, 6}};
    // Added at the end, so the first four fields remain the key whether or not the column is
    // there.
    if (withNotes) t.FieldDefs.push_back(TFieldDef{"Poznamka", TFieldType::Alpha, 20});
    t.PrimaryKeyFields = 4;
    t.CreateTable();
    t.Open();
    for (const TKtgRow& r : rows) {
      t.Append();
      t.FieldByName("ODD").SetValue(S(r.ODD));
      t.FieldByName("DIL").SetValue(S(r.DIL));
      t.FieldByName("POR").SetValue(S(r.POR));
      t.FieldByName("ID").SetAsInteger(r.ID);
      t.FieldByName("Kategorie").SetValue(S(r.Kategorie));
      t.FieldByName("Org_Uroven2").SetValue(S(r.Org));
      if (withNotes) t.FieldByName("Poznamka").SetValue(S(r.Poznamka));
      t.Post();
    }
    t.Close();
    FTable.SetTableName((FFolder / "PorKtg1.DB").string());
    return FTable;
  }

  // Each level has a category, note and organisation of its own, so a result shows at once which
  // level it came from. The stand level also has a repeated "2", a "0" and empty notes, to show
  // what is left out when several rows are joined.
  const std::vector<TKtgRow> FRows{
      {"0", "", "", 30, "9", "celek", "U9"},      // the forest unit
      {"1", "", "", 20, "8", "oddělení", "U8"},   // compartment 1
      {"1", "a", "", 10, "7", "dílec", "U7"},     // subcompartment 1a
      {"1", "a", "1", 1, "2", "a", "U2"},         // stand 1a1
      {"1", "a", "1", 2, "0", "", "0"},
      {"1", "a", "1", 3, "2", "b", "U2"},
      {"1", "a", "1", 4, "5", "", "U5"},
  };

  test::TTestFolder FFolder;
  db::TSession FSession;
  db::TTable FTable{FSession};
};

struct TStandCase {
  const char* Name;
  const char* ODD;
  const char* DIL;
  const char* POR;
  // From here on the fields are the expected results of the three functions, in the order the test
  // calls them.
  const char* Kategorie;
  const char* Poznamky;
  const char* Org;
};

// StandRows already is a test fixture, so the parameter comes from the interface class;
// TestWithParam would bring in a second Test base.
class StandRowsCase : public StandRows, public ::testing::WithParamInterface<TStandCase> {};

TEST_P(StandRowsCase, MostSpecificLevelWithRowsIsUsed) {
  db::TTable& t = Table(FRows);
  const TStandCase& k = GetParam();
  // The three functions share one closed table and the first call opens it, so the later ones must
  // also cope with a table that is open and still limited to a range.
  EXPECT_EQ(NastavRozsahPorostu(k.ODD, k.DIL, k.POR, &t), k.Kategorie);
  EXPECT_EQ(NastavRozsahPorostu2(k.ODD, k.DIL, k.POR, &t), k.Poznamky);
  EXPECT_EQ(NastavRozsahPorostu3(k.ODD, k.DIL, k.POR, &t), k.Org);
  EXPECT_TRUE(t.HasRange());
}

// Stand 1a1 has the categories 2, 0, 2 and 5; the zero and the repeat drop out and "2/5" remains.
// Categories are joined by a slash, while every note is followed by a semicolon. Stand 1a2 has no
// rows and falls back to 1a, stand 1b1 finds neither itself nor 1b and uses compartment 1, and
// compartment 2 is absent, so the row of the forest unit answers.
INSTANTIATE_TEST_SUITE_P(
    Levels, StandRowsCase,
    ::testing::Values(TStandCase{"Stand", "1", "a", "1", "2/5", "a;b;", "U2/U5"},
                      TStandCase{"Subcompartment", "1", "a", "2", "7", "dílec;", "U7"},
                      TStandCase{"Compartment", "1", "b", "1", "8", "oddělení;", "U8"},
                      TStandCase{"ForestUnit", "2", "a", "1", "9", "celek;", "U9"}),
    [](const ::testing::TestParamInfo<TStandCase>& info) { return std::string(info.param.Name); });

TEST_F(StandRows, NoRowsAnywhereGiveTheDefaults) {
  // The single row belongs to another compartment and there is no row for the forest unit, so the
  // fallback ends with nothing. The category then defaults to "10" and the two others to an empty
  // text; a null table gives the same "10".
  db::TTable& t = Table({{"1", "a", "1", 1, "3", "x", "U3"}});
  EXPECT_EQ(NastavRozsahPorostu("2", "a", "1", &t), "10");
  EXPECT_EQ(NastavRozsahPorostu2("2", "a", "1", &t), "");
  EXPECT_EQ(NastavRozsahPorostu3("2", "a", "1", &t), "");
  EXPECT_EQ(NastavRozsahPorostu("1", "a", "1", nullptr), "10");
}

TEST_F(StandRows, OnlyZeroCategoriesGiveTen) {
  // Here the stand does have rows, but none with a usable category. The result is the same default
  // as for no rows at all.
  db::TTable& t = Table({{"1", "a", "1", 1, "0", "", "0"}, {"1", "a", "1", 2, "", "", ""}});
  EXPECT_EQ(NastavRozsahPorostu("1", "a", "1", &t), "10");
  EXPECT_EQ(NastavRozsahPorostu3("1", "a", "1", &t), "");
}

TEST_F(StandRows, TableWithoutNotesGivesNoNotes) {
  db::TTable& t = Table(FRows, false);
  // The absent column must give an empty text instead of an error, and the category must still be
  // found in the same table.
  EXPECT_EQ(NastavRozsahPorostu2("1", "a", "1", &t), "");
  EXPECT_EQ(NastavRozsahPorostu("1", "a", "1", &t), "2/5");
}

}  // namespace
}  // namespace dozizi::common::foresttypelookups_test
