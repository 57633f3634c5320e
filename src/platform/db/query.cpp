// query.cpp — local SQL: the tables named in a statement are made current in the session's in-memory
// SQLite database (TLocalSql), the statement runs there with its parameters bound, and results or
// changes come back.
//
// Only table references are rewritten (into the session's names t1, t2, …), and a one-table SELECT
// without an order gets "ORDER BY _rowid_" (table order, whichever index serves it); everything else of
// the statement reaches SQLite as written, values included only as bound parameters. ALTER TABLE is
// parsed here and carried out by RestructureTable.
#include "platform/db/query.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <ctime>
#include <cstdio>
#include <memory>
#include <set>

#include "platform/db/db_private.h"
#include "platform/db/dberror.h"
#include "platform/db/restructure.h"
#include "platform/db/session.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace dozizi::db {

namespace fs = std::filesystem;

namespace {

// ---- tokens --------------------------------------------------------------------------------------

enum class TTok { Word, Number, String, Quoted, Param, Punct, Space };
struct TToken {
  TTok Kind;
  std::string Text;   // as written (quotes included)
};

bool IsWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == '$' || c >= 0x80; }
bool IsWordChar(unsigned char c) { return IsWordStart(c) || std::isdigit(c); }

std::vector<TToken> Lex(const std::string& sql) {
  std::vector<TToken> out;
  std::size_t i = 0;
  const std::size_t n = sql.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(sql[i]);
    const std::size_t start = i;
    if (std::isspace(c)) {
      while (i < n && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
      out.push_back({TTok::Space, " "});
    } else if (c == '\'' || c == '"') {
      ++i;
      for (;;) {
        if (i >= n) throw EDatabaseError("Local SQL: unterminated quoted text in \"" + sql + "\"");
        if (sql[i] == static_cast<char>(c)) {
          if (i + 1 < n && sql[i + 1] == static_cast<char>(c)) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      out.push_back({c == '\'' ? TTok::String : TTok::Quoted, sql.substr(start, i - start)});
    } else if (c == ':' && i + 1 < n && IsWordStart(static_cast<unsigned char>(sql[i + 1]))) {
      ++i;
      while (i < n && IsWordChar(static_cast<unsigned char>(sql[i]))) ++i;
      out.push_back({TTok::Param, sql.substr(start, i - start)});
    } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
      while (i < n && (std::isdigit(static_cast<unsigned char>(sql[i])) || sql[i] == '.')) ++i;
      if (i + 1 < n && (sql[i] == 'e' || sql[i] == 'E') &&
          (std::isdigit(static_cast<unsigned char>(sql[i + 1])) ||
           ((sql[i + 1] == '+' || sql[i + 1] == '-') && i + 2 < n && std::isdigit(static_cast<unsigned char>(sql[i + 2]))))) {
        i += 2;
        while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
      }
      out.push_back({TTok::Number, sql.substr(start, i - start)});
    } else if (IsWordStart(c)) {
      while (i < n && IsWordChar(static_cast<unsigned char>(sql[i]))) ++i;
      out.push_back({TTok::Word, sql.substr(start, i - start)});
    } else {
      std::string two = sql.substr(i, 2);
      if (two == "<=" || two == ">=" || two == "<>" || two == "!=" || two == "||") {
        i += 2;
      } else {
        ++i;
      }
      out.push_back({TTok::Punct, sql.substr(start, i - start)});
    }
  }
  return out;
}

std::string Unquote(const std::string& quoted) {
  const char q = quoted.front();
  std::string s;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    s += quoted[i];
    if (quoted[i] == q) ++i;   // doubled quote
  }
  return s;
}

bool Is(const TToken& t, const char* word) { return t.Kind == TTok::Word && sys::SameTextAscii(t.Text, word); }

bool IsClauseKeyword(const TToken& t) {
  for (const char* k : {"WHERE", "GROUP", "ORDER", "HAVING", "JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "CROSS", "ON",
                        "UNION", "SET", "VALUES", "LIMIT", "AS", "NATURAL", "FULL", "USING", "SELECT", "EXCEPT",
                        "INTERSECT", "ADD", "DROP"})
    if (Is(t, k)) return true;
  return false;
}

std::string QuoteIdent(const std::string& name) {
  std::string s = "\"";
  for (char c : name) {
    s += c;
    if (c == '"') s += '"';
  }
  return s + "\"";
}

// ---- SQLite handles --------------------------------------------------------------------------------

struct DbCloser {
  void operator()(sqlite3* db) const noexcept { sqlite3_close(db); }
};
struct StmtCloser {
  void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};
using SqlDb = std::unique_ptr<sqlite3, DbCloser>;
using SqlStmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

[[noreturn]] void Fail(sqlite3* db, int rc, const std::string& statement) {
  const std::string message = "Local SQL: " + std::string(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) +
                              " in \"" + statement + "\"";
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw EKeyViolation(message);
  throw EDatabaseError(message);
}

// The collations of text columns: each table's texts sort in ORDER BY as its keys sort in its file
// and in the table layer (TTextOrder).
struct TCollation {
  const char* Name;
  TTextOrder Order;
};
const TCollation kCollations[] = {
    {"DZ_NOCASE", {TTextOrder::TKind::NoCase, sys::TCodePage::Cp1250}},
    {"DZ_CZECH", {TTextOrder::TKind::Czech, sys::TCodePage::Cp1250}},
    {"DZ_CP1250", {TTextOrder::TKind::CodePage, sys::TCodePage::Cp1250}},
    {"DZ_CP852", {TTextOrder::TKind::CodePage, sys::TCodePage::Cp852}},
    {"DZ_CP437", {TTextOrder::TKind::CodePage, sys::TCodePage::Cp437}},
    {"DZ_CP850", {TTextOrder::TKind::CodePage, sys::TCodePage::Cp850}},
    {"DZ_CP1252", {TTextOrder::TKind::CodePage, sys::TCodePage::Cp1252}},
};

int CollateTexts(void* order, int n1, const void* p1, int n2, const void* p2) {
  return static_cast<const TTextOrder*>(order)->Compare(
      std::string_view(static_cast<const char*>(p1), static_cast<std::size_t>(n1)),
      std::string_view(static_cast<const char*>(p2), static_cast<std::size_t>(n2)));
}

