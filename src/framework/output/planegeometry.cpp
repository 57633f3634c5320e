// planegeometry.cpp — plane-geometry routines and the integer line clipper (see planegeometry.h).
#include "framework/output/planegeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace dozizi::framework {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBoxTolerance = 0.0001;
constexpr double kLineTolerance = 1e-9;
}  // namespace

double Azimuth(double dy, double dx) {
  double a = 0;
  if (dy != 0)
    a = std::atan(dx / dy);
  else if (dx != 0)
    a = dx > 0 ? kPi / 2 : -kPi / 2;
  a += dy < 0 ? kPi : 2 * kPi;
  if (a > 2 * kPi) a -= 2 * kPi;
  return a;
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

bool IsNear(double x1, double y1, double x2, double y2, double tolerance) {
  if (std::fabs(x1 - x2) > tolerance || std::fabs(y1 - y2) > tolerance) return false;
  return Distance(x1, y1, x2, y2) <= tolerance;
}

TDoubleCoord PointAlong(double x1, double y1, double x2, double y2, double length, double grid) {
  TDoubleCoord p{x2, y2};
  const double d = Distance(x1, y1, x2, y2);
  if (d > 0 && d > length) p = {x1 + (x2 - x1) * length / d, y1 + (y2 - y1) * length / d};
  if (grid != 0) {
    p.X = std::nearbyint(p.X / grid) * grid;
    p.Y = std::nearbyint(p.Y / grid) * grid;
  }
  return p;
}

TDoubleCoord PerpendicularFoot(double ax, double ay, double bx, double by, double qx, double qy) {
  if (std::fabs(bx - ax) < kLineTolerance) return {ax, qy};
  if (std::fabs(by - ay) < kLineTolerance) return {qx, ay};
  const double k = (by - ay) / (bx - ax);
  // The line y = ay + k(x − ax) meets its normal y = qy − (x − qx)/k.
  const double x = (qy - ay + k * ax + qx / k) / (k + 1 / k);
  return {x, ay + k * (x - ax)};
}

bool InSegmentBox(double px, double py, double ax, double ay, double bx, double by) {
  OrderPair(ax, bx);
  OrderPair(ay, by);
  auto within = [](double p, double low, double high) {
    return (p > low || std::fabs(p - low) < kBoxTolerance) && (p < high || std::fabs(p - high) < kBoxTolerance);
  };
  return within(px, ax, bx) && within(py, ay, by);
}

bool PointOnSegment(double px, double py, double ax, double ay, double bx, double by) {
  if (!InSegmentBox(px, py, ax, ay, bx, by)) return false;
  if (std::fabs(bx - ax) < kLineTolerance) return std::fabs(px - ax) < kLineTolerance;
  return std::fabs((py - ay) - (by - ay) / (bx - ax) * (px - ax)) < kLineTolerance;
}

TFootOnSegment FootOnSegment(double qx, double qy, double ax, double ay, double bx, double by) {
  TFootOnSegment r;
  r.Foot = PerpendicularFoot(ax, ay, bx, by, qx, qy);
  r.OnSegment = InSegmentBox(r.Foot.X, r.Foot.Y, ax, ay, bx, by);
  r.Distance = Distance(qx, qy, r.Foot.X, r.Foot.Y);
  return r;
}

TSegmentsIntersection SegmentsIntersection(TDoubleCoord a1, TDoubleCoord a2, TDoubleCoord b1,
                                           TDoubleCoord b2) {
  TSegmentsIntersection r;
  // Everything relative to a1, for precision with large map coordinates.
  const TDoubleCoord o = a1;
  a1 = {0, 0};
  a2 = {a2.X - o.X, a2.Y - o.Y};
  b1 = {b1.X - o.X, b1.Y - o.Y};
  b2 = {b2.X - o.X, b2.Y - o.Y};
  const bool hor1 = std::fabs(a1.Y - a2.Y) <= 1e-20;
  const bool hor2 = std::fabs(b1.Y - b2.Y) <= 1e-20;
  // A non-horizontal segment as x = k·y + q.
  auto kq = [](TDoubleCoord p1, TDoubleCoord p2) {
    return std::pair{(p1.X - p2.X) / (p1.Y - p2.Y), (p1.Y * p2.X - p2.Y * p1.X) / (p1.Y - p2.Y)};
  };
  if (hor1 && hor2) {
    r.Parallel = true;
    return r;
  }
  if (hor1) {
    auto [k2, q2] = kq(b1, b2);
    r.Point = {k2 * a1.Y + q2, a1.Y};
  } else if (hor2) {
    auto [k1, q1] = kq(a1, a2);
    r.Point = {k1 * b1.Y + q1, b1.Y};
  } else {
    auto [k1, q1] = kq(a1, a2);
    auto [k2, q2] = kq(b1, b2);
    const double d = k1 - k2;
    if (std::fabs(d) > 1e17 || std::fabs(q2 - q1) >= std::fabs(1e20 * d) ||
        std::fabs(k1 * q2 - k2 * q1) >= std::fabs(1e20 * d)) {
      r.Parallel = true;
      return r;
    }
    r.Point = {(k1 * q2 - k2 * q1) / d, (q2 - q1) / d};
  }
  auto between = [](double v, double e1, double e2) {
    OrderPair(e1, e2);
    return v >= e1 && v <= e2;
  };
  r.OnFirst = hor1 ? between(r.Point.X, a1.X, a2.X) : between(r.Point.Y, a1.Y, a2.Y);
  r.OnSecond = hor2 ? between(r.Point.X, b1.X, b2.X) : between(r.Point.Y, b1.Y, b2.Y);
  r.Point = {r.Point.X + o.X, r.Point.Y + o.Y};
  return r;
}

bool PointInPolygon(std::span<const TDoubleCoord> v, double x, double y) {
  const std::size_t n = v.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const TDoubleCoord& a = v[i];
    const TDoubleCoord& b = v[(i + 1) % n];
    if (PointOnSegment(x, y, a.X, a.Y, b.X, b.Y)) return false;
  }
  auto side = [y](const TDoubleCoord& p) { return p.Y > y ? 1 : (p.Y < y ? -1 : 0); };
  // Start the walk at a vertex off the ray, so that no run of vertices on the ray is cut in two.
  std::size_t start = n;
  for (std::size_t i = 0; i < n; ++i)
    if (side(v[i]) != 0) {
      start = i;
      break;
    }
  if (start == n) return false;   // every vertex on the ray: the ring has no inside
  int crossings = 0;
  std::size_t i = 0;   // steps walked from start
  while (i < n) {
    const TDoubleCoord& a = v[(start + i) % n];
    const TDoubleCoord& b = v[(start + i + 1) % n];
    if (side(b) != 0) {
      if (side(a) != side(b) && !(a.X < x && b.X < x)) {
        const TSegmentsIntersection s = SegmentsIntersection(a, b, {x, y}, {1e20, y});
        if (!s.Parallel && s.OnFirst && s.OnSecond) ++crossings;
      }
      ++i;
      continue;
    }
    // b starts a run of vertices on the ray; find the first vertex after it that is off the ray.
    std::size_t j = i + 1;
    while (side(v[(start + j) % n]) == 0) ++j;
    const TDoubleCoord& after = v[(start + j) % n];
    // A run wholly right of the point (it cannot straddle it: the point would be on an edge).
    if (b.X > x && side(a) != side(after)) ++crossings;
    i = j;
  }
  return crossings % 2 == 1;
}

