// sqlstores.h — the IDC and DUZ databases as SQLite schemas for tests: every table the drivers write or
// read, with the columns of their INSERT lines (and the further columns the readers take), keyed on the
// identifying columns of each level, so a repeated key is refused as the real databases refuse it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/sqldatabase.h"

namespace dozizi::test {

// Whether the columns of a schema are declared with their types (integer, real, date, varchar), or
// without any: SQLite then keeps each value as the statement gives it (a real in an integer column, a
// text of any form, a blob), as a database written by another program may hold them.
enum class TTypySloupcu { Deklarovane, Zadne };
// Whether the tables are keyed on the identifying columns of their level, or have no key at all (a row
// may then be stored twice, as in a database whose tables were made without one).
enum class TKliceTabulek { Primarni, Zadne };
// The IDC tables (LHC, MAJETEK, POROST … PARC_PL_JP) and the code list TER_TYPY.
void VytvorSchemaIDC(db::TSqlDatabase& d, TTypySloupcu typy = TTypySloupcu::Deklarovane,
                     TKliceTabulek klice = TKliceTabulek::Primarni);
// The columns each schema declares integer, as "TABLE.COLUMN" in the tables' order.
std::vector<std::string> CeleSloupceSchematuIDC();
std::vector<std::string> CeleSloupceSchematuDUZ();
// The DUZ tables (T_LHC without the schema ZUR, T_ODD … T_JP).
void VytvorSchemaDUZ(db::TSqlDatabase& d, TTypySloupcu typy = TTypySloupcu::Deklarovane,
                     TKliceTabulek klice = TKliceTabulek::Primarni);

// An empty database of either schema (DUZ with `duz`); an IDC one holds the terrain types 0 to 9, the
// code list a unit's groups are read with.
void VytvorDatabazi(db::TSqlDatabase& d, bool duz, TKliceTabulek klice = TKliceTabulek::Primarni);

// A row as the writers send it to the server: the INSERT line, a new line, "VALUES      (" and the
// values written out as SQL literals, then ")". The schema prefix "ZUR." is dropped (SQLite has none).
// The values stay in the database as the literals give them: a date literal stays the text of its form.
// Every row of every table of an SQLite database file, as texts of their values as SQLite quotes them
// (NULL apart from '', 1 apart from '1'), each table's rows sorted: to compare a database with what it
// held before.
std::string RadkySqlite(const std::filesystem::path& soubor);

void VlozDleZapisu(db::TSqlDatabase& d, const std::string& insert, const std::string& hodnoty);

// The writers' date literal of a day given as "d.m.yyyy": the day of two digits, the Czech month
// abbreviation (LED, ÚNO, BŘE, DUB, KVĚ, ČER, ČVC, SRP, ZÁŘ, ŘÍJ, LIS, PRO) and the year, separated by
// "-" and in apostrophes ("'05-BŘE-2011'"); the word null when the text has no two dots or the month is
// not 1 to 12.
std::string DatumJakoLiteral(const std::string& den);

// While it lives, the user data sources of the ODBC driver manager are those of a file `.odbc.ini` of
// `folder` (ODBCINI names it, for the test and the programs it starts): each added source reaches its
// SQLite file through the ODBC driver for SQLite ("SQLite3", as scripts/install-deps installs it), by
// the driver manager's settings alone. ODBCINI is as it was afterwards.
// The settings library the SQLite driver loads to read a data source keeps what it read of the file and
// is unloaded with the driver without freeing it, which the sanitizer build's leak check would take for
// a leak of the program: once a source is added, the programs the test starts run without that check
// (ASAN_OPTIONS is as it was afterwards too).
class TZdrojeOdbc {
 public:
  explicit TZdrojeOdbc(const std::filesystem::path& folder);
  ~TZdrojeOdbc();
  TZdrojeOdbc(const TZdrojeOdbc&) = delete;
  TZdrojeOdbc& operator=(const TZdrojeOdbc&) = delete;
  // Adds the data source `name` of the database file `database`.
  void Pridej(const std::string& name, const std::filesystem::path& database);

 private:
  std::filesystem::path FSoubor;
  std::optional<std::string> FPuvodni;
  std::optional<std::string> FPuvodniAsan;
  bool FBezKontrolyUniku = false;
};

// A unit of the IDC database, written as rows of literal values (not by the program's writers).
struct TOddeleniIDC {
  int Odd = 1;
  int OddId = 1;
  int Porostu = 2;   // stands "1" … in subcompartment "a"
};
struct TJednotkaIDC {
  long long Kod = 163700;
  long long KodId = 1;
  std::string LhpOd = "'01-LED-2010'";   // the header's dates, as SQL literals
  std::string LhpDo = "'31-PRO-2019'";
  std::vector<TOddeleniIDC> Oddeleni;
};
// The header, one owner (101) and every stand of every compartment: a stand's text is "ODD o ODD_ID i
// POR p"; each stand has group "1" (area 2.5 ha) with storey "1" of age 60 holding spruce (SM, 100 %).
// The stands' history and old-form columns (HIST_ROZD … TER_SK_POR_ST) are empty (0 in the number
// columns), so that a VUZ 98 store, which has no place for them, keeps the unit whole; no number
// column is NULL.
void ZapisJednotkuIDC(db::TSqlDatabase& d, const TJednotkaIDC& j);
// Sets 0 wherever a row of either schema holds NULL in a column the readers take as a number (the
// columns each schema declares integer, the areas and proposal areas the readers take as reals, and the
// kinds of afforestation and other land the readers take as codes, and the species' imission zones, which
// a store keeps as "0" when empty),
// as every writer of these databases fills them: for rows a test writes with only the columns it is
// about, which a reader would otherwise name as NULL read as 0. The unit's and the compartments' keys
// (LHC_KOD, LHC_KOD_ID, LHC_ID, ODD, ODD_ID) are left as they are; tables the database has not are
// passed over.
void DoplnNulyCisel(db::TSqlDatabase& d);
// Gives each of the stands "1" … `porostu` of compartment 1 (ODD_ID 1), subcompartment "a", of unit
// 163700/1 a non-forest row (BEZLESI, use "x") and an other-land row (JINE_POZ, use "y").
void PridejPozemkyPorostum(db::TSqlDatabase& d, int porostu);

}  // namespace dozizi::test
