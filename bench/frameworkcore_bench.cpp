// frameworkcore_bench.cpp — the element core under load: property texts by name, class look-up by
// name, and building and freeing a large owner-tracking tree.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/entity.h"
#include "framework/frameworkclasses.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/stringlistelement.h"
#include "framework/typeelement.h"

namespace {

using namespace dozizi::framework;

// Reading the last published property of a string element by name walks its whole property list.
void BM_PropertyTextByName(benchmark::State& state) {
  TStringElement e;
  e.SetAsString("12,5");
  for (auto _ : state) {
    SetPropTextByName(&e, "value", "12,5");
    benchmark::DoNotOptimize(GetPropTextByName(&e, "NameIsValue"));
  }
}
BENCHMARK(BM_PropertyTextByName);

void BM_RegistryLookup(benchmark::State& state) {
  TRovezClasses reg;
  RegisterFrameworkClasses(reg);
  const std::string names[] = {"townerentity", "TStringListElement", "TPathElement", "TNoSuchClass"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(reg.GetClass(names[i++ & 3]));
  }
}
BENCHMARK(BM_RegistryLookup);

// A tree of entities, each element shared by two of them, built and freed.
void BM_BuildAndFreeSharedTree(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto* root = new TOwnerEntity();
    auto* left = new TOwnerEntity();
    auto* right = new TOwnerEntity();
    root->AddElement(left);
    root->AddElement(right);
    for (int i = 0; i < n; ++i) {
      auto* e = TIntegerElement::CreateValue(i);
      left->AddElement(e);
      right->AddElement(e);
    }
    benchmark::DoNotOptimize(root->GetWholeCount());
    delete root;
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BuildAndFreeSharedTree)->Arg(100000);

}  // namespace
