// zdrojsql.h — what the IDC and DUZ stores share: one unit's key on a connection they do not own, the
// write session as one transaction, statements in the connection's dialect (each prepared once, a
// refused one written to the SQL log), and the optional watcher of the statements run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/db/sqldatabase.h"
#include "stores/sql/sqlhodnoty.h"
#include "stores/store.h"

namespace dozizi::stores::sql {

// A table a walk reads ahead (TZdrojSql::NactiDavku).
struct TTabulkaDavkySql {
  const char* Select;            // the select the table is asked by (as DotazUrovne is given it)
  const char* const* Sloupce;    // the key columns, those of the unit's key and the compartment first
  std::size_t DelkaDotazu;       // values of the key the table is asked by
  std::size_t DelkaRodice;       // values of the key its rows ask the levels below by (0: none)
  const char* Poradi = nullptr;  // the order column of its query, if any
};

// A table of a unit and the table its rows hang under: the reader reads a row of `Tabulka` only under
// a row of `Rodic` that holds what the row holds in the first `Sloupcu` columns of the key list.
struct TRodicSql {
  const char* Tabulka;
  const char* Rodic;
  std::size_t Sloupcu;
};

// How the tables of a unit's rows that a store reads hang together: the tables in the order they are
// deleted (the rows below first), which hang under which (`Rodice`), and the key columns (`Sloupce`),
// whose first `DelkaLHC` name the unit and the next up to `DelkaOddeleni` the compartment.
struct TStromSql {
  std::span<const char* const> Tabulky;
  std::vector<TRodicSql> Rodice;
  const char* const* Sloupce;
  std::size_t DelkaLHC;
  std::size_t DelkaOddeleni;
};

// For each table of a TStromSql: the condition that keeps its rows under nothing out of a deletion,
// and the condition's values.
using TSirotciSql = std::map<std::string, std::pair<std::string, db::TSqlParams>>;

class TZdrojSql : public TZdrojDat {
 public:
  ~TZdrojSql() override;
  TZdrojSql(const TZdrojSql&) = delete;
  TZdrojSql& operator=(const TZdrojSql&) = delete;

  TRezimOtevreni Rezim() const override { return FRezim; }
  int PocetZmenenychHodnot() const override { return FZmeneneHodnoty; }
  void Commit() override;
  void Rollback() override;
  void Close() override;

  void NastavSledovani(TSledovaniSQL s) { FSledovani = std::move(s); }

  // A write session whose transaction the store began and that has written no row yet ends its
  // transaction (letting go of the database's write lock) while `dotaz` runs, begins it again, and
  // compares the unit's rows (OtiskJednotky) with those it held before. A reading store whose
  // connection is in a snapshot (db::TSqlDatabase::InSnapshot) ends it meanwhile, begins another and
  // compares the unit's rows the same way.
  void ZeptejSeBezDrzeni(const std::function<bool()>& dotaz) override;

 protected:
  // `nepripojena` is the refusal when the connection is not connected. A write session starts a
  // transaction when none is open.
  // `delkaKliceLHC`: the values of the unit's key that lead every level's key (IDC: LHC_KOD and
  // LHC_KOD_ID; DUZ: LHC_ID), followed by the compartment's.
  // A write session's transaction takes the database's write lock before anything of it reads, by
  // deleting no row of the unit's header table `hlavicka` (waiting as for any lock another program
  // keeps): whatever it checks before it writes (whether the database holds the unit) stays so until it
  // commits, and two sessions of one database run one after the other, never both on what neither wrote.
  TZdrojSql(db::TSqlDatabase& db, TRezimOtevreni rezim, std::int64_t kod, std::int64_t id, TDialektSQL dialekt,
            const char* nepripojena, std::size_t delkaKliceLHC, const char* hlavicka);

