// volumetables_test.cpp — volume tables read from the ObjULT folder: choice by species and age,
// grid values, interpolation, the form-height row above the table, and missing files.
#include "common/volumetables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "support/scripted_ui.h"
#include "support/testfolder.h"
#include "support/textvariants.h"

namespace dozizi::common::volumetables_test {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so a case can name a file in a folder that does not exist yet.
// Binary mode keeps \r\n, \n and code page bytes exactly as given. The temporary stream is closed
// at the end of the statement, so the file is complete before a loader reads it, and an existing
// file is replaced.
void Zapis(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Form factor of a tabulated volume v (m³) at diameter d (cm) and height h (m).
double F(double v, double d, double h) { return v / h / d / d * 10000; }

// A small set of tables: SM with a full grid, fir and pine by age, and a beech table with a gap.
class VolumeTables : public ::testing::Test {
 protected:
  // The files have to be on disk before the load in the last line, because the cases only query
  // what that load left behind.
  void SetUp() override {
    const fs::path dir = FFolder / "ObjULT";
    // The left side is the species abbreviation, the right side the table name. BK=BUK makes the
    // two differ, so a look-up that skips this step finds no table for BK.
    Zapis(dir / "ULT_Dreviny.txt", "SM=SM\r\nJD=JD\r\nBO=BO\r\nBK=BUK\r\n");
    // Form heights are stored in hundredths: 1200 is read as 12. The 10 m cell of SM is empty, so
    // its row starts at 15 m. JD and BO have one row for each age table.
    Zapis(dir / "HT_VV.txt",
          "x\t10\t15\t20\t25\t30\r\n"
          "SM\t\t900\t1200\t1500\t1800\r\n"
          "JD_41\r\nJD_81\r\nJD_121\r\nBO_41\r\nBO_81\r\n"
          "BUK\t500\t\t\t\t\r\n");
    // Volumes are in hundredths of a cubic metre: 22 means 0.22. Row 20 is empty at both ends,
    // which gives heights below and above a row's own range while the other rows still cover them.
    Zapis(dir / "HT_SM.txt",
          "d\t10\t15\t20\t25\t30\r\n"
          "20\t\t22\t30\t37\t\r\n"
          "\r\n"
          "24\t22\t32\t43\t54\t64\r\n"
          "28\t30\t44\t58\t73\t88\r\n"
          "32\t39\t57\t76\t95\t114\r\n");
    // Each age table holds one constant volume, 100 · (i + 1), read as 1 to 5 m³ in the order of
    // this array. A volume of 3 therefore proves that JD_121 was used, whatever the diameter and
    // height.
    const char* age[] = {"JD_41", "JD_81", "JD_121", "BO_41", "BO_81"};
    for (int i = 0; i < 5; ++i) {
      const std::string v = std::to_string(100 * (i + 1));
      Zapis(dir / ("HT_" + std::string(age[i]) + ".txt"),
            "d\t20\t30\n20\t" + v + "\t" + v + "\n30\t" + v + "\t" + v + "\n");
    }
    // Row 20 has an empty cell at 20 m between 10 and 30, a gap inside the row and not at its end.
    Zapis(dir / "ht_buk.TXT", "d\t10\t20\t30\t40\n20\t10\t\t30\t40\n30\t20\t30\t40\t50\n");   // any letter case
    NactiObjemoveTabulky();
  }

  // Status starts at 99, a value the cases never expect, so a call that leaves it unset fails here
  // and is not taken for success. Use this only for inputs that must give a volume; failing inputs
  // call ObjemDleTabulek directly.
  double Objem(const char* zkratka, int vek, double D, double H) {
    int status = 99;
    const double v = ObjemDleTabulek(zkratka, vek, status, D, H);
    EXPECT_EQ(status, 0) << zkratka << " " << D << " " << H;
    return v;
  }

  // NactiObjemoveTabulky takes no path, so this object must exist before SetUp runs and stay alive
  // for the whole case.
  test::TTestFolder FFolder;
  test::TScriptedUi FUi;   // no message is expected: every file is there
};

// Four species lead to seven tables: SM, three for JD, two for BO and BUK. Their indexes follow
// the rows of HT_VV.txt, which puts SM at 0 and BUK at 6; other cases rely on these positions.
TEST_F(VolumeTables, LoadsEveryTableOfTheList) {
  ASSERT_EQ(ObjemoveTabulky().Tabulky().size(), 7u);
  EXPECT_EQ(IndexTabulky(std::string_view("SM")), 0);
  EXPECT_EQ(IndexTabulky(std::string_view("BUK")), 6);
  EXPECT_EQ(IndexTabulky(std::string_view("sm")), -1);   // table names match exactly
  const TDrevinaULT& sm = ObjemoveTabulky().Tabulky()[0];
  EXPECT_EQ(sm.fname, "HT_SM.txt");
  // The diameter step comes from neighbouring rows, 24 − 20 = 4, and the range runs from the first
  // row to the last.
  EXPECT_EQ(sm.dmin, 20);
  EXPECT_EQ(sm.ddif, 4);
  EXPECT_EQ(sm.dmax, 32);
  // These limits equal the filled part of the SM row in HT_VV.txt, 15 to 30 m, although the header
  // of HT_SM.txt begins at 10 m.
  EXPECT_EQ(sm.dr_hmin, 15);
  EXPECT_EQ(sm.dr_hdif, 5);
  EXPECT_EQ(sm.dr_hmax, 30);
  ASSERT_EQ(sm.Tloustky.size(), 4u);   // the blank line is ignored
  const TTloustka& first = sm.Tloustky[0];
  // Indexes of the first and last filled cell, counted over all five height columns: 1 is 15 m and
  // 3 is 25 m.
  EXPECT_EQ(first.ihmin, 1);
  EXPECT_EQ(first.ihmax, 3);
  // The vector keeps one entry per height column. An empty cell before the first value becomes -1
  // and one after the last value becomes -2, so code reading v must stay within ihmin and ihmax.
  EXPECT_EQ(first.v, (std::vector<double>{-1, 0.22, 0.30, 0.37, -2}));
  // Unlike a diameter row, the form-height row drops its empty start: index 0 is 15 m and index 3
  // is 15 + 3 · 5 = 30 m.
  EXPECT_EQ(sm.VytV.v, (std::vector<double>{9, 12, 15, 18}));
  EXPECT_EQ(sm.VytV.hmin, 15);
  EXPECT_EQ(sm.VytV.hdif, 5);
  EXPECT_EQ(sm.VytV.ihmax, 3);
}

// Diameter D in cm, height H in m and the expected volume v in m³.
struct GridCase {
  const char* name;
  double D, H, v;
};
class VolumeTableGrid : public VolumeTables, public ::testing::WithParamInterface<GridCase> {};
// The volume is turned into a form factor and back, so a grid point returns its own value only up
// to rounding; hence the tolerance and not an exact comparison.
TEST_P(VolumeTableGrid, GridPointsGiveTheTabulatedVolume) {
  EXPECT_NEAR(Objem("SM", 50, GetParam().D, GetParam().H), GetParam().v, 1e-12);
}
// The first row is entered at 15 m and left at 25 m because its outer cells are empty. The last
// row is taken at both ends of the height scale, where no neighbour exists on one side.
const GridCase kGridCases[] = {
    {"FirstRowFirstValue", 20, 15, 0.22}, {"FirstRowLastValue", 20, 25, 0.37},
    {"Middle", 24, 20, 0.43},             {"LastRowLastHeight", 32, 30, 1.14},
    {"LastRowFirstHeight", 32, 10, 0.39},
};
INSTANTIATE_TEST_SUITE_P(Volume, VolumeTableGrid, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

// It is the form factor that is interpolated, not the volume. The result is then multiplied by the
// real H · D² / 10000, so averaging the volumes directly would give another number.
TEST_F(VolumeTables, InterpolatesTheFormFactorBilinearly) {
  // 26 cm lies halfway between 24 and 28 and 22.5 m halfway between 20 and 25, so the four corners
  // weigh the same.
  const double f = (F(0.43, 24, 20) + F(0.54, 24, 25) + F(0.58, 28, 20) + F(0.73, 28, 25)) / 4;
  EXPECT_NEAR(Objem("SM", 50, 26, 22.5), 22.5 * 26 * 26 * f / 10000, 1e-12);
  // 25 cm is a quarter of the way from 24 to 28, giving weights 3 and 1; 21 m is a fifth of the
  // way from 20 to 25, giving 4 and 1. The products 12, 3, 4 and 1 add up to 20.
  const double g = (3 * 4 * F(0.43, 24, 20) + 3 * 1 * F(0.54, 24, 25) + 1 * 4 * F(0.58, 28, 20) +
                    1 * 1 * F(0.73, 28, 25)) / 20;
  EXPECT_NEAR(Objem("SM", 50, 25, 21), 21 * 25 * 25 * g / 10000, 1e-12);
}

// Only the species abbreviation is matched without regard to case; the table name it leads to
// still has to match exactly.
TEST_F(VolumeTables, SpeciesNamesIgnoreLetterCase) {
  EXPECT_NEAR(Objem("sm", 50, 24, 20), 0.43, 1e-12);
}

// Below 20 cm the form factor stays that of row 20, so the volume shrinks with D²: 0.30 · 100 /
// 400 = 0.075 m³.
TEST_F(VolumeTables, BelowTheFirstClassUsesTheFirstRowsFormFactor) {
  EXPECT_NEAR(Objem("SM", 50, 10, 20), 0.30 * 10 * 10 / (20 * 20), 1e-12);
}

// The 10 m cell of row 20 is empty, so the form factor of 15 m is kept and only the height
// changes: 0.22 · 10 / 15 ≈ 0.147 m³.
TEST_F(VolumeTables, BelowARowsFirstHeightUsesItsFirstValue) {
  EXPECT_NEAR(Objem("SM", 50, 20, 10), 0.22 * 10 / 15, 1e-12);
}

TEST_F(VolumeTables, AboveARowsLastHeightUsesItsLastValue) {
  // Row 20 ends at 25 m: at 30 m the form factor is the 25 m one with the real height.
  const double f30 = F(0.37, 20, 25);
  // In numbers, 0.37 · 30 / 25 = 0.444 m³.
  EXPECT_NEAR(Objem("SM", 50, 20, 30), 30 * 400 * f30 / 10000, 1e-12);
}

// From dmax + ddif = 32 + 4 = 36 cm on, the volume is the basal area times the form height, 12 at
// 20 m. For 40 cm that is 0.12566 m² · 12 ≈ 1.508 m³. 36.0 checks that the limit itself already
// belongs to this rule.
TEST_F(VolumeTables, OneStepAboveTheTableUsesTheFormHeightAlone) {
  for (double D : {36.0, 40.0, 55.0}) {
    EXPECT_NEAR(Objem("SM", 50, D, 20), std::numbers::pi * D * D / 40000 * 12, 1e-12) << D;
  }
  // The form height follows the height of the tree: the 30 m column gives 18.
  EXPECT_NEAR(Objem("SM", 50, 40, 30), std::numbers::pi * 40 * 40 / 40000 * 18, 1e-12);
}

TEST_F(VolumeTables, BetweenTheLastClassAndOneStepAboveMixesBoth) {
  // The form height expressed as a form factor, so that it can be mixed with a table value. D²
  // cancels out: π · 12 / 4 / 20 ≈ 0.471 at any diameter.
  const double above = std::numbers::pi * 12 / 4 / 20;
  // 34 cm is 2 cm from row 32 and 2 cm from the step at 36, so both sides weigh 2 of 4: about
  // 0.371 and 0.471 give 0.421.
  const double f = (2 * F(0.76, 32, 20) + 2 * above) / 4;
  EXPECT_NEAR(Objem("SM", 50, 34, 20), 20 * 34 * 34 * f / 10000, 1e-12);
}

struct AgeCase {
  const char* name;
  const char* zkratka;
  int vek;
  const char* tabulka;
  double v;
};
class VolumeTableChoice : public VolumeTables, public ::testing::WithParamInterface<AgeCase> {};
// The table name and the volume are checked separately, because the volume comes from
// ObjemDleTabulek, which has to make the same choice itself. Diameter 20 and height 20 exist in
// each table used here.
TEST_P(VolumeTableChoice, FirAndPineTablesDependOnAge) {
  const auto& c = GetParam();
  EXPECT_EQ(ObjemoveTabulky().NazevTabulkyDreviny(c.zkratka, c.vek), c.tabulka);
  EXPECT_NEAR(Objem(c.zkratka, c.vek, 20, 20), c.v, 1e-12);
}
// The pairs sit on both sides of each limit: fir changes table after 80 and after 120, pine after
// 80. Spruce has a single table, so an age of 150 changes nothing.
const AgeCase kAgeCases[] = {
    {"FirEighty", "JD", 80, "JD_41", 1},      {"FirEightyOne", "JD", 81, "JD_81", 2},
    {"FirHundredTwenty", "JD", 120, "JD_81", 2}, {"FirHundredTwentyOne", "JD", 121, "JD_121", 3},
    {"PineEighty", "BO", 80, "BO_41", 4},     {"PineEightyOne", "BO", 81, "BO_81", 5},
    {"SpruceAnyAge", "SM", 150, "SM", 0.30},
};
INSTANTIATE_TEST_SUITE_P(Volume, VolumeTableChoice, ::testing::ValuesIn(kAgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Status is set back to 0 before each call, so each -1 must come from that call and not from the
// one before it.
TEST_F(VolumeTables, InvalidInputsGiveZeroWithStatusMinusOne) {
  int status = 0;
  EXPECT_EQ(ObjemDleTabulek("SM", 50, status, 0, 20), 0);
  EXPECT_EQ(status, -1);
  status = 0;
  EXPECT_EQ(ObjemDleTabulek("SM", 50, status, 24, 0), 0);
  EXPECT_EQ(status, -1);
  status = 0;
  EXPECT_EQ(ObjemDleTabulek("DG", 50, status, 24, 20), 0);   // not in the species list
  EXPECT_EQ(status, -1);
  status = 0;
  // This entry point takes the table name itself, without the species list or the age choice.
  EXPECT_EQ(ObjemZTabulky("XX", status, 24, 20), 0);
  EXPECT_EQ(status, -1);
}

// The empty 20 m cell lies midway between 0.10 at 10 m and 0.30 at 30 m and is filled with 0.20.
// The gap is closed in the stored row, so look-ups need no special case for it.
TEST_F(VolumeTables, AGapInsideARowIsFilledAlongTheRow) {
  const TDrevinaULT& buk = ObjemoveTabulky().Tabulky()[6];
  EXPECT_EQ(buk.Tloustky[0].v, (std::vector<double>{0.10, 0.20, 0.30, 0.40}));
  EXPECT_NEAR(Objem("BK", 50, 20, 20), 0.20, 1e-12);
}

// SetUp has already loaded the same files once, so a load that appended would leave 14 tables and
// 8 species.
TEST_F(VolumeTables, ReloadingReplacesTheTables) {
  NactiObjemoveTabulky();
  EXPECT_EQ(ObjemoveTabulky().Tabulky().size(), 7u);
  EXPECT_EQ(ObjemoveTabulky().Dreviny().size(), 4u);
}

// SM has its file while DUB and BUK have only their HT_VV.txt rows. The load must go on past the
// missing files: SM still gives volumes, and DB ends with 0 and status -1.
TEST(VolumeTablesMissing, AMissingTableFileIsReportedOnceAndItsSpeciesGetNoVolume) {
  test::TTestFolder folder;
  const fs::path dir = folder / "ObjULT";
  Zapis(dir / "ULT_Dreviny.txt", "SM=SM\nDB=DUB\nBK=BUK\n");
  Zapis(dir / "HT_VV.txt", "x\t20\t30\nSM\t1200\t1800\nDUB\t1000\t1500\nBUK\t1000\t1500\n");
  Zapis(dir / "HT_SM.txt", "d\t20\t30\n20\t30\t45\n30\t68\t100\n");
  test::TScriptedUi ui;   // no message box: one line of the log window
  NactiObjemoveTabulky();
  EXPECT_TRUE(ui.Messages().empty());
  ASSERT_EQ(ui.Logs().size(), 1u);
  EXPECT_NE(ui.Logs()[0].find("HT_DUB.txt"), std::string::npos);
  EXPECT_NE(ui.Logs()[0].find("HT_BUK.txt"), std::string::npos);   // both files in one line
  int status = 0;
  EXPECT_EQ(ObjemDleTabulek("DB", 50, status, 20, 20), 0);
  EXPECT_EQ(status, -1);
  EXPECT_NEAR(ObjemDleTabulek("SM", 50, status, 20, 20), 0.30, 1e-12);
  EXPECT_EQ(status, 0);
}

// The tables are shared by the whole process and may still hold those of an earlier case, so a
// failed load also has to leave them empty.
TEST(VolumeTablesMissing, NoFolderAtAllGivesOneLogLineAndNoVolumes) {
  test::TTestFolder folder;
  test::TScriptedUi ui;
  NactiObjemoveTabulky();
  EXPECT_TRUE(ui.Messages().empty());
  ASSERT_EQ(ui.Logs().size(), 1u);
  // Which file is missing, where the tables go, and which commands need them.
  EXPECT_NE(ui.Logs()[0].find("ULT_Dreviny.txt"), std::string::npos) << ui.Logs()[0];
  EXPECT_NE(ui.Logs()[0].find((folder / "ObjULT").string()), std::string::npos) << ui.Logs()[0];
  EXPECT_NE(ui.Logs()[0].find("exporty do standardu IS HÚL"), std::string::npos) << ui.Logs()[0];
  EXPECT_TRUE(ObjemoveTabulky().Tabulky().empty());
  int status = 0;
  EXPECT_EQ(ObjemDleTabulek("SM", 50, status, 20, 20), 0);
  EXPECT_EQ(status, -1);
}

// The folder and all three files differ in case from the names used elsewhere, which matters on a
// file system that tells cases apart. An empty log shows that none of them was reported as
// missing.
TEST(VolumeTablesFolder, FolderAndFileNamesIgnoreLetterCase) {
  test::TTestFolder folder;
  const fs::path dir = folder / "objult";
  Zapis(dir / "ult_dreviny.TXT", "SM=SM\n");
  Zapis(dir / "ht_vv.txt", "x\t20\t30\nSM\t1200\t1800\n");
  Zapis(dir / "Ht_Sm.Txt", "d\t20\t30\n20\t30\t45\n30\t68\t100\n");
  test::TScriptedUi ui;
  NactiObjemoveTabulky();
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_TRUE(ui.Logs().empty());
  int status = -1;
  EXPECT_NEAR(ObjemDleTabulek("SM", 50, status, 30, 30), 1.00, 1e-12);
  EXPECT_EQ(status, 0);
}

// The tables as an editor or another program saves them (Windows-1250, ISO-8859-2, 852, UTF-8 with and
// without a mark, UTF-16 LE and BE with and without one; CR LF, LF, CR and mixed line ends; by iconv):
// every species name letter by letter, every volume, no word in the log window. Files whose letters
// tell no code page are named in the log window with why.
TEST(VolumeTablesEncoding, EveryFileInEveryEncodingAndLineEndGivesTheSameTables) {
  // The accented species name is the only text here beyond ASCII, so it is what makes the code
  // pages differ; the other files vary only in line ends and in the width and mark of their
  // encoding.
  const std::vector<std::pair<std::string, std::string>> soubory = {
      {"ULT_Dreviny.txt", "SM=SM\r\nDB=DUB\r\nŽádná dřevina=SM\r\n"},
      {"HT_VV.txt", "x\t20\t30\r\nSM\t1200\t1800\r\nDUB\t1000\t1500\r\n"},
      {"HT_SM.txt", "d\t20\t30\r\n20\t30\t45\r\n30\t68\t100\r\n"},
      {"HT_DUB.txt", "d\t20\t30\r\n20\t25\t40\r\n30\t60\t90\r\n"}};
  // Indexed as varianty[s][v]: file s in variant v, with the label in first and the bytes in
  // second.
  std::vector<std::vector<std::pair<std::string, std::string>>> varianty;
  for (const auto& [jmeno, text] : soubory) varianty.push_back(test::KodovaniPismen(text));
  // The count of the first file is used for all four, so KodovaniPismen must return the same
  // variants in the same order for any text.
  for (std::size_t v = 0; v < varianty[0].size(); ++v) {
    SCOPED_TRACE(varianty[0][v].first);
    // A new folder for each variant, so no file of the previous encoding can be read by mistake.
    test::TTestFolder folder;
    for (std::size_t s = 0; s < soubory.size(); ++s) Zapis(folder / "ObjULT" / soubory[s].first, varianty[s][v].second);
    test::TScriptedUi ui;
    NactiObjemoveTabulky();
    EXPECT_TRUE(ui.Logs().empty()) << (ui.Logs().empty() ? "" : ui.Logs()[0]);
    // The expected names are UTF-8 whatever the file was saved in, and they keep the order of the
    // list.
    const std::vector<std::pair<std::string, std::string>> dreviny = {{"SM", "SM"}, {"DB", "DUB"}, {"Žádná dřevina", "SM"}};
    EXPECT_EQ(ObjemoveTabulky().Dreviny(), dreviny);
    int status = -1;
    EXPECT_NEAR(ObjemDleTabulek("SM", 50, status, 30, 30), 1.00, 1e-12);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(ObjemDleTabulek("DB", 50, status, 30, 30), 0.90, 1e-12);
    EXPECT_EQ(status, 0);
  }
  test::TTestFolder folder;
  for (const auto& [jmeno, text] : soubory) Zapis(folder / "ObjULT" / jmeno, text);
  // Overwrites only the species list; the other three files stay readable. The escape ends at the
  // k, which is no hex digit, so a single byte 0x9F stands between the letters, and alone it is
  // not valid UTF-8.
  Zapis(folder / "ObjULT" / "ULT_Dreviny.txt", "SM=SM\r\nka\x9Fka=SM\r\n");
  test::TScriptedUi ui;
  NactiObjemoveTabulky();
  ASSERT_FALSE(ui.Logs().empty());
  EXPECT_NE(ui.Logs()[0].find("ULT_Dreviny.txt\" má písmena, podle nichž nelze říci"), std::string::npos) << ui.Logs()[0];
}

}  // namespace
}  // namespace dozizi::common::volumetables_test
