// Stand texts from another source over three real VUZ 98 stores: only the compartments both sources
// hold reach the destination, each stand with the text of its counterpart, and nothing of the second
// source's extra compartments, subcompartments or stands.
#include "passes/textyzjinychdat.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/batch/ramec.h"
#include "model/levels/urovne.h"
#include "pruchody_testutil.h"

namespace dozizi::app::textyzjinychdat_test {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TOddeleni;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;
using test_pruchody::TOddeleniVzoru;

// Stores are written with SkladSTexty, run through NactiTextyZJinychDat and read back with Texty,
// so an expectation is a plain set of strings. The second source gets its own session and
// TLesniCelek beside the FCelek used for the first.
class TextyZJinychDat : public test_pruchody::TPruchodyTest {
 protected:
  // A store whose stand texts are given by "odd/dil/por".
  void SkladSTexty(const fs::path& adresar, const std::vector<TOddeleniVzoru>& vzor,
                   const std::map<std::string, std::string>& texty) {
    Sklad(adresar, vzor, [&texty](TOddeleni& o, model::TPorost& p) {
      // Compartment 2, subcompartment a, stand 1 gives the key "2/a/1", which must match the map's
      // spelling exactly.
      const auto it = texty.find(std::to_string(o.GetODD()) + "/" + p.OwnerDilec()->GetDIL() + "/" + p.GetPOR());
      // A stand missing from the map is left as Sklad made it, while one listed with an empty text
      // has that empty text set.
      if (it != texty.end()) p.SetPropertyStringByName("POR_TEXT_Vse", it->second);
    });
  }
  // Every stand of a store with its text: "odd/dil/por=text".
  std::set<std::string> Texty(const fs::path& adresar) {
    std::set<std::string> texty;
    ProOddeleni(adresar, [&](TOddeleni& o) {
      model::batch::ProPorosty(o, [&](model::TPorost& p) {
        texty.insert(std::to_string(o.GetODD()) + "/" + p.OwnerDilec()->GetDIL() + "/" + p.GetPOR() + "=" +
                     p.GetPropertyStringByName("POR_TEXT_Vse"));
      });
    });
    return texty;
  }

  fs::path FDruhy = FProgram / "LES" / "druhy";
  db::TSession FSessionB;
  // Must stay declared after FSessionB: members are built in declaration order and destroyed in
  // reverse, so the session outlives the object bound to it.
  TLesniCelek FCelekB{FSessionB};
};

TEST_F(TextyZJinychDat, OnlyCompartmentsOfBothWithTheSecondSourcesTexts) {
  SkladSTexty(FZdroj,
              {{1, {{"a", "1", "11", {"1a"}}}},
               {2, {{"a", "1", "11", {"1a"}}, {"a", "2", "11", {"1a"}}, {"b", "1", "11", {"1a"}}}},
               {3, {{"a", "1", "11", {"1a"}}}}},
              {{"1/a/1", "jen v A"}, {"2/a/1", "stary text"}, {"2/a/2", "vlastni"}, {"2/b/1", "b vlastni"},
               {"3/a/1", "bude prazdny"}});
  // Shares only compartments 2 and 3 with the first store. Stand a/9 and subcompartment z are
  // extras inside a shared compartment.
  SkladSTexty(FDruhy,
              {{2, {{"a", "1", "11", {"1a"}}, {"a", "9", "11", {"1a"}}, {"z", "1", "11", {"1a"}}}},
               {3, {{"a", "1", "11", {"1a"}}}},
               {4, {{"a", "1", "11", {"1a"}}}}},
              {{"2/a/1", "novy text"}, {"2/a/9", "navic"}, {"2/z/1", "navic z"}, {"3/a/1", ""}, {"4/a/1", "ctvrte"}});
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  // The source question comes twice under the same title, so only the order tells the first source
  // from the second.
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string())
      .ExpectFolder(kOtazkaZdrojeV, FDruhy.string());
  std::string adrA, adrB;
  const TVysledekPruchodu v = NactiTextyZJinychDat(FCelek, FCelekB, adrA, adrB);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(fs::path(adrA), FZdroj);
  EXPECT_EQ(fs::path(adrB), FDruhy);
  // 2/a/1 takes the second source's text; 2/a/2 and 2/b/1 have no counterpart and keep their own.
  // The counterpart of 3/a/1 is empty, and that still replaces "bude prazdny".
  EXPECT_EQ(Texty(FCil), (std::set<std::string>{"2/a/1=novy text", "2/a/2=vlastni", "2/b/1=b vlastni", "3/a/1="}));
  EXPECT_EQ(FCelekB.FFOvr98(), nullptr) << "B's module is freed";
}

TEST_F(TextyZJinychDat, SecondSourceInTheFirstsFolderWritesNothing) {
  SkladSTexty(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}}, {});
  // Compartment 9 is in neither source, so finding it afterwards shows the destination was not
  // touched.
  Sklad(FCil, {{9, {{"a", "1", "11", {"1a"}}}}});
  test::TScriptedUi ui;
  // Deletion is agreed to before the second source is chosen, yet compartment 9 must survive: the
  // consent alone may not erase anything.
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string())
      .ExpectYesNoAll("Vymazat všechna data", ui::TAnswer::Yes)
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string());
  std::string adrA, adrB;
  const TVysledekPruchodu v = NactiTextyZJinychDat(FCelek, FCelekB, adrA, adrB);
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.Duvod, kZdrojRovnaSePorovnavanemu);
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"9/a/1/1a"}));
  // A refused run must also leave no module behind in FCelekB.
  EXPECT_EQ(FCelekB.FFOvr98(), nullptr);
}

}  // namespace dozizi::app::textyzjinychdat_test
