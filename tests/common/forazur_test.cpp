/*
 * Covers the way from the database settings file to named look-ups, using a small SQLite file made
 * anew for each test. An alias from the settings gives the connection, login defaults are
 * overridden by the settings, and a refused connection leads to messages and a login form.
 * Look-ups then turn codes into names. Two tests guard the logs: passwords must stay out of them,
 * and a refused statement must be written to a text file while its error still reaches the caller.
 */
#include "common/forazur.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/inifile.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::common::forazur_test {

namespace {

// Reads in binary mode so that the line ends and single bytes compared later arrive unchanged.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A DUZ database in an SQLite file, reached through the alias "ZUR" of the settings file.
class DuzDatabase : public ::testing::Test {
 protected:
  // Each table gets one row, which lets a test tell a hit from a miss by changing a single code.
  // Rows outside C_KU carry LHC_ID 7, the value a test has to set before its look-ups.
  void SetUp() override {
    const auto file = folder / "duz.sqlite";
    db::TSqlDatabase setup;
    setup.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, file.string()});
    setup.Execute("create table C_KU (KOD integer, POPIS varchar(40))");
    setup.Execute("insert into C_KU values (600016, 'Adamov u Břeclavi')");
    setup.Execute("create table C_054 (LHC_ID integer, KOD integer, JMENO varchar(40))");
    setup.Execute("insert into C_054 values (7, 3, 'Novák')");
    setup.Execute("create table C_MAJ (LHC_ID integer, MAJ_KOD integer, MAJ_DRUH integer, MAJ_NAZ varchar(80))");
    setup.Execute("insert into C_MAJ values (7, 12, 1, 'Obec Adamov')");
    setup.Execute("create table C_ORG_UR (KOD integer, LHC_ID integer, PORADI integer, POPIS varchar(40))");
    setup.Execute("insert into C_ORG_UR values (5, 7, 2, 'Polesí Rájec')");
    sys::TIniFile ini(folder / kDatabaseSettingsFile);
    // The file is named without its folder, yet has to lead to the database created above in the
    // test folder.
    ini.WriteString("Aliasy", "ZUR", "SQLITE:duz.sqlite");
    ini.Save();
  }
  test::TTestFolder folder;
};

}  // namespace

TEST_F(DuzDatabase, LookUpsAnswerNamesOrTheCodeBetweenDashes) {
  db::TSqlConnections connections;
  TFOraZUR zur(connections);
  // Asserted, because every look-up below needs the connection.
  ASSERT_TRUE(zur.Connect(LoadSqlAliases()));
  zur.VLHC_ID = "7";
  EXPECT_EQ(zur.KU_nazev("600016"), "Adamov u Břeclavi");
  EXPECT_EQ(zur.KU_nazev("999999"), "-999999-");
  EXPECT_EQ(zur.OLH_NAZEV("3"), "Novák");
  EXPECT_EQ(zur.MAJ_NAZ("12", "1"), "Obec Adamov");
  // Code 12 exists with kind 1 only, so both arguments must match. The fallback shows the first
  // argument, the code, and not the kind.
  EXPECT_EQ(zur.MAJ_NAZ("12", "2"), "-12-");
  // The level comes first and the code second: the row has PORADI 2 and KOD 5.
  EXPECT_EQ(zur.ORG_UROVEN_nazev("2", "5"), "Polesí Rájec");
  // A code is data, not statement text.
  EXPECT_EQ(zur.KU_nazev("0) or (1=1"), "-0) or (1=1-");
  EXPECT_TRUE(zur.Connect(LoadSqlAliases()));   // already connected: left as it is
}

