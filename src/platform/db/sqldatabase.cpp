// sqldatabase.cpp — SQL databases: SQLite files on SOCI (its sqlite3 backend) and SQLite's own calls,
// databases reached through ODBC by the calls of the driver manager (unixODBC).
//
// The drivers' errors are translated here, once, into ESqlError; above this file only our exception
// travels.
#include "platform/db/sqldatabase.h"

#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>

#include "platform/db/privatefolders.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/sys/program.h"
#include "platform/sys/reads.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::db {
namespace {

std::string Key(const std::string& name) { return sys::Upper(name); }

// Removes every occurrence of `secret` from a driver's message.
std::string Scrub(std::string message, const std::string& secret) {
  if (secret.empty()) return message;
  for (std::size_t pos; (pos = message.find(secret)) != std::string::npos;) message.replace(pos, secret.size(), "***");
  return message;
}

// Removes every occurrence of each secret.
std::string Scrub(std::string message, const std::vector<std::string>& secrets) {
  for (const std::string& s : secrets) message = Scrub(std::move(message), s);
  return message;
}

// The first table a statement names: the word after its first FROM, INTO, UPDATE, JOIN or TABLE
// (without quotes or brackets); empty when there is none.
std::string TableOfStatement(const std::string& sql) {
  const std::string upper = sys::Upper(sql);
  const auto isWordChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
  };
  for (std::size_t i = 0; i < upper.size();) {
    if (!isWordChar(upper[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < upper.size() && isWordChar(upper[end])) ++end;
    const std::string word = upper.substr(i, end - i);
    i = end;
    if (word != "FROM" && word != "INTO" && word != "UPDATE" && word != "JOIN" && word != "TABLE") continue;
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n')) ++i;
    std::size_t start = i;
    if (i < sql.size() && (sql[i] == '"' || sql[i] == '[' || sql[i] == '`')) {
      const char close = sql[i] == '[' ? ']' : sql[i];
      start = ++i;
      while (i < sql.size() && sql[i] != close) ++i;
      return sql.substr(start, i - start);
    }
    while (i < sql.size() && (isWordChar(upper[i]) || sql[i] == '.')) ++i;
    if (i > start) return sql.substr(start, i - start);
  }
  return {};
}

// The columns a refusal of SQLite names after a colon ("UNIQUE constraint failed: ETAZ.VEK, ETAZ.HS"),
// without their table: "VEK, HS".
std::string RefusedColumns(const std::string& text, std::size_t from) {
  std::string out;
  std::size_t end = text.find_first_of("\n(\"", from);
  if (end == std::string::npos) end = text.size();
  std::string list = text.substr(from, end - from);
  while (!list.empty() && list.back() == ' ') list.pop_back();
  for (std::size_t at = 0; at < list.size();) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    std::string column = list.substr(at, comma - at);
    while (!column.empty() && column.front() == ' ') column.erase(0, 1);
    if (const std::size_t dot = column.rfind('.'); dot != std::string::npos) column.erase(0, dot + 1);
    out += (out.empty() ? "" : ", ") + column;
    at = comma + 1;
  }
  return out;
}

// The driver's refusal, as Run translates SOCI's errors: the driver's message and SQL state, and the
// driver's own code of the first diagnostic record (SQLite's result code where the database is SQLite).
class EOdbcChyba : public soci::soci_error {
 public:
  EOdbcChyba(const std::string& message, std::string state, SQLINTEGER native, bool sqlite)
      : soci::soci_error(message), FState(std::move(state)), FNative(native), FSqlite(sqlite) {}
  const std::string& State() const { return FState; }
  // SQLite's primary result code of the refusal; -1 where the database is no SQLite database.
  int SqliteCode() const { return FSqlite ? static_cast<int>(FNative & 0xFF) : -1; }

 private:
  std::string FState;
  SQLINTEGER FNative = 0;
  bool FSqlite = false;
};

// SQLite's primary result code of a refusal, from its own calls or from its ODBC driver; -1 for a
// refusal of another database.
int SqliteResult(const soci::soci_error& e) {
  if (const auto* lite = dynamic_cast<const soci::sqlite3_soci_error*>(&e)) return lite->result() & 0xFF;
  if (const auto* odbc = dynamic_cast<const EOdbcChyba*>(&e)) return odbc->SqliteCode();
  return -1;
}

// What a refused write tells (SQLite's codes, or the words SQLite and its ODBC driver use): a row whose
// key (a unique index) another row holds; a row a rule of the database refused (a trigger, a check, a
// foreign key, a column that takes no NULL); a database that cannot grow (its disk full, or the most
// pages it may have), told as a full disk.
void RefusalFacts(const soci::soci_error& e, const std::string& text, TDbErrorFacts& facts) {
  const int rc = SqliteResult(e);
  // ODBC's SQL states of class 23 are refusals by a rule of the database, whatever the database
  const auto* odbc = dynamic_cast<const EOdbcChyba*>(&e);
  const bool integrity = odbc != nullptr && odbc->State().rfind("23", 0) == 0;
  const std::size_t unique = text.find("UNIQUE constraint failed: ");
  if (rc == SQLITE_FULL || text.find("database or disk is full") != std::string::npos) {
    facts.Fault = TDbFault::CannotWrite;
    facts.SystemError = ENOSPC;
  } else if (unique != std::string::npos) {
    facts.Fault = TDbFault::KeyViolation;
    facts.Field = RefusedColumns(text, unique + std::string_view("UNIQUE constraint failed: ").size());
  } else if (rc == SQLITE_CONSTRAINT || integrity || text.find("constraint failed") != std::string::npos) {
    facts.Fault = TDbFault::Refused;
    if (const std::size_t null = text.find("NOT NULL constraint failed: "); null != std::string::npos)
      facts.Field = RefusedColumns(text, null + std::string_view("NOT NULL constraint failed: ").size());
  }
}

// Our error for a driver's: the message without the password, and the database and table it concerns.
// A database file SQLite cannot read as a database is damaged.
ESqlError DriverError(const soci::soci_error& e, const std::vector<std::string>& secrets, const std::string& database,
                      const std::string& sql) {
  TDbErrorFacts facts;
  facts.Database = database;
  facts.Table = TableOfStatement(sql);
  if (const int rc = SqliteResult(e); rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) facts.Fault = TDbFault::Damaged;
  // The driver's own message, without the values bound to the statement that SOCI's what() lists.
  const std::string text = e.get_error_message();
  if (text.find("database disk image is malformed") != std::string::npos ||
      text.find("file is not a database") != std::string::npos)
    facts.Fault = TDbFault::Damaged;
  // SQLite names a missing table or column after a colon ("no such column: ZAKM").
  const auto named = [&text](const char* what) -> std::optional<std::string> {
    const std::size_t at = text.find(what);
    if (at == std::string::npos) return std::nullopt;
    std::size_t from = at + std::string_view(what).size(), to = from;
    while (to < text.size() && text[to] != ' ' && text[to] != '"' && text[to] != '\n') ++to;
    return text.substr(from, to - from);
  };
  if (facts.Fault == TDbFault::Other) {
    if (const auto table = named("no such table: ")) {
      facts.Fault = TDbFault::MissingTable;
      facts.Table = *table;
    } else if (const auto column = named("no such column: ")) {
      facts.Fault = TDbFault::MissingField;
      facts.Field = *column;
    } else if (const int rc = SqliteResult(e); rc == SQLITE_BUSY || rc == SQLITE_LOCKED ||
                                                text.find("database is locked") != std::string::npos) {
      // another program holds a lock the statement needs (its ODBC driver's wait ended too)
      facts.Fault = TDbFault::Busy;
    } else {
      RefusalFacts(e, text, facts);
    }
  }
  std::string message = text;
  if (!sql.empty()) message += " while executing \"" + sql + "\"";
  return ESqlError(Scrub(message, secrets), std::move(facts));
}

// True when SQLite refused because another connection holds a lock it needs.
bool IsSqliteBusy(const soci::soci_error& e) {
  const auto* s = dynamic_cast<const soci::sqlite3_soci_error*>(&e);
  return s != nullptr && (s->result() & 0xff) == SQLITE_BUSY;
}

// The same for SQLite reached through its ODBC driver, once the driver's own wait has ended: SQLite's
// code the driver gives as its own ("busy", or "locked" for a table of a shared cache).
bool IsOdbcSqliteBusy(const soci::soci_error& e) {
  const auto* o = dynamic_cast<const EOdbcChyba*>(&e);
  return o != nullptr && (o->SqliteCode() == SQLITE_BUSY || o->SqliteCode() == SQLITE_LOCKED);
}

// The wait of one SQLite connection for another program's lock. SQLite calls the busy handler while it
// may wait; the handler pauses in short slices and gives up at the limit, so that the user can be asked
// outside the driver (the statement then runs again, or the command stops).
struct TSqliteWait {
  sqlite_api::sqlite3* Conn = nullptr;
  bool Called = false;       // the handler was called during the statement
  bool GaveUp = false;       // ... and gave up at the limit
  bool OthersRead = false;   // we hold the write lock and wait for other programs' reading to end
  bool Stopped = false;      // ... and gave up at the user's Stop
  std::chrono::steady_clock::time_point Deadline;
  std::chrono::microseconds Pause{0};
  std::optional<TWaitPauses> Pauses;   // the window's events while it waits

  void Reset() { Called = GaveUp = OthersRead = Stopped = false; }
};

int BusyHandler(void* arg, int count) {
  TSqliteWait& w = *static_cast<TSqliteWait*>(arg);
  if (count == 0) PauseAtLockStep("wait for the database");
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) {
    w.Called = true;
    w.Deadline = now + LockWaitLimit();
    w.Pause = std::chrono::microseconds(500);
    w.OthersRead = sqlite_api::sqlite3_txn_state(w.Conn, nullptr) == SQLITE_TXN_WRITE;
    w.Pauses.emplace();
  }
  if (now >= w.Deadline) {
    w.GaveUp = true;
    return 0;
  }
  std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(w.Pause, w.Deadline - now));
  w.Pause = std::min(w.Pause * 2, std::chrono::microseconds(20000));
  // The driver calls this: a Stop ends the wait as the limit does, and the statement's caller tells it.
  if (w.Pauses->StopCame()) {
    w.Stopped = w.GaveUp = true;
    return 0;
  }
  return 1;
}

// Tells the user that another program keeps the database locked and asks whether to wait on; stopping
// throws EPrikazPrerusen.
void AskToWaitForDatabase(const std::string& file, bool othersRead) {
  std::string text = othersRead ? "Z databáze \"" + file +
                                      "\" čte jiný program a dokud čtení neskončí, nelze do ní zapsat změny"
                                : "Databázi \"" + file + "\" drží zamčenou pro zápis jiný program";
  text += " (který, to databáze neřekne).\n\nČekat na ni dál, nebo příkaz ukončit?";
  if (AskToWaitOn(text, "Databáze je zamčená")) return;
  throw ui::EPrikazPrerusen("Příkaz byl ukončen: databázi \"" + file + "\" drží zamčenou jiný program.");
}

