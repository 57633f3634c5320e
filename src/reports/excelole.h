// excelole.h — the workbook routines the reports fill their templates with.
//
// The module keeps one current workbook (made from a template or opened from a file) and works on its
// worksheet "List1". Rows and columns count from 1. A report opens its template, saves it at once under a
// scratch name in the source's computation folder, fills it and saves it under its own name:
//
//   otevriSablonu(CestaSablony("PlanPece2"), true);
//   ulozDoVypoctu(zdroj, "zzz");
//   ... zapisText, kopirujRadek, podtrhni ...
//   ulozJako(CestaVypoctu(zdroj, "PlanPece"));
//
// Templates are <program folder>/sablony/<name>.xltx and reports <source>/vypocty/<name>.xlsx. There is
// no spreadsheet application behind the workbook: nothing is left open after a report, and a report is
// looked at by opening its file.
//
// Routines that address a cell through a defined name the workbook lacks, or a row or column below 1,
// throw sheet::ESesit; so do the opening and saving routines, except ulozDoVypoctu, which shows its own
// message.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sheet/sesit.h"

namespace dozizi::framework {
class TElement;
}
namespace dozizi::model {
class TLHC;
}

namespace dozizi::reports {

// <program folder>/sablony/<name>.xltx, or <folder>/<name>.xltx once NastavSlozkuSablon named a folder
// (an empty path gives the program folder's templates back).
std::filesystem::path CestaSablony(const std::string& jmeno);
void NastavSlozkuSablon(const std::filesystem::path& slozka);
// <source folder>/vypocty/<name>.xlsx
std::filesystem::path CestaVypoctu(const std::string& zdroj, const std::string& jmeno);

// True while a workbook is open.
bool jePrirazen();
// The open workbook (nullptr when none), to read what was written: rows are inserted and deleted through
// the routines below, which follow where the defined names they address are.
sheet::TSesit* AktualniSesit();

// Opens a template (or workbook) as the current workbook. The flag is kept for the callers: there is
// no window to show.
void otevriSablonu(const std::filesystem::path& soubor, bool viditelne);
void otevriSoubor(const std::filesystem::path& soubor);
// Closes the current workbook without saving.
void zavriVsechnySesity();

// Saves the current workbook under a full path, creating the missing folders.
void ulozJako(const std::filesystem::path& cesta);
// Saves the current workbook as <zdroj>/vypocty/<jmeno>.xlsx over an older file; when that fails, shows
// "Nepodařilo se uložení do souboru " with the path and answers false (the older file stays).
bool ulozDoVypoctu(const std::string& zdroj, const std::string& jmeno);

// Writes into every cell named after a column of the row view the value of that column for the current
// row of the header (and the approved-stand set): a name X, X__1, X__2 … takes the column X; a name that
// is no column of the view, or begins with "__", leaves its cell as it is.
void vyplnPojmenovaneBunky(model::TLHC* lhc, framework::TElement* uznanePorosty);

void zapisDoJmena(const std::string& jmeno, const std::string& text);
void zapisTextOdJmena(const std::string& jmeno, long radek, long sloupec, const std::string& text);
void zapisCisloOdJmena(const std::string& jmeno, long radek, long sloupec, double cislo);
// Inserts a row above the named cell.
void vlozRadekNaJmeno(const std::string& jmeno);

void zapisText(long radek, long sloupec, const std::string& text);
// Numbers (zapisCislo, zapisCisloOdJmena, zapisVzorecCislo) are written as their cell shows them: a
// value within 1e-9 of zero (arithmetic noise) as 0, any other rounded to the decimals of the cell's
// number format (none: as it is).
// With `vynechatNulu`, a number whose absolute value is below 0.00001 leaves the cell as it is.
void zapisCislo(long radek, long sloupec, bool vynechatNulu, double cislo);
// An R1C1 formula text ("=R[-1]C*2"), or a constant.
void zapisVzorec(long radek, long sloupec, const std::string& text);
void zapisVzorecCislo(long radek, long sloupec, double cislo);
// Font of characters prvni..prvni+delka-1 of a text cell.
void nastavPismo(long radek, long sloupec, long prvni, long delka, const std::string& pismo, double velikost,
                 const std::string& rezPisma);
// A bottom border of the weight (2 thin, -4138 medium, 4 thick) under `pocet` cells from the given one.
void podtrhniOdJmena(const std::string& jmeno, long radek, long sloupec, int vaha, long pocet);
void podtrhni(long radek, long sloupec, int vaha, long pocet);
// Deletes rows prvni..posledni and lowers the row counter by their number.
void smazRadkyListu(long prvni, long posledni, long& pocitadlo);
void slucBunkyListu(long radek1, long sloupec1, long radek2, long sloupec2);
// Copies the block srow1..srow2 × scol1..scol2 so that its top-left cell lands on (drow, dcol).
void kopirujVExceluZem(long srow1, long scol1, long srow2, long scol2, long drow, long dcol);
// Columns 1 to 40 of one row onto another row.
void kopirujRadek(long zdroj, long cil);
// A manual page break above the row.
void pridejZalomeniStranky(long radek, long sloupec);
// The summed height of rows prvni..posledni in points; 0 when posledni < prvni.
double vyskaRadku(long prvni, long posledni);
// Adds the height of rows prvni..posledni to `vyska`; with `kopirovat`, copies those rows onto the rows
// from `cil`.
void kopirujRadkyNa(long prvni, long posledni, long cil, bool kopirovat, double& vyska);
// Copies rows prvni..posledni onto the rows from `cil` (kopirujRadkyNa without the heights).
void kopirujRadky(long prvni, long posledni, long cil);

}  // namespace dozizi::reports
