// store.h — one interface in front of every kind of data store of a forest unit.
//
// A store is a driver behind this interface: the VUZ 97 and VUZ 98–2011 table sets (stores/vuz), the
// IDC and DUZ databases (stores/sql). A caller opens a store for reading or writing, moves the unit's
// header and code lists, walks or finds compartments one at a time, appends, rewrites or deletes one,
// and ends with Commit or Rollback and Close. Only one compartment of a unit is in the model at a time,
// so a caller's memory stays flat whatever the size of the store.
//
// Write sessions never damage their target: a driver either writes into a copy that replaces the
// target at Commit (the VUZ table sets) or into a transaction (the SQL databases). Rollback, a failure
// and the destructor of a store still open drop what was written since Open.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/interaction.h"

namespace dozizi::model {
class TLHC;
class TOddeleni;
}  // namespace dozizi::model

namespace dozizi::stores {

// The kind (ui::TQuestionKind) of every store's question whether to delete the data it holds before a
// command writes into it: "Ano" deletes them, "Ne" keeps them.
inline constexpr std::string_view kOtazkaVymazatZdroj = "VymazatZdroj";

// A command was stopped on the user's word or because the store cannot serve it (platform/ui).
using ui::EPrikazPrerusen;

// A store operation failed (a table that cannot be written, a file that cannot be copied back). The
// text names the table or file and what failed.
class EChybaZdroje : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of a store another program changed while its write session asked the user with nothing
// held (TZdrojDat::ZeptejSeBezDrzeni).
inline std::string TextZmenyBehemDotazu(const std::string& umisteni) {
  return "Cílová data \"" + umisteni +
         "\" změnil během dotazu jiný program: nic nebylo zapsáno, zůstala, jak je zanechal.";
}

// A source that another program changed while the command waited for a person's answer.
inline std::string TextZmenyZdrojeBehemDotazu(const std::string& umisteni) {
  return "Zdrojová data \"" + umisteni + "\" změnil během dotazu jiný program: nic nebylo zapsáno.";
}

enum class TRezimOtevreni {
  Cteni,   // read only: nothing of the store is written
  Zapis,   // a write session: changes reach the store at Commit
};

// The code lists a store writes: a list left out keeps what the store holds (an import writes only the
// lists its folder gives). A list written adds its codes to what the store holds and takes none away;
// a code the store holds with other contents keeps them, and is named, unless the data replace the
// only store of those lists (PrednostZapisovanych and no other store shares them), which gives it the
// list's.
struct TCiselnikyZapisu {
  bool HospodarskeSoubory = true;   // management sets
  bool OrgUrovne = true;            // organisation levels 1 to 3
  bool Katastry = true;             // cadastral areas
  bool LesniHospodari = true;       // forest managers
  bool Majetky = true;              // owners
  bool MeliorDreviny = true;        // soil-improving species (MZD) per management set
  bool PrednostZapisovanych = false;   // the data replace the store's: their contents prevail
};

class TZdrojDat {
 public:
  virtual ~TZdrojDat() = default;

  // Where the store is (a folder, an alias), as the driver names it in messages.
  virtual std::string Umisteni() const = 0;
  virtual TRezimOtevreni Rezim() const = 0;

  // The forest unit header and the unit's code lists.
  virtual void NactiHlavicku(model::TLHC& lhc) = 0;
  virtual void UlozHlavicku(model::TLHC& lhc) = 0;
  virtual void NactiCiselniky(model::TLHC& lhc) = 0;
  virtual void UlozCiselniky(model::TLHC& lhc, const TCiselnikyZapisu& ktere) = 0;

