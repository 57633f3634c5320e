// The exchange-standard folder as a read-only store: the three-way merge, the index of byte offsets,
// reads by number and the end of the walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forestunit/exchange/zdrojstandardu.h"
#include "model/codelists/ciselrovez.h"
#include "model/levels/urovne.h"
#include "support/exchangefolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::exchange {
namespace {

// PP.FST {1, 2, 5}, BZL.FST {1, 2, 3}, JP.FST {1, 5}.
void ZapisSlozkuPruchodu(const std::filesystem::path& slozka) {
  std::filesystem::create_directories(slozka);
  test::WriteBytes(slozka / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                                                             {{"1", "A", "1", "1", "1", "SM"},
                                                              {"1", "A", "2", "1", "1", "BK"},
                                                              {"2", "A", "1", "1", "1", "JD"},
                                                              {"5", "A", "1", "1", "1", "DB"}}));
  test::WriteBytes(slozka / "BZL.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "BZL"},
                                                              {{"1", "A", "3", "1"},
                                                               {"2", "B", "1", "2"},
                                                               {"3", "A", "1", "1"}}));
  test::WriteBytes(slozka / "JP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "JP"},
                                                             {{"1", "A", "4", "1"}, {"5", "B", "1", "1"}}));
}

// A compartment as "ODD species/non-forest/other-land", counted through its tree.
std::string ObsahOddeleni(model::TOddeleni& o) {
  int dreviny = 0, bezlesi = 0, jine = 0;
  for (int d = 0; d < o.GetDilecMN()->GetCount(); ++d) {
    model::TDilec* dilec = o.GetIDilec(d);
    for (int p = 0; p < dilec->GetPorostMN()->GetCount(); ++p) {
      model::TPorost* por = dilec->GetIPorost(p);
      bezlesi += por->GetBezlesiMN()->GetCount();
      jine += por->GetJinyPozemekMN()->GetCount();
      for (int g = 0; g < por->GetPorostniSkupinaMN()->GetCount(); ++g)
        for (int e = 0; e < por->GetIPorostniSkupina(g)->GetEtazMN()->GetCount(); ++e)
          dreviny += por->GetIPorostniSkupina(g)->GetIEtaz(e)->GetDrevinaMN()->GetCount();
    }
  }
  return std::to_string(o.GetODD()) + " " + std::to_string(dreviny) + "/" + std::to_string(bezlesi) + "/" +
         std::to_string(jine);
}

class ExchangeWalk : public ::testing::Test {
 protected:
  ExchangeWalk() {
    ui::ClearStopRequest();
    ZapisSlozkuPruchodu(FSlozka);
  }
  ~ExchangeWalk() override { ui::ClearStopRequest(); }

  TZdrojStandardu Zdroj() {
    return TZdrojStandardu(FSlozka.string(), TRadaStandardu::Standard98,
                           [this](const std::string& t) { FStavy.push_back(t); });
  }
  // The files whose rows built the compartments, in the order they were imported.
  std::vector<std::string> SouboryRadku() const {
    std::vector<std::string> s;
    for (const std::string& t : FStavy) {
      if (t.rfind("Z IS HÚL načítám PP ", 0) == 0) s.push_back("PP " + t.substr(t.find('"') + 1, 1));
      if (t.rfind("Z IS HÚL načítám BZL", 0) == 0) s.push_back("BZL " + t.substr(t.find('"') + 1, 1));
      if (t.rfind("Z IS HÚL načítám JINY POZ ", 0) == 0) s.push_back("JP " + t.substr(t.find('"') + 1, 1));
    }
    return s;
  }

  test::TTestFolder FFolder;
  std::filesystem::path FSlozka = FFolder / "ishul";
  test::TScriptedUi FUi;
  std::vector<std::string> FStavy;
};

