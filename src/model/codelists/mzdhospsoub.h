// mzdhospsoub.h — MZD rows by management set: which soil-improving and stabilising species a
// management set prescribes on a forest type, and at which minimal share.
//
// A VUZ 98 store delivers one row per management set with "$"-joined species and forest types;
// TransformujSe expands them into single rows. The holder can also build the rows from its management
// sets and the MZD table (TCiselRovez::DoplnMZDHospSoub…, RozvinMZDHospSoub, in mzdhospsoub.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "model/lesnimnozina.h"

namespace dozizi::model {

class TMZDHospSoub : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TMZDHospSoub, TObecnyLesniPrvek)

 public:
  // CISLO_HS padded with "0" to 5 characters, then LT_SLT padded with blanks to 3.
  std::string GetCISLOHS_LTSLT() const;

  std::int32_t FCISLO_HS = 0;
  std::int32_t FMZD = 0;
  std::string FDR_ZKR;
  std::string FLT_SLT;
};

class TMZDHospSoubMN : public TLesniMnozina {
  DOZIZI_CLASS(TMZDHospSoubMN, TLesniMnozina)

 public:
  TMZDHospSoubMN();
  // Every row becomes one row per (species, forest type) of its "$"-separated lists, named after it
  // (name + "_" + species + "_" + type); the source row is freed.
  void TransformujSe();
};

// The decree code of a management set: (HS mod 1000) div 10, an even one raised by 1.
int VyhlaskovyKodHS(std::int32_t cisloHS);
// The main-species variant of a management set: "BO" (HS mod 10 = 3), "DB" (5), "BK" (6), else empty.
std::string VariantaHlavniDreviny(std::int32_t cisloHS);

}  // namespace dozizi::model
