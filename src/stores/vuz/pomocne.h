// pomocne.h — small routines the VUZ 97 and VUZ 98 row writers and code-list loaders share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/designations.h"
#include "model/lesnimnozina.h"

namespace dozizi::db {
class TField;
class TTable;
}  // namespace dozizi::db

namespace dozizi::model {
class TLesniPrvek;
class TOddeleni;
class TObecnyLesniPrvek;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TBezlesi;
}  // namespace dozizi::model

namespace dozizi::stores::vuz {

class TModulVuz;

// A warning to the user.
void ZpravaVuz(const std::string& text);

// A date of the plan into its column of the header LHC.DB (VUZ 97 and VUZ 98 alike). A value that fits
// is kept as written. One that does not is read as a day by the one rule of dates (common/datumy.h:
// "1. 1. 2000", "1.1.2000 00:00", "1.1.00"): the day's shortest form ("1.1.2000") goes in where it
// fits, and a text column of four to seven characters, as older stores keep years there, takes its
// year; either is told in the log window. Anything else that does not fit whole (a text that is no
// day: "31.2.2010", "1.13.2010", a control byte in it) is refused, as a mark is (db::ETooLong): a date
// cut into another date ("31.1" of "31.12.2009") is never stored.
void PisDatumPlanu(db::TField& f, const std::string& text);

// The values of the compartment that a VUZ store has no place for, one text each naming the row and
// the values: first the fellings. A VUZ store writes a storey's thinning (TV_P, TV_NAL, TV_POC) and main felling (TO_P,
// TO_NAL, TO_DUVOD) in the proposal rows of its species, so it has no place for them in a storey without
// species rows (a clear-cut with its afforestation): "Etáž bez dřevin (oddělení 7, dílec a, porost 1,
// skupina 1, etáž 1): těžba obnovní TO_P 2.23, TO_NAL 1, TO_DUVOD 3 se do skladu VUZ nezapíše, ten ukládá
// těžby po dřevinách.". Neither its storeys nor its species rows nor its proposals have a place for a
// selection felling (a storey's TVYB_P, TVYB_NAL, a species row's DR_TVYB): "Etáž (…): těžba výběrná
// TVYB_P 0.50, TVYB_NAL 1 se do skladu VUZ nezapíše, ten pro těžbu výběrnou nemá místo.", and the same
// of a species row ("Dřevina (…, dřevina SM): těžba výběrná DR_TVYB 12 …").
// Nor has a VUZ store a place for two values of a storey that a source may give: the felling
// percentage M_TEZ_PROC (read back as the one computed from age, rotation and regeneration period) and
// the felling derivation ODVOZ_TEZ (read back as derived from the stand or its management set). A
// given value the store would read back otherwise is named with its row, the value and what comes
// back: "Etáž (…): procento těžby M_TEZ_PROC 35 se do skladu VUZ nezapíše, ten pro ně nemá místo;
// zpět se přečte vypočtené 20.". A percentage of 0 (an empty cell of the exchange reads so) or −1 (none
// given) and a blank derivation are no value. Nor a place for a species' relative site index BON_R
// other than the one computed from its absolute one and age, which the store keeps instead: "Dřevina
// (…, dřevina SM): relativní bonita BON_R 7 se do skladu VUZ nezapíše, ten ji ukládá vypočtenou; zpět
// se přečte vypočtená 3." (0 is none given), where the species give it as an IDC or DUZ database keeps
// it (TDaneHodnotyVuz::BonitaDana).
// Nor has it a place for a storey's own afforestation (an IDC or DUZ database and the exchange hold it
// with the storey): it keeps afforestation in the rows of the species to plant, each with its area and
// the digits of its kind ("0" for a kind without digits). An area that differs from what the rows add
// up to (a storey without rows, or rows whose shares are short of 100 %), and a kind the rows would give
// back otherwise, are named: "Etáž (…): plocha zalesnění ZAL_P 1.25 se do skladu VUZ nezapíše, ten drží
// zalesnění jen po dřevinách k zalesnění; zpět se přečte 0.00.", "Etáž (…): druh zalesnění ZAL_DRUH P
// se do skladu VUZ nezapíše, ten drží jen číslice druhu u dřevin k zalesnění; zpět se přečte 0.". A row
// whose kind's digits give no kind of afforestation of the store (kDruhZalesneniOd to kDruhZalesneniDo)
// is written as the proposal that kind of work is, or as none, and named with where its area goes:
// "Zalesnění (…): údaj ZAL_DRUH \"1 2\" se do skladu VUZ zapíše jako druh výkonu 12, který zalesnění
// není; plocha ZAL_P 1.50 se zpět přečte jako prořezávka PRO_P, ne jako zalesnění.".
// Nor has it a place for a stand's history and old-form values that an IDC or DUZ database holds
// (HIST_ROZD, HIST_LHC, HIST_LHPOD, KATEG_ST, DRUH_UZIV_ST, TER_SK_POR_ST): each given one (a text not
// blank, a number not 0) is named with the stand, the column and the value: "Porost (oddělení 7, dílec
// a, porost 1): údaj KATEG_ST \"32a\" se do skladu VUZ nezapíše, ten pro něj nemá místo.". An old-form
// value is kept, and so not named, where the store holds that very value in the column a conversion
// copies it from (an LHP 160 record gives the same field to both): KATEG_ST as one of the stand's
// categories, DRUH_UZIV_ST as its MAJ_DRUH, TER_SK_POR_ST as the Terenni_skupina of one of its groups.
struct TNezapsaneVuz {
  std::vector<std::string> Tezby;     // fellings
  std::vector<std::string> Udaje;     // other values of storeys
  std::vector<std::string> Porosty;   // values of stands
};
// What the source of the compartment gives as given, which a store keeps otherwise or not at all.
struct TDaneHodnotyVuz {
  // The species give their relative site index as given, not as a store wrote it (an IDC or DUZ
  // database keeps it so).
  bool BonitaDana = false;
  // The storeys and damages give their old-form values (ZP_TEZ_ST, TER_TYP_ST, NALEH_ST, POSKOZ_ST),
  // which no store has a column for: an IDC or DUZ database keeps them, an LHP 160 record gives them.
  bool StareUdaje = false;
  // The compartment was read from an IDC or DUZ database.
  static constexpr TDaneHodnotyVuz ZDatabaze() { return {.BonitaDana = true, .StareUdaje = true}; }
};
// The store the compartment is written into. Its columns (TabulkySady98, TabulkySady97) tell what else
// it keeps otherwise than given. A VUZ 97 store keeps some codes in number columns, as KodCislemVuz97
// writes them: the owner MAJ_KOD, the special status ZVL_STATUT, a stand's and a land row's kind
// DRUH_POZ, the terrain type TER_TYP, a species' quality DR_KVAL, a felling's reason TO_DUVOD. A value
// the number reads otherwise is named: "Porost (…): údaj MAJ_KOD \"A12\" se do skladu VUZ nezapíše,
// jak je dán: zpět se přečte \"\".". It keeps three characters of a stand's manager OLH and 30 of the
// use of land (BZL_VYUZ, JP_VYUZ, OST_VYUZ): a text a VUZ 98 store keeps whole is cut, and named so
// ("…: sloupec má šířku 3 znaky; zpět se přečte \"123\"."). It has no column for a felling's way
// TO_ZPUSOB and keeps one special status of a stand: the others are named with the stand. A negative
// felling area it keeps as given.
enum class TCilVuz { Vuz98, Vuz97 };
TNezapsaneVuz NezapsaneVuz(model::TOddeleni& o, TDaneHodnotyVuz dane = {}, TCilVuz cil = TCilVuz::Vuz98);
// The text a VUZ 97 store's number column keeps for a code given as `text` and reads back: its digits
// with blanks taken out and without leading zeros ("12 3" → "123", "0012" → "12"); empty (no value)
// for anything that is not digits alone ("A12", "-5", "").
std::string KodCislemVuz97(std::string_view text);

// The counts of the end text of what a VUZ store has no place for.
struct TPoctyNezapsanychVuz {
  int Tezby = 0;     // fellings
  int Udaje = 0;     // values of storeys
  int Porosty = 0;   // values of stands
  int Celkem() const { return Tezby + Udaje + Porosty; }
};

// Names each value of the compartment that a VUZ store has no place for in the log window, one line
// each, and adds them to the counts of the end text.
void OhlasNezapsaneVuz(model::TOddeleni& o, TPoctyNezapsanychVuz& pocty, TDaneHodnotyVuz dane = {},
                       TCilVuz cil = TCilVuz::Vuz98);
// The same for values already gathered.
void OhlasNezapsaneVuz(const TNezapsaneVuz& nezapsane, TPoctyNezapsanychVuz& pocty);
// A VUZ 97 store keeps a species' thinning and main-felling volumes (DR_TV, DR_TO) only in the proposal
// rows its species writer writes, which it writes only when the storey gives the felling's area, urgency
// or (thinning) count of interventions (radky97.cpp): a volume of a storey that gives none of them is
// named in the log window, one line each ("Dřevina (…): objem těžby výchovné DR_TV 50 se do skladu VUZ
// 97 nezapíše: …"), and added to the counts of the values of storeys (TPoctyNezapsanychVuz::Udaje).
// Before them, every value NezapsaneVuz names for a VUZ 97 store (TCilVuz::Vuz97).
void OhlasNezapsaneVuz97(model::TOddeleni& o, TPoctyNezapsanychVuz& pocty, TDaneHodnotyVuz dane = {});
// The old-form values of a storey of group `s` and of its damages (ZP_TEZ_ST, TER_TYP_ST, NALEH_ST,
// POSKOZ_ST), which no VUZ store has a column for: each one given is added to `udaje` as a line naming
// it ("Etáž (…): údaj ZP_TEZ_ST 2 se do skladu VUZ nezapíše, …"), unless the store keeps the same
// value elsewhere (TER_TYP_ST as the group's TER_TYP, NALEH_ST as an urgency of the storey's
// proposals, POSKOZ_ST as the damage's kind).
void NezapsaneStareUdaje(model::TPorostniSkupina& s, model::TEtaz& e, std::vector<std::string>& udaje);
// The count lines of an end text, each without its full stop, for the counts that are not 0:
// "Nezapsané těžby, pro které sklad VUZ nemá místo: 3", then "Nezapsané údaje etáží, …" and
// "Nezapsané údaje porostů, …".
std::vector<std::string> RadkyNezapsanychVuz(const TPoctyNezapsanychVuz& pocty);

// "vazba=… id=…" of the current row, for messages about it.
std::string VazbaIdRadku(const db::TTable& t);

// Every element of the set of that class, in order (nothing for no set).
template <class T, class F>
void PrvkyMnoziny(model::TLesniMnozina* mn, F&& f) {
  if (!mn) return;
  for (int i = 0; i < mn->GetCount(); ++i)
    if (auto* e = dynamic_cast<T*>(mn->Get(i))) f(*e);
}

// A row of `t` under one parent whose key (column `sloupec`, the row's `klic`) another row before it
// under that parent holds written otherwise ("A" beside "a", "1 " beside "1"): by the one rule of a key
// of its level (common::KlicOznaceni, asked through model::KlicJinakZapsany) it is that row's element,
// which is made current, and the row is named in the log window with its table and key. A row of a
// level whose row holds nothing but its key (a subcompartment, `nacist`) is read into that element,
// counted as a value read otherwise than given; so is one repeated as it is. Any other holds values of
// its own that the element cannot take beside its own: it is a repeated row, left out with everything
// under it and counted as a row left out (TModulVuz::VynechRadek); one repeated as it is is left to the
// reader's own words. `jmeno` names the level in the text of a row read into it ("dílce"), `kde` the
// parent. False, with nothing named, when the row is no element of the set (or repeats one as it is,
// without `nacist`).
bool RadekJinakZapsany(TModulVuz& m, model::TLesniMnozina& mn, const db::TTable& t, const char* sloupec,
                       const std::string& klic, common::TUrovenKlice uroven, const char* jmeno, const std::string& kde,
                       bool nacist = false);

// The element takes the IDs of the row just inserted for it.
void VezmiIdRadku(model::TObecnyLesniPrvek& e, const db::TTable& t);

// The text in the status field, or without one (`doPole` false) only pending window events run.
void ZobrazStavVuz(bool doPole, const std::string& text);

// The non-forest element of the current BEZLESI row under the stand, keyed by its number (a number
// already taken gets the first free letter a–z after it): `nacti` reads the row into it, and it is named
// by that key. Number 0 is left out, as is a number with every letter taken, each named and counted
// as a row the module's reader left out (TModulVuz::VynechRadek).
void NactiBezlesiZRadku(TModulVuz& m, model::TPorost& p, const db::TTable& bzl,
                        const std::function<void(model::TBezlesi&)>& nacti);

// Close, keep a copy for the write session, open and delete every row in memory: the rows written
// afterwards replace the old ones in one write of the table, when it is closed.
void PrepisTabulku(TModulVuz& m, db::TTable& t);

// Posts the row and writes it to the file at once.
void VlozAZapis(db::TTable& t);

// From the catch block of a row writer that has given up its row of `t`: the failure goes on to the
// command as a refusal naming the table, the row (`radek`: its designation, the compartment, stand,
// group, storey or species as the user finds it) and the reason, in Czech (EChybaZdroje, the cause
// nested in it). The table is the one the data layer's error names, else `t`. A stop or a refused
// question and a refusal already made go on as they are; a text too long for its column keeps its
// kind, the row named in it.
[[noreturn]] void OdmitniRadek(const db::TTable& t, const std::string& radek);
// The same where the table is known only from the error.
[[noreturn]] void OdmitniRadek(const std::string& radek);

// While it lives, `e` is an element whose row is being written: should the writing end in a failure,
// the innermost such element is the row the refusal of ZapisOddeleni names.
class TZapisovanyPrvek {
 public:
  explicit TZapisovanyPrvek(const model::TLesniPrvek& e);
  ~TZapisovanyPrvek();
  TZapisovanyPrvek(const TZapisovanyPrvek&) = delete;
  TZapisovanyPrvek& operator=(const TZapisovanyPrvek&) = delete;

 private:
  const model::TLesniPrvek& FPrvek;
  int FVyjimek;
};

// Runs the writer of compartment `o`: a failure refuses the write (OdmitniRadek) naming the row it
// failed at, the compartment's own when no element below it was being written.
void ZapisOddeleni(const model::TOddeleni& o, const std::function<void()>& zapis);

}  // namespace dozizi::stores::vuz
