// nazvy.cpp — names of the codes of the level classes from the code-list tables (tciselnik) and the
// code-list model sets (TCiselRovez), and the display forms built on them.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/ciselnik.h"
#include "common/forazur.h"
#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/codelists/zudwin.h"
#include "model/codes/kody.h"
#include "model/levels/plochy.h"
#include "model/levels/pristup_p.h"
#include "model/levels/vymenatext.h"
#include "platform/ui/interaction.h"

namespace dozizi::model {

using namespace detail;
using C = common::tciselnik;
using framework::TElement;

namespace detail {
void TelaOchrany(const std::string& trida, std::vector<TTelo>& out);
void TelaOrganizace(const std::string& trida, std::vector<TTelo>& out);
// These must match the definitions in namespace detail exactly, since no shared header ties them
// together and a difference would show up only when linking.
void TelaDoplneni(const std::string& trida, std::vector<TTelo>& out);
}  // namespace detail

namespace {

// One plain name: the class whose index row it is, the name, the property giving the code, whether
// the code is trimmed, whether an empty code gives an empty name, and the table, key and result.
struct TNazev {
  const char* Trida;
  const char* Jmeno;
  // Read by name through GetPropertyStringByName, so numeric fields arrive here as text as well.
  const char* Pole;
  bool Orezat;
  // Tested after the trimming: with both flags set a code made of blanks gives an empty name,
  // while without this flag an empty code is still looked up.
  bool PrazdnyPrazdny;
  int Tabulka;
  const char* Klic;
  const char* Vysledek;
};

// A new row is all a plain name needs, because PridejNazvy makes a reader for every row. The same
// field may appear under several classes with different names, as KVAL_P does; names that need
// more than one look-up or a special case are registered in TelaKodu.
constexpr TNazev kNazvy[] = {
    {"TDrevina", "DR_PUVOD_nazev", "DR_PUVOD", true, true, C::kTb_puvod, "Kod", "POPIS"},
    {"TDrevina", "Nazev_nemecky", "DR_ZKR", true, true, C::ktb_DrevCis, "CKOD", "POP_NEMEC"},
    {"TDrevina", "GEN_KLAS_nazev", "GEN_KLAS", true, true, C::ktb_genKl, "Kod", "POPIS"},
    {"TDrevina", "GEN_PUVOD_NAZEV", "GEN_PUVOD", false, false, C::ktb_Gen_PUV, "Kod", "POPIS"},
    {"TPoskozeni", "POSKOZ_D_nazev", "POSKOZ_D", false, false, C::ktb_posk, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "KVAL_P_nazev", "KVAL_P", false, false, C::ktb_Kval_P, "Kod", "POPIS"},
    {"TBezlesi", "KVAL_P_BZL_nazev", "KVAL_P", false, false, C::ktb_Kval_P, "Kod", "POPIS"},
    {"TJinyPozemek", "KVAL_P_JP_nazev", "KVAL_P", false, false, C::ktb_Kval_P, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "PLT_nazev", "PLT", false, false, C::ktb_PLT, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "PO_Nazev", "PO_KOD", false, false, C::ktb_PO, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "CHKO_Nazev", "CHKO_KOD", false, false, C::ktb_CHKO, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "CHKO_Z_Nazev", "CHKO_Z_KOD", false, false, C::ktb_ZONA, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "NP_Nazev", "NP_KOD", false, false, C::ktb_NP, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "NP_Z_Nazev", "NP_Z_KOD", false, false, C::ktb_ZONA, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "PP_Nazev", "PP_KOD", false, false, C::ktb_PP, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "PR_Nazev", "PR_KOD", false, false, C::ktb_PR, "Kod", "POPIS"},
    {"TLesniPlosnyPrvek", "LVS_Nazev", "LVS", false, false, C::ktb_LVS, "Kod", "POPIS"},
    {"TBezlesi", "BZL_DRUH_nazev", "BZL_DRUH", true, false, C::kTB_Cis_Bezl, "Kod", "POPIS"},
    {"TJinyPozemek", "JP_DRUH_nazev", "JP_DRUH", true, false, C::kTB_Cis_Jine, "Kod", "POPIS"},
    {"TOstatni", "OP_DRUH_nazev", "OP_DRUH", true, false, C::kTB_Cis_Ost, "Kod", "POPIS"},
    {"TJinyPozemek", "DRUH_POZ_JP_nazev", "DRUH_POZ", false, false, C::ktb_Druh_poz, "Kod", "POPIS"},
    {"TPorost", "DRUH_POZ_nazev", "DRUH_POZ", false, false, C::ktb_Druh_poz, "Kod", "POPIS"},
    {"TPorost", "LES_OBL_nazev", "LES_OBL", false, false, C::ktb_LeOb98, "Kod", "POPIS"},
    {"TPorost", "LES_PODOBL_nazev", "LES_PODOBL", false, false, C::ktb_Podob, "Kod", "POPIS"},
    {"TPorostniSkupina", "HOSP_ZP_Nazev", "HOSP_ZP", false, false, C::ktb_HZ, "Kod", "POPIS"},
    {"TPorostniSkupina", "TER_TYP_Nazev", "TER_TYP", false, false, C::ktb_TeTy1, "Kod", "POPIS"},
    {"TPorostniSkupina", "DAN_Nazev", "DAN", true, false, C::ktb_Dan, "Kod", "POPIS"},
    {"TPorostniSkupina", "POT_VLAST_Nazev", "POT_VLAST", false, false, C::ktb_Pot_vla, "Kod", "POPIS"},
    {"TEtaz", "HOSP_TV_nazev", "HOSP_TV", true, false, C::ktb_tvar, "Kod", "POPIS"},
    {"TEtaz", "M_Z_ZASOBY_nazev", "M_Z_ZASOBY", false, false, C::ktb_ZJZ, "Kod", "POPIS"},
    {"TEtaz", "PRO_NAL_nazev", "PRO_NAL", true, false, C::ktb_nal, "Kod", "POPIS"},
    {"TEtaz", "TV_NAL_nazev", "TV_NAL", true, false, C::ktb_nal, "Kod", "POPIS"},
    {"TEtaz", "TVYB_NAL_nazev", "TVYB_NAL", true, false, C::ktb_nal, "Kod", "POPIS"},
    {"TEtaz", "TO_NAL_nazev", "TO_NAL", false, false, C::ktb_nal, "Kod", "POPIS"},
    {"TEtaz", "TO_DUVOD_nazev", "TO_DUVOD", false, false, C::ktb_Duv_tezb, "Kod", "POPIS"},
    {"TEtaz", "ZAL_DRUH_nazev", "ZAL_DRUH", false, false, C::ktb_Druh_Zal, "Kod", "POPIS"},
};

// The order is read, trim, test for empty, look up. GEN_KLAS holding blanks ends at the test with
// an empty name; HOSP_TV holding blanks is trimmed too, but goes on to the look-up with an empty
// code.
std::string Nazev(const TNazev& n, TLesniPrvek& e) {
  std::string kod = e.GetPropertyStringByName(n.Pole);
  if (n.Orezat) kod = common::Trimmed(kod);
  if (n.PrazdnyPrazdny && kod.empty()) return {};
  return Hledej(e.GetCiselnik(), n.Tabulka, n.Klic, kod, n.Vysledek);
}

// One function per table row, with the row number as template argument, so its bare address can be
// registered as a reader and nothing has to be captured.
template <std::size_t I>
std::string CtiNazev(TLesniPrvek& e) {
  return Nazev(kNazvy[I], e);
}

// The fold walks the rows in table order and appends a reader for those whose class equals trida;
// the void() arm does nothing for the rest. For "TPoskozeni" exactly one reader is added,
// POSKOZ_D_nazev.
template <std::size_t... I>
void PridejNazvy(const std::string& trida, std::vector<TTelo>& out, std::index_sequence<I...>) {
  ((trida == kNazvy[I].Trida ? out.push_back({.Jmeno = kNazvy[I].Jmeno, .CtiS = &CtiNazev<I>}) : void()), ...);
}


std::string Kod(TLesniPrvek& e, const char* pole) { return e.GetPropertyStringByName(pole); }
std::string KodOrez(TLesniPrvek& e, const char* pole) { return common::Trimmed(e.GetPropertyStringByName(pole)); }

// The species' abbreviation, else the German name.
std::string ZkratkaNeboNemecky(TLesniPrvek& e, const std::string& kod) {
  // An empty code is answered here, so a tree without a species does not turn into a "not found"
  // text.
  if (kod.empty()) return {};
  std::string z = common::Trimmed(Hledej(e, C::ktb_DrevCis, "CKOD", kod, "KOD_NEM"));
  // A text beginning with "*" reports a failed look-up and is passed on as it is; only a blank
  // abbreviation leads to the second look-up for the German name.
  if (!z.empty() && z[0] == '*') return z;
  if (z.empty()) z = Hledej(e, C::ktb_DrevCis, "CKOD", kod, "POP_NEMEC");
  return z;
}

std::string NazevSady(TLesniPlosnyPrvek& e, TLesniMnozina* mn, int tabulka, int i) {
  const auto cleny = Prvky<TNasobny_LongInt>(mn);
  // The index counts from 0 and anything outside the set gives an empty name: with three codes 0,
  // 1 and 2 are valid, while -1 and 3 are not.
  if (i < 0 || i >= static_cast<int>(cleny.size())) return {};
  return Hledej(e, tabulka, "Kod", std::to_string(cleny[static_cast<std::size_t>(i)]->GetCISLO_LongInt()), "POPIS");
}

std::string SadaHel(TLesniPlosnyPrvek& e, TLesniMnozina* mn, int tabulka) {
  std::string out;
  const int n = static_cast<int>(Prvky<TNasobny_LongInt>(mn).size());
  for (int i = 0; i < n; ++i) {
    // The separator is written before every name but the first, even when a name is empty, so the
    // position of a name in the text matches the position of its code in the set. Two names give
    // "A@$&B".
    if (i > 0) out += "@$&";
    out += NazevSady(e, mn, tabulka, i);
  }
  return out;
}

std::string SCHU_Nazev(TLesniPrvek& e) {
  const std::int32_t kod = e.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "SCHU_KOD"));
  // Code 0 means that no code is set and gives an empty name, not a failed look-up.
  if (kod == 0) return {};
  TCiselRovez* cr = CiselRovez(e);
  TCisSCHUMN* mn = cr ? cr->GetCisSCHUMN() : nullptr;
  // This name comes from the code-list model set and not from a table of the holder. A missing or
  // empty set answers "*", the mark that VPoradku and the other readers of names take for not
  // found.
  if (!mn || mn->GetCount() == 0) return "*";
  return mn->jakoPodleCiselniku("SCHU_KOD", std::to_string(kod), "SCHU_NAZEV");
}

