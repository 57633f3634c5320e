// tabulkyvyvojare.h — the lookup tables some board rows read from the developer's own data: districts
// by cadastral area (the criteria selection), stand texts (the stand-texts pass), forest managers and
// owner codes by cadastral area (the two cadastre fills) and the foreign stand table of the Slovak load.
//
// Their paths are kept in the program's xjq.ini, section [TABULKY], one key a table. A table not named
// there, or named but gone, is asked for with the file picker and the answer remembered.
#pragma once

#include <filesystem>
#include <optional>

namespace dozizi::app {

enum class TTabulkaVyvojare {
  ReviryDleKatastru,    // KU_KOD -> district (the criteria selection)
  TextyPorostu,         // stand texts by designation (the stand-texts pass)
  OLHDleKatastru,       // forest managers by cadastral area
  MAJ_KODDleKatastru,   // owner codes by cadastral area and ownership sheet
  SlovenskePorosty      // the foreign stand table
};

// The key of the table in xjq.ini [TABULKY] and the picker's caption.
const char* KlicTabulkyVyvojare(TTabulkaVyvojare t);
const char* TitulekTabulkyVyvojare(TTabulkaVyvojare t);

// The table's path: the one the settings name when that file exists, else the one the user picks (then
// kept in the settings); nullopt when the user cancels the picker.
std::optional<std::filesystem::path> TabulkaVyvojare(TTabulkaVyvojare t);

}  // namespace dozizi::app
