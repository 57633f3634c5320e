// exportcelku.h — the forest unit's exports to the exchange standard from its VUZ 98 store.
//
// Each opens the unit's VUZ 98 store for reading as the export wants the data module made (the 1998
// export reads [DATABASE] DATA and asks for the folder unless MANAGER is "NE"; the 2000 export keeps the
// reading switch as it is and only allows the question), marks the unit as loaded from VUZ 98, lends the
// store's tables to the unit's code-list holder for the time of the export, and runs the export
// (ulozdostandardu.h) into the unit's standard folder with the unit's item ini. The holder gets back
// the tables it had. A store that cannot be opened (a cancelled folder question, a set that cannot be
// read) is a failed export with its text.
//
// The two VUZ 97 exports (the 1997 edition, UlozDoStandardu, and the 1998 edition from a VUZ 97 store,
// UlozDoStandarduVUz97doISHUL98) open the unit's VUZ 97 store for reading (asking for the folder unless
// MANAGER is "NE") and mark the unit as loaded from VUZ 97.
#pragma once

#include <string>

#include "forestunit/exchange/ulozdostandardu.h"

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::forestunit::exchange {

TVysledekExportu UlozDoStandardu98(TLesniCelek& celek);
TVysledekExportu UlozDoStandardu99(TLesniCelek& celek);
// The same exports of the store of the data folder given, opened without asking for it; into the
// folder `adresarExportu` when one is given (filled and swapped in as ISHUL is), else into ISHUL.
TVysledekExportu UlozDoStandardu98ZeSlozky(TLesniCelek& celek, const std::string& adresar,
                                           const std::string& adresarExportu = {});
TVysledekExportu UlozDoStandardu99ZeSlozky(TLesniCelek& celek, const std::string& adresar,
                                           const std::string& adresarExportu = {});

// Any edition over the unit's VUZ 98 store, the store made as for the 1998 export.
TVysledekExportu UlozDoStandarduZVuz98(TLesniCelek& celek, const TVydaniStandardu& vydani);

// Any edition over the unit's VUZ 97 store.
TVysledekExportu UlozDoStandarduZVuz97(TLesniCelek& celek, const TVydaniStandardu& vydani);
TVysledekExportu UlozDoStandardu(TLesniCelek& celek);
TVysledekExportu UlozDoStandarduVUz97doISHUL98(TLesniCelek& celek);

}  // namespace dozizi::forestunit::exchange
