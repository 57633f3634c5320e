// orezavacploch_test.cpp — the integer polygon clipper.
#include "framework/output/orezavacploch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dozizi::framework {
namespace {

using Ring = std::vector<TIntPoint>;

// Input rings are open: the last point joins the first without repeating it. A ring that was cut
// is expected closed, with its first point repeated at the end.
struct ClipCase {
  const char* name;
  TIntRect rect;
  Ring input;
  Ring expected;
};
class PolygonClipping : public ::testing::TestWithParam<ClipCase> {};

// A ring that crosses no border comes back as it was given, so inside_is_untouched expects four
// points and no closing one.
TEST_P(PolygonClipping, GivesTheClosedRing) {
  const auto& c = GetParam();
  TOrezavacPloch clipper(c.rect, c.input);
  clipper.Orezavej();
  EXPECT_EQ(clipper.DejKopii(), c.expected);
}

const Ring kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// In diagonal_edge_interpolated the edge (−10, 0)–(10, 20) meets X = 0 halfway, at Y = 10. In
// all_four_borders the lower limit 8 gives crossings at Y = 9.
INSTANTIATE_TEST_SUITE_P(
    Clipper, PolygonClipping,
    ::testing::Values(
        ClipCase{"left_border_cuts_square", {5, 0, 20, 20}, kSquare, Ring{{5, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 0}}},
        ClipCase{"wholly_left_is_empty", {20, 0, 40, 20}, kSquare, Ring{}},
        ClipCase{"inside_is_untouched", {-5, -5, 20, 20}, kSquare, kSquare},
        ClipCase{"top_border", {0, 4, 20, 20}, kSquare, Ring{{0, 4}, {10, 4}, {10, 10}, {0, 10}, {0, 4}}},
        ClipCase{"right_border", {-5, -5, 6, 20}, kSquare, Ring{{0, 0}, {6, 0}, {6, 10}, {0, 10}, {0, 0}}},
        // The bottom border places its crossings one pixel below it.
        ClipCase{"bottom_border_one_below", {-5, -5, 20, 6}, kSquare,
                 Ring{{0, 7}, {0, 0}, {10, 0}, {10, 7}, {0, 7}}},
        ClipCase{"diagonal_edge_interpolated", {0, 0, 100, 100}, Ring{{-10, 0}, {10, 20}, {10, 0}},
                 Ring{{0, 0}, {0, 10}, {10, 20}, {10, 0}, {0, 0}}},
        ClipCase{"all_four_borders", {2, 2, 8, 8}, Ring{{-10, -10}, {20, -10}, {20, 20}, {-10, 20}},
                 Ring{{2, 9}, {2, 2}, {8, 2}, {8, 9}, {2, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The constructor alone sets the flags, before Orezavej runs: −1 is below MinX 0 and 11 is above
// MaxY 10, while no point passes the other two borders.
TEST(PolygonClipper, SetsTheCrossingFlagsFromTheInput) {
  TOrezavacPloch c({0, 0, 10, 10}, Ring{{-1, 5}, {5, 11}, {5, 5}});
  EXPECT_TRUE(c.PodMinX);
  EXPECT_FALSE(c.PodMinY);
  EXPECT_FALSE(c.NadMaxX);
  EXPECT_TRUE(c.NadMaxY);
}

// A ring without points must pass through all the clipping without a first or last point being
// read.
TEST(PolygonClipper, EmptyInputStaysEmpty) {
  TOrezavacPloch c({0, 0, 10, 10}, Ring{});
  c.Orezavej();
  EXPECT_TRUE(c.DejKopii().empty());
}

}  // namespace
}  // namespace dozizi::framework
