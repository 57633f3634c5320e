// sloupce98.h — the column lists of the row routines and the one reader and writer that walk them
// (inside the VUZ drivers only: the VUZ 98 and the VUZ 97 rows share them).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stores/vuz/modul.h"
#include "stores/vuz/radky98.h"

namespace dozizi::db {
class TField;
class TTable;
class TDataSet;
}  // namespace dozizi::db

namespace dozizi::model {
class TLesniPrvek;
class TSeznamSledovanych;
}

namespace dozizi::framework {
class TMetaClass;
class TPropInfo;
}  // namespace dozizi::framework

namespace dozizi::stores::vuz {

// How the value travels between the column and the property.
enum class THodnota : std::uint8_t {
  Cele,    // integer
  Text,    // text
  Real,    // float: read to 6 decimals, written with the column's rounding
  Zadna,   // the entry carries a colour column only
};

// When the column is touched.
enum class TKdy : std::uint8_t {
  Vzdy,             // required
  KdyzJe,           // when the table has it
  RozeRidid,        // with the VerzeProROZEridid switch (required then)
  Park,             // with VerzeProPark (required then)
  ParkKdyzJe,       // with VerzeProPark, when it exists
  Nikdy,            // never as data (the entry gives a colour only)
};

enum class TZaokrouhleni : std::uint8_t { Beze, NaSetiny, NaSetinyOdNuly };

struct TKontext {
  TModulVuz& Modul;   // TOvr98 or TOvr
  db::TTable& Tabulka;
  bool Barvy;
};

struct TSloupecRadku;
// Plug-in rules: a reader gets the field, a writer the field to fill; both get their entry.
using TCtiFn = void (*)(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext& k);
using TPisFn = void (*)(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext& k);

// How the colour column of an entry is touched.
enum class TBarvaKdy : std::uint8_t { Vzdy, KdyzJe, Zadna };

struct TSloupecRadku {
  const char* Sloupec = nullptr;    // the data column
  THodnota Hodnota = THodnota::Text;
  const char* Vlastnost = nullptr;  // the property (nullptr: the plug-ins do the work)
  const char* VlastnostPis = nullptr;   // the property written from, when another one
  const char* Brana = nullptr;      // the entry is touched only when the table has this column
  bool Cist = true;
  bool Psat = true;
  TKdy Kdy = TKdy::Vzdy;
  TZaokrouhleni Zaokrouhleni = TZaokrouhleni::Beze;
  TCtiFn Cti = nullptr;   // replaces the plain read
  TPisFn Pis = nullptr;   // replaces the plain write
  // Colour column: read into BarvaCti (and BarvaCti2), written from BarvaPis.
  const char* Barva = nullptr;
  const char* BarvaCti = nullptr;    // nullptr: the property's name
  const char* BarvaCti2 = nullptr;
  const char* BarvaPis = nullptr;    // nullptr: BarvaCti
  TBarvaKdy BarvaKdy = TBarvaKdy::Vzdy;
  const char* BarvaBrana = nullptr;   // the colour is touched only when the table has this column
  bool BarvaCist = true;
  bool BarvaPsat = true;
};

using TSeznamSloupcu = std::vector<TSloupecRadku>;

// The columns of each open table, looked up once per opening and forgotten when it closes.
struct TMapySloupcu;
std::shared_ptr<TMapySloupcu> NoveMapySloupcu();

// The columns of the list that the table has (nullptr for one it lacks), found once per opening.
struct TNalezeneSloupce {
  std::vector<db::TField*> Data;
  std::vector<db::TField*> Barvy;
  std::vector<char> Brany;        // the entry's gate column is there (or it has none)
  std::vector<char> BarvyBrany;   // the same for the colour's gate
  // The entries' properties (read, written from) in the class of the elements last walked, each found
  // at its first use; another class starts them anew.
  mutable const framework::TMetaClass* Trida = nullptr;
  mutable std::vector<const framework::TPropInfo*> Vlastnosti, VlastnostiPis;
  // The positions of the entries' colour names (written, read, read second) in the tracked-name list
  // of the elements last walked, each found at its first use (−2: not yet); another list starts anew.
  mutable const model::TSeznamSledovanych* SeznamBarev = nullptr;
  mutable std::vector<int> PoziceBarev;
};
const TNalezeneSloupce& NajdiSloupce(TModulVuz& m, db::TTable& t, const TSeznamSloupcu& seznam);

// Walks the list: data columns first, then (with colours) the colour columns.
enum class TCast : std::uint8_t { Vse, Data, Barvy };
void CtiRadek(model::TLesniPrvek& e, TKontext& k, const TSeznamSloupcu& seznam, TCast cast = TCast::Vse);
void PisRadek(model::TLesniPrvek& e, TKontext& k, const TSeznamSloupcu& seznam, TCast cast = TCast::Vse);

// Property access by name, whatever the property's kind.
std::int64_t CtiCele(model::TLesniPrvek& e, const char* jmeno);
std::string CtiText(model::TLesniPrvek& e, const char* jmeno);
double CtiReal(model::TLesniPrvek& e, const char* jmeno);
void PisCele(model::TLesniPrvek& e, const char* jmeno, std::int64_t v);
void PisText(model::TLesniPrvek& e, const char* jmeno, const std::string& v);
void PisReal(model::TLesniPrvek& e, const char* jmeno, double v);
// The same through a property of the element's class found already.
std::int64_t CtiCele(model::TLesniPrvek& e, const framework::TPropInfo& p);
std::string CtiText(model::TLesniPrvek& e, const framework::TPropInfo& p);
double CtiReal(model::TLesniPrvek& e, const framework::TPropInfo& p);
void PisCele(model::TLesniPrvek& e, const framework::TPropInfo& p, std::int64_t v);
void PisText(model::TLesniPrvek& e, const framework::TPropInfo& p, const std::string& v);
void PisReal(model::TLesniPrvek& e, const framework::TPropInfo& p, double v);

// Post, save, edit.
void PostujUlozEdituj(db::TTable& t);
// Puts the row into edit state unless it is being inserted or edited already.
void EditujKdyzNeni(db::TTable& t);
// Ends the row being edited or inserted, as PostujKdyzEdituje does. A row in edit state that no field
// was written to since (a writer leaves its row so after saving it) holds what is stored: it is
// cancelled instead of posted again, unless the table has handlers that a post would run.
void UkonciEditaci(db::TTable& t);

// Key columns: read through the property's setter with `Puvodni_oznaceni` := the column's text
// (CtiKlicZVlastnosti: := the property's value after the setter); written from the property with
// `Puvodni_oznaceni` := the value stored.
void CtiKlic(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext& k);
void CtiKlicZVlastnosti(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext& k);
void PisKlic(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext& k);
// The compartment's number, read as CtiKlic reads it; the compartment is also named by the number as
// the column holds it before anything under it is read, so that the messages of the readers name the
// subcompartment and the stand ("7a1").
void CtiCisloOddeleni(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext& k);

// The genetic class of a species row, given to the row as the table holds it. One the row reads
// otherwise (TDrevina::ProcGEN_KLASJinak; the row's code and its storey's age are read before it) is
// named with the table, the column, the row and the value, and counted among the values read other than
// given.
void CtiGenKlas(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext& k);
// The MZD of a storey (a whole number kept as text in the VUZ 98 tables, as a number in the VUZ 97 ones),
// given to the storey as model::MZDDane takes it; one held otherwise than given (no whole number, blanks
// inside, −1) is named with the table, the column, the row and the value, and counted among the values
// read other than given.
void CtiMZD(model::TLesniPrvek& e, const db::TField& f, const TSloupecRadku& s, TKontext& k);

// The emission code of a species row, written from its getter: the getter's "0/1" is stored as "01",
// the code the column holds (two characters), as in both table sets.
void PisImise(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext& k);
// A code written as its getter reads it (the protection zone: in capitals without blanks). One that does
// not fit the column even so is refused naming the code as given ("1 2", not "12"), the column and the
// row, so that the message names what the source holds.
void PisKodJakCte(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext& k);

// The row of an element as the user finds it in the data: its designation as a planner writes it
// (model::OznaceniProUzivatele: "oddělení 7, dílec a, porost 1, skupina 1, etáž 1, dřevina SM").
std::string OznaceniRadku(const model::TLesniPrvek& e);

// A free text of the row (a description of use, a text not printed) into its column as
// TModulVuz::PisTextDoSloupce writes it: cut with a line in the log window where it is longer than the
// column even without its blanks.
void PisVolnyText(model::TLesniPrvek& e, db::TField& f, const TSloupecRadku& s, TKontext& k);

// A whole number into its column; a text column of the user's layout takes it as its digits, whole or
// not at all (db::TField::SetAsFittingText).
void PisCeleDoSloupce(db::TField& f, std::int64_t v);

// The colour of a property from a colour column of the current row, or into it; a table without the
// column is skipped.
void CtiBarvuSloupce(model::TLesniPrvek& e, const char* vlastnost, const db::TTable& t, const char* sloupec);
void PisBarvuSloupce(model::TLesniPrvek& e, const char* vlastnost, db::TTable& t, const char* sloupec);
// The table is closed or its view holds no row.
bool BezRadku(const db::TTable& t);

// Sets a switch for a scope and gives it its value back on every way out.
class TPrepinacScope {
 public:
  TPrepinacScope(bool& prepinac, bool hodnota) : FPrepinac(prepinac), FPuvodni(prepinac) { prepinac = hodnota; }
  ~TPrepinacScope() { FPrepinac = FPuvodni; }
  TPrepinacScope(const TPrepinacScope&) = delete;
  TPrepinacScope& operator=(const TPrepinacScope&) = delete;
  void Nastav(bool hodnota) { FPrepinac = hodnota; }

 private:
  bool& FPrepinac;
  bool FPuvodni;
};

// Runs f; a failure is shown as the message and goes no further.
void ZachytChybu(const std::string& zprava, const std::function<void()>& f);

}  // namespace dozizi::stores::vuz
