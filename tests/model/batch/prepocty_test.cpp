// prepocty_test.cpp — storey areas, shares, reduced areas, stocking and stocks recomputed from the stand
// group's area, and the change flags.
#include <gtest/gtest.h>

#include <string>

#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/operace.h"
#include "model/calc/plochyskupiny.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

// Recomputes storey areas, shares, stocking and stocks from one another and checks the results
// against hand-worked numbers. Each test sets a group area and a storey area through Etaz, which
// also creates the properties that the colours need. A batch function then walks the compartment,
// or a calculation is called on a single group, and the storey and its rows are read back. Colours
// steer much of it: clAqua marks a hand-entered value, which some operations respect and others
// overwrite. Several tests call operations in sequence on the same tree, so their later steps rely
// on what the earlier ones left.
class Prepocty : public TUrovneTest {
 protected:
  // A storey in a new group of the area given.
  static TEtaz* Etaz(TStromSCiselniky& t, const std::string& psk, double plocha, double ps) {
    TEtaz* e = t.Etaz(psk, "01");
    e->OwnerPorostniSkupina()->SetPlocha(plocha);
    NastavR(*e, "ETAZ_PS", ps);
    e->VlastnostiMNCreateKdyzNejsou();
    return e;
  }
};

TEST_F(Prepocty, StoreyAreaEqualToTheGroupAtThreeDecimalsIsLeft) {
  TStromSCiselniky t;
  // At three decimals 1.2004 equals the group's 1.200 and the storey is skipped, while 1.2006
  // becomes 1.201 and counts as different.
  TEtaz* rovna = Etaz(t, "1", 1.20, 1.2004);
  TEtaz* jina = Etaz(t, "2", 1.20, 1.2006);
  for (TEtaz* e : {rovna, jina}) NastavI(*e, "PODIL_ET", 100);
  batch::prepoctiPodil_EtAEtaz_PS(*t.odd);
  EXPECT_EQ(HodI(*rovna, "PODIL_ET"), 100);
  EXPECT_EQ(HodI(*jina, "PODIL_ET"), 100);   // 1.2006 / 1.20 rounds to 100 too: look at the stocks instead
  TDrevina* d1 = PridejDrevinu(*rovna, "SM");
  TDrevina* d2 = PridejDrevinu(*jina, "SM");
  NastavI(*d1, "DR_ZAS_CEL", 600);
  NastavI(*d2, "DR_ZAS_CEL", 600);
  batch::prepoctiDR_ZAS_HA(*t.odd);
  EXPECT_EQ(HodI(*d1, "DR_ZAS_HA"), 0);     // skipped
  EXPECT_EQ(HodI(*d2, "DR_ZAS_HA"), 500);   // 600 / 1.2006
}

TEST_F(Prepocty, StockPerHectareRoundsHalvesToEven) {
  TStromSCiselniky t;
  // The storey's area must differ from the group's, otherwise the row would be skipped and no
  // rounding would take place.
  TEtaz* e = Etaz(t, "1", 2.5, 2.0);
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "DR_ZAS_CEL", 501);
  batch::prepoctiDR_ZAS_HA(*t.odd);
  // 501 / 2.0 is 250.5 and goes down to the even 250; 503 / 2.0 is 251.5 and goes up to 252.
  EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), 250);
  NastavI(*d, "DR_ZAS_CEL", 503);
  batch::prepoctiDR_ZAS_HA(*t.odd);
  EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), 252);
  NastavI(*d, "DR_ZAS_HA", 100);
  batch::prepoctiDR_ZAS_CEL(*t.odd);
  // The opposite direction uses the same storey area: 100 per hectare on 2.0 ha make 200.
  EXPECT_EQ(HodI(*d, "DR_ZAS_CEL"), 200);
}

TEST_F(Prepocty, HandEnteredShareSetsTheAreaUnlessBothAreHandEntered) {
  TStromSCiselniky t;
  TEtaz* e = Etaz(t, "1", 2.35, 1.0);
  NastavI(*e, "PODIL_ET", 40);
  e->SetBarva("PODIL_ET", clAqua);
  batch::prepoctiPodil_EtAEtaz_PS(*t.odd);
  // The blue share is the source here: 40 % of 2.35 ha are 0.94 ha, which replaces the former 1.0.
  EXPECT_DOUBLE_EQ(HodR(*e, "ETAZ_PS"), 0.94);
  NastavR(*e, "ETAZ_PS", 1.0);
  // With both values blue there is no telling which one to derive, so neither may move.
  e->SetBarva("ETAZ_PS", clAqua);
  batch::prepoctiPodil_EtAEtaz_PS(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*e, "ETAZ_PS"), 1.0);
  EXPECT_EQ(HodI(*e, "PODIL_ET"), 40);
  e->SetBarva("PODIL_ET", clInfoBk);
  batch::prepoctiPodil_EtAEtaz_PS(*t.odd);
  // With only the area blue the share is derived from it: 1.0 / 2.35 is 42.6 %, rounded to 43.
  EXPECT_EQ(HodI(*e, "PODIL_ET"), 43);
}

