// vlastnostiurovni.cpp — the published properties of the level classes: stored tables in field order,
// computed properties, and the tracked-property lists.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/designations.h"
#include "framework/stringlistelement.h"
#include "model/codelists/ciselrovez.h"
#include "model/levels/registrace_p.h"
#include "model/levels/urovne.h"
#include "model/radeklhevidence.h"
#include "model/vlastnosti.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using framework::TClassBuilder;
using framework::TMetaClass;
using framework::TPersistent;
using namespace detail;

// Publishes the data of the level classes as named properties, read and written through
// metaclasses. A layout from Rozlozeni links to its parent's and gives the stored fields their
// slots; ClassInfo passes it to Trida together with setters and bodies. UlozeneVlastnosti turns
// layout fields into descriptors that work on an object's slots, while VypoctenaVlastnost builds
// computed ones from bodies or from a stored value behind the name. Set classes expose their
// current element and totals, and the VlastnostiMNCreate methods list the names to be tracked.
// Layouts and metaclasses are function-local statics, built once on first use.
constexpr TDruhPole I = TDruhPole::Cele;
constexpr TDruhPole R = TDruhPole::Realne;
constexpr TDruhPole S = TDruhPole::Text;
constexpr TDruhPole B = TDruhPole::Logicke;

namespace detail {

namespace {
// Turns a row of the included table into one initialiser of kVypoctene. The six arguments fill
// TRadekV by position, so their order here, in the table's rows and in the struct must stay the
// same.
#define V(trida, jmeno, druh, strana, typ, uklada) {trida, jmeno, druh, strana, typ, uklada},
const TRadekV kVypoctene[] = {
#include "model/levels/vypoctene.inc"
};
#undef V
}  // namespace

// Scans the whole table and keeps its row order. The class name must match exactly, including
// case; an unknown class gives an empty list. The pointers lead into a static array, so callers
// may keep them for the whole run.
std::vector<const TRadekV*> VypocteneTridy(const char* trida) {
  std::vector<const TRadekV*> out;
  for (const TRadekV& v : kVypoctene)
    if (std::string(v.Trida) == trida) out.push_back(&v);
  return out;
}

// Finds the stored field behind a decorated name by cutting one known suffix and checking that the
// layout has the rest. With the layout of TEtaz, "ETAZ_XML" loses "_XML" and gives "ETAZ". An
// empty result means that there is no such field, and VypoctenaVlastnost relies on that.
std::string ZakladniJmeno(const std::string& jmeno, const TRozlozeni& r) {
  static const char* const kPripony[] = {"_XML", "_xml", "_Xml", "_VUZ", "_st", "_ETAZ"};
  for (const char* p : kPripony) {
    const std::string pr = p;
    // The strict size comparison keeps a name that is nothing but a suffix from giving an empty
    // base. Case counts, which is why three spellings of the XML suffix are listed.
    if (jmeno.size() > pr.size() && jmeno.compare(jmeno.size() - pr.size(), pr.size(), pr) == 0) {
      const std::string zaklad = jmeno.substr(0, jmeno.size() - pr.size());
      // A matching suffix is not enough: without this check a name that merely ends in "_st" would
      // be bound to a field that does not exist.
      if (r.SlotPodleJmena(zaklad) >= 0) return zaklad;
    }
  }
  return {};
}

// The whole number a computed integer property reads from its stored value's text: an empty text is 0;
// a text that is no whole number, or one beyond the property's range, is refused with the property and
// the text, never read as another number.
std::int64_t CeleZTextu(const std::string& vlastnost, const std::string& text) {
  // The half-open range a to b shrinks past blanks at both ends. Only the space character is
  // trimmed, so a tab or a line break is left in and makes the text be refused.
  std::size_t a = 0, b = text.size();
  while (a < b && text[a] == ' ') ++a;
  while (b > a && text[b - 1] == ' ') --b;
  if (a == b) return 0;
  const char* zacatek = text.data() + a;
  // std::from_chars accepts a minus sign but no leading plus, so the plus is stepped over here. A
  // lone "+" then leaves nothing to parse and ends in the invalid_argument below.
  if (*zacatek == '+') ++zacatek;
  // Parsing into 64 bits lets a value just past the 32-bit range be seen as a number: "2147483648"
  // parses without error and is then refused by the comparison with INT32_MAX. Text too long even
  // for 64 bits comes back as result_out_of_range, and both cases give the same message.
  std::int64_t x = 0;
  const auto [konec, chyba] = std::from_chars(zacatek, text.data() + b, x);
  if (chyba == std::errc::result_out_of_range || (chyba == std::errc() && (x < INT32_MIN || x > INT32_MAX)))
    throw std::range_error("Hodnota \"" + text + "\" vlastnosti \"" + vlastnost +
                           "\" je mimo rozsah celého čísla (-2147483648 až 2147483647).");
  // Parsing has to use up the whole trimmed text. "12,5" stops at the comma with 12 read, so konec
  // is short of the end and the text is refused instead of being cut to 12. The range test comes
  // first, so an oversized number followed by other characters is reported as out of range.
  if (chyba != std::errc() || konec != text.data() + b)
    throw std::invalid_argument("Hodnota \"" + text + "\" vlastnosti \"" + vlastnost + "\" není celé číslo.");
  return x;
}

namespace {

using framework::TPersistent;
using framework::TPropInfo;
using framework::TTypeKind;

// An unchecked downcast: the accessors built here may only be called on objects whose class
// descends from TLesniPrvek.
TLesniPrvek& Prvek(TPersistent& o) { return static_cast<TLesniPrvek&>(o); }

// Makes a descriptor with name, type and limits but no accessors; the callers add those. A row of
// kind kObj keeps the default type, because object properties are registered by the callbacks
// given to Trida.
TPropInfo Vlastnost(const std::string& jmeno, TDruhV druh) {
  TPropInfo p;
  p.Name = jmeno;
  switch (druh) {
    case kText:
      p.Kind = TTypeKind::tkUString;
      p.TypeName = "string";
      break;
    case kInt:
      p.Kind = TTypeKind::tkInteger;
      p.TypeName = "Integer";
      p.MinValue = INT32_MIN;
      p.MaxValue = INT32_MAX;
      break;
    // A boolean is described as a two-value enumeration, with "False" at 0 and "True" at 1. The
    // boolean reader in VypoctenaVlastnost compares against the same spelling, so the two must
    // change together.
    case kBool:
      p.Kind = TTypeKind::tkEnumeration;
      p.TypeName = "Boolean";
      p.MinValue = 0;
      p.MaxValue = 1;
      p.EnumNames = {"False", "True"};
      break;
    case kReal:
      p.Kind = TTypeKind::tkFloat;
      p.TypeName = "Double";
      break;
    case kObj:
      break;
  }
  return p;
}

// Marks a descriptor as never stored. It serves second names of a field and computed properties,
// whose value already lives elsewhere and would otherwise be stored twice.
TPropInfo Neukladana(TPropInfo p) {
  p.Stored = framework::TStoredRule::Never;
  return p;
}

}  // namespace

// Makes one descriptor for each name of each field in r and appends the same names to jmena in the
// same order. A read takes the overriding body's getter, otherwise the slot. A write takes the
// overriding body's setter, then the class's setter, then the slot. The chosen functions and the
// slot are copied into the closures, so setry and nad need not outlive the call.
std::vector<TPropInfo> UlozeneVlastnosti(const TRozlozeni& r, const std::vector<TSetr>& setry,
                                         std::vector<std::string>& jmena, const std::vector<TTelo>& nad) {
  std::vector<TPropInfo> out;
  for (std::size_t i = 0; i < r.Pole().size(); ++i) {
    const TPole& p = r.Pole()[i];
    const int slot = r.Slot(static_cast<int>(i));
    const std::vector<std::string> names = TRozlozeni::Jmena(p);
    // The setter is looked up by the field's first name and then serves all its names. For
    // "LES_OBL|LES_OBL_XML" in TPorost, a write through LES_OBL_XML therefore runs the normalising
    // setter given for LES_OBL. If several entries match, the last one wins.
    const TSetr* setr = nullptr;
    for (const TSetr& s : setry)
      if (names[0] == s.Jmeno) setr = &s;
    for (std::size_t j = 0; j < names.size(); ++j) {
      const std::string& n = names[j];
      // Overriding bodies are matched per name, unlike setters, so one alias can have its own body
      // while the field's other names still use the slot. Only bodies flagged NadUlozenym count
      // here; the last match wins.
      const TTelo* t = nullptr;
      for (const TTelo& x : nad)
        if (x.NadUlozenym && n == x.Jmeno) t = &x;
      TPropInfo v;
      switch (p.Druh) {
        case TDruhPole::Cele: {
          // A body that only reads leaves its setter empty, and the write then falls back to the
          // class's setter, or to the slot if there is none.
          auto pis = (t && t->PisI) ? t->PisI : (setr ? setr->PisI : nullptr);
          auto cti = t ? t->CtiI : nullptr;
          v = Vlastnost(n, kInt);
          v.GetOrd = [slot, cti](TPersistent& o) -> std::int64_t { return cti ? cti(Prvek(o)) : Prvek(o).HodI(slot); };
          v.SetOrd = [slot, pis](TPersistent& o, std::int64_t x) {
            if (pis) pis(Prvek(o), x);
            else Prvek(o).NastavI(slot, static_cast<std::int32_t>(x));
          };
          break;
        }
        // Booleans share the integer slot storage. Reading turns nonzero into 1 and writing stores
        // only 0 or 1. Neither setters nor overriding bodies are consulted for this kind, so
        // giving one for a B field has no effect.
        case TDruhPole::Logicke:
          v = Vlastnost(n, kBool);
          v.GetOrd = [slot](TPersistent& o) -> std::int64_t { return Prvek(o).HodI(slot) != 0; };
          v.SetOrd = [slot](TPersistent& o, std::int64_t x) { Prvek(o).NastavI(slot, x != 0 ? 1 : 0); };
          break;
        case TDruhPole::Realne: {
          auto pis = (t && t->PisR) ? t->PisR : (setr ? setr->PisR : nullptr);
          auto cti = t ? t->CtiR : nullptr;
          v = Vlastnost(n, kReal);
          v.GetFloat = [slot, cti](TPersistent& o) { return cti ? cti(Prvek(o)) : Prvek(o).HodR(slot); };
          v.SetFloat = [slot, pis](TPersistent& o, double x) {
            if (pis) pis(Prvek(o), x);
            else Prvek(o).NastavR(slot, x);
          };
          break;
        }
        case TDruhPole::Text: {
          auto pis = (t && t->PisS) ? t->PisS : (setr ? setr->PisS : nullptr);
          auto cti = t ? t->CtiS : nullptr;
          v = Vlastnost(n, kText);
          v.GetStr = [slot, cti](TPersistent& o) -> std::string { return cti ? cti(Prvek(o)) : Prvek(o).HodS(slot); };
          v.SetStr = [slot, pis](TPersistent& o, const std::string& x) {
            if (pis) pis(Prvek(o), x);
            else Prvek(o).NastavS(slot, x);
          };
          break;
        }
      }
      // Only the first name of a field stays storable. For "PSK|PSK_XML" both properties work on
      // one slot, but PSK_XML is marked never stored, so the value is not saved twice.
      out.push_back(j > 0 ? Neukladana(std::move(v)) : std::move(v));
      jmena.push_back(n);
    }
  }
  return out;
}

// Tells whether a name is already taken, either by a property of the ancestor or by one in jmena.
// The comparison with jmena ignores ASCII case, so "Psk" counts as taken once "PSK" is listed.
bool UzRegistrovana(const framework::TMetaClass& predek, const std::vector<std::string>& jmena,
                    const std::string& jmeno) {
  if (predek.FindProperty(jmeno) != nullptr) return true;
  for (const std::string& j : jmena)
    if (sys::SameTextAscii(j, jmeno)) return true;
  return false;
}

// Builds the descriptor of one computed row. Each side is chosen in the same order: a body's
// function, then the stored value found by ZakladniJmeno, then a neutral accessor that reads empty
// or zero and ignores writes. A side that the row does not declare stays unset.
TPropInfo VypoctenaVlastnost(const char* trida, const TRozlozeni& r, const TRadekV& v,
                             const std::vector<TTelo>& tela) {
  const std::string n = v.Jmeno;
  // Each side from the last body that has it.
  TTelo spojene{.Jmeno = v.Jmeno};
  // A non-null t means that at least one body carries this name, even if it supplies just one
  // side.
  const TTelo* t = nullptr;
  for (const TTelo& x : tela) {
    if (n != x.Jmeno) continue;
    t = &spojene;
    // Sides are merged separately, so the getter may come from one body and the setter from a
    // later one. Later entries override earlier ones, which makes the order of tela significant;
    // Trida arranges it.
    if (x.CtiS) spojene.CtiS = x.CtiS;
    if (x.CtiI) spojene.CtiI = x.CtiI;
    if (x.CtiR) spojene.CtiR = x.CtiR;
    if (x.PisS) spojene.PisS = x.PisS;
    if (x.PisI) spojene.PisI = x.PisI;
    if (x.PisR) spojene.PisR = x.PisR;
  }
  // The stored value is considered only when no body has the name. A body with a getter alone
  // therefore leaves a declared write side ignoring writes; it does not fall through to the base
  // field.
  const std::string zaklad = t ? std::string() : ZakladniJmeno(n, r);
  // With neither a body nor a base field the name is recorded, yet the property is still built,
  // with neutral accessors, so looking it up by name goes on working.
  if (!t && zaklad.empty()) ZaznamenejBezTela(trida, n);
  // The row's side decides which accessors are set: a write-only row gets no getter and a
  // read-only row no setter.
  const bool cti = v.Strana != kPis;
  const bool pis = v.Strana != kCti;
  TPropInfo p = Neukladana(Vlastnost(n, v.Druh));
  // Reads and writes of the stored value behind the name, through its text form.
  auto ctiText = [zaklad](TPersistent& o) { return framework::GetPropTextByName(&o, zaklad); };
  auto pisText = [zaklad](TPersistent& o, const std::string& s) { framework::SetPropTextByName(&o, zaklad, s); };
  switch (v.Druh) {
    case kText: {
      auto cs = t ? t->CtiS : nullptr;
      auto ps = t ? t->PisS : nullptr;
      if (cti) {
        if (cs) p.GetStr = [cs](TPersistent& o) { return cs(Prvek(o)); };
        else if (!zaklad.empty()) p.GetStr = ctiText;
        else p.GetStr = [](TPersistent&) { return std::string(); };
      }
      if (pis) {
        if (ps) p.SetStr = [ps](TPersistent& o, const std::string& x) { ps(Prvek(o), x); };
        else if (!zaklad.empty()) p.SetStr = pisText;
        else p.SetStr = [](TPersistent&, const std::string&) {};
      }
      break;
    }
    case kInt:
    case kBool: {
      auto ci = t ? t->CtiI : nullptr;
      auto pi = t ? t->PisI : nullptr;
      if (cti) {
        if (ci) p.GetOrd = [ci](TPersistent& o) { return ci(Prvek(o)); };
        else if (!zaklad.empty()) p.GetOrd = [ctiText, n, boolean = v.Druh == kBool](TPersistent& o) -> std::int64_t {
          // An integer that is not a whole number makes CeleZTextu throw, so reading such a
          // property can fail. The boolean branch does not throw: anything other than exactly
          // "True" reads as 0.
          const std::string x = ctiText(o);
          if (boolean) return x == "True" ? 1 : 0;
          return CeleZTextu(n, x);
        };
        else p.GetOrd = [](TPersistent&) -> std::int64_t { return 0; };
      }
      if (pis) {
        if (pi) p.SetOrd = [pi](TPersistent& o, std::int64_t x) { pi(Prvek(o), x); };
        else if (!zaklad.empty()) p.SetOrd = [pisText](TPersistent& o, std::int64_t x) { pisText(o, std::to_string(x)); };
        else p.SetOrd = [](TPersistent&, std::int64_t) {};
      }
      break;
    }
    // Reals skip the text form and call the float accessors of the base property directly, so no
    // digits are lost in conversion. The base is looked up at each call in the class of the object
    // at hand. A missing property or accessor reads as 0.0 and swallows the write.
    case kReal: {
      auto cr = t ? t->CtiR : nullptr;
      auto pr = t ? t->PisR : nullptr;
      if (cti) {
        if (cr) p.GetFloat = [cr](TPersistent& o) { return cr(Prvek(o)); };
        else if (!zaklad.empty()) p.GetFloat = [zaklad](TPersistent& o) {
          const framework::TPropInfo* q = o.GetClass().FindProperty(zaklad);
          return (q && q->GetFloat) ? q->GetFloat(o) : 0.0;
        };
        else p.GetFloat = [](TPersistent&) { return 0.0; };
      }
      if (pis) {
        if (pr) p.SetFloat = [pr](TPersistent& o, double x) { pr(Prvek(o), x); };
        else if (!zaklad.empty()) p.SetFloat = [zaklad](TPersistent& o, double x) {
          const framework::TPropInfo* q = o.GetClass().FindProperty(zaklad);
          if (q && q->SetFloat) q->SetFloat(o, x);
        };
        else p.SetFloat = [](TPersistent&, double) {};
      }
      break;
    }
    // Object rows leave here without accessors.
    case kObj:
      break;
  }
  return p;
}

}  // namespace detail

