// zdrojidc.h — the IDC database as a store (TZdrojDat): the writer, the reader and the walk over the
// compartments of one forest unit.
//
// The IDC database holds many forest units side by side, each row keyed by the unit's code LHC_KOD and
// serial number LHC_KOD_ID; the store works on the one unit its key names (the key of the current unit
// of the list "Seznam LHC", or the pair the user gave in the dialog "Zadej LHC"). It has no rows of
// compartments or subcompartments: they are the ODD, ODD_ID and DIL columns of the stand rows.
//
// Every value is bound. A write session is one transaction on the connection, committed by Commit and
// rolled back by Rollback, Close, the destructor or any failure: the first row the database refuses
// fails the command (its statement goes to the SQL log ChybyORA.TXT first), so the database stays as it
// was. Only the first attempt of a damage row may be refused without failing: it is tried once more
// with the other kind, and that second attempt decides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/levels/urovnefwd.h"
#include "platform/db/sqldatabase.h"
#include "stores/sql/sqlhodnoty.h"
#include "stores/sql/zdrojsql.h"
#include "stores/store.h"

namespace dozizi::stores::sql {

// The integer columns of the IDC tables the reader takes into the model, as "TABLE.COLUMN": each is read
// by the one rule of CeleCisloSql, a value that is no whole number in range reported and left empty.
std::vector<std::string> CeleSloupceIDC();
// The number columns whose null the IDC writer gives back as null (TTabulkaSql::NullZpet), as
// "TABLE.COLUMN": a null read there is not named.
std::vector<std::string> SloupceSNullemZpetIDC();

class TZdrojIDC final : public TZdrojSql {
 public:
  // Works on the connection `db` (connected; not owned) for the unit `lhcKod` / `lhcKodId`. A write
  // session starts a transaction when none is open.
  TZdrojIDC(db::TSqlDatabase& db, TRezimOtevreni rezim, std::int64_t lhcKod, std::int64_t lhcKodId,
            TDialektSQL dialekt = TDialektSQL::Sqlite);

  std::string Umisteni() const override;

  // The header row of the unit (a unit without one reads as zeros and empty texts). Writing gives the
  // header the store's key first.
  void NactiHlavicku(model::TLHC& lhc) override;
  void UlozHlavicku(model::TLHC& lhc) override;
  // The IDC database keeps no code lists of a unit: nothing is read or written.
  void NactiCiselniky(model::TLHC& lhc) override;
  void UlozCiselniky(model::TLHC& lhc, const TCiselnikyZapisu& ktere) override;

  // The walk goes over the compartments (ODD, ODD_ID) the unit held when it started, by number and
  // then identifier. On an SQLite file a reading store reads the tables ahead for the compartments of
  // about 64 stands at once, in one read transaction, and gives each of them as it stood then; another
  // program's changes made after that show from the next batch on, the connection's own at once (in a
  // snapshot of the connection, db::TSqlDatabase::InSnapshot, every batch is of its one moment). A
  // number stored under several identifiers is one compartment to the model: the
  // walk reads the one of the lowest identifier and leaves each other out, reporting it (the unit, the
  // number and both identifiers); OddeleniVicekrat names them.
  void NaZacatekOddeleni() override;
  bool NactiDalsiOddeleni(model::TLHC& lhc) override;
  // The compartment of that number; of several with that number, the one with the lowest ODD_ID.
  bool NactiOddeleniDleCisla(model::TLHC& lhc, std::string_view cislo) override;
  void PridejOddeleni(model::TOddeleni& oddeleni) override;
  // Replaces the stored compartment of that number by the compartment.
  bool UlozZnovuOddeleni(model::TOddeleni& oddeleni) override;
  bool SmazOddeleni(model::TOddeleni& oddeleni) override;
  bool MaOddeleni(std::string_view cislo) override;
  bool SmazOddeleniDleCisla(std::string_view cislo) override;
  // Deletes every row of the unit (asking first when `zeptat` and the unit has stands) that a store
  // reads: the compartments NenacteneOddeleni names, the rows that hang under no row a store reads, the
  // owners (MAJETEK) and the parcels of other land (PARC_PL_JP) stay.
  // SmazOddeleni and SmazOddeleniDleCisla leave them so too, and MaOddeleni passes over what stayed.
  bool SmazVse(bool zeptat) override;

  // The numbers of the compartments the store holds, as trimmed texts in the store's own order
  // (the forest unit sorts and pads them).
  std::vector<std::string> SeznamCiselOddeleni() override;

  // Reads one compartment from stand rows ordered by ODD and ODD_ID, starting at row `radek`: the rows
  // of one ODD and ODD_ID make one compartment; `radek` ends on the first row of the next one (or the
  // end). The caller owns the compartment.
  model::TOddeleni* NactiOddeleniZIDC(const db::TSqlResult& porosty, std::size_t& radek);

  // The key is taken from the header when it is written (imports that ask for no key), instead of
  // being given to the header.
  void NastavKlicZHlavicky(bool b) { FKlicZHlavicky = b; }

