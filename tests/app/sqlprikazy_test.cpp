// sqlprikazy_test.cpp — the command line's IDC and DUZ commands on SQLite files: units read through an
// alias of Databaze.ini that reaches their file by ODBC (the driver "SQLite3", which scripts/install-deps
// installs) against the same file named as an SQLite file; a stop that comes while a row of a query is
// fetched; and rows the database refuses (a unique index, a trigger, a full disk). Each run of the
// command line is a process of its own, as a planner's run is.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/prikazovyradek.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/tablelock.h"
#include "platform/sys/inifile.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/zdroj98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::app::sqlprikazy_test {

namespace fs = std::filesystem;

constexpr const char* kNeprobehla = "Operace neproběhla do konce.";

struct TBeh {
  int Kod = -1;
  std::string Out, Err;
};

std::map<std::string, std::string> ObsahSlozky(const fs::path& slozka) { return test::FolderContents(slozka); }

// The rows of every table of a VUZ 98 store as pxlib reads them, by the table's file name.
std::map<std::string, test::paradox::TPxlibResult> TabulkySkladu(const fs::path& data) {
  std::map<std::string, test::paradox::TPxlibResult> out;
  for (const auto& f : fs::directory_iterator(data))
    if (f.path().extension() == ".DB")
      out[f.path().filename().string()] = test::paradox::ReadWithPxlib(f.path(), sys::TCodePage::Cp1250, true);
  return out;
}

// The header dates of a VUZ 98 store, read through the store.
std::pair<std::string, std::string> DatumyHlavicky(const fs::path& data) {
  stores::vuz::NastaveniOvr98() = {};
  db::TSession session;
  stores::vuz::TZdrojVUZ98 z(session, stores::TRezimOtevreni::Cteni, stores::vuz::TVcetneBarev::VcetneBarvy1,
                             data.string());
  model::TLHC lhc;
  z.NactiHlavicku(lhc);
  z.Close();
  return {lhc.GetPropertyStringByName("LHP_OD"), lhc.GetPropertyStringByName("LHP_DO")};
}

class SqlPrikazy : public ::testing::Test {
 protected:
  void SetUp() override {
    common::DoplnSlozkuNastaveni(FSession, FHome.Path());
    for (const auto& [idc, soubor] : {std::pair{true, FIdc}, std::pair{false, FDuz}}) {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      if (idc) test::VytvorSchemaIDC(d);
      else test::VytvorSchemaDUZ(d);
    }
    // The aliases as README gives them: the whole connection string of the ODBC driver for SQLite.
    sys::TIniFile ini(FHome / "Databaze.ini");
    ini.WriteString("Aliasy", "LHP", "ODBC:DRIVER=SQLite3;Database=" + FIdc.string());
    ini.WriteString("Aliasy", "ZUR", "ODBC:DRIVER=SQLite3;Database=" + FDuz.string());
    ini.Save();
  }

  // Starts the command line in a process of its own; `predem` runs in that process first. Its standard
  // output and error go to files of the settings folder.
  pid_t Start(std::vector<std::string> args, const std::function<void()>& predem = {}) {
    args.insert(args.begin(), "dozizi");
    args.insert(args.end(), {"--nastaveni", FHome.Path().string()});
    const std::string out = (FHome / "~stdout.txt").string(), err = (FHome / "~stderr.txt").string();
    return test::StartProcess([args, predem, out, err]() mutable {
      if (predem) predem();
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) return 99;
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      const int kod = SpustPrikazovyRadek(static_cast<int>(args.size()), argv.data());
      std::fflush(stdout);
      std::fflush(stderr);
      return kod;
    });
  }
  TBeh Dokonci(pid_t pid) {
    TBeh b;
    EXPECT_GT(pid, 0);
    if (pid <= 0) return b;
    b.Kod = test::WaitForProcess(pid);
    b.Out = test::ReadBytes(FHome / "~stdout.txt");
    b.Err = test::ReadBytes(FHome / "~stderr.txt");
    return b;
  }
  TBeh Spust(const std::vector<std::string>& args) { return Dokonci(Start(args)); }

  // A VUZ 98 store of an exchange folder the generators wrote.
  void Sklad(const fs::path& data, int porostu, int naOddeleni) {
    const fs::path vstup = data.parent_path() / "ishul";
    test::WriteExchangeFolder(vstup, {.Stands = porostu, .Edition = 2000, .StandsPerCompartment = naOddeleni});
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), vstup, forestunit::exchange::VydaniStandardu99());
    const TBeh b = Spust({"import", "--z", vstup.string(), "--do", data.string()});
    ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
  }

  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }

  test::TTestFolder FHome;
  db::TSession FSession;
  fs::path FIdc = FHome / "idc.sqlite";
  fs::path FDuz = FHome / "duz.sqlite";
};

