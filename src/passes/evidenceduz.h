// evidenceduz.h — the felling-evidence load ("Nacti Evidenci DUZ"): a VUZ 98 store copied while the planned
// interventions of every storey are replaced by the ones recorded in four evidence tables.
//
// The tables, in one folder: LHE_MYT_TEZ.DB (main fellings), LHE_probir.DB (thinnings), LHE_Prorez.DB
// (cleanings) and LHE_Zales.DB (afforestation). They are read once through the dataset API before any store
// is opened, their file and column names matched without regard to case; the rows are picked per
// compartment and ordered here.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "passes/ramecpruchodu.h"

namespace dozizi::model {
class TOddeleni;
}

namespace dozizi::app {

enum class TTabulkaEvidence : int { MytniTezby, Probirky, Prorezavky, Zalesneni };
inline constexpr std::array<const char*, 4> kTabulkyEvidence{"LHE_MYT_TEZ.DB", "LHE_probir.DB", "LHE_Prorez.DB",
                                                             "LHE_Zales.DB"};
inline constexpr const char* kTitulekAdresareEvidence = "Vyhledej adresář s tabulkami evidence (LHE_MYT_TEZ.DB).";

// One evidence row: its columns by upper-case name, as text.
struct TRadekEvidence {
  TTabulkaEvidence Tabulka{};
  std::map<std::string, std::string> Hodnoty;
  std::string Hodnota(const char* sloupec) const;
};

// The rows of the four tables, in table order and within a table ordered by ODDELENI (as text) and DILEC.
// A table that is missing or cannot be read: EDatabaseError with its name.
std::vector<TRadekEvidence> NactiTabulkyEvidence(const std::filesystem::path& adresar);

// Writes the rows of one compartment (those whose ODDELENI reads as its number) into it: areas and
// volumes added to the storeys and species rows they name. A subcompartment, group or storey the
// compartment lacks is reported and the row skipped.
void ZapisEvidenci(model::TOddeleni& o, const std::vector<TRadekEvidence>& radky);

// The pass. With an empty folder the user chooses it; cancelling, or a table that cannot be read (its
// message shown), end it before any store is opened.
TVysledekPruchodu NactiEvidenciDUZ(forestunit::TLesniCelek& celek, std::filesystem::path adresar = {});

}  // namespace dozizi::app
