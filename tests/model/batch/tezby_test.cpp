// tezby_test.cpp — felling, thinning and afdurureztion repairs.
#include <gtest/gtest.h>

#include <string>

#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/opravyhodnot.h"

namespace dozizi::model::test {
namespace {

// Each storey gets a group of its own, so a test can put several cases into one compartment
// without their areas affecting one another.
class Tezby : public TUrovneTest {
 protected:
  // A storey in a group of 1.20 ha.
  TEtaz* Etaz(TStromSCiselniky& t) {
    // The counter is raised before use, so the groups are numbered from 1 and no designation
    // repeats within a test.
    TEtaz* e = t.Etaz(std::to_string(++FSkupina), "01");
    NastavR(*e->OwnerPorostniSkupina(), "Plocha", 1.2);
    NastavR(*e, "ETAZ_PS", 1.2);
    return e;
  }
  int FSkupina = 0;
};

TEST_F(Tezby, WholeGroupThinningAreas) {
  // Pairs of area before and after, for a group of 1.2 ha. An area 0.03 above or 0.01 below is
  // pulled to 1.2, but 0.032 above or 0.012 below is left alone. A difference of only 0.0005 is
  // not corrected either.
  const std::pair<double, double> pripady[] = {{1.23, 1.2},   {1.232, 1.232}, {1.19, 1.2},
                                               {1.188, 1.188}, {1.2005, 1.2005}, {0.001, 0.001}};
  TStromSCiselniky t;
  std::vector<TEtaz*> etaze;
  for (const auto& [tv, po] : pripady) {
    etaze.push_back(Etaz(t));
    NastavR(*etaze.back(), "TV_P", tv);
  }
  batch::OpravTezbyCele(*t.odd);
  for (std::size_t i = 0; i < etaze.size(); ++i) EXPECT_DOUBLE_EQ(HodR(*etaze[i], "TV_P"), pripady[i].second) << pripady[i].first;
}

TEST_F(Tezby, WholeGroupFellingTakesTheWholeStockHandEnteredIncluded) {
  TStromSCiselniky t;
  TEtaz* e = Etaz(t);
  NastavR(*e, "TO_P", 1.22);
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "DR_ZAS_CEL", 250);
  NastavI(*d, "DR_TO", 10);
  d->VlastnostiMNCreate();
  // The colour marks the volume as entered by hand. This operation overwrites it all the same,
  // from 10 to the whole stock of 250.
  d->SetBarva("DR_TO", clAqua);
  TEtaz* tesne = Etaz(t);
  // Here the area is already close enough to stay as it is, and then the volume is not touched
  // either: 10 remains, not 250.
  NastavR(*tesne, "TO_P", 1.2005);
  TDrevina* d2 = PridejDrevinu(*tesne, "SM");
  NastavI(*d2, "DR_ZAS_CEL", 250);
  NastavI(*d2, "DR_TO", 10);
  batch::OpravTezbyCele(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*e, "TO_P"), 1.2);
  EXPECT_EQ(HodI(*d, "DR_TO"), 250);
  EXPECT_DOUBLE_EQ(HodR(*tesne, "TO_P"), 1.2005);
  EXPECT_EQ(HodI(*d2, "DR_TO"), 10);
}

TEST_F(Tezby, WhiteFellingVolumesFollowTheStockPerHectare) {
  struct TPripad {
    std::int32_t to, cel, po;
    bool modra;
  };
  // The target is 0.5 ha times 300 per hectare = 150. A volume off by 1 (151 or 149) stays, one
  // off by 2 (148) becomes 150, and a total stock of 120 caps the result at 120. A volume with the
  // clAqua colour keeps its 10.
  for (const TPripad& p : {TPripad{151, 1000, 151, false}, TPripad{148, 1000, 150, false},
                           TPripad{148, 120, 120, false}, TPripad{10, 1000, 10, true}, TPripad{149, 1000, 149, false}}) {
    TStromSCiselniky t;
    TEtaz* e = Etaz(t);
    NastavR(*e, "TO_P", 0.5);
    TDrevina* d = PridejDrevinu(*e, "SM");
    NastavI(*d, "DR_ZAS_HA", 300);
    NastavI(*d, "DR_ZAS_CEL", p.cel);
    NastavI(*d, "DR_TO", p.to);
    d->VlastnostiMNCreate();
    if (p.modra) d->SetBarva("DR_TO", clAqua);
    batch::OpravTezbyDrBile(*t.odd);
    EXPECT_EQ(HodI(*d, "DR_TO"), p.po) << p.to << " " << p.cel;
  }
}

