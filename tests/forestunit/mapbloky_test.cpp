// The map blocks of a forest unit from the P0110.DBF tables of its blocks: the compartment-to-block
// list and the stand-group index with its merge of one-block compartments, and their list files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/mapbloky.h"
#include "forestunit/seznamcelku.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/nastaveni.h"
#include "platform/db/session.h"
#include "support/lhp160unit.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

namespace fs = std::filesystem;

class MapBloky : public ::testing::Test {
 protected:
  MapBloky() {
    model::ResetNastaveniModelu(true);
    common::ForgetAnswersForAll();
    framework::RegisterFrameworkClasses(framework::EnsureRegisteredClasses());
    fs::create_directories(FProgram / "1_1.pom");
    FPolozka = FRegistr.NovaPolozka();
    FPolozka->AdresarPomDat_SC = (FProgram / "1_1.pom").string();
    FPolozka->AdresarMapy_SC = FMapy.string();
    FPolozka->TypMapyLHP_St_SC = "Topol";
  }
  ~MapBloky() override { model::ResetNastaveniModelu(true); }

  // A block's P0110.DBF with rows (ODDELENI, DILEC, POROST, SKUPINA), or without DILEC (3 values a row).
  void Blok(const std::string& jmeno, const std::vector<std::vector<std::string>>& radky, bool sDilcem = true) {
    std::vector<db::TFieldDef> pole = {{"ODDELENI", db::TFieldType::Number, 5}};
    if (sDilcem) pole.push_back({"DILEC", db::TFieldType::Alpha, 2});
    pole.push_back({"POROST", db::TFieldType::Alpha, 2});
    pole.push_back({"SKUPINA", db::TFieldType::Alpha, 6});
    std::vector<std::vector<db::TValue>> hodnoty;
    for (const auto& r : radky) {
      // ODDELENI is a numeric field, so the first value has to parse as an integer; std::stoi
      // throws on empty or non-numeric text. The other values stay text with their blanks, and
      // their order has to match the fields above.
      std::vector<db::TValue> h = {static_cast<double>(std::stoi(r[0]))};
      for (std::size_t i = 1; i < r.size(); ++i) h.push_back(r[i]);
      hodnoty.push_back(h);
    }
    test::WriteTable(FSession, FMapy / jmeno / "DET.BLK" / "P0110.DBF", pole, 0, hodnoty);
  }
  std::string Cesta(const std::string& blok) const { return (FMapy / blok).string(); }
  std::unique_ptr<TLesniCelek> Celek() {
    auto u = std::make_unique<TLesniCelek>(FSession);
    u->PolozkaSeznamuCelkuOdkudPochazi = FPolozka;
    return u;
  }
  // The names of the index entries.
  static std::vector<std::string> Jmena(TOddDilPorSkABlokMapyMN& mn) {
    std::vector<std::string> out;
    for (int i = 0; i < mn.GetCount(); ++i) out.push_back(mn.Get(i)->GetName());
    return out;
  }

  dozizi::test::TScriptedUi FUi;
  // FProgram has to stand before FMapy, whose initializer uses it, and before FSession, so that
  // the session is destroyed ahead of the folder.
  dozizi::test::TTestFolder FProgram;
  db::TSession FSession;
  fs::path FMapy = FProgram / "mapy";
  TpolozkaSeznamuCelkuMN FRegistr;
  TpolozkaSeznamuCelku* FPolozka = nullptr;
};

TEST_F(MapBloky, CompartmentInOneBlockMergesIntoOneCompartmentWideEntry) {
  Blok("B1", {{"12", "A", "1", "1a"}, {"12", "A", "2", "1 b"}, {"12", "B", "1", "1a"}});
  auto u = Celek();
  TOddDilPorSkABlokMapyMN* mn = u->OddDilPorSkABlokMapy();
  ASSERT_NE(mn, nullptr);
  // All three rows of compartment 12 lie in B1, so they collapse into one entry: the number padded
  // to four digits, then an asterisk each for subcompartment, stand and group.
  EXPECT_EQ(Jmena(*mn), (std::vector<std::string>{"OddSkBlMap 0012***"}));
  EXPECT_EQ(u->BlokMapyDleOddDilPorSk(12, "A", "1", "1a"), Cesta("B1"));
  EXPECT_EQ(u->BlokMapyDleOddDilPorSk(13, "A", "1", "1a"), "");
  EXPECT_TRUE(fs::exists(FProgram / "1_1.pom" / "OddSkBlMapTP.RUD"));
  // A second unit reads the saved index.
  auto druhy = Celek();
  ASSERT_NE(druhy->OddDilPorSkABlokMapy(), nullptr);
  EXPECT_EQ(Jmena(*druhy->OddDilPorSkABlokMapy()), (std::vector<std::string>{"OddSkBlMap 0012***"}));
  EXPECT_EQ(druhy->BlokMapyDleOddDilPorSk(12, "B", "1", "1a"), Cesta("B1"));
}

