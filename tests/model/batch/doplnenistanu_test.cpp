// doplnenistanu_test.cpp — the compartment forms of the stand fills from the side tables: protection
// codes and remarks, categories and special statuses, the site codes from the forest type and the forest
// type of non-forest and other-land areas, over every stand of every subcompartment.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "framework/propaccess.h"
#include "model/barvy.h"
#include "model/batch/opravy.h"
#include "model/batch/ramec.h"
#include "model/codes/doplneni_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;
using Cis = common::tciselnik;

// Compartment 7 with the stand a/1 of the base fixture (group 1) and the stand b/1 (group 1).
class DoplneniStanu : public TDoplneniTest {
 protected:
  // The base fixture supplies stand a/1. A second stand in another subcompartment shows that an
  // operation on the compartment reaches every subcompartment and gives each stand its own values.
  void SetUp() override {
    TDoplneniTest::SetUp();
    FPorB = PridejPorost(*PridejDilec(*FOdd, "b"), "1");
    FSkupB = PridejSkupinu(*FPorB, "1");
  }
  // A non-forest area, other land or other area of that number.
  template <class T>
  static T* PridejPlochu(TLesniMnozina* mn, std::int32_t cislo) {
    // The new element is handed to the set and the pointer is returned for the checks; the caller
    // does not delete it.
    auto* e = new T();
    mn->AddElement(e);
    // The number has a different setter in each class, so the branch is chosen at compile time.
    // The last branch takes any remaining type, which must therefore have SetOST().
    if constexpr (std::is_same_v<T, TBezlesi>) e->SetBZL(cislo);
    else if constexpr (std::is_same_v<T, TJinyPozemek>) e->SetJP(cislo);
    else e->SetOST(cislo);
    return e;
  }
  static std::string Statuty(TPorost& p) { return p.GetZvlStMn()->GetZvlStVcetnePrekryvu(); }
  static std::string Kategorie(TPorost& p) { return p.GetKategorie1Mn()->GetKategorieVcetnePrekryvu(); }
  // Special statuses of the stand, the first ones entered by hand (aqua).
  static void NastavStatuty(TPorost& p, const std::string& statuty, int rucnich) {
    TZvlStMN* mn = p.GetZvlStMn();
    mn->SetNovaZvlStVcetnePrekryvu(statuty);
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* z = static_cast<TZvlSt*>(mn->Get(i));
      // Colours need the tracked set, since SetBarva() on an element without one is dropped. With
      // "55/14" and one hand-entered status, 55 turns aqua and 14 keeps its starting colour.
      z->VlastnostiMNCreateKdyzNejsou();
      if (i < rucnich) z->SetBarva("ZVL_STATUT", clAqua);
    }
  }

  // Stand b/1 and its group; FPor and FSkup are their counterparts in a/1.
  TPorost* FPorB = nullptr;
  TPorostniSkupina* FSkupB = nullptr;
};

