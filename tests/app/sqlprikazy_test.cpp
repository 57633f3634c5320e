// sqlprikazy_test.cpp — the command line's IDC and DUZ commands on SQLite files: units read through an
// alias of Databaze.ini that reaches their file by ODBC (the driver "SQLite3", which scripts/install-deps
// installs) against the same file named as an SQLite file; a stop that comes while a row of a query is
// fetched; and rows the database refuses (a unique index, a trigger, a full disk). Each run of the
// command line is a process of its own, as a planner's run is.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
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

// An IDC database's terrain types (which the writer looks up) and a unit 163700/1 of its own:
// `oddeleni` compartments 1, 2, … (identifiers 1001, …) of `porostu` stands each.
void JednotkaDoIDC(db::TSqlDatabase& d, int oddeleni, int porostu) {
  for (int t = 0; t < 10; ++t) d.Execute("insert into TER_TYPY (TER_TYP) values (?)", {db::TValue(std::int64_t{t})});
  test::TJednotkaIDC j;
  for (int o = 1; o <= oddeleni; ++o) j.Oddeleni.push_back({o, 1000 + o, porostu});
  test::ZapisJednotkuIDC(d, j);
}

// The database a store is converted into by `idc`: DUZ's tables without a unit, or IDC's holding a unit
// of its own (163700/1).
void CilovaDatabaze(db::TSqlDatabase& d, bool duz) {
  if (duz) {
    test::VytvorSchemaDUZ(d);
  } else {
    test::VytvorSchemaIDC(d);
    JednotkaDoIDC(d, 2, 1);
  }
}

// How a test gives the command line the database file: as the file, as an alias "SQLITE:" of
// Databaze.ini, or as an alias that reaches it through the ODBC driver for SQLite.
enum class TCestaDatabaze { Soubor, AliasSqlite, Odbc };
const char* JmenoCesty(TCestaDatabaze c) {
  return c == TCestaDatabaze::Soubor ? "file" : c == TCestaDatabaze::AliasSqlite ? "SQLITE:" : "ODBC";
}

// The number of rows of each table of the database file.
std::map<std::string, long long> PoctyRadku(const fs::path& soubor) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  std::map<std::string, long long> out;
  for (const db::TRecord& t : d.Query("select name from sqlite_master where type = 'table' order by name").Rows) {
    const std::string jmeno = db::TSqlResult::AsString(t[0]);
    out[jmeno] = d.Query("select count(*) as N from \"" + jmeno + "\"").AsInteger(0, "N");
  }
  return out;
}

// Where the rows of `tabulka` that `kde` picks hang: under a row of `rodic` that `kdeRodic` picks, each
// holding in `sloupec` the value such a row holds, as it is stored.
struct TPodRodicem {
  const char* Tabulka = nullptr;   // none: nothing is read under a parent whose key it writes another way
  const char* Kde = nullptr;
  const char* Sloupec = nullptr;
  const char* Rodic = nullptr;
  const char* KdeRodic = nullptr;
};
// z-idc of the database file `soubor` (made so from `vzor` by `zmeny`) into `sklad`, then idc --prepsat of
// that store into the database the route `cesta` names: a row stored under a parent whose key it writes
// another way (`pod`) is read under that parent, named as a value read other than given (status 3), and
// the replacement takes the unit back with every table holding as many rows as before and the row under
// the parent's key as that row holds it. Otherwise the replacement keeps every row (`zpet`) or refuses the
// unit with the database as it was; `hlaseni` is what z-idc says of the row (nullptr: it names no row),
// `konec` its status.
struct TKlicJinak {
  const char* Nazev;
  bool Duz;
  std::vector<std::string> Zmeny;   // run on the database before z-idc
  bool Zpet;                        // the replacement takes the unit back (else it is refused)
  const char* Hlaseni;
  int Konec = kKonecHotovo;         // z-idc's status
  TPodRodicem Pod = {};
  // A table whose second row of one key holds nothing but the key (named as such as it is read): the
  // replacement writes the one row read in place of both.
  const char* Spojena = nullptr;
};
inline const char* const kCteSePodRodicem = "jehož klíč je zapsán jinak; čte se pod ním";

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
  // `vystup` tells the output files of processes run at once apart.
  pid_t Start(std::vector<std::string> args, const std::function<void()>& predem = {}, const std::string& vystup = "") {
    args.insert(args.begin(), "dozizi");
    args.insert(args.end(), {"--nastaveni", FHome.Path().string()});
    const std::string out = (FHome / ("~stdout" + vystup + ".txt")).string(),
                      err = (FHome / ("~stderr" + vystup + ".txt")).string();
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
  TBeh Dokonci(pid_t pid, const std::string& vystup = "") {
    TBeh b;
    EXPECT_GT(pid, 0);
    if (pid <= 0) return b;
    b.Kod = test::WaitForProcess(pid);
    b.Out = test::ReadBytes(FHome / ("~stdout" + vystup + ".txt"));
    b.Err = test::ReadBytes(FHome / ("~stderr" + vystup + ".txt"));
    return b;
  }
  TBeh Spust(const std::vector<std::string>& args) { return Dokonci(Start(args)); }

  // A VUZ 98 store of an exchange folder the generators wrote (the plan beginning on `lhpOd`).
  void Sklad(const fs::path& data, int porostu, int naOddeleni, const std::string& lhpOd = "01.01.2015") {
    const fs::path vstup = data.parent_path() / "ishul";
    test::WriteExchangeFolder(vstup, {.Stands = porostu, .Edition = 2000, .StandsPerCompartment = naOddeleni, .LhpOd = lhpOd});
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), vstup, forestunit::exchange::VydaniStandardu99());
    const TBeh b = Spust({"import", "--z", vstup.string(), "--do", data.string()});
    ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
  }

  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }

  // A file of the settings folder holding the database CilovaDatabaze makes, for copies of it.
  fs::path VzorCile(bool duz) {
    const fs::path vzor = FHome / (duz ? "vzor-duz.sqlite" : "vzor-idc.sqlite");
    if (!fs::exists(vzor)) {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, vzor.string()});
      CilovaDatabaze(d, duz);
    }
    return vzor;
  }

  // An alias of Databaze.ini that reaches the SQLite file by ODBC, as README gives it; answers the
  // database as the program names it (the connection string).
  std::string AliasOdbc(const std::string& alias, const fs::path& soubor) {
    const std::string cil = "DRIVER=SQLite3;Database=" + soubor.string();
    sys::TIniFile ini(FHome / "Databaze.ini");
    ini.WriteString("Aliasy", alias, "ODBC:" + cil);
    ini.Save();
    return cil;
  }

  // The database file as a test gives it to the command line by `cesta`: the file, or the alias
  // `alias` of Databaze.ini that leads to it.
  std::string DatabazeCestou(const fs::path& soubor, TCestaDatabaze cesta, const std::string& alias) {
    if (cesta == TCestaDatabaze::Soubor) return soubor.string();
    if (cesta == TCestaDatabaze::Odbc) {
      AliasOdbc(alias, soubor);
      return alias;
    }
    sys::TIniFile ini(FHome / "Databaze.ini");
    ini.WriteString("Aliasy", alias, "SQLITE:" + soubor.string());
    ini.Save();
    return alias;
  }

  // A new IDC database file of unit 163700/1 of the compartments given (the schema's tables keyed or
  // not at all).
  static void JednotkaDoSouboru(const fs::path& soubor, std::vector<test::TOddeleniIDC> oddeleni,
                                test::TKliceTabulek klice = test::TKliceTabulek::Primarni) {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    test::VytvorDatabazi(d, false, klice);
    test::TJednotkaIDC j;
    j.Oddeleni = std::move(oddeleni);
    test::ZapisJednotkuIDC(d, j);
  }

  // Unit 163700/1 of two compartments of three stands each in an IDC database file `idc` and, as the
  // program writes it, in a DUZ database file `duz`, both of tables without a primary key (a row may be
  // stored twice), as another program may have made them; `prepsatIdc`: the IDC unit replaced by what
  // z-idc read of it, as the program writes it.
  void JednotkaBezKlicu(const fs::path& idc, const fs::path& duz, bool prepsatIdc) {
    JednotkaDoSouboru(idc, {{1, 1, 3}, {2, 1, 3}}, test::TKliceTabulek::Zadne);
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, duz.string()});
      test::VytvorDatabazi(d, true, test::TKliceTabulek::Zadne);
    }
    const fs::path sklad = FHome / (idc.stem().string() + "-IDC") / "data";
    ASSERT_EQ(Spust({"z-idc", "--z", idc.string(), "--lhc", "163700/1", "--do", sklad.string()}).Kod, kKonecHotovo);
    if (prepsatIdc) ASSERT_EQ(Spust({"idc", "--z", sklad.string(), "--do", idc.string(), "--prepsat"}).Kod, kKonecHotovo);
    ASSERT_EQ(Spust({"idc", "--z", sklad.string(), "--do", duz.string(), "--duz"}).Kod, kKonecHotovo);
  }

  // A copy `soubor` of the database file `vzor` with the statements `zmeny` run on it, and the run of
  // z-idc (--duz with `duz`) that reads its unit 163700/1 into the store `sklad`.
  TBeh ZmenenaJednotkaDoSkladu(const fs::path& vzor, const fs::path& soubor, const std::vector<std::string>& zmeny,
                               bool duz, const fs::path& sklad) {
    fs::copy_file(vzor, soubor);
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      for (const std::string& sql : zmeny) d.Execute(sql);
    }
    std::vector<std::string> zpet{"z-idc", "--z", soubor.string(), "--lhc", "163700/1", "--do", sklad.string()};
    if (duz) zpet.push_back("--duz");
    return Spust(zpet);
  }
  // The run of idc --prepsat (--duz with `duz`) of the store `sklad` into `databaze`.
  TBeh Nahrad(const fs::path& sklad, const std::string& databaze, bool duz) {
    std::vector<std::string> tam{"idc", "--z", sklad.string(), "--do", databaze, "--prepsat"};
    if (duz) tam.push_back("--duz");
    return Spust(tam);
  }

  // The run of idc --prepsat of the store `sklad` into the database file `soubor` (given as `databaze`):
  // with `cela`, it ends 0 and every table of the file holds as many rows as before; without, it is
  // refused naming the rows it would lose, the file byte for byte as it was.
  TBeh NahradOdmitnutaNeboCela(const fs::path& sklad, const fs::path& soubor, const std::string& databaze, bool duz,
                               bool cela) {
    const std::map<std::string, long long> pred = PoctyRadku(soubor);
    const std::string obsah = test::ReadBytes(soubor);
    const TBeh p = Nahrad(sklad, databaze, duz);
    if (cela) {
      EXPECT_EQ(p.Kod, kKonecHotovo) << p.Err;
      EXPECT_EQ(PoctyRadku(soubor), pred);
    } else {
      EXPECT_EQ(p.Kod, kKonecNeprobehl) << p.Err;
      EXPECT_NE(p.Err.find("řádky, které se nenačítají"), std::string::npos) << p.Err;
      EXPECT_TRUE(test::ReadBytes(soubor) == obsah) << "the database changed";
    }
    return p;
  }

  // The run of the case `c` (defined below).
  void ZpetKlicJinak(const TKlicJinak& c, const fs::path& vzor, const fs::path& soubor, const fs::path& sklad,
                     const std::string& databaze);

  // Two versions of the unit of the IDC database file as VUZ 98 stores `verze`: as it is, and with the
  // stand texts "verze 2" (which the file keeps).
  void DveVerze(const fs::path& soubor, const fs::path (&verze)[2]) {
    ASSERT_EQ(Spust({"z-idc", "--z", soubor.string(), "--lhc", "163700/1", "--do", verze[0].string()}).Kod, kKonecHotovo);
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      d.Execute("update POROST set POR_TEXT = 'verze 2'");
    }
    ASSERT_EQ(Spust({"z-idc", "--z", soubor.string(), "--lhc", "163700/1", "--do", verze[1].string()}).Kod, kKonecHotovo);
  }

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

// Values of a database written by another program that SQLite's own text of them would change (a text
// holding a NUL byte, a real of 16 or 17 significant digits, a text of a number in a column without a
// declared type whose first row holds a number) read through README's ODBC alias as through the file:
// the same store, the same values reported, counted and left empty.
TEST_F(SqlPrikazy, ValuesTheDriversTextWouldChangeReadThroughTheAliasAsThroughTheFile) {
  const fs::path soubor = FHome / "cizi.sqlite";
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    test::VytvorSchemaIDC(d, test::TTypySloupcu::Zadne);
    test::TJednotkaIDC j;
    for (int o = 1; o <= 9; ++o) j.Oddeleni.push_back({o, 1000 + o, 1});
    test::ZapisJednotkuIDC(d, j);
    for (const char* zmena : {"update ETAZ set VEK = '1e3' where ODD = 2", "update ETAZ set VEK = 7.000000000000001 where ODD = 3",
                              "update ETAZ set VEK = '7e0' where ODD = 4", "update ETAZ set VEK = '.0' where ODD = 5",
                              "update POROST set HIST_LHPOD = cast(x'312e312e32303130007879' as text) where ODD = 6",
                              "update POROST set HIST_LHC = cast(x'37006a756e6b' as text) where ODD = 7",
                              "update DREVINA set ZAST = 99.99999999999999 where ODD = 8",
                              "update ETAZ set ZAKM = '1.5e1' where ODD = 9"})
      d.Execute(zmena);
  }
  AliasOdbc("CIZI", soubor);
  std::map<std::string, test::paradox::TPxlibResult> obsah[2];
  std::size_t hlaseni[2] = {0, 0};
  for (const bool odbc : {false, true}) {
    SCOPED_TRACE(odbc ? "ODBC" : "file");
    const fs::path cil = FHome / (odbc ? "ODBC" : "SOUBOR") / "data";
    const TBeh b = Spust({"z-idc", "--z", odbc ? "CIZI" : soubor.string(), "--lhc", "163700/1", "--do", cil.string()});
    // The values named are counted among the values read other than given.
    EXPECT_EQ(b.Kod, kKonecVynechaneRadky) << b.Err;
    for (std::size_t at = b.Err.find("zůstává prázdná"); at != std::string::npos; at = b.Err.find("zůstává prázdná", at + 1))
      ++hlaseni[odbc];
    for (const char* hodnota : {"\"1e3\"", "\"7e0\"", "\".0\"", "\"1.5e1\"", "7.000000000000001"})
      EXPECT_NE(b.Err.find(hodnota), std::string::npos) << hodnota << " not reported: " << b.Err;
    obsah[odbc] = TabulkySkladu(cil);
  }
  EXPECT_EQ(hlaseni[1], hlaseni[0]);
  EXPECT_GE(hlaseni[0], 8u);
  ASSERT_EQ(obsah[1].size(), obsah[0].size());
  for (const auto& [jmeno, tabulka] : obsah[0]) {
    const auto it = obsah[1].find(jmeno);
    ASSERT_NE(it, obsah[1].end()) << jmeno;
    EXPECT_TRUE(it->second.Records == tabulka.Records) << jmeno << " differs through ODBC";
  }
}

