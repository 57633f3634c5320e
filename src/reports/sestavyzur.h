// sestavyzur.h — the DUZ report run: one workbook per summary set whose calculation switch is on.
//
// The 52 reports are one table (SestavyZUR): number, set, template, output name, layout, when the named
// cells are filled, save variant and sort key. The run walks the table in order; each report's body is
// one function over the workbook routines (excelole.h). A report is written only when its set's
// ProvadetVypocet is on; the template is read into memory, so no scratch workbook is saved beside the
// reports. Each report is saved whole under its own name through a temporary file renamed over the old
// one: a report that cannot be saved shows its message, keeps the older file and the run goes on.
//
// Report 48 writes one workbook per emission threat zone that has elements ("PlDrImiseA" … "PlDrImiseD",
// and "PlDrImise" for rows without a zone). A percentage or mean whose divisor is 0 leaves its cell empty.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reports/sestavy.h"

namespace dozizi::model {
class TLHC;
}
namespace dozizi::stats {
class TSouhrnnaMnozina;
}

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::reports {

// How a report lays out its lines: below the name "Zacatek" of the template, by copying pattern rows,
// row by row at fixed rows, or into fixed cells.
enum class TRozlozeniZUR { Jmena, Radky, Primo, Bunky };
// Whether and when the named cells of the workbook are filled from the row view.
enum class TJmenaZUR { Ne, PredRadky, PoRadcich };
// Save variants: the report's own save with the "** " message (reports 1 to 3) or without it (4 to 29),
// or the save routine of the computation folder (30 to 52).
enum class TUlozeniZUR { VlastniHvezdicky, Vlastni, Rutina };

struct TSestavaZUR {
  int Cislo;
  const char* Sada;       // the forest unit's set property ("LEtazeDleKtgHSMN")
  const char* Sablona;    // template name without extension
  const char* Vystup;     // output name without extension
  TRozlozeniZUR Rozlozeni;
  TJmenaZUR Jmena;
  TUlozeniZUR Ulozeni;
  const char* Klic;       // the text property the set is sorted by before writing; "" for none
};

// The 52 reports in the order of the run.
const std::vector<TSestavaZUR>& SestavyZUR();

struct TVstupZUR {
  std::string ZdrojNazev;                 // the data source folder: reports go to <ZdrojNazev>/vypocty
  // When set, the workbooks are saved into this working folder instead, whose files replace those of
  // vypocty afterwards (UlozVypocty's TDoplnek); the answer and the messages still name vypocty.
  std::filesystem::path Pracovni;
  model::TLHC* LHC = nullptr;             // header values and named cells (none when nil)
  // The forest unit's summary set of a set property name (nil when the unit has none).
  std::function<stats::TSouhrnnaMnozina*(const std::string& sada)> Sada;
  // "Neuvedené HS: " list of reports 16 to 18: management sets that do not go into these reports.
  std::string NeuvedeneHS;
};

// Writes the workbook of every switched-on report. Answers the workbooks saved, in order; a stop
// request between reports ends the run (Zastaveno); a failure while a report is written is shown as
// "Sestava <output name> nebyla dokončena: <why>" and ends the run (Chyba). A report that cannot be
// saved is not a failure of the run: its message is shown and the run goes on (Hotovo stays false). A
// computation folder that cannot be made or written into (checked before the first report) is one
// message naming the folder and the system's reason, and ends the run with that text (Chyba).
TVysledekSestavy VystupDoExceluProSestavyZUR(const TVstupZUR& vstup);

// The set properties the DUZ reports show, each once: the sets to switch on before the calculation.
std::vector<std::string> SadySestavZUR();
// The DUZ reports of a forest unit's sets, into the folder vypocty of its source. The unit's header and
// its first compartment are loaded first (nactiPrvniOddeleni): the named cells show that compartment.
TVysledekSestavy VystupDoExceluProSestavyZUR(forestunit::TLesniCelek& celek, const std::string& neuvedeneHS = {},
                                             const std::filesystem::path& pracovni = {});

// The summary tables of a forest unit (its sets computed, the reports' sets among them) and its DUZ
// reports, into the folder vypocty of its source all at once: the tables and the workbooks go into
// vypocty in one swap only when every table was written and the report run saved every workbook.
// A report that failed or could not be saved, or a stop during the run, leaves vypocty as it was (or
// absent) and is told in Sestavy (Hotovo false, Tabulky empty); a table that cannot be written throws,
// as UlozVypocty does.
struct TVypoctySeSestavami {
  std::vector<std::filesystem::path> Tabulky;   // files placed in vypocty, the workbooks among them
  TVysledekSestavy Sestavy;
};
TVypoctySeSestavami UlozVypoctySeSestavamiZUR(forestunit::TLesniCelek& celek);

}  // namespace dozizi::reports
