// mzdvladnariz.h — a storey's share of soil-improving and stabilising species (MZD) as the government
// decree on their support measures it: the decree code of its management set, the minimum share that
// code requires, the species that count, and the storey's share above the minimum.
//
// Both tables are constant data of the decree (26 codes with species, 25 codes with a minimum); a
// code that neither names has the minimum 0 and no species, so its surplus is always 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dozizi::model {

class TEtaz;

// One row of the decree's species table: a decree code and its species, joined by ",".
struct TDrevinyMZDKodu {
  int Kod;
  std::string_view Dreviny;
};
// One row of the minimum-share table; Procento −1 means "the storey's MZDDleHS".
struct TMinimumMZDKodu {
  int Kod;
  int Procento;
};

inline constexpr int kPocetKoduDrevinMZD = 26;
inline constexpr int kPocetKoduMinimaMZD = 25;
// Rows of the tables in table order (an index outside them is the caller's error).
TDrevinyMZDKodu RadekDrevinMZD(int i);
TMinimumMZDKodu RadekMinimaMZD(int i);

// The decree code of a management set: (HS mod 1000) div 10, an even code raised by one.
int KodVladNariz(std::int32_t hs);
// The minimum share of a decree code; −1 for code 1 (the storey's own MZDDleHS), 0 for unnamed codes.
int MinProcentoMZD(int kod);
// The species (blanks removed, upper-cased) counts as MZD for the decree code.
bool JeDrevinaMZD(int kod, std::string_view drevina);

// The minimum share of the storey's decree code, code 1 answered by its MZDDleHS.
std::int32_t ZakladniMZDDleCilHS(TEtaz& e);
// The storey's MZD share above its minimum (may be negative); the species with the storey's highest
// share counts for at most ten points above the minimum.
std::int32_t procentoMZDProVladNariz(TEtaz& e);

}  // namespace dozizi::model
