// hsdlezud_test.cpp — the management-set derivation from the ZUDWin lists (the tally, both methods,
// the matrix look-ups and the error reports), the planned intervention and the thinning proposal.
#include "model/calc/hsdlezud.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/propaccess.h"
#include "model/batch/batch_testutil.h"
#include "model/vyhodnocovacpodminek.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

// Answers a condition by a fixed table of texts; any other text does not hold.
class TTabulkovyVyhodnocovac final : public TVyhodnocovacPodminek {
 public:
  std::map<std::string, bool> Odpovedi;
  // Keeps the questions in the order asked, including those without an answer in Odpovedi, so a
  // test can also prove that a condition was not put.
  std::vector<std::string> Dotazy;
  bool Plati(TLHC&, const std::string& podminka) override {
    Dotazy.push_back(podminka);
    auto it = Odpovedi.find(podminka);
    return it != Odpovedi.end() && it->second;
  }
};

class HSdleZUD : public TUrovneTest {
 protected:
  void SetUp() override {
    TUrovneTest::SetUp();
    // Several tests set this to true and leave it so; the reset makes each test here start from
    // the current method.
    NastaveniModelu().PocitatHSdleZUDWinPostaru = false;
  }
};

// --- the tally

struct TPripadTally {
  const char* name;
  std::vector<TSlotHS> tabulka;
  int vitez;
};

class TallyHS : public ::testing::TestWithParam<TPripadTally> {};

TEST_P(TallyHS, PicksTheWinningSlot) { EXPECT_EQ(VitezSlotuHS(GetParam().tabulka), GetParam().vitez); }