// A plan beginning before the year 1000 (1.1.100, a day of the calendar) goes into IDC and DUZ, as an
// SQLite file and through the alias, in a form the reader takes back: the unit comes back with it,
// nothing reported.
TEST_F(SqlPrikazy, APlanDateBeforeTheYearThousandComesBackFromTheDatabase) {
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 6, 3, "1.1.100"));
  ASSERT_EQ(DatumyHlavicky(FHome / "LES" / "data").first, "1.1.100");
  for (const bool duz : {false, true}) {
    for (const bool odbc : {false, true}) {
      SCOPED_TRACE(std::string(duz ? "DUZ" : "IDC") + (odbc ? ", ODBC" : ", file"));
      const fs::path soubor = FHome / (std::string(duz ? "duz" : "idc") + (odbc ? "-alias" : "-soubor") + ".sqlite");
      {
        db::TSqlDatabase d;
        d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
        if (duz) test::VytvorSchemaDUZ(d);
        else test::VytvorSchemaIDC(d);
      }
      const std::string databaze = odbc ? (AliasOdbc("DATUM", soubor), std::string("DATUM")) : soubor.string();
      std::vector<std::string> tam{"idc", "--z", Cesta("LES/data"), "--do", databaze};
      std::vector<std::string> zpet{"z-idc", "--z", databaze, "--lhc", "123456/0", "--do",
                                    (FHome / (std::string("ZPET-") + (duz ? "D" : "I") + (odbc ? "A" : "S")) / "data").string()};
      if (duz) tam.push_back("--duz"), zpet.push_back("--duz");
      const TBeh b = Spust(tam);
      ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
      EXPECT_EQ(b.Out.find("Nepřevedená data"), std::string::npos) << b.Out;
      const TBeh c = Spust(zpet);
      ASSERT_EQ(c.Kod, kKonecHotovo) << c.Err;
      EXPECT_EQ(c.Err.find("není datum"), std::string::npos) << c.Err;
      EXPECT_EQ(DatumyHlavicky(fs::path(zpet[6])).first, "01.01.0100");   // the same day
    }
  }
}

// The keys of the units a database holds: (LHC_KOD, LHC_KOD_ID) of IDC's LHC, (LHC_KOD, LHC_ID) of DUZ's
// T_LHC; and the rows of `tabulka` under each key of its own (LHC_KOD_ID, or LHC_ID).
std::vector<std::pair<long long, long long>> KliceDatabaze(const fs::path& soubor, bool duz) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  const db::TSqlResult r = d.Query(duz ? "select LHC_KOD, LHC_ID from T_LHC order by 1, 2"
                                       : "select LHC_KOD, LHC_KOD_ID from LHC order by 1, 2");
  std::vector<std::pair<long long, long long>> out;
  for (const db::TRecord& radek : r.Rows) out.emplace_back(db::TSqlResult::AsInteger(radek[0]), db::TSqlResult::AsInteger(radek[1]));
  return out;
}
std::map<long long, long long> RadkyPodKlici(const fs::path& soubor, const std::string& tabulka, const char* id) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  const db::TSqlResult r = d.Query("select " + std::string(id) + ", count(*) from " + tabulka + " group by 1");
  std::map<long long, long long> out;
  for (const db::TRecord& radek : r.Rows) out[db::TSqlResult::AsInteger(radek[0])] = db::TSqlResult::AsInteger(radek[1]);
  return out;
}

// A unit read from a database into a store goes back under the key it came from, through the file and
// through the alias: without --prepsat the command meets the question whether to delete the unit the
// database holds under that key (the database as it was), with --prepsat the unit replaces itself and
// no second copy is made. A DUZ database that holds another code under the unit's LHC_ID refuses it.
TEST_F(SqlPrikazy, AUnitReadFromADatabaseGoesBackUnderTheKeyItCameFrom) {
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    JednotkaDoIDC(d, 6, 2);
  }
  // A DUZ unit under LHC_ID 2: a store's unit (made in the store, under 0) moved there.
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 12, 4));
  ASSERT_EQ(Spust({"idc", "--z", Cesta("LES/data"), "--do", FDuz.string(), "--duz"}).Kod, kKonecHotovo);
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FDuz.string()});
    for (const char* t : {"T_LHC", "T_ODD", "T_DIL", "T_POR", "T_KATEG", "T_ZVS", "T_PSK", "T_ETAZ", "T_DREVIN", "T_POSKOZ",
                          "T_ZAL_DR", "T_BZL", "T_JP"})
      d.Execute(std::string("update ") + t + " set LHC_ID = 2");
  }
  const struct {
    const char* Nazev;
    bool Duz;
    fs::path Vzor;
    const char* Lhc;
    std::pair<long long, long long> Klic;
    const char* Tabulka;   // a table below the header, its key column
    const char* Id;
  } pripady[] = {
      {"IDC", false, FIdc, "163700/1", {163700, 1}, "ETAZ", "LHC_KOD_ID"},
      {"DUZ", true, FDuz, "123456/2", {123456, 2}, "T_ETAZ", "LHC_ID"},
  };
  for (const auto& c : pripady) {
    for (const bool odbc : {false, true}) {
      SCOPED_TRACE(std::string(c.Nazev) + (odbc ? ", ODBC" : ", file"));
      const fs::path soubor = FHome / (std::string(c.Nazev) + (odbc ? "-alias" : "-soubor") + ".sqlite");
      fs::copy_file(c.Vzor, soubor);
      const std::string databaze = odbc ? (AliasOdbc("ZPET", soubor), std::string("ZPET")) : soubor.string();
      const fs::path sklad = FHome / (std::string("Z") + c.Nazev + (odbc ? "A" : "S")) / "data";
      std::vector<std::string> zpet{"z-idc", "--z", databaze, "--lhc", c.Lhc, "--do", sklad.string()};
      std::vector<std::string> tam{"idc", "--z", sklad.string(), "--do", databaze};
      if (c.Duz) zpet.push_back("--duz"), tam.push_back("--duz");
      ASSERT_EQ(Spust(zpet).Kod, kKonecHotovo);
      const std::map<long long, long long> radky = RadkyPodKlici(soubor, c.Tabulka, c.Id);
      // Without --prepsat: the question, the database as it was.
      const std::string pred = test::ReadBytes(soubor);
      const TBeh b = Spust(tam);
      EXPECT_EQ(b.Kod, kKonecCilDrziData) << b.Out << b.Err;
      EXPECT_NE(b.Err.find(std::string("Databáze ") + c.Nazev + " obsahuje data LHC_KOD " + std::to_string(c.Klic.first) +
                           (c.Duz ? ", LHC_ID " : ", LHC_KOD_ID ") + std::to_string(c.Klic.second)),
                std::string::npos)
          << b.Err;
      EXPECT_TRUE(test::ReadBytes(soubor) == pred) << "the database changed";
      // With --prepsat: the unit in its own place, once.
      tam.push_back("--prepsat");
      const TBeh p = Spust(tam);
      EXPECT_EQ(p.Kod, kKonecHotovo) << p.Err;
      EXPECT_EQ(KliceDatabaze(soubor, c.Duz), (std::vector<std::pair<long long, long long>>{c.Klic}));
      EXPECT_EQ(RadkyPodKlici(soubor, c.Tabulka, c.Id), radky);
    }
  }
  // The IDC unit 163700/1 into a DUZ database whose LHC_ID 1 holds another code: refused, naming both.
  for (const bool odbc : {false, true}) {
    SCOPED_TRACE(odbc ? "ODBC" : "file");
    const fs::path soubor = FHome / (std::string("jiny") + (odbc ? "-alias" : "-soubor") + ".sqlite");
    fs::copy_file(FDuz, soubor);
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      d.Execute("update T_LHC set LHC_ID = 1");
    }
    const std::string databaze = odbc ? (AliasOdbc("JINY", soubor), std::string("JINY")) : soubor.string();
    const std::string pred = test::ReadBytes(soubor);
    const TBeh b = Spust({"idc", "--z", Cesta("ZIDCS/data"), "--do", databaze, "--duz", "--prepsat"});
    EXPECT_EQ(b.Kod, kKonecCilDrziData) << b.Out << b.Err;
    EXPECT_NE(b.Err.find("V databázi DUZ je pod LHC_ID 1 jiný LHC (LHC_KOD 123456): LHC_KOD 163700 pod ním nelze uložit"),
              std::string::npos)
        << b.Err;
    EXPECT_TRUE(test::ReadBytes(soubor) == pred) << "the database changed";
  }
}

// A compartment whose number the stand rows (IDC's POROST, DUZ's T_ODD) hold as a whole number while
// the tables below hold it as a text ('0002', a database of another program whose columns take texts):
// every row under it is found by its value, through the file and through the alias, and the store
// read is the store read before the tables below held the text.
TEST_F(SqlPrikazy, RowsUnderACompartmentAreFoundByItsValueAtEveryLevel) {
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 12, 4));
  for (const bool duz : {false, true}) {
    SCOPED_TRACE(duz ? "DUZ" : "IDC");
    const fs::path soubor = FHome / (duz ? "tvary-duz.sqlite" : "tvary-idc.sqlite");
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      if (duz) {
        test::VytvorSchemaDUZ(d, test::TTypySloupcu::Zadne);
      } else {
        test::VytvorSchemaIDC(d, test::TTypySloupcu::Zadne);
        for (int t = 0; t < 10; ++t) d.Execute("insert into TER_TYPY (TER_TYP) values (?)", {db::TValue(std::int64_t{t})});
      }
    }
    std::vector<std::string> tam{"idc", "--z", Cesta("LES/data"), "--do", soubor.string()};
    if (duz) tam.push_back("--duz");
    ASSERT_EQ(Spust(tam).Kod, kKonecHotovo);
    const auto precti = [&](const std::string& databaze, const char* jmeno) {
      const fs::path cil = FHome / (std::string(duz ? "D" : "I") + jmeno) / "data";
      std::vector<std::string> zpet{"z-idc", "--z", databaze, "--lhc", "123456/0", "--do", cil.string()};
      if (duz) zpet.push_back("--duz");
      const TBeh b = Spust(zpet);
      EXPECT_EQ(b.Kod, kKonecHotovo) << b.Err;
      return TabulkySkladu(cil);
    };
    const auto vzor = precti(soubor.string(), "VZOR");
    long long odd = 0;
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      odd = d.Query(duz ? "select max(ODD) from T_ODD" : "select max(ODD) from POROST").AsInteger(0, "max(ODD)");
      const std::vector<const char*> nize =
          duz ? std::vector<const char*>{"T_DIL", "T_POR", "T_KATEG", "T_ZVS", "T_PSK", "T_ETAZ", "T_DREVIN", "T_POSKOZ",
                                         "T_ZAL_DR", "T_BZL", "T_JP"}
              : std::vector<const char*>{"PREKRYV", "POROST_SKUP", "PS_V_KU", "ETAZ", "DREVINA", "SKODY", "DREV_ZALES",
                                         "BEZLESI", "JINE_POZ", "PARC_PL_JP"};
      for (const char* t : nize)
        d.Execute(std::string("update ") + t + " set ODD = '000' || ODD where ODD = ?", {db::TValue(std::int64_t{odd})});
      EXPECT_GT(d.Query(std::string("select count(*) from ") + (duz ? "T_ETAZ" : "ETAZ") + " where ODD = ?",
                        {db::TValue("000" + std::to_string(odd))})
                    .AsInteger(0, "count(*)"),
                0);
    }
    AliasOdbc("TVARY", soubor);
    for (const bool odbc : {false, true}) {
      SCOPED_TRACE(odbc ? "ODBC" : "file");
      const auto obsah = precti(odbc ? "TVARY" : soubor.string(), odbc ? "ALIAS" : "SOUBOR");
      ASSERT_EQ(obsah.size(), vzor.size());
      for (const auto& [jmeno, tabulka] : vzor) {
        const auto it = obsah.find(jmeno);
        ASSERT_NE(it, obsah.end()) << jmeno;
        EXPECT_EQ(it->second.Records.size(), tabulka.Records.size()) << jmeno << ", compartment " << odd;
        EXPECT_TRUE(it->second.Records == tabulka.Records) << jmeno << ", compartment " << odd;
      }
    }
  }
}

// The designations of the stand groups of a VUZ 98 store (PS.DB's PSK, without blanks), in its order.
std::vector<std::string> SkupinySkladu(const fs::path& data) {
  const test::paradox::TPxlibResult ps = test::paradox::ReadWithPxlib(data / "PS.DB", sys::TCodePage::Cp1250, false);
  std::size_t sloupec = 0;
  while (sloupec < ps.Fields.size() && ps.Fields[sloupec].Name != "PSK") ++sloupec;
  std::vector<std::string> out;
  for (const db::TRecord& r : ps.Records) {
    std::string psk = sloupec < r.size() ? db::TSqlResult::AsString(r[sloupec]) : "?";
    psk.erase(std::remove(psk.begin(), psk.end(), ' '), psk.end());
    out.push_back(psk);
  }
  return out;
}

