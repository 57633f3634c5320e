// The side lists of a forest unit from the registry (decision rows, forest-record rows) written and
// read again, and the comparison of two tables' fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "forestunit/lesnicelek.h"
#include "forestunit/seznamcelku.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/codelists/rozhodnuti.h"
#include "model/levels/nastaveni.h"
#include "model/modelclasses.h"
#include "model/radeklhevidence.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

namespace fs = std::filesystem;

// The registry item gives the units their folders. The shared one is created here because the list
// files go there; 1_1.pom is only named.
class VedlejsiSeznamy : public ::testing::Test {
 protected:
  VedlejsiSeznamy() {
    model::ResetNastaveniModelu(true);
    common::ForgetAnswersForAll();
    framework::RegisterFrameworkClasses(framework::EnsureRegisteredClasses());
    model::RegisterModelClasses(framework::EnsureRegisteredClasses());
    // FRegistr holds the item, so this pointer is good as long as the registry is neither reloaded
    // nor destroyed.
    FPolozka = FRegistr.NovaPolozka();
    FPolozka->AdresarPomDat_SC = (FProgram / "1_1.pom").string();
    FPolozka->AdresarSpolecnychPomDat_SC = (FProgram / "spolecne").string();
    fs::create_directories(FProgram / "spolecne");
  }
  ~VedlejsiSeznamy() override { model::ResetNastaveniModelu(true); }

  // Each call makes a separate unit tied to the same item. A second unit shares no lists with the
  // first in memory, so what it shows must have come from the files.
  std::unique_ptr<TLesniCelek> Celek() {
    auto u = std::make_unique<TLesniCelek>(FSession);
    u->PolozkaSeznamuCelkuOdkudPochazi = FPolozka;
    return u;
  }

  dozizi::test::TScriptedUi FUi;
  dozizi::test::TTestFolder FProgram;
  db::TSession FSession;
  TpolozkaSeznamuCelkuMN FRegistr;
  TpolozkaSeznamuCelku* FPolozka = nullptr;
};

TEST_F(VedlejsiSeznamy, DecisionRowsWrittenAndReadAgainAreEqual) {
  auto u = Celek();
  model::TRadekRozhodnutiMN* mn = u->RadekRozhodnutiMN();
  // Nothing has been saved yet, so the list starts empty instead of failing.
  EXPECT_EQ(mn->GetCount(), 0);
  for (int i = 0; i < 2; ++i) {
    // The new row becomes the current one, which is how the next line gets hold of it to fill it
    // in.
    mn->SetNovyPrvekVzdy("R" + std::to_string(i));
    auto* r = static_cast<model::TRadekRozhodnuti*>(mn->GetAktualniPrvek());
    r->FODD = 12 + i;
    r->FDIL = "A";
    r->FPOR = "1";
    r->FCisJedn = "ČJ " + std::to_string(i);
    r->FTypRozh = 6;
    r->FPoznamka = "Povolení těžby";
  }
  ASSERT_TRUE(u->UlozRadekRozhodnuti());
  EXPECT_TRUE(fs::exists(FProgram / "spolecne" / "Rozhodnu.RUD"));

  // A second unit reads the file just written, while u keeps its own rows for the comparison.
  auto druhy = Celek();
  model::TRadekRozhodnutiMN* nactene = druhy->RadekRozhodnutiMN();
  ASSERT_EQ(nactene->GetCount(), 2);
  // Reading leaves no row current, unlike adding one, so code that needs a current row has to
  // select it first.
  EXPECT_EQ(nactene->GetAktualniPrvek(), nullptr);
  for (int i = 0; i < 2; ++i) {
    auto* a = static_cast<model::TRadekRozhodnuti*>(mn->Get(i));
    auto* b = static_cast<model::TRadekRozhodnuti*>(nactene->Get(i));
    // The joined location covers the FODD, FDIL and FPOR set above; FODD is 12 and 13, so swapped
    // rows would show.
    EXPECT_EQ(b->GetOddDilPorPsk(), a->GetOddDilPorPsk());
    EXPECT_EQ(b->FCisJedn, a->FCisJedn);
    EXPECT_EQ(b->FTypRozh, a->FTypRozh);
    EXPECT_EQ(b->FPoznamka, a->FPoznamka);
  }
  EXPECT_TRUE(FUi.Messages().empty());
}

TEST_F(VedlejsiSeznamy, RecordRowsWithoutTheirFileAreAnEmptySetWithItsAddress) {
  auto u = Celek();
  model::TRadekLHEvidenceMN* mn = u->RadekLHEvidenceMN();
  ASSERT_NE(mn, nullptr);
  EXPECT_EQ(mn->GetCount(), 0);
  // The set knows the name of its file even though that file does not exist yet; the save below
  // needs it.
  EXPECT_EQ(fs::path(mn->GetAdresaVelmu()).filename().string(), "LHEvidence.RUD");
  // The unit and its LHC refer to one and the same set, not to two copies.
  EXPECT_EQ(u->GetLHC()->RadekLHEvidenceMN, mn);
  // Saving an empty set succeeds as well, and another unit then reads zero rows.
  ASSERT_TRUE(u->UlozRadekLHEvidence());
  auto druhy = Celek();
  EXPECT_EQ(druhy->RadekLHEvidenceMN()->GetCount(), 0);
  // Without a registry item there is no file to write to.
  TLesniCelek bez(FSession);
  EXPECT_FALSE(bez.UlozRadekLHEvidence());
}

TEST_F(VedlejsiSeznamy, FieldComparisonNotesEachMissingField) {
  // T1 has the fields A and B, T2 has B and C. B is common and must leave no note, so two rows are
  // expected.
  test::WriteTable(FSession, FProgram / "T1.DB", {{"A", db::TFieldType::Alpha, 5}, {"B", db::TFieldType::Alpha, 5}}, 0, {});
  test::WriteTable(FSession, FProgram / "T2.DB", {{"B", db::TFieldType::Alpha, 5}, {"C", db::TFieldType::Alpha, 5}}, 0, {});
  test::WriteTable(FSession, FProgram / "POZN.DB", {{"Poznamka", db::TFieldType::Alpha, 255}}, 0, {});
  db::TTable t1(FSession), t2(FSession), pozn(FSession);
  t1.SetTableName((FProgram / "T1.DB").string());
  t2.SetTableName((FProgram / "T2.DB").string());
  pozn.SetTableName((FProgram / "POZN.DB").string());
  t1.Open();
  t2.Open();
  pozn.Open();
  TLesniCelek u(FSession);
  // The notes go into the third table: first the fields of t1 that t2 lacks (A), then those of t2
  // that t1 lacks (C).
  u.PorovnejPoleTabulek(t1, t2, pozn);
  std::vector<std::string> radky;
  // The comparison has been adding rows to this table, so the reading goes back to the first one
  // before it starts.
  for (pozn.First(); !pozn.Eof(); pozn.Next()) radky.push_back(pozn.FieldByName("Poznamka").AsString());
  EXPECT_EQ(radky, (std::vector<std::string>{"V tabulce " + t2.TableName() + " chybí pole A",
                                             "V tabulce " + t1.TableName() + " chybí pole C"}));
}

}  // namespace
}  // namespace dozizi::forestunit
