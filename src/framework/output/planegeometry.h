// planegeometry.h — plane-geometry routines on doubles and the integer line clipper of LineTo.
//
// The routines serve the geometry elements (lengths, label points, hit tests, point in polygon) and
// the devices (rotation by azimuth, clipping a segment to the page's clip region). Model coordinates
// have Y up; the line clipper works on page pixels, where the clip rectangle's Top is its smallest Y.
// Nothing here allocates or throws.
#pragma once

#include <optional>
#include <span>

#include "framework/output/doublerect.h"

namespace dozizi::framework {

// Direction of the vector (dx, dy) measured from +Y toward +X, in (0, 2π]: straight +Y gives 2π,
// +X π/2, −Y π, −X 3π/2. The zero vector gives 2π. Note the argument order: dy first.
double Azimuth(double dy, double dx);

double Distance(double x1, double y1, double x2, double y2);

// True when the two points lie within `tolerance` of each other (per axis and by distance).
bool IsNear(double x1, double y1, double x2, double y2, double tolerance);

// The point `length` from (x1, y1) toward (x2, y2); the second point when the segment is not longer
// than `length` (or has no length). With grid ≠ 0 both coordinates are rounded to a multiple of grid.
TDoubleCoord PointAlong(double x1, double y1, double x2, double y2, double length, double grid);

// Foot of the perpendicular from q onto the line through a and b.
TDoubleCoord PerpendicularFoot(double ax, double ay, double bx, double by, double qx, double qy);

// p lies in the axis-parallel box of a and b, widened by 0.0001 on every side.
bool InSegmentBox(double px, double py, double ax, double ay, double bx, double by);

// p lies on the segment a–b (within the box tolerance and 1e-9 off the line).
bool PointOnSegment(double px, double py, double ax, double ay, double bx, double by);

struct TFootOnSegment {
  bool OnSegment = false;   // the foot passes InSegmentBox of a–b
  TDoubleCoord Foot;
  double Distance = 0;      // from q to the foot
};
TFootOnSegment FootOnSegment(double qx, double qy, double ax, double ay, double bx, double by);

struct TSegmentsIntersection {
  TDoubleCoord Point;       // meaningless when Parallel
  bool Parallel = false;
  bool OnFirst = false;     // the point lies on a1–a2, end points included
  bool OnSecond = false;    // the point lies on b1–b2, end points included
};
// Intersection of the lines through a1–a2 and b1–b2, and whether it lies on each segment.
TSegmentsIntersection SegmentsIntersection(TDoubleCoord a1, TDoubleCoord a2, TDoubleCoord b1,
                                           TDoubleCoord b2);

// Whether (x, y) lies inside the ring of `vertices` (closed from the last vertex to the first).
// Fewer than 3 vertices, or a point on an edge, is outside. A ray toward +X counts crossings; a run of
// vertices lying on the ray counts once when the boundary passes from one side of the ray to the other
// and not at all when it only touches.
bool PointInPolygon(std::span<const TDoubleCoord> vertices, double x, double y);

// Swaps a and b when a > b.
void OrderPair(double& a, double& b);

// ---- Line clipping against an integer rectangle, borders inclusive -------------------------------

// Outcode bits: 1 left of Left, else 2 right of Right; 4 below Bottom, else 8 above Top.
int Outcode(const TIntRect& r, std::int32_t x, std::int32_t y);

struct TSegmentClass {
  bool Inside = false;    // both ends inside
  bool Partial = false;   // neither wholly inside nor wholly outside on one side
};
TSegmentClass ClassifySegment(const TIntRect& r, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                              std::int32_t y2);

struct TClippedSegment {
  TIntPoint A, B;   // the visible part; the two ends may come back swapped
};
// Cohen–Sutherland clipping of the segment to r; nullopt when nothing of it is visible.
std::optional<TClippedSegment> ClipSegment(const TIntRect& r, std::int32_t x1, std::int32_t y1,
                                           std::int32_t x2, std::int32_t y2);

}  // namespace dozizi::framework
