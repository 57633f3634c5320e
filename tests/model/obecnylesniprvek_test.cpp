// The forest element base: change marks, store kind, context look-ups, tracked colours, copies.
#include "model/obecnylesniprvek.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/ciselnik.h"
#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "model/vlastnosti.h"
#include "model/znameciselniky.h"
#include "model_testutil.h"
#include "platform/db/session.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

// Builds small trees of test elements by hand and checks what an element answers about itself, its
// children and its owners. Elements made with new are handed to a set or element through
// AddElement and not deleted here, while locals and unique_ptrs cover the roots and the detached
// copies. Many answers depend on the tree at the moment of asking, so the order of adding, asking
// and removing is part of each check. The closing part is table-driven: it looks properties up by
// class and name and compares their kind, getter and setter. The fixture adds nothing to
// TModelTest.
class ObecnyLesniPrvek : public TModelTest {};

TEST_F(ObecnyLesniPrvek, ConstructionDefaults) {
  TTestPrvek e;
  EXPECT_EQ(e.GetFFTypDatLHP(), TTypDatLHP::NeniLHP);
  EXPECT_TRUE(e.GetSelekt());
  EXPECT_FALSE(e.GetBylEditovan());
  EXPECT_EQ(e.GetRId(), 0);
  EXPECT_EQ(e.GetVazba(), 0);
  EXPECT_EQ(e.GetPuvodni_oznaceni(), "");
  EXPECT_EQ(e.GetVlastnostiMN(), nullptr);
  TLesniMnozina mn;
  EXPECT_EQ(mn.historie, "h");
}

TEST_F(ObecnyLesniPrvek, KopieElementuIsANewUnownedCopyWithValuesAndColours) {
  TTestMN mn("X");
  auto* zdroj = new TTestUroven();
  mn.AddElement(zdroj);
  // These three identity values differ both from a fresh element's (0, 0, "") and from those
  // expected in the copy, so neither a plain carry-over nor an untouched default could pass.
  zdroj->SetRId(15);
  zdroj->SetVazba(4);
  zdroj->SetPuvodni_oznaceni("1a");
  zdroj->FHodnota = "BK";
  zdroj->FCislo = 7;
  zdroj->FReal = 2.5;
  // Colours live in the tracked set, so it is created before SetBarva; an element without one
  // answers cl3DLight.
  zdroj->VlastnostiMNCreate();
  zdroj->SetBarva("Hodnota", clAqua);
  zdroj->SetBarva("Cislo", clYellow);

  // The copy belongs to no set, so the caller has to free it; the unique_ptr does that here.
  std::unique_ptr<TObecnyLesniPrvek> kopie(zdroj->KopieElementu());
  ASSERT_NE(kopie, nullptr);
  auto* k = dynamic_cast<TTestUroven*>(kopie.get());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->GetOwnersCount(), 0);
  // Identity is not copied: RId 15 and Vazba 4 both become -1, and "1a" becomes the mark by which
  // BylNoveVytvoren recognises a new element.
  EXPECT_EQ(k->GetRId(), -1);
  EXPECT_EQ(k->GetVazba(), -1);
  EXPECT_EQ(k->GetPuvodni_oznaceni(), "+-=+-=");
  EXPECT_TRUE(k->BylNoveVytvoren());
  EXPECT_EQ(k->FHodnota, "BK");
  EXPECT_EQ(k->FCislo, 7);
  EXPECT_DOUBLE_EQ(k->FReal, 2.5);
  EXPECT_EQ(k->GetName(), zdroj->GetName());
  EXPECT_EQ(k->GetBarva("Hodnota"), clAqua);
  EXPECT_EQ(k->GetBarva("Cislo"), clYellow);
  EXPECT_EQ(k->GetBarva("Real"), cl3DLight);   // not tracked by the level
  ASSERT_NE(k->GetVlastnostiMN(), nullptr);
  // The copy needs a tracked set of its own; with a shared one, recolouring either element would
  // show in both.
  EXPECT_NE(k->GetVlastnostiMN(), zdroj->GetVlastnostiMN());
  EXPECT_EQ(zdroj->GetRId(), 15);
}

