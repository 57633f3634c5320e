// Tests of the level sets (keys, multi-value texts, record view) and of the navigation from the unit
// header and the designations.
#include <memory>

#include "model/levels/urovne_testutil.h"
#include "model/radeklhevidence.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

// The trees here are built with the Pridej helpers or through the header's Vzdy calls, which
// create missing levels, while the kdyzJe and posledni calls only look. Many lookups depend on
// which element of a set is current, so several cases clear or set it first. Pointer comparison
// tells an element found again from one newly made, and the counts show that a lookup added
// nothing.
TEST_F(TUrovneTest, UnitHeaderHoldsOneCompartmentAtATime) {
  TLHC lhc;
  lhc.GetOddeleniMN()->SetNovyPrvek("12");
  // The second key replaces compartment 12 instead of joining it, so a pointer to the earlier
  // compartment must not be kept across this call.
  lhc.GetOddeleniMN()->SetNovyPrvek("13");
  ASSERT_EQ(lhc.GetOddeleniMN()->GetCount(), 1);
  EXPECT_EQ(lhc.GetOddeleniMN()->Get(0)->GetName(), "ODD 13");
  EXPECT_EQ(lhc.GetOddeleni()->GetName(), "ODD 13");
}

TEST_F(TUrovneTest, StoreyAndGroupKeysAreNormalised) {
  TPorostniSkupina s;
  TEtazMN* etaze = s.GetEtazMN();
  etaze->SetNovyPrvek("1");
  TEtaz* e = etaze->GetAktualni();
  ASSERT_NE(e, nullptr);
  // Without a current storey, the check below can pass only if the lookup by " 1" finds the storey
  // stored under "1".
  etaze->SetAktualniPrvek(nullptr);
  etaze->SetJmenoAktualnihoPrvku(" 1");
  EXPECT_EQ(etaze->GetAktualni(), e);
  etaze->SetNovyPrvek("1 ");   // the same key: nothing new
  EXPECT_EQ(etaze->GetCount(), 1);

  TPorost p;
  TPorostniSkupinaMN* skupiny = p.GetPorostniSkupinaMN();
  skupiny->SetNovyPrvek("1A/2");
  TPorostniSkupina* g = skupiny->GetAktualni();
  // Letter case and the kind of slash make no difference to the key: 1A/2 and 1a\2 name the same
  // group.
  skupiny->SetJmenoAktualnihoPrvku("1a\\2");
  EXPECT_EQ(skupiny->GetAktualni(), g);
}

// Unlike storeys, equal keys are not merged here, so a key does not identify a single organisation
// level.
TEST_F(TUrovneTest, OrganisationLevelsMayRepeat) {
  TPorost p;
  p.GetOrg_UrovenMn()->SetNovyPrvek("5");
  p.GetOrg_UrovenMn()->SetNovyPrvek("5");
  EXPECT_EQ(p.GetOrg_UrovenMn()->GetCount(), 2);
  EXPECT_NE(p.GetOrg_UrovenMn()->Get(0), p.GetOrg_UrovenMn()->Get(1));
}

TEST_F(TUrovneTest, CategoriesReplacedByAText) {
  TPorost p;
  TKategorie1MN* k = p.GetKategorie1Mn();
  k->SetNovaKategorieVcetnePrekryvu("2/3");
  // Writing this property replaces the whole set: category 2 disappears and the result is 1/3, not
  // 2/3 with 1 added.
  k->SetPropertyStringByName("NovaKategorieVcetnePrekryvu", "1/3");
  ASSERT_EQ(k->GetCount(), 2);
  EXPECT_EQ(k->Get(0)->GetName(), "KTG 1");
  EXPECT_EQ(k->GetKategorieVcetnePrekryvu(), "1/3");
  EXPECT_EQ(k->GetPropertyStringByName("KategorieVcetnePrekryvuSMezerama"), "1 3");
  // Commas separate the input only; the set is read back with slashes.
  k->SetNovaKategorieVcetnePrekryvuSCarkama("32,31a");
  EXPECT_EQ(k->GetKategorieVcetnePrekryvu(), "32/31a");
}

TEST_F(TUrovneTest, SpecialStatusesAddedWithoutDeleting) {
  TPorost p;
  TZvlStMN* z = p.GetZvlStMn();
  z->SetNovaZvlStVcetnePrekryvu("29/41");
  auto* puvodni29 = static_cast<TZvlSt*>(z->Get(0));
  // Marks the existing status, so that the checks below can tell it from a new element with the
  // same number.
  puvodni29->SetPropertyStringByName("Z_Porostu", "True");
  // 29 is already present and keeps its place and properties, 41 stays although the text omits it,
  // and only 53 is appended.
  z->SetZvlStVcetnePrekryvuBezMazani("53/29");
  ASSERT_EQ(z->GetCount(), 3);
  EXPECT_EQ(z->GetZvlStVcetnePrekryvu(), "29/41/53");
  EXPECT_EQ(z->Get(0), puvodni29);
  EXPECT_EQ(puvodni29->GetPropertyStringByName("Z_Porostu"), "True");
}

