// seznamlhc.h — the list of forest units of the IDC database and the connection every IDC operation
// works on.
//
// The IDC database holds many forest units side by side; each row carries the unit's code LHC_KOD and
// serial number LHC_KOD_ID. TSeznamLHC owns the connection "LHP_ORAC" (alias "LHP"; login from the
// settings' section [LHP], user "LHP" and its historical password by default), lists the units of table
// LHC ordered by code and serial number, and keeps one of them current: the unit that the reader, the
// writer and the window "Seznam LHC" (stores/sql/ui) work on.
//
// Nothing is ever committed here: whoever writes commits its own transaction. Closing the list (and
// destroying it) rolls back whatever is still open, so a failed or stopped command leaves the database
// as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "common/forazur.h"
#include "platform/db/sqldatabase.h"

namespace dozizi::stores::sql {

class TSeznamLHC {
 public:
  // The name of the connection in the connection list, and the login defaults of the IDC database.
  static constexpr const char* kJmenoSpojeni = "LHP_ORAC";
  static TDatabaseLogin DefaultLogin();

  TSeznamLHC(db::TSqlConnections& spojeni, db::TSqlAliases aliasy);
  ~TSeznamLHC();
  TSeznamLHC(const TSeznamLHC&) = delete;
  TSeznamLHC& operator=(const TSeznamLHC&) = delete;

  // Connects "LHP_ORAC" when it is not (the login of the settings, then the login form); answers whether
  // it is connected. A connection open already is left as it is.
  bool Pripoj();
  // The connection, nullptr until connected.
  db::TSqlDatabase* LHP_DATABASE() const;

  // Connects (on failure: "Databáze LHC nebude otevřena." and false), starts a transaction when none is
  // open and reads the list of units anew; the unit current before stays current when it is still there.
  bool OtevriLHC();
  // Rolls back what is still open, disconnects and empties the list.
  void ZavriTabulky();

  // Reads the list anew and makes current the first unit whose code is not below `kod` and, among the
  // units of that code, whose serial number is not below `id`; stops on the last unit when none is.
  void nastavQuLHC(long long kod, long long id);

  // The connection list and the aliases the list connects through (other connections of the IDC
  // operations are opened beside it).
  db::TSqlConnections& Spojeni() const { return FSpojeni; }
  const db::TSqlAliases& Aliasy() const { return FAliasy; }

  // The list as the database gave it ("select * from LHC", all its columns).
  const db::TSqlResult& QuLHC() const { return FLHC; }
  bool Otevreny() const { return FOtevreny; }
  std::size_t Pocet() const { return FLHC.Rows.size(); }
  // The current unit's row (no value when the list is empty or closed).
  std::optional<std::size_t> Aktualni() const;
  void NastavAktualni(std::size_t radek);
  long long LHC_KOD() const;      // of the current unit; 0 without one
  long long LHC_KOD_ID() const;   // of the current unit; 0 without one

 private:
  void NactiSeznam();

  db::TSqlConnections& FSpojeni;
  db::TSqlAliases FAliasy;
  db::TSqlResult FLHC;
  std::size_t FAktualni = 0;
  bool FOtevreny = false;
};

}  // namespace dozizi::stores::sql
