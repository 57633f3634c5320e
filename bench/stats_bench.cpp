// stats_bench.cpp — the summary sets of areas, counts, damage, the plan data list and protected areas,
// all switched on, over a generated unit of 1,250 to 5,000 stands read compartment by compartment from
// memory (GenerovanyLes), and the writing of their tables. Time and memory should grow linearly with
// the stands: "sets_MiB" is the heap the sets' rows hold after the unit (glibc's mallinfo2),
// "peak_growth_MB" the growth of the peak resident memory during the runs. The second argument is the
// stands a compartment: 0 for the shape of a real unit (about three stands in one to three
// subcompartments, two to four species a storey, texts on the stands), 8 for the even shape of earlier
// figures.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "stats/lesnitypy.h"
#include "stats/ochranaprirody.h"
#include "stats/orp.h"
#include "stats/pestebni.h"
#include "stats/plochykodu.h"
#include "stats/poskozeni.h"
#include "stats/vekovestupne.h"
#include "stats/vyblhp.h"
#include "support/generatedstore.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;

double HeapBytesStats() { return static_cast<double>(::mallinfo2().uordblks); }

void ResetPeakStats() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::int64_t StatusKbStats(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(std::string(key).size()));
  return 0;
}

void RegistrujTridy() {
  static bool hotovo = false;
  if (hotovo) return;
  auto& reg = framework::EnsureRegisteredClasses();
  framework::RegisterFrameworkClasses(reg);
  model::RegisterForestClasses(reg);
  stats::RegisterStatsClasses(reg);
  hotovo = true;
}

// Every set of the issue, switched on, with its table's file name.
struct TSouhrny {
  stats::TPlochyLvsMN Lvs;
  stats::TPlochyPLOMN Plo;
  stats::TPlochyLesnichTypuMN ChsLt;
  stats::TPlochyCilHSzLTMN CilLT;
  stats::TPlochyCilHSzHSMN CilHS;
  stats::TPlochyLesnichTypuLomnarMN LtLt;
  stats::TPlochyTrofickychRadMN Trof;
  stats::TPlochyVEK_STMN Vek;
  stats::TPlochyObmytObnDobaMN Obmyti;
  stats::TPlochyZAl_DRUHMN Zal;
  stats::TPlochyVychZasahMN Vych;
  stats::TPlochyAPocetJPRLMN Jprl;
  stats::TPlochyORP_FenKlasMN Fen;
  stats::TPlochyORP_KatParKodMN Kat;
  stats::TPlochyORP_SK_BzlJpOstMN Druhy;
  stats::TPlochyOLHMN Olh;
  stats::TPlochyDR_LoupaniMN Loup;
  stats::TPlochyDR_ImiseMN Imise;
  stats::TVybLHPKvetarMN Vyb;
  stats::TPlochyOchrPrirMN Ochr;
  stats::TSkupinyOchrPrirMN SkOchr;

  std::vector<std::pair<stats::TSouhrnnaMnozina*, const char*>> Vsechny() {
    return {{&Lvs, "Lvs.db"},          {&Plo, "PLO.db"},         {&ChsLt, "CHS_LT.db"},   {&CilLT, "CilHSzLT.db"},
            {&CilHS, "CilHSzHS.db"},   {&LtLt, "LT_LT.db"},      {&Trof, "TROF.db"},      {&Vek, "plVek.db"},
            {&Obmyti, "ObmObnD.db"},   {&Zal, "plZAl_DR.db"},    {&Vych, "PlVychZas.db"}, {&Jprl, "PocJPRL.db"},
            {&Fen, "ORPFenKl.db"},     {&Kat, "KatParKod.db"},   {&Druhy, "SkBzlJpOst.db"}, {&Olh, "PlochyOLH.db"},
            {&Loup, "Loupani.db"},     {&Imise, "PlDrImise.db"}, {&Vyb, "VybLHPKvt.db"},  {&Ochr, "PlOchrPrir.db"},
            {&SkOchr, "SkOchrPrir.db"}};
  }
  TSouhrny() {
    for (auto& [mn, jmeno] : Vsechny()) mn->SetProvadetVypocet(true);
  }
};

