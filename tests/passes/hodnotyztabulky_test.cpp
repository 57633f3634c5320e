// Values from a table over real VUZ 98 stores and value tables written as dBase files: the column rules,
// the value columns by the classes that know them, and the values in the elements the keys name.
#include "passes/hodnotyztabulky.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/batch/ramec.h"
#include "model/levels/lesniprvek.h"
#include "model/levels/urovne.h"
#include "platform/db/dataset.h"
#include "pruchody_testutil.h"
#include "support/programfolder.h"

namespace dozizi::app::hodnotyztabulky_test {

namespace fs = std::filesystem;
using model::TOddeleni;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

// Checks how a table of values is judged by its column names and how its values reach a copied
// store. The column lists go straight to RozeberSloupceHodnot, which returns an error text, the
// value columns with their levels and the columns it cannot load. The full passes write a table
// with TabulkaHodnot, build a source store with Sklad, run NactiHodnotyZTabulky under a scripted
// UI, and then read the destination back. The UI script has to be set before the pass runs,
// because the pass shows its messages and asks for both folders itself.
class HodnotyZTabulky : public test_pruchody::TPruchodyTest {
 protected:
  // Every column is text 40 wide, so numbers such as ZAKM are given as strings too. The path is
  // fixed: a second call in one test would write to the same file.
  fs::path TabulkaHodnot(const std::vector<std::string>& sloupce, const std::vector<std::vector<std::string>>& radky) {
    std::vector<db::TFieldDef> pole;
    for (const std::string& s : sloupce) pole.push_back(db::TFieldDef{s, db::TFieldType::Alpha, 40});
    std::vector<std::vector<db::TValue>> hodnoty;
    for (const auto& r : radky) {
      std::vector<db::TValue> h;
      for (const std::string& t : r) h.push_back(db::TValue{t});
      hodnoty.push_back(h);
    }
    const fs::path cesta = FProgram / "hodnoty" / "HODNOTY.DBF";
    fs::create_directories(cesta.parent_path());
    test::WriteTable(FSession, cesta, pole, 0, hodnoty);
    return cesta;
  }
};

// Each list is paired with the one error expected for it. The key names are case-sensitive:
// "Oddeleni" does not count as ODDELENI, so that list is reported as lacking it.
TEST_F(HodnotyZTabulky, ColumnRulesAreCheckedInOrder) {
  struct TPripad {
    std::vector<std::string> sloupce;
    // Compared as a whole with Chyba, so wording and letter case both matter; empty means the
    // columns are accepted.
    const char* chyba;
  } pripady[] = {
      {{"ODDELENI", "DILEC", "POROST", "SKUPINA", "ETAZ", "POSKOZENI"}, "Pokud je v tabulce sloupec POSKOZENI musí být i sloupec DREVINA"},
      {{"ODDELENI", "DILEC", "POROST", "SKUPINA", "DREVINA"}, "Pokud je v tabulce sloupec POSKOZENI,DREVINA nebo ZALESNENi musí být i sloupec ETAZ"},
      {{"ODDELENI", "DILEC", "POROST", "SKUPINA", "ETAZ", "ZALESNENI"}, "Pokud je v tabulce sloupec ZALESNENI a nesmí v ní být sloupce ETAZ,DREVINA,POSKOZENI"},
      {{"ODDELENI", "DILEC", "POROST", "ETAZ"}, "Pokud je v tabulce sloupec ETAZ a nižší musí být i sloupec SKUPINA"},
      {{"ODDELENI", "DILEC", "POROST", "SKUPINA", "BEZLESI"}, "Pokud je v tabulce sloupec BEZLESI, nesmí v ní být sloupec SKUPINA a nižší"},
      {{"ODDELENI", "DILEC", "POROST", "BEZLESI", "JINY_POZ"}, "Pokud je v tabulce sloupec JINY_POZ, nesmí v ní být sloupec BEZLESI,SKUPINA a nižší"},
      {{"ODDELENI", "DILEC", "POROST", "JINY_POZ", "OSTATNI"}, "Pokud je v tabulce sloupec OSTATNI, nesmí v ní být sloupec JINY_POZ,BEZLESI,SKUPINA a nižší"},
      {{"ODDELENI", "DILEC", "SKUPINA"}, "Sloupec POROST musí být v tabulce uveden vždy."},
      {{"ODDELENI", "POROST"}, "Sloupec DILEC musí být v tabulce uveden vždy."},
      {{"Oddeleni", "DILEC", "POROST"}, "Sloupec ODDELENI musí být v tabulce uveden vždy."},
      {{"ODDELENI", "DILEC", "POROST", "SKUPINA", "ETAZ", "DREVINA", "POSKOZENI"}, ""},
  };
  for (const TPripad& p : pripady) EXPECT_EQ(RozeberSloupceHodnot(p.sloupce).Chyba, p.chyba);
}

TEST_F(HodnotyZTabulky, StoreyAndStandColumnsReachTheirElements) {
  // Every group gets storey 1 with ZAKM 5, so a 5 in the result marks a storey the table did not
  // touch.
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a", "2a"}}, {"a", "2", "11", {"1a"}}}}, {2, {{"b", "1", "11", {"1a"}}}}},
        [](TOddeleni&, model::TPorost& p) {
          for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i) {
            auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(i));
            model::test::PridejEtaz(*s, "1")->SetPropertyStringByName("ZAKM", "5");
          }
        });
  // The first row names group 2a of stand 1/a/1 and the second 2/b/1/1a. The third names part q,
  // which the store lacks, so neither its 3 nor "nikam" may turn up anywhere.
  const fs::path t = TabulkaHodnot({"ODDELENI", "DILEC", "POROST", "SKUPINA", "ETAZ", "ZAKM", "POR_TEXT", "Oddeleni2"},
                                   {{"1", "a", "1", "2a", "1", "9", "text 1a1", "x"},
                                    {"2", "b", "1", "1a", "1", "7", "text 2b1", "x"},
                                    {"2", "q", "1", "1a", "1", "3", "nikam", "x"}});
  // Five of the seven names are keys; the two left are value columns, ZAKM belonging to the storey
  // and POR_TEXT to the stand.
  const TRozborTabulkyHodnot rozbor = RozeberSloupceHodnot({"ODDELENI", "DILEC", "POROST", "SKUPINA", "ETAZ", "ZAKM", "POR_TEXT"});
  ASSERT_EQ(rozbor.Sloupce.size(), 2u);
  EXPECT_EQ(rozbor.Sloupce[0].Uroven, model::TUrovenPlneni::PoEtaz);
  EXPECT_EQ(rozbor.Sloupce[1].Uroven, model::TUrovenPlneni::poPorost);

  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectMessage("Sloupec Oddeleni2 nebude načten.")
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPruchodu v = NactiHodnotyZTabulky(FCelek, t);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  // A multiset, because "1/1a ZAKM 5" is expected twice: stands 1 and 2 of compartment 1 both have
  // a group 1a, and the stand is not part of the text.
  std::multiset<std::string> vysledek;
  ProOddeleni(FCil, [&](TOddeleni& o) {
    model::batch::ProEtaze(o, [&](model::TEtaz& e) {
      auto* s = e.OwnerPorostniSkupina();
      vysledek.insert(std::to_string(o.GetODD()) + "/" + common::BezMezer(s->GetPSK()) + " ZAKM " +
                      e.GetPropertyStringByName("ZAKM"));
    });
    model::batch::ProPorosty(o, [&](model::TPorost& p) {
      // The table column is POR_TEXT, but the text is read back through POR_TEXT_Vse. Stand 1/2
      // has no row in the table, so its entry ends after the blank.
      vysledek.insert(std::to_string(o.GetODD()) + "/" + p.GetPOR() + " " + p.GetPropertyStringByName("POR_TEXT_Vse"));
    });
  });
  EXPECT_EQ(vysledek, (std::multiset<std::string>{"1/1a ZAKM 5", "1/2a ZAKM 9", "1/1a ZAKM 5", "1/1 text 1a1", "1/2 ",
                                                  "2/1a ZAKM 7", "2/1 text 2b1"}));
}

