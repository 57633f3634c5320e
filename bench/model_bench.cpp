// model_bench.cpp — the forest element base under load: find-or-create by key in typed sets, binary
// look-ups in a sorted set of 100,000 management records, and colour look-ups on 20,000 elements with
// 40 tracked properties each. Memory is reported as the heap bytes in use after building the data
// minus before (glibc's mallinfo2; counter "MiB") and per element ("B/elem").
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "model/lesnimnozina.h"
#include "model/radeklhevidence.h"
#include "model/vlastnosti.h"

namespace {

using namespace dozizi::model;

// Heap bytes in use.
double HeapBytes() { return static_cast<double>(::mallinfo2().uordblks); }

std::unique_ptr<TLesniMnozina> NovaMnozina() {
  auto mn = std::make_unique<TLesniMnozina>();
  mn->SetFClass(&TObecnyLesniPrvek::ClassInfo());
  mn->SetPredponaName("POR");
  return mn;
}

// Building a set of n elements, each by find-or-create with a new key.
void BM_NajdiNeboVytvorPlneni(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto mn = NovaMnozina();
    for (int i = 0; i < n; ++i) mn->SetNovyNeboAktualniPrvek(std::to_string(i));
    benchmark::DoNotOptimize(mn->GetCount());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NajdiNeboVytvorPlneni)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Find-or-create of existing keys (in random order) in a set of n elements.
void BM_NajdiNeboVytvorHledani(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double before = HeapBytes();
  auto mn = NovaMnozina();
  for (int i = 0; i < n; ++i) mn->SetNovyNeboAktualniPrvek(std::to_string(i));
  const double after = HeapBytes();
  std::vector<std::string> keys;
  std::mt19937 random(42);
  for (int i = 0; i < 4096; ++i) keys.push_back(std::to_string(random() % n));
  std::size_t k = 0;
  for (auto _ : state) {
    mn->SetNovyNeboAktualniPrvek(keys[k++ & 4095]);
    benchmark::DoNotOptimize(mn->GetAktualniPrvek());
  }
  state.counters["MiB"] = (after - before) / (1024.0 * 1024.0);
  state.counters["B/elem"] = (after - before) / n;
  if (mn->GetCount() != n) state.SkipWithError("a key was created twice");
}
BENCHMARK(BM_NajdiNeboVytvorHledani)->Arg(1000)->Arg(10000);

// 100,000 management records sorted by their key, searched by key and by compartment number.
struct TEvidence {
  std::unique_ptr<TRadekLHEvidenceMN> Mn = std::make_unique<TRadekLHEvidenceMN>();
  std::vector<std::string> Keys;
  double Bytes = 0;
  explicit TEvidence(int n) {
    const double before = HeapBytes();
    for (int i = 0; i < n; ++i) {
      auto* r = new TRadekLHEvidence();
      r->FODD = i / 20 + 1;
      r->FDIL = std::string(1, static_cast<char>('a' + (i / 5) % 4));
      r->FPOR = std::to_string(1 + i % 5);
      r->FPSK = "1a";
      r->FETAZ = "1";
      r->SetName(std::to_string(i));
      Mn->AddElement(r);
    }
    Bytes = HeapBytes() - before;
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i) Keys.push_back(Mn->Radek(static_cast<int>(random() % n))->GetOddDilPorPskEtMinus());
  }
};

void BM_SetridenaEvidenceKlic(benchmark::State& state) {
  TEvidence ev(static_cast<int>(state.range(0)));
  std::size_t k = 0;
  for (auto _ : state) {
    ev.Mn->nastavAktualDleOddDilPorPskEtMinus(ev.Keys[k++ & 4095]);
    benchmark::DoNotOptimize(ev.Mn->GetAktualniPrvek());
  }
  state.counters["MiB"] = ev.Bytes / (1024.0 * 1024.0);
  state.counters["B/elem"] = ev.Bytes / static_cast<double>(state.range(0));
  if (ev.Mn->GetAktualniPrvek() == ev.Mn->GetPrazdny()) state.SkipWithError("a key was not found");
}
BENCHMARK(BM_SetridenaEvidenceKlic)->Arg(100000);

void BM_SetridenaEvidenceOddeleni(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TEvidence ev(n);
  std::size_t k = 0;
  for (auto _ : state) {
    int index = 0, pocet = 0;
    ev.Mn->PrvniIndexAPocetStejnychPrvkuPodleSetridenePropertyLongInt("ODD", static_cast<int>(k++ % (n / 20)) + 1,
                                                                     index, pocet);
    benchmark::DoNotOptimize(index + pocet);
  }
}
BENCHMARK(BM_SetridenaEvidenceOddeleni)->Arg(100000);

// GetBarva over 20,000 elements, each with 40 tracked properties: element after element, each asked
// for all its properties in turn (as a computation asks before each write).
void BM_GetBarva(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr int kVlastnosti = 40;
  std::vector<std::string> names;
  for (int i = 0; i < kVlastnosti; ++i) names.push_back("VLASTNOST_" + std::to_string(i));
  const double before = HeapBytes();
  auto koren = std::make_unique<TLesniMnozina>();
  std::vector<TObecnyLesniPrvek*> prvky;
  for (int i = 0; i < n; ++i) {
    auto* e = new TObecnyLesniPrvek();
    koren->AddElement(e);
    auto* mn = new TVlastnostiMN();
    e->SetVlastnostiMN(mn);
    e->AddElement(mn);
    for (const std::string& name : names) mn->SetNovyPrvek(name);
    e->SetBarva(names[i % kVlastnosti], clAqua);
    prvky.push_back(e);
  }
  const double after = HeapBytes();
  std::size_t k = 0;
  std::int64_t modre = 0;
  for (auto _ : state) {
    TObecnyLesniPrvek* e = prvky[(k / kVlastnosti) % n];
    modre += e->GetBarva(names[k % kVlastnosti]) == clAqua;
    ++k;
  }
  benchmark::DoNotOptimize(modre);
  state.counters["MiB"] = (after - before) / (1024.0 * 1024.0);
  state.counters["B/elem"] = (after - before) / n;
}
BENCHMARK(BM_GetBarva)->Arg(20000);

}  // namespace
