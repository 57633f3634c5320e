// The two copies of a VUZ 98 store through the pass frame, over real stores: the sorted copy (species
// by share, groups marked for deletion gone, "=" gone from the texts, the destination given the
// columns it lacks) run as the handler that no control starts, and the copy with the descriptions of
// a generated .tlh file run through its board row.
#include "passes/kopie98.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/obsluhyvyvojare.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "framework/stringlistelement.h"
#include "model/batch/ramec.h"
#include "model/levels/urovne.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "pruchody_testutil.h"
#include "support/lhp160unit.h"
#include "support/programfolder.h"

namespace dozizi::app::kopie98_test {

namespace fs = std::filesystem;
using model::TOddeleni;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

class Kopie98 : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    test::WriteDecisionTypes(FSession, FProgram.Path());
  }
  // Each stand: group "1a" with one storey of BK 30 % and SM 70 %, in that order, a group "XXX", and
  // the text "jedna=dve".
  void SkladKeSrovnani(const fs::path& adresar) {
    Sklad(adresar, {{1, {{"a", "1", "11", {"1a", "XXX"}}}}, {2, {{"b", "1", "11", {"1a"}}}}},
          [](TOddeleni&, model::TPorost& p) {
            auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(0));
            model::TEtaz* e = model::test::PridejEtaz(*s, "1");
            model::test::PridejDrevinu(*e, "BK")->SetPropertyStringByName("ZAST", "30");
            model::test::PridejDrevinu(*e, "SM")->SetPropertyStringByName("ZAST", "70");
            p.SetPropertyStringByName("POR_TEXT_Vse", "jedna=dve");
          });
  }
  // Every stand of a store: "odd/dil/por: groups | species of the first storey | text".
  std::vector<std::string> Porosty(const fs::path& adresar) {
    std::vector<std::string> r;
    ProOddeleni(adresar, [&](TOddeleni& o) {
      model::batch::ProPorosty(o, [&](model::TPorost& p) {
        std::string skupiny, dreviny;
        for (int k = 0; k < p.GetPorostniSkupinaMN()->GetCount(); ++k) {
          auto* s = static_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(k));
          skupiny += common::BezMezer(s->GetPSK()) + ";";
          if (k == 0 && s->GetEtazMN()->GetCount() > 0) {
            auto* e = static_cast<model::TEtaz*>(s->GetEtazMN()->Get(0));
            for (int l = 0; l < e->GetDrevinaMN()->GetCount(); ++l)
              dreviny += common::Trimmed(static_cast<model::TDrevina*>(e->GetDrevinaMN()->Get(l))->GetDR_ZKR()) + ";";
          }
        }
        r.push_back(std::to_string(o.GetODD()) + "/" + p.OwnerDilec()->GetDIL() + "/" + p.GetPOR() + ": " + skupiny +
                    " | " + dreviny + " | " + p.GetPropertyStringByName("POR_TEXT_Vse"));
      });
    });
    return r;
  }
  bool MaSloupec(const fs::path& tabulka, const char* sloupec) {
    db::TSession session;
    db::TTable t(session);
    t.SetTableName(sys::FindNoCase(tabulka).string());
    t.Open();
    const bool ma = t.FindField(sloupec) != nullptr;
    t.Close();
    return ma;
  }
};

TEST_F(Kopie98, TheSortedCopyOrdersSpeciesDropsMarkedGroupsAndCleansTexts) {
  SkladKeSrovnani(FZdroj);
  fs::create_directories(FCil);
  stores::vuz::ZalozPrazdnouSadu98(FSession, FCil, FCil.parent_path() / "ZUD");
  ASSERT_FALSE(MaSloupec(FCil / "PS.DB", "StareOzn"));
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  const TVysledekPrikazu v = ButNovRozdClick(FCelek);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(ui::LastStatus(), "Z taxu98 do taxu98 ukončeno.");
  EXPECT_EQ(Porosty(FCil), (std::vector<std::string>{"1/a/1: 1a; | SM;BK; | jednadve", "2/b/1: 1a; | SM;BK; | jednadve"}));
  EXPECT_TRUE(MaSloupec(FCil / "PS.DB", "StareOzn"));
  EXPECT_TRUE(MaSloupec(FCil / "PS.DB", "CIL_HS"));
  // The source is as it was.
  EXPECT_EQ(Porosty(FZdroj),
            (std::vector<std::string>{"1/a/1: 1a;xxx; | BK;SM; | jedna=dve", "2/b/1: 1a; | BK;SM; | jedna=dve"}));
}

TEST_F(Kopie98, TheSortedCopyRefusesTheSourceAsItsDestination) {
  SkladKeSrovnani(FZdroj);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FZdroj.string());
  const TVysledekPrikazu v = ButNovRozdClick(FCelek);
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.Duvod, kZdrojRovnaSeCili);
  EXPECT_EQ(ui::LastStatus(), TextNeprovedeni(v));
  EXPECT_EQ(Porosty(FZdroj),
            (std::vector<std::string>{"1/a/1: 1a;xxx; | BK;SM; | jedna=dve", "2/b/1: 1a; | BK;SM; | jedna=dve"}));
}

// The .tlh file: one record for subcompartment 1a, written from the record layout (slot 1 the
// designation, compartment in characters 9 to 11 and the letter in 12).
fs::path SouborTLH(const fs::path& adresar) {
  fs::create_directories(adresar);
  const fs::path cesta = adresar / "12301.tlh";
  std::ofstream f(cesta, std::ios::binary);
  f << test::Lhp160Description({"          1a", "Smrkova tycovina", "zapoj ridky", "", "", "", "", "", ""});
  return cesta;
}

