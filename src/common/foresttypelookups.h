// foresttypelookups.h — PLT and target management set by forest type, and a stand's rows of the
// per-stand category table.
//
// Both families read tables that the VUZ 98 data module puts into the code-list holder (tb_PLT_LT and
// Tb_PorKtg1, ciselnik.h). They open the table when it is closed, move its cursor and set its range,
// and leave the range applied. A nullptr table answers the routine's value for nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dozizi::db {
class TTable;
}

namespace dozizi::common {

// The PLT of the best-fitting row of tb_PLT_LT (index fields "LT", "PLO") for a forest type, a natural
// forest region and a sub-region. Rows are graded 1–6 (exact or contained forest type, exact or
// contained region or sub-region); the last row of the highest grade wins. Empty when the forest type
// or the region is empty, the table does not open or nothing fits.
std::string NajdiPLT(std::string_view lesniTyp, std::string_view oblast, std::string_view podoblast,
                     db::TTable* tabulka);
// The same row's target management set "CIHO" as an integer (NaCeleCislo); 0 when nothing fits.
int NajdiCIHO(std::string_view lesniTyp, std::string_view oblast, std::string_view podoblast, db::TTable* tabulka);
// NajdiPLT, or the first two characters of the forest type and "-" when that is empty; then ZkratKodPLT.
std::string NajdiPLTZkracene(std::string_view lesniTyp, std::string_view oblast, std::string_view podoblast,
                             db::TTable* tabulka);
// The first three characters of a PLT; one of the 89 listed codes (compared exactly) becomes its first
// two characters and "-" (0Kd → 0K-).
std::string ZkratKodPLT(std::string_view plt);

// The rows of the per-stand table (index fields "ODD", "DIL", "POR", "ID") for a stand: the stand's own
// rows, else its subcompartment's, else its compartment's, else the forest unit's (compartment "0").
// The compartment is its number in decimal text, the subcompartment and stand their designations.
// Errors of the data layer in opening the table are thrown (db::EDatabaseError).
//
// The upper bound of the "ID" key in the ranges of the per-stand tables: 99999, or 30999 where the
// column is a short integer (older tables).
std::int64_t HorniMezID(const db::TTable& t);
// Which rows those are: the stand's, its subcompartment's, its compartment's or the unit's; none when
// the table has no row for any of them. The range of the chosen rows stays applied (with none, the
// unit's empty range). The table must be open.
enum class TUrovenRadku { Zadna, Porost, Dilec, Oddeleni, Celek };
TUrovenRadku UrovenRadkuPorostu(std::string_view odd, std::string_view dil, std::string_view por, db::TTable& t);
//
// The stand's categories "Kategorie", "/"-separated and each once, "0" left out; "10" when none.
std::string NastavRozsahPorostu(std::string_view odd, std::string_view dil, std::string_view por, db::TTable* tabulka);
// The stand's notes "Poznamka", each followed by ";"; empty when none or the table has no such field.
std::string NastavRozsahPorostu2(std::string_view odd, std::string_view dil, std::string_view por, db::TTable* tabulka);
// The stand's organisation-level codes "Org_Uroven2", "/"-separated and each once; empty when none.
std::string NastavRozsahPorostu3(std::string_view odd, std::string_view dil, std::string_view por, db::TTable* tabulka);

}  // namespace dozizi::common
