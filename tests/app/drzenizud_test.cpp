// The hold of a shared ZUD folder after a killed save, seen from outside: the commands run as the built
// program runs them, in child processes of the test held at the data layer's steps, on stores the test
// generators wrote, and everything the folders hold afterwards (every value of every table exact) is
// compared with serial runs of the commands that ended done in fresh copies.
//  - a save killed while other commands wait for the ZUD folder is settled by the first of them to take
//    it, before any reads or writes a code list, even while the killed program is not yet collected by
//    its parent; two waiters never wait for each other;
//  - a conversion into a store beside its source (one ZUD folder) runs through;
//  - a ZUD folder reached through a symbolic link is the folder it leads to.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/prikazovyradek.h"
#include "app/stavslozek.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/tablelock.h"
#include "platform/sys/text.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app::prikazovyradekcile_test {
int SpustVDetskemProcesu(const std::filesystem::path& home, const std::vector<std::string>& args,
                         const std::filesystem::path& vystup);
}  // namespace dozizi::app::prikazovyradekcile_test

namespace dozizi::app::drzenizud_test {

namespace fs = std::filesystem;
using prikazovyradekcile_test::SpustVDetskemProcesu;

using stavslozek::Rozdil;
using stavslozek::Stav;

class DrzeniZud : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  // An exchange folder of the generators (edition 2000) of the unit `kod`, its licence holder `olh`
  // (the generator's own when empty) and names of its own of the organisation levels 1 and 2 (`nazvy`).
  void Slozka(const char* jmeno, int porostu, std::int32_t kod, const std::string& olh, const std::string& nazvy) {
    const fs::path slozka = FHome / jmeno;
    test::TExchangeFolderOptions m;
    m.Edition = 2000;
    m.Stands = porostu;
    m.LhcKod = kod;
    test::WriteExchangeFolder(slozka, m);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka, forestunit::exchange::VydaniStandardu99());
    if (!olh.empty()) {
      for (const auto& e : fs::directory_iterator(slozka)) {
        std::string b = test::ReadBytes(e.path());
        for (std::size_t at = 0; (at = b.find("12345678", at)) != std::string::npos; at += 8) b.replace(at, 8, olh);
        test::WriteBytes(e.path(), b);
      }
    }
    if (!nazvy.empty()) {
      const std::string k = std::to_string(kod);
      test::WriteBytes(sys::FindNoCase(slozka / "cis_052.FST"),
                       test::ExchangeCodeListFile("ORG_UR1", {"LHC_KOD", "KOD", "POPIS"},
                                                  {{k, "1", "Spr\xE1va " + nazvy}, {k, "2", "Druh\xE1 " + nazvy},
                                                   {k, "3", "T\xF8" "et\xED " + nazvy}}));
      test::WriteBytes(sys::FindNoCase(slozka / "cis_053.FST"),
                       test::ExchangeCodeListFile("ORG_UR2", {"LHC_KOD", "KOD", "POPIS", "ORG_UR1"},
                                                  {{k, "11", "Rev\xEDr " + nazvy, "1"}, {k, "21", "Jin\xFD " + nazvy, "2"},
                                                   {k, "31", "Posledn\xED " + nazvy, "3"}}));
    }
  }

  // The units: u1 and u2 in the stores N/A and N/B beside N/ZUD, u3 (larger, of names of its own) to be
  // killed on the way, u4 (of names of its own) for a new store; kept as "vzor".
  void Zaklad() {
    Slozka("u1", 8, 111111, "", "");
    Slozka("u2", 6, 222222, "87654321", "");
    Slozka("u3", 12, 333333, "11223344", "Zabit\xE9ho");
    Slozka("u4", 4, 444444, "55667788", "Nov\xE9ho");
    ASSERT_EQ(Spust({"import", "--z", Cesta("u1"), "--do", Cesta("N/A")}).Exit, 0);
    ASSERT_EQ(Spust({"import", "--z", Cesta("u2"), "--do", Cesta("N/B")}).Exit, 0);
    fs::copy(FHome / "N", FHome / "vzor", fs::copy_options::recursive);
  }

  // A fresh copy of "vzor" as `kam`.
  void Znovu(const char* kam) {
    fs::remove_all(FHome / kam);
    fs::copy(FHome / "vzor", FHome / kam, fs::copy_options::recursive);
  }

  test::TProgramRun Spust(const std::vector<std::string>& args) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--nastaveni", FHome.Path().string()});
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), a);
  }

  // A command in a child process, held at the first pass of the step `krok` (none when empty).
  pid_t Drzeny(const std::vector<std::string>& args, const std::string& krok, const char* jmeno) {
    const fs::path hlaseni = FHome / (std::string(jmeno) + ".krok");
    return test::StartProcess([this, args, krok, hlaseni, jmeno] {
      if (!krok.empty()) db::ArmPauseAtLockStep(krok, hlaseni);
      return SpustVDetskemProcesu(FHome.Path(), args, FHome / jmeno);
    });
  }
  std::string Err(const char* jmeno) { return test::ReadBytes(FHome / (std::string(jmeno) + ".err")); }

  std::string Cesta(const std::string& relativni) const { return (FHome / relativni).string(); }

  test::TTestFolder FHome;
  db::TSession FSession;
};

