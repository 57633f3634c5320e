// Tests of the row view's check columns, warnings, questions and switches.
#include <string>
#include <vector>

#include "framework/classinfo.h"
#include "model/barvy.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/zudwin.h"
#include "rowview/kontroly.h"
#include "rowview/sloupce.h"
#include "rowview_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::rowview::test {
namespace {

// Reads and drives the row view by property name and checks what comes back. A test builds a
// forest unit in the shared Lhc, sets cells and colours on its storey and species rows, then reads
// an integer check through Cti or runs a command through Prikaz. Many results depend on which
// species row is current, so tests set that pointer before they read. Messages and questions are
// scripted with a TScriptedUi, which has to exist before the command that shows them.
class TKontrolyTest : public TRowViewTest {
 protected:
  std::int64_t Cti(const std::string& jmeno) { return View.GetPropertyIntByName(jmeno); }
  // Commands are Boolean properties without a getter, so writing true is what runs one.
  void Prikaz(const std::string& jmeno) { View.SetPropertyBooleanByName(jmeno, true); }
  model::TCiselRovez* Ciselniky() {
    auto* cis = new model::TCiselRovez();
    cis->SetName("CiselRovez");
    Lhc.AddElement(cis);
    return cis;
  }
  // Gives a cell the colour that the checks and questions take as entered by hand. The property
  // set is created first if the element has none, because the colour is stored per cell on the
  // element.
  static void Rucne(model::TObecnyLesniPrvek& e, const char* bunka) {
    e.VlastnostiMNCreateKdyzNejsou();
    e.SetBarva(bunka, model::clAqua);
  }
};

// The first two loops look at the declared properties, the last at side effects: reading a check
// may create missing parts of the unit, and how far it may go follows from its Cesta and Uroven.
TEST_F(TKontrolyTest, EveryCheckIsReadOnlyAndCreatesOnlyWhatItsWayAllows) {
  const framework::TMetaClass& meta = TLHCPrezCele::ClassInfo();
  for (const TKontrola& k : KontrolyTabulky()) {
    SCOPED_TRACE(k.Jmeno);
    const framework::TPropInfo* info = meta.FindProperty(k.Jmeno);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TypeName, "Integer");
    EXPECT_TRUE(info->GetOrd);
    EXPECT_FALSE(info->SetOrd);
  }
  for (const TPrikaz& p : HlaseniTabulky()) {
    SCOPED_TRACE(p.Jmeno);
    const framework::TPropInfo* info = meta.FindProperty(p.Jmeno);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TypeName, "Boolean");
    EXPECT_FALSE(info->GetOrd);
  }
  // Read on a unit with a compartment only: a made check creates its path down to its level and no
  // further; an if-any check creates nothing.
  for (const TKontrola& k : KontrolyTabulky()) {
    SCOPED_TRACE(k.Jmeno);
    // A fresh unit and view for every check, so parts created by an earlier read cannot hide or
    // fake a result.
    model::TLHC h;
    h.GetOddeleniMN()->SetNovyPrvek("7");
    TLHCPrezCele v;
    v.LHCpc = &h;
    // The value is ignored; the read is done for what it creates.
    v.GetPropertyIntByName(k.Jmeno);
    // The lookups from here on use the if-any accessors, since an accessor that creates would
    // itself add the parts being tested for.
    model::TPorost* p = h.PorostkdyzJe();
    model::TEtaz* e = h.EtazkdyzJe();
    const int uroven = static_cast<int>(k.Uroven);
    if (k.Cesta == TCestaPrikazu::KdyzJe) {
      EXPECT_EQ(h.DileckdyzJe(), nullptr);
      continue;
    }
    // Compares two truth values, so it fails both when the part is missing for a deep enough check
    // and when it was made for a shallower one. This relies on TUroven being ordered from the top
    // of the unit downwards.
    EXPECT_EQ(h.DileckdyzJe() != nullptr, uroven >= static_cast<int>(TUroven::Dilec));
    if (uroven < static_cast<int>(TUroven::Etaz)) {
      EXPECT_EQ(e, nullptr);
    }
    if (uroven == static_cast<int>(TUroven::Bezlesi)) {
      EXPECT_EQ(p->GetPorostniSkupinaMN()->GetCount(), 0);
    }
    if (uroven == static_cast<int>(TUroven::Etaz)) {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 0);
      EXPECT_EQ(e->GetZalesneniMN()->GetCount(), 0);
    }
    // A species-level check leaves exactly one species row, and that row has no damage rows under
    // it.
    if (uroven == static_cast<int>(TUroven::Drevina)) {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 1);
      EXPECT_EQ(h.DrevinakdyzJe()->GetPoskozeniMN()->GetCount(), 0);
    }
  }
}

