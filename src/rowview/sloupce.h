// sloupce.h — the table of the row view's data columns: one row per column with its name, level,
// access, type and the property of the level element it reaches. The view registers its published
// properties from it; tests walk it.
#pragma once

#include <cstdint>
#include <vector>

namespace dozizi::framework {
class TMetaClass;
}

namespace dozizi::rowview {

enum class TUroven : std::uint8_t {
  Hlavicka,         // the unit header itself (nothing created)
  Oddeleni,
  Dilec,
  Porost,
  PorostniSkupina,
  Etaz,
  Drevina,          // reads guarded
  Poskozeni,        // reads guarded
  Zalesneni,        // reads guarded
  Bezlesi,
  JinyPozemek,
  Ostatni,
  Kategorie,
  ZvlSt,
  Evidence          // the current management record of the storey
};

enum class TPristup : std::uint8_t { Cteni, CteniZapis };
enum class TTypSloupce : std::uint8_t { Cele, Text, Realne, Logicke };

struct TSloupec {
  const char* Jmeno;
  TUroven Uroven;
  TPristup Pristup;
  TTypSloupce Typ;
  const char* Cil;             // the property of the level element
  bool Nehlidany = false;      // a species-row read through the create-when-missing path
};

// Every column that reads or writes one property of its level element, in registration order.
const std::vector<TSloupec>& SloupceTabulky();

// The level class a column of that level reads (its metaclass name), "TLHC" for the header.
const char* TridaUrovne(TUroven u);
// The metaclass of that level class.
const framework::TMetaClass& MetaUrovne(TUroven u);

}  // namespace dozizi::rowview
