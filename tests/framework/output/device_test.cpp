// device_test.cpp — the abstract device, the canvas and bitmap devices drawing in model coordinates.
#include "framework/output/device.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "support/scripted_ui.h"

namespace dozizi::framework {
namespace {

// A 200 × 200 bitmap showing the model square (0, 0)–(200, 200) at one metre per pixel:
// page X = model X, page Y = 200 − model Y.
class BitmapDeviceTest : public ::testing::Test {
 protected:
  // SetBitmap has to come first, because it sizes the page to 200 × 200 and ChangeProjectionByRect
  // then fits the model square to that page. In the other order the projection would be computed
  // without the image's page.
  void SetUp() override {
    device.SetBitmap(std::make_unique<TBitmap>(200, 200));
    device.Projection()->ChangeProjectionByRect({0, 0, 200, 200}, device.Page());
  }
  // Takes page pixels, with y counted downwards, while the drawing calls take model metres. Model
  // (100, 180) is therefore read back as At(100, 20).
  TColor At(int px, int py) { return device.Bitmap()->Canvas().Pixel(px, py); }
  // The drawing calls take the vertices together with their bounding rectangle, so both are built
  // from the same points here and cannot disagree.
  static TModelPoints Ring(const std::vector<TDoubleCoord>& pts) { return {pts, BoundsOf(pts)}; }

