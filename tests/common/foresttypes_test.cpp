// foresttypes_test.cpp — target management sets, site-type groups and forest types of the summaries.
#include "common/foresttypes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace dozizi::common {
namespace {

TEST(TargetManagementSets, RunFromUnfilledToMountainWaterlogged) {
  const auto t = TabulkaCilHS();
  // Asserted because the rows below are taken by index; index 13 is the fourteenth row and pins
  // the order in the middle of the table.
  ASSERT_EQ(t.size(), 28u);
  EXPECT_EQ(t.front().kCilHS, "00");
  EXPECT_EQ(t.front().kNazevCilHS, "cilový HS nevyplněn");
  EXPECT_EQ(t[13].kCilHS, "39");
  EXPECT_EQ(t[13].kNazevCilHS, "Podmáčená chudá stanoviště");
  EXPECT_EQ(t.back().kCilHS, "79");
  EXPECT_EQ(t.back().kNazevCilHS, "Podmáčená stanoviště horských poloh");
}

TEST(SiteTypeGroups, HoldAllRowsWithTheirSeries) {
  const auto t = TabulkaSLT();
  // The series counted below add up to this number: 23 + 34 + 38 + 17 + 16 + 27 + 25 = 180.
  ASSERT_EQ(t.size(), 180u);
  EXPECT_EQ(t.front().kLT, "0X");
  EXPECT_EQ(t.front().kNazevLT, "Dealpinský bor");
  EXPECT_EQ(t.front().kEkologickaRada, "EXTRÉMNÍ");
  // The first 23 rows, 0 to 22, are the extreme series, so row 23 is where the next series starts.
  EXPECT_EQ(t[23].kLT, "0M");
  EXPECT_EQ(t[23].kEkologickaRada, "KYSELÁ");
  // 23 + 34 + 38 = 95 rows come before, so this is the first row of the fourth series.
  EXPECT_EQ(t[95].kLT, "1D");
  EXPECT_EQ(t[95].kNazevLT, "Obohacená habrová doubrava");
  EXPECT_EQ(t[95].kEkologickaRada, "OBOHACENÁ humusem");
  EXPECT_EQ(t.back().kLT, "9R");
  EXPECT_EQ(t.back().kNazevLT, "Vrchovištní kleč");
  EXPECT_EQ(t.back().kEkologickaRada, "PODMÁČENÁ");

  std::map<std::string, int> series;
  std::set<std::string> codes;
  for (const auto& r : t) {
    ++series[std::string(r.kEkologickaRada)];
    codes.insert(std::string(r.kLT));
  }
  // A set drops repeats, so 180 different codes for 180 rows prove that no code occurs twice.
  EXPECT_EQ(codes.size(), 180u);
  EXPECT_EQ(series, (std::map<std::string, int>{{"EXTRÉMNÍ", 23}, {"KYSELÁ", 34}, {"ŽIVNÁ", 38},
                                                {"OBOHACENÁ humusem", 17}, {"OBOHACENÁ vodou", 16},
                                                {"OGLEJENÁ", 27}, {"PODMÁČENÁ", 25}}));
}

TEST(ForestTypesOfSummary, HoldEverySiteTypeGroupUnderItsName) {
  const auto lt = TabulkaLTPlochy();
  ASSERT_EQ(lt.size(), 227u);
  std::map<std::string, std::string> names;
  // A repeated code would overwrite its earlier name and make the map smaller than the table,
  // which the size check below would show.
  for (const auto& r : lt) names[std::string(r.kLT)] = r.kNazevLT;
  EXPECT_EQ(names.size(), 227u);
  for (const auto& r : TabulkaSLT()) {
    const auto it = names.find(std::string(r.kLT));
    // Must be an assertion that stops the test, as the iterator is used right after it.
    ASSERT_NE(it, names.end()) << r.kLT;
    if (r.kLT == "5K") {
      EXPECT_EQ(it->second, "Kyselá jedlová bčina");   // stored so in the summary table
    } else {
      EXPECT_EQ(it->second, r.kNazevLT) << r.kLT;
    }
  }
}

TEST(ForestTypesOfSummary, NameTheSlopeAndWaterloggedVariants) {
  // Reading a code that is not in the map adds an empty name, so an absent variant shows up as a
  // failed comparison, not as a crash.
  std::map<std::string, std::string> names;
  for (const auto& r : TabulkaLTPlochy()) names[std::string(r.kLT)] = r.kNazevLT;
  EXPECT_EQ(names["2S9"], "Svěží buková doubrava svahová");
  EXPECT_EQ(names["0K9"], "Kyselý (dubový - bukový) bor svahový");
  EXPECT_EQ(names["0M9"], "Chudý (dubový) bor svahový");
  EXPECT_EQ(names["6D9"], "Obohacená smrková bučina svahová");
  EXPECT_EQ(names["1V9"], "Vlhká habrová doubrava podmáčená");
  EXPECT_EQ(names["7V9"], "Vlhká buková smrčina podmáčená");
  // Unlike the two V rows above, this name has the waterlogging at its start and no ending added.
  EXPECT_EQ(names["8V9"], "Podmáčená klenová smrčina");
}

TEST(ForestTypesOfSummary, FollowTheirOwnSeriesInTableOrder) {
  const auto lt = TabulkaLTPlochy();
  EXPECT_EQ(lt.front().kLT, "0X");
  // Rows 0 to 26 are the 27 extreme types, so row 27 opens the exposed series. Its 68 rows end at
  // 27 + 68 - 1 = 94, the row checked next.
  EXPECT_EQ(lt[27].kLT, "0N");
  EXPECT_EQ(lt[27].kEkologickaRada, "EXPONOVANÁ");
  EXPECT_EQ(lt[94].kLT, "5U");
  EXPECT_EQ(lt[94].kEkologickaRada, "EXPONOVANÁ");
  EXPECT_EQ(lt.back().kLT, "3U");
  EXPECT_EQ(lt.back().kEkologickaRada, "LUŽNÍ");
  std::map<std::string, int> series;
  for (const auto& r : lt) ++series[std::string(r.kEkologickaRada)];
  // The counts add up to the 227 rows of the table. The map compares by name and ignores order,
  // which is why the borders between series are checked by index above.
  EXPECT_EQ(series, (std::map<std::string, int>{{"EXTRÉMNÍ", 27}, {"EXPONOVANÁ", 68}, {"KYSELÁ", 25},
                                                {"ŽIVNÁ", 32}, {"OGLEJENÁ", 35}, {"PODMÁČENÁ", 25},
                                                {"RAŠELINNÁ", 8}, {"LUŽNÍ", 7}}));
}

}  // namespace
}  // namespace dozizi::common
