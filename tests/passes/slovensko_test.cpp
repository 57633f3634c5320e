// The foreign stand table into a real VUZ 98 store: rows in any order make one compartment per number,
// marks that change add a subcompartment, a stand group or a storey, the columns land in their
// properties; a store that holds a number keeps it, a stop writes nothing. The table lies in a folder
// whose name holds a quote, and it is read as a table, never through a statement.
#include "passes/slovensko.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/texthelpers.h"
#include "model/barvy.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "pruchody_testutil.h"
#include "stores/vuz/zdroj98.h"
#include "support/programfolder.h"

namespace dozizi::app::slovensko_test {

namespace fs = std::filesystem;
using model::TOddeleni;

// A number as the program writes it, with "." whatever the decimal separator.
std::string STeckou(std::string s) {
  // The properties print numbers with the decimal separator in force, so "2,5" and "2.5" both
  // become "2.5" and the checks need not know which one it was.
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

// Both helpers drop blanks anywhere in a mark, inside it too: " b " gives "b" and "1 2" gives
// "12". The default, "Z" or "1a", comes only when nothing is left, so a text of three blanks
// counts as empty.
TEST(SlovenskeOznaceni, EmptyMarksTakeTheirDefaults) {
  struct TPripad {
    const char* Text;
    const char* Dilec;
    const char* Oznaceni;
  };
  for (const TPripad& p : {TPripad{"", "Z", "1a"}, TPripad{"   ", "Z", "1a"}, TPripad{" b ", "b", "b"},
                           TPripad{"1 2", "12", "12"}, TPripad{"2a", "2a", "2a"}}) {
    SCOPED_TRACE(std::string("\"") + p.Text + "\"");
    EXPECT_EQ(DilecNeboZ(p.Text), p.Dilec);
    EXPECT_EQ(OznaceniNebo1a(p.Text), p.Oznaceni);
  }
}

// The table's columns: the marks, the group and storey values, eight species blocks, five afforestation
// blocks and the three afforestation flags.
std::vector<std::string> SloupceSlovenska() {
  std::vector<std::string> s = {"DC", "CP", "PS", "ET", "PLC", "LT1", "KU1", "ZK", "VEK", "VYM", "RDR"};
  // The blocks are numbered from 1 and written one after another, DR1, ZS1, OS1, HC1, then DR2.
  // With the afforestation blocks and the flags that makes 11 + 32 + 10 + 3 = 56 columns.
  for (int i = 1; i <= 8; ++i)
    for (const char* c : {"DR", "ZS", "OS", "HC"}) s.push_back(c + std::to_string(i));
  for (int i = 1; i <= 5; ++i)
    for (const char* c : {"DZ", "ZC"}) s.push_back(c + std::to_string(i));
  for (const char* c : {"ZP", "ZO", "ZT"}) s.push_back(c);
  return s;
}

// Writes the foreign table and the target store under FProgram and reads the store back from its
// folder, so what the tests compare has gone through the store's files.
class NactiSlovenskoTest : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    test::WriteDecisionTypes(FSession, FProgram.Path());
  }
  // Writes the table: DC a number, every other column text; columns a row does not name stay blank.
  fs::path TabulkaSlovenska(const std::vector<std::map<std::string, std::string>>& radky) {
    const std::vector<std::string> sloupce = SloupceSlovenska();
    std::vector<db::TFieldDef> pole;
    // Sixteen characters are just what an OS value takes: "2830   120000345" fills them all, so a
    // narrower column would lose its tail.
    for (const std::string& s : sloupce)
      pole.push_back(s == "DC" ? db::TFieldDef{s, db::TFieldType::Long, 0} : db::TFieldDef{s, db::TFieldType::Alpha, 16});
    std::vector<std::vector<db::TValue>> hodnoty;
    for (const auto& r : radky) {
      std::vector<db::TValue> h;
      for (const std::string& s : sloupce) {
        const auto it = r.find(s);
        const std::string t = it == r.end() ? std::string() : it->second;
        // Each row has to name DC, since std::stoi throws on the empty text that stands for a
        // column the row leaves out.
        h.push_back(s == "DC" ? db::TValue{static_cast<std::int64_t>(std::stoi(t))} : db::TValue{t});
      }
      hodnoty.push_back(h);
    }
    const fs::path cesta = FProgram / "data o'neil" / "SLOV.DBF";
    test::WriteTable(FSession, cesta, pole, 0, hodnoty);
    return cesta;
  }

