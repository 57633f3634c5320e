// sestavyzur_do29.cpp — the DUZ reports 1 to 29: stands, storeys and protected areas.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/element.h"
#include "reports/excelole.h"
#include "reports/sestavyzur_telo.h"
#include "stats/ochranaprirody.h"
#include "stats/souhrnnamnozina.h"

namespace dozizi::reports::zur {

namespace {

using framework::TElement;

// Report 1: stands by category, one inserted line each.
void PorostyPoKategoriich(TKontext& k) {
  // Each record gets a row inserted at the name "konec" before its cells are written. Cells are
  // addressed from "Zacatek" at offset i + 1, so the first record goes to offset 1.
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    Vloz();
    TextJ(i + 1, 0, T(e, "NKategorie"));
    TextJ(i + 1, 1, T(e, "NOdd"));
    TextJ(i + 1, 2, T(e, "NDil"));
    TextJ(i + 1, 3, T(e, "NPor"));
    CisloJ(i + 1, 4, R(e, "NPlocha"));
    CisloJ(i + 1, 5, R(e, "NPrekryv"));
  }
}

// Texts and switches of one protection kind. Reports 2 and 3 read the same entries, so both go
// through the same kinds in the same order.
struct TDruhOchrany {
  // Passed to vyberPodleOchrPrir to pick the rows of the kind; its first letter also picks the
  // subtotal label in report 3.
  const char* Klic;
  // True adds zone headings and zone totals in report 2; in report 3 it adds the zone to each name
  // and allows locality subtotals.
  bool Zony;
  const char* Nadpis;       // report 2
  const char* Lokalita;     // report 2: locality total prefix
  const char* Celkem;       // report 2: kind total
  const char* Nadpis3;      // report 3
  const char* Celkem3;      // report 3
};

// The order here is the order of the blocks in both reports. CHKO and NP are the zoned kinds, and
// the subtotal label of report 3 tells just these two apart, so a further zoned kind would need a
// label of its own there.
const std::vector<TDruhOchrany>& DruhyOchrany() {
  static const std::vector<TDruhOchrany> druhy{
      {"CHKO", true, "Chráněné krajinné oblasti (CHKO) ", "Celkem za CHKO ", "Celkem CHKO za LHC: ",
       "Chráněné krajinné oblasti (CHKO)", "Celkem  za CHKO:"},
      {"NP", true, "Národní parky   ", "Celkem za NP ", "Celkem NP za LHC: ", "Národní parky (NP)", "Celkem  za NP:"},
      {"ZvlSt", false, "Zvláštní statuty", "Celkem za zvl.st. ", "Celkem zvl.st. za LHC: ", "Zvláštní statuty",
       "Celkem za zvl.st.:"},
      {"NPR", false, "Národní přírodní rezervace (NPR)", "Celkem za NPR ", "Celkem NPR za LHC: ",
       "Národní přírodní rezervace (NPR)", "Celkem  za NPR:"},
      {"PR", false, "Přírodní rezervace (PR)", "Celkem za PR ", "Celkem PR za LHC: ", "Přírodní rezervace (PR)",
       "Celkem  za PR:"},
      {"PP", false, "Přírodní památky (PP)", "Celkem za PP ", "Celkem PP za LHC: ", "Přírodní památky (PP)",
       "Celkem  za PP:"},
      {"NPP", false, "Národní přírodní památky (NPP)", "Celkem za NPP ", "Celkem NPP za LHC: ",
       "Národní přírodní památky (NPP)", "Celkem  za NPP:"},
      {"SCHU", false, "Smluvně chráněná území (SCHU)", "Celkem za SCHU ", "Celkem SCHU za LHC: ",
       "Smluvně chráněná území (SCHU)", "Celkem  za SCHU:"},
      {"PO", false, "NATURA 2000 - Ptačí oblasti (PO)", "Celkem za PO ", "Celkem PO za LHC: ",
       "NATURA 2000 - Ptačí oblasti (PO)", "Celkem  za PO:"},
      {"EVL", false, "NATURA 2000 - evropsky významné lokality (EVL)", "Celkem za EVL ", "Celkem EVL za LHC: ",
       "NATURA 2000 - evropsky významné lokality (EVL)", "Celkem  za EVL:"},
  };
  return druhy;
}

// The four areas of a protected-area row and their sums.
struct TCtyriPlochy {
  // The zero defaults let a caller clear an accumulator for the next group by assigning {} to it.
  double Puda = 0, Bzl = 0, Jine = 0, Ost = 0;
  void Pricti(TElement& e) {
    Puda += R(e, "porPuda");
    Bzl += R(e, "Bzl_Pl");
    Jine += R(e, "Jine_Pl");
    Ost += R(e, "Ost_PL");
  }
};

// Report 2: columns 5 to 9 of a detail or total row.
void PlochyOchrany2(long r, const TCtyriPlochy& p) {
  zapisVzorecCislo(r, 5, p.Puda);
  zapisVzorecCislo(r, 6, p.Bzl);
  zapisVzorecCislo(r, 7, p.Jine);
  // The sum leaves out Ost, which stands alone in column 9: areas of 10, 2, 1 and 0.5 give 13 here
  // and 0.5 there.
  zapisVzorecCislo(r, 8, p.Puda + p.Bzl + p.Jine);
  zapisVzorecCislo(r, 9, p.Ost);
}

// Report 2: nature-protection groups by kind, locality, zone and organisation unit.
void SkupinyOchrPrir(TKontext& k) {
  zapisVzorec(2, 1, "LHC: " + k.Hlavicka("LHC_NAZ"));
  zapisVzorec(2, 5, "Platnost: " + k.Hlavicka("LHP_OD") + " - " + k.Hlavicka("LHP_DO"));
  // Output starts below the pattern rows. Those must keep their places until the last copy is
  // made, which is why rows 6 to 19 are deleted only at the very end.
  long r = 20;
  auto* sada = dynamic_cast<stats::TSkupinyOchrPrirMN*>(&k.Sada);
  for (const TDruhOchrany& druh : DruhyOchrany()) {
    // A set of another type yields no blocks: the header cells are still written and the pattern
    // rows still removed.
    if (!sada) break;
    std::unique_ptr<stats::TSkupinyOchrPrirMN> s = sada->vyberPodleOchrPrir(druh.Klic);
    // Read in order without making the rows: a row, the one before it and the one after it at a time.
    const int n = s->PocetRadku();
    if (n == 0) continue;
    // Declared inside the loop over kinds, so each kind starts from zero sums.
    TCtyriPlochy orgUr, zona, lokalita, celkem;
    kopirujRadek(6, r);
    zapisVzorec(r, 2, druh.Nadpis);
    ++r;
    for (int i = 0; i < n; ++i) {
      TElement& e = s->RadekKCteni(i);
      const std::string jmeno = PoPomlcce(T(e, "OchrJmeno"));
      const std::string jmenoZony = jmeno + "  " + T(e, "Zona") + ".zóna";
      // Asked about row i, the Zmena calls open a group; asked about i + 1 further down, they
      // close one. The group totals after the last row therefore depend on a true answer for i + 1
      // == n.
      if (druh.Zony ? s->ZmenaOchrLokalityCiZony(i) : s->ZmenaOchrLokality(i)) {
        kopirujRadek(7, r);
        zapisVzorec(r, 1, druh.Zony ? jmenoZony : T(e, "OchrJmeno"));
        ++r;
      }
      // The first row of an organisation unit takes pattern 11 and carries the unit's name; the
      // rows after it take pattern 12 without the name.
      if (s->ZmenaOrgUr(i)) {
        kopirujRadek(11, r);
        zapisVzorec(r, 2, T(e, "OrgUROchNazvy"));
      } else {
        kopirujRadek(12, r);
      }
      zapisVzorec(r, 3, T(e, "OddOch"));
      zapisVzorec(r, 4, T(e, "ZkrDilPorPSK"));
      TCtyriPlochy radek;
      radek.Pricti(e);
      PlochyOchrany2(r, radek);
      ++r;
      orgUr.Pricti(e);
      zona.Pricti(e);
      lokalita.Pricti(e);
      celkem.Pricti(e);
      // Totals close from the innermost group outwards, each accumulator being cleared once
      // written. A first block of a zoned kind with one row, where every change is reported, has
      // the kind heading in row 20, the zone heading in 21, the data in 22, the unit, zone and
      // locality totals in 23 to 25 and the kind total in 26.
      if (s->ZmenaOrgUr(i + 1)) {
        kopirujRadek(14, r);
        zapisVzorec(r, 1, "Celkem " + T(e, "OrgUROchNazvy"));
        PlochyOchrany2(r, orgUr);
        orgUr = {};
        ++r;
      }
      if (druh.Zony && s->ZmenaOchrLokalityCiZony(i + 1)) {
        kopirujRadek(14, r);
        zapisVzorec(r, 1, "Celkem " + jmenoZony);
        PlochyOchrany2(r, zona);
        zona = {};
        ++r;
      }
      if (s->ZmenaOchrLokality(i + 1)) {
        kopirujRadek(17, r);
        zapisVzorec(r, 1, druh.Lokalita + jmeno);
        PlochyOchrany2(r, lokalita);
        lokalita = {};
        ++r;
      }
    }
    kopirujRadek(18, r);
    zapisVzorec(r, 1, druh.Celkem);
    PlochyOchrany2(r, celkem);
    ++r;
  }
  smazRadkyListu(6, 19, r);
}

// Report 3: columns 3 to 8 of a row; the share of the unit's area only when that area is known.
void PlochyOchrany3(long r, const TCtyriPlochy& p, double plochaLHC) {
  zapisVzorecCislo(r, 3, p.Puda);
  zapisVzorecCislo(r, 4, p.Bzl);
  zapisVzorecCislo(r, 5, p.Jine);
  zapisVzorecCislo(r, 6, p.Puda + p.Bzl + p.Jine);
  zapisVzorecCislo(r, 7, p.Ost);
  // The guard avoids dividing by an unknown area. Rounding after multiplying by 10000 and then
  // dividing by 100 gives a percentage with two decimals: 12.345 of 1000 becomes 123.45, then 123,
  // then 1.23. Unlike column 6, the share includes Ost.
  if (plochaLHC > 0.001)
    zapisVzorecCislo(r, 8, static_cast<double>(Zaokrouhli((p.Puda + p.Bzl + p.Jine + p.Ost) / plochaLHC * 10000)) / 100);
}

// Report 3: protected areas by kind, row by row.
void PlochyOchrPrir(TKontext& k) {
  zapisVzorec(2, 2, k.Hlavicka("LHC_NAZ"));
  zapisVzorec(2, 5, "Platnost: " + k.Hlavicka("LHP_OD") + " - " + k.Hlavicka("LHP_DO"));
  long r = 5;
  auto* sada = dynamic_cast<stats::TPlochyOchrPrirMN*>(&k.Sada);
  // A set of another type leaves the report with its header cells only.
  if (!sada) return;
  const double plochaLHC = sada->plochaLHC;
  for (const TDruhOchrany& druh : DruhyOchrany()) {
    std::unique_ptr<stats::TPlochyOchrPrirMN> s = sada->vyberPodleOchrPrir(druh.Klic);
    const int n = s->GetCount();
    if (n == 0) continue;
    // Lines under the row above and under this row frame the heading; subtotals and kind totals
    // are framed the same way.
    Cara(r - 1, 8);
    Cara(r, 8);
    zapisVzorec(r, 2, druh.Nadpis3);
    nastavPismo(r, 2, 1, 200, "Arial", 10, "Tučné");
    ++r;
    TCtyriPlochy lokalita, celkem;
    bool lokalitaPsana = false;
    for (int i = 0; i < n; ++i) {
      TElement& e = s->RadekKCteni(i);
      const std::string jmeno = PoPomlcce(T(e, "OchrJmeno"));
      zapisVzorec(r, 1, T(e, "SpecOchr"));
      zapisVzorec(r, 2, druh.Zony ? jmeno + "  " + T(e, "Zona") + ".zóna" : jmeno);
      TCtyriPlochy radek;
      radek.Pricti(e);
      PlochyOchrany3(r, radek, plochaLHC);
      lokalita.Pricti(e);
      celkem.Pricti(e);
      ++r;
      if (druh.Zony) {
        const bool posledni = i + 1 >= n;
        // A locality closes when the next row has another SpecOchr. The last one gets a subtotal
        // only if an earlier one did, since for a single locality it would merely repeat the kind
        // total: A, A, B gives two subtotals, A, A gives none.
        if ((!posledni && T(e, "SpecOchr") != T(*s->Get(i + 1), "SpecOchr")) || (posledni && lokalitaPsana)) {
          Cara(r - 1, 8);
          Cara(r, 8);
          zapisVzorec(r, 2, std::string(druh.Klic[0] == 'C' ? "Celkem CHKO " : "Celkem NP ") + jmeno + ":");
          PlochyOchrany3(r, lokalita, plochaLHC);
          lokalita = {};
          lokalitaPsana = true;
          ++r;
        }
      }
    }
    Cara(r - 1, 8);
    Cara(r, 8);
    zapisVzorec(r, 2, druh.Celkem3);
    PlochyOchrany3(r, celkem, plochaLHC);
    ++r;
  }
}

// Report 4 and 6: one group line per category (or administration and district) and management set.
void SkupinyEtazi(TKontext& k, bool revir) {
  long n = 0;
  double s = 0;
  const std::vector<const char*> pole = revir ? std::vector<const char*>{"NSprava", "NRevir", "NHS"}
                                              : std::vector<const char*>{"NKtg", "NHS"};
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    s += R(e, "NEtaz_PP1");
    // Only neighbouring rows are compared, so a group makes a single line only when its rows stand
    // together. Row i + 1 is read while e is still needed below, so both must stay valid at once.
    if (!KonecSkupiny(k, i, pole)) continue;
    Vloz();
    TextJ(n + 7, 0, std::to_string(n));
    if (revir) {
      TextJ(n + 7, 1, "Správa: " + T(e, "NSprava"));
      TextJ(n + 7, 2, "Revír: " + T(e, "NRevir"));
    } else {
      TextJ(n + 7, 1, "Za kategorii");
      TextJ(n + 7, 2, T(e, "NKtg"));
    }
    TextJ(n + 7, 3, "Hosp.soubor");
    TextJ(n + 7, 4, T(e, "NHS"));
    CisloJ(n + 7, 6, s);
    ++n;
    s = 0;
  }
}

