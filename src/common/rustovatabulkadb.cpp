// rustovatabulkadb.cpp — the growth table of the code lists read through the data layer.
#include "common/rustovatabulkadb.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/db/table.h"

namespace dozizi::common {

namespace {

// Clamps to the range of int instead of letting the cast wrap, so 3000000000 becomes 2147483647
// and the sign is kept.
int Cele(const db::TField& field) {
  const int64_t v = field.AsInteger();
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

void TRustovaTabulkaDb::Otevri() {
  if (!FTabulka.Active()) FTabulka.Open();
}

std::optional<TRadekRustoveTabulky> TRustovaTabulkaDb::NajdiNejblizsi(std::string_view skupina, int bonita,
                                                                      int vek1, int vek2) {
  // The values must stand in the order of the index's leading fields. The search moves the cursor
  // of the shared table, and the fields read below come from wherever it lands.
  FTabulka.FindNearest({db::TValue{std::string(skupina)}, db::TValue{int64_t{bonita}}, db::TValue{int64_t{vek1}},
                        db::TValue{int64_t{vek2}}});
  // Only an empty table gives nullopt. Otherwise the row may belong to another group or age, and
  // the result does not tell the caller so.
  if (FTabulka.IsEmpty()) return std::nullopt;
  TRadekRustoveTabulky r;
  r.BEZNPRIR = Cele(FTabulka.FieldByName("BEZNPRIR"));
  r.Z_HR_H = Cele(FTabulka.FieldByName("Z_HR_H"));
  r.CELKPROD = Cele(FTabulka.FieldByName("CELKPROD"));
  return r;
}

}  // namespace dozizi::common
