// sqlstore_bench.cpp — a forest unit written into the IDC or the DUZ database on an SQLite file and read
// back: 500 or 5,000 generated stands (eight to a compartment; one or two stand groups each, one or two
// storeys per group, one to three species per storey, non-forest and other land on some stands), the
// header, every compartment appended through the store in one write session and committed, then a walk
// over every compartment through a reading store. Reported: the time of one run and the process's peak
// resident memory ("peak_MiB", VmHWM). Run each size in its own process
// (--benchmark_filter='BM_SqlZdroj<Idc|Duz>/500/' and .../5000/) so the peak belongs to that size alone.
#include <benchmark/benchmark.h>

#include "peakmemory.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/program.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"
#include "support/generatedstore.h"
#include "support/sqlstores.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;

template <class TZdroj>
void ZapisACteni(benchmark::State& state) {
  const int stands = static_cast<int>(state.range(0));
  const fs::path slozka = fs::temp_directory_path() / ("dozizi-bench-sql-" + std::to_string(::getpid()));
  fs::create_directories(slozka);
  sys::SetProgramFolder(slozka);   // the SQL log, should a row be refused
  framework::FreeRegisteredClasses();
  auto& reg = framework::EnsureRegisteredClasses();
  framework::RegisterFrameworkClasses(reg);
  model::RegisterForestClasses(reg);
  long long nacteno = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path soubor = slozka / "sql.sqlite";
    fs::remove(soubor);
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    test::VytvorSchemaIDC(d);
    test::VytvorSchemaDUZ(d);
    state.ResumeTiming();
    {
      test::TGenerovanyZdroj zdroj = test::GenerovanyLes("les", {.Stands = stands, .StandsPerCompartment = 8});
      model::TLHC lhc;
      zdroj.NactiHlavicku(lhc);
      TZdroj cil(d, stores::TRezimOtevreni::Zapis, 4711, 1);
      cil.UlozHlavicku(lhc);
      zdroj.NaZacatekOddeleni();
      while (zdroj.NactiDalsiOddeleni(lhc)) {
        cil.PridejOddeleni(*lhc.GetOddeleni());
        lhc.GetOddeleniMN()->FreeAll();
      }
      cil.Commit();
    }
    {
      TZdroj cteni(d, stores::TRezimOtevreni::Cteni, 4711, 1);
      model::TLHC lhc;
      cteni.NactiHlavicku(lhc);
      cteni.NaZacatekOddeleni();
      while (cteni.NactiDalsiOddeleni(lhc)) {
        ++nacteno;
        lhc.GetOddeleniMN()->FreeAll();
      }
    }
  }
  state.counters["compartments_read"] = static_cast<double>(nacteno) / static_cast<double>(state.iterations());
  state.counters["peak_MiB"] = bench::PeakMiB();
  sys::SetProgramFolder({});
  fs::remove_all(slozka);
}

void BM_SqlZdrojIdc(benchmark::State& state) { ZapisACteni<stores::sql::TZdrojIDC>(state); }
void BM_SqlZdrojDuz(benchmark::State& state) { ZapisACteni<stores::sql::TZdrojDUZ>(state); }

BENCHMARK(BM_SqlZdrojIdc)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqlZdrojDuz)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
