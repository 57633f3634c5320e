// nazvy_test.cpp — names of the codes of the level classes from small code lists, their diagnostic texts
// and the display forms built on them.
#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "model/barvy.h"
#include "model/codes/kody.h"
#include "model/codes/kody_testutil.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

using Nazvy = TCiselnikTest;

// Covers both the numeric and the worded form of a damage, and the felling name with its leading
// number cut off.
TEST_F(Nazvy, DamageAndFellingNames) {
  Tabulka("Cis_Posk.DB", {"Kod", "POPIS"}, {{"3", "loupání"}});
  Tabulka("Zp_TEZBY.db", {"Kod", "POPIS"}, {{"1", "1 - holá seč"}, {"2", "bez pomlčky"}});
  TEtaz* e = PridejEtaz(*FSkup, "1");
  TDrevina* d = PridejDrevinu(*e, "SM");
  auto* p = new TPoskozeni();
  // The damage is created with a plain new and handed to the set; the test itself never deletes
  // it.
  d->GetPoskozeniMN()->AddElement(p);
  p->SetPOSKOZ_D(3);
  SetPropTextByName(p, "POSKOZ_R", "20");
  EXPECT_EQ(GetPropTextByName(p, "POSKOZ_ciselne"), "3-20%");
  // The worded form puts the list's name in place of the code 3 and a blank before the dash, which
  // the numeric form lacks.
  EXPECT_EQ(GetPropTextByName(p, "POSKOZ_Slovne"), "loupání -20%");
  EXPECT_EQ(GetPropTextByName(d, "Poskozeni_Ciselne_sMezerou"), "3-20%");
  SetPropTextByName(e, "TO_ZPUSOB", "1");
  // The text is cut right after the dash and not trimmed, so "1 - holá seč" keeps its leading
  // blank. A name with no dash, as for code 2 below, is returned whole.
  EXPECT_EQ(GetPropTextByName(e, "TO_ZPUSOB_JenomNazev"), " holá seč");
  SetPropTextByName(e, "TO_ZPUSOB", "2");
  EXPECT_EQ(GetPropTextByName(e, "TO_ZPUSOB_JenomNazev"), "bez pomlčky");
  SetPropTextByName(e, "TO_ZPUSOB", "9");
  // Code 9 is not in the list, and the plain name property answers with the mark and the code.
  EXPECT_EQ(GetPropTextByName(e, "TO_ZPUSOB_nazev"), "*zz2*9");
}

TEST_F(Nazvy, SpeciesNamesAndTheirNumber) {
  // The two rows differ on purpose: spruce has no German abbreviation but has a number, beech the
  // other way round. Each fallback is thus met once.
  Tabulka("CIS_DREV.DB", {"CKOD", "POPIS_CS", "POP_NEMEC", "KOD_NEM", "Cislo_SLHP"},
          {{"SM", "smrk ztepilý", "Fichte", "", "1"}, {"BK", "buk lesní", "Buche", "Bu", ""}});
  TEtaz* e = PridejEtaz(*FSkup, "1");
  TDrevina* sm = PridejDrevinu(*e, "SM");
  TDrevina* bk = PridejDrevinu(*e, "BK");
  TDrevina* xx = PridejDrevinu(*e, "XX");
  EXPECT_EQ(GetPropTextByName(sm, "DR_NAZ"), "smrk ztepilý");
  // An empty KOD_NEM falls back to the German name, while beech below returns its abbreviation
  // "Bu". A species missing from the list gives the error mark instead of either.
  EXPECT_EQ(GetPropTextByName(sm, "Zkratka_nebo_Nazev_nemecky"), "Fichte");
  EXPECT_EQ(GetPropTextByName(bk, "Zkratka_nebo_Nazev_nemecky"), "Bu");
  EXPECT_EQ(GetPropTextByName(xx, "Zkratka_nebo_Nazev_nemecky"), "*zz2*XX");
  EXPECT_EQ(GetPropTextByName(sm, "Cislo_SLHP"), "1");
  // An empty column and a code missing from the list give 0 instead of a parse error.
  EXPECT_EQ(GetPropTextByName(bk, "Cislo_SLHP"), "0");
  EXPECT_EQ(GetPropTextByName(xx, "Cislo_SLHP"), "0");
}

