// mainroad_bench.cpp — the main road end to end: a generated exchange-standard folder of N stands
// imported into a new VUZ 98 store through the import driver (BM_HlavniCestaImport), and that store
// exported again to the exchange standard (BM_HlavniCestaExport). The second argument is the folder's
// stands a compartment: 0 for the shape of a real unit (about three, in one to three subcompartments),
// 8 for the even shape of earlier figures. Run each size in its own process
// (--benchmark_filter=BM_HlavniCestaImport/5000/0 and so on) so that the peak resident memory reported
// ("peak_MiB") belongs to that size alone. With DOZIZI_BENCH_HLAVNI set to a folder, everything the
// step wrote (the store, its folders and the exported folder) is copied there, untimed, so that the
// files of two builds can be compared.
//
// BM_PrikazovyRadekImport runs the same import through the command line: the built program started
// as a process ("dozizi import --z … --do … --tise"), its start-up, parsing and end included, on the
// same folder into the same empty store, with the settings folder filled beforehand (untimed) as after
// the program's first start. Beside BM_HlavniCestaImport it shows what the command line adds.
#include <benchmark/benchmark.h>

#include "peakmemory.h"
#include "spustprogramu.h"

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/slozkanastaveni.h"
#include "passes/importstandardu.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/lesnicelek.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "platform/sys/program.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"

namespace {

using namespace dozizi;
namespace fs = std::filesystem;

using bench::PeakMiB;

// Lets the peak resident memory count from here: what the setup (or the import before the export)
// freed goes back to the system first, so that the peak is the measured step's own.
void ResetPeak() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// A program folder with xjq.ini naming an empty VUZ 98 store, and a generated exchange folder.
struct TProstredi {
  fs::path Koren;
  fs::path Data;
  fs::path Ishul;

  TProstredi(int porostu, int naOddeleni)
      : Koren(fs::temp_directory_path() / ("dozizi-bench-road-" + std::to_string(::getpid()))),
        Data(Koren / "LES" / "zdroj"),
        Ishul(Koren / "ishul") {
    fs::remove_all(Koren);
    fs::create_directories(Data);
    sys::SetProgramFolder(Koren);
    db::TSession session;
    test::WriteDecisionTypes(session, Koren);
    stores::vuz::ZalozPrazdnouSadu98(session, Data, Koren / "LES" / "ZUD");
    sys::TIniFile ini(Koren / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + Data.string());
    ini.WriteString("DATABASE", "MANAGER", "NE");
    ini.Save();
    test::WriteExchangeFolder(Ishul, {.Stands = porostu, .Edition = 2000, .StandsPerCompartment = naOddeleni});
    // What the export of the imported store needs: the program's code lists and item lists naming
    // every column of the folder.
    test::WriteProgramCodeLists(session, Koren, Ishul, forestunit::exchange::VydaniStandardu99());
    test::WriteExportItemLists(Ishul, Koren / "vuz.ini", Koren / "LES" / "ZUD" / "ZUD.INI");
  }
  ~TProstredi() {
    sys::SetProgramFolder({});
    std::error_code ec;
    fs::remove_all(Koren, ec);
  }
};

// Copies the environment's whole folder to <DOZIZI_BENCH_HLAVNI>/<step>-<stands>-<stands a compartment>.
void KopieVystupu(const TProstredi& p, const char* krok, const benchmark::State& state) {
  const char* kam = std::getenv("DOZIZI_BENCH_HLAVNI");
  if (kam == nullptr || *kam == '\0') return;
  const fs::path cil = fs::path(kam) / (std::string(krok) + "-" + std::to_string(state.range(0)) + "-" + std::to_string(state.range(1)));
  fs::remove_all(cil);
  fs::create_directories(cil);
  fs::copy(p.Koren, cil, fs::copy_options::recursive);
}

void Import(const TProstredi& p) {
  forestunit::TLesniCelek celek;
  stores::vuz::NastaveniOvr98() = {};
  stores::vuz::TZdrojVUZ98 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
  const app::TVysledekImportu v =
      app::PrenesZeStandarduDoZdroje(app::TEdiceImportu::Standard2000, celek, cil, p.Ishul.string());
  cil.Close();
  if (!v.Uspech) throw std::runtime_error(v.Duvod);
}

void BM_HlavniCestaImport(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<TProstredi>(porostu, static_cast<int>(state.range(1)));
    ResetPeak();
    state.ResumeTiming();
    Import(*p);
    state.PauseTiming();
    KopieVystupu(*p, "import", state);
    p.reset();
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_HlavniCestaImport)->ArgsProduct({{500, 1000, 2000, 5000}, {0}})->Args({5000, 8})->Iterations(1)->Unit(benchmark::kMillisecond);

// The figure to set beside BM_HlavniCestaImport's CPU column on a busy machine is the counter
// "process_cpu_ms", the processor time of the program's process.
void BM_PrikazovyRadekImport(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  double procesCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<TProstredi>(porostu, static_cast<int>(state.range(1)));
    {
      db::TSession session;
      common::DoplnSlozkuNastaveni(session, p->Koren);
    }
    state.ResumeTiming();
    double cpu = 0;
    const int rc = bench::SpustProgram(DOZIZI_PROGRAM, p->Koren, {"import", "--z", p->Ishul.string(), "--do", p->Data.string(), "--tise"}, cpu);
    procesCpu += cpu;
    state.PauseTiming();
    if (rc != 0) state.SkipWithError(("the import ended with " + std::to_string(rc)).c_str());
    KopieVystupu(*p, "prikaz", state);
    p.reset();
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["process_cpu_ms"] = 1000 * procesCpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrikazovyRadekImport)->Args({5000, 0})->Args({5000, 8})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void Export(const TProstredi& p) {
  forestunit::TLesniCelek celek;
  stores::vuz::NastaveniOvr98() = {};
  celek.SetAdrStandardIniFile(p.Koren.string() + "\\vuz.ini");
  const forestunit::exchange::TVysledekExportu v = forestunit::exchange::UlozDoStandardu99(celek);
  if (!v.Provedeno) throw std::runtime_error(v.Zprava);
}

// The store made by the import (not timed) exported to the 2000 edition.
void BM_HlavniCestaExport(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<TProstredi>(porostu, static_cast<int>(state.range(1)));
    Import(*p);
    ResetPeak();
    state.ResumeTiming();
    Export(*p);
    state.PauseTiming();
    KopieVystupu(*p, "export", state);
    p.reset();
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_HlavniCestaExport)->ArgsProduct({{500, 1000, 2000, 5000}, {0}})->Args({5000, 8})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