// Slots read {HS, main, supporting}. A main sum of at least 50 decides by itself: 50 beats 30 +
// 60. Below that the totals count, so 30 + 20 beats 30 + 10. On equal totals the larger main sum
// wins, 30 over 20, and when that is equal too, the earlier slot. Two main sums of 50 also go to
// the earlier slot, whatever the supporting sums.
INSTANTIATE_TEST_SUITE_P(
    Derivation, TallyHS,
    ::testing::Values(
        TPripadTally{"MainMajority", {{25, 40, 0}, {23, 60, 0}}, 1},
        TPripadTally{"MainOfFiftyIsEnough", {{25, 50, 0}, {23, 30, 60}}, 0},
        TPripadTally{"BelowFiftyTotalsDecide", {{25, 30, 10}, {23, 30, 20}}, 1},
        TPripadTally{"EqualTotalsLargerMainWins", {{25, 20, 30}, {23, 30, 20}}, 1},
        TPripadTally{"EqualTotalsAndMainFirstWins", {{25, 30, 20}, {23, 30, 20}}, 0},
        TPripadTally{"EqualMainAboveFiftyFirstWins", {{25, 50, 0}, {23, 50, 40}}, 0},
        TPripadTally{"Empty", {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TallyHSSloty, GrowsPastTwentyOneDistinctValuesAndReusesTheEmptySlot) {
  std::vector<TSlotHS> t;
  for (int i = 1; i <= 30; ++i) PricistDoSlotuHS(t, 100 + i, 1, true);
  ASSERT_EQ(t.size(), 30u);
  PricistDoSlotuHS(t, 130, 70, true);
  EXPECT_EQ(t[29].Hlavni, 71);
  EXPECT_EQ(VitezSlotuHS(t), 29);
  // A look-up that gave 0 leaves its share in the first empty slot, which the next HS takes over.
  std::vector<TSlotHS> u;
  PricistDoSlotuHS(u, 0, 10, true);
  PricistDoSlotuHS(u, 25, 5, false);
  ASSERT_EQ(u.size(), 1u);
  EXPECT_EQ(u[0].HS, 25);
  EXPECT_EQ(u[0].Hlavni, 10);
  EXPECT_EQ(u[0].Podpurne, 5);
}

// --- current method

TEST_F(HSdleZUD, MainMajorityDecides) {
  // Both methods must agree on this plain case: the rules send SM to matrix row 1 and BK to row 2,
  // so 25 collects 40 and 23 collects 60.
  for (bool postaru : {false, true}) {
    NastaveniModelu().PocitatHSdleZUDWinPostaru = postaru;
    TZud t;
    t.Matice(1, {{5, "25"}});
    t.Matice(2, {{5, "23"}});
    t.Pravidlo(1, "10", "SM");
    t.Pravidlo(2, "10", "BK");
    t.Drevina("SM", 40);
    t.Drevina("BK", 60);
    EXPECT_EQ(HSdleZUDWinNas(*t.et), 23) << postaru;
    EXPECT_EQ(framework::GetPropTextByName(t.et, "HSdleZUDWinNas"), "23");
  }
}

TEST_F(HSdleZUD, SupportingSharesDecideBelowFifty) {
  TZud t;
  t.Matice(1, {{5, "25"}});
  t.Matice(2, {{5, "23"}});
  t.Pravidlo(1, "10", "SM");
  t.Pravidlo(2, "10", "BK");
  // The fourth argument names a supporting species. BK now supports row 1 and SM row 2, so a
  // species counts for one HS as main and for the other as supporting.
  t.Pravidlo(1, "10", "", "BK");
  t.Pravidlo(2, "10", "", "SM");
  t.Drevina("SM", 20);   // main 25, supporting 23
  t.Drevina("BK", 30);   // main 23, supporting 25
  t.Drevina("XX", 50);   // no rule: a failed slot of 50 % beats nothing
  dozizi::test::TScriptedUi ui;
  // Main sums 20 (25), 30 (23) and 50 (failed): the failed slot wins with its errors.
  NastavS(*t.et, "ChybaHSDleZUD", "ZAPIS CHYBU");
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 0);
  EXPECT_NE(HodS(*t.et, "ChybaHSDleZUD").find("nenašel odpovídající řádek"), std::string::npos);
  NastavI(*t.et->GetIDrevina(2), "ZAST", 0);
  // Totals 50 and 50, main 20 and 30: the slot with main 30.
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 23);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(HSdleZUD, LaterRuleWinsAndItsConditionIsAsked) {
  TTabulkovyVyhodnocovac v;
  v.Odpovedi["JEHLICNATY"] = false;
  // The evaluator in use is exchanged for a local object, so the old one has to be put back before
  // v goes out of scope.
  TVyhodnocovacPodminek* stary = NastavVyhodnocovacPodminek(&v);
  TZud t;
  t.Matice(1, {{5, "25"}});
  t.Matice(2, {{5, "23"}});
  t.Pravidlo(1, "10", "SM");
  t.Pravidlo(2, "10, 32:55", "SM", "", "JEHLICNATY");
  t.Drevina("SM", 100);
  t.por->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("55");
  // Rules are tried from the last one. Rule 2 fits by species, category and status but its
  // condition is false, so rule 1 answers; it has no condition and adds no question.
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 25);
  ASSERT_EQ(v.Dotazy.size(), 1u);
  EXPECT_EQ(v.Dotazy[0], "JEHLICNATY");
  v.Odpovedi["JEHLICNATY"] = true;
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 23);
  // The rule also names status 55: without it the rule does not fit.
  t.por->GetZvlStMn()->SmazVsechnyPrvkyVMnozine();
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 25);
  NastavVyhodnocovacPodminek(stary);
}

TEST_F(HSdleZUD, ForestTypeFallsBackToTwoCharactersAndTheErrorNamesItWhole) {
  for (bool postaru : {false, true}) {
    NastaveniModelu().PocitatHSdleZUDWinPostaru = postaru;
    TZud t;
    t.Matice(1, {{5, "25"}});
    t.Pravidlo(1, "10", "SM");
    t.Drevina("SM", 100);
    EXPECT_EQ(HSdleZUDWinNas(*t.et), 25);
    // Now neither 3K9 nor its first two characters is among the types. Before this line the
    // two-character match was enough.
    t.typy->SetSlLesTyp(5, "3S");
    NastavS(*t.et, "ChybaHSDleZUD", "ZAPIS CHYBU");
    EXPECT_EQ(HSdleZUDWinNas(*t.et), 0);
    EXPECT_EQ(HodS(*t.et, "ChybaHSDleZUD"), "Lesni typ \"3K9\" neni v ZUDWin. ") << postaru;
  }
}

