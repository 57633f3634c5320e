// Model files of forest elements: generations, pending copies, failed saves, the write lock of shared
// sets — in one process and between two processes with different computer names.
#include "model/sdileni.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "common/systemhelpers.h"
#include "model/lesnimnozina.h"
#include "model/vlastnosti.h"
#include "model_testutil.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

extern char** environ;

namespace dozizi::model::test {
namespace {

namespace fs = std::filesystem;

std::string Obsah(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Zapis(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Sets the computer name this process reports while in scope.
class TJmenoPocitace {
 public:
  explicit TJmenoPocitace(const char* jmeno) { ::setenv("DOZIZI_COMPUTERNAME", jmeno, 1); }
  ~TJmenoPocitace() { ::unsetenv("DOZIZI_COMPUTERNAME"); }
};

// A shared set of two elements with colours, saved writable with sharing on.
std::unique_ptr<TTestMN> SdilenaMnozina(const std::string& adresa) {
  auto mn = std::make_unique<TTestMN>("ROZ");
  mn->SetName("Rozhodnuti");
  mn->SetAdresaVelmu(adresa);
  mn->SetKontrolovatSdileni(true);
  auto* e = new TTestUroven();
  e->SetName("1");
  e->FHodnota = "BK";
  mn->AddElement(e);
  e->VlastnostiMNCreate();
  e->SetBarva("Hodnota", clAqua);
  Pridej(*mn, "2", "DB", 4);
  return mn;
}

class Sdileni : public TModelTest {
 protected:
  std::string Cesta(const std::string& jmeno) { return (FSlozka / jmeno).string(); }
  dozizi::test::TTestFolder FSlozka;
};

TEST_F(Sdileni, SaveRotatesGenerationsAndDropsTheOldest) {
  Zapis(FSlozka / "Rozhodnu.RUD", "hlavni");
  Zapis(FSlozka / "Rozhodnu1.RUD", "prvni");
  Zapis(FSlozka / "Rozhodnu3.RUD", "treti");
  auto mn = SdilenaMnozina(Cesta("Rozhodnu.RUD"));
  ASSERT_TRUE(UlozDoSouboru(mn.get(), Cesta("Rozhodnu.RUD"), 3));
  EXPECT_EQ(Obsah(FSlozka / "Rozhodnu1.RUD"), "hlavni");
  EXPECT_EQ(Obsah(FSlozka / "Rozhodnu2.RUD"), "prvni");
  EXPECT_FALSE(fs::exists(FSlozka / "Rozhodnu3.RUD"));
  std::unique_ptr<framework::TOwnerEntity> zpet(NactiPrvekZeSouboru(Cesta("Rozhodnu.RUD"), true));
  ASSERT_NE(zpet, nullptr);
  EXPECT_EQ(zpet->GetName(), "Rozhodnuti");
  // Nothing else is left in the folder (no temporary files).
  int pocet = 0;
  for ([[maybe_unused]] const auto& f : fs::directory_iterator(FSlozka.Path())) ++pocet;
  EXPECT_EQ(pocet, 3);
}

TEST_F(Sdileni, SetRoundTripKeepsPrefixAddressSwitchesAndColours) {
  auto mn = SdilenaMnozina("C:\\zud\\Rozhodnu.RUD");
  mn->SetNechavatJenJedenPrvek(false);
  ASSERT_TRUE(UlozDoSouboru(mn.get(), Cesta("r.RUD"), 0));
  dozizi::test::TScriptedUi ui;   // no question while loading
  std::unique_ptr<framework::TOwnerEntity> koren(NactiPrvekZeSouboru(Cesta("r.RUD"), true));
  auto* zpet = dynamic_cast<TTestMN*>(koren.get());
  ASSERT_NE(zpet, nullptr);
  EXPECT_EQ(zpet->GetPredponaName(), "ROZ");
  EXPECT_EQ(zpet->GetAdresaVelmu(), "C:\\zud\\Rozhodnu.RUD");
  EXPECT_TRUE(zpet->GetKontrolovatSdileni());
  EXPECT_FALSE(zpet->GetPouzeCteni());
  ASSERT_EQ(zpet->GetCount(), 2);
  auto* e = dynamic_cast<TTestUroven*>(zpet->prvekDleJmena("1"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->FHodnota, "BK");
  // The tracked set is found as the child named after its class, and keeps the colour.
  EXPECT_EQ(e->GetBarva("Hodnota"), clAqua);
  EXPECT_EQ(e->GetBarva("Cislo"), clInfoBk);
  EXPECT_EQ(zpet->prvekDleJmena("2")->GetPropertyLongIntByName("Cislo"), 4);
  for (const auto& m : ui.Messages()) ADD_FAILURE() << m;
}

// A save that fails while the file is written leaves the file and its generations as they were.
TEST_F(Sdileni, SaveFailingMidWriteLeavesTheOldFileAndGenerations) {
  Zapis(FSlozka / "Rozhodnu.RUD", "hlavni");
  Zapis(FSlozka / "Rozhodnu1.RUD", "prvni");
  Zapis(FSlozka / "Rozhodnu2.RUD", "druha");
  auto mn = SdilenaMnozina(Cesta("Rozhodnu.RUD"));
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Chyba při ukládání do bloku \"" + Cesta("Rozhodnu.RUD") + "\"  č.5");
  TTestPrvek::SelhatPriCteni = true;   // the second element's text cannot be read while writing
  const bool ulozeno = UlozDoSouboru(mn.get(), Cesta("Rozhodnu.RUD"), 3);
  TTestPrvek::SelhatPriCteni = false;
  EXPECT_FALSE(ulozeno);
  EXPECT_EQ(Obsah(FSlozka / "Rozhodnu.RUD"), "hlavni");
  EXPECT_EQ(Obsah(FSlozka / "Rozhodnu1.RUD"), "prvni");
  EXPECT_EQ(Obsah(FSlozka / "Rozhodnu2.RUD"), "druha");
  EXPECT_FALSE(fs::exists(FSlozka / "Rozhodnu3.RUD"));
  int pocet = 0;
  for ([[maybe_unused]] const auto& f : fs::directory_iterator(FSlozka.Path())) ++pocet;
  EXPECT_EQ(pocet, 3);
}

TEST_F(Sdileni, PathWithoutFullStopGetsLockAndGenerationsAppended) {
  // The test folder's own name holds a full stop: it must not count.
  ASSERT_NE(FSlozka.Path().string().find('.'), std::string::npos);
  const std::string cesta = Cesta("Rozhodnu");
  EXPECT_EQ(CestaZamku(cesta), cesta + ".UZI");
  EXPECT_EQ(CestaZamku("C:\\zud\\Rozhodnu.RUD"), "C:\\zud\\Rozhodnu.UZI");
  EXPECT_EQ(CestaZamku("C:\\data.old\\Rozhodnu"), "C:\\data.old\\Rozhodnu.UZI");
  auto mn = SdilenaMnozina(cesta);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(UlozDoSouboru(mn.get(), cesta, 2));
  EXPECT_TRUE(fs::exists(cesta));
  EXPECT_TRUE(fs::exists(cesta + "1"));
  EXPECT_TRUE(fs::exists(cesta + "2"));
  EXPECT_FALSE(fs::exists(cesta + "3"));
  TJmenoPocitace ja("PC-A");
  mn->SetPouzeCteni(false);
  EXPECT_EQ(common::CtiZIni(cesta + ".UZI", "Sdileni", "Prave_uziva", "?"), "PC-A");
}

TEST_F(Sdileni, NewerPendingCopyIsLoadedAndKeptOlderOneIsDeleted) {
  auto stara = SdilenaMnozina("a");
  stara->SetName("stara");
  auto nova = SdilenaMnozina("a");
  nova->SetName("nova");
  ASSERT_TRUE(UlozDoSouboru(stara.get(), Cesta("X.RUD"), 0));
  ASSERT_TRUE(UlozDoSouboru(nova.get(), Cesta("Xnn.RUD"), 0));
  const auto t = fs::last_write_time(FSlozka / "X.RUD");
  fs::last_write_time(FSlozka / "Xnn.RUD", t + std::chrono::seconds(5));
  {
    std::unique_ptr<framework::TOwnerEntity> e(NactiPrvekZeSouboru(Cesta("X.RUD"), true));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetName(), "nova");
    EXPECT_TRUE(fs::exists(FSlozka / "X.RUD"));
    EXPECT_TRUE(fs::exists(FSlozka / "Xnn.RUD"));
  }
  fs::last_write_time(FSlozka / "Xnn.RUD", t);   // equally old: deleted
  std::unique_ptr<framework::TOwnerEntity> e(NactiPrvekZeSouboru(Cesta("X.RUD"), true));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetName(), "stara");
  EXPECT_FALSE(fs::exists(FSlozka / "Xnn.RUD"));
}

TEST_F(Sdileni, SaveWithoutEndMarkerReadsBackTheSame) {
  auto mn = SdilenaMnozina("a");
  ASSERT_TRUE(UlozDoSouboru(mn.get(), Cesta("s.RUD"), 0));
  ASSERT_TRUE(UlozDoSouboruBezZakonceni(mn.get(), Cesta("b.RUD"), 0));
  EXPECT_LT(fs::file_size(FSlozka / "b.RUD"), fs::file_size(FSlozka / "s.RUD"));
  std::unique_ptr<framework::TOwnerEntity> e(NactiPrvekZeSouboru(Cesta("b.RUD"), true));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetName(), "Rozhodnuti");
  EXPECT_EQ(e->GetCount(), 2);
}

TEST_F(Sdileni, MissingUnreadableAndWrongFiles) {
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Soubor \"" + Cesta("nic.RUD") + "\" neexistuje.")
      .ExpectMessage("Soubor \"" + Cesta("zly.RUD") + "\" nejde načíst jako RUD.");
  EXPECT_EQ(NactiPrvekZeSouboru(Cesta("nic.RUD"), false), nullptr);
  EXPECT_EQ(NactiPrvekZeSouboru(Cesta("nic.RUD"), true), nullptr);
  Zapis(FSlozka / "zly.RUD", "RUD0 poškozený");
  EXPECT_EQ(NactiPrvekZeSouboru(Cesta("zly.RUD"), true), nullptr);
  // The file's data are not there: a warning, never the information icon.
  EXPECT_EQ(ui.MessageKinds(), (std::vector<dozizi::ui::TMessageKind>{dozizi::ui::TMessageKind::Warning,
                                                                 dozizi::ui::TMessageKind::Warning}));
}

