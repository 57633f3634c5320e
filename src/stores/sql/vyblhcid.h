// vyblhcid.h — the dialog "Zadej LHC" (TFVybLHCID) and the choice of a new unit key for an import into
// the IDC or the DUZ database.
//
// The dialog asks, through the user-interaction seam, for the unit code ("LHC_KOD :") and serial number
// ("LHC_KOD_ID :"). OK trims both texts; a text that is not an integer is refused with "Zadání není
// v pořádku." and the dialog asks again; Storno ends it without a choice.
//
// The key choice of an import repeats the dialog until it gives a pair the database does not hold
// (the message "Nelze zkopírovat. LHC_KOD "…", LHC_KOD_ID "…" již existuje. Zadej znovu." tells the
// user why) or the user cancels. The database is asked only after OK, with the two integers bound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/sqldatabase.h"
#include "stores/sql/sqlhodnoty.h"

namespace dozizi::stores::sql {

struct TKlicLHC {
  std::int64_t LHC_KOD = 0;
  std::int64_t LHC_KOD_ID = 0;
};

// The dialog, opened with the two texts; nullopt after Storno.
std::optional<TKlicLHC> TFVybLHCID(const std::string& lhcKod, const std::string& lhcKodId);

// A pair that table LHC of the IDC database does not hold.
std::optional<TKlicLHC> VyberNovyKlicIDC(db::TSqlDatabase& d, std::int64_t lhcKod, std::int64_t lhcKodId,
                                         TDialektSQL dialekt);
// A pair whose identifier table T_LHC of the DUZ database does not hold under any code (the rows below
// the header carry the identifier alone, so one identifier must name one unit).
std::optional<TKlicLHC> VyberNovyKlicDUZ(db::TSqlDatabase& d, std::int64_t lhcKod, std::int64_t lhcId,
                                         TDialektSQL dialekt);

}  // namespace dozizi::stores::sql
