// Tests of the age-degree and rotation sets and of the normal areas spread between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/vekovestupne.h"
#include "stats_testutil.h"

namespace dozizi::stats::test {
namespace {

// Feeds small compartments of storeys into the age-degree set and the rotation set, then has the
// rotation set write normal areas into the age-degree rows. Each test builds its storeys first,
// adds the compartment to the sets with Pripocti, and calls DoplnNormalituDoPlochyVEK_ST last,
// because that call also folds the 30 rows into 17. Rows are read by index, degree minus one, and
// the table test writes both sets out and reads them back.
class TVekoveStupneTest : public TStatsTest {
 protected:
  // Makes a stand, a group and a storey "1" with the same area pp on the group and the storey.
  // Calls within one test pass different psk values to keep the groups apart.
  model::TEtaz& EtazVeku(model::TOddeleni& o, const std::string& psk, int vek, double pp, int obmyti = 100,
                         int obnDoba = 20) {
    auto& e = Etaz(Skupina(Porost(o), psk, pp), "1", pp);
    Nastav(e, "VEK", std::to_string(vek));
    Nastav(e, "OBMYTI", std::to_string(obmyti));
    Nastav(e, "OBN_DOBA", std::to_string(obnDoba));
    return e;
  }
  // Sums over the rows present, so it works before and after the fold. A correct spread gives back
  // the area of the storeys that were added.
  static double SumaNormalnich(TPlochyVEK_STMN& mn) {
    double s = 0;
    for (int i = 0; i < mn.GetCount(); ++i) s += RadekNa<TPlochyVEK_ST>(mn, i).NormalniPlocha;
    return s;
  }
};

// Degrees are ten years wide with the upper bound included: age 10 falls in degree 1 and age 11 in
// degree 2. Age 305 would be degree 31 and is held at 30.
TEST_F(TVekoveStupneTest, AgesGoToTheirDegreesUpToThirtyAndAgeZeroIsLeftOut) {
  model::TOddeleni& o = Oddeleni();
  EtazVeku(o, "1", 10, 1.0);
  EtazVeku(o, "2", 11, 2.0);
  EtazVeku(o, "3", 305, 4.0);
  EtazVeku(o, "4", 0, 8.0);
  TPlochyVEK_STMN mn;
  ASSERT_EQ(mn.GetCount(), 30);
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 30);
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyVEK_ST>(mn, 0).nPlocha, 1.0);
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyVEK_ST>(mn, 1).nPlocha, 2.0);
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyVEK_ST>(mn, 29).nPlocha, 4.0);
  EXPECT_EQ(RadekNa<TPlochyVEK_ST>(mn, 29).nVEK_ST, 30);
  EXPECT_EQ(RadekNa<TPlochyVEK_ST>(mn, 29).GetName(), "VEK_ST 30");
  double s = 0;
  for (int i = 0; i < 30; ++i) s += RadekNa<TPlochyVEK_ST>(mn, i).nPlocha;
  // The areas are powers of two, so a total of 1 + 2 + 4 = 7 shows that just the 8.0 of age 0 is
  // missing.
  EXPECT_DOUBLE_EQ(s, 7.0);
}

TEST_F(TVekoveStupneTest, WithoutStoreysTheNormalityRunLeavesZerosAndFoldsToSeventeenRows) {
  TPlochyVEK_STMN vek;
  TPlochyObmytObnDobaMN obmyti;
  obmyti.DoplnNormalituDoPlochyVEK_ST(vek);
  ASSERT_EQ(vek.GetCount(), 17);
  for (int i = 0; i < 17; ++i) {
    EXPECT_EQ(RadekNa<TPlochyVEK_ST>(vek, i).nVEK_ST, i + 1);
    EXPECT_EQ(RadekNa<TPlochyVEK_ST>(vek, i).NormalniPlocha, 0.0);
    // With a normal area of zero the ratio stays 0 instead of becoming a division by zero.
    EXPECT_EQ(RadekNa<TPlochyVEK_ST>(vek, i).PodilKNormalite, 0.0);
  }
}