// Reading a file stores the address and switches as values: no question, no lock written at the
// address that came from the file; the protocol runs afterwards for the path loaded.
TEST_F(Sdileni, LoadingRunsNoLockProtocolForTheStoredAddress) {
  TJmenoPocitace ja("PC-A");
  const std::string cizi = Cesta("jinde.RUD");
  ZapisDrzitele(cizi, "PC-C");
  auto mn = SdilenaMnozina(cizi);   // writable, sharing on, address elsewhere
  ASSERT_TRUE(UlozDoSouboru(mn.get(), Cesta("Rozhodnu.RUD"), 0));
  const std::string zamekPred = Obsah(CestaZamku(cizi));
  {
    dozizi::test::TScriptedUi ui;   // fails on any question
    std::unique_ptr<framework::TOwnerEntity> e(NactiPrvekZeSouboru(Cesta("Rozhodnu.RUD"), true));
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(static_cast<TLesniMnozina*>(e.get())->GetPouzeCteni());
  }
  EXPECT_EQ(Obsah(CestaZamku(cizi)), zamekPred);
  EXPECT_FALSE(fs::exists(CestaZamku(Cesta("Rozhodnu.RUD"))));

  dozizi::test::TScriptedUi ui;
  std::unique_ptr<TLesniMnozina> sdilena(NactiMnozinuSeSdilenim(Cesta("Rozhodnu.RUD")));
  ASSERT_NE(sdilena, nullptr);
  EXPECT_EQ(sdilena->GetAdresaVelmu(), Cesta("Rozhodnu.RUD"));
  EXPECT_TRUE(sdilena->GetPouzeCteni());   // nobody holds its lock
  EXPECT_EQ(Obsah(CestaZamku(cizi)), zamekPred);
}

