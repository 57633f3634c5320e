// The division change passes over real VUZ 98 stores and division tables written as dBase files: rows
// picked per key, new compartments assembled, saved, read back and extended, the messages of rows that
// cannot be placed, and a table that cannot be read leaving the destination as it was.
#include "passes/zmenarozdeleni.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/batch/ramec.h"
#include "platform/db/dataset.h"
#include "pruchody_testutil.h"
#include "support/programfolder.h"

namespace dozizi::app::zmenarozdeleni_test {

namespace fs = std::filesystem;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

class ZmenaRozdeleni : public test_pruchody::TPruchodyTest {
 protected:
  // A division table: texts but PLOCHA (a number).
  fs::path Tabulka(const std::vector<std::string>& sloupce, const std::vector<std::vector<std::string>>& radky) {
    std::vector<db::TFieldDef> pole;
    for (const std::string& s : sloupce)
      pole.push_back(s == "PLOCHA" ? db::TFieldDef{s, db::TFieldType::Number, 0} : db::TFieldDef{s, db::TFieldType::Alpha, 20});
    std::vector<std::vector<db::TValue>> hodnoty;
    for (const auto& r : radky) {
      std::vector<db::TValue> h;
      for (std::size_t i = 0; i < r.size(); ++i)
        h.push_back(sloupce[i] == "PLOCHA" ? db::TValue{std::stod(r[i])} : db::TValue{r[i]});
      hodnoty.push_back(h);
    }
    const fs::path cesta = FProgram / "rozdeleni" / "ROZD.DBF";
    fs::create_directories(cesta.parent_path());
    test::WriteTable(FSession, cesta, pole, 0, hodnoty);
    return cesta;
  }
  void Zdroj() {
    Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a", "2a"}}, {"a", "2", "11", {"1a"}}}}});
    fs::create_directories(FCil);
  }
  int Pocet(const test::TScriptedUi& ui, const std::string& cast) {
    int n = 0;
    for (const std::string& m : ui.RowMessages()) n += m.find(cast) != std::string::npos;
    return n;
  }
};

const std::vector<std::string> kSloupceSkupin = {"ODDELENI", "DILEC", "POROST", "SKUPINA", "PLOCHA", "NOddeleni", "CISLO"};

TEST_F(ZmenaRozdeleni, GroupsGoToTheirNewCompartmentsReadBackWhenMetAgain) {
  Zdroj();
  const fs::path t = Tabulka(kSloupceSkupin, {{"1", "a", "1", "1a", "0.40", "7", "1"},
                                              {"1", "a", "1", "1a", "0.60", "5", "2"},
                                              {"1", "a", "1", "2a", "1.0", "7", "3"},
                                              {"1", "a", "2", "1a", "1.0", "5", "4"},
                                              {"1", "a", "1", "", "1.0", "5", "5"},
                                              {"1", "a'b", "1", "1a", "1.0", "5", "6"},
                                              {"1", "a", "2", "1a", "0.0001", "9", "8"},
                                              {"2", "a", "1", "1a", "1.0", "9", "9"}});
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPruchodu v = ProvedZmenuRozdeleni(FCelek, TZmenaRozdeleni::Skupiny, t);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  // 1a of stand 1 went to 5 (its larger row), 2a to 7, and stand 2 to 5 again; the empty group, the
  // missing subcompartment and the tiny row moved nothing.
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"5/a/1/1a", "5/a/2/1a", "7/a/1/2a"}));
  // Two compartments were saved (5 twice, as it was read back and extended): each counts once.
  EXPECT_EQ(v.Ulozeno, 2);
  EXPECT_EQ(Pocet(ui, "Bez vyplněné skupiny to zatím neumím."), 1);
  EXPECT_EQ(Pocet(ui, "V tabulce " + t.string() + " na řádku č.6 je DILEC a'b který není ve zdroji."), 1);
}

TEST_F(ZmenaRozdeleni, GroupMovedTwiceIntoOneStandTakesTheNextLetter) {
  // Group 1a of stand a/1 in the old compartments 1 and 2 both go to stand a/1 of compartment 5.
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}});
  fs::create_directories(FCil);
  const fs::path t = Tabulka(kSloupceSkupin, {{"1", "a", "1", "1a", "1.0", "5", "1"},
                                              {"2", "a", "1", "1a", "1.0", "5", "2"},
                                              {"1", "a", "1", "7a", "1.0", "5", "3"}});
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  ASSERT_TRUE(ProvedZmenuRozdeleni(FCelek, TZmenaRozdeleni::Skupiny, t).Uspech);
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"5/a/1/1a", "5/a/1/1b"}));
  EXPECT_EQ(Pocet(ui, "na řádku č.3 je SKUPINA 7a která není ve zdroji."), 1);
}

