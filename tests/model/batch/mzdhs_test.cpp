// mzdhs_test.cpp — MZD fills, the special MZD fill with its afdurureztion, management sets from the
// ZUDWin lists (derived once), and the selection by the MZD decree.
#include <gtest/gtest.h>

#include <string>

#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/opravyhodnot.h"
#include "model/calc/pravidla.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

class MzdHs : public TUrovneTest {};

// A storey that must carry MZD (age 100, spruce on 1M1, whose prescription is 5 %).
TEtaz* PovinnaEtaz(TStromSCiselniky& t, const std::string& psk) {
  TEtaz* e = t.Etaz(psk, "01");
  NastavS(*e->OwnerPorostniSkupina(), "LT", "1M1");
  NastavI(*PridejDrevinu(*e, "SM"), "ZAST", 100);
  NastavI(*e, "VEK", 100);
  // 40 differs from the prescribed 5, so a fill that changed this storey can be told from one that
  // skipped it.
  NastavI(*e, "MZD", 40);
  e->VlastnostiMNCreate();
  return e;
}

TEST_F(MzdHs, MzdFromTheManagementSetSparingHandEnteredOnlyWhereNamed) {
  TStromSCiselniky t;
  TEtaz* rucne = PovinnaEtaz(t, "1");
  // The aqua colour on "MZDs" marks the value as entered by hand. Only the first of the two fills
  // respects it; the second changes the number but leaves the colour.
  rucne->SetBarva("MZDs", clAqua);
  TEtaz* bila = PovinnaEtaz(t, "2");
  TEtaz* mlada = PovinnaEtaz(t, "3");
  // At 30 years MZD is not required. Both fills pass this storey over, so its 40 stays: they
  // replace values but do not clear them.
  NastavI(*mlada, "VEK", 30);
  ASSERT_TRUE(MusiBytMZD(*rucne));
  ASSERT_FALSE(MusiBytMZD(*mlada));
  batch::DoplnMZDDleHSkde999aNeniModre(*t.odd);
  EXPECT_EQ(HodI(*rucne, "MZD"), 40);
  EXPECT_EQ(HodI(*bila, "MZD"), 5);
  EXPECT_EQ(HodI(*mlada, "MZD"), 40);
  batch::DoplnMZDDleHS(*t.odd);
  EXPECT_EQ(HodI(*rucne, "MZD"), 5);
  EXPECT_EQ(rucne->GetBarva("MZDs"), clAqua);
  EXPECT_EQ(HodI(*mlada, "MZD"), 40);
}

TEST_F(MzdHs, SpecialFillReplacesTheAfdurureztionAboveTheLimit) {
  struct TPripad {
    std::int32_t hs;
    double plocha;
    std::int32_t mzd;
    bool nahrazeno;
  };
  // The MZD of the set is written whether or not the rows are replaced. For 125 an area of 0.2 is
  // above the limit and 0.15 is not; 265 is replaced even at 0.1, while 405 and 515 keep their row
  // at 0.5.
  for (const TPripad& p : {TPripad{125, 0.2, 10, true}, TPripad{125, 0.15, 10, false}, TPripad{405, 0.5, 30, false},
                           TPripad{265, 0.1, 20, true}, TPripad{515, 0.5, 40, false}}) {
    TStromSCiselniky t;
    TEtaz* e = PovinnaEtaz(t, "1");
    NastavI(*e, "HS", p.hs);
    auto* z = new TZalesneni();
    e->GetZalesneniMN()->AddElement(z);
    z->SetZAL_DR("SM");
    NastavI(*z, "ZAL_DR_P", 100);
    NastavR(*z, "ZAL_P", p.plocha);
    batch::DoplnMZDSpecialne(*t.odd);
    EXPECT_EQ(HodI(*e, "MZD"), p.mzd) << p.hs;
    TZalesneniMN* mn = e->GetZalesneniMN();
    if (!p.nahrazeno) {
      ASSERT_EQ(mn->GetCount(), 1) << p.hs << " " << p.plocha;
      // Comparing the pointer shows that the original row itself survived, not an equal copy.
      EXPECT_EQ(mn->GetAktualni(), z);
      continue;
    }
    ASSERT_EQ(mn->GetCount(), 3) << p.hs;
    const bool dvanact = p.hs == 125;
    const char* kody[] = {"BO", "DB", "BR"};
    const std::int32_t podily[] = {dvanact ? 90 : 80, dvanact ? 5 : 10, dvanact ? 5 : 10};
    double soucet = 0;
    for (int i = 0; i < 3; ++i) {
      auto* r = e->GetIZalesneni(i);
      EXPECT_EQ(common::BezMezer(r->GetZAL_DR()), kody[i]);
      EXPECT_EQ(HodI(*r, "ZAL_DR_P"), podily[i]);
      EXPECT_TRUE(r->BylNoveVytvoren());
      soucet += HodR(*r, "ZAL_P");
    }
    // The area is divided by the same shares, so the parts must add up to the replaced row: for
    // set 125, 0.2 becomes 0.18 + 0.01 + 0.01.
    EXPECT_NEAR(soucet, p.plocha, 1e-9);
    if (dvanact) {
      EXPECT_NEAR(HodR(*e->GetIZalesneni(0), "ZAL_P"), 0.18, 1e-9);
    }
  }
}

