// Tests of the sets by municipality with extended competence and by forest manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/orp.h"
#include "stats_testutil.h"

namespace dozizi::stats::test {
namespace {

// The tests build a small compartment tree in memory, add it to a set with Pripocti, read the
// summed rows back, and then check the table that Zapis writes from the same set. Codes such as
// LES_URAD, LES_OBL or OLH_98 are put on the groups, parcels or stands first, because the sets
// read them while adding. Neporostni supplies the land without stand groups, which some sets count
// in a column of its own and others leave out.
class TOrpTest : public TStatsTest {
 protected:
  // The type argument picks the collection and the number setter at compile time; a type other
  // than TBezlesi and TJinyPozemek is treated as other area. The object is not deleted here, and
  // the returned reference lets the caller set more codes on it.
  template <class T>
  static T& Neporostni(model::TPorost& p, double plocha, int cislo) {
    auto* e = new T();
    if constexpr (std::is_same_v<T, model::TBezlesi>) {
      p.GetBezlesiMN()->AddElement(e);
      e->SetBZL(cislo);
    } else if constexpr (std::is_same_v<T, model::TJinyPozemek>) {
      p.GetJinyPozemekMN()->AddElement(e);
      e->SetJP(cislo);
    } else {
      p.GetOstatniMN()->AddElement(e);
      e->SetOST(cislo);
    }
    e->SetPlocha(plocha);
    return *e;
  }
};

TEST_F(TOrpTest, ParcelKindsSplitTheAreaAndOtherAreasAreLeftOut) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  // The areas 1, 2, 4 and 8 are powers of two, so a wrong sum shows at once which parcels went
  // into it.
  auto& s1 = Skupina(p, "1", 1.0);
  Nastav(s1, "LES_URAD", "12");
  Nastav(s1, "KAT_PAR_KOD", "11");
  auto& s2 = Skupina(p, "2", 2.0);
  Nastav(s2, "LES_URAD", "12");
  Nastav(s2, "KAT_PAR_KOD", "0");
  auto& b = Neporostni<model::TBezlesi>(p, 4.0, 1);
  Nastav(b, "LES_URAD", "12");
  Nastav(b, "KAT_PAR_KOD", "14");
  auto& ost = Neporostni<model::TOstatni>(p, 8.0, 1);
  // This area gets no KAT_PAR_KOD. Its 8.0 appears in none of the kat sums checked below, while
  // druhy keeps it in nPlochaOst.
  Nastav(ost, "LES_URAD", "12");
  TPlochyORP_KatParKodMN kat;
  TPlochyORP_SK_BzlJpOstMN druhy;
  Pripocti(kat, o);
  Pripocti(druhy, o);
  ASSERT_EQ(kat.GetCount(), 1);
  auto& r = RadekNa<TPlochyORP_KatParKod>(kat, 0);
  // The row name carries the code right-aligned in ten places filled with dashes, so 12 has eight
  // dashes before it.
  EXPECT_EQ(r.GetName(), "ORP_KatParKod --------12");
  EXPECT_EQ(r.nORP, 12);
  EXPECT_DOUBLE_EQ(r.nPlocha11, 1.0);
  // The group with parcel code "0" lands here, apart from the columns for codes 11 and 14.
  EXPECT_DOUBLE_EQ(r.nPlochaJC, 2.0);
  EXPECT_DOUBLE_EQ(r.nPlocha14, 4.0);
  ASSERT_EQ(druhy.GetCount(), 1);
  auto& d = RadekNa<TPlochyORP_SK_BzlJpOst>(druhy, 0);
  EXPECT_EQ(d.GetName(), "ORP_SK_BzlJpOst 12");
  // Both groups count here whatever their parcel code: 1.0 + 2.0 = 3.0.
  EXPECT_DOUBLE_EQ(d.nPlochaSkup, 3.0);
  EXPECT_DOUBLE_EQ(d.nPlochaBzl, 4.0);
  EXPECT_DOUBLE_EQ(d.nPlochaOst, 8.0);
  EXPECT_TRUE(ui->Statuses().empty());

