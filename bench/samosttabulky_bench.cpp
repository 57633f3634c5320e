// samosttabulky_bench.cpp — the per-stand fills of a repair pass: a unit of 5,000 stands (50 compartments
// of 20 subcompartments a … t of 5 stands, one stand group each) filled from the eleven per-stand tables
// of 20,000 rows each (an element row, two stand rows and a row of another element per stand). One
// iteration runs, for every stand, the protection-code and remark fills of its group and the category
// and special-status fills of the stand; items are the look-ups (one fill = one look-up over up to five
// key ranges of a table that stays open).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ciselnik.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/codes/doplneni.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

namespace {

using namespace dozizi;
using namespace dozizi::model;
namespace fs = std::filesystem;
using C = common::tciselnik;

constexpr int kOddeleni = 50;
constexpr int kDilcu = 20;
constexpr int kPorostu = 5;

struct TUnit {
  TUnit() : Folder(fs::temp_directory_path() / ("dozizi-bench-porostni-" + std::to_string(::getpid()))) {
    fs::create_directories(Folder);
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    RegisterForestClasses(reg);
    Ciselnik = new C(Session);
    Lhc.AddElement(Ciselnik);
    const std::pair<C::TSlot, const char*> ochrany[] = {
        {C::kTB_PorPO, "PO_KOD"},   {C::kTB_PorPP, "PP_KOD"},   {C::kTB_PorPR, "PR_KOD"},
        {C::kTB_PorSCHU, "SCHU_KOD"}, {C::kTB_PorEVL, "EVL_KOD"}, {C::kTB_PorNPP, "NPP_KOD"},
        {C::kTB_PorNPR, "NPR_KOD"}, {C::kTB_PorNP, "NP_KOD"},   {C::kTB_PorCHKO, "CHKO_KOD"}};
    for (const auto& [slot, kod] : ochrany) Tabulka(slot, kod, true);
    Tabulka(C::kTB_PorKtg, "KTG", false);
    Tabulka(C::kTB_PorZvl, "ZVL_KOD", false);
    // The unit header keeps one compartment at a time: the compartments are held here, each reaching
    // the code-list holder as one more owner of it.
    for (int o = 1; o <= kOddeleni; ++o) {
      Oddeleni.push_back(std::make_unique<TOddeleni>());
      TOddeleni* odd = Oddeleni.back().get();
      odd->AddElement(Ciselnik);
      odd->SetODD(o);
      for (int d = 0; d < kDilcu; ++d) {
        const std::string dil(1, static_cast<char>('a' + d));
        odd->GetDilecMN()->SetNovyPrvekVzdy(dil);
        TDilec* dilec = odd->GetDilecMN()->GetAktualni();
        dilec->SetDIL(dil);
        for (int p = 1; p <= kPorostu; ++p) {
          dilec->GetPorostMN()->SetNovyPrvekVzdy(std::to_string(p));
          TPorost* porost = dilec->GetPorostMN()->GetAktualni();
          porost->SetPOR(std::to_string(p));
          auto* g = new TPorostniSkupina();
          porost->GetPorostniSkupinaMN()->AddElement(g);
          g->SetPSK("1");
          Porosty.push_back(porost);
          Skupiny.push_back(g);
        }
      }
    }
  }
  ~TUnit() {
    Oddeleni.clear();
    for (auto& t : Tabulky) t->Close();
    fs::remove_all(Folder);
  }

