// The forest unit's compartment sequence: the list, its list files, and the first, next, end,
// by-number and previous compartment over the store of each kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "forestunit/hlavicka98_testutil.h"
#include "forestunit/lesnicelek.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "support/exchangefolder.h"
#include "support/generatedstore.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

namespace fs = std::filesystem;
using model::TTypDatLHP;

// An exchange folder of edition 1998 whose three data files hold these compartments (one row each;
// PP rows of a species "SM").
void ZapisStandardSOddelenimi(const fs::path& slozka, const std::vector<int>& pp, const std::vector<int>& bzl,
                              const std::vector<int>& jp) {
  fs::create_directories(slozka);
  std::vector<std::vector<std::string>> radky;
  for (int o : pp) radky.push_back({std::to_string(o), "A", "1", "1", "1", "SM"});
  test::WriteBytes(slozka / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"}, radky));
  radky.clear();
  for (int o : bzl) radky.push_back({std::to_string(o), "A", "2", "1"});
  test::WriteBytes(slozka / "BZL.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "BZL"}, radky));
  radky.clear();
  for (int o : jp) radky.push_back({std::to_string(o), "A", "3", "1"});
  test::WriteBytes(slozka / "JP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "JP"}, radky));
}

// What the walk gave: each compartment with the counts of its species, non-forest and other-land rows.
std::string ObsahOddeleniCelku(model::TOddeleni& o) {
  int dreviny = 0, bezlesi = 0, jine = 0;
  for (int d = 0; d < o.GetDilecMN()->GetCount(); ++d)
    for (int p = 0; p < o.GetIDilec(d)->GetPorostMN()->GetCount(); ++p) {
      model::TPorost* por = o.GetIDilec(d)->GetIPorost(p);
      bezlesi += por->GetBezlesiMN()->GetCount();
      jine += por->GetJinyPozemekMN()->GetCount();
      for (int g = 0; g < por->GetPorostniSkupinaMN()->GetCount(); ++g)
        for (int e = 0; e < por->GetIPorostniSkupina(g)->GetEtazMN()->GetCount(); ++e)
          dreviny += por->GetIPorostniSkupina(g)->GetIEtaz(e)->GetDrevinaMN()->GetCount();
    }
  return std::to_string(o.GetODD()) + " " + std::to_string(dreviny) + "/" + std::to_string(bezlesi) + "/" +
         std::to_string(jine);
}

// Walks from the first compartment with KonecOddeleni as the loop's test, as the cursor does; at most
// `nejvyse` steps, so that a walk that would never end fails instead of hanging.
std::vector<std::string> ProjdiCelek(TLesniCelek& u, int nejvyse = 50) {
  std::vector<std::string> prosle;
  if (!u.nactiPrvniOddeleni()) return prosle;
  prosle.push_back(ObsahOddeleniCelku(*u.GetLHC()->GetOddeleni()));
  while (!u.KonecOddeleni() && static_cast<int>(prosle.size()) < nejvyse) {
    if (!u.nactiOddeleni(true)) {
      prosle.push_back("(nic)");
      break;
    }
    prosle.push_back(ObsahOddeleniCelku(*u.GetLHC()->GetOddeleni()));
  }
  return prosle;
}

class SekvenceOddeleni : public ::testing::Test {
 protected:
  SekvenceOddeleni() {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    common::ForgetAnswersForAll();
    ui::ClearStopRequest();
    framework::RegisterFrameworkClasses(framework::EnsureRegisteredClasses());
    test::WriteDecisionTypes(FSession, FProgram.Path());
    fs::create_directories(FVuz);
  }
  ~SekvenceOddeleni() override {
    OtviraceZdroju() = FPuvodniOtvirace;   // the drivers connected at start, for the other tests
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    ui::ClearStopRequest();
  }

  // A detected unit over the folder.
  std::unique_ptr<TLesniCelek> Celek(const fs::path& slozka) {
    auto u = std::make_unique<TLesniCelek>(FSession);
    EXPECT_TRUE(u->NajdiTypDatLHP(false, slozka.string(), false, false, false));
    return u;
  }
  // A VUZ 98 set of unit 4711 with compartment rows in this order.
  void Sada98(const std::vector<int>& oddeleni) {
    stores::vuz::ZalozPrazdnouSadu98(FSession, FVuz, FProgram / "LES" / "ZUD", stores::vuz::TRozlozeni::Vuz2011);
    {
      stores::vuz::TOvr98 m(FSession, stores::TRezimOtevreni::Zapis, FVuz.string());
      testutil::ZapisHlavicku4711(m);
    }
    stores::vuz::TOvr98 m(FSession, stores::TRezimOtevreni::Zapis, FVuz.string());
    for (int odd : oddeleni) {
      m.PridejRadek(stores::vuz::TRadek98::Odd, [odd](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(odd); });
      m.TB_ODD.Post();
    }
    m.Commit();
  }

  const TOtviraceZdroju FPuvodniOtvirace = OtviraceZdroju();
  dozizi::test::TTestFolder FProgram;
  db::TSession FSession;
  fs::path FVuz = FProgram / "LES" / "zdroj";
  fs::path FStandard = FProgram / "ishul";
};

// Compartments 7, 12 and 105 stand in the list padded to width 3 and sort as numbers; the walk and
// the previous/last operations follow the list.
TEST_F(SekvenceOddeleni, NumbersArePaddedToWidthThreeAndSortInOrder) {
  ZapisStandardSOddelenimi(FStandard, {7, 12, 105}, {}, {});
  dozizi::test::TScriptedUi ui;
  auto u = Celek(FStandard);
  ASSERT_NE(u->SeznamOddeleni(), nullptr);
  EXPECT_EQ(*u->SeznamOddeleni(), (std::vector<std::string>{"  7", " 12", "105"}));
  EXPECT_EQ(ProjdiCelek(*u), (std::vector<std::string>{"7 1/0/0", "12 1/0/0", "105 1/0/0"}));
  EXPECT_TRUE(u->PosledniOddeleniRadejiVyhodim());
  u->nactiPredchazejiciOddeleni();
  EXPECT_EQ(u->GetLHC()->GetOddeleni()->GetODD(), 12);
  EXPECT_FALSE(u->PosledniOddeleniRadejiVyhodim());
  u->nactiPredchazejiciOddeleni();
  EXPECT_EQ(u->GetLHC()->GetOddeleni()->GetODD(), 7);
  // At the first entry nothing happens.
  u->nactiPredchazejiciOddeleni();
  EXPECT_EQ(u->GetLHC()->GetOddeleni()->GetODD(), 7);
  EXPECT_TRUE(ui.Messages().empty());
}

// A VUZ 98 table holding 3 and then 1 gives the sorted list 1, 3, while the walk follows the table.
TEST_F(SekvenceOddeleni, Vuz98ListIsSortedWhileTheWalkFollowsTheTable) {
  Sada98({3, 1});
  std::vector<std::string> vTabulce;
  {
    stores::vuz::TOvr98 m(FSession, stores::TRezimOtevreni::Cteni, FVuz.string());
    for (m.TB_ODD.First(); !m.TB_ODD.Eof(); m.TB_ODD.Next())
      vTabulce.push_back(m.TB_ODD.FieldByName("ODD").AsString() + " 0/0/0");
  }
  dozizi::test::TScriptedUi ui;
  auto u = Celek(FVuz);
  ASSERT_EQ(u->GetTypDatLHP(), TTypDatLHP::vuz98);
  ASSERT_NE(u->SeznamOddeleni(), nullptr);
  EXPECT_EQ(*u->SeznamOddeleni(), (std::vector<std::string>{"  1", "  3"}));
  EXPECT_EQ(ProjdiCelek(*u), vTabulce);
  EXPECT_EQ(u->GetLHC()->GetLHC_NAZ(), "Horní Lhota");   // the header came with the first compartment
  // After the walk the sequence stays at its end.
  EXPECT_TRUE(u->KonecOddeleni());
  EXPECT_FALSE(u->nactiOddeleni());
  // By number: the one asked for, or none.
  ASSERT_NE(u->OddeleniDleCisla1(1), nullptr);
  EXPECT_EQ(u->GetLHC()->GetOddeleni()->GetODD(), 1);
  EXPECT_EQ(u->OddeleniDleCisla1(2), nullptr);
  const std::unique_ptr<model::TOddeleni> treti = u->OddeleniDleCislaBezTransformace(3);
  ASSERT_NE(treti, nullptr);
  EXPECT_EQ(treti->GetODD(), 3);
  EXPECT_EQ(u->GetLHC()->GetOddeleni()->GetODD(), 1);   // the header keeps its compartment
  EXPECT_EQ(u->GetLHC()->GetOddeleniMN()->GetCount(), 1);
}

// The list's edges: an empty list is "the last", no list is not; a kind without a list says so.
TEST_F(SekvenceOddeleni, EmptyListMissingListAndAKindWithoutAList) {
  ZapisStandardSOddelenimi(FStandard, {}, {}, {});
  {
    dozizi::test::TScriptedUi ui;
    auto u = Celek(FStandard);
    EXPECT_FALSE(u->PosledniOddeleniRadejiVyhodim());   // no list yet
    ASSERT_NE(u->SeznamOddeleni(), nullptr);
    EXPECT_TRUE(u->SeznamOddeleni()->empty());
    EXPECT_TRUE(u->PosledniOddeleniRadejiVyhodim());
    EXPECT_FALSE(u->nactiPrvniOddeleni());
    EXPECT_TRUE(u->KonecOddeleni());
    u->nactiPredchazejiciOddeleni();   // nothing to go back to
  }
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Neumím načíst seznam oddělení.");
  TLesniCelek u(FSession);
  u.SetTypDatLHP(TTypDatLHP::vuz99);
  EXPECT_EQ(u.SeznamOddeleni(), nullptr);
  EXPECT_FALSE(u.PosledniOddeleniRadejiVyhodim());
}

// With a registry item's folder the list and the three indexes are kept as list files: a second run
// reads them, shows no indexing progress, and still reaches a compartment by number at its offsets.
TEST_F(SekvenceOddeleni, ListFilesSpareTheSecondRunTheIndexPass) {
  ZapisStandardSOddelenimi(FStandard, {1, 2, 5}, {1, 2, 3}, {1, 5});
  const fs::path pom = FProgram / "4711_1.pom";
  const std::string indexace = "Načítám seznam oddělení v ISHUL";
  auto indexovano = [&](const dozizi::test::TScriptedUi& ui) {
    for (const std::string& s : ui.Statuses())
      if (s.rfind(indexace, 0) == 0) return true;
    return false;
  };
  {
    dozizi::test::TScriptedUi ui;
    auto u = Celek(FStandard);
    u->infoEdit = TInfoEdit::StavovyText;
    u->SetAdresarPomDat_SC(pom.string());
    ASSERT_TRUE(u->nactiPrvniOddeleni());
    EXPECT_TRUE(indexovano(ui));
    for (const char* f : {"OddSezn.RUD", "PPFST.RUD", "BZLFST.RUD", "JPFST.RUD"}) EXPECT_TRUE(fs::exists(pom / f)) << f;
  }
  dozizi::test::TScriptedUi ui;
  auto u = Celek(FStandard);
  u->infoEdit = TInfoEdit::StavovyText;
  u->SetAdresarPomDat_SC(pom.string());
  EXPECT_EQ(ProjdiCelek(*u), (std::vector<std::string>{"1 1/1/1", "2 1/1/0", "3 0/1/0", "5 1/0/1"}));
  EXPECT_EQ(*u->SeznamOddeleni(), (std::vector<std::string>{"  1", "  2", "  3", "  5"}));
  ASSERT_NE(u->OddeleniDleCisla1(2), nullptr);
  EXPECT_EQ(ObsahOddeleniCelku(*u->GetLHC()->GetOddeleni()), "2 1/1/0");
  EXPECT_FALSE(indexovano(ui));
  // Without the registry item nothing is read: the pass runs again.
  dozizi::test::TScriptedUi ui2;
  auto bez = Celek(FStandard);
  bez->infoEdit = TInfoEdit::StavovyText;
  ASSERT_TRUE(bez->nactiPrvniOddeleni());
  EXPECT_TRUE(indexovano(ui2));
}

// A compartment by number that no file has is none; the walk then goes on with the next one above it
// and its rows from every file, and ends after the last.
TEST_F(SekvenceOddeleni, AMissingCompartmentByNumberLetsTheWalkGoOnAboveIt) {
  ZapisStandardSOddelenimi(FStandard, {1, 2, 5}, {1, 2, 3}, {1, 5});
  dozizi::test::TScriptedUi ui;
  auto u = Celek(FStandard);
  ASSERT_TRUE(u->nactiPrvniOddeleni());
  EXPECT_EQ(u->OddeleniDleCisla1(4), nullptr);
  EXPECT_FALSE(u->KonecOddeleni());
  ASSERT_TRUE(u->nactiOddeleni());
  EXPECT_EQ(ObsahOddeleniCelku(*u->GetLHC()->GetOddeleni()), "5 1/0/1");
  EXPECT_TRUE(u->KonecOddeleni());
  EXPECT_FALSE(u->nactiOddeleni());
  // After the end too: none by number, and the walk goes on above it.
  EXPECT_EQ(u->OddeleniDleCisla1(0), nullptr);
  EXPECT_FALSE(u->KonecOddeleni());
  ASSERT_TRUE(u->nactiOddeleni());
  EXPECT_EQ(ObsahOddeleniCelku(*u->GetLHC()->GetOddeleni()), "1 1/1/1");
  // The exchange kinds' nactiSE loads the first compartment of the list.
  auto druhy = Celek(FStandard);
  druhy->nactiSE();
  ASSERT_NE(druhy->GetLHC()->GetOddeleni(), nullptr);
  EXPECT_EQ(ObsahOddeleniCelku(*druhy->GetLHC()->GetOddeleni()), "1 1/1/1");
}

// A walk to the end ends on every kind: the stores walk to their last compartment, the kinds without
// one (or whose driver is not connected) end at once.
TEST_F(SekvenceOddeleni, AWalkToTheEndEndsOnEveryKind) {
  Sada98({2, 4});
  ZapisStandardSOddelenimi(FStandard, {1, 2}, {3}, {});
  auto generovany = [](const std::string&, int) -> std::unique_ptr<stores::TZdrojDat> {
    return std::make_unique<test::TGenerovanyZdroj>(test::GenerovanyLes("gen", {.Stands = 12, .StandsPerCompartment = 4}));
  };
  auto generovanyCelek = [](TLesniCelek&) -> std::unique_ptr<stores::TZdrojDat> {
    return std::make_unique<test::TGenerovanyZdroj>(test::GenerovanyLes("gen", {.Stands = 10, .StandsPerCompartment = 5}));
  };
  struct TPripad {
    TTypDatLHP Typ;
    bool Pripojeno;    // the driver of OtviraceZdroju is set
    std::size_t Pocet;
  };
  const TPripad pripady[] = {
      {TTypDatLHP::vuz98, false, 2},     {TTypDatLHP::IsHul98, false, 3},  {TTypDatLHP::IsHul99a, false, 3},
      {TTypDatLHP::LHP160, true, 3},     {TTypDatLHP::LHP160, false, 0},   {TTypDatLHP::OraIDC, true, 2},
      {TTypDatLHP::OraIDC, false, 0},    {TTypDatLHP::OraZUR, true, 2},    {TTypDatLHP::OraZUR, false, 0},
      {TTypDatLHP::vuz99, false, 0},     {TTypDatLHP::NeniLHP, false, 0},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(static_cast<int>(p.Typ) * 10 + p.Pripojeno);
    OtviraceZdroju() = {};
    if (p.Pripojeno) {
      OtviraceZdroju().LHP160 = generovany;
      OtviraceZdroju().IDC = generovanyCelek;
      OtviraceZdroju().DUZ = generovanyCelek;
    }
    dozizi::test::TScriptedUi ui;
    if (p.Pocet == 0) ui.ExpectMessage("Neumím načíst seznam oddělení.").ExpectMessage("Neumím načíst seznam oddělení.");
    auto u = std::make_unique<TLesniCelek>(FSession);
    if (p.Typ == TTypDatLHP::vuz98) u = Celek(FVuz);
    u->SetTypDatLHP(p.Typ);
    u->SetAdresarStandardu(FStandard.string());
    const std::vector<std::string> prosle = ProjdiCelek(*u);
    EXPECT_EQ(prosle.size(), p.Pocet) << ::testing::PrintToString(prosle);
    EXPECT_TRUE(u->KonecOddeleni());
    EXPECT_FALSE(u->nactiOddeleni());
    // A loop on nactiOddeleni alone ends too.
    int kroku = 0;
    u->nactiPrvniOddeleni();
    while (u->nactiOddeleni() && kroku < 50) ++kroku;
    EXPECT_EQ(static_cast<std::size_t>(kroku) + (p.Pocet > 0 ? 1 : 0), p.Pocet);
  }
}

// The user's Stop is checked between compartments and ends the command.
TEST_F(SekvenceOddeleni, StopBetweenCompartmentsEndsTheWalk) {
  ZapisStandardSOddelenimi(FStandard, {1, 2, 3}, {}, {});
  dozizi::test::TScriptedUi ui;
  auto u = Celek(FStandard);
  ASSERT_TRUE(u->nactiPrvniOddeleni());
  ui::RequestStop();
  EXPECT_THROW(u->nactiOddeleni(), ui::EPrikazPrerusen);
}

}  // namespace
}  // namespace dozizi::forestunit