// The import --prepsat of u3 into N/B held at a step of its commit (its code lists written into N/ZUD)
// and killed there while the commands of a row wait for the ZUD folder (each seen waiting); the killed
// program is collected by its parent only once they have ended, as a program's parent may be slow to.
// Each waiter ends done, and with the next reader (an export of N/B) every table of N, every value, is
// as the serial runs of the waiters leave it: after the killed import when it was killed once its
// store was swapped in, else as if it had never run. Nothing of the killed import is left.
TEST_F(DrzeniZud, AKilledSaveIsSettledByTheFirstWaiterBeforeAnyCodeListIsReadOrWritten) {
  Zaklad();
  const std::vector<std::string> importC = {"import", "--z", Cesta("u4"), "--do", Cesta("N/C")};
  const std::vector<std::string> exportB = {"export", "--z", Cesta("N/B"), "--do", Cesta("N/vymena")};
  const std::vector<std::string> souhrnyB = {"souhrny", "--z", Cesta("N/B")};
  const std::vector<std::string> importA = {"import", "--z", Cesta("u1"), "--do", Cesta("N/A"), "--prepsat"};
  struct TPripad {
    const char* Jmeno;
    const char* Krok;   // where the import is killed
    bool Ulozeno;       // its store had been swapped in
    std::vector<std::vector<std::string>> Cekajici;
  };
  const TPripad pripady[] = {
      {"an import waits, the save killed before its swap", "commit the store", false, {importC}},
      {"an import waits, the save killed after its swap", "swap the store in", true, {importC}},
      {"an export and souhrny wait", "commit the store", false, {exportB, souhrnyB}},
      {"an import and an export wait", "swap the store in", true, {importA, exportB}},
  };
  const std::vector<std::string> zabity = {"import", "--z", Cesta("u3"), "--do", Cesta("N/B"), "--prepsat"};
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Jmeno);
    // The serial runs in a copy of their own, with the same names: the killed import where it was
    // saved, then the waiters in turn, then the reader.
    Znovu("N");
    if (p.Ulozeno) ASSERT_EQ(Spust(zabity).Exit, 0);
    for (const auto& c : p.Cekajici) ASSERT_EQ(Spust(c).Exit, 0);
    ASSERT_EQ(Spust({"export", "--z", Cesta("N/B"), "--do", Cesta("N/out")}).Exit, 0);
    const auto serie = Stav(FHome / "N");

    Znovu("N");
    const pid_t import = Drzeny(zabity, p.Krok, "zabity");
    ASSERT_TRUE(test::WaitUntilStopped(import)) << Err("zabity");
    std::vector<pid_t> cekajici;
    for (std::size_t i = 0; i < p.Cekajici.size(); ++i) {
      const std::string jmeno = "cekajici" + std::to_string(i);
      cekajici.push_back(Drzeny(p.Cekajici[i], "wait for a table", jmeno.c_str()));
      ASSERT_TRUE(test::WaitUntilStopped(cekajici.back())) << Err(jmeno.c_str());
      EXPECT_EQ(test::ReadBytes(FHome / (jmeno + ".krok")), "wait for a table");
    }
    ASSERT_EQ(::kill(import, SIGKILL), 0);
    for (const pid_t c : cekajici) ASSERT_EQ(::kill(c, SIGCONT), 0);
    for (std::size_t i = 0; i < cekajici.size(); ++i) {
      const std::string jmeno = "cekajici" + std::to_string(i);
      EXPECT_EQ(test::WaitForProcess(cekajici[i]), kKonecHotovo) << Err(jmeno.c_str());
    }
    EXPECT_EQ(test::WaitForProcess(import), 128 + SIGKILL);
    const test::TProgramRun e = Spust({"export", "--z", Cesta("N/B"), "--do", Cesta("N/out")});
    EXPECT_EQ(e.Exit, kKonecHotovo) << e.Err;
    const auto po = Stav(FHome / "N");
    EXPECT_TRUE(po == serie) << Rozdil(serie, po);
  }
}

