// majetky.h — owners (Tmajetky), the stands of each owner (TMajPoPorostech), forest managers (TOLH)
// and owner transformations of stands (TTransforDleMajitele).
//
// An owner's published properties end in "_C": the exchange-standard owners file sets column X
// through X + "_C". An owner may split its stands among three forest managers (OLH1_C … OLH3_C); the
// three lists are children of the owner that share rows with its stand list, and are edited as text
// (NamePorostuOLH1 …): the whole text is checked token by token first, so a refused token leaves every
// list unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/lesnimnozina.h"
#include "model/typdatlhp.h"

namespace dozizi::model {

class TMajPoPorostechMN;

// One stand (or stand group) of an owner.
class TMajPoPorostech : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TMajPoPorostech, TObecnyLesniPrvek)

 public:
  void SetPSK(const std::string& s);   // stored with every blank removed
  std::string GetODD_DIL_POR() const;
  std::string GetODD_DIL_PORtr() const;

  std::int32_t FMAJ_DRUH = 0;
  std::string FMAJ_KOD;
  std::int32_t FODD = 0;
  std::string FDIL, FPOR, FPSK, FPSKVsechny;
  std::int32_t FJP1 = 0;
  std::int32_t FKU_KOD = 0;
  std::string FOLH;
  bool FJeCely = false;
};

class TMajPoPorostechMN : public TLesniMnozina {
  DOZIZI_CLASS(TMajPoPorostechMN, TLesniMnozina)

 public:
  TMajPoPorostechMN();
  // The last row of that owner and stand whose JP1 equals JP (−1: any) and KU_KOD equals vKU_KOD (−1:
  // any); nil when none.
  TMajPoPorostech* NajdiMAJ_DRUH_MAJ_KOD_ODD_DIL_POR_JP_KU_KOD(std::int32_t vMAJ_DRUH, const std::string& vMAJ_KOD,
                                                              std::int32_t vODD, const std::string& vDIL,
                                                              const std::string& vPOR, std::int32_t JP,
                                                              std::int32_t vKU_KOD);
};

// One owner.
class Tmajetky : public TObecnyLesniPrvek {
  DOZIZI_CLASS(Tmajetky, TObecnyLesniPrvek)

 public:
  Tmajetky();

  std::string GetMAJ_KOD_C0() const;
  std::string GetMAJ_NAZ_C1() const;
  std::string GetMAJ_NAZ_C2() const;
  void SetMAJ_NAZ_C2(const std::string& s) { FMAJ_NAZ += s; }
  void SetMAJ_NAZ_C_DBF(const std::string& s);
  double GetLesniPoz_C() const;
  double GetJinePoz_C() const;
  std::string GetPSC_txt_C() const;
  void SetPSC_txt_C(const std::string& s);

  // " " and the stands joined by blanks; "příliš mnoho" beyond 100 stands.
  std::string GetNamePorostu();
  // Manager list n (1–3): read " " and its stands; write assigns stands to manager n.
  std::string GetNamePorostuOLH(int n);
  void SetNamePorostuOLH(int n, const std::string& value);

  // The owner's stand list, created as a child on first use.
  TMajPoPorostechMN* GetMajPoPorostechMN();
  void SetMajPoPorostechMN(TMajPoPorostechMN* mn) { FMajPoPorostechMN = mn; }
  // Manager list n: the child named "MajPoPorostechOLH<n>MN" or nil / created when absent.
  TMajPoPorostechMN* BMajPoPorostechOLHMN(int n);
  TMajPoPorostechMN* MajPoPorostechOLHMN(int n);

