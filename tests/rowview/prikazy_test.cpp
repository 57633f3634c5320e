// Tests of the row view's command columns: repairs of designations and codes, fills, rows added,
// removed and made current, and the command table itself.
#include <set>
#include <string>
#include <vector>

#include "framework/classinfo.h"
#include "model/barvy.h"
#include "model/levels/nastaveni.h"
#include "rowview/prikazy.h"
#include "rowview/sloupce.h"
#include "rowview_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::rowview::test {
namespace {

// Runs the row view's commands, which are boolean columns whose setter performs an action on the
// element the view reaches. Each test builds a path with Cesta, puts rows or values into it, runs
// commands through Prikaz and then inspects the model directly: stored values, row counts, the
// current row and the edited mark. Where a command talks to the user, a scripted interface holds
// the expected messages and has to be set up before the command runs. The current row is shared
// state between steps, so the order in which rows are added and selected decides what a command
// acts on.
class TPrikazyTest : public TRowViewTest {
 protected:
  void Prikaz(const std::string& jmeno) { View.SetPropertyBooleanByName(jmeno, true); }
  // Adds a subcompartment even when the letter is already taken, which the duplicate tests need.
  // The new row is picked up as the current one and stays current, so a following DuplicitaDIL
  // acts on it.
  model::TDilec* PridejDilec(model::TOddeleni& o, const std::string& dil) {
    o.GetDilecMN()->SetNovyPrvekVzdy("DIL " + dil);
    auto* d = static_cast<model::TDilec*>(o.GetDilecMN()->GetAktualniPrvek());
    d->SetDIL(dil);
    return d;
  }
};

TEST_F(TPrikazyTest, EveryCommandIsAWriteOnlyBooleanOfItsTable) {
  const framework::TMetaClass& meta = TLHCPrezCele::ClassInfo();
  std::set<std::string> jmena;
  for (const TPrikaz& p : PrikazyTabulky()) {
    SCOPED_TRACE(p.Jmeno);
    // The insertion reports whether the name was new, so a repeated table entry fails here instead
    // of hiding behind the first one.
    EXPECT_TRUE(jmena.insert(p.Jmeno).second) << "named twice";
    const framework::TPropInfo* info = meta.FindProperty(p.Jmeno);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TypeName, "Boolean");
    EXPECT_FALSE(info->GetOrd) << "a command is write-only";
    EXPECT_TRUE(info->SetOrd);
    // the level's class is the class the action takes
    EXPECT_NE(std::string(TridaUrovne(p.Uroven)), "");
  }
  // a few commands of each kind and way
  struct TOcekavani { const char* Jmeno; TUroven Uroven; TCestaPrikazu Cesta; };
  // Samples that pin the level and the way of reaching it. Changing a way changes what happens
  // when the row is missing: with Prvni or KdyzJe the commands tested below add no species, storey
  // or non-forest row.
  const TOcekavani ocekavane[] = {
      {"UpravDIL", TUroven::Dilec, TCestaPrikazu::Vytvorit},
      {"UpravDR_ZKR", TUroven::Drevina, TCestaPrikazu::Prvni},
      {"SpoctiPLT_BZL", TUroven::Bezlesi, TCestaPrikazu::KdyzJe},
      {"DoplnOchrPrirDleKategPor_OST", TUroven::Ostatni, TCestaPrikazu::KdyzJe},
      {"PridejPoskozeni", TUroven::Drevina, TCestaPrikazu::KdyzJe},
      {"DoplnSLT1", TUroven::PorostniSkupina, TCestaPrikazu::Vytvorit},
  };
  for (const TOcekavani& o : ocekavane) {
    SCOPED_TRACE(o.Jmeno);
    const TPrikaz* nalezeny = nullptr;
    for (const TPrikaz& p : PrikazyTabulky())
      if (std::string(p.Jmeno) == o.Jmeno) nalezeny = &p;
    // Stops the test if the command has left the table, since the pointer is read next.
    ASSERT_NE(nalezeny, nullptr);
    EXPECT_EQ(nalezeny->Uroven, o.Uroven);
    EXPECT_EQ(nalezeny->Cesta, o.Cesta);
  }
}