namespace {

// Registers the stored table and the computed properties of class C.
template <class C, class O>
TMetaClass Trida(const char* jmeno, const std::vector<TSetr>& setry, const std::vector<TTelo>& tela, O&& objekt,
                 void (*navic)(TClassBuilder<C>&) = nullptr) {
  // Registration runs in a fixed order: stored fields, the optional extras of navic, then computed
  // properties. jmena collects names across the steps, so the computed step is told what the
  // stored one has registered.
  TClassBuilder<C> b(jmeno, "model");
  std::vector<std::string> jmena;
  // The accessor files' bodies come first: a body given here wins over them, and the calculations'
  // bodies win over both (they replace the plain placeholders of the storey's afdurureztion values).
  std::vector<TTelo> vse = DalsiTela(jmeno);
  // The calculations' bodies are added twice on purpose. This first time they must be in the list
  // before the stored fields are registered, so that those flagged as overriding a stored field
  // are found.
  const std::vector<TTelo>& vypocty = TelaVypoctu(jmeno);
  vse.insert(vse.end(), vypocty.begin(), vypocty.end());
  // At this point vse does not yet hold the bodies from tela, so a body passed to Trida by a
  // ClassInfo cannot override a stored field. Such a field is changed through setry.
  PridejUlozene(b, C::Rozlozeni(), setry, jmena, vse);
  if (navic) navic(b);
  vse.insert(vse.end(), tela.begin(), tela.end());
  // The second time puts the calculations behind the bodies from tela. VypoctenaVlastnost lets the
  // last match win for each side, so without this line a body given in a ClassInfo would replace
  // the calculation.
  vse.insert(vse.end(), vypocty.begin(), vypocty.end());
  PridejVypoctene(b, jmeno, C::Rozlozeni(), vse, jmena, objekt);
  return b.Build();
}

// A natural forest region or subregion is stored normalised (" 3", "16", " b", "XXX").
// The slot is looked up once per field by its caller.
void UlozOblast(TLesniPrvek& e, int slot, const std::string& v) {
  // Normalising works in place, hence the copy. The result goes straight into the slot, so this
  // can serve as the field's own setter without calling itself.
  std::string s = v;
  common::NormalizujOddeleni(s);
  e.NastavS(slot, s);
}

// For classes without object properties of their own. A callback returns true once it has
// registered the row itself; false leaves the row to the ordinary handling.
const auto kBezObjektu = [](auto&, const TRadekV&) { return false; };

// An unchecked downcast for setters and bodies. T must be the class whose ClassInfo registers the
// function, or one of its ancestors; with another class the cast would give a wrong object without
// any error.
template <class T>
T& Jako(TLesniPrvek& e) {
  return static_cast<T&>(e);
}

}  // namespace

