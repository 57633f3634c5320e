// hospsoub_test.cpp — management-set data copied into storeys and groups, MZD cleared and filled, the
// MZD list of the unit.
#include <gtest/gtest.h>

#include <string>

#include "model/batch/operace.h"
#include "model/batch/ramec.h"
#include "model/calc/pravidla.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/batch/batch_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

// Each test builds its own tree with code lists, sets fields by name, runs batch functions over
// the whole department t.odd and reads the fields back, so no rows carry over between tests.
class HospSoub : public TUrovneTest {};

TEST_F(HospSoub, RotationRegenerationAndStartFromTheManagementSet) {
  TStromSCiselniky t;
  t.PridejHS(451, 100, 30);
  TEtaz* bez = t.Etaz("1", "01");
  NastavI(*bez, "HS", 0);
  // Nonzero values on the storey with HS 0 show that the fill resets the fields and does not skip
  // the storey.
  NastavI(*bez, "OBMYTI", 90);
  NastavI(*bez, "POC_OBNOVY", 71);
  TEtaz* s = t.Etaz("2", "01");
  NastavI(*s, "HS", 451);
  batch::Uprav_Obm_ObnD_PocObn_ZUDWin(*t.odd);
  EXPECT_EQ(HodI(*bez, "OBMYTI"), 0);
  EXPECT_EQ(HodI(*bez, "OBN_DOBA"), 0);
  EXPECT_EQ(HodI(*bez, "POC_OBNOVY"), 0);
  EXPECT_EQ(HodI(*s, "OBMYTI"), 100);
  EXPECT_EQ(HodI(*s, "OBN_DOBA"), 30);
  // Only 100 and 30 come from set 451; the start of 81 is calculated by the fill, as nothing here
  // enters it.
  EXPECT_EQ(HodI(*s, "POC_OBNOVY"), 81);
}

TEST_F(HospSoub, RegenerationStartRaisedToTheFirstYearOfTheDecade) {
  TStromSCiselniky t;
  // Start before and after: only the nonzero multiples of ten move, 80 to 81 and 100 to 101. Zero
  // must stay zero and not become 1, and 85 keeps its place inside the decade.
  const std::vector<std::pair<int, int>> pripady = {{80, 81}, {0, 0}, {81, 81}, {85, 85}, {100, 101}};
  std::vector<TEtaz*> etaze;
  for (std::size_t i = 0; i < pripady.size(); ++i) {
    etaze.push_back(t.Etaz(std::to_string(i + 1), "01"));
    NastavI(*etaze.back(), "POC_OBNOVY", pripady[i].first);
  }
  batch::UpravPOC_OBNOVYna1(*t.odd);
  for (std::size_t i = 0; i < pripady.size(); ++i)
    EXPECT_EQ(HodI(*etaze[i], "POC_OBNOVY"), pripady[i].second) << pripady[i].first;
}

TEST_F(HospSoub, MzdClearedWhereNotRequiredAndZeroIsAValue) {
  TStromSCiselniky t;
  TEtaz* mlada = t.Etaz("1", "01");
  PridejDrevinu(*mlada, "SM");
  NastavI(*mlada, "VEK", 30);
  NastavI(*mlada, "MZD", 25);
  TEtaz* stara = t.Etaz("2", "01");
  PridejDrevinu(*stara, "SM");
  NastavI(*stara, "VEK", 100);
  NastavI(*stara, "MZD", 25);
  // The storeys differ only in age: at 30 years the entered 25 is dropped, at 100 it stays. A
  // cleared MZD reads as empty text, not as "0".
  batch::SmazMZD(*t.odd);
  EXPECT_EQ(GetMZDs(*mlada), "");
  EXPECT_EQ(GetMZDs(*stara), "25");
  // A stored 0 counts as entered, so the fill of missing values must leave it; the next test uses
  // -1 for a missing value.
  NastavI(*stara, "MZD", 0);
  batch::DoplnMZDKdeNeni(*t.odd);
  EXPECT_EQ(HodI(*stara, "MZD"), 0);
}

TEST_F(HospSoub, MissingMzdFilledFromThePrescriptionForTheForestType) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz("1", "01");
  NastavS(*e->OwnerPorostniSkupina(), "LT", "1M1");
  NastavI(*PridejDrevinu(*e, "SM"), "ZAST", 100);
  NastavI(*e, "VEK", 100);
  NastavI(*e, "MZD", -1);
  TEtaz* hola = t.Etaz("2", "01");
  NastavR(*hola, "ETAZ_PS", 0.5);
  NastavI(*hola, "MZD", -1);
  batch::DoplnMZDKdeNeni(*t.odd);
  EXPECT_EQ(HodI(*e, "MZD"), 5);
  EXPECT_EQ(HodI(*hola, "MZD"), 0);   // HS 0 without species or afdurureztion
}

TEST_F(HospSoub, ManagementWayFromTheOldestStoreyAndAGroupWithoutStoreysIsReported) {
  TStromSCiselniky t;
  t.PridejHS(451, 100, 30)->FHOSP_ZP = 2;
  t.PridejHS(471, 110, 20)->FHOSP_ZP = 3;
  TEtaz* a = t.Etaz("1", "01");
  NastavI(*a, "VEK", 40);
  NastavI(*a, "HS", 471);
  // Both storeys are 40 years old, so order settles the tie: set 471 of the first storey gives way
  // 3, not the 2 of set 451.
  TEtaz* b = PridejEtaz(*a->OwnerPorostniSkupina(), "02");
  NastavI(*b, "VEK", 40);
  NastavI(*b, "HS", 451);
  TPorostniSkupina* prazdna = PridejSkupinu(*t.por, "2");
  dozizi::test::TScriptedUi ui;
  batch::UpravHosp_zp_dleHSKLMWin(*t.odd);
  EXPECT_EQ(HodI(*a->OwnerPorostniSkupina(), "HOSP_ZP"), 3);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0], "V porostní skupině " + prazdna->GetCeleOznaceni() + " neumím nalézt hosp.způsob, etáž=nil");
}

TEST_F(HospSoub, MzdListGainsMissingCombinationsInKeyOrder) {
  TStromSCiselniky t;
  TMZDHospSoubMN* mn = t.cis->GetMZDHospSoubMN();
  auto radek = [&](int hs, const char* lt) {
    auto* r = new TMZDHospSoub();
    r->FCISLO_HS = hs;
    r->FLT_SLT = lt;
    mn->AddElement(r);
  };
  radek(451, "4K");
  radek(501, "3S");
  auto etaz = [&](const char* psk, int hs, const char* lt) {
    TEtaz* e = t.Etaz(psk, "01");
    NastavI(*e, "HS", hs);
    NastavS(*e->OwnerPorostniSkupina(), "LT", lt);
  };
  etaz("1", 471, "5A");
  etaz("2", 11, "1A");
  etaz("3", 451, "4K");
  batch::VyberMzdHsLTADoplndoMZDHospSoubMN(*t.odd);
  std::vector<std::string> klice;
  for (int i = 0; i < mn->GetCount(); ++i) klice.push_back(static_cast<TMZDHospSoub*>(mn->Get(i))->GetCISLOHS_LTSLT());
  // The key is the set number padded to five digits and the type padded to three characters: 11
  // with 1A gives "00011" and "1A ". The storeys add 11 and 471, the pair 451 with 4K is already
  // listed and is not doubled, and 501 stays though no storey uses it.
  EXPECT_EQ(klice, (std::vector<std::string>{"000111A ", "004514K ", "004715A ", "005013S "}));
}

}  // namespace
}  // namespace dozizi::model::test