// DUZ stand groups of one storey stored under designations of their own ("0", "3", "11a", "2b", each
// holding storey 1) come into a store under those designations, through the file and through the
// alias, and so back into DUZ and out again.
TEST_F(SqlPrikazy, DuzStandGroupsKeepTheDesignationsTheDatabaseHolds) {
  const std::vector<std::string> oznaceni = {"0", "3", "11a", "2b"};
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FDuz.string()});
    d.Execute("insert into T_LHC (LHC_KOD, LHC_ID, LHP_OD, LHP_DO, LHC_NAZ) values (123456, 5, '2015-01-01', "
              "'2024-12-31', 'Skupiny')");
    d.Execute("insert into T_ODD (LHC_ID, ODD) values (5, 1)");
    d.Execute("insert into T_DIL (LHC_ID, ODD, DIL) values (5, 1, 'a')");
    for (std::size_t i = 0; i < oznaceni.size(); ++i) {
      const std::string k = "5, 1, 'a', '" + std::to_string(i + 1) + "', 101, '" + oznaceni[i] + "'";
      d.Execute("insert into T_POR (LHC_ID, ODD, DIL, POR, MAJ_KOD, OLH) values (5, 1, 'a', '" + std::to_string(i + 1) +
                "', 101, 17)");
      d.Execute("insert into T_PSK (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, PSK_P) values (" + k + ", 2.5)");
      d.Execute("insert into T_ETAZ (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, VEK, ETAZ_PS) values (" + k + ", '1', 60, 1)");
      d.Execute("insert into T_DREVIN (LHC_ID, ODD, DIL, POR, MAJ_KOD, PSK, ETAZ, DR_ZKR, PROC_SOUS, ZAST) values (" + k +
                ", '1', 'SM', 0, 100)");
    }
    test::DoplnNulyCisel(d);
  }
  for (const bool odbc : {false, true}) {
    SCOPED_TRACE(odbc ? "ODBC" : "file");
    const fs::path sklad = FHome / (odbc ? "ALIAS" : "SOUBOR") / "data";
    const TBeh b = Spust({"z-idc", "--z", odbc ? "ZUR" : FDuz.string(), "--lhc", "123456/5", "--do", sklad.string(), "--duz"});
    ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
    EXPECT_EQ(SkupinySkladu(sklad), oznaceni);
    // Back into DUZ and out again: the same designations.
    const fs::path znovu = FHome / (std::string("znovu-") + (odbc ? "alias" : "soubor") + ".sqlite");
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, znovu.string()});
      test::VytvorSchemaDUZ(d);
    }
    const std::string databaze = odbc ? (AliasOdbc("ZNOVU", znovu), std::string("ZNOVU")) : znovu.string();
    ASSERT_EQ(Spust({"idc", "--z", sklad.string(), "--do", databaze, "--duz"}).Kod, kKonecHotovo);
    const fs::path zpet = FHome / (odbc ? "ALIAS2" : "SOUBOR2") / "data";
    ASSERT_EQ(Spust({"z-idc", "--z", databaze, "--lhc", "123456/5", "--do", zpet.string(), "--duz"}).Kod, kKonecHotovo);
    EXPECT_EQ(SkupinySkladu(zpet), oznaceni);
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

// A signal that comes after a command's last check of a stop (the process held while it commits what
// it wrote, the signal sent, the process let go on): the command ends as done, its result whole, and
// says that the stop came too late, as the window says it.
TEST_F(SqlPrikazy, ASignalAfterTheLastCheckIsToldAsAStopThatCameTooLate) {
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    JednotkaDoIDC(d, 4, 2);
  }
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 8, 4));
  const fs::path krok = FHome / "~krok.txt";
  const struct {
    const char* Nazev;
    std::vector<std::string> Args;
    const char* Krok;
  } pripady[] = {
      {"z-idc, file", {"z-idc", "--z", FIdc.string(), "--lhc", "163700/1", "--do", Cesta("Z1/data")}, "swap the store in"},
      {"z-idc, alias", {"z-idc", "--z", "LHP", "--lhc", "163700/1", "--do", Cesta("Z2/data")}, "swap the store in"},
      {"idc, file", {"idc", "--z", Cesta("LES/data"), "--do", FIdc.string()}, "commit the database"},
      {"idc, alias", {"idc", "--z", Cesta("LES/data"), "--do", "ZUR", "--duz"}, "commit the database"},
  };
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    const std::string k = c.Krok;
    const pid_t pid = Start(c.Args, [krok, k] { db::ArmPauseAtLockStep(k, krok, 1); });
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "~stderr.txt");
    EXPECT_EQ(test::ReadBytes(krok), k);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    const TBeh b = Dokonci(pid);
    EXPECT_EQ(b.Kod, kKonecHotovo) << b.Err;
    EXPECT_EQ(b.Out.rfind("Operace provedena", 0), 0u) << b.Out;
    EXPECT_NE(b.Out.find("Zastavení přišlo až po posledním kroku příkazu: příkaz byl dokončen a data jsou zapsána."),
              std::string::npos)
        << b.Out;
  }
  EXPECT_FALSE(SkupinySkladu(FHome / "Z1" / "data").empty());
  EXPECT_EQ(KliceDatabaze(FDuz, true), (std::vector<std::pair<long long, long long>>{{123456, 0}}));
  EXPECT_EQ(KliceDatabaze(FIdc, false), (std::vector<std::pair<long long, long long>>{{123456, 0}, {163700, 1}}));
}

// --- refusals


// A table's definition with a check of its rows added (SQLite adds none to a table that is there):
// the table made anew with the check and its rows copied into it.
void PridejKontrolu(db::TSqlDatabase& d, const std::string& tabulka, const std::string& kontrola) {
  std::string sql = d.Query("select sql from sqlite_master where type = 'table' and name = ?", {db::TValue(tabulka)})
                        .AsString(0, "sql");
  sql.insert(sql.rfind(')'), ", check (" + kontrola + ")");
  d.Execute("alter table " + tabulka + " rename to PUVODNI");
  d.Execute(sql);
  d.Execute("insert into " + tabulka + " select * from PUVODNI");
  d.Execute("drop table PUVODNI");
}

// A store into an IDC or DUZ database that refuses it, reached as an SQLite file and through an ODBC
// alias: a unique index, a check, a trigger, an immutable file, a folder the user may not write. The
// command ends with 1, its last line names the row, the database and the table in Czech and says why
// (through the alias as through the file, the database named as the alias reaches it); the database's
// own words are only the log's "Podrobnosti chyby"; the file is as it was, byte for byte.
TEST_F(SqlPrikazy, ARefusedStoreIsToldInCzechThroughTheFileAndTheAliasAndLeavesTheFile) {
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 12, 4));
  test::GiveToUnprivilegedUser(FHome.Path());
  enum class TDruh { Index, Kontrola, Spoust, Nemenny, Slozka };
  const char* kPravidlo = "\": brání mu pravidlo databáze (spoušť, kontrola nebo cizí klíč).";
  const struct {
    const char* Nazev;
    TDruh Druh;
    std::string Duvod;     // after the database, the table of the level of storeys at "%"
    const char* Knihovna;  // the database's own words, in the log only
  } pripady[] = {
      {"index", TDruh::Index, ": do tabulky \"%\" nelze zapsat řádek, řádek se stejným klíčem (", "UNIQUE constraint failed"},
      {"check", TDruh::Kontrola, std::string(" odmítla příkaz nad tabulkou \"%") + kPravidlo, "CHECK constraint failed"},
      {"trigger", TDruh::Spoust, std::string(" odmítla příkaz nad tabulkou \"%") + kPravidlo, "věk porostu mimo rozsah"},
      {"immutable file", TDruh::Nemenny, " odmítla příkaz nad tabulkou \"", "readonly database"},
      {"read-only folder", TDruh::Slozka, " odmítla příkaz nad tabulkou \"", "readonly database"},
  };
  for (const bool duz : {false, true}) {
    for (const auto& c : pripady) {
      std::string posledni[2], jmena[2];
      for (const bool odbc : {false, true}) {
        SCOPED_TRACE(std::string(duz ? "DUZ, " : "IDC, ") + c.Nazev + (odbc ? ", ODBC" : ", file"));
        const fs::path slozka = FHome / (std::string("odmita-") + (duz ? "duz-" : "idc-") + std::to_string(&c - pripady) +
                                         (odbc ? "-alias" : "-soubor"));
        fs::create_directories(slozka);
        const fs::path soubor = slozka / "db.sqlite";
        const std::string tabulka = duz ? "T_ETAZ" : "ETAZ";
        {
          db::TSqlDatabase d;
          d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
          CilovaDatabaze(d, duz);
          const std::string klic = duz ? "LHC_ID, ODD, ETAZ" : "LHC_KOD, ODD, ETAZ";
          if (c.Druh == TDruh::Index) d.Execute("create unique index ODMITA on " + tabulka + " (" + klic + ")");
          if (c.Druh == TDruh::Kontrola) PridejKontrolu(d, tabulka, duz ? "VEK < 0" : "LHC_KOD = 163700");
          if (c.Druh == TDruh::Spoust)
            d.Execute("create trigger ODMITA before insert on " + tabulka +
                      " when new.VEK >= 0 begin select raise(abort, 'věk porostu mimo rozsah'); end");
        }
        test::GiveToUnprivilegedUser(slozka);
        std::optional<test::TImmutableFile> nemenny;
        if (c.Druh == TDruh::Nemenny) {
          nemenny.emplace(soubor);
          if (!nemenny->Made()) GTEST_SKIP() << "no file can be made immutable here";
        }
        if (c.Druh == TDruh::Slozka) fs::permissions(slozka, fs::perms::owner_write, fs::perm_options::remove);
        const std::string databaze = odbc ? AliasOdbc("ODMITA", soubor) : soubor.string();
        const std::string pred = test::ReadBytes(soubor);
        std::vector<std::string> args{"idc", "--z", Cesta("LES/data"), "--do", odbc ? "ODMITA" : soubor.string()};
        if (duz) args.push_back("--duz");
        const TBeh b = Dokonci(Start(args, [] { test::ActAsUnprivilegedUser(); }));
        if (c.Druh == TDruh::Slozka) fs::permissions(slozka, fs::perms::owner_write, fs::perm_options::add);
        nemenny.reset();
        EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
        EXPECT_TRUE(b.Out.empty()) << b.Out;
        ASSERT_FALSE(b.Err.empty());
        posledni[odbc] = b.Err.substr(b.Err.rfind('\n', b.Err.size() - 2) + 1);
        const std::string& p = posledni[odbc];
        // A refused row is named (a file that may not be written refuses the first statement, which may
        // be a deletion of no row).
        EXPECT_EQ(p.rfind(std::string(kNeprobehla) + " Databáze ", 0), 0u) << b.Err;
        if (c.Druh != TDruh::Nemenny && c.Druh != TDruh::Slozka)
          EXPECT_EQ(p.rfind(std::string(kNeprobehla) + " Databáze " + (duz ? "DUZ" : "IDC") + " odmítla řádek ", 0), 0u) << b.Err;
        std::string duvod = c.Duvod;
        if (const std::size_t misto = duvod.find('%'); misto != std::string::npos) duvod.replace(misto, 1, tabulka);
        EXPECT_NE(p.find("Databáze \"" + databaze + "\"" + duvod), std::string::npos) << p;
        for (const char* anglicky : {"constraint", "while executing", "INSERT", "sqlite3", "odbc", "vector", c.Knihovna})
          EXPECT_EQ(p.find(anglicky), std::string::npos) << anglicky << " in: " << p;
        EXPECT_NE(b.Err.find("Podrobnosti chyby: "), std::string::npos) << b.Err;
        EXPECT_NE(b.Err.find(c.Knihovna), std::string::npos) << b.Err;
        EXPECT_TRUE(test::ReadBytes(soubor) == pred) << "the database file changed";
        // Through the alias the refusal reads as through the file, the database named as it is reached.
        jmena[odbc] = "Databáze \"" + databaze + "\"";
        if (odbc) {
          std::string zeSouboru = posledni[0];
          if (const std::size_t at = zeSouboru.find(jmena[0]); at != std::string::npos)
            zeSouboru.replace(at, jmena[0].size(), jmena[1]);
          EXPECT_EQ(p, zeSouboru);
        }
      }
    }
  }
}

