// kontrolazdroje_test.cpp — the species rows of the cross-check read from PP.FST and from LHP 160 files:
// their fields, the numbering per file, and a value that is no number named with its file and row.
#include "forestunit/kontrolazdroje.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/sqldatabase.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

using stores::sql::TRadekKontroly;

// Every row handed to ExchangeDataFile below lists its values in this order, so a new column needs
// a value at the same place in each row. DR_ZKR comes last; left empty, it stands for a storey
// without species.
const std::vector<std::string> kSloupceKontroly = {"LHC_KOD", "ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"};

TEST(KontrolaZdroje, PpFstGivesOneRowPerLineWithoutBlanksAndItsUnitCode) {
  test::TTestFolder folder;
  // The blanks sit in three places on purpose: before the number in " 12", inside "1 a" and after
  // "SM ". They must come back as 12, "1a" and "SM".
  test::WriteBytes(folder / "PP.FST", test::ExchangeDataFile(kSloupceKontroly, {{"620", " 12", "a", "1", "1 a", "1", "SM "},
                                                                                {"620", "12", "a", "1", "1 a", "2", ""}}));
  test::TScriptedUi script;
  std::string lhc;
  const auto radky = RadkyKontrolyZeStandardu(folder / "PP.FST", lhc);
  ASSERT_TRUE(radky);
  // The last number in each row is its ID, counted from 1 in file order. The row with an empty
  // DR_ZKR is kept and takes number 2.
  const std::vector<TRadekKontroly> ocekavane = {{12, "a", "1", "1a", "1", "SM", 1}, {12, "a", "1", "1a", "2", "", 2}};
  EXPECT_EQ(*radky, ocekavane);
  EXPECT_EQ(lhc, "620");
}

TEST(KontrolaZdroje, ALetterInAnOddOfPpFstNamesTheFileAndTheRow) {
  test::TTestFolder folder;
  // The first row is good, so the message has to count up to row 2 and cannot simply name the
  // start of the file.
  test::WriteBytes(folder / "PP.FST", test::ExchangeDataFile(kSloupceKontroly, {{"620", "12", "a", "1", "1", "1", "SM"},
                                                                                {"620", "1x", "a", "1", "1", "1", "BK"}}));
  test::TScriptedUi script;
  script.ExpectMessage("Soubor \"" + (folder / "PP.FST").string() + "\", řádek 2: ODD \"1x\" není číslo.");
  std::string lhc;
  EXPECT_FALSE(RadkyKontrolyZeStandardu(folder / "PP.FST", lhc));
  // A false result alone would not show that the user was told why, so the scripted message must
  // also have been used up.
  EXPECT_TRUE(script.AllAnswered());
}

TEST(KontrolaZdroje, LhpFilesNumberTheirRowsFromOneEachAndTakeASpeciesOnlyWithAShare) {
  test::TTestFolder folder;
  const auto prvni = (folder / "1.01V").string(), druhy = (folder / "2.01V").string();
  // Only this line fills fields 2 to 5, so the unit code must come from here and outlast the later
  // lines and the second file. Field 7 comes back as ODD, 8 as POR and 23 as DR_ZKR.
  test::WriteBytes(prvni, test::Lhp160Line({{2, "6"}, {3, "2"}, {4, "0"}, {5, "1"}, {7, "  7"}, {8, "a"}, {16, "1 1"}, {18, " 40"}, {23, "SM"}}) +
                              "\r\n" +
                              test::Lhp160Line({{7, "  7"}, {8, "a"}, {16, "1 1"}, {18, "0"}, {23, "BK"}}) + "\r\n");
  test::WriteBytes(druhy, test::Lhp160Line({{7, "  8"}, {8, "b"}, {16, "2"}, {18, "100"}, {23, "DB"}}) + "\r\n");
  test::TScriptedUi script;
  std::string lhc;
  const auto radky = RadkyKontrolyLHP160({prvni, druhy}, lhc);
  ASSERT_TRUE(radky);
  // This is an ASSERT because the checks below index up to element 2.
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
  // The good two-row file is read first, yet the message must say row 1, since numbering restarts
  // with each file. One bad value refuses the whole call, good file included.
  test::WriteBytes(vadny, test::Lhp160Line({{7, "  9"}, {8, "a"}, {16, "1"}, {18, "4x"}, {23, "SM"}}) + "\r\n");
  script.ExpectMessage("Soubor \"" + vadny + "\", řádek 1: D18 \"4x\" není číslo.");
  EXPECT_FALSE(RadkyKontrolyLHP160({prvni, vadny}, lhc));
  script.ExpectMessage("starého LHP byl špatně vybrán.");
  // Nothing was written under this name, so this covers a file that does not exist.
  EXPECT_FALSE(RadkyKontrolyLHP160({(folder / "chybi.01V").string()}, lhc));
}

