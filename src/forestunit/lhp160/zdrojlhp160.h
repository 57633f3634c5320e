// zdrojlhp160.h — the LHP 160 records of one forest unit as a read-only store.
//
// An LHP 160 store is a sequence of record files in one folder, one per part of the plan, named by the
// unit code, a ".", the part number NN and "V" (123.01V, 123.03V); a name counts when its head is the
// unit code and its tail less the last character a number. The store walks the files in the order of
// their numbers and builds one compartment at a time from the consecutive records that carry its number
// (oddelenilhp.h); the header comes from the first record of the first file. An index pass reads every
// file once and records which file holds each compartment, so that a compartment is read by number
// from its own file without reading the others. A read by number uses a source of its own, so the walk
// goes on where it was.
//
// Nothing is ever written: every write operation refuses with EChybaZdroje.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stores/store.h"

namespace dozizi::db {
class TSession;
}

namespace dozizi::forestunit::lhp160 {

class TUnivStareLHP;

// The map block of a compartment (its number padded to width 3): the block's folder, empty when the
// compartment has none. The unit's map blocks answer it once they are known; without it no block is
// looked up.
using TBlokMapyDleOddeleni = std::function<std::string(const std::string& oddeleni)>;
// Reads the stand descriptions of a compartment from the block's stand table (<block>\DET.BLK\P0110.DBF).
using TPopisyZTabulkyLHP = std::function<void(model::TOddeleni& oddeleni, const std::string& tabulka)>;

class TZdrojLHP160 final : public stores::TZdrojDat {
 public:
  TZdrojLHP160(std::string adresar, std::int32_t lhcKod);
  ~TZdrojLHP160() override;

  std::string Umisteni() const override { return FAdresar; }
  stores::TRezimOtevreni Rezim() const override { return stores::TRezimOtevreni::Cteni; }

  // The header from the first record of the first file that has one (and the program's list of units).
  void NactiHlavicku(model::TLHC& lhc) override;
  void UlozHlavicku(model::TLHC& lhc) override;
  // LHP 160 records carry no code lists of their own.
  void NactiCiselniky(model::TLHC&) override {}
  void UlozCiselniky(model::TLHC& lhc, const stores::TCiselnikyZapisu& ktere) override;

  void NaZacatekOddeleni() override;
  bool NactiDalsiOddeleni(model::TLHC& lhc) override;
  bool NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) override;
  void PridejOddeleni(model::TOddeleni& oddeleni) override;
  bool UlozZnovuOddeleni(model::TOddeleni& oddeleni) override;
  bool SmazOddeleni(model::TOddeleni& oddeleni) override;
  bool MaOddeleni(std::string_view cislo) override;
  bool SmazOddeleniDleCisla(std::string_view cislo) override;
  bool SmazVse(bool zeptat) override;
  void Commit() override {}
  void Rollback() override {}
  void Close() override;

  // The numbers of the compartments the store holds, as trimmed texts in the store's own order
  // (the forest unit sorts and pads them).
  std::vector<std::string> SeznamCiselOddeleni() override;

  // --- the index (made by the first operation that needs it)
  void NactiIndexyZVetyLHP();
  // Compartment number padded to width 3 → the part number NN of the file that holds it.
  const std::map<std::string, std::int32_t>& SeznamLHP160();
  // The index as the unit keeps its copy: "compartment=NN" lines ("  7=01"), sorted by compartment.
  std::vector<std::string> PolozkySeznamuLHP160();

  // --- the files
  // The counting files of the unit by part number (file names in the folder).
  const std::map<std::int32_t, std::string>& SouboryCasti() const { return FSoubory; }
  // The smallest part number (1000 without files) and the largest (−1 without files).
  std::int32_t MinCisloPolesi160() const;
  std::int32_t maxCisloPolesi160() const;
  // The file the walk reads (its name; empty before the walk started).
  const std::string& AktualniSoubor() const { return FAktualniSoubor; }
  // The name of the counting file after the walk's current one; empty when it is the last or does not
  // count.
  std::string DalsiSouborLHP160() const;
  // The walk's current file counts and is the one with the largest part number.
  bool souborLHPJePosledni() const;
  // The walk is at its end: its source is exhausted in the last file (or the unit has no files).
  bool KonecOddeleni() const;

  // --- where the map blocks plug in
  void SetBlokMapy(TBlokMapyDleOddeleni blok, TPopisyZTabulkyLHP popisy);

 private:
  [[noreturn]] void JenCteni() const;
  std::filesystem::path Cesta(const std::string& soubor) const;
  // Opens the file as the walk's source, at its first record.
  void OtevriSoubor(const std::string& soubor);
  void PoNacteni(model::TOddeleni& oddeleni);

  std::string FAdresar;
  std::filesystem::path FSlozka;
  std::int32_t FLhcKod;
  std::unique_ptr<db::TSession> FSession;
  std::map<std::int32_t, std::string> FSoubory;
  bool FMaIndex = false;
  std::map<std::string, std::int32_t> FSeznamLHP160;
  std::vector<std::string> FSeznamOddeleni;   // trimmed numbers in the order met
  std::unique_ptr<TUnivStareLHP> FZdroj;       // the walk's source
  std::string FAktualniSoubor;
  bool FZahajeno = false;
  TBlokMapyDleOddeleni FBlokMapy;
  TPopisyZTabulkyLHP FPopisyZBloku;
};

// The LHP 160 files <lhcKod>.NNV in `adresar` as a read-only store.
std::unique_ptr<stores::TZdrojDat> OtevriZdrojLHP160(const std::string& adresar, int lhcKod);

}  // namespace dozizi::forestunit::lhp160