// An IDC unit written as rows of literals (its plan dates as the writers' 'dd-MMM-yyyy' literals) and a
// DUZ unit of the program's writer (its dates made literals of that form too) come out of the ODBC
// alias as out of the SQLite file: every row of every table of the stores written is the same (read
// by pxlib), and the plan dates are there.
TEST_F(SqlPrikazy, AUnitReadThroughTheOdbcAliasIsTheUnitReadFromTheFile) {
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    for (int t = 0; t < 10; ++t) d.Execute("insert into TER_TYPY (TER_TYP) values (?)", {db::TValue(std::int64_t{t})});
    test::TJednotkaIDC j;
    j.LhpOd = "'01-LED-2018'";
    j.LhpDo = "'31-PRO-2027'";
    for (int o = 1; o <= 12; ++o) j.Oddeleni.push_back({o, 1000 + o, 1 + o % 4});
    test::ZapisJednotkuIDC(d, j);
  }
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 30, 6));
  const TBeh tam = Spust({"idc", "--z", Cesta("LES/data"), "--do", FDuz.string(), "--duz"});
  ASSERT_EQ(tam.Kod, kKonecHotovo) << tam.Err;
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FDuz.string()});
    d.Execute("update T_LHC set LHP_OD = '01-LED-2015', LHP_DO = '31-PRO-2024'");
  }
  const struct {
    const char* Nazev;
    std::vector<std::string> Z;   // the rest of the command after --z DATABAZE
    std::string Soubor;
    std::string Alias;
    std::pair<std::string, std::string> Datumy;
  } pripady[] = {
      {"IDC", {"--lhc", "163700/1"}, FIdc.string(), "LHP", {"01.01.2018", "31.12.2027"}},
      {"DUZ", {"--lhc", "123456/0", "--duz"}, FDuz.string(), "ZUR", {"01.01.2015", "31.12.2024"}},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    std::map<std::string, test::paradox::TPxlibResult> obsah[2];
    for (int odbc = 0; odbc < 2; ++odbc) {
      const fs::path cil = FHome / (std::string(p.Nazev) + (odbc ? "_ODBC" : "_SOUBOR")) / "data";
      std::vector<std::string> args{"z-idc", "--z", odbc ? p.Alias : p.Soubor, "--do", cil.string()};
      args.insert(args.end(), p.Z.begin(), p.Z.end());
      const TBeh b = Spust(args);
      ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
      EXPECT_EQ(b.Out.rfind("Operace provedena", 0), 0u) << b.Out;
      EXPECT_EQ(DatumyHlavicky(cil), p.Datumy);
      obsah[odbc] = TabulkySkladu(cil);
    }
    ASSERT_FALSE(obsah[0].empty());
    EXPECT_EQ(obsah[1].size(), obsah[0].size());
    std::size_t radku = 0;
    for (const auto& [jmeno, tabulka] : obsah[0]) {
      radku += tabulka.Records.size();
      const auto it = obsah[1].find(jmeno);
      if (it == obsah[1].end()) {
        ADD_FAILURE() << jmeno << " missing through ODBC";
        continue;
      }
      EXPECT_EQ(it->second.Records.size(), tabulka.Records.size()) << jmeno;
      for (std::size_t r = 0; r < std::min(tabulka.Records.size(), it->second.Records.size()); ++r)
        EXPECT_TRUE(it->second.Records[r] == tabulka.Records[r]) << jmeno << ", row " << r + 1 << " differs through ODBC";
    }
    EXPECT_GT(radku, 100u);
  }
}

