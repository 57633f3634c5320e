// stats2_bench.cpp — the storey lists, the area lists, increments, approved stands and harvest volumes
// over a generated forest unit: every compartment added to each set, then every table written.
// Time and peak memory should grow linearly with the number of stands (500 against 5,000).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/levels/urovne.h"
#include "platform/db/dberror.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "stats/seznametazi.h"
#include "stats/seznamyzasahu.h"
#include "stats/souhrnyporostu.h"
#include "stats/uznaneporosty.h"
#include "support/generatedstore.h"
#include "support/testfolder.h"

namespace {

using namespace dozizi;
namespace fs = std::filesystem;

// Returns the number after the first line that starts with key. stoll skips the blanks before the
// digits and stops at the unit, so "VmRSS:   2048 kB" gives 2048. The key needs its colon, or the
// text left over would not parse. A missing file or key gives 0.
std::int64_t StatusKbSeznamu(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(std::string(key).size()));
  return 0;
}

// Interventions, categories, levels and classes on the generated storeys, so that every list takes rows.
void Dopln(model::TOddeleni& o) {
  // One counter runs through the stands and then on through the storeys, starting at 0 for each
  // compartment. The first stand gets "10/32" and levels 1 and 1, the second "10" and levels 2 and
  // 2.
  int n = 0;
  stats::ProPorosty(o, [&](model::TPorost& p) {
    p.GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu(n % 3 == 0 ? "10/32" : "10");
    p.SetPropertyStringByName("ORG_UROVEN1", std::to_string(1 + n % 3));
    p.SetPropertyStringByName("ORG_UROVEN2", std::to_string(1 + n % 7));
    ++n;
  });
  stats::ProEtaze(o, [&](model::TEtaz& e) {
    // Raised before use, unlike for the stands. After three stands the first storey sees n = 4: HS
    // 45, M_Z_ZASOBY 4, TV_P "0", PRO_P "0", TO_P "1.25".
    ++n;
    e.SetPropertyStringByName("HS", std::to_string(41 + n % 5));
    e.SetPropertyStringByName("M_Z_ZASOBY", std::to_string(n % 6));
    e.SetPropertyStringByName("TV_P", n % 2 ? "0.5" : "0");
    e.SetPropertyStringByName("TV_NAL", "1");
    e.SetPropertyStringByName("PRO_P", n % 3 ? "0" : "0.25");
    e.SetPropertyStringByName("TO_P", n % 4 ? "0" : "1.25");
    stats::ProDreviny(e, [&](model::TDrevina& d) {
      d.SetPropertyStringByName("GEN_KLAS", n % 2 ? "C" : "A");
      // n does not change within a storey, so its species all share one value: 0, 10 or 20.
      d.SetPropertyStringByName("DR_TV", std::to_string(10 * (n % 3)));
      d.SetPropertyStringByName("TLOUSTKA", "24");
    });
  });
}

