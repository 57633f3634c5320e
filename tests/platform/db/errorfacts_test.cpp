// The data layer's errors carry what went wrong and where (file, table, column, database), so that the
// program can word the user's text from them rather than from the library's message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/databaseerror.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::db::errorfacts_test {

namespace fs = std::filesystem;

// Runs `f` and answers the facts of the EDatabaseError it throws (failing the test when none).
template <class F>
TDbErrorFacts FaktaChyby(F&& f) {
  try {
    // An exception of another type is not caught here: it leaves the helper and fails the test by
    // itself.
    f();
  } catch (const EDatabaseError& e) {
    // The facts are returned by value, so they outlive the exception, which ends with this
    // handler.
    return e.Facts();
  }
  // FAIL() would not compile here, as it returns without a value. The test runs on with default
  // facts, so its later checks may fail too.
  ADD_FAILURE() << "no EDatabaseError";
  return {};
}

class ErrorFacts : public ::testing::Test {
 protected:
  void SetUp() override {
    TTable t(FSession);
    t.SetTableName((FSlozka / "ETAZ.DB").string());
    t.FieldDefs = {{"ODD", TFieldType::Long, 0, 0}, {"ETAZ", TFieldType::Alpha, 3, 0}};
    t.CreateTable();
  }
  // Declared before the session, so that the session is destroyed first, while the folder object
  // still exists.
  test::TTestFolder FSlozka;
  TSession FSession;
};

TEST_F(ErrorFacts, TablesNameTheirFileTableAndColumn) {
  TTable t(FSession);
  t.SetTableName((FSlozka / "ETAZ.DB").string());
  t.Open();
  TDbErrorFacts f = FaktaChyby([&] { t.FieldByName("ZAKM"); });
  EXPECT_EQ(f.Fault, TDbFault::MissingField);
  EXPECT_EQ(f.Table, "ETAZ.DB");
  EXPECT_EQ(f.Field, "ZAKM");
  EXPECT_EQ(f.File.parent_path(), FSlozka.Path());
  // ODD exists and ZAKM does not: the facts must name the one column that is lacking, not the
  // whole list, and the fault is the index, not the field.
  f = FaktaChyby([&] { t.SetIndexFieldNames("ODD;ZAKM"); });
  EXPECT_EQ(f.Fault, TDbFault::MissingIndex);
  EXPECT_EQ(f.Field, "ZAKM");
  EXPECT_EQ(f.Table, "ETAZ.DB");
  t.Close();

  TTable chybi(FSession);
  // Nothing creates the folder ZUD, so both the file and its folder are missing.
  chybi.SetTableName((FSlozka / "ZUD" / "MAJETKY.DB").string());
  f = FaktaChyby([&] { chybi.Open(); });
  EXPECT_EQ(f.Fault, TDbFault::MissingTable);
  EXPECT_EQ(f.Table, "MAJETKY.DB");
  EXPECT_EQ(f.File, FSlozka / "ZUD" / "MAJETKY.DB");
}

TEST_F(ErrorFacts, ATableThatCannotBeReadNamesItsFile) {
  // The temporary stream closes at the end of the statement, so the text is on disk before Open
  // reads it.
  std::ofstream(FSlozka / "PS.DB", std::ios::binary) << "not a table at all";
  TTable t(FSession);
  t.SetTableName((FSlozka / "PS.DB").string());
  TDbErrorFacts f = FaktaChyby([&] { t.Open(); });
  EXPECT_EQ(f.Fault, TDbFault::Damaged);
  EXPECT_EQ(f.Table, "PS.DB");
  EXPECT_EQ(f.File.filename(), "PS.DB");

  std::ofstream(FSlozka / "P0110.DBF", std::ios::binary) << "x";
  TTable d(FSession);
  d.SetTableName((FSlozka / "P0110.DBF").string());
  f = FaktaChyby([&] { d.Open(); });
  EXPECT_EQ(f.Table, "P0110.DBF");
  EXPECT_EQ(f.File.filename(), "P0110.DBF");
}

TEST_F(ErrorFacts, ADamagedSqliteDatabaseNamesItsFileAndTheTableOfTheStatement) {
  const fs::path soubor = FSlozka / "idc.sqlite";
  {
    // The block ends this connection before the file is cut below.
    TSqlDatabase d;
    d.Connect({TSqlAlias::TKind::Sqlite, soubor.string()});
    d.Execute("create table LHC (LHC_KOD integer, LHC_NAZ varchar(80))");
    d.StartTransaction();
    // 2000 rows of 60 characters make at least 120,000 bytes, enough for halving the file to cut
    // off pages in use.
    for (int i = 0; i < 2000; ++i) d.Execute("insert into LHC values (?, ?)", {int64_t{i}, std::string(60, 'x')});
    d.Commit();
  }
  // The start of the file, with SQLite's header, stays; the pages after the middle are gone.
  fs::resize_file(soubor, fs::file_size(soubor) / 2);
  TSqlDatabase d;
  d.Connect({TSqlAlias::TKind::Sqlite, soubor.string()});
  // Connecting stands outside the helper, so the damage has to surface in the query. The statement
  // quotes the table, the facts give the bare name.
  const TDbErrorFacts f = FaktaChyby([&] { d.Query("select LHC_KOD, LHC_NAZ from \"LHC\" where LHC_KOD > ?", {int64_t{5}}); });
  EXPECT_EQ(f.Fault, TDbFault::Damaged);
  EXPECT_EQ(f.Database, soubor.string());
  EXPECT_EQ(f.Table, "LHC");
}

TEST_F(ErrorFacts, AnSqlTableOrColumnTheDatabaseLacksIsNamed) {
  const fs::path soubor = FSlozka / "idc.sqlite";
  TSqlDatabase d;
  d.Connect({TSqlAlias::TKind::Sqlite, soubor.string()});
  d.Execute("create table ETAZ (ODD integer)");
  // X does not exist either, but the missing table is what must be reported.
  TDbErrorFacts f = FaktaChyby([&] { d.Execute("delete from NENI where X = 1"); });
  EXPECT_EQ(f.Fault, TDbFault::MissingTable);
  EXPECT_EQ(f.Database, soubor.string());
  EXPECT_EQ(f.Table, "NENI");
  f = FaktaChyby([&] { d.Query("select ZAKM from ETAZ"); });
  EXPECT_EQ(f.Fault, TDbFault::MissingField);
  EXPECT_EQ(f.Table, "ETAZ");
  EXPECT_EQ(f.Field, "ZAKM");
}

// A suite name of its own, since GoogleTest refuses TEST and TEST_F in one suite.
TEST(ErrorFactsSql, ADatabaseThatCannotBeReachedIsNamedByItsDataSource) {
  TSqlDatabase d;
  const TDbErrorFacts f = FaktaChyby([&] { d.Connect({TSqlAlias::TKind::Odbc, "DSN=DoziziNeniTakovyZdroj"}, "uzivatel", "tajne"); });
  EXPECT_EQ(f.Fault, TDbFault::CannotConnect);
  // The exact match also shows that neither user name nor password gets into the fact.
  EXPECT_EQ(f.Database, "DSN=DoziziNeniTakovyZdroj");
}

}  // namespace dozizi::db::errorfacts_test
