// The destinations of the command line: the export into the folder named, the comparison's differences
// and their CSV file, the summary tables of a store, and appends into a store that holds compartments.
// The built program runs as a process on folders the test generators wrote; where a test holds a
// command at a step (the data layer's pause hook) the command runs as the program runs it, in a child
// process of the test. A full disk is a small file system of the test's own (a tmpfs), skipped where
// none can be mounted.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/prikazovyradek.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/fileswap.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "reports/sestavyzur.h"
#include "reports/ulozvypocty.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/programfolder.h"
#include "support/sanitizer.h"
#include "support/sheettemplate.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app::prikazovyradekcile_test {

namespace fs = std::filesystem;

constexpr const char* kNeprobehla = "Operace neproběhla do konce.";

struct TBeh {
  int Kod = -1;
  std::string Out, Err;
};

// In a child process of the test: the command run as the program runs it (so that a hook armed in the
// child holds it), its standard output and error into `vystup` + ".out" / ".err". Answers its status.
int SpustVDetskemProcesu(const fs::path& home, const std::vector<std::string>& args, const fs::path& vystup) {
  const int out = ::open((vystup.string() + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = ::open((vystup.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(out, 1);
  ::dup2(err, 2);
  std::vector<std::string> a = {"dozizi"};
  a.insert(a.end(), args.begin(), args.end());
  a.insert(a.end(), {"--nastaveni", home.string()});
  std::vector<char*> argv;
  for (std::string& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int rc = SpustPrikazovyRadek(static_cast<int>(a.size()), argv.data());
  std::fflush(nullptr);
  return rc;
}

std::map<std::string, std::string> ObsahSlozky(const fs::path& slozka) { return test::FolderContents(slozka); }

// What a reader of an export folder finds: its files without the temporary ones ("~…") of an export
// under way or killed, and without the lock file of a copy that works there.
std::map<std::string, std::string> BezDocasnych(std::map<std::string, std::string> obsah) {
  std::erase_if(obsah, [](const auto& s) {
    const std::string jmeno = fs::path(s.first).filename().string();
    return jmeno.rfind('~', 0) == 0 || jmeno == db::kFolderLockFile;
  });
  return obsah;
}

// The line of standard error that tells why the command did not run through.
std::string RadekNeprovedeni(const std::string& err) {
  const std::size_t zacatek = err.rfind(kNeprobehla);
  if (zacatek == std::string::npos) return {};
  return err.substr(zacatek, err.find('\n', zacatek) - zacatek);
}

// The names in a folder, sorted.
std::vector<std::string> Jmena(const fs::path& slozka) {
  std::vector<std::string> n;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(slozka, ec)) n.push_back(e.path().filename().string());
  std::sort(n.begin(), n.end());
  return n;
}

// The records of each table of a vypocty folder as pxlib reads them, by file name: what a run wrote,
// apart from the write time every table's header holds.
std::map<std::string, std::vector<db::TRecord>> ZaznamyTabulek(const fs::path& vypocty) {
  std::map<std::string, std::vector<db::TRecord>> out;
  for (const std::string& j : Jmena(vypocty))
    if (sys::UpperAscii(fs::path(j).extension().string()) == ".DB")
      out[j] = test::paradox::ReadWithPxlib(vypocty / j, sys::TCodePage::Cp1250, false).Records;
  return out;
}

class PrikazCile : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  // An exchange folder of the generators (edition 2000), with the program's code lists its data name.
  test::TExchangeFolderSummary Slozka(const fs::path& slozka, test::TExchangeFolderOptions moznosti) {
    moznosti.Edition = 2000;
    const test::TExchangeFolderSummary s = test::WriteExchangeFolder(slozka, moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
    return s;
  }
  test::TExchangeFolderSummary Slozka(const fs::path& slozka, int porostu) {
    test::TExchangeFolderOptions m;
    m.Stands = porostu;
    return Slozka(slozka, m);
  }
  // A store imported from a generated folder of that many stands.
  void Sklad(const char* jmeno, int porostu) {
    Slozka(FHome / (std::string(jmeno) + "-ishul"), porostu);
    const TBeh b = Spust({"import", "--z", Cesta((std::string(jmeno) + "-ishul").c_str()), "--do",
                          Cesta((std::string(jmeno) + "/data").c_str())});
    ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
  }

  // The stores LES and JINY of these many stands, LES's export in "vzor" (what a new export writes whole)
  // and JINY's in "stary" (an old export to replace).
  void DvaExporty(int porostu, int jinych) {
    Sklad("LES", porostu);
    Sklad("JINY", jinych);
    ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vzor")}).Kod, kKonecHotovo);
    ASSERT_EQ(Spust({"export", "--z", Cesta("JINY/data"), "--do", Cesta("stary")}).Kod, kKonecHotovo);
  }
  // The next export of LES into `cil` puts the new export in whole, and leaves no temporary file in the
  // folder and nothing beside it.
  void DalsiExportJeCely(const fs::path& cil) {
    const TBeh znovu = Spust({"export", "--z", Cesta("LES/data"), "--do", cil.string()});
    ASSERT_EQ(znovu.Kod, kKonecHotovo) << znovu.Err;
    for (const auto& [jmeno, bajty] : ObsahSlozky(FHome / "vzor")) EXPECT_EQ(test::ReadBytes(cil / jmeno), bajty) << jmeno;
    EXPECT_EQ(BezDocasnych(ObsahSlozky(cil)), ObsahSlozky(cil));
    EXPECT_EQ(Jmena(cil.parent_path()), std::vector<std::string>{cil.filename().string()});
  }

  TBeh Spust(const std::vector<std::string>& args) {
    const test::TProgramRun r = test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), args);
    return {r.Exit, r.Out, r.Err};
  }

  // `souhrny` of a copy of the store folder `sklad` (of the test's folder) on a small disk of the
  // test's own (mounted on FHome/disk, `velikost` bytes) with `volno` bytes left free, with these further
  // options: "<status>|beze zmeny|<the vypocty… names in its data folder, each with ";">|<standard
  // error>" ("zmeneno" when the store's folders changed); nothing where no disk can be mounted.
  std::optional<std::string> SouhrnyNaMalemDisku(const char* sklad, std::size_t velikost, std::size_t volno,
                                                 const std::vector<std::string>& volby = {}) {
    const fs::path disk = FHome / "disk", les = disk / sklad, vysledek = FHome / "vysledek.txt";
    fs::create_directories(disk);
    const auto kody = test::RunInProcesses(1, [&](int) {
      if (!test::MountSmallDisk(disk, velikost)) return 10;
      fs::copy(FHome / sklad, les, fs::copy_options::recursive);
      test::FillDisk(disk / "vypln", volno);
      const auto pred = ObsahSlozky(les);
      std::vector<std::string> args = {"souhrny", "--z", (les / "data").string()};
      args.insert(args.end(), volby.begin(), volby.end());
      const TBeh b = Spust(args);
      std::ofstream out(vysledek, std::ios::trunc);
      out << b.Kod << "|" << (ObsahSlozky(les) == pred ? "beze zmeny" : "zmeneno") << "|";
      for (const std::string& j : Jmena(les / "data"))
        if (j.rfind("vypocty", 0) == 0) out << j << ";";
      out << "|" << b.Err;
      return 0;
    });
    if (kody == std::vector<int>{10}) return std::nullopt;
    EXPECT_EQ(kody, std::vector<int>{0});
    return test::ReadBytes(vysledek);
  }
  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }
  // The templates of every DUZ report in the test's folder "sablony".
  fs::path SablonySestav() const {
    const fs::path sablony = FHome / "sablony";
    fs::create_directories(sablony);
    for (const reports::TSestavaZUR& r : reports::SestavyZUR())
      test::WriteDuzReportTemplate(sablony, r.Sablona, r.Rozlozeni == reports::TRozlozeniZUR::Jmena,
                                   r.Cislo >= 16 && r.Cislo <= 18);
    return sablony;
  }

  test::TTestFolder FHome;
  db::TSession FSession;
};

// --- the folders a command makes for its destination

// An import into a folder that is not there is stopped (SIGINT) once its store is open, beside another
// import into a folder beside: in the folder the first one made, the other makes its own store meanwhile;
// beside one ZUD folder, the other waits for the first one's hold of it until the first has ended. The
// stopped one ends 130 and takes away only what it made alone: the other's store, with its code lists,
// stays byte for byte, or is what that import alone makes.
TEST_F(PrikazCile, AStoppedImportLeavesTheStoreAnotherImportMadeBesideIt) {
  Slozka(FHome / "velky-ishul", 24);
  Slozka(FHome / "maly-ishul", 6);
  const fs::path krok = FHome / "krok.txt";
  struct TPripad {
    const char* Nazev;
    const char* B;   // the stopped import's destination (below "OUT")
    const char* A;   // the finished one's
    bool OutBylo;    // OUT there before
    std::vector<std::string> Zbyle;   // what OUT holds at the end
  };
  for (const TPripad& c : {TPripad{"OUT made by the stopped import", "B/data", "A/data", false, {"A"}},
                           TPripad{"one ZUD beside both", "B", "A", true, {"A", "ZUD"}}}) {
    SCOPED_TRACE(c.Nazev);
    const fs::path out = FHome / "OUT";
    fs::remove_all(out);
    if (c.OutBylo) fs::create_directories(out);
    const pid_t pid = test::StartProcess([&] {
      db::ArmPauseAtLockStep("copy the store", krok);
      return SpustVDetskemProcesu(FHome.Path(), {"import", "--z", Cesta("velky-ishul"), "--do", (out / c.B).string()},
                                  FHome / "zastaveny");
    });
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "zastaveny.err");
    std::map<std::string, std::map<std::string, std::string>> sklad;
    if (c.OutBylo) {
      // One ZUD folder: the other import waits for the stopped one's hold of it (held at its wait), and
      // makes its store and code lists once the stopped one has ended.
      const pid_t a = test::StartProcess([&] {
        db::ArmPauseAtLockStep("wait for a table", FHome / "krok2.txt");
        return SpustVDetskemProcesu(FHome.Path(), {"import", "--z", Cesta("maly-ishul"), "--do", (out / c.A).string()},
                                    FHome / "hotovy");
      });
      ASSERT_GT(a, 0);
      const bool ceka = test::WaitUntilStopped(a);
      ASSERT_EQ(::kill(pid, SIGINT), 0);
      ASSERT_EQ(::kill(pid, SIGCONT), 0);
      EXPECT_EQ(test::WaitForProcess(pid), kKonecZastaven) << test::ReadBytes(FHome / "zastaveny.err");
      EXPECT_TRUE(ceka) << "the import beside did not wait for the stopped one";
      ASSERT_EQ(::kill(a, SIGCONT), 0);
      ASSERT_EQ(test::WaitForProcess(a), kKonecHotovo) << test::ReadBytes(FHome / "hotovy.err");
      fs::copy(out, FHome / "OUT-samotny", fs::copy_options::recursive);
      // What the import alone makes.
      fs::remove_all(out);
      fs::create_directories(out);
      const TBeh samotny = Spust({"import", "--z", Cesta("maly-ishul"), "--do", (out / c.A).string()});
      ASSERT_EQ(samotny.Kod, kKonecHotovo) << samotny.Err;
      for (const std::string& j : c.Zbyle)
        EXPECT_TRUE(ZaznamyTabulek(FHome / "OUT-samotny" / j) == ZaznamyTabulek(out / j)) << j;
      fs::remove_all(out);
      fs::rename(FHome / "OUT-samotny", out);
      EXPECT_EQ(Jmena(out), c.Zbyle);
    } else {
      const TBeh a = Spust({"import", "--z", Cesta("maly-ishul"), "--do", (out / c.A).string()});
      ASSERT_EQ(a.Kod, kKonecHotovo) << a.Err;
      for (const std::string& j : c.Zbyle) sklad[j] = ObsahSlozky(out / j);
      ASSERT_EQ(::kill(pid, SIGINT), 0);
      ASSERT_EQ(::kill(pid, SIGCONT), 0);
      EXPECT_EQ(test::WaitForProcess(pid), kKonecZastaven) << test::ReadBytes(FHome / "zastaveny.err");
      EXPECT_EQ(Jmena(out), c.Zbyle);
      for (const std::string& j : c.Zbyle) EXPECT_EQ(ObsahSlozky(out / j), sklad[j]) << j;
    }
    const TBeh e = Spust({"export", "--z", (out / c.A).string(), "--do", Cesta("export")});
    EXPECT_EQ(e.Kod, kKonecHotovo) << e.Err;
  }
}

// --- the export

// The export of a store made before, as a folder outside the store (the old export a folder holds).
TEST_F(PrikazCile, AnExportOnAFullDiskNamesTheFolderAndLeavesItAsItWas) {
  Sklad("LES", 24);
  Sklad("JINY", 16);
  ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vzor")}).Kod, kKonecHotovo);
  ASSERT_EQ(Spust({"export", "--z", Cesta("JINY/data"), "--do", Cesta("stary")}).Kod, kKonecHotovo);
  test::WriteBytes(FHome / "stary" / "poznamka.txt", "vlastní soubor uživatele\r\n");
  std::size_t velikost = 0;
  for (const auto& e : fs::directory_iterator(FHome / "vzor")) velikost += fs::file_size(e.path());
  for (const auto& e : fs::directory_iterator(FHome / "stary")) velikost += fs::file_size(e.path());

  const fs::path disk = FHome / "disk", cil = disk / "vymena", vysledek = FHome / "vysledek.txt";
  fs::create_directories(disk);
  struct TPripad {
    const char* Nazev;
    std::size_t Volno;   // bytes left free beside the old export
    bool Provedeno;
  };
  for (const TPripad& c : {TPripad{"no room", 0, false}, TPripad{"room for a third", velikost / 3, false},
                          TPripad{"room for most of the new export", velikost / 2, false},
                          TPripad{"room enough", velikost * 4, true}}) {
    SCOPED_TRACE(c.Nazev);
    const auto kody = test::RunInProcesses(1, [&](int) {
      if (!test::MountSmallDisk(disk, 8 * velikost + 1024 * 1024)) return 10;
      fs::copy(FHome / "stary", cil);
      test::FillDisk(disk / "vypln", c.Volno);
      const auto pred = ObsahSlozky(cil);
      const TBeh b = Spust({"export", "--z", Cesta("LES/data"), "--do", cil.string()});
      const auto po = ObsahSlozky(cil);
      std::ofstream out(vysledek, std::ios::trunc);
      out << b.Kod << "\n" << b.Err << "\n" << (po == pred ? "beze zmeny" : "zmeneno") << "\n";
      for (const std::string& j : Jmena(disk)) out << j << ";";
      out << "\n" << (po.count("poznamka.txt") ? po.at("poznamka.txt") : "") << "|"
          << (po.count("PP.FST") && po.at("PP.FST") == test::ReadBytes(FHome / "vzor" / "PP.FST") ? "nove PP" : "");
      return 0;
    });
    if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    ASSERT_EQ(kody, std::vector<int>{0});
    std::istringstream in(test::ReadBytes(vysledek));
    std::string kod, radek, zmena, zbyle, konec;
    std::getline(in, kod);
    std::string err;
    while (std::getline(in, radek) && radek != "beze zmeny" && radek != "zmeneno") err += radek + "\n";
    zmena = radek;
    std::getline(in, zbyle);
    std::getline(in, konec, '\0');
    EXPECT_EQ(zbyle, "vymena;vypln;");
    if (c.Provedeno) {
      EXPECT_EQ(kod, "0") << err;
      // The new export whole, the user's own file of the folder kept.
      EXPECT_EQ(konec, "vlastní soubor uživatele\r\n|nove PP");
      continue;
    }
    EXPECT_EQ(kod, "1");
    EXPECT_NE(err.find(std::string(kNeprobehla) + " Disk, na kterém je adresář \"" + cil.string() +
                       "\", je plný. Uvolněte na něm místo a příkaz spusťte znovu."),
              std::string::npos)
        << err;
    EXPECT_EQ(zmena, "beze zmeny");
    // The user's reason names no working folder and has no system's words (those are the log's details).
    const std::string duvod = RadekNeprovedeni(err);
    for (const char* nesmi : {".novy-", "~", "No space"}) EXPECT_EQ(duvod.find(nesmi), std::string::npos) << duvod;
  }
}