TEST_F(TPrikazyTest, IfAnyCommandsWithoutTheirRowCreateNothingAndSayWhatIsMissing) {
  model::TEtaz* e = Cesta();
  e->OwnerPorostniSkupina()->GetEtazMN()->SmazVsechnyPrvkyVMnozine();
  dozizi::test::TScriptedUi ui;
  // Five commands run but three messages are expected. Adding a species or an afforestation row
  // asks for a storey and adding damage asks for a species, while moving to the next species and
  // computing the non-forest area do nothing and stay silent.
  ui.ExpectMessage("Napřed přidej etáž").ExpectMessage("Napřed přidej etáž").ExpectMessage("Napřed přidej dřevinu");
  Prikaz("PridejDrevinu");
  Prikaz("PridejZalesneni");
  Prikaz("PridejPoskozeni");
  Prikaz("NastavNaDalsiDrevinu");
  Prikaz("SpoctiPLT_BZL");
  EXPECT_EQ(Lhc.PorostniSkupinaVzdy()->GetEtazMN()->GetCount(), 0);
  EXPECT_EQ(Lhc.PorostVzdy()->GetBezlesiMN()->GetCount(), 0);
}

// --- designations and codes

TEST_F(TPrikazyTest, LetterRepairsTakeTheFirstCharacterInItsCase) {
  // Each case gives the value before and after the command and whether the element ends up marked
  // as edited. Subcompartments take a capital and stands a small letter: "b " becomes "B" and "A1"
  // becomes "a". A value already in that form is not written, so the mark stays off.
  struct TPripad { const char* Prikaz; const char* Sloupec; const char* Pred; const char* Po; bool Editovan; };
  const TPripad pripady[] = {
      {"UpravDIL", "DIL", "b ", "B", true},
      {"UpravDIL", "DIL", "B", "B", false},
      {"UpravPOR", "POR", "A1", "a", true},
      {"UpravPOR", "POR", "a", "a", false},
      // the setter stores DAN upper-cased: written again and marked on every run
      {"UpravDAN", "DAN", "A", "A", true},
  };
  Cesta();
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(std::string(p.Prikaz) + " on '" + p.Pred + "'");
    View.SetPropertyStringByName(p.Sloupec, p.Pred);
    auto* prvek = static_cast<model::TObecnyLesniPrvek*>(
        std::string(p.Sloupec) == "DIL" ? static_cast<framework::TElement*>(Lhc.DilecVzdy())
        : std::string(p.Sloupec) == "POR" ? static_cast<framework::TElement*>(Lhc.PorostVzdy())
                                          : static_cast<framework::TElement*>(Lhc.PorostniSkupinaVzdy()));
    // Confirms that the column setter stored the text as given, so that any difference found later
    // is the command's work.
    ASSERT_EQ(prvek->GetPropertyStringByName(p.Sloupec), std::string(p.Pred) == "A" ? "A" : p.Pred);
    // Cleared after the column was written, so the mark read below can come only from the command.
    prvek->SetBylEditovan(false);
    Prikaz(p.Prikaz);
    EXPECT_EQ(prvek->GetPropertyStringByName(p.Sloupec), p.Po);
    EXPECT_EQ(prvek->GetBylEditovan(), p.Editovan);
  }
  // the subcompartment was renamed with its letter
  EXPECT_EQ(Lhc.DilecVzdy()->GetName(), Lhc.GetOddeleni()->GetDilecMN()->prvekDleJmena("B")->GetName());
}

TEST_F(TPrikazyTest, TerrainGroupFromTheTerrainTypeInBothVariants) {
  // The two variants differ for a type that yields no group. The standard one clears the old
  // group, as 44 turns X into an empty text; the regional one keeps it, as 14 and 44 leave X. An
  // empty type clears the group in both.
  struct TPripad { bool Regionalni; const char* Typ; const char* Stara; const char* Nova; };
  const TPripad pripady[] = {
      {false, "14", "X", "B"},  {false, "11", "", "A"}, {false, "25", "", "D"}, {false, "44", "X", ""},
      {false, "", "A", ""},     {true, "14", "X", "X"}, {true, "44", "X", "X"}, {true, "45", "X", "L"},
      {true, "69", "", "E"},    {true, "41", "", "K"},  {true, "", "S", ""},
  };
  Cesta();
  model::TPorostniSkupina* s = Lhc.PorostniSkupinaVzdy();
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(std::string(p.Regionalni ? "regional " : "standard ") + p.Typ);
    // This is a setting of the whole model, not of the view, so every case sets it before running
    // the command.
    model::NastaveniModelu().VerzeProROZEridid = p.Regionalni;
    s->SetPropertyStringByName("TER_TYP", p.Typ);
    s->SetPropertyStringByName("Terenni_skupina", p.Stara);
    s->SetBylEditovan(false);
    Prikaz("DoplnTerenniSkupinu");
    EXPECT_EQ(s->GetPropertyStringByName("Terenni_skupina"), p.Nova);
    // The mark is expected only where the group really changes: 14 with X in the regional variant
    // must leave the element unmarked.
    EXPECT_EQ(s->GetBylEditovan(), std::string(p.Stara) != p.Nova);
  }
}

