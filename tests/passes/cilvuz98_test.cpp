// The VUZ 98 store a conversion writes into: where it opens (a folder given, made when missing; the
// board's folder of the settings or the one the user picks), the unit marked as read from VUZ 98, and a
// destination left without its conversion's Commit leaving the store as it was.
#include "passes/cilvuz98.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "forestunit/lesnicelek.h"
#include "platform/ui/interaction.h"
#include "pruchody_testutil.h"
#include "stores/store.h"
#include "stores/vuz/ovr98.h"
#include "support/scripted_ui.h"

namespace dozizi::app::cilvuz98_test {

namespace fs = std::filesystem;
using test_pruchody::TOddeleniVzoru;

class CilVuz98 : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    // Switches left by a source opened before, and a unit read from elsewhere.
    stores::vuz::TNastaveniOvr98& n = stores::vuz::NastaveniOvr98();
    n.RezimNacitani = true;
    n.NeptatSeNaAdresar = true;
    n.PovolitNovyAdresar = false;
    FCelek.SetJakBylNacten(forestunit::kNactenLHP160);
  }
  // The store was opened as a conversion's destination: for writing, on `slozka`, the unit marked, the
  // module's switches those of a destination.
  void JeCil(TCilVuz98& cil, const fs::path& slozka) {
    EXPECT_EQ(cil.Zdroj().Rezim(), stores::TRezimOtevreni::Zapis);
    EXPECT_EQ(fs::path(cil.Zdroj().Umisteni()), slozka);
    EXPECT_EQ(FCelek.GetJakBylNacten(), "Vuz98-Paradox");
    const stores::vuz::TNastaveniOvr98& n = stores::vuz::NastaveniOvr98();
    EXPECT_FALSE(n.RezimNacitani);
    EXPECT_FALSE(n.NeptatSeNaAdresar);
    EXPECT_TRUE(n.PovolitNovyAdresar);
  }
};

// A folder given that is not there is made with the folders above it and opened as it is, asking
// nothing and leaving the settings' DATA alone, whatever MANAGER says.
TEST_F(CilVuz98, AFolderGivenIsMadeWhenMissingAndOpenedWithoutAQuestion) {
  Ini("DATA", "PATH=" + (FProgram / "jinde").string());
  Ini("MANAGER", "ANO");
  const fs::path slozka = FProgram / "nove" / "LES" / "data";
  test::TScriptedUi ui;   // a folder question would be unexpected
  TCilVuz98 cil(FCelek, slozka.string());
  EXPECT_TRUE(fs::is_directory(slozka));
  JeCil(cil, slozka);
  EXPECT_TRUE(ui.SourceQuestions().empty());
  EXPECT_EQ(Ini("DATA"), "PATH=" + (FProgram / "jinde").string());
  cil.Close();
}

// The board's destination: the settings' folder when MANAGER is "NE"; otherwise the folder the user
// picks in a question that offers a new folder, kept in the settings; a question left without a folder
// opens nothing and leaves the unit as it was.
struct TVolbaSlozky {
  const char* Nazev;
  const char* Manager;
  bool Ptat;                          // the folder question is asked
  std::optional<const char*> Volba;   // its answer, relative to the program folder (nullopt: left without)
  const char* Otevrena;               // the folder opened ("" none), relative to the program folder
};

const TVolbaSlozky kVolby[] = {
    {"ManagerNe", "NE", false, std::nullopt, "LES/data"},
    {"ZvolenaSlozka", "ANO", true, "JINY/data", "JINY/data"},
    {"BezVolby", "ANO", true, std::nullopt, ""},
};

class CilVuz98Desky : public CilVuz98, public ::testing::WithParamInterface<TVolbaSlozky> {};

TEST_P(CilVuz98Desky, OpensTheSettingsFolderOrTheOneChosen) {
  const TVolbaSlozky& p = GetParam();
  fs::create_directories(FProgram / "LES" / "data");
  fs::create_directories(FProgram / "JINY" / "data");
  Ini("DATA", "PATH=" + (FProgram / "LES" / "data").string());
  Ini("MANAGER", p.Manager);
  test::TScriptedUi ui;
  if (p.Ptat)
    ui.ExpectFolder(test_pruchody::kOtazkaCileV,
                    p.Volba ? std::optional<std::string>((FProgram / *p.Volba).string()) : std::nullopt);
  if (*p.Otevrena == '\0') {
    EXPECT_THROW(TCilVuz98 cil(FCelek), ui::EPrikazPrerusen);
    EXPECT_EQ(FCelek.GetJakBylNacten(), forestunit::kNactenLHP160);
    EXPECT_EQ(Ini("DATA"), "PATH=" + (FProgram / "LES" / "data").string());
  } else {
    TCilVuz98 cil(FCelek);
    JeCil(cil, FProgram / p.Otevrena);
    EXPECT_EQ(Ini("DATA"), "PATH=" + (FProgram / p.Otevrena).string());
    cil.Close();
  }
  EXPECT_TRUE(ui.AllAnswered());
  ASSERT_EQ(ui.SourceQuestions().size(), p.Ptat ? 1u : 0u);
  if (p.Ptat) EXPECT_TRUE(ui.SourceQuestions()[0].NewFolderButton);
}

INSTANTIATE_TEST_SUITE_P(Volby, CilVuz98Desky, ::testing::ValuesIn(kVolby),
                         [](const auto& info) { return std::string(info.param.Nazev); });

// What a conversion wrote reaches the store only with its Commit: a destination closed without it, or
// left by an exception on the way, leaves the store as it was; either way the store is closed after.
TEST_F(CilVuz98, LeftWithoutCommitTheStoreStaysAsItWas) {
  const std::vector<TOddeleniVzoru> vzor = {{1, {{"a", "1", "R1", {"a1"}}}}, {2, {{"b", "2", "R1", {"b1"}}}}};
  Sklad(FCil, vzor);
  const std::multiset<std::string> pred = Obsah(FCil);
  ASSERT_EQ(pred, (std::multiset<std::string>{"1/a/1/a1", "2/b/2/b1"}));
  test::TScriptedUi ui;

  {
    TCilVuz98 cil(FCelek, FCil.string());
    EXPECT_TRUE(cil.Zdroj().SmazVse(false));
    cil.Close();
    EXPECT_THROW(cil.Zdroj().Modul(), stores::EChybaZdroje);
  }
  EXPECT_EQ(Obsah(FCil), pred);

  EXPECT_THROW(
      {
        TCilVuz98 cil(FCelek, FCil.string());
        cil.Zdroj().SmazVse(false);
        throw std::runtime_error("převod selhal");
      },
      std::runtime_error);
  EXPECT_EQ(Obsah(FCil), pred);

  {
    TCilVuz98 cil(FCelek, FCil.string());
    cil.Zdroj().SmazVse(false);
    cil.Zdroj().Commit();
    cil.Close();
  }
  EXPECT_TRUE(Obsah(FCil).empty());
}

}  // namespace dozizi::app::cilvuz98_test
