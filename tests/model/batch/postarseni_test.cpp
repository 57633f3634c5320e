// postarseni_test.cpp — aging a compartment: ages, heights, diameters, stocks and colours.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/species.h"
#include "framework/output/doublerect.h"
#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/opravyhodnot.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using batch::PostarsiDyn;
using batch::PostarsiDynStat;

// Ages a compartment by a number of years and checks that heights, diameters, stocks and colours
// follow. Expected heights are computed in the tests with the same growth functions from the
// common species module, so the assertions hold for the curves and not for fixed numbers. The two
// variants, PostarsiDynStat and PostarsiDyn, run on equal trees where their treatment of small
// diameters differs. The last test drives the guarded walk over species rows directly, since a
// failing row is easiest to provoke through its callback.
class Postarseni : public TUrovneTest {};

// Expected values pass through the framework's own rounding, so a result that falls on a half is
// not judged by a different rule.
std::int32_t R(double x) { return framework::RoundToInt32(x); }

TEST_F(Postarseni, StoreyWithoutSpeciesStillAges) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  NastavI(*e, "VEK", 30);
  PostarsiDynStat(*t.odd, 10);
  EXPECT_EQ(HodI(*e, "VEK"), 40);
  PostarsiDyn(*t.odd, 5);
  EXPECT_EQ(HodI(*e, "VEK"), 45);
}

TEST_F(Postarseni, SpeciesOutsideTheModelsKeepValuesButLoseColours) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  NastavI(*e, "VEK", 50);
  NastavI(*e, "ZAKM", 10);
  // Neither code has a growth model, so the numbers stay, yet the rows still count as processed
  // and their blue marks are reset.
  for (const char* kod : {"KOS", "QQ"}) {
    TDrevina* d = PridejDrevinu(*e, kod);
    NastavI(*d, "VYSKA", 10);
    NastavI(*d, "TLOUSTKA", 12);
    NastavI(*d, "DR_ZAS_HA", 50);
    d->VlastnostiMNCreate();
    d->SetBarva("DR_ZAS_HA", clAqua);
  }
  e->VlastnostiMNCreate();
  e->SetBarva("VEK", clAqua);
  PostarsiDynStat(*t.odd, 10);
  for (int i = 0; i < 2; ++i) {
    TDrevina* d = e->GetIDrevina(i);
    EXPECT_EQ(HodI(*d, "VYSKA"), 10);
    EXPECT_EQ(HodI(*d, "TLOUSTKA"), 12);
    EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), 50);
    EXPECT_EQ(d->GetBarva("DR_ZAS_HA"), clInfoBk);
  }
  EXPECT_EQ(e->GetBarva("VEK"), clInfoBk);
}

TEST_F(Postarseni, YoungStoreyTakesItsHeightFromTheSiteIndex) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  NastavI(*e, "VEK", 0);
  NastavI(*e, "ZAKM", 10);
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "BON_A", 30);
  // The 99 is deliberately absurd: it must be replaced by the height for site index 30 at age 10
  // and must not be scaled up from.
  NastavI(*d, "VYSKA", 99);
  NastavI(*d, "TLOUSTKA", 0);
  const double h = common::ModelovaHodnotaSkupiny(common::kSkupinaSM, 10, 30);
  ASSERT_GT(h, 0.0);
  PostarsiDynStat(*t.odd, 10);
  EXPECT_EQ(HodI(*d, "VYSKA"), R(h));
  // Diameter 0 becomes H + 0.5, then 0 below 7 cm.
  const std::int32_t dd = R(h + 0.5);
  EXPECT_EQ(HodI(*d, "TLOUSTKA"), dd < 7 ? 0 : dd);
  EXPECT_EQ(HodI(*e, "VEK"), 10);
}

TEST_F(Postarseni, DiameterFromZeroHasAFloorOnlyInTheThreeBandVariant) {
  for (bool tri : {true, false}) {
    TStromSCiselniky t;
    TEtaz* e = t.Etaz();
    NastavI(*e, "VEK", 0);
    TDrevina* d = PridejDrevinu(*e, "SM");
    NastavI(*d, "BON_A", 20);
    const double h = common::ModelovaHodnotaSkupiny(common::kSkupinaSM, 5, 20);
    // Both guards keep the case meaningful: the rounded diameter must lie between 1 and 6,
    // otherwise the two variants would give the same result.
    ASSERT_LT(R(h + 0.5), 7);
    ASSERT_GT(R(h + 0.5), 0);
    if (tri)
      PostarsiDynStat(*t.odd, 5);
    else
      PostarsiDyn(*t.odd, 5);
    EXPECT_EQ(HodI(*d, "TLOUSTKA"), tri ? 0 : R(h + 0.5)) << tri;
  }
}

