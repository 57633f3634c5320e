// kontrolazdroje_test.cpp — the species rows of the cross-check read from PP.FST and from LHP 160 files:
// their fields, the numbering per file, and a value that is no number named with its file and row.
#include "forestunit/kontrolazdroje.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

using stores::sql::TRadekKontroly;

const std::vector<std::string> kSloupceKontroly = {"LHC_KOD", "ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"};

TEST(KontrolaZdroje, PpFstGivesOneRowPerLineWithoutBlanksAndItsUnitCode) {
  test::TTestFolder folder;
  test::WriteBytes(folder / "PP.FST", test::ExchangeDataFile(kSloupceKontroly, {{"620", " 12", "a", "1", "1 a", "1", "SM "},
                                                                                {"620", "12", "a", "1", "1 a", "2", ""}}));
  test::TScriptedUi script;
  std::string lhc;
  const auto radky = RadkyKontrolyZeStandardu(folder / "PP.FST", lhc);
  ASSERT_TRUE(radky);
  const std::vector<TRadekKontroly> ocekavane = {{12, "a", "1", "1a", "1", "SM", 1}, {12, "a", "1", "1a", "2", "", 2}};
  EXPECT_EQ(*radky, ocekavane);
  EXPECT_EQ(lhc, "620");
}

TEST(KontrolaZdroje, ALetterInAnOddOfPpFstNamesTheFileAndTheRow) {
  test::TTestFolder folder;
  test::WriteBytes(folder / "PP.FST", test::ExchangeDataFile(kSloupceKontroly, {{"620", "12", "a", "1", "1", "1", "SM"},
                                                                                {"620", "1x", "a", "1", "1", "1", "BK"}}));
  test::TScriptedUi script;
  script.ExpectMessage("Soubor \"" + (folder / "PP.FST").string() + "\", řádek 2: ODD \"1x\" není číslo.");
  std::string lhc;
  EXPECT_FALSE(RadkyKontrolyZeStandardu(folder / "PP.FST", lhc));
  EXPECT_TRUE(script.AllAnswered());
}

TEST(KontrolaZdroje, LhpFilesNumberTheirRowsFromOneEachAndTakeASpeciesOnlyWithAShare) {
  test::TTestFolder folder;
  const auto prvni = (folder / "1.01V").string(), druhy = (folder / "2.01V").string();
  test::WriteBytes(prvni, test::Lhp160Line({{2, "6"}, {3, "2"}, {4, "0"}, {5, "1"}, {7, "  7"}, {8, "a"}, {16, "1 1"}, {18, " 40"}, {23, "SM"}}) +
                              "\r\n" +
                              test::Lhp160Line({{7, "  7"}, {8, "a"}, {16, "1 1"}, {18, "0"}, {23, "BK"}}) + "\r\n");
  test::WriteBytes(druhy, test::Lhp160Line({{7, "  8"}, {8, "b"}, {16, "2"}, {18, "100"}, {23, "DB"}}) + "\r\n");
  test::TScriptedUi script;
  std::string lhc;
  const auto radky = RadkyKontrolyLHP160({prvni, druhy}, lhc);
  ASSERT_TRUE(radky);
  ASSERT_EQ(radky->size(), 3u);
  EXPECT_EQ((*radky)[0].ODD, 7);
  EXPECT_EQ((*radky)[0].DR_ZKR, "SM");
  EXPECT_EQ((*radky)[0].POR, "a");
  EXPECT_EQ((*radky)[1].DR_ZKR, "");   // no share, no species
  EXPECT_EQ((*radky)[1].ID, 2);
  EXPECT_EQ((*radky)[2].ODD, 8);
  EXPECT_EQ((*radky)[2].ID, 1);        // the second file counts from 1 again
  EXPECT_EQ(lhc.substr(0, 1), "6");

  const auto vadny = (folder / "3.01V").string();
  test::WriteBytes(vadny, test::Lhp160Line({{7, "  9"}, {8, "a"}, {16, "1"}, {18, "4x"}, {23, "SM"}}) + "\r\n");
  script.ExpectMessage("Soubor \"" + vadny + "\", řádek 1: D18 \"4x\" není číslo.");
  EXPECT_FALSE(RadkyKontrolyLHP160({prvni, vadny}, lhc));
  script.ExpectMessage("starého LHP byl špatně vybrán.");
  EXPECT_FALSE(RadkyKontrolyLHP160({(folder / "chybi.01V").string()}, lhc));
}

}  // namespace
}  // namespace dozizi::forestunit