TEST_F(HSdleZUD, CellDigitsAndTheNearestFilledCellToTheLeft) {
  TZud t;
  t.Pravidlo(1, "10", "SM");
  t.Drevina("SM", 100);
  // The storey's type reads cell 5, which is not filled yet. The search goes left past the blank
  // cell 4 to cell 3, and "0512" is read as the number 512.
  THospSoubZUD* r = t.Matice(1, {{3, "0512"}, {4, " "}});
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 512);
  r->SetSlHospSoub(5, "0231");
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 231);
  // A matrix HS above 9999 is an error of the row.
  r->SetSlHospSoub(5, "12345");
  NastavS(*t.et, "ChybaHSDleZUD", "ZAPIS CHYBU");
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 0);
  EXPECT_EQ(HodS(*t.et, "ChybaHSDleZUD"), "  Hosp.soub=12345. Příliš vysoké číslo. ");
}

TEST_F(HSdleZUD, ErrorIsShownWithTheStoreyOrStoredWhenAsked) {
  TZud t;
  // The rule points to matrix row 7, which is never created, so the species finds its rule and
  // then fails at the matrix.
  t.Pravidlo(7, "10", "SM");
  t.Drevina("SM", 100);
  {
    dozizi::test::TScriptedUi ui;
    EXPECT_EQ(HSdleZUDWinNas(*t.et), 0);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], t.et->GetCeleOznaceni() + " : V ZUDWin neexistuje řádek číslo 7 ");
  }
  dozizi::test::TScriptedUi ui;
  NastavS(*t.et, "ChybaHSDleZUD", "ZAPIS CHYBU");
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 0);
  EXPECT_EQ(HodS(*t.et, "ChybaHSDleZUD"), "V ZUDWin neexistuje řádek číslo 7 ");
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(HSdleZUD, AfdurureztionRowsStandInForMissingSpecies) {
  TZud t;
  t.Matice(1, {{5, "25"}});
  t.Pravidlo(1, "10", "BK");
  auto* z = new TZalesneni();
  t.et->GetZalesneniMN()->AddElement(z);
  z->SetZAL_DR("BK");
  NastavI(*z, "ZAL_DR_P", 100);
  // The method is called directly to see the HS and the error text side by side. With no species
  // rows, the BK row of the afforestation takes their place with its 100 %.
  EXPECT_EQ(HSdleZUDWinNasNovy(*t.et).HS, 25);
  t.et->GetZalesneniMN()->SmazVsechnyPrvkyVMnozine();
  // With neither kind of row the answer is 0 without an error text: an empty storey is not a
  // failure.
  const TOdvozeniHS prazdna = HSdleZUDWinNasNovy(*t.et);
  EXPECT_EQ(prazdna.HS, 0);
  EXPECT_EQ(prazdna.Chyba, "");
}

TEST_F(HSdleZUD, ProtectionRulesWhenCategoriesAndStatusesAreApart) {
  TZud t;
  t.cis->GetDrKtgKLMMN()->SetKTGaZvlStDohromady(false);
  t.Matice(1, {{5, "25"}});
  t.Matice(2, {{5, "23"}});
  t.Pravidlo(1, "", "SM");
  TDrKtgZUD* r = t.Pravidlo(2, "", "SM");
  // The second rule asks for category 10, a fitting CHKO and EVL 5014 together. Code 12 alone is
  // not enough; with 5014 as the second value of the list the rule fits and gives 23, and code 0
  // returns the answer to 25.
  r->FKtgZUD = "10";
  r->SetCHKOklm("V");
  r->SetEVLklm("5014");
  t.Drevina("SM", 100);
  TPorostniSkupina* s = t.et->OwnerPorostniSkupina();
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 25);
  NastavI(*s, "CHKO_KOD", 12);
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 25);
  s->GetEVL_KODmn()->SetStringNasobnychHodnot("CISLO_LongInt", "5022$5014", "$");
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 23);
  NastavI(*s, "CHKO_KOD", 0);
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 25);
}