// A connection string with "NoCreat=1" added, so that the ODBC driver for SQLite refuses a database file
// that is not there instead of making it; one that sets NoCreat itself as it is. The key goes to every
// connection string, whatever its driver: which driver a data source of the driver manager's settings
// leads to is known only once connected, and a driver that has no such key connects anyway (ODBC's
// warning 01S00, an attribute it does not know).
std::string BezVytvoreni(const std::string& conn) {
  const std::string velke = sys::UpperAscii(conn);
  for (std::size_t at = 0; (at = velke.find("NOCREAT", at)) != std::string::npos; at += 7) {
    std::size_t pred = at;
    while (pred > 0 && (velke[pred - 1] == ' ' || velke[pred - 1] == '\t')) --pred;
    std::size_t po = at + 7;
    while (po < velke.size() && (velke[po] == ' ' || velke[po] == '\t')) ++po;
    if ((pred == 0 || velke[pred - 1] == ';') && po < velke.size() && velke[po] == '=') return conn;
  }
  return conn + (conn.empty() || conn.back() == ';' ? "" : ";") + "NoCreat=1";
}

// Quotes an ODBC connection-string value when it holds characters that would end it.
std::string OdbcValue(const std::string& v) {
  if (v.find_first_of(";{}") == std::string::npos) return v;
  std::string out = "{";
  for (char c : v) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

// ------------------------------------------------------------------------------------ SQLite results
//
// SQLite keeps each value with its own storage class, whatever the column was declared as: a column
// declared "integer" may hold a text or a blob, one declared "date" any text at all. Results of an
// SQLite file are therefore read value by value as SQLite holds them, through the session's own
// connection: SOCI would convert every value to the declared type, reading a text in an integer
// column as 0 and refusing the whole result at a date text of another form. A date is no kind of its
// own here: a column declared "date" gives its texts as texts and its numbers as numbers, so that
// whoever reads dates reads them by one rule whatever the column was declared as.

namespace sq = sqlite_api;

// A date and time as an SQLite database keeps it: "yyyy-mm-dd hh:mm:ss", the year in four digits, as
// the readers of dates take it back (a year before 1000 too).
std::string SqliteTmText(int year, int month, int day, std::int32_t ms) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, ms / 3600000, ms / 60000 % 60,
                ms / 1000 % 60);
  return buf;
}

// A bound value as it is bound for SQLite (dates and times as their text above).
struct TSqliteBound {
  enum class TKind { Null, Integer, Float, Text } Kind = TKind::Null;
  long long Integer = 0;
  double Float = 0;
  std::string Text;
};

TSqliteBound SqliteBound(const TValue& v) {
  TSqliteBound b;
  if (IsNull(v)) return b;
  if (const auto* x = std::get_if<bool>(&v)) b.Kind = TSqliteBound::TKind::Integer, b.Integer = *x ? 1 : 0;
  else if (const auto* i = std::get_if<int64_t>(&v)) b.Kind = TSqliteBound::TKind::Integer, b.Integer = *i;
  else if (const auto* d = std::get_if<double>(&v)) b.Kind = TSqliteBound::TKind::Float, b.Float = *d;
  else if (const auto* s = std::get_if<std::string>(&v)) b.Kind = TSqliteBound::TKind::Text, b.Text = *s;
  else if (const auto* bytes = std::get_if<TBytes>(&v)) b.Kind = TSqliteBound::TKind::Text, b.Text = bytes->Data;
  else if (const auto* date = std::get_if<TDate>(&v)) b.Kind = TSqliteBound::TKind::Text, b.Text = SqliteTmText(date->Year, date->Month, date->Day, 0);
  else if (const auto* time = std::get_if<TTime>(&v)) b.Kind = TSqliteBound::TKind::Text, b.Text = SqliteTmText(1900, 1, 1, time->Milliseconds);
  else if (const auto* ts = std::get_if<TTimestamp>(&v))
    b.Kind = TSqliteBound::TKind::Text, b.Text = SqliteTmText(ts->Date.Year, ts->Date.Month, ts->Date.Day, ts->Time.Milliseconds);
  else if (const auto* bcd = std::get_if<TBcd>(&v)) b.Kind = TSqliteBound::TKind::Text, b.Text = bcd->Text;
  return b;
}

// Storage for bound values: SOCI binds by reference, so values must stay put until execution ends.
struct TBinder {
  std::deque<std::string> Strings;
  std::deque<long long> Integers;
  std::deque<double> Floats;
  std::deque<soci::indicator> Indicators;

  void Bind(soci::statement& st, const TValue& v) {
    const TSqliteBound b = SqliteBound(v);
    Indicators.push_back(b.Kind == TSqliteBound::TKind::Null ? soci::i_null : soci::i_ok);
    switch (b.Kind) {
      case TSqliteBound::TKind::Integer:
        Integers.push_back(b.Integer);
        st.exchange(soci::use(Integers.back(), Indicators.back()));
        break;
      case TSqliteBound::TKind::Float:
        Floats.push_back(b.Float);
        st.exchange(soci::use(Floats.back(), Indicators.back()));
        break;
      case TSqliteBound::TKind::Null:
      case TSqliteBound::TKind::Text:
        Strings.push_back(b.Text);
        st.exchange(soci::use(Strings.back(), Indicators.back()));
        break;
    }
  }
};

// SQLite's refusal as SOCI's SQLite backend raises it (its result code kept, so that a busy database is
// waited for as for any other statement); the statement's text is added where it is reported, the
// bound values never.
[[noreturn]] void ThrowSqlite(sq::sqlite3* conn, const char* where, int rc) {
  throw soci::sqlite3_soci_error(std::string("sqlite3_statement_backend::") + where + ": " + sq::sqlite3_errmsg(conn), rc);
}

struct TSqliteStatementCloser {
  void operator()(sq::sqlite3_stmt* s) const noexcept { sq::sqlite3_finalize(s); }
};

using TSqliteStatement = std::unique_ptr<sq::sqlite3_stmt, TSqliteStatementCloser>;

std::vector<TSqliteBound> SqliteBoundParams(const TSqlParams& params) {
  std::vector<TSqliteBound> bound;
  bound.reserve(params.size());
  for (const auto& p : params) bound.push_back(SqliteBound(p));
  return bound;
}

TSqliteStatement SqlitePrepare(sq::sqlite3* conn, const std::string& sql) {
  sq::sqlite3_stmt* raw = nullptr;
  if (const int rc = sq::sqlite3_prepare_v2(conn, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
      rc != SQLITE_OK) {
    sq::sqlite3_finalize(raw);
    ThrowSqlite(conn, "prepare", rc);
  }
  return TSqliteStatement(raw);
}

// Binds the values to a prepared statement (fresh or reset) and reads all its rows. `stepFailed`, when
// given, is set instead of throwing when the first step fails before any row (a kept statement whose
// table changed since it was prepared is then prepared anew, so that the refusal reads as it did).
// The rows `result` held before, and its spare rows, lend their room to the rows read (a result read
// query after query need not allocate every row anew); it holds the rows read, and only them, however
// the run ends.
void SqliteRun(sq::sqlite3* conn, sq::sqlite3_stmt* raw, const std::vector<TSqliteBound>& bound, TSqlResult& result,
               bool* stepFailed = nullptr) {
  for (std::size_t i = 0; i < bound.size(); ++i) {
    const int at = static_cast<int>(i + 1);
    const TSqliteBound& b = bound[i];
    int rc = SQLITE_OK;
    switch (b.Kind) {
      case TSqliteBound::TKind::Null: rc = sq::sqlite3_bind_null(raw, at); break;
      case TSqliteBound::TKind::Integer: rc = sq::sqlite3_bind_int64(raw, at, b.Integer); break;
      case TSqliteBound::TKind::Float: rc = sq::sqlite3_bind_double(raw, at, b.Float); break;
      case TSqliteBound::TKind::Text:
        rc = sq::sqlite3_bind_text(raw, at, b.Text.data(), static_cast<int>(b.Text.size()), SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK) ThrowSqlite(conn, "bind", rc);
  }
  std::size_t rows = 0;
  // The rows read so far, and only them, when the run ends.
  struct TRowsRead {
    TSqlResult& Result;
    const std::size_t& Rows;
    ~TRowsRead() {
      // The rows beyond keep their room for the next query written into the result.
      try {
        for (std::size_t i = Rows; i < Result.Rows.size(); ++i)
          if (Result.Rows[i].capacity() != 0) Result.Spare.push_back(std::move(Result.Rows[i]));
      } catch (const std::bad_alloc&) {
        // their room is let go of instead
      }
      Result.Rows.resize(Rows);
    }
  } const rowsRead{result, rows};
  const int columns = sq::sqlite3_column_count(raw);
  const auto ncolumns = static_cast<std::size_t>(columns);
  result.Columns.resize(ncolumns);
  for (int i = 0; i < columns; ++i) {
    const char* name = sq::sqlite3_column_name(raw, i);
    TSqlColumn& column = result.Columns[static_cast<std::size_t>(i)];
    // A result read query after query mostly holds the names already.
    if (column.Name != (name ? name : "")) column.Name.assign(name ? name : "");
    column.Type = TFieldType::Alpha;
  }
  for (;;) {
    const int rc = sq::sqlite3_step(raw);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      if (stepFailed && rows == 0 && (rc == SQLITE_ERROR || rc == SQLITE_SCHEMA)) {
        *stepFailed = true;
        return;
      }
      ThrowSqlite(conn, "loadOne", rc);
    }
    if (rows == result.Rows.size()) {
      if (result.Spare.empty()) {
        result.Rows.emplace_back();
      } else {
        result.Rows.push_back(std::move(result.Spare.back()));
        result.Spare.pop_back();
      }
    }
    TRecord& rec = result.Rows[rows];
    // The row's values are written over those it held: a text over a text keeps its room.
    rec.resize(ncolumns);
    for (int i = 0; i < columns; ++i) {
      TSqlColumn& column = result.Columns[static_cast<std::size_t>(i)];
      TValue& value = rec[static_cast<std::size_t>(i)];
      // The column's value is taken once and read as the column functions read it (a connection
      // of ours is used by the thread that made it only, see SqliteBezZamku).
      sq::sqlite3_value* v = sq::sqlite3_column_value(raw, i);
      switch (sq::sqlite3_value_type(v)) {
        case SQLITE_INTEGER: {
          // A value of the kind the row held is written over, not made anew.
          const auto i = static_cast<int64_t>(sq::sqlite3_value_int64(v));
          if (auto* held = std::get_if<int64_t>(&value)) *held = i;
          else value.emplace<int64_t>(i);
          column.Type = TFieldType::Long;
          break;
        }
        case SQLITE_FLOAT: {
          const double d = sq::sqlite3_value_double(v);
          if (auto* held = std::get_if<double>(&value)) *held = d;
          else value.emplace<double>(d);
          column.Type = TFieldType::Number;
          break;
        }
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sq::sqlite3_value_text(v));
          const auto bytes = static_cast<std::size_t>(sq::sqlite3_value_bytes(v));
          column.Type = TFieldType::Alpha;
          if (auto* held = std::get_if<std::string>(&value)) {
            // appended to the emptied text: its room is kept, without assign's checks for overlap
            held->clear();
            if (bytes > 0) held->append(text, bytes);
          } else {
            value.emplace<std::string>(text ? text : "", bytes);
          }
          break;
        }
        case SQLITE_BLOB: {
          const auto* data = static_cast<const char*>(sq::sqlite3_value_blob(v));
          value.emplace<TBytes>(TBytes{std::string(data ? data : "", static_cast<std::size_t>(sq::sqlite3_value_bytes(v)))});
          column.Type = TFieldType::Blob;
          break;
        }
        default:
          if (!IsNull(value)) value.emplace<std::monostate>();
          break;
      }
    }
    ++rows;
  }
}