// --- stored layouts

const TRozlozeni& TLesniSlozenyPrvek::Rozlozeni() {
  // Adds no fields but still forms a link in the chain, so classes below it name it as parent.
  // Calling the parent's Rozlozeni here makes sure that the parent exists first, and as a static
  // it stays valid for the pointer held by r.
  static const TRozlozeni r(&TLesniPrvek::Rozlozeni(), {});
  return r;
}

const TRozlozeni& TLHC::Rozlozeni() {
  // A bar separates several names of one field. "LHP_OD|LHO_OD" is one text slot reachable under
  // two names, and the first name is the one that is stored and that setters are matched against.
  // The order of entries is the order of registration.
  static const TRozlozeni r(&TLesniSlozenyPrvek::Rozlozeni(),
                            {{"LHC_KOD", I}, {"LHC_KOD_ID", I}, {"LHC_NAZ", S}, {"LHP_OD|LHO_OD", S},
                             {"LHP_DO|LHO_DO", S}, {"PUVOD_DAT", S}, {"KAVR_KOD", S}, {"ETAT_TO", I},
                             {"ETAT_TV", I}, {"ETAT", I}, {"LHP_VUZ|LHO_VUZ", S}, {"ETAT_TVYB", I},
                             {"LHP_Z_OD|LHO_Z_OD", S}, {"LHP_Z_DO|LHO_Z_DO", S}, {"LHP_Z_VUZ|LHO_Z_VUZ", S},
                             {"TEZ_PROC", I}, {"NOR_PAS", I}, {"LHC_PN_PRO", I}, {"LHC_IND", I},
                             {"LHC_IND_TV", I}, {"LHC_IND_TO", I}, {"LHC_MAX", I}, {"LHP_LIC|LHO_LIC", S},
                             {"LHP_Z_LIC|LHO_Z_LIC", S}, {"MVYCH_DO40", R}, {"VYCH_DO40", R},
                             {"LHP_NEZDAR|LHO_NEZDAR", I}, {"KU_DATUM", S}, {"VerzeProPark1", B},
                             {"VerzeProROZEridid", B}, {"VerzeProRirov", B}, {"VerzeProCesSvyc", B},
                             {"LHO", S}, {"ExportProZUR", B}});
  return r;
}

const TRozlozeni& TMajitel::Rozlozeni() {
  // The prefixed spellings are the published names, so they have to stay exactly as written,
  // including the doubled letter in bbKOD.
  static const TRozlozeni r(
      &TLesniSlozenyPrvek::Rozlozeni(),
      {{"MAJ_DRUH", I},   {"MAJ_KOD", S},    {"bLV", S},        {"bTEZB_MAX", I},   {"bRodneCis", S},
       {"bJmePrijm", S},  {"bICO", S},       {"bObchodJm", S},  {"bZastupce", S},   {"bAdrPSC", I},
       {"bAdrObec", S},   {"bAdrUlice", S},  {"bAdrCDomu", S},  {"bObec", S},       {"bOstatni", S},
       {"bbKOD", I},      {"bDOPLKOD", I},   {"bCISJEDN", S},   {"bDATVYDANI", S},  {"bUZIVATEL", S},
       {"bZADATEL", S},   {"bCISORG", S},    {"bODB_SPR", S},   {"bNAJDATE", S},    {"bNAJPLAT", S},
       {"bCJ_ROZHOD", S}, {"bNAHRADA", S},   {"bPOZN", S},      {"bUZIV", S},       {"bDOHODA", S}});
  return r;
}

const TRozlozeni& TOddeleni::Rozlozeni() {
  static const TRozlozeni r(&TLesniSlozenyPrvek::Rozlozeni(), {{"Ulozeno", B}, {"ODD", I}});
  return r;
}

const TRozlozeni& TDilec::Rozlozeni() {
  static const TRozlozeni r(&TLesniSlozenyPrvek::Rozlozeni(), {{"DIL", S}});
  return r;
}

const TRozlozeni& TPorost::Rozlozeni() {
  // POR is the first name of "POR|TVL", so a write through TVL ends in SetPOR too. In the same way
  // both XML names of the region fields are normalised like their first names.
  static const TRozlozeni r(
      &TLesniSlozenyPrvek::Rozlozeni(),
      {{"POR|TVL", S},       {"PAS_OHR|PAS_OHR_XML", S}, {"LES_OBL|LES_OBL_XML", S},
       {"LES_PODOBL|LES_PODOBL_XML", S}, {"KAT_SPEC", I}, {"MAJ_KOD", S}, {"MAJ_DRUH", I}, {"SDR_POR", S},
       {"DRUH_POZ", S},      {"OLH_98|OLH_98n", S},      {"HIST_ROZD", S}, {"HIST_LHC", I}, {"HIST_LHPOD", S},
       {"KATEG_ST", S},      {"DRUH_UZIV_ST", I},        {"TER_SK_POR_ST", S}, {"ZONACE", S}, {"CISLO_ZONY", I},
       {"Vyb_Les", S},       {"BezPrir", I}});
  return r;
}

const TRozlozeni& TLesniPlosnyPrvek::Rozlozeni() {
  // One slot serves the general name and the names used by the descendants. Plocha0, PSK_P0 and
  // BZL_P0 are all published here, at the common parent, so each of them resolves on every
  // descendant and reaches the same value. Only the general name is stored; moving a name to
  // another entry would change which value it reads.
  static const TRozlozeni r(
      &TLesniPrvek::Rozlozeni(),
      {{"StaraPlocha", R},
       {"Plocha0|PSK_P0|BZL_P0|JP_P0|OST_P0|OP_P0|PAR_P0r", R},
       {"Vymera|PSK_V|BZL_V|JP_V|OST_V|OP_V|PAR_Vr", R},
       {"Plocha|PSK_P|BZL_P|JP_P|OST_P|OP_P", R},
       {"PlochaDleP0110", R},
       {"VymeraDleP0110", R},
       {"KVAL_P|KVAL_P_BZL|KVAL_P_JP|KVAL_P_OST", I},
       {"POT_VLAST|KAT_PAR_KOD|POT_VLAST_BZL|KAT_PAR_KOD_BZL|POT_VLAST_JP|KAT_PAR_KOD_JP|POT_VLAST_OST|KAT_PAR_KOD_OST", I},
       {"SKUPPARC|SKUPPARC_BZL|SKUPPARC_JP|SKUPPARC_OST", S},
       {"LLES_URAD", I},
       {"KU_KOD", I},
       {"PouzivatPlochuJakoVymeru", B},
       {"Zona1", S},
       {"PLT|PLT_PSK|PLT_BZL|PLT_JP", S},
       {"LT|LT_BZL|LT_JP", S},
       {"SLT|SLT_BZL|SLT_JP|SLT_XML", S},
       {"CIL_HS|CIL_HS_BZL|CIL_HS_JP", I},
       {"PO_KOD", I}, {"CHKO_KOD", I}, {"CHKO_Z_KOD", I}, {"NP_KOD", I}, {"NP_Z_KOD", I}, {"PP_KOD", I},
       {"PR_KOD", I}, {"SCHU_KOD", I},
       {"LVS|LVS_BZL|LVS_JP", I},
       {"MAJ_KODtransf|MAJ_KODtransfBZL|MAJ_KODtransfJP", S},
       {"MAJ_DRUHtransf", I},
       {"MNG_REZIM|MNG_REZ|NPS_KOD_1|BZL_MNG_REZIM|JP_MNG_REZIM", S}});
  return r;
}