std::string Hel(TLesniPrvek& e, const char* pole, const char* nazev) {
  // A code of "0" hides the name. Passing the code's own property as the name gives a code that is
  // blank at zero: NP_Z_KOD 0 reads as "" and 2 as "2".
  return e.GetPropertyStringByName(pole) == "0" ? std::string() : e.GetPropertyStringByName(nazev);
}

bool VPoradku(TLesniPrvek& e, const char* nazev) {
  const std::string n = e.GetPropertyStringByName(nazev);
  // Only a leading "*" counts as wrong; an empty name passes as in order.
  return n.empty() || n[0] != '*';
}

// --- cadastre, office, region and owner names

std::string NazevKatastru(TLesniPrvek& e) {
  const std::int32_t ku = e.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "KU_KOD"));
  const std::string kod = std::to_string(ku);
  common::tciselnik* c = e.GetCiselnik();
  // The size of the number picks the list: 10000000 and below belong to ktb_KU6a, 10000001 and
  // above to the other sources. NazevAktualnihoKatastruZeSkupin draws the same line and must
  // change together with this one.
  if (ku > 10000000) {
    // For the large numbers the DUZ connection comes first, then the model set if it has any
    // entries, and the holder's table last. An empty set must not answer, or the table would never
    // be asked.
    if (TCiselRovez* cr = CiselRovez(e)) {
      if (TFOraZUR* f = cr->GetLOraZUR()) return ZDuz([&] { return f->KU_nazev(kod); }, kod);
      if (TKodPopisMN* mn = cr->GetKatastryMN(); mn && mn->GetCount() > 0)
        return mn->jakoPodleCiselniku("KOD", kod, "POPIS");
    }
    return c ? Hledej(e, C::ktb_Katastry, "Kod", kod, "POPIS") : std::string("xx");
  }
  return c ? Hledej(e, C::ktb_KU6a, "Kod", kod, "POPIS") : std::string("xx");
}