TEST_F(TKontrolyTest, CodeListNamesDecideTheCodeChecks) {
  model::TCiselRovez* cis = Ciselniky();
  // The three names cover a normal entry, an empty one and one starting with an asterisk; the
  // cases below pick them by number.
  for (const auto& [cislo, nazev] : std::vector<std::pair<int, std::string>>{{411, "Smrkové"}, {412, ""}, {413, "*zrušený"}}) {
    cis->GetcisHsMN()->SetNovyPrvek(std::to_string(cislo));
    auto* hs = static_cast<model::TCisHs*>(cis->GetcisHsMN()->GetAktualniPrvek());
    hs->FCISLO_HS = cislo;
    hs->FNAZEV_HS = nazev;
  }
  auto* maj = new model::Tmajetky();
  maj->SetPropertyStringByName("MAJ_KOD_C", "101");
  maj->SetPropertyStringByName("MAJ_DRUH_C", "2");
  maj->SetPropertyStringByName("MAJ_NAZ_C", "Obec Lhota");
  cis->GetmajetkyMN()->AddElement(maj);
  auto* zruseny = new model::Tmajetky();
  zruseny->SetPropertyStringByName("MAJ_KOD_C", "102");
  zruseny->SetPropertyStringByName("MAJ_DRUH_C", "2");
  zruseny->SetPropertyStringByName("MAJ_NAZ_C", "*zrušený");
  cis->GetmajetkyMN()->AddElement(zruseny);

  model::TEtaz* e = Cesta();
  model::TPorost* p = Lhc.PorostVzdy();
  struct TPripad { const char* Nazev; int Hs; const char* Maj; std::int64_t CisHS; std::int64_t CisMaj; };
  // Both codes are set in one case because the two checks are read separately. Set 412 is listed
  // with an empty name and still gives 1, while 413, listed with a name starting with *, gives 0
  // just like the unlisted 499.
  const TPripad pripady[] = {
      {"empty names", 412, "", 1, 0},
      {"codes not in the lists", 499, "103", 0, 0},
      {"named", 411, "101", 1, 1},
      {"names beginning with *", 413, "102", 0, 0},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    e->SetPropertyIntByName("HS", c.Hs);
    p->SetPropertyStringByName("MAJ_KOD", c.Maj);
    // Kind 2 matches both owner rows, so the code and the name are left to decide the result.
    p->SetPropertyIntByName("MAJ_DRUH", 2);
    EXPECT_EQ(Cti("CisHSvPoradku"), c.CisHS);
    EXPECT_EQ(Cti("CisMAJ_KODvPoradku"), c.CisMaj);
  }
  EXPECT_EQ(Cti("CisOLHvPoradku"), 0) << "an empty name is not in order";
}

TEST_F(TKontrolyTest, AgeStockingAndClearingChecks) {
  model::TEtaz* e = Cesta();
  struct TPripad { const char* Etaz; int Vek; int Zakm; std::int64_t Zakmeneni; std::int64_t Holina; };
  // For storey "1" the stocking check wants both values: age 0 with stocking 7 gives 0, and so
  // does age 30 with stocking 0. The clearing check pairs storey "0" with age 0 and storey "1"
  // with a non-zero age, so "0" at age 20 gives 0.
  const TPripad pripady[] = {
      {"0", 0, 0, 1, 1}, {"0", 20, 7, 1, 0}, {"1", 0, 7, 0, 0}, {"1", 30, 7, 1, 1}, {"1", 30, 0, 0, 1},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(std::string("etaz ") + c.Etaz + " vek " + std::to_string(c.Vek) + " zakm " + std::to_string(c.Zakm));
    e->SetETAZ(c.Etaz);
    e->SetPropertyIntByName("VEK", c.Vek);
    e->SetPropertyIntByName("ZAKM", c.Zakm);
    EXPECT_EQ(Cti("Vek0aZakmvPoradku"), c.Zakmeneni);
    EXPECT_EQ(Cti("HolinaAVek0vPoradku"), c.Holina);
  }
  // Storey "1" and stocking 0 are left over from the last case. With age 0 and no species row this
  // counts as a clearing; the blank species row added below is enough to end that.
  e->SetPropertyIntByName("VEK", 0);
  EXPECT_EQ(Cti("JeToHolina"), 1);
  EXPECT_EQ(Cti("DR_ZKRvPoradku"), 1);
  Drevina(*e, "   ", 100);
  EXPECT_EQ(Cti("DR_ZKRvPoradku"), 1) << "one species row with a blank code";
  EXPECT_EQ(Cti("JeToHolina"), 0);
}