TEST_F(MzdHs, ManagementSetsDerivedOnceChangesToldAndFailuresKeepTheOldSet) {
  // This setting is not part of the tree, so the test fixes it before the derivation runs.
  NastaveniModelu().PocitatHSdleZUDWinPostaru = false;
  TZud t;
  t.Matice(1, {{5, "23"}});
  t.Pravidlo(1, "10", "SM");
  t.Drevina("SM", 100);
  NastavI(*t.et, "HS", 100);
  TEtaz* stejna = t.Etaz("2", "01");
  NastavS(*stejna->OwnerPorostniSkupina(), "LT", "3K");
  NastavI(*PridejDrevinu(*stejna, "SM"), "ZAST", 100);
  NastavI(*stejna, "HS", 23);
  TEtaz* chybna = t.Etaz("3", "01");
  NastavS(*chybna->OwnerPorostniSkupina(), "LT", "9Z");
  NastavI(*PridejDrevinu(*chybna, "SM"), "ZAST", 100);
  NastavI(*chybna, "HS", 451);
  dozizi::test::TScriptedUi ui;
  batch::UpravHSdleZUDWin(*t.odd);
  EXPECT_EQ(HodI(*t.et, "HS"), 23);
  EXPECT_EQ(HodI(*stejna, "HS"), 23);
  EXPECT_EQ(HodI(*chybna, "HS"), 451);
  // The three messages are not one for each storey: the change from 100 to 23 gives one, the
  // storey already on 23 none, and the unknown type 9Z two. Deriving the same storey twice would
  // repeat its error and raise the count.
  ASSERT_EQ(ui.Messages().size(), 3u);
  EXPECT_EQ(ui.Messages()[0], t.et->GetCeleOznaceni() + " 100  23");
  // The derivation's error once, then the storey that keeps its set.
  EXPECT_EQ(ui.Messages()[1], chybna->GetCeleOznaceni() + " : Lesni typ \"9Z\" neni v ZUDWin. ");
  EXPECT_NE(ui.Messages()[2].find(chybna->GetCeleOznaceni()), std::string::npos);
  EXPECT_NE(ui.Messages()[2].find("451"), std::string::npos);
}

// --- the decree selection

class VladNariz : public TUrovneTest {
 protected:
  // A group with one storey: age, stocking and species rows of HS 451 (code 45, minimum 25).
  TPorostniSkupina* Skupina(TStromSCiselniky& t, const std::string& psk, std::int32_t vek, std::int32_t zakm,
                            std::int32_t bk) {
    TEtaz* e = t.Etaz(psk, "01");
    NastavI(*e, "HS", 451);
    NastavI(*e, "VEK", vek);
    NastavI(*e, "ZAKM", zakm);
    NastavI(*PridejDrevinu(*e, "BK"), "ZAST", bk);
    NastavI(*PridejDrevinu(*e, "SM"), "ZAST", 100 - bk);
    return e->OwnerPorostniSkupina();
  }
};

TEST_F(VladNariz, BandOneKeepsOnlyQualifyingGroupsAndFreesOtherAreas) {
  TStromSCiselniky t;
  Skupina(t, "1", 5, 7, 30);       // too young
  Skupina(t, "2", 6, 7, 30);       // surplus 5, stocking 7: stays
  Skupina(t, "3", 6, 6, 30);       // stocking 6
  Skupina(t, "4", 30, 8, 40);      // BK counts 35 at most: surplus 10, stays
  Skupina(t, "5", 31, 8, 30);      // too old
  Skupina(t, "6", 10, 8, 29);      // surplus 4
  PridejSkupinu(*t.por, "7");      // no storeys
  t.por->GetBezlesiMN()->AddElement(new TBezlesi());
  t.por->GetJinyPozemekMN()->AddElement(new TJinyPozemek());
  t.por->GetOstatniMN()->AddElement(new TOstatni());
  // The surplus is the BK share, cut at 35, less the minimum of 25: 30 gives 5 and stays, 29 gives
  // 4 and goes. Ages 6 and 30 still pass, 5 and 31 do not; stocking 7 passes and 6 fails.
  batch::SmazPodleMZDDleVladNariz(*t.odd, 1, 0);
  TPorostniSkupinaMN* mn = t.por->GetPorostniSkupinaMN();
  ASSERT_EQ(mn->GetCount(), 2);
  EXPECT_EQ(common::BezMezer(t.por->GetIPorostniSkupina(0)->GetPSK()), "2");
  EXPECT_EQ(common::BezMezer(t.por->GetIPorostniSkupina(1)->GetPSK()), "4");
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 0);
  EXPECT_EQ(t.por->GetJinyPozemekMN()->GetCount(), 0);
  EXPECT_EQ(t.por->GetOstatniMN()->GetCount(), 0);
}

TEST_F(VladNariz, PlanAgeAndOtherBands) {
  TStromSCiselniky t;
  Skupina(t, "1", 3, 7, 30);
  Skupina(t, "2", 20, 8, 90);    // BK counts 35 at most: surplus 10
  // The last argument is added to the age: 3 + 3 = 6 just reaches the lower limit, so the first
  // group stays.
  batch::SmazPodleMZDDleVladNariz(*t.odd, 9, 3);   // no band: age and stocking only
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 2);
  // Now nothing is added, so the group aged 3 drops out. The other passes on age and stocking and
  // goes because its surplus of 10 does not belong to band 2.
  batch::SmazPodleMZDDleVladNariz(*t.odd, 2, 0);
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 0);
}

}  // namespace
}  // namespace dozizi::model::test
