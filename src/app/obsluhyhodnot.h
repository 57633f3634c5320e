// obsluhyhodnot.h — the board's handlers of the value passes, the division changes, the values from a
// table and the felling-evidence load: each gathers what its pass needs (a developer table, the number
// of years) and runs it over a VUZ 98 store.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/deska.h"

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::app {

// Installs the handlers of the rows "Z taxu do Taxu - Změna rozdělení" (and its second form), "Doplň
// modelové probírky", "Doplň % MZD ", "Z taxu2000 do Taxu2000  ( načtení HS )", "TV dle Jurvy", "Načti
// další LT", "Načtení hodnot z tabulky", "Nacti Evidenci DUZ", "Posun věk, výšky a zasoby", "MZD spec",
// "Uprav probírky", "Doplň OLH dle KU_KOD" and "Doplň MAJ_KOD dle KU_KOD", and of the window's handler
// without a control "poipwoeriqwoe1Click" (whole stands moved with their old designations).
// `celek` answers the working forest unit; `memo1` makes the window's hidden memo visible and answers its
// lines (the owners' fill writes the stands it could not place there).
void NastavObsluhyHodnot(TDeska& deska, std::function<forestunit::TLesniCelek&()> celek,
                         std::function<std::vector<std::string>&()> memo1);

}  // namespace dozizi::app
