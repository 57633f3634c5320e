// ciselrovez.h — TCiselRovez, the code lists of a forest unit held as typed sets, and the small
// code/description element classes.
//
// Each forest unit owns one holder, a child named "CiselRovez"; its elements reach it through
// ciselRovezOwnEnt. The holder creates its sets empty; the stores fill them. The five ZUDWin lists are
// exchanged with the ZUD program as model files of its folder (HsZUD.RUD, LTKLM.RUD, DrKtgZUD.RUD,
// SpecPKLM.RUD, CisHsZUD.RUD): class and property names are those the other program reads, so keep
// them. These five sets are replaced by a load and are nil when their file was missing or unreadable;
// callers check for nil.
//
// Every set is a child of the holder and belongs to it; the fields below are links to those children.
#pragma once

#include <cstdint>
#include <string>

#include "model/codelists/zudwin.h"
#include "model/lesnimnozina.h"

namespace dozizi {
class TFOraZUR;   // common/forazur.h
}
namespace dozizi::db {
class TSession;
class TTable;
}  // namespace dozizi::db

namespace dozizi::model {

class TRirovRSHMN;
class TMZDHospSoubMN;
class TOLHMN;
class TmajetkyMN;

// --- small code/description classes

class TKodPopis : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TKodPopis, TObecnyLesniPrvek)
 public:
  std::string FKod, FPopis;
};

class TKodPopisMN : public TLesniMnozina {
  DOZIZI_CLASS(TKodPopisMN, TLesniMnozina)
 public:
  TKodPopisMN();
};

class TOrgUr : public TKodPopis {
  DOZIZI_CLASS(TOrgUr, TKodPopis)
};

class TOrgUrMN : public TKodPopisMN {
  DOZIZI_CLASS(TOrgUrMN, TKodPopisMN)
 public:
  TOrgUrMN();
};

class TCisSCHU : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TCisSCHU, TObecnyLesniPrvek)
 public:
  std::int32_t FSCHU_KOD = 0;
  std::string FSCHU_NAZEV, FSCHU_SML, FSCHU_POPIS;
};

class TCisSCHUMN : public TLesniMnozina {
  DOZIZI_CLASS(TCisSCHUMN, TLesniMnozina)
 public:
  TCisSCHUMN();
};

// A decision (document) type; JedinecnyTyp is the kind followed by the code without blanks.
class TTypRozhodnuti : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TTypRozhodnuti, TObecnyLesniPrvek)
 public:
  std::string GetJedinecnyTyp() const;
  std::string FTyp_Dokum, FKod, FPopis;
};

class TTypRozhodnutiMN : public TLesniMnozina {
  DOZIZI_CLASS(TTypRozhodnutiMN, TLesniMnozina)
 public:
  TTypRozhodnutiMN();
};

class TKodPlocha : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TKodPlocha, TObecnyLesniPrvek)
 public:
  std::string FKod;
  double FPlocha = 0;
};

class TKodPlochaMN : public TLesniMnozina {
  DOZIZI_CLASS(TKodPlochaMN, TLesniMnozina)
 public:
  TKodPlochaMN();
};

class TKodPlochaZAST : public TKodPlocha {
  DOZIZI_CLASS(TKodPlochaZAST, TKodPlocha)
 public:
  double FZastPl = 0;
};

class TKodPlochaZASTMN : public TLesniMnozina {
  DOZIZI_CLASS(TKodPlochaZASTMN, TLesniMnozina)
 public:
  TKodPlochaZASTMN();
};

class TVybText : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TVybText, TObecnyLesniPrvek)
 public:
  std::string FVybTxt;
};

class TVybTextMN : public TLesniMnozina {
  DOZIZI_CLASS(TVybTextMN, TLesniMnozina)
 public:
  TVybTextMN();
};

// --- the holder