  TBitmapDevice device;
};

// At 96 dpi the resolution is 96 × 1000 / 25.4, about 3779.5 pixels per metre, so 200 pixels make
// a real width of about 0.053 m. KillBitmap is true because the device owns this bitmap. Model y
// 40 lands on page row 200 − 40 = 160.
TEST_F(BitmapDeviceTest, SetupPageTakesTheImage) {
  EXPECT_EQ(device.Page()->Rect(), (TIntRect{0, 0, 200, 200}));
  EXPECT_EQ(device.Page()->ClipRegion(), (TIntRect{0, 0, 200, 200}));
  EXPECT_NEAR(device.Page()->HRes(), 96 * 1000 / 25.4, 1e-9);
  EXPECT_EQ(device.Projection()->Page(), device.Page());
  EXPECT_NEAR(device.RealWidth(), 200 / (96 * 1000 / 25.4), 1e-12);
  EXPECT_TRUE(device.KillBitmap());
  EXPECT_EQ(device.Projection()->GetPagePoint(30, 40), (TIntPoint{30, 160}));
}

TEST_F(BitmapDeviceTest, LinesInModelCoordinates) {
  device.GetPen()->Color = clRed;
  device.MoveTo(20, 100);
  device.LineTo(180, 100);
  EXPECT_EQ(At(100, 100), clRed);
  EXPECT_EQ(At(100, 99), clWhite);
  EXPECT_EQ(device.CurX(), 180);
  device.GetPen()->Color = clBlue;
  // Page row 200 − 100.2 = 99.8 rounds to 100 and 180.2 rounds to 180, which is where the pen
  // already stands. CurX and CurY are page pixels, so after the next line CurY is 200 − 20 = 180.
  device.LineTo(180.2, 100.2);   // the same pixel: nothing drawn, position kept
  EXPECT_EQ(device.CurX(), 180);
  device.LineTo(180, 20);        // up the page is down in the model
  EXPECT_EQ(At(180, 150), clBlue);
  EXPECT_EQ(device.CurY(), 180);
}

TEST_F(BitmapDeviceTest, ClippedLineComesBackFromTheBorder) {
  device.Page()->SetClipping(true);
  device.Page()->SetClipRegion({50, 50, 150, 150});
  device.GetPen()->Color = clRed;
  device.MoveTo(10, 100);
  // The position moves to 30 although nothing is drawn. The next line therefore starts at 30,
  // outside the region, and becomes visible only from its border at 50.
  device.LineTo(30, 100);   // wholly left of the region
  EXPECT_EQ(device.CurX(), 30);
  EXPECT_EQ(At(20, 100), clWhite);
  device.LineTo(100, 100);  // back in: drawn from the border
  EXPECT_EQ(At(40, 100), clWhite);
  EXPECT_EQ(At(50, 100), clRed);
  EXPECT_EQ(At(90, 100), clRed);
  // Model y 190 is page row 10, above the region's top at row 50, so row 60 is painted and row 30
  // stays white.
  device.LineTo(100, 190);  // leaves at the top border
  EXPECT_EQ(At(100, 60), clRed);
  EXPECT_EQ(At(100, 30), clWhite);
}

TEST_F(BitmapDeviceTest, AreaWithHoleLeavesTheHoleAndClipsToTheRegion) {
  // Without an outline the pixels tested below can get their colour from the brush alone. Both
  // rings run in the same direction, so the hole does not depend on opposite winding.
  device.GetPen()->Style = TPenStyle::Clear;
  device.GetBrush()->Color = clBlue;
  const std::vector<TDoubleCoord> outer{{20, 20}, {180, 20}, {180, 180}, {20, 180}};
  const std::vector<TDoubleCoord> hole{{80, 80}, {120, 80}, {120, 120}, {80, 120}};
  const std::vector<TModelPoints> holes{Ring(hole)};
  device.PolyPolygonPoints(Ring(outer), holes);
  EXPECT_EQ(At(30, 30), clBlue);
  EXPECT_EQ(At(170, 100), clBlue);
  EXPECT_EQ(At(100, 100), clWhite);   // the hole
  EXPECT_EQ(At(10, 10), clWhite);

  const TPolyRings rings = device.PreparePolyRings(Ring(outer), holes);
  EXPECT_EQ(rings.LNumber(), 2u);
  EXPECT_EQ(rings.Lengths, (std::vector<std::int32_t>{4, 4}));
  // Two rings of 4 vertices make 8 points, at 8 bytes a point 64 bytes.
  EXPECT_EQ(rings.CrdSize(), 64u);
}

// The region covers the left half of the page. The square reaches from x 20 to 180, so the fill is
// expected at 50 and must be absent at 150.
TEST_F(BitmapDeviceTest, PolygonCrossingTheClipRegionIsClipped) {
  device.Page()->SetClipRegion({0, 0, 100, 200});
  device.GetPen()->Style = TPenStyle::Clear;
  device.GetBrush()->Color = clLime;
  device.PolygonPoints(Ring({{20, 20}, {180, 20}, {180, 180}, {20, 180}}));
  EXPECT_EQ(At(50, 100), clLime);
  EXPECT_EQ(At(150, 100), clWhite);
}

TEST_F(BitmapDeviceTest, RingsOfTooFewPixelsAreNotDrawn) {
  device.GetBrush()->Color = clLime;
  device.GetPen()->Color = clLime;
  // All three vertices round to page pixel (50, 150), which is exactly the pixel read below. The
  // polyline after it collapses to (60, 140) in the same way.
  device.PolygonPoints(Ring({{50.1, 50.1}, {50.2, 50.1}, {50.2, 50.2}}));   // one pixel
  device.PolylinePoints(Ring({{60.1, 60.1}, {60.2, 60.2}}));
  EXPECT_EQ(At(50, 150), clWhite);
  EXPECT_EQ(At(60, 140), clWhite);
  // A polyline needs only two distinct pixels.
  device.PolylinePoints(Ring({{60, 60}, {90, 60}}));
  EXPECT_EQ(At(75, 140), clLime);
}

TEST_F(BitmapDeviceTest, RotatedTextRunsUp) {
  TFont font;
  font.Height = 16;
  device.SetFont(font);
  device.SetTextOrientation(90);
  EXPECT_EQ(device.GetFont()->Escapement, 900);
  // The orientation of 90 degrees is kept in the font as 900 tenths of a degree. Upright text
  // would run to the right of x 125 and be counted in right, whereas turned text stays in a narrow
  // strip above row 180. The limit of 30 dark pixels is loose so that the exact glyph shapes do
  // not matter.
  device.TextOut(100, 20, "MMMM");   // page (100, 180), the text runs up the page
  int dark = 0, right = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (At(x, y) != clWhite) {
        if (x >= 100 && x < 120 && y >= 130 && y <= 180) ++dark;
        if (x > 125 || y > 181) ++right;
      }
  EXPECT_GT(dark, 30);
  EXPECT_EQ(right, 0);
}

TEST_F(BitmapDeviceTest, ClearFillsWithThePageColour) {
  device.Page()->SetColor(clYellow);
  device.Clear();
  EXPECT_EQ(At(0, 0), clYellow);
  EXPECT_EQ(At(199, 199), clYellow);
  device.Page()->SetColor(clRed);
  device.Page()->SetClipping(true);
  device.Page()->SetClipRegion({10, 10, 20, 20});
  // The "reset" action clears with the page colour as Clear does, but now only within the clip
  // region 10 to 20. Pixel (25, 25) keeps the yellow of the first, unclipped clearing.
  device.SetAction("reset");
  EXPECT_EQ(At(15, 15), clRed);
  EXPECT_EQ(At(25, 25), clYellow);
}

TEST_F(BitmapDeviceTest, RotationTurnsLinesAndPolygonsNotPolylines) {
  device.Projection()->SetRotateCenter_X(100);
  device.Projection()->SetRotateCenter_Y(100);
  device.Projection()->SetAngle(std::numbers::pi / 2);   // a quarter turn clockwise
  double x = 150, y = 100;
  // The point lies 50 to the right of the centre (100, 100), and a clockwise quarter turn puts it
  // 50 below, at (100, 50). TransformOut is the inverse. A tolerance is needed because the cosine
  // of π/2 is not exactly 0 in floating point.
  device.TransformIn(x, y);
  EXPECT_NEAR(x, 100, 1e-9);
  EXPECT_NEAR(y, 50, 1e-9);
  device.TransformOut(x, y);
  EXPECT_NEAR(x, 150, 1e-9);
  EXPECT_NEAR(y, 100, 1e-9);

  device.GetPen()->Color = clRed;
  device.MoveTo(110, 100);
  device.LineTo(190, 100);   // drawn from (100, 90) down to (100, 10) in the model
  EXPECT_EQ(At(100, 150), clRed);
  EXPECT_EQ(At(150, 100), clWhite);
  device.GetPen()->Color = clBlue;
  device.PolylinePoints(Ring({{110, 120}, {190, 120}}));   // not turned
  EXPECT_EQ(At(150, 80), clBlue);
}

// At one metre per pixel 3.4 rounds to 3. A width of 0.1 would round to 0 and is raised to 1, so a
// thin pen stays visible.
TEST_F(BitmapDeviceTest, PenWidthFromModelLength) {
  device.SetPenWidth(3.4);
  EXPECT_EQ(device.GetPen()->Width, 3);
  device.SetPenWidth(0.1);
  EXPECT_EQ(device.GetPen()->Width, 1);
}

TEST(Device, AbstractOperationsFail) {
  TDevice device;
  EXPECT_THROW(device.WriteText("x"), EAbstractError);
  EXPECT_THROW(device.WriteLnText("x"), EAbstractError);
  EXPECT_THROW(device.Clear(), EAbstractError);
  EXPECT_EQ(device.GetPen(), nullptr);
  device.SetPenWidth(5);   // no pen: nothing happens
  EXPECT_EQ(device.RealWidth(), 0);
}

TEST(Device, ActionReportsAFailureAndGoesOn) {
  test::TScriptedUi ui;
  // The expectation is set before the action runs. SetAction does not let the abstract error out
  // to the caller but shows it as a message headed by the device's name, which is why SetName also
  // comes first.
  ui.ExpectMessage("Device \"Mapa\"\r\nAbstraktní chyba");
  TCanvasDevice device;
  device.SetName("Mapa");
  device.SetAction("adjust");
  device.SetAction("unknown");   // nothing
  EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST(BitmapDevice, BorrowedBitmapIsNotFreedAndOwnedOneIs) {
  // Declared before the device, so it is destroyed after it and the borrowed pointer cannot
  // outlive the bitmap. KillBitmap tells whether the device owns what it draws on, and the page
  // width follows the bitmap set last.
  TBitmap mine(10, 10);
  TBitmapDevice device;
  device.SetBorrowedBitmap(&mine);
  EXPECT_FALSE(device.KillBitmap());
  EXPECT_EQ(device.Canvas(), &mine.Canvas());
  device.SetBitmap(std::make_unique<TBitmap>(5, 5));
  EXPECT_TRUE(device.KillBitmap());
  EXPECT_EQ(device.Page()->Width(), 5);
  device.SetBorrowedBitmap(nullptr);   // the owned one is freed here (leak check)
  EXPECT_EQ(device.Canvas(), nullptr);
}

}  // namespace
}  // namespace dozizi::framework