// Report 5: storeys by category and management set with a subtotal after each group.
void EtazeKtgHS(TKontext& k) {
  long n = 0;
  double s = 0;
  std::string kat, hs;
  // Works on kat, hs, s and n by reference, so it must run before the keys move on to the next
  // group. It clears the sum and advances n past its own line.
  auto podsoucet = [&] {
    CaraJ(n);
    Vloz();
    TextJ(n + 1, 0, "Za kategorii:");
    TextJ(n + 1, 1, kat);
    TextJ(n + 1, 2, "Hosp.soub.:");
    TextJ(n + 1, 3, hs);
    CisloJ(n + 1, 9, s);
    s = 0;
    ++n;
    CaraJ(n);
  };
  // Taking the keys from the first row keeps that row from looking like a change of group, which
  // would write a subtotal ahead of any detail.
  if (k.Pocet() > 0) {
    kat = T(k.Prvek(0), "NKtg");
    hs = T(k.Prvek(0), "NHS");
  }
  int i = 0;
  while (i < k.Pocet()) {
    Vloz();
    TElement& e = k.Prvek(i);
    // On a change the old group's subtotal is written and the loop repeats without advancing i;
    // the same row then matches the new keys and is written as a detail.
    if (T(e, "NHS") != hs || T(e, "NKtg") != kat) {
      podsoucet();
      hs = T(e, "NHS");
      kat = T(e, "NKtg");
      continue;
    }
    TextJ(n + 1, 1, T(e, "NKtg"));
    TextJ(n + 1, 3, T(e, "NHS"));
    TextJ(n + 1, 4, T(e, "NOdd"));
    TextJ(n + 1, 5, T(e, "NDil"));
    TextJ(n + 1, 6, T(e, "NPor"));
    TextJ(n + 1, 7, T(e, "NPSK"));
    TextJ(n + 1, 8, T(e, "NEtaz"));
    CisloJ(n + 1, 9, R(e, "NEtaz_PP1"));
    s += R(e, "NEtaz_PP1");
    ++i;
    Vloz();
    ++n;
  }
  // The loop writes a subtotal only when another group follows, so the last group is closed here.
  // An empty set gets one line with empty keys and 0.
  podsoucet();
}