// A command killed while it writes the new export's files, or once they are written and the folder's
// catalogue is locked for the swap: the folder holds the old export whole meanwhile (another program
// reading it finds every file as it was) and after the kill, beside the killed one's temporary files;
// the next export removes those and puts the new export in whole. Nothing is ever made beside it.
TEST_F(PrikazCile, AnExportKilledWhileItWritesLeavesTheOldExport) {
  DvaExporty(24, 16);
  if (HasFatalFailure()) return;
  const fs::path cil = FHome / "vymeny" / "vymena", krok = FHome / "krok.txt";
  for (const char* k : {"write the export's data", "swap the export in"}) {
    SCOPED_TRACE(k);
    fs::remove_all(cil.parent_path());
    fs::create_directories(cil.parent_path());
    fs::copy(FHome / "stary", cil);
    const auto pred = ObsahSlozky(cil);
    const pid_t pid = test::StartProcess([&] {
      db::ArmPauseAtLockStep(k, krok);
      return SpustVDetskemProcesu(FHome.Path(), {"export", "--z", Cesta("LES/data"), "--do", cil.string()},
                                  FHome / "drzeny");
    });
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "drzeny.err");
    EXPECT_EQ(test::ReadBytes(krok), k);
    EXPECT_EQ(BezDocasnych(ObsahSlozky(cil)), pred);
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    EXPECT_EQ(test::WaitForProcess(pid), 128 + SIGKILL);
    EXPECT_EQ(BezDocasnych(ObsahSlozky(cil)), pred);
    EXPECT_NE(ObsahSlozky(cil), pred);   // the killed one's temporary files
    DalsiExportJeCely(cil);
  }
}

// A command killed at the steps of the swap of the export's files (the first, the middle and the last
// of each kind, the middle left out under AddressSanitizer; the kinds link, write, sync, rename and
// delete, in the order a run of its own lists them): once
// anyone takes the catalogue's lock (a reader here) the folder holds the old export whole or the new one
// whole, and the next export puts the new one in whole, with no temporary file or commit record left
// and nothing beside the folder.
TEST_F(PrikazCile, AnExportKilledAtEachStepOfItsSwapIsFinishedOrUndone) {
  DvaExporty(6, 4);
  if (HasFatalFailure()) return;
  const fs::path cil = FHome / "vymeny" / "vymena", zaznamKroku = FHome / "kroky.txt", krok = FHome / "krok.txt";
  const auto pripravCil = [&] {
    fs::remove_all(cil.parent_path());
    fs::create_directories(cil.parent_path());
    fs::copy(FHome / "stary", cil);
  };
  pripravCil();
  const auto nove = ObsahSlozky(FHome / "vzor");
  const auto stare = ObsahSlozky(cil);
  const auto exportuj = [&](const std::function<void()>& pripravHook) {
    return test::StartProcess([&] {
      pripravHook();
      return SpustVDetskemProcesu(FHome.Path(), {"export", "--z", Cesta("LES/data"), "--do", cil.string()},
                                  FHome / "zabity");
    });
  };
  const pid_t zaznam = exportuj([&] { db::RecordCommitSteps(zaznamKroku); });
  ASSERT_EQ(test::WaitForProcess(zaznam), kKonecHotovo) << test::ReadBytes(FHome / "zabity.err");
  std::vector<std::string> seznam;
  {
    std::istringstream in(test::ReadBytes(zaznamKroku));
    for (std::string radek; std::getline(in, radek);) seznam.push_back(radek);
  }
  ASSERT_GT(seznam.size(), 10u);
  std::map<std::string, std::vector<std::size_t>> druhy;
  for (std::size_t n = 1; n <= seznam.size(); ++n) druhy[seznam[n - 1].substr(0, seznam[n - 1].find(' '))].push_back(n);
  std::set<std::size_t> kroky;
  // Under AddressSanitizer the first and the last of each kind.
  for (const auto& [druh, kde] : druhy)
    for (const std::size_t n : test::SweepCases<std::size_t>({kde.front(), kde[kde.size() / 2], kde.back()}, 2))
      kroky.insert(n);
  for (const std::size_t n : kroky) {
    SCOPED_TRACE("step " + std::to_string(n) + ": " + seznam[n - 1]);
    pripravCil();
    const pid_t pid = exportuj([&] { db::ArmKillAtCommitStep(static_cast<int>(n), krok); });
    ASSERT_EQ(test::WaitForProcess(pid), 128 + SIGKILL) << test::ReadBytes(FHome / "zabity.err");
    // The same step (the names of temporary files tell the process apart).
    const std::string nazev = test::ReadBytes(krok);
    EXPECT_EQ(nazev.substr(0, nazev.find(".~")), seznam[n - 1].substr(0, seznam[n - 1].find(".~")));
    { const db::TTableLock ctenar(cil / "KATALOG.FST", db::TLockMode::Shared); }
    const auto obsah = BezDocasnych(ObsahSlozky(cil));
    const bool stary = obsah == stare;
    bool novy = true;
    for (const auto& [jmeno, bajty] : nove) novy = novy && obsah.count(jmeno) && obsah.at(jmeno) == bajty;
    EXPECT_TRUE(stary || novy);
    EXPECT_FALSE(fs::exists(cil / "KATALOG.FST.commit"));
    DalsiExportJeCely(cil);
  }
}

// A shared export folder (a group folder with the set-group-id bit, a colleague's file that only the
// group may read, a log a program keeps open and appends to) that another program writes into while
// the export is held once its files are written: the export ends 0 with the new export in the folder,
// and the folder keeps its inode, owner, group and rights, the colleague's file its own, the other
// program's new file, and every line of the log. Then a user who may write the folder but not the
// folder above it exports into it.
TEST_F(PrikazCile, AnExportKeepsTheFolderAndWhatOthersKeepOrWriteInIt) {
  Sklad("LES", 12);
  Sklad("JINY", 8);
  ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vzor")}).Kod, kKonecHotovo);
  ASSERT_EQ(Spust({"export", "--z", Cesta("JINY/data"), "--do", Cesta("vzorJiny")}).Kod, kKonecHotovo);
  test::GiveToUnprivilegedUser(FHome.Path());
  const fs::path sdilena = FHome / "sdilena", cil = sdilena / "OUT", krok = FHome / "krok.txt";
  fs::create_directories(sdilena);
  ASSERT_EQ(Spust({"export", "--z", Cesta("JINY/data"), "--do", cil.string()}).Kod, kKonecHotovo);
  test::WriteBytes(cil / "kolega.txt", "kolegův soubor");
  test::GiveToUnprivilegedUser(cil);
  ASSERT_EQ(::chmod((cil / "kolega.txt").c_str(), 0640), 0);
  ASSERT_EQ(::chmod(cil.c_str(), 02775), 0);
  const int denik = ::open((cil / "denik.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  ASSERT_GE(denik, 0);
  const auto radek = [&](const std::string& text) { ASSERT_EQ(::write(denik, text.data(), text.size()), static_cast<ssize_t>(text.size())); };
  radek("1\n");
  // A file's or folder's inode, owner, group and rights.
  const auto vlastnosti = [](const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return std::vector<unsigned long long>{st.st_ino, st.st_uid, st.st_gid, st.st_mode};
  };
  const auto slozkaPred = vlastnosti(cil), kolegaPred = vlastnosti(cil / "kolega.txt");

  const pid_t pid = test::StartProcess([&] {
    db::ArmPauseAtLockStep("swap the export in", krok);
    return SpustVDetskemProcesu(FHome.Path(), {"export", "--z", Cesta("LES/data"), "--do", cil.string()},
                                FHome / "drzeny");
  });
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "drzeny.err");
  test::WriteBytes(cil / "novy.txt", "zapsal jiný program");
  radek("2\n");
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  EXPECT_EQ(test::WaitForProcess(pid), kKonecHotovo) << test::ReadBytes(FHome / "drzeny.err");
  radek("3\n");
  ::close(denik);

  for (const char* soubor : {"PP.FST", "LHC.FST", "MAJ.FST", "KATALOG.FST"})
    EXPECT_EQ(test::ReadBytes(cil / soubor), test::ReadBytes(FHome / "vzor" / soubor)) << soubor;
  EXPECT_EQ(test::ReadBytes(cil / "novy.txt"), "zapsal jiný program");
  EXPECT_EQ(test::ReadBytes(cil / "denik.txt"), "1\n2\n3\n");
  EXPECT_EQ(test::ReadBytes(cil / "kolega.txt"), "kolegův soubor");
  EXPECT_EQ(vlastnosti(cil), slozkaPred);
  EXPECT_EQ(vlastnosti(cil / "kolega.txt"), kolegaPred);
  EXPECT_EQ(Jmena(sdilena), std::vector<std::string>{"OUT"});
  EXPECT_EQ(BezDocasnych(ObsahSlozky(cil)), ObsahSlozky(cil));

  // The folder above may not be written.
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({cil, FHome / "JINY" / "data"}); !proc.empty())
    GTEST_SKIP() << proc;
  ASSERT_EQ(::chmod(sdilena.c_str(), 0555), 0);
  const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
    if (!test::ActAsUnprivilegedUser()) return 2;
    return SpustVDetskemProcesu(FHome.Path(), {"export", "--z", Cesta("JINY/data"), "--do", cil.string()},
                                FHome / "uzivatel");
  });
  ::chmod(sdilena.c_str(), 0755);
  EXPECT_EQ(kody, std::vector<int>{kKonecHotovo}) << test::ReadBytes(FHome / "uzivatel.err");
  for (const char* soubor : {"PP.FST", "LHC.FST"})
    EXPECT_EQ(test::ReadBytes(cil / soubor), test::ReadBytes(FHome / "vzorJiny" / soubor)) << soubor;
}

// The export run from outside with its system calls failing (strace -e inject=): a write (ENOSPC), a
// rename (EIO), a hard link (EPERM: the old file then takes its second name by a rename) and a sync
// (EIO), the n-th of its kind for n over the whole run (the first, one between and the last under
// AddressSanitizer). Every run ends 0 with the new export whole, or 1
// with the old export whole; no temporary file or commit record is left in the folder, nothing beside
// it, and the reason names no temporary file and is told in Czech (the system's own words, as the
// data layer's, only in the log). Skipped where strace cannot run.
TEST_F(PrikazCile, AnExportWhoseSystemCallsFailLeavesTheOldExportOrTheNewOne) {
  if (test::RunProgram("/usr/bin/strace", FHome.Path(), {"-qq", "-o", "/dev/null", "--", "/bin/true"}).Exit != 0)
    GTEST_SKIP() << "strace cannot run here";
  DvaExporty(6, 4);
  if (HasFatalFailure()) return;
  const fs::path cil = FHome / "vymeny" / "vymena", stopa = FHome / "stopa.txt";
  const auto nove = ObsahSlozky(FHome / "vzor");
  const auto stare = ObsahSlozky(FHome / "stary");
  const auto strace = [&](const std::vector<std::string>& volby) {
    fs::remove_all(cil.parent_path());
    fs::create_directories(cil.parent_path());
    fs::copy(FHome / "stary", cil);
    std::vector<std::string> args = {"-f", "-qq"};
    // LeakSanitizer cannot run under a tracer: the sanitizer build's program would end by abort.
    const std::vector<std::string> prostredi = test::StraceWithoutLeakCheck();
    args.insert(args.end(), prostredi.begin(), prostredi.end());
    const std::vector<std::string> jen = test::StraceStoppingOnlyAt(volby);
    args.insert(args.end(), jen.begin(), jen.end());
    args.insert(args.end(), {"--", DOZIZI_PROGRAM, "export", "--z", Cesta("LES/data"), "--do", cil.string(), "--tise",
                             "--nastaveni", FHome.Path().string()});
    const test::TProgramRun r = test::RunProgram("/usr/bin/strace", FHome.Path(), args);
    return TBeh{r.Exit, r.Out, r.Err};
  };
  struct TDruh {
    const char* Volani;
    const char* Chyba;
    int Cislo;
  };
  std::vector<TDruh> druhy = {TDruh{"rename,renameat,renameat2", "EIO", EIO}, TDruh{"link,linkat", "EPERM", EPERM},
                              TDruh{"fsync,fdatasync", "EIO", EIO}};
  // The sanitizer's own checks of dynamic types write to a pipe of theirs and end the program when such
  // a write fails otherwise than they expect; there a full disk is tried on a small file system instead.
  if (!test::kUnderAddressSanitizer) druhy.insert(druhy.begin(), TDruh{"write", "ENOSPC", ENOSPC});
  for (const TDruh& d : druhy) {
    // How many calls of the kind a run makes.
    ASSERT_EQ(strace({"-o", stopa.string(), "-e", std::string("trace=") + d.Volani}).Kod, kKonecHotovo);
    std::size_t volani = 0;
    {
      std::istringstream in(test::ReadBytes(stopa));
      for (std::string radek; std::getline(in, radek);)
        if (radek.find('(') != std::string::npos && radek.find("resumed>") == std::string::npos) ++volani;
    }
    ASSERT_GT(volani, 0u) << d.Volani;
    std::set<std::size_t> kde;
    for (std::size_t n = 1; n <= volani; n = n < 3 ? n + 1 : n * 3) kde.insert(n);
    kde.insert(volani);
    for (const std::size_t n : test::SweepCases(std::vector<std::size_t>(kde.begin(), kde.end()), 3)) {
      SCOPED_TRACE(std::string(d.Volani) + " " + d.Chyba + " at call " + std::to_string(n) + " of " +
                   std::to_string(volani));
      const TBeh b = strace({"-o", "/dev/null", "-e",
                             std::string("inject=") + d.Volani + ":error=" + d.Chyba + ":when=" + std::to_string(n)});
      const auto obsah = ObsahSlozky(cil);
      // The write that fails may be that of the end text, after the export was done.
      if (b.Kod == kKonecHotovo || b.Err.find("Konec příkazu nelze zapsat") != std::string::npos) {
        for (const auto& [jmeno, bajty] : nove) EXPECT_EQ(obsah.count(jmeno) ? obsah.at(jmeno) : "", bajty) << jmeno;
      } else {
        EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
        EXPECT_EQ(BezDocasnych(obsah), stare);
        const std::string duvod = RadekNeprovedeni(b.Err);
        EXPECT_EQ(duvod.find('~'), std::string::npos) << b.Err;
        EXPECT_EQ(duvod.find(std::strerror(d.Cislo)), std::string::npos) << b.Err;
        EXPECT_EQ(duvod.find("Table"), std::string::npos) << b.Err;
        if (d.Cislo != ENOSPC) EXPECT_NE(duvod.find(sys::DuvodSystemu(d.Cislo)), std::string::npos) << b.Err;
      }
      EXPECT_EQ(BezDocasnych(obsah), obsah);
      EXPECT_FALSE(fs::exists(cil / "KATALOG.FST.commit"));
      EXPECT_EQ(Jmena(cil.parent_path()), std::vector<std::string>{"vymena"});
    }
  }
}

