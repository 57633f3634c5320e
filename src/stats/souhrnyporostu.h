// souhrnyporostu.h — land of compartments by organisation levels, stands by category, and increments
// by category and management set.
#pragma once

#include <cstdint>
#include <string>

#include "stats/kontrolaklicu.h"

namespace dozizi::stats {

// --- compartments by organisation levels

class TOddeleniPoOrgUrovnich : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TOddeleniPoOrgUrovnich, model::TObecnyLesniPrvek)

 public:
  std::int32_t FNOdd = 0;
  std::int32_t FNORG_UROVEN1 = 0;
  std::int32_t FNORG_UROVEN2 = 0;
  double FNPorostniPuda = 0;
  double FNPlBezlesi = 0;
  double FNLesniPuda = 0;
  double FNPlJinePoz = 0;
  double FNPlPUPFL = 0;
  double FNPlOstatni = 0;
  double FNPlCelk = 0;
  // The two levels and the compartment, each padded on the left with "0" to 4.
  std::string GetORG1ORG2ODD() const;
};

// A row's key ends with the compartment number padded on the left with "-" to 4, so a row is found
// only by stands of its own compartment number (0 to 9999): the rows of compartments already added
// wait as records (the base's design note 5) until a compartment of a number added before, or of a
// number outside those, comes.
class TOddeleniPoOrgUrovnichMN : public TMnozinaSKontrolouKlicu {
  DOZIZI_CLASS(TOddeleniPoOrgUrovnichMN, TMnozinaSKontrolouKlicu)

 public:
  TOddeleniPoOrgUrovnichMN();
  const TPopisTabulky& PopisTabulky() const override;

  // The number of an organisation level text: its whole number once the spaces are removed (0 for an
  // empty text). A text that is no whole number gives the number of its digits (0 without digits) and
  // sets nebylCislem.
  static std::int32_t CisloUrovne(const std::string& text, bool& nebylCislem);

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "OddOrgUr.db"; }
  bool JenSveRadky(std::int32_t cislo) const override;
  bool RadekOddeleni(const std::string& jmeno, std::int32_t cislo) const override;
};

// --- stands by category

class TPorostyPoKategoriich : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPorostyPoKategoriich, model::TObecnyLesniPrvek)

 public:
  std::string FNKategorie;
  std::int32_t FNOdd = 0;
  std::string FNDil;
  std::string FNPor;
  double FNPlocha = 0;
  double FNPrekryv = 0;
};

class TPorostyPoKategoriichBzlJP : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPorostyPoKategoriichBzlJP, model::TObecnyLesniPrvek)

 public:
  std::string FNKategorie;
  std::int32_t FNOdd = 0;
  std::string FNDil;
  std::string FNPor;
  double FNPlochaPorostni = 0;
  double FNPlochaBZL = 0;
  double FNPlochaJP = 0;
  double FNPlochaPUPFL = 0;
  double FNPrekryvPorostni = 0;
  double FNPrekryvBZL = 0;
  double FNPrekryvJP = 0;
  double FNPrekryvPUPFL = 0;
};

class TPorostyPoKategoriichMN : public TMnozinaSKontrolouKlicu {
  DOZIZI_CLASS(TPorostyPoKategoriichMN, TMnozinaSKontrolouKlicu)

 public:
  TPorostyPoKategoriichMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "PorPoKtg.db"; }
};

class TPorostyPoKategoriichBzlJpMN : public TMnozinaSKontrolouKlicu {
  DOZIZI_CLASS(TPorostyPoKategoriichBzlJpMN, TMnozinaSKontrolouKlicu)

 public:
  TPorostyPoKategoriichBzlJpMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "PorKtgBzJ.db"; }
};

// The key of a stand's row in a category: the category padded on the right with "-" to 3, the
// compartment padded on the left with "-" to 4, DIL and POR each padded on the right with "-" to 2.
std::string KlicKategoriePorostu(const std::string& kategorie, std::int32_t odd, const std::string& dil,
                                 const std::string& por);

// --- increments by category and management set

class TPrirustyPoHS_ZvlSt_Ktg : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPrirustyPoHS_ZvlSt_Ktg, model::TObecnyLesniPrvek)

 public:
  std::int32_t FNHS = 0;
  std::string FNZvlSt;
  std::string FNKtg;
  double FNCPP = 0;
  double FNPMP = 0;
  double FNCBP = 0;
  double FNPrPlo = 0;
  double FSumVek = 0;
  // Whether the debarked-volumes switch was on when the increments were last added to the row (the
  // increments are read under it, so the table's Bez_Kury tells which kind of values the row holds).
  bool BezKury = false;
  // 0 below a reduced area of 0.002 ha, else NSumVek / NPrPlo.
  double GetNPrumVek() const;
  // NKtg and NZvlSt padded on the left with "0" to 15, NHS padded with "0" to 4.
  std::string GetKtgZvlStHs() const;
};

class TPrirustyPoHS_ZvlSt_KtgMN : public TMnozinaSKontrolouKlicu {
  DOZIZI_CLASS(TPrirustyPoHS_ZvlSt_KtgMN, TMnozinaSKontrolouKlicu)

 public:
  TPrirustyPoHS_ZvlSt_KtgMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "Prirusty.db"; }
};

void RegistrujSouhrnyPorostu(framework::TRovezClasses& reg);

}  // namespace dozizi::stats
