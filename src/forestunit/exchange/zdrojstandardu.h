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
#include <system_error>
#include <vector>

#include "stores/store.h"

namespace dozizi::db {
class TTableLock;
}

namespace dozizi::forestunit::exchange {

struct TDaneSloupcePorostu;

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
// header gives, is of another kind, or is missing or empty where the folder's catalogue (KATALOG.FST)
// gives it content; or a file or the folder cannot be read (the system refused to open, read or list
// it). Nothing of such a folder is taken: what the file lost cannot be told.
class ESouborStandarduPoskozen : public stores::EChybaZdroje {
 public:
  using stores::EChybaZdroje::EChybaZdroje;
};

// The texts of that refusal: the file's path and what is wrong with it; the file and what it is not
// (another kind of file); the path of a file or folder that cannot be read and the system's reason.
std::string TextPoskozenehoSouboru(const std::filesystem::path& soubor, const std::string& co);
std::string TextJinehoSouboru(const std::filesystem::path& soubor, const std::string& co);
std::string TextNecitelnehoSouboru(const std::filesystem::path& soubor, const std::error_code& ec);
// Refuses a file that the end of the file cuts in its header (`radek` 0) or in its row `radek` (of the
// `radku` its header gives; 0 when not told), or that holds only `radku` of the rows its header gives.
[[noreturn]] void OdmitniUtnuty(const std::filesystem::path& soubor, std::int32_t radek, std::int32_t radku = 0);
[[noreturn]] void OdmitniKratky(const std::filesystem::path& soubor, std::int32_t radku, std::int32_t podleHlavicky);
// Refuses a file that is no text of the standard: `vada` says why (sys::TRozpoznanyText::Vada).
[[noreturn]] void OdmitniText(const std::filesystem::path& soubor, const std::string& vada);

// The file `jmeno` of the folder, its name matched without regard to case; empty when the folder has no
// such file. A folder that cannot be listed, or a file whose presence cannot be told, is refused
// (ESouborStandarduPoskozen with the system's reason): it is never taken for a file that is not there.
std::filesystem::path SouborSlozkyStandardu(const std::filesystem::path& slozka, std::string_view jmeno);

// Reads what an import of the folder reads through before anything is taken: the folder's listing, the
// catalogue, the data files (LHC.FST, but not for Standard98, PP.FST, BZL.FST, JP.FST), MAJ.FST, the
// first line of every code-list file (its name) and the code lists the import reads (Cis_051.FST,
// Cis_052.FST, Cis_053.FST, Cis_055.FST, those named "OLH" and "MZD"). Refuses
// (ESouborStandarduPoskozen) the first that cannot be read or listed, is of another kind (a header not of
// the standard's form, a data file of compartments without ODD, an empty code-list file), or is
// damaged: ended inside its header or a row (a code list's name line too), fewer rows than its header
// gives, or listed by the folder's catalogue with a size above 0 while the folder lacks it or it is
// empty (a copy that lost it). A data file the catalogue does not list may be missing or empty. The rows
// a file holds after those of its header's count, which the import never reads, are each named in the
// log window with the file and the row; answers how many. The user's Stop ends the reading
// (EZastavenoStandardu).
int OverSouboryStandardu(const std::filesystem::path& slozka, TRadaStandardu rada);

// Whether the folder is of edition 2000, as its catalogue (KATALOG.FST) says in its first line ("2000";
// "1999" is edition 1998). A catalogue that is there but cannot be read, is empty or ends inside its
// first line is refused (ESouborStandarduPoskozen), and so is a folder whose catalogue names no edition
// (there is none, or it begins with its entries) while the folder holds files only edition 2000 has
// (CPP.FST, CPB.FST, CPJ.FST): its volumes under bark would be read as volumes with bark. Without a
// catalogue and those files the folder is not of edition 2000.
bool JeVydani2000(const std::filesystem::path& slozka);
// The year line of the folder's catalogue ("2000", "1999"; empty when the folder has no catalogue or it
// names no year), its text read in the standard's form; a catalogue that cannot be read is refused.
std::string RokKatalogu(const std::filesystem::path& slozka);

// An exchange folder held as one export left it while a program reads it: the shared lock of its
// catalogue, which an export holds exclusively while it swaps its files in (ulozdostandardu.h), so that
// no export replaces the folder's files meanwhile. Taking it finishes or undoes the swap a killed export
// left half done (its commit record, "KATALOG.FST.commit"), as the next export would; where that cannot
// be done (the user may not write the folder, the record cannot be read), the folder is refused
// (ESouborStandarduPoskozen) naming it and the record: its files may be of two exports. A folder without
// a lock file that this user cannot make is read without the lock, as a folder nobody writes.
class TCteniSlozkyStandardu {
 public:
  explicit TCteniSlozkyStandardu(const std::filesystem::path& slozka);
  ~TCteniSlozkyStandardu();
  TCteniSlozkyStandardu(const TCteniSlozkyStandardu&) = delete;
  TCteniSlozkyStandardu& operator=(const TCteniSlozkyStandardu&) = delete;

 private:
  std::unique_ptr<db::TTableLock> FZamek;
};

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
// the MZD list); empty when none is. A folder that cannot be listed, or a code list that cannot be read,
// is refused (ESouborStandarduPoskozen).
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
  // The same where the index cannot be made: the numbers of the data files' rows, ascending, a row
  // whose number is no number left out (a walk reports it where it meets it).
  std::vector<std::string> CislaCitelnychOddeleni();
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
  std::unique_ptr<TDaneSloupcePorostu> FDaneSloupcePorostu;   // of the compartment being read
  std::array<TIndexSouboru, 3> FIndex;
  bool FMaIndex = false;
  std::string FTextStavu;   // the progress text of the row being read
};

}  // namespace dozizi::forestunit::exchange