TEST_F(DoplneniStanu, ProtectionOfNonForestOnlyLeavesTheGroupsAloneInEveryStand) {
  // The table gives code 5 to a/1 and code 8 to b/1.
  Tabulka(Cis::kTB_PorPO, "PorPO.DB", Ochrana("PO_KOD"), 5,
          {Radek(7, "a", "1", "", 1, 5), Radek(7, "b", "1", "", 1, 8)});
  SetPropTextByName(FSkup, "PO_KOD", "3");   // a value of its own that the table would change
  // The flag is cleared after the preparation, so that a set flag further down could come only
  // from the operation under test.
  FSkup->SetBylEditovan(false);
  auto* bzl = PridejPlochu<TBezlesi>(FPor->GetBezlesiMN(), 1);
  auto* jp = PridejPlochu<TJinyPozemek>(FPor->GetJinyPozemekMN(), 2);
  auto* ost = PridejPlochu<TOstatni>(FPor->GetOstatniMN(), 3);
  auto* bzlB = PridejPlochu<TBezlesi>(FPorB->GetBezlesiMN(), 1);

  batch::DoplnOchrPrirJenBzlJineOst(*FOdd);
  // The casts bring three different classes to one pointer type, which the braced list needs.
  for (TLesniPrvek* e : {static_cast<TLesniPrvek*>(bzl), static_cast<TLesniPrvek*>(jp), static_cast<TLesniPrvek*>(ost)})
    EXPECT_EQ(GetPropTextByName(e, "PO_KOD"), "5") << e->GetName();
  EXPECT_EQ(GetPropTextByName(bzlB, "PO_KOD"), "8");   // each stand its own row
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_KOD"), "3");
  EXPECT_EQ(GetPropTextByName(FSkupB, "PO_KOD"), "0");
  EXPECT_FALSE(FSkup->GetBylEditovan());
  EXPECT_FALSE(FSkupB->GetBylEditovan());

  // The full fill changes the groups to 5 and 8. This proves that the table rows do match the
  // groups, so their unchanged values above were the restricted operation's doing.
  batch::DoplnOchrPrir(*FOdd);
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_KOD"), "5");
  EXPECT_EQ(GetPropTextByName(FSkupB, "PO_KOD"), "8");
}

TEST_F(DoplneniStanu, RemarksOfProtectionStatusesAndCategoriesGoToEachStandOnce) {
  Tabulka(Cis::kTB_PorPO, "PorPO.DB", Ochrana("PO_KOD"), 5, {Radek(7, "a", "1", "", 1, 5, "ptačí oblast")});
  Tabulka(Cis::kTB_PorZvl, "PorZvl.DB", Porostni("ZVL_KOD", db::TFieldType::Number), 4,
          {{I(7), S("a"), S("1"), I(1), F(55), S("lokalita")}});
  Tabulka(Cis::kTB_PorKtg, "PorKtg.DB", Porostni("KTG", db::TFieldType::Alpha), 4,
          {{I(7), S("a"), S("1"), I(1), S("32"), S("ochranný les")}});
  SetPropTextByName(FPorB, "POR_TEXT_Vse", "beze změny");
  batch::DoplnOchrPrirText(*FOdd);
  // The stand's text and the group's text are joined, because the test leaves open which of the
  // two receives a remark.
  const std::string poPrvnim = FPor->GetPOR_TEXT_Vse() + "|" + FSkup->GetPSK_TEXT();
  for (const char* text : {"ptačí oblast", "lokalita", "ochranný les"})
    EXPECT_NE(poPrvnim.find(text), std::string::npos) << text << " in " << poPrvnim;
  // A second run must leave both texts exactly as they were: a remark already present is not
  // appended again.
  batch::DoplnOchrPrirText(*FOdd);
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse() + "|" + FSkup->GetPSK_TEXT(), poPrvnim);
  // No table lists b/1, so its own text stays.
  EXPECT_EQ(FPorB->GetPOR_TEXT_Vse(), "beze změny");
  // The statuses and categories themselves are not touched by the remark fill.
  EXPECT_EQ(Statuty(*FPor), "");
}

TEST_F(DoplneniStanu, NoteFromTheCombinedTableOfEveryStand) {
  // With this switch off, the combined table is the source instead of the separate ones.
  NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek = false;
  KategporTab({{"7", "a", "1", 1, "", "11", "", "", 0, "", "pozn a"}, {"7", "b", "1", 1, "", "21", "", "", 0, "", "pozn b"}});
  batch::DoplnPoznamkuDleKategPor(*FOdd);
  EXPECT_NE(FPor->GetPOR_TEXT_Vse().find("pozn a"), std::string::npos) << FPor->GetPOR_TEXT_Vse();
  // Each stand gets the note of its own row, so the note of b/1 must not show up in a/1.
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse().find("pozn b"), std::string::npos) << FPor->GetPOR_TEXT_Vse();
  EXPECT_NE(FPorB->GetPOR_TEXT_Vse().find("pozn b"), std::string::npos) << FPorB->GetPOR_TEXT_Vse();
}