TEST_F(Postarseni, MiddleBandFollowsTheCurveAndStocksFollowTheTable) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  NastavI(*e, "VEK", 50);
  NastavI(*e, "ZAKM", 8);
  NastavR(*e->OwnerPorostniSkupina(), "Plocha", 2.0);
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavI(*d, "VYSKA", 20);
  NastavI(*d, "TLOUSTKA", 24);
  NastavI(*d, "ZAST", 50);
  // The site index is derived from the height 20 at the old age 50, and the same index then gives
  // the height at 60.
  const double s = common::BonitaDleVysky(50, 1, common::kSkupinaSM, 20);
  const double h = common::VyskaDleBonity(60, 1, common::kSkupinaSM, s);
  PostarsiDynStat(*t.odd, 10);
  EXPECT_EQ(HodI(*d, "VYSKA"), R(h));
  // The diameter grows in proportion to the height, so 24 is multiplied by the new height over the
  // old 20.
  EXPECT_EQ(HodI(*d, "TLOUSTKA"), R(24 * h / 20));
  // This is read after the aging, so it must be the table stock for the new age and height. The
  // stocks below take half of it for the share of 50 and 0.8 of that for stocking 8, then multiply
  // by the 2 ha.
  const std::int32_t tab = HodI(*d, "ZAS_TAB_HA");
  ASSERT_GT(tab, 0);
  EXPECT_EQ(tab, d->GetPropertyLongIntByName("VypoctenaTabulkovaZasoba"));
  EXPECT_EQ(HodI(*d, "DR_ZAS_HA"), R(tab * 0.5 * 0.8));
  EXPECT_EQ(HodI(*d, "DR_ZAS_CEL"), R(tab * 0.5 * 0.8 * 2.0));
}

TEST_F(Postarseni, OtherAreasAndTheUpperLevelsKeepTheirColours) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  TPorostniSkupina* s = e->OwnerPorostniSkupina();
  auto* b = new TBezlesi();
  t.por->GetBezlesiMN()->AddElement(b);
  TDilec* dil = t.por->OwnerDilec();
  // Each element needs its properties before a colour can be set on it.
  for (TLesniPrvek* x : std::initializer_list<TLesniPrvek*>{b, dil, s, t.por, t.odd}) x->VlastnostiMNCreate();
  t.odd->SetBarva("ODD", clAqua);
  b->SetBarva("BZL", clAqua);
  dil->SetBarva("DIL", clAqua);
  s->SetBarva("PSK", clAqua);
  t.por->SetBarva("POR", clAqua);
  PostarsiDynStat(*t.odd, 10);
  EXPECT_EQ(t.odd->GetBarva("ODD"), clAqua);
  EXPECT_EQ(b->GetBarva("BZL"), clAqua);
  EXPECT_EQ(dil->GetBarva("DIL"), clAqua);
  // The group and the stand do lose their blue marks, while the compartment, the subcompartment
  // and the non-forest area keep theirs.
  EXPECT_EQ(s->GetBarva("PSK"), clInfoBk);
  EXPECT_EQ(t.por->GetBarva("POR"), clInfoBk);
}

TEST_F(Postarseni, FailureOfOneRowIsShownAndTheWalkGoesOn) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  TDrevina* prvni = PridejDrevinu(*e, "SM");
  TDrevina* druha = PridejDrevinu(*e, "BK");
  for (TDrevina* d : {prvni, druha}) {
    d->VlastnostiMNCreate();
    d->SetBarva("ZAST", clAqua);
  }
  dozizi::test::TScriptedUi ui;
  int navstiveno = 0;
  batch::ProDrevinyEtazeHlidane(*e, [&](TDrevina& d) {
    // The count comes first and the throw last, so the failing row is counted and has already
    // written its height when the exception leaves the callback.
    ++navstiveno;
    NastavI(d, "VYSKA", 7);
    if (&d == prvni) throw std::runtime_error("tabulka");
  });
  EXPECT_EQ(navstiveno, 2);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0], "  Chyba : " + prvni->GetCeleOznaceni());
  EXPECT_EQ(HodI(*prvni, "VYSKA"), 7);   // what the row wrote before the failure stays
  // The colours are reset for the failed row as well, so they say nothing about whether a row
  // succeeded.
  EXPECT_EQ(prvni->GetBarva("ZAST"), clInfoBk);
  EXPECT_EQ(druha->GetBarva("ZAST"), clInfoBk);
}

}  // namespace
}  // namespace dozizi::model::test
