// thinning.h — the thinning species table and the thinning percentage of a species in a storey.
//
// A built-in table of 82 species abbreviations (position 1–82, growth-model group, admixture rule)
// and five tables of thinning percentages by stocking 7–10 and age 20–100 (thinning_tables.inc).
// The thinning percentage is the share of a species' volume taken by thinning; species that form
// only a small admixture get a correction.
#pragma once

#include <string>
#include <string_view>

#include "common/species.h"

namespace dozizi::common {

// How a minor admixture (under 25 %) corrects the thinning percentage of a species.
enum class TPrimes {
  Zadna,     // no correction
  Deleno3,   // divided by 3, only while the correction switch is on
  Deleno2,   // divided by 2, only while the correction switch is on
  Krat2,     // doubled, whatever the switch
};

struct TDrevinaProbirky {
  std::string_view zkratka;   // three characters: "SM " for SM
  TSkupinaDreviny skupina;
  TPrimes primes;
};

inline constexpr int kPocetDrevinProbirky = 82;

// Row at position 1–82 of the species table (outside that range is the caller's error).
const TDrevinaProbirky& DrevinaProbirkyNaPozici(int pozice);

// Thinning percentage of table 1–5 at stocking and age column 1–9: 0 below stocking 7 (and for a
// table number outside 1–5), stocking above 10 read as 10, a column above 9 read as 9.
int ProcentoProbirkyTabulka(int tabulka, int zakmeneni, int sloupec);

// Upper-cases the abbreviation and pads a two-character one with a blank. A result shorter than three
// characters shows "Chybné zadání dřeviny" and stays as it is.
void UpravZkratkuDreviny(std::string& zkratka);

// Position 1–82 of the normalised abbreviation in the species table; 83 when it is not there.
int DrevinaIndexVTabulce(std::string_view zkratka);

// Group of the normalised abbreviation in the species table; kSkupinaXXX (14) when not there.
TSkupinaDreviny SkupinaDrevinyProbirky(std::string_view zkratka);

// The thinning percentage 0–100 of a species in a storey, or 99 when no table applies (shrubs and
// species outside the table); then corrected for a minor admixture and capped at 100.
//   zakmeneni        stocking of the storey;  vek  age of the storey;
//   zasetrovat       the correction switch (ZUD ini ZasetrovatHodnotnePrimesy = "ANO");
//   pismenoLT        second character of the stand group's forest type (a blank when shorter);
//   bonita           absolute site index of the species (0 when not known);
//   podilOstatnich   100 − the species' share;  podil  the species' share in percent.
int ProcentoTVzTabulky(std::string_view zkratka, int zakmeneni, int vek, bool zasetrovat, char pismenoLT,
                       int bonita, int podilOstatnich, int podil);

}  // namespace dozizi::common
