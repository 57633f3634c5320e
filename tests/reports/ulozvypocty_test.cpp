// ulozvypocty_test.cpp — which summary tables a source gets, and their writing through a working
// folder, with a writer that stands in for the summary sets.
#include "reports/ulozvypocty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/fileswap.h"
#include "platform/sys/files.h"
#include "stores/store.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::reports {
namespace {

namespace fs = std::filesystem;

std::set<std::string> souboryVe(const fs::path& slozka) {
  std::set<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(slozka, ec)) return out;
  for (const auto& e : fs::directory_iterator(slozka))
    if (e.path().extension() != ".lck") out.insert(e.path().filename().string());   // the data layer's locks
  return out;
}

std::string obsahSouboru(const fs::path& p) {
  std::ifstream f(p);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A writer that writes the set's name and the run into the table (and an index file for some).
TZapisSady zapisBehu(const std::string& beh, std::vector<std::string>* poradi = nullptr) {
  return [beh, poradi](const TTabulkaVypoctu& t, const fs::path& cesta) {
    std::ofstream(cesta) << t.Sada << " " << beh;
    if (poradi != nullptr) poradi->push_back(t.Sada);
  };
}

TEST(SummaryTables, AVuz97SourceGetsThe34MarkedTablesAVuz98SourceAll53AndAnotherNone) {
  test::TTestFolder dir;
  const std::set<std::string> vuz97 = {"EtSt1.db", "KubTezDr.db", "OddOrgUr.db", "SkOchrPrir.db", "Pror.db"};
  const std::set<std::string> jen98 = {"CHS_LT.db", "plVek.db", "ObmObnD.db", "PLO.db", "VybLHPKvt.db"};
  UlozVypocty(TDruhZdrojeVypoctu::Vuz97, (dir / "z97").string(), zapisBehu("1"));
  const auto s97 = souboryVe(dir / "z97" / "vypocty");
  EXPECT_EQ(s97.size(), 34u);
  for (const auto& f : vuz97) EXPECT_EQ(s97.count(f), 1u) << f;
  for (const auto& f : jen98) EXPECT_EQ(s97.count(f), 0u) << f;
  const auto zapsane = UlozVypocty(TDruhZdrojeVypoctu::Vuz98, (dir / "z98").string(), zapisBehu("1"));
  EXPECT_EQ(zapsane.size(), 53u);
  EXPECT_EQ(souboryVe(dir / "z98" / "vypocty").size(), 53u);
  EXPECT_EQ(obsahSouboru(dir / "z98" / "vypocty" / "PorPoKtg.db"), "PorostyPoKategoriichMN 1");
  EXPECT_FALSE(fs::exists(dir / "z98" / "vypocty.~zapis"));
  test::TScriptedUi ui;
  UlozVypocty(TDruhZdrojeVypoctu::Jiny, (dir / "jiny").string(), zapisBehu("1"));
  EXPECT_FALSE(fs::exists(dir / "jiny"));
  ASSERT_GE(ui.Statuses().size(), 2u);
  EXPECT_EQ(ui.Statuses().front(), "Vytvářím TbOddeleniPoOrgUrovnich ");
  EXPECT_EQ(ui.Statuses().back(), "Výsledky uloženy ");
  EXPECT_EQ(ui.Statuses().size(), 2u + 2 * 53);
}

TEST(SummaryTables, SetsThatWriteNothingLeaveTheFolderEmpty) {
  test::TTestFolder dir;
  UlozVypocty(TDruhZdrojeVypoctu::Vuz98, (dir / "z").string(), [](const TTabulkaVypoctu&, const fs::path&) {});
  EXPECT_TRUE(fs::is_directory(dir / "z" / "vypocty"));
  EXPECT_TRUE(souboryVe(dir / "z" / "vypocty").empty());
}

TEST(SummaryTables, TwoRunsLeaveOneSetOfTablesAndTheReportsBesideThem) {
  test::TTestFolder dir;
  const std::string z = (dir / "z").string();
  UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z, zapisBehu("1"));
  std::ofstream(dir / "z" / "vypocty" / "PlanPece.xlsx") << "zpráva";
  std::vector<std::string> poradi;
  bool normalita = false;
  std::size_t normalitaPred = 0;
  UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z, zapisBehu("2", &poradi), [&] {
    normalita = true;
    normalitaPred = poradi.size();
  });
  EXPECT_EQ(souboryVe(dir / "z" / "vypocty").size(), 54u);
  EXPECT_EQ(obsahSouboru(dir / "z" / "vypocty" / "plVek.db"), "PlochyVEK_STMN 2");
  EXPECT_EQ(obsahSouboru(dir / "z" / "vypocty" / "PlanPece.xlsx"), "zpráva");
  // The normal areas are filled after the 38th table and before the age-degree table.
  EXPECT_TRUE(normalita);
  EXPECT_EQ(normalitaPred, 38u);
  ASSERT_EQ(poradi.size(), 53u);
  EXPECT_EQ(poradi[37], "PlochyAPocetJPRLMN");
  EXPECT_EQ(poradi[38], "PlochyVEK_STMN");
}

