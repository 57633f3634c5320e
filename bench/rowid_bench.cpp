// rowid_bench.cpp — row IDs for a large unit: 200,000 rows each given its ID by PridelNoveID from a
// Paradox counter table, as the store importers do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "common/rowid.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

namespace {

using namespace dozizi;
using namespace dozizi::db;
namespace fs = std::filesystem;

void BM_PridelNoveIDForEachRow(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("dozizi-bench-ids-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TSession session;
    TTable counter(session), target(session);
    for (TTable* t : {&counter, &target}) t->SetDatabaseName(folder.string());
    counter.SetTableName("ID");
    counter.FieldDefs = {{"Tabulka", TFieldType::Alpha, 8, 0}, {"ID", TFieldType::Long, 0, 0}};
    counter.PrimaryKeyFields = 1;
    counter.CreateTable();
    target.SetTableName("ETAZ");
    target.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"VAZBA", TFieldType::Long, 0, 0}, {"ETAZ", TFieldType::Alpha, 2, 0}};
    target.PrimaryKeyFields = 1;
    target.CreateTable();
    target.Open();
    state.ResumeTiming();
    for (int i = 0; i < rows; ++i) {
      target.Insert();
      target.FieldByName("VAZBA").SetAsInteger(i / 3);
      PridelNoveID(counter, target, "ETAZ");
      target.FieldByName("ETAZ").SetAsString("01");
      target.Post();
    }
    ZapisPosledniPouzitaID(counter);
    state.PauseTiming();
    target.Close();
    counter.Close();
    state.ResumeTiming();
  }
  fs::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PridelNoveIDForEachRow)->Arg(200000)->Unit(benchmark::kMillisecond);

// One block reservation: each iteration asks for the first ID of a table name not asked for before,
// which reads the counter row from disk and writes it back under the counter table's lock. The time
// per iteration bounds how long a reservation keeps other programs waiting for that lock.
void BM_PridelNoveIDReservation(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("dozizi-bench-idblock-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  TSession session;
  TTable counter(session), target(session);
  for (TTable* t : {&counter, &target}) t->SetDatabaseName(folder.string());
  counter.SetTableName("ID");
  counter.FieldDefs = {{"Tabulka", TFieldType::Alpha, 8, 0}, {"ID", TFieldType::Long, 0, 0}};
  counter.PrimaryKeyFields = 1;
  counter.CreateTable();
  target.SetTableName("ETAZ");
  target.FieldDefs = {{"ID", TFieldType::Long, 0, 0}};
  target.CreateTable();
  target.Open();
  int n = 0;
  for (auto _ : state) {
    target.Insert();
    PridelNoveID(counter, target, "T" + std::to_string(n++));
    target.Post();
  }
  target.Close();
  counter.Close();
  fs::remove_all(folder);
}
BENCHMARK(BM_PridelNoveIDReservation)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
