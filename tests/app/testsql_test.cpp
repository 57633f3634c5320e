// The SQL test window without its form, over an SQLite database named in the settings file: the
// connection from the settings or the login form, the listing, the insert and the test table.
#include "app/testsql.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/inifile.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::testsql_test {

namespace {

// getline drops the line breaks and adds no empty element for a closing one, so the last element
// is the statement's last line whether or not the text ends with a break.
std::vector<std::string> RadkyPrikazu(const std::string& text) {
  std::vector<std::string> radky;
  std::istringstream in(text);
  for (std::string r; std::getline(in, r);) radky.push_back(r);
  return radky;
}

}  // namespace

// SetUp builds the database file, Nastaveni then writes the settings that point to it, and each
// test calls Nastaveni before it makes its TTestSQL. Pocet looks at the outcome from outside the
// tested object.
class TestSQL : public ::testing::Test {
 protected:
  void SetUp() override {
    db::TSqlDatabase db;
    db.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (folder.Path() / "pokus.sqlite").string()});
    db.Execute("create table lhc (LHC_KOD varchar(6), LHC_NAZ varchar(40))");
    // Two rows, so a listing shows two boxes, 504001 and then 504002.
    db.Execute("insert into lhc values ('504001', 'Adamov'), ('504002', 'Bílovice')");
    db.Execute("create table oddeleni (VAZBA integer, ODD integer, ID integer)");
  }
  // The alias POKUS is defined whatever is passed in; the argument only chooses which alias the
  // SQL section asks for. NEZNAMY therefore gives settings that name an undefined alias.
  void Nastaveni(const std::string& alias, const std::string& heslo = {}) {
    sys::TIniFile ini(folder.Path() / kDatabaseSettingsFile);
    ini.WriteString("Aliasy", "POKUS", "SQLITE:pokus.sqlite");
    ini.WriteString("SQL", "Alias", alias);
    if (!heslo.empty()) ini.WriteString("SQL", "Password", heslo);
    ini.Save();
  }
  // The count comes over a connection of its own, so it sees only what the tested object has
  // committed. The query must name its result column N.
  long long Pocet(const std::string& sql) {
    db::TSqlDatabase db;
    db.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (folder.Path() / "pokus.sqlite").string()});
    return db.Query(sql).AsInteger(0, "N");
  }
  test::TTestFolder folder;
};

TEST_F(TestSQL, ListingBeforeConnectingAsksToConnectFirst) {
  Nastaveni("POKUS");
  TTestSQL t;
  test::TScriptedUi ui;
  // One box for each of the three commands below; all of them refuse before a connection exists.
  ui.ExpectMessage("napřed se připoj").ExpectMessage("napřed se připoj").ExpectMessage("napřed se připoj");
  EXPECT_FALSE(t.Vypis());
  EXPECT_FALSE(t.Vloz());
  EXPECT_FALSE(t.VytvorTabulku());
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(t.Spojeni(), nullptr);
  EXPECT_EQ(Pocet("select count(*) as N from oddeleni"), 0);
}

TEST_F(TestSQL, AFailedConnectSaysSoAndNeverShowsThePassword) {
  Nastaveni("NEZNAMY", "tajneheslo");
  TTestSQL t;
  test::TScriptedUi ui;
  // The login form is answered with no value, as when the user cancels it, so neither source gives
  // a connection.
  ui.ExpectLogin(std::nullopt);
  EXPECT_FALSE(t.Pripojit());
  EXPECT_TRUE(ui.AllAnswered());
  // An assertion that ends the test here, because back() on an empty list is undefined.
  ASSERT_FALSE(ui.Messages().empty());
  EXPECT_EQ(ui.Messages().back(), "pripojeni se nezdařilo");
  for (const std::string& m : ui.Messages()) EXPECT_EQ(m.find("tajneheslo"), std::string::npos) << m;
  // Still not connected: listing runs no query.
  test::TScriptedUi ui2;
  ui2.ExpectMessage("napřed se připoj");
  EXPECT_FALSE(t.Vypis());
}

