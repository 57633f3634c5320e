// reports2_bench.cpp — the DUZ report run as a user waits for it: a generated unit of 500, 5,000 or 6,600 stands
// in a VUZ 98 store, every summary set of the reports switched on and computed from the store, then the
// workbooks of all 52 reports written from templates that carry what real ones do (the named cells
// "Zacatek", "konec", LHC_NAZ, LHP_OD and ODD, pattern rows with borders and bold headings). The second
// argument is the stands a compartment: 0 for the shape of a real unit (about three stands in one to
// three subcompartments, two to four species a storey, texts on the stands, protection codes), 10 for
// the even shape of earlier figures. Reported: the time of both steps, the process's peak resident
// memory counted from when the store is written ("peak_MiB"), the peak of the sets alone
// ("sets_peak_MiB") and what was resident before ("setup_MiB"); run each size in its own process
// (--benchmark_filter=BM_SestavyZUR/5000/0) so that the peak belongs to that size alone. With
// DOZIZI_BENCH_SESITY set to a folder, the workbooks are copied there, so that those of two builds can
// be compared part by part.
#include <benchmark/benchmark.h>

#include "generatedvuz98.h"
#include "peakmemory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "forestunit/lesnicelek.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/sys/program.h"
#include "reports/excelole.h"
#include "reports/sestavyzur.h"
#include "rowview/kolonkydotazu.h"
#include "stats/souhrnnamnozina.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "support/generatedstore.h"
#include "support/programfolder.h"
#include "support/sheettemplate.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;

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

// A template with the unit's named cells in its head, a bold title and bordered pattern rows: below
// "Zacatek" for the reports laid out by name, in rows 1 to 19 for the others.
void SablonaZUR(const fs::path& soubor, const reports::TSestavaZUR& s) {
  using T = test::TSablonaListu;
  T t;
  t.Text(1, 1, std::string("Sestava ") + s.Sablona, T::kStylTucne).Vyska(1, 18);
  t.Text(2, 1, "LHC:").Text(2, 4, "Platnost:").Text(2, 7, "Oddělení:");
  t.Jmeno("LHC_NAZ", "$B$2").Jmeno("LHP_OD", "$E$2").Jmeno("ODD", "$H$2");
  if (s.Rozlozeni == reports::TRozlozeniZUR::Jmena) {
    for (long c = 1; c <= 12; ++c) t.Text(4, c, "Sloupec " + std::to_string(c), T::kStylTucne);
    for (long r = 5; r <= 29; ++r)
      for (long c = 1; c <= 12; ++c) t.Styl(r, c, c == 1 ? T::kStylTucne : T::kStylRamecek);
    t.Jmeno("Zacatek", "$B$5").Jmeno("konec", "$B$30").Text(31, 1, "Vyhotovil:").Slouceni("A31:C31");
    if (s.Cislo >= 16 && s.Cislo <= 18) t.Jmeno("neuvedene_HS", "$A$3");
  } else {
    for (long r = 1; r <= 19; ++r) {
      t.Text(r, 20, "vzor " + std::to_string(r));
      for (long c = 1; c <= 16; ++c) t.Styl(r, c, r % 4 == 1 || c == 1 ? T::kStylTucne : T::kStylRamecek);
    }
    t.Slouceni("B3:F3");
  }
  t.Uloz(soubor);
}

void BM_SestavyZUR(benchmark::State& state) {
  framework::FreeRegisteredClasses();
  auto& reg = framework::EnsureRegisteredClasses();
  framework::RegisterFrameworkClasses(reg);
  model::RegisterForestClasses(reg);
  rowview::RegisterRowViewClasses(reg);
  const int stands = static_cast<int>(state.range(0));
  const int naOddeleni = static_cast<int>(state.range(1));
  const fs::path dir = fs::temp_directory_path() / ("dozizi-reports2-bench-" + std::to_string(::getpid()) + "-" + std::to_string(stands));
  fs::remove_all(dir);
  fs::create_directories(dir / "sablony");
  const fs::path data = dir / "LES" / "data";
  fs::create_directories(data);
  const fs::path puvodni = sys::ProgramFolder();
  sys::SetProgramFolder(dir);
  for (const reports::TSestavaZUR& s : reports::SestavyZUR())
    SablonaZUR(dir / "sablony" / (std::string(s.Sablona) + ".xltx"), s);
  db::TSession session;
  const test::TObsahLesa obsah = bench::UlozGenerovanyLes98(session, dir, data,
                                                            {.Stands = stands,
                                                             .StandsPerCompartment = naOddeleni,
                                                             .TextyPorostu = naOddeleni == 0,
                                                             .Ochrana = naOddeleni == 0}, DoplnOddeleniZUR);
  // The peak counted anew from here, once what the store's writing freed has gone back to the system.
  const double setupResident = bench::PeakFromHere();
  double radku = 0, sesitu = 0, setsPeak = 0;
  for (auto _ : state) {
    forestunit::TLesniCelek u(session);
    if (!u.NajdiTypDatLHP(false, data.string(), false, true, true)) {
      state.SkipWithError("store not detected");
      break;
    }
    u.ZapniVypocty(reports::SadySestavZUR());
    u.ProvedVypocty();
    setsPeak = bench::PeakMiB();
    const reports::TVysledekSestavy v = reports::VystupDoExceluProSestavyZUR(u);
    reports::zavriVsechnySesity();
    if (!v.Hotovo) state.SkipWithError(v.Chyba.c_str());
    sesitu = static_cast<double>(v.Soubory.size());
    if (const char* kam = std::getenv("DOZIZI_BENCH_SESITY"); kam != nullptr && *kam != '\0') {
      state.PauseTiming();
      const fs::path cil = fs::path(kam) / (std::to_string(stands) + "-" + std::to_string(naOddeleni));
      fs::create_directories(cil);
      for (const fs::path& p : v.Soubory) fs::copy_file(p, cil / p.filename(), fs::copy_options::overwrite_existing);
      state.ResumeTiming();
    }
    radku = 0;
    for (const std::string& jmeno : reports::SadySestavZUR()) radku += u.SadaVypoctu(jmeno)->PocetRadku();
  }
  state.counters["stands"] = static_cast<double>(stands);
  state.counters["compartments"] = obsah.Compartments;
  state.counters["set_rows"] = radku;
  state.counters["workbooks"] = sesitu;
  state.counters["peak_MiB"] = bench::PeakMiB();
  state.counters["sets_peak_MiB"] = setsPeak;
  state.counters["setup_MiB"] = setupResident;
  sys::SetProgramFolder(puvodni);
  fs::remove_all(dir);
  framework::FreeRegisteredClasses();
}
BENCHMARK(BM_SestavyZUR)->ArgsProduct({{500, 5000}, {0, 10}})->Args({6600, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
