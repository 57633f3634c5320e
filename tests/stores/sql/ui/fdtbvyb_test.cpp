// fdtbvyb_test.cpp — the selection editor window "Výběry" opened offscreen from the IDC window: one
// editor per unit, its lists, and one click of its buttons on the scripted seam.
#include "stores/sql/ui/fdtbvyb.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTableView>

#include <string>
#include <vector>

#include "stores/sql/ui/oknoseznamu_support.h"
#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::stores::sql {
namespace {

// The IDC database of these tests in the folder: unit 620/1 "Adamov" with stand 1a1 of compartment 1,
// then the statements `dalsi`.
db::TSqlAlias DatabazeAdamova(const test::TTestFolder& folder, const std::vector<std::string>& dalsi) {
  const db::TSqlAlias alias{db::TSqlAlias::TKind::Sqlite, (folder / "idc.sqlite").string()};
  db::TSqlDatabase d;
  d.Connect(alias);
  dozizi::test::VytvorSchemaIDC(d);
  d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (620, 1, 'Adamov')");
  d.Execute("insert into POROST (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR) values (620, 1, 1, 1, 'a', '1')");
  for (const std::string& sql : dalsi) d.Execute(sql);
  return alias;
}

TEST(OknoVybery, OpensOncePerUnitListsItsRowsAndDeletesTheSelectedGroupOnOneClick) {
  test::TTestFolder folder;
  const db::TSqlAlias alias = DatabazeAdamova(
      folder, {"insert into POROST_SKUP (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK) values "
               "(620, 1, 1, 1, 'a', '1', '1 a'), (620, 1, 1, 1, 'a', '1', '2 b')"});
  ui_test::TOknoSeznamu oknoSeznamu(alias);
  auto& script = oknoSeznamu.script;
  auto& okno = oknoSeznamu.okno;

  TFDtbVyb* vybery = okno.LHCVybery();
  ASSERT_NE(vybery, nullptr);
  EXPECT_EQ(vybery->windowTitle().toStdString(), "Výběry 620-1 Adamov");
  EXPECT_EQ(vybery->SUVyber()->rowCount(), 1);   // compartment 1, ODD_ID 1
  script.ExpectMessage("Nelze připojit databázi. Pravděpodobně se snažíš otevří podruhé stejný LHC.");
  EXPECT_EQ(okno.LHCVybery(), nullptr);

  vybery->Tlacitko(QString::fromUtf8("Výběr PSK"))->click();
  ASSERT_EQ(vybery->SUVyber()->rowCount(), 2);
  vybery->DBVyber()->setCurrentIndex(vybery->SUVyber()->index(1, 0));
  vybery->Tlacitko(QString::fromUtf8("Smaž"))->click();
  EXPECT_EQ(vybery->SUVyber()->rowCount(), 1);
  // The deletion waits for the end of the transaction, which asks.
  script.ExpectChoice("Ukončení transakce", "ANO");
  vybery->Tlacitko(QString::fromUtf8("Ukonči transakci"))->click();
  EXPECT_TRUE(script.AllAnswered());
  db::TSqlDatabase d;
  d.Connect(alias);
  EXPECT_EQ(d.Query("select PSK from POROST_SKUP").AsString(0, "PSK"), "1 a");
  EXPECT_EQ(d.Query("select count(*) as N from POROST_SKUP").AsInteger(0, "N"), 1);
  vybery->close();   // nothing left to ask: it goes, and the unit may have an editor again
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  TFDtbVyb* znovu = okno.LHCVybery();
  ASSERT_NE(znovu, nullptr);
  znovu->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A list of the editor that the database cannot give (a table without a column the list reads): the
// box names the database file, the table and the column in Czech, the log window adds SQLite's words,
// and the editor stays open with the lists it can read.
TEST(OknoVybery, AListTheDatabaseCannotGiveIsNamedInCzech) {
  test::TTestFolder folder;
  const db::TSqlAlias alias =
      DatabazeAdamova(folder, {"drop table POROST_SKUP",
                               "create table POROST_SKUP (LHC_KOD integer, LHC_KOD_ID integer, ODD integer, "
                               "ODD_ID integer, DIL varchar(1), POR varchar(1))"});
  const std::string soubor = alias.Target;
  ui_test::TOknoSeznamu oknoSeznamu(alias);
  auto& script = oknoSeznamu.script;
  auto& okno = oknoSeznamu.okno;
  TFDtbVyb* vybery = okno.LHCVybery();
  ASSERT_NE(vybery, nullptr);

  vybery->Tlacitko(QString::fromUtf8("Výběr PSK"))->click();
  EXPECT_EQ(script.Messages(),
            std::vector<std::string>{"Databáze \"" + soubor + "\": v tabulce \"POROST_SKUP\" chybí sloupec \"PSK\"."});
  ASSERT_EQ(script.Logs().size(), 1u);
  EXPECT_EQ(script.Logs()[0].rfind("Podrobnosti chyby: ", 0), 0u) << script.Logs()[0];
  EXPECT_NE(script.Logs()[0].find("no such column: PSK"), std::string::npos) << script.Logs()[0];
  vybery->Tlacitko(QString::fromUtf8("Výběr POR"))->click();
  EXPECT_EQ(vybery->SUVyber()->rowCount(), 1);
  vybery->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace dozizi::stores::sql
