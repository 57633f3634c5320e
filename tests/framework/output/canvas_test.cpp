// canvas_test.cpp — the QPainter canvas: lines, filled rings with holes, rotated text, pixels.
#include "framework/output/canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace dozizi::framework {
namespace {

class CanvasTest : public ::testing::Test {
 protected:
  TBitmap bitmap{100, 100};
  // Refers into the bitmap above. Members are initialised in the order they are declared, so the
  // bitmap has to stay first.
  TCanvas& canvas = bitmap.Canvas();
  TColor At(int x, int y) { return canvas.Pixel(x, y); }
};

TEST_F(CanvasTest, NewBitmapIsWhiteAnd32BitUnless24BitIsAsked) {
  ASSERT_FALSE(bitmap.IsNull());
  EXPECT_EQ(bitmap.Width(), 100);
  EXPECT_EQ(bitmap.Format(), TPixelFormat::Rgb32);
  EXPECT_EQ(bitmap.Image().depth(), 32);
  EXPECT_EQ(At(0, 0), clWhite);
  EXPECT_EQ(At(99, 99), clWhite);
  // Right and bottom are exclusive: a width of 100 makes 99 the last column that can be drawn.
  EXPECT_EQ(canvas.ClipRect(), (TIntRect{0, 0, 100, 100}));
  TBitmap small(10, 10, TPixelFormat::Rgb24);
  EXPECT_EQ(small.Format(), TPixelFormat::Rgb24);
  EXPECT_EQ(small.Image().depth(), 24);
  EXPECT_EQ(small.Canvas().Pixel(9, 9), clWhite);
}

TEST_F(CanvasTest, LineDrawsWithThePenAndMovesIt) {
  canvas.Pen.Color = clRed;
  canvas.MoveTo(10, 50);
  canvas.LineTo(90, 50);
  EXPECT_EQ(At(50, 50), clRed);
  EXPECT_EQ(At(10, 50), clRed);
  EXPECT_EQ(At(50, 49), clWhite);
  EXPECT_EQ(At(5, 50), clWhite);
  // LineTo leaves the pen at its end point, so a following LineTo would continue from (90, 50).
  EXPECT_EQ(canvas.PenPos(), (TIntPoint{90, 50}));
}

TEST_F(CanvasTest, PolyPolygonLeavesTheHoleUnfilled) {
  // Without an outline the checked pixels come from the fill alone.
  canvas.Pen.Style = TPenStyle::Clear;
  canvas.Brush.Color = clBlue;
  // One flat list holds both rings, and the lengths cut it up: the first four points are the outer
  // square, the next four the hole. Both run in the same direction, so the hole depends on
  // even-odd filling; a winding fill would paint (50, 50) blue.
  const std::vector<TIntPoint> pts{{10, 10}, {90, 10}, {90, 90}, {10, 90}, {40, 40}, {60, 40}, {60, 60}, {40, 60}};
  const std::vector<std::int32_t> lengths{4, 4};
  ASSERT_TRUE(canvas.PolyPolygon(pts, lengths));
  EXPECT_EQ(At(20, 20), clBlue);
  EXPECT_EQ(At(80, 50), clBlue);
  EXPECT_EQ(At(50, 50), clWhite);   // the hole
  EXPECT_EQ(At(5, 5), clWhite);
  // 4 + 3 = 7 does not account for the eight points, so the call is refused.
  EXPECT_FALSE(canvas.PolyPolygon(pts, std::vector<std::int32_t>{4, 3}));
}

TEST_F(CanvasTest, FillAndFrameRectUseTheBrush) {
  canvas.Brush.Color = clLime;
  canvas.FillRect({10, 10, 20, 20});
  EXPECT_EQ(At(10, 10), clLime);
  EXPECT_EQ(At(19, 19), clLime);
  EXPECT_EQ(At(20, 20), clWhite);   // right and bottom excluded
  canvas.Brush.Color = clRed;
  canvas.FrameRect({30, 30, 40, 40});
  // The frame is drawn in the brush's colour, not the pen's. With 40 excluded, its right edge lies
  // in column 39.
  EXPECT_EQ(At(30, 35), clRed);
  EXPECT_EQ(At(39, 35), clRed);
  EXPECT_EQ(At(35, 35), clWhite);
}

// Dark pixels inside a box; text is drawn black on white.
int DarkIn(const TCanvas& c, int x0, int y0, int x1, int y1) {
  // Anything not pure white counts, including the grey edges of smoothed glyphs. The callers
  // compare with a rough minimum, since the exact number depends on the font.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (c.Pixel(x, y) != clWhite) ++n;
  return n;
}

TEST_F(CanvasTest, TextRunsRightAndRotatedTextRunsUp) {
  canvas.Font.Height = 16;
  EXPECT_GT(canvas.TextWidth("MMMM"), 30);
  EXPECT_GE(canvas.TextHeight("M"), 16);

  canvas.TextOut(10, 10, "MMMM");
  EXPECT_GT(DarkIn(canvas, 10, 10, 50, 30), 20);
  EXPECT_EQ(DarkIn(canvas, 10, 35, 50, 100), 0);

  TBitmap turned(100, 100);
  turned.Canvas().Font.Height = 16;
  turned.Canvas().Font.Escapement = 900;   // 90° counter-clockwise: the text runs up from (20, 90)
  turned.Canvas().TextOut(20, 90, "MMMM");
  // The turned text climbs from y = 90, and its height of 16 extends to the right from x = 20, so
  // the letters fall within columns 20 to 39.
  EXPECT_GT(DarkIn(turned.Canvas(), 20, 50, 40, 90), 20);
  EXPECT_EQ(DarkIn(turned.Canvas(), 45, 0, 100, 100), 0);   // nothing to the right
  EXPECT_EQ(DarkIn(turned.Canvas(), 0, 91, 100, 100), 0);   // nothing below the start
}

TEST(Bitmap, ImpossibleSizeIsNull) {
  TBitmap b(0, 10);
  EXPECT_TRUE(b.IsNull());
  // A null bitmap still hands out a canvas that may be called. Its pixels read as black, which
  // differs from the white of a new bitmap.
  b.Canvas().LineTo(5, 5);   // drawing on nothing does nothing
  EXPECT_EQ(b.Canvas().Pixel(1, 1), clBlack);
}

TEST(Bitmap, SetHeightKeepsTopRows) {
  TBitmap b(10, 10);
  b.Canvas().SetPixel(3, 2, clRed);
  // Row 2 is above the cut at 5, so its red pixel must survive the change of height.
  b.SetHeight(5);
  EXPECT_EQ(b.Height(), 5);
  EXPECT_EQ(b.Canvas().Pixel(3, 2), clRed);
}

}  // namespace
}  // namespace dozizi::framework
