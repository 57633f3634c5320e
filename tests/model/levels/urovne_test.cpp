// Tests of the level classes: identity and marks, keys and names, registration, stored and tracked
// properties, deleted twins, copies, level containment and indexed child access.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/designations.h"
#include "framework/stringlistelement.h"
#include "model/codelists/majetky.h"
#include "model/levels/urovne_testutil.h"
#include "model/vlastnosti.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::TElement;

TEST(TRozlozeniTest, FieldsAreFoundByEveryNameTheFirstOfANameInTheirOwnLayoutBeforeTheBase) {
  const TRozlozeni zaklad(nullptr, {{"A", TDruhPole::Cele}, {"B|Z", TDruhPole::Realne}});
  const TRozlozeni odvozeny(&zaklad, {{"C|A", TDruhPole::Cele}, {"D", TDruhPole::Text}, {"C", TDruhPole::Cele}});
  struct TCase {
    const char* Jmeno;
    int Zaklad, Odvozeny;   // the slot found in each layout (−1: none)
  } const cases[] = {
      {"A", 0, 1},    // the derived layout's own "A" first
      {"B", 0, 0}, {"Z", 0, 0},   // a second name of a field of the base
      {"C", -1, 1},   // the first of the derived layout's two fields named "C"
      {"D", -1, 0}, {"a", -1, -1}, {"B|Z", -1, -1}, {"", -1, -1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(zaklad.SlotPodleJmena(c.Jmeno), c.Zaklad) << c.Jmeno;
    EXPECT_EQ(odvozeny.SlotPodleJmena(c.Jmeno), c.Odvozeny) << c.Jmeno;
  }
}

// Every stored value of an element has a place of its own: integers, reals and texts of each level
// class keep what is written into them, whatever is written to the others.
TEST_F(TUrovneTest, StoredValuesOfEachKindKeepTheirOwnPlaces) {
  auto over = [](TLesniPrvek& e, const char* trida) {
    const TRozlozeni& r = e.RozlozeniTridy();
    // Texts short and long, written before and after the numbers.
    auto text = [](int i) { return std::string(i % 2 ? 14 : 40, static_cast<char>('a' + i % 26)); };
    for (int i = 0; i < r.PocetTextu(); ++i) e.NastavS(i, text(i + 1));
    for (int i = 0; i < r.PocetCelych(); ++i) e.NastavI(i, -1000 - i);
    for (int i = 0; i < r.PocetRealnych(); ++i) e.NastavR(i, 0.5 + i);
    for (int i = 0; i < r.PocetTextu(); ++i) EXPECT_EQ(e.HodS(i), text(i + 1)) << trida << " S" << i;
    for (int i = 0; i < r.PocetTextu(); ++i) e.NastavS(i, text(i));
    for (int i = 0; i < r.PocetCelych(); ++i) EXPECT_EQ(e.HodI(i), -1000 - i) << trida << " I" << i;
    for (int i = 0; i < r.PocetRealnych(); ++i) EXPECT_EQ(e.HodR(i), 0.5 + i) << trida << " R" << i;
    for (int i = 0; i < r.PocetTextu(); ++i) EXPECT_EQ(e.HodS(i), text(i)) << trida << " S" << i;
  };
  TOddeleni odd;
  over(odd, "TOddeleni");
  TPorost por;
  over(por, "TPorost");
  TPorostniSkupina psk;
  over(psk, "TPorostniSkupina");
  TEtaz etaz;
  over(etaz, "TEtaz");
  TDrevina dr;
  over(dr, "TDrevina");
}

TEST_F(TUrovneTest, NewElementsCarryTheirStoreMarks) {
  TLesniPrvek prvek;
  EXPECT_EQ(prvek.GetRId(), -1);
  EXPECT_TRUE(prvek.BylNoveVytvoren());
  EXPECT_TRUE(prvek.GetJeNactenCely());
  EXPECT_FALSE(prvek.GetBylEditovan());

  TOddeleni odd;
  EXPECT_EQ(odd.GetPuvodni_oznaceni(), "-1");
  EXPECT_FALSE(odd.BylNoveVytvoren());
  EXPECT_EQ(odd.GetRId(), -1);
  odd.SetPropertyLongIntByName("ODD_ID", 77);   // the same value as RId
  EXPECT_EQ(odd.GetRId(), 77);
}

TEST_F(TUrovneTest, ConstructionDefaults) {
  TEtaz etaz;
  EXPECT_EQ(etaz.GetPropertyLongIntByName("PODIL_ET"), 100);
  // The stored start value is -1; by name the computed percentage is read while it stays so.
  EXPECT_EQ(etaz.HodI(TEtaz::Rozlozeni().SlotPodleJmena("M_TEZ_PROC")), -1);
  EXPECT_EQ(etaz.GetPropertyLongIntByName("M_TEZ_PROC"), etaz.GetPROC_HS());
  EXPECT_EQ(etaz.GetPropertyStringByName("ZAL_DRUH"), "-");
  TPorostniSkupina skupina;
  EXPECT_DOUBLE_EQ(skupina.GetPlocha(), 1.0);
  EXPECT_EQ(skupina.GetPropertyStringByName("Plocha"), "1");
  TDrevina drevina;
  EXPECT_EQ(drevina.SpocteneN_ProcentoTVVyhled, -99);
  TLHC lhc;
  EXPECT_EQ(lhc.ZpusobVyplneniPovinnehoMZD, TZpusobVyplneniPovinnehoMZD::dleTamviky2011);
  EXPECT_EQ(lhc.GetPropertyStringByName("ExportProZUR"), "False");
}

TEST_F(TUrovneTest, FellingPercentageReadsTheComputedShareOnlyWhileUnset) {
  TEtaz etaz;
  etaz.SetPropertyStringByName("VEK", "100");
  etaz.SetPropertyStringByName("OBMYTI", "100");
  etaz.SetPropertyStringByName("OBN_DOBA", "20");
  const std::int32_t vypocteny = etaz.GetPROC_HS();
  ASSERT_GT(vypocteny, 0);
  EXPECT_EQ(etaz.GetPropertyLongIntByName("M_TEZ_PROC"), vypocteny);
  EXPECT_EQ(etaz.GetPropertyStringByName("M_TEZ_PROC"), std::to_string(vypocteny));
  for (const std::int64_t v : {0, 35, -2}) {   // 0 is a value of its own, not "unset"
    etaz.SetPropertyLongIntByName("M_TEZ_PROC", v);
    EXPECT_EQ(etaz.GetPropertyLongIntByName("M_TEZ_PROC"), v);
    EXPECT_EQ(etaz.HodI(TEtaz::Rozlozeni().SlotPodleJmena("M_TEZ_PROC")), v);
  }
  etaz.SetPropertyLongIntByName("M_TEZ_PROC", -1);
  EXPECT_EQ(etaz.GetPropertyLongIntByName("M_TEZ_PROC"), vypocteny);
}

TEST_F(TUrovneTest, KeySettersNameTheElementAfterTheOwningSet) {
  TDilec samotny;
  samotny.SetPropertyStringByName("DIL", "b");
  EXPECT_EQ(samotny.GetName(), "DIL b");   // outside any set: the fixed prefix

  TOddeleni odd;
  TDilec* d = PridejDilec(odd, "x");
  d->SetPropertyStringByName("DIL", "b");
  EXPECT_EQ(d->GetName(), "DIL b");
  EXPECT_EQ(odd.GetDilecMN()->prvekDleJmena("b"), d);

  TEtaz etaz;   // outside a set: stored normalised, the name left alone
  etaz.SetName("beze jména");
  etaz.SetETAZ("1");
  EXPECT_EQ(etaz.GetETAZ(), " 1 ");
  EXPECT_EQ(etaz.GetName(), "beze jména");

  TPorost porost;
  porost.SetPOR("3");
  porost.SetPOR("   ");   // a blank key is ignored entirely
  EXPECT_EQ(porost.GetPOR(), "3");
  EXPECT_EQ(porost.GetName(), "POR 3");

  TDrevina dr;
  dr.SetPropertyStringByName("DR_ZKR", "sm");
  EXPECT_EQ(dr.GetDR_ZKR(), "SM ");
}

TEST_F(TUrovneTest, ASpeciesKeyNamesItInItsSetWhateverItWasNamedBefore) {
  // Each name differs from the key's own in one part only (the prefix, the blank, the key), or is it.
  const std::string predpona = TEtaz().GetDrevinaMN()->GetPredponaName();
  ASSERT_FALSE(predpona.empty());
  const std::string vlastni = predpona + " BO ";
  for (const std::string& predtim : {std::string(), vlastni, predpona + " BOX", predpona + "_BO ",
                                     "X" + predpona.substr(1) + " BO ", predpona + " BO", predpona + " BO  "}) {
    SCOPED_TRACE(predtim);
    TEtaz etaz;
    auto* dr = new TDrevina();
    if (!predtim.empty()) dr->SetName(predtim);
    etaz.GetDrevinaMN()->AddElement(dr);
    dr->SetDR_ZKR("b o");
    EXPECT_EQ(dr->GetName(), vlastni);
    EXPECT_EQ(etaz.GetDrevinaMN()->prvekDleJmena("BO "), dr);
  }
}

TEST_F(TUrovneTest, StandGroupKeyOfAnotherGroupIsRefused) {
  TPorost porost;
  TPorostniSkupina* a = PridejSkupinu(porost, "1a");
  TPorostniSkupina* b = PridejSkupinu(porost, "2");
  const std::string jmenoA = a->GetName();
  const std::string jmenoB = b->GetName();
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectMessage("Porostní skupina \"" + a->GetPSK() + "\" už existuje. Stávající skupina nebude přejmenována.");
    b->SetPSK("1a");
  }
  EXPECT_EQ(b->GetPSK(), " 2 ");
  EXPECT_EQ(b->GetName(), jmenoB);
  EXPECT_EQ(a->GetName(), jmenoA);
  EXPECT_EQ(porost.GetPorostniSkupinaMN()->GetCount(), 2);

  dozizi::test::TScriptedUi ui;   // its own key again: no message, the name kept
  a->SetPSK("1a");
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(a->GetName(), jmenoA);
}

