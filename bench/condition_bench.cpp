// condition_bench.cpp — a typical storey condition parsed once and evaluated on 100,000 elements.
//
// Management-set rules and selection passes test one condition on every storey of a forest unit; a
// large unit has on the order of 100,000 storeys. The elements here publish the properties such rules
// read (integers, a float, a species code) and answer one column through GetPropertyStringByName, as
// the row view does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/expressioncreator.h"

namespace dozizi::framework {

class TBenchStorey : public TOwnerElement {
  DOZIZI_CLASS(TBenchStorey, TOwnerElement)

 public:
  int HS = 0;
  int VEK = 0;
  int ZAKM = 0;
  double ETAZ_PS = 0;
  std::string DR_ZKR;

  std::string GetPropertyStringByName(const std::string& name) override {
    if (name == "LT") return (VEK % 2) ? "4" : "5,5";
    return TOwnerElement::GetPropertyStringByName(name);
  }
};

const TMetaClass& TBenchStorey::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TBenchStorey>("TBenchStorey", "bench")
                                     .Integer("HS", &TBenchStorey::HS, &TBenchStorey::HS)
                                     .Integer("VEK", &TBenchStorey::VEK, &TBenchStorey::VEK)
                                     .Integer("ZAKM", &TBenchStorey::ZAKM, &TBenchStorey::ZAKM)
                                     .Float("ETAZ_PS", &TBenchStorey::ETAZ_PS, &TBenchStorey::ETAZ_PS)
                                     .String("DR_ZKR", &TBenchStorey::DR_ZKR, &TBenchStorey::DR_ZKR)
                                     .Build();
  return meta;
}

namespace {

constexpr int kElements = 100000;
const char* const kTypicalCondition =
    "((HS = 21) OR (HS = 23)) AND (VEK >= 40) AND (ETAZ_PS > 0.5) AND NOT (DR_ZKR = 'BK') AND (ZAKM * 10 <= 95)";

std::vector<std::unique_ptr<TBenchStorey>> MakeStoreys() {
  static const char* const kSpecies[] = {"SM", "BO", "BK", "DB", "MD"};
  std::vector<std::unique_ptr<TBenchStorey>> storeys;
  storeys.reserve(kElements);
  for (int i = 0; i < kElements; ++i) {
    auto e = std::make_unique<TBenchStorey>();
    e->HS = 20 + i % 6;
    e->VEK = (i * 7) % 140;
    e->ZAKM = i % 11;
    e->ETAZ_PS = (i % 50) / 10.0;
    e->DR_ZKR = kSpecies[i % 5];
    storeys.push_back(std::move(e));
  }
  return storeys;
}

void EvaluateOnAll(benchmark::State& state, const char* text) {
  const auto storeys = MakeStoreys();
  TCondCreator creator;
  creator.SetCommand(text);
  creator.DoIt();
  std::unique_ptr<TCondition> condition = creator.TakeOutput();
  int matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (const auto& e : storeys) {
      condition->SetParamItem(0, e.get());
      matches += condition->IsTrue() ? 1 : 0;
    }
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = matches;
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_ConditionOn100kElements(benchmark::State& state) { EvaluateOnAll(state, kTypicalCondition); }
BENCHMARK(BM_ConditionOn100kElements)->Unit(benchmark::kMillisecond);

// A column answered by text (row-view style) read as a number with either decimal separator.
void BM_TextColumnConditionOn100kElements(benchmark::State& state) {
  EvaluateOnAll(state, "(LT > 4) AND (DR_ZKR STARTSTEXT 'b')");
}
BENCHMARK(BM_TextColumnConditionOn100kElements)->Unit(benchmark::kMillisecond);

void BM_ParseTypicalCondition(benchmark::State& state) {
  TCondCreator creator;
  creator.SetCommand(kTypicalCondition);
  for (auto _ : state) {
    creator.DoIt();
    benchmark::DoNotOptimize(creator.Output());
  }
}
BENCHMARK(BM_ParseTypicalCondition)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dozizi::framework
