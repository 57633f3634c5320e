// slovensko.h — the developer's load of a foreign stand table (a dBase table, one row per storey of a
// stand group) into a VUZ 98 store.
//
// The rows are read through the dataset API and ordered here by compartment (as a number),
// subcompartment, stand group and storey; nothing of the table's path or values goes into a statement.
// Each compartment has one stand "a" per subcompartment; consecutive rows of one compartment add a
// subcompartment, a stand group or a storey where their marks change. A compartment whose number the
// destination holds already is refused and named; the rest are written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "passes/vysledekprikazu.h"

namespace dozizi::forestunit {
class TLesniCelek;
}
namespace dozizi::stores {
class TZdrojDat;
}

namespace dozizi::app {

// The subcompartment mark of a row: the text without blanks, or "Z" when nothing is left.
std::string DilecNeboZ(std::string_view text);
// The stand-group or storey mark of a row: the text without blanks, or "1a" when nothing is left.
std::string OznaceniNebo1a(std::string_view text);

// Loads the table into `cil` (open for writing): the unit's code lists are written into it, it is
// emptied (asking when it holds data), then the header and the compartments follow; committed at the
// end with the message "hotovo", rolled back on any failure or stop.
TVysledekPrikazu NactiSlovensko(forestunit::TLesniCelek& celek, const std::filesystem::path& tabulka,
                                stores::TZdrojDat& cil);

}  // namespace dozizi::app
