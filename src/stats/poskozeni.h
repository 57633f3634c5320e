// poskozeni.h — damaged species areas and stocks: bark peeling by species and age degree, and emission
// damage by threat zone, species and damage class.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

// A species row of the peeling set: the area and the stock of each age degree 1 to 17 (17 stands for
// the degrees 17 and above).
class TPlochyDR_Loupani : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyDR_Loupani, model::TObecnyLesniPrvek)
 public:
  static constexpr int kPocetStupnu = 17;
  struct TStupen {
    double Plocha = 0;
    std::int32_t Zasoba = 0;
  };
  std::string nDR_ZKR;
  // Degree j (1 … 17).
  TStupen& VEK_ST(int j) { return FStupne.at(static_cast<std::size_t>(j - 1)); }
  const TStupen& VEK_ST(int j) const { return FStupne.at(static_cast<std::size_t>(j - 1)); }

 private:
  std::array<TStupen, kPocetStupnu> FStupne{};
};

// Peeling rows (damage kind 26) of storeys of degree 0 add nothing.
class TPlochyDR_LoupaniMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyDR_LoupaniMN, TSouhrnnaMnozina)
 public:
  TPlochyDR_LoupaniMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  // One record per row and degree whose stock is above 0 or whose area is above 0.001.
  void VlozRadky(TZapisTabulky& zapis) override;
};

class TPlochyDR_IMISE : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyDR_IMISE, model::TObecnyLesniPrvek)
 public:
  std::string nDR_ZKR, nPAS_OHR;
  double nPlocha0 = 0, nPlocha01 = 0, nPlocha1 = 0, nPlocha2 = 0, nPlocha3a = 0, nPlocha3b = 0, nPlocha4a = 0,
         nPlocha4b = 0;
  std::int32_t nZasoba0 = 0, nZasoba01 = 0, nZasoba1 = 0, nZasoba2 = 0, nZasoba3a = 0, nZasoba3b = 0,
               nZasoba4a = 0, nZasoba4b = 0;
  double PlochaZaPasmo = 0;
};

class TPlochyDR_ImiseMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyDR_ImiseMN, TSouhrnnaMnozina)
 public:
  TPlochyDR_ImiseMN();
  const TPopisTabulky& PopisTabulky() const override;
  double NascitPlochaZaPasmo = 0;
  // The sum of PlochaZaPasmo over the rows.
  double SumPlochaZaPasmo();

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

}  // namespace dozizi::stats
