// pruchody_test.cpp — stand passes over the area elements, removal of cancelled special statuses and of
// zero protection codes, and the tests on protection codes, categories and special statuses.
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

using Pruchody = TDoplneniTest;

// A question to the group: the kind of protection, the value sought, and whether it should match.
struct TOdpovidaCase {
  const char* Druh;
  const char* Hodnota;
  bool Vysledek;
};

TEST_F(Pruchody, ProtectionCodeAndZoneMatch) {
  SetPropTextByName(FSkup, "EVL_KODLom", "5/12");
  SetPropTextByName(FSkup, "CHKO_KOD", "4");
  SetPropTextByName(FSkup, "CHKO_Z_KOD", "2");
  // "*" asks for any code at all, and "0" for none. The kind is matched without regard to case or
  // outer blanks. An unknown kind behaves like one without a code: it matches "" but not "*".
  const TOdpovidaCase cases[] = {{" evl ", "12", true}, {"EVL", "5", true},   {"EVL", "1", false},
                                 {"EVL", "*", true},   {"PO", "*", false},   {"PO", "0", true},
                                 {"chko", "4", true},  {"NPP", "*", false},  {"XYZ", "", true},
                                 {"XYZ", "*", false}};
  for (const TOdpovidaCase& c : cases)
    EXPECT_EQ(KodVybraneOchrPrirOdpovida(*FSkup, c.Druh, c.Hodnota), c.Vysledek) << c.Druh << " / " << c.Hodnota;
  // Codes are compared whole, so 12 must not be found inside 120.
  SetPropTextByName(FSkup, "EVL_KODLom", "5/120");
  EXPECT_FALSE(KodVybraneOchrPrirOdpovida(*FSkup, " evl ", "12"));

  EXPECT_TRUE(KodVybraneZonyOdpovida(*FSkup, "CHKO", "2"));
  EXPECT_FALSE(KodVybraneZonyOdpovida(*FSkup, "CHKO", "3"));
  // An empty value puts no condition on the zone and matches although the zone is 2. For NP even
  // "*" matches with no zone set, unlike the test on codes above.
  EXPECT_TRUE(KodVybraneZonyOdpovida(*FSkup, "CHKO", ""));
  EXPECT_TRUE(KodVybraneZonyOdpovida(*FSkup, "NP", "*"));
  EXPECT_TRUE(KodVybraneZonyOdpovida(*FSkup, "PO", "0"));
}

TEST_F(Pruchody, EvlPoOrStatusMark) {
  EXPECT_FALSE(MaEVL_PO_Zvlst55_56(*FSkup));
  // Setting the statuses replaces the earlier ones, which is why 14 further down takes the mark
  // away again.
  FPor->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("56");
  EXPECT_TRUE(MaEVL_PO_Zvlst55_56(*FSkup));
  FPor->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("14");
  EXPECT_FALSE(MaEVL_PO_Zvlst55_56(*FSkup));
  // The protection code on the group is enough by itself, with status 14 still on the stand.
  SetPropTextByName(FSkup, "PO_KOD", "3");
  EXPECT_TRUE(MaEVL_PO_Zvlst55_56(*FSkup));
  EXPECT_TRUE(EZvl_st(*FPor, " 14 "));
  EXPECT_TRUE(ObsahujeKategorii(*FPor->GetKategorie1Mn(), "") == false);
}

TEST_F(Pruchody, ZeroCodesAreRemovedWithoutCreatingSets) {
  // Zeros stand on both sides of the 7, so removal has to cope with elements shifting as others
  // go.
  SetPropTextByName(FSkup, "EVL_KODLom", "0/7/0");
  TLesniMnozina* evl = FSkup->GetEVL_KODmn();
  // Makes the last zero the current element. It is about to be removed, and the set must then have
  // no current element rather than keep pointing at it.
  evl->SetAktualniPrvek(evl->Get(2));
  auto* b = new TBezlesi();
  FPor->GetBezlesiMN()->AddElement(b);
  SmazNulyVNasOchrPrir(*FPor);
  EXPECT_EQ(GetPropTextByName(FSkup, "EVL_KODLom"), "7");
  EXPECT_EQ(evl->GetAktualniPrvek(), nullptr);
  // The sets are asked for without being created; nullptr shows that the pass did not make empty
  // ones just to look into them.
  for (TSlotMN s : {TSlotMN::EVL, TSlotMN::NPP, TSlotMN::NPR}) EXPECT_EQ(b->MnozinaKdyzJe(s), nullptr);
  EXPECT_EQ(FSkup->MnozinaKdyzJe(TSlotMN::NPP), nullptr);
}

TEST_F(Pruchody, CancelledSpecialStatuses) {
  FPor->GetZvlStMn()->SetNovaZvlStVcetnePrekryvu("12/14/56/99/30/44");
  // Of the six statuses 12, 56, 30 and 44 are dropped. The second pass works on what is left and
  // also drops 99.
  SmazZruseneStatutyOchPrir(*FPor);
  EXPECT_EQ(FPor->GetZvlStMn()->GetZvlStVcetnePrekryvu(), "14/99");
  SmazZruseneStatutyOchPrirProPodyji(*FPor);
  EXPECT_EQ(FPor->GetZvlStMn()->GetZvlStVcetnePrekryvu(), "14");
}

TEST_F(Pruchody, OneValueForEveryAreaElement) {
  auto* b = new TBezlesi();
  FPor->GetBezlesiMN()->AddElement(b);
  auto* o = new TOstatni();
  FPor->GetOstatniMN()->AddElement(o);
  // The stand passes the value on to its groups, non-forest land and other areas alike.
  SetPropTextByName(FPor, "CHKO_Z_POR", "3");
  // The list type is spelled out because the three pointers have different classes and no common
  // type could be deduced.
  for (TLesniPrvek* e : std::initializer_list<TLesniPrvek*>{FSkup, b, o})
    EXPECT_EQ(GetPropTextByName(e, "CHKO_Z_KOD"), "3");
  // Reading the property on the stand does not return the value just spread; it stays "0".
  EXPECT_EQ(GetPropTextByName(FPor, "CHKO_Z_POR"), "0");
  SetPropTextByName(FPor, "CIS_TELpor", "12/15");
  for (TLesniPrvek* e : std::initializer_list<TLesniPrvek*>{FSkup, b, o})
    EXPECT_EQ(GetPropTextByName(e, "CISLO_TEL_Lom"), "12/15");
}

TEST_F(Pruchody, ProtectionPassOfNonForestLeavesTheGroups) {
  // One row for stand 7 a 1 with code 5 and a note; both passes and the note below draw on it.
  Tabulka(C::kTB_PorPO, "PorPO.DB", Ochrana("PO_KOD"), 5, {Radek(7, "a", "1", "", 1, 5, "ptačí oblast")});
  auto* b = new TBezlesi();
  FPor->GetBezlesiMN()->AddElement(b);
  b->SetBZL(1);
  // This pass fills the non-forest land and leaves the group at "0"; only the full pass after it
  // reaches the group.
  DoplnOchrPrirJenBzlJineOst(*FPor);
  EXPECT_EQ(GetPropTextByName(b, "PO_KOD"), "5");
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_KOD"), "0");
  DoplnOchrPrir(*FPor);
  EXPECT_EQ(GetPropTextByName(FSkup, "PO_KOD"), "5");
  // The note of the row goes into the text of the stand, once, although two elements carry the
  // code.
  DoplnPoznamkuDleKategPor(*FPor);
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "ptačí oblast");
}

}  // namespace
}  // namespace dozizi::model::test
