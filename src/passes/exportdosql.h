// exportdosql.h — the start of the export of a VUZ 98 store to SQL (the board's "Export do SQL").
#pragma once

#include "passes/vysledekprikazu.h"

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::app {

// The start of an export of a VUZ 98 store to SQL: the source (asked for under [DATABASE] DataNacist)
// becomes the unit's module, its header and code lists are read, the ZUD model sets too when HsZUD.RUD
// is there; nothing is written. A cancelled folder question is a failure.
TVysledekPrikazu ExportDoSQL(forestunit::TLesniCelek& celek);

}  // namespace dozizi::app
