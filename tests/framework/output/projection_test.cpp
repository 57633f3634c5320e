// projection_test.cpp — pages and the model ↔ page transform.
#include "framework/output/projection.h"

#include <gtest/gtest.h>

#include "framework/output/page.h"
#include "framework/output/rectangle.h"

#include <memory>

namespace dozizi::framework {
namespace {

constexpr double kDpi96 = 96 * 1000 / 25.4;   // pixels per metre of paper

class PageProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    page.SetRect(0, 0, 1000, 800);
    page.SetResolution(kDpi96, kDpi96);
  }
  T_Page page;
  TPageProjection projection;
};

TEST_F(PageProjection, CentrePointLandsOnThePageCentre) {
  projection.ChangeProjection({-600000, -1100000}, 10000, &page);
  EXPECT_NEAR(projection.MultX, 2.6458333, 1e-6);
  EXPECT_NEAR(projection.MultY, 2.6458333, 1e-6);
  EXPECT_EQ(projection.GetPagePoint(-600000, -1100000), (TIntPoint{500, 400}));
  EXPECT_EQ(projection.GetPageX(-600000 + 264.583), 600);
  EXPECT_EQ(projection.GetPageY(-1100000 + 264.583), 300);   // model Y up, page Y down
  EXPECT_NEAR(projection.GetModelX(600), -600000 + 264.5833, 1e-3);
  EXPECT_NEAR(projection.GetModelY(300), -1100000 + 264.5833, 1e-3);
}

// A tile page following a target: page points are the target's moved by whole pixels, also for model
// points on half pixels, whose rounding (halves to even) a recomputed mapping would move at odd
// offsets.
TEST_F(PageProjection, FollowingKeepsTheSourcesPagePointsExactly) {
  page.SetRect(0, 0, 157, 113);
  page.SetResolution(1000, 1000);
  projection.ChangeProjection({78.5, 56.5}, 1000, &page);   // one model unit per pixel; whole units on half pixels
  T_Page tilePage;
  tilePage.SetRect(0, 0, 79, 29);
  tilePage.SetResolution(1000, 1000);
  TPageProjection tile;
  for (const int dx : {0, 1, 29, 78, 79}) {
    for (const int dy : {0, 29, 57, 87}) {
      tile.FollowProjection(projection, dx, dy, &tilePage);
      for (const double x : {3.0, 40.5, 77.0, 78.0, 79.5, 150.0})
        for (const double y : {5.0, 55.5, 56.0, 108.0}) {
          EXPECT_EQ(tile.GetPageX(x), projection.GetPageX(x) - dx) << x << " at " << dx;
          EXPECT_EQ(tile.GetPageY(y), projection.GetPageY(y) - dy) << y << " at " << dy;
        }
      EXPECT_DOUBLE_EQ(tile.GetModelX(0), projection.GetModelX(dx));
      EXPECT_DOUBLE_EQ(tile.GetModelY(0), projection.GetModelY(dy));
      EXPECT_DOUBLE_EQ(tile.Scale(), projection.Scale());
    }
  }
  tile.ChangeProjection(tile.CenterPoint(), tile.Scale(), &tilePage);   // a change of its own ends the following
  EXPECT_EQ(tile.GetPageX(tile.CenterPoint().X), 39);
}

TEST_F(PageProjection, CentreToClipRegion) {
  page.SetClipping(true);
  page.SetCenterToClipRegion(true);
  page.SetClipRegion({100, 100, 300, 200});
  projection.ChangeProjection({50, 70}, 5000, &page);
  EXPECT_EQ(projection.GetPagePoint(50, 70), (TIntPoint{200, 150}));
  // Without CenterToClipRegion the page rectangle's centre counts.
  page.SetCenterToClipRegion(false);
  projection.SetScale(5000);
  EXPECT_EQ(projection.GetPagePoint(50, 70), (TIntPoint{500, 400}));
}

TEST_F(PageProjection, ModelViewFitsTheWiderSide) {
  // The page is 1000 × 800 pixels; a rectangle twice as wide as that aspect is bound by its width.
  const TDoubleRect view{0, 0, 2000, 800};
  projection.ChangeProjectionByRect(view, &page);
  EXPECT_NEAR(projection.Scale(), 2000 / (1000 / kDpi96), 1e-6);
  EXPECT_EQ(projection.GetPagePoint(1000, 400), (TIntPoint{500, 400}));
  EXPECT_EQ(projection.GetPageX(0), 0);
  EXPECT_EQ(projection.GetPageX(2000), 1000);
  const TDoubleRect shown = projection.GetModelView();
  EXPECT_NEAR(shown.MinX, 0, 1e-9);
  EXPECT_NEAR(shown.MaxX, 2000, 1e-9);
  EXPECT_NEAR(shown.MinY, -400, 1e-9);   // 800 rows show 1600 m at 2 m per pixel
  EXPECT_NEAR(shown.MaxY, 1200, 1e-9);
}