TEST_F(DuzDatabase, TheLoginComesFromTheSettingsWithTheOldDefaults) {
  const TDatabaseLogin defaults = LoadDatabaseLogin("ZUR", TFOraZUR::DefaultLogin());
  EXPECT_EQ(defaults.Alias, "ZUR");
  EXPECT_EQ(defaults.UserName, "ZUR");
  EXPECT_EQ(defaults.Password, "QYV");
  // Writes one key of the section. The next load must pick it up, so the settings are read on each
  // call and a value found there wins over the default.
  sys::TIniFile ini(folder / kDatabaseSettingsFile);
  ini.WriteString("ZUR", "UserName", "LESNIK");
  ini.Save();
  EXPECT_EQ(LoadDatabaseLogin("ZUR", TFOraZUR::DefaultLogin()).UserName, "LESNIK");
}

TEST_F(DuzDatabase, AFailedLoginAsksTheFormAndUsesItsAnswers) {
  test::TScriptedUi script;
  script.ExpectLogin(ui::TLoginAnswer{"ZUR", "ZUR", "jine"});
  db::TSqlDatabase database;
  db::TSqlAliases aliases = LoadSqlAliases();
  // The first alias is not in the settings, so the attempt fails; the form then supplies "ZUR",
  // which is. SQLite itself has no user accounts, so the alias decides the outcome here.
  EXPECT_TRUE(ConnectDatabaseNaAno(database, TDatabaseLogin{"NEZNAMY", "ZUR", "QYV"}, aliases));
  // One refusal gives two messages, the first naming the database and the second asking to try
  // again. The count is asserted because the next line indexes the list.
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(script.Messages()[1], "Databázi nelze připojit. Zkuste to znovu.");
}

TEST_F(DuzDatabase, ACancelledOrKeptFailingLoginGivesUp) {
  {
    // Each block has its own script, so the messages of the cancelled login do not count towards
    // the second part.
    test::TScriptedUi script;
    script.ExpectLogin(std::nullopt);
    db::TSqlDatabase database;
    EXPECT_FALSE(ConnectDatabaseNaAno(database, TDatabaseLogin{"NEZNAMY", "ZUR", "QYV"}, LoadSqlAliases()));
  }
  {
    test::TScriptedUi script;
    // Two answers are enough: the first attempt uses the login passed in, the other two use the
    // form. After the third failure the function returns false without asking again.
    script.ExpectLogin(ui::TLoginAnswer{"X", "", ""}).ExpectLogin(ui::TLoginAnswer{"Y", "", ""});
    db::TSqlDatabase database;
    EXPECT_FALSE(ConnectDatabaseNaAno(database, TDatabaseLogin{"NEZNAMY", "ZUR", "QYV"}, LoadSqlAliases()));
    EXPECT_EQ(script.Messages().size(), 6u);   // three attempts, two messages each
  }
}

