// plochyskupiny_test.cpp — a change of the stand group's area carried down into its storeys.
#include "model/calc/plochyskupiny.h"

#include <gtest/gtest.h>

#include <string>

#include "common/dotazf1.h"
#include "framework/propaccess.h"
#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

// Changes a group's area and checks what its storeys make of it: their own areas and the cleaning,
// felling and afforestation areas. Starting values go in before the change, because the new
// figures come from the ratio or equality to the old group area. The colour clAqua marks a value
// as entered by hand and keeps it from following. Questions raised on the way are answered by a
// scripted UI, in the order the answers were queued.
class SireniPlochy : public TUrovneTest {
 protected:
  // A group of the area given with n storeys.
  static TPorostniSkupina* Skupina(TStromSCiselniky& t, const std::string& psk, double plocha, int n) {
    TPorostniSkupina* s = PridejSkupinu(*t.por, psk);
    // The starting area is set while the group has no storeys, so it serves purely as the old area
    // of the later change.
    s->SetPlocha(plocha);
    for (int i = 0; i < n; ++i) {
      TEtaz* e = PridejEtaz(*s, "0" + std::to_string(i + 1));
      e->VlastnostiMNCreateKdyzNejsou();
      PridejDrevinu(*e, "SM")->VlastnostiMNCreateKdyzNejsou();
    }
    return s;
  }
  static TEtaz* E(TPorostniSkupina* s, int i) { return s->GetIEtaz(i); }
};

TEST_F(SireniPlochy, StoreyAreasFollowTheirShares) {
  TStromSCiselniky t;
  TPorostniSkupina* s = Skupina(t, "1", 1.0, 2);
  NastavI(*E(s, 0), "PODIL_ET", 60);
  NastavI(*E(s, 1), "PODIL_ET", 40);
  // 60 % of 1.5 is 0.9 and 40 % is 0.6.
  SetPSK_P_VUZ(*s, 1.5);
  EXPECT_DOUBLE_EQ(s->GetPlocha(), 1.5);
  EXPECT_DOUBLE_EQ(HodR(*E(s, 0), "ETAZ_PS"), 0.9);
  EXPECT_DOUBLE_EQ(HodR(*E(s, 1), "ETAZ_PS"), 0.6);
}

TEST_F(SireniPlochy, SingleStoreyTakesTheGroupAreaUnlessHandEntered) {
  TStromSCiselniky t;
  TPorostniSkupina* s = Skupina(t, "1", 2.0, 1);
  NastavR(*E(s, 0), "ETAZ_PS", 2.0);
  framework::SetPropTextByName(s, "PSK_P_VUZ", "2.5");
  EXPECT_DOUBLE_EQ(HodR(*E(s, 0), "ETAZ_PS"), 2.5);
  // From here the storey keeps 2.5 although the group grows to 3.0.
  E(s, 0)->SetBarva("ETAZ_PS", clAqua);
  SetPSK_P_VUZ(*s, 3.0);
  EXPECT_DOUBLE_EQ(HodR(*E(s, 0), "ETAZ_PS"), 2.5);
}

TEST_F(SireniPlochy, CleaningAreaThatFollowsIsRescaled) {
  TStromSCiselniky t;
  TPorostniSkupina* s = Skupina(t, "1", 2.0, 1);
  // The area scales by new over old: 0.4 * 3.0 / 2.0 = 0.6.
  NastavR(*E(s, 0), "PRO_P", 0.4);
  SetPSK_P_VUZ(*s, 3.0);
  EXPECT_DOUBLE_EQ(HodR(*E(s, 0), "PRO_P"), 0.6);
  // A hand-entered one stays.
  E(s, 0)->SetBarva("PRO_P", clAqua);
  // Doubling the group would give 1.2 if the colour were ignored.
  SetPSK_P_VUZ(*s, 6.0);
  EXPECT_DOUBLE_EQ(HodR(*E(s, 0), "PRO_P"), 0.6);
}

TEST_F(SireniPlochy, FellingAreaByItsShareAndAfdurureztionFollowingIt) {
  TStromSCiselniky t;
  TPorostniSkupina* s = Skupina(t, "1", 2.0, 1);
  TEtaz* e = E(s, 0);
  NastavR(*e, "TO_P", 0.5);
  // The stored share is applied to the new area: 0.25 * 4.0 = 1.0.
  NastavR(*e, "Podil_TO_P", 0.25);
  NastavS(*e->GetIDrevina(0), "ZpZadTO", "1");
  auto* z = new TZalesneni();
  e->GetZalesneniMN()->AddElement(z);
  z->SetZAL_DR("BK");
  NastavI(*z, "ZAL_DR_P", 100);
  // Equal to the old felling area, so it must end equal to the new one as well.
  NastavR(*z, "ZAL_P", 0.5);
  SetPSK_P_VUZ(*s, 4.0);
  EXPECT_DOUBLE_EQ(HodR(*e, "TO_P"), 1.0);
  EXPECT_DOUBLE_EQ(e->GetZAL_P(), 1.0);
  // Without a share the share is taken from the old areas first.
  TPorostniSkupina* s2 = Skupina(t, "2", 2.0, 1);
  // 0.5 / 2.0 gives the share 0.25, which is stored and then applied to 4.0.
  NastavR(*E(s2, 0), "TO_P", 0.5);
  NastavS(*E(s2, 0)->GetIDrevina(0), "ZpZadTO", "3");
  SetPSK_P_VUZ(*s2, 4.0);
  EXPECT_DOUBLE_EQ(HodR(*E(s2, 0), "Podil_TO_P"), 0.25);
  EXPECT_DOUBLE_EQ(HodR(*E(s2, 0), "TO_P"), 1.0);
}