TEST_F(TPrikazyTest, SpeciesRepairsOnlyWhenTheStoreyHasSpeciesRows) {
  model::TEtaz* e = Cesta();
  Prikaz("UpravDR_ZKR");
  Prikaz("UpravGEN_KLAS");
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 0);
  model::TDrevina* d = Drevina(*e, "sm", 100);
  Drevina(*e, "BK", 0);
  // Without a current row the command has to choose one. It takes the first, SM, whereas a guarded
  // column read in the same state takes the last.
  e->GetDrevinaMN()->SetAktualniPrvek(nullptr);
  d->SetPropertyStringByName("GEN_KLAS", "b");
  d->SetBylEditovan(false);
  Prikaz("UpravDR_ZKR");   // the setter keeps the normal form: nothing to repair
  EXPECT_EQ(d->GetDR_ZKR(), "SM ");
  EXPECT_FALSE(d->GetBylEditovan());
  Prikaz("UpravGEN_KLAS");   // the genetic class already reads upper-cased
  EXPECT_EQ(d->GetPropertyStringByName("GEN_KLAS"), "B");
  EXPECT_FALSE(d->GetBylEditovan());
  EXPECT_EQ(e->GetDrevinaMN()->GetAktualniPrvek(), d);   // the first row became current
}

// --- rows added, removed and made current

TEST_F(TPrikazyTest, AfforestationRowTakesTheRestOfTheShareOnceAndAgainShowsTheEmptyRow) {
  model::TEtaz* e = Cesta();
  // The new row must carry this number as its link to the storey, checked through GetVazba below.
  e->SetRId(42);
  for (const auto& [zkr, podil] : std::vector<std::pair<std::string, int>>{{"BK", 35}, {"DB", 25}}) {
    e->GetZalesneniMN()->SetNovyPrvekVzdy(zkr);
    auto* z = static_cast<model::TZalesneni*>(e->GetZalesneniMN()->GetAktualniPrvek());
    z->SetZAL_DR(zkr);
    z->SetPropertyIntByName("ZAL_DR_P", podil);
  }
  {
    dozizi::test::TScriptedUi ui;
    Prikaz("PridejZalesneni");
    EXPECT_TRUE(ui.Messages().empty());
  }
  ASSERT_EQ(e->GetZalesneniMN()->GetCount(), 3);
  auto* novy = static_cast<model::TZalesneni*>(e->GetZalesneniMN()->GetAktualniPrvek());
  EXPECT_EQ(novy, e->GetZalesneniMN()->Get(2));
  // The rest of the share: 35 and 25 make 60, and 100 less 60 leaves 40.
  EXPECT_EQ(novy->GetPropertyIntByName("ZAL_DR_P"), 40);
  EXPECT_EQ(model::BarvaNaKod(novy->GetBarva("ZAL_DR_P")), 5);
  // The row counts as empty because its species is blank, even though its share is already 40.
  // This is what the second run recognises.
  EXPECT_EQ(novy->GetZAL_DR(), "   ");
  EXPECT_EQ(novy->GetVazba(), 42);

  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Prázdný řádek dřeviny zalesnění existuje. Zobrazuji existujicí dřevinný řádek.");
  // Moves the current row away from the empty one; otherwise the last check would pass even if the
  // command selected nothing.
  e->GetZalesneniMN()->SetAktualniPrvek(e->GetZalesneniMN()->Get(0));
  Prikaz("PridejZalesneni");
  EXPECT_EQ(e->GetZalesneniMN()->GetCount(), 3);
  EXPECT_EQ(e->GetZalesneniMN()->GetAktualniPrvek(), novy);
}

