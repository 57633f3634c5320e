// jednotkasql.h — the IDC and DUZ databases the values tests of the SQL routes start from, and how the
// command line is given one (a file, or an ODBC alias that reaches it), for tests run as planners run
// the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/slozkanastaveni.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/inifile.h"
#include "support/processes.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::app {

class JednotkaSql : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  test::TProgramRun Spust(const std::vector<std::string>& args) {
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), args);
  }

  // An empty database file of either schema; an IDC one holds the terrain types 0 to 9, the code list
  // a unit's groups are read with.
  std::filesystem::path Databaze(const std::string& jmeno, bool duz) {
    const std::filesystem::path soubor = FHome / jmeno;
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    test::VytvorDatabazi(d, duz);
    return soubor;
  }

  // An IDC database of unit 163700/1 (compartment 1 of `porostu` stands, each with its group, storey and
  // species), changed by `uprav`.
  std::filesystem::path JednotkaIdc(const std::string& jmeno, int porostu,
                                    const std::function<void(db::TSqlDatabase&)>& uprav) {
    const std::filesystem::path soubor = Databaze(jmeno, false);
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    test::TJednotkaIDC j;
    j.Oddeleni = {{1, 1, porostu}};
    test::ZapisJednotkuIDC(d, j);
    uprav(d);
    return soubor;
  }

  // The same unit as a DUZ database: the IDC unit changed by `predem`, through a store, written by
  // `idc --duz`, then changed by `uprav`.
  std::filesystem::path JednotkaDuz(const std::string& jmeno, int porostu,
                                    const std::function<void(db::TSqlDatabase&)>& uprav,
                                    const std::function<void(db::TSqlDatabase&)>& predem = [](db::TSqlDatabase&) {}) {
    const std::filesystem::path idc = JednotkaIdc(jmeno + ".idc", porostu, predem);
    const std::filesystem::path sklad = FHome / (jmeno + ".sklad") / "data";
    const test::TProgramRun z = Spust({"z-idc", "--z", idc.string(), "--lhc", "163700/1", "--do", sklad.string()});
    EXPECT_EQ(z.Exit, 0) << z.Err;
    const std::filesystem::path soubor = Databaze(jmeno, true);
    const test::TProgramRun c = Spust({"idc", "--z", sklad.string(), "--do", soubor.string(), "--duz"});
    EXPECT_EQ(c.Exit, 0) << c.Err;
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    uprav(d);
    return soubor;
  }

  // The unit of either kind ("zdroj.sqlite"), each of its stands with a non-forest and an other land
  // row, changed by `uprav`.
  std::filesystem::path JednotkaSPozemky(bool duz, int porostu, const std::function<void(db::TSqlDatabase&)>& uprav) {
    const auto pozemky = [porostu](db::TSqlDatabase& d) { test::PridejPozemkyPorostum(d, porostu); };
    if (duz) return JednotkaDuz("zdroj.sqlite", porostu, uprav, pozemky);
    return JednotkaIdc("zdroj.sqlite", porostu, [&](db::TSqlDatabase& d) {
      pozemky(d);
      uprav(d);
    });
  }

  // The command line of z-idc reading unit 163700/1 of `zdroj` (as the command line is given it) into
  // the store `sklad`.
  static std::vector<std::string> ZIdc(const std::string& zdroj, const std::filesystem::path& sklad, bool duz) {
    std::vector<std::string> tam{"z-idc", "--z", zdroj, "--lhc", "163700/1", "--do", sklad.string()};
    if (duz) tam.push_back("--duz");
    return tam;
  }

  // The database as the command line is given it: the file, or with `odbc` an alias of Databaze.ini
  // that reaches it through the ODBC driver for SQLite.
  std::string Cil(const std::filesystem::path& soubor, const std::string& alias, bool odbc) {
    if (!odbc) return soubor.string();
    sys::TIniFile ini(FHome / "Databaze.ini");
    ini.WriteString("Aliasy", alias, "ODBC:DRIVER=SQLite3;Database=" + soubor.string());
    ini.Save();
    return alias;
  }

  test::TTestFolder FHome;
  db::TSession FSession;
};

}  // namespace dozizi::app