TSqlResult SqliteQuery(sq::sqlite3* conn, const std::string& sql, const TSqlParams& params) {
  const std::vector<TSqliteBound> bound = SqliteBoundParams(params);
  const TSqliteStatement st = SqlitePrepare(conn, sql);
  TSqlResult result;
  SqliteRun(conn, st.get(), bound, result);
  return result;
}

// Resets a kept statement after its run, whatever the run's end, and lets go of its values.
struct TSqliteResetGuard {
  sq::sqlite3_stmt* Statement;
  ~TSqliteResetGuard() {
    sq::sqlite3_reset(Statement);
    sq::sqlite3_clear_bindings(Statement);
  }
};

// ---------------------------------------------------------------------------------------------- ODBC
//
// A database reached through ODBC is worked with by the driver's calls themselves, on a connection of
// our own: its statements, its transactions and its end. A refusal is read from the driver's own
// diagnostics (its message, its SQL state and its own code); none of it escapes a destructor.
//
// A query reads its rows one at a time, so that the command may be stopped between two rows. Each
// value is asked for as a text, in pieces of any length, and read by the kind of its column: a column
// of texts gives texts, a binary column bytes, any other column (numbers, dates, and what a driver
// cannot tell) a whole number for a text of one ("-12"), a real for a text of a number with a fraction
// or an exponent ("2.5", "1.0e+300"), and the text itself for anything else, so that a date gives the
// text the database holds, read by the one rule of its reader whatever the column was declared as.
//
// SQLite keeps each value with its own storage class, whatever its column was declared as, and its
// ODBC driver gives every value as SQLite's text of it: a text up to its first NUL byte, a real with
// 15 significant digits, and a column typed by its first row (a text "1e3" below a number reads as a
// number). A query of an SQLite database therefore asks SQLite itself for each value's storage class
// and an exact text of it (a whole number in digits, a real as below, a text or bytes in
// hexadecimal), and the value reads as through the SQLite file.
//
// SQLite's own text of a real is not always the nearest one: far from 1 its digits stray by up to half
// a step of the real's last bit (the largest real in 17 digits reads one step lower). Near 1 (from
// 2^-300 to 2^300) its 20 significant digits are a thousand times closer than that. A real is therefore
// first brought there by a power of two 2^300 at a time, which changes no bit of it, and given as those
// digits and the power: "r<digits>p<n>" is <digits> × 2^n.

struct TOdbcStatementCloser {
  void operator()(SQLHSTMT s) const noexcept { SQLFreeHandle(SQL_HANDLE_STMT, s); }
};
using TOdbcStatement = std::unique_ptr<std::remove_pointer_t<SQLHSTMT>, TOdbcStatementCloser>;

// The diagnostics of `handle` (its records one after another) as our error of the step `where`.
EOdbcChyba OdbcChyba(SQLSMALLINT type, SQLHANDLE handle, const char* where, bool sqlite) {
  std::string message = std::string("odbc ") + where + ": ";
  std::string state;
  SQLINTEGER native = 0;
  std::vector<SQLCHAR> text(SQL_MAX_MESSAGE_LENGTH + 1);
  for (SQLSMALLINT record = 1; record <= 8; ++record) {
    SQLCHAR recordState[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER recordNative = 0;
    SQLSMALLINT length = 0;
    const auto read = [&] {
      return SQLGetDiagRec(type, handle, record, recordState, &recordNative, text.data(),
                           static_cast<SQLSMALLINT>(std::min<std::size_t>(text.size(), 32767)), &length);
    };
    SQLRETURN rc = read();
    if (rc == SQL_SUCCESS_WITH_INFO && static_cast<std::size_t>(length) >= text.size()) {
      text.resize(static_cast<std::size_t>(length) + 1);
      rc = read();
    }
    if (!SQL_SUCCEEDED(rc)) break;
    if (record == 1) {
      state = reinterpret_cast<const char*>(recordState);
      native = recordNative;
    } else {
      message += "; ";
    }
    const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)), text.size() - 1);
    message.append(reinterpret_cast<const char*>(text.data()), shown);
    message += std::string(" (SQL state ") + reinterpret_cast<const char*>(recordState) + ")";
  }
  if (state.empty()) message += "the driver gave no reason";
  return EOdbcChyba(message, state, native, sqlite);
}

// A connection through the driver manager: its handles, and whether the database is SQLite.
struct TOdbcSpojeni {
  SQLHENV Env = SQL_NULL_HENV;
  SQLHDBC Dbc = SQL_NULL_HDBC;
  bool Sqlite = false;
  // Statements prepared once for the session (the rows a store writes), by text.
  std::map<std::string, TOdbcStatement, std::less<>> Pripravene;
  // The queries of an SQLite database as they are run (see above), prepared once, and the names of
  // their columns, by the query's text; forgotten whenever a statement may have changed the tables.
  struct TDotazSqlite {
    TOdbcStatement Prikaz;
    std::vector<std::string> Sloupce;
  };
  std::unordered_map<std::string, TDotazSqlite> DotazySqlite;
  // The text encoding of an SQLite database ("UTF-8", "UTF-16le", "UTF-16be"), in which hex() gives a
  // text's bytes; asked for at the first query that needs it.
  std::string KodovaniSqlite;

  TOdbcSpojeni() = default;
  TOdbcSpojeni(const TOdbcSpojeni&) = delete;
  TOdbcSpojeni& operator=(const TOdbcSpojeni&) = delete;
  ~TOdbcSpojeni() { Odpoj(); }

  [[noreturn]] void Chyba(const char* where) const { throw OdbcChyba(SQL_HANDLE_DBC, Dbc, where, Sqlite); }

  void Pripoj(const std::string& connection) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &Env))) {
      Env = SQL_NULL_HENV;
      throw soci::soci_error("odbc connect: the driver manager gave no environment");
    }
    if (!SQL_SUCCEEDED(SQLSetEnvAttr(Env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
      const EOdbcChyba chyba = OdbcChyba(SQL_HANDLE_ENV, Env, "connect", false);
      Odpoj();
      throw chyba;
    }
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, Env, &Dbc))) {
      Dbc = SQL_NULL_HDBC;
      const EOdbcChyba chyba = OdbcChyba(SQL_HANDLE_ENV, Env, "connect", false);
      Odpoj();
      throw chyba;
    }
    std::vector<SQLCHAR> text(connection.begin(), connection.end());
    text.push_back(0);
    if (!SQL_SUCCEEDED(SQLDriverConnect(Dbc, nullptr, text.data(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
      const EOdbcChyba chyba = OdbcChyba(SQL_HANDLE_DBC, Dbc, "connect", false);
      SQLFreeHandle(SQL_HANDLE_DBC, Dbc);
      Dbc = SQL_NULL_HDBC;
      Odpoj();
      throw chyba;
    }
    SQLCHAR dbms[64] = {};
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(Dbc, SQL_DBMS_NAME, dbms, sizeof dbms, &length)))
      Sqlite = sys::UpperAscii(reinterpret_cast<const char*>(dbms)) == "SQLITE";
  }

  // Lets go of the connection, never throwing: a transaction left open ends rolled back with it. A
  // driver that keeps the connection whatever it is told keeps its handles until the program ends.
  void Odpoj() noexcept {
    Pripravene.clear();
    DotazySqlite.clear();
    if (Dbc != SQL_NULL_HDBC) {
      bool odpojeno = SQL_SUCCEEDED(SQLDisconnect(Dbc));
      if (!odpojeno) {
        // the driver refuses to end a connection with a transaction open
        try {
          Vrat();
        } catch (...) {
        }
        odpojeno = SQL_SUCCEEDED(SQLDisconnect(Dbc));
      }
      if (odpojeno) SQLFreeHandle(SQL_HANDLE_DBC, Dbc);
      Dbc = SQL_NULL_HDBC;
      if (!odpojeno) Env = SQL_NULL_HENV;
    }
    if (Env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, Env);
    Env = SQL_NULL_HENV;
  }

  TOdbcStatement Prikaz() const {
    SQLHSTMT raw = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, Dbc, &raw))) Chyba("statement");
    return TOdbcStatement(raw);
  }

  // Transactions as ODBC has them: without a transaction every statement commits on its own.
  void Zacni() {
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(Dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                         SQL_IS_UINTEGER)))
      Chyba("begin");
  }
  void Potvrd() {
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, Dbc, SQL_COMMIT))) Chyba("commit");
    SamoPotvrzeni("commit");
  }
  void Vrat() {
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, Dbc, SQL_ROLLBACK))) {
      const EOdbcChyba chyba = OdbcChyba(SQL_HANDLE_DBC, Dbc, "rollback", Sqlite);
      if (!Sqlite) throw chyba;
      // SQLite ends a transaction itself when a write meets a full disk, and its driver, which still
      // holds the transaction open, has no transaction of SQLite's left to roll back (and refuses to
      // end the connection). A transaction begun anew in the database lets the driver end its own.
      if (SQLHSTMT st = SQL_NULL_HSTMT; SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, Dbc, &st))) {
        SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>("BEGIN")), SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
      }
      if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, Dbc, SQL_ROLLBACK))) throw chyba;
    }
    SamoPotvrzeni("rollback");
  }
  void SamoPotvrzeni(const char* where) {
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(Dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                                         SQL_IS_UINTEGER)))
      Chyba(where);
  }
};

// How a column's values are asked for and read.
enum class TOdbcForm { Text, Bytes, Number };

TOdbcForm OdbcForm(SQLSMALLINT type) {
  switch (type) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_GUID:
      return TOdbcForm::Text;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return TOdbcForm::Bytes;
    default:
      return TOdbcForm::Number;
  }
}

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A text of a number column as the value it stands for (see above).
void OdbcNumberText(std::string&& text, TValue& value, TFieldType& type) {
  std::string_view t = text;
  const std::string_view unsigned_ = !t.empty() && t[0] == '-' ? t.substr(1) : t;
  if (Digits(unsigned_) && (unsigned_.size() == 1 || unsigned_[0] != '0')) {
    long long i = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
    if (ec == std::errc() && end == t.data() + t.size()) {
      value.emplace<int64_t>(i);
      type = TFieldType::Long;
      return;
    }
  }
  // digits, a fraction and an exponent, at least one of the last two
  const std::size_t e = unsigned_.find_first_of("eE");
  const std::string_view mantissa = unsigned_.substr(0, e);
  const std::size_t dot = mantissa.find('.');
  bool number = e != std::string_view::npos || dot != std::string_view::npos;
  if (dot == std::string_view::npos) number = number && Digits(mantissa);
  else
    number = number && (mantissa.size() > 1) && (dot == 0 || Digits(mantissa.substr(0, dot))) &&
             (dot + 1 == mantissa.size() || Digits(mantissa.substr(dot + 1)));
  if (number && e != std::string_view::npos) {
    std::string_view exponent = unsigned_.substr(e + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
    number = Digits(exponent);
  }
  if (number) {
    double d = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec == std::errc() && end == t.data() + t.size()) {
      value.emplace<double>(d);
      type = TFieldType::Number;
      return;
    }
  }
  value.emplace<std::string>(std::move(text));
  type = TFieldType::Alpha;
}

