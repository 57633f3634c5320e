// sesit.h — one spreadsheet workbook (.xlsx or .xltx) held in memory: its defined names and its
// worksheet "List1", which the reports fill.
//
// A workbook is opened from a file (a template or a saved workbook), changed in memory and saved as an
// .xlsx file. Rows and columns count from 1, as the spreadsheet shows them. Inserting and deleting rows
// move what lies below: cells, merged areas, defined names, manual page breaks and the references of
// formulas. Texts are UTF-8; positions inside a text (rich-text runs) count characters.
//
// Saving writes a temporary file beside the target and renames it over the target, so that a failed
// save leaves the old file as it was.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sys/files.h"

namespace dozizi::sheet {

// A workbook that cannot be read or written, or a worksheet that is missing; a write the system refused
// carries the system's error (a full disk is told as one).
class ESesit : public sys::EFileWriteError {
 public:
  using sys::EFileWriteError::EFileWriteError;
};

// A rectangle of cells, corners included.
struct TOblast {
  long Radek1 = 0;
  long Sloupec1 = 0;
  long Radek2 = 0;
  long Sloupec2 = 0;
  bool operator==(const TOblast&) const = default;
};

// Column letters of a column number (1 → "A", 28 → "AB") and the A1 name of a cell.
std::string PismenaSloupce(long sloupec);
std::string AdresaA1(long radek, long sloupec);

// An R1C1 formula text ("=SUM(R[-3]C:R[-1]C)") written into the cell at (radek, sloupec) as its A1
// form ("=SUM(B2:B4)"): relative parts count from that cell, absolute ones get "$".
std::string R1C1naA1(const std::string& vzorec, long radek, long sloupec);

class TSesit {
 public:
  // Opens a workbook or a template; its worksheet `list` must exist. Throws ESesit.
  static std::unique_ptr<TSesit> Otevri(const std::filesystem::path& soubor, const std::string& list = "List1");
  ~TSesit();
  TSesit(const TSesit&) = delete;
  TSesit& operator=(const TSesit&) = delete;

  const std::filesystem::path& Soubor() const;

  // Defined names of the workbook, in the order of the file; i counts from 1.
  int PocetJmen() const;
  std::string Jmeno(int i) const;
  // The top-left cell of what a defined name refers to; false (and 0, 0) for a name the workbook does
  // not define or whose reference is no cell. Names are found without regard to letter case.
  bool PoziceJmena(const std::string& jmeno, long& radek, long& sloupec) const;

  // Cells of the worksheet.
  void ZapisText(long radek, long sloupec, const std::string& text);
  // A number is kept with at most 15 significant digits, as a spreadsheet keeps a typed number (a sum
  // 0.1 + 0.2 holds 0.3); one that is not finite as the error #NUM!.
  void ZapisCislo(long radek, long sloupec, double cislo);
  // An R1C1 formula text: with a leading "=" a formula, stored in its A1 form; without, a constant (a
  // number when the whole text reads as one, else a text).
  void ZapisVzorecR1C1(long radek, long sloupec, const std::string& text);
  // The cell's value as text (numbers as stored in the file, "" for an empty cell), its number when it
  // holds one, and its formula in A1 form without "=" ("" when none).
  std::string Text(long radek, long sloupec) const;
  std::optional<double> Cislo(long radek, long sloupec) const;
  std::string Vzorec(long radek, long sloupec) const;
  // The style index of a cell (0 when it has none).
  int Styl(long radek, long sloupec) const;
  // The decimals a cell shows a number with: those of the number format of its style (the cell's own,
  // else its row's custom format, else its column's), a percentage format counting two more; −1 when
  // the format fixes none (General, dates, texts).
  int DesetinnaMista(long radek, long sloupec) const;

  // Rows. VlozRadek inserts an empty row above `radek`; SmazRadky deletes rows prvni..posledni.
  void VlozRadek(long radek);
  void SmazRadky(long prvni, long posledni);
  // Copies rows prvni..posledni with their values, formulas, styles and heights over the rows starting
  // at `cil` (what was there is replaced); relative formula references move with the copy.
  void KopirujRadky(long prvni, long posledni, long cil);
  // Copies a block of cells with values, formulas and styles so that its top-left cell lands on
  // (cilRadek, cilSloupec).
  void KopirujOblast(const TOblast& zdroj, long cilRadek, long cilSloupec);

  // Merged areas.
  void SlucBunky(const TOblast& oblast);
  std::vector<TOblast> SloucenaOblasti() const;

  // A continuous bottom border of the given weight (1 hairline, 2 thin, -4138 medium, 4 thick).
  void SpodniOkraj(long radek, long sloupec, int vaha);
  // The bottom border style of a cell as the file names it ("thin", "medium", ...; "" for none).
  std::string SpodniOkrajBunky(long radek, long sloupec) const;

  // Font of the characters prvni..prvni+delka-1 (from 1) of a text cell: face, size and a style text
  // ("Bold", "Italic", "Bold Italic", "Regular"; the Czech "Tučné" and "Kurzíva" as well).
  void NastavPismo(long radek, long sloupec, long prvni, long delka, const std::string& pismo, double velikost,
                   const std::string& rezPisma);
  struct TUsek {
    std::string Text;
    std::string Pismo;
    double Velikost = 0;
    bool Tucne = false;
    bool Kurziva = false;
  };
  // The rich-text runs of a text cell (one run without font for plain text).
  std::vector<TUsek> Useky(long radek, long sloupec) const;

  // Manual page breaks: a break above `radek`. Zalomeni lists the rows that start a new page.
  void PridejZalomeni(long radek);
  std::vector<long> Zalomeni() const;

  // Height of a row in points (the sheet's default when the row sets none).
  double VyskaRadku(long radek) const;
  void NastavVyskuRadku(long radek, double vyska);

  // The highest row that holds a cell (0 for an empty sheet).
  long PosledniRadek() const;

  // Saves as an .xlsx workbook (a template becomes a workbook) through a temporary file beside the
  // target. Does not create folders. Throws ESesit; the old file is then left as it was.
  void Uloz(const std::filesystem::path& soubor);

 private:
  TSesit();
  struct TData;
  std::unique_ptr<TData> F;
};

}  // namespace dozizi::sheet