// The folder named may be neither the store's folder nor a folder above it, which the swap would move
// away with the store: refused, naming both, the store as it was.
TEST_F(PrikazCile, AnExportIntoTheStoresFolderOrAFolderAboveItIsRefused) {
  Sklad("LES", 16);
  const auto pred = ObsahSlozky(FHome / "LES");
  for (const char* cil : {"LES/data", "LES", "LES/data/"}) {
    SCOPED_TRACE(cil);
    const TBeh b = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta(cil)});
    EXPECT_EQ(b.Kod, kKonecNeprobehl);
    EXPECT_NE(RadekNeprovedeni(b.Err).find(" nelze exportovat: jsou v ní exportovaná data \"" + Cesta("LES/data") + "\"."),
              std::string::npos)
        << b.Err;
    EXPECT_EQ(ObsahSlozky(FHome / "LES"), pred);
  }
  // A folder inside the store is no such folder.
  const TBeh b = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("LES/data/moje")});
  EXPECT_EQ(b.Kod, kKonecHotovo) << b.Err;
  EXPECT_TRUE(fs::is_regular_file(FHome / "LES" / "data" / "moje" / "PP.FST"));
}

// An export named into a file, of either edition: a planner's note beside the store, the store's own
// main table, a code list of its ZUD folder and the catalogue of an earlier export. Refused naming the
// file, which stays byte for byte; the store still exports.
TEST_F(PrikazCile, AnExportIntoAFileIsRefusedAndTheFileStays) {
  Sklad("LES", 8);
  ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("stary")}).Kod, kKonecHotovo);
  test::WriteBytes(FHome / "poznamky.txt", "moje poznámky\r\n");
  for (const char* vydani : {"2000", "1998"}) {
    for (const char* soubor : {"poznamky.txt", "LES/data/ODDELENI.DB", "LES/ZUD/MAJETKY.DB", "stary/KATALOG.FST"}) {
      SCOPED_TRACE(std::string(vydani) + " " + soubor);
      const auto les = ObsahSlozky(FHome / "LES");
      const auto stary = ObsahSlozky(FHome / "stary");
      const TBeh b = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta(soubor), "--vydani", vydani});
      EXPECT_EQ(b.Kod, kKonecNeprobehl);
      EXPECT_NE(RadekNeprovedeni(b.Err).find("\"" + Cesta(soubor) + "\" je soubor, ne složka."), std::string::npos)
          << b.Err;
      EXPECT_TRUE(fs::is_regular_file(FHome / soubor));
      EXPECT_EQ(ObsahSlozky(FHome / "LES"), les);
      EXPECT_EQ(ObsahSlozky(FHome / "stary"), stary);
      EXPECT_EQ(test::ReadBytes(FHome / "poznamky.txt"), "moje poznámky\r\n");
    }
  }
  const TBeh b = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("novy")});
  EXPECT_EQ(b.Kod, kKonecHotovo) << b.Err;
  EXPECT_TRUE(fs::is_regular_file(FHome / "novy" / "PP.FST"));
}

// --- the comparison

// Two comparisons of different pairs with one settings folder at once: the first is held after its
// walk, before it reads its differences back, while the second runs whole. Each lists what it lists
// alone; the settings folder gets no table of differences.
TEST_F(PrikazCile, TwoComparisonsAtOnceWithOneSettingsFolderEachListTheirOwnDifferences) {
  Sklad("A", 24);
  Sklad("B", 32);
  Sklad("C", 16);
  const TBeh samAB = Spust({"porovnej", Cesta("A/data"), Cesta("B/data")});
  const TBeh samAC = Spust({"porovnej", Cesta("A/data"), Cesta("C/data")});
  ASSERT_EQ(samAB.Kod, kKonecHotovo) << samAB.Err;
  ASSERT_EQ(samAC.Kod, kKonecHotovo) << samAC.Err;
  ASSERT_NE(samAB.Out, samAC.Out);
  ASSERT_NE(samAB.Out, "Žádné rozdíly\n");

  const fs::path krok = FHome / "krok.txt";
  const pid_t pid = test::StartProcess([&] {
    db::ArmPauseAtLockStep("read the differences back", krok);
    return SpustVDetskemProcesu(FHome.Path(), {"porovnej", Cesta("A/data"), Cesta("B/data")}, FHome / "ab");
  });
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "ab.err");
  const TBeh ac = Spust({"porovnej", Cesta("A/data"), Cesta("C/data")});
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  EXPECT_EQ(test::WaitForProcess(pid), kKonecHotovo) << test::ReadBytes(FHome / "ab.err");
  EXPECT_EQ(ac.Kod, kKonecHotovo) << ac.Err;
  EXPECT_EQ(test::ReadBytes(FHome / "ab.out"), samAB.Out);
  EXPECT_EQ(ac.Out, samAC.Out);
  for (const std::string& j : Jmena(FHome.Path())) EXPECT_NE(sys::UpperAscii(j), "ROZDILY.DB");
}

// The differences into a CSV file on a full disk: the full disk is told naming the file's folder, the
// file there before stays as it was and nothing is left beside it.
TEST_F(PrikazCile, ComparisonCsvOnAFullDiskNamesTheFolderAndKeepsTheOldFile) {
  Sklad("A", 24);
  Sklad("C", 16);
  const fs::path disk = FHome / "disk", csv = disk / "rozdily.csv", vysledek = FHome / "vysledek.txt";
  fs::create_directories(disk);
  const auto kody = test::RunInProcesses(1, [&](int) {
    if (!test::MountSmallDisk(disk, 1024 * 1024)) return 10;
    test::WriteBytes(csv, "stare rozdily\r\n");
    test::FillDisk(disk / "vypln", 0);
    const TBeh b = Spust({"porovnej", Cesta("A/data"), Cesta("C/data"), "--csv", csv.string()});
    std::ofstream out(vysledek, std::ios::trunc);
    out << b.Kod << "|" << b.Out << "|" << test::ReadBytes(csv) << "|";
    for (const std::string& j : Jmena(disk)) out << j << ";";
    out << "|" << b.Err;
    return 0;
  });
  if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
  ASSERT_EQ(kody, std::vector<int>{0});
  const std::string v = test::ReadBytes(vysledek);
  EXPECT_EQ(v.substr(0, v.find("|", v.find("vypln;"))), "1||stare rozdily\r\n|rozdily.csv;vypln;") << v;
  EXPECT_NE(v.find(std::string(kNeprobehla) + " Disk, na kterém je adresář \"" + disk.string() +
                   "\", je plný. Uvolněte na něm místo a příkaz spusťte znovu."),
            std::string::npos)
      << v;
}

// A comparison that ends without its result because the second folder holds no store (an empty folder,
// with a file of the user's beside it): the folders compared are as they were, no ZUD folder is left
// beside the second one.
TEST_F(PrikazCile, AComparisonThatFailsLeavesTheComparedFoldersAsTheyWere) {
  Sklad("A", 16);
  fs::create_directories(FHome / "PRAZDNY" / "data");
  test::WriteBytes(FHome / "PRAZDNY" / "poznamka.txt", "moje");
  const auto predA = ObsahSlozky(FHome / "A");
  const auto pred = Jmena(FHome / "PRAZDNY");
  const TBeh b = Spust({"porovnej", Cesta("A/data"), Cesta("PRAZDNY/data")});
  EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
  EXPECT_EQ(b.Out, "");
  EXPECT_EQ(Jmena(FHome / "PRAZDNY"), pred);
  EXPECT_EQ(Jmena(FHome / "PRAZDNY" / "data"), std::vector<std::string>{});
  EXPECT_TRUE(ObsahSlozky(FHome / "A") == predA);
}

// A comparison whose place of its own is on a full disk (the system's temporary folder, TMPDIR): the
// full disk is told naming that folder, never the comparison's own folder, which is gone with it; no
// difference is listed and nothing is left in the temporary folder.
TEST_F(PrikazCile, ComparisonOnAFullTemporaryDiskNamesTheTemporaryFolder) {
  Sklad("A", 24);
  Sklad("C", 16);
  const fs::path disk = FHome / "tmp", vysledek = FHome / "vysledek.txt";
  fs::create_directories(disk);
  const auto kody = test::RunInProcesses(1, [&](int) {
    if (!test::MountSmallDisk(disk, 1024 * 1024)) return 10;
    test::FillDisk(disk / "vypln", 0);
    ::setenv("TMPDIR", disk.c_str(), 1);
    const TBeh b = Spust({"porovnej", Cesta("A/data"), Cesta("C/data")});
    std::ofstream out(vysledek, std::ios::trunc);
    out << b.Kod << "|" << b.Out << "|";
    for (const std::string& j : Jmena(disk)) out << j << ";";
    out << "|" << RadekNeprovedeni(b.Err);
    return 0;
  });
  if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
  ASSERT_EQ(kody, std::vector<int>{0});
  EXPECT_EQ(test::ReadBytes(vysledek), "1||vypln;|" + std::string(kNeprobehla) + " Disk, na kterém je adresář \"" +
                                           disk.string() + "\", je plný. Uvolněte na něm místo a příkaz spusťte znovu.");
}

// A temporary folder that is not there is named, and neither store nor the folder is touched.
TEST_F(PrikazCile, ComparisonWithoutATemporaryFolderNamesIt) {
  Sklad("A", 4);
  Sklad("C", 3);
  const fs::path chybi = FHome / "neni" / "tmp", vysledek = FHome / "vysledek.txt";
  const auto predA = ObsahSlozky(FHome / "A"), predC = ObsahSlozky(FHome / "C");
  const auto kody = test::RunInProcesses(1, [&](int) {
    ::setenv("TMPDIR", chybi.c_str(), 1);
    const TBeh b = Spust({"porovnej", Cesta("A/data"), Cesta("C/data")});
    std::ofstream(vysledek, std::ios::trunc) << b.Kod << "|" << b.Out << "|" << RadekNeprovedeni(b.Err);
    return 0;
  });
  ASSERT_EQ(kody, std::vector<int>{0});
  const std::string v = test::ReadBytes(vysledek);
  EXPECT_EQ(v.rfind("1||" + std::string(kNeprobehla), 0), 0u) << v;
  EXPECT_NE(v.find("\"" + chybi.string() + "\" nelze pracovat: neexistuje"), std::string::npos) << v;
  EXPECT_TRUE(ObsahSlozky(FHome / "A") == predA);
  EXPECT_TRUE(ObsahSlozky(FHome / "C") == predC);
  EXPECT_FALSE(fs::exists(FHome / "neni"));
}

// --- the summary tables

// The summary tables of a store on a full disk, with and without a vypocty folder of an earlier run:
// refused naming the store's vypocty folder (never its working folder or a table's file), and the store's
// folders are as they were: no vypocty where there was none, the earlier tables byte for byte.
TEST_F(PrikazCile, SummariesOnAFullDiskNameVypoctyAndLeaveWhatWasThere) {
  Sklad("LES", 24);
  ASSERT_EQ(Spust({"souhrny", "--z", Cesta("LES/data")}).Kod, kKonecHotovo);
  fs::copy(FHome / "LES", FHome / "BEZ", fs::copy_options::recursive);
  fs::remove_all(FHome / "BEZ" / "data" / "vypocty");
  std::size_t velikost = 0;
  for (const auto& e : fs::directory_iterator(FHome / "LES" / "data" / "vypocty")) velikost += fs::file_size(e.path());

  struct TPripad {
    const char* Nazev;
    const char* Sklad;
    std::size_t Volno;
  };
  for (const TPripad& c : {TPripad{"no vypocty, no room", "BEZ", 0}, TPripad{"no vypocty, room for a third", "BEZ", velikost / 3},
                          TPripad{"earlier tables, no room", "LES", 0},
                          TPripad{"earlier tables, room for a third", "LES", velikost / 3}}) {
    SCOPED_TRACE(c.Nazev);
    const fs::path les = FHome / "disk" / c.Sklad;
    const std::optional<std::string> vysledek = SouhrnyNaMalemDisku(c.Sklad, 16 * 1024 * 1024, c.Volno);
    if (!vysledek) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    const std::string& v = *vysledek;
    const std::string vypocty = std::string(c.Sklad) == "LES" ? "vypocty;" : "";
    EXPECT_EQ(v.substr(0, v.find('|', v.find('|', v.find('|') + 1) + 1)), "1|beze zmeny|" + vypocty) << v;
    EXPECT_NE(v.find(std::string(kNeprobehla) + " Disk, na kterém je adresář \"" + (les / "data" / "vypocty").string() +
                     "\", je plný. Uvolněte na něm místo a příkaz spusťte znovu."),
              std::string::npos)
        << v;
    EXPECT_EQ(RadekNeprovedeni(v).find("~zapis"), std::string::npos) << v;
  }
}

