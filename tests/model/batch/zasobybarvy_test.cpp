// zasobybarvy_test.cpp — entry methods and colours of stocks, the zone II.A/B reduction, coppice oak
// and stocks by TVL.
#include <gtest/gtest.h>

#include <string>

#include "common/yield.h"
#include "framework/output/doublerect.h"
#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "model/batch/opravyhodnot.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::model::test {
namespace {

// Adds nothing to the set-up of TUrovneTest. Each test builds its own TStromSCiselniky, so no
// colours or stocks pass from one test to the next.
class ZasobyBarvy : public TUrovneTest {};

// Adds a species row and gives it a colour set. A row from PridejDrevinu alone has none, so tests
// of uncoloured rows must not use this helper.
TDrevina* Sledovana(TEtaz& e, const std::string& kod) {
  TDrevina* d = PridejDrevinu(e, kod);
  d->VlastnostiMNCreate();
  return d;
}

struct TPripadZjist {
  const char* name;
  std::int32_t metoda;
  const char* kod;          // ZPZADZAS afterwards ("-" unchanged)
  const char* modra;        // the aqua one; nil: no colour changes
};

class ZjistZasob : public TUrovneTest, public ::testing::WithParamInterface<TPripadZjist> {};

TEST_P(ZjistZasob, EntryMethodAndColoursFollowTheStoreyMethod) {
  const TPripadZjist& p = GetParam();
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  NastavI(*e, "M_Z_ZASOBY", p.metoda);
  TDrevina* d = Sledovana(*e, "SM");
  NastavS(*d, "ZPZADZAS", "-");
  const char* const zasoby[] = {"ZAST", "DR_ZAS_CEL", "DR_ZAS_HA", "VYCETNI_ZAKLADNA", "POCET_KMENU"};
  // Yellow is neither of the two colours the function sets. A column that stays yellow was left
  // alone, while clInfoBk means it was actively reset.
  for (const char* n : zasoby) d->SetBarva(n, clYellow);
  batch::DoplnPodleZjistZasob(*t.odd);
  EXPECT_EQ(HodS(*d, "ZPZADZAS"), p.kod);
  for (const char* n : zasoby) {
    const TColor c = d->GetBarva(n);
    if (!p.modra) EXPECT_EQ(c, clYellow) << n;
    else EXPECT_EQ(c, std::string(n) == p.modra ? clAqua : clInfoBk) << n;
  }
}

// The storey's method number and the row's ZPZADZAS run in different orders: 1 gives "2", 2 gives
// "1", 3 gives "4" and 5 gives "3". Methods 4 and 0 must leave both the field and the colours as
// they were.
INSTANTIATE_TEST_SUITE_P(Stocks, ZjistZasob,
                         ::testing::Values(TPripadZjist{"Total", 1, "2", "DR_ZAS_CEL"},
                                           TPripadZjist{"PerHectare", 2, "1", "DR_ZAS_HA"},
                                           TPripadZjist{"BasalArea", 3, "4", "VYCETNI_ZAKLADNA"},
                                           TPripadZjist{"StemCount", 5, "3", "POCET_KMENU"},
                                           TPripadZjist{"OtherMethodChangesNothing", 4, "-", nullptr},
                                           TPripadZjist{"ZeroChangesNothing", 0, "-", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZasobyBarvy, EntryMethodsFromColoursShareWinsLast) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  e->VlastnostiMNCreate();
  e->SetBarva("TO_P_VUZ", clAqua);
  TDrevina* d = Sledovana(*e, "SM");
  // Two stock columns are aqua on this row. DR_ZAS_HA speaks for the method per hectare, but ZAST
  // overrides it and the row ends with "0".
  d->SetBarva("ZAST", clAqua);
  d->SetBarva("DR_ZAS_HA", clAqua);
  d->SetBarva("N_ObjemHaTV", clAqua);
  TDrevina* cel = Sledovana(*e, "BK");
  cel->SetBarva("DR_ZAS_CEL", clAqua);
  auto* z = new TZalesneni();
  e->GetZalesneniMN()->AddElement(z);
  z->VlastnostiMNCreate();
  z->SetBarva("ZAL_DR_P", clAqua);
  z->SetBarva("ZAL_P_st", clAqua);
  batch::DoplnZpZdPodleBarev(*t.odd);
  // The stored methods (a row with colours reads its method from them).
  EXPECT_EQ(HodS(*d, "ZPZADZAS"), "0");
  EXPECT_EQ(d->GetZpZadTVT(), TZpZadTV::TVDleHA);
  EXPECT_EQ(HodS(*cel, "ZPZADZAS"), "2");
  // TO_P_VUZ is a colour of the storey, yet the method it implies lands on the first species row;
  // the second row's ZpZadTO stays empty.
  EXPECT_EQ(HodS(*d, "ZpZadTO"), "2");
  EXPECT_EQ(HodS(*cel, "ZpZadTO"), "");
  EXPECT_EQ(HodI(*z, "ZpZadZal"), 2);
}

TEST_F(ZasobyBarvy, ColoursFromEntryMethodsLeaveHandEnteredStoreysAndRows) {
  TStromSCiselniky t;
  TEtaz* modra = t.Etaz("1", "01");
  TEtaz* bila = t.Etaz("2", "01");
  for (TEtaz* e : {modra, bila}) {
    e->VlastnostiMNCreate();
    NastavR(*e, "ETAZ_PS", 0.5);   // the group is 1 ha
    NastavR(*e, "PRO_P", 0.3);
  }
  // One aqua column is enough to make the storey count as hand-entered: its ETAZ_PS and PRO_P stay
  // in the default colour although both have values. The other storey holds the same two values
  // without aqua and gets them coloured.
  modra->SetBarva("HS", clAqua);
  TDrevina* prvni = Sledovana(*bila, "SM");
  NastavS(*prvni, "ZpZadTO", "2");
  NastavR(*bila, "TO_P", 0.5);   // equal to ETAZ_PS: aqua, then default again
  prvni->SetZpZadZasT(TZpZadZas::dleVsHA);
  TDrevina* volne = Sledovana(*bila, "BK");
  volne->SetZpZadZasT(TZpZadZas::dleZastVolne);
  TDrevina* rucne = Sledovana(*bila, "JD");
  rucne->SetZpZadZasT(TZpZadZas::dleVsCel);
  // The aqua stem count contradicts the stored method, the total stock. The colour wins:
  // DR_ZAS_CEL stays default and the stem count keeps its aqua.
  rucne->SetBarva("POCET_KMENU", clAqua);
  // Starts as true, so the check for false also proves that DoplnBarvy writes the flag itself.
  bool konflikt = true;
  batch::DoplnBarvy(*t.odd, konflikt);
  EXPECT_FALSE(konflikt);
  EXPECT_EQ(modra->GetBarva("ETAZ_PS"), clInfoBk);
  EXPECT_EQ(modra->GetBarva("PRO_P"), clInfoBk);
  EXPECT_EQ(bila->GetBarva("TO_P_VUZ"), clInfoBk);
  EXPECT_EQ(bila->GetBarva("PRO_P"), clAqua);
  EXPECT_EQ(bila->GetBarva("ETAZ_PS"), clAqua);
  EXPECT_TRUE(bila->GetBylEditovan());
  // A row with colours but none aqua reads its method as unknown: the share becomes hand-entered.
  EXPECT_EQ(prvni->GetBarva("ZAST"), clAqua);
  EXPECT_EQ(prvni->GetBarva("DR_ZAS_HA"), clInfoBk);
  EXPECT_EQ(volne->GetBarva("ZAST"), clAqua);
  EXPECT_EQ(rucne->GetBarva("DR_ZAS_CEL"), clInfoBk);
  EXPECT_EQ(rucne->GetBarva("POCET_KMENU"), clAqua);
}

// A species row's stock colour after DoplnBarvy: a row with colours and none of its stock columns
// aqua gets the share marked as entered by hand whatever its stored method or its stand; a row with
// an aqua stock column keeps its colours; a row without colours gets none.
struct TPripadBarvyZasob {
  const char* name;
  bool sBarvami;
  const char* ulozenaMetoda;   // ZPZADZAS
  bool vyberovyLes;
  const char* modra;           // the stock column aqua before, nil: none
  const char* modraPo;         // the one aqua afterwards, nil: none
};

class BarvyZasob : public TUrovneTest, public ::testing::WithParamInterface<TPripadBarvyZasob> {};

TEST_P(BarvyZasob, OnlyARowWithColoursAndNoAquaStockGetsTheShareMarked) {
  const TPripadBarvyZasob& p = GetParam();
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  TDrevina* d = PridejDrevinu(*e, "SM");
  NastavS(*d, "ZPZADZAS", p.ulozenaMetoda);
  if (p.vyberovyLes) NastavS(*t.por, "Vyb_Les", "A");
  const char* const zasoby[] = {"ZAST", "DR_ZAS_CEL", "DR_ZAS_HA", "VYCETNI_ZAKLADNA", "POCET_KMENU"};
  if (p.sBarvami) {
    d->VlastnostiMNCreate();
    for (const char* n : zasoby) d->SetBarva(n, p.modra && std::string(n) == p.modra ? clAqua : clInfoBk);
  }
  batch::DoplnBarvy(*t.odd);
  EXPECT_EQ(d->GetVlastnostiMN() != nullptr, p.sBarvami);
  // Marking the share must not rewrite the stored method. In the case ColoursStoredStemCount the
  // row ends with aqua ZAST and still holds "3".
  EXPECT_EQ(HodS(*d, "ZPZADZAS"), p.ulozenaMetoda);
  for (const char* n : zasoby) {
    const TColor ceka = !p.sBarvami ? cl3DLight : p.modraPo && std::string(n) == p.modraPo ? clAqua : clInfoBk;
    EXPECT_EQ(d->GetBarva(n), ceka) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stocks, BarvyZasob,
    ::testing::Values(TPripadBarvyZasob{"NoColoursStoredPerHectare", false, "1", false, nullptr, nullptr},
                      TPripadBarvyZasob{"NoColoursStoredTotal", false, "2", false, nullptr, nullptr},
                      TPripadBarvyZasob{"NoColoursSelectionForest", false, "", true, nullptr, nullptr},
                      TPripadBarvyZasob{"ColoursStoredPerHectare", true, "1", false, nullptr, "ZAST"},
                      TPripadBarvyZasob{"ColoursStoredStemCount", true, "3", false, nullptr, "ZAST"},
                      TPripadBarvyZasob{"ColoursStoredNothing", true, "", false, nullptr, "ZAST"},
                      TPripadBarvyZasob{"ColoursSelectionForest", true, "4", true, nullptr, "ZAST"},
                      TPripadBarvyZasob{"AquaTotalKept", true, "1", false, "DR_ZAS_CEL", "DR_ZAS_CEL"},
                      TPripadBarvyZasob{"AquaBasalAreaKeptInSelectionForest", true, "", true, "VYCETNI_ZAKLADNA",
                                        "VYCETNI_ZAKLADNA"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZasobyBarvy, ZoneTwoABReducesFourSpecies) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  // The second number is the stock expected afterwards. From 15, JD drops to 2, BO to 6 and BK to
  // 3, while MD is outside the rule and keeps 15.
  const std::pair<const char*, std::int32_t> pripady[] = {{"SM", 3}, {"JD", 2}, {"BO", 6}, {"BK", 3}, {"MD", 15}};
  for (const auto& [kod, po] : pripady) {
    TDrevina* d = PridejDrevinu(*e, kod);
    // SM starts from 5 because 2.5 shows how halves are rounded: up to 3, where rounding to the
    // even number would give 2. From 15 the result would be 7.5, which gives 8 either way.
    const std::int32_t pred = std::string(kod) == "SM" ? 5 : 15;   // 0.5 · 5 = 3 rounded; JD 1.5 gives 2
    NastavI(*d, "DR_ZAS_HA", pred);
    NastavI(*d, "DR_ZAS_CEL", pred);
  }
  batch::UberZasobyvZone2AB(*t.odd);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(HodI(*e->GetIDrevina(i), "DR_ZAS_HA"), pripady[i].second) << pripady[i].first;
    EXPECT_EQ(HodI(*e->GetIDrevina(i), "DR_ZAS_CEL"), pripady[i].second) << pripady[i].first;
  }
}

TEST_F(ZasobyBarvy, CoppiceOakOnlyInCoppiceStoreys) {
  TStromSCiselniky t;
  TEtaz* vyml = t.Etaz("1", "01");
  TEtaz* vysoky = t.Etaz("2", "01");
  for (TEtaz* e : {vyml, vysoky}) {
    NastavI(*e, "VEK", 40);
    NastavI(*e, "ZAKM", 8);
    NastavR(*e, "ETAZ_PS", 2.0);
    for (const char* kod : {"DBZ", "BK"}) {
      TDrevina* d = PridejDrevinu(*e, kod);
      NastavI(*d, "VYSKA", 14);
      NastavI(*d, "ZAST", 50);
      // A marker: a row the function skips still reads 1, which is how BK in the coppice storey
      // and DBZ in the other one are checked.
      NastavI(*d, "ZAS_TAB_HA", 1);
    }
  }
  NastavS(*vyml, "HOSP_TV", "N");
  NastavS(*vysoky, "HOSP_TV", "V");
  batch::DoplnVymlDub(*t.odd);
  const int tab = common::TabulkaDleVekuAVysky(40, 14);
  ASSERT_GT(tab, 0);
  TDrevina* dub = vyml->GetIDrevina(0);
  EXPECT_EQ(HodI(*dub, "ZAS_TAB_HA"), tab);
  // 0.5 is the share ZAST 50 and 0.8 the stocking ZAKM 8. A table value of 101 would give 40.4,
  // stored as 40.
  EXPECT_EQ(HodI(*dub, "DR_ZAS_HA"), framework::RoundToInt32(tab * 0.5 * 0.8));
  // The total is rounded from the unrounded product, not from the stock per hectare: with 101 it
  // would be 80.8 and so 81, not 2 · 40 = 80.
  EXPECT_EQ(HodI(*dub, "DR_ZAS_CEL"), framework::RoundToInt32(tab * 0.5 * 0.8 * 2.0));
  EXPECT_EQ(HodI(*vyml->GetIDrevina(1), "ZAS_TAB_HA"), 1);
  EXPECT_EQ(HodI(*vysoky->GetIDrevina(0), "ZAS_TAB_HA"), 1);
}

// Members are destroyed in reverse order, so the session goes before the folder that holds its
// table. Keep the folder declared first.
class ZasobaTVL : public ZasobyBarvy {
 protected:
  dozizi::test::TTestFolder FSlozka;
  db::TSession FSession;
};

TEST_F(ZasobaTVL, StockByTheStandsTvlWithBarkAndMinusOneWhenMissing) {
  db::TTable tab(FSession);
  tab.SetDatabaseName(FSlozka.Path().string());
  tab.SetTableName("ZASTVL.DB");
  tab.FieldDefs = {{"TVL", db::TFieldType::Alpha, 10}, {"ZASOBA", db::TFieldType::Alpha, 10}};
  tab.CreateTable();
  tab.Open();
  // TVL 1 appears twice and the first row must win, with the blank before 300 tolerated; 999
  // exposes a look-up that takes the last row.
  for (const auto& [tvl, zasoba] : {std::pair{"1", " 300"}, {"1", "999"}, {"2", "x"}}) {
    tab.Append();
    tab.FieldByName("TVL").SetAsString(tvl);
    tab.FieldByName("ZASOBA").SetAsString(zasoba);
    tab.Post();
  }
  TStromSCiselniky t;
  TEtaz* e = t.Etaz("1", "01");
  // A group without storeys is passed over: its 7 must survive, where a look-up would have
  // replaced it with a stock or with -1.
  TPorostniSkupina* bezEtazi = PridejSkupinu(*t.por, "2");
  NastavI(*bezEtazi, "PRIB_VZD", 7);
  batch::VypZasobaDleTVL(*t.odd, tab);
  // The listed stock is divided by the bark factor, so 300 becomes 330.
  EXPECT_EQ(HodI(*e->OwnerPorostniSkupina(), "PRIB_VZD"), framework::RoundToInt32(300 / 0.90909));
  EXPECT_EQ(HodI(*bezEtazi, "PRIB_VZD"), 7);
  // The look-up follows the stand's POR; no row has TVL 3, so the value found before must be
  // replaced by -1 instead of being kept.
  t.por->SetPOR("3");
  batch::VypZasobaDleTVL(*t.odd, tab);
  EXPECT_EQ(HodI(*e->OwnerPorostniSkupina(), "PRIB_VZD"), -1);
}

}  // namespace
}  // namespace dozizi::model::test
