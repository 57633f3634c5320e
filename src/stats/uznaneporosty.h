// uznaneporosty.h — the approved seed-source stands (one row per species row taken, read by the reports
// and the row view, never written to a table) and the harvest volumes by species and age degree.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "stats/kontrolaklicu.h"

namespace dozizi::stats {

// --- approved stands

class TUznanePorosty : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TUznanePorosty, model::TObecnyLesniPrvek)

 public:
  std::string FDrevina;
  std::string FoblastProvenience;
  std::string FvyskovePasmo;
  std::int32_t Fvek = 0;
  std::int32_t Fbonita = 0;
  std::int32_t FZakm = 0;
  std::int32_t FZast = 0;
  std::int32_t FporadoveCisloPorostu = 0;
  std::string FNoveOznaceniPorSkupiny;
  std::int32_t FOddeleni = 0;
  std::string FDilec;
  std::string FPorost;
  std::string FPorostniSkupina;
  std::string FStareOznaceniPorSkupiny;
  double FPlochaSkupiny = 0;
  double FPlochaDreviny = 0;
  std::string FFenotypTrida;
  std::string FEvidCisloUznaneJednotky;
  std::string FPopisBonVekZakmZast;
  std::string FPopisZast;
  std::int32_t FPuvodPorostu = 0;
  std::string FOchranLhuta;
  std::int32_t FNavrhOmezMytTez = 0;
  std::string FPoznamka;
  std::int32_t FKraj = 0;
};

// Not a table set: it derives from the typed set directly and has the summary switch and input
// compartment of its own.
class TUznanePorostyMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TUznanePorostyMN, model::TLesniMnozina)

 public:
  TUznanePorostyMN();

  bool GetProvadetVypocet() const { return FProvadetVypocet; }
  void SetProvadetVypocet(bool b) { FProvadetVypocet = b; }
  model::TOddeleni* inputOddeleni = nullptr;   // not owned
  // On: classes A and B, and other classes with selected trees; off: class C only.
  bool GetTiskAB() const { return FTiskAB; }
  void SetTiskAB(bool b) { FTiskAB = b; }
  // The region of the report: set and read by the reports, not used here.
  std::int32_t GetKraj() const { return FKraj; }
  void SetKraj(std::int32_t k) { FKraj = k; }

  // Adds a row for every species row taken in the input compartment (nothing while the switch is
  // off). Every visited storey has its species areas recomputed first; a storey with a row taken is
  // left with the last such species row current.
  void PripoctiOddeleni();
  // The distinct species codes of the rows in the order of their first row, joined by ",".
  std::string GetZkrUznanychDrevin();

 private:
  bool FProvadetVypocet = false;
  bool FTiskAB = false;
  std::int32_t FKraj = 0;
};

// --- harvest volumes by species and age degree

class TKubikyTezbyDleDrevin : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TKubikyTezbyDleDrevin, model::TObecnyLesniPrvek)

 public:
  std::string fDrev;
  std::int32_t FVek_st = 0;
  std::int32_t FObjem_TezSkut = 0;
  std::int32_t FObjemTezDleProc = 0;
  double FPrumTloustka = 0;
  double FPrumTloustkaSpoc = 0;
};

class TKubikyTezbyDleDrevinMN : public TMnozinaSKontrolouKlicu {
  DOZIZI_CLASS(TKubikyTezbyDleDrevinMN, TMnozinaSKontrolouKlicu)

 public:
  TKubikyTezbyDleDrevinMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "KubTezDr.db"; }

 private:
  // The row of each species code (exact) and age degree: the first one in set order.
  std::map<std::pair<std::string, std::int32_t>, TKubikyTezbyDleDrevin*> FRadky;
};

void RegistrujUznaneAKubiky(framework::TRovezClasses& reg);

}  // namespace dozizi::stats
