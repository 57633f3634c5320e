// gaugewindow_test.cpp — the progress window without display, and the close confirmation.
#include "framework/gaugewindow.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace dozizi::framework::gaugewindow_test {
namespace {

TEST(TGaugeWindow, WithoutAnInstalledKindWindowsKeepValuesOnly) {
  auto window = CreateGaugeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->MaxValue(), 100);
  // With a maximum of 0 a progress of 5 reads back as 0; once the maximum is 10 the same 5 is
  // kept. The maximum therefore has to be set before the progress.
  window->SetMaxValue(0);
  window->SetProgress(5);
  EXPECT_EQ(window->Progress(), 0);
  window->SetMaxValue(10);
  window->SetProgress(5);
  EXPECT_EQ(window->Progress(), 5);
  window->Show();
  EXPECT_TRUE(window->Visible());
  window->Close();
  EXPECT_FALSE(window->Visible());
}

TEST(TGaugeWindow, RealyCloseAsksTheUser) {
  dozizi::test::TScriptedUi ui;
  // The answers are used in the order they are queued: true for the first question, false for the
  // second.
  ui.ExpectYesNo("Přerušit hledání", true).ExpectYesNo("Přerušit hledání", false);
  EXPECT_TRUE(TGaugeWindow::RealyClose("Přerušit hledání?"));
  EXPECT_FALSE(TGaugeWindow::RealyClose("Přerušit hledání?"));
}

}  // namespace
}  // namespace dozizi::framework::gaugewindow_test