TEST_F(TUrovneTest, StoreyFromAModelFileKeepsItsSpeciesSet) {
  TEtaz e;
  auto* zeSouboru = new TDrevinaMN();
  zeSouboru->SetName("TDrevinaMN");
  // The cast reaches the AddElement of TOwnerEntity and puts the set straight among the storey's
  // children, before any getter has run.
  static_cast<framework::TOwnerEntity&>(e).AddElement(zeSouboru);
  // The getter has to adopt the set already among the children. Making another would leave two and
  // hide the species of the first.
  EXPECT_EQ(e.GetDrevinaMN(), zeSouboru);
  EXPECT_EQ(e.GetDrevinaMN(), zeSouboru);
  EXPECT_EQ(e.GetCount(), 1);
}

TEST_F(TUrovneTest, StoreyRecordViewUsesItsKey) {
  TLHC lhc;
  auto evidence = std::make_unique<TRadekLHEvidenceMN>();
  // The header gets a plain pointer while the unique_ptr keeps ownership of the rows.
  lhc.RadekLHEvidenceMN = evidence.get();
  TOddeleni* odd = lhc.OddeleniVzdy();
  odd->SetODD(7);
  TDilec* d = PridejDilec(*odd, "a");
  TPorost* p = PridejPorost(*d, "1");
  TPorostniSkupina* s = PridejSkupinu(*p, "1");
  TEtaz* e = PridejEtaz(*s, "1");
  // The key joins the compartment number, filled with dashes to four characters, with a, 1, 1 and
  // 1 for the levels below: "---7" and "a111".
  const std::string klic = "---7a111";
  EXPECT_EQ(e->KlicEvidence(), klic);
  // Rows of the unit, sorted by their key: two of this storey, one of another; the header's current
  // row is of this storey.
  TRadekLHEvidence* radky[3];
  const char* etaze[] = {"1", "1", "2"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new TRadekLHEvidence();
    r->FODD = 7;
    r->FDIL = "a";
    r->FPOR = "1";
    r->FPSK = "1";
    r->FETAZ = etaze[i];
    evidence->AddElement(r);
    radky[i] = r;
  }
  // The second matching row is made current, so the view is seen to follow the header's current
  // row and not just take its first one.
  evidence->SetAktualniPrvek(radky[1]);
  TRadekLHEvidenceMN* view = e->GetRadekLHEvidenceMN();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(e->GetRadekLHEvidenceMN(), view);   // built once
  ASSERT_EQ(view->GetCount(), 2);
  EXPECT_EQ(view->Get(0), radky[0]);
  EXPECT_EQ(view->GetAktualniPrvek(), radky[1]);
  EXPECT_EQ(lhc.RadekLHEvidenceVzdy(), radky[1]);
  // The rows belong to both sets; freeing the storey leaves the unit's rows.
  lhc.GetOddeleniMN()->FreeAll();
  EXPECT_EQ(evidence->GetCount(), 3);
  // Locals are destroyed in reverse order, so evidence goes before lhc. Clearing the pointer keeps
  // the header from holding a freed set.
  lhc.RadekLHEvidenceMN = nullptr;
}

TEST_F(TUrovneTest, CreatingPathOnANewHeader) {
  TLHC lhc;
  // One call on an empty header creates a compartment, subcompartment, stand, group and storey,
  // with the key Vzdy at each level.
  TEtaz* e = lhc.EtazVzdy();
  ASSERT_NE(e, nullptr);
  TOddeleni* o = lhc.GetOddeleniMN()->GetAktualni();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(lhc.GetOddeleniMN()->GetCount(), 1);
  EXPECT_EQ(o->GetName(), "ODD Vzdy");
  EXPECT_EQ(o->GetDilecMN()->GetCount(), 1);
  EXPECT_EQ(o->GetDilec()->GetName(), "DIL Vzdy");
  EXPECT_EQ(o->GetDilec()->GetPorost()->GetName(), "POR Vzdy");
  // Group and storey keys are normalised designations: lower case.
  EXPECT_EQ(o->GetDilec()->GetPorost()->GetPorostniSkupina()->GetName(), "SKUP vzdy");
  EXPECT_EQ(e->GetName(), "ETAZ vzdy");
  EXPECT_EQ(lhc.EtazVzdy(), e);   // found again, nothing new

  TLHC druhy;
  // The looking variant returns nullptr on an empty header and leaves it empty, as the count below
  // shows.
  EXPECT_EQ(druhy.EtazkdyzJe(), nullptr);
  EXPECT_EQ(druhy.GetOddeleniMN()->GetCount(), 0);
  EXPECT_EQ(druhy.posledniPorost(), nullptr);
  EXPECT_EQ(druhy.PosledniPorostniSkupina1(), nullptr);
}

