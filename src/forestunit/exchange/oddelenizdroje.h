// oddelenizdroje.h — one walk over the compartments of a store, as the export passes make it.
//
// Every pass of an export (a data file, a count, the cadastre grouping) reads the store's compartments
// from the first, one at a time, into the header's compartment set, which holds only the compartment
// read last; after the walk the set holds none, also when a step throws. So a pass keeps one compartment
// with its subtree in memory whatever the size of the store.
#pragma once

#include <functional>

namespace dozizi::model {
class TLHC;
class TOddeleni;
}  // namespace dozizi::model
namespace dozizi::stores {
class TZdrojDat;
}

namespace dozizi::forestunit::exchange {

// Reads every compartment of the store in store order and hands it to `krok`.
void ProjdiOddeleni(stores::TZdrojDat& zdroj, model::TLHC& lhc, const std::function<void(model::TOddeleni&)>& krok);

}  // namespace dozizi::forestunit::exchange
