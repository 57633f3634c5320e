// ulozvypocty_test.cpp — which summary tables a source gets, and their writing through a working
// folder, with a writer that stands in for the summary sets.
#include "reports/ulozvypocty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::reports {
namespace {

namespace fs = std::filesystem;

std::set<std::string> souboryVe(const fs::path& slozka) {
  std::set<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(slozka, ec)) return out;
  for (const auto& e : fs::directory_iterator(slozka)) out.insert(e.path().filename().string());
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
  EXPECT_FALSE(fs::exists(dir / "z" / "vypocty.~zapis"));
  // A stop request between two tables ends it the same way.
  test::TScriptedUi ui;
  ui.StopAtStatus("Ruším TbUkolyTV ");
  EXPECT_THROW(UlozVypocty(TDruhZdrojeVypoctu::Vuz98, z, zapisBehu("3")), ui::EPrikazPrerusen);
  ui::ClearStopRequest();
  EXPECT_EQ(obsahSouboru(dir / "z" / "vypocty" / "EtSt1.db"), "LEtazStup1MN 1");
}

}  // namespace
}  // namespace dozizi::reports
