// The value passes over real VUZ 98 stores: the frame's variants of the table, the ageing question, the
// plain copy and the colour setting each pass reads and writes with.
#include "passes/pruchodyhodnot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/batch/ramec.h"
#include "pruchody_testutil.h"

namespace dozizi::app::pruchodyhodnot_test {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TOddeleni;
using stores::vuz::TOvr98;
using stores::vuz::TVcetneBarev;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;
using test_pruchody::TOddeleniVzoru;

// The value passes run here against stores on disk, with every dialog answered in advance by a
// scripted UI. A test writes a source into FZdroj, creates FCil, scripts the two folder questions
// in the order source then destination, runs the pass and reads the stores back. Veky gathers the
// storey ages of a store, so one helper checks both that the destination changed and that the
// source did not. The parameterised fixture further down reuses the same source, but swaps the
// global read routine to see which colour setting reaches it.
class PruchodyHodnot : public test_pruchody::TPruchodyTest {
 protected:
  // Two compartments; every group has one storey of age 40 with one spruce row.
  void SkladSEtazemi() {
    // Compartment 1 holds groups 1a, 2a and 2b, compartment 4 holds one more 1a. That makes four
    // storeys, which is why the tests expect four ages but only two saved compartments.
    Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}, {"a", "2", "11", {"2a", "2b"}}}}, {4, {{"b", "1", "12", {"1a"}}}}},
          [](TOddeleni&, model::TPorost& p) {
            for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i) {
              auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(i));
              s->SetPropertyStringByName("PSK_P", "1.5");
              model::TEtaz* e = model::test::PridejEtaz(*s, "1");
              e->SetPropertyStringByName("VEK", "40");
              e->SetPropertyStringByName("ZAKM", "8");
              model::TDrevina* d = model::test::PridejDrevinu(*e, "SM");
              d->SetPropertyStringByName("ZAST", "100");
            }
          });
  }
  // A multiset keeps equal ages apart, so a lost or doubled storey shows up as well as a wrong
  // age.
  std::multiset<int> Veky(const fs::path& adresar) {
    std::multiset<int> veky;
    ProOddeleni(adresar, [&](TOddeleni& o) {
      model::batch::ProEtaze(o, [&](model::TEtaz& e) { veky.insert(static_cast<int>(e.GetPropertyIntByName("VEK"))); });
    });
    return veky;
  }
};

TEST_F(PruchodyHodnot, TableHoldsTheTenPassesEachOnce) {
  std::set<std::string> tlacitka;
  for (const TDefiniceHodnotovehoPruchodu& d : HodnotovePruchody()) tlacitka.insert(d.Tlacitko);
  // The set drops repeated buttons, so ten here together with ten table rows below means that no
  // button occurs twice.
  EXPECT_EQ(tlacitka.size(), 10u);
  EXPECT_EQ(HodnotovePruchody().size(), 10u);
}

TEST_F(PruchodyHodnot, AgeingByMinusFiveAgesByFiveYears) {
  SkladSEtazemi();
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  // The sign is turned round on the way: "-5" takes age 40 to 45.
  ui.ExpectText(kOtazkaPostarseni, "-5")
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPruchodu v = ProvedPostarseni(FCelek);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(Veky(FZdroj), (std::multiset<int>{40, 40, 40, 40}));
  EXPECT_EQ(Veky(FCil), (std::multiset<int>{45, 45, 45, 45}));
}

TEST_F(PruchodyHodnot, AgeingByZeroOrNoDigitsOpensNothing) {
  // "pět" is the number written as a word; without digits it ends like zero, with the same message
  // and reason.
  for (const char* odpoved : {"0", "-0", "pět"}) {
    test::TScriptedUi ui;
    ui.ExpectText(kOtazkaPostarseni, std::string(odpoved)).ExpectMessage(kPostarseniNula);
    const TVysledekPruchodu v = ProvedPostarseni(FCelek);
    EXPECT_FALSE(v.Uspech);
    EXPECT_EQ(v.Duvod, kPostarseniNula);
    EXPECT_TRUE(ui.AllAnswered()) << odpoved;   // no folder was asked for
  }
  // A cancelled question also fails the pass, but silently, unlike a zero.
  test::TScriptedUi ui;
  ui.ExpectText(kOtazkaPostarseni, std::nullopt);
  EXPECT_FALSE(ProvedPostarseni(FCelek).Uspech);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(PruchodyHodnot, PlainCopyGivesTheSameCompartments) {
  SkladSEtazemi();
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPruchodu v = ProvedHodnotovyPruchod(FCelek, THodnotovyPruchod::KopieLT);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.Ulozeno, 2);
  // Obsah compares which groups exist and Veky their ages; neither alone would show a copy that
  // kept the keys and lost the storeys.
  EXPECT_EQ(Obsah(FCil), Obsah(FZdroj));
  EXPECT_EQ(Veky(FCil), Veky(FZdroj));
}

