// Tests of the cursor rules: jump targets by pass, actions, and moving the cursor on a form.
#include <string>
#include <vector>

#include "framework/classinfo.h"
#include "framework/world.h"
#include "rowview/kurzor.h"
#include "rowview_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::rowview::test {
namespace {

// Stands in for the working forest unit: the object model finds it by name and reads its header.
class TCelekKurzoru : public framework::TOwnerEntity {
  DOZIZI_CLASS(TCelekKurzoru, framework::TOwnerEntity)

 public:
  // Borrowed from the fixture, which keeps the unit; this element does not delete it.
  model::TLHC* FLhc = nullptr;
};

}  // namespace
}  // namespace dozizi::rowview::test

// Defined at file scope under its full name, which works because members of an unnamed namespace
// are visible through the namespace around it.
const dozizi::framework::TMetaClass& dozizi::rowview::test::TCelekKurzoru::ClassInfo() {
  // Built once, on the first call. The LHC property has a getter and a null setter, so the unit
  // can be read through it but not replaced.
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TCelekKurzoru>("TCelekKurzoru", "test")
          .Object<model::TLHC>("LHC", [](TCelekKurzoru& c) { return c.FLhc; }, nullptr)
          .Build();
  return meta;
}

namespace dozizi::rowview::test {
namespace {

// Rules form a tree in the object model: PohybKurzoru holds one element per key, named
// form#property, and a key holds jump rules and actions in the order they are tried. The tests
// build that tree with Klic, Skok and Akce, then call the free functions, which take the key as
// text.
class TKurzorTest : public TRowViewTest {
 protected:
  void SetUp() override {
    TRowViewTest::SetUp();
    framework::CreateWorld();
    Model = framework::World()->GetObjectModel();
    auto* pohyb = new TPohybKurzoru();
    pohyb->SetName("PohybKurzoru");
    Model->AddElement(pohyb);
    Pohyb = pohyb;
  }
  // Undoes SetUp in reverse: the world may hold an element pointing at Lhc, so it goes before the
  // base fixture is torn down. Model and Pohyb are not usable afterwards.
  void TearDown() override {
    framework::FreeWorld();
    TRowViewTest::TearDown();
  }
  // Kept out of SetUp so that a test can also run the rules while no working unit is attached.
  void PripojCelek() {
    auto* c = new TCelekKurzoru();
    c->SetName("TLesniCelek");
    c->FLhc = &Lhc;
    Model->AddElement(c);
  }
  framework::TOwnerEntity* Klic(const std::string& klic) {
    auto* k = new framework::TOwnerEntity();
    k->SetName(klic);
    Pohyb->AddElement(k);
    return k;
  }
  // The condition may carry a direction after "::". An empty target adds the rule without a target
  // button, which one test uses as an error case.
  static void Skok(framework::TOwnerEntity& klic, const std::string& podminka, const std::string& cil) {
    auto* r = new TPodminkaSkoku();
    r->FPodminka = podminka;
    if (!cil.empty()) {
      auto* t = new TOkynkoTlacitko();
      t->SetName(cil);
      r->AddElement(t);
    }
    klic.AddElement(r);
  }
  // T is one of the action classes and decides when the action runs; the element's name is the
  // command and FPodminka its condition.
  template <class T>
  static void Akce(framework::TOwnerEntity& klic, const std::string& jmeno, const std::string& podminka) {
    auto* a = new T();
    a->SetName(jmeno);
    a->FPodminka = podminka;
    klic.AddElement(a);
  }
  framework::TObjectModel* Model = nullptr;
  framework::TOwnerEntity* Pohyb = nullptr;
};

TEST_F(TKurzorTest, RuleClassesAreRegisteredInOrder) {
  auto& reg = framework::EnsureRegisteredClasses();
  for (const char* jmeno : {"TOkynkoTlacitko", "TPodminkaSkoku", "TPohybKurzoru", "TAkcePoExitu", "TAkcePoEntru",
                            "TAkcePoEntruIhned"}) {
    SCOPED_TRACE(jmeno);
    EXPECT_EQ(reg.FindClass(jmeno).ClassName(), jmeno);
  }
  EXPECT_TRUE(TPodminkaSkoku::ClassInfo().FindProperty("Podminka"));
}

TEST_F(TKurzorTest, PassesEndAtTheFirstRuleOfTheOtherPass) {
  PripojCelek();
  model::TEtaz* e = Cesta();
  Drevina(*e, "SM", 40);
  framework::TOwnerEntity& vzdyPrvni = *Klic("G#A");
  // Pass 0 takes forward rules and pass 1 the rules without a direction. Here the undirected rule
  // comes first, so pass 0 stops before reaching the forward rule although its condition holds,
  // and pass 1 returns Y. The key is found in lower case as well.
  Skok(vzdyPrvni, "VZDY", "G#Y");
  Skok(vzdyPrvni, "ZAST = 40:: napred ", "G#X");
  EXPECT_EQ(NajdiCilSkoku("G#A", 0), "") << "the first pass ends at once";
  EXPECT_EQ(NajdiCilSkoku("g#a", 1), "G#Y");

  framework::TOwnerEntity& napredPrvni = *Klic("G#B");
  Skok(napredPrvni, "ZAST = 40:: napred ", "G#X");
  Skok(napredPrvni, "vzdy", "G#Y");
  EXPECT_EQ(NajdiCilSkoku("G#B", 0), "G#X") << "a lower-case direction with blanks is forward";
  // With the share at 30 the condition ZAST = 40 fails, so the forward pass finds no target.
  e->GetDrevinaMN()->Get(0)->SetPropertyIntByName("ZAST", 30);
  EXPECT_EQ(NajdiCilSkoku("G#B", 0), "");
  EXPECT_EQ(NajdiCilSkoku("G#B", 1), "") << "the second pass ends at the forward rule; Y is never reached";
  // A key with no element gives its own marker, so callers can tell "no rules" from "rules, but no
  // jump", which is an empty string.
  EXPECT_EQ(NajdiCilSkoku("G#C", 0), kBezPravidel);
}

TEST_F(TKurzorTest, AConditionThatCannotBeEvaluatedIsToldAndJumpsNowhere) {
  PripojCelek();
  Cesta();
  framework::TOwnerEntity& k = *Klic("G#A");
  Skok(k, "ZAST = (::NAPRED", "G#X");
  Skok(k, "VZDY::NAPRED", "G#Y");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Nedokážu vyhodnotit podminku \"ZAST = (\".");
  // The second rule would hold, yet it is not tried: the failed condition ends the search and the
  // fallback passed as third argument comes back.
  EXPECT_EQ(NajdiCilSkoku("G#A", 0, "puvodni"), "puvodni");
  framework::TOwnerEntity& bezCile = *Klic("G#B");
  // The condition itself is fine here, but a rule without a target is told with the same message
  // and gives no jump.
  Skok(bezCile, "VZDY::NAPRED", "");
  ui.ExpectMessage("Nedokážu vyhodnotit podminku \"VZDY\".");
  EXPECT_EQ(NajdiCilSkoku("G#B", 0), "");
}

TEST_F(TKurzorTest, ActionsRunTheirCommandOnceEachAndNotWithoutTheUnit) {
  model::TEtaz* e = Cesta();
  e->GetDrevinaMN()->SmazVsechnyPrvkyVMnozine();
  framework::TOwnerEntity& k = *Klic("G#DR_ZKR");
  Akce<TAkcePoEntruIhned>(k, "PridejPoskozeni", "VZDY");   // no species row: nothing to add it to
  Akce<TAkcePoExitu>(k, "PridejDrevinu", "VZDY");
  // The name with a trailing % runs the same command as the line above. Its condition quotes the
  // storey's own code, so it holds.
  Akce<TAkcePoExitu>(k, "PridejDrevinu%", "ETAZ = '" + e->GetETAZ() + "'");
  Akce<TAkcePoExitu>(k, "NeniTakovyPrikaz", "VZDY");
  // These last two must leave no trace: an unknown command name passes without a message, and the
  // condition on the last one does not hold.
  Akce<TAkcePoExitu>(k, "NastavNaPrvniDrevinu", "ZAST = 77");
  // without the working unit no action runs
  EXPECT_TRUE(ProvedAkcePoExitu("G#DR_ZKR"));
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 0);

