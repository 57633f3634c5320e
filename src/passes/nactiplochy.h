// nactiplochy.h — the area load from the GIS table P0110 ("Z vuz2000 do vuz2000 - načtení ploch") and the
// area load with repairs ("Načtení ploch a provedení úprav"): a VUZ 98 store rewritten compartment by
// compartment in the pass frame, each compartment filled from its rows of P0110 as the prescription
// P0110NAC.INI beside the program says.
//
// A compartment that no P0110 table holds (the user gave up the search, or the table accepted has no
// row of it) is saved as it was read and reported; it is never filled from an empty row set, which would
// reset its summed areas to 0.
#pragma once

#include <string>
#include <vector>

#include "passes/ramecpruchodu.h"

namespace dozizi::app {

struct TVysledekNacteniPloch : TVysledekPruchodu {
  std::vector<int> BezPloch;   // compartments saved unchanged: not in any P0110 table
};

// Whether the next table search shows the folder picker; set on at the start of every run of the load.
bool& PtatSeNaTabulkuPloch();

TVysledekNacteniPloch NactiPlochyZP0110(forestunit::TLesniCelek& celek);
// The same, then the chosen repairs on every compartment (the flags of "Typy úprav") with one tally line
// per compartment in memo; every compartment is saved.
TVysledekNacteniPloch NactiPlochySOpravami(forestunit::TLesniCelek& celek, std::vector<std::string>& memo);

// The felling load from the GIS table P0135 ("Z vuz2000 do vuz2000 - načtení těžeb"): each compartment's
// felling-map values start from zero, are filled from its rows of P0135 as P0135NAC.INI says, and become
// intervention areas and felling volumes.
TVysledekPruchodu NactiTezbyZP0135(forestunit::TLesniCelek& celek);
bool& PtatSeNaTabulkuTezeb();

inline constexpr const char* kPredpisPloch = "P0110NAC.INI";
inline constexpr const char* kPredpisTezeb = "P0135NAC.INI";

}  // namespace dozizi::app
