// ochrana_test.cpp — the nature-protection codes of area elements: single codes, code sets, the combined
// text OCHR_PRIR and the report of codes the code lists lack.
#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "model/codes/kody.h"
#include "model/codes/kody_testutil.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

using Ochrana = TCiselnikTest;

// Writes codes to one group, carries them to another through the combined text alone, and then
// clears them.
TEST_F(Ochrana, ProtectionTextRoundTripsAndClears) {
  TPorostniSkupina g;
  // The plain property separates codes with "$" and the Lom form with "/". In the combined text
  // both sets appear with "/".
  SetPropTextByName(&g, "EVL_KOD", "5$7");
  SetPropTextByName(&g, "PO_KOD", "12");
  SetPropTextByName(&g, "NP_Z_KOD", "3");
  SetPropTextByName(&g, "NPP_KODLom", "4/9");
  SetPropTextByName(&g, "SCHU_KOD", "8");
  const std::string text = GetPropTextByName(&g, "OCHR_PRIR");
  // Kinds without a code are left out, and each entry ends with "; ", the last one included.
  EXPECT_EQ(text, "EVL:5/7; PO:12; NP-Z:3; NPP:4/9; SCHU:8; ");
  TPorostniSkupina h;
  SetPropTextByName(&h, "OCHR_PRIR", text);
  // The comparison also takes in kinds that were never set, so a value parsed into the wrong kind
  // would show up.
  for (const char* n : {"EVL_KOD", "NPP_KOD", "NPR_KOD", "PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "PP_KOD",
                        "PR_KOD", "SCHU_KOD"})
    EXPECT_EQ(GetPropTextByName(&h, n), GetPropTextByName(&g, n)) << n;
  // Empty text is not ignored: it removes the codes held before, down to an empty EVL set.
  SetPropTextByName(&h, "OCHR_PRIR", "");
  EXPECT_EQ(GetPropTextByName(&h, "OCHR_PRIR"), "");
  EXPECT_EQ(h.GetEVL_KODmn()->GetCount(), 0);
}

TEST_F(Ochrana, ProtectionKeysInAnyOrderFirstOccurrenceWinsNoTailMatches) {
  TPorostniSkupina g;
  // PO occurs twice, and the first value 3 is kept while 8 is dropped. NPP and NPR end in the keys
  // PP and PR, so a plain substring search would fill those two by mistake.
  SetPropTextByName(&g, "OCHR_PRIR", "NPP:4/9; NP:2; PO:3; PO:8; NPR:6");
  EXPECT_EQ(GetPropTextByName(&g, "PO_KOD"), "3");
  EXPECT_EQ(GetPropTextByName(&g, "NP_KOD"), "2");
  EXPECT_EQ(GetPropTextByName(&g, "PP_KOD"), "0");   // "PP:" is not the tail of "NPP:"
  EXPECT_EQ(GetPropTextByName(&g, "PR_KOD"), "0");
  EXPECT_EQ(GetPropTextByName(&g, "NPP_KODLom"), "4/9");
  EXPECT_EQ(GetPropTextByName(&g, "NPR_KOD"), "6");
  // The kinds come in the order of this form, not of the input, and NP is not named although its
  // code is 2.
  EXPECT_EQ(GetPropTextByName(&g, "OCHR_PRIR_sumava"), "PO NPP NPR ");
  // Resetting works on a group that belongs to no stand and leaves no entry of the combined text
  // behind.
  VynulujOchrPrirDleKategPor(g);
  EXPECT_EQ(GetOCHR_PRIR(g), "");
}

TEST_F(Ochrana, ProtectionExchangeFormsAndAZoneAlone) {
  TBezlesi b;
  // An empty set is exported as "0", and importing "0" below empties the set again instead of
  // storing a zero code.
  EXPECT_EQ(GetPropTextByName(&b, "EVL_KOD_XML"), "0");
  SetPropTextByName(&b, "EVL_KOD_XML", "10$20");
  EXPECT_EQ(GetPropTextByName(&b, "EVL_KODLom"), "10/20");
  SetPropTextByName(&b, "EVL_KOD_XML", "0");
  EXPECT_EQ(b.GetEVL_KODmn()->GetCount(), 0);
  SetPropTextByName(&b, "CHKO_Z_KOD", "2");
  // A zone is written out even when the area itself has no code, but the short list of kinds
  // ignores it.
  EXPECT_EQ(GetPropTextByName(&b, "OCHR_PRIR"), "CHKO-Z:2; ");
  EXPECT_EQ(GetPropTextByName(&b, "OCHR_PRIR_sumava"), "");
}

TEST_F(Ochrana, ProtectionNamesAndUnknownCodes) {
  // The PO list names even code 0, so that the two name properties can be told apart: one returns
  // "žádná" and the _HEL one stays empty.
  Tabulka("C_OCHR_PO.DB", {"Kod", "POPIS"}, {{"0", "žádná"}, {"12", "Šumava"}});
  Tabulka("C_OCHR_EVL.DB", {"Kod", "POPIS"}, {{"10", "Boubín"}, {"20", "Blanice"}});
  SetPropTextByName(FSkup, "EVL_KOD", "10$20");
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_Nazev_HEL"), "");
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_Nazev"), "žádná");
  // Names of several codes are joined by the separator "@$&", in the order of the codes.
  EXPECT_EQ(GetPropTextByName(FSkup, "EVL_NazevMN_HEL"), "Boubín@$&Blanice");
  SetPropTextByName(FSkup, "PO_KOD", "12");
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_Nazev_HEL"), "Šumava");
  // The mark *zz1* stands for a missing list, as opposed to *zz2* for a code missing from a list.
  EXPECT_EQ(GetPropTextByName(FSkup, "CHKO_Nazev"), "*zz1*0");   // no such list in the folder
  SetPropTextByName(FSkup, "EVL_KOD", "10$30");
  // The report names codes, not whole sets: of 10 and 30 only 30 is listed. CHKO is reported even
  // with code 0, since it has no list, while PO 12 is found and stays out.
  const std::string chyba = GetPropTextByName(FSkup, "ChybaVOchrPrir");
  EXPECT_NE(chyba.find("  CHKO=0 ,kod není v poradku."), std::string::npos);
  EXPECT_NE(chyba.find("  EVL=30 ,kod není v poradku."), std::string::npos);
  EXPECT_EQ(chyba.find("  PO="), std::string::npos);
  EXPECT_EQ(chyba.find("EVL=10"), std::string::npos);
}

}  // namespace
}  // namespace dozizi::model::test
