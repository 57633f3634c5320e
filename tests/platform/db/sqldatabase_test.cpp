#include "platform/db/sqldatabase.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "support/processes.h"
#include "support/testfolder.h"

namespace dozizi::db::sqldatabase_test {

namespace {

class SqlDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, (folder / "lhp.sqlite").string()});
    db.Execute("create table DREVINA (ID integer primary key, DR_ZKR varchar(4), ZAST integer, OBJEM double)");
  }
  test::TTestFolder folder;
  TSqlDatabase db;
};

// The bytes of a file.
std::string BajtySouboruSql(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(SqlDatabase, BoundValuesRoundTripAndNullReadsAsZeroOrEmpty) {
  db.Execute("insert into DREVINA (ID, DR_ZKR, ZAST, OBJEM) values (?, ?, ?, ?)",
             {int64_t{1}, std::string("SM"), int64_t{60}, 12.5});
  db.Execute("insert into DREVINA (ID, DR_ZKR, ZAST, OBJEM) values (?, ?, ?, ?)",
             {int64_t{2}, std::string("Žlutý"), TValue{}, TValue{}});
  TSqlResult r = db.Query("select * from DREVINA order by ID");
  ASSERT_EQ(r.Rows.size(), 2u);
  EXPECT_EQ(r.AsString(0, "dr_zkr"), "SM");
  EXPECT_EQ(r.AsInteger(0, "Zast"), 60);
  EXPECT_DOUBLE_EQ(r.AsFloat(0, "OBJEM"), 12.5);
  EXPECT_EQ(r.AsString(1, "DR_ZKR"), "Žlutý");
  EXPECT_EQ(r.AsInteger(1, "ZAST"), 0);
  EXPECT_EQ(r.AsString(1, "OBJEM"), "");
  EXPECT_TRUE(IsNull(r.Value(1, "ZAST")));
  EXPECT_EQ(r.FindColumn("NEZNAME"), -1);
  EXPECT_THROW(r.AsString(0, "NEZNAME"), ESqlError);
}

TEST_F(SqlDatabase, ARealBeyondSixtyFourBitsReadsAsAnIntegerOfZero) {
  // A real with no integer of 64 bits reads as a text that is no number does, never as a cast's garbage.
  for (const double d : {3.7e19, -3.7e19, 9223372036854775808.0, std::nan("")}) {
    SCOPED_TRACE(d);
    EXPECT_EQ(TSqlResult::AsInteger(TValue{d}), 0);
  }
  EXPECT_EQ(TSqlResult::AsInteger(TValue{-9223372036854775808.0}), INT64_MIN);
  EXPECT_EQ(TSqlResult::AsInteger(TValue{1e18}), 1000000000000000000LL);
}

// A statement prepared once runs again with new values of every kind, NULLs among them, with a value
// of another kind than before, after a refused run, inside a rolled-back transaction and after a new
// connection.
TEST_F(SqlDatabase, APreparedStatementRunsAgainWithNewValues) {
  const std::string sql = "insert into DREVINA (ID, DR_ZKR, ZAST, OBJEM) values (?, ?, ?, ?)";
  EXPECT_EQ(db.ExecutePrepared(sql, {int64_t{1}, std::string("SM"), int64_t{60}, 12.5}), 1);
  db.ExecutePrepared(sql, {int64_t{2}, TValue{}, TValue{}, TValue{}});
  db.ExecutePrepared(sql, {int64_t{3}, std::string("BK"), int64_t{40}, 0.25});
  db.ExecutePrepared(sql, {int64_t{4}, int64_t{7}, 3.0, int64_t{7}});   // other kinds
  EXPECT_THROW(db.ExecutePrepared(sql, {int64_t{1}, std::string("DB"), int64_t{1}, 1.0}), ESqlError);   // key taken
  db.ExecutePrepared(sql, {int64_t{5}, std::string("DB"), int64_t{10}, 1.5});
  db.StartTransaction();
  db.ExecutePrepared(sql, {int64_t{6}, std::string("LP"), int64_t{10}, 1.5});
  db.Rollback();
  TSqlResult r = db.Query("select * from DREVINA order by ID");
  ASSERT_EQ(r.Rows.size(), 5u);
  EXPECT_EQ(r.AsString(0, "DR_ZKR"), "SM");
  EXPECT_TRUE(IsNull(r.Value(1, "DR_ZKR")));
  EXPECT_TRUE(IsNull(r.Value(1, "ZAST")));
  EXPECT_EQ(r.AsInteger(2, "ZAST"), 40);
  EXPECT_DOUBLE_EQ(r.AsFloat(2, "OBJEM"), 0.25);
  EXPECT_EQ(r.AsString(3, "DR_ZKR"), "7");
  EXPECT_EQ(r.AsInteger(3, "ZAST"), 3);
  EXPECT_DOUBLE_EQ(r.AsFloat(3, "OBJEM"), 7.0);
  EXPECT_EQ(r.AsInteger(4, "ID"), 5);
  db.Disconnect();
  db.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, (folder / "lhp.sqlite").string()});
  db.ExecutePrepared(sql, {int64_t{7}, std::string("OL"), int64_t{5}, 2.0});
  EXPECT_EQ(db.Query("select count(*) as N from DREVINA").AsInteger(0, "N"), 6);
}

