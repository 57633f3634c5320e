// zmenarozdeleni.h — the division change passes: a VUZ 98 store rebuilt under a new division into
// compartments. A division table (a dBase or Paradox file) says, row by row, which old stand group,
// non-stand area or whole stand goes to which new compartment; the pass assembles the new compartments
// in the destination from copies of the source's parts.
//
// The table is read once, before anything is opened, through the dataset API; its rows are filtered,
// grouped and ordered here, and its column names are matched without regard to case, so a mark or a
// path with a quote is only a mark or a path. A table that lacks a column the pass needs ends it before
// the destination is touched.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "passes/ramecpruchodu.h"

namespace dozizi::app {

enum class TZmenaRozdeleni {
  Skupiny,   // stand groups and non-stand areas ("Z taxu do Taxu - Změna rozdělení")
  Porosty,   // whole stands under new designations ("Z taxu do Taxu - Změna rozdělení 2.")
  // Whole stands moved with their old designations (the window's handler without a control): each
  // stand group records where its stand went in its old-designation field StareOzn.
  PorostySeStarymOznacenim
};

// One row of the division table; texts as stored (blanks kept), the new compartment as its number.
struct TRadekRozdeleni {
  int Oddeleni = 0;
  std::string Dilec, Porost, Skupina;
  double Plocha = 0;
  int NOddeleni = 0;
  std::string NDilec, NPorost, Cislo;
};

// The rows of the file. The columns ODDELENI, DILEC, POROST, PLOCHA and NOddeleni are needed always,
// SKUPINA for the group and stand moves, CISLO for their messages, NDILEC and NPOROST for the two stand
// moves; a missing one raises stores::EChybaZdroje naming it.
std::vector<TRadekRozdeleni> NactiRozdeleni(const std::filesystem::path& soubor, TZmenaRozdeleni druh);

// The rows a compartment uses, in the order ODDELENI, DILEC, POROST, SKUPINA, PLOCHA descending: of the
// rows of one key (ODDELENI, DILEC, POROST, SKUPINA) only the first, and only when its area is at
// least 0.001 and its new compartment is not 0.
std::vector<TRadekRozdeleni> RadkyOddeleni(const std::vector<TRadekRozdeleni>& radky, int odd);

// The rows the move with old designations uses: the rows of one (DILEC, POROST, NOddeleni, NDILEC,
// NPOROST) summed into one, ordered by DILEC, POROST and the summed area descending; of one old stand
// (ODDELENI, DILEC, POROST) only the first, and only when its sum is at least 0.001 and its new
// compartment is not 0.
std::vector<TRadekRozdeleni> RadkyOddeleniPorostu(const std::vector<TRadekRozdeleni>& radky, int odd);

inline constexpr const char* kTitulekSouboruRozdeleni =
    "Vyhledej DBF nebo DB soubor podle kterého se má změnit rozdělení .";

// The file chooser (VyberSouborTabulkyPruchodu under [DATABASE] SouborRozdeleniNoveStare): starts in
// the folder of the file chosen last, else in the home folder; nullopt when cancelled.
std::optional<std::filesystem::path> VyberSouborRozdeleni();

// The pass. With an empty file the user chooses it; cancelling ends the pass with nothing done.
TVysledekPruchodu ProvedZmenuRozdeleni(forestunit::TLesniCelek& celek, TZmenaRozdeleni druh,
                                       std::filesystem::path soubor = {});

}  // namespace dozizi::app
