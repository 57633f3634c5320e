// odkorneni_test.cpp — bark repairs against the control stocks, the stock classification, the zone
// II.C reduction and the stocking cut of management set 451.
#include <gtest/gtest.h>

#include <string>

#include "framework/output/doublerect.h"
#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/opravyhodnot.h"

namespace dozizi::model::test {
namespace {

// Builds small compartment trees in memory, runs one batch operation on the whole compartment and
// compares the integers it leaves in storeys and species rows. Etaz supplies a storey of 1 ha in a
// group of its own, and Radek then adds rows whose stocks and way of entry decide the control
// values. The operation runs on t.odd, so several storeys can be judged in one call, and the
// results are read back through HodI. Expected values are plain numbers where the control is
// known, and the model's own computed properties where they come from yield tables.
class Odkorneni : public TUrovneTest {
 protected:
  // A species row with its stocks entered as given ("1" per hectare, "2" in total, "0" tables).
  TDrevina* Radek(TEtaz& e, const char* kod, std::int32_t zast, const char* zp, std::int32_t ha, std::int32_t cel) {
    TDrevina* d = PridejDrevinu(e, kod);
    NastavI(*d, "ZAST", zast);
    NastavS(*d, "ZPZADZAS", zp);
    NastavI(*d, "DR_ZAS_HA", ha);
    NastavI(*d, "DR_ZAS_CEL", cel);
    return d;
  }
  TEtaz* Etaz(TStromSCiselniky& t) {
    // Raising the counter before use names the groups "1", "2" and so on, so no two storeys of one
    // test share a group and their species shares are not added together.
    TEtaz* e = t.Etaz(std::to_string(++FSkupina), "01");
    NastavR(*e, "ETAZ_PS", 1.0);
    return e;
  }
  int FSkupina = 0;
};

TEST_F(Odkorneni, BarkBandOfTheControlStocks) {
  struct TPripad {
    const char* name;
    std::int32_t ha;
    bool opraveno;
  };
  // The band is open at both ends: against a control of 100, the stocks 105 and 130 stay, while
  // 110 and 129 are set back to 100.
  for (const TPripad& p : {TPripad{"Inside", 110, true}, TPripad{"Exactly105", 105, false},
                           TPripad{"Exactly130", 130, false}, TPripad{"Below", 104, false},
                           TPripad{"Upper", 129, true}}) {
    TStromSCiselniky t;
    TEtaz* e = Etaz(t);
    TDrevina* d = Radek(*e, "SM", 100, "2", p.ha, 100);   // control: 100 per ha, total 100
    d->VlastnostiMNCreate();
    d->SetBarva("DR_ZAS_HA", clAqua);
    batch::OpravOdkorneni(*t.odd);
    EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), p.opraveno ? 100 : p.ha) << p.name;
    EXPECT_EQ(HodI(*d, "DR_ZAS_CEL"), 100) << p.name;
    // The repair replaces the number only; the colour that marks the value survives whether or not
    // the row was corrected.
    EXPECT_EQ(d->GetBarva("DR_ZAS_HA"), clAqua);
  }
}

TEST_F(Odkorneni, SharesOfRowsInTheBandMustExceedEighty) {
  TStromSCiselniky t;
  // 50/50, only one per-hectare stock in the band: 50.
  TEtaz* polovina = Etaz(t);
  // Only this row's 110 is off its control of 100, so the storey reaches a share of 50, not above
  // 80, and the 110 must remain.
  TDrevina* a = Radek(*polovina, "SM", 50, "2", 110, 100);
  Radek(*polovina, "BK", 50, "2", 100, 100);
  // One stock of each row in the band: 100.
  TEtaz* obe = Etaz(t);
  TDrevina* b = Radek(*obe, "SM", 50, "2", 110, 100);
  TDrevina* c = Radek(*obe, "BK", 50, "1", 100, 110);   // total control: 100 per ha × 1 ha
  // Both stocks of one row of 45 %: counted twice, 90.
  TEtaz* dvakrat = Etaz(t);
  // This storey's row takes its control from the tables ("0"), so it needs a stocking here and a
  // diameter and height below before a control can be computed.
  NastavI(*dvakrat, "ZAKM", 10);
  TDrevina* d = Radek(*dvakrat, "SM", 45, "0", 0, 0);
  NastavI(*d, "TLOUSTKA", 30);
  NastavI(*d, "VYSKA", 25);
  // The controls are read before the stocks are written, then serve both to build the faulty input
  // and as the expected result.
  const std::int32_t kha = d->GetPropertyLongIntByName("KontrolniDR_ZAS_HADleETAZ_PS");
  const std::int32_t kcel = d->GetPropertyLongIntByName("KontrolniDR_ZAS_CEL");
  ASSERT_GT(kha, 50);
  // A factor of 1.15 lies well inside the band. With a control above 50, rounding shifts the ratio
  // by less than 0.01, so it cannot leave the band.
  NastavI(*d, "DR_ZAS_HA", framework::RoundToInt32(kha * 1.15));
  NastavI(*d, "DR_ZAS_CEL", framework::RoundToInt32(kcel * 1.15));
  batch::OpravOdkorneni(*t.odd);
  EXPECT_EQ(HodI(*a, "DR_ZAS_HA"), 110);
  EXPECT_EQ(HodI(*b, "DR_ZAS_HA"), 100);
  EXPECT_EQ(HodI(*c, "DR_ZAS_CEL"), 100);
  EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), kha);
  EXPECT_EQ(HodI(*d, "DR_ZAS_CEL"), kcel);
}

