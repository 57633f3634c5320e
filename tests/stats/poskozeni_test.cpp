// Tests of the peeling and emission damage sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/poskozeni.h"
#include "stats_testutil.h"

namespace dozizi::stats::test {
namespace {

// The tests give species rows a share, a stock and some damage, add the compartment to a damage
// set and check how area and stock are split by age degree or emission class. Reduced area comes
// first from the share and the storey area; peeling then takes its percentage of that area and of
// the stock. The two sets differ when written: the peeling table has a record for each degree with
// damage, the emission table one for each row.
class TPoskozeniTest : public TStatsTest {
 protected:
  // A species row of the storey with its share and total stock; its reduced area is share × storey
  // area / 100 (no table stock).
  static model::TDrevina& Drevina(model::TEtaz& e, const std::string& zkr, int zast, int zasoba,
                                  const std::string& imise = "") {
    auto* d = PridejDrevinu(e, zkr);
    Nastav(*d, "ZAST", std::to_string(zast));
    Nastav(*d, "ZAS_TAB_HA", "0");
    Nastav(*d, "DR_ZAS_CEL", std::to_string(zasoba));
    // With no class given the field is left untouched, which the emission test relies on for its
    // undamaged species.
    if (!imise.empty()) Nastav(*d, "IMISE", imise);
    return *d;
  }
  // The extent is a percentage of the species row's stock and area. Kind 26 is the one the peeling
  // set counts; the test passes 5 to show that another kind is ignored.
  static void Loupani(model::TDrevina& d, int rozsah, int druh = 26) {
    auto* p = new model::TPoskozeni();
    d.GetPoskozeniMN()->AddElement(p);
    p->SetPOSKOZ_D(druh);
    Nastav(*p, "POSKOZ_R", std::to_string(rozsah));
  }
  // Group and storey get the same area, so a share of 50 in a storey of 2.0 gives a reduced area
  // of 1.0.
  model::TEtaz& EtazVeku(model::TPorost& p, const std::string& psk, int vek, double pp) {
    auto& e = Etaz(Skupina(p, psk, pp), "1", pp);
    Nastav(e, "VEK", std::to_string(vek));
    return e;
  }
};

TEST_F(TPoskozeniTest, PeelingByDegreeWithRoundingToEvenAndDegreeZeroLeftOut) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  Loupani(Drevina(EtazVeku(p, "1", 35, 2.0), "SM", 50, 10), 25);    // degree 4: stock 2.5 → 2
  Loupani(Drevina(EtazVeku(p, "2", 36, 2.0), "SM", 50, 10), 35);    // degree 4: 3.5 → 4
  Loupani(Drevina(EtazVeku(p, "3", 175, 1.0), "SM", 100, 40), 50);  // degree 18 counts in 17
  Loupani(Drevina(EtazVeku(p, "4", 0, 1.0), "SM", 100, 40), 50);    // degree 0: nothing
  auto& bk = Drevina(EtazVeku(p, "5", 50, 1.0), "BK", 100, 40);
  Loupani(bk, 0);                                                    // the row is made, no record
  Loupani(bk, 80, 5);                                                // another kind of damage
  TPlochyDR_LoupaniMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 2);
  auto& sm = RadekNa<TPlochyDR_Loupani>(mn, 0);
  EXPECT_EQ(sm.GetName(), "loup SM ");
  // Each record is rounded before it is added: 2.5 gives 2 and 3.5 gives 4, together 6. Rounding
  // halves up would give 7 and cutting them off 5.
  EXPECT_EQ(sm.VEK_ST(4).Zasoba, 6);
  // The area is not rounded: 1.0 × 25 / 100 plus 1.0 × 35 / 100.
  EXPECT_DOUBLE_EQ(sm.VEK_ST(4).Plocha, 0.25 + 0.35);
  // Degree 17 is the last one and takes in older storeys: 40 × 50 / 100 = 20.
  EXPECT_EQ(sm.VEK_ST(17).Zasoba, 20);
  EXPECT_DOUBLE_EQ(sm.VEK_ST(17).Plocha, 0.5);
  // The storey of age 0 must not slip into the first degree.
  EXPECT_EQ(sm.VEK_ST(1).Zasoba, 0);
  auto& rbk = RadekNa<TPlochyDR_Loupani>(mn, 1);
  for (int j = 1; j <= 17; ++j) EXPECT_EQ(rbk.VEK_ST(j).Zasoba, 0);