// A store into an IDC or DUZ database on a disk that fills while it is written (a small file system of
// the test's own, a little room left beside the database), reached as an SQLite file and through an
// ODBC alias: the command ends with 1 and says that the disk of the database is full, naming the
// database (never only that the database refused a statement, nor a rollback or an end of the
// connection the database refused, nor ending the program by an abort); the file is as it was, byte
// for byte.
TEST_F(SqlPrikazy, AFullDiskIsToldAsAFullDiskAndLeavesTheDatabaseFile) {
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 80, 4));
  const fs::path disk = FHome / "disk", soubor = disk / "db.sqlite", vysledek = FHome / "vysledek.txt";
  fs::create_directories(disk);
  for (const bool duz : {false, true}) {
    const fs::path vzor = VzorCile(duz);
    // The room the whole store takes in the database and its journal, judged by a store that fits.
    const fs::path zkouska = FHome / "zkouska.sqlite";
    fs::remove(zkouska);
    fs::copy_file(vzor, zkouska);
    std::vector<std::string> args{"idc", "--z", Cesta("LES/data"), "--do", zkouska.string()};
    if (duz) args.push_back("--duz");
    ASSERT_EQ(Spust(args).Kod, kKonecHotovo);
    const std::size_t prirustek = fs::file_size(zkouska) - fs::file_size(vzor);
    ASSERT_GT(prirustek, 16384u);
    for (const bool odbc : {false, true}) {
      const std::string databaze = odbc ? AliasOdbc("PLNY", soubor) : soubor.string();
      args[4] = odbc ? "PLNY" : soubor.string();
      const std::vector<std::size_t> volna =
          duz || odbc ? std::vector<std::size_t>{0, prirustek / 3} : std::vector<std::size_t>{0, 4096, prirustek / 3};
      for (const std::size_t volno : volna) {
        SCOPED_TRACE(std::string(duz ? "DUZ" : "IDC") + (odbc ? ", ODBC, " : ", file, ") + std::to_string(volno));
        const auto kody = test::RunInProcesses(1, [&](int) {
          if (!test::MountSmallDisk(disk, fs::file_size(vzor) + prirustek * 4 + 1024 * 1024)) return 10;
          fs::copy_file(vzor, soubor);
          test::FillDisk(disk / "vypln", volno);
          const std::string pred = test::ReadBytes(soubor);
          const TBeh b = Spust(args);
          std::ofstream(vysledek, std::ios::trunc) << b.Kod << "\n" << (test::ReadBytes(soubor) == pred ? "beze zmeny" : "zmeneno")
                                                   << "\n" << b.Out << b.Err;
          return 0;
        });
        if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
        ASSERT_EQ(kody, std::vector<int>{0});
        const std::string v = test::ReadBytes(vysledek);
        EXPECT_EQ(v.rfind("1\nbeze zmeny\n", 0), 0u) << v;
        EXPECT_NE(v.find(std::string(kNeprobehla)), std::string::npos) << v;
        EXPECT_NE(v.find("Databáze \"" + databaze + "\": do tabulky \""), std::string::npos) << v;
        EXPECT_NE(v.find("\" nelze zapsat, disk s databází je plný"), std::string::npos) << v;
        for (const char* ne : {"odmítla příkaz", "rollback", "terminate", "disconnecting", "incomplete transaction"})
          EXPECT_EQ(v.find(ne), std::string::npos) << ne << " in: " << v;
      }
    }
  }
}

// The same store when the disk runs full only at the commit (the program held as it commits, the disk
// filled, the program let go on), into IDC and DUZ, as an SQLite file and through the alias: the
// refused commit is told as a full disk of the database, nothing of the transaction is written, and no
// refused rollback or end of the connection ends the program.
TEST_F(SqlPrikazy, ADiskThatRunsFullAtTheCommitIsToldAsFullAndLeavesTheDatabaseFile) {
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 40, 4));
  const fs::path disk = FHome / "disk", soubor = disk / "db.sqlite", vysledek = FHome / "vysledek.txt";
  const fs::path krok = FHome / "~krok.txt";
  fs::create_directories(disk);
  for (const bool duz : {false, true}) {
    const fs::path vzor = VzorCile(duz);
    for (const bool odbc : {false, true}) {
      SCOPED_TRACE(std::string(duz ? "DUZ" : "IDC") + (odbc ? ", ODBC" : ", file"));
      const std::string databaze = odbc ? AliasOdbc("PLNY", soubor) : soubor.string();
      std::vector<std::string> args{"idc", "--z", Cesta("LES/data"), "--do", odbc ? "PLNY" : soubor.string()};
      if (duz) args.push_back("--duz");
      const auto kody = test::RunInProcesses(1, [&](int) {
        if (!test::MountSmallDisk(disk, 16 * 1024 * 1024)) return 10;
        fs::copy_file(vzor, soubor);
        const std::string pred = test::ReadBytes(soubor);
        const pid_t pid = Start(args, [krok] { db::ArmPauseAtLockStep("commit the database", krok, 1); });
        if (pid <= 0 || !test::WaitUntilStopped(pid)) return 11;
        test::FillDisk(disk / "vypln", 0);
        kill(pid, SIGCONT);
        const TBeh b = Dokonci(pid);
        std::ofstream(vysledek, std::ios::trunc) << b.Kod << "\n" << (test::ReadBytes(soubor) == pred ? "beze zmeny" : "zmeneno")
                                                 << "\n" << test::ReadBytes(krok) << "\n" << b.Out << b.Err;
        return 0;
      });
      if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
      const std::string v = test::ReadBytes(vysledek);
      ASSERT_EQ(kody, std::vector<int>{0}) << v << test::ReadBytes(FHome / "~stderr.txt");
      EXPECT_EQ(v.rfind("1\nbeze zmeny\ncommit the database\n", 0), 0u) << v;
      EXPECT_NE(v.find(std::string(kNeprobehla) + " Databáze \"" + databaze + "\": do databáze nelze zapsat, disk s databází je plný"),
                std::string::npos)
          << v;
      // the database's own words only as "Podrobnosti chyby", never the end of the program
      const std::string posledni = v.substr(v.rfind('\n', v.size() - 2) + 1);
      for (const char* ne : {"odmítla", "rollback", "commit", "odbc", "[SQLite]", "disk is full"})
        EXPECT_EQ(posledni.find(ne), std::string::npos) << ne << " in: " << posledni;
      for (const char* ne : {"terminate", "disconnecting", "incomplete transaction"})
        EXPECT_EQ(v.find(ne), std::string::npos) << ne << " in: " << v;
    }
  }
}


// --- values no column holds, units stored twice, databases an alias names

// The real of a column of an IDC table in the row of the unit 163700/1 its where line gives, as the
// database holds it (NaN for NULL or another kind).
double RealDatabaze(const fs::path& soubor, const std::string& tabulka, const std::string& sloupec,
                    const std::string& kde) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  const db::TSqlResult r = d.Query("select " + sloupec + " from " + tabulka + " where " + kde);
  if (r.Rows.size() != 1) return std::numeric_limits<double>::quiet_NaN();
  const db::TValue& v = r.Rows[0][0];
  if (const auto* x = std::get_if<double>(&v)) return *x;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return std::numeric_limits<double>::quiet_NaN();
}

// A column of a table declared anew with the type given (SQLite keeps a table's types as it was made):
// the table made anew and its rows copied into it.
void DeklarujSloupec(const fs::path& soubor, const std::string& tabulka, const std::string& sloupec,
                     const std::string& typ) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  std::string sql = d.Query("select sql from sqlite_master where type = 'table' and name = ?", {db::TValue(tabulka)})
                        .AsString(0, "sql");
  const std::size_t at = sql.find(" " + sloupec + " real");
  ASSERT_NE(at, std::string::npos) << sql;
  sql.replace(at, sloupec.size() + 6, " " + sloupec + " " + typ);
  d.Execute("alter table " + tabulka + " rename to PUVODNI");
  d.Execute(sql);
  d.Execute("insert into " + tabulka + " select * from PUVODNI");
  d.Execute("drop table PUVODNI");
}

// Reals at each end of what a store holds, and one that is no finite number, on the way from an IDC
// database into a store and back: 1e308 and its negative come back as given (never as an
// infinity the rounding to hundredths made of them); an infinity the database holds is named with its
// table, column and row in Czech and left empty, counted in the end text as a value read other than
// given (status 3, never the English of a library); a number beyond the precision a column of the destination is declared with (NUMBER(p,s)) is
// named with its table, column and row and left out, in IDC and DUZ alike, counted in the end text (status
// 3); the rest of the row is written.
TEST_F(SqlPrikazy, RealsAtTheEndsOfTheRangeComeBackAndWhatNoColumnHoldsIsNamedAndLeftOut) {
  // The largest the model keeps as given (its texts of reals have 15 digits).
  constexpr double kNejvetsi = 1e308;
  const std::string kSkupina = "ODD = 1 and POR = '1'";
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    JednotkaDoIDC(d, 2, 2);
    d.Execute("update POROST_SKUP set PSK_P0 = ?, PSK_V = ? where " + kSkupina, {db::TValue(kNejvetsi), db::TValue(-kNejvetsi)});
    d.Execute("update ETAZ set TO_P = 9e999 where ODD = 1 and POR = '2'");
  }
  const std::string sklad = Cesta("Z1/data");
  const TBeh z = Spust({"z-idc", "--z", FIdc.string(), "--lhc", "163700/1", "--do", sklad});
  ASSERT_EQ(z.Kod, kKonecVynechaneRadky) << z.Err;
  EXPECT_NE(z.Out.find("Hodnoty přečtené jinak, než jak jsou dány: 1 "), std::string::npos) << z.Out;
  EXPECT_NE(z.Err.find("Tabulka ETAZ, sloupec TO_P, řádek "), std::string::npos) << z.Err;
  EXPECT_NE(z.Err.find("není konečné číslo, zůstává prázdná."), std::string::npos) << z.Err;
  EXPECT_EQ(z.Err.find("not finite"), std::string::npos) << z.Err;

  const TBeh tam = Spust({"idc", "--z", sklad, "--do", FIdc.string(), "--prepsat"});
  ASSERT_EQ(tam.Kod, kKonecHotovo) << tam.Err;
  EXPECT_EQ(RealDatabaze(FIdc, "POROST_SKUP", "PSK_P0", kSkupina), kNejvetsi);
  EXPECT_EQ(RealDatabaze(FIdc, "POROST_SKUP", "PSK_V", kSkupina), -kNejvetsi);
  EXPECT_EQ(RealDatabaze(FIdc, "ETAZ", "TO_P", "ODD = 1 and POR = '2'"), 0.0);
  const TBeh zpet = Spust({"z-idc", "--z", FIdc.string(), "--lhc", "163700/1", "--do", Cesta("Z2/data")});
  EXPECT_EQ(zpet.Kod, kKonecHotovo) << zpet.Err;

  // Destinations whose column of the group's area before reduction holds at most 9 999 999 999.99.
  const fs::path uzkaIdc = FHome / "uzka-idc.sqlite", uzkaDuz = FHome / "uzka-duz.sqlite";
  fs::copy_file(FIdc, uzkaIdc);
  fs::copy_file(FDuz, uzkaDuz);
  ASSERT_NO_FATAL_FAILURE(DeklarujSloupec(uzkaIdc, "POROST_SKUP", "PSK_V", "NUMBER(12,2)"));
  ASSERT_NO_FATAL_FAILURE(DeklarujSloupec(uzkaDuz, "T_PSK", "PSK_V", "NUMBER(12,2)"));
  for (const bool duz : {false, true}) {
    SCOPED_TRACE(duz ? "DUZ" : "IDC");
    std::vector<std::string> args{"idc", "--z", sklad, "--do", (duz ? uzkaDuz : uzkaIdc).string(), "--prepsat"};
    if (duz) args.push_back("--duz");
    const TBeh b = Spust(args);
    ASSERT_EQ(b.Kod, kKonecVynechaneRadky) << b.Err;
    EXPECT_NE(b.Out.find("Hodnoty, které sloupce cíle neudrží (zkrácené nebo vynechané): 1."), std::string::npos) << b.Out;
    const std::string tabulka = duz ? "T_PSK" : "POROST_SKUP";
    EXPECT_NE(b.Err.find("Tabulka " + tabulka + ", sloupec PSK_V, řádek oddělení 1, dílec a, porost 1, skupina 1: hodnota "),
              std::string::npos)
        << b.Err;
    EXPECT_NE(b.Err.find("je mimo rozsah sloupce (NUMBER(12,2)), do databáze se nezapíše"), std::string::npos) << b.Err;
    const fs::path& soubor = duz ? uzkaDuz : uzkaIdc;
    EXPECT_TRUE(std::isnan(RealDatabaze(soubor, tabulka, "PSK_V", kSkupina))) << "the value was written";
    EXPECT_EQ(RealDatabaze(soubor, tabulka, "PSK_P0", kSkupina), kNejvetsi);
    EXPECT_EQ(RealDatabaze(soubor, tabulka, "PSK_V", "ODD = 1 and POR = '2'"), 2.5);
  }
}

// The stand rows of a unit of the IDC database by ODD_ID, each as one text of its values.
std::map<long long, std::vector<std::string>> PorostyDleOddId(const fs::path& soubor) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  const db::TSqlResult r = d.Query("select * from POROST where LHC_KOD = 163700 and LHC_KOD_ID = 1 order by ODD_ID, POR");
  std::map<long long, std::vector<std::string>> out;
  for (const db::TRecord& radek : r.Rows) {
    std::string t;
    for (const db::TValue& v : radek) t += db::TSqlResult::AsString(v) + "|";
    out[db::TSqlResult::AsInteger(radek[3])].push_back(t);
  }
  return out;
}

