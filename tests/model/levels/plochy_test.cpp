// plochy_test.cpp — areas summed over composite levels, the land-use breakdown and the cadastre breakdown
// of a stand.
#include "model/levels/plochy.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "model/levels/vymenatext_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

// Trees of groups and other land get their areas by hand, and the sums are then read through free
// functions or through the same values as property texts. The cadastre functions collect the
// distinct KU_KOD codes of a stand's groups in order of first appearance. PoradiAktualnihoVyuziti
// selects one of them, counted from 1, and the same counter serves the land-use rows, so it must
// be set before a row is read.
class Plochy : public TUrovneTest {};

TEST_F(Plochy, StandSoilRoundsTheRunningTotal) {
  TStrom t;
  for (const char* psk : {"1", "2", "3"}) PridejSkupinu(*t.por, psk);
  const double plochy[] = {0.33, 0.33, 0.34};
  auto skupiny = t.por->GetPorostniSkupinaMN();
  for (int i = 0; i < 3; ++i) static_cast<TPorostniSkupina*>(skupiny->Get(i))->SetPlocha(plochy[i]);
  // Compared exactly, not with a tolerance: rounding the running total removes the binary
  // remainder of 0.33 + 0.33 + 0.34.
  EXPECT_EQ(PorostniPuda(*t.por), 1.0);
  EXPECT_DOUBLE_EQ(std::stod(GetPropTextByName(t.por, "POR_P")), 1.0);
  EXPECT_DOUBLE_EQ(PorostniPuda(*t.odd), 1.0);
  for (int i = 0; i < 3; ++i) SetPropTextByName(skupiny->Get(i), "Vymera", "0.004");
  // The total is rounded before the next area is added, so 0.004 falls to 0 each time and only the
  // last 0.004 remains; a plain sum would give 0.012.
  EXPECT_DOUBLE_EQ(PorostniPuda_V(*t.por), 0.004);
}

TEST_F(Plochy, DeletedGroupsDoNotCount) {
  TStrom t;
  t.por->SetPuvodni_oznaceni("1");
  auto* a = PridejSkupinu(*t.por, "1");
  auto* b = PridejSkupinu(*t.por, "2");
  a->SetPlocha(1.0);
  b->SetPlocha(2.0);
  // The group moves to the stand's set of deleted groups instead of being freed, so sums must read
  // the live set only.
  t.por->PresunDoSmazPorostniSkupinu(b);
  ASSERT_EQ(t.por->GetSmazanyPorostniSkupinaMN()->GetCount(), 1);
  EXPECT_DOUBLE_EQ(PorostniPuda(*t.por), 1.0);
  EXPECT_DOUBLE_EQ(PlochaPUPFL(*t.odd), 1.0);
}

TEST_F(Plochy, LandUseRowsAndOneMessageForABadCode) {
  TStrom t;
  auto pridej = [&](const char* vyuziti, double plocha) {
    auto* b = new TBezlesi();
    t.por->GetBezlesiMN()->AddElement(b);
    SetPropTextByName(b, "VYUZITI", vyuziti);
    b->SetPlocha(plocha);
  };
  pridej("LS", 0.5);
  pridej("XX", 0.7);
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage(" je chybné využití XX");
  EXPECT_DOUBLE_EQ(PlochaVyuziti(*t.por, 4), 0.5);
  // The bad code is reported and kept out of the land-use row, but its area still counts here: 0.5
  // + 0.7 = 1.2.
  EXPECT_DOUBLE_EQ(PlochaBEZLESI(*t.por), 1.2);
}

TEST_F(Plochy, CadastreBreakdownGrowsBeyondFortyCodes) {
  TStrom t;
  for (int i = 0; i < 45; ++i) {
    auto* s = PridejSkupinu(*t.por, std::to_string(i + 1));
    s->SetPlocha(1.0);
    // i % 43 gives 43 distinct codes; groups 44 and 45 repeat the first two, so code 700000 has an
    // area of 1.0 + 1.0 = 2.0.
    SetPropTextByName(s, "KU_KOD", std::to_string(700000 + i % 43));
  }
  EXPECT_EQ(PocetKatastruZeSkupin(*t.por), 43);
  EXPECT_EQ(GetPropTextByName(t.por, "PocetKatastruZeSkupin"), "43");
  t.por->PoradiAktualnihoVyuziti = 42;
  EXPECT_EQ(CisloAktualnihoKatastruZeSkupin(*t.por), "700041");
  t.por->PoradiAktualnihoVyuziti = 1;
  EXPECT_DOUBLE_EQ(PlochaAktualnihoKatastruZeSkupin(*t.por), 2.0);
}

TEST_F(Plochy, CurrentCadastreIndexIsTheLandUseCounter) {
  TStrom t;
  const char* kody[] = {"700010", "700020", "700010"};
  for (int i = 0; i < 3; ++i) {
    auto* s = PridejSkupinu(*t.por, std::to_string(i + 1));
    s->SetPlocha(0.5 + i);
    SetPropTextByName(s, "KU_KOD", kody[i]);
  }
  t.por->SetPoradiAktualnihoKatastruZeSkupin(2);
  EXPECT_EQ(t.por->PoradiAktualnihoVyuziti, 2);
  EXPECT_EQ(CisloAktualnihoKatastruZeSkupin(*t.por), "700020");
  EXPECT_DOUBLE_EQ(PlochaAktualnihoKatastruZeSkupin(*t.por), 1.5);
  t.por->PoradiAktualnihoVyuziti = 1;
  EXPECT_EQ(t.por->GetPoradiAktualnihoKatastruZeSkupin(), 1);
  // Groups 1 and 3 share code 700010, so the first row sums 0.5 + 2.5 = 3.0, while 700020 has 1.5.
  EXPECT_DOUBLE_EQ(PlochaAktualnihoKatastruZeSkupin(*t.por), 3.0);
  // A row beyond the codes in use reads nothing.
  t.por->SetPoradiAktualnihoKatastruZeSkupin(3);
  EXPECT_EQ(CisloAktualnihoKatastruZeSkupin(*t.por), "");
  EXPECT_DOUBLE_EQ(PlochaAktualnihoKatastruZeSkupin(*t.por), 0.0);
}

}  // namespace
}  // namespace dozizi::model::test