// A query kept prepared reads, run after run, what a one-off query reads: the rows of its values, the
// columns as they are now, a refusal in the same words; and between runs it holds no lock that would
// keep another connection from writing.
TEST_F(SqlDatabase, AKeptQueryReadsAsAOneOffQueryAndHoldsNoLockBetweenRuns) {
  const std::string ins = "insert into DREVINA (ID, DR_ZKR, ZAST, OBJEM) values (?, ?, ?, ?)";
  db.Execute(ins, {int64_t{1}, std::string("SM"), int64_t{60}, 12.5});
  db.Execute(ins, {int64_t{2}, std::string("BK"), TValue{}, 0.5});
  db.Execute(ins, {int64_t{3}, std::string("SM"), int64_t{7}, TValue{}});
  const std::string sql = "select * from DREVINA where DR_ZKR=? order by ID";
  auto stejne = [&](const TSqlParams& p) {
    const TSqlResult a = db.QueryPrepared(sql, p);
    const TSqlResult b = db.Query(sql, p);
    EXPECT_EQ(a.Columns.size(), b.Columns.size());
    for (std::size_t i = 0; i < a.Columns.size() && i < b.Columns.size(); ++i) {
      EXPECT_EQ(a.Columns[i].Name, b.Columns[i].Name);
      EXPECT_EQ(a.Columns[i].Type, b.Columns[i].Type);
    }
    EXPECT_EQ(a.Rows, b.Rows);
    return a.Rows.size();
  };
  EXPECT_EQ(stejne({std::string("SM")}), 2u);
  EXPECT_EQ(stejne({std::string("BK")}), 1u);
  EXPECT_EQ(stejne({std::string("XX")}), 0u);
  EXPECT_EQ(stejne({TValue{}}), 0u);

  TSqlDatabase jina;
  jina.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, (folder / "lhp.sqlite").string()});
  jina.Execute(ins, {int64_t{4}, std::string("SM"), int64_t{1}, 1.0});
  EXPECT_EQ(stejne({std::string("SM")}), 3u);

  db.StartTransaction();
  db.Execute(ins, {int64_t{5}, std::string("SM"), int64_t{2}, 2.0});
  EXPECT_EQ(stejne({std::string("SM")}), 4u);
  db.Rollback();
  EXPECT_EQ(stejne({std::string("SM")}), 3u);

  // The table made anew with another column: the kept query gives its columns.
  jina.Execute("drop table DREVINA");
  std::string kept, oneOff;
  try {
    db.QueryPrepared(sql, {std::string("SM")});
  } catch (const ESqlError& e) {
    kept = e.what();
  }
  try {
    db.Query(sql, {std::string("SM")});
  } catch (const ESqlError& e) {
    oneOff = e.what();
  }
  EXPECT_FALSE(kept.empty());
  EXPECT_EQ(kept, oneOff);
  jina.Execute("create table DREVINA (ID integer primary key, DR_ZKR varchar(4), VYSKA integer)");
  jina.Execute("insert into DREVINA (ID, DR_ZKR, VYSKA) values (1, 'SM', 30)");
  EXPECT_EQ(stejne({std::string("SM")}), 1u);
  EXPECT_EQ(db.QueryPrepared(sql, {std::string("SM")}).AsInteger(0, "VYSKA"), 30);
}

// One result read into query after query holds exactly the rows and columns of the query run last,
// as a one-off query gives them: nothing of the rows it held before (their values, their number, the
// columns of another query) stays in it.
TEST_F(SqlDatabase, AResultReadIntoAgainHoldsOnlyTheLastQuerysRows) {
  const std::string ins = "insert into DREVINA (ID, DR_ZKR, ZAST, OBJEM) values (?, ?, ?, ?)";
  db.Execute(ins, {int64_t{1}, std::string("SM"), int64_t{60}, 12.5});
  db.Execute(ins, {int64_t{2}, std::string("SM"), int64_t{20}, 2.5});
  db.Execute(ins, {int64_t{3}, std::string("SM"), int64_t{10}, 1.5});
  db.Execute(ins, {int64_t{4}, TValue{}, TValue{}, TValue{}});
  db.Execute(ins, {int64_t{5}, std::string("BK-dlouhý název dřeviny"), int64_t{5}, TValue{}});
  const std::string vse = "select * from DREVINA where ID>=? and ID<=? order by ID";
  const std::string dva = "select OBJEM, ID from DREVINA where ID>=? and ID<=? order by ID desc";
  TSqlResult r;
  const struct {
    const std::string* Sql;
    int64_t Od, Do;
  } dotazy[] = {{&vse, 1, 3}, {&vse, 4, 4}, {&vse, 9, 9}, {&vse, 1, 5}, {&dva, 2, 4}, {&vse, 5, 5}, {&vse, 1, 2}};
  for (const auto& d : dotazy) {
    SCOPED_TRACE(*d.Sql + " " + std::to_string(d.Od) + ".." + std::to_string(d.Do));
    db.QueryPrepared(*d.Sql, {d.Od, d.Do}, r);
    const TSqlResult jednou = db.Query(*d.Sql, {d.Od, d.Do});
    ASSERT_EQ(r.Columns.size(), jednou.Columns.size());
    for (std::size_t i = 0; i < r.Columns.size(); ++i) {
      EXPECT_EQ(r.Columns[i].Name, jednou.Columns[i].Name);
      EXPECT_EQ(r.Columns[i].Type, jednou.Columns[i].Type);
    }
    EXPECT_EQ(r.Rows, jednou.Rows);
  }
}