// The summary tables with the DUZ reports on a disk that holds the tables but runs full while the
// workbooks are saved, with and without a vypocty folder of an earlier run: refused naming the full disk
// of the store's vypocty folder (not only that some reports could not be saved), and the store's folders
// are as they were.
TEST_F(PrikazCile, SummariesWithReportsOnAFullDiskNameVypoctyAndLeaveWhatWasThere) {
  Sklad("LES", 24);
  const fs::path sablony = SablonySestav();
  fs::copy(FHome / "LES", FHome / "BEZ", fs::copy_options::recursive);
  ASSERT_EQ(Spust({"souhrny", "--z", Cesta("LES/data"), "--sestavy", sablony.string()}).Kod, kKonecHotovo);
  // What the files take on the disk, in its blocks.
  std::size_t tabulky = 0, sestavy = 0;
  for (const auto& e : fs::directory_iterator(FHome / "LES" / "data" / "vypocty"))
    (e.path().extension() == ".xlsx" ? sestavy : tabulky) += (fs::file_size(e.path()) + 4095) / 4096 * 4096;
  ASSERT_GT(sestavy, 0u);

  for (const char* sklad : {"BEZ", "LES"}) {
    SCOPED_TRACE(sklad);
    const fs::path les = FHome / "disk" / sklad;
    // Room for the tables and half the workbooks.
    const std::optional<std::string> vysledek = SouhrnyNaMalemDisku(
        sklad, 4 * (tabulky + sestavy) + 16 * 1024 * 1024, tabulky + sestavy / 2, {"--sestavy", sablony.string()});
    if (!vysledek) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    const std::string& v = *vysledek;
    const std::string vypocty = std::string(sklad) == "LES" ? "vypocty;" : "";
    EXPECT_EQ(v.substr(0, v.find('|', v.find('|', v.find('|') + 1) + 1)), "1|beze zmeny|" + vypocty) << v;
    const std::string duvod = RadekNeprovedeni(v);
    EXPECT_NE(duvod.find("Disk, na kterém je adresář \"" + (les / "data" / "vypocty").string() + "\", je plný."),
              std::string::npos)
        << v;
    EXPECT_NE(duvod.find("Tabulky ani sestavy nebyly uloženy."), std::string::npos) << v;
    EXPECT_EQ(duvod.find("~"), std::string::npos) << v;
  }
}

// Another program replaces the store's unit (import --prepsat) while the summary tables are computed
// from it and not yet in vypocty (held once the sets are computed, once every table is written beside
// vypocty): the tables in vypocty at the end are those of the data the store holds, byte for byte as a
// run of its own on those data writes them.
TEST_F(PrikazCile, SummariesKeepTheTablesOfTheDataTheStoreHoldsWhileAnotherProgramReplacesIt) {
  Sklad("LES", 12);
  Slozka(FHome / "velky", 40);
  for (const char* k : {"write the summary tables", "swap the summary tables in"}) {
    SCOPED_TRACE(k);
    fs::remove_all(FHome / "CIL");
    fs::remove_all(FHome / "ZNOVU");
    fs::copy(FHome / "LES", FHome / "CIL", fs::copy_options::recursive);
    const fs::path krok = FHome / "krok.txt";
    const pid_t souhrny = test::StartProcess([&] {
      db::ArmPauseAtLockStep(k, krok);
      return SpustVDetskemProcesu(FHome.Path(), {"souhrny", "--z", Cesta("CIL/data")}, FHome / "souhrny");
    });
    ASSERT_GT(souhrny, 0);
    ASSERT_TRUE(test::WaitUntilStopped(souhrny)) << test::ReadBytes(FHome / "souhrny.err");
    const pid_t import = test::StartProcess([&] {
      db::SetLockWaitLimit(std::chrono::milliseconds(0));
      return SpustVDetskemProcesu(FHome.Path(), {"import", "--z", Cesta("velky"), "--do", Cesta("CIL/data"), "--prepsat"},
                                  FHome / "import");
    });
    ASSERT_GT(import, 0);
    const int kodImportu = test::WaitForProcess(import);
    ASSERT_EQ(::kill(souhrny, SIGCONT), 0);
    EXPECT_EQ(test::WaitForProcess(souhrny), kKonecHotovo) << test::ReadBytes(FHome / "souhrny.err");
    EXPECT_TRUE(kodImportu == kKonecHotovo || kodImportu == kKonecNeprobehl) << test::ReadBytes(FHome / "import.err");

    fs::copy(FHome / "CIL", FHome / "ZNOVU", fs::copy_options::recursive);
    fs::remove_all(FHome / "ZNOVU" / "data" / "vypocty");
    ASSERT_EQ(Spust({"souhrny", "--z", Cesta("ZNOVU/data")}).Kod, kKonecHotovo);
    const auto drzene = ZaznamyTabulek(FHome / "CIL" / "data" / "vypocty");
    const auto znovu = ZaznamyTabulek(FHome / "ZNOVU" / "data" / "vypocty");
    std::vector<std::string> jine;
    for (const auto& [jmeno, radky] : znovu)
      if (!drzene.count(jmeno) || drzene.at(jmeno) != radky) jine.push_back(jmeno);
    EXPECT_EQ(drzene.size(), znovu.size());
    EXPECT_EQ(jine, std::vector<std::string>{}) << "import ended " << kodImportu;
  }
}

// Two summary runs of one store at once (the first held once its sets are computed, once every table
// is written, and at the moment its new vypocty takes the old one's place; the second started
// meanwhile): the second one waits for the first, and each that ends 0 has saved the whole set, the
// tables of the store's data and each table's index; one that may not wait (the lock's limit) ends
// at once naming the store, vypocty as the first run leaves it.
TEST_F(PrikazCile, TwoSummaryRunsOfOneStoreTakeTurnsAndEachSavesTheWholeSet) {
  Sklad("LES", 12);
  fs::copy(FHome / "LES", FHome / "VLASTNI", fs::copy_options::recursive);
  ASSERT_EQ(Spust({"souhrny", "--z", Cesta("VLASTNI/data")}).Kod, kKonecHotovo);
  const fs::path vlastniVypocty = FHome / "VLASTNI" / "data" / "vypocty";
  const auto vlastni = ZaznamyTabulek(vlastniVypocty);
  ASSERT_GT(vlastni.size(), 40u);
  const fs::path data = FHome / "LES" / "data", vypocty = data / "vypocty";
  const auto celaSada = [&] {
    EXPECT_EQ(Jmena(vypocty), Jmena(vlastniVypocty));
    EXPECT_TRUE(ZaznamyTabulek(vypocty) == vlastni);
    std::vector<std::string> vedle;
    for (const std::string& j : Jmena(data))
      if (j.rfind("vypocty", 0) == 0) vedle.push_back(j);
    EXPECT_EQ(vedle, std::vector<std::string>{"vypocty"});
  };
  for (const char* k : {"write the summary tables", "swap the summary tables in", "exchange the summary folders"}) {
    for (const bool ceka : {false, true}) {
      SCOPED_TRACE(std::string(k) + (ceka ? ", the second waits" : ", the second may not wait"));
      fs::remove_all(vypocty);
      const fs::path krok = FHome / "krok.txt", krok2 = FHome / "krok2.txt";
      const pid_t prvni = test::StartProcess([&] {
        db::ArmPauseAtLockStep(k, krok);
        return SpustVDetskemProcesu(FHome.Path(), {"souhrny", "--z", data.string()}, FHome / "prvni");
      });
      ASSERT_GT(prvni, 0);
      ASSERT_TRUE(test::WaitUntilStopped(prvni)) << test::ReadBytes(FHome / "prvni.err");
      const pid_t druhy = test::StartProcess([&] {
        if (ceka) db::ArmPauseAtLockStep("wait for a table", krok2);
        else db::SetLockWaitLimit(std::chrono::milliseconds(0));
        return SpustVDetskemProcesu(FHome.Path(), {"souhrny", "--z", data.string()}, FHome / "druhy");
      });
      ASSERT_GT(druhy, 0);
      if (ceka) {
        // The second waits for the first: held there, the first goes on and ends, then the second.
        ASSERT_TRUE(test::WaitUntilStopped(druhy)) << test::ReadBytes(FHome / "druhy.err");
        ASSERT_EQ(::kill(prvni, SIGCONT), 0);
        EXPECT_EQ(test::WaitForProcess(prvni), kKonecHotovo) << test::ReadBytes(FHome / "prvni.err");
        celaSada();
        ASSERT_EQ(::kill(druhy, SIGCONT), 0);
        EXPECT_EQ(test::WaitForProcess(druhy), kKonecHotovo) << test::ReadBytes(FHome / "druhy.err");
      } else {
        const int kod = test::WaitForProcess(druhy);
        const std::string err = test::ReadBytes(FHome / "druhy.err");
        EXPECT_EQ(kod, kKonecNeprobehl) << err;
        EXPECT_NE(RadekNeprovedeni(err).find("Souhrnné tabulky zdroje \"" + data.string() + "\" právě počítá"),
                  std::string::npos)
            << err;
        EXPECT_EQ(test::ReadBytes(FHome / "druhy.out"), "");
        ASSERT_EQ(::kill(prvni, SIGCONT), 0);
        EXPECT_EQ(test::WaitForProcess(prvni), kKonecHotovo) << test::ReadBytes(FHome / "prvni.err");
      }
      celaSada();
    }
  }
}

// A summary run beside another program's import --prepsat of another unit into the store, the import
// held once it has written the new unit's code lists into the store's ZUD folder and before it commits
// (at a table whose lock the test holds, then lets go): the run never reads those code lists with the
// store's old data. It waits until the import has ended and saves the tables of the new unit's data and
// code lists; one that may not wait (the lock's limit) ends at once naming the store, without vypocty.
TEST_F(PrikazCile, SummariesNeverReadCodeListsAnotherProgramsImportHasNotCommitted) {
  Sklad("LES", 12);
  Slozka(FHome / "jiny", 20);
  // The other unit's first organisation level is named otherwise.
  test::WriteBytes(FHome / "jiny" / "cis_052.FST",
                   test::ExchangeCodeListFile("ORG_UR1", {"LHC_KOD", "KOD", "POPIS"}, {{"123456", "1", "Poles\xA1 Jih"}}));
  // The tables of each unit's data with its own code lists, from runs of their own.
  fs::copy(FHome / "LES", FHome / "PRED", fs::copy_options::recursive);
  ASSERT_EQ(Spust({"souhrny", "--z", Cesta("PRED/data")}).Kod, kKonecHotovo);
  fs::copy(FHome / "LES", FHome / "PO", fs::copy_options::recursive);
  ASSERT_EQ(Spust({"import", "--z", Cesta("jiny"), "--do", Cesta("PO/data"), "--prepsat"}).Kod, kKonecHotovo);
  ASSERT_EQ(Spust({"souhrny", "--z", Cesta("PO/data")}).Kod, kKonecHotovo);
  const auto tabulkyPred = ZaznamyTabulek(FHome / "PRED" / "data" / "vypocty");
  const auto tabulkyPo = ZaznamyTabulek(FHome / "PO" / "data" / "vypocty");
  ASSERT_FALSE(tabulkyPred == tabulkyPo);

  for (const bool ceka : {false, true}) {
    SCOPED_TRACE(ceka ? "the run waits" : "the run may not wait");
    fs::remove_all(FHome / "CIL");
    fs::copy(FHome / "LES", FHome / "CIL", fs::copy_options::recursive);
    const fs::path data = FHome / "CIL" / "data", majetky = sys::FindNoCase(FHome / "CIL" / "ZUD" / "MAJETKY.DB");
    const fs::path krok = FHome / "krok.txt", krok2 = FHome / "krok2.txt";
    // The import reads the owners' table as it opens the store, and writes it after the organisation
    // levels: held there once, then at the lock of that table, which the test holds meanwhile.
    const pid_t import = test::StartProcess([&] {
      db::ArmPauseAtLockSteps({"read MAJETKY.DB", "wait for a table"}, krok);
      return SpustVDetskemProcesu(FHome.Path(), {"import", "--z", Cesta("jiny"), "--do", data.string(), "--prepsat"},
                                  FHome / "import");
    });
    ASSERT_GT(import, 0);
    ASSERT_TRUE(test::WaitUntilStopped(import)) << test::ReadBytes(FHome / "import.err");
    {
      const db::TTableLock drzeni(majetky, db::TLockMode::Exclusive);
      ASSERT_EQ(::kill(import, SIGCONT), 0);
      ASSERT_TRUE(test::WaitUntilStopped(import)) << test::ReadBytes(FHome / "import.err");
      ASSERT_EQ(test::ReadBytes(krok), "wait for a table");
    }
    const pid_t souhrny = test::StartProcess([&] {
      if (ceka) db::ArmPauseAtLockStep("wait for a table", krok2);
      else db::SetLockWaitLimit(std::chrono::milliseconds(0));
      return SpustVDetskemProcesu(FHome.Path(), {"souhrny", "--z", data.string()}, FHome / "souhrny");
    });
    ASSERT_GT(souhrny, 0);
    int kod = -1;
    if (ceka) {
      ASSERT_TRUE(test::WaitUntilStopped(souhrny)) << test::ReadBytes(FHome / "souhrny.err");
      ASSERT_EQ(::kill(import, SIGCONT), 0);
      EXPECT_EQ(test::WaitForProcess(import), kKonecHotovo) << test::ReadBytes(FHome / "import.err");
      ASSERT_EQ(::kill(souhrny, SIGCONT), 0);
      kod = test::WaitForProcess(souhrny);
    } else {
      kod = test::WaitForProcess(souhrny);
      ASSERT_EQ(::kill(import, SIGCONT), 0);
      EXPECT_EQ(test::WaitForProcess(import), kKonecHotovo) << test::ReadBytes(FHome / "import.err");
    }
    const std::string err = test::ReadBytes(FHome / "souhrny.err");
    if (ceka) {
      EXPECT_EQ(kod, kKonecHotovo) << err;
      EXPECT_TRUE(ZaznamyTabulek(data / "vypocty") == tabulkyPo);
    } else {
      EXPECT_EQ(kod, kKonecNeprobehl) << err;
      EXPECT_NE(RadekNeprovedeni(err).find("Souhrnné tabulky zdroje \"" + data.string() + "\""), std::string::npos) << err;
      EXPECT_FALSE(fs::exists(data / "vypocty"));
      if (kod == kKonecHotovo) {
        const auto tabulky = ZaznamyTabulek(data / "vypocty");
        EXPECT_TRUE(tabulky == tabulkyPred || tabulky == tabulkyPo) << "tables of neither unit";
      }
    }
  }
}