TEST_F(TKontrolyTest, LastSpeciesRowByPosition) {
  model::TEtaz* e = Cesta();
  EXPECT_EQ(Cti("PosledniDrevina"), 0);
  Drevina(*e, "SM", 100);
  // With no current row the single row still counts as the last one. With two rows and the first
  // one current the answer becomes 0.
  e->GetDrevinaMN()->SetAktualniPrvek(nullptr);
  EXPECT_EQ(Cti("PosledniDrevina"), 1);
  Drevina(*e, "BK", 0);
  e->GetDrevinaMN()->SetAktualniPrvek(e->GetDrevinaMN()->Get(0));
  EXPECT_EQ(Cti("PosledniDrevina"), 0);
  // The group is fetched through the storey before the storeys are deleted; e must not be used
  // after that.
  model::TPorostniSkupina* s = e->OwnerPorostniSkupina();
  s->GetEtazMN()->SmazVsechnyPrvkyVMnozine();
  EXPECT_EQ(Cti("PosledniDrevina"), 0);
  EXPECT_EQ(s->GetEtazMN()->GetCount(), 0) << "no storey made";
}

TEST_F(TKontrolyTest, StockCellsEnteredTwoWaysConflict) {
  model::TEtaz* e = Cesta();
  EXPECT_EQ(Cti("KonfliktBarevVZasobach"), 0);
  model::TDrevina* d = Drevina(*e, "SM", 100);
  Rucne(*d, "VYCETNI_ZAKLADNA");
  EXPECT_EQ(Cti("KonfliktBarevVZasobach"), 0) << "basal area only";
  // The conflict needs both cells on the same row to be marked: basal area alone gave 0, basal
  // area with share gives 1.
  Rucne(*d, "ZAST");
  EXPECT_EQ(Cti("KonfliktBarevVZasobach"), 1);

  e->SetPropertyIntByName("M_Z_ZASOBY", 0);
  EXPECT_EQ(Cti("SediBarvaZasob_a_M_Z_ZASOBY"), 1);
  // Value 6 disagrees with the colours until DR_ZAS_HA is marked by hand too, while value 0 agreed
  // with them before.
  e->SetPropertyIntByName("M_Z_ZASOBY", 6);
  EXPECT_EQ(Cti("SediBarvaZasob_a_M_Z_ZASOBY"), 0);
  Rucne(*d, "DR_ZAS_HA");
  EXPECT_EQ(Cti("SediBarvaZasob_a_M_Z_ZASOBY"), 1);

  model::TDrevina* druha = Drevina(*e, "BK", 0);
  e->GetDrevinaMN()->SetAktualniPrvek(druha);
  EXPECT_EQ(Cti("PredchZadZasob"), 0) << "the previous row's share was entered by hand";
  model::TDrevina* treti = Drevina(*e, "JD", 0);
  // The check looks one row back from the current one. With the third row current, the mark on the
  // second row's stem count is what turns the result into 3.
  Rucne(*druha, "POCET_KMENU");
  e->GetDrevinaMN()->SetAktualniPrvek(treti);
  EXPECT_EQ(Cti("PredchZadZasob"), 3);
}