TEST(SummaryTables, AFailureInTheFortiethTableLeavesVypoctyAsItWas) {
  test::TTestFolder dir;
  const std::string z = (dir / "z").string();
  UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z, zapisBehu("1"));
  int n = 0;
  EXPECT_THROW(UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z,
                           [&](const TTabulkaVypoctu& t, const fs::path& cesta) {
                             if (++n == 40) throw std::runtime_error("disk je plný");
                             zapisBehu("2")(t, cesta);
                           }),
               std::runtime_error);
  EXPECT_EQ(souboryVe(dir / "z" / "vypocty").size(), 53u);
  for (const char* f : {"EtSt1.db", "PlochyOLH.db", "SkOchrPrir.db"})
    EXPECT_EQ(obsahSouboru(dir / "z" / "vypocty" / f).substr(obsahSouboru(dir / "z" / "vypocty" / f).size() - 1), "1") << f;
  // A stop request between two tables ends it the same way.
  test::TScriptedUi ui;
  ui.StopAtStatus("Ruším TbUkolyTV ");
  EXPECT_THROW(UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z, zapisBehu("3")), ui::EPrikazPrerusen);
  ui::ClearStopRequest();
  EXPECT_EQ(obsahSouboru(dir / "z" / "vypocty" / "EtSt1.db"), "LEtazStup1MN 1");
}

// Every file of vypocty with its bytes, but the data layer's lock files (which count its writes).
std::map<std::string, std::string> obsahVypoctu(const fs::path& vypocty) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(vypocty)) {
    const std::string jmeno = e.path().filename().string();
    if (e.path().extension() == ".lck") continue;
    out[jmeno] = e.is_directory() ? std::string("<složka>") : obsahSouboru(e.path());
  }
  return out;
}

// Four tables of the run, written through the data layer's whole-file writes (so that a killed run can
// be stopped inside them): the main file and an index; the first run's compartment table has a memo
// file as well, which the second run's lacks, and the protection-group table is new in the second run.
TZapisSady zapisCtyrTabulek(int beh) {
  return [beh](const TTabulkaVypoctu& t, const fs::path& cesta) {
    const std::string sada = t.Sada;
    if (sada != "LEtazStup1MN" && sada != "OddeleniPoOrgUrovnichMN" && sada != "PlochyPloMN" &&
        !(beh == 2 && sada == "SkupinyOchrPrirMN"))
      return;
    auto zapis = [](const fs::path& soubor, const std::string& text) {
      const std::vector<uint8_t> bajty(text.begin(), text.end());
      db::WriteWholeFile(soubor, {&bajty});
    };
    const std::string obsah = "běh " + std::to_string(beh) + " " + sada + std::string(beh * 40, '#');
    zapis(cesta, obsah);
    zapis(fs::path(cesta).replace_extension(".PX"), "index " + obsah);
    if (beh == 1 && sada == "OddeleniPoOrgUrovnichMN") zapis(fs::path(cesta).replace_extension(".MB"), "memo");
  };
}