// The collation named for a table's text order.
const char* CollationOf(const TTextOrder& order) {
  for (const TCollation& c : kCollations)
    if (c.Order.Kind == order.Kind && (order.Kind != TTextOrder::TKind::CodePage || c.Order.CodePage == order.CodePage))
      return c.Name;
  return "DZ_NOCASE";
}

// The session's in-memory SQLite database (the only place where one is opened).
SqlDb OpenMemoryDb(const std::string& statement) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open(":memory:", &raw);
  SqlDb db(raw);
  if (rc != SQLITE_OK) Fail(raw, rc, statement);
  // Statistics for the planner come from a sample of each index: cheap on large tables.
  sqlite3_exec(raw, "PRAGMA analysis_limit = 1000", nullptr, nullptr, nullptr);
  for (const TCollation& c : kCollations) {
    rc = sqlite3_create_collation_v2(raw, c.Name, SQLITE_UTF8, const_cast<TTextOrder*>(&c.Order), CollateTexts, nullptr);
    if (rc != SQLITE_OK) Fail(raw, rc, statement);
  }
  return db;
}

// The statement's lines as one text.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

SqlStmt Prepare(sqlite3* db, const std::string& sql, const std::string& shown) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail);
  SqlStmt stmt(raw);
  if (rc != SQLITE_OK) Fail(db, rc, shown);
  if (!stmt) throw EDatabaseError("Local SQL: empty statement");
  for (; tail != nullptr && *tail != '\0'; ++tail)
    if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';')
      throw EDatabaseError("Local SQL: one statement at a time, in \"" + shown + "\"");
  return stmt;
}

std::string DateText(const TDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return buf;
}

std::string TimeText(const TTime& t) {
  char buf[24];
  const int ms = t.Milliseconds;
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return buf;
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, int index, const TValue& v, const std::string& shown) {
  int rc = SQLITE_OK;
  if (IsNull(v)) rc = sqlite3_bind_null(stmt, index);
  else if (const auto* b = std::get_if<bool>(&v)) rc = sqlite3_bind_int(stmt, index, *b ? 1 : 0);
  else if (const auto* i = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(stmt, index, *i);
  else if (const auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(stmt, index, *d);
  else if (const auto* s = std::get_if<std::string>(&v))
    rc = sqlite3_bind_text(stmt, index, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  else if (const auto* date = std::get_if<TDate>(&v)) rc = sqlite3_bind_text(stmt, index, DateText(*date).c_str(), -1, SQLITE_TRANSIENT);
  else if (const auto* t = std::get_if<TTime>(&v)) rc = sqlite3_bind_text(stmt, index, TimeText(*t).c_str(), -1, SQLITE_TRANSIENT);
  else if (const auto* ts = std::get_if<TTimestamp>(&v))
    rc = sqlite3_bind_text(stmt, index, (DateText(ts->Date) + " " + TimeText(ts->Time)).c_str(), -1, SQLITE_TRANSIENT);
  else if (const auto* bytes = std::get_if<TBytes>(&v))
    rc = sqlite3_bind_blob(stmt, index, bytes->Data.data(), static_cast<int>(bytes->Data.size()), SQLITE_TRANSIENT);
  else if (const auto* bcd = std::get_if<TBcd>(&v)) rc = sqlite3_bind_double(stmt, index, bcd->ToDouble());
  if (rc != SQLITE_OK) Fail(db, rc, shown);
}

TValue Column(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return TValue{static_cast<int64_t>(sqlite3_column_int64(stmt, i))};
    case SQLITE_FLOAT: return TValue{sqlite3_column_double(stmt, i)};
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return TValue{std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)))};
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
      return TValue{TBytes{std::string(p != nullptr ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)))}};
    }
    default: return {};
  }
}

// The declared column type that carries a field's kind through SQLite and back.
std::string DeclaredType(const TFieldDef& f) {
  switch (f.Type) {
    case TFieldType::Alpha: return "VARCHAR(" + std::to_string(f.Size) + ")";
    case TFieldType::Short: return "SMALLINT";
    case TFieldType::Long: return "INTEGER";
    case TFieldType::AutoInc: return "AUTOINC";
    case TFieldType::Number: return "FLOAT";
    case TFieldType::Money: return "MONEY";
    case TFieldType::Bcd: return "BCD";
    case TFieldType::Date: return "DATE";
    case TFieldType::Time: return "TIME";
    case TFieldType::Timestamp: return "TIMESTAMP";
    case TFieldType::Logical: return "BOOLEAN";
    case TFieldType::Memo: return "TEXT";
    default: return "BLOB";
  }
}

std::optional<TFieldDef> FieldOfDeclaredType(const std::string& name, const char* decl) {
  if (decl == nullptr) return std::nullopt;
  std::string d = sys::UpperAscii(decl);
  TFieldDef f{name, TFieldType::Alpha, 0, 0};
  int size = 0;
  if (std::sscanf(d.c_str(), "VARCHAR(%d)", &size) == 1) {
    f.Size = size;
    return f;
  }
  static const std::pair<const char*, TFieldType> kinds[] = {
      {"SMALLINT", TFieldType::Short}, {"INTEGER", TFieldType::Long},     {"AUTOINC", TFieldType::AutoInc},
      {"FLOAT", TFieldType::Number},   {"MONEY", TFieldType::Money},      {"BCD", TFieldType::Number},
      {"DATE", TFieldType::Date},      {"TIME", TFieldType::Time},        {"TIMESTAMP", TFieldType::Timestamp},
      {"BOOLEAN", TFieldType::Logical}, {"TEXT", TFieldType::Memo},       {"BLOB", TFieldType::Blob}};
  for (const auto& [text, type] : kinds)
    if (d == text) {
      f.Type = type;
      return f;
    }
  return std::nullopt;
}

// A value from SQLite as a field of the given kind holds it.
TValue FromSqlite(const TValue& v, const TFieldDef& def, const std::string& where) {
  if (IsNull(v)) return v;
  if (const auto* s = std::get_if<std::string>(&v)) {
    if (def.Type == TFieldType::Time || def.Type == TFieldType::Timestamp) {
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
      if (def.Type == TFieldType::Time && std::sscanf(s->c_str(), "%d:%d:%d.%d", &h, &mi, &sec, &ms) >= 3)
        return TValue{TTime{((h * 60 + mi) * 60 + sec) * 1000 + ms}};
      if (def.Type == TFieldType::Timestamp &&
          std::sscanf(s->c_str(), "%d-%d-%d %d:%d:%d.%d", &y, &mo, &d, &h, &mi, &sec, &ms) >= 3)
        return TValue{TTimestamp{{y, mo, d}, {((h * 60 + mi) * 60 + sec) * 1000 + ms}}};
    }
  }
  return CoerceValue(v, def, where);
}