// Report 7: areas by forest type, site series and management set, with shares of the unit's area.
void LesniTypy(TKontext& k) {
  const double celkem = k.Sada.Suma("nPlocha");
  // Row 4 holds the overall figures: the total area in the three area columns and 100 in the three
  // share columns.
  for (long c : {2L, 5L, 8L}) zapisCislo(4, c, true, celkem);
  for (long c : {3L, 6L, 9L}) zapisCislo(4, c, true, 100);
  double a = 0, b = 0;
  long r = 6;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    r = i + 7;
    kopirujRadek(5, r);
    // A near-zero b means that no area of the current nCHS has been added yet, so a line is drawn
    // above the row to part it from the previous group.
    if (b < 0.0001) Cara(r - 1, 9);
    zapisText(r, 1, T(e, "nCHS") + "-" + T(e, "nLT"));
    zapisCislo(r, 2, true, R(e, "nPlocha"));
    Podil(r, 3, R(e, "nPlocha"), celkem, 100);
    a += R(e, "nPlocha");
    b += R(e, "nPlocha");
    // The sums appear on the last row of their group, beside its detail. With a total of 200,
    // areas 30 and 20 in one nSLT show shares of 15 and 10, and the second row also shows 50 and
    // 25.
    if (KonecSkupiny(k, i, {"nSLT"})) {
      zapisText(r, 4, T(e, "nCHS") + "-" + T(e, "nSLT"));
      zapisCislo(r, 5, true, a);
      Podil(r, 6, a, celkem, 100);
      a = 0;
    }
    if (KonecSkupiny(k, i, {"nCHS"})) {
      zapisText(r, 7, T(e, "nCHS"));
      zapisCislo(r, 8, true, b);
      Podil(r, 9, b, celkem, 100);
      b = 0;
    }
  }
  if (k.Pocet() > 0) Cara(r, 9);
  // Data rows start at 7, so pattern row 5 and the row below it can go once copying is over. Row 4
  // lies above them and keeps its number for the final line.
  smazRadkyListu(5, 6, r);
  Cara(4, 9);
}