std::string LES_URAD_Nazev(TLesniPrvek& e) {
  const std::int32_t urad = e.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "LLES_URAD"));
  // Numbers up to 199999 are looked up in ktb_LDU and those from 200000 in ktb_ORP; KRAJ relies on
  // the same border.
  return urad > 199999 ? Hledej(e, C::ktb_ORP, "Kod", std::to_string(urad), "POPIS")
                       : Hledej(e, C::ktb_LDU, "Kod", std::to_string(urad), "POPIS");
}

std::string KRAJ(TLesniPrvek& e) {
  const std::int32_t urad = e.HodI(DOZIZI_SLOT(TLesniPlosnyPrvek, "LLES_URAD"));
  // The region is a column of ktb_ORP, so an office number from the other list has none. "*++" is
  // the answer here and for every failed look-up below.
  if (urad <= 199999) return "*++";
  std::string kn = Hledej(e, C::ktb_ORP, "Kod", std::to_string(urad), "KN");
  // A failure may also carry its mark inside the text, so the first character alone is not enough
  // to recognise it.
  if (kn.empty() || kn[0] == '*' || kn.find("*zz3*") != std::string::npos) return "*++";
  static const std::pair<const char*, const char*> kStare[] = {
      {"CZ011", "CZ010"}, {"CZ021", "CZ020"}, {"CZ081", "CZ080"}, {"CZ061", "CZ063"}, {"CZ062", "CZ064"}};
  // The first code of a pair is replaced by the second, CZ061 giving CZ063. The loop may run on
  // after a hit because no replacement appears as the first code of another pair; a new pair has
  // to keep to that.
  for (const auto& [stary, novy] : kStare)
    if (kn == stary) kn = novy;
  return kn;
}

