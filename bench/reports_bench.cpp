// reports_bench.cpp — the plan of care (layout A with interventions and volumes) of a generated VUZ 98
// shaped unit of 500 or 5,000 stands read compartment by compartment, written into a workbook made
// from a template and saved. Reported: the time of one run and the process's peak resident memory
// ("peak_MiB"); run each size in its own process (--benchmark_filter=BM_PlanPece/5000) so that the peak
// belongs to that size alone.
// BM_VypoctyATabulky: the 54 summary sets of a forest unit, all switched on, fed from a generated VUZ 98
// store of 500, 5,000 or (in the shape of a real unit) 6,600 stands compartment by compartment as a
// caller feeds them (the walk of the 53 sets, then the walk of the approved stands), then the 53
// tables written; ...SOchranou the
// same with nature protection and organisation levels in the store. Besides "peak_MiB" (the whole
// process, the generated store's writing included), "sets_peak_MiB" is the peak counted from when the
// store is written and what its writing freed has gone back to the system: that of the sets and their
// tables; "setup_MiB" is what was resident then, of which the sets' peak is that much above. The second
// argument is the stands a compartment: 0 for the shape of a real unit (about three stands in one to
// three subcompartments, two to four species a storey, texts on the stands), 10 for the even shape of
// earlier figures.
#include <benchmark/benchmark.h>

#include "generatedvuz98.h"
#include "peakmemory.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "forestunit/lesnicelek.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/sys/program.h"
#include "platform/db/session.h"
#include "reports/planpece.h"
#include "reports/ulozvypocty.h"
#include "rowview/kolonkydotazu.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "support/generatedstore.h"
#include "support/programfolder.h"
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
  const fs::path dir = fs::temp_directory_path() / ("dozizi-reports-bench-" + std::to_string(::getpid()) + "-" + std::to_string(state.range(0)));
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

void VypoctyATabulky(benchmark::State& state, bool ochrana) {
  framework::FreeRegisteredClasses();
  auto& reg = framework::EnsureRegisteredClasses();
  framework::RegisterFrameworkClasses(reg);
  model::RegisterForestClasses(reg);
  rowview::RegisterRowViewClasses(reg);
  const int stands = static_cast<int>(state.range(0));
  const int naOddeleni = static_cast<int>(state.range(1));
  const fs::path dir = fs::temp_directory_path() / ("dozizi-vypocty-bench-" + std::to_string(::getpid()) + "-" + std::to_string(stands));
  fs::remove_all(dir);
  const fs::path data = dir / "LES" / "data";
  fs::create_directories(data);
  const fs::path puvodni = sys::ProgramFolder();
  sys::SetProgramFolder(dir);
  db::TSession session;
  const test::TObsahLesa obsah = bench::UlozGenerovanyLes98(session, dir, data,
                                                            {.Stands = stands,
                                                             .StandsPerCompartment = naOddeleni,
                                                             .TextyPorostu = naOddeleni == 0,
                                                             .Ochrana = ochrana});
  // The peak so far is the setup's; the process's peak is the larger of it and the one counted anew
  // once what the setup freed has gone back to the system.
  const double setupPeak = bench::PeakMiB();
  const double setupResident = bench::PeakFromHere();
  double tabulek = 0;
  for (auto _ : state) {
    forestunit::TLesniCelek u(session);
    if (!u.NajdiTypDatLHP(false, data.string(), false, true, true)) {
      state.SkipWithError("store not detected");
      break;
    }
    std::vector<std::string> vse = forestunit::TLesniCelek::JmenaSadVypoctu();
    vse.emplace_back("UznanePorostyMN");
    u.ZapniVypocty(vse);
    // As a caller runs them: the walk of the sets, then the walk of the approved stands.
    u.ProvedVypocty();
    u.provedVypoctyProUznanePorosty(true);
    const std::vector<fs::path> zapsane = reports::UlozVypocty(u);
    tabulek = static_cast<double>(zapsane.size());
    // DOZIZI_BENCH_TABULKY names a folder that keeps a copy of the tables written, for comparing runs.
    if (const char* kam = std::getenv("DOZIZI_BENCH_TABULKY"); kam != nullptr && *kam != '\0') {
      state.PauseTiming();
      const fs::path cil = fs::path(kam) / (std::to_string(stands) + "-" + std::to_string(naOddeleni) + (ochrana ? "-o" : ""));
      fs::create_directories(cil);
      for (const fs::path& p : zapsane) fs::copy_file(p, cil / p.filename(), fs::copy_options::overwrite_existing);
      state.ResumeTiming();
    }
  }
  state.counters["stands"] = static_cast<double>(stands);
  state.counters["compartments"] = obsah.Compartments;
  state.counters["files"] = tabulek;
  const double setsPeak = bench::PeakMiB();
  state.counters["peak_MiB"] = std::max(setupPeak, setsPeak);
  state.counters["sets_peak_MiB"] = setsPeak;
  state.counters["setup_MiB"] = setupResident;
  sys::SetProgramFolder(puvodni);
  fs::remove_all(dir);
  framework::FreeRegisteredClasses();
}
void BM_VypoctyATabulky(benchmark::State& state) { VypoctyATabulky(state, false); }
BENCHMARK(BM_VypoctyATabulky)->ArgsProduct({{500, 5000}, {0, 10}})->Args({6600, 0})->Unit(benchmark::kMillisecond)->Iterations(1);
// The same with nature protection on the elements and organisation levels on the stands.
void BM_VypoctyATabulkySOchranou(benchmark::State& state) { VypoctyATabulky(state, true); }
BENCHMARK(BM_VypoctyATabulkySOchranou)->ArgsProduct({{500, 5000}, {0, 10}})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
