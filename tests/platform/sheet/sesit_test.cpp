// sesit_test.cpp — the workbook layer over templates written in code; every workbook written here is
// also opened by LibreOffice (support/sheettemplate.h) when the binary ends.
#include "platform/sheet/sesit.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/sheettemplate.h"
#include "support/testfolder.h"

namespace dozizi::sheet {
namespace {

namespace fs = std::filesystem;
using test::TOcekavanaBunka;
using test::TSablonaListu;

// A small report template: a header, three data rows, the named end row and a sum below it.
TSablonaListu sablonaSeSouctem() {
  TSablonaListu t;
  t.Text(1, 2, "Přehled porostů", TSablonaListu::kStylTucne)
      .Text(4, 2, "Hodnota")
      .Cislo(5, 2, 1)
      .Cislo(6, 2, 2)
      .Cislo(7, 2, 3)
      .Cislo(8, 2, 4)
      .Text(8, 3, "konec")
      .Vzorec(9, 2, "SUM(B5:B8)")
      .Vzorec(9, 3, "$B$5+B8")
      .Jmeno("Zacatek", "$B$4")
      .Jmeno("konec", "$B$8")
      .Jmeno("Soucty", "$B$9:$C$9")
      .Jmeno("Nahore", "$B$1")
      .Slouceni("C8:E8")
      .Slouceni("B1:E1")
      .Zalomeni(8)
      .Zalomeni(3);
  return t;
}

TEST(SheetWorkbook, OpensTemplateAndFindsList1ByNameAndItsDefinedNames) {
  test::TTestFolder dir;
  sablonaSeSouctem().DruhyList("Poznámky", true).Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  EXPECT_EQ(s->Text(1, 2), "Přehled porostů");   // a shared text of List1, not of the sheet before it
  EXPECT_EQ(s->Cislo(7, 2), 3.0);
  EXPECT_EQ(s->Vzorec(9, 2), "SUM(B5:B8)");
  ASSERT_EQ(s->PocetJmen(), 4);
  EXPECT_EQ(s->Jmeno(1), "Zacatek");
  EXPECT_EQ(s->Jmeno(4), "Nahore");
  long r = 0;
  long c = 0;
  EXPECT_TRUE(s->PoziceJmena("KONEC", r, c));
  EXPECT_EQ(std::make_pair(r, c), std::make_pair(8L, 2L));
  EXPECT_TRUE(s->PoziceJmena("Soucty", r, c));   // a range: its top-left cell
  EXPECT_EQ(std::make_pair(r, c), std::make_pair(9L, 2L));
  EXPECT_FALSE(s->PoziceJmena("Chybi", r, c));
  EXPECT_EQ(std::make_pair(r, c), std::make_pair(0L, 0L));
  EXPECT_THROW(TSesit::Otevri(dir / "t.xltx", "List2"), ESesit);
  EXPECT_THROW(TSesit::Otevri(dir / "chybi.xltx"), ESesit);
  std::ofstream(dir / "neni.xlsx") << "not a zip";
  EXPECT_THROW(TSesit::Otevri(dir / "neni.xlsx"), ESesit);
}

TEST(SheetWorkbook, InsertingARowMovesNamesMergesBreaksAndFormulasBelow) {
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  s->VlozRadek(8);   // above the cell named konec
  s->ZapisCislo(8, 2, 100);
  long r = 0;
  long c = 0;
  ASSERT_TRUE(s->PoziceJmena("konec", r, c));
  EXPECT_EQ(r, 9);
  ASSERT_TRUE(s->PoziceJmena("Zacatek", r, c));
  EXPECT_EQ(r, 4);
  ASSERT_TRUE(s->PoziceJmena("Soucty", r, c));
  EXPECT_EQ(r, 10);
  EXPECT_EQ(s->Text(9, 3), "konec");
  EXPECT_EQ(s->Vzorec(10, 2), "SUM(B5:B9)");
  EXPECT_EQ(s->Vzorec(10, 3), "$B$5+B9");
  const std::vector<TOblast> ocekavane = {{9, 3, 9, 5}, {1, 2, 1, 5}};
  EXPECT_EQ(s->SloucenaOblasti(), ocekavane);
  EXPECT_EQ(s->Zalomeni(), (std::vector<long>{3, 9}));
  s->Uloz(dir / "vlozeno.xlsx");
  test::OverVLibreOffice(dir / "vlozeno.xlsx", {{8, 2, "100"}, {9, 2, "4"}, {10, 2, "110"}, {10, 3, "5"}},
                         [](const TSesit& k) {
                           long kr = 0;
                           long kc = 0;
                           EXPECT_TRUE(k.PoziceJmena("konec", kr, kc));
                           EXPECT_EQ(std::make_pair(kr, kc), std::make_pair(9L, 2L));
                           EXPECT_EQ(k.PocetJmen(), 4);
                           const std::vector<TOblast> m = {{9, 3, 9, 5}, {1, 2, 1, 5}};
                           std::vector<TOblast> lo = k.SloucenaOblasti();
                           std::sort(lo.begin(), lo.end(), [](const TOblast& a, const TOblast& b) { return a.Radek1 > b.Radek1; });
                           EXPECT_EQ(lo, m);
                           EXPECT_EQ(k.Zalomeni(), (std::vector<long>{3, 9}));
                         });
}

// A report inserts one row per line above its end name: after 1,000 of them everything below the
// insertion point, and every reference into it, must have moved by exactly 1,000 rows.
TEST(SheetWorkbook, ManyInsertedRowsMoveNamesFormulasMergesAndBreaksByTheirCount) {
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  s->ZapisVzorecR1C1(3, 4, "=SUM(R5C2:R8C2)");   // above the inserts, over the rows they push down
  s->SlucBunky({7, 6, 8, 6});                     // a merge the insertion point falls into
  for (long k = 1; k <= 1000; ++k) {
    long r = 0;
    long c = 0;
    ASSERT_TRUE(s->PoziceJmena("konec", r, c));
    ASSERT_EQ(r, 7 + k);
    s->VlozRadek(r);
    s->ZapisCislo(r, 2, static_cast<double>(k));
    if (k == 250) s->PridejZalomeni(r);
  }
  // Rows 8..1007 hold 1..1000; the template's row 8 (4, "konec") is now row 1008 and its sums 1009.
  long r = 0;
  long c = 0;
  ASSERT_TRUE(s->PoziceJmena("konec", r, c));
  EXPECT_EQ(std::make_pair(r, c), std::make_pair(1008L, 2L));
  ASSERT_TRUE(s->PoziceJmena("Soucty", r, c));
  EXPECT_EQ(r, 1009);
  ASSERT_TRUE(s->PoziceJmena("Zacatek", r, c));
  EXPECT_EQ(r, 4);
  EXPECT_EQ(s->Cislo(8, 2), 1.0);
  EXPECT_EQ(s->Cislo(1007, 2), 1000.0);
  EXPECT_EQ(s->Cislo(1008, 2), 4.0);
  EXPECT_EQ(s->Text(1008, 3), "konec");
  EXPECT_EQ(s->Vzorec(3, 4), "SUM($B$5:$B$1008)");
  EXPECT_EQ(s->Vzorec(1009, 2), "SUM(B5:B1008)");
  EXPECT_EQ(s->Vzorec(1009, 3), "$B$5+B1008");
  EXPECT_EQ(s->Vzorec(1008, 2), "");
  EXPECT_EQ(s->SloucenaOblasti(), (std::vector<TOblast>{{1008, 3, 1008, 5}, {1, 2, 1, 5}, {7, 6, 1008, 6}}));
  EXPECT_EQ(s->Zalomeni(), (std::vector<long>{3, 257, 1008}));
  EXPECT_EQ(s->PosledniRadek(), 1009);
  s->Uloz(dir / "tisic.xlsx");
  // 1 + 2 + 3 + 4 of the template and 1 + ... + 1000 inserted: 10 + 500500.
  test::OverVLibreOffice(dir / "tisic.xlsx",
                         {{3, 4, "500510"}, {1007, 2, "1000"}, {1008, 2, "4"}, {1009, 2, "500510"}, {1009, 3, "5"}});

  // Deleting the first 500 inserted rows takes 1 + ... + 500 out of both sums.
  s->SmazRadky(8, 507);
  ASSERT_TRUE(s->PoziceJmena("konec", r, c));
  EXPECT_EQ(r, 508);
  EXPECT_EQ(s->Cislo(8, 2), 501.0);
  EXPECT_EQ(s->Vzorec(3, 4), "SUM($B$5:$B$508)");
  EXPECT_EQ(s->Vzorec(509, 2), "SUM(B5:B508)");
  EXPECT_EQ(s->SloucenaOblasti(), (std::vector<TOblast>{{508, 3, 508, 5}, {1, 2, 1, 5}, {7, 6, 508, 6}}));
  EXPECT_EQ(s->Zalomeni(), (std::vector<long>{3, 508}));
  s->VlozRadek(9);   // the map of rows must still be right after the delete
  s->ZapisCislo(9, 2, 7);
  EXPECT_EQ(s->Cislo(10, 2), 502.0);
  EXPECT_EQ(s->Vzorec(510, 2), "SUM(B5:B509)");
  s->Uloz(dir / "pulka.xlsx");
  // 10 + (501 + ... + 1000) + 7 = 10 + 375250 + 7.
  test::OverVLibreOffice(dir / "pulka.xlsx", {{3, 4, "375267"}, {509, 2, "4"}, {510, 2, "375267"}, {510, 3, "5"}});
}

TEST(SheetWorkbook, DeletingRowsMovesWhatIsBelowAndDropsWhatIsGone) {
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  s->SmazRadky(5, 6);
  EXPECT_EQ(s->Cislo(5, 2), 3.0);
  EXPECT_EQ(s->Vzorec(7, 2), "SUM(B5:B6)");
  EXPECT_EQ(s->Vzorec(7, 3), "#REF!+B6");   // B5 itself was deleted
  long r = 0;
  long c = 0;
  ASSERT_TRUE(s->PoziceJmena("konec", r, c));
  EXPECT_EQ(r, 6);
  EXPECT_EQ(s->Zalomeni(), (std::vector<long>{3, 6}));
  s->SmazRadky(1, 3);   // the merged title and the break above row 3 go with their rows
  EXPECT_EQ(s->SloucenaOblasti(), (std::vector<TOblast>{{3, 3, 3, 5}}));
  EXPECT_EQ(s->Zalomeni(), (std::vector<long>{3}));
  ASSERT_TRUE(s->PoziceJmena("Soucty", r, c));
  EXPECT_EQ(r, 4);
  EXPECT_EQ(s->Text(1, 2), "Hodnota");
  s->Uloz(dir / "smazano.xlsx");
  test::OverVLibreOffice(dir / "smazano.xlsx", {{1, 2, "Hodnota"}, {2, 2, "3"}, {3, 2, "4"}, {4, 2, "7"}});
}

TEST(SheetWorkbook, CopiedRowsKeepValuesStylesHeightsMergesAndMoveRelativeReferences) {
  test::TTestFolder dir;
  TSablonaListu t;
  t.Text(5, 2, "Skupina", TSablonaListu::kStylTucne)
      .Cislo(5, 3, 2.5, TSablonaListu::kStylRamecek)
      .Vzorec(5, 4, "C5*2+$C$5", TSablonaListu::kStylRamecek)
      .Styl(5, 6, TSablonaListu::kStylRamecek)
      .Vyska(5, 24)
      .Slouceni("F5:G5")
      .Text(12, 2, "přepíše se")
      .Text(12, 9, "také");
  t.Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  s->KopirujRadky(5, 5, 12);
  for (long col : {2L, 3L, 4L, 6L}) EXPECT_EQ(s->Styl(12, col), s->Styl(5, col)) << col;
  EXPECT_EQ(s->Styl(12, 2), TSablonaListu::kStylTucne);
  EXPECT_EQ(s->Text(12, 2), "Skupina");
  EXPECT_EQ(s->Text(12, 9), "");   // the whole destination row is replaced
  EXPECT_EQ(s->Vzorec(12, 4), "C12*2+$C$5");
  EXPECT_DOUBLE_EQ(s->VyskaRadku(12), 24);
  EXPECT_DOUBLE_EQ(s->VyskaRadku(13), 12.75);   // the sheet's default
  EXPECT_EQ(s->SloucenaOblasti(), (std::vector<TOblast>{{5, 6, 5, 7}, {12, 6, 12, 7}}));
  // A block of cells: columns 2..4 of row 5 onto row 20 from column 3.
  s->KopirujOblast({5, 2, 5, 4}, 20, 3);
  EXPECT_EQ(s->Text(20, 3), "Skupina");
  EXPECT_EQ(s->Styl(20, 4), TSablonaListu::kStylRamecek);
  EXPECT_EQ(s->Vzorec(20, 5), "D20*2+$C$5");
  s->Uloz(dir / "kopie.xlsx");
  test::OverVLibreOffice(dir / "kopie.xlsx", {{12, 2, "Skupina"}, {12, 3, "2.5"}, {12, 4, "7.5"}, {20, 5, "7.5"}},
                         [](const TSesit& k) {
                           EXPECT_EQ(k.SpodniOkrajBunky(12, 3), "thin");   // the bordered style came along
                           EXPECT_EQ(k.SpodniOkrajBunky(12, 6), "thin");   // also on an empty cell
                           EXPECT_NEAR(k.VyskaRadku(12), 24, 0.1);
                         });
}

// Rows copied over rows of their own block or past it: each destination row holds its source row as
// it was before the copy began, with its formula moved by the copy's distance.
TEST(SheetWorkbook, CopiedRowsOverlappingTheirSourceTakeTheSourceAsItWas) {
  struct TPripad {
    long Prvni, Posledni, Cil;
  };
  for (const TPripad& p : {TPripad{5, 7, 6}, TPripad{5, 7, 4}, TPripad{5, 7, 7}, TPripad{5, 7, 9}, TPripad{6, 6, 6}}) {
    test::TTestFolder dir;
    TSablonaListu t;
    for (long r = 4; r <= 10; ++r) t.Text(r, 1, "řádek " + std::to_string(r)).Vzorec(r, 2, "A" + std::to_string(r) + "&\"x\"");
    t.Uloz(dir / "t.xltx");
    auto s = TSesit::Otevri(dir / "t.xltx");
    s->KopirujRadky(p.Prvni, p.Posledni, p.Cil);
    for (long k = 0; k <= p.Posledni - p.Prvni; ++k) {
      const long kam = p.Cil + k;
      EXPECT_EQ(s->Text(kam, 1), "řádek " + std::to_string(p.Prvni + k)) << p.Prvni << "→" << p.Cil << " " << kam;
      EXPECT_EQ(s->Vzorec(kam, 2), "A" + std::to_string(kam) + "&\"x\"") << p.Cil << " " << kam;
    }
    // The rows outside the destination stay as they were.
    for (long r = 4; r <= 10; ++r)
      if (r < p.Cil || r > p.Cil + p.Posledni - p.Prvni) EXPECT_EQ(s->Text(r, 1), "řádek " + std::to_string(r)) << r;
  }
}

TEST(SheetWorkbook, R1C1FormulasBecomeA1FormulasOfTheirCell) {
  struct TPripad {
    std::string R1C1;
    long Radek;
    long Sloupec;
    std::string A1;
  } pripady[] = {
      {"SUM(R[-3]C:R[-1]C)", 10, 2, "SUM(B7:B9)"},
      {"RC[-1]*2", 4, 3, "B4*2"},
      {"R1C1+R[1]C[1]", 2, 2, "$A$1+C3"},
      {"ROUND(R5C[2],2)", 7, 1, "ROUND(C$5,2)"},
      {"IF(RC2>0,\"R1C1\",R2C)", 3, 4, "IF($B3>0,\"R1C1\",D$2)"},
      {"COUNT(R[-2]C[-1]:R[-1]C[-1])", 5, 28, "COUNT(AA3:AA4)"},
  };
  for (const TPripad& p : pripady) EXPECT_EQ(R1C1naA1(p.R1C1, p.Radek, p.Sloupec), p.A1) << p.R1C1;
}

TEST(SheetWorkbook, FormulaTextsConstantsNumbersBordersAndFonts) {
  test::TTestFolder dir;
  TSablonaListu t;
  t.Text(2, 2, "x", TSablonaListu::kStylRamecek);
  t.Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  s->ZapisCislo(1, 1, 2);
  s->ZapisCislo(1, 2, 3.25);
  s->ZapisVzorecR1C1(1, 3, "=RC[-2]+RC[-1]");
  s->ZapisVzorecR1C1(1, 4, "12,5");   // a numeric text becomes a number
  s->ZapisVzorecR1C1(1, 5, "1e3");
  s->ZapisVzorecR1C1(1, 6, "12 ha");  // a text stays a text
  s->ZapisText(1, 7, "=nevzorec");
  EXPECT_EQ(s->Cislo(1, 4), 12.5);
  EXPECT_EQ(s->Cislo(1, 6), std::nullopt);
  s->ZapisText(3, 2, "Porost 12a");
  s->SpodniOkraj(3, 2, 2);
  s->SpodniOkraj(3, 3, -4138);
  s->SpodniOkraj(2, 2, 4);   // keeps the other sides of a bordered style
  s->ZapisText(4, 1, "Číslo porostu");
  s->NastavPismo(4, 1, 7, 7, "Arial", 12, "Bold");
  const auto useky = s->Useky(4, 1);
  ASSERT_EQ(useky.size(), 2u);
  EXPECT_EQ(useky[0].Text, "Číslo ");
  EXPECT_EQ(useky[1].Text, "porostu");
  EXPECT_TRUE(useky[1].Tucne);
  EXPECT_EQ(useky[1].Pismo, "Arial");
  EXPECT_DOUBLE_EQ(useky[1].Velikost, 12);
  s->NastavPismo(4, 1, 1, 2, "Times New Roman", 8, "Italic");
  EXPECT_EQ(s->Useky(4, 1).size(), 3u);
  EXPECT_EQ(s->Text(4, 1), "Číslo porostu");
  s->Uloz(dir / "hodnoty.xlsx");
  test::OverVLibreOffice(dir / "hodnoty.xlsx",
                         {{1, 3, "5.25"}, {1, 4, "12.5"}, {1, 5, "1000"}, {1, 6, "12 ha"}, {1, 7, "=nevzorec"},
                          {4, 1, "Číslo porostu"}},
                         [](const TSesit& k) {
                           EXPECT_EQ(k.SpodniOkrajBunky(3, 2), "thin");
                           EXPECT_EQ(k.SpodniOkrajBunky(3, 3), "medium");
                           EXPECT_EQ(k.SpodniOkrajBunky(2, 2), "thick");
                           const auto u = k.Useky(4, 1);
                           bool tucnePorostu = false;
                           for (const auto& x : u) tucnePorostu |= x.Text == "porostu" && x.Tucne;
                           EXPECT_TRUE(tucnePorostu);
                         });
}

// Sums of decimals carry a tail of their last binary digits; a cell keeps at most 15 significant
// digits, as a spreadsheet keeps a typed number, so that the saved cell holds the decimal number.
TEST(SheetWorkbook, ANumberIsKeptWithFifteenSignificantDigitsAsATypedNumberIs) {
  test::TTestFolder dir;
  TSablonaListu().Text(1, 1, "x").Uloz(dir / "t.xltx");
  auto soucet = [](std::initializer_list<double> cisla) {
    double s = 0;
    for (const double c : cisla) s += c;
    return s;
  };
  struct TPripad {
    double Cislo;
    const char* Text;   // the cell's value as the file holds it
  };
  const TPripad pripady[] = {
      {soucet({10.5, 20.13, 30.2, 43.15}), "103.98"},   // 103.97999999999999
      {soucet({0.1, 0.2, 0.17}), "0.47"},               // 0.4700000000000001
      {soucet({0.1, 0.2}), "0.3"},                      // 0.30000000000000004
      {soucet({-0.1, -0.2}), "-0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2, "2"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456789.0, "1.23456789012346e+18"},
      {1e-7, "1e-07"},
      {0, "0"},
      {-0.0, "-0"},
      {-42, "-42"},
      {999999999999999.0, "999999999999999"},
      {-100000000000000.0, "-100000000000000"},
      {1e15, "1e+15"},
      {4503599627370497.0, "4.5035996273705e+15"},
  };
  auto s = TSesit::Otevri(dir / "t.xltx");
  for (std::size_t i = 0; i < std::size(pripady); ++i) s->ZapisCislo(static_cast<long>(i) + 2, 1, pripady[i].Cislo);
  s->Uloz(dir / "soucty.xlsx");
  auto k = TSesit::Otevri(dir / "soucty.xlsx");
  for (std::size_t i = 0; i < std::size(pripady); ++i) {
    SCOPED_TRACE(pripady[i].Text);
    const long radek = static_cast<long>(i) + 2;
    EXPECT_EQ(k->Text(radek, 1), pripady[i].Text);
    EXPECT_EQ(k->Cislo(radek, 1), std::stod(pripady[i].Text));
  }
  test::OverVLibreOffice(dir / "soucty.xlsx", {{2, 1, "103.98"}, {3, 1, "0.47"}, {4, 1, "0.3"}});
}

TEST(SheetWorkbook, ControlCharactersAndEscapeLookalikesSurviveTheFile) {
  test::TTestFolder dir;
  TSablonaListu().Text(1, 1, "x").Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  const std::string ridici = std::string("poznámka") + '\x01' + "konec" + '\x1a';
  s->ZapisText(2, 1, ridici);
  s->ZapisText(3, 1, "_x0041_ zůstane");
  s->ZapisText(4, 1, "řádek 1\nřádek 2");
  s->Uloz(dir / "ridici.xlsx");
  auto k = TSesit::Otevri(dir / "ridici.xlsx");
  EXPECT_EQ(k->Text(2, 1), ridici);
  EXPECT_EQ(k->Text(3, 1), "_x0041_ zůstane");
  EXPECT_EQ(k->Text(4, 1), "řádek 1\nřádek 2");
  test::OverVLibreOffice(dir / "ridici.xlsx", {{3, 1, "_x0041_ zůstane"}, {4, 1, "řádek 1\nřádek 2"}});
}

TEST(SheetWorkbook, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  s->Uloz(dir / "report.xlsx");
  s->ZapisText(2, 2, "druhý zápis");
  s->Uloz(dir / "report.xlsx");   // over the old one
  EXPECT_EQ(TSesit::Otevri(dir / "report.xlsx")->Text(2, 2), "druhý zápis");
  // A folder in the way of the target cannot be replaced by a file.
  fs::create_directories(dir / "blok.xlsx" / "uvnitr");
  EXPECT_THROW(s->Uloz(dir / "blok.xlsx"), ESesit);
  EXPECT_TRUE(fs::is_directory(dir / "blok.xlsx" / "uvnitr"));
  EXPECT_THROW(s->Uloz(dir / "chybi" / "x.xlsx"), ESesit);
  for (const auto& e : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(e.path().string().find(".~zapis"), std::string::npos) << e.path();
}

// The decimals a cell shows: those of its number format (a built-in one, or a code of the style part
// whose quoted text holds letters), none for a cell without one; an inserted row takes them from the
// row above.
TEST(SheetWorkbook, DecimalsComeFromTheCellsNumberFormat) {
  test::TTestFolder dir;
  TSablonaListu t;
  t.Cislo(2, 1, 1.5).Cislo(2, 2, 1.5, TSablonaListu::kStylDveMista).Cislo(2, 3, 1.5, TSablonaListu::kStylTriMista);
  t.Cislo(2, 4, 1.5, TSablonaListu::kStylTucne).Styl(3, 2, TSablonaListu::kStylDveMista);
  t.Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  const std::pair<std::pair<long, long>, int> pripady[] = {
      {{2, 1}, -1}, {{2, 2}, 2}, {{2, 3}, 3}, {{2, 4}, -1}, {{3, 2}, 2}, {{3, 3}, -1}, {{40, 9}, -1}};
  for (const auto& [bunka, mista] : pripady)
    EXPECT_EQ(s->DesetinnaMista(bunka.first, bunka.second), mista) << bunka.first << "," << bunka.second;
  s->VlozRadek(3);
  EXPECT_EQ(s->DesetinnaMista(3, 3), 3);
  EXPECT_EQ(s->DesetinnaMista(4, 2), 2);
}

// One part of a saved package, as its bytes ("" when missing).
std::string CastBalikuSesitTest(const fs::path& soubor, const char* cast) {
  int chyba = 0;
  zip_t* z = zip_open(soubor.string().c_str(), ZIP_RDONLY, &chyba);
  if (z == nullptr) return {};
  std::string obsah;
  zip_stat_t st;
  if (zip_stat(z, cast, 0, &st) == 0) {
    obsah.resize(static_cast<std::size_t>(st.size));
    if (zip_file_t* f = zip_fopen(z, cast, 0)) {
      if (!obsah.empty()) zip_fread(f, obsah.data(), obsah.size());
      zip_fclose(f);
    }
  }
  zip_close(z);
  return obsah;
}

// Replaces one part of a saved package (for a file the layer would not write itself).
void NahradCastSesitTest(const fs::path& soubor, const char* cast, const std::string& obsah) {
  int chyba = 0;
  zip_t* z = zip_open(soubor.string().c_str(), 0, &chyba);
  ASSERT_NE(z, nullptr);
  zip_source_t* zdroj = zip_source_buffer(z, obsah.data(), obsah.size(), 0);
  ASSERT_NE(zdroj, nullptr);
  ASSERT_GE(zip_file_add(z, cast, zdroj, ZIP_FL_OVERWRITE), 0);
  ASSERT_EQ(zip_close(z), 0);
}

// The cell names of one row of a saved worksheet, in the order of the file.
std::vector<std::string> BunkyRadkuSesitTest(const std::string& list, long radek) {
  std::vector<std::string> out;
  const std::string zacatek = "<row r=\"" + std::to_string(radek) + "\"";
  const std::size_t od = list.find(zacatek);
  if (od == std::string::npos) return out;
  const std::size_t po = list.find("</row>", od);
  for (std::size_t i = list.find("<c r=\"", od); i < po; i = list.find("<c r=\"", i + 1))
    out.push_back(list.substr(i + 6, list.find('"', i + 6) - i - 6));
  return out;
}

// A report's template: a pattern row 3 (a text, a number, an empty styled cell and a
// text to escape) and the named end row 6 with a sum below it.
TSablonaListu sablonaSeVzorem() {
  TSablonaListu t;
  t.Text(1, 1, "Sestava", TSablonaListu::kStylTucne)
      .Text(3, 1, "vzor & <x>", TSablonaListu::kStylRamecek)
      .Cislo(3, 2, 0.5, TSablonaListu::kStylDveMista)
      .Styl(3, 3, TSablonaListu::kStylRamecek)
      .Text(3, 4, "\"a\" 'b' > c", TSablonaListu::kStylTriMista)
      .Text(6, 1, "konec")
      .Vzorec(7, 2, "SUM(B5:B6)")
      .Jmeno("konec", "$A$6")
      .Vyska(3, 21.5)
      .Slouceni("A6:B6");
  return t;
}

// The template with a pattern row whose format is its own (a style for its cells without one), as a
// template may have it, saved as `cesta`.
void UlozSablonuSFormatemVzoru(const fs::path& cesta) {
  sablonaSeVzorem().Uloz(cesta);
  std::string list = CastBalikuSesitTest(cesta, "xl/worksheets/sheet1.xml");
  const std::size_t r3 = list.find("<row r=\"3\"");
  ASSERT_NE(r3, std::string::npos);
  list.insert(r3 + 10, " s=\"3\" customFormat=\"1\"");
  NahradCastSesitTest(cesta, "xl/worksheets/sheet1.xml", list);
}

// One workbook made twice from the template of UlozSablonuSFormatemVzoru by `udelej(sesit, veStromu,
// cteni)`: with its rows as the layer keeps them (veStromu false) and forced into the tree (true). Each
// is saved and then read by `precti(sesit, soubor, cteni)`. Both saved worksheets are the same and hold
// `obsahuje`, and both read the same.
template <typename FUdelej, typename FPrecti>
void OcekavejStejneJakoVeStromu(const std::string& obsahuje, FUdelej&& udelej, FPrecti&& precti) {
  test::TTestFolder dir;
  ASSERT_NO_FATAL_FAILURE(UlozSablonuSFormatemVzoru(dir / "t.xltx"));
  std::vector<std::string> listy;
  std::vector<std::vector<std::string>> precteno;
  for (const bool veStromu : {false, true}) {
    auto s = TSesit::Otevri(dir / "t.xltx");
    std::vector<std::string> cteni;
    udelej(*s, veStromu, cteni);
    if (::testing::Test::HasFatalFailure()) return;
    // Saved first, so that rows kept as text are written as such; then read back.
    const fs::path soubor = dir / (veStromu ? "strom.xlsx" : "text.xlsx");
    s->Uloz(soubor);
    listy.push_back(CastBalikuSesitTest(soubor, "xl/worksheets/sheet1.xml"));
    precti(*s, soubor, cteni);
    precteno.push_back(cteni);
  }
  ASSERT_EQ(listy.size(), 2u);
  EXPECT_NE(listy[0].find(obsahuje), std::string::npos) << obsahuje;
  EXPECT_EQ(listy[0], listy[1]);
  EXPECT_EQ(precteno[0], precteno[1]);
}

// A report copies its pattern row over each new row and fills it; such a row is made as text. Whatever
// is done with the rows afterwards (read back, moved by rows inserted or deleted above them, copied
// over, crossed by a formula's reference, the pattern row changed after it was copied, fonts, borders,
// heights and merges set) leaves the workbook as the same rows made in the tree leave it: the same
// rows copied in two halves, which takes the tree's way, are the reference.
TEST(SheetWorkbook, RowsCopiedFromAPatternAndFilledAreWrittenAsRowsMadeInTheTree) {
  const std::vector<std::string> texty = {"a & b < c > d", "řádek 1\r\nřádek 2\ttab", std::string("ř\x01") + '\x1f' + "z",
                                          "_x0041_ zůstane", "", "  mezery  ", "&amp; ]]> <!-- -->", "\"q\" 'a'"};
  struct TPripad {
    const char* Nazev;
    // What is done once the rows are made; `kopiruj` copies a pattern row over a row as the report does,
    // `vloz` inserts a row (in the reference brought into the tree at once, to be filled there), `pis`
    // writes a text into a cell (in the reference through the tree: the row is taken into it first).
    std::function<void(TSesit&, long konec, const std::function<void(long, long)>& kopiruj,
                       const std::function<void(long)>& vloz,
                       const std::function<void(long, long, const std::string&)>& pis)>
        Potom;
    std::string Obsahuje = "a &amp; b &lt; c &gt; d";   // what the saved worksheet holds besides
  };
  const std::vector<TPripad> pripady = {
      {"nothing more", [](TSesit&, long, const auto&, const auto&, const auto&) {}},
      {"a row inserted and rows deleted among them",
       [](TSesit& s, long konec, const auto& kopiruj, const auto&, const auto&) {
         s.VlozRadek(9);
         s.ZapisText(9, 2, "vlozeny");
         s.SmazRadky(12, 14);
         s.VlozRadek(konec - 5);
       }},
      {"copied over",
       [](TSesit& s, long konec, const auto& kopiruj, const auto&, const auto&) {
         s.KopirujRadky(8, 9, 14);
         kopiruj(10, 17);
         kopiruj(3, konec - 2);
         s.ZapisText(konec - 3, 45, "daleko");   // a cell the copy does not reach stays
         kopiruj(3, konec - 3);
         s.KopirujOblast({11, 2, 12, 3}, 20, 4);
       }},
      {"a formula across them moved",
       [](TSesit& s, long konec, const auto& kopiruj, const auto&, const auto&) {
         s.ZapisVzorecR1C1(konec + 3, 2, "=SUM(R5C:R[-4]C)+R10C1");
         s.ZapisVzorecR1C1(12, 7, "=R[3]C2*2");
         s.VlozRadek(8);
         s.SmazRadky(15, 15);
       }},
      {"the pattern changed after it was copied, then copied again",
       [](TSesit& s, long konec, const auto& kopiruj, const auto&, const auto&) {
         s.ZapisText(3, 1, "nový vzor");
         s.ZapisCislo(3, 3, 7);
         s.VlozRadek(konec);
         kopiruj(3, konec);
         s.ZapisText(konec, 4, "po změně");
         s.NastavVyskuRadku(3, 30);
         s.VlozRadek(konec + 1);
         kopiruj(3, konec + 1);
       }},
      {"rows past the end copied from the pattern, filled and read",
       [](TSesit& s, long konec, const auto& kopiruj, const auto&, const auto&) {
         for (long r = konec + 3; r <= konec + 30; r += 3) {
           kopiruj(3, r);
           s.ZapisText(r, 3, "za koncem " + std::to_string(r));
           s.ZapisCislo(r, 2, s.DesetinnaMista(r, 2));
         }
         s.ZapisText(konec + 10, 1, s.Text(konec + 9, 3));
         s.VlozRadek(konec + 8);
       }},
      {"the pattern rows of a line copied one after another, then filled from the first",
       [](TSesit& s, long konec, const auto& kopiruj, const auto&, const auto&) {
         for (long r = konec + 1; r <= konec + 12; r += 3) {
           kopiruj(3, r);
           kopiruj(1, r + 1);
           kopiruj(3, r + 2);
           s.ZapisText(r, 1, "první " + std::to_string(r));
           s.ZapisCislo(r, 6, 1.5);
           s.ZapisText(r + 1, 1, "druhý & třetí");
           s.ZapisText(r, 9, "zpět v prvním");
           s.ZapisCislo(r + 2, 1, 2);
           s.ZapisText(r + 1, 4, "a znovu");
         }
       },
       "zpět v prvním"},
      {"an empty pattern row copied, then written into",
       [](TSesit& s, long konec, const auto& kopiruj, const auto&, const auto&) {
         s.NastavVyskuRadku(2, 14);
         s.VlozRadek(konec);
         kopiruj(2, konec);
         s.VlozRadek(konec + 1);   // below an empty row: empty too
         s.ZapisText(konec, 2, "do prázdného");
         s.ZapisCislo(konec, 1, 3);
       },
       "<c r=\"A46\"><v>3</v></c><c r=\"B46\" t=\"inlineStr\"><is><t xml:space=\"preserve\">do prázdného</t></is></c></row>"
       "<row r=\"47\"/>"},
      {"rows below the pattern row take its format",
       [](TSesit& s, long, const auto& kopiruj, const auto&, const auto&) {
         s.VlozRadek(4);
         kopiruj(3, 4);
         s.ZapisCislo(4, 8, s.DesetinnaMista(4, 6));
         s.VlozRadek(5);
         kopiruj(3, 5);
         s.ZapisCislo(5, 8, s.DesetinnaMista(5, 6));
         s.ZapisCislo(5, 9, s.DesetinnaMista(5, 2));
         kopiruj(3, 4);   // over a row kept as text, its format kept
         s.ZapisText(4, 2, "znovu");
       }},
      {"rows inserted below rows of the tree, filled",
       [](TSesit& s, long konec, const auto&, const auto& vloz, const auto&) {
         vloz(4);   // below the pattern row: its format and its cells' styles
         s.ZapisText(4, 2, "pod vzorem");
         s.ZapisCislo(4, 4, 2.5);
         s.ZapisText(4, 9, "bez stylu");
         vloz(2);   // below the title
         s.ZapisCislo(2, 1, 1);
         vloz(konec + 2);   // below the sum
         s.ZapisCislo(konec + 2, 2, 4);
         s.ZapisText(konec + 2, 1, s.Text(5, 2));
       },
       "<row r=\"5\" s=\"3\" customFormat=\"1\" ht=\"21.5\" customHeight=\"1\"><c r=\"A5\" s=\"2\"/>"
       "<c r=\"B5\" s=\"3\" t=\"inlineStr\"><is><t xml:space=\"preserve\">pod vzorem</t></is></c>"},
      {"rows inserted, filled, then moved, deleted and copied over",
       [](TSesit& s, long konec, const auto& kopiruj, const auto& vloz, const auto&) {
         vloz(konec);
         s.ZapisText(konec, 1, "první vložený");
         vloz(konec + 1);
         s.ZapisCislo(konec + 1, 2, 7.5);
         s.ZapisText(konec + 1, 8, "vpravo");
         vloz(konec + 2);
         vloz(konec + 3);
         s.ZapisCislo(konec + 3, 3, 1);
         vloz(6);   // above them all
         s.ZapisText(6, 3, "nahoře");
         s.SmazRadky(konec + 1, konec + 1);
         kopiruj(3, konec + 1);   // over an inserted row with cells written
         s.ZapisText(konec + 1, 4, "po kopii");
         kopiruj(3, konec + 2);   // over an inserted row left as inserted
         s.KopirujRadky(konec + 1, konec + 3, 9);
         s.SmazRadky(konec - 1, konec);
         vloz(konec);
         kopiruj(10, konec);
       },
       "po kopii"},
      {"rows inserted one below another, each filled before the next",
       [](TSesit& s, long konec, const auto&, const auto& vloz, const auto&) {
         for (long k = 0; k < 6; ++k) {
           vloz(konec + k);   // below the row filled last: its format and its cells' styles
           s.ZapisText(konec + k, 1 + k % 3, "řádek " + std::to_string(k));
           s.ZapisCislo(konec + k, 4, static_cast<double>(k) * 0.5);
           if (k % 2 == 0) s.ZapisText(konec + k, 9, "vpravo & dál");
           s.ZapisCislo(konec + k, 2, s.DesetinnaMista(konec + k, 2));
         }
       },
       "řádek 5"},
      {"rows inserted one below another across row numbers of more digits, some filled",
       [](TSesit& s, long konec, const auto&, const auto& vloz, const auto&) {
         for (long r = konec; r <= 1010; ++r) {
           vloz(r);   // each below the one inserted last, as it was made
           if (r % 7 == 0) s.ZapisText(r, 2, "řádek " + std::to_string(r));
         }
       },
       "<row r=\"999\"><c r=\"A999\" s=\"2\"/><c r=\"B999\" s=\"3\"/><c r=\"C999\" s=\"2\"/><c r=\"D999\" s=\"4\"/></row>"
       "<row r=\"1000\"><c r=\"A1000\" s=\"2\"/><c r=\"B1000\" s=\"3\"/><c r=\"C1000\" s=\"2\"/><c r=\"D1000\" s=\"4\"/></row>"},
      {"rows inserted one below another before any is filled, one of them copied over from another pattern",
       [](TSesit& s, long konec, const auto& kopiruj, const auto& vloz, const auto&) {
         for (long k = 0; k < 4; ++k) vloz(konec + k);   // each below the one inserted last, as it was made
         s.ZapisText(konec + 1, 2, "druhý");
         vloz(konec + 4);
         kopiruj(1, konec + 4);   // the title row's format over the row inserted last
         vloz(konec + 5);         // takes that format
         s.ZapisCislo(konec + 5, 1, 1);
         vloz(konec + 6);
         vloz(konec + 2);         // between them
         s.ZapisText(konec + 3, 1, "pod vloženým");
       },
       "pod vloženým"},
      {"rows inserted, one copied over from another pattern, then moved by a row inserted above them, filled",
       [](TSesit& s, long konec, const auto& kopiruj, const auto& vloz, const auto&) {
         vloz(konec);
         kopiruj(1, konec);   // the title row's format over it
         vloz(konec + 1);     // below it: that format
         vloz(konec + 2);
         vloz(konec);         // above them all: they move
         s.ZapisText(konec + 1, 1, "po posunu");
         s.ZapisText(konec + 2, 3, "také");
         s.ZapisCislo(konec + 3, 2, 5);
       },
       "po posunu"},
      {"rows inserted below a row with a gap among its styled cells, one deleted, the next written into",
       [](TSesit& s, long konec, const auto&, const auto& vloz, const auto&) {
         s.SpodniOkraj(konec - 1, 6, 2);   // the row above gets a style in column F, none in E
         vloz(konec);
         vloz(konec + 1);
         s.ZapisText(konec + 1, 2, "do druhého");
         s.SmazRadky(konec, konec);   // the second takes the first one's number
         s.ZapisText(konec, 5, "do mezery");
       },
       "do mezery"},
      {"rows nowhere yet written into, past and between the rows made, then moved and copied over",
       [](TSesit& s, long konec, const auto& kopiruj, const auto&, const auto& pis) {
         pis(konec + 2, 2, "za koncem");
         s.ZapisCislo(konec + 2, 3, 1.5);
         pis(konec + 2, 4, "a & b");
         pis(konec + 2, 1, "vlevo");
         pis(konec + 5, 6, "dál");
         s.ZapisCislo(konec + 5, 1, 2);
         s.ZapisText(konec + 5, 6, "přepsáno delším textem než předtím");
         s.ZapisCislo(konec + 5, 6, 3);   // a shorter cell over a longer one
         pis(konec + 1, 3, "mezi");
         s.VlozRadek(konec + 3);   // moves the rows made below it
         s.ZapisText(konec + 6, 2, s.Text(konec + 2, 4));
         kopiruj(3, konec + 6);   // over a row made so, with its cells
         s.ZapisText(konec + 6, 5, "po kopii");
         pis(konec - 3, 9, "do vloženého");
         s.SmazRadky(konec + 1, konec + 1);
         pis(konec + 9, 2, "poslední");
       },
       "<row r=\"47\"><c r=\"A47\" t=\"inlineStr\"><is><t xml:space=\"preserve\">vlevo</t></is></c>"
       "<c r=\"B47\" t=\"inlineStr\"><is><t xml:space=\"preserve\">za koncem</t></is></c><c r=\"C47\"><v>1.5</v></c>"
       "<c r=\"D47\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a &amp; b</t></is></c></row>"},
      {"fonts, borders, heights and merges",
       [](TSesit& s, long, const auto&, const auto&, const auto&) {
         s.NastavPismo(10, 1, 2, 3, "Arial", 10, "Bold");
         s.SpodniOkraj(11, 2, 2);
         s.NastavVyskuRadku(12, 18.25);
         s.SlucBunky({13, 1, 13, 3});
         s.PridejZalomeni(14);
       }},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    const auto udelej = [&](TSesit& sesit, bool vePulkach, std::vector<std::string>& cteni) {
      TSesit* s = &sesit;
      const auto kopiruj = [&](long zdroj, long cil) {
        if (vePulkach) {
          s->KopirujOblast({zdroj, 1, zdroj, 2}, cil, 1);
          s->KopirujOblast({zdroj, 3, zdroj, 40}, cil, 3);
        } else {
          s->KopirujOblast({zdroj, 1, zdroj, 40}, cil, 1);
        }
      };
      long konec = 0;
      long sloupec = 0;
      for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(s->PoziceJmena("konec", konec, sloupec));
        s->VlozRadek(konec);
        kopiruj(3, konec);
        cteni.push_back(std::to_string(s->DesetinnaMista(konec, 2)) + " " + std::to_string(s->DesetinnaMista(konec, 6)));
        s->ZapisText(konec, 1, texty[static_cast<std::size_t>(i) % texty.size()]);
        s->ZapisCislo(konec, 2, i * 1.25);
        if (i % 7 == 0) s->ZapisCislo(konec, 3, std::nan(""));
        if (i % 3 == 0) s->ZapisText(konec, 6, "nová " + std::to_string(i));
        if (i % 4 == 1) s->ZapisVzorecR1C1(konec, 5, "12,5");
      }
      ASSERT_TRUE(s->PoziceJmena("konec", konec, sloupec));
      const auto vloz = [&](long radek) {
        s->VlozRadek(radek);
        if (vePulkach) (void)s->VyskaRadku(radek);   // a look at the row takes it into the tree
      };
      const auto pis = [&](long radek, long sloupec, const std::string& text) {
        if (vePulkach) s->ZapisVzorecR1C1(radek, sloupec, "=1");   // a formula takes the row into the tree
        s->ZapisText(radek, sloupec, text);
      };
      p.Potom(*s, konec, kopiruj, vloz, pis);
    };
    const auto precti = [](TSesit& s, const fs::path& soubor, std::vector<std::string>& cteni) {
      // The saved workbook reads back (a row made as text is whole).
      EXPECT_EQ(TSesit::Otevri(soubor)->PosledniRadek(), s.PosledniRadek());
      for (long r = 1; r <= s.PosledniRadek(); ++r)
        for (long c = 1; c <= 7; ++c) {
          const std::optional<double> x = s.Cislo(r, c);
          cteni.push_back(s.Text(r, c) + "|" + (x ? std::to_string(*x) : "-") + "|" + s.Vzorec(r, c) + "|" +
                          std::to_string(s.Styl(r, c)) + "|" + std::to_string(s.DesetinnaMista(r, c)) + "|" +
                          s.SpodniOkrajBunky(r, c) + "|" + std::to_string(s.Useky(r, c).size()) + "|" +
                          std::to_string(s.VyskaRadku(r)));
        }
    };
    ASSERT_NO_FATAL_FAILURE(OcekavejStejneJakoVeStromu(p.Obsahuje, udelej, precti));
  }
}

// Whole rows copied (KopirujRadky) clear of their source are made as the text the tree would write them
// as: the saved worksheet and what reads back are those of the same copies made in the tree (there
// forced by a formula each destination row holds until the copy replaces it).
TEST(SheetWorkbook, WholeRowsCopiedAreWrittenAsRowsCopiedInTheTree) {
  struct TPripad {
    const char* Nazev;
    // `kopiruj` copies rows prvni..posledni over the rows from `cil`; `pis` writes a text into a cell.
    std::function<void(TSesit&, long konec, const std::function<void(long, long, long)>& kopiruj,
                       const std::function<void(long, long, const std::string&)>& pis)>
        Potom;
    std::string Obsahuje;   // what the saved worksheet holds besides
  };
  const std::vector<TPripad> pripady = {
      {"the title, a missing row and the pattern below the sheet, filled",
       [](TSesit& s, long konec, const auto& kopiruj, const auto& pis) {
         kopiruj(1, 3, konec + 2);
         pis(konec + 4, 2, "do kopie");
         s.ZapisCislo(konec + 4, 3, 2.25);
         pis(konec + 2, 9, "vpravo od titulku");
       },
       "<row r=\"50\" s=\"3\" customFormat=\"1\" ht=\"21.5\" customHeight=\"1\"><c r=\"A50\" s=\"2\" t=\"inlineStr\">"},
      {"over rows kept as text, rows of the tree and rows with cells right of the pattern",
       [](TSesit& s, long konec, const auto& kopiruj, const auto& pis) {
         kopiruj(3, 3, 20);
         pis(20, 3, "přes text");
         (void)s.VyskaRadku(25);   // a look at the row takes it into the tree
         kopiruj(3, 3, 25);
         s.ZapisText(konec - 1, 45, "daleko");
         kopiruj(1, 1, konec - 1);
         kopiruj(6, 6, konec + 1);   // the end row with its merged cells
       },
       "přes text"},
      {"a task list: pattern rows copied for every line and page, filled, then rows moved and deleted",
       [](TSesit& s, long konec, const auto& kopiruj, const auto& pis) {
         long r = konec + 1;
         for (int i = 0; i < 4000; ++i) {
           if (i % 40 == 0) {
             kopiruj(1, 1, r);
             s.PridejZalomeni(r);
             ++r;
           }
           kopiruj(3, 3, r);
           pis(r, 1, "úkol " + std::to_string(i) + (i % 5 == 0 ? " & <další>" : ""));
           s.ZapisCislo(r, 2, i * 0.5);
           if (i % 3 == 0) pis(r, 4, "poznámka");
           ++r;
         }
         s.VlozRadek(10);
         s.SmazRadky(3, 4);
         kopiruj(3, 3, r + 2);
       },
       "úkol 3999"},
      {"the pattern changed between copies",
       [](TSesit& s, long konec, const auto& kopiruj, const auto& pis) {
         kopiruj(3, 3, konec + 1);
         pis(3, 1, "nový vzor");
         kopiruj(3, 3, konec + 2);
         s.NastavVyskuRadku(3, 30);
         s.SpodniOkraj(3, 2, 2);
         kopiruj(3, 3, konec + 3);
         s.VlozRadek(2);
         kopiruj(4, 4, konec + 5);
       },
       "nový vzor"},
      {"a source with a formula and rows copied over their own block",
       [](TSesit& s, long konec, const auto& kopiruj, const auto&) {
         kopiruj(7, 7, konec + 3);
         kopiruj(3, 5, 4);
         s.ZapisText(5, 2, "po překryvu");
       },
       "po překryvu"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    const auto udelej = [&](TSesit& sesit, bool veStromu, std::vector<std::string>&) {
      TSesit* s = &sesit;
      // Rows filled below the pattern, enough for rows to be set aside.
      long konec = 0;
      long sloupec = 0;
      for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(s->PoziceJmena("konec", konec, sloupec));
        s->VlozRadek(konec);
        s->KopirujOblast({3, 1, 3, 40}, konec, 1);
        s->ZapisText(konec, 1, "řádek " + std::to_string(i));
        s->ZapisCislo(konec, 2, i * 1.25);
      }
      ASSERT_TRUE(s->PoziceJmena("konec", konec, sloupec));
      const auto kopiruj = [&](long prvni, long posledni, long cil) {
        if (veStromu)
          for (long r = cil; r <= cil + (posledni - prvni); ++r)
            if (r < prvni || r > posledni) s->ZapisVzorecR1C1(r, 60, "=1");   // replaced by the copy
        s->KopirujRadky(prvni, posledni, cil);
      };
      const auto pis = [&](long radek, long sloupec, const std::string& text) { s->ZapisText(radek, sloupec, text); };
      p.Potom(*s, konec, kopiruj, pis);
    };
    const auto precti = [](TSesit& s, const fs::path&, std::vector<std::string>& cteni) {
      for (long r = 1; r <= s.PosledniRadek(); r += r < 120 ? 1 : 13)
        for (long c = 1; c <= 5; ++c)
          cteni.push_back(s.Text(r, c) + "|" + s.Vzorec(r, c) + "|" + std::to_string(s.Styl(r, c)) + "|" +
                          std::to_string(s.DesetinnaMista(r, c)) + "|" + std::to_string(s.VyskaRadku(r)));
    };
    ASSERT_NO_FATAL_FAILURE(OcekavejStejneJakoVeStromu(p.Obsahuje, udelej, precti));
  }
}

// Defined names through rows inserted one after another below all their references, at their lowest
// reference and just below it, and rows deleted between: each reference moves exactly when a row goes
// in at or above it, a range and a list by their lowest cell, a name of another sheet never, and a
// name read in any letter case is written as the rewriting writes it. The names' positions follow.
TEST(SheetWorkbook, DefinedNamesMoveOnlyWithRowsInsertedAtOrAboveTheirReferences) {
  struct TKrok {
    long Vloz;             // a row inserted above this row, or (when 0) rows Od..Do deleted
    long Od = 0;
    long Do = 0;
    long PosledniPo = 0;      // the row of the name Posledni afterwards
  };
  struct TPripad {
    const char* Nazev;
    std::vector<TKrok> Kroky;
    std::map<std::string, std::string> Texty;   // every name's text in the saved workbook
  };
  const std::string jiny = "Poznámky!$A$20";
  const std::vector<TPripad> pripady = {
      {"rows inserted below every reference",
       {{20, 0, 0, 12}, {21, 0, 0, 12}, {13, 0, 0, 12}, {40, 0, 0, 12}},
       {{"Nad", "List1!$B$2"}, {"Rozsah", "List1!$B$3:$C$12"}, {"Vice", "List1!$A$5,List1!$D$12"},
        {"Maly", "List1!$B$6"}, {"Jiny", jiny}, {"Posledni", "List1!$B$12"}}},
      {"below, at the lowest reference, just below it, at it again",
       {{20, 0, 0, 12}, {13, 0, 0, 12}, {12, 0, 0, 13}, {14, 0, 0, 13}, {13, 0, 0, 14}, {15, 0, 0, 14}},
       {{"Nad", "List1!$B$2"}, {"Rozsah", "List1!$B$3:$C$14"}, {"Vice", "List1!$A$5,List1!$D$14"},
        {"Maly", "List1!$B$6"}, {"Jiny", jiny}, {"Posledni", "List1!$B$14"}}},
      {"a row deleted above them between rows inserted below and at them",
       {{20, 0, 0, 12}, {0, 1, 1, 11}, {14, 0, 0, 11}, {12, 0, 0, 11}, {11, 0, 0, 12}, {3, 0, 0, 13}},
       {{"Nad", "List1!$B$1"}, {"Rozsah", "List1!$B$2:$C$13"}, {"Vice", "List1!$A$5,List1!$D$13"},
        {"Maly", "List1!$B$6"}, {"Jiny", jiny}, {"Posledni", "List1!$B$13"}}},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    test::TTestFolder dir;
    sablonaSeSouctem()
        .DruhyList("Poznámky", false)
        .JmenoOdkazu("Nad", "List1!$B$2")
        .JmenoOdkazu("Rozsah", "List1!$B$3:$C$12")
        .JmenoOdkazu("Vice", "List1!$A$5,List1!$D$12")
        .JmenoOdkazu("Maly", "List1!$b$6")
        .JmenoOdkazu("Jiny", jiny)
        .JmenoOdkazu("Posledni", "List1!$B$12")
        .Uloz(dir / "t.xltx");
    auto s = TSesit::Otevri(dir / "t.xltx");
    for (const TKrok& k : p.Kroky) {
      if (k.Vloz > 0)
        s->VlozRadek(k.Vloz);
      else
        s->SmazRadky(k.Od, k.Do);
      long r = 0;
      long c = 0;
      ASSERT_TRUE(s->PoziceJmena("Posledni", r, c));
      EXPECT_EQ(r, k.PosledniPo) << "after the step at " << (k.Vloz > 0 ? k.Vloz : k.Od);
    }
    s->Uloz(dir / "jmena.xlsx");
    const std::string sesit = CastBalikuSesitTest(dir / "jmena.xlsx", "xl/workbook.xml");
    for (const auto& [jmeno, text] : p.Texty)
      EXPECT_NE(sesit.find("<definedName name=\"" + jmeno + "\">" + text + "</definedName>"), std::string::npos)
          << jmeno << " " << text << "\n" << sesit;
  }
}

// Cells written into a row in any order, over cells the template holds, with other rows filled in
// between and cells written again, stand once each in the order of their columns and read back as
// last written. A row a foreign file holds with its cells out of order keeps them as they are, and a
// new cell goes before the first cell right of it.
TEST(SheetWorkbook, CellsWrittenInAnyOrderStandOnceInTheOrderOfTheirColumns) {
  struct TPripad {
    const char* Nazev;
    std::vector<long> Sloupce;     // columns written into row 8, in this order
    bool JinyRadekMezi;            // a cell of row 20 written between each two
    std::vector<std::string> Poradi;   // row 8's cells in the saved file
  };
  const std::vector<TPripad> pripady = {
      {"left to right", {1, 4, 6, 7}, false, {"A8", "B8", "C8", "D8", "F8", "G8"}},
      {"right to left", {7, 6, 4, 1}, false, {"A8", "B8", "C8", "D8", "F8", "G8"}},
      {"between and over the template's cells", {4, 2, 1, 3, 6, 5, 4, 2}, false,
       {"A8", "B8", "C8", "D8", "E8", "F8"}},
      {"with another row between", {6, 1, 4, 6, 1, 5}, true, {"A8", "B8", "C8", "D8", "E8", "F8"}},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    test::TTestFolder dir;
    sablonaSeSouctem().Uloz(dir / "t.xltx");
    auto s = TSesit::Otevri(dir / "t.xltx");
    std::map<long, std::string> ocekavane = {{2, "4"}, {3, "konec"}};
    for (std::size_t i = 0; i < p.Sloupce.size(); ++i) {
      const long sloupec = p.Sloupce[i];
      const std::string text = "t" + std::to_string(i) + "_" + std::to_string(sloupec);
      if (i % 2 == 0) {
        s->ZapisText(8, sloupec, text);
        ocekavane[sloupec] = text;
      } else {
        s->ZapisCislo(8, sloupec, static_cast<double>(i));
        ocekavane[sloupec] = std::to_string(i);
      }
      if (p.JinyRadekMezi) s->ZapisCislo(20, sloupec, 1);
      for (const auto& [k, hodnota] : ocekavane) ASSERT_EQ(s->Text(8, k), hodnota) << i << " " << k;
    }
    s->Uloz(dir / "v.xlsx");
    EXPECT_EQ(BunkyRadkuSesitTest(CastBalikuSesitTest(dir / "v.xlsx", "xl/worksheets/sheet1.xml"), 8), p.Poradi);
    auto k = TSesit::Otevri(dir / "v.xlsx");
    for (const auto& [sloupec, hodnota] : ocekavane) EXPECT_EQ(k->Text(8, sloupec), hodnota) << sloupec;
  }

  {
    // Cells of a row being filled, replaced by a block copied over them, are found as the copy left them.
    test::TTestFolder dir;
    sablonaSeSouctem().Uloz(dir / "t.xltx");
    auto s = TSesit::Otevri(dir / "t.xltx");
    for (long sloupec = 1; sloupec <= 4; ++sloupec) s->ZapisText(8, sloupec, "p" + std::to_string(sloupec));
    EXPECT_EQ(s->Text(8, 3), "p3");
    s->KopirujOblast({5, 1, 5, 3}, 8, 1);
    EXPECT_EQ(s->Text(8, 1), "");
    EXPECT_EQ(s->Text(8, 2), "1");
    EXPECT_EQ(s->Text(8, 3), "");
    EXPECT_EQ(s->Text(8, 4), "p4");
    s->ZapisText(8, 3, "x");
    s->ZapisCislo(8, 2, 5);
    EXPECT_EQ(s->Text(8, 3), "x");
    EXPECT_EQ(s->Text(8, 2), "5");
    s->Uloz(dir / "v.xlsx");
    EXPECT_EQ(BunkyRadkuSesitTest(CastBalikuSesitTest(dir / "v.xlsx", "xl/worksheets/sheet1.xml"), 8),
              (std::vector<std::string>{"B8", "C8", "D8"}));
  }

  // A foreign row with its cells out of order, C12 before A12: a cell is added as before, at the row's
  // end when the row's last cell lies left of it.
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  s->ZapisText(12, 1, "a");
  s->ZapisText(12, 3, "c");
  s->Uloz(dir / "v.xlsx");
  std::string list = CastBalikuSesitTest(dir / "v.xlsx", "xl/worksheets/sheet1.xml");
  ASSERT_EQ(BunkyRadkuSesitTest(list, 12), (std::vector<std::string>{"A12", "C12"}));
  const std::size_t a = list.find("<c r=\"A12\"");
  const std::size_t c = list.find("<c r=\"C12\"");
  const std::size_t konec = list.find("</row>", c);
  list = list.substr(0, a) + list.substr(c, konec - c) + list.substr(a, c - a) + list.substr(konec);
  ASSERT_EQ(BunkyRadkuSesitTest(list, 12), (std::vector<std::string>{"C12", "A12"}));
  NahradCastSesitTest(dir / "v.xlsx", "xl/worksheets/sheet1.xml", list);
  auto cizi = TSesit::Otevri(dir / "v.xlsx");
  cizi->ZapisText(12, 2, "b");
  cizi->Uloz(dir / "w.xlsx");
  EXPECT_EQ(BunkyRadkuSesitTest(CastBalikuSesitTest(dir / "w.xlsx", "xl/worksheets/sheet1.xml"), 12),
            (std::vector<std::string>{"C12", "A12", "B12"}));
}

// A sheet of thousands of rows keeps most of them set aside as text while it is filled. Reading every
// row again, or inserting a row and deleting it again, changes nothing: the worksheet is written byte
// for byte as before, empty texts, carriage returns, formulas and heights included.
TEST(SheetWorkbook, ALargeSheetIsWrittenTheSameAfterItsRowsAreReadAgainOrMovedAndMovedBack) {
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  const long kRadku = 6000;
  for (long r = 10; r < 10 + kRadku; ++r) {
    s->ZapisText(r, 1, r % 7 == 0 ? std::string() : "řádek " + std::to_string(r) + (r % 11 == 0 ? "\r\nkonec" : ""));
    s->ZapisCislo(r, 2, r * 0.25);
    if (r % 13 == 0) s->ZapisVzorecR1C1(r, 3, "=R[-1]C[-1]*2");
    if (r % 17 == 0) s->NastavVyskuRadku(r, 21.5);
    s->ZapisText(r, 4, "");
  }
  s->Uloz(dir / "prvni.xlsx");
  const std::string prvni = CastBalikuSesitTest(dir / "prvni.xlsx", "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(prvni.empty());
  for (long r = 10 + kRadku - 1; r >= 10; r -= 3) EXPECT_EQ(s->Cislo(r, 2), r * 0.25) << r;
  s->Uloz(dir / "druhy.xlsx");
  EXPECT_TRUE(CastBalikuSesitTest(dir / "druhy.xlsx", "xl/worksheets/sheet1.xml") == prvni);
  s->VlozRadek(2);
  EXPECT_EQ(s->Text(12, 1), "řádek 11\r\nkonec");
  EXPECT_EQ(s->Text(23, 1), "řádek 22\r\nkonec");
  s->SmazRadky(2, 2);
  s->Uloz(dir / "treti.xlsx");
  EXPECT_TRUE(CastBalikuSesitTest(dir / "treti.xlsx", "xl/worksheets/sheet1.xml") == prvni);
  EXPECT_EQ(s->PosledniRadek(), 10 + kRadku - 1);
  auto k = TSesit::Otevri(dir / "treti.xlsx");
  EXPECT_EQ(k->Text(20, 1), "řádek 20");
  EXPECT_EQ(k->Vzorec(26, 3), "B25*2");
  EXPECT_EQ(k->VyskaRadku(34), 21.5);
  EXPECT_EQ(k->Text(9, 2), "");
}

// The rows of a large sheet are set aside as text written by the layer; those of a small one stay in
// the tree until pugixml writes the sheet. Both give each row the same text, whatever its texts hold.
TEST(SheetWorkbook, ARowSetAsideIsWrittenAsTheSameRowKeptInTheTree) {
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  const std::vector<std::string> texty = {
      "a & b < c > d", "\"uvozovky\" a 'apostrofy'", "řádek 1\r\nřádek 2\ttab", std::string("ř\x01") + '\x1f' + "z",
      "_x0041_ zůstane", "", "  mezery  ", "&amp; &lt;x&gt; ]]> <!-- -->"};
  auto napln = [&](TSesit& s, long posledni) {
    for (long r = 10; r <= posledni; ++r) {
      s.ZapisText(r, 1, texty[static_cast<std::size_t>(r) % texty.size()]);
      s.ZapisCislo(r, 2, static_cast<double>(r) / 8);
      s.ZapisText(r, 4, texty[static_cast<std::size_t>(r / 3) % texty.size()]);
      if (r % 5 == 0) s.NastavVyskuRadku(r, 18.25);
    }
    s.SpodniOkraj(12, 1, 2);
    s.NastavPismo(13, 1, 2, 3, "Arial", 10, "Bold");
  };
  auto velky = TSesit::Otevri(dir / "t.xltx");
  napln(*velky, 4000);
  velky->Uloz(dir / "velky.xlsx");
  auto maly = TSesit::Otevri(dir / "t.xltx");
  napln(*maly, 10 + static_cast<long>(texty.size()) * 3);
  maly->Uloz(dir / "maly.xlsx");
  const std::string v = CastBalikuSesitTest(dir / "velky.xlsx", "xl/worksheets/sheet1.xml");
  const std::string m = CastBalikuSesitTest(dir / "maly.xlsx", "xl/worksheets/sheet1.xml");
  const std::size_t od = m.find("<row r=\"10\"");
  const std::size_t po = m.find("</sheetData>");
  ASSERT_NE(od, std::string::npos);
  ASSERT_NE(po, std::string::npos);
  const std::string radky = m.substr(od, po - od);
  EXPECT_NE(radky.find("a &amp; b &lt; c &gt; d"), std::string::npos);
  EXPECT_NE(radky.find("&amp;amp; &amp;lt;x&amp;gt;"), std::string::npos);
  EXPECT_NE(radky.find("ř_x0001__x001F_z"), std::string::npos);
  EXPECT_EQ(v.substr(0, od), m.substr(0, od));
  EXPECT_EQ(v.substr(od, radky.size()), radky);
}

// A large sheet's tree is made afresh from its text now and then while it is filled; a small one's
// never is. What the template holds outside the rows (texts with tabs, escapes and CDATA, a text of
// blanks, an empty element, attribute values with escaped control characters) is written the same
// by both.
TEST(SheetWorkbook, ALargeSheetKeepsWhatItsTemplateHoldsOutsideTheRows) {
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  {
    std::string list = CastBalikuSesitTest(dir / "t.xltx", "xl/worksheets/sheet1.xml");
    const std::size_t kde = list.find("</worksheet>");
    ASSERT_NE(kde, std::string::npos);
    list.insert(kde,
                "<headerFooter differentFirst=\"0\" poznamka=\"a&#9;b&#10;c&#13;d &quot;e&quot; &lt;f&gt; &amp;\">"
                "<oddHeader>&amp;C&amp;\"Arial,Tučné\"Přehled\t&amp;P / &amp;N</oddHeader>"
                "<oddFooter>  </oddFooter><evenHeader></evenHeader><evenFooter><![CDATA[x < y & z]]></evenFooter>"
                "<firstHeader>řádek 1\nřádek 2</firstHeader></headerFooter>");
    int chyba = 0;
    zip_t* z = zip_open((dir / "t.xltx").string().c_str(), 0, &chyba);
    ASSERT_NE(z, nullptr);
    zip_source_t* zdroj = zip_source_buffer(z, list.data(), list.size(), 0);
    ASSERT_NE(zdroj, nullptr);
    ASSERT_GE(zip_file_add(z, "xl/worksheets/sheet1.xml", zdroj, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0);
    ASSERT_EQ(zip_close(z), 0);
  }
  struct TPripad {
    const char* Soubor;
    long Posledni;
  };
  const TPripad pripady[] = {{"maly.xlsx", 40}, {"velky.xlsx", 5009}};
  std::vector<std::string> listy;
  for (const TPripad& p : pripady) {
    auto s = TSesit::Otevri(dir / "t.xltx");
    for (long r = 10; r <= p.Posledni; ++r) {
      s->ZapisText(r, 1, "řádek " + std::to_string(r));
      s->ZapisCislo(r, 2, static_cast<double>(r));
    }
    s->Uloz(dir / p.Soubor);
    listy.push_back(CastBalikuSesitTest(dir / p.Soubor, "xl/worksheets/sheet1.xml"));
  }
  const std::string& m = listy[0];
  const std::string& v = listy[1];
  const std::size_t od = m.find("<row r=\"10\"");
  const std::size_t konecM = m.find("</sheetData>");
  const std::size_t konecV = v.find("</sheetData>");
  ASSERT_NE(od, std::string::npos);
  ASSERT_NE(konecM, std::string::npos);
  ASSERT_NE(konecV, std::string::npos);
  EXPECT_EQ(v.substr(0, od), m.substr(0, od));
  EXPECT_EQ(v.substr(konecV), m.substr(konecM));
  EXPECT_NE(m.find("<oddFooter>  </oddFooter>"), std::string::npos);
  EXPECT_NE(m.find("Přehled\t&amp;P"), std::string::npos);
}

// A report's way with a large sheet: a page header row (with a merged area) and a data row (with a
// formula) copied from pattern rows for every page and line, texts written into the copies, a break
// above every page; then a row inserted above all of it and the pattern rows deleted. Every copy lands
// where the spreadsheet would have it, with its texts, formulas, merged areas and breaks, in the sheet
// and in the saved file.
TEST(SheetWorkbook, PatternRowsCopiedOverALargeSheetMoveWithInsertedAndDeletedRows) {
  test::TTestFolder dir;
  TSablonaListu t;
  t.Text(1, 1, "Přehled", TSablonaListu::kStylTucne).Cislo(1, 5, 10);
  t.Text(2, 2, "Stránka", TSablonaListu::kStylTucne).Slouceni("B2:D2");
  for (long c = 1; c <= 8; ++c) t.Styl(3, c, TSablonaListu::kStylRamecek);
  t.Vzorec(3, 3, "B3*2+$E$1", TSablonaListu::kStylRamecek);
  t.Text(4, 1, "Celkem", TSablonaListu::kStylTucne);
  t.Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  const int kRadku = 6000;
  auto text = [](int i) { return "řádek " + std::to_string(i) + " & <" + std::to_string(i) + ">" + (i % 7 == 0 ? " \"q\"" : ""); };
  std::vector<long> stranky;   // rows of the page headers, and of the data lines, as first written
  std::vector<long> radky;
  long r = 10;
  for (int i = 0; i < kRadku; ++i) {
    if (i % 50 == 0) {
      s->KopirujRadky(2, 2, r);
      s->PridejZalomeni(r);
      stranky.push_back(r++);
    }
    s->KopirujOblast({3, 1, 3, 8}, r, 1);
    s->ZapisText(r, 1, text(i));
    s->ZapisCislo(r, 2, i);
    radky.push_back(r++);
  }
  s->KopirujOblast({4, 1, 4, 8}, r, 1);
  s->ZapisVzorecR1C1(r, 2, "=SUM(R10C:R[-1]C)");
  const long soucet = r;
  s->VlozRadek(8);
  s->SmazRadky(2, 4);
  auto kde = [](long puvodni) { return puvodni - 2; };   // one row in above them, three deleted
  std::vector<TOblast> slouceni;
  std::vector<long> zalomeni;
  for (long h : stranky) {
    slouceni.push_back({kde(h), 2, kde(h), 4});
    zalomeni.push_back(kde(h));
  }
  auto over = [&](const TSesit& k) {
    for (std::size_t i = 0; i < radky.size(); i += i < 200 ? 1 : 37) {
      const long p = kde(radky[i]);
      ASSERT_EQ(k.Text(p, 1), text(static_cast<int>(i))) << i;
      ASSERT_EQ(k.Cislo(p, 2), static_cast<double>(i)) << i;
      ASSERT_EQ(k.Vzorec(p, 3), "B" + std::to_string(p) + "*2+$E$1") << i;
      ASSERT_EQ(k.Styl(p, 8), TSablonaListu::kStylRamecek) << i;
    }
    for (long h : stranky) ASSERT_EQ(k.Text(kde(h), 2), "Stránka") << h;
    EXPECT_EQ(k.Text(kde(soucet), 1), "Celkem");
    EXPECT_EQ(k.Vzorec(kde(soucet), 2), "SUM(B$" + std::to_string(kde(10)) + ":B" + std::to_string(kde(soucet) - 1) + ")");
    EXPECT_EQ(k.PosledniRadek(), kde(soucet));
    std::vector<TOblast> m = k.SloucenaOblasti();
    std::sort(m.begin(), m.end(), [](const TOblast& a, const TOblast& b) { return a.Radek1 < b.Radek1; });
    EXPECT_EQ(m, slouceni);
    EXPECT_EQ(k.Zalomeni(), zalomeni);
  };
  over(*s);
  s->Uloz(dir / "vzory.xlsx");
  over(*TSesit::Otevri(dir / "vzory.xlsx"));
  // Every cell of the saved sheet names its own row, and the rows go in their order.
  const std::string list = CastBalikuSesitTest(dir / "vzory.xlsx", "xl/worksheets/sheet1.xml");
  long predchozi = 0;
  long bunek = 0;
  for (std::size_t z = list.find("<row "); z != std::string::npos; z = list.find("<row ", z + 1)) {
    const std::size_t a = list.find(" r=\"", z) + 4;
    const std::string cislo = list.substr(a, list.find('"', a) - a);
    ASSERT_GT(std::stol(cislo), predchozi);
    predchozi = std::stol(cislo);
    const std::size_t tag = list.find('>', z);
    const std::size_t konec = list[tag - 1] == '/' ? tag : list.find("</row>", z);   // an empty row is one tag
    for (std::size_t c = list.find("<c r=\"", z); c < konec; c = list.find("<c r=\"", c + 1)) {
      const std::size_t h = list.find_first_of("0123456789", c + 6);
      ASSERT_EQ(list.substr(h, list.find('"', h) - h), cislo) << list.substr(c, 40);
      ++bunek;
    }
  }
  EXPECT_EQ(predchozi, kde(soucet));
  EXPECT_GT(bunek, 8 * kRadku);
}

// A sheet far larger than what it keeps in memory: rows deleted across many of the rows set aside,
// a row inserted above them all and a row deleted among them land every row where the spreadsheet
// would have it, read back before saving and from the saved file.
// A template's row of a form the layer does not write itself (a cell with its address after its other
// attributes or with a prefix, a row with its number last, a lower-case address), set aside and moved by
// rows inserted above it, is written as the same row moved in the tree: the same rows taken into the
// tree before the insert are the reference.
TEST(SheetWorkbook, RowsOfAnotherFormSetAsideAreRenumberedAsTheTreeRenumbersThem) {
  struct TPripad {
    const char* Nazev;
    std::string Radek;      // row 20 of the template
    std::string Posunuty;   // what the saved worksheet then holds for it, as row 21
  };
  const std::vector<TPripad> pripady = {
      {"the layer's own form", "<row r=\"20\"><c r=\"A20\" t=\"inlineStr\"><is><t>x &lt; y</t></is></c><c r=\"B20\"><v>1</v></c></row>",
       "<row r=\"21\"><c r=\"A21\" t=\"inlineStr\"><is><t>x &lt; y</t></is></c><c r=\"B21\"><v>1</v></c></row>"},
      {"a cell with its address after its style", "<row r=\"20\"><c r=\"A20\"><v>1</v></c><c s=\"1\" r=\"B20\"><v>2</v></c></row>",
       "<c s=\"1\" r=\"B21\"><v>2</v></c>"},
      {"a cell with a prefix", "<row r=\"20\"><c r=\"A20\"><v>1</v></c><x:c r=\"C20\"><v>3</v></x:c></row>", "<x:c r=\"C21\">"},
      {"a row with its number after its other attributes", "<row spans=\"1:3\" r=\"20\"><c r=\"A20\"><v>1</v></c></row>",
       "<row spans=\"1:3\" r=\"21\"><c r=\"A21\">"},
      {"a lower-case address", "<row r=\"20\"><c r=\"a20\"><v>1</v></c></row>", "<row r=\"21\"><c r=\"A21\"><v>1</v></c></row>"},
      {"text, number, error and empty cells as the layer writes them",
       "<row r=\"20\"><c r=\"A20\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">x &lt; y</t></is></c>"
       "<c r=\"B20\"><v>1</v></c><c r=\"C20\" t=\"e\"><v>#NUM!</v></c><c r=\"D20\" s=\"1\"/>"
       "<c r=\"E20\" t=\"inlineStr\"><is><t xml:space=\"preserve\"></t></is></c></row>",
       "<row r=\"21\"><c r=\"A21\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">x &lt; y</t></is></c>"
       "<c r=\"B21\"><v>1</v></c><c r=\"C21\" t=\"e\"><v>#NUM!</v></c><c r=\"D21\" s=\"1\"/>"
       "<c r=\"E21\" t=\"inlineStr\"><is><t xml:space=\"preserve\"/></is></c></row>"},
      {"a prefixed cell right after a text cell and a number cell",
       "<row r=\"20\"><c r=\"A20\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a</t></is></c><x:c r=\"B20\"><v>3</v></x:c>"
       "<c r=\"C20\"><v>4</v></c><x:c r=\"D20\"><v>5</v></x:c></row>",
       "<x:c r=\"B21\"><v>3</v></x:c><c r=\"C21\"><v>4</v></c><x:c r=\"D21\">"},
      {"a text cell with runs after its text", "<row r=\"20\"><c r=\"A20\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a</t><r><t>b</t></r></is></c><x:c r=\"B20\"/></row>",
       "<r><t>b</t></r></is></c><x:c r=\"B21\"/>"},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    test::TTestFolder dir;
    sablonaSeSouctem().Uloz(dir / "t.xltx");
    std::string list = CastBalikuSesitTest(dir / "t.xltx", "xl/worksheets/sheet1.xml");
    const std::size_t konecDat = list.find("</sheetData>");
    ASSERT_NE(konecDat, std::string::npos);
    list.insert(konecDat, p.Radek);
    NahradCastSesitTest(dir / "t.xltx", "xl/worksheets/sheet1.xml", list);
    std::vector<std::string> listy;
    for (const bool veStromu : {false, true}) {
      auto s = TSesit::Otevri(dir / "t.xltx");
      // Enough rows filled below it for the rows not used to be set aside.
      for (long r = 30; r <= 400; ++r) s->ZapisCislo(r, 2, static_cast<double>(r));
      if (veStromu) (void)s->VyskaRadku(20);   // a look at the row takes it into the tree
      s->VlozRadek(12);
      s->Uloz(dir / (veStromu ? "strom.xlsx" : "text.xlsx"));
      listy.push_back(CastBalikuSesitTest(dir / (veStromu ? "strom.xlsx" : "text.xlsx"), "xl/worksheets/sheet1.xml"));
    }
    EXPECT_NE(listy[0].find(p.Posunuty), std::string::npos) << listy[0].substr(0, 2000);
    EXPECT_EQ(listy[0], listy[1]);
  }
}

TEST(SheetWorkbook, RowsSetAsideFromALargeSheetMoveWithInsertedAndDeletedRows) {
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  const long kPrvni = 10;
  const long kPosledni = 8009;
  for (long r = kPrvni; r <= kPosledni; ++r) {
    s->ZapisText(r, 1, "řádek " + std::to_string(r) + std::string(r % 5 == 0 ? 150 : 20, 'x'));
    s->ZapisCislo(r, 2, static_cast<double>(r));
    if (r % 500 == 0) s->ZapisVzorecR1C1(r, 3, "=R[-1]C[-1]+1");
  }
  s->SmazRadky(100, 2099);
  s->VlozRadek(50);
  s->SmazRadky(3000, 3000);
  // Where an original row is now (0 when it is gone).
  auto kde = [](long r) -> long {
    if (r >= 100 && r <= 2099) return 0;
    long p = r >= 2100 ? r - 2000 : r;
    if (p >= 50) ++p;
    if (p == 3000) return 0;
    return p > 3000 ? p - 1 : p;
  };
  EXPECT_EQ(s->PosledniRadek(), kde(kPosledni));
  EXPECT_EQ(s->Cislo(kde(7000), 2), 7000.0);
  EXPECT_EQ(s->Text(kde(2100), 1).rfind("řádek 2100x", 0), 0u);
  s->Uloz(dir / "posunuty.xlsx");
  auto k = TSesit::Otevri(dir / "posunuty.xlsx");
  EXPECT_EQ(k->PosledniRadek(), kde(kPosledni));
  EXPECT_EQ(k->Text(50, 1), "");
  for (long r = kPrvni; r <= kPosledni; r += r < 2200 ? 1 : 7) {
    const long p = kde(r);
    if (p == 0) continue;
    ASSERT_EQ(k->Cislo(p, 2), static_cast<double>(r)) << r;
    ASSERT_EQ(k->Text(p, 1).rfind("řádek " + std::to_string(r) + "x", 0), 0u) << r;
  }
  EXPECT_EQ(k->Vzorec(kde(2500), 3), "B" + std::to_string(kde(2499)) + "+1");
  EXPECT_EQ(k->Vzorec(kde(8000), 3), "B" + std::to_string(kde(7999)) + "+1");
  EXPECT_EQ(kde(4999), 0);
  EXPECT_EQ(k->Cislo(3000, 2), 5000.0);
}

// Every part of a saved package read to its end through libzip, which checks each part's CRC there;
// false when a part cannot be read whole.
bool CastiBalikuCeleSesitTest(const fs::path& soubor, std::string* list) {
  int chyba = 0;
  zip_t* z = zip_open(soubor.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &chyba);
  if (z == nullptr) return false;
  bool ok = true;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; ok && i < n; ++i) {
    zip_stat_t st;
    zip_file_t* f = nullptr;
    ok = zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) == 0 &&
         (f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0)) != nullptr;
    std::string obsah;
    char kus[8192];
    zip_int64_t k = 0;
    while (ok && (k = zip_fread(f, kus, sizeof kus)) > 0) obsah.append(kus, static_cast<std::size_t>(k));
    ok = ok && k == 0 && obsah.size() == st.size;
    if (f != nullptr) zip_fclose(f);
    if (ok && std::string(st.name) == "xl/worksheets/sheet1.xml") *list = std::move(obsah);
  }
  zip_close(z);
  return ok;
}

// A sheet of megabytes keeps most of its rows in the scratch file and the rows read again in memory;
// saved, the worksheet goes from both, in the order of the rows, through the deflate stream. The
// package is whole (every part to its end, CRCs right), every row reads back as written, and LibreOffice
// sums the whole column to what was written.
TEST(SheetWorkbook, ALargeSheetSavedFromTheScratchFileReadsBackWhole) {
  test::TTestFolder dir;
  sablonaSeSouctem().Uloz(dir / "t.xltx");
  auto s = TSesit::Otevri(dir / "t.xltx");
  const long kPrvni = 10;
  const long kPosledni = 30009;
  // A text of its own for every row, so that the sheet does not pack to nothing.
  auto text = [](long r) {
    return "řádek " + std::to_string(r) + " " + std::to_string((static_cast<unsigned long>(r) * 2654435761ul) % 1000003ul);
  };
  double soucet = 0;
  for (long r = kPrvni; r <= kPosledni; ++r) {
    s->ZapisText(r, 1, text(r));
    s->ZapisCislo(r, 2, static_cast<double>(r % 997));
    soucet += static_cast<double>(r % 997);
  }
  s->ZapisVzorecR1C1(kPosledni + 1, 2, "=SUM(R" + std::to_string(kPrvni) + "C:R[-1]C)");
  // Rows read again in the middle and near the end come back into memory from the scratch file.
  EXPECT_EQ(s->Text(15000, 1), text(15000));
  EXPECT_EQ(s->Cislo(kPosledni - 100, 2), static_cast<double>((kPosledni - 100) % 997));
  s->Uloz(dir / "velky.xlsx");

  std::string list;
  ASSERT_TRUE(CastiBalikuCeleSesitTest(dir / "velky.xlsx", &list));
  EXPECT_GT(list.size(), std::size_t{3} << 20);
  auto k = TSesit::Otevri(dir / "velky.xlsx");
  EXPECT_EQ(k->PosledniRadek(), kPosledni + 1);
  for (long r = kPrvni; r <= kPosledni; ++r) {
    ASSERT_EQ(k->Text(r, 1), text(r)) << r;
    ASSERT_EQ(k->Cislo(r, 2), static_cast<double>(r % 997)) << r;
  }
  EXPECT_EQ(k->Vzorec(kPosledni + 1, 2), "SUM(B$10:B30009)");
  test::OverVLibreOffice(dir / "velky.xlsx", {{kPrvni, 1, text(kPrvni)},
                                              {kPosledni, 1, text(kPosledni)},
                                              {kPosledni + 1, 2, std::to_string(static_cast<long>(soucet))}});
}

}  // namespace
}  // namespace dozizi::sheet
