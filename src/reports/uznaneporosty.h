// uznaneporosty.h — the approved-stand lists (stands approved as sources of forest reproductive
// material): narrowing the approved-stand set to one region or one tree species, and the forms of
// decree 29/2004 as valid from 2014 (UznPor23, UznPor25, UznPor27b), of decree 29/2004 (posudek,
// uznani_identif, uznani_selekt, posudek_vilmut) and of decree 44/2010 (posudek10, uznani_identif10).
//
// The set is any entity whose rows publish the approved-stand columns (Drevina, Kraj, vek, ...) and
// which publishes Kraj itself; the reports read them by name. Each template's worksheet "List1" holds a
// cell named "Zacatek" (the row above the list) and "konec" or "Konec" below it: list rows are inserted
// above the latter.
#pragma once

#include <cstdint>
#include <string>

#include "reports/sestavy.h"

namespace dozizi::stats {
class TUznanePorostyMN;
}
namespace dozizi::model {
class TLHC;
}

namespace dozizi::reports {

// Sets the set's Kraj; with a region other than 0, frees every row of another region.
void VyberKrajZUznPor(stats::TUznanePorostyMN& uznanePorosty, std::int32_t kraj);
// Unless the species is empty or "*" (blanks aside), frees every row of another species (compared
// upper-cased and without blanks).
void VyberDrevinuZUznPor(stats::TUznanePorostyMN& uznanePorosty, const std::string& drevina);

TVysledekSestavy VystupDoExceluProUznanePorosty_29_2004sbPlZn2014(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                                  const std::string& zdrojNazev,
                                                                  stats::TUznanePorostyMN& uznanePorosty);
TVysledekSestavy VystupDoExceluProUznanePorosty_29_2004sb(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                          const std::string& zdrojNazev,
                                                          stats::TUznanePorostyMN& uznanePorosty);
TVysledekSestavy VystupDoExceluProUznanePorosty_44_2010sb(model::TLHC& lhc, stores::TZdrojDat& zdroj,
                                                          const std::string& zdrojNazev,
                                                          stats::TUznanePorostyMN& uznanePorosty);

}  // namespace dozizi::reports
