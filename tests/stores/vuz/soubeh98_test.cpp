// Write sessions of a VUZ 98 store while other programs work in the same folders: readers that come
// and go, another program that rewrites a ZUD table, sessions killed on the way, a folder the saving
// user may not write.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "framework/frameworkclasses.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/majetky.h"
#include "model/levels/lesnitridy.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "stores/vuz/modul.h"
#include "stores/vuz/zdroj98.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "vuz98_support.h"

namespace dozizi::stores::vuz {
namespace {

using namespace test;

class SoubehZapisu98 : public TTridyModeluTest {};

// A unit header with owners, cadastral areas, forest managers and organisation levels, `n` of each
// kind scaled as a unit of that size has them.
struct TSoubehHlavicka {
  model::TLHC lhc;
  model::TCiselRovez* sady = new model::TCiselRovez();
  explicit TSoubehHlavicka(int n) {
    sady->SetName("CiselRovez");
    lhc.AddElement(sady);
    for (int i = 0; i < n; ++i) {
      auto* m = new model::Tmajetky();
      m->FMAJ_KOD = std::to_string(100 + i);
      m->FMAJ_DRUH = std::to_string(1 + i % 3);
      m->FMAJ_NAZ = "Majitel č. " + std::to_string(i);
      sady->GetmajetkyMN()->AddElement(m);
    }
    for (int i = 0; i < 3 * n; ++i) {
      auto* k = new model::TKodPopis();
      k->FKod = std::to_string(600000 + 17 * i);
      k->FPopis = "Katastr " + std::to_string(i);
      sady->GetKatastryMN()->AddElement(k);
    }
    for (int i = 0; i < n - 1; ++i) {
      auto* o = new model::TOLH();
      o->FKOD = std::to_string(4000 + i);
      o->FJMENO = "Hospodář " + std::to_string(i);
      sady->GetOLHMN()->AddElement(o);
    }
    for (int i = 0; i < 2; ++i) {
      auto* u = new model::TOrgUr();
      u->FKod = std::to_string(i + 1);
      u->FPopis = "Úroveň " + std::to_string(i + 1);
      sady->GetOrgUr1MN()->AddElement(u);
    }
  }
};

// The rows of a table as pxlib, a reader that is not ours, reads them.
std::vector<std::vector<db::TValue>> SoubehPxlib(const fs::path& soubor) {
  const auto px = dozizi::test::paradox::ReadWithPxlib(sys::FindNoCase(soubor), sys::TCodePage::Cp1250, true);
  std::vector<std::vector<db::TValue>> radky;
  for (const auto& r : px.Records) radky.emplace_back(r.begin(), r.end());
  return radky;
}

// The folders beside the store (its data folder and ZUD included).
std::vector<std::string> SoubehSlozky(const fs::path& les) {
  std::vector<std::string> n;
  for (const auto& e : fs::directory_iterator(les))
    if (e.is_directory()) n.push_back(e.path().filename().string());
  std::sort(n.begin(), n.end());
  return n;
}

const char* const kSoubehVlastnici[] = {"MAJETKY.DB", "KATASTRY.DB", "OLH.DB"};

// An import writes the owners, cadastral areas and forest managers again while another program
// rewrites the organisation levels (ORGUR1) of the same ZUD folder. Another program reading the owners
// meanwhile reads the old rows, never an emptied table; the commit is refused (the session's ORGUR1 is
// not written over the other program's), and the rollback puts every kept table back whole and leaves
// no copy beside ZUD.
TEST_F(SoubehZapisu98, OdmitnutyImportVratiVlastnikyCeleAJineProgramyNevidiPrazdnouTabulku) {
  TProstredi p;
  p.Sada();
  TScriptedUi ui;
  {
    TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
    TSoubehHlavicka h(4);
    z.UlozCiselniky(h.lhc, {});
    z.Commit();
  }
  std::vector<std::vector<std::vector<db::TValue>>> pred;
  for (const char* t : kSoubehVlastnici) pred.push_back(SoubehPxlib(p.Zud / t));
  ASSERT_EQ(pred[0].size(), 4u);
  ASSERT_EQ(pred[1].size(), 12u);
  ASSERT_EQ(pred[2].size(), 3u);

  TZdrojVUZ98 z(p.Session, TRezimOtevreni::Zapis);
  TSoubehHlavicka h(5);
  auto* u = new model::TOrgUr();
  u->FKod = "3";
  u->FPopis = "Úroveň 3";
  h.sady->GetOrgUr1MN()->AddElement(u);
  z.UlozCiselniky(h.lhc, {});
  // The session has added a code to every table in memory; another program reads the owners' tables
  // and then rewrites ORGUR1.
  const fs::path zud = p.Zud;
  const fs::path precteno = p.Program / "precteno.txt";
  const auto kody = dozizi::test::RunInProcesses(1, [&](int) {
    {
      std::ofstream out(precteno);
      for (const char* t : kSoubehVlastnici) out << SoubehPxlib(zud / t).size() << " ";
    }
    db::TSession s;
    db::TTable t(s);
    t.SetDatabaseName(zud.string());
    t.SetTableName("ORGUR1.DB");
    t.Open();
    t.Insert();
    t.FieldByName("KOD").SetAsString("99");
    t.FieldByName("POPIS").SetAsString("jiný program");
    t.Post();
    t.Close();
    return 0;
  });
  ASSERT_EQ(kody, std::vector<int>{0});
  EXPECT_EQ(CtiSoubor(precteno), "4 12 3 ");
  EXPECT_ANY_THROW(z.Commit());
  EXPECT_NO_THROW(z.Rollback());
  for (std::size_t i = 0; i < std::size(kSoubehVlastnici); ++i)
    EXPECT_EQ(SoubehPxlib(p.Zud / kSoubehVlastnici[i]), pred[i]) << kSoubehVlastnici[i];
  // ORGUR1 is the other program's: the session's rewrite of it was refused.
  const auto orgur = SoubehPxlib(p.Zud / "ORGUR1.DB");
  ASSERT_EQ(orgur.size(), 3u);
  EXPECT_EQ(orgur.back()[0], db::TValue{int64_t{99}});
  EXPECT_EQ(SoubehSlozky(p.Les), (std::vector<std::string>{"ZUD", "zdroj"}));
}

// Two imports into one store at once: the second to open the store waits for the first one's hold of
// the store's ZUD folder until the first has ended, so both commit, one after the other, and the
// store's ZUD tables hold the owners of both (none lost to the other's write).
TEST_F(SoubehZapisu98, DvaImportySoucasneVlastniciVitezeZustanou) {
  TProstredi p;
  p.Sada();
  const auto kody = dozizi::test::RunInProcesses(2, [&](int i) {
    TScriptedUi ui;
    db::TSession s;
    TZdrojVUZ98 z(s, TRezimOtevreni::Zapis);
    TSoubehHlavicka h(4 + i);
    z.UlozCiselniky(h.lhc, {});
    {
      std::ofstream(p.Program / "poradi.txt", std::ios::app) << i;
    }
    try {
      z.Commit();
      return 0;
    } catch (const std::exception&) {
      z.Rollback();
      return 1;
    }
  });
  ASSERT_EQ(kody, (std::vector<int>{0, 0}));
  const std::string poradi = CtiSoubor(p.Program / "poradi.txt");
  ASSERT_TRUE(poradi == "01" || poradi == "10") << poradi;
  // The second adds its codes to those the first left: the owners of both (the larger set).
  const std::size_t n = 5;
  EXPECT_EQ(SoubehPxlib(p.Zud / "MAJETKY.DB").size(), n);
  EXPECT_EQ(SoubehPxlib(p.Zud / "KATASTRY.DB").size(), 3 * n);
  EXPECT_EQ(SoubehPxlib(p.Zud / "OLH.DB").size(), n - 1);
  EXPECT_EQ(SoubehSlozky(p.Les), (std::vector<std::string>{"ZUD", "zdroj"}));
}

// A reader that lets go of the store while a session copies it removes the folder's lock file: the
// session copies no lock file and goes on. A reader that lets go while a commit removes the old store
// removes that lock file from under the removal: nothing of the old store is left.
TEST_F(SoubehZapisu98, CtenariKteriOdchazejiNeprekaziKopiiAniOdstraneniStarehoZdroje) {
  TProstredi p;
  p.Sada();
  const fs::path data = p.Data;
  const fs::path zprava = p.Program / "krok.txt";
  // A reader: opens the store's compartments, stops until continued, lets go.
  auto ctenar = [&] {
    return dozizi::test::StartProcess([&] {
      db::TSession s;
      db::TTable t(s);
      t.SetDatabaseName(data.string());
      t.SetTableName("ODDELENI.DB");
      t.Open();
      ::raise(SIGSTOP);
      t.Close();
      return fs::exists(data / db::kFolderLockFile) ? 1 : 0;   // the last one to let go removes it
    });
  };
  const pid_t prvni = ctenar();
  ASSERT_TRUE(dozizi::test::WaitUntilStopped(prvni));
  ASSERT_TRUE(fs::exists(data / db::kFolderLockFile));
  const pid_t relace = dozizi::test::StartProcess([&] {
    db::TSession s;
    db::ArmPauseAtLockStep("copy the store", zprava);
    TOvr98 m(s, TRezimOtevreni::Zapis);
    m.PridejRadek(TRadek98::Odd, [](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(42); });
    m.TB_ODD.Post();
    db::ArmPauseAtLockStep("remove the old store", zprava);
    m.Commit();
    return 0;
  });
  // The session has listed the store's files, the lock file among them, and copies none yet.
  ASSERT_TRUE(dozizi::test::WaitUntilStopped(relace));
  EXPECT_EQ(CtiSoubor(zprava), "copy the store");
  ::kill(prvni, SIGCONT);
  EXPECT_EQ(dozizi::test::WaitForProcess(prvni), 0);
  // A second reader holds the store when it is replaced.
  const pid_t druhy = ctenar();
  ASSERT_TRUE(dozizi::test::WaitUntilStopped(druhy));
  ::kill(relace, SIGCONT);
  ASSERT_TRUE(dozizi::test::WaitUntilStopped(relace));
  EXPECT_EQ(CtiSoubor(zprava), "remove the old store");
  ::kill(druhy, SIGCONT);
  EXPECT_EQ(dozizi::test::WaitForProcess(druhy), 0);
  ::kill(relace, SIGCONT);
  EXPECT_EQ(dozizi::test::WaitForProcess(relace), 0);
  const auto radky = Radky(p.Session, p.Data / "ODDELENI.DB");
  ASSERT_EQ(radky.size(), 1u);
  EXPECT_EQ(radky[0][1], "42");
  EXPECT_EQ(SoubehSlozky(p.Les), (std::vector<std::string>{"ZUD", "zdroj"}));
  EXPECT_FALSE(fs::exists(p.Data / db::kFolderLockFile));
}

// Sessions killed after they made their working folder and kept a ZUD table leave both behind; the
// next session in the folder removes them, and leaves alone those of another computer (whose session
// may leave its folder untouched for long). A session whose program still runs holds the ZUD folder:
// the next one waits for it and settles what it leaves once it has been killed.
TEST_F(SoubehZapisu98, DalsiRelaceOdstraniCoZanechalyZabiteRelace) {
  TProstredi p;
  p.Sada();
  const fs::path jinyPocitac = p.Les / "~zdroj.~jiny-pocitac.4242.17.ab.0";
  fs::create_directories(jinyPocitac);
  std::ofstream(jinyPocitac / "ODDELENI.DB") << "jeho";
  fs::last_write_time(jinyPocitac, fs::file_time_type::clock::now() - std::chrono::hours(3));
  auto relace = [&](int odd) {
    return dozizi::test::StartProcess([odd] {
      db::TSession s;
      TOvr98 m(s, TRezimOtevreni::Zapis);
      m.ChranTabulkuZUD("MAJETKY.DB");
      m.PridejRadek(TRadek98::Odd, [odd](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(odd); });
      m.TB_ODD.Post();
      ::raise(SIGSTOP);
      return 0;
    });
  };
  for (const int odd : {1, 2}) {
    const pid_t r = relace(odd);
    ASSERT_TRUE(dozizi::test::WaitUntilStopped(r));
    ::kill(r, SIGKILL);
    EXPECT_EQ(dozizi::test::WaitForProcess(r), 128 + SIGKILL);
  }
  // The second one settled what the first left: its own working folder and ZUD copy are left.
  const auto zanechane = SoubehSlozky(p.Les);
  ASSERT_EQ(zanechane.size(), 3u + 2) << "a working folder and a ZUD copy of the session killed last";
  {
    TOvr98 m(p.Session, TRezimOtevreni::Zapis);
    m.ChranTabulkuZUD("MAJETKY.DB");
    // Its own two folders stay, the killed one's are gone.
    const auto ted = SoubehSlozky(p.Les);
    EXPECT_EQ(ted.size(), 3u + 2);
    for (const std::string& n : ted)
      EXPECT_TRUE(n == "ZUD" || n == "zdroj" || n == jinyPocitac.filename().string() ||
                  std::find(zanechane.begin(), zanechane.end(), n) == zanechane.end())
          << n;
    m.Rollback();
  }
  EXPECT_EQ(SoubehSlozky(p.Les), (std::vector<std::string>{"ZUD", "zdroj", jinyPocitac.filename().string()}));
  const pid_t zije = relace(3);
  ASSERT_TRUE(dozizi::test::WaitUntilStopped(zije));
  const pid_t dalsi = dozizi::test::StartProcess([&] {
    db::ArmPauseAtLockStep("wait for a table", p.Program / "krok.txt");
    db::TSession s;
    TOvr98 m(s, TRezimOtevreni::Zapis);
    m.Rollback();
    return 0;
  });
  ASSERT_TRUE(dozizi::test::WaitUntilStopped(dalsi));
  ::kill(zije, SIGKILL);
  EXPECT_EQ(dozizi::test::WaitForProcess(zije), 128 + SIGKILL);
  ::kill(dalsi, SIGCONT);
  EXPECT_EQ(dozizi::test::WaitForProcess(dalsi), 0);
  EXPECT_EQ(SoubehSlozky(p.Les), (std::vector<std::string>{"ZUD", "zdroj", jinyPocitac.filename().string()}));
  EXPECT_EQ(CtiSoubor(jinyPocitac / "ODDELENI.DB"), "jeho");
  EXPECT_TRUE(Radky(p.Session, p.Data / "ODDELENI.DB").empty());
}

// A program (another process) that adds compartment 7 to the store and saves it, stopped at `krok` of
// the save (the step written into `zprava`); `vymena` false saves as on a file system that cannot swap
// two folders in one step.
pid_t UkladaniZastavenePriKroku(const char* krok, const fs::path& zprava, bool vymena) {
  return dozizi::test::StartProcess([&] {
    sys::SetExchangeNamesEnabled(vymena);
    db::TSession s;
    TOvr98 m(s, TRezimOtevreni::Zapis);
    m.PridejRadek(TRadek98::Odd, [](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(7); });
    m.TB_ODD.Post();
    db::ArmPauseAtLockStep(krok, zprava);
    m.Commit();
    return 0;
  });
}

// The store's subfolders (an export in it) at every step of a commit: once the working folder is swapped
// in, the store has them; a session killed between moving them and the swap, or after the swap, leaves
// them where the next session brings them back into the store, and nothing stays beside the store.
TEST_F(SoubehZapisu98, PodadresareZdrojePrezijiZabitouRelaciBehemUlozeni) {
  for (const char* krok : {"move the subfolders", "swap the store in"}) {
    SCOPED_TRACE(krok);
    TProstredi p;
    p.Sada();
    fs::create_directories(p.Data / "ISHUL");
    std::ofstream(p.Data / "ISHUL" / "MAJ.FST") << "majetky";
    const fs::path zprava = p.Program / "krok.txt";
    const pid_t relace = UkladaniZastavenePriKroku(krok, zprava, true);
    ASSERT_TRUE(dozizi::test::WaitUntilStopped(relace));
    ASSERT_EQ(CtiSoubor(zprava), krok);
    const bool vymeneno = std::string(krok) == "swap the store in";
    if (vymeneno) {
      EXPECT_EQ(CtiSoubor(p.Data / "ISHUL" / "MAJ.FST"), "majetky");
      EXPECT_EQ(Radky(p.Session, p.Data / "ODDELENI.DB").size(), 1u);
    }
    ::kill(relace, SIGKILL);
    EXPECT_EQ(dozizi::test::WaitForProcess(relace), 128 + SIGKILL);
    {
      TScriptedUi ui;
      TOvr98 m(p.Session, TRezimOtevreni::Zapis);
      m.Rollback();
      EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
    }
    EXPECT_EQ(CtiSoubor(p.Data / "ISHUL" / "MAJ.FST"), "majetky");
    EXPECT_EQ(Radky(p.Session, p.Data / "ODDELENI.DB").size(), vymeneno ? 1u : 0u);
    EXPECT_EQ(SoubehSlozky(p.Les), (std::vector<std::string>{"ZUD", "zdroj"}));
  }
}

// The same on a file system that cannot swap two folders in one step (several network file systems),
// where a commit moves the old store aside and then gives the working folder its name: a session killed
// between the two renames leaves no store at all. The next session, whether it reads or writes, finds
// the old store's tables again under the store's name (the data as before that session, its subfolders
// back), and nothing stays beside the store.
TEST_F(SoubehZapisu98, ZabitaRelaceMeziDvemaPrejmenovanimaNechaZdrojCely) {
  for (const char* krok : {"move the subfolders", "move the old store aside", "swap the store in"}) {
    for (const TRezimOtevreni dalsi : {TRezimOtevreni::Zapis, TRezimOtevreni::Cteni}) {
      SCOPED_TRACE(std::string(krok) + (dalsi == TRezimOtevreni::Zapis ? ", a writer next" : ", a reader next"));
      TProstredi p;
      p.Sada();
      fs::create_directories(p.Data / "ISHUL");
      std::ofstream(p.Data / "ISHUL" / "MAJ.FST") << "majetky";
      const fs::path zprava = p.Program / "krok.txt";
      const pid_t relace = UkladaniZastavenePriKroku(krok, zprava, false);
      ASSERT_TRUE(dozizi::test::WaitUntilStopped(relace));
      ASSERT_EQ(CtiSoubor(zprava), krok);
      const bool mezi = std::string(krok) == "move the old store aside";
      if (mezi) EXPECT_FALSE(fs::exists(p.Data));
      ::kill(relace, SIGKILL);
      EXPECT_EQ(dozizi::test::WaitForProcess(relace), 128 + SIGKILL);
      {
        TScriptedUi ui;
        TOvr98 m(p.Session, dalsi);
        if (dalsi == TRezimOtevreni::Zapis) m.Rollback();
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
        bool receno = false;
        for (const std::string& r : ui.Logs()) receno = receno || r.find("skončil uprostřed ukládání") != std::string::npos;
        EXPECT_EQ(receno, mezi);
      }
      const bool ulozeno = std::string(krok) == "swap the store in";
      EXPECT_EQ(Radky(p.Session, p.Data / "ODDELENI.DB").size(), ulozeno ? 1u : 0u);
      if (dalsi == TRezimOtevreni::Zapis) {
        // A reader leaves the killed session's working folder (and the subfolders in it) to the next
        // writer; a writer brings them back.
        EXPECT_EQ(CtiSoubor(p.Data / "ISHUL" / "MAJ.FST"), "majetky");
        EXPECT_EQ(SoubehSlozky(p.Les), (std::vector<std::string>{"ZUD", "zdroj"}));
      }
    }
  }
}

// A store saved by a user who may not write one of its subfolders (0555): a subfolder of the user's
// own stays in the store with its rights and files, and nothing is left beside the store; one of
// another user (which the saving user cannot make writable) stays beside the store under a name no
// session removes, and the user is told which folder is where. The save runs as "nobody" when the
// tests run as root (root writes every folder); the second case needs root to make a folder of another
// user.
TEST_F(SoubehZapisu98, PodadresarBezPravaZapisuZustaneVeZdrojiNeboSeOhlasi) {
  for (const bool vlastni : {true, false}) {
    SCOPED_TRACE(vlastni ? "the user's own subfolder" : "another user's subfolder");
    TProstredi p;
    p.Sada();
    const fs::path vypocty = p.Data / "vypocty";
    fs::create_directories(vypocty);
    std::ofstream(vypocty / "VekStup.DB") << "tabulka";
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
      const passwd* nikdo = ::getpwnam("nobody");
      if (nikdo == nullptr) GTEST_SKIP() << "no user \"nobody\" to save as";
      uid = nikdo->pw_uid;
      gid = nikdo->pw_gid;
      for (const auto& e : fs::recursive_directory_iterator(p.Program.Path()))
        if (vlastni || e.path() != vypocty) ASSERT_EQ(::lchown(e.path().c_str(), uid, gid), 0) << e.path();
      ASSERT_EQ(::lchown(p.Program.Path().c_str(), uid, gid), 0);
      if (const std::string proc = dozizi::test::WhyUnprivilegedUserCannotReach({p.Program.Path()}); !proc.empty())
        GTEST_SKIP() << proc;
    } else if (!vlastni) {
      continue;   // a folder of another user cannot be made
    }
    fs::permissions(vypocty, fs::perms(0555));
    const fs::path zpravy = p.Program / "zpravy.txt";
    const auto kody = dozizi::test::RunInProcesses(1, [&](int) {
      if (::getegid() != gid && ::setgid(gid) != 0) return 10;
      if (::geteuid() != uid && ::setuid(uid) != 0) return 10;
      TScriptedUi ui;
      {
        db::TSession s;
        TOvr98 m(s, TRezimOtevreni::Zapis);
        m.PridejRadek(TRadek98::Odd, [](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(5); });
        m.TB_ODD.Post();
        m.Commit();
      }
      std::ofstream out(zpravy);
      for (const std::string& z : ui.Messages()) out << z << "\n";
      return 0;
    });
    if (kody == std::vector<int>{10}) GTEST_SKIP() << "cannot save as another user";
    ASSERT_EQ(kody, std::vector<int>{0});
    EXPECT_EQ(Radky(p.Session, p.Data / "ODDELENI.DB").size(), 1u);
    const fs::path kde = vlastni ? vypocty : p.Les / "zdroj(1)" / "vypocty";
    ASSERT_TRUE(fs::is_directory(kde));
    EXPECT_EQ(CtiSoubor(kde / "VekStup.DB"), "tabulka");
    EXPECT_EQ(fs::status(kde).permissions() & fs::perms::all, fs::perms(0555));
    if (vlastni) {
      EXPECT_EQ(CtiSoubor(zpravy), "");
      EXPECT_EQ(SoubehSlozky(p.Les), (std::vector<std::string>{"ZUD", "zdroj"}));
    } else {
      const std::string zprava = CtiSoubor(zpravy);
      EXPECT_NE(zprava.find("\"vypocty\""), std::string::npos) << zprava;
      EXPECT_NE(zprava.find((p.Les / "zdroj(1)").string()), std::string::npos) << zprava;
      EXPECT_EQ(SoubehSlozky(p.Les), (std::vector<std::string>{"ZUD", "zdroj", "zdroj(1)"}));
      // Only the subfolder: the old tables went.
      EXPECT_EQ(std::distance(fs::directory_iterator(p.Les / "zdroj(1)"), fs::directory_iterator()), 1);
    }
    fs::permissions(kde, fs::perms(0755));
  }
}

}  // namespace
}  // namespace dozizi::stores::vuz
