#include "common/dbhelpers.h"

#include <gtest/gtest.h>

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

using namespace dozizi;
using namespace dozizi::common;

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
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  db::TDatabase missing(session, "DATA_CHYBI");
  missing.Params = {"PATH=" + (folder / "chybi").string()};
  EXPECT_ANY_THROW(OtevriDatabaziJenProCteni(missing));
}