// Report 8: compartment areas by administration and district.
void OddeleniPoOrgUrovnich(TKontext& k) {
  // The order gives columns 3 to 9. The count 7 is repeated in the sum arrays, in the parameter of
  // soucet and in the loops, so all of them change together with this list.
  static const char* const kPlochy[] = {"NPorostniPuda", "NPlBezlesi", "NLesniPuda", "NPlJinePoz",
                                        "NPlPUPFL",      "NPlOstatni", "NPlCelk"};
  double revir[7] = {}, sprava[7] = {}, lhc[7] = {};
  long n = 0;
  std::string o1, o2;
  // Advances n before writing, and clears the caller's sums through the array reference as it
  // prints them. The flags choose which of the keys o1 and o2 are shown, so these must still
  // belong to the group being closed.
  auto soucet = [&](const char* popis, bool klice, bool druhyKlic, double (&sumy)[7]) {
    CaraJ(n, 11);
    Vloz();
    ++n;
    TextJ(n, -1, popis);
    if (klice) TextJ(n, 0, o1);
    if (druhyKlic) TextJ(n, 1, o2);
    for (int j = 0; j < 7; ++j) {
      CisloJ(n, 3 + j, sumy[j]);
      sumy[j] = 0;
    }
    CaraJ(n, 11);
  };
  if (k.Pocet() > 0) {
    o1 = T(k.Prvek(0), "NORG_UROVEN1");
    o2 = T(k.Prvek(0), "NORG_UROVEN2");
  }
  int i = 0;
  while (i < k.Pocet()) {
    TElement& e = k.Prvek(i);
    if (T(e, "NORG_UROVEN1") == o1 && T(e, "NORG_UROVEN2") == o2) {
      Vloz();
      ++n;
      TextJ(n, 0, T(e, "NORG_UROVEN1"));
      TextJ(n, 1, T(e, "NORG_UROVEN2"));
      TextJ(n, 2, T(e, "NOdd"));
      for (int j = 0; j < 7; ++j) {
        const double x = R(e, kPlochy[j]);
        CisloJ(n, 3 + j, x);
        revir[j] += x;
        sprava[j] += x;
        lhc[j] += x;
      }
      ++i;
      continue;
    }
    // Any key change closes the district, and a change of the first key closes the administration
    // after it. Rows (A,1), (A,2), (B,1) give a district total after each row and administration
    // totals after the second and third. As i stays put, the row is written on the next pass.
    soucet("Za revír:", true, true, revir);
    if (T(e, "NORG_UROVEN1") != o1) soucet("Za správu:", true, false, sprava);
    o1 = T(e, "NORG_UROVEN1");
    o2 = T(e, "NORG_UROVEN2");
  }
  // Closes the last open groups. An empty set skips both totals but still gets the line for the
  // whole unit, with zeros.
  if (k.Pocet() > 0) {
    soucet("Za revír:", true, true, revir);
    soucet("Za správu:", true, false, sprava);
  }
  soucet("Za LHC:", false, false, lhc);
}

