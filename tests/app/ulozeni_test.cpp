// What a command that writes a store leaves, the built program run as a process on folders and stores
// the test generators wrote:
//  - the owner, group and rights of the store's folder a save puts in place, of the tables it rewrites
//    (the data tables and the ZUD folder's code lists), of the folders and files it makes (a new store,
//    its ZUD folder and ZUD.INI) and of the store's subfolders moved with the save, the program run as
//    the planners of one group run it: each as a user of his own, a member of the group, under his own
//    umask, in folders the group shares;
//  - the end of a save with a listing of a folder failing (strace failing the n-th directory read of
//    the run with EIO): the command is done (status 0, the store holds its data) or not (status 1, the
//    store as it was, the same folder); a planner's own files and folders are never lost; a failure
//    after the store was saved is told and the command ends done.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
#include "platform/db/table.h"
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
#include "zdrojeprikazu.h"

namespace dozizi::app::ulozeni_test {

namespace fs = std::filesystem;

// A planner: his user, his own group and the umask he works under; a member of the shared group too.
struct TPlanovac {
  uid_t Uid;
  gid_t Gid;
  mode_t Umask;
};

// A file's or folder's owner, group and rights (the set-group-id bit too).
struct TVlastnosti {
  uid_t Uid = 0;
  gid_t Gid = 0;
  mode_t Prava = 0;
  bool Slozka = false;
  bool operator==(const TVlastnosti&) const = default;
};
void PrintTo(const TVlastnosti& v, std::ostream* os) {
  *os << v.Uid << ":" << v.Gid << " " << std::oct << v.Prava << std::dec << (v.Slozka ? " folder" : "");
}

TVlastnosti Vlastnosti(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return {st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777), S_ISDIR(st.st_mode)};
}

// The entries below the folder (the folder itself as "") that are not the group's with the rights
// `slozky` (folders) and `soubory` (files), or (`vlastnici` given) whose owner is not the one given
// there, each with what it has; "" when there are none.
std::string Odchylky(const fs::path& slozka, gid_t skupina, mode_t slozky, mode_t soubory,
                     const std::map<std::string, TVlastnosti>& vlastnici = {}) {
  std::ostringstream out;
  std::vector<fs::path> vse{slozka};
  for (const auto& e : fs::recursive_directory_iterator(slozka)) vse.push_back(e.path());
  for (const fs::path& p : vse) {
    const TVlastnosti v = Vlastnosti(p);
    const std::string cesta = fs::relative(p, slozka).string();
    const auto vlastnik = vlastnici.find(cesta);
    if (v.Gid != skupina || v.Prava != (v.Slozka ? slozky : soubory) ||
        (vlastnik != vlastnici.end() && vlastnik->second.Uid != v.Uid)) {
      out << cesta << ": ";
      PrintTo(v, &out);
      out << "\n";
    }
  }
  return out.str();
}

// Every entry below the folder (the folder itself as ""), by its path relative to the folder.
std::map<std::string, TVlastnosti> VlastnostiStromu(const fs::path& slozka) {
  std::map<std::string, TVlastnosti> out{{"", Vlastnosti(slozka)}};
  for (const auto& e : fs::recursive_directory_iterator(slozka))
    out[fs::relative(e.path(), slozka).string()] = Vlastnosti(e.path());
  return out;
}

// The test's folder with its settings, and the exchange folders of the generators.
class Ulozeni : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  // An exchange folder of the generators (edition 2000), with the program's code lists its data name.
  void Slozka(const fs::path& slozka, int porostu) {
    test::TExchangeFolderOptions moznosti;
    moznosti.Stands = porostu;
    moznosti.Edition = 2000;
    test::WriteExchangeFolder(slozka, moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
  }

  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }

  test::TTestFolder FHome;
  db::TSession FSession;
};

class PravaUlozeni : public Ulozeni {
 protected:
  void SetUp() override {
    Ulozeni::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "planners of one group need the tests to run as root";
    const struct group* g = ::getgrnam("users");
    if (g == nullptr) GTEST_SKIP() << "no group \"users\" to share the folders with";
    FSkupina = g->gr_gid;
    FProgram = test::ProgramForUnprivilegedUser(DOZIZI_PROGRAM);
    if (const std::string proc = test::WhyUnprivilegedUserCannotReach({FProgram, FHome.Path()}); !proc.empty())
      GTEST_SKIP() << proc;
    FVystupy = FHome / "vystupy";
    fs::create_directories(FVystupy);
    ::chmod(FVystupy.c_str(), 0777);
  }