// Another group's key is compared trimmed and with letters of either case alike, whatever it holds
// (a store may have written it without normalising it), Czech letters too.
TEST_F(TUrovneTest, StandGroupKeyIsRefusedAgainstAnotherGroupsStoredKeyOfEitherCase) {
  const struct {
    const char* ulozeny;   // the other group's key as stored
    const char* novy;      // the key given to the group
    bool odmitnut;
  } k[] = {{"1A", "1a", true},   {" 1a ", "1a", true},  {"1a", "1b", false}, {"1AB", "1a", false},
           {"Č", "č", true},     {" č ", "Č", true},    {"č", "c", false},   {"1Č", "1č", true},
           {"", "1a", false},    {"1A", "1 a", true}};
  const int slot = TPorostniSkupina::Rozlozeni().SlotPodleJmena("PSK");
  for (const auto& x : k) {
    SCOPED_TRACE(std::string(x.ulozeny) + " against " + x.novy);
    TPorost porost;
    TPorostniSkupina* jina = PridejSkupinu(porost, "9");
    TPorostniSkupina* b = PridejSkupinu(porost, "2");
    jina->NastavS(slot, x.ulozeny);
    dozizi::test::TScriptedUi ui;
    b->SetPSK(x.novy);
    EXPECT_EQ(ui.Messages().size(), x.odmitnut ? 1u : 0u);
    EXPECT_EQ(b->GetPSK() == " 2 ", x.odmitnut);
  }
}