// --- older method

TEST_F(HSdleZUD, OlderMethodTriesTheCategoryTextsInOrder) {
  NastaveniModelu().PocitatHSdleZUDWinPostaru = true;
  TZud t;
  t.por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10/32");
  t.Matice(1, {{5, "25"}});
  t.Matice(2, {{5, "23"}});
  t.Drevina("SM", 100);
  TDrKtgZUD* r = t.Pravidlo(1, "32", "SM");
  // Only the seventh attempt, the second category alone, fits.
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 25);
  // With a status, the first attempt "10/32:55" fits before it.
  t.por->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("55");
  t.Pravidlo(2, "10/32:55", "SM");
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 23);
  // Nothing fits: the error of the first attempt is the one reported.
  r->FKtg_ZvlSt = "99";
  // Rule 2 is removed and rule 1 altered, so no attempt can fit. The report must name "10/32:55",
  // the first text tried, not the last.
  t.cis->GetDrKtgKLMMN()->FreeElementIndex(1);
  NastavS(*t.et, "ChybaHSDleZUD", "ZAPIS CHYBU");
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 0);
  EXPECT_EQ(HodS(*t.et, "ChybaHSDleZUD"),
            "Pro drevinu \"SM\" a kategorii \"10/32:55\" jsem v ZUDWin nenašel odpovídající řádek. ");
}

TEST_F(HSdleZUD, OlderMethodWithoutCategoriesReportsTheFirstAttempt) {
  NastaveniModelu().PocitatHSdleZUDWinPostaru = true;
  TZud t;
  // With no category the text searched for is empty, and the failure is still reported, with "" in
  // its place.
  t.por->GetKategorie1Mn()->SmazVsechnyPrvkyVMnozine();
  t.Matice(1, {{5, "25"}});
  t.Pravidlo(1, "10", "SM");
  t.Drevina("SM", 100);
  NastavS(*t.et, "ChybaHSDleZUD", "ZAPIS CHYBU");
  EXPECT_EQ(HSdleZUDWinNasStary(*t.et), 0);
  EXPECT_EQ(HodS(*t.et, "ChybaHSDleZUD"),
            "Pro drevinu \"SM\" a kategorii \"\" jsem v ZUDWin nenašel odpovídající řádek. ");
}

TEST_F(HSdleZUD, CategoriesSortedFirstWhenAsked) {
  NastaveniModelu().PocitatHSdleZUDWinPostaru = true;
  TZud t;
  t.por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("32/10");
  t.Matice(1, {{5, "25"}});
  t.Pravidlo(1, "10/32", "SM");
  t.Drevina("SM", 100);
  NastavS(*t.et, "ChybaHSDleZUD", "ZAPIS CHYBU");
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 0);
  // The rule is written "10/32" and the stand "32/10"; the texts match after sorting. The sort
  // changes the stand itself, as the last check shows, so a caller must expect its categories
  // reordered.
  NastaveniModelu().triditKategoriePredHSdleKLMWIN = true;
  EXPECT_EQ(HSdleZUDWinNas(*t.et), 25);
  EXPECT_EQ(t.por->GetKategorie1Mn()->GetKategorieVcetnePrekryvu(), "10/32");
}

// --- interventions and the thinning proposal

TEST_F(HSdleZUD, InterventionOfTheManagementSet) {
  TZud t;
  t.PridejHS(523, 100, 30)->FPOC_PROR = 10;
  NastavI(*t.et, "HS", 523);
  NastavI(*t.et, "VEK", 15);
  NastavR(*t.et, "ETAZ_PS", 0.8);
  EXPECT_EQ(zasahDleZUD(*t.et), "p1");
  navrhniProrezavkuDleZUD1(*t.et);
  // The proposal takes the whole storey area, ETAZ_PS 0.8.
  EXPECT_DOUBLE_EQ(HodR(*t.et, "PRO_P"), 0.8);
  NastavI(*t.et, "HS", 524);
  EXPECT_EQ(framework::GetPropTextByName(t.et, "zasahDleZUD"), "neni soubor");
  // A storey outside a tree has no lists to search and gets a text of its own, different from that
  // of an HS missing from the lists.
  TEtaz volna;
  EXPECT_EQ(zasahDleZUD(volna), "neni CiselRovez");
}

