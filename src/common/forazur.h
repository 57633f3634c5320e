// forazur.h — the connection to the DUZ database, its name look-ups and the SQL error log.
//
// TFOraZUR holds the DUZ database (opened under the name "ZUR_ORAC" through the alias "ZUR") and answers
// the four name look-ups that the forest model uses for its *_nazev / *_NAZ properties. The login comes
// from the settings file beside the program (user "LHP" and its password by default); the look-ups bind
// their codes as parameters.
//
// ProvedSQLSLogem runs a data-changing statement; when the database refuses it, the statement is appended
// to ChybyORA.TXT beside the program and the error is passed on to the caller, which rolls back.
#pragma once

#include <string>

#include "platform/db/sqldatabase.h"

namespace dozizi {

// Login of a database as the settings give it. The password never appears in messages or logs.
struct TDatabaseLogin {
  std::string Alias;
  std::string UserName;
  std::string Password;
};

// Reads the login of `section` from the settings file beside the program ("Databaze.ini"), with the
// defaults given. Keys: Alias, UserName, Password.
TDatabaseLogin LoadDatabaseLogin(const std::string& section, const TDatabaseLogin& defaults);

// The aliases of the settings file beside the program ([Aliasy] NAME=SQLITE:file | ODBC:dsn).
db::TSqlAliases LoadSqlAliases();

// The name of the settings file beside the program that holds aliases and logins.
inline constexpr const char* kDatabaseSettingsFile = "Databaze.ini";

// Appends a failed statement to ChybyORA.TXT in the program's folder (an empty line, "****" and the
// statement's lines; CP1250, CR LF). Bound values are not written: they may hold personal data.
void ZapisChybuSQL(const std::string& sql);

// Runs `sql` with `params` on `db`. When the database refuses it, logs the statement (ZapisChybuSQL) and
// rethrows the database's error so that the caller can roll back. An error while writing the log is
// thrown instead (std::runtime_error naming the log file).
void ProvedSQLSLogem(db::TSqlDatabase& db, const std::string& sql, const db::TSqlParams& params = {});

// Connects `db` (when not yet connected): first with the login of the settings (`login`); when that fails
// the error is shown, then "Databázi nelze připojit. Zkuste to znovu." and the login form asks for alias,
// user name and password, whose answers are used for the next attempt. Gives up after three failed
// attempts or when the form is cancelled. Answers whether `db` is connected. A database file the alias
// names that is not there is refused, never made.
bool ConnectDatabaseNaAno(db::TSqlDatabase& db, const TDatabaseLogin& login, const db::TSqlAliases& aliases);

class TFOraZUR {
 public:
  // The DUZ login defaults: alias "ZUR", user "LHP" and its historical password, overridable in the
  // settings file's section [ZUR].
  static TDatabaseLogin DefaultLogin();

  explicit TFOraZUR(db::TSqlConnections& connections);

  // The identifier of the current forest unit in the DUZ database.
  std::string VLHC_ID;

  // Connects "ZUR_ORAC" through the settings' login; answers whether it is connected.
  bool Connect(const db::TSqlAliases& aliases);
  db::TSqlDatabase* ZUR_Database() const;   // nullptr until connected

  // Name look-ups; a missing row gives "-" + code + "-". Database errors are thrown (db::ESqlError).
  std::string OLH_NAZEV(const std::string& sOLH);
  std::string MAJ_NAZ(const std::string& sMAJ_KOD, const std::string& sMAJ_DRUH);
  std::string ORG_UROVEN_nazev(const std::string& PorOrgUr, const std::string& sORG_ur);
  std::string KU_nazev(const std::string& sKU_KOD);

 private:
  std::string Lookup(const std::string& sql, const db::TSqlParams& params, const std::string& field,
                     const std::string& code);
  db::TSqlConnections& FConnections;
};

}  // namespace dozizi