  // The connection of a write session that is still open (refused otherwise).
  db::TSqlDatabase& ProZapis();
  // What the database holds of the unit, as a text two of which are equal when another program changed
  // nothing of it in between: the rows of its header and of each of its tables.
  virtual std::string OtiskJednotky() = 0;
  // The rows each query (named) gives for the values `klic`, one after the other (OtiskJednotky's text):
  // for each, their number and a sum of their values' hashes.
  std::string OtiskTabulek(const std::vector<std::pair<std::string, std::string>>& dotazy, const db::TSqlParams& klic);
  // Begins the write session's transaction and takes the database's write lock first (see above).
  void ZacniTransakci();
  // Runs a statement of the write session: every row a store writes goes through here. A number the
  // column it is bound to cannot hold, so that the next read would refuse or change it (a real that is
  // not finite; one beyond the precision and scale the column is declared with, NUMBER(p,s) or its
  // like, where the database tells them), is reported with the table, the column and the row
  // (the element FZapisovany, else the store) and bound as NULL: the rest of the row is written.
  void Proved(const std::string& sql, const db::TSqlParams& hodnoty);
  // The date of the element's property `vlastnost` for the column of that name in `tabulka` (SqlDatumPrvku):
  // a text that is no day goes in as no date, named and counted among the values the columns do not hold.
  db::TValue DatumPrvku(model::TLesniPrvek& e, const char* vlastnost, const char* tabulka) {
    return SqlDatumPrvku(e, vlastnost, tabulka, FZmeneneHodnoty);
  }
  db::TSqlResult Dotaz(const std::string& sql, const db::TSqlParams& hodnoty);
  // The same into `vysledek`, which keeps its room for the next query.
  void Dotaz(const std::string& sql, const db::TSqlParams& hodnoty, db::TSqlResult& vysledek);
  // The rows of `sql` (a select without an order by) in the order of writing of the dialect, as the
  // query with PoradiZapisu appended gives them. On an SQLite file a "select * from" query selects
  // the rowid with the rows and puts them in its order here, so that SQLite need not sort them; where
  // the rowids do not order the rows for sure, the query ordered by rowid is run.
  db::TSqlResult DotazVPoradiZapisu(const std::string& sql, const db::TSqlParams& hodnoty);
  // The same into `vysledek` (which keeps its room for the next query); refused, it holds nothing sure.
  void DotazVPoradiZapisu(const std::string& sql, const db::TSqlParams& hodnoty, db::TSqlResult& vysledek);

  // The rows of a level below a stand, as the query of the level gives them: the select `select` of
  // the level's table, a new line, "where (" with the columns `sloupce` equal to the values of `klic`
  // ("COL=?" joined by ")and("), ")", then a new line and "order by " `poradi`, or without it the
  // order of writing of the dialect. On an SQLite file the level's rows of the whole compartment (the first `delkaOddeleni`
  // values of the key) are read by one query and handed out by the rest of the key; where the values
  // do not tell for sure which rows a query would give and in which order (keys of other kinds than
  // text and whole numbers, a table with a collation of its own, rows of equal order), the level is
  // asked as before. ZacniOddeleni forgets the rows read for the compartment before. A reading store on
  // an SQLite file finds the rows under a compartment by its value in every table: a table that stores
  // the compartment in other forms than the stand row it is asked for holds (a number kept as the text
  // '0271' below a stand row holding 271) is asked for each of them.
  // The rows of the compartment that belong under the key asked for by the rule of a key
  // (KlicHodnotySql) though they write it another way ('A' under a subcompartment 'a', a storey's PSK
  // ' 1' under group '1'), and that no query of the level gave before, follow the rows of the key as
  // stored: they are read (and noted as read) under that parent, each named as a value read other
  // than given, on every route alike.
  // The result is kept by the store for the level (its select) until the level is asked again or
  // ZacniOddeleni runs: a level's result is let go of before the level is asked for the next parent.
  const db::TSqlResult& DotazUrovne(const char* select, const char* const* sloupce, const db::TSqlParams& klic,
                             std::size_t delkaOddeleni, const char* poradi = nullptr);
  void ZacniOddeleni();
  // A reader's walk keeps, from ZacniPruchod on, which rows its level queries gave (by their key columns
  // as stored) and under which compartments it asked. KonecPruchodu, where the walk ended, marks what it
  // kept as the whole walk's; a reader's walk (not ProjdiJakoCtenar's) then names each row of the unit
  // (`podminka` with `hodnoty`) that no level query gave although the rule of a key (KlicHodnotySql)
  // finds the row it hangs under: a row under a row the reader passed over as a second of another (one
  // under a parent read whose key it writes another way is read under it: DotazUrovne).
  void ZacniPruchod();
  void KonecPruchodu(const std::string& podminka, const db::TSqlParams& hodnoty);
  // The levels' rows of a compartment read afresh and let go of once it is read: ZacniOddeleni runs
  // when the object is made and again when it ends.
  class TNoveOddeleni {
   public:
    explicit TNoveOddeleni(TZdrojSql& zdroj) : FZdroj(zdroj) { FZdroj.ZacniOddeleni(); }
    ~TNoveOddeleni() { FZdroj.ZacniOddeleni(); }
    TNoveOddeleni(const TNoveOddeleni&) = delete;
    TNoveOddeleni& operator=(const TNoveOddeleni&) = delete;

