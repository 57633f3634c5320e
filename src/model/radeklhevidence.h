// radeklhevidence.h — management records of a forest unit, the annual report by stand and the
// monthly balance of bark-beetle wood.
//
// TRadekLHEvidenceMN (prefix "R_LHEVID") is held sorted by OddDilPorPskEtMinus by its users. The two
// derived sets (annual report, bark-beetle months) are built on request, kept in fields (not children)
// and owned by the record set; they are never saved. The report is cached by the year and the owner
// code it was computed for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/lesnimnozina.h"

namespace dozizi::db {
class TTable;
}

namespace dozizi::model {

class TRadekLHEvidenceMN;

// The key that ties a storey to its management records: the compartment number padded on the left
// with "-" to four characters (a longer one kept whole), then subcompartment, stand, stand group and
// storey, each trimmed of blanks, so compartment 7, b, 2, 1, 3 gives "---7b213" whatever padding the
// marks carry.
std::string KlicEtazeMinus(const std::string& odd, const std::string& dil, const std::string& por,
                           const std::string& psk, const std::string& etaz);

class TRadekLHEvidence : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TRadekLHEvidence, TObecnyLesniPrvek)

 public:
  TRadekLHEvidenceMN* OwnerRadekLHEvidenceMN() const;

  // PSK normalised part by part; ETAZ normalised as one part, or the part of PSK before "/".
  std::string GetPSK() const;
  std::string GetETAZ() const;
  std::string GetOddDilPorPskEt() const;
  std::string GetOddDilPorPskEtMinus() const;   // empty when composing fails
  std::string GetVykPodvykDat() const;
  std::string GetRokMesicVykon() const;
  std::string GetCasZadani() const;
  std::int32_t GetKod() const { return FVykon * 1000 + FPodVykon; }
  // "POPIS" / "SRAFA" of the activity list row of Kod; empty outside a record set; Srafa "*" without
  // a list.
  std::string GetNazevCinnosti() const;
  std::string GetSrafa() const;

  std::int32_t FODD = 0;
  std::string FDIL, FPOR, FPSK, FETAZ, FMAJ_KOD;
  std::int32_t FMAJ_DRUH = 0;
  std::string FDruhUkonu, FPoznamka;
  double FPlocha = 0;
  std::string FDrevina;
  double FMnozstvi = 0;
  std::int32_t FVykon = 0, FPodVykon = 0, FRok = 0, FMesic = 0, FDen = 0;
  std::string FJeMZD;
  std::int32_t FDruhPohybu = 0, FCisloDokladu = 0, FPrirustekHoliny = 0;
  std::int32_t FRokZadani = 0, FMesicZadani = 0, FDenZadani = 0, FZadaniHodina = 0, FZadaniMinuta = 0,
               FZadaniVterina = 0;
};

// One column of the annual report (one stand and storey; the totals column has empty keys).
class TSloupecRocniVykaz : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TSloupecRocniVykaz, TObecnyLesniPrvek)

 public:
  std::string GetEtaz() const;   // fEtaz, or the part of fPSK before "/"
  std::int32_t GetTezbaCelkem() const { return fMU + fPU + fPN + fMN; }
  std::string GetOddDilPorPskEt() const;
  std::string GetOddDilPorPskEtMinus() const;

  std::int32_t fOdd = 0;
  std::string fDIL, fPOR, fPSK, fEtaz;
  double fZalesneniNelesnichPud = 0, fVznikHoliny = 0, fZalesneni = 0, fZalesneniMZD = 0, fProrezavky = 0,
         fProbirky40 = 0;
  std::int32_t fPU = 0, fMU = 0, fPN = 0, fMN = 0, fKurovec = 0;
};

class TSloupecRocniVykazMN : public TLesniMnozina {
  DOZIZI_CLASS(TSloupecRocniVykazMN, TLesniMnozina)

 public:
  TSloupecRocniVykazMN();
  TSloupecRocniVykaz* Sloupec(int i);
  std::int32_t VypoctenoZaRok = 0;
};

// One month of the bark-beetle balance (m³).
class TMesicKurovce : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TMesicKurovce, TObecnyLesniPrvek)

 public:
  std::int32_t fKonecnyStav = 0, fPrirustek = 0, fUbytek = 0;
};

class TMesicKurovceMN : public TLesniMnozina {
  DOZIZI_CLASS(TMesicKurovceMN, TLesniMnozina)

 public:
  TMesicKurovceMN();   // 13 rows: 0 the start of the year, 1–12 the months
  TMesicKurovce* getMesicKurovce(int mesic);
  std::int32_t VypoctenoZaRok = 0;
};

enum class TtrideniEvidence : std::int8_t { EvDlePSK = 0, EvDleDatumu = 1, EvDleCasuZadani = 2 };

class TRadekLHEvidenceMN : public TLesniMnozina {
  DOZIZI_CLASS(TRadekLHEvidenceMN, TLesniMnozina)

 public:
  TRadekLHEvidenceMN();
  ~TRadekLHEvidenceMN() override;

  TRadekLHEvidence* Radek(int i);
  // The row with that key becomes current (the set is sorted by it); otherwise the blank element.
  void nastavAktualDleOddDilPorPskEtMinus(const std::string& klic);

  // The annual report for the year and owner code ("" = all owners), recomputed unless it was
  // computed for exactly these; owned by the set.
  TSloupecRocniVykazMN* GetRocniVykaz(std::int32_t zaRok, const std::string& vMAJ_KOD);
  // The bark-beetle months of the year; owned by the set.
  TMesicKurovceMN* GetSoucetKurovce(std::int32_t zaRok);
  void aktualizujRocniVykaz(std::int32_t vrok, const std::string& vMAJ_KOD);
  void aktualizujKurovce(std::int32_t vrok);

  TtrideniEvidence fdruhtrideni = TtrideniEvidence::EvDlePSK;
  // The activity code list ("Kod", "POPIS", "SRAFA"); not owned, set by its user.
  db::TTable* ciselVykonPodVykon = nullptr;

 private:
  std::unique_ptr<TMesicKurovceMN> FMesicKurovceMN;
  std::unique_ptr<TSloupecRocniVykazMN> FSloupecRocniVykazMN;
  std::string FVypoctenoProMAJ_KOD;   // the owner code the report was computed for
};

}  // namespace dozizi::model
