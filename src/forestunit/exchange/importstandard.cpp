// importstandard.cpp — the importer of exchange-standard rows and the owner walkers (importstandard.h).
#include "forestunit/exchange/importstandard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/ciselnik.h"
#include "common/designations.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/standardformat.h"
#include "framework/classinfo.h"
#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "framework/superlist.h"
#include "framework/typeelement.h"
#include "model/calc/pravidla.h"
#include "model/codelists/majetky.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/sys/hodnotydane.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"
#include "platform/ui/hlasenihodnot.h"
#include "platform/ui/interaction.h"

namespace dozizi::forestunit::exchange {

using model::TLesniPrvek;

namespace {

// --- the columns the importer knows

enum class TSl : int {
  // header (key pass)
  LHC_KOD, LHC_NAZ, LHP_OD, LHP_DO, LHP_Z_OD, LHP_Z_DO, LHP_Z_VUZ, LHP_VUZ, LHP_LIC, LHP_Z_LIC, ETAT_TV,
  ETAT_TO, ETAT, ETAT_TVYB, TEZ_PROC, NOR_PAS, LHC_PN_PRO, LHC_IND, LHC_MAX, MVYCH_DO40,
  // keys
  ODD, DIL, POR, PSK, ETAZ, DR_ZKR, BZL, JP,
  // stand
  SDR_POR, MAJ_KOD, MAJ_DRUH, KATEGORIE, ORG_UROVEN, KAT_SPEC, PAS_OHR, LES_OBL, ZVL_STATUT, OLH, POR_TEXT,
  // stand group
  PSK_P0, PSK_V, PSK_P, SLT, TER_TYP, LT, DAN, PRIB_VZD, HOSP_ZP, PSK_TEXT, ETAZ_TEXT,
  // by file
  KVAL_P, KAT_PAR_KOD, KU_KOD, LES_URAD,
  // non-forest and other use
  BZL_P0, BZL_P, BZL_V, BZL_VYUZ, BZL_DRUH, JP_PUPFL, JP_P0, JP_P, JP_V, DRUH_POZ, JP_VYUZ, JP_DRUH,
  // storey
  ETAZ_PS, ETAZ_PP, PRO_P, TV_P, TO_P, TVYB_P, HS, OBMYTI, OBN_DOBA, POC_OBNOVY, VEK, ZAKM, M_Z_ZASOBY,
  M_TEZ_PROC, PRO_POC, TV_POC, MZD, ODVOZ_TEZ, HOSP_TV, PRO_NAL, TV_NAL, TO_NAL, TO_DUVOD, TO_ZPUSOB, TVYB_NAL,
  ZAL_DRUH, ZAL_DR, ZAL_P, ZAL_DR_P,
  // species
  DR_PUVOD, GEN_KLAS, VYB_STR, DR_KVAL, ZAST, VYSKA, TLOUSTKA, PROC_SOUS, BON_R, DR_TVYB, BON_A, DR_ZAS_HA,
  DR_ZAS_CEL, DR_ZAS_TAB, DR_TV, DR_TO, IMISE, POSKOZ_D, POSKOZ_R,
  Pocet
};

const char* const kJmena[] = {
    "LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO", "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_VUZ", "LHP_VUZ", "LHP_LIC",
    "LHP_Z_LIC", "ETAT_TV", "ETAT_TO", "ETAT", "ETAT_TVYB", "TEZ_PROC", "NOR_PAS", "LHC_PN_PRO", "LHC_IND", "LHC_MAX",
    "MVYCH_DO40",
    "ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "BZL", "JP",
    "SDR_POR", "MAJ_KOD", "MAJ_DRUH", "KATEGORIE", "ORG_UROVEN", "KAT_SPEC", "PAS_OHR", "LES_OBL", "ZVL_STATUT",
    "OLH", "POR_TEXT",
    "PSK_P0", "PSK_V", "PSK_P", "SLT", "TER_TYP", "LT", "DAN", "PRIB_VZD", "HOSP_ZP", "PSK_TEXT", "ETAZ_TEXT",
    "KVAL_P", "KAT_PAR_KOD", "KU_KOD", "LES_URAD",
    "BZL_P0", "BZL_P", "BZL_V", "BZL_VYUZ", "BZL_DRUH", "JP_PUPFL", "JP_P0", "JP_P", "JP_V", "DRUH_POZ",
    "JP_VYUZ", "JP_DRUH",
    "ETAZ_PS", "ETAZ_PP", "PRO_P", "TV_P", "TO_P", "TVYB_P", "HS", "OBMYTI", "OBN_DOBA", "POC_OBNOVY", "VEK",
    "ZAKM", "M_Z_ZASOBY", "M_TEZ_PROC", "PRO_POC", "TV_POC", "MZD", "ODVOZ_TEZ", "HOSP_TV", "PRO_NAL", "TV_NAL",
    "TO_NAL", "TO_DUVOD", "TO_ZPUSOB", "TVYB_NAL", "ZAL_DRUH", "ZAL_DR", "ZAL_P", "ZAL_DR_P",
    "DR_PUVOD", "GEN_KLAS", "VYB_STR", "DR_KVAL", "ZAST", "VYSKA", "TLOUSTKA", "PROC_SOUS", "BON_R", "DR_TVYB",
    "BON_A", "DR_ZAS_HA", "DR_ZAS_CEL", "DR_ZAS_TAB", "DR_TV", "DR_TO", "IMISE", "POSKOZ_D", "POSKOZ_R"};
static_assert(std::size(kJmena) == static_cast<std::size_t>(TSl::Pocet));

// The column of an upper-cased name; −1 for a column the importer does not know.
int Sloupec(const std::string& jmeno) {
  static const std::unordered_map<std::string, int> mapa = [] {
    std::unordered_map<std::string, int> m;
    for (int i = 0; i < static_cast<int>(TSl::Pocet); ++i) m.emplace(kJmena[i], i);
    return m;
  }();
  const auto it = mapa.find(jmeno);
  return it == mapa.end() ? -1 : it->second;
}

// The column of an entry's name, in any case of its letters (the reader upper-cases the names
// already).
int SloupecJmena(const std::string& jmeno) {
  const int sloupec = Sloupec(jmeno);
  return sloupec >= 0 ? sloupec : Sloupec(sys::UpperAscii(jmeno));
}

// --- writing values into elements

// The stored field of a name in a layout and its bases (any of its names), found once per layout.
struct TPoleTridy {
  int Slot = -1;
  model::TDruhPole Druh = model::TDruhPole::Text;
};

// The answers asked for row after row, kept in front of the full look-up by the same key: the layout and
// the name's address (the importer's own constant texts).
struct TKlicPole {
  const model::TRozlozeni* R;
  const char* J;
  bool operator==(const TKlicPole& o) const { return R == o.R && J == o.J; }
};
struct THashPole {
  std::size_t operator()(const TKlicPole& k) const {
    return std::hash<const void*>()(k.R) * 31u + std::hash<const void*>()(k.J);
  }
};
struct TPosledniPole {
  TKlicPole Klic{nullptr, nullptr};
  TPoleTridy Pole;
};
constexpr std::size_t kPosledniPole = 2048;
std::array<TPosledniPole, kPosledniPole> gPosledniPole;

// The place of a key in the table in front: the key's bits mixed, so that the few layouts and the
// column names spread over the whole table.
std::size_t MistoPole(const TKlicPole& k) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(THashPole()(k)) * 0x9E3779B97F4A7C15u) >> 53) &
         (kPosledniPole - 1);
}

[[gnu::noinline]] TPoleTridy NajdiPoleZnovu(const TKlicPole& klic) {
  static std::unordered_map<TKlicPole, TPoleTridy, THashPole> cache;
  TPosledniPole& p = gPosledniPole[MistoPole(klic)];
  if (const auto it = cache.find(klic); it != cache.end()) {
    p = {klic, it->second};
    return it->second;
  }
  TPoleTridy vysledek;
  for (const model::TRozlozeni* r = klic.R; r && vysledek.Slot < 0; r = r->Predek()) {
    for (std::size_t i = 0; i < r->Pole().size() && vysledek.Slot < 0; ++i) {
      for (const std::string& n : model::TRozlozeni::Jmena(r->Pole()[i])) {
        if (n == klic.J) {
          vysledek.Slot = r->Slot(static_cast<int>(i));
          vysledek.Druh = r->Pole()[i].Druh;
          break;
        }
      }
    }
  }
  cache.emplace(klic, vysledek);
  p = {klic, vysledek};
  return vysledek;
}

TPoleTridy NajdiPole(const model::TRozlozeni& rozlozeni, const char* jmeno) {
  const TKlicPole klic{&rozlozeni, jmeno};
  const TPosledniPole& p = gPosledniPole[MistoPole(klic)];
  if (p.Klic == klic) return p.Pole;
  return NajdiPoleZnovu(klic);
}