// The owner's name by the rule of the code-list sets, the DUZ connection or the owners' table; the
// second value tells whether a source decided.
std::pair<std::string, bool> MajNaz(TLesniPrvek& e, const std::string& majKod, std::int32_t majDruh) {
  // The sources are tried in the order DUZ connection, model set with entries, owners' table. The
  // owner kind matters to the first one alone; the other two search by the code only.
  if (TCiselRovez* cr = CiselRovez(e)) {
    if (TFOraZUR* f = cr->GetLOraZUR()) return {ZDuz([&] { return f->MAJ_NAZ(majKod, std::to_string(majDruh)); }, majKod), true};
    if (TmajetkyMN* mn = cr->GetmajetkyMN(); mn && mn->GetCount() > 0)
      return {mn->jakoPodleCiselniku("MAJ_KOD_C", majKod, "MAJ_NAZ_C"), true};
  }
  // The second value is true as soon as a source was asked, even if its answer is a "*" text;
  // false means that there was nothing to ask.
  if (e.GetCiselnik()) return {Hledej(e, C::ktb_Majetky, "MAJ_KOD", majKod, "MAJ_NAZ"), true};
  return {std::string(), false};
}

std::string MajNazNeporostni(TLesniPrvek& e) {
  TPorost* p = Jako<TLesniPlosnyPrvek>(e).OwnerPorost();
  // These elements have no owner of their own and take the one of their stand; without a stand the
  // look-up runs with code "0" and kind 0.
  const std::string kod = p ? p->HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD")) : std::string("0");
  const std::int32_t druh = p ? p->HodI(DOZIZI_SLOT(TPorost, "MAJ_DRUH")) : 0;
  return MajNaz(e, kod, druh).first;
}

// Two result names are needed because the model set and the table may call the same thing
// differently, as with JdeDoSestavDTO and SEST_DTO. The set is preferred when it has entries, else
// the table is used.
std::string HsNazev(TLesniPrvek& e, const char* vlastnost, const char* sloupec) {
  const std::string hs = std::to_string(e.HodI(DOZIZI_SLOT(TEtaz, "HS")));
  if (TCiselRovez* cr = CiselRovez(e))
    if (TCisHsMN* mn = cr->GetcisHsMN(); mn && mn->GetCount() > 0) return mn->jakoPodleCiselniku("CISLO_HS", hs, vlastnost);
  return Hledej(e, C::kTb_HS, "CISLO_HS", hs, sloupec);
}

}  // namespace

