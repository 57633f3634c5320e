// prevodyzdroju.h — conversions between two stores of a forest unit, and the loads of the older
// generations (VUZ 97, LHP 160 record files) into a store.
//
// Every conversion runs between two store drivers (stores::TZdrojDat): the source is read compartment
// by compartment and each compartment is appended to the destination, one compartment in memory at a
// time. The destination is a write session: it is committed only when the last compartment was
// written; a failure, a stop request or a refused question rolls it back, so a command that did not run
// through leaves its destination as it was and says so with a failed result.
//
// A compartment whose number the destination already holds is never written a second time: it is
// refused, named in the log and in the end text, and the rest are appended. A number the command
// wrote itself is one the source holds more than once: the end text names it as the source's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "passes/vysledekprikazu.h"
#include "stores/sql/sqlhodnoty.h"
#include "stores/vuz/pomocne.h"

namespace dozizi::forestunit {
class TLesniCelek;
}
namespace dozizi::forestunit::lhp160 {
class TUnivStareLHP;
}
namespace dozizi::model {
class TOddeleni;
}
namespace dozizi::stores {
class TZdrojDat;
}
namespace dozizi::db {
class TSqlDatabase;
}

namespace dozizi::app {

struct TParametryPrevodu {
  // Progress after a compartment was read, followed by its number.
  std::string TextNacteno = "Načteno oddělení ";
  // The destination is emptied first (asking when it holds data; "no" keeps its data, and the
  // compartments are appended to them).
  bool Vyprazdnit = false;
  // When not empty: the reason the conversion ends with, nothing written, when the user keeps the data
  // of the destination it was to empty (instead of appending to them).
  std::string DataCileZustala;
  // The header is written into the destination.
  bool ZapsatHlavicku = true;
  // Work on each compartment after it was read, before it is written.
  std::function<void(model::TOddeleni&)> Operace;
};

struct TVysledekPrevodu {
  bool Uspech = false;
  int Ulozeno = 0;
  std::vector<std::string> Odmitnuta;   // numbers the destination held already
  std::set<std::string> Zapsana;        // numbers written by the conversion
  // Numbers the source holds more than once (with what tells them apart, as "53 (ODD_ID 1 a 2)"),
  // of which only the first was written, and the source as the end text names it.
  std::vector<std::string> VicekratVeZdroji;
  std::string Zdroj;
  std::string Duvod;                    // why the conversion did not run through
  // Fellings and values of storeys and stands a VUZ destination has no place for (stores/vuz/pomocne.h),
  // each named on the way.
  stores::vuz::TPoctyNezapsanychVuz Nezapsane;
  // Values the destination could not keep as given (a number its column cannot hold, a text longer
  // than its column: TZdrojDat::PocetZmenenychHodnot), each named on the way.
  int ZmeneneHodnoty = 0;
};

// Converts `zdroj` into `cil` (open for writing) and commits `cil`; on any failure `cil` is rolled back.
TVysledekPrevodu PrenesZdrojDoZdroje(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj,
                                     stores::TZdrojDat& cil, const TParametryPrevodu& p);

// The board's result of a conversion: its end text names the refused numbers, those the source holds
// more than once and the count of fellings the destination has no place for, which are values left
// out (status 3 on the command line).
TVysledekPrikazu VysledekPrikazu(const TVysledekPrevodu& v);

// Whether a destination open for writing holds compartments, so that what a command writes is appended
// to them. Such a destination keeps its own header (its compartments stay under it, and a number it
// holds is found and refused, or asked about); only a destination without compartments takes the
// header of the source. A command that asks the emptying question appends when the user kept the data;
// one that asks none asks this, before anything is written.
bool PripojujeSeKOddelenim(stores::TZdrojDat& cil);

// VUZ 98 into VUZ 97: the destination is not emptied; numbers it holds are refused, the rest appended.
TVysledekPrikazu PrenesVuz98doVuz97(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj98,
                                    stores::TZdrojDat& cil97);

// VUZ 97 into the IDC database, under the key of the VUZ 97 header. `idc` nil or not connected: the
// login was refused, nothing is written.
TVysledekPrikazu PrenesVuz97doIDC(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj97,
                                  db::TSqlDatabase* idc,
                                  stores::sql::TDialektSQL dialekt = stores::sql::TDialektSQL::Sqlite);

// The unit code texts of the IDC list, read as whole numbers (an optional sign and digits, blanks
// around allowed); false when either is not one.
bool KodLHCzTextu(std::string_view text, std::int64_t& kod);

// One LHC of IDC into VUZ 98: the codes as the list gave them, the unit read in one snapshot of the
// database (the caller's, when it began one). A code that is not a number, or a database that is not
// connected, fails the command before the destination is touched.
TVysledekPrikazu PrenesIDCdoVuz98(forestunit::TLesniCelek& celek, db::TSqlDatabase* idc,
                                  const std::string& lhcKod, const std::string& lhcKodId,
                                  stores::TZdrojDat& cil98,
                                  stores::sql::TDialektSQL dialekt = stores::sql::TDialektSQL::Sqlite);

// The caption and question of the VUZ 97 conversion.
inline constexpr const char* kDotazKura97 = "Dotaz na kůru v datech 97";
inline constexpr const char* kOtazkaKura97 = "Jsou data taxu97 odkorněná?";
inline constexpr std::string_view kDruhOtazkyKura97 = "Kura97";   // its kind (ui::TQuestionKind)

// The question above: true when the user answers that the VUZ 97 data are debarked.
bool ZeptejSeNaKuru97();

// VUZ 97 into VUZ 98 (emptied first with its question). The question above (asked here unless the
// caller asked it before it opened the stores: `odkorneno`) sets the program-wide debarked-volumes
// switch while the compartments are read; on every way out it is back as it was.
TVysledekPrikazu PrenesVuz97doVuz98(forestunit::TLesniCelek& celek, stores::TZdrojDat& zdroj97,
                                    stores::TZdrojDat& cil98, std::optional<bool> odkorneno = std::nullopt);

// The target of an LHP 160 load.
enum class TCilLHP160 { Vuz97, Vuz98, IDC };

// Loads LHP 160 record files (or dBase tables of such records), in the order given, into `cil` (open
// for writing). The first file empties the destination (VUZ 97 without asking, VUZ 98 with its
// question; the IDC unit is not emptied), after every file given was recognised as a record file (a
// file of another kind — a database, a table, an exchange file, one with a NUL byte or not beginning
// with a record, one whose lines are for the most part no record — or one that cannot be read, is
// refused first, naming it and why, the destination rolled back and left as it was), and so was its
// description file (its records for the most part naming their subcompartments); the header goes into VUZ 97 and VUZ 98 for every file and
// into IDC for the first file only. Each record file reads its description file (<name><first two
// characters of the extension>.tlh beside it) when there is one. A file that does not exist ends the
// command with its message when its turn comes; the files before it stay loaded. The end text (a
// failure's reason too) counts the files and compartments loaded ("Načteno souborů: 2, oddělení: 16."),
// and the lines and records passed over, when there were any (" Vynechané řádky s číslem oddělení,
// které není číslo: 1.", cut lines, lines of another shape, subcompartments without a description,
// description records no subcompartment took; each is in the log window).
// `popisy`, when given, works on each compartment built (its stand descriptions from another table)
// before it is written, with the record source it was built from (the descriptions its own description
// file gave).
TVysledekPrikazu NactiLHP160(
    forestunit::TLesniCelek& celek, const std::vector<std::string>& soubory, TCilLHP160 druh, stores::TZdrojDat& cil,
    const std::function<void(model::TOddeleni&, const forestunit::lhp160::TUnivStareLHP&)>& popisy = {});

}  // namespace dozizi::app
