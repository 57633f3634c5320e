/*
 * Checks the database helpers on real table files, each test in a folder and session of its own.
 * One helper tells whether a table has no records; the other opens a database for reading and
 * returns whether its folder can be written. The read-only tests fill a table in a separate
 * session first, then reach it through the database name and through the plain folder path. The
 * two routes differ: a writable folder stays writable by its path, an unwritable one is read-only
 * by both.
 */
#include "common/dbhelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::common::dbhelpers_test {

TEST(TabulkaJePrazdna, ClosedEmptyAndFilledTables) {
  test::TTestFolder folder;
  db::TSession session;
  db::TTable t(session);
  t.SetDatabaseName(folder.Path().string());
  t.SetTableName("ODD.DBF");
  EXPECT_TRUE(TabulkaJePrazdna(t));   // not open
  t.FieldDefs = {{"ODD", db::TFieldType::Alpha, 3, 0}};
  t.CreateTable();
  t.Open();
  EXPECT_TRUE(TabulkaJePrazdna(t));
  t.Append();
  t.FieldByName("ODD").SetAsString(" 1 ");
  t.Post();
  EXPECT_FALSE(TabulkaJePrazdna(t));
  t.Close();
}

TEST(OtevriDatabaziJenProCteni, OpensTheDatabaseAndTellsWhetherItsFolderIsWritable) {
  test::TTestFolder folder;
  db::TSession session;
  db::TDatabase d(session, "DATA_CTENI");
  d.Params = {"PATH=" + folder.Path().string()};
  EXPECT_TRUE(OtevriDatabaziJenProCteni(d));
  EXPECT_TRUE(d.Connected());
  // Finding out whether the folder can be written must leave nothing behind, so the folder is as
  // empty as before the call.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  db::TDatabase missing(session, "DATA_CHYBI");
  missing.Params = {"PATH=" + (folder / "chybi").string()};
  EXPECT_ANY_THROW(OtevriDatabaziJenProCteni(missing));
}

namespace {

// Uses a session of its own that ends with the function, so the table file is closed and complete
// before a test reads its bytes or opens it read-only.
void CreateStands(const std::filesystem::path& folder) {
  db::TSession session;
  db::TTable t(session);
  t.SetDatabaseName(folder.string());
  t.SetTableName("PS.DB");
  t.FieldDefs = {{"ID", db::TFieldType::Long, 0, 0}};
  t.PrimaryKeyFields = 1;
  t.CreateTable();
  t.Open();
  t.Insert();
  t.FieldByName("ID").SetAsInteger(1);
  t.Post();
  t.Close();
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// Every way of changing a table of the read-only database is refused, including for a table that was
// open before, and the file stays as it was.
TEST(OtevriDatabaziJenProCteni, EveryTableOfTheDatabaseRefusesChangesAndWrites) {
  test::TTestFolder folder;
  CreateStands(folder.Path());
  // Taken before the session under test exists, so the comparison at the end covers everything
  // done through it.
  const std::string before = Bytes(folder / "PS.DB");
  db::TSession session;
  db::TDatabase d(session, "DATA_CTENI");
  d.Params = {"PATH=" + folder.Path().string()};
  // Opened before the database becomes read-only, to prove that the refusal also reaches a table
  // that is already open.
  db::TTable early(session);
  early.SetDatabaseName("DATA_CTENI");
  early.SetTableName("PS");
  early.Open();
  EXPECT_TRUE(OtevriDatabaziJenProCteni(d));

  db::TTable t(session);
  t.SetDatabaseName("DATA_CTENI");
  t.SetTableName("PS");
  t.Open();
  EXPECT_TRUE(t.ReadOnly());
  EXPECT_EQ(t.RecordCount(), 1);   // reading works
  for (db::TTable* x : {&early, &t}) {
    EXPECT_THROW(x->Insert(), db::EDatabaseError);
    EXPECT_THROW(x->Edit(), db::EDatabaseError);
    EXPECT_THROW(x->Delete(), db::EDatabaseError);
    EXPECT_THROW(x->EmptyTable(), db::EDatabaseError);
    // A refused call must not leave the table half way into insert or edit.
    EXPECT_EQ(x->State(), db::TDataSetState::Browse);
  }
  // Both tables are closed first, so that the refusals below cannot come from the file being in
  // use.
  t.Close();
  early.Close();
  // With field definitions in place, CreateTable has all it needs and is refused for the database
  // alone.
  t.FieldDefs = {{"ID", db::TFieldType::Long, 0, 0}};
  EXPECT_THROW(t.CreateTable(), db::EDatabaseError);
  EXPECT_THROW(t.DeleteTable(), db::EDatabaseError);
  EXPECT_EQ(Bytes(folder / "PS.DB"), before);

  // The same folder through another name is still writable: only the database is read-only.
  db::TTable byPath(session);
  byPath.SetDatabaseName(folder.Path().string());
  byPath.SetTableName("PS");
  byPath.Open();
  EXPECT_FALSE(byPath.ReadOnly());
}

// A folder this program cannot write is marked read-only for the whole session.
TEST(OtevriDatabaziJenProCteni, AFolderThatCannotBeWrittenIsReadOnlyByEveryName) {
  test::TTestFolder folder;
  const std::filesystem::path data = folder / "data";
  // A directory under the test file's name makes opening that file fail without touching
  // permissions. The call also creates the data folder itself, which CreateStands needs.
  std::filesystem::create_directories(data / "testZapi.pok");   // the test file cannot be written
  CreateStands(data);
  db::TSession session;
  db::TDatabase d(session, "DATA_CTENI");
  d.Params = {"PATH=" + data.string()};
  EXPECT_FALSE(OtevriDatabaziJenProCteni(d));
  db::TTable byPath(session);
  byPath.SetDatabaseName(data.string());
  byPath.SetTableName("PS");
  byPath.Open();
  EXPECT_TRUE(byPath.ReadOnly());
  EXPECT_THROW(byPath.Insert(), db::EDatabaseError);
}

}  // namespace dozizi::common::dbhelpers_test
