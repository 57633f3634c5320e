// A store, or a store's vypocty, that a save killed between its two renames left moved aside, the
// built program run as a process under strace: every exchange of two folders' names refused (EXDEV, as
// on a file system that cannot swap two folders in one step), so that the save renames the old folder
// aside ("….stary") and then the new one into its place, and the program killed at that second rename.
//  - the next command of the computer, to read or to write, gives the old store its name back before
//    anything else, and so works on the store as it was;
//  - the next summaries give the old vypocty back where a person has made an empty one meanwhile, and
//    never delete the planner's file it holds where the new name holds a file of his too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/slozkanastaveni.h"
#include "platform/db/session.h"
#include "support/codelisttables.h"
#include "support/processes.h"
#include "support/testfolder.h"

namespace dozizi::app::odlozenyzdroj_test {

namespace fs = std::filesystem;

// One rename() the program made: its process and the two paths.
struct TPrejmenovani {
  std::string Proces, Z, Do;
};

class OdlozenyZdroj : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::RunProgram("/usr/bin/strace", FHome.Path(), {"-f", "-qq", "-o", "/dev/null", "/bin/true"}).Exit != 0)
      GTEST_SKIP() << "strace cannot trace here";
    common::DoplnSlozkuNastaveni(FSession, FHome.Path());
    test::WriteExchangeFolderWithCodeLists(FSession, FHome.Path(), FHome / "ishul", 8);
  }

  std::vector<std::string> Prikaz(std::vector<std::string> args) const {
    args.insert(args.end(), {"--nastaveni", FHome.Path().string()});
    return args;
  }
  test::TProgramRun Spust(const std::vector<std::string>& args) {
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), Prikaz(args));
  }
  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }

  // The command under strace, every exchange of two names refused with EXDEV; `zabit` > 0: the program
  // killed as it comes to its zabit-th rename() (which is not made). Answers the run and the renames
  // traced, in their order.
  test::TProgramRun Stopovane(const std::vector<std::string>& args, int zabit, std::vector<TPrejmenovani>* renames) {
    std::vector<std::string> volby = {"-e", "trace=rename,renameat2", "-e", "inject=renameat2:error=EXDEV"};
    if (zabit > 0) volby.insert(volby.end(), {"-e", "inject=rename:signal=SIGKILL:when=" + std::to_string(zabit)});
    const fs::path stopa = FHome / "stopa.txt";
    const test::TProgramRun b = test::RunProgram(
        "/usr/bin/strace", FHome.Path(),
        test::StraceArguments({"-f", "-qq", "-s", "4096", "-o", stopa.string()}, volby, DOZIZI_PROGRAM, Prikaz(args)));
    if (renames != nullptr) {
      renames->clear();
      std::ifstream in(stopa);
      for (std::string r; std::getline(in, r);) {
        const std::size_t at = r.find(" rename(\"");
        if (at == std::string::npos) continue;
        const std::size_t z = at + 9, konecZ = r.find('"', z);
        const std::size_t d = r.find('"', konecZ + 1) + 1, konecD = r.find('"', d);
        renames->push_back({r.substr(0, at), r.substr(z, konecZ - z), r.substr(d, konecD - d)});
      }
    }
    return b;
  }

  // The command killed between the two renames that put a new folder in place of `slozka` (the old one
  // moved aside to a name ending in `pripona`): found in a run of its own on a copy of the test's
  // folder, which is then as it was before. Answers the name the old folder was left under.
  fs::path ZabijMeziPrejmenovanimi(const std::vector<std::string>& args, const fs::path& slozka, const std::string& pripona) {
    const fs::path zaloha = FHome.Path().parent_path() / (FHome.Path().filename().string() + ".zaloha");
    fs::remove_all(zaloha);
    fs::copy(FHome.Path(), zaloha, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    std::vector<TPrejmenovani> renames;
    const test::TProgramRun cely = Stopovane(args, 0, &renames);
    EXPECT_EQ(cely.Exit, 0) << cely.Err;
    // strace counts the calls of each thread apart.
    int kolikaty = 0;
    std::string vlakno;
    for (const TPrejmenovani& r : renames)
      if (vlakno.empty() && fs::path(r.Z).filename() == slozka.filename() && r.Do.ends_with(pripona)) vlakno = r.Proces;
    for (const TPrejmenovani& r : renames) {
      if (r.Proces != vlakno) continue;
      ++kolikaty;
      if (fs::path(r.Z).filename() == slozka.filename() && r.Do.ends_with(pripona)) break;
    }
    if (!vlakno.empty()) ++kolikaty;   // the rename after it
    fs::remove_all(FHome.Path());
    fs::rename(zaloha, FHome.Path());
    if (vlakno.empty()) {
      std::string vypis;
      for (const TPrejmenovani& r : renames) vypis += r.Proces + " " + r.Z + " -> " + r.Do + "\n";
      ADD_FAILURE() << "the old folder was never moved aside; the renames:\n" << vypis << cely.Err;
      return {};
    }
    const test::TProgramRun zabity = Stopovane(args, kolikaty, nullptr);
    EXPECT_EQ(zabity.Exit, 128 + 9) << zabity.Err;
    fs::path odlozena;
    for (const auto& e : fs::directory_iterator(slozka.parent_path()))
      if (e.path().filename().string().ends_with(pripona)) odlozena = e.path();
    return odlozena;
  }

  test::TTestFolder FHome;
  db::TSession FSession;
};