  PripojCelek();
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectMessage("Prázdný dřevinný řádek existuje");
    EXPECT_TRUE(ProvedAkcePoExitu("G#DR_ZKR"));
  }
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 1) << "the second run found the empty row the first added";
  // The entry action is of the "at once" class and has no species row of its own to act on when
  // written, but the result is false here, as it is for a key without rules.
  EXPECT_FALSE(ProvedAkcePoEntru("G#DR_ZKR"));
  EXPECT_FALSE(ProvedAkcePoExitu("G#Jinde"));
}

// A form with a label, a grid and a combo box.
class TFalesnyFormular final : public TFormularKurzoru {
 public:
  struct TKomp { std::string Jmeno; bool Okenni, Mrizka, Seznam; };
  std::vector<TKomp> Komponenty = {{"Popisek", false, false, false},
                                   {"StGrmZdroje", true, true, false},
                                   {"CbZdroj", true, false, true}};
  // In the recording fields -1 means the form was not touched. The grid column starts at 2, so a
  // change to 5 is seen.
  int Aktivni = -1, Radek = -1, SloupecMrizky = 2, Otevreny = -1;
  int PocetKomponent() override { return static_cast<int>(Komponenty.size()); }
  std::string JmenoKomponenty(int i) override { return Komponenty[i].Jmeno; }
  bool JeOkenni(int i) override { return Komponenty[i].Okenni; }
  void Aktivuj(int i) override { Aktivni = i; }
  bool JeMrizka(int i) override { return Komponenty[i].Mrizka; }
  int RadekAktualnihoPrvku(int) override { return 3; }
  // One property is known as a column; -1 stands for "no such column" and must leave the column
  // alone.
  int SloupecDleProperty(int, const std::string& p) override { return p == "SDateTime" ? 5 : -1; }
  int Sloupec(int) override { return SloupecMrizky; }
  void NastavBunku(int, int radek, int sloupec) override {
    Radek = radek;
    SloupecMrizky = sloupec;
  }
  bool JeSeznam(int i) override { return Komponenty[i].Seznam; }
  void OtevriSeznam(int i) override { Otevreny = i; }
};

