// planpece_test.cpp — the plan-of-care reports over compartments built in memory and templates built
// in code.
#include "reports/planpece.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "model/levels/urovne.h"
#include "model/levels/urovne_testutil.h"
#include "reports/excelole.h"
#include "rowview/rowview_testutil.h"
#include "support/generatedstore.h"
#include "support/scripted_ui.h"
#include "support/sheettemplate.h"
#include "support/testfolder.h"

namespace dozizi::reports {
namespace {

namespace fs = std::filesystem;
using test::TSablonaListu;

// One storey of a group: its designation and species.
struct TEtazPlanu {
  std::string Etaz = "1";
  std::vector<std::string> Dreviny = {"SM"};
  std::string ToNal, ProNal, TvNal;
};
TEtazPlanu etazPlanu(std::string etaz, std::vector<std::string> dreviny, std::string to = "", std::string pro = "",
                     std::string tv = "") {
  TEtazPlanu e;
  e.Etaz = std::move(etaz);
  e.Dreviny = std::move(dreviny);
  e.ToNal = std::move(to);
  e.ProNal = std::move(pro);
  e.TvNal = std::move(tv);
  return e;
}
struct TSkupinaPlanu {
  std::string Psk;
  std::vector<TEtazPlanu> Etaze = {TEtazPlanu{}};
};
// A stand of the one compartment: its groups and its non-stocked areas.
struct TPorostPlanu {
  std::vector<TSkupinaPlanu> Skupiny;
  int Bezlesi = 0;
};

// `n` groups of one storey with one species, named G1, G2, ...
std::vector<TSkupinaPlanu> skupinyPoDvou(int n) {
  std::vector<TSkupinaPlanu> s;
  for (int i = 1; i <= n; ++i) s.push_back({"G" + std::to_string(i), {TEtazPlanu{}}});
  return s;
}

class PlanOfCare : public rowview::test::TRowViewTest {
 protected:
  void SetUp() override {
    TRowViewTest::SetUp();
    fs::create_directories(Dir / "sablony");
    for (const char* jmeno : {"PlanPece", "PlanPece2", "PlanPeceVyhl", "PlanPeceVyh11"}) Sablona().Uloz(Dir / "sablony" / (std::string(jmeno) + ".xltx"));
  }
  void TearDown() override {
    zavriVsechnySesity();
    Lhc.GetOddeleniMN()->FreeAll();
    TRowViewTest::TearDown();
  }
  // Rows 1–3 and 7–9 are template notes that go; row 4 the header; 5 and 6 the row patterns.
  static TSablonaListu Sablona() {
    TSablonaListu t;
    t.Text(1, 1, "poznámka 1").Text(2, 1, "poznámka 2").Text(3, 1, "poznámka 3");
    t.Text(4, 2, "Porost", TSablonaListu::kStylTucne).Text(4, 3, "Etáž").Text(4, 12, "Naléhavost");
    t.Styl(5, 2, TSablonaListu::kStylTucne).Styl(6, 2, TSablonaListu::kStylRamecek).Styl(6, 8, TSablonaListu::kStylRamecek);
    t.Text(7, 1, "vzor 7").Text(8, 1, "vzor 8").Text(9, 1, "vzor 9");
    return t;
  }
  std::string Zdroj() const { return (Dir / "zdroj").string(); }

