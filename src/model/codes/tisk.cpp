// tisk.cpp — protection names and print rows of area elements, stands and stand groups.
#include "model/codes/tisk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/codes/kody.h"
#include "model/levels/mnoziny.h"
#include "model/levels/pristup_p.h"

namespace dozizi::model {

using namespace detail;
using P = TLesniPlosnyPrvek;

namespace {

// Radek puts this mark at the end of each line it adds and Spoj puts nothing between entries, so
// the mark alone separates the lines of a joined text.
const char* const kKonec = "@$&";

// One printed column: its lines.
using TSloupec = std::vector<std::string>;

std::string Spoj(const TSloupec& s) {
  std::string out;
  for (const std::string& r : s) out += r;
  return out;
}

// Finds the slot by field name in the element's own class layout, so one helper serves the code
// fields of kMala as well as those named directly.
std::int32_t Kod(P& e, const char* pole) { return e.HodI(e.RozlozeniTridy().SlotPodleJmena(pole)); }
std::string Nazev(P& e, const char* pole) { return e.GetPropertyStringByName(pole); }

TLesniMnozina* Sada(P& e, TSlotMN slot) { return e.MnozinaKdyzJe(slot); }
// A missing set counts as 0, so the loops in EVL, NPP and NPR then add no line and callers need no
// null test.
int Pocet(P& e, TSlotMN slot) {
  TLesniMnozina* mn = Sada(e, slot);
  return mn ? mn->GetCount() : 0;
}

void Radek(TSloupec& s, const std::string& text) { s.push_back(text + kKonec); }

void EVL(TSloupec& s, P& e) {
  for (int i = 0; i < Pocet(e, TSlotMN::EVL); ++i) Radek(s, "Evropsky významná lokalita: " + GetIEVL_Nazev(e, i));
}
void NPP(TSloupec& s, P& e) {
  for (int i = 0; i < Pocet(e, TSlotMN::NPP); ++i) Radek(s, "Národní přírodní památka: " + GetINPP_Nazev(e, i));
}
void NPR(TSloupec& s, P& e) {
  for (int i = 0; i < Pocet(e, TSlotMN::NPR); ++i) Radek(s, "Národní přírodní rezervace: " + GetINPR_Nazev(e, i));
}
void PO(TSloupec& s, P& e) { Radek(s, "Ptačí oblast: " + Nazev(e, "PO_Nazev")); }
// Writes the zone number without testing it; ProPorost and ProSkupinu look at the zone first and
// turn to CHKObezZony when it is 0.
void CHKOsZonou(TSloupec& s, P& e) {
  Radek(s, "Chráněná krajinná oblast: " + Nazev(e, "CHKO_Nazev") + "  " + std::to_string(Kod(e, "CHKO_Z_KOD")) +
               ".zóna ");
}
// Without a zone the entry has no line mark: a national park line, when there is one, follows on it.
void CHKObezZony(TSloupec& s, P& e) { s.push_back("Chráněná krajinná oblast: " + Nazev(e, "CHKO_Nazev") + "  "); }
void NP(TSloupec& s, P& e) {
  Radek(s, "Národní park: " + Nazev(e, "NP_Nazev") + "  " + std::to_string(Kod(e, "NP_Z_KOD")) + ".zóna ");
}

struct TMaleUzemi {
  const char* Pole;
  const char* Nazev;
  const char* Popisek;
};
// The row order ties this table to Male and MaleKod in TStejne, which are filled and read by the
// same index. A fourth row needs both arrays and the loops up to 3 enlarged, and its code field
// added to the list in OCHR_PRIR_pocet_RadkuProTisk.
const TMaleUzemi kMala[] = {{"PP_KOD", "PP_Nazev", "Přírodní památka: "},
                            {"PR_KOD", "PR_Nazev", "Přírodní rezervace: "},
                            {"SCHU_KOD", "SCHU_Nazev", "Smluvně chráněné území: "}};

// Which values read the same in every area element of the stand (none without a stand).
struct TStejne {
  bool CHKO = false;   // CHKO_Z_KOD and CHKO_KOD both
  bool NPZ = false;
  bool Male[3] = {};
  bool NPP = false;
  bool NPR = false;
  bool EVL = false;
  bool PO = false;
  // The common values as text, each consulted only after its flag has proved true.
  std::string CHKOZ, CHKOKod, NPZKod, MaleKod[3], NPPLom, NPRLom, EVLLom, POKod;