TEST_F(ObecnyLesniPrvek, TypDatLHPIsTakenFromTheOwnerAndKept) {
  TTestUroven hlavicka;
  hlavicka.SetTypDatLHP(TTypDatLHP::vuz98);
  TTestMN mn("X");
  hlavicka.AddElement(&mn);
  auto* prvek = new TTestUroven();
  mn.AddElement(prvek);
  EXPECT_EQ(prvek->GetTypDatLHP(), TTypDatLHP::vuz98);   // through the set, which has none of its own
  // The header changes only after the element has asked once. The first answer, vuz98, was stored
  // in the element, so the later OraIDC does not reach it.
  hlavicka.SetTypDatLHP(TTypDatLHP::OraIDC);
  EXPECT_EQ(prvek->GetTypDatLHP(), TTypDatLHP::vuz98);
  EXPECT_EQ(prvek->VlastniTyp(), TTypDatLHP::vuz98);
  // Locals are destroyed in reverse order, mn before hlavicka, so the set is taken out first and
  // the header no longer lists it by then.
  hlavicka.RemoveElement(&mn);

  // With no owner to ask, the answer is NeniLHP, and the stored field stays at that value too.
  TTestPrvek sam;
  EXPECT_EQ(sam.GetTypDatLHP(), TTypDatLHP::NeniLHP);
  EXPECT_EQ(sam.GetFFTypDatLHP(), TTypDatLHP::NeniLHP);
}

TEST_F(ObecnyLesniPrvek, NewElementsAndEditMarksAcrossASubtree) {
  TTestMN mn("X");
  mn.SetPuvodni_oznaceni("mn");
  TTestPrvek* stary = Pridej(mn, "1");
  stary->SetPuvodni_oznaceni("1");
  TTestPrvek* novy = Pridej(mn, "2");
  novy->SetPuvodni_oznaceni("+-=+-=");
  // One new element is enough to make the answer true for the whole set, even though stary and mn
  // carry ordinary designations.
  EXPECT_TRUE(mn.BylEditovanNeboNoveVytvorenRekurz());
  EXPECT_TRUE(mn.GetPropertyBooleanByName("BylEditovanNeboNoveVytvorenRekurz"));
  // The trailing blank shows that the mark is compared whole and untrimmed, so the subtree stops
  // counting as changed.
  novy->SetPuvodni_oznaceni("+-=+-= ");   // not exactly the mark
  EXPECT_FALSE(mn.BylEditovanNeboNoveVytvorenRekurz());
  // The mark is put back so that the reset below meets both kinds of change: an edited element and
  // a new one.
  novy->SetPuvodni_oznaceni("+-=+-=");
  stary->SetBylEditovan(true);
  mn.SetBylEditovan(true);
  // The reset walks the subtree and clears the edit marks of the set and its child, but leaves the
  // designation alone, so novy still counts as new afterwards.
  mn.NastavNebylEditovanVytvorRekurz();
  EXPECT_FALSE(stary->GetBylEditovan());
  EXPECT_FALSE(mn.GetBylEditovan());
  EXPECT_TRUE(novy->BylNoveVytvoren());
  EXPECT_FALSE(novy->GetMaSmazanyRekurz());
  EXPECT_FALSE(mn.GetMaSmazanyRekurz());
}

TEST_F(ObecnyLesniPrvek, ContextLookUpsSearchChildrenThenOwners) {
  db::TSession session;   // outlives the code-list holder below
  // Two forest-element owners; only the first holds the code-list sets and the unit header.
  TTestPrvek prvni, druhy;
  auto* cisel = new framework::TOwnerEntity();
  cisel->SetName("CiselRovez");
  prvni.AddElement(cisel);
  auto* lhc = new TTestPrvek();
  lhc->SetName("TLHC");
  prvni.AddElement(lhc);
  // This element gets two owners, prvni first and druhy second; the look-ups below differ in which
  // owner's answer they let stand.
  auto* prvek = new TTestPrvek();
  prvni.AddElement(prvek);
  druhy.AddElement(prvek);
  EXPECT_EQ(prvek->GetciselRovezOwnEnt(), cisel);   // the first answer
  EXPECT_EQ(prvek->GetLHCOwnEnt(), nullptr);        // the last owner asked answers nil
  // Asked directly, prvni finds the header among its own children, so the nil above comes from the
  // second owner and not from a missing header.
  EXPECT_EQ(prvni.GetLHCOwnEnt(), lhc);
  EXPECT_EQ(prvek->GetCiselnik(), nullptr);
  // A failed look-up gives nil where an object is expected, but -1 for this number.
  EXPECT_EQ(prvek->GetLHC_KODOwnEnt(), -1);
  EXPECT_EQ(prvek->GetSeznamExportStandard(), nullptr);
  // With druhy gone, prvni is the last owner asked, and its header comes through.
  druhy.RemoveElement(prvek);
  EXPECT_EQ(prvek->GetLHCOwnEnt(), lhc);

  auto* holder = new common::tciselnik(session);
  prvni.AddElement(holder);
  // The same question was answered with nil earlier. Finding the holder now shows that a miss is
  // not remembered outside a keeping.
  EXPECT_EQ(prvek->GetCiselnik(), holder);
  EXPECT_EQ(framework::GetPropObjectByName(prvek, "Ciselnik"), holder);
}

