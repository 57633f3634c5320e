// schema97.h — the layout of a VUZ 97 table set, written once as data.
//
// The VUZ 97 set is the older one: other land and remaining area hang under the compartment, there is
// no table of special statuses and there are no colour columns; the ZUD folder holds only the unit's
// own code lists. The columns are tagged as in the VUZ 98 table (schema98.h): TVrstva::Vzdy for every
// VUZ 97 set, TVrstva::Otevreni for the land-use and category columns that the data module adds to
// an older set when it opens it. TRozlozeni::Vuz98 asks for that older set, TRozlozeni::Vuz2011 for the
// current one.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "stores/vuz/schema98.h"

namespace dozizi::stores::vuz {

// Every table of the set, the data tables first.
const std::vector<TTabulka98>& TabulkySady97();
// The table of that file name (without regard to case); nullptr when the set has none.
const TTabulka98* NajdiTabulku97(std::string_view soubor);

// Creates an empty VUZ 97 set: the data tables and ID.DB in `data`, and, when `zud` is not empty, the
// ZUD tables missing there (existing ZUD tables are never replaced). `sID` false keeps an existing ID.DB
// of `data`.
void ZalozPrazdnouSadu97(db::TSession& session, const std::filesystem::path& data, const std::filesystem::path& zud,
                         TRozlozeni rozlozeni = TRozlozeni::Vuz2011, bool sID = true);

}  // namespace dozizi::stores::vuz
