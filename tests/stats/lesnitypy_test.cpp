// Tests of the forest-type and trophic-series area sets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stats/lesnitypy.h"
#include "stats_testutil.h"

namespace dozizi::stats::test {
namespace {

// Adds groups of chosen forest types to two area sets and checks which row each area lands in.
// SkupinaLT makes a group, Pripocti adds its compartment to a set, and the rows are then read by
// index or by key, or from the written table. The type set starts with a fixed list and never
// grows in these tests, whereas the series set starts empty and gains a row when a series is first
// met.
class TLesniTypyTest : public TStatsTest {
 protected:
  // A group of that forest type (and site type when given) in stand a1 of the compartment.
  model::TPorostniSkupina& SkupinaLT(model::TOddeleni& o, const std::string& psk, const std::string& lt, double plocha,
                                     const std::string& slt = {}) {
    auto& s = Skupina(Porost(o), psk, plocha);
    Nastav(s, "LT", lt);
    if (!slt.empty()) Nastav(s, "SLT", slt);
    return s;
  }
};

TEST_F(TLesniTypyTest, FixedListHoldsEveryTypeOnceInItsSeries) {
  TPlochyLesnichTypuLomnarMN mn;
  // The rows are there as soon as the set is constructed, before any compartment is added.
  ASSERT_EQ(mn.GetCount(), 227);
  std::set<std::string> kody;
  for (int i = 0; i < mn.GetCount(); ++i) kody.insert(RadekNa<TPlochyLesnichTypuLomnar>(mn, i).nLT);
  // A set of codes drops repeats, so a size equal to the row count proves that no type is listed
  // twice.
  EXPECT_EQ(kody.size(), 227u);
  auto& r0 = RadekNa<TPlochyLesnichTypuLomnar>(mn, 0);
  EXPECT_EQ(r0.GetName(), "LT 0X");
  EXPECT_EQ(r0.nNazevLT, "Dealpinský bor");
  EXPECT_EQ(r0.nEkologickaRada, "EXTRÉMNÍ");
  auto& r226 = RadekNa<TPlochyLesnichTypuLomnar>(mn, 226);
  EXPECT_EQ(r226.nLT, "3U");
  EXPECT_EQ(r226.nEkologickaRada, "LUŽNÍ");
  // "0K9" and "0K" are separate rows in different series, so a longer code must not be cut to its
  // first two characters while it has a row of its own.
  EXPECT_EQ(RadekKlice<TPlochyLesnichTypuLomnar>(mn, "0K9").nEkologickaRada, "EXPONOVANÁ");
  EXPECT_EQ(RadekKlice<TPlochyLesnichTypuLomnar>(mn, "0K").nEkologickaRada, "KYSELÁ");
}

TEST_F(TLesniTypyTest, TypeFindsItsOwnRowElseTheSiteTypeElseIsReported) {
  model::TOddeleni& o = Oddeleni();
  SkupinaLT(o, "1", "0K9", 1.0);
  SkupinaLT(o, "2", "5B1", 2.0, "5B");
  // Neither the type nor the site type has a row, so this group can only be reported.
  auto& neznamy = SkupinaLT(o, "3", "ZZ", 4.0, "ZZ");
  ui->ExpectRowMessage("\"ZZ\" nebyl v tabulce nalezen.  :", false);
  TPlochyLesnichTypuLomnarMN mn;
  Pripocti(mn, o);
  EXPECT_DOUBLE_EQ(RadekKlice<TPlochyLesnichTypuLomnar>(mn, "0K9").nPlocha, 1.0);
  EXPECT_DOUBLE_EQ(RadekKlice<TPlochyLesnichTypuLomnar>(mn, "0K").nPlocha, 0.0);
  // "5B1" has no row of its own, so its 2 ha go to the row of its site type "5B".
  EXPECT_DOUBLE_EQ(RadekKlice<TPlochyLesnichTypuLomnar>(mn, "5B").nPlocha, 2.0);
  // 1 + 2 ha: the 4 ha of the unknown type are left out of the total too.
  EXPECT_DOUBLE_EQ(mn.SumaPlochy, 3.0);
  EXPECT_EQ(mn.GetCount(), 227);
  ASSERT_EQ(ui->RowMessages().size(), 1u);
  EXPECT_EQ(ui->RowMessages()[0], "\"ZZ\" nebyl v tabulce nalezen.  :" + neznamy.GetCeleOznaceni());
  EXPECT_DOUBLE_EQ(mn.PlochaEkolRady("EXPONOVANÁ"), 1.0);
  EXPECT_DOUBLE_EQ(mn.PlochaEkolRady("ŽIVNÁ"), 2.0);
  // Series names are matched by case, and a name that matches nothing gives zero, not an error.
  EXPECT_DOUBLE_EQ(mn.PlochaEkolRady("exponovaná"), 0.0);
  EXPECT_DOUBLE_EQ(mn.PlochaEkolRady("NEEXISTUJE"), 0.0);
}

TEST_F(TLesniTypyTest, OnlyRowsAboveATenThousandthOfAHectareAreWritten) {
  TPlochyLesnichTypuLomnarMN mn;
  // Areas are put straight into the rows with no compartment added, so the computation is switched
  // on by hand.
  mn.SetProvadetVypocet(true);
  // The limit itself is not enough: 0.0001 ha is left out while 0.00011 ha is written, so three
  // filled rows give two records.
  RadekKlice<TPlochyLesnichTypuLomnar>(mn, "1X").nPlocha = 0.0001;
  RadekKlice<TPlochyLesnichTypuLomnar>(mn, "2X").nPlocha = 0.00011;
  RadekKlice<TPlochyLesnichTypuLomnar>(mn, "3U").nPlocha = 7.5;
  const auto px = Zapis(mn, "LT_LT.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"LT", "NazevLT", "EkolRada", "PLOCHA"}));
  ASSERT_EQ(px.Records.size(), 2u);
  EXPECT_EQ(Txt(px.Records[0][0]), "2X");
  EXPECT_EQ(Txt(px.Records[0][1]), "Dřínová doubrava s bukem");
  EXPECT_DOUBLE_EQ(Num(px.Records[0][3]), 0.00011);
  EXPECT_EQ(Txt(px.Records[1][0]), "3U");
  EXPECT_EQ(Txt(px.Records[1][2]), "LUŽNÍ");
  EXPECT_EQ(ui->Statuses().front(), "Tvořím LT_LT.db ");
  // One status message for the row that was written.
  EXPECT_EQ(std::count(ui->Statuses().begin(), ui->Statuses().end(), "Vkládám LT 2X"), 1);
}

TEST_F(TLesniTypyTest, TrophicSeriesByTheSecondCharacterSkipUnknownOnesAndLowerCase) {
  model::TOddeleni& o = Oddeleni();
  SkupinaLT(o, "1", "5B", 1.0);
  SkupinaLT(o, "2", "7Q", 2.0);
  SkupinaLT(o, "3", "9E", 4.0);   // E names no series: not added to the series met before it
  SkupinaLT(o, "4", "8", 8.0);
  SkupinaLT(o, "5", "2X", 16.0);
  TPlochyTrofickychRadMN mn;
  Pripocti(mn, o);
  // Of five groups only three count: "9E" has an unknown second character and "8" has none. The
  // rows stand in the order the series were met.
  ASSERT_EQ(mn.GetCount(), 3);
  EXPECT_EQ(RadekNa<TPlochyTrofickychRad>(mn, 0).GetName(), "Trof Zivna");
  EXPECT_EQ(RadekNa<TPlochyTrofickychRad>(mn, 0).nTrofickaRada, "Živná řada  (S,F,C,B,W,H)");
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyTrofickychRad>(mn, 0).nPlocha, 1.0);
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyTrofickychRad>(mn, 1).nPlocha, 2.0);
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyTrofickychRad>(mn, 2).nPlocha, 16.0);