// ---- table references ------------------------------------------------------------------------------

struct TRef {
  std::size_t First = 0, Last = 0;   // token range replaced
  fs::path File;
  std::string Ident;
  bool HasAlias = false;
};

struct TStatement {
  std::vector<TToken> Tokens;
  std::vector<TRef> Refs;
  std::string Verb;   // upper-cased first word
};

std::size_t NextSolid(const std::vector<TToken>& t, std::size_t i) {
  while (i < t.size() && t[i].Kind == TTok::Space) ++i;
  return i;
}

TStatement Analyse(const std::string& sql, TSession& session, const std::string& database) {
  TStatement st;
  st.Tokens = Lex(sql);
  auto& t = st.Tokens;
  std::size_t first = NextSolid(t, 0);
  if (first >= t.size() || t[first].Kind != TTok::Word) throw EDatabaseError("Local SQL: no statement in \"" + sql + "\"");
  st.Verb = sys::UpperAscii(t[first].Text);
  std::map<std::string, std::string> idents;   // file -> generated name

  // Takes the reference starting at token i; answers the index after it and its alias.
  auto takeRef = [&](std::size_t i) -> std::size_t {
    TRef ref;
    ref.First = i;
    std::string name;
    if (t[i].Kind == TTok::String || t[i].Kind == TTok::Quoted) {
      name = Unquote(t[i].Text);
      ref.Last = i;
    } else if (t[i].Kind == TTok::Word && !IsClauseKeyword(t[i])) {
      name = t[i].Text;
      ref.Last = i;
      if (i + 2 < t.size() && t[i + 1].Text == "." && t[i + 2].Kind == TTok::Word) {   // KATASTRY.DB
        name += "." + t[i + 2].Text;
        ref.Last = i + 2;
      }
    } else {
      throw EDatabaseError("Local SQL: a table name expected in \"" + sql + "\"");
    }
    ref.File = session.ResolveTablePath(database, name);
    const std::string key = ref.File.lexically_normal().string();
    auto [it, added] = idents.emplace(key, "t" + std::to_string(idents.size() + 1));
    ref.Ident = it->second;
    std::size_t j = NextSolid(t, ref.Last + 1);
    if (j < t.size() && Is(t[j], "AS")) {
      ref.HasAlias = true;
      j = NextSolid(t, j + 1) + 1;
    } else if (j < t.size() && (t[j].Kind == TTok::Word || t[j].Kind == TTok::Quoted) && !IsClauseKeyword(t[j]) &&
               st.Verb == "SELECT") {
      ref.HasAlias = true;
      ++j;
    } else {
      j = ref.Last + 1;
    }
    st.Refs.push_back(ref);
    return j;
  };

  for (std::size_t i = first; i < t.size(); ++i) {
    if (t[i].Kind != TTok::Word) continue;
    const bool from = Is(t[i], "FROM");
    const bool single = Is(t[i], "JOIN") || Is(t[i], "INTO") || (Is(t[i], "UPDATE") && i == first) ||
                        (Is(t[i], "TABLE") && st.Verb == "ALTER");
    if (!from && !single) continue;
    std::size_t j = NextSolid(t, i + 1);
    if (j >= t.size() || t[j].Text == "(") continue;   // a sub-select
    for (;;) {
      const std::size_t after = takeRef(j);
      i = after - 1;
      const std::size_t k = NextSolid(t, after);
      if (!from || k >= t.size() || t[k].Text != ",") break;
      j = NextSolid(t, k + 1);
      if (j >= t.size()) break;
    }
  }
  return st;
}

// The statement with its table references replaced (and "5and" split into "5 and").
std::string Rewrite(const TStatement& st) {
  std::string out;
  std::size_t r = 0;
  for (std::size_t i = 0; i < st.Tokens.size(); ++i) {
    if (r < st.Refs.size() && i == st.Refs[r].First) {
      const TRef& ref = st.Refs[r];
      out += ref.Ident;
      if (!ref.HasAlias && st.Verb == "SELECT") out += " AS " + QuoteIdent(ref.File.stem().string());
      i = ref.Last;
      ++r;
      continue;
    }
    out += st.Tokens[i].Text;
    if (st.Tokens[i].Kind == TTok::Number && i + 1 < st.Tokens.size() && st.Tokens[i + 1].Kind == TTok::Word) out += ' ';
  }
  return out;
}

// A SELECT of one table without ORDER BY, GROUP BY, DISTINCT, aggregates, compound parts or LIMIT gives
// its rows in the table's order, as a walk over the table does, whichever index serves its conditions.
bool KeepsTableOrder(const TStatement& st) {
  if (st.Verb != "SELECT" || st.Refs.size() != 1) return false;
  const auto& t = st.Tokens;
  int depth = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i].Text == "(") ++depth;
    if (t[i].Text == ")") --depth;
    if (depth != 0 || t[i].Kind != TTok::Word) continue;
    for (const char* k : {"ORDER", "GROUP", "DISTINCT", "UNION", "EXCEPT", "INTERSECT", "LIMIT", "OVER"})
      if (Is(t[i], k)) return false;
    const std::size_t next = NextSolid(t, i + 1);
    if (next < t.size() && t[next].Text == "(")
      for (const char* f : {"COUNT", "SUM", "MIN", "MAX", "AVG", "TOTAL", "GROUP_CONCAT"})
        if (Is(t[i], f)) return false;
  }
  return true;
}

// The statement as SQLite runs it.
std::string Runnable(const TStatement& st) {
  std::string text = Rewrite(st);
  if (!KeepsTableOrder(st)) return text;
  while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == ';')) text.pop_back();
  return text + "\nORDER BY _rowid_";
}

// ---- ALTER TABLE ---------------------------------------------------------------------------------------

