// vypocty.h — the row view's computation commands: storey area and share, afforestation areas and
// shares, growing stock, share, stocking and site index, thinning and felling volumes.
#pragma once

#include <vector>

#include "rowview/prikazy.h"

namespace dozizi::rowview {

// Every computation command, in registration order.
const std::vector<TPrikaz>& VypoctyTabulky();

// Adds the computation commands to the row view's class (once).
void PridejSkupinuVypoctu();

}  // namespace dozizi::rowview
