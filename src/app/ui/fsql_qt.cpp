/*
 * Lays out the SQL test window and passes its button clicks to the TTestSQL it is given. The click
 * handlers keep a reference to that object, so it must outlive the window; its answers are dropped
 * here, since it tells the user the outcome itself.
 */
#include "app/ui/fsql_qt.h"

#include <QFont>
#include <QPushButton>

#include "app/testsql.h"

namespace dozizi::app {

namespace {

QPushButton* Tlacitko(QDialog* okno, const char* jmeno, int x, int y, int sirka) {
  // The dialog is the button's parent and deletes it, so the pointers kept in TFSQL need no
  // delete.
  auto* b = new QPushButton(QString::fromUtf8(jmeno), okno);
  b->setObjectName(jmeno);
  b->setGeometry(x, y, sirka, 25);
  return b;
}

}  // namespace

TFSQL::TFSQL(TTestSQL& test, QWidget* parent) : QDialog(parent) {
  setObjectName("FSQL");
  setWindowTitle(QString::fromUtf8("Zkouška spojení s databází SQL"));
  QFont pismo("MS Sans Serif");
  pismo.setPixelSize(11);
  setFont(pismo);
  setFixedSize(848, 455);
  FButPripojit = Tlacitko(this, "ButPripojit", 48, 40, 75);
  FButton1 = Tlacitko(this, "Button1", 184, 48, 75);
  FButInsert = Tlacitko(this, "ButInsert", 328, 40, 75);
  FButCreateTable = Tlacitko(this, "ButCreateTable", 480, 48, 97);
  connect(FButPripojit, &QPushButton::clicked, this, [&test] { test.Pripojit(); });
  connect(FButton1, &QPushButton::clicked, this, [&test] { test.Vypis(); });
  connect(FButInsert, &QPushButton::clicked, this, [&test] { test.Vloz(); });
  connect(FButCreateTable, &QPushButton::clicked, this, [&test] { test.VytvorTabulku(); });
}

}  // namespace dozizi::app
