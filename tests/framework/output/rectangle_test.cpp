// rectangle_test.cpp — coordinates, rectangles and the reference point of rectangle entities.
#include "framework/output/rectangle.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "framework/rovezclasses.h"

namespace dozizi::framework {
namespace {

// An entity whose rectangle is (minX, minY)–(maxX, maxY).
void SetRect(TRectEntity& e, double minX, double minY, double maxX, double maxY) {
  // The edges are set on the rectangle itself, not through the entity's reference point, so this
  // places the rectangle without re-anchoring it.
  e.GetRect()->SetMinX(minX);
  e.GetRect()->SetMinY(minY);
  e.GetRect()->SetMaxX(maxX);
  e.GetRect()->SetMaxY(maxY);
}

// Empty and zero-sized are different states: one point gives a valid rectangle whose minimum
// equals its maximum.
TEST(Rectangle, NewIsEmptyAndAPointMakesItValid) {
  TRectangle r;
  EXPECT_FALSE(r.IsValid());
  r.UpdateByXY(3, 4);
  EXPECT_TRUE(r.IsValid());
  EXPECT_EQ(r.DoubleRect(), (TDoubleRect{3, 4, 3, 4}));
  EXPECT_EQ(r.GetWidth(), 0);

  TRectEntity e;
  e.GetRect()->UpdateByXY(3, 4);
  // The entity reports a tiny positive width for a rectangle of zero width, while the rectangle
  // itself reports 0 and GetMaxLength stays 0.
  EXPECT_EQ(e.GetWidth(), 0.00001);
  EXPECT_EQ(e.GetMaxLength(), 0);
}

TEST(Rectangle, GrowAboutTheCentreNeverBelowZero) {
  TRectangle r(TDoubleRect{0, 0, 20, 10});
  // Half of the change goes to each side. −30 moves MinX from 0 to 15 and would put MaxX at 5,
  // behind it, so the width is held at 0.
  r.Grow(-30, 0);
  EXPECT_EQ(r.GetWidth(), 0);
  EXPECT_EQ(r.GetMinX(), 15);
  // From X 15…15 and Y 0…10, adding 4 and 2 moves each side out by 2 and 1.
  r.Grow(4, 2);
  EXPECT_EQ(r.DoubleRect(), (TDoubleRect{13, -1, 17, 11}));
}

TEST(Rectangle, SortSwapsCornersAndAsDoubleRectWidens) {
  TRectangle r(TDoubleRect{10, 20, 0, 5});
  r.Sort();
  EXPECT_EQ(r.DoubleRect(), (TDoubleRect{0, 5, 10, 20}));
  // The widened rectangle is a copy for the caller, here 10 larger on every side; the stored one
  // is unchanged, as the centre (5, 12.5) shows.
  EXPECT_EQ(r.AsDoubleRect(), (TDoubleRect{-10, -5, 20, 30}));
  EXPECT_EQ(r.CenterCoord(), (TDoubleCoord{5, 12.5}));
  TRectangle touching(TDoubleRect{10, 20, 30, 40});
  // Sharing just the corner (10, 20) counts as overlap.
  EXPECT_TRUE(r.IsOverlap(&touching));
}

TEST(RectEntity, TouchingRegionOverlapsButDoesNotIntersect) {
  TRectEntity e;
  SetRect(e, 0, 0, 10, 10);
  EXPECT_TRUE(e.IsOverRegion(10, 10, 20, 20));
  TRectangle other(TDoubleRect{10, 10, 20, 20});
  // A shared corner has no area, so the intersection comes back as all zeros. Callers can't tell
  // that from a real rectangle at the origin by its values.
  EXPECT_EQ(e.InterSectByRect(&other), (TDoubleRect{0, 0, 0, 0}));
  TRectangle crossing(TDoubleRect{5, -5, 20, 5});
  // The intersection takes the larger minimum and the smaller maximum on each axis: X from 5 to
  // 10, Y from 0 to 5.
  EXPECT_EQ(e.InterSectByRect(&crossing), (TDoubleRect{5, 0, 10, 5}));
  // IsInsideRegion asks whether the entity lies in the region, with equal borders allowed;
  // RegionIsInside asks the reverse.
  EXPECT_TRUE(e.IsInsideRegion(0, 0, 10, 10));
  EXPECT_TRUE(e.RegionIsInside(2, 2, 8, 8));
  EXPECT_FALSE(e.RegionIsInside(2, 2, 11, 8));
}

TEST(RectEntity, RightAlignmentMovesTheRectangleNotTheReferencePoint) {
  TRectEntity e;
  SetRect(e, 0, 0, 100, 50);
  EXPECT_EQ(e.GetHorizAllign(), "LEFT");
  // The relative reference goes from 0 to 1 while the absolute point stays at X = 0, so the
  // rectangle slides left by its whole width of 100. Words are read in any case and returned in
  // capitals.
  e.SetHorizAllign("right");
  EXPECT_EQ(e.GetMinX(), -100);
  EXPECT_EQ(e.GetMaxX(), 0);
  EXPECT_EQ(e.GetX(), 0);
  EXPECT_EQ(e.GetHorizAllign(), "RIGHT");
  e.SetVertAllign("Center");
  // Half of the height 50 now lies below the point at Y = 0.
  EXPECT_EQ(e.GetMinY(), -25);
  EXPECT_EQ(e.GetY(), 0);
  EXPECT_EQ(e.GetVertAllign(), "CENTER");
  e.SetHorizAllign("nowhere");   // other words change nothing
  EXPECT_EQ(e.GetRelRefX(), 1);
}

struct RefCase {
  const char* name;
  double relX, relY;
  TRefPosition code;
  const char* horiz;
  const char* vert;
};
class RefPositionTest : public ::testing::TestWithParam<RefCase> {};
// Codes count upwards within a column, then by columns from left to right: 1 + 2·relY + 6·relX, so
// (1, 0.5) gives 1 + 1 + 6 = 8. A position off this 3 × 3 grid, such as relX 0.3, gives code 0 and
// the word OTHER.
TEST_P(RefPositionTest, ReadsCodeAndWords) {
  const auto& c = GetParam();
  TRectEntity e;
  SetRect(e, 0, 0, 10, 10);
  e.SetRelRefX(c.relX);
  e.SetRelRefY(c.relY);
  EXPECT_EQ(e.GetRefPosition(), c.code);
  EXPECT_EQ(e.GetHorizAllign(), c.horiz);
  EXPECT_EQ(e.GetVertAllign(), c.vert);
}
INSTANTIATE_TEST_SUITE_P(Rect, RefPositionTest,
                         ::testing::Values(RefCase{"bottom_left", 0, 0, 1, "LEFT", "DOWN"},
                                           RefCase{"middle", 0.5, 0.5, 5, "CENTER", "CENTER"},
                                           RefCase{"top_right", 1, 1, 9, "RIGHT", "TOP"},
                                           RefCase{"right_middle", 1, 0.5, 8, "RIGHT", "CENTER"},
                                           RefCase{"other", 0.3, 0, 0, "OTHER", "DOWN"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectEntity, RefPositionCodeSetsBothAndZeroDoesNothing) {
  TRectEntity e;
  SetRect(e, 0, 0, 10, 20);
  e.SetRefPosition(9);
  EXPECT_EQ(e.GetRelRefX(), 1);
  EXPECT_EQ(e.GetRelRefY(), 1);
  EXPECT_EQ(e.GetRefPosition(), 9);
  EXPECT_EQ(e.GetMinX(), -10);   // the absolute point (0, 0) stays
  EXPECT_EQ(e.GetMinY(), -20);
  e.SetRefPosition(0);
  // Code 0 means no grid position when read, so it can't be used to set one.
  EXPECT_EQ(e.GetRefPosition(), 9);
}

TEST(RectEntity, XMovesAValidRectangleAndPlacesAnEmptyOne) {
  TRectEntity e;
  e.SetX(7);   // empty rectangle: becomes a point in X
  EXPECT_EQ(e.GetMinX(), 7);
  EXPECT_EQ(e.GetMaxX(), 7);
  SetRect(e, 0, 0, 10, 10);
  // Setting the relative reference first shifts the rectangle to −5…5 about X = 0; moving X to 100
  // then carries it to 95…105.
  e.SetRelRefX(0.5);
  e.SetX(100);
  EXPECT_EQ(e.GetMinX(), 95);
  EXPECT_EQ(e.GetMaxX(), 105);
}

TEST(RectEntity, WidthKeepsTheAbsoluteReferencePoint) {
  TRectEntity e;
  SetRect(e, 0, 0, 10, 10);
  e.SetRelRefX(0.5);   // re-anchors: the rectangle moves to −5…5 and X stays 0
  EXPECT_EQ(e.GetMinX(), -5);
  // Only MaxX moves: −5 + 20 = 15. The absolute point stays at 0, so its relative place becomes (0
  // + 5) / 20 = 0.25.
  e.SetWidth(20);
  EXPECT_EQ(e.GetMaxX(), 15);
  EXPECT_EQ(e.GetX(), 0);
  EXPECT_EQ(e.GetRelRefX(), 0.25);
  // The delta is measured from MinX: 10 of a width of 20 is 0.5.
  e.SetDeltaRefX(10);
  EXPECT_EQ(e.GetRelRefX(), 0.5);
  // The absolute point 10 lies 15 from MinX −5, so the relative value is 15 / 20 = 0.75.
  e.SetAbsRefX(10);   // the rectangle does not move
  EXPECT_EQ(e.GetRelRefX(), 0.75);
  EXPECT_EQ(e.GetMinX(), -5);
}

TEST(RectEntity, UpdateGrowsByCoordinatesAndValidEntitiesOnly) {
  TRectEntity e;
  e.AddAndUpdateRect(new T2DCoordinate(1, 2));
  e.AddAndUpdateRect(new T2DCoordinate(5, -3));
  auto* empty = new TRectEntity;
  // The empty entity is still kept as a child, so the later Update takes its rectangle into
  // account once it has one.
  e.AddAndUpdateRect(empty);   // an empty rectangle does nothing
  EXPECT_EQ(e.GetRect()->DoubleRect(), (TDoubleRect{1, -3, 5, 2}));
  SetRect(*empty, 10, 10, 12, 12);
  e.Update();
  EXPECT_EQ(e.GetRect()->DoubleRect(), (TDoubleRect{1, -3, 12, 12}));
  // Switching this off leaves the entity's own rectangle invalid until ResetAndUpdate rebuilds it
  // from the children.
  e.SetUpdateNoReset(false);
  EXPECT_FALSE(e.GetIsValid());
  e.ResetAndUpdate();
  EXPECT_EQ(e.GetRect()->DoubleRect(), (TDoubleRect{1, -3, 12, 12}));
  // Coordinates holds just the two points; the child entity is kept apart from them.
  EXPECT_EQ(e.Coordinates().size(), 2u);
}

TEST(RectEntity, PublishedPropertiesByName) {
  TRectEntity e;
  SetRect(e, 0, 0, 100, 10);
  EXPECT_TRUE(SetPropTextByName(&e, "HorizAllign", "RIGHT"));
  EXPECT_EQ(GetPropTextByName(&e, "MinX"), "-100");
  // DeltaX shifts the rectangle from its present place: MaxX goes from 0 to 50. The reference
  // stays at right and bottom, code 7.
  EXPECT_TRUE(SetPropTextByName(&e, "DeltaX", "50"));
  EXPECT_EQ(GetPropTextByName(&e, "MaxX"), "50");
  EXPECT_EQ(GetPropTextByName(&e, "RefPosition"), "7");
}

TEST(RectEntity, AssignAndEnvelopeCopyTheRectangle) {
  TRectEntity a, b;
  SetRect(a, 1, 2, 3, 4);
  a.SetIndex(12);
  b.Assign(&a);
  EXPECT_EQ(b.GetIndex(), 12);
  EXPECT_EQ(b.GetRect()->DoubleRect(), (TDoubleRect{1, 2, 3, 4}));
  // CreateEnvelope returns a new element that the caller owns, typed as its base class, hence the
  // cast.
  std::unique_ptr<TElement> env(a.CreateEnvelope());
  EXPECT_EQ(static_cast<TRectEntity*>(env.get())->GetRect()->DoubleRect(), (TDoubleRect{1, 2, 3, 4}));
}

TEST(Coordinate, DuplicateKeepsClassAndValues) {
  T3DCoordinate c;
  c.SetX(1);
  c.SetY(2);
  c.SetZ(3);
  c.SetCS(4);
  // Duplicating through the base type must keep the real class, or Z would be lost.
  std::unique_ptr<TCoordinate> d(c.CreateDuplicate());
  EXPECT_EQ(d->ClassName(), "T3DCoordinate");
  EXPECT_EQ(d->GetZ(), 3);
  EXPECT_EQ(d->GetCS(), 4);
  // A 2D coordinate has no Z and answers −1, so −1 alone does not prove that a Z was set.
  EXPECT_EQ(T2DCoordinate().GetZ(), -1);
  EXPECT_EQ(c.GetRegion(), (TDoubleRect{1, 2, 1, 2}));
}

TEST(RectangleClasses, RegisteredByName) {
  TRovezClasses reg;
  RegisterRectangleClasses(reg);
  // Class names are found regardless of case; the abstract TCoordinate gives null.
  EXPECT_NE(reg.GetClass("t2dcoordinate"), nullptr);
  EXPECT_NE(reg.GetClass("TSelectedElement"), nullptr);
  EXPECT_EQ(reg.GetClass("TCoordinate"), nullptr);
}

}  // namespace
}  // namespace dozizi::framework
