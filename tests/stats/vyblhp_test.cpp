// Tests of the selected plan data list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/vyblhp.h"
#include "stats_testutil.h"

namespace dozizi::stats::test {
namespace {

class TVybLhpTest : public TStatsTest {};

TEST_F(TVybLhpTest, EveryStoreyKeepsItsOwnRowEvenWhereTheDesignationsRunTogether) {
  // Compartment 12: subcompartment a, stand a, group 11, storey 1 and subcompartment a, stand a,
  // group 1, storey 11 would both run together into "12aa111".
  model::TOddeleni& o = Oddeleni(12);
  model::TPorost& p = Porost(o, "a", "a");
  Etaz(Skupina(p, "11", 1.0), "1", 1.0);
  Etaz(Skupina(p, "1", 2.0), "11", 2.0);
  TVybLHPKvetarMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 2);
  EXPECT_DOUBLE_EQ(RadekNa<TVybLHPKvetar>(mn, 0).nPSK_P, 1.0);
  EXPECT_DOUBLE_EQ(RadekNa<TVybLHPKvetar>(mn, 1).nPSK_P, 2.0);
  EXPECT_NE(RadekNa<TVybLHPKvetar>(mn, 0).GetName(), RadekNa<TVybLHPKvetar>(mn, 1).GetName());
  EXPECT_TRUE(ui->Statuses().empty());
  // The same compartment again replaces the values, it adds no row.
  Pripocti(mn, o);
  EXPECT_EQ(mn.GetCount(), 2);
}

TEST_F(TVybLhpTest, ValuesOfTheStoreyAndItsLevelsGoToTheirFields) {
  model::TOddeleni& o = Oddeleni(3);
  model::TPorost& p = Porost(o, "b", "2");
  p.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("10/32a");
  auto& s = Skupina(p, "1 a", 1.75);   // a blank in the group code
  Nastav(s, "LT", "5B");
  Nastav(s, "KU_KOD", "123456");
  auto& e = Etaz(s, "1", 1.5);
  Nastav(e, "ETAZ_PS", 0.8);
  Nastav(e, "HS", "455");
  Nastav(e, "VEK", "85");
  Nastav(e, "ZAKM", "9");
  Nastav(e, "TV_P", 0.75);
  Nastav(e, "TV_NAL", "1");
  Nastav(e, "OBMYTI", "110");
  Nastav(e, "OBN_DOBA", "20");
  TVybLHPKvetarMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 1);
  auto& r = RadekNa<TVybLHPKvetar>(mn, 0);
  EXPECT_EQ(r.GetName().find(' ', std::string("VybLHPKvt ").size()), std::string::npos);   // no blank in the key
  EXPECT_EQ(r.nPsk, s.GetPSK());
  EXPECT_NE(r.nPsk.find(' '), std::string::npos);
  EXPECT_EQ(r.nOddeleni, 3);
  EXPECT_EQ(r.nKU_KOD, 123456);
  EXPECT_EQ(r.nKateg, "10/32a");
  EXPECT_EQ(r.nHS, 455);
  EXPECT_EQ(r.nVek, 85);
  EXPECT_DOUBLE_EQ(r.nEtaz_PP, 1.5);
  EXPECT_DOUBLE_EQ(r.nTV_P, 0.75);

  const auto px = Zapis(mn, "VybLHPKvt.db");
  const std::vector<std::string> pole{"Oddeleni", "Dilec",  "Porost",  "Psk",     "Etaz",    "PSK_P",   "Etaz_PP",
                                      "Etaz_PS",  "Kateg",  "Zvl_St",  "LT",      "KU_KOD",  "KU_NAZ",  "HS",
                                      "Vek",      "Zakm",   "ZAS_HA",  "ZAS_CEL", "PRO_NAL", "PRO_POC", "PRO_P",
                                      "TV_NAL",   "TV_POC", "TV_ZAS",  "TV_P",    "TEZ_PROC", "OBMYTI", "OBN_DOBA",
                                      "TO_ZAS",   "TO_P",   "MZD",     "ZAL_DRUH", "ZAL_P"};
  EXPECT_EQ(Pole(px), pole);
  ASSERT_EQ(px.Records.size(), 1u);
  const auto& z = px.Records[0];
  EXPECT_EQ(Num(z[0]), 3);
  ASSERT_TRUE(std::holds_alternative<double>(z[11]));   // the cadastral code as a floating number
  EXPECT_EQ(std::get<double>(z[11]), 123456.0);
  EXPECT_EQ(Txt(z[3]), s.GetPSK());
  EXPECT_EQ(Txt(z[10]), "5B");
  EXPECT_EQ(Num(z[13]), 455);
  EXPECT_DOUBLE_EQ(Num(z[24]), 0.75);
  EXPECT_EQ(Txt(z[21]), "1");
  EXPECT_EQ(Num(z[26]), 110);
  EXPECT_EQ(ui->Statuses().front(), "Tvořím VybLHPKvt.db ");
  EXPECT_EQ(ui->Statuses().back(), "Za close imiseDr.db ");
}

