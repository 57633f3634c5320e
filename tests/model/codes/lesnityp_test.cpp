// lesnityp_test.cpp — stored forms of the natural forest region, the site type and target management set
// of an area element by its forest type, and the names of a stand's special statuses and codes.
#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "model/codes/doplneni.h"
#include "model/codes/doplneni_testutil.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;
using C = common::tciselnik;

using LesniTyp = TDoplneniTest;

// Each value is written through four property names but read straight from the slot, so formatting
// done in a getter cannot hide what is really stored.
TEST_F(LesniTyp, RegionIsStoredNormalised) {
  // Values shorter than two characters end up right-aligned in two places, so "3" and "3 " both
  // become " 3", while an inner blank as in "1 6" stays. Letters go to lower case, except that the
  // exact text "XXX" keeps its capitals; "Xxx" does not.
  const std::pair<const char*, const char*> cases[] = {
      {"3", " 3"}, {"3 ", " 3"}, {"XXX", "XXX"}, {"Xxx", "xxx"}, {"1 6", "1 6"}, {"16", "16"}, {"B", " b"}, {"2A", " 2a"}};
  for (const auto& [zadano, ulozeno] : cases) {
    for (const char* vlastnost : {"LES_OBL", "LES_OBL_XML", "LES_PODOBL", "LES_PODOBL_XML"}) {
      SetPropTextByName(FPor, vlastnost, zadano);
      // The _XML names share the slot of the plain name. For a name without that suffix find gives
      // npos, and substr then returns the whole name.
      const std::string pole = std::string(vlastnost).substr(0, std::string(vlastnost).find("_XML"));
      EXPECT_EQ(FPor->HodS(TPorost::Rozlozeni().SlotPodleJmena(pole)), ulozeno) << vlastnost << " := " << zadano;
    }
  }
}

TEST_F(LesniTyp, SiteTypeAndTargetSetByForestType) {
  Tabulka(C::ktb_PLT_LT, "PLT_LT.DB",
          {{"LT", db::TFieldType::Alpha, 5}, {"PLO", db::TFieldType::Alpha, 20}, {"PLT", db::TFieldType::Alpha, 4},
           {"CIHO", db::TFieldType::Alpha, 4}},
          2,
          {{S("3K"), S("3"), S("3Kh"), S("13")}, {S("4A"), S("3"), S("4Ab"), S("21")}, {S("4C"), S("3"), S("4Cc"), S("")}});
  // Of the site types in the first table only 4Cc is listed here, which is what decides below
  // whether a code is kept or cut to its group form.
  Tabulka("CIS_PLT.DB", {"Kod", "POPIS"}, {{"3K-", "kyselá"}, {"4Cc", "4C"}});
  // The rows above carry region "3", so the region has to be set before any lookup by forest type.
  SetPropTextByName(FPor, "LES_OBL", "3");
  struct TCase {
    const char* LT;
    const char* Plt;
    const char* Mirbe;
    const char* CilHs;
  };
  // For 3K the table gives 3Kh, which the site-type list lacks, so the second lookup returns 3K-.
  // For 4C it gives 4Cc, which is listed and therefore returned whole; its empty target set reads
  // as 0.
  const TCase cases[] = {{"3K", "3Kh", "3K-", "13"},   // a listed code is coarsened
                         {"3K1", "", "3K-", "0"},      // an unplaced type of the same group
                         {"4A", "4Ab", "4A-", "21"},   // not in the site-type list
                         {"4C", "4Cc", "4Cc", "0"},
                         {"5B", "", "5B-", "0"}};      // no row: the forest type's first two characters
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.LT);
    SetPropTextByName(FSkup, "LT", c.LT);
    EXPECT_EQ(GetPLTdleLT_z_tabulky(*FSkup), c.Plt);
    EXPECT_EQ(GetPLTdleLT_z_tabulkyAbyVyhovelMirbe(*FSkup), c.Mirbe);
    EXPECT_EQ(std::to_string(GetCIL_HSdleLT_z_tabulky(*FSkup)), c.CilHs);
  }
  // The loop left the forest type at 5B, which has no row, so the pass over the stand stores 5B-
  // in the group.
  DoplnPLTzLTAbyVyhovelMirbe(*FPor);
  EXPECT_EQ(GetPropTextByName(FSkup, "PLT"), "5B-");
  SetPropTextByName(FSkup, "LT", "3K");
  // This pass replaces the 5B- already stored; a filled site type does not stop it.
  DoplnPLTzLT(*FPor);
  DoplnCIL_HSzLT(*FPor);
  EXPECT_EQ(GetPropTextByName(FSkup, "PLT"), "3Kh");
  EXPECT_EQ(GetPropTextByName(FSkup, "CIL_HS"), "13");
  // Neither the property writes nor the filling passes have set the edited flag.
  EXPECT_FALSE(FSkup->GetBylEditovan());

  // Without a code-list holder.
  TPorostniSkupina volna;
  // A group outside any unit gets a marker text, or -11 for the number, so it can be told from a
  // missing row, which gives "" or 0.
  EXPECT_EQ(GetPLTdleLT_z_tabulky(volna), "není čísel");
  EXPECT_EQ(GetPLTdleLT_z_tabulkyAbyVyhovelMirbe(volna), "není čísel");
  EXPECT_EQ(GetCIL_HSdleLT_z_tabulky(volna), -11);
}

