// orp.h — areas by municipality with extended competence (ORP: the area element's LES_URAD) split by
// species and phenotype class, by cadastral parcel kind and by kind of land; and stand areas by forest
// manager with the manager's data from the code lists.
#pragma once

#include <cstdint>
#include <string>

#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

class TPlochyORP_FenKlas : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyORP_FenKlas, model::TObecnyLesniPrvek)
 public:
  std::int32_t nORP = 0;
  std::string nORP_Nazev, nLES_OBL, nLES_OBL_Nazev, nDR_ZKR;
  double nPlochaA = 0, nPlochaB = 0;
  // nORP filled on the left with "0" to 8, then nLES_OBL filled on the left with "0" to 4.
  std::string GetORP_LES_OBL() const;
};

// Leaves the stored areas of the species rows of every storey it walks recomputed.
class TPlochyORP_FenKlasMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyORP_FenKlasMN, TSouhrnnaMnozina)
 public:
  TPlochyORP_FenKlasMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

class TPlochyORP_KatParKod : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyORP_KatParKod, model::TObecnyLesniPrvek)
 public:
  std::int32_t nORP = 0;
  std::string nORP_Nazev;
  double nPlocha11 = 0, nPlocha12 = 0, nPlocha13 = 0, nPlocha14 = 0, nPlochaJC = 0;
};

class TPlochyORP_KatParKodMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyORP_KatParKodMN, TSouhrnnaMnozina)
 public:
  TPlochyORP_KatParKodMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

class TPlochyORP_SK_BzlJpOst : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyORP_SK_BzlJpOst, model::TObecnyLesniPrvek)
 public:
  std::int32_t nORP = 0;
  std::string nORP_Nazev;
  double nPlochaSkup = 0, nPlochaBzl = 0, nPlochaJP = 0, nPlochaOst = 0;
};

class TPlochyORP_SK_BzlJpOstMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyORP_SK_BzlJpOstMN, TSouhrnnaMnozina)
 public:
  TPlochyORP_SK_BzlJpOstMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

class TPlochyOLH : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyOLH, model::TObecnyLesniPrvek)
 public:
  std::string Kod, POPIS, OLH_LIC, OLH, OLH_ID, OLH_PRAV_TIT;
  double PorostniPuda = 0, PlochaPUPFL = 0;
};

// Manager codes that differ only in letter case share a row, whose Kod is the code added last.
class TPlochyOLHMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyOLHMN, TSouhrnnaMnozina)
 public:
  TPlochyOLHMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
};

}  // namespace dozizi::stats
