// The end of a command that writes a store, with a listing of a folder failing (strace failing the
// n-th directory read of the run with EIO, for every n near the end of the run and some before): the
// command is done (status 0, the store holds its data) or not (status 1, the store as it was, the same
// folder); a planner's own files and folders in the store are never lost; a failure after the store
// was saved is told as a warning and the command ends done. The built program runs as a process on
// folders and stores the test generators wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "reports/sestavyzur.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/sheettemplate.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app::vypisyulozeni_test {

namespace fs = std::filesystem;

constexpr const char* kNeprobehla = "Operace neproběhla do konce.";

// The rows of every table of a data folder (pxlib), by upper-cased file name.
std::map<std::string, std::size_t> PoctyRadku(const fs::path& data) {
  std::map<std::string, std::size_t> r;
  for (const auto& p : fs::directory_iterator(data)) {
    if (sys::UpperAscii(p.path().extension().string()) != ".DB") continue;
    r[sys::UpperAscii(p.path().filename().string())] =
        test::paradox::ReadWithPxlib(p.path(), sys::TCodePage::Cp1250, false).Records.size();
  }
  return r;
}

// What a reader finds in a folder and below it: its files by path and bytes, without the lock files of
// the copies that work there and the temporary files and folders ("~…") of a command.
std::map<std::string, std::string> Obsah(const fs::path& slozka) {
  std::map<std::string, std::string> obsah = test::FolderContents(slozka);
  std::erase_if(obsah, [](const auto& s) {
    for (const fs::path& cast : fs::path(s.first))
      if (cast.string().starts_with("~")) return true;
    return fs::path(s.first).filename() == "dozizi.lck";
  });
  return obsah;
}

ino_t Uzel(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

class VypisyUlozeni : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  void Slozka(const fs::path& slozka, int porostu) {
    test::TExchangeFolderOptions moznosti;
    moznosti.Stands = porostu;
    moznosti.Edition = 2000;
    test::WriteExchangeFolder(slozka, moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
  }

  test::TProgramRun Spust(const std::vector<std::string>& args) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--nastaveni", FHome.Path().string()});
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), a);
  }

  // The command under strace with these options.
  test::TProgramRun Strace(const std::vector<std::string>& volby, const std::vector<std::string>& prikaz) {
    std::vector<std::string> args = {"-f", "-qq"};
    const std::vector<std::string> prostredi = test::StraceWithoutLeakCheck();
    args.insert(args.end(), prostredi.begin(), prostredi.end());
    const std::vector<std::string> jen = test::StraceStoppingOnlyAt(volby);
    args.insert(args.end(), jen.begin(), jen.end());
    args.push_back(DOZIZI_PROGRAM);
    args.insert(args.end(), prikaz.begin(), prikaz.end());
    args.insert(args.end(), {"--nastaveni", FHome.Path().string()});
    return test::RunProgram("/usr/bin/strace", FHome.Path(), args);
  }

  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }

  // The command run without failures under strace, which counts its directory reads: its result, and
  // which reads to fail: each of the last `poslednich` and every `krok`-th before.
  std::pair<test::TProgramRun, std::vector<std::size_t>> Vypisy(const std::vector<std::string>& prikaz,
                                                               std::size_t poslednich, std::size_t krok) {
    const fs::path stopa = FHome / "stopa.txt";
    const test::TProgramRun vzor = Strace({"-o", stopa.string(), "-e", "trace=getdents64,getdents"}, prikaz);
    std::size_t vypisu = 0;
    {
      std::ifstream in(stopa);
      for (std::string r; std::getline(in, r);)
        if (r.find("getdents") != std::string::npos && r.find("resumed>") == std::string::npos) ++vypisu;
    }
    EXPECT_GT(vypisu, poslednich);
    std::vector<std::size_t> kde;
    for (std::size_t n = 1; n <= vypisu; ++n)
      if (n + poslednich > vypisu || n % krok == 0) kde.push_back(n);
    return {vzor, test::SweepCases(kde, 4)};
  }
  // The command with its n-th directory read failed with EIO.
  test::TProgramRun SVypisem(const std::vector<std::string>& prikaz, std::size_t n) {
    return Strace({"-o", "/dev/null", "-e", "inject=getdents64,getdents:error=EIO:when=" + std::to_string(n)}, prikaz);
  }
  static bool StraceJde(const fs::path& home) {
    return test::RunProgram("/usr/bin/strace", home, {"-f", "-qq", "-o", "/dev/null", "/bin/true"}).Exit == 0;
  }

  test::TTestFolder FHome;
  db::TSession FSession;
};

