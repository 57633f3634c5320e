// sqldatabase.h — SQL databases reached through database aliases (the IDC and DUZ databases).
//
// An alias names either an SQLite file (the embedded default, used by every test) or an ODBC data source
// (how a site reaches its Oracle server through the vendor's ODBC driver). Connections are named: a second
// connection under a name that is in use fails, as the stores rely on. Statement texts stay fixed; every
// value that comes from data or from the user goes in as a bound parameter (`:name` or `?` placeholders in
// SQLite syntax; ODBC drivers take `?`).
//
// Errors of the database are thrown as ESqlError (the driver's message and the statement's text kept,
// never the values bound to it: they would reach message boxes and the status line); nothing here
// prints or logs.
//
// Another program's lock on an SQLite database is waited for as a Paradox table's lock is (through ODBC,
// once the driver's own wait has ended with SQLite's "busy" or "locked")
// (tablelock.h): in short pauses up to LockWaitLimit(), then the user is asked whether to wait on or to
// stop the command ("Čekat dál" / "Ukončit příkaz"); stopping throws ui::EPrikazPrerusen. SQLite cannot
// tell which program holds its lock, so the question names the database file only. A transaction that
// has only read when its first write meets another program's write lock is begun anew, taking the
// write lock first (it changed nothing; SQLite would refuse the write at once, since waiting while
// keeping its read lock could never end).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/databaseerror.h"
#include "platform/db/value.h"

namespace dozizi::db {

class ESqlError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// Where an alias leads.
struct TSqlAlias {
  enum class TKind { Sqlite, Odbc };
  TKind Kind = TKind::Sqlite;
  std::string Target;   // SQLite: the database file; ODBC: the data source name (DSN) or a full
                        // connection string ("DRIVER=...;Database=...")
};

// An ODBC connection string as it may be shown (in a box, the log, the status line, a file): the value
// of each PWD= and Password= (the key in any case, the value plain or in braces as ODBC writes it,
// "{a;b}}c}") replaced by "***". `passwords`, when given, receives each value left out, as written and
// as the driver reads it (without the braces), so that a driver's message can be cleared of it.
std::string ConnectionTextWithoutPassword(std::string_view connection, std::vector<std::string>* passwords = nullptr);

// The aliases the program knows, read from the ini file beside the program (section [Aliasy]:
// NAME=SQLITE:<file> or NAME=ODBC:<dsn or connection string>). A relative SQLite file is relative to
// the program's folder.
class TSqlAliases {
 public:
  void Set(const std::string& name, TSqlAlias alias);
  std::optional<TSqlAlias> Find(const std::string& name) const;   // case-insensitive
  // Parses one alias value ("SQLITE:lhp.sqlite", "ODBC:DSN=LHP"); nullopt when it has neither prefix.
  static std::optional<TSqlAlias> Parse(const std::string& value);

 private:
  std::map<std::string, TSqlAlias> FAliases;   // keyed by upper-cased name
};

// A column of a result: its name as the database gave it and the kind of its values.
struct TSqlColumn {
  std::string Name;
  TFieldType Type = TFieldType::Alpha;
};

// A query's result, held as a list of lines (rows).
class TSqlResult {
 public:
  std::vector<TSqlColumn> Columns;
  std::vector<TRecord> Rows;
  // Rows a query written into the result had no use for: their room serves the next query written into
  // it (never rows of the result).
  std::vector<TRecord> Spare;

  bool Empty() const { return Rows.empty(); }
  // Index of a column by name, ignoring case ("count(*)" works as the database names it); -1 if absent.
  int FindColumn(std::string_view name) const;
  // Index of a column by name; throws ESqlError naming the column when absent.
  int ColumnIndex(std::string_view name) const;

  // Values of row `row`, NULL read as 0 or "".
  const TValue& Value(std::size_t row, std::string_view column) const;
  std::string AsString(std::size_t row, std::string_view column) const;
  long long AsInteger(std::size_t row, std::string_view column) const;
  double AsFloat(std::size_t row, std::string_view column) const;
  // The same conversions of a value taken from a row.
  static std::string AsString(const TValue& v);
  static long long AsInteger(const TValue& v);
  static double AsFloat(const TValue& v);
};

// Bound parameters, in the order of the statement's placeholders.
using TSqlParams = std::vector<TValue>;

class TSqlDatabase {
 public:
  TSqlDatabase();
  ~TSqlDatabase();
  TSqlDatabase(const TSqlDatabase&) = delete;
  TSqlDatabase& operator=(const TSqlDatabase&) = delete;

