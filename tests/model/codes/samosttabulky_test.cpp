// samosttabulky_test.cpp — protection codes, categories, special statuses and remarks from the separate
// per-stand tables: the five levels, key ranges over lower-case subcompartments, the short-integer ID,
// the edit marks and a range the data layer refuses.
#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "model/codes/doplneni.h"
#include "model/codes/doplneni_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;
using C = common::tciselnik;

class SamostTabulky : public TDoplneniTest {
 protected:
  TBezlesi* PridejBezlesi(TPorost& p, std::int32_t cislo) {
    auto* b = new TBezlesi();
    p.GetBezlesiMN()->AddElement(b);
    b->SetBZL(cislo);
    return b;
  }
};

TEST_F(SamostTabulky, NearestLevelGivesTheCodeOfEachElement) {
  // Rows of other stands, of subcompartment b and of compartment 8 must not be taken for stand a/1 of
  // compartment 7; a row keyed by the element beats the stand's row.
  Tabulka(C::kTB_PorPO, "PorPO.DB", Ochrana("PO_KOD"), 5,
          {Radek(7, "a", "1", "1", 1, 12), Radek(7, "a", "1", "", 1, 5), Radek(7, "a", "1", "3", 1, 33),
           Radek(7, "a", "2", "", 1, 77), Radek(7, "b", "", "", 1, 66), Radek(8, "", "", "", 1, 88),
           Radek(0, "", "", "", 1, 99)});
  TPorostniSkupina* sousedni = PridejSkupinu(*FPor, "2");
  TBezlesi* b3 = PridejBezlesi(*FPor, 3);
  TBezlesi* b4 = PridejBezlesi(*FPor, 4);
  SetPropTextByName(FSkup, "PSK", " 1 ");   // looked up without its blanks
  for (TLesniPlosnyPrvek* e : std::initializer_list<TLesniPlosnyPrvek*>{FSkup, sousedni, b3, b4}) DoplnPODlePor(*e);
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_KOD"), "12");
  EXPECT_EQ(GetPropTextByName(sousedni, "PO_KOD"), "5");
  EXPECT_EQ(GetPropTextByName(b3, "PO_KOD"), "33");
  EXPECT_EQ(GetPropTextByName(b4, "PO_KOD"), "5");

  // A stand without rows of its own takes its subcompartment's, then the compartment's, then the unit's.
  TPorost* p2 = PridejPorost(*FPor->OwnerDilec(), "3");
  TPorostniSkupina* g2 = PridejSkupinu(*p2, "1");
  TPorost* pb = PridejPorost(*PridejDilec(*FOdd, "b"), "1");
  TPorostniSkupina* gb = PridejSkupinu(*pb, "1");
  DoplnPODlePor(*g2);
  DoplnPODlePor(*gb);
  EXPECT_EQ(GetPropTextByName(g2, "PO_KOD"), "99");   // compartment 7 has no row of its own
  EXPECT_EQ(GetPropTextByName(gb, "PO_KOD"), "66");
}

TEST_F(SamostTabulky, CodeAndZoneFillMarksOnlyAChange) {
  Tabulka(C::kTB_PorNP, "PorNP.DB", Ochrana("NP_KOD", "NP_Z_KOD"), 5,
          {{I(7), S("a"), S("1"), N(), I(1), F(4), N(), N(), I(2)}});
  Tabulka(C::kTB_PorPP, "PorPP.DB", Ochrana("PP_KOD"), 5, {Radek(9, "a", "1", "", 1, 3)});
  DoplnNPDlePor(*FSkup);
  EXPECT_EQ(GetPropTextByName(FSkup, "NP_KOD"), "4");
  EXPECT_EQ(GetPropTextByName(FSkup, "NP_Z_KOD"), "2");
  EXPECT_TRUE(FSkup->GetBylEditovan());
  FSkup->SetBylEditovan(false);
  SetPropTextByName(FSkup, "NP_Z_KOD", "1");   // the zone alone differs
  DoplnNPDlePor(*FSkup);
  EXPECT_TRUE(FSkup->GetBylEditovan());

  // Nothing found: the code becomes 0, and only a code that was not 0 marks the element.
  FSkup->SetBylEditovan(false);
  DoplnPPDlePor(*FSkup);
  EXPECT_EQ(GetPropTextByName(FSkup, "PP_KOD"), "0");
  EXPECT_FALSE(FSkup->GetBylEditovan());
  SetPropTextByName(FSkup, "PP_KOD", "6");
  DoplnPPDlePor(*FSkup);
  EXPECT_EQ(GetPropTextByName(FSkup, "PP_KOD"), "0");
  EXPECT_TRUE(FSkup->GetBylEditovan());
}