const TRozlozeni& TPorostniSkupina::Rozlozeni() {
  // Fields beyond those of TLesniPlosnyPrvek. PSK_XML shares the slot of PSK and so goes through
  // SetPSK as well; DAN has a setter that changes case.
  static const TRozlozeni r(
      &TLesniPlosnyPrvek::Rozlozeni(),
      {{"PSK|PSK_XML", S}, {"PRIB_VZD", I}, {"HOSP_TVAR", S}, {"TER_TYP", S}, {"Terenni_skupina", S},
       {"Uzivatel", I},    {"HOSP_ZP", I},  {"DAN", S},       {"PSK_TEXT", S}, {"SRAFA", I},
       {"ZPUSOB_P0135", I}, {"TO_P_P0135", R}, {"Proc_P0135", R}, {"ProcTO_P0135", R}, {"PSK_Nactene", S},
       {"StareOzn", S},    {"Face", S},     {"BotanLok", S},  {"ZoolLok", S},  {"StupPrir", S},
       {"TypManag", S},    {"TxtNepis", S}, {"DIL_PLO", S},   {"ST_PR", S},    {"SP_MNG", S},
       {"NPS_Z_CIS", S},   {"PocetCasti", I}});
  return r;
}

const TRozlozeni& TCastParcely::Rozlozeni() {
  // CP_P0r and CP_CAST have slots of their own. They are separate from the area fields inherited
  // from TLesniPlosnyPrvek, which also publishes PAR_P0r and PAR_Vr.
  static const TRozlozeni r(&TLesniPlosnyPrvek::Rozlozeni(),
                            {{"PAR_SKU_KN", S}, {"PAR_CIS", S}, {"PAR_POD", S}, {"PAR_DIL", S}, {"CP_P0r", R},
                             {"CP_CAST", S}, {"DRUH_POZ", S}});
  return r;
}

const TRozlozeni& TLesniPlosnyNeporostniPrvek::Rozlozeni() {
  // These two fields are common to the non-stand kinds below. VYUZITI is the stored name, and
  // BZL_DRUH, JP_DRUH and OP_DRUH are further names for the same text.
  static const TRozlozeni r(&TLesniPlosnyPrvek::Rozlozeni(),
                            {{"VYUZITI|BZL_DRUH|JP_DRUH|OP_DRUH", S}, {"INV_CIS|INV_CIS_BZL|INV_CIS_JP|INV_CIS_OST", S}});
  return r;
}

const TRozlozeni& TBezlesi::Rozlozeni() {
  static const TRozlozeni r(&TLesniPlosnyNeporostniPrvek::Rozlozeni(), {{"BZL", I}, {"BZL_VYUZ", S}});
  return r;
}

const TRozlozeni& TJinyPozemek::Rozlozeni() {
  // DRUH_POZ is declared here and again in TOstatni, not in their shared parent, so TBezlesi gets
  // no such field from this chain.
  static const TRozlozeni r(&TLesniPlosnyNeporostniPrvek::Rozlozeni(),
                            {{"JP", I}, {"JP_PUPFL", S}, {"DRUH_POZ|DRUH_POZ_JP", S}, {"JP_VYUZ", S}});
  return r;
}

const TRozlozeni& TOstatni::Rozlozeni() {
  // OST comes first in "OST|OP", so the setter registered for OST also takes writes made through
  // OP.
  static const TRozlozeni r(&TLesniPlosnyNeporostniPrvek::Rozlozeni(),
                            {{"OST|OP", I}, {"DRUH_POZ|DRUH_POZ_OST", S}, {"OST_VYUZ|OP_VYUZ", S}});
  return r;
}

const TRozlozeni& TEtaz::Rozlozeni() {
  // Some areas have a boolean companion in its own slot, such as TO_P with TO_PMenit, and writing
  // one slot directly leaves the other alone. TBH_P_VUZ is an alias inside the table, whereas a
  // name like ETAZ_XML is not listed and is handled as a computed property.
  static const TRozlozeni r(
      &TLesniPrvek::Rozlozeni(),
      {{"ETAZ", S},        {"ETAZ_nactene", S}, {"HS", I},          {"ETAZ_PP", R},    {"ETAZ_PS", R},
       {"ETAZ_PSMenit", B}, {"PODIL_ET", I},    {"OBMYTI", I},      {"OBN_DOBA", I},   {"POC_OBNOVY", I},
       {"VEK", I},         {"ZAKM", I},         {"KVAL_HS", I},     {"M_Z_ZASOBY", I}, {"M_TEZ_PROC", I},
       {"ODVOZ_TEZ", S},   {"Rok_zjisteni_zasoby", I}, {"MZD", I}, {"HOSP_TV", S},    {"EtVedle", S},
       {"EKOL_HOD", S},    {"STR_VRS", S},      {"PRO_P", R},       {"PRO_PMenit", B}, {"PRO_NAL", S},
       {"PRO_POC", I},     {"TV_P", R},         {"TV_PMenit", B},   {"TV_NAL", S},     {"TV_POC", I},
       {"TO_P", R},        {"TO_PMenit", B},    {"TO_NAL", S},      {"TO_DUVOD", S},   {"TO_ZPUSOB", S},
       {"TBH_P|TBH_P_VUZ", R}, {"ProcentoTBH", I}, {"TVYB_P", R},   {"TVYB_NAL", S},   {"ZP_TEZ_ST", I},
       {"TER_TYP_ST", I},  {"NALEH_ST", I},     {"ChybaHSDleZUD", S}, {"PlochaZalesneniMenit", B},
       {"Podil_TO_P", R}});
  return r;
}

const TRozlozeni& TDrevina::Rozlozeni() {
  // Names such as POCET_KMENUed and FFPLOCHA_DREVINY are second names of one slot, not separate
  // values. The text fields ZPZADZAS and ZpZadTV are slots, while the enumerations ZpZadZasT and
  // ZpZadTVT are registered in ClassInfo.
  static const TRozlozeni r(
      &TLesniPrvek::Rozlozeni(),
      {{"DR_ZKR", S},     {"ZAST", I},          {"TLOUSTKA", I},     {"VYSKA", I},      {"BON_A", I},
       {"ZAS_TAB_HA", I}, {"DR_ZAS_HA", I},     {"DR_ZAS_CEL", I},   {"POCET_KMENU|POCET_KMENUed", I},
       {"VYCETNI_ZAKLADNA|VYCETNI_ZAKLADNAed", R}, {"GEN_KLAS", S},  {"VYB_STR", S},    {"DR_PUVOD", S},
       {"IMISE", S},      {"PROC_SOUS", I},     {"DR_KVAL", S},      {"BON_R", I},      {"Vi", R},
       {"METODA_ZJISTENI_PRIRUSTU", I},         {"DR_CBP", I},       {"PLOCHA_DREVINY|FFPLOCHA_DREVINY", R},
       {"POC_JEHL|ROCNIKY_JEHLIC", I},          {"ZPZADZAS", S},     {"DR_STAV_ZPRAC", S}, {"DR_TV", I},
       {"N_ProcentoTV", I}, {"N_ObjemHaTV", I}, {"ZpZadTV", S},      {"TV_STAV_ZPRAC", S}, {"DR_TO", I},
       {"ZpZadTO", S},    {"TO_STAV_ZPRAC", S}, {"DR_TVYB", I},      {"ZDR_REP", S},    {"TVyb", I},
       {"TL8_16", I},     {"TL16_24", I},       {"TL24_36", I},      {"TL36_52", I},    {"TL52_72", I},
       {"TL72_plus", I},  {"GEN_PUVOD", I},     {"GEN_PUVOD_OBLAST", S}, {"RS_KLON", I}, {"HK", I},
       {"Volny", I},      {"JedinaProTO_P", B}, {"JedinaProTV_P", B}, {"Id_TV", I},     {"Id_TO", I}});
  return r;
}

const TRozlozeni& TZalesneni::Rozlozeni() {
  // TZalesneni keeps its own ZAL_DRUH. The property of the same name on TEtaz is computed through
  // GetZAL_DRUH and SetZAL_DRUH and has no slot in that class's table.
  static const TRozlozeni r(&TLesniPrvek::Rozlozeni(),
                            {{"ZAL_DRUH", S}, {"ZAL_P", R}, {"ZAL_DR", S}, {"ZAL_DR_P", I}, {"ZpZadZal", I}});
  return r;
}

const TRozlozeni& TPoskozeni::Rozlozeni() {
  static const TRozlozeni r(&TLesniPrvek::Rozlozeni(), {{"POSKOZ_D", I}, {"POSKOZ_R", I}, {"POSKOZ_ST", I}});
  return r;
}