TEST_F(DoplneniStanu, ZeroAndCancelledProtectionCodesOfEveryStand) {
  NastavStatuty(*FPor, "12/14", 0);
  NastavStatuty(*FPorB, "56/99/57", 0);
  SetPropTextByName(FSkupB, "EVL_KODLom", "0/7/0");
  SetPropTextByName(FSkup, "NPP_KODLom", "0");
  // Zero parts are dropped from a joined code: "0/7/0" becomes "7", and a lone "0" leaves an empty
  // set.
  batch::SmazNulyVNasOchrPrir(*FOdd);
  EXPECT_EQ(GetPropTextByName(FSkupB, "EVL_KODLom"), "7");
  EXPECT_EQ(FSkup->GetNPP_KODmn()->GetCount(), 0);
  // The cancelled codes here are 12, 56 and 57: "12/14" becomes "14", and "56/99/57" becomes "99".
  batch::SmazZruseneStatutyOchPrir(*FOdd);
  EXPECT_EQ(Statuty(*FPor), "14");
  EXPECT_EQ(Statuty(*FPorB), "99");
}

TEST_F(DoplneniStanu, CategoriesAndStatusesFromTheSeparateTables) {
  Tabulka(Cis::kTB_PorKtg, "PorKtg.DB", Porostni("KTG", db::TFieldType::Alpha), 4,
          {{I(7), S("a"), S("1"), I(1), S("21"), N()}, {I(7), S("a"), S("1"), I(2), S("32"), N()}});
  Tabulka(Cis::kTB_PorZvl, "PorZvl.DB", Porostni("ZVL_KOD", db::TFieldType::Number), 4,
          {{I(7), S("a"), S("1"), I(1), F(55), N()}});
  FPor->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10");
  FPorB->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("02");
  NastavStatuty(*FPor, "14", 0);
  // The 7 is marked as entered by hand to show that this fill, unlike the adding forms, removes
  // such statuses as well.
  NastavStatuty(*FPorB, "7", 1);
  batch::DoplnKateg(*FOdd);
  batch::DoplnZvlST(*FOdd);
  // The rows of the table replace the former 10 and are joined in their order, 21 and then 32.
  EXPECT_EQ(Kategorie(*FPor), "21/32");
  EXPECT_EQ(Statuty(*FPor), "55");
  // A stand the tables do not list: the single category 10 and no special status, hand-entered or not.
  EXPECT_EQ(Kategorie(*FPorB), "10");
  EXPECT_EQ(FPorB->GetZvlStMn()->GetCount(), 0);
}

TEST_F(DoplneniStanu, CategoriesAndStatusesFromTheCombinedTable) {
  NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek = false;
  // One row can carry both a category and a status. The categories of the two rows join to
  // "11/32", and the status 31 comes from the first row.
  KategporTab({{"7", "a", "1", 1, "", "11", "31", "", 0, "", ""}, {"7", "a", "1", 2, "", "32", "", "", 0, "", ""}});
  // Separate tables that would say otherwise: the switch decides which source is read.
  Tabulka(Cis::kTB_PorKtg, "PorKtg.DB", Porostni("KTG", db::TFieldType::Alpha), 4,
          {{I(7), S("a"), S("1"), I(1), S("99"), N()}});
  batch::DoplnKateg(*FOdd);
  batch::DoplnZvlST(*FOdd);
  EXPECT_EQ(Kategorie(*FPor), "11/32");
  EXPECT_EQ(Statuty(*FPor), "31");
}

// No table is set up here, so neither setting of the switch finds a source. An absent table must
// not be taken for a table without rows for the stand, which would reset the category to 10 and
// clear the statuses.
TEST_F(DoplneniStanu, WithoutTheSourceTableEveryStandKeepsItsSets) {
  FPor->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("02");
  NastavStatuty(*FPor, "14/60", 1);
  for (bool samostatne : {true, false}) {
    SCOPED_TRACE(samostatne);
    NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek = samostatne;
    // The list must consist of pointers of one type; the cast names the one-argument form of the
    // function explicitly.
    for (void (*op)(TOddeleni&) : {&batch::DoplnKateg, &batch::DoplnZvlST,
                                   static_cast<void (*)(TOddeleni&)>(&batch::DoplnZvlSTBezSmazaniModrych),
                                   &batch::DoplnZvlSTBezSmazaniVsech})
      op(*FOdd);
    EXPECT_EQ(Kategorie(*FPor), "02");
    EXPECT_EQ(Statuty(*FPor), "14/60");
  }
}

