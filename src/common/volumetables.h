// volumetables.h — stem volume of a tree species from its diameter and height, read from the volume
// tables beside the program (folder ObjULT).
//
// Files (tab-separated text, Windows-1250):
//   ULT_Dreviny.txt   lines "species abbreviation=table base name";
//   HT_VV.txt         line 1: an ignored cell, then the heights of the columns; each further line:
//                     a table name, then per height column the form height × 100 or an empty cell;
//   HT_<table>.txt    line 1: an ignored cell, then the heights of the columns; each further line:
//                     a diameter class (rising, even step, at least two), then per height column the
//                     volume × 100 or an empty cell. Blank lines are ignored.
// Between grid points the form factor volume ÷ (height · diameter²) is interpolated bilinearly;
// above the last diameter class the form-height row of the table takes over (basal area × form
// height). Fir (JD) and pine (BO) have age-dependent tables: JD_41, JD_81, JD_121, BO_41, BO_81.
//
// A table file that is missing or unreadable leaves its table out: its species get volume 0 with
// status −1, as species without a table do. An empty cell inside a row (between two filled ones) is
// filled by linear interpolation along the row when the table is loaded.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dozizi::common {

// One diameter row of a table (or the form-height row of a table).
struct TTloustka {
  double d = 0;              // diameter class of the row
  int ihmin = 0;             // index of the first filled value
  int ihmax = -1;            // index of the last filled value (−1: the row has none)
  double hmin = 0;           // height of the first filled value
  double hmax = 0;           // height of the last filled value
  double hdif = 0;           // height step at the first filled value
  std::vector<double> v;     // values; −1 before the first filled value, −2 after the last
};

// One volume table.
struct TDrevinaULT {
  std::string drevina;       // table name as in HT_VV.txt
  std::string fname;         // "HT_" + name + ".txt"
  double dmin = 0, dmax = 0, ddif = 0;            // first and last diameter class, step
  double dr_hmin = 0, dr_hmax = 0, dr_hdif = 0;   // height grid origin and step, last height
  std::vector<TTloustka> Tloustky;                // diameter rows in file order
  TTloustka VytV;                                 // form heights of this table
};

// The volume tables of one folder.
class TObjemoveTabulky {
 public:
  // Replaces what is loaded by the tables of `folder` (file names matched case-insensitively).
  // Returns the files that are missing or unreadable; empty when everything was read.
  std::vector<std::filesystem::path> Nacti(const std::filesystem::path& folder);

  // Index of the table (exact, case-sensitive; first match); −1 when absent.
  int IndexTabulky(std::string_view nazev) const;

  // Name of the table for a species at an age: the species list's base name, with the age-dependent
  // fir and pine tables; empty when the species is not listed.
  std::string NazevTabulkyDreviny(std::string_view zkratka, int vek) const;

  // Volume of one stem (m³) for diameter D (cm) and height H (m). `status` is −1 (and the answer 0)
  // when there is no table or D ≤ 0 or H ≤ 0; 0 otherwise.
  double ObjemDleTabulek(std::string_view zkratka, int vek, int& status, double D, double H) const;
  double ObjemZTabulky(std::string_view tabulka, int& status, double D, double H) const;
  // The interpolated form factor.
  double FaktorZTabulky(std::string_view tabulka, int& status, double D, double H) const;
  // The form factor at one point of the grid (values outside the grid are clamped to it).
  static double FaktorVBode(const TDrevinaULT& t, double D, double H);

  const std::vector<TDrevinaULT>& Tabulky() const { return FTabulky; }
  const std::vector<std::pair<std::string, std::string>>& Dreviny() const { return FDreviny; }

 private:
  std::vector<std::pair<std::string, std::string>> FDreviny;   // species abbreviation, base name
  std::vector<TDrevinaULT> FTabulky;
};

// The program's volume tables, loaded by NactiObjemoveTabulky.
const TObjemoveTabulky& ObjemoveTabulky();

// (Re)loads the program's volume tables from the folder ObjULT of the program's folder. Files that
// are missing or unreadable are reported once, in one line of the log window (never a message box),
// and their species get volume 0.
void NactiObjemoveTabulky();

// The routines of the program's tables (see TObjemoveTabulky).
int IndexTabulky(std::string_view nazev);
double ObjemDleTabulek(std::string_view zkratka, int vek, int& status, double D, double H);
double ObjemZTabulky(std::string_view tabulka, int& status, double D, double H);
double FaktorZTabulky(std::string_view tabulka, int& status, double D, double H);

}  // namespace dozizi::common
