// species.cpp — species codes, species groups and the two site-index height models.
//
// The tables are in species_tables.inc (73 Slovak species, 31 Slovak forest types, 120 abbreviation
// normalisations, 84 species classes, model A parameters for 4 groups, model B polynomials for 13).
// Code look-ups run over a few dozen short rows and are linear on purpose: "last row wins" and
// "first row wins" are part of the rules.
#include "common/species.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "common/mensuration_private.h"
#include "platform/sys/text.h"

namespace dozizi::common {

namespace {

using mensuration_detail::Mocnina;
using mensuration_detail::Polynom;
using mensuration_detail::WithoutSpaces;

struct TParametryModeluA {
  TSkupinaDreviny skupina;
  double S, U1, T, Z, U2, R3, T3, M, O;
};

struct TParametryModeluB {
  int siMin, siMax;
  double A[6], k[6], c[6];   // a5 … a0
};

#include "common/species_tables.inc"

static_assert(std::size(kSlovenskeDreviny) == kPocetSlovenskychDrevin);
static_assert(std::size(kSlovenskeTypy) == kPocetSlovenskychTypu);
static_assert(std::size(kNormalizaceZkratek) == kPocetNormalizaciZkratek);
static_assert(std::size(kTridyDrevin) == kPocetTridDrevin);
static_assert(std::size(kModelB) == 13 && std::size(kZakladRelativniBonity) == 13);

// Upper case of a code: ASCII texts (every code of the tables is ASCII) by a–z alone, which is what
// the locale's upper-casing does to them; other texts by the locale's rule.
std::string VelkymiPismeny(std::string_view s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return sys::Upper(s);
  }
  return mensuration_detail::UpperAsciiCopy(s);
}

const TParametryModeluA* ParametryA(TSkupinaDreviny skupina) {
  for (const auto& p : kModelA) {
    if (p.skupina == skupina) return &p;
  }
  return nullptr;
}

// A species-class row for a 3-character abbreviation; nullptr when none.
const TTridaDreviny* NajdiTridu(std::string_view zkratka) {
  // The table by its abbreviations, made once: where one is in it twice, its first row counts.
  static const std::unordered_map<std::string_view, const TTridaDreviny*> tridy = [] {
    std::unordered_map<std::string_view, const TTridaDreviny*> m;
    for (const auto& t : kTridyDrevin) m.emplace(t.zkratka, &t);
    return m;
  }();
  const auto it = tridy.find(zkratka);
  return it == tridy.end() ? nullptr : it->second;
}

// Model B height for site index x without limiting x to the group's range. The group is 0–12.
double VyskaModeluB(const TParametryModeluB& p, double x, double vek) {
  const double A = Polynom(p.A, x);
  const double k = Polynom(p.k, x);
  const double c = Polynom(p.c, x);
  const double W = A * Mocnina(1 - std::exp(-100 * k), 1 / c);
  if (std::fabs(W) < 1e-20) return 0;
  return x * A / W * Mocnina(1 - std::exp(-k * vek), 1 / c);
}

}  // namespace

TSlovensky SlovenskaDrevinaRadek(int index) { return kSlovenskeDreviny[index]; }
TSlovensky SlovenskyTypRadek(int index) { return kSlovenskeTypy[index]; }
TPrevodZkratky NormalizaceZkratkyRadek(int index) { return kNormalizaceZkratek[index]; }
TTridaDreviny TridaDrevinyRadek(int index) { return kTridyDrevin[index]; }

TRozlozenyKod RozlozKod(int n) {
  const int m = n % 1000;
  return {m / 10, m % 10};
}

