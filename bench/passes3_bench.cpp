// passes3_bench.cpp — the comparison of two sources over two VUZ 98 stores of 1,250, 2,500 and 5,000
// generated stands each (the generator of the tests, ten stands to a compartment, written through the
// store's own compartment writer; the second store lacks every twentieth compartment): the table files
// of both folders compared, both stores walked compartment by compartment, every element matched and
// every property of every level compared, the differences written into Rozdily.DB. Reported: the time
// of one run, the rows written and the peak resident memory of the comparison ("peak_MiB", VmHWM
// counted anew once the stores are made and what making them freed has gone back to the system;
// "setup_MiB": what was resident then). Run each size in its own process
// (--benchmark_filter=BM_PorovnaniZdroju/5000); time should grow linearly with the stands and memory
// stay near two compartments' worth above the program's, since each side holds one compartment at a
// time.
// BM_PorovnaniZdrojuZeStandardu compares two equal stores of 500 to 6,600 stands imported from a
// generated exchange-standard folder, in the shape of a real unit or eight or sixty stands to a
// compartment (three to a subcompartment); BM_CteniZdrojeZeStandardu reads one such store plainly, the
// reference to judge it by on a shared machine.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "passes/porovnanizdroju.h"
#include "forestunit/lesnicelek.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "importedstore.h"
#include "peakmemory.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/program.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "support/exchangefolder.h"
#include "support/generatedstore.h"
#include "support/programfolder.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;
using stores::vuz::TOvr98;

void IniPorovnani(const fs::path& koren, const char* klic, const std::string& hodnota) {
  sys::TIniFile ini(koren / "xjq.ini");
  ini.WriteString("DATABASE", klic, hodnota);
  ini.Save();
}

// A store of that many generated stands; with vynechat > 0 every vynechat-th compartment is left out.
void GenerujSklad(const fs::path& koren, const fs::path& adresar, int porostu, int vynechat) {
  fs::create_directories(adresar);
  IniPorovnani(koren, "DATA", "PATH=" + adresar.string());
  IniPorovnani(koren, "MANAGER", "NE");
  stores::vuz::NastaveniOvr98() = {};
  db::TSession session;
  stores::vuz::ZalozPrazdnouSadu98(session, adresar, adresar.parent_path() / "ZUD");
  test::TGenerovanyZdroj generator = test::GenerovanyLes("gen", {.Stands = porostu, .StandsPerCompartment = 10});
  TOvr98 m(session, stores::TRezimOtevreni::Zapis);
  model::TLHC lhc;
  lhc.SetPropertyStringByName("LHC_KOD", "123456");
  m.TB_LHC.Insert();
  stores::vuz::UlozLHCdoDB98(lhc, m);
  generator.NaZacatekOddeleni();
  for (int i = 1; generator.NactiDalsiOddeleni(lhc); ++i)
    if (vynechat <= 0 || i % vynechat != 0)
      stores::vuz::UlozOddeleni_DB98(*lhc.GetOddeleni(), m, stores::vuz::TVcetneBarev::VcetneBarvy1);
  m.Commit();
}

// The classes of the model, registered once for all the benchmarks of this file.
void ZaregistrujTridy() {
  if (framework::RegisteredClasses()) return;
  auto& reg = framework::EnsureRegisteredClasses();
  framework::RegisterFrameworkClasses(reg);
  model::RegisterForestClasses(reg);
}

struct TSkladyPorovnani {
  explicit TSkladyPorovnani(int porostu)
      : Koren(fs::temp_directory_path() / ("dozizi-bench-porovnani-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(porostu))) {
    ZaregistrujTridy();
    fs::remove_all(Koren);
    sys::SetProgramFolder(Koren);
    GenerujSklad(Koren, A, porostu, 0);
    GenerujSklad(Koren, B, porostu, 20);
    IniPorovnani(Koren, "DataNacist", "PATH=" + A.string());
    IniPorovnani(Koren, "DATA", "PATH=" + B.string());
    IniPorovnani(Koren, "MANAGER", "NE");
  }
  ~TSkladyPorovnani() {
    std::error_code ec;
    fs::remove_all(Koren, ec);
    sys::SetProgramFolder({});
  }
  fs::path Koren;
  fs::path A = Koren / "LES" / "a";
  fs::path B = Koren / "LES" / "b";
};

// Compares the two stores of `koren` (the difference table written there) once per iteration.
void PorovnejSklady(benchmark::State& state, const fs::path& koren, int porostu) {
  app::ZobrazPorovnOdd() = [](app::TFPorovnOdd& okno) { okno.ButPorovnClick(); };
  // The peak counted anew from here, once what making the stores freed has gone back to the system.
  const double setupResident = bench::PeakFromHere();
  int radku = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stores::vuz::NastaveniOvr98() = {};
    db::TSession session;
    forestunit::TLesniCelek celek(session);
    std::string adrA, adrB;
    state.ResumeTiming();
    const app::TRozdilyZdroju r = app::SrovnejDvaZdroje(celek, app::TVyberVlastnosti::Oknem,
                                                         app::TTabulkaRozdilu::VeSlozceProgramu, adrA, adrB);
    state.PauseTiming();
    if (!r.Dobehlo) state.SkipWithError("the comparison did not run");
    radku = static_cast<int>(r.Radky.size());
    state.ResumeTiming();
  }
  app::ZobrazPorovnOdd() = nullptr;
  state.counters["stands"] = porostu;
  state.counters["rows"] = radku;
  state.counters["peak_MiB"] = bench::PeakMiB();
  state.counters["setup_MiB"] = setupResident;
}