// A VUZ 97 store converted into a store beside it (LES/zdroj into LES/cil, one ZUD folder, as planners
// keep a unit, its code lists of the layout of VUZ 97): done, the new store's tables every value as a
// conversion into a folder of its own gives them, the source store as it was, and the ZUD folder's
// tables widened. Two such conversions at once are both done.
TEST_F(DrzeniZud, AConversionIntoAStoreBesideItsSourceRunsThrough) {
  test::TVuz97StoreOptions m{4};
  m.ZudCodeLists = true;   // in the layout of VUZ 97, which a store of VUZ 98 widens
  test::WriteVuz97Store(FSession, FHome / "LES" / "zdroj", FHome / "LES" / "ZUD", m);
  fs::copy(FHome / "LES", FHome / "JINDE", fs::copy_options::recursive);
  fs::copy(FHome / "LES", FHome / "DVA", fs::copy_options::recursive);
  const auto zdroj = Stav(FHome / "LES" / "zdroj");
  const test::TProgramRun r = Spust({"vuz97", "--z", Cesta("LES/zdroj"), "--do", Cesta("LES/cil"), "--odkorneno", "NE"});
  ASSERT_EQ(r.Exit, kKonecHotovo) << r.Err;
  EXPECT_EQ(r.Err.find("busy"), std::string::npos) << r.Err;
  const test::TProgramRun s =
      Spust({"vuz97", "--z", Cesta("JINDE/zdroj"), "--do", Cesta("CIL/cil"), "--odkorneno", "NE"});
  ASSERT_EQ(s.Exit, kKonecHotovo) << s.Err;
  const auto vedle = Stav(FHome / "LES" / "cil"), samostatne = Stav(FHome / "CIL" / "cil");
  EXPECT_TRUE(vedle == samostatne) << Rozdil(samostatne, vedle);
  const auto po = Stav(FHome / "LES" / "zdroj");
  EXPECT_TRUE(po == zdroj) << Rozdil(zdroj, po);
  // The conversion once more, over what the first made: the source reads as it did, its ZUD folder
  // now holding the owners in the layout of VUZ 98 that the first conversion wrote there.
  const test::TProgramRun znovu =
      Spust({"vuz97", "--z", Cesta("LES/zdroj"), "--do", Cesta("LES/cil"), "--odkorneno", "NE", "--prepsat"});
  ASSERT_EQ(znovu.Exit, kKonecHotovo) << znovu.Err;
  // Every table of the store again as many rows as a conversion into a folder of its own gives (the
  // IDs count on from the first).
  const auto podruhe = Stav(FHome / "LES" / "cil");
  for (const auto& [k, v] : samostatne) {
    if (!k.ends_with(".DB") || k == "ID.DB") continue;
    const auto it = podruhe.find(k);
    ASSERT_NE(it, podruhe.end()) << k;
    EXPECT_EQ(std::ranges::count(it->second, '\n'), std::ranges::count(v, '\n')) << k;
  }
  // Two such conversions at once, each held as it reads its source's tables (the ZUD folder held to
  // read): neither waits for the other's reading hold, and both are done, each new store as above.
  std::vector<pid_t> prevody;
  for (const char* cil : {"DVA/cil1", "DVA/cil2"}) {
    const std::string jmeno = fs::path(cil).filename().string();
    prevody.push_back(Drzeny({"vuz97", "--z", Cesta("DVA/zdroj"), "--do", Cesta(cil), "--odkorneno", "NE"}, "read LHC.DB",
                             jmeno.c_str()));
    ASSERT_TRUE(test::WaitUntilStopped(prevody.back())) << Err(jmeno.c_str());
  }
  for (const pid_t p : prevody) ASSERT_EQ(::kill(p, SIGCONT), 0);
  EXPECT_EQ(test::WaitForProcess(prevody[0]), kKonecHotovo) << Err("cil1");
  EXPECT_EQ(test::WaitForProcess(prevody[1]), kKonecHotovo) << Err("cil2");
  for (const char* cil : {"DVA/cil1", "DVA/cil2"}) {
    const auto novy = Stav(FHome / cil);
    EXPECT_TRUE(novy == samostatne) << cil << "\n" << Rozdil(samostatne, novy);
  }
  // The management sets of the ZUD folder in the layout of VUZ 98, with their row.
  const auto hs = test::paradox::RowsByName(FHome / "LES" / "ZUD" / "TAB_HS.DB");
  ASSERT_EQ(hs.size(), 1u);
  EXPECT_EQ(hs[0].count("SEST_DTO"), 1u);
  EXPECT_EQ(hs[0].at("OBMYTI"), "110.25");
}

