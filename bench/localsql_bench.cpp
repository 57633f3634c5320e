// localsql_bench.cpp — local SQL as the stores use it: one SELECT per compartment on a unit's stand
// table (100,000 rows, 1,000 compartments), with the table closed and with it held open by a TTable,
// and the first statement of a session, which loads the table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

namespace {

using namespace dozizi::db;
namespace fs = std::filesystem;

constexpr int kRows = 100000;
constexpr int kCompartments = 1000;

// A Paradox stand table: compartment, subcompartment, stand, stand group, area, a note.
struct TStandTable {
  // `backdate`: the table's file time is put ten minutes back, as a unit's tables stand when its
  // stores run; else it stays as this session has just written it.
  explicit TStandTable(bool backdate = true) : Folder(fs::temp_directory_path() / ("dozizi-bench-sql-" + std::to_string(::getpid()))) {
    fs::create_directories(Folder);
    TTable t(Session);
    t.SetTableName((Folder / "PS.DB").string());
    t.FieldDefs = {{"ID", TFieldType::Long, 0, 0},          {"ODDELENI", TFieldType::Short, 0, 0},
                   {"DILEC", TFieldType::Alpha, 1, 0},      {"POROST", TFieldType::Alpha, 1, 0},
                   {"SKUPINA", TFieldType::Alpha, 20, 0},   {"PLOCHA", TFieldType::Number, 0, 0},
                   {"POZNAMKA", TFieldType::Alpha, 40, 0}};
    t.PrimaryKeyFields = 1;
    t.CreateTable();
    t.Open();
    for (int i = 0; i < kRows; ++i) {
      t.Append();
      t.FieldByName("ID").SetAsInteger(i + 1);
      t.FieldByName("ODDELENI").SetAsInteger(i % kCompartments + 1);
      t.FieldByName("DILEC").SetAsString(std::string(1, static_cast<char>('a' + i / kCompartments % 26)));
      t.FieldByName("POROST").SetAsString(std::to_string(i % 9 + 1));
      t.FieldByName("SKUPINA").SetAsString(std::to_string(i % 7));
      t.FieldByName("PLOCHA").SetAsFloat(0.25 * (i % 40));
      t.FieldByName("POZNAMKA").SetAsString("porost " + std::to_string(i));
      t.Post();
    }
    t.Close();
    if (backdate) fs::last_write_time(Folder / "PS.DB", fs::last_write_time(Folder / "PS.DB") - std::chrono::minutes(10));
  }
  ~TStandTable() { fs::remove_all(Folder); }
  TSession Session;
  fs::path Folder;
};

void RunCompartmentSelects(benchmark::State& state, TStandTable& f) {
  TQuery q(f.Session);
  q.DatabaseName = f.Folder.string();
  q.SQL = {"select DILEC, POROST, SKUPINA, PLOCHA from PS", "where ODDELENI = :odd", "order by DILEC, POROST"};
  int compartment = 0;
  int64_t rows = 0;
  for (auto _ : state) {
    q.SetParam("odd", TValue{static_cast<int64_t>(compartment + 1)});
    q.Open();
    rows += q.RecordCount();
    q.Close();
    compartment = (compartment + 1) % kCompartments;
  }
  benchmark::DoNotOptimize(rows);
  state.SetItemsProcessed(state.iterations());
}

void BM_CompartmentSelectTableClosed(benchmark::State& state) {
  TStandTable f;
  RunCompartmentSelects(state, f);
}
BENCHMARK(BM_CompartmentSelectTableClosed)->Unit(benchmark::kMicrosecond);

void BM_CompartmentSelectTableOpen(benchmark::State& state) {
  TStandTable f;
  TTable open(f.Session);
  open.SetTableName((f.Folder / "PS.DB").string());
  open.Open();
  RunCompartmentSelects(state, f);
}
BENCHMARK(BM_CompartmentSelectTableOpen)->Unit(benchmark::kMicrosecond);

// An UPDATE per compartment on a dBase area table of 100,000 rows held open (written record by record).
void BM_CompartmentUpdateDbaseTableOpen(benchmark::State& state) {
  TStandTable f;
  {
    TTable t(f.Session);
    t.SetTableName((f.Folder / "P0110.DBF").string());
    t.FieldDefs = {{"ODDELENI", TFieldType::Long, 4, 0}, {"SKUPINA", TFieldType::Alpha, 20, 0}};
    t.CreateTable();
    t.Open();
    for (int i = 0; i < kRows; ++i) {
      t.Append();
      t.FieldByName("ODDELENI").SetAsInteger(i % kCompartments + 1);
      t.Post();
    }
    t.Close();
  }
  TTable open(f.Session);
  open.SetTableName((f.Folder / "P0110.DBF").string());
  open.Open();
  TQuery q(f.Session);
  q.DatabaseName = f.Folder.string();
  q.SQL = {"update P0110 set SKUPINA = :s where ODDELENI = :odd"};
  int compartment = 0;
  for (auto _ : state) {
    q.SetParam("odd", TValue{static_cast<int64_t>(compartment + 1)});
    q.SetParam("s", TValue{std::to_string(state.iterations())});
    q.ExecSQL();
    compartment = (compartment + 1) % kCompartments;
  }
}
BENCHMARK(BM_CompartmentUpdateDbaseTableOpen)->Unit(benchmark::kMillisecond);

// The first statement of a session: the table is loaded and indexed once.
void BM_FirstCompartmentSelectOfASession(benchmark::State& state) {
  TStandTable f;
  for (auto _ : state) {
    TSession session;
    TQuery q(session);
    q.DatabaseName = f.Folder.string();
    q.SQL = {"select DILEC, POROST from PS where ODDELENI = :odd"};
    q.SetParam("odd", TValue{int64_t{5}});
    q.Open();
    benchmark::DoNotOptimize(q.RecordCount());
  }
}
BENCHMARK(BM_FirstCompartmentSelectOfASession)->Unit(benchmark::kMillisecond);

// One table written, then ten per-compartment statements on the 100,000-row stand table, which this
// session itself wrote a moment before: what a store's pass does for each compartment. The written
// table is the compartments' dBase table (1,000 rows, an UPDATE written record by record); the stand
// table is loaded by the first statement before the timing and serves every statement after it,
// its file being unchanged.
void BM_WriteThenTenCompartmentSelects(benchmark::State& state) {
  TStandTable f(false);
  {
    TTable t(f.Session);
    t.SetTableName((f.Folder / "ODD.DBF").string());
    t.FieldDefs = {{"ODDELENI", TFieldType::Long, 4, 0}, {"STAV", TFieldType::Alpha, 20, 0}};
    t.CreateTable();
    t.Open();
    for (int i = 0; i < kCompartments; ++i) {
      t.Append();
      t.FieldByName("ODDELENI").SetAsInteger(i + 1);
      t.Post();
    }
    t.Close();
  }
  TQuery write(f.Session), select(f.Session);
  write.DatabaseName = select.DatabaseName = f.Folder.string();
  write.SQL = {"update ODD set STAV = :s where ODDELENI = :odd"};
  select.SQL = {"select DILEC, POROST, SKUPINA, PLOCHA from PS", "where ODDELENI = :odd", "order by DILEC, POROST"};
  select.SetParam("odd", TValue{int64_t{1}});
  select.Open();   // the session's first statement on the table loads it
  select.Close();
  int compartment = 0;
  int64_t rows = 0;
  for (auto _ : state) {
    write.SetParam("odd", TValue{static_cast<int64_t>(compartment + 1)});
    write.SetParam("s", TValue{std::to_string(state.iterations())});
    write.ExecSQL();
    for (int i = 0; i < 10; ++i) {
      select.SetParam("odd", TValue{static_cast<int64_t>((compartment + i) % kCompartments + 1)});
      select.Open();
      rows += select.RecordCount();
      select.Close();
    }
    compartment = (compartment + 10) % kCompartments;
  }
  benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_WriteThenTenCompartmentSelects)->Unit(benchmark::kMillisecond);

// The same with the stand table itself written: an UPDATE of one compartment's stands (the whole
// Paradox table rewritten and synced to disk), then ten statements on it, which the write leaves
// current.
void BM_WriteStandTableThenTenCompartmentSelects(benchmark::State& state) {
  TStandTable f(false);
  TQuery write(f.Session), select(f.Session);
  write.DatabaseName = select.DatabaseName = f.Folder.string();
  write.SQL = {"update PS set SKUPINA = :s where ODDELENI = :odd"};
  select.SQL = {"select DILEC, POROST, SKUPINA, PLOCHA from PS", "where ODDELENI = :odd", "order by DILEC, POROST"};
  int compartment = 0;
  int64_t rows = 0;
  for (auto _ : state) {
    write.SetParam("odd", TValue{static_cast<int64_t>(compartment + 1)});
    write.SetParam("s", TValue{std::to_string(state.iterations() % 7)});
    write.ExecSQL();
    for (int i = 0; i < 10; ++i) {
      select.SetParam("odd", TValue{static_cast<int64_t>((compartment + i) % kCompartments + 1)});
      select.Open();
      rows += select.RecordCount();
      select.Close();
    }
    compartment = (compartment + 10) % kCompartments;
  }
  benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_WriteStandTableThenTenCompartmentSelects)->Unit(benchmark::kMillisecond);

}  // namespace
