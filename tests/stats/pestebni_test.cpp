// Tests of the afdurureztion, tending and spatial-unit sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/pestebni.h"
#include "stats_testutil.h"

namespace dozizi::stats::test {
namespace {

// The tests give storeys their planting, cleaning and thinning data, add the compartment to a set
// and compare the rows with sums worked out by hand. Kinds, age limits and urgency marks are
// chosen to sit on both sides of each rule. Where a set has Inicializace, its place matters:
// called before adding it prepares the rows, and called afterwards it clears the sums. The last
// step of each test writes the set and checks the table's columns and records.
class TPestebniTest : public TStatsTest {
 protected:
  // The area goes on a new record under the storey, but the kind is set on the storey itself, so
  // one storey has a single kind for its records.
  static void Zalesneni(model::TEtaz& e, double plocha, const std::string& druh) {
    auto* z = new model::TZalesneni();
    e.GetZalesneniMN()->AddElement(z);
    Nastav(*z, "ZAL_P", plocha);
    e.SetZAL_DRUH(druh);
  }
};

TEST_F(TPestebniTest, AfdurureztionAboveOneThousandthOfAHectareGoesToItsKind) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  // The limit is strict: exactly 0.001 is left out, so the row of kind "1" stays at zero, while
  // 0.0011 in the next storey is counted.
  Zalesneni(Etaz(Skupina(p, "1", 1), "1", 1), 0.001, "1");
  Zalesneni(Etaz(Skupina(p, "2", 1), "1", 1), 0.0011, "2");
  Zalesneni(Etaz(Skupina(p, "3", 1), "1", 1), 0.5, "7");
  Zalesneni(Etaz(Skupina(p, "4", 1), "1", 1), 0.25, "2");
  TPlochyZAl_DRUHMN mn;
  // Five named rows exist before anything is added. The unknown kind "7" is then appended as the
  // sixth with an empty name, so its area is not lost.
  ASSERT_EQ(mn.GetCount(), 5);
  EXPECT_EQ(RadekNa<TPlochyZAl_DRUH>(mn, 4).nZAl_DRUH_nazev, "Zalesnění z podsadeb pod porostem");
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 6);
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyZAl_DRUH>(mn, 0).nPlocha, 0.0);
  // Two storeys of kind "2" meet here: 0.0011 + 0.25 = 0.2511.
  EXPECT_DOUBLE_EQ(RadekNa<TPlochyZAl_DRUH>(mn, 1).nPlocha, 0.2511);
  EXPECT_EQ(RadekNa<TPlochyZAl_DRUH>(mn, 5).nZAl_DRUH, "7");
  EXPECT_EQ(RadekNa<TPlochyZAl_DRUH>(mn, 5).nZAl_DRUH_nazev, "");
  EXPECT_EQ(ui->Statuses().size(), 3u);   // the storey under the limit shows nothing
  const auto px = Zapis(mn, "plZAl_DR.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"ZAl_DRUH", "PLOCHA"}));
  ASSERT_EQ(px.Records.size(), 6u);
  EXPECT_EQ(Txt(px.Records[5][0]), "7");
  EXPECT_DOUBLE_EQ(Num(px.Records[5][1]), 0.5);
}

