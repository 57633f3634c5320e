// textyzjinychdat.h — stand texts from another source: a VUZ 98 store A copied into a new store C, every
// stand taking the free text of the same stand in a second store B; only the compartments that both A
// and B hold are written.
//
// The two units are plain instances the caller owns: A (the working unit) runs the pass, B only reads.
#pragma once

#include <string>

#include "passes/ramecpruchodu.h"

namespace dozizi::model {
class TOddeleni;
}

namespace dozizi::app {

inline constexpr const char* kZdrojRovnaSePorovnavanemu =
    "Zdrojový adresář musí být různý od adresáře se kterým se porovnává.";

// For every subcompartment of a that b has under the same mark, and every stand of it that b's
// subcompartment has under the same mark, a's stand takes b's whole text (an empty one included).
// Nothing below the stand is touched.
void PrenesTextyPorostu(model::TOddeleni& a, model::TOddeleni& b);

// The driver. adrA and adrB receive the two source folders. A destination that is A's folder, or a B
// that is A's folder, ends it with its message and nothing written; B's module is freed however it ends.
TVysledekPruchodu NactiTextyZJinychDat(forestunit::TLesniCelek& A, forestunit::TLesniCelek& B, std::string& adrA,
                                       std::string& adrB);

}  // namespace dozizi::app