TEST_F(MapBloky, CompartmentInTwoBlocksKeepsItsEntries) {
  // The repeated row gives one entry, 0012A11a. Compartment 12 also has a row in B2, so a single
  // entry for it could not tell the blocks apart and its entries stay; 5 occurs in B2 only and is
  // merged.
  Blok("B1", {{"12", "A", "1", "1a"}, {"12", "A", "1", "1a"}});
  Blok("B2", {{"12", "B", "1", "1a"}, {"5", "A", "1", "1"}});
  auto u = Celek();
  EXPECT_EQ(Jmena(*u->OddDilPorSkABlokMapy()),
            (std::vector<std::string>{"OddSkBlMap 0005***", "OddSkBlMap 0012A11a", "OddSkBlMap 0012B11a"}));
  EXPECT_EQ(u->BlokMapyDleOddDilPorSk(12, "A", "1", "1a"), Cesta("B1"));
  EXPECT_EQ(u->BlokMapyDleOddDilPorSk(12, "B", "1", "1a"), Cesta("B2"));
  EXPECT_EQ(u->BlokMapyDleOddDilPorSk(12, "C", "1", "1a"), "");
  // No table row has X, 9, 9: the merged entry 0005*** answers for anything in compartment 5, so a
  // hit does not prove that the stand exists.
  EXPECT_EQ(u->BlokMapyDleOddDilPorSk(5, "X", "9", "9"), Cesta("B2"));
}

TEST_F(MapBloky, TableWithoutSubcompartmentsIsFoundByStandAndGroup) {
  Blok("B1", {{"12", "1", "1 a"}}, false);
  Blok("B2", {{"12", "2", "1a"}}, false);
  auto u = Celek();
  // Without DILEC the POROST value takes the subcompartment's place in the name and a hyphen fills
  // the stand's: 0012, 1, -, 1a. The blank in "1 a" is dropped.
  EXPECT_EQ(Jmena(*u->OddDilPorSkABlokMapy()),
            (std::vector<std::string>{"OddSkBlMap 00121-1a", "OddSkBlMap 00122-1a"}));
  // The stand goes in as the second argument, matching its place in the entry name; the "A" has no
  // counterpart in the table and does not hinder the match.
  EXPECT_EQ(u->BlokMapyDleOddDilPorSk(12, "1", "A", "1a"), Cesta("B1"));
  EXPECT_EQ(u->BlokMapyDleOddDilPorSk(12, "2", "A", "1a"), Cesta("B2"));
  EXPECT_TRUE(FUi.Messages().empty());
}

TEST_F(MapBloky, CompartmentInTwoBlocksAnswersTheFirstAlsoAfterTheListIsReadAgain) {
  Blok("B1", {{"7", "A", "1", "1"}, {"12", "A", "1", "1"}});
  Blok("B2", {{"7", "B", "1", "1"}});
  auto u = Celek();
  EXPECT_EQ(u->BlokMapyDleOddeleni("7"), Cesta("B1"));
  // The first lookup reports the clash once and names the kept block B1 last; the later lookups
  // add no message.
  ASSERT_EQ(FUi.Messages().size(), 1u);
  EXPECT_EQ(FUi.Messages().front(), "Oddeleni 7 je zároveň v bloku " + Cesta("B2") + " i v bloku " + Cesta("B1"));
  EXPECT_EQ(u->BlokMapyDleOddeleni("12"), Cesta("B1"));
  EXPECT_EQ(u->BlokMapyDleOddeleni("13"), "");

  // Read again from the list file: padded names, the same answers, no table read (no message).
  fs::remove_all(FMapy);
  auto druhy = Celek();
  EXPECT_EQ(druhy->OddeleniABlokMapy(),
            (std::vector<std::string>{"  7=" + Cesta("B1"), " 12=" + Cesta("B1")}));
  EXPECT_EQ(druhy->BlokMapyDleOddeleni("7"), Cesta("B1"));
  // The list pads numbers to width 3, but a lookup finds them with or without the padding.
  EXPECT_EQ(druhy->BlokMapyDleOddeleni(" 12"), Cesta("B1"));
  EXPECT_EQ(FUi.Messages().size(), 1u);
}

// The LHP 160 walk of a unit from the registry looks its compartments up in the map blocks (and so
// builds the block list in the item's folder); a unit without an item looks nothing up.
TEST_F(MapBloky, Lhp160WalkOfARegistryUnitAsksTheMapBlocks) {
  const test::TLhp160UnitSummary sum = test::WriteLhp160Unit(FProgram / "plan", {.Stands = 8, .LhcKod = 4711});
  ASSERT_FALSE(sum.Compartments.empty());
  Blok("B1", {{std::to_string(sum.Compartments.front()), "A", "1", "1"}});
  // The pass without an item has to come first: both passes share FProgram, and an OddBlMap.RUD
  // left by the other pass would fail the check that no file exists.
  for (bool sPolozkou : {false, true}) {
    SCOPED_TRACE(sPolozkou);
    TLesniCelek u(FSession);
    if (sPolozkou) u.PolozkaSeznamuCelkuOdkudPochazi = FPolozka;
    ASSERT_TRUE(u.NajdiTypDatLHP(false, (FProgram / "plan").string(), false, true, true));
    ASSERT_EQ(u.TypDatLHP_nazev(), "LHP160");
    ASSERT_TRUE(u.nactiPrvniOddeleni());
    EXPECT_EQ(fs::exists(FProgram / "1_1.pom" / "OddBlMap.RUD"), sPolozkou);
  }
}

}  // namespace
}  // namespace dozizi::forestunit
