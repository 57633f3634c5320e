// seznamyzasahu.h — the storey lists of planned interventions: large fellings and fellings with their
// reasons, storeys by category or by district with their management set, thinnings by storey and the
// task lists of the forest staff.
//
// The reason lists, the six thinning lists and the five task lists are each one set class with a table
// of its variants (test, label, texts); the classes the forest unit names choose their variant in their
// constructor (the thinning lists by their kind, TypProbirkyVEtazich).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stats/seznametazi.h"

namespace dozizi::stats {

// --- large fellings

class TVelkeTezby : public TSeznEtazi {
  DOZIZI_CLASS(TVelkeTezby, TSeznEtazi)

 public:
  std::int32_t FNVEK = 0;   // NVEK, the age this list fills
  double FNPlochaTezby = 0;
  std::int32_t FNObjemTezby = 0;
  std::int32_t FNProcentoTezby = 0;
  double FNPlochaDleProcenta = 0;
  std::int32_t& VekDleJmena() override { return FNVEK; }
};

class TVelkeTezbyMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TVelkeTezbyMN, TSeznamEtaziMN)

 public:
  TVelkeTezbyMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "VEL_TEZB.db"; }
};

// --- fellings with their reasons

class TDuvodyTezby : public TSeznEtazi {
  DOZIZI_CLASS(TDuvodyTezby, TSeznEtazi)

 public:
  std::int32_t FNVEK = 0;   // NVEK, the age these lists fill
  std::int32_t FNHS = 0;
  double FNPlochaTezby = 0;
  std::int32_t FNObjemTezby = 0;
  std::string FNDUVOD;
  std::string FNDuvTxt;
  std::string FKraj;
  std::int32_t& VekDleJmena() override { return FNVEK; }
};
class TDuvodyTezbyVsechny : public TDuvodyTezby {
  DOZIZI_CLASS(TDuvodyTezbyVsechny, TDuvodyTezby)
};
class TDuvodyTezbyPod80let : public TDuvodyTezby {
  DOZIZI_CLASS(TDuvodyTezbyPod80let, TDuvodyTezby)
};
class TDuvodyTezbyVetsi1Ha : public TDuvodyTezby {
  DOZIZI_CLASS(TDuvodyTezbyVetsi1Ha, TDuvodyTezby)
};

struct TVariantaDuvodu;

class TDuvodyTezbyMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TDuvodyTezbyMN, TSeznamEtaziMN)

 public:
  TDuvodyTezbyMN() = default;   // takes nothing until a variant is chosen
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  explicit TDuvodyTezbyMN(int varianta);
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override;

 private:
  const TVariantaDuvodu* FVarianta = nullptr;
};

#define DOZIZI_DUVODY_MN(Trida, varianta)       \
  class Trida : public TDuvodyTezbyMN {         \
    DOZIZI_CLASS(Trida, TDuvodyTezbyMN)         \
                                                \
   public:                                      \
    Trida() : TDuvodyTezbyMN(varianta) {}       \
  };
DOZIZI_DUVODY_MN(TDuvodyTezbyVsechnyMN, 0)
DOZIZI_DUVODY_MN(TDuvodyTezbyPod80letMN, 1)
DOZIZI_DUVODY_MN(TDuvodyTezbyVetsi1HaMN, 2)
#undef DOZIZI_DUVODY_MN

// --- storeys by category or district with their management set

class TEtazeDleKtgHS : public TSeznEtazi {
  DOZIZI_CLASS(TEtazeDleKtgHS, TSeznEtazi)

 public:
  std::int32_t FNHS = 0;
  std::string FNKtg;
  // NKtg padded on the right with blanks to 3, NHS padded on the left with blanks to 4, NOdd padded
  // with "0" to 4, then NDil, NPor, NPSK, NEtaz.
  std::string GetNhsNktg() const;
};

class TEtazeDleReviruHS : public TSeznEtazi {
  DOZIZI_CLASS(TEtazeDleReviruHS, TSeznEtazi)

 public:
  std::int32_t FNHS = 0;
  std::string FNRevir;
  std::string FNSprava;
  // NSprava and NRevir padded on the left with blanks to 3, NHS with blanks to 4, NOdd with "0" to 4,
  // then NDil, NPor, NPSK, NEtaz.
  std::string GetNhsNRevir() const;
};

class TEtazeDleKtgHSMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TEtazeDleKtgHSMN, TSeznamEtaziMN)

 public:
  TEtazeDleKtgHSMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "EtKtgHS.db"; }
};

class TEtazeDleReviruHSMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TEtazeDleReviruHSMN, TSeznamEtaziMN)

 public:
  TEtazeDleReviruHSMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "EtRevirHS.db"; }
};

// --- thinnings by storey

enum class TTypProbirkyVEtazich : std::int8_t {
  PlanovaneProrezavky, PlanovaneProrezavkyNal1, ProbirkaDo40, ProbirkaDo40Nal1, ProbirkaNad40, ProbirkaNad40Nal1
};

class TProbirkyVEtazich : public TSeznEtazi {
  DOZIZI_CLASS(TProbirkyVEtazich, TSeznEtazi)

 public:
  double FNPlochaProb = 0;
};

class TProbirkyVEtazichMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TProbirkyVEtazichMN, TSeznamEtaziMN)

 public:
  TProbirkyVEtazichMN();
  // The kind: which intervention the list takes; the first kind after creation.
  TTypProbirkyVEtazich GetTypProbirkyVEtazich() const { return FTypProbirkyVEtazich; }
  void SetTypProbirkyVEtazich(TTypProbirkyVEtazich t) { FTypProbirkyVEtazich = t; }
  // The label of the kind's table and texts (Pror, ProrNal, Do40, Do40Nal, Nad40, Nad40Nal).
  static std::string Popisek(TTypProbirkyVEtazich t);
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return Popisek(FTypProbirkyVEtazich) + ".db"; }

 private:
  TTypProbirkyVEtazich FTypProbirkyVEtazich = TTypProbirkyVEtazich::PlanovaneProrezavky;
};

// --- task lists

class TUkoly : public TSeznEtazi {
  DOZIZI_CLASS(TUkoly, TSeznEtazi)

 public:
  std::int32_t FNSprava = 0;
  std::int32_t FNRevir = 0;
  std::int32_t FNVEK = 0;   // NVEK, the age these lists fill
  std::int32_t FNPROC_HS = 0;
  std::int32_t FNZAS_CEL = 0;
  double FNPlochaTezby = 0;
  std::int32_t FNObjemTezby = 0;
  std::int32_t FNNalehavost = 0;
  std::int32_t FNNasobnost = 0;
  std::string FNTypZasahu;
  std::string FNText;
  std::int32_t& VekDleJmena() override { return FNVEK; }
  // NSprava padded with "0" to 5, NRevir with "0" to 4, NOdd with "0" to 4, then NDil, NPor, NEtaz.
  std::string GetNSpravaRevir() const;
};

struct TVariantaUkolu;

class TUkolyMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TUkolyMN, TSeznamEtaziMN)

 public:
  TUkolyMN();   // takes nothing until a variant is chosen
  const TPopisTabulky& PopisTabulky() const override;
  // The task key: the stand's district and range trimmed, each padded on the left with "-" to 3 and
  // followed by "-", the compartment padded with "-" to 3, then DIL, POR, PSK and ETAZ.
  static std::string KlicUkolu(model::TEtaz& e);

 protected:
  explicit TUkolyMN(int varianta);
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override;

 private:
  enum class TDruhUkolu { Tezba, Probirka, Prorezavka };
  void Ukol(model::TEtaz& e, TDruhUkolu druh, const char* typZasahu);
  // The task key of the storey's designation and its stand's district and range (as read).
  static std::string KlicUkolu(const TOznaceniEtaze& o, const std::string& sprava, const std::string& revir);
  const TVariantaUkolu* FVarianta = nullptr;
};

#define DOZIZI_UKOLY_MN(Trida, varianta)  \
  class Trida : public TUkolyMN {         \
    DOZIZI_CLASS(Trida, TUkolyMN)         \
                                          \
   public:                                \
    Trida() : TUkolyMN(varianta) {}       \
  };
DOZIZI_UKOLY_MN(TUkolyTezbyMN, 0)
DOZIZI_UKOLY_MN(TUkolyTVMN, 1)
DOZIZI_UKOLY_MN(TUkolyTVDo40MN, 2)
DOZIZI_UKOLY_MN(TUkolyTVNad40MN, 3)
DOZIZI_UKOLY_MN(TUkolyProrezMN, 4)
#undef DOZIZI_UKOLY_MN

void RegistrujSeznamyZasahu(framework::TRovezClasses& reg);

}  // namespace dozizi::stats
