// katastr_bench.cpp — the cadastral-code conversions and the keyed text fill over a unit of 5,000
// stands (50 compartments of 100 stands, one stand group each) against tables of 20,000 rows. Each
// element positions the table by nearest key once. Items are area elements (stands for the text fill).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/batch/opravy.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

namespace {

using namespace dozizi;
using namespace dozizi::model;
namespace fs = std::filesystem;

// Three batch passes run over one shared set of compartments held in memory, looking rows up in
// tables written to a temporary folder. TData creates the tables, links them and then builds the
// compartments; Data keeps that single instance for all benchmarks. Anything a pass changes in the
// compartments, and the position it leaves a table at, therefore carries over to the next
// iteration and the next benchmark.
constexpr int kOddeleni = 50;
constexpr int kPorostu = 100;   // per compartment
constexpr int kRadku = 20000;

// Cadastral code of element i: every fourth row of the tables, so that look-ups land between rows too.
std::int32_t KodKU(int i) { return 600000 + (i * 4) % kRadku; }

struct TData {
  TData() : Folder(fs::temp_directory_path() / ("dozizi-bench-ku-" + std::to_string(::getpid()))) {
    fs::create_directories(Folder);
    // Creates and opens a table, lets the callback `radek` fill each appended row before Post, and
    // returns to the first row. Tabulky takes ownership; the returned pointer stays valid when the
    // vector grows, because only the unique_ptrs move.
    auto tabulka = [&](const char* soubor, std::vector<db::TFieldDef> pole, int klic, auto&& radek) {
      auto t = std::make_unique<db::TTable>(Session);
      t->SetTableName((Folder / soubor).string());
      t->FieldDefs = std::move(pole);
      t->PrimaryKeyFields = klic;
      t->CreateTable();
      t->Open();
      for (int i = 0; i < kRadku; ++i) {
        t->Append();
        radek(*t, i);
        t->Post();
      }
      t->First();
      Tabulky.push_back(std::move(t));
      return Tabulky.back().get();
    };
    const db::TFieldDef L = {"", db::TFieldType::Long, 0};
    auto dlouhe = [&](const char* n) { db::TFieldDef d = L; d.Name = n; return d; };
    // Both columns hold the same number, so replacing a code by its partner leaves it unchanged
    // and repeated passes keep looking up the same codes.
    Tb3q = tabulka("2001ku3q852.DB", {dlouhe("N_KATUZ"), dlouhe("KATUZ")}, 1, [](db::TTable& t, int i) {
      t.Fields(0).SetAsInteger(600000 + i);
      t.Fields(1).SetAsInteger(600000 + i);
    });
    Tb96 = tabulka("9_6_WIN.db", {dlouhe("KATUZ"), dlouhe("IDENTCIS")}, 1, [](db::TTable& t, int i) {
      t.Fields(0).SetAsInteger(600000 + i);
      t.Fields(1).SetAsInteger(600000 + i);
    });
    TbKU = tabulka("KU.db", {dlouhe("identcis"), dlouhe("KODOB")}, 1, [](db::TTable& t, int i) {
      t.Fields(0).SetAsInteger(600000 + i);
      // Four consecutive codes share one KODOB: 600008 to 600011 all give 500002. The highest
      // value, 504999, still has a row in Obce.db.
      t.Fields(1).SetAsInteger(500000 + i / 4);
    });
    TbObce = tabulka("Obce.db", {dlouhe("KODOB"), dlouhe("CISORP")}, 1, [](db::TTable& t, int i) {
      t.Fields(0).SetAsInteger(500000 + i);
      t.Fields(1).SetAsInteger(1000 + i % 200);
    });
    // The links chain the tables: code 600008 leads through IDENTCIS 600008 to KODOB 500002 and on
    // to CISORP 1002. Each linking column exists under the same name, apart from case, in both
    // tables.
    TbKU->SetMasterSource(Tb96, "IDENTCIS");
    TbObce->SetMasterSource(TbKU, "KODOB");
    TbJurv = tabulka("Jurv.db",
                     {dlouhe("ODD"), {"DIL", db::TFieldType::Alpha, 4}, {"POR", db::TFieldType::Alpha, 4},
                      {"POR_TEXT_string", db::TFieldType::Alpha, 40}},
                     3, [](db::TTable& t, int i) {
                       // Every stand of the unit and as many rows again of compartments it lacks.
                       const int odd = i / kPorostu + 1;
                       // The three key fields mirror how the stands are numbered below: row 250 is
                       // compartment 3, part "a", stand "50".
                       t.Fields(0).SetAsInteger(odd);
                       t.Fields(1).SetAsString("a");
                       t.Fields(2).SetAsString(std::to_string(i % kPorostu));
                       t.Fields(3).SetAsString("popis porostu " + std::to_string(i));
                     });
    for (int o = 0; o < kOddeleni; ++o) {
      auto* odd = new TOddeleni();
      odd->SetODD(o + 1);
      auto* d = new TDilec();
      odd->GetDilecMN()->AddElement(d);
      d->SetDIL("a");
      for (int p = 0; p < kPorostu; ++p) {
        auto* por = new TPorost();
        d->GetPorostMN()->AddElement(por);
        por->SetPOR(std::to_string(p));
        auto* s = new TPorostniSkupina();
        por->GetPorostniSkupinaMN()->AddElement(s);
        s->SetPSK("1");
        // The running stand number selects the code, so stand 2 of the first compartment gets
        // 600008. With 5,000 stands the highest offset is 19,996, so no code repeats.
        s->NastavI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("KU_KOD"), KodKU(o * kPorostu + p));
      }
      // From here the unique_ptr owns the compartment and, through it, the tree added beneath.
      Oddeleni.emplace_back(odd);
    }
  }
  // The order matters: links are cut while all tables still exist, since clearing the vector could
  // otherwise destroy a master before its detail. The tables go before their folder is removed,
  // and Session, being a member, outlives this body.
  ~TData() {
    Oddeleni.clear();
    for (auto it = Tabulky.rbegin(); it != Tabulky.rend(); ++it) (*it)->SetMasterSource(nullptr, "");
    Tabulky.clear();
    fs::remove_all(Folder);
  }
  fs::path Folder;
  db::TSession Session;
  std::vector<std::unique_ptr<db::TTable>> Tabulky;
  db::TTable* Tb3q = nullptr;
  db::TTable* Tb96 = nullptr;
  db::TTable* TbKU = nullptr;
  db::TTable* TbObce = nullptr;
  db::TTable* TbJurv = nullptr;
  std::vector<std::unique_ptr<TOddeleni>> Oddeleni;
};

