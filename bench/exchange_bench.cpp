// exchange_bench.cpp — reading, importing and exporting exchange-standard folders of 500 and 5,000
// stands.
//
// Reading and importing generated folders as an import does: the code lists and Maj.FST, then the compartment index of PP.FST, BZL.FST and
// JP.FST (index mode, offset of each compartment's first row), then every compartment read again from
// its offsets, one compartment at a time. BM_ReadExchangeFolder only reads the rows; BM_ImportExchange-
// Folder also runs each row through the importer's key and value passes into a unit header that holds
// one compartment at a time. Reports rows per second, the peak resident memory of the run and how far it
// rose above the memory held when the run began (the readers hold one block and one row, the header one
// compartment).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forestunit/exchange/importstandard.h"
#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/ulozdostandardu.h"
#include "common/ciselnik.h"
#include "framework/stringlistelement.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "support/exchangefolder.h"
#include "support/generatedstore.h"
#include "support/testfolder.h"

namespace {

using namespace dozizi;
using namespace dozizi::forestunit::exchange;
namespace fs = std::filesystem;

struct TFolder {
  explicit TFolder(int stands)
      : Path(fs::temp_directory_path() /
             ("dozizi-bench-ishul-" + std::to_string(::getpid()) + "-" + std::to_string(stands))) {
    Summary = test::WriteExchangeFolder(Path, {.Stands = stands, .Edition = 2000});
  }
  ~TFolder() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  fs::path Path;
  test::TExchangeFolderSummary Summary;
};

const TFolder& Folder(int stands) {
  static std::map<int, std::unique_ptr<TFolder>> folders;
  auto& f = folders[stands];
  if (!f) {
    f = std::make_unique<TFolder>(stands);
    ::malloc_trim(0);   // the generator's rows are gone: give their memory back before measuring
  }
  return *f;
}

// Peak resident memory since the last reset, in kB (Linux; 0 elsewhere).
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}
std::int64_t StatusKb(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line)) {
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(std::string(key).size()));
  }
  return 0;
}

struct TDiscard final : TCilCiselniku {
  framework::TElement* NovyPrvek(const std::string&) override {
    ++Rows;
    return nullptr;
  }
  std::int64_t Rows = 0;
};

// The index of one data file: compartment → (offset, row number) of its first row.
std::map<std::int32_t, std::pair<std::int64_t, std::int32_t>> Index(TPrenasecZeStandarduData& r) {
  std::map<std::int32_t, std::pair<std::int64_t, std::int32_t>> index;
  r.SetkonecJenDleRadku(true);
  r.SetcistJenPoODD(true);
  while (!r.Konec()) {
    r.NactiRadek();
    if (r.Konec()) break;
    index.try_emplace(r.GetCisloOddeleni(), r.GetSeekRadku(), r.GetCisloNactenehoRadku());
  }
  r.SetkonecJenDleRadku(false);
  r.SetcistJenPoODD(false);
  return index;
}

// Reads (and with `importovat` imports) a folder as described above; the number of data rows read.
std::int64_t ProjdiSlozku(const TFolder& folder, bool importovat) {
  std::int64_t rows = 0;
  TDiscard discard;
  for (const char* cis : {"Cis_051.FST", "Cis_052.FST", "Cis_053.FST", "Cis_054.FST", "Cis_055.FST"}) {
    NactiMnozinuZCiselnikuStandardu(folder.Path / cis, discard);
  }
  NactiMajetkyZeStandardu(folder.Path / "Maj.FST", discard);
  model::TObecnyLesniPrvek celek;
  celek.SetTypDatLHP(model::TTypDatLHP::isHul2000);
  auto* lhc = new model::TLHCMoje();
  celek.AddElement(lhc);
  TPrenasecZeStandarduData pp(folder.Path / "PP.FST");
  TPrenasecZeStandarduData bzl(folder.Path / "BZL.FST");
  TPrenasecZeStandarduData jp(folder.Path / "JP.FST");
  TPrenasecZeStandarduData* files[] = {&pp, &bzl, &jp};
  const char* names[] = {"PP.FST", "BZL.FST", "JP.FST"};
  TImportStandardPP_FST importers[3];
  for (int i = 0; i < 3; ++i) {
    importers[i].LesniCelek = &celek;
    importers[i].SetJmenoTextFile(names[i]);
    importers[i].SetPUVOD_DAT_PP("IS 98");
  }
  std::map<std::int32_t, std::pair<std::int64_t, std::int32_t>> indexes[3];
  for (int i = 0; i < 3; ++i) indexes[i] = Index(*files[i]);
  // Compartment by compartment, each file from its offset while the rows stay in the compartment.
  for (const auto& [odd, start] : indexes[0]) {
    for (int i = 0; i < 3; ++i) {
      const auto it = indexes[i].find(odd);
      if (it == indexes[i].end()) continue;
      TPrenasecZeStandarduData& r = *files[i];
      r.NastavPozici(it->second.first);
      r.SetCisloNactenehoRadku(it->second.second - 1);
      for (;;) {
        r.NactiRadek();
        if (r.Konec() || r.GetCisloOddeleni() != odd) break;
        if (importovat) importers[i].ImportujRadek(r);
        else benchmark::DoNotOptimize(r.GetStringPodleHodnotyVListu(TPrenasecZeStandarduData::kSlotDR_ZKR));
        ++rows;
      }
    }
    benchmark::DoNotOptimize(lhc->GetOddeleni());
  }
  for (auto& imp : importers) imp.OhlasVady();
  benchmark::DoNotOptimize(discard.Rows);
  return rows;
}