// An SQLite file keeps every value with its own storage class whatever the column was declared as:
// each is read as it is held. A date column gives its texts as texts, in SQLite's own date form too
// (its reader judges every form by one rule); a text or blob in an integer column stays a text or blob.
TEST_F(SqlDatabase, SqliteValuesAreReadAsTheFileHoldsThem) {
  db.Execute("create table T (ID integer primary key, A integer, D date)");
  db.Execute("insert into T values (1, 7, '01-LED-2005')");
  db.Execute("insert into T values (2, 'tři', '2005-02-01')");
  db.Execute("insert into T values (3, X'0102', '2005-02-01 10:20:30')");
  db.Execute("insert into T values (4, 4294967299, 20050201)");
  db.Execute("insert into T values (5, 2.5, ?)", {TDate{2011, 3, 5}});
  const TSqlResult r = db.Query("select * from T order by ID");
  ASSERT_EQ(r.Rows.size(), 5u);
  EXPECT_EQ(r.Value(0, "D"), TValue(std::string("01-LED-2005")));
  EXPECT_EQ(r.Value(1, "D"), TValue(std::string("2005-02-01")));
  EXPECT_EQ(r.Value(2, "D"), TValue(std::string("2005-02-01 10:20:30")));
  EXPECT_EQ(r.Value(3, "D"), TValue(int64_t{20050201}));
  EXPECT_EQ(r.Value(4, "D"), TValue(std::string("2011-03-05 00:00:00")));
  EXPECT_EQ(r.Value(0, "A"), TValue(int64_t{7}));
  EXPECT_EQ(r.Value(1, "A"), TValue(std::string("tři")));
  EXPECT_EQ(r.Value(2, "A"), TValue(TBytes{std::string("\x01\x02", 2)}));
  EXPECT_EQ(r.Value(3, "A"), TValue(int64_t{4294967299}));
  EXPECT_EQ(r.Value(4, "A"), TValue(2.5));
  // A bound date finds the row it was written into.
  EXPECT_EQ(db.Query("select ID from T where D = ?", {TDate{2011, 3, 5}}).AsInteger(0, "ID"), 5);
  // A refused query names the statement and its values.
  try {
    db.Query("select * from NENI where ID = ?", {std::string("x")});
    ADD_FAILURE() << "no error";
  } catch (const ESqlError& e) {
    EXPECT_NE(std::string(e.what()).find("no such table: NENI"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("select * from NENI where ID = ?"), std::string::npos) << e.what();
  }
}

// Every storage class SQLite may keep, in every place of a row: each value is read as the file holds
// it, whichever column it stands in and whatever the row read into the same result before held there
// (a text or blob in an integer column stays one, a number stays a number, NULL stays NULL, an empty
// text, bytes of a code page and a text longer than a short one keep their bytes). Read row after
// row, query after query into one result, by a wide query and by queries of two and three columns.
TEST_F(SqlDatabase, EveryStorageClassIsReadAsHeldInEveryPlaceOfARow) {
  const struct {
    const char* Literal;
    TValue Hodnota;
  } hodnoty[] = {
      {"7", int64_t{7}},
      {"-9223372036854775808", INT64_MIN},
      {"'tři'", std::string("tři")},
      {"''", std::string()},
      {"NULL", TValue{}},
      {"2.5", 2.5},
      {"X'00FF41'", TBytes{std::string("\0\xff" "A", 3)}},
      {"'12a'", std::string("12a")},
      {"X'9AE8'", TBytes{std::string("\x9a\xe8")}},
      {"CAST(X'9AE8' AS TEXT)", std::string("\x9a\xe8")},   // a text in the code page it was written in
      {"'porostní skupina s delším textem'", std::string("porostní skupina s delším textem")},
      {"-0.125", -0.125},
  };
  constexpr std::size_t kDruhu = std::size(hodnoty);
  constexpr std::size_t kSloupcu = 11;
  // The first column takes integers (a text that is no number stays a text there), the others any value.
  std::string tabulka = "create table T (ID integer primary key, C0 integer";
  for (std::size_t c = 1; c < kSloupcu; ++c) tabulka += ", C" + std::to_string(c);
  db.Execute(tabulka + ")");
  std::vector<TRecord> cekane;
  for (std::size_t r = 0; r < kDruhu; ++r) {
    std::string sql = "insert into T values (" + std::to_string(r + 1);
    TRecord radek{static_cast<int64_t>(r + 1)};
    for (std::size_t c = 0; c < kSloupcu; ++c) {
      sql += std::string(", ") + hodnoty[(r + c) % kDruhu].Literal;
      radek.push_back(hodnoty[(r + c) % kDruhu].Hodnota);
    }
    db.Execute(sql + ")");
    cekane.push_back(std::move(radek));
  }
  // Wide rows: every window of rows, each read into the result that held the window before.
  TSqlResult r;
  const std::string vse = "select * from T where ID>=? and ID<=? order by ID";
  for (std::size_t od = 1; od <= kDruhu; ++od) {
    for (const std::size_t delka : {std::size_t{1}, std::size_t{3}, kDruhu}) {
      const std::size_t po = std::min(kDruhu, od + delka - 1);
      SCOPED_TRACE(std::to_string(od) + ".." + std::to_string(po));
      db.QueryPrepared(vse, {static_cast<int64_t>(od), static_cast<int64_t>(po)}, r);
      ASSERT_EQ(r.Columns.size(), kSloupcu + 1);
      EXPECT_EQ(r.Rows, std::vector<TRecord>(cekane.begin() + static_cast<std::ptrdiff_t>(od - 1),
                                             cekane.begin() + static_cast<std::ptrdiff_t>(po)));
    }
  }
  // Narrow rows of two and three columns, the same values in their own places.
  for (const std::vector<std::size_t>& sloupce :
       {std::vector<std::size_t>{3, 4}, std::vector<std::size_t>{0, 9}, std::vector<std::size_t>{5, 1, 10}}) {
    std::string sql = "select ";
    for (std::size_t c : sloupce) sql += (c == sloupce.front() ? "C" : ", C") + std::to_string(c);
    SCOPED_TRACE(sql);
    db.QueryPrepared(sql + " from T order by ID", {}, r);
    ASSERT_EQ(r.Rows.size(), kDruhu);
    for (std::size_t i = 0; i < kDruhu; ++i)
      for (std::size_t k = 0; k < sloupce.size(); ++k)
        EXPECT_EQ(r.Rows[i].at(k), cekane[i][sloupce[k] + 1]) << "row " << i << ", C" << sloupce[k];
  }
}

TEST_F(SqlDatabase, CountStarIsAFieldByItsOwnName) {
  db.Execute("insert into DREVINA (ID, DR_ZKR) values (1, 'SM')");
  TSqlResult r = db.Query("select count(*) from DREVINA where DR_ZKR = ?", {std::string("SM")});
  EXPECT_EQ(r.AsInteger(0, "COUNT(*)"), 1);
}

TEST_F(SqlDatabase, AValueFromDataNeverChangesTheStatement) {
  const std::string hostile = "x'); drop table DREVINA; --";
  db.Execute("insert into DREVINA (ID, DR_ZKR) values (?, ?)", {int64_t{1}, hostile});
  TSqlResult r = db.Query("select DR_ZKR from DREVINA where DR_ZKR = ?", {hostile});
  ASSERT_EQ(r.Rows.size(), 1u);
  EXPECT_EQ(r.AsString(0, "DR_ZKR"), hostile);
}

TEST_F(SqlDatabase, RollbackUndoesAndCommitKeeps) {
  db.StartTransaction();
  EXPECT_TRUE(db.InTransaction());
  db.Execute("insert into DREVINA (ID) values (1)");
  db.Rollback();
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(db.Query("select count(*) as N from DREVINA").AsInteger(0, "N"), 0);

  db.StartTransaction();
  db.Execute("insert into DREVINA (ID) values (2)");
  db.Commit();
  EXPECT_EQ(db.Query("select count(*) as N from DREVINA").AsInteger(0, "N"), 1);
  EXPECT_THROW(db.Commit(), ESqlError);
}

TEST_F(SqlDatabase, RefusedStatementsThrowAndEmptyResultsKeepTheirColumns) {
  db.Execute("insert into DREVINA (ID) values (1)");
  EXPECT_THROW(db.Execute("insert into DREVINA (ID) values (1)"), ESqlError);
  EXPECT_THROW(db.Query("select * from NENI"), ESqlError);
  TSqlResult r = db.Query("select ID, DR_ZKR from DREVINA where ID = ?", {int64_t{99}});
  EXPECT_TRUE(r.Empty());
  EXPECT_EQ(r.FindColumn("DR_ZKR"), 1);
}

TEST(SqlConnections, ASecondDatabaseUnderTheSameNameFails) {
  test::TTestFolder folder;
  TSqlConnections connections;
  TSqlAlias alias{TSqlAlias::TKind::Sqlite, (folder / "zur.sqlite").string()};
  TSqlDatabase& db = connections.Open("ZUR_ORAC", alias);
  EXPECT_TRUE(db.Connected());
  EXPECT_THROW(connections.Open("zur_orac", alias), ESqlError);
  EXPECT_EQ(connections.Find("Zur_Orac"), &db);
  connections.Close("ZUR_ORAC");
  EXPECT_EQ(connections.Find("ZUR_ORAC"), nullptr);
  EXPECT_NO_THROW(connections.Open("ZUR_ORAC", alias));
}

TEST(SqlAliases, ParseSqliteRelativeToTheProgramFolderAndOdbc) {
  test::TTestFolder folder;
  auto sqlite = TSqlAliases::Parse("sqlite:data/idc.sqlite");
  ASSERT_TRUE(sqlite);
  EXPECT_EQ(sqlite->Kind, TSqlAlias::TKind::Sqlite);
  EXPECT_EQ(std::filesystem::path(sqlite->Target), folder / "data/idc.sqlite");
  auto odbc = TSqlAliases::Parse("ODBC:DSN=LHP");
  ASSERT_TRUE(odbc);
  EXPECT_EQ(odbc->Target, "DSN=LHP");
  EXPECT_FALSE(TSqlAliases::Parse("LHP"));

  TSqlAliases aliases;
  aliases.Set("ZUR", *odbc);
  EXPECT_TRUE(aliases.Find("zur"));
  EXPECT_FALSE(aliases.Find("LHP"));
}

// A connection string as it may be shown: every password's value left out, whatever the case of its
// key, the blanks around it or the braces around its value; every other part kept as written.
TEST(SqlAliases, AConnectionStringIsShownWithoutItsPasswords) {
  struct TPripad {
    const char* Text;
    const char* Zobrazeny;
    std::vector<std::string> Hesla;
  };
  const TPripad pripady[] = {
      {"DRIVER=SQLite3;Database=/d/lhp.sqlite;UID=uzivatel;PWD=secret",
       "DRIVER=SQLite3;Database=/d/lhp.sqlite;UID=uzivatel;PWD=***", {"secret"}},
      {"DSN=LHP;pwd=a1;Uid=x", "DSN=LHP;pwd=***;Uid=x", {"a1"}},
      {"DSN=LHP; Password =tajne;", "DSN=LHP; Password =***;", {"tajne"}},
      {"DSN=LHP;PASSWORD={ta;j}}ne};UID=u", "DSN=LHP;PASSWORD=***;UID=u", {"{ta;j}}ne}", "ta;j}ne"}},
      {"DSN=LHP;PWD={neukonceno", "DSN=LHP;PWD=***", {"{neukonceno", "neukonceno"}},
      {"DSN=LHP;PWD=;UID=u", "DSN=LHP;PWD=***;UID=u", {}},
      {"DRIVER={SQLite3};Database={C:\\a;b}.sqlite;PWDX=1", "DRIVER={SQLite3};Database={C:\\a;b}.sqlite;PWDX=1", {}},
      {"DSN=LHP", "DSN=LHP", {}},
      {"LHP", "LHP", {}},
      {"DSN=LHP;PWD=a;PWD=b", "DSN=LHP;PWD=***;PWD=***", {"a", "b"}},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Text);
    std::vector<std::string> hesla;
    EXPECT_EQ(ConnectionTextWithoutPassword(p.Text, &hesla), p.Zobrazeny);
    EXPECT_EQ(hesla, p.Hesla);
  }
}