// One value of the current row, in pieces of `buffer`'s size; false for NULL.
bool OdbcData(const TOdbcSpojeni& c, SQLHSTMT st, SQLUSMALLINT column, bool bytes, std::vector<char>& buffer,
              std::string& out) {
  out.clear();
  const SQLSMALLINT ctype = bytes ? SQL_C_BINARY : SQL_C_CHAR;
  // A text piece ends with a NUL the driver adds, which is not part of the value.
  const std::size_t room = bytes ? buffer.size() : buffer.size() - 1;
  for (;;) {
    SQLLEN length = 0;
    const SQLRETURN rc = SQLGetData(st, column, ctype, buffer.data(), static_cast<SQLLEN>(buffer.size()), &length);
    if (rc == SQL_NO_DATA) return true;   // the value's last piece was read before
    if (!SQL_SUCCEEDED(rc)) throw OdbcChyba(SQL_HANDLE_STMT, st, "fetch", c.Sqlite);
    if (length == SQL_NULL_DATA) return false;
    if (length != SQL_NO_TOTAL && length >= 0 && static_cast<std::size_t>(length) <= room) {
      out.append(buffer.data(), static_cast<std::size_t>(length));
      return true;
    }
    out.append(buffer.data(), room);   // a piece: more follows
  }
}

// Binds `params` to the statement; their values are kept in `slots` until it has run.
struct TOdbcSlot {
  SQLLEN Length = 0;
  SQLBIGINT Integer = 0;
  double Float = 0;
  std::string Text;
  SQL_TIMESTAMP_STRUCT Time{};
};

void OdbcBind(const TOdbcSpojeni& c, SQLHSTMT st, const TSqlParams& params, std::vector<TOdbcSlot>& slots) {
  slots.assign(params.size(), {});
  for (std::size_t i = 0; i < params.size(); ++i) {
    const TValue& v = params[i];
    TOdbcSlot& s = slots[i];
    const auto at = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc = SQL_SUCCESS;
    const auto text = [&](std::string t) {
      s.Text = std::move(t);
      s.Length = static_cast<SQLLEN>(s.Text.size());
      return SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, std::max<SQLULEN>(s.Text.size(), 1), 0,
                              s.Text.data(), s.Length, &s.Length);
    };
    if (IsNull(v)) {
      rc = text({});
      s.Length = SQL_NULL_DATA;
    } else if (const auto* b = std::get_if<bool>(&v)) {
      s.Integer = *b ? 1 : 0;
      rc = SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &s.Integer, 0, &s.Length);
    } else if (const auto* i = std::get_if<int64_t>(&v)) {
      s.Integer = *i;
      rc = SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &s.Integer, 0, &s.Length);
    } else if (const auto* d = std::get_if<double>(&v)) {
      s.Float = *d;
      rc = SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &s.Float, 0, &s.Length);
    } else if (const auto* t = std::get_if<std::string>(&v)) {
      rc = text(*t);
    } else if (const auto* bytes = std::get_if<TBytes>(&v)) {
      rc = text(bytes->Data);
    } else if (const auto* bcd = std::get_if<TBcd>(&v)) {
      rc = text(bcd->Text);
    } else if (c.Sqlite) {
      // An SQLite database keeps a date as the text the SQLite file is given ("yyyy-mm-dd hh:mm:ss"),
      // whatever the route; its driver would write a timestamp with milliseconds.
      rc = text(SqliteBound(v).Text);
    } else {
      // dates and times as a timestamp
      const TDate* date = std::get_if<TDate>(&v);
      std::int32_t ms = 0;
      if (const auto* ts = std::get_if<TTimestamp>(&v)) date = &ts->Date, ms = ts->Time.Milliseconds;
      if (const auto* time = std::get_if<TTime>(&v)) s.Time.year = 1900, s.Time.month = 1, s.Time.day = 1, ms = time->Milliseconds;
      if (date)
        s.Time.year = static_cast<SQLSMALLINT>(date->Year), s.Time.month = static_cast<SQLUSMALLINT>(date->Month),
        s.Time.day = static_cast<SQLUSMALLINT>(date->Day);
      s.Time.hour = static_cast<SQLUSMALLINT>(ms / 3600000);
      s.Time.minute = static_cast<SQLUSMALLINT>(ms / 60000 % 60);
      s.Time.second = static_cast<SQLUSMALLINT>(ms / 1000 % 60);
      rc = SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, &s.Time, 0,
                            &s.Length);
    }
    if (!SQL_SUCCEEDED(rc)) throw OdbcChyba(SQL_HANDLE_STMT, st, "bind", c.Sqlite);
  }
}

// The number of rows a statement changed, where the driver tells it (else -1).
long long OdbcChanged(SQLHSTMT st) {
  SQLLEN changed = -1;
  if (!SQL_SUCCEEDED(SQLRowCount(st, &changed))) return -1;
  return changed;
}

// Whether a statement is one that writes rows only (INSERT, UPDATE, DELETE): any other may change
// the tables themselves.
bool ZapisRadku(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n' || sql[i] == '(')) ++i;
  std::size_t end = i;
  while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
  const std::string word = sys::UpperAscii(std::string(sql.substr(i, end - i)));
  return word == "INSERT" || word == "UPDATE" || word == "DELETE";
}

// Whether a statement is a SELECT (its first word).
bool JeVyber(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n')) ++i;
  return sql.size() - i >= 6 && sys::UpperAscii(std::string(sql.substr(i, 6))) == "SELECT" &&
         (sql.size() - i == 6 || !std::isalnum(static_cast<unsigned char>(sql[i + 6])));
}

// A statement's text as the driver's calls take it.
SQLCHAR* OdbcText(const std::string& sql) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())); }

// `sql` run with `params` on a new statement of the connection (its rows, if any, not yet fetched).
TOdbcStatement OdbcRun(const TOdbcSpojeni& c, const std::string& sql, const TSqlParams& params) {
  TOdbcStatement st = c.Prikaz();
  std::vector<TOdbcSlot> slots;
  OdbcBind(c, st.get(), params, slots);
  if (const SQLRETURN rc = SQLExecDirect(st.get(), OdbcText(sql), static_cast<SQLINTEGER>(sql.size()));
      !SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
    throw OdbcChyba(SQL_HANDLE_STMT, st.get(), "execute", c.Sqlite);
  SQLFreeStmt(st.get(), SQL_RESET_PARAMS);   // the values bound were this run's
  return st;
}

// `sql` prepared on a new statement of the connection.
TOdbcStatement OdbcPrepare(const TOdbcSpojeni& c, const std::string& sql) {
  TOdbcStatement st = c.Prikaz();
  if (!SQL_SUCCEEDED(SQLPrepare(st.get(), OdbcText(sql), static_cast<SQLINTEGER>(sql.size()))))
    throw OdbcChyba(SQL_HANDLE_STMT, st.get(), "prepare", c.Sqlite);
  return st;
}

// Runs a statement that returns no rows.
long long OdbcExecute(TOdbcSpojeni& c, const std::string& sql, const TSqlParams& params) {
  if (!ZapisRadku(sql)) c.DotazySqlite.clear();
  return OdbcChanged(OdbcRun(c, sql, params).get());
}

// The same, the statement prepared on its first run and kept by its text; a refused run drops it.
long long OdbcExecutePrepared(TOdbcSpojeni& c, const std::string& sql, const TSqlParams& params) {
  if (!ZapisRadku(sql)) return OdbcExecute(c, sql, params);
  auto it = c.Pripravene.find(sql);
  if (it == c.Pripravene.end()) it = c.Pripravene.emplace(sql, OdbcPrepare(c, sql)).first;
  SQLHSTMT st = it->second.get();
  std::vector<TOdbcSlot> slots;
  try {
    OdbcBind(c, st, params, slots);
    if (const SQLRETURN rc = SQLExecute(st); !SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
      throw OdbcChyba(SQL_HANDLE_STMT, st, "execute", c.Sqlite);
  } catch (...) {
    c.Pripravene.erase(it);
    throw;
  }
  const long long changed = OdbcChanged(st);
  // the values bound are this run's, which ends here
  SQLFreeStmt(st, SQL_CLOSE);
  SQLFreeStmt(st, SQL_RESET_PARAMS);
  return changed;
}

// The names of the columns of a statement run or prepared.
std::vector<std::string> OdbcColumnNames(const TOdbcSpojeni& c, SQLHSTMT st, std::vector<TOdbcForm>* forms) {
  SQLSMALLINT count = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(st, &count))) throw OdbcChyba(SQL_HANDLE_STMT, st, "describe", c.Sqlite);
  const auto columns = static_cast<std::size_t>(std::max<SQLSMALLINT>(count, 0));
  std::vector<std::string> names(columns);
  if (forms) forms->assign(columns, TOdbcForm::Text);
  std::vector<SQLCHAR> name(256);
  for (std::size_t i = 0; i < columns; ++i) {
    const auto at = static_cast<SQLUSMALLINT>(i + 1);
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    for (;;) {
      if (!SQL_SUCCEEDED(SQLDescribeCol(st, at, name.data(), static_cast<SQLSMALLINT>(name.size()), &length, &type,
                                        &size, &digits, &nullable)))
        throw OdbcChyba(SQL_HANDLE_STMT, st, "describe", c.Sqlite);
      if (static_cast<std::size_t>(length) < name.size()) break;
      name.resize(static_cast<std::size_t>(length) + 1);
    }
    names[i].assign(reinterpret_cast<const char*>(name.data()), static_cast<std::size_t>(length));
    if (forms) (*forms)[i] = OdbcForm(type);
  }
  return names;
}

// Reads the rows of the statement `st` that has run into `result` (whose columns are set): `value`
// writes a column's value of a row from its text or bytes (`forms`: which are asked for as bytes).
// Between two rows a stop of the command (ui::StopRequested) ends the query with EPrikazPrerusen.
template <class TValueOf>
void OdbcRows(const TOdbcSpojeni& c, SQLHSTMT st, TSqlResult& result, const std::vector<TOdbcForm>& forms,
              TValueOf&& value) {
  const std::size_t columns = result.Columns.size();
  result.Rows.clear();
  std::vector<char> buffer(4096);
  std::string text;
  for (;;) {
    const SQLRETURN rc = SQLFetch(st);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) throw OdbcChyba(SQL_HANDLE_STMT, st, "fetch", c.Sqlite);
    PauseAtLockStep("fetch a row");
    if (ui::StopRequested()) throw ui::EPrikazPrerusen("Příkaz ukončen uživatelem.");
    TRecord& rec = result.Rows.emplace_back(columns);
    for (std::size_t i = 0; i < columns; ++i)
      if (OdbcData(c, st, static_cast<SQLUSMALLINT>(i + 1), forms[i] == TOdbcForm::Bytes, buffer, text))
        value(rec[i], i, text);
  }
}

// The bytes of a text of hexadecimal digits (as SQLite's hex() gives them); nullopt for another text.
std::optional<std::string> ZHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  const auto digit = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
  };
  std::string out(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// A text of UTF-16 (little or big endian) in UTF-8, as SQLite gives it to a connection of UTF-8: a
// unit of a broken pair becomes U+FFFD.
std::string ZUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> unsigned {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8U) | b : (b << 8U) | a;
  };
  const auto put = [&out](unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6U));
      out += static_cast<char>(0x80 | (cp & 0x3FU));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12U));
      out += static_cast<char>(0x80 | ((cp >> 6U) & 0x3FU));
      out += static_cast<char>(0x80 | (cp & 0x3FU));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18U));
      out += static_cast<char>(0x80 | ((cp >> 12U) & 0x3FU));
      out += static_cast<char>(0x80 | ((cp >> 6U) & 0x3FU));
      out += static_cast<char>(0x80 | (cp & 0x3FU));
    }
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      const unsigned low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        put(0x10000 + ((u - 0xD800) << 10U) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    put(u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
  }
  return out;
}

