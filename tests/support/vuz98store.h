// vuz98store.h — the data tables of a VUZ 98–2011 table set in the layout of one of its releases, laid
// out here from the column tables of the row routines as plain text ("VAZBA I, PSK A 6": I a long
// integer, N a number, D a date, A n a text of n characters), created and filled through the data
// layer alone, without the program's VUZ module, its layouts or its writer, so that a store is read as
// another program of that release would have left it.
//
// The columns are those the row routines read or write (the customer variants' columns aside), each
// in the releases that have it: the VUZ 98 layout has no colour columns, no special-status table
// ZvlSt.DB and land-use texts of 40 characters; 99/2000 adds the colour columns and the columns the
// opening of a store adds first (stand-group texts, sheet numbers, the header's cadastral date); 2010
// the management-set quality, the felling percentages, the nature protection, the special statuses and
// the origin of species; 2011 a storey's share and stocking (ZAKM_ET in place of ZAKM), its side storey
// mark and the header's licences. Columns no routine reads or writes (PS.MAJ_KOD, PS.OLH,
// ETAZ.HOSP_ZP, ETAZ.EKOL_HOD, NAVRH.Druh, BEZLESI.DRUH_POZ) are in none.
//
// The rows are those of another store (any layout): each column takes the value of the column of its
// name there (a storey's ZAKM that of ZAKM_ET where that store has no ZAKM), the rest stay empty.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dozizi::db {
class TSession;
}

namespace dozizi::test {

// The releases whose layouts the generator knows, by year.
enum class TVydaniVuz98 { Vuz98 = 1998, Vuz2000 = 2000, Vuz2010 = 2010, Vuz2011 = 2011 };

const std::vector<TVydaniVuz98>& VsechnaVydaniVuz98();
std::string NazevVydani(TVydaniVuz98 vydani);

// The columns a table of the set has in the release, by their names (empty: the release has no such
// table); the tables by file name.
std::vector<std::string> SloupceVydani(const std::string& soubor, TVydaniVuz98 vydani);
std::vector<std::string> TabulkyVydani(TVydaniVuz98 vydani);

// Creates the data tables of the release in `data` (replacing tables that exist; a table the release
// lacks is removed) and fills them with the rows of the data tables of `zdroj`.
void WriteVuz98Store(db::TSession& session, const std::filesystem::path& zdroj, const std::filesystem::path& data,
                     TVydaniVuz98 vydani);

}  // namespace dozizi::test