// A unit whose compartment 2 the database holds under two ODD_IDs: z-idc reads the one of the lowest and
// names the other; idc --prepsat of that store replaces what the store read and leaves the rows under
// the other ODD_ID as they were, naming them. A DUZ database that holds the unit's code under another
// LHC_ID refuses a second copy of it, naming both, the database as it was.
TEST_F(SqlPrikazy, ReplacingAUnitKeepsWhatTheStoreNeverReadAndMakesNoSecondCopy) {
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    for (int t = 0; t < 10; ++t) d.Execute("insert into TER_TYPY (TER_TYP) values (?)", {db::TValue(std::int64_t{t})});
    // The identifiers the organisational levels give (5, 12, 3 and 5, 12, 9), as a writer stores them.
    test::TJednotkaIDC j;
    j.Oddeleni = {{1, 5012003, 2}, {2, 5012003, 3}, {2, 5012009, 7}};
    test::ZapisJednotkuIDC(d, j);
    d.Execute("update POROST set OR_UR3_KOD = 9 where ODD_ID = 5012009");
  }
  const std::map<long long, std::vector<std::string>> pred = PorostyDleOddId(FIdc);
  ASSERT_EQ(pred.at(5012009).size(), 7u);
  const std::string sklad = Cesta("Z/data");
  const TBeh z = Spust({"z-idc", "--z", FIdc.string(), "--lhc", "163700/1", "--do", sklad});
  ASSERT_EQ(z.Kod, kKonecHotovo) << z.Err;
  EXPECT_NE(z.Err.find("ODD_ID 5012009"), std::string::npos) << z.Err;
  const TBeh p = Spust({"idc", "--z", sklad, "--do", FIdc.string(), "--prepsat"});
  EXPECT_EQ(p.Kod, kKonecHotovo) << p.Err;
  EXPECT_NE(p.Err.find("oddělení 2 s ODD_ID 5012009 se nenačítá"), std::string::npos) << p.Err;
  const std::map<long long, std::vector<std::string>> po = PorostyDleOddId(FIdc);
  EXPECT_EQ(po.count(5012009) ? po.at(5012009) : std::vector<std::string>{}, pred.at(5012009));
  EXPECT_EQ(po.count(5012003) ? po.at(5012003).size() : 0u, 5u) << p.Err << [&] {
    std::string t;
    for (const auto& [id, r] : po)
      for (const std::string& x : r) t += std::to_string(id) + ": " + x + "\n";
    return t;
  }();

  // DUZ: the store's unit 163700/1 into a database that holds 163700 under LHC_ID 4.
  ASSERT_EQ(Spust({"idc", "--z", sklad, "--do", FDuz.string(), "--duz"}).Kod, kKonecHotovo);
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FDuz.string()});
    for (const char* t : {"T_LHC", "T_ODD", "T_DIL", "T_POR", "T_KATEG", "T_ZVS", "T_PSK", "T_ETAZ", "T_DREVIN", "T_POSKOZ",
                          "T_ZAL_DR", "T_BZL", "T_JP"})
      d.Execute(std::string("update ") + t + " set LHC_ID = 4");
  }
  for (const bool prepsat : {false, true}) {
    SCOPED_TRACE(prepsat ? "--prepsat" : "without --prepsat");
    const std::string obsah = test::ReadBytes(FDuz);
    std::vector<std::string> args{"idc", "--z", sklad, "--do", FDuz.string(), "--duz"};
    if (prepsat) args.push_back("--prepsat");
    const TBeh b = Spust(args);
    EXPECT_EQ(b.Kod, kKonecCilDrziData) << b.Out << b.Err;
    EXPECT_NE(b.Err.find("V databázi DUZ je LHC_KOD 163700 už pod LHC_ID 4: pod LHC_ID 1 by v ní byl podruhé"),
              std::string::npos)
        << b.Err;
    EXPECT_TRUE(test::ReadBytes(FDuz) == obsah) << "the database changed";
  }
  EXPECT_EQ(KliceDatabaze(FDuz, true), (std::vector<std::pair<long long, long long>>{{163700, 4}}));
}

// An alias whose database file is not there, reached through ODBC and as an SQLite file, as the source
// of z-idc and the destination of idc: the command ends 1 and leaves no file where there was none.
TEST_F(SqlPrikazy, AnAliasOfADatabaseThatIsNotThereMakesNoFile) {
  ASSERT_NO_FATAL_FAILURE(Sklad(FHome / "LES" / "data", 4, 4));
  const fs::path chybi = FHome / "chybi.sqlite";
  {
    sys::TIniFile ini(FHome / "Databaze.ini");
    ini.WriteString("Aliasy", "CHYBI_ODBC", "ODBC:DRIVER=SQLite3;Database=" + chybi.string());
    ini.WriteString("Aliasy", "CHYBI_SOUBOR", "SQLITE:" + chybi.string());
    ini.Save();
  }
  for (const char* alias : {"CHYBI_ODBC", "CHYBI_SOUBOR"}) {
    for (const bool zdroj : {true, false}) {
      SCOPED_TRACE(std::string(alias) + (zdroj ? ", z-idc" : ", idc"));
      const TBeh b = zdroj ? Spust({"z-idc", "--z", alias, "--lhc", "163700/1", "--do", Cesta("Z/data")})
                           : Spust({"idc", "--z", Cesta("LES/data"), "--do", alias});
      EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Out << b.Err;
      EXPECT_FALSE(fs::exists(chybi)) << "a database file was made";
      fs::remove(chybi);
    }
  }
}

// A database another program keeps locked, reached through the ODBC alias: the command ends 1 and says
// that another program holds the database locked, as for the file, never only that it refused.
TEST_F(SqlPrikazy, ADatabaseLockedByAnotherProgramIsToldSoThroughTheAlias) {
  db::TSqlDatabase drzitel;
  drzitel.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
  JednotkaDoIDC(drzitel, 1, 1);
  {
    sys::TIniFile ini(FHome / "Databaze.ini");
    ini.WriteString("Aliasy", "ZAMCENA", "ODBC:DRIVER=SQLite3;Database=" + FIdc.string() + ";Timeout=50");
    ini.Save();
  }
  // Held from before the command starts until it has ended.
  drzitel.Execute("BEGIN EXCLUSIVE");
  const TBeh b = Spust({"z-idc", "--z", "ZAMCENA", "--lhc", "163700/1", "--do", Cesta("Z/data")});
  drzitel.Execute("ROLLBACK");
  EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
  EXPECT_NE(b.Err.find("drží zamčenou jiný program"), std::string::npos) << b.Err;
  EXPECT_EQ(b.Err.find("odmítla příkaz"), std::string::npos) << b.Err;
}

// A database whose texts SQLite keeps in UTF-16 read through the ODBC alias as through the file: the
// same store, texts with Czech letters as they are.
TEST_F(SqlPrikazy, TextsOfAUtf16DatabaseReadThroughTheAliasAsThroughTheFile) {
  const fs::path soubor = FHome / "utf16.sqlite";
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    d.Execute("PRAGMA encoding = 'UTF-16le'");
    test::VytvorSchemaIDC(d);
    JednotkaDoIDC(d, 2, 2);
    d.Execute("update POROST set POR_TEXT = 'Žluťoučký kůň úpěl ďábelské ódy' where ODD = 1");
  }
  AliasOdbc("UTF16", soubor);
  std::map<std::string, test::paradox::TPxlibResult> obsah[2];
  for (const bool odbc : {false, true}) {
    SCOPED_TRACE(odbc ? "ODBC" : "file");
    const fs::path cil = FHome / (odbc ? "ODBC" : "SOUBOR") / "data";
    const TBeh b = Spust({"z-idc", "--z", odbc ? "UTF16" : soubor.string(), "--lhc", "163700/1", "--do", cil.string()});
    ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
    obsah[odbc] = TabulkySkladu(cil);
  }
  ASSERT_FALSE(obsah[0].empty());
  EXPECT_EQ(obsah[1].size(), obsah[0].size());
  bool text = false;
  for (const auto& [jmeno, tabulka] : obsah[0]) {
    const auto it = obsah[1].find(jmeno);
    if (it == obsah[1].end()) {
      ADD_FAILURE() << jmeno << " missing through ODBC";
      continue;
    }
    EXPECT_TRUE(it->second.Records == tabulka.Records) << jmeno << " differs through ODBC";
    for (const db::TRecord& r : it->second.Records)
      for (const db::TValue& v : r)
        if (const auto* t = std::get_if<std::string>(&v); t && t->find("Žluťoučký kůň") != std::string::npos) text = true;
  }
  EXPECT_TRUE(text) << "the stand text is not in the store read through ODBC";
}

// Compartments 1 to 8 of two stands each.
std::vector<test::TOddeleniIDC> OsmOddeleni() {
  std::vector<test::TOddeleniIDC> o;
  for (int i = 1; i <= 8; ++i) o.push_back({i, 1, 2});
  return o;
}

// The rows of `tabulka` of the database file that `podminka` picks, each as one text of its values.
std::vector<std::string> RadkyKde(const fs::path& soubor, const std::string& tabulka, const std::string& podminka) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  std::vector<std::string> out;
  for (const db::TRecord& radek : d.Query("select * from " + tabulka + " where " + podminka + " order by rowid").Rows) {
    std::string t;
    for (const db::TValue& v : radek) t += db::TSqlResult::AsString(v) + "|";
    out.push_back(t);
  }
  return out;
}


// A unit of an IDC or DUZ database that z-idc reads naming a row it does not read (a compartment whose
// number or identifier is no number, a stand or species whose key is another row's but for a NUL
// byte, a row stored twice with other contents, a row under a row that is not there): idc --prepsat of
// the store z-idc made, through the file, an SQLITE: alias and ODBC, leaves every row under a
// compartment no reader reads and every row under nothing as it was (naming it), and the owners'
// names and the parcels of other land, which no store reads; it refuses a unit with a row passed over
// beside a row read, the database as it was.
TEST_F(SqlPrikazy, ReplacingAUnitLeavesEveryRowNoStoreReadOrIsRefused) {
  const fs::path idc = FHome / "jednotka.sqlite", duz = FHome / "jednotka-duz.sqlite";
  ASSERT_NO_FATAL_FAILURE(JednotkaBezKlicu(idc, duz, false));
  struct TPripad {
    const char* Nazev;
    bool Duz;
    std::vector<std::string> Zmeny;   // run on the database before z-idc
    bool Zustava;                     // the rows stay (else the replacement is refused)
    std::vector<std::pair<const char*, const char*>> Nenactene;   // table and condition of the rows no store reads
    // What the replacement says of the rows that stay (none for the tables no store ever reads).
    const char* Hlaseni = "zůstávají, jak byly";
  };
  const std::string kopiePorostu = "insert into POROST select * from POROST where ODD = 1 and POR = '1'";
  // A row of `tabulka` that `kde` picks stored once more, with `zmena` made in the copy.
  const auto kopieRadku = [](const std::string& tabulka, const std::string& kde, const std::string& zmena) {
    return std::vector<std::string>{"insert into " + tabulka + " select * from " + tabulka + " where " + kde + " limit 1",
                                    "update " + tabulka + " set " + zmena + " where rowid = (select max(rowid) from " +
                                        tabulka + ")"};
  };
  const std::vector<TPripad> pripady = {
      {"stand under compartment 99999999999", false,
       {kopiePorostu, "update POROST set ODD = 99999999999 where rowid = (select max(rowid) from POROST)"}, true,
       {{"POROST", "ODD = 99999999999"}}},
      {"stand under compartment 'x7'", false,
       {kopiePorostu, "update POROST set ODD = 'x7' where rowid = (select max(rowid) from POROST)"}, true,
       {{"POROST", "ODD = 'x7'"}}},
      {"stand under ODD_ID 'x9'", false,
       {kopiePorostu, "update POROST set ODD_ID = 'x9' where rowid = (select max(rowid) from POROST)"}, true,
       {{"POROST", "ODD_ID = 'x9'"}}},
      {"stand 1+NUL beside stand 1", false,
       {kopiePorostu, "update POROST set POR = '1' || char(0) where rowid = (select max(rowid) from POROST)"}, false, {}},
      {"species +NUL beside the species", false,
       {"insert into DREVINA select * from DREVINA where ODD = 1 and POR = '1'",
        "update DREVINA set DR_ZKR = DR_ZKR || char(0) where rowid = (select max(rowid) from DREVINA)"},
       false, {}},
      {"stand row stored twice with other contents", false,
       {kopiePorostu, "update POROST set POR_TEXT = 'jiný' where rowid = (select max(rowid) from POROST)"}, false, {}},
      {"T_POR row stored twice with other contents", true,
       {"insert into T_POR select * from T_POR where ODD = 1 and POR = '1'",
        "update T_POR set POR_TEXT = 'jiný' where rowid = (select max(rowid) from T_POR)"},
       false, {}},
      {"compartment 99999999999 with its rows", true,
       {"insert into T_ODD (LHC_ID, ODD) values (1, 99999999999)",
        "insert into T_DIL select * from T_DIL where ODD = 1",
        "update T_DIL set ODD = 99999999999 where rowid = (select max(rowid) from T_DIL)",
        "insert into T_POR select * from T_POR where ODD = 1",
        "update T_POR set ODD = 99999999999 where rowid > (select max(rowid) - 3 from T_POR)"},
       true, {{"T_ODD", "ODD = 99999999999"}, {"T_DIL", "ODD = 99999999999"}, {"T_POR", "ODD = 99999999999"}}},
      // Rows under a row that is not there: the reader finds them under nothing.
      {"group of a stand that is not there", false,
       kopieRadku("POROST_SKUP", "ODD = 1 and POR = '1'", "POR = '9'"),
       true, {{"POROST_SKUP", "POR = '9'"}}, "nemá nadřazený řádek v tabulce POROST,"},
      {"storey of a group that is not there", false,
       kopieRadku("ETAZ", "ODD = 1 and POR = '1'", "PSK = '99'"),
       true, {{"ETAZ", "PSK = '99'"}}, "nemá nadřazený řádek v tabulce POROST_SKUP,"},
      {"species of a storey that is not there", false,
       kopieRadku("DREVINA", "ODD = 2", "ETAZ = '9'"),
       true, {{"DREVINA", "ETAZ = '9'"}}, "nemá nadřazený řádek v tabulce ETAZ,"},
      // What no store reads at all: the owners' names and kinds, the parcels of other land.
      {"owners' names and parcels of other land", false,
       {"update MAJETEK set MAJ_NAZ = 'Obec Lhota', MAJ_DRUH = 5",
        "insert into PARC_PL_JP (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, JP, JP_ID, MAJ_KOD, PAR_CIS) "
        "select LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, 1, 1, MAJ_KOD, 55 from POROST where ODD = 1"},
       true, {{"MAJETEK", "1 = 1"}, {"PARC_PL_JP", "1 = 1"}}, nullptr},
      {"T_ETAZ row of a group that is not there", true,
       kopieRadku("T_ETAZ", "ODD = 1 and POR = '1'", "PSK = '99'"),
       true, {{"T_ETAZ", "PSK = '99'"}}, "nemá nadřazený řádek v tabulce T_PSK,"},
      {"T_PSK row under another owner code than its stand's", true,
       kopieRadku("T_PSK", "ODD = 2", "MAJ_KOD = 777"),
       true, {{"T_PSK", "MAJ_KOD = 777"}}, "nemá nadřazený řádek v tabulce T_POR,"},
  };
  int n = 0;
  for (const TPripad& c : pripady) {
    for (const TCestaDatabaze cesta : {TCestaDatabaze::Soubor, TCestaDatabaze::AliasSqlite, TCestaDatabaze::Odbc}) {
      SCOPED_TRACE(std::string(c.Nazev) + ", " + JmenoCesty(cesta));
      const fs::path soubor = FHome / ("pripad" + std::to_string(++n) + ".sqlite");
      const fs::path sklad = FHome / ("sklad" + std::to_string(n)) / "data";
      const TBeh z = ZmenenaJednotkaDoSkladu(c.Duz ? duz : idc, soubor, c.Zmeny, c.Duz, sklad);
      ASSERT_EQ(z.Kod, kKonecHotovo) << z.Err;
      // A row under nothing is named as the unit is read, as well as where the replacement leaves it.
      if (c.Hlaseni && std::string_view(c.Hlaseni).starts_with("nemá nadřazený"))
        EXPECT_NE(z.Err.find(c.Hlaseni), std::string::npos) << z.Err;
      const std::string databaze = DatabazeCestou(soubor, cesta, "PRIPAD");
      std::vector<std::vector<std::string>> pred;
      for (const auto& [t, kde] : c.Nenactene) pred.push_back(RadkyKde(soubor, t, kde));
      const std::string obsah = test::ReadBytes(soubor);
      const TBeh p = Nahrad(sklad, databaze, c.Duz);
      if (c.Zustava) {
        EXPECT_EQ(p.Kod, kKonecHotovo) << p.Err;
        if (c.Hlaseni) EXPECT_NE(p.Err.find(c.Hlaseni), std::string::npos) << p.Err;
        for (std::size_t i = 0; i < c.Nenactene.size(); ++i) {
          EXPECT_FALSE(pred[i].empty()) << c.Nenactene[i].first;
          EXPECT_EQ(RadkyKde(soubor, c.Nenactene[i].first, c.Nenactene[i].second), pred[i]) << c.Nenactene[i].first;
        }
        // The rows the store read are there once more, as it read them.
        EXPECT_EQ(RadkyKde(soubor, c.Duz ? "T_POR" : "POROST", c.Duz ? "ODD = 1" : "ODD = 1 and typeof(ODD_ID) = 'integer'").size(), 3u);
      } else {
        EXPECT_EQ(p.Kod, kKonecNeprobehl) << p.Err;
        EXPECT_NE(p.Err.find("řádky, které se nenačítají"), std::string::npos) << p.Err;
        EXPECT_TRUE(test::ReadBytes(soubor) == obsah) << "the database changed";
      }
    }
  }
}


