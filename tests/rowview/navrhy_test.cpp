// Tests of the row view's proposal commands and the management set.
#include <string>
#include <vector>

#include "framework/classinfo.h"
#include "model/barvy.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/zudwin.h"
#include "rowview/navrhy.h"
#include "rowview_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::rowview::test {
namespace {

// Runs the proposal commands, which fill in thinning, felling, afforestation and the management
// set, and checks the cells they write. A test builds a storey with species rows, adds code list
// rows to Cis that the proposals read, then runs the command by name through the view. Commands
// work on the current storey, so a second call of Cesta moves the work to another one. Cells
// coloured as entered by hand change what a command may overwrite or whether it asks, so they are
// marked after the value is set.
class TNavrhyTest : public TRowViewTest {
 protected:
  void SetUp() override {
    TRowViewTest::SetUp();
    Cis = new model::TCiselRovez();
    Cis->SetName("CiselRovez");
    Lhc.AddElement(Cis);
  }
  void Prikaz(const std::string& jmeno) { View.SetPropertyBooleanByName(jmeno, true); }
  // Real-valued cells are reached through the class info. The property must exist, as the lookup
  // result is used without a check.
  static double Realne(framework::TElement& e, const char* jmeno) {
    return e.ClassType().FindProperty(jmeno)->GetFloat(e);
  }
  static void NastavRealne(framework::TElement& e, const char* jmeno, double x) {
    e.ClassType().FindProperty(jmeno)->SetFloat(e, x);
  }
  // A thinning row: the species list, the condition and one percent for every age.
  model::TProbirkaZUD* Probirka(const std::string& dreviny, const std::string& podminka, int procento) {
    model::TProbirkaKLMMN* mn = Cis->GetProbirkaKLMMN();
    // The name is numbered by the current count, so rows stay distinct and keep the order in which
    // they were added, which matters because a later row can win.
    mn->SetNovyPrvekVzdy("P" + std::to_string(mn->GetCount()));
    auto* r = static_cast<model::TProbirkaZUD*>(mn->GetAktualniPrvek());
    r->FDrevina = dreviny;
    r->FPodminka = podminka;
    // The same percent for every age, so a test does not depend on which age slot the storey falls
    // into.
    r->FProcTV.fill(procento);
    return r;
  }
  // The rule reads: when species rows meeting the condition make up at least the minimum share,
  // the storey gets the given management set. Set and minimum are stored as text.
  model::TSpecPodHSKLM* ZvlastniPodminka(const std::string& podminka, const std::string& urci, const std::string& min) {
    model::TSpecPodHSKLMMN* mn = Cis->GetSpecPodHSKLMMN();
    mn->SetNovyPrvekVzdy("S" + std::to_string(mn->GetCount()));
    auto* r = static_cast<model::TSpecPodHSKLM*>(mn->GetAktualniPrvek());
    r->FPodminHS = podminka;
    r->FUrciHS = urci;
    r->FMinZastoupHS = min;
    return r;
  }
  // Adds a species row with its total volume, the base from which the thinning and felling volumes
  // are taken.
  model::TDrevina* Stand(model::TEtaz& e, const std::string& zkr, int zast, int zasCel) {
    model::TDrevina* d = Drevina(e, zkr, zast);
    d->SetPropertyIntByName("DR_ZAS_CEL", zasCel);
    return d;
  }
  model::TCiselRovez* Cis = nullptr;
};

TEST_F(TNavrhyTest, EveryProposalIsAWriteOnlyCommand) {
  const framework::TMetaClass& meta = TLHCPrezCele::ClassInfo();
  for (const TPrikaz& p : NavrhyTabulky()) {
    SCOPED_TRACE(p.Jmeno);
    const framework::TPropInfo* info = meta.FindProperty(p.Jmeno);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TypeName, "Boolean");
    EXPECT_FALSE(info->GetOrd);
  }
  // The setting is written as text and arrives in the unit as the matching enum value.
  View.SetPropertyStringByName("ZpusobVyplneniPovinnehoMZD", "dleBrondy");
  EXPECT_EQ(Lhc.ZpusobVyplneniPovinnehoMZD, model::TZpusobVyplneniPovinnehoMZD::dleBrondy);
}

