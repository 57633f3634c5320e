// rozhodnuti.h — decision rows of a forest unit: one administrative decision per stand, typed by
// the decision-type list of the code-list holder (document kind + code, JedinecnyTyp).
//
// Rows of the older form have the kind "S" (an empty kind reads "S") and an old type number;
// kovnertujZRozhodnutiDoDokumentu moves them to the document kinds, once.
#pragma once

#include <cstdint>
#include <string>

#include "model/lesnimnozina.h"

namespace dozizi::model {

class TRadekRozhodnuti : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TRadekRozhodnuti, TObecnyLesniPrvek)

 public:
  std::string GetDruhRozh() const { return FDruhRozh.empty() ? "S" : FDruhRozh; }
  std::string GetJedinecnyTyp() const;
  // The description of the decision type; "nil" outside a forest unit.
  std::string GetTypRozh_nazev();
  std::string GetOddDilPorPsk() const;
  std::string GetOddDilPorPskMinus() const;
  void kovnertujZRozhodnutiDoDokumentu();

  std::int32_t FODD = 0;
  std::string FDIL, FPOR, FPSK, FMAJ_KOD;
  std::int32_t FMAJ_DRUH = 0;
  std::string FCisJedn;
  std::int32_t FTypRozh = 0;
  std::string FDruhRozh;
  std::string FVec, FZadatel;
  std::string FDatum_Podani, FDatum_vydani, FDatum_Doruceni, FDatum_Odvolani, FDatum_Vyrizeni_Odvolani,
      FDatum_Pravni_moc;
  std::string FPlatnost_OD, FPlatnost_DO, FPoznamka;
};

class TRadekRozhodnutiMN : public TLesniMnozina {
  DOZIZI_CLASS(TRadekRozhodnutiMN, TLesniMnozina)

 public:
  TRadekRozhodnutiMN();
  void kovnertujZRozhodnutiDoDokumentu();
};

}  // namespace dozizi::model
