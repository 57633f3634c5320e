// model_testutil.h — small element and set classes for testing the forest element base, and a
// fixture with a fresh class registry holding the framework's, the model's and these classes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/lesnimnozina.h"
#include "model/modelclasses.h"

namespace dozizi::model::test {

// A forest element with a text, an integer and a real property; its text getter can be told to fail.
class TTestPrvek : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TTestPrvek, TObecnyLesniPrvek)

 public:
  std::string GetHodnota() const;
  std::string FHodnota;
  std::int32_t FCislo = 0;
  double FReal = 0;
  static bool SelhatPriCteni;   // GetHodnota throws while set
};

// A level-like element that tracks two of its properties only.
class TTestUroven : public TTestPrvek {
  DOZIZI_CLASS(TTestUroven, TTestPrvek)

 public:
  void VlastnostiMNCreate() override;
  TTypDatLHP VlastniTyp() { return FTypDatLHP; }
};

// A set of TTestPrvek with the prefix given.
class TTestMN : public TLesniMnozina {
  DOZIZI_CLASS(TTestMN, TLesniMnozina)

 public:
  TTestMN();
  explicit TTestMN(const std::string& predpona) : TTestMN() { FPredponaName = predpona; }
};

void RegisterTestClasses(framework::TRovezClasses& reg);

class TModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    RegisterModelClasses(reg);
    RegisterTestClasses(reg);
  }
  void TearDown() override {
    framework::FreePendingMessages();
    framework::FreeRegisteredClasses();
  }
};

// A new TTestPrvek with a text value, added to the set (its name: the prefix and the key).
TTestPrvek* Pridej(TLesniMnozina& mn, const std::string& klic, const std::string& hodnota = {},
                   std::int32_t cislo = 0);

}  // namespace dozizi::model::test