TEST_F(SamostTabulky, MultiCodesOfTheNearestLevelOrOfAllLevels) {
  Tabulka(C::kTB_PorEVL, "PorEVL.DB", Ochrana("EVL_KOD"), 5,
          {Radek(7, "a", "1", "", 2, 5022), Radek(7, "a", "1", "", 1, 5014), Radek(7, "", "", "", 1, 6000)});
  DoplnEVLDlePor(*FSkup, false, false);
  EXPECT_EQ(GetPropTextByName(FSkup, "EVL_KODLom"), "5014/5022");   // in ID order
  EXPECT_TRUE(FSkup->GetBylEditovan());
  FSkup->SetBylEditovan(false);
  DoplnEVLDlePor(*FSkup, false, false);
  EXPECT_FALSE(FSkup->GetBylEditovan());

  Tabulka(C::kTB_PorEVL, "PorEVL2.DB", Ochrana("EVL_KOD"), 5,
          {Radek(7, "a", "1", "", 1, 5014), Radek(7, "", "", "", 1, 6000)});
  NastaveniModelu().CelOddZahrn = true;
  DoplnOchrPrirDleKategPor2(*FSkup, false);
  EXPECT_EQ(GetPropTextByName(FSkup, "EVL_KODLom"), "5014/6000");
  NastaveniModelu().CelOddZahrn = false;
  DoplnOchrPrirDleKategPor2(*FSkup, false);
  EXPECT_EQ(GetPropTextByName(FSkup, "EVL_KODLom"), "5014");
}

TEST_F(SamostTabulky, ShortIntegerIdColumnIsSearchedUpTo30999) {
  Tabulka(C::kTB_PorPR, "PorPR.DB", Ochrana("PR_KOD", {}, db::TFieldType::Short), 5,
          {Radek(7, "a", "1", "", 30999, 41)});
  Tabulka(C::kTB_PorNPR, "PorNPR.DB", Ochrana("NPR_KOD", {}, db::TFieldType::Short), 5,
          {Radek(7, "a", "1", "", 30000, 8), Radek(7, "a", "1", "", 2, 7)});
  DoplnPRDlePor(*FSkup);
  EXPECT_EQ(GetPropTextByName(FSkup, "PR_KOD"), "41");
  DoplnNPRDlePor(*FSkup, false, true);
  EXPECT_EQ(GetPropTextByName(FSkup, "NPR_KODLom"), "7/8");
}

TEST_F(SamostTabulky, RefusedElementRangeFindsNothingInsteadOfOtherRows) {
  // A compartment number the short-integer column cannot hold: the element's range cannot be applied.
  // The table then still shows the unit's row, which must not become this element's code.
  auto pole = Ochrana("PO_KOD");
  pole[0].Type = db::TFieldType::Short;
  Tabulka(C::kTB_PorPO, "PorPO.DB", pole, 5, {Radek(0, "", "", "", 1, 9)});
  FOdd->SetODD(40000);
  SetPropTextByName(FSkup, "PO_KOD", "3");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Tabulka :PorPO.DB chyba při ApplyRange");
  DoplnPODlePor(*FSkup);
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_KOD"), "0");
  EXPECT_TRUE(FSkup->GetBylEditovan());
  // The stand's own routines go on working for the stands the column can hold.
  FOdd->SetODD(7);
  DoplnPODlePor(*FSkup);
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_KOD"), "9");
}

TEST_F(SamostTabulky, RemarksAreAddedOnceAlsoWhenTheyDifferOnlyInBlanks) {
  Tabulka(C::kTB_PorPO, "PorPO.DB", Ochrana("PO_KOD"), 5,
          {Radek(7, "a", "1", "", 1, 5, "ptačí oblast"), Radek(7, "a", "1", "1", 1, 5, "hnízdiště")});
  Tabulka(C::kTB_PorPP, "PorPP.DB", Ochrana("PP_KOD"), 5, {Radek(7, "a", "", "", 1, 3, "ptačí  obl ast")});
  TPorostniSkupina* sousedni = PridejSkupinu(*FPor, "2");
  for (int i = 0; i < 2; ++i) {
    DoplnPODlePorTEXT(*sousedni);   // the stand's row
    DoplnPODlePorTEXT(*FSkup);      // the group's own row
    DoplnPPDlePorTEXT(*FSkup);
  }
  // The stand's text reads its lines trimmed; the group's text keeps the blank after the remark.
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "ptačí oblast");
  EXPECT_EQ(FSkup->GetPSK_TEXT(), "hnízdiště ");
  EXPECT_TRUE(FPor->GetBylEditovan());
  EXPECT_FALSE(FSkup->GetBylEditovan());
}