TEST_F(TUrovneTest, RegistrationLeavesOutTheBaseLevels) {
  auto& reg = framework::EnsureRegisteredClasses();
  for (const char* jmeno : {"TLHC", "TOddeleni", "TDilec", "TPorost", "TPorostniSkupina", "TMajitel",
                            "TOrg_Uroven", "TCastParcely", "TEtazMN"})
    EXPECT_THROW(reg.FindClass(jmeno), framework::EClassNotFound) << jmeno;
  for (const char* jmeno : {"TLHCMoje", "TOddeleniMoje", "TDilecMoje", "TPorostMoje", "TPorostniSkupinaMoje",
                            "TEtaz", "TDrevina", "TDrevinaMN", "TBezlesi", "TZvlSt", "TKategorie1"}) {
    std::unique_ptr<framework::TPersistent> e(reg.FindClass(jmeno).Create());
    ASSERT_NE(dynamic_cast<TLesniPrvek*>(e.get()) != nullptr || dynamic_cast<TLesniMnozina*>(e.get()) != nullptr, false)
        << jmeno;
  }
  // The code-list classes and the management records come with them.
  for (const char* jmeno : {"TCiselRovez", "TRadekRozhodnuti", "TRadekLHEvidence", "TVlastnostiMN"})
    EXPECT_NO_THROW(reg.FindClass(jmeno)) << jmeno;
  // The unregistered classes still have their properties by name.
  TLHC lhc;
  lhc.SetPropertyLongIntByName("LHC_KOD", 321);
  EXPECT_EQ(lhc.GetLHC_KOD(), 321);
}

// Aliases read and write one stored value.
struct TAlias {
  const char* Trida;
  const char* Zapis;
  const char* Cteni;
  const char* Hodnota;
};

class TAliasTest : public TUrovneTest, public ::testing::WithParamInterface<TAlias> {};

TEST_P(TAliasTest, OneValueUnderEveryName) {
  const TAlias& a = GetParam();
  const framework::TMetaClass* cls = nullptr;
  for (const framework::TMetaClass* c : {&TBezlesi::ClassInfo(), &TOstatni::ClassInfo(), &TPorost::ClassInfo(),
                                         &TDrevina::ClassInfo(), &TLHC::ClassInfo(), &TPorostniSkupina::ClassInfo()})
    if (c->ClassName() == a.Trida) cls = c;
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<framework::TPersistent> e(cls->Create());
  auto* prvek = static_cast<TElement*>(e.get());
  prvek->SetPropertyStringByName(a.Zapis, a.Hodnota);
  EXPECT_EQ(prvek->GetPropertyStringByName(a.Cteni), a.Hodnota);
  // Only the field's own name is stored (model files and copies).
  const auto* info = prvek->GetClass().FindProperty(a.Zapis);
  const auto* vlastni = prvek->GetClass().FindProperty(a.Cteni);
  ASSERT_TRUE(info && vlastni);
  EXPECT_NE(info->Stored == framework::TStoredRule::Never, vlastni->Stored == framework::TStoredRule::Never);
}