TEST(SqlOdbc, ReachesAnSqliteFileThroughTheOdbcDriver) {
  test::TTestFolder folder;
  const std::string file = (folder / "odbc.sqlite").string();
  {
    TSqlDatabase direct;
    direct.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, file});
    direct.Execute("create table C_KU (KOD integer, POPIS varchar(40))");
    direct.Execute("insert into C_KU values (?, ?)", {int64_t{600016}, std::string("Adamov")});
  }
  TSqlDatabase db;
  db.Connect(TSqlAlias{TSqlAlias::TKind::Odbc, "DRIVER=SQLite3;Database=" + file}, "ZUR", "tajne");
  TSqlResult r = db.Query("select POPIS from C_KU where KOD = ?", {int64_t{600016}});
  ASSERT_EQ(r.Rows.size(), 1u);
  EXPECT_EQ(r.AsString(0, "POPIS"), "Adamov");
}

// Through ODBC (the driver for SQLite, reached by a connection string as an alias gives it) every value
// reads as through the SQLite file: the same kind and the same value in every declared column, a date
// column's text as the text it holds (whatever its form), a text of any length, NULL as NULL; and a
// value bound to a query finds the same rows through both.
TEST(SqlOdbc, EveryValueReadsAsThroughTheFile) {
  test::TTestFolder folder;
  const std::string file = (folder / "odbc.sqlite").string();
  TSqlDatabase direct;
  direct.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, file});
  direct.Execute("create table T (ID integer primary key, I integer, R real, V varchar(10), X text, D date, N numeric)");
  const std::string dlouhy = [] {
    std::string t;
    for (int i = 0; i < 3000; ++i) t += "ř" + std::to_string(i % 10);
    return t;
  }();
  // One row a line: I, R, V, X, D, N as SQL literals.
  const std::vector<std::vector<std::string>> radky = {
      {"7", "2.35", "'SM'", "'Porost u O''Brienovy cesty'", "'01-LED-2018'", "20050201"},
      {"-9223372036854775808", "1e300", "'053'", "''", "'2012-02-29 24:00:00'", "'2005-01-01'"},
      {"'tři'", "0.1", "''", "'" + dlouhy + "'", "'2012-+2-29'", "2.5"},
      {"'+-7'", "-0.125", "'žluťoučký'", "NULL", "'+012-02-29'", "NULL"},
      {"NULL", "5", "12", "'12a'", "'2012-02-29 23:59:60'", "'1.1.2005'"},
      {"2.5", "'abc'", "NULL", "'a\tb'", "'2005-01-01 10:20:30'", "-0"},
      {"4294967299", "NULL", "'O''Brien'", "'x'", "NULL", "'01-LED-2018'"},
      {"'053'", "3.7e19", "'0'", "'-5'", "20050201", "1e3"},
      {"0", "-2", "' 7 '", "'7'", "'1.1.2005'", "'-'"},
  };
  for (std::size_t r = 0; r < radky.size(); ++r) {
    std::string sql = "insert into T values (" + std::to_string(r + 1);
    for (const std::string& literal : radky[r]) sql += ", " + literal;
    direct.Execute(sql + ")");
  }
  TSqlDatabase odbc;
  odbc.Connect(TSqlAlias{TSqlAlias::TKind::Odbc, "DRIVER=SQLite3;Database=" + file});
  const auto stejne = [&](const std::string& sql, const TSqlParams& params) -> std::size_t {
    SCOPED_TRACE(sql);
    const TSqlResult a = direct.Query(sql, params);
    for (const bool pripraveny : {false, true}) {
      const TSqlResult b = pripraveny ? odbc.QueryPrepared(sql, params) : odbc.Query(sql, params);
      EXPECT_EQ(b.Columns.size(), a.Columns.size());
      if (b.Columns.size() != a.Columns.size()) continue;
      for (std::size_t c = 0; c < a.Columns.size(); ++c) {
        EXPECT_EQ(b.Columns[c].Name, a.Columns[c].Name);
        EXPECT_EQ(b.Columns[c].Type, a.Columns[c].Type) << a.Columns[c].Name;
      }
      EXPECT_EQ(b.Rows.size(), a.Rows.size());
      for (std::size_t r = 0; r < std::min(a.Rows.size(), b.Rows.size()); ++r)
        for (std::size_t c = 0; c < a.Columns.size(); ++c)
          EXPECT_EQ(b.Rows[r].at(c), a.Rows[r].at(c)) << "row " << r + 1 << ", " << a.Columns[c].Name;
    }
    return a.Rows.size();
  };
  EXPECT_EQ(stejne("select * from T order by ID", {}), radky.size());
  EXPECT_EQ(stejne("select count(*), max(I), min(R) from T", {}), 1u);
  EXPECT_EQ(stejne("select ID, D from T where D = ? or V = ? or I = ? or R = ? order by ID",
                   {std::string("01-LED-2018"), std::string("053"), int64_t{-9223372036854775807 - 1}, 0.1}),
            3u);
  EXPECT_EQ(stejne("select ID from T where V is ? order by ID", {TValue{}}), 1u);
  EXPECT_EQ(stejne("select sql from sqlite_master where type='table' and name=?", {std::string("T")}), 1u);
  // Values SQLite's own text of them would change: a text holding a NUL byte, reals of 16 and 17
  // significant digits, and a column without a declared type whose first row holds a number while later
  // rows hold texts of numbers, a blob, a real beyond 64 bits.
  direct.Execute("create table U (A, B)");
  for (const char* hodnoty :
       {"5, 7.000000000000001", "'1e3', cast(x'312e312e32303130007879' as text)", "'7e0', 0.30000000000000004",
        "'1.5e1', 123456789012345678.0", "'.0', cast(x'37006a756e6b' as text)", "x'00ff41', 1e300",
        "2.5, -0.1", "'  7', 9007199254740993.0", "NULL, 9223372036854775807"})
    direct.Execute(std::string("insert into U values (") + hodnoty + ")");
  EXPECT_EQ(stejne("select A, B from U order by rowid", {}), 9u);
  EXPECT_EQ(stejne("select rowid, * from U where B = ? or A = ? order by rowid desc",
                   {7.000000000000001, std::string("1e3")}),
            2u);
  EXPECT_EQ(std::get<std::string>(odbc.Query("select B from U where rowid = 2").Rows.at(0).at(0)),
            std::string("1.1.2010\0xy", 11));
  // Written through ODBC, such values are in the file as the file's own connection writes them.
  const TSqlParams zapsane = {std::string("a\0b", 3), 0.30000000000000004, int64_t{-9223372036854775807 - 1},
                              TValue{TBytes{std::string("\0\xff", 2)}}, 9007199254740993.0, std::string("1e3")};
  direct.Execute("create table W (A, B, C)");
  const std::string sql = "insert into W values (?, ?, ?), (?, ?, ?)";
  direct.Execute(sql, zapsane);
  odbc.Execute(sql, zapsane);
  odbc.ExecutePrepared(sql, zapsane);
  const TSqlResult w = direct.Query("select A, B, C from W order by rowid");
  ASSERT_EQ(w.Rows.size(), 6u);
  for (std::size_t r = 2; r < 6; ++r) EXPECT_EQ(w.Rows[r], w.Rows[r % 2]) << "row " << r + 1;
  EXPECT_EQ(w.Rows[0][0], zapsane[0]);
  EXPECT_EQ(w.Rows[0][1], zapsane[1]);
  EXPECT_EQ(w.Rows[1][1], zapsane[4]);
}

