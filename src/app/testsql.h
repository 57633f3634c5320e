// testsql.h — the developer's SQL test window without its form: connect to a database of the
// settings, list the forest units of table lhc, insert a test compartment, create the test table
// Bezlesi. The Qt form (ui/fsql_qt.h) only places the four buttons over it.
//
// The connection comes from the settings file beside the program (section [SQL]: Alias, UserName,
// Password; alias "POKUS" and no account by default) and, when that fails, from the login form. The
// password is never shown nor logged. Errors of the database on insert or create are shown in the
// error box and answered false.
#pragma once

#include <memory>
#include <string>

#include "common/forazur.h"

namespace dozizi::app {

inline constexpr const char* kSqlPripojeno = "pripojeni probehlo v poradku";
inline constexpr const char* kSqlNepripojeno = "pripojeni se nezdařilo";
inline constexpr const char* kSqlNapredSePripoj = "napřed se připoj";
inline constexpr const char* kSqlProvedeno = "Provedeno.";

class TTestSQL {
 public:
  static TDatabaseLogin VychoziPrihlaseni();

  // ButPripojit: a new connection each time; shows whether it is connected and answers it.
  bool Pripojit();
  // Button1: every LHC_KOD of table lhc in a message box, or "napřed se připoj" without a connection.
  bool Vypis();
  // ButInsert: the test compartment into table oddeleni.
  bool Vloz();
  // ButCreateTable: the test table Bezlesi; the MySQL table options only over ODBC.
  bool VytvorTabulku();

  // The create statement of the test table, one column a line; with the table options of MySQL or
  // without them (SQLite knows none).
  static std::string PrikazTabulky(bool sVolbamiTabulky);

  bool Pripojeno() const;
  db::TSqlDatabase* Spojeni() const { return FSpojeni.get(); }

 private:
  bool Proved(const std::string& sql);
  std::unique_ptr<db::TSqlDatabase> FSpojeni;
  bool FOdbc = false;
};

}  // namespace dozizi::app
