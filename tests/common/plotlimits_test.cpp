/*
 * Checks how plot numbers held as text are sorted into three ranges or none, and where the range
 * limits come from. The limits are state shared by all the tests here, so each test starts with a
 * reset. Those that need loaded limits then set the folder and read the limits, in that order,
 * before asking about a plot.
 */
#include "common/plotlimits.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/testfolder.h"

namespace dozizi::common::plotlimits_test {

namespace {

enum class TCategory { None, Bezlesi, Jine, Ostatni };

// Asks all three predicates before choosing, so an overlap of ranges fails the test instead of
// being hidden by the order of the conditional.
TCategory CategoryOf(const std::string& plot) {
  const bool b = JeKodBezlesi(plot);
  const bool j = JeKodJinePozemky(plot);
  const bool o = JeKodOstatniPlochy(plot);
  EXPECT_LE(int(b) + int(j) + int(o), 1) << plot;
  return b ? TCategory::Bezlesi : j ? TCategory::Jine : o ? TCategory::Ostatni : TCategory::None;
}

struct PlotCase {
  const char* name;
  const char* plot;
  TCategory category;
};

class PlotLimitsWithDefaults : public ::testing::TestWithParam<PlotCase> {
 protected:
  void SetUp() override {
    ResetPlotLimits();
    SetPlotLimitsFolder(folder.Path().string());   // no VADUVUZE.INI there: the defaults
    NactiMezeKodu();
  }
  void TearDown() override { ResetPlotLimits(); }
  test::TTestFolder folder;
};

TEST_P(PlotLimitsWithDefaults, SortsThePlotIntoItsRange) { EXPECT_EQ(CategoryOf(GetParam().plot), GetParam().category); }

// Both sides of each inner limit are tried: 499 and 500, 899 and 900. A blank is accepted only in
// front of the number.
const PlotCase kCases[] = {
    {"bezlesi_low", "100", TCategory::Bezlesi},       {"bezlesi_high", "499", TCategory::Bezlesi},
    {"jine_low", "500", TCategory::Jine},             {"jine_high", "899", TCategory::Jine},
    {"ostatni_low", "900", TCategory::Ostatni},       {"ostatni_high", "12000", TCategory::Ostatni},
    {"below_all", "99", TCategory::None},             {"leading_blank", " 100", TCategory::Bezlesi},
    {"trailing_blank", "100 ", TCategory::None},      {"empty", "", TCategory::None},
    {"letter", "12a", TCategory::None},               {"minus", "-5", TCategory::None},
    {"inner_blank", "1 0", TCategory::None},          {"too_big", "99999999999", TCategory::None},
};
// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(PlotLimits, PlotLimitsWithDefaults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(PlotLimits, BeforeTheFirstReadingEveryNumberIsARemainingArea) {
  ResetPlotLimits();
  EXPECT_FALSE(JeKodBezlesi("150"));
  EXPECT_FALSE(JeKodJinePozemky("150"));
  EXPECT_TRUE(JeKodOstatniPlochy("0"));
  EXPECT_TRUE(JeKodOstatniPlochy("150"));
}

TEST(PlotLimits, LimitsComeFromTheIniFileAndBadValuesTakeTheDefault) {
  test::TTestFolder folder;
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // limits are read.
  std::ofstream(folder / "vaduvuze.ini") << "[Global]\r\nSpodniMezBezlesi=200\r\nSpodniMezJine=6x0\r\n";
  ResetPlotLimits();
  SetPlotLimitsFolder(folder.Path().string());
  NactiMezeKodu();
  // With the default limit of 100, 150 would be in this range; the refusal shows that 200 was
  // read.
  EXPECT_FALSE(JeKodBezlesi("150"));
  EXPECT_TRUE(JeKodBezlesi("200"));
  EXPECT_TRUE(JeKodJinePozemky("500"));   // "6x0" is no integer: default 500
  EXPECT_TRUE(JeKodOstatniPlochy("900"));
  ResetPlotLimits();
}

}  // namespace dozizi::common::plotlimits_test