const TRozlozeni& TKategorie1::Rozlozeni() {
  static const TRozlozeni r(&TLesniPrvek::Rozlozeni(), {{"KATEGORIE", S}});
  return r;
}

const TRozlozeni& TZvlSt::Rozlozeni() {
  static const TRozlozeni r(&TLesniPrvek::Rozlozeni(), {{"ZVL_STATUT", S}, {"Z_Porostu", B}});
  return r;
}

const TRozlozeni& TOrg_Uroven::Rozlozeni() {
  static const TRozlozeni r(&TLesniPrvek::Rozlozeni(), {{"ORG_UROVEN", I}});
  return r;
}

// --- metaclasses

const TMetaClass& TLesniPrvek::ClassInfo() {
  // The callback claims the one object row and lets the others through. GetciselRovez returns a
  // more general type, so the dynamic_cast yields null if the object is of another class. The null
  // setter makes the property read-only.
  static const TMetaClass meta = Trida<TLesniPrvek>(
      "TLesniPrvek", {}, {},
      [](TClassBuilder<TLesniPrvek>& b, const TRadekV& v) {
        if (std::string(v.Jmeno) != "ciselRovez") return false;
        b.Object<TCiselRovez>("ciselRovez", [](TLesniPrvek& e) { return dynamic_cast<TCiselRovez*>(e.GetciselRovez()); },
                              nullptr);
        return true;
      });
  return meta;
}

const TMetaClass& TLesniSlozenyPrvek::ClassInfo() {
  static const TMetaClass meta = Trida<TLesniSlozenyPrvek>("TLesniSlozenyPrvek", {}, {}, kBezObjektu);
  return meta;
}

const TMetaClass& TLHC::ClassInfo() {
  static const TMetaClass meta = Trida<TLHC>("TLHC", {}, {}, kBezObjektu);
  return meta;
}

const TMetaClass& TLHCMoje::ClassInfo() {
  // Built without Trida because it adds no properties. It still needs its own ClassInfo so that
  // objects are reported under the name TLHCMoje; the other classes ending in Moje follow the same
  // pattern.
  static const TMetaClass meta = TClassBuilder<TLHCMoje>("TLHCMoje", "model").Build();
  return meta;
}

const TMetaClass& TMajitel::ClassInfo() {
  static const TMetaClass meta = Trida<TMajitel>("TMajitel", {}, {}, kBezObjektu);
  return meta;
}

const TMetaClass& TOddeleni::ClassInfo() {
  // Writes to ODD go through SetODD instead of straight into the slot. The property interface
  // carries 64-bit integers, so the value is narrowed to 32 bits on the way.
  static const TMetaClass meta = Trida<TOddeleni>(
      "TOddeleni",
      {{.Jmeno = "ODD", .PisI = [](TLesniPrvek& e, std::int64_t v) { Jako<TOddeleni>(e).SetODD(static_cast<std::int32_t>(v)); }}},
      {{.Jmeno = "OwnerLHC_KOD", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return Jako<TOddeleni>(e).GetOwnerLHC_KOD(); }},
       {.Jmeno = "OwnerLHC_NAZ", .CtiS = [](TLesniPrvek& e) { return Jako<TOddeleni>(e).GetOwnerLHC_NAZ(); }}},
      [](TClassBuilder<TOddeleni>& b, const TRadekV& v) {
        // The three object rows are recognised by name; any other name must return false, or the
        // row would be lost without being registered. An object property added to the table needs
        // a branch here.
        const std::string n = v.Jmeno;
        if (n == "DilecMN") b.Object<TDilecMN>(n, &TOddeleni::GetDilecMN, nullptr);
        else if (n == "SmazanyDilecMN") b.Object<TDilecMN>(n, &TOddeleni::GetSmazanyDilecMN, nullptr);
        else if (n == "Dilec") b.Object<TDilec>(n, &TOddeleni::GetDilec, nullptr);
        else return false;
        return true;
      },
      +[](TClassBuilder<TOddeleni>& b) {
        // ODD_ID gives access to the record number behind GetRId and SetRId and is not stored. It
        // is registered between the stored and the computed properties. The unary plus turns the
        // lambda into the plain function pointer that navic expects.
        b.Integer("ODD_ID", [](TOddeleni& e) { return e.GetRId(); }, [](TOddeleni& e, std::int64_t v) {
           e.SetRId(static_cast<std::int32_t>(v));
         }).Stored(false);
      });
  return meta;
}

const TMetaClass& TOddeleniMoje::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TOddeleniMoje>("TOddeleniMoje", "model").Build();
  return meta;
}

const TMetaClass& TDilec::ClassInfo() {
  // DIL is written through SetDIL, while both designations are read-only bodies: they supply no
  // setter.
  static const TMetaClass meta = Trida<TDilec>(
      "TDilec", {{.Jmeno = "DIL", .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<TDilec>(e).SetDIL(v); }}},
      {{.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<TDilec>(e).GetCeleOznaceni(); }},
       {.Jmeno = "CeleOznaceniKratce", .CtiS = [](TLesniPrvek& e) { return Jako<TDilec>(e).GetCeleOznaceniKratce(); }}},
      kBezObjektu);
  return meta;
}

const TMetaClass& TDilecMoje::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TDilecMoje>("TDilecMoje", "model").Build();
  return meta;
}

const TMetaClass& TPorost::ClassInfo() {
  // The region setters keep their slot in a static inside the lambda, so the lookup by name
  // happens on the first write only. POR_TEXT_Xml and POR_TEXT_Vse share one getter and always
  // give the same text.
  static const TMetaClass meta = Trida<TPorost>(
      "TPorost", {{.Jmeno = "POR", .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<TPorost>(e).SetPOR(v); }},
                  {.Jmeno = "LES_OBL", .PisS = [](TLesniPrvek& e, const std::string& v) {
                    static const int slot = TPorost::Rozlozeni().SlotPodleJmena("LES_OBL");
                    UlozOblast(e, slot, v);
                  }},
                  {.Jmeno = "LES_PODOBL", .PisS = [](TLesniPrvek& e, const std::string& v) {
                    static const int slot = TPorost::Rozlozeni().SlotPodleJmena("LES_PODOBL");
                    UlozOblast(e, slot, v);
                  }}},
      {{.Jmeno = "POR_TEXT_1Radek", .CtiS = [](TLesniPrvek& e) { return Jako<TPorost>(e).GetPOR_TEXT_1Radek(); }},
       {.Jmeno = "POR_TEXT_Vse", .CtiS = [](TLesniPrvek& e) { return Jako<TPorost>(e).GetPOR_TEXT_Vse(); }},
       {.Jmeno = "POR_TEXT_Xml", .CtiS = [](TLesniPrvek& e) { return Jako<TPorost>(e).GetPOR_TEXT_Vse(); }},
       {.Jmeno = "POR_TEXT_Vse_BezZavin", .CtiS = [](TLesniPrvek& e) { return Jako<TPorost>(e).GetPOR_TEXT_Vse_BezZavin(); }},
       {.Jmeno = "HlavniKATEGORIE", .CtiS = [](TLesniPrvek& e) { return Jako<TPorost>(e).GetHlavniKATEGORIE(); }},
       {.Jmeno = "HlavniZVL_STATUT", .CtiS = [](TLesniPrvek& e) { return Jako<TPorost>(e).GetHlavniZVL_STATUT(); }},
       {.Jmeno = "CisHlKATEG", .CtiS = [](TLesniPrvek& e) { return Jako<TPorost>(e).GetCisHlKATEG(); }},
       {.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<TPorost>(e).GetCeleOznaceni(); }},
       {.Jmeno = "CeleOznaceniKratce", .CtiS = [](TLesniPrvek& e) { return Jako<TPorost>(e).GetCeleOznaceniKratce(); }}},
      [](TClassBuilder<TPorost>& b, const TRadekV& v) {
        // POR_TEXT is handed out as a list-of-lines object and has no setter, so the list itself
        // cannot be replaced through the property.
        if (std::string(v.Jmeno) != "POR_TEXT") return false;
        b.Object<framework::TStringLines>("POR_TEXT", &TPorost::GetPOR_TEXT, nullptr);
        return true;
      });
  return meta;
}

const TMetaClass& TPorostMoje::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPorostMoje>("TPorostMoje", "model").Build();
  return meta;
}

const TMetaClass& TLesniPlosnyPrvek::ClassInfo() {
  static const TMetaClass meta = Trida<TLesniPlosnyPrvek>(
      "TLesniPlosnyPrvek", {}, {}, [](TClassBuilder<TLesniPlosnyPrvek>& b, const TRadekV& v) {
        // The three code lists are registered at the common parent, read-only, so descendants get
        // them without callbacks of their own.
        const std::string n = v.Jmeno;
        if (n == "EVL_KODmn") b.Object<TNasobny_LongIntMN>(n, &TLesniPlosnyPrvek::GetEVL_KODmn, nullptr);
        else if (n == "NPP_KODmn") b.Object<TNasobny_LongIntMN>(n, &TLesniPlosnyPrvek::GetNPP_KODmn, nullptr);
        else if (n == "NPR_KODmn") b.Object<TNasobny_LongIntMN>(n, &TLesniPlosnyPrvek::GetNPR_KODmn, nullptr);
        else return false;
        return true;
      });
  return meta;
}