// SIGTERM while a query through the ODBC alias fetches its rows (the process held at a fetched row,
// the signal sent, the process let go on): the command ends as a stop ends it, with 130 and "Operace
// neproběhla do konce.", and the destination, which held a unit and was to be replaced, is as it was.
TEST_F(SqlPrikazy, ASignalWhileARowIsFetchedStopsTheCommandAndLeavesTheDestination) {
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    test::TJednotkaIDC j;
    for (int o = 1; o <= 40; ++o) j.Oddeleni.push_back({o, 1000 + o, 3});
    test::ZapisJednotkuIDC(d, j);
  }
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 12, 4));
  const auto pred = ObsahSlozky(FHome / "LES");
  const fs::path krok = FHome / "~krok.txt";
  const pid_t pid = Start({"z-idc", "--z", "LHP", "--lhc", "163700/1", "--do", Cesta("LES/data"), "--prepsat"},
                          [krok] { db::ArmPauseAtLockStep("fetch a row", krok, 60); });
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "~stderr.txt");
  EXPECT_EQ(test::ReadBytes(krok), "fetch a row");
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  const TBeh b = Dokonci(pid);
  EXPECT_EQ(b.Kod, kKonecZastaven) << b.Err;
  EXPECT_NE(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
  EXPECT_TRUE(b.Out.empty()) << b.Out;
  EXPECT_TRUE(ObsahSlozky(FHome / "LES") == pred) << "the destination changed";
}

// --- refusals

// An IDC database file holding a unit of its own (163700/1), the terrain types the writer looks up,
// and a rule of the database given as a statement.
void DatabazeSPravidlem(const fs::path& soubor, const std::string& pravidlo) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  test::VytvorSchemaIDC(d);
  for (int t = 0; t < 10; ++t) d.Execute("insert into TER_TYPY (TER_TYP) values (?)", {db::TValue(std::int64_t{t})});
  test::TJednotkaIDC j;
  j.Oddeleni = {{1, 1001, 1}, {2, 1002, 1}};
  test::ZapisJednotkuIDC(d, j);
  if (!pravidlo.empty()) d.Execute(pravidlo);
}

// A store into an IDC database that refuses one of its rows, by a unique index and by a trigger: the
// command ends with 1, its last line names the compartment, the database file and the table in Czech
// and says why; the database's own words are only the log's "Podrobnosti chyby"; the file is as it was,
// byte for byte.
TEST_F(SqlPrikazy, ARowRefusedByAnIndexOrATriggerIsToldInCzechAndLeavesTheFile) {
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 12, 4));
  const struct {
    const char* Nazev;
    const char* Pravidlo;
    const char* Duvod;     // after the database file
    const char* Knihovna;  // the database's own words, in the log only
  } pripady[] = {
      {"index", "create unique index ETAZ_ODDELENI on ETAZ (LHC_KOD, ODD, ETAZ)",
       ": do tabulky \"ETAZ\" nelze zapsat řádek, řádek se stejným klíčem (LHC_KOD, ODD, ETAZ) už v ní je.",
       "UNIQUE constraint failed: ETAZ.LHC_KOD, ETAZ.ODD, ETAZ.ETAZ"},
      {"trigger", "create trigger VEK_ODMITNI before insert on ETAZ when new.VEK >= 0 "
                  "begin select raise(abort, 'věk porostu mimo rozsah'); end",
       " odmítla příkaz nad tabulkou \"ETAZ\": brání mu pravidlo databáze (spoušť, kontrola nebo cizí klíč).",
       "věk porostu mimo rozsah"},
  };
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    const fs::path soubor = FHome / (std::string("odmita-") + c.Nazev + ".sqlite");
    DatabazeSPravidlem(soubor, c.Pravidlo);
    const std::string pred = test::ReadBytes(soubor);
    const TBeh b = Spust({"idc", "--z", Cesta("LES/data"), "--do", soubor.string()});
    EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
    EXPECT_TRUE(b.Out.empty()) << b.Out;
    const std::string posledni = b.Err.substr(b.Err.rfind('\n', b.Err.size() - 2) + 1);
    EXPECT_EQ(posledni.rfind(std::string(kNeprobehla) + " Databáze IDC odmítla řádek oddělení ", 0), 0u) << b.Err;
    EXPECT_NE(posledni.find(": Databáze \"" + soubor.string() + "\"" + c.Duvod + "\n"), std::string::npos) << posledni;
    for (const char* anglicky : {"constraint", "while executing", "INSERT", "sqlite3", c.Knihovna})
      EXPECT_EQ(posledni.find(anglicky), std::string::npos) << anglicky << " in: " << posledni;
    EXPECT_NE(b.Err.find("Podrobnosti chyby: "), std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find(c.Knihovna), std::string::npos) << b.Err;
    EXPECT_TRUE(test::ReadBytes(soubor) == pred) << "the database file changed";
  }
}