TEST_F(TKurzorTest, AJumpMakesTheGridActiveAtTheCurrentRowAndTheColumnOfTheProperty) {
  TFalesnyFormular f;
  dozizi::test::TScriptedUi ui;
  // The part before # picks component 1 regardless of case, the part after it picks column 5, and
  // the row is the form's current element, 3.
  NastavKurzor(f, "StGrmZdroje#SDateTime", false);
  EXPECT_EQ(f.Aktivni, 1);
  EXPECT_EQ(f.Radek, 3);
  EXPECT_EQ(f.SloupecMrizky, 5);
  NastavKurzor(f, "stgrmzdroje#NeniSloupec", false);
  EXPECT_EQ(f.SloupecMrizky, 5) << "a property that is no column keeps the column";
  // The last argument asks for the list to be opened, which applies to a combo box; the calls
  // above pass false.
  NastavKurzor(f, "CbZdroj#X", true);
  EXPECT_EQ(f.Aktivni, 2);
  EXPECT_EQ(f.Otevreny, 2);
  ui.ExpectMessage("Nastavovaná kontrola \"POPISEK\" neni typu TWinControl");
  NastavKurzor(f, "Popisek#X", false);
  // A label has no window and cannot take the focus, so the message is shown and the combo box
  // stays active.
  EXPECT_EQ(f.Aktivni, 2);
}

}  // namespace
}  // namespace dozizi::rowview::test