TEST_F(DoplneniStanu, AddingStatusesKeepsHandEnteredOnesOrAll) {
  Tabulka(Cis::kTB_PorZvl, "PorZvl.DB", Porostni("ZVL_KOD", db::TFieldType::Number), 4,
          {{I(7), S("a"), S("1"), I(1), F(55), N()}, {I(7), S("a"), S("1"), I(2), F(56), N()},
           {I(7), S("b"), S("1"), I(1), F(56), N()}});
  // In a/1 the computed 14 goes, the hand-entered 55 stays and 56 is added. In b/1 both statuses
  // are computed, so just the table's 56 is left.
  NastavStatuty(*FPor, "55/14", 1);   // 55 by hand, 14 computed
  NastavStatuty(*FPorB, "60/2", 0);
  // The pointer is kept to prove that the same object survives, colour included, and not a new one
  // with an equal code.
  TZvlSt* rucni = FPor->GetIZvlSt(0);
  batch::DoplnZvlSTBezSmazaniModrych(*FOdd);
  EXPECT_EQ(Statuty(*FPor), "55/56");
  EXPECT_EQ(FPor->GetIZvlSt(0), rucni);   // the table's 55 did not replace the hand-entered one
  EXPECT_TRUE(BarvaJeAno(rucni->GetBarva("ZVL_STATUT")));
  EXPECT_EQ(Statuty(*FPorB), "56");

  // Now nothing is marked as entered by hand, yet the second form keeps all former statuses and
  // adds the missing ones. The result is ordered by number: "60/2" with 56 added gives "2/56/60".
  NastavStatuty(*FPor, "60/14", 0);
  NastavStatuty(*FPorB, "60/2", 0);
  batch::DoplnZvlSTBezSmazaniVsech(*FOdd);
  EXPECT_EQ(Statuty(*FPor), "14/55/56/60");
  EXPECT_EQ(Statuty(*FPorB), "2/56/60");
}

TEST_F(DoplneniStanu, SiteCodesFromTheForestTypeInEveryStand) {
  // Each row leads from a forest type and an area to two codes: 3K in area 3 gives 3Kh and 13, and
  // 4A gives 4Ab and 21.
  Tabulka(Cis::ktb_PLT_LT, "PLT_LT.DB",
          {{"LT", db::TFieldType::Alpha, 5}, {"PLO", db::TFieldType::Alpha, 20}, {"PLT", db::TFieldType::Alpha, 4},
           {"CIHO", db::TFieldType::Alpha, 4}},
          2, {{S("3K"), S("3"), S("3Kh"), S("13")}, {S("4A"), S("3"), S("4Ab"), S("21")}});
  Tabulka("CIS_PLT.DB", {"Kod", "POPIS"}, {{"3K-", "kyselá"}});
  // Both stands get area 3, the one that the table rows carry.
  for (TPorost* p : {FPor, FPorB}) SetPropTextByName(p, "LES_OBL", "3");
  SetPropTextByName(FSkup, "LT", "3K");
  SetPropTextByName(FSkupB, "LT", "4A");
  auto* bzlB = PridejPlochu<TBezlesi>(FPorB->GetBezlesiMN(), 1);
  SetPropTextByName(bzlB, "LT", "3K");
  // This form does not take the table's code but the forest type with a dash, so 3K gives "3K-"
  // and 4A gives "4A-".
  batch::DoplnPLTzLTAbyVyhovelMirbe(*FOdd);
  EXPECT_EQ(GetPropTextByName(FSkup, "PLT"), "3K-");
  EXPECT_EQ(GetPropTextByName(FSkupB, "PLT"), "4A-");
  // The codes with a dash are already filled in, and this form overwrites them with those from the
  // table.
  batch::DoplnPLTzLT(*FOdd);
  batch::DoplnCIL_HSzLT(*FOdd);
  EXPECT_EQ(GetPropTextByName(FSkup, "PLT"), "3Kh");
  EXPECT_EQ(GetPropTextByName(FSkupB, "PLT"), "4Ab");
  EXPECT_EQ(GetPropTextByName(bzlB, "PLT"), "3Kh");
  EXPECT_EQ(GetPropTextByName(FSkup, "CIL_HS"), "13");
  EXPECT_EQ(GetPropTextByName(FSkupB, "CIL_HS"), "21");
}

