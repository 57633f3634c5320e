// oddeleni98.h — whole compartments of a VUZ 98–2011 table set: reading one with everything below it,
// appending one, writing back what changed in one read before.
//
// The reader follows the master–detail links of the data module: the rows below a row are a key range
// on VAZBA of their table, so reading costs in proportion to the rows read. The store puts each
// compartment read into the unit's header, whose set holds one compartment at a time.
//
// Status texts of the writers reach the status field only when the compartment belongs to a forest
// unit; otherwise only pending window events run.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "stores/vuz/radky98.h"

namespace dozizi::model {
class TOddeleni;
class TDilec;
}  // namespace dozizi::model

namespace dozizi::stores::vuz {

// Reads the compartment of the ODDELENI row the table stands on, with every row below it, and moves
// ODDELENI to its next row (past its end after the last one). The caller owns the new compartment;
// nullptr when ODDELENI is past its end. A read stopped by EPrikazPrerusen leaves no compartment.
model::TOddeleni* NactiOddeleni_DB98(TOvr98& m, TVcetneBarev barvy);

// The compartment of that number, read as NactiOddeleni_DB98 reads it; nullptr when the store has none
// or the text is not a number (reported). The caller owns the new compartment.
model::TOddeleni* NactiOddeleniDB98DleCisla(std::string_view cislo, TOvr98& m, TVcetneBarev barvy);

// Appends the compartment with its whole subtree as new rows with new IDs; every element written takes
// its row's ID and VAZBA. DREVINA and the proposal views run none of their table rules meanwhile; the
// main-felling defaults are attached from then on.
void UlozOddeleni_DB98(model::TOddeleni& oddeleni, TOvr98& m, TVcetneBarev barvy);

// Writes back the new and edited elements of a compartment read from this store (the rows of deleted
// ones are removed first by TOvr98::SmazPresunDoSmazOddeleni), or appends it whole when it has no row
// yet (RId −1). False, after the message, when the compartment's row cannot be found.
bool UlozZnovuOddeleni_DB98(model::TOddeleni& oddeleni, TOvr98& m, TVcetneBarev barvy);

// The stand-group lists of a GIS area table (P0110.DBF) for one subcompartment: the Skupina texts of
// the rows of the compartment whose POROST holds the subcompartment's letter, or, when there is none,
// whose DILEC holds it; in the order of SKUPINA. The compartment and the letter are compared as values,
// never put into a statement. A table that cannot be read gives no lists.
std::vector<std::string> SkupinyZTabulkyLHP(const std::filesystem::path& tabulka, int odd, const std::string& dil);

// Merges the stand groups of each subcompartment of the compartment as the area table lists them: for
// every list, `sluc` (the model's merge of stand groups by a list, without recomputing areas).
void NactiPopisyZTabulkyLHP(const std::filesystem::path& tabulka, model::TOddeleni& oddeleni,
                            const std::function<void(model::TDilec&, const std::string&)>& sluc);

}  // namespace dozizi::stores::vuz