TEST_F(TPrikazyTest, DamageRowsOfCodeZeroGoAndTheNextSpeciesStopsAtTheLast) {
  model::TEtaz* e = Cesta();
  Drevina(*e, "SM", 60);
  model::TDrevina* posledni = Drevina(*e, "BK", 40);
  // Rows of code 0 stand on both sides of the one to keep, so a deletion that skips a row or stops
  // early would leave one behind.
  Poskozeni(*posledni, 0, 5);
  model::TPoskozeni* zustane = Poskozeni(*posledni, 26, 10);
  Poskozeni(*posledni, 0, 7);
  Prikaz("SmazPoskozeni0");
  ASSERT_EQ(posledni->GetPoskozeniMN()->GetCount(), 1);
  EXPECT_EQ(posledni->GetPoskozeniMN()->Get(0), zustane);

  e->GetDrevinaMN()->SetAktualniPrvek(posledni);
  // At the last species the command neither wraps to the first nor clears the current row.
  Prikaz("NastavNaDalsiDrevinu");
  EXPECT_EQ(e->GetDrevinaMN()->GetAktualniPrvek(), posledni);
  Prikaz("NastavNaPrvniDrevinu");
  EXPECT_EQ(e->GetDrevinaMN()->GetAktualniPrvek(), e->GetDrevinaMN()->Get(0));
  Prikaz("NastavNaDalsiDrevinu");
  EXPECT_EQ(e->GetDrevinaMN()->GetAktualniPrvek(), posledni);

  Prikaz("PridejPoskozeni");
  ASSERT_EQ(posledni->GetPoskozeniMN()->GetCount(), 2);
  model::TPoskozeni* prazdne = static_cast<model::TPoskozeni*>(posledni->GetPoskozeniMN()->GetAktualniPrvek());
  EXPECT_NE(prazdne, zustane);
  // The damage row added a moment ago has not been filled in, so a second run returns to it and
  // the count stays at 2.
  Prikaz("PridejPoskozeni");   // the empty row is shown again, without a message
  EXPECT_EQ(posledni->GetPoskozeniMN()->GetCount(), 2);
}

// --- duplicate letters

TEST_F(TPrikazyTest, DuplicateSubcompartmentTakesTheNextFreeLetter) {
  Cesta();
  model::TOddeleni* o = Lhc.GetOddeleni();
  PridejDilec(*o, "B");
  PridejDilec(*o, "C");
  // The second B is added last and is therefore current. C is taken, so the search that starts
  // after B ends at D.
  model::TDilec* druhy = PridejDilec(*o, "B");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Dilec \"B\" existuje. Přejmenuji stávající dílec na \"D\"");
  Prikaz("DuplicitaDIL");
  EXPECT_EQ(druhy->GetDIL(), "D");
  // Unlike the letter repairs, this renaming does not mark the subcompartment as edited.
  EXPECT_FALSE(druhy->GetBylEditovan());
  Prikaz("DuplicitaDIL");   // no longer a duplicate
  EXPECT_EQ(druhy->GetDIL(), "D");
}

TEST_F(TPrikazyTest, DuplicateSubcompartmentInAFullAlphabetGetsAHyphen) {
  Cesta();
  model::TOddeleni* o = Lhc.GetOddeleni();
  // Cesta leaves a subcompartment of its own; removing it makes the list exactly A to Z before the
  // duplicate is added.
  o->GetDilecMN()->SmazVsechnyPrvkyVMnozine();
  for (char c = 'A'; c <= 'Z'; ++c) PridejDilec(*o, std::string(1, c));
  model::TDilec* druhy = PridejDilec(*o, "B");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Oddělení už obsahuje celou abecedu dílců. Přejmenovávám dílec na \"-\".");
  // With all 26 letters in use there is no free one to offer, and the duplicate gets the hyphen.
  Prikaz("DuplicitaDIL");
  EXPECT_EQ(druhy->GetDIL(), "-");
}