// The published property of a name in a class (nil when there is none), found once per class and
// name. The names are the importer's own constant texts (the column table and literals), so an answer
// is kept by the class and the name's address alone, in a small table asked row after row.
const framework::TPropInfo* VlastnostTridy(const framework::TMetaClass& trida, const char* jmeno) {
  struct TNalezena {
    const framework::TMetaClass* Trida = nullptr;
    const char* Jmeno = nullptr;
    const framework::TPropInfo* Vlastnost = nullptr;
  };
  thread_local std::array<TNalezena, 1024> nalezene;
  // The two addresses mixed, so that the few classes and the names spread over the whole table.
  const std::size_t h = std::hash<const void*>()(&trida) * 31u + std::hash<const void*>()(jmeno);
  TNalezena& n = nalezene[(static_cast<std::uint64_t>(h) * 0x9E3779B97F4A7C15u) >> 54];
  if (n.Trida != &trida || n.Jmeno != jmeno) n = {&trida, jmeno, trida.FindProperty(jmeno)};
  return n.Vlastnost;
}

bool TextovaVlastnost(const framework::TPropInfo& p) {
  using framework::TTypeKind;
  return p.Kind == TTypeKind::tkString || p.Kind == TTypeKind::tkUString || p.Kind == TTypeKind::tkLString ||
         p.Kind == TTypeKind::tkWString;
}

// Through the published property (its setter); nothing when the class has no such property. The text
// of a number is made only for a property that takes text.
void SetrI(framework::TElement& e, const char* jmeno, std::int32_t v) {
  const framework::TPropInfo* p = VlastnostTridy(e.GetClass(), jmeno);
  if (!p) return;
  framework::TPropValue h;
  h.Ord = v;
  h.Float = static_cast<double>(v);
  if (TextovaVlastnost(*p)) h.Str = std::to_string(v);
  p->Write(e, h);
}
void SetrR(framework::TElement& e, const char* jmeno, double v) {
  const framework::TPropInfo* p = VlastnostTridy(e.GetClass(), jmeno);
  if (!p) return;
  framework::TPropValue h;
  // An integer property takes the whole part; a number beyond what a 64-bit whole number holds gives
  // the nearer end of that range (no number gives 0), which the property's own range then refuses.
  constexpr double kMez = 9223372036854775808.0;   // 2^63
  h.Ord = std::isnan(v)   ? 0
          : v >= kMez     ? std::numeric_limits<std::int64_t>::max()
          : v < -kMez     ? std::numeric_limits<std::int64_t>::min()
                          : static_cast<std::int64_t>(v);
  h.Float = v;
  if (TextovaVlastnost(*p)) h.Str = framework::FloatToText(v);
  p->Write(e, h);
}
void SetrS(framework::TElement& e, const char* jmeno, const std::string& v) {
  const framework::TPropInfo* p = VlastnostTridy(e.GetClass(), jmeno);
  if (!p) return;
  framework::TPropValue h;
  h.Str = v;
  p->Write(e, h);
}

// Straight into the stored field; a name without a stored field goes through the property.
void PoleI(TLesniPrvek& e, const char* jmeno, std::int32_t v) {
  const TPoleTridy p = NajdiPole(e.RozlozeniTridy(), jmeno);
  if (p.Slot < 0) return SetrI(e, jmeno, v);
  switch (p.Druh) {
    case model::TDruhPole::Cele: e.NastavI(p.Slot, v); break;
    case model::TDruhPole::Logicke: e.NastavI(p.Slot, v != 0 ? 1 : 0); break;
    case model::TDruhPole::Realne: e.NastavR(p.Slot, v); break;
    case model::TDruhPole::Text: e.NastavS(p.Slot, std::to_string(v)); break;
  }
}
void PoleR(TLesniPrvek& e, const char* jmeno, double v) {
  const TPoleTridy p = NajdiPole(e.RozlozeniTridy(), jmeno);
  if (p.Slot < 0) return SetrR(e, jmeno, v);
  switch (p.Druh) {
    case model::TDruhPole::Realne: e.NastavR(p.Slot, v); break;
    case model::TDruhPole::Cele:
    case model::TDruhPole::Logicke: e.NastavI(p.Slot, static_cast<std::int32_t>(v)); break;
    case model::TDruhPole::Text: e.NastavS(p.Slot, framework::FloatToText(v)); break;
  }
}
void PoleS(TLesniPrvek& e, const char* jmeno, const std::string& v) {
  const TPoleTridy p = NajdiPole(e.RozlozeniTridy(), jmeno);
  if (p.Slot < 0 || p.Druh != model::TDruhPole::Text) return SetrS(e, jmeno, v);
  e.NastavS(p.Slot, v);
}

// Nothing but blanks and control characters: an ASCII value is looked at where it is, without its
// trimmed copy.
bool Prazdne(const std::string& v) {
  bool ascii = true;
  for (const char c : v) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) ascii = false;
    else if (b > 32) return false;
  }
  return ascii || common::Trimmed(v).empty();
}

// Whether a stand's multi-value set holds a text already, as setting its parts (their names, then the
// value of each) would leave it: the stand columns repeat on every row of a file, and setting the same
// text again changes nothing. Only a one-character separator is looked at (the parts of the text are
// then plain); the rows are the set's own classes, whose value is a plain stored field.
bool KategorieRadku(framework::TElement& e, std::string_view cast) {
  if (&e.GetClass() != &model::TKategorie1::ClassInfo()) return false;
  return static_cast<model::TKategorie1&>(e).GetKATEGORIE() == cast;
}
bool UrovenRadku(framework::TElement& e, std::string_view cast) {
  if (&e.GetClass() != &model::TOrg_Uroven::ClassInfo()) return false;
  return std::to_string(static_cast<model::TOrg_Uroven&>(e).GetORG_UROVEN()) == cast;
}
bool DrziNasobne(model::TLesniMnozina& mn, const std::string& text, const std::string& oddelovac,
                 bool (*drziHodnotu)(framework::TElement&, std::string_view)) {
  if (text.empty() || oddelovac.size() != 1) return false;
  const std::string& predpona = mn.GetPredponaName();
  const int pocet = mn.GetCount();
  std::string_view zbytek = text;
  std::string jmeno;
  for (int i = 0; !zbytek.empty(); ++i) {
    const std::size_t at = zbytek.find(oddelovac[0]);
    const std::string_view cast = zbytek.substr(0, at);
    zbytek = at == std::string_view::npos ? std::string_view() : zbytek.substr(at + 1);
    if (i >= pocet) return false;
    framework::TElement* e = mn.Get(i);
    if (!e) return false;
    jmeno.assign(predpona);
    jmeno += ' ';
    jmeno += cast;
    if (!drziHodnotu(*e, cast) || e->GetName() != jmeno) return false;
  }
  return true;
}

// The class of the row carrier itself.
const framework::TMetaClass* const kTridaSeznamu = &framework::TStringListElement::ClassInfo();

}  // namespace

// --- TImportStandardPP_FST

const framework::TMetaClass& TImportStandardPP_FST::ClassInfo() {
  using C = TImportStandardPP_FST;
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TImportStandardPP_FST", "forestunit")
          .String("Oddelovac", &C::GetOddelovac, &C::SetOddelovac)
          .String("JmenoTextFile", &C::GetJmenoTextFile, &C::SetJmenoTextFile)
          .String("PUVOD_DAT_PP", &C::GetPUVOD_DAT_PP, &C::SetPUVOD_DAT_PP)
          .Boolean("Nastavuj", &C::GetNastavuj, &C::SetNastavuj)
          .Boolean("NevytvaretNoveOddeleni", &C::GetNevytvaretNoveOddeleni, &C::SetNevytvaretNoveOddeleni)
          .Build();
  return meta;
}

void TImportStandardPP_FST::SetJmenoTextFile(const std::string& s) {
  FJmenoTextFile = s;
  const std::string u = sys::UpperAscii(s);
  FSoubor = u == "PP.FST" ? TSoubor::PP : u == "PSK.FST" ? TSoubor::PSK : u == "BZL.FST" ? TSoubor::BZL
          : u == "JP.FST" ? TSoubor::JP : TSoubor::Jiny;
}

model::TLHC* TImportStandardPP_FST::LHC() const {
  if (!LesniCelek) return nullptr;
  if (auto* h = dynamic_cast<model::TLHC*>(LesniCelek)) return h;
  for (int i = 0; i < LesniCelek->GetCount(); ++i)
    if (auto* h = dynamic_cast<model::TLHC*>(LesniCelek->Get(i))) return h;
  return nullptr;
}

void TImportStandardPP_FST::ImportujRadek(TPrenasecZeStandarduData& ctenar) {
  FOddelovac = ctenar.GetOddelovacMeziNasobnymiHodnotami();
  SetInput(&ctenar);
  PruchodKlicu();
  PruchodHodnot();
}

void TImportStandardPP_FST::PruchodKlicu() {
  SetNastavuj(true);
  FMaZaznam = false;
  FZaznamJePlan = false;
  FHodnotyRadku.clear();
  FZaznamenavej = true;
  try {
    if (!PruchodKlicuCtenare()) DoIt();
  } catch (...) {
    FZaznamenavej = false;
    throw;
  }
  FZaznamenavej = false;
  FMaZaznam = true;
}