INSTANTIATE_TEST_SUITE_P(Aliasy, TAliasTest,
                         ::testing::Values(TAlias{"TBezlesi", "BZL_V", "Vymera", "2.5"},
                                           TAlias{"TOstatni", "OP", "OST", "951"},
                                           TAlias{"TPorost", "TVL", "POR", "7"},
                                           TAlias{"TDrevina", "ROCNIKY_JEHLIC", "POC_JEHL", "3"},
                                           TAlias{"TLHC", "LHO_OD", "LHP_OD", "2020"},
                                           TAlias{"TPorostniSkupina", "PSK_P", "Plocha", "4.25"}),
                         [](const ::testing::TestParamInfo<TAlias>& info) {
                           return std::string(info.param.Trida) + "_" + info.param.Zapis;
                         });

TEST_F(TUrovneTest, StoredFieldsKeepTheirOrderAndComputedOnesFollow) {
  const auto& cls = TEtaz::ClassInfo();
  const int etaz = cls.PropertyIndex("ETAZ");
  ASSERT_GE(etaz, 0);
  EXPECT_EQ(cls.PropertyIndex("ETAZ_nactene"), etaz + 1);
  EXPECT_EQ(cls.PropertyIndex("HS"), etaz + 2);
  EXPECT_LT(cls.PropertyIndex("Podil_TO_P"), cls.PropertyIndex("CeleOznaceni"));
  // A computed property has only its sides: a read-only one cannot be written.
  const auto* tag = cls.FindProperty("TAG_NPS");
  ASSERT_NE(tag, nullptr);
  EXPECT_TRUE(tag->HasGetter());
  EXPECT_FALSE(tag->HasSetter());
  EXPECT_EQ(tag->Stored, framework::TStoredRule::Never);
  // The indexes are the same in a subclass.
  EXPECT_EQ(TPorostniSkupinaMoje::ClassInfo().PropertyIndex("PSK"), TPorostniSkupina::ClassInfo().PropertyIndex("PSK"));
}

TEST_F(TUrovneTest, TrackedListsOfTheLevels) {
  TPorostniSkupina skupina;
  skupina.VlastnostiMNCreate();
  TVlastnostiMN* mn = skupina.GetVlastnostiMN();
  ASSERT_NE(mn, nullptr);
  ASSERT_EQ(mn->GetCount(), 40);
  EXPECT_EQ(mn->Get(0)->GetName(), "VLAS PSK");
  EXPECT_EQ(mn->Get(27)->GetName(), "VLAS LVS");
  EXPECT_EQ(mn->Get(28)->GetName(), "VLAS EVL_KOD");
  EXPECT_EQ(mn->Get(39)->GetName(), "VLAS MNG_REZIM");

  TDrevina dr;
  dr.VlastnostiMNCreate();
  dr.SetBarva("dr_zkr", clAqua);
  EXPECT_EQ(dr.GetBarva("DR_ZKR"), clAqua);
  EXPECT_EQ(dr.GetVlastnostiMN()->GetCount(), 24);

  TPoskozeni posk;
  posk.VlastnostiMNCreate();
  EXPECT_EQ(posk.GetVlastnostiMN()->GetCount(), 2);
  EXPECT_EQ(posk.GetBarva("POSKOZ_ST"), cl3DLight);

  TBezlesi bzl;   // a tracked name need not be a property
  bzl.VlastnostiMNCreate();
  EXPECT_EQ(bzl.GetVlastnostiMN()->GetCount(), 30);
  bzl.SetBarva("MAJ_KOD_BZL", clAqua);
  EXPECT_EQ(bzl.GetBarva("maj_kod_bzl"), clAqua);

  TOddeleni odd;   // the general rule: every property after LastIndex
  odd.VlastnostiMNCreate();
  EXPECT_NE(odd.GetVlastnostiMN()->Radek("ODD"), nullptr);

  TEtaz etaz;
  etaz.VlastnostiMNCreate();
  EXPECT_EQ(etaz.GetVlastnostiMN()->GetCount(), 36);
}

TEST_F(TUrovneTest, TrackedSetWarnings) {
  TOstatni ost;
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectMessage("Pozor, vlastnosti nejdou doplnit, protože jsou nil");
    ost.DoplnVlastnostiMN();
  }
  EXPECT_EQ(ost.GetVlastnostiMN(), nullptr);
  ost.VlastnostiMNCreate();
  TVlastnostiMN* prvni = ost.GetVlastnostiMN();
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Pozor, Vlastnosti už jsou vytvořené");
  ost.VlastnostiMNCreate();
  EXPECT_NE(ost.GetVlastnostiMN(), prvni);
  EXPECT_EQ(ost.GetVlastnostiMN()->GetCount(), 26);
}