TEST_F(ExchangeWalk, ThreeFilesMergeByCompartmentWithPpThenBzlThenJpRows) {
  TZdrojStandardu z(FSlozka.string(), TRadaStandardu::Standard98,
                    [this](const std::string& t) { FStavy.push_back(t); });
  model::TLHC lhc;
  std::vector<std::string> oddeleni;
  EXPECT_FALSE(z.Konec());   // a walk not started is not at its end
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) {
    EXPECT_EQ(lhc.GetOddeleniMN()->GetCount(), 1);   // the header holds one compartment at a time
    oddeleni.push_back(ObsahOddeleni(*lhc.GetOddeleni()));
    // The end holds exactly when every reader is past its last row.
    EXPECT_EQ(z.Konec(), oddeleni.size() == 4) << oddeleni.back();
  }
  EXPECT_EQ(oddeleni, (std::vector<std::string>{"1 2/1/1", "2 1/1/0", "3 0/1/0", "5 1/0/1"}));
  EXPECT_EQ(SouboryRadku(), (std::vector<std::string>{"PP 1", "PP 1", "BZL 1", "JP 1", "PP 2", "BZL 2", "BZL 3",
                                                      "PP 5", "JP 5"}));
  EXPECT_TRUE(z.Konec());
  EXPECT_FALSE(z.NactiDalsiOddeleni(lhc));
  // A walk needs no index; the list does.
  EXPECT_FALSE(z.MaIndex());
  EXPECT_EQ(z.SeznamCiselOddeleni(), (std::vector<std::string>{"1", "2", "3", "5"}));
  // The walk starts again from the first rows.
  z.NaZacatekOddeleni();
  ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
  EXPECT_EQ(ObsahOddeleni(*lhc.GetOddeleni()), "1 2/1/1");
}

// Every row is told twice, before its key pass and before its value pass, with the key columns as the
// row holds them (an empty one between its commas, its bytes read as Windows-1250) and the land's number of a
// non-forest and an other-land row.
TEST_F(ExchangeWalk, EachRowIsToldWithItsKeysBeforeBothPasses) {
  test::WriteBytes(FSlozka / "PP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
                                                              {{"1", "A", "1", "", "1", "SM"},
                                                               {"1", "\xE6", "2", "1", "1", "BK"}}));
  test::WriteBytes(FSlozka / "BZL.FST",
                   test::ExchangeDataFile({"ODD", "DIL", "POR", "BZL"}, {{"1", "A", "3", "7"}}));
  test::WriteBytes(FSlozka / "JP.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "JP"}, {{"2", "", "4", "9"}}));
  TZdrojStandardu z = Zdroj();
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) {
  }
  const std::vector<std::string> cekane = {
      "Z IS HÚL načítám oddělení 1",
      "Z IS HÚL nastavuju PP \"1,A,1,,1,SM\"",       "Z IS HÚL načítám PP \"1,A,1,,1,SM\"",
      "Z IS HÚL nastavuju PP \"1,\u0107,2,1,1,BK\"", "Z IS HÚL načítám PP \"1,\u0107,2,1,1,BK\"",
      "Z IS HÚL nastavuju BZL\"1,A,3,Bezlesi \"7\"", "Z IS HÚL načítám BZL\"1,A,3,Bezlesi \"7\"",
      "Z IS HÚL nastavuju JINY POZ \"2,,4,JINY \"9\"", "Z IS HÚL načítám JINY POZ \"2,,4,JINY \"9\""};
  EXPECT_EQ(FStavy, cekane);
}

