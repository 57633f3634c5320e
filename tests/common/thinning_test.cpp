// thinning_test.cpp — the thinning species table and thinning percentages.
#include "common/thinning.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_ui.h"

namespace dozizi::common {
namespace {

TEST(ThinningTables, SpeciesTableHoldsAllPositionsInOrder) {
  // Positions start at 1, and abbreviations are three characters wide, so a two-letter one carries
  // a trailing blank. Comparing with "SM" would fail.
  EXPECT_EQ(DrevinaProbirkyNaPozici(1).zkratka, "SM ");
  EXPECT_EQ(DrevinaProbirkyNaPozici(1).primes, TPrimes::Deleno3);
  EXPECT_EQ(DrevinaProbirkyNaPozici(17).zkratka, "BKS");
  EXPECT_EQ(DrevinaProbirkyNaPozici(17).primes, TPrimes::Zadna);
  EXPECT_EQ(DrevinaProbirkyNaPozici(41).zkratka, "BB ");
  EXPECT_EQ(DrevinaProbirkyNaPozici(41).skupina, kSkupinaBK);
  EXPECT_EQ(DrevinaProbirkyNaPozici(51).zkratka, "BR ");
  EXPECT_EQ(DrevinaProbirkyNaPozici(51).primes, TPrimes::Krat2);
  EXPECT_EQ(DrevinaProbirkyNaPozici(kPocetDrevinProbirky).zkratka, "SOU");
  EXPECT_EQ(DrevinaProbirkyNaPozici(kPocetDrevinProbirky).skupina, kSkupinaSM);
  // Covers the rows not checked by name above; a single unpadded abbreviation would break the
  // fixed width.
  for (int i = 1; i <= kPocetDrevinProbirky; ++i) {
    EXPECT_EQ(DrevinaProbirkyNaPozici(i).zkratka.size(), 3u) << i;
  }
}

// The arguments are table, stocking and column. Limits are not treated alike: a stocking that is
// too low or an unknown table gives 0, while a stocking or column that is too high falls back to
// the last one there is.
TEST(ThinningTables, PercentagesByTableStockingAndColumn) {
  EXPECT_EQ(ProcentoProbirkyTabulka(1, 7, 1), 0);
  EXPECT_EQ(ProcentoProbirkyTabulka(1, 10, 2), 14);
  EXPECT_EQ(ProcentoProbirkyTabulka(2, 8, 1), 29);
  EXPECT_EQ(ProcentoProbirkyTabulka(3, 9, 5), 6);
  EXPECT_EQ(ProcentoProbirkyTabulka(4, 9, 3), 13);
  EXPECT_EQ(ProcentoProbirkyTabulka(5, 10, 9), 6);
  EXPECT_EQ(ProcentoProbirkyTabulka(5, 6, 3), 0);     // below stocking 7
  EXPECT_EQ(ProcentoProbirkyTabulka(2, 12, 1), 47);   // stocking read as 10
  EXPECT_EQ(ProcentoProbirkyTabulka(2, 10, 10), 6);   // column read as 9
  EXPECT_EQ(ProcentoProbirkyTabulka(6, 10, 3), 0);    // no such table
}

TEST(SpeciesAbbreviation, UpperCasesAndPadsTwoLetters) {
  std::string z = "sm";
  UpravZkratkuDreviny(z);
  EXPECT_EQ(z, "SM ");
  z = "boc";
  UpravZkratkuDreviny(z);
  EXPECT_EQ(z, "BOC");
}

TEST(SpeciesAbbreviation, TooShortShowsAMessageAndStays) {
  test::TScriptedUi ui;
  // Has to be announced before the call, which shows the message while it runs; AllAnswered then
  // confirms that it really came.
  ui.ExpectMessage("Chybné zadání dřeviny");
  std::string z = "s";
  UpravZkratkuDreviny(z);
  // The letter is put in upper case even though the input is refused, but it is not padded to
  // three characters.
  EXPECT_EQ(z, "S");
  EXPECT_TRUE(ui.AllAnswered());
}

TEST(SpeciesAbbreviation, PositionAndGroupInTheTable) {
  EXPECT_EQ(DrevinaIndexVTabulce("SOU"), 82);
  EXPECT_EQ(DrevinaIndexVTabulce("sm"), 1);
  // "SOU" holds the last position, 82, so 83 is one past the table and means not found. A caller
  // must check for it before using the result as a position. Text that is too long is not
  // shortened to a match either: "SMXX" is not read as "SM".
  EXPECT_EQ(DrevinaIndexVTabulce("XYZ"), 83);
  EXPECT_EQ(DrevinaIndexVTabulce("SMXX"), 83);
  EXPECT_EQ(SkupinaDrevinyProbirky("kos"), kSkupinaKR);
  EXPECT_EQ(SkupinaDrevinyProbirky("BKS"), kSkupinaBO);   // its own group here, not beech
  EXPECT_EQ(SkupinaDrevinyProbirky("XYZ"), kSkupinaXXX);
}

struct ThinningCase {
  const char* name;
  const char* zkratka;
  int zakmeneni;
  int vek;
  // Turns on the reduction of an admixed species: beech 16 becomes 8, spruce 24 becomes 8. The
  // doubling of birch happens with either setting.
  bool zasetrovat;
  // Matters for spruce only when bonita is 0: 'K' leads to table 1 and 'S' to table 2.
  char pismeno;
  int bonita;
  // Share in percent. The test passes 100 minus this as the other share, so the two always make up
  // the whole. The rows with 5 and 10 are corrected as admixture, the one with 25 is not.
  int podil;
  int procento;
};
class ThinningPercentage : public ::testing::TestWithParam<ThinningCase> {};
TEST_P(ThinningPercentage, FollowsTableAgeAndAdmixture) {
  const auto& c = GetParam();
  EXPECT_EQ(ProcentoTVzTabulky(c.zkratka, c.zakmeneni, c.vek, c.zasetrovat, c.pismeno, c.bonita, 100 - c.podil,
                               c.podil),
            c.procento);
}
// Columns stand for whole decades, column 1 for age 20 up to column 9 for age 100, and ages
// outside are read from the nearest end. An age between is weighted by distance: 27 takes 3 parts
// of column 1 and 7 of column 2. Exact halves go to the even number, hence 14.5 to 14 but 11.5 to
// 12. 99 marks a species without a table; for JX as admixture with the switch on it is still
// divided by three, giving 33, while KR keeps 99.
const ThinningCase kThinningCases[] = {
    // table 2, columns 3 and 4 with weight 5 each: (17·5 + 12·5) / 10 = 14.5 → 14
    {"SpruceGoodSiteHalfToEven", "SM", 10, 45, false, ' ', 26, 100, 14},
    {"SpruceSiteBelow24UsesTable1", "SM", 10, 45, false, ' ', 22, 100, 12},   // 11.5 → 12
    {"SpruceNoSiteLetterKUsesTable1", "SM", 10, 45, false, 'K', 0, 100, 12},
    {"SpruceNoSiteLetterSUsesTable2", "SM", 10, 45, false, 'S', 0, 100, 14},
    {"FirNoSiteBlankLetterUsesTable1", "JD", 9, 30, false, ' ', 0, 100, 7},
    {"StockingBelowSevenGivesZero", "SM", 6, 45, false, ' ', 26, 100, 0},
    {"StockingAboveTenReadAsTen", "SM", 12, 45, false, ' ', 26, 100, 14},
    {"YoungUsesColumnOne", "BO", 8, 15, false, ' ', 0, 100, 6},
    {"AgeHundredUsesColumnNine", "DB", 10, 100, false, ' ', 0, 100, 6},
    {"OldUsesColumnNine", "DB", 10, 135, false, ' ', 0, 100, 6},
    {"NinetyFiveInterpolates", "BK", 9, 95, false, ' ', 0, 100, 1},   // (1·5 + 1·5) / 10
    {"TwentySevenInterpolates", "BO", 10, 27, false, ' ', 0, 100, 16},   // (19·3 + 15·7) / 10 = 16.2
    {"BirchAdmixtureDoubledSwitchOff", "BR", 9, 30, false, ' ', 0, 10, 32},
    {"BirchAdmixtureDoubledSwitchOn", "BR", 9, 30, true, ' ', 0, 10, 32},
    {"BirchMainSpeciesNotDoubled", "BR", 9, 30, true, ' ', 0, 25, 16},
    {"BeechAdmixtureHalvedSwitchOn", "BK", 9, 30, true, ' ', 0, 10, 8},
    {"BeechAdmixtureUnchangedSwitchOff", "BK", 9, 30, false, ' ', 0, 10, 16},
    {"SpruceAdmixtureThirdSwitchOn", "SM", 10, 30, true, ' ', 26, 10, 8},   // 24 / 3
    {"ShrubNoTable", "KR", 10, 50, true, ' ', 0, 100, 99},
    {"ShrubAdmixtureStays99", "KR", 10, 50, true, ' ', 0, 10, 99},
    {"JXAdmixtureSwitchOnThird", "JX", 10, 50, true, ' ', 0, 10, 33},
    {"JXAdmixtureSwitchOff", "JX", 10, 50, false, ' ', 0, 10, 99},
    {"UnknownSpecies99", "XYZ", 10, 50, true, ' ', 0, 10, 99},
    {"AcaciaAdmixtureDoubled", "AK", 10, 30, false, ' ', 0, 5, 52},
};
INSTANTIATE_TEST_SUITE_P(Thinning, ThinningPercentage, ::testing::ValuesIn(kThinningCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The share of 5 and the switch set to true would call for a correction, so this row reaches the
// case where there is nothing to correct.
TEST(ThinningPercentage, ZeroIsNotCorrected) {
  // Age 20 in table 1: 0; doubling or halving leaves 0.
  EXPECT_EQ(ProcentoTVzTabulky("SM", 10, 20, true, 'K', 0, 95, 5), 0);
}

}  // namespace
}  // namespace dozizi::common
