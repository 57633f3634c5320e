// reports2_bench.cpp — the DUZ report run: every summary set of a generated unit of 500 or 5,000 stands
// switched on and filled compartment by compartment, then the workbooks of all 52 reports written from
// templates made in code. Reported: the time of one run of the reports and the process's peak resident
// memory ("peak_MiB"), beside the peak and the resident memory when the workbooks begin
// ("sets_peak_MiB", "rss_before_MiB": what the summary sets took), so that what the workbooks add is
// the difference; run each size in its own process (--benchmark_filter=BM_SestavyZUR/5000) so that the
// peak belongs to that size alone.
#include <benchmark/benchmark.h>

#include "peakmemory.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "forestunit/lesnicelek.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "platform/sys/program.h"
#include "reports/sestavyzur.h"
#include "stats/souhrnnamnozina.h"
#include "support/generatedstore.h"
#include "support/sheettemplate.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;

// VmRSS of /proc/self/status in MiB: what the summary sets hold when the workbooks begin.
double RezidentniMiB() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Categories, levels and interventions on the generated storeys, so that the storey lists take rows.
void DoplnOddeleniZUR(model::TOddeleni& o) {
  int n = 0;
  stats::ProPorosty(o, [&](model::TPorost& p) {
    p.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu(n % 3 == 0 ? "10/32" : "10");
    p.SetPropertyStringByName("ORG_UROVEN1", std::to_string(1 + n % 3));
    p.SetPropertyStringByName("ORG_UROVEN2", std::to_string(1 + n % 7));
    ++n;
  });
  stats::ProEtaze(o, [&](model::TEtaz& e) {
    ++n;
    e.SetPropertyStringByName("HS", std::to_string(41 + n % 5));
    e.SetPropertyStringByName("M_Z_ZASOBY", std::to_string(n % 6));
    e.SetPropertyStringByName("TV_P", n % 2 ? "0.5" : "0");
    e.SetPropertyStringByName("TV_NAL", "1");
    e.SetPropertyStringByName("PRO_P", n % 3 ? "0" : "0.25");
    e.SetPropertyStringByName("TO_P", n % 4 ? "0" : "1.25");
  });
}

void BM_SestavyZUR(benchmark::State& state) {
  framework::FreeRegisteredClasses();
  auto& reg = framework::EnsureRegisteredClasses();
  framework::RegisterFrameworkClasses(reg);
  model::RegisterForestClasses(reg);
  const fs::path dir = fs::temp_directory_path() / ("dozizi-reports2-bench-" + std::to_string(state.range(0)));
  fs::remove_all(dir);
  fs::create_directories(dir / "sablony");
  const fs::path puvodni = sys::ProgramFolder();
  sys::SetProgramFolder(dir);
  for (const reports::TSestavaZUR& s : reports::SestavyZUR()) {
    test::TSablonaListu t;
    t.Text(1, 1, std::string("Sestava ") + s.Sablona);
    if (s.Rozlozeni == reports::TRozlozeniZUR::Jmena) {
      t.Jmeno("Zacatek", "$B$5").Jmeno("konec", "$B$30");
      if (s.Cislo >= 16 && s.Cislo <= 18) t.Jmeno("neuvedene_HS", "$A$3");
    } else {
      for (long p = 1; p <= 19; ++p) t.Text(p, 20, "vzor " + std::to_string(p));
    }
    t.Uloz(dir / "sablony" / (std::string(s.Sablona) + ".xltx"));
  }
  test::TGenerovanyLes les;
  les.Stands = static_cast<int>(state.range(0));
  les.StandsPerCompartment = 10;
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes("pamet", les);
  forestunit::TLesniCelek celek;
  celek.ZapniVypocty(reports::SadySestavZUR());
  model::TLHC lhc;
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    DoplnOddeleniZUR(*lhc.GetOddeleni());
    celek.PripoctiDoVypoctu(*lhc.GetOddeleni());
  }
  double radku = 0;
  for (const std::string& jmeno : reports::SadySestavZUR()) radku += celek.SadaVypoctu(jmeno)->PocetRadku();
  reports::TVstupZUR vstup;
  vstup.ZdrojNazev = (dir / "zdroj").string();
  vstup.Sada = [&](const std::string& jmeno) { return celek.SadaVypoctu(jmeno); };
  double sesitu = 0;
  const double predSestavami = bench::PeakMiB();
  const double rezidentniPred = RezidentniMiB();
  for (auto _ : state) {
    const reports::TVysledekSestavy v = reports::VystupDoExceluProSestavyZUR(vstup);
    if (!v.Hotovo) state.SkipWithError(v.Chyba.c_str());
    sesitu = static_cast<double>(v.Soubory.size());
  }
  state.counters["stands"] = static_cast<double>(state.range(0));
  state.counters["set_rows"] = radku;
  state.counters["workbooks"] = sesitu;
  state.counters["peak_MiB"] = bench::PeakMiB();
  state.counters["sets_peak_MiB"] = predSestavami;
  state.counters["rss_before_MiB"] = rezidentniPred;
  sys::SetProgramFolder(puvodni);
  fs::remove_all(dir);
  framework::FreeRegisteredClasses();
}
BENCHMARK(BM_SestavyZUR)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