  const auto px = Zapis(kat, "KatParKod.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"ORP", "PLOCHA11", "PLOCHA12", "PLOCHA13", "PLOCHA14", "PLOCHAJC"}));
  ASSERT_EQ(px.Records.size(), 1u);
  EXPECT_EQ(Num(px.Records[0][0]), 12);
  EXPECT_DOUBLE_EQ(Num(px.Records[0][5]), 2.0);
  const auto pxd = Zapis(druhy, "SkBzlJpOst.db");
  EXPECT_EQ(Pole(pxd), (std::vector<std::string>{"ORP", "PLOCHSKU", "PLOCHBZL", "PLOCHJP", "PLOCHOST"}));
  EXPECT_DOUBLE_EQ(Num(pxd.Records.at(0)[4]), 8.0);
}

TEST_F(TOrpTest, OnlyPhenotypeClassesAAndBAddAndSpeciesAreasAreRecomputed) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  Nastav(p, "LES_OBL", "16");
  auto& s = Skupina(p, "1", 2.0);
  Nastav(s, "LES_URAD", "3101");
  auto& e = Etaz(s, "1", 2.0);
  struct TDr {
    const char *zkr, *klas;
    int zast;
  };
  for (const TDr& d : {TDr{"SM", "A", 50}, TDr{"BK", "B", 30}, TDr{"JD", "C", 20}}) {
    auto* dr = PridejDrevinu(e, d.zkr);
    // Only the share is set on the species row, not an area, so the set has to work the area out
    // from the storey: 2.0 × 50 / 100 = 1.0 for SM and 2.0 × 30 / 100 = 0.6 for BK.
    Nastav(*dr, "GEN_KLAS", d.klas);
    Nastav(*dr, "ZAST", std::to_string(d.zast));
  }
  TPlochyORP_FenKlasMN mn;
  Pripocti(mn, o);
  // JD has class C and must not even leave an empty row behind.
  ASSERT_EQ(mn.GetCount(), 2);
  // Rows in the set stand in the order the species were met, SM before BK; the written table below
  // has them the other way round.
  auto& sm = RadekNa<TPlochyORP_FenKlas>(mn, 0);
  EXPECT_EQ(sm.GetName(), "ORP_FenKlas ------3101SM --16");
  EXPECT_DOUBLE_EQ(sm.nPlochaA, 1.0);
  EXPECT_DOUBLE_EQ(sm.nPlochaB, 0.0);
  // The key is 3101 filled with zeros to eight digits, followed by 16 filled to four.
  EXPECT_EQ(sm.GetORP_LES_OBL(), "000031010016");
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyORP_FenKlas>(mn, 1).nPlochaB, 0.6);
  const auto px = Zapis(mn, "ORPFenKl.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"ORP", "DR_ZKR", "LES_OBL", "PLOCHAA", "PLOCHAB"}));
  ASSERT_EQ(px.Records.size(), 2u);
  EXPECT_EQ(Txt(px.Records[0][1]), "BK");   // key order of ORP, DR_ZKR, LES_OBL
  EXPECT_EQ(Txt(px.Records[1][2]), "16");
}

TEST_F(TOrpTest, ManagerCodesDifferingInCaseShareARowWhoseCodeIsTheLastOne) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p1 = Porost(o, "a", "1");
  model::TPorost& p2 = Porost(o, "a", "2");
  Nastav(p1, "OLH_98", "ab1");
  Nastav(p2, "OLH_98", "AB1");
  Skupina(p1, "1", 1.0);
  Skupina(p2, "1", 2.0);
  Neporostni<model::TJinyPozemek>(p2, 0.5, 3);
  TPlochyOLHMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 1);
  auto& r = RadekNa<TPlochyOLH>(mn, 0);
  // The second stand finds the row made for "ab1" and overwrites its code with its own spelling.
  EXPECT_EQ(r.Kod, "AB1");
  EXPECT_DOUBLE_EQ(r.PorostniPuda, 3.0);
  // Forest land takes in the other parcel, 1.0 + 2.0 + 0.5 = 3.5, while the stand land above stops
  // at the two groups.
  EXPECT_DOUBLE_EQ(r.PlochaPUPFL, 3.5);
  // Without code lists the look-up's marked texts stand in for the name and description.
  EXPECT_EQ(r.OLH.substr(0, 1), "*");
  EXPECT_EQ(r.POPIS.substr(0, 1), "*");
  const auto px = Zapis(mn, "PlochyOLH.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"Kod", "POPIS", "OLH_LIC", "OLH", "OLH_ID", "OLH_PRAV_TIT", "PUPFL",
                                                 "PorPuda"}));
  ASSERT_EQ(px.Records.size(), 1u);
  EXPECT_EQ(Txt(px.Records[0][0]), "AB1");
  EXPECT_DOUBLE_EQ(Num(px.Records[0][6]), 3.5);
  EXPECT_DOUBLE_EQ(Num(px.Records[0][7]), 3.0);
}

}  // namespace
}  // namespace dozizi::stats::test