TEST_F(TVybLhpTest, ThousandsOfStoreysAreFoundThroughTheKeyIndex) {
  model::TOddeleni& o = Oddeleni(1);
  for (int d = 0; d < 20; ++d) {
    model::TPorost& p = Porost(o, std::string(1, static_cast<char>('a' + d)), "1");
    for (int g = 1; g <= 50; ++g) Etaz(Skupina(p, std::to_string(g), 1.0), "1", 1.0);
  }
  TVybLHPKvetarMN mn;
  Pripocti(mn, o);
  Pripocti(mn, o);
  EXPECT_EQ(mn.GetCount(), 1000);
  EXPECT_TRUE(mn.HledaPodleIndexu());
}

// The rows of compartments already added wait as records: a storey of the same designation in
// another compartment makes a row of its own, a compartment of a number added before replaces the
// values of its rows, and the table, the rows, the current row and the key before it are those of a
// set that kept its rows as elements (its list read after every compartment).
TEST_F(TVybLhpTest, RowsOfEarlierCompartmentsKeptAsRecordsAreFoundAgainByTheirNumber) {
  model::TOddeleni& o12 = Oddeleni(12);
  model::TPorost& p12 = Porost(o12, "a", "a");
  model::TEtaz& opakovana = Etaz(Skupina(p12, "11", 1.0), "1", 1.0);
  Etaz(Skupina(p12, "1", 2.0), "11", 2.0);
  model::TOddeleni& o13 = Oddeleni(13);
  Etaz(Skupina(Porost(o13, "a", "a"), "11", 3.0), "1", 3.0);
  TVybLHPKvetarMN mn, prvky;
  auto obe = [&](model::TOddeleni& o) {
    Pripocti(mn, o);
    Pripocti(prvky, o);
    ASSERT_GT(prvky.GetCount(), 0);
  };
  obe(o12);
  obe(o13);
  Nastav(opakovana, "VEK", "85");
  obe(o12);
  const auto t = Zapis(mn, "VybLHPKvt1.db");
  const auto tPrvky = Zapis(prvky, "VybLHPKvt2.db");
  EXPECT_EQ(t.Records, tPrvky.Records);
  EXPECT_EQ(mn.GetJmenoStarehoPrvku(), prvky.GetJmenoStarehoPrvku());
  ASSERT_EQ(mn.GetCount(), 3);
  ASSERT_EQ(prvky.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mn.Get(i)->GetName(), prvky.Get(i)->GetName());
    EXPECT_EQ(RadekNa<TVybLHPKvetar>(mn, i).nVek, RadekNa<TVybLHPKvetar>(prvky, i).nVek);
    EXPECT_EQ(RadekNa<TVybLHPKvetar>(mn, i).nPSK_P, RadekNa<TVybLHPKvetar>(prvky, i).nPSK_P);
  }
  EXPECT_EQ(RadekNa<TVybLHPKvetar>(mn, 0).nVek, 85);
  EXPECT_EQ(RadekNa<TVybLHPKvetar>(mn, 2).nOddeleni, 13);
  ASSERT_NE(mn.GetAktualniPrvek(), nullptr);
  EXPECT_EQ(mn.GetAktualniPrvek()->GetName(), prvky.GetAktualniPrvek()->GetName());
  EXPECT_EQ(mn.GetJmenoStarehoPrvku(), prvky.GetJmenoStarehoPrvku());
}

}  // namespace
}  // namespace dozizi::stats::test
