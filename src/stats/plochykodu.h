// plochykodu.h — stand-group areas by a code: forest vegetation zone, natural forest area, management
// set group with forest type, and the target management set taken from the group or from its storeys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

class TPlochyLvs : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyLvs, model::TObecnyLesniPrvek)
 public:
  std::string nLvs;
  double nPlocha = 0;
};

class TPlochyLvsMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyLvsMN, TSouhrnnaMnozina)
 public:
  TPlochyLvsMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

class TPlochyPLO : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyPLO, model::TObecnyLesniPrvek)
 public:
  std::string nPLO, nPLO_nazev;
  double nPlocha = 0;
};

class TPlochyPLOMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyPLOMN, TSouhrnnaMnozina)
 public:
  TPlochyPLOMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

class TPlochyLesnichTypu : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyLesnichTypu, model::TObecnyLesniPrvek)
 public:
  std::string nLT;
  std::int32_t nCHS = 0;
  double nPlocha = 0;
  std::string GetnSLT() const;     // the first two characters of nLT
  std::string GetCHS_LT() const;   // nCHS filled on the left with "-" to three, then nLT
};

// Without a progress text; a stand group without storeys is reported and left out.
class TPlochyLesnichTypuMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyLesnichTypuMN, TSouhrnnaMnozina)
 public:
  TPlochyLesnichTypuMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

class TPlochyCilHS : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyCilHS, model::TObecnyLesniPrvek)
 public:
  std::string nCilHS, nNazevCilHS;
  double nPlocha = 0;
};

struct TCilovyHS {
  const char* Kod;
  const char* Nazev;
};
// The 28 fixed target management sets, in the order of their rows.
extern const std::array<TCilovyHS, 28> kCiloveHS;

// The base of the two target sets: the 28 fixed rows and the table.
class TPlochyCilHSpMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyCilHSpMN, TSouhrnnaMnozina)
 public:
  TPlochyCilHSpMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  // The row of the code filled on the left with "0" to two characters: nCilHS set, nPlocha += plocha.
  void PridejPlochu(std::int32_t cilHS, double plocha);
};

// By the stand group's CIL_HS.
class TPlochyCilHSzLTMN : public TPlochyCilHSpMN {
  DOZIZI_CLASS(TPlochyCilHSzLTMN, TPlochyCilHSpMN)
 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

// By the target set derived from each storey's management set: a stand group adds its whole area once
// to the row of every distinct target set among its storeys.
class TPlochyCilHSzHSMN : public TPlochyCilHSpMN {
  DOZIZI_CLASS(TPlochyCilHSzHSMN, TPlochyCilHSpMN)
 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

}  // namespace dozizi::stats
