// kontroly.h — the row view's check columns (read 1 when in order, 0 when not), its warning and
// question commands and its switches.
//
// Checks, like commands, are one table: name, level, the way the element is reached and a small reader
// over the model's properties. The switches of the data entry live in one object for the program run;
// the switch commands are the only writers.
#pragma once

#include <cstdint>
#include <vector>

#include "rowview/prikazy.h"

namespace dozizi::rowview {

struct TKontrola {
  const char* Jmeno;
  TUroven Uroven;
  TCestaPrikazu Cesta;
  std::int64_t (*Cti)(model::TLHC& h, framework::TElement& prvek);
  std::int64_t BezPrvku = 0;   // what an "if any" check reads without its element
};

// Every check column reading an integer, in registration order.
const std::vector<TKontrola>& KontrolyTabulky();
// The warning, question and switch commands.
const std::vector<TPrikaz>& HlaseniTabulky();
// Reads the check on the header's current path.
std::int64_t CtiKontrolu(const TKontrola& k, model::TLHC& h);

// The switches of the data entry (NabizetZast100 is the forest model's own, see model/levels/nastaveni.h).
struct TPrepinaceRadku {
  std::int32_t ProvadetDrevinaExit = 1;
  std::int32_t ZobrazovatPoskozeni = 0;
  bool NezobrazovatNMD_DTO = false;
};
TPrepinaceRadku& PrepinaceRadku();
// Start values (program start; tests).
void ResetPrepinaceRadku();

// Adds the check, warning, question and switch columns to the row view's class (once).
void PridejSkupinuKontrol();

}  // namespace dozizi::rowview