TEST_F(TPestebniTest, TendingGoesByKindAndAgeAndOnlyAnExactOneIsUrgent) {
  model::TOddeleni& o = Oddeleni();
  model::TPorost& p = Porost(o);
  // The fields come in pairs: pro with proNal for cleaning, tv with tvNal for thinning. Each area
  // is urgent only through its own mark.
  struct TPripad {
    int vek;
    double pro, tv;
    const char *proNal, *tvNal;
  };
  const TPripad pripady[] = {
      {40, 0, 1.0, "", "1"},     // thinning up to 40, urgent
      {41, 0, 2.0, "", " 1"},    // over 40, a blank before the 1: not urgent
      {12, 0.5, 0.25, "1", ""},  // cleaning and thinning in one storey
  };
  int i = 0;
  for (const TPripad& c : pripady) {
    auto& e = Etaz(Skupina(p, std::to_string(++i), 1), "1", 1);
    Nastav(e, "VEK", std::to_string(c.vek));
    Nastav(e, "PRO_P", c.pro);
    Nastav(e, "TV_P", c.tv);
    Nastav(e, "PRO_NAL", c.proNal);
    Nastav(e, "TV_NAL", c.tvNal);
  }
  TPlochyVychZasahMN mn;
  Pripocti(mn, o);
  // Without Inicializace the rows come as first met and keep an empty kind.
  ASSERT_EQ(mn.GetCount(), 4);
  EXPECT_EQ(RadekNa<TPlochyVychZasah>(mn, 0).GetName(), "VychZasah PROBIRKAdo40");
  // The total row is made together with the row of the first storey, which is why it stands second
  // and not last.
  EXPECT_EQ(RadekNa<TPlochyVychZasah>(mn, 1).GetName(), "VychZasah CELKEM");
  EXPECT_EQ(RadekNa<TPlochyVychZasah>(mn, 0).nVychZasah, "");
  // Looking rows up by key keeps the sums below independent of the order in which the rows were
  // made.
  auto& do40 = RadekKlice<TPlochyVychZasah>(mn, "PROBIRKAdo40");
  auto& nad40 = RadekKlice<TPlochyVychZasah>(mn, "PROBIRKAnad40");
  auto& pro = RadekKlice<TPlochyVychZasah>(mn, "PROREZAVKA");
  auto& celkem = RadekKlice<TPlochyVychZasah>(mn, "CELKEM");
  // Two storeys add up, 1.0 + 0.25 = 1.25, but only the first has a thinning mark, so the urgent
  // part stays 1.0. The "1" of the third storey belongs to its cleaning.
  EXPECT_DOUBLE_EQ(do40.nPlocha, 1.25);
  EXPECT_DOUBLE_EQ(do40.nPlochaNaleh, 1.0);
  EXPECT_DOUBLE_EQ(nad40.nPlocha, 2.0);
  EXPECT_DOUBLE_EQ(nad40.nPlochaNaleh, 0.0);
  EXPECT_DOUBLE_EQ(pro.nPlocha, 0.5);
  EXPECT_DOUBLE_EQ(pro.nPlochaNaleh, 0.5);
  // The total takes in all three kinds: 1.25 + 2.0 + 0.5 = 3.75, of which 1.0 + 0.5 = 1.5 is
  // urgent.
  EXPECT_DOUBLE_EQ(celkem.nPlocha, 3.75);
  EXPECT_DOUBLE_EQ(celkem.nPlochaNaleh, 1.5);

  // This call must keep the row objects and only name them and clear their sums, because celkem,
  // taken before it, is read again below.
  mn.Inicializace();
  ASSERT_EQ(mn.GetCount(), 4);
  EXPECT_EQ(celkem.nVychZasah, "CELKEM");
  EXPECT_DOUBLE_EQ(celkem.nPlocha, 0.0);
  const auto px = Zapis(mn, "PlVychZas.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"VZasah", "PLOCHA", "PLOCHANal"}));
  ASSERT_EQ(px.Records.size(), 4u);
  EXPECT_EQ(Txt(px.Records[0][0]), "PROBIRKAdo40");   // set order: the rows as first met, now named
}

TEST_F(TPestebniTest, EveryLevelOfAOneOfEachCompartmentCountsOneAndOtherLandIsNotCounted) {
  model::TOddeleni& o = Oddeleni(7);
  model::TPorost& p = Porost(o);
  Etaz(Skupina(p, "1", 2.5), "1", 2.5);
  // This land has an area but is no unit of any level. It may raise the areas, never the counts.
  auto* bzl = new model::TBezlesi();
  p.GetBezlesiMN()->AddElement(bzl);
  bzl->SetBZL(1);
  bzl->SetPlocha(0.5);
  TPlochyAPocetJPRLMN mn;
  mn.Inicializace();
  Pripocti(mn, o);
  ASSERT_EQ(mn.GetCount(), 6);
  const char* urovne[] = {"ODDELENI", "DILEC", "POROST", "SKUPINA", "ETAZ", "DREVINA"};
  // The upper three levels include the treeless land, 2.5 + 0.5 = 3.0; group and storey have only
  // 2.5. The storey has no species, which still gives one count at the lowest level, with no area.
  const double plochy[] = {3.0, 3.0, 3.0, 2.5, 2.5, 0.0};
  for (int i = 0; i < 6; ++i) {
    auto& r = RadekNa<TPlochyAPocetJPRL>(mn, i);
    EXPECT_EQ(r.nJPRL, urovne[i]);
    EXPECT_EQ(r.nPocet, 1) << urovne[i];
    EXPECT_DOUBLE_EQ(r.nPlocha, plochy[i]) << urovne[i];
  }
  EXPECT_TRUE(ui->Statuses().empty());
  // Species rows count one each.
  auto& e2 = Etaz(Skupina(p, "2", 1), "1", 1);
  PridejDrevinu(e2, "SM");
  PridejDrevinu(e2, "BK");
  Pripocti(mn, o);
  // The same compartment is added a second time and nothing is reset. The first pass gave 1; the
  // second gives 1 for the storey still without species and 2 for SM and BK, so 4.
  EXPECT_EQ(RadekKlice<TPlochyAPocetJPRL>(mn, "DREVINA").nPocet, 1 + 1 + 2);
  EXPECT_EQ(RadekKlice<TPlochyAPocetJPRL>(mn, "ODDELENI").nPocet, 2);
  const auto px = Zapis(mn, "PocJPRL.db");
  EXPECT_EQ(Pole(px), (std::vector<std::string>{"JPRL", "POCET", "PLOCHA"}));
  ASSERT_EQ(px.Records.size(), 6u);
  EXPECT_EQ(Num(px.Records[5][1]), 4);
  // Writing this table must not show the indexing status.
  EXPECT_EQ(std::count(ui->Statuses().begin(), ui->Statuses().end(), "Indexuju PocJPRL.db "), 0);
}

}  // namespace
}  // namespace dozizi::stats::test
