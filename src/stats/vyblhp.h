// vyblhp.h — the selected plan data list: one row per storey with its designation, areas, site and
// cadastral data, management set, age, stocking and stock, planned tending and felling, the minimum
// share of improving species and the afdurureztion.
#pragma once

#include <cstdint>
#include <string>

#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

class TVybLHPKvetar : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TVybLHPKvetar, model::TObecnyLesniPrvek)
 public:
  std::int32_t nOddeleni = 0;
  std::string nDilec, nPorost, nPsk, nEtaz;
  double nPSK_P = 0, nEtaz_PP = 0, nEtaz_PS = 0;
  std::string nKateg, nZvl_St, nLT;
  std::int32_t nKU_KOD = 0;
  std::string nKU_NAZ;
  std::int32_t nHS = 0, nVek = 0, nZakm = 0, nZAS_HA = 0, nZAS_CEL = 0;
  std::string nPRO_NAL;
  std::int32_t nPRO_POC = 0;
  double nPRO_P = 0;
  std::string nTV_NAL;
  std::int32_t nTV_POC = 0, nTV_ZAS = 0;
  double nTV_P = 0;
  std::int32_t nTEZ_PROC = 0, nOBMYTI = 0, nOBN_DOBA = 0, nTO_ZAS = 0;
  double nTO_P = 0;
  std::string nMZD, nZAL_DRUH;
  double nZAL_P = 0;
};

// The key of a storey's row joins the compartment, subcompartment, stand, stand group and storey
// designations (each without blanks) with a separator between them, so that no two storeys meet in
// one row; a second storey of the very same designation replaces the first one's values. A row is
// found only by storeys of its own compartment number: the rows of compartments already added wait
// as records (the base's design note 5) until a compartment of a number added before comes.
class TVybLHPKvetarMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TVybLHPKvetarMN, TSouhrnnaMnozina)
 public:
  TVybLHPKvetarMN();
  const TPopisTabulky& PopisTabulky() const override;
  static std::string KlicEtaze(model::TEtaz& et);

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  bool RadekOddeleni(const std::string& jmeno, std::int32_t cislo) const override;
};

}  // namespace dozizi::stats
