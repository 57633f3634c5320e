// slozkanastaveni.h — what the program puts into its settings folder at first start.
//
// The settings folder (sys::ProgramFolder) holds the code-list tables of the folder "ciselnik", the
// item lists of the exchange-standard exports (vuz.ini, ZUR.INI), the suite ini xjq.ini, the volume
// tables of the folder ObjULT and the program's logs. At every start the program creates what is
// missing of the part it knows the content of, and never touches a file that is there (a user's table
// or ini stays as it is, even when it differs from what the program would write):
//  - the code-list tables the imports and exports of the exchange standard open, with their layouts and
//    the rows the program knows (the decision types of CisDokum.DB, the species abbreviations of
//    CIS_DREV.DB); the other lists are created empty, for the user to fill;
//  - vuz.ini and ZUR.INI with one section per data file of the exchange standard ("PolozkyStandarduPP_FST"
//    …) naming the file's items in the order the file holds them; ZUR.INI also holds the export list
//    ("PolozkyStandardu_ExportDoStandardu", every item once).
// A VUZ 98 store the program creates gets a ZUD.INI with the export list in its ZUD folder.
// The volume tables and xjq.ini are not made here: the volume tables are data the user supplies, and
// xjq.ini is written by the commands when the user chooses a data folder.
//
// Everything written here comes from the tables of slozkanastaveni.cpp, through ZapisIniKdyzChybi and
// ZapisTabulkuKdyzChybi.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace dozizi::db {
class TSession;
}

namespace dozizi::common {

// One ini section of items: the items are written as the values of the keys 1, 2, … in order.
struct TSekcePolozek {
  std::string Sekce;
  std::vector<std::string> Polozky;
};

// The item lists of the eight data files: PP, BZL, JP, OST, LHC, CPP, CPB, CPJ, in this order.
const std::vector<TSekcePolozek>& SeznamyPolozekSouboru();

// The export list "PolozkyStandardu_ExportDoStandardu": every item of the file lists once, in the order
// first met (LHC, PP, BZL, JP, OST, CPP, CPB, CPJ).
const TSekcePolozek& ExportniSeznamPolozek();

// A code-list table of the folder "ciselnik": its file, fields (the first KlicovychPoli are the key) and
// rows (values as texts in field order; an empty text leaves the value empty).
struct TTabulkaCiselniku {
  std::string Soubor;
  std::vector<db::TFieldDef> Pole;
  int KlicovychPoli = 1;
  std::vector<std::vector<std::string>> Radky;
};

// The code-list tables created at first start, CisDokum.DB first.
const std::vector<TTabulkaCiselniku>& TabulkyCiselnikuPrvnihoSpusteni();

// Writes the ini file of the sections (CR LF lines, Windows-1250) unless a file of that name exists
// (letter case ignored). True when it was written.
bool ZapisIniKdyzChybi(const std::filesystem::path& soubor, const std::vector<TSekcePolozek>& sekce);

// Creates the table with its rows in the folder unless a file of that name exists (letter case
// ignored). True when it was created.
bool ZapisTabulkuKdyzChybi(db::TSession& session, const std::filesystem::path& slozka, const TTabulkaCiselniku& tabulka);

// First start: creates in the settings folder what is missing of the files above. Returns the files
// created (empty on every later start). Throws what the file system or the table layer throws.
std::vector<std::filesystem::path> DoplnSlozkuNastaveni(db::TSession& session, const std::filesystem::path& slozka);

// A new store's ZUD folder: writes ZUD.INI with the export list unless the folder has one. True when
// written.
bool DoplnZudIni(const std::filesystem::path& slozkaZud);

}  // namespace dozizi::common
