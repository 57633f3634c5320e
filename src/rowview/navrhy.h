// navrhy.h — the row view's proposal commands: cleaning, thinning, regeneration felling and
// afforestation of the current storey, and its management set with what follows from it.
#pragma once

#include <vector>

#include "rowview/prikazy.h"

namespace dozizi::rowview {

// Every proposal command, in registration order (ZpusobVyplneniPovinnehoMZD, an enumeration, is
// registered beside them).
const std::vector<TPrikaz>& NavrhyTabulky();

// Adds the proposal commands to the row view's class (once).
void PridejSkupinuNavrhu();

}  // namespace dozizi::rowview
