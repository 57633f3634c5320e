// uznaneporosty_test.cpp — the approved-stand filters and forms over the approved-stand set.
#include "reports/uznaneporosty.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "stats/uznaneporosty.h"
#include "reports/excelole.h"
#include "rowview/rowview_testutil.h"
#include "support/generatedstore.h"
#include "support/scripted_ui.h"
#include "support/sheettemplate.h"
#include "support/testfolder.h"

namespace dozizi::reports {

namespace {

// An approved stand of the real set, with the columns the forms read.
stats::TUznanePorosty* PridejUznany(stats::TUznanePorostyMN& sada, const std::string& drevina, std::int32_t kraj,
                                    std::int32_t poradi) {
  auto* p = new stats::TUznanePorosty();
  p->FDrevina = drevina;
  p->FKraj = kraj;
  p->FporadoveCisloPorostu = poradi;
  // Age and area are derived from poradi, so a cell in a finished form tells which row it came
  // from: poradi 4 gives the age 84 and the area 6.
  p->Fvek = 80 + poradi;
  p->FoblastProvenience = "16";
  p->FOddeleni = 12;
  p->FDilec = "a";
  p->FPorost = "3";
  p->FPorostniSkupina = "1";
  p->FPlochaSkupiny = 1.5 * poradi;
  sada.AddElement(p);
  return p;
}

}  // namespace

namespace {

namespace fs = std::filesystem;
using test::TSablonaListu;

// Reads the species in list order through the property name, so a comparison with it checks which
// rows a filter kept and also that it kept their order.
std::vector<std::string> dreviny(framework::TEntity& sada) {
  std::vector<std::string> out;
  for (int i = 0; i < sada.GetCount(); ++i) out.push_back(sada.Get(i)->GetPropertyStringByName("Drevina"));
  return out;
}

TEST(ApprovedStandFilters, RegionZeroKeepsEveryRowAndARegionKeepsOnlyItsOwn) {
  stats::TUznanePorostyMN sada;
  PridejUznany(sada, "SM", 7, 1);
  PridejUznany(sada, "BK", 3, 2);
  PridejUznany(sada, "JD", 7, 3);
  // Both calls work on the same set, so the count of 3 has to be checked before the second call
  // drops BK of region 3. GetKraj must follow each call, zero included.
  VyberKrajZUznPor(sada, 0);
  EXPECT_EQ(sada.GetCount(), 3);
  EXPECT_EQ(sada.GetKraj(), 0);
  VyberKrajZUznPor(sada, 7);
  EXPECT_EQ(dreviny(sada), (std::vector<std::string>{"SM", "JD"}));
  EXPECT_EQ(sada.GetKraj(), 7);
}

TEST(ApprovedStandFilters, SpeciesIsComparedUpperCasedWithoutBlanks) {
  stats::TUznanePorostyMN sada;
  // "S M" matches only when blanks inside the value are removed, and "SMR" would slip in if the
  // filter compared just the beginning.
  for (const char* d : {"SM", "sm", "S M", "BK", "SMR"}) PridejUznany(sada, d, 1, 1);
  // Each of these means every species. " * " shows that the blanks go before the star is
  // recognised, and the set must still hold all five rows for the next round.
  for (const char* vse : {"*", "", "   ", " * "}) {
    VyberDrevinuZUznPor(sada, vse);
    EXPECT_EQ(sada.GetCount(), 5) << "[" << vse << "]";
  }
  VyberDrevinuZUznPor(sada, "sm");
  // The kept rows still have their stored spelling: the upper-casing serves the comparison and is
  // not written back.
  EXPECT_EQ(dreviny(sada), (std::vector<std::string>{"SM", "sm", "S M"}));
}

class ApprovedStandForms : public rowview::test::TRowViewTest {
 protected:
  void SetUp() override {
    TRowViewTest::SetUp();
    fs::create_directories(Dir / "sablony");
  }
  void TearDown() override {
    // Open workbooks and the compartments of Lhc are released first, while the base fixture is
    // still set up; its own TearDown has to come last.
    zavriVsechnySesity();
    Lhc.GetOddeleniMN()->FreeAll();
    TRowViewTest::TearDown();
  }
  // A form: Zacatek at C5, the end name at C7, kraj at H2 and the compartment number at B2.
  void Sablona(const std::string& jmeno, const std::string& konec, bool kraj = true) {
    TSablonaListu t;
    // Text takes row and column from 1, so "Celkem" is B7, in the row of the end name. One blank
    // row, 6, lies between Zacatek and that end row.
    t.Text(4, 3, "Dřevina").Text(7, 2, "Celkem").Jmeno("Zacatek", "$C$5").Jmeno(konec, "$C$7").Jmeno("ODD", "$B$2");
    if (kraj) t.Jmeno("kraj", "$H$2");
    t.Uloz(Dir / "sablony" / (jmeno + ".xltx"));
  }
  std::string Zdroj() const { return (Dir / "zdroj").string(); }
  test::TTestFolder Dir;
};

TEST_F(ApprovedStandForms, ThreeRowsAreInsertedAboveTheEndNameBelowZacatek) {
  for (const char* j : {"UznPor23", "UznPor25", "UznPor27b"}) Sablona(j, "konec");
  stats::TUznanePorostyMN sada;
  PridejUznany(sada, "SM", 7, 1);
  PridejUznany(sada, "BK", 7, 2);
  PridejUznany(sada, "JD", 3, 3);
  VyberKrajZUznPor(sada, 7);
  // DB carries region 7 and poradi 4, so the forms list poradi 1, 2 and 4; JD with 3 was filtered
  // out.
  PridejUznany(sada, "DB", 7, 4);   // a row added after the filter is listed as well
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes("pamet", {});
  const TVysledekSestavy v = VystupDoExceluProUznanePorosty_29_2004sbPlZn2014(Lhc, zdroj, Zdroj(), sada);
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  ASSERT_EQ(v.Soubory.size(), 3u);
  auto s = sheet::TSesit::Otevri(CestaVypoctu(Zdroj(), "UznPor23"));
  // Row i of the list is sheet row 5 + i, just below Zacatek in row 5, and the third row shows 4
  // because number 3 is the filtered JD.
  for (long i = 1; i <= 3; ++i) EXPECT_EQ(s->Text(5 + i, 3), std::to_string(i == 3 ? 4 : i));   // poradoveCisloPorostu
  EXPECT_EQ(s->Text(6, 4), "SM");
  EXPECT_EQ(s->Text(8, 4), "DB");
  EXPECT_EQ(s->Text(8, 8), "84");   // vek
  // 1.5 * 4 = 6, written as text with two decimals and the separator of the system, so the
  // expected text can't have a fixed comma or point.
  EXPECT_EQ(s->Text(8, 15), "6" + std::string(1, sys::DecimalSeparator()) + "00");
  EXPECT_EQ(s->Text(9, 3), "");
  EXPECT_EQ(s->Text(10, 2), "Celkem");   // the end row moved down by three
  EXPECT_EQ(s->Text(2, 8), "7");
  EXPECT_EQ(s->Text(2, 2), "1");        // the first compartment of the store
  auto s27 = sheet::TSesit::Otevri(CestaVypoctu(Zdroj(), "UznPor27b"));
  EXPECT_EQ(s27->Text(6, 6), "12");      // Oddeleni at offset 3
  test::OverVLibreOffice(CestaVypoctu(Zdroj(), "UznPor23"),
                         {{6, 3, "1"}, {7, 4, "BK"}, {8, 8, "84"}, {10, 2, "Celkem"}, {2, 8, "7"}});
}

TEST_F(ApprovedStandForms, Decree44WritesLeftOfZacatekAndNoRegionAndAMissingFormDoesNotStopTheNext) {
  // Without the name kraj the form has no cell for the region, which is why H2 is expected empty
  // at the end although the row has region 7.
  Sablona("posudek10", "konec", false);
  // uznani_identif10 is missing: its failure is shown and the list goes on (there is none after it).
  stats::TUznanePorostyMN sada;
  PridejUznany(sada, "SM", 7, 5);
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes("pamet", {});
  test::TScriptedUi ui;
  ui.ExpectMessage("Sestava uznani_identif10 nebyla dokončena");
  const TVysledekSestavy v = VystupDoExceluProUznanePorosty_44_2010sb(Lhc, zdroj, Zdroj(), sada);
  // One failed form is enough to clear Hotovo, while the form that was finished stays listed in
  // Soubory.
  EXPECT_FALSE(v.Hotovo);
  ASSERT_EQ(v.Soubory.size(), 1u);
  auto s = sheet::TSesit::Otevri(CestaVypoctu(Zdroj(), "posudek10"));
  EXPECT_EQ(s->Text(6, 2), "5");    // poradoveCisloPorostu at offset -1
  EXPECT_EQ(s->Text(6, 3), "SM");
  EXPECT_EQ(s->Text(6, 5), "12");   // Oddeleni at offset 2
  EXPECT_EQ(s->Text(2, 8), "");
}

}  // namespace
}  // namespace dozizi::reports
