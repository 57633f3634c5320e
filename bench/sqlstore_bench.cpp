// sqlstore_bench.cpp — a forest unit written into the IDC or the DUZ database on an SQLite file and read
// back: 500 or 5,000 generated stands (one or two stand groups each, one or two storeys per group, one to
// three species per storey, non-forest and other land on some stands). The second argument is the shape:
// 8, eight stands to a compartment in one subcompartment; 4, the larger shape of a real unit (about four
// stands a compartment in one to three subcompartments of one to three stands, two to four species per
// storey; tests/support/unitshape.h).
//
//   BM_SqlZapis<Idc|Duz>    the header and every compartment appended through the store into an empty
//                           database in one write session, committed;
//   BM_SqlCteni<Idc|Duz>    a walk over every compartment of that database through a reading store
//                           (the database written before the timing starts);
//   BM_SqlCteni<Idc|Duz>Odbc  the same walk with the file reached through the ODBC driver for SQLite,
//                           as README's alias reaches it;
//   BM_SqlSqlite3<Idc|Duz>  the peer of the read: plain sqlite3 selecting the same rows, one prepared
//                           query per table of the unit, every column read by its storage class.
//
// Reported: the time of one run and the process's peak resident memory ("peak_MiB", VmHWM). Run each
// benchmark and size in its own process (--benchmark_filter='BM_SqlZapisIdc/5000/') so the peak belongs
// to it alone. Read and its peer are run in both shapes ('BM_SqlCteniIdc/5000/4/', the size, then the shape).
#include <benchmark/benchmark.h>

#include "peakmemory.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "model/levels/lesnitridy.h"
#include "model/levels/urovne.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/program.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"
#include "support/generatedstore.h"
#include "support/sqlstores.h"

namespace {

namespace fs = std::filesystem;
using namespace dozizi;

// A folder of the process for the databases (and the SQL log, should a row be refused), with the
// model's classes registered; removed at the end of the benchmark.
struct TSqlBenchSlozka {
  fs::path Slozka = fs::temp_directory_path() / ("dozizi-bench-sql-" + std::to_string(::getpid()));
  TSqlBenchSlozka() {
    fs::create_directories(Slozka);
    sys::SetProgramFolder(Slozka);
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    model::RegisterForestClasses(reg);
  }
  ~TSqlBenchSlozka() {
    sys::SetProgramFolder({});
    std::error_code ec;
    fs::remove_all(Slozka, ec);
  }
};

// An empty database file with both schemas.
void PrazdnaSqlDatabaze(const fs::path& soubor) {
  fs::remove(soubor);
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  test::VytvorSchemaIDC(d);
  test::VytvorSchemaDUZ(d);
}

// The generated unit of the shape given (8 or 4, as the benchmarks' second argument).
test::TGenerovanyLes TvarLesa(int stands, int tvar) {
  if (tvar == 4) return {.Stands = stands, .StandsPerCompartment = 0, .MostStandsPerSubcompartment = 3};
  return {.Stands = stands, .StandsPerCompartment = 8};
}

template <class TZdroj>
void ZapisGenerovanyDoSql(const fs::path& soubor, int stands, int tvar = 8) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  test::TGenerovanyZdroj zdroj = test::GenerovanyLes("les", TvarLesa(stands, tvar));
  model::TLHC lhc;
  zdroj.NactiHlavicku(lhc);
  TZdroj cil(d, stores::TRezimOtevreni::Zapis, 4711, 1);
  cil.UlozHlavicku(lhc);
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) {
    cil.PridejOddeleni(*lhc.GetOddeleni());
    lhc.GetOddeleniMN()->FreeAll();
  }
  cil.Commit();
}

template <class TZdroj>
void BenchSqlZapis(benchmark::State& state) {
  const int stands = static_cast<int>(state.range(0));
  TSqlBenchSlozka slozka;
  const fs::path soubor = slozka.Slozka / "sql.sqlite";
  for (auto _ : state) {
    state.PauseTiming();
    PrazdnaSqlDatabaze(soubor);
    state.ResumeTiming();
    ZapisGenerovanyDoSql<TZdroj>(soubor, stands);
  }
  state.counters["peak_MiB"] = bench::PeakMiB();
}