TEST_F(Tezby, FellingReasonUnderEighty) {
  struct TPripad {
    std::int32_t vek, poc;
    const char* pred;
    double to;
    const char* po;
  };
  // A reason of "0" or blanks is filled in, but an existing "1" is kept. POC_OBNOVY 61 gives "4",
  // while 60 and 0 give "6". Age 80 is already outside the range, and an area of 0.001 does not
  // count as a felling.
  for (const TPripad& p : {TPripad{60, 61, "0", 0.5, "4"}, TPripad{60, 0, "0", 0.5, "6"}, TPripad{80, 61, "0", 0.5, "0"},
                           TPripad{60, 61, "  ", 0.5, "4"}, TPripad{60, 61, "1", 0.5, "1"},
                           TPripad{60, 61, "0", 0.001, "0"}, TPripad{60, 60, "", 0.5, "6"}}) {
    TStromSCiselniky t;
    TEtaz* e = Etaz(t);
    NastavI(*e, "VEK", p.vek);
    NastavI(*e, "POC_OBNOVY", p.poc);
    NastavS(*e, "TO_DUVOD", p.pred);
    NastavR(*e, "TO_P", p.to);
    batch::OpravDuvodTez0Ml80LetNa4a6(*t.odd);
    EXPECT_EQ(HodS(*e, "TO_DUVOD"), p.po) << p.vek << " " << p.poc << " '" << p.pred << "' " << p.to;
  }
  // A felling volume alone qualifies too.
  TStromSCiselniky t;
  TEtaz* e = Etaz(t);
  NastavI(*e, "VEK", 50);
  NastavS(*e, "TO_DUVOD", "0");
  // TO_P is not set here, so the volume of 3 on the species is what makes the storey count as
  // felled.
  NastavI(*PridejDrevinu(*e, "SM"), "DR_TO", 3);
  batch::OpravDuvodTez0Ml80LetNa4a6(*t.odd);
  EXPECT_EQ(HodS(*e, "TO_DUVOD"), "6");
}

TEST_F(Tezby, ThinningsScaledAndProposed) {
  TStromSCiselniky t;
  TEtaz* e = Etaz(t);
  NastavR(*e, "TO_P", 0.2);
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "N_ProcentoTV", 15);
  NastavI(*d, "DR_TV", 25);
  NastavI(*d, "N_ObjemHaTV", 13);
  TEtaz* bez = Etaz(t);
  // The expected values fit a cut to four fifths: 15 gives 12, 25 gives 20, and 13 gives 10.4,
  // stored as 10.
  batch::UberProbirky(*t.odd);
  EXPECT_EQ(HodI(*d, "N_ProcentoTV"), 12);
  EXPECT_EQ(HodI(*d, "DR_TV"), 20);
  EXPECT_EQ(HodI(*d, "N_ObjemHaTV"), 10);
  // The thinning area is what felling leaves of the storey, 1.2 - 0.2 = 1.0. The storey without
  // any thinning volume gets no area.
  batch::DopTVvsude(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*e, "TV_P"), 1.0);
  EXPECT_EQ(HodS(*e, "TV_NAL"), "1");
  EXPECT_DOUBLE_EQ(HodR(*bez, "TV_P"), 0.0);
}

TEST_F(Tezby, HundredPercentThinningTakesTheStock) {
  TStromSCiselniky t;
  TEtaz* e = Etaz(t);
  NastavR(*e, "TV_P", 0.6);
  TDrevina* sto = PridejDrevinu(*e, "SM");
  NastavI(*sto, "N_ProcentoTV", 100);
  NastavI(*sto, "DR_ZAS_HA", 300);
  NastavI(*sto, "DR_ZAS_CEL", 360);
  TDrevina* rucne = PridejDrevinu(*e, "BK");
  NastavI(*rucne, "N_ProcentoTV", 20);
  NastavI(*rucne, "DR_ZAS_CEL", 200);
  rucne->VlastnostiMNCreate();
  rucne->SetBarva("N_ProcentoTV", clAqua);
  TDrevina* bila = PridejDrevinu(*e, "JD");
  NastavI(*bila, "N_ProcentoTV", 20);
  NastavI(*bila, "DR_ZAS_CEL", 200);
  // At 100 percent the whole stock is taken, per hectare and in total, without being reduced to
  // the 0.6 ha thinned. Below 100 percent only a hand-entered percentage yields a volume, 20
  // percent of 200 = 40; the uncoloured one stays at 0.
  batch::OpravProbirky100(*t.odd);
  EXPECT_EQ(HodI(*sto, "N_ObjemHaTV"), 300);
  EXPECT_EQ(HodI(*sto, "DR_TV"), 360);
  EXPECT_EQ(HodI(*rucne, "DR_TV"), 40);
  EXPECT_EQ(HodI(*bila, "DR_TV"), 0);
}