TEST_F(Prepocty, StockingOfAPartialStoreyRisesAndIsCappedWithoutStock) {
  TStromSCiselniky t;
  TEtaz* se = Etaz(t, "1", 1.0, 0.5);
  NastavI(*se, "ZAKM", 6);
  NastavI(*PridejDrevinu(*se, "SM"), "DR_ZAS_CEL", 100);
  TEtaz* bez = Etaz(t, "2", 1.0, 0.5);
  NastavI(*bez, "ZAKM", 6);
  batch::prepoctiPodil_ET_parcPl_ZakmNaPS_ET(*t.odd);
  // Stocking 6 on half of the group becomes 6 × 1.0 / 0.5 = 12. The storey without any stock would
  // reach 12 too, but is held at 10.
  EXPECT_EQ(HodI(*se, "ZAKM"), 12);
  EXPECT_EQ(HodI(*se, "PODIL_ET"), 50);
  // The stock per hectare relates to the storey's own area: 100 on 0.5 ha make 200.
  EXPECT_EQ(HodI(*se->GetIDrevina(0), "DR_ZAS_HA"), 200);
  EXPECT_EQ(HodI(*bez, "ZAKM"), 10);
  // The group's reduced areas follow: one storey takes the whole group.
  EXPECT_DOUBLE_EQ(HodR(*se, "ETAZ_PP"), 1.0);
}

// A storey or group area of 0 would divide by zero: such a storey stays as it is.
TEST_F(Prepocty, ZeroStoreyOrGroupAreaLeavesTheStoreyUnchanged) {
  TStromSCiselniky t;
  TEtaz* nulova = Etaz(t, "1", 1.0, 0.0);
  NastavI(*nulova, "ZAKM", 6);
  NastavI(*nulova, "PODIL_ET", 30);
  TDrevina* d = PridejDrevinu(*nulova, "SM");
  NastavI(*d, "DR_ZAS_CEL", 100);
  NastavI(*d, "DR_ZAS_HA", 77);
  // The counterpart of the first storey: here the group has no area while the storey has one, so
  // both divisors are covered.
  TEtaz* vNulove = Etaz(t, "2", 0.0, 0.5);
  NastavI(*vNulove, "ZAKM", 6);
  NastavI(*vNulove, "PODIL_ET", 30);
  dozizi::test::TScriptedUi ui;
  batch::prepoctiPodil_ET_parcPl_ZakmNaPS_ET(*t.odd);
  batch::prepoctiPodil_ET_parcPl_ZAS_CEL_NaPS_ET(*t.odd);
  batch::prepoctiDR_ZAS_HA(*t.odd);
  for (TEtaz* e : {nulova, vNulove}) {
    EXPECT_EQ(HodI(*e, "ZAKM"), 6);
    EXPECT_EQ(HodI(*e, "PODIL_ET"), 30);
  }
  EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), 77);
  // The share divides by the group's area only.
  batch::prepoctiPodil_EtAEtaz_PS(*t.odd);
  // A group without area cannot give a share, so the 30 stays. The other storey has 0 ha in a
  // group of 1 ha, a valid division that yields 0.
  EXPECT_EQ(HodI(*vNulove, "PODIL_ET"), 30);
  EXPECT_EQ(HodI(*nulova, "PODIL_ET"), 0);
  // No message means that no step ran into an error which was then caught and shown.
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(Prepocty, OneStoreyGroupsTakeTheWholeGroupOthersStay) {
  TStromSCiselniky t;
  TEtaz* jedna = Etaz(t, "1", 1.7, 0.3);
  // Even a hand-entered area is overwritten here, since a single storey has to cover its whole
  // group.
  jedna->SetBarva("ETAZ_PS", clAqua);
  TEtaz* a = Etaz(t, "2", 2.0, 0.5);
  TEtaz* b = PridejEtaz(*a->OwnerPorostniSkupina(), "02");
  NastavR(*b, "ETAZ_PS", 0.4);
  batch::UJednoEtPSKDejPodil100aPlochuEtRovnouPSK_P(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*jedna, "ETAZ_PS"), 1.7);
  EXPECT_EQ(HodI(*jedna, "PODIL_ET"), 100);
  // A group with two storeys is left alone, even though 0.5 and 0.4 do not add up to its 2.0 ha.
  EXPECT_DOUBLE_EQ(HodR(*a, "ETAZ_PS"), 0.5);
  EXPECT_DOUBLE_EQ(HodR(*b, "ETAZ_PS"), 0.4);
}