// No list is written here, so the result rests on the forest type alone: its first two characters
// and a dash, or just the dash when it is empty.
TEST_F(LesniTyp, UnplacedTypeWithoutSiteTypeList) {
  SetPropTextByName(FSkup, "LT", "3K");
  EXPECT_EQ(GetPLTdleLT_z_tabulkyAbyVyhovelMirbe(*FSkup), "3K-");
  SetPropTextByName(FSkup, "LT", "");
  EXPECT_EQ(GetPLTdleLT_z_tabulkyAbyVyhovelMirbe(*FSkup), "-");
}

TEST_F(LesniTyp, SpecialStatusAndCodeNames) {
  Tabulka("ZVL_STAT.DB", {"Kod", "POPIS"}, {{"1", "národní park"}, {"55", "evropsky významná lokalita"}});
  Tabulka("ZVL_St_Zkr.DB", {"Kod", "POPIS"}, {{"1", "NP"}, {"55", "EVL"}, {"70", " "}});
  Tabulka("SDR_POR.DB", {"Kod", "POPIS"}, {{"B", "bažantnice"}});
  Tabulka("CIS_PAOH.DB", {"Kod", "POPIS"}, {{"A", "pásmo A"}});
  // Code 70 has a blank short name. The three codes therefore give "NP /EVL", with one slash and
  // not two.
  FPor->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("1/70/55");
  EXPECT_EQ(GetPropTextByName(FPor, "ZVL_STATUT_nazev"), "NP /EVL");
  TZvlSt* np = FPor->GetIZvlSt(0);
  EXPECT_EQ(GetPropTextByName(np, "ZVL_ST_naz"), "národní park");
  // The same property name gives the full name on a single status but the short names on the
  // stand.
  EXPECT_EQ(GetPropTextByName(np, "ZVL_STATUT_nazev"), "národní park");
  EXPECT_EQ(GetPropTextByName(np, "ZVL_ST_Zkr"), "NP");
  SetPropTextByName(FPor, "SDR_POR", "B");
  // The code is entered with a blank and in lower case, yet its name is found under "A".
  SetPropTextByName(FPor, "PAS_OHR", " a");
  EXPECT_EQ(GetPropTextByName(FPor, "SDR_POR_nazev"), "bažantnice");
  EXPECT_EQ(GetPropTextByName(FPor, "PAS_OHR_nazev"), "pásmo A");
  SetPropTextByName(FPor, "SDR_POR", "Q");
  // A code absent from an existing list comes back behind the mark *zz2*, so the user still sees
  // which code it was.
  EXPECT_EQ(GetPropTextByName(FPor, "SDR_POR_nazev"), "*zz2*Q");
  TZvlSt volny;
  EXPECT_EQ(GetPropTextByName(&volny, "ZVL_ST_naz"), "");
}

TEST_F(LesniTyp, ShortNamesFallBackToTheFullList) {
  Tabulka("ZVL_STAT.DB", {"Kod", "POPIS"}, {{"1", "národní park"}});
  FPor->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("1");
  EXPECT_EQ(GetPropTextByName(FPor, "ZVL_STATUT_nazev"), "národní park");
}

}  // namespace
}  // namespace dozizi::model::test