  // The program run by the planner (root runs as himself), its settings the test's folder.
  test::TProgramRun Spust(const TPlanovac& kdo, std::vector<std::string> args) {
    args.insert(args.end(), {"--nastaveni", FHome.Path().string()});
    const fs::path out = FVystupy / "beh.out", err = FVystupy / "beh.err";
    fs::remove(out);
    fs::remove(err);
    const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
      if (kdo.Uid != 0) {
        const gid_t skupiny[] = {FSkupina};
        if (::setgroups(1, skupiny) != 0 || ::setgid(kdo.Gid) != 0 || ::setuid(kdo.Uid) != 0) return 120;
      }
      ::umask(kdo.Umask);
      const pid_t pid = test::StartProgram(FProgram.string(), FHome.Path(), args, out, -1, err);
      return pid < 0 ? 121 : test::WaitForProcess(pid);
    });
    return {kody.at(0), test::ReadBytes(out), test::ReadBytes(err)};
  }

  // Gives the folder and all below it to the owner and the group, folders 2775, files 0664, as an
  // office keeps the folders its planners share.
  void Sdilej(const fs::path& slozka, uid_t vlastnik) const {
    const auto sdilej = [&](const fs::path& p) {
      ASSERT_EQ(::lchown(p.c_str(), vlastnik, FSkupina), 0) << p;
      ASSERT_EQ(::chmod(p.c_str(), fs::is_directory(fs::symlink_status(p)) ? 02775 : 0664), 0) << p;
    };
    sdilej(slozka);
    for (const auto& e : fs::recursive_directory_iterator(slozka)) sdilej(e.path());
  }

  gid_t FSkupina = 0;
  fs::path FProgram, FVystupy;
};

constexpr uid_t kVlastnik = 65534, kKolega = 65533;

// A store the group shares (2775, its tables and code lists 0664, all the group's), with the summaries'
// folder and a planner's own folder in it, saved again (import --prepsat) by its owner, root, under
// the usual umask and by a colleague of the group under umask 077 and 022: every folder and file of
// the store and its ZUD folder keeps its group and rights (and, by root, its owner), a table the save
// rewrote and a code list it filled again too, nothing is left beside the store, and the owner then
// computes the store's summaries and saves it again.
TEST_F(PravaUlozeni, ASaveKeepsTheGroupAndRightsOfTheStoreItsTablesAndItsSubfolders) {
  Slozka(FHome / "ishul", 8);
  const fs::path vzor = FHome / "vzor";
  const TPlanovac root{0, 0, 022};
  ASSERT_EQ(Spust(root, {"import", "--z", (FHome / "ishul").string(), "--do", (vzor / "data").string()}).Exit, 0);
  ASSERT_EQ(Spust(root, {"souhrny", "--z", (vzor / "data").string()}).Exit, 0);
  fs::create_directories(vzor / "data" / "moje");
  test::WriteBytes(vzor / "data" / "moje" / "poznamka.txt", "moje poznámka");
  struct TPripad {
    const char* Nazev;
    uid_t Vlastnik;
    TPlanovac Kdo;
  };
  const TPlanovac vlastnik{kVlastnik, kVlastnik, 022};
  for (const TPripad& c : {TPripad{"the owner, root, umask 022", 0, root},
                           TPripad{"a colleague, umask 077", kVlastnik, {kKolega, kKolega, 077}},
                           TPripad{"a colleague, umask 022", kVlastnik, {kKolega, kKolega, 022}}}) {
    SCOPED_TRACE(c.Nazev);
    const fs::path sdilena = FHome / "sdilena", les = sdilena / "LES", data = les / "data";
    fs::remove_all(sdilena);
    fs::create_directories(sdilena);
    fs::copy(vzor, les, fs::copy_options::recursive);
    {
      // A code list emptied, so that the save fills it again.
      db::TTable t(FSession);
      t.SetDatabaseName((les / "ZUD").string());
      t.SetTableName(sys::FindNoCase(les / "ZUD" / "MAJETKY.DB").filename().string());
      t.Open();
      t.DeleteAllRows();
      t.Close();
    }
    Sdilej(sdilena, c.Vlastnik);
    const auto pred = VlastnostiStromu(les);
    const auto majetky = Vlastnosti(sys::FindNoCase(les / "ZUD" / "MAJETKY.DB"));
    struct stat stMajetky {};
    ASSERT_EQ(::stat(sys::FindNoCase(les / "ZUD" / "MAJETKY.DB").c_str(), &stMajetky), 0);

    const test::TProgramRun b =
        Spust(c.Kdo, {"import", "--z", (FHome / "ishul").string(), "--do", data.string(), "--prepsat"});
    ASSERT_EQ(b.Exit, 0) << b.Err;
    struct stat po {};
    ASSERT_EQ(::stat(sys::FindNoCase(les / "ZUD" / "MAJETKY.DB").c_str(), &po), 0);
    EXPECT_NE(po.st_ino, stMajetky.st_ino) << "the code list was not rewritten";
    std::vector<std::string> vedle;
    for (const auto& e : fs::directory_iterator(sdilena)) vedle.push_back(e.path().filename().string());
    EXPECT_EQ(vedle, std::vector<std::string>{"LES"});
    EXPECT_EQ(Odchylky(les, FSkupina, 02775, 0664, c.Kdo.Uid == 0 ? pred : std::map<std::string, TVlastnosti>{}), "");
    const auto ted = VlastnostiStromu(les);
    for (const auto& [cesta, v] : pred) EXPECT_EQ(ted.count(cesta), 1u) << cesta << " is gone";
    EXPECT_EQ(test::ReadBytes(data / "moje" / "poznamka.txt"), "moje poznámka");
    if (c.Kdo.Uid == 0) EXPECT_EQ(Vlastnosti(sys::FindNoCase(les / "ZUD" / "MAJETKY.DB")), majetky);

    const test::TProgramRun s = Spust(vlastnik, {"souhrny", "--z", data.string()});
    EXPECT_EQ(s.Exit, 0) << s.Err;
    const test::TProgramRun i =
        Spust(vlastnik, {"import", "--z", (FHome / "ishul").string(), "--do", data.string(), "--prepsat"});
    EXPECT_EQ(i.Exit, 0) << i.Err;
  }
}