TEST_F(TUrovneTest, FirstAndLastSpeciesWithoutACurrentOne) {
  TLHC lhc;
  TEtaz* e = lhc.EtazVzdy();
  TDrevina* prvni = PridejDrevinu(*e, "SM");
  PridejDrevinu(*e, "BK");
  TDrevina* posledni = PridejDrevinu(*e, "JD");
  e->GetDrevinaMN()->SetAktualniPrvek(nullptr);
  EXPECT_EQ(lhc.DrevinaVzdyN(), prvni);
  // Cleared again so that the element chosen by the previous call cannot decide this one. Without
  // a current species, DrevinaVzdyN gives the first and DrevinakdyzJe the last.
  e->GetDrevinaMN()->SetAktualniPrvek(nullptr);
  EXPECT_EQ(lhc.DrevinakdyzJe(), posledni);
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 3);
}

TEST_F(TUrovneTest, LastStandSkipsAnEmptyLastSubcompartment) {
  TLHC lhc;
  TOddeleni* o = lhc.OddeleniVzdy();
  // Removes subcompartments that may have come with the compartment, so that only a and b are
  // searched.
  o->GetDilecMN()->FreeAll();
  TDilec* a = PridejDilec(*o, "a");
  PridejPorost(*a, "1");
  TPorost* p2 = PridejPorost(*a, "2");
  TPorostniSkupina* g = PridejSkupinu(*p2, "1");
  PridejDilec(*o, "b");   // no stand
  o->GetDilecMN()->SetAktualniPrvek(nullptr);
  // Subcompartment b has no stand, so the search goes back to a and takes its last stand.
  EXPECT_EQ(lhc.posledniPorost(), p2);
  EXPECT_EQ(lhc.PosledniPorostniSkupina1(), g);
}

TEST_F(TUrovneTest, ChildByKeyKeepsTheCurrentOne) {
  TOddeleni o;
  TDilec* a = PridejDilec(o, "a");
  TDilec* b = PridejDilec(o, "b");
  o.GetDilecMN()->SetAktualniPrvek(a);
  EXPECT_EQ(o.DilecJmenem("b"), b);
  EXPECT_EQ(o.GetDilec(), a);
  // A key that is not found gives nullptr and leaves the current subcompartment alone, just as a
  // successful lookup does.
  EXPECT_EQ(o.DilecJmenem("z"), nullptr);
  EXPECT_EQ(o.GetDilec(), a);
}

TEST_F(TUrovneTest, Designations) {
  TLHC lhc;
  TOddeleni* o = lhc.OddeleniVzdy();
  o->SetODD(12);
  o->GetDilecMN()->FreeAll();
  TDilec* d = PridejDilec(*o, "a");
  TPorost* p = PridejPorost(*d, "2");
  TPorostniSkupina* s = PridejSkupinu(*p, "1");
  TEtaz* e = PridejEtaz(*s, "1");
  TDrevina* dr = PridejDrevinu(*e, "SM");
  EXPECT_EQ(p->GetCeleOznaceni(), "Porost: ODD 12a2");
  // The group's key is stored with blanks around it, as " 1 ", which gives the double blank after
  // the label; the short form below drops them.
  EXPECT_EQ(s->GetCeleOznaceni(), "Porost: ODD 12a2 Skup:  1 ");
  EXPECT_EQ(s->GetCeleOznaceniKratce(), "12a21");
  EXPECT_EQ(dr->GetPropertyStringByName("CeleOznaceni"), "Porost: ODD 12a2 Skup:  1  Etáž:  1  Drev: SM ");
  p->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("53");
  EXPECT_EQ(static_cast<TZvlSt*>(p->GetZvlStMn()->Get(0))->GetCeleOznaceni(), "12a2 zvl.st.: 53");
  auto* bzl = new TBezlesi();
  p->GetBezlesiMN()->AddElement(bzl);
  bzl->SetBZL(150);
  EXPECT_EQ(bzl->GetCeleOznaceni(), "12a2 Bezlesí: 150");
  EXPECT_EQ(bzl->GetPropertyStringByName("Ozn"), "150");

  // An element outside any tree has no place to name, so only its own part remains, starting with
  // the separating blank.
  TZvlSt samotny;
  samotny.SetZVL_STATUT("29");
  EXPECT_EQ(samotny.GetCeleOznaceni(), " zvl.st.: 29");
  TPoskozeni posk;
  EXPECT_EQ(posk.GetCeleOznaceni(), " Posk: 0");
}

}  // namespace
}  // namespace dozizi::model::test