// The statements that store the rows of `tabulka` that `kde` picks once more, with `zmena` made in the
// copies.
std::vector<std::string> KopieRadku(const std::string& tabulka, const std::string& kde, const std::string& zmena) {
  return {"create temporary table K as select * from " + tabulka + " where " + kde, "update K set " + zmena,
          "insert into " + tabulka + " select * from K", "drop table K"};
}
// The statements of `casti` one after another.
std::vector<std::string> Spolu(std::initializer_list<std::vector<std::string>> casti) {
  std::vector<std::string> out;
  for (const auto& c : casti) out.insert(out.end(), c.begin(), c.end());
  return out;
}

// The rows of `r` in `soubor` that hold their parent's key in another form than the parent row holds it.
std::vector<std::string> RadkyPodJinymKlicem(const fs::path& soubor, const TPodRodicem& r) {
  return RadkyKde(soubor, r.Tabulka,
                  std::string(r.Kde) + " and " + r.Sloupec + " not in (select " + r.Sloupec + " from " + r.Rodic +
                      " where " + r.KdeRodic + ")");
}

// A case of SqlPrikazy.AKeyWrittenAnotherWay…: z-idc, then the replacement, checked as TKlicJinak says.
void SqlPrikazy::ZpetKlicJinak(const TKlicJinak& c, const fs::path& vzor, const fs::path& soubor, const fs::path& sklad,
                               const std::string& databaze) {
  const TBeh z = ZmenenaJednotkaDoSkladu(vzor, soubor, c.Zmeny, c.Duz, sklad);
  ASSERT_EQ(z.Kod, c.Konec) << z.Err;
  if (c.Hlaseni) EXPECT_NE(z.Err.find(c.Hlaseni), std::string::npos) << z.Err;
  if (c.Pod.Tabulka) EXPECT_FALSE(RadkyPodJinymKlicem(soubor, c.Pod).empty()) << "the case holds no such row";
  std::map<std::string, long long> pocty = PoctyRadku(soubor);
  const TBeh p = c.Spojena ? Nahrad(sklad, databaze, c.Duz) : NahradOdmitnutaNeboCela(sklad, soubor, databaze, c.Duz, c.Zpet);
  if (c.Spojena) {
    EXPECT_EQ(p.Kod, kKonecHotovo) << p.Err;
    --pocty[c.Spojena];
    EXPECT_EQ(PoctyRadku(soubor), pocty);
  }
  if (c.Pod.Tabulka) {
    // Written back under the parent's key as the parent row holds it.
    EXPECT_FALSE(RadkyKde(soubor, c.Pod.Tabulka, c.Pod.Kde).empty());
    EXPECT_EQ(RadkyPodJinymKlicem(soubor, c.Pod), std::vector<std::string>{});
  } else if (c.Zpet && c.Hlaseni) {
    EXPECT_NE(p.Err.find(c.Hlaseni), std::string::npos) << p.Err;
  }
}

// Keys another program writes otherwise than the rows they belong to (letter case, blanks at the ends,
// leading zeros, a number in a text column) in the tables of every level of an IDC and a DUZ unit: z-idc
// reads a row under a parent whose key it writes another way under that parent and names it, and names
// each row it does not read; idc --prepsat of the store it made, through the file, an SQLITE: alias and
// ODBC, writes the row back under the parent's key, keeps every row the rule of a key puts under no row
// read (every table holds as many rows as before), or refuses the unit with the database as it was (a
// row the rule makes a second of a row read): no row is deleted, joined or doubled without a word.
TEST_F(SqlPrikazy, AKeyWrittenAnotherWayIsOneRowForTheReaderAndTheReplacementOrIsNamed) {
  // Both units as the program writes them (IDC once replaced by itself: its writer adds the groups'
  // cadastres), so that a replacement of the unit as it is keeps every table's count.
  const fs::path idc = FHome / "klice.sqlite", duz = FHome / "klice-duz.sqlite";
  ASSERT_NO_FATAL_FAILURE(JednotkaBezKlicu(idc, duz, true));
  const char* kBezNadrazeneho = "nemá nadřazený řádek";
  const char* kVicekrat = "je v tabulce vícekrát";
  const std::vector<TKlicJinak> pripady = {
      // Rows under a parent whose key they write another way: read under it.
      {"T_POR under DIL 'A' of subcompartment 'a'", true, KopieRadku("T_POR", "ODD = 1 and POR = '1'", "DIL = 'A', POR = '7'"),
       true, kCteSePodRodicem, kKonecVynechaneRadky, {"T_POR", "ODD = 1", "DIL", "T_DIL", "ODD = 1"}},
      {"T_PSK under POR ' 1 ' of stand '1'", true, KopieRadku("T_PSK", "ODD = 1 and POR = '1'", "POR = ' 1 ', PSK = '7'"),
       true, kCteSePodRodicem, kKonecVynechaneRadky, {"T_PSK", "ODD = 1", "POR", "T_POR", "ODD = 1"}},
      {"T_ETAZ under PSK ' 1' of group ' 1 '", true, KopieRadku("T_ETAZ", "ODD = 1 and POR = '2'", "PSK = ' 1', ETAZ = '7'"),
       true, kCteSePodRodicem, kKonecVynechaneRadky, {"T_ETAZ", "ODD = 1 and POR = '2'", "PSK", "T_PSK", "ODD = 1 and POR = '2'"}},
      {"T_DREVIN under ETAZ '1' of storey ' 1 '", true,
       Spolu({{"update T_ETAZ set ETAZ = ' 1 ' where ODD = 1 and POR = '3'"},
              KopieRadku("T_DREVIN", "ODD = 1 and POR = '3'", "ETAZ = '1', DR_ZKR = 'BK'")}),
       true, kCteSePodRodicem, kKonecVynechaneRadky,
       {"T_DREVIN", "ODD = 1 and POR = '3'", "ETAZ", "T_ETAZ", "ODD = 1 and POR = '3'"}},
      {"ETAZ under PSK ' 1' of group ' 1 '", false, KopieRadku("ETAZ", "ODD = 1 and POR = '1'", "PSK = ' 1', ETAZ = '7'"),
       true, kCteSePodRodicem, kKonecVynechaneRadky, {"ETAZ", "ODD = 1 and POR = '1'", "PSK", "POROST_SKUP", "ODD = 1 and POR = '1'"}},
      {"DREVINA under ETAZ 'A' of storey 'a'", false,
       Spolu({{"update ETAZ set ETAZ = 'a' where ODD = 2 and POR = '1'",
               "update DREVINA set ETAZ = 'a' where ODD = 2 and POR = '1'"},
              KopieRadku("DREVINA", "ODD = 2 and POR = '1'", "ETAZ = 'A', DR_ZKR = 'BK'")}),
       true, kCteSePodRodicem, kKonecVynechaneRadky, {"DREVINA", "ODD = 2 and POR = '1'", "ETAZ", "ETAZ", "ODD = 2 and POR = '1'"}},
      // Leading zeros make another designation of a stand and of a group: the rows hang under nothing.
      {"POROST_SKUP under POR '01' of stand '1'", false,
       KopieRadku("POROST_SKUP", "ODD = 1 and POR = '1'", "POR = '01', PSK = '7'"), true, kBezNadrazeneho},
      {"T_ETAZ under PSK '01' of group '1'", true, KopieRadku("T_ETAZ", "ODD = 1 and POR = '1'", "PSK = '01', ETAZ = '7'"),
       true, kBezNadrazeneho},
      // A row under an empty parent key hangs under nothing (as before).
      {"T_POR under an empty DIL", true, KopieRadku("T_POR", "ODD = 1 and POR = '1'", "DIL = '', POR = '8'"), true,
       kBezNadrazeneho},
      // A subcompartment written in two letter cases, the same stands under each: read under the one
      // subcompartment, each a second of a stand read.
      {"T_DIL 'A' beside 'a' with its stands", true,
       Spolu({{"insert into T_DIL (LHC_ID, ODD, DIL) values (1, 1, 'A')"},
              KopieRadku("T_POR", "ODD = 1", "DIL = 'A'"), KopieRadku("T_PSK", "ODD = 1", "DIL = 'A'"),
              KopieRadku("T_ETAZ", "ODD = 1", "DIL = 'A'")}),
       false, kVicekrat, kKonecVynechaneRadky},
      // Two rows that are one by the rule: the second is named and never read beside the first.
      {"POROST '1 ' beside '1'", false,
       Spolu({KopieRadku("POROST", "ODD = 1 and POR = '1'", "POR = '1 '"), KopieRadku("POROST_SKUP", "ODD = 1 and POR = '1'", "POR = '1 '"),
              KopieRadku("ETAZ", "ODD = 1 and POR = '1'", "POR = '1 '")}),
       false, kVicekrat, kKonecVynechaneRadky},
      {"T_POR '1 ' beside '1'", true,
       Spolu({KopieRadku("T_POR", "ODD = 1 and POR = '1'", "POR = '1 '"), KopieRadku("T_PSK", "ODD = 1 and POR = '1'", "POR = '1 '")}),
       false, kVicekrat, kKonecVynechaneRadky},
      // A subcompartment stored twice, another stand under the second: read under the one subcompartment,
      // which alone goes back.
      {"T_DIL 'a ' beside 'a' with its stands", true,
       Spolu({{"insert into T_DIL (LHC_ID, ODD, DIL) values (1, 2, 'a ')"},
              KopieRadku("T_POR", "ODD = 2 and POR = '3'", "DIL = 'a ', POR = '4'")}),
       true, kCteSePodRodicem, kKonecVynechaneRadky, {"T_POR", "ODD = 2", "DIL", "T_DIL", "ODD = 2 and DIL = 'a'"}, "T_DIL"},
      // IDC keeps no subcompartment rows: a stand under 'A' beside the same stand under 'a' is its second.
      {"POROST stand 'A'/'2' beside 'a'/'2'", false,
       KopieRadku("POROST", "ODD = 2 and POR = '2'", "DIL = 'A'"), false, kVicekrat},
  };
  int n = 0;
  for (const TKlicJinak& c : pripady) {
    for (const TCestaDatabaze cesta : {TCestaDatabaze::Soubor, TCestaDatabaze::AliasSqlite, TCestaDatabaze::Odbc}) {
      SCOPED_TRACE(std::string(c.Nazev) + ", " + JmenoCesty(cesta));
      const fs::path soubor = FHome / ("klic" + std::to_string(++n) + ".sqlite");
      const fs::path sklad = FHome / ("klicsklad" + std::to_string(n)) / "data";
      ASSERT_NO_FATAL_FAILURE(ZpetKlicJinak(c, c.Duz ? duz : idc, soubor, sklad, DatabazeCestou(soubor, cesta, "KLIC")));
    }
  }
}

// A copy of the database file `soubor` whose tables declare each column `sloupec` (as "ETAZ varchar(5)")
// as `jako` instead ("ETAZ integer", "ETAZ" without a type), as another program may have made them: the
// rows keep their values, and each value written later is kept as SQLite keeps it in such a column (a
// text '01' as the number 1 in an integer column, a number as given in a column without a type).
void SloupceJinak(const fs::path& soubor, const std::vector<std::pair<std::string, std::string>>& sloupce) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  d.Execute("PRAGMA writable_schema = ON");
  for (const auto& [sloupec, jako] : sloupce)
    d.Execute("update sqlite_master set sql = replace(sql, ?, ?) where type = 'table'",
              {db::TValue(sloupec), db::TValue(jako)});
  d.Execute("PRAGMA writable_schema = OFF");
}

