// rudfile_bench.cpp — writing and reading model files of a forest-sized tree of named entities.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/rudloader.h"
#include "framework/rudsaver.h"

namespace {

using namespace dozizi::framework;

// A compartment-like tree: `groups` entities of `leaves` named entities each (Czech names).
std::unique_ptr<TOwnerEntity> MakeTree(int groups, int leaves) {
  auto root = std::make_unique<TOwnerEntity>();
  root->SetName("Lesní celek");
  for (int g = 0; g < groups; ++g) {
    auto* group = new TOwnerEntity();
    group->SetName("Oddělení " + std::to_string(g));
    for (int l = 0; l < leaves; ++l) {
      auto* leaf = new TOwnerEntity();
      leaf->SetName("Porost " + std::to_string(g) + "/" + std::to_string(l));
      group->AddElement(leaf);
    }
    root->AddElement(group);
  }
  return root;
}

void EnsureClasses() {
  // Both benchmarks call this for each size, and the check keeps the framework classes from being
  // registered again in the same process.
  if (!RegisteredClasses()) RegisterFrameworkClasses(EnsureRegisteredClasses());
}

void BM_WriteModelFile(benchmark::State& state) {
  EnsureClasses();
  auto tree = MakeTree(static_cast<int>(state.range(0)), 100);
  for (auto _ : state) {
    // A new saver is made in each iteration, so its setup is timed along with the writing; the
    // tree is built beforehand and reused.
    TSave saver;
    saver.SetFlag(st_NoProgress, true);
    saver.SetInput(tree.get());
    benchmark::DoNotOptimize(saver.WriteToBuffer());
  }
  // Each group counts as itself plus its 100 leaves, and the root is left out: 10 groups give
  // 1,010 items per iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 101);
  FreePendingMessages();
}
BENCHMARK(BM_WriteModelFile)->Arg(10)->Arg(100);

void BM_ReadModelFile(benchmark::State& state) {
  EnsureClasses();
  auto tree = MakeTree(static_cast<int>(state.range(0)), 100);
  TSave saver;
  saver.SetInput(tree.get());
  // The bytes are written once before the loop, so only loading is timed.
  const std::string bytes = saver.WriteToBuffer();
  for (auto _ : state) {
    TLoad loader;
    loader.SetFlag(st_NoProgress, true);
    loader.LoadRud(bytes, "bench.rud");
    // The benchmark owns the loaded tree and frees it at the end of each iteration, so its
    // destruction is part of the measured time.
    std::unique_ptr<TElement> read(loader.GetOutput());
    benchmark::DoNotOptimize(read.get());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  FreePendingMessages();
}
BENCHMARK(BM_ReadModelFile)->Arg(10)->Arg(100);

}  // namespace