// Every entry of a folder, the data layer's files included, with its bytes (a folder as "<složka>"):
// what a program reading the folder without any lock of ours finds there.
std::map<std::string, std::string> celaSlozka(const fs::path& slozka) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(slozka, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    out[fs::relative(it->path(), slozka).string()] = it->is_directory() ? std::string("<složka>") : obsahSouboru(it->path());
  return out;
}

std::vector<std::string> jmenaVe(const fs::path& slozka) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(slozka)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A source folder "z" of four tables, and a second run over it killed at one of its steps.
struct TZabityBeh {
  test::TTestFolder Dir;
  test::TScriptedUi Ui;
  std::string Z = (Dir / "z").string();
  fs::path Vypocty = Dir / "z" / "vypocty";
  fs::path Hlaseni = Dir / "krok.txt";

  // Runs the second run in a child killed at its `krok`-th step: the name of the step, or nullopt when
  // the run got past its last step. Without `vymena` the file system cannot exchange two folders' names.
  std::optional<std::string> Zabij(int krok, bool vymena = true) {
    fs::remove(Hlaseni);
    const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
      sys::SetSyncToDiskEnabled(true);   // the real order of syncs and renames
      sys::SetExchangeNamesEnabled(vymena);
      db::ArmKillAtCommitStep(krok, Hlaseni);
      UlozVypocty(TDruhZdrojeVypoctu::Vuz98, Z, zapisCtyrTabulek(2));
      return 0;
    });
    if (kody[0] == 0) return std::nullopt;
    EXPECT_EQ(kody[0], 128 + SIGKILL) << "step " << krok;
    return obsahSouboru(Hlaseni);
  }

  // The second run's four tables put into vypocty as a program of an earlier version put them there, one
  // table file after another through the commit record "tabulky.commit" of the data layer, killed at the
  // `krok`-th step of that swap: the step's name, or nullopt when the swap got past its last step.
  std::optional<std::string> ZabijStarouVymenu(int krok) {
    fs::remove(Hlaseni);
    const fs::path nove = Dir / "nove";
    fs::remove_all(nove);
    fs::create_directories(nove);
    for (const TTabulkaVypoctu& t : TabulkyVypoctu()) zapisCtyrTabulek(2)(t, nove / t.Soubor);
    const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
      sys::SetSyncToDiskEnabled(true);
      db::ArmKillAtCommitStep(krok, Hlaseni);
      db::TFileSwap vymena(Vypocty / "tabulky");
      for (const auto& e : fs::directory_iterator(nove)) fs::copy_file(e.path(), vymena.Add(Vypocty / e.path().filename()));
      for (const char* stary : {"OddOrgUr.MB"})
        if (fs::exists(Vypocty / stary)) vymena.Delete(Vypocty / stary);
      vymena.Commit();
      return 0;
    });
    if (kody[0] == 0) return std::nullopt;
    EXPECT_EQ(kody[0], 128 + SIGKILL) << "step " << krok;
    return obsahSouboru(Hlaseni);
  }
};