TEST_F(TVekoveStupneTest, OneRotationSpreadsItsWholeAreaAndTheFoldKeepsTheTotals) {
  model::TOddeleni& o = Oddeleni();
  // The three storeys share the default rotation 100 and period 20, which gives the rotation set a
  // single row.
  EtazVeku(o, "1", 35, 3.0);     // degree 4
  EtazVeku(o, "2", 175, 1.5);    // degree 18
  EtazVeku(o, "3", 250, 0.5);    // degree 25
  TPlochyVEK_STMN vek;
  TPlochyObmytObnDobaMN obmyti;
  Pripocti(vek, o);
  Pripocti(obmyti, o);
  ASSERT_EQ(obmyti.GetCount(), 1);
  EXPECT_EQ(RadekNa<TPlochyObmytObnDoba>(obmyti, 0).GetName(), "ObmytObnD 100_20");
  obmyti.DoplnNormalituDoPlochyVEK_ST(vek);
  ASSERT_EQ(vek.GetCount(), 17);
  EXPECT_NEAR(SumaNormalnich(vek), 5.0, 1e-9);
  // The first degree is never regenerated: it has the largest normal area.
  const auto& r1 = RadekNa<TPlochyVEK_ST>(vek, 0);
  for (int i = 1; i < 17; ++i) EXPECT_LE(RadekNa<TPlochyVEK_ST>(vek, i).NormalniPlocha, r1.NormalniPlocha + 1e-12);
  const auto& r4 = RadekNa<TPlochyVEK_ST>(vek, 3);
  EXPECT_NEAR(r4.PodilKNormalite, 3.0 / r4.NormalniPlocha, 1e-12);
  const auto& r17 = RadekNa<TPlochyVEK_ST>(vek, 16);
  // Degrees 18 and 25 are folded into the last row: 1.5 + 0.5 = 2.0.
  EXPECT_DOUBLE_EQ(r17.nPlocha, 2.0);
  EXPECT_EQ(r17.nVEK_ST, 17);
  EXPECT_NEAR(r17.PodilKNormalite, r17.NormalniPlocha > 0.0001 ? 2.0 / r17.NormalniPlocha : 0.0, 1e-12);
}

TEST_F(TVekoveStupneTest, ASecondRunAfterTheFoldWorksOnTheRowsThereAreAndGivesTheSame) {
  model::TOddeleni& o = Oddeleni();
  EtazVeku(o, "1", 35, 3.0, 60, 10);
  EtazVeku(o, "2", 175, 1.5, 140, 40);
  TPlochyVEK_STMN vek;
  TPlochyObmytObnDobaMN obmyti;
  Pripocti(vek, o);
  Pripocti(obmyti, o);
  obmyti.DoplnNormalituDoPlochyVEK_ST(vek);
  std::vector<double> prvni;
  for (int i = 0; i < vek.GetCount(); ++i) prvni.push_back(RadekNa<TPlochyVEK_ST>(vek, i).NormalniPlocha);
  // Rows must be recomputed, not added to: accumulation would double the normal areas, and the sum
  // would be 9.0 instead of 4.5.
  obmyti.DoplnNormalituDoPlochyVEK_ST(vek);
  ASSERT_EQ(vek.GetCount(), 17);
  for (int i = 0; i < 17; ++i) EXPECT_NEAR(RadekNa<TPlochyVEK_ST>(vek, i).NormalniPlocha, prvni[i], 1e-12) << i;
  EXPECT_NEAR(SumaNormalnich(vek), 4.5, 1e-9);
}

TEST_F(TVekoveStupneTest, TablesOfBothSetsReadBack) {
  model::TOddeleni& o = Oddeleni();
  EtazVeku(o, "1", 35, 3.0, 120, 20);
  EtazVeku(o, "2", 15, 1.0, 90, 10);
  EtazVeku(o, "3", 55, 2.0, 120, 10);
  TPlochyVEK_STMN vek;
  TPlochyObmytObnDobaMN obmyti;
  Pripocti(vek, o);
  Pripocti(obmyti, o);
  obmyti.DoplnNormalituDoPlochyVEK_ST(vek);
  const auto px = Zapis(vek, "plVek.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"VEK_ST", "PLOCHA", "NORPLOCH", "PODKNOR"}));
  ASSERT_EQ(px.Records.size(), 17u);
  EXPECT_EQ(Num(px.Records[3][0]), 4);
  EXPECT_DOUBLE_EQ(Num(px.Records[3][1]), 3.0);
  EXPECT_DOUBLE_EQ(Num(px.Records[3][2]), RadekNa<TPlochyVEK_ST>(vek, 3).NormalniPlocha);

  // The old script is destroyed before the new one is constructed; a plain assignment would build
  // the new one first. The fresh script's statuses then belong to the second table alone.
  ui.reset();
  ui = std::make_unique<dozizi::test::TScriptedUi>();
  const auto pxo = Zapis(obmyti, "ObmObnD.db");
  EXPECT_EQ(Pole(pxo), (std::vector<std::string>{"OBMYTI", "OBN_DOBA", "PLOCHA"}));
  // Storeys were added as 120/20, 90/10, 120/10. Having 90 first shows numeric order, since as
  // text "120" sorts before "90".
  ASSERT_EQ(pxo.Records.size(), 3u);
  // Sorted by rotation, then regeneration period.
  EXPECT_EQ(Num(pxo.Records[0][0]), 90);
  EXPECT_EQ(Num(pxo.Records[1][0]), 120);
  EXPECT_EQ(Num(pxo.Records[1][1]), 10);
  EXPECT_DOUBLE_EQ(Num(pxo.Records[1][2]), 2.0);
  EXPECT_EQ(Num(pxo.Records[2][1]), 20);
  EXPECT_EQ(ui->Statuses()[1], "Indexuju ObmObnD.db ");   // shown, though the table has no index
}

}  // namespace
}  // namespace dozizi::stats::test