   private:
    TZdrojSql& FZdroj;
  };

  // The queries of one compartment of a reading store on an SQLite file run in one read transaction of
  // the connection, where none is open: they take the file's lock once instead of once each (and the
  // compartment is read as it stood at its first query). The transaction ends with the object.
  class TCteniOddeleni {
   public:
    explicit TCteniOddeleni(TZdrojSql& zdroj);
    ~TCteniOddeleni();
    TCteniOddeleni(const TCteniOddeleni&) = delete;
    TCteniOddeleni& operator=(const TCteniOddeleni&) = delete;

   private:
    db::TSqlDatabase* FDb = nullptr;   // the connection whose transaction it began
  };

  // Reading ahead in a walk. A reading store on an SQLite file may read the rows of several compartments
  // at once, one query a table, instead of asking each table for each compartment: NactiDavku reads them
  // (in the caller's read transaction), and while the object TZDavky lives for a compartment the batch
  // holds, its rows are taken from there, by DotazUrovne for the levels and RadkyZDavky for the table
  // the walk reads itself. The batch is kept only where it gives every compartment exactly what that
  // compartment's own queries give: a table with a collation of its own, rows whose rowid does not
  // order them for sure, a compartment number or identifier of another kind than a whole number, a key
  // value of another kind than a text, a parent's key stored twice in a compartment or levels of equal
  // order leave it unread (each compartment is then read by its own queries), so that no compartment of
  // a batch is completed by a query of a later moment. The rows are those of the moment of the batch's
  // read, each compartment whole as one transaction saw it: a batch is not used once the connection has
  // changed rows (its count of changed rows tells) or begun a transaction since, unless the batch was
  // read in the snapshot (db::TSqlDatabase::InSnapshot) the connection is still in.
  // Reads the rows of `tabulky` for the compartments `oddeleni` ((number, identifier), sorted), the
  // first two key columns equal to the store's key; the batch read before is let go of. False where the
  // batch is not kept (as said above, or a table refused the query).
  bool NactiDavku(const std::vector<TTabulkaDavkySql>& tabulky, const std::vector<std::pair<std::int32_t, std::int32_t>>& oddeleni);
  // Forgets the batch; `uvolnit`: lets go of its rows' room too.
  void ZapomenDavku(bool uvolnit = false);
  // Forgets the forms the tables store the compartments in (read again when next needed): a walk
  // begins with it.
  void ZapomenTvary() {
    FTvaryOddeleni.clear();
    ++FTvaryCteni;
  }
  // Whether the batch holds the compartment and its rows are still those of the database.
  bool DavkaPlati(std::int32_t odd, std::int32_t oddId);
  // The rows of `select`'s table for the compartment being read from the batch, into `radky` in place
  // of what it held (its rows' room goes back to the batch); false where the batch does not serve.
  bool RadkyZDavky(const char* select, db::TSqlResult& radky);
  // While it lives, the compartment (number, identifier) is read from the batch.
  class TZDavky {
   public:
    TZDavky(TZdrojSql& zdroj, std::int32_t odd, std::int32_t oddId) : FZdroj(zdroj) {
      FZdroj.FZDavky = true;
      FZdroj.FOddeleniDavky = {odd, oddId};
    }
    ~TZDavky() { FZdroj.FZDavky = false; }
    TZDavky(const TZDavky&) = delete;
    TZDavky& operator=(const TZDavky&) = delete;

   private:
    TZdrojSql& FZdroj;
  };

  // Walks the unit as a reader of it walks it (NaZacatekOddeleni, then `zuzeni` may narrow the walk;
  // NactiDalsiOddeleni to the end), in the session's transaction and saying nothing (the reader said it
  // when it read the unit), so that a replacement finds what no store of the unit holds. A row the walk
  // passed over beside a row of the same key it read (stored twice, a key with a NUL byte) would be lost
  // or mixed with what replaces that row: the replacement is refused, EChybaZdroje naming each row of
  // the unit `jednotka` of the database `databaze` ("IDC", "DUZ"), nothing deleted.
  void ProjdiJakoCtenar(const char* databaze, const std::string& jednotka, const std::function<void()>& zuzeni);

