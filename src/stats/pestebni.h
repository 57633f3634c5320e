// pestebni.h — storey-level planning figures: afdurureztion area by kind, tending areas (cleaning,
// thinning up to and over 40 years) with their urgent part, and the count and area of the spatial
// units of each level.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

class TPlochyZAl_DRUH : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyZAl_DRUH, model::TObecnyLesniPrvek)
 public:
  std::string nZAl_DRUH, nZAl_DRUH_nazev;
  double nPlocha = 0;
};

struct TDruhZalesneni {
  const char* Kod;
  const char* Nazev;
};
// The five afdurureztion kinds of the fixed rows.
extern const std::array<TDruhZalesneni, 5> kDruhyZalesneni;

// A storey of more than 0.001 ha afdurureztion adds it to the row of its kind.
class TPlochyZAl_DRUHMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyZAl_DRUHMN, TSouhrnnaMnozina)
 public:
  TPlochyZAl_DRUHMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

class TPlochyVychZasah : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyVychZasah, model::TObecnyLesniPrvek)
 public:
  std::string nVychZasah;
  double nPlocha = 0, nPlochaNaleh = 0;
};

class TPlochyVychZasahMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyVychZasahMN, TSouhrnnaMnozina)
 public:
  TPlochyVychZasahMN();
  const TPopisTabulky& PopisTabulky() const override;
  // Makes the four rows in their order, names them, and zeroes the areas of every row.
  void Inicializace();

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

class TPlochyAPocetJPRL : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyAPocetJPRL, model::TObecnyLesniPrvek)
 public:
  std::string nJPRL;
  std::int32_t nPocet = 0;
  double nPlocha = 0;
};

class TPlochyAPocetJPRLMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyAPocetJPRLMN, TSouhrnnaMnozina)
 public:
  TPlochyAPocetJPRLMN();
  const TPopisTabulky& PopisTabulky() const override;
  // Makes the six level rows in their order, names them, and zeroes the counts and areas of every row.
  void Inicializace();

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

}  // namespace dozizi::stats