TEST_F(Prepocty, ReducedAreasByStockingShare) {
  TStromSCiselniky t;
  TEtaz* a = Etaz(t, "1", 1.0, 1.0);
  TEtaz* b = PridejEtaz(*a->OwnerPorostniSkupina(), "02");
  PridejDrevinu(*a, "SM");
  PridejDrevinu(*b, "BK");
  NastavR(*b, "ETAZ_PS", 1.0);
  NastavI(*a, "ZAKM", 8);
  NastavI(*b, "ZAKM", 2);
  batch::prepoctiETAZ_PPzPSK_PdleZUR(*t.odd);
  // The group's 1.0 ha is split by stocking: 8 of 10 parts give 0.8 and 2 of 10 give 0.2.
  EXPECT_DOUBLE_EQ(HodR(*a, "ETAZ_PP"), 0.8);
  EXPECT_DOUBLE_EQ(HodR(*b, "ETAZ_PP"), 0.2);
  // The group is flagged as edited although the areas were written to its storeys.
  EXPECT_TRUE(a->OwnerPorostniSkupina()->GetBylEditovan());
  // A side-by-side storey keeps its own area; the rest goes to the others.
  NastavS(*b, "EtVedle", "A");
  NastavR(*b, "ETAZ_PS", 0.3);
  batch::prepoctiETAZ_PPzPSK_PdleZUR(*t.odd);
  // The side-by-side storey takes its own 0.3 out first, and the remaining 0.7 goes to the other
  // storey whatever the stockings are.
  EXPECT_DOUBLE_EQ(HodR(*a, "ETAZ_PP"), 0.7);
  EXPECT_DOUBLE_EQ(HodR(*b, "ETAZ_PP"), 0.3);
}

TEST_F(Prepocty, SharesSetTheStoreyAreasAndBothHandEnteredIsReported) {
  TStromSCiselniky t;
  TEtaz* a = Etaz(t, "1", 1.5, 0);
  TEtaz* b = PridejEtaz(*a->OwnerPorostniSkupina(), "02");
  NastavI(*a, "PODIL_ET", 60);
  NastavI(*b, "PODIL_ET", 40);
  ETAZ_PSzPSK_P(*a->OwnerPorostniSkupina());
  // The areas come from the shares: 60 % and 40 % of 1.5 ha.
  EXPECT_DOUBLE_EQ(HodR(*a, "ETAZ_PS"), 0.9);
  EXPECT_DOUBLE_EQ(HodR(*b, "ETAZ_PS"), 0.6);
  b->VlastnostiMNCreateKdyzNejsou();
  b->SetBarva("ETAZ_PS", clAqua);
  b->SetBarva("PODIL_ET", clAqua);
  dozizi::test::TScriptedUi ui;
  // With both values of the second storey blue, the calculation has no free value to set and
  // reports the storey by its full designation.
  ETAZ_PSzPSK_P(*a->OwnerPorostniSkupina());
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0], "U etáže " + b->GetCeleOznaceni() + " je modrá jak ETAZ_PS tak PODIL_ET. Nebude nic měměno.");
}

TEST_F(Prepocty, ChangeFlagsFromAreasAndFromColours) {
  TStromSCiselniky t;
  // 2.004 differs from the group's 2.0 only in the third decimal and must still count as the full
  // area, so its change flag is set.
  TEtaz* e = Etaz(t, "1", 2.0, 2.004);
  NastavR(*e, "PRO_P", 0.5);
  NastavR(*e, "TV_P", 2.0);
  NastavR(*e, "TO_P", 0.5);
  // PRO_P and TO_P both cover only 0.5 ha, but TO_P is flagged all the same; the test gives it
  // this entry in the species row, with spaces around the digit.
  NastavS(*PridejDrevinu(*e, "SM"), "ZpZadTO", " 3 ");
  nastavZdaMenitPlochy(*t.odd);
  EXPECT_EQ(HodI(*e, "ETAZ_PSMenit"), 1);
  EXPECT_EQ(HodI(*e, "PRO_PMenit"), 0);
  EXPECT_EQ(HodI(*e, "TV_PMenit"), 1);
  EXPECT_EQ(HodI(*e, "TO_PMenit"), 1);
  doplnPodil_TO_P(*t.odd);
  // The divisor is the group's 2.0 ha: 0.5 / 2.0 is exactly 0.25, which the storey's 2.004 would
  // not give.
  EXPECT_DOUBLE_EQ(HodR(*e, "Podil_TO_P"), 0.25);
  e->SetBarva("ETAZ_PS", clAqua);
  NastavZdaMenitPodleBarev(*t.odd);
  // The flags are now set anew from the colours: the blue area loses its flag and the uncoloured
  // PRO_P gains one, both the reverse of the result above.
  EXPECT_EQ(HodI(*e, "ETAZ_PSMenit"), 0);
  EXPECT_EQ(HodI(*e, "PRO_PMenit"), 1);
  NastavBarvynaMenitVse(*t.odd);
  EXPECT_EQ(e->GetBarva("ETAZ_PS"), clWhite);
}

