/*
 * Checks that the text prompt returns the typed text when confirmed, and the preset text with a
 * false flag when cancelled.
 */
#include "common/fdotazzad.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace dozizi::common::fdotazzad_test {

TEST(ZadejText, ConfirmedGivesTheTypedText) {
  test::TScriptedUi ui;
  ui.ExpectText("Název", std::string("Lesy Ždár"));
  const TZadanyText r = ZadejText("Název celku:", "LHC");
  EXPECT_TRUE(r.Confirmed);
  EXPECT_EQ(r.Text, "Lesy Ždár");
}

TEST(ZadejText, CancelledGivesFalseWithWhatTheFieldHeld) {
  test::TScriptedUi ui;
  // nullopt stands for the cancelled prompt.
  ui.ExpectText("Název", std::nullopt);
  const TZadanyText r = ZadejText("Název celku:", "LHC");
  EXPECT_FALSE(r.Confirmed);
  EXPECT_EQ(r.Text, "LHC");
}

}  // namespace dozizi::common::fdotazzad_test