// Storeys whose designations differ by a leading zero, a blank or the kind of their value, and keys of
// every level stored as a number in a text column or as a text in a number column, in an IDC and a DUZ
// unit (tables declared as the program makes them, with an integer ETAZ column, or with key columns of
// no type): z-idc reads each row as the rule of a key (KlicHodnotySql) makes it, or names it, and never
// puts two storeys of one key into the store; idc --prepsat of the store it made, through the file, an
// SQLITE: alias and ODBC, either takes the unit back with every table holding as many rows as before,
// or, where a row the reading did not read would be lost, refuses with the database byte for byte as it
// was.
TEST_F(SqlPrikazy, StoreysAndKeysOfAnotherKindAreOneRowForTheReaderAndTheReplacementOrAreNamed) {
  const fs::path idc = FHome / "druhy.sqlite", duz = FHome / "druhy-duz.sqlite";
  ASSERT_NO_FATAL_FAILURE(JednotkaBezKlicu(idc, duz, true));
  // The same units with an integer ETAZ column, and with key columns of no type.
  const fs::path idcCele = FHome / "druhy-cele.sqlite", duzCele = FHome / "druhy-cele-duz.sqlite";
  const fs::path idcBezTypu = FHome / "druhy-beztypu.sqlite", duzBezTypu = FHome / "druhy-beztypu-duz.sqlite";
  for (const auto& [z, na] : {std::pair{idc, idcCele}, {duz, duzCele}, {idc, idcBezTypu}, {duz, duzBezTypu}})
    fs::copy_file(z, na);
  for (const fs::path& f : {idcCele, duzCele}) SloupceJinak(f, {{"ETAZ varchar(5)", "ETAZ integer"}});
  for (const fs::path& f : {idcBezTypu, duzBezTypu})
    SloupceJinak(f, {{"LHC_ID integer", "LHC_ID"}, {"LHC_KOD integer", "LHC_KOD"}, {"LHC_KOD_ID integer", "LHC_KOD_ID"},
                     {"ODD integer", "ODD"}, {"ODD_ID integer", "ODD_ID"},
                     {"DIL varchar(5)", "DIL"}, {"POR varchar(5)", "POR"}, {"MAJ_KOD integer", "MAJ_KOD"},
                     {"PSK varchar(10)", "PSK"}, {"ETAZ varchar(5)", "ETAZ"}});
  enum TSchema { Deklarovane, CelaEtaz, BezTypu };
  const auto vzor = [&](bool duzJe, TSchema schema) {
    return schema == Deklarovane ? (duzJe ? duz : idc) : schema == CelaEtaz ? (duzJe ? duzCele : idcCele)
                                                                            : (duzJe ? duzBezTypu : idcBezTypu);
  };
  // The storey of stand 1 (and its species) stored once more under the designation `etaz`.
  const auto etaz = [&](bool duzJe, const std::string& etaz) {
    const std::string et = duzJe ? "T_ETAZ" : "ETAZ", dr = duzJe ? "T_DREVIN" : "DREVINA";
    return Spolu({KopieRadku(et, "ODD = 1 and POR = '1'", "ETAZ = " + etaz), KopieRadku(dr, "ODD = 1 and POR = '1'", "ETAZ = " + etaz)});
  };
  // Stand 1 stored once more as stand `por` (a value of any kind), with every row under it.
  const auto porost = [&](bool duzJe, const std::string& por) {
    std::vector<std::string> out;
    for (const char* t : duzJe ? std::vector<const char*>{"T_POR", "T_PSK", "T_ETAZ", "T_DREVIN"}
                               : std::vector<const char*>{"POROST", "POROST_SKUP", "PS_V_KU", "ETAZ", "DREVINA"})
      for (const std::string& sql : KopieRadku(t, "ODD = 1 and POR = '1'", "POR = " + por)) out.push_back(sql);
    return out;
  };
  struct TPripad {
    const char* Nazev;
    bool Duz;
    TSchema Schema;
    std::vector<std::string> Zmeny;   // run on the database before z-idc
    bool Zpet;                        // the replacement takes the unit back (else it is refused)
    const char* Hlaseni;              // what z-idc says of a row (nullptr: it names no row)
    int EtaziVeSkladu = -1;           // the storeys z-idc puts into the store (-1: not counted)
    int Konec = kKonecHotovo;         // z-idc's status
    TPodRodicem Pod = {};             // a row read under a parent whose key it writes another way
  };
  const char* kCteJako = "klíč se čte jako \"1\"";
  const char* kVicekrat = "je v tabulce vícekrát";
  const char* kJednotkaJinak = "klíč jednotky je zapsán jinak";
  const std::vector<TPripad> pripady = {
      // A DUZ storey is read without its leading zero: "01" beside "1" would be a second storey "1".
      {"T_ETAZ '01' beside ' 1 '", true, Deklarovane, etaz(true, "'01'"), false, kCteJako, 6},
      {"T_ETAZ ' 1 ' beside '01' stored first", true, Deklarovane,
       Spolu({{"update T_ETAZ set ETAZ = '01' where ODD = 1 and POR = '1'",
               "update T_DREVIN set ETAZ = '01' where ODD = 1 and POR = '1'"},
              etaz(true, "' 1 '")}),
       false, kCteJako, 6},
      // IDC keeps the designation as read: "01" and "1" are two storeys, both read and written back.
      {"ETAZ '01' beside ' 1 '", false, Deklarovane, etaz(false, "'01'"), true, nullptr, 7},
      {"ETAZ '1 ' beside ' 1 '", false, Deklarovane, etaz(false, "'1 '"), false, kVicekrat, 6, kKonecVynechaneRadky},
      {"T_ETAZ '1' beside ' 1 '", true, Deklarovane, etaz(true, "'1'"), false, kVicekrat, 6, kKonecVynechaneRadky},
      // An integer column keeps '01' as 1: a second storey 1.
      {"integer T_ETAZ '01' beside ' 1 '", true, CelaEtaz, etaz(true, "'01'"), false, kVicekrat, 6},
      {"integer ETAZ '01' beside ' 1 '", false, CelaEtaz, etaz(false, "'01'"), false, kVicekrat, 6},
      {"integer T_ETAZ holding numbers", true, CelaEtaz,
       {"update T_ETAZ set ETAZ = trim(ETAZ)", "update T_DREVIN set ETAZ = trim(ETAZ)"}, true, nullptr, 6},
      // A compartment stored as a text beside its number: one compartment.
      {"T_ETAZ rows of ODD '1' beside ODD 1", true, BezTypu,
       {"update T_ETAZ set ODD = '1' where ODD = 1 and POR = '2'"}, true, nullptr, 6},
      {"ETAZ rows of ODD_ID as a text", false, BezTypu,
       {"update ETAZ set ODD_ID = cast(ODD_ID as text) where ODD = 1 and POR = '2'"}, true, nullptr, 6},
      // A stand stored as a number in a text column, every row under it too: one stand "5".
      {"T_POR 5 as a number with its rows", true, BezTypu, porost(true, "5"), true, nullptr, 7},
      {"POROST 5 as a number with its rows", false, BezTypu, porost(false, "5"), true, nullptr, 7},
      // A number beside the text it reads as: a second row of one key, or a row under a parent whose key
      // it writes another way.
      {"T_POR 1 as a number beside '1'", true, BezTypu, porost(true, "1"), false, kVicekrat, 6, kKonecVynechaneRadky},
      {"T_ETAZ under PSK 1 as a number", true, BezTypu, {"update T_ETAZ set PSK = 1 where ODD = 1 and POR = '2'"},
       true, kCteSePodRodicem, -1, kKonecVynechaneRadky,
       {"T_ETAZ", "ODD = 1 and POR = '2'", "PSK", "T_PSK", "ODD = 1 and POR = '2'"}},
      {"T_PSK under MAJ_KOD '101' as a text", true, BezTypu,
       {"update T_PSK set MAJ_KOD = '101' where ODD = 1 and POR = '2'"}, true, kCteSePodRodicem, -1,
       kKonecVynechaneRadky, {"T_PSK", "ODD = 1 and POR = '2'", "MAJ_KOD", "T_POR", "ODD = 1 and POR = '2'"}},
      // The unit's key stored as a text: no query of the unit gives the row; named, and kept.
      {"T_POR of LHC_ID ' 1' as a text", true, BezTypu,
       {"update T_POR set LHC_ID = ' 1' where ODD = 1 and POR = '2'"}, true, kJednotkaJinak, 5},
      {"POROST of LHC_KOD_ID '1' as a text", false, BezTypu,
       {"update POROST set LHC_KOD_ID = '1' where ODD = 1 and POR = '2'"}, true, kJednotkaJinak, 5},
  };
  int n = 0;
  for (const TPripad& c : pripady) {
    for (const TCestaDatabaze cesta : {TCestaDatabaze::Soubor, TCestaDatabaze::AliasSqlite, TCestaDatabaze::Odbc}) {
      SCOPED_TRACE(std::string(c.Duz ? "DUZ " : "IDC ") + c.Nazev + ", " + JmenoCesty(cesta));
      const fs::path soubor = FHome / ("druh" + std::to_string(++n) + ".sqlite");
      const fs::path sklad = FHome / ("druhsklad" + std::to_string(n)) / "data";
      const TBeh z = ZmenenaJednotkaDoSkladu(vzor(c.Duz, c.Schema), soubor, c.Zmeny, c.Duz, sklad);
      ASSERT_EQ(z.Kod, c.Konec) << z.Err;
      if (c.Hlaseni) EXPECT_NE(z.Err.find(c.Hlaseni), std::string::npos) << z.Err;
      else EXPECT_EQ(z.Err.find("Tabulka "), std::string::npos) << z.Err;
      if (c.EtaziVeSkladu >= 0)
        EXPECT_EQ(TabulkySkladu(sklad)["ETAZ.DB"].Records.size(), static_cast<std::size_t>(c.EtaziVeSkladu));
      if (c.Pod.Tabulka) EXPECT_FALSE(RadkyPodJinymKlicem(soubor, c.Pod).empty()) << "the case holds no such row";
      const std::string databaze = DatabazeCestou(soubor, cesta, "DRUH");
      const TBeh p = NahradOdmitnutaNeboCela(sklad, soubor, databaze, c.Duz, c.Zpet);
      if (c.Pod.Tabulka) {
        EXPECT_FALSE(RadkyKde(soubor, c.Pod.Tabulka, c.Pod.Kde).empty());
        EXPECT_EQ(RadkyPodJinymKlicem(soubor, c.Pod), std::vector<std::string>{});
      } else if (c.Zpet && c.Hlaseni) {
        EXPECT_NE(p.Err.find(c.Hlaseni), std::string::npos) << p.Err;
      }
    }
  }
}

// A DUZ unit with a compartment that holds nothing (a T_ODD row alone), subcompartments without a stand
// (T_DIL rows alone), one of them "-", the only one of its compartment: z-idc reads it, and idc --duz
// --prepsat of the store it made takes it back through the file, an SQLITE: alias and ODBC, every row
// of every table as it was (no subcompartment "-" for the compartment that had none, the one the
// database held kept); idc into a new IDC database writes it too (IDC keeps no compartment or
// subcompartment without a stand).
TEST_F(SqlPrikazy, ACompartmentOrSubcompartmentWithoutAStandGoesBackToTheDatabase) {
  const fs::path idc = FHome / "prazdne.sqlite", duz = FHome / "prazdne-duz.sqlite";
  ASSERT_NO_FATAL_FAILURE(JednotkaBezKlicu(idc, duz, false));
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, duz.string()});
    d.Execute("insert into T_ODD (LHC_ID, ODD) values (1, 9)");
    d.Execute("insert into T_DIL (LHC_ID, ODD, DIL) values (1, 2, 'c')");
    // A compartment whose only subcompartment, without a stand, is named "-" as the place a store's
    // reader makes for a compartment without one is named: a row of the database, which goes back.
    d.Execute("insert into T_ODD (LHC_ID, ODD) values (1, 8)");
    d.Execute("insert into T_DIL (LHC_ID, ODD, DIL) values (1, 8, '-')");
  }
  int n = 0;
  for (const TCestaDatabaze cesta : {TCestaDatabaze::Soubor, TCestaDatabaze::AliasSqlite, TCestaDatabaze::Odbc}) {
    SCOPED_TRACE(JmenoCesty(cesta));
    const fs::path soubor = FHome / ("prazdne" + std::to_string(++n) + ".sqlite");
    fs::copy_file(duz, soubor);
    const fs::path sklad = FHome / ("prazdnesklad" + std::to_string(n)) / "data";
    const TBeh z = Spust({"z-idc", "--z", soubor.string(), "--lhc", "163700/1", "--do", sklad.string(), "--duz"});
    ASSERT_EQ(z.Kod, kKonecHotovo) << z.Err;
    const std::map<std::string, long long> pred = PoctyRadku(soubor);
    const std::string radkyPred = test::RadkySqlite(soubor);
    const TBeh p = Nahrad(sklad, DatabazeCestou(soubor, cesta, "PRAZDNE"), true);
    EXPECT_EQ(p.Kod, kKonecHotovo) << p.Err;
    EXPECT_EQ(PoctyRadku(soubor), pred);
    EXPECT_EQ(test::RadkySqlite(soubor), radkyPred);
    EXPECT_EQ(RadkyKde(soubor, "T_ODD", "ODD = 9").size(), 1u);
    EXPECT_EQ(RadkyKde(soubor, "T_DIL", "ODD = 2 and DIL = 'c'").size(), 1u);
    EXPECT_EQ(RadkyKde(soubor, "T_DIL", "ODD = 8 and DIL = '-'").size(), 1u);
    if (n == 1) {
      const fs::path novaIdc = FHome / "prazdne-idc.sqlite";
      {
        db::TSqlDatabase d;
        d.Connect({db::TSqlAlias::TKind::Sqlite, novaIdc.string()});
        test::VytvorDatabazi(d, false);
      }
      const TBeh i = Spust({"idc", "--z", sklad.string(), "--do", novaIdc.string()});
      EXPECT_EQ(i.Kod, kKonecHotovo) << i.Err;
      EXPECT_EQ(PoctyRadku(novaIdc)["POROST"], pred.at("T_POR"));
    }
  }
}

