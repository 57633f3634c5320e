// zdrojstandardu.h — an exchange-standard folder as a read-only store (TZdrojDat).
//
// A folder's compartments are spread over three data files, each sorted by compartment number: stands
// (PP.FST), non-forest land (BZL.FST) and other land (JP.FST). A compartment is built by merging the
// rows of the three files that carry its number: its PP rows first, then its BZL rows, then its JP
// rows; a compartment that only BZL.FST or JP.FST has is built from those. Every row goes through the
// importer twice (the key pass, then the value pass) into the header's compartment set, which holds
// the one compartment built last.
//
// The walk reads the three files from their first rows on and never needs an index. Reading by number,
// the compartment list and MaOddeleni use the index: one pass over the three files that reads each row
// only up to its ODD and records, for each compartment, the byte offset and row number of its first row
// in each file. A read by number moves every reader straight to its first row of that compartment or,
// where its file lacks the compartment, to its first compartment above the number (its end when there
// is none); the walk then goes on with the compartment after the number, whether the store had the
// compartment or not. (Unlike the table stores, whose walk a read by number leaves where it was.)
//
// The two preparations of the folder differ in the data origin the importers give and in the header:
// Standard98 gives all three files the origin "IS 97" and has no header file; Standard99 gives BZL and
// JP "IS 98", PP none, and reads the header from the first row of LHC.FST.
//
// A data file out of compartment order stops the read (EPoradiStandardu): a row out of it would build
// a compartment a second time. A compartment number that is not one stops it with the file, row and
// column (the importer's conversion error). A data file that ends inside its header or a row, or before
// the rows its header gives, stops it too (ESouborStandarduPoskozen), naming the file. What a file lacks
// (missing, empty, a species code the species list does not know) is told in the log window with the
// file and row. The user's Stop is checked before every row
// (EZastavenoStandardu, an EPrikazPrerusen). Writes are refused (EChybaZdroje).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stores/store.h"

namespace dozizi::forestunit::exchange {

enum class TRadaStandardu {
  Standard98,   // edition 1997 and 1998 folders (JP.FST without POR)
  Standard99,   // edition 1999 and 2000 folders
};

// A data file of the folder is not sorted by compartment.
class EPoradiStandardu : public stores::EChybaZdroje {
 public:
  using stores::EChybaZdroje::EChybaZdroje;
};

// A file of the folder is damaged: it ends inside its header or a row, holds fewer rows than its
// header gives, or is missing or empty where the folder's catalogue (KATALOG.FST) gives it content. Nothing of such a
// folder is taken: what the file lost cannot be told.
class ESouborStandarduPoskozen : public stores::EChybaZdroje {
 public:
  using stores::EChybaZdroje::EChybaZdroje;
};

// The text of that refusal: the file's path and what is wrong with it.
std::string TextPoskozenehoSouboru(const std::filesystem::path& soubor, const std::string& co);

// Reads the data files an import of the folder reads (LHC.FST, but not for Standard98, PP.FST, BZL.FST,
// JP.FST) through and refuses (ESouborStandarduPoskozen) the first damaged one: ended inside its header
// or a row, fewer rows than its header gives, or listed by the folder's catalogue (KATALOG.FST) with a
// size above 0 while the folder lacks it or it is empty (a copy that lost it). A file the catalogue does
// not list may be missing or empty. The user's Stop ends the reading (EZastavenoStandardu).
void OverSouboryStandardu(const std::filesystem::path& slozka, TRadaStandardu rada);

// A data file of the folder that the import does not read: OST.FST (the "other" land of the stands) and
// the parcel parts CPP.FST, CPB.FST and CPJ.FST (of stand groups, non-forest and other-use land), for
// which a VUZ 98 store has no place.
struct TNectenySoubor {
  std::string Jmeno;   // "OST.FST", "CPP.FST", …
  int Radku = 0;       // the rows its header gives
};

// Names each such file the folder holds in the log window, with its path, its rows and what is not
// taken from it; answers them in the order above.
std::vector<TNectenySoubor> OhlasNecteneSoubory(const std::filesystem::path& slozka);

// The user's Stop ended a read of the folder between two rows.
class EZastavenoStandardu : public ui::EPrikazPrerusen {
 public:
  using ui::EPrikazPrerusen::EPrikazPrerusen;
};

// Where a compartment's first row is in a data file: its byte offset and its row number (from 1; 0
// when not known, as in an index read from a list file).
struct TZacatekOddeleni {
  std::int64_t Seek = 0;
  std::int32_t Radek = 0;
};
// One data file's index by compartment number.
using TIndexSouboru = std::map<std::int32_t, TZacatekOddeleni>;

// The code-list file Cis_NNN.FST of the folder whose name line is `jmeno` (the forest managers are
// "OLH" in Cis_054.FST of the older editions and in Cis_056.FST of edition 2000, where Cis_054.FST is
// the MZD list); empty when none is.
std::filesystem::path SouborCiselnikuDleJmena(const std::filesystem::path& adresar, const std::string& jmeno);

class TZdrojStandardu final : public stores::TZdrojDat {
 public:
  enum TSoubor { PP = 0, BZL = 1, JP = 2 };
  using TStav = std::function<void(const std::string&)>;

