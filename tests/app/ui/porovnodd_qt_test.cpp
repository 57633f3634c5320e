// The property choice of the comparison on screen: a box per property in its column, a click writes the
// property's choice, "Vypni vše" and "Načti" show the choice as it then stands, and only "Porovnej" lets
// the comparison run, also when the window is shown through the comparison's own call.
#include "app/ui/porovnodd_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "passes/porovnanizdroju.h"
#include "framework/classinfo.h"
#include "framework/frameworkclasses.h"
#include "model/levels/lesnitridy.h"
#include "support/klavesy_qt.h"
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
    EXPECT_GE(box->width(), b.Width) << b.Name;
    EXPECT_GE(box->height(), b.Height) << b.Name;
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

// Every control of the window, where the user sees it (in the window's coordinates; a control in the
// scrolled columns only as far as the columns' view shows it).
std::vector<std::pair<QString, QRect>> VidenaMista(const TFPorovnOddQt& okno) {
  const auto* svitek = okno.findChild<QScrollArea*>();
  const QRect pohled = svitek == nullptr ? QRect()
                                         : QRect(svitek->viewport()->mapTo(&okno, QPoint(0, 0)), svitek->viewport()->size());
  std::vector<std::pair<QString, QRect>> mista;
  for (QWidget* w : okno.findChildren<QWidget*>()) {
    if (!qobject_cast<QCheckBox*>(w) && !qobject_cast<QPushButton*>(w) && !qobject_cast<QLabel*>(w)) continue;
    if (!w->isVisibleTo(&okno)) continue;
    QRect r(w->mapTo(&okno, QPoint(0, 0)), w->size());
    if (svitek != nullptr && svitek->widget()->isAncestorOf(w)) r = r.intersected(pohled);
    if (!r.isEmpty()) mista.emplace_back(w->objectName(), r);
  }
  return mista;
}

// No control covers another, wherever the columns are scrolled to (the top, the category level, the
// bottom); every control is at least as large as the plain window makes it, the columns keep their
// order left to right and each level its boxes top to bottom.
TEST_F(OknoPorovnani, NoControlCoversAnotherAndEachKeepsItsLeastSize) {
  TFPorovnOdd okno(nullptr, FSlozka / "Porovnavat.ini");
  okno.FormShow();
  TFPorovnOddQt qt(okno);
  qt.show();
  QApplication::processEvents();
  const QSize obrazovka = QApplication::primaryScreen()->availableGeometry().size();
  EXPECT_GE(qt.width(), std::min(okno.ClientWidth, obrazovka.width() * 9 / 10));
  EXPECT_GE(qt.height(), std::min(okno.ClientHeight, obrazovka.height() * 9 / 10));

  auto* svitek = qt.findChild<QScrollArea*>();
  ASSERT_NE(svitek, nullptr);
  const TFPorovnOdd::TLabel* kategorie = nullptr;
  for (const auto& l : okno.Labely())
    if (l.Name.rfind("LabKategorie", 0) == 0) kategorie = &l;
  ASSERT_NE(kategorie, nullptr);
  QWidget* labKategorie = qt.findChild<QLabel*>(QString::fromStdString(kategorie->Name));
  ASSERT_NE(labKategorie, nullptr);
  const std::function<void()> posuny[] = {
      [&] { svitek->verticalScrollBar()->setValue(0); },
      [&] { svitek->ensureWidgetVisible(labKategorie); },
      [&] { svitek->verticalScrollBar()->setValue(svitek->verticalScrollBar()->maximum()); },
  };
  for (const auto& posun : posuny) {
    posun();
    QApplication::processEvents();
    const auto mista = VidenaMista(qt);
    for (std::size_t i = 0; i < mista.size(); ++i)
      for (std::size_t j = i + 1; j < mista.size(); ++j)
        EXPECT_FALSE(mista[i].second.intersects(mista[j].second))
            << mista[i].first.toStdString() << " and " << mista[j].first.toStdString() << " at scroll "
            << svitek->verticalScrollBar()->value();
  }
  // The category label and its first box show together when scrolled to.
  svitek->ensureWidgetVisible(labKategorie);
  QApplication::processEvents();
  bool videnyLabel = false;
  for (const auto& [jmeno, misto] : VidenaMista(qt)) videnyLabel = videnyLabel || jmeno == labKategorie->objectName();
  EXPECT_TRUE(videnyLabel);

  struct TTlacitko {
    const char* Jmeno;
    int Sirka, Vyska;
  };
  for (const TTlacitko& t : {TTlacitko{"ButPorovn", 65, 22}, TTlacitko{"Button1", 137, 22}, TTlacitko{"ButUloz", 49, 22},
                             TTlacitko{"ButNacti", 49, 22}, TTlacitko{"ButZapVse", 70, 22}, TTlacitko{"ButVypVse", 70, 22}}) {
    QPushButton* b = qt.Tlacitko(t.Jmeno);
    ASSERT_NE(b, nullptr) << t.Jmeno;
    EXPECT_TRUE(b->isVisible()) << t.Jmeno;
    EXPECT_GE(b->width(), t.Sirka) << t.Jmeno;
    EXPECT_GE(b->height(), t.Vyska) << t.Jmeno;
  }
  for (const auto& l : okno.Labely()) {
    QLabel* label = qt.findChild<QLabel*>(QString::fromStdString(l.Name));
    ASSERT_NE(label, nullptr) << l.Name;
    EXPECT_GE(label->width(), l.Width) << l.Name;
    EXPECT_GE(label->height(), l.Height) << l.Name;
  }
  // The plain window's columns and order: a box left of another there is left of it here; one above
  // another in the same column is above it in the same column here.
  const auto& boxy = okno.CheckBoxy();
  for (std::size_t i = 0; i + 1 < boxy.size(); ++i) {
    const auto& a = boxy[i];
    const auto& b = boxy[i + 1];
    const QCheckBox* qa = qt.CheckBox(a.Name);
    const QCheckBox* qb = qt.CheckBox(b.Name);
    if (a.Left == b.Left) {
      EXPECT_EQ(qa->x(), qb->x()) << a.Name << " " << b.Name;
      EXPECT_GE(qb->y(), qa->y() + qa->height()) << a.Name << " " << b.Name;
    } else {
      EXPECT_GE(qb->x(), qa->x() + qa->width()) << a.Name << " " << b.Name;
    }
  }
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

// Return in the choice presses "Porovnej", wherever the focus stands (a box of a property included).
TEST_F(OknoPorovnani, ReturnPressesPorovnej) {
  InstalujOknoPorovnani(nullptr);
  TFPorovnOdd okno(nullptr, FSlozka / "Porovnavat.ini");
  bool vychozi = false;
  QTimer::singleShot(0, [&vychozi] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = dynamic_cast<TFPorovnOddQt*>(w);
      if (!d || !d->isVisible()) continue;
      vychozi = d->Tlacitko("ButPorovn")->isDefault();
      if (auto* box = d->findChild<QCheckBox*>()) box->setFocus();
      test::StiskniKlavesu(Qt::Key_Return);
      if (d->isVisible()) d->close();   // Return did nothing: the window is left by its frame
    }
  });
  EXPECT_TRUE(okno.ShowModal());
  EXPECT_TRUE(vychozi);
}

}  // namespace dozizi::app::porovnodd_qt_test