const TMetaClass& TPorostniSkupina::ClassInfo() {
  using P = TPorostniSkupina;
  // DAN is turned to upper case before it is stored, so "a1" is kept as "A1"; PSK goes through
  // SetPSK. Ozn reads the same value as PSK. TVL is a computed value here, whereas in TPorost it
  // is a second name of POR.
  static const TMetaClass meta = Trida<P>(
      "TPorostniSkupina",
      {{.Jmeno = "PSK", .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<P>(e).SetPSK(v); }},
       {.Jmeno = "DAN", .PisS = [](TLesniPrvek& e, const std::string& v) {
          static const int slot = P::Rozlozeni().SlotPodleJmena("DAN");
          e.NastavS(slot, sys::Upper(v));
        }}},
      {{.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<P>(e).GetCeleOznaceni(); }},
       {.Jmeno = "CeleOznaceniKratce", .CtiS = [](TLesniPrvek& e) { return Jako<P>(e).GetCeleOznaceniKratce(); }},
       {.Jmeno = "Ozn", .CtiS = [](TLesniPrvek& e) { return Jako<P>(e).GetPSK(); }},
       {.Jmeno = "JePritomenNMD_DTO", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return Jako<P>(e).GetJePritomenNMD_DTO(); }},
       {.Jmeno = "NMD_Text", .CtiS = [](TLesniPrvek& e) { return Jako<P>(e).GetNMD_Text(); }},
       {.Jmeno = "DTO_Text", .CtiS = [](TLesniPrvek& e) { return Jako<P>(e).GetDTO_Text(); }},
       {.Jmeno = "Poznamka_Text", .CtiS = [](TLesniPrvek& e) { return Jako<P>(e).GetPoznamka_Text(); }},
       {.Jmeno = "TYP_POR", .CtiS = [](TLesniPrvek& e) { return Jako<P>(e).GetTYP_POR(); }},
       {.Jmeno = "STP", .CtiS = [](TLesniPrvek& e) { return Jako<P>(e).GetSTP(); }},
       {.Jmeno = "TVL", .CtiS = [](TLesniPrvek& e) { return Jako<P>(e).GetTVL(); }}},
      kBezObjektu);
  return meta;
}

const TMetaClass& TPorostniSkupinaMoje::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPorostniSkupinaMoje>("TPorostniSkupinaMoje", "model").Build();
  return meta;
}

const TMetaClass& TCastParcely::ClassInfo() {
  static const TMetaClass meta = Trida<TCastParcely>("TCastParcely", {}, {}, kBezObjektu);
  return meta;
}

const TMetaClass& TLesniPlosnyNeporostniPrvek::ClassInfo() {
  static const TMetaClass meta = Trida<TLesniPlosnyNeporostniPrvek>("TLesniPlosnyNeporostniPrvek", {}, {}, kBezObjektu);
  return meta;
}

namespace {
// Builds the three designation bodies shared by the non-stand classes. T must be the class being
// registered, since the bodies cast to it unchecked. The vector is returned by value and needed
// only while Trida runs.
template <class T>
std::vector<TTelo> TelaNeporostni() {
  return {{.Jmeno = "Ozn", .CtiS = [](TLesniPrvek& e) { return Jako<T>(e).GetOzn(); }},
          {.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<T>(e).GetCeleOznaceni(); }},
          {.Jmeno = "CeleOznaceniKratce", .CtiS = [](TLesniPrvek& e) { return Jako<T>(e).GetCeleOznaceniKratce(); }}};
}
}  // namespace

const TMetaClass& TBezlesi::ClassInfo() {
  // SetBZL is attached to the first name of its field; the remaining fields, inherited ones
  // included, get no setter from this list.
  static const TMetaClass meta = Trida<TBezlesi>(
      "TBezlesi",
      {{.Jmeno = "BZL", .PisI = [](TLesniPrvek& e, std::int64_t v) { Jako<TBezlesi>(e).SetBZL(static_cast<std::int32_t>(v)); }}},
      TelaNeporostni<TBezlesi>(), kBezObjektu);
  return meta;
}

const TMetaClass& TJinyPozemek::ClassInfo() {
  static const TMetaClass meta = Trida<TJinyPozemek>(
      "TJinyPozemek",
      {{.Jmeno = "JP", .PisI = [](TLesniPrvek& e, std::int64_t v) { Jako<TJinyPozemek>(e).SetJP(static_cast<std::int32_t>(v)); }}},
      TelaNeporostni<TJinyPozemek>(), kBezObjektu);
  return meta;
}

const TMetaClass& TOstatni::ClassInfo() {
  // The entry for OST covers both names of the field, so OP needs no entry of its own.
  static const TMetaClass meta = Trida<TOstatni>(
      "TOstatni",
      {{.Jmeno = "OST", .PisI = [](TLesniPrvek& e, std::int64_t v) { Jako<TOstatni>(e).SetOST(static_cast<std::int32_t>(v)); }}},
      TelaNeporostni<TOstatni>(), kBezObjektu);
  return meta;
}

const TMetaClass& TEtaz::ClassInfo() {
  // ETAZ_XML has a body for both sides that leads to the same methods as ETAZ, so the fallback
  // through the stored text is not used for it. ZAL_P_VUZ reads the member FZAL_P_VUZ directly and
  // gets no setter here.
  static const TMetaClass meta = Trida<TEtaz>(
      "TEtaz", {{.Jmeno = "ETAZ", .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<TEtaz>(e).SetETAZ(v); }}},
      {{.Jmeno = "ZAL_DRUH", .CtiS = [](TLesniPrvek& e) { return Jako<TEtaz>(e).GetZAL_DRUH(); },
        .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<TEtaz>(e).SetZAL_DRUH(v); }},
       {.Jmeno = "ZAL_P_VUZ", .CtiR = [](TLesniPrvek& e) { return Jako<TEtaz>(e).FZAL_P_VUZ; }},
       {.Jmeno = "ETAZ_XML", .CtiS = [](TLesniPrvek& e) { return Jako<TEtaz>(e).GetETAZ(); },
        .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<TEtaz>(e).SetETAZ(v); }},
       {.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<TEtaz>(e).GetCeleOznaceni(); }},
       {.Jmeno = "TAG_NPS", .CtiS = [](TLesniPrvek& e) { return Jako<TEtaz>(e).GetTAG_NPS(); }}},
      kBezObjektu);
  return meta;
}

const TMetaClass& TDrevina::ClassInfo() {
  static const TMetaClass meta = Trida<TDrevina>(
      "TDrevina", {{.Jmeno = "DR_ZKR", .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<TDrevina>(e).SetDR_ZKR(v); }}},
      {{.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<TDrevina>(e).GetCeleOznaceni(); }}},
      [](TClassBuilder<TDrevina>& b, const TRadekV& v) {
        // Besides the damage objects this registers two enumerations. Their accessors cast between
        // the ordinal and the C++ enum without a table, so the listed names must keep the order of
        // the enum's values: "dleZast" is 0 and "dleVsCel" is 2. Inserting a name in the middle
        // would shift the meaning of those after it.
        const std::string n = v.Jmeno;
        if (n == "PoskozeniMN") b.Object<TPoskozeniMN>(n, &TDrevina::GetPoskozeniMN, nullptr);
        else if (n == "SmazanyPoskozeniMN") b.Object<TPoskozeniMN>(n, &TDrevina::GetSmazanyPoskozeniMN, nullptr);
        else if (n == "Poskozeni") b.Object<TPoskozeni>(n, &TDrevina::GetPoskozeni, nullptr);
        else if (n == "ZpZadZasT")
          b.Enum(n, "TZpZadZas",
                 {"dleZast", "dleVsHA", "dleVsCel", "DleKmenu", "DleKrZak", "dleZastVolne", "dleVyb_LesRizari", "dleNevim"},
                 [](TDrevina& d) -> std::int64_t { return static_cast<std::int64_t>(d.GetZpZadZasT()); },
                 [](TDrevina& d, std::int64_t v) { d.SetZpZadZasT(static_cast<TZpZadZas>(v)); });
        else if (n == "ZpZadTVT")
          b.Enum(n, "TZpZadTV", {"TVDleProc", "TVDleHA", "TVDleCEL"},
                 [](TDrevina& d) -> std::int64_t { return static_cast<std::int64_t>(d.GetZpZadTVT()); },
                 [](TDrevina& d, std::int64_t v) { d.SetZpZadTVT(static_cast<TZpZadTV>(v)); });
        else return false;
        return true;
      });
  return meta;
}

const TMetaClass& TZalesneni::ClassInfo() {
  // Only the species goes through a setter of the class. ZAL_P and ZAL_DR_P get none here and,
  // unless an overriding body exists, are written directly to their slots.
  static const TMetaClass meta = Trida<TZalesneni>(
      "TZalesneni", {{.Jmeno = "ZAL_DR", .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<TZalesneni>(e).SetZAL_DR(v); }}},
      {{.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<TZalesneni>(e).GetCeleOznaceni(); }}},
      kBezObjektu);
  return meta;
}