  // Adds the series still missing, up to eight, behind those already met, without moving or
  // clearing them.
  mn.inicializace();
  ASSERT_EQ(mn.GetCount(), 8);
  EXPECT_EQ(RadekNa<TPlochyTrofickychRad>(mn, 3).GetName(), "Trof Kysela");   // the series not met yet follow
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyTrofickychRad>(mn, 1).nPlocha, 2.0);   // areas stay
  const auto px = Zapis(mn, "TROF.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"TROF_RAD", "PLOCHA"}));
  ASSERT_EQ(px.Records.size(), 8u);
  EXPECT_EQ(Txt(px.Records[7][0]), "Rašelinná řada  (R)");
}

TEST_F(TLesniTypyTest, LowerCaseTypeFindsItsRowButNoTrophicSeries) {
  TPlochyLesnichTypuLomnarMN typy;
  TPlochyTrofickychRadMN rady;
  // The stored forest type keeps what the store gave it; the sets see the type through its property.
  model::TOddeleni& o = Oddeleni();
  auto& s = SkupinaLT(o, "1", "5B", 1.5);
  // Written straight into the storage slot, past the property's setter, so that the lower-case
  // text is what the group holds.
  s.NastavS(model::TPorostniSkupina::Rozlozeni().SlotPodleJmena("LT"), "5b");
  ASSERT_EQ(CtiText(s, "LT"), "5b");
  Pripocti(typy, o);
  Pripocti(rady, o);
  // The type set matches "5b" to the row "5B" and adds its 1.5 ha. The series set finds nothing
  // for the lower-case "b", so it does not even make a row.
  EXPECT_DOUBLE_EQ(RadekKlice<TPlochyLesnichTypuLomnar>(typy, "5B").nPlocha, 1.5);
  EXPECT_EQ(rady.GetCount(), 0);
}

}  // namespace
}  // namespace dozizi::stats::test