// souhrny --sestavy held at the moment its new vypocty takes the old one's place, and just after, and
// killed there: vypocty holds the earlier run's tables and reports or the new ones, whole, with nothing
// of the killed run inside (a spreadsheet opened there reads one set), and the next run, which removes
// what it left beside, saves the whole set. Where the file system cannot exchange two folders' names,
// the run killed between its two renames leaves no vypocty, and the next one gives it the old set back.
TEST_F(PrikazCile, SummariesWithReportsKilledWhileTheirFolderIsPutInPlaceLeaveOneSetWhole) {
  Sklad("LES", 24);
  Sklad("JINY", 9);
  const fs::path sablony = SablonySestav();
  ASSERT_EQ(Spust({"souhrny", "--z", Cesta("JINY/data"), "--sestavy", sablony.string()}).Kod, kKonecHotovo);
  const fs::path data = FHome / "LES" / "data", vypocty = data / "vypocty";
  // Where each run starts: the other unit's tables and reports in vypocty, and a file of the planner's.
  const auto pocatek = [&](const fs::path& kam) {
    fs::remove_all(kam);
    fs::copy(FHome / "JINY" / "data" / "vypocty", kam, fs::copy_options::recursive);
    test::WriteBytes(kam / "moje poznamky.txt", "poznámky plánovače");
  };
  // What a run from there that nothing stops leaves.
  fs::copy(FHome / "LES", FHome / "VLASTNI", fs::copy_options::recursive);
  pocatek(FHome / "VLASTNI" / "data" / "vypocty");
  ASSERT_EQ(Spust({"souhrny", "--z", Cesta("VLASTNI/data"), "--sestavy", sablony.string()}).Kod, kKonecHotovo);
  const auto nove = ZaznamyTabulek(FHome / "VLASTNI" / "data" / "vypocty");
  const auto noveJmena = Jmena(FHome / "VLASTNI" / "data" / "vypocty");
  ASSERT_EQ(std::count(noveJmena.begin(), noveJmena.end(), "moje poznamky.txt"), 1);
  const auto vypoctyVedle = [&] {
    std::vector<std::string> v;
    for (const std::string& j : Jmena(data))
      if (j.rfind("vypocty", 0) == 0) v.push_back(j);
    return v;
  };
  struct TPripad {
    const char* Krok;
    bool Vymena;   // the file system exchanges two folders' names
    enum { Stara, Nova, Zadna } Zbude;
  };
  for (const TPripad& c : {TPripad{"exchange the summary folders", true, TPripad::Stara},
                          TPripad{"remove the old summary folder", true, TPripad::Nova},
                          TPripad{"move the old summary folder aside", false, TPripad::Zadna},
                          TPripad{"remove the old summary folder", false, TPripad::Nova}}) {
    SCOPED_TRACE(std::string(c.Krok) + (c.Vymena ? "" : ", no exchange of names"));
    pocatek(vypocty);
    const auto stara = ObsahSlozky(vypocty);
    const auto staraJmena = Jmena(vypocty);
    const fs::path krok = FHome / "krok.txt";
    const pid_t pid = test::StartProcess([&] {
      sys::SetExchangeNamesEnabled(c.Vymena);
      db::ArmPauseAtLockStep(c.Krok, krok);
      return SpustVDetskemProcesu(FHome.Path(), {"souhrny", "--z", data.string(), "--sestavy", sablony.string()},
                                  FHome / "souhrny");
    });
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "souhrny.err");
    ASSERT_EQ(test::ReadBytes(krok), c.Krok);
    for (const bool zabity : {false, true}) {
      SCOPED_TRACE(zabity ? "killed" : "held");
      if (zabity) {
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        EXPECT_EQ(test::WaitForProcess(pid), 128 + SIGKILL);
      }
      if (c.Zbude == TPripad::Stara) {
        EXPECT_EQ(Jmena(vypocty), staraJmena);
        EXPECT_TRUE(ObsahSlozky(vypocty) == stara);
      } else if (c.Zbude == TPripad::Nova) {
        EXPECT_EQ(Jmena(vypocty), noveJmena);
        EXPECT_TRUE(ZaznamyTabulek(vypocty) == nove);
        EXPECT_EQ(test::ReadBytes(vypocty / "moje poznamky.txt"), "poznámky plánovače");
      } else {
        EXPECT_FALSE(fs::exists(vypocty));
      }
    }
    // The next run settles what the killed one left and saves the whole set.
    if (c.Zbude == TPripad::Zadna) {
      reports::ObnovTabulkyVypoctu(data.string());
      EXPECT_TRUE(ObsahSlozky(vypocty) == stara);
    }
    const TBeh r = Spust({"souhrny", "--z", data.string(), "--sestavy", sablony.string()});
    ASSERT_EQ(r.Kod, kKonecHotovo) << r.Err;
    EXPECT_EQ(Jmena(vypocty), noveJmena);
    EXPECT_TRUE(ZaznamyTabulek(vypocty) == nove);
    EXPECT_EQ(test::ReadBytes(vypocty / "moje poznamky.txt"), "poznámky plánovače");
    EXPECT_EQ(vypoctyVedle(), std::vector<std::string>{"vypocty"});
  }
}

// A stop (SIGINT) once the summary sets are computed and their tables are about to be written: the
// command ends stopped and a store that had no vypocty folder has none.
TEST_F(PrikazCile, SummariesStoppedWhileWritingLeaveNoVypoctyWhereThereWasNone) {
  Sklad("LES", 24);
  const fs::path krok = FHome / "krok.txt";
  const pid_t pid = test::StartProcess([&] {
    db::ArmPauseAtLockStep("write the summary tables", krok);
    return SpustVDetskemProcesu(FHome.Path(), {"souhrny", "--z", Cesta("LES/data")}, FHome / "souhrny");
  });
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "souhrny.err");
  ASSERT_EQ(::kill(pid, SIGINT), 0);
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  EXPECT_EQ(test::WaitForProcess(pid), kKonecZastaven) << test::ReadBytes(FHome / "souhrny.err");
  std::vector<std::string> zbyle;
  for (const std::string& j : Jmena(FHome / "LES" / "data"))
    if (j.rfind("vypocty", 0) == 0) zbyle.push_back(j);
  EXPECT_EQ(zbyle, std::vector<std::string>{});
}

// The summary tables with the DUZ reports of a store whose vypocty holds the tables and reports of an
// earlier run (of another unit), and of one without vypocty: a report that fails once the tables are
// written (its template damaged) and a stop once every table and report is in the working folder end
// the command without a table or a report in vypocty: its files are byte for byte as they were, or
// there is none. The same run with sound templates replaces them.
TEST_F(PrikazCile, SummariesWithReportsThatFailOrAreStoppedLeaveVypoctyAsItWas) {
  Sklad("LES", 24);
  Sklad("JINY", 9);
  const fs::path sablony = SablonySestav(), poskozene = FHome / "poskozene";
  const TBeh jiny = Spust({"souhrny", "--z", Cesta("JINY/data"), "--sestavy", sablony.string()});
  ASSERT_EQ(jiny.Kod, kKonecHotovo) << jiny.Err;
  // The last report of the run is made from a damaged template: every report before it is written.
  const reports::TSestavaZUR& posledni = reports::SestavyZUR().back();
  ASSERT_TRUE(fs::is_regular_file(FHome / "JINY" / "data" / "vypocty" / (std::string(posledni.Vystup) + ".xlsx")));
  fs::copy(sablony, poskozene, fs::copy_options::recursive);
  test::WriteBytes(poskozene / (std::string(posledni.Sablona) + ".xltx"), "PK\3\4 not a workbook");
  fs::create_directories(FHome / "S");
  fs::copy(FHome / "LES", FHome / "S", fs::copy_options::recursive);
  // The tables of the store's own data, from a run of their own.
  fs::create_directories(FHome / "VLASTNI");
  fs::copy(FHome / "LES", FHome / "VLASTNI", fs::copy_options::recursive);
  ASSERT_EQ(Spust({"souhrny", "--z", Cesta("VLASTNI/data"), "--sestavy", sablony.string()}).Kod, kKonecHotovo);
  const auto vlastni = ZaznamyTabulek(FHome / "VLASTNI" / "data" / "vypocty");
  fs::copy(FHome / "JINY" / "data" / "vypocty", FHome / "S" / "data" / "vypocty", fs::copy_options::recursive);
  ASSERT_FALSE(fs::exists(FHome / "LES" / "data" / "vypocty"));

  const auto zbyle = [](const fs::path& data) {
    std::vector<std::string> z;
    for (const std::string& j : Jmena(data))
      if (j.rfind("vypocty", 0) == 0) z.push_back(j);
    return z;
  };
  for (const char* sklad : {"S", "LES"}) {
    SCOPED_TRACE(sklad);
    const fs::path data = FHome / sklad / "data";
    const auto pred = ObsahSlozky(FHome / sklad);
    const auto predJmena = zbyle(data);

    const TBeh b = Spust({"souhrny", "--z", data.string(), "--sestavy", poskozene.string()});
    EXPECT_EQ(b.Kod, kKonecNeprobehl) << b.Err;
    EXPECT_EQ(RadekNeprovedeni(b.Err).rfind(std::string(kNeprobehla) + " Sestava " + posledni.Vystup + " nebyla dokončena", 0),
              0u)
        << b.Err;
    EXPECT_NE(RadekNeprovedeni(b.Err).find("Tabulky ani sestavy nebyly uloženy."), std::string::npos) << b.Err;
    EXPECT_EQ(b.Out, "");
    EXPECT_TRUE(ObsahSlozky(FHome / sklad) == pred);
    EXPECT_EQ(zbyle(data), predJmena);

    const fs::path krok = FHome / "krok.txt";
    const pid_t pid = test::StartProcess([&] {
      db::ArmPauseAtLockStep("swap the summary tables in", krok);
      return SpustVDetskemProcesu(FHome.Path(), {"souhrny", "--z", data.string(), "--sestavy", sablony.string()},
                                  FHome / "souhrny");
    });
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "souhrny.err");
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    EXPECT_EQ(test::WaitForProcess(pid), kKonecZastaven) << test::ReadBytes(FHome / "souhrny.err");
    EXPECT_TRUE(ObsahSlozky(FHome / sklad) == pred);
    EXPECT_EQ(zbyle(data), predJmena);

    // With sound templates the same run replaces the earlier tables and reports: every table holds what
    // a run on the store's data alone writes (the two units' tables may agree in content, so their
    // bytes, which differ by the write time, prove nothing), and the last report is the store's.
    const TBeh r = Spust({"souhrny", "--z", data.string(), "--sestavy", sablony.string()});
    ASSERT_EQ(r.Kod, kKonecHotovo) << r.Err;
    EXPECT_TRUE(ZaznamyTabulek(data / "vypocty") == vlastni);
    const std::string sestava = std::string(posledni.Vystup) + ".xlsx";
    const auto po = ObsahSlozky(data / "vypocty");
    ASSERT_EQ(po.count(sestava), 1u);
    EXPECT_NE(po.at(sestava), ObsahSlozky(FHome / "JINY" / "data" / "vypocty").at(sestava));
  }
}

// --- a stop while a source file is looked at

// An LHP 160 dBase file whose table another program holds locked: the command's look at the file waits
// for the lock, and the wait ends as the command line ends it (at its limit, "Ukončit příkaz"), once
// with SIGINT sent while it waits (the program held at the wait, the signal sent, the program let go
// on) and once without. Told as the stop it is, never as a file that cannot be read: 130 after the
// signal, 1 without; the store the file was to replace is as it was.
TEST_F(PrikazCile, AStopWhileAnLhp160FileIsLookedAtIsToldAsTheStop) {
  Sklad("LES", 12);
  const fs::path dbf = FHome / "lhp" / "STARA.DBF";
  {
    std::vector<db::TFieldDef> pole;
    for (int n = 1; n <= 65; ++n) pole.push_back({"D" + std::to_string(n), db::TFieldType::Alpha, 10});
    std::vector<db::TValue> radek;
    for (int n = 1; n <= 65; ++n) radek.push_back(db::TValue{std::string(n == 7 ? "5" : n == 1 ? "LHPXY" : "")});
    test::WriteTable(FSession, dbf, pole, 0, {radek});
  }
  const auto pred = ObsahSlozky(FHome / "LES");
  const db::TTableLock zamek(dbf, db::TLockMode::Exclusive);
  for (const bool signal : {true, false}) {
    SCOPED_TRACE(signal ? "SIGINT while it waits" : "no signal");
    const fs::path krok = FHome / "krok.txt";
    const pid_t pid = test::StartProcess([&] {
      db::SetLockWaitLimit(std::chrono::milliseconds(0));
      if (signal) db::ArmPauseAtLockStep("wait for a table", krok);
      return SpustVDetskemProcesu(FHome.Path(), {"lhp160", "--z", dbf.string(), "--do", Cesta("LES/data"), "--prepsat"},
                                  FHome / "lhp160");
    });
    ASSERT_GT(pid, 0);
    if (signal) {
      ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "lhp160.err");
      ASSERT_EQ(::kill(pid, SIGINT), 0);
      ASSERT_EQ(::kill(pid, SIGCONT), 0);
    }
    const int kod = test::WaitForProcess(pid);
    const std::string err = test::ReadBytes(FHome / "lhp160.err");
    EXPECT_EQ(kod, signal ? kKonecZastaven : kKonecNeprobehl) << err;
    const std::string duvod = RadekNeprovedeni(err);
    EXPECT_NE(duvod.find("\"" + dbf.string() + "\" drží zamčenou jiný program"), std::string::npos) << duvod;
    EXPECT_EQ(duvod.find("nelze číst"), std::string::npos) << duvod;
    EXPECT_EQ(test::ReadBytes(FHome / "lhp160.out"), "");
    EXPECT_TRUE(ObsahSlozky(FHome / "LES") == pred);
  }
}