const TMetaClass& TPoskozeni::ClassInfo() {
  // POSKOZ_D is narrowed and passed to SetPOSKOZ_D; the other two fields have no setter in this
  // list.
  static const TMetaClass meta = Trida<TPoskozeni>(
      "TPoskozeni",
      {{.Jmeno = "POSKOZ_D", .PisI = [](TLesniPrvek& e, std::int64_t v) { Jako<TPoskozeni>(e).SetPOSKOZ_D(static_cast<std::int32_t>(v)); }}},
      {{.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<TPoskozeni>(e).GetCeleOznaceni(); }}},
      kBezObjektu);
  return meta;
}

const TMetaClass& TKategorie1::ClassInfo() {
  static const TMetaClass meta = Trida<TKategorie1>(
      "TKategorie1", {}, {{.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<TKategorie1>(e).GetCeleOznaceni(); }}},
      kBezObjektu);
  return meta;
}

const TMetaClass& TZvlSt::ClassInfo() {
  static const TMetaClass meta = Trida<TZvlSt>(
      "TZvlSt", {{.Jmeno = "ZVL_STATUT", .PisS = [](TLesniPrvek& e, const std::string& v) { Jako<TZvlSt>(e).SetZVL_STATUT(v); }}},
      {{.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<TZvlSt>(e).GetCeleOznaceni(); }}},
      kBezObjektu);
  return meta;
}

const TMetaClass& TOrg_Uroven::ClassInfo() {
  static const TMetaClass meta = Trida<TOrg_Uroven>(
      "TOrg_Uroven", {}, {{.Jmeno = "CeleOznaceni", .CtiS = [](TLesniPrvek& e) { return Jako<TOrg_Uroven>(e).GetCeleOznaceni(); }}},
      kBezObjektu);
  return meta;
}

const TMetaClass& TNasobny_LongInt::ClassInfo() {
  using C = TNasobny_LongInt;
  // Accessors are given as member pointers and the class is built without Trida, so it has neither
  // a layout nor computed rows. TNasobny_Vlastnik is registered the same way.
  static const TMetaClass meta =
      TClassBuilder<C>("TNasobny_LongInt", "model").Integer("CISLO_LongInt", &C::GetCISLO_LongInt, &C::SetCISLO_LongInt).Build();
  return meta;
}

const TMetaClass& TNasobny_Vlastnik::ClassInfo() {
  using C = TNasobny_Vlastnik;
  static const TMetaClass meta =
      TClassBuilder<C>("TNasobny_Vlastnik", "model").Integer("CISLO_TEL", &C::GetCISLO_TEL, &C::SetCISLO_TEL).Build();
  return meta;
}

// --- set classes: the current element under the row class's name

