// The owner, group and rights of what a command that writes a store leaves: the store's folder a save
// puts in place, the tables it rewrites (the data tables and the ZUD folder's code lists), the folders
// and files it makes (a new store, its ZUD folder and ZUD.INI) and the store's subfolders moved with
// the save. The built program runs as a process, as the planners of one group run it: each as a user of
// his own, a member of the group, under his own umask, in folders the group shares.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/processes.h"
#include "support/testfolder.h"

namespace dozizi::app::pravaulozeni_test {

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

class PravaUlozeni : public ::testing::Test {
 protected:
  void SetUp() override {
    common::DoplnSlozkuNastaveni(FSession, FHome.Path());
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

  // An exchange folder of the generators (edition 2000), with the program's code lists its data name.
  void Slozka(const fs::path& slozka, int porostu) {
    test::TExchangeFolderOptions moznosti;
    moznosti.Stands = porostu;
    moznosti.Edition = 2000;
    test::WriteExchangeFolder(slozka, moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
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

  test::TTestFolder FHome;
  db::TSession FSession;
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

}  // namespace dozizi::app::pravaulozeni_test