// With ODDELENI present, the extra "Oddeleni" is no error: it is taken for a value column and
// listed as not loaded.
TEST_F(HodnotyZTabulky, MixedCaseKeyIsAValueColumnAndBrokenRulesWriteNothing) {
  const TRozborTabulkyHodnot r = RozeberSloupceHodnot({"ODDELENI", "DILEC", "POROST", "Oddeleni"});
  EXPECT_TRUE(r.Chyba.empty());
  EXPECT_EQ(r.Nenactene, (std::vector<std::string>{"Oddeleni"}));

  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  // The destination starts with compartment 9 and the source with 1, so anything copied or emptied
  // would show in the final comparison.
  Sklad(FCil, {{9, {{"a", "1", "11", {"1a"}}}}});
  // ETAZ without SKUPINA breaks a column rule, which has to end the pass before any folder
  // question.
  const fs::path t = TabulkaHodnot({"ODDELENI", "DILEC", "POROST", "ETAZ", "ZAKM"}, {{"1", "a", "1", "1", "9"}});
  test::TScriptedUi ui;   // no folder is asked for
  ui.ExpectMessage("Pokud je v tabulce sloupec ETAZ a nižší musí být i sloupec SKUPINA");
  EXPECT_FALSE(NactiHodnotyZTabulky(FCelek, t).Uspech);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"9/a/1/1a"}));
}

}  // namespace dozizi::app::hodnotyztabulky_test
