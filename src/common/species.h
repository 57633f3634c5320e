// species.h — species codes, species groups and the two site-index height models.
//
// Plain routines over constant tables (species_tables.inc): the translation of Slovak species and
// forest-type codes, the normalisation of species abbreviations, the species group (SM spruce, BO
// pine, ...) and growth type of a species, and two site-index curves with their inversions:
//   model A — a Chapman–Richards curve with fixed parameters for SM, BO, DB and BK (four variants);
//   model B — a curve whose parameters are quintic polynomials of the site index, groups 0–12.
// The absolute site index (SI) is the mean height in metres a stand reaches at 100 years; the
// relative site index is a class 1 (best) … 9. Nothing here keeps state or reports errors: unknown
// codes give the defaults stated at each routine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dozizi::common {

// Species groups of the growth models. 14 (XXX) stands for a species the tables do not know.
using TSkupinaDreviny = std::uint8_t;
inline constexpr TSkupinaDreviny kSkupinaSM = 0;
inline constexpr TSkupinaDreviny kSkupinaBO = 1;
inline constexpr TSkupinaDreviny kSkupinaMD = 2;
inline constexpr TSkupinaDreviny kSkupinaJD = 3;
inline constexpr TSkupinaDreviny kSkupinaDB = 4;
inline constexpr TSkupinaDreviny kSkupinaBK = 5;
inline constexpr TSkupinaDreviny kSkupinaJS = 6;
inline constexpr TSkupinaDreviny kSkupinaBR = 7;
inline constexpr TSkupinaDreviny kSkupinaOL = 8;
inline constexpr TSkupinaDreviny kSkupinaTP = 9;
inline constexpr TSkupinaDreviny kSkupinaHB = 10;
inline constexpr TSkupinaDreviny kSkupinaAK = 11;
inline constexpr TSkupinaDreviny kSkupinaDG = 12;
inline constexpr TSkupinaDreviny kSkupinaKR = 13;
inline constexpr TSkupinaDreviny kSkupinaXXX = 14;

// Growth types: 0 spruce-like, 1 pine-like, 2 beech-like, 3 oak-like, 4 other.
using TTypRustu = std::uint8_t;

// Rows of the code tables (the Czech code of a Slovak species is padded with blanks to 3 characters).
struct TSlovensky {
  std::string_view slovensky;
  std::string_view cesky;
};

// Row counts of the constant tables.
inline constexpr int kPocetSlovenskychDrevin = 73;
inline constexpr int kPocetSlovenskychTypu = 31;
inline constexpr int kPocetNormalizaciZkratek = 120;
inline constexpr int kPocetTridDrevin = 84;

// Rows of the tables in table order (index 0-based; out-of-range indexes are the caller's error).
TSlovensky SlovenskaDrevinaRadek(int index);
TSlovensky SlovenskyTypRadek(int index);
struct TPrevodZkratky {
  std::string_view zkratka;
  std::string_view norma;
};
TPrevodZkratky NormalizaceZkratkyRadek(int index);
struct TTridaDreviny {
  std::string_view zkratka;   // three characters, a two-letter code padded with a blank
  TSkupinaDreviny skupina;
  TTypRustu typRustu;
};
TTridaDreviny TridaDrevinyRadek(int index);

// The decree code and the variant digit of a management-set number: (n mod 1000) div 10 and
// (n mod 1000) mod 10.
struct TRozlozenyKod {
  int kod = 0;
  int varianta = 0;
};
TRozlozenyKod RozlozKod(int n);

// 'a'…'z' become upper case; every other character is returned unchanged.
char VelkePismenoASCII(char ch);

// Czech code (3 characters, e.g. "SM ") of a Slovak species code; blanks are removed and letters
// upper-cased first. "SLO" when the code is unknown.
std::string SlovenskaDrevinaNaCeskou(std::string_view s);

// Czech site-type group of a Slovak forest-type code (blanks removed); `s` unchanged when unknown.
std::string SlovenskyTypNaSLT(std::string_view s);

// The standard abbreviation of a species abbreviation (upper-cased, blanks removed), unpadded
// ("PIN" gives "BOX", "sm" gives "SM"); empty when unknown.
std::string NormalizujZkratkuDreviny(std::string_view s);

// Species group of an abbreviation, after normalisation; kSkupinaXXX (14) when unknown.
TSkupinaDreviny SkupinaDreviny(std::string_view zkratka);

// Growth type of an abbreviation as written (a–z upper-cased, no normalisation, no blanks
// removed); 4 when unknown.
TTypRustu TypRustuDreviny(std::string_view s);

// Species group of a growth type: 0 → SM, 1 → BO, 2 → BK, 3 → DB, anything else → XXX.
TSkupinaDreviny SkupinaRustovehoTypu(int typ);

// "SM ", "BO ", …, "XXX"; empty above 14.
std::string NazevSkupiny(int skupina);

// Model A height at `vek` for the absolute site index `bonita`, variant 1–4, groups SM, BO, DB, BK.
// 0 at age 0, for any other group or variant, and where the curve is undefined (a site index at or
// above the curve's asymptote).
double VyskaDleBonity(int vek, int varianta, TSkupinaDreviny skupina, double bonita);

// The model A site index whose curve passes through `vyska` at `vek` (halving search from 30).
double BonitaDleVysky(int vek, int varianta, TSkupinaDreviny skupina, double vyska);

// Model B height at `vek` for site index `bonita` (limited to the group's range); 0 for groups 13, 14.
double ModelovaHodnotaSkupiny(TSkupinaDreviny skupina, double vek, double bonita);
double ModelovaHodnota(std::string_view zkratka, double vek, double bonita);
// The model B site-index range (lowest, highest) of a group; false (and nothing set) for groups 13, 14.
bool RozsahBonitSkupiny(TSkupinaDreviny skupina, int& nejnizsi, int& nejvyssi);

// The even model B site index whose height at `vek` lies nearest to `vyska`; `rozdil` receives the
// height difference of that fit. 0 for groups 13, 14 and ages below 8; `rozdil` is then 0 (nothing
// to judge, so no misfit is reported).
int BonitaDleVekuAVysky(std::string_view zkratka, int vek, int vyska, double& rozdil);

// Model B site index found by twelve halving steps; `rozdil` receives height − model height of the
// last step. 0 (and `rozdil` 0) for groups 13, 14; 0 when the model gives no height at that age.
double BonitaDleModeluSkupiny(TSkupinaDreviny skupina, double vyska, double vek, double& rozdil);

// (base − SI) / 2 limited to 1 … 9, and its inverse base − 2 · relative. Groups 13 and 14 have no
// base: both answer 0.
double RelativniBonita(TSkupinaDreviny skupina, double bonita);
double AbsolutniBonita(TSkupinaDreviny skupina, double relativni);

}  // namespace dozizi::common
