// mensuration_bench.cpp — stand volumes of 100,000 species rows, by the yield fits and by the
// volume tables.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/volumetables.h"
#include "common/yield.h"
#include "platform/sys/program.h"

namespace {

using namespace dozizi;

// The rows do not own zkratka: it points at the string literals in kSpecies, which live as long as
// the process.
struct TSpeciesRow {
  const char* zkratka;
  int vek;
  double d;   // mean diameter (cm)
  double h;   // mean height (m)
};

// 100,000 species rows of a forest unit: the common species, ages 10–160, diameters and heights of
// such stands (a few outside the fits' valid range, as real data has).
const std::vector<TSpeciesRow>& Rows() {
  // Built on the first call and kept for the process. Both benchmarks call Rows() before their
  // timed loops, so the generation is not measured and both work on the same rows.
  static const std::vector<TSpeciesRow> rows = [] {
    static constexpr std::array<const char*, 16> kSpecies = {"SM", "BO", "MD", "JD", "DB", "BK", "JS", "BR",
                                                             "OL", "TP", "HB", "AK", "DG", "KR", "SMP", "pin"};
    // The fixed seed makes runs of the same build draw the same rows, so their timings can be
    // compared.
    std::mt19937 rng(20);
    std::uniform_int_distribution<int> species(0, kSpecies.size() - 1), age(10, 160);
    std::vector<TSpeciesRow> out;
    out.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
      const int vek = age(rng);
      // Age 100 at i = 0 gives h = 28 and d = 34. Over all ages h stays within 5.5 to 49 and d
      // within 7 to 62, inside the grid that WriteVolumeTables writes (h 4 to 50, d 4 to 80).
      const double h = 3 + vek * 0.25 + (i % 7);
      const double d = 4 + vek * 0.3 + (i % 11);
      out.push_back({kSpecies[species(rng)], vek, d, h});
    }
    return out;
  }();
  return rows;
}

// Takes only species, diameter and height from each row; the age is used by the table benchmark
// alone.
void BM_TabulkoveObjemy100k(benchmark::State& state) {
  const auto& rows = Rows();
  for (auto _ : state) {
    double total = 0;
    for (const TSpeciesRow& r : rows) total += common::TabulkoveObjemy(r.zkratka, r.d, r.h).zasobaHa;
    benchmark::DoNotOptimize(total);
  }
  // Counts rows, not passes, so the reported rate is species rows per second.
  state.SetItemsProcessed(state.iterations() * rows.size());
}
BENCHMARK(BM_TabulkoveObjemy100k)->Unit(benchmark::kMillisecond);

// Volume tables for every species of the rows, written once into a temporary program folder.
void WriteVolumeTables(const std::filesystem::path& home) {
  const auto dir = home / "ObjULT";
  std::filesystem::create_directories(dir);
  // SMP is mapped to SM, so the loop below writes no HT file for it. The temporary stream closes
  // at the end of the statement, which puts the text on disk before anything reads it.
  std::ofstream(dir / "ULT_Dreviny.txt") << "SM=SM\nBO=BO\nMD=MD\nJD=JD\nDB=DB\nBK=BK\nJS=JS\nBR=BR\nOL=OL\n"
                                            "TP=TP\nHB=HB\nAK=AK\nDG=DG\nSMP=SM\n";
  std::string header = "d";
  // Gives 24 height columns. The loops that fill the rows must keep the same bounds and step, or
  // the values no longer stand under their heights.
  for (int h = 4; h <= 50; h += 2) header += "\t" + std::to_string(h);
  std::ofstream vv(dir / "HT_VV.txt");
  vv << header << "\n";
  for (const char* t : {"SM", "BO_41", "BO_81", "MD", "JD_41", "JD_81", "JD_121", "DB", "BK", "JS", "BR", "OL",
                        "TP", "HB", "AK", "DG"}) {
    vv << t;
    for (int h = 4; h <= 50; h += 2) vv << "\t" << h * 55;
    vv << "\n";
    std::ofstream table(dir / ("HT_" + std::string(t) + ".txt"));
    table << header << "\n";
    for (int d = 4; d <= 80; d += 2) {
      table << d;
      // A cylinder's volume from d in cm and h in m, times 0.45, in hundredths and rounded to the
      // nearest whole: d = 30 and h = 20 give 63.6, written as 64.
      for (int h = 4; h <= 50; h += 2) table << "\t" << static_cast<int>(0.45 * h * d * d * 3.14159 / 40000 * 100 + 0.5);
      table << "\n";
    }
  }
}

void BM_ObjemDleTabulek100k(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / ("dozizi_bench_" + std::to_string(::getpid()));
  WriteVolumeTables(home);
  // The folder is filled and set before the tables are loaded; all of this stays outside the timed
  // loop.
  sys::SetProgramFolder(home);
  common::NactiObjemoveTabulky();
  const auto& rows = Rows();
  for (auto _ : state) {
    double total = 0;
    int status = 0;
    for (const TSpeciesRow& r : rows) total += common::ObjemDleTabulek(r.zkratka, r.vek, status, r.d, r.h);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * rows.size());
  // Reset before the removal, so that the program folder never names a deleted directory.
  sys::SetProgramFolder({});
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_ObjemDleTabulek100k)->Unit(benchmark::kMillisecond);

}  // namespace