// A value of an SQLite database as its query gives it (its storage class, then an exact text of it),
// and the kind its column then has, as a query of the file reads them. `kodovani` is the database's
// text encoding: the bytes of a text of UTF-16 are given in UTF-8, as the file gives them.
void HodnotaSqlite(const std::string& text, TValue& value, TFieldType& type, const std::string& kodovani) {
  const std::string_view t = std::string_view(text).substr(text.empty() ? 0 : 1);
  const char storage = text.empty() ? '\0' : text[0];
  if (storage == 'i') {
    long long i = 0;
    if (const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), i); ec == std::errc() && end == t.data() + t.size()) {
      value.emplace<int64_t>(i);
      type = TFieldType::Long;
      return;
    }
  } else if (storage == 'r') {
    // "<digits>p<n>": the digits times 2^n
    const std::size_t p = t.rfind('p');
    const std::string_view cislice = t.substr(0, p);
    int mocnina = 0;
    bool dobre = p != std::string_view::npos;
    if (dobre) {
      const auto [konec, chyba] = std::from_chars(t.data() + p + 1, t.data() + t.size(), mocnina);
      dobre = chyba == std::errc() && konec == t.data() + t.size();
    }
    double d = 0;
    auto [end, ec] = std::from_chars(cislice.data(), cislice.data() + cislice.size(), d);
    if (ec != std::errc() || end != cislice.data() + cislice.size()) {
      // "Inf" and "-Inf", as SQLite writes the reals beyond the largest
      const std::string s(cislice);
      char* stop = nullptr;
      d = std::strtod(s.c_str(), &stop);
      if (stop == s.c_str() + s.size() && !s.empty()) ec = std::errc();
    }
    if (dobre && ec == std::errc()) {
      value.emplace<double>(std::ldexp(d, mocnina));
      type = TFieldType::Number;
      return;
    }
  } else if (storage == 't' || storage == 'b') {
    if (std::optional<std::string> bytes = ZHex(t)) {
      if (storage == 't') {
        if (kodovani.size() > 6 && kodovani.compare(0, 6, "UTF-16") == 0)
          *bytes = ZUtf16(*bytes, sys::UpperAscii(kodovani) == "UTF-16BE");
        value.emplace<std::string>(std::move(*bytes));
        type = TFieldType::Alpha;
      } else {
        value.emplace<TBytes>(TBytes{std::move(*bytes)});
        type = TFieldType::Blob;
      }
      return;
    }
  }
  throw soci::soci_error("odbc fetch: SQLite gave a value of no known form");
}

// The text encoding of the SQLite database of the connection (PRAGMA encoding), asked for once.
const std::string& KodovaniSqlite(TOdbcSpojeni& c) {
  if (!c.KodovaniSqlite.empty()) return c.KodovaniSqlite;
  const TOdbcStatement st = OdbcRun(c, "PRAGMA encoding", {});
  std::string kodovani = "UTF-8";
  if (const SQLRETURN rc = SQLFetch(st.get()); SQL_SUCCEEDED(rc)) {
    std::vector<char> buffer(64);
    std::string text;
    if (OdbcData(c, st.get(), 1, false, buffer, text) && !text.empty()) kodovani = text;
  } else if (rc != SQL_NO_DATA) {
    throw OdbcChyba(SQL_HANDLE_STMT, st.get(), "fetch", c.Sqlite);
  }
  c.KodovaniSqlite = kodovani;
  return c.KodovaniSqlite;
}

// The power 2^300 the reals of a query are brought near 1 by (see above): a product of whole numbers,
// each exact, kept in the query's table "~mocnina" (one row, column m).
constexpr const char* kMocninaSqlite =
    "cast(1152921504606846976 as real)*1152921504606846976*1152921504606846976*1152921504606846976*"
    "1152921504606846976";

// The exact text of the real `k` (see above): "<digits>p<n>".
std::string RealSqlitePresne(const std::string& k) {
  const std::string m = "(select m from \"~mocnina\")";
  struct TPasmo {
    std::string Od, Krat;
    int Mocnina;
  };
  const TPasmo pasma[] = {{m + "*" + m + "*" + m, "/" + m + "/" + m + "/" + m, 900},
                          {m + "*" + m, "/" + m + "/" + m, 600},
                          {m, "/" + m, 300},
                          {"1.0/" + m, "", 0},
                          {"1.0/" + m + "/" + m, "*" + m, -300},
                          {"1.0/" + m + "/" + m + "/" + m, "*" + m + "*" + m, -600}};
  std::string out = "case";
  for (const TPasmo& p : pasma)
    out += " when abs(" + k + ")>=" + p.Od + " then printf('%!.20g'," + k + p.Krat + ")||'p" + std::to_string(p.Mocnina) + "'";
  return out + " else printf('%!.20g'," + k + "*" + m + "*" + m + "*" + m + ")||'p-900' end";
}

// The query of an SQLite database as it is run (see above), prepared, and the names of its columns.
TOdbcSpojeni::TDotazSqlite& DotazSqlite(TOdbcSpojeni& c, const std::string& sql) {
  if (const auto it = c.DotazySqlite.find(sql); it != c.DotazySqlite.end()) return it->second;
  KodovaniSqlite(c);
  TOdbcSpojeni::TDotazSqlite d;
  d.Sloupce = OdbcColumnNames(c, OdbcPrepare(c, sql).get(), nullptr);
  std::string sloupce, hodnoty;
  for (std::size_t i = 0; i < d.Sloupce.size(); ++i) {
    const std::string k = "k" + std::to_string(i);
    sloupce += (i ? "," : "") + k;
    hodnoty += std::string(i ? ",\n" : "") + "case typeof(" + k + ") when 'integer' then 'i'||" + k +
               " when 'real' then 'r'||" + RealSqlitePresne(k) + " when 'text' then 't'||hex(" + k +
               ") when 'blob' then 'b'||hex(" + k + ") end";
  }
  d.Prikaz = OdbcPrepare(c, "with \"~mocnina\"(m) as (select " + std::string(kMocninaSqlite) + "),\n\"~hodnoty\"(" +
                                sloupce + ") as (\n" + sql + "\n)\nselect " + hodnoty + "\nfrom \"~hodnoty\"");
  if (OdbcColumnNames(c, d.Prikaz.get(), nullptr).size() != d.Sloupce.size())
    throw soci::soci_error("odbc describe: the query of SQLite gave another number of columns");
  return c.DotazySqlite.emplace(sql, std::move(d)).first->second;
}

// Runs the query on the connection and reads all its rows into `result` (in place of what it held).
void OdbcQuery(TOdbcSpojeni& c, const std::string& sql, const TSqlParams& params, TSqlResult& result) {
  std::vector<TOdbcForm> forms;
  if (c.Sqlite && JeVyber(sql)) {
    TOdbcSpojeni::TDotazSqlite& d = DotazSqlite(c, sql);
    SQLHSTMT st = d.Prikaz.get();
    try {
      std::vector<TOdbcSlot> slots;
      OdbcBind(c, st, params, slots);
      if (const SQLRETURN rc = SQLExecute(st); !SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        throw OdbcChyba(SQL_HANDLE_STMT, st, "execute", c.Sqlite);
      SQLFreeStmt(st, SQL_RESET_PARAMS);   // the values bound were this run's
      result.Columns.assign(d.Sloupce.size(), {});
      for (std::size_t i = 0; i < d.Sloupce.size(); ++i) result.Columns[i].Name = d.Sloupce[i];
      forms.assign(d.Sloupce.size(), TOdbcForm::Text);
      const std::string& kodovani = c.KodovaniSqlite;
      OdbcRows(c, st, result, forms, [&result, &kodovani](TValue& value, std::size_t i, const std::string& text) {
        HodnotaSqlite(text, value, result.Columns[i].Type, kodovani);
      });
    } catch (...) {
      // a run that did not end as it should: the query is prepared anew for the next one
      c.DotazySqlite.erase(sql);
      throw;
    }
    SQLFreeStmt(st, SQL_CLOSE);   // the query's end, which lets go of what it read
    return;
  }
  const TOdbcStatement st = OdbcRun(c, sql, params);
  const std::vector<std::string> names = OdbcColumnNames(c, st.get(), &forms);
  result.Columns.assign(names.size(), {});
  for (std::size_t i = 0; i < names.size(); ++i) result.Columns[i].Name = names[i];
  OdbcRows(c, st.get(), result, forms, [&](TValue& value, std::size_t i, std::string& text) {
    TSqlColumn& column = result.Columns[i];
    switch (forms[i]) {
      case TOdbcForm::Text:
        value.emplace<std::string>(text);
        column.Type = TFieldType::Alpha;
        break;
      case TOdbcForm::Bytes:
        value.emplace<TBytes>(TBytes{text});
        column.Type = TFieldType::Blob;
        break;
      case TOdbcForm::Number:
        OdbcNumberText(std::string(text), value, column.Type);
        break;
    }
  });
}

}  // namespace

// A statement prepared once and run again with new values: one slot per placeholder, its kind taken
// from the values of the first run (NULL binds as text); the statement keeps references to the slots.
enum class TSqlSlotKind { Text, Integer, Float };

struct TSqlSlot {
  TSqlSlotKind Kind = TSqlSlotKind::Text;
  std::string Text;
  long long Integer = 0;
  double Float = 0;
  soci::indicator Indicator = soci::i_ok;
};