void TImportStandardPP_FST::PruchodHodnot() {
  SetNastavuj(false);
  FGenKlasDreviny = nullptr;
  if (!std::exchange(FMaZaznam, false)) {
    DoIt();
    OhlasGenKlas();
    return;
  }
  // What DoIt does before its walk; the walk's visits of the value columns are the notes.
  FLevel = 1;
  if (!GetInput()) return;
  PrepareWalk();
  for (const TZaznamSloupce& z : FZaznamJePlan ? FHodnotyPlanu : FHodnotyRadku)
    ProvedSloupec(*z.Polozka, z.Sloupec, z.HodnotaNosice);
  OhlasGenKlas();
}

bool TImportStandardPP_FST::PruchodKlicuCtenare() {
  // Only the importer's own walk of the reader's own carrier is done so; anything else is walked.
  framework::TElement* vstup = GetInput();
  if (vstup == nullptr || FNotInside || &typeid(*vstup) != &typeid(TPrenasecZeStandarduData) ||
      &typeid(*this) != &typeid(TImportStandardPP_FST))
    return false;
  auto* ctenar = static_cast<TPrenasecZeStandarduData*>(vstup);
  const framework::TSuperList* prvkyCtenare = ctenar->Elements();
  if (prvkyCtenare == nullptr || prvkyCtenare->Count() != 1) return false;
  framework::TElement* nosic = prvkyCtenare->Items()[0];
  if (nosic == nullptr || &typeid(*nosic) != &typeid(framework::TStringListElement)) return false;
  const framework::TSuperList* prvky = static_cast<framework::TEntity*>(nosic)->Elements();
  if (prvky == nullptr || (!PlanPlati(*prvky) && !SestavPlan(*prvky))) return false;
  // What the walk does: the reader is the one being read (Process), the carrier is neither a value
  // nor a typed entry, and of its values the key columns act in order while the others are noted.
  FLevel = 1;
  PrepareWalk();
  FCtenar = ctenar;
  if (std::find(FCtenari.begin(), FCtenari.end(), ctenar) == FCtenari.end()) FCtenari.push_back(ctenar);
  for (const TZaznamSloupce& z : FKliceRadku) ProvedSloupec(*z.Polozka, z.Sloupec, true);
  if (!FPolozkyRadku.empty()) FPosledniHodnota = FPolozkyRadku.back().Prvek;
  FZaznamJePlan = true;
  return true;
}

bool TImportStandardPP_FST::PlanPlati(const framework::TSuperList& prvky) const {
  const std::vector<framework::TElement*>& polozky = prvky.Items();
  if (polozky.size() != FPolozkyRadku.size()) return false;
  if (FCtenariVlastni) return std::equal(polozky.begin(), polozky.end(), FPrvkyRadku.begin());
  for (std::size_t i = 0; i < polozky.size(); ++i) {
    const framework::TElement* e = polozky[i];
    const TPolozkaRadku& p = FPolozkyRadku[i];
    if (e != p.Prvek || &typeid(*e) != &typeid(framework::TStringElement) ||
        static_cast<const framework::TStringElement*>(e)->OwnName() != p.Jmeno)
      return false;
  }
  return true;
}

bool TImportStandardPP_FST::SestavPlan(const framework::TSuperList& prvky) {
  const auto zrus = [&] {
    FPolozkyRadku.clear();
    FPrvkyRadku.clear();
    FKliceRadku.clear();
    FHodnotyPlanu.clear();
  };
  zrus();
  for (framework::TElement* e : prvky.Items()) {
    if (e == nullptr || &typeid(*e) != &typeid(framework::TStringElement)) {
      zrus();
      return false;
    }
    auto* hodnota = static_cast<framework::TStringElement*>(e);
    const std::string& vlastni = hodnota->OwnName();
    const int sloupec = SloupecJmena(vlastni.empty() ? hodnota->GetName() : vlastni);
    FPolozkyRadku.push_back({e, vlastni, sloupec});
    FPrvkyRadku.push_back(e);
    if (sloupec < 0) continue;
    (sloupec < static_cast<int>(TSl::SDR_POR) ? FKliceRadku : FHodnotyPlanu).push_back({hodnota, sloupec, true});
  }
  return true;
}

void TImportStandardPP_FST::OhlasVady() {
  for (TPrenasecZeStandarduData* c : FCtenari) c->OhlasVady();
  FCtenari.clear();
}

// Every element is gone into; the values of the row carrier hold no elements, so the walk is spared
// the look at them.
bool TImportStandardPP_FST::GoInside(framework::TElement* e) {
  // Process has just looked at the element (every element is visited before it is gone into).
  if (e == FPosledniHodnota) return false;
  return !JeHodnotaNosice(*e);
}
bool TImportStandardPP_FST::VisitBefore(framework::TElement*) { return true; }

template <class T>
T* TImportStandardPP_FST::Pretypuj(framework::TElement* e, std::vector<TZnamaTrida>& znami) {
  if (e == nullptr) return nullptr;
  const std::type_info* trida = &typeid(*e);
  char* const adresa = reinterpret_cast<char*>(e);
  for (const TZnamaTrida& z : znami)
    if (z.Trida == trida) return z.Je ? reinterpret_cast<T*>(adresa + z.Posun) : nullptr;
  T* const vysledek = dynamic_cast<T*>(e);
  const std::ptrdiff_t posun = vysledek != nullptr ? reinterpret_cast<char*>(vysledek) - adresa : 0;
  // A walk meets a handful of classes; a list that keeps growing is not worth searching.
  if (znami.size() < 16) znami.push_back({trida, posun, vysledek != nullptr});
  return vysledek;
}

void TImportStandardPP_FST::Process(framework::TElement* e) {
  // The carrier's values are plain string elements (looked at by class, the walk's hot path).
  framework::TTypeElement* polozka = nullptr;
  const bool hodnotaNosice = JeHodnotaNosice(*e);
  if (hodnotaNosice) {
    polozka = static_cast<framework::TStringElement*>(e);
    FPosledniHodnota = e;
  } else if (auto* ctenar = Pretypuj<TPrenasecZeStandarduData>(e, FTridyCtenare)) {
    FCtenar = ctenar;
    if (std::find(FCtenari.begin(), FCtenari.end(), ctenar) == FCtenari.end()) FCtenari.push_back(ctenar);
    return;
  } else {
    polozka = Pretypuj<framework::TTypeElement>(e, FTridyPolozky);
  }
  if (polozka) ZpracujPolozku(*polozka, hodnotaNosice);
}

void TImportStandardPP_FST::ZpracujPolozku(framework::TTypeElement& polozka, bool hodnotaNosice) {
  // The name without a copy (an element without a name of its own is named by its class).
  const std::string& vlastni = polozka.OwnName();
  const int sloupec = vlastni.empty() ? SloupecPolozky(polozka.GetName()) : SloupecPolozky(vlastni);
  if (sloupec < 0) return;
  // The key pass acts on the header and key columns only, the value pass on all the others.
  if (FNastavuj != (sloupec < static_cast<int>(TSl::SDR_POR))) {
    if (FZaznamenavej) FHodnotyRadku.push_back({&polozka, sloupec, hodnotaNosice});
    return;
  }
  ProvedSloupec(polozka, sloupec, hodnotaNosice);
}

void TImportStandardPP_FST::ProvedSloupec(framework::TTypeElement& polozka, int sloupec, bool hodnotaNosice) {
  FSloupec = kJmena[sloupec];
  // The carrier's plain values are read where they are; a value is not changed by its own column.
  if (hodnotaNosice) {
    const std::string& hodnota = static_cast<framework::TStringElement&>(polozka).Hodnota();
    if (FNastavuj) Klic(sloupec, hodnota);
    else Hodnota(sloupec, hodnota);
    return;
  }
  const std::string hodnota = polozka.GetAsString();
  if (FNastavuj) Klic(sloupec, hodnota);
  else Hodnota(sloupec, hodnota);
}

void TImportStandardPP_FST::WalkChildren(framework::TElement* e) {
  auto* entity = Pretypuj<framework::TEntity>(e, FTridyEntity);
  if (FNotInside || !entity) return;
  ++FLevel;
  const int n = entity->GetCount();
  // A string list keeps its elements in its own list as they are: they are taken from it straight.
  const bool seznam = &entity->GetClass() == kTridaSeznamu;
  for (int i = 0; i < n; ++i) {
    const framework::TSuperList* prvky = seznam ? entity->Elements() : nullptr;
    framework::TElement* child = prvky != nullptr && i < prvky->Count() ? prvky->Items()[static_cast<std::size_t>(i)]
                                                                       : entity->Get(i);
    if (!child) continue;
    if (JeHodnotaNosice(*child)) {
      // A value of the carrier: visited before (Process), never gone into (it was just seen) and never
      // visited after, as the steps below would take it, without their calls.
      FPosledniHodnota = child;
      ZpracujPolozku(*static_cast<framework::TStringElement*>(child), true);
      continue;
    }
    if (VisitBefore(child)) Process(child);
    if (GoInside(child)) WalkChildren(child);
    if (VisitAfter(child)) Process(child);
  }
  --FLevel;
}

