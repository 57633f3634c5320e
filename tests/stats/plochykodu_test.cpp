// Tests of the stand-group area sets by zone, natural forest area, management set group and target
// management set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/plochykodu.h"
#include "stats_testutil.h"

namespace dozizi::stats::test {
namespace {

// The tests set codes on stands, groups or storeys, add the compartment to the area sets and check
// which row each group's area reaches. The target sets start with fixed rows and take their code
// either from the group or from its storeys, whereas the other sets make rows as codes turn up.
// Status and row messages are checked too, so the order of the Pripocti and Zapis calls is part of
// what is expected. The fixture adds nothing to its base.
class TPlochyKoduTest : public TStatsTest {};

// The index is a position in the set, not a code: position 27 holds "79". Taking the base set type
// lets it serve both target sets.
TPlochyCilHS& CilRadek(model::TLesniMnozina& mn, int i) { return RadekNa<TPlochyCilHS>(mn, i); }

TEST_F(TPlochyKoduTest, TargetSetsStartWithTheTwentyEightFixedRows) {
  TPlochyCilHSzLTMN a;
  TPlochyCilHSzHSMN b;
  // The casts are needed because a braced list in a range-for must have one element type, and &a
  // and &b are pointers to different classes.
  for (TPlochyCilHSpMN* mn : {static_cast<TPlochyCilHSpMN*>(&a), static_cast<TPlochyCilHSpMN*>(&b)}) {
    ASSERT_EQ(mn->GetCount(), 28);
    EXPECT_EQ(CilRadek(*mn, 0).nCilHS, "00");
    EXPECT_EQ(CilRadek(*mn, 0).nNazevCilHS, "cilový HS nevyplněn");
    EXPECT_EQ(CilRadek(*mn, 27).nCilHS, "79");
    EXPECT_EQ(CilRadek(*mn, 27).GetName(), "CilHS 79");
    // Filling in the fixed rows must not leave one of them as the current element.
    EXPECT_EQ(mn->GetAktualniPrvek(), nullptr);
  }
}

TEST_F(TPlochyKoduTest, TargetFromTheGroupFillsTheCodeToTwoDigits) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  Nastav(Skupina(p, "1", 1.5), "CIL_HS", "0");
  Nastav(Skupina(p, "2", 2.0), "CIL_HS", "5");
  Nastav(Skupina(p, "3", 0.25), "CIL_HS", "45");
  TPlochyCilHSzLTMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 29);
  EXPECT_DOUBLE_EQ(CilRadek(mn, 0).nPlocha, 1.5);
  // "5" becomes "05", which is not among the fixed rows, so it is appended at position 28 without
  // a name. "0" becomes "00" and finds the first fixed row.
  EXPECT_EQ(CilRadek(mn, 28).nCilHS, "05");
  EXPECT_EQ(CilRadek(mn, 28).nNazevCilHS, "");
  EXPECT_DOUBLE_EQ(CilRadek(mn, 28).nPlocha, 2.0);
  EXPECT_DOUBLE_EQ(CilRadek(mn, 16).nPlocha, 0.25);   // "45"
  EXPECT_EQ(CilRadek(mn, 16).nCilHS, "45");

  const auto px = Zapis(mn, "CilHSzLT.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"CilHS", "PLOCHA"}));
  ASSERT_EQ(px.Records.size(), 29u);
  // Key order of the primary index: 00, 01, …, 05 among them.
  EXPECT_EQ(Txt(px.Records[0][0]), "00");
  EXPECT_DOUBLE_EQ(Num(px.Records[0][1]), 1.5);
  // The row appended last in the set comes fifth in the table, because records are read in key
  // order.
  EXPECT_EQ(Txt(px.Records[4][0]), "05");
  EXPECT_DOUBLE_EQ(Num(px.Records[4][1]), 2.0);
}

TEST_F(TPlochyKoduTest, TargetFromStoreysAddsTheGroupOncePerDistinctTargetSet) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  auto& s1 = Skupina(p, "1", 3.0);
  // The target set is the two digits before the last one: 235 gives 23, 455 and 451 give 45, and
  // 1459 gives 45 as well, its leading digit being dropped.
  Nastav(Etaz(s1, "1", 2.0), "HS", "235");
  Nastav(Etaz(s1, "2", 1.0), "HS", "455");
  auto& s2 = Skupina(p, "2", 0.5);   // two storeys of one target set: the group counts once
  Nastav(Etaz(s2, "1", 0.5), "HS", "451");
  Nastav(Etaz(s2, "2", 0.5), "HS", "1459");
  TPlochyCilHSzHSMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 28);
  double celkem = 0;
  for (int i = 0; i < mn.GetCount(); ++i) {
    const TPlochyCilHS& r = CilRadek(mn, i);
    if (r.nCilHS == "23") {
      EXPECT_DOUBLE_EQ(r.nPlocha, 3.0);
    } else if (r.nCilHS == "45") {
      // The first group gives its whole 3.0 and the second its 0.5 once, although both of its
      // storeys lead to 45.
      EXPECT_DOUBLE_EQ(r.nPlocha, 3.5);
    }
    celkem += r.nPlocha;
  }
  // The total over all rows shows that no area went to any other code. It is more than the 3.5 the
  // groups really have, because the first group counts in two rows: 3.0 + 3.5 = 6.5.
  EXPECT_DOUBLE_EQ(celkem, 6.5);
  EXPECT_EQ(ui->Statuses().size(), 4u);   // one designation per storey
  EXPECT_EQ(Zapis(mn, "CilHSzHS.db").Records.size(), 28u);
}

