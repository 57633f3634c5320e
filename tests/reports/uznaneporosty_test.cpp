// uznaneporosty_test.cpp — the approved-stand filters and forms over a set of rows that publish the
// approved-stand columns.
#include "reports/uznaneporosty.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/classinfo.h"
#include "framework/entity.h"
#include "reports/excelole.h"
#include "rowview/rowview_testutil.h"
#include "support/generatedstore.h"
#include "support/scripted_ui.h"
#include "support/sheettemplate.h"
#include "support/testfolder.h"

namespace dozizi::reports {

// One approved stand with the columns the forms read (the rest read as empty).
class TTestUznanyPorost : public framework::TElement {
  DOZIZI_CLASS(TTestUznanyPorost, framework::TElement)

 public:
  std::string FDrevina, FOblast, FPoznamka, FDilec, FPorost, FSkupina;
  std::int32_t FKraj = 0, FPoradi = 0, FVek = 0, FOddeleni = 0;
  double FPlochaSkupiny = 0;
};

const framework::TMetaClass& TTestUznanyPorost::ClassInfo() {
  using C = TTestUznanyPorost;
  static const framework::TMetaClass meta = framework::TClassBuilder<C>("TTestUznanyPorost", "test")
                                                .String("Drevina", &C::FDrevina, &C::FDrevina)
                                                .String("oblastProvenience", &C::FOblast, &C::FOblast)
                                                .String("Poznamka", &C::FPoznamka, &C::FPoznamka)
                                                .String("Dilec", &C::FDilec, &C::FDilec)
                                                .String("Porost", &C::FPorost, &C::FPorost)
                                                .String("PorostniSkupina", &C::FSkupina, &C::FSkupina)
                                                .Integer("Kraj", &C::FKraj, &C::FKraj)
                                                .Integer("poradoveCisloPorostu", &C::FPoradi, &C::FPoradi)
                                                .Integer("vek", &C::FVek, &C::FVek)
                                                .Integer("Oddeleni", &C::FOddeleni, &C::FOddeleni)
                                                .Float("PlochaSkupiny", &C::FPlochaSkupiny, &C::FPlochaSkupiny)
                                                .Build();
  return meta;
}

// The set: its rows and the region it was narrowed to.
class TTestUznanePorosty : public framework::TEntity {
  DOZIZI_CLASS(TTestUznanePorosty, framework::TEntity)

