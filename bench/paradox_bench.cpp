// paradox_bench.cpp — writing and reading a 100,000-row keyed Paradox table, next to pxlib's read rate.
//
// The table has the shape of a storey table of a forest unit: a three-field key (compartment code,
// storey, row id), Czech texts in code page 1250, dates, numbers, a BCD volume and a short memo.
// Rates are reported as rows per second ("items_per_second").
#include <benchmark/benchmark.h>

extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "platform/db/paradox.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/text.h"

namespace {

using namespace dozizi::db;
namespace fs = std::filesystem;

constexpr int kRows = 100000;

TParadoxTable MakeStoreyTable() {
  TParadoxTable t;
  t.Header.CodePage = 1250;
  t.Header.SortOrderId = "ancyrr";
  t.Header.BlockSize = 4096;
  t.KeyFieldCount = 3;
  t.Fields = {{"ODD", TFieldType::Alpha, 8},      {"ETAZ", TFieldType::Short},     {"ID", TFieldType::Long},
              {"DRUH", TFieldType::Alpha, 30},    {"VEK", TFieldType::Short},      {"ZAKM", TFieldType::Number},
              {"OBJEM", TFieldType::Bcd, 0, 2},   {"DATUM", TFieldType::Date},     {"PLATNY", TFieldType::Logical},
              {"POZN", TFieldType::Memo, 30}};
  std::mt19937 rng(42);
  static const char* kSpecies[] = {"smrk ztepilý", "borovice lesní", "buk lesní", "dub zimní", "modřín opadavý"};
  for (int i = 0; i < kRows; ++i) {
    char odd[16];
    std::snprintf(odd, sizeof odd, "%03d%c", i / 400, 'A' + (i / 40) % 10);
    TRecord r;
    r.emplace_back(std::string(odd));
    r.emplace_back(int64_t{i % 4});
    r.emplace_back(int64_t{i});
    r.emplace_back(std::string(kSpecies[rng() % 5]));
    r.emplace_back(int64_t{static_cast<int64_t>(rng() % 160)});
    r.emplace_back(static_cast<double>(rng() % 1000) / 10.0);
    r.emplace_back(TBcd{std::to_string(rng() % 100000) + "." + std::to_string(rng() % 100)});
    r.emplace_back(TDate{1990 + i % 30, 1 + i % 12, 1 + i % 28});
    r.emplace_back(i % 3 == 0);
    r.emplace_back(i % 10 == 0 ? TValue{std::string("Poznámka k porostu: zdravotní stav dobrý, zmlazení.")} : TValue{});
    t.Records.push_back(std::move(r));
  }
  std::vector<TRecord> rows = t.Records.ToVector();
  std::shuffle(rows.begin(), rows.end(), rng);
  t.Records = TRecordList(rows);
  return t;
}

// A temporary folder for the run, removed at exit.
struct TBenchFolder {
  fs::path Path = fs::temp_directory_path() / ("dozizi-paradox-bench-" + std::to_string(::getpid()));
  TBenchFolder() { fs::create_directories(Path); }
  ~TBenchFolder() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
};

const fs::path& BenchFolder() {
  static const TBenchFolder folder;
  return folder.Path;
}

const TParadoxTable& StoreyTable() {
  static const TParadoxTable table = MakeStoreyTable();
  return table;
}

// The table written once for the read benchmarks.
const fs::path& WrittenTable() {
  static const fs::path file = [] {
    const fs::path f = BenchFolder() / "ETAZ.DB";
    WriteParadoxTable(f, StoreyTable());
    return f;
  }();
  return file;
}

void BM_ParadoxWrite(benchmark::State& state) {
  const TParadoxTable& t = StoreyTable();
  const fs::path f = BenchFolder() / "ETAZW.DB";
  for (auto _ : state) WriteParadoxTable(f, t);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ParadoxWrite)->Unit(benchmark::kMillisecond);

// The same table under the Czech language driver: its Alpha key is put in the order of the Czech alphabet.
void BM_ParadoxWriteCzechOrder(benchmark::State& state) {
  TParadoxTable t = StoreyTable();
  t.Header.SortOrderId = "anczech";
  const fs::path f = BenchFolder() / "ETAZC.DB";
  for (auto _ : state) WriteParadoxTable(f, t);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ParadoxWriteCzechOrder)->Unit(benchmark::kMillisecond);

void BM_ParadoxRead(benchmark::State& state) {
  const fs::path& f = WrittenTable();
  std::size_t rows = 0;
  for (auto _ : state) {
    TParadoxTable t = ReadParadoxTable(f);
    rows = t.Records.size();
    benchmark::DoNotOptimize(t);
  }
  if (rows != kRows) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ParadoxRead)->Unit(benchmark::kMillisecond);

// pxlib reading the same file: every record fetched and every field decoded with pxlib's own calls
// (texts left in the code page, memos not fetched: pxlib has no .MB set here).
void BM_PxlibRead(benchmark::State& state) {
  const fs::path& f = WrittenTable();
  for (auto _ : state) {
    pxdoc_t* doc = PX_new();
    FILE* fp = std::fopen(f.c_str(), "rb");
    if (!fp || PX_open_fp(doc, fp) != 0) {
      state.SkipWithError("pxlib cannot open the table");
      break;
    }
    const int nf = PX_get_num_fields(doc), nr = PX_get_num_records(doc);
    pxfield_t* fields = PX_get_fields(doc);
    std::string rec(PX_get_recordsize(doc), '\0');
    double sum = 0;
    for (int r = 0; r < nr; ++r) {
      PX_get_record(doc, r, rec.data());
      int off = 0;
      for (int i = 0; i < nf; ++i) {
        char* p = rec.data() + off;
        off += fields[i].px_flen;
        switch (fields[i].px_ftype) {
          case pxfAlpha: {
            char* s = nullptr;
            if (PX_get_data_alpha(doc, p, fields[i].px_flen, &s) > 0) doc->free(doc, s);
            break;
          }
          case pxfShort: {
            short v;
            if (PX_get_data_short(doc, p, fields[i].px_flen, &v) > 0) sum += v;
            break;
          }
          case pxfLong:
          case pxfDate: {
            long v;
            if (PX_get_data_long(doc, p, fields[i].px_flen, &v) > 0) sum += v;
            break;
          }
          case pxfNumber: {
            double v;
            if (PX_get_data_double(doc, p, fields[i].px_flen, &v) > 0) sum += v;
            break;
          }
          case pxfBCD: {
            char* s = nullptr;
            if (PX_get_data_bcd(doc, reinterpret_cast<unsigned char*>(p), fields[i].px_fdc, &s) > 0) doc->free(doc, s);
            break;
          }
          case pxfLogical: {
            char v;
            if (PX_get_data_byte(doc, p, fields[i].px_flen, &v) > 0) sum += v;
            break;
          }
          default: break;
        }
      }
    }
    benchmark::DoNotOptimize(sum);
    PX_close(doc);
    PX_delete(doc);
    std::fclose(fp);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PxlibRead)->Unit(benchmark::kMillisecond);

// ---- Peak memory of reading a wide table with memos ----------------------------------------------
//
// 100,000 rows of 24 fields (key, texts, numbers, dates, a BCD, a timestamp and two memos, one in
// eight rows with a memo too long for its leader), about 38 MB of .DB and .MB. Reported: rows per
// second and the peak resident memory the read adds ("peak_MB"), next to the size of the files
// ("file_MB"). The peak is measured from the kernel's high-water mark of the process, reset before
// each read (/proc/self/clear_refs), so earlier benchmarks do not count.

TParadoxTable MakeWideTable() {
  TParadoxTable t;
  t.Header.BlockSize = 32768;
  t.KeyFieldCount = 3;
  t.Fields = {{"ODD", TFieldType::Alpha, 8},        {"ETAZ", TFieldType::Short},         {"ID", TFieldType::Long},
              {"DRUH", TFieldType::Alpha, 30},      {"DRUH2", TFieldType::Alpha, 30},    {"LOKALITA", TFieldType::Alpha, 30},
              {"POPIS", TFieldType::Alpha, 50},     {"VEK", TFieldType::Short},          {"ZAKM", TFieldType::Number},
              {"OBJEM", TFieldType::Bcd, 0, 2},     {"VYSKA", TFieldType::Number},       {"TLOUSTKA", TFieldType::Number},
              {"BONITA", TFieldType::Short},        {"ZASOBA", TFieldType::Number},      {"PLOCHA", TFieldType::Number},
              {"ZAKMENENI", TFieldType::Number},    {"DATUM", TFieldType::Date},         {"ZMENA", TFieldType::Date},
              {"PLATNY", TFieldType::Logical},      {"STUPEN", TFieldType::Short},       {"KOD", TFieldType::Alpha, 4},
              {"POZN", TFieldType::Memo, 60},       {"POPIS2", TFieldType::Memo, 50},    {"ZAPIS", TFieldType::Timestamp}};
  std::mt19937 rng(7);
  static const char* kSpecies[] = {"smrk ztepilý", "borovice lesní", "buk lesní", "dub zimní", "modřín opadavý"};
  static const std::string kLong =
      "Porost je zdravý, zmlazení smrku a buku v kotlíkách, místy poškození zvěří; doporučena výchova a "
      "ochrana kultur oplocením. Přístup po lesní cestě od hájovny, svážnice v dobrém stavu. ";
  for (int i = 0; i < kRows; ++i) {
    char odd[16];
    std::snprintf(odd, sizeof odd, "%03d%c", i / 400, 'A' + (i / 40) % 10);
    TRecord r;
    r.push_back(std::string(odd));
    r.push_back(int64_t{i % 4});
    r.push_back(int64_t{i});
    r.push_back(std::string(kSpecies[rng() % 5]));
    r.push_back(std::string(kSpecies[rng() % 5]));
    r.push_back(std::string("Lokalita u potoka č. ") + std::to_string(rng() % 500));
    r.push_back(std::string("Smíšený porost s příměsí listnáčů, věk ") + std::to_string(rng() % 160) + " let");
    r.push_back(int64_t{static_cast<int64_t>(rng() % 160)});
    r.push_back(static_cast<double>(rng() % 1000) / 10.0);
    r.push_back(TBcd{std::to_string(rng() % 100000) + "." + std::to_string(rng() % 100)});
    r.push_back(static_cast<double>(rng() % 400) / 10.0);
    r.push_back(static_cast<double>(rng() % 900) / 10.0);
    r.push_back(int64_t{static_cast<int64_t>(rng() % 10)});
    for (int k = 0; k < 3; ++k) r.push_back(static_cast<double>(rng() % 100000) / 100.0);
    r.push_back(TDate{1990 + i % 30, 1 + i % 12, 1 + i % 28});
    r.push_back(TDate{2000 + i % 20, 1 + i % 12, 1 + i % 28});
    r.push_back(i % 3 == 0);
    r.push_back(int64_t{i % 7});
    r.push_back(std::string("K") + std::to_string(i % 100));
    r.push_back(i % 8 == 0 ? TValue{kLong + dozizi::sys::Utf8Copy(kLong, 0, rng() % 120)} : TValue{std::string("bez poznámky")});
    r.push_back(i % 2 == 0 ? TValue{std::string("krátký popis")} : TValue{});
    r.push_back(TTimestamp{{2020, 1 + i % 12, 1 + i % 28}, {static_cast<int32_t>(rng() % 86400000)}});
    t.Records.push_back(std::move(r));
  }
  return t;
}

const fs::path& WrittenWideTable() {
  static const fs::path file = [] {
    const fs::path f = BenchFolder() / "PSWIDE.DB";
    WriteParadoxTable(f, MakeWideTable());
    return f;
  }();
  return file;
}

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:"); -1 when absent.
long StatusKb(const char* key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long kb = -1;
  const std::size_t len = std::strlen(key);
  while (std::fgets(line, sizeof line, f) != nullptr)
    if (std::strncmp(line, key, len) == 0) kb = std::strtol(line + len, nullptr, 10);
  std::fclose(f);
  return kb;
}

bool ResetPeak() {
  FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (f == nullptr) return false;
  const bool ok = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && ok;
}

void BM_ParadoxReadWideWithMemos(benchmark::State& state) {
  const fs::path& f = WrittenWideTable();
  std::error_code ec;
  const double fileMb = static_cast<double>(fs::file_size(f) + fs::file_size(fs::path(f).replace_extension(".MB"), ec)) / 1e6;
  long peakKb = 0;
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ::malloc_trim(0);   // freed memory of earlier work back to the system, so the peak is the read's own
    const bool canMeasure = ResetPeak();
    const long before = StatusKb("VmRSS:");
    state.ResumeTiming();
    {
      TParadoxTable t = ReadParadoxTable(f);
      rows = t.Records.size();
      benchmark::DoNotOptimize(t);
      state.PauseTiming();
      if (canMeasure && before >= 0) peakKb = std::max(peakKb, StatusKb("VmHWM:") - before);
    }
    state.ResumeTiming();
  }
  if (rows != kRows) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["file_MB"] = fileMb;
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1000.0;
}
BENCHMARK(BM_ParadoxReadWideWithMemos)->Unit(benchmark::kMillisecond);

// The same table opened through the table layer, which keeps its rows as TRecords while it is open.
void BM_OpenWideTableWithMemos(benchmark::State& state) {
  const fs::path& f = WrittenWideTable();
  long peakKb = 0;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ::malloc_trim(0);
    const bool canMeasure = ResetPeak();
    const long before = StatusKb("VmRSS:");
    state.ResumeTiming();
    {
      TSession session;
      TTable t(session);
      t.SetTableName(f.string());
      t.Open();
      rows = t.RecordCount();
      state.PauseTiming();
      if (canMeasure && before >= 0) peakKb = std::max(peakKb, StatusKb("VmHWM:") - before);
    }
    state.ResumeTiming();
  }
  if (rows != kRows) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1000.0;
}
BENCHMARK(BM_OpenWideTableWithMemos)->Unit(benchmark::kMillisecond);

}  // namespace
