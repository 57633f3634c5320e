// prikazy.h — the row view's command columns: writing one (any value) runs its action on the row the
// view shows at that moment.
//
// The commands are one table, as the data columns are (sloupce.h): name, level, the way the element
// of the level is reached and the action, a small function over the model's operations. The view
// registers them as write-only Boolean properties; tests walk the table. No command keeps state.
#pragma once

#include <cstdint>
#include <vector>

namespace dozizi::framework {
class TElement;
}
namespace dozizi::model {
class TLHC;
}

namespace dozizi::rowview {

enum class TUroven : std::uint8_t;

// How a command reaches the element of its level.
enum class TCestaPrikazu : std::uint8_t {
  Vytvorit,   // the current element, created when missing (…Vzdy)
  Prvni,      // the current element, else the first (made current), else one created (…VzdyN)
  KdyzJe      // the current element, else the last (made current); none when a set on the path is empty
};

struct TPrikaz {
  const char* Jmeno;
  TUroven Uroven;
  TCestaPrikazu Cesta;
  // The action on the element reached (never nil when called).
  void (*Akce)(model::TLHC& h, framework::TElement& prvek);
  // Shown when an "if any" element is missing; nil: the command then does nothing.
  const char* BezPrvku = nullptr;
  // Asked of the header before the element is reached; false: the command does nothing.
  bool (*Smi)(model::TLHC& h) = nullptr;
};

// Every command column, in registration order.
const std::vector<TPrikaz>& PrikazyTabulky();

// The element of the level reached that way; nil when an "if any" way finds none.
framework::TElement* PrvekCesty(model::TLHC& h, TUroven u, TCestaPrikazu cesta);

// Runs the command's action on the header's current path.
void ProvedPrikaz(const TPrikaz& p, model::TLHC& h);

// The site index of a species row from its height and age (a command; also run by the storey's question).
void VypoctiBonA(model::TLHC& h, framework::TElement& drevina);

// Adds the command columns to the row view's class (once; later calls do nothing). The view calls it
// before it builds its class.
void PridejSkupinuPrikazu();

}  // namespace dozizi::rowview
