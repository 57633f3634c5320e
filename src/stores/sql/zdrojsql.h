// zdrojsql.h — what the IDC and DUZ stores share: one unit's key on a connection they do not own, the
// write session as one transaction, statements in the connection's dialect (each prepared once, a
// refused one written to the SQL log), and the optional watcher of the statements run.
#pragma once

#include <cstdint>
#include <string>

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

  db::TSqlDatabase& FDb;
  TRezimOtevreni FRezim;
  std::int64_t FKod, FId;
  TDialektSQL FDialekt;
  bool FOtevreny = true;
  TSledovaniSQL FSledovani;
};

}  // namespace dozizi::stores::sql
