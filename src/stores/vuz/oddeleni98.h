// oddeleni98.h — one compartment with everything below it, moved between a VUZ 98–2011 table set and
// the forest model.
//
// Every routine takes the colour switch and hands it to the row routines unchanged. Readers leave the
// model element to the caller; writers work in the module's write session (nothing reaches the store
// before TOvr98::Commit).
#pragma once

#include <string_view>

#include "stores/vuz/radky98.h"

namespace dozizi::model {
class TOddeleni;
}

namespace dozizi::stores::vuz {

class TOvr98;

// Reads the compartment of the current ODDELENI row with every row below it and moves ODDELENI to its
// next row. The caller owns the new compartment.
model::TOddeleni* NactiOddeleni_DB98(TOvr98& m, TVcetneBarev barvy);
// The compartment of that number (TOvr98::nastavOddeleni_dleCisla), read as NactiOddeleni_DB98 reads
// it; nullptr when the store has none. The caller owns the new compartment.
model::TOddeleni* NactiOddeleniDB98DleCisla(std::string_view cislo, TOvr98& m, TVcetneBarev barvy);
// Appends the compartment and its whole subtree as new rows; the compartment takes its row's ID and
// VAZBA.
void UlozOddeleni_DB98(model::TOddeleni& oddeleni, TOvr98& m, TVcetneBarev barvy);
// Writes back the new and edited elements of a compartment read from this store (a compartment
// without a row is appended whole). False when the compartment's row cannot be found.
bool UlozZnovuOddeleni_DB98(model::TOddeleni& oddeleni, TOvr98& m, TVcetneBarev barvy);

}  // namespace dozizi::stores::vuz