TEST_F(SamostTabulky, MultiRemarksOfAllLevelsOrOfTheNearest) {
  Tabulka(C::kTB_PorEVL, "PorEVL.DB", Ochrana("EVL_KOD"), 5,
          {Radek(7, "a", "1", "1", 1, 5014, "u potoka"), Radek(7, "a", "1", "", 1, 5014, "evl stand"),
           Radek(7, "", "", "", 1, 6000, "evl odd")});
  NastaveniModelu().CelOddZahrn = true;
  for (int i = 0; i < 2; ++i) DoplnOchrPrirText(*FSkup);
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "evl stand evl odd");
  EXPECT_EQ(FSkup->GetPSK_TEXT(), " u potoka");

  NastaveniModelu().CelOddZahrn = false;
  TPorostniSkupina* sousedni = PridejSkupinu(*FPor, "2");
  SetPropTextByName(FPor, "POR_TEXT_Vse", "");
  DoplnEVLDlePorTEXT(*sousedni, false);
  DoplnEVLDlePorTEXT(*sousedni, false);
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "evl stand");
}

TEST_F(SamostTabulky, StandCategoriesAndSpecialStatuses) {
  EXPECT_EQ(KTGDlePor(*FPor, false), "10");   // no table at all
  Tabulka(C::kTB_PorKtg, "PorKtg.DB", Porostni("KTG", db::TFieldType::Alpha), 4,
          {{I(7), S("a"), S("1"), I(2), S("32"), S("ochranný les")}, {I(7), S("a"), S("1"), I(1), S("21"), N()},
           {I(7), N(), N(), I(1), S("10"), S("odd")}, {I(8), S("a"), S("1"), I(1), S("11"), N()}});
  Tabulka(C::kTB_PorZvl, "PorZvl.DB", Porostni("ZVL_KOD", db::TFieldType::Number), 4,
          {{I(7), S("a"), N(), I(1), F(55), N()}});
  EXPECT_EQ(KTGDlePor(*FPor, false), "21/32");
  EXPECT_EQ(KTGDlePor(*FPor, true), "21/32/10");
  EXPECT_EQ(ZVLDlePor(*FPor, false), "55");
  DoplnKTGDlePor(*FPor);
  DoplnZVLDlePor(*FPor);
  EXPECT_EQ(FPor->GetKategorie1Mn()->GetKategorieVcetnePrekryvu(), "21/32");
  EXPECT_EQ(FPor->GetZvlStMn()->GetZvlStVcetnePrekryvu(), "55");
  DoplnKTGDlePorText(*FPor);
  DoplnKTGDlePorText(*FPor);
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "ochranný les");

  // A stand of another compartment without any row: "10" and no special status.
  TOddeleni* o9 = new TOddeleni();
  FLhc.GetOddeleniMN()->AddElement(o9);
  o9->SetODD(9);
  TPorost* p9 = PridejPorost(*PridejDilec(*o9, "a"), "1");
  EXPECT_EQ(KTGDlePor(*p9, false), "10");
  EXPECT_EQ(KTGDlePor(*p9, true), "10");
  EXPECT_EQ(ZVLDlePor(*p9, false), "");
  EXPECT_EQ(ZVLDlePor(*p9, true), "");
}

TEST_F(SamostTabulky, NoTableLeavesTheElementAlone) {
  SetPropTextByName(FSkup, "OCHR_PRIR", "PO:3; EVL:12; ");
  DoplnOchrPrirDleKategPor2(*FSkup, false);
  DoplnOchrPrirText(*FSkup);
  DoplnKTGDlePor(*FPor);
  EXPECT_EQ(GetPropTextByName(FSkup, "OCHR_PRIR"), "EVL:12; PO:3; ");
  EXPECT_FALSE(FSkup->GetBylEditovan());
}

}  // namespace
}  // namespace dozizi::model::test
