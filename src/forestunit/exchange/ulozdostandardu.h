// ulozdostandardu.h — the export of a unit's store to an exchange-standard folder.
//
// One routine writes every edition (vydanistandardu.h): it loads the unit header and code lists from the
// source store, refuses before it creates anything when the allowed cut is not given (ETAT_TO −1) or
// when an item list is missing or empty (the list of exported items, or the list of a data file the
// edition writes: the text names the file and the section, and no file is written), then
// writes the code lists (cis_018.FST, the unit's own list, line by line), MAJ.FST unless the item ini is
// ZUR.INI, LHC.FST, the data files, one pass over the store each, and KATALOG.FST last.
//
// The export never damages its target and touches nothing in it but its own files. The export folder
// (<source folder>/ISHUL, or ISHULLCR for ZUR.INI) stays the folder it is (owner, rights, links, the
// files others keep or write there meanwhile); each file of the export is written whole under a
// temporary name inside it, and when every one is written they replace the files of their names in one
// swap through a commit record (fileswap.h), the catalogue last, under the lock of the folder's
// catalogue, whose lock file is in the folder. A program killed in the swap leaves the record: the next
// export (or anyone taking that lock) finishes or undoes it, and removes the temporary files of
// programs that no longer run. A folder that is a file is refused; a folder that is not there is made,
// and taken away again when the export ends without its result while it holds nothing of anybody
// else's. A failure, a stop request or the refusal leaves the folder as it was and is answered as a
// failed export with its text, which the command shows.
//
// A data file is written in one pass: its rows go into a temporary body, then the file gets the header
// with the number of rows actually written, followed by the body. The catalogue lists the other FST
// files of the folder in name order with their size and date (d.M.yyyy), those the export writes as it
// writes them: FST files of an earlier export stay and are catalogued.
//
// Progress: the status text of the seam, the file's progress text and the compartment number, for each
// compartment of a pass (and of the owners' pass of MAJ.FST); a stop request (ui::RequestStop) is
// honoured before anything is made (one made before the call too: the command clears it at its own
// start), between compartments and last just before the swap.
//
// The forest unit calls it with its header, its code-list holder (lent the store's tables) and its store
// (exportcelku.h does so for a VUZ 98 store); the command sets the item ini and, for the 2000 edition,
// marks the data as VUZ 99 and turns the debarked-volumes switch on for the duration of the call.
#pragma once

#include <filesystem>
#include <string>

#include "forestunit/exchange/vydanistandardu.h"

namespace dozizi::common {
class tciselnik;
}
namespace dozizi::model {
class TLHC;
}
namespace dozizi::stores {
class TZdrojDat;
}

namespace dozizi::forestunit::exchange {

struct TParametryExportu {
  stores::TZdrojDat* Zdroj = nullptr;       // the source store, open for reading
  model::TLHC* LHC = nullptr;               // the unit header the store's header and compartments go into
  common::tciselnik* Ciselnik = nullptr;    // the unit's code-list holder
  std::string AdrStandardIniFile;           // the item ini (program folder + "\vuz.ini" or "\ZUR.INI")
  std::string ZUDNazev;                     // the unit's ZUD folder, where ZUD.INI is
  std::string AdresarStandardu;             // the source data folder; empty: the store's Umisteni()
  // The folder the export goes into; empty: ISHUL (ISHULLCR for the DUZ form) in the source data folder.
  // Its files are replaced as ISHUL's are; it may not be the data folder or a folder above it.
  std::string AdresarExportu;
};

struct TVysledekExportu {
  bool Provedeno = false;
  std::string Zprava;                 // why the export failed
  bool Ohlaseno = false;              // the user has read it already (a box of its own said it, or the
                                      // user ended the command): no second box
  std::filesystem::path Adresar;      // the export folder (set once it is known)
};

TVysledekExportu ExportujDoStandardu(const TVydaniStandardu& vydani, const TParametryExportu& parametry);

// The four exports of the forest unit.
TVysledekExportu UlozDoStandardu98(const TParametryExportu& parametry);
TVysledekExportu UlozDoStandardu99(const TParametryExportu& parametry);
TVysledekExportu UlozDoStandarduVUz97doISHUL98(const TParametryExportu& parametry);
TVysledekExportu UlozDoStandardu(const TParametryExportu& parametry);

// The text of a stopped export.
inline constexpr const char* kExportPrerusen = "Export byl přerušen.";
// The export's last phase, from the swap of its files on (ui::TFinishingPhase): the status line, and what
// the end box adds when a Stop came then.
inline constexpr const char* kExportSeDokoncuje = "Export se dokončuje: data se zapisují, zastavit ho už nelze.";
inline constexpr const char* kZastaveniPozdeExportu =
    "Zastavení přišlo až při zápisu dat: export byl dokončen a data jsou zapsána.";

}  // namespace dozizi::forestunit::exchange
