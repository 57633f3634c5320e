// reports_bench.cpp — the plan of care (layout A with interventions and volumes) of a generated VUZ 98
// shaped unit of 500 or 5,000 stands read compartment by compartment, written into a workbook made
// from a template and saved. Reported: the time of one run and the process's peak resident memory
// ("peak_MiB"); run each size in its own process (--benchmark_filter=BM_PlanPece/5000) so that the peak
// belongs to that size alone. The summary sets and their tables are measured with the sets.
#include <benchmark/benchmark.h>

#include "peakmemory.h"

#include <filesystem>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/sys/program.h"
#include "reports/planpece.h"
#include "rowview/kolonkydotazu.h"
#include "support/generatedstore.h"
#include "support/sheettemplate.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;

void BM_PlanPece(benchmark::State& state) {
  framework::FreeRegisteredClasses();
  auto& reg = framework::EnsureRegisteredClasses();
  framework::RegisterFrameworkClasses(reg);
  model::RegisterForestClasses(reg);
  rowview::RegisterRowViewClasses(reg);
  const fs::path dir = fs::temp_directory_path() / ("dozizi-reports-bench-" + std::to_string(state.range(0)));
  fs::remove_all(dir);
  fs::create_directories(dir / "sablony");
  const fs::path puvodni = sys::ProgramFolder();
  sys::SetProgramFolder(dir);
  test::TSablonaListu t;
  t.Text(4, 2, "Porost", test::TSablonaListu::kStylTucne).Styl(5, 2, test::TSablonaListu::kStylTucne);
  t.Styl(6, 2, test::TSablonaListu::kStylRamecek).Styl(6, 8, test::TSablonaListu::kStylRamecek);
  t.Uloz(dir / "sablony" / "PlanPece2.xltx");
  test::TGenerovanyLes les;
  les.Stands = static_cast<int>(state.range(0));
  les.StandsPerCompartment = 10;
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes("pamet", les);
  model::TLHC lhc;
  for (auto _ : state) {
    const reports::TVysledekSestavy v =
        reports::VystupDoExceluProPlanPeceProbirkyTezbyZalesneni(lhc, zdroj, (dir / "zdroj").string());
    if (!v.Hotovo) state.SkipWithError(v.Chyba.c_str());
  }
  state.counters["stands"] = static_cast<double>(state.range(0));
  state.counters["peak_MiB"] = bench::PeakMiB();
  sys::SetProgramFolder(puvodni);
  fs::remove_all(dir);
  framework::FreeRegisteredClasses();
}
BENCHMARK(BM_PlanPece)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
