// udrzbaidc.h — maintenance of whole forest units in the IDC database: emptying every table, deleting
// a unit, copying a unit under a new code and serial number, renumbering a unit, and the check table of
// a unit's storeys and species.
//
// Every statement binds its values; a code, a PSK or a name with an apostrophe is plain data. Each
// operation is given the connections it works on: a copy reads through the window's connection and
// writes through its own. Deleting, renumbering and emptying run in one transaction that is rolled back
// on any failure or stop, so a unit is never left half deleted or split between two codes. A copy
// commits every 100 rows (the log says so); when it fails or is stopped, every row of the new unit is
// removed again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/sqldatabase.h"
#include "stores/sql/vyblhcid.h"

namespace dozizi::stores::sql {

// How the table copier ends its work: inside the caller's transaction (the selection editor) or with a
// commit every 100 rows and at the end (a whole unit).
enum class TRezimKopieIDC { VTransakci = 1, SCommitem = 2 };

// The lines of a copy's log (what the window shows in its log pane).
using TLogKopieIDC = std::vector<std::string>;

// Inserts row `radek` of `zdroj` into `tabulka` of `cil` under the new code and serial number; `oddId`,
// when not empty, replaces the row's ODD_ID. Every column binds its own value (a boolean as 0 or 1).
// A row the database refuses is logged ("Nelze provést '…' v tabulce …": the statement with its
// placeholders, never the row's values) and reported; the answer is false.
bool KopirujRadekIDC(db::TSqlDatabase& cil, const std::string& tabulka, const db::TSqlResult& zdroj,
                     std::size_t radek, std::int64_t novyKod, std::int64_t noveId, const std::string& oddId,
                     TLogKopieIDC* log);

struct TVysledekKopieIDC {
  long long Radku = 0;      // rows inserted
  bool Uplna = true;        // false: a row was refused or the user stopped the copy
};

// Copies the rows that `select` (with its bound values) gives from `zdroj` into `cil`. In the commit
// mode the copy stops at the first refused row; in the transaction mode it reports the row and goes on.
// Both stop on the user's request.
TVysledekKopieIDC KopirujTabulkuIDC(const std::string& tabulka, TRezimKopieIDC rezim, TLogKopieIDC* log,
                                    const std::string& oddId, std::int64_t novyKod, std::int64_t noveId,
                                    db::TSqlDatabase& zdroj, const std::string& select,
                                    const db::TSqlParams& hodnoty, db::TSqlDatabase& cil);

// The data tables of a unit in the order their rows are deleted (children first); LHC is not among them.
const std::vector<std::string>& TabulkyMazaniIDC();

// "Smazat vše v IDC": asks, then empties every table (LHC and PS_V_KU included) in one transaction.
// False when the user said no, or when it failed or was stopped (nothing changed then).
bool VyprazdniTabulkyIDC(db::TSqlDatabase& d);

// "Zrus LHC": asks, then deletes every row of the unit and its LHC row in one transaction. False when
// the user said no or when it failed or was stopped (the unit stays whole then).
bool ZrusLHC(db::TSqlDatabase& d, std::int64_t kod, std::int64_t id, const std::string& nazev);

// "Kopíruj LHC": asks for a new code and serial number that the target does not hold, then copies the
// unit's LHC row and its tables (PARC_PL_JP is not copied) from `zdroj` to `cil`. The new key, or
// nullopt when the user cancelled or the copy did not finish (its rows are removed again then).
std::optional<TKlicLHC> KopirujLHC(db::TSqlDatabase& zdroj, db::TSqlDatabase& cil, std::int64_t kod, std::int64_t id,
                                   TLogKopieIDC* log);

// "Přečísluj LHC": asks for a new code and serial number that the database does not hold and moves the
// unit to it in one transaction. The new key, or nullopt when cancelled or failed (nothing changed then).
std::optional<TKlicLHC> PrecislujLHC(db::TSqlDatabase& d, std::int64_t kod, std::int64_t id);

// One row of a check table: a species of a storey, or a storey without species (DR_ZKR empty).
struct TRadekKontroly {
  std::int64_t ODD = 0;
  std::string DIL, POR, PSK, ETAZ, DR_ZKR;
  std::int64_t ID = 0;
  friend bool operator==(const TRadekKontroly&, const TRadekKontroly&) = default;
};

// The rows of the unit's storeys and their species, numbered from 1, PSK, ETAZ and DR_ZKR without
// blanks.
std::vector<TRadekKontroly> RadkyKontrolyIDC(db::TSqlDatabase& d, std::int64_t kod, std::int64_t id);

// "VybČárka", the search aid for stand-group texts with an apostrophe: scans the stand groups of the
// units with serial number 0 and codes from 100000 up to 1000100, in blocks of 100 codes (the status
// "LHC " + block start + "-" + block end before each), and answers, in the order found, the line
//   "or( LHC_KOD=" + code + " and ODD=" + ODD + " and DIL='" + DIL + "' and POR='" + POR + "' and PSK='" + PSK + "' )"
// for every group whose PSK_TEXT holds an apostrophe. `poBloku` gets the rows of each block as the
// query gave them, `poRadku` each line as it is found (the window shows both while the scan runs).
std::vector<std::string> VybCarka(db::TSqlDatabase& d,
                                  const std::function<void(const db::TSqlResult& blok)>& poBloku = {},
                                  const std::function<void(const std::string& radek)>& poRadku = {});

// Asks for the folder of the return table Navrat.DBF, starting where [DATABASE] NAVRAT of the suite ini
// points ("C:\" without it), and stores the choice there as the folder + "navrat.DBF". The path chosen,
// empty when cancelled.
std::string VyhledejDatabaziNavratu();

}  // namespace dozizi::stores::sql
