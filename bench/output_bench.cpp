// output_bench.cpp — polygon clipping, point in polygon, drawing an area with holes and slanted lines
// on a bitmap.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "framework/output/device.h"
#include "framework/output/geometry.h"
#include "framework/output/orezavacploch.h"
#include "framework/output/planegeometry.h"

namespace {

using namespace dozizi::framework;

// A ring of n points around (cx, cy) at radius r with a wavy boundary, as a compartment outline is.
std::vector<TDoubleCoord> Star(int n, double cx, double cy, double r) {
  std::vector<TDoubleCoord> v;
  v.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // The radius swings by 5 % in seven waves and steps out by 0, 1 or 2 % from point to point, so
    // r = 700 gives 665 to 749. The first point is not repeated at the end.
    const double a = 2 * std::numbers::pi * i / n, rr = r * (1 + 0.05 * std::sin(7 * a) + 0.01 * (i % 3));
    v.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  return v;
}

void BM_ClipRing(benchmark::State& state) {
  std::vector<TIntPoint> ring;
  // Corners of the 1000-unit square lie 707 from the centre: the outline passes inside two of them
  // (about 675 to 689) and outside the other two. With 100,000 points the angle advances only 0.04
  // units along the outline, so many points share integer coordinates.
  for (const TDoubleCoord& p : Star(static_cast<int>(state.range(0)), 500, 500, 700))
    ring.push_back({static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y)});
  for (auto _ : state) {
    // Built anew in each pass, so construction is timed too.
    TOrezavacPloch clipper({0, 0, 1000, 1000}, ring);
    clipper.Orezavej();
    benchmark::DoNotOptimize(clipper.Vysledek().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClipRing)->Arg(1000)->Arg(100000);

void BM_PointInPolygon(benchmark::State& state) {
  const std::vector<TDoubleCoord> ring = Star(static_cast<int>(state.range(0)), 0, 0, 100);
  double x = -60;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PointInPolygon(ring, x, 3));
    // x sweeps from -60 to just past 60 at y = 3, well within the smallest radius of 95: every
    // query is a hit.
    x = x > 60 ? -60 : x + 0.7;
  }
}
BENCHMARK(BM_PointInPolygon)->Arg(100)->Arg(10000);

void BM_DrawAreaWithHoles(benchmark::State& state) {
  TBitmapDevice device;
  device.SetBitmap(std::make_unique<TBitmap>(1000, 1000));
  device.Projection()->ChangeProjectionByRect({0, 0, 1000, 1000}, device.Page());
  TAreaElement area;
  for (const TDoubleCoord& p : Star(static_cast<int>(state.range(0)), 500, 500, 600)) area.AddXY(p.X, p.Y);
  area.ResetAndUpdate();
  // Centres run from x = 300 to 660 in steps of 40; a hole is at most about 32 wide, so neighbours
  // never touch.
  for (int h = 0; h < 10; ++h) {
    auto* hole = new TAreaElement();
    for (const TDoubleCoord& p : Star(100, 300 + 40 * h, 500, 15)) hole->AddXY(p.X, p.Y);
    hole->ResetAndUpdate();
    area.AddHole(hole);
  }
  for (auto _ : state) device.PolyPolygon(&area);
}
BENCHMARK(BM_DrawAreaWithHoles)->Arg(1000)->Arg(20000);

// 1000 slanted lines of the given pen width across a 1000 × 1000 bitmap, 32-bit (0) or 24-bit (1).
void BM_DrawSlantedLines(benchmark::State& state) {
  TBitmapDevice device;
  device.SetBitmap(std::make_unique<TBitmap>(1000, 1000, state.range(0) == 0 ? TPixelFormat::Rgb32 : TPixelFormat::Rgb24));
  device.Projection()->ChangeProjectionByRect({0, 0, 1000, 1000}, device.Page());
  device.GetPen()->Width = static_cast<std::int32_t>(state.range(1));
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) {
      device.MoveTo(i, 3);
      device.LineTo(997 - i * 0.7, 996);
    }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrawSlantedLines)->ArgNames({"format", "width"})->Args({0, 1})->Args({1, 1})->Args({0, 3})->Args({1, 3});

}  // namespace

