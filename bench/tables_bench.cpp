// tables_bench.cpp — the table layer on a forest unit's row counts: appending keyed rows one post at
// a time (as the store writers do), walking a master with its details, and flushing a dBase table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "peakmemory.h"
#include "platform/db/dberror.h"
#include "platform/db/recordlist.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tableformat.h"

namespace {

using namespace dozizi::db;
namespace fs = std::filesystem;

// Keeps tables in memory; writes only a marker file so that names resolve.
class TNullFormat final : public TTableFormat {
 public:
  std::string Name() const override { return "null"; }
  TTableImage Load(const fs::path& file, const TLoadContext&) override { return Tables.at(file.string()); }
  void Save(const fs::path& file, const TTableImage& image) override {
    Tables[file.string()] = image;
    if (!fs::exists(file)) std::ofstream(file) << "x";
  }
  std::map<std::string, TTableImage> Tables;
};

struct TScratch {
  TScratch() : Folder(fs::temp_directory_path() / ("dozizi-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(Folder);
  }
  ~TScratch() { fs::remove_all(Folder); }
  fs::path Folder;
};

TValue I(int64_t v) { return TValue{v}; }

void BM_AppendKeyedRowsOnePostEach(benchmark::State& state) {
  TScratch scratch;
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TSession session;
    session.RegisterFormat(".nul", std::make_unique<TNullFormat>());
    TTable t(session);
    t.SetTableName((scratch.Folder / "DREVINA.nul").string());
    t.FieldDefs = {{"VAZBA", TFieldType::Number, 0, 0}, {"ID", TFieldType::Number, 0, 0}, {"DR_ZKR", TFieldType::Alpha, 3, 0}};
    t.PrimaryKeyFields = 2;
    t.CreateTable();
    t.Open();
    for (int i = 0; i < rows; ++i) {
      t.Insert();
      t.FieldByName("VAZBA").SetAsInteger(i / 5);
      t.FieldByName("ID").SetAsInteger(i);
      t.FieldByName("DR_ZKR").SetAsString("SM");
      t.Post();
    }
    t.Close();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_AppendKeyedRowsOnePostEach)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WalkMasterWithDetails(benchmark::State& state) {
  TScratch scratch;
  const int masters = static_cast<int>(state.range(0));
  TSession session;
  auto format = std::make_unique<TNullFormat>();
  TTableImage m, d;
  m.Fields = {{"ID", TFieldType::Long, 0, 0}};
  m.KeyFieldCount = 1;
  d.Fields = {{"VAZBA", TFieldType::Long, 0, 0}, {"ID", TFieldType::Long, 0, 0}};
  d.KeyFieldCount = 2;
  for (int i = 0; i < masters; ++i) {
    m.Records.push_back({I(i)});
    for (int k = 0; k < 10; ++k) d.Records.push_back({I(i), I(i * 10 + k)});
  }
  format->Save(scratch.Folder / "M.nul", m);
  format->Save(scratch.Folder / "D.nul", d);
  session.RegisterFormat(".nul", std::move(format));
  TTable master(session), detail(session);
  master.SetTableName((scratch.Folder / "M.nul").string());
  detail.SetTableName((scratch.Folder / "D.nul").string());
  master.Open();
  detail.Open();
  detail.SetMasterSource(&master, "ID");
  for (auto _ : state) {
    int64_t sum = 0;
    for (master.First(); !master.Eof(); master.Next())
      for (detail.First(); !detail.Eof(); detail.Next()) sum += detail.FieldByName("ID").AsInteger();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * masters * 11);
}
BENCHMARK(BM_WalkMasterWithDetails)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DbaseEditAndFlushEachRow(benchmark::State& state) {
  TScratch scratch;
  const int rows = static_cast<int>(state.range(0));
  TSession session;
  TTable t(session);
  t.SetTableName((scratch.Folder / "P0110.dbf").string());
  t.FieldDefs = {{"ODDELENI", TFieldType::Long, 4, 0}, {"SKUPINA", TFieldType::Alpha, 20, 0}};
  t.CreateTable();
  t.Open();
  for (int i = 0; i < rows; ++i) {
    t.Append();
    t.FieldByName("ODDELENI").SetAsInteger(i % 1000);
    t.Post();
  }
  t.Flush();
  for (auto _ : state) {
    for (t.First(); !t.Eof(); t.Next()) {
      t.Edit();
      t.FieldByName("SKUPINA").SetAsString("1,2");
      t.Post();
      t.Flush();   // as the stores' after-post rule does: one record written, not the table
    }
  }
  t.Close();
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DbaseEditAndFlushEachRow)->Arg(2000)->Unit(benchmark::kMillisecond);

// A new keyed Paradox table filled row by row with a flush after each post, as the store importers
// do, then closed (one whole write). Paradox cannot write a row alone: the flushes must cost nothing,
// so that the time grows with the rows, not with their square.
void BM_ParadoxFillWithFlushAfterEachPost(benchmark::State& state) {
  TScratch scratch;
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TSession session;
    TTable t(session);
    t.SetTableName((scratch.Folder / "POROST.DB").string());
    t.FieldDefs = {{"VAZBA", TFieldType::Long, 0, 0}, {"ID", TFieldType::Long, 0, 0}, {"POR", TFieldType::Alpha, 3, 0},
                   {"PLOCHA", TFieldType::Number, 0, 0}};
    t.PrimaryKeyFields = 2;
    t.CreateTable();
    t.Open();
    for (int i = 0; i < rows; ++i) {
      t.Insert();
      t.FieldByName("VAZBA").SetAsInteger(i / 7);
      t.FieldByName("ID").SetAsInteger(i);
      t.FieldByName("POR").SetAsString("1a");
      t.FieldByName("PLOCHA").SetAsFloat(i * 0.25);
      t.Post();
      t.FlushRecords();
    }
    t.Close();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ParadoxFillWithFlushAfterEachPost)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);


// A 100,000-row Paradox table read from its file (its rows past the first 32 KB kept on disk) and then
// switched to an index on a text field: the rows are ordered by Czech text, read from the disk.
void BM_SwitchToTextIndexOnDiskRows(benchmark::State& state) {
  TScratch scratch;
  const int rows = static_cast<int>(state.range(0));
  const fs::path file = scratch.Folder / "PSKUP.DB";
  {
    TSession session;
    TTable t(session);
    t.SetTableName(file.string());
    t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"NAZEV", TFieldType::Alpha, 24, 0}, {"PLOCHA", TFieldType::Number, 0, 0}};
    t.PrimaryKeyFields = 1;
    t.CreateTable();
    t.Open();
    static const char* const kWords[] = {"Žďár", "Čermná", "Šumava", "Řevnice", "Ústí", "Chlum", "Hřebeny", "Cikháj"};
    uint32_t seed = 12345;
    for (int i = 0; i < rows; ++i) {
      seed = seed * 1103515245u + 12345u;
      t.Insert();
      t.FieldByName("ID").SetAsInteger(i);
      t.FieldByName("NAZEV").SetAsString(std::string(kWords[(seed >> 16) % 8]) + " " + std::to_string((seed >> 8) % 100000));
      t.FieldByName("PLOCHA").SetAsFloat(i * 0.25);
      t.Post();
    }
    t.Close();
  }
  for (auto _ : state) {
    state.PauseTiming();
    {
      TSession session;
      TTable t(session);
      t.SetTableName(file.string());
      t.Open();
      state.ResumeTiming();
      t.SetIndexFieldNames("NAZEV");
      t.First();
      benchmark::DoNotOptimize(t.FieldByName("ID").AsInteger());
      state.PauseTiming();
      t.Close();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SwitchToTextIndexOnDiskRows)->Arg(100000)->Unit(benchmark::kMillisecond);

// Read system calls of the process so far (/proc/self/io "syscr"); -1 when it cannot be read.
long long ReadCalls() {
  std::ifstream in("/proc/self/io");
  std::string name;
  long long value = 0;
  while (in >> name >> value)
    if (name == "syscr:") return value;
  return -1;
}

// 10,000 key searches (FindKey, the found row's ID read) in a 100,000-row Paradox table read from its
// file, its rows past the first 32 KB kept on disk: /0 on the primary key (a number), /1 on a text
// field (KOD, one code a row, in an order unrelated to the file's), and /2, the reference, a walk of
// every row in file order reading the same two fields. "reads_per_lookup" counts the reads of the
// process (the rows' windows read back from disk) over the searches; the table's opening and the
// switch to the index are not counted nor timed.
void BM_FindKeyOnDiskRows(benchmark::State& state) {
  TScratch scratch;
  constexpr int kRowCount = 100000;
  constexpr int kLookups = 10000;
  const int mode = static_cast<int>(state.range(0));
  const fs::path file = scratch.Folder / "KODY.DB";
  auto codeOf = [](int64_t id) { return "K" + std::to_string((id * 7919) % kRowCount); };
  {
    TSession session;
    TTable t(session);
    t.SetTableName(file.string());
    t.FieldDefs = {{"ID", TFieldType::Long, 0, 0}, {"KOD", TFieldType::Alpha, 8, 0}, {"NAZEV", TFieldType::Alpha, 40, 0},
                   {"PLOCHA", TFieldType::Number, 0, 0}};
    t.PrimaryKeyFields = 1;
    t.CreateTable();
    t.Open();
    for (int i = 0; i < kRowCount; ++i) {
      t.Insert();
      t.FieldByName("ID").SetAsInteger(i);
      t.FieldByName("KOD").SetAsString(codeOf(i));
      t.FieldByName("NAZEV").SetAsString("Název položky číselníku " + std::to_string(i));
      t.FieldByName("PLOCHA").SetAsFloat(i * 0.25);
      t.Post();
    }
    t.Close();
  }
  std::vector<int64_t> wanted;
  uint32_t seed = 4711;
  for (int i = 0; i < kLookups; ++i) {
    seed = seed * 1103515245u + 12345u;
    wanted.push_back((seed >> 8) % kRowCount);
  }
  long long reads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      TSession session;
      TTable t(session);
      t.SetTableName(file.string());
      t.Open();
      if (mode == 1) t.SetIndexFieldNames("KOD");
      t.First();
      const long long before = ReadCalls();
      state.ResumeTiming();
      int64_t sum = 0;
      if (mode == 2) {
        for (t.First(); !t.Eof(); t.Next()) sum += t.FieldByName("ID").AsInteger() + static_cast<int64_t>(t.FieldByName("KOD").AsString().size());
      } else {
        for (int64_t id : wanted) {
          const bool found = mode == 1 ? t.FindKey({TValue{codeOf(id)}}) : t.FindKey({TValue{id}});
          if (!found || t.FieldByName("ID").AsInteger() != id) state.SkipWithError("a key was not found");
          sum += t.FieldByName("ID").AsInteger();
        }
      }
      benchmark::DoNotOptimize(sum);
      state.PauseTiming();
      reads += ReadCalls() - before;
      t.Close();
    }
    state.ResumeTiming();
  }
  state.counters["reads_per_lookup"] =
      static_cast<double>(reads) / static_cast<double>(state.iterations()) / (mode == 2 ? kRowCount : kLookups);
  state.SetItemsProcessed(state.iterations() * (mode == 2 ? kRowCount : kLookups));
}
BENCHMARK(BM_FindKeyOnDiskRows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A keyed Paradox table of 100,000 rows of 178 bytes (its file about 18 MB; its rows past the first
// 32 KB kept on disk once read) rewritten through a table and closed, as a pass over a large store
// rewrites its tables: /0 every row walked in key order and its values changed, the key kept; /1 every
// row found by its key (FindKey) in an order unrelated to the key's and its values changed; /2 the
// table filled anew with the same rows in an order other than its key's. Counters: "readback_MB", the
// bytes the rows read back from their temporary files from the table's opening to its closing;
// "readback_x", the same as a multiple of the table's file; "readbacks", the reads; "peak_MiB", the
// peak resident memory over the rewrite (the set-up's not counted: run one size a process).
void BM_RewriteKeyedTable(benchmark::State& state) {
  TScratch scratch;
  constexpr int kRowCount = 100000;
  const int mode = static_cast<int>(state.range(0));
  const fs::path file = scratch.Folder / "POROST.DB";
  const std::vector<TFieldDef> fields = {
      {"VAZBA", TFieldType::Long, 0, 0},  {"ID", TFieldType::Long, 0, 0},      {"KOD", TFieldType::Alpha, 8, 0},
      {"NAZEV", TFieldType::Alpha, 60, 0}, {"POPIS", TFieldType::Alpha, 80, 0}, {"PLOCHA", TFieldType::Number, 0, 0},
      {"OBJEM", TFieldType::Number, 0, 0}, {"ZAST", TFieldType::Short, 0, 0},   {"DATUM", TFieldType::Date, 0, 0}};
  // Row i: the link and id of the i-th row in key order; `scrambled` gives the rows of /1 and /2 an
  // order unrelated to that.
  auto vazba = [](int i) { return int64_t{i / 7}; };
  std::vector<int> scrambled(kRowCount);
  for (int i = 0; i < kRowCount; ++i) scrambled[static_cast<std::size_t>(i)] = static_cast<int>((int64_t{i} * 7919) % kRowCount);
  auto fill = [&](TTable& t, int i, double plocha) {
    t.FieldByName("VAZBA").SetAsInteger(vazba(i));
    t.FieldByName("ID").SetAsInteger(i);
    t.FieldByName("KOD").SetAsString("K" + std::to_string(i % 5000));
    t.FieldByName("NAZEV").SetAsString("Porostní skupina " + std::to_string(i) + ", dílec " + std::to_string(i / 7));
    t.FieldByName("POPIS").SetAsString("Smrková tyčovina s příměsí buku, zakmenění 9, zdravotní stav dobrý");
    t.FieldByName("PLOCHA").SetAsFloat(plocha);
    t.FieldByName("OBJEM").SetAsFloat(i * 0.5);
    t.FieldByName("ZAST").SetAsInteger(i % 100);
    t.FieldByName("DATUM").SetAsDate(TDate{2020, 1 + i % 12, 1 + i % 28});
  };
  auto create = [&](TTable& t) {
    t.SetTableName(file.string());
    t.FieldDefs = fields;
    t.PrimaryKeyFields = 2;
    t.CreateTable();
    t.Open();
  };
  double tableBytes = 0, readBack = 0, reads = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      std::error_code ec;
      fs::remove(file, ec);
      fs::remove(fs::path(file).replace_extension(".PX"), ec);
      TSession session;
      TTable t(session);
      create(t);
      for (int i = 0; i < kRowCount; ++i) {
        t.Insert();
        fill(t, i, i * 0.25);
        t.Post();
      }
      t.Close();
    }
    tableBytes = static_cast<double>(fs::file_size(file));
    dozizi::bench::PeakFromHere();
    const TRecordList::TReadBack before = TRecordList::ReadBackSoFar();
    state.ResumeTiming();
    {
      TSession session;
      TTable t(session);
      if (mode == 2) {
        fs::remove(file);
        fs::remove(fs::path(file).replace_extension(".PX"));
        create(t);
        for (int i : scrambled) {
          t.Insert();
          fill(t, i, i * 0.5);
          t.Post();
        }
      } else {
        t.SetTableName(file.string());
        t.Open();
        if (mode == 0) {
          for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.FieldByName("PLOCHA").SetAsFloat(t.FieldByName("PLOCHA").AsFloat() * 2);
            t.Post();
          }
        } else {
          for (int i : scrambled) {
            if (!t.FindKey({TValue{vazba(i)}, TValue{int64_t{i}}})) state.SkipWithError("a key was not found");
            t.Edit();
            t.FieldByName("PLOCHA").SetAsFloat(t.FieldByName("PLOCHA").AsFloat() * 2);
            t.Post();
          }
        }
      }
      t.Close();
    }
    state.PauseTiming();
    const TRecordList::TReadBack after = TRecordList::ReadBackSoFar();
    readBack += static_cast<double>(after.Bytes - before.Bytes);
    reads += static_cast<double>(after.Reads - before.Reads);
    peak = std::max(peak, dozizi::bench::PeakMiB());
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["table_MB"] = tableBytes / 1e6;
  state.counters["readback_MB"] = readBack / n / 1e6;
  state.counters["readback_x"] = readBack / n / tableBytes;
  state.counters["readbacks"] = reads / n;
  state.counters["peak_MiB"] = peak;
  state.SetItemsProcessed(state.iterations() * kRowCount);
}
BENCHMARK(BM_RewriteKeyedTable)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