// Reports 9 to 14: thinnings and cleanings, one inserted line each and a total.
void Probirky(TKontext& k) {
  double plocha = 0, psk = 0;
  const int c = k.Pocet();
  for (int i = 0; i < c; ++i) {
    TElement& e = k.Prvek(i);
    Vloz();
    TextJ(i, 0, T(e, "NOdd"));
    TextJ(i, 1, T(e, "NDil"));
    TextJ(i, 2, T(e, "NPor"));
    TextJ(i, 3, T(e, "NPSK"));
    TextJ(i, 4, T(e, "NEtaz"));
    CisloJ(i, 5, R(e, "NPlochaProb"));
    CisloJ(i, 6, R(e, "NPSK_P"));
    plocha += R(e, "NPlochaProb");
    psk += R(e, "NPSK_P");
  }
  // Details fill offsets 0 to c - 1, the line goes to offset c and the total to c + 1: with three
  // records the total stands at offset 4.
  CaraJ(c);
  Vloz();
  TextJ(c + 1, -1, "Celkem :");
  CisloJ(c + 1, 5, plocha);
  CisloJ(c + 1, 6, psk);
}

// The storey designation in columns from `od`.
void Oznaceni(long n, long od, TElement& e) {
  // Takes five columns, od to od + 4, so callers place their own values from od + 5 onwards.
  TextJ(n, od, T(e, "NOdd"));
  TextJ(n, od + 1, T(e, "NDil"));
  TextJ(n, od + 2, T(e, "NPor"));
  TextJ(n, od + 3, T(e, "NPSK"));
  TextJ(n, od + 4, T(e, "NEtaz"));
}