TEST_F(Sdileni, FreeLockMakesTheSetReadOnlyUntilClearedWithoutAQuestion) {
  TJmenoPocitace ja("PC-A");
  auto mn = SdilenaMnozina(Cesta("Rozhodnu.RUD"));
  ASSERT_TRUE(UlozDoSouboru(mn.get(), Cesta("Rozhodnu.RUD"), 0));
  ZapisDrzitele(Cesta("Rozhodnu.RUD"), "nikdo");
  dozizi::test::TScriptedUi ui;
  std::unique_ptr<TLesniMnozina> s(NactiMnozinuSeSdilenim(Cesta("Rozhodnu.RUD")));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->GetPouzeCteni());
  const std::string pred = Obsah(FSlozka / "Rozhodnu.RUD");
  s->SetNovyPrvek("3");
  EXPECT_FALSE(s->UlozDoVelmuPodleAdresy(3));   // read-only: nothing is saved
  EXPECT_EQ(Obsah(FSlozka / "Rozhodnu.RUD"), pred);
  s->SetPropertyStringByName("PouzeCteni", "False");   // as a script would
  EXPECT_FALSE(s->GetPouzeCteni());
  EXPECT_EQ(DrzitelZamku(Cesta("Rozhodnu.RUD")), "PC-A");
  EXPECT_TRUE(s->UlozDoVelmuPodleAdresy(3));
  EXPECT_TRUE(fs::exists(FSlozka / "Rozhodnu1.RUD"));
  s->SetPouzeCteni(true);   // gives the lock back
  EXPECT_EQ(DrzitelZamku(Cesta("Rozhodnu.RUD")), "nikdo");
}

