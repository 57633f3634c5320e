// The SQL test window on screen: its buttons where the design has them, each running its command.
#include "app/ui/fsql_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "app/testsql.h"
#include "platform/sys/inifile.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::fsql_qt_test {

// The database and settings are written in an inner scope, so that connection is closed before the
// window's object opens its own. The clicks then run without a connection first and with one
// afterwards.
TEST(FSQLQt, ButtonsStandWhereTheDesignHasThemAndRunTheirCommands) {
  test::TTestFolder folder;
  {
    db::TSqlDatabase db;
    db.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (folder.Path() / "pokus.sqlite").string()});
    db.Execute("create table lhc (LHC_KOD varchar(6))");
    db.Execute("insert into lhc values ('504001')");
    sys::TIniFile ini(folder.Path() / kDatabaseSettingsFile);
    // Only the alias is defined here, none is chosen in an SQL section, and the script below
    // expects no login form.
    ini.WriteString("Aliasy", "POKUS", "SQLITE:pokus.sqlite");
    ini.Save();
  }
  TTestSQL test;
  // The window works on test, which is declared first and so outlives it.
  TFSQL okno(test);
  okno.show();
  QApplication::processEvents();
  EXPECT_EQ(okno.windowTitle().toStdString(), "Zkouška spojení s databází SQL");
  EXPECT_EQ(okno.size(), QSize(848, 455));
  EXPECT_EQ(okno.ButPripojit()->geometry(), QRect(48, 40, 75, 25));
  EXPECT_EQ(okno.Button1()->geometry(), QRect(184, 48, 75, 25));
  EXPECT_EQ(okno.ButInsert()->geometry(), QRect(328, 40, 75, 25));
  EXPECT_EQ(okno.ButCreateTable()->geometry(), QRect(480, 48, 97, 25));

  test::TScriptedUi ui;
  // The boxes follow the clicks: Button1 is refused, ButPripojit connects, Button1 lists the
  // single row, ButCreateTable reports success.
  ui.ExpectMessage("napřed se připoj")
      .ExpectMessage("pripojeni probehlo v poradku")
      .ExpectMessage("504001")
      .ExpectMessage("Provedeno.");
  okno.Button1()->click();
  okno.ButPripojit()->click();
  okno.Button1()->click();
  okno.ButCreateTable()->click();
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_TRUE(test.Pripojeno());
}

}  // namespace dozizi::app::fsql_qt_test
