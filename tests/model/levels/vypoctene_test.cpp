// vypoctene_test.cpp — the index of the computed properties of the level classes, row by row: each
// published one is reached by name on its class and on every subclass, with its type and only its
// sides and with a body of its own; a code-only one is not published and is reached from code with its
// type. In the other direction, every property that a level class publishes beyond the framework's
// own is a stored value or a row of the index.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/classinfo.h"
#include "framework/entity.h"
#include "model/codes/kody.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/plochy.h"
#include "model/levels/urovne.h"
#include "model/levels/urovne_testutil.h"
#include "model/radeklhevidence.h"
#include "model/vlastnosti.h"
#include "platform/sys/text.h"

namespace dozizi::model::test {
namespace {

using framework::TMetaClass;
using framework::TPropInfo;
using framework::TTypeKind;

// The accessors that a published row must have: Cti a getter and no setter, Pis a setter and no
// getter, Obe both.
enum TStrany { Cti, Pis, Obe };

// One row of the index. Trida must be a key of Tridy(), and Trida and Jmeno joined by a point form
// the key used in ZKodu(), in the waiting list and in the list of properties without a body.
struct TRadek {
  const char* Trida;
  const char* Jmeno;
  // When true, ChybyRadku takes its code-only branch and returns before looking at Typ and Strany;
  // the type is then checked by the row's entry in ZKodu().
  bool JenZKodu;
  // One of the words that TypSedi translates ("integer", "real", "text", "Boolean",
  // "TStringList"), or the exact name of a class or enumeration type.
  const char* Typ;
  TStrany Strany;
};

// Failures then show Class.Property instead of the raw bytes of the row.
void PrintTo(const TRadek& r, std::ostream* os) { *os << r.Trida << "." << r.Jmeno; }

// The comma at the end is part of the macro, so the included file can be a bare list of R(...)
// entries. The macro is undefined right after the table.
#define R(trida, jmeno, verejna, typ, strany) TRadek{trida, jmeno, verejna, typ, strany},
const TRadek kIndex[] = {
#include "vypoctene_index.inc"
};
#undef R

// Rows that wait for accessors still being built elsewhere; a row that passes must leave the list.
const std::set<std::string> kCekaNaJineCasti = {};

// Connects a class name in the index with its metadata and the record layout in which its stored
// values are looked up.
struct TTrida {
  const TMetaClass* Meta;
  const TRozlozeni* Ulozene;   // nil for the base, whose stored values are listed below
};

// Built on the first call and then shared. A new level class has to be added here: without it, its
// index rows fail with "no such class", and the test in the other direction does not look at its
// properties at all. A subclass that declares no stored values of its own carries its parent's
// layout.
const std::map<std::string, TTrida>& Tridy() {
  static const std::map<std::string, TTrida> t = {
      {"TObecnyLesniPrvek", {&TObecnyLesniPrvek::ClassInfo(), nullptr}},
      {"TLesniPrvek", {&TLesniPrvek::ClassInfo(), &TLesniPrvek::Rozlozeni()}},
      {"TLesniSlozenyPrvek", {&TLesniSlozenyPrvek::ClassInfo(), &TLesniSlozenyPrvek::Rozlozeni()}},
      {"TLHC", {&TLHC::ClassInfo(), &TLHC::Rozlozeni()}},
      {"TMajitel", {&TMajitel::ClassInfo(), &TMajitel::Rozlozeni()}},
      {"TOddeleni", {&TOddeleni::ClassInfo(), &TOddeleni::Rozlozeni()}},
      {"TDilec", {&TDilec::ClassInfo(), &TDilec::Rozlozeni()}},
      {"TPorost", {&TPorost::ClassInfo(), &TPorost::Rozlozeni()}},
      {"TLesniPlosnyPrvek", {&TLesniPlosnyPrvek::ClassInfo(), &TLesniPlosnyPrvek::Rozlozeni()}},
      {"TPorostniSkupina", {&TPorostniSkupina::ClassInfo(), &TPorostniSkupina::Rozlozeni()}},
      {"TCastParcely", {&TCastParcely::ClassInfo(), &TCastParcely::Rozlozeni()}},
      {"TLesniPlosnyNeporostniPrvek", {&TLesniPlosnyNeporostniPrvek::ClassInfo(), &TLesniPlosnyNeporostniPrvek::Rozlozeni()}},
      {"TBezlesi", {&TBezlesi::ClassInfo(), &TBezlesi::Rozlozeni()}},
      {"TJinyPozemek", {&TJinyPozemek::ClassInfo(), &TJinyPozemek::Rozlozeni()}},
      {"TOstatni", {&TOstatni::ClassInfo(), &TOstatni::Rozlozeni()}},
      {"TEtaz", {&TEtaz::ClassInfo(), &TEtaz::Rozlozeni()}},
      {"TDrevina", {&TDrevina::ClassInfo(), &TDrevina::Rozlozeni()}},
      {"TZalesneni", {&TZalesneni::ClassInfo(), &TZalesneni::Rozlozeni()}},
      {"TPoskozeni", {&TPoskozeni::ClassInfo(), &TPoskozeni::Rozlozeni()}},
      {"TKategorie1", {&TKategorie1::ClassInfo(), &TKategorie1::Rozlozeni()}},
      {"TZvlSt", {&TZvlSt::ClassInfo(), &TZvlSt::Rozlozeni()}},
      {"TOrg_Uroven", {&TOrg_Uroven::ClassInfo(), &TOrg_Uroven::Rozlozeni()}},
      // Subclasses that the stores make; they declare nothing of their own.
      {"TLHCMoje", {&TLHCMoje::ClassInfo(), &TLHC::Rozlozeni()}},
      {"TOddeleniMoje", {&TOddeleniMoje::ClassInfo(), &TOddeleni::Rozlozeni()}},
      {"TDilecMoje", {&TDilecMoje::ClassInfo(), &TDilec::Rozlozeni()}},
      {"TPorostMoje", {&TPorostMoje::ClassInfo(), &TPorost::Rozlozeni()}},
      {"TPorostniSkupinaMoje", {&TPorostniSkupinaMoje::ClassInfo(), &TPorostniSkupina::Rozlozeni()}},
  };
  return t;
}

// Stored values published beside the record layouts: those of the base forest element, and the
// compartment's row identifier under its store name.
const std::set<std::string> kUlozeneMimoRozlozeni = {"BylEditovan", "Puvodni_oznaceni", "RId", "Vazba", "ODD_ID"};

// Compares the index's type word with the published kind. Integers may be 32 or 64 bits wide and
// text may be any of three string kinds, but class and enumeration types must match by name. A
// Boolean is published as an enumeration, so its type name is checked as well as its kind.
bool TypSedi(const TPropInfo& p, const std::string& typ) {
  if (typ == "integer") return p.Kind == TTypeKind::tkInteger || p.Kind == TTypeKind::tkInt64;
  if (typ == "real") return p.Kind == TTypeKind::tkFloat;
  if (typ == "text") return p.Kind == TTypeKind::tkUString || p.Kind == TTypeKind::tkString || p.Kind == TTypeKind::tkLString;
  if (typ == "Boolean") return p.Kind == TTypeKind::tkEnumeration && p.TypeName == "Boolean";
  // The platform's string list is published as TStringLines.
  if (typ == "TStringList") return p.Kind == TTypeKind::tkClass && p.TypeName == "TStringLines";
  if (p.Kind == TTypeKind::tkClass) return p.TypeName == typ;
  return p.Kind == TTypeKind::tkEnumeration && p.TypeName == typ;
}

// The code-only rows, each reached from code with its type (checked when this file compiles) on
// elements of its class.
struct TPrvky {
  // The elements are separate, with no parent and no children added, so the accessors in ZKodu()
  // have to work on an unconnected element. ChybyRadku makes a new set for each code-only row, so
  // children created by one accessor cannot affect another row.
  TLHC lhc;
  TMajitel majitel;
  TDilec dilec;
  TPorost porost;
  TPorostniSkupina skupina;
  TJinyPozemek jiny;
  TEtaz etaz;
  TDrevina drevina;
};

// Checks the type of an accessor's result at compile time and does nothing when run. The test is
// for convertibility, not identity, so a pointer to a derived class passes where its base is
// expected.
template <class Ocekavany, class X>
void Je(X&&) {
  static_assert(std::is_convertible_v<X, Ocekavany>, "another type than the index says");
}

// Makes a map entry whose lambda captures nothing and therefore converts to a plain function
// pointer. The variadic part lets calls with commas through, such as PlochaVyuziti(p.porost, 1),
// and (void)p avoids a warning if an entry does not use the elements.
#define Z(klic, ...) {klic, [](TPrvky& p) { (void)p; __VA_ARGS__; }},
// One entry for each code-only row, keyed "Class.Property". Where the property can also be
// written, a second statement calls the setter, often with the pointer just read so that the set
// stays the same. An accessor that is renamed or changes its type stops this file from compiling;
// a row without an entry fails at run time.
const std::map<std::string, void (*)(TPrvky&)>& ZKodu() {
  static const std::map<std::string, void (*)(TPrvky&)> m = {
      Z("TObecnyLesniPrvek.VlastnostiMN", Je<TVlastnostiMN*>(p.porost.GetVlastnostiMN()); p.porost.SetVlastnostiMN(nullptr))
      Z("TObecnyLesniPrvek.TypDatLHP", Je<TTypDatLHP>(p.porost.GetTypDatLHP()); p.porost.SetTypDatLHP(TTypDatLHP::vuz98))
      Z("TLesniSlozenyPrvek.VychovaDo40let", Je<double>(p.porost.VychovaDo40let()))
      Z("TLesniSlozenyPrvek.PlochaVyuziti", Je<double>(PlochaVyuziti(p.porost, 1)))
      Z("TLesniSlozenyPrvek.PorostniPuda", Je<double>(PorostniPuda(p.porost)))
      Z("TLesniSlozenyPrvek.PorostniPuda_V", Je<double>(PorostniPuda_V(p.porost)))
      Z("TLesniSlozenyPrvek.PlochaOSTATNI", Je<double>(PlochaOSTATNI(p.porost)))
      Z("TLesniSlozenyPrvek.PlochaBEZLESI", Je<double>(PlochaBEZLESI(p.porost)))
      Z("TLesniSlozenyPrvek.PlochaLesnichPozemku", Je<double>(PlochaLesnichPozemku(p.porost)))
      Z("TLesniSlozenyPrvek.PlochaJinychPozemku", Je<double>(PlochaJinychPozemku(p.porost)))
      Z("TLesniSlozenyPrvek.PouzivatPlochuJakoVymeruUVsech", p.porost.SetPouzivatPlochuJakoVymeruUVsech(true))
      Z("TLHC.OddeleniMN", Je<TOddeleniMN*>(p.lhc.GetOddeleniMN()))
      Z("TLHC.Oddeleni", Je<TOddeleni*>(p.lhc.GetOddeleni()))
      Z("TLHC.MajitelMN", Je<TMajitelMN*>(p.lhc.GetMajitelMN()))
      Z("TLHC.Majitel", Je<TMajitel*>(p.lhc.GetMajitel()))
      Z("TLHC.OddeleniVzdy", Je<TOddeleni*>(p.lhc.OddeleniVzdy()))
      Z("TLHC.OddeleniVzdyN", Je<TOddeleni*>(p.lhc.OddeleniVzdyN()))
      Z("TLHC.DilecVzdy", Je<TDilec*>(p.lhc.DilecVzdy()))
      Z("TLHC.DilecVzdyN", Je<TDilec*>(p.lhc.DilecVzdyN()))
      Z("TLHC.PorostVzdy", Je<TPorost*>(p.lhc.PorostVzdy()))
      Z("TLHC.PorostVzdyN", Je<TPorost*>(p.lhc.PorostVzdyN()))
      Z("TLHC.ZvlStVzdy", Je<TZvlSt*>(p.lhc.ZvlStVzdy()))
      Z("TLHC.ZvlStVzdyN", Je<TZvlSt*>(p.lhc.ZvlStVzdyN()))
      Z("TLHC.KategorieVzdy", Je<TKategorie1*>(p.lhc.KategorieVzdy()))
      Z("TLHC.KategorieVzdyN", Je<TKategorie1*>(p.lhc.KategorieVzdyN()))
      Z("TLHC.PorostniSkupinaVzdy", Je<TPorostniSkupina*>(p.lhc.PorostniSkupinaVzdy()))
      Z("TLHC.PorostniSkupinaVzdyN", Je<TPorostniSkupina*>(p.lhc.PorostniSkupinaVzdyN()))
      Z("TLHC.EtazVzdy", Je<TEtaz*>(p.lhc.EtazVzdy()))
      Z("TLHC.RadekLHEvidenceVzdy", Je<TRadekLHEvidence*>(p.lhc.RadekLHEvidenceVzdy()))
      Z("TLHC.DrevinaVzdy", Je<TDrevina*>(p.lhc.DrevinaVzdy()))
      Z("TLHC.DrevinaVzdyN", Je<TDrevina*>(p.lhc.DrevinaVzdyN()))
      Z("TLHC.PoskozeniVzdy", Je<TPoskozeni*>(p.lhc.PoskozeniVzdy()))
      Z("TLHC.ZalesneniVzdy", Je<TZalesneni*>(p.lhc.ZalesneniVzdy()))
      Z("TLHC.ZalesneniVzdyN", Je<TZalesneni*>(p.lhc.ZalesneniVzdyN()))
      Z("TLHC.JinyPozemekVzdy", Je<TJinyPozemek*>(p.lhc.JinyPozemekVzdy()))
      Z("TLHC.OstatniVzdy", Je<TOstatni*>(p.lhc.OstatniVzdy()))
      Z("TLHC.BezlesiVzdy", Je<TBezlesi*>(p.lhc.BezlesiVzdy()))
      Z("TLHC.OddeleniKdyzJe", Je<TOddeleni*>(p.lhc.OddeleniKdyzJe()))
      Z("TLHC.DileckdyzJe", Je<TDilec*>(p.lhc.DileckdyzJe()))
      Z("TLHC.PorostkdyzJe", Je<TPorost*>(p.lhc.PorostkdyzJe()))
      Z("TLHC.PorostniSkupinakdyzJe", Je<TPorostniSkupina*>(p.lhc.PorostniSkupinakdyzJe()))
      Z("TLHC.PorostniSkupinakdyzJeNeboPrvniLesniPrvek", Je<TLesniPlosnyPrvek*>(p.lhc.PorostniSkupinakdyzJeNeboPrvniLesniPrvek()))
      Z("TLHC.ZvlStkdyzJe", Je<TZvlSt*>(p.lhc.ZvlStkdyzJe()))
      Z("TLHC.KategorieKdyzJe", Je<TKategorie1*>(p.lhc.KategorieKdyzJe()))
      Z("TLHC.EtazkdyzJe", Je<TEtaz*>(p.lhc.EtazkdyzJe()))
      Z("TLHC.DrevinakdyzJe", Je<TDrevina*>(p.lhc.DrevinakdyzJe()))
      Z("TLHC.PoskozenikdyzJe", Je<TPoskozeni*>(p.lhc.PoskozenikdyzJe()))
      Z("TLHC.ZalesnenikdyzJe", Je<TZalesneni*>(p.lhc.ZalesnenikdyzJe()))
      Z("TLHC.JinyPozemekkdyzJe", Je<TJinyPozemek*>(p.lhc.JinyPozemekkdyzJe()))
      Z("TLHC.OstatnikdyzJe", Je<TOstatni*>(p.lhc.OstatnikdyzJe()))
      Z("TLHC.BezlesikdyzJe", Je<TBezlesi*>(p.lhc.BezlesikdyzJe()))
      Z("TLHC.posledniPorost", Je<TPorost*>(p.lhc.posledniPorost()))
      Z("TLHC.PosledniPorostniSkupina1", Je<TPorostniSkupina*>(p.lhc.PosledniPorostniSkupina1()))
      Z("TMajitel.OddeleniMN", Je<TOddeleniMN*>(p.majitel.GetOddeleniMN()); p.majitel.SetOddeleniMN(p.majitel.GetOddeleniMN()))
      Z("TMajitel.Oddeleni", Je<TOddeleni*>(p.majitel.GetOddeleni()))
      Z("TDilec.PorostMN", Je<TPorostMN*>(p.dilec.GetPorostMN()); p.dilec.SetPorostMN(p.dilec.GetPorostMN()))
      Z("TDilec.SmazanyPorostMN", Je<TPorostMN*>(p.dilec.GetSmazanyPorostMN()))
      Z("TDilec.Porost", Je<TPorost*>(p.dilec.GetPorost()))
      Z("TPorost.NazevAktualnihoKatastruZeSkupin", Je<std::string>(NazevAktualnihoKatastruZeSkupin(p.porost)))
      Z("TPorost.CisloAktualnihoKatastruZeSkupin", Je<std::string>(CisloAktualnihoKatastruZeSkupin(p.porost)))
      Z("TPorost.PlochaAktualnihoKatastruZeSkupin", Je<double>(PlochaAktualnihoKatastruZeSkupin(p.porost)))
      Z("TPorost.PorostniSkupina", Je<TPorostniSkupina*>(p.porost.GetPorostniSkupina()))
      Z("TPorost.PorostniSkupinaMN", Je<TPorostniSkupinaMN*>(p.porost.GetPorostniSkupinaMN()))
      Z("TPorost.Kategorie1Mn", Je<TKategorie1MN*>(p.porost.GetKategorie1Mn()))
      Z("TPorost.ZvlStMn", Je<TZvlStMN*>(p.porost.GetZvlStMn()))
      Z("TPorost.Org_UrovenMn", Je<TOrg_UrovenMN*>(p.porost.GetOrg_UrovenMn()))
      Z("TPorost.BezlesiMN", Je<TBezlesiMN*>(p.porost.GetBezlesiMN()); p.porost.SetBezlesiMN(p.porost.GetBezlesiMN()))
      Z("TPorost.JinyPozemekMN", Je<TJinyPozemekMN*>(p.porost.GetJinyPozemekMN()); p.porost.SetJinyPozemekMN(p.porost.GetJinyPozemekMN()))
      Z("TPorost.OstatniMN", Je<TOstatniMN*>(p.porost.GetOstatniMN()); p.porost.SetOstatniMN(p.porost.GetOstatniMN()))
      Z("TPorost.SmazanyPorostniSkupinaMN", Je<TPorostniSkupinaMN*>(p.porost.GetSmazanyPorostniSkupinaMN()))
      Z("TPorost.SmazanyKategorie1Mn", Je<TKategorie1MN*>(p.porost.GetSmazanyKategorie1Mn()))
      Z("TPorost.SmazanyZvlStMn", Je<TZvlStMN*>(p.porost.GetSmazanyZvlStMn()))
      Z("TPorost.SmazanyOrg_UrovenMn", Je<TOrg_UrovenMN*>(p.porost.GetSmazanyOrg_UrovenMn()))
      Z("TPorost.SmazanyBezlesiMN", Je<TBezlesiMN*>(p.porost.GetSmazanyBezlesiMN()); p.porost.SetSmazanyBezlesiMN(p.porost.GetSmazanyBezlesiMN()))
      Z("TPorost.SmazanyJinyPozemekMN", Je<TJinyPozemekMN*>(p.porost.GetSmazanyJinyPozemekMN()); p.porost.SetSmazanyJinyPozemekMN(p.porost.GetSmazanyJinyPozemekMN()))
      Z("TPorost.SmazanyOstatniMN", Je<TOstatniMN*>(p.porost.GetSmazanyOstatniMN()); p.porost.SetSmazanyOstatniMN(p.porost.GetSmazanyOstatniMN()))
      Z("TPorost.Bezlesi", Je<TBezlesi*>(p.porost.GetBezlesi()))
      Z("TPorost.JinyPozemek", Je<TJinyPozemek*>(p.porost.GetJinyPozemek()))
      Z("TPorost.Ostatni", Je<TOstatni*>(p.porost.GetOstatni()))
      Z("TLesniPlosnyPrvek.Nasobny_VlastnikMN", Je<TNasobny_VlastnikMN*>(p.skupina.GetNasobny_VlastnikMN()))
      Z("TPorostniSkupina.DvoumistnaEtaz", Je<TEtaz*>(p.skupina.GetDvoumistnaEtaz()))
      Z("TPorostniSkupina.EtazMN", Je<TEtazMN*>(p.skupina.GetEtazMN()))
      Z("TPorostniSkupina.SmazanyEtazMN", Je<TEtazMN*>(p.skupina.GetSmazanyEtazMN()))
      Z("TPorostniSkupina.Etaz", Je<TEtaz*>(p.skupina.GetEtaz()))
      Z("TPorostniSkupina.CastParcelyMN", Je<TCastParcelyMN*>(p.skupina.GetCastParcelyMN()))
      Z("TPorostniSkupina.CastParcely", Je<TCastParcely*>(p.skupina.GetCastParcely()))
      Z("TLesniPlosnyNeporostniPrvek.CastParcelyMN", Je<TCastParcelyMN*>(p.jiny.GetCastParcelyMN()))
      Z("TLesniPlosnyNeporostniPrvek.CastParcely", Je<TCastParcely*>(p.jiny.GetCastParcely()))
      Z("TJinyPozemek.KategorieMN", Je<TKategorie1MN*>(p.jiny.GetKategorieMN()))
      Z("TJinyPozemek.ZvlStMN", Je<TZvlStMN*>(p.jiny.GetZvlStMN()))
      Z("TJinyPozemek.Org_UrovenMN", Je<TOrg_UrovenMN*>(p.jiny.GetOrg_UrovenMN()))
      Z("TEtaz.DrevinaMN", Je<TDrevinaMN*>(p.etaz.GetDrevinaMN()))
      Z("TEtaz.SmazanyDrevinaMN", Je<TDrevinaMN*>(p.etaz.GetSmazanyDrevinaMN()))
      Z("TEtaz.Drevina", Je<TDrevina*>(p.etaz.GetDrevina()))
      Z("TEtaz.ZalesneniMN", Je<TZalesneniMN*>(p.etaz.GetZalesneniMN()))
      Z("TEtaz.SmazanyZalesneniMN", Je<TZalesneniMN*>(p.etaz.GetSmazanyZalesneniMN()))
      Z("TEtaz.Zalesneni", Je<TZalesneni*>(p.etaz.GetZalesneni()))
      Z("TEtaz.RadekLHEvidenceMN", Je<TRadekLHEvidenceMN*>(p.etaz.GetRadekLHEvidenceMN()))
      Z("TDrevina.BON_AvPoradku", Je<bool>(p.drevina.BON_AvPoradku()))
  };
  return m;
}
#undef Z

// Every failure of one row, empty when it passes.
std::string ChybyRadku(const TRadek& r) {
  // An unknown class or a missing published property ends the check at once, since there is
  // nothing further to examine. Other faults are appended to one text, so a single run shows
  // everything wrong with the row.
  const auto it = Tridy().find(r.Trida);
  if (it == Tridy().end()) return "no such class";
  const TMetaClass& meta = *it->second.Meta;
  const TPropInfo* p = meta.FindProperty(r.Jmeno);
  std::string chyby;
  if (r.JenZKodu) {
    // Reachable from code only; a published base property of the same name is another property.
    const TPropInfo* zdedena = meta.ClassParent() ? meta.ClassParent()->FindProperty(r.Jmeno) : nullptr;
    // Pointers are compared, not names: if the lookup on the class gives the same object as the
    // lookup on its parent, the class publishes nothing of its own and the row holds.
    if (p && p != zdedena) chyby += " published although code-only;";
    const auto z = ZKodu().find(std::string(r.Trida) + "." + r.Jmeno);
    if (z == ZKodu().end()) {
      chyby += " not reached from code;";
    } else {
      TPrvky prvky;
      // The types were settled when this compiled; the call shows that the accessors also run on
      // fresh elements.
      z->second(prvky);
    }
    return chyby;
  }
  if (!p) return " not reachable by name;";
  if (!TypSedi(*p, r.Typ)) chyby += " type " + p->TypeName + " instead of " + r.Typ + ";";
  // The four checks work together. For a Cti row the first forbids a setter and the third demands
  // a getter; for Pis the second and fourth do the reverse; for Obe only the last two can fail.
  if (r.Strany == Cti && p->HasSetter()) chyby += " read-only but writable;";
  if (r.Strany == Pis && p->HasGetter()) chyby += " command but readable;";
  if (r.Strany != Pis && !p->HasGetter()) chyby += " no read;";
  if (r.Strany != Cti && !p->HasSetter()) chyby += " no write;";
  const std::string klic = std::string(r.Trida) + "." + r.Jmeno;
  // A property can have the right type and accessors and still do nothing, so the list of those
  // without a body is searched as well. The comparison is exact, including letter case.
  for (const std::string& bez : VypocteneBezTela())
    if (bez == klic) chyby += " no body (reads empty, ignores a write);";
  // Looks at every strict subclass known to Tridy(). A row of TPorost, for example, is looked up
  // on TPorostMoje too, and the message names the subclass that lacks it.
  for (const auto& [jmeno, t] : Tridy()) {
    if (t.Meta == &meta || !t.Meta->InheritsFrom(meta)) continue;
    if (!t.Meta->FindProperty(r.Jmeno)) chyby += " not inherited by " + jmeno + ";";
  }
  return chyby;
}

// Uses the level fixture because code-only rows create real elements, and their accessors may need
// the registered classes and the default switches.
class IndexVypoctenych : public TUrovneTest, public ::testing::WithParamInterface<TRadek> {};

TEST_P(IndexVypoctenych, RowHoldsOnItsClass) {
  const TRadek& r = GetParam();
  const std::string chyby = ChybyRadku(r);
  // A row on the waiting list has the opposite expectation: it must fail, so a finished accessor
  // forces its removal from the list. While the list is empty, every row takes the strict branch.
  const bool ceka = kCekaNaJineCasti.count(std::string(r.Trida) + "." + r.Jmeno) > 0;
  if (ceka) {
    EXPECT_NE(chyby, "") << "passes now: take it off the waiting list";
  } else {
    EXPECT_EQ(chyby, "") << r.Trida << "." << r.Jmeno;
  }
}

INSTANTIATE_TEST_SUITE_P(Radky, IndexVypoctenych, ::testing::ValuesIn(kIndex),
                         [](const ::testing::TestParamInfo<TRadek>& i) {
                           // Class and property together give the test name. GoogleTest requires
                           // unique names, so the same property may be listed for several classes
                           // but not twice for one.
                           return std::string(i.param.Trida) + "_" + i.param.Jmeno;
                         });

// Needs no fixture, since it reads class metadata and layouts and creates no elements. It catches
// a property that was published without being added to the index.
TEST(IndexVypoctenychOpacne, EveryPublishedPropertyIsStoredOrIndexed) {
  // Names are raised to upper case here and again at the lookup, so a difference in letter case
  // between the index and the published name does not count. Code-only rows are left out: they
  // cannot justify a published property.
  std::map<std::string, std::set<std::string>> indexovane;   // by class, upper-cased
  for (const TRadek& r : kIndex)
    if (!r.JenZKodu) indexovane[r.Trida].insert(sys::UpperAscii(r.Jmeno));
  // The parent of the lowest forest class marks the border; whatever can be found there belongs to
  // the framework and is skipped below.
  const TMetaClass& ramec = *TObecnyLesniPrvek::ClassInfo().ClassParent();
  for (const auto& [jmeno, t] : Tridy()) {
    for (const TPropInfo* p : t.Meta->Properties()) {
      if (ramec.FindProperty(p->Name)) continue;   // the framework's own
      bool nalezeno = kUlozeneMimoRozlozeni.count(p->Name) > 0;
      // A negative slot means that the layout does not know the name. The base class has no
      // layout, hence the test for nil before the call.
      if (!nalezeno && t.Ulozene) nalezeno = t.Ulozene->SlotPodleJmena(p->Name) >= 0;
      // Climbs from the class to its ancestors until a row is found, so an inherited property
      // needs a row only on the class that introduces it. The subscript adds an empty set for a
      // class without rows, which is why the map is not const.
      for (const TMetaClass* m = t.Meta; !nalezeno && m; m = m->ClassParent())
        nalezeno = indexovane[m->ClassName()].count(sys::UpperAscii(p->Name)) > 0;
      EXPECT_TRUE(nalezeno) << jmeno << "." << p->Name;
    }
  }
}

// Checks values that the computed properties return, where the index tests look at type, accessors
// and inheritance.
class VypocteneTela : public TUrovneTest {};

// Each store name and KU_KOD must be two names for one value, so the number is written through one
// and read through the other, in both directions.
TEST_F(VypocteneTela, StoreFormsOfTheCadastralCodeAreThePlainStoredValue) {
  struct TPripad {
    framework::TElement* Prvek;
    const char* Jmeno;
  };
  TBezlesi b;
  TJinyPozemek j;
  TOstatni o;
  // The first element spells out its type because the type of the list is deduced from it; the
  // others can then be plain braces.
  for (const TPripad& c : {TPripad{&b, "KU_KOD_BZL"}, {&j, "KU_KOD_JP"}, {&o, "KU_KOD_OST"}}) {
    c.Prvek->SetPropertyLongIntByName(c.Jmeno, 612345);
    EXPECT_EQ(c.Prvek->GetPropertyLongIntByName("KU_KOD"), 612345) << c.Jmeno;
    // A different number is used for the way back, so a leftover 612345 could not pass the check.
    c.Prvek->SetPropertyLongIntByName("KU_KOD", 7);
    EXPECT_EQ(c.Prvek->GetPropertyLongIntByName(c.Jmeno), 7) << c.Jmeno;
  }
}

// With no storeys the result is nil, and with "1" and "2" alone it is the first. Once "1a" and
// "2b" are added, "2b" wins as the later of the two-character marks.
TEST_F(VypocteneTela, TwoCharacterStoreyIsTheLastOneElseTheFirst) {
  TPorostniSkupina s;
  EXPECT_EQ(s.GetDvoumistnaEtaz(), nullptr);
  TEtaz* e1 = PridejEtaz(s, "1");
  PridejEtaz(s, "2");
  EXPECT_EQ(s.GetDvoumistnaEtaz(), e1);
  TEtaz* e3 = PridejEtaz(s, "1a");
  TEtaz* e4 = PridejEtaz(s, "2b");
  // Added last on purpose: the one-character "3" now ends the set, so simply taking the last
  // storey would give the wrong answer.
  PridejEtaz(s, "3");
  EXPECT_NE(e3, e4);
  EXPECT_EQ(s.GetDvoumistnaEtaz(), e4);
}

// Two starting points are tried. True is written on the subcompartment and must pass through the
// stand to both kinds of area below it; False is then written on the stand and must replace it in
// both.
TEST_F(VypocteneTela, AreaSwitchIsWrittenDownTheWholeSubtree) {
  TDilec d;
  TPorost* p = PridejPorost(d, "1");
  TPorostniSkupina* s = PridejSkupinu(*p, "1");
  // A second kind of child beside the group, held in a set of its own, so a walk that visited the
  // groups alone would be noticed.
  auto* b = new TBezlesi();
  p->GetBezlesiMN()->AddElement(b);
  d.SetPouzivatPlochuJakoVymeruUVsech(true);
  EXPECT_EQ(s->GetPropertyStringByName("PouzivatPlochuJakoVymeru"), "True");
  EXPECT_EQ(b->GetPropertyStringByName("PouzivatPlochuJakoVymeru"), "True");
  p->SetPouzivatPlochuJakoVymeruUVsech(false);
  EXPECT_EQ(s->GetPropertyStringByName("PouzivatPlochuJakoVymeru"), "False");
  EXPECT_EQ(b->GetPropertyStringByName("PouzivatPlochuJakoVymeru"), "False");
}

// The letter counts wherever it stands: after a digit in "1v" and "2y", before one in "z1", and
// alone in "x".
TEST_F(VypocteneTela, StoreyMarkWithVXYZ) {
  TEtaz e;
  // The same storey is renamed each time, so the property has to follow the current ETAZ and
  // cannot keep an earlier answer.
  for (const char* etaz : {"1v", "x", "2y", "z1"}) {
    e.SetETAZ(etaz);
    EXPECT_EQ(e.GetPropertyStringByName("JeIndex_vxyz"), "True") << etaz;
  }
  // A second character is not enough: "1a" and "2b" have a letter, but not one of the four.
  for (const char* etaz : {"1", "1a", "2b"}) {
    e.SetETAZ(etaz);
    EXPECT_EQ(e.GetPropertyStringByName("JeIndex_vxyz"), "False") << etaz;
  }
}

}  // namespace
}  // namespace dozizi::model::test