// Every real an SQLite file holds reads through ODBC as the very real the file gives: the largest and
// smallest either sign, a subnormal one, the powers of two around which a real is given by its digits
// and a power (2^300, 2^600, 2^900 either way) and the reals next to them, infinities, and reals of
// every bit pattern (a fixed generator).
TEST(SqlOdbc, EveryRealReadsToItsLastBit) {
  test::TTestFolder folder;
  const std::string file = (folder / "realy.sqlite").string();
  TSqlDatabase direct;
  direct.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, file});
  direct.Execute("create table R (X real)");
  std::vector<double> realy = {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                               0.0, 0.1, 1.0, 123456.7891234};
  for (const int mocnina : {-900, -600, -300, 300, 600, 900}) {
    const double m = std::ldexp(1.0, mocnina);
    realy.insert(realy.end(), {m, std::nextafter(m, 0.0), std::nextafter(m, HUGE_VAL)});
  }
  std::uint64_t stav = 0x9E3779B97F4A7C15ULL;
  while (realy.size() < 2000) {
    stav = stav * 6364136223846793005ULL + 1442695040888963407ULL;
    double d = 0;
    const std::uint64_t bity = stav ^ (stav >> 29);
    std::memcpy(&d, &bity, sizeof d);
    if (std::isfinite(d)) realy.push_back(d);
  }
  const std::size_t danych = realy.size();
  for (std::size_t i = 0; i < danych; ++i) realy.push_back(-realy[i]);
  direct.StartTransaction();
  for (const double d : realy) direct.Execute("insert into R values (?)", {d});
  direct.Commit();
  TSqlDatabase odbc;
  odbc.Connect(TSqlAlias{TSqlAlias::TKind::Odbc, "DRIVER=SQLite3;Database=" + file});
  const TSqlResult a = direct.Query("select X from R order by rowid");
  const TSqlResult b = odbc.Query("select X from R order by rowid");
  ASSERT_EQ(a.Rows.size(), realy.size());
  ASSERT_EQ(b.Rows.size(), realy.size());
  int jinak = 0;
  for (std::size_t r = 0; r < realy.size(); ++r) {
    const auto* x = std::get_if<double>(&b.Rows[r].at(0));
    if (x != nullptr && std::get<double>(a.Rows[r].at(0)) == *x) continue;
    if (++jinak <= 5) ADD_FAILURE() << std::setprecision(17) << realy[r] << " read as " << ::testing::PrintToString(b.Rows[r].at(0));
  }
  EXPECT_EQ(jinak, 0);
}