void BM_PorovnaniZdroju(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  TSkladyPorovnani sklady(porostu);
  PorovnejSklady(state, sklady.Koren, porostu);
}
BENCHMARK(BM_PorovnaniZdroju)->Arg(1250)->Arg(2500)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Two equal stores imported from one generated exchange-standard folder (edition 2000): its stands
// spread over many subcompartments of each compartment, every stand with its owner, categories, one or
// two groups of one or two storeys and up to three species, non-forest and other land. The exchange
// folder is written as plain text by the test generator, not by the program.
struct TSkladyZeStandardu {
  TSkladyZeStandardu(int porostu, int naOddeleni)
      : Koren(fs::temp_directory_path() / ("dozizi-bench-porovnani-std-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(porostu))) {
    ZaregistrujTridy();
    fs::remove_all(Koren);
    fs::create_directories(A);
    sys::SetProgramFolder(Koren);
    db::TSession session;
    test::WriteDecisionTypes(session, Koren);
    stores::vuz::ZalozPrazdnouSadu98(session, A, Koren / "LES" / "ZUD");
    IniPorovnani(Koren, "DATA", "PATH=" + A.string());
    IniPorovnani(Koren, "MANAGER", "NE");
    const fs::path ishul = Koren / "ishul";
    bench::ImportujGenerovanyStandard(ishul, porostu, naOddeleni);
    fs::copy(A, B, fs::copy_options::recursive);
    IniPorovnani(Koren, "DataNacist", "PATH=" + A.string());
    IniPorovnani(Koren, "DATA", "PATH=" + B.string());
  }
  ~TSkladyZeStandardu() {
    std::error_code ec;
    fs::remove_all(Koren, ec);
    sys::SetProgramFolder({});
  }
  fs::path Koren;
  fs::path A = Koren / "LES" / "a";
  fs::path B = Koren / "LES" / "b";
};

void BM_PorovnaniZdrojuZeStandardu(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  TSkladyZeStandardu sklady(porostu, static_cast<int>(state.range(1)));
  PorovnejSklady(state, sklady.Koren, porostu);
}
// The second argument is the stands a compartment; 0: the shape of a real unit (about three).
BENCHMARK(BM_PorovnaniZdrojuZeStandardu)->Args({500, 0})->Args({1320, 0})->Args({5000, 0})->Args({6600, 0})->Args({1320, 8})->Args({6600, 8})->Args({6600, 60})->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference of the comparison on the same machine and core: a plain read of one of its two stores
// (made as above), compartment by compartment through the reader the comparison uses, each compartment
// in the unit's header in place of the one before. Half of a comparison's reading.
void BM_CteniZdrojeZeStandardu(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  TSkladyZeStandardu sklady(porostu, static_cast<int>(state.range(1)));
  IniPorovnani(sklady.Koren, "DATA", "PATH=" + sklady.A.string());
  const double setupResident = bench::PeakFromHere();
  int precteno = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stores::vuz::NastaveniOvr98() = {};
    db::TSession session;
    forestunit::TLesniCelek celek(session);
    precteno = 0;
    state.ResumeTiming();
    {
      TOvr98 m(session, stores::TRezimOtevreni::Cteni);
      for (m.TB_ODD.First(); !m.TB_ODD.Eof();) {
        model::TOddeleni* o = forestunit::RutinyOddeleniDB98().NactiOddeleni_DB98(m, celek.VcetneBarev);
        if (!o) break;
        celek.GetLHC()->GetOddeleniMN()->AddElement(o);
        for (int i = 0; i < o->GetDilecMN()->GetCount(); ++i) precteno += o->GetIDilec(i)->GetPorostMN()->GetCount();
      }
    }
  }
  state.counters["stands"] = porostu;
  state.counters["read"] = precteno;
  state.counters["peak_MiB"] = bench::PeakMiB();
  state.counters["setup_MiB"] = setupResident;
}
BENCHMARK(BM_CteniZdrojeZeStandardu)->Args({500, 0})->Args({1320, 0})->Args({5000, 0})->Args({6600, 0})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
