// katastryna6.h — the nine-digit cadastral codes of a table rewritten as six-digit codes.
//
// The codes are looked up in the program's conversion table ciselnik\9_6_Win.DB (KATUZ, the nine-digit
// code, gives IDENTCIS, the six-digit one). The table to convert is read and written through the
// dataset, row by row; values reach it only as field values. Codes up to 10000000 stay as they are.
#pragma once

#include <string>

#include "passes/vysledekprikazu.h"

namespace dozizi::db {
class TSession;
}

namespace dozizi::app {

// Which command: the GIS stand table P0110 (code column KATASTR, KU_KOD or KUKOD) or any table (also
// KOD, as in katastry.db).
enum class TTabulkaKatastru { P0110, Libovolna };

// Rewrites the codes of the table at `cesta`. The code column is KATASTR when the table has it and its
// first row reads as a number, else KU_KOD, else KUKOD (any table: else KOD). A code the conversion
// table does not know is reported once and left; a converted code the table refuses (a key it holds
// already) is reported and the old code kept. The table's key is never dropped: a keyed table is walked
// again from its first row after each change, since a changed key moves its row.
TVysledekPrikazu PrevedKatastryNa6(db::TSession& session, const std::string& cesta, TTabulkaKatastru druh);

}  // namespace dozizi::app