TEST_F(Odkorneni, ClassificationSumsTheStocksPerCase) {
  TStromSCiselniky t;
  batch::TOdkorneni v;
  // A leftover value shows that the classification clears its sums first: the log line for the
  // empty compartment must be all zeros.
  v.spravneZAS_HA = 99;
  batch::Odkorneni(*t.odd, v);
  EXPECT_EQ(batch::OdkorneniRadekLogu(1, v),
            "1  nahoHa=0  doluHa=0  odkoHa=0  prikHa=0  sprHa=0  nahoCEL=0  doluCEL=0  odkoCEL=0  prikCEL=0  sprCEL=0");
  TEtaz* e = Etaz(t);
  // Control per hectare = the total (entered in total on 1 ha): 100 each.
  for (std::int32_t ha : {100, 91, 80, 110, 112, 113}) Radek(*e, "SM", 10, "2", ha, 100);
  batch::Odkorneni(*t.odd, v);
  EXPECT_EQ(v.spravneZAS_HA, 100);
  EXPECT_EQ(v.odkorZAS_HA, 91);
  EXPECT_EQ(v.chybneZAS_HAdolu, 80);
  EXPECT_EQ(v.prikorZAS_HA, 110);
  // The fields add up stocks, not rows, so the two rows above the limit give 225.
  EXPECT_EQ(v.chybneZAS_HAnahoru, 112 + 113);
  EXPECT_EQ(v.spravneZAS_CEL, 600);
  EXPECT_EQ(v.chybneZAS_CELnahoru + v.chybneZAS_CELdolu + v.odkorZAS_CEL + v.prikorZAS_CEL, 0);
}

TEST_F(Odkorneni, ZoneTwoCFactors) {
  TStromSCiselniky t;
  TEtaz* e = Etaz(t);
  // "SM " with its padding is reduced and "SMX" is not, so a code that merely begins with SM does
  // not count. For JD, a tenth of 57 is 5.7, which is rounded to 6, not cut to 5.
  const std::tuple<const char*, std::int32_t, std::int32_t> pripady[] = {
      {"SM ", 100, 80}, {"SMX", 100, 100}, {"BK", 100, 30}, {"JD", 57, 6}, {"BO", 10, 4}};
  for (const auto& [kod, pred, po] : pripady) {
    TDrevina* d = PridejDrevinu(*e, "SM");
    NastavS(*d, "DR_ZKR", kod);
    NastavI(*d, "DR_ZAS_HA", pred);
    NastavI(*d, "DR_ZAS_CEL", pred);
  }
  batch::UberZasobyvZone2C(*t.odd);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(HodI(*e->GetIDrevina(i), "DR_ZAS_HA"), std::get<2>(pripady[i])) << std::get<0>(pripady[i]);
    EXPECT_EQ(HodI(*e->GetIDrevina(i), "DR_ZAS_CEL"), std::get<2>(pripady[i])) << std::get<0>(pripady[i]);
  }
}

TEST_F(Odkorneni, StockingCutOnlyAbove80AndForSet451) {
  TStromSCiselniky t;
  struct TPripad {
    std::int32_t vek, hs;
    bool snizeno;
  };
  // The first three cases each miss one condition: the age is exactly 80, the set is a different
  // one, or the set only begins with 451. The last case meets both.
  const TPripad pripady[] = {{80, 451, false}, {81, 452, false}, {81, 4510, false}, {81, 451, true}};
  std::vector<TDrevina*> radky;
  for (const TPripad& p : pripady) {
    TEtaz* e = Etaz(t);
    NastavI(*e, "VEK", p.vek);
    NastavI(*e, "HS", p.hs);
    NastavI(*e, "ZAKM", 9);
    // Stocks of 1 act as markers: a row that is recomputed from the tables ends up above 1, an
    // untouched one keeps 1.
    TDrevina* d = Radek(*e, "SM", 100, "0", 1, 1);
    NastavI(*d, "TLOUSTKA", 30);
    NastavI(*d, "VYSKA", 25);
    radky.push_back(d);
  }
  batch::SnizZakmProBruxu(*t.odd);
  for (std::size_t i = 0; i < radky.size(); ++i) {
    TDrevina* d = radky[i];
    TEtaz* e = d->OwnerEtaz();
    if (!pripady[i].snizeno) {
      EXPECT_EQ(HodI(*e, "ZAKM"), 9) << i;
      EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), 1) << i;
      continue;
    }
    EXPECT_EQ(HodI(*e, "ZAKM"), 8);
    // The computed properties are read after the cut, so equality means that the stocks were
    // written for the lowered stocking 8, not for the former 9.
    EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), d->GetPropertyLongIntByName("VypoctenaDR_ZAS_HAzTabulek"));
    EXPECT_GT(HodI(*d, "DR_ZAS_HA"), 1);
    EXPECT_EQ(HodI(*d, "DR_ZAS_CEL"), d->GetPropertyLongIntByName("VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS"));
    EXPECT_EQ(HodI(*d, "POCET_KMENU"), d->GetPropertyLongIntByName("POCET_KMENUVypocteny"));
    EXPECT_GT(HodR(*d, "VYCETNI_ZAKLADNA"), 0.0);
  }
}

}  // namespace
}  // namespace dozizi::model::test