TEST_F(TNavrhyTest, ThinningFromTheRowsSparesValuableAdmixtures) {
  model::TEtaz* e = Cesta();
  e->SetPropertyIntByName("VEK", 50);
  model::TDrevina* sm = Stand(*e, "SM", 10, 200);
  model::TDrevina* br = Stand(*e, "BR", 10, 100);
  model::TDrevina* bk = Stand(*e, "BK", 25, 400);
  Probirka("SM", "", 30);
  Probirka("BR", "", 60);
  Probirka("BK", "", 20);
  model::NastaveniModelu().ZasetrovatHodnotnePrimesy = true;
  // The middle row is made current, so the later check can tell a restored row from one left at
  // either end by the loop.
  e->GetDrevinaMN()->SetAktualniPrvek(br);
  Prikaz("NavrhniTVPuv");
  EXPECT_EQ(sm->GetPropertyIntByName("N_ProcentoTV"), 10);
  EXPECT_EQ(br->GetPropertyIntByName("N_ProcentoTV"), 100);   // 120 capped
  EXPECT_EQ(bk->GetPropertyIntByName("N_ProcentoTV"), 20) << "a share of 25 is not adjusted";
  // The adjusted percent is applied to the volume: 10 % of 200 is 20.
  EXPECT_EQ(sm->GetPropertyIntByName("DR_TV"), 20);
  EXPECT_EQ(e->GetDrevinaMN()->GetAktualniPrvek(), br) << "the current species row is restored";
  EXPECT_EQ(e->GetPropertyStringByName("TV_NAL"), "0");

  // With sparing off SM gets the plain 30 from its row. BR stays at 100, so its volume cell takes
  // the whole 100.
  model::NastaveniModelu().ZasetrovatHodnotnePrimesy = false;
  Prikaz("NavrhniJenKubikyTVTabul");
  EXPECT_EQ(sm->GetPropertyIntByName("N_ProcentoTV"), 30);
  EXPECT_EQ(br->GetPropertyIntByName("N_ProcentoTV"), 100);
  EXPECT_EQ(br->GetPropertyIntByName("DR_TV"), 100);
}

TEST_F(TNavrhyTest, TheLaterApplyingRowWinsAndVzdyOrNoConditionApplyUnevaluated) {
  model::TEtaz* e = Cesta();
  e->SetPropertyIntByName("VEK", 50);
  model::TDrevina* sm = Stand(*e, "SM", 60, 300);
  struct TPripad { const char* Nazev; std::vector<std::pair<std::string, int>> Radky; int Procento; };
  // The share is 60, so "ZAST > 50" holds and "ZAST > 70" does not. In the second case the later
  // row fails and the earlier 10 stays; in the first both hold and the later 20 replaces it.
  const TPripad pripady[] = {
      {"two rows apply", {{"", 10}, {"ZAST > 50", 20}}, 20},
      {"the later does not hold", {{"ZAST > 50", 10}, {"ZAST > 70", 20}}, 10},
      {"VZDY in any case and with blanks", {{"ZAST > 70", 10}, {" vZdy ", 15}}, 15},
      {"VZDY", {{"VZDY", 12}}, 12},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    // Rows and percent are both reset, otherwise rows from the last case would still apply and an
    // old percent could pass for a new one.
    Cis->GetProbirkaKLMMN()->SmazVsechnyPrvkyVMnozine();
    sm->SetPropertyIntByName("N_ProcentoTV", 0);
    for (const auto& [podminka, proc] : c.Radky) Probirka("SM,BK", podminka, proc);
    Prikaz("NavrhniJenKubikyTVTabul");
    EXPECT_EQ(sm->GetPropertyIntByName("N_ProcentoTV"), c.Procento);
  }
}

TEST_F(TNavrhyTest, HandEnteredThinningKeepsItsPercentButItsVolumesFollow) {
  model::TEtaz* e = Cesta();
  e->SetPropertyIntByName("VEK", 50);
  model::TDrevina* sm = Stand(*e, "SM", 60, 300);
  sm->SetPropertyIntByName("N_ProcentoTV", 5);
  // 99 does not fit 5 % of 300, so the expected 15 can come only from a recalculation with the
  // kept percent. The row's 30 % would have given 90.
  sm->SetPropertyIntByName("DR_TV", 99);
  sm->VlastnostiMNCreateKdyzNejsou();
  // The mark sits on the volume cell, not on the percent, and it is enough to protect the percent.
  sm->SetBarva("DR_TV", model::clAqua);
  Probirka("SM", "", 30);
  Prikaz("NavrhniKubikyTVTabulVynechModre");
  EXPECT_EQ(sm->GetPropertyIntByName("N_ProcentoTV"), 5);
  EXPECT_EQ(sm->GetPropertyIntByName("DR_TV"), 15);
  EXPECT_EQ(model::BarvaNaKod(sm->GetBarva("DR_TV")), 5) << "no colour reset";
}

