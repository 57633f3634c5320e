// hodnotyztabulky.h — values from a table: a VUZ 98 store copied while the value columns of a dBase or
// Paradox table are written into the elements its key columns name.
//
// Key columns are recognised by their exact upper-case names: ODDELENI, DILEC and POROST always, and
// SKUPINA, ETAZ, DREVINA, POSKOZENI, ZALESNENI, BEZLESI, JINY_POZ, OSTATNI; the deepest one present sets
// the table's level. Every other column is a value column, assigned to the first class of its level's
// candidates that has a property of that name. The table is read once through the dataset API before any
// store is opened; its rows are picked and ordered here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "passes/ramecpruchodu.h"

namespace dozizi::model {
enum class TUrovenPlneni : int;
}

namespace dozizi::app {

struct TSloupecHodnot {
  std::string Jmeno;
  model::TUrovenPlneni Uroven;   // the level of the class that has the property
};

struct TRozborTabulkyHodnot {
  std::string Chyba;                    // the first broken column rule; empty when the table can be read
  model::TUrovenPlneni Uroven{};        // the table's level
  std::vector<TSloupecHodnot> Sloupce;  // the value columns that will be written, in table order
  std::vector<std::string> Nenactene;   // value columns no candidate class knows
};

// The column rules and the value columns of a table with these column names.
TRozborTabulkyHodnot RozeberSloupceHodnot(const std::vector<std::string>& sloupce);

inline constexpr const char* kTitulekSouboruHodnot = "Vyhledej DBF nebo DB soubor ze kterého se mají načíst hodnoty.";

// The pass ("Načtení hodnot z tabulky"). With an empty file the user chooses it (remembered under
// [DATABASE] SouborNacteniHodnot); cancelling, or broken column rules (their message shown), end it before
// any store is opened. A column no class knows gives "Sloupec <name> nebude načten." and is left out.
TVysledekPruchodu NactiHodnotyZTabulky(forestunit::TLesniCelek& celek, std::filesystem::path soubor = {});

}  // namespace dozizi::app
