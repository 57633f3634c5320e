// zobrtable.h — the difference table's texts and the stand look-up in an open query.
//
// The comparison of two data sources writes its differences into a table that the difference table
// window (ui/f_zobrtable.h) shows; the texts and column layout of that window are here so that they
// are checked without a display. NajdiPorostVDotazu serves the forest model when it deletes what a
// query does not list.
#pragma once

#include <string>
#include <vector>

namespace dozizi::db {
class TDataSet;
}

namespace dozizi::common {

// One grid column of the difference table window: the field shown and its width (0: the default).
struct TZobrColumn {
  const char* Field;
  int Width;
};
const std::vector<TZobrColumn>& ZobrTableColumns();

// "Tabulka uložena v :\"file\"", "Zdroj1 :\"source\"", "Zdroj2 :\"source\"".
std::string ZobrTableFileLabel(const std::string& fileName);
std::string ZobrSourceLabel(int which, const std::string& source);

struct TNalezenyPorost {
  bool Found = false;
  std::string Oddeleni;   // NODDELENI
  std::string Dilec;      // NDILEC
  std::string Porost;     // NPOROST
};

// Walks the rows of the open query from the first to the end (the query is left at its end) and
// answers the designation texts of the last row whose DILEC, POROST and SKUPINA equal the given
// texts, spaces removed on both sides; Found false and empty texts when none matches.
// EDatabaseError when the query lacks one of the fields.
TNalezenyPorost NajdiPorostVDotazu(db::TDataSet& query, const std::string& dilec, const std::string& porost,
                                   const std::string& skupina);

}  // namespace dozizi::common