// While the found code lists are kept, each element answers what the owner walk answers: a nested
// keeping shares them, an element freed meanwhile is forgotten (one made later, at its address or not,
// asks its own owners), and after the keeping a code list added is seen at once.
TEST_F(ObecnyLesniPrvek, KeptCodeListsAnswerAsTheOwnerWalk) {
  db::TSession session;
  TTestPrvek prvni, druhy;
  auto* c1 = new common::tciselnik(session);
  prvni.AddElement(c1);
  auto* c2 = new common::tciselnik(session);
  druhy.AddElement(c2);
  auto* a = new TTestPrvek();
  prvni.AddElement(a);
  {
    // The keeping lasts as long as this object, so the braces decide where it ends; it has to be a
    // named local, as a temporary would end at once.
    const TZnameCiselniky drzene;
    EXPECT_EQ(a->GetCiselnik(), c1);
    {
      const TZnameCiselniky vnorene;
      EXPECT_EQ(a->GetCiselnik(), c1);
    }
    // The inner keeping has ended, yet the outer one must go on answering: leaving a nested scope
    // may not end or spoil what the outer one holds.
    EXPECT_EQ(a->GetCiselnik(), c1);
    // Freed and made again under the two owners by turns: the allocator hands a freed address out
    // again, and a kept answer of the freed element would be the other owner's list.
    TTestPrvek* b = a;
    for (int i = 0; i < 20; ++i) {
      // Owners swap by parity, so byl is the one that holds b now. Round 0 frees it from prvni and
      // makes a new one under druhy, expecting c2; round 1 goes back and expects c1.
      TTestPrvek& byl = i % 2 == 0 ? prvni : druhy;
      TTestPrvek& bude = i % 2 == 0 ? druhy : prvni;
      byl.FreeElement(b);
      b = new TTestPrvek();
      bude.AddElement(b);
      EXPECT_EQ(b->GetCiselnik(), i % 2 == 0 ? c2 : c1) << "round " << i;
    }
    // The first element was freed in round 0, so a must be pointed at the last one made. Round 19
    // is odd, which leaves that one under prvni.
    a = b;
  }
  // The keeping is over, so the element's own child is found at once and wins over c1 of its
  // owner: children are searched before owners.
  auto* vlastni = new common::tciselnik(session);
  a->AddElement(vlastni);
  EXPECT_EQ(a->GetCiselnik(), vlastni);
}

TEST_F(ObecnyLesniPrvek, OwnerTypuFindsTheSetAndWarnsOnNil) {
  TTestMN mn("X");
  TTestPrvek* e = Pridej(mn, "1");
  EXPECT_EQ(e->OwnerLesniMnozina(), &mn);
  // An element that merely lacks an owner of the class gets nil. The message belongs to the nil
  // element further down, which is why the scripted dialog is set up after this call.
  EXPECT_EQ(e->OwnerTypu(TVlastnostiMN::ClassInfo()), nullptr);
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("cau");
  EXPECT_EQ(OwnerTypu(nullptr, TLesniMnozina::ClassInfo()), nullptr);
}

