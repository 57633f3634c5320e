// souhrnnamnozina.h — TSouhrnnaMnozina, the frame every summary statistics set shares.
//
// A summary set collects one statistic of a forest unit while the unit is read compartment by
// compartment (PripoctiOddeleni on the compartment put into inputOddeleni) and at the end writes the
// rows it collected as one Paradox table (DoTabulky). Its rows are forest elements (TObecnyLesniPrvek
// descendants) whose published properties carry the values; the reports read them by property name.
//
// Design notes:
//  (1) Rows by key go through the typed set's key index (TLesniMnozina): names compare without regard
//      to letter case and rows keep the order in which they were made. Row classes derive from the
//      model's element base, which reports renames, so the index always holds and a look-up never
//      falls back to walking the rows.
//  (2) Each set describes its table as data (TPopisTabulky): the fields with their types, sizes and
//      source properties, the fields of the primary index and the five progress texts. One routine,
//      DoTabulky, writes every set's table from that description; a set only says which rows go in
//      (ZapsatRadek), how they are ordered first (PredZapisem) or, rarely, writes its records itself
//      (VlozRadky).
//  (3) The table is built whole in a private folder beside the target and then put in place of the
//      target's files in one swap (db::TFileSwap): a write that fails leaves the earlier table as it was.
//  (4) While ProvadetVypocet is off (as after creation) PripoctiOddeleni and DoTabulky do nothing at all.
//  (5) Rows kept as records. A set whose rows of a compartment are never looked up once the next
//      compartment comes may say so (OdkladatRadky): once a compartment is added, its rows leave the
//      set for a row list of the data layer (kept on disk past a few KB), one record per row, its name
//      and the values of its class's properties below the forest element that can be read and written.
//      The set then makes its elements on demand: the first access to its list (a report reading the
//      rows, a look-up, a model file) makes every row again, in order, with the current row and the
//      key before it as the last compartment left them, and from then on the set keeps its elements.
//      Writing the table reads the records one row at a time without making the set's elements. A row
//      that carries anything more than those values (children, other owners, marks or origin of its
//      own) ends the records for good: the rows kept so far are made again. Reports read the rows in
//      order through PocetRadku and RadekKCteni, which fill a few elements outside the set from the
//      records, and sort them by SetridRadkyPodle, which keeps an order of the records instead. A set
//      whose rows carry something besides those values (the units of a protected-area group) keeps it
//      itself by the record's number and gives it back to each row filled from that record
//      (PoNacteni, PoObnoveni).
//  (6) Rows made outside the set. A set keeping its rows as records whose rows are all made by
//      NovyRadekVzdy and whose adding looks at no row but the current one may say so (RadkyJenNove).
//      While it holds no element, the new rows of the compartment being added then wait outside the set
//      (the last one current) and go to the records from there once the compartment is added: the
//      records, the current row and the key before it are those the rows made in the set would leave,
//      without indexing each row and freeing it again. Whatever else happens (a row the records cannot
//      keep, another way of making a row, the end of the records), the waiting rows first enter the set
//      one by one as NovyRadekVzdy would have put them there.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "model/lesnimnozina.h"
#include "model/levels/urovne.h"
#include "platform/db/recordlist.h"

