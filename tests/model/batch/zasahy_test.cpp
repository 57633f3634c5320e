// zasahy_test.cpp — thinning and felling volumes cleared by the stand's special statuses, urgencies and
// record identifiers cleared, tending areas of side-by-side storeys, felling-map values cleared.
#include <gtest/gtest.h>

#include <string>

#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/operace.h"
#include "model/calc/prepoctyetaze.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

// Tests build a storey with thinning data, run one batch operation on the whole compartment and
// read the stored properties back. The two helpers may be combined in either order.
class Zasahy : public TUrovneTest {
 protected:
  // A deductive storey of the stand with one species row holding a thinning volume.
  TEtaz* EtazSProbirkou(TStromSCiselniky& t, const std::string& psk) {
    TEtaz* e = t.Etaz(psk, "01");
    TDrevina* d = PridejDrevinu(*e, "SM");
    d->VlastnostiMNCreate();
    NastavI(*d, "DR_TV", 40);
    NastavI(*d, "N_ProcentoTV", 8);
    NastavI(*d, "N_ObjemHaTV", 20);
    // A colour other than the default is set on purpose, so that a test can see whether clearing
    // the volume also resets it to clInfoBk.
    d->SetBarva("DR_TV", clAqua);
    return e;
  }
  static void Statuty(TPorost& p, std::initializer_list<const char*> kody) {
    // Statuses are appended one by one to those the stand already has, so repeated calls add up.
    // The stand's set holds the new objects.
    for (const char* k : kody) {
      auto* z = new TZvlSt();
      p.GetZvlStMn()->AddElement(z);
      z->SetZVL_STATUT(k);
    }
  }
};

// The statuses join to "7/155", and the "55" inside 155 is enough to count as a bird area. The
// thinning volume of 40 therefore stays.
TEST_F(Zasahy, SpecialStatusesContainingBirdAreaAreASubstringTest) {
  TStromSCiselniky t;
  Statuty(*t.por, {"7", "155"});
  EXPECT_EQ(batch::ZvlStatutyPorostu(*t.por), "7/155");
  EXPECT_TRUE(batch::MaPtaciOblast(*t.por));
  TEtaz* e = EtazSProbirkou(t, "1");
  batch::SmazKubikyVProbirkachMimoPtObl(*t.odd);
  EXPECT_EQ(HodI(*e->GetIDrevina(0), "DR_TV"), 40);
}

// Statuses given to a stand and whether its thinning volumes should survive; Jmeno becomes part of
// the test name.
struct TStatuty {
  const char* Jmeno;
  std::vector<const char*> Kody;
  bool Ponecha;
};
// GoogleTest finds this overload through the parameter's namespace and prints the name in place of
// the raw bytes of the struct.
void PrintTo(const TStatuty& s, std::ostream* os) { *os << s.Jmeno; }
class ZasahyZvlSt7a56 : public Zasahy, public ::testing::WithParamInterface<TStatuty> {};

TEST_P(ZasahyZvlSt7a56, ThinningVolumesKeptOnlyWithBothStatuses) {
  TStromSCiselniky t;
  for (const char* k : GetParam().Kody) Statuty(*t.por, {k});
  TEtaz* e = EtazSProbirkou(t, "1");
  // Building the storey may already have marked it as edited. Clearing the flag here lets the
  // checks below show what the operation itself did.
  e->SetBylEditovan(false);
  batch::SmazKubikyVProbirkachMimoZvlST7azaroven56(*t.odd);
  TDrevina* d = e->GetIDrevina(0);
  if (GetParam().Ponecha) {
    EXPECT_EQ(HodI(*d, "DR_TV"), 40);
    EXPECT_FALSE(e->GetBylEditovan());
  } else {
    // Clearing covers the volume, its percentage and its volume per hectare, resets the colour,
    // and marks both the storey and the species row as edited. A storey that keeps its volumes
    // must stay unmarked.
    EXPECT_EQ(HodI(*d, "DR_TV"), 0);
    EXPECT_EQ(HodI(*d, "N_ProcentoTV"), 0);
    EXPECT_EQ(HodI(*d, "N_ObjemHaTV"), 0);
    EXPECT_EQ(d->GetBarva("DR_TV"), clInfoBk);
    EXPECT_TRUE(e->GetBylEditovan());
    EXPECT_TRUE(d->GetBylEditovan());
  }
}

