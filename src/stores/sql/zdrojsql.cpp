// zdrojsql.cpp — the session and statements shared by the IDC and DUZ stores.
#include "stores/sql/zdrojsql.h"

#include "common/forazur.h"

namespace dozizi::stores::sql {

TZdrojSql::TZdrojSql(db::TSqlDatabase& db, TRezimOtevreni rezim, std::int64_t kod, std::int64_t id,
                     TDialektSQL dialekt, const char* nepripojena)
    : FDb(db), FRezim(rezim), FKod(kod), FId(id), FDialekt(dialekt) {
  if (!FDb.Connected()) throw EChybaZdroje(nepripojena);
  if (FRezim == TRezimOtevreni::Zapis && !FDb.InTransaction()) FDb.StartTransaction();
}

TZdrojSql::~TZdrojSql() {
  try {
    Close();
  } catch (...) {
  }
}

db::TSqlDatabase& TZdrojSql::ProZapis() {
  if (!FOtevreny) throw EChybaZdroje("Zdroj \"" + Umisteni() + "\" je zavřen.");
  if (FRezim != TRezimOtevreni::Zapis) throw EChybaZdroje("Zdroj \"" + Umisteni() + "\" není otevřen pro zápis.");
  return FDb;
}

void TZdrojSql::Proved(const std::string& sql, const db::TSqlParams& hodnoty) {
  if (FSledovani) FSledovani(sql, hodnoty);
  const std::string prikaz = PrikazProDialekt(sql, FDialekt);
  // Each statement is prepared once for the session; a refused one goes to the SQL log.
  try {
    ProZapis().ExecutePrepared(prikaz, hodnoty);
  } catch (const db::ESqlError&) {
    ZapisChybuSQL(prikaz);
    throw;
  }
}

db::TSqlResult TZdrojSql::Dotaz(const std::string& sql, const db::TSqlParams& hodnoty) {
  if (!FOtevreny) throw EChybaZdroje("Zdroj \"" + Umisteni() + "\" je zavřen.");
  if (FSledovani) FSledovani(sql, hodnoty);
  return FDb.QueryPrepared(PrikazProDialekt(sql, FDialekt), hodnoty);
}

void TZdrojSql::Commit() {
  ProZapis();
  if (FDb.InTransaction()) FDb.Commit();
  FOtevreny = false;
}

void TZdrojSql::Rollback() {
  if (!FOtevreny) return;
  FOtevreny = false;
  if (FRezim == TRezimOtevreni::Zapis && FDb.Connected() && FDb.InTransaction()) FDb.Rollback();
}

void TZdrojSql::Close() { Rollback(); }

}  // namespace dozizi::stores::sql