// A write the database refuses (a unique index, a check, a column that takes no NULL, a trigger, a full
// disk) is told through ODBC as through the file: the same kind of refusal, table and column; the
// driver's own words are kept for the log. The connection goes on, and a refused write in a
// transaction leaves the file as it was.
TEST(SqlOdbc, ARefusedWriteIsToldAsThroughTheFile) {
  test::TTestFolder folder;
  const std::string file = (folder / "odmita.sqlite").string();
  TSqlDatabase direct;
  direct.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, file});
  direct.Execute("create table ETAZ (ODD integer not null, ETAZ text, VEK integer check (VEK < 500))");
  direct.Execute("create unique index ETAZ_KLIC on ETAZ (ODD, ETAZ)");
  direct.Execute("create trigger ETAZ_ODMITNI before insert on ETAZ when new.ETAZ = 'X' "
                 "begin select raise(abort, 'etáž X nelze zapsat'); end");
  direct.Execute("insert into ETAZ values (1, '1', 60)");
  TSqlDatabase odbc;
  odbc.Connect(TSqlAlias{TSqlAlias::TKind::Odbc, "DRIVER=SQLite3;Database=" + file});
  const struct {
    const char* Nazev;
    TSqlParams Hodnoty;
    TDbFault Chyba;
    const char* Sloupec;
    const char* Slova;
  } pripady[] = {
      {"index", {int64_t{1}, std::string("1"), int64_t{70}}, TDbFault::KeyViolation, "ODD, ETAZ", "UNIQUE constraint failed"},
      {"check", {int64_t{2}, std::string("1"), int64_t{900}}, TDbFault::Refused, "", "CHECK constraint failed"},
      {"not null", {TValue{}, std::string("1"), int64_t{70}}, TDbFault::Refused, "ODD", "NOT NULL constraint failed"},
      {"trigger", {int64_t{3}, std::string("X"), int64_t{70}}, TDbFault::Refused, "", "etáž X nelze zapsat"},
  };
  const std::string pred = BajtySouboruSql(file);
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    TDbErrorFacts fakta[2];
    for (int cesta = 0; cesta < 2; ++cesta) {
      TSqlDatabase& d = cesta == 0 ? direct : odbc;
      for (const bool pripraveny : {false, true}) {
        d.StartTransaction();
        d.Execute("insert into ETAZ values (?, ?, ?)", {int64_t{5}, std::string("5"), int64_t{1}});
        try {
          const std::string sql = "insert into ETAZ (ODD, ETAZ, VEK) values (?, ?, ?)";
          if (pripraveny) d.ExecutePrepared(sql, c.Hodnoty);
          else d.Execute(sql, c.Hodnoty);
          ADD_FAILURE() << "the write was taken";
        } catch (const ESqlError& e) {
          fakta[cesta] = e.Facts();
          EXPECT_NE(std::string(e.what()).find(c.Slova), std::string::npos) << e.what();
        }
        d.Rollback();
        EXPECT_EQ(fakta[cesta].Fault, c.Chyba) << cesta << " " << pripraveny;
        EXPECT_EQ(fakta[cesta].Field, c.Sloupec) << cesta << " " << pripraveny;
        EXPECT_EQ(fakta[cesta].Table, "ETAZ");
      }
    }
    EXPECT_EQ(fakta[1].Database, "DRIVER=SQLite3;Database=" + file);
    EXPECT_EQ(BajtySouboruSql(file), pred) << "the file changed";
  }
  // The connection went on after every refusal.
  EXPECT_EQ(odbc.Query("select count(*) from ETAZ").AsInteger(0, "count(*)"), 1);
}

