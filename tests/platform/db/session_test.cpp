// session_test.cpp — passwords, the network folder, aliases from the settings file and named databases.
#include "platform/db/session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/db/dberror.h"
#include "platform/db/table.h"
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

TEST(TDatabase, ADatabaseIsFoundByItsNameOfNowWhileItLives) {
  std::optional<TSession> s;
  for (int round = 0; round < 2; ++round) {
    s.emplace();   // a session made where the one before stood
    EXPECT_EQ(s->FindDatabase("Bp_txP"), nullptr);
    TDatabase d(*s, "Bp_txP");
    EXPECT_EQ(s->FindDatabase("BP_TXP"), &d);
    EXPECT_EQ(s->FindDatabase("Bp_txP"), &d);
    d.SetDatabaseName("Bp_txV");
    EXPECT_EQ(s->FindDatabase("Bp_txP"), nullptr);
    EXPECT_EQ(s->FindDatabase("bp_txv"), &d);
    {
      TDatabase e(*s, "Bp_txP");
      EXPECT_EQ(s->FindDatabase("Bp_txP"), &e);
    }
    EXPECT_EQ(s->FindDatabase("Bp_txP"), nullptr);
  }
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

// Tables closed and opened again while the session keeps stores: a store that nothing changed since
// it was read, of a file that nobody wrote since, is taken back; any other is read anew.
class KeptStores : public ::testing::Test {
 protected:
  void SetUp() override {
    TSession s;
    TTable t(s);
    Open(t, /*create=*/true);
    for (int i = 1; i <= 3; ++i) Append(t, i);
    t.Close();
  }
  void Open(TTable& t, bool create = false) {
    t.SetDatabaseName(Folder.Path().string());
    t.SetTableName("KEPT.DB");
    if (create) {
      t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"TEXT", TFieldType::Alpha, 10, 0}};
      t.PrimaryKeyFields = 1;
      t.CreateTable();
    }
    t.Open();
  }
  static void Append(TTable& t, int id) {
    t.Append();
    t.FieldByName("ID").SetAsInteger(id);
    t.FieldByName("TEXT").SetAsString("r" + std::to_string(id));
    t.Post();
  }
  // The store the table stands on (a bookmark names it).
  static const void* StoreOf(TTable& t) {
    t.First();
    return t.GetBookmark().Store;
  }
  test::TTestFolder Folder;
};

TEST_F(KeptStores, AnUnchangedTableIsTakenBackAndOthersAreReadAnew) {
  TSession s;
  TTable t(s);
  Open(t);
  const void* first = StoreOf(t);
  {
    const TSession::TKeepStores keep(s);
    t.Close();
    EXPECT_EQ(s.FindStore(t.FilePath()), nullptr) << "a kept store is no dataset's";
    t.Open();
    EXPECT_EQ(StoreOf(t), first);
    EXPECT_EQ(t.RecordCount(), 3);

    // Another program adds a row while the table is closed: its file is read anew.
    t.Close();
    {
      TSession other;
      TTable w(other);
      Open(w);
      Append(w, 4);
      w.Close();
    }
    t.Open();
    EXPECT_EQ(t.RecordCount(), 4);
    t.Last();
    EXPECT_EQ(t.FieldByName("TEXT").AsString(), "r4");

    // Our own change, written as the table closes, is there when it opens again.
    Append(t, 5);
    t.Close();
    t.Open();
    EXPECT_EQ(t.RecordCount(), 5);
  }
  // Nothing kept any more: the file is read as the table opens.
  t.Close();
  t.Open();
  EXPECT_EQ(t.RecordCount(), 5);
}

TEST_F(KeptStores, AKeptStoreDoesNotHoldTheFileAgainstChangesOfItsLayout) {
  TSession s;
  TTable t(s);
  Open(t);
  const TSession::TKeepStores keep(s);
  t.Close();
  // Deleting and creating the table again are allowed: no dataset has it open.
  t.DeleteTable();
  t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"TEXT", TFieldType::Alpha, 10, 0}, {"MORE", TFieldType::Long, 0, 0}};
  t.PrimaryKeyFields = 1;
  t.CreateTable();
  t.Open();
  EXPECT_EQ(t.RecordCount(), 0);
  EXPECT_NE(t.FindField("MORE"), nullptr);
}

}  // namespace
}  // namespace dozizi::db
