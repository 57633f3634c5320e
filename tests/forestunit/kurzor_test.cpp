// The forest unit's hierarchical cursor over a walked exchange folder: steps by level, the climb to the
// parent level, the next compartment and the end of the sequence; the step by the compartment list.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "forestunit/lesnicelek.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "stores/vuz/ovr98.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

namespace fs = std::filesystem;

// Where the cursor stands: compartment, and the positions of subcompartment, stand, group, storey and
// species row.
std::string PoziceKurzoru(TLesniCelek& u) {
  model::TOddeleni* o = u.GetLHC()->GetOddeleni();
  if (o == nullptr) return "(zadne)";
  model::TDilec* d = o->GetDilec();
  model::TPorost* p = d ? d->GetPorost() : nullptr;
  model::TPorostniSkupina* s = p ? p->GetPorostniSkupina() : nullptr;
  model::TEtaz* e = s ? s->GetEtaz() : nullptr;
  std::string t = std::to_string(o->GetODD());
  t += " dr" + std::to_string(e ? e->GetDrevinaMN()->GetPoradiAktualnihoPrvku() : -1);
  return t;
}

class KurzorCelku : public ::testing::Test {
 protected:
  KurzorCelku() {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    common::ForgetAnswersForAll();
    framework::RegisterFrameworkClasses(framework::EnsureRegisteredClasses());
    // Compartment 1: one storey with two species rows; compartment 2: one species row.
    fs::create_directories(FStandard);
    test::WriteBytes(FStandard / "PP.FST",
                     test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                                            {{"1", "A", "1", "1", "1", "SM"},
                                             {"1", "A", "1", "1", "1", "BK"},
                                             {"2", "A", "1", "1", "1", "SM"}}));
    test::WriteBytes(FStandard / "BZL.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "BZL"}, {}));
    test::WriteBytes(FStandard / "JP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "JP"}, {}));
    FCelek = std::make_unique<TLesniCelek>(FSession);
    EXPECT_TRUE(FCelek->NajdiTypDatLHP(false, FStandard.string(), false, false, false));
    EXPECT_TRUE(FCelek->nactiPrvniOddeleni());
  }
  ~KurzorCelku() override {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
  }

  // One step; the text of the position after it, "+konec" when the sequence had ended.
  std::string Krok(std::uint8_t uroven) {
    bool konec = true;
    FCelek->nastavNaDalsiPodleUrovne1(uroven, konec);
    return PoziceKurzoru(*FCelek) + (konec ? " +konec" : "");
  }

  dozizi::test::TScriptedUi FUi;
  dozizi::test::TTestFolder FProgram;
  db::TSession FSession;
  fs::path FStandard = FProgram / "ishul";
  std::unique_ptr<TLesniCelek> FCelek;
};

TEST_F(KurzorCelku, SpeciesLevelClimbsToTheNextCompartmentAndStopsAtTheEnd) {
  ASSERT_EQ(PoziceKurzoru(*FCelek), "1 dr0");
  EXPECT_EQ(Krok(6), "1 dr1");
  // The last species row of the last storey, group, stand and subcompartment: the next compartment.
  EXPECT_EQ(Krok(6), "2 dr0");
  // The last compartment: the end is reported and nothing changes.
  EXPECT_EQ(Krok(6), "2 dr0 +konec");
  EXPECT_EQ(Krok(6), "2 dr0 +konec");
}

TEST_F(KurzorCelku, BothStoreyLevelsStepTheStoreyAndClimbAlike) {
  for (std::uint8_t uroven : {std::uint8_t{4}, std::uint8_t{5}}) {
    SCOPED_TRACE(static_cast<int>(uroven));
    ASSERT_TRUE(FCelek->nactiPrvniOddeleni());
    EXPECT_EQ(Krok(uroven), "2 dr0");
    EXPECT_EQ(Krok(uroven), "2 dr0 +konec");
  }
}

TEST_F(KurzorCelku, LevelsAboveTheCategoriesMoveNothing) {
  for (std::uint8_t uroven : {std::uint8_t{14}, std::uint8_t{15}, std::uint8_t{200}}) {
    SCOPED_TRACE(static_cast<int>(uroven));
    EXPECT_EQ(Krok(uroven), "1 dr0");
  }
}

TEST_F(KurzorCelku, DamageLevelWithoutDamageRowsStepsTheSpeciesRowAtOnce) {
  EXPECT_EQ(Krok(8), "1 dr1");
  // Other land, empty in this stand, climbs to the stand and on to the next compartment.
  EXPECT_EQ(Krok(10), "2 dr0");
}

TEST_F(KurzorCelku, NextCompartmentByTheListKeepsTheLoadedOneAtTheLastEntry) {
  EXPECT_TRUE(FCelek->NastavDalsiOddeleniCel());
  EXPECT_EQ(PoziceKurzoru(*FCelek), "2 dr0");
  EXPECT_FALSE(FCelek->NastavDalsiOddeleniCel());
  EXPECT_EQ(PoziceKurzoru(*FCelek), "2 dr0");
  // The subcompartment and stand steps fall back to it.
  EXPECT_FALSE(FCelek->NastavDalsiPorostCel());
  ASSERT_TRUE(FCelek->nactiPrvniOddeleni());
  EXPECT_TRUE(FCelek->NastavDalsiPorostCel());
  EXPECT_EQ(PoziceKurzoru(*FCelek), "2 dr0");
}

}  // namespace
}  // namespace dozizi::forestunit