TEST_F(ZmenaRozdeleni, StandMoveTakesWholeStandsAndRefusesGroups) {
  Zdroj();
  const fs::path t = Tabulka({"oddeleni", "Dilec", "POROST", "SKUPINA", "PLOCHA", "NODDELENI", "NDILEC", "NPOROST", "CISLO"},
                             {{"1", "a", "1", "", "1.0", "3", "b", "4", "1"},
                              {"1", "a", "2", "1a", "1.0", "3", "b", "5", "2"},
                              {"1", "a", "2", "", "1.0", "3", "b", "4", "3"}});
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPruchodu v = ProvedZmenuRozdeleni(FCelek, TZmenaRozdeleni::Porosty, t);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"3/b/4/1a", "3/b/4/2a"}));
  EXPECT_EQ(v.Ulozeno, 1);
  EXPECT_EQ(Pocet(ui, "Rozdělovat dle skupin zatím neumím."), 1);
  EXPECT_EQ(Pocet(ui, "je již vytvořen. Pravděpodobně je v tabulce " + t.string() + " uveden vícekrát v nových."), 1);
}

// The move with old designations needs no SKUPINA; the rows of one new place add up, and the largest
// sum of an old stand wins even over a single row larger than each of its parts.
TEST_F(ZmenaRozdeleni, StandsMovedWithOldDesignationsRecordWhereTheyWent) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a", "2a"}}, {"a", "2", "11", {"1a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}});
  fs::create_directories(FCil);
  const fs::path t = Tabulka({"ODDELENI", "DILEC", "POROST", "PLOCHA", "NOddeleni", "NDILEC", "NPOROST"},
                             {{"1", "a", "1", "0.30", "5", "b", "7"},
                              {"1", "a", "1", "0.50", "6", "c", "1"},
                              {"1", "a", "1", "0.30", "5", "b", "7"},
                              {"1", "a", "2", "1.0", "5", "b", "8"},
                              {"1", "x", "1", "1.0", "5", "b", "9"},
                              {"1", "a", "9", "1.0", "5", "b", "9"},
                              {"2", "a", "1", "1.0", "5", "d", "2"}});
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPruchodu v = ProvedZmenuRozdeleni(FCelek, TZmenaRozdeleni::PorostySeStarymOznacenim, t);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  // Stands keep their subcompartment and stand marks; stand 1 of compartment 2 finds 1 and 2 taken in
  // a of compartment 5 and becomes 3. Nothing went to 6.
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"5/a/1/1a", "5/a/1/2a", "5/a/2/1a", "5/a/3/1a"}));
  std::multiset<std::string> stare;
  ProOddeleni(FCil, [&](model::TOddeleni& o) {
    model::batch::ProSkupiny(o, [&](model::TPorostniSkupina& s) {
      stare.insert(common::BezMezer(s.GetPSK()) + ":" + s.GetPropertyStringByName("StareOzn"));
    });
  });
  EXPECT_EQ(stare, (std::multiset<std::string>{"1a:1a1-5b7", "2a:1a1-5b7", "1a:1a2-5b8", "1a:2a1-5d2"}));
  EXPECT_EQ(Pocet(ui, "V tabulce " + t.string() + " v oddělení 1 je DILEC x který není ve zdroji."), 1);
  EXPECT_EQ(Pocet(ui, "V tabulce " + t.string() + " v oddělení 1 je DILEC a , POROST 9 který není ve zdroji ."), 1);
}

TEST_F(ZmenaRozdeleni, TableWithoutNewCompartmentLeavesTheDestinationAsItWas) {
  Zdroj();
  Sklad(FCil, {{9, {{"a", "1", "11", {"1a"}}}}});
  const fs::path t = Tabulka({"ODDELENI", "DILEC", "POROST", "SKUPINA", "PLOCHA", "CISLO"}, {{"1", "a", "1", "1a", "1.0", "1"}});
  test::TScriptedUi ui;   // no folder is asked for
  ui.ExpectMessage("chybí sloupec NOddeleni");
  const TVysledekPruchodu v = ProvedZmenuRozdeleni(FCelek, TZmenaRozdeleni::Skupiny, t);
  EXPECT_FALSE(v.Uspech);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"9/a/1/1a"}));
}

TEST_F(ZmenaRozdeleni, ChosenFileIsRememberedAndCancelDoesNothing) {
  const fs::path t = Tabulka(kSloupceSkupin, {});
  {
    test::TScriptedUi ui;
    ui.ExpectFile(kTitulekSouboruRozdeleni, std::nullopt);
    EXPECT_FALSE(ProvedZmenuRozdeleni(FCelek, TZmenaRozdeleni::Skupiny).Uspech);
    EXPECT_TRUE(ui.AllAnswered());
  }
  test::TScriptedUi ui;
  ui.ExpectFile(kTitulekSouboruRozdeleni, t.string());
  EXPECT_EQ(VyberSouborRozdeleni(), t);
  EXPECT_EQ(Ini("SouborRozdeleniNoveStare"), t.string());
}

}  // namespace dozizi::app::zmenarozdeleni_test