TEST_F(TestSQL, TheLoginFormGivesTheConnectionWhenTheSettingsDoNot) {
  Nastaveni("NEZNAMY");
  TTestSQL t;
  test::TScriptedUi ui;
  // The form's answer names POKUS, which the settings do define, so the connection succeeds
  // although the configured alias is unknown.
  ui.ExpectLogin(ui::TLoginAnswer{"POKUS", "", ""});
  EXPECT_TRUE(t.Pripojit());
  EXPECT_EQ(ui.Messages().back(), "pripojeni probehlo v poradku");
}

TEST_F(TestSQL, ConnectedItListsInsertsAndCreatesTheTestTable) {
  Nastaveni("POKUS");
  TTestSQL t;
  {
    test::TScriptedUi ui;
    // The connection's own box comes first, then one for each row of lhc.
    ui.ExpectMessage("pripojeni probehlo v poradku").ExpectMessage("504001").ExpectMessage("504002");
    EXPECT_TRUE(t.Pripojit());
    EXPECT_TRUE(t.Vypis());
    EXPECT_TRUE(ui.AllAnswered());
  }
  {
    test::TScriptedUi ui;
    ui.ExpectMessage("Provedeno.").ExpectMessage("Provedeno.");
    EXPECT_TRUE(t.Vloz());
    EXPECT_TRUE(t.VytvorTabulku());
    EXPECT_TRUE(ui.AllAnswered());
  }
  EXPECT_EQ(Pocet("select count(*) as N from oddeleni where VAZBA = 0 and ODD = 12 and ID = 2"), 1);
  EXPECT_EQ(Pocet("select count(*) as N from pragma_table_info('Bezlesi')"), 63);
  EXPECT_EQ(Pocet("select count(*) as N from pragma_table_info('Bezlesi') where name = 'Vyuziti' and type = 'varchar(2)'"), 1);
  // cid counts from zero, so 62 is the last of the 63 columns.
  EXPECT_EQ(Pocet("select cid as N from pragma_table_info('Bezlesi') where name = 'SLT_BR'"), 62);
  // A second create fails with the database's error, in the error box.
  test::TScriptedUi ui;
  EXPECT_FALSE(t.VytvorTabulku());
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("already exists"), std::string::npos) << ui.Messages()[0];
}

TEST(TestSQLPrikaz, TheCreateStatementHasOneColumnALine) {
  const std::vector<std::string> s = RadkyPrikazu(TTestSQL::PrikazTabulky(true));
  // The opening line, 63 column lines and the closing line make 65, so s[1] to s[63] are the
  // columns.
  ASSERT_EQ(s.size(), 65u);
  EXPECT_EQ(s.front(), "CREATE TABLE Bezlesi (");
  EXPECT_EQ(s[1], "VAZBA float DEFAULT NULL,");
  EXPECT_EQ(s[5], "MAJ_DRUH smallint(6) DEFAULT NULL,");
  EXPECT_EQ(s[14], "SKUPPARC varchar(8) DEFAULT NULL,");
  EXPECT_EQ(s[34], " Vyuziti varchar(2) DEFAULT NULL,");
  // The last column has no comma after it, unlike the columns before it.
  EXPECT_EQ(s[63], "SLT_BR int(11) DEFAULT NULL");
  EXPECT_EQ(s[64], ") ENGINE=InnoDB DEFAULT CHARSET=utf8");
  const std::vector<std::string> bez = RadkyPrikazu(TTestSQL::PrikazTabulky(false));
  EXPECT_EQ(bez.back(), ")");
  // The argument changes only the closing line: without the table options it is a bare bracket,
  // and the lines before it are equal.
  EXPECT_TRUE(std::equal(bez.begin(), bez.end() - 1, s.begin()));
}

}  // namespace dozizi::app::testsql_test