void TImportStandardPP_FST::PrepareWalk() {
  FMaZaznam = false;   // notes are good only for the value pass right after their key pass
  FLHC = LHC();
  FPosledniHodnota = nullptr;
  FPoradi = 0;
  FPorost = nullptr;
  FSkupina = nullptr;
  FEtaz = nullptr;
}

model::TPorost* TImportStandardPP_FST::Porost() {
  if (!FPorost) FPorost = FLHC->PorostVzdy();
  return FPorost;
}
model::TPorostniSkupina* TImportStandardPP_FST::Skupina() {
  if (!FSkupina) FSkupina = FLHC->PorostniSkupinaVzdy();
  return FSkupina;
}
model::TEtaz* TImportStandardPP_FST::Etaz() {
  if (!FEtaz) FEtaz = FLHC->EtazVzdy();
  return FEtaz;
}

int TImportStandardPP_FST::SloupecPolozky(const std::string& jmeno) {
  const std::size_t i = FPoradi++;
  if (i < FSloupcePoradi.size() && FSloupcePoradi[i].first == jmeno) return FSloupcePoradi[i].second;
  return NovySloupecPolozky(i, jmeno);
}

int TImportStandardPP_FST::NovySloupecPolozky(std::size_t i, const std::string& jmeno) {
  const int sloupec = SloupecJmena(jmeno);
  if (i < FSloupcePoradi.size()) FSloupcePoradi[i] = {jmeno, sloupec};
  else if (i == FSloupcePoradi.size()) FSloupcePoradi.emplace_back(jmeno, sloupec);
  return sloupec;
}

namespace {

// The strict conversions, naming the place only when they fail.
struct TPrevody {
  const std::string& Soubor;
  const TPrenasecZeStandarduData* Ctenar;
  const char* Sloupec;

  TMistoHodnoty Misto() const {
    return {Soubor, Ctenar ? Ctenar->GetCisloNactenehoRadku() : 0, Sloupec};
  }
  // A number whose blanks inside joined its characters ("1 6" as 16, "- 5" as -5) is named so.
  std::int32_t Int(const std::string& v) const {
    static const TMistoHodnoty kZadne;
    std::int32_t n = 0;
    try {
      n = PrevodInt(v, kZadne);
    } catch (const EChybaPrevoduStandardu&) {
      throw EChybaPrevoduStandardu(Misto(), v);
    }
    if (sys::MezeraUvnitr(v)) Nahlas(v, sys::ProcSpojenych(std::to_string(n)));
    return n;
  }
  // A column of digits alone takes the digits of the value; what else the value holds (a minus sign,
  // a letter, a decimal point) the column has no place for, and the value is named with what was read.
  std::int32_t IntCislice(const std::string& v) const {
    static const TMistoHodnoty kZadne;
    std::int32_t n = 0;
    try {
      n = PrevodIntCislice(v, kZadne);
    } catch (const EChybaPrevoduStandardu&) {
      throw EChybaPrevoduStandardu(Misto(), v);
    }
    JenCislice(v, n);
    return n;
  }
  // num: the digits of the value, 0 when they make more than a whole number holds; named as above,
  // and so is a number of too many digits.
  std::int32_t Num(const std::string& v) const {
    const sys::TCteniCislic c = sys::CtiCislice(v);
    if (c.Ohlasit()) Nahlas(v, sys::ProcCislic(c));
    return static_cast<std::int32_t>(c.Cislo);
  }
  // Names a value that holds more than digits and blanks, or blanks inside its digits, with the number
  // taken from its digits.
  void JenCislice(const std::string& v, std::int32_t n) const {
    const sys::TCteniCislic c{
        .Cislo = n, .Jine = v.find_first_not_of("0123456789 ") != std::string::npos, .Mezera = sys::MezeraUvnitr(v)};
    if (c.Ohlasit()) Nahlas(v, sys::ProcCislic(c));
  }
  // real: a number by the one reading of reals; what is none ("NaN", "Inf", "abc", "0x1A") is named and
  // read as empty.
  double Real(const std::string& v) const {
    if (const std::optional<double> d = CtiRealStandardu(v)) {
      if (sys::MezeraUvnitr(v)) Nahlas(v, sys::ProcSpojenych(common::BezMezer(v)));
      return *d;
    }
    Nahlas(v, sys::ProcNeniReal(common::BezMezer(v)) + ", sloupec drží reálné číslo; zůstává prázdná (0).");
    return 0.0;
  }
  // A column of several whole numbers joined by the separator (the shares of the species to afforest,
  // the damages and their degrees): each part is read and named as a column of one whole number is, and
  // goes on as the number read (a part empty or of blanks as empty), for the set's setter to take it so.
  std::string CelaCisla(const std::string& v, const std::string& oddelovac) const {
    std::string out;
    const std::vector<std::string_view> casti = model::CastiNasobnychHodnot(v, oddelovac);
    for (std::size_t i = 0; i < casti.size(); ++i) {
      if (i > 0) out += oddelovac;
      if (casti[i].find_first_not_of(' ') != std::string_view::npos) out += std::to_string(Int(std::string(casti[i])));
    }
    return out;
  }
  // Names the value at its file, row and column with what became of it, counted as a value read other
  // than given.
  void Nahlas(const std::string& v, const std::string& co) const {
    const TMistoHodnoty m = Misto();
    const ui::TRowPlace misto(m.Soubor, m.Radek);
    ui::OhlasHodnotu("standard-hodnota", "sloupec " + m.Sloupec + ", hodnota \"" + v + "\" " + co);
  }
};

}  // namespace

namespace {

// The stored fields of the header that a header column writes, each with the kind of its writer (a
// text writer writes a stored field of text only); the allowed cut MVYCH_DO40, read as a real number
// by the user's separator, is left out.
struct TPoleHlavicky {
  const char* Jmeno;
  bool Textove;
};
struct TPoleSloupceHlavicky {
  int Pocet = 0;
  std::array<TPoleHlavicky, 2> Pole{};
};
TPoleSloupceHlavicky PoleSloupceHlavicky(int sloupec) {
  switch (static_cast<TSl>(sloupec)) {
    case TSl::LHC_KOD: return {2, {{{"LHC_KOD", false}, {"PUVOD_DAT", true}}}};
    case TSl::LHC_NAZ: case TSl::LHP_Z_VUZ: case TSl::LHP_VUZ: case TSl::LHP_OD: case TSl::LHP_DO:
    case TSl::LHP_Z_OD: case TSl::LHP_Z_DO: case TSl::LHP_LIC: case TSl::LHP_Z_LIC:
      return {1, {{{kJmena[sloupec], true}, {nullptr, false}}}};
    case TSl::ETAT_TV: case TSl::ETAT_TO: case TSl::ETAT: case TSl::ETAT_TVYB: case TSl::TEZ_PROC: case TSl::NOR_PAS:
    case TSl::LHC_PN_PRO: case TSl::LHC_IND: case TSl::LHC_MAX:
      return {1, {{{kJmena[sloupec], false}, {nullptr, false}}}};
    default: return {};
  }
}

}  // namespace

bool TImportStandardPP_FST::HlavickaZapsana(const model::TLHC& h, int sloupec, const std::string& v) const {
  if (static_cast<std::size_t>(sloupec) >= FZapsanaHlavicka.size()) return false;
  const TZapsanySloupec& z = FZapsanaHlavicka[static_cast<std::size_t>(sloupec)];
  if (!z.Plati || z.Rozlozeni != &h.RozlozeniTridy() || z.Text != v) return false;
  if (sloupec == static_cast<int>(TSl::LHC_KOD) && z.Puvod != FPUVOD_DAT_PP) return false;
  for (int i = 0; i < z.Poli; ++i) {
    const TZapsanePole& p = z.Pole[static_cast<std::size_t>(i)];
    switch (static_cast<model::TDruhPole>(p.Druh)) {
      case model::TDruhPole::Cele:
      case model::TDruhPole::Logicke:
        if (h.HodI(p.Slot) != p.I) return false;
        break;
      case model::TDruhPole::Realne:
        if (std::bit_cast<std::uint64_t>(h.HodR(p.Slot)) != std::bit_cast<std::uint64_t>(p.R)) return false;
        break;
      case model::TDruhPole::Text:
        if (h.HodS(p.Slot) != p.S) return false;
        break;
    }
  }
  return true;
}