std::vector<TAlteration> ParseAlter(const TStatement& st, const std::string& sql, bool dbase) {
  const auto& t = st.Tokens;
  std::vector<TAlteration> out;
  auto bad = [&](const std::string& what) -> EDatabaseError {
    return EDatabaseError("Local SQL: " + what + " in \"" + sql + "\"");
  };
  std::size_t i = NextSolid(t, st.Refs.front().Last + 1);
  auto name = [&]() {
    i = NextSolid(t, i);
    if (i >= t.size() || (t[i].Kind != TTok::Word && t[i].Kind != TTok::Quoted)) throw bad("a column name expected");
    std::string n = t[i].Kind == TTok::Quoted ? Unquote(t[i].Text) : t[i].Text;
    ++i;
    return n;
  };
  auto number = [&]() {
    i = NextSolid(t, i);
    if (i >= t.size() || t[i].Kind != TTok::Number) throw bad("a number expected");
    return std::stoi(t[i++].Text);
  };
  auto punct = [&](const char* p) {
    std::size_t j = NextSolid(t, i);
    if (j < t.size() && t[j].Text == p) {
      i = j + 1;
      return true;
    }
    return false;
  };
  for (;;) {
    i = NextSolid(t, i);
    while (i < t.size() && (t[i].Text == "," || t[i].Kind == TTok::Space)) ++i;
    if (i >= t.size() || t[i].Text == ";") break;
    TAlteration a;
    if (Is(t[i], "ADD")) a.Kind = TAlteration::TKind::Add;
    else if (Is(t[i], "DROP")) a.Kind = TAlteration::TKind::Drop;
    else throw bad("ADD or DROP expected");
    ++i;
    std::size_t j = NextSolid(t, i);
    if (j < t.size() && Is(t[j], "COLUMN")) i = j + 1;
    a.Field.Name = name();
    if (a.Kind == TAlteration::TKind::Add) {
      i = NextSolid(t, i);
      if (i >= t.size() || t[i].Kind != TTok::Word) throw bad("a column type expected");
      const std::string type = sys::UpperAscii(t[i++].Text);
      int size = 0, decimals = 0;
      if (punct("(")) {
        size = number();
        if (punct(",")) decimals = number();
        if (!punct(")")) throw bad("\")\" expected");
      }
      TFieldDef& f = a.Field;
      if (type == "CHAR" || type == "VARCHAR" || type == "CHARACTER") {
        if (size < 1) throw bad("a text column needs a width");
        f.Type = TFieldType::Alpha;
        f.Size = size;
      } else if (type == "INTEGER" || type == "INT") {
        f.Type = TFieldType::Long;
      } else if (type == "SMALLINT") {
        f.Type = TFieldType::Short;
      } else if (type == "FLOAT" || type == "DOUBLE" || type == "REAL") {
        f.Type = TFieldType::Number;
      } else if (type == "NUMERIC" || type == "DECIMAL") {
        f.Type = TFieldType::Number;
        if (dbase) {
          f.Size = size;
          f.Decimals = decimals;
        }
      } else if (type == "MONEY") {
        f.Type = TFieldType::Money;
      } else if (type == "DATE") {
        f.Type = TFieldType::Date;
      } else if (type == "TIME") {
        f.Type = TFieldType::Time;
      } else if (type == "TIMESTAMP") {
        f.Type = TFieldType::Timestamp;
      } else if (type == "BOOLEAN") {
        f.Type = TFieldType::Logical;
      } else if (type == "AUTOINC") {
        f.Type = TFieldType::AutoInc;
      } else {
        throw bad("unknown column type " + type);
      }
    }
    out.push_back(a);
  }
  if (out.empty()) throw bad("nothing to alter");
  return out;
}

// The store of a statement's target table, held while the statement runs.
class THeldStore {
 public:
  THeldStore(TSession& session, const fs::path& file) : FSession(session), FStore(session.AcquireStore(file, false)) {}
  ~THeldStore() { FSession.ReleaseStore(*FStore, false); }
  THeldStore(const THeldStore&) = delete;
  THeldStore& operator=(const THeldStore&) = delete;
  const std::shared_ptr<TTableStore>& Store() const { return FStore; }

 private:
  TSession& FSession;
  std::shared_ptr<TTableStore> FStore;
};

// Statements that write one row of a loaded table: parameter 1 is the rowid (the store's row id + 1),
// the next ones the fields in order.
std::string InsertRowSql(const std::string& ident, const std::vector<TFieldDef>& fields) {
  std::string insert = "INSERT INTO " + ident + " (rowid";
  std::string marks = "?1";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    insert += ", " + QuoteIdent(fields[i].Name);
    marks += ", ?" + std::to_string(i + 2);
  }
  return insert + ") VALUES (" + marks + ")";
}

std::string UpdateRowSql(const std::string& ident, const std::vector<TFieldDef>& fields) {
  std::string update = "UPDATE " + ident + " SET ";
  for (std::size_t i = 0; i < fields.size(); ++i)
    update += (i ? ", " : "") + QuoteIdent(fields[i].Name) + " = ?" + std::to_string(i + 2);
  return update + " WHERE rowid = ?1";
}

void WriteRow(sqlite3* db, sqlite3_stmt* stmt, std::size_t id, const TRecord& row, const std::string& shown) {
  sqlite3_reset(stmt);
  Bind(db, stmt, 1, TValue{static_cast<int64_t>(id + 1)}, shown);
  for (std::size_t f = 0; f < row.size(); ++f) Bind(db, stmt, static_cast<int>(f + 2), row[f], shown);
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) Fail(db, rc, shown);
}

void LoadTable(sqlite3* db, const std::string& ident, const TTableStore& store, const std::string& shown) {
  std::string create = "CREATE TABLE " + ident + " (";
  for (std::size_t i = 0; i < store.Fields.size(); ++i) {
    create += (i ? ", " : "") + QuoteIdent(store.Fields[i].Name) + " " + DeclaredType(store.Fields[i]);
    if (store.Fields[i].Type == TFieldType::Alpha || store.Fields[i].Type == TFieldType::Memo)
      create += std::string(" COLLATE ") + CollationOf(store.TextOrder);
  }
  if (store.KeyFieldCount > 0) {
    create += ", UNIQUE (";
    for (int k = 0; k < store.KeyFieldCount; ++k)
      create += (k ? ", " : "") + QuoteIdent(store.Fields[static_cast<std::size_t>(k)].Name);
    create += ")";
  }
  create += ")";
  const int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, shown);
  SqlStmt ins = Prepare(db, InsertRowSql(ident, store.Fields), shown);
  TRecord row;
  for (std::size_t id = 0; id < store.Rows.size(); ++id) {
    if (!store.Rows.Live(id)) continue;
    store.Rows.Get(id, row);
    WriteRow(db, ins.get(), id, row, shown);
  }
}

