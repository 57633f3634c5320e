// prevodydatabaze.h — a forest unit between a VUZ 98 store and the IDC or DUZ database, for the board
// and the command line alike: the texts and the failure of the database login, the dialect of the
// database an alias leads to, the unit into the database under its own key, and one unit of the
// database into VUZ 98.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "passes/vysledekprikazu.h"
#include "stores/sql/sqlhodnoty.h"

namespace dozizi::db {
class TSqlAliases;
class TSqlDatabase;
}  // namespace dozizi::db
namespace dozizi::forestunit {
class TLesniCelek;
}
namespace dozizi::stores {
class TZdrojDat;
}

namespace dozizi::app {

// The database of a unit: IDC (key LHC_KOD, LHC_KOD_ID) or DUZ (key LHC_KOD, LHC_ID).
enum class TDatabazeLHC { IDC, DUZ };

// The status texts while the database is being connected and once it is.
inline constexpr const char* kPrihlaseniIDC = "Přihašení do databáze IDC ";
inline constexpr const char* kDatabazeOtevrena = "Databáze otevřena ";

// The reason a refused login gives: "V datbázi LHC nebudou tabulky otevřeny." (IDC) or "V datbázi ZUR
// nebudou tabulky otevřeny." (DUZ).
const char* TextOdmitnutehoPrihlaseni(TDatabazeLHC druh);
// A refused login ends the command: the message box with that reason, and the failure with it.
TVysledekPrikazu PrihlaseniOdmitnuto(TDatabazeLHC druh);

// The unit of the VUZ 98 store `zdroj98` into the connected database `d` under the key of its header
// (LHC_KOD and LHC_KOD_ID). A database that holds a unit under that key asks whether to delete it
// ("Databáze IDC obsahuje data LHC_KOD …. Smazat je?", a question of the kind
// stores::kOtazkaVymazatZdroj): "Ano" replaces it within the one transaction of the conversion; any
// other answer ends the command with the database as it was. A DUZ database that holds another unit
// (another LHC_KOD) under the unit's LHC_ID, or the unit's LHC_KOD under another LHC_ID (a second copy),
// refuses the unit before anything is asked or written, naming both.
TVysledekPrikazu PrenesVuz98doDatabaze(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj98, db::TSqlDatabase& d,
                                       TDatabazeLHC druh, stores::sql::TDialektSQL dialekt);

// A snapshot of the connection while it lives (where no transaction is open), ended without a change.
// A reading store of the unit lets go of it while a question waits (stores::TZdrojDat::ZeptejSeBezDrzeni).
class TSnimekDatabaze {
 public:
  explicit TSnimekDatabaze(db::TSqlDatabase& d);
  ~TSnimekDatabaze();
  TSnimekDatabaze(const TSnimekDatabaze&) = delete;
  TSnimekDatabaze& operator=(const TSnimekDatabaze&) = delete;

 private:
  db::TSqlDatabase* FDb = nullptr;
};

// The LHC_KOD_ID of the IDC unit `kod`, when the database holds exactly one; otherwise nothing, and
// `duvod` names the unit missing or its identifiers ("… zadejte --lhc KOD/ID" is the caller's).
std::optional<std::int64_t> JedinyKlicIDC(db::TSqlDatabase& d, std::int64_t kod, std::string& duvod);

// The unit `kod` / `id` of the connected database `d` into the VUZ 98 store `cil98` (open for
// writing), which the conversion commits or rolls back. The unit is read in one snapshot of the database
// (db::TSqlDatabase::StartTransaction), as it stood at one moment. A key under which the database holds no
// compartment (for DUZ also no header row), or a DUZ identifier with the headers of several codes,
// fails the command, nothing written.
TVysledekPrikazu PrenesDatabazidoVuz98(forestunit::TLesniCelek& celek, db::TSqlDatabase& d, TDatabazeLHC druh,
                                       std::int64_t kod, std::int64_t id, stores::TZdrojDat& cil98,
                                       stores::sql::TDialektSQL dialekt);

}  // namespace dozizi::app