// Status 156 must not pass for 56: this operation compares whole statuses, unlike the bird-area
// test above.
INSTANTIATE_TEST_SUITE_P(Statuty, ZasahyZvlSt7a56,
                         ::testing::Values(TStatuty{"Both7And56", {"7", "56"}, true},
                                           TStatuty{"Only56", {"56"}, false},
                                           TStatuty{"Only7", {"7"}, false},
                                           TStatuty{"SevenAnd156", {"7", "156"}, false}),
                         [](const ::testing::TestParamInfo<TStatuty>& i) { return std::string(i.param.Jmeno); });

TEST_F(Zasahy, InductiveStoreysKeepThinningVolumes) {
  TStromSCiselniky t;
  Statuty(*t.por, {"6"});   // a special status that makes the felling inductive
  TEtaz* e = EtazSProbirkou(t, "1");
  // The stand has no bird-area status and this operation does not spare such stands by its name
  // anyway, so the inductive felling is what keeps the 40.
  batch::SmazKubikyVProbirkachVcetnePtObl(*t.odd);
  EXPECT_EQ(HodI(*e->GetIDrevina(0), "DR_TV"), 40);
}

TEST_F(Zasahy, UrgenciesWithoutAreaClearedUnlessAVolumeRemains) {
  TStromSCiselniky t;
  TEtaz* s = t.Etaz("1", "01");
  NastavS(*s, "TO_NAL", "1");
  NastavS(*s, "TV_NAL", "2");
  // The first storey has no area at all, but its felling volume of 12 keeps TO_NAL; TV_NAL has
  // neither area nor volume and is cleared. In the second storey the thinning area of 0.5 does the
  // same for TV_NAL.
  NastavI(*PridejDrevinu(*s, "SM"), "DR_TO", 12);
  TEtaz* bez = t.Etaz("2", "01");
  NastavS(*bez, "TO_NAL", "1");
  NastavS(*bez, "TV_NAL", "2");
  NastavR(*bez, "TV_P", 0.5);
  batch::SmazTO_NALiTV_NALKdeNeniPlocha(*t.odd);
  EXPECT_EQ(HodS(*s, "TO_NAL"), "1");
  EXPECT_EQ(HodS(*s, "TV_NAL"), "");
  EXPECT_EQ(HodS(*bez, "TO_NAL"), "");
  EXPECT_EQ(HodS(*bez, "TV_NAL"), "2");
  // The zero is recognised with blanks around it and is cleared although the volume of 12 is still
  // there.
  NastavS(*s, "TO_NAL", " 0 ");
  batch::Smaz0TO_NALi(*t.odd);
  EXPECT_EQ(HodS(*s, "TO_NAL"), "");
}

TEST_F(Zasahy, SideBySideStoreysTendingAreaFromStocking) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz("1", "01");
  TEtaz* druha = PridejEtaz(*e->OwnerPorostniSkupina(), "02");
  for (TEtaz* x : {e, druha}) {
    NastavS(*x, "EtVedle", "A");
    NastavI(*x, "ZAKM", 8);
    NastavR(*x, "ETAZ_PS", 0.5);
  }
  NastavR(*e, "PRO_P", 0.5);
  NastavR(*e, "TV_P", 0.50001);   // differs at the fifth decimal
  TEtaz* sama = t.Etaz("2", "01");
  NastavS(*sama, "EtVedle", "A");
  NastavI(*sama, "ZAKM", 8);
  NastavR(*sama, "ETAZ_PS", 0.5);
  NastavR(*sama, "PRO_P", 0.5);
  // An area equal to ETAZ_PS is reduced by the stocking: 0.5 * 8 / 10 = 0.4. TV_P differs from 0.5
  // by 0.00001, so it is not taken as the full area and stays.
  batch::PlVychEtaz(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*e, "PRO_P"), 0.4);
  EXPECT_DOUBLE_EQ(HodR(*e, "TV_P"), 0.50001);
  EXPECT_DOUBLE_EQ(HodR(*sama, "PRO_P"), 0.5);   // a group of one storey
}

TEST_F(Zasahy, RecordIdentifiersAndMapValuesCleared) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz("1", "01");
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "Id_TV", 7);
  NastavI(*d, "Id_TO", 8);
  batch::SmazID_TOaID_TV(*t.odd);
  EXPECT_EQ(HodI(*d, "Id_TV"), 0);
  EXPECT_EQ(HodI(*d, "Id_TO"), 0);
  TPorostniSkupina* s = e->OwnerPorostniSkupina();
  NastavR(*s, "TO_P_P0135", 0.7);
  NastavR(*s, "Proc_P0135", 50);
  NastavR(*s, "ProcTO_P0135", 80);
  // Just the transferred area is zeroed; both percentages stay, because a later transfer reads
  // them again.
  batch::Nuluj_P0135(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*s, "TO_P_P0135"), 0);
  EXPECT_DOUBLE_EQ(HodR(*s, "Proc_P0135"), 50);
  EXPECT_DOUBLE_EQ(HodR(*s, "ProcTO_P0135"), 80);
}

}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