// The rows SyncBack changed in the store, for bringing the SQLite table in line.
struct TSyncChanges {
  std::vector<std::size_t> Updated;                      // store row ids
  std::vector<std::pair<int64_t, std::size_t>> Added;    // a new row's SQLite rowid and its store row id
};

// Copies the rows of the SQLite table back into the store; returns false when nothing changed.
bool SyncBack(sqlite3* db, const std::string& ident, TTableStore& store, TSyncChanges& changes, const std::string& shown) {
  SqlStmt sel = Prepare(db, "SELECT rowid, * FROM " + ident + " ORDER BY rowid", shown);
  std::map<std::size_t, TRecord> seen;
  std::vector<std::pair<int64_t, TRecord>> added;
  int rc = 0;
  while ((rc = sqlite3_step(sel.get())) == SQLITE_ROW) {
    const int64_t rowid = sqlite3_column_int64(sel.get(), 0);
    TRecord rec;
    for (std::size_t f = 0; f < store.Fields.size(); ++f)
      rec.push_back(FromSqlite(Column(sel.get(), static_cast<int>(f + 1)), store.Fields[f], shown));
    const auto id = static_cast<std::size_t>(rowid - 1);
    if (rowid >= 1 && store.Rows.Live(id)) seen.emplace(id, std::move(rec));
    else added.emplace_back(rowid, std::move(rec));
  }
  if (rc != SQLITE_DONE) Fail(db, rc, shown);

  bool changed = !added.empty();
  for (std::size_t id = 0; id < store.Rows.size(); ++id) {
    if (!store.Rows.Live(id)) continue;
    auto it = seen.find(id);
    if (it == seen.end()) {
      store.Rows.Erase(id);
      if (id < store.SavedBoundary) store.NeedsWholeSave = true;
      changed = true;
      continue;
    }
    const TRecord now = store.Rows.Get(id);
    bool same = now.size() == it->second.size();
    for (std::size_t f = 0; same && f < now.size(); ++f)
      same = CompareValues(now[f], it->second[f]) == 0 && IsNull(now[f]) == IsNull(it->second[f]);
    if (!same) {
      store.Rows.Set(id, it->second);
      store.MarkChanged(id);
      changes.Updated.push_back(id);
      changed = true;
    }
  }
  for (auto& [rowid, rec] : added) {
    changes.Added.emplace_back(rowid, store.Rows.size());
    store.Rows.Set(store.Rows.size(), rec);
  }
  if (changed) store.NewGeneration();
  return changed;
}

// The store as it was before a statement's changes reached it, for putting it back.
struct TStoreUndo {
  std::size_t Size = 0;
  std::vector<std::pair<std::size_t, std::optional<TRecord>>> Rows;   // a row id and its row before
  std::set<std::size_t> Updated;
  bool NeedsWholeSave = false;

  explicit TStoreUndo(const TTableStore& store)
      : Size(store.Rows.size()), Updated(store.Updated), NeedsWholeSave(store.NeedsWholeSave) {}
  void Restore(TTableStore& store) {
    for (auto it = Rows.rbegin(); it != Rows.rend(); ++it) {
      if (it->second) store.Rows.Set(it->first, *it->second);
      else store.Rows.Erase(it->first);
    }
    store.Rows.Resize(Size);
    store.Updated = std::move(Updated);
    store.NeedsWholeSave = NeedsWholeSave;
    store.NewGeneration();
  }
};

// SyncBack for the rows a statement touched (their SQLite rowids), remembering what it replaced.
bool SyncBackRows(sqlite3* db, const std::string& ident, TTableStore& store, const std::set<int64_t>& rowids,
                  TSyncChanges& changes, TStoreUndo& undo, const std::string& shown) {
  SqlStmt sel = Prepare(db, "SELECT * FROM " + ident + " WHERE rowid = ?", shown);
  std::vector<std::pair<int64_t, TRecord>> added;
  bool changed = false;
  for (const int64_t rowid : rowids) {
    sqlite3_reset(sel.get());
    Bind(db, sel.get(), 1, TValue{rowid}, shown);
    const int rc = sqlite3_step(sel.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(db, rc, shown);
    const auto id = static_cast<std::size_t>(rowid - 1);
    const bool live = rowid >= 1 && store.Rows.Live(id);
    if (rc == SQLITE_DONE) {   // deleted
      if (!live) continue;
      undo.Rows.emplace_back(id, store.Rows.Get(id));
      store.Rows.Erase(id);
      if (id < store.SavedBoundary) store.NeedsWholeSave = true;
      changed = true;
      continue;
    }
    TRecord rec;
    for (std::size_t f = 0; f < store.Fields.size(); ++f)
      rec.push_back(FromSqlite(Column(sel.get(), static_cast<int>(f)), store.Fields[f], shown));
    if (!live) {
      added.emplace_back(rowid, std::move(rec));
      continue;
    }
    TRecord now = store.Rows.Get(id);
    bool same = now.size() == rec.size();
    for (std::size_t f = 0; same && f < now.size(); ++f)
      same = CompareValues(now[f], rec[f]) == 0 && IsNull(now[f]) == IsNull(rec[f]);
    if (same) continue;
    undo.Rows.emplace_back(id, std::move(now));
    store.Rows.Set(id, rec);
    store.MarkChanged(id);
    changes.Updated.push_back(id);
    changed = true;
  }
  for (auto& [rowid, rec] : added) {
    changes.Added.emplace_back(rowid, store.Rows.size());
    store.Rows.Set(store.Rows.size(), rec);
    changed = true;
  }
  if (changed) store.NewGeneration();
  return changed;
}

// The number of rows of a SQLite table.
std::size_t CountRows(sqlite3* db, const std::string& ident, const std::string& shown) {
  SqlStmt count = Prepare(db, "SELECT count(*) FROM " + ident, shown);
  if (sqlite3_step(count.get()) != SQLITE_ROW) Fail(db, sqlite3_errcode(db), shown);
  return static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
}

// Brings the SQLite table in line with the store after SyncBack: changed rows with the values as the
// fields hold them (texts cut to width and the like), new rows under their store row ids.
void Refresh(sqlite3* db, const std::string& ident, const TTableStore& store, const TSyncChanges& changes,
             const std::string& shown) {
  if (!changes.Updated.empty()) {
    SqlStmt update = Prepare(db, UpdateRowSql(ident, store.Fields), shown);
    for (std::size_t id : changes.Updated) WriteRow(db, update.get(), id, store.Rows.Get(id), shown);
  }
  if (changes.Added.empty()) return;
  SqlStmt remove = Prepare(db, "DELETE FROM " + ident + " WHERE rowid = ?", shown);
  for (const auto& [rowid, id] : changes.Added) {
    sqlite3_reset(remove.get());
    Bind(db, remove.get(), 1, TValue{rowid}, shown);
    if (sqlite3_step(remove.get()) != SQLITE_DONE) Fail(db, sqlite3_errcode(db), shown);
  }
  SqlStmt insert = Prepare(db, InsertRowSql(ident, store.Fields), shown);
  for (const auto& [rowid, id] : changes.Added) WriteRow(db, insert.get(), id, store.Rows.Get(id), shown);
}

// ---- the session's tables ------------------------------------------------------------------------------

void Exec(sqlite3* db, const std::string& sql, const std::string& shown) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, shown);
}

