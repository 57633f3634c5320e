// fsql_qt.h — the SQL test window on screen: four buttons over a TTestSQL.
#pragma once

#include <QDialog>

class QPushButton;

namespace dozizi::app {

class TTestSQL;

class TFSQL final : public QDialog {
 public:
  explicit TFSQL(TTestSQL& test, QWidget* parent = nullptr);

  QPushButton* ButPripojit() const { return FButPripojit; }
  QPushButton* Button1() const { return FButton1; }
  QPushButton* ButInsert() const { return FButInsert; }
  QPushButton* ButCreateTable() const { return FButCreateTable; }

 private:
  QPushButton* FButPripojit;
  QPushButton* FButton1;
  QPushButton* FButInsert;
  QPushButton* FButCreateTable;
};

}  // namespace dozizi::app