void TImportStandardPP_FST::ZapamatujHlavicku(model::TLHC& h, int sloupec, const std::string& v) {
  const TPoleSloupceHlavicky pole = PoleSloupceHlavicky(sloupec);
  if (pole.Pocet == 0) return;
  if (FZapsanaHlavicka.size() <= static_cast<std::size_t>(sloupec))
    FZapsanaHlavicka.resize(static_cast<std::size_t>(TSl::ODD));
  TZapsanySloupec& z = FZapsanaHlavicka[static_cast<std::size_t>(sloupec)];
  z.Plati = false;
  for (int i = 0; i < pole.Pocet; ++i) {
    const TPoleHlavicky& ph = pole.Pole[static_cast<std::size_t>(i)];
    const TPoleTridy p = NajdiPole(h.RozlozeniTridy(), ph.Jmeno);
    // A field written through its property is not only a stored value.
    if (p.Slot < 0 || (ph.Textove && p.Druh != model::TDruhPole::Text)) return;
    TZapsanePole& zp = z.Pole[static_cast<std::size_t>(i)];
    zp.Slot = p.Slot;
    zp.Druh = static_cast<int>(p.Druh);
    switch (p.Druh) {
      case model::TDruhPole::Cele: case model::TDruhPole::Logicke: zp.I = h.HodI(p.Slot); break;
      case model::TDruhPole::Realne: zp.R = h.HodR(p.Slot); break;
      case model::TDruhPole::Text: zp.S = h.HodS(p.Slot); break;
    }
  }
  z.Poli = pole.Pocet;
  z.Rozlozeni = &h.RozlozeniTridy();
  z.Text = v;
  z.Puvod = FPUVOD_DAT_PP;
  z.Plati = true;
}

void TImportStandardPP_FST::Klic(int sloupec, const std::string& v) {
  model::TLHC* h = FLHC;
  if (!h) return;
  const bool hlavicka = sloupec < static_cast<int>(TSl::ODD);
  if (hlavicka && HlavickaZapsana(*h, sloupec, v)) return;
  const TPrevody prevod{FJmenoTextFile, FCtenar, FSloupec};
  const auto s = static_cast<TSl>(sloupec);
  switch (s) {
    case TSl::LHC_KOD:
      PoleI(*h, "LHC_KOD", prevod.Num(v));
      PoleS(*h, "PUVOD_DAT", FPUVOD_DAT_PP);
      break;
    // The unit's name and the firms that drew up the plans are texts the writers store as letters.
    case TSl::LHC_NAZ: PoleS(*h, kJmena[sloupec], FTextyHlavicky[0].Z(v, PrevodPismena)); break;
    case TSl::LHP_Z_VUZ: PoleS(*h, kJmena[sloupec], FTextyHlavicky[1].Z(v, PrevodPismena)); break;
    case TSl::LHP_VUZ: PoleS(*h, kJmena[sloupec], FTextyHlavicky[2].Z(v, PrevodPismena)); break;
    // The dates of the plans are texts, kept as written: the store that takes them reads them as days
    // where its column is too narrow for the text.
    case TSl::LHP_OD: case TSl::LHP_DO: case TSl::LHP_Z_OD: case TSl::LHP_Z_DO:
    case TSl::LHP_LIC: case TSl::LHP_Z_LIC: PoleS(*h, kJmena[sloupec], PrevodText(v)); break;
    // The allowed cut in total as well: the writers write it, and dropping it would lose it on the way
    // through a store.
    case TSl::ETAT_TV: case TSl::ETAT_TO: case TSl::ETAT: case TSl::ETAT_TVYB:
      PoleI(*h, kJmena[sloupec], prevod.Num(v));
      break;
    case TSl::TEZ_PROC: case TSl::NOR_PAS: case TSl::LHC_PN_PRO: case TSl::LHC_IND: case TSl::LHC_MAX:
      PoleI(*h, kJmena[sloupec], prevod.Int(v));
      break;
    case TSl::MVYCH_DO40: PoleR(*h, "MVYCH_DO40", prevod.Real(v)); break;
    case TSl::ODD: {
      const std::int32_t odd = prevod.Int(v);
      if (!FNevytvaretNoveOddeleni) {
        model::TOddeleniMN* mn = h->GetOddeleniMN();
        const std::string klic = std::to_string(odd);
        if (mn->GetJmenoAktualnihoPrvku() != klic) {
          // A compartment the header holds without it being current becomes current again.
          if (framework::TElement* drzene = mn->prvekDleJmena(klic)) mn->SetAktualniPrvek(drzene);
          else mn->SetNovyPrvek(klic);
        }
      }
      h->OddeleniVzdy()->SetODD(odd);
      break;
    }
    // A subcompartment or stand written otherwise than one read before ("A" beside "a", "1 " beside "1")
    // is that one by the rule of a key: the row is read into it, named, never into a second of it.
    case TSl::DIL:
      if (const auto jinak = model::KlicJinakZapsany(*h->OddeleniVzdy()->GetDilecMN(), v, common::TUrovenKlice::Dilec)) {
        prevod.Nahlas(v, "je dílec \"" + *jinak + "\" zapsaný jinak; řádek se načte do něj.");
        break;
      }
      h->OddeleniVzdy()->GetDilecMN()->SetNovyNeboAktualniPrvek(v);
      h->DilecVzdy()->SetDIL(v);
      break;
    case TSl::POR:
      if (const auto jinak = model::KlicJinakZapsany(*h->DilecVzdy()->GetPorostMN(), v, common::TUrovenKlice::Porost)) {
        prevod.Nahlas(v, "je porost \"" + *jinak + "\" zapsaný jinak; řádek se načte do něj.");
        break;
      }
      h->DilecVzdy()->GetPorostMN()->SetNovyNeboAktualniPrvek(v);
      h->PorostVzdy()->SetPOR(v);
      break;
    case TSl::PSK: {
      const std::string& klic = FOznaceniSkupiny.Z(v, common::NormalizujOznaceni);
      h->PorostVzdy()->GetPorostniSkupinaMN()->SetNovyNeboAktualniPrvek(klic);
      h->PorostniSkupinaVzdy()->SetPSK(klic);
      break;
    }
    case TSl::ETAZ:
      h->PorostniSkupinaVzdy()->GetEtazMN()->SetNovyNeboAktualniPrvek(v);
      h->EtazVzdy()->SetETAZ(v);
      break;
    case TSl::DR_ZKR:
      if (Prazdne(v)) {
        h->EtazVzdy()->GetDrevinaMN()->SetAktualniPrvek(nullptr);
      } else {
        h->EtazVzdy()->GetDrevinaMN()->SetNovyPrvekVzdy(v);
        h->DrevinaVzdy()->SetDR_ZKR(v);
      }
      break;
    case TSl::BZL: {
      const std::int32_t cislo = prevod.Int(v);
      h->PorostVzdy()->GetBezlesiMN()->SetNovyPrvekVzdy(v);
      h->BezlesiVzdy()->SetBZL(cislo);
      break;
    }
    case TSl::JP: {
      const std::int32_t cislo = prevod.Int(v);
      model::TPorost* p = h->PorostVzdy();
      if (p->GetPOR().empty()) p->SetPOR("-");
      if (model::TDilec* d = p->OwnerDilec(); d && d->GetDIL().empty()) d->SetDIL("-");
      p->GetJinyPozemekMN()->SetNovyPrvekVzdy(v);
      h->JinyPozemekVzdy()->SetJP(cislo);
      break;
    }
    default: break;
  }
  if (hlavicka) ZapamatujHlavicku(*h, sloupec, v);
}

void TImportStandardPP_FST::DanaPorostu(int sloupec, const std::string& text, const std::string& hodnota, bool prevzata,
                                        const std::string* drzi) {
  if (!FDaneSloupcePorostu) return;
  const TPrevody prevod{FJmenoTextFile, FCtenar, FSloupec};
  const auto [it, nova] = FDaneSloupcePorostu->Dane.try_emplace({Porost(), sloupec});
  TDaneSloupcePorostu::TDana& dana = it->second;
  if (nova && !prevzata) {
    FDaneSloupcePorostu->Dane.erase(it);   // a value the stand held before any row gave it
    return;
  }
  if (!nova && dana.Hodnota != hodnota)
    prevod.Nahlas(text, "se liší od hodnoty \"" + dana.Text + "\", kterou porost dostal ze souboru " + dana.Soubor +
                            ", řádek " + std::to_string(dana.Radek) + "; " +
                            (prevzata ? "převzato je \"" + (drzi ? *drzi : hodnota)
                                      : "zůstává \"" + (drzi ? *drzi : dana.Hodnota)) +
                            "\".");
  if (nova || prevzata) dana = {hodnota, text, FJmenoTextFile, prevod.Misto().Radek};
}

void TImportStandardPP_FST::DanaNasobnaPorostu(int sloupec, const std::string& text, model::TLesniMnozina& mn,
                                              const char* vlastnost, const std::string& predtim) {
  // The row's parts took the first members, one each; the members after them stay as rows before gave them.
  const std::string dana = HodnotyMnoziny(mn, vlastnost, model::CastiNasobnychHodnot(text, FOddelovac).size());
  const std::string drzi = HodnotyMnoziny(mn, vlastnost);
  DanaPorostu(sloupec, text, dana, drzi == dana || drzi != predtim, &drzi);
}

