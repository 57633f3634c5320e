// walk_lhp160_bench.cpp — indexing and walking LHP 160 units of 500 and 5,000 stands.
//
// A generated unit (two record files and their description files) read as the LHP 160 store: the
// index pass over every file (the compartment list), and the walk that builds every compartment into a
// header holding one compartment at a time. Reports records per second; both should grow linearly
// with the unit.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "forestunit/lhp160/zdrojlhp160.h"
#include "model/levels/urovne.h"
#include "support/lhp160unit.h"

namespace {

using namespace dozizi;
namespace fs = std::filesystem;

struct TLhpUnit {
  explicit TLhpUnit(int stands)
      : Path(fs::temp_directory_path() /
             ("dozizi-bench-lhp160-" + std::to_string(::getpid()) + "-" + std::to_string(stands))) {
    Summary = test::WriteLhp160Unit(Path, {.Stands = stands, .StandsPerCompartment = 8, .LhcKod = 4711});
  }
  ~TLhpUnit() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  fs::path Path;
  test::TLhp160UnitSummary Summary;
};

const TLhpUnit& LhpUnit(int stands) {
  static std::map<int, std::unique_ptr<TLhpUnit>> units;
  auto& u = units[stands];
  if (!u) u = std::make_unique<TLhpUnit>(stands);
  return *u;
}

void BM_IndexLhp160Unit(benchmark::State& state) {
  const TLhpUnit& u = LhpUnit(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    forestunit::lhp160::TZdrojLHP160 z(u.Path.string(), 4711);
    benchmark::DoNotOptimize(z.SeznamCiselOddeleni().size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.Summary.Records.size()));
  state.counters["compartments"] = static_cast<double>(u.Summary.Compartments.size());
}
BENCHMARK(BM_IndexLhp160Unit)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WalkLhp160Unit(benchmark::State& state) {
  const TLhpUnit& u = LhpUnit(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    forestunit::lhp160::TZdrojLHP160 z(u.Path.string(), 4711);
    model::TLHC lhc;
    int oddeleni = 0;
    z.NaZacatekOddeleni();
    while (z.NactiDalsiOddeleni(lhc)) ++oddeleni;
    if (oddeleni != static_cast<int>(u.Summary.Compartments.size())) state.SkipWithError("compartments lost");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.Summary.Records.size()));
}
BENCHMARK(BM_WalkLhp160Unit)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