TData& Data() {
  static TData d;
  return d;
}

void BM_Zmen9KUdle3q2002(benchmark::State& state) {
  TData& d = Data();
  for (auto _ : state) {
    // The flag is reset for each iteration and shared by all compartments of that pass.
    bool vPoradku = true;
    for (auto& o : d.Oddeleni) batch::zmen9KUdle3q2002(*o, *d.Tb3q, vPoradku);
    benchmark::DoNotOptimize(vPoradku);
  }
  state.SetItemsProcessed(state.iterations() * kOddeleni * kPorostu);
}
BENCHMARK(BM_Zmen9KUdle3q2002)->Unit(benchmark::kMillisecond);

void BM_OpravKU9Na6aDoplnORP(benchmark::State& state) {
  TData& d = Data();
  for (auto _ : state) {
    bool vPoradku = true;
    for (auto& o : d.Oddeleni) batch::OpravKU9Na6aDoplnORP(*o, *d.Tb96, d.TbKU, d.TbObce, vPoradku);
    benchmark::DoNotOptimize(vPoradku);
  }
  state.SetItemsProcessed(state.iterations() * kOddeleni * kPorostu);
}
BENCHMARK(BM_OpravKU9Na6aDoplnORP)->Unit(benchmark::kMillisecond);

void BM_DoplnTextyPOR(benchmark::State& state) {
  TData& d = Data();
  for (auto _ : state) {
    // This pass returns nothing to keep alive; its effect is on the compartments themselves.
    for (auto& o : d.Oddeleni) batch::DoplnTextyPOR(*o, *d.TbJurv);
  }
  state.SetItemsProcessed(state.iterations() * kOddeleni * kPorostu);
}
BENCHMARK(BM_DoplnTextyPOR)->Unit(benchmark::kMillisecond);

}  // namespace