// A run killed at any step, from the first table written to the old set removed, leaves in vypocty the
// first run's files or the second's, whole, at that very moment (a program that takes no lock of ours,
// a spreadsheet, reads it so), with nothing of the killed run inside; the next program that looks
// (ObnovTabulkyVypoctu, which every run starts with) removes what it left beside and changes nothing
// inside. Where the file system cannot exchange two folders' names, only a kill between the two renames
// leaves no vypocty for that moment, and the next program gives it the old set back.
TEST(SummaryTables, ARunKilledAtAnyStepLeavesTheOldTablesOrTheNewWhole) {
  for (const bool vymena : {true, false}) {
    SCOPED_TRACE(vymena ? "folders exchanged" : "no exchange of names");
    TZabityBeh b;
    const std::string& z = b.Z;
    const fs::path& dir = b.Dir.Path();
    const fs::path& vypocty = b.Vypocty;
    auto staraSada = [&] {
      fs::remove_all(dir / "z");
      UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z, zapisCtyrTabulek(1));
      std::ofstream(vypocty / "PLO.xlsx") << "zpráva";
      fs::create_directories(vypocty / "moje");
      std::ofstream(vypocty / "moje" / "poznamky.txt") << "poznámky";
      return celaSlozka(vypocty);
    };
    const std::map<std::string, std::string> stara = staraSada();
    sys::SetExchangeNamesEnabled(vymena);
    UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z, zapisCtyrTabulek(2));
    sys::SetExchangeNamesEnabled(true);
    const std::map<std::string, std::string> nova = celaSlozka(vypocty);
    ASSERT_NE(stara, nova);
    EXPECT_EQ(nova.count("OddOrgUr.MB"), 0u);   // the old memo went with its table
    EXPECT_EQ(nova.count("SkOchrPrir.db"), 1u);
    EXPECT_EQ(nova.at("PLO.xlsx"), "zpráva");
    EXPECT_EQ(nova.at("moje/poznamky.txt"), "poznámky");
    EXPECT_EQ(jmenaVe(dir / "z"), std::vector<std::string>{"vypocty"});

    int staraPo = 0, novaPo = 0, zadnaPo = 0;
    std::set<std::string> kroky;
    for (int krok = 1;; ++krok) {
      ASSERT_LT(krok, 400) << "the run never ends";
      staraSada();
      const std::optional<std::string> krokBehu = b.Zabij(krok, vymena);
      if (!krokBehu) break;   // past the last step
      const std::string& jmenoKroku = *krokBehu;
      kroky.insert(jmenoKroku);
      SCOPED_TRACE("killed at step " + std::to_string(krok) + " (" + jmenoKroku + ")");
      const std::map<std::string, std::string> ted = celaSlozka(vypocty);
      const bool zadna = !fs::exists(vypocty);
      if (zadna) {
        EXPECT_FALSE(vymena);
        EXPECT_EQ(jmenoKroku, "move the old summary folder aside");
        ++zadnaPo;
      } else if (ted == stara) {
        ++staraPo;
      } else {
        ASSERT_EQ(ted, nova);
        ++novaPo;
      }
      ObnovTabulkyVypoctu(z);
      EXPECT_EQ(celaSlozka(vypocty), zadna ? stara : ted);
      EXPECT_EQ(jmenaVe(dir / "z"), std::vector<std::string>{"vypocty"});
    }
    EXPECT_EQ(kroky.count("exchange the summary folders"), 1u);
    EXPECT_EQ(kroky.count("remove the old summary folder"), 1u);
    EXPECT_GT(staraPo, 0);
    EXPECT_GT(novaPo, 0);
    EXPECT_EQ(zadnaPo, vymena ? 0 : 1);
  }
}

// A commit record cut short (a server that lost writes) beside the old and the new tables of a program
// of an earlier version, which replaced the tables one file after another: nothing tells which of them
// hold, so every file stays where it is, the record too, and the user is told which folder is in doubt
// and what to do; the next run says the same and writes nothing.
TEST(SummaryTables, ACommitRecordCutShortLeavesEveryFileAndNamesTheFolder) {
  TZabityBeh b;
  const std::string& z = b.Z;
  const fs::path& vypocty = b.Vypocty;
  // Killed once the record is in place and two of the new files are renamed.
  int prejmenovani = -1;
  for (int krok = 1; prejmenovani < 2; ++krok) {
    ASSERT_LT(krok, 400) << "the swap never renames its files";
    fs::remove_all(b.Dir / "z");
    UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z, zapisCtyrTabulek(1));
    const std::optional<std::string> krokBehu = b.ZabijStarouVymenu(krok);
    ASSERT_TRUE(krokBehu) << "the swap ended before its files were renamed";
    const std::string& jmenoKroku = *krokBehu;
    if (jmenoKroku == "rename the commit record") prejmenovani = 0;
    else if (prejmenovani >= 0 && jmenoKroku.rfind("rename ", 0) == 0) ++prejmenovani;
  }
  const fs::path zaznam = vypocty / "tabulky.commit";
  ASSERT_TRUE(fs::exists(zaznam));
  const std::string cely = obsahSouboru(zaznam);
  std::ofstream(zaznam, std::ios::binary | std::ios::trunc) << cely.substr(0, cely.size() / 2);
  const std::map<std::string, std::string> pred = obsahVypoctu(vypocty);
  int stare = 0, nove = 0;
  for (const auto& [jmeno, obsah] : pred) {
    stare += jmeno.rfind('~', 0) == 0 && jmeno.ends_with(".old") ? 1 : 0;
    nove += jmeno.rfind('~', 0) == 0 && jmeno.ends_with(".tmp") ? 1 : 0;
  }
  ASSERT_GT(stare, 0);
  ASSERT_GT(nove, 0);

  for (const bool dalsiBeh : {false, true}) {
    SCOPED_TRACE(dalsiBeh ? "the next save" : "the recovery");
    try {
      if (dalsiBeh) UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z, zapisCtyrTabulek(2));
      else ObnovTabulkyVypoctu(z);
      ADD_FAILURE() << "nothing was said";
    } catch (const std::exception& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("\"" + vypocty.string() + "\""), std::string::npos) << text;
      EXPECT_NE(text.find("tabulky.commit"), std::string::npos) << text;
      EXPECT_NE(text.find("staré"), std::string::npos) << text;
      EXPECT_NE(text.find("nové"), std::string::npos) << text;
    }
    EXPECT_EQ(obsahVypoctu(vypocty), pred);
  }
}

