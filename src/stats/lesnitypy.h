// lesnitypy.h — stand-group areas by forest type (a fixed list of 227 types with their names and
// ecological series) and by the eight trophic series that the second character of the type names.
#pragma once

#include <array>
#include <string>

#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

struct TLesniTyp {
  const char* Kod;
  const char* Nazev;
  const char* Rada;   // ecological series
};
// The 227 forest types in table order.
extern const std::array<TLesniTyp, 227> kLesniTypy;

class TPlochyLesnichTypuLomnar : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyLesnichTypuLomnar, model::TObecnyLesniPrvek)
 public:
  std::string nLT, nNazevLT, nEkologickaRada;
  double nPlocha = 0;
};

// Every stand group adds to the row of its LT, else of its SLT; a type found in neither is reported.
class TPlochyLesnichTypuLomnarMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyLesnichTypuLomnarMN, TSouhrnnaMnozina)
 public:
  TPlochyLesnichTypuLomnarMN();
  const TPopisTabulky& PopisTabulky() const override;
  // The area of all stand groups that found their row.
  double SumaPlochy = 0;
  // The summed area of the rows of that series (exact comparison); 0 when no row has it.
  double PlochaEkolRady(const std::string& HlEkolRada);

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  // Only rows above 0.0001 ha are written.
  bool ZapsatRadek(framework::TElement& radek) override;
};

class TPlochyTrofickychRad : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyTrofickychRad, model::TObecnyLesniPrvek)
 public:
  std::string nTrofickaRada;
  double nPlocha = 0;
};

struct TTrofickaRada {
  const char* Pismena;   // the second characters of LT that select the series
  const char* Klic;
  const char* Nazev;
};
extern const std::array<TTrofickaRada, 8> kTrofickeRady;

// A stand group whose forest type selects no series is left out.
class TPlochyTrofickychRadMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyTrofickychRadMN, TSouhrnnaMnozina)
 public:
  TPlochyTrofickychRadMN();
  const TPopisTabulky& PopisTabulky() const override;
  // Makes the rows of the eight series in their order, with their full names; areas stay.
  void inicializace();

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

}  // namespace dozizi::stats
