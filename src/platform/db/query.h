// query.h — local SQL over Paradox and dBase tables.
//
// The statement shapes the stores use: SELECT (*, column lists, DISTINCT, aggregates such as SUM with
// an alias, WHERE with AND and comparisons, GROUP BY, ORDER BY), UPDATE … SET, INSERT, DELETE, and
// ALTER TABLE … ADD [COLUMN] name type / DROP [COLUMN] name (clauses separated by commas). A table is
// named by its name within the query's database (as TTable names it) or by a path in quotes
// ('C:\data\PS.DB' or "…"). Statements run in the session's in-memory SQLite database, which holds
// each table they named (the rows of an open table as its datasets see them, else the file's), loaded
// once and again only when the table changed: a post, delete or flush through any dataset of the
// session, or a change of the file on disk (its size, times or inode; a file written within the last
// three seconds is read again each time, as a coarse file clock cannot vouch for it). Columns that
// statements compare for equality get an index there. Changed rows are written back to the table file
// at once. ALTER TABLE is a restructure (restructure.h) and needs the table closed.
//
// A SELECT of one table without ORDER BY, GROUP BY, DISTINCT or aggregates gives its rows in the
// table's order.
//
// Values never become part of the statement's text: write a parameter (:name) and set it with
// SetParam; it is bound. A number followed directly by a word ("ODDELENI=5and") is read as two tokens,
// as the original engine read it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace dozizi::db {

class TLocalSql;
class TSession;

class TQuery : public TDataSet {
 public:
  explicit TQuery(TSession& session);
  ~TQuery() override;

  // The database (TDatabase, alias or folder) of tables named without a path; empty: current directory.
  std::string DatabaseName;
  // The statement's lines; they are joined with line breaks.
  std::vector<std::string> SQL;

  // Binds a value to the parameter :name (without the colon; names ignore case). Parameters keep
  // their values until ClearParams.
  void SetParam(const std::string& name, TValue value);
  void ClearParams() { FParams.clear(); }

  std::string DisplayName() const override { return "query"; }

  // Runs a SELECT and opens its result as a read-only dataset. EDatabaseError for a bad statement,
  // a missing table or a statement that is not a SELECT.
  void Open();
  void Close();
  // Runs a statement that returns no rows and writes the changed table. EKeyViolation when an update
  // or insert would duplicate a primary key (nothing is changed then); EDatabaseError otherwise.
  void ExecSQL();
  // Rows changed by the last ExecSQL (0 for ALTER TABLE).
  int RowsAffected() const { return FRowsAffected; }

 private:
  TLocalSql& LocalSql();   // the session's, made by the first statement
  TSession& FSession;
  std::map<std::string, TValue> FParams;   // key: upper-cased name
  int FRowsAffected = 0;
};

}  // namespace dozizi::db
