// bark.cpp — bark factors, the table of relative site classes and the growth-table values of a species.
#include "common/bark.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>

#include "common/mensuration_private.h"
#include "common/species.h"

namespace dozizi::common {

namespace {

#include "common/siteclass_table.inc"

using mensuration_detail::RoundHalfEven;

// The factors are the literal values the stores were written with, not 1/1.1 and 1/1.15.
constexpr double kFaktorJehlicnany = 0.90909;
constexpr double kFaktorListnate = 0.86956;

// An abbreviation that JeJehlican does not take for a conifer, an unknown one included, gets the
// broadleaf factor.
double Faktor(std::string_view zkratka) { return JeJehlican(zkratka) ? kFaktorJehlicnany : kFaktorListnate; }

// Row of the site class table by species group and age.
int RadekTabulky(TSkupinaDreviny g, int a) {
  // The age limits are inclusive: SM gives row 1 at 60, row 2 at 61 and row 3 at 81. The default 0
  // is not a valid row, so RelativniBonitaDleTabulky replaces KR and XXX by SM beforehand.
  switch (g) {
    case kSkupinaSM: return a <= 60 ? 1 : a <= 80 ? 2 : 3;
    case kSkupinaBO: return a <= 60 ? 4 : a <= 80 ? 5 : 6;
    case kSkupinaMD: return a <= 50 ? 9 : 10;
    case kSkupinaJD: return a <= 50 ? 7 : 8;
    case kSkupinaDB: return a <= 60 ? 14 : a <= 80 ? 15 : 16;
    case kSkupinaBK: return a <= 80 ? 12 : 13;
    case kSkupinaJS: return 17;
    case kSkupinaBR: return 19;
    case kSkupinaOL: return 18;
    case kSkupinaTP: return 23;
    case kSkupinaHB: return a <= 50 ? 24 : 25;
    case kSkupinaAK: return a <= 50 ? 21 : 22;
    case kSkupinaDG: return 11;
    default: return 0;
  }
}

}  // namespace

bool JeJehlican(std::string_view zkratka) {
  const TSkupinaDreviny g = SkupinaDreviny(zkratka);
  // The comparison relies on SM, BO, MD and JD having the lowest four enum values; DG lies outside
  // them and is named separately.
  return g < 4 || g == kSkupinaDG;
}

int SKurouNaBezKury(int objem, std::string_view zkratka) { return RoundHalfEven(objem * Faktor(zkratka)); }

double SKurouNaBezKuryReal(std::string_view zkratka, double objem) { return objem * Faktor(zkratka); }

// Rounding keeps this from being an exact inverse of SKurouNaBezKury: 5 over bark gives 4.545, so
// 5, and 5 / 0.90909 is just above 5.5, so 6.
int BezKuryNaSKurou(int objem, std::string_view zkratka) { return RoundHalfEven(objem / Faktor(zkratka)); }

int TabulkaBonitHodnota(int radek, int sloupec) {
  assert(radek >= 1 && radek <= 25 && sloupec >= 1 && sloupec <= 16);
  return kTabulkaBonit[radek - 1][sloupec - 1];
}

int RelativniBonitaDleTabulky(std::string_view zkratka, int vek, int bonita) {
  TSkupinaDreviny g = SkupinaDreviny(zkratka);
  if (g == kSkupinaKR || g == kSkupinaXXX) g = kSkupinaSM;
  if (Trimmed(zkratka) == "OS") g = kSkupinaBR;
  // Two index units share a column: 10 and 11 give 1, 40 and 41 give 16. Widening before the
  // subtraction keeps an extreme bonita from overflowing.
  const long long sloupec = (static_cast<long long>(bonita) - 8) / 2;
  if (sloupec < 1 || sloupec > 16) return 0;
  return TabulkaBonitHodnota(RadekTabulky(g, vek), static_cast<int>(sloupec));
}

THodnotyRustu HodnotyZRustoveTabulky(TRustovaTabulka& tabulka, std::string_view zkratka, int vek, int obmyti,
                                     int bonita, bool bezKury) {
  tabulka.Otevri();
  const std::string nazev(Trimmed(NazevSkupiny(SkupinaRustovehoTypu(TypRustuDreviny(zkratka)))));
  // Ages are cut down to table steps: 47 becomes 40 and 135 becomes 120, while a rotation of 113
  // becomes 110.
  int d = std::min(vek / 10 * 10, 120);
  const int e = std::min(obmyti / 5 * 5, 130);

  THodnotyRustu h;
  if (const auto r = tabulka.NajdiNejblizsi(nazev, bonita, d, d + 5)) h.beznyPrirust = r->BEZNPRIR;
  // Raised only after the current increment was looked up, so that search still uses the lower
  // ages.
  if (d < 40) d = 40;
  const auto r = tabulka.NajdiNejblizsi(nazev, bonita, d, e);
  // A rotation below 5 is cut to 0, and this test prevents the division by it.
  if (e >= 1 && r) {
    h.prumernyPrirust = RoundHalfEven(static_cast<double>(r->Z_HR_H) / e);
    h.prumernaProdukce = RoundHalfEven(static_cast<double>(r->CELKPROD) / e);
  }
  if (bezKury) {
    h.beznyPrirust = SKurouNaBezKury(h.beznyPrirust, zkratka);
    h.prumernyPrirust = SKurouNaBezKury(h.prumernyPrirust, zkratka);
    h.prumernaProdukce = SKurouNaBezKury(h.prumernaProdukce, zkratka);
  }
  return h;
}

}  // namespace dozizi::common
