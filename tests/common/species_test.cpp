// species_test.cpp — species codes, species groups and the site-index models.
#include "common/species.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dozizi::common {
namespace {

// ---- code tables -----------------------------------------------------------------------------

TEST(SpeciesTables, HoldEveryRowInTableOrder) {
  // First and last rows are checked together with the row count constants, so a row added or
  // dropped without its constant shows up here. The middle rows catch a shift inside the table.
  EXPECT_EQ(SlovenskaDrevinaRadek(0).slovensky, "SM");
  // Czech codes are padded with a blank to three characters, Slovak ones are not.
  EXPECT_EQ(SlovenskaDrevinaRadek(0).cesky, "SM ");
  EXPECT_EQ(SlovenskaDrevinaRadek(35).slovensky, "PJ");
  EXPECT_EQ(SlovenskaDrevinaRadek(kPocetSlovenskychDrevin - 1).slovensky, "BZ");
  EXPECT_EQ(SlovenskaDrevinaRadek(kPocetSlovenskychDrevin - 1).cesky, "LMX");

  EXPECT_EQ(SlovenskyTypRadek(0).slovensky, "3305");
  EXPECT_EQ(SlovenskyTypRadek(9).slovensky, "4313");
  EXPECT_EQ(SlovenskyTypRadek(9).cesky, "4B");
  EXPECT_EQ(SlovenskyTypRadek(kPocetSlovenskychTypu - 1).slovensky, "6411");
  EXPECT_EQ(SlovenskyTypRadek(kPocetSlovenskychTypu - 1).cesky, "6J");

  EXPECT_EQ(NormalizaceZkratkyRadek(0).zkratka, "BKS");
  EXPECT_EQ(NormalizaceZkratkyRadek(12).zkratka, "PIN");
  EXPECT_EQ(NormalizaceZkratkyRadek(12).norma, "BOX");
  EXPECT_EQ(NormalizaceZkratkyRadek(kPocetNormalizaciZkratek - 1).zkratka, "VRU");
  EXPECT_EQ(NormalizaceZkratkyRadek(kPocetNormalizaciZkratek - 1).norma, "LMX");

  EXPECT_EQ(TridaDrevinyRadek(0).zkratka, "SM ");
  EXPECT_EQ(TridaDrevinyRadek(42).zkratka, "JVX");
  EXPECT_EQ(TridaDrevinyRadek(42).skupina, kSkupinaBK);
  EXPECT_EQ(TridaDrevinyRadek(kPocetTridDrevin - 1).zkratka, "SOJ");
  EXPECT_EQ(TridaDrevinyRadek(kPocetTridDrevin - 1).skupina, kSkupinaSM);
  EXPECT_EQ(TridaDrevinyRadek(kPocetTridDrevin - 1).typRustu, 4);
}

// The group must not pass kSkupinaKR (13), so no row may carry the unknown group 14; that one is
// kept for abbreviations missing from the table. The loop index or the abbreviation is printed on
// failure to point at the bad row.
TEST(SpeciesTables, EverySpeciesClassIsThreeCharactersWithAValidGroup) {
  for (int i = 0; i < kPocetTridDrevin; ++i) {
    const TTridaDreviny t = TridaDrevinyRadek(i);
    EXPECT_EQ(t.zkratka.size(), 3u) << i;
    EXPECT_LE(t.skupina, kSkupinaKR) << t.zkratka;
    EXPECT_LE(t.typRustu, 4) << t.zkratka;
  }
}

// ---- code translations -----------------------------------------------------------------------

struct CodeCase {
  const char* name;
  // A plain function pointer lets one test body serve all three translation routines, as they
  // share this signature.
  std::string (*routine)(std::string_view);
  const char* in;
  const char* out;
};
class CodeTranslation : public ::testing::TestWithParam<CodeCase> {};
TEST_P(CodeTranslation, GivesTheTableAnswerOrTheDefault) {
  EXPECT_EQ(GetParam().routine(GetParam().in), GetParam().out);
}
// Blanks are dropped and letters raised before the lookup, so " s p " is searched as SP and gives
// SMP. Each routine has its own answer for an unknown code: SLO for a Slovak species, the input
// with its blanks for a type, an empty string for normalisation.
const CodeCase kCodeCases[] = {
    {"SlovakSpruceLowerCaseKeepsPadding", SlovenskaDrevinaNaCeskou, "sm", "SM "},
    {"SlovakCodeWithBlanks", SlovenskaDrevinaNaCeskou, " s p ", "SMP"},
    {"SlovakBirchLastRowOfTable", SlovenskaDrevinaNaCeskou, "bz", "LMX"},
    {"SlovakUnknownGivesSLO", SlovenskaDrevinaNaCeskou, "QQ", "SLO"},
    {"SlovakEmptyGivesSLO", SlovenskaDrevinaNaCeskou, "", "SLO"},
    {"SlovakTypeWithLeadingBlank", SlovenskyTypNaSLT, " 4309", "4S"},
    {"SlovakTypeLastRow", SlovenskyTypNaSLT, "6411", "6J"},
    {"SlovakTypeUnknownUnchanged", SlovenskyTypNaSLT, "9999", "9999"},
    {"SlovakTypeUnknownKeepsBlanks", SlovenskyTypNaSLT, " 99 ", " 99 "},
    {"NormalisePinToBox", NormalizujZkratkuDreviny, "pin", "BOX"},
    {"NormaliseKeepsTwoLetterUnpadded", NormalizujZkratkuDreviny, "s m", "SM"},
    {"NormaliseLastRow", NormalizujZkratkuDreviny, "VRU", "LMX"},
    {"NormaliseUnknownIsEmpty", NormalizujZkratkuDreviny, "XYZ", ""},
};
// The case name becomes part of the test name, so GoogleTest needs it unique within the table and
// free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Species, CodeTranslation, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One row feeds both tests of SpeciesGroup, so each abbreviation is checked for its group and its
// growth type.
struct GroupCase {
  const char* name;
  const char* zkratka;
  int skupina;
  int typ;   // growth type of the abbreviation as written
};
class SpeciesGroup : public ::testing::TestWithParam<GroupCase> {};
TEST_P(SpeciesGroup, ComesFromTheNormalisedAbbreviation) {
  EXPECT_EQ(SkupinaDreviny(GetParam().zkratka), GetParam().skupina);
}
// The two lookups can disagree for one abbreviation: PIN lands in the pine group 1 through BOX,
// yet its growth type stays 4, the same as for an unknown code. Normalising before this lookup
// would change that result.
TEST_P(SpeciesGroup, GrowthTypeComesFromTheAbbreviationAsWritten) {
  EXPECT_EQ(TypRustuDreviny(GetParam().zkratka), GetParam().typ);
}
// Group 14 with type 4 is the answer for unknown and empty input. A row such as KR also has type
// 4, so the type alone does not tell an unknown species.
const GroupCase kGroupCases[] = {
    {"SpruceLowerCase", "sm", 0, 0},
    {"PineSynonymPin", "pin", 1, 4},   // normalised to BOX for the group, not for the growth type
    {"PineSynonymUpper", "PIN", 1, 4},
    {"OtherSoftwoodJX", "JX", 0, 0},
    {"Unknown", "XYZ", 14, 4},
    {"Empty", "", 14, 4},
    {"OakLowerCase", "db", 4, 3},
    {"OakTrailingBlank", "DB ", 4, 3},
    {"SOLHasNoNormalisationButAType", "SOL", 4, 4},
    {"LarchDahurianMDJ", "MDJ", 2, 4},
    {"Birch", "BR", 7, 2},
    {"Aspen", "OS", 9, 2},
    {"Hornbeam", "HB", 10, 2},
    {"Acacia", "AK", 11, 2},
    {"Douglas", "DG", 12, 0},
    {"Shrub", "KR", 13, 4},
    {"Yew", "TS", 13, 4},
};
INSTANTIATE_TEST_SUITE_P(Species, SpeciesGroup, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 14 is still a valid index and names the unknown group; indexes outside 0 to 14 give an empty
// string instead of reading past the names.
TEST(SpeciesGroup, NamesArePaddedToThreeCharacters) {
  EXPECT_EQ(NazevSkupiny(0), "SM ");
  EXPECT_EQ(NazevSkupiny(7), "BR ");
  EXPECT_EQ(NazevSkupiny(13), "KR ");
  EXPECT_EQ(NazevSkupiny(14), "XXX");
  EXPECT_EQ(NazevSkupiny(15), "");
  EXPECT_EQ(NazevSkupiny(-1), "");
}

// Only types 0 to 3 have a model group. Type 4 and a number out of range, such as 9, both fall to
// kSkupinaXXX.
TEST(SpeciesGroup, GrowthTypeMapsToItsModelGroup) {
  EXPECT_EQ(SkupinaRustovehoTypu(0), kSkupinaSM);
  EXPECT_EQ(SkupinaRustovehoTypu(1), kSkupinaBO);
  EXPECT_EQ(SkupinaRustovehoTypu(2), kSkupinaBK);
  EXPECT_EQ(SkupinaRustovehoTypu(3), kSkupinaDB);
  EXPECT_EQ(SkupinaRustovehoTypu(4), kSkupinaXXX);
  EXPECT_EQ(SkupinaRustovehoTypu(9), kSkupinaXXX);
}

// The last digit is the variant and the two digits before it are the code: 1453 gives 45 and 3,
// and the leading 1 goes into neither. A single digit is all variant, with code 0.
TEST(SpeciesCodes, RozlozKodSplitsDecreeCodeAndVariant) {
  EXPECT_EQ(RozlozKod(1453).kod, 45);
  EXPECT_EQ(RozlozKod(1453).varianta, 3);
  EXPECT_EQ(RozlozKod(7).kod, 0);
  EXPECT_EQ(RozlozKod(7).varianta, 7);
}

TEST(SpeciesCodes, VelkePismenoASCIIChangesOnlyAsciiLetters) {
  EXPECT_EQ(VelkePismenoASCII('a'), 'A');
  EXPECT_EQ(VelkePismenoASCII('z'), 'Z');
  EXPECT_EQ(VelkePismenoASCII('Q'), 'Q');
  EXPECT_EQ(VelkePismenoASCII('1'), '1');
  // A byte above 127 is negative where char is signed; it must come back unchanged, not be taken
  // for a letter.
  EXPECT_EQ(VelkePismenoASCII('\xE8'), '\xE8');
}

// ---- model A ---------------------------------------------------------------------------------

struct ModelACase {
  const char* name;
  int skupina;
  int varianta;
  double bonita;
};
class SiteIndexModelA : public ::testing::TestWithParam<ModelACase> {};
// The site index is the height at age 100, so at that age the curve must return its own parameter.
// The arguments go in the order age, variant, group, site index.
TEST_P(SiteIndexModelA, ReachesTheSiteIndexAtAgeHundred) {
  const auto& c = GetParam();
  EXPECT_NEAR(VyskaDleBonity(100, c.varianta, c.skupina, c.bonita), c.bonita, 1e-9);
}
// Age 0 is compared exactly, since 1 − e^0 is exactly 0 and so is its positive power.
TEST_P(SiteIndexModelA, GrowsWithAgeFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(VyskaDleBonity(0, c.varianta, c.skupina, c.bonita), 0);
  EXPECT_LT(VyskaDleBonity(40, c.varianta, c.skupina, c.bonita),
            VyskaDleBonity(80, c.varianta, c.skupina, c.bonita));
}
// The tolerance is much wider than for the curve itself, 0.01 against 1e-9, so the inverse need
// only be approximate.
TEST_P(SiteIndexModelA, InversionFindsTheSiteIndexAgain) {
  const auto& c = GetParam();
  const double h = VyskaDleBonity(70, c.varianta, c.skupina, c.bonita);
  EXPECT_NEAR(BonitaDleVysky(70, c.varianta, c.skupina, h), c.bonita, 0.01);
}
// Each site index must lie below the asymptote of its curve, otherwise the height is 0 and the
// growth and inversion tests fail.
const ModelACase kModelACases[] = {
    {"SpruceVariant1", kSkupinaSM, 1, 30}, {"SpruceVariant2", kSkupinaSM, 2, 24},
    {"SpruceVariant3", kSkupinaSM, 3, 32}, {"PineVariant1", kSkupinaBO, 1, 26},
    {"OakVariant1", kSkupinaDB, 1, 28},    {"BeechVariant1", kSkupinaBK, 1, 30},
    {"BeechVariant3", kSkupinaBK, 3, 22},
};
INSTANTIATE_TEST_SUITE_P(Species, SiteIndexModelA, ::testing::ValuesIn(kModelACases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SiteIndexModelA, Variant4UsesTheFixedRate) {
  // s = x / (1 − e^(−1.8))^(1/u): the curve meets the site index at 100 by construction.
  EXPECT_NEAR(VyskaDleBonity(100, 4, kSkupinaSM, 30), 30, 1e-9);
  // The fixed rate is 0.018 a year, hence 0.9 at 50 years and 1.8 at 100. The exponent depends on
  // the site index: for 30 it is 1 / 0.6828.
  EXPECT_NEAR(VyskaDleBonity(50, 4, kSkupinaSM, 30),
              30 * std::pow((1 - std::exp(-0.9)) / (1 - std::exp(-1.8)),
                            1 / (0.00518823 * 30 + 0.527199)),
              1e-9);
}

TEST(SiteIndexModelA, SpruceVariant1AtFiftyYears) {
  // s = 46.1221, u = 0.670385, w = −ln(1 − (30/s)^u) / 100.
  const double u = 0.670385, s = 46.1221;
  // The rate is solved from the condition that the height at 100 is 30, which gives w of about
  // 0.01384. The height at 50 then comes to about 16.4.
  const double w = -std::log(1 - std::pow(30 / s, u)) / 100;
  EXPECT_NEAR(VyskaDleBonity(50, 1, kSkupinaSM, 30), s * std::pow(1 - std::exp(-50 * w), 1 / u), 1e-9);
}

// At the asymptote 1 − (x/s)^u is 0 and above it negative, so the logarithm that yields the rate
// has no finite value. Callers get 0 there, as for a missing group or variant, and not an infinity
// or NaN.
TEST(SiteIndexModelA, GivesZeroWhereNoCurveExists) {
  EXPECT_EQ(VyskaDleBonity(50, 1, kSkupinaMD, 30), 0);            // no parameters for larch
  EXPECT_EQ(VyskaDleBonity(50, 5, kSkupinaSM, 30), 0);            // no such variant
  EXPECT_EQ(VyskaDleBonity(50, 1, kSkupinaSM, 46.1221), 0);       // at the asymptote
  EXPECT_EQ(VyskaDleBonity(50, 1, kSkupinaSM, 50), 0);            // above it
}

// The curve rises with age, so a stand 45 high at 50 years needs a site index above 45 yet below
// the asymptote 46.1221. That narrow band is where an inversion could leave the curve; the check
// asks only for a finite result above 42.
TEST(SiteIndexModelA, InversionOfATallStandStaysFinite) {
  const double b = BonitaDleVysky(50, 1, kSkupinaSM, 45);
  EXPECT_TRUE(std::isfinite(b));
  EXPECT_GT(b, 42);
}

TEST(SiteIndexModelA, InversionAtAgeHundredReturnsTheHeight) {
  EXPECT_NEAR(BonitaDleVysky(100, 1, kSkupinaSM, 30), 30, 0.001);
}

// ---- model B ---------------------------------------------------------------------------------

TEST(SiteIndexModelB, ReachesTheSiteIndexAtAgeHundredInEveryGroup) {
  // The loop stops at kSkupinaDG because the groups after it, KR and XXX, have no curve and return
  // 0.
  for (int g = 0; g <= kSkupinaDG; ++g) {
    // The value must lie inside the group's range, or it would be limited and the result at 100
    // would differ from it. One number does not suit all groups, so hornbeam and Douglas fir get
    // their own.
    double mid = 0;
    // inside every group's range
    mid = g == kSkupinaHB ? 16 : g == kSkupinaDG ? 30 : 24;
    EXPECT_NEAR(ModelovaHodnotaSkupiny(g, 100, mid), mid, 1e-9) << int(g);
  }
}

// Spruce accepts 14 to 38. The limit applies to the site index before the curve is computed, so at
// 60 years 50 gives the same height as 38.
TEST(SiteIndexModelB, LimitsTheSiteIndexToTheGroupRange) {
  EXPECT_NEAR(ModelovaHodnotaSkupiny(kSkupinaSM, 100, 50), 38, 1e-9);
  EXPECT_NEAR(ModelovaHodnotaSkupiny(kSkupinaSM, 100, 2), 14, 1e-9);
  EXPECT_DOUBLE_EQ(ModelovaHodnotaSkupiny(kSkupinaSM, 60, 50), ModelovaHodnotaSkupiny(kSkupinaSM, 60, 38));
}

TEST(SiteIndexModelB, FollowsTheCurveFormula) {
  // Spruce SI 30 at 60 years: x · ((1 − e^(−k·60)) / (1 − e^(−100·k)))^(1/c).
  auto poly = [](std::initializer_list<double> a, double x) {
    // Horner's scheme, with the coefficient of the highest power first. Reversing a list would
    // give a different polynomial.
    double v = 0;
    for (double c : a) v = v * x + c;
    return v;
  };
  const double x = 30;
  const double k = poly({6.613055e-10, -5.04623e-08, 5.442134e-07, 7.075253e-05, -0.004124547, 0.09686884}, x);
  const double c = poly({4.50891e-08, -8.505454e-06, 0.0005286943, -0.01380787, 0.1783321, -0.7748832}, x);
  // For site index 30, k is about 0.0267 and c about 0.629, so the height at 60 years is about
  // 23.5. Dividing by the value at 100 is what makes the curve pass through x there.
  const double expected = x * std::pow((1 - std::exp(-k * 60)) / (1 - std::exp(-100 * k)), 1 / c);
  EXPECT_NEAR(ModelovaHodnotaSkupiny(kSkupinaSM, 60, 30), expected, 1e-9);
  // The entry by abbreviation must reach the same curve, in lower case as well.
  EXPECT_NEAR(ModelovaHodnota("sm", 60, 30), expected, 1e-9);
  EXPECT_LT(expected, 30);
}

TEST(SiteIndexModelB, ShrubsAndUnknownSpeciesHaveNoCurve) {
  EXPECT_EQ(ModelovaHodnotaSkupiny(kSkupinaKR, 60, 30), 0);
  EXPECT_EQ(ModelovaHodnotaSkupiny(kSkupinaXXX, 60, 30), 0);
  EXPECT_EQ(ModelovaHodnota("XYZ", 60, 30), 0);
}

struct EvenFitCase {
  const char* name;
  const char* zkratka;
  int vek;
  int vyska;
  int bonita;
};
class SiteIndexEvenFit : public ::testing::TestWithParam<EvenFitCase> {};
// Candidates go in steps of two, so a height is matched to the closest curve. By the spruce
// formula above, at 50 years site index 28 gives about 19.1 and 30 about 20.7, so a height of 20
// takes 30.
TEST_P(SiteIndexEvenFit, PicksTheNearestEvenSiteIndex) {
  // Starting from -1 proves that the routine sets the difference, as the check below wants it
  // non-negative.
  double rozdil = -1;
  EXPECT_EQ(BonitaDleVekuAVysky(GetParam().zkratka, GetParam().vek, GetParam().vyska, rozdil), GetParam().bonita);
  EXPECT_GE(rozdil, 0);
  EXPECT_LT(rozdil, 2);
}
// Spruce 39 high at 100 years is above the top curve, so the maximum 38 is returned with a
// difference of 1, still under the limit of 2.
const EvenFitCase kEvenFitCases[] = {
    {"PineAtHundred", "BO", 100, 24, 24},
    {"SpruceAtHundred", "SM", 100, 30, 30},
    {"BeechAtHundred", "BK", 100, 30, 30},
    {"SpruceAtFifty", "SM", 50, 20, 30},
    {"SpruceTallerThanRangeTakesMaximum", "SM", 100, 39, 38},
    {"HornbeamAtHundred", "HB", 100, 18, 18},
};
INSTANTIATE_TEST_SUITE_P(Species, SiteIndexEvenFit, ::testing::ValuesIn(kEvenFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Age 7 is still too young for a site index and 8 is the first age tried past that limit. In the
// zero cases the difference must be written as well, so it is reset to -1 before each of them.
TEST(SiteIndexEvenFit, YoungStandsAndShrubsGiveZeroWithZeroDifference) {
  double rozdil = -1;
  EXPECT_EQ(BonitaDleVekuAVysky("SM", 7, 3, rozdil), 0);
  EXPECT_EQ(rozdil, 0);
  rozdil = -1;
  EXPECT_EQ(BonitaDleVekuAVysky("KR", 50, 3, rozdil), 0);
  EXPECT_EQ(rozdil, 0);
  EXPECT_EQ(BonitaDleVekuAVysky("SM", 8, 3, rozdil) % 2, 0);
}

// A height computed from a known site index must lead back to it. The halving stops near the
// answer, hence the tolerance of 0.05. The difference is signed here, unlike in the even fit, so
// its absolute value is checked.
TEST(SiteIndexHalving, FindsTheSiteIndexOfAModelHeight) {
  for (double si : {16.0, 25.0, 33.0}) {
    const double h = ModelovaHodnotaSkupiny(kSkupinaSM, 70, si);
    double rozdil = 99;
    EXPECT_NEAR(BonitaDleModeluSkupiny(kSkupinaSM, h, 70, rozdil), si, 0.05) << si;
    EXPECT_LE(std::fabs(rozdil), 0.1);
  }
}

TEST(SiteIndexHalving, ScalesBeyondTheRange) {
  // Taller than the best curve: f ends at the maximum and the result scales by height / model.
  double rozdil = 0;
  // At 100 years the best curve gives 38, so l is 38: a height of 45 yields 45 · 38 / 38 = 45 with
  // a difference of 7. The result may thus exceed the group's maximum.
  const double l = ModelovaHodnotaSkupiny(kSkupinaSM, 100, 38);
  EXPECT_NEAR(BonitaDleModeluSkupiny(kSkupinaSM, 45, 100, rozdil), 45 * 38 / l, 1e-9);
  EXPECT_NEAR(rozdil, 45 - l, 1e-9);
}

// At age 0 the curves all start from zero height, so no site index can be told from it. Shrubs
// have no curve to halve on.
TEST(SiteIndexHalving, AgeZeroAndShrubsGiveZero) {
  double rozdil = 5;
  EXPECT_EQ(BonitaDleModeluSkupiny(kSkupinaSM, 10, 0, rozdil), 0);
  EXPECT_EQ(BonitaDleModeluSkupiny(kSkupinaKR, 10, 50, rozdil), 0);
  EXPECT_EQ(rozdil, 0);
}

// ---- relative site index ---------------------------------------------------------------------

TEST(RelativeSiteIndex, IsLimitedToOneToNine) {
  // The spruce values follow (36 − x) / 2: 20 gives 8 and 25 gives 5.5, so halves are kept. 40
  // would give −2 and 10 would give 13, which are cut to 1 and 9. AbsolutniBonita goes the other
  // way, 36 − 2 · 3 = 30.
  EXPECT_EQ(RelativniBonita(kSkupinaSM, 40), 1);
  EXPECT_EQ(RelativniBonita(kSkupinaSM, 20), 8);
  EXPECT_EQ(RelativniBonita(kSkupinaSM, 25), 5.5);
  EXPECT_EQ(RelativniBonita(kSkupinaSM, 10), 9);
  EXPECT_EQ(RelativniBonita(kSkupinaHB, 20), 2);
  EXPECT_EQ(RelativniBonita(kSkupinaDG, 30), 5);
  EXPECT_EQ(AbsolutniBonita(kSkupinaSM, 3), 30);
  EXPECT_EQ(AbsolutniBonita(kSkupinaAK, 1), 24);
}

// Without a base there is nothing to convert from, and 0 lies outside the 1 to 9 scale, so it
// cannot be mistaken for a real relative value.
TEST(RelativeSiteIndex, GroupsWithoutBaseGiveZero) {
  EXPECT_EQ(RelativniBonita(kSkupinaKR, 20), 0);
  EXPECT_EQ(AbsolutniBonita(kSkupinaXXX, 3), 0);
}

}  // namespace
}  // namespace dozizi::common