// The stamp of a table file (tablelock.h): what tells whether the rows loaded from it are still its rows.
TFileStamp StampOf(const fs::path& file) { return TFileStamp::Of(file); }

// The stamp the rows of a store stand for: the file as the store read or last wrote it, while the store
// holds no change of its own; else none.
TFileStamp StampOfStore(const TTableStore& store) {
  if (store.Format == nullptr || store.Dirty()) return {};
  return store.Identity.Stamp();
}

bool SameStore(const std::weak_ptr<TTableStore>& held, const std::shared_ptr<TTableStore>& store) {
  return !held.expired() && !held.owner_before(store) && !store.owner_before(held);
}

// Columns that a statement compares for equality (in WHERE, ON and HAVING; not the assignments of SET):
// the ones worth an index. Names that are no field of a table come along and are skipped later.
std::vector<std::string> EqualityColumns(const TStatement& st) {
  const auto& t = st.Tokens;
  auto name = [&](std::size_t i) -> std::optional<std::string> {
    if (i >= t.size()) return std::nullopt;
    if (t[i].Kind == TTok::Quoted) return Unquote(t[i].Text);
    if (t[i].Kind == TTok::Word && !IsClauseKeyword(t[i])) return t[i].Text;
    return std::nullopt;
  };
  std::vector<std::string> out;
  bool assignments = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (Is(t[i], "SET")) assignments = true;
    if (Is(t[i], "WHERE")) assignments = false;
    if (assignments || t[i].Kind != TTok::Punct || t[i].Text != "=") continue;
    std::size_t left = i;
    while (left > 0 && t[left - 1].Kind == TTok::Space) --left;
    if (left > 0)
      if (auto n = name(left - 1)) out.push_back(*n);
    std::size_t right = NextSolid(t, i + 1);
    const std::size_t after = NextSolid(t, right + 1);
    if (after < t.size() && t[after].Text == ".") right = NextSolid(t, after + 1);   // a qualified name
    else if (after < t.size() && t[after].Text == "(") continue;                    // a function
    if (auto n = name(right)) out.push_back(*n);
  }
  return out;
}

}  // namespace

// The session's in-memory database: every table file that a statement named, loaded once and kept
// while it is current. A table is current while the store it was loaded from lives with the same
// generation (so a post or flush through any dataset of the session makes it stale), or, when no
// dataset holds the file, while the file keeps the stamp it had when it was loaded. Columns that
// statements compare for equality get an index, kept with the table.
class TLocalSql {
 public:
  struct TEntry {
    std::string Name;                    // t1, t2, … in the database
    bool Loaded = false;
    std::weak_ptr<TTableStore> Source;   // the store the rows came from
    uint64_t Generation = 0;             // its generation then
    TFileStamp Stamp;                    // the file as loaded; invalid when the rows may differ from it
    std::vector<TFieldDef> Fields;
    int KeyFieldCount = 0;
    std::size_t RowCount = 0;
    std::set<std::string> Indexed;       // upper-cased column names
    uint64_t LastUse = 0;
  };

  // The connection, opened on first use.
  sqlite3* Db(const std::string& shown) {
    if (!FDb) FDb = OpenMemoryDb(shown);
    return FDb.get();
  }

  // A new statement begins: the tables it uses are not evicted while it runs.
  void BeginStatement() { ++FClock; }

  // The table of a file, reloaded when stale. `held`: the store the caller holds for the file, if any.
  TEntry& Current(TSession& session, const fs::path& file, const std::shared_ptr<TTableStore>& held,
                  const std::string& shown);

  // An index on the column of the table (nothing when the table lacks the column).
  void EnsureIndex(TEntry& entry, const std::string& column, const std::string& shown);

  // Drops the file's table (after a failed or a structural change).
  void Forget(const fs::path& file);

 private:
  static std::string Key(const fs::path& file) { return file.lexically_normal().string(); }
  void Load(TEntry& entry, const TTableStore& store, const std::string& shown);
  void Drop(std::map<std::string, TEntry>::iterator it);
  void Evict();

  // More rows than this are not kept: the tables used longest ago go first.
  static constexpr std::size_t kKeptRows = 2000000;

  SqlDb FDb;
  std::map<std::string, TEntry> FTables;   // key: normalised path
  uint64_t FClock = 0;
  int FNames = 0;
};

TLocalSql::TEntry& TLocalSql::Current(TSession& session, const fs::path& file,
                                      const std::shared_ptr<TTableStore>& held, const std::string& shown) {
  Db(shown);
  auto [it, added] = FTables.try_emplace(Key(file));
  TEntry& entry = it->second;
  if (added) entry.Name = "t" + std::to_string(++FNames);
  entry.LastUse = FClock;
  try {
    if (std::shared_ptr<TTableStore> store = held ? held : session.FindStore(file)) {
      if (!held && store->Exclusive) {   // busy for statements as for any other dataset: this throws
        session.AcquireStore(file, false);
        session.ReleaseStore(*store, false);
      }
      if (entry.Loaded && SameStore(entry.Source, store) && entry.Generation == store->Generation) return entry;
      Load(entry, *store, shown);
      entry.Source = store;
      entry.Generation = store->Generation;
      entry.Stamp = StampOfStore(*store);
    } else {
      const TFileStamp stamp = StampOf(file);
      if (entry.Loaded && entry.Stamp.Valid && entry.Stamp == stamp) return entry;
      std::shared_ptr<TTableStore> loaded = session.AcquireStore(file, false);
      struct TRelease {
        TSession& Session;
        TTableStore& Store;
        ~TRelease() { Session.ReleaseStore(Store, false); }
      } release{session, *loaded};
      Load(entry, *loaded, shown);
      entry.Source = loaded;
      entry.Generation = loaded->Generation;
      // Taken before the load: a change during it makes the next statement load again.
      entry.Stamp = stamp;
    }
  } catch (...) {
    Drop(it);
    throw;
  }
  Evict();
  return entry;
}

