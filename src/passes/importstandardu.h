// importstandardu.h — the drivers that read one exchange-standard folder and write it, compartment by
// compartment, into a destination store.
//
// The three editions differ in their code lists, data files and progress texts (TEdiceImportu). The
// folder's three data streams (stands PP.FST, non-forest land BZL.FST, other land JP.FST) are merged by
// compartment number, ties going to PP, then BZL, then JP, so a compartment present in several files is
// built from all of them and saved once. Each stream must run in ascending compartment order; a number
// lower than the one before stops the import.
//
// The destination is a store opened for writing. The driver commits it at the end; a failure, an
// order fault, a stop request or an import without compartments rolls it back, so the destination
// stays as it was. A compartment number is converted once, as the importer converts ODD, for the merge
// and for the rows alike; a number that is not one stops the import with the file, row and column.
//
// A destination may hold compartments already (the 2000 driver never empties it, the 1998 driver only
// when the user agrees): a compartment whose number it holds is never added a second time. The first
// such compartment asks the user once for the whole import whether to replace the stored ones, skip
// them, or stop (nothing written).
//
// What the folder lacks (a data file missing or empty, a species code the species list does not know)
// is told in the log window with the file and row; the end text counts the replaced and skipped
// compartments. A damaged data file (cut inside a row, fewer rows than its header gives, missing or empty
// where the catalogue gives it content) stops the import with nothing written, naming the file. The files the import does
// not read (OST.FST and the parcel parts CPP.FST, CPB.FST, CPJ.FST) are named in the log window and the
// end text with their rows, and so are the fellings a VUZ store has no place for (it writes fellings by
// species rows, and holds no selection felling).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forestunit/exchange/zdrojstandardu.h"
#include "stores/vuz/pomocne.h"

namespace dozizi::forestunit {
class TLesniCelek;
}

namespace dozizi::stores {
class TZdrojDat;
}

namespace dozizi::app {

// The kind of the question what to do with the compartments of the folder that the destination holds
// (ui::TQuestionKind): refused, it leaves the destination as it was because of the data it holds.
inline constexpr std::string_view kOtazkaDrzenaOddeleni = "DrzenaOddeleni";

enum class TEdiceImportu {
  Standard97,     // 1997 folders
  Standard98,     // 1998 and 1999 folders; the destination is emptied after a question
  Standard2000,   // 2000 folders
};

// What a driver reports to the board.
struct TVysledekImportu {
  bool Uspech = false;
  int UlozenaOddeleni = 0;
  int NahrazenaOddeleni = 0;    // saved in place of a compartment of the same number the store held
  int PreskocenaOddeleni = 0;   // not saved: the store held one of the same number
  int VynechaneRadky = 0;       // data rows of the folder that could not be read
  // The folder's files this import does not read and a VUZ 98 store has no place for (OST.FST, CPP.FST,
  // CPB.FST, CPJ.FST), with their rows, in that order; a file the folder lacks is not among them.
  std::vector<forestunit::exchange::TNectenySoubor> NecteneSoubory;
  // Fellings a VUZ store has no place for (those of storeys without species rows, every selection
  // felling) and values of storeys and stands it has none for (a felling percentage or derivation that
  // would come back otherwise, stores/vuz/pomocne.h), each named in the log; the command line ends with
  // status 3 when there are any.
  stores::vuz::TPoctyNezapsanychVuz Nezapsane;
  std::string Duvod;   // why nothing or not everything was saved
  bool ZastaveniPozde = false;   // a Stop came once the destination was being committed: all was written
};

// The status text while the destination is committed, the import's last phase, which a Stop can no
// longer end; and the sentence of the end text when a Stop came in that phase.
inline constexpr const char* kImportSeDokoncuje = "Import se dokončuje: data se zapisují, zastavit ho už nelze.";
inline constexpr const char* kZastaveniPozde = "Zastavení přišlo až při zápisu dat: import byl dokončen a data jsou zapsána.";

// What an import replaced, skipped and left out, each on a line of its own starting with a line end
// ("\nVynechané řádky: 2 (…)."); "" when it did nothing of the kind.
std::string PoctyImportu(const TVysledekImportu& v);

// The folder text that lets the user choose the folder.
inline constexpr const char* kVyberSiSam = "Vyber si sam.";

// The exchange folder of an import, asked for in the data-source picker before the destination is
// opened, so that no store or ZUD folder is held while the question is open. Nullopt when nothing was
// chosen: the user was told and `duvod` says why.
std::optional<std::string> VyberAdresarImportu(std::string& duvod);

// Runs one import into `cil`, the destination open for writing. The unit receives the code lists, the
// header and, one at a time, the compartments; its status sink shows the progress.
//
// Code lists: the destination's lists are read first; each list the folder gives replaces its set (never
// adds to it) and only those are written, so a list the folder does not give stays in the store as it
// was. The forest managers come from the code-list file whose name line is "OLH", whatever its number.
TVysledekImportu PrenesZeStandarduDoZdroje(TEdiceImportu edice, forestunit::TLesniCelek& celek,
                                           stores::TZdrojDat& cil, const std::string& adresar = kVyberSiSam);

}  // namespace dozizi::app