  // Every storey of a store: "odd/dil/por/psk/etaz".
  std::set<std::string> Etaze(const fs::path& adresar) {
    // A set leaves the order of reading out of the comparison; two storeys with the same five
    // marks would show as one entry.
    std::set<std::string> e;
    ProOddeleni(adresar, [&](TOddeleni& o) {
      for (int i = 0; i < o.GetDilecMN()->GetCount(); ++i) {
        auto* d = static_cast<model::TDilec*>(o.GetDilecMN()->Get(i));
        for (int j = 0; j < d->GetPorostMN()->GetCount(); ++j) {
          auto* p = static_cast<model::TPorost*>(d->GetPorostMN()->Get(j));
          for (int k = 0; k < p->GetPorostniSkupinaMN()->GetCount(); ++k) {
            auto* s = static_cast<model::TPorostniSkupina*>(p->GetPorostniSkupinaMN()->Get(k));
            // Blanks are taken out of PSK and ETAZ, so their padding does not count in the
            // comparison, while DIL and POR are taken as they stand.
            for (int l = 0; l < s->GetEtazMN()->GetCount(); ++l)
              e.insert(std::to_string(o.GetODD()) + "/" + d->GetDIL() + "/" + p->GetPOR() + "/" +
                       common::BezMezer(s->GetPSK()) + "/" +
                       common::BezMezer(static_cast<model::TEtaz*>(s->GetEtazMN()->Get(l))->GetETAZ()));
          }
        }
      }
    });
    return e;
  }

  // The folder is made before the empty set of tables goes into it. The last argument is a sibling
  // folder, LES/ZUD for the target LES/slovensko.
  void PrazdnySklad(const fs::path& adresar) {
    fs::create_directories(adresar);
    stores::vuz::ZalozPrazdnouSadu98(FSession, adresar, adresar.parent_path() / "ZUD");
  }

  // The rows of the main case, not in the table's order.
  std::vector<std::map<std::string, std::string>> Radky() {
    // Compartment 7 comes before 3, and storey 2 before storey 1. The two rows for storey 1 of
    // group 1 in 3/a differ in species, QQ and then SM, which shows from which of them the storey
    // was made.
    return {
        {{"DC", "7"}, {"CP", "b"}, {"PS", "2"}, {"ET", "1"}, {"PLC", "250"}, {"KU1", "123456"}, {"ZK", "9"},
         {"VEK", "80"}, {"VYM", "200"}, {"RDR", "110"},
         // height 28, diameter 30, site class 12, volume per hectare 345
         {"DR1", "SM"}, {"ZS1", "60"}, {"OS1", "2830   120000345"}, {"HC1", "690"},
         {"DR2", "bk"}, {"ZS2", "40"}, {"OS2", "2426   100000210"}, {"HC2", "420"},
         {"DZ1", "SM"}, {"ZC1", "30"}, {"DZ2", " BK"}, {"ZC2", "20"}, {"ZP", "1"}, {"ZO", "2"}, {"ZT", "1"}},
        {{"DC", "3"}, {"CP", "a"}, {"PS", "1"}, {"ET", "2"}, {"DR1", "DL"}, {"ZS1", "100"}},
        {{"DC", "3"}, {"CP", "a"}, {"PS", "1"}, {"ET", "1"}, {"DR1", "QQ"}, {"ZS1", "100"}},
        {{"DC", "3"}, {"CP", "a"}, {"PS", "1"}, {"ET", "1"}, {"DR1", "SM"}, {"ZS1", "100"}},
        {{"DC", "3"}, {"CP", "a"}, {"PS", ""}, {"ET", "2"}},
        {{"DC", "3"}, {"CP", " "}, {"PS", "1"}, {"ET", "1"}},
    };
  }

  // The base is constructed before this member, so FProgram can already be used here. This is a
  // path only; the store in it is made by the test.
  fs::path FCilSlovenska = FProgram / "LES" / "slovensko";
};