  // A store of one compartment (number 5) with the given stands, or of none.
  static test::TGenerovanyZdroj Zdroj(std::vector<TPorostPlanu> porosty, int oddeleni = 1) {
    return test::TGenerovanyZdroj("pamet", oddeleni, [porosty](model::TOddeleni& o, int) {
      using namespace model::test;
      o.SetODD(5);
      model::TDilec* dilec = PridejDilec(o, "a");
      int cislo = 0;
      for (const TPorostPlanu& pp : porosty) {
        model::TPorost* porost = PridejPorost(*dilec, std::to_string(++cislo));
        for (const TSkupinaPlanu& sp : pp.Skupiny) {
          model::TPorostniSkupina* s = PridejSkupinu(*porost, sp.Psk);
          s->SetPropertyStringByName("Plocha", "1.5");
          s->SetPropertyStringByName("PSK_TEXT", "text " + sp.Psk);
          for (const TEtazPlanu& ep : sp.Etaze) {
            model::TEtaz* e = PridejEtaz(*s, ep.Etaz);
            e->SetPropertyStringByName("VEK", "35");
            e->SetPropertyStringByName("TO_NAL", ep.ToNal);
            e->SetPropertyStringByName("PRO_NAL", ep.ProNal);
            e->SetPropertyStringByName("TV_NAL", ep.TvNal);
            for (const std::string& d : ep.Dreviny) PridejDrevinu(*e, d)->SetPropertyStringByName("ZAST", "50");
          }
        }
        for (int b = 0; b < pp.Bezlesi; ++b) {
          auto* x = new model::TBezlesi();
          porost->GetBezlesiMN()->AddElement(x);
          x->SetBZL(b + 1);
          x->SetPropertyStringByName("Plocha", "0.25");
        }
      }
    });
  }