  // How the unit's tables hang together.
  virtual const TStromSql& Strom() const = 0;
  // For each table of the unit (Strom), the condition that keeps out of a deletion the rows the reader
  // never reads because a row they hang under is missing by the rule of a key (KlicHodnotySql: the
  // compartment's columns compared as numbers, 53 as '053'; "A" as "a"): each such key is named once
  // and stays as it was. `podminka` with `hodnotyPodminky` selects the rows looked at (the unit's, or
  // one compartment's in every form it is stored in). A reader names them so (`mazani` false) as it
  // begins a walk. For a deletion (`mazani`) after a whole walk (ProjdiJakoCtenar), a row of a
  // compartment the walk read that hangs under a row by that rule but that no query of the walk gave
  // would be lost: the replacement is refused as ProjdiJakoCtenar refuses it, naming each such row,
  // nothing deleted. `jenNenactene`: only those rows are looked for, and named (KonecPruchodu).
  TSirotciSql Sirotci(const std::string& podminka, const db::TSqlParams& hodnotyPodminky, bool mazani = true,
                      bool jenNenactene = false);
  // The rows of the unit's tables that store the unit's key in another form than the whole numbers
  // `jednotka` holds (a text '1' for LHC_ID 1, which a column of no type keeps as given): no query of
  // the unit gives them, though the rule of a key (KlicHodnotySql) makes them the unit's. On SQLite
  // each is named with its table and key as a row no store reads; for a replacement (`mazani`) as a
  // row that stays as it was, since the deletion of the unit leaves it.
  void JednotkaZapsanaJinak(const db::TSqlParams& jednotka, bool mazani);
  // Sirotci over the rows of one compartment of the unit (`jednotka` with `hodnotyJednotky`) whose
  // number is stored in the forms `tvary`.
  TSirotciSql SirotciOddeleni(const std::string& jednotka, const db::TSqlParams& hodnotyJednotky,
                              const std::vector<db::TValue>& tvary);
  // Whether the unit is walked as a reader walks it for a replacement (ProjdiJakoCtenar), which names
  // nothing: the walk leaves out what only a reader's reports need.
  bool JakoCtenar() const { return FJakoCtenar; }

  // The element whose row a writer sends last (the row a refusal names); null before its first row.
  model::TLesniPrvek* FZapisovany = nullptr;
  // The text of a row the database `databaze` ("IDC", "DUZ") refused while compartment (or header) `o`
  // was written: the row named by the designations of the element it was made of (`o`'s when none was
  // sent yet), then the database's reason in the program's words (the database file, the table and
  // why); the writers throw it with the refusal nested in it, whose words go to the log.
  std::string TextOdmitnuti(const char* databaze, model::TLesniPrvek& o, const db::ESqlError& e);

  db::TSqlDatabase& FDb;
  TRezimOtevreni FRezim;
  std::int64_t FKod, FId;
  TDialektSQL FDialekt;
  std::size_t FDelkaKliceLHC;
  bool FOtevreny = true;
  TSledovaniSQL FSledovani;
  bool FVlastniTransakce = false;   // the write session began the connection's transaction
  bool FZapisovano = false;         // the write session has run a statement (Proved)
  const char* FHlavicka = nullptr;  // the unit's header table, whose lock the transaction takes first
  bool FJakoCtenar = false;         // ProjdiJakoCtenar walks the unit