// A database that cannot grow (its most pages reached, as a full disk ends a write) refuses a write
// in a transaction; SQLite then ends the transaction itself, while its ODBC driver keeps it open. The
// refusal is told as a full disk, the rollback and the end of the connection do not fail (the program
// is not ended by a refusal leaving a destructor), and the file is as it was.
TEST(SqlOdbc, AFullDatabaseIsToldAsFullAndTheConnectionEndsCleanly) {
  test::TTestFolder folder;
  const std::string file = (folder / "plna.sqlite").string();
  {
    TSqlDatabase direct;
    direct.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, file});
    direct.Execute("create table T (X text)");
    direct.Execute("insert into T values ('a')");
  }
  const std::string pred = BajtySouboruSql(file);
  const std::filesystem::path vysledek = folder / "vysledek.txt";
  for (const int konec : {0, 1, 2}) {
    SCOPED_TRACE(konec);
    const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
      std::ofstream out(vysledek, std::ios::trunc);
      TSqlDatabase odbc;
      odbc.Connect(TSqlAlias{TSqlAlias::TKind::Odbc, "DRIVER=SQLite3;Database=" + file});
      odbc.Execute("pragma max_page_count = " +
                   std::to_string(odbc.Query("pragma page_count").AsInteger(0, "page_count") + 1));
      odbc.StartTransaction();
      try {
        for (int i = 0; i < 1000; ++i) odbc.ExecutePrepared("insert into T values (?)", {std::string(2000, 'x')});
        out << "taken\n";
      } catch (const ESqlError& e) {
        out << (e.Facts().Fault == TDbFault::CannotWrite && e.Facts().SystemError == ENOSPC ? "full" : e.what())
            << "\n";
      }
      // The way out: a rollback, a disconnection, or the destructors alone.
      if (konec == 0) odbc.Rollback();
      if (konec == 1) odbc.Disconnect();
      out << "left\n";
      out.flush();
      return 0;
    });
    EXPECT_EQ(kody, std::vector<int>{0});
    EXPECT_EQ(BajtySouboruSql(vysledek), "full\nleft\n");
    EXPECT_EQ(BajtySouboruSql(file), pred) << "the file changed";
  }
}

