// The dialog "Typy úprav" on screen: every box opens with its flag's real state, a click on one of the
// two cadastre boxes unticks the other with its message, and closing stores the boxes.
#include "app/ui/spopravy_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "passes/pruchodoprav.h"
#include "stores/vuz/ovr98.h"
#include "support/scripted_ui.h"

namespace dozizi::app::spopravy_qt_test {

class SpOpravyQt : public ::testing::Test {
 protected:
  void SetUp() override {
    PriznakyOprav() = {};
    stores::vuz::NastaveniOvr98() = {};
  }
  void TearDown() override {
    PriznakyOprav() = {};
    stores::vuz::NastaveniOvr98() = {};
  }
};

TEST_F(SpOpravyQt, BoxesShowTheFlagsAndClicksStoreThem) {
  PriznakyOprav().Priznak[14] = true;   // "Navrhni probírky všude", once a box that always opened unticked
  PriznakyOprav().Priznak[kPriznakORP] = true;
  stores::vuz::NastaveniOvr98().UkladatOdkornenaData = true;
  test::TScriptedUi ui;
  ui.ExpectMessage("Vypínám proto samostatnou úpravu \"Doplň pouze ORP\"");
  TFSpOpravy volby;
  TFSpOpravyQt okno(volby);
  okno.show();
  QApplication::processEvents();
  EXPECT_EQ(okno.windowTitle().toStdString(), "Typy úprav");
  EXPECT_TRUE(okno.Policko(14)->isChecked());
  EXPECT_TRUE(okno.Policko(kPriznakORP)->isChecked());
  EXPECT_TRUE(okno.Policko(TFSpOpravy::kUlozOdkor)->isChecked());
  EXPECT_FALSE(okno.Policko(0)->isChecked());
  EXPECT_FALSE(okno.Policko(0)->toolTip().isEmpty());

  okno.Policko(kPriznakKUaORP)->click();
  EXPECT_TRUE(okno.Policko(kPriznakKUaORP)->isChecked());
  EXPECT_FALSE(okno.Policko(kPriznakORP)->isChecked());
  EXPECT_FALSE(PriznakyOprav()[kPriznakORP]);
  EXPECT_TRUE(PriznakyOprav()[kPriznakKUaORP]);

  okno.Policko(14)->click();
  okno.ButOK()->click();
  EXPECT_TRUE(volby.vysledek);
  EXPECT_FALSE(PriznakyOprav()[14]);
  EXPECT_TRUE(ui.AllAnswered());
}

}  // namespace dozizi::app::spopravy_qt_test
