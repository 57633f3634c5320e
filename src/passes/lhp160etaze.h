// lhp160etaze.h — LHP 160 record files into a VUZ 98 store, the stand groups of every subcompartment
// merged as the GIS area table P0110 lists them.
//
// The P0110 table is searched once, for the first compartment built (the folder asked for as the area
// search asks); the table tried then serves every compartment of every file, also when the first
// compartment was not in it. The records, the emptying of the destination and the header go as in the
// plain LHP 160 load.
#pragma once

#include <string>
#include <vector>

#include "passes/vysledekprikazu.h"

namespace dozizi::forestunit {
class TLesniCelek;
}
namespace dozizi::stores {
class TZdrojDat;
}

namespace dozizi::app {

TVysledekPrikazu PrenesLHP160aEtazedoVuz98(forestunit::TLesniCelek& celek, const std::vector<std::string>& soubory,
                                           stores::TZdrojDat& cil98);

}  // namespace dozizi::app