std::string TImportStandardPP_FST::HodnotyMnoziny(model::TLesniMnozina& mn, const char* vlastnost,
                                                  std::size_t kolik) const {
  std::string out;
  for (int i = 0; i < mn.GetCount() && static_cast<std::size_t>(i) < kolik; ++i) {
    if (i > 0) out += FOddelovac;
    if (framework::TElement* e = mn.Get(i)) out += e->GetPropertyStringByName(vlastnost);
  }
  return out;
}

void TImportStandardPP_FST::Hodnota(int sloupec, const std::string& v) {
  model::TLHC* h = FLHC;
  if (!h) return;
  const TPrevody prevod{FJmenoTextFile, FCtenar, FSloupec};
  const auto s = static_cast<TSl>(sloupec);
  const char* jmeno = kJmena[sloupec];
  // The element of the columns that act by file (KVAL_P, KAT_PAR_KOD, KU_KOD, LES_URAD).
  auto dleSouboru = [&]() -> TLesniPrvek* {
    switch (FSoubor) {
      case TSoubor::JP: return h->JinyPozemekVzdy();
      case TSoubor::PP:
      case TSoubor::PSK: return Skupina();
      case TSoubor::BZL: return h->BezlesiVzdy();
      case TSoubor::Jiny: return nullptr;
    }
    return nullptr;
  };
  // The current species row of the current storey; the species columns skip the row without one.
  auto drevina = [&]() { return Etaz()->GetDrevina(); };
  // What the stand holds of a property after this row, for DanaPorostu.
  const auto drziPorost = [&](const char* vlastnost) { return Porost()->GetPropertyStringByName(vlastnost); };
  const bool majitelPlati = FSoubor == TSoubor::PP || FSoubor == TSoubor::PSK || FSoubor == TSoubor::BZL ||
                            (FSoubor == TSoubor::JP && h->GetTypDatLHP() == model::TTypDatLHP::IsHul98);

  switch (s) {
    // --- stand
    case TSl::SDR_POR: case TSl::PAS_OHR:
      PoleS(*Porost(), jmeno, PrevodText(v));
      DanaPorostu(sloupec, v, drziPorost(jmeno));
      break;
    case TSl::MAJ_KOD:
      if (!majitelPlati) break;
      PoleS(*Porost(), "MAJ_KOD", common::BezMezerNeboNula(v));
      DanaPorostu(sloupec, v, drziPorost("MAJ_KOD"));
      break;
    case TSl::MAJ_DRUH:
      if (!majitelPlati) break;
      PoleI(*Porost(), "MAJ_DRUH", prevod.Int(v));
      DanaPorostu(sloupec, v, drziPorost("MAJ_DRUH"));
      break;
    case TSl::KATEGORIE: case TSl::ORG_UROVEN: {
      // The set takes the row's parts member by member: what it holds after the row, for DanaNasobnaPorostu.
      const bool kategorie = s == TSl::KATEGORIE;
      model::TLesniMnozina& mn = kategorie ? static_cast<model::TLesniMnozina&>(*Porost()->GetKategorie1Mn())
                                           : *Porost()->GetOrg_UrovenMn();
      const std::string predtim = HodnotyMnoziny(mn, jmeno);
      if (!DrziNasobne(mn, v, FOddelovac, kategorie ? KategorieRadku : UrovenRadku)) {
        mn.SetStringNasobnychPrvku(v, FOddelovac);
        mn.SetStringNasobnychHodnot(jmeno, v, FOddelovac);
      }
      DanaNasobnaPorostu(sloupec, v, mn, jmeno, predtim);
      break;
    }
    case TSl::KAT_SPEC:
      PoleI(*Porost(), "KAT_SPEC", prevod.Int(v));
      DanaPorostu(sloupec, v, drziPorost("KAT_SPEC"));
      break;
    case TSl::LES_OBL: case TSl::ZVL_STATUT:
      SetrS(*Porost(), jmeno, PrevodText(v));
      DanaPorostu(sloupec, v, drziPorost(jmeno));
      break;
    case TSl::OLH:
      PoleS(*Porost(), "OLH_98", PrevodText(v));
      DanaPorostu(sloupec, v, drziPorost("OLH_98"));
      break;
    case TSl::POR_TEXT: {
      // The stand keeps the text its first row gives.
      framework::TStringLines* radky = Porost()->GetPOR_TEXT();
      const bool prvni = radky->Lines.empty();
      if (prvni) radky->Lines.push_back(PrevodPismena(v));
      DanaPorostu(sloupec, v, PrevodPismena(v), prvni);
      break;
    }
    // --- stand group
    case TSl::PSK_P0: PoleR(*Skupina(), "Plocha0", prevod.Real(v)); break;
    case TSl::PSK_V: PoleR(*Skupina(), "Vymera", prevod.Real(v)); break;
    case TSl::PSK_P: SetrR(*Skupina(), "PSK_P", prevod.Real(v)); break;
    case TSl::SLT: case TSl::TER_TYP: PoleS(*Skupina(), jmeno, PrevodText(v)); break;
    case TSl::LT: case TSl::DAN: {
      // Their setters keep the code in capitals: one given otherwise is named with what is kept.
      model::TPorostniSkupina* g = Skupina();
      SetrS(*g, jmeno, PrevodText(v));
      if (const std::string proc = model::ProcKoduVelkymi(v, g->GetPropertyStringByName(jmeno)); !proc.empty())
        prevod.Nahlas(v, proc);
      break;
    }
    case TSl::PRIB_VZD: case TSl::HOSP_ZP: PoleI(*Skupina(), jmeno, prevod.Int(v)); break;
    case TSl::PSK_TEXT: PoleS(*Skupina(), "PSK_TEXT", PrevodPismena(v)); break;
    case TSl::ETAZ_TEXT: {
      model::TPorostniSkupina* g = Skupina();
      PoleS(*g, "PSK_TEXT", g->GetPSK_TEXT() + " ETÁŽ: " + PrevodPismena(v));
      break;
    }
    // --- by file
    case TSl::KVAL_P:
      if (TLesniPrvek* e = dleSouboru()) PoleI(*e, "KVAL_P", prevod.IntCislice(v));
      break;
    case TSl::KAT_PAR_KOD:
      if (TLesniPrvek* e = dleSouboru()) PoleI(*e, "POT_VLAST", prevod.Int(v));
      break;
    case TSl::KU_KOD: case TSl::LES_URAD:
      if (TLesniPrvek* e = dleSouboru()) SetrI(*e, jmeno, prevod.Int(v));
      break;
    // --- non-forest
    case TSl::BZL_P0: PoleR(*h->BezlesiVzdy(), "Plocha0", prevod.Real(v)); break;
    case TSl::BZL_P: PoleR(*h->BezlesiVzdy(), "Plocha", prevod.Real(v)); break;
    case TSl::BZL_V: PoleR(*h->BezlesiVzdy(), "Vymera", prevod.Real(v)); break;
    case TSl::BZL_VYUZ: PoleS(*h->BezlesiVzdy(), "BZL_VYUZ", PrevodPismena(v)); break;
    case TSl::BZL_DRUH: PoleS(*h->BezlesiVzdy(), "VYUZITI", PrevodPismena(v)); break;
    // --- other use
    case TSl::JP_PUPFL: PoleS(*h->JinyPozemekVzdy(), "JP_PUPFL", PrevodText(v)); break;
    case TSl::JP_P0: PoleR(*h->JinyPozemekVzdy(), "Plocha0", prevod.Real(v)); break;
    case TSl::JP_P: PoleR(*h->JinyPozemekVzdy(), "Plocha", prevod.Real(v)); break;
    case TSl::JP_V: PoleR(*h->JinyPozemekVzdy(), "Vymera", prevod.Real(v)); break;
    case TSl::DRUH_POZ:
      if (FSoubor != TSoubor::JP) break;
      PoleS(*h->JinyPozemekVzdy(), "DRUH_POZ", PrevodText(v));
      // The store keeps the kind of other land by its digits alone, and an empty one as 0.
      if (Prazdne(v))
        prevod.Nahlas(v, "je prázdný druh pozemku; sklad VUZ drží druh jiného pozemku jen číslicemi, zpět se přečte " +
                             common::JenCisliceNeboNula(v) + ".");
      break;
    case TSl::JP_VYUZ: PoleS(*h->JinyPozemekVzdy(), "JP_VYUZ", PrevodPismena(v)); break;
    case TSl::JP_DRUH: PoleS(*h->JinyPozemekVzdy(), "VYUZITI", PrevodPismena(v)); break;
    // --- storey
    case TSl::ETAZ_PS: case TSl::ETAZ_PP: case TSl::PRO_P: case TSl::TV_P: case TSl::TO_P: case TSl::TVYB_P:
      PoleR(*Etaz(), jmeno, prevod.Real(v));
      break;
    case TSl::HS: case TSl::OBMYTI: case TSl::OBN_DOBA: case TSl::POC_OBNOVY: case TSl::VEK: case TSl::ZAKM:
    case TSl::M_Z_ZASOBY: case TSl::M_TEZ_PROC:
      PoleI(*Etaz(), jmeno, prevod.Int(v));
      break;
    case TSl::PRO_POC: case TSl::TV_POC: PoleI(*Etaz(), jmeno, prevod.IntCislice(v)); break;
    case TSl::MZD: {
      // The level of the stock is a whole number: what the storey takes of the text, and what became of it.
      const model::TMZDDane mzd = model::MZDDane(v);
      if (!mzd.Proc.empty()) prevod.Nahlas(v, mzd.Proc);
      SetrS(*Etaz(), "MZDs", mzd.Text);
      break;
    }
    case TSl::ODVOZ_TEZ: case TSl::HOSP_TV: case TSl::PRO_NAL: case TSl::TV_NAL: case TSl::TO_NAL:
    case TSl::TO_DUVOD: case TSl::TO_ZPUSOB: case TSl::TVYB_NAL:
      PoleS(*Etaz(), jmeno, PrevodText(v));
      break;
    case TSl::ZAL_DRUH: {
      if (Prazdne(v)) break;
      model::TEtaz* et = Etaz();
      model::TZalesneniMN* mn = et->GetZalesneniMN();
      if (mn->GetCount() == 0) SetrS(*et, "ZAL_DRUH", PrevodText(v));
      else mn->SetStringNasobnychHodnot("ZAL_DRUH", v, FOddelovac);
      break;
    }
    case TSl::ZAL_DR: {
      if (Prazdne(v)) break;
      model::TEtaz* et = Etaz();
      model::TZalesneniMN* mn = et->GetZalesneniMN();
      mn->SetStringNasobnychPrvku(v, FOddelovac);
      mn->SetStringNasobnychHodnot("ZAL_DR", v, FOddelovac);
      if (mn->GetCount() > 0) {
        const std::string prvni = mn->Get(0)->GetPropertyStringByName("ZAL_DRUH");
        const std::string druh = Prazdne(prvni) ? et->GetZAL_DRUH() : prvni;
        for (int i = 0; i < mn->GetCount(); ++i) mn->Get(i)->SetPropertyStringByName("ZAL_DRUH", druh);
      }
      break;
    }
    case TSl::ZAL_P: {
      // One area, read as the reals of the file are (several joined by the separator are no number);
      // the afforestation rows take it as read. An area of nought or less has no afforestation to give.
      const double plocha = prevod.Real(v);
      if (plocha <= 0.001) {
        if (plocha != 0.0) prevod.Nahlas(v, "není plocha zalesnění větší než 0,001 ha; zůstává prázdná.");
        break;
      }
      model::TEtaz* et = Etaz();
      model::TZalesneniMN* mn = et->GetZalesneniMN();
      mn->SetStringNasobnychHodnot("ZAL_P", sys::FormatShortest(plocha, sys::DecimalSeparator()), FOddelovac);
      const bool jednaHodnota = FOddelovac.empty() || v.find(FOddelovac) == std::string::npos;
      if (!v.empty() && jednaHodnota && mn->GetCount() > 1) SetrR(*et, "ZAL_P", plocha);
      break;
    }
    case TSl::ZAL_DR_P: {
      if (common::BezMezer(v) == "0") break;
      model::TEtaz* et = Etaz();
      et->GetZalesneniMN()->SetStringNasobnychHodnot("ZAL_DR_P", prevod.CelaCisla(v, FOddelovac), FOddelovac);
      // The total set again to itself spreads it by the new shares.
      const framework::TPropInfo* p = et->GetClass().FindProperty("ZAL_P");
      if (p && p->GetFloat) SetrR(*et, "ZAL_P", p->GetFloat(*et));
      break;
    }
    // --- species
    case TSl::DR_PUVOD: case TSl::GEN_KLAS: case TSl::VYB_STR: case TSl::DR_KVAL:
      if (model::TDrevina* d = drevina()) {
        PoleS(*d, jmeno, PrevodText(v));
        if (s == TSl::GEN_KLAS) {
          FGenKlasDreviny = d;
          FGenKlasDana = v;
        }
      }
      break;
    case TSl::ZAST: case TSl::VYSKA: case TSl::TLOUSTKA: case TSl::PROC_SOUS:
      if (model::TDrevina* d = drevina()) PoleI(*d, jmeno, prevod.IntCislice(v));
      break;
    case TSl::BON_R: case TSl::DR_TVYB:
      if (model::TDrevina* d = drevina()) PoleI(*d, jmeno, prevod.Int(v));
      break;
    case TSl::BON_A:
      if (model::TDrevina* d = drevina()) {
        const std::int32_t bonita = prevod.Int(v);
        SetrI(*d, jmeno, bonita);
        if (const std::string proc = d->ProcBON_AJinak(bonita); !proc.empty()) prevod.Nahlas(v, proc);
      }
      break;
    case TSl::DR_ZAS_HA: case TSl::DR_ZAS_CEL:
      if (model::TDrevina* d = drevina()) SetrI(*d, jmeno, prevod.Int(v));
      break;
    case TSl::DR_ZAS_TAB:
      if (model::TDrevina* d = drevina()) SetrI(*d, "ZAS_TAB_HA", prevod.Int(v));
      break;
    case TSl::DR_TV: case TSl::DR_TO:
      if (model::TDrevina* d = drevina()) SetrI(*d, jmeno, prevod.IntCislice(v));
      break;
    case TSl::IMISE:
      if (model::TDrevina* d = drevina()) {
        SetrS(*d, "IMISE", PrevodText(v));
        if (const std::string proc = model::TDrevina::ProcIMISEJinak(v); !proc.empty()) prevod.Nahlas(v, proc);
      }
      break;
    case TSl::POSKOZ_D:
      if (Prazdne(v)) break;
      if (model::TDrevina* d = drevina()) {
        model::TPoskozeniMN* mn = d->GetPoskozeniMN();
        const std::string druhy = prevod.CelaCisla(v, FOddelovac);
        mn->SetStringNasobnychPrvku(druhy, FOddelovac);
        mn->SetStringNasobnychHodnot("POSKOZ_D", druhy, FOddelovac);
      }
      break;
    case TSl::POSKOZ_R:
      if (Prazdne(v)) break;
      if (model::TDrevina* d = drevina()) {
        const std::string stupne = prevod.CelaCisla(v, FOddelovac);
        try {
          d->GetPoskozeniMN()->SetStringNasobnychHodnot("POSKOZ_R10", stupne, FOddelovac);
        } catch (const std::exception&) {
          ui::ReportRowMessage("PoskozR10", "Chyba při načítání POSKOZ_R10.=\"" + v + "\"", ui::TMessageKind::Error);
        }
      }
      break;
    default: break;
  }
}