  std::string FMAJ_KOD = "99999", FMAJ_KOD0, FKU_KOD, FMAJ_NAZ, FMAJ_DRUH = "0", FLV;
  std::string FPARCIS, FPARPOD, FPARDIL, FPARVYM, FDRUH_POZ, FPUPFL;
  std::int32_t FTEZB_VYP = 0, FTEZB_MAX = 0;
  double FLesniPoz = 0, FJinePoz = 0;
  std::string FRodneCis, FJmePrijm, FICO, FObchodJm, FZastupce;
  std::int32_t FPSC = 0;
  std::string FAdrObec, FAdrUlice, FAdrCDomu, FObec, FOSTATNI;
  std::int32_t FKOD = 0, FDOPLKOD = 0;
  std::string FCISJEDN, FDATVYDANI, FUZIVATEL, FZADATEL, FCISORG;
  std::string FODB_SPR;
  std::string FNAJDATE, FNAJPLAT, FCJ_ROZHOD, FNAHRADA, FPOZN, FUZIV, FDOHODA;
  std::string FLES_URAD_nazev, FCjOU;
  std::string FJmePrijmZpln, FPSCZpln, FEMailZpln, FObecZpln, FTelefonZpln, FUliceZpln, FCDomuZpln, FFaxZpln;
  std::string FVPred, FDnePred, FPrilohyPred, FZastOU;
  std::string FPSC_txt;
  std::int32_t FTEZB_VYCH = 0, FZAS_CEL = 0;
  std::string FPoznamkaDoMapy;
  std::string OLH1, OLH2, OLH3;

 private:
  TMajPoPorostechMN* FMajPoPorostechMN = nullptr;
};

class TmajetkyMN : public TLesniMnozina {
  DOZIZI_CLASS(TmajetkyMN, TLesniMnozina)

 public:
  TmajetkyMN();
  // The last owner of that kind and code (both trimmed); nil when none.
  Tmajetky* NajdiMAJ_DRUH_MAJ_KOD(const std::string& vMAJ_DRUH, const std::string& vMAJ_KOD);
  // The forest manager of a stand: the owner's OLH_C, or that of the last manager list holding it.
  std::string OLH_DLE_MAJ(const std::string& druh, const std::string& kod, std::int32_t ODD, const std::string& DIL,
                          const std::string& POR, const std::string& PSK);
  // Appends the owner unless one of its kind and code exists; then only the managers merge ("Více OLH"
  // for two different ones) and the caller keeps vMajetky.
  void kdyzNeniMAJ_DRUH_MAJ_KODTakPridej(Tmajetky* vMajetky);

  std::string FTridenoPodle;
};

// The last stand row over all owners with that designation; its owner in `majitel` (nil when none).
TMajPoPorostech* NajdiMajetekPorostu(TmajetkyMN& majetky, std::int32_t ODD, const std::string& DIL,
                                     const std::string& POR, const std::string& PSK, Tmajetky*& majitel);

// A forest manager.
class TOLH : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TOLH, TObecnyLesniPrvek)
 public:
  std::string FKOD, FJMENO, FOKR_URAD, FCIS_LIC;
};

class TOLHMN : public TLesniMnozina {
  DOZIZI_CLASS(TOLHMN, TLesniMnozina)
 public:
  TOLHMN();
};

// An owner transformation of a stand.
class TTransforDleMajitele : public TObecnyLesniPrvek {
  DOZIZI_CLASS(TTransforDleMajitele, TObecnyLesniPrvek)

 public:
  std::string GetZmena_nazev() const { return TypZmenyNaText(FZmena); }
  void SetZmena_nazev(const std::string& s) { FZmena = TextNaTypZmeny(s); }
  std::string GetceleOzn() const;
  std::string GetOddDilPor() const;

  std::int32_t FODD = 0;
  std::string FDIL, FPOR, FPSK;
  std::int32_t FMAJ_DRUH = 0;
  std::string FMAJ_KOD;
  TTypZmeny FZmena = TTypZmeny::nezmenilse;
};

class TTransforDleMajiteleMN : public TLesniMnozina {
  DOZIZI_CLASS(TTransforDleMajiteleMN, TLesniMnozina)

 public:
  TTransforDleMajiteleMN();
  // Appends "pocet TTransforDleMajiteleMN =<n>" and "<i>.<celeOzn>" per row.
  void vypisSeDoMema(std::vector<std::string>& radky);

  std::int32_t FIndexPrvniho = 0, FPocet = 0;
};

}  // namespace dozizi::model