  // Without a stand the flags stay false, which makes ProSkupinu print everything from the group
  // itself.
  explicit TStejne(TPorost* p) {
    if (!p) return;
    CHKO = vPoliVsudeStejnaHodnota(*p, "CHKO_Z_KOD", CHKOZ);
    // The call stands before "&& CHKO" so that CHKOKod is filled even when the zones differ. One
    // area with zones 1 and 2 in the same stand leaves CHKO false, and its lines go to the groups.
    CHKO = vPoliVsudeStejnaHodnota(*p, "CHKO_KOD", CHKOKod) && CHKO;
    NPZ = vPoliVsudeStejnaHodnota(*p, "NP_Z_KOD", NPZKod);
    for (int i = 0; i < 3; ++i) Male[i] = vPoliVsudeStejnaHodnota(*p, kMala[i].Pole, MaleKod[i]);
    NPP = vPoliVsudeStejnaHodnota(*p, "NPP_KODLom", NPPLom);
    NPR = vPoliVsudeStejnaHodnota(*p, "NPR_KODLom", NPRLom);
    EVL = vPoliVsudeStejnaHodnota(*p, "EVL_KODLom", EVLLom);
    PO = vPoliVsudeStejnaHodnota(*p, "PO_KOD", POKod);
  }
};

struct TSloupce {
  TSloupec CHKO_NP, MChU, Natura;
  // The columns stand side by side, so the longest decides: 2, 1 and 0 entries need 2 rows.
  std::int32_t Radku() const {
    return static_cast<std::int32_t>(std::max({CHKO_NP.size(), MChU.size(), Natura.size()}));
  }
};

// Names may be taken from the first area element because a kind is printed here only when its
// codes agree throughout the stand.
TSloupce ProPorost(TPorost& p) {
  TSloupce out;
  P* f = p.PrvniLesniPrvek();
  if (!f) return out;
  const TStejne s(&p);
  if (s.CHKO) {
    // A zone other than 0 selects the form with the zone; zone 0 with a code other than 0 selects
    // the one without; both 0 print nothing.
    if (s.CHKOZ != "0") CHKOsZonou(out.CHKO_NP, *f);
    else if (s.CHKOKod != "0") CHKObezZony(out.CHKO_NP, *f);
  }
  if (s.NPZ && s.NPZKod != "0") NP(out.CHKO_NP, *f);
  for (int i = 0; i < 3; ++i)
    if (s.Male[i] && s.MaleKod[i] != "0") Radek(out.MChU, kMala[i].Popisek + Nazev(*f, kMala[i].Nazev));
  if (s.NPP && !s.NPPLom.empty()) NPP(out.MChU, *f);
  if (s.NPR && !s.NPRLom.empty()) NPR(out.MChU, *f);
  if (s.EVL && !s.EVLLom.empty()) EVL(out.Natura, *f);
  if (s.PO && s.POKod != "0") PO(out.Natura, *f);
  return out;
}

// The complement of ProPorost: every condition starts from the negated flag, so a kind is printed
// either with the stand or with its groups, not twice. Changing a flag's meaning in TStejne
// therefore affects both functions.
TSloupce ProSkupinu(TPorostniSkupina& g) {
  TSloupce out;
  const TStejne s(g.OwnerPorost());
  if (!s.CHKO) {
    if (Kod(g, "CHKO_Z_KOD") != 0) CHKOsZonou(out.CHKO_NP, g);
    else if (Kod(g, "CHKO_KOD") != 0) CHKObezZony(out.CHKO_NP, g);
  }
  if (!s.NPZ && Kod(g, "NP_Z_KOD") != 0) NP(out.CHKO_NP, g);
  for (int i = 0; i < 3; ++i)
    if (!s.Male[i] && Kod(g, kMala[i].Pole) != 0) Radek(out.MChU, kMala[i].Popisek + Nazev(g, kMala[i].Nazev));
  // No test for an empty set is needed, as the loop inside then runs zero times.
  if (!s.NPP) NPP(out.MChU, g);
  if (!s.NPR) NPR(out.MChU, g);
  if (!s.EVL) EVL(out.Natura, g);
  if (!s.PO && Kod(g, "PO_KOD") != 0) PO(out.Natura, g);
  return out;
}

}  // namespace

// Looks only at the element itself, without comparing it with its stand, so a value common to the
// whole stand is listed here too.
std::string OCHR_PRIR_Nazvy(P& e) {
  TSloupec s;
  EVL(s, e);
  if (Kod(e, "PO_KOD") != 0) PO(s, e);
  if (Kod(e, "CHKO_KOD") != 0) CHKOsZonou(s, e);
  if (Kod(e, "NP_KOD") != 0) NP(s, e);
  NPP(s, e);
  NPR(s, e);
  for (const TMaleUzemi& m : kMala)
    if (Kod(e, m.Pole) != 0) Radek(s, m.Popisek + Nazev(e, m.Nazev));
  return Spoj(s);
}

// Code and zone count separately although they share one printed line: two EVL members and a CHKO
// with zone 2 give 2 + 1 + 1 = 4, while OCHR_PRIR_Nazvy writes 3 lines.
std::int32_t OCHR_PRIR_pocet_RadkuProTisk(P& e) {
  std::int32_t n = Pocet(e, TSlotMN::EVL) + Pocet(e, TSlotMN::NPP) + Pocet(e, TSlotMN::NPR);
  for (const char* pole : {"PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "PP_KOD", "PR_KOD", "SCHU_KOD"})
    if (Kod(e, pole) != 0) ++n;
  return n;
}

// Each of these calls builds all three columns anew and keeps nothing, so the texts follow the
// current data at the cost of repeating the comparisons over the stand.
std::string OchrCHKO_NP_Nazvy(TPorost& p) { return Spoj(ProPorost(p).CHKO_NP); }
std::string OchrMChU_Nazvy(TPorost& p) { return Spoj(ProPorost(p).MChU); }
std::string OchrNatura_Nazvy(TPorost& p) { return Spoj(ProPorost(p).Natura); }
std::int32_t OCHR_PRIR_pocet_RadkuProTisk(TPorost& p) { return ProPorost(p).Radku(); }

std::string OchrCHKO_NP_Nazvy(TPorostniSkupina& s) { return Spoj(ProSkupinu(s).CHKO_NP); }
std::string OchrMChU_Nazvy(TPorostniSkupina& s) { return Spoj(ProSkupinu(s).MChU); }
std::string OchrNatura_Nazvy(TPorostniSkupina& s) { return Spoj(ProSkupinu(s).Natura); }
std::int32_t OCHR_PRIR_pocet_RadkuProTisk(TPorostniSkupina& s) { return ProSkupinu(s).Radku(); }

namespace detail {

void TelaTisku(const std::string& trida, std::vector<TTelo>& out) {
  if (trida != "TLesniPlosnyPrvek") return;
  // The cast to P selects the overload for one area element, so a stand group read through this
  // property gets its full list, not the one reduced by its stand.
  out.push_back({.Jmeno = "OCHR_PRIR_Nazvy", .CtiS = [](TLesniPrvek& e) { return OCHR_PRIR_Nazvy(Jako<P>(e)); }});
  out.push_back({.Jmeno = "OCHR_PRIR_pocet_RadkuProTisk", .CtiI = [](TLesniPrvek& e) -> std::int64_t {
                   return OCHR_PRIR_pocet_RadkuProTisk(Jako<P>(e));
                 }});
}

}  // namespace detail

}  // namespace dozizi::model