// A commit record whole to its end line but damaged in a number (a leading form feed, a space, a sign,
// more than 64 bits, a leading zero) is no record the writer wrote: it is in doubt like a cut one, and
// no file it names is renamed over a table.
TEST(SummaryTables, ACommitRecordDamagedInANumberIsInDoubtAndRenamesNothing) {
  const char* const kPoskozene[][2] = {
      {"\f5", "1"}, {" 5", "1"}, {"+5", "1"}, {"-5", "1"}, {"5", "-1"},
      {"99999999999999999999999", "1"}, {"05", "1"}, {"5", "\v1"}};
  for (const auto& [velikost, inode] : kPoskozene) {
    SCOPED_TRACE(testing::PrintToString(std::string(velikost) + " / " + inode));
    test::TTestFolder dir;
    const fs::path vypocty = dir / "z" / "vypocty";
    fs::create_directories(vypocty);
    std::ofstream(vypocty / "EtSt1.db", std::ios::binary) << "stará tabulka";
    std::ofstream(vypocty / "moje.txt", std::ios::binary) << "moje";
    std::ofstream(vypocty / "tabulky.commit", std::ios::binary)
        << "dozizi-swap 1\nR\t~novy.tmp\tEtSt1.db\t" << velikost << "\t" << inode << "\tmoje.txt\nend\n";
    const std::map<std::string, std::string> pred = obsahVypoctu(vypocty);
    try {
      ObnovTabulkyVypoctu((dir / "z").string());
      ADD_FAILURE() << "nothing was said";
    } catch (const std::exception& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("jsou v nejistém stavu"), std::string::npos) << text;
      EXPECT_NE(text.find("tabulky.commit"), std::string::npos) << text;
    }
    EXPECT_EQ(obsahVypoctu(vypocty), pred);
    EXPECT_EQ(obsahSouboru(vypocty / "EtSt1.db"), "stará tabulka");
  }
  // The same record as the writer writes it is acted on: the old file is put back.
  test::TTestFolder dir;
  const fs::path vypocty = dir / "z" / "vypocty";
  fs::create_directories(vypocty);
  std::ofstream(vypocty / "EtSt1.db", std::ios::binary) << "nová tabulka, neúplná";
  std::ofstream(vypocty / "~EtSt1.old", std::ios::binary) << "stará tabulka";
  std::ofstream(vypocty / "tabulky.commit", std::ios::binary)
      << "dozizi-swap 1\nR\t~novy.tmp\tEtSt1.db\t5\t1\t~EtSt1.old\nend\n";
  ObnovTabulkyVypoctu((dir / "z").string());
  EXPECT_EQ(obsahSouboru(vypocty / "EtSt1.db"), "stará tabulka");
  EXPECT_FALSE(fs::exists(vypocty / "tabulky.commit"));
}

}  // namespace
}  // namespace dozizi::reports