// A code list of the store's ZUD folder whose table another program holds locked (the organisation
// level 3, the thinning percentages): a command that reads the code lists waits for the lock, and the
// wait ends as the command line ends it (at its limit, "Ukončit příkaz"). That ends the command, told
// as the lock it is: never a command that goes on without those code lists and ends 0 (an export
// written without them, summary tables of a unit without them, an import onto them). Whatever the
// command was to write is as it was.
TEST_F(PrikazCile, ACodeListAnotherProgramHoldsLockedEndsTheCommandThatReadsIt) {
  Sklad("LES", 12);
  Slozka(FHome / "jiny", 9);
  const fs::path zud = FHome / "LES" / "ZUD";
  // The optional code lists, made as their tables: a copy of another code list's table.
  for (const char* kopie : {"ORGUR3", "probir"})
    for (const char* pripona : {".DB", ".PX"})
      if (fs::exists(sys::FindNoCase(zud / (std::string("ORGUR2") + pripona))))
        fs::copy_file(sys::FindNoCase(zud / (std::string("ORGUR2") + pripona)), zud / (std::string(kopie) + pripona));
  // The store's files but the lock files (the test's lock is in ZUD's).
  const auto obsah = [&] {
    auto o = ObsahSlozky(FHome / "LES");
    std::erase_if(o, [](const auto& s) { return fs::path(s.first).extension() == ".lck"; });
    return o;
  };
  const auto pred = obsah();
  const std::vector<std::string> exportuj = {"export", "--z", Cesta("LES/data"), "--do", Cesta("OUT")},
                                  souhrny = {"souhrny", "--z", Cesta("LES/data")},
                                  importuj = {"import", "--z", Cesta("jiny"), "--do", Cesta("LES/data"), "--prepsat"};
  // The thinning percentages are no code list of the summary tables.
  for (const auto& [tabulka, prikazy] : {std::pair{"ORGUR3.DB", std::vector{exportuj, souhrny, importuj}},
                                          std::pair{"probir.DB", std::vector{exportuj, importuj}}}) {
    const db::TTableLock zamek(zud / tabulka, db::TLockMode::Exclusive);
    for (const std::vector<std::string>& prikaz : prikazy) {
      SCOPED_TRACE(std::string(tabulka) + ", " + prikaz.front());
      const pid_t pid = test::StartProcess([&] {
        db::SetLockWaitLimit(std::chrono::milliseconds(0));
        return SpustVDetskemProcesu(FHome.Path(), prikaz, FHome / "prikaz");
      });
      ASSERT_GT(pid, 0);
      const int kod = test::WaitForProcess(pid);
      const std::string err = test::ReadBytes(FHome / "prikaz.err");
      EXPECT_EQ(kod, kKonecNeprobehl) << err;
      EXPECT_NE(RadekNeprovedeni(err).find(tabulka + std::string("\" drží zamčenou jiný program")), std::string::npos)
          << err;
      EXPECT_EQ(test::ReadBytes(FHome / "prikaz.out"), "");
      EXPECT_FALSE(fs::exists(FHome / "OUT"));
      EXPECT_TRUE(obsah() == pred);
    }
  }
}

// --- appends

// A table's rows as pxlib, a reader that is not ours, reads them, and the index of a column.
struct TTabulkaPx {
  std::vector<std::string> Sloupce;
  std::vector<db::TRecord> Radky;
  std::size_t Sloupec(const char* jmeno) const {
    for (std::size_t i = 0; i < Sloupce.size(); ++i)
      if (sys::SameTextAscii(Sloupce[i], jmeno)) return i;
    ADD_FAILURE() << "no column " << jmeno;
    return 0;
  }
};
TTabulkaPx CtiPx(const fs::path& data, const char* tabulka) {
  const auto px = test::paradox::ReadWithPxlib(sys::FindNoCase(data / tabulka), sys::TCodePage::Cp1250, false);
  TTabulkaPx t;
  for (const db::TFieldDef& f : px.Fields) t.Sloupce.push_back(f.Name);
  t.Radky = px.Records;
  return t;
}

// The header row's ID given anew, and the link of every compartment to it, as a store made elsewhere
// holds them (our import leaves the ID the folder's unit has).
void DejHlavickuId(db::TSession& s, const fs::path& data, std::int64_t id) {
  for (const auto& [tabulka, sloupec] : {std::pair{"LHC.DB", "ID"}, std::pair{"ODDELENI.DB", "VAZBA"}}) {
    db::TTable t(s);
    t.SetTableName(sys::FindNoCase(data / tabulka).string());
    t.Open();
    for (;;) {
      t.First();
      while (!t.Eof() && t.FieldByName(sloupec).AsInteger() == id) t.Next();
      if (t.Eof()) break;
      t.Edit();
      t.FieldByName(sloupec).SetAsInteger(id);
      t.Post();
    }
    t.Close();
  }
}

// An append into a store of compartments 1 to 5 whose header has ID 1, by every command that appends:
// an exchange folder of another unit holding 3 and 5 among its own (the question what to do with them
// is not answered by an option: refused, naming it, nothing written), a VUZ 97 store, LHP 160 records
// and an IDC unit (the numbers the store holds are refused and named, the rest appended). The header
// row stays the store's whole (its ID, the unit's code, name and plan dates), every compartment keeps
// its link to it and no number is in the store twice.
TEST_F(PrikazCile, AnAppendKeepsTheStoresHeaderAndNeverDoublesACompartment) {
  const auto jednotka = [](int porostu, std::int32_t kod, const char* od, const char* doKdy) {
    test::TExchangeFolderOptions m;
    m.Stands = porostu;
    m.LhcKod = kod;
    m.LhpOd = od;
    m.LhpDo = doKdy;
    return m;
  };
  const test::TExchangeFolderSummary sklad = Slozka(FHome / "vlastni", jednotka(40, 512004, "01.01.2021", "31.12.2030"));
  ASSERT_EQ(std::set<std::int32_t>(sklad.Odd.begin(), sklad.Odd.end()), (std::set<std::int32_t>{1, 2, 3, 4, 5}));
  ASSERT_EQ(Spust({"import", "--z", Cesta("vlastni"), "--do", Cesta("VZOR/data")}).Kod, kKonecHotovo);
  DejHlavickuId(FSession, FHome / "VZOR" / "data", 1);

  // The sources: another unit's exchange folder (compartments 1 to 7), VUZ 97 store, records, IDC unit.
  const test::TExchangeFolderSummary ciziSlozka = Slozka(FHome / "cizi", jednotka(56, 957892, "01.01.1997", "31.12.2006"));
  ASSERT_TRUE(std::count(ciziSlozka.Odd.begin(), ciziSlozka.Odd.end(), 3) && std::count(ciziSlozka.Odd.begin(), ciziSlozka.Odd.end(), 5));
  const test::TVuz97StoreSummary v97 =
      test::WriteVuz97Store(FSession, FHome / "T97" / "data", FHome / "T97" / "ZUD", test::TVuz97StoreOptions{7, 4711});
  test::TLhp160UnitOptions lhp;
  lhp.Stands = 28;
  const test::TLhp160UnitSummary vety = test::WriteLhp160Unit(FHome / "vety", lhp);
  ASSERT_EQ(Spust({"import", "--z", Cesta("cizi"), "--do", Cesta("IDCZDROJ/data")}).Kod, kKonecHotovo);
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("idc.sqlite")});
    test::VytvorSchemaIDC(d);
  }
  ASSERT_EQ(Spust({"idc", "--z", Cesta("IDCZDROJ/data"), "--do", Cesta("idc.sqlite")}).Kod, kKonecHotovo);

  std::vector<std::string> vetyArgs = {"lhp160"};
  for (const std::string& f : vety.Files) vetyArgs.insert(vetyArgs.end(), {"--z", (FHome / "vety" / f).string()});
  std::set<std::int32_t> oddVet(vety.Compartments.begin(), vety.Compartments.end());
  std::set<std::int32_t> odd97;
  for (int i = 1; i <= v97.Compartments; ++i) odd97.insert(i);

  struct TPripad {
    const char* Nazev;
    std::vector<std::string> Args;   // without --do and --pripojit
    bool Odmitnuto;                  // refused for the question, nothing written
    std::set<std::int32_t> Zdroj;    // the source's compartment numbers
  };
  const std::vector<TPripad> pripady = {
      {"exchange folder", {"import", "--z", Cesta("cizi")}, true,
       std::set<std::int32_t>(ciziSlozka.Odd.begin(), ciziSlozka.Odd.end())},
      {"VUZ 97", {"vuz97", "--z", Cesta("T97/data"), "--odkorneno", "NE"}, false, odd97},
      {"LHP 160", vetyArgs, false, oddVet},
      {"IDC", {"z-idc", "--z", Cesta("idc.sqlite"), "--lhc", "957892"}, false,
       std::set<std::int32_t>(ciziSlozka.Odd.begin(), ciziSlozka.Odd.end())},
  };
  const fs::path data = FHome / "LES" / "data";
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Nazev);
    fs::remove_all(FHome / "LES");
    fs::copy(FHome / "VZOR", FHome / "LES", fs::copy_options::recursive);
    const TTabulkaPx hlavickaPred = CtiPx(data, "LHC.DB");
    ASSERT_EQ(hlavickaPred.Radky.size(), 1u);
    ASSERT_EQ(hlavickaPred.Radky[0][hlavickaPred.Sloupec("ID")], db::TValue{std::int64_t{1}});
    const auto pred = ObsahSlozky(FHome / "LES");

    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--do", data.string(), "--pripojit"});
    const TBeh b = Spust(args);
    std::set<std::int32_t> drzena;
    for (const std::int32_t o : c.Zdroj)
      if (o >= 1 && o <= 5) drzena.insert(o);
    ASSERT_FALSE(drzena.empty());
    std::string seznam;
    for (const std::int32_t o : drzena) seznam += (seznam.empty() ? "" : ", ") + std::to_string(o);
    if (c.Odmitnuto) {
      EXPECT_EQ(b.Kod, kKonecCilDrziData) << b.Out;
      EXPECT_NE(b.Err.find("Oddělení už existuje"), std::string::npos) << b.Err;
      // The question, which is the reason the command ends with, names every compartment the store holds.
      const std::size_t duvod = b.Err.rfind("Operace neproběhla do konce.");
      ASSERT_NE(duvod, std::string::npos) << b.Err;
      EXPECT_NE(b.Err.find("už obsahují oddělení " + seznam + ". ", duvod), std::string::npos) << b.Err;
      EXPECT_EQ(ObsahSlozky(FHome / "LES") == pred, true);
      continue;
    }
    ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
    EXPECT_NE(b.Out.find("Cíl už obsahoval oddělení " + seznam + ", ta nebyla převedena."), std::string::npos) << b.Out;

    const TTabulkaPx hlavicka = CtiPx(data, "LHC.DB");
    EXPECT_EQ(hlavicka.Radky, hlavickaPred.Radky);
    const TTabulkaPx oddeleni = CtiPx(data, "ODDELENI.DB");
    std::multiset<std::int64_t> cisla;
    for (const db::TRecord& r : oddeleni.Radky) {
      cisla.insert(std::get<std::int64_t>(r[oddeleni.Sloupec("ODD")]));
      EXPECT_EQ(r[oddeleni.Sloupec("VAZBA")], db::TValue{std::int64_t{1}});
    }
    std::multiset<std::int64_t> ocekavana = {1, 2, 3, 4, 5};
    for (const std::int32_t o : c.Zdroj)
      if (drzena.count(o) == 0) ocekavana.insert(o);
    EXPECT_EQ(cisla, ocekavana);
  }
}

// --- folders a group of users shares

// The group the tests share folders with: the unprivileged user's own (that user acts as a planner of
// the group; the tests' user, root, as another).
constexpr gid_t kSkupina = 65534;

// A file's or folder's inode, owner, group and rights.
std::vector<unsigned long long> Vlastnosti(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return {st.st_ino, st.st_uid, st.st_gid, st.st_mode};
}

// Gives the folder and everything in it to the group, writable by it, each folder with the
// set-group-id bit, as an office keeps the folders its planners share.
void SdilejSeSkupinou(const fs::path& slozka) {
  const auto sdilej = [](const fs::path& p) {
    struct stat st {};
    ASSERT_EQ(::lstat(p.c_str(), &st), 0) << p;
    ASSERT_EQ(::lchown(p.c_str(), static_cast<uid_t>(-1), kSkupina), 0) << p;
    const mode_t skupina = S_ISDIR(st.st_mode) ? S_IRWXG | S_ISGID : S_IRGRP | S_IWGRP;
    if (!S_ISLNK(st.st_mode)) ASSERT_EQ(::chmod(p.c_str(), (st.st_mode & 0777) | skupina), 0) << p;
  };
  sdilej(slozka);
  for (const auto& e : fs::recursive_directory_iterator(slozka)) sdilej(e.path());
}

// Why a test of two users of one group cannot run here: they are the tests' user (root) and the
// unprivileged user, who must reach the test's folder.
std::string ProcNejdeSkupina(const fs::path& slozka) {
  if (::geteuid() != 0) return "two users of one group need the tests to run as root";
  return test::WhyUnprivilegedUserCannotReach({slozka});
}

// In a child process of the test, as the unprivileged user under the usual umask: the command as the
// program runs it, its output into `vystup` + ".out" / ".err" (in a folder that user may write).
int SpustJakoKolega(const fs::path& home, const std::vector<std::string>& args, const fs::path& vystup) {
  ::umask(022);
  if (!test::ActAsUnprivilegedUser()) return 200;
  return SpustVDetskemProcesu(home, args, vystup);
}