  // `stav` receives the progress texts (none: the program's status text, without a bound field).
  TZdrojStandardu(std::string adresar, TRadaStandardu rada, TStav stav = {});
  ~TZdrojStandardu() override;
  TZdrojStandardu(const TZdrojStandardu&) = delete;
  TZdrojStandardu& operator=(const TZdrojStandardu&) = delete;

  std::string Umisteni() const override { return FAdresar; }
  stores::TRezimOtevreni Rezim() const override { return stores::TRezimOtevreni::Cteni; }

  // Standard99: the first row of LHC.FST into the header; Standard98: nothing.
  void NactiHlavicku(model::TLHC& lhc) override;
  // Each of the management-set, organisation-level 1 and 2, forest-manager and cadastre sets that is
  // empty is filled from Cis_051 … Cis_055.FST, and an empty owners' set from Maj.FST, where the folder
  // has the file.
  void NactiCiselniky(model::TLHC& lhc) override;

  void NaZacatekOddeleni() override;
  bool NactiDalsiOddeleni(model::TLHC& lhc) override;
  bool NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) override;
  // The numbers of the index, ascending.
  std::vector<std::string> SeznamCiselOddeleni() override;
  bool MaOddeleni(std::string_view cislo) override;

  // Read only: every write is refused with EChybaZdroje.
  void UlozHlavicku(model::TLHC& lhc) override;
  void UlozCiselniky(model::TLHC& lhc, const stores::TCiselnikyZapisu& ktere) override;
  void PridejOddeleni(model::TOddeleni& oddeleni) override;
  bool UlozZnovuOddeleni(model::TOddeleni& oddeleni) override;
  bool SmazOddeleni(model::TOddeleni& oddeleni) override;
  bool SmazOddeleniDleCisla(std::string_view cislo) override;
  bool SmazVse(bool zeptat) override;
  void Commit() override;
  // Rollback and Close drop the readers; a later read opens them again.
  void Rollback() override;
  void Close() override;

  // True when every reader is past its last row (a walk not started is not at its end).
  bool Konec();
  // The index pass, unless the index is there (built before or given); the progress text
  // "Načítám seznam oddělení v ISHUL" with the PP row reached every 50 rows.
  void Indexuj();
  bool MaIndex() const { return FMaIndex; }
  const TIndexSouboru& Index(TSoubor soubor) const { return FIndex[soubor]; }
  // An index kept from an earlier pass (list files); the pass is not repeated.
  void NastavIndex(TIndexSouboru pp, TIndexSouboru bzl, TIndexSouboru jp);

  // Shows the rows read so far that broke the row layout, each reader once.
  void OhlasVady();

 private:
  struct TProud;
  void Stav(const std::string& text) const;
  void OtevriProudy();
  TProud& Proud(TSoubor soubor) { return *FProudy[soubor]; }
  void NactiRadkyOddeleni(model::TLHC& lhc, TProud& p, std::int32_t odd, const char* nastavuju, const char* nacitam,
                          void (*radek)(const TProud&, std::string&));

  std::string FAdresar;
  TRadaStandardu FRada;
  TStav FStav;
  std::array<std::unique_ptr<TProud>, 3> FProudy;
  std::array<TIndexSouboru, 3> FIndex;
  bool FMaIndex = false;
  std::string FTextStavu;   // the progress text of the row being read
};

}  // namespace dozizi::forestunit::exchange
