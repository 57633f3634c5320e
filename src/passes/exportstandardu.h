// exportstandardu.h — the exports of the 1998 and 2000 editions of the exchange standard from a VUZ 98
// store, set up once for the board and the command line.
//
// The set-up: the unit's status sink is the status line, its item lists are the program folder's file
// the caller names (vuz.ini; ZUR.INI for the DUZ variant of the 1998 edition). The 2000 edition takes the
// store's data as VUZ 99 and writes its volumes under bark: the debarking switch is on for the export
// alone and off again on every way out, a failed export included, so no later command inherits it.
//
// Where from and where to: the board gives no folders (the store is the one the settings name, asked for
// unless MANAGER is "NE", and the export goes into its ISHUL folder); the command line gives the store's
// folder, opened without asking, and the folder to export into.
#pragma once

#include <optional>
#include <string>

#include "forestunit/exchange/ulozdostandardu.h"

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::app {

enum class TEdiceExportu {
  Standard98,     // the 1998 edition
  Standard2000,   // the 2000 edition, volumes under bark
};

// The folders of an export given by its caller.
struct TSlozkyExportu {
  std::string Zdroj;   // the VUZ 98 store's data folder
  std::string Cil;     // the folder exported into; "" for the store's ISHUL
};

// Sets the unit up for the edition's export and runs it; `polozkyIni` is the item lists' file name in
// the program's folder. The answer is the export's (its folder, or why it did not run through).
forestunit::exchange::TVysledekExportu ExportujCelekDoStandardu(forestunit::TLesniCelek& celek, TEdiceExportu edice,
                                                                const std::string& polozkyIni,
                                                                const std::optional<TSlozkyExportu>& slozky = {});

}  // namespace dozizi::app