TEST_F(TPlochyKoduTest, ManagementSetGroupAndForestTypeReportGroupsWithoutStoreys) {
  model::TOddeleni& o = Oddeleni(12);
  model::TPorost& p = Porost(o);
  auto& s1 = Skupina(p, "1", 1.25);
  Nastav(s1, "LT", "5B");
  Nastav(Etaz(s1, "1", 1.25), "HS", "1245");
  Nastav(Etaz(s1, "2", 1.25), "HS", "999");   // only the first storey's set counts
  // Without a storey there is no management set to read, so this group's 2.0 makes no row and is
  // only reported.
  auto& s2 = Skupina(p, "2", 2.0);
  Nastav(s2, "LT", "3K");
  // The expected message is announced before Pripocti, since it is raised while adding.
  ui->ExpectRowMessage("neobsahuje žádnou etáž", false);
  TPlochyLesnichTypuMN mn;
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 1);
  auto& r = dynamic_cast<TPlochyLesnichTypu&>(*mn.Get(0));
  // The key joins the set group, filled with a dash to three places, and the forest type: "-24"
  // and "5B". The 24 comes from 1245.
  EXPECT_EQ(r.GetName(), "CHS_LT -245B");
  EXPECT_EQ(r.nCHS, 24);
  EXPECT_EQ(r.GetCHS_LT(), "-245B");
  EXPECT_EQ(r.GetnSLT(), "5B");
  EXPECT_DOUBLE_EQ(r.nPlocha, 1.25);
  ASSERT_EQ(ui->RowMessages().size(), 1u);
  // With a start position of 0, rfind can match only at the very beginning, so this checks that
  // the message opens with the group's designation.
  EXPECT_EQ(ui->RowMessages()[0].rfind(s2.GetCeleOznaceni() + "neobsahuje", 0), 0u);
  EXPECT_TRUE(ui->Statuses().empty());   // this set shows no progress while adding

  const auto px = Zapis(mn, "CHS_LT.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"CHS", "LT", "PLOCHA"}));
  ASSERT_EQ(px.Records.size(), 1u);
  EXPECT_EQ(Num(px.Records[0][0]), 24);
  EXPECT_EQ(Txt(px.Records[0][1]), "5B");
}

TEST_F(TPlochyKoduTest, ZoneAndNaturalForestAreaSumGroupsByTheirCodes) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p1 = Porost(o, "a", "1");
  model::TPorost& p2 = Porost(o, "b", "1");
  // The natural forest area is a code of the stand, shared by its groups, while the zone below is
  // set group by group.
  Nastav(p1, "LES_OBL", "16");
  Nastav(p2, "LES_OBL", "");
  Nastav(Skupina(p1, "1", 1.0), "LVS", "4");
  Nastav(Skupina(p1, "2", 2.0), "LVS", "5");
  Nastav(Skupina(p2, "1", 4.0), "LVS", "4");
  TPlochyLvsMN lvs;
  TPlochyPLOMN plo;
  Pripocti(lvs, o);
  Pripocti(plo, o);
  ASSERT_EQ(lvs.GetCount(), 2);
  EXPECT_EQ(dynamic_cast<TPlochyLvs&>(*lvs.Get(0)).nLvs, "4");
  // Zone "4" is summed across both stands: 1.0 + 4.0 = 5.0.
  EXPECT_DOUBLE_EQ(dynamic_cast<TPlochyLvs&>(*lvs.Get(0)).nPlocha, 5.0);
  ASSERT_EQ(plo.GetCount(), 2);
  EXPECT_DOUBLE_EQ(dynamic_cast<TPlochyPLO&>(*plo.Get(0)).nPlocha, 3.0);
  EXPECT_EQ(dynamic_cast<TPlochyPLO&>(*plo.Get(1)).nPLO, "");   // an empty code makes a row of its own

  const auto px = Zapis(lvs, "Lvs.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"LVS", "PLOCHA"}));
  ASSERT_EQ(px.Records.size(), 2u);
  EXPECT_EQ(Txt(px.Records[1][0]), "5");
  EXPECT_DOUBLE_EQ(Num(px.Records[1][1]), 2.0);
  EXPECT_EQ(ui->Statuses()[6], "Tvořím CilHS.db ");   // after the six designations of the two sets
  const auto pxPlo = Zapis(plo, "PLO.db");
  EXPECT_EQ(Pole(pxPlo), (std::vector<std::string>{"PLO", "PLO_nazev", "PLOCHA"}));
  // The row with the empty code is written like the other one.
  EXPECT_EQ(pxPlo.Records.size(), 2u);
}

}  // namespace
}  // namespace dozizi::stats::test