// Two idc without --prepsat of two versions of one unit into one database, forced into each order: the
// first holds its transaction open at its commit while the second meets its lock (by the file and an
// SQLITE: alias; through ODBC the second is only started meanwhile). The second waits, then meets the
// unit the first wrote and ends with status 4 naming the question, nothing written; the database holds
// the first's version.
TEST_F(SqlPrikazy, TwoIdcOfOneUnitAtOnceRunOneAfterTheOther) {
  const fs::path jednotka = FHome / "jednotka.sqlite";
  JednotkaDoSouboru(jednotka, {{1, 1, 3}});
  const fs::path verze[2] = {FHome / "V1" / "data", FHome / "V2" / "data"};
  ASSERT_NO_FATAL_FAILURE(DveVerze(jednotka, verze));
  int n = 0;
  for (const bool duz : {false, true})
    for (const TCestaDatabaze cesta : {TCestaDatabaze::Soubor, TCestaDatabaze::AliasSqlite, TCestaDatabaze::Odbc})
      for (const int prvni : {0, 1}) {
        SCOPED_TRACE(std::string(duz ? "DUZ, " : "IDC, ") + JmenoCesty(cesta) + ", first version " + std::to_string(prvni + 1));
        const fs::path soubor = FHome / ("cil" + std::to_string(++n) + ".sqlite");
        {
          db::TSqlDatabase d;
          d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
          test::VytvorDatabazi(d, duz);
        }
        const std::string databaze = DatabazeCestou(soubor, cesta, "CIL");
        const auto prikaz = [&](int v) {
          std::vector<std::string> a{"idc", "--z", verze[v].string(), "--do", databaze};
          if (duz) a.push_back("--duz");
          return a;
        };
        const fs::path krokA = FHome / "~krokA.txt", krokB = FHome / "~krokB.txt";
        const pid_t a = Start(prikaz(prvni), [krokA] { db::ArmPauseAtLockStep("commit the database", krokA); }, "A");
        ASSERT_TRUE(test::WaitUntilStopped(a)) << test::ReadBytes(FHome / "~stderrA.txt");
        const bool soubor_ = cesta != TCestaDatabaze::Odbc;
        const pid_t b = Start(
            prikaz(1 - prvni), [krokB, soubor_] { if (soubor_) db::ArmPauseAtLockStep("wait for the database", krokB); }, "B");
        if (soubor_) {
          ASSERT_TRUE(test::WaitUntilStopped(b)) << test::ReadBytes(FHome / "~stderrB.txt");
          EXPECT_EQ(test::ReadBytes(krokB), "wait for the database");
        }
        ASSERT_EQ(kill(a, SIGCONT), 0);
        const TBeh ra = Dokonci(a, "A");
        if (soubor_) ASSERT_EQ(kill(b, SIGCONT), 0);
        const TBeh rb = Dokonci(b, "B");
        EXPECT_EQ(ra.Kod, kKonecHotovo) << ra.Err;
        EXPECT_EQ(rb.Kod, kKonecCilDrziData) << rb.Err;
        EXPECT_NE(rb.Err.find("obsahuje data LHC_KOD 163700"), std::string::npos) << rb.Err;
        const std::vector<std::string> texty = RadkyKde(soubor, duz ? "T_POR" : "POROST", "POR_TEXT = 'verze 2'");
        EXPECT_EQ(texty.size(), prvni == 1 ? 3u : 0u) << "the database holds the other version";
        EXPECT_EQ(RadkyKde(soubor, duz ? "T_POR" : "POROST", "1 = 1").size(), 3u);
      }
}

// z-idc reading a unit of 8 compartments while another program (the SQLite library in a child) removes
// the first and the last compartment in one transaction, forced between the first and the second
// compartment read: z-idc reads the unit as it stood (all 8), the other program's change waits for the
// read and is then made; neither ends with 1.
TEST_F(SqlPrikazy, ZIdcReadsAUnitAnotherProgramChangesMeanwhileAsItStood) {
  const fs::path vzor = FHome / "vzor-jednotky.sqlite";
  JednotkaDoSouboru(vzor, OsmOddeleni());
  int n = 0;
  for (const TCestaDatabaze cesta : {TCestaDatabaze::Soubor, TCestaDatabaze::AliasSqlite, TCestaDatabaze::Odbc}) {
    SCOPED_TRACE(JmenoCesty(cesta));
    const fs::path soubor = FHome / ("cteni" + std::to_string(++n) + ".sqlite");
    fs::copy_file(vzor, soubor);
    const std::string databaze = DatabazeCestou(soubor, cesta, "CTENI");
    const fs::path sklad = FHome / ("cteni" + std::to_string(n)) / "data";
    const fs::path krok = FHome / "~krok.txt";
    const pid_t z = Start({"z-idc", "--z", databaze, "--lhc", "163700/1", "--do", sklad.string()},
                          [krok] { db::ArmPauseAtLockStep("read a compartment", krok, 2); }, "Z");
    ASSERT_TRUE(test::WaitUntilStopped(z)) << test::ReadBytes(FHome / "~stderrZ.txt");
    const std::string cesta_ = soubor.string();
    const pid_t jiny = test::StartProcess([cesta_]() {
      sqlite3* db = nullptr;
      if (sqlite3_open(cesta_.c_str(), &db) != SQLITE_OK) return 2;
      sqlite3_busy_timeout(db, 600000);
      std::string sql = "BEGIN IMMEDIATE;";
      for (const char* t : {"SKODY", "DREVINA", "DREV_ZALES", "ETAZ", "PS_V_KU", "POROST_SKUP", "PREKRYV", "BEZLESI",
                            "JINE_POZ", "POROST"})
        sql += std::string("delete from ") + t + " where ODD in (1, 8);";
      sql += "COMMIT;";
      const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
      sqlite3_close(db);
      return rc == SQLITE_OK ? 0 : 1;
    });
    ASSERT_EQ(kill(z, SIGCONT), 0);
    const TBeh rz = Dokonci(z, "Z");
    EXPECT_EQ(test::WaitForProcess(jiny), 0);
    EXPECT_EQ(rz.Kod, kKonecHotovo) << rz.Err;
    // Every compartment of the unit as it stood: the stand texts of compartments 1 and 8 among them.
    std::string vse;
    for (const auto& [jmeno, tabulka] : TabulkySkladu(sklad))
      for (const db::TRecord& r : tabulka.Records)
        for (const db::TValue& v : r) vse += db::TSqlResult::AsString(v) + "|";
    for (int o = 1; o <= 8; ++o)
      EXPECT_NE(vse.find("ODD " + std::to_string(o) + " ODD_ID 1 POR 1"), std::string::npos) << "compartment " << o;
    EXPECT_TRUE(RadkyKde(soubor, "POROST", "ODD in (1, 8)").empty()) << "the other program's change was not made";
  }
}


// idc of another version (no --prepsat), idc --prepsat, z-idc and another program's write (the SQLite
// library in a child: compartments 1 and 8 deleted in one transaction) on one IDC database that holds
// the unit, every two of them forced into each order: the first held where it keeps its transaction
// open (a command at its commit or between two compartments it reads, the other program before its
// commit), the second started then (held where it meets the first's lock, where it does). Nobody ends
// with 1: idc meets the unit and ends with 4, the others end 0, and z-idc reads a whole version (both
// compartments 1 and 8, or neither).
TEST_F(SqlPrikazy, IdcPrepsatZIdcAndAnotherProgramOnOneDatabaseInEveryOrder) {
  const fs::path vzor = FHome / "vzor-soubehu.sqlite";
  JednotkaDoSouboru(vzor, OsmOddeleni());
  const fs::path verzeDb = FHome / "verze.sqlite";
  fs::copy_file(vzor, verzeDb);
  const fs::path verze[2] = {FHome / "S1" / "data", FHome / "S2" / "data"};
  ASSERT_NO_FATAL_FAILURE(DveVerze(verzeDb, verze));
  enum class TUcastnik { Idc, IdcPrepsat, ZIdc, JinyProgram };
  const auto jmeno = [](TUcastnik u) {
    return u == TUcastnik::Idc ? "idc" : u == TUcastnik::IdcPrepsat ? "idc --prepsat" : u == TUcastnik::ZIdc ? "z-idc" : "another program";
  };
  const std::vector<TUcastnik> vsichni = {TUcastnik::Idc, TUcastnik::IdcPrepsat, TUcastnik::ZIdc, TUcastnik::JinyProgram};
  int n = 0;
  for (const TUcastnik prvni : vsichni)
    for (const TUcastnik druhy : vsichni) {
      if (prvni == druhy) continue;
      SCOPED_TRACE(std::string(jmeno(prvni)) + " first, " + jmeno(druhy) + " second");
      const fs::path soubor = FHome / ("soubeh" + std::to_string(++n) + ".sqlite");
      fs::copy_file(vzor, soubor);
      const fs::path sklad = FHome / ("soubeh" + std::to_string(n)) / "data";
      // Starts a participant, held at `krok` (none: not held); the other program holds itself before
      // its commit when `drz`.
      const auto start = [&](TUcastnik u, const std::string& krok, bool drz, const std::string& vystup) -> pid_t {
        if (u == TUcastnik::JinyProgram) {
          const std::string cesta = soubor.string();
          return test::StartProcess([cesta, drz]() {
            sqlite3* db = nullptr;
            if (sqlite3_open(cesta.c_str(), &db) != SQLITE_OK) return 2;
            sqlite3_busy_timeout(db, 600000);
            std::string sql = "BEGIN IMMEDIATE;";
            for (const char* t : {"SKODY", "DREVINA", "DREV_ZALES", "ETAZ", "PS_V_KU", "POROST_SKUP", "PREKRYV",
                                  "BEZLESI", "JINE_POZ", "POROST"})
              sql += std::string("delete from ") + t + " where ODD in (1, 8);";
            int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK && drz) raise(SIGSTOP);
            if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            return rc == SQLITE_OK ? 0 : 1;
          });
        }
        std::vector<std::string> a;
        if (u == TUcastnik::ZIdc) a = {"z-idc", "--z", soubor.string(), "--lhc", "163700/1", "--do", sklad.string()};
        else a = {"idc", "--z", verze[u == TUcastnik::Idc ? 1 : 0].string(), "--do", soubor.string()};
        if (u == TUcastnik::IdcPrepsat) a.push_back("--prepsat");
        const fs::path souborKroku = FHome / ("~krok" + vystup + ".txt");
        return Start(a, [krok, souborKroku] { if (!krok.empty()) db::ArmPauseAtLockStep(krok, souborKroku, krok == "read a compartment" ? 2 : 1); }, vystup);
      };
      // idc without --prepsat keeps its transaction only until it meets the unit: it runs to its end first.
      const auto drzenPrvni = [](TUcastnik u) {
        return u == TUcastnik::ZIdc ? std::string("read a compartment")
               : u == TUcastnik::IdcPrepsat ? std::string("commit the database") : std::string();
      };
      const pid_t a = start(prvni, drzenPrvni(prvni), true, "A");
      std::optional<TBeh> ra;
      if (prvni == TUcastnik::Idc) ra = Dokonci(a, "A");
      else ASSERT_TRUE(test::WaitUntilStopped(a)) << test::ReadBytes(FHome / "~stderrA.txt");
      // The second meets the first's lock where a write of it does: idc before it checks the unit, or at
      // its commit while z-idc reads; z-idc reads the database as the first left it so far (it meets no
      // lock), the other program waits in its own way.
      // (idc meets the unit under a reader's lock without waiting: it writes nothing.)
      const bool druhyCeka = !ra && (druhy == TUcastnik::IdcPrepsat || (druhy == TUcastnik::Idc && prvni != TUcastnik::ZIdc));
      const pid_t b = start(druhy, druhyCeka ? "wait for the database" : "", false, "B");
      std::optional<TBeh> rb;
      if (druhyCeka) {
        ASSERT_TRUE(test::WaitUntilStopped(b)) << test::ReadBytes(FHome / "~stderrB.txt");
      } else if (druhy != TUcastnik::JinyProgram) {
        rb = Dokonci(b, "B");
      }
      if (!ra) ASSERT_EQ(kill(a, SIGCONT), 0);
      const int kodA = ra ? ra->Kod : prvni == TUcastnik::JinyProgram ? test::WaitForProcess(a) : Dokonci(a, "A").Kod;
      if (druhyCeka) ASSERT_EQ(kill(b, SIGCONT), 0);
      if (!rb) {
        if (druhy == TUcastnik::JinyProgram) rb = TBeh{test::WaitForProcess(b), "", ""};
        else rb = Dokonci(b, "B");
      }
      for (const auto& [u, kod, err] : {std::tuple(prvni, kodA, test::ReadBytes(FHome / "~stderrA.txt")),
                                        std::tuple(druhy, rb->Kod, rb->Err)}) {
        SCOPED_TRACE(jmeno(u));
        EXPECT_EQ(kod, u == TUcastnik::Idc ? kKonecCilDrziData : kKonecHotovo) << err;
      }
      if (prvni == TUcastnik::ZIdc || druhy == TUcastnik::ZIdc) {
        std::string vse;
        for (const auto& [t, tabulka] : TabulkySkladu(sklad))
          for (const db::TRecord& r : tabulka.Records)
            for (const db::TValue& v : r) vse += db::TSqlResult::AsString(v) + "|";
        EXPECT_EQ(vse.find("ODD 1 ODD_ID 1 POR 1") != std::string::npos, vse.find("ODD 8 ODD_ID 1 POR 1") != std::string::npos)
            << "z-idc read two versions";
        for (int o = 2; o <= 7; ++o)
          EXPECT_NE(vse.find("ODD " + std::to_string(o) + " ODD_ID 1 POR 1"), std::string::npos) << "compartment " << o;
      }
    }
}


}  // namespace dozizi::app::sqlprikazy_test
