// sheettemplate.h — spreadsheet templates built in code for the tests of the workbook layer and of the
// reports, and the check that LibreOffice opens the workbooks the tests wrote.
//
// TSablonaListu writes the package as a spreadsheet program does (shared texts, a style part with a bold
// and a bordered style, defined names, row heights, merged areas, manual page breaks), as plain XML
// text, without the workbook layer under test.
//
// OverVLibreOffice copies a finished workbook aside with the cell values it must show. When the test
// binary ends, all of them are converted in ONE run of `soffice --headless --convert-to xlsx`, and the
// values are read back from LibreOffice's files. Without soffice the check is skipped with a message;
// with CI=true a missing soffice fails the run.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sheet/sesit.h"

namespace dozizi::test {

class TSablonaListu {
 public:
  // Style indexes of the template's style part.
  static constexpr int kStylTucne = 1;    // bold font
  static constexpr int kStylRamecek = 2;  // thin border all round, grey fill
  static constexpr int kStylDveMista = 3;  // number format "0.00"
  static constexpr int kStylTriMista = 4;  // number format "#,##0.000" ha""

  // A cell with a text (kept as a shared text), a number or an A1 formula (without "=").
  TSablonaListu& Text(long radek, long sloupec, const std::string& text, int styl = 0);
  TSablonaListu& Cislo(long radek, long sloupec, double cislo, int styl = 0);
  TSablonaListu& Vzorec(long radek, long sloupec, const std::string& vzorecA1, int styl = 0);
  TSablonaListu& Styl(long radek, long sloupec, int styl);
  // A workbook-level name: "Zacatek" → "List1!$B$4" (the reference is given without the sheet name).
  TSablonaListu& Jmeno(const std::string& jmeno, const std::string& odkaz);
  // A name whose reference is written as given: "$B$4" (no sheet), "Jiny!$B$4" (another sheet).
  TSablonaListu& JmenoOdkazu(const std::string& jmeno, const std::string& celyOdkaz);
  TSablonaListu& Vyska(long radek, double vyska);
  TSablonaListu& Slouceni(const std::string& oblast);   // "B3:D3"
  TSablonaListu& Zalomeni(long radek);                   // a manual break above the row
  // A second worksheet before or after List1 (the reports must find List1 by name).
  TSablonaListu& DruhyList(const std::string& jmeno, bool predList1);

  // Writes the template (.xltx: template content type) or a workbook (.xlsx).
  void Uloz(const std::filesystem::path& soubor) const;

 private:
  struct TBunka {
    enum { Text, Cislo, Vzorec, Prazdna } Druh = Prazdna;
    std::string Hodnota;
    int Styl = 0;
  };
  std::map<long, std::map<long, TBunka>> FBunky;
  std::vector<std::pair<std::string, std::string>> FJmena;
  std::map<long, double> FVysky;
  std::vector<std::string> FSlouceni;
  std::vector<long> FZalomeni;
  std::string FDruhyList;
  bool FDruhyPred = false;
};

struct TOcekavanaBunka {
  long Radek;
  long Sloupec;
  std::string Text;   // a number is compared as a number when both read as one
};

// Registers a written workbook for the LibreOffice check; `kontrola` may check more of LibreOffice's
// copy (merges, names, page breaks) through the workbook layer.
void OverVLibreOffice(const std::filesystem::path& sesit, std::vector<TOcekavanaBunka> bunky,
                      std::function<void(const sheet::TSesit& kopie)> kontrola = {});

// A DUZ report's template as the report run needs it: its name in the first cell and, for a report
// that writes its lines below a name (`pojmenovane`), the names "Zacatek" and "konec" (and
// "neuvedene_HS" for the reports of management sets, `neuvedeneHS`); for the others pattern rows.
void WriteDuzReportTemplate(const std::filesystem::path& folder, const std::string& sablona, bool pojmenovane,
                            bool neuvedeneHS);

}  // namespace dozizi::test
