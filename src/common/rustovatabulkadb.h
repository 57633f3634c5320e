// rustovatabulkadb.h — the growth table of the code lists read through the data layer.
//
// Adapts an open-on-demand table (the code-list holder's growth table) to TRustovaTabulka, which the
// growth-table values of bark.h read: a nearest-key search on the table's current index, then the
// fields "BEZNPRIR", "Z_HR_H" and "CELKPROD" of the row it lands on, as integers (rounded).
#pragma once

#include "common/bark.h"

namespace dozizi::db {
class TTable;
}

namespace dozizi::common {

class TRustovaTabulkaDb final : public TRustovaTabulka {
 public:
  // `tabulka` is not owned and must outlive this object; its current index must have four leading
  // fields for the group name, the site index and the two ages.
  explicit TRustovaTabulkaDb(db::TTable& tabulka) : FTabulka(tabulka) {}

  // Opens the table when it is closed; EDatabaseError when it cannot be opened.
  void Otevri() override;
  // The row the search lands on: the first at or after the key, or the last row when the key lies
  // past the end (as a nearest-key search does); nullopt for an empty table. EDatabaseError when a
  // field is missing or the index has fewer than four fields.
  std::optional<TRadekRustoveTabulky> NajdiNejblizsi(std::string_view skupina, int bonita, int vek1,
                                                     int vek2) override;

 private:
  db::TTable& FTabulka;
};

}  // namespace dozizi::common
