// tabulky_p.h — private to the fills from the side tables: keys of a stand, column texts and the opening
// of a holder's table.
#pragma once

#include <cstdint>
#include <string>

namespace dozizi::db {
class TTable;
}
namespace dozizi::common {
class tciselnik;
}

namespace dozizi::model {
class TPorost;
}

namespace dozizi::model::detail {

// The key columns of a stand: compartment number, subcompartment and stand designations.
struct TKlicPorostu {
  std::int32_t Odd = 0;
  std::string Dil;
  std::string Por;
};
TKlicPorostu KlicPorostu(TPorost& p);

// The text of a column of the current row; empty when the table has no such column.
std::string TextSloupce(const db::TTable& t, const char* pole);
// The holder's table of that slot, opened when closed; nullptr without a holder or table, or when it
// does not open.
db::TTable* OtevrenaTabulka(common::tciselnik* c, int slot);
// Tells the user that the data layer refused a key range of the table.
void ChybaRozsahu(const db::TTable& t);

}  // namespace dozizi::model::detail