// A new store made by a colleague of the group under umask 077 in the folder the group shares: the
// store's folders, its ZUD folder, ZUD.INI and every table and code list are the group's (from the
// set-group-id folder) with the rights the shared folder gives the group, and the owner of the
// shared folder then saves the store again and computes its summaries.
TEST_F(PravaUlozeni, ANewStoreAColleagueMakesIsTheGroups) {
  Slozka(FHome / "ishul", 6);
  const fs::path sdilena = FHome / "sdilena", data = sdilena / "NOVY" / "data";
  fs::create_directories(sdilena);
  Sdilej(sdilena, kVlastnik);
  const TPlanovac kolega{kKolega, kKolega, 077}, vlastnik{kVlastnik, kVlastnik, 022};
  const test::TProgramRun b = Spust(kolega, {"import", "--z", (FHome / "ishul").string(), "--do", data.string()});
  ASSERT_EQ(b.Exit, 0) << b.Err;
  ASSERT_TRUE(fs::exists(sys::FindNoCase(sdilena / "NOVY" / "ZUD" / "ZUD.INI")));
  EXPECT_EQ(Odchylky(sdilena / "NOVY", FSkupina, 02775, 0664), "");
  const test::TProgramRun i = Spust(vlastnik, {"import", "--z", (FHome / "ishul").string(), "--do", data.string(), "--prepsat"});
  EXPECT_EQ(i.Exit, 0) << i.Err;
  const test::TProgramRun s = Spust(vlastnik, {"souhrny", "--z", data.string()});
  EXPECT_EQ(s.Exit, 0) << s.Err;
}

// A store of the group's folder that its owner keeps to himself (755), saved by a colleague of the
// group, who may replace the folder's entries but not write the store: refused, naming the store, with
// the store as it was and nothing beside it.
TEST_F(PravaUlozeni, AStoreAColleagueMayNotWriteIsNotReplaced) {
  Slozka(FHome / "ishul", 6);
  const fs::path sdilena = FHome / "sdilena", data = sdilena / "LES" / "data";
  const TPlanovac vlastnik{kVlastnik, kVlastnik, 022}, kolega{kKolega, kKolega, 022};
  fs::create_directories(sdilena);
  Sdilej(sdilena, kVlastnik);
  ASSERT_EQ(Spust(vlastnik, {"import", "--z", (FHome / "ishul").string(), "--do", data.string()}).Exit, 0);
  ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
  const auto pred = VlastnostiStromu(sdilena);
  const auto obsah = test::FolderContents(sdilena);
  const test::TProgramRun b =
      Spust(kolega, {"import", "--z", (FHome / "ishul").string(), "--do", data.string(), "--prepsat"});
  EXPECT_EQ(b.Exit, 1) << b.Err;
  EXPECT_NE(b.Err.find("\"" + data.string() + "\""), std::string::npos) << b.Err;
  EXPECT_TRUE(VlastnostiStromu(sdilena) == pred);
  EXPECT_TRUE(test::FolderContents(sdilena) == obsah);
}