// A command of one planner killed while it holds the lock of a folder the group shares, made under the
// usual umask (022): the export folder (the export held once its files are written and the folder's
// catalogue is locked), and the store's folders and its ZUD folder (the summaries held once their sets
// are computed). Another planner of the group then exports into that folder and computes the store's
// summaries: the lock files the killed one left shut nobody out, and both end 0 with their results.
TEST_F(PrikazCile, ALockFileAKilledCommandLeftShutsOutNoOtherUserOfTheGroup) {
  Sklad("LES", 6);
  if (HasFatalFailure()) return;
  if (const std::string proc = ProcNejdeSkupina(FHome.Path()); !proc.empty()) GTEST_SKIP() << proc;
  ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vzor")}).Kod, kKonecHotovo);
  ASSERT_EQ(Spust({"souhrny", "--z", Cesta("LES/data")}).Kod, kKonecHotovo);
  const fs::path cil = FHome / "sdilena" / "OUT", vystupy = FHome / "vystupy", krok = FHome / "krok.txt";
  fs::create_directories(cil);
  fs::create_directories(vystupy);
  ASSERT_EQ(::chmod(vystupy.c_str(), 0777), 0);
  SdilejSeSkupinou(FHome / "sdilena");
  SdilejSeSkupinou(FHome / "LES");
  struct TPripad {
    const char* Krok;                  // where the first planner's command is killed
    std::vector<std::string> Prikaz;   // the command both run
    fs::path Zamek;                    // a lock file the killed one leaves
  };
  for (const TPripad& c : {TPripad{"swap the export in", {"export", "--z", Cesta("LES/data"), "--do", cil.string()}, cil / db::kFolderLockFile},
                           TPripad{"write the summary tables", {"souhrny", "--z", Cesta("LES/data")}, FHome / "LES" / "ZUD" / db::kFolderLockFile}}) {
    SCOPED_TRACE(c.Krok);
    const pid_t pid = test::StartProcess([&] {
      ::umask(022);
      db::ArmPauseAtLockStep(c.Krok, krok);
      return SpustVDetskemProcesu(FHome.Path(), c.Prikaz, vystupy / "zabity");
    });
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(vystupy / "zabity.err");
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    EXPECT_EQ(test::WaitForProcess(pid), 128 + SIGKILL);
    ASSERT_TRUE(fs::exists(c.Zamek));
    const std::vector<int> kody = test::RunInProcesses(1, [&](int) { return SpustJakoKolega(FHome.Path(), c.Prikaz, vystupy / "kolega"); });
    EXPECT_EQ(kody, std::vector<int>{kKonecHotovo}) << test::ReadBytes(vystupy / "kolega.err");
  }
  for (const char* soubor : {"PP.FST", "LHC.FST", "MAJ.FST"})
    EXPECT_EQ(test::ReadBytes(cil / soubor), test::ReadBytes(FHome / "vzor" / soubor)) << soubor;
}

// The summaries of a store that planners of one group share, run by another planner of the group:
// vypocty keeps its owner, group and rights (a group folder with the set-group-id bit), and what a
// colleague keeps there stays the colleague's, never copied: a report only the group may read and a
// file the runner may not read at all. The runner cannot put a new folder with all that in place of
// the colleague's, so the run's tables go into the folder itself. A folder that is the runner's own,
// with the runner's own file, is replaced by a new one with its group and rights.
TEST_F(PrikazCile, SummariesKeepTheOwnerGroupAndRightsOfVypoctyAndAColleaguesFiles) {
  Sklad("LES", 12);
  if (HasFatalFailure()) return;
  if (const std::string proc = ProcNejdeSkupina(FHome.Path()); !proc.empty()) GTEST_SKIP() << proc;
  const fs::path data = FHome / "LES" / "data", vypocty = data / "vypocty", vystupy = FHome / "vystupy";
  ASSERT_EQ(Spust({"souhrny", "--z", data.string()}).Kod, kKonecHotovo);
  const auto vzor = ZaznamyTabulek(vypocty);
  ASSERT_FALSE(vzor.empty());
  fs::create_directories(vystupy);
  ASSERT_EQ(::chmod(vystupy.c_str(), 0777), 0);
  constexpr uid_t kKolega = 65534;
  struct TPripad {
    const char* Nazev;
    bool Kolegova;   // vypocty and the files in it are root's, else the runner's own
  };
  for (const TPripad& c : {TPripad{"a colleague's vypocty", true}, TPripad{"the runner's own vypocty", false}}) {
    SCOPED_TRACE(c.Nazev);
    std::vector<fs::path> soubory;
    if (c.Kolegova) {
      SdilejSeSkupinou(FHome / "LES" / "data");
      ASSERT_EQ(::chmod(vypocty.c_str(), 02775), 0);
      test::WriteBytes(vypocty / "sestava.xlsx", "kolegova sestava");
      test::WriteBytes(vypocty / "poznamky.txt", "jen pro kolegu");
      ASSERT_EQ(::chown((vypocty / "sestava.xlsx").c_str(), 0, kSkupina), 0);
      ASSERT_EQ(::chmod((vypocty / "sestava.xlsx").c_str(), 0640), 0);
      ASSERT_EQ(::chmod((vypocty / "poznamky.txt").c_str(), 0600), 0);
      soubory = {vypocty / "sestava.xlsx", vypocty / "poznamky.txt"};
    } else {
      for (const char* j : {"sestava.xlsx", "poznamky.txt"}) fs::remove(vypocty / j);
      ASSERT_EQ(::chown(data.c_str(), 0, 0), 0);
      ASSERT_EQ(::chmod(data.c_str(), 0777), 0);
      test::WriteBytes(vypocty / "moje.txt", "vlastni");
      ASSERT_EQ(::lchown(vypocty.c_str(), kKolega, kSkupina), 0);
      for (const auto& e : fs::directory_iterator(vypocty)) ASSERT_EQ(::lchown(e.path().c_str(), kKolega, kSkupina), 0);
      ASSERT_EQ(::chmod(vypocty.c_str(), 02775), 0);
      soubory = {vypocty / "moje.txt"};
    }
    const auto slozkaPred = Vlastnosti(vypocty);
    std::map<fs::path, std::pair<std::vector<unsigned long long>, std::string>> pred;
    for (const fs::path& f : soubory) pred[f] = {Vlastnosti(f), test::ReadBytes(f)};
    const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
      return SpustJakoKolega(FHome.Path(), {"souhrny", "--z", data.string()}, vystupy / "souhrny");
    });
    ASSERT_EQ(kody, std::vector<int>{kKonecHotovo}) << test::ReadBytes(vystupy / "souhrny.err");
    auto slozkaPo = Vlastnosti(vypocty);
    if (!c.Kolegova) slozkaPo[0] = slozkaPred[0];   // a new folder in its place
    EXPECT_EQ(slozkaPo, slozkaPred);
    for (const auto& [f, v] : pred) {
      EXPECT_EQ(Vlastnosti(f), v.first) << f;
      EXPECT_EQ(test::ReadBytes(f), v.second) << f;
    }
    EXPECT_EQ(ZaznamyTabulek(vypocty), vzor);
    std::vector<std::string> zbyle;
    for (const std::string& j : Jmena(data))
      if (j.rfind("vypocty", 0) == 0) zbyle.push_back(j);
    EXPECT_EQ(zbyle, std::vector<std::string>{"vypocty"});
    for (const std::string& j : Jmena(vypocty)) EXPECT_EQ(j.find('~'), std::string::npos) << j;
  }
}

// A stop (SIGINT, SIGTERM) that comes while an export writes its files, or once they are all written
// and the folder's catalogue is locked for the swap, before any file is replaced: the export ends 130
// and the folder is byte for byte as it was, without a temporary file of the stopped export.
TEST_F(PrikazCile, AnExportStoppedBeforeItsSwapEndsWith130AndLeavesTheFolderAsItWas) {
  DvaExporty(6, 4);
  if (HasFatalFailure()) return;
  const fs::path cil = FHome / "vymena", krok = FHome / "krok.txt";
  fs::copy(FHome / "stary", cil);
  const auto pred = ObsahSlozky(cil);
  for (const auto& [k, signal] : {std::pair{"write the export's data", SIGINT}, std::pair{"swap the export in", SIGTERM}}) {
    SCOPED_TRACE(k);
    const pid_t pid = test::StartProcess([&, k = k] {
      db::ArmPauseAtLockStep(k, krok);
      return SpustVDetskemProcesu(FHome.Path(), {"export", "--z", Cesta("LES/data"), "--do", cil.string()},
                                  FHome / "zastaveny");
    });
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test::WaitUntilStopped(pid)) << test::ReadBytes(FHome / "zastaveny.err");
    ASSERT_EQ(::kill(pid, signal), 0);
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    EXPECT_EQ(test::WaitForProcess(pid), kKonecZastaven) << test::ReadBytes(FHome / "zastaveny.err");
    EXPECT_NE(RadekNeprovedeni(test::ReadBytes(FHome / "zastaveny.err")), "");
    EXPECT_TRUE(test::ReadBytes(FHome / "zastaveny.out").empty());
    EXPECT_EQ(ObsahSlozky(cil), pred);
  }
}

// An import of an export folder whose last export was killed in the middle of the swap of its files
// (its commit record left, half of its files new): a user who may not write the folder, and so cannot
// finish or undo the swap, is refused, naming the record, with nothing made; the next import finishes
// the swap, as the next export would, and imports the new export whole. An import started while
// another program's export is held in the middle of its swap waits for it (held once it finds the
// folder locked) and imports that export whole.
TEST_F(PrikazCile, AnImportOfAHalfSwappedExportFolderReadsOneExportWhole) {
  DvaExporty(6, 4);
  if (HasFatalFailure()) return;
  const fs::path cil = FHome / "vymena", zaznamKroku = FHome / "kroky.txt", krok = FHome / "krok.txt";
  const auto pripravCil = [&] {
    fs::remove_all(cil);
    fs::copy(FHome / "stary", cil);
  };
  const auto exportuj = [&](const std::function<void()>& pripravHook) {
    return test::StartProcess([&, pripravHook] {
      pripravHook();
      return SpustVDetskemProcesu(FHome.Path(), {"export", "--z", Cesta("LES/data"), "--do", cil.string()},
                                  FHome / "export");
    });
  };
  pripravCil();
  ASSERT_EQ(test::WaitForProcess(exportuj([&] { db::RecordCommitSteps(zaznamKroku); })), kKonecHotovo);
  // The middle one of the renames of the export's files.
  std::vector<int> prejmenovani;
  {
    std::istringstream in(test::ReadBytes(zaznamKroku));
    int n = 0;
    for (std::string radek; std::getline(in, radek);)
      if (++n; radek.rfind("rename ", 0) == 0 && radek.find("commit") == std::string::npos) prejmenovani.push_back(n);
  }
  ASSERT_GE(prejmenovani.size(), 3u);
  const int uprostred = prejmenovani[prejmenovani.size() / 2];
  // What an import of the new export gives.
  ASSERT_EQ(Spust({"import", "--z", Cesta("vzor"), "--do", Cesta("REF/data")}).Kod, kKonecHotovo);
  const auto vzor = ZaznamyTabulek(FHome / "REF" / "data");

  pripravCil();
  ASSERT_EQ(test::WaitForProcess(exportuj([&] { db::ArmKillAtCommitStep(uprostred, krok); })), 128 + SIGKILL);
  ASSERT_TRUE(fs::exists(cil / "KATALOG.FST.commit"));
  const auto zabity = ObsahSlozky(cil);
  if (const std::string proc = ProcNejdeSkupina(FHome.Path()); proc.empty()) {
    const fs::path vystupy = FHome / "vystupy";
    fs::create_directories(vystupy);
    ASSERT_EQ(::chmod(vystupy.c_str(), 0777), 0);
    const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
      return SpustJakoKolega(FHome.Path(), {"import", "--z", cil.string(), "--do", (vystupy / "NOVY" / "data").string()},
                             vystupy / "kolega");
    });
    const std::string err = test::ReadBytes(vystupy / "kolega.err");
    EXPECT_EQ(kody, std::vector<int>{kKonecNeprobehl}) << err;
    EXPECT_NE(RadekNeprovedeni(err).find("\"KATALOG.FST.commit\""), std::string::npos) << err;
    EXPECT_EQ(ObsahSlozky(cil), zabity);
    EXPECT_FALSE(fs::exists(vystupy / "NOVY"));
  }
  const TBeh b = Spust({"import", "--z", cil.string(), "--do", Cesta("NOVY/data")});
  ASSERT_EQ(b.Kod, kKonecHotovo) << b.Err;
  EXPECT_EQ(ZaznamyTabulek(FHome / "NOVY" / "data"), vzor);
  EXPECT_FALSE(fs::exists(cil / "KATALOG.FST.commit"));

  pripravCil();
  const pid_t exportDrzeny = exportuj([&] { db::ArmPauseAtCommitStep(uprostred, krok); });
  ASSERT_TRUE(test::WaitUntilStopped(exportDrzeny)) << test::ReadBytes(FHome / "export.err");
  const fs::path krokImportu = FHome / "krokImportu.txt";
  const pid_t import = test::StartProcess([&] {
    db::ArmPauseAtLockStep("wait for a table", krokImportu);
    return SpustVDetskemProcesu(FHome.Path(), {"import", "--z", cil.string(), "--do", Cesta("BEHEM/data")}, FHome / "import");
  });
  const bool cekal = test::WaitUntilStopped(import);
  ASSERT_EQ(::kill(exportDrzeny, SIGCONT), 0);
  EXPECT_EQ(test::WaitForProcess(exportDrzeny), kKonecHotovo) << test::ReadBytes(FHome / "export.err");
  if (cekal) ASSERT_EQ(::kill(import, SIGCONT), 0);
  EXPECT_EQ(test::WaitForProcess(import), kKonecHotovo) << test::ReadBytes(FHome / "import.err");
  EXPECT_TRUE(cekal) << "the import did not wait for the export's swap";
  EXPECT_EQ(ZaznamyTabulek(FHome / "BEHEM" / "data"), vzor);
}

// --- commands on stores that share one ZUD folder

// What a set of stores and exports holds, to compare one run with another: the rows of every table of
// each folder (absent folders left out) and the bytes of every other file.
std::map<std::string, std::string> StavSlozek(const std::vector<fs::path>& slozky, const fs::path& koren) {
  std::map<std::string, std::string> out;
  for (const fs::path& slozka : slozky) {
    std::error_code ec;
    if (!fs::is_directory(slozka, ec)) continue;
    for (const auto& e : fs::directory_iterator(slozka)) {
      const std::string jmeno = e.path().filename().string();
      if (!e.is_regular_file() || jmeno == db::kFolderLockFile || jmeno.rfind('~', 0) == 0) continue;
      const std::string klic = fs::relative(e.path(), koren).string();
      const std::string pripona = sys::UpperAscii(e.path().extension().string());
      if (pripona == ".DB") {
        out[klic] = test::paradox::RecordsAsText(e.path());
      } else if (pripona != ".PX" && pripona != ".MB" && !pripona.starts_with(".X") && !pripona.starts_with(".Y")) {
        out[klic] = test::ReadBytes(e.path());
      }
    }
  }
  return out;
}

