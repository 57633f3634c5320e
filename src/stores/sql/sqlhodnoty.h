// sqlhodnoty.h — what the IDC and DUZ drivers share: the bound value of each value form, the text of a
// statement with its placeholders, the dialect of the database, and the model's properties by name.
//
// Values never become part of a statement's text: each form decides the value that is bound to its
// placeholder (a text as it is, a number or null, a date or null). The statements' own texts (their
// INSERT lines and select lines) are fixed; only the dialect may adjust them, in one place.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/sqldatabase.h"
#include "platform/db/value.h"

namespace dozizi::model {
class TLesniPrvek;
class TLesniMnozina;
class TDilec;
class TPorost;
class TDrevina;
}
namespace dozizi::framework {
class TMetaClass;
class TPropInfo;
}

namespace dozizi::stores::sql {

// The kind of database connected. An Oracle server (reached through ODBC) keeps the DUZ tables in the
// schema ZUR; an SQLite database (a file, or reached through an ODBC driver for SQLite, by a connection
// string or a data source of the driver manager's settings) has no schemas. It is the connected
// database's own (what its driver says it is), never guessed from an alias's words.
enum class TDialektSQL { Oracle, Sqlite };
TDialektSQL DialektDatabaze(const db::TSqlDatabase& d);
// The rows of a level in the order they were written, where the dialect can tell it ("order by rowid"
// for SQLite; an Oracle server gives its own order): a line to append to a query, or nothing.
std::string PoradiZapisu(TDialektSQL dialekt);
// The statement as the dialect runs it (the schema prefix "ZUR." dropped for SQLite).
std::string PrikazProDialekt(const std::string& sql, TDialektSQL dialekt);

// "INSERT …" + a new line + "VALUES      (" + n placeholders separated by "," + ")".
std::string PrikazVlozeni(const std::string& insert, std::size_t pocetHodnot, const std::string& dalsi = {});

// The value forms.
db::TValue SqlInt(std::int64_t v);
db::TValue SqlText(const std::string& v);               // as it is (apostrophes too)
db::TValue SqlTrim(const std::string& v);               // without blanks at both ends
db::TValue SqlCislo(std::string_view v);                // "," read as "."; null when empty or no number
db::TValue SqlReal(double v, int desetinnychMist);      // rounded to that many decimals
db::TValue SqlDatum(std::string_view den);              // a day by common/datumy.h's rule; null when it is none
db::TValue SqlIntNeboNull(std::int64_t v);               // null for 0 or less
// A code that the databases keep as a number (owner code, terrain type): the integer; a text that is
// not an integer stays a text (compared as such), an empty one is null.
db::TValue SqlKod(std::string_view v);

// A date column back as the model keeps dates ("dd.mm.yyyy"); a text as it is; null gives "".
std::string DatumZeSloupce(const db::TValue& v);
// A date column as the model keeps dates ("dd.mm.yyyy"; "" for null or a blank text): a date value, or
// a text that is a day by the one rule of dates (common/datumy.h: "01-LED-2005", "1. 1. 2005",
// "2005-01-01", a time of day after it). nullopt for any other value and for a day the calendar has
// not (31 February, 29 February outside a leap year).
std::optional<std::string> DatumZeSloupceSql(const db::TValue& v);

// The least whole number of 32 bits a store keeps: a Paradox long field holds none below -2147483647
// (its least value marks an empty field). A 32-bit column read from IDC or DUZ takes none below it, so
// that what is read can be written on.
inline constexpr std::int64_t kNejmensiCele32Sql = -2147483647;

// A compartment number or identifier of a result: a whole number of 32 bits as CeleCisloSql reads it.
// nullopt for null, a blank text and what CeleCisloSql refuses.
std::optional<std::int32_t> CeleCislo32Sql(const db::TValue& v);

// Whether two texts hold the same bytes, compared here without a call (the short texts of column names
// and keys): eight, four or two bytes at a time, the last ones overlapping the ones before.
inline bool StejneBajtySql(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (b.size() != n) return false;
  const char* x = a.data();
  const char* y = b.data();
  const auto stejne = [x, y](std::size_t od, auto slovo) {
    decltype(slovo) u, v;
    std::memcpy(&u, x + od, sizeof u);
    std::memcpy(&v, y + od, sizeof v);
    return u == v;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (!stejne(i, std::uint64_t{})) return false;
    return stejne(n - 8, std::uint64_t{});
  }
  if (n >= 4) return stejne(0, std::uint32_t{}) && stejne(n - 4, std::uint32_t{});
  if (n >= 2) return stejne(0, std::uint16_t{}) && stejne(n - 2, std::uint16_t{});
  return n == 0 || *x == *y;
}

// The value of an integer column: 0 for null and a blank text (spaces only); a whole number from `dolni`
// to `horni` as it is (an integer, a logical, a whole real, a decimal of ASCII digits with one optional
// sign and a fraction of zeros, as some drivers give numbers), a text by the one reading of whole
// numbers (sys::CeleCisloDane: a sign and digits, blanks around them). nullopt for anything else:
// another text ("0x1A", "1e3", "1,0", a control byte in it), a blob, a date, a fraction, a number out of
// the range. This is the one rule every integer column of the IDC and DUZ databases is read by; what it
// refuses is named and counted among the values read other than given (ui::OhlasHodnotu).
std::optional<std::int64_t> CeleCisloSql(const db::TValue& v, std::int64_t dolni = INT64_MIN, std::int64_t horni = INT64_MAX);

// The value of a real column: a finite real as it is, a whole number as a real, null as 0, a text by the
// one reading of reals (sys::RealDane: '1,5' as 1.5, blanks around it); nullopt for anything else (a text
// that is no number, 'NaN', 'Inf', a number beyond a double, an infinity, a blob, a date). This is the
// one rule every real column of the IDC and DUZ databases is read by (TCteniSloupcu).
std::optional<double> RealSql(const db::TValue& v);

// A table as the reports of its rows name it: its name and the columns of a row's key, which every
// row of the table carries; and the table's integer columns that the reader takes into the model.
// Whatever reads a column of `Cele` reads it as CeleCisloSql reads it (TCteniSloupcu whatever kind
// its list gives the column, CtiCeleSql), so that no integer column is read another way.
struct TTabulkaSql {
  const char* Jmeno;
  std::vector<const char*> Klic;
  std::vector<const char*> Cele = {};
  // The number columns whose NULL comes back as NULL (a 0 the writers write as NULL, a column they never
  // write, an administration level of 0, which a store keeps as none): a NULL (or a blank text) read
  // there as 0 is not named. A NULL or a blank text of any other number column is named, since it would
  // go back as 0.
  std::vector<const char*> NullZpet = {};
  // The number columns the reader takes as codes, texts (an owner code, a terrain type, a kind): a NULL
  // or a blank text reads as an empty code, which a store keeps as 0 or none and never gives back as the
  // database held it: named, as a number column's NULL is.
  std::vector<const char*> Kody = {};
};
// The integer columns of the tables given, as "TABLE.COLUMN" (for a schema's list of them); or the
// columns of another of their lists (`seznam`: &TTabulkaSql::NullZpet).
std::vector<std::string> CeleSloupceTabulek(std::initializer_list<const TTabulkaSql*> tabulky,
                                            std::vector<const char*> TTabulkaSql::*seznam = &TTabulkaSql::Cele);
// The key of row `radek` of a result of the table, its values taken from the row ("LHC_KOD 4711, ODD 7,
// DIL \"a\""); a key column the result has not is left out.
std::string KlicRadkuSql(const TTabulkaSql& t, const db::TSqlResult& r, std::size_t radek);
// An integer column of row `radek` read as CeleCisloSql reads it. A value that is no whole number
// in the range is reported with the table, the column, the row's key and the value, and reads nullopt
// (the caller leaves what it fills empty), so that the rest of the unit is read on. A null or a blank
// text reads 0, named so unless the table gives that column's null back (TTabulkaSql::NullZpet).
std::optional<std::int64_t> CtiCeleSql(const db::TSqlResult& r, std::size_t radek, const char* sloupec,
                                       const TTabulkaSql& t, std::int64_t dolni = INT64_MIN,
                                       std::int64_t horni = INT64_MAX);
// The column `sloupec` of row `radek` that orders the rows of an element (a species' DR_ID, a category's
// KATEG_URC), which the writers write back as the place of the row among them: a value that is no whole
// number (NULL, a blank text, another text) orders the row as the database puts it, which another
// database or driver may put elsewhere (a NULL first or last), so it is named with the table, the column
// and the row and counted among the values read other than given.
void CtiPoradiSql(const db::TSqlResult& r, std::size_t radek, const char* sloupec, const TTabulkaSql& t);
// The values of row `radek` that species row `d` has taken and keeps otherwise than given, named with
// the table, the column and the row, and counted among the values read other than given: the absolute
// site index (BON_A) its setter takes as a relative one (TDrevina::ProcBON_AJinak), and the genetic class
// (GEN_KLAS) its getter reads otherwise (TDrevina::ProcGEN_KLASJinak; the storey's age read before), and
// an imission zone (IMISE) NULL, empty or of blanks, which every store keeps as "0"
// (TDrevina::ProcIMISEJinak).
void OhlasDrevinuSql(const model::TDrevina& d, const db::TSqlResult& r, std::size_t radek, const TTabulkaSql& t);
// The one rule of a key of the IDC and DUZ tables: the form in which two values of the key column
// `sloupec` are one key, so that two rows whose keys have one form are one row for the reader, the
// writer and a replacement alike. A designation is taken as the model's set of its level takes it: a
// stand group's (PSK) part by part in its normal form, a storey's (ETAZ) as one normal part, a species'
// code (DR_ZKR, ZAL_DR) in its normal form; any other text (a subcompartment, a stand, a category)
// without the blanks at its ends, and every key without case. A value of another key column (the unit's
// and the compartment's numbers, an owner code, a share, a kind of damage) that reads as a whole number
// is that number (53, 53.0 and '053' are one compartment). nullopt for NULL, which no key equals.
std::optional<std::string> KlicHodnotySql(std::string_view sloupec, const db::TValue& v);
// The same rule on the text of a designation of the column `sloupec` (empty: a subcompartment's,
// stand's or category's).
std::string KlicOznaceniSql(std::string_view sloupec, std::string_view text);
// Makes the element of key `klic` the current one of the set, made when the set holds none: true when
// it was made now; false when the set held it already (the current element is then that one) or could
// not make it (none is current).
bool NovyPrvekSql(model::TLesniMnozina& mn, const std::string& klic);
// Whether another element of the set has the key `klic` by the rule of KlicOznaceniSql (a stored
// "1 " is the key "1", "A" the key "a"; a key whose NUL bytes became blanks would be that element's in
// a store, which keeps no blanks there): the element is made current.
bool KlicJinehoPrvkuSql(model::TLesniMnozina& mn, const std::string& klic);
// NovyPrvekSql for a key read by KlicSql: one that is another element's key by that rule answers false
// with that element current, so that the row is reported (HlasRadekVicekrat, with `nahrazen` where its
// NUL bytes became blanks) and never read into that element nor beside it as a second.
bool NovyPrvekSql(model::TLesniMnozina& mn, const std::string& klic, bool nahrazen);
// Whether the stand is only the place a store's reader makes where a compartment or a subcompartment has
// no stand (POR "-", no owner code, nothing under it): it stands for no row of IDC or DUZ, and their
// writers write none for it (the compartment's and the subcompartment's own rows are written).
bool JenMistoPorostuSql(model::TPorost& p);
// Whether the subcompartment is only the place a store's reader makes where a compartment has no
// subcompartment (DIL "-", made by the program, as no row of a store gave it, the compartment's only
// one, nothing in it but the place of a stand, JenMistoPorostuSql): it stands for no row of IDC or DUZ,
// and their writers write none for it (the compartment's own row is written). A subcompartment "-"
// that a store's row gave is written.
bool JenMistoDilceSql(model::TDilec& d);
// The key of a damage by its kind as a row holds it: a whole number as the damage's setter names it
// ("3" for 3 and '03'), any other value as its text.
std::string KlicPoskozeniSql(const db::TValue& druh);
// The row of an element as a refusal names it, by the designations the user gives its levels, from the
// compartment down to the element: "oddělení 7, dílec a, porost 1, skupina 1, etáž 1, dřevina SM"
// (designations without the blanks of their stored form; a damage, afforestation, category, non-forest
// or other land element by its kind, species, category or number); the header row by the unit's key as
// --lhc gives it, "LHC 4711/1" (LHC_KOD and LHC_KOD_ID).
std::string OznaceniRadkuSql(model::TLesniPrvek& e);
// The date of element `e` (its property `vlastnost`) for the column of that name in `tabulka`: SqlDatum of
// its text. A text that is no day of the calendar (a plan date kept as its year from a narrow column,
// 31.2.2010) goes in as no date, is reported with the table, the column and the row, and is counted in
// `vynechane` (the values the destination's columns do not hold: TZdrojDat::PocetZmenenychHodnot).
db::TValue SqlDatumPrvku(model::TLesniPrvek& e, const char* vlastnost, const char* tabulka, int& vynechane);
// A row whose key repeats the key of a row read before it under the same element (a table without a
// primary key may hold a row twice): reported with the table and the row's key. The row read first
// stands: the element and everything under it are read once.
// `jenKlic`: the row holds nothing but its key (a DUZ compartment row), so nothing of it is passed over
// (TRadkyVedleNactenych does not note it).
void HlasRadekVicekrat(const TTabulkaSql& t, const db::TSqlResult& r, std::size_t radek, bool jenKlic = false);
// A row whose key the reader takes in the form of a row it read before it under the same element,
// though by the rule of a key the two are two rows (a DUZ storey "01", read without its leading zero,
// beside a storey "1"): reported with the table, the row's key and that form (`jako`), and noted as
// HlasRadekVicekrat notes a row it passes over, so that a replacement that would lose it is refused.
// The row is not read, nor anything under it.
void HlasRadekCtenyJako(const TTabulkaSql& t, const db::TSqlResult& r, std::size_t radek, const std::string& jako);

// A stand's note in the one column IDC and DUZ keep it in (POR_TEXT): every line of it, joined by CR LF,
// so that a note of several lines is stored whole.
std::string PoznamkaProSql(const std::vector<std::string>& radky);
// The lines of a note read from that column, appended to `radky`: the text split at each CR LF (a lone
// LF or CR stays inside its line, as the database holds it). An empty text is one empty line.
void PridejRadkyPoznamkySql(std::vector<std::string>& radky, std::string_view text);

// A key or code of a row (DIL, POR, PSK, ETAZ, DR_ZKR, a category, a special status) read with its
// table. `Ulozeny` is the text as the database holds it; `Hodnota` the value as it holds it (a number
// another program wrote into a text column stays that number; NULL is the empty text): the rows under
// the row are asked for by it, so that rows storing the key as their parent does are found.
// `Klic` is the text the model takes: each NUL byte, which no other store can hold, a blank, named as a
// free text's is (table, column, row), so that the unit is read on.
struct TKlicSql {
  std::string Ulozeny;
  db::TValue Hodnota;
  std::string Klic;
  bool Nahrazen() const { return Klic.size() == Ulozeny.size() && Klic != Ulozeny; }
};
TKlicSql KlicSql(const db::TSqlResult& r, std::size_t radek, const char* sloupec, const TTabulkaSql& t);
// A row whose key is that of a row read before it under the same element: reported as HlasRadekVicekrat
// reports it; where the key read had a NUL byte made a blank (`nahrazen`), the row is refused because its
// key would then be another row's (`sloupec` names the column), so the two are never mixed.
void HlasRadekVicekrat(const TTabulkaSql& t, const db::TSqlResult& r, std::size_t radek, bool nahrazen,
                       const char* sloupec);

// While it lives, the rows HlasRadekVicekrat reports (rows a reader passes over beside a row of the same
// key it reads) are noted too, each as "tabulka X, řádek <key>": a replacement of a unit finds so the
// rows no reader reads under the elements it replaces.
class TRadkyVedleNactenych {
 public:
  TRadkyVedleNactenych();
  ~TRadkyVedleNactenych();
  TRadkyVedleNactenych(const TRadkyVedleNactenych&) = delete;
  TRadkyVedleNactenych& operator=(const TRadkyVedleNactenych&) = delete;
  const std::vector<std::string>& Radky() const { return FRadky; }
  void Pridej(std::string radek) { FRadky.push_back(std::move(radek)); }