// Report 15: large fellings.
void VelkeTezby(TKontext& k) {
  // From this report to report 29 no rows are inserted; the cells are written straight at their
  // offsets from "Zacatek".
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    Oznaceni(i, 0, e);
    TextJ(i, 5, T(e, "NVEK"));
    TextJ(i, 6, T(e, "NProcentoTezby"));
    CisloJ(i, 7, R(e, "NPlochaDleProcenta"));
    CisloJ(i, 8, R(e, "NPlochaTezby"));
    TextJ(i, 9, T(e, "NObjemTezby"));
  }
}

// Reports 16 to 18: fellings with their reasons, two lines each.
void DuvodyTezby(TKontext& k) {
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    // Record i owns offsets 2 * i and 2 * i + 1, the second for the reason text: the third record
    // uses 4 and 5.
    Oznaceni(2 * i, 0, e);
    TextJ(2 * i, 5, T(e, "NVEK"));
    TextJ(2 * i, 6, T(e, "NHS"));
    TextJ(2 * i, 7, T(e, "NDUVOD"));
    CisloJ(2 * i, 8, R(e, "NPlochaTezby"));
    TextJ(2 * i, 9, T(e, "NObjemTezby"));
    TextJ(2 * i + 1, 0, "Důvod:" + T(e, "NDuvTxt"));
  }
  // Goes to a named cell of its own, apart from the rows, and is written even when there are no
  // fellings.
  zapisTextOdJmena("neuvedene_HS", 0, 0, "Neuvedené HS: " + k.Vstup.NeuvedeneHS);
}

