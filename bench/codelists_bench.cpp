// codelists_bench.cpp — code lists as element classes: a walk over every row reading a column through
// the row element (as the code-list exporters do), and description look-ups by code. A code list holds
// from a few dozen rows (categories) to some thirteen thousand (cadastral territories).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/ciselnik.h"
#include "common/databaseclass.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

namespace {

using namespace dozizi;
namespace fs = std::filesystem;

struct TCodeListFolder {
  explicit TCodeListFolder(int rows)
      : Folder(fs::temp_directory_path() / ("dozizi-bench-cis-" + std::to_string(::getpid()))) {
    fs::create_directories(Folder);
    db::TTable t(Session);
    t.SetTableName((Folder / "KU.DB").string());
    t.FieldDefs = {db::TFieldDef{"KOD", db::TFieldType::Long}, db::TFieldDef{"POPIS", db::TFieldType::Alpha, 40}};
    t.PrimaryKeyFields = 1;
    t.CreateTable();
    t.Open();
    for (int i = 0; i < rows; ++i) {
      t.Append();
      t.FieldByName("KOD").SetAsInteger(600000 + i);
      t.FieldByName("POPIS").SetAsString("Katastrální území " + std::to_string(i));
      t.Post();
    }
    t.Close();
  }
  ~TCodeListFolder() { fs::remove_all(Folder); }
  db::TSession Session;
  fs::path Folder;
};

void BM_WalkCodeListClass(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TCodeListFolder f(rows);
  common::TDatabaseClass cls;
  cls.SetSession(&f.Session);
  cls.SetDataSource((f.Folder / "KU.DB").string());
  cls.SetAdressField("KOD");
  cls.SetNameField("KOD");
  for (auto _ : state) {
    const int n = cls.GetCount();
    std::size_t length = 0;
    for (int i = 0; i < n; ++i) length += cls.Get(i)->GetPropertyStringByName("POPIS").size();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_WalkCodeListClass)->Arg(50)->Arg(13000)->Unit(benchmark::kMillisecond);

void BM_DescriptionByCode(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TCodeListFolder f(rows);
  db::TTable t(f.Session);
  t.SetTableName((f.Folder / "KU.DB").string());
  int code = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(common::HodnotaZTabulky(&t, "KOD", std::to_string(600000 + code), "POPIS", false));
    code = (code + 7919) % rows;
  }
}
BENCHMARK(BM_DescriptionByCode)->Arg(50)->Arg(13000)->Unit(benchmark::kMicrosecond);

}  // namespace