TEST_F(TUrovneTest, DeletionIntoTheTwinSets) {
  TPorostniSkupina nactena;
  nactena.SetPuvodni_oznaceni("1a");
  TEtaz* e1 = PridejEtaz(nactena, "1");
  EXPECT_FALSE(nactena.GetMaSmazany());
  nactena.PresunDoSmazEtaz(e1);
  EXPECT_EQ(nactena.GetEtazMN()->GetCount(), 0);
  EXPECT_EQ(nactena.GetSmazanyEtazMN()->Get(0), e1);
  EXPECT_TRUE(nactena.GetMaSmazany());
  EXPECT_TRUE(nactena.GetMaSmazanyRekurz());

  TPorostniSkupina nova;
  TEtaz* e2 = PridejEtaz(nova, "2");
  nova.PresunDoSmazEtaz(e2);   // freed at once
  EXPECT_EQ(nova.GetEtazMN()->GetCount(), 0);
  EXPECT_FALSE(nova.GetMaSmazany());
}

TEST_F(TUrovneTest, DeletingASpeciesMarksOnlyAStoreStorey) {
  TEtaz nova;
  nova.PresunDoSmazDrevina(PridejDrevinu(nova, "SM"));
  EXPECT_FALSE(nova.GetBylEditovan());

  TEtaz nactena;
  nactena.SetPuvodni_oznaceni(" 1 ");
  TDrevina* dr = PridejDrevinu(nactena, "BK");
  nactena.PresunDoSmazDrevina(dr);
  EXPECT_TRUE(nactena.GetBylEditovan());
  EXPECT_EQ(nactena.GetSmazanyDrevinaMN()->Get(0), dr);
}

TEST_F(TUrovneTest, EditedMarksOfABranch) {
  TPorost porost;
  TPorostniSkupina* s = PridejSkupinu(porost, "1");
  TEtaz* e = PridejEtaz(*s, "1");
  TDrevina* d = PridejDrevinu(*e, "SM");
  auto* posk = new TPoskozeni();
  d->GetPoskozeniMN()->AddElement(posk);
  auto* bzl = new TBezlesi();
  porost.GetBezlesiMN()->AddElement(bzl);
  porost.GetKategorie1Mn()->SetNovyPrvek("1");
  porost.NastavBylEditovan();
  for (TObecnyLesniPrvek* p : std::initializer_list<TObecnyLesniPrvek*>{&porost, s, e, d, posk, bzl})
    EXPECT_TRUE(p->GetBylEditovan()) << p->GetName();
  EXPECT_FALSE(static_cast<TObecnyLesniPrvek*>(porost.GetKategorie1Mn()->Get(0))->GetBylEditovan());
}

TEST_F(TUrovneTest, StandCopyTakesItsGroupsAreasAndCategories) {
  TDilec dilec;
  TPorost* porost = PridejPorost(dilec, "1");
  porost->SetPuvodni_oznaceni("1");
  porost->SetRId(15);
  porost->GetPOR_TEXT()->Lines = {"první", "druhá"};
  TPorostniSkupina* s1 = PridejSkupinu(*porost, "1");
  s1->SetRId(21);
  s1->VlastnostiMNCreate();
  s1->SetBarva("PSK", clAqua);
  PridejDrevinu(*PridejEtaz(*s1, "1"), "SM");
  PridejSkupinu(*porost, "2");
  auto* bzl = new TBezlesi();
  porost->GetBezlesiMN()->AddElement(bzl);
  bzl->SetBZL(150);
  bzl->SetRId(9);
  porost->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("32");
  porost->GetOrg_UrovenMn()->SetNovyPrvek("5");

  std::unique_ptr<TPorost> kopie(porost->KopiePorostu());
  EXPECT_EQ(kopie->GetOwnersCount(), 0);
  EXPECT_EQ(kopie->GetPOR(), "1");
  EXPECT_EQ(kopie->GetPOR_TEXT()->Lines.size(), 2u);
  ASSERT_EQ(kopie->GetPorostniSkupinaMN()->GetCount(), 2);
  ASSERT_EQ(kopie->GetBezlesiMN()->GetCount(), 1);
  ASSERT_EQ(kopie->GetKategorie1Mn()->GetCount(), 1);
  EXPECT_EQ(kopie->GetOrg_UrovenMn()->GetCount(), 0);
  auto* ks1 = kopie->GetIPorostniSkupina(0);
  EXPECT_EQ(ks1->GetPSK(), " 1 ");
  EXPECT_EQ(ks1->GetBarva("PSK"), clAqua);
  EXPECT_EQ(ks1->GetIEtaz(0)->GetIDrevina(0)->GetDR_ZKR(), "SM ");
  EXPECT_EQ(kopie->GetKategorie1Mn()->GetKategorieVcetnePrekryvu(), "32");
  std::vector<TObecnyLesniPrvek*> vse = {kopie.get(), ks1, kopie->GetIPorostniSkupina(1), kopie->GetIBezlesi(0),
                                         kopie->GetIKategorie1(0), ks1->GetIEtaz(0)};
  for (TObecnyLesniPrvek* p : vse) {
    EXPECT_EQ(p->GetRId(), -1) << p->GetName();
    EXPECT_EQ(p->GetPuvodni_oznaceni(), "+-=+-=") << p->GetName();
  }
  EXPECT_EQ(kopie->GetIBezlesi(0)->GetBZL(), 150);
}

