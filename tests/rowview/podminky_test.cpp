// Tests of conditions on the row view, the conditional change of a column and the model's condition
// evaluator.
#include <cstdint>
#include <string>

#include "framework/expressioncreator.h"
#include "model/vyhodnocovacpodminek.h"
#include "rowview/podminky.h"
#include "rowview_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::rowview::test {
namespace {

// A further column group, registered as the command columns will be: each write counts one test that
// held.
int gZapisu = 0;
const bool gPocitadlo = [] {
  TLHCPrezCele::PridejSkupinuSloupcu([](framework::TClassBuilder<TLHCPrezCele>& b) {
    b.Boolean("PocitejZapis", nullptr, [](TLHCPrezCele&, std::int64_t) { ++gZapisu; });
  });
  return true;
}();

bool Plati(TLHCPrezCele& v, const std::string& text) {
  auto c = VytvorPodminku(text);
  return SplnujePodminku(v, c.get());
}

TEST_F(TRowViewTest, NoConditionHoldsAnEmptyOneNever) {
  Cesta();
  EXPECT_TRUE(SplnujePodminku(View, nullptr));
  EXPECT_FALSE(Plati(View, ""));
}

TEST_F(TRowViewTest, OnlyABooleanTrueHolds) {
  model::TEtaz* e = Cesta();
  Drevina(*e, "SM", 40);
  EXPECT_FALSE(Plati(View, "ZAST"));            // an integer
  EXPECT_FALSE(Plati(View, "DR_ZKR"));          // a text
  EXPECT_TRUE(Plati(View, "ZAST = 40"));
  EXPECT_FALSE(Plati(View, "TO_PMenit"));
  e->SetPropertyBooleanByName("TO_PMenit", true);
  EXPECT_TRUE(Plati(View, "TO_PMenit"));
  EXPECT_TRUE(Plati(View, "(zast > 30) AND (dr_zkr = '" + View.GetPropertyStringByName("DR_ZKR") + "')"));
  EXPECT_FALSE(Plati(View, "(zast > 30) AND (dr_zkr = 'BK')"));
  EXPECT_THROW(VytvorPodminku("ZAST = = 4"), framework::SyntaxExcept);
}

TEST_F(TRowViewTest, ConditionOnSpeciesAtAStoreyWithoutSpeciesAddsNoRow) {
  model::TEtaz* e = Cesta();
  EXPECT_TRUE(Plati(View, "ZAST = 0"));
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 0);
}

TEST_F(TRowViewTest, ModelEvaluatorRunsOnTheRowView) {
  model::TEtaz* e = Cesta();
  Drevina(*e, "SM", 40);
  ASSERT_NE(model::VyhodnocovacPodminek(), nullptr);   // installed with the row-view classes
  EXPECT_TRUE(model::VyhodnocovacPodminek()->Plati(Lhc, "(ZAST = 40) and (ETAZ <> '')"));
  EXPECT_FALSE(model::VyhodnocovacPodminek()->Plati(Lhc, "ZAST = 41"));
  EXPECT_FALSE(model::VyhodnocovacPodminek()->Plati(Lhc, ""));
  // A text parsed once is evaluated anew on the row current at each call.
  Lhc.DrevinaVzdy()->SetPropertyIntByName("ZAST", 41);
  EXPECT_TRUE(model::VyhodnocovacPodminek()->Plati(Lhc, "ZAST = 41"));
  for (int i = 0; i < 2; ++i)
    EXPECT_THROW(model::VyhodnocovacPodminek()->Plati(Lhc, "ZAST = ("), framework::SyntaxExcept);
}

// --- conditional change

TEST_F(TRowViewTest, BooleanColumnFromNumbersAndNames) {
  Cesta();
  struct TPripad { const char* Text; bool Ocekavano; };
  for (const TPripad& c : {TPripad{"1", true}, TPripad{"0", false}, TPripad{"True", true}, TPripad{"False", false}}) {
    View.ZmenHodnotyPodlePodminek("", "ETAZ_PSMenit", "x");   // an empty condition never holds
    View.ZmenHodnotyPodlePodminek("VEK = 0", "ETAZ_PSMenit", c.Text);
    EXPECT_EQ(Lhc.EtazVzdy()->GetPropertyBooleanByName("ETAZ_PSMenit"), c.Ocekavano) << c.Text;
  }
}