void TLocalSql::Load(TEntry& entry, const TTableStore& store, const std::string& shown) {
  sqlite3* db = FDb.get();
  entry.Loaded = false;
  entry.Indexed.clear();
  Exec(db, "DROP TABLE IF EXISTS " + entry.Name, shown);
  Exec(db, "BEGIN", shown);
  try {
    LoadTable(db, entry.Name, store, shown);
    Exec(db, "COMMIT", shown);
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  entry.Fields = store.Fields;
  entry.KeyFieldCount = store.KeyFieldCount;
  entry.RowCount = store.Rows.LiveCount();
  entry.Loaded = true;
}

void TLocalSql::EnsureIndex(TEntry& entry, const std::string& column, const std::string& shown) {
  const int f = FindFieldIndex(entry.Fields, column);
  if (f < 0) return;
  const std::string& name = entry.Fields[static_cast<std::size_t>(f)].Name;
  if (!entry.Indexed.insert(sys::UpperAscii(name)).second) return;
  if (f == 0 && entry.KeyFieldCount > 0) return;   // the key's constraint indexes it already
  const std::string index = entry.Name + "_i" + std::to_string(entry.Indexed.size());
  Exec(FDb.get(), "CREATE INDEX " + index + " ON " + entry.Name + " (" + QuoteIdent(name) + ")", shown);
  // Statistics let the planner prefer the column that narrows most when a statement compares several.
  Exec(FDb.get(), "ANALYZE " + entry.Name, shown);
}

void TLocalSql::Forget(const fs::path& file) {
  auto it = FTables.find(Key(file));
  if (it != FTables.end()) Drop(it);
}

void TLocalSql::Drop(std::map<std::string, TEntry>::iterator it) {
  if (FDb) sqlite3_exec(FDb.get(), ("DROP TABLE IF EXISTS " + it->second.Name).c_str(), nullptr, nullptr, nullptr);
  FTables.erase(it);
}

void TLocalSql::Evict() {
  std::size_t total = 0;
  for (const auto& [key, entry] : FTables) total += entry.RowCount;
  while (total > kKeptRows) {
    auto oldest = FTables.end();
    for (auto it = FTables.begin(); it != FTables.end(); ++it)
      if (it->second.LastUse != FClock && (oldest == FTables.end() || it->second.LastUse < oldest->second.LastUse))
        oldest = it;
    if (oldest == FTables.end()) return;
    total -= oldest->second.RowCount;
    Drop(oldest);
  }
}

namespace {

// The statement's tables made current in the session's database, its references renamed to them, and
// indexes on the columns it compares. `held`: the store of the first table when the caller holds it.
std::vector<TLocalSql::TEntry*> PrepareTables(TLocalSql& local, TSession& session, TStatement& st,
                                              const std::shared_ptr<TTableStore>& held, const std::string& shown) {
  local.BeginStatement();
  std::vector<TLocalSql::TEntry*> entries;
  std::map<std::string, TLocalSql::TEntry*> byIdent;
  for (TRef& ref : st.Refs) {
    auto it = byIdent.find(ref.Ident);
    if (it == byIdent.end()) {
      TLocalSql::TEntry& entry = local.Current(session, ref.File, entries.empty() ? held : nullptr, shown);
      it = byIdent.emplace(ref.Ident, &entry).first;
      entries.push_back(&entry);
    }
    ref.Ident = it->second->Name;
  }
  for (const std::string& column : EqualityColumns(st))
    for (TLocalSql::TEntry* entry : entries) local.EnsureIndex(*entry, column, shown);
  return entries;
}

void BindParams(sqlite3* db, sqlite3_stmt* stmt, const std::map<std::string, TValue>& params, const std::string& shown) {
  for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    if (name == nullptr) throw EDatabaseError("Local SQL: unnamed parameter in \"" + shown + "\"");
    auto it = params.find(sys::UpperAscii(name + 1));
    if (it == params.end()) throw EDatabaseError("Local SQL: parameter " + std::string(name) + " has no value");
    Bind(db, stmt, i, it->second, shown);
  }
}

}  // namespace

TQuery::TQuery(TSession& session) : FSession(session) {}

TQuery::~TQuery() { DetachStore(); }

void TQuery::SetParam(const std::string& name, TValue value) {
  std::string key = name;
  if (!key.empty() && key[0] == ':') key.erase(0, 1);
  FParams[sys::UpperAscii(key)] = std::move(value);
}

void TQuery::Close() {
  if (!Active()) return;
  Fire(BeforeClose);
  DetachStore();
  Fire(AfterClose);
}

TLocalSql& TQuery::LocalSql() {
  if (!FSession.FLocalSql) FSession.FLocalSql = std::make_shared<TLocalSql>();
  return *FSession.FLocalSql;
}

