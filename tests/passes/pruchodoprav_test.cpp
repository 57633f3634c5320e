// The repair pass and its options, and the per-compartment procedures: the dialog's boxes against the
// program-wide flags, the chosen steps run on real compartments of a store written and read back,
// the thinning selections, the district list and the owner codes from a cadastral table.
#include "passes/pruchodoprav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "passes/postupyoddeleni.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/vymenatext_testutil.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/schema98.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::opravy_test {

namespace fs = std::filesystem;
using model::TDrevina;
using model::TEtaz;
using model::test::PridejDilec;
using model::test::PridejDrevinu;
using model::test::PridejEtaz;
using model::test::PridejPorost;
using model::test::PridejSkupinu;
using model::test::TStrom;

// The repair flags and the store settings outlive a single test, so the fixture clears both before
// and after each one. A flag left on would make ProvedKrokyOprav run its step in the next test,
// and the runs that expect no step, or an exact list of progress texts, would fail.
class Opravy : public model::test::TUrovneTest {
 protected:
  void SetUp() override {
    TUrovneTest::SetUp();
    PriznakyOprav() = {};
    stores::vuz::NastaveniOvr98() = {};
  }
  void TearDown() override {
    PriznakyOprav() = {};
    stores::vuz::NastaveniOvr98() = {};
    TUrovneTest::TearDown();
  }
};

// --- the options

TEST_F(Opravy, DialogHasABoxPerFlagAndTheDebarkedBox) {
  TFSpOpravy f;
  std::set<int> priznaky;
  for (const auto& p : f.Policka) priznaky.insert(p.Priznak);
  EXPECT_EQ(f.Policka.size(), 88u);   // 86 flags, the stocking cut and "Ukládat odkorněná data"
  EXPECT_EQ(priznaky.size(), 88u);
  EXPECT_EQ(f.Policko(14)->Caption, "Navrhni probírky všude");
  EXPECT_EQ(f.Policko(model::batch::kPriznakSnizeniZakmeneni)->Caption, "Sniž zakmenění a zásoby HS 451 nad 80 let");
  EXPECT_EQ(f.Policko(TFSpOpravy::kUlozOdkor)->Caption, "Ukládat odkorněná data");
}

TEST_F(Opravy, ReopenedDialogShowsEveryFlagAsItIs) {
  // Among them the eight boxes that used to open unticked while their flags stayed on.
  const std::vector<int> zapnute = {14, 34, 38, 46, 51, 63, 77, 5, 82, model::batch::kPriznakSnizeniZakmeneni};
  {
    test::TScriptedUi ui;
    TFSpOpravy f;
    f.FormShow();
    for (int p : zapnute) f.Klikni(p, true);
    f.Klikni(TFSpOpravy::kUlozOdkor, true);
    f.ButOKClick();
    EXPECT_TRUE(f.vysledek);
  }
  for (int p : zapnute) EXPECT_TRUE(PriznakyOprav()[p]) << p;
  EXPECT_TRUE(stores::vuz::NastaveniOvr98().UkladatOdkornenaData);
  // The first dialog is gone by now, so the second one can learn the ticks only from the
  // program-wide flags and settings.
  TFSpOpravy znovu;
  znovu.FormShow();
  for (const auto& pol : znovu.Policka) {
    // The debarked-data box is kept in NastaveniOvr98 and not under a number in PriznakyOprav, so
    // it is missing from zapnute and needs its own term. Boxes outside both must be unticked,
    // which catches a box that opens ticked while its flag is off.
    const bool ma = pol.Priznak == TFSpOpravy::kUlozOdkor ||
                    std::find(zapnute.begin(), zapnute.end(), pol.Priznak) != zapnute.end();
    EXPECT_EQ(pol.Checked, ma) << pol.Caption;
  }
  EXPECT_FALSE(znovu.vysledek);
  // Unticking and cancelling still stores the boxes.
  znovu.Klikni(14, false);
  znovu.ButStornoClick();
  EXPECT_FALSE(znovu.vysledek);
  EXPECT_FALSE(PriznakyOprav()[14]);
  EXPECT_TRUE(PriznakyOprav()[34]);
}