void BM_StoreyAndAreaLists(benchmark::State& state) {
  const int stands = static_cast<int>(state.range(0));
  test::TTestFolder program;
  const fs::path vypocty = program / "vypocty";
  fs::create_directories(vypocty);
  db::TSession session;
  std::int64_t radku = 0, tabulek = 0;
  ::malloc_trim(0);
  // Writing 5 resets the process's peak resident memory to its present size. Without it VmHWM
  // would still hold the peak of an earlier run.
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::int64_t startKb = StatusKbSeznamu("VmRSS:");
  for (auto _ : state) {
    // Built anew in each iteration, because the sets add up what they are given. Their order here
    // also fixes the numbers of the table files.
    std::vector<std::unique_ptr<stats::TSouhrnnaMnozina>> sady;
    sady.push_back(std::make_unique<stats::TEtazStup1MN>());
    sady.push_back(std::make_unique<stats::TViceEtazStup1aMN>());
    sady.push_back(std::make_unique<stats::TViceEtazStup2aMN>());
    sady.push_back(std::make_unique<stats::TViceEtazStup3aMN>());
    sady.push_back(std::make_unique<stats::TViceEtazStup4aMN>());
    sady.push_back(std::make_unique<stats::TViceEtazStupVseMN>());
    sady.push_back(std::make_unique<stats::TSeznDrevinHmotnMN>());
    sady.push_back(std::make_unique<stats::TZpusobZjZasobMN>());
    sady.push_back(std::make_unique<stats::THoliny_vxyzMN>());
    sady.push_back(std::make_unique<stats::TMytEtZakm6MN>());
    sady.push_back(std::make_unique<stats::TVelkeTezbyMN>());
    sady.push_back(std::make_unique<stats::TDuvodyTezbyVsechnyMN>());
    sady.push_back(std::make_unique<stats::TDuvodyTezbyPod80letMN>());
    sady.push_back(std::make_unique<stats::TDuvodyTezbyVetsi1HaMN>());
    sady.push_back(std::make_unique<stats::TEtazeDleKtgHSMN>());
    sady.push_back(std::make_unique<stats::TEtazeDleReviruHSMN>());
    // One set for each type value from 0 to 5; they take the places 16 to 21 in the list.
    for (int t = 0; t < 6; ++t) {
      auto mn = std::make_unique<stats::TProbirkyVEtazichMN>();
      mn->SetTypProbirkyVEtazich(static_cast<stats::TTypProbirkyVEtazich>(t));
      sady.push_back(std::move(mn));
    }
    sady.push_back(std::make_unique<stats::TUkolyTezbyMN>());
    sady.push_back(std::make_unique<stats::TUkolyTVMN>());
    sady.push_back(std::make_unique<stats::TUkolyTVDo40MN>());
    sady.push_back(std::make_unique<stats::TUkolyTVNad40MN>());
    sady.push_back(std::make_unique<stats::TUkolyProrezMN>());
    sady.push_back(std::make_unique<stats::TOddeleniPoOrgUrovnichMN>());
    sady.push_back(std::make_unique<stats::TPorostyPoKategoriichMN>());
    sady.push_back(std::make_unique<stats::TPorostyPoKategoriichBzlJpMN>());
    sady.push_back(std::make_unique<stats::TPrirustyPoHS_ZvlSt_KtgMN>());
    sady.push_back(std::make_unique<stats::TKubikyTezbyDleDrevinMN>());
    // Kept apart from the list: its rows are counted, but no table is written for it.
    stats::TUznanePorostyMN uznane;
    uznane.SetProvadetVypocet(true);
    for (auto& mn : sady) mn->SetProvadetVypocet(true);

    model::TLHC lhc;
    test::TGenerovanyZdroj zdroj = test::GenerovanyLes(program.Path().string(), {.Stands = stands});
    zdroj.NaZacatekOddeleni();
    while (zdroj.NactiDalsiOddeleni(lhc)) {
      model::TOddeleni* odd = lhc.GetOddeleni();
      // Must come before the sets read the compartment, or they would miss the values filled in.
      Dopln(*odd);
      for (auto& mn : sady) {
        // PripoctiOddeleni takes no argument, so the compartment has to be set first.
        mn->inputOddeleni = odd;
        mn->PripoctiOddeleni();
      }
      uznane.inputOddeleni = odd;
      uznane.PripoctiOddeleni();
    }
    int i = 0;
    for (auto& mn : sady) {
      radku += mn->GetCount();
      db::TTable tb(session);
      // The number rises before the table is written, so a set whose table fails on a key
      // violation still uses up its number and the later names stay the same.
      tb.SetTableName((vypocty / ("T" + std::to_string(i++) + ".db")).string());
      try {
        mn->DoTabulky(tb);
        // Reached only when DoTabulky returns, so a table given up on a key violation is not
        // counted.
        ++tabulek;
      } catch (const db::EKeyViolation&) {
      }
    }
    radku += uznane.GetCount();
    benchmark::DoNotOptimize(uznane.GetZkrUznanychDrevin());
  }
  const std::int64_t peakKb = StatusKbSeznamu("VmHWM:");
  // The rows of all iterations together, which the library divides by the elapsed time.
  state.counters["rows"] = benchmark::Counter(static_cast<double>(radku), benchmark::Counter::kIsRate);
  state.counters["tables"] = static_cast<double>(tabulek) / static_cast<double>(state.iterations());
  state.counters["peak_growth_MB"] = static_cast<double>(peakKb - startKb) / 1024.0;
  state.counters["stands"] = static_cast<double>(stands);
}
// The function is entered anew for each size, so the folder, session and memory baseline are set
// up again outside the timed loop.
BENCHMARK(BM_StoreyAndAreaLists)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
