// databaze_okno_test.cpp — row 25 ("Z IS HÚL 99 do IDC") clicked in the main window offscreen, on an
// IDC database that the settings name: the key asked in "Zadej LHC", the folder, and the end text;
// the hidden row 4 shows the IDC window "Seznam LHC" on the units of the database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <filesystem>

#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/inifile.h"
#include "platform/ui/interaction.h"
#include "stores/sql/ui/fu_dtb_les.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

TEST(FDozizi_hlDatabaze, RowTwentyFiveImportsIntoIdcAndRowFourListsTheUnit) {
  test::TTestFolder program;
  ui::ClearStopRequest();
  db::TSession session;
  test::WriteDecisionTypes(session, program.Path());
  const fs::path vstup = program / "ishul98";
  test::WriteExchangeFolder(vstup, {.Stands = 12, .Edition = 1998, .StandsPerCompartment = 4});
  test::WriteProgramCodeListsAndCadastres(session, program.Path(), vstup, forestunit::exchange::VydaniStandardu98());
  const fs::path idc = program / "idc.sqlite";
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, idc.string()});
    test::VytvorSchemaIDC(d);
    sys::TIniFile ini(program / "Databaze.ini");
    ini.WriteString("Aliasy", "LHP", "SQLITE:" + idc.string());
    ini.Save();
  }

  test::TScriptedUi script;
  script.ExpectText("LHC_KOD :", "777").ExpectText("LHC_KOD_ID :", "1").ExpectFolder("", vstup.string());
  THlavniOkno okno;
  TFDozizi_hl w(okno);
  w.show();
  QApplication::processEvents();
  QPushButton* radek25 = w.Tlacitko("Button9");
  ASSERT_NE(radek25, nullptr);
  ASSERT_TRUE(radek25->isVisible());
  ASSERT_TRUE(radek25->isEnabled());
  radek25->click();
  EXPECT_EQ(ui::LastStatus(), "Operace provedena");
  EXPECT_TRUE(script.AllAnswered());
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, idc.string()});
    EXPECT_EQ(d.Query("select count(*) as N from POROST").AsInteger(0, "N"), 12);
    EXPECT_EQ(d.Query("select LHC_KOD from LHC").AsInteger(0, "LHC_KOD"), 777);
  }

  // Row 4 is hidden but runs: the window lists the unit just written; closing it frees the list.
  QPushButton* radek4 = w.Tlacitko("ButZobrKAVR");
  ASSERT_NE(radek4, nullptr);
  EXPECT_FALSE(radek4->isVisible());
  int radku = -1;
  QTimer::singleShot(0, [&] {
    for (QWidget* okno2 : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(okno2);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      if (auto* idcOkno = dialog->findChild<stores::sql::TFU_DTB_LES*>()) {
        QApplication::processEvents();
        radku = idcOkno->GU_LHC()->model()->rowCount();
      }
      dialog->accept();
    }
  });
  radek4->click();
  EXPECT_EQ(radku, 1);
  EXPECT_EQ(okno.LesniCelek()->FLU_DTB_LES(), nullptr);
}

}  // namespace
}  // namespace dozizi::app