// The general rule's set is kept compact: its marks answer, copy (colours only) and walk as rows would.
TEST_F(ObecnyLesniPrvek, CompactSetOfTheGeneralRuleCopiesColoursOnly) {
  TTestMN mn("X");
  auto* zdroj = new TTestPrvek();
  mn.AddElement(zdroj);
  zdroj->SetPuvodni_oznaceni("1a");
  zdroj->VlastnostiMNCreate();
  TVlastnostiMN* vl = zdroj->GetVlastnostiMN();
  // The checks that follow are about the compact form, so the test stops here if the set was built
  // as rows.
  ASSERT_TRUE(vl->JeKompaktni());
  // Names are written in varying letter case on purpose: a colour set as "hodnota" is read as
  // "HODNOTA", and "RID" as "RId".
  zdroj->SetBarva("hodnota", clAqua);
  zdroj->SetBarva("RID", clYellow);
  zdroj->SetChyba("Hodnota", 4);
  EXPECT_EQ(zdroj->GetBarva("HODNOTA"), clAqua);
  EXPECT_EQ(zdroj->GetChyba("hodnota"), 4);
  // LastIndex is not tracked, so it gives cl3DLight and error 0, unlike a tracked but uncoloured
  // property, which gives clInfoBk as Cislo does below.
  EXPECT_EQ(zdroj->GetBarva("LastIndex"), cl3DLight);
  EXPECT_EQ(zdroj->GetChyba("LastIndex"), 0);
  EXPECT_FALSE(mn.BylEditovanNeboNoveVytvorenRekurz());
  // Setting and reading marks and asking about changes across the subtree must not turn the set
  // into rows.
  EXPECT_TRUE(vl->JeKompaktni());

  std::unique_ptr<TObecnyLesniPrvek> kopie(zdroj->KopieElementu());
  ASSERT_NE(kopie, nullptr);
  EXPECT_EQ(kopie->GetBarva("Hodnota"), clAqua);
  EXPECT_EQ(kopie->GetBarva("RId"), clYellow);
  EXPECT_EQ(kopie->GetBarva("Cislo"), clInfoBk);
  EXPECT_EQ(kopie->GetChyba("Hodnota"), 0);   // the copy takes the colours, not the error marks

  // Made into rows: the same names in order, the marks with them.
  const int pocet = static_cast<int>(TTestPrvek::ClassInfo().Properties().size()) -
                    (framework::TEntity::ClassInfo().PropertyIndex("LastIndex") + 1);
  // One row is expected for each property after LastIndex. Indexes start at zero, hence the + 1:
  // with 30 properties and LastIndex at 9, 30 - (9 + 1) leaves 20.
  ASSERT_EQ(vl->GetCount(), pocet);
  // After the copy and the count the set is no longer compact, so the rows read below must carry
  // marks that were set while it still was.
  EXPECT_FALSE(vl->JeKompaktni());
  auto* radek = vl->Radek("Hodnota");
  ASSERT_NE(radek, nullptr);
  EXPECT_EQ(radek->barva, clAqua);
  EXPECT_EQ(radek->chyba, 4);
  // Row names carry the prefix "VLAS ", and the first row is the first property after LastIndex,
  // so the order of declaration decides the order of rows.
  EXPECT_EQ(vl->Get(0)->GetName(), "VLAS Puvodni_oznaceni");
}

TEST_F(ObecnyLesniPrvek, TrackedSetCreatedTwiceWarnsAndAFreedSetCountsAsAbsent) {
  TTestPrvek e;
  e.VlastnostiMNCreate();
  TVlastnostiMN* mn = e.GetVlastnostiMN();
  ASSERT_NE(mn, nullptr);
  // The base tracks every property declared below TEntity.
  EXPECT_NE(mn->prvekDleJmena("Puvodni_oznaceni"), nullptr);
  EXPECT_NE(mn->prvekDleJmena("Hodnota"), nullptr);
  EXPECT_EQ(mn->prvekDleJmena("LastIndex"), nullptr);
  {
    dozizi::test::TScriptedUi ui;
    // The warning does not stop the call: a second set is still made and the element's link moves
    // to it, while the first remains a child.
    ui.ExpectMessage("Pozor, Vlastnosti už jsou vytvořené");
    e.VlastnostiMNCreate();
  }
  TVlastnostiMN* second = e.GetVlastnostiMN();
  EXPECT_NE(second, mn);
  e.FreeElement(second);
  // The link is gone; the first set, still a child named "TVlastnostiMN", is found again.
  EXPECT_EQ(e.GetVlastnostiMN(), mn);
  // With both sets freed, neither the link nor a child by that name is left, so the set is nil and
  // colours fall back to cl3DLight.
  e.FreeElement(mn);
  EXPECT_EQ(e.GetVlastnostiMN(), nullptr);
  EXPECT_EQ(e.GetBarva("Hodnota"), cl3DLight);
}