// `odbc`: the file reached as README's ODBC alias reaches it (the ODBC driver for SQLite).
template <class TZdroj>
void BenchSqlCteni(benchmark::State& state, bool odbc = false) {
  const int stands = static_cast<int>(state.range(0));
  TSqlBenchSlozka slozka;
  const fs::path soubor = slozka.Slozka / "sql.sqlite";
  PrazdnaSqlDatabaze(soubor);
  ZapisGenerovanyDoSql<TZdroj>(soubor, stands, static_cast<int>(state.range(1)));
  long long nacteno = 0;
  for (auto _ : state) {
    db::TSqlDatabase d;
    if (odbc) d.Connect({db::TSqlAlias::TKind::Odbc, "DRIVER=SQLite3;Database=" + soubor.string()});
    else d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    TZdroj cteni(d, stores::TRezimOtevreni::Cteni, 4711, 1);
    model::TLHC lhc;
    cteni.NactiHlavicku(lhc);
    cteni.NaZacatekOddeleni();
    while (cteni.NactiDalsiOddeleni(lhc)) {
      ++nacteno;
      lhc.GetOddeleniMN()->FreeAll();
    }
  }
  state.counters["compartments_read"] = static_cast<double>(nacteno) / static_cast<double>(state.iterations());
  state.counters["peak_MiB"] = bench::PeakMiB();
}

// The rows of one table of the unit as plain sqlite3 reads them: every value copied out by its class.
long long Sqlite3Tabulka(sqlite3* conn, const std::string& sql, const std::vector<long long>& klic) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(conn, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(conn));
  for (std::size_t i = 0; i < klic.size(); ++i) sqlite3_bind_int64(st, static_cast<int>(i + 1), klic[i]);
  long long radku = 0;
  std::string text;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++radku;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
        case SQLITE_TEXT:
          text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                      static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
          benchmark::DoNotOptimize(text);
          break;
        default: break;
      }
    }
  }
  sqlite3_finalize(st);
  return radku;
}

template <class TZdroj>
void BenchSqlSqlite3(benchmark::State& state, const std::vector<std::string>& tabulky, const std::string& filtr,
                     const std::vector<long long>& klic) {
  const int stands = static_cast<int>(state.range(0));
  TSqlBenchSlozka slozka;
  const fs::path soubor = slozka.Slozka / "sql.sqlite";
  PrazdnaSqlDatabaze(soubor);
  ZapisGenerovanyDoSql<TZdroj>(soubor, stands, static_cast<int>(state.range(1)));
  long long radku = 0;
  for (auto _ : state) {
    sqlite3* conn = nullptr;
    sqlite3_open_v2(soubor.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
    for (const std::string& t : tabulky) radku += Sqlite3Tabulka(conn, "select * from " + t + " where " + filtr, klic);
    sqlite3_close(conn);
  }
  state.counters["rows_read"] = static_cast<double>(radku) / static_cast<double>(state.iterations());
  state.counters["peak_MiB"] = bench::PeakMiB();
}

void BM_SqlZapisIdc(benchmark::State& state) { BenchSqlZapis<stores::sql::TZdrojIDC>(state); }
void BM_SqlZapisDuz(benchmark::State& state) { BenchSqlZapis<stores::sql::TZdrojDUZ>(state); }
void BM_SqlCteniIdc(benchmark::State& state) { BenchSqlCteni<stores::sql::TZdrojIDC>(state); }
void BM_SqlCteniDuz(benchmark::State& state) { BenchSqlCteni<stores::sql::TZdrojDUZ>(state); }
void BM_SqlCteniIdcOdbc(benchmark::State& state) { BenchSqlCteni<stores::sql::TZdrojIDC>(state, true); }
void BM_SqlCteniDuzOdbc(benchmark::State& state) { BenchSqlCteni<stores::sql::TZdrojDUZ>(state, true); }
void BM_SqlSqlite3Idc(benchmark::State& state) {
  BenchSqlSqlite3<stores::sql::TZdrojIDC>(
      state,
      {"LHC", "POROST", "POROST_SKUP", "PREKRYV", "PS_V_KU", "ETAZ", "DREVINA", "SKODY", "DREV_ZALES", "BEZLESI",
       "JINE_POZ"},
      "LHC_KOD=? and LHC_KOD_ID=?", {4711, 1});
}
void BM_SqlSqlite3Duz(benchmark::State& state) {
  BenchSqlSqlite3<stores::sql::TZdrojDUZ>(
      state,
      {"T_LHC", "T_ODD", "T_DIL", "T_POR", "T_PSK", "T_ETAZ", "T_DREVIN", "T_POSKOZ", "T_ZAL_DR", "T_ZVS", "T_KATEG",
       "T_BZL", "T_JP"},
      "LHC_ID=?", {1});
}

BENCHMARK(BM_SqlZapisIdc)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqlZapisDuz)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
// The read and its peer: 500 and 5,000 stands in each shape.
void TvaryCteni(benchmark::internal::Benchmark* b) {
  for (const int tvar : {8, 4})
    for (const int stands : {500, 5000}) b->Args({stands, tvar});
}
BENCHMARK(BM_SqlCteniIdc)->Apply(TvaryCteni)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqlCteniDuz)->Apply(TvaryCteni)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqlCteniIdcOdbc)->Apply(TvaryCteni)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqlCteniDuzOdbc)->Apply(TvaryCteni)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqlSqlite3Idc)->Apply(TvaryCteni)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqlSqlite3Duz)->Apply(TvaryCteni)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