TEST_F(Opravy, OrpAndCadastreWithOrpUntickEachOther) {
  test::TScriptedUi ui;
  // The order matters: the first message belongs to ticking the cadastre box over a ticked ORP
  // box, the second to ticking ORP over the cadastre box. The very first tick finds the other box
  // off and brings no message.
  ui.ExpectMessage("Tato úprava provádí i doplňování ORP. Vypínám proto samostatnou úpravu \"Doplň pouze ORP\" ")
      .ExpectMessage("Předpokládám, že požadujete pouze doplňování ORP. Vypínám proto samostatnou úpravu \"Doplň "
                     "6-ti míst. KU a ORP\" ");
  TFSpOpravy f;
  f.FormShow();
  f.Klikni(kPriznakORP, true);
  f.Klikni(kPriznakKUaORP, true);
  EXPECT_FALSE(f.Policko(kPriznakORP)->Checked);
  // ButOKClick has not been called: a tick, and the unticking it forces on the other box, reach
  // PriznakyOprav at once.
  EXPECT_FALSE(PriznakyOprav()[kPriznakORP]);
  EXPECT_TRUE(PriznakyOprav()[kPriznakKUaORP]);
  f.Klikni(kPriznakORP, true);
  EXPECT_FALSE(f.Policko(kPriznakKUaORP)->Checked);
  EXPECT_FALSE(PriznakyOprav()[kPriznakKUaORP]);
  EXPECT_TRUE(PriznakyOprav()[kPriznakORP]);
  // Unticking one says nothing.
  f.Klikni(kPriznakORP, false);
  EXPECT_EQ(ui.Messages().size(), 2u);
  EXPECT_TRUE(ui.AllAnswered());
}

// --- the steps on one compartment

TEST_F(Opravy, StepsRunOnlyWhenFlaggedWithTheirProgressTexts) {
  TStrom t;
  model::TPorostniSkupina* prazdna = PridejSkupinu(*t.por, "1a");   // area 0
  (void)prazdna;
  forestunit::TLesniCelek* celek = nullptr;
  db::TSession session;
  forestunit::TLesniCelek c(session);
  // With StavovyText the progress texts go to the status line, where the scripted interface
  // records them for Statuses().
  c.infoEdit = forestunit::TInfoEdit::StavovyText;
  celek = &c;
  {
    test::TScriptedUi ui;
    ProvedKrokyOprav(*t.odd, *celek, model::batch::KrokyPruchodu(model::batch::TPruchod::Oprava), {});
    EXPECT_TRUE(ui.Statuses().empty()) << ui.Statuses().front();
    EXPECT_EQ(t.odd->GetDilecMN()->GetCount(), 1) << "no flag on: nothing removed";
  }
  // Two flags are on, but one progress text is expected. The whole list is compared, so a second
  // text or another compartment number would fail the test.
  PriznakyOprav().Priznak[82] = true;
  PriznakyOprav().Priznak[16] = true;
  {
    test::TScriptedUi ui;
    ProvedKrokyOprav(*t.odd, *celek, model::batch::KrokyPruchodu(model::batch::TPruchod::Oprava), {});
    EXPECT_EQ(ui.Statuses(), std::vector<std::string>{"Upravuji odkornenna data , oddělení 1"});
    EXPECT_EQ(t.odd->GetDilecMN()->GetCount(), 0) << "the group of area 0, then its empty stand and subcompartment";
  }
}

TEST_F(Opravy, AreaLoadWithRepairsTalliesEveryCompartmentIntoTheMemo) {
  TStrom t;
  db::TSession session;
  forestunit::TLesniCelek c(session);
  std::vector<std::string> memo;
  TTabulkyOprav tabulky;
  // Memo points to the test's own vector, which has to outlive the run. No flag is on here, so the
  // tally line must come from the step list itself and not from a flagged repair.
  tabulky.Memo = &memo;
  test::TScriptedUi ui;
  ProvedKrokyOprav(*t.odd, c, model::batch::KrokyOpravSNactenim(), tabulky);
  ASSERT_EQ(memo.size(), 1u);
  EXPECT_EQ(memo[0].rfind("1  nahoHa=", 0), 0u) << memo[0];
  EXPECT_NE(memo[0].find("  sprCEL="), std::string::npos) << memo[0];
}

// --- thinnings

struct TProbirkaPripad {
  const char* Nazev;
  double TV_P;
  bool Vybrana;
};