class ZasahyMapa : public TUrovneTest {};

// A percentage of 0 is treated as not set: the transfer uses 100, so 0.7 goes over in full, and
// writes the 100 back to the group. Once 50 is set, an area of 0.8 gives 0.8 * 50 / 100 = 0.4.
TEST_F(ZasahyMapa, ZeroPercentTransfersAtHundredAndStoresIt) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz("1", "01");
  NastavI(*e, "VEK", 90);
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "DR_TO", 200);
  TPorostniSkupina* s = e->OwnerPorostniSkupina();
  NastavR(*s, "TO_P_P0135", 0.7);
  dozizi::test::TScriptedUi ui;
  batch::VlozPlochyZasahu_P0135(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*s, "Proc_P0135"), 100);
  EXPECT_DOUBLE_EQ(HodR(*s, "ProcTO_P0135"), 100);
  EXPECT_DOUBLE_EQ(HodR(*e, "TO_P"), 0.7);
  // Cleared map values keep the percentages for the next transfer.
  batch::Nuluj_P0135(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*s, "TO_P_P0135"), 0);
  NastavR(*s, "Proc_P0135", 50);
  NastavR(*s, "TO_P_P0135", 0.8);
  batch::VlozPlochyZasahu_P0135(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*e, "TO_P"), 0.4);
}

TEST_F(ZasahyMapa, FellingVolumesScaledUnderBarkAndTheSwitchRestored) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz("1", "01");
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "DR_TO", 201);
  TPorostniSkupina* s = e->OwnerPorostniSkupina();
  NastavR(*s, "ProcTO_P0135", 50);
  NastaveniModelu().OdkorneneObjemy = true;
  vlozKubikyTO_P0135(*s);
  EXPECT_TRUE(NastaveniModelu().OdkorneneObjemy);
  // Half of 201 is 100.5. Scaling a value already reduced for bark would give another result, so
  // the switch has to be off during the calculation and back on after it.
  EXPECT_EQ(HodI(*d, "DR_TO"), 100);   // 100.5 to the even neighbour, on the stored value
}

// At three decimals 0.5004 equals 0.5, so nothing is written, not even the 50 percent that would
// give 0.25, and the storey stays unedited. With 0.6 the areas differ and 0.6 * 50 / 100 = 0.3 is
// stored.
TEST_F(ZasahyMapa, ThinningAreaEqualAtThreeDecimalsLeavesTheGroup) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz("1", "01");
  NastavR(*e, "TV_P", 0.5004);
  TPorostniSkupina* s = e->OwnerPorostniSkupina();
  s->FPlochyP0135[0] = 0.5;
  NastavR(*s, "Proc_P0135", 50);
  e->SetBylEditovan(false);
  dozizi::test::TScriptedUi ui;
  model::VlozPlochyZasahu_P0135(*s);
  EXPECT_DOUBLE_EQ(HodR(*e, "TV_P"), 0.5004);
  EXPECT_FALSE(e->GetBylEditovan());
  EXPECT_TRUE(ui.Messages().empty());
  // A different one is written by the percentage.
  s->FPlochyP0135[0] = 0.6;
  model::VlozPlochyZasahu_P0135(*s);
  EXPECT_DOUBLE_EQ(HodR(*e, "TV_P"), 0.3);
}

// The edited mark is set even when there was nothing to cancel, so it cannot be taken as a sign
// that a value changed. The second run clears areas and urgency alike.
TEST_F(ZasahyMapa, CancellingEverythingMarksEvenAnEmptyStoreyEdited) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz("1", "01");
  e->SetBylEditovan(false);
  batch::SmazVsechnyZasahy(*t.odd);
  EXPECT_TRUE(e->GetBylEditovan());
  NastavR(*e, "TO_P", 0.3);
  NastavR(*e, "PRO_P", 0.2);
  NastavS(*e, "TV_NAL", "1");
  batch::SmazVsechnyZasahy(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*e, "TO_P"), 0);
  EXPECT_DOUBLE_EQ(HodR(*e, "PRO_P"), 0);
  EXPECT_EQ(HodS(*e, "TV_NAL"), "");
}

}  // namespace
}  // namespace dozizi::model::test
