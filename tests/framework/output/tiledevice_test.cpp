// tiledevice_test.cpp — band and grid tile devices: budgets, tile counts, shortened bands, drawing
// through tiles equal to drawing directly, frames, transparency.
#include "framework/output/tiledevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "framework/output/rectangle.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/stringlistelement.h"
#include "framework/world.h"

namespace dozizi::framework {
namespace {

TMemoryStatus Ample() {
  TMemoryStatus s;
  s.TotalVirtual = s.AvailVirtual = 8'000'000'000ULL;
  s.TotalPageFile = s.AvailPageFile = 8'000'000'000ULL;
  return s;
}

// A tile device whose budget, memory status and bitmap creation the test decides.
template <class Base>
class TTestTiles : public Base {
 public:
  std::uint64_t Configured = 0;
  bool UseWorldSetting = false;
  TMemoryStatus Memory = Ample();
  std::function<bool(std::int32_t, std::int32_t)> CanMake = [](std::int32_t, std::int32_t) { return true; };

 protected:
  std::uint64_t ConfiguredTileMemory() override {
    return UseWorldSetting ? Base::ConfiguredTileMemory() : Configured;
  }
  std::optional<TMemoryStatus> TileMemoryStatus() override { return Memory; }
  std::unique_ptr<TBitmap> MakeTileBitmap(std::int32_t w, std::int32_t h) override {
    return CanMake(w, h) ? Base::MakeTileBitmap(w, h) : nullptr;
  }
};
using TBands = TTestTiles<TTileDevice>;
using TGrid = TTestTiles<TTransparentTileDevice>;

// Collects the texts of framework text messages while it lives.
class MessageLog {
 public:
  MessageLog() {
    SetMessageHandler([this](TRovezMessage& m) {
      if (m.InheritsFrom(TRovezTextMessage::ClassInfo()))
        Texts.push_back(std::to_string(m.GetMessage()) + " " + static_cast<TRovezTextMessage&>(m).GetText());
    });
  }
  ~MessageLog() {
    SetMessageHandler({});
    FreePendingMessages();
  }
  std::vector<std::string> Texts;
};

// A target bitmap device of w × h pixels showing the model at one metre per pixel, origin bottom-left.
struct Target {
  Target(int w, int h) {
    device.SetBitmap(std::make_unique<TBitmap>(w, h));
    // One metre per pixel: Scale = HRes.
    device.Projection()->ChangeProjection({w / 2.0, h / 2.0}, device.Page()->HRes(), device.Page());
  }
  TColor At(int x, int y) { return device.Bitmap()->Canvas().Pixel(x, y); }
  TBitmapDevice device;
};

// The same drawing for every device: horizontal lines on several rows, a vertical line through the
// whole height, a small filled square.
void DrawModel(TDevice& d, int w, int h) {
  d.GetPen()->Color = clRed;
  for (int y = 3; y < h; y += 17) {
    d.MoveTo(2, y + 0.2);
    d.LineTo(w - 3, y + 0.2);
  }
  d.GetPen()->Color = clBlue;
  d.MoveTo(w / 3.0, 0.4);
  d.LineTo(w / 3.0, h - 0.6);
  d.GetBrush()->Color = clLime;
  d.GetPen()->Color = clLime;
  d.FillRect({10, 10, 20, 20});
}

template <class Tiles>
void DrawThroughTiles(Tiles& tiles, TDevice& target, int w, int h, int* tileCount = nullptr) {
  tiles.SetDevice(&target);
  int n = 0;
  while (!tiles.GetLastTile()) {
    tiles.Reset();
    DrawModel(tiles, w, h);
    tiles.Close();
    tiles.NextTile();
    ++n;
  }
  if (tileCount) *tileCount = n;
}

int DifferentPixels(Target& a, Target& b, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (a.At(x, y) != b.At(x, y)) ++n;
  return n;
}

TEST(TileDevice, DefaultBudgetGivesOneBandAndSaysSo) {
  MessageLog log;
  Target target(1000, 1000);
  TBands tiles;
  tiles.SetDevice(&target.device);
  EXPECT_EQ(tiles.GetTilesCount(), 1);
  EXPECT_EQ(tiles.Bitmap()->Height(), 1000);
  EXPECT_EQ(log.Texts, (std::vector<std::string>{"47 TILE... Počet dlaždic 1"}));
}

TEST(TileDevice, RasterSettingFromTheSystemRegister) {
  CreateWorld();
  auto* raster = new TStringListElement();
  raster->SetName("RASTER");
  raster->SetIntegerByName("MEMORY_TILE", 1'000'000);
  World()->GetSystemRegister()->AddElement(raster);
  Target target(1000, 1000);
  TBands tiles;
  tiles.UseWorldSetting = true;
  tiles.SetDevice(&target.device);   // 1,000,000 is raised to the floor of 2,000,000: two bands of 500
  EXPECT_EQ(tiles.GetTilesCount(), 2);
  EXPECT_EQ(tiles.Bitmap()->Height(), 500);
  FreeWorld();
}

TEST(TileDevice, LastBandIsShortenedToThePage) {
  Target target(100, 667);
  // Bands of 334 rows: bitmaps of more rows cannot be made.
  TBands small;
  small.CanMake = [](std::int32_t, std::int32_t h) { return h <= 334; };
  small.SetDevice(&target.device);
  EXPECT_EQ(small.GetTilesCount(), 2);
  EXPECT_EQ(small.Bitmap()->Height(), 334);
  small.NextTile();
  EXPECT_FALSE(small.GetLastTile());
  EXPECT_EQ(small.GetDeviceY(), 334);
  EXPECT_EQ(small.Bitmap()->Height(), 333);
  small.NextTile();
  EXPECT_TRUE(small.GetLastTile());
  EXPECT_EQ(small.Bitmap(), nullptr);
}

TEST(TileDevice, DrawingThroughBandsEqualsDrawingDirectly) {
  const int w = 120, h = 200;
  Target direct(w, h), tiled(w, h);
  DrawModel(direct.device, w, h);
  TBands tiles;
  tiles.CanMake = [](std::int32_t, std::int32_t rows) { return rows <= 30; };   // 200 → … → 25 rows
  int count = 0;
  DrawThroughTiles(tiles, tiled.device, w, h, &count);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(DifferentPixels(direct, tiled, w, h), 0);
  EXPECT_EQ(tiled.At(static_cast<int>(w / 3.0), 150), clBlue);
}

TEST(TileDevice, OddBandsAndAShortLastBandStayAligned) {
  const int w = 60, h = 101;
  Target direct(w, h), tiled(w, h);
  DrawModel(direct.device, w, h);
  TBands tiles;
  tiles.CanMake = [](std::int32_t, std::int32_t rows) { return rows <= 13; };   // 101 → 51 → 26 → 13
  int count = 0;
  DrawThroughTiles(tiles, tiled.device, w, h, &count);
  EXPECT_EQ(count, 8);   // 7 bands of 13 rows and one of 10
  EXPECT_EQ(DifferentPixels(direct, tiled, w, h), 0);
}

// ---- a scene that tiles must not change ----------------------------------------------------------
//
// Slanted lines of several widths, a polyline, an area with a hole drawn with pen and brush, turned
// texts; model points on whole metres fall on half pixels of the 157 × 113 target (its centre pixel is
// (78, 56)), the ".5" ones on whole pixels.

constexpr int kSceneW = 157, kSceneH = 113;

struct TSceneLine {
  TDoubleCoord A, B;
  TColor Color;
  int Width;
};
const TSceneLine kSceneLines[] = {
    {{3, 5}, {150, 108}, clRed, 1},       {{2, 100}, {155, 7.5}, clRed, 1},
    {{40.5, 2}, {61, 111.5}, clBlue, 1},  {{10, 60}, {147, 20.5}, clBlue, 3},
    {{-20, 30}, {180, 95.5}, clRed, 2},   {{78.5, -10}, {90, 130}, clBlack, 1},
};
const std::vector<TDoubleCoord> kScenePolyline = {{5, 20}, {60, 57}, {100, 12.5}, {152, 80}, {130.5, 111}};
const std::vector<TDoubleCoord> kSceneOuter = {{12, 15}, {140.5, 30}, {120, 100.5}, {30, 90}, {12, 15}};
const std::vector<TDoubleCoord> kSceneHole = {{50, 40}, {90.5, 45}, {80, 75}, {55, 70.5}, {50, 40}};
struct TSceneText {
  TDoubleCoord At;
  double Degrees;
  const char* Text;
};
const TSceneText kSceneTexts[] = {{{70, 60}, 30, "Porost 12a"}, {{20, 100}, -60, "Lesní úsek"}, {{100.5, 27}, 0, "JPRL"}};

TModelPoints Points(const std::vector<TDoubleCoord>& p) { return {p, BoundsOf(p)}; }

void DrawScene(TCanvasDevice& d) {
  for (const TSceneLine& l : kSceneLines) {
    d.GetPen()->Color = l.Color;
    d.GetPen()->Width = l.Width;
    d.MoveTo(l.A.X, l.A.Y);
    d.LineTo(l.B.X, l.B.Y);
  }
  d.GetPen()->Color = RgbColor(255, 0, 255);
  d.GetPen()->Width = 1;
  d.PolylinePoints(Points(kScenePolyline));
  d.GetPen()->Color = clBlack;
  d.GetPen()->Width = 2;
  d.GetBrush()->Color = clLime;
  d.GetBrush()->Style = TBrushStyle::Solid;
  const TModelPoints hole = Points(kSceneHole);
  d.PolyPolygonPoints(Points(kSceneOuter), std::span(&hole, 1));
  d.GetFont()->Height = 14;
  d.SetTextColor(RgbColor(0, 0, 128));
  for (const TSceneText& t : kSceneTexts) {
    d.SetTextOrientation(t.Degrees);
    d.TextOut(t.At.X, t.At.Y, t.Text);
  }
  d.SetTextOrientation(0);
}

// The same scene in pixels drawn straight on a canvas, shifted by (dx, dy): QPainter alone, nothing of
// the devices' own clipping.
void DrawScenePlain(TCanvas& c, const TPageProjection& target, int dx, int dy) {
  auto at = [&](TDoubleCoord p) {
    const TIntPoint q = target.GetPagePoint(p.X, p.Y);
    return TIntPoint{q.X - dx, q.Y - dy};
  };
  auto ring = [&](const std::vector<TDoubleCoord>& points) {
    std::vector<TIntPoint> r;
    for (const TDoubleCoord& p : points) r.push_back(at(p));
    return r;
  };
  for (const TSceneLine& l : kSceneLines) {
    c.Pen = {l.Color, l.Width, TPenStyle::Solid};
    const TIntPoint a = at(l.A), b = at(l.B);
    c.MoveTo(a.X, a.Y);
    c.LineTo(b.X, b.Y);
  }
  c.Pen = {RgbColor(255, 0, 255), 1, TPenStyle::Solid};
  c.Polyline(ring(kScenePolyline));
  c.Pen = {clBlack, 2, TPenStyle::Solid};
  c.Brush = {clLime, TBrushStyle::Solid};
  std::vector<TIntPoint> both = ring(kSceneOuter);
  const std::vector<TIntPoint> hole = ring(kSceneHole);
  both.insert(both.end(), hole.begin(), hole.end());
  const std::int32_t lengths[] = {static_cast<std::int32_t>(kSceneOuter.size()), static_cast<std::int32_t>(kSceneHole.size())};
  c.PolyPolygon(both, lengths);
  c.Font.Height = 14;
  c.Font.Color = RgbColor(0, 0, 128);
  c.Brush.Style = TBrushStyle::Clear;
  for (const TSceneText& t : kSceneTexts) {
    c.Font.Escapement = static_cast<int>(std::lround(t.Degrees * 10));
    const TIntPoint p = at(t.At);
    c.TextOut(p.X, p.Y, t.Text);
  }
}

// Pixels where drawing the plain scene through tiles of the rectangles given differs from drawing it
// whole: where QPainter's own clipping at an image border moves a step of a slanted line.
std::vector<bool> QtOwnDifferences(const TPageProjection& target, const std::vector<TIntRect>& tiles) {
  TBitmap whole(kSceneW, kSceneH), pasted(kSceneW, kSceneH);
  DrawScenePlain(whole.Canvas(), target, 0, 0);
  for (const TIntRect& r : tiles) {
    TBitmap tile(r.Width(), r.Height());
    DrawScenePlain(tile.Canvas(), target, r.Left, r.Top);
    pasted.Canvas().Draw(r.Left, r.Top, tile.Image());
  }
  std::vector<bool> differs(kSceneW * kSceneH);
  for (int y = 0; y < kSceneH; ++y)
    for (int x = 0; x < kSceneW; ++x)
      differs[y * kSceneW + x] = whole.Canvas().Pixel(x, y) != pasted.Canvas().Pixel(x, y);
  return differs;
}

struct TSceneResult {
  int Different = 0;        // pixels where tiles and the direct drawing differ
  int BeyondQt = 0;         // ... of them where QPainter alone draws the same
  int QtOwn = 0;            // pixels where QPainter alone differs through the same tiles
  std::string FirstBeyond;  // where the first of those is
};

template <class Tiles>
TSceneResult CompareScene(Tiles& tiles, const std::vector<TIntRect>& tileRects) {
  Target direct(kSceneW, kSceneH), tiled(kSceneW, kSceneH);
  DrawScene(direct.device);
  tiles.SetDevice(&tiled.device);
  while (!tiles.GetLastTile()) {
    tiles.Reset();
    DrawScene(tiles);
    tiles.Close();
    tiles.NextTile();
  }
  const std::vector<bool> qtOwn = QtOwnDifferences(*direct.device.Projection(), tileRects);
  TSceneResult r;
  for (int y = 0; y < kSceneH; ++y)
    for (int x = 0; x < kSceneW; ++x) {
      if (qtOwn[y * kSceneW + x]) ++r.QtOwn;
      if (direct.At(x, y) == tiled.At(x, y)) continue;
      ++r.Different;
      if (qtOwn[y * kSceneW + x]) continue;
      if (r.BeyondQt++ == 0) r.FirstBeyond = std::to_string(x) + "," + std::to_string(y);
    }
  return r;
}

// No pixel may differ from the direct drawing, except where QPainter itself, clipping a slanted line
// at the edge of a tile image, puts a one-pixel step elsewhere than on the whole image: those pixels
// are measured by drawing the same pixels with plain QPainter calls whole and through the same tiles
// (a handful of pixels of the red and magenta lines with the Qt of this writing).
TEST(TileDevice, SlantedLinesAreasAndTextsThroughBandsAsDrawnDirectly) {
  TBands tiles;
  tiles.CanMake = [](std::int32_t, std::int32_t rows) { return rows <= 29; };   // 113 → 57 → 29
  std::vector<TIntRect> bands;
  for (int y = 0; y < kSceneH; y += 29) bands.push_back({0, y, kSceneW, std::min(kSceneH, y + 29)});
  const TSceneResult r = CompareScene(tiles, bands);
  EXPECT_EQ(tiles.GetTilesCount(), 4);
  EXPECT_LE(r.Different, r.QtOwn);
  EXPECT_EQ(r.BeyondQt, 0) << "first at " << r.FirstBeyond << "; " << r.Different << " differ, QPainter alone "
                           << r.QtOwn;
}

TEST(GridTileDevice, SlantedLinesAreasAndTextsThroughTheGridAsDrawnDirectly) {
  TGrid grid;
  grid.CanMake = [](std::int32_t tw, std::int32_t th) { return tw <= 79 && th <= 57; };   // 157 × 113 → 79 × 57
  std::vector<TIntRect> rects;
  for (int x = 0; x < kSceneW; x += 79)
    for (int y = 0; y < kSceneH; y += 57) rects.push_back({x, y, std::min(kSceneW, x + 79), std::min(kSceneH, y + 57)});
  const TSceneResult r = CompareScene(grid, rects);
  EXPECT_EQ(grid.GetTilesCount(), 4);
  EXPECT_LE(r.Different, r.QtOwn);
  EXPECT_EQ(r.BeyondQt, 0) << "first at " << r.FirstBeyond << "; " << r.Different << " differ, QPainter alone "
                           << r.QtOwn;
}

// A target that clips to a region: rings are cut at its borders in the tiles exactly as on the target,
// also where a crossing falls on half a pixel, which rounds to the even neighbour and so would round
// the other way in a tile at an odd offset.
template <class Tiles>
void ExpectRingsCutAsOnTheTarget(Tiles& tiles) {
  Target target(kSceneW, kSceneH);
  target.device.Page()->SetClipping(true);
  target.device.Page()->SetClipRegion({5, 8, 150, 104});
  // Model points of whole target pixels (its pixel centres lie on half model units).
  auto pixel = [](int x, int y) { return TDoubleCoord{x + 0.5, 112.5 - y}; };
  // Crossings on half pixels: x = 5 at y = 80.5, y = 8 at x = 100.5, x = 150 at y = 50.5.
  const std::vector<TDoubleCoord> ring = {pixel(3, 80),   pixel(7, 81),  pixel(60, 110), pixel(148, 50),
                                          pixel(152, 51), pixel(101, 10), pixel(100, 6),  pixel(3, 80)};
  const TPolyRings whole = target.device.PreparePolyRings(Points(ring), {});
  ASSERT_FALSE(whole.Coords.empty());
  tiles.SetDevice(&target.device);
  int n = 0;
  while (!tiles.GetLastTile()) {
    SCOPED_TRACE(::testing::Message() << "tile at " << tiles.GetDeviceX() << "," << tiles.GetDeviceY());
    TPolyRings part = tiles.PreparePolyRings(Points(ring), {});
    for (TIntPoint& p : part.Coords) p = {p.X + tiles.GetDeviceX(), p.Y + tiles.GetDeviceY()};
    EXPECT_EQ(part.Coords, whole.Coords);
    tiles.NextTile();
    ++n;
  }
  EXPECT_EQ(n, 4);
}

// The same for lines: each of these is cut on half a pixel of a tile at an odd offset and lies within
// one tile, so nothing of QPainter's own clipping at a tile's edge takes part.
template <class Tiles>
void ExpectLinesCutAsOnTheTarget(Tiles& tiles) {
  auto clipped = [](Target& t) {
    t.device.Page()->SetClipping(true);
    t.device.Page()->SetClipRegion({5, 8, 150, 104});
  };
  Target direct(kSceneW, kSceneH), tiled(kSceneW, kSceneH);
  clipped(direct);
  clipped(tiled);
  auto pixel = [](int x, int y) { return TDoubleCoord{x + 0.5, 112.5 - y}; };
  const std::pair<TIntPoint, TIntPoint> lines[] = {
      {{148, 95}, {152, 96}}, {{3, 100}, {7, 101}}, {{101, 10}, {100, 6}}, {{120, 102}, {121, 106}}};
  auto draw = [&](TCanvasDevice& d) {
    d.GetPen()->Color = clRed;
    for (const auto& [a, b] : lines) {
      d.MoveTo(pixel(a.X, a.Y).X, pixel(a.X, a.Y).Y);
      d.LineTo(pixel(b.X, b.Y).X, pixel(b.X, b.Y).Y);
    }
  };
  draw(direct.device);
  tiles.SetDevice(&tiled.device);
  while (!tiles.GetLastTile()) {
    tiles.Reset();
    draw(tiles);
    tiles.Close();
    tiles.NextTile();
  }
  EXPECT_EQ(DifferentPixels(direct, tiled, kSceneW, kSceneH), 0);
  EXPECT_EQ(direct.At(148, 95), clRed);
  EXPECT_EQ(direct.At(151, 96), clWhite);   // beyond the clip region
}

TEST(TileDevice, LinesAreCutAsOnAClippingTarget) {
  TBands tiles;
  tiles.CanMake = [](std::int32_t, std::int32_t rows) { return rows <= 29; };
  ExpectLinesCutAsOnTheTarget(tiles);
}

TEST(GridTileDevice, LinesAreCutAsOnAClippingTarget) {
  TGrid grid;
  grid.CanMake = [](std::int32_t tw, std::int32_t th) { return tw <= 79 && th <= 57; };
  ExpectLinesCutAsOnTheTarget(grid);
}

TEST(TileDevice, RingsAreCutAsOnAClippingTarget) {
  TBands tiles;
  tiles.CanMake = [](std::int32_t, std::int32_t rows) { return rows <= 29; };   // bands at rows 0, 29, 58, 87
  ExpectRingsCutAsOnTheTarget(tiles);
}

TEST(GridTileDevice, RingsAreCutAsOnAClippingTarget) {
  TGrid grid;
  grid.CanMake = [](std::int32_t tw, std::int32_t th) { return tw <= 79 && th <= 57; };   // tiles at 0/79, 0/57
  ExpectRingsCutAsOnTheTarget(grid);
}

TEST(TileDevice, NoBitmapAtAllIsAnErrorNotAHang) {
  Target target(50, 50);
  TBands tiles;
  tiles.CanMake = [](std::int32_t, std::int32_t) { return false; };
  EXPECT_THROW(tiles.SetDevice(&target.device), ETileError);
  TGrid grid;
  grid.CanMake = [](std::int32_t, std::int32_t) { return false; };
  EXPECT_THROW(grid.SetDevice(&target.device), ETileError);
}

TEST(TileDevice, CriticalMemoryWarnsAndKeepsALimit) {
  MessageLog log;
  Target target(1000, 1000);
  TBands tiles;
  tiles.Memory.AvailVirtual = 600'000;   // 200 rows of 1000 pixels
  tiles.Memory.AvailPageFile = 0;
  tiles.SetDevice(&target.device);
  EXPECT_EQ(tiles.Bitmap()->Height(), 125);   // 1000 → 500 → 250 → 125
  EXPECT_EQ(tiles.GetTilesCount(), 8);
  ASSERT_EQ(log.Texts.size(), 2u);
  EXPECT_EQ(log.Texts[0], "8 TILE... Zoufale kritický stav paměti ... uvolněte místo na swapovacím disku!");
  EXPECT_EQ(log.Texts[1], "47 TILE... Počet dlaždic 8");
}

TEST(GridTileDevice, WideTargetGetsTwoColumns) {
  Target target(20'000, 10);
  TGrid grid;
  grid.SetDevice(&target.device);
  ASSERT_EQ(grid.Tiles().size(), 2u);
  EXPECT_EQ(grid.Tiles()[0].TileX, 10'000);
  EXPECT_EQ(grid.Tiles()[1].DeviceX, 10'000);
  EXPECT_EQ(grid.Bitmap()->Width(), 10'000);
  EXPECT_EQ(grid.BitmapT()->Width(), 10'000);
}

TEST(GridTileDevice, DrawingThroughTheGridEqualsDrawingDirectly) {
  const int w = 150, h = 90;
  Target direct(w, h), tiled(w, h);
  DrawModel(direct.device, w, h);
  TGrid grid;
  grid.CanMake = [](std::int32_t tw, std::int32_t th) { return tw * th <= 1200; };
  int count = 0;
  DrawThroughTiles(grid, tiled.device, w, h, &count);
  EXPECT_GT(count, 4);
  EXPECT_EQ(count, grid.GetTilesCount());
  EXPECT_EQ(DifferentPixels(direct, tiled, w, h), 0);
}

TEST(GridTileDevice, FrameTilesOnlyItsRectangle) {
  const int w = 100, h = 100;
  Target tiled(w, h);
  tiled.device.Page()->SetColor(clYellow);
  tiled.device.Clear();
  tiled.device.Page()->SetColor(clWhite);
  TRectEntity frame;
  frame.GetRect()->UpdateByXY(20, 30);
  frame.GetRect()->UpdateByXY(57, 71);   // 37 × 41 pixels, odd sizes
  TGrid grid;
  grid.SetFrameELement(&frame);
  grid.CanMake = [](std::int32_t tw, std::int32_t th) { return tw * th <= 300; };
  DrawThroughTiles(grid, tiled.device, w, h);
  const int top = h - 71;   // page row of model Y 71
  EXPECT_EQ(tiled.At(19, 50), clYellow);
  EXPECT_EQ(tiled.At(58, 50), clYellow);
  EXPECT_EQ(tiled.At(40, top - 1), clYellow);
  EXPECT_EQ(tiled.At(40, h - 29), clYellow);
  EXPECT_EQ(tiled.At(21, 50), clWhite);
  // A red line of the model at model Y 37 shows inside the frame on its own row.
  EXPECT_EQ(tiled.At(40, h - 37), clRed);
  EXPECT_EQ(tiled.At(10, h - 37), clYellow);
}

// 32-bit tiles where the budget holds them at 4 bytes a pixel, 24-bit where only the planned 3 bytes fit.
TEST(TileDevice, TilesAre32BitWhereTheBudgetAllows) {
  Target target(1000, 1000);
  TBands bands;
  bands.SetDevice(&target.device);   // 20,000,000: one band of 4,000,000 bytes
  EXPECT_EQ(bands.Bitmap()->Format(), TPixelFormat::Rgb32);
  bands.Configured = 3'500'000;   // 3,000,000 bytes planned, 4,000,000 would not fit
  bands.SetDevice(&target.device);
  EXPECT_EQ(bands.GetTilesCount(), 1);
  EXPECT_EQ(bands.Bitmap()->Format(), TPixelFormat::Rgb24);

  TGrid grid;
  grid.SetDevice(&target.device);   // tile and layer: 8,000,000 bytes
  EXPECT_EQ(grid.Bitmap()->Format(), TPixelFormat::Rgb32);
  EXPECT_EQ(grid.BitmapT()->Format(), TPixelFormat::Rgb32);
  grid.Configured = 7'000'000;   // 6,000,000 planned, 8,000,000 would not fit
  grid.SetDevice(&target.device);
  EXPECT_EQ(grid.GetTilesCount(), 1);
  EXPECT_EQ(grid.Bitmap()->Format(), TPixelFormat::Rgb24);
  EXPECT_EQ(grid.BitmapT()->Format(), TPixelFormat::Rgb24);
}

class GridTransparency : public ::testing::TestWithParam<TPixelFormat> {};

TEST_P(GridTransparency, BlendsTheLayerOverTheTile) {
  Target target(1000, 40);   // 40,000 pixels: 240,000 bytes at 24 bits, 320,000 at 32
  target.device.Page()->SetColor(RgbColor(100, 100, 100));
  TGrid grid;
  grid.Memory.AvailVirtual = GetParam() == TPixelFormat::Rgb32 ? 8'000'000 : 300'000;
  grid.Memory.AvailPageFile = 0;   // the budget stays at what is available
  grid.SetDevice(&target.device);
  ASSERT_EQ(grid.GetTilesCount(), 1);
  ASSERT_EQ(grid.Bitmap()->Format(), GetParam());
  grid.Reset();
  grid.TransparencyBegin(30);
  EXPECT_TRUE(grid.GetTransparencyMode());
  grid.GetBrush()->Color = RgbColor(200, 10, 250);
  grid.FillRect({0, 0, 10, 10});
  grid.TransparencyEnd();
  EXPECT_FALSE(grid.GetTransparencyMode());
  EXPECT_EQ(grid.GetTransparency(), 0);
  const TCanvas& c = grid.Bitmap()->Canvas();
  // 70 × 200 / 100 + 100 × 30 / 100, 70 × 10 / 100 + 100 × 30 / 100, 70 × 250 / 100 + 100 × 30 / 100
  EXPECT_EQ(c.Pixel(5, 35), RgbColor(170, 37, 205));
  EXPECT_EQ(c.Pixel(30, 5), RgbColor(100, 100, 100));
  EXPECT_EQ(c.Pixel(999, 35), RgbColor(100, 100, 100));

  grid.TransparencyBegin(100);   // opaque
  EXPECT_FALSE(grid.GetTransparencyMode());
  grid.FillRect({20, 0, 30, 10});
  EXPECT_EQ(c.Pixel(25, 35), RgbColor(200, 10, 250));
}

INSTANTIATE_TEST_SUITE_P(GridTileDevice, GridTransparency, ::testing::Values(TPixelFormat::Rgb32, TPixelFormat::Rgb24),
                         [](const auto& info) { return info.param == TPixelFormat::Rgb32 ? std::string("Rgb32") : std::string("Rgb24"); });

TEST(TileDeviceClasses, RegisteredByName) {
  TRovezClasses reg;
  RegisterTileDeviceClasses(reg);
  EXPECT_NE(reg.GetClass("TTileDevice"), nullptr);
  EXPECT_NE(reg.GetClass("TTransparentTileDevice"), nullptr);
}

}  // namespace
}  // namespace dozizi::framework