TEST_F(Sdileni, UnsharedSetLoadedReadOnlyBecomesWritableWithoutALockFile) {
  auto mn = SdilenaMnozina(Cesta("Seznam.RUD"));
  mn->SetKontrolovatSdileni(false);
  ASSERT_TRUE(UlozDoSouboru(mn.get(), Cesta("Seznam.RUD"), 0));
  std::unique_ptr<TLesniMnozina> s(NactiMnozinuSeSdilenim(Cesta("Seznam.RUD")));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->GetPouzeCteni());
  s->SetPouzeCteni(false);
  EXPECT_FALSE(s->GetPouzeCteni());
  EXPECT_TRUE(s->UlozDoVelmuPodleAdresy(1));
  EXPECT_FALSE(fs::exists(CestaZamku(Cesta("Seznam.RUD"))));
}

// --- two workstations: the second one is this test binary run again with another computer name.

// Runs the helper below in a new process as computer `pocitac`; answers its exit status.
int SpustPomocnika(const std::string& pocitac, const std::string& akce, const std::string& cesta) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    if (s.rfind("DOZIZI_COMPUTERNAME=", 0) != 0 && s.rfind("DOZIZI_POMOCNIK_", 0) != 0) env.push_back(s);
  }
  env.push_back("DOZIZI_COMPUTERNAME=" + pocitac);
  env.push_back("DOZIZI_POMOCNIK_AKCE=" + akce);
  env.push_back("DOZIZI_POMOCNIK_CESTA=" + cesta);
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string exe = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=SdileniPomocnik.Akce";
  char* argv[] = {exe.data(), filter.data(), nullptr};
  // The helper's test report stays out of this test's output.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SdileniPomocnik : public TModelTest {};

// The other workstation. "vezmi": load the shared set, take the write right (no question: the lock is
// free) and save. "uloz": load, try to take the write right (the silent seam answers "Ne") and to
// save; the set must stay read-only and nothing must be written.
TEST_F(SdileniPomocnik, Akce) {
  const char* akce = std::getenv("DOZIZI_POMOCNIK_AKCE");
  const char* cesta = std::getenv("DOZIZI_POMOCNIK_CESTA");
  if (!akce || !cesta) GTEST_SKIP() << "run by the two-workstation tests only";
  std::unique_ptr<TLesniMnozina> s(NactiMnozinuSeSdilenim(cesta));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->GetPouzeCteni());
  if (std::string(akce) == "vezmi") {
    s->SetPouzeCteni(false);
    ASSERT_FALSE(s->GetPouzeCteni());
    s->SetNovyPrvek("od-B");
    ASSERT_TRUE(s->UlozDoVelmuPodleAdresy(3));
  } else {
    s->SetPouzeCteni(false);
    ASSERT_TRUE(s->GetPouzeCteni());
    ASSERT_FALSE(s->UlozDoVelmuPodleAdresy(3));
  }
}

TEST_F(Sdileni, TwoWorkstationsShareOneFileThroughItsLock) {
  const std::string cesta = Cesta("Rozhodnu.RUD");
  {
    auto mn = SdilenaMnozina(cesta);
    ASSERT_TRUE(UlozDoSouboru(mn.get(), cesta, 3));
  }
  // PC-B takes the write right and saves.
  ASSERT_EQ(SpustPomocnika("PC-B", "vezmi", cesta), 0);
  EXPECT_EQ(DrzitelZamku(cesta), "PC-B");

  TJmenoPocitace ja("PC-A");
  dozizi::test::TScriptedUi ui;
  ui.ExpectYesNoAll("je uživatelem \"PC-B\" již otevřen pro zápis.", ui::TAnswer::No)
      .ExpectYesNoAll("Pokud jej přepišete, nemusí se zapsat některé změny. Chcete přesto zapsat?", ui::TAnswer::Yes);
  std::unique_ptr<TLesniMnozina> s(NactiMnozinuSeSdilenim(cesta));
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->prvekDleJmena("od-B"), nullptr);   // PC-B's save
  EXPECT_TRUE(s->GetPouzeCteni());
  s->SetPouzeCteni(false);   // asked: "Ne" keeps it read-only
  EXPECT_TRUE(s->GetPouzeCteni());
  EXPECT_EQ(DrzitelZamku(cesta), "PC-B");
  s->SetPouzeCteni(false);   // asked again: "Ano" takes the write right over
  EXPECT_FALSE(s->GetPouzeCteni());
  EXPECT_EQ(DrzitelZamku(cesta), "PC-A");
  s->SetNovyPrvek("od-A");
  ASSERT_TRUE(s->UlozDoVelmuPodleAdresy(3));
  const std::string ulozeno = Obsah(cesta);

  // PC-B now finds PC-A in the lock, is asked, answers no, and writes nothing.
  EXPECT_EQ(SpustPomocnika("PC-B", "uloz", cesta), 0);
  EXPECT_EQ(DrzitelZamku(cesta), "PC-A");
  EXPECT_EQ(Obsah(cesta), ulozeno);
}

}  // namespace
}  // namespace dozizi::model::test