TEST_F(TUrovneTest, LevelContainment) {
  using U = TUrovenPlneni;
  EXPECT_TRUE(JeUrovenVUrovniNeboStejna(U::PoEtaz, U::PoEtaz));
  EXPECT_FALSE(JeUrovenVUrovni(U::PoEtaz, U::PoEtaz));
  EXPECT_FALSE(JeUrovenVUrovni(U::poSkupinu, U::PoJine));
  EXPECT_TRUE(JeUrovenVUrovni(U::poSkupinu, U::PoZalesneni));
  EXPECT_TRUE(JeUrovenVUrovni(U::PoDrevinu, U::PoPoskoz));
  EXPECT_FALSE(JeUrovenVUrovni(U::PoDrevinu, U::PoZalesneni));
  EXPECT_TRUE(JeUrovenVUrovni(U::poOddeleni, U::PoNeplnit));
  EXPECT_FALSE(JeUrovenVUrovni(U::poOddeleni, U::poOddeleni));
  EXPECT_TRUE(JeUrovenVUrovni(U::PoNavrh, U::PoEvidenci));
  EXPECT_FALSE(JeUrovenVUrovni(U::PoZvlSt, U::PoNeplnit));
}

// An index outside the set is a named error, never a read past the set.
TEST_F(TUrovneTest, IndexedChildAccessOutsideTheSetRaises) {
  TOddeleni odd;
  EXPECT_THROW(odd.GetIDilec(0), EIndexMimoMnozinu);
  TDilec* d = PridejDilec(odd, "a");
  EXPECT_EQ(odd.GetIDilec(0), d);
  EXPECT_THROW(odd.GetIDilec(1), EIndexMimoMnozinu);
  EXPECT_THROW(odd.GetIDilec(-1), EIndexMimoMnozinu);
  TPorostniSkupina s;
  PridejEtaz(s, "1");
  EXPECT_THROW(s.GetIEtaz(5), EIndexMimoMnozinu);
  TEtaz e;
  EXPECT_THROW(e.GetIZalesneni(0), EIndexMimoMnozinu);
}

TEST_F(TUrovneTest, SetsAreMadeOnFirstUseAndForgottenWhenFreed) {
  TPorost porost;
  EXPECT_EQ(porost.GetCount(), 0);
  TPorostniSkupinaMN* mn = porost.GetPorostniSkupinaMN();
  EXPECT_EQ(porost.GetCount(), 1);
  EXPECT_EQ(porost.GetPorostniSkupinaMN(), mn);
  EXPECT_EQ(mn->GetPredponaName(), "SKUP");
  porost.VsechnoSmaz();   // frees the children, the set among them
  EXPECT_EQ(porost.MnozinaKdyzJe(TSlotMN::Skupina), nullptr);
  EXPECT_NE(porost.GetPorostniSkupinaMN(), nullptr);
  EXPECT_EQ(TLesniPrvek::Kategorie1Mn(nullptr), nullptr);
}

// A level element keeps its first few child sets in itself and the rest apart: each set is found by its
// slot, through every way a set leaves (freed by the element or by index, detached, replaced, all
// freed), and the sets that stay are found as before, those kept apart among them.
TEST_F(TUrovneTest, EveryChildSetIsFoundByItsSlotAfterOthersLeave) {
  TPorost porost;
  std::vector<std::pair<TSlotMN, TLesniMnozina*>> sady = {
      {TSlotMN::OrgUroven, porost.GetOrg_UrovenMn()},     {TSlotMN::Skupina, porost.GetPorostniSkupinaMN()},
      {TSlotMN::Kategorie1, porost.GetKategorie1Mn()},    {TSlotMN::ZvlSt, porost.GetZvlStMn()},
      {TSlotMN::Bezlesi, porost.GetBezlesiMN()},          {TSlotMN::JinyPozemek, porost.GetJinyPozemekMN()},
      {TSlotMN::Ostatni, porost.GetOstatniMN()},          {TSlotMN::SmazSkupina, porost.GetSmazanyPorostniSkupinaMN()},
  };
  auto ocekavej = [&](const std::string& krok) {
    for (const auto& [slot, mn] : sady) EXPECT_EQ(porost.MnozinaKdyzJe(slot), mn) << krok << ", slot " << int(slot);
  };
  ocekavej("made");
  EXPECT_EQ(porost.GetZvlStMn(), sady[3].second);   // asked again: the same set
  EXPECT_EQ(porost.GetOstatniMN(), sady[6].second);

  // A set kept in the element leaves: the sets after it, kept apart, are still found.
  porost.FreeElement(sady[1].second);
  sady[1].second = nullptr;
  ocekavej("the second set freed");
  // One kept apart is detached (and freed here), one freed by its index.
  TLesniMnozina* odpojena = sady[4].second;
  porost.RemoveElement(odpojena);
  delete odpojena;
  sady[4].second = nullptr;
  porost.FreeElementIndex(porost.IndexOf(sady[0].second));
  sady[0].second = nullptr;
  ocekavej("one detached, one freed by index");
  // Asked again, a set that left is made anew; a twin set is no live set.
  TPorostniSkupinaMN* nova = porost.GetPorostniSkupinaMN();
  sady[1].second = nova;
  ocekavej("made anew");
  EXPECT_FALSE(porost.GetMaSmazany());
  porost.GetSmazanyPorostniSkupinaMN()->AddElement(new TPorostniSkupina());
  EXPECT_TRUE(porost.GetMaSmazany());
  porost.FreeAll();
  for (auto& [slot, mn] : sady) EXPECT_EQ(porost.MnozinaKdyzJe(slot), nullptr) << int(slot);

  // A set put in a slot replaces the one there; nil empties the slot.
  TDilec dilec;
  TPorostMN* vlastni = dilec.GetPorostMN();
  TPorostMN cizi;
  dilec.SetPorostMN(&cizi);
  EXPECT_EQ(dilec.MnozinaKdyzJe(TSlotMN::Porost), &cizi);
  EXPECT_EQ(dilec.IndexOf(vlastni), 0);   // still a child
  dilec.SetPorostMN(nullptr);
  EXPECT_EQ(dilec.MnozinaKdyzJe(TSlotMN::Porost), nullptr);
}

