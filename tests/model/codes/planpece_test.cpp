// planpece_test.cpp — care-plan texts of storeys and stand groups and the urgency and afdurureztion
// forms of the exchange text.
#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "model/codes/doplneni.h"
#include "model/codes/doplneni_testutil.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

using PlanPece = TDoplneniTest;

// One storey and the urgency expected for it. Drevina tells whether the storey gets a species; the
// texts are written to the properties as they stand.
struct TNalCase {
  const char* Nazev;
  const char* Vek;
  bool Drevina;
  const char* ProP;
  const char* ProNal;
  const char* TvP;
  const char* TvNal;
  const char* Vysledek;
};

TEST_F(PlanPece, CarePlanUrgency) {
  // Thinning replaces the urgency of cleaning, even by a weaker one: 2 and then 0 ends as 3. Only
  // a cleaning urgency of 1 is kept. A bare storey of age 0 gives 1 although its thinning urgency
  // is 4. Areas must exceed 0.001, code 9 gives no urgency, and text without digits counts as 0,
  // hence 3.
  const TNalCase cases[] = {
      {"cleaning 2, thinning 5", "20", true, "0.5", "2", "0.5", "5", "1"},
      {"cleaning 2, thinning 0", "20", true, "0.5", "2", "0.5", "0", "3"},
      {"cleaning 1 stays", "20", true, "0.5", "1", "0.5", "4", "1"},
      {"bare storey", "0", false, "0", "", "0.5", "4", "1"},
      {"area exactly 0.001", "20", true, "0.001", "2", "0.001", "2", ""},
      {"urgency 9", "20", true, "0.5", "9", "0", "", ""},
      {"urgency without digits", "20", true, "0.5", "x", "0", "", "3"},
  };
  for (const TNalCase& c : cases) {
    SCOPED_TRACE(c.Nazev);
    TEtaz* e = PridejEtaz(*FSkup, "1");
    if (c.Drevina) PridejDrevinu(*e, "SM");
    SetPropTextByName(e, "VEK", c.Vek);
    SetPropTextByName(e, "PRO_P", c.ProP);
    SetPropTextByName(e, "PRO_NAL", c.ProNal);
    SetPropTextByName(e, "TV_P", c.TvP);
    SetPropTextByName(e, "TV_NAL", c.TvNal);
    EXPECT_EQ(GetPropTextByName(e, "NalehavostProPlanPece"), c.Vysledek);
    // Empties the group, so that the next case starts from a new storey 1 with nothing left from
    // this one.
    FSkup->GetEtazMN()->SmazVsechnyPrvkyVMnozine();
  }
}

TEST_F(PlanPece, PlannedInterventionsAndAfforestation) {
  TEtaz* e = PridejEtaz(*FSkup, "1");
  TDrevina* d = PridejDrevinu(*e, "SM");
  SetPropTextByName(e, "VEK", "30");
  SetPropTextByName(e, "PRO_P", "0.4");
  SetPropTextByName(e, "TV_P", "0.4");
  SetPropTextByName(d, "DR_TV", "12");
  // Cleaning is named without a volume. Thinning adds the volume of the species, here 12 from
  // DR_TV.
  EXPECT_EQ(GetPropTextByName(e, "PlanovanyZasah"), "prořezávka,probírka 12 m3");
  SetPropTextByName(e, "PRO_P", "0");
  SetPropTextByName(e, "TV_P", "0.001");   // not above 0.001 ha
  EXPECT_EQ(GetPropTextByName(e, "PlanovanyZasah"), "");

  // The lists are written in the form "number-name", and the plan text uses only the part after
  // the dash.
  Tabulka("Zp_TEZBY.db", {"Kod", "POPIS"}, {{"1", "1-holá seč"}});
  Tabulka("Druh_Zal.db", {"Kod", "POPIS"}, {{"2", "2-přirozená obnova"}});
  SetPropTextByName(e, "TO_ZPUSOB", "1");
  SetPropTextByName(d, "DR_TO", "30");
  SetPropTextByName(e, "ZAL_DRUH", "2");
  // Felling takes its volume from DR_TO, and afforestation follows as a second item after a comma.
  EXPECT_EQ(GetPropTextByName(e, "PlanovanyZasah"), "holá seč 30 m3,zalesnění přirozená obnova");
  // DR_TO still holds 30, so the volume alone must not bring the felling into the text.
  SetPropTextByName(e, "TO_ZPUSOB", "0");   // a stored "0" is no felling
  SetPropTextByName(e, "ZAL_DRUH", "-");
  EXPECT_EQ(GetPropTextByName(e, "PlanovanyZasah"), "");

  EXPECT_EQ(GetPropTextByName(e, "ZalesneniDoPece"), "");
  // The two species are added one by one; the text below lists them in this order.
  for (const auto& [dr, podil] : {std::pair{"SM", "60"}, std::pair{"BK", "40"}}) {
    auto* z = new TZalesneni();
    e->GetZalesneniMN()->AddElement(z);
    z->SetZAL_DR(dr);
    SetPropTextByName(z, "ZAL_DR_P", podil);
  }
  EXPECT_EQ(GetPropTextByName(e, "ZalesneniDoPece"), "SM 60%, BK 40%");
}

