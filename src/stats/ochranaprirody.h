// ochranaprirody.h — areas under nature protection: totals by kind of protection, protected site and
// zone (TPlochyOchrPrirMN), and groups of them within each compartment by the stands' organisational
// levels with a short list of the units they cover (TSkupinyOchrPrirMN).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "platform/db/recordlist.h"
#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

// One protection of an area element: its kind ("EVL" … "SCHU"), the site's code, the zone (0 for
// kinds without zones) and the site's name.
struct TOchrana {
  std::string Druh;
  std::int32_t Kod = 0;
  std::int32_t Zona = 0;
  std::string Jmeno;
};
// Every protection of the element in the fixed order: its EVL, NPP and NPR entries, the special
// statuses of its stand, then PO, CHKO, NP, PP, PR and SCHU when their codes are above 0.
void ProOchrany(model::TLesniPlosnyPrvek& e, const std::function<void(const TOchrana&)>& f);

class TPlochyOchrPrir : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TPlochyOchrPrir, model::TObecnyLesniPrvek)
 public:
  std::string OchrPrir;
  std::int32_t SpecOchr = 0;
  std::string OchrJmeno;
  std::int32_t Zona = 0;
  double porPuda = 0, Bzl_Pl = 0, Jine_Pl = 0, Ost_PL = 0;
  // OchrPrir filled on the left with "-" to 5, SpecOchr filled on the left with "-" to 10, then Zona.
  std::string GetOchrPrir_SpecOchr_Zona() const;
  // The area of the element's class (stand group, non-forest area, other land, other area) += plocha.
  void PridejPlochu(model::TLesniPlosnyPrvek& prvek, double plocha);
};

class TPlochyOchrPrirMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TPlochyOchrPrirMN, TSouhrnnaMnozina)
 public:
  TPlochyOchrPrirMN();
  const TPopisTabulky& PopisTabulky() const override;
  // The area of the compartments handed in.
  double plochaLHC = 0;

  // Adds the element's area to the row of each of its protections. An element whose row cannot be
  // found or made is left out of that row (the failure is reported).
  void PripoctiLesniPlosnyPrvek(model::TLesniPlosnyPrvek& VPrv);
  // The last row of that kind (exact letters), code and zone; made when there is none. Nil when the
  // look-up failed (reported with the step it reached).
  TPlochyOchrPrir* najdiNeboVytvorPrvekOchr(const std::string& VOchrPrir, std::int32_t VSpecOchr,
                                            std::int32_t VZona, const std::string& VOchrJmeno);
  // A new set holding (sharing) the rows of one kind (upper case, blanks ignored), sorted by
  // OchrPrir_SpecOchr_Zona.
  std::unique_ptr<TPlochyOchrPrirMN> vyberPodleOchrPrir(const std::string& VOchrPrir);

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  // Sorts the rows descending by OchrPrir_SpecOchr_Zona.
  void PredZapisem() override;
  // A new, unattached row (the look-up's only way to make one).
  virtual TPlochyOchrPrir* NovyRadek() { return new TPlochyOchrPrir(); }

 private:
  // The last row of that kind, code and zone, or nil.
  TPlochyOchrPrir* NajdiRadek(std::string_view druh, std::int32_t kod, std::int32_t zona);
};

class TDilPorPSK : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TDilPorPSK, model::TObecnyLesniPrvek)
 public:
  std::string Dil, Por, Psk;
  std::string GetDilPor() const { return Dil + Por; }
};

// The units a group row covers: one record per area element added to the group.
class TDilPorPskMN : public model::TLesniMnozina {
  DOZIZI_CLASS(TDilPorPskMN, model::TLesniMnozina)
 public:
  TDilPorPskMN();
};

class TSkupinyOchrPrir : public model::TObecnyLesniPrvek {
  DOZIZI_CLASS(TSkupinyOchrPrir, model::TObecnyLesniPrvek)
 public:
  TSkupinyOchrPrir();
  std::string OchrPrir;
  std::int32_t SpecOchr = 0;
  std::string OchrJmeno;
  std::int32_t Zona = 0;
  std::string OrgUR1Och, OrgUR2Och, OrgUR3Och;
  std::string OrgUR1OchNazev, OrgUR2OchNazev, OrgUR3OchNazev;
  std::int32_t OddOch = 0;
  double porPuda = 0, Bzl_Pl = 0, Jine_Pl = 0, Ost_PL = 0;
  std::string ZkrDilPorPSK;
  // Owned as the row's child: the units added to the row while its compartment is the one being
  // added. Once the next compartment comes, they move to the set's list of units (kept on disk),
  // record PrvniJednotka, PocetOdlozenych of them. A row of a set that keeps its rows as records moves
  // them as soon as its compartment is added, and then holds no child (nil).
  TDilPorPskMN* DilPorPskMN = nullptr;
  std::size_t PrvniJednotka = 0;
  int PocetOdlozenych = 0;

  // The level names that are not empty and do not begin with "*", joined by ",".
  std::string GetOrgUROchNazvy() const;
  std::string GetOchrPrir_SpecOchr_Zona_Orgur_ODD() const;
  void PridejPlochu(model::TLesniPlosnyPrvek& prvek, double plocha);
};

class TSkupinyOchrPrirMN : public TSouhrnnaMnozina {
  DOZIZI_CLASS(TSkupinyOchrPrirMN, TSouhrnnaMnozina)
 public:
  TSkupinyOchrPrirMN();
  const TPopisTabulky& PopisTabulky() const override;
  // The position of the first row made for the compartment being added.
  std::int32_t IPrvnihoRadkuODD = 0;