// Finding or creating by key taken step by step on a set: the key looked up, and when no element has it,
// an element of the set's class made, named by the prefix and the key, added and made current.
void NajdiNeboVytvorPoKrocich(TLesniMnozina& mn, const std::string& klic) {
  mn.SetJmenoAktualnihoPrvku(klic);
  if (mn.GetAktualniPrvek()) return;
  const framework::TMetaClass& trida = mn.GetFClass() ? *mn.GetFClass() : TObecnyLesniPrvek::ClassInfo();
  auto* e = static_cast<TElement*>(trida.Create());
  e->SetName(mn.GetPredponaName() + " " + klic);
  mn.AddElement(e);
  if (mn.GetAktualniPrvek() != e) mn.SetAktualniPrvek(e);
}

// The answers of a set that found or created by key compared with those of a set that took the steps.
void OcekavejStejneSady(TLesniMnozina& jednim, TLesniMnozina& poKrocich, const std::string& krok) {
  ASSERT_EQ(jednim.GetCount(), poKrocich.GetCount()) << krok;
  for (int i = 0; i < jednim.GetCount(); ++i) {
    EXPECT_EQ(jednim.Get(i)->GetName(), poKrocich.Get(i)->GetName()) << krok << ", member " << i;
    EXPECT_EQ(&jednim.Get(i)->GetClass(), &poKrocich.Get(i)->GetClass()) << krok << ", member " << i;
  }
  auto poradi = [](TLesniMnozina& mn) { return mn.GetAktualniPrvek() ? mn.IndexOf(mn.GetAktualniPrvek()) : -2; };
  EXPECT_EQ(poradi(jednim), poradi(poKrocich)) << krok;
  EXPECT_EQ(jednim.GetJmenoAktualnihoPrvku(), poKrocich.GetJmenoAktualnihoPrvku()) << krok;
  EXPECT_EQ(jednim.GetJmenoStarehoPrvku(), poKrocich.GetJmenoStarehoPrvku()) << krok;
}