// The index i counts from 0, and one past the last code gives an empty name; this holds for the
// NPP and NPR variants as well.
std::string GetIEVL_Nazev(TLesniPlosnyPrvek& e, int i) { return NazevSady(e, e.MnozinaKdyzJe(TSlotMN::EVL), C::ktb_EVL, i); }
std::string GetINPP_Nazev(TLesniPlosnyPrvek& e, int i) { return NazevSady(e, e.MnozinaKdyzJe(TSlotMN::NPP), C::ktb_NPP, i); }
std::string GetINPR_Nazev(TLesniPlosnyPrvek& e, int i) { return NazevSady(e, e.MnozinaKdyzJe(TSlotMN::NPR), C::ktb_NPR, i); }

std::int32_t GetMAJ_DRUHdleTab(TPorost& p) {
  const std::string kod = p.HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD"));
  const std::string druh = common::Trimmed(Hledej(p, C::ktb_Majetky, "MAJ_KOD", kod, "MAJ_DRUH"));
  // Only one or two plain digits are accepted. A "*" text from a failed look-up, a sign, a decimal
  // separator or a value such as "123" ends in the message and 0.
  if (!druh.empty() && druh.size() <= 2 && common::JeCislo(druh) && druh.find_first_not_of("0123456789") == std::string::npos)
    return common::NaCeleCislo(druh);
  ui::ReportRowMessage("MajDruh", "Pro majitele " + kod + " v porostu " + p.GetCeleOznaceni() + "nemohu najít MAJ_DRUH");
  return 0;
}

std::string NazevAktualnihoKatastruZeSkupin(TPorost& p) {
  const std::string kod = CisloAktualnihoKatastruZeSkupin(p);
  // The border is the one used in NazevKatastru, written from the other side: below 10000001 means
  // 10000000 at most.
  const int tabulka = common::NaCeleCislo(kod) < 10000001 ? C::ktb_KU6a : C::ktb_Katastry;
  return Hledej(p, tabulka, "Kod", kod, "POPIS");
}

std::string JenomNazev(const std::string& nazev) {
  const std::size_t p = nazev.find('-');
  // The cut is at the first "-", so "1-a-b" gives "a-b"; a blank after the hyphen stays in the
  // result.
  return p == std::string::npos ? nazev : nazev.substr(p + 1);
}