TEST_F(NactiSlovenskoTest, RowsBecomeCompartmentsWithTheirMarksAndValues) {
  const fs::path tabulka = TabulkaSlovenska(Radky());
  PrazdnySklad(FCilSlovenska);
  test::TScriptedUi ui;
  ui.ExpectMessage("hotovo");
  TVysledekPrikazu v;
  {
    // The block ends the target's life before the store is read back, so the checks below see what
    // was written and closed.
    stores::vuz::TZdrojVUZ98 cil(FSession, TRezimOtevreni::Zapis, TVcetneBarev::VcetneBarvy1, FCilSlovenska.string());
    v = NactiSlovensko(FCelek, tabulka, cil);
    cil.Close();
  }
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  // A closing text comes when numbers were refused, as in the next test; this store began empty,
  // so there is nothing to tell.
  EXPECT_FALSE(v.KoncovyText.has_value());
  EXPECT_TRUE(ui.AllAnswered());
  // The same marks twice add one storey; empty marks give "Z" and "1a".
  EXPECT_EQ(Etaze(FCilSlovenska), (std::set<std::string>{"3/Z/a/1/1", "3/a/a/1a/2", "3/a/a/1/1", "3/a/a/1/2",
                                                          "7/b/a/2/1"}));
  // The checks on compartment 7 run inside the callback and would be passed over in silence if the
  // store lacked it; the flag turns that into a failure.
  bool videno7 = false;
  ProOddeleni(FCilSlovenska, [&](TOddeleni& o) {
    if (o.GetODD() == 3) {
      // The first row of a storey gives its species; the repeated row adds none.
      auto* d = static_cast<model::TDilec*>(o.GetDilecMN()->FindElementName("DIL a"));
      // An ASSERT inside the lambda leaves the lambda only, so the walk goes on to the next
      // compartment.
      ASSERT_NE(d, nullptr);
      std::map<std::string, std::string> druhy;
      auto* p = static_cast<model::TPorost*>(d->GetPorostMN()->Get(0));
      for (int k = 0; k < p->GetPorostniSkupinaMN()->GetCount(); ++k) {
        auto* s = static_cast<model::TPorostniSkupina*>(p->GetPorostniSkupinaMN()->Get(k));
        for (int l = 0; l < s->GetEtazMN()->GetCount(); ++l) {
          auto* e = static_cast<model::TEtaz*>(s->GetEtazMN()->Get(l));
          std::string seznam;
          for (int m = 0; m < e->GetDrevinaMN()->GetCount(); ++m)
            seznam += common::Trimmed(static_cast<model::TDrevina*>(e->GetDrevinaMN()->Get(m))->GetPropertyStringByName("DR_ZKR")) + ";";
          druhy[common::BezMezer(s->GetPSK()) + "/" + common::BezMezer(e->GetETAZ())] = seznam;
        }
      }
      // The row for 1a/2 names no species, so its storey stays empty. The foreign code DL becomes
      // DB, and QQ comes out as SLO.
      EXPECT_EQ(druhy, (std::map<std::string, std::string>{{"1a/2", ""}, {"1/1", "SLO;"}, {"1/2", "DB;"}}));
      return;
    }
    ASSERT_EQ(o.GetODD(), 7);
    videno7 = true;
    // One row alone names compartment 7, so the first element of each level is the one that row
    // made.
    auto* d = static_cast<model::TDilec*>(o.GetDilecMN()->Get(0));
    auto* p = static_cast<model::TPorost*>(d->GetPorostMN()->Get(0));
    auto* s = static_cast<model::TPorostniSkupina*>(p->GetPorostniSkupinaMN()->Get(0));
    // PLC 250 gives 2.5, a hundredth of the column's number; VYM 200 below gives 2 in the same
    // way.
    EXPECT_EQ(STeckou(s->GetPropertyStringByName("PSK_P")), "2.5");
    EXPECT_EQ(s->GetPropertyStringByName("KU_KOD"), "123456");
    auto* e = static_cast<model::TEtaz*>(s->GetEtazMN()->Get(0));
    EXPECT_EQ(e->GetPropertyStringByName("VEK"), "80");
    EXPECT_EQ(e->GetPropertyStringByName("OBMYTI"), "110");
    EXPECT_EQ(e->GetPropertyStringByName("OBN_DOBA"), "30");
    EXPECT_EQ(STeckou(e->GetPropertyStringByName("ETAZ_PP")), "2");
    // ZP, ZO and ZT all set: the last one wins.
    EXPECT_EQ(e->GetPropertyStringByName("ZAL_DRUH"), "3");
    // The row fills DR1 and DR2; the six blank species blocks must add nothing.
    ASSERT_EQ(e->GetDrevinaMN()->GetCount(), 2);
    std::map<std::string, model::TDrevina*> dreviny;
    for (int i = 0; i < 2; ++i) {
      auto* dr = static_cast<model::TDrevina*>(e->GetDrevinaMN()->Get(i));
      dreviny[common::Trimmed(dr->GetPropertyStringByName("DR_ZKR"))] = dr;
    }
    // Checked before the lookups below, because operator[] would put in a null pointer for a code
    // that is not there. The key BK also shows that "bk" was turned to upper case.
    ASSERT_TRUE(dreviny.count("SM") && dreviny.count("BK"));
    model::TDrevina& sm = *dreviny["SM"];
    EXPECT_EQ(sm.GetPropertyStringByName("ZAST"), "60");
    // Height, diameter, site class and volume per hectare all come out of the single text in OS1.
    EXPECT_EQ(sm.GetPropertyStringByName("VYSKA"), "28");
    EXPECT_EQ(sm.GetPropertyStringByName("TLOUSTKA"), "30");
    EXPECT_EQ(sm.GetPropertyStringByName("BON_A"), "12");
    EXPECT_EQ(sm.GetPropertyStringByName("DR_ZAS_HA"), "345");
    // HC1 holds 690, which agrees with 345 per hectare on the storey's 2 hectares.
    EXPECT_EQ(sm.GetPropertyStringByName("DR_ZAS_CEL"), "690");
    EXPECT_EQ(sm.GetBarva("DR_ZAS_CEL"), model::clAqua);
    EXPECT_EQ(dreviny["BK"]->GetPropertyStringByName("ZAST"), "40");
    // ZC1 30 gives 0.3 and ZC2 20 gives 0.2, again a hundredth. The code " BK" is compared without
    // its blank, and the blocks left blank add no entry.
    std::set<std::string> zalesneni;
    for (int i = 0; i < e->GetZalesneniMN()->GetCount(); ++i) {
      auto* z = static_cast<model::TZalesneni*>(e->GetZalesneniMN()->Get(i));
      zalesneni.insert(common::Trimmed(z->GetZAL_DR()) + "=" + STeckou(z->GetPropertyStringByName("ZAL_P")));
    }
    EXPECT_EQ(zalesneni, (std::set<std::string>{"BK=0.2", "SM=0.3"}));
  });
  EXPECT_TRUE(videno7);
}