TEST_F(PruchodyHodnot, TablePassesWithoutAnOpenTableOpenNothing) {
  for (const THodnotovyPruchod p :
       {THodnotovyPruchod::OLHdleKU, THodnotovyPruchod::MAJ_KODdleKU, THodnotovyPruchod::TextyDleTabulky}) {
    test::TScriptedUi ui;
    ui.ExpectMessage(kChybiTabulka);
    EXPECT_FALSE(ProvedHodnotovyPruchod(FCelek, p).Uspech);
    EXPECT_TRUE(ui.AllAnswered());
  }
}

// The colours the store's read routine is asked for, pass by pass.
std::vector<TVcetneBarev> gBarvyCteni;

// VzdyBarvy is true for a pass that works with colours whatever the unit was set to, false for one
// that keeps the unit's own setting.
struct TBarvyPruchodu {
  THodnotovyPruchod Pruchod;
  bool VzdyBarvy;
};

class PruchodyHodnotBarvy : public PruchodyHodnot, public ::testing::WithParamInterface<TBarvyPruchodu> {};

TEST_P(PruchodyHodnotBarvy, ReadAndWriteWithTheColourSettingOfThePass) {
  SkladSEtazemi();
  fs::create_directories(FCil);
  const forestunit::TRutinyOddeleniDB98 puvodni = forestunit::RutinyOddeleniDB98();
  // Puts the routines back from a destructor, because a failing ASSERT_TRUE leaves the test early
  // and later tests would otherwise run with the recording routine.
  struct TZpet {
    forestunit::TRutinyOddeleniDB98 r;
    ~TZpet() { forestunit::RutinyOddeleniDB98() = r; }
  } zpet{puvodni};
  gBarvyCteni.clear();
  // Records the setting and then calls the store's real reader, so the pass still gets real
  // compartments.
  forestunit::RutinyOddeleniDB98().NactiOddeleni_DB98 = [](TOvr98& m, TVcetneBarev b) {
    gBarvyCteni.push_back(b);
    return stores::vuz::NactiOddeleni_DB98(m, b);
  };
  // Starting without colours makes a pass that forces them distinguishable from one that leaves
  // the setting alone.
  FCelek.VcetneBarev = TVcetneBarev::BezBarvy1;
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPruchodu v = ProvedHodnotovyPruchod(FCelek, GetParam().Pruchod);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  const TVcetneBarev cekano = GetParam().VzdyBarvy ? TVcetneBarev::VcetneBarvy1 : TVcetneBarev::BezBarvy1;
  // One read for each of the two source compartments, both with the same setting.
  EXPECT_EQ(gBarvyCteni, std::vector<TVcetneBarev>(2, cekano));
  // A forcing pass leaves its setting on the unit after it ends; it does not go back to BezBarvy1.
  EXPECT_EQ(FCelek.VcetneBarev, cekano);
}

INSTANTIATE_TEST_SUITE_P(Pruchody, PruchodyHodnotBarvy,
                         ::testing::Values(TBarvyPruchodu{THodnotovyPruchod::DoplnMZD, false},
                                           TBarvyPruchodu{THodnotovyPruchod::NacteniHS, false},
                                           TBarvyPruchodu{THodnotovyPruchod::MZDSpecialne, true},
                                           TBarvyPruchodu{THodnotovyPruchod::UpravProbirky, true}));

}  // namespace dozizi::app::pruchodyhodnot_test
