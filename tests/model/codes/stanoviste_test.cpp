// stanoviste_test.cpp — forest-type group read from the forest type, prevailing site data of stands and
// compartments (any number of distinct values) and the fallbacks of the exchange forms.
#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "model/codes/doplneni.h"
#include "model/codes/doplneni_testutil.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

class Stanoviste : public TDoplneniTest {
 protected:
  TPorostniSkupina* Skupina(TPorost& p, const std::string& psk, const std::string& lt, const std::string& slt, double plocha) {
    TPorostniSkupina* g = PridejSkupinu(p, psk);
    SetPropTextByName(g, "LT", lt);
    SetPropTextByName(g, "SLT", slt);
    g->SetPlocha(plocha);
    return g;
  }
};

TEST_F(Stanoviste, GroupTypeReadFromTheForestType) {
  const char* const cases[][3] = {{"  ", "5B1", "5B"}, {"  ", "5", "5"}, {"4S", "5B1", "4S"}, {"4", "5B1", "5B"},
                                  {" 4 S", "5B1", " 4 S"}, {"", "", ""}};
  for (const auto& c : cases) {
    SetPropTextByName(FSkup, "SLT", c[0]);
    SetPropTextByName(FSkup, "LT", c[1]);
    EXPECT_EQ(GetPropTextByName(FSkup, "SLT"), c[2]) << "'" << c[0] << "' / " << c[1];
  }
  SetPropTextByName(FSkup, "SLT", "x");
  EXPECT_EQ(FSkup->HodS(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("SLT")), "x");   // stored unchanged
}

TEST_F(Stanoviste, LargestSummedAreaPrevailsTheFirstOnATie) {
  Skupina(*FPor, "2", "3K1", "3K", 1.20);
  Skupina(*FPor, "3", "4S1", "4S", 0.80);
  Skupina(*FPor, "4", "4S2", "4S", 0.50);
  EXPECT_EQ(Prevladajici_SLT(*FPor), "4S");
  EXPECT_EQ(Prevladajici_LVS(*FPor), 4);
  EXPECT_EQ(Prevladajici_LT(*FPor), "3K1");

  TPorost* p2 = PridejPorost(*FPor->OwnerDilec(), "2");
  Skupina(*p2, "1", "6A1", "6A", 1.0);
  Skupina(*p2, "2", "2B1", "2B", 0.5);
  Skupina(*p2, "3", "2B2", "2B", 0.5);
  EXPECT_EQ(Prevladajici_SLT(*p2), "6A");   // 2B reaches the same area later
  EXPECT_EQ(Prevladajici_LVS(*p2), 6);
  // The compartment: 3K 1.2, 4S 1.3, 6A 1.0, 2B 1.0; the first group (empty SLT and LT) takes no part.
  EXPECT_EQ(Prevladajici_SLT(*FOdd), "4S");
  EXPECT_EQ(Prevladajici_LVS(*FOdd), 4);
}

TEST_F(Stanoviste, MoreThanAHundredDistinctValuesAreTallied) {
  for (int i = 0; i < 150; ++i) Skupina(*FPor, std::to_string(i + 10), "L" + std::to_string(i), "", 1.0);
  Skupina(*FPor, "300", "L149", "", 0.01);   // the 150th value gains the largest area
  EXPECT_EQ(Prevladajici_LT(*FPor), "L149");
}

TEST_F(Stanoviste, NonForestFallsBackToTheStandThenTheCompartment) {
  auto* b = new TBezlesi();
  FPor->GetBezlesiMN()->AddElement(b);
  auto* j = new TJinyPozemek();
  FPor->GetJinyPozemekMN()->AddElement(j);
  Skupina(*FPor, "2", "3K1", "3K", 1.0);
  SetPropTextByName(b, "SLT", "2B");
  EXPECT_EQ(GetPropTextByName(b, "SLT_BZL"), "2B");
  EXPECT_EQ(GetPropTextByName(j, "SLT_JP"), "3K");
  EXPECT_EQ(GetPropTextByName(j, "SLT_XML"), "3K");

  // A stand without groups takes the compartment's prevailing SLT and LVS.
  TPorost* prazdny = PridejPorost(*FPor->OwnerDilec(), "5");
  auto* b2 = new TBezlesi();
  prazdny->GetBezlesiMN()->AddElement(b2);
  EXPECT_EQ(GetPropTextByName(b2, "SLT_BZL"), "3K");
  EXPECT_EQ(GetPropTextByName(b2, "LVS_XML"), "3");
  SetPropTextByName(b2, "LVS", "7");
  EXPECT_EQ(GetPropTextByName(b2, "LVS_XML"), "7");
  SetPropTextByName(b2, "SLT_BZL", "9Z");   // a write stores the element's SLT unchanged
  EXPECT_EQ(GetPropTextByName(b2, "SLT"), "9Z");
}

TEST_F(Stanoviste, SmallExchangeForms) {
  const std::pair<const char*, const char*> plt[] = {{"***", "0"}, {"  ", ""}, {"3K-", "3K-"}, {"", ""}};
  for (const auto& [ulozeno, xml] : plt) {
    SetPropTextByName(FSkup, "PLT", ulozeno);
    EXPECT_EQ(GetPropTextByName(FSkup, "PLT_XML"), xml) << ulozeno;
  }
  SetPropTextByName(FSkup, "SCHU_KOD_XML", "12a");
  EXPECT_EQ(GetPropTextByName(FSkup, "SCHU_KOD"), "12");
  EXPECT_EQ(GetPropTextByName(FSkup, "SCHU_KOD_XML"), "12");
  SetPropTextByName(FSkup, "SCHU_KOD_XML", "x");
  EXPECT_EQ(GetPropTextByName(FSkup, "SCHU_KOD"), "0");
}

}  // namespace
}  // namespace dozizi::model::test