// A store into an IDC database on a disk that fills while it is written (a small file system of the
// test's own, a little room left beside the database): the command ends with 1 and says that the
// disk of the database is full, naming the file (never only that the database refused a statement,
// nor a rollback the database refused); the file is as it was, byte for byte.
TEST_F(SqlPrikazy, AFullDiskIsToldAsAFullDiskAndLeavesTheDatabaseFile) {
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 80, 4));
  const fs::path vzor = FHome / "vzor.sqlite";
  DatabazeSPravidlem(vzor, "");
  // The room the whole store takes in the database and its journal, judged by a store that fits.
  const fs::path zkouska = FHome / "zkouska.sqlite";
  fs::copy_file(vzor, zkouska);
  ASSERT_EQ(Spust({"idc", "--z", Cesta("LES/data"), "--do", zkouska.string()}).Kod, kKonecHotovo);
  const std::size_t prirustek = fs::file_size(zkouska) - fs::file_size(vzor);
  ASSERT_GT(prirustek, 16384u);
  const fs::path disk = FHome / "disk", soubor = disk / "idc.sqlite", vysledek = FHome / "vysledek.txt";
  fs::create_directories(disk);
  for (const std::size_t volno : {std::size_t{0}, std::size_t{4096}, prirustek / 3}) {
    SCOPED_TRACE(volno);
    const auto kody = test::RunInProcesses(1, [&](int) {
      if (!test::MountSmallDisk(disk, fs::file_size(vzor) + prirustek * 4 + 1024 * 1024)) return 10;
      fs::copy_file(vzor, soubor);
      test::FillDisk(disk / "vypln", volno);
      const std::string pred = test::ReadBytes(soubor);
      const TBeh b = Spust({"idc", "--z", Cesta("LES/data"), "--do", soubor.string()});
      std::ofstream(vysledek, std::ios::trunc) << b.Kod << "\n" << (test::ReadBytes(soubor) == pred ? "beze zmeny" : "zmeneno")
                                               << "\n" << b.Out << b.Err;
      return 0;
    });
    if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    ASSERT_EQ(kody, std::vector<int>{0});
    const std::string v = test::ReadBytes(vysledek);
    EXPECT_EQ(v.rfind("1\nbeze zmeny\n", 0), 0u) << v;
    EXPECT_NE(v.find(std::string(kNeprobehla)), std::string::npos) << v;
    EXPECT_NE(v.find("Databáze \"" + soubor.string() + "\": do tabulky \""), std::string::npos) << v;
    EXPECT_NE(v.find("\" nelze zapsat, disk s databází je plný"), std::string::npos) << v;
    EXPECT_EQ(v.find("odmítla příkaz"), std::string::npos) << v;
    EXPECT_EQ(v.find("rollback"), std::string::npos) << v;
  }
}

}  // namespace dozizi::app::sqlprikazy_test