// An office folder the group shares, with the sticky bit or without (3775, 2775): planner a (umask 022)
// imports a store into it, which makes the ZUD folder beside it, and a colleague b (umask 077 or 022)
// imports another store beside it: both end done, and every folder and file they made is the group's
// with the rights the office folder gives (folders 2775, files 0664), whatever their umask. Each then
// exports into one export folder there. With the sticky bit set on that folder by the office, b's
// export of a's files is refused, the folder as it was, and nothing of b's left in it.
TEST_F(PravaUlozeni, WhatPlannersMakeInAnOfficeFolderIsTheGroupsWhateverItsBitsAndTheirUmasks) {
  Slozka(FHome / "ishul", 4);
  const std::string ishul = (FHome / "ishul").string();
  const TPlanovac a{kVlastnik, kVlastnik, 022};
  struct TPripad {
    const char* Nazev;
    mode_t Kancelar;
    mode_t UmaskB;
  };
  int k = 0;
  for (const TPripad& c : {TPripad{"2775, b under umask 077", 02775, 077}, TPripad{"2775, b under umask 022", 02775, 022},
                           TPripad{"3775, b under umask 077", 03775, 077}, TPripad{"3775, b under umask 022", 03775, 022}}) {
    SCOPED_TRACE(c.Nazev);
    const fs::path kancelar = FHome / ("kancelar" + std::to_string(++k)), vystup = kancelar / "vystup";
    fs::create_directories(kancelar);
    Sdilej(kancelar, kVlastnik);
    ASSERT_EQ(::chmod(kancelar.c_str(), c.Kancelar), 0);
    const TPlanovac b{kKolega, kKolega, c.UmaskB};
    const test::TProgramRun ia = Spust(a, {"import", "--z", ishul, "--do", (kancelar / "A").string()});
    ASSERT_EQ(ia.Exit, 0) << ia.Err;
    const test::TProgramRun ib = Spust(b, {"import", "--z", ishul, "--do", (kancelar / "B").string()});
    EXPECT_EQ(ib.Exit, 0) << ib.Err;
    std::vector<std::string> jmena;
    for (const auto& e : fs::directory_iterator(kancelar)) jmena.push_back(e.path().filename().string());
    std::sort(jmena.begin(), jmena.end());
    EXPECT_EQ(jmena, (std::vector<std::string>{"A", "B", "ZUD"}));
    for (const char* slozka : {"A", "B", "ZUD"}) EXPECT_EQ(Odchylky(kancelar / slozka, FSkupina, 02775, 0664), "") << slozka;

    const test::TProgramRun ea = Spust(a, {"export", "--z", (kancelar / "A").string(), "--do", vystup.string()});
    ASSERT_EQ(ea.Exit, 0) << ea.Err;
    EXPECT_EQ(Odchylky(vystup, FSkupina, 02775, 0664), "");
    const test::TProgramRun eb = Spust(b, {"export", "--z", (kancelar / "B").string(), "--do", vystup.string()});
    EXPECT_EQ(eb.Exit, 0) << eb.Err;
    ASSERT_EQ(Spust(a, {"export", "--z", (kancelar / "A").string(), "--do", vystup.string()}).Exit, 0);

    ASSERT_EQ(::chmod(vystup.c_str(), 03775), 0);
    const auto pred = VlastnostiStromu(vystup);
    const auto obsah = test::FolderContents(vystup);
    const test::TProgramRun odmitnuty = Spust(b, {"export", "--z", (kancelar / "B").string(), "--do", vystup.string()});
    EXPECT_EQ(odmitnuty.Exit, 1) << odmitnuty.Err;
    EXPECT_TRUE(VlastnostiStromu(vystup) == pred) << odmitnuty.Err;
    EXPECT_TRUE(test::FolderContents(vystup) == obsah);
  }
}

// --- a listing that fails at the end of a save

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

class VypisyUlozeni : public Ulozeni {
 protected:
  test::TProgramRun Spust(const std::vector<std::string>& args) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--nastaveni", FHome.Path().string()});
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), a);
  }

  // The command under strace with these options.
  test::TProgramRun Strace(const std::vector<std::string>& volby, const std::vector<std::string>& prikaz) {
    std::vector<std::string> args = prikaz;
    args.insert(args.end(), {"--nastaveni", FHome.Path().string()});
    return test::RunProgram("/usr/bin/strace", FHome.Path(),
                            test::StraceArguments({"-f", "-qq"}, volby, DOZIZI_PROGRAM, args));
  }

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
  std::vector<std::string> lhp160 = test::ZalozZdrojePrikazu(FSession, FHome.Path(), 8);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul8"), "--do", Cesta("ZDROJ/data")}).Exit, 0);
  ASSERT_EQ(Spust({"idc", "--z", Cesta("ZDROJ/data"), "--do", Cesta("idc.sqlite")}).Exit, 0);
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

}  // namespace dozizi::app::ulozeni_test
