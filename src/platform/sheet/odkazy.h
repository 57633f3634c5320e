// odkazy.h — A1 cell references inside formula and defined-name texts (internal to the sheet layer).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace dozizi::sheet {

struct TOdkazA1 {
  long Radek = 0;
  long Sloupec = 0;
  bool RadekAbs = false;
  bool SloupecAbs = false;
};

// Maps one reference (second == nullptr) or the two corners of a range to their new form; nullopt when
// what they name is gone (written as "#REF!").
using TPrepisOdkazu =
    std::function<std::optional<std::pair<TOdkazA1, TOdkazA1>>(const TOdkazA1& prvni, const TOdkazA1* druhy)>;

// "B12" → row 12, column 2.
bool CtiAdresuA1(const std::string& adresa, long& radek, long& sloupec);

// Rewrites the A1 references of a formula or name text that point into the worksheet `list`: those
// qualified by its name and, when `bezListuJeList`, the unqualified ones. Text constants stay as they are.
std::string PrepisOdkazy(const std::string& text, const std::string& list, bool bezListuJeList,
                         const TPrepisOdkazu& prepis);

// Rows inserted above `radek`; rows deleted; a copy moved by the given offsets (relative parts only).
TPrepisOdkazu PrepisVlozeni(long radek, long pocet);
TPrepisOdkazu PrepisSmazani(long prvni, long posledni);
TPrepisOdkazu PrepisPosunu(long oRadku, long oSloupcu);

}  // namespace dozizi::sheet