 private:
  std::vector<std::string> FRadky;
  TRadkyVedleNactenych* FVnejsi;
};

// A value as a report names it: a text in double quotes, "NULL", a blob as "blob (n B)".
std::string HodnotaProHlaseni(const db::TValue& v);
// The key of a row as a report names it: "LHC_KOD 4711, ODD 7, DIL \"a\"".
std::string KlicRadkuSql(std::initializer_list<const char*> sloupce, const db::TSqlParams& hodnoty);

// Reads a date column into the property (a text property in the form "dd.mm.yyyy"). A value that is
// no date of a known form leaves the property empty and is reported with the table, the column, the
// row's key and the value, counted among the values read other than given, so that the rest of the
// unit is read on.
void CtiDatumSql(model::TLesniPrvek& e, const char* vlastnost, const db::TSqlResult& r, std::size_t radek,
                 const char* sloupec, const std::string& tabulka, const std::string& klicRadku);
// The same, the row's key made only for a report.
void CtiDatumSql(model::TLesniPrvek& e, const char* vlastnost, const db::TSqlResult& r, std::size_t radek,
                 const char* sloupec, const std::string& tabulka, const std::function<std::string()>& klicRadku);

// Properties of a model element by name (through their getters and setters); a name the class does
// not publish is a program fault (std::logic_error).
std::int64_t VlCele(model::TLesniPrvek& e, const char* jmeno);
std::string VlText(model::TLesniPrvek& e, const char* jmeno);
double VlReal(model::TLesniPrvek& e, const char* jmeno);
void NastavVlCele(model::TLesniPrvek& e, const char* jmeno, std::int64_t v);
void NastavVlText(model::TLesniPrvek& e, const char* jmeno, const std::string& v);
void NastavVlReal(model::TLesniPrvek& e, const char* jmeno, double v);

// A value of a result row, found by column name (case ignored) as TSqlResult::Value finds it, in a
// result that names each column once: as it is, integers (null 0), texts (null ""), reals (null 0).
// A free text read with its table (here and by TCteniSloupcu) has each NUL byte, which no other store
// can hold (a Paradox table ends a text at it, an exchange file carries none), as a blank, named with
// the table, column and row: the unit is read on. A code or key read without its table is read as held.
const db::TValue& SloupecHodnota(const db::TSqlResult& r, std::size_t radek, const char* sloupec);
std::int64_t SloupecCele(const db::TSqlResult& r, std::size_t radek, const char* sloupec);
std::string SloupecText(const db::TSqlResult& r, std::size_t radek, const char* sloupec);
std::string SloupecText(const db::TSqlResult& r, std::size_t radek, const char* sloupec, const TTabulkaSql& t);
double SloupecReal(const db::TSqlResult& r, std::size_t radek, const char* sloupec);
bool SloupecNull(const db::TSqlResult& r, std::size_t radek, const char* sloupec);

// A column of one result read row after row: its place is found by its name at the first row read and
// kept for the rows after it. A row or column that is not there is refused as TSqlResult::Value
// refuses it.
class TSloupecVysledku {
 public:
  TSloupecVysledku(const db::TSqlResult& r, const char* jmeno) : FVysledek(r), FJmeno(jmeno) {}
  const db::TValue& Hodnota(std::size_t radek) {
    if (radek >= FVysledek.Rows.size()) return FVysledek.Value(radek, FJmeno);
    if (FIndex < 0) FIndex = FVysledek.ColumnIndex(FJmeno);
    return FVysledek.Rows[radek][static_cast<std::size_t>(FIndex)];
  }

