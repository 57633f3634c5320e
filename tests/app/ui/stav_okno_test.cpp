// The board's edition-2000 import with the Qt status field: the field is refreshed only a few times a
// second, yet a Stop pressed while the import runs is seen before the next compartment is written.
// The clock of the seam is stepped by hand, so nothing here depends on how fast the machine is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "platform/ui/qt/qtinteraction.h"
#include "stores/vuz/modul.h"
#include "stores/vuz/ovr98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/testfolder.h"
#include "support/scripted_ui.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

int PocetOd(const std::vector<std::string>& texty, std::size_t od, const std::string& zacatek) {
  int n = 0;
  for (std::size_t i = od; i < texty.size(); ++i) n += texty[i].rfind(zacatek, 0) == 0 ? 1 : 0;
  return n;
}

TEST(FDozizi_hlStav, StopPressedDuringTheImportEndsItBeforeTheNextCompartmentIsWritten) {
  test::TTestFolder program;
  stores::vuz::NastaveniOvr98() = {};
  ui::ClearStopRequest();
  const fs::path vstup = program / "prace" / "ishul2000";
  const fs::path data = program / "prace" / "LES" / "zdroj";
  const test::TExchangeFolderSummary obsah =
      test::WriteExchangeFolder(vstup, {.Stands = 60, .Edition = 2000, .StandsPerCompartment = 6});
  ASSERT_GE(obsah.Compartments, 8);
  {
    db::TSession session;
    common::DoplnSlozkuNastaveni(session, program.Path());
    test::WriteProgramCodeListsAndCadastres(session, program.Path(), vstup,
                                            forestunit::exchange::VydaniStandardu99());
  }

  THlavniOkno okno;
  TFDozizi_hl w(okno);
  ui::TQtInteraction qt(&w);
  // Ten milliseconds pass with every reading of the clock: a refresh comes every ten texts or so.
  auto ted = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  qt.SetClock([&ted] { return ted += std::chrono::milliseconds(10); });
  test::TScriptedUi script;
  script.ExpectFolder("Vyhledej adresář dat taxu.", data.string()).ExpectFolder("Vyhledej adresář IS HÚL", vstup.string());
  script.ForwardStatusTo(&qt);

  // The user presses Stop once the field has shown the third text of the first compartment's rows:
  // the click waits in the event queue until the seam lets it run.
  int vPoli = 0;
  std::size_t textuPriStopu = 0;
  bool stisknuto = false;
  qt.SetStatusSink([&](const std::string& text) {
    w.ZobrazStatus(text);
    if (text.rfind("Z IS HÚL načítám PP", 0) != 0 || ++vPoli != 3) return;
    QTimer::singleShot(0, [&] {
      textuPriStopu = script.Statuses().size();
      stisknuto = true;
      w.Stop()->click();
    });
  });
  w.show();
  QApplication::processEvents();

  w.Tlacitko("ButImp2000")->click();
  ASSERT_TRUE(stisknuto);
  // Written after the stop: at most the compartment being read when Stop was seen.
  EXPECT_LE(PocetOd(script.Statuses(), textuPriStopu, "Do ZUR oddeleni "), 1);
  EXPECT_LT(PocetOd(script.Statuses(), 0, "Do ZUR oddeleni "), obsah.Compartments);
  // The field holds what the board wrote last.
  EXPECT_EQ(w.Edit1()->text().toStdString(), ui::LastStatus());
  EXPECT_NE(ui::LastStatus().find("zastaven"), std::string::npos) << ui::LastStatus();
  ui::ClearStopRequest();
  stores::vuz::NastaveniOvr98() = {};
}

// The question before a store is emptied, as the window asks it: "Ano", "Ne" and "ukončit", and
// "ukončit" stops the command.
TEST(FDozizi_hlStav, TheEmptyingQuestionOffersAnoNeAndUkoncit) {
  ui::TQtInteraction qt;
  ui::Install(&qt);
  for (const char* tlacitko : {"Ano", "Ne", "ukončit"}) {
    SCOPED_TRACE(tlacitko);
    QStringList videno;
    QString titulek;
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (d == nullptr) return;
      titulek = d->windowTitle();
      for (auto* b : d->findChildren<QPushButton*>()) videno << b->text();
      for (auto* b : d->findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8(tlacitko)) {
          b->click();
          return;
        }
      }
      d->close();   // no such button: the test fails instead of waiting
    });
    const stores::vuz::TSouhlas s = stores::vuz::SouhlasSVymazanim("/data/LES/zdroj", 3);
    EXPECT_EQ(titulek.toStdString(), "Dotaz na úplné vymazání zdroje");
    EXPECT_EQ(videno, (QStringList{"Ano", "Ne", QString::fromUtf8("ukončit")}));
    const stores::vuz::TSouhlas chtene = std::string(tlacitko) == "Ano"  ? stores::vuz::TSouhlas::Ano
                                         : std::string(tlacitko) == "Ne" ? stores::vuz::TSouhlas::Ne
                                                                         : stores::vuz::TSouhlas::Ukoncit;
    EXPECT_EQ(s, chtene);
  }
  ui::Install(nullptr);
}

}  // namespace
}  // namespace dozizi::app