  // Compartments. NactiDalsiOddeleni reads the next compartment into the header's compartment set
  // (replacing the one held) and answers false after the last; NactiOddeleniDleCisla reads the one of
  // that number and answers false when there is none (a number that is not a number is reported).
  // A walk goes over the compartments the store held when it started, once each, whatever the session
  // writes meanwhile: a compartment written back is not read again, one appended is not read, one
  // deleted before its turn is left out; a read by number does not move it (a driver of sorted files
  // whose readers a read by number moves says so: its walk goes on after the number read).
  virtual void NaZacatekOddeleni() = 0;
  virtual bool NactiDalsiOddeleni(model::TLHC& lhc) = 0;
  virtual bool NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) = 0;
  // The numbers of the compartments the store holds, as trimmed texts in the store's own order
  // (the forest unit sorts and pads them).
  virtual std::vector<std::string> SeznamCiselOddeleni() = 0;
  // Appends a compartment with everything below it.
  virtual void PridejOddeleni(model::TOddeleni& oddeleni) = 0;
  // Writes back what changed in a compartment read before (deleted, edited and new elements); a
  // compartment that has no rows yet is appended. True when every deleted element was found.
  virtual bool UlozZnovuOddeleni(model::TOddeleni& oddeleni) = 0;
  // Deletes a compartment with everything below it; false when it is not in the store.
  virtual bool SmazOddeleni(model::TOddeleni& oddeleni) = 0;
  // Whether the store holds a compartment of that number (nothing is read into the unit), and the
  // deletion of that compartment with everything below it (false when there is none); an import uses
  // them so that a number is never in the store twice.
  virtual bool MaOddeleni(std::string_view cislo) = 0;
  virtual bool SmazOddeleniDleCisla(std::string_view cislo) = 0;
  // Deletes every compartment and the header; asks first when `zeptat` and the store holds data
  // (a question of the kind kOtazkaVymazatZdroj, through ZeptejSeBezDrzeni). False when the user kept
  // the data.
  virtual bool SmazVse(bool zeptat) = 0;

  // Asks `dotaz`, a question to a person about what the store holds, with nothing of the store held:
  // other programs read and write it, its ZUD folder and its database meanwhile. A write session that
  // has written nothing yet lets go of the store (as a rollback does), `dotaz` runs, and the session
  // takes the store again and checks, under the hold it then writes in, that the store holds what it
  // held before; when another program changed it meanwhile, EChybaZdroje (TextZmenyBehemDotazu): the
  // caller rolls back, nothing is written and the store stays as the other program left it. `dotaz`
  // answers false when the answer ends the command with nothing written: the session is not taken
  // again then, and stays closed, as when `dotaz` throws (a rollback of it does nothing more). A
  // session that has written already, a store that cannot let go (a transaction its caller began) and
  // a seam whose questions nobody thinks over (ui::PersonAnswers) ask while they hold the store.
  // A store open for reading lets go of what it holds to read (a VUZ module with its hold of the ZUD
  // folder, the read snapshot of a database) the same way, takes it again once `dotaz` is answered
  // and checks that the store holds what it held before; what was read of it stays read.
  virtual void ZeptejSeBezDrzeni(const std::function<bool()>& dotaz) { dotaz(); }

  // While a command reads `zdroj` to write into this store (a conversion): a question this store asks
  // through ZeptejSeBezDrzeni is asked with nothing of `zdroj` held either (its own ZeptejSeBezDrzeni,
  // taken again before this store is); nullptr ends it. TCtenyBehemDotazu sets it for a scope.
  void NastavCtenyZdroj(TZdrojDat* zdroj) { FCtenyZdroj = zdroj; }

  // The values of the write session that the store could not keep as given (a number its column cannot
  // hold, a text longer than its column), each named as it was written.
  virtual int PocetZmenenychHodnot() const { return 0; }

  // Ends a write session: Commit makes every change since Open part of the store, Rollback drops them.
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // Closes the store (rolling back a write session not committed).
  virtual void Close() = 0;

 protected:
  // `dotaz` as a driver's ZeptejSeBezDrzeni asks it: through the store being read (NastavCtenyZdroj),
  // when there is one.
  std::function<bool()> SCtenymZdrojem(const std::function<bool()>& dotaz) const {
    TZdrojDat* zdroj = FCtenyZdroj;
    if (zdroj == nullptr) return dotaz;
    return [zdroj, dotaz] {
      bool pokracovat = true;
      zdroj->ZeptejSeBezDrzeni([&] {
        pokracovat = dotaz();
        return pokracovat;
      });
      return pokracovat;
    };
  }

 private:
  TZdrojDat* FCtenyZdroj = nullptr;
};

// `cil`'s questions let go of `zdroj` too (TZdrojDat::NastavCtenyZdroj) while it lives.
class TCtenyBehemDotazu {
 public:
  TCtenyBehemDotazu(TZdrojDat& cil, TZdrojDat& zdroj) : FCil(cil) { FCil.NastavCtenyZdroj(&zdroj); }
  ~TCtenyBehemDotazu() { FCil.NastavCtenyZdroj(nullptr); }
  TCtenyBehemDotazu(const TCtenyBehemDotazu&) = delete;
  TCtenyBehemDotazu& operator=(const TCtenyBehemDotazu&) = delete;

 private:
  TZdrojDat& FCil;
};

}  // namespace dozizi::stores
