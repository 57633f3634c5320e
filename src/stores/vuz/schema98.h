// schema98.h — the layouts of a VUZ 98–2011 table set, written once as data.
//
// One table of columns per file of the set: the data tables of the data folder, the counter table
// ID.DB and the tables of the sibling ZUD folder that the data module creates. Each column is tagged
// with the layout that has it: every layout (the VUZ 98 columns), the current one only because the
// opening pass adds it to older sets, the current one only because the colour pass adds it (the
// `_br` groups), or the current one only with no pass adding it. From the same table come the empty
// current set that a new store starts from (no template files are used) and the older layouts that
// the upgrade is tested on.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace dozizi::db {
class TSession;
}

namespace dozizi::stores::vuz {

enum class TVrstva {
  Vzdy,          // in every layout since VUZ 98
  Otevreni,      // current layout; the opening pass adds it to an older set
  Barvy,         // current layout; the colour pass adds it to an older set
  Novejsi,       // current layout only; no pass adds it
  JenStara,      // older layouts only (replaced by another column in the current one)
};

enum class TRozlozeni { Vuz98, Vuz2011 };

// The kinds of work (N_Druh_vykonu) by which NAVRH.DB tells a storey's proposals apart: a main felling,
// a thinning, a cleaning, and the kinds an afforestation keeps (0 to 7). A row of any other kind is none
// of them.
inline constexpr int kDruhTezbyObnovni = 10, kDruhTezbyVychovne = 11, kDruhProrezavky = 12;
inline constexpr int kDruhZalesneniOd = 0, kDruhZalesneniDo = 7;

struct TSloupec98 {
  const char* Nazev;
  db::TFieldType Typ;
  int Sirka;            // characters of a text column, else 0
  TVrstva Vrstva;
  int SirkaStara = 0;   // width in the older layouts when it differs (the land-use texts)
  std::string Jmeno = {};   // the name when Nazev is null (columns taken from a shared group)
  // A file read as the table must have the column when its layer is Vzdy: false for a column that no
  // routine reads or writes (made only for the programs that do) or that the routines touch only
  // where the file has it, so that a store another program laid out by the routines' columns reads.
  bool Druhu = true;
  std::string JmenoSloupce() const { return Nazev ? std::string(Nazev) : Jmeno; }
};

struct TTabulka98 {
  const char* Soubor;    // file name as the data module names it ("ODDELENI.DB")
  bool VZud;             // in the ZUD folder, not the data folder
  int KlicovychPoli;     // leading columns forming the primary key
  std::vector<TSloupec98> Sloupce;
};

// Every table of the set, the data tables first, in the order of the data module.
const std::vector<TTabulka98>& TabulkySady98();
// The table of that file name (without regard to case); nullptr when the set has none.
const TTabulka98* NajdiTabulku98(std::string_view soubor);
// The table of that file name in the list (without regard to case); nullptr when it has none.
const TTabulka98* NajdiTabulkuVSade(const std::vector<TTabulka98>& sada, std::string_view soubor);

// The columns a file read as the table `soubor` of the set must have (db::TDataSet::RequiredFields):
// the columns every layout of the set holds and a routine reads or writes whatever the file holds
// (TSloupec98::Druhu); the managers' table only its code and name, whose licence column stores name
// in two ways. None for a table the set does not know.
std::vector<std::string> SloupceDruhu(const std::vector<TTabulka98>& sada, std::string_view soubor);
// Marks columns of the table `soubor` of the set as ones a file read as it need not have.
void MimoDruh(std::vector<TTabulka98>& sada, std::string_view soubor, std::initializer_list<const char*> sloupce);

// The protected-area code group of the area tables, in its order: with the forest-type column (five
// wide; PS and BEZLESI) or without it (JINE_POZ and OST_POZ).
std::vector<db::TFieldDef> OchrannaSkupina(bool sPLT);

// The field definitions of a table in the layout asked for.
std::vector<db::TFieldDef> PoleTabulky(const TTabulka98& tabulka, TRozlozeni rozlozeni);

// Creates one table of the set in the folder (replacing a file of that name). EDatabaseError on failure.
void VytvorTabulku98(db::TSession& session, const std::filesystem::path& adresar, const TTabulka98& tabulka,
                     TRozlozeni rozlozeni = TRozlozeni::Vuz2011);

// Creates an empty set of the tables of the list, as ZalozPrazdnouSadu98 does for its own.
void ZalozPrazdnouSadu(db::TSession& session, const std::vector<TTabulka98>& sada, const std::filesystem::path& data,
                       const std::filesystem::path& zud, TRozlozeni rozlozeni, bool sID);

// Creates an empty set: the data tables and ID.DB in `data`, and, when `zud` is not empty, the ZUD
// tables that are missing there (existing ZUD tables are never replaced). `sID` false keeps an existing
// ID.DB of `data` (ids keep counting).
void ZalozPrazdnouSadu98(db::TSession& session, const std::filesystem::path& data, const std::filesystem::path& zud,
                         TRozlozeni rozlozeni = TRozlozeni::Vuz2011, bool sID = true);

}  // namespace dozizi::stores::vuz
