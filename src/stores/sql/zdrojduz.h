// zdrojduz.h — the DUZ database as a store (TZdrojDat): the writer, the reader and the walk over the
// compartments of one forest unit.
//
// The DUZ database keys its header row T_LHC by the unit's code LHC_KOD and identifier LHC_ID, and
// every row below it by LHC_ID alone (so an identifier names one unit whatever its code: the dialog
// "Zadej LHC" refuses an identifier that T_LHC holds already). The store works on the unit its key
// names.
//
// Every value is bound. A write session is one transaction on the connection: Commit makes it part of
// the database; Rollback, Close, the destructor and any failure drop it. The first row the database
// refuses fails the command, after its statement went to the SQL log ChybyORA.TXT.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/levels/urovnefwd.h"
#include "platform/db/sqldatabase.h"
#include "stores/sql/sqlhodnoty.h"
#include "stores/sql/zdrojsql.h"
#include "stores/store.h"

namespace dozizi::stores::sql {

// The integer columns of the DUZ tables the reader takes into the model, as "TABLE.COLUMN": each is read
// by the one rule of CeleCisloSql, a value that is no whole number in range reported and left empty.
std::vector<std::string> CeleSloupceDUZ();
// The number columns whose null the DUZ writer gives back as null (TTabulkaSql::NullZpet), as
// "TABLE.COLUMN": a null read there is not named.
std::vector<std::string> SloupceSNullemZpetDUZ();

class TZdrojDUZ final : public TZdrojSql {
 public:
  // Works on the connection `db` (connected; not owned) for the unit `lhcKod` / `lhcId`. A write session
  // starts a transaction when none is open.
  TZdrojDUZ(db::TSqlDatabase& db, TRezimOtevreni rezim, std::int64_t lhcKod, std::int64_t lhcId,
            TDialektSQL dialekt = TDialektSQL::Sqlite);

  std::string Umisteni() const override;

  // The header row (none: zeros and empty texts). Writing gives the header the store's key first.
  void NactiHlavicku(model::TLHC& lhc) override;
  // Whether T_LHC holds the header row of the key (LHC_KOD and LHC_ID). The rows below it are keyed on
  // LHC_ID alone: a code that is not the header's still finds the identifier's compartments.
  bool MaHlavicku();
  void UlozHlavicku(model::TLHC& lhc) override;
  // The DUZ database keeps no code lists of a unit: nothing is read or written.
  void NactiCiselniky(model::TLHC& lhc) override;
  void UlozCiselniky(model::TLHC& lhc, const TCiselnikyZapisu& ktere) override;

  // The walk goes over the T_ODD rows of the unit as they were when it started, by number.
  void NaZacatekOddeleni() override;
  bool NactiDalsiOddeleni(model::TLHC& lhc) override;
  // False when T_ODD has no row of that number.
  bool NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) override;
  void PridejOddeleni(model::TOddeleni& oddeleni) override;
  bool UlozZnovuOddeleni(model::TOddeleni& oddeleni) override;
  bool SmazOddeleni(model::TOddeleni& oddeleni) override;
  bool MaOddeleni(std::string_view cislo) override;
  bool SmazOddeleniDleCisla(std::string_view cislo) override;
  bool SmazVse(bool zeptat) override;

  // The numbers of the compartments the store holds, as trimmed texts in the store's own order
  // (the forest unit sorts and pads them).
  std::vector<std::string> SeznamCiselOddeleni() override;


 private:
  std::string OtiskJednotky() override;
  const TStromSql& Strom() const override;
  // Writes the compartment's rows; a row the database refuses fails it (EChybaZdroje naming the row).
  void ZapisOddeleni(model::TOddeleni& o);
  void ZapisRadkyOddeleni(model::TOddeleni& o);
  void ZapisPorost(model::TPorost& p, const db::TSqlParams& klic);
  // The compartment `odd` from its T_ODD row, whose number is stored as `ulozene` (53, or a text '053');
  // null when there is none.
  model::TOddeleni* NactiOddeleni(std::int64_t odd, const db::TValue& ulozene);
  void NactiPorost(model::TPorost& p, const db::TSqlResult& r, std::size_t i, db::TSqlParams klic);
  // `etaz`: the storey's designation as its row holds it and as the model takes it.
  void NactiEtaz(model::TEtaz& e, const db::TSqlResult& r, std::size_t i, const db::TSqlParams& klic, const TKlicSql& etaz);
  bool Smaz(std::int64_t odd);
  // The forms other than the whole number that T_ODD holds the compartment number `odd` in (a text such
  // as '053', which a query for 53 does not find), each once.
  std::vector<db::TValue> JineTvaryCisla(std::int64_t odd);

  // The compartments a reader of the unit never reads, which a deletion of the store leaves as they are
  // with everything under them, as the walk finds them now: the T_ODD numbers that are no whole numbers
  // of 32 bits, as stored (none of the number `cislo`, when given), each reported. A row the walk passes
  // over beside a row of the same key it reads (stored twice, a key with a NUL byte) would be lost or
  // mixed with what replaces that row: the deletion is refused (EChybaZdroje naming each), nothing
  // deleted.
  std::vector<db::TValue> NenacteneOddeleni(std::optional<std::int64_t> cislo);
  // The condition that leaves them out of a deletion (appended to its where line) and its values.
  static std::string BezNenactenych(const std::vector<db::TValue>& nenactene, db::TSqlParams& hodnoty);

  std::vector<std::pair<std::int64_t, db::TValue>> FPruchod;   // the numbers of the walk, each as stored
  std::vector<db::TValue> FNecitelne;   // the T_ODD numbers of the walk that name no compartment, each once
  std::size_t FDalsi = 0;
  bool FPruchodZalozen = false;
};

}  // namespace dozizi::stores::sql
