// session_test.cpp — passwords, the network folder, aliases from the settings file and named databases.
#include "platform/db/session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/db/dberror.h"
#include "support/testfolder.h"

namespace dozizi::db {
namespace {

namespace fs = std::filesystem;

TEST(TSession, PasswordsAreKeptOnceAndRemoved) {
  TSession s;
  s.AddPassword("81K7R40");
  s.AddPassword("qx");
  s.AddPassword("81K7R40");
  EXPECT_EQ(s.Passwords(), (std::vector<std::string>{"81K7R40", "qx"}));
  s.RemovePassword("81K7R40");
  s.AddPassword("81K7R40");
  EXPECT_EQ(s.Passwords(), (std::vector<std::string>{"qx", "81K7R40"}));
}

TEST(TSession, NetFileDirMustExist) {
  test::TTestFolder folder;
  TSession s;
  s.SetNetFileDir(folder.Path());
  EXPECT_THROW(s.SetNetFileDir(folder / "missing"), EDatabaseError);
  EXPECT_EQ(s.NetFileDir(), folder.Path());
}

TEST(TSession, AliasesComeFromTheSettingsFileBesideTheProgram) {
  test::TTestFolder folder;
  fs::create_directories(folder / "LES" / "ZUD");
  std::ofstream(folder / "Databaze.ini") << "[Aliasy]\r\n"
                                         << "DB_ZUD98=PATH:" << (folder / "les" / "zud").string() << "\r\n"
                                         << "ZUR=SQLITE:zur.sqlite\r\n";
  TSession s;
  s.LoadAliases();
  EXPECT_TRUE(s.IsAlias("db_zud98"));
  EXPECT_TRUE(s.IsAlias("ZUR"));
  EXPECT_EQ(s.DatabaseFolder("DB_ZUD98"), folder / "LES" / "ZUD");   // letter case found on disk
  EXPECT_THROW(s.DatabaseFolder("ZUR"), EDatabaseError);             // an SQL alias has no folder
  EXPECT_THROW(s.DatabaseFolder("NOPE"), EDatabaseError);
}

TEST(TSession, MissingSettingsFileGivesNoAliases) {
  test::TTestFolder folder;
  TSession s;
  s.LoadAliases();
  EXPECT_TRUE(s.AliasNames().empty());
}

TEST(TDatabase, NamesAreUniqueAndPathComesFromParamsOrAlias) {
  test::TTestFolder folder;
  fs::create_directories(folder / "Data");
  TSession s;
  TDatabase tx(s, "DB_TX98");
  EXPECT_THROW(TDatabase(s, "db_tx98"), EDatabaseError);
  tx.Params = {"path=" + (folder / "data").string()};
  tx.Open();
  EXPECT_TRUE(tx.Connected());
  EXPECT_EQ(s.DatabaseFolder("DB_TX98"), folder / "Data");

  s.AddAlias("ZUD", {"PATH=" + folder.Path().string()});
  TDatabase zud(s, "DB_ZUD98");
  zud.AliasName = "ZUD";
  EXPECT_EQ(zud.Directory(), folder.Path());
  EXPECT_THROW(zud.SetDatabaseName("DB_TX98"), EDatabaseError);

  TDatabase none(s, "EMPTY");
  EXPECT_THROW(none.Open(), EDatabaseError);
  none.Params = {"PATH=" + (folder / "missing").string()};
  EXPECT_THROW(none.Open(), EDatabaseError);
}

TEST(TSession, TableNamesResolveWithoutRegardToCaseAndExtension) {
  test::TTestFolder folder;
  std::ofstream(folder / "PS.db") << "x";
  std::ofstream(folder / "p0110.DBF") << "x";
  TSession s;
  const std::string db = folder.Path().string();
  EXPECT_EQ(s.ResolveTablePath(db, "ps.DB"), folder / "PS.db");
  EXPECT_EQ(s.ResolveTablePath(db, "ps"), folder / "PS.db");
  EXPECT_EQ(s.ResolveTablePath(db, "P0110"), folder / "p0110.DBF");
  EXPECT_EQ(s.ResolveTablePath("", (folder / "PS.DB").string()), folder / "PS.db");
  EXPECT_EQ(s.ResolveTablePath(db, "NEW"), folder / "NEW.DB");
}

}  // namespace
}  // namespace dozizi::db