void TQuery::Open() {
  if (Active()) Close();
  Fire(BeforeOpen);
  const std::string sql = JoinLines(SQL);
  TStatement st = Analyse(sql, FSession, DatabaseName);
  if (st.Verb != "SELECT") throw EDatabaseError("Local SQL: Open needs a SELECT, not \"" + sql + "\"");

  TLocalSql& local = LocalSql();
  PrepareTables(local, FSession, st, nullptr, sql);
  sqlite3* db = local.Db(sql);
  SqlStmt stmt = Prepare(db, Runnable(st), sql);
  BindParams(db, stmt.get(), FParams, sql);

  const int columns = sqlite3_column_count(stmt.get());
  std::vector<std::optional<TFieldDef>> declared;
  TTableImage image;
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(stmt.get(), c);
    declared.push_back(FieldOfDeclaredType(name != nullptr ? name : "", sqlite3_column_decltype(stmt.get(), c)));
    image.Fields.push_back(declared.back().value_or(TFieldDef{name != nullptr ? name : "", TFieldType::Alpha, 0, 0}));
  }
  int rc = 0;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    TRecord rec;
    for (int c = 0; c < columns; ++c) {
      TValue v = Column(stmt.get(), c);
      if (declared[static_cast<std::size_t>(c)]) v = FromSqlite(v, *declared[static_cast<std::size_t>(c)], sql);
      rec.push_back(std::move(v));
    }
    image.Records.push_back(std::move(rec));
  }
  if (rc != SQLITE_DONE) Fail(db, rc, sql);
  // Computed columns take their kind from their values.
  for (int c = 0; c < columns; ++c) {
    if (declared[static_cast<std::size_t>(c)]) continue;
    TFieldDef& f = image.Fields[static_cast<std::size_t>(c)];
    bool anyText = false, anyFloat = false, anyInt = false;
    for (const TRecord& r : image.Records) {
      const TValue& v = r[static_cast<std::size_t>(c)];
      if (const auto* s = std::get_if<std::string>(&v)) {
        anyText = true;
        f.Size = std::max(f.Size, static_cast<int>(sys::Utf8Length(*s)));
      }
      anyFloat |= std::holds_alternative<double>(v);
      anyInt |= std::holds_alternative<int64_t>(v);
    }
    if (!anyText && anyFloat) f = {f.Name, TFieldType::Number, 0, 0};
    else if (!anyText && anyInt) f = {f.Name, TFieldType::Long, 0, 0};
    else if (f.Size == 0) f.Size = 1;
  }
  auto store = std::make_shared<TTableStore>();
  store->Reset(std::move(image));
  AttachStore(std::move(store), true);
  Fire(AfterOpen);
}

void TQuery::ExecSQL() {
  const std::string sql = JoinLines(SQL);
  TStatement st = Analyse(sql, FSession, DatabaseName);
  FRowsAffected = 0;
  auto refuseOnReadOnly = [&] {
    const TDatabase* database = FSession.FindDatabase(DatabaseName);
    const bool readOnly = (database != nullptr && database->ReadOnly) ||
                          (!st.Refs.empty() && FSession.IsFolderReadOnly(st.Refs.front().File.parent_path()));
    if (readOnly) throw EDatabaseError("Local SQL: the database is read-only: \"" + sql + "\"");
  };
  if (st.Verb == "ALTER") {
    refuseOnReadOnly();
    if (st.Refs.empty()) throw EDatabaseError("Local SQL: ALTER TABLE needs a table in \"" + sql + "\"");
    const fs::path file = st.Refs.front().File;
    const bool dbase = FSession.FormatOf(file).Name() == "dBase";
    LocalSql().Forget(file);
    RestructureTable(FSession, file, ParseAlter(st, sql, dbase));
    return;
  }
  if (st.Refs.empty()) throw EDatabaseError("Local SQL: no table in \"" + sql + "\"");

  // The statement's target is its first table; its changes go back to the rows and the file.
  TLocalSql& local = LocalSql();
  THeldStore held(FSession, st.Refs.front().File);
  TTableStore& store = *held.Store();
  TLocalSql::TEntry& target = *PrepareTables(local, FSession, st, held.Store(), sql).front();
  const fs::path targetFile = st.Refs.front().File;
  sqlite3* db = local.Db(sql);
  SqlStmt stmt = Prepare(db, Rewrite(st), sql);
  if (!sqlite3_stmt_readonly(stmt.get())) refuseOnReadOnly();
  BindParams(db, stmt.get(), FParams, sql);

  // The statement runs within a savepoint: what does not reach the table is undone in the database too.
  Exec(db, "SAVEPOINT exec_sql", sql);
  auto undo = [&] {
    stmt.reset();
    sqlite3_exec(db, "ROLLBACK TO exec_sql; RELEASE exec_sql", nullptr, nullptr, nullptr);
  };
  // The rows the statement touches in its target. SQLite does not report rows that a DELETE without
  // WHERE or a REPLACE removes: a count that does not add up sends the write-back over every row.
  struct TTouched {
    const std::string* Table;
    std::set<int64_t> Rows;
  } touched{&target.Name, {}};
  sqlite3_update_hook(
      db,
      [](void* p, int, const char*, const char* table, sqlite3_int64 rowid) {
        auto* t = static_cast<TTouched*>(p);
        if (*t->Table == table) t->Rows.insert(rowid);
      },
      &touched);
  int rc = 0;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  sqlite3_update_hook(db, nullptr, nullptr);
  if (rc != SQLITE_DONE) {
    try {
      Fail(db, rc, sql);
    } catch (...) {
      undo();
      throw;
    }
  }
  FRowsAffected = sqlite3_changes(db);
  const bool writes = !sqlite3_stmt_readonly(stmt.get());
  if (!writes) {
    stmt.reset();
    Exec(db, "RELEASE exec_sql", sql);
    return;
  }
  if (st.Verb != "UPDATE" && st.Verb != "INSERT" && st.Verb != "DELETE" && st.Verb != "REPLACE") {
    undo();   // e.g. CREATE TABLE … AS SELECT: nothing of it is kept
    return;
  }

  TSyncChanges changes;
  TStoreUndo before(store);
  bool changed = false;
  try {
    changed = SyncBackRows(db, target.Name, store, touched.Rows, changes, before, sql);
    if (store.Rows.LiveCount() != CountRows(db, target.Name, sql)) {
      before.Restore(store);
      before = TStoreUndo(store);
      for (std::size_t id = 0; id < store.Rows.size(); ++id)
        if (store.Rows.Live(id)) before.Rows.emplace_back(id, store.Rows.Get(id));
      changes = {};
      changed = SyncBack(db, target.Name, store, changes, sql);
    }
    if (changed) store.Flush();
  } catch (...) {
    // The file is unchanged: so are the rows, and the session's copy of them.
    before.Restore(store);
    undo();
    local.Forget(targetFile);
    throw;
  }
  if (changed) {
    try {
      Refresh(db, target.Name, store, changes, sql);
      target.Generation = store.Generation;
      target.Stamp = StampOfStore(store);   // the file as this program wrote it, under its lock
    } catch (const EDatabaseError&) {
      // The table is written; the session's copy of it is loaded again at its next use.
    }
  }
  stmt.reset();
  Exec(db, "RELEASE exec_sql", sql);
}

}  // namespace dozizi::db
