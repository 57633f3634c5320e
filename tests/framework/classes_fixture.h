// classes_fixture.h — a fresh class registry with every framework class, per test.
#pragma once

#include <gtest/gtest.h>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"

namespace dozizi::framework::test {

class TRegisteredClasses : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeRegisteredClasses();
    RegisterFrameworkClasses(EnsureRegisteredClasses());
  }
  void TearDown() override {
    FreePendingMessages();
    FreeRegisteredClasses();
  }

  // Texts of the pending framework text messages with `code`, oldest first.
  static std::vector<std::string> PostedTexts(int code) {
    std::vector<std::string> texts;
    for (int i = 0; i < PendingMessageCount(); ++i)
      if (auto* m = dynamic_cast<TRovezTextMessage*>(PendingMessage(i)); m && m->GetMessage() == code)
        texts.push_back(m->GetText());
    return texts;
  }
};

}  // namespace dozizi::framework::test
