// kody_testutil.h — a unit header with a code-list holder over a temporary program folder, compartment 7,
// subcompartment a, stand 1 and stand group 1, and small code lists written into its ciselnik folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ciselnik.h"
#include "model/levels/urovne_testutil.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/testfolder.h"

namespace dozizi::model::test {

using TRadek = std::vector<std::string>;

class TCiselnikTest : public TUrovneTest {
 protected:
  // A code list in the ciselnik folder: text fields of the names given, one row per line.
  std::filesystem::path Tabulka(const std::string& soubor, const std::vector<std::string>& pole,
                                const std::vector<TRadek>& radky) {
    const std::filesystem::path cesta = FSlozka / "ciselnik" / soubor;
    std::filesystem::create_directories(cesta.parent_path());
    db::TTable t(FSession);
    t.SetTableName(cesta.string());
    for (const std::string& p : pole) t.FieldDefs.push_back(db::TFieldDef{p, db::TFieldType::Alpha, 40});
    t.CreateTable();
    t.Open();
    for (const TRadek& r : radky) {
      t.Append();
      for (std::size_t i = 0; i < r.size(); ++i) t.Fields(static_cast<int>(i)).SetValue(db::TValue{r[i]});
      t.Post();
    }
    t.Close();
    return cesta;
  }
  // The same table opened and put into a slot that only a data module fills.
  void DoSlotu(common::tciselnik::TSlot slot, const std::string& soubor, const std::vector<std::string>& pole,
               const std::vector<TRadek>& radky) {
    auto t = std::make_unique<db::TTable>(FSession);
    t->SetTableName(Tabulka(soubor, pole, radky).string());
    t->Open();
    FCiselnik->NastavTabulku(slot, t.get());
    FOtevrene.push_back(std::move(t));
  }

  void SetUp() override {
    TUrovneTest::SetUp();
    FCiselnik = new common::tciselnik(FSession);
    FLhc.AddElement(FCiselnik);
    FLhc.GetOddeleniMN()->SetNovyPrvekVzdy("7");
    FOdd = FLhc.GetOddeleniMN()->GetAktualni();
    FOdd->SetODD(7);
    FPor = PridejPorost(*PridejDilec(*FOdd, "a"), "1");
    FSkup = PridejSkupinu(*FPor, "1");
  }

  dozizi::test::TTestFolder FSlozka;
  db::TSession FSession;
  std::vector<std::unique_ptr<db::TTable>> FOtevrene;   // destroyed after the unit below
  TLHC FLhc;
  common::tciselnik* FCiselnik = nullptr;
  TOddeleni* FOdd = nullptr;
  TPorost* FPor = nullptr;
  TPorostniSkupina* FSkup = nullptr;
};

}  // namespace dozizi::model::test
