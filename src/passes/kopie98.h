// kopie98.h — two copies of a VUZ 98 store into another through the pass frame: the copy with every
// storey's species sorted by share and the marks cleaned, and the copy that adds to each stand the
// descriptions of picked .tlh records. Neither works in place: a destination equal to the source is
// refused.
#pragma once

#include <vector>

#include "passes/ramecpruchodu.h"

namespace dozizi::forestunit {
class TLesniCelek;
}
namespace dozizi::model {
class TOddeleni;
class TOwPopisTextMN;
}  // namespace dozizi::model

namespace dozizi::app {

// The work on one compartment of the sorted copy: row identifiers of thinning and felling cleared,
// species sorted by share (largest first), groups and storeys marked for deletion removed, "=" removed
// from the texts, MZD cleared where it is not required.
void SrovnejOddeleni(model::TOddeleni& o, forestunit::TLesniCelek& celek);

// The sorted copy: the destination gets the columns StareOzn and CIL_HS in its stand-group table when it
// lacks them (once it was emptied).
TVysledekPruchodu PrenesVuz98doVuz98Srovnane(forestunit::TLesniCelek& celek);

// The copy with stand descriptions from .tlh records; the code-list model sets of the ZUD folder are
// read with the source. `vzate` (sized as the records, or nil) marks each record a stand took.
TVysledekPruchodu NactiTextyTLHdoVuz98(forestunit::TLesniCelek& celek, const model::TOwPopisTextMN& popisy,
                                       std::vector<bool>* vzate = nullptr);

}  // namespace dozizi::app