TEST_F(TNavrhyTest, FellingAndAfforestation) {
  model::TEtaz* e = Cesta();
  e->OwnerPorostniSkupina()->SetPlocha(2.0);
  e->SetPropertyIntByName("VEK", 0);
  NastavRealne(*e, "TO_P", 0.3);
  Prikaz("NavrhniZalesneni");
  EXPECT_EQ(e->GetZAL_DRUH(), "1");
  // The area to plant is the group's whole 2.0, not the 0.3 already proposed for felling.
  EXPECT_DOUBLE_EQ(e->GetZAL_P_VUZ(), 2.0);
  ASSERT_EQ(e->GetZalesneniMN()->GetCount(), 1);
  EXPECT_EQ(e->GetZalesneniMN()->Get(0)->GetPropertyStringByName("ZAL_DRUH"), "1");

  // a stand group of area 0: no felling is proposed, and the user is told why
  model::TEtaz* f = Cesta(8);
  f->OwnerPorostniSkupina()->SetPlocha(0.0);
  // The storey has an area of its own, so it is the group's zero area that stops the proposal.
  NastavRealne(*f, "ETAZ_PS", 0.5);
  model::TDrevina* d = Stand(*f, "SM", 100, 300);
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Plocha porostní skupiny je nulová, obnovní těžbu nelze navrhnout.");
  Prikaz("NavrhniTO");
  EXPECT_DOUBLE_EQ(Realne(*f, "TO_P"), 0.0);
  EXPECT_EQ(d->GetPropertyIntByName("DR_TO"), 0);
}

TEST_F(TNavrhyTest, InterventionByTheManagementSetRunsOnlyItsProposal) {
  model::TEtaz* e = Cesta();
  e->OwnerPorostniSkupina()->SetPlocha(2.0);
  NastavRealne(*e, "ETAZ_PS", 2.0);
  Stand(*e, "SM", 100, 500);
  Cis->GetcisHsMN()->SetNovyPrvek("411");
  auto* hs = static_cast<model::TCisHs*>(Cis->GetcisHsMN()->GetAktualniPrvek());
  hs->FCISLO_HS = 411;
  e->SetPropertyIntByName("HS", 411);

  // With rotation and regeneration period at 0 and age 30 the derived code is v10, and the
  // thinning cells are filled while felling stays 0. The assert below pins the derivation, so a
  // failure there is not mistaken for one in the command.
  hs->FOBMYTI = 0;
  hs->FOBN_DOBA = 0;
  hs->FPOC_PROB = 20;
  e->SetPropertyIntByName("VEK", 30);
  ASSERT_EQ(View.GetPropertyStringByName("zasahDleZUD"), "v10");
  Prikaz("NavrhniZasahDleZUD");
  EXPECT_GT(Realne(*e, "TV_P"), 0.0);
  EXPECT_DOUBLE_EQ(Realne(*e, "TO_P"), 0.0);

  model::TEtaz* f = Cesta(8);
  f->OwnerPorostniSkupina()->SetPlocha(2.0);
  NastavRealne(*f, "ETAZ_PS", 2.0);
  Stand(*f, "SM", 100, 500);
  f->SetPropertyIntByName("HS", 411);
  // The same code list row now serves the second storey. Age 100 equals the rotation, and the code
  // begins with t, which leads to felling and no thinning.
  hs->FOBMYTI = 100;
  hs->FOBN_DOBA = 20;
  f->SetPropertyIntByName("VEK", 100);
  ASSERT_EQ(View.GetPropertyStringByName("zasahDleZUD").substr(0, 1), "t");
  Prikaz("NavrhniZasahDleZUD");
  EXPECT_GT(Realne(*f, "TO_P"), 0.0);
  EXPECT_DOUBLE_EQ(Realne(*f, "TV_P"), 0.0);
  EXPECT_EQ(f->GetPropertyStringByName("TO_ZPUSOB"), "2");
}