TEST_F(Tezby, AfdurureztionAreasFromClearingAndFelling) {
  TStromSCiselniky t;
  TEtaz* holina = Etaz(t);
  NastavR(*holina, "ETAZ_PP", 0.7);
  TEtaz* sDrevinou = Etaz(t);
  NastavR(*sDrevinou, "ETAZ_PP", 0.7);
  PridejDrevinu(*sDrevinou, "SM");
  TEtaz* druh3 = Etaz(t);
  TEtaz* druh3m = Etaz(t);
  // All four storeys get the same age, felling area and planting row, so the results differ only
  // through the clearing area, the species and the kind set below.
  for (TEtaz* e : {holina, sDrevinou, druh3, druh3m}) {
    NastavI(*e, "VEK", 0);
    NastavR(*e, "TO_P", 0.4);
    auto* z = new TZalesneni();
    e->GetZalesneniMN()->AddElement(z);
    z->SetZAL_DR("SM");
    NastavI(*z, "ZAL_DR_P", 100);
  }
  druh3->SetZAL_DRUH("3");
  // The trailing blank is deliberate: the kind is compared exactly, so "3 " does not count as "3"
  // and gets no area.
  druh3m->SetZAL_DRUH("3 ");
  holina->SetZAL_DRUH("1");
  sDrevinou->SetZAL_DRUH("1");
  batch::PlHolinyDoZalesneni(*t.odd);
  // Kind "3" takes the felling area of 0.4. The clearing has kind "1" and keeps the 0.7 from the
  // previous call, although it has a felling area too.
  batch::PlTezbyDoZalesneni(*t.odd);
  EXPECT_DOUBLE_EQ(holina->GetZAL_P(), 0.7);
  EXPECT_DOUBLE_EQ(sDrevinou->GetZAL_P(), 0.0);
  EXPECT_DOUBLE_EQ(druh3->GetZAL_P(), 0.4);
  EXPECT_DOUBLE_EQ(druh3m->GetZAL_P(), 0.0);
}

TEST_F(Tezby, ThinningAreasFromTheGroupLessTheFelling) {
  TStromSCiselniky t;
  TEtaz* nic = Etaz(t);
  // Overrides the 1.2 set by the helper, so that the operation has to fill the storey area from
  // the group again.
  NastavR(*nic, "ETAZ_PS", 0);
  NastavR(*nic, "TV_P", 0.3);
  TEtaz* e = Etaz(t);
  NastavR(*e, "TO_P", 0.2);
  NastavI(*e, "PRO_POC", 1);
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "N_ObjemHaTV", 30);
  // The storey without a thinning volume gets its storey area back but keeps its 0.3 of thinning.
  // The other gets 1.2 - 0.2 = 1.0 for both TV_P and PRO_P, and its volume is 30 per hectare times
  // 1.0 = 30.
  batch::doplnPlochyProbirek(*t.odd);
  EXPECT_DOUBLE_EQ(HodR(*nic, "ETAZ_PS"), 1.2);
  EXPECT_DOUBLE_EQ(HodR(*nic, "TV_P"), 0.3);
  EXPECT_DOUBLE_EQ(HodR(*nic, "PRO_P"), 0.0);
  EXPECT_NEAR(HodR(*e, "TV_P"), 1.0, 1e-12);
  EXPECT_NEAR(HodR(*e, "PRO_P"), 1.0, 1e-12);
  EXPECT_EQ(HodI(*d, "DR_TV"), 30);
}

TEST_F(Tezby, EmptyStoreysGroupsAndAfdurureztionRowsRemoved) {
  TStromSCiselniky t;
  TEtaz* prazdna = Etaz(t);
  PridejDrevinu(*prazdna, "SM");
  TEtaz* plna = Etaz(t);
  NastavI(*PridejDrevinu(*plna, "SM"), "DR_TV", 5);
  auto* bezDreviny = new TZalesneni();
  plna->GetZalesneniMN()->AddElement(bezDreviny);
  auto* sDrevinou = new TZalesneni();
  plna->GetZalesneniMN()->AddElement(sDrevinou);
  sDrevinou->SetZAL_DR("BK");
  // A planting row is judged by its species: the one without ZAL_DR goes and the one with "BK"
  // stays.
  batch::smazprazdneZalesneni(*t.odd);
  ASSERT_EQ(plna->GetZalesneniMN()->GetCount(), 1);
  EXPECT_EQ(plna->GetIZalesneni(0), sDrevinou);
  PridejSkupinu(*t.por, "9");   // a group that never had storeys goes too
  // A species row alone does not save a storey; it needs a volume, like the DR_TV of 5. A group
  // left without storeys is removed too, so of the three groups only one remains.
  batch::SmazEtazeKdeNejsouKubikyTezby(*t.odd);
  ASSERT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 1);
  EXPECT_EQ(t.por->GetIPorostniSkupina(0), plna->OwnerPorostniSkupina());
}

}  // namespace
}  // namespace dozizi::model::test