class TCiselRovez : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TCiselRovez, TObecnyLesniPrvek)

 public:
  TCiselRovez();

  THospSoubKLMMN* GetHospSoubKLMMN() const { return FHospSoubKLMMN; }
  TLesTypKLMMN* GetLesTypKLMMN() const { return FLesTypKLMMN; }
  TDrKtgKLMMN* GetDrKtgKLMMN() const { return FDrKtgKLMMN; }
  TSpecPodHSKLMMN* GetSpecPodHSKLMMN() const { return FSpecPodHSKLMMN; }
  TProbirkaKLMMN* GetProbirkaKLMMN() const { return FProbirkaKLMMN; }
  TRirovRSHMN* GetRirovRSHMN() const { return FRirovRSHMN; }
  TCisHsMN* GetcisHsMN() const { return FcisHsMN; }
  void SetcisHsMN(TCisHsMN* mn) { FcisHsMN = mn; }
  TMZDHospSoubMN* GetMZDHospSoubMN() const { return FMZDHospSoubMN; }
  TOrgUrMN* GetOrgUr1MN() const { return FOrgUr1MN; }
  TOrgUrMN* GetOrgUr2MN() const { return FOrgUr2MN; }
  TOrgUrMN* GetOrgUr3MN() const { return FOrgUr3MN; }
  TCisSCHUMN* GetCisSCHUMN() const { return FCisSCHUMN; }
  TOLHMN* GetOLHMN() const { return FOLHMN1; }
  void SetOLHMN(TOLHMN* mn) { FOLHMN1 = mn; }
  TKodPopisMN* GetKatastryMN() const { return FKatastryMN; }
  TmajetkyMN* GetmajetkyMN() const { return FmajetkyMN; }
  // A different set is stored and added as a child; the previous one stays a child.
  void SetmajetkyMN(TmajetkyMN* value);
  TTypRozhodnutiMN* GetTypRozhodnutiMN() const { return FTypRozhodnutiMN; }
  void SetTypRozhodnutiMN(TTypRozhodnutiMN* mn) { FTypRozhodnutiMN = mn; }
  // The state-enterprise connection form (not owned).
  TFOraZUR* GetLOraZUR() const { return FOraZUR; }
  void SetLOraZUR(TFOraZUR* f) { FOraZUR = f; }

  // Fills TypRozhodnutiMN from the Paradox table at that path (rows keyed "Typ_Dokum-Kod"; a repeated
  // key changes nothing). A failure is reported with its step; rows read before it stay.
  void zTabulkyTypRozhodnutiMN(const std::string& odkudDiraJm, db::TSession& session);
  // Replaces the five ZUDWin sets by those stored in the folder; a missing or unreadable file leaves
  // its set nil (a missing file is reported only when hlasitKdyzNeni).
  void nactiSeZVelmu(const std::string& odkudDir, bool hlasitKdyzNeni);
  // Writes the five ZUDWin sets keeping two generations; false when any write failed (reported).
  bool ulozSeDoVelmuCIS(const std::string& kamDir);
  // The same, the files ending without the end-marker element.
  bool ulozSeDoVelmuCIS2015(const std::string& kamDir);
  // Appends the other holder's ZUDWin elements to these sets (they then belong to both).
  void SpojSCiselVelmoem(TCiselRovez* prCisOrb);
  // The intervention code of management set HS at the age; "neni soubor" when HS is not listed.
  std::string zasahDleZUD(std::int32_t HS, std::int32_t vek);

  // MZD rows from the management sets and the MZD table (mzdhospsoub.cpp).
  void DoplnMZDHospSoubPuv();
  void DoplnMZDHospSoub(bool ukazovatStav = true);
  void RozvinMZDHospSoub();

 private:
  bool UlozSe(const std::string& kamDir, bool bezZakonceni);

  TFOraZUR* FOraZUR = nullptr;
  THospSoubKLMMN* FHospSoubKLMMN = nullptr;
  TLesTypKLMMN* FLesTypKLMMN = nullptr;
  TDrKtgKLMMN* FDrKtgKLMMN = nullptr;
  TSpecPodHSKLMMN* FSpecPodHSKLMMN = nullptr;
  TProbirkaKLMMN* FProbirkaKLMMN = nullptr;
  TRirovRSHMN* FRirovRSHMN = nullptr;
  TCisHsMN* FcisHsMN = nullptr;
  TMZDHospSoubMN* FMZDHospSoubMN = nullptr;
  TOrgUrMN* FOrgUr1MN = nullptr;
  TOrgUrMN* FOrgUr2MN = nullptr;
  TOrgUrMN* FOrgUr3MN = nullptr;
  TCisSCHUMN* FCisSCHUMN = nullptr;
  TOLHMN* FOLHMN1 = nullptr;
  TKodPopisMN* FKatastryMN = nullptr;
  TmajetkyMN* FmajetkyMN = nullptr;
  TTypRozhodnutiMN* FTypRozhodnutiMN = nullptr;
};

// Three lists of selectable texts (notes, NMD, DTO), saved as VybPozn.RUD, VybNMD.RUD, VybDTO.RUD.
class TPoznNmdDto : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TPoznNmdDto, TObecnyLesniPrvek)

 public:
  TPoznNmdDto();
  TVybTextMN* GetVybPozn_MN() const { return FVybPozn_MN; }
  TVybTextMN* GetVybNMD_MN() const { return FVybNMD_MN; }
  TVybTextMN* GetVybDTO_MN() const { return FVybDTO_MN; }
  bool ulozSeDoVelmu(const std::string& kamDir);
  void nactiSeZVelmu(const std::string& odkudDir);

 private:
  TVybTextMN* FVybPozn_MN = nullptr;
  TVybTextMN* FVybNMD_MN = nullptr;
  TVybTextMN* FVybDTO_MN = nullptr;
};

// The print settings of the ZUD program for a unit's management book (filled by the forest unit from
// the ZUD folder's ZUD.ini, section Hosp_Kniha).
class TObsahZUDIni : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TObsahZUDIni, TObecnyLesniPrvek)

 public:
  std::int32_t FStrana1 = 0, FStrana_Pozadovana_k_tisku = 0, FPenWidth3 = 0;
  bool FTisknoutMajitele = false, FTisknoutNasobnost = false, FmistoDilcePorost = false, FdilecIPorost = false,
       FtiskniEvidenciZUR = false, FtiskniEvidenciObce = false;
  std::int32_t FlevaPrava = 0;
  bool FtisknoutDruh_maj = false, FtisknoutOdb_hosp = false, FtisknoutPlDrZal = false, FZhustene = false,
       FmistoRelSchw = false, Fvymeru = false, FnasobneZasahy = false, Ft0vimisich = false,
       FAniDilecAniPorost = false;
  TJazyk jazyk = TJazyk::cesky;
};

// Cadastral look-ups by the nearest-key search of the table's current index (the table is open).
// NajdiKatastr: KATUZ := code; found when the row reached has that KATUZ; IDENTCIS of that row in any
// case; the municipality code is CISORP of obce's current row + 200000, 0 without obce.
void NajdiKatastr(std::int32_t KATUZ, db::TTable& katastry, db::TTable* obce, bool& nalezen, std::int32_t& obec,
                  std::int32_t& IDENTCIS);
// KATUZ of the row whose N_KATUZ equals the argument; −1 when the nearest row has another one.
std::int32_t NajdiKATUZdleN_KATUZ(std::int32_t N_KATUZ, db::TTable& tabulka);

}  // namespace dozizi::model