#define DOZIZI_SADA_META(Sada, Prvek, Vlastnost)                                                        \
  const TMetaClass& Sada::ClassInfo() {                                                                  \
    static const TMetaClass meta =                                                                       \
        TClassBuilder<Sada>(#Sada, "model").Object<Prvek>(Vlastnost, &Sada::GetAktualni, nullptr).Stored(false).Build(); \
    return meta;                                                                                         \
  }

// The class name is taken from the macro argument, so it cannot drift from the C++ name, but the
// property name is typed by hand and has to match what callers look up. The current element is
// read-only and not stored.
DOZIZI_SADA_META(TOddeleniMN, TOddeleni, "Oddeleni")
DOZIZI_SADA_META(TMajitelMN, TMajitel, "Majitel")
DOZIZI_SADA_META(TDilecMN, TDilec, "Dilec")
DOZIZI_SADA_META(TPorostMN, TPorost, "Porost")
DOZIZI_SADA_META(TBezlesiMN, TBezlesi, "Bezlesi")
DOZIZI_SADA_META(TJinyPozemekMN, TJinyPozemek, "JinyPozemek")
DOZIZI_SADA_META(TOstatniMN, TOstatni, "Ostatni")

const TMetaClass& TDrevinaMN::ClassInfo() {
  using C = TDrevinaMN;
  // Conifer and broadleaf totals come from one helper and differ only in the flag and in the field
  // summed. They are read-only and unstored, being recomputed from the set at each read.
  static const TMetaClass meta =
      TClassBuilder<C>("TDrevinaMN", "model")
          .Object<TDrevina>("Drevina", &C::GetAktualni, nullptr).Stored(false)
          .Integer("TV_jehlicnata", [](C& m) -> std::int64_t { return SumaDrevinDruhu(m, "DR_TV", true); }, nullptr).Stored(false)
          .Integer("TO_jehlicnata", [](C& m) -> std::int64_t { return SumaDrevinDruhu(m, "DR_TO", true); }, nullptr).Stored(false)
          .Integer("TV_listnata", [](C& m) -> std::int64_t { return SumaDrevinDruhu(m, "DR_TV", false); }, nullptr).Stored(false)
          .Integer("TO_listnata", [](C& m) -> std::int64_t { return SumaDrevinDruhu(m, "DR_TO", false); }, nullptr).Stored(false)
          .Build();
  return meta;
}

const TMetaClass& TZalesneniMN::ClassInfo() {
  using C = TZalesneniMN;
  // PlochaZalesneni is the only total that can be written, through SetPlochaZalesneni; the areas
  // by kind of tree are read-only. None of them is stored.
  static const TMetaClass meta =
      TClassBuilder<C>("TZalesneniMN", "model")
          .Object<TZalesneni>("Zalesneni", &C::GetAktualni, nullptr).Stored(false)
          .Float("PlochaZalesneni", [](C& m) { return PlochaZalesneni(m); }, [](C& m, double x) { SetPlochaZalesneni(m, x); }).Stored(false)
          .Float("Pl_Jehlicnata", [](C& m) { return PlochaZalesneniDruhu(m, true); }, nullptr).Stored(false)
          .Float("Pl_Listnata", [](C& m) { return PlochaZalesneniDruhu(m, false); }, nullptr).Stored(false)
          .Build();
  return meta;
}
// The remaining sets need nothing but their current element. TDrevinaMN and TZalesneniMN are
// written out by hand because the macro has no room for further properties.
DOZIZI_SADA_META(TPoskozeniMN, TPoskozeni, "Poskozeni")
DOZIZI_SADA_META(TCastParcelyMN, TCastParcely, "CastParcely")
DOZIZI_SADA_META(TEtazMN, TEtaz, "Etaz")
DOZIZI_SADA_META(TPorostniSkupinaMN, TPorostniSkupina, "PorostniSkupina")
DOZIZI_SADA_META(TOrg_UrovenMN, TOrg_Uroven, "Org_Uroven")
#undef DOZIZI_SADA_META

const TMetaClass& TKategorie1MN::ClassInfo() {
  using C = TKategorie1MN;
  // Reading and writing go under different names: the two properties starting with Nova have a
  // null getter and are write-only, while the joined texts are read-only. Code that walks all
  // properties must allow for a missing getter.
  static const TMetaClass meta =
      TClassBuilder<C>("TKategorie1MN", "model")
          .Object<TKategorie1>("Kategorie1", &C::GetAktualni, nullptr).Stored(false)
          .Integer("KATEGORIEint", [](C& m) -> std::int64_t { return m.GetKATEGORIEint(); }, nullptr).Stored(false)
          .String("KategorieVcetnePrekryvu", &C::GetKategorieVcetnePrekryvu, nullptr).Stored(false)
          .String("KategorieVcetnePrekryvuSMezerama", &C::GetKategorieVcetnePrekryvuSMezerama, nullptr).Stored(false)
          .String("NovaKategorieVcetnePrekryvu", nullptr, &C::SetNovaKategorieVcetnePrekryvu).Stored(false)
          .String("NovaKategorieVcetnePrekryvuSCarkama", nullptr, &C::SetNovaKategorieVcetnePrekryvuSCarkama).Stored(false)
          .Build();
  return meta;
}

const TMetaClass& TZvlStMN::ClassInfo() {
  using C = TZvlStMN;
  // Three of these properties only write, each through its own method, and ZvlStVcetnePrekryvu is
  // the one text to read back. Assigning to that name does nothing useful, since it has no setter.
  static const TMetaClass meta =
      TClassBuilder<C>("TZvlStMN", "model")
          .Object<TZvlSt>("ZvlSt", &C::GetAktualni, nullptr).Stored(false)
          .String("ZvlStVcetnePrekryvu", &C::GetZvlStVcetnePrekryvu, nullptr).Stored(false)
          .String("NovaZvlStVcetnePrekryvu", nullptr, &C::SetNovaZvlStVcetnePrekryvu).Stored(false)
          .String("NovaZvlStVcetnePrekryvuSCarkama", nullptr, &C::SetNovaZvlStVcetnePrekryvuSCarkama).Stored(false)
          .String("ZvlStVcetnePrekryvuBezMazani", nullptr, &C::SetZvlStVcetnePrekryvuBezMazani).Stored(false)
          .Build();
  return meta;
}

// --- tracked properties

namespace {
// The single list of protection names, used both by DoplnVlastnostiMN and by
// VytvorVlastnostiSOchranou. A name added here reaches both paths, in the same order.
const char* const kOchrana[] = {"EVL_KOD", "PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD",
                                "NPP_KOD", "NPR_KOD", "PP_KOD", "PR_KOD", "SCHU_KOD", "MNG_REZIM"};
// Takes the array by reference and lets the compiler deduce its length, so the count passed on
// always follows the list. Passing a plain pointer does not compile.
template <std::size_t N>
constexpr int Pocet(const char* const (&)[N]) {
  return static_cast<int>(N);
}
}  // namespace

// Appends the protection names to a tracked set that already exists. It does not create the set.
void TLesniPlosnyPrvek::DoplnVlastnostiMN() {
  TVlastnostiMN* mn = GetVlastnostiMN();
  // Without a set there is nothing to append to, so the user gets a message and the object is left
  // unchanged.
  if (!mn) {
    ui::Ui().ShowMessage("Pozor, vlastnosti nejdou doplnit, protože jsou nil");
    return;
  }
  for (const char* n : kOchrana) mn->SetNovyPrvek(n);
}

// Creates the set in one step from the class's own names followed by kOchrana, so callers need no
// separate call to DoplnVlastnostiMN.
void TLesniPlosnyPrvek::VytvorVlastnostiSOchranou(const char* const* jmena, int pocet) {
  // The protection names as DoplnVlastnostiMN appends them, in the set's one shared list.
  VytvorVlastnosti(jmena, pocet, kOchrana, Pocet(kOchrana));
}

// The name array is static, here and in the methods below, so the pointers passed on stay valid
// after the call.
void TDilec::VlastnostiMNCreate() {
  static const char* const k[] = {"DIL"};
  VytvorVlastnosti(k, Pocet(k));
}

// Uses the plain variant without protection names: TPorost descends from TLesniSlozenyPrvek, whose
// layout does not hold the protection codes. The list mixes stored fields such as POR with
// computed ones such as CisHlKATEG and POR_TEXT_Vse.
void TPorost::VlastnostiMNCreate() {
  static const char* const k[] = {"POR", "POR_P", "ORG_UROVEN2", "ORG_UROVEN1", "PAS_OHR", "ZVL_STATUT",
                                  "KAT_SPEC", "MAJ_DRUH", "MAJ_KOD", "POR_V", "ORG_UROVEN3", "DRUH_POZ",
                                  "SDR_POR", "OLH_98", "LES_OBL", "LES_PODOBL", "CisHlKATEG", "POR_TEXT_Vse"};
  VytvorVlastnosti(k, Pocet(k));
}

// Lists 28 names of its own; VytvorVlastnostiSOchranou passes the 12 protection names along, which
// makes 40. They should not be repeated here.
void TPorostniSkupina::VlastnostiMNCreate() {
  static const char* const k[] = {"PSK", "PSK_P", "PSK_P_VUZ", "KU_KOD", "KVAL_P", "SKUPPARC", "LES_URAD",
                                  "HOSP_ZP", "TER_TYP", "LT", "PSK_V", "PRIB_VZD", "CIL_HS", "StareOzn",
                                  "DAN", "POT_VLAST", "Uzivatel", "Terenni_skupina", "SLT", "PSK_TEXT", "Face",
                                  "BotanLok", "ZoolLok", "StupPrir", "TypManag", "PLT", "TxtNepis", "LVS"};
  VytvorVlastnostiSOchranou(k, Pocet(k));
}

// Names with the suffix _BZL are used where the general field has such an alias, so KVAL_P_BZL
// follows the slot of KVAL_P. Eighteen names here and 12 for protection make 30.
void TBezlesi::VlastnostiMNCreate() {
  static const char* const k[] = {"BZL", "MAJ_KOD_BZL", "MAJ_DRUH_BZL", "KU_KOD_BZL", "LES_URAD_BZL", "BZL_P_st",
                                  "BZL_V_st", "KVAL_P_BZL", "BZL_VYUZ", "BZL_DRUH", "POT_VLAST_BZL",
                                  "SKUPPARC_BZL", "INV_CIS_BZL", "LT_BZL", "SLT_BZL", "PLT_BZL", "CIL_HS_BZL",
                                  "LVS_BZL"};
  VytvorVlastnostiSOchranou(k, Pocet(k));
}

// Mirrors the list of TBezlesi with its own aliases and adds DRUH_POZ_JP, a field that TBezlesi
// does not declare: 19 names here, 31 with protection.
void TJinyPozemek::VlastnostiMNCreate() {
  static const char* const k[] = {"JP", "MAJ_KOD_JP", "MAJ_DRUH_JP", "KU_KOD_JP", "LES_URAD_JP", "JP_P_st",
                                  "JP_V_st", "KVAL_P_JP", "JP_VYUZ", "JP_DRUH", "POT_VLAST_JP", "SKUPPARC_JP",
                                  "DRUH_POZ_JP", "INV_CIS_JP", "LVS_JP", "LT_JP", "SLT_JP", "PLT_JP",
                                  "CIL_HS_JP"};
  VytvorVlastnostiSOchranou(k, Pocet(k));
}

// Shorter than its siblings: LT, SLT, PLT, CIL_HS and LVS have no alias ending in _OST in the
// shared layout and are not tracked here. The usage field appears under its alias OP_DRUH.
void TOstatni::VlastnostiMNCreate() {
  static const char* const k[] = {"OST", "MAJ_KOD_OST", "MAJ_DRUH_OST", "KU_KOD_OST", "LES_URAD_OST",
                                  "OST_P_st", "OST_V_st", "KVAL_P_OST", "OST_VYUZ", "POT_VLAST_OST",
                                  "SKUPPARC_OST", "DRUH_POZ_OST", "OP_DRUH", "INV_CIS_OST"};
  VytvorVlastnostiSOchranou(k, Pocet(k));
}

// A tracked name need not be a stored field. Beside slots like VEK there are computed names like
// ZAL_DRUH and ZAL_P_VUZ, and TBH_P_VUZ is an alias of the stored TBH_P.
void TEtaz::VlastnostiMNCreate() {
  static const char* const k[] = {
      "ETAZ", "ETAZ_PS", "MZDi", "ZAL_DRUH", "TO_DUVOD", "TO_ZPUSOB", "TO_NAL", "TV_NAL", "TV_POC", "PRO_NAL",
      "PRO_POC", "Rok_zjisteni_zasoby", "M_Z_ZASOBY", "KVAL_HS", "ZAKM", "VEK", "HS", "ETAZ_PP", "PODIL_ET",
      "OBMYTI", "OBN_DOBA", "Etaz_ZAS_HA", "Etaz_ZAS_CELK", "PRO_P", "TV_P_VUZ", "TO_P_VUZ", "TBH_P_VUZ",
      "ProcentoTBH", "EtazN_ObjemHaTV", "Etaz_TV", "Etaz_TO", "ZAL_P", "HOSP_TV", "EtVedle", "ZAL_P_VUZ", "MZDs"};
  VytvorVlastnosti(k, Pocet(k));
}

// Nearly a copy of the start of the class's layout, but Poskozeni_Ciselne_Prelamane is not a field
// of that table, so a renamed layout entry has to be changed here by hand as well.
void TDrevina::VlastnostiMNCreate() {
  static const char* const k[] = {"DR_ZKR", "ZAST", "TLOUSTKA", "VYSKA", "BON_A", "ZAS_TAB_HA", "DR_ZAS_HA",
                                  "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA", "GEN_KLAS", "DR_PUVOD",
                                  "IMISE", "PROC_SOUS", "DR_KVAL", "VYB_STR", "N_ProcentoTV", "N_ObjemHaTV",
                                  "DR_TV", "DR_TO", "Poskozeni_Ciselne_Prelamane", "GEN_PUVOD",
                                  "GEN_PUVOD_OBLAST", "RS_KLON"};
  VytvorVlastnosti(k, Pocet(k));
}

// The area is listed as ZAL_P_st, not under its stored name ZAL_P. Cutting the suffix "_st" leads
// back to that field, as ZakladniJmeno does.
void TZalesneni::VlastnostiMNCreate() {
  static const char* const k[] = {"ZAL_DR", "ZAL_DR_P", "ZAL_P_st"};
  VytvorVlastnosti(k, Pocet(k));
}

// POSKOZ_ST is a stored field too but is left out of the tracked names.
void TPoskozeni::VlastnostiMNCreate() {
  static const char* const k[] = {"POSKOZ_D", "POSKOZ_R"};
  VytvorVlastnosti(k, Pocet(k));
}

void TKategorie1::VlastnostiMNCreate() {
  static const char* const k[] = {"KATEGORIE"};
  VytvorVlastnosti(k, Pocet(k));
}

// Only the status text is tracked; the flag Z_Porostu is stored without being listed.
void TZvlSt::VlastnostiMNCreate() {
  static const char* const k[] = {"ZVL_STATUT"};
  VytvorVlastnosti(k, Pocet(k));
}

}  // namespace dozizi::model