TEST(SqlOdbc, DriverMessagesNeverShowThePassword) {
  {
    TSqlDatabase db;
    try {
      db.Connect(TSqlAlias{TSqlAlias::TKind::Odbc, "DSN=NeexistujiciZdroj"}, "ZUR", "tajneheslo");
      FAIL() << "connecting to a missing data source succeeded";
    } catch (const ESqlError& e) {
      EXPECT_EQ(std::string(e.what()).find("tajneheslo"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(db.Connected());
  }
  // The driver repeats the statement's words in its message; a statement that names the password
  // (a column of that name here) gives a message that holds it.
  test::TTestFolder folder;
  const std::string file = (folder / "odbc.sqlite").string();
  {
    TSqlDatabase direct;
    direct.Connect(TSqlAlias{TSqlAlias::TKind::Sqlite, file});
    direct.Execute("create table C_KU (KOD integer)");
  }
  TSqlDatabase db;
  db.Connect(TSqlAlias{TSqlAlias::TKind::Odbc, "DRIVER=SQLite3;Database=" + file}, "ZUR", "Tajne8heslo");
  for (const char* sql : {"select Tajne8heslo from C_KU", "update C_KU set Tajne8heslo = 1"}) {
    SCOPED_TRACE(sql);
    try {
      if (std::string(sql).rfind("select", 0) == 0) {
        db.Query(sql);
      } else {
        db.Execute(sql);
      }
      ADD_FAILURE() << "a statement over a missing column succeeded";
    } catch (const ESqlError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.find("Tajne8heslo"), std::string::npos) << message;
      EXPECT_NE(message.find("***"), std::string::npos) << message;
    }
  }
}

}  // namespace dozizi::db::sqldatabase_test