TEST_F(PageProjection, PageCoordinatesClampAndRound) {
  projection.ChangeProjection({0, 0}, 1000, &page);
  EXPECT_EQ(projection.GetPageX(1e20), 2147483647);
  EXPECT_EQ(projection.GetPageX(-1e20), -2147483647 - 1);
  // Halves go to the even neighbour: model X at exactly half a pixel past pixel 500.
  projection.MultX = 1;
  projection.AddX = 0;
  EXPECT_EQ(projection.GetPageX(2.5), 2);
  EXPECT_EQ(projection.GetPageX(3.5), 4);
  projection.MultX = 0;
  EXPECT_EQ(projection.GetPageX(5), 0);
  EXPECT_EQ(projection.GetPagePoint(5, 5), (TIntPoint{0, 0}));
}

TEST_F(PageProjection, PageRectAndClipModelView) {
  projection.ChangeProjectionByRect({0, 0, 1000, 800}, &page);   // 1 m per pixel
  EXPECT_EQ(projection.GetPageRect(100, 100, 300, 200), (TIntRect{100, 600, 300, 700}));
  projection.SetCLipModelView({100, 100, 300, 200});
  page.SetClipping(true);
  const TDoubleRect clip = projection.GetCLipModelView();
  EXPECT_NEAR(clip.MinX, 100, 1e-9);
  EXPECT_NEAR(clip.MinY, 100, 1e-9);
  EXPECT_NEAR(clip.MaxX, 300, 1e-9);
  EXPECT_NEAR(clip.MaxY, 200, 1e-9);
}

TEST_F(PageProjection, SimpleProjectionUsesMetresOfPaper) {
  projection.ChangeProjectionSimple(&page);
  EXPECT_EQ(projection.Scale(), 1);
  EXPECT_EQ(projection.AddX, 0);
  EXPECT_EQ(projection.GetPagePoint(0, 0), (TIntPoint{0, 800}));
  EXPECT_EQ(projection.GetPageX(0.0254), 96);   // one inch of paper
}

TEST(Projection, FreshProjectionDefaults) {
  TPageProjection p;
  EXPECT_EQ(p.VirtualScale(), 5000);
  EXPECT_FALSE(p.IsOK());
  p.SetCenterPoint({1, 1});   // no page: stored, mapping untouched
  p.SetScale(100);
  EXPECT_TRUE(p.IsOK());
  EXPECT_EQ(p.MultX, 0);
}

TEST(Projection, AngleTakesTheCentreAsRotationCentreOnce) {
  TPageProjection p;
  p.SetCenterPoint({10, 20});
  p.SetAngle(0.5);
  EXPECT_EQ(p.RotateCenter_X(), 10);
  EXPECT_EQ(p.RotateCenter_Y(), 20);
  p.SetCenterPoint({30, 40});
  p.SetAngle(0.7);
  EXPECT_EQ(p.RotateCenter_X(), 10);
}

TEST(Projection, AssignCopiesMappingButNotRotation) {
  T_Page page;
  page.SetRect(0, 0, 200, 100);
  page.SetResolution(1000, 1000);
  TPageProjection a, b;
  a.ChangeProjection({5, 5}, 2000, &page);
  a.SetAngle(1);
  b.SetPage(&page);
  b.AssignProjection(a);
  EXPECT_EQ(b.Scale(), 2000);
  EXPECT_EQ(b.AddX, a.AddX);
  EXPECT_EQ(b.AddY, a.AddY);
  EXPECT_EQ(b.Angle(), 0);
}

}  // namespace
}  // namespace dozizi::framework

namespace dozizi::framework {
namespace {

TEST(Projection, ModelPointElementAndRectangleView) {
  T_Page page;
  page.SetRect(0, 0, 100, 100);
  page.SetResolution(1000, 1000);
  TPageProjection p;
  TRectangle view(TDoubleRect{0, 0, 50, 50});
  p.ChangeProjectionByRectangle(&view, &page);
  EXPECT_DOUBLE_EQ(p.MultX, 0.5);
  std::unique_ptr<T2DCoordinate> c(p.GetModelPointElement(20, 80));
  EXPECT_DOUBLE_EQ(c->GetX(), 10);
  EXPECT_DOUBLE_EQ(c->GetY(), 10);
}

}  // namespace
}  // namespace dozizi::framework