  void PripoctiLesniPlosnyPrvek(model::TLesniPlosnyPrvek& VPrv);
  // The last row of the compartment being added with these values (names not compared); made when
  // there is none. Nil when the look-up failed (reported with the step it reached).
  TSkupinyOchrPrir* najdiNeboVytvorPrvekOchr(const std::string& VOchrPrir, std::int32_t VSpecOchr,
                                             const std::string& VOchrJmeno, std::int32_t VZona,
                                             const std::string& VOrgUR1Och, const std::string& VOrgUR2Och,
                                             const std::string& VOrgUR3Och, std::int32_t VOddOch,
                                             const std::string& VOrgUR1OchNazev,
                                             const std::string& VOrgUR2OchNazev,
                                             const std::string& VOrgUR3OchNazev);
  std::unique_ptr<TSkupinyOchrPrirMN> vyberPodleOchrPrir(const std::string& VOchrPrir);
  void FreeAll() override;
  // The units a row covers (subcompartment, stand, stand group) in the order they were added: those
  // moved to the set's list first, then those the row still holds.
  struct TJednotka {
    std::string Dil, Por, Psk;
    bool operator==(const TJednotka&) const = default;
  };
  std::vector<TJednotka> JednotkySkupiny(TSkupinyOchrPrir& radek) const;
  // Where a sorted list changes its site, its site or zone, or its organisational level.
  bool ZmenaOchrLokality(int iv);
  bool ZmenaOchrLokalityCiZony(int iv);
  bool ZmenaOrgUr(int iv);

 protected:
  void Pripocti(model::TOddeleni& odd) override;
  void PredZapisem() override;
  virtual TSkupinyOchrPrir* NovyRadek() { return new TSkupinyOchrPrir(); }
  // Rows kept as records: the units of a row come back from the record's place in FJednotkyZaznamu;
  // a row of the last compartment made again holds its units again, as it did before the records.
  void PoNacteni(std::size_t zaznam, framework::TElement& radek) override;
  void PoObnoveni(std::size_t zaznam, framework::TElement& radek) override;
  void MakeElements() override;

 private:
  // The organisation levels of a stand and their names, as the group rows take them.
  struct TUrovneProOchranu {
    std::string Kod[3];
    std::string Nazev[3];
  };
  // Names of organisation levels by level (from 0) and code, as read through the code lists of the
  // stands added; a stand of other code lists reads them anew.
  struct TNazvyUrovni {
    const void* Ciselnik = nullptr;
    const void* CiselRovez = nullptr;
    std::map<std::pair<int, std::string>, std::string> Nazvy;
  };
  // Adds the element as PripoctiLesniPlosnyPrvek does; `urovne` holds its stand's levels once read,
  // `nazvy` (when given) the names of levels already read.
  void PripoctiPrvek(model::TLesniPlosnyPrvek& VPrv, std::optional<TUrovneProOchranu>& urovne, TNazvyUrovni* nazvy);
  // The last row of the compartment being added with these values, or nil.
  TSkupinyOchrPrir* NajdiRadek(std::string_view druh, std::int32_t kod, std::int32_t zona, const TUrovneProOchranu& u,
                               std::int32_t odd);
  // The compartment's number and its count of area elements, its subcompartments and stands in their
  // order with theirs: what the short list of units compares a group's records with.
  struct TJednotkyOddeleni {
    // Each with the form a search by value compares (upper case, blanks around left out).
    struct TPor {
      std::string DilPor, DilPorKlic;
      int Prvku = 0;
    };
    struct TDil {
      std::string Dil, DilKlic;
      int Prvku = 0;
      std::vector<TPor> Porosty;
    };
    std::int32_t Odd = 0;
    int Prvku = 0;
    std::vector<TDil> Dilce;
  };
  static TJednotkyOddeleni JednotkyOddeleni(model::TOddeleni& odd);
  std::string ZkratkaJednotek(TSkupinyOchrPrir& radek, const TJednotkyOddeleni& odd);
  // Moves the units the rows from FNeodlozene on hold to the list of units (the rows of compartments
  // added before: their short lists are made).
  void OdlozJednotky();
  // Moves the units row r holds to the list of units, one record (PrvniJednotka, PocetOdlozenych).
  void OdlozJednotkyRadku(TSkupinyOchrPrir& r);
  // The units of record `zaznam` of the list of units, at most `nejvyse` of them.
  std::vector<TJednotka> OdlozeneJednotky(std::size_t zaznam, std::size_t nejvyse) const;
  void VlozRadky(TZapisTabulky& zapis) override;
  // The units of rows of compartments added before, one record per row (Dil, Por, Psk of each unit
  // in turn), kept on disk past a few KB; shared with the selections made from the set.
  std::shared_ptr<db::TRecordList> FJednotky = std::make_shared<db::TRecordList>();
  int FNeodlozene = 0;
  // While the rows are kept as records (the set's rows of a compartment are never looked up once the
  // next one comes), the units of the row of record r are record FJednotkyOd + r of the list.
  std::size_t FJednotkyOd = 0;
  // A selection made while the set's rows are records keeps records too: the record of the units of
  // each of its records, in their order (empty for other sets).
  std::vector<std::size_t> FJednotkyVyberu;
  // The first record of the rows of the last compartment added (none: past every record); such a
  // row, made again, takes its units back from the list.
  std::size_t FPrvniZaznamOddeleni = static_cast<std::size_t>(-1);
  // The level names read so far: a code list that cannot be opened is not tried again for every
  // compartment.
  TNazvyUrovni FNazvyUrovni;
};

}  // namespace dozizi::stats
