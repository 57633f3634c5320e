// The property choice of the comparison on screen: a box per property at its place, a click writes the
// property's choice, "Vypni vše" and "Načti" show the choice as it then stands, and only "Porovnej" lets
// the comparison run, also when the window is shown through the comparison's own call.
#include "app/ui/porovnodd_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "passes/porovnanizdroju.h"
#include "framework/classinfo.h"
#include "framework/frameworkclasses.h"
#include "model/levels/lesnitridy.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::porovnodd_qt_test {

class OknoPorovnani : public ::testing::Test {
 protected:
  OknoPorovnani() {
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    model::RegisterForestClasses(reg);
  }
  ~OknoPorovnani() override {
    ZobrazPorovnOdd() = {};
    framework::FreeRegisteredClasses();
  }
  test::TTestFolder FSlozka;
  test::TScriptedUi FUi;
};

TEST_F(OknoPorovnani, BoxesStandAtTheirPlacesAndWriteTheChoice) {
  TFPorovnOdd okno(nullptr, FSlozka / "Porovnavat.ini");
  okno.FormShow();
  TFPorovnOddQt qt(okno);
  qt.show();
  QApplication::processEvents();
  EXPECT_EQ(qt.windowTitle().toStdString(), "Porovnání dvou zdrojů: vlastnosti k porovnání");
  ASSERT_FALSE(okno.CheckBoxy().empty());
  for (const auto& b : okno.CheckBoxy()) {
    QCheckBox* box = qt.CheckBox(b.Name);
    ASSERT_NE(box, nullptr) << b.Name;
    EXPECT_EQ(box->geometry(), QRect(b.Left, b.Top, b.Width, b.Height)) << b.Name;
    EXPECT_TRUE(box->isChecked()) << b.Name;   // no ini: every property is compared
  }
  const TFPorovnOdd::TCheckBoxPorovn* zakm = okno.CheckBox("ETAZZAKM");
  ASSERT_NE(zakm, nullptr);
  qt.CheckBox("ETAZZAKM")->click();
  EXPECT_FALSE(okno.Checked(*zakm));
  qt.Tlacitko("ButUloz")->click();

  qt.Tlacitko("ButVypVse")->click();
  for (const auto& b : okno.CheckBoxy()) EXPECT_FALSE(qt.CheckBox(b.Name)->isChecked()) << b.Name;
  // "Načti" brings back what "Ulož" stored: everything but ZAKM.
  qt.Tlacitko("ButNacti")->click();
  EXPECT_FALSE(qt.CheckBox("ETAZZAKM")->isChecked());
  EXPECT_TRUE(qt.CheckBox(okno.CheckBoxy().front().Name)->isChecked());
  EXPECT_TRUE(okno.Checked(okno.CheckBoxy().front()));

  qt.Tlacitko("Button1")->click();
  EXPECT_FALSE(okno.FprovadetPorovnavani);
  EXPECT_EQ(qt.result(), QDialog::Rejected);
}

TEST_F(OknoPorovnani, OnlyPorovnejLetsTheComparisonRun) {
  InstalujOknoPorovnani(nullptr);
  for (const bool porovnat : {false, true}) {
    SCOPED_TRACE(porovnat ? "Porovnej" : "closed");
    TFPorovnOdd okno(nullptr, FSlozka / "Porovnavat.ini");
    QTimer::singleShot(0, [porovnat] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = dynamic_cast<TFPorovnOddQt*>(w);
        if (!d || !d->isVisible()) continue;
        if (porovnat) d->Tlacitko("ButPorovn")->click();
        else d->close();
      }
    });
    EXPECT_EQ(okno.ShowModal(), porovnat);
  }
}

}  // namespace dozizi::app::porovnodd_qt_test