TEST_F(ObecnyLesniPrvek, NactiPropertyPrefersTheExchangeFormAndSkipsUnknownNames) {
  TTestPrvek e;
  std::unique_ptr<framework::TStringListElement> list(
      framework::TStringListElement::CreateFromStringList({"Hodnota=ab", "Cislo=12", "Nic=1"}));
  // Values arrive as text, so "12" has to be converted for the integer property, and "Nic", which
  // matches no property, must not stop the loading.
  e.NactiProperty(list.get());
  EXPECT_EQ(e.FHodnota, "ab");
  EXPECT_EQ(e.FCislo, 12);
}

TEST_F(ObecnyLesniPrvek, ModuleListRoutines) {
  std::vector<std::string> seznam;
  PridejJednou(seznam, "a");
  PridejJednou(seznam, "a");
  PridejJednou(seznam, "A");
  // Only an exact repeat is dropped; "a" and "A" differ by letter case and both stay.
  EXPECT_EQ(seznam, (std::vector<std::string>{"a", "A"}));
  std::vector<std::string> hodnoty;
  PridejNazevHodnotu(hodnoty, "1", "x");
  PridejNazevHodnotu(hodnoty, "1", "y");
  PridejNazevHodnotu(hodnoty, "12", "z");
  // Names are right-aligned to three characters, so "1" becomes "  1" and "12" becomes " 12". The
  // first value under a name wins: y is dropped and x stays.
  EXPECT_EQ(hodnoty, (std::vector<std::string>{"  1=x", " 12=z"}));
  EXPECT_EQ(SeznamNaPrvek(nullptr), nullptr);
  // The result is a new object that the caller must free, and a nil list gives nil instead of an
  // empty one.
  std::unique_ptr<framework::TStringListElement> prvek(SeznamNaPrvek(&seznam));
  ASSERT_EQ(prvek->GetCount(), 2);
  EXPECT_EQ(prvek->GetNameAtIndex(1), "A");
  TTestMN mn("dil");
  Pridej(mn, "1a");
  JmenaVelkymiRekurz(&mn);
  // The element's name is the set's prefix, a blank and its own text, so "dil" with "1a" turns
  // into "DIL 1A"; finding it by that name shows the look-up follows the renaming.
  EXPECT_EQ(mn.Get(0)->GetName(), "DIL 1A");
  EXPECT_NE(mn.FindElementName("DIL 1A"), nullptr);
}

TEST_F(ObecnyLesniPrvek, SubtreeOperations) {
  TTestPrvek koren;
  auto* a = new TTestMN("A");
  koren.AddElement(a);
  Pridej(*a, "1");
  Pridej(*a, "2");
  auto* b = new TTestMN("B");
  // Set B hangs under element "2" of set A, which gives the tree two levels of sets. Get returns a
  // more general type, hence the cast.
  static_cast<TTestPrvek*>(a->Get(1))->AddElement(b);
  Pridej(*b, "x");
  Pridej(*b, "y");
  koren.nastavAktualniNaPrvni();
  EXPECT_EQ(a->GetJmenoAktualnihoPrvku(), "1");
  // B gets its first element as current although it lies under "2", which is not the current
  // element of A: the walk visits each branch, not just the current one.
  EXPECT_EQ(b->GetJmenoAktualnihoPrvku(), "x");
  // Both sets match the class, and the one nearer the root is answered.
  EXPECT_EQ(koren.prvniPrvekTypu(TTestMN::ClassInfo()), a);
  // Removing A takes B away with it, so the walk must cope with a match nested inside another
  // match.
  koren.SmazEntityTridy(TTestMN::ClassInfo());
  EXPECT_EQ(koren.GetCount(), 0);
}

}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

// One row of the table. The class is held as a function and called when the case runs, so the
// table does not touch class information during static initialisation. The two flags say whether a
// getter and a setter must exist: NovyPrvek with false, true can be written but not read.
struct PropertaCase {
  const char* name;   // class_property
  const framework::TMetaClass& (*trida)();
  const char* properta;
  framework::TTypeKind kind;
  bool cte, pise;
};

