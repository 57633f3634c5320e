// zdroj98.h — the VUZ 98–2011 table set as a store (TZdrojDat).
//
// TZdrojVUZ98 owns one data module (TOvr98) for the life of the store: creating the store creates the
// module (which decides the folder, asking through the user-interaction seam as its settings say, and
// brings the set to the current layout), Close frees it. A write session works in the module's
// working folder and reaches the store only at Commit; Close, and the destructor, of a write session
// not committed roll it back.
//
// The header and code-list calls go to the row routines of radky98.h; the compartment calls to those
// of oddeleni98.h. The code-list holder is not bound here: a caller that wants the holder to look up in
// the store's tables lends them with NastavCiselnik98(holder, Modul()) and unbinds them before Close.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stores/store.h"
#include "stores/vuz/radky98.h"

namespace dozizi::db {
class TSession;
}

namespace dozizi::stores::vuz {

class TOvr98;

class TZdrojVUZ98 final : public TZdrojDat {
 public:
  // Opens the store. EPrikazPrerusen when the user cancelled the folder question; other failures of
  // the module's creation reach the caller with nothing left behind.
  // A folder given is opened without asking and without the suite ini's DATA.
  TZdrojVUZ98(db::TSession& session, TRezimOtevreni rezim, TVcetneBarev barvy = TVcetneBarev::VcetneBarvy1,
              std::string adresar = {});
  ~TZdrojVUZ98() override;
  TZdrojVUZ98(const TZdrojVUZ98&) = delete;
  TZdrojVUZ98& operator=(const TZdrojVUZ98&) = delete;

  // The data module while the store is open; EChybaZdroje after Close.
  TOvr98& Modul();

  std::string Umisteni() const override;
  TRezimOtevreni Rezim() const override { return FRezim; }

  // The header is the first row of LHC.DB. Reading an empty LHC.DB is a failure; writing into it
  // inserts the row.
  void NactiHlavicku(model::TLHC& lhc) override;
  void UlozHlavicku(model::TLHC& lhc) override;
  // The code lists of the ZUD folder, from and into the code-list sets that the header finds through
  // its owners (EChybaZdroje when it finds none).
  void NactiCiselniky(model::TLHC& lhc) override;
  void UlozCiselniky(model::TLHC& lhc, const TCiselnikyZapisu& ktere) override;

  // A walk reads the compartments of the ODDELENI rows that follow its start (NaZacatekOddeleni: the
  // first row; without it the row the table stands on at the first read), in the table's order as it
  // was then. What the session writes meanwhile never moves the walk: a compartment written back is
  // not read again, one appended is not read, one deleted before its turn is left out.
  void NaZacatekOddeleni() override;
  bool NactiDalsiOddeleni(model::TLHC& lhc) override;
  bool NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) override;
  // The numbers of the compartment table's rows in its order; the walk is not moved.
  std::vector<std::string> SeznamCiselOddeleni() override;
  void PridejOddeleni(model::TOddeleni& oddeleni) override;
  // First removes the rows of the elements deleted in the compartment; writes the changes only when
  // that found every one of them.
  bool UlozZnovuOddeleni(model::TOddeleni& oddeleni) override;
  bool SmazOddeleni(model::TOddeleni& oddeleni) override;
  bool MaOddeleni(std::string_view cislo) override;
  bool SmazOddeleniDleCisla(std::string_view cislo) override;
  bool SmazVse(bool zeptat) override;
  // A write session that has written nothing lets go of the store by ending its module (the ZUD
  // folder's hold, the working folder, what it made and kept in the ZUD folder) and opens it again on
  // the same folder once `dotaz` is answered; the store is what it was when its files are as the first
  // module found them.
  void ZeptejSeBezDrzeni(const std::function<bool()>& dotaz) override;

  // Commit and Rollback end a write session (Rollback of a reading store only closes it); either way
  // the store is closed afterwards. A Commit that fails leaves the session open for Rollback or Close.
  void Commit() override;
  void Rollback() override;
  void Close() override;

 private:
  TOvr98& ProZapis();
  void Vloz(model::TLHC& lhc, model::TOddeleni* oddeleni);
  // The walk's rows from the row ODDELENI stands on to its end; positioning on one of them.
  struct TRadekPruchodu {
    std::int64_t Vazba = 0, Odd = 0, Id = 0;
  };
  void ZalozPruchod(TOvr98& m);
  bool NastavPruchod(TOvr98& m, const TRadekPruchodu& r);

  TRezimOtevreni FRezim;
  TVcetneBarev FBarvy;
  std::unique_ptr<TOvr98> FModul;
  std::string FUmisteni;
  std::vector<TRadekPruchodu> FPruchod;
  std::size_t FDalsiVPruchodu = 0;
  bool FPruchodZalozen = false;
  bool FZapisovano = false;   // the write session has been asked to write (ProZapis)
};

}  // namespace dozizi::stores::vuz