// Each command that writes a store, into a store that holds a planner's own folder (with a folder in
// it) and file (the import that appends, into the planner's folder that holds no store yet): its
// directory reads failed one at a time with EIO, each of the last 14 of the run and every 20th before. Every run ends 0 with the rows of a run without failures, or 1 with the store's
// folder the same one, byte for byte as it was, and "Operace neproběhla do konce."; the planner's
// files are there, byte for byte, after every run, and a folder of the command's left beside the store
// is named on standard error.
TEST_F(VypisyUlozeni, AFailedListingNeverLosesAPlannersFileNorTellsADoneCommandAsNotDone) {
  if (!StraceJde(FHome.Path())) GTEST_SKIP() << "strace cannot trace here";
  Slozka(FHome / "ishul8", 8);
  Slozka(FHome / "ishul16", 16);
  test::TLhp160UnitOptions moznosti;
  moznosti.Stands = 8;
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", moznosti);
  test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{6});
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("idc.sqlite")});
    test::VytvorSchemaIDC(d);
  }
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul8"), "--do", Cesta("ZDROJ/data")}).Exit, 0);
  ASSERT_EQ(Spust({"idc", "--z", Cesta("ZDROJ/data"), "--do", Cesta("idc.sqlite")}).Exit, 0);
  std::vector<std::string> lhp160 = {"lhp160"};
  for (const std::string& f : lhp.Files) lhp160.insert(lhp160.end(), {"--z", (FHome / "vety" / f).string()});
  lhp160.push_back("--prepsat");
  struct TPrikaz {
    const char* Jmeno;
    std::vector<std::string> Prvni;   // what makes the store first (without --do); none: a folder without one
    std::vector<std::string> Args;    // the command tried (without --do)
  };
  const TPrikaz prikazy[] = {
      {"import --prepsat", {"import", "--z", Cesta("ishul8")}, {"import", "--z", Cesta("ishul16"), "--prepsat"}},
      {"import --pripojit", {}, {"import", "--z", Cesta("ishul16"), "--pripojit"}},
      {"lhp160", {"import", "--z", Cesta("ishul8")}, lhp160},
      {"vuz97", {"import", "--z", Cesta("ishul8")}, {"vuz97", "--z", Cesta("T97/data"), "--odkorneno", "NE", "--prepsat"}},
      {"z-idc", {"import", "--z", Cesta("ishul16")}, {"z-idc", "--z", Cesta("idc.sqlite"), "--lhc", "123456", "--prepsat"}},
  };
  const fs::path les = FHome / "LES", data = les / "data", zaloha = FHome / "zaloha";
  for (const TPrikaz& c : prikazy) {
    SCOPED_TRACE(c.Jmeno);
    fs::remove_all(les);
    fs::remove_all(zaloha);
    if (!c.Prvni.empty()) {
      std::vector<std::string> prvni = c.Prvni;
      prvni.insert(prvni.end(), {"--do", data.string()});
      ASSERT_EQ(Spust(prvni).Exit, 0);
    }
    fs::create_directories(data / "moje" / "vnorena");
    test::WriteBytes(data / "moje" / "poznamka.txt", "moje poznámka");
    test::WriteBytes(data / "moje" / "vnorena" / "dalsi.txt", "další");
    test::WriteBytes(data / "poznamky.txt", "poznámky k zdroji");
    const auto pred = Obsah(les);
    fs::copy(les, zaloha, fs::copy_options::recursive);
    std::vector<std::string> prikaz = c.Args;
    prikaz.insert(prikaz.end(), {"--do", data.string()});
    // A run without failures: its rows, and how many listings it makes.
    const auto [vzor, kde] = Vypisy(prikaz, 14, 20);
    ASSERT_EQ(vzor.Exit, 0) << vzor.Err;
    const auto radky = PoctyRadku(data);
    for (const std::size_t n : kde) {
      SCOPED_TRACE("listing " + std::to_string(n));
      fs::remove_all(les);
      fs::copy(zaloha, les, fs::copy_options::recursive);
      const ino_t uzel = Uzel(data);
      const test::TProgramRun b = SVypisem(prikaz, n);
      EXPECT_EQ(test::ReadBytes(data / "moje" / "poznamka.txt"), "moje poznámka");
      EXPECT_EQ(test::ReadBytes(data / "moje" / "vnorena" / "dalsi.txt"), "další");
      EXPECT_EQ(test::ReadBytes(data / "poznamky.txt"), "poznámky k zdroji");
      for (const auto& e : fs::directory_iterator(les)) {
        const std::string jmeno = e.path().filename().string();
        if (jmeno.starts_with("~")) EXPECT_NE(b.Err.find(jmeno), std::string::npos) << jmeno << " left without a word";
      }
      if (b.Exit == 0) {
        EXPECT_EQ(PoctyRadku(data), radky);
        EXPECT_EQ(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
      } else {
        EXPECT_EQ(b.Exit, 1) << b.Err;
        EXPECT_NE(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
        EXPECT_EQ(Uzel(data), uzel) << "the store was saved:\n" << b.Err;
        EXPECT_TRUE(Obsah(les) == pred) << b.Err;
      }
    }
  }
}

// The summaries with their workbooks (souhrny --sestavy) of a store whose vypocty holds a planner's
// file, its directory reads failed one at a time with EIO, each of the last 20 of the run: every run
// ends 0 with the tables and workbooks of a run without failures, or 1 with vypocty byte for byte as
// it was; the planner's file is there after every run.
TEST_F(VypisyUlozeni, AFailedListingAtTheEndOfTheSummariesTellsThemDoneOrLeavesVypoctyAsItWas) {
  if (!StraceJde(FHome.Path())) GTEST_SKIP() << "strace cannot trace here";
  Slozka(FHome / "ishul", 8);
  const fs::path sablony = FHome / "sablony", data = FHome / "LES" / "data", vypocty = data / "vypocty";
  fs::create_directories(sablony);
  for (const reports::TSestavaZUR& r : reports::SestavyZUR())
    test::WriteDuzReportTemplate(sablony, r.Sablona, r.Rozlozeni == reports::TRozlozeniZUR::Jmena,
                                 r.Cislo >= 16 && r.Cislo <= 18);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", data.string()}).Exit, 0);
  ASSERT_EQ(Spust({"souhrny", "--z", data.string()}).Exit, 0);
  test::WriteBytes(vypocty / "moje.txt", "moje poznámka");
  const auto pred = Obsah(vypocty);
  fs::copy(vypocty, FHome / "zaloha", fs::copy_options::recursive);
  const std::vector<std::string> prikaz = {"souhrny", "--z", data.string(), "--sestavy", sablony.string(), "--tise"};
  const auto [vzor, kde] = Vypisy(prikaz, 20, 1000000);
  ASSERT_EQ(vzor.Exit, 0) << vzor.Err;
  std::set<std::string> jmena;
  for (const auto& [cesta, bajty] : Obsah(vypocty)) jmena.insert(cesta);
  ASSERT_GT(jmena.size(), pred.size() + 50);
  for (const std::size_t n : kde) {
    SCOPED_TRACE("listing " + std::to_string(n));
    fs::remove_all(vypocty);
    fs::copy(FHome / "zaloha", vypocty, fs::copy_options::recursive);
    const test::TProgramRun b = SVypisem(prikaz, n);
    EXPECT_EQ(test::ReadBytes(vypocty / "moje.txt"), "moje poznámka");
    std::set<std::string> ted;
    for (const auto& [cesta, bajty] : Obsah(vypocty)) ted.insert(cesta);
    if (b.Exit == 0) {
      EXPECT_EQ(ted, jmena);
      EXPECT_EQ(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
    } else {
      EXPECT_EQ(b.Exit, 1) << b.Err;
      EXPECT_NE(b.Err.find(kNeprobehla), std::string::npos) << b.Err;
      EXPECT_TRUE(Obsah(vypocty) == pred) << b.Err;
    }
  }
}

}  // namespace dozizi::app::vypisyulozeni_test