// Uses a species outside any storey, so the colour code depends neither on the tree nor on a code
// list.
TEST_F(Nazvy, FellingCellColourAsItsStateCode) {
  TDrevina d;
  EXPECT_EQ(GetPropTextByName(&d, "DR_TObarva"), "-1");   // untracked
  // The property set is created before the colour is assigned; the read before this call gives -1
  // rather than a colour code. After it clAqua reads as 5.
  d.VlastnostiMNCreate();
  d.SetBarva("DR_TO", clAqua);
  EXPECT_EQ(GetPropTextByName(&d, "DR_TObarva"), "5");
}

TEST_F(Nazvy, LandKindsInOrder) {
  Tabulka("Cis_Bezl.db", {"Kod", "POPIS"}, {{"LS", "lesní sklad"}});
  auto* b = new TBezlesi();
  // The land element joins the stand first, so that the code list held by the unit can be reached
  // from it.
  FPor->GetBezlesiMN()->AddElement(b);
  SetPropTextByName(b, "BZL_DRUH", "LS");
  // The check answers with the text "True" or "False", so an unknown kind such as QQ yields
  // "False" and not an error mark.
  EXPECT_EQ(GetPropTextByName(b, "BZL_DRUHVPoradku"), "True");
  SetPropTextByName(b, "BZL_DRUH", "QQ");
  EXPECT_EQ(GetPropTextByName(b, "BZL_DRUHVPoradku"), "False");
}

TEST_F(Nazvy, OfficeNamesAndRegion) {
  // The list holds six-digit codes, but an office may be entered by its last four: "1234" finds
  // 201234.
  Tabulka("ORP.DB", {"Kod", "POPIS", "KN"}, {{"201234", "12-Strakonice", "CZ031"}, {"205555", "Praha", "CZ011"}});
  // The cadastre mode is set explicitly before each part of the test instead of relying on a
  // default.
  NastaveniModelu().Katastr6mist9Mist = "ku6mist";
  SetPropTextByName(FSkup, "LES_URAD", "1234");
  EXPECT_EQ(GetPropTextByName(FSkup, "LES_URAD_NazevBezCisla"), "Strakonice");
  EXPECT_EQ(GetPropTextByName(FSkup, "KRAJ"), "CZ031");
  SetPropTextByName(FSkup, "LES_URAD", "5555");
  // The row holds CZ011, yet the region comes out as CZ010, whereas CZ031 above passes unchanged.
  EXPECT_EQ(GetPropTextByName(FSkup, "KRAJ"), "CZ010");
  SetPropTextByName(FSkup, "LES_URAD", "205556");
  EXPECT_EQ(GetPropTextByName(FSkup, "KRAJ"), "*++");   // not in the list
  NastaveniModelu().Katastr6mist9Mist = "ku9mist";
  // Here the office is derived from a cadastre code in the nine-digit mode. No listed office
  // results, so the region is the same mark as for an unknown office.
  SetPropTextByName(FSkup, "LES_URAD_Z_KU_KOD", "19999900");
  EXPECT_EQ(GetPropTextByName(FSkup, "KRAJ"), "*++");
}

TEST_F(Nazvy, ManagementSetNamesFromTheTable) {
  // Management sets are read from an opened table in a slot, so writing the file alone would not
  // do. DoSlotu also keeps the table alive for as long as the unit uses it.
  DoSlotu(common::tciselnik::kTb_HS, "HS.DB", {"CISLO_HS", "NAZEV_HS", "SEST_DTO"}, {{"523", "živná", "N"}});
  TEtaz* e = PridejEtaz(*FSkup, "1");
  SetPropTextByName(e, "HS", "523");
  EXPECT_EQ(GetPropTextByName(e, "HS_nazev"), "živná");
  EXPECT_EQ(GetPropTextByName(e, "HS_JdeDoSestavDTO"), "False");
  SetPropTextByName(e, "HS", "131");
  // A set is left out of the reports only by an explicit "N"; one that is not listed counts as
  // included.
  EXPECT_EQ(GetPropTextByName(e, "HS_JdeDoSestavDTO"), "True");   // not listed
}

TEST_F(Nazvy, CadastreNameOfTheCurrentRow) {
  Tabulka("KU6.DB", {"Kod", "POPIS"}, {{"612345", "Lhota"}});
  SetPropTextByName(FSkup, "KU_KOD", "612345");
  // The stand has a single group, so row number 1 has to lead to it for the name to be found.
  FPor->PoradiAktualnihoVyuziti = 1;
  EXPECT_EQ(NazevAktualnihoKatastruZeSkupin(*FPor), "Lhota");
  EXPECT_EQ(GetPropTextByName(FSkup, "NazevKatastru"), "Lhota");
}

}  // namespace
}  // namespace dozizi::model::test