namespace {

// The kind a value needs; nullopt for NULL (fits any slot). Dates and times are texts (SqliteBound).
std::optional<TSqlSlotKind> SlotKind(const TValue& v) {
  switch (SqliteBound(v).Kind) {
    case TSqliteBound::TKind::Null: return std::nullopt;
    case TSqliteBound::TKind::Integer: return TSqlSlotKind::Integer;
    case TSqliteBound::TKind::Float: return TSqlSlotKind::Float;
    case TSqliteBound::TKind::Text: return TSqlSlotKind::Text;
  }
  return std::nullopt;
}

void FillSlot(TSqlSlot& s, const TValue& v) {
  TSqliteBound b = SqliteBound(v);
  s.Indicator = b.Kind == TSqliteBound::TKind::Null ? soci::i_null : soci::i_ok;
  s.Integer = b.Integer;
  s.Float = b.Float;
  s.Text = std::move(b.Text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------- aliases

std::string ConnectionTextWithoutPassword(std::string_view s, std::vector<std::string>* passwords) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t rovnitko = s.find_first_of("=;", i);
    if (rovnitko == std::string_view::npos || s[rovnitko] == ';') {
      // A part without a value is kept as it is.
      const std::size_t konec = rovnitko == std::string_view::npos ? s.size() : rovnitko + 1;
      out.append(s.substr(i, konec - i));
      i = konec;
      continue;
    }
    std::string_view klic = s.substr(i, rovnitko - i);
    while (!klic.empty() && (klic.front() == ' ' || klic.front() == '\t')) klic.remove_prefix(1);
    while (!klic.empty() && (klic.back() == ' ' || klic.back() == '\t')) klic.remove_suffix(1);
    out.append(s.substr(i, rovnitko + 1 - i));
    // The value: up to the next ";", or a text in braces (where "}}" stands for "}") and what follows
    // it up to the next ";".
    const std::size_t od = rovnitko + 1;
    std::size_t zacatek = od;
    while (zacatek < s.size() && (s[zacatek] == ' ' || s[zacatek] == '\t')) ++zacatek;
    std::size_t konec = od;
    std::string hodnota;   // as the driver reads it
    if (zacatek < s.size() && s[zacatek] == '{') {
      std::size_t k = zacatek + 1;
      for (; k < s.size(); ++k) {
        if (s[k] != '}') {
          hodnota += s[k];
        } else if (k + 1 < s.size() && s[k + 1] == '}') {
          hodnota += '}';
          ++k;
        } else {
          break;
        }
      }
      konec = k < s.size() ? k + 1 : s.size();
    }
    konec = std::min(s.find(';', konec), s.size());
    const std::string_view zapsana = s.substr(od, konec - od);
    if (zacatek >= s.size() || s[zacatek] != '{') hodnota = std::string(zapsana);
    const std::string k = sys::UpperAscii(std::string(klic));
    if (k == "PWD" || k == "PASSWORD") {
      out += "***";
      if (passwords) {
        for (const std::string& h : {std::string(zapsana), hodnota})
          if (!h.empty() && std::find(passwords->begin(), passwords->end(), h) == passwords->end()) passwords->push_back(h);
      }
    } else {
      out.append(zapsana);
    }
    i = konec;
  }
  return out;
}

void TSqlAliases::Set(const std::string& name, TSqlAlias alias) { FAliases[Key(name)] = std::move(alias); }

std::optional<TSqlAlias> TSqlAliases::Find(const std::string& name) const {
  auto it = FAliases.find(Key(name));
  if (it == FAliases.end()) return std::nullopt;
  return it->second;
}

std::optional<TSqlAlias> TSqlAliases::Parse(const std::string& value) {
  auto colon = value.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string kind = sys::UpperAscii(value.substr(0, colon));
  std::string target = value.substr(colon + 1);
  if (kind == "SQLITE") {
    std::filesystem::path file(target);
    if (file.is_relative()) file = sys::ProgramFolder() / file;
    return TSqlAlias{TSqlAlias::TKind::Sqlite, file.string()};
  }
  if (kind == "ODBC") return TSqlAlias{TSqlAlias::TKind::Odbc, target};
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------- results

int TSqlResult::FindColumn(std::string_view name) const {
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    // Names of another length or first letter are passed over here, without a call.
    const std::string& c = Columns[i].Name;
    if (c.size() != name.size()) continue;
    if (!c.empty() && (c[0] | 0x20) != (name[0] | 0x20)) continue;
    if (std::memcmp(c.data(), name.data(), c.size()) == 0 || sys::SameTextAscii(c, name)) return static_cast<int>(i);
  }
  return -1;
}

int TSqlResult::ColumnIndex(std::string_view name) const {
  const int i = FindColumn(name);
  if (i < 0) throw ESqlError("Pole '" + std::string(name) + "' nenalezeno");
  return i;
}

const TValue& TSqlResult::Value(std::size_t row, std::string_view column) const {
  if (row >= Rows.size()) throw ESqlError("Řádek " + std::to_string(row) + " mimo výsledek dotazu");
  return Rows[row][static_cast<std::size_t>(ColumnIndex(column))];
}

std::string TSqlResult::AsString(std::size_t row, std::string_view column) const {
  return AsString(Value(row, column));
}

std::string TSqlResult::AsString(const TValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    std::string s = std::to_string(*d);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
  if (const auto* bytes = std::get_if<TBytes>(&v)) return bytes->Data;
  return {};
}

long long TSqlResult::AsInteger(std::size_t row, std::string_view column) const {
  return AsInteger(Value(row, column));
}

long long TSqlResult::AsInteger(const TValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) {
    // A real beyond 64 bits (or NaN) has no integer: it reads 0, as a text that is no number does.
    if (!(*d >= -9223372036854775808.0 && *d < 9223372036854775808.0)) return 0;
    return static_cast<long long>(*d);
  }
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto* s = std::get_if<std::string>(&v)) {
    try {
      return std::stoll(*s);
    } catch (const std::exception&) {
      return 0;
    }
  }
  return 0;
}

double TSqlResult::AsFloat(std::size_t row, std::string_view column) const {
  return AsFloat(Value(row, column));
}