// An IDC database with unit 620 under serial number `id`: storey 12a1 "1a"/1 with SM and BK, storey 2
// without species.
void KontrolaIdcDatabaze(db::TSqlDatabase& d, std::int64_t id) {
  d.Execute("create table LHC (LHC_KOD integer, LHC_KOD_ID integer, LHP_OD date, LHC_NAZ varchar(40))");
  d.Execute("create table ETAZ (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(5), "
            "POR varchar(5), PSK varchar(10), ETAZ varchar(5))");
  d.Execute("create table DREVINA (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(5), "
            "POR varchar(5), PSK varchar(10), ETAZ varchar(5), DR_ZKR varchar(5))");
  // Each insert below starts with the same two placeholders, so the unit code and serial number
  // agree across all three tables.
  const db::TSqlParams k = {db::TValue(std::int64_t{620}), db::TValue(id)};
  d.Execute("insert into LHC values (?, ?, '2015-01-01', 'Cíl')", k);
  // PSK is stored with a blank while the source rows of the check hold "1a". The two sides match
  // only if the blank is dropped when the database is read.
  d.Execute("insert into ETAZ values (?, ?, 12, 1, 'a', '1', '1 a', '1')", k);
  d.Execute("insert into ETAZ values (?, ?, 12, 1, 'a', '1', '1 a', '2')", k);
  d.Execute("insert into DREVINA values (?, ?, 12, 1, 'a', '1', '1 a', '1', 'SM')", k);
  d.Execute("insert into DREVINA values (?, ?, 12, 1, 'a', '1', '1 a', '1', 'BK')", k);
}

TEST(KontrolaZdroje, TheCheckWritesOnlyTheRowsOneSideLacksIntoItsTablesBesideTheProgram) {
  test::TTestFolder folder;
  db::TSqlDatabase d;
  d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()});
  KontrolaIdcDatabaze(d, 0);
  test::TScriptedUi script;
  // SM on both sides (other IDs); storey 2 without species on both; BK only in IDC; DB twice in the source.
  const std::vector<TRadekKontroly> zdroj = {{12, "a", "1", "1a", "1", "SM", 5},
                                             {12, "a", "1", "1a", "2", "", 6},
                                             {12, "a", "1", "1a", "1", "DB", 7},
                                             {12, "a", "1", "1a", "1", "DB", 8}};
  // Rows are matched on everything but ID. SM with ID 5 and the empty storey 2 with ID 6 find
  // their partners, which leaves both DB rows for one table and BK for the other.
  const auto v = KontrolujIDC(kKontrolaStandard, zdroj, "620", "2015", d);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->NeniVIdc, folder / "NeniVIdc.DB");
  // Duplicates are not merged: both DB rows are expected, each with its own ID.
  EXPECT_EQ(stores::sql::CtiTabulkuKontroly(v->NeniVIdc),
            (std::vector<TRadekKontroly>{{12, "a", "1", "1a", "1", "DB", 7}, {12, "a", "1", "1a", "1", "DB", 8}}));
  // BK is expected with ID 1 although SM was inserted before it, so IDs on this side do not follow
  // insertion order.
  EXPECT_EQ(stores::sql::CtiTabulkuKontroly(v->NeniVIsh), (std::vector<TRadekKontroly>{{12, "a", "1", "1a", "1", "BK", 1}}));
  // This table holds the whole source, matched rows included, hence 4 and not 2.
  EXPECT_EQ(stores::sql::CtiTabulkuKontroly(folder / "TBKonISH.DB").size(), 4u);
}

TEST(KontrolaZdroje, AUnitFoundOnlyUnderSerialNumberOneIsRefusedByTheExchangeCheckOnly) {
  test::TTestFolder folder;
  db::TSqlDatabase d;
  d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()});
  KontrolaIdcDatabaze(d, 1);
  test::TScriptedUi script;
  script.ExpectMessage("hledam lhc :620: OD :2015 ale nasel jsem lhc :620: OD :");
  // Code 620 and year 2015 both fit the stored unit; the serial number 1 alone makes the exchange
  // check refuse it.
  EXPECT_FALSE(KontrolujIDC(kKontrolaStandard, {}, "620", "2015", d));
  const auto v = KontrolujIDC(kKontrolaLHP160, {}, "620", "", d);
  ASSERT_TRUE(v);
  // With an empty source every IDC row is lacking: SM, BK and the speciesless storey 2 make 3.
  EXPECT_EQ(stores::sql::CtiTabulkuKontroly(v->NeniVIsh).size(), 3u);
  script.ExpectMessage("hledam lhc :621 ale nasel jsem lhc :");
  // Accepting serial number 1 does not loosen the code itself: 621 is not in the database and is
  // refused here too.
  EXPECT_FALSE(KontrolujIDC(kKontrolaLHP160, {}, "621", "", d));
}

}  // namespace
}  // namespace dozizi::forestunit
