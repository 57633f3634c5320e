// zudwin.h — the management-set lists that the ZUD program hands over as model files, and the
// management sets (HS) with their rotation data.
//
// Rows of the management-set matrix (THospSoubZUD, 36 columns), of the forest-type matrix
// (TLesTypZUD, which forest types belong to each column), rule rows that pick a matrix row by
// category, protection codes and species (TDrKtgZUD), special-condition rows, thinning percentages
// by age, and the management sets themselves (TCisHs). The derivation of a storey's management set
// that reads these lists lives with the storey.
//
// Lists of codes ("SM, BK ,JD") are matched item by item: every blank removed, split at ",", the
// item compared exactly. A matrix column outside 0–35 reads as an empty text and is never written.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/lesnimnozina.h"

namespace dozizi::model {

inline constexpr int kPocetSloupcuKLM = 36;

// One row of the management-set matrix.
class THospSoubZUD : public TObecnyLesniPrvek {
  DOZIZI_CLASS(THospSoubZUD, TObecnyLesniPrvek)

 public:
  std::int32_t FCisRad1 = 0;
  // Column text; empty outside 0–35.
  std::string GetSlHospSoub(int sloup) const;
  void SetSlHospSoub(int sloup, const std::string& s);
  // The text of the column or of the nearest non-blank column to its left (column 0 in any case).
  std::string nejblizsiLevyHS(int sloup) const;

 private:
  std::array<std::string, kPocetSloupcuKLM> FSlHospSoub;
};

class THospSoubKLMMN : public TLesniMnozina {
  DOZIZI_CLASS(THospSoubKLMMN, TLesniMnozina)

 public:
  THospSoubKLMMN();
  // Index of the last row with that CisRad1; −1 when none.
  int radekDleCisRadku(std::int32_t cisRadku);
};

// One row of the forest-type matrix.
class TLesTypZUD : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TLesTypZUD, TObecnyLesniPrvek)

 public:
  std::string GetSlLesTyp(int sloup) const;   // empty outside 0–35
  void SetSlLesTyp(int sloup, const std::string& s);

 private:
  std::array<std::string, kPocetSloupcuKLM> FSlLesTyp;
};

class TLesTypKLMMN : public TLesniMnozina {
  DOZIZI_CLASS(TLesTypKLMMN, TLesniMnozina)

 public:
  TLesTypKLMMN();
  // The column of the last cell equal to the forest type (blanks removed, upper-cased), else of its
  // first two characters; −1 when neither is found.
  int CisloSloupeckuDleLT(const std::string& LT);
};

// A rule row selecting a row of the management-set matrix.
class TDrKtgZUD : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TDrKtgZUD, TObecnyLesniPrvek)

 public:
  bool obsahujeDrevinu(const std::string& drev, bool jeDrevPodpur) const;
  bool obsahujeKategorii(const std::string& zvlSt) const;

  // Validated setters: a refused value is reported and the old one kept.
  void SetEVLklm(const std::string& v);
  void SetNPPklm(const std::string& v);
  void SetNPRklm(const std::string& v);
  void SetPOklm(const std::string& v);
  void SetCHKOklm(const std::string& v);
  void SetCHKO_Zklm(const std::string& v);
  void SetNPklm(const std::string& v);
  void SetNP_Zklm(const std::string& v);
  void SetPPklm(const std::string& v);
  void SetPRklm(const std::string& v);
  void SetSCHUklm(const std::string& v);

  std::int32_t FCisRadku = 0;
  std::string FKtg_ZvlSt, FKtgZUD, FZvlStZUD;
  std::string FEVLklm, FPOklm, FCHKOklm, FCHKO_Zklm, FNPklm, FNP_Zklm, FNPPklm, FNPRklm, FPPklm, FPRklm,
      FSCHUklm;
  std::string FSpecPodminka, FZkrDrev, FDrevPodpur;
};

class TDrKtgKLMMN : public TLesniMnozina {
  DOZIZI_CLASS(TDrKtgKLMMN, TLesniMnozina)

 public:
  TDrKtgKLMMN();
  // Category and special status are matched together unless the raw value is 2.
  bool GetKTGaZvlStDohromady() const { return FiKTGaZvlStDohromady != 2; }
  void SetKTGaZvlStDohromady(bool b) { FiKTGaZvlStDohromady = b ? 3 : 2; }
  std::int32_t FiKTGaZvlStDohromady = 0;
};

// A special-condition row.
class TSpecPodHSKLM : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TSpecPodHSKLM, TObecnyLesniPrvek)

 public:
  std::int32_t FZastoupHS = 0;
  std::string FMinZastoupHS, FUrciHS, FPodminHS;
};

class TSpecPodHSKLMMN : public TLesniMnozina {
  DOZIZI_CLASS(TSpecPodHSKLMMN, TLesniMnozina)

 public:
  TSpecPodHSKLMMN();
};

// Thinning percentages of one species group by five-year age class (ProcTV1 = ages 6–10).
class TProbirkaZUD : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TProbirkaZUD, TObecnyLesniPrvek)

 public:
  bool obsahujeDrevinu(const std::string& stDrev) const;
  // Percentage interpolated for the age; the earlier formula extrapolates from the class before.
  std::int32_t ProcTVPodleVeku(std::int32_t vVEK) const;
  std::int32_t ProcTVPodleVekuPostaru(std::int32_t vVEK) const;
  // ProcTV1 … ProcTV19; an index below 1 counts as 1, above 19 as 19.
  std::int32_t P(int i) const;

  std::string FDrevina, FPodminka;
  std::array<std::int32_t, 19> FProcTV{};
};

class TProbirkaKLMMN : public TLesniMnozina {
  DOZIZI_CLASS(TProbirkaKLMMN, TLesniMnozina)

 public:
  TProbirkaKLMMN();
};

// One management set.
class TCisHs : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TCisHs, TObecnyLesniPrvek)

 public:
  // The intervention code for the age: "t<percent>", "o", "v10" or "p1".
  std::string zasahDleZUD(std::int32_t vek) const;
  // Blanks removed and upper-cased: "N…" stores "N", anything else (empty too) "A".
  void SetJdeDoSestavDTO(const std::string& value);
  // First age of the regeneration decade.
  std::int32_t GetPOC_OBNOVY() const;

  std::int32_t FCISLO_HS = 0;
  std::string FNAZEV_HS;
  std::int32_t FHOSP_ZP = 0, FOBMYTI = 0, FOBN_DOBA = 0, FMZD = 0, FPOC_PROR = 0, FPOC_PROB = 0,
               FPOC_MYTKLID = 0;
  std::string FODVOZ_TEZ;
  std::string FJdeDoSestavDTO;
  std::string FPovolenaTezbaPod80DleObmyti = "A";
};

class TCisHsMN : public TLesniMnozina {
  DOZIZI_CLASS(TCisHsMN, TLesniMnozina)

 public:
  TCisHsMN();
  // CISLO_HS of the rows with JdeDoSestavDTO "N", joined by ",".
  std::string GetHScoNejdouDoSestavDTO();
};

// The percentage of a stand's area still unfelled at the age (100 up to age 10).
double ProcentoPoZasazich(std::int32_t vek, std::int32_t obmyti, std::int32_t obnDoba);

}  // namespace dozizi::model
