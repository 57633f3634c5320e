// planegeometry_test.cpp — azimuth, points along and on segments, intersections, point in polygon,
// and the line clipper of LineTo.
#include "framework/output/planegeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace dozizi::framework::planegeometry_test {
namespace {

constexpr double kPi = std::numbers::pi;

// dx and dy are the steps from the start point to the end point; the expected angle is in radians.
struct AzimuthCase {
  const char* name;
  double dx, dy, expected;
};
class AzimuthTest : public ::testing::TestWithParam<AzimuthCase> {};
// Azimuth takes dy before dx, as atan2 does. Swapping them would turn east into north.
TEST_P(AzimuthTest, MeasuresFromPlusYTowardPlusX) {
  const auto& c = GetParam();
  EXPECT_NEAR(Azimuth(c.dy, c.dx), c.expected, 1e-12);
}
// Results lie above 0 and up to 2π: due north gives 2π rather than 0, and so does the zero vector,
// so callers can't use 0 to detect north.
INSTANTIATE_TEST_SUITE_P(Plane, AzimuthTest,
                         ::testing::Values(AzimuthCase{"north_is_two_pi", 0, 1, 2 * kPi},
                                           AzimuthCase{"east", 1, 0, kPi / 2},
                                           AzimuthCase{"south", 0, -1, kPi},
                                           AzimuthCase{"west", -1, 0, 3 * kPi / 2},
                                           AzimuthCase{"north_east", 1, 1, kPi / 4},
                                           AzimuthCase{"south_west", -1, -1, 5 * kPi / 4},
                                           AzimuthCase{"north_west", -1, 1, 7 * kPi / 4},
                                           AzimuthCase{"zero_vector", 0, 0, 2 * kPi}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PointAlongCase {
  const char* name;
  double length, grid, x, y;
};
// The segment is fixed from (0, 0) to (10, 0), so the length asked for is directly the X expected.
class PointAlongTest : public ::testing::TestWithParam<PointAlongCase> {};
TEST_P(PointAlongTest, OnTheSegmentOrItsEnd) {
  const auto& c = GetParam();
  const TDoubleCoord p = PointAlong(0, 0, 10, 0, c.length, c.grid);
  EXPECT_DOUBLE_EQ(p.X, c.x);
  EXPECT_DOUBLE_EQ(p.Y, c.y);
}
// A length at or past the segment's 10 gives the end point. A grid of 0 means no snapping; with
// grid 3 the point at 4 lands on 3, the nearest multiple.
INSTANTIATE_TEST_SUITE_P(Plane, PointAlongTest,
                         ::testing::Values(PointAlongCase{"inside", 4, 0, 4, 0},
                                           PointAlongCase{"beyond_end_gives_end", 12, 0, 10, 0},
                                           PointAlongCase{"exact_length_gives_end", 10, 0, 10, 0},
                                           PointAlongCase{"snapped_to_grid", 4, 3, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlaneGeometry, PointOnSegmentAllowsTinyOffsetsButNotRealOnes) {
  // The tolerance lies between 1e-11, accepted as rounding noise, and 1e-3, which already counts
  // as off the line.
  EXPECT_TRUE(PointOnSegment(5, 5.00000000001, 0, 0, 10, 10));
  EXPECT_FALSE(PointOnSegment(5, 5.001, 0, 0, 10, 10));
  EXPECT_FALSE(PointOnSegment(11, 11, 0, 0, 10, 10));   // on the line, beyond the end
  // A vertical segment has no finite slope, so it needs its own check.
  EXPECT_TRUE(PointOnSegment(3, 7, 3, 0, 3, 10));       // vertical
}

TEST(PlaneGeometry, FootOnSegmentGivesFootAndDistance) {
  // The point (0, 10) lies on the line already, so it is its own foot.
  const TFootOnSegment f = FootOnSegment(0, 10, -5, 5, 5, 15);   // line y = x + 10
  EXPECT_TRUE(f.OnSegment);
  EXPECT_NEAR(f.Foot.X, 0, 1e-12);
  EXPECT_NEAR(f.Foot.Y, 10, 1e-12);
  // On the line y = x the foot of (5, 0) is (2.5, 2.5), and the distance is √(2.5² + 2.5²) =
  // √12.5, about 3.54.
  const TFootOnSegment g = FootOnSegment(5, 0, 0, 0, 10, 10);
  EXPECT_NEAR(g.Foot.X, 2.5, 1e-12);
  EXPECT_NEAR(g.Foot.Y, 2.5, 1e-12);
  EXPECT_NEAR(g.Distance, std::sqrt(12.5), 1e-12);
  EXPECT_FALSE(FootOnSegment(20, 0, 0, 0, 10, 0).OnSegment);   // foot (20, 0) beyond the end
}

TEST(PlaneGeometry, IsNearUsesTheDistanceNotJustTheBox) {
  // The distance is √(0.36 + 0.36), about 0.85, within the limit of 1.
  EXPECT_TRUE(IsNear(0, 0, 0.6, 0.6, 1));
  EXPECT_FALSE(IsNear(0, 0, 0.8, 0.8, 1));   // within the box, 1.13 away
  EXPECT_FALSE(IsNear(0, 0, 2, 0, 1));
}

// The intersection is that of the infinite lines; OnFirst and OnSecond tell separately whether it
// lies within each segment. A caller that needs a real crossing has to check both.
TEST(PlaneGeometry, SegmentsIntersectionCrossingParallelAndMissing) {
  auto x = SegmentsIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0});
  EXPECT_FALSE(x.Parallel);
  EXPECT_NEAR(x.Point.X, 5, 1e-9);
  EXPECT_NEAR(x.Point.Y, 5, 1e-9);
  EXPECT_TRUE(x.OnFirst);
  EXPECT_TRUE(x.OnSecond);

  EXPECT_TRUE(SegmentsIntersection({0, 0}, {10, 0}, {0, 5}, {10, 5}).Parallel);
  // Parallel slanted lines, both of slope 1, must be recognised as well as horizontal ones.
  EXPECT_TRUE(SegmentsIntersection({0, 0}, {10, 10}, {0, 5}, {10, 15}).Parallel);

  // Large map coordinates: the lines meet beyond the second segment.
  auto far = SegmentsIntersection({-600000, -1100000}, {-600000, -1100010}, {-600010, -1100020},
                                  {-600005, -1100020});
  // The lines are X = −600000 and Y = −1100020. The first segment stops 10 units before the
  // meeting point and the second 5 units before it, so both flags are false although the point is
  // found.
  EXPECT_FALSE(far.Parallel);
  EXPECT_NEAR(far.Point.X, -600000, 1e-6);
  EXPECT_NEAR(far.Point.Y, -1100020, 1e-6);
  EXPECT_FALSE(far.OnFirst);
  EXPECT_FALSE(far.OnSecond);
}

struct PipCase {
  const char* name;
  std::vector<TDoubleCoord> ring;
  double x, y;
  bool inside;
};
// Rings are open here: the edge from the last point back to the first is implied.
const std::vector<TDoubleCoord> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<TDoubleCoord> kDiamond{{5, 0}, {10, 5}, {5, 10}, {0, 5}};
const std::vector<TDoubleCoord> kTriangle{{0, 0}, {10, 0}, {5, 5}};
// A ring with a horizontal run on the ray: the boundary comes from below and leaves above.
const std::vector<TDoubleCoord> kStep{{0, 0}, {6, 0}, {6, 5}, {8, 5}, {8, 10}, {0, 10}};
// The same run, but the boundary comes back down: only touches the ray.
const std::vector<TDoubleCoord> kNotch{{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 5}, {6, 5}, {6, 10}, {0, 10}};

class PointInPolygonTest : public ::testing::TestWithParam<PipCase> {};
// The ring cases test the parity of crossings along a horizontal ray toward larger X: an odd count
// means inside. Points on the boundary count as outside.
TEST_P(PointInPolygonTest, Decides) {
  const auto& c = GetParam();
  EXPECT_EQ(PointInPolygon(c.ring, c.x, c.y), c.inside);
}
// A vertex on the ray must count once where the boundary passes through and not at all where it
// only touches. So (2, 5) is inside the diamond, whose vertex (10, 5) is one crossing, but outside
// the triangle, whose apex (5, 5) is only touched. In kNotch the run from 8 to 6 adds nothing and
// the side X = 10 gives the single crossing.
INSTANTIATE_TEST_SUITE_P(
    Plane, PointInPolygonTest,
    ::testing::Values(PipCase{"square_centre", kSquare, 5, 5, true},
                      PipCase{"square_edge_is_outside", kSquare, 10, 5, false},
                      PipCase{"square_corner_is_outside", kSquare, 0, 0, false},
                      PipCase{"square_outside", kSquare, 15, 5, false},
                      PipCase{"diamond_ray_through_vertex", kDiamond, 2, 5, true},
                      PipCase{"diamond_left_of_it", kDiamond, -2, 5, false},
                      PipCase{"triangle_ray_touches_apex", kTriangle, 2, 5, false},
                      PipCase{"triangle_inside", kTriangle, 5, 2, true},
                      PipCase{"step_run_crossing", kStep, 2, 5, true},
                      PipCase{"notch_run_touching", kNotch, 2, 5, true},
                      PipCase{"notch_inside_the_notch_is_outside", kNotch, 7, 8, false},
                      PipCase{"first_vertex_on_the_ray", std::vector<TDoubleCoord>{{10, 5}, {5, 10}, {0, 5}, {5, 0}}, 2,
                              5, true},
                      PipCase{"two_vertices_are_outside", std::vector<TDoubleCoord>{{0, 0}, {10, 10}}, 5, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- line clipping --------------------------------------------------------------------------------

const TIntRect kClip{10, 10, 100, 50};

// Each border has its own bit: 1 left of MinX, 2 right of MaxX, 4 beyond MaxY, 8 before MinY. They
// add up in the corners, so (5, 5) gives 1 + 8 = 9.
TEST(LineClipping, OutcodesAndClasses) {
  EXPECT_EQ(Outcode(kClip, 5, 30), 1);
  EXPECT_EQ(Outcode(kClip, 105, 30), 2);
  EXPECT_EQ(Outcode(kClip, 50, 60), 4);
  EXPECT_EQ(Outcode(kClip, 50, 5), 8);
  EXPECT_EQ(Outcode(kClip, 5, 5), 9);
  EXPECT_EQ(Outcode(kClip, 10, 50), 0);   // borders are inside

  EXPECT_TRUE(ClassifySegment(kClip, 20, 20, 30, 30).Inside);
  // Both ends are left of MinX and share bit 1, so the segment can be dropped without computing a
  // crossing: neither Inside nor Partial.
  const TSegmentClass out = ClassifySegment(kClip, 0, 20, 5, 40);
  EXPECT_FALSE(out.Inside);
  EXPECT_FALSE(out.Partial);
  // The codes are 1 and 0: they share no bit but are not both zero, so the borders still have to
  // be computed.
  EXPECT_TRUE(ClassifySegment(kClip, 0, 20, 50, 20).Partial);
}

TEST(LineClipping, ClipsToTheBorders) {
  auto s = ClipSegment(kClip, 0, 30, 200, 30);
  ASSERT_TRUE(s);
  // Taking the smaller and larger X keeps the check independent of which end comes back as A.
  EXPECT_EQ(std::min(s->A.X, s->B.X), 10);
  EXPECT_EQ(std::max(s->A.X, s->B.X), 100);
  EXPECT_EQ(s->A.Y, 30);
  EXPECT_EQ(s->B.Y, 30);

  auto d = ClipSegment(kClip, 0, 0, 60, 60);   // diagonal y = x enters at (10, 10), leaves at (50, 50)
  ASSERT_TRUE(d);
  auto ends = std::vector<TIntPoint>{d->A, d->B};   // the ends may come back swapped
  if (ends[0].X > ends[1].X) std::swap(ends[0], ends[1]);
  EXPECT_EQ(ends, (std::vector<TIntPoint>{{10, 10}, {50, 50}}));

  // The end codes are 9 and 10, which share bit 8, so the outcodes alone reject the segment.
  EXPECT_FALSE(ClipSegment(kClip, 0, 0, 200, 5));      // wholly above
  // The codes are 1 and 8 and share nothing, so only computing finds the miss: on the line x + y =
  // 15, X = 10 gives Y = 5, still above the clip area.
  EXPECT_FALSE(ClipSegment(kClip, 0, 15, 15, 0));      // passes the corner outside
  // On x + y = 40 the segment enters at (10, 30) and leaves at (30, 10).
  EXPECT_TRUE(ClipSegment(kClip, 0, 40, 40, 0));       // cuts the corner off inside
}

}  // namespace
}  // namespace dozizi::framework::planegeometry_test