  // A compartment number the walk found under several identifiers: the identifier read first, then
  // those left out.
  struct TOddeleniVicekrat {
    std::int32_t ODD = 0;
    std::vector<std::int32_t> ODD_ID;
  };
  // Those the walk found since it began, by number.
  const std::vector<TOddeleniVicekrat>& OddeleniVicekrat() const { return FVicekrat; }

 private:
  std::string OtiskJednotky() override;
  const TStromSql& Strom() const override;
  // Writes the compartment's rows; a row the database refuses fails it (EChybaZdroje naming the row).
  void ZapisOddeleni(model::TOddeleni& o);
  void ZapisRadkyOddeleni(model::TOddeleni& o);
  void ZapisPorost(model::TPorost& p, const db::TSqlParams& klic);
  void ZapisSkupinu(model::TPorostniSkupina& s, const db::TSqlParams& klicPor);
  void ZapisSkody(model::TDrevina& d, const db::TSqlParams& klicDr);
  // The readers of a level: `klic` is the element's key, to which each reader appends the key of the
  // level below for its reading and takes it off again (one list serves a stand and all below it).
  void NactiPorost(model::TPorost& p, const db::TSqlResult& r, std::size_t i, db::TSqlParams& klic);
  // `oznaceniPorostu` is the full designation of the stand that holds the group.
  // Whether the database's list of terrain types (TER_TYPY) holds the terrain type given: the writer
  // writes one it lacks as NULL.
  bool TerTypVSeznamu(const db::TValue& terTyp);
  void NactiSkupinu(model::TPorostniSkupina& s, const db::TSqlResult& r, std::size_t i, db::TSqlParams& klic,
                    const std::string& oznaceniPorostu);
  void NactiEtaz(model::TEtaz& e, const db::TSqlResult& r, std::size_t i, db::TSqlParams& klic);
  bool Smaz(std::int64_t odd);
  // The rows a reader of the unit never reads, which a deletion of the store leaves as they are, as the
  // walk finds them now (of the number `cislo` when given): the compartments of a number stored under
  // several identifiers other than the one of the lowest (the walk reads that one only) and the stand
  // rows whose number or identifier is no whole number of 32 bits, each with everything under it, as
  // their values are stored (ODD, ODD_ID); each is reported with the unit, its number and identifier.
  // A row the walk passes over beside a row of the same key it reads (stored twice, a key with a NUL
  // byte) would be lost or mixed with what replaces that row: the deletion is refused (EChybaZdroje
  // naming each), nothing deleted.
  std::vector<std::pair<db::TValue, db::TValue>> NenacteneOddeleni(std::optional<std::int64_t> cislo);
  // The condition that leaves them out of a deletion (appended to its where line) and its values.
  // Those a deletion of the session left (MaOddeleni passes them over: the store never held them).
  std::vector<std::pair<db::TValue, db::TValue>> FNenactene;
  // The institute code (KAVR_KOD) of the header row SmazVse replaced: no store keeps one, so that a
  // header that has none ("0") writes this one back.
  db::TValue FKavrNahrazene;
  static std::string BezNenactenych(const std::vector<std::pair<db::TValue, db::TValue>>& nenactene,
                                    db::TSqlParams& hodnoty);
  // The forms other than the whole number that the stand rows hold the compartment number `odd` in (a
  // text such as '053', which a query for 53 does not find), each once.
  std::vector<db::TValue> JineTvaryCisla(std::int64_t odd);
  // Leaves out the compartment `odd` of identifier `vynechane`, the one of `nactene` having been read.
  void VynechVicekrat(std::int32_t odd, std::int32_t nactene, std::int32_t vynechane);

  bool FKlicZHlavicky = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> FPruchod;
  std::vector<std::size_t> FPorostuPruchodu;   // the stand rows of each compartment of the walk
  // The forms each compartment's number and identifier are stored in (53, '053'), each once.
  std::vector<std::vector<std::pair<db::TValue, db::TValue>>> FTvaryPruchodu;
  bool FTvaryCela = true;   // every one of them a whole number
  std::size_t FKonecDavky = 0;                 // the walk's compartments before it have had a batch read
  std::optional<std::pair<std::int32_t, std::int32_t>> FPosledniNactene;   // the compartment the walk read last
  std::vector<TOddeleniVicekrat> FVicekrat;
  // The (ODD, ODD_ID) the walk found stand rows under that name no compartment (no whole numbers of 32
  // bits), as stored, each once.
  std::vector<std::pair<db::TValue, db::TValue>> FNecitelne;
  db::TSqlResult FPorostyOddeleni;   // the stand rows of the compartment the walk reads (its room kept)
  db::TSqlParams FKlicCteni;         // the key of the stand being read and of the levels below it (its room kept)
  std::size_t FDalsi = 0;
  bool FPruchodZalozen = false;
  // Whether the database's list of terrain types holds a 0, which the writer writes for an empty terrain
  // type (asked by the first group read).
  std::optional<bool> FPrazdnyTerTypNaNulu;
};

}  // namespace dozizi::stores::sql