TEST_F(TKontrolyTest, SameSpeciesTwiceIsToldForTheCurrentRow) {
  model::TEtaz* e = Cesta();
  model::TDrevina* bk = Drevina(*e, "BK", 40);
  model::TDrevina* sm = Drevina(*e, "SM", 30);
  Drevina(*e, "BK", 30);
  {
    dozizi::test::TScriptedUi ui;
    // The expected text takes the code as the row returns it, not the literal passed in.
    ui.ExpectMessage("Etáž obsahuje dvakrát dřevinu \"" + bk->GetDR_ZKR() + "\".");
    e->GetDrevinaMN()->SetAktualniPrvek(bk);
    Prikaz("OzviSeNaStejnouDR_ZKR");
  }
  dozizi::test::TScriptedUi ui;
  // The storey still holds BK twice, but the current row is SM, which occurs once, so nothing is
  // told.
  e->GetDrevinaMN()->SetAktualniPrvek(sm);
  Prikaz("OzviSeNaStejnouDR_ZKR");
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(TKontrolyTest, SwitchesHoldUntilTheirCounterpart) {
  Cesta();
  EXPECT_EQ(Cti("ProvadetDrevinaExit"), 1);
  EXPECT_EQ(Cti("ZobrazovatPoskozeni"), 0);
  Prikaz("NastavNeProvadetExitDreviny");
  Prikaz("ObnovObrazovku");
  EXPECT_EQ(Cti("ProvadetDrevinaExit"), 0);
  // Read twice on purpose: neither a read nor the screen refresh above puts the switch back.
  EXPECT_EQ(Cti("ProvadetDrevinaExit"), 0);
  Prikaz("NastavProvadetExitDreviny");
  EXPECT_EQ(Cti("ProvadetDrevinaExit"), 1);
  Prikaz("NastavZobrazovatPoskozeni");
  EXPECT_EQ(Cti("ZobrazovatPoskozeni"), 1);
  Prikaz("NastavNeZobrazovatPoskozeni");
  EXPECT_EQ(Cti("ZobrazovatPoskozeni"), 0);
  // This switch lives in the model's settings, not in the view, and the test relies on it being
  // off at the start.
  EXPECT_FALSE(model::NastaveniModelu().NabizetZast100);
  Prikaz("NastavNabizetZast100");
  EXPECT_TRUE(model::NastaveniModelu().NabizetZast100);
}

TEST_F(TKontrolyTest, QuestionsRunTheirCommandOnlyOnYes) {
  model::TEtaz* e = Cesta();
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("Mám přidat další dřevinu ?", ui::TAnswer::No);
    Prikaz("ZeptejSeAPridejDrevinu");
    EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 0);
    ui.ExpectYesNoAll("Mám přidat další dřevinu ?", ui::TAnswer::Yes);
    Prikaz("ZeptejSeAPridejDrevinu");
    EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 1);
  }
  model::TDrevina* d = static_cast<model::TDrevina*>(e->GetDrevinaMN()->Get(0));
  d->SetDR_ZKR("SM");
  e->SetPropertyIntByName("VEK", 60);
  d->SetPropertyIntByName("VYSKA", 20);
  const int vypoctena = d->GetPropertyIntByName("BON_AVypoctena");
  ASSERT_GT(vypoctena, 9);   // an absolute site index (1 to 9 would be taken as a relative class)
  // Storing a value 3 above the computed one makes a recalculation visible. The hand colour set
  // next is what makes the command ask first.
  d->SetPropertyIntByName("BON_A", vypoctena + 3);
  Rucne(*d, "BON_A");
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("Mám u dřeviny SM znovu vypočítat bonitu, přestože byla zadána ručně?", ui::TAnswer::No);
    Prikaz("ZeptejSeAVypoctiVsechnyBonAvEtazi");
  }
  EXPECT_EQ(d->GetPropertyIntByName("BON_A"), vypoctena + 3);
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("znovu vypočítat bonitu", ui::TAnswer::Yes);
    // The edited flag is cleared so that finding it set at the end proves the command set it.
    d->SetBylEditovan(false);
    Prikaz("ZeptejSeAVypoctiBonA");
  }
  EXPECT_EQ(d->GetPropertyIntByName("BON_A"), vypoctena);
  // The hand colour has been replaced, so the recalculated value no longer counts as entered by
  // hand.
  EXPECT_EQ(model::BarvaNaKod(d->GetBarva("BON_A")), 1);
  EXPECT_TRUE(d->GetBylEditovan());
}

}  // namespace
}  // namespace dozizi::rowview::test