 public:
  std::int32_t FKraj = -1;
  TTestUznanyPorost* Pridej(const std::string& drevina, std::int32_t kraj, std::int32_t poradi) {
    auto* p = new TTestUznanyPorost();
    p->FDrevina = drevina;
    p->FKraj = kraj;
    p->FPoradi = poradi;
    p->FVek = 80 + poradi;
    p->FOblast = "16";
    p->FOddeleni = 12;
    p->FDilec = "a";
    p->FPorost = "3";
    p->FSkupina = "1";
    p->FPlochaSkupiny = 1.5 * poradi;
    AddElement(p);
    return p;
  }
};

const framework::TMetaClass& TTestUznanePorosty::ClassInfo() {
  using C = TTestUznanePorosty;
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TTestUznanePorosty", "test").Integer("Kraj", &C::FKraj, &C::FKraj).Build();
  return meta;
}

namespace {

namespace fs = std::filesystem;
using test::TSablonaListu;

std::vector<std::string> dreviny(framework::TEntity& sada) {
  std::vector<std::string> out;
  for (int i = 0; i < sada.GetCount(); ++i) out.push_back(sada.Get(i)->GetPropertyStringByName("Drevina"));
  return out;
}

TEST(ApprovedStandFilters, RegionZeroKeepsEveryRowAndARegionKeepsOnlyItsOwn) {
  TTestUznanePorosty sada;
  sada.Pridej("SM", 7, 1);
  sada.Pridej("BK", 3, 2);
  sada.Pridej("JD", 7, 3);
  VyberKrajZUznPor(sada, 0);
  EXPECT_EQ(sada.GetCount(), 3);
  EXPECT_EQ(sada.FKraj, 0);
  VyberKrajZUznPor(sada, 7);
  EXPECT_EQ(dreviny(sada), (std::vector<std::string>{"SM", "JD"}));
  EXPECT_EQ(sada.FKraj, 7);
}

TEST(ApprovedStandFilters, SpeciesIsComparedUpperCasedWithoutBlanks) {
  TTestUznanePorosty sada;
  for (const char* d : {"SM", "sm", "S M", "BK", "SMR"}) sada.Pridej(d, 1, 1);
  for (const char* vse : {"*", "", "   ", " * "}) {
    VyberDrevinuZUznPor(sada, vse);
    EXPECT_EQ(sada.GetCount(), 5) << "[" << vse << "]";
  }
  VyberDrevinuZUznPor(sada, "sm");
  EXPECT_EQ(dreviny(sada), (std::vector<std::string>{"SM", "sm", "S M"}));
}

class ApprovedStandForms : public rowview::test::TRowViewTest {
 protected:
  void SetUp() override {
    TRowViewTest::SetUp();
    fs::create_directories(Dir / "sablony");
  }
  void TearDown() override {
    zavriVsechnySesity();
    Lhc.GetOddeleniMN()->FreeAll();
    TRowViewTest::TearDown();
  }
  // A form: Zacatek at C5, the end name at C7, kraj at H2 and the compartment number at B2.
  void Sablona(const std::string& jmeno, const std::string& konec, bool kraj = true) {
    TSablonaListu t;
    t.Text(4, 3, "Dřevina").Text(7, 2, "Celkem").Jmeno("Zacatek", "$C$5").Jmeno(konec, "$C$7").Jmeno("ODD", "$B$2");
    if (kraj) t.Jmeno("kraj", "$H$2");
    t.Uloz(Dir / "sablony" / (jmeno + ".xltx"));
  }
  std::string Zdroj() const { return (Dir / "zdroj").string(); }
  test::TTestFolder Dir;
};

TEST_F(ApprovedStandForms, ThreeRowsAreInsertedAboveTheEndNameBelowZacatek) {
  for (const char* j : {"UznPor23", "UznPor25", "UznPor27b"}) Sablona(j, "konec");
  TTestUznanePorosty sada;
  sada.Pridej("SM", 7, 1);
  sada.Pridej("BK", 7, 2);
  sada.Pridej("JD", 3, 3);
  VyberKrajZUznPor(sada, 7);
  sada.Pridej("DB", 7, 4);   // a row added after the filter is listed as well
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes("pamet", {});
  const TVysledekSestavy v = VystupDoExceluProUznanePorosty_29_2004sbPlZn2014(Lhc, zdroj, Zdroj(), sada);
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  ASSERT_EQ(v.Soubory.size(), 3u);
  auto s = sheet::TSesit::Otevri(CestaVypoctu(Zdroj(), "UznPor23"));
  for (long i = 1; i <= 3; ++i) EXPECT_EQ(s->Text(5 + i, 3), std::to_string(i == 3 ? 4 : i));   // poradoveCisloPorostu
  EXPECT_EQ(s->Text(6, 4), "SM");
  EXPECT_EQ(s->Text(8, 4), "DB");
  EXPECT_EQ(s->Text(8, 8), "84");   // vek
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
  Sablona("posudek10", "konec", false);
  // uznani_identif10 is missing: its failure is shown and the list goes on (there is none after it).
  TTestUznanePorosty sada;
  sada.Pridej("SM", 7, 5);
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes("pamet", {});
  test::TScriptedUi ui;
  ui.ExpectMessage("Sestava uznani_identif10 nebyla dokončena");
  const TVysledekSestavy v = VystupDoExceluProUznanePorosty_44_2010sb(Lhc, zdroj, Zdroj(), sada);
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
