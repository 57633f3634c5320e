// f_grid_test.cpp — the grid window shown offscreen on a check table: field names as column headers,
// one grid row per table row, and the table closed when the window is closed.
#include "stores/sql/ui/f_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>

#include <vector>

#include "platform/db/table.h"
#include "stores/sql/kontrolaidc.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::stores::sql {
namespace {

TEST(OknoMrizky, ShowsEveryRowOfTheTableAndClosesItWithTheWindow) {
  test::TTestFolder folder;
  test::TScriptedUi script;
  const auto tabulka = VytvorTabulkuKontroly(
      "NeniVIdc.DB", {{12, "a", "1", "1a", "1", "DB", 7}, {12, "b", "2", "3", "2", "", 8}});
  TF_Grid okno(tabulka);
  okno.setWindowTitle(QString::fromUtf8("Zobrazené řádky jsou v IS HÚL, ale nejsou v IDC"));
  okno.show();
  QApplication::processEvents();
  QTableWidget* g = okno.DBGrid1();
  ASSERT_EQ(g->columnCount(), 7);
  QStringList hlavicky;
  for (int i = 0; i < g->columnCount(); ++i) hlavicky << g->horizontalHeaderItem(i)->text();
  EXPECT_EQ(hlavicky, (QStringList{"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ID"}));
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(0, 5)->text().toStdString(), "DB");
  EXPECT_EQ(g->item(1, 1)->text().toStdString(), "b");
  EXPECT_EQ(g->item(1, 5)->text().toStdString(), "");
  EXPECT_EQ(g->item(0, 0)->text().toStdString(), "12");
  ASSERT_NE(okno.DataSource1(), nullptr);
  EXPECT_TRUE(okno.DataSource1()->Active());
  okno.close();
  EXPECT_EQ(okno.DataSource1(), nullptr);
  EXPECT_TRUE(script.AllAnswered());
}

}  // namespace
}  // namespace dozizi::stores::sql