// Every file of a store's folder but the lock files and the subfolders, with its bytes.
std::map<std::string, std::string> TabulkyZdroje(const fs::path& data) {
  std::map<std::string, std::string> out;
  for (const auto& [jmeno, obsah] : test::FolderContents(data))
    if (jmeno.find('/') == std::string::npos && !jmeno.ends_with(".lck")) out[jmeno] = obsah;
  return out;
}

// Each next command, reading the store or writing it: the old store has its name again before the
// command works on it, whole; a writing one leaves nothing of the killed save beside it.
TEST_F(OdlozenyZdroj, TheNextCommandGivesAStoreMovedAsideItsNameBackBeforeAnythingElse) {
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, 0);
  const fs::path data = FHome / "LES" / "data";
  const auto pred = TabulkyZdroje(data);
  ASSERT_FALSE(pred.empty());
  struct TPripad {
    const char* Nazev;
    std::vector<std::string> Prikaz;
    int Konec;
    bool Zapisuje;
  };
  const TPripad pripady[] = {
      {"export", {"export", "--z", Cesta("LES/data"), "--do", Cesta("vystup")}, 0, false},
      {"souhrny", {"souhrny", "--z", Cesta("LES/data")}, 0, false},
      // The store is back before the import meets it: its compartments are the folder's, so the import
      // names the question what to do with them and writes nothing (status 4).
      {"import --pripojit", {"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--pripojit"}, 4, true},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    const fs::path odlozena =
        ZabijMeziPrejmenovanimi({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--prepsat"}, data, ".stary");
    ASSERT_FALSE(odlozena.empty());
    ASSERT_FALSE(fs::exists(data)) << "the kill came after the new store took the name";
    const test::TProgramRun b = Spust(p.Prikaz);
    EXPECT_EQ(b.Exit, p.Konec) << b.Err;
    EXPECT_FALSE(fs::exists(odlozena)) << b.Err;
    ASSERT_TRUE(fs::is_directory(data)) << b.Err;
    EXPECT_EQ(TabulkyZdroje(data), pred) << b.Err;
    // A writing command also tidies the killed save's working folder (a reader leaves it to the next save).
    std::vector<std::string> zbyle;
    for (const auto& e : fs::directory_iterator(data.parent_path()))
      if (e.path().filename().string().starts_with("~")) zbyle.push_back(e.path().filename().string());
    if (p.Zapisuje) EXPECT_TRUE(zbyle.empty()) << zbyle.front();
  }
}

// A save killed between its two renames, and a person then makes the store's folder again with a file
// of his: the old store cannot come back under its name, and the next save beside it never takes it for
// rubbish: its tables stay, whole, beside the store, and the log names where.
TEST_F(OdlozenyZdroj, AStoreMovedAsideWhoseNameAPersonTookMeanwhileIsKept) {
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, 0);
  const fs::path data = FHome / "LES" / "data";
  const auto pred = TabulkyZdroje(data);
  const fs::path odlozena =
      ZabijMeziPrejmenovanimi({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--prepsat"}, data, ".stary");
  ASSERT_FALSE(odlozena.empty());
  ASSERT_FALSE(fs::exists(data)) << "the kill came after the new store took the name";
  fs::create_directory(data);
  test::WriteBytes(data / "poznamka.txt", "poznámka plánovače\r\n");
  const test::TProgramRun b = Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--prepsat"});
  EXPECT_EQ(b.Exit, 0) << b.Err;
  EXPECT_EQ(test::ReadBytes(data / "poznamka.txt"), "poznámka plánovače\r\n");
  ASSERT_TRUE(fs::is_directory(odlozena)) << b.Err;
  EXPECT_EQ(TabulkyZdroje(odlozena), pred) << b.Err;
  EXPECT_NE(b.Err.find(odlozena.string()), std::string::npos) << "not told where:\n" << b.Err;
}

// The summaries killed between the two renames of vypocty; a person then makes vypocty again, empty or
// with a file of his: the next summaries give the old vypocty back in place of the empty one, and
// never delete the planner's file the old one holds.
TEST_F(OdlozenyZdroj, TheNextSummariesNeverDeleteTheOldVypoctyAKilledRunMovedAside) {
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, 0);
  const fs::path data = FHome / "LES" / "data", vypocty = data / "vypocty";
  ASSERT_EQ(Spust({"souhrny", "--z", data.string()}).Exit, 0);
  test::WriteBytes(vypocty / "poznamka.txt", "poznámka plánovače\r\n");
  for (const bool sVlastnimSouborem : {false, true}) {
    SCOPED_TRACE(sVlastnimSouborem ? "vypocty made with a file" : "vypocty made empty");
    const fs::path odlozena = ZabijMeziPrejmenovanimi({"souhrny", "--z", data.string()}, vypocty, ".~stary");
    ASSERT_FALSE(odlozena.empty());
    ASSERT_FALSE(fs::exists(vypocty)) << "the kill came after the new set took the name";
    fs::create_directory(vypocty);
    if (sVlastnimSouborem) test::WriteBytes(vypocty / "moje.txt", "jiný soubor\r\n");
    const test::TProgramRun b = Spust({"souhrny", "--z", data.string()});
    EXPECT_EQ(b.Exit, 0) << b.Err;
    std::vector<fs::path> poznamky;
    for (const auto& e : fs::recursive_directory_iterator(data))
      if (e.path().filename() == "poznamka.txt") poznamky.push_back(e.path());
    ASSERT_EQ(poznamky.size(), 1u) << b.Err;
    EXPECT_EQ(test::ReadBytes(poznamky[0]), "poznámka plánovače\r\n");
    if (!sVlastnimSouborem) {
      EXPECT_EQ(poznamky[0], vypocty / "poznamka.txt");
      EXPECT_FALSE(fs::exists(odlozena));
    } else {
      EXPECT_EQ(test::ReadBytes(vypocty / "moje.txt"), "jiný soubor\r\n");
      EXPECT_NE(b.Err.find(poznamky[0].parent_path().string()), std::string::npos) << "not told where:\n" << b.Err;
      // The next round starts from a vypocty with the planner's file again.
      fs::rename(poznamky[0], vypocty / "poznamka.txt");
      fs::remove(vypocty / "moje.txt");
    }
  }
}

}  // namespace dozizi::app::odlozenyzdroj_test
