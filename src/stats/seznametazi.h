// seznametazi.h — the storey lists: TSeznEtazi, the row base, TSeznamEtaziMN, the set base, and the
// lists of multi-storey groups and age degrees, species volumes, stock methods, clearings and
// under-stocked storeys.
//
// A storey list puts one row into the set for every storey (or species row) that passes its test, in
// walk order over all compartments added: rows are made by NovyPrvekVzdy and never looked up, so two
// storeys of one designation give two rows. A row carries the storey's designation (compartment,
// subcompartment, stand, stand group, storey) and a few of its values; the reports read the rows by
// property name, so the names are part of their interface (the digit in NEtaz_PS1 and NEtaz_PP1
// included).
//
// Design notes:
//  (1) Two age fields. A row class that declares a property NVEK of its own has two age fields, the
//      base's NVek and its own, and its set fills its own. Property names are matched without regard
//      to case, and a look-up by name finds a base class's property first; so the base's NVek reads and
//      writes through VekDleJmena, which such a row class answers with its own field: a report reading
//      "NVEK" (or "NVek") by name gets the age the set filled, as a descendant's property of the same
//      name hides its base's. The base field itself stays 0 in those rows.
//  (2) The lists that differ only in their test and texts are one class with a table of variants; the
//      classes the forest unit names are that class with a variant chosen by their constructor.
//  (3) The rows of compartments already added wait as records (TSouhrnnaMnozina, design note 5): a
//      list never looks up its rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stats/kontrolaklicu.h"

namespace dozizi::stats {

// The designation of a storey (TOznaceniEtaze); made once a storey while a TOznaceniOddeleni lives.
TOznaceniEtaze OznaceniEtaze(model::TEtaz& e);
// The same without a copy: the one the living TOznaceniOddeleni keeps, else the one made in `misto`.
const TOznaceniEtaze& OznaceniEtaze(model::TEtaz& e, TOznaceniEtaze& misto);

// --- the row base

class TSeznEtazi : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TSeznEtazi, model::TObecnyLesniPrvek)

 public:
  TSeznEtazi() = default;

  std::int32_t FNOdd = 0;
  std::string FNDil;
  std::string FNPor;
  std::string FNPSK;
  std::string FNEtaz;
  double FNPSK_P = 0;
  double FNEtaz_PS = 0;
  double FNEtaz_PP = 0;
  std::string FNStareOzn;
  std::int32_t FNVEK = 0;   // NVek

  // The age that the name NVek reaches (design note 1).
  virtual std::int32_t& VekDleJmena() { return FNVEK; }
};

// The row classes that add nothing.
class TViceEtazStup1 : public TSeznEtazi {
  DOZIZI_CLASS(TViceEtazStup1, TSeznEtazi)
};
class THoliny_vxyz : public TSeznEtazi {
  DOZIZI_CLASS(THoliny_vxyz, TSeznEtazi)
};

// --- the set base

class TSeznamEtaziMN : public TMnozinaSKontrolouKlicu {
  DOZIZI_CLASS(TSeznamEtaziMN, TMnozinaSKontrolouKlicu)

 public:
  TSeznamEtaziMN() {   // design note 3
    OdkladatRadky();
    RadkyJenNove();
  }

  // The storey key: the compartment number padded on the left with "-" to three characters (longer
  // numbers whole), then DIL, POR, PSK and ETAZ as stored: "--7a121".
  static std::string KlicEtaze(model::TEtaz& e) { return KlicEtaze(OznaceniEtaze(e)); }
  static std::string KlicEtaze(const TOznaceniEtaze& o);

 protected:
  // A new row of the set's class named by the prefix and the key, made current and given the storey's
  // designation (NOdd … NEtaz).
  TSeznEtazi& NovyRadek(const TOznaceniEtaze& o, const std::string& klic);
  TSeznEtazi& NovyRadek(model::TEtaz& e) {
    TOznaceniEtaze misto;
    const TOznaceniEtaze& o = OznaceniEtaze(e, misto);
    return NovyRadek(o, KlicEtaze(o));
  }
  template <class R>
  R& Novy(model::TEtaz& e) {
    return static_cast<R&>(NovyRadek(e));
  }
};

// Fills NOdd … NEtaz of the row.
void VyplnOznaceni(TSeznEtazi& r, const TOznaceniEtaze& o);

// --- multi-storey and age-degree lists

// Which storeys a degree list takes.
struct TVariantaStupne {
  const char* Trida;
  int Stupen;          // the age degree taken; 0: any
  bool VicEtazi;       // only storeys of groups with more than one storey
};

class TViceEtazStupMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TViceEtazStupMN, TSeznamEtaziMN)

 public:
  TViceEtazStupMN();   // takes nothing until a variant is chosen
  const TPopisTabulky& PopisTabulky() const override;

  // The variants in the order of the classes: TEtazStup1MN, TViceEtazStup1aMN … 4aMN, TViceEtazStupVseMN.
  static const std::vector<TVariantaStupne>& Varianty();

 protected:
  explicit TViceEtazStupMN(int varianta);
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "VicEtSt1.db"; }

 private:
  const TVariantaStupne* FVarianta = nullptr;
};

#define DOZIZI_STUPEN_MN(Trida, varianta)             \
  class Trida : public TViceEtazStupMN {              \
    DOZIZI_CLASS(Trida, TViceEtazStupMN)              \
                                                      \
   public:                                            \
    Trida() : TViceEtazStupMN(varianta) {}            \
  };
DOZIZI_STUPEN_MN(TEtazStup1MN, 0)
DOZIZI_STUPEN_MN(TViceEtazStup1aMN, 1)
DOZIZI_STUPEN_MN(TViceEtazStup2aMN, 2)
DOZIZI_STUPEN_MN(TViceEtazStup3aMN, 3)
DOZIZI_STUPEN_MN(TViceEtazStup4aMN, 4)
DOZIZI_STUPEN_MN(TViceEtazStupVseMN, 5)
#undef DOZIZI_STUPEN_MN

// --- species volumes

// Not a storey row: it declares the five designation fields itself.
class TSeznDrevinHmotn : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TSeznDrevinHmotn, model::TObecnyLesniPrvek)

 public:
  std::int32_t FNOdd = 0;
  std::string FNDil;
  std::string FNPor;
  std::string FNPSK;
  std::string FNEtaz;
  std::string FNDR_ZKR;
  std::int32_t FNZAST = 0;
  double FNHmotnatost = 0;
};

class TSeznDrevinHmotnMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TSeznDrevinHmotnMN, TSeznamEtaziMN)

 public:
  TSeznDrevinHmotnMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "DrevHmot.db"; }
};

// --- stock method

class TZpusobZjZasob : public TSeznEtazi {
  DOZIZI_CLASS(TZpusobZjZasob, TSeznEtazi)

 public:
  std::int32_t FNM_Z_ZASOBY = 0;
  // NM_Z_ZASOBY padded with "0" to 2, NOdd padded with "0" to 4, then NDil, NPor, NPSK, NEtaz.
  std::string GetM_Z_ZASOBYOddDilPorPSK() const;
};

class TZpusobZjZasobMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TZpusobZjZasobMN, TSeznamEtaziMN)

 public:
  TZpusobZjZasobMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "ZpZZasob.db"; }
};

// --- clearings

class THoliny_vxyzMN : public TSeznamEtaziMN {
  DOZIZI_CLASS(THoliny_vxyzMN, TSeznamEtaziMN)

 public:
  THoliny_vxyzMN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "Hol_vxyz.db"; }
};

// --- under-stocked storeys that must carry MZD

class TMytEtZakm6 : public TSeznEtazi {
  DOZIZI_CLASS(TMytEtZakm6, TSeznEtazi)

 public:
  std::int32_t FNHS = 0;
  std::int32_t FNZAKM = 0;
  std::int32_t FNZas_Celk = 0;
  double FNPlochaTezby = 0;
  std::int32_t FNObjemTezby = 0;
  // NHS padded with "0" to 4, NOdd padded with "0" to 4, then NDil, NPor, NPSK, NEtaz.
  std::string GetHSODDDILPOR() const;
};

class TMytEtZakm6MN : public TSeznamEtaziMN {
  DOZIZI_CLASS(TMytEtZakm6MN, TSeznamEtaziMN)

 public:
  TMytEtZakm6MN();
  const TPopisTabulky& PopisTabulky() const override;

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  TZaznam Zaznam(framework::TElement& radek, int poradi) override;
  std::string NazevTabulky() const override { return "MytZakm6.db"; }
};

// --- shared by the list sources

namespace detail {

inline db::TValue Cele(std::int64_t v) { return db::TValue{v}; }
inline db::TValue Realne(double v) { return db::TValue{v}; }
inline db::TValue Text(std::string v) { return db::TValue{std::move(v)}; }

// The five designation fields ODD, DIL (1), POR (1), PSK (15), ETAZ (4).
std::vector<TPoleTabulky> PoleOznaceni();
// The description of a list table with its label's five progress texts ("Tvořím " + label + ".db " …).
TPopisTabulky PopisSeznamu(const std::string& label, std::vector<TPoleTabulky> pole, std::string index);
// The designation values in that order.
void PridejOznaceni(std::vector<db::TValue>& h, const TSeznEtazi& r);
// A number as decimal text padded on the left to the width (longer numbers whole).
std::string Cislo(std::int64_t v, int sirka, char32_t vypln);

}  // namespace detail

// Registers the row and set classes of the storey and area lists.
void RegistrujSeznamy(framework::TRovezClasses& reg);

}  // namespace dozizi::stats