TEST_F(Opravy, ThinningVolumesOnlyWhereTheThinningAreaIsAboveRoundingNoise) {
  const TProbirkaPripad pripady[] = {{"exactly 0.0001", 0.0001, false}, {"zero", 0.0, false}, {"0.00011", 0.00011, true},
                                     {"half a hectare", 0.5, true}};
  for (const auto& pr : pripady) {
    SCOPED_TRACE(pr.Nazev);
    TStrom t;
    TEtaz* e = PridejEtaz(*PridejSkupinu(*t.por, "1a"), "01");
    // std::to_string writes six decimals, so 0.0001 becomes "0.000100" and 0.00011 becomes
    // "0.000110", and the two cases stay apart. The limit is strict: 0.0001 itself is not
    // selected.
    e->SetPropertyStringByName("TV_P", std::to_string(pr.TV_P));
    TDrevina* d = PridejDrevinu(*e, "SM");
    d->SetPropertyIntByName("ZAST", 100);
    d->SetPropertyIntByName("DR_ZAS_HA", 250);
    // The 77 and the empty ZpZadTV are marks of an untouched record. Where the thinning area is
    // too small both must survive the call, neither zeroed nor computed anew.
    d->SetPropertyIntByName("N_ObjemHaTV", 77);
    d->SetPropertyStringByName("ZpZadTV", "");
    DoplnKubikyDoProbirek(*t.odd);
    const int p = d->GetPropertyIntByName("SpocteneN_ProcentoTV");
    if (pr.Vybrana) {
      EXPECT_EQ(d->GetPropertyIntByName("N_ProcentoTV"), p);
      // The volume is p percent of DR_ZAS_HA, rounded to a whole number, with halves going to the
      // even neighbour in the default rounding mode: p = 15 gives 37.5 and so 38, p = 5 gives 12.5
      // and so 12.
      EXPECT_EQ(d->GetPropertyIntByName("N_ObjemHaTV"), static_cast<int>(std::nearbyint(250.0 * p / 100.0)));
      EXPECT_EQ(d->GetPropertyStringByName("ZpZadTV"), "1");
    } else {
      EXPECT_EQ(d->GetPropertyIntByName("N_ObjemHaTV"), 77);
      EXPECT_EQ(d->GetPropertyStringByName("ZpZadTV"), "");
    }
  }
}

TEST_F(Opravy, SelectedCompartmentsComeFromTheSettingAndOthersAreReported) {
  test::TTestFolder program;
  // The built-in list when the setting is missing.
  EXPECT_EQ(VybranaOddeleniProProbirky().size(), 86u);
  EXPECT_TRUE(VybranaOddeleniProProbirky().count(460));
  EXPECT_FALSE(VybranaOddeleniProProbirky().count(1));
  {
    sys::TIniFile ini(program / "xjq.ini");
    ini.WriteString("Opravy", "OddeleniProPrepocetProbirek", "1, 7;12");
    ini.Save();
  }
  // The setting replaces the built-in list instead of adding to it. Comma, space and semicolon all
  // separate the numbers. The file is read again on a later call, since the same function gave 86
  // numbers before it was written.
  EXPECT_EQ(VybranaOddeleniProProbirky(), (std::set<int>{1, 7, 12}));
  TStrom t;
  t.odd->SetODD(2);
  // Called directly, the procedure answers false for a compartment off the list. The message is
  // checked further down, where the step runner makes the call because flag 77 is on.
  EXPECT_FALSE(PrepoctiKubikyTVvDedukVybranychOdd(*t.odd));
  PriznakyOprav().Priznak[77] = true;
  db::TSession session;
  forestunit::TLesniCelek c(session);
  test::TScriptedUi ui;
  ProvedKrokyOprav(*t.odd, c, model::batch::KrokyPruchodu(model::batch::TPruchod::Oprava), {});
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("Oddělení 2 není v seznamu"), std::string::npos) << ui.Messages()[0];
  t.odd->SetODD(7);
  EXPECT_TRUE(PrepoctiKubikyTVvDedukVybranychOdd(*t.odd));
}

// The setting that cannot be had stops the command instead of giving the built-in list: an xjq.ini that
// is no readable file, and a word of the setting that is no compartment number ("7x" is not 7). The
// repair steps pass the stop on to the pass, with no box for the compartment.
TEST_F(Opravy, SelectedCompartmentsSettingThatCannotBeReadStopsTheCommand) {
  struct TPripad {
    const char* Nazev;
    std::function<void(const fs::path&)> Priprav;
    const char* VDuvodu;
  };
  const TPripad pripady[] = {
      {"a folder in the ini's place", [](const fs::path& ini) { fs::create_directories(ini); }, "xjq.ini"},
      {"a word that is no number",
       [](const fs::path& ini) {
         sys::TIniFile f(ini);
         f.WriteString("Opravy", "OddeleniProPrepocetProbirek", "1, 7x, 12");
         f.Save();
       },
       "\"7x\""},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    test::TTestFolder program;
    c.Priprav(program / "xjq.ini");
    try {
      VybranaOddeleniProProbirky();
      // Reached only when nothing was thrown. The catch below takes EPrikazPrerusen alone, so an
      // exception of an unrelated type leaves the test body and fails it too.
      ADD_FAILURE() << "a list was given";
    } catch (const ui::EPrikazPrerusen& e) {
      EXPECT_NE(std::string(e.what()).find(c.VDuvodu), std::string::npos) << e.what();
    }
    TStrom t;
    // Compartment 7 is the one that a lenient reading of "7x" would let through, and the run would
    // then go on instead of throwing.
    t.odd->SetODD(7);
    PriznakyOprav() = {};
    PriznakyOprav().Priznak[77] = true;
    db::TSession session;
    forestunit::TLesniCelek celek(session);
    test::TScriptedUi ui;
    EXPECT_THROW(ProvedKrokyOprav(*t.odd, celek, model::batch::KrokyPruchodu(model::batch::TPruchod::Oprava), {}),
                 ui::EPrikazPrerusen);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  }
}

