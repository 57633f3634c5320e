// yield_test.cpp — MZD table, intervention percentages, coppice-oak stock and volume functions.
#include "common/yield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dozizi::common {
namespace {

// ---- MZD table -------------------------------------------------------------------------------

TEST(MZDTable, HoldsAllRowsInOrder) {
  // Rows are numbered from 1, not 0. The species list has a comma at both ends, while the forest
  // types here have only a closing one.
  const strlt_MZD first = RadekTabulkyMZD(1);
  EXPECT_EQ(first.oHS, 13u);
  EXPECT_EQ(first.LT, "0M,0K,0C,0Q,0P,0O,");
  EXPECT_EQ(first.hdr, "");
  EXPECT_EQ(first.p, 5u);
  EXPECT_EQ(first.Dr, ",BK,DB,DBZ,JR,JD,DBC,BR,");
  // A row from the middle with hdr filled in, so a shift of the table by one row would show here
  // even if both ends were right.
  const strlt_MZD mid = RadekTabulkyMZD(44);
  EXPECT_EQ(mid.oHS, 47u);
  EXPECT_EQ(mid.LT, "4O,4P,");
  EXPECT_EQ(mid.hdr, "DB");
  EXPECT_EQ(mid.Dr, ",BK,JD,LP,LPV,");
  EXPECT_EQ(RadekTabulkyMZD(84).LT, "0R,1R");   // stored without the closing comma
  // Because counting starts at 1, the row count is itself the last valid row number. A share of 0
  // is a real value in this row, not a sign that something is missing.
  const strlt_MZD last = RadekTabulkyMZD(kPocetRadkuMZD);
  EXPECT_EQ(last.oHS, 3u);
  EXPECT_EQ(last.LT, "9K,9Z,9Y,");
  EXPECT_EQ(last.p, 0u);
  EXPECT_EQ(last.Dr, ",JR,");
}

// The expected share and species are the rows of the decree table, written out here (not read from
// the code's table), with the row number in the comment.
struct MZDCase {
  // Also becomes the name of the generated case, so it has to be unique and made of letters,
  // digits and underscores.
  const char* name;
  const char* lt;
  const char* hlavni;
  int podil;            // -1: none fits
  const char* dreviny;
};
class MZDForForestType : public ::testing::TestWithParam<MZDCase> {};
// A row naming the whole forest type comes before one that fits only its group, and at the same
// level the row for the main species comes before the plain one. 3K9 gives row 30 for BK but the
// plain row 28 for SM.
TEST_P(MZDForForestType, PicksExactBeforeGroupAndVariantBeforePlain) {
  const auto& c = GetParam();
  const TPredpisMZD r = MZDProLT(c.lt, c.hlavni);
  EXPECT_EQ(r.podil, c.podil);
  EXPECT_EQ(r.dreviny, c.dreviny);
}
// Rows 51 and 52 have the same share of 25 and differ only in TR at the end, so the species list
// is what tells which of them was picked.
constexpr const char* kRow51 = ",BK,JD,JV,KL,JL,JLV,JLH,LP,LPV,JS,JDO,TR,";
constexpr const char* kRow52 = ",BK,JD,JV,KL,JL,JLV,JLH,LP,LPV,JS,JDO,";
// An input that fits nothing gives -1 and an empty list, while 9K1 gives a share of 0 with a
// species; callers have to keep the two apart. Blanks in the forest type are dropped, so " 5 S1"
// behaves as 5S1.
const MZDCase kMZDCases[] = {
    {"GroupVariantForBeech", "5S1", "BK", 25, kRow52},                          // row 52
    {"GroupPlainForSpruce", "5S1", "SM", 25, kRow51},                           // row 51
    {"GroupPlainWithoutMainSpecies", "5S1", "", 25, kRow51},                    // row 51
    {"BlanksRemoved", " 5 S1", "BK", 25, kRow52},                               // row 52
    {"NothingFits", "9X1", "SM", -1, ""},
    {"EmptyForestType", "", "SM", -1, ""},
    {"ExactPlain", "3K9", "SM", 30, ",BK,JD,LP,LPV,DB,DBZ,DG,"},               // row 28
    {"ExactVariantBeatsPlain", "3K9", "BK", 30, ",BK,DB,DBZ,JD,LP,LPV,"},      // row 30
    {"ExactVariantOak", "3N4", "DB", 30, ",BK,LP,LPV,HB,BR,JD,DB,DBZ,"},       // row 8
    {"ExactWinsOverGroupVariant", "1T9", "SM", 65, ",DB,DBZ,BR,OL,"},          // row 16
    {"TwoCharacterTypeLastRowWins", "1T", "SM", 75, ",DB,DBZ,BR,OL,"},         // row 17
    {"RowWithoutClosingComma", "0R5", "SM", 1, ",BRP,KOS,"},                   // row 85
    {"SpecialForestType", "9K1", "SM", 0, ",JR,"},                             // row 89
};
INSTANTIATE_TEST_SUITE_P(Yield, MZDForForestType, ::testing::ValuesIn(kMZDCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The species is looked up in the list that MZDProLT picks for the same forest type and main
// species, so the answer for TR changes with the main species alone.
TEST(MZDForForestType, SpeciesIsMZDWhenListed) {
  EXPECT_TRUE(JeMZDProLT("lp", "5S1", "SM"));
  // Case and blanks, even inside the code, do not count: " j do" is compared as JDO.
  EXPECT_TRUE(JeMZDProLT(" j do", "5S1", "BK"));
  EXPECT_FALSE(JeMZDProLT("TR", "5S1", "BK"));   // row 52 drops TR
  EXPECT_TRUE(JeMZDProLT("TR", "5S1", "SM"));
  EXPECT_FALSE(JeMZDProLT("L", "5S1", "SM"));    // whole codes only
  // When no row fits, the answer is false for BK too, although many rows list it.
  EXPECT_FALSE(JeMZDProLT("BK", "9X1", "SM"));
}

// ---- intervention percentages ----------------------------------------------------------------

struct InterventionCase {
  const char* name;
  // The three inputs are in years; procento is the expected percentage.
  int vek, obmyti, obnovniDoba, procento;
};
class InterventionPercentage : public ::testing::TestWithParam<InterventionCase> {};
// obnovniDoba is divided by ten and rounded half to even to get the class: 15 gives 1.5 and 25
// gives 2.5, both class 2, hence the same 25 as for 20. Classes 0 and 7 are outside the table and
// give 0, whereas a decade beyond either end is limited to 0 or 7.
TEST_P(InterventionPercentage, ByDecadeAndRegenerationClass) {
  const auto& c = GetParam();
  EXPECT_EQ(TabulkovaHodnotaDleVekuATridy(c.vek, c.obmyti, c.obnovniDoba), c.procento);
}
// In the last case age minus rotation is 4294967294, more than an int holds, so the difference
// must be formed in a wider type or limited first. The result is then that of the highest decade.
const InterventionCase kInterventionCases[] = {
    {"TenBeforeRotation", 100, 110, 20, 25},
    {"FiveAfterRotation", 115, 110, 20, 100},
    {"RegenerationFiveRoundsToZero", 100, 110, 5, 0},
    {"RegenerationFifteenRoundsToTwo", 100, 110, 15, 25},
    {"RegenerationTwentyFiveRoundsToTwo", 100, 110, 25, 25},
    {"RegenerationSixtyFiveRoundsToSix", 100, 110, 65, 22},
    {"RegenerationSeventyIsOutside", 100, 110, 70, 0},
    {"YoungLimitedToDecadeZero", 50, 110, 60, 0},
    {"OldLimitedToDecadeSeven", 300, 100, 10, 100},
    {"DecadeFourClassOne", 100, 100, 10, 86},
    {"ExtremeAgesStayInTheTable", 2147483647, -2147483647, 60, 100},
};
INSTANTIATE_TEST_SUITE_P(Yield, InterventionPercentage, ::testing::ValuesIn(kInterventionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- coppice oak -----------------------------------------------------------------------------

struct CoppiceCase {
  const char* name;
  // Age in years, height in metres and the expected stock as a whole number.
  int vek, vyska, zasoba;
};
class CoppiceOakStock : public ::testing::TestWithParam<CoppiceCase> {};
// Each interpolation step is rounded to a whole number, half to even, before the next one uses it.
// Rounding halves upwards would turn the first case into 57, 78 and finally 68 instead of 67.
TEST_P(CoppiceOakStock, InterpolatesByAgeAndHeight) {
  EXPECT_EQ(TabulkaDleVekuAVysky(GetParam().vek, GetParam().vyska), GetParam().zasoba);
}
// The first case in full: 53 + 3.5 becomes 57, 75 + 2.5 becomes 77, and halfway between them is 57
// + 10 = 67. Ages are limited to 20 and 80, so age 10 at 8 m gives the same 30 as age 20. Heights
// are treated differently at the two ends: below 8 m the stock is 0, above 22 m the last slope is
// continued.
const CoppiceCase kCoppiceCases[] = {
    {"HalvesToEvenTwice", 45, 9, 67},   // 53 + 4 (3.5), 75 + 2 (2.5), 57 + 10
    {"GridPointFirst", 20, 8, 30},
    {"GridPointLast", 80, 22, 251},
    {"GridPointMiddle", 50, 16, 152},
    {"YoungAgeLimitedToTwenty", 10, 8, 30},
    {"OldAgeLimitedToEighty", 90, 14, 124},
    {"BelowEightMetres", 45, 7, 0},
    {"AboveTwentyTwoExtrapolates", 90, 30, 407},   // 251 + (251 − 212) / 2 · 8
    {"AboveTwentyTwoHalfToEven", 25, 23, 279},     // 261 + 17.5 → 18
};
INSTANTIATE_TEST_SUITE_P(Yield, CoppiceOakStock, ::testing::ValuesIn(kCoppiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- volume functions ------------------------------------------------------------------------

struct VolumeCase {
  const char* name;
  const char* zkratka;
  double d, h;
  // The first two are volumes of one tree in m³, without and with bark; the other two are the
  // stand volumes per hectare in the same order.
  double vBezKor, vKor, zasobaHaBezKor, zasobaHa;
};
class VolumeFunctions : public ::testing::TestWithParam<VolumeCase> {};
// Tree and stand volumes come from separate fits, so all four are compared. JD and DG, for
// example, share their tree volumes but not their stand volumes: 569.2 against 497.7 at 30 cm and
// 25 m.
TEST_P(VolumeFunctions, MatchTheFittedFormulas) {
  const auto& c = GetParam();
  const TTabulkoveObjemy o = TabulkoveObjemy(c.zkratka, c.d, c.h);
  // A relative tolerance, since the values run from about 0.002 to over 1300. The added 1e-12
  // keeps it above zero where the expected value is 0, as for the thin birches.
  auto near = [](double expected) { return std::fabs(expected) * 1e-9 + 1e-12; };
  EXPECT_NEAR(o.vBezKor, c.vBezKor, near(c.vBezKor));
  EXPECT_NEAR(o.vKor, c.vKor, near(c.vKor));
  EXPECT_NEAR(o.zasobaHaBezKor, c.zasobaHaBezKor, near(c.zasobaHaBezKor));
  EXPECT_NEAR(o.zasobaHa, c.zasobaHa, near(c.zasobaHa));
}
// Values computed independently from the fitted formulas; the second block covers the height caps
// of the stand-volume fits and the birch rules below 4.5 m.
const VolumeCase kVolumeCases[] = {
    {"SM_d30_h25", "SM", 30, 25, 0.795023592647, 0.800021050208, 522.70391143, 525.989588281},
    {"SM_d12_h8", "SM", 12, 8, 0.0408488507286, 0.0452182484564, 98.442602758, 108.972516749},
    {"BO_d30_h25", "BO", 30, 25, 0.776963189292, 0.781014608611, 436.624511678, 438.901259156},
    {"BO_d12_h8", "BO", 12, 8, 0.0389008552258, 0.0442736495322, 75.4509347208, 85.8718457811},
    {"MD_d30_h25", "MD", 30, 25, 0.803533579473, 0.807414376181, 471.774529329, 474.0530415},
    {"MD_d12_h8", "MD", 12, 8, 0.0426600154171, 0.0466070030142, 88.5519278622, 96.7449244551},
    {"JD_d30_h25", "JD", 30, 25, 0.872074069973, 0.875787836965, 569.247553327, 571.671719859},
    {"JD_d12_h8", "JD", 12, 8, 0.0452283575236, 0.0501814220936, 105.124628855, 116.637075982},
    {"DB_d30_h25", "DB", 30, 25, 0.877723612107, 0.848658348486, 392.258698447, 379.269299141},
    {"DB_d12_h8", "DB", 12, 8, 0.0427316839989, 0.0460516708225, 77.3377184741, 83.3463795488},
    {"BK_d30_h25", "BK", 30, 25, 0.876749153275, 0.833455780781, 398.076556304, 378.419763288},
    {"BK_d12_h8", "BK", 12, 8, 0.0450045934083, 0.0487059462617, 78.2184000333, 84.6513855627},
    {"JS_d30_h25", "JS", 30, 25, 0.818179680337, 0.749110110236, 317.09364519, 290.325048656},
    {"JS_d12_h8", "JS", 12, 8, 0.0320192760004, 0.0401466293779, 47.8270300671, 59.9668165617},
    {"BR_d30_h25", "BR", 30, 25, 0.699084590446, 0.665434910851, 340.173644562, 323.799754617},
    {"BR_d12_h8", "BR", 12, 8, 0.0199610469508, 0.0336470772503, 34.7454008936, 58.5681297601},
    {"OL_d30_h25", "OL", 30, 25, 0.744855402498, 0.747956801049, 296.710438725, 297.94586955},
    {"OL_d12_h8", "OL", 12, 8, 0.0317609425145, 0.0417133090448, 33.311820575, 43.7501584173},
    {"TP_d30_h25", "TP", 30, 25, 0.876733887492, 0.836478773365, 334.579098828, 319.216946184},
    {"TP_d12_h8", "TP", 12, 8, 0.0253093994157, 0.0362125878562, 21.2765362649, 30.4423833262},
    {"HB_d30_h25", "HB", 30, 25, 1.62919912162, 1.24933709172, 427.90924659, 328.13846175},
    {"HB_d12_h8", "HB", 12, 8, 0.0549932308624, 0.0615242457088, 53.000985968, 59.2954011315},
    {"AK_d30_h25", "AK", 30, 25, 0.903848858934, 0.771246467693, 367.973767087, 313.988854734},
    {"AK_d12_h8", "AK", 12, 8, 0.0287030698933, 0.0364217508908, 40.6182177648, 51.5410586587},
    {"DG_d30_h25", "DG", 30, 25, 0.872074069973, 0.875787836965, 497.691235323, 499.810676028},
    {"DG_d12_h8", "DG", 12, 8, 0.0452283575236, 0.0501814220936, 112.332630859, 124.63444336},
    {"SM_d40_h48", "SM", 40, 48, 2.77953940471, 2.78628032986, 1358.26609836, 1361.56015856},
    {"BO_d36_h42", "BO", 36, 42, 1.83812206164, 1.84379253288, 842.628243899, 845.22769},
    {"BK_d40_h44", "BK", 40, 44, 2.72157451676, 2.60686522332, 966.13503829, 925.4142471},
    {"DB_d40_h41", "DB", 40, 41, 2.442480196, 2.36508797276, 788.944627492, 763.946194},
    {"BR_d10_0_h4_2", "BR", 10.0, 4.2, 0, 0.0108664680838, 0, 23.0198047693},
    {"BR_d12_0_h4_2", "BR", 12.0, 4.2, 0.0017198133412, 0.0136675073369, 3.72131413165, 29.5736095184},
    {"BR_d11_h4_5", "BR", 11, 4.5, 0, 0.0137829580999, 0, 25.414756296},
};
// Names with decimal diameters or heights write an underscore for the point, because a test name
// may not contain a dot.
INSTANTIATE_TEST_SUITE_P(Yield, VolumeFunctions, ::testing::ValuesIn(kVolumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VolumeFunctions, OutsideTheValidRangeAllAreZero) {
  // The explicit std::pair in the first element fixes the type of the list; the plain braces after
  // it could not be deduced alone. 9.9 with 5.9 misses both valid ranges: d of at least 10 needs h
  // of at least 4, a thinner tree needs more height.
  for (auto [d, h] : {std::pair{5.0, 20.0}, {9.9, 5.9}, {30.0, 3.9}, {0.0, 0.0}, {-10.0, 25.0}}) {
    const TTabulkoveObjemy o = TabulkoveObjemy("SM", d, h);
    EXPECT_EQ(o.vKor, 0) << d << " " << h;
    EXPECT_EQ(o.vBezKor, 0);
    EXPECT_EQ(o.zasobaHa, 0);
    EXPECT_EQ(o.zasobaHaBezKor, 0);
  }
  EXPECT_GT(TabulkoveObjemy("SM", 10, 4).vKor, 0);   // d ≥ 10 and h ≥ 4 is valid
  // A diameter under 10 is accepted when the height reaches 6, while 5 cm is refused above even at
  // 20 m.
  EXPECT_GT(TabulkoveObjemy("SM", 6, 6).vKor, 0);
}

// An abbreviation without a fit gives zeros even for a size well inside the valid range, and no
// exception.
TEST(VolumeFunctions, ShrubsAndUnknownSpeciesHaveNoVolume) {
  EXPECT_EQ(TabulkoveObjemy("KR", 30, 25).zasobaHa, 0);
  EXPECT_EQ(TabulkoveObjemy("XYZ", 30, 25).vKor, 0);
}

TEST(VolumeFunctions, BirchBelowFourAndAHalfMetresHasNoUnderBarkVolume) {
  // The under-bark fit raises (h − 4.5) to a fractional power: below 4.5 m it gives 0, not an error.
  for (double h : {4.0, 4.2, 4.49}) {
    // The diameters stop at 11.49 on purpose: at 12 cm and 4.2 m the table above expects a small
    // under-bark volume, 0.00172, so zero does not hold for thicker trees.
    for (double d : {10.0, 11.0, 11.49}) {
      const TTabulkoveObjemy o = TabulkoveObjemy("BR", d, h);
      EXPECT_EQ(o.vBezKor, 0) << d << " " << h;
      EXPECT_EQ(o.zasobaHaBezKor, 0);
      EXPECT_GT(o.vKor, 0);
      // A negative base with a fractional exponent gives NaN in std::pow; this makes sure none
      // reaches the over-bark stand volume.
      EXPECT_TRUE(std::isfinite(o.zasobaHa));
    }
  }
}

TEST(VolumeFunctions, BasalAreaFromTheYieldTable) {
  const TTabulkoveObjemy o = TabulkoveObjemy("SM", 30, 25);
  // Stand volume divided by tree volume is the number of trees, about 657 per hectare, and each
  // adds a basal area of 0.0707 m². The constant has to be 3.14159: with full π the result moves
  // by about 4e-5, far beyond the tolerance of 1e-9.
  EXPECT_NEAR(ZakladnaZTabulek("SM", 30, 25), 3.14159 * 900 / 40000 * o.zasobaHa / o.vKor, 1e-9);
  EXPECT_NEAR(ZakladnaZTabulek("SM", 30, 25), 46.4738, 1e-3);
  // This birch does have a volume over bark, 0.0109, so the zero depends on the under-bark value
  // even though the formula above uses the over-bark ones.
  EXPECT_EQ(ZakladnaZTabulek("BR", 10, 4.2), 0);   // no volume under bark
  EXPECT_EQ(ZakladnaZTabulek("SM", 5, 20), 0);
}

}  // namespace
}  // namespace dozizi::common