TEST_F(TRowViewTest, ChangeTestsEveryRowOnceAndSkipsEmptySubcompartments) {
  ASSERT_TRUE(gPocitadlo);
  model::TEtaz* e = Cesta();
  Drevina(*e, "SM", 40);
  model::TDrevina* b = Drevina(*e, "BK", 60);
  Poskozeni(*b, 3, 10);
  Poskozeni(*b, 4, 20);
  Lhc.PorostVzdy()->GetBezlesiMN()->SetNovyPrvek("1");
  Lhc.OddeleniVzdy()->GetDilecMN()->SetNovyPrvek("c");   // a subcompartment without stands
  gZapisu = 0;
  View.ZmenHodnotyPodlePodminek("1 = 1", "PocitejZapis", "True");
  // The first species row, each damage row of the second, the non-forest row.
  EXPECT_EQ(gZapisu, 4);
  model::TDilec* c = static_cast<model::TDilec*>(Lhc.OddeleniVzdy()->GetDilecMN()->Get(1));
  EXPECT_EQ(c->GetPorostMN()->GetCount(), 0);
  // The condition is evaluated on each row: the damage rows of BK hold, and so does the non-forest
  // row, which sees the species row the walk left current.
  gZapisu = 0;
  View.ZmenHodnotyPodlePodminek("DR_KOD = " + std::to_string(b->GetPropertyIntByName("DR_KOD")) +
                                " and ZAST = 60", "PocitejZapis", "1");
  EXPECT_EQ(gZapisu, 3);
}

TEST_F(TRowViewTest, ChangeAtAStandWithoutGroupsAddsAndVisitsTheVzdyGroup) {
  Cesta();
  model::TPorost* p = Lhc.PorostVzdy();
  p->GetPorostniSkupinaMN()->SmazVsechnyPrvkyVMnozine();
  View.ZmenHodnotyPodlePodminek("VEK = 0", "VEK", "33");
  ASSERT_EQ(p->GetPorostniSkupinaMN()->GetCount(), 1);
  model::TPorostniSkupina* s = p->GetPorostniSkupinaMN()->GetAktualni();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetEtazMN()->GetCount(), 1);
  EXPECT_EQ(static_cast<model::TEtaz*>(s->GetEtazMN()->Get(0))->GetPropertyIntByName("VEK"), 33);
}

TEST_F(TRowViewTest, ChangeWithATextThatDoesNotParseChangesNothing) {
  model::TEtaz* e = Cesta();
  e->SetPropertyIntByName("VEK", 5);
  EXPECT_THROW(View.ZmenHodnotyPodlePodminek("VEK = (", "VEK", "7"), framework::SyntaxExcept);
  EXPECT_EQ(e->GetPropertyIntByName("VEK"), 5);
}

TEST_F(TRowViewTest, ChangeRefusesATypoForANumberColumnBeforeTheWalk) {
  model::TEtaz* e = Cesta();
  e->SetPropertyIntByName("VEK", 5);
  e->SetPropertyStringByName("ETAZ_PS", "1.5");
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectMessage("Error filling property VEK by string 4O");
    View.ZmenHodnotyPodlePodminek("1 = 1", "VEK", "4O");
  }
  EXPECT_EQ(e->GetPropertyIntByName("VEK"), 5);
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectMessage("Error filling property ETAZ_PS by string 1,5x");
    View.ZmenHodnotyPodlePodminek("1 = 1", "ETAZ_PS", "1,5x");
  }
  EXPECT_DOUBLE_EQ(e->GetClass().FindProperty("ETAZ_PS")->GetFloat(*e), 1.5);
  // An empty text and a number pass; a name that is no column or a read-only column changes nothing.
  View.ZmenHodnotyPodlePodminek("1 = 1", "VEK", "");
  EXPECT_EQ(e->GetPropertyIntByName("VEK"), 0);
  View.ZmenHodnotyPodlePodminek("1 = 1", "vek", "45");
  EXPECT_EQ(e->GetPropertyIntByName("VEK"), 45);
  View.ZmenHodnotyPodlePodminek("1 = 1", "NeniSloupec", "1");
  View.ZmenHodnotyPodlePodminek("1 = 1", "PROC_HS", "1");
  EXPECT_EQ(e->GetPropertyIntByName("VEK"), 45);
}

}  // namespace
}  // namespace dozizi::rowview::test