  // Whether Connect may make the database it is given: an SQLite file that is not there is made
  // (IfMissing: a database about to be made), or refused with nothing made (Never: a database to read
  // or write, as every alias of the program names one). Never reaches an SQLite file through ODBC too:
  // the connection string, or the data source it names, is given "NoCreat=1" (unless it sets NoCreat).
  enum class TCreate { IfMissing, Never };
  // Connects through `alias` with the given login (ignored by SQLite). Throws ESqlError when it fails;
  // the password is never part of an error text.
  void Connect(const TSqlAlias& alias, const std::string& userName = {}, const std::string& password = {},
               TCreate create = TCreate::IfMissing);
  void Disconnect();
  bool Connected() const;
  // Whether the database connected is an SQLite database: an SQLite file, or a database whose ODBC
  // driver says so once connected (SQL_DBMS_NAME), whatever the alias's text holds.
  bool IsSqlite() const;

  // Transactions. Without StartTransaction every statement commits on its own. A commit that the user
  // stops while it waits for a lock rolls the transaction back. `snapshot`: a transaction in which its
  // owner only reads, so that what it reads is one moment of the database (SQLite keeps its read lock
  // from the first query to the end; another program's write waits for it as for any lock).
  void StartTransaction(bool snapshot = false);
  bool InSnapshot() const { return FInTransaction && FSnapshot; }
  // Counts the transactions begun on the connection: tells one from another.
  unsigned long long TransactionSerial() const { return FTransactionSerial; }
  void Commit();
  void Rollback();
  bool InTransaction() const { return FInTransaction; }

  // Runs a statement that returns no rows; answers the number of rows it changed where the driver
  // tells (else -1).
  long long Execute(const std::string& sql, const TSqlParams& params = {});
  // The same for a statement that runs many times in a session (the rows a store writes): it is
  // prepared on its first run and kept, by its text, until the database is disconnected; later runs
  // only bind their values.
  long long ExecutePrepared(const std::string& sql, const TSqlParams& params);
  // Runs a query and returns all its rows. Through ODBC a stop of the command (ui::RequestStop) ends
  // the query between two rows with ui::EPrikazPrerusen.
  TSqlResult Query(const std::string& sql, const TSqlParams& params = {});
  // The same for a query that runs many times in a session (the rows a store reads): on an SQLite file
  // it is prepared on its first run and kept, by its text, until the database is disconnected; later
  // runs only bind their values. The rows, their values and any refusal read as Query gives them.
  TSqlResult QueryPrepared(const std::string& sql, const TSqlParams& params);
  // The same, the columns and rows written into `result` in place of what it held, so that a result
  // used query after query keeps its room (on an SQLite file the room of the rows it held too).
  void QueryPrepared(const std::string& sql, const TSqlParams& params, TSqlResult& result);

  // The widths (in characters) of the text columns of `table` that the database holds no longer text
  // in, by upper-case column name: through ODBC as the driver's catalog (SQLColumns) gives them for its
  // character columns; none for an SQLite file, which keeps a text of any length whatever its column is
  // declared with. A table the catalog does not know gives none. `schema` (empty: any) is the owner
  // of the table where the statements name one ("ZUR.T_POR").
  std::map<std::string, int> TextColumnWidths(const std::string& table, const std::string& schema = {});

 private:
  // Runs `statement` (which calls the driver), waiting for another program's lock as the file comment
  // says; `restartReadOnly`: a transaction that has only read may be begun anew (see there). `sql` is
  // named in the error.
  void Run(const std::function<void()>& statement, bool restartReadOnly, const std::string& sql = {});

  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  bool FInTransaction = false;
  bool FSnapshot = false;
  unsigned long long FTransactionSerial = 0;
};

// Databases open under names, as the stores address them ("ZUR_ORAC", "LHP_ORAC"). Opening a second
// database under a name already in use throws ESqlError.
class TSqlConnections {
 public:
  TSqlDatabase& Open(const std::string& name, const TSqlAlias& alias, const std::string& userName = {},
                     const std::string& password = {});
  // Takes over a database connected elsewhere (e.g. after a login form) under `name`.
  TSqlDatabase& Adopt(const std::string& name, std::unique_ptr<TSqlDatabase> db);
  TSqlDatabase* Find(const std::string& name);   // case-insensitive; nullptr when not open
  void Close(const std::string& name);
  void CloseAll();

 private:
  std::map<std::string, std::unique_ptr<TSqlDatabase>> FOpen;   // keyed by upper-cased name
};

}  // namespace dozizi::db