void TImportStandardPP_FST::OhlasGenKlas() {
  model::TDrevina* d = std::exchange(FGenKlasDreviny, nullptr);
  if (!d) return;
  if (const std::string proc = d->ProcGEN_KLASJinak(FGenKlasDana); !proc.empty())
    TPrevody{FJmenoTextFile, FCtenar, kJmena[static_cast<int>(TSl::GEN_KLAS)]}.Nahlas(FGenKlasDana, proc);
}

// --- TVyberMajiteleOr

const framework::TMetaClass& TVyberMajiteleOr::ClassInfo() {
  using C = TVyberMajiteleOr;
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TVyberMajiteleOr", "forestunit")
          .Boolean("NacitatPoSkupinach1", [](C& c) { return c.NacitatPoSkupinach1; },
                   [](C& c, bool b) { c.NacitatPoSkupinach1 = b; })
          .Build();
  return meta;
}

// Per record set: how many records were indexed, the last of them (to notice a set changed other
// than by appending), and the stand keys of those records.
struct TVyberMajiteleOr::TIndexPorostu {
  struct TStav {
    int Pocet = 0;
    const framework::TElement* Posledni = nullptr;
    std::unordered_set<std::string> Klice;
  };
  const model::TmajetkyMN* Majetky = nullptr;
  std::unordered_map<const model::TMajPoPorostechMN*, TStav> Sady;
};

namespace {

std::string KlicStanduMajitele(std::int32_t druh, const std::string& kod, std::int32_t odd, const std::string& dil,
                        const std::string& por) {
  std::string k = std::to_string(druh);
  k += '\x1f';
  k += kod;
  k += '\x1f';
  k += std::to_string(odd);
  k += '\x1f';
  k += dil;
  k += '\x1f';
  k += por;
  return k;
}

}  // namespace

TVyberMajiteleOr::TVyberMajiteleOr() : FIndex(std::make_unique<TIndexPorostu>()) {}
TVyberMajiteleOr::~TVyberMajiteleOr() = default;

