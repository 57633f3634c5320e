// exportstandard.cpp — the data-file and code-list writers of the exchange standard (exportstandard.h).
#include "forestunit/exchange/exportstandard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "common/databaseclass.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/standardformat.h"
#include "framework/classinfo.h"
#include "framework/output/device.h"
#include "framework/output/textfiledevice.h"
#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "model/calc/pravidla.h"
#include "model/levels/urovne.h"
#include "model/levels/vymenatext.h"
#include "model/lesnimnozina.h"
#include "model/obecnylesniprvek.h"
#include "platform/sys/text.h"

namespace dozizi::forestunit::exchange {

using model::TLesniPrvek;
using model::TSlotMN;

namespace {

// --- value forms of the columns

// The published property of a name in the element's class, nil when there is none. The export asks
// the same few classes for the same names (the literals of the column tables below) for every value it
// writes: each answer is kept by the class and the name's address, so a name is looked up in a class
// once.
const framework::TPropInfo* Vlastnost(TLesniPrvek& e, const char* jmeno) {
  struct TNalezena {
    const framework::TMetaClass* Trida = nullptr;
    const char* Jmeno = nullptr;
    const framework::TPropInfo* Vlastnost = nullptr;
  };
  // Room for every pair the columns make (a dozen classes, some two hundred names). The names are
  // literals packed side by side: their addresses are mixed in full, so that neighbours do not collide.
  constexpr int kBitu = 11;
  thread_local std::array<TNalezena, std::size_t{1} << kBitu> nalezene;
  const framework::TMetaClass& trida = e.GetClass();
  const auto h = (reinterpret_cast<std::uintptr_t>(&trida) ^ (reinterpret_cast<std::uintptr_t>(jmeno) << 16)) *
                 std::uint64_t{0x9E3779B97F4A7C15};
  TNalezena& n = nalezene[static_cast<std::size_t>(h >> (64 - kBitu))];
  if (n.Trida != &trida || n.Jmeno != jmeno) n = {&trida, jmeno, trida.FindProperty(jmeno)};
  return n.Vlastnost;
}

// The property's text as GetPropertyStringByName gives it (empty without such a property).
std::string TextVlastnosti(TLesniPrvek& e, const char* jmeno) {
  const framework::TPropInfo* p = Vlastnost(e, jmeno);
  return p ? framework::GetPropText(e, *p) : std::string();
}

// int: decimal digits (a real property rounded); empty when the element has no such property.
std::string Cele(TLesniPrvek& e, const char* jmeno) {
  const framework::TPropInfo* p = Vlastnost(e, jmeno);
  if (!p) return {};
  if (p->Kind == framework::TTypeKind::tkFloat && p->GetFloat)
    return CeleCisloDoStandardu(std::llround(p->GetFloat(e)));
  if (p->GetOrd) return CeleCisloDoStandardu(p->GetOrd(e));
  return CeleCisloDoStandardu(e.GetPropertyLongIntByName(jmeno));
}

// The characters a column's value could not carry and wrote in their plain form (standardformat.h).
using TNahrazene = std::u32string;

// real: fixed notation with two decimals after rounding to the significant digits; a number those
// digits do not give back to its two decimals is recorded to be named.
std::string Realne(TLesniPrvek& e, const char* jmeno, TNahrazene& n, int platnych = 6) {
  const framework::TPropInfo* p = Vlastnost(e, jmeno);
  if (!p) return {};
  const double v = p->GetFloat ? p->GetFloat(e) : PrevodReal(framework::GetPropText(e, *p));
  return RealDoStandardu(v, platnych, &n);
}

// text: as held, without the separators.
std::string Text(TLesniPrvek& e, const char* jmeno, TNahrazene& n) { return TextBezOddelovacu(TextVlastnosti(e, jmeno), &n); }
// letters: the stored letter codes, separators made blanks.
std::string Pismena(TLesniPrvek& e, const char* jmeno, TNahrazene& n) {
  return TextDoStandardu(TextVlastnosti(e, jmeno), &n);
}
// The stand's text: its lines joined with two blanks; a text of more than one line is named so, as
// the next import reads it back as one line.
std::string TextPorostu(TLesniPrvek& e, TNahrazene& n) {
  std::string out = Pismena(e, "POR_TEXT_Vse_BezZavin", n);
  if (auto* p = dynamic_cast<model::TPorost*>(&e); p && p->GetPOR_TEXT()->Lines.size() > 1 &&
                                                    n.find(kSpojeneRadky) == TNahrazene::npos)
    n.push_back(kSpojeneRadky);
  return out;
}
// text with every blank removed.
std::string BezMezer(TLesniPrvek& e, const char* jmeno, TNahrazene& n) { return common::BezMezer(Text(e, jmeno, n)); }

// The stand's forest region as its getter gives it, without blanks. The getter gives a VUZ store's
// region by its first two characters: a region held with more than that ("3&" from a DUZ database) is
// recorded to be named with the text written.
std::string LesniOblast(TLesniPrvek& e, TNahrazene& n) {
  std::string out = BezMezer(e, "LES_OBL", n);
  if (auto* p = dynamic_cast<model::TPorost*>(&e))
    if (const std::string drzena = model::LesniOblastNadZapsanou(*p); !drzena.empty())
      ZaznamenejZkraceni(drzena, out, &n);
  return out;
}

// joined: the set's values that are not blank, each without separators, joined by "&". The set joins
// them with a mark that no value holds, so that the values' own separators are blanked first.
std::string Spojene(model::TLesniMnozina* mn, const char* jmeno, TNahrazene& n) {
  if (!mn) return {};
  constexpr char kZnacka = '\x01';
  std::string out = TextBezOddelovacu(mn->ZaSebouStr(jmeno, std::string(1, kZnacka)), &n);
  std::replace(out.begin(), out.end(), kZnacka, kOddelovacNasobnychHodnot);
  return out;
}

// A set of the element's slot that holds at least one element; nil otherwise.
model::TLesniMnozina* Neprazdna(TLesniPrvek& e, TSlotMN slot) {
  model::TLesniMnozina* mn = e.MnozinaKdyzJe(slot);
  return mn && mn->GetCount() > 0 ? mn : nullptr;
}

// --- the columns of each level, as the file's item lists may name them

struct TDefinice {
  const char* Jmeno;
  std::string (*Hodnota)(TLesniPrvek&, TNahrazene&);
  bool JenVSouboruJP = false;   // other-use columns that CPJ.FST leaves out
};

#define DZ_CELE(j, p) TDefinice{j, [](TLesniPrvek& e, TNahrazene&) { return Cele(e, p); }}
#define DZ_REAL(j, p) TDefinice{j, [](TLesniPrvek& e, TNahrazene& n) { return Realne(e, p, n); }}
#define DZ_TEXT(j, p) TDefinice{j, [](TLesniPrvek& e, TNahrazene& n) { return Text(e, p, n); }}
#define DZ_PISMENA(j, p) TDefinice{j, [](TLesniPrvek& e, TNahrazene& n) { return Pismena(e, p, n); }}

const std::vector<TDefinice> kJednotka = {
    DZ_CELE("LHC_KOD", "LHC_KOD"),       DZ_PISMENA("LHC_NAZ", "LHC_NAZ"),    DZ_TEXT("LHP_OD", "LHP_OD"),
    DZ_TEXT("LHP_DO", "LHP_DO"),         DZ_CELE("ETAT_TV", "ETAT_TV"),       DZ_CELE("ETAT_TO", "ETAT_TO"),
    DZ_CELE("ETAT", "ETAT"),             DZ_CELE("ETAT_TVYB", "ETAT_TVYB"),   DZ_TEXT("LHP_Z_OD", "LHP_Z_OD"),
    DZ_TEXT("LHP_Z_DO", "LHP_Z_DO"),     DZ_PISMENA("LHP_Z_VUZ", "LHP_Z_VUZ"), DZ_PISMENA("LHP_VUZ", "LHP_VUZ"),
    DZ_CELE("TEZ_PROC", "TEZ_PROC"),     DZ_CELE("NOR_PAS", "NOR_PAS"),       DZ_CELE("LHC_PN_PRO", "LHC_PN_PRO"),
    DZ_CELE("LHC_IND", "LHC_IND"),       DZ_CELE("LHC_MAX", "LHC_MAX"),       DZ_TEXT("LHP_LIC", "LHP_LIC"),
    DZ_TEXT("LHP_Z_LIC", "LHP_Z_LIC"),
    TDefinice{"MVYCH_DO40", [](TLesniPrvek& e, TNahrazene& n) { return Realne(e, "MVYCH_DO40", n, 8); }},
};

const std::vector<TDefinice> kOddeleni = {DZ_CELE("ODD", "ODD")};
const std::vector<TDefinice> kDilec = {DZ_TEXT("DIL", "DIL")};

const std::vector<TDefinice> kPorost = {
    DZ_TEXT("POR", "POR"),
    DZ_TEXT("SDR_POR", "SDR_POR"),
    DZ_TEXT("MAJ_KOD", "MAJ_KOD"),
    DZ_PISMENA("MAJ_NAZ", "MAJ_NAZ"),
    DZ_CELE("MAJ_DRUH", "MAJ_DRUH"),
    TDefinice{"ORG_UROVEN",
              [](TLesniPrvek& e, TNahrazene& n) { return Spojene(e.MnozinaKdyzJe(TSlotMN::OrgUroven), "ORG_UROVEN", n); }},
    TDefinice{"KATEGORIE",
              [](TLesniPrvek& e, TNahrazene& n) { return Spojene(e.MnozinaKdyzJe(TSlotMN::Kategorie1), "KATEGORIE", n); }},
    DZ_CELE("KAT_SPEC", "KAT_SPEC"),
    DZ_TEXT("PAS_OHR", "PAS_OHR"),
    TDefinice{"LES_OBL", [](TLesniPrvek& e, TNahrazene& n) { return LesniOblast(e, n); }},
    DZ_TEXT("ZVL_STATUT", "ZVL_STATUT"),
    DZ_TEXT("OLH_LIC", "OLH_LIC"),
    DZ_TEXT("OLH", "OLH_XML"),
    TDefinice{"POR_TEXT", [](TLesniPrvek& e, TNahrazene& n) { return TextPorostu(e, n); }},
};

const std::vector<TDefinice> kSkupina = {
    TDefinice{"PSK", [](TLesniPrvek& e, TNahrazene& n) { return BezMezer(e, "PSK", n); }},
    DZ_REAL("PSK_P0", "Plocha0"),
    DZ_REAL("PSK_V", "Vymera"),
    DZ_REAL("PSK_P", "Plocha"),
    DZ_CELE("KVAL_P", "KVAL_P"),
    DZ_CELE("KAT_PAR_KOD", "POT_VLAST"),
    DZ_CELE("KU_KOD", "KU_KOD"),
    DZ_PISMENA("KU_NAZ", "KU_NAZ"),
    DZ_CELE("LES_URAD", "LES_URAD"),
    DZ_TEXT("SLT", "SLT"),
    DZ_TEXT("LT", "LT"),
    DZ_TEXT("TER_TYP", "TER_TYP"),
    DZ_CELE("PRIB_VZD", "PRIB_VZD"),
    DZ_CELE("HOSP_ZP", "HOSP_ZP"),
    DZ_TEXT("DAN", "DAN"),
    DZ_PISMENA("PSK_TEXT", "PSK_TEXT"),
};

// The afforestation columns: empty while the storey has no afforestation row.
std::string ZalesneniHodnota(TLesniPrvek& etaz, int ktera, TNahrazene& n) {
  model::TLesniMnozina* mn = Neprazdna(etaz, TSlotMN::Zalesneni);
  if (!mn) return {};
  switch (ktera) {
    case 0: {
      auto* aktualni = dynamic_cast<TLesniPrvek*>(mn->GetAktualniPrvek());
      return aktualni ? Text(*aktualni, "ZAL_DRUH", n) : std::string();
    }
    case 1: {
      double suma = 0;
      for (int i = 0; i < mn->GetCount(); ++i)
        if (auto* z = dynamic_cast<TLesniPrvek*>(mn->Get(i)))
          if (const framework::TPropInfo* p = Vlastnost(*z, "ZAL_P"); p && p->GetFloat) suma += p->GetFloat(*z);
      return RealDoStandardu(suma, 6, &n);
    }
    case 2: return Spojene(mn, "ZAL_DR", n);
    default: return Spojene(mn, "ZAL_DR_P", n);
  }
}

const std::vector<TDefinice> kEtaz = {
    DZ_TEXT("ETAZ", "ETAZ"),           DZ_REAL("ETAZ_PS", "ETAZ_PS"),       DZ_REAL("ETAZ_PP", "ETAZ_PP"),
    DZ_CELE("HS", "HS"),               DZ_CELE("OBMYTI", "OBMYTI"),         DZ_CELE("OBN_DOBA", "OBN_DOBA"),
    DZ_CELE("POC_OBNOVY", "POC_OBNOVY"), DZ_CELE("PROC_HS", "PROC_HS"),     DZ_TEXT("MZD", "MZDs"),
    DZ_CELE("VEK", "VEK"),             DZ_CELE("ZAKM", "ZAKM"),             DZ_CELE("M_TEZ_PROC", "M_TEZ_PROC"),
    DZ_TEXT("ODVOZ_TEZ", "ODVOZ_TEZ"), DZ_CELE("M_Z_ZASOBY", "M_Z_ZASOBY"), DZ_TEXT("HOSP_TV", "HOSP_TV"),
    DZ_REAL("PRO_P", "PRO_P"),         DZ_TEXT("PRO_NAL", "PRO_NAL"),       DZ_CELE("PRO_POC", "PRO_POC"),
    DZ_REAL("TV_P", "TV_P"),           DZ_TEXT("TV_NAL", "TV_NAL"),         DZ_CELE("TV_POC", "TV_POC"),
    DZ_REAL("TO_P", "TO_P"),           DZ_TEXT("TO_NAL", "TO_NAL"),         DZ_TEXT("TO_DUVOD", "TO_DUVOD"),
    DZ_TEXT("TO_ZPUSOB", "TO_ZPUSOB"), DZ_REAL("TVYB_P", "TVYB_P"),         DZ_TEXT("TVYB_NAL", "TVYB_NAL"),
    TDefinice{"ZAL_DRUH", [](TLesniPrvek& e, TNahrazene& n) { return ZalesneniHodnota(e, 0, n); }},
    TDefinice{"ZAL_P", [](TLesniPrvek& e, TNahrazene& n) { return ZalesneniHodnota(e, 1, n); }},
    TDefinice{"ZAL_DR", [](TLesniPrvek& e, TNahrazene& n) { return ZalesneniHodnota(e, 2, n); }},
    TDefinice{"ZAL_DR_P", [](TLesniPrvek& e, TNahrazene& n) { return ZalesneniHodnota(e, 3, n); }},
};

const std::vector<TDefinice> kDrevina = {
    DZ_TEXT("DR_ZKR", "DR_ZKR"),       DZ_CELE("DR_KOD", "DR_KOD"),         DZ_TEXT("DR_PUVOD", "DR_PUVOD"),
    DZ_CELE("ZAST", "ZAST"),           DZ_CELE("VYSKA", "VYSKA"),           DZ_CELE("TLOUSTKA", "TLOUSTKA"),
    DZ_CELE("BON_A", "BON_A"),         DZ_CELE("BON_R", "BON_R"),           DZ_TEXT("GEN_KLAS", "GEN_KLAS"),
    DZ_TEXT("VYB_STR", "VYB_STR"),     DZ_CELE("DR_ZAS_TAB", "ZAS_TAB_HA"), DZ_CELE("DR_ZAS_HA", "DR_ZAS_HA"),
    DZ_CELE("DR_ZAS_CEL", "DR_ZAS_CEL"), DZ_TEXT("DR_KVAL", "DR_KVAL"),     DZ_TEXT("IMISE", "IMISE"),
    DZ_REAL("HMOT", "HMOT"),           DZ_CELE("DR_TV", "DR_TV"),           DZ_CELE("DR_TO", "DR_TO"),
    DZ_CELE("DR_TVYB", "DR_TVYB"),
    TDefinice{"POSKOZ_D",
              [](TLesniPrvek& e, TNahrazene& n) { return Spojene(Neprazdna(e, TSlotMN::Poskozeni), "POSKOZ_D", n); }},
    TDefinice{"POSKOZ_R",
              [](TLesniPrvek& e, TNahrazene& n) { return Spojene(Neprazdna(e, TSlotMN::Poskozeni), "POSKOZ_R10", n); }},
    DZ_CELE("PROC_SOUS", "PROC_SOUS"),
};

// The area columns shared by non-forest, other-use and "other" land (prefix BZL, JP or OST).
#define DZ_PLOCHY(P)                                                                     \
  DZ_CELE("KU_KOD", "KU_KOD"), DZ_PISMENA("KU_NAZ", "KU_NAZ"), DZ_CELE("LES_URAD", "LES_URAD"), \
      DZ_REAL(P "_P0", "Plocha0"), DZ_REAL(P "_V", "Vymera"), DZ_REAL(P "_P", "Plocha"),        \
      DZ_CELE("KVAL_P", "KVAL_P"), DZ_CELE("KAT_PAR_KOD", "POT_VLAST")

const std::vector<TDefinice> kBezlesi = {
    DZ_CELE("BZL", "BZL"), DZ_PLOCHY("BZL"), DZ_PISMENA("BZL_VYUZ", "BZL_VYUZ"), DZ_PISMENA("BZL_DRUH", "VYUZITI"),
};

const std::vector<TDefinice> kJiny = {
    DZ_CELE("JP", "JP"),
    DZ_TEXT("JP_PUPFL", "JP_PUPFL"),
    DZ_PLOCHY("JP"),
    TDefinice{"DRUH_POZ", [](TLesniPrvek& e, TNahrazene& n) { return Text(e, "DRUH_POZ", n); }, true},
    TDefinice{"JP_VYUZ", [](TLesniPrvek& e, TNahrazene& n) { return Pismena(e, "JP_VYUZ", n); }, true},
    TDefinice{"JP_DRUH", [](TLesniPrvek& e, TNahrazene& n) { return Pismena(e, "VYUZITI", n); }, true},
};

const std::vector<TDefinice> kOstatni = {
    DZ_CELE("OST", "OST"), DZ_PLOCHY("OST"), DZ_TEXT("DRUH_POZ", "DRUH_POZ"), DZ_PISMENA("OST_VYUZ", "OST_VYUZ"),
};

const std::vector<TDefinice> kCastParcely = {
    DZ_PISMENA("PAR_SKU_KN", "PAR_SKU_KN"), DZ_PISMENA("PAR_CIS", "PAR_CIS"), DZ_PISMENA("PAR_POD", "PAR_POD"),
    DZ_PISMENA("PAR_DIL", "PAR_DIL"),       DZ_CELE("CP_P0", "CP_P0"),        DZ_PISMENA("CP_CAST", "CP_CAST"),
    DZ_CELE("PAR_P0", "PAR_P0"),            DZ_CELE("PAR_V", "PAR_V"),        DZ_PISMENA("DRUH_POZ", "DRUH_POZ"),
};

#undef DZ_PLOCHY
#undef DZ_CELE
#undef DZ_REAL
#undef DZ_TEXT
#undef DZ_PISMENA

struct TPopisSouboru {
  const char* Jmeno;
  const char* Sekce;
  std::vector<int> Urovne;   // the levels whose columns the file holds, from the unit down
};

}  // namespace

// --- files

namespace {

enum : int { U_Jednotka, U_Oddeleni, U_Dilec, U_Porost, U_Skupina, U_Etaz, U_Drevina, U_Bezlesi, U_Jiny,
             U_Ostatni, U_CastParcely };

const TPopisSouboru& Popis(TDatovySoubor s) {
  static const TPopisSouboru kPopisy[] = {
      {"LHC.FST", "PolozkyStandarduLHC_FST", {U_Jednotka}},
      {"PP.FST", "PolozkyStandarduPP_FST",
       {U_Jednotka, U_Oddeleni, U_Dilec, U_Porost, U_Skupina, U_Etaz, U_Drevina}},
      {"BZL.FST", "PolozkyStandarduBZL_FST", {U_Jednotka, U_Oddeleni, U_Dilec, U_Porost, U_Bezlesi}},
      {"JP.FST", "PolozkyStandarduJP_FST", {U_Jednotka, U_Oddeleni, U_Dilec, U_Porost, U_Jiny}},
      {"OST.FST", "PolozkyStandarduOST_FST", {U_Jednotka, U_Oddeleni, U_Dilec, U_Porost, U_Ostatni}},
      {"CPP.FST", "PolozkyStandarduCPP_FST",
       {U_Jednotka, U_Oddeleni, U_Dilec, U_Porost, U_Skupina, U_CastParcely}},
      {"CPB.FST", "PolozkyStandarduCPB_FST",
       {U_Jednotka, U_Oddeleni, U_Dilec, U_Porost, U_Bezlesi, U_CastParcely}},
      {"CPJ.FST", "PolozkyStandarduCPJ_FST", {U_Jednotka, U_Oddeleni, U_Dilec, U_Porost, U_Jiny, U_CastParcely}},
  };
  return kPopisy[static_cast<int>(s)];
}

const std::vector<TDefinice>& DefiniceUrovne(int uroven) {
  static const std::vector<TDefinice>* const kUrovne[] = {&kJednotka, &kOddeleni, &kDilec,   &kPorost,
                                                          &kSkupina,  &kEtaz,     &kDrevina, &kBezlesi,
                                                          &kJiny,     &kOstatni,  &kCastParcely};
  return *kUrovne[uroven];
}

// The level of an element of the walk; −1 for anything else. Asked several times for every element
// walked: the classes are tested through the metaclass chain, far cheaper than a dynamic_cast each.
int UrovenPrvku(framework::TElement* e) {
  if (!e) return -1;
  static const std::pair<const framework::TMetaClass*, int> urovne[] = {
      {&model::TLHC::ClassInfo(), U_Jednotka},          {&model::TOddeleni::ClassInfo(), U_Oddeleni},
      {&model::TDilec::ClassInfo(), U_Dilec},           {&model::TPorost::ClassInfo(), U_Porost},
      {&model::TPorostniSkupina::ClassInfo(), U_Skupina}, {&model::TEtaz::ClassInfo(), U_Etaz},
      {&model::TDrevina::ClassInfo(), U_Drevina},       {&model::TBezlesi::ClassInfo(), U_Bezlesi},
      {&model::TJinyPozemek::ClassInfo(), U_Jiny},      {&model::TOstatni::ClassInfo(), U_Ostatni},
      {&model::TCastParcely::ClassInfo(), U_CastParcely}};
  const framework::TMetaClass& trida = e->GetClass();
  // The walk meets a handful of classes: each one's level is found in the chain once.
  thread_local std::vector<std::pair<const framework::TMetaClass*, int>> znamych;
  for (const auto& [c, u] : znamych)
    if (c == &trida) return u;
  int uroven = -1;
  for (const auto& [c, u] : urovne)
    if (trida.InheritsFrom(*c)) {
      uroven = u;
      break;
    }
  znamych.emplace_back(&trida, uroven);
  return uroven;
}

// The set of `uroven` that holds the elements of the next level `dalsi`; false when there is none.
bool SlotPodurovne(int uroven, int dalsi, TSlotMN& slot) {
  switch (dalsi) {
    case U_Dilec: slot = TSlotMN::Dilec; return uroven == U_Oddeleni;
    case U_Porost: slot = TSlotMN::Porost; return uroven == U_Dilec;
    case U_Skupina: slot = TSlotMN::Skupina; return uroven == U_Porost;
    case U_Bezlesi: slot = TSlotMN::Bezlesi; return uroven == U_Porost;
    case U_Jiny: slot = TSlotMN::JinyPozemek; return uroven == U_Porost;
    case U_Ostatni: slot = TSlotMN::Ostatni; return uroven == U_Porost;
    case U_Etaz: slot = TSlotMN::Etaz; return uroven == U_Skupina;
    case U_Drevina: slot = TSlotMN::Drevina; return uroven == U_Etaz;
    case U_CastParcely: slot = TSlotMN::CastParcely; return true;
    default: return false;
  }
}

// The level that ends a row of the file.
int PosledniUroven(TDatovySoubor s) { return Popis(s).Urovne.back(); }

}  // namespace

const char* JmenoDatovehoSouboru(TDatovySoubor soubor) { return Popis(soubor).Jmeno; }
const char* SekceSeznamuSouboru(TDatovySoubor soubor) { return Popis(soubor).Sekce; }
bool JeSouborCastiParcel(TDatovySoubor soubor) {
  return soubor == TDatovySoubor::CPP || soubor == TDatovySoubor::CPB || soubor == TDatovySoubor::CPJ;
}

void ZapisHlavickuDat(framework::TDevice& device, const std::vector<std::string>& sloupce, std::int32_t pocetRadku) {
  device.WriteLnText(std::string(1, kOddelovacPropert));
  device.WriteLnText(std::string(1, kOddelovacNasobnychHodnot));
  device.WriteLnText(CeleCisloDoStandardu(static_cast<std::int64_t>(sloupce.size())));
  for (const std::string& s : sloupce) device.WriteLnText(s);
  device.WriteLnText(CeleCisloDoStandardu(pocetRadku));
}

// --- TExportStandardPP_FST and its files

const framework::TMetaClass& TExportStandardPP_FST::ClassInfo() {
  static const framework::TMetaClass meta =
      framework::TClassBuilder<TExportStandardPP_FST>("TExportStandardPP_FST", "forestunit").Build();
  return meta;
}

#define DZ_TRIDA_SOUBORU(T)                                                                     \
  const framework::TMetaClass& T::ClassInfo() {                                                 \
    static const framework::TMetaClass meta = framework::TClassBuilder<T>(#T, "forestunit").Build(); \
    return meta;                                                                                \
  }
DZ_TRIDA_SOUBORU(TExportStandardLHC_FST)
DZ_TRIDA_SOUBORU(TExportStandardBZL_FST)
DZ_TRIDA_SOUBORU(TExportStandardJP_FST)
DZ_TRIDA_SOUBORU(TExportStandardOST_FST)
DZ_TRIDA_SOUBORU(TExportStandardCPP_FST)
DZ_TRIDA_SOUBORU(TExportStandardCPB_FST)
DZ_TRIDA_SOUBORU(TExportStandardCPJ_FST)
#undef DZ_TRIDA_SOUBORU

TExportStandardPP_FST::TExportStandardPP_FST() : TExportStandardPP_FST(TDatovySoubor::PP) {}
TExportStandardPP_FST::TExportStandardPP_FST(TDatovySoubor soubor)
    : FSoubor(soubor) {}

void TExportStandardPP_FST::PripravSoubor(model::TLesniStringListElement* seznamSouboru,
                                          model::TLesniStringListElement* exportni) {
  framework::TStringListElement* l = seznamSouboru ? seznamSouboru->GetStringListElement() : nullptr;
  framework::TStringListElement* ex = exportni ? exportni->GetStringListElement() : nullptr;
  auto vSeznamu = [](framework::TStringListElement* seznam, const std::string& jmeno) {
    for (int i = 0; seznam && i < seznam->GetCount(); ++i)
      if (sys::SameText(seznam->GetNameAtIndex(i), jmeno)) return true;
    return false;
  };
  FSloupce.clear();
  for (int i = 0; l && i < l->GetCount(); ++i) {
    const std::string jmeno = l->GetNameAtIndex(i);
    if (vSeznamu(ex, jmeno)) FSloupce.push_back(jmeno);
  }
  // The export list describes the file being written from here on.
  for (int i = 0; ex && i < ex->GetCount(); ++i) ex->PutString(i, vSeznamu(l, ex->GetNameAtIndex(i)) ? "ANO" : "NE");

  for (auto& plneni : FPlneni) plneni.clear();
  const std::vector<int>& urovne = Popis(FSoubor).Urovne;
  for (int s = 0; s < static_cast<int>(FSloupce.size()); ++s) {
    // The deepest level of the file that knows the column gives its value.
    for (auto it = urovne.rbegin(); it != urovne.rend(); ++it) {
      const std::vector<TDefinice>& definice = DefiniceUrovne(*it);
      int nalezena = -1;
      for (int d = 0; d < static_cast<int>(definice.size()); ++d) {
        if (definice[static_cast<std::size_t>(d)].JenVSouboruJP && FSoubor != TDatovySoubor::JP) continue;
        if (sys::SameText(definice[static_cast<std::size_t>(d)].Jmeno, FSloupce[static_cast<std::size_t>(s)])) {
          nalezena = d;
          break;
        }
      }
      if (nalezena >= 0) {
        FPlneni[*it].push_back({s, definice[static_cast<std::size_t>(nalezena)].Hodnota, nalezena});
        break;
      }
    }
  }
  for (int u = 0; u < kPocetUrovni; ++u) {
    FPrvniSloupec[u] = FSloupce.size();
    for (const TPlneni& p : FPlneni[u]) FPrvniSloupec[u] = std::min(FPrvniSloupec[u], static_cast<std::size_t>(p.Sloupec));
  }
  FHodnoty.assign(FSloupce.size(), std::string());
  FNahrazene.assign(FSloupce.size(), std::u32string());
  FZacatky.assign(FSloupce.size(), 0);
  FPrvniZmena = 0;
  FZarizeniRadku = nullptr;
  FRadekVBajtech = false;
  FPocetRadku = 0;
}

bool TExportStandardPP_FST::GoInside(framework::TElement* e) { return JdiDovnitr(UrovenPrvku(e)); }

bool TExportStandardPP_FST::JdiDovnitr(int uroven) const {
  return uroven > U_Jednotka && uroven != PosledniUroven(FSoubor);
}

bool TExportStandardPP_FST::VisitBefore(framework::TElement* e) { return UrovenPrvku(e) >= 0; }

void TExportStandardPP_FST::WalkChildren(framework::TElement* e) { ProjdiDeti(e, UrovenPrvku(e)); }

void TExportStandardPP_FST::ProjdiDeti(framework::TElement* e, int uroven) {
  const std::vector<int>& urovne = Popis(FSoubor).Urovne;
  const auto it = std::find(urovne.begin(), urovne.end(), uroven);
  if (it == urovne.end() || it + 1 == urovne.end()) return;
  // An element of a level is a forest element (its class was found in the levels' chain).
  auto* prvek = static_cast<TLesniPrvek*>(e);
  TSlotMN slot{};
  if (!SlotPodurovne(uroven, *(it + 1), slot)) return;
  model::TLesniMnozina* mn = prvek->MnozinaKdyzJe(slot);
  if (!mn) return;
  const int n = mn->GetCount();
  for (int k = 0; k < n && k < mn->GetCount(); ++k) {
    framework::TElement* dite = mn->Get(k);
    if (!dite) continue;
    // As the walk of the base would visit the element, its level found once.
    const int urovenDitete = UrovenPrvku(dite);
    if (urovenDitete >= 0) Zpracuj(dite, urovenDitete);
    if (JdiDovnitr(urovenDitete)) ProjdiDeti(dite, urovenDitete);
  }
}

namespace {
// The levels whose elements more than one file writes and no writer changes: the unit down to the
// stand group (the stand group also in the parcel parts of groups), non-forest and other-use land
// (also in the parcel parts of theirs). Their values are shared between the files.
bool JeSdilenaUroven(int uroven) { return uroven <= U_Skupina || uroven == U_Bezlesi || uroven == U_Jiny; }
}  // namespace

void TExportStandardPP_FST::Napln(int uroven, TLesniPrvek& prvek) {
  if (FPlneni[uroven].empty()) return;
  FPrvniZmena = std::min(FPrvniZmena, FPrvniSloupec[uroven]);
  if (FSdilene && JeSdilenaUroven(uroven)) {
    std::vector<std::optional<THodnotyUrovni::THodnota>>& hodnoty = FSdilene->FHodnoty[&prvek];
    if (hodnoty.empty()) hodnoty.resize(DefiniceUrovne(uroven).size());
    for (const TPlneni& p : FPlneni[uroven]) {
      std::optional<THodnotyUrovni::THodnota>& h = hodnoty[static_cast<std::size_t>(p.Definice)];
      if (!h) {
        h.emplace();
        h->Text = p.Hodnota(prvek, h->Nahrazene);
      }
      const auto s = static_cast<std::size_t>(p.Sloupec);
      FHodnoty[s] = h->Text;
      FNahrazene[s] = h->Nahrazene;
    }
    return;
  }
  for (const TPlneni& p : FPlneni[uroven]) {
    const auto s = static_cast<std::size_t>(p.Sloupec);
    FNahrazene[s].clear();
    FHodnoty[s] = p.Hodnota(prvek, FNahrazene[s]);
  }
}

void TExportStandardPP_FST::ZmenaPrvku() {
  if (FSdilene) FSdilene->Zapomen();
}

void TExportStandardPP_FST::ZapisRadek() {
  // A file without columns has no rows: a row without values would read back as nothing.
  if (FSloupce.empty()) return;
  framework::TDevice* d = GetDevice();
  // The text file device takes the row in its code page, as its WriteLnText would convert it: the
  // characters are converted one by one, so that a row converted value by value is the same.
  const bool vBajtech = d && typeid(*d) == typeid(framework::TTextFileDevice);
  if (d != FZarizeniRadku || vBajtech != FRadekVBajtech) {
    FZarizeniRadku = d;
    FRadekVBajtech = vBajtech;
    FPrvniZmena = 0;
  }
  // Consecutive rows share their leading values (the unit, stand and storey of species rows): the row
  // is kept from row to row and put together again from its first changed value on.
  const std::size_t n = FHodnoty.size();
  if (FPrvniZmena < n) {
    // The room for the values as they are: a value in the code page never takes more bytes (every
    // character becomes one byte), so that the row shrinks to its end afterwards.
    const std::size_t zacatek = FPrvniZmena == 0 ? 0 : FZacatky[FPrvniZmena] - 1;
    std::size_t delka = zacatek + 2;
    for (std::size_t i = FPrvniZmena; i < n; ++i) delka += FHodnoty[i].size() + (i > 0 ? 1 : 0);
    FRadek.resize(delka);
    char* const radek = FRadek.data();
    char* kam = radek + zacatek;
    for (std::size_t i = FPrvniZmena; i < n; ++i) {
      if (i > 0) *kam++ = kOddelovacPropert;
      FZacatky[i] = static_cast<std::size_t>(kam - radek);
      const std::string& h = FHodnoty[i];
      unsigned char bity = 0;
      for (const char c : h) {
        *kam++ = c;
        bity |= static_cast<unsigned char>(c);
      }
      if (FRadekVBajtech && (bity & 0x80u) != 0) {
        char32_t chybi = 0;
        sys::FromUtf8Exact(h, sys::TCodePage::Cp1250, FPrevod, chybi);
        kam = std::copy(FPrevod.begin(), FPrevod.end(), radek + FZacatky[i]);
      }
    }
    if (FRadekVBajtech) {
      *kam++ = '\r';
      *kam++ = '\n';
    }
    FRadek.resize(static_cast<std::size_t>(kam - radek));
    FPrvniZmena = n;
  }
  // The characters a value of this row wrote in their plain form, named at the first row that holds it.
  for (std::size_t i = 0; i < n; ++i) {
    if (FNahrazene[i].empty()) continue;
    FZnaky.Ohlas(JmenoDatovehoSouboru(FSoubor), FSloupce[i], FPocetRadku + 1, FNahrazene[i]);
    FNahrazene[i].clear();
  }
  if (d) {
    if (FRadekVBajtech) static_cast<framework::TTextFileDevice*>(d)->WriteBytes(FRadek);
    else d->WriteLnText(FRadek);
  }
  ++FPocetRadku;
}

// A storey without species rows gives one row whose species values are those of an empty species row.
void TExportStandardPP_FST::EtazBezDrevin(TLesniPrvek& etaz) {
  auto* et = static_cast<model::TEtaz*>(&etaz);
  ZmenaPrvku();
  model::TDrevinaMN* mn = et->GetDrevinaMN();
  auto* prazdna = new model::TDrevina();
  mn->AddElement(prazdna);
  Napln(U_Drevina, *prazdna);
  while (mn->GetCount() > 0) mn->FreeElementIndex(mn->GetCount() - 1);
  ZapisRadek();
}

void TExportStandardPP_FST::Process(framework::TElement* e) {
  const int uroven = UrovenPrvku(e);
  if (uroven >= 0) Zpracuj(e, uroven);
}

void TExportStandardPP_FST::Zpracuj(framework::TElement* e, int uroven) {
  auto& prvek = static_cast<TLesniPrvek&>(*e);
  switch (uroven) {
    case U_Jednotka:
      // Only the unit file writes the header as a row of its own.
      if (FSoubor != TDatovySoubor::LHC) return;
      Napln(U_Jednotka, prvek);
      ZapisRadek();
      return;
    case U_Oddeleni: {
      // The unit part comes from the header that owns the compartment.
      if (model::TLHC* lhc = static_cast<model::TOddeleni&>(prvek).OwnerLHC()) {
        Napln(U_Jednotka, *lhc);
      } else {
        for (const TPlneni& p : FPlneni[U_Jednotka]) FHodnoty[static_cast<std::size_t>(p.Sloupec)].clear();
        FPrvniZmena = std::min(FPrvniZmena, FPrvniSloupec[U_Jednotka]);
      }
      Napln(U_Oddeleni, prvek);
      return;
    }
    case U_Etaz: {
      if (FSoubor != TDatovySoubor::PP) return;
      auto* et = static_cast<model::TEtaz*>(&prvek);
      model::TLesniMnozina* drevinyMn = et->MnozinaKdyzJe(TSlotMN::Drevina);
      bool doplneno = false;
      if (drevinyMn) doplneno = model::Dopln1procentoDoRadkuBezZastoupeni(*static_cast<model::TDrevinaMN*>(drevinyMn));
      if (model::TLesniMnozina* zal = et->MnozinaKdyzJe(TSlotMN::Zalesneni))
        doplneno = model::Dopln1procentoDoRadkuBezZastoupeni(*static_cast<model::TZalesneniMN*>(zal)) || doplneno;
      if (doplneno) ZmenaPrvku();   // shares were filled up
      Napln(U_Etaz, prvek);
      if (!drevinyMn || drevinyMn->GetCount() == 0) EtazBezDrevin(prvek);
      return;
    }
    default:
      Napln(uroven, prvek);
      if (uroven == PosledniUroven(FSoubor)) ZapisRadek();
      return;
  }
}

// --- TExportStandardCis_FST

const framework::TMetaClass& TExportStandardCis_FST::ClassInfo() {
  using C = TExportStandardCis_FST;
  static const framework::TMetaClass meta =
      framework::TClassBuilder<C>("TExportStandardCis_FST", "forestunit")
          .String("ExpLHC_KOD", [](C& c) { return c.ExpLHC_KOD; }, [](C& c, const std::string& s) { c.ExpLHC_KOD = s; })
          .String("JmenoCiselniku", [](C& c) { return c.JmenoCiselniku; },
                  [](C& c, const std::string& s) { c.JmenoCiselniku = s; })
          .Build();
  return meta;
}

framework::TStringListElement* TExportStandardCis_FST::GetExportovanePolozky() {
  if (!FExportovanePolozky) {
    FExportovanePolozky = new framework::TStringListElement();
    FExportovanePolozky->SetName("ExportovanePolozky");
    AddElement(FExportovanePolozky);
  }
  return FExportovanePolozky;
}

namespace {
bool JeMajetky(common::TDatabaseClass* trida) { return trida && trida->GetName() == "Majetky"; }
}  // namespace

void TExportStandardCis_FST::ZapisHlavicku(common::TDatabaseClass* trida) {
  framework::TDevice* d = GetDevice();
  if (!d) return;
  FTrida = trida;
  framework::TStringListElement* polozky = GetExportovanePolozky();
  const bool majetky = JeMajetky(trida);
  if (majetky) {
    d->WriteLnText(std::string(1, kOddelovacPropert));
    d->WriteLnText(std::string(1, kOddelovacNasobnychHodnot));
  } else {
    d->WriteLnText(JmenoCiselniku);
  }
  d->WriteLnText(CeleCisloDoStandardu(polozky->GetCount() + (ExpLHC_KOD.empty() ? 0 : 1)));
  if (!ExpLHC_KOD.empty()) d->WriteLnText("LHC_KOD");
  // A column the table does not have still counts: its heading is empty, as are its values.
  for (int i = 0; i < polozky->GetCount(); ++i) {
    if (!dynamic_cast<framework::TStringElement*>(polozky->Get(i))) continue;
    const std::string jmeno = polozky->GetNameAtIndex(i);
    const bool ma = trida && (trida->HasPropertyByName(jmeno) || trida->GetPropertyIndex(jmeno) >= 0);
    std::u32string nahrazene;
    d->WriteLnText(ma ? TextDoStandardu(polozky->GetString(i), &nahrazene) : std::string());
    FZnaky.Ohlas(JmenoSouboru, jmeno, 0, nahrazene);
  }
  if (!majetky) d->WriteLnText(std::string(1, kOddelovacPropert));
  d->WriteLnText(CeleCisloDoStandardu(trida ? trida->GetCount() : 0));
  FRadku = 0;
}

void TExportStandardCis_FST::Process(framework::TElement* e) {
  if (auto* trida = dynamic_cast<common::TDatabaseClass*>(e)) {
    ZapisHlavicku(trida);
    return;
  }
  framework::TDevice* d = GetDevice();
  if (!d || !FTrida || !dynamic_cast<common::TVirtualElement*>(e)) return;
  framework::TStringListElement* polozky = GetExportovanePolozky();
  const bool lesniOblasti = common::BezMezer(JmenoCiselniku) == "LES_OBL";
  ++FRadku;
  std::string radek = ExpLHC_KOD.empty() ? std::string() : TextBezOddelovacu(ExpLHC_KOD) + kOddelovacPropert;
  for (int i = 0; i < polozky->GetCount(); ++i) {
    if (!dynamic_cast<framework::TStringElement*>(polozky->Get(i))) continue;
    const std::string jmeno = polozky->GetNameAtIndex(i);
    // One value per column: the class's own property, else the field of the row, else empty.
    std::string hodnota;
    std::u32string nahrazene;
    if (FTrida->HasPropertyByName(jmeno)) {
      // The class's own values (the "&"-joined lists of the soil-improving species among them) keep "&".
      hodnota = PismenaDoStandardu(FTrida->GetPropertyStringByName(jmeno), &nahrazene);
    } else if (FTrida->GetPropertyIndex(jmeno) >= 0) {
      hodnota = TextDoStandardu(e->GetPropertyStringByName(jmeno), &nahrazene);
      if (lesniOblasti && common::BezMezer(jmeno) == "KOD") hodnota = common::BezMezer(hodnota);
    }
    // Named by the column's heading in the file (a manager's name, POPIS in the store, is JMENO there).
    FZnaky.Ohlas(JmenoSouboru, polozky->GetString(i), FRadku, nahrazene);
    radek += hodnota + kOddelovacPropert;
  }
  if (!radek.empty()) radek.pop_back();
  d->WriteLnText(radek);
}

}  // namespace dozizi::forestunit::exchange