char VelkePismenoASCII(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::string SlovenskaDrevinaNaCeskou(std::string_view s) {
  const std::string kod = WithoutSpaces(VelkymiPismeny(s));
  std::string_view vysledek = "SLO";
  for (const auto& r : kSlovenskeDreviny) {
    if (r.slovensky == kod) vysledek = r.cesky;
  }
  return std::string(vysledek);
}

std::string SlovenskyTypNaSLT(std::string_view s) {
  const std::string kod = WithoutSpaces(s);
  const TSlovensky* nalezeny = nullptr;
  for (const auto& r : kSlovenskeTypy) {
    if (r.slovensky == kod) nalezeny = &r;
  }
  return nalezeny ? std::string(nalezeny->cesky) : std::string(s);
}

std::string NormalizujZkratkuDreviny(std::string_view s) {
  // The table by its codes, made once: where a code is in it twice, its last row counts.
  static const std::unordered_map<std::string_view, std::string_view> normy = [] {
    std::unordered_map<std::string_view, std::string_view> m;
    for (const auto& r : kNormalizaceZkratek) m[r.zkratka] = r.norma;
    return m;
  }();
  const std::string kod = WithoutSpaces(VelkymiPismeny(s));
  const auto it = normy.find(kod);
  return it == normy.end() ? std::string() : std::string(it->second);
}

TSkupinaDreviny SkupinaDreviny(std::string_view zkratka) {
  std::string kod = NormalizujZkratkuDreviny(zkratka);   // already upper case
  if (kod.size() == 2) kod.push_back(' ');
  const TTridaDreviny* t = NajdiTridu(kod);
  return t ? t->skupina : kSkupinaXXX;
}

TTypRustu TypRustuDreviny(std::string_view s) {
  std::string kod(s);
  for (char& c : kod) c = VelkePismenoASCII(c);
  if (sys::Utf8Length(kod) == 2) kod.push_back(' ');
  const TTridaDreviny* t = NajdiTridu(kod);
  return t ? t->typRustu : TTypRustu{4};
}

TSkupinaDreviny SkupinaRustovehoTypu(int typ) {
  switch (typ) {
    case 0: return kSkupinaSM;
    case 1: return kSkupinaBO;
    case 2: return kSkupinaBK;
    case 3: return kSkupinaDB;
    default: return kSkupinaXXX;
  }
}

std::string NazevSkupiny(int skupina) {
  static constexpr const char* kNazvy[] = {"SM ", "BO ", "MD ", "JD ", "DB ", "BK ", "JS ", "BR ",
                                           "OL ", "TP ", "HB ", "AK ", "DG ", "KR ", "XXX"};
  if (skupina < 0 || skupina > 14) return {};
  return kNazvy[skupina];
}

double VyskaDleBonity(int vek, int varianta, TSkupinaDreviny skupina, double bonita) {
  if (vek == 0) return 0;
  const TParametryModeluA* p = ParametryA(skupina);
  if (!p) return 0;
  const double x = bonita;
  double s = 0, u = 0, w = 0;
  // w of the variants 1–3: the rate that brings the curve to x at age 100. Where (x/s)^u reaches 1
  // the site index lies at or above the asymptote and no curve passes through it.
  auto rychlost = [&](double& out) {
    const double zbytek = 1 - Mocnina(x / s, u);
    if (!(zbytek > 0)) return false;
    out = -std::log(zbytek) / 100;
    return true;
  };
  switch (varianta) {
    case 1:
      s = p->S;
      u = p->U1;
      if (!rychlost(w)) return 0;
      break;
    case 2:
      s = p->Z * x + p->T;
      u = p->U2;
      if (!rychlost(w)) return 0;
      break;
    case 3:
      s = p->T3 * x + p->R3;
      u = p->O * x + p->M;
      if (!rychlost(w)) return 0;
      break;
    case 4: {
      w = 0.018;
      u = p->O * x + p->M;
      const double jmenovatel = Mocnina(1 - std::exp(-100 * w), 1 / u);
      if (jmenovatel == 0) return 0;
      s = x / jmenovatel;
      break;
    }
    default:
      return 0;
  }
  return s * Mocnina(1 - std::exp(-w * vek), 1 / u);
}

double BonitaDleVysky(int vek, int varianta, TSkupinaDreviny skupina, double vyska) {
  double x = 30;
  double krok = 12;
  for (;;) {
    const double h = VyskaDleBonity(vek, varianta, skupina, x);
    if (std::fabs(vyska - h) <= 0.001 || krok <= 0.001) break;
    if (vyska - h > 0) {
      x += krok;
    } else {
      x -= krok;
    }
    krok /= 2;
  }
  return x;
}

double ModelovaHodnotaSkupiny(TSkupinaDreviny skupina, double vek, double bonita) {
  if (skupina > kSkupinaDG) return 0;
  const TParametryModeluB& p = kModelB[skupina];
  const double x = std::clamp<double>(bonita, p.siMin, p.siMax);
  return VyskaModeluB(p, x, vek);
}

double ModelovaHodnota(std::string_view zkratka, double vek, double bonita) {
  return ModelovaHodnotaSkupiny(SkupinaDreviny(zkratka), vek, bonita);
}

int BonitaDleVekuAVysky(std::string_view zkratka, int vek, int vyska, double& rozdil) {
  rozdil = 0;
  const TSkupinaDreviny skupina = SkupinaDreviny(zkratka);
  if (skupina > kSkupinaDG || vek < 8) return 0;
  const TParametryModeluB& p = kModelB[skupina];
  int vysledek = 0;
  rozdil = 1e20;
  for (int g = p.siMin / 2; g <= p.siMax / 2; ++g) {
    const int r = 2 * g;
    const double d = std::fabs(vyska - VyskaModeluB(p, r, vek));
    if (d < rozdil) {
      rozdil = d;
      vysledek = r;
    }
  }
  return vysledek;
}

double BonitaDleModeluSkupiny(TSkupinaDreviny skupina, double vyska, double vek, double& rozdil) {
  rozdil = 0;
  if (skupina > kSkupinaDG) return 0;
  const TParametryModeluB& p = kModelB[skupina];
  double f = (p.siMin + p.siMax) / 2.0;
  double krok = (p.siMax - p.siMin) / 2.0;
  double l = 0;
  for (int i = 0; i < 12; ++i) {
    l = ModelovaHodnotaSkupiny(skupina, vek, f);
    rozdil = vyska - l;
    if (vyska - l <= 0) {
      f -= krok;
    } else {
      f += krok;
    }
    f = std::clamp<double>(f, p.siMin, p.siMax);
    krok /= 2;
  }
  if (std::fabs(vyska - l) <= 0.1) return f;
  if (l == 0) return 0;   // no model height at this age: nothing to scale by
  return vyska * f / l;
}

double RelativniBonita(TSkupinaDreviny skupina, double bonita) {
  if (skupina > kSkupinaDG) return 0;
  return std::clamp((kZakladRelativniBonity[skupina] - bonita) / 2, 1.0, 9.0);
}

double AbsolutniBonita(TSkupinaDreviny skupina, double relativni) {
  if (skupina > kSkupinaDG) return 0;
  return kZakladRelativniBonity[skupina] - 2 * relativni;
}

bool RozsahBonitSkupiny(TSkupinaDreviny skupina, int& nejnizsi, int& nejvyssi) {
  if (skupina > kSkupinaDG) return false;
  nejnizsi = kModelB[skupina].siMin;
  nejvyssi = kModelB[skupina].siMax;
  return true;
}

}  // namespace dozizi::common