using framework::TTypeKind;
// The published vocabulary that stores, conditions, scripts and model files reach by name.
const PropertaCase kProperty[] = {
    {"Puvodni_oznaceni", &TObecnyLesniPrvek::ClassInfo, "Puvodni_oznaceni", TTypeKind::tkUString, true, true},
    {"RId", &TObecnyLesniPrvek::ClassInfo, "RId", TTypeKind::tkInteger, true, true},
    {"Vazba", &TObecnyLesniPrvek::ClassInfo, "Vazba", TTypeKind::tkInteger, true, true},
    {"BylNoveVytvoren", &TObecnyLesniPrvek::ClassInfo, "BylNoveVytvoren", TTypeKind::tkEnumeration, true, false},
    {"BylEditovan", &TObecnyLesniPrvek::ClassInfo, "BylEditovan", TTypeKind::tkEnumeration, true, true},
    {"MaSmazanyRekurz", &TObecnyLesniPrvek::ClassInfo, "MaSmazanyRekurz", TTypeKind::tkEnumeration, true, false},
    {"Ciselnik", &TObecnyLesniPrvek::ClassInfo, "Ciselnik", TTypeKind::tkClass, true, false},
    {"LHC_KODOwnEnt", &TObecnyLesniPrvek::ClassInfo, "LHC_KODOwnEnt", TTypeKind::tkInteger, true, false},
    {"SeznamExportStandard", &TObecnyLesniPrvek::ClassInfo, "SeznamExportStandard", TTypeKind::tkClass, true, false},
    {"JmenoAktualnihoPrvku", &TLesniMnozina::ClassInfo, "JmenoAktualnihoPrvku", TTypeKind::tkUString, true, true},
    {"AktualniPrvek", &TLesniMnozina::ClassInfo, "AktualniPrvek", TTypeKind::tkClass, true, true},
    {"AktualniPrvekVzdyN", &TLesniMnozina::ClassInfo, "AktualniPrvekVzdyN", TTypeKind::tkClass, true, false},
    {"NovyPrvek", &TLesniMnozina::ClassInfo, "NovyPrvek", TTypeKind::tkUString, false, true},
    {"NovyNeboAktualniPrvek", &TLesniMnozina::ClassInfo, "NovyNeboAktualniPrvek", TTypeKind::tkUString, false, true},
    {"PocetPrvku", &TLesniMnozina::ClassInfo, "PocetPrvku", TTypeKind::tkInteger, true, false},
    {"NechavatJenJedenPrvek", &TLesniMnozina::ClassInfo, "NechavatJenJedenPrvek", TTypeKind::tkEnumeration, true, true},
    {"PredponaName", &TLesniMnozina::ClassInfo, "PredponaName", TTypeKind::tkUString, true, true},
    {"AdresaVelmu", &TLesniMnozina::ClassInfo, "AdresaVelmu", TTypeKind::tkUString, true, true},
    {"KontrolovatSdileni", &TLesniMnozina::ClassInfo, "KontrolovatSdileni", TTypeKind::tkEnumeration, true, true},
    {"PouzeCteni", &TLesniMnozina::ClassInfo, "PouzeCteni", TTypeKind::tkEnumeration, true, true},
    {"UklBarva", &TVlastnosti::ClassInfo, "UklBarva", TTypeKind::tkInteger, true, true},
    {"barva_cis", &TVlastnosti::ClassInfo, "barva_cis", TTypeKind::tkInteger, true, false},
};

class PublikovanaProperta : public ::testing::TestWithParam<PropertaCase> {};

TEST_P(PublikovanaProperta, NameKindAndSides) {
  const PropertaCase& c = GetParam();
  const framework::TPropInfo* p = c.trida().FindProperty(c.properta);
  // A missing property ends the case here, because the checks below read through the pointer.
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Name, c.properta);   // exactly, letter case included
  EXPECT_EQ(p->Kind, c.kind);
  EXPECT_EQ(p->HasGetter(), c.cte);
  EXPECT_EQ(p->HasSetter(), c.pise);
}

// GoogleTest builds test names from the first column, so those texts must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Model, PublikovanaProperta, ::testing::ValuesIn(kProperty),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dozizi::model::test
