// zdrojsql.h — what the IDC and DUZ stores share: one unit's key on a connection they do not own, the
// write session as one transaction, statements in the connection's dialect (each prepared once, a
// refused one written to the SQL log), and the optional watcher of the statements run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/sqldatabase.h"
#include "stores/sql/sqlhodnoty.h"
#include "stores/store.h"

namespace dozizi::stores::sql {

class TZdrojSql : public TZdrojDat {
 public:
  ~TZdrojSql() override;
  TZdrojSql(const TZdrojSql&) = delete;
  TZdrojSql& operator=(const TZdrojSql&) = delete;

  TRezimOtevreni Rezim() const override { return FRezim; }
  void Commit() override;
  void Rollback() override;
  void Close() override;

  void NastavSledovani(TSledovaniSQL s) { FSledovani = std::move(s); }

 protected:
  // `nepripojena` is the refusal when the connection is not connected. A write session starts a
  // transaction when none is open.
  TZdrojSql(db::TSqlDatabase& db, TRezimOtevreni rezim, std::int64_t kod, std::int64_t id, TDialektSQL dialekt,
            const char* nepripojena);

  // The connection of a write session that is still open (refused otherwise).
  db::TSqlDatabase& ProZapis();
  void Proved(const std::string& sql, const db::TSqlParams& hodnoty);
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
  // asked as before. ZacniOddeleni forgets the rows read for the compartment before.
  // The result is kept by the store for the level (its select) until the level is asked again or
  // ZacniOddeleni runs: a level's result is let go of before the level is asked for the next parent.
  const db::TSqlResult& DotazUrovne(const char* select, const char* const* sloupce, const db::TSqlParams& klic,
                             std::size_t delkaOddeleni, const char* poradi = nullptr);
  void ZacniOddeleni();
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

  db::TSqlDatabase& FDb;
  TRezimOtevreni FRezim;
  std::int64_t FKod, FId;
  TDialektSQL FDialekt;
  bool FOtevreny = true;
  TSledovaniSQL FSledovani;

 private:
  // The rows of one level's table for the compartment being read, and the result last handed out for
  // the level. A level once asked keeps its entry (and its lists' room) for the session: the rows are
  // forgotten for the next compartment, the result only by ZacniOddeleni.
  struct TRadkyUrovne {
    bool Nactene = false;      // the rows are those of the compartment being read
    bool Pouzitelne = false;   // false: each query of the level is run as it is
    std::uint64_t Cislo = 0;   // tells the rows of one read from any other's (never 0)
    db::TSqlResult Radky;
    std::size_t Delka = 0;                        // values of the key beyond the compartment
    std::vector<db::TValue> Klice;                // of each row: its values of the key beyond the compartment
    std::vector<std::size_t> Druhy;               // the kind of each of those values (as TValue tells it)
    std::vector<std::pair<std::uint64_t, std::size_t>> Rejstrik;   // (digest of a row's key, row), sorted
    std::vector<db::TValue> Poradi;               // of each row: its value of the order column, if any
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
  };
  db::TSqlParams FKlicOddeleni;
  std::map<std::string, TRadkyUrovne, std::less<>> FRadkyOddeleni;   // by the level's select
  // The entries of FRadkyOddeleni by the place of the select text they were last asked by (the
  // text there is compared with the key before an entry is taken).
  std::vector<std::pair<const char*, std::map<std::string, TRadkyUrovne, std::less<>>::iterator>> FUrovneDleMista;
  std::uint64_t FPosledniCteni = 0;
  std::map<std::string, bool> FTabulkySCollate;        // tables whose definition names a collation
};

}  // namespace dozizi::stores::sql
