// zobrtable.h — the difference table's texts and the stand look-up in an open query.
//
// The comparison of two data sources writes its differences into a table that the difference table
// window (ui/f_zobrtable.h) shows; the texts and column layout of that window are here so that they
// are checked without a display, and so is ZobrazTabulkuRozdilu, through which the comparison asks for
// the window that the program installs. NajdiPorostVDotazu serves the forest model when it deletes
// what a query does not list.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dozizi::db {
class TDataSet;
class TTable;
}  // namespace dozizi::db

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
// What the window says over the grid of a comparison that found no difference.
const char* ZobrTableEmptyText();

// The difference table window, shown modally over the open table with the names of its two sources.
using TOknoRozdilu = std::function<void(db::TTable& table, const std::string& source1, const std::string& source2)>;
// The window the program installs (ui/f_zobrtable.h, InstallOknoRozdilu); empty: nothing is shown.
TOknoRozdilu& OknoRozdilu();

// Shows the table in the installed difference table window; a table that was closed is opened for it
// and closed again afterwards. Without a window nothing is opened. EDatabaseError when the table
// cannot be opened.
void ZobrazTabulkuRozdilu(db::TTable& table, const std::string& source1, const std::string& source2);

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