 private:
  const db::TSqlResult& FVysledek;
  const char* FJmeno;
  int FIndex = -1;
};
std::int64_t SloupecCele(TSloupecVysledku& s, std::size_t radek);
std::string SloupecText(TSloupecVysledku& s, std::size_t radek);

// The identifying values of a level followed by the level's own (made in one piece from a key the
// caller keeps; a key handed over is extended in place).
db::TSqlParams SqlPridej(const db::TSqlParams& klic, std::initializer_list<db::TValue> dalsi);
db::TSqlParams SqlPridej(db::TSqlParams&& klic, std::initializer_list<db::TValue> dalsi);
// A property's value in the int, text and two-decimal forms.
db::TValue HodInt(model::TLesniPrvek& e, const char* vlastnost);
db::TValue HodText(model::TLesniPrvek& e, const char* vlastnost);
db::TValue HodReal2(model::TLesniPrvek& e, const char* vlastnost);

// A column read into the property of the same name (or the one given).
struct TSloupecSql {
  const char* Sloupec;
  char Druh;   // 'I' integer, 'S' text, 'R' real, 'V' a code its property's setter keeps in capitals
  const char* Vlastnost = nullptr;
};

// A list of columns read row after row into an element's properties, the results read being rows of
// one table with the columns listed in the table's order. The place of each column and the property of
// each name are found at the first row that needs them and kept for the rows after it (a place while
// the column there has the name, a property while the element is of the class it was found for). A
// reader keeps one for each list it reads (thread_local).
//
// An integer column (kind 'I', or any column the table lists among its integer columns) takes a whole
// number in the range of its property (an ordinal property's own range, else 64 bits) and null as 0
// (named, as a real column's null and a blank text are, unless the table gives it back as null:
// TTabulkaSql::NullZpet);
// any other value is reported as CtiCeleSql reports it (with the table `tabulka`, which outlives the
// list) and leaves the property empty (0, or "" for a text). An integer column the list reads as a
// text (kind 'S', the storey's MZD) gives whole numbers of 32 bits as their digits and null or a blank
// as "" (named), and leaves the property "" for any other value, reported the same way. A text column
// the table lists among its codes kept as numbers (TTabulkaSql::Kody) names its null and blank so.
// A code whose property's setter keeps it in capitals (kind 'V', a forest type LT) is read as a text,
// and one given in other letters is named with what is kept (model::ProcKoduVelkymi).
// A column the table lists as an integer column is refused as a real (kind 'R': std::logic_error).
class TCteniSloupcu {
 public:
  TCteniSloupcu(const TTabulkaSql& tabulka, std::initializer_list<TSloupecSql> sloupce);
  void Cti(model::TLesniPrvek& e, const db::TSqlResult& r, std::size_t radek);

 private:
  struct TPolozka {
    TSloupecSql Sloupec;
    std::string_view Jmeno;                                // of the column
    const char* Vlastnost = nullptr;                       // its name
    const framework::TMetaClass* Trida = nullptr;          // the class the property was found for
    const framework::TPropInfo* Info = nullptr;
    // Of the property found: the range of whole numbers it takes.
    std::int64_t Dolni = INT64_MIN, Horni = INT64_MAX;
    bool Cele = false;                                     // read as an integer column
    bool Kod = false;                                      // a code kept as a number (TTabulkaSql::Kody)
    std::size_t Index = static_cast<std::size_t>(-1);     // the column's place in the result last read
  };
  const TTabulkaSql& FTabulka;
  std::vector<TPolozka> FPolozky;
};

// Progress through the status text of the user-interaction seam.
void StavSql(const std::string& text);
// The same for the text of the parts `casti` in turn, put together in room kept for the next text.
void StavSql(std::initializer_list<std::string_view> casti);

// Sees every statement a driver runs, with its bound values, before it runs (tests, diagnostics).
using TSledovaniSQL = std::function<void(const std::string& sql, const db::TSqlParams& hodnoty)>;

}  // namespace dozizi::stores::sql
