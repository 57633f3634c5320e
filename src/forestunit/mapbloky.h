// mapbloky.h — the map blocks of a forest unit: which block folder under the unit's map folder draws
// a compartment, and which draws a stand group, from the GIS area tables P0110.DBF of the blocks
// (<block>\DET.BLK\P0110.DBF). Both look-ups are cached as list files in the registry item's
// auxiliary folder.
#pragma once

#include <cstdint>
#include <string>

#include "model/lesnimnozina.h"
#include "model/obecnylesniprvek.h"

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::forestunit {

// One entry of the stand-group index: compartment, subcompartment, stand and stand group ("*" in an
// entry that covers the whole compartment) with the block folder of the TOPOL maps and of the unit's
// own maps (a value beginning with "*" is relative to the item's map folder).
class TOddDilPorSkABlokMapy : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TOddDilPorSkABlokMapy, model::TObecnyLesniPrvek)

 public:
  std::int32_t SOdd = 0;
  std::string SDil, SPor, SPsk, SDirTopolu, SDirVelmu;
  // "OddSkBlMap " + the compartment padded with zeros to 4 + SDil + SPor + SPsk.
  std::string JmenoDleKlice() const;
};

class TOddDilPorSkABlokMapyMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TOddDilPorSkABlokMapyMN, model::TLesniMnozina)

 public:
  TOddDilPorSkABlokMapyMN();
  // Renames every entry by its key, then merges each run of one compartment's entries that all name
  // one block into a single compartment-wide entry ("*", "*", "*").
  void smrskniOddDilPorSkABlokMapy();
};

// "OddSkBlMap " + the compartment padded with zeros to 4 + the rest.
std::string KlicBlokuMapy(std::int32_t odd, const std::string& zbytek);

void RegisterMapBlokyClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::forestunit
