// f_gaugeform_test.cpp — the Qt progress window, driven offscreen.
#include "framework/ui/f_gaugeform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>

namespace dozizi::framework {
namespace {

TEST(TF_gaugeForm, StartsAtZeroOfHundredWithTheFixedSize) {
  TF_gaugeForm form;
  EXPECT_EQ(form.MaxValue(), 100);
  EXPECT_EQ(form.Progress(), 0);
  EXPECT_EQ(form.size(), QSize(461, 19));
}

// With a maximum of 0 the written 5 is dropped and the bar stays at 0; once the maximum is 40, the
// written 12 is taken.
TEST(TF_gaugeForm, ProgressMovesOnlyWhileTheMaximumIsAboveZero) {
  TF_gaugeForm form;
  form.SetMaxValue(0);
  form.SetProgress(5);
  EXPECT_EQ(form.ProgressBar()->value(), 0);
  form.SetMaxValue(40);
  form.SetProgress(12);
  EXPECT_EQ(form.Progress(), 12);
}

// The override cursor belongs to the whole application, not to the window. Show() must therefore
// be matched by a restore in Close(), or the hourglass would stay on for every other window.
TEST(TF_gaugeForm, ShowingSetsTheHourglassAndClosingRestoresIt) {
  TF_gaugeForm form;
  form.SetCaption("Hledání celků");
  form.Show();
  EXPECT_TRUE(form.Visible());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  form.Close();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form.Caption(), "Hledání celků");
}

TEST(TF_gaugeForm, ACloseRequestIsRecordedAndGranted) {
  TF_gaugeForm form;
  form.Show();
  // The close query reports whether a close was requested, so it is still false after a plain
  // Show().
  EXPECT_FALSE(form.DoCloseQuery());
  EXPECT_TRUE(form.close());   // what the window's close button does
  EXPECT_TRUE(form.DoCloseQuery());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// No Close() is called here: leaving the block destroys the visible window, and the destructor has
// to give the cursor back.
TEST(TF_gaugeForm, FreeingAShownWindowRestoresTheCursor) {
  {
    TF_gaugeForm form;
    form.Show();
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(TF_gaugeForm, InstalledFactoryGivesQtWindows) {
  InstallQtGaugeWindows();
  auto window = CreateGaugeWindow();
  EXPECT_NE(dynamic_cast<TF_gaugeForm*>(window.get()), nullptr);
  // An empty factory brings back the headless window, which later tests then get.
  InstallGaugeWindowFactory({});
  EXPECT_NE(dynamic_cast<THeadlessGaugeWindow*>(CreateGaugeWindow().get()), nullptr);
}

}  // namespace
}  // namespace dozizi::framework