namespace detail {

// Collects into `out` the property bodies of the class named by trida: the table rows first, then
// the protection, organisation and fill bodies, and last the special cases below. Class names are
// compared exactly, so a name registered for TLesniPlosnyPrvek is not added again here for the
// classes derived from it.
void TelaKodu(const std::string& trida, std::vector<TTelo>& out) {
  PridejNazvy(trida, out, std::make_index_sequence<std::size(kNazvy)>());
  TelaOchrany(trida, out);
  TelaOrganizace(trida, out);
  TelaDoplneni(trida, out);
  using P = TLesniPlosnyPrvek;
  if (trida == "TDrevina") {
    auto drNaz = [](TLesniPrvek& e) {
      const std::string kod = KodOrez(e, "DR_ZKR");
      if (kod.empty()) return std::string();
      // Without a code-list holder the abbreviation itself stands in for the name.
      if (!e.GetCiselnik()) return kod;
      return Hledej(e, C::ktb_DrevCis, "CKOD", kod, "POPIS_CS");
    };
    // The copy has static storage, so the two lambdas below can call it without a capture; the
    // local drNaz would have to be captured.
    static auto sDrNaz = drNaz;
    out.push_back({.Jmeno = "DR_NAZ", .CtiS = [](TLesniPrvek& e) { return sDrNaz(e); }});
    out.push_back({.Jmeno = "DR_ZKR_nazev", .CtiS = [](TLesniPrvek& e) { return sDrNaz(e); }});
    out.push_back({.Jmeno = "Zkratka_nebo_Nazev_nemecky",
                   .CtiS = [](TLesniPrvek& e) { return ZkratkaNeboNemecky(e, KodOrez(e, "DR_ZKR")); }});
    out.push_back({.Jmeno = "Cislo_SLHP", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                     // A diagnostic or empty name has no number: 0.
                     const std::string kod = KodOrez(e, "DR_ZKR");
                     if (kod.empty()) return 0;
                     const std::string s = common::Trimmed(Hledej(e, C::ktb_DrevCis, "CKOD", kod, "Cislo_SLHP"));
                     // A "*" text from a failed look-up is not a number and ends here as well.
                     if (s.empty() || !common::JeCislo(s)) return 0;
                     return common::NaCeleCislo(s);
                   }});
    out.push_back({.Jmeno = "IMISE_nazev", .CtiS = [](TLesniPrvek& e) {
                     std::string kod = KodOrez(e, "IMISE");
                     // The list holds this degree under the key "01", while the element may have
                     // it written as "0/1".
                     if (kod == "0/1") kod = "01";
                     return Hledej(e, C::ktb_imise98, "Kod", kod, "POPIS");
                   }});
    out.push_back({.Jmeno = "DR_TObarva",
                   .CtiI = [](TLesniPrvek& e) -> std::int64_t { return BarvaNaKod(e.GetBarva("DR_TO")); }});
    out.push_back({.Jmeno = "GEN_PUVOD_OBLAST_ZKR", .CtiS = [](TLesniPrvek& e) {
                     const std::string s = e.HodS(DOZIZI_SLOT(TDrevina, "GEN_PUVOD_OBLAST"));
                     // Texts shorter than four characters are returned whole and longer ones keep
                     // their first three: "ABCD" gives "ABC", "AB" stays "AB".
                     return s.size() < 4 ? s : s.substr(0, 3);
                   }});
  } else if (trida == "TZalesneni") {
    // The planted species is looked up in the same species list as DR_ZKR, so an empty code gives
    // an empty text here too.
    out.push_back({.Jmeno = "ZAL_DR_zkratka_nebo_nazev_nemecky",
                   .CtiS = [](TLesniPrvek& e) { return ZkratkaNeboNemecky(e, KodOrez(e, "ZAL_DR")); }});
  } else if (trida == "TPoskozeni") {
    out.push_back({.Jmeno = "POSKOZ_Slovne", .CtiS = [](TLesniPrvek& e) {
                     // Reads the name registered through kNazvy, so a failed look-up shows its "*"
                     // text in front of the percentage. A name "X" with degree 20 gives "X -20%".
                     return e.GetPropertyStringByName("POSKOZ_D_nazev") + " -" + Kod(e, "POSKOZ_R") + "%";
                   }});
    out.push_back({.Jmeno = "POSKOZ_ciselne", .CtiS = [](TLesniPrvek& e) {
                     return Kod(e, "POSKOZ_D") + "-" + Kod(e, "POSKOZ_R") + "%";
                   }});
  } else if (trida == "TLesniPlosnyPrvek") {
    out.push_back({.Jmeno = "SCHU_Nazev", .CtiS = SCHU_Nazev});
    out.push_back({.Jmeno = "PO_Nazev_HEL", .CtiS = [](TLesniPrvek& e) { return Hel(e, "PO_KOD", "PO_Nazev"); }});
    out.push_back({.Jmeno = "CHKO_Nazev_HEL", .CtiS = [](TLesniPrvek& e) { return Hel(e, "CHKO_KOD", "CHKO_Nazev"); }});
    out.push_back({.Jmeno = "NP_Nazev_HEL", .CtiS = [](TLesniPrvek& e) { return Hel(e, "NP_KOD", "NP_Nazev"); }});
    out.push_back({.Jmeno = "PP_Nazev_HEL", .CtiS = [](TLesniPrvek& e) { return Hel(e, "PP_KOD", "PP_Nazev"); }});
    out.push_back({.Jmeno = "PR_Nazev_HEL", .CtiS = [](TLesniPrvek& e) { return Hel(e, "PR_KOD", "PR_Nazev"); }});
    out.push_back({.Jmeno = "SCHU_Nazev_HEL", .CtiS = [](TLesniPrvek& e) { return Hel(e, "SCHU_KOD", "SCHU_Nazev"); }});
    // Both arguments are the code itself: the result is the zone number, or an empty text for zone
    // 0.
    out.push_back({.Jmeno = "CHKO_Z_KOD_HEL", .CtiS = [](TLesniPrvek& e) { return Hel(e, "CHKO_Z_KOD", "CHKO_Z_KOD"); }});
    out.push_back({.Jmeno = "NP_Z_KOD_HEL", .CtiS = [](TLesniPrvek& e) { return Hel(e, "NP_Z_KOD", "NP_Z_KOD"); }});
    out.push_back({.Jmeno = "EVL_NazevMN_HEL",
                   .CtiS = [](TLesniPrvek& e) { return SadaHel(Jako<P>(e), e.MnozinaKdyzJe(TSlotMN::EVL), C::ktb_EVL); }});
    out.push_back({.Jmeno = "NPP_NazevMN_HEL",
                   .CtiS = [](TLesniPrvek& e) { return SadaHel(Jako<P>(e), e.MnozinaKdyzJe(TSlotMN::NPP), C::ktb_NPP); }});
    out.push_back({.Jmeno = "NPR_NazevMN_HEL",
                   .CtiS = [](TLesniPrvek& e) { return SadaHel(Jako<P>(e), e.MnozinaKdyzJe(TSlotMN::NPR), C::ktb_NPR); }});
    out.push_back({.Jmeno = "NazevKatastru", .CtiS = NazevKatastru});
    out.push_back({.Jmeno = "KU_NAZ", .CtiS = NazevKatastru});
    out.push_back({.Jmeno = "LES_URAD_Nazev", .CtiS = LES_URAD_Nazev});
    out.push_back({.Jmeno = "LES_URAD_NazevBezCisla", .CtiS = [](TLesniPrvek& e) {
                     const std::string n = LES_URAD_Nazev(e);
                     // A name without a hyphen is returned whole. This does not go through
                     // JenomNazev, which cuts at the first hyphen.
                     return n.find('-') == std::string::npos ? n : common::ZaPoslednimZnakem(n, U'-');
                   }});
    out.push_back({.Jmeno = "KRAJ", .CtiS = KRAJ});
  } else if (trida == "TBezlesi" || trida == "TJinyPozemek" || trida == "TOstatni") {
    const std::string k = trida == "TBezlesi" ? "BZL" : (trida == "TJinyPozemek" ? "JP" : "OP");
    // The check reads a name that kNazvy registers for this one class, which is why each of these
    // three properties is tied to its own class.
    if (k == "BZL") out.push_back({.Jmeno = "BZL_DRUHVPoradku", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return VPoradku(e, "BZL_DRUH_nazev"); }});
    if (k == "JP") out.push_back({.Jmeno = "JP_DRUHVPoradku", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return VPoradku(e, "JP_DRUH_nazev"); }});
    if (k == "OP") out.push_back({.Jmeno = "OP_DRUHVPoradku", .CtiI = [](TLesniPrvek& e) -> std::int64_t { return VPoradku(e, "OP_DRUH_nazev"); }});
    // Unlike the checks above, these names go to all three classes, whatever their ending says.
    for (const char* n : {"NazevKatastru_BZL", "KU_NAZ_BZL", "NazevKatastru_JP", "KU_NAZ_JP"})
      out.push_back({.Jmeno = n, .CtiS = NazevKatastru});
    for (const char* n : {"LES_URAD_BZL_nazev", "LES_URAD_JP_nazev"}) out.push_back({.Jmeno = n, .CtiS = LES_URAD_Nazev});
    for (const char* n : {"MAJ_NAZ_JP", "MAJ_NAZ_OST"}) out.push_back({.Jmeno = n, .CtiS = MajNazNeporostni});
  } else if (trida == "TLesniPlosnyNeporostniPrvek") {
    out.push_back({.Jmeno = "MAJ_NAZ", .CtiS = MajNazNeporostni});
  } else if (trida == "TPorost") {
    out.push_back({.Jmeno = "MAJ_NAZ", .CtiS = [](TLesniPrvek& e) {
                     auto [nazev, rozhodl] = MajNaz(e, e.HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD")), e.HodI(DOZIZI_SLOT(TPorost, "MAJ_DRUH")));
                     // Reached when the stand has neither a code-list holder nor a model source to
                     // ask; the name is then empty.
                     if (!rozhodl) ui::Ui().ShowMessage("Jak muze byt tady nil???");
                     return nazev;
                   }});
    // Reading gives the same as MAJ_NAZ. Writing stores the name in the owners' model set, where
    // MajNaz finds it before it turns to the owners' table.
    out.push_back({.Jmeno = "MAJ_NAZ_xml", .CtiS = [](TLesniPrvek& e) { return e.GetPropertyStringByName("MAJ_NAZ"); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) {
                     TCiselRovez* cr = CiselRovez(e);
                     TmajetkyMN* mn = cr ? cr->GetmajetkyMN() : nullptr;
                     if (!mn) return;
                     // Code and kind are taken from the stand at this moment, so MAJ_KOD and
                     // MAJ_DRUH have to be set before the name is assigned. Without a set the
                     // assignment has no effect.
                     const std::string kod = e.HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD"));
                     mn->SetNovyPrvek(kod);
                     // SetNovyPrvek must come first: the fields are written to whatever entry is
                     // current after it.
                     if (TElement* r = mn->GetAktualniPrvek()) {
                       r->SetPropertyStringByName("MAJ_KOD_C", kod);
                       r->SetPropertyStringByName("MAJ_DRUH_C", std::to_string(e.HodI(DOZIZI_SLOT(TPorost, "MAJ_DRUH"))));
                       r->SetPropertyStringByName("MAJ_NAZ_C", v);
                     }
                   }});
    out.push_back({.Jmeno = "MAJ_DR_NAZ", .CtiS = [](TLesniPrvek& e) {
                     if (!e.GetCiselnik()) return std::string();
                     return Hledej(e, C::ktb_Druh_vla, "KOD", std::to_string(e.HodI(DOZIZI_SLOT(TPorost, "MAJ_DRUH"))), "POPIS");
                   }});
    out.push_back({.Jmeno = "OlH_DleTb_Majetky", .CtiS = [](TLesniPrvek& e) {
                     if (!e.GetCiselnik()) return std::string();
                     return Hledej(e, C::ktb_Majetky, "MAJ_KOD", e.HodS(DOZIZI_SLOT(TPorost, "MAJ_KOD")), "OLH");
                   }});
  } else if (trida == "TPorostniSkupina") {
    out.push_back({.Jmeno = "TypManag_Nazev", .CtiS = [](TLesniPrvek& e) {
                     const std::string kod = Kod(e, "TypManag");
                     // A code of blanks gives an empty name; any other code is looked up
                     // untrimmed, just as it is stored.
                     if (common::BezMezer(kod).empty()) return std::string();
                     return Hledej(e, C::ktb_TypManag, "Kod", kod, "POPIS");
                   }});
  } else if (trida == "TEtaz") {
    out.push_back({.Jmeno = "TO_ZPUSOB_nazev", .CtiS = [](TLesniPrvek& e) {
                     std::string kod = Kod(e, "TO_ZPUSOB");
                     // Zero is turned into an empty code, and the look-up still runs with it.
                     if (kod == "0") kod.clear();
                     return Hledej(e, C::kTB_Zp_TEZBY, "Kod", kod, "POPIS");
                   }});
    // Built on the full name read by property name, so it follows every rule of TO_ZPUSOB_nazev; a
    // "*" text without a hyphen comes through unchanged.
    out.push_back({.Jmeno = "TO_ZPUSOB_JenomNazev",
                   .CtiS = [](TLesniPrvek& e) { return JenomNazev(e.GetPropertyStringByName("TO_ZPUSOB_nazev")); }});
    out.push_back({.Jmeno = "ZAL_DRUH_JenomNazev",
                   .CtiS = [](TLesniPrvek& e) { return JenomNazev(e.GetPropertyStringByName("ZAL_DRUH_nazev")); }});
    out.push_back({.Jmeno = "HS_nazev", .CtiS = [](TLesniPrvek& e) { return HsNazev(e, "NAZEV_HS", "NAZEV_HS"); }});
    out.push_back({.Jmeno = "HS_JdeDoSestavDTO", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                     // Anything but "N" counts as yes, including an empty value and the "*" text
                     // of a set that was not found.
                     return HsNazev(e, "JdeDoSestavDTO", "SEST_DTO") != "N";
                   }});
  }
}

}  // namespace detail

}  // namespace dozizi::model