// The index records where each compartment's first row begins, as byte offsets into the file that a
// plain search of the file's bytes finds too, and the row numbers of those rows.
TEST_F(ExchangeWalk, IndexHoldsTheByteOffsetOfEachCompartmentsFirstRow) {
  TZdrojStandardu z = Zdroj();
  z.Indexuj();
  ASSERT_TRUE(z.MaIndex());
  struct TPripad {
    TZdrojStandardu::TSoubor Soubor;
    const char* Jmeno;
    std::vector<std::pair<std::int32_t, std::int32_t>> OddARadek;
  };
  const TPripad pripady[] = {{TZdrojStandardu::PP, "PP.FST", {{1, 1}, {2, 3}, {5, 4}}},
                             {TZdrojStandardu::BZL, "BZL.FST", {{1, 1}, {2, 2}, {3, 3}}},
                             {TZdrojStandardu::JP, "JP.FST", {{1, 1}, {5, 2}}}};
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Jmeno);
    const std::string bajty = test::ReadBytes(FSlozka / p.Jmeno);
    const TIndexSouboru& index = z.Index(p.Soubor);
    ASSERT_EQ(index.size(), p.OddARadek.size());
    for (const auto& [odd, radek] : p.OddARadek) {
      ASSERT_EQ(index.count(odd), 1u) << odd;
      const std::size_t ocekavano = bajty.find("\r\n" + std::to_string(odd) + "@") + 2;
      EXPECT_EQ(index.at(odd).Seek, static_cast<std::int64_t>(ocekavano)) << odd;
      EXPECT_EQ(index.at(odd).Radek, radek) << odd;
    }
  }
  EXPECT_TRUE(z.MaOddeleni("3"));
  EXPECT_TRUE(z.MaOddeleni(" 5"));
  EXPECT_FALSE(z.MaOddeleni("4"));
  EXPECT_FALSE(z.MaOddeleni("x"));
}

// A read by number moves every reader to its first row of that compartment or, where its file lacks
// it, to its first compartment above; the walk then goes on after the number with the rows of all
// three files, whether the store had the compartment or not.
TEST_F(ExchangeWalk, ReadByNumberLeavesEveryReaderAtItsFirstCompartmentAboveTheNumber) {
  struct TPripad {
    const char* Cislo;
    bool Nalezeno;
    const char* Obsah;                 // of the compartment read by number
    std::vector<std::string> Dale;     // the walk after it
  };
  const TPripad pripady[] = {
      {"4", false, "", {"5 1/0/1"}},
      {"2", true, "2 1/1/0", {"3 0/1/0", "5 1/0/1"}},
      {"3", true, "3 0/1/0", {"5 1/0/1"}},
      {"1", true, "1 2/1/1", {"2 1/1/0", "3 0/1/0", "5 1/0/1"}},
      {"5", true, "5 1/0/1", {}},
      {"0", false, "", {"1 2/1/1", "2 1/1/0", "3 0/1/0", "5 1/0/1"}},
      {"9", false, "", {}},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Cislo);
    TZdrojStandardu z = Zdroj();
    model::TLHC lhc;
    // The walk has gone past some compartments already: a read by number goes back as well.
    z.NaZacatekOddeleni();
    ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
    ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
    ASSERT_TRUE(z.NactiDalsiOddeleni(lhc));
    EXPECT_EQ(z.NactiOddeleniDleCisla(lhc, p.Cislo), p.Nalezeno);
    if (p.Nalezeno) EXPECT_EQ(ObsahOddeleni(*lhc.GetOddeleni()), p.Obsah);
    else EXPECT_EQ(ObsahOddeleni(*lhc.GetOddeleni()), "3 0/1/0");   // the held compartment stays
    std::vector<std::string> dale;
    while (z.NactiDalsiOddeleni(lhc)) dale.push_back(ObsahOddeleni(*lhc.GetOddeleni()));
    EXPECT_EQ(dale, p.Dale);
    EXPECT_TRUE(z.Konec());
  }
}

// Reading the same compartment twice by number builds it afresh: its rows are never added twice.
TEST_F(ExchangeWalk, ACompartmentReadAgainByNumberIsBuiltAfresh) {
  TZdrojStandardu z = Zdroj();
  model::TLHC lhc;
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "1"));
  ASSERT_TRUE(z.NactiOddeleniDleCisla(lhc, "1"));
  EXPECT_EQ(lhc.GetOddeleniMN()->GetCount(), 1);
  EXPECT_EQ(ObsahOddeleni(*lhc.GetOddeleni()), "1 2/1/1");
  // The row numbers of messages stay those of the file after a jump.
  EXPECT_EQ(z.Index(TZdrojStandardu::PP).at(5).Radek, 4);
}