// A refused login says why in the log window, after the box that names the database: the driver's
// words for an SQLite file that cannot be opened and for an ODBC data source that does not exist, so
// that a missing file or data source is told from a wrong password. The password typed is nowhere.
TEST_F(DuzDatabase, ARefusedLoginLogsTheDriversReasonButNeverThePassword) {
  const std::string heslo = "Tajne-Heslo-77";
  // A password written into the alias itself, plain and in ODBC's braces, in any case of its key.
  const std::string hesloAliasu = "Alias-Heslo-31", hesloVZavorkach = "Sl;o}zene";
  // The parent folder does not exist either, so SQLite cannot simply create the file and has to
  // report an error.
  const auto chybiSoubor = folder / "neni" / "idc.sqlite";
  struct TPripad {
    // Hodnota is the value written to the settings, Databaze the text expected in the message box,
    // with any password already masked, and Slova a piece of the driver's own wording expected in
    // the log.
    std::string Alias, Hodnota, Databaze, Slova;
  };
  // In ODBC a value in braces may contain a semicolon, and a doubled closing brace stands for one.
  // Masking must therefore run to the real end of the braced value, not to the first semicolon,
  // and leave the UID after it readable. The key is recognised as PWD, pwd and Password.
  const TPripad pripady[] = {
      {"CHYBISOUBOR", "SQLITE:" + chybiSoubor.string(), chybiSoubor.string(), "unable to open database file"},
      {"CHYBIZDROJ", "ODBC:DSN=Dozizi_zadny_takovy_zdroj", "DSN=Dozizi_zadny_takovy_zdroj",
       "Data source name not found"},
      {"CHYBIOVLADAC", "ODBC:DRIVER={Dozizi zadny ovladac};PWD=" + heslo, "DRIVER={Dozizi zadny ovladac};PWD=***",
       "Can't open lib 'Dozizi zadny ovladac'"},
      {"HESLOVALIASU", "ODBC:DRIVER={Dozizi zadny ovladac};Database=" + chybiSoubor.string() + ";UID=uzivatel;pwd=" + hesloAliasu,
       "DRIVER={Dozizi zadny ovladac};Database=" + chybiSoubor.string() + ";UID=uzivatel;pwd=***",
       "Can't open lib 'Dozizi zadny ovladac'"},
      {"HESLOVZAVORKACH", "ODBC:DRIVER={Dozizi zadny ovladac};Password={Sl;o}}zene};UID=uzivatel",
       "DRIVER={Dozizi zadny ovladac};Password=***;UID=uzivatel", "Can't open lib 'Dozizi zadny ovladac'"},
  };
  sys::TIniFile ini(folder / kDatabaseSettingsFile);
  for (const TPripad& p : pripady) ini.WriteString("Aliasy", p.Alias, p.Hodnota);
  ini.Save();
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Alias);
    test::TScriptedUi script;
    // Cancelling at once limits each case to one attempt, hence the two messages and the single
    // line of details checked below.
    script.ExpectLogin(std::nullopt);
    db::TSqlDatabase database;
    EXPECT_FALSE(ConnectDatabaseNaAno(database, TDatabaseLogin{p.Alias, "ZUR", heslo}, LoadSqlAliases()));
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0], "K databázi \"" + p.Databaze + "\" se nelze připojit.");
    std::vector<std::string> podrobnosti;
    for (const std::string& radek : script.Logs())
      if (radek.rfind("Podrobnosti chyby: ", 0) == 0) podrobnosti.push_back(radek);
    ASSERT_EQ(podrobnosti.size(), 1u);
    EXPECT_NE(podrobnosti[0].find(p.Slova), std::string::npos) << podrobnosti[0];
    // Every case is searched for all of the passwords, and the braced one in both spellings, since
    // the driver or the alias text could repeat either.
    for (const std::string& tajne : {heslo, hesloAliasu, hesloVZavorkach, std::string("Sl;o}}zene")}) {
      for (const std::string& radek : script.Logs()) EXPECT_EQ(radek.find(tajne), std::string::npos) << radek;
      for (const std::string& zprava : script.Messages()) EXPECT_EQ(zprava.find(tajne), std::string::npos) << zprava;
    }
  }
}

TEST_F(DuzDatabase, ARefusedStatementIsLoggedAndReported) {
  db::TSqlDatabase database;
  database.Connect(*LoadSqlAliases().Find("ZUR"));
  database.Execute("create table T (ID integer primary key)");
  ProvedSQLSLogem(database, "insert into T values (1)");
  // The log file appears with the first refused statement, not with a successful one.
  EXPECT_FALSE(std::filesystem::exists(folder / "ChybyORA.TXT"));

  // The key 1 is already in the table, so the insert breaks the primary key. The error must be
  // thrown on after it is logged.
  EXPECT_THROW(ProvedSQLSLogem(database, "insert into T\nvalues (?)", {int64_t{1}}), db::ESqlError);
  EXPECT_THROW(ProvedSQLSLogem(database, "update NENI set Poznámka = 1"), db::ESqlError);
  // The second entry is appended to the first. A line feed in the statement is written as CR LF,
  // the parameter's value is left out so the question mark remains, and "á" is the single byte E1
  // instead of the two bytes of UTF-8. The escape ends before "m", which is no hexadecimal digit.
  EXPECT_EQ(ReadFile(folder / "ChybyORA.TXT"),
            "\r\n****\r\ninsert into T\r\nvalues (?)\r\n\r\n****\r\nupdate NENI set Pozn\xE1mka = 1\r\n");
}

}  // namespace dozizi::common::forazur_test