TEST_F(Kopie98, TheBoardRowAddsTheDescriptionsOfThePickedTlhFile) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}, {"a", "2", "11", {"1a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}});
  fs::create_directories(FCil);
  const fs::path tlh = SouborTLH(FProgram / "popisy.2004");
  TDeska deska;
  NastavObsluhyVyvojare(deska, [this]() -> forestunit::TLesniCelek& { return FCelek; });
  std::vector<std::pair<std::string, TZpusobTextu>> konce;
  deska.NastavVystup([&](const std::string& t, TZpusobTextu z) { konce.emplace_back(t, z); });
  test::TScriptedUi ui;
  ui.ExpectFile("soubory textů v popisu porostů - TLH", tlh.string())
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string());
  EXPECT_EQ(deska.Spust("Button17"), TDeska::TBeh::Provedeno);
  EXPECT_TRUE(ui.AllAnswered());
  ASSERT_EQ(konce.size(), 1u);
  EXPECT_EQ(konce[0].first, "Načtení popisů porostů z TLH textů provedeno");
  EXPECT_EQ(konce[0].second, TZpusobTextu::C);
  std::map<std::string, std::string> texty;
  ProOddeleni(FCil, [&](TOddeleni& o) {
    model::batch::ProPorosty(o, [&](model::TPorost& p) {
      texty[std::to_string(o.GetODD()) + "/" + p.OwnerDilec()->GetDIL() + "/" + p.GetPOR()] =
          p.GetPropertyStringByName("POR_TEXT_Vse");
    });
  });
  ASSERT_EQ(texty.size(), 3u);
  for (const char* s : {"1/a/1", "1/a/2"}) {
    EXPECT_NE(texty[s].find("Smrkova tycovina"), std::string::npos) << s << ": " << texty[s];
    EXPECT_NE(texty[s].find("zapoj ridky"), std::string::npos) << s << ": " << texty[s];
  }
  EXPECT_EQ(texty["2/a/1"].find("Smrkova"), std::string::npos) << texty["2/a/1"];
}

// Czech letters of a .tlh file, written as the Windows-1250 bytes of the record's layout, arrive in
// the store as the same letters, as the LHP 160 load reads the same file.
TEST_F(Kopie98, TheBoardRowKeepsTheCzechLettersOfTheDescriptions) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  fs::create_directories(FCil);
  const fs::path adresar = FProgram / "popisy.2004";
  fs::create_directories(adresar);
  const fs::path tlh = adresar / "12301.tlh";
  // "Ďáblova rokle – strmý svah" and "Žluťoučký kůň" in Windows-1250.
  const std::string dablova = "\xCF\xE1" "blova rokle \x96 strm\xFD svah";
  const std::string kun = "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2";
  {
    std::ofstream f(tlh, std::ios::binary);
    f << test::Lhp160Description({"          1a", dablova, kun, "", "", "", "", "", ""});
  }
  // The LHP 160 record source reads the record alike.
  EXPECT_EQ(forestunit::lhp160::TPopisText::ZBajtu(test::Lhp160Description({"", dablova, "", "", "", "", "", "", ""})).Slot(2),
            "Ďáblova rokle – strmý svah");
  TDeska deska;
  NastavObsluhyVyvojare(deska, [this]() -> forestunit::TLesniCelek& { return FCelek; });
  deska.NastavVystup([](const std::string&, TZpusobTextu) {});
  test::TScriptedUi ui;
  ui.ExpectFile("soubory textů v popisu porostů - TLH", tlh.string())
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string());
  ASSERT_EQ(deska.Spust("Button17"), TDeska::TBeh::Provedeno);
  EXPECT_TRUE(ui.AllAnswered());
  std::vector<std::string> radky;
  ProOddeleni(FCil, [&](TOddeleni& o) {
    model::batch::ProPorosty(o, [&](model::TPorost& p) {
      for (const std::string& r : p.GetPOR_TEXT()->Lines) radky.push_back(r);
    });
  });
  ASSERT_GE(radky.size(), 2u);
  EXPECT_NE(std::find(radky.begin(), radky.end(), "Popis porostu: Ďáblova rokle – strmý svah"), radky.end())
      << testing::PrintToString(radky);
  EXPECT_NE(std::find(radky.begin(), radky.end(), std::string(22, ' ') + "Žluťoučký kůň"), radky.end())
      << testing::PrintToString(radky);
}

TEST_F(Kopie98, TheBoardRowWithoutAPickedFileRunsNothingAndFails) {
  TDeska deska;
  NastavObsluhyVyvojare(deska, [this]() -> forestunit::TLesniCelek& { return FCelek; });
  std::vector<std::string> konce;
  deska.NastavVystup([&](const std::string& t, TZpusobTextu) { konce.push_back(t); });
  test::TScriptedUi ui;
  ui.ExpectFile("soubory textů v popisu porostů - TLH", std::nullopt);
  EXPECT_EQ(deska.Spust("Button17"), TDeska::TBeh::Selhalo);
  ASSERT_EQ(konce.size(), 1u);
  EXPECT_EQ(konce[0].rfind("Operace neproběhla do konce.", 0), 0u) << konce[0];
}

}  // namespace dozizi::app::kopie98_test