// Report 19: mature storeys of stocking up to 6.
void MytEtZakm6(TKontext& k) {
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    // Column -1 is the one to the left of the "Zacatek" cell.
    TextJ(i, -1, T(e, "NHS"));
    Oznaceni(i, 0, e);
    TextJ(i, 5, T(e, "NZAKM"));
    CisloJ(i, 6, R(e, "NPSK_P"));
    TextJ(i, 7, T(e, "NZas_Celk"));
    CisloJ(i, 8, R(e, "NPlochaTezby"));
    TextJ(i, 9, T(e, "NObjemTezby"));
  }
}

// Report 20: clearings.
void Holiny(TKontext& k) {
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    Oznaceni(i, 0, e);
    CisloJ(i, 5, R(e, "NEtaz_PP1"));
  }
}

// Report 21: storeys by the method of stock assessment, an empty line after each subtotal but the last.
void ZpusobZjZasob(TKontext& k) {
  long n = 0;
  double s = 0;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    TextJ(n, 0, T(e, "NM_Z_ZASOBY"));
    Oznaceni(n, 1, e);
    CisloJ(n, 6, R(e, "NPSK_P"));
    s += R(e, "NPSK_P");
    ++n;
    if (KonecSkupiny(k, i, {"NM_Z_ZASOBY"})) {
      CaraJ(n - 1);
      CaraJ(n);
      TextJ(n, -1, "Součet za způsob zj.zás. " + T(e, "NM_Z_ZASOBY"));
      CisloJ(n, 6, s);
      s = 0;
      // Steps over the subtotal and one empty row. Groups of two rows and one row give details at
      // 0 and 1, a subtotal at 2, nothing at 3, a detail at 4 and the last subtotal at 5.
      if (i + 1 < k.Pocet()) n += 2;
    }
  }
}

// Reports 22 to 27: storeys of an age degree.
void EtazeStupne(TKontext& k) {
  static const char* const kNadpisy[] = {"První věkový stupeň",         "První věkový stupeň v etáži",
                                         "Druhý věkový stupeň v etáži", "Třetí věkový stupeň v etáži",
                                         "Čvrtý věkový stupeň v etáži", "Všechny věkové stupně v etáži"};
  // The index runs from 0 to 5 for reports 22 to 27, the only numbers SestavaDo29 sends here; the
  // headings must stay in report order. The cell is fixed, not counted from "Zacatek".
  zapisText(3, 5, kNadpisy[k.Sestava.Cislo - 22]);
  long n = 0;
  double psk = 0, ps = 0;
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    Oznaceni(n, 0, e);
    TextJ(n, 5, T(e, k.Sestava.Cislo == 22 ? "NVek" : "NStareOzn"));
    CisloJ(n, 6, R(e, "NPSK_P"));
    CisloJ(n, 7, R(e, "NEtaz_PS1"));
    psk += R(e, "NPSK_P");
    ps += R(e, "NEtaz_PS1");
    ++n;
  }
  // After the loop n is the first free offset and takes the total. With an empty set that is
  // offset 0, and the sums are 0.
  CaraJ(n - 1);
  CaraJ(n);
  TextJ(n, 0, "Celkem : ");
  CisloJ(n, 6, psk);
  CisloJ(n, 7, ps);
}

