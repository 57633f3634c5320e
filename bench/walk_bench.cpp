// walk_bench.cpp — walking a store compartment by compartment as the forest unit does.
//
// Exchange-standard folders of 500 and 5,000 stands (edition 2000, 8 stands a compartment):
//  - BM_IndexExchangeFolder: the index pass over PP.FST, BZL.FST and JP.FST (rows read up to ODD, the
//    byte offset of each compartment's first row kept);
//  - BM_WalkExchangeFolder: the three-way merge of the whole folder, every row through the importer's
//    two passes, into a header that holds one compartment at a time;
//  - BM_ExchangeByNumber: 500 compartments read by number in a random order (a fixed seed), each
//    reader moved straight to its offsets; the index is built before the timing.
// Reports rows (or compartments) per second; index and walk should grow linearly with the stands, a
// read by number should cost the same whatever the folder's size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "forestunit/exchange/zdrojstandardu.h"
#include "model/levels/urovne.h"
#include "support/exchangefolder.h"

namespace {

using namespace dozizi;
using forestunit::exchange::TRadaStandardu;
using forestunit::exchange::TZdrojStandardu;
namespace fs = std::filesystem;

struct TSlozkaPruchodu {
  explicit TSlozkaPruchodu(int stands)
      : Path(fs::temp_directory_path() /
             ("dozizi-bench-walk-" + std::to_string(::getpid()) + "-" + std::to_string(stands))) {
    Summary = test::WriteExchangeFolder(Path, {.Stands = stands, .Edition = 2000});
  }
  ~TSlozkaPruchodu() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  fs::path Path;
  test::TExchangeFolderSummary Summary;
};

const TSlozkaPruchodu& SlozkaPruchodu(int stands) {
  static std::map<int, std::unique_ptr<TSlozkaPruchodu>> slozky;
  auto& s = slozky[stands];
  if (!s) s = std::make_unique<TSlozkaPruchodu>(stands);
  return *s;
}

TZdrojStandardu ZdrojPruchodu(const TSlozkaPruchodu& s) {
  return TZdrojStandardu(s.Path.string(), TRadaStandardu::Standard99, [](const std::string&) {});
}

std::int64_t RadkyDat(const TSlozkaPruchodu& s) { return s.Summary.PpRows + s.Summary.BzlRows + s.Summary.JpRows; }

void BM_IndexExchangeFolder(benchmark::State& state) {
  const TSlozkaPruchodu& s = SlozkaPruchodu(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TZdrojStandardu z = ZdrojPruchodu(s);
    z.Indexuj();
    benchmark::DoNotOptimize(z.Index(TZdrojStandardu::PP).size());
  }
  state.SetItemsProcessed(state.iterations() * RadkyDat(s));
  state.counters["compartments"] = s.Summary.Compartments;
}
BENCHMARK(BM_IndexExchangeFolder)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WalkExchangeFolder(benchmark::State& state) {
  const TSlozkaPruchodu& s = SlozkaPruchodu(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TZdrojStandardu z = ZdrojPruchodu(s);
    model::TLHC lhc;
    int n = 0;
    z.NaZacatekOddeleni();
    while (z.NactiDalsiOddeleni(lhc)) ++n;
    if (n != s.Summary.Compartments) state.SkipWithError("the walk missed compartments");
  }
  state.SetItemsProcessed(state.iterations() * RadkyDat(s));
  state.counters["compartments"] = s.Summary.Compartments;
}
BENCHMARK(BM_WalkExchangeFolder)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ExchangeByNumber(benchmark::State& state) {
  const TSlozkaPruchodu& s = SlozkaPruchodu(static_cast<int>(state.range(0)));
  TZdrojStandardu z = ZdrojPruchodu(s);
  z.Indexuj();
  std::vector<std::string> cisla = z.SeznamCiselOddeleni();
  std::mt19937 nahoda(43);
  std::uniform_int_distribution<std::size_t> kde(0, cisla.size() - 1);
  std::vector<std::string> poradi;
  for (int i = 0; i < 500; ++i) poradi.push_back(cisla[kde(nahoda)]);
  model::TLHC lhc;
  for (auto _ : state) {
    for (const std::string& c : poradi)
      if (!z.NactiOddeleniDleCisla(lhc, c)) state.SkipWithError("a compartment of the list was not found");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(poradi.size()));
}
BENCHMARK(BM_ExchangeByNumber)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
