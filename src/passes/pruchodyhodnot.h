// pruchodyhodnot.h — the value passes: a whole VUZ 98 store copied into the destination while every
// compartment gets one operation (management-set and MZD fills, thinning corrections, model thinnings,
// forest managers and owners by cadastre, ageing, stand texts from a table), and the plain copy.
//
// They differ only in the frame's variants and their operation, so they are one table.
#pragma once

#include <string>
#include <vector>

#include "passes/ramecpruchodu.h"

namespace dozizi::db {
class TDataSet;
}

namespace dozizi::app {

enum class THodnotovyPruchod {
  DoplnMZD,           // "Doplň % MZD "
  MZDSpecialne,       // "MZD spec"
  UpravProbirky,      // "Uprav probírky"
  NacteniHS,          // "Z taxu2000 do Taxu2000  ( načtení HS )"
  ModeloveProbirky,   // "Doplň modelové probírky"
  OLHdleKU,           // "Doplň OLH dle KU_KOD"
  MAJ_KODdleKU,       // "Doplň MAJ_KOD dle KU_KOD"
  Postarseni,         // "Posun věk, výšky a zasoby"
  KopieLT,            // "Načti další LT"
  TextyDleTabulky     // "TV dle Jurvy"
};

struct TDefiniceHodnotovehoPruchodu {
  THodnotovyPruchod Pruchod;
  const char* Tlacitko;
  TPripravaZdroje Zdroj;
  TPripravaCile Cil;
  bool SBarvami;        // colours read and written whatever the unit's setting
  TKdyOperace Kdy;
  bool Tabulka;         // the pass needs an open table
};

const std::vector<TDefiniceHodnotovehoPruchodu>& HodnotovePruchody();
const TDefiniceHodnotovehoPruchodu& HodnotovyPruchod(THodnotovyPruchod p);

// What a pass takes besides the unit: the open table of the cadastre and stand-text passes, the years
// of the ageing, and the memo lines of the owners' pass.
struct TVstupHodnot {
  db::TDataSet* Tabulka = nullptr;
  int Roky = 0;
  std::vector<std::string>* Memo = nullptr;
};

inline constexpr const char* kOtazkaPostarseni = "Zadejte o kolik let se bude postaršovat.";
inline constexpr const char* kPostarseniNula = "Počet let postaršení musí být větší než 0. ";
inline constexpr const char* kChybiTabulka = "Tabulka pro tento průchod není otevřena.";

// Runs the pass. A pass that needs a table and has none open, or ageing by 0 years, ends before anything
// is opened.
TVysledekPruchodu ProvedHodnotovyPruchod(forestunit::TLesniCelek& celek, THodnotovyPruchod pruchod,
                                         const TVstupHodnot& vstup = {});

// The ageing pass with its question: cancelled ends with nothing done; the answer is read as the integer
// of its digits (a minus sign is dropped), 0 gives the message and nothing is opened.
TVysledekPruchodu ProvedPostarseni(forestunit::TLesniCelek& celek);

}  // namespace dozizi::app