// Report 28: species with their mean volumes.
void DrevinyHmotnatost(TKontext& k) {
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    Oznaceni(i, 0, e);
    TextJ(i, 5, T(e, "NDR_ZKR"));
    TextJ(i, 6, T(e, "NZAST"));
    CisloJ(i, 7, R(e, "NHmotnatost"));
  }
}

// Report 29: increments by category, special status and management set, rounded before they are summed.
void Prirusty(TKontext& k) {
  long n = 0;
  std::int32_t g[3] = {}, u[3] = {};
  static const char* const kPrirusty[] = {"NCBP", "NPMP", "NCPP"};
  for (int i = 0; i < k.Pocet(); ++i) {
    TElement& e = k.Prvek(i);
    TextJ(n, 0, T(e, "NKtg"));
    TextJ(n, 1, T(e, "NZvlSt"));
    TextJ(n, 2, T(e, "NHS"));
    for (int j = 0; j < 3; ++j) {
      // Totals add the rounded values, so they agree with the figures printed above them: 1.4 and
      // 1.4 show as 1 and 1 with a total of 2, though 2.8 would round to 3. Halves go to the even
      // neighbour, 2.5 to 2.
      const auto x = static_cast<std::int32_t>(Zaokrouhli(R(e, kPrirusty[j])));
      TextJ(n, 3 + j, std::to_string(x));
      g[j] += x;
      u[j] += x;
    }
    TextJ(n, 6, std::to_string(Zaokrouhli(R(e, "NPrumVek"))));
    ++n;
    // A change of either key closes the group, while the label names the category alone. Only g is
    // cleared here; u runs on to the total for the whole unit.
    if (KonecSkupiny(k, i, {"NKtg", "NZvlSt"})) {
      CaraJ(n - 1);
      CaraJ(n);
      TextJ(n, 0, "celkem za kategorii: " + T(e, "NKtg"));
      for (int j = 0; j < 3; ++j) {
        TextJ(n, 3 + j, std::to_string(g[j]));
        g[j] = 0;
      }
      ++n;
    }
  }
  CaraJ(n - 1);
  CaraJ(n);
  TextJ(n, 0, "celkem za LHC: ");
  for (int j = 0; j < 3; ++j) TextJ(n, 3 + j, std::to_string(u[j]));
}

}  // namespace

// Bodies write into the workbook the caller has opened and leave saving to it. Ranges 9 to 14 and
// 22 to 27 share one body each through the default branch; a number outside 1 to 29 writes
// nothing. EtazeStupne reads the number from k.Sestava, so it must equal cislo.
void SestavaDo29(int cislo, TKontext& k) {
  switch (cislo) {
    case 1: return PorostyPoKategoriich(k);
    case 2: return SkupinyOchrPrir(k);
    case 3: return PlochyOchrPrir(k);
    case 4: return SkupinyEtazi(k, false);
    case 5: return EtazeKtgHS(k);
    case 6: return SkupinyEtazi(k, true);
    case 7: return LesniTypy(k);
    case 8: return OddeleniPoOrgUrovnich(k);
    case 15: return VelkeTezby(k);
    case 16:
    case 17:
    case 18: return DuvodyTezby(k);
    case 19: return MytEtZakm6(k);
    case 20: return Holiny(k);
    case 21: return ZpusobZjZasob(k);
    case 28: return DrevinyHmotnatost(k);
    case 29: return Prirusty(k);
    default:
      if (cislo >= 9 && cislo <= 14) return Probirky(k);
      if (cislo >= 22 && cislo <= 27) return EtazeStupne(k);
  }
}

}  // namespace dozizi::reports::zur
