// f_zobrtable_test.cpp — the difference table window on a real table, shown modally and closed by a
// timer as a user would; the table's open state is restored.
#include "common/ui/f_zobrtable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTimer>

#include <memory>

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::common {
namespace {

using db::TFieldType;

class ZobrTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before ZobrazTabulkuRozdilu is called; TearDown clears the same hook, so that no
    // other test finds this window installed.
    InstallOknoRozdilu();
    table = std::make_unique<db::TTable>(session);
    table->SetDatabaseName(folder.Path().string());
    table->SetTableName("Rozdily.dbf");
    // The first five are columns the window knows. "Navic" is added on purpose, to show that an
    // extra column of the table is left out of the grid.
    table->FieldDefs = {{"Poznamka", TFieldType::Alpha, 40, 0},
                        {"Odd", TFieldType::Alpha, 4, 0},
                        {"Vlastnost", TFieldType::Alpha, 10, 0},
                        {"Hodnota1", TFieldType::Alpha, 10, 0},
                        {"Hodnota2", TFieldType::Alpha, 10, 0},
                        {"Navic", TFieldType::Alpha, 10, 0}};
    table->CreateTable();
    table->Open();
    table->Append();
    table->FieldByName("Poznamka").SetAsString("Jiná výměra");
    table->FieldByName("Odd").SetAsString("12");
    table->FieldByName("Vlastnost").SetAsString("PLOCHA");
    table->FieldByName("Hodnota1").SetAsString("1,5");
    table->FieldByName("Hodnota2").SetAsString("1,7");
    table->Post();
  }

  void TearDown() override { OknoRozdilu() = nullptr; }

  // Runs ZobrazTabulkuRozdilu; a zero-time timer looks at the modal window and closes it.
  void ShowAndInspect() {
    // Queued before the call below because that call blocks until the window closes. The timer
    // fires once the modal window runs its event loop, the only moment at which the window can be
    // examined.
    QTimer::singleShot(0, [this] {
      auto* window = dynamic_cast<TFZobrTable*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      // Everything is copied out as plain values, since the window may no longer exist when the
      // test makes its comparisons.
      seen.Caption = window->windowTitle().toStdString();
      seen.Label1 = window->Label1()->text().toStdString();
      seen.Label2 = window->Label2()->text().toStdString();
      seen.LabelTab = window->LabelTab()->text().toStdString();
      seen.Rows = window->DataSource1()->rowCount();
      seen.Columns = window->DataSource1()->columnCount();
      seen.FirstCell = window->DataSource1()->index(0, 0).data().toString().toStdString();
      seen.FirstWidth = window->DBGrid1()->columnWidth(0);
      // Ends the modal loop; without it ZobrazTabulkuRozdilu would not return and the test would
      // hang.
      window->accept();
    });
    ZobrazTabulkuRozdilu(*table, "VUZ 98", "IDC");
  }

  struct {
    std::string Caption, Label1, Label2, LabelTab, FirstCell;
    // Starting values that no expectation matches, so a timer that never ran shows up as a
    // failure.
    int Rows = -1, Columns = -1, FirstWidth = 0;
  } seen;
  // Members are destroyed in reverse order: the table goes first, then its session, and the folder
  // with the file last.
  test::TTestFolder folder;
  db::TSession session;
  std::unique_ptr<db::TTable> table;
};

TEST_F(ZobrTable, ShowsTheTableAndItsSourcesAndKeepsAnOpenTableOpen) {
  ShowAndInspect();
  EXPECT_EQ(seen.Caption, "Tabulka rozdílů");
  EXPECT_EQ(seen.Label1, "Zdroj1 :\"VUZ 98\"");
  EXPECT_EQ(seen.Label2, "Zdroj2 :\"IDC\"");
  EXPECT_EQ(seen.LabelTab, "Tabulka uložena v :\"" + table->FilePath().string() + "\"");
  EXPECT_EQ(seen.Rows, 1);
  EXPECT_EQ(seen.Columns, 5);   // the window's columns the table has; "Navic" is not one of them
  EXPECT_EQ(seen.FirstCell, "Jiná výměra");
  EXPECT_EQ(seen.FirstWidth, 207);
  EXPECT_TRUE(table->Active());
}

TEST_F(ZobrTable, AClosedTableIsOpenedForTheWindowAndClosedAgain) {
  // The opposite starting state: the row count proves the table was opened for the window, and the
  // last check that it was closed afterwards.
  table->Close();
  ShowAndInspect();
  EXPECT_EQ(seen.Rows, 1);
  EXPECT_FALSE(table->Active());
}

}  // namespace
}  // namespace dozizi::common
