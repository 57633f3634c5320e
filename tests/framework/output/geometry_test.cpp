// geometry_test.cpp — areas with holes, lengths and label points, polyline areas and line origins,
// hit tests, and an area with holes drawn through a bitmap device.
#include "framework/output/geometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "framework/output/device.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"

namespace dozizi::framework {
namespace {

// Returns a bare pointer for parts that are handed over to a parent, such as a hole for AddHole or
// a line for AddPolyLine; a part that is not handed over must be deleted. ResetAndUpdate runs
// once, after the last vertex, so that it sees the whole shape.
template <class T>
T* MakePoly(const std::vector<TDoubleCoord>& pts) {
  auto* p = new T();
  for (const auto& c : pts) p->AddXY(c.X, c.Y);
  p->ResetAndUpdate();
  return p;
}

// The same shape for a test that keeps the element itself and has it freed at the end of the
// scope.
template <class T>
std::unique_ptr<T> Poly(const std::vector<TDoubleCoord>& pts) {
  return std::unique_ptr<T>(MakePoly<T>(pts));
}

// The expected area carries a sign: positive for a clockwise ring with y pointing up, negative for
// the other direction.
struct AreaCase {
  const char* name;
  std::vector<TDoubleCoord> ring;
  double area;
};
class AreaFormula : public ::testing::TestWithParam<AreaCase> {};
TEST_P(AreaFormula, IsSignedByDirection) {
  auto a = Poly<TAreaElement>(GetParam().ring);
  EXPECT_DOUBLE_EQ(a->GetArea(), GetParam().area);
  // The stored field must hold the same signed value that GetArea returns, also for the rings too
  // short to enclose anything.
  EXPECT_DOUBLE_EQ(a->FSavedArea, GetParam().area);
}
// The map case is a 100 × 100 square far from the origin, where large products must still cancel
// to 10000. The triangle gives 4 × 3 / 2 = 6. Fewer than three vertices give 0, not an error.
INSTANTIATE_TEST_SUITE_P(
    Geometry, AreaFormula,
    ::testing::Values(AreaCase{"clockwise_square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
                      AreaCase{"counter_clockwise_square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, -100},
                      AreaCase{"triangle", {{0, 0}, {0, 4}, {3, 0}}, 6},
                      AreaCase{"map_coordinates", {{-600000, -1100000}, {-600000, -1099900}, {-599900, -1099900},
                                                   {-599900, -1100000}}, 10000},
                      AreaCase{"two_points", {{0, 0}, {5, 5}}, 0},
                      AreaCase{"empty", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AreaElement, HolesAreSubtractedWhicheverWayTheyRun) {
  auto area = Poly<TAreaElement>({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  // A hole of WholeArea −25 (counter-clockwise) and one of +4 (clockwise).
  area->AddHole(MakePoly<TAreaElement>({{2, 2}, {7, 2}, {7, 7}, {2, 7}}));
  area->AddHole(MakePoly<TAreaElement>({{8, 8}, {8, 9}, {9, 9}, {9, 8}}));
  // Only the size of a hole counts, not its sign: 5 × 5 = 25 and 1 × 1 = 1 are taken off, which
  // leaves 74. GetWholeArea ignores the holes.
  EXPECT_DOUBLE_EQ(area->GetArea(), 100 - 25 - 1);
  EXPECT_DOUBLE_EQ(area->GetWholeArea(), 100);
  ASSERT_NE(area->GetHoles(), nullptr);
  auto* hole = static_cast<TAreaElement*>(area->GetHoles()->Get(0));
  EXPECT_TRUE(hole->FIsHole);
  // Adding a hole also links it back to the area around it. An area that is not a hole has no such
  // owner and returns null.
  EXPECT_EQ(hole->GetHoleOwnerArea(), area.get());
  EXPECT_EQ(area->GetHoleOwnerArea(), nullptr);
  EXPECT_EQ(GetPropObjectByName(area.get(), "Holes"), area->GetHoles());
  EXPECT_EQ(GetPropTextByName(area.get(), "Area"), "74");
}

// The hole covers 2 to 7, so (5, 5) is outside the area but inside its outer ring. A point on the
// right edge counts as outside.
TEST(AreaElement, PointInsideHonoursHoles) {
  auto area = Poly<TAreaElement>({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  area->AddHole(MakePoly<TAreaElement>({{2, 2}, {7, 2}, {7, 7}, {2, 7}}));
  EXPECT_TRUE(area->XYIsInside(1, 1));
  EXPECT_FALSE(area->XYIsInside(5, 5));
  EXPECT_TRUE(area->XYIsInsideNoHoles(5, 5));
  EXPECT_NE(area->GetHoleByXY(5, 5), nullptr);
  EXPECT_FALSE(area->XYIsInside(10, 5));   // on the edge
}

// The square reaches the tolerance in each direction from the point. At x 0.5 with tolerance 1 it
// starts at −0.5, left of the area; with 0.25 it starts at 0.25 and fits.
TEST(AreaElement, HitNeedsTheToleranceSquareInsideTheRectangle) {
  auto area = Poly<TAreaElement>({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  EXPECT_FALSE(area->IsHitByXY(0.5, 5, 1));   // the square sticks out on the left
  EXPECT_TRUE(area->IsHitByXY(1.5, 5, 1));
  EXPECT_TRUE(area->IsHitByXY(0.5, 5, 0.25));
}

TEST(AreaElement, ReplacingHolesFreesTheOldEntity) {
  auto area = Poly<TAreaElement>({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  area->AddHole(MakePoly<TAreaElement>({{2, 2}, {7, 2}, {7, 7}, {2, 7}}));
  auto* holes = new THolesEntity();
  // The area takes over the new entity and links it to itself. As that entity is empty, the 25 of
  // the old hole is no longer subtracted.
  area->SetHoles(holes);   // the first holes entity and its hole are freed (leak check)
  EXPECT_EQ(holes->GetOwnerArea(), area.get());
  EXPECT_DOUBLE_EQ(area->GetArea(), 100);
}

struct PointAtLengthCase {
  const char* name;
  double length, x, y, angle;
};
class PointAtLength : public ::testing::TestWithParam<PointAtLengthCase> {};
TEST_P(PointAtLength, WalksTheLine) {
  auto line = Poly<TPolyLineElement>({{0, 0}, {10, 0}, {10, 10}});
  // The outputs start at −1, which no case expects, so a value the call fails to set shows up.
  double x = -1, y = -1, angle = -1;
  line->GivePointPropsForLength(GetParam().length, x, y, angle);
  EXPECT_DOUBLE_EQ(x, GetParam().x);
  EXPECT_DOUBLE_EQ(y, GetParam().y);
  EXPECT_DOUBLE_EQ(angle, GetParam().angle);
}
constexpr double kPi = std::numbers::pi;
// The line has two segments of 10. Length 15 is 5 into the second, so the point is (10, 5). At
// length 10 the point is the inner vertex and already takes the angle of the second segment, not
// of the first. From the total of 20 onwards the last vertex is returned with angle 0.
INSTANTIATE_TEST_SUITE_P(Geometry, PointAtLength,
                         ::testing::Values(PointAtLengthCase{"label_point_on_inner_vertex", 10, 10, 0, 2 * kPi + kPi / 2},
                                           PointAtLengthCase{"on_second_segment", 15, 10, 5, 2 * kPi + kPi / 2},
                                           PointAtLengthCase{"on_first_segment", 4, 4, 0, kPi / 2 + kPi / 2},
                                           PointAtLengthCase{"exact_total_is_last_vertex", 20, 10, 10, 0},
                                           PointAtLengthCase{"beyond_is_last_vertex", 25, 10, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PolyLineElement, LabelPropsMoveTheReferencePoint) {
  auto line = Poly<TPolyLineElement>({{0, 0}, {10, 0}, {10, 10}});
  EXPECT_DOUBLE_EQ(line->GetLength(), 20);
  EXPECT_DOUBLE_EQ(line->GetLastLength(), 10);
  // Writing the property sets off the calculation. The total length is 20, and the reference point
  // goes to the middle, at length 10, which is the vertex (10, 0) with the angle of the segment
  // that follows.
  EXPECT_TRUE(SetPropTextByName(line.get(), "RecalculateLabelProps", "True"));
  EXPECT_DOUBLE_EQ(line->GetX(), 10);
  EXPECT_DOUBLE_EQ(line->GetY(), 0);
  EXPECT_DOUBLE_EQ(line->Angle, 2 * kPi + kPi / 2);
  EXPECT_EQ(line->GetRect()->DoubleRect(), (TDoubleRect{0, 0, 10, 10}));   // the rectangle stays
}

TEST(PolyLineElement, HitOnVertexOrNearASegment) {
  auto line = Poly<TPolyLineElement>({{0, 0}, {10, 0}, {10, 10}});
  // The nearest vertex is 5 away, so this hit comes from the distance of 0.5 to the first segment.
  // At (5, 2) the distance is 2, more than the tolerance of 1.
  EXPECT_TRUE(line->IsHitByXY(5, 0.5, 1));
  EXPECT_TRUE(line->IsHitByXY(10.5, 10.5, 1));   // near the last vertex
  EXPECT_FALSE(line->IsHitByXY(5, 2, 1));
  EXPECT_TRUE(line->IsOverRegionEx(4, -1, 6, 1));
  EXPECT_FALSE(line->IsOverRegionEx(2, 2, 8, 8));   // inside the bounding box, off every segment
  // IsOverRegion answers true for the same box because it overlaps the line's bounding rectangle,
  // while IsOverRegionEx wants a segment to meet it. Use the latter where a false hit matters.
  EXPECT_TRUE(line->IsOverRegion(2, 2, 8, 8));
}

TEST(PolyElement, SubAreaAndVertexAccess) {
  auto line = Poly<TPolyLineElement>({{0, 0}, {0, 10}, {10, 10}});
  // Adds up the areas between the segments and the x axis: 0 for the vertical one and 10 × 10 =
  // 100 for the horizontal one. Closing back from (10, 10) to (0, 0) takes off 10 × 10 / 2 = 50,
  // which gives the 50 below.
  EXPECT_DOUBLE_EQ(line->GetSubAreaValue(true), 100);
  EXPECT_DOUBLE_EQ(line->GetAreaFromBegin(true), 50);   // closed back to the first vertex
  // With false the index counts from the end, so 0 is the last vertex. An index past the end reads
  // as 0 and writing to it is ignored.
  EXPECT_EQ(line->GetOrientedCoord(0, false), (TDoubleCoord{10, 10}));
  EXPECT_EQ(line->GetXAt(7), 0);
  line->SetXAt(7, 3);   // nothing
  line->InsertXY(1, 5, 5);
  EXPECT_EQ(line->GetCoordsCount(), 4);
  EXPECT_EQ(line->GetYAt(1), 5);
}

TEST(LinesOrigines, HexRoundTripAndBits) {
  TLinesOrigines o;
  // Two hex digits make a byte, and bits count from the lowest one of the first byte. "01" thus
  // sets bit 0, and bit 9 is bit 1 of the second byte, giving "02". Reading beyond the stored bits
  // gives false.
  o.SetHex("0100");
  EXPECT_TRUE(o.Get(0));
  for (int i = 1; i < 16; ++i) EXPECT_FALSE(o.Get(i)) << i;
  EXPECT_FALSE(o.Get(100));
  EXPECT_EQ(o.Hex(), "0100");
  o.Set(9, true);
  EXPECT_EQ(o.Hex(), "0102");
  // Inserting at 0 moves bits 0 and 9 up to 1 and 10, hence 02 and 04. Remove shifts them back, so
  // the origins stay in step with a list of lines.
  o.Insert(0, false);
  EXPECT_EQ(o.Hex(), "0204");
  o.Remove(0);
  EXPECT_EQ(o.Hex(), "0102");
  o.SetHex("ABC");   // the odd digit is ignored
  EXPECT_EQ(o.Hex(), "AB");
}

TEST(PolyLineArea, WalksItsPartsInTheirDirections) {
  TPolyLineAreaElement area;
  auto* a = MakePoly<TPolyLineElement>({{0, 0}, {0, 10}, {10, 10}});          // 3 vertices
  auto* b = MakePoly<TPolyLineElement>({{0, 0}, {10, 0}, {10, 5}, {10, 10}});  // 4, walked backwards
  area.AddPolyLine(a, true);
  area.AddPolyLine(b, false);
  // The parts have 3 and 4 vertices and meet at (10, 10) and (0, 0). Each meeting point counts
  // once, so 3 + 4 − 2 = 5.
  EXPECT_EQ(area.GetCoordsCount(), 5);
  EXPECT_EQ(area.GetLinesOriginesHex(), "01");
  // HasLine asks for the line together with its direction, so the same line walked the other way
  // is not found.
  EXPECT_TRUE(area.HasLine(b, false));
  EXPECT_FALSE(area.HasLine(b, true));
  const std::vector<TDoubleCoord> v = area.Vertices();
  EXPECT_EQ(v, (std::vector<TDoubleCoord>{{0, 0}, {0, 10}, {10, 10}, {10, 5}, {10, 0}}));
  EXPECT_DOUBLE_EQ(area.GetArea(), 100);
  EXPECT_TRUE(area.XYIsInside(5, 5));

  // The copy is an element of its own, owned by the caller. It repeats the first vertex at the
  // end, which makes 6 vertices but does not change the area.
  std::unique_ptr<TAreaElement> plain(area.CreateAreaElement());
  EXPECT_EQ(plain->Vertices(), (std::vector<TDoubleCoord>{{0, 0}, {0, 10}, {10, 10}, {10, 5}, {10, 0}, {0, 0}}));
  EXPECT_DOUBLE_EQ(plain->GetArea(), 100);
  EXPECT_EQ(plain->GetRect()->DoubleRect(), (TDoubleRect{0, 0, 10, 10}));

  area.RemoveElement(a);   // the origin of b moves down to bit 0
  EXPECT_EQ(area.GetLinesOriginesHex(), "00");
  // RemoveElement takes the line out without freeing it, so it belongs to the test again. Line b
  // is still freed by the area.
  delete a;
}

TEST(PolyLineArea, DivideInsertsTheNewLineBesideTheSender) {
  TMultiPolyLineElement lines;
  auto* a = MakePoly<TPolyLineElement>({{0, 0}, {5, 0}});
  auto* b = MakePoly<TPolyLineElement>({{5, 0}, {10, 0}});
  lines.AddPolyLine(a, false);
  auto* msg = TRovezMessage::CreateAll(64, b, &lines, a);
  // Starts as false so that the true below can only come from HandleMessage. The message is
  // deleted here, but b is not, since the multi-line has taken it over.
  bool handled = false;
  lines.HandleMessage(msg, handled);
  delete msg;
  EXPECT_TRUE(handled);
  EXPECT_EQ(lines.IndexOf(b), 1);   // a walked from its last vertex: after it
  // The new line takes over the direction of a, which was added with false. The two lengths of 5
  // add up to 10.
  EXPECT_TRUE(lines.HasLine(b, false));
  EXPECT_DOUBLE_EQ(lines.GetLength(), 10);
}

TEST(MultiArea, SumsItsParts) {
  TMultiAreaElement multi;
  auto* p1 = MakePoly<TAreaElement>({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  auto* p2 = MakePoly<TAreaElement>({{20, 0}, {20, 2}, {22, 2}, {22, 0}});
  p1->FFixedArea = 1.5;
  p2->FFixedArea = 2.5;
  p1->FFixedAreaIndex = 3;
  p2->FFixedAreaIndex = 3;
  multi.AddAndUpdateRect(p1);
  multi.AddAndUpdateRect(p2);
  // The parts give 10 × 10 + 2 × 2 = 104, and the fixed areas 1.5 + 2.5 = 4. The common index is
  // the one both parts carry.
  EXPECT_DOUBLE_EQ(multi.GetArea(), 104);
  EXPECT_DOUBLE_EQ(multi.GetFixedArea(), 4);
  EXPECT_EQ(multi.GetFixedAreaIndex(), 3);
  EXPECT_TRUE(multi.GetSameFAI());
  // The field is changed directly on a part already added, and the answer still follows, so
  // GetSameFAI looks at the parts when it is asked.
  p2->FFixedAreaIndex = 4;
  EXPECT_FALSE(multi.GetSameFAI());
  // The square from 20.5 to 21.5 fits into the second part, which spans 20 to 22, so that part is
  // returned and not the first.
  EXPECT_EQ(multi.GetSimpleGeometryByXY(21, 1, 0.5), p2);
  EXPECT_TRUE(multi.IsHitByXY(5, 5, 1));
}

// A new geometry marked as done gets ID 0 and the mark taken back gives −1. Code that sets the ID
// or the mark has to reckon with the other.
TEST(Geometry, IsDoneLivesInTheID) {
  TGeometry g;
  EXPECT_FALSE(g.GetIsDone());
  g.SetIsDone(true);
  EXPECT_EQ(g.GetID(), 0);
  EXPECT_TRUE(g.GetIsDone());
  g.SetIsDone(false);
  EXPECT_EQ(g.GetID(), -1);
}

// Setting the minimum moves the maximum along, so the rectangle has no size. The hit at distance
// 0.5 lies within the tolerance of 1, the one at distance 2 does not.
TEST(Geometry, PointElementRectangleIsThePoint) {
  TPointElement p;
  p.SetMinX(3);
  p.SetMinY(4);
  EXPECT_EQ(p.GetRect()->DoubleRect(), (TDoubleRect{3, 4, 3, 4}));
  EXPECT_TRUE(p.IsHitByXY(3.5, 4, 1));
  EXPECT_FALSE(p.IsHitByXY(5, 4, 1));
}

TEST(Geometry, ClassesRegisteredByName) {
  // A local registry, so the shared one used for model files is not touched.
  TRovezClasses reg;
  RegisterGeometryClasses(reg);
  for (const char* name : {"TGeometry", "TPolyLineAreaElement", "THolesEntity", "TAreaString"})
    EXPECT_NE(reg.GetClass(name), nullptr) << name;
}

TEST(Geometry, AreaWithHolesDrawnByADevice) {
  TBitmapDevice device;
  device.SetBitmap(std::make_unique<TBitmap>(200, 200));
  device.Projection()->ChangeProjectionByRect({0, 0, 200, 200}, device.Page());
  device.GetPen()->Style = TPenStyle::Clear;
  device.GetBrush()->Color = clBlue;
  auto area = Poly<TAreaElement>({{20, 20}, {20, 180}, {180, 180}, {180, 20}});
  area->AddHole(MakePoly<TAreaElement>({{80, 80}, {120, 80}, {120, 120}, {80, 120}}));
  device.PolyPolygon(area.get());
  const TCanvas& c = device.Bitmap()->Canvas();
  EXPECT_EQ(c.Pixel(30, 30), clBlue);
  EXPECT_EQ(c.Pixel(100, 100), clWhite);
  EXPECT_EQ(c.Pixel(10, 100), clWhite);
  // One ring for the outline and one for the hole.
  EXPECT_EQ(device.PrepareForPolyPolygon(area.get()).LNumber(), 2u);

  auto plain = Poly<TAreaElement>({{20, 20}, {20, 180}, {180, 180}, {180, 20}});
  device.GetBrush()->Color = clRed;
  // The same pixel that stayed white as a hole is now painted, so nothing of the earlier rings is
  // carried over into this drawing.
  device.PolyPolygon(plain.get());   // no holes: a plain polygon
  EXPECT_EQ(c.Pixel(100, 100), clRed);
}

}  // namespace
}  // namespace dozizi::framework

namespace dozizi::framework {
namespace {

TEST(PolyElement, AddPolyLineAppendsCopiesInEitherDirection) {
  auto source = Poly<TPolyLineElement>({{0, 0}, {1, 0}, {2, 5}});
  TPolyLineElement target;
  target.AddPolyLine(source.get(), false);
  EXPECT_EQ(target.Vertices(), (std::vector<TDoubleCoord>{{2, 5}, {1, 0}, {0, 0}}));
  // Vertex 0 of the target has the values of the source's vertex 2 but must be another object; a
  // shared one would be freed twice.
  EXPECT_NE(target.GetCoordinate(0), source->GetCoordinate(2));   // both lines free their own vertices
  target.AddPolyLine(source.get(), true);
  EXPECT_EQ(target.GetCoordsCount(), 6);
}

}  // namespace
}  // namespace dozizi::framework