// N2/ZUD and N2/B are links to N/ZUD and N/B, N3/ZUD a link to N/ZUD. An import through N2 killed
// before its swap is settled by an export of N/B, which reads the stand data and code lists of before
// it; an import into the new store N3/C judges the stores of the ZUD folder by the folder the link
// leads to (N/A and N/B are there): every table of N, every value, as the same commands through N
// leave it.
TEST_F(DrzeniZud, AZudFolderReachedThroughALinkIsTheFolderItLeadsTo) {
  Zaklad();
  const auto odkazy = [&] {
    for (const char* n : {"N2", "N3"}) {
      fs::remove_all(FHome / n);
      fs::create_directory(FHome / n);
      fs::create_directory_symlink("../N/ZUD", FHome / n / "ZUD");
    }
    fs::create_directory_symlink("../N/B", FHome / "N2" / "B");
  };
  Znovu("N");
  ASSERT_EQ(Spust({"export", "--z", Cesta("N/B"), "--do", Cesta("N/out")}).Exit, 0);
  ASSERT_EQ(Spust({"import", "--z", Cesta("u4"), "--do", Cesta("N/C")}).Exit, 0);
  const auto serie = Stav(FHome / "N");

  Znovu("N");
  odkazy();
  const pid_t import =
      Drzeny({"import", "--z", Cesta("u3"), "--do", Cesta("N2/B"), "--prepsat"}, "commit the store", "zabity");
  ASSERT_TRUE(test::WaitUntilStopped(import)) << Err("zabity");
  ASSERT_EQ(::kill(import, SIGKILL), 0);
  ASSERT_EQ(test::WaitForProcess(import), 128 + SIGKILL);
  const test::TProgramRun e = Spust({"export", "--z", Cesta("N/B"), "--do", Cesta("N/out")});
  EXPECT_EQ(e.Exit, kKonecHotovo) << e.Err;
  const test::TProgramRun i = Spust({"import", "--z", Cesta("u4"), "--do", Cesta("N3/C")});
  EXPECT_EQ(i.Exit, kKonecHotovo) << i.Err;
  // N3/C is a store of its own in N3, with the code lists of N/ZUD.
  ASSERT_TRUE(fs::is_directory(FHome / "N3" / "C"));
  fs::rename(FHome / "N3" / "C", FHome / "N" / "C");
  const auto po = Stav(FHome / "N");
  EXPECT_TRUE(po == serie) << Rozdil(serie, po);
  for (const char* n : {"N2", "N3"})
    for (const auto& x : fs::directory_iterator(FHome / n))
      EXPECT_FALSE(x.path().filename().string().starts_with("~")) << x.path() << " left";
}

}  // namespace dozizi::app::drzenizud_test
