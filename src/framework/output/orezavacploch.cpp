// orezavacploch.cpp — the integer polygon clipper (see orezavacploch.h).
#include "framework/output/orezavacploch.h"

#include <cassert>
#include <new>
#include <utility>

namespace dozizi::framework {

// Clips a polygon to a rectangle one border at a time, in the Sutherland-Hodgman manner. The
// constructor records which borders some point lies beyond, and Orezavej runs a pass only for
// those. Each pass reads FPole1, builds FPole2 and swaps them, so the next pass, and finally the
// caller, finds the result in FPole1.
TOrezavacPloch::TOrezavacPloch(const TIntRect& rect, std::vector<TIntPoint> points)
    : MinX(rect.Left), MinY(rect.Top), MaxX(rect.Right), MaxY(rect.Bottom), FPole1(std::move(points)) {
  for (const TIntPoint& p : FPole1) {
    PodMinX = PodMinX || p.X < MinX;
    PodMinY = PodMinY || p.Y < MinY;
    NadMaxX = NadMaxX || p.X > MaxX;
    NadMaxY = NadMaxY || p.Y > MaxY;
  }
}

// Points exactly on a border count as inside, matching the strict comparisons in the constructor.
bool TOrezavacPloch::IsInside(TBorder border, const TIntPoint& p) const {
  switch (border) {
    case TBorder::Left: return p.X >= MinX;
    case TBorder::Top: return p.Y >= MinY;
    case TBorder::Right: return p.X <= MaxX;
    case TBorder::Bottom: return p.Y <= MaxY;
  }
  return true;
}

TIntPoint TOrezavacPloch::Crossing(TBorder border, const TIntPoint& p, const TIntPoint& c) const {
  // p and c lie on different sides of the border, so the divisor is never 0.
  const long double xp = p.X, yp = p.Y, xc = c.X, yc = c.Y;
  // With MinX = 0, the edge from (-10, 0) to (10, 20) gives 0 + 10 * 20 / 20 = 10, so the point
  // (0, 10). The long double operands keep coordinate differences from overflowing 32 bits.
  auto atX = [&](std::int32_t bx) {
    return TIntPoint{bx, RoundToInt32(static_cast<double>(yp + (bx - xp) * (yc - yp) / (xc - xp)))};
  };
  auto atY = [&](std::int32_t by, std::int32_t placed) {
    return TIntPoint{RoundToInt32(static_cast<double>(xp + (by - yp) * (xc - xp) / (yc - yp))), placed};
  };
  switch (border) {
    case TBorder::Left: return atX(MinX);
    case TBorder::Right: return atX(MaxX);
    case TBorder::Top: return atY(MinY, MinY);
    // X is computed at MaxY but the point is placed one row lower; the test keeps INT32_MAX from
    // overflowing.
    case TBorder::Bottom: return atY(MaxY, MaxY == INT32_MAX ? MaxY : MaxY + 1);
  }
  return c;
}

void TOrezavacPloch::Pass(TBorder border) {
  FPole2.clear();
  FPole2.reserve(FPole1.size() * 2 + 1);
  const std::size_t n = FPole1.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TIntPoint& c = FPole1[i];
    // The first point's predecessor is the last one, so the closing edge is clipped as well.
    const TIntPoint& p = FPole1[i == 0 ? n - 1 : i - 1];
    const bool cIn = IsInside(border, c), pIn = IsInside(border, p);
    if (!cIn) {
      if (pIn) FPole2.push_back(Crossing(border, p, c));
    } else {
      // The entry crossing must precede the point itself to keep the outline in order.
      if (!pIn) FPole2.push_back(Crossing(border, p, c));
      FPole2.push_back(c);
    }
  }
  // Repeats the first point at the end to close the outline. Each input point adds at most two
  // points, hence the bound 2 * n + 1.
  if (FPole2.size() > 2 && FPole2.front() != FPole2.back()) FPole2.push_back(FPole2.front());
  assert(FPole2.size() <= 2 * n + 1);   // invariant (1)
  std::swap(FPole1, FPole2);
}

void TOrezavacPloch::Orezavej() {
  if (MaloMista) return;
  try {
    const std::pair<bool, TBorder> passes[] = {
        {PodMinX, TBorder::Left}, {PodMinY, TBorder::Top}, {NadMaxX, TBorder::Right}, {NadMaxY, TBorder::Bottom}};
    for (const auto& [needed, border] : passes) {
      if (!needed) continue;
      if (FPole1.empty()) break;
      Pass(border);
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory leaves an empty polygon instead of a half-clipped one, and the flag
    // makes later calls return at once.
    MaloMista = true;
    FPole1.clear();
  }
  FPole2.clear();
}

}  // namespace dozizi::framework