TEST_F(Prepocty, StocksFromShareAndStockingKeepAHandEnteredTableStock) {
  TStromSCiselniky t;
  TEtaz* e = Etaz(t, "1", 2.0, 2.0);
  NastavI(*e, "M_Z_ZASOBY", 4);
  NastavI(*e, "ZAKM", 8);
  // If the storey already has a species row it is reused, so that a second row does not take part
  // in the calculation.
  TDrevina* d = e->GetDrevinaMN()->GetCount() ? e->GetIDrevina(0) : PridejDrevinu(*e, "SM");
  d->VlastnostiMNCreateKdyzNejsou();
  NastavI(*d, "ZAST", 50);
  NastavI(*d, "ZAS_TAB_HA", 301);
  d->SetBarva("ZAS_TAB_HA", clAqua);
  TEtaz* jina = Etaz(t, "2", 1.0, 1.0);
  // With this setting at 1 instead of 4 the storey is passed over, and the 55 of its row remains.
  NastavI(*jina, "M_Z_ZASOBY", 1);
  TDrevina* dj = PridejDrevinu(*jina, "SM");
  NastavI(*dj, "DR_ZAS_HA", 55);
  batch::ZasobyZeZastAZakm(*t.odd);
  EXPECT_EQ(HodI(*d, "ZAS_TAB_HA"), 301);
  EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), 120);    // 301 × 0.5 × 0.8 = 120.4
  // Doubling the rounded 120 would give 240; 240.8 from the unrounded value rounds to 241.
  EXPECT_EQ(HodI(*d, "DR_ZAS_CEL"), 241);   // 120.4 × 2 from the unrounded stock per hectare
  EXPECT_EQ(HodI(*dj, "DR_ZAS_HA"), 55);
}

TEST_F(Prepocty, SiteIndexesOfStoreysUpTo35AreLeft) {
  TStromSCiselniky t;
  TEtaz* e = Etaz(t, "1", 1.0, 1.0);
  // 35 is the last age at which the site index is left alone; one year more, further down, has it
  // recomputed.
  NastavI(*e, "VEK", 35);
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "VYSKA", 20);
  NastavI(*d, "TLOUSTKA", 25);
  NastavI(*d, "BON_A", 99);
  batch::OpravBonity(*t.odd);
  EXPECT_EQ(HodI(*d, "BON_A"), 99);
  NastavI(*e, "VEK", 36);
  d->VlastnostiMNCreateKdyzNejsou();
  // The blue mark does not protect the site index: it is replaced, and the colour turns yellow to
  // show the correction.
  d->SetBarva("BON_A", clAqua);
  batch::OpravBonity(*t.odd);
  EXPECT_NE(HodI(*d, "BON_A"), 99);
  EXPECT_EQ(d->GetBarva("BON_A"), clYellow);
}

TEST_F(Prepocty, EveryGroupOneHectareWithItsStoreys) {
  TStromSCiselniky t;
  TEtaz* e = Etaz(t, "1", 2.0, 2.0);
  // A hand-entered storey area has to follow the group to 1 ha as well, and it loses its blue mark
  // in the process.
  e->SetBarva("ETAZ_PS", clAqua);
  batch::NastavPlochyNa1Ha(*t.odd);
  EXPECT_DOUBLE_EQ(e->OwnerPorostniSkupina()->GetPlocha(), 1.0);
  EXPECT_DOUBLE_EQ(HodR(*e, "ETAZ_PS"), 1.0);
  EXPECT_EQ(e->GetBarva("ETAZ_PS"), clWhite);
}

}  // namespace
}  // namespace dozizi::model::test