// The store is read only: every write is refused and the folder keeps its files.
TEST_F(ExchangeWalk, WritesAreRefused) {
  const std::string pred = test::ReadBytes(FSlozka / "PP.FST");
  TZdrojStandardu z = Zdroj();
  model::TLHC lhc;
  model::TOddeleni* o = lhc.OddeleniVzdy();
  EXPECT_EQ(z.Rezim(), stores::TRezimOtevreni::Cteni);
  EXPECT_EQ(z.Umisteni(), FSlozka.string());
  EXPECT_THROW(z.UlozHlavicku(lhc), stores::EChybaZdroje);
  EXPECT_THROW(z.UlozCiselniky(lhc, {}), stores::EChybaZdroje);
  EXPECT_THROW(z.PridejOddeleni(*o), stores::EChybaZdroje);
  EXPECT_THROW(z.UlozZnovuOddeleni(*o), stores::EChybaZdroje);
  EXPECT_THROW(z.SmazOddeleni(*o), stores::EChybaZdroje);
  EXPECT_THROW(z.SmazOddeleniDleCisla("1"), stores::EChybaZdroje);
  EXPECT_THROW(z.SmazVse(false), stores::EChybaZdroje);
  EXPECT_THROW(z.Commit(), stores::EChybaZdroje);
  z.Close();
  EXPECT_EQ(test::ReadBytes(FSlozka / "PP.FST"), pred);
}

// A file out of compartment order stops the walk with the file and row; the user's Stop ends it
// before the next row.
TEST_F(ExchangeWalk, AFileOutOfOrderOrAStopEndsTheWalk) {
  test::WriteBytes(FSlozka / "BZL.FST", test::ExchangeDataFile({"ODD", "DIL", "POR", "BZL"},
                                                              {{"1", "A", "3", "1"}, {"4", "A", "1", "1"},
                                                               {"2", "A", "1", "1"}}));
  {
    TZdrojStandardu z = Zdroj();
    model::TLHC lhc;
    z.NaZacatekOddeleni();
    try {
      while (z.NactiDalsiOddeleni(lhc)) {
      }
      ADD_FAILURE() << "no stop";
    } catch (const EPoradiStandardu& e) {
      EXPECT_NE(std::string(e.what()).find("\"BZL.FST\" není seřazen podle oddělení: řádek 3"), std::string::npos);
    }
  }
  TZdrojStandardu z = Zdroj();
  model::TLHC lhc;
  z.NaZacatekOddeleni();
  ui::RequestStop();
  EXPECT_THROW(z.NactiDalsiOddeleni(lhc), EZastavenoStandardu);
}

// An edition-2000 folder: the header comes from LHC.FST, the empty code-list sets from the folder's
// code-list files, and every compartment the generator wrote comes once, in order.
TEST_F(ExchangeWalk, AGeneratedFolderGivesItsHeaderCodeListsAndEveryCompartment) {
  const auto slozka = FFolder / "gen";
  const test::TExchangeFolderSummary s = test::WriteExchangeFolder(slozka, {.Stands = 30, .Edition = 2000, .StandsPerCompartment = 4});
  TZdrojStandardu z(slozka.string(), TRadaStandardu::Standard99);
  model::TLHC lhc;
  auto* sady = new model::TCiselRovez();
  sady->SetName("CiselRovez");
  lhc.AddElement(sady);
  z.NactiHlavicku(lhc);
  EXPECT_EQ(lhc.GetLHC_KOD(), 123456);
  z.NactiCiselniky(lhc);
  EXPECT_GT(sady->GetcisHsMN()->GetCount(), 0);
  EXPECT_GT(sady->GetKatastryMN()->GetCount(), 0);
  std::vector<std::int32_t> ocekavana;
  for (std::int32_t odd : s.Odd)
    if (ocekavana.empty() || ocekavana.back() != odd) ocekavana.push_back(odd);
  std::vector<std::int32_t> prosla;
  z.NaZacatekOddeleni();
  while (z.NactiDalsiOddeleni(lhc)) prosla.push_back(lhc.GetOddeleni()->GetODD());
  EXPECT_EQ(prosla, ocekavana);
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
