// The felling-evidence load over a real VUZ 98 store and four Paradox evidence tables written here: planned
// interventions replaced by the recorded ones, rows of places the store lacks reported, and marks with
// quotes read as plain values.
#include "passes/evidenceduz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/batch/ramec.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "pruchody_testutil.h"

namespace dozizi::app::evidenceduz_test {

namespace fs = std::filesystem;
using model::TOddeleni;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

// Cuts blanks from both ends and leaves those inside. A text of nothing but blanks is already
// empty after the first loop, so the second never looks at a missing character.
std::string OrezEvidence(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}
// Turns a property's text into a number whether it is written with a comma or a dot: " 0,75"
// becomes 0.75. An empty text counts as 0, because std::stod would throw on it.
double CisloEvidence(std::string s) {
  s = OrezEvidence(s);
  std::replace(s.begin(), s.end(), ',', '.');
  return s.empty() ? 0.0 : std::stod(s);
}

// Adds to the common pass fixture a folder of evidence tables, which each test fills with the
// tables it needs.
class EvidenceDUZ : public test_pruchody::TPruchodyTest {
 protected:
  // An evidence table: the columns named as given (case included), every value a text but the numbers.
  void Tabulka(const char* soubor, const std::vector<std::string>& sloupce,
               const std::vector<std::vector<std::string>>& radky) {
    // Does nothing when the folder is already there, so the tables can be written in any number
    // and order.
    fs::create_directories(FEvidence);
    db::TTable t(FSession);
    t.SetTableName((FEvidence / soubor).string());
    for (const std::string& s : sloupce) {
      // The column names come in mixed case, so they are compared in capitals; otherwise
      // "LHE_Plocha" would be created as a text column.
      const bool cislo = sys::UpperAscii(s) == "LHE_PLOCHA" || sys::UpperAscii(s) == "LHE_MNOZ" ||
                         sys::UpperAscii(s) == "LHE_PODVYK";
      t.FieldDefs.push_back({s, cislo ? db::TFieldType::Number : db::TFieldType::Alpha, cislo ? 0 : 20, 0});
    }
    t.CreateTable();
    t.Open();
    for (const auto& r : radky) {
      t.Append();
      // Empty values are skipped before the column is looked up. A row may therefore be longer
      // than the column list as long as the surplus is empty, as in the first row of
      // lhe_probir.db, which has eight values for seven columns.
      for (std::size_t i = 0; i < r.size(); ++i)
        if (!r[i].empty()) t.FieldByName(sloupce[i]).SetAsString(r[i]);
      t.Post();
    }
    t.Close();
  }
  // Set while the fixture is being constructed, before SetUp runs, so FProgram must already have
  // its value by then.
  fs::path FEvidence = FProgram / "evidence";
};

TEST_F(EvidenceDUZ, RecordedInterventionsReplaceThePlannedOnes) {
  // Compartment 1: stand a/1 with group 1a and its storey 1, a planned felling of 3 ha and a species row SM.
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}},
        [](TOddeleni&, model::TPorost& p) {
          // Runs for the stands of both compartments, so they start with the same planned figures.
          // Only compartment 1 gets evidence, and compartment 2 shows what happens to a plan
          // without any.
          auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(0));
          model::TEtaz* e = model::test::PridejEtaz(*s, "1");
          e->SetPropertyStringByName("TO_P", "3");
          e->SetPropertyStringByName("TV_P", "2");
          model::test::PridejDrevinu(*e, "SM")->SetPropertyStringByName("DR_TO", "99");
        });
  // The first two rows belong to one storey and add up to 0.5 + 0.25 = 0.75. The third names an
  // unknown "dilec". The fourth has quotes in its compartment mark: taken as part of a condition
  // it would fit every compartment, and its 7 and 70 would show in the sums.
  Tabulka("LHE_MYT_TEZ.DB", {"Oddeleni", "dilec", "PorSkup", "Etaz", "LHE_Plocha", "LHE_Drev", "LHE_Mnoz", "LHE_druh_tez"},
          {{"1", "a", "1a", "1", "0.5", "SM", "10.6", ""},
           {"1", "a", "1a", "1", "0.25", "BK", "4.4", "2"},
           {"1", "x", "1a", "1", "1", "SM", "1", ""},
           {"1' or '1'='1", "a", "1a", "1", "7", "SM", "70", ""}});
  // The group "9z" is not in the store, which accounts for the one "není skupina" message expected
  // below.
  Tabulka("lhe_probir.db", {"ODDELENI", "DILEC", "PorSkup", "Etaz", "LHE_Plocha", "LHE_Drev", "LHE_Mnoz"},
          {{"1", "a", "1a", "1", "0.3", "SM", "4", ""}, {"1", "a", "9z", "1", "1", "SM", "1"}});
  // Two rows of one storey give the area 0.2 + 0.1 and the count 2 in PRO_POC; storey 3 does not
  // exist and is reported.
  Tabulka("LHE_Prorez.DB", {"ODDELENI", "DILEC", "PorSkup", "Etaz", "LHE_Plocha"},
          {{"1", "a", "1a", "1", "0.2"}, {"1", "a", "1a", "1", "0.1"}, {"1", "a", "1a", "3", "1"}});
  // BO ends at 0.2 + 0.1 = 0.3: the 0.4 of the middle row is left out.
  Tabulka("LHE_Zales.DB", {"ODDELENI", "DILEC", "PorSkup", "Etaz", "LHE_Plocha", "LHE_Drev", "LHE_Podvyk"},
          {{"1", "a", "1a", "1", "0.2", "BO", "700"},
           {"1", "a", "1a", "1", "0.4", "BO", "700"},
           {"1", "a", "1a", "1", "0.1", "BO", "500"}});
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  // The questions are answered in the order the pass asks them, the source first and then the
  // destination.
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPruchodu v = NactiEvidenciDUZ(FCelek, FEvidence);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_TRUE(ui.AllAnswered());
  const auto zprava = [&ui](const std::string& text) {
    return std::find(ui.Messages().begin(), ui.Messages().end(), text) != ui.Messages().end();
  };
  EXPECT_TRUE(zprava("V Oddeleni 1 není dilec \"x\"")) << ::testing::PrintToString(ui.Messages());
  // Counted, not merely searched for, so that a place reported twice would fail as well.
  EXPECT_EQ(std::count_if(ui.Messages().begin(), ui.Messages().end(),
                          [](const std::string& m) { return m.find("není skupina") != std::string::npos; }),
            1);
  EXPECT_EQ(std::count_if(ui.Messages().begin(), ui.Messages().end(),
                          [](const std::string& m) { return m.find("není etaz") != std::string::npos; }),
            1);
  // Keyed by compartment number and property, with the species between them for species rows, such
  // as "1 SM DR_TO".
  std::map<std::string, std::string> hodnoty;
  // The values are read back from the destination store, so the checks cover what was saved and
  // not what the pass held in memory.
  ProOddeleni(FCil, [&](TOddeleni& o) {
    model::batch::ProPorosty(o, [&](model::TPorost& p) {
      auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(0));
      auto* e = static_cast<model::TEtaz*>(s->GetEtazMN()->Get(0));
      const std::string odd = std::to_string(o.GetODD()) + " ";
      for (const char* v : {"TO_P", "TO_ZPUSOB", "TV_P", "TV_NAL", "PRO_P", "PRO_NAL", "PRO_POC", "ZAL_DRUH"})
        hodnoty[odd + v] = OrezEvidence(e->GetPropertyStringByName(v));
      for (int i = 0; i < e->GetDrevinaMN()->GetCount(); ++i) {
        auto* d = static_cast<model::TDrevina*>(e->GetDrevinaMN()->Get(i));
        hodnoty[odd + OrezEvidence(d->GetDR_ZKR()) + " DR_TO"] = d->GetPropertyStringByName("DR_TO");
        hodnoty[odd + OrezEvidence(d->GetDR_ZKR()) + " DR_TV"] = d->GetPropertyStringByName("DR_TV");
      }
      for (int i = 0; i < e->GetZalesneniMN()->GetCount(); ++i) {
        auto* z = static_cast<model::TZalesneni*>(e->GetZalesneniMN()->Get(i));
        hodnoty[odd + OrezEvidence(z->GetZAL_DR()) + " ZAL_P"] = z->GetPropertyStringByName("ZAL_P");
      }
    });
  });
  // Compartment 1: the recorded areas and volumes (rounded), the felling method of the first row filled.
  EXPECT_DOUBLE_EQ(CisloEvidence(hodnoty["1 TO_P"]), 0.75);
  EXPECT_EQ(hodnoty["1 TO_ZPUSOB"], "2");
  // The volumes are rounded one by one, 10.6 to 11 and 4.4 to 4, and the planned 99 is gone. BK
  // was not in the plan, so the pass had to add its row.
  EXPECT_EQ(hodnoty["1 SM DR_TO"], "11");
  EXPECT_EQ(hodnoty["1 BK DR_TO"], "4");
  EXPECT_DOUBLE_EQ(CisloEvidence(hodnoty["1 TV_P"]), 0.3);
  EXPECT_EQ(hodnoty["1 TV_NAL"], "1");
  EXPECT_EQ(hodnoty["1 SM DR_TV"], "4");
  EXPECT_DOUBLE_EQ(CisloEvidence(hodnoty["1 PRO_P"]), 0.3);
  EXPECT_EQ(hodnoty["1 PRO_POC"], "2");
  // Afforestation: the second row of BO finds its area above 0.005 and a Podvyk of 700, the third adds.
  EXPECT_DOUBLE_EQ(CisloEvidence(hodnoty["1 BO ZAL_P"]), 0.3);
  EXPECT_EQ(hodnoty["1 ZAL_DRUH"], "1");
  // Compartment 2: no evidence, so the planned interventions are gone; the quoted mark matched nothing.
  EXPECT_DOUBLE_EQ(CisloEvidence(hodnoty["2 TO_P"]), 0.0);
  EXPECT_DOUBLE_EQ(CisloEvidence(hodnoty["2 TV_P"]), 0.0);
}

// Only one of the four tables exists. No folder answer is scripted, since the pass must stop
// before it asks for a store, and its single message has to name the missing table.
TEST_F(EvidenceDUZ, MissingTableEndsThePassBeforeAnyStoreIsOpened) {
  Tabulka("LHE_MYT_TEZ.DB", {"ODDELENI", "DILEC"}, {});
  test::TScriptedUi ui;
  const TVysledekPruchodu v = NactiEvidenciDUZ(FCelek, FEvidence);
  EXPECT_FALSE(v.Uspech);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("LHE_probir"), std::string::npos) << ui.Messages()[0];
}

}  // namespace dozizi::app::evidenceduz_test