TEST_F(PlanPece, UrgencyFormsCompareTheCodeExactly) {
  TEtaz* e = PridejEtaz(*FSkup, "1");
  // Columns are the stored code, its _XML form and its _HOSP form. Code 4, for example, is
  // exported as 1 and shown as 2. A code outside 0 to 5, or one with a leading blank, gives empty
  // text in both.
  const char* const cases[][3] = {{"0", "0", "3"}, {"1", "1", "1"}, {"2", "0", "2"}, {"3", "0", "3"},
                                  {"4", "1", "2"}, {"5", "0", "1"}, {" 4", "", ""},   {"", "", ""}, {"6", "", ""}};
  for (const auto& c : cases) {
    for (const char* pole : {"PRO_NAL", "TV_NAL", "TVYB_NAL"}) {
      // Writes the slot directly, so that " 4" is tested exactly as it stands and no property
      // setter can tidy it first.
      e->NastavS(TEtaz::Rozlozeni().SlotPodleJmena(pole), c[0]);
      EXPECT_EQ(GetPropTextByName(e, std::string(pole) + "_XML"), c[1]) << pole << " '" << c[0] << "'";
      EXPECT_EQ(GetPropTextByName(e, std::string(pole) + "_HOSP"), c[2]) << pole << " '" << c[0] << "'";
    }
  }
  // Import is not the reverse of export: "2" is stored unchanged, while a stored 2 is exported as
  // 0.
  SetPropTextByName(e, "PRO_NAL_XML", "2");
  EXPECT_EQ(e->HodS(TEtaz::Rozlozeni().SlotPodleJmena("PRO_NAL")), "2");
}

TEST_F(PlanPece, AfforestationKindForms) {
  TEtaz* e = PridejEtaz(*FSkup, "1");
  EXPECT_EQ(GetPropTextByName(e, "ZAL_DRUH_xml"), "");   // "-" of a new storey
  // A blank import is turned into "-", the value a new storey has, which in turn is exported as
  // empty text.
  SetPropTextByName(e, "ZAL_DRUH_xml", "  ");
  EXPECT_EQ(GetPropTextByName(e, "ZAL_DRUH"), "-");
  SetPropTextByName(e, "ZAL_DRUH_xml", "3");
  EXPECT_EQ(GetPropTextByName(e, "ZAL_DRUH_Sumav"), "HP");
  // An afforestation area that was never set is exported as empty text and not as a zero.
  EXPECT_EQ(GetPropTextByName(e, "ZAL_P_xml"), "");
}

TEST_F(PlanPece, MeanHeightDescriptionAndPrintLines) {
  TEtaz* e = PridejEtaz(*FSkup, "1");
  SetPropTextByName(e, "VEK", "45");
  SetPropTextByName(e, "ZAKM", "9");
  for (const auto& [dr, zast, vyska] : {std::tuple{"SM", "50", "21"}, std::tuple{"BK", "30", "18"}, std::tuple{"JD", "20", "24"}}) {
    TDrevina* d = PridejDrevinu(*e, dr);
    SetPropTextByName(d, "ZAST", zast);
    SetPropTextByName(d, "VYSKA", vyska);
    SetPropTextByName(d, "TLOUSTKA", "20");
  }
  // The mean is weighted by share: 0.5 * 21 + 0.3 * 18 + 0.2 * 24 = 20.7, rounded to 21.
  EXPECT_EQ(GetPropTextByName(e, "PrumernaVyskaProPlanPece"), "21");   // 20.7
  PridejEtaz(*FSkup, "2");
  EXPECT_EQ(GetPropTextByName(FSkup, "PocetRadkuProPlanPece"), "6");
  // The text starts with age and stocking as V45Z9, then gives share, diameter and height for each
  // species.
  EXPECT_EQ(GetPropTextByName(e, "ETAZzkrPopis"), "V45Z9  SM 50%D20H21 BK 30%D20H18 JD 20%D20H24");
  // The Czech noun changes with the number, "části" for 2 and 4 but "částí" for 5. No parts and a
  // single part give no text.
  const std::pair<const char*, const char*> casti[] = {{"0", ""}, {"1", ""}, {"2", "2 části."}, {"4", "4 části."}, {"5", "5 částí."}};
  for (const auto& [n, text] : casti) {
    SetPropTextByName(FSkup, "PocetCasti", n);
    EXPECT_EQ(GetPropTextByName(FSkup, "PocetCastiSlovne"), text);
  }
  SetPropTextByName(FSkup, "PocetCasti", "1");
  // This variant does name a single part, where the one above stays empty.
  EXPECT_EQ(GetPropTextByName(FSkup, "PocetCastiSlovneDleLomnara"), "1 část.");
}

}  // namespace
}  // namespace dozizi::model::test
