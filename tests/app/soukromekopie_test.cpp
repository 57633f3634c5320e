// soukromekopie_test.cpp — the private copies a command keeps in the system's temporary folder: the
// copy of an SQLite database in WAL mode that the user may only read (its folder takes no WAL index),
// a reading module's copies of a store's tables. What a killed command left there goes with the next
// command of the computer, before anything else; what a program that runs, another computer or another
// user keeps there stays. A copy that cannot be taken is told in Czech, naming the temporary folder or
// the file that cannot be read, the system's own words in the log. The built program runs as a child,
// as a planner runs it, killed by a tracer at a chosen moment of its copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/prikazovyradek.h"
#include "jednotkasql.h"
#include "platform/db/tablelock.h"
#include "support/exchangefolder.h"
#include "support/processes.h"
#include "support/vuz98store.h"

namespace dozizi::app::soukromekopie_test {

namespace fs = std::filesystem;

constexpr const char* kNeprobehla = "Operace neproběhla do konce.";
// The calls a file is copied by, read() or the system's own copy; SQLite reads its files by pread64.
const std::string kKopirovani = "read,copy_file_range,sendfile";

// The names in a folder, sorted; with `dolu` those below it too (relative to it).
std::vector<std::string> Jmena(const fs::path& slozka, bool dolu = false) {
  std::vector<std::string> out;
  std::error_code ec;
  if (dolu) {
    for (const auto& e : fs::recursive_directory_iterator(slozka, ec)) out.push_back(fs::relative(e.path(), slozka).string());
  } else {
    for (const auto& e : fs::directory_iterator(slozka, ec)) out.push_back(e.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The line of standard error that ends the command ("Operace neproběhla do konce. …"); empty when none.
std::string Konec(const std::string& err) {
  const std::size_t od = err.rfind(kNeprobehla);
  if (od == std::string::npos) return {};
  return err.substr(od, err.find('\n', od) - od);
}

bool StraceJde(const fs::path& home) {
  return fs::exists("/usr/bin/strace") &&
         test::RunProgram("/usr/bin/strace", home, {"-f", "-qq", "-o", "/dev/null", "/bin/true"}).Exit == 0;
}

class SoukromeKopie : public JednotkaSql {
 protected:
  void SetUp() override {
    JednotkaSql::SetUp();
    fs::create_directories(FTmp);
  }

  // Why a test that acts as a user without rights of his own cannot run here; "" when it can.
  std::string ProcNelzeJakoUzivatel() {
    if (::geteuid() != 0) return "needs root to act as a user without rights";
    FProgram = test::ProgramForUnprivilegedUser(DOZIZI_PROGRAM);
    return test::WhyUnprivilegedUserCannotReach({FProgram, FHome.Path()});
  }

  // An IDC database of unit 163700/1 in WAL mode, "jen-cteni/wal.sqlite", in a folder only root may
  // write (the settings folder and the rest given to the user without rights): the user may read it,
  // SQLite cannot make its WAL index beside it. With `sLogem` a log of a committed transaction lies
  // beside it ("-wal"), as a program killed after its commit leaves it.
  fs::path WalDatabaze(bool sLogem) {
    const fs::path vzor = JednotkaIdc("vzor.sqlite", 9, [](db::TSqlDatabase&) {});
    test::GiveToUnprivilegedUser(FHome.Path());
    const fs::path jen = FHome / "jen-cteni", soubor = jen / "wal.sqlite";
    fs::create_directories(jen);
    fs::copy_file(vzor, soubor);
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      EXPECT_EQ(d.Query("PRAGMA journal_mode = WAL").AsString(0, "journal_mode"), "wal");
      if (sLogem) {
        d.Query("PRAGMA wal_autocheckpoint = 0");
        d.Execute("create table Z_LOGU (A integer)");
        d.Execute("insert into Z_LOGU values (1)");
        // The database and its log as they are before the connection's end takes the log in.
        fs::copy_file(soubor, FHome / "db.kopie");
        fs::copy_file(soubor.string() + "-wal", FHome / "wal.kopie");
      }
    }
    if (sLogem) {
      fs::rename(FHome / "db.kopie", soubor);
      fs::rename(FHome / "wal.kopie", soubor.string() + "-wal");
    }
    fs::remove(soubor.string() + "-shm");
    EXPECT_EQ(::chown(jen.c_str(), 0, 0), 0);
    EXPECT_EQ(::chmod(jen.c_str(), 0755), 0);
    for (const auto& e : fs::directory_iterator(jen)) {
      EXPECT_EQ(::chown(e.path().c_str(), 0, 0), 0);
      EXPECT_EQ(::chmod(e.path().c_str(), 0644), 0);
    }
    return soubor;
  }

  // The program with `args` and the system's temporary folder FTmp, as the user without rights (or,
  // with `root`, as the tests' own user); under strace with its options `strace` when given.
  test::TProgramRun Spust(const std::vector<std::string>& args, const std::vector<std::string>& strace = {},
                          bool root = false) {
    const std::string program = root ? std::string(DOZIZI_PROGRAM) : FProgram.string();
    std::vector<std::string> a{"TMPDIR=" + FTmp.string()};
    if (strace.empty()) {
      a.push_back(program);
      a.insert(a.end(), args.begin(), args.end());
    } else {
      // Every call stops at the tracer (no --seccomp-bpf): only so does it tell a read by the file it
      // reads (-P) from the reads before it.
      a.insert(a.end(), {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null"});
      const std::vector<std::string> prostredi = test::StraceWithoutLeakCheck();
      a.insert(a.end(), prostredi.begin(), prostredi.end());
      a.insert(a.end(), strace.begin(), strace.end());
      a.push_back(program);
      a.insert(a.end(), args.begin(), args.end());
    }
    if (root) return test::RunProgram("/usr/bin/env", FHome.Path(), a);
    constexpr uid_t kNikdo = 65534;
    return test::RunProgramAs({kNikdo, kNikdo, {}, 022}, "/usr/bin/env", FHome.Path(), a);
  }

  // A store of the VUZ 98 layout, "STARY/data" (its ZUD folder beside it), whose tables a reading
  // module widens in copies of its own: the unit of an IDC database through z-idc, written anew.
  fs::path StarySklad() {
    const fs::path vzor = JednotkaIdc("vzor.sqlite", 9, [](db::TSqlDatabase&) {});
    const fs::path novy = FHome / "NOVY" / "data";
    EXPECT_EQ(Spust(ZIdc(vzor.string(), novy, false), {}, true).Exit, kKonecHotovo);
    const fs::path stary = FHome / "STARY" / "data";
    fs::create_directories(stary);
    test::WriteVuz98Store(FSession, novy, stary, test::TVydaniVuz98::Vuz98);
    fs::copy(FHome / "NOVY" / "ZUD", FHome / "STARY" / "ZUD", fs::copy_options::recursive);
    return stary;
  }

  const fs::path FTmp = FHome / "tmp";
  fs::path FProgram;
};

// --- what a killed command leaves

// z-idc of a WAL database the user may only read, killed (SIGKILL) while it copies the database's log
// into its private copy (at its first read of the log): the copy stays in the temporary folder. The next command (z-idc again) reads
// the unit and removes it before anything else: the temporary folder then holds nothing of either.
TEST_F(SoukromeKopie, AKilledZIdcsCopyOfAWalDatabaseGoesWithTheNextCommand) {
  if (const std::string proc = ProcNelzeJakoUzivatel(); !proc.empty()) GTEST_SKIP() << proc;
  if (!StraceJde(FHome.Path())) GTEST_SKIP() << "strace is missing or cannot trace here";
  const fs::path databaze = WalDatabaze(true);
  const std::string log = databaze.string() + "-wal";
  ASSERT_TRUE(fs::exists(log));
  const test::TProgramRun zabity =
      Spust(ZIdc(databaze.string(), FHome / "K" / "data", false),
            {"-P", log, "-e", "trace=" + kKopirovani, "-e", "inject=" + kKopirovani + ":signal=KILL:when=1"});
  EXPECT_NE(zabity.Exit, kKonecHotovo) << zabity.Err;
  const std::vector<std::string> zbylo = Jmena(FTmp, true);
  ASSERT_EQ(std::count_if(zbylo.begin(), zbylo.end(), [](const std::string& j) { return j.find("databaze.sqlite") != std::string::npos; }),
            2)
      << "the killed command left the copy of the database and the beginning of its log: " << ::testing::PrintToString(zbylo);

  const test::TProgramRun dalsi = Spust(ZIdc(databaze.string(), FHome / "D" / "data", false));
  EXPECT_EQ(dalsi.Exit, kKonecHotovo) << dalsi.Err;
  EXPECT_EQ(Jmena(FTmp), std::vector<std::string>{});
}

// A folder of the temporary folder named as a private folder is removed by the next command only when
// its program, a process of this computer and of this user, has ended: those of this test's process
// (it runs), of another computer's program, of another user's ended program, and the user's own folders
// of like names stay.
TEST_F(SoukromeKopie, TheNextCommandRemovesOnlyWhatItsOwnEndedProgramsLeft) {
  // Folders made by a program that then ends, each with a file in it, named as a program names its
  // temporary files.
  const auto odSkoncenehoProgramu = [&](const std::string& druh) {
    const fs::path jmeno = FHome / "jmeno.txt";
    const pid_t p = test::StartProcess([&]() -> int {
      const fs::path slozka = db::UniqueTempSibling(FTmp / druh, "");
      fs::create_directory(slozka);
      test::WriteBytes(slozka / "ETAZ.DB", "kopie");
      test::WriteBytes(jmeno, slozka.filename().string());
      return 0;
    });
    EXPECT_EQ(test::WaitForProcess(p), 0);
    return test::ReadBytes(jmeno);
  };
  const std::string skoncena = odSkoncenehoProgramu("dozizi-cteni");
  const std::string porovnani = odSkoncenehoProgramu("dozizi-porovnani");
  const std::string jinehoUzivatele = odSkoncenehoProgramu("dozizi-cteni");
  ASSERT_FALSE(skoncena.empty());
  // The same name of another computer: the part after ".~" up to the next "." names the computer.
  const std::size_t pocitac = skoncena.find(".~") + 2;
  const std::string jinehoPocitace =
      skoncena.substr(0, pocitac) + "jiny-pocitac" + skoncena.substr(skoncena.find('.', pocitac));
  fs::create_directory(FTmp / jinehoPocitace);
  test::WriteBytes(FTmp / jinehoPocitace / "ETAZ.DB", "kopie");
  if (::geteuid() == 0) ASSERT_EQ(::chown((FTmp / jinehoUzivatele).c_str(), 65534, 65534), 0);
  // This process runs.
  const fs::path bezi = db::UniqueTempSibling(FTmp / "dozizi-cteni", "");
  fs::create_directory(bezi);
  // The user's own.
  for (const char* vlastni : {"dozizi-cteni-Ab12Cd", "~dozizi-poznamky", "~dozizi-cteni.~moje"}) fs::create_directory(FTmp / vlastni);

  std::vector<std::string> zustat = Jmena(FTmp);
  std::erase(zustat, skoncena);
  std::erase(zustat, porovnani);
  if (::geteuid() != 0) std::erase(zustat, jinehoUzivatele);
  // Any command: one whose database is not there ends at once.
  const test::TProgramRun b =
      Spust(ZIdc((FHome / "neni.sqlite").string(), FHome / "K" / "data", false), {}, /*root=*/true);
  EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Err;
  EXPECT_EQ(Jmena(FTmp), zustat);
}

// A reading module's copies of a store's tables: `export` of a store of the VUZ 98 layout, whose
// tables the module widens in copies of its own, killed (SIGKILL) at its first read of ETAZ.DB, when it
// has copied PS.DB; the copies stay. The next export removes them before anything else and leaves the
// temporary folder empty.
TEST_F(SoukromeKopie, AKilledReadingModulesCopiesOfTablesGoWithTheNextCommand) {
  if (!StraceJde(FHome.Path())) GTEST_SKIP() << "strace is missing or cannot trace here";
  const fs::path stary = StarySklad();
  const std::vector<std::string> exportuj{"export", "--z", stary.string(), "--do", (FHome / "vymena").string()};
  const test::TProgramRun zabity =
      Spust(exportuj, {"-P", (stary / "ETAZ.DB").string(), "-e", "trace=" + kKopirovani, "-e", "inject=" + kKopirovani + ":signal=KILL:when=1"},
            true);
  EXPECT_NE(zabity.Exit, kKonecHotovo) << zabity.Err;
  const std::vector<std::string> zbylo = Jmena(FTmp, true);
  ASSERT_TRUE(std::any_of(zbylo.begin(), zbylo.end(), [](const std::string& j) { return j.ends_with("/PS.DB"); }))
      << "the killed export left its copies: " << ::testing::PrintToString(zbylo);

  fs::remove_all(FHome / "vymena");
  const test::TProgramRun dalsi = Spust(exportuj, {}, true);
  EXPECT_EQ(dalsi.Exit, kKonecHotovo) << dalsi.Err;
  EXPECT_EQ(Jmena(FTmp), std::vector<std::string>{});
}

// --- a copy that cannot be taken

// z-idc of a WAL database the user may only read, whose private copy cannot be taken: the temporary
// folder is full (a small file system of the test's own, filled), or the database's log cannot be read.
// The command ends 1 telling why in Czech, naming the temporary folder or the log; no login was asked
// for or refused; the system's own words are in the log ("Podrobnosti chyby"); the temporary folder
// holds nothing of the command.
TEST_F(SoukromeKopie, ACopyThatCannotBeTakenIsToldInCzechNamingThePlace) {
  if (const std::string proc = ProcNelzeJakoUzivatel(); !proc.empty()) GTEST_SKIP() << proc;
  const fs::path databaze = WalDatabaze(true);
  const std::string log = databaze.string() + "-wal";
  const std::string uvod = "Databázi \"" + databaze.string() +
                           "\" nelze číst: je v režimu WAL a do jejího adresáře nelze zapisovat, a její kopii, ze "
                           "které by ji program četl, ";
  const auto over = [&](const test::TProgramRun& b, const std::string& duvod, const std::vector<std::string>& zustat) {
    EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Err;
    EXPECT_EQ(Konec(b.Err), std::string(kNeprobehla) + " " + uvod + duvod) << b.Err;
    EXPECT_NE(b.Err.find("Podrobnosti chyby: "), std::string::npos) << b.Err;
    EXPECT_EQ(b.Err.find("Přihlášení"), std::string::npos) << b.Err;
    EXPECT_EQ(Jmena(FTmp), zustat);
  };
  {
    SCOPED_TRACE("a full temporary folder");
    const fs::path vysledek = FHome / "vysledek.txt";
    const auto kody = test::RunInProcesses(1, [&](int) {
      if (!test::MountSmallDisk(FTmp, 256 * 1024)) return 10;
      ::chmod(FTmp.c_str(), 01777);
      test::FillDisk(FTmp / "vypln", 0);
      const test::TProgramRun b = Spust(ZIdc(databaze.string(), FHome / "P" / "data", false));
      std::ofstream out(vysledek, std::ios::trunc);
      out << b.Exit << "\n";
      for (const std::string& j : Jmena(FTmp)) out << j << ";";
      out << "\n" << b.Err;
      return 0;
    });
    if (kody == std::vector<int>{10}) {
      std::cout << "no file system of the test's own can be mounted here: the full temporary folder is left out\n";
    } else {
      ASSERT_EQ(kody, std::vector<int>{0});
      std::ifstream in(vysledek);
      test::TProgramRun b;
      std::string jmena;
      in >> b.Exit;
      in.ignore(1);
      std::getline(in, jmena);
      b.Err.assign(std::istreambuf_iterator<char>(in), {});
      EXPECT_EQ(jmena, "vypln;");
      over(b,
           "v dočasném adresáři \"" + FTmp.string() +
               "\" nelze pořídit: na disku není volné místo. Uvolněte na disku místo (nebo proměnnou TMPDIR určete "
               "jiný dočasný adresář) a příkaz spusťte znovu.",
           {});
    }
  }
  {
    SCOPED_TRACE("a log the user may not read");
    ASSERT_EQ(::chmod(log.c_str(), 0600), 0);
    const test::TProgramRun b = Spust(ZIdc(databaze.string(), FHome / "L" / "data", false));
    over(b, "nelze pořídit: soubor \"" + log + "\" nelze číst: přístup odepřen.", {});
  }
}

// `export` of a store whose tables the reading module widens in copies of its own, with the temporary
// folder full (a small file system of the test's own, filled): the command ends 1 naming the table and
// the temporary folder, never the copy's own folder, which is gone; nothing of it is left there.
TEST_F(SoukromeKopie, AReadingModulesCopyThatCannotBeTakenNamesTheTemporaryFolder) {
  const fs::path stary = StarySklad();
  const fs::path vysledek = FHome / "vysledek.txt";
  const auto kody = test::RunInProcesses(1, [&](int) {
    if (!test::MountSmallDisk(FTmp, 256 * 1024)) return 10;
    test::FillDisk(FTmp / "vypln", 0);
    const test::TProgramRun b = Spust({"export", "--z", stary.string(), "--do", (FHome / "vymena").string()}, {}, true);
    std::ofstream out(vysledek, std::ios::trunc);
    out << b.Exit << "|";
    for (const std::string& j : Jmena(FTmp)) out << j << ";";
    out << "|" << Konec(b.Err);
    return 0;
  });
  if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
  ASSERT_EQ(kody, std::vector<int>{0});
  EXPECT_EQ(test::ReadBytes(vysledek),
            "1|vypln;|" + std::string(kNeprobehla) + " Kopii tabulky \"PS.DB\" (soubor \"" + (stary / "PS.DB").string() +
                "\"), ze které ji program čte, v dočasném adresáři \"" + FTmp.string() +
                "\" nelze pořídit: na disku není volné místo. Uvolněte na disku místo (nebo proměnnou TMPDIR určete "
                "jiný dočasný adresář) a příkaz spusťte znovu.");
}

// z-idc of a WAL database the user may only read while another program writes into it without a
// pause: each copy the command takes (its reads of the database slowed by a tracer, so that the writer
// commits while each runs) is of a database that changed meanwhile, and after its last try the command
// ends 1 telling so in Czech; the temporary folder holds nothing of it.
TEST_F(SoukromeKopie, ACopyOfADatabaseThatNeverStopsChangingIsToldInCzech) {
  if (const std::string proc = ProcNelzeJakoUzivatel(); !proc.empty()) GTEST_SKIP() << proc;
  if (!StraceJde(FHome.Path())) GTEST_SKIP() << "strace is missing or cannot trace here";
  const fs::path databaze = WalDatabaze(true);
  std::atomic<bool> konec{false};
  std::atomic<int> zapisu{0};
  db::TSqlDatabase pisar;
  pisar.Connect({db::TSqlAlias::TKind::Sqlite, databaze.string()});
  pisar.Query("PRAGMA wal_autocheckpoint = 0");
  // The writer's index of the log is its own: the user cannot use it, so SQLite cannot read the
  // database in place for him.
  ASSERT_EQ(::chmod((databaze.string() + "-shm").c_str(), 0600), 0);
  std::thread vlakno([&] {
    while (!konec) {
      pisar.Execute("insert into Z_LOGU values (2)");
      ++zapisu;
    }
  });
  const test::TProgramRun b = Spust(ZIdc(databaze.string(), FHome / "P" / "data", false),
                                    {"-P", databaze.string(), "-e", "trace=read", "-e", "inject=read:delay_enter=300000"});
  konec = true;
  vlakno.join();
  EXPECT_GT(zapisu.load(), 0);
  EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Err;
  EXPECT_EQ(Konec(b.Err), std::string(kNeprobehla) + " Databázi \"" + databaze.string() +
                              "\" nelze číst: je v režimu WAL a do jejího adresáře nelze zapisovat, a její kopii, ze "
                              "které by ji program četl, nelze pořídit celou: jiný program do databáze stále zapisuje. "
                              "Spusťte příkaz znovu, až zápis skončí.")
      << b.Err;
  EXPECT_EQ(b.Err.find("Přihlášení"), std::string::npos) << b.Err;
  EXPECT_EQ(Jmena(FTmp), std::vector<std::string>{});
}

}  // namespace dozizi::app::soukromekopie_test