// Commands on stores that share the ZUD folder of a store (import and lhp160 into a new store beside,
// import --prepsat into the store through a symbolic link, export, souhrny, porovnej, idc, z-idc into a
// new store beside) beside an import --prepsat of another unit (with another licence holder) into that
// store, which is held once it has written the new unit's code lists and before it commits its data
// (or, to be stopped by SIGTERM beside the commands that write, as it copies the store): each command
// waits for the import's hold of the ZUD folder (held at its wait; a command that does not wait fails
// here), the import goes on and ends 0 (or 130), and then the command ends 0. The stores, their ZUD folder and the
// exports are then those of the two run one after the other (the stopped import's left nothing): no
// code-list row of either lost, no data of one unit with code lists of the other.
TEST_F(PrikazCile, CommandsOnStoresOfOneZudFolderWaitForAnImportAndEndAsInOneOrder) {
  Sklad("LES", 12);
  Slozka(FHome / "jiny", 16);
  Slozka(FHome / "treti", 8);
  // The other unit's licence holder and first organisation level are its own.
  for (const auto& e : fs::directory_iterator(FHome / "jiny")) {
    std::string b = test::ReadBytes(e.path());
    for (std::size_t at = 0; (at = b.find("12345678", at)) != std::string::npos; at += 8) b.replace(at, 8, "87654321");
    test::WriteBytes(e.path(), b);
  }
  test::WriteBytes(FHome / "jiny" / "cis_052.FST",
                   test::ExchangeCodeListFile("ORG_UR1", {"LHC_KOD", "KOD", "POPIS"}, {{"123456", "1", "Poles\xA1 Jih"}}));
  fs::rename(FHome / "LES", FHome / "VZOR");
  const fs::path les = FHome / "LES", data = les / "data", export_ = FHome / "export";
  const std::vector<fs::path> stav = {data, les / "ZUD", les / "C", les / "L", les / "Z", data / "vypocty", export_};
  // An LHP 160 unit, and an IDC database file holding the store's unit, for the loads beside.
  test::TLhp160UnitOptions moznosti;
  moznosti.Stands = 8;
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", moznosti);
  std::vector<std::string> lhp160 = {"lhp160"};
  for (const std::string& f : lhp.Files) lhp160.insert(lhp160.end(), {"--z", (FHome / "vety" / f).string()});
  // The description files chosen from a folder apart: beside the records they would describe the stands
  // already, and each record chosen again would be named.
  fs::create_directories(FHome / "popisy");
  for (const std::string& f : lhp.DescriptionFiles) {
    fs::rename(FHome / "vety" / f, FHome / "popisy" / f);
    lhp160.insert(lhp160.end(), {"--tlh", (FHome / "popisy" / f).string()});
  }
  lhp160.insert(lhp160.end(), {"--do", (les / "L").string()});
  const auto databaze = [&](const fs::path& soubor) {
    fs::remove(soubor);
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, soubor.string()});
    test::VytvorSchemaIDC(d);
  };
  databaze(FHome / "zdroj.sqlite");
  ASSERT_EQ(Spust({"idc", "--z", (FHome / "VZOR" / "data").string(), "--do", Cesta("zdroj.sqlite")}).Kod, kKonecHotovo);
  const std::vector<std::string> import = {"import", "--z", Cesta("jiny"), "--do", data.string(), "--prepsat"};
  struct TPripad {
    const char* Nazev;
    std::vector<std::string> Prikaz;
  };
  const std::vector<TPripad> pripady = {
      {"import into a new store beside", {"import", "--z", Cesta("treti"), "--do", (les / "C").string()}},
      {"import --prepsat through a symbolic link", {"import", "--z", Cesta("treti"), "--do", (les / "odkaz").string(), "--prepsat"}},
      {"export", {"export", "--z", data.string(), "--do", export_.string()}},
      {"souhrny", {"souhrny", "--z", data.string()}},
      {"porovnej", {"porovnej", data.string(), (FHome / "VZOR" / "data").string()}},
      {"lhp160 into a new store beside", lhp160},
      {"idc", {"idc", "--z", data.string(), "--do", Cesta("idc.sqlite")}},
      {"z-idc into a new store beside", {"z-idc", "--z", Cesta("zdroj.sqlite"), "--lhc", "123456", "--do", (les / "Z").string()}},
  };
  const auto znovu = [&] {
    fs::remove_all(les);
    fs::remove_all(export_);
    fs::copy(FHome / "VZOR", les, fs::copy_options::recursive);
    fs::create_directory_symlink("data", les / "odkaz");
    databaze(FHome / "idc.sqlite");
  };
  for (const bool zastaven : {false, true}) {
    for (const TPripad& c : test::SweepShare(pripady, zastaven ? 1 : 0, 2)) {
      // The stopped import beside the commands that write (what it made must stay theirs).
      if (zastaven && c.Prikaz[0] != "import" && c.Prikaz[0] != "lhp160" && c.Prikaz[0] != "z-idc") continue;
      SCOPED_TRACE(std::string(c.Nazev) + (zastaven ? ", the import stopped" : ""));
      // The serial order: the import (unless stopped), then the command.
      znovu();
      if (!zastaven) ASSERT_EQ(Spust(import).Kod, kKonecHotovo);
      const TBeh samotny = Spust(c.Prikaz);
      ASSERT_EQ(samotny.Kod, kKonecHotovo) << samotny.Err;
      const auto ocekavany = StavSlozek(stav, FHome.Path());
      const std::string vystup = samotny.Out;

      znovu();
      const fs::path krok = FHome / "krok.txt", krok2 = FHome / "krok2.txt";
      const pid_t a = test::StartProcess([&] {
        db::ArmPauseAtLockStep(zastaven ? "copy the store" : "commit the store", krok);
        return SpustVDetskemProcesu(FHome.Path(), import, FHome / "import");
      });
      ASSERT_GT(a, 0);
      ASSERT_TRUE(test::WaitUntilStopped(a)) << test::ReadBytes(FHome / "import.err");
      const pid_t b = test::StartProcess([&] {
        db::ArmPauseAtLockStep("wait for a table", krok2);
        return SpustVDetskemProcesu(FHome.Path(), c.Prikaz, FHome / "prikaz");
      });
      ASSERT_GT(b, 0);
      int skoncil = -1;
      const bool ceka = test::WaitUntilStopped(b, &skoncil);
      if (zastaven) ASSERT_EQ(::kill(a, SIGTERM), 0);
      ASSERT_EQ(::kill(a, SIGCONT), 0);
      EXPECT_EQ(test::WaitForProcess(a), zastaven ? kKonecZastaven : kKonecHotovo) << test::ReadBytes(FHome / "import.err");
      if (ceka) ASSERT_EQ(::kill(b, SIGCONT), 0);
      const int kod = ceka ? test::WaitForProcess(b) : skoncil;
      EXPECT_TRUE(ceka) << "the command did not wait for the import, held at: " << test::ReadBytes(krok);
      EXPECT_EQ(kod, kKonecHotovo) << test::ReadBytes(FHome / "prikaz.err");
      EXPECT_EQ(test::ReadBytes(FHome / "prikaz.out"), vystup);
      const auto po = StavSlozek(stav, FHome.Path());
      for (const auto& [soubor, obsah] : ocekavany)
        EXPECT_TRUE(po.count(soubor) && po.at(soubor) == obsah) << soubor;
      for (const auto& [soubor, obsah] : po) EXPECT_TRUE(ocekavany.count(soubor)) << soubor << " made";
    }
  }
}

// An import --prepsat of another unit (with another licence holder) into the store, killed once it has
// written the new unit's code lists into the ZUD folder and before its store is swapped in: a command
// that only reads the store (export, souhrny, porovnej), run next or started before the kill and held
// while it waits for the import's hold of the ZUD folder, reads the code lists as they were before the
// import, those of the data the store holds, and leaves the ZUD folder so, as the next write session
// does: its export, tables and comparison are those of the store left alone.
TEST_F(PrikazCile, AReaderAfterAnImportKilledBeforeItsStoreWasSwappedInReadsTheCodeListsOfTheStoresData) {
  Sklad("LES", 12);
  Slozka(FHome / "jiny", 16);
  for (const auto& e : fs::directory_iterator(FHome / "jiny")) {
    std::string b = test::ReadBytes(e.path());
    for (std::size_t at = 0; (at = b.find("12345678", at)) != std::string::npos; at += 8) b.replace(at, 8, "87654321");
    test::WriteBytes(e.path(), b);
  }
  fs::rename(FHome / "LES", FHome / "VZOR");
  const fs::path les = FHome / "LES", data = les / "data", export_ = FHome / "export";
  const std::vector<fs::path> stav = {data, les / "ZUD", data / "vypocty", export_};
  const auto znovu = [&] {
    fs::remove_all(les);
    fs::remove_all(export_);
    fs::copy(FHome / "VZOR", les, fs::copy_options::recursive);
    fs::create_directories(export_);
  };
  struct TPripad {
    const char* Nazev;
    std::vector<std::string> Prikaz;
  };
  const std::vector<TPripad> pripady = {
      {"export", {"export", "--z", data.string(), "--do", (export_ / "E").string()}},
      {"souhrny", {"souhrny", "--z", data.string()}},
      {"porovnej", {"porovnej", data.string(), (FHome / "VZOR" / "data").string(), "--csv", (export_ / "r.csv").string()}},
  };
  for (const bool cekal : {false, true}) {
    for (const TPripad& c : test::SweepShare(pripady, cekal ? 1 : 0, 2)) {
      SCOPED_TRACE(std::string(c.Nazev) + (cekal ? ", started before the kill" : ""));
      znovu();
      const TBeh samotny = Spust(c.Prikaz);
      ASSERT_EQ(samotny.Kod, kKonecHotovo) << samotny.Err;
      const auto ocekavany = StavSlozek(stav, FHome.Path());

      znovu();
      const fs::path krok = FHome / "krok.txt", krok2 = FHome / "krok2.txt";
      const pid_t import = test::StartProcess([&] {
        db::ArmPauseAtLockStep("commit the store", krok);
        return SpustVDetskemProcesu(FHome.Path(), {"import", "--z", Cesta("jiny"), "--do", data.string(), "--prepsat"},
                                    FHome / "import");
      });
      ASSERT_GT(import, 0);
      ASSERT_TRUE(test::WaitUntilStopped(import)) << test::ReadBytes(FHome / "import.err");
      pid_t ctenar = -1;
      if (cekal) {
        ctenar = test::StartProcess([&] {
          db::ArmPauseAtLockStep("wait for a table", krok2);
          return SpustVDetskemProcesu(FHome.Path(), c.Prikaz, FHome / "ctenar");
        });
        ASSERT_GT(ctenar, 0);
        ASSERT_TRUE(test::WaitUntilStopped(ctenar)) << test::ReadBytes(FHome / "ctenar.err");
      }
      ASSERT_EQ(::kill(import, SIGKILL), 0);
      ASSERT_EQ(test::WaitForProcess(import), 128 + SIGKILL);
      TBeh b;
      if (cekal) {
        ASSERT_EQ(::kill(ctenar, SIGCONT), 0);
        b = {test::WaitForProcess(ctenar), test::ReadBytes(FHome / "ctenar.out"), test::ReadBytes(FHome / "ctenar.err")};
      } else {
        b = Spust(c.Prikaz);
      }
      EXPECT_EQ(b.Kod, kKonecHotovo) << b.Err;
      EXPECT_EQ(b.Out, samotny.Out);
      const auto po = StavSlozek(stav, FHome.Path());
      for (const auto& [soubor, obsah] : ocekavany) EXPECT_TRUE(po.count(soubor) && po.at(soubor) == obsah) << soubor;
      for (const auto& [soubor, obsah] : po) EXPECT_TRUE(ocekavany.count(soubor)) << soubor << " made";
    }
  }
}

// A user who may only read the store and its ZUD folder exports the store, held while he writes the
// export: he holds the code lists too, through the folder itself, though no lock file is there for him
// to open or make. An import --prepsat of another unit started meanwhile waits for him at the ZUD
// folder (held at its wait) and commits once the export has ended; the export holds the old unit whole.
TEST_F(PrikazCile, AReaderWhoMayOnlyReadTheZudFolderHoldsItAgainstAnImport) {
  Sklad("LES", 12);
  Slozka(FHome / "jiny", 16);
  ASSERT_EQ(Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vzor")}).Kod, kKonecHotovo);
  const fs::path cil = FHome / "uzivatel", zud = FHome / "LES" / "ZUD";
  fs::create_directories(cil);
  test::GiveToUnprivilegedUser(cil);
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({cil, FHome / "LES" / "data", zud}); !proc.empty())
    GTEST_SKIP() << proc;
  ASSERT_FALSE(fs::exists(zud / db::kFolderLockFile));
  const fs::path krok = FHome / "krok.txt", krok2 = FHome / "krok2.txt";
  const pid_t ctenar = test::StartProcess([&] {
    if (!test::ActAsUnprivilegedUser()) return 2;
    db::ArmPauseAtLockStep("write the export's data", krok);
    return SpustVDetskemProcesu(FHome.Path(), {"export", "--z", Cesta("LES/data"), "--do", cil.string()},
                                FHome / "ctenar");
  });
  ASSERT_GT(ctenar, 0);
  if (!test::WaitUntilStopped(ctenar)) {
    const int kod = test::WaitForProcess(ctenar);
    if (kod == 2) GTEST_SKIP() << "cannot act as a user without rights";
    FAIL() << kod << " " << test::ReadBytes(FHome / "ctenar.err");
  }
  const pid_t import = test::StartProcess([&] {
    db::ArmPauseAtLockStep("wait for the code lists", krok2);
    return SpustVDetskemProcesu(FHome.Path(), {"import", "--z", Cesta("jiny"), "--do", Cesta("LES/data"), "--prepsat"},
                                FHome / "import");
  });
  ASSERT_GT(import, 0);
  const bool ceka = test::WaitUntilStopped(import);
  ASSERT_EQ(::kill(ctenar, SIGCONT), 0);
  EXPECT_EQ(test::WaitForProcess(ctenar), kKonecHotovo) << test::ReadBytes(FHome / "ctenar.err");
  EXPECT_TRUE(ceka) << "the import did not wait for the reader";
  if (ceka) ASSERT_EQ(::kill(import, SIGCONT), 0);
  EXPECT_EQ(test::WaitForProcess(import), kKonecHotovo) << test::ReadBytes(FHome / "import.err");
  for (const auto& [jmeno, bajty] : ObsahSlozky(FHome / "vzor")) EXPECT_EQ(test::ReadBytes(cil / jmeno), bajty) << jmeno;
}

}  // namespace dozizi::app::prikazovyradekcile_test