 private:
  // The forms in which a level's table stores the compartments of the unit: by the whole numbers of a
  // compartment's key (its number, and its identifier in IDC), the distinct values stored for them, in
  // the order the table gives them. Read at a table's first need in a walk; nullopt where the table
  // could not be asked (its queries then tell why).
  struct TTvaryOddeleni {
    bool Cela = true;   // every form is a whole number
    std::map<std::vector<std::int64_t>, std::vector<db::TRecord>> Tvary;
  };
  // The rows of one level's table for the compartment being read, and the result last handed out for
  // the level. A level once asked keeps its entry (and its lists' room) for the session: the rows are
  // forgotten for the next compartment, the result only by ZacniOddeleni.
  struct TRadkyUrovne {
    bool Nactene = false;      // the rows are those of the compartment being read
    bool Pouzitelne = false;   // false: each query of the level is run as it is
    std::uint64_t Cislo = 0;   // tells the rows of one read from any other's (never 0)
    db::TSqlResult Radky;
    std::size_t Delka = 0;                        // values of the key beyond the compartment
    // The columns of those values in the rows, and of the order column (-1: none). A row's values are
    // read where the row lies until it is handed over; of a row handed over only its digest is left.
    std::vector<std::size_t> SloupceKlice;
    int SloupecPoradi = -1;
    std::vector<std::size_t> Druhy;               // the kind of each of those values (as TValue tells it)
    std::vector<std::pair<std::uint64_t, std::size_t>> Rejstrik;   // (digest of a row's key, row), sorted
    std::vector<bool> Vydane;                     // rows handed over already
    std::vector<std::size_t> Vybrane;             // the rows of the key asked for
    db::TSqlResult Vysledek;                      // handed out last
    std::vector<db::TRecord> Volne;               // rows handed out before: their room serves the next read
    std::uint64_t Sloupce = 0;   // Cislo of the rows whose columns Vysledek holds; 0: a query's own
    // Made at the level's first read and kept: whether its table was found defined with a collation
    // (the entry of FTabulkySCollate), and the queries of a compartment's rows (with the rowid, and
    // ordered by it) for the key columns and the compartment's length they were made for.
    const bool* Collate = nullptr;
    const char* const* TextSloupce = nullptr;
    std::size_t TextDelka = 0;
    std::string DotazRowid, DotazPoradi;
    void Zapomen();              // forgets the rows read (not Vysledek), keeping their room
    void VratVysledek();         // Vysledek's rows give their room back (Volne)
    // The batch: its rows grouped by compartment (in each, in the order of the rowid), and where each
    // compartment's rows lie (number, identifier, first row, end), sorted.
    bool VDavce = false;
    db::TSqlResult Davka;
    std::vector<std::tuple<std::int32_t, std::int32_t, std::size_t, std::size_t>> Skupiny;
    // The forms of its table's compartments (TvaryOddeleni) as found at the time FTvaryCteni tells.
    const TTvaryOddeleni* Tvary = nullptr;
    std::uint64_t TvaryCteni = 0;
  };
  // The rows of a level's table in the compartment being read, where DotazUrovne finds those that
  // belong under the parent asked for by the rule of a key though they write its key another way: each
  // row's key beyond the compartment by that rule (nullopt: a NULL, which no key equals), the rows of
  // each such key, and whether a level query has handed the row over already (as a row of the key asked
  // for, or under a parent whose key it writes another way).
  enum TVydani : unsigned char { kNevydany, kVydanyDotazem, kVydanyPodKlicem };
  struct TRadkyDleKlice {
    db::TSqlParams Oddeleni;
    std::size_t Delka = 0;
    db::TSqlResult Radky;
    std::vector<std::optional<std::string>> Klice;
    std::map<std::string, std::vector<std::size_t>, std::less<>> Rejstrik;
    std::vector<TVydani> Vydane;
  };
  std::map<std::string, TRadkyDleKlice, std::less<>> FRadkyDleKlice;   // by the level's select
  // Adds to `vysledek` (the rows the level's query gave for `klic`) the rows of the compartment that no
  // level query handed over yet and whose key the rule (KlicHodnotySql) makes `klic`: a row under a
  // parent whose key it writes another way ('A' under 'a', ' 1' under '1'). A reader names each. The
  // compartment's rows are asked in the order the level's own query asks them (`poradi`, or the order
  // of writing), so that a table the level's query reads gives them too.
  void PridejRadkyPodKlicemRodice(const char* select, const char* const* sloupce, const db::TSqlParams& klic,
                                  std::size_t delkaOddeleni, const char* poradi, db::TSqlResult& vysledek);
  // DotazUrovne's rows, before the walk notes them.
  const db::TSqlResult& DotazUrovneRadky(const char* select, const char* const* sloupce, const db::TSqlParams& klic,
                                         std::size_t delkaOddeleni, const char* poradi);
  // What the walk's level queries gave (ZacniPruchod): by table, the key columns of each row as stored
  // (PresnyKlicSql); the compartments asked under (by the rule of a key); whether the walk ended.
  std::map<std::string, std::set<std::string>, std::less<>> FPrecteneRadky;
  std::set<std::string> FPrectenaOddeleni;
  bool FPruchodCely = false;
  // The database and the unit ProjdiJakoCtenar was last given, for Sirotci's refusal.
  std::string FDatabazeCtenare, FJednotkaCtenare;
  const TTvaryOddeleni* TvaryOddeleni(const char* select, const char* const* sloupce, const db::TSqlParams& klic,
                                      std::size_t delkaOddeleni);
  // The forms a compartment's key (the values `klic` holds from the unit's key on) has in the table of
  // the level `u` (of `select`), where they are not just the values of `klic`; nullptr otherwise.
  const std::vector<db::TRecord>* JineTvaryOddeleni(TRadkyUrovne& u, const char* select, const char* const* sloupce,
                                                    const db::TSqlParams& klic, std::size_t delkaOddeleni);
  // A level's query of the first `pocet` key columns: its where line and values, the compartment's
  // columns asked for in each of the forms `tvary` when given.
  std::pair<std::string, db::TSqlParams> KlicDotazu(const char* const* sloupce, std::size_t pocet,
                                                    const db::TSqlParams& klic, std::size_t delkaOddeleni,
                                                    const std::vector<db::TRecord>* tvary) const;
  // Whether a level is asked for the compartment in every form its table stores it in: on SQLite, by a
  // reading store and by a replacement's walk as a reader (ProjdiJakoCtenar), so that the replacement
  // counts as read every row z-idc reads.
  bool TvaryCteni() const {
    return FDialekt == TDialektSQL::Sqlite && (FRezim == TRezimOtevreni::Cteni || FJakoCtenar);
  }
  std::map<std::string, std::optional<TTvaryOddeleni>, std::less<>> FTvaryOddeleni;   // by the level's select
  std::uint64_t FTvaryCteni = 1;   // counts the times FTvaryOddeleni was forgotten
  // The level's entry for `select` (made when missing).
  TRadkyUrovne& Uroven(const char* select);
  // Whether the table `select` reads from was found defined with a collation.
  const bool* CollateTabulky(const char* select);
  // The rows of a compartment of the batch `u` into `radky` (their room from the batch's).
  bool RadkyZDavky(TRadkyUrovne& u, db::TSqlResult& radky);
  long long ZmenySpojeni();   // the rows the connection has changed since it was made
  // Whether `klic` is the key of the compartment being read from the batch.
  bool KlicDavky(const db::TSqlParams& klic) const;
  db::TSqlParams FKlicOddeleni;
  std::map<std::string, TRadkyUrovne, std::less<>> FRadkyOddeleni;   // by the level's select
  // The entries of FRadkyOddeleni by the place of the select text they were last asked by (the
  // text there is compared with the key before an entry is taken).
  std::vector<std::pair<const char*, std::map<std::string, TRadkyUrovne, std::less<>>::iterator>> FUrovneDleMista;
  std::uint64_t FPosledniCteni = 0;
  std::map<std::string, bool> FTabulkySCollate;        // tables whose definition names a collation
  // The values of `hodnoty` that a column of the INSERT `sql` cannot hold, reported and counted: a
  // number made NULL, a text longer than its column's width cut to that width, in `upravene`; false where
  // every value fits (`upravene` is then not used).
  bool HodnotyMimoRozsah(const std::string& sql, const db::TSqlParams& hodnoty, db::TSqlParams& upravene);
  // The precision and scale each numeric column of a table is declared with (upper-case names), where
  // the database tells them; read once a session, by the table's upper-case name.
  const std::map<std::string, std::pair<int, int>>& RozsahySloupcu(const std::string& tabulka);
  std::map<std::string, std::map<std::string, std::pair<int, int>>> FRozsahySloupcu;
  // The widths of a table's text columns that the database holds texts to (db::TSqlDatabase::
  // TextColumnWidths: a server's, through ODBC), read once a session, by the table's upper-case name;
  // `schema` is the owner the statements name (empty: none).
  const std::map<std::string, int>& SirkySloupcu(const std::string& tabulka, const std::string& schema);
  std::map<std::string, std::map<std::string, int>> FSirkySloupcu;
  int FZmeneneHodnoty = 0;   // values HodnotyMimoRozsah and DatumPrvku left out or cut
  // The table and columns of each INSERT run (SloupceVlozeni), by its text.
  std::map<std::string, std::pair<std::string, std::vector<std::string>>, std::less<>> FSloupceVlozeni;
  // The batch: its compartments (sorted), the connection's changes when it was read, whether it is kept.
  std::vector<std::pair<std::int32_t, std::int32_t>> FDavka;
  long long FZmenyDavky = 0;
  unsigned long long FSnimekDavky = 0;   // the snapshot the batch was read in (TransactionSerial), 0: none
  bool FDavkaPlatna = false;
  bool FZDavky = false;   // the compartment being read comes from the batch
  std::pair<std::int32_t, std::int32_t> FOddeleniDavky;
  std::vector<std::pair<std::uint64_t, std::size_t>> FOtisky;   // room of the batch's checks
  std::vector<std::size_t> FRadkySkupiny;
};

}  // namespace dozizi::stores::sql
