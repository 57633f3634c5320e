// yield.h — the MZD table, intervention percentages, coppice-oak table stock and the volume
// functions of the species groups.
//
// Plain routines over constant tables (yield_tables.inc):
//   - the MZD table (89 rows): per decree code and forest type the minimal share of soil-improving
//     and stabilising species and the species that count, with variants by main species;
//   - the intervention percentage by age, rotation and regeneration period (8 × 6);
//   - the table stock of coppice oak by age and height (9 × 8);
//   - single-tree volumes over and under bark from diameter and height, and the stand volume per
//     hectare from height (yield-table fits), per species group 0–12.
// Nothing keeps state; invalid inputs give 0.
#pragma once

#include <string>
#include <string_view>

namespace dozizi::common {

// One row of the MZD table.
struct strlt_MZD {
  unsigned oHS;            // decree code of the management set, or 1–3 for special forest types
  std::string_view LT;     // forest types / site-type groups, each followed by ","
  std::string_view hdr;    // main species of a variant row; empty for the plain row
  unsigned p;              // minimal MZD share in %
  std::string_view Dr;     // MZD species, each enclosed in ","
};

inline constexpr int kPocetRadkuMZD = 89;

// Row 1…89 of the MZD table (other numbers are the caller's error).
strlt_MZD RadekTabulkyMZD(int i);

// The MZD prescription for a forest type and the stand's main species: the species list and the
// minimal share; share −1 and an empty list when no row fits.
struct TPredpisMZD {
  std::string dreviny;
  int podil = -1;
};
TPredpisMZD MZDProLT(std::string_view LT, std::string_view hlavniDrevina);

// True when the species (blanks removed, upper-cased) is an MZD species for (LT, main species).
bool JeMZDProLT(std::string_view drevina, std::string_view LT, std::string_view hlavniDrevina);

// Intervention percentage by age, rotation period and regeneration period; 0 when the regeneration
// period is not 10–60 (to the nearest ten).
int TabulkovaHodnotaDleVekuATridy(int vek, int obmyti, int obnovniDoba);

// Table stock of coppice oak by age (limited to 20–80) and height; 0 below 8 m.
int TabulkaDleVekuAVysky(int vek, int vyska);

// Volumes of a species for breast-height diameter d (cm) and height h (m).
struct TTabulkoveObjemy {
  double vBezKor = 0;          // single-tree volume under bark (m³)
  double vKor = 0;             // single-tree volume over bark (m³)
  double zasobaHaBezKor = 0;   // stand volume per hectare under bark (m³/ha)
  double zasobaHa = 0;         // stand volume per hectare over bark, from the yield table (m³/ha)
};
// All zero unless d ≥ 6 and h ≥ 6, or d ≥ 10 and h ≥ 4, and for shrubs and unknown species.
TTabulkoveObjemy TabulkoveObjemy(std::string_view zkratka, double d, double h);

// Basal area per hectare of a stand of such trees: 3.14159 · d² / 40000 · zasobaHa / vKor;
// 0 when the volume under bark is at most 0.0001.
double ZakladnaZTabulek(std::string_view zkratka, double d, double h);

}  // namespace dozizi::common