  const auto px = Zapis(mn, "Loupani.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"DR_ZKR", "VEK_ST", "ZASOBA", "PLOCHA"}));
  // Only degrees with damage are written: 4 and 17 for SM, none for BK although its row exists.
  ASSERT_EQ(px.Records.size(), 2u);
  EXPECT_EQ(Txt(px.Records[0][0]), "SM");
  EXPECT_EQ(Num(px.Records[0][1]), 4);
  EXPECT_EQ(Num(px.Records[0][2]), 6);
  EXPECT_EQ(Num(px.Records[1][1]), 17);
  // The status is shown once per written record, not once per row.
  EXPECT_EQ(std::count(ui->Statuses().begin(), ui->Statuses().end(), "Vkládám loup SM "), 2);
}

TEST_F(TPoskozeniTest, EmissionClassesAndStoreysWithoutSpeciesByZone) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& pa = Porost(o, "a", "1");
  model::TPorost& pb = Porost(o, "b", "1");
  Nastav(pa, "PAS_OHR", "A");
  Nastav(pb, "PAS_OHR", "B");
  auto& ea = EtazVeku(pa, "1", 60, 2.0);
  Drevina(ea, "BK", 50, 100, "0/1");
  Drevina(ea, "SM", 50, 200, "");
  // A storey without species still needs a row, or its 3.0 would be missing from the area of zone
  // B. It is kept under the mark "-+-" in place of a species.
  EtazVeku(pb, "1", 60, 3.0);   // no species
  TPlochyDR_ImiseMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 3);
  auto& bk = RadekNa<TPlochyDR_IMISE>(mn, 0);
  EXPECT_EQ(bk.GetName(), "DR_Imise A-BK-");
  // The share of 50 in a storey of 2.0 gives 1.0, and the whole stock of the species goes to its
  // one class.
  EXPECT_DOUBLE_EQ(bk.nPlocha01, 1.0);
  EXPECT_EQ(bk.nZasoba01, 100);
  EXPECT_DOUBLE_EQ(bk.nPlocha0, 0.0);
  EXPECT_DOUBLE_EQ(bk.PlochaZaPasmo, 1.0);
  auto& sm = RadekNa<TPlochyDR_IMISE>(mn, 1);
  // An empty class counts as class 0, so the stock of 200 is kept there and not in a damage class.
  EXPECT_EQ(sm.nZasoba0, 200);
  EXPECT_EQ(sm.nZasoba01 + sm.nZasoba1 + sm.nZasoba2, 0);
  auto& bez = RadekNa<TPlochyDR_IMISE>(mn, 2);
  EXPECT_EQ(bez.GetName(), "DR_Imise B--+-");
  EXPECT_EQ(bez.nDR_ZKR, "-+-");
  EXPECT_EQ(bez.nPAS_OHR, "B");
  EXPECT_DOUBLE_EQ(bez.PlochaZaPasmo, 3.0);
  // The sum gives back the storey areas: 1.0 for BK, 1.0 for SM and 3.0 for the storey without
  // species.
  EXPECT_DOUBLE_EQ(mn.SumPlochaZaPasmo(), 5.0);

  const auto px = Zapis(mn, "PlDrImise.db");
  // Class 0 has no columns here.
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"PAS_OHR", "DR_ZKR", "ZASOBA01", "PLOCHA01", "ZASOBA1", "PLOCHA1",
                                                 "ZASOBA2", "PLOCHA2", "ZASOBA3a", "PLOCHA3a", "ZASOBA3b", "PLOCHA3b",
                                                 "ZASOBA4a", "PLOCHA4a", "ZASOBA4b", "PLOCHA4b"}));
  // All three rows are written, even SM and "-+-", which have no damage.
  ASSERT_EQ(px.Records.size(), 3u);
  EXPECT_EQ(Txt(px.Records[0][1]), "BK");
  EXPECT_EQ(Num(px.Records[0][2]), 100);
  EXPECT_EQ(Txt(px.Records[2][0]), "B");
  EXPECT_EQ(Txt(px.Records[2][1]), "-+-");
}

}  // namespace
}  // namespace dozizi::stats::test
