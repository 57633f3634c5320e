// prikazy.cpp — the row view's command columns: repairs of designations and codes, fills, rows added,
// removed and made current.
#include "rowview/prikazy.h"

#include <chrono>
#include <ctime>
#include <string>

#include "common/designations.h"
#include "common/systemhelpers.h"
#include "common/texthelpers.h"
#include "framework/classinfo.h"
#include "model/barvy.h"
#include "model/calc/pravidla.h"
#include "model/codes/doplneni.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "model/radeklhevidence.h"
#include "platform/sys/text.h"
#include "rowview/prezcele.h"
#include "rowview/prikazy_p.h"
#include "rowview/sloupce.h"

namespace dozizi::rowview {

using TPersistent = framework::TElement;
using model::TLHC;

namespace {

using namespace detail;

// --- reaching the element

TPersistent* PrvekPrvni(TLHC& h, TUroven u) {
  // The four levels listed have an N variant of the create-when-missing call; the other levels get
  // the same element as the Vytvorit path. In the command table only UpravDR_ZKR and UpravGEN_KLAS
  // ask for this route, both for Drevina.
  switch (u) {
    case TUroven::Drevina: return h.DrevinaVzdyN();
    case TUroven::Zalesneni: return h.ZalesneniVzdyN();
    case TUroven::Kategorie: return h.KategorieVzdyN();
    case TUroven::ZvlSt: return h.ZvlStVzdyN();
    default: return PrvekVzdy(h, u);
  }
}

// The guarded route: a null result tells ProvedPrikaz that the current path has no such element.
// Hlavicka is the header itself and so is never null, while Evidence has no guarded accessor here
// and yields null. The switch has no default label, so a compiler can warn when a new level is
// left out.
TPersistent* PrvekKdyzJe(TLHC& h, TUroven u) {
  switch (u) {
    case TUroven::Hlavicka: return &h;
    case TUroven::Oddeleni: return h.OddeleniKdyzJe();
    case TUroven::Dilec: return h.DileckdyzJe();
    case TUroven::Porost: return h.PorostkdyzJe();
    case TUroven::PorostniSkupina: return h.PorostniSkupinakdyzJe();
    case TUroven::Etaz: return h.EtazkdyzJe();
    case TUroven::Drevina: return h.DrevinakdyzJe();
    case TUroven::Poskozeni: return h.PoskozenikdyzJe();
    case TUroven::Zalesneni: return h.ZalesnenikdyzJe();
    case TUroven::Bezlesi: return h.BezlesikdyzJe();
    case TUroven::JinyPozemek: return h.JinyPozemekkdyzJe();
    case TUroven::Ostatni: return h.OstatnikdyzJe();
    case TUroven::Kategorie: return h.KategorieKdyzJe();
    case TUroven::ZvlSt: return h.ZvlStkdyzJe();
    case TUroven::Evidence: return nullptr;
  }
  return nullptr;
}

// --- small helpers


std::string Text(TPersistent& p, const char* jmeno) { return p.GetPropertyStringByName(jmeno); }

// Stores the text when it differs and marks the element edited.
void ZmenText(model::TObecnyLesniPrvek& e, const char* jmeno, const std::string& t) {
  // Comparing first keeps an unchanged element from being marked edited, so a command can be run
  // over many rows and touch only those it corrects.
  if (e.GetPropertyStringByName(jmeno) == t) return;
  e.SetPropertyStringByName(jmeno, t);
  e.SetBylEditovan(true);
}

// The first character, blanks removed first; empty for an empty or blank designation.
std::string PrvniZnak(const std::string& s) { return sys::Utf8Copy(common::BezMezer(s), 0, 1); }



// --- designations and codes

void UpravPismeno(model::TObecnyLesniPrvek& e, const char* jmeno, bool velke) {
  // Reduces a designation to one letter in the wanted case: with velke set, " b2" loses its blank,
  // is cut to "b" and becomes "B".
  const std::string stare = e.GetPropertyStringByName(jmeno);
  std::string t = PrvniZnak(stare);
  if (t.empty()) return;   // an empty or blank designation is left to the user
  t = velke ? sys::Upper(t) : sys::Lower(t);
  // The comparison is with the stored text, blanks included, so "B " is still rewritten as "B".
  if (stare == t) return;
  e.SetPropertyStringByName(jmeno, t);
  e.SetBylEditovan(true);
}

// The cases chosen here and in UpravPOR match the alphabets Duplicita walks: A to Z for DIL, a to
// z for POR.
void UpravDIL(TLHC&, TPersistent& p) { UpravPismeno(Jako<model::TDilec>(p), "DIL", true); }
void UpravPOR(TLHC&, TPersistent& p) { UpravPismeno(Jako<model::TPorost>(p), "POR", false); }
// The setter stores DAN upper-cased, so a stored capital is written and marked on every run.
void UpravDAN(TLHC&, TPersistent& p) { UpravPismeno(Jako<model::TPorostniSkupina>(p), "DAN", false); }

// Unlike the one-letter repairs, this normalizes the whole designation; a key already in normal
// form is neither written nor marked.
void UpravPSK(TLHC&, TPersistent& p) {
  auto& s = Jako<model::TPorostniSkupina>(p);
  const std::string t = common::NormalizujOznaceni(s.GetPSK());
  if (s.GetPSK() == t) return;
  s.SetPSK(t);   // a key another group of the stand has is refused by the setter with its message
  s.SetBylEditovan(true);
}
void UpravETAZ(TLHC&, TPersistent& p) {
  auto& e = Jako<model::TEtaz>(p);
  const std::string t = common::NormalizujOznaceni(e.GetETAZ());
  if (e.GetETAZ() == t) return;
  e.SetETAZ(t);
  e.SetBylEditovan(true);
}
// Blanks go before the upper-casing, so " 3k 5" becomes "3K5". DoplnSLT cuts its value from LT as
// stored, so run this command first where LT may hold blanks or small letters.
void UpravLT(TLHC&, TPersistent& p) {
  auto& s = Jako<model::TPorostniSkupina>(p);
  ZmenText(s, "LT", sys::Upper(common::BezMezer(Text(s, "LT"))));
}
// NormalizujZkratku changes its argument in place, so it works on a copy and the stored
// abbreviation stays available for the comparison.
void UpravDR_ZKR(TLHC&, TPersistent& p) {
  auto& d = Jako<model::TDrevina>(p);
  std::string t = d.GetDR_ZKR();
  common::NormalizujZkratku(t);
  if (d.GetDR_ZKR() == t) return;
  d.SetDR_ZKR(t);
  d.SetBylEditovan(true);
}
// Only the case changes here; blanks in the text are kept, unlike in UpravLT.
void UpravGEN_KLAS(TLHC&, TPersistent& p) {
  auto& d = Jako<model::TDrevina>(p);
  const std::string g = Text(d, "GEN_KLAS");
  const std::string t = sys::Upper(g);
  if (g == t) return;
  d.SetPropertyStringByName("GEN_KLAS", t);
  d.SetBylEditovan(true);
}
// The same repair as UpravDR_ZKR, for planting rows. The table guards it with EtazMaZalesneni,
// because its Vytvorit path could otherwise add a row just to normalize it.
void UpravZAL_DR(TLHC&, TPersistent& p) {
  auto& z = Jako<model::TZalesneni>(p);
  std::string t = z.GetZAL_DR();
  common::NormalizujZkratku(t);
  if (z.GetZAL_DR() == t) return;
  z.SetZAL_DR(t);
  z.SetBylEditovan(true);
}

// Carries the designation from the storeys up to their group; DoplnEtazZPSK carries it the other
// way. Running both in turn therefore lets the later one build on the result of the first.
void DoplnOznPSKdleEtazi(TLHC&, TPersistent& p) {
  auto& s = Jako<model::TPorostniSkupina>(p);
  const std::string t = s.GetPSKzEtazi3();
  if (s.GetPSK() == t) return;
  s.SetPSK(t);
  s.SetBylEditovan(true);
}
void DoplnEtazZPSK(TLHC& h, TPersistent& p) {
  auto& e = Jako<model::TEtaz>(p);
  const std::string psk = h.PorostniSkupinaVzdy()->GetPSK();
  // The group's designation is copied only when JeCastOznaceni accepts it as a single part;
  // otherwise the storey keeps what it has.
  if (!common::JeCastOznaceni(psk) || e.GetETAZ() == psk) return;
  e.SetETAZ(psk);
  e.SetBylEditovan(true);
}
// Takes the first two characters of LT, so "3K5" gives "3K". An empty LT clears SLT as well.
void DoplnSLT(TLHC&, TPersistent& p) {
  auto& s = Jako<model::TPorostniSkupina>(p);
  ZmenText(s, "SLT", sys::Utf8Copy(Text(s, "LT"), 0, 2));
}

// The terrain group from the terrain type, by the standard table or the regional one.
std::string TerenniSkupina(std::int32_t c, bool regionalni, const std::string& stara) {
  // In the standard table a code outside the listed ranges gives an empty group, which makes
  // DoplnTerenniSkupinu clear the stored one. For example 14 gives "B" and 16 gives nothing.
  if (!regionalni) {
    if (c >= 11 && c <= 13) return "A";
    if (c == 14) return "B";
    if (c == 15) return "C";
    if (c >= 21 && c <= 25) return "D";
    if (c >= 31 && c <= 35) return "E";
    return {};
  }
  // The regional table differs in both letters and fallback: 12 gives "S" here but "A" in the
  // standard table, and an unlisted code such as 14 keeps the group already stored.
  switch (c) {
    case 11: case 21: return "U";
    case 12: case 22: case 32: return "S";
    case 13: case 23: case 31: case 33: return "F";
    case 15: case 16: case 25: case 26: case 35: case 36: case 45: case 46: return "L";
    case 29: case 39: case 49: case 59: case 69: return "E";
    case 41: case 42: case 43: return "K";
    default: return stara;
  }
}
void DoplnTerenniSkupinu(TLHC&, TPersistent& p) {
  auto& s = Jako<model::TPorostniSkupina>(p);
  const std::string stara = Text(s, "Terenni_skupina");
  const std::string typ = Text(s, "TER_TYP");
  // An empty terrain type clears the group under either table, because it is settled before the
  // lookup and the regional fallback to the old value is not reached.
  const std::string nova =
      typ.empty() ? std::string()
                  : TerenniSkupina(common::NaCeleCislo(typ), model::NastaveniModelu().VerzeProROZEridid, stara);
  if (nova == stara) return;
  s.SetPropertyStringByName("Terenni_skupina", nova);
  s.SetBylEditovan(true);
}

// Serves both SpoctiPLT_PSK and SpoctiPLT_BZL: the cast goes to TLesniPlosnyPrvek, the type
// through which both levels are handled, so no code specific to one of them belongs here.
void SpoctiPLT(TLHC&, TPersistent& p) {
  auto& e = Jako<model::TLesniPlosnyPrvek>(p);
  ZmenText(e, "PLT", model::GetPLTdleLT_z_tabulky(e));
}
void SpoctiCIL_HS_PSK(TLHC&, TPersistent& p) {
  auto& e = Jako<model::TLesniPlosnyPrvek>(p);
  const std::int64_t v = model::GetCIL_HSdleLT_z_tabulky(e);
  if (e.GetPropertyIntByName("CIL_HS") == v) return;
  e.SetPropertyIntByName("CIL_HS", v);
  e.SetBylEditovan(true);
}
// Fills in a default only: a column that Rucne reports, or one holding anything but blanks, keeps
// its value.
void HOSP_TVnaV(TLHC&, TPersistent& p) {
  auto& e = Jako<model::TEtaz>(p);
  if (!Rucne(e, "HOSP_TV") && common::Trimmed(Text(e, "HOSP_TV")).empty()) e.SetPropertyStringByName("HOSP_TV", "V");
}
// Zero counts as not filled in. Any other value stays, so a second run finds the 4 and does
// nothing.
void M_Z_ZASOBYVypln4(TLHC&, TPersistent& p) {
  auto& e = Jako<model::TEtaz>(p);
  if (!Rucne(e, "M_Z_ZASOBY") && e.GetPropertyIntByName("M_Z_ZASOBY") == 0) e.SetPropertyIntByName("M_Z_ZASOBY", 4);
}
void DoplnRok_zjisteni_zasoby(TLHC&, TPersistent& p) {
  const std::time_t ted = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm t{};
  localtime_r(&ted, &t);
  // tm_year counts from 1900, so 2024 is held as 124. The year is that of the local time zone and
  // replaces the stored one without a comparison.
  p.SetPropertyIntByName("Rok_zjisteni_zasoby", t.tm_year + 1900);
}
void NastavVedleDoEtaze(TLHC&, TPersistent& p) { p.SetPropertyStringByName("EtVedle", "A"); }
void PrvniMistoPSK(TLHC&, TPersistent& p) { model::PrvniMistoPSKDleRirovDoPozn(Jako<model::TPorostniSkupina>(p)); }

// --- categories and special statuses

void DoplnKategorii(TLHC&, TPersistent& prvek) {
  auto& p = Jako<model::TPorost>(prvek);
  const model::TNastaveniModelu& n = model::NastaveniModelu();
  model::TKategorie1MN* mn = p.GetKategorie1Mn();
  const std::string spojene = mn->GetKategorieVcetnePrekryvu();
  // Runs from the last row to the first, because rows moved to the deleted ones leave the set:
  // with three rows the indices 2, 1, 0 stay valid throughout.
  auto smazVse = [&] {
    for (int i = mn->GetCount() - 1; i >= 0; --i) p.PresunDoSmazKategorie1(static_cast<model::TKategorie1*>(mn->Get(i)));
  };
  // With the separate tables in use, the rows are cleared only when their joined text differs from
  // what KTGDlePor gives, but DoplnKTGDlePor runs in both cases.
  if (n.DoplnovatKtgZvlOchrZeSamostTabulek) {
    if (spojene != model::KTGDlePor(p, n.CelOddZahrn)) smazVse();
    model::DoplnKTGDlePor(p, false);
    return;
  }
  // Otherwise the stand's own table decides. Equal text leaves the rows untouched; a difference
  // replaces the whole set, since the new rows are built from the joined text and not merged into
  // the old ones.
  const std::string tabulka = model::GetKategorieVcetnePrekryvu_zTabulkyPorostu(p);
  if (spojene == tabulka) return;
  smazVse();
  mn->SetNovaKategorieVcetnePrekryvu(tabulka);
}

void DoplnZvlSt(TLHC&, TPersistent& prvek) {
  auto& p = Jako<model::TPorost>(prvek);
  const model::TNastaveniModelu& n = model::NastaveniModelu();
  model::TZvlStMN* mn = p.GetZvlStMn();
  if (n.DoplnovatKtgZvlOchrZeSamostTabulek) {
    // Follows the same pattern as DoplnKategorii: clear on a difference, then fill in either case.
    // The blank row kept further down gets no special treatment in this branch.
    if (mn->GetZvlStVcetnePrekryvu() != model::ZVLDlePor(p, n.CelOddZahrn))
      for (int i = mn->GetCount() - 1; i >= 0; --i) p.PresunDoSmazZvlSt(static_cast<model::TZvlSt*>(mn->Get(i)));
    model::DoplnZVLDlePor(p, false);
    return;
  }
  // An empty row the user is filling stays.
  model::TZvlSt* prazdny = nullptr;
  // The order of the tests matters: the current element must exist and belong to this set before
  // its status is read. A status made only of blanks counts as empty.
  if (mn->GetCount() > 0 && mn->GetAktualni() && mn->AktualniPrvekJeVMnozine() &&
      common::BezMezer(mn->GetAktualni()->GetZVL_STATUT()).empty())
    prazdny = mn->GetAktualni();
  const std::string tabulka = model::GetZvlStVcetnePrekryvu_zTabulkyPorostu(p);
  // Blanks are ignored on both sides here, while DoplnKategorii compares its texts exactly. When
  // the texts agree the blank row has not been touched yet, so returning is enough.
  if (common::BezMezer(mn->GetZvlStVcetnePrekryvu()) == common::BezMezer(tabulka)) return;
  for (int i = mn->GetCount() - 1; i >= 0; --i) {
    auto* z = static_cast<model::TZvlSt*>(mn->Get(i));
    if (z == prazdny) continue;
    p.PresunDoSmazZvlSt(z);
  }
  // The blank row is taken out so that the rebuild starts from an empty set with no current
  // element, then it is added back and made current again. This relies on RemoveElement detaching
  // the row without destroying it, as the pointer is used afterwards.
  if (prazdny) mn->RemoveElement(prazdny);
  mn->SetAktualniPrvek(nullptr);
  mn->SetNovaZvlStVcetnePrekryvu(tabulka);
  if (prazdny) {
    mn->AddElement(prazdny);
    mn->SetAktualniPrvek(prazdny);
  }
}

void OchrPrir(TLHC&, TPersistent& p) { model::DoplnOchrPrirDleKategPor(Jako<model::TLesniPlosnyPrvek>(p), true); }
void OchrPrirDoPorostu(TLHC&, TPersistent& p) { model::DoplnOchrPrir(Jako<model::TPorost>(p)); }
void PoznamkaKateg(TLHC&, TPersistent& p) { model::DoplnPoznamkuDleKategPor(Jako<model::TLesniPlosnyPrvek>(p)); }

// --- rows added, removed and made current

void PridejDrevinu(TLHC&, TPersistent& p) { model::pridejDrevinuProKolDotAMaly(Jako<model::TEtaz>(p)); }

// Adds a planting row with either the remaining share (plochou false) or the remaining area
// (plochou true) filled in. SetNovyNeboAktualniPrvek may return to an existing blank row instead
// of making one, so the count before and after tells the two apart.
void PridejZalesneniJak(model::TEtaz& e, bool plochou) {
  model::TZalesneniMN* mn = e.GetZalesneniMN();
  const int n = mn->GetCount();
  mn->SetNovyNeboAktualniPrvek("   ");
  // No growth means a blank row was already there. Returning here keeps the values the user may
  // have entered in it from being overwritten below.
  if (mn->GetCount() <= n) {
    common::ZpravaSPipnutim("Prázdný řádek dřeviny zalesnění existuje. Zobrazuji existujicí dřevinný řádek.");
    return;
  }
  auto* z = static_cast<model::TZalesneni*>(mn->GetAktualniPrvek());
  z->SetZAL_DR("   ");
  z->SetPropertyStringByName("ZAL_DRUH", e.GetZAL_DRUH());
  z->SetVazba(e.GetRId());
  // Offers what is missing to the full 100: if the species shares add up to 70, the new row gets
  // 30. The area variant does the same with hectares or whatever unit the columns hold: ZAL_P_VUZ
  // 1.5 less 1.1 already planted gives 0.4.
  if (!plochou) z->SetPropertyIntByName("ZAL_DR_P", 100 - e.GetPropertyIntByName("ZastoupeniDrevinZal"));
  else
    NastavReal(*z, "ZAL_P", Real(e, "ZAL_P_VUZ") - model::PlochaZalesneni(*mn));
  z->VlastnostiMNCreate();
  // Highlights the column that belongs to the chosen variant, share or area.
  z->SetBarva(plochou ? "ZAL_P_st" : "ZAL_DR_P", model::clAqua);
}
void PridejZalesneni(TLHC&, TPersistent& p) { PridejZalesneniJak(Jako<model::TEtaz>(p), false); }
void PridejZalesneniPL(TLHC&, TPersistent& p) { PridejZalesneniJak(Jako<model::TEtaz>(p), true); }

// Uses the same count test as PridejZalesneniJak, but an existing blank row is simply made
// current, with no message. Only a new row is bound to the species by its RId.
void PridejPoskozeni(TLHC&, TPersistent& p) {
  auto& d = Jako<model::TDrevina>(p);
  model::TPoskozeniMN* mn = d.GetPoskozeniMN();
  const int n = mn->GetCount();
  mn->SetNovyNeboAktualniPrvek("   ");
  if (mn->GetCount() > n) static_cast<model::TPoskozeni*>(mn->GetAktualniPrvek())->SetVazba(d.GetRId());
}
// Removes the damage rows of the current species whose POSKOZ_D is 0; rows with any other value
// stay.
void SmazPoskozeni0(TLHC&, TPersistent& p) {
  Jako<model::TDrevina>(p).GetPoskozeniMN()->UvolniPodle(
      [](framework::TElement& e) { return static_cast<model::TPoskozeni&>(e).GetPOSKOZ_D() == 0; });
}
void ZrusZalesneni(TLHC&, TPersistent& p) { Jako<model::TEtaz>(p).ZrusZalesneni(); }
void NastavNaPrvniDrevinu(TLHC&, TPersistent& p) {
  model::TDrevinaMN* mn = Jako<model::TEtaz>(p).GetDrevinaMN();
  // An empty set has no element 0, so the current element is then left as it is.
  if (mn->GetCount() > 0) mn->SetAktualniPrvek(mn->Get(0));
}
void NastavNaDalsiDrevinu(TLHC&, TPersistent& p) { Jako<model::TEtaz>(p).GetDrevinaMN()->IncAktualniPrvek(); }

// --- duplicate letters

char32_t DalsiZnak(char32_t c, char32_t posledni, char32_t prvni) { return c == posledni ? prvni : c + 1; }

// Gives the element a letter no other element of its set has (DIL of subcompartments, POR of stands).
void Duplicita(model::TLesniMnozina& mn, model::TObecnyLesniPrvek& e, const char* jmeno, char32_t prvni,
               char32_t posledni, const char* uvod, const char* existuje, const char* abeceda) {
  // The element itself is part of the set, so a count of 1 means its letter is already unique.
  // With B used twice, C taken and D free, the walk tries C, then D, and renames the element to D.
  const std::string vlastni = e.GetPropertyStringByName(jmeno);
  if (mn.PocetPrvkuPodleHodnotyProperty(jmeno, vlastni) <= 1) return;
  // Decoding to code points lets the first character be replaced whole; any characters after it
  // are kept in each candidate.
  std::u32string s = sys::Utf8Decode(vlastni);
  if (s.empty()) return;
  // Each call advances s by one letter and returns the new text, so successive calls walk the
  // alphabet and wrap from posledni to prvni.
  auto krok = [&] {
    s[0] = DalsiZnak(s[0], posledni, prvni);
    return sys::Utf8Encode(s);
  };
  // Coming back to the element's own text means a full round found nothing free. That stop needs a
  // starting letter between prvni and posledni, which UpravDIL and UpravPOR prepare by fixing the
  // case.
  std::string t = krok();
  while (t != vlastni && mn.PocetPrvkuPodleHodnotyProperty(jmeno, t) > 0) t = krok();
  if (t != vlastni) {
    common::ZpravaSPipnutim(std::string(uvod) + "\"" + vlastni + "\"" + existuje + "\"" + t + "\"");
    e.SetPropertyStringByName(jmeno, t);
  } else {
    // The whole alphabet is taken, so the element gets "-" in place of a letter.
    common::ZpravaSPipnutim(std::string(abeceda) + "\"-\".");
    e.SetPropertyStringByName(jmeno, "-");
  }
}
// Letters are compared among the subcompartments of the current compartment; without one there is
// no set to search and nothing happens.
void DuplicitaDIL(TLHC& h, TPersistent& p) {
  model::TOddeleni* o = h.GetOddeleni();
  if (!o) return;
  Duplicita(*o->GetDilecMN(), Jako<model::TDilec>(p), "DIL", U'A', U'Z', "Dilec ",
            " existuje. Přejmenuji stávající dílec na ",
            "Oddělení už obsahuje celou abecedu dílců. Přejmenovávám dílec na ");
}
// Letters are compared only within the current subcompartment, so stands of different
// subcompartments may share one.
void DuplicitaPOR(TLHC& h, TPersistent& p) {
  Duplicita(*h.DilecVzdy()->GetPorostMN(), Jako<model::TPorost>(p), "POR", U'a', U'z', "Porost ",
            " existuje. Přejmenuji stávající porost na ",
            "Oddělení už obsahuje celou abecedu porostů. Přejmenovávám porost na ");
}

// Shown by ProvedPrikaz when a command that adds a row finds no parent element to add it to.
// Guarded commands without such a text end silently.
constexpr const char* kNapredEtaz = "Napřed přidej etáž";
constexpr const char* kNapredDrevinu = "Napřed přidej dřevinu";

using C = TCestaPrikazu;
using U = TUroven;

// Each row gives the column name, the level, the route to its element and the action, then
// optionally the message for a missing element and a condition checked beforehand. The level must
// fit the type the action casts to with Jako. Commands that only make sense on existing data use
// KdyzJe or a condition, because the other two routes can add elements to the path.
const std::vector<TPrikaz> kPrikazy = {
    // designations and codes
    {"UpravDIL", U::Dilec, C::Vytvorit, UpravDIL},
    {"UpravPOR", U::Porost, C::Vytvorit, UpravPOR},
    {"UpravDAN", U::PorostniSkupina, C::Vytvorit, UpravDAN},
    {"DuplicitaDIL", U::Dilec, C::Vytvorit, DuplicitaDIL},
    {"DuplicitaPOR", U::Porost, C::Vytvorit, DuplicitaPOR},
    {"UpravPSK", U::PorostniSkupina, C::Vytvorit, UpravPSK},
    {"UpravETAZ", U::Etaz, C::Vytvorit, UpravETAZ},
    {"UpravLT", U::PorostniSkupina, C::Vytvorit, UpravLT},
    {"UpravDR_ZKR", U::Drevina, C::Prvni, UpravDR_ZKR, nullptr, EtazMaDreviny},
    {"UpravGEN_KLAS", U::Drevina, C::Prvni, UpravGEN_KLAS, nullptr, EtazMaDreviny},
    {"UpravZAL_DR", U::Zalesneni, C::Vytvorit, UpravZAL_DR, nullptr, EtazMaZalesneni},
    {"DoplnOznPSKdleEtazi", U::PorostniSkupina, C::Vytvorit, DoplnOznPSKdleEtazi},
    {"DoplnEtazZPSK", U::Etaz, C::Vytvorit, DoplnEtazZPSK},
    {"DoplnSLT", U::PorostniSkupina, C::Vytvorit, DoplnSLT},
    {"DoplnSLT1", U::PorostniSkupina, C::Vytvorit, DoplnSLT},
    {"DoplnTerenniSkupinu", U::PorostniSkupina, C::Vytvorit, DoplnTerenniSkupinu},
    {"SpoctiPLT_PSK", U::PorostniSkupina, C::KdyzJe, SpoctiPLT},
    {"SpoctiPLT_BZL", U::Bezlesi, C::KdyzJe, SpoctiPLT},
    {"SpoctiCIL_HS_PSK", U::PorostniSkupina, C::KdyzJe, SpoctiCIL_HS_PSK},
    {"HOSP_TVnaV", U::Etaz, C::Vytvorit, HOSP_TVnaV},
    {"M_Z_ZASOBYVypln4", U::Etaz, C::Vytvorit, M_Z_ZASOBYVypln4},
    {"DoplnRok_zjisteni_zasoby", U::Etaz, C::Vytvorit, DoplnRok_zjisteni_zasoby},
    {"NastavVedleDoEtaze", U::Etaz, C::Vytvorit, NastavVedleDoEtaze},
    {"PrvniMistoPSKDleRirovDoPozn", U::PorostniSkupina, C::KdyzJe, PrvniMistoPSK},
    // categories, special statuses, protection codes and notes
    {"DoplnKategorii", U::Porost, C::Vytvorit, DoplnKategorii},
    {"DoplnZvlSt", U::Porost, C::Vytvorit, DoplnZvlSt},
    {"DoplnOchrPrirDleKategPor_PSK", U::PorostniSkupina, C::KdyzJe, OchrPrir},
    {"DoplnOchrPrirDleKategPor_BZL", U::Bezlesi, C::KdyzJe, OchrPrir},
    {"DoplnOchrPrirDleKategPor_JP", U::JinyPozemek, C::KdyzJe, OchrPrir},
    {"DoplnOchrPrirDleKategPor_OST", U::Ostatni, C::KdyzJe, OchrPrir},
    {"DoplnOchrPrirDleKategPor_DoPorostu", U::Porost, C::KdyzJe, OchrPrirDoPorostu},
    {"DoplnPoznamkuDleKategPor_PSK", U::PorostniSkupina, C::KdyzJe, PoznamkaKateg},
    {"DoplnPoznamkuDleKategPor_BZL", U::Bezlesi, C::KdyzJe, PoznamkaKateg},
    {"DoplnPoznamkuDleKategPor_JP", U::JinyPozemek, C::KdyzJe, PoznamkaKateg},
    {"DoplnPoznamkuDleKategPor_OST", U::Ostatni, C::KdyzJe, PoznamkaKateg},
    // rows added, removed and made current
    {"PridejDrevinu", U::Etaz, C::KdyzJe, PridejDrevinu, kNapredEtaz},
    {"PridejZalesneni", U::Etaz, C::KdyzJe, PridejZalesneni, kNapredEtaz},
    {"PridejZalesneniPL", U::Etaz, C::KdyzJe, PridejZalesneniPL, kNapredEtaz},
    {"PridejPoskozeni", U::Drevina, C::KdyzJe, PridejPoskozeni, kNapredDrevinu},
    {"SmazPoskozeni0", U::Drevina, C::KdyzJe, SmazPoskozeni0},
    {"ZrusZalesneni", U::Etaz, C::KdyzJe, ZrusZalesneni},
    {"NastavNaPrvniDrevinu", U::Etaz, C::KdyzJe, NastavNaPrvniDrevinu},
    {"NastavNaDalsiDrevinu", U::Etaz, C::KdyzJe, NastavNaDalsiDrevinu},
};

}  // namespace

const std::vector<TPrikaz>& PrikazyTabulky() { return kPrikazy; }

// Only KdyzJe is meant to answer null for a missing element; Vytvorit and Prvni may change the
// tree just by being asked, so call this only when the command is really going to run.
framework::TElement* PrvekCesty(TLHC& h, TUroven u, TCestaPrikazu cesta) {
  switch (cesta) {
    case C::Vytvorit: return PrvekVzdy(h, u);
    case C::Prvni: return PrvekPrvni(h, u);
    case C::KdyzJe: return PrvekKdyzJe(h, u);
  }
  return nullptr;
}

// Copies the computed BON_AVypoctena into the stored BON_A when they differ. It is not a row of
// kPrikazy, so PridejSkupinuPrikazu registers no column for it.
void VypoctiBonA(TLHC&, framework::TElement& p) {
  auto& d = Jako<model::TDrevina>(p);
  const int b = d.GetPropertyIntByName("BON_AVypoctena");
  if (d.GetPropertyIntByName("BON_A") == b) return;
  d.SetBylEditovan(true);
  d.SetPropertyIntByName("BON_A", b);
}

void ProvedPrikaz(const TPrikaz& p, TLHC& h) {
  // The condition must come before PrvekCesty, since reaching the element can already create it: a
  // storey without species would otherwise gain a row from UpravDR_ZKR.
  if (p.Smi && !p.Smi(h)) return;
  TPersistent* e = PrvekCesty(h, p.Uroven, p.Cesta);
  if (!e) {
    if (p.BezPrvku) common::ZpravaSPipnutim(p.BezPrvku);
    return;
  }
  p.Akce(h, *e);
}

// The flag makes repeated calls register the columns once. The first call has to come before the
// view's class is first used, as PridejSkupinuSloupcu requires.
void PridejSkupinuPrikazu() {
  static bool pridano = false;
  if (pridano) return;
  pridano = true;
  TLHCPrezCele::PridejSkupinuSloupcu([](framework::TClassBuilder<TLHCPrezCele>& b) {
    for (const TPrikaz& p : kPrikazy) {
      // The setter keeps this pointer for as long as the class exists, so kPrikazy must not be
      // resized or rebuilt after registration.
      const TPrikaz* prikaz = &p;
      // Each command is a Boolean column with no getter. Writing to it is what runs the command,
      // and the written value is ignored, so false runs it just as true does.
      b.Boolean(p.Jmeno, nullptr, [prikaz](TLHCPrezCele& v, bool) {
        // A view with no header set ignores the write.
        if (v.LHCpc) ProvedPrikaz(*prikaz, *v.LHCpc);
      });
    }
  });
}

}  // namespace dozizi::rowview