double TSqlResult::AsFloat(const TValue& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* s = std::get_if<std::string>(&v)) {
    try {
      return std::stod(*s);
    } catch (const std::exception&) {
      return 0;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------- database

struct TSqlPreparedStatement {
  explicit TSqlPreparedStatement(soci::session& s) : Statement(s) {}
  std::deque<TSqlSlot> Slots;       // before the statement, which refers to them, so they outlive it
  soci::statement Statement;
};

// The SQLite connection of a session made by SQLite's factory (its backend is SQLite's). SOCI's
// library does not export the backend's type information, which the sanitizer's check of the cast
// would need: the check is left out here.
static __attribute__((no_sanitize("vptr"))) sqlite_api::sqlite3*& SqliteConnection(soci::session& session) {
  return static_cast<soci::sqlite3_session_backend*>(session.get_backend())->conn_;
}

// The session's SQLite connection opened anew on the same file without the connection's own mutex: a
// connection of ours is only ever used by the thread that made it (the program runs on one thread), so
// SQLite need not lock it around every call (each column read of a row took and released it). The
// session opened the file as SQLite opens it by default (read and write, created when missing); the
// new connection opens it so too. Where the file cannot be opened so (a database in memory, which
// another connection would not share), the session keeps the connection it made.
static void SqliteBezZamku(soci::session& session) {
  sqlite_api::sqlite3*& conn = SqliteConnection(session);
  const char* soubor = sqlite_api::sqlite3_db_filename(conn, "main");
  if (soubor == nullptr || *soubor == '\0') return;
  sqlite_api::sqlite3* nove = nullptr;
  if (sqlite_api::sqlite3_open_v2(soubor, &nove, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                  nullptr) != SQLITE_OK) {
    sqlite_api::sqlite3_close(nove);
    return;
  }
  sqlite_api::sqlite3_close(conn);
  conn = nove;
}

namespace {

// A file as it stands: its identity, size and time of its last change; `Je` false when it is not there.
struct TStavSouboru {
  bool Je = false;
  dev_t Zarizeni = 0;
  ino_t Uzel = 0;
  off_t Velikost = 0;
  timespec Zmena{};
  bool operator==(const TStavSouboru& o) const {
    return Je == o.Je && Zarizeni == o.Zarizeni && Uzel == o.Uzel && Velikost == o.Velikost &&
           Zmena.tv_sec == o.Zmena.tv_sec && Zmena.tv_nsec == o.Zmena.tv_nsec;
  }
};

TStavSouboru StavSouboru(const std::filesystem::path& soubor) {
  struct stat st {};
  if (::stat(soubor.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// Whether the SQLite database file is in WAL mode (its header's read and write versions are 2).
bool SouborWal(const std::filesystem::path& soubor) {
  std::FILE* f = std::fopen(soubor.c_str(), "rb");
  if (f == nullptr) return false;
  unsigned char hlavicka[20] = {};
  const bool precteno = std::fread(hlavicka, 1, sizeof hlavicka, f) == sizeof hlavicka;
  std::fclose(f);
  return precteno && hlavicka[18] == 2 && hlavicka[19] == 2;
}

// Whether the first read of a connection is refused because SQLite cannot make the WAL index (the
// "-shm" file) beside a database in WAL mode: the user may read the file but not write in its folder.
bool BezIndexuWal(sq::sqlite3* conn, const std::filesystem::path& soubor) {
  const int rc = sq::sqlite3_exec(conn, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return false;
  const int kod = sq::sqlite3_extended_errcode(conn);
  return (kod == SQLITE_READONLY_DIRECTORY || (kod & 0xFF) == SQLITE_CANTOPEN || kod == SQLITE_READONLY_RECOVERY ||
          kod == SQLITE_READONLY_CANTINIT) &&
         SouborWal(soubor);
}

// A database in WAL mode that the user may read, in a folder he may not write in, cannot be read in
// place: SQLite must make its WAL index beside it. It is read from a copy of its own instead, taken
// whole: the database file and its log ("-wal", when there is one; SQLite takes the committed
// transactions from it when the copy is opened) are copied, and the copy is kept only when neither
// changed while it was taken (the same file, size and time of change before and after), else taken
// anew. Opening the file as "immutable" would not do: SQLite would then neither read the log nor see
// a program that writes into the database meanwhile. The copy lies in a private folder of the
// system's temporary folder (MakePrivateFolder), which goes with the connection, or with the next
// command when this one is killed. When no whole copy can be taken, EDatabaseError tells why in Czech
// (the temporary folder or the file that cannot be read, the system's reason), the system's own
// words nested in it.
std::unique_ptr<TPrivateFolder> KopieKeCteni(const std::filesystem::path& soubor, std::filesystem::path& kopie) {
  namespace fs = std::filesystem;
  const std::string uvod = "Databázi \"" + soubor.string() +
                           "\" nelze číst: je v režimu WAL a do jejího adresáře nelze zapisovat, a její kopii, ze které "
                           "by ji program četl, ";
  std::unique_ptr<TPrivateFolder> vysledek;
  try {
    vysledek = std::make_unique<TPrivateFolder>("dozizi-cteni");
  } catch (const fs::filesystem_error& e) {
    std::throw_with_nested(EDatabaseError(uvod + TextOfNoPrivateCopy(e.path1(), e.code().value())));
  }
  kopie = vysledek->Path() / "databaze.sqlite";
  const fs::path log = soubor.string() + "-wal", kopieLogu = kopie.string() + "-wal";
  for (int pokus = 0; pokus < 5; ++pokus) {
    const TStavSouboru predDb = StavSouboru(soubor), predLog = StavSouboru(log);
    std::error_code ec;
    fs::remove(kopieLogu, ec);
    const fs::path* kde = nullptr;
    sys::CopyFileWhole(soubor, kopie, ec, &kde);
    if (!ec && predLog.Je) sys::CopyFileWhole(log, kopieLogu, ec, &kde);
    if (ec) {
      const bool cteni = kde == &soubor || kde == &log;
      try {
        throw fs::filesystem_error(cteni ? "read" : "write", *kde, ec);
      } catch (const fs::filesystem_error&) {
        std::throw_with_nested(EDatabaseError(
            uvod + (cteni ? "nelze pořídit: " + sys::TextOfReadFailure("soubor", *kde, ec)
                          : TextOfNoPrivateCopy(vysledek->Path().parent_path(), ec.value()))));
      }
    }
    if (StavSouboru(soubor) == predDb && StavSouboru(log) == predLog) return vysledek;
  }
  throw EDatabaseError(uvod + "nelze pořídit celou: jiný program do databáze stále zapisuje. Spusťte příkaz znovu, "
                              "až zápis skončí.");
}

// The connection string with the database file `soubor` in place of the one it names (its key
// "Database", in any case; added when it names none, as a data source of the driver manager's settings
// does, whose own the driver then leaves aside).
std::string SDatabazi(const std::string& conn, const std::string& soubor) {
  std::string out;
  bool nahrazen = false;
  for (std::size_t i = 0; i < conn.size();) {
    std::size_t konec = i;
    while (konec < conn.size() && conn[konec] != ';' && conn[konec] != '=') ++konec;
    std::string klic = conn.substr(i, konec - i);
    std::size_t od = konec;
    if (konec < conn.size() && conn[konec] == '=') {
      // the value: up to the next ";", or a text in braces ("}}" standing for "}") and what follows it
      std::size_t k = konec + 1;
      while (k < conn.size() && (conn[k] == ' ' || conn[k] == '\t')) ++k;
      if (k < conn.size() && conn[k] == '{')
        for (++k; k < conn.size(); ++k) {
          if (conn[k] != '}') continue;
          if (k + 1 < conn.size() && conn[k + 1] == '}') ++k;
          else break;
        }
      od = std::min(conn.find(';', k), conn.size());
    }
    while (!klic.empty() && (klic.front() == ' ' || klic.front() == '\t')) klic.erase(0, 1);
    while (!klic.empty() && (klic.back() == ' ' || klic.back() == '\t')) klic.pop_back();
    if (sys::UpperAscii(klic) == "DATABASE") {
      out += klic + "=" + OdbcValue(soubor);
      nahrazen = true;
    } else {
      out += conn.substr(i, od - i);
    }
    if (od < conn.size()) out += ';';
    i = od + 1;
  }
  if (!nahrazen) out += std::string(out.empty() || out.back() == ';' ? "" : ";") + "Database=" + OdbcValue(soubor);
  return out;
}

// The database file of an SQLite database reached through ODBC whose first read is refused because
// SQLite cannot make the WAL index beside it (see BezIndexuWal); nullopt for any other database.
std::optional<std::string> OdbcBezIndexuWal(TOdbcSpojeni& c) {
  if (!c.Sqlite) return std::nullopt;
  TSqlResult r;
  try {
    // Run and fetched here, not as a query of the command (which may be stopped between two rows).
    const TOdbcStatement st = OdbcRun(c, "select count(*) from sqlite_master", {});
    if (const SQLRETURN rc = SQLFetch(st.get()); SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return std::nullopt;
    throw OdbcChyba(SQL_HANDLE_STMT, st.get(), "fetch", c.Sqlite);
  } catch (const EOdbcChyba& e) {
    if (e.SqliteCode() != SQLITE_READONLY && e.SqliteCode() != SQLITE_CANTOPEN) return std::nullopt;
  } catch (const soci::soci_error&) {
    return std::nullopt;
  }
  try {
    OdbcQuery(c, "PRAGMA database_list", {}, r);
  } catch (const soci::soci_error&) {
    return std::nullopt;
  }
  const int jmeno = r.FindColumn("name"), soubor = r.FindColumn("file");
  if (jmeno < 0 || soubor < 0) return std::nullopt;
  for (const TRecord& radek : r.Rows)
    if (TSqlResult::AsString(radek[static_cast<std::size_t>(jmeno)]) == "main") {
      const std::string cesta = TSqlResult::AsString(radek[static_cast<std::size_t>(soubor)]);
      if (!cesta.empty() && SouborWal(cesta)) return cesta;
    }
  return std::nullopt;
}

}  // namespace

struct TSqlDatabase::TImpl {
  // SQLite: a private copy the connection reads instead of the file (KopieKeCteni); it outlives the
  // session on it.
  std::unique_ptr<TPrivateFolder> Kopie;
  // SQLite: the wait of the connection; the busy handler refers to it, so it outlives the session.
  std::unique_ptr<TSqliteWait> Wait;
  std::unique_ptr<soci::session> Session;   // an SQLite file
  bool Sqlite = false;   // an SQLite file: results are read by each value's own storage class
  std::unique_ptr<TOdbcSpojeni> Odbc;        // a database reached through ODBC
  std::vector<std::string> Secrets;   // the login's password and those of the alias, scrubbed from driver messages
  std::string Target;     // the database file (SQLite) or data source (ODBC), for error texts and the wait
  // Statements prepared once for the session, by text; freed before the session.
  std::map<std::string, std::unique_ptr<TSqlPreparedStatement>> Prepared;
  // Queries of an SQLite file prepared once for the session, by text; finalized before the session.
  struct TSqliteQuery {
    TSqliteStatement Statement;
  };
  std::map<std::string, TSqliteQuery, std::less<>> SqliteQueries;

  // The statements that begin and end a transaction ("BEGIN", "COMMIT", "ROLLBACK"), as SOCI runs
  // them and refuses them (its text of the refusal and SQLite's code); on an SQLite file they are
  // prepared once for the session, as a reading store begins and ends a transaction for every
  // compartment.
  void Transakce(const char* sql, const char* odmitnuti, void (TOdbcSpojeni::*odbc)()) {
    if (Odbc) {
      ((*Odbc).*odbc)();
      return;
    }
    sq::sqlite3* conn = Wait->Conn;
    auto it = SqliteQueries.find(std::string_view(sql));
    if (it == SqliteQueries.end()) {
      sq::sqlite3_stmt* raw = nullptr;
      if (const int rc = sq::sqlite3_prepare_v2(conn, sql, -1, &raw, nullptr); rc != SQLITE_OK) {
        sq::sqlite3_finalize(raw);
        throw soci::sqlite3_soci_error(std::string(odmitnuti) + " " + sq::sqlite3_errmsg(conn), rc);
      }
      it = SqliteQueries.emplace(sql, TSqliteQuery{TSqliteStatement(raw)}).first;
    }
    sq::sqlite3_stmt* st = it->second.Statement.get();
    const int rc = sq::sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
      const std::string text = std::string(odmitnuti) + " " + sq::sqlite3_errmsg(conn);
      sq::sqlite3_reset(st);
      throw soci::sqlite3_soci_error(text, rc);
    }
    sq::sqlite3_reset(st);
  }
  void Begin() { Transakce("BEGIN", "Cannot begin transaction.", &TOdbcSpojeni::Zacni); }
  void Commit() { Transakce("COMMIT", "Cannot commit transaction.", &TOdbcSpojeni::Potvrd); }
  void Rollback() { Transakce("ROLLBACK", "Cannot rollback transaction.", &TOdbcSpojeni::Vrat); }
  // A rollback on a way out that already has its failure (or in a destructor): one the driver refuses
  // changes nothing, since the transaction ends with the connection at the latest.
  void RollbackNaOdchodu() noexcept {
    try {
      Rollback();
    } catch (...) {
    }
  }
};

TSqlDatabase::TSqlDatabase() : FImpl(std::make_unique<TImpl>()) {}
TSqlDatabase::~TSqlDatabase() {
  // An open transaction is rolled back: nothing is committed implicitly. Neither a refused rollback nor
  // a refused end of the connection leaves the destructor.
  if (FInTransaction && Connected()) FImpl->RollbackNaOdchodu();
}

void TSqlDatabase::Connect(const TSqlAlias& alias, const std::string& userName, const std::string& password,
                           TCreate create) {
  Disconnect();
  // What error texts may name: the database file, or the connection string without any password (the
  // alias's own or the login's), which driver messages never repeat either.
  std::vector<std::string> secrets;
  if (!password.empty()) secrets.push_back(password);
  std::string target = alias.Target;
  if (alias.Kind == TSqlAlias::TKind::Odbc) target = Scrub(ConnectionTextWithoutPassword(alias.Target, &secrets), password);
  try {
    if (alias.Kind == TSqlAlias::TKind::Sqlite) {
      // A file that must be there is opened first without being made: one that is not there stays so.
      if (create == TCreate::Never) {
        sq::sqlite3* zkouska = nullptr;
        const int rc = sq::sqlite3_open_v2(alias.Target.c_str(), &zkouska, SQLITE_OPEN_READWRITE, nullptr);
        const std::string duvod = zkouska ? sq::sqlite3_errmsg(zkouska) : "out of memory";
        sq::sqlite3_close(zkouska);
        if (rc != SQLITE_OK) throw soci::sqlite3_soci_error("Cannot establish connection to the database. " + duvod, rc);
      }
      FImpl->Session = std::make_unique<soci::session>(*soci::factory_sqlite3(), "db=\"" + alias.Target + "\"");
      SqliteBezZamku(*FImpl->Session);
      if (BezIndexuWal(SqliteConnection(*FImpl->Session), alias.Target)) {
        // Read from a copy of its own, which nothing is written into (a write is refused as on a
        // database the user may only read).
        FImpl->Session.reset();
        std::filesystem::path kopie;
        FImpl->Kopie = KopieKeCteni(alias.Target, kopie);
        FImpl->Session = std::make_unique<soci::session>(*soci::factory_sqlite3(), "db=\"" + kopie.string() + "\"");
        SqliteBezZamku(*FImpl->Session);
        *FImpl->Session << "PRAGMA query_only = 1";
      }
      FImpl->Sqlite = true;
      FImpl->Wait = std::make_unique<TSqliteWait>();
      FImpl->Wait->Conn = SqliteConnection(*FImpl->Session);
      sqlite_api::sqlite3_busy_handler(FImpl->Wait->Conn, BusyHandler, FImpl->Wait.get());
    } else {
      std::string conn = alias.Target.find('=') == std::string::npos ? "DSN=" + OdbcValue(alias.Target) : alias.Target;
      if (!userName.empty()) conn += ";UID=" + OdbcValue(userName);
      if (!password.empty()) conn += ";PWD=" + OdbcValue(password);
      // The ODBC driver for SQLite makes a database file that is not there unless told not to.
      if (create == TCreate::Never) conn = BezVytvoreni(conn);
      auto odbc = std::make_unique<TOdbcSpojeni>();
      odbc->Pripoj(conn);
      if (const std::optional<std::string> soubor = OdbcBezIndexuWal(*odbc)) {
        // As for the file: read from a copy of its own, which nothing is written into.
        std::filesystem::path kopie;
        FImpl->Kopie = KopieKeCteni(*soubor, kopie);
        odbc = std::make_unique<TOdbcSpojeni>();
        odbc->Pripoj(SDatabazi(conn, kopie.string()));
        OdbcExecute(*odbc, "PRAGMA query_only = 1", {});
      }
      FImpl->Odbc = std::move(odbc);
    }
    FImpl->Secrets = std::move(secrets);
    FImpl->Target = std::move(target);
  } catch (const soci::soci_error& e) {
    FImpl->Session.reset();
    FImpl->Kopie.reset();
    FImpl->Wait.reset();
    FImpl->Odbc.reset();
    ESqlError error = DriverError(e, secrets, target, {});
    if (error.Facts().Fault != TDbFault::Damaged) {
      TDbErrorFacts facts = error.Facts();
      facts.Fault = TDbFault::CannotConnect;
      throw ESqlError(error.what(), std::move(facts));
    }
    throw error;
  }
}

void TSqlDatabase::Disconnect() {
  // An open transaction ends rolled back with the connection, whatever the driver says to the rollback.
  if (FInTransaction) {
    FInTransaction = false;
    FImpl->RollbackNaOdchodu();
  }
  FImpl->Prepared.clear();
  FImpl->SqliteQueries.clear();
  FImpl->Session.reset();
  FImpl->Kopie.reset();   // after the session on it
  FImpl->Sqlite = false;
  FImpl->Wait.reset();   // after the session, which refers to it
  FImpl->Odbc.reset();
}

void TSqlDatabase::Run(const std::function<void()>& statement, bool restartReadOnly, const std::string& sql) {
  TSqliteWait* wait = FImpl->Wait.get();
  for (;;) {
    if (wait != nullptr) wait->Reset();
    try {
      statement();
      return;
    } catch (const soci::soci_error& e) {
      if (wait == nullptr && FImpl->Odbc && IsOdbcSqliteBusy(e)) {
        // The driver has waited as long as it waits: the user is asked as for the file.
        AskToWaitForDatabase(FImpl->Target, false);
        continue;
      }
      if (wait == nullptr || !IsSqliteBusy(e)) throw DriverError(e, FImpl->Secrets, FImpl->Target, sql);
      if (wait->Stopped)
        throw EStoppedWhileWaiting("Příkaz byl zastaven, když čekal na databázi \"" + FImpl->Target +
                                   "\", kterou drží zamčenou jiný program.");
      if (wait->GaveUp) {
        AskToWaitForDatabase(FImpl->Target, wait->OthersRead);
        continue;
      }
      // Refused at once: a transaction that holds a read lock cannot wait for another program's write
      // lock (neither could ever go on). One that has only read is begun anew, write lock first.
      if (!restartReadOnly || !FInTransaction ||
          sqlite_api::sqlite3_txn_state(wait->Conn, nullptr) != SQLITE_TXN_READ)
        throw DriverError(e, FImpl->Secrets, FImpl->Target, sql);
      FInTransaction = false;
      Run([this] { FImpl->Rollback(); }, false);
      Run([this] { *FImpl->Session << "BEGIN IMMEDIATE"; }, false);
      FInTransaction = true;
    }
  }
}

bool TSqlDatabase::Connected() const { return FImpl->Session != nullptr || FImpl->Odbc != nullptr; }

bool TSqlDatabase::IsSqlite() const { return FImpl->Sqlite || (FImpl->Odbc != nullptr && FImpl->Odbc->Sqlite); }

void TSqlDatabase::StartTransaction(bool snapshot) {
  if (!Connected()) throw ESqlError("Databáze není připojena");
  if (FInTransaction) throw ESqlError("Transakce už běží");
  Run([this] { FImpl->Begin(); }, false);
  FInTransaction = true;
  FSnapshot = snapshot;
  ++FTransactionSerial;
}

void TSqlDatabase::Commit() {
  if (!FInTransaction) throw ESqlError("Žádná transakce neběží");
  PauseAtLockStep("commit the database");
  FInTransaction = false;
  try {
    Run([this] { FImpl->Commit(); }, false);
  } catch (const ui::EPrikazPrerusen&) {
    // The user stopped the wait: nothing of the transaction is written.
    FImpl->RollbackNaOdchodu();
    throw;
  } catch (const ESqlError&) {
    // A refused commit (a full disk) that the database left open is rolled back: nothing of it is
    // written, and the connection goes on outside a transaction, as its owner now takes it to be.
    if (FImpl->Odbc || (FImpl->Sqlite && sqlite_api::sqlite3_get_autocommit(FImpl->Wait->Conn) == 0))
      FImpl->RollbackNaOdchodu();
    throw;
  }
}

void TSqlDatabase::Rollback() {
  if (!FInTransaction) return;
  FInTransaction = false;
  // A transaction SQLite has already rolled back itself (a write refused for a full disk ends it so) has
  // nothing left to roll back: SQLite would refuse the rollback, and that refusal would hide the one that
  // ended the transaction.
  if (FImpl->Sqlite && sqlite_api::sqlite3_get_autocommit(FImpl->Wait->Conn) != 0) return;
  try {
    FImpl->Rollback();
  } catch (const soci::soci_error& e) {
    throw DriverError(e, FImpl->Secrets, FImpl->Target, {});
  }
}

long long TSqlDatabase::Execute(const std::string& sql, const TSqlParams& params) {
  if (!Connected()) throw ESqlError("Databáze není připojena");
  long long changed = -1;
  if (FImpl->Odbc) {
    Run([&] { changed = OdbcExecute(*FImpl->Odbc, sql, params); }, true, sql);
    return changed;
  }
  Run(
      [&] {
        soci::statement st(*FImpl->Session);
        TBinder binder;
        for (const auto& p : params) binder.Bind(st, p);
        st.alloc();
        st.prepare(sql);
        st.define_and_bind();
        st.execute(true);
        changed = st.get_affected_rows();
      },
      true, sql);
  return changed;
}

long long TSqlDatabase::ExecutePrepared(const std::string& sql, const TSqlParams& params) {
  if (!Connected()) throw ESqlError("Databáze není připojena");
  long long changed = -1;
  if (FImpl->Odbc) {
    Run([&] { changed = OdbcExecutePrepared(*FImpl->Odbc, sql, params); }, true, sql);
    return changed;
  }
  std::vector<std::optional<TSqlSlotKind>> kinds;
  kinds.reserve(params.size());
  for (const auto& p : params) kinds.push_back(SlotKind(p));
  Run(
      [&] {
        auto& entry = FImpl->Prepared[sql];
        // A value of another kind than its slot's (a code given once as a number, once as a text): the
        // statement is prepared anew for the kinds of this run.
        if (entry && entry->Slots.size() == params.size()) {
          for (std::size_t i = 0; i < params.size(); ++i)
            if (kinds[i] && *kinds[i] != entry->Slots[i].Kind) {
              entry.reset();
              break;
            }
        } else {
          entry.reset();
        }
        try {
          if (!entry) {
            auto p = std::make_unique<TSqlPreparedStatement>(*FImpl->Session);
            for (std::size_t i = 0; i < params.size(); ++i) {
              TSqlSlot& slot = p->Slots.emplace_back();
              slot.Kind = kinds[i].value_or(TSqlSlotKind::Text);
              switch (slot.Kind) {
                case TSqlSlotKind::Integer: p->Statement.exchange(soci::use(slot.Integer, slot.Indicator)); break;
                case TSqlSlotKind::Float: p->Statement.exchange(soci::use(slot.Float, slot.Indicator)); break;
                case TSqlSlotKind::Text: p->Statement.exchange(soci::use(slot.Text, slot.Indicator)); break;
              }
            }
            p->Statement.alloc();
            p->Statement.prepare(sql);
            p->Statement.define_and_bind();
            entry = std::move(p);
          }
          for (std::size_t i = 0; i < params.size(); ++i) FillSlot(entry->Slots[i], params[i]);
          entry->Statement.execute(true);
          changed = entry->Statement.get_affected_rows();
        } catch (const soci::soci_error&) {
          // A refused run leaves the statement as the driver left it: the next run prepares it anew.
          FImpl->Prepared.erase(sql);
          throw;
        }
      },
      true, sql);
  return changed;
}

TSqlResult TSqlDatabase::QueryPrepared(const std::string& sql, const TSqlParams& params) {
  TSqlResult result;
  QueryPrepared(sql, params, result);
  return result;
}

void TSqlDatabase::QueryPrepared(const std::string& sql, const TSqlParams& params, TSqlResult& result) {
  if (!Connected()) throw ESqlError("Databáze není připojena");
  if (FImpl->Odbc) {
    Run([&] { OdbcQuery(*FImpl->Odbc, sql, params, result); }, true, sql);
    return;
  }
  sq::sqlite3* conn = FImpl->Wait->Conn;
  const std::vector<TSqliteBound> bound = SqliteBoundParams(params);
  Run(
      [&] {
        auto it = FImpl->SqliteQueries.find(sql);
        if (it == FImpl->SqliteQueries.end())
          it = FImpl->SqliteQueries.emplace(sql, TImpl::TSqliteQuery{SqlitePrepare(conn, sql)}).first;
        bool stepFailed = false;
        {
          const TSqliteResetGuard reset{it->second.Statement.get()};
          SqliteRun(conn, it->second.Statement.get(), bound, result, &stepFailed);
          if (!stepFailed) return;
        }
        // Refused at its first step: the statement is dropped and the query runs as a one-off statement.
        FImpl->SqliteQueries.erase(it);
        result = SqliteQuery(conn, sql, params);
      },
      true, sql);
}

TSqlResult TSqlDatabase::Query(const std::string& sql, const TSqlParams& params) {
  if (!Connected()) throw ESqlError("Databáze není připojena");
  TSqlResult result;
  if (FImpl->Sqlite) {
    Run([&] { result = SqliteQuery(FImpl->Wait->Conn, sql, params); }, true, sql);
    return result;
  }
  Run([&] { OdbcQuery(*FImpl->Odbc, sql, params, result); }, true, sql);
  return result;
}

std::map<std::string, int> TSqlDatabase::TextColumnWidths(const std::string& table, const std::string& schema) {
  std::map<std::string, int> widths;
  if (!Connected() || FImpl->Sqlite) return widths;
  TOdbcSpojeni& c = *FImpl->Odbc;
  TOdbcStatement st = c.Prikaz();
  if (!SQL_SUCCEEDED(SQLColumns(st.get(), nullptr, 0, schema.empty() ? nullptr : OdbcText(schema),
                                static_cast<SQLSMALLINT>(schema.size()), OdbcText(table),
                                static_cast<SQLSMALLINT>(table.size()), nullptr, 0)))
    return widths;
  for (;;) {
    const SQLRETURN rc = SQLFetch(st.get());
    if (rc == SQL_NO_DATA || !SQL_SUCCEEDED(rc)) break;
    SQLCHAR column[256] = {};
    SQLLEN columnLength = 0, size = 0, sizeLength = 0;
    SQLSMALLINT type = 0;
    SQLLEN typeLength = 0;
    if (!SQL_SUCCEEDED(SQLGetData(st.get(), 4, SQL_C_CHAR, column, sizeof column, &columnLength)) ||
        !SQL_SUCCEEDED(SQLGetData(st.get(), 5, SQL_C_SSHORT, &type, 0, &typeLength)) ||
        !SQL_SUCCEEDED(SQLGetData(st.get(), 7, SQL_C_SLONG, &size, 0, &sizeLength)))
      continue;
    const bool text = type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_WCHAR || type == SQL_WVARCHAR;
    if (text && sizeLength != SQL_NULL_DATA && size > 0 && size < 1000000)
      widths[sys::UpperAscii(reinterpret_cast<const char*>(column))] = static_cast<int>(size);
  }
  return widths;
}

// ---------------------------------------------------------------------------------------------- named

TSqlDatabase& TSqlConnections::Open(const std::string& name, const TSqlAlias& alias, const std::string& userName,
                                    const std::string& password) {
  const std::string key = Key(name);
  if (FOpen.count(key) != 0) throw ESqlError("Databáze se jménem " + name + " už je otevřena");
  auto db = std::make_unique<TSqlDatabase>();
  db->Connect(alias, userName, password);
  return *FOpen.emplace(key, std::move(db)).first->second;
}

TSqlDatabase& TSqlConnections::Adopt(const std::string& name, std::unique_ptr<TSqlDatabase> db) {
  const std::string key = Key(name);
  if (FOpen.count(key) != 0) throw ESqlError("Databáze se jménem " + name + " už je otevřena");
  return *FOpen.emplace(key, std::move(db)).first->second;
}

TSqlDatabase* TSqlConnections::Find(const std::string& name) {
  auto it = FOpen.find(Key(name));
  return it == FOpen.end() ? nullptr : it->second.get();
}

void TSqlConnections::Close(const std::string& name) { FOpen.erase(Key(name)); }

void TSqlConnections::CloseAll() { FOpen.clear(); }

}  // namespace dozizi::db