void Run(benchmark::State& state, bool importovat) {
  const TFolder& folder = Folder(static_cast<int>(state.range(0)));
  std::int64_t rows = 0;
  ResetPeak();
  const std::int64_t startKb = StatusKb("VmRSS:");
  for (auto _ : state) rows += ProjdiSlozku(folder, importovat);
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  const std::int64_t peakKb = StatusKb("VmHWM:");
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["peak_growth_MB"] = static_cast<double>(peakKb - startKb) / 1024.0;
  state.counters["stands"] = static_cast<double>(state.range(0));
}

void BM_ReadExchangeFolder(benchmark::State& state) { Run(state, false); }
void BM_ImportExchangeFolder(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_ReadExchangeFolder)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportExchangeFolder)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// Exporting a generated store of N stands (8 per compartment) to the 1998 or the 2000 edition, every
// item of every data file exported; the store builds each compartment as it is read, so the store
// itself holds nothing. Reports rows written per second, the peak resident memory and how far it rose
// above the memory held when the run began (the export holds one compartment and one row at a time).
void BM_ExportStandard(benchmark::State& state) {
  const int stands = static_cast<int>(state.range(0));
  const bool vydani2000 = state.range(1) == 2000;
  test::TTestFolder program;
  std::string ini;
  const std::vector<std::string> polozky = {
      "LHC_KOD", "LHC_NAZ", "ETAT_TO", "ODD", "DIL", "POR", "SDR_POR", "MAJ_KOD", "MAJ_DRUH", "KATEGORIE", "PSK",
      "PSK_P0", "PSK_V", "PSK_P", "KU_KOD", "SLT", "PSK_TEXT", "ETAZ", "ETAZ_PS", "VEK", "ZAKM", "ZAL_DR", "DR_ZKR",
      "ZAST", "VYSKA", "TLOUSTKA", "DR_ZAS_HA", "POSKOZ_D", "BZL", "BZL_P", "BZL_DRUH", "JP", "JP_P", "JP_DRUH",
      "OST", "OST_P", "PAR_CIS", "CP_P0"};
  auto sekce = [&](const std::string& jmeno) {
    std::string s = "[" + jmeno + "]\r\n";
    for (std::size_t i = 0; i < polozky.size(); ++i) s += std::to_string(i + 1) + "=" + polozky[i] + "\r\n";
    return s;
  };
  for (const char* soubor : {"LHC", "PP", "BZL", "JP", "OST", "CPP", "CPB", "CPJ"})
    ini += sekce(std::string("PolozkyStandardu") + soubor + "_FST");
  test::WriteBytes(program / "vuz.ini", ini);
  fs::create_directories(program / "zud");
  test::WriteBytes(program / "zud" / "ZUD.INI", sekce("PolozkyStandardu_ExportDoStandardu"));
  fs::create_directories(program / "data");
  db::TSession session;
  common::tciselnik ciselnik(session);
  model::TLHC lhc;
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes((program / "data").string(), {.Stands = stands});
  TParametryExportu p;
  p.Zdroj = &zdroj;
  p.LHC = &lhc;
  p.Ciselnik = &ciselnik;
  p.AdrStandardIniFile = program.Path().string() + "\\vuz.ini";
  p.ZUDNazev = (program / "zud").string();
  ::malloc_trim(0);
  ResetPeak();
  const std::int64_t startKb = StatusKb("VmRSS:");
  std::int64_t rows = 0;
  for (auto _ : state) {
    const TVysledekExportu v = vydani2000 ? UlozDoStandardu99(p) : UlozDoStandardu98(p);
    if (!v.Provedeno) state.SkipWithError(v.Zprava.c_str());
    rows += TPrenasecZeStandarduData(v.Adresar / "PP.FST").GetPocetDatovychRadku();
  }
  const std::int64_t peakKb = StatusKb("VmHWM:");
  state.counters["pp_rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["peak_growth_MB"] = static_cast<double>(peakKb - startKb) / 1024.0;
  state.counters["compartments_read"] = static_cast<double>(zdroj.PocetNacteni()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ExportStandard)
    ->ArgsProduct({{500, 5000}, {1998, 2000}})
    ->ArgNames({"stands", "edition"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