namespace dozizi::db {
class TTable;
class TDataSet;
class TField;
}

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::stats {

// Type of a table field: text of a size, whole number, real number.
enum class TTypPole : std::uint8_t { Text, Cele, Realne };

struct TPoleTabulky {
  std::string Jmeno;
  TTypPole Typ = TTypPole::Text;
  int Velikost = 0;       // characters of a text field
  std::string Properta;   // the row property that fills the field; empty: the set fills it itself
};

struct TPopisTabulky {
  std::vector<TPoleTabulky> Pole;
  // Fields of the primary index "AAA", separated by ";" (leading fields of the table); empty: no index.
  std::string Index;
  // Whether the index text is shown (always when there is an index; some sets show it without one).
  bool TextIndexuBezIndexu = false;
  // The progress texts: creation, index, opening, before close, after close.
  std::string TextVytvoreni, TextIndexu, TextOtevreni, TextPredZavrenim, TextPoZavreni;
};

// The records of one DoTabulky: a set that writes its records itself gets it in VlozRadky.
class TZapisTabulky {
 public:
  TZapisTabulky(db::TTable& tabulka, const TPopisTabulky& popis) : FTabulka(tabulka), FPopis(popis) {}
  // Shows "Vkládám " and the name, starts a new record (storing the one before it) and answers the
  // table, whose fields the caller fills by name.
  db::TDataSet& NovyZaznam(const std::string& jmeno);
  // A new record for the row, every field with a source property filled from it.
  void VlozRadek(framework::TElement& radek);
  int Pocet() const { return FPocet; }

 private:
  // A field of the description as VlozRadek fills it: the table's field, found at the first record,
  // and the row property, found again only when a row of another class comes.
  struct TSloupec {
    db::TField* Pole = nullptr;
    const framework::TMetaClass* Trida = nullptr;
    const framework::TPropInfo* Vlastnost = nullptr;
  };
  db::TTable& FTabulka;
  const TPopisTabulky& FPopis;
  int FPocet = 0;
  std::vector<TSloupec> FSloupce;
};

class TSouhrnnaMnozina : public model::TLesniMnozina {
  DOZIZI_CLASS(TSouhrnnaMnozina, model::TLesniMnozina)

 public:
  TSouhrnnaMnozina() = default;
  ~TSouhrnnaMnozina() override;

  void FreeAll() override;   // the rows kept as records go too

  // The calculation switch (design note 4); off after creation.
  bool GetProvadetVypocet() const { return FProvadetVypocet; }
  void SetProvadetVypocet(bool b) { FProvadetVypocet = b; }
  // The input compartment: not owned; the caller sets it before each PripoctiOddeleni.
  model::TOddeleni* inputOddeleni = nullptr;

  // Adds the input compartment to the rows (nothing while the switch is off). A compartment given
  // twice is counted twice.
  void PripoctiOddeleni();
  // Writes every row into the table whose name the caller gave Tb (design notes 2, 3); the table is
  // created anew, closed afterwards, and the set keeps its rows. Errors of the data layer reach the
  // caller; the earlier table is then as it was.
  void DoTabulky(db::TTable& Tb);

  // The set's table.
  virtual const TPopisTabulky& PopisTabulky() const = 0;

  // Reading the rows in order without making them (design note 5). The number of rows: the records
  // and the elements.
  int PocetRadku();
  // The row at position i: the set's element, or while the rows are records one of a few elements
  // outside the set filled from the record; such a row stays valid while no more than three other
  // positions are read, and changing it changes nothing in the set.
  framework::TElement& RadekKCteni(int i);
  // While the rows are records: a new row of the record at position i, outside the set and the
  // caller's, as RadekKCteni reads it; nil while the set holds its elements.
  std::unique_ptr<framework::TElement> NovyRadekZeZaznamu(int i);
  // What reading the records brought back from disk leaves memory (read again when asked for).
  void UvolniCteneZaznamy();
  // As setridPodlePropertyString(properta, vzestupne); while the rows are records, they stay records
  // and are read in the sorted order from then on (the same order, the current row and the key before
  // it as sorting the elements leaves them).
  void SetridRadkyPodle(const std::string& properta, bool vzestupne = true);

 protected:
  // What the set adds for the compartment.
  virtual void Pripocti(model::TOddeleni& odd) = 0;
  // The set's rows of a compartment are never looked up once the next one comes (design note 5).
  void OdkladatRadky();
  bool OdkladaRadky() const { return FOdkladat; }
  // As OdkladatRadky, for a set whose compartments find their rows by the compartment number: the rows
  // are made again before a compartment of a number added before, or of a number JenSveRadky refuses,
  // and a row of the compartment added that RadekOddeleni refuses ends the records for good.
  void OdkladatRadkyPodleCisla();
  // Whether a compartment of this number finds no rows of other numbers.
  virtual bool JenSveRadky(std::int32_t) const { return true; }
  // Whether a row of this name, made for the compartment of this number, is found by no other number.
  virtual bool RadekOddeleni(const std::string&, std::int32_t) const { return true; }
  // Gives up keeping records for good: the rows kept so far are made again before the ones the set
  // holds.
  void PrestanOdkladat();
  void MakeElements() override;
  // The number of rows kept as records (those that come before the set's elements).
  std::size_t PocetZaznamu() const { return FRadky ? FRadky->size() : 0; }
  // The record read at position p while the rows are records (after a sort, the one sorted there).
  std::size_t ZaznamNaPozici(int p) const { return Zaznam(static_cast<std::size_t>(p)); }
  // While the rows are records: where a record keeps the text of the text property of that name (the
  // text the row's getter gave when the record was made), for TextZaznamu; −1 when the records keep no
  // such text.
  int PoleTextuZaznamu(std::string_view properta) const;
  // That text of the record at position p, read in place without filling a row; valid until the
  // records are read again.
  std::string_view TextZaznamu(int p, int pole) const { return FRadky->TextAt(Zaznam(static_cast<std::size_t>(p)), static_cast<std::size_t>(pole)); }
  // For a selection: this set, of the class of `zdroj` and holding nothing yet, takes as its records
  // copies of those `zdroj` reads at the given positions while its rows are records, in that order.
  // It then holds no element and makes its rows on demand, as a set whose rows became records; its
  // record k is the one of position pozice[k] (PoNacteni and PoObnoveni get k). False (nothing taken)
  // when `zdroj` holds no records or rows of another class.
  bool PrevezmiZaznamy(TSouhrnnaMnozina& zdroj, const std::vector<int>& pozice);
  // For a set that keeps something of a row beside its record (by the record's number): a row has
  // just been filled from record `zaznam`, one of the set's rows made again (PoObnoveni, after
  // PoNacteni, the row already in the set) or any row read from the records (PoNacteni).
  virtual void PoNacteni(std::size_t zaznam, framework::TElement& radek) {}
  virtual void PoObnoveni(std::size_t zaznam, framework::TElement& radek) {}
  // The rows the default VlozRadky writes, in order: the set's own, or made one at a time from the
  // records; the row given stays valid until the next call.
  virtual int PocetRadkuKZapisu();
  virtual framework::TElement* RadekKZapisu(int i);
  // Before the rows are written (sorting them for the table).
  virtual void PredZapisem() {}
  // Which rows are written (all by default).
  virtual bool ZapsatRadek(framework::TElement& radek) { return true; }
  // Writes the records: by default each row that ZapsatRadek lets through, in set order.
  virtual void VlozRadky(TZapisTabulky& zapis);

  // The row of the key (made of the row class, named and appended when there is none), current: as
  // SetNovyNeboAktualniPrvek of the frame (the row's name is made and looked up once).
  template <class R>
  R& Radek(const std::string& klic) {
    NajdiNeboVytvorRadek(klic);
    return static_cast<R&>(*GetAktualniPrvek());
  }
  // A new row of the key, current, whatever rows the key has already: as SetNovyPrvekVzdy(klic) of the
  // frame, with the row named by the prefix at once instead of renamed as it is appended.
  void NovyRadekVzdy(const std::string& klic);
  // The set's rows are made by NovyRadekVzdy only, and its adding looks at no row but the current one
  // (design note 6).
  void RadkyJenNove() { FJenNove = true; }

 private:
  bool FProvadetVypocet = false;
  // Rows kept as records: each record is a row's name, then the value of each property of
  // FVlastnosti.
  // Around each Pripocti: before it, and after it (also when it throws). They keep the rows as
  // records (design note 5).
  void PredPripoctenim();
  void PoPripocteni();
  // Whether the row can be kept as a record; `vlastniku`: the owners it has (the set, or none while it
  // waits outside the set).
  bool LzeOdlozit(framework::TElement& radek, int vlastniku = 1);
  // The rows waiting outside the set (design note 6): into the set as NovyRadekVzdy would have put them;
  // or, once the compartment is added, where the set would put them from the set (true: done, into
  // the records, or into the set ending the records for a row they cannot keep).
  void ZaradNove();
  bool OdlozNove();
  void Odloz(framework::TElement& radek);
  void Nacti(std::size_t r, framework::TElement& e);   // the record's name and values into e
  framework::TElement* Obnov(std::size_t r);             // a new row of the record
  // The record at position p: after a sort by FPoradi, beyond it (records added since) the same.
  std::size_t Zaznam(std::size_t p) const { return p < FPoradi.size() ? FPoradi[p] : p; }
  void ZapomenCteni();   // the rows read are read again
  void NajdiNeboVytvorRadek(const std::string& klic);
  std::string FJmenoRadku;   // the name Radek looks up, kept for its room
  bool FChceOdkladat = false;
  bool FOdkladat = false;
  bool FNelzeOdlozit = false;
  bool FPodleCisla = false;
  bool FJenNove = false;
  bool FPripocitava = false;   // inside Pripocti
  // The rows waiting outside the set, in order, and the current row before the first of them.
  std::vector<std::unique_ptr<framework::TElement>> FNove;
  framework::TElement* FAktualniPredNovymi = nullptr;
  std::set<std::int32_t> FCislaOddeleni;   // the numbers of the compartments added (OdkladatRadkyPodleCisla)
  long long FAktualniRadek = -1;   // the record of the current row; −1 none
  std::vector<const framework::TPropInfo*> FVlastnosti;   // found at the first row
  std::unique_ptr<model::TObecnyLesniPrvek> FVzor;         // a new row of the class, as made
  std::unique_ptr<db::TRecordList> FRadky;
  std::unique_ptr<framework::TElement> FKZapisu;
  db::TRecord FZaznam;
  std::vector<std::uint32_t> FPoradi;   // records in sorted order; empty: unsorted
  // The rows read (RadekKCteni): position i in slot i mod 4.
  struct TCteny {
    long long Pozice = -1;
    std::unique_ptr<framework::TElement> Prvek;
  };
  TCteny FCtene[4];
};

// --- the walk over a compartment: every level's children by index, their number read on entry
// (templates, so that the walk and the caller's body make one routine for each set)

namespace detail {

// The element as a T (nil: none, or not a T). An element of exactly the class T (as nearly every one
// is) needs no search of its class's bases.
template <class T>
T* Jako(framework::TElement* x) {
  if (!x) return nullptr;
  return typeid(*x) == typeid(T) ? static_cast<T*>(x) : dynamic_cast<T*>(x);
}

// Each element of the set (nil: none) that is a T, by index.
template <class T, class F>
void ProKazdy(model::TLesniMnozina* mn, F&& f) {
  if (!mn) return;
  const int n = mn->GetCount();
  for (int i = 0; i < n && i < mn->GetCount(); ++i)
    if (auto* e = Jako<T>(mn->Get(i))) f(*e);
}

}  // namespace detail

template <class F>
void ProPorosty(model::TOddeleni& odd, F&& f) {
  detail::ProKazdy<model::TDilec>(odd.MnozinaKdyzJe(model::TSlotMN::Dilec), [&](model::TDilec& dil) {
    detail::ProKazdy<model::TPorost>(dil.MnozinaKdyzJe(model::TSlotMN::Porost), f);
  });
}

template <class F>
void ProSkupiny(model::TPorost& por, F&& f) {
  detail::ProKazdy<model::TPorostniSkupina>(por.MnozinaKdyzJe(model::TSlotMN::Skupina), f);
}

template <class F>
void ProSkupiny(model::TOddeleni& odd, F&& f) {
  ProPorosty(odd, [&](model::TPorost& por) { ProSkupiny(por, f); });
}

template <class F>
void ProEtaze(model::TPorostniSkupina& psk, F&& f) {
  detail::ProKazdy<model::TEtaz>(psk.MnozinaKdyzJe(model::TSlotMN::Etaz), f);
}

template <class F>
void ProEtaze(model::TOddeleni& odd, F&& f) {
  ProSkupiny(odd, [&](model::TPorostniSkupina& psk) { ProEtaze(psk, f); });
}

template <class F>
void ProDreviny(model::TEtaz& et, F&& f) {
  detail::ProKazdy<model::TDrevina>(et.MnozinaKdyzJe(model::TSlotMN::Drevina), f);
}

// The stand groups, then the non-forest areas, the other land and the other areas of the stand.
template <class F>
void ProPlosnePrvky(model::TPorost& por, F&& f) {
  for (model::TSlotMN slot : {model::TSlotMN::Skupina, model::TSlotMN::Bezlesi, model::TSlotMN::JinyPozemek,
                              model::TSlotMN::Ostatni})
    detail::ProKazdy<model::TLesniPlosnyPrvek>(por.MnozinaKdyzJe(slot), f);
}

// Number of storeys of a stand group and of species rows of a storey (sets never made count 0).
int PocetEtazi(model::TPorostniSkupina& psk);
int PocetDrevin(model::TEtaz& et);

// --- values of elements by property name (a property the element lacks reads 0 or empty; a storey's sum
// over its species rows read by CtiCele, Etaz_ZAS_CELK, Etaz_ZAS_HA, Etaz_TV or Etaz_TO, is computed
// once a storey while a TOznaceniOddeleni lives)

std::int32_t CtiCele(framework::TPersistent& e, std::string_view properta);
double CtiRealne(framework::TPersistent& e, std::string_view properta);
std::string CtiText(framework::TPersistent& e, std::string_view properta);
// The same through a property found beforehand: the one of that name with a getter, nil for none (read
// as 0 and "").
const framework::TPropInfo* VlastnostKeCteni(framework::TPersistent& e, std::string_view properta);
std::int32_t CtiCele(framework::TPersistent& e, const framework::TPropInfo* p);
std::string CtiText(framework::TPersistent& e, const framework::TPropInfo* p);
double CtiRealne(framework::TPersistent& e, const framework::TPropInfo* p);

// A property name at the place that reads it, DOZIZI_VLASTNOST("HS"): the place keeps the property it
// found for the class it read last (each thread its own), so that rows of one class read one after
// another find their property once instead of once a value. It reads as the name does.
class TVlastnostMista {
 public:
  constexpr explicit TVlastnostMista(std::string_view jmeno) : FJmeno(jmeno) {}
  std::string_view Jmeno() const { return FJmeno; }
  // As VlastnostKeCteni(e, Jmeno()).
  const framework::TPropInfo* Pro(framework::TPersistent& e) {
    const framework::TMetaClass* trida = &e.GetClass();
    if (trida != FTrida) {
      FVlastnost = VlastnostKeCteni(e, FJmeno);
      FTrida = trida;
    }
    return FVlastnost;
  }

 private:
  std::string_view FJmeno;
  const framework::TMetaClass* FTrida = nullptr;
  const framework::TPropInfo* FVlastnost = nullptr;
};

// The place of a property name (a string literal) where it is written.
#define DOZIZI_VLASTNOST(jmeno)                                       \
  ([]() -> ::dozizi::stats::TVlastnostMista& {                        \
    thread_local ::dozizi::stats::TVlastnostMista misto{jmeno};       \
    return misto;                                                     \
  }())

inline std::int32_t CtiCele(framework::TPersistent& e, TVlastnostMista& v) { return CtiCele(e, v.Pro(e)); }
inline std::string CtiText(framework::TPersistent& e, TVlastnostMista& v) { return CtiText(e, v.Pro(e)); }
inline double CtiRealne(framework::TPersistent& e, TVlastnostMista& v) { return CtiRealne(e, v.Pro(e)); }

// The progress text (the seam's status line).
void UkazStav(const std::string& text);
// The progress text of a stand group or a storey: its whole designation (GetCeleOznaceni), made once
// an element while a TOznaceniOddeleni lives.
void UkazOznaceni(model::TPorostniSkupina& psk);
void UkazOznaceni(model::TEtaz& et);

// The designation of a storey: the compartment that owns its subcompartment, DIL, POR, PSK and ETAZ
// as stored.
struct TOznaceniEtaze {
  std::int32_t Odd = 0;
  std::string Dil, Por, Psk, Etaz;
};

// While one lives, UkazOznaceni makes each element's designation once and shows it again from memory
// (the sets of a unit show the same stand groups and storeys one after another), and so do
// UrovenPorostu with the levels of a stand, Plocha with the areas of an element, SkupinaEtaze and
// PorostPrvku with the owners of an element and CtiCele with a storey's sums over its species rows.
// The caller feeds the sets one compartment in it and neither frees, adds, moves nor renames an
// element of that compartment, nor changes a stand's levels, an area or a species row's volumes or
// fellings, meanwhile.
class TOznaceniOddeleni {
 public:
  TOznaceniOddeleni();
  ~TOznaceniOddeleni();
  TOznaceniOddeleni(const TOznaceniOddeleni&) = delete;
  TOznaceniOddeleni& operator=(const TOznaceniOddeleni&) = delete;

  // The designation of the element, made at the first question.
  template <class E>
  const std::string& Text(E& prvek) {
    auto [it, novy] = FTexty.try_emplace(&prvek);
    if (novy) it->second = prvek.GetCeleOznaceni();
    return it->second;
  }
  // The designation of the storey by its levels, made by `spocti` at the first question (the sets of
  // a unit ask for the same storeys one after another).
  const TOznaceniEtaze& Etaz(model::TEtaz& etaz, TOznaceniEtaze (*spocti)(model::TEtaz&)) {
    auto [it, novy] = FEtaze.try_emplace(&etaz);
    if (novy) it->second = spocti(etaz);
    return it->second;
  }
  // The code of the stand's organisational level k (1 to 3), read by `cti` at the first question (the
  // sets of a unit ask for the levels of the same stands one after another).
  template <class F>
  const std::string& UrovenPorostu(model::TPorost& porost, int k, F&& cti) {
    std::optional<std::string>& u = FUrovne[&porost][static_cast<std::size_t>(k - 1)];
    if (!u) u = cti();
    return *u;
  }
  // An area of the element, computed by `spocti` at the first question (the sets of a unit ask for the
  // same areas of the same stands and compartments one after another).
  double Plocha(model::TLesniSlozenyPrvek& prvek, double (*spocti)(model::TLesniSlozenyPrvek&)) {
    auto [it, novy] = FPlochy.try_emplace({&prvek, spocti});
    if (novy) it->second = spocti(prvek);
    return it->second;
  }
  // A sum over the storey's species rows (by its position k among those kSumyEtaze names),
  // computed by `spocti` at the first question (the sets read a storey's volume and fellings several
  // times each).
  template <class F>
  std::int32_t SumaEtaze(model::TEtaz& etaz, std::size_t k, F&& spocti) {
    std::optional<std::int32_t>& s = FSumyEtazi[&etaz][k];
    if (!s) s = spocti();
    return *s;
  }
  // The stand group that owns the storey and the stand that owns an area element, found by `najdi` at
  // the first question (the sets ask for the owners of the same storeys and groups one after another).
  model::TPorostniSkupina* Skupina(model::TEtaz& etaz, model::TPorostniSkupina* (*najdi)(model::TEtaz&)) {
    auto [it, novy] = FSkupiny.try_emplace(&etaz);
    if (novy) it->second = najdi(etaz);
    return it->second;
  }
  model::TPorost* Porost(model::TLesniPlosnyPrvek& prvek, model::TPorost* (*najdi)(model::TLesniPlosnyPrvek&)) {
    auto [it, novy] = FPorosty.try_emplace(&prvek);
    if (novy) it->second = najdi(prvek);
    return it->second;
  }
  // The innermost one living, or nil.
  static TOznaceniOddeleni* Zive();
  // The storey's properties summed over its species rows that SumaEtaze keeps: Etaz_ZAS_CELK,
  // Etaz_ZAS_HA, Etaz_TV, Etaz_TO.
  static constexpr std::size_t kSumyEtaze = 4;

 private:
  TOznaceniOddeleni* FPredchozi;
  std::unordered_map<const void*, std::string> FTexty;
  std::unordered_map<const void*, TOznaceniEtaze> FEtaze;
  std::unordered_map<const void*, std::array<std::optional<std::string>, 3>> FUrovne;
  std::unordered_map<const void*, std::array<std::optional<std::int32_t>, kSumyEtaze>> FSumyEtazi;
  std::unordered_map<const void*, model::TPorostniSkupina*> FSkupiny;
  std::unordered_map<const void*, model::TPorost*> FPorosty;
  struct TKlicPlochy {
    const void* Prvek;
    double (*Spocti)(model::TLesniSlozenyPrvek&);
    bool operator==(const TKlicPlochy&) const = default;
  };
  struct THashPlochy {
    std::size_t operator()(const TKlicPlochy& k) const {
      return std::hash<const void*>()(k.Prvek) * 31u + std::hash<std::uintptr_t>()(reinterpret_cast<std::uintptr_t>(k.Spocti));
    }
  };
  std::unordered_map<TKlicPlochy, double, THashPlochy> FPlochy;
};

// An area of the element as `spocti` (one of the model's areas: PlochaPUPFL, PorostniPuda …) computes
// it, computed once while a TOznaceniOddeleni lives.
double Plocha(model::TLesniSlozenyPrvek& prvek, double (*spocti)(model::TLesniSlozenyPrvek&));

// The storey's stand group (its OwnerPorostniSkupina) and the area element's stand (its OwnerPorost),
// found once an element while a TOznaceniOddeleni lives.
model::TPorostniSkupina* SkupinaEtaze(model::TEtaz& etaz);
model::TPorost* PorostPrvku(model::TLesniPlosnyPrvek& prvek);

// The code of the stand's organisational level k (1 to 3): its property ORG_UROVENk as text, read once
// a stand while a TOznaceniOddeleni lives.
std::string UrovenPorostu(model::TPorost& porost, int k);

// Tells a row list of the calculations to keep its records on disk past a few KB, in the system's
// temporary folder; without such a folder the list keeps them in memory.
void OdkladatDoDocasneSlozky(db::TRecordList& seznam);

// Registers the summary set and row classes with the class registry.
void RegisterStatsClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::stats
