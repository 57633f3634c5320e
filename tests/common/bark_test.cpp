// bark_test.cpp — bark factors, relative site class and growth-table values.
#include "common/bark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace dozizi::common {
namespace {

// Results are rounded to whole units: 100 · 0.90909 = 90.9 gives 91, 100 · 0.86956 = 86.96 gives
// 87. The way back rounds too, as 91 / 0.90909 = 100.1 gives 100. A zero volume stays zero even
// for an unknown species.
TEST(BarkFactors, ConvertByConiferOrBroadleaf) {
  EXPECT_EQ(SKurouNaBezKury(100, "SM"), 91);
  EXPECT_EQ(SKurouNaBezKury(100, "BK"), 87);
  EXPECT_EQ(SKurouNaBezKury(1000, "DG"), 909);
  EXPECT_EQ(SKurouNaBezKury(0, "SM"), 0);
  EXPECT_EQ(SKurouNaBezKury(0, "XYZ"), 0);
  EXPECT_EQ(BezKuryNaSKurou(91, "SM"), 100);
  EXPECT_EQ(BezKuryNaSKurou(87, "BK"), 100);
  EXPECT_EQ(BezKuryNaSKurou(1000, "DB"), 1150);   // 1150.00...: the literal factor, not 1.15
}

// Adding bark to the largest int would exceed its range (2147483647 / 0.86956), so the result is
// held at that limit. Negative volumes convert like positive ones: -909.09 gives -909.
TEST(BarkFactors, ExtremeVolumesStayInRange) {
  EXPECT_EQ(BezKuryNaSKurou(2147483647, "BK"), 2147483647);
  EXPECT_EQ(SKurouNaBezKury(-1000, "SM"), -909);
}

// The real variant does not round, and the shrub KR takes the broadleaf factor.
TEST(BarkFactors, RealConversionUsesTheLiteralFactors) {
  EXPECT_DOUBLE_EQ(SKurouNaBezKuryReal("SM", 1.0), 0.90909);
  EXPECT_DOUBLE_EQ(SKurouNaBezKuryReal("JD", 2.0), 2 * 0.90909);
  EXPECT_DOUBLE_EQ(SKurouNaBezKuryReal("BK", 1.0), 0.86956);
  EXPECT_DOUBLE_EQ(SKurouNaBezKuryReal("KR", 10.0), 8.6956);
}

// Lower case "pin" counts as a conifer; an unknown or empty code does not, so it falls on the
// broadleaf side.
TEST(BarkFactors, ConifersAreTheGroupsSMBOMDJDAndDG) {
  for (const char* s : {"SM", "BO", "MD", "JD", "DG", "pin", "JX"}) EXPECT_TRUE(JeJehlican(s)) << s;
  for (const char* s : {"DB", "BK", "BR", "KR", "XYZ", ""}) EXPECT_FALSE(JeJehlican(s)) << s;
}

// Row and column both count from 1; (25, 16) is the highest pair read here.
TEST(SiteClassTable, HoldsAllRows) {
  EXPECT_EQ(TabulkaBonitHodnota(1, 1), 9);
  EXPECT_EQ(TabulkaBonitHodnota(1, 8), 4);
  EXPECT_EQ(TabulkaBonitHodnota(11, 15), 4);
  EXPECT_EQ(TabulkaBonitHodnota(13, 7), 6);
  EXPECT_EQ(TabulkaBonitHodnota(23, 11), 6);
  EXPECT_EQ(TabulkaBonitHodnota(25, 6), 3);
  EXPECT_EQ(TabulkaBonitHodnota(25, 16), 1);
}

// One lookup: species code, age (vek), site index (bonita) and the expected class (trida), where 0
// means the site index lies outside the table.
struct SiteClassCase {
  const char* name;
  const char* zkratka;
  int vek, bonita, trida;
};
class RelativeSiteClass : public ::testing::TestWithParam<SiteClassCase> {};
// Two site index values share a column: 10 and 11 read column 1, 24 reads column 8 (24 / 2 - 4),
// 41 reads column 16.
TEST_P(RelativeSiteClass, ReadsRowByGroupAndAgeAndColumnBySiteIndex) {
  const auto& c = GetParam();
  EXPECT_EQ(RelativniBonitaDleTabulky(c.zkratka, c.vek, c.bonita), c.trida);
}
// The spruce ages 60, 61 and 81 sit on row limits, and site indices 9, 10, 41 and 42 on both sides
// of the column limits.
const SiteClassCase kSiteClassCases[] = {
    {"SpruceSixty", "SM", 60, 24, 4},          // row 1, column 8
    {"SpruceSixtyOne", "SM", 61, 24, 5},       // row 2
    {"SpruceOld", "SM", 81, 24, 5},            // row 3
    {"SiteIndexNineIsOutside", "SM", 60, 9, 0},
    {"SiteIndexTenIsColumnOne", "BO", 40, 10, 9},
    {"SiteIndexElevenIsColumnOne", "BO", 40, 11, 9},
    {"SiteIndexFortyOneIsColumnSixteen", "DG", 40, 41, 3},
    {"SiteIndexFortyTwoIsOutside", "SM", 60, 42, 0},
    {"AspenUsesBirchRow", "OS", 50, 22, 2},   // row 19, column 7
    {"AspenWithBlanksToo", " OS ", 50, 22, 2},
    {"PoplarUsesRow23", "TP", 50, 22, 9},
    {"ShrubUsesSpruceRows", "KR", 50, 24, 4},
    {"UnknownUsesSpruceRows", "XYZ", 90, 20, 7},
    {"LarchYoung", "MD", 50, 20, 6},         // row 9, column 6
    {"OakOld", "DB", 81, 18, 7},             // row 16, column 5
    {"HornbeamOld", "HB", 51, 22, 2},        // row 25, column 7
};
// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Bark, RelativeSiteClass, ::testing::ValuesIn(kSiteClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A growth table in memory, searched like an index: the first key at or after the values.
class TFakeGrowthTable final : public TRustovaTabulka {
 public:
  using TKey = std::tuple<std::string, int, int, int>;
  void Otevri() override { ++FOpened; }
  // Records the key before searching, so tests can check what was asked even when nothing is
  // found. Keys compare by group, then site index, then the two ages.
  std::optional<TRadekRustoveTabulky> NajdiNejblizsi(std::string_view skupina, int bonita, int vek1,
                                                     int vek2) override {
    const TKey key{std::string(skupina), bonita, vek1, vek2};
    FSearches.push_back(key);
    if (FRows.empty()) return std::nullopt;
    const auto it = FRows.lower_bound(key);
    // Past the last key the last row answers, whatever its group or site index.
    if (it == FRows.end()) return FRows.rbegin()->second;
    return it->second;
  }
  std::map<TKey, TRadekRustoveTabulky> FRows;
  std::vector<TKey> FSearches;
  int FOpened = 0;
};

class GrowthTableValues : public ::testing::Test {
 protected:
  // Rows whose second age is the first plus 5 carry the current increment; the others carry two
  // totals, which the code under test divides by the rotation.
  void SetUp() override {
    FTable.FRows[{"BO", 28, 40, 45}] = {7, 0, 0};
    FTable.FRows[{"SM", 30, 40, 45}] = {14, 0, 0};
    FTable.FRows[{"SM", 30, 40, 100}] = {0, 300, 500};
    FTable.FRows[{"SM", 30, 80, 85}] = {11, 0, 0};
    FTable.FRows[{"SM", 30, 80, 100}] = {0, 650, 1010};
    FTable.FRows[{"SM", 30, 120, 125}] = {6, 0, 0};
    FTable.FRows[{"SM", 30, 120, 130}] = {0, 800, 1400};
  }
  // Each test gets a new fixture, so the open count and the recorded searches start empty.
  TFakeGrowthTable FTable;
};

// Age 87 is searched as 80 and rotation 103 as 100. The first search serves the current increment,
// the second the means.
TEST_F(GrowthTableValues, ReadsCurrentAndMeanIncrements) {
  const THodnotyRustu h = HodnotyZRustoveTabulky(FTable, "SM", 87, 103, 30, false);
  EXPECT_EQ(FTable.FOpened, 1);
  ASSERT_EQ(FTable.FSearches.size(), 2u);
  EXPECT_EQ(FTable.FSearches[0], (TFakeGrowthTable::TKey{"SM", 30, 80, 85}));
  EXPECT_EQ(FTable.FSearches[1], (TFakeGrowthTable::TKey{"SM", 30, 80, 100}));
  EXPECT_EQ(h.beznyPrirust, 11);
  EXPECT_EQ(h.prumernyPrirust, 6);      // 650 / 100 = 6.5 → 6
  EXPECT_EQ(h.prumernaProdukce, 10);    // 1010 / 100 = 10.1
}

// Here 10.8 becomes 11, so means are rounded to the nearest whole number, not cut.
TEST_F(GrowthTableValues, OldStandsAreReadAtHundredTwenty) {
  const THodnotyRustu h = HodnotyZRustoveTabulky(FTable, "SM", 125, 140, 30, false);
  EXPECT_EQ(FTable.FSearches[0], (TFakeGrowthTable::TKey{"SM", 30, 120, 125}));
  EXPECT_EQ(FTable.FSearches[1], (TFakeGrowthTable::TKey{"SM", 30, 120, 130}));   // rotation capped at 130
  EXPECT_EQ(h.beznyPrirust, 6);
  EXPECT_EQ(h.prumernyPrirust, 6);      // 800 / 130 = 6.15
  EXPECT_EQ(h.prumernaProdukce, 11);    // 1400 / 130 = 10.8
}

// Only the search for the means is raised to age 40; the current increment is still searched from
// age 20. The means are 300 / 100 and 500 / 100.
TEST_F(GrowthTableValues, YoungStandsTakeMeansAtForty) {
  const THodnotyRustu h = HodnotyZRustoveTabulky(FTable, "SM", 25, 100, 30, false);
  EXPECT_EQ(FTable.FSearches[0], (TFakeGrowthTable::TKey{"SM", 30, 20, 25}));
  EXPECT_EQ(FTable.FSearches[1], (TFakeGrowthTable::TKey{"SM", 30, 40, 100}));
  EXPECT_EQ(h.beznyPrirust, 14);        // nearest key at or after (SM, 30, 20, 25)
  EXPECT_EQ(h.prumernyPrirust, 3);
  EXPECT_EQ(h.prumernaProdukce, 5);
}

// Rotation 3 is lowered to 0, which cannot be a divisor, so both means must come out as 0 while
// the current increment is still read.
TEST_F(GrowthTableValues, ShortRotationGivesNoMeans) {
  const THodnotyRustu h = HodnotyZRustoveTabulky(FTable, "SM", 87, 3, 30, false);
  EXPECT_EQ(FTable.FSearches[1], (TFakeGrowthTable::TKey{"SM", 30, 80, 0}));
  EXPECT_EQ(h.beznyPrirust, 11);
  EXPECT_EQ(h.prumernyPrirust, 0);
  EXPECT_EQ(h.prumernaProdukce, 0);
}

// Each call makes two searches, so indices 0, 2 and 4 are the first searches of the three calls.
TEST_F(GrowthTableValues, GroupNameComesFromTheGrowthType) {
  HodnotyZRustoveTabulky(FTable, "BOC", 40, 100, 28, false);
  EXPECT_EQ(std::get<0>(FTable.FSearches[0]), "BO");
  HodnotyZRustoveTabulky(FTable, "PIN", 40, 100, 28, false);   // no growth type: "XXX"
  EXPECT_EQ(std::get<0>(FTable.FSearches[2]), "XXX");
  HodnotyZRustoveTabulky(FTable, "JS", 40, 100, 28, false);    // beech-like
  EXPECT_EQ(std::get<0>(FTable.FSearches[4]), "BK");
}

// Bark comes off after rounding: 800 / 130 = 6.15 becomes 6, and 6 · 0.90909 = 5.45 gives 5,
// whereas converting 6.15 directly would give 6.
TEST_F(GrowthTableValues, UnderBarkConvertsEachValue) {
  const THodnotyRustu h = HodnotyZRustoveTabulky(FTable, "SM", 125, 140, 30, true);
  EXPECT_EQ(h.beznyPrirust, SKurouNaBezKury(6, "SM"));
  EXPECT_EQ(h.prumernyPrirust, SKurouNaBezKury(6, "SM"));
  EXPECT_EQ(h.prumernaProdukce, 10);   // 11 · 0.90909 = 10.0
}

// No row has site index 40, so both searches land on the last row, whose current increment is 0.
// The totals are divided by the rotation asked for, 100, not by the row's 130.
TEST_F(GrowthTableValues, AKeyPastTheEndReadsTheLastRow) {
  const THodnotyRustu h = HodnotyZRustoveTabulky(FTable, "SM", 87, 100, 40, false);
  EXPECT_EQ(h.beznyPrirust, 0);
  EXPECT_EQ(h.prumernyPrirust, 8);       // (SM, 30, 120, 130): 800 / 100
  EXPECT_EQ(h.prumernaProdukce, 14);
}

// Neither search finds a row here, and every value must then be 0.
TEST_F(GrowthTableValues, AnEmptyTableGivesZero) {
  FTable.FRows.clear();
  const THodnotyRustu h = HodnotyZRustoveTabulky(FTable, "SM", 87, 100, 40, false);
  EXPECT_EQ(h.beznyPrirust, 0);
  EXPECT_EQ(h.prumernyPrirust, 0);
  EXPECT_EQ(h.prumernaProdukce, 0);
}

}  // namespace
}  // namespace dozizi::common
