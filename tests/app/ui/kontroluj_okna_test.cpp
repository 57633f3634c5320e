// kontroluj_okna_test.cpp — the main window shows the cross-check's difference tables in modeless grid
// windows: the first at its place, each with its caption, each freed when closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTableWidget>

#include <vector>

#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
#include "stores/sql/kontrolaidc.h"
#include "stores/sql/ui/f_grid.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::kontroluj_okna_test {

// Calls the main window model's grid hook directly, with a one-row table, instead of running the
// cross-check, then follows the resulting window from opening to deletion.
TEST(FDozizi_hlKontrola, DifferenceTablesOpenInGridWindowsBesideTheMainWindow) {
  test::TTestFolder folder;
  test::TScriptedUi script;
  THlavniOkno okno;
  TFDozizi_hl w(okno);
  // A fatal check, so that an unset hook ends the test here and is not called below.
  ASSERT_TRUE(okno.ZobrazMrizku);
  const auto tabulka = stores::sql::VytvorTabulkuKontroly("NeniVIsh.DB", {{3, "a", "a", "1", "1", "BK", 1}});
  okno.ZobrazMrizku({tabulka, TitulekNeniVIsh(96), true, 170, 170});
  QApplication::processEvents();
  std::vector<stores::sql::TF_Grid*> okna;
  // The grid is found through the application's top-level list, because a window stays top-level
  // even when it has a parent.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* g = dynamic_cast<stores::sql::TF_Grid*>(t)) okna.push_back(g);
  ASSERT_EQ(okna.size(), 1u);
  EXPECT_EQ(okna.front()->parentWidget(), &w);
  // QPointer turns null when its widget is destroyed, so it can still be tested after the close.
  QPointer<stores::sql::TF_Grid> mrizka = okna.front();
  EXPECT_TRUE(mrizka->isVisible());
  EXPECT_FALSE(mrizka->isModal());
  EXPECT_EQ(mrizka->windowTitle().toStdString(), "Zobrazené řádky jsou v IDC, ale nejsou ve starém LHP");
  EXPECT_EQ(mrizka->pos(), QPoint(170, 170));
  EXPECT_EQ(mrizka->DBGrid1()->rowCount(), 1);
  mrizka->close();
  // Closing only queues the deletion, and no event loop is running to carry it out, so the
  // deferred deletes are delivered by hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(mrizka.isNull());
  EXPECT_TRUE(script.AllAnswered());
}

}  // namespace dozizi::app::kontroluj_okna_test