void OrderPair(double& a, double& b) {
  if (a > b) std::swap(a, b);
}

int Outcode(const TIntRect& r, std::int32_t x, std::int32_t y) {
  int code = 0;
  if (x < r.Left)
    code |= 1;
  else if (x > r.Right)
    code |= 2;
  if (y > r.Bottom)
    code |= 4;
  else if (y < r.Top)
    code |= 8;
  return code;
}

TSegmentClass ClassifySegment(const TIntRect& r, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                              std::int32_t y2) {
  const int c1 = Outcode(r, x1, y1), c2 = Outcode(r, x2, y2);
  TSegmentClass s;
  if (c1 == 0 && c2 == 0)
    s.Inside = true;
  else if ((c1 & c2) == 0)
    s.Partial = true;
  return s;
}

std::optional<TClippedSegment> ClipSegment(const TIntRect& r, std::int32_t ix1, std::int32_t iy1,
                                           std::int32_t ix2, std::int32_t iy2) {
  double x1 = ix1, y1 = iy1, x2 = ix2, y2 = iy2;
  // Each round moves one end onto one border; four borders per end bound the work. Rounding could
  // otherwise keep a nearly tangent segment bouncing forever.
  for (int round = 0; round < 16; ++round) {
    int c1 = Outcode(r, RoundToInt32(x1), RoundToInt32(y1));
    int c2 = Outcode(r, RoundToInt32(x2), RoundToInt32(y2));
    if (c1 == 0 && c2 == 0)
      return TClippedSegment{{RoundToInt32(x1), RoundToInt32(y1)}, {RoundToInt32(x2), RoundToInt32(y2)}};
    if (c1 & c2) return std::nullopt;
    if (c1 == 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      std::swap(c1, c2);
    }
    const double dx = x2 - x1, dy = y2 - y1;
    if (c1 & 1) {
      if (dx == 0) return std::nullopt;
      y1 += dy * (r.Left - x1) / dx;
      x1 = r.Left;
    } else if (c1 & 2) {
      if (dx == 0) return std::nullopt;
      y1 += dy * (r.Right - x1) / dx;
      x1 = r.Right;
    } else if (c1 & 4) {
      if (dy != 0) x1 += dx * (r.Bottom - y1) / dy;
      y1 = r.Bottom;
    } else {
      if (dy != 0) x1 += dx * (r.Top - y1) / dy;
      y1 = r.Top;
    }
  }
  return std::nullopt;
}

}  // namespace dozizi::framework