// Finding or creating by key answers as looking the key up and creating the element when none has it:
// the same members in the same order, the same current element and old key after every key, and the
// same look-ups by key, also after a rename, in sets that normalise their keys, take a key more than
// once, keep one element, have a prefix of Czech letters or make plain forest elements, small and grown
// past the few members looked through in turn.
TEST_F(TUrovneTest, FindOrCreateByKeyAnswersAsLookUpThenCreate) {
  struct TSadaPripadu {
    const char* Popis;
    std::unique_ptr<TLesniMnozina> (*Nova)();
    std::string (*Klic)(const std::string&);   // the key as the set's own setters normalise it
  };
  const auto beze = [](const std::string& k) { return k; };
  const TSadaPripadu sady[] = {
      {"DIL", [] { return std::unique_ptr<TLesniMnozina>(new TDilecMN()); }, beze},
      {"Dílec", [] {
         auto mn = std::make_unique<TDilecMN>();
         mn->SetPredponaName("Dílec");
         return std::unique_ptr<TLesniMnozina>(std::move(mn));
       }, beze},
      {"ETAZ", [] { return std::unique_ptr<TLesniMnozina>(new TEtazMN()); },
       [](const std::string& k) { return common::NormalizovanaCast(k); }},
      {"SKUP", [] { return std::unique_ptr<TLesniMnozina>(new TPorostniSkupinaMN()); },
       [](const std::string& k) { return common::NormalizujOznaceni(k); }},
      {"ORGU", [] { return std::unique_ptr<TLesniMnozina>(new TOrg_UrovenMN()); }, beze},
      {"DR", [] { return std::unique_ptr<TLesniMnozina>(new TDrevinaMN()); }, beze},
      {"ODD, one element", [] {
         auto mn = std::make_unique<TOddeleniMN>();
         mn->SetNechavatJenJedenPrvek(true);
         return std::unique_ptr<TLesniMnozina>(std::move(mn));
       }, beze},
      {"X, no class", [] {
         auto mn = std::make_unique<TLesniMnozina>();
         mn->SetPredponaName("X");
         return mn;
       }, beze},
  };
  const std::vector<std::string> klice = {"2", "1", "2", " 1", "Žeň", "", "1a", "1A", "a 1", "3", "4", "5",
                                          "6", "7", "8", "9", "10", "1", "žeň", "SM", "sm "};
  for (const TSadaPripadu& sada : sady) {
    std::unique_ptr<TLesniMnozina> jednim = sada.Nova();
    std::unique_ptr<TLesniMnozina> poKrocich = sada.Nova();
    for (std::size_t k = 0; k < klice.size(); ++k) {
      jednim->SetNovyNeboAktualniPrvek(klice[k]);
      NajdiNeboVytvorPoKrocich(*poKrocich, sada.Klic(klice[k]));
      OcekavejStejneSady(*jednim, *poKrocich, std::string(sada.Popis) + ", key " + std::to_string(k) + " \"" + klice[k] + "\"");
    }
    // The first member renamed: both sets find it by its new key and nothing by its old one.
    const std::string stary = jednim->Get(0)->GetName();
    for (TLesniMnozina* mn : {jednim.get(), poKrocich.get()}) mn->Get(0)->SetName(mn->GetPredponaName() + " 99");
    std::vector<std::string> hledane = klice;
    hledane.push_back("99");
    for (const std::string& klic : hledane) {
      auto poradi = [&klic](TLesniMnozina& mn) {
        TElement* e = mn.prvekDleJmena(klic);
        return e ? mn.IndexOf(e) : -1;
      };
      EXPECT_EQ(poradi(*jednim), poradi(*poKrocich)) << sada.Popis << ", look-up \"" << klic << "\"";
    }
    EXPECT_EQ(jednim->prvekDleJmena("99"), jednim->Get(0)) << sada.Popis;
    EXPECT_NE(jednim->FindElementName(stary), jednim->Get(0)) << sada.Popis;
  }
}

TEST_F(TUrovneTest, CategoryAndStatusTextsReplaceTheMembers) {
  TPorost porost;
  TKategorie1MN* ktg = porost.GetKategorie1Mn();
  TZvlStMN* zvl = porost.GetZvlStMn();
  ktg->SetNovaKategorieVcetnePrekryvu("21/32");
  EXPECT_EQ(ktg->GetCount(), 2);
  zvl->SetNovaZvlStVcetnePrekryvu("7");
  // An empty text leaves no member at all, not one member with an empty value.
  ktg->SetNovaKategorieVcetnePrekryvu("");
  zvl->SetNovaZvlStVcetnePrekryvu("");
  EXPECT_EQ(ktg->GetCount(), 0);
  EXPECT_EQ(zvl->GetCount(), 0);
  zvl->SetNovaZvlStVcetnePrekryvu("55");
  zvl->SetZvlStVcetnePrekryvuBezMazani("");
  ASSERT_EQ(zvl->GetCount(), 1);
  EXPECT_EQ(zvl->GetZvlStVcetnePrekryvu(), "55");
}

TEST_F(TUrovneTest, OwnersPropertyRowIsAPlainLinkThatForgetsAFreedRow) {
  TmajetkyMN majetky;
  auto* radek = new Tmajetky;
  majetky.AddElement(radek);
  {
    TMajitel majitel;
    EXPECT_EQ(majitel.GetMajetky(), nullptr);
    majitel.SetMajetky(radek);
    EXPECT_EQ(majitel.GetMajetky(), radek);
    EXPECT_EQ(TMajitel::ClassInfo().FindProperty("Majetky"), nullptr);   // code only, not by name
    majitel.SetMajetky(nullptr);
    EXPECT_EQ(majitel.GetMajetky(), nullptr);
  }
  EXPECT_EQ(majetky.GetCount(), 1);   // the owner going away leaves the row in its list
  TMajitel majitel;
  majitel.SetMajetky(radek);
  majetky.FreeElement(radek);
  EXPECT_EQ(majitel.GetMajetky(), nullptr);
}

TEST_F(TUrovneTest, ModelSettingsStartValues) {
  auto& n = NastaveniModelu();
  n.OdkorneneObjemy = true;
  n.CelOddZahrn = true;
  ResetNastaveniModelu();
  EXPECT_FALSE(n.OdkorneneObjemy);
  EXPECT_TRUE(n.PocitatHSdleZUDWinPostaru);
  EXPECT_TRUE(n.CiselnikZvlStBezOchrPrir);
  EXPECT_TRUE(n.DotazNaSireniPlochy);
  EXPECT_TRUE(n.CelOddZahrn);   // read from ZUD.INI only; not reset at start-up
  ResetNastaveniModelu(true);
  EXPECT_FALSE(n.CelOddZahrn);
}

}  // namespace
}  // namespace dozizi::model::test
