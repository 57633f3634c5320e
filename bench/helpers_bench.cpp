// helpers_bench.cpp — the text helpers that every field of every row passes through.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/designations.h"
#include "common/latin2table.h"
#include "common/texthelpers.h"
#include "framework/output/czechcodepage.h"
#include "framework/textroutines.h"

namespace {

// Each helper is timed on fixed text, and DoNotOptimize keeps the unused results from being
// optimised away. Only the designation input varies from call to call; code page detection takes
// its text length from the benchmark argument instead.
const std::vector<std::string> kDesignations = {"12/3b", "5\\A", " 1 / 2 ", "125/7/c", "99"};

void BM_NormalizujOznaceni(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    // The modulo walks the five samples in turn, so the reported time is an average over
    // differently shaped designations, not the cost of one.
    benchmark::DoNotOptimize(dozizi::common::NormalizujOznaceni(kDesignations[i++ % kDesignations.size()]));
  }
}
BENCHMARK(BM_NormalizujOznaceni);

void BM_NaCeleCislo(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(dozizi::common::NaCeleCislo(" 1 234 "));
}
BENCHMARK(BM_NaCeleCislo);

void BM_StrToFloatAnySep(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(dozizi::framework::StrToFloatAnySep("1234,56"));
}
BENCHMARK(BM_StrToFloatAnySep);

void BM_WinNaLatin2Rozs(benchmark::State& state) {
  const std::string text = "Příliš žluťoučký kůň úpěl ďábelské ódy & Ostatní @ plochy";
  for (auto _ : state) benchmark::DoNotOptimize(dozizi::common::WinNaLatin2Rozs(text));
}
BENCHMARK(BM_WinNaLatin2Rozs);

void BM_DetectCzechCodePage(benchmark::State& state) {
  std::string text(static_cast<std::size_t>(state.range(0)), 'a');
  // back() needs a non-empty string, so an argument of 0 must not be registered.
  text.back() = '\x9A';   // decided only at the last byte
  for (auto _ : state) benchmark::DoNotOptimize(dozizi::framework::DetectCzechCodePage(text));
  // Reporting bytes makes the 160-byte and 65,536-byte runs comparable as throughput.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DetectCzechCodePage)->Arg(160)->Arg(64 * 1024);

}  // namespace