TEST_F(HSdleZUD, ThinningProposalInterpolatesByAgeAndSparesAdmixtures) {
  TZud t;
  auto* p = new TProbirkaZUD();
  p->FDrevina = "SM, BK";
  // "vzdy" with blanks around it counts as no condition: the evaluator below is asked once, for
  // the DB row alone.
  p->FPodminka = " vzdy ";
  p->FProcTV[0] = 10;
  p->FProcTV[1] = 20;
  t.cis->GetProbirkaKLMMN()->AddElement(p);
  NastavI(*t.et, "VEK", 12);
  NastavR(*t.et, "ETAZ_PS", 0.7);
  TDrevina* sm = t.Drevina("SM", 20);
  NastavI(*sm, "DR_ZAS_CEL", 100);
  NastavI(*sm, "DR_ZAS_HA", 200);
  TDrevina* bk = t.Drevina("BK", 80);
  NastavI(*bk, "DR_ZAS_CEL", 50);
  TDrevina* db = t.Drevina("DB", 0);
  NastavI(*db, "N_ProcentoTV", 7);
  // The proposal moves the current row while asking conditions; setting BK here lets the test
  // check afterwards that it is put back.
  t.et->GetDrevinaMN()->SetAktualniPrvek(bk);
  // A row with a condition: asked while the row is the current species row of the storey.
  auto* podm = new TProbirkaZUD();
  podm->FDrevina = "DB";
  podm->FPodminka = "DUB";
  podm->FProcTV[0] = 50;
  t.cis->GetProbirkaKLMMN()->AddElement(podm);
  struct TVyhodnocovac final : TVyhodnocovacPodminek {
    TEtaz* et = nullptr;
    std::vector<framework::TElement*> aktualni;
    bool Plati(TLHC&, const std::string&) override {
      aktualni.push_back(et->GetDrevinaMN()->GetAktualniPrvek());
      return false;
    }
  } v;
  v.et = t.et;
  TVyhodnocovacPodminek* stary = NastavVyhodnocovacPodminek(&v);
  navrhniNavrhniTVpuvProEtaz(*t.et);
  NastavVyhodnocovacPodminek(stary);
  ASSERT_EQ(v.aktualni.size(), 1u);
  EXPECT_EQ(v.aktualni[0], db);
  // v = 7: (10·3 + 20·2) / 5 = 14.
  EXPECT_EQ(HodI(*sm, "N_ProcentoTV"), 14);
  // 14 % of the total 100 is 14, of the 200 per hectare 28, and of BK's total 50 it is 7.
  EXPECT_EQ(HodI(*sm, "DR_TV"), 14);
  EXPECT_EQ(HodI(*sm, "N_ObjemHaTV"), 28);
  EXPECT_EQ(HodI(*bk, "DR_TV"), 7);
  EXPECT_EQ(HodI(*db, "N_ProcentoTV"), 7);
  EXPECT_DOUBLE_EQ(HodR(*t.et, "TV_P"), 0.7);
  EXPECT_EQ(HodS(*t.et, "TV_NAL"), "1");
  EXPECT_EQ(t.et->GetDrevinaMN()->GetAktualniPrvek(), bk);
  NastaveniModelu().ZasetrovatHodnotnePrimesy = true;
  navrhniNavrhniTVpuvProEtaz(*t.et);
  // SM has a share of 20. 14 / 3 is 4.67 and the result is 4, so the fraction is cut off, not
  // rounded.
  EXPECT_EQ(HodI(*sm, "N_ProcentoTV"), 4);   // a share below 25 %: spruce a third
  EXPECT_EQ(HodI(*bk, "N_ProcentoTV"), 14);  // 80 %: unchanged
}

}  // namespace
}  // namespace dozizi::model::test
