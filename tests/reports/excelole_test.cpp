// excelole_test.cpp — the workbook routines of the reports on templates built in code.
#include "reports/excelole.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rowview/rowview_testutil.h"
#include "support/scripted_ui.h"
#include "support/sheettemplate.h"
#include "support/testfolder.h"

namespace dozizi::reports {
namespace {

namespace fs = std::filesystem;
using test::TSablonaListu;

// Runs the workbook routines of the reports from template to saved file. A test builds a template
// in code, saves it under "sablony", opens it with otevriSablonu, calls the routines and checks
// the cells in memory, in several tests also in the saved file through OverVLibreOffice. The
// routines take no workbook argument: they share the current one, which AktualniSesit returns, so
// a template must be opened before anything is written, and each step sees the rows as the steps
// before it left them. The fixture gives the templates and the results separate folders under Dir.
class ExcelRoutines : public rowview::test::TRowViewTest {
 protected:
  void SetUp() override {
    TRowViewTest::SetUp();
    fs::create_directories(Dir / "sablony");
    fs::create_directories(Dir / "zdroj");
  }
  void TearDown() override {
    // The current workbook is shared state outside the fixture, so it is closed here, or it would
    // still be assigned when the next test starts.
    zavriVsechnySesity();
    TRowViewTest::TearDown();
  }
  std::string Zdroj() const { return (Dir / "zdroj").string(); }
  test::TTestFolder Dir;
};

TEST_F(ExcelRoutines, NumbersBelowTheSkipLimitAreLeftOutOnlyWithTheFlag) {
  TSablonaListu().Text(1, 1, "hlavička").Uloz(Dir / "sablony" / "cisla.xltx");
  otevriSablonu(CestaSablony("cisla"), true);
  ASSERT_TRUE(jePrirazen());
  struct {
    long Radek;
    bool Vynechat;
    double Cislo;
    // No value means that the cell must hold no number, which differs from a written 0: row 5
    // passes 0 without the flag and expects 0.0. The limit applies to the magnitude, since
    // -0.000009 is left out like 0.000009, while 0.00002 is written even with the flag.
    std::optional<double> Zapsano;
  } pripady[] = {{2, true, 0.000009, std::nullopt}, {3, true, -0.000009, std::nullopt}, {4, true, 0.00002, 0.00002},
                 {5, false, 0, 0.0},              {6, false, 0.000009, 0.000009},      {7, true, 12.5, 12.5}};
  for (const auto& p : pripady) zapisCislo(p.Radek, 2, p.Vynechat, p.Cislo);
  for (const auto& p : pripady) EXPECT_EQ(AktualniSesit()->Cislo(p.Radek, 2), p.Zapsano) << p.Radek;
  // SetUp creates only "zdroj", so the save itself has to create "vypocty" below it.
  ASSERT_TRUE(ulozDoVypoctu(Zdroj(), "cisla"));
  EXPECT_TRUE(fs::exists(Dir / "zdroj" / "vypocty" / "cisla.xlsx"));
  test::OverVLibreOffice(Dir / "zdroj" / "vypocty" / "cisla.xlsx",
                         {{1, 1, "hlavička"}, {2, 2, ""}, {4, 2, "2e-05"}, {5, 2, "0"}, {7, 2, "12.5"}});
}

TEST_F(ExcelRoutines, RowRoutinesCountDeletedRowsAndSumHeights) {
  TSablonaListu t;
  for (long r = 1; r <= 12; ++r) t.Cislo(r, 1, static_cast<double>(r));
  t.Vyska(7, 30).Vyska(8, 20);
  t.Uloz(Dir / "sablony" / "radky.xltx");
  otevriSablonu(CestaSablony("radky"), false);
  // A first row after the last is an empty range with height 0. In the next check row 6 has no
  // height of its own and counts with the default 12.75, giving 62.75 in total.
  EXPECT_DOUBLE_EQ(vyskaRadku(7, 6), 0);
  EXPECT_DOUBLE_EQ(vyskaRadku(6, 8), 12.75 + 30 + 20);
  double vyska = 1;
  // The heights of rows 7 and 8 are added to what the variable already holds: 1 + 30 + 20 = 51.
  // The call that really copies adds the same 50 again and ends at 101.
  kopirujRadkyNa(7, 8, 20, false, vyska);   // counted, not copied
  EXPECT_DOUBLE_EQ(vyska, 51);
  EXPECT_EQ(AktualniSesit()->Text(20, 1), "");
  kopirujRadkyNa(7, 8, 20, true, vyska);
  EXPECT_DOUBLE_EQ(vyska, 101);
  EXPECT_EQ(AktualniSesit()->Cislo(21, 1), 8.0);
  long pocitadlo = 40;
  // Both bounds are included, so rows 5 to 9 are five rows and the counter drops from 40 to 35.
  // The old row 10 becomes row 5, and the copy of row 8 moves from row 21 to row 16.
  smazRadkyListu(5, 9, pocitadlo);
  EXPECT_EQ(pocitadlo, 35);
  EXPECT_EQ(AktualniSesit()->Cislo(5, 1), 10.0);
  EXPECT_EQ(AktualniSesit()->Cislo(16, 1), 8.0);   // the copy moved up with the rows below
  kopirujRadek(1, 30);
  pridejZalomeniStranky(30, 1);
  podtrhni(30, 2, 2, 3);
  slucBunkyListu(30, 2, 30, 4);
  // The references are relative to the formula's own cell, so from row 31 they span rows 1 to 30.
  // The sum is 1+2+3+4 + 10+11+12 + 7+8 + 1 = 59, which also proves that the deleted rows are gone
  // and both copies are counted.
  zapisVzorec(31, 1, "=SUM(R[-30]C:R[-1]C)");
  ulozJako(Dir / "zdroj" / "vypocty" / "radky.xlsx");
  // 1..4, 10, 11, 12, the copies 7 and 8 at rows 15 and 16, and row 1 again at row 30.
  test::OverVLibreOffice(Dir / "zdroj" / "vypocty" / "radky.xlsx", {{5, 1, "10"}, {15, 1, "7"}, {30, 1, "1"}, {31, 1, "59"}},
                         [](const sheet::TSesit& k) {
                           EXPECT_EQ(k.Zalomeni(), std::vector<long>{30});
                           EXPECT_EQ(k.SpodniOkrajBunky(30, 4), "thin");
                           EXPECT_EQ(k.SloucenaOblasti(), (std::vector<sheet::TOblast>{{30, 2, 30, 4}}));
                         });
}

TEST_F(ExcelRoutines, NamedCellsTakeTheRowViewColumnsOfTheirName) {
  TSablonaListu t;
  t.Text(1, 1, "Oddělení").Text(3, 3, "beze změny").Text(5, 5, "zůstane");
  // ODD and ODD__2 both take the value of column ODD, so a suffix after the double underscore lets
  // one column fill several cells. A name that starts with the underscores, or that matches no
  // column, leaves its cell as it was.
  t.Jmeno("ODD", "$B$1").Jmeno("ODD__2", "$B$2").Jmeno("__ODD", "$C$3").Jmeno("NeniSloupec", "$E$5");
  t.Jmeno("Zacatek", "$A$8").Jmeno("konec", "$A$10");
  t.Uloz(Dir / "sablony" / "jmena.xltx");
  otevriSablonu(CestaSablony("jmena"), true);
  Cesta(12);
  vyplnPojmenovaneBunky(&Lhc, nullptr);
  sheet::TSesit& s = *AktualniSesit();
  EXPECT_EQ(s.Text(1, 2), "12");
  EXPECT_EQ(s.Text(2, 2), "12");
  EXPECT_EQ(s.Text(3, 3), "beze změny");
  EXPECT_EQ(s.Text(5, 5), "zůstane");
  // Rows of a list between Zacatek and konec.
  for (int i = 1; i <= 3; ++i) {
    // Each insertion pushes "konec" down one row, from 10 to 13 after three, while "Zacatek" stays
    // at row 8. Line i therefore lands in row 8 + i, and offset 1 from column A is column 2: the
    // third line puts its text in row 11, column 2 and 4.5 in column 3.
    vlozRadekNaJmeno("konec");
    zapisTextOdJmena("Zacatek", i, 1, "řádek " + std::to_string(i));
    zapisCisloOdJmena("Zacatek", i, 2, i * 1.5);
  }
  long r = 0;
  long c = 0;
  ASSERT_TRUE(s.PoziceJmena("konec", r, c));
  EXPECT_EQ(r, 13);
  // A name missing from the workbook throws instead of being skipped, unlike a named cell without
  // a matching column above.
  EXPECT_THROW(zapisDoJmena("Chybi", "x"), sheet::ESesit);
  podtrhniOdJmena("Zacatek", 3, 1, -4138, 2);
  nastavPismo(11, 2, 1, 5, "Arial", 11, "Bold");
  ulozJako(CestaVypoctu(Zdroj(), "jmena"));
  test::OverVLibreOffice(CestaVypoctu(Zdroj(), "jmena"),
                         {{1, 2, "12"}, {2, 2, "12"}, {3, 3, "beze změny"}, {9, 2, "řádek 1"}, {11, 2, "řádek 3"},
                          {11, 3, "4.5"}},
                         [](const sheet::TSesit& k) {
                           EXPECT_EQ(k.SpodniOkrajBunky(11, 3), "medium");
                           long kr = 0;
                           long kc = 0;
                           EXPECT_TRUE(k.PoziceJmena("konec", kr, kc));
                           EXPECT_EQ(kr, 13);
                         });
}

// The routines addressing a cell through a name follow the name as rows are inserted and deleted: what
// they write lands where the workbook itself says the name now is, whatever the name points into.
TEST_F(ExcelRoutines, WritesThroughANameLandWhereTheWorkbookHasTheNameAfterRowsMove) {
  struct {
    const char* Popis;
    const char* Zacatek;
    const char* Konec;
    const char* VlozitNa;   // the name the lines are inserted at (in another letter case: the same name)
  } pripady[] = {
      {"both names in the sheet", "List1!$B$5", "List1!$B$30", "konec"},
      {"the end without a sheet stays", "List1!$B$5", "$B$30", "konec"},
      {"the end in another sheet stays", "List1!$B$5", "Jiny!$B$30", "konec"},
      {"the start below the end moves", "List1!$B$40", "List1!$B$30", "konec"},
      {"the end a range", "List1!$B$5", "List1!$B$30:$D$31", "konec"},
      {"inserted at the name in capitals", "List1!$B$5", "List1!$B$30", "KONEC"},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.Popis);
    TSablonaListu t;
    t.Text(1, 1, "hlavička").Text(30, 1, "podpis").DruhyList("Jiny", false);
    t.JmenoOdkazu("Zacatek", p.Zacatek).JmenoOdkazu("konec", p.Konec);
    t.Uloz(Dir / "sablony" / "posun.xltx");
    otevriSablonu(CestaSablony("posun"), true);
    sheet::TSesit& s = *AktualniSesit();
    // What the workbook itself holds at a cell offset from a name.
    auto uJmena = [&s](const std::string& jmeno, long radek, long sloupec) {
      long r = 0;
      long c = 0;
      EXPECT_TRUE(s.PoziceJmena(jmeno, r, c)) << jmeno;
      return s.Text(r + radek, c + sloupec);
    };
    for (int i = 1; i <= 4; ++i) {
      const std::string n = std::to_string(i);
      vlozRadekNaJmeno(p.VlozitNa);
      // Written straight after the insertion, so a position of "konec" remembered from before it
      // would put the text in the wrong row whenever the name has moved.
      zapisTextOdJmena("konec", 0, 1, "konec " + n);
      zapisTextOdJmena("Zacatek", i, 1, "řádek " + n);
      zapisCisloOdJmena("Zacatek", i, 2, i);
      EXPECT_EQ(uJmena("konec", 0, 1), "konec " + n);
      EXPECT_EQ(uJmena("Zacatek", i, 1), "řádek " + n);
      EXPECT_EQ(uJmena("Zacatek", i, 2), n);
    }
    long pocitadlo = 0;
    // Deletes two rows above both names. In the first case "Zacatek" goes from row 5 to 3, and
    // "konec", at 34 after four insertions, goes to 32; the insertion further down then takes it
    // to 33.
    smazRadkyListu(2, 3, pocitadlo);
    zapisTextOdJmena("konec", 0, 2, "po smazání");
    zapisDoJmena("Zacatek", "začátek");
    EXPECT_EQ(uJmena("konec", 0, 2), "po smazání");
    EXPECT_EQ(uJmena("Zacatek", 0, 0), "začátek");
    vlozRadekNaJmeno("konec");
    zapisTextOdJmena("konec", 0, 1, "poslední");
    EXPECT_EQ(uJmena("konec", 0, 1), "poslední");
    // The next case writes its template to the same path, so it must start with no workbook open.
    zavriVsechnySesity();
  }
}

TEST_F(ExcelRoutines, ASaveThatCannotReplaceTheOldFileSaysSoAndKeepsIt) {
  TSablonaListu().Text(1, 1, "nový").Uloz(Dir / "sablony" / "zprava.xltx");
  TSablonaListu().Text(1, 1, "starý").Uloz(Dir / "starsi.xlsx");
  fs::create_directories(Dir / "zdroj" / "vypocty");
  fs::copy_file(Dir / "starsi.xlsx", Dir / "zdroj" / "vypocty" / "zprava.xlsx");
  otevriSablonu(CestaSablony("zprava"), true);
  // A folder of the report's name stands where the file would be renamed to.
  fs::create_directories(Dir / "zdroj" / "vypocty" / "blok.xlsx" / "x");
  {
    test::TScriptedUi ui;
    const std::string cesta = CestaVypoctu(Zdroj(), "blok").string();
    ui.ExpectMessage("Nepodařilo se uložení do souboru \"" + cesta + "\"");
    EXPECT_FALSE(ulozDoVypoctu(Zdroj(), "blok"));
  }
  EXPECT_TRUE(fs::is_directory(Dir / "zdroj" / "vypocty" / "blok.xlsx" / "x"));
  // Over a file that can be replaced: the new report, and no temporary file left.
  EXPECT_TRUE(ulozDoVypoctu(Zdroj(), "zprava"));
  EXPECT_EQ(sheet::TSesit::Otevri(Dir / "zdroj" / "vypocty" / "zprava.xlsx")->Text(1, 1), "nový");
  std::size_t souboru = 0;
  for (const auto& e : fs::directory_iterator(Dir / "zdroj" / "vypocty")) {
    (void)e;
    ++souboru;
  }
  // The two entries are the folder "blok.xlsx" and the file "zprava.xlsx". A temporary file left
  // by either the failed or the successful save would make it three.
  EXPECT_EQ(souboru, 2u);
  zavriVsechnySesity();
  EXPECT_FALSE(jePrirazen());
  // With no workbook assigned a write throws, and so does opening a template that does not exist.
  EXPECT_THROW(zapisText(1, 1, "x"), sheet::ESesit);
  EXPECT_THROW(otevriSablonu(CestaSablony("chybi"), true), sheet::ESesit);
}

}  // namespace
}  // namespace dozizi::reports
