// zdroj97.h — the VUZ 97 table set as a store (TZdrojDat).
//
// TZdrojVUZ97 owns one data module (TOvr) for the life of the store, as TZdrojVUZ98 owns its TOvr98:
// creating the store creates the module (which decides the folder, asking through the seam unless
// MANAGER is "NE"), Close frees it; a write session reaches the store only at Commit, and Close or the
// destructor of a session not committed roll it back. The header and compartment calls go to the
// reader and writer of radky97.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

#include "stores/store.h"

namespace dozizi::db {
class TSession;
}

namespace dozizi::stores::vuz {

class TOvr;

class TZdrojVUZ97 final : public TZdrojDat {
 public:
  // A folder given is opened without asking and without the suite ini's DATA.
  TZdrojVUZ97(db::TSession& session, TRezimOtevreni rezim, std::string adresar = {});
  ~TZdrojVUZ97() override;
  TZdrojVUZ97(const TZdrojVUZ97&) = delete;
  TZdrojVUZ97& operator=(const TZdrojVUZ97&) = delete;

  // The data module while the store is open; EChybaZdroje after Close.
  TOvr& Modul();

  std::string Umisteni() const override;
  TRezimOtevreni Rezim() const override { return FRezim; }

  // The header is the first row of LHC.DB.
  void NactiHlavicku(model::TLHC& lhc) override;
  void UlozHlavicku(model::TLHC& lhc) override;
  void NactiCiselniky(model::TLHC& lhc) override;
  void UlozCiselniky(model::TLHC& lhc, const TCiselnikyZapisu& ktere) override;

  // The walk goes over the compartments the header row holds when it starts, in the order of their
  // numbers, each once: a compartment written back, added or deleted meanwhile does not lengthen it.
  void NaZacatekOddeleni() override;
  bool NactiDalsiOddeleni(model::TLHC& lhc) override;
  bool NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) override;
  // The numbers of the compartment table's rows in its order; the walk is not moved.
  std::vector<std::string> SeznamCiselOddeleni() override;
  void PridejOddeleni(model::TOddeleni& oddeleni) override;
  // The compartment's rows are replaced: its old rows (found by its number) are deleted, then it is
  // written whole.
  bool UlozZnovuOddeleni(model::TOddeleni& oddeleni) override;
  bool SmazOddeleni(model::TOddeleni& oddeleni) override;
  bool MaOddeleni(std::string_view cislo) override;
  bool SmazOddeleniDleCisla(std::string_view cislo) override;
  // Deletes every compartment of every header (the header rows stay; the next header written
  // replaces the first one).
  bool SmazVse(bool zeptat) override;
  // As TZdrojVUZ98's: a write session that has written nothing ends its module while `dotaz` runs and
  // opens it again on the same folder.
  void ZeptejSeBezDrzeni(const std::function<bool()>& dotaz) override;

  void Commit() override;
  void Rollback() override;
  void Close() override;

 private:
  TOvr& ProZapis();
  void ZalozPruchod(TOvr& m);

  TRezimOtevreni FRezim;
  std::unique_ptr<TOvr> FModul;
  std::string FUmisteni;
  std::vector<std::int64_t> FPruchod;   // compartment numbers of the walk
  std::size_t FDalsiVPruchodu = 0;
  bool FPruchodZalozen = false;
  bool FZapisovano = false;   // the write session has been asked to write (ProZapis)
};

}  // namespace dozizi::stores::vuz
