// ochrana.cpp — the nature-protection codes of an area element: single codes, the three code sets and
// the combined text OCHR_PRIR.
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/codes/kody.h"
#include "model/levels/pristup_p.h"
#include "model/levels/vymenatext.h"

namespace dozizi::model {

using namespace detail;
using P = TLesniPlosnyPrvek;

namespace {

// Rows are reached by index as well as by loop, so a row's position is part of its meaning. Klic
// has to keep its colon, because Hodnota searches for it as it stands.
struct TJedenKod {
  const char* Klic;      // key in OCHR_PRIR
  const char* Pole;      // stored field
  const char* Stitek;    // label in ChybaVOchrPrir
  const char* Nazev;     // name property
};
// OCHR_PRIR writes rows 0 to 4 between EVL and NPP and rows 5 to 7 after NPR. A row inserted or
// moved here shifts those loop bounds and the kPO, kPP, kPR and kSCHU indexes.
const TJedenKod kJedine[] = {{"PO:", "PO_KOD", "  PO=", "PO_Nazev"},       {"CHKO:", "CHKO_KOD", "  CHKO=", "CHKO_Nazev"},
                             {"CHKO-Z:", "CHKO_Z_KOD", "  CHKO_Z=", "CHKO_Z_Nazev"}, {"NP:", "NP_KOD", "  NP=", "NP_Nazev"},
                             {"NP-Z:", "NP_Z_KOD", "  NP_Z=", "NP_Z_Nazev"}, {"PP:", "PP_KOD", "  PP=", "PP_Nazev"},
                             {"PR:", "PR_KOD", "  PR=", "PR_Nazev"},       {"SCHU:", "SCHU_KOD", "  SCHU=", "SCHU_Nazev"}};

// The slot of single code i of kJedine, looked up once.
int Slot(int i) {
  // The static list is filled on the first call and then shared by all elements. It has one entry
  // per row of kJedine, and i is not checked against its size.
  static const std::vector<int> sloty = [] {
    std::vector<int> v;
    for (const TJedenKod& j : kJedine) v.push_back(P::Rozlozeni().SlotPodleJmena(j.Pole));
    return v;
  }();
  return sloty[static_cast<std::size_t>(i)];
}
std::int32_t Kod(P& e, int i) { return e.HodI(Slot(i)); }
enum : int { kPO = 0, kPP = 5, kPR = 6, kSCHU = 7 };

// Index 0 is EVL, 1 is NPP and anything else NPR, the same numbering as in SadaKdyzJe. Only Nastav
// uses this one, when it is about to write.
TNasobny_LongIntMN* Sada(P& e, int i) {
  return i == 0 ? e.GetEVL_KODmn() : (i == 1 ? e.GetNPP_KODmn() : e.GetNPR_KODmn());
}
// The set when it was created (reads create none).
TLesniMnozina* SadaKdyzJe(P& e, int i) {
  return e.MnozinaKdyzJe(i == 0 ? TSlotMN::EVL : (i == 1 ? TSlotMN::NPP : TSlotMN::NPR));
}
std::string Lom(P& e, int i) { return NasobneText(SadaKdyzJe(e, i), "/"); }
// Rebuilds the set from the text unless it already reads so.
void Nastav(P& e, int i, const std::string& v, const char* oddelovac) {
  // The comparison is made on text, so the same codes in another order count as a change and
  // rebuild the set. The separator must be the one v is written with.
  if (common::BezMezer(v) != NasobneText(SadaKdyzJe(e, i), oddelovac)) NasobneZTextu(*Sada(e, i), v, oddelovac);
}
void NastavLom(P& e, int i, const std::string& v) { Nastav(e, i, v, "/"); }
void NastavDolar(P& e, int i, const std::string& v) { Nastav(e, i, v, "$"); }

// The value behind the first "; " + key, up to the next "; ".
std::string Hodnota(const std::string& text, const std::string& klic) {
  // The separator in front ties the match to the start of an entry. Without it "PP:" would also be
  // found inside "NPP:", and "PR:" inside "NPR:".
  const std::string hledany = "; " + klic;
  const std::size_t p = text.find(hledany);
  if (p == std::string::npos) return {};
  const std::size_t od = p + hledany.size();
  const std::size_t konec = text.find("; ", od);
  // The last entry may lack its closing separator; its value then runs to the end of the text.
  return text.substr(od, konec == std::string::npos ? std::string::npos : konec - od);
}

}  // namespace

// Every entry ends with "; ", the last one too. An element with EVL codes 101 and 102 and PO 5
// gives "EVL:101/102; PO:5; ".
std::string GetOCHR_PRIR(P& e) {
  std::string out;
  auto pridej = [&](const char* klic, const std::string& v) { out += std::string(klic) + v + "; "; };
  auto jediny = [&](int i) {
    // Zero stands for no code, so it produces no entry.
    if (const std::int32_t k = Kod(e, i)) pridej(kJedine[i].Klic, std::to_string(k));
  };
  if (const std::string s = Lom(e, 0); !s.empty()) pridej("EVL:", s);
  for (int i = 0; i < 5; ++i) jediny(i);
  if (const std::string s = Lom(e, 1); !s.empty()) pridej("NPP:", s);
  if (const std::string s = Lom(e, 2); !s.empty()) pridej("NPR:", s);
  for (int i = 5; i < 8; ++i) jediny(i);
  return out;
}

// This replaces all the codes and merges nothing: a key absent from the text hands an empty value
// to its field or set. Entries may come in any order, since each key is searched for on its own;
// of a repeated key the first one counts.
void SetOCHR_PRIR(P& e, const std::string& text) {
  // The added separator gives the first entry the same form as the rest, otherwise Hodnota would
  // miss it.
  const std::string t = "; " + text;
  auto cislo = [&](const char* klic) { return common::NaCeleCislo(Hodnota(t, klic)); };
  NastavLom(e, 0, Hodnota(t, "EVL:"));
  for (int i = 0; i < 5; ++i) e.NastavI(Slot(i), cislo(kJedine[i].Klic));
  NastavLom(e, 1, Hodnota(t, "NPP:"));
  NastavLom(e, 2, Hodnota(t, "NPR:"));
  for (int i = 5; i < 8; ++i) e.NastavI(Slot(i), cislo(kJedine[i].Klic));
}

// Lists only which kinds of protection are present, without their numbers. CHKO, CHKO-Z, NP and
// NP-Z add nothing to this text.
std::string GetOCHR_PRIR_sumava(P& e) {
  std::string out;
  if (!Lom(e, 0).empty()) out += "EVL ";
  if (Kod(e, kPO)) out += "PO ";
  if (!Lom(e, 1).empty()) out += "NPP ";
  if (!Lom(e, 2).empty()) out += "NPR ";
  if (Kod(e, kPP)) out += "PP ";
  if (Kod(e, kPR)) out += "PR ";
  if (Kod(e, kSCHU)) out += "SCHU ";
  return out;
}

// A name property that begins with '*' is taken as the sign of a bad code. An empty name is not
// reported, and an empty result means that no name carried the sign.
std::string GetChybaVOchrPrir(P& e) {
  std::string out;
  auto chyba = [&](const std::string& nazev, const char* stitek, std::int32_t kod) {
    if (!nazev.empty() && nazev[0] == '*') out += std::string(stitek) + std::to_string(kod) + " ,kod není v poradku.";
  };
  for (int i = 0; i < 8; ++i) chyba(e.GetPropertyStringByName(kJedine[i].Nazev), kJedine[i].Stitek, Kod(e, i));
  static const char* const kMetody[] = {"  EVL=", "  NPP=", "  NPR="};
  for (int s = 0; s < 3; ++s) {
    const auto cleny = Prvky<TNasobny_LongInt>(SadaKdyzJe(e, s));
    for (std::size_t i = 0; i < cleny.size(); ++i) {
      // The name is fetched by position and the number is taken from cleny at the same position,
      // so both must list the set in the same order.
      const std::string nazev = s == 0 ? GetIEVL_Nazev(e, static_cast<int>(i))
                                       : (s == 1 ? GetINPP_Nazev(e, static_cast<int>(i)) : GetINPR_Nazev(e, static_cast<int>(i)));
      chyba(nazev, kMetody[s], cleny[i]->GetCISLO_LongInt());
    }
  }
  return out;
}

// Clears the three sets and all eight single codes. No condition is tested here, so the caller
// decides when the codes have to go.
void VynulujOchrPrirDleKategPor(P& e) {
  NastavLom(e, 0, "");
  for (int i = 0; i < 5; ++i) e.NastavI(Slot(i), 0);
  NastavLom(e, 1, "");
  NastavLom(e, 2, "");
  for (int i = 5; i < 8; ++i) e.NastavI(Slot(i), 0);
}

namespace detail {

// Any other class name leaves out untouched. The bodies cast the element to P through Jako, so a
// name added to this test must belong to a class derived from it.
void TelaOchrany(const std::string& trida, std::vector<TTelo>& out) {
  if (trida != "TLesniPlosnyPrvek" && trida != "TBezlesi" && trida != "TJinyPozemek" && trida != "TOstatni") return;
  // Each set is offered in three spellings over the same data: _KOD joins with "$", _KODLom with
  // "/", and _KOD_XML with "$" plus a "0" for an empty set.
  out.push_back({.Jmeno = "EVL_KOD", .CtiS = [](TLesniPrvek& e) { return NasobneText(SadaKdyzJe(Jako<P>(e), 0), "$"); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { NastavDolar(Jako<P>(e), 0, v); }});
  out.push_back({.Jmeno = "NPP_KOD", .CtiS = [](TLesniPrvek& e) { return NasobneText(SadaKdyzJe(Jako<P>(e), 1), "$"); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { NastavDolar(Jako<P>(e), 1, v); }});
  out.push_back({.Jmeno = "NPR_KOD", .CtiS = [](TLesniPrvek& e) { return NasobneText(SadaKdyzJe(Jako<P>(e), 2), "$"); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { NastavDolar(Jako<P>(e), 2, v); }});
  out.push_back({.Jmeno = "EVL_KODLom", .CtiS = [](TLesniPrvek& e) { return Lom(Jako<P>(e), 0); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { NastavLom(Jako<P>(e), 0, v); }});
  out.push_back({.Jmeno = "NPP_KODLom", .CtiS = [](TLesniPrvek& e) { return Lom(Jako<P>(e), 1); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { NastavLom(Jako<P>(e), 1, v); }});
  out.push_back({.Jmeno = "NPR_KODLom", .CtiS = [](TLesniPrvek& e) { return Lom(Jako<P>(e), 2); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { NastavLom(Jako<P>(e), 2, v); }});
  auto xmlCti = [](TLesniPrvek& e, int i) {
    const std::string s = NasobneText(SadaKdyzJe(Jako<P>(e), i), "$");
    return s.empty() ? std::string("0") : s;
  };
  auto xmlPis = [](TLesniPrvek& e, int i, const std::string& v) {
    // Mirrors xmlCti: the "0" that stands for an empty set is turned back into an empty text, so
    // it is not stored as a code.
    NastavDolar(Jako<P>(e), i, common::Trimmed(v) == "0" ? std::string() : v);
  };
  // The entries below are lambdas without captures and can reach these helpers only because they
  // have static storage.
  static auto sCti = xmlCti;
  static auto sPis = xmlPis;
  out.push_back({.Jmeno = "EVL_KOD_XML", .CtiS = [](TLesniPrvek& e) { return sCti(e, 0); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { sPis(e, 0, v); }});
  out.push_back({.Jmeno = "NPP_KOD_XML", .CtiS = [](TLesniPrvek& e) { return sCti(e, 1); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { sPis(e, 1, v); }});
  out.push_back({.Jmeno = "NPR_KOD_XML", .CtiS = [](TLesniPrvek& e) { return sCti(e, 2); },
                 .PisS = [](TLesniPrvek& e, const std::string& v) { sPis(e, 2, v); }});
  // Each of the four classes gets all four names, and they all read and write the same value.
  for (const char* n : {"OCHR_PRIR", "OCHR_PRIR_BZL", "OCHR_PRIR_JP", "OCHR_PRIR_OST"})
    out.push_back({.Jmeno = n, .CtiS = [](TLesniPrvek& e) { return GetOCHR_PRIR(Jako<P>(e)); },
                   .PisS = [](TLesniPrvek& e, const std::string& v) { SetOCHR_PRIR(Jako<P>(e), v); }});
  // These last two are derived texts and have a reader only.
  out.push_back({.Jmeno = "OCHR_PRIR_sumava", .CtiS = [](TLesniPrvek& e) { return GetOCHR_PRIR_sumava(Jako<P>(e)); }});
  out.push_back({.Jmeno = "ChybaVOchrPrir", .CtiS = [](TLesniPrvek& e) { return GetChybaVOchrPrir(Jako<P>(e)); }});
}

}  // namespace detail

}  // namespace dozizi::model
