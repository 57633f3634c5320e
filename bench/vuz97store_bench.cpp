// vuz97store_bench.cpp — the VUZ 97 store on the main road: a generated exchange folder of the 1997
// edition with N stands imported into a new VUZ 97 store (BM_Vuz97Import, board row 7), and that store
// exported again to the 1997 edition (BM_Vuz97Export, row 3). Run each size in its own process
// (--benchmark_filter=BM_Vuz97Import/5000/ and so on) so that the peak resident memory reported
// ("peak_MiB") belongs to that size alone.
#include <benchmark/benchmark.h>

#include "peakmemory.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "passes/importstandardu.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/lesnicelek.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "platform/sys/program.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/schema97.h"
#include "stores/vuz/zdroj97.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"

namespace {

using namespace dozizi;
namespace fs = std::filesystem;

using bench::PeakMiB;

void ResetPeak97() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A program folder with xjq.ini naming an empty VUZ 97 store, and a generated 1997 folder.
struct TProstredi97 {
  fs::path Koren;
  fs::path Data;
  fs::path Ishul;

  explicit TProstredi97(int porostu)
      : Koren(fs::temp_directory_path() / ("dozizi-bench-vuz97-" + std::to_string(::getpid()))),
        Data(Koren / "LES" / "zdroj"),
        Ishul(Koren / "ishul") {
    fs::remove_all(Koren);
    fs::create_directories(Data);
    fs::create_directories(Koren / "CISELNIK");
    sys::SetProgramFolder(Koren);
    db::TSession session;
    test::WriteDecisionTypes(session, Koren);
    stores::vuz::ZalozPrazdnouSadu97(session, Data, Koren / "LES" / "ZUD");
    sys::TIniFile ini(Koren / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + Data.string());
    ini.WriteString("DATABASE", "MANAGER", "NE");
    ini.Save();
    test::WriteExchangeFolder(Ishul, {.Stands = porostu, .Edition = 1997});
    test::WriteProgramCodeLists(session, Koren, Ishul, forestunit::exchange::VydaniStandardu97());
    test::WriteExportItemLists(Ishul, Koren / "vuz.ini", Koren / "LES" / "ZUD" / "ZUD.INI");
  }
  ~TProstredi97() {
    sys::SetProgramFolder({});
    std::error_code ec;
    fs::remove_all(Koren, ec);
  }
};

void Import97(const TProstredi97& p) {
  forestunit::TLesniCelek celek;
  stores::vuz::NastaveniOvr() = {};
  stores::vuz::TZdrojVUZ97 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
  const app::TVysledekImportu v =
      app::PrenesZeStandarduDoZdroje(app::TEdiceImportu::Standard97, celek, cil, p.Ishul.string());
  cil.Close();
  if (!v.Uspech) throw std::runtime_error(v.Duvod);
}

void BM_Vuz97Import(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<TProstredi97>(porostu);
    state.ResumeTiming();
    Import97(*p);
    state.PauseTiming();
    p.reset();
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_Vuz97Import)->Arg(500)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

void Export97(const TProstredi97& p) {
  forestunit::TLesniCelek celek;
  stores::vuz::NastaveniOvr() = {};
  celek.SetAdrStandardIniFile(p.Koren.string() + "\\vuz.ini");
  const forestunit::exchange::TVysledekExportu v = forestunit::exchange::UlozDoStandardu(celek);
  if (!v.Provedeno) throw std::runtime_error(v.Zprava);
}

// The store made by the import (not timed) exported to the 1997 edition.
void BM_Vuz97Export(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<TProstredi97>(porostu);
    Import97(*p);
    ResetPeak97();
    state.ResumeTiming();
    Export97(*p);
    state.PauseTiming();
    p.reset();
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_Vuz97Export)->Arg(500)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