TEST_F(DoplneniStanu, ForestTypeOfNonForestFromTheStandThenTheCompartment) {
  auto skupina = [](TPorost& p, const char* psk, const char* lt, double plocha) {
    TPorostniSkupina* g = PridejSkupinu(p, psk);
    // Writing the slot directly keeps the lower-case letter, which the fill then has to turn into
    // upper case.
    g->NastavS(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LT"), lt);   // stored as given
    g->SetPlocha(plocha);
  };
  skupina(*FPor, "2", "5b1", 2.0);   // the stand a/1 prevails with a lower-case type
  FSkup->SetPlocha(0.5);
  TPorost* velky = PridejPorost(*FPor->OwnerDilec(), "2");
  skupina(*velky, "1", "7K1", 5.0);   // the compartment prevails with 7K1
  FSkupB->SetPlocha(0.1);

  auto* prazdny = PridejPlochu<TBezlesi>(FPor->GetBezlesiMN(), 1);
  auto* vlastni = PridejPlochu<TBezlesi>(FPor->GetBezlesiMN(), 2);
  SetPropTextByName(vlastni, "LT", "2A1");
  auto* rucni = PridejPlochu<TJinyPozemek>(FPor->GetJinyPozemekMN(), 1);
  // The tracked set must exist before the colour is set, or the mark of a hand-entered value would
  // be lost.
  rucni->VlastnostiMNCreateKdyzNejsou();
  rucni->SetBarva("LT_JP", clAqua);
  auto* ost = PridejPlochu<TOstatni>(FPor->GetOstatniMN(), 1);
  auto* bzlB = PridejPlochu<TBezlesi>(FPorB->GetBezlesiMN(), 1);   // b/1 has no forest type of its own

  // Through the repair steps, which hand in whether hand-entered values change.
  auto krok = [&](const char* argument) {
    // The steps of the repair pass are searched by operation name and argument, and a match runs
    // on the compartment. If no step matched, nothing would run and the checks of filled values
    // below would fail.
    for (const batch::TKrok& k : batch::KrokyPruchodu(batch::TPruchod::Oprava))
      if (std::string(k.Operace) == "DoplnLTDoBZLJP" && std::string(k.Argument) == argument) batch::SpustKrok(*FOdd, k);
  };
  // With "false" the empty type becomes 5B1, while a filled type and an empty one marked as
  // entered by hand both stay. The area in b/1 falls back to the compartment's 7K1.
  krok("false");
  EXPECT_EQ(GetPropTextByName(prazdny, "LT"), "5B1");
  EXPECT_EQ(GetPropTextByName(vlastni, "LT"), "2A1");
  EXPECT_EQ(GetPropTextByName(rucni, "LT"), "");
  EXPECT_EQ(GetPropTextByName(ost, "LT"), "");
  EXPECT_EQ(GetPropTextByName(bzlB, "LT"), "7K1");
  // With "true" the area marked as entered by hand is filled too, but the area of class TOstatni
  // still gets no type.
  krok("true");
  EXPECT_EQ(GetPropTextByName(rucni, "LT"), "5B1");
  EXPECT_EQ(GetPropTextByName(ost, "LT"), "");
}

}  // namespace
}  // namespace dozizi::model::test