TEST_F(TPrikazyTest, DuplicateStandZBecomesA) {
  Cesta();
  model::TPorostMN* mn = Lhc.DilecVzdy()->GetPorostMN();
  mn->SmazVsechnyPrvkyVMnozine();
  // Both passes use the same name and letter. The second stand is left current, so it is the one
  // renamed, and the first keeps its z.
  for (int i = 0; i < 2; ++i) {
    mn->SetNovyPrvekVzdy("POR z");
    static_cast<model::TPorost*>(mn->GetAktualniPrvek())->SetPOR("z");
  }
  auto* druhy = static_cast<model::TPorost*>(mn->GetAktualniPrvek());
  dozizi::test::TScriptedUi ui;
  // After z the search goes on from a, which is free because the stands made by Cesta were
  // removed.
  ui.ExpectMessage("Porost \"z\" existuje. Přejmenuji stávající porost na \"a\"");
  Prikaz("DuplicitaPOR");
  EXPECT_EQ(druhy->GetPOR(), "a");
  EXPECT_EQ(static_cast<model::TPorost*>(mn->Get(0))->GetPOR(), "z");
}

// --- categories

TEST_F(TPrikazyTest, CategoriesFromTheStandsRowWithoutChangeKeepTheirRows) {
  Cesta();
  // With this off the command takes the categories from the text in the stand's row, which is
  // empty here. An empty text against no categories changes nothing; against "21a" it differs, and
  // the categories are removed.
  model::NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek = false;
  model::TPorost* p = Lhc.PorostVzdy();
  // without the combined table the stand's row text is empty
  Prikaz("DoplnKategorii");
  EXPECT_EQ(p->GetKategorie1Mn()->GetCount(), 0);
  p->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("21a");
  ASSERT_EQ(p->GetKategorie1Mn()->GetCount(), 1);
  Prikaz("DoplnKategorii");
  EXPECT_EQ(p->GetKategorie1Mn()->GetCount(), 0) << "a text that differs replaces the categories";
}

TEST_F(TPrikazyTest, SpecialStatusesReplacedKeepTheEmptyRowBeingFilled) {
  Cesta();
  model::NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek = false;
  model::TPorost* p = Lhc.PorostVzdy();
  model::TZvlStMN* mn = p->GetZvlStMn();
  mn->SetNovaZvlStVcetnePrekryvu("3");
  ASSERT_EQ(mn->GetCount(), 1);
  // A row with a blank code is one the user has just added and not yet filled in. Replacing the
  // statuses removes "3" but must keep this very object and leave it current, hence the pointer
  // comparisons.
  mn->SetNovyPrvekVzdy("   ");
  model::TZvlSt* prazdny = mn->GetAktualni();
  ASSERT_NE(prazdny, nullptr);
  Prikaz("DoplnZvlSt");   // the stand's row text (no table: empty) differs from "3"
  ASSERT_EQ(mn->GetCount(), 1);
  EXPECT_EQ(mn->Get(0), prazdny);
  EXPECT_EQ(mn->GetAktualni(), prazdny);
}

// --- storey fills

TEST_F(TPrikazyTest, StoreyFillsLeaveHandEnteredValues) {
  model::TEtaz* e = Cesta();
  Prikaz("M_Z_ZASOBYVypln4");
  EXPECT_EQ(e->GetPropertyIntByName("M_Z_ZASOBY"), 4);
  // The value goes back to 0, which the command filled with 4 a moment ago. Now the aqua colour
  // marks it as entered by hand, and the same command must leave the 0 alone.
  e->SetPropertyIntByName("M_Z_ZASOBY", 0);
  e->VlastnostiMNCreate();
  e->SetBarva("M_Z_ZASOBY", model::clAqua);
  Prikaz("M_Z_ZASOBYVypln4");
  EXPECT_EQ(e->GetPropertyIntByName("M_Z_ZASOBY"), 0);
  Prikaz("HOSP_TVnaV");
  EXPECT_EQ(e->GetPropertyStringByName("HOSP_TV"), "V");
  Prikaz("NastavVedleDoEtaze");
  EXPECT_EQ(e->GetPropertyStringByName("EtVedle"), "A");
  e->SetBylEditovan(false);
  Prikaz("DoplnRok_zjisteni_zasoby");
  // Only a lower bound is checked, so the test does not depend on the year in which it runs.
  // Filling the year must also leave the storey unmarked, which is why the mark is cleared just
  // before.
  EXPECT_GE(e->GetPropertyIntByName("Rok_zjisteni_zasoby"), 2024);
  EXPECT_FALSE(e->GetBylEditovan());
}

}  // namespace
}  // namespace dozizi::rowview::test