TEST_F(NactiSlovenskoTest, AStoreKeepingItsDataRefusesTheNumbersItHolds) {
  const fs::path tabulka = TabulkaSlovenska(Radky());
  // The store's compartment 3 has subcompartment q, which no row of the table names, so rows let
  // into it would show up beside q in the listing.
  Sklad(FCilSlovenska, {{3, {{"q", "1", "11", {"1a"}}}}});
  test::TScriptedUi ui;
  // Answering No keeps the data, and the run still ends with "hotovo": refusing compartment 3 does
  // not stop 7 from being written.
  ui.ExpectYesNoAll("Vymazat všechna data", ui::TAnswer::No).ExpectMessage("hotovo");
  TVysledekPrikazu v;
  {
    stores::vuz::TZdrojVUZ98 cil(FSession, TRezimOtevreni::Zapis, TVcetneBarev::VcetneBarvy1, FCilSlovenska.string());
    v = NactiSlovensko(FCelek, tabulka, cil);
    cil.Close();
  }
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  ASSERT_TRUE(v.KoncovyText.has_value());
  EXPECT_NE(v.KoncovyText->find("oddělení 3"), std::string::npos) << *v.KoncovyText;
  // The multiset keeps repeats, so a compartment written twice would be seen. Its entries end at
  // the stand group, without storeys.
  EXPECT_EQ(Obsah(FCilSlovenska), (std::multiset<std::string>{"3/q/1/1a", "7/b/a/2"}));
}

TEST_F(NactiSlovenskoTest, AStopOrAMissingColumnWritesNothing) {
  PrazdnySklad(FCilSlovenska);
  {
    const fs::path tabulka = TabulkaSlovenska(Radky());
    test::TScriptedUi ui;
    // The request is made before the pass starts, so it is already waiting when the first row
    // would be handled.
    ui::RequestStop();
    stores::vuz::TZdrojVUZ98 cil(FSession, TRezimOtevreni::Zapis, TVcetneBarev::VcetneBarvy1, FCilSlovenska.string());
    const TVysledekPrikazu v = NactiSlovensko(FCelek, tabulka, cil);
    cil.Close();
    // The request belongs to no object of this block and would otherwise still hold for the second
    // half of the test.
    ui::ClearStopRequest();
    EXPECT_FALSE(v.Uspech);
    EXPECT_TRUE(ui.Messages().empty()) << "no \"hotovo\"";
  }
  EXPECT_TRUE(Obsah(FCilSlovenska).empty());
  {
    // A table without the compartment column.
    const fs::path jina = FProgram / "jina" / "JINA.DBF";
    // The table does hold a row, so it is the lack of DC that refuses it and not an empty table.
    test::WriteTable(FSession, jina, {{"CP", db::TFieldType::Alpha, 4}}, 0, {{db::TValue{std::string("a")}}});
    test::TScriptedUi ui;
    ui.ExpectMessage("chybí pole DC");
    stores::vuz::TZdrojVUZ98 cil(FSession, TRezimOtevreni::Zapis, TVcetneBarev::VcetneBarvy1, FCilSlovenska.string());
    const TVysledekPrikazu v = NactiSlovensko(FCelek, jina, cil);
    cil.Close();
    EXPECT_FALSE(v.Uspech);
  }
  EXPECT_TRUE(Obsah(FCilSlovenska).empty());
}

}  // namespace dozizi::app::slovensko_test