  TVysledekSestavy Spust(TRozvrzeniPlanuPece r, test::TGenerovanyZdroj zdroj) {
    return VystupPlanuPece(Lhc, zdroj, Zdroj(), r);
  }
  // The saved report, and the row (from 1) on which a text stands in column 2, 0 when on none.
  std::unique_ptr<sheet::TSesit> Vystup(const std::string& jmeno) {
    return sheet::TSesit::Otevri(CestaVypoctu(Zdroj(), jmeno));
  }
  static long RadekSTextem(const sheet::TSesit& s, long sloupec, const std::string& text) {
    for (long r = 1; r <= s.PosledniRadek(); ++r)
      if (s.Text(r, sloupec) == text) return r;
    return 0;
  }
  test::TTestFolder Dir;
};

TEST_F(PlanOfCare, AGroupNeedingThreeRowsStartsANewPageOnlyWhenTheyWouldPassTheLimit) {
  // 29 rows on the page (a 3-row group and 13 of 2 rows) and 28 (14 of 2 rows); then a 3-row group.
  for (int naStrane : {29, 28}) {
    SCOPED_TRACE(naStrane);
    std::vector<TSkupinaPlanu> skupiny;
    if (naStrane == 29) skupiny.push_back({"T", {etazPlanu("1", {"SM", "BK"})}});
    for (const TSkupinaPlanu& s : skupinyPoDvou(naStrane == 29 ? 13 : 14)) skupiny.push_back(s);
    skupiny.push_back({"Z", {etazPlanu("1", {"DB", "LP"})}});
    const TVysledekSestavy v = Spust(TRozvrzeniPlanuPece::JenProbirky, Zdroj({{skupiny}}));
    ASSERT_TRUE(v.Hotovo) << v.Chyba;
    auto s = Vystup("PlanPece");
    // Data rows start at row 2, under the header that stays at row 1.
    EXPECT_EQ(s->Text(1, 2), "Porost");
    const long z = RadekSTextem(*s, 2, "5a1z");
    if (naStrane == 29) {
      EXPECT_EQ(s->Zalomeni(), std::vector<long>{31});
      EXPECT_EQ(s->Text(31, 2), "Porost");   // the header repeated on the new page
      EXPECT_EQ(z, 32);
      EXPECT_EQ(s->SpodniOkrajBunky(30, 15), "");
      EXPECT_NE(s->SpodniOkrajBunky(30, 14), "");   // the last row of the page is underlined, 13 cells
      test::OverVLibreOffice(CestaVypoctu(Zdroj(), "PlanPece"), {{31, 2, "Porost"}, {32, 2, "5a1z"}, {33, 8, "DB"}, {34, 8, "LP"}},
                             [](const sheet::TSesit& k) { EXPECT_EQ(k.Zalomeni(), std::vector<long>{31}); });
    } else {
      EXPECT_TRUE(s->Zalomeni().empty());
      EXPECT_EQ(z, 30);
    }
  }
}

TEST_F(PlanOfCare, LayoutAWritesGroupsStoreysSpeciesAndTheUrgency) {
  std::vector<TSkupinaPlanu> skupiny = {
      {"1", {etazPlanu("1", {"SM", "BK"}, "0", "2", "")}},
      {"2", {etazPlanu("1", {"JD"}, "0", "2", "1"), etazPlanu("2", {"BO", "DB"}, "", "", "")}},
  };
  const TVysledekSestavy v = Spust(TRozvrzeniPlanuPece::SVykonyAObjemy, Zdroj({{skupiny}}));
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  ASSERT_EQ(v.Soubory, std::vector<fs::path>{CestaVypoctu(Zdroj(), "PlanPece")});
  auto s = Vystup("PlanPece");
  // Group 1: its row, the storey row with SM, one species row with BK.
  EXPECT_EQ(s->Text(2, 2), "5a11");
  EXPECT_EQ(s->Text(3, 8), "SM");
  EXPECT_EQ(s->Text(3, 10), "35");
  EXPECT_EQ(s->Text(3, 12), "2");
  EXPECT_EQ(s->Text(4, 8), "BK");
  EXPECT_EQ(s->Text(4, 2), "");
  // Group 2 of two storeys: the first storey named on its storey row, the second on its own group row.
  EXPECT_EQ(s->Text(5, 2), "5a12");
  EXPECT_EQ(s->Text(6, 2), "Etáž  1 ");
  EXPECT_EQ(s->Text(6, 12), "1");
  EXPECT_EQ(s->Text(7, 2), "Etáž  2 ");
  EXPECT_EQ(s->Text(8, 8), "BO");
  EXPECT_EQ(s->Text(8, 12), "");
  EXPECT_EQ(s->Text(9, 8), "DB");
  EXPECT_EQ(s->Text(10, 2), "");
  EXPECT_EQ(s->Styl(6, 8), TSablonaListu::kStylRamecek);   // rows copied from the patterns keep their style
  test::OverVLibreOffice(CestaVypoctu(Zdroj(), "PlanPece"),
                         {{1, 2, "Porost"}, {2, 2, "5a11"}, {3, 12, "2"}, {6, 2, "Etáž  1 "}, {9, 8, "DB"}});
}

TEST_F(PlanOfCare, UrgencyTakesTheLastOfTheThreeThatIsSet) {
  struct {
    const char* To;
    const char* Pro;
    const char* Tv;
    const char* Nal;
  } pripady[] = {{"0", "2", "", "2"}, {"0", "2", "1", "1"}, {"3", " ", "0", "3"}, {"", "", "", ""}, {" 0 ", "0", "0", ""}};
  for (const auto& p : pripady) EXPECT_EQ(NalehavostPlanuPece(p.To, p.Pro, p.Tv), p.Nal) << p.To << "|" << p.Pro << "|" << p.Tv;
}

TEST_F(PlanOfCare, LayoutB11LandRowStartsAPageOnlyPastTheLimit) {
  // 43 one-row groups, then land rows: the second fills the page to 45; a third starts a new one.
  for (int land : {2, 3}) {
    SCOPED_TRACE(land);
    const TVysledekSestavy v = Spust(TRozvrzeniPlanuPece::DleVyhlasky11, Zdroj({{skupinyPoDvou(43), land}}));
    ASSERT_TRUE(v.Hotovo) << v.Chyba;
    auto s = Vystup("PlanPeceVyh11");
    if (land == 2) {
      EXPECT_TRUE(s->Zalomeni().empty());
      EXPECT_EQ(s->Text(46, 3), "2");   // the second land row, the 45th row of the page
    } else {
      EXPECT_EQ(s->Zalomeni(), std::vector<long>{47});
      EXPECT_EQ(s->Text(47, 2), "Porost");
      EXPECT_EQ(s->Text(48, 3), "3");
      EXPECT_EQ(s->Text(48, 4), "0" + std::string(1, sys::DecimalSeparator()) + "25");
    }
  }
}

TEST_F(PlanOfCare, LayoutsBWriteNoInterventionAsBezZasahuAndMergeStoreyColumns) {
  std::vector<TSkupinaPlanu> skupiny = {{"1", {etazPlanu("1", {"SM", "BK", "JD"})}},
                                        {"2", {etazPlanu("1", {"SM"}), etazPlanu("2", {"BK"})}}};
  for (auto r : {TRozvrzeniPlanuPece::DleVyhlasky, TRozvrzeniPlanuPece::DleVyhlasky11}) {
    const bool b11 = r == TRozvrzeniPlanuPece::DleVyhlasky11;
    SCOPED_TRACE(b11);
    const TVysledekSestavy v = Spust(r, Zdroj({{skupiny}}));
    ASSERT_TRUE(v.Hotovo) << v.Chyba;
    auto s = Vystup(b11 ? "PlanPeceVyh11" : "PlanPeceVyhl");
    // Group 1 keeps its one storey on the group row; its species fill three rows.
    EXPECT_EQ(s->Text(2, 2), "5a11");
    EXPECT_EQ(s->Text(2, 3), " 1 ");   // the storey designation as the model keeps it
    EXPECT_EQ(s->Text(2, 6), "SM");
    EXPECT_EQ(s->Text(4, 6), "JD");
    EXPECT_EQ(s->Text(2, 10), "Bez zásahu.");
    EXPECT_EQ(s->Text(2, b11 ? 13 : 12), "text 1");
    // Group 2: the group row, then a row per storey.
    EXPECT_EQ(s->Text(5, 2), "5a12");
    EXPECT_EQ(s->Text(6, 3), " 1 ");
    EXPECT_EQ(s->Text(7, 3), " 2 ");
    EXPECT_EQ(s->Text(7, 10), "Bez zásahu.");
    EXPECT_EQ(s->Text(7, b11 ? 13 : 12), "");   // the group text only beside the first storey
    const auto m = s->SloucenaOblasti();
    EXPECT_NE(std::find(m.begin(), m.end(), sheet::TOblast{2, 10, 4, 10}), m.end());
    EXPECT_NE(std::find(m.begin(), m.end(), sheet::TOblast{2, 12, 4, 12}), m.end());
    test::OverVLibreOffice(CestaVypoctu(Zdroj(), b11 ? "PlanPeceVyh11" : "PlanPeceVyhl"),
                           {{2, 10, "Bez zásahu."}, {4, 6, "JD"}, {7, 10, "Bez zásahu."}});
  }
}

TEST_F(PlanOfCare, AUnitWithoutCompartmentsStillGivesTheReport) {
  const TVysledekSestavy v = Spust(TRozvrzeniPlanuPece::JenProbirky, Zdroj({}, 0));
  ASSERT_TRUE(v.Hotovo) << v.Chyba;
  auto s = Vystup("PlanPece");
  EXPECT_EQ(s->Text(1, 2), "Porost");
  EXPECT_EQ(s->PosledniRadek(), 1);
  EXPECT_TRUE(fs::exists(CestaVypoctu(Zdroj(), "zzz")));
  test::OverVLibreOffice(CestaVypoctu(Zdroj(), "PlanPece"), {{1, 2, "Porost"}, {1, 12, "Naléhavost"}, {2, 1, ""}});
}

TEST_F(PlanOfCare, AFailureIsShownAndReturnedAndAStopSavesNoReport) {
  fs::remove(Dir / "sablony" / "PlanPece2.xltx");
  {
    test::TScriptedUi ui;
    ui.ExpectMessage("Sestava PlanPece nebyla dokončena");
    const TVysledekSestavy v = Spust(TRozvrzeniPlanuPece::SVykonyAObjemy, Zdroj({{skupinyPoDvou(1)}}));
    EXPECT_FALSE(v.Hotovo);
    EXPECT_FALSE(v.Chyba.empty());
  }
  {
    test::TScriptedUi ui;
    ui.StopAtStatus("Zpracovávám oddělení 5 do plánu péče");
    const TVysledekSestavy v = Spust(TRozvrzeniPlanuPece::JenProbirky, Zdroj({{skupinyPoDvou(1)}}, 3));
    EXPECT_FALSE(v.Hotovo);
    EXPECT_TRUE(v.Zastaveno);
    ui::ClearStopRequest();
  }
  EXPECT_FALSE(fs::exists(CestaVypoctu(Zdroj(), "PlanPece")));
  EXPECT_FALSE(jePrirazen());
}

}  // namespace
}  // namespace dozizi::reports