TEST_F(TNavrhyTest, ManagementSetFromTheSpecialConditionRows) {
  model::TEtaz* e = Cesta();
  model::TDrevina* sm = Stand(*e, "SM", 60, 300);
  model::TDrevina* bk = Stand(*e, "BK", 40, 200);
  const std::string jeSM = "DR_ZAS_CEL = 300";   // the two rows told apart by a column of their own
  const std::string jeBK = "DR_ZAS_CEL = 200";
  // SM makes 60 % against a minimum of 50 and BK 40 % against 30, so both rows qualify. The share
  // reached is written back to the row, as the check on FZastoupHS shows.
  ZvlastniPodminka(jeSM, "411", "50");
  ZvlastniPodminka(jeBK, "421", "30");
  dozizi::test::TScriptedUi ui;
  Prikaz("VypoctiHospSoub");
  EXPECT_EQ(e->GetPropertyIntByName("HS"), 421) << "both rows qualify, the later wins";
  EXPECT_EQ(static_cast<model::TSpecPodHSKLM*>(Cis->GetSpecPodHSKLMMN()->Get(0))->FZastoupHS, 60);

  // no row above its minimum: a row of 50 % or more decides, 49 % does not
  struct TPripad { int Sm; int Bk; int Hs; };
  // SM misses its minimum of 90 in both cases. At 50 it still decides, giving 411; at 49 no row
  // decides and the set derived from the code lists is used. BK's 51 does not count, since no row
  // matches BK here. Hs 0 stands for that derived value.
  const TPripad pripady[] = {{50, 50, 411}, {49, 51, 0}};
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Sm);
    Cis->GetSpecPodHSKLMMN()->SmazVsechnyPrvkyVMnozine();
    ZvlastniPodminka(jeSM, "411", "90");
    ZvlastniPodminka("DR_ZAS_CEL = 99999", "421", "30");
    sm->SetPropertyIntByName("ZAST", c.Sm);
    bk->SetPropertyIntByName("ZAST", c.Bk);
    e->SetPropertyIntByName("HS", 0);
    // Read before the command runs, while HS is 0, to have the expected fallback at hand.
    const int odvozeny = e->GetPropertyIntByName("HSdleZUDWinNas");
    Prikaz("VypoctiHospSoub");
    EXPECT_EQ(e->GetPropertyIntByName("HS"), c.Hs ? c.Hs : odvozeny);
  }
}

TEST_F(TNavrhyTest, HandEnteredManagementSetIsAskedOnceAndNoRestoresIt) {
  model::TEtaz* e = Cesta();
  model::TDrevina* sm = Stand(*e, "SM", 60, 300);
  ASSERT_EQ(sm->GetPropertyIntByName("DR_ZAS_CEL"), 300);
  ZvlastniPodminka("DR_ZAS_CEL = 300", "411", "50");
  // A value other than the 411 the rows lead to; together with the hand colour set below it makes
  // the command ask.
  e->SetPropertyIntByName("HS", 245);
  e->VlastnostiMNCreateKdyzNejsou();
  e->SetBarva("HS", model::clAqua);
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("Hospodářský soubor 245 byl zadán ručně, ale dle ZUDWin zde má být soubor 411.",
                      ui::TAnswer::No);
    Prikaz("VypoctiHospSoub");
  }
  EXPECT_EQ(e->GetPropertyIntByName("HS"), 245);
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("Ma se soubor 245 přepsat na 411?", ui::TAnswer::Yes);
    // Answering No left value and colour as they were, so the same command asks again, and this
    // time Yes lets it write 411.
    Prikaz("VypoctiHospSoub");
  }
  EXPECT_EQ(e->GetPropertyIntByName("HS"), 411);
  // The colour has changed from the hand mark, so the set counts as proposed from now on.
  EXPECT_EQ(model::BarvaNaKod(e->GetBarva("HS")), 2);
}

