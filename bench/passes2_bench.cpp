// passes2_bench.cpp — the criteria selection over a VUZ 98 store of 1,250, 2,500 and 5,000 generated
// stands (the generator of the tests, ten stands to a compartment, written through the store's own
// compartment writer): every compartment read, selected by the owners' criterion "Nad 3 ha" (which reads
// the source twice) and by a district, and written into a new destination. Reported: the time of one
// run and the process's peak resident memory ("peak_MiB", VmHWM). Run each size in its own process
// (--benchmark_filter=BM_VyberKriterii/5000) so that the peak belongs to that size alone; both should
// grow linearly with the stands, the memory staying near one compartment's worth above the program's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "passes/pruchodyvyberu.h"
#include "forestunit/lesnicelek.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "peakmemory.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "platform/sys/program.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/schema98.h"
#include "support/generatedstore.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;
using stores::vuz::TOvr98;

void Ini(const fs::path& koren, const char* klic, const std::string& hodnota) {
  sys::TIniFile ini(koren / "xjq.ini");
  ini.WriteString("DATABASE", klic, hodnota);
  ini.Save();
}

// A program folder with a source store of that many generated stands, written once per size.
struct TSkladVyberu {
  explicit TSkladVyberu(int porostu)
      : Koren(fs::temp_directory_path() / ("dozizi-bench-vybery-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(porostu))) {
    if (!framework::RegisteredClasses()) {
      auto& reg = framework::EnsureRegisteredClasses();
      framework::RegisterFrameworkClasses(reg);
      model::RegisterForestClasses(reg);
    }
    fs::remove_all(Koren);
    const fs::path zdroj = Koren / "LES" / "zdroj";
    fs::create_directories(zdroj);
    sys::SetProgramFolder(Koren);
    Ini(Koren, "DATA", "PATH=" + zdroj.string());
    Ini(Koren, "DataNacist", "PATH=" + zdroj.string());
    Ini(Koren, "MANAGER", "NE");
    db::TSession session;
    stores::vuz::ZalozPrazdnouSadu98(session, zdroj, zdroj.parent_path() / "ZUD");
    test::TGenerovanyZdroj generator = test::GenerovanyLes("gen", {.Stands = porostu, .StandsPerCompartment = 10});
    TOvr98 m(session, stores::TRezimOtevreni::Zapis);
    model::TLHC lhc;
    lhc.SetPropertyStringByName("LHC_KOD", "123456");
    m.TB_LHC.Insert();
    stores::vuz::UlozLHCdoDB98(lhc, m);
    generator.NaZacatekOddeleni();
    while (generator.NactiDalsiOddeleni(lhc))
      stores::vuz::UlozOddeleni_DB98(*lhc.GetOddeleni(), m, stores::vuz::TVcetneBarev::VcetneBarvy1);
    m.Commit();
  }
  ~TSkladVyberu() {
    std::error_code ec;
    fs::remove_all(Koren, ec);
  }
  fs::path Koren;
};

void BM_VyberKriterii(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  TSkladVyberu sklad(porostu);
  int beh = 0;
  int ulozeno = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path cil = sklad.Koren / "LES" / ("cil" + std::to_string(++beh));
    fs::create_directories(cil);
    Ini(sklad.Koren, "DATA", "PATH=" + cil.string());
    Ini(sklad.Koren, "MANAGER", "NE");
    db::TSession session;
    forestunit::TLesniCelek celek(session);
    model::batch::TKriteriaVyberu k;
    k.Majitele3ha = "Nad 3 ha";
    state.ResumeTiming();
    const app::TVysledekPruchodu v = app::ProvedVyberyKriterii(celek, k, nullptr);
    state.PauseTiming();
    if (!v.Uspech) state.SkipWithError(v.Duvod.c_str());
    ulozeno = v.Ulozeno;
    std::error_code ec;
    fs::remove_all(cil, ec);
    state.ResumeTiming();
  }
  sys::SetProgramFolder({});
  state.counters["stands"] = porostu;
  state.counters["saved_compartments"] = ulozeno;
  state.counters["peak_MiB"] = bench::PeakMiB();
}
BENCHMARK(BM_VyberKriterii)->Arg(1250)->Arg(2500)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