// Reads the whole generated unit into the sets, one compartment at a time.
void PridejJednotku(TSouhrny& s, test::TGenerovanyZdroj& zdroj) {
  model::TLHC lhc;
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    model::TOddeleniMN* mn = lhc.GetOddeleniMN();
    auto* odd = static_cast<model::TOddeleni*>(mn->Get(mn->GetCount() - 1));
    for (auto& [set, jmeno] : s.Vsechny()) {
      set->inputOddeleni = odd;
      set->PripoctiOddeleni();
    }
    mn->FreeElement(odd);
  }
  s.Obmyti.DoplnNormalituDoPlochyVEK_ST(s.Vek);
}

void SouhrnneMnozinyPridani(benchmark::State& state, bool ochrana) {
  RegistrujTridy();
  const int stands = static_cast<int>(state.range(0));
  const int naOddeleni = static_cast<int>(state.range(1));
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes(
      "pamet", {.Stands = stands, .StandsPerCompartment = naOddeleni, .TextyPorostu = naOddeleni == 0, .Ochrana = ochrana});
  ::malloc_trim(0);
  ResetPeakStats();
  const std::int64_t startKb = StatusKbStats("VmRSS:");
  double setsBytes = 0;
  int vybRows = 0;
  for (auto _ : state) {
    const double pred = HeapBytesStats();
    auto s = std::make_unique<TSouhrny>();
    PridejJednotku(*s, zdroj);
    setsBytes = HeapBytesStats() - pred;
    vybRows = s->Vyb.PocetRadku();   // counted without making the rows kept as records again
    if (!s->Vyb.HledaPodleIndexu()) state.SkipWithError("the plan data list fell back to the linear search");
  }
  const std::int64_t peakKb = StatusKbStats("VmHWM:");
  state.counters["stands"] = stands;
  state.counters["plan_rows"] = vybRows;
  state.counters["sets_MiB"] = setsBytes / (1024.0 * 1024.0);
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["peak_growth_MB"] = static_cast<double>(peakKb - startKb) / 1024.0;
  state.counters["us_per_stand"] = benchmark::Counter(static_cast<double>(stands),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
void BM_SouhrnneMnozinyPridani(benchmark::State& state) { SouhrnneMnozinyPridani(state, false); }
BENCHMARK(BM_SouhrnneMnozinyPridani)
    ->ArgsProduct({{500, 1250, 2500, 5000}, {0, 8}})
    ->Unit(benchmark::kMillisecond);
// The same with nature protection on the elements and organisation levels on the stands.
void BM_SouhrnneMnozinyPridaniSOchranou(benchmark::State& state) { SouhrnneMnozinyPridani(state, true); }
BENCHMARK(BM_SouhrnneMnozinyPridaniSOchranou)->ArgsProduct({{500, 5000}, {0, 8}})->Unit(benchmark::kMillisecond);

void BM_SouhrnneMnozinyTabulky(benchmark::State& state) {
  RegistrujTridy();
  const int stands = static_cast<int>(state.range(0));
  const int naOddeleni = static_cast<int>(state.range(1));
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes(
      "pamet", {.Stands = stands, .StandsPerCompartment = naOddeleni, .TextyPorostu = naOddeleni == 0});
  TSouhrny s;
  PridejJednotku(s, zdroj);
  const fs::path slozka = fs::temp_directory_path() / ("dozizi-statsbench-" + std::to_string(::getpid()));
  fs::create_directories(slozka);
  db::TSession session;
  for (auto _ : state) {
    for (auto& [mn, jmeno] : s.Vsechny()) {
      db::TTable tb(session);
      tb.SetTableName((slozka / jmeno).string());
      mn->DoTabulky(tb);
    }
  }
  state.counters["stands"] = stands;
  state.counters["plan_rows"] = s.Vyb.GetCount();
  std::error_code ec;
  fs::remove_all(slozka, ec);
}
BENCHMARK(BM_SouhrnneMnozinyTabulky)->ArgsProduct({{500, 1250, 5000}, {0, 8}})->Unit(benchmark::kMillisecond);

}  // namespace