TEST_F(TNavrhyTest, AConditionThatDoesNotParseWithoutSpeciesIsToldAndSkipped) {
  model::TEtaz* e = Cesta();
  // Without species rows the conditions are judged on the storey itself: age 20 meets VEK > 10,
  // and the minimum of 0 is no obstacle. The broken row comes later and would win if it were taken
  // as holding.
  ZvlastniPodminka("VEK > 10", "411", "0");
  ZvlastniPodminka("VEK = (", "421", "0");
  e->SetPropertyIntByName("VEK", 20);
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Etáž").ExpectMessage("chyba v podmínce VEK = (");   // the derivation tells its own failure first
  Prikaz("VypoctiHospSoub");
  EXPECT_EQ(e->GetPropertyIntByName("HS"), 411);
}


TEST_F(TNavrhyTest, RotationAndMethodFromTheManagementSetRow) {
  model::TEtaz* e = Cesta();
  Cis->GetcisHsMN()->SetNovyPrvek("411");
  auto* hs = static_cast<model::TCisHs*>(Cis->GetcisHsMN()->GetAktualniPrvek());
  hs->FCISLO_HS = 411;
  hs->FOBMYTI = 110;
  hs->FOBN_DOBA = 30;
  hs->FHOSP_ZP = 2;
  // No row is current before the commands run, so finding hs current afterwards shows that the
  // lookup by set number selects it.
  Cis->GetcisHsMN()->SetAktualniPrvek(nullptr);
  e->SetPropertyIntByName("HS", 411);
  Prikaz("VypoctiObmytiObnDobu");
  Prikaz("VypoctiHOSP_ZP");
  EXPECT_EQ(e->GetPropertyIntByName("OBMYTI"), 110);
  EXPECT_EQ(e->GetPropertyIntByName("OBN_DOBA"), 30);
  // The division is on integers: 110 - 15 is 95, 95 / 10 gives 9, and 9 * 10 + 1 is 91.
  EXPECT_EQ(e->GetPropertyIntByName("POC_OBNOVY"), 91);   // (110 - 15) / 10 * 10 + 1
  EXPECT_EQ(e->OwnerPorostniSkupina()->GetPropertyIntByName("HOSP_ZP"), 2);
  EXPECT_EQ(Cis->GetcisHsMN()->GetAktualniPrvek(), hs);
  // Set 499 is not in the list. Rotation and start of regeneration are cleared to 0, but the
  // management method falls back to 1.
  e->SetPropertyIntByName("HS", 499);
  // Cleared first, so the flag at the end shows that emptying the cells counts as an edit too.
  e->SetBylEditovan(false);
  Prikaz("VypoctiObmytiObnDobu");
  Prikaz("VypoctiHOSP_ZP");
  EXPECT_EQ(e->GetPropertyIntByName("OBMYTI"), 0);
  EXPECT_EQ(e->GetPropertyIntByName("POC_OBNOVY"), 0);
  EXPECT_EQ(e->OwnerPorostniSkupina()->GetPropertyIntByName("HOSP_ZP"), 1);
  EXPECT_TRUE(e->GetBylEditovan());
}

TEST_F(TNavrhyTest, CancellingInterventionsAsksOnlyWhenThereAreSome) {
  model::TEtaz* e = Cesta();
  {
    dozizi::test::TScriptedUi ui;   // no intervention: nothing is asked
    Prikaz("ZeptejZrusZasahy");
  }
  NastavRealne(*e, "TV_P", 1.5);
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("V etáži už je hospodářský zásah.", ui::TAnswer::No);
    Prikaz("ZeptejZrusZasahy");
  }
  EXPECT_DOUBLE_EQ(Realne(*e, "TV_P"), 1.5);
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("Mám jej zrušit a navrhnout dle ZUD?", ui::TAnswer::Yes);
    Prikaz("ZeptejZrusZasahy");
  }
  // After Yes the old thinning is gone, and with no list rows to propose from nothing takes its
  // place.
  EXPECT_DOUBLE_EQ(Realne(*e, "TV_P"), 0.0);
  // The storeys are removed through e's own group, so e must not be touched below; the group is
  // reached through Lhc instead.
  e->OwnerPorostniSkupina()->GetEtazMN()->SmazVsechnyPrvkyVMnozine();
  dozizi::test::TScriptedUi ui;
  Prikaz("ZeptejZrusZasahy");   // without a storey nothing happens
  EXPECT_EQ(Lhc.PorostniSkupinaVzdy()->GetEtazMN()->GetCount(), 0);
}

TEST_F(TNavrhyTest, ASoilImprovingShareThatNeedNotBeIsClearedAfterTheQuestion) {
  model::TEtaz* e = Cesta();
  Stand(*e, "SM", 100, 300);
  e->SetPropertyIntByName("VEK", 30);
  e->SetPropertyStringByName("MZDs", "20");
  ASSERT_EQ(e->GetPropertyStringByName("MZDs"), "20");
  e->VlastnostiMNCreateKdyzNejsou();
  // The colour makes the command ask before it touches the share. No keeps the 20; Yes empties the
  // cell, because this storey does not need such a share, and replaces the hand colour.
  e->SetBarva("MZDs", model::clAqua);
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("V etáži už je MZD zadáno ručně.", ui::TAnswer::No);
    Prikaz("DoplnMZD");
  }
  EXPECT_EQ(e->GetPropertyStringByName("MZDs"), "20");
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("V etáži už je MZD zadáno ručně.", ui::TAnswer::Yes);
    Prikaz("DoplnMZD");
  }
  EXPECT_EQ(e->GetPropertyStringByName("MZDs"), "");
  EXPECT_EQ(model::BarvaNaKod(e->GetBarva("MZDs")), 1);
}

}  // namespace
}  // namespace dozizi::rowview::test
