// keditnumbers_test.cpp — the edit box's number reading: either separator, empty texts, the error
// message for a text that is not a number, and the rounding forms.
#include "common/keditnumbers.h"

#include <gtest/gtest.h>

#include "platform/sys/text.h"
#include "support/scripted_ui.h"

namespace dozizi::common {
namespace {

class KEditNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = sys::DecimalSeparator();
    sys::SetDecimalSeparator(',');
  }
  void TearDown() override { sys::SetDecimalSeparator(saved); }
  char saved = '.';
};

TEST_F(KEditNumbers, ReadsEitherSeparatorAndEmptyAsZero) {
  EXPECT_DOUBLE_EQ(KEditAsFloat("12,5"), 12.5);
  EXPECT_DOUBLE_EQ(KEditAsFloat("12.5"), 12.5);
  EXPECT_DOUBLE_EQ(KEditAsFloat(""), 0);
  EXPECT_DOUBLE_EQ(KEditAsFloatRound("", 8, 2), 0);
  EXPECT_EQ(KEditAsStringRound("", 8, 2), "");
}

TEST_F(KEditNumbers, NotANumberIsReportedAndReadsZero) {
  test::TScriptedUi ui;
  ui.ExpectMessage("Chyba doziziu.").ExpectMessage("Chyba doziziu.").ExpectMessage("Chyba doziziu.");
  EXPECT_DOUBLE_EQ(KEditAsFloat("12a"), 0);
  EXPECT_DOUBLE_EQ(KEditAsFloatRound("x", 8, 2), 0);
  EXPECT_EQ(KEditAsStringRound("1,2,3", 8, 2), "");
  EXPECT_EQ(ui.Messages().size(), 3u);
}

TEST_F(KEditNumbers, RoundsToTheGivenPlaces) {
  EXPECT_DOUBLE_EQ(KEditAsFloatRound("3,14159", 8, 2), 3.14);
  EXPECT_DOUBLE_EQ(KEditAsFloatRound("2,675", 8, 1), 2.7);
  EXPECT_EQ(KEditAsStringRound("3,14159", 8, 3), "3,142");
  EXPECT_EQ(KEditAsStringRound("7", 8, 2), "7,00");
  // Only `precision` significant digits survive.
  EXPECT_EQ(KEditAsStringRound("1234,5678", 5, 3), "1234,600");
}

}  // namespace
}  // namespace dozizi::common