  // A per-stand table of 20,000 rows, four per stand; with the element key for the protection tables.
  void Tabulka(C::TSlot slot, const std::string& pole, bool sPrvkem) {
    const fs::path cesta = Folder / (pole + ".DB");
    {
      db::TTable t(Session);
      t.SetTableName(cesta.string());
      t.FieldDefs = {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 1},
                     {"POROST", db::TFieldType::Alpha, 1}};
      if (sPrvkem) t.FieldDefs.push_back({"PSKBzlJp", db::TFieldType::Alpha, 12});
      t.FieldDefs.push_back({"ID", db::TFieldType::Long, 0});
      t.FieldDefs.push_back({pole, pole == "KTG" ? db::TFieldType::Alpha : db::TFieldType::Number, pole == "KTG" ? 4 : 0});
      t.FieldDefs.push_back({"TEXT", db::TFieldType::Alpha, 50});
      t.PrimaryKeyFields = sPrvkem ? 5 : 4;
      t.CreateTable();
      t.Open();
      for (int o = 1; o <= kOddeleni; ++o)
        for (int d = 0; d < kDilcu; ++d)
          for (int p = 1; p <= kPorostu; ++p)
            for (int r = 0; r < 4; ++r) {
              t.Append();
              int f = 0;
              t.Fields(f++).SetAsInteger(o);
              t.Fields(f++).SetAsString(std::string(1, static_cast<char>('a' + d)));
              t.Fields(f++).SetAsString(std::to_string(p));
              // Rows 0 and 3: the group and another element; rows 1 and 2: the stand (IDs 1 and 2).
              if (sPrvkem && r != 1 && r != 2) t.Fields(f++).SetAsString(r == 0 ? "1" : "2");
              else if (sPrvkem) ++f;
              t.Fields(f++).SetAsInteger(sPrvkem ? (r == 2 ? 2 : 1) : r + 1);
              if (pole == "KTG") t.Fields(f++).SetAsString(std::to_string(10 + r));
              else t.Fields(f++).SetAsFloat(100 + r);
              t.Fields(f++).SetAsString("pozn " + std::to_string(r));
              t.Post();
            }
      t.Close();
    }
    auto t = std::make_unique<db::TTable>(Session);
    t->SetTableName(cesta.string());
    t->Open();
    Ciselnik->NastavTabulku(slot, t.get());
    Tabulky.push_back(std::move(t));
  }

  fs::path Folder;
  db::TSession Session;
  std::vector<std::unique_ptr<db::TTable>> Tabulky;   // destroyed after the unit
  TLHC Lhc;
  C* Ciselnik = nullptr;
  std::vector<std::unique_ptr<TOddeleni>> Oddeleni;
  std::vector<TPorost*> Porosty;
  std::vector<TPorostniSkupina*> Skupiny;
};

TUnit& Unit() {
  static TUnit unit;
  return unit;
}

void BM_PorostniTabulkyOchrana(benchmark::State& state) {
  TUnit& u = Unit();
  NastaveniModelu().CelOddZahrn = state.range(0) != 0;
  std::int64_t hledani = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < u.Porosty.size(); ++i) {
      DoplnOchrPrirDleKategPor2(*u.Skupiny[i], false);   // nine tables
      DoplnKTGDlePor(*u.Porosty[i]);
      DoplnZVLDlePor(*u.Porosty[i]);
      hledani += 11;
    }
  }
  benchmark::DoNotOptimize(u.Skupiny.front()->GetPropertyStringByName("OCHR_PRIR"));
  state.SetItemsProcessed(hledani);
  state.counters["stands"] = static_cast<double>(u.Porosty.size());
}
BENCHMARK(BM_PorostniTabulkyOchrana)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PorostniTabulkyTexty(benchmark::State& state) {
  TUnit& u = Unit();
  NastaveniModelu().CelOddZahrn = false;
  std::int64_t hledani = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < u.Porosty.size(); ++i) {
      DoplnOchrPrirText(*u.Skupiny[i]);   // nine tables
      DoplnKTGDlePorText(*u.Porosty[i]);
      DoplnZVLDlePorText(*u.Porosty[i]);
      hledani += 11;
    }
  }
  state.SetItemsProcessed(hledani);
}
BENCHMARK(BM_PorostniTabulkyTexty)->Unit(benchmark::kMillisecond);

}  // namespace