bool TVyberMajiteleOr::MaPorost(model::TMajPoPorostechMN& mn, std::int32_t druh, const std::string& kod,
                                std::int32_t odd, const std::string& dil, const std::string& por) {
  if (FIndex->Majetky != MajetkyMN) {
    FIndex->Sady.clear();
    FIndex->Majetky = MajetkyMN;
  }
  TIndexPorostu::TStav& st = FIndex->Sady[&mn];
  const int pocet = mn.GetCount();
  if (st.Pocet > pocet || (st.Pocet > 0 && mn.Get(st.Pocet - 1) != st.Posledni)) st = {};
  for (int i = st.Pocet; i < pocet; ++i)
    if (auto* r = dynamic_cast<model::TMajPoPorostech*>(mn.Get(i)))
      st.Klice.insert(KlicStanduMajitele(r->FMAJ_DRUH, r->FMAJ_KOD, r->FODD, r->FDIL, r->FPOR));
  st.Pocet = pocet;
  st.Posledni = pocet > 0 ? mn.Get(pocet - 1) : nullptr;
  return st.Klice.count(KlicStanduMajitele(druh, kod, odd, dil, por)) > 0;
}

bool TVyberMajiteleOr::GoInside(framework::TElement*) { return true; }
bool TVyberMajiteleOr::VisitBefore(framework::TElement*) { return true; }

void TVyberMajiteleOr::Process(framework::TElement* e) {
  auto* p = dynamic_cast<model::TPorost*>(e);
  if (!p || !MajetkyMN) return;
  const TPoleTridy poleDruhu = NajdiPole(p->RozlozeniTridy(), "MAJ_DRUH");
  const std::int32_t druh = poleDruhu.Slot >= 0 ? p->HodI(poleDruhu.Slot) : 0;
  const std::string druhText = std::to_string(druh);
  const std::string kod = p->GetPropertyStringByName("MAJ_KOD");
  model::Tmajetky* majitel = MajetkyMN->NajdiMAJ_DRUH_MAJ_KOD(druhText, kod);
  if (!majitel) {
    majitel = new model::Tmajetky();
    majitel->SetName(druhText + "-" + kod);
    MajetkyMN->AddElement(majitel);
    majitel->SetPropertyStringByName("MAJ_DRUH_C", druhText);
    majitel->SetPropertyStringByName("MAJ_KOD_C", kod);
    majitel->SetPropertyStringByName("OLH_C", p->GetPropertyStringByName("OLH_XML"));
    if (common::tciselnik* c = p->GetCiselnik()) {
      db::TTable* t = c->tb_Majetky();
      if (t && t->Active()) {
        majitel->SetPropertyStringByName("MAJ_NAZ_C", common::HodnotaZTabulky(t, "MAJ_KOD", kod, "MAJ_NAZ", true));
      }
    }
  }
  model::TDilec* dilec = p->OwnerDilec();
  model::TOddeleni* odd = dilec ? dilec->OwnerOddeleni() : nullptr;
  const std::int32_t ODD = odd ? odd->GetODD() : 0;
  const std::string DIL = dilec ? dilec->GetDIL() : std::string();
  const std::string& POR = p->GetPOR();
  model::TMajPoPorostechMN* mn = majitel->GetMajPoPorostechMN();
  if (MaPorost(*mn, druh, kod, ODD, DIL, POR)) return;

  const std::string jmenoRadku = std::to_string(ODD) + "-" + DIL + "-" + POR;
  auto novyRadek = [&]() {
    mn->SetNovyPrvekVzdy(jmenoRadku);
    auto* r = static_cast<model::TMajPoPorostech*>(mn->GetAktualniPrvek());
    r->FMAJ_DRUH = druh;
    r->FMAJ_KOD = kod;
    r->FODD = ODD;
    r->FDIL = DIL;
    r->FPOR = POR;
    return r;
  };
  auto* skupiny = p->MnozinaKdyzJe(model::TSlotMN::Skupina);
  auto* bezlesi = p->MnozinaKdyzJe(model::TSlotMN::Bezlesi);
  auto* jine = p->MnozinaKdyzJe(model::TSlotMN::JinyPozemek);
  if (NacitatPoSkupinach1) {
    for (int i = 0; skupiny && i < skupiny->GetCount(); ++i) {
      auto* g = static_cast<model::TPorostniSkupina*>(skupiny->Get(i));
      novyRadek()->SetPSK(common::Trimmed(g->GetPSK()));
    }
    return;
  }
  std::string vsechny = ",";
  for (int i = 0; skupiny && i < skupiny->GetCount(); ++i)
    vsechny += static_cast<model::TPorostniSkupina*>(skupiny->Get(i))->GetPSK() + ",";
  for (int i = 0; bezlesi && i < bezlesi->GetCount(); ++i)
    vsechny += static_cast<model::TBezlesi*>(bezlesi->Get(i))->GetOzn() + ",";
  for (int i = 0; jine && i < jine->GetCount(); ++i)
    vsechny += static_cast<model::TJinyPozemek*>(jine->Get(i))->GetOzn() + ",";
  for (int i = 0; skupiny && i < skupiny->GetCount(); ++i) {
    model::TMajPoPorostech* r = novyRadek();
    r->SetPSK(static_cast<model::TPorostniSkupina*>(skupiny->Get(i))->GetPSK());
    r->FJeCely = true;
    r->FPSKVsechny = vsechny;
  }
  for (model::TLesniMnozina* neporostni : {bezlesi, jine}) {
    for (int i = 0; neporostni && i < neporostni->GetCount(); ++i) {
      auto* n = static_cast<model::TLesniPlosnyNeporostniPrvek*>(neporostni->Get(i));
      model::TMajPoPorostech* r = novyRadek();
      r->SetPSK(n->GetOzn());
      r->FJeCely = true;
      r->FPSKVsechny = vsechny;
      r->FJP1 = n->Cislo();
    }
  }
}

// --- TPresunMajiteleZBezlesiDoPorostu

const framework::TMetaClass& TPresunMajiteleZBezlesiDoPorostu::ClassInfo() {
  using C = TPresunMajiteleZBezlesiDoPorostu;
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TPresunMajiteleZBezlesiDoPorostu", "forestunit")
          .Boolean("BylaProvedenaZmenaMajitele", [](C& c) { return c.BylaProvedenaZmenaMajitele; },
                   [](C& c, bool b) { c.BylaProvedenaZmenaMajitele = b; })
          .Build();
  return meta;
}

bool TPresunMajiteleZBezlesiDoPorostu::GoInside(framework::TElement*) { return true; }
bool TPresunMajiteleZBezlesiDoPorostu::VisitBefore(framework::TElement*) { return true; }

void TPresunMajiteleZBezlesiDoPorostu::Process(framework::TElement* e) {
  auto* p = dynamic_cast<model::TPorost*>(e);
  if (!p) return;
  auto* skupiny = p->MnozinaKdyzJe(model::TSlotMN::Skupina);
  auto* bezlesi = p->MnozinaKdyzJe(model::TSlotMN::Bezlesi);
  if ((skupiny && skupiny->GetCount() > 0) || !bezlesi || bezlesi->GetCount() == 0) return;
  framework::TElement* prvni = bezlesi->Get(0);
  const std::string kod = prvni->GetPropertyStringByName("MAJ_KOD");
  const std::string druh = prvni->GetPropertyStringByName("MAJ_DRUH");
  if (kod == p->GetPropertyStringByName("MAJ_KOD") && druh == p->GetPropertyStringByName("MAJ_DRUH")) return;
  p->SetPropertyStringByName("MAJ_KOD", kod);
  p->SetPropertyStringByName("MAJ_DRUH", druh);
  BylaProvedenaZmenaMajitele = true;
}

// --- PonechJenPrvkyMajitele

void PonechJenPrvkyMajitele(std::int32_t K, const std::string& C, model::TOddeleni* oddeleni) {
  if (!oddeleni) return;
  const std::string kod = common::BezMezer(C);
  auto ciziho = [&](framework::TElement* e) {
    return common::BezMezer(e->GetPropertyStringByName("MAJ_KODtransf")) != kod ||
           e->GetPropertyStringByName("MAJ_DRUHtransf") != std::to_string(K);
  };
  auto* dilce = oddeleni->MnozinaKdyzJe(model::TSlotMN::Dilec);
  for (int di = dilce ? dilce->GetCount() - 1 : -1; di >= 0; --di) {
    auto* dilec = static_cast<model::TDilec*>(dilce->Get(di));
    auto* porosty = dilec->MnozinaKdyzJe(model::TSlotMN::Porost);
    for (int pi = porosty ? porosty->GetCount() - 1 : -1; pi >= 0; --pi) {
      auto* porost = static_cast<model::TPorost*>(porosty->Get(pi));
      int zbyva = 0;
      for (model::TSlotMN slot : {model::TSlotMN::Skupina, model::TSlotMN::Bezlesi, model::TSlotMN::JinyPozemek}) {
        model::TLesniMnozina* mn = porost->MnozinaKdyzJe(slot);
        for (int i = mn ? mn->GetCount() - 1 : -1; i >= 0; --i)
          if (ciziho(mn->Get(i))) mn->FreeElementIndex(i);
        zbyva += mn ? mn->GetCount() : 0;
      }
      if (zbyva == 0) porosty->FreeElementIndex(pi);
    }
    if (!porosty || porosty->GetCount() == 0) dilce->FreeElementIndex(di);
  }
}

}  // namespace dozizi::forestunit::exchange