TEST_F(SireniPlochy, AfdurureztionEqualToTheOldGroupAreaBecomesTheNewOne) {
  TStromSCiselniky t;
  TPorostniSkupina* s = Skupina(t, "1", 2.0, 1);
  TEtaz* e = E(s, 0);
  auto* z = new TZalesneni();
  e->GetZalesneniMN()->AddElement(z);
  NastavI(*z, "ZAL_DR_P", 100);
  // There is no felling area here, so the match with the old group area of 2.0 is what carries it
  // to 2.6.
  NastavR(*z, "ZAL_P", 2.0);
  SetPSK_P_VUZ(*s, 2.6);
  EXPECT_DOUBLE_EQ(e->GetZAL_P(), 2.6);
}

TEST_F(SireniPlochy, TinyNewAreaChangesNothing) {
  TStromSCiselniky t;
  TPorostniSkupina* s = Skupina(t, "1", 2.0, 1);
  NastavR(*E(s, 0), "ETAZ_PS", 2.0);
  // Deliberately different from the current 2.0, so that an overwrite of the old area would show.
  NastavR(*s, "StaraPlocha", 1.0);
  SetPSK_P_VUZ(*s, 0.0005);
  EXPECT_DOUBLE_EQ(s->GetPlocha(), 2.0);
  EXPECT_DOUBLE_EQ(HodR(*s, "StaraPlocha"), 1.0);
  EXPECT_DOUBLE_EQ(HodR(*E(s, 0), "ETAZ_PS"), 2.0);
}

TEST_F(SireniPlochy, ZeroOldAreaIsToldUntilAnsweredNo) {
  TStromSCiselniky t;
  TPorostniSkupina* a = Skupina(t, "1", 0.0, 1);
  TPorostniSkupina* b = Skupina(t, "2", 0.0, 1);
  TPorostniSkupina* c = Skupina(t, "3", 0.0, 1);
  dozizi::test::TScriptedUi ui;
  // Three groups but two answers: Yes leaves the notice on for the second group, No switches it
  // off, and the third group must pass without a question.
  ui.ExpectYesNoAll("je plocha skupiny rovna 0", ui::TAnswer::Yes)
      .ExpectYesNoAll("je plocha skupiny rovna 0", ui::TAnswer::No);
  for (TPorostniSkupina* s : {a, b, c}) SetPSK_P_VUZ(*s, 1.0);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_FALSE(NastaveniModelu().OznamovatNulovouPlochu);
  EXPECT_DOUBLE_EQ(HodR(*E(c, 0), "ETAZ_PS"), 0.0);   // nothing carried down
}

TEST_F(SireniPlochy, HandEnteredFellingAreaAskedOnceForAll) {
  TStromSCiselniky t;
  // An answer given for all outlives the call that asked, so it is cleared before the test and
  // again after it to keep other tests independent.
  common::ForgetAnswersForAll();
  dozizi::test::TScriptedUi ui;
  // One scripted answer serves both groups: NoToAll has to be remembered for the second.
  ui.ExpectYesNoAll("je plocha TO modrá, ale zpZadTO je 3.", ui::TAnswer::NoToAll);
  for (const char* psk : {"1", "2"}) {
    TPorostniSkupina* s = Skupina(t, psk, 2.0, 1);
    TEtaz* e = E(s, 0);
    NastavR(*e, "TO_P", 0.5);
    // The mark is set under TO_P_VUZ while the value itself is read and written as TO_P.
    e->SetBarva("TO_P_VUZ", clAqua);
    NastavS(*e->GetIDrevina(0), "ZpZadTO", "3");
    SetPSK_P_VUZ(*s, 4.0);
    EXPECT_DOUBLE_EQ(HodR(*e, "TO_P"), 0.5);
    // Answering no keeps the felling area at 0.5, turns the 3 into 2 and marks the species' DR_TO
    // as entered by hand.
    EXPECT_EQ(HodS(*e->GetIDrevina(0), "ZpZadTO"), "2");
    EXPECT_EQ(e->GetIDrevina(0)->GetBarva("DR_TO"), clAqua);
  }
  EXPECT_TRUE(ui.AllAnswered());
  common::ForgetAnswersForAll();
}

TEST_F(SireniPlochy, AreaQualityCodeTakesTheMeasuredOrTheFirstArea) {
  TStromSCiselniky t;
  TPorostniSkupina* s = Skupina(t, "1", 2.0, 1);
  NastavR(*s, "Vymera", 1.234);
  NastavR(*s, "Plocha0", 3.0);
  framework::SetPropTextByName(s, "PSK_KVAL_Vypocet", "1");
  // Code 1 takes Vymera rounded to two places, 1.234 to 1.23, and the storey follows; code 2 takes
  // Plocha0.
  EXPECT_DOUBLE_EQ(s->GetPlocha(), 1.23);
  EXPECT_DOUBLE_EQ(HodR(*E(s, 0), "ETAZ_PS"), 1.23);
  SetKVAL_Vypocet(*s, 2);
  EXPECT_DOUBLE_EQ(s->GetPlocha(), 3.0);
  // A new area of 0 keeps the area before.
  NastavR(*s, "Vymera", 0.0);
  SetKVAL_Vypocet(*s, 0);
  EXPECT_DOUBLE_EQ(s->GetPlocha(), 3.0);
}

}  // namespace
}  // namespace dozizi::model::test