// --- districts and owners

TEST_F(Opravy, DistrictListKeepsEachDistrictOnceInTheOrderFirstMetPastFifty) {
  TVybReviry r;
  VycistiSeznamReviru(r);
  // Two compartments of 120 stands; every district twice in each, in descending order: 60 districts.
  for (int kolo = 0; kolo < 2; ++kolo) {
    TStrom t;
    model::TDilec* d = t.odd->GetDilecMN()->GetAktualni();
    t.por->SetPropertyStringByName("ORG_UROVEN2", "300");
    // The tree already holds one stand, given 300 above, so the loop starts at 1 and adds 119
    // more. The integer division pairs neighbours: i = 1 gives 300 again, 2 and 3 give 299, and
    // 119 gives 241.
    for (int i = 1; i < 120; ++i)
      PridejPorost(*d, std::to_string(i + 1))->SetPropertyStringByName("ORG_UROVEN2", std::to_string(300 - i / 2));
    DoplnSeznamReviru(*t.odd, r);
  }
  std::vector<std::string> ocekavane;
  // The loop stops before 240, so it lists 300 down to 241, which is 60 numbers. Descending order
  // is the reverse of a sorted list, so sorting the districts would fail the check, and so would
  // anything added by the second round.
  for (int k = 300; k > 240; --k) ocekavane.push_back(std::to_string(k));
  EXPECT_EQ(r.Reviry, ocekavane);
  EXPECT_EQ(r.pocetRevir, 60);
  VycistiSeznamReviru(r);
  EXPECT_EQ(r.pocetRevir, 0);
  EXPECT_TRUE(r.Reviry.empty());
}

TEST_F(Opravy, OwnerCodeFromCadastreAndSheetOrAMemoLine) {
  test::TTestFolder slozka;
  db::TSession session;
  db::TTable tb(session);
  tb.SetTableName((slozka / "MAJLV.DB").string());
  tb.FieldDefs = {{"KU_KOD", db::TFieldType::Long, 0}, {"CISLO_TEL", db::TFieldType::Alpha, 40},
                  {"MAJ_KOD", db::TFieldType::Alpha, 10}};
  tb.PrimaryKeyFields = 2;
  tb.CreateTable();
  tb.Open();
  const auto radek = [&](int ku, const char* lv, const char* maj) {
    tb.Append();
    tb.FieldByName("KU_KOD").SetAsInteger(ku);
    tb.FieldByName("CISLO_TEL").SetAsString(lv);
    tb.FieldByName("MAJ_KOD").SetAsString(maj);
    tb.Post();
  };
  radek(600001, "0", "11111");
  radek(600003, "0", "33333");
  TStrom t;
  t.por->SetPropertyStringByName("MAJ_KOD", "00007");
  model::TPorostniSkupina* s = PridejSkupinu(*t.por, "1a");
  s->SetPropertyIntByName("KU_KOD", 600002);   // between two rows
  std::vector<std::string> memo;
  DoplnMAJ_KODdleKatastruALV(*t.odd, tb, memo);
  ASSERT_EQ(memo.size(), 1u);
  EXPECT_NE(memo[0].find(" ku_kod=600002 LV=\"0\" jsem nenašel v tabulce"), std::string::npos) << memo[0];
  // A lookup content with the nearest key would land on 600003 and write 33333. The match has to
  // be exact, and when there is none the stand keeps the owner it had.
  EXPECT_EQ(t.por->GetPropertyStringByName("MAJ_KOD"), "00007");
  s->SetPropertyIntByName("KU_KOD", 600003);
  memo.clear();
  DoplnMAJ_KODdleKatastruALV(*t.odd, tb, memo);
  EXPECT_TRUE(memo.empty());
  // The cadastre code was set on the stand group, but the owner found for it is written to the
  // stand above.
  EXPECT_EQ(t.por->GetPropertyStringByName("MAJ_KOD"), "33333");
}

}  // namespace dozizi::app::opravy_test
