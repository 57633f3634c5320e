// tiledevice.cpp — band and grid tile devices (see tiledevice.h).
#include "framework/output/tiledevice.h"

#include <QImage>

#include <string>

#include "framework/output/memoryelement.h"
#include "framework/output/rectangle.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/stringlistelement.h"
#include "framework/world.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {
constexpr int kWarningMessage = 8;
constexpr int kTileProgressMessage = 47;

// A missing bitmap object and an object without an image both count as a failed allocation.
bool Made(const std::unique_ptr<TBitmap>& b) { return b && !b->IsNull(); }
}  // namespace

// ---- TTileDevice ---------------------------------------------------------------------------------

const TMetaClass& TTileDevice::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TTileDevice>("TTileDevice", "output")
                                     .Object<TDevice>("Device", &TTileDevice::GetDevice, &TTileDevice::SetDevice)
                                     .Stored(false)
                                     .Boolean("LastTile", &TTileDevice::GetLastTile, &TTileDevice::SetLastTile)
                                     .Stored(false)
                                     .Integer("TilesCount", &TTileDevice::GetTilesCount, &TTileDevice::SetTilesCount)
                                     .Stored(false)
                                     .Build();
  return meta;
}

TTileDevice::~TTileDevice() = default;

// 0 stands for "not configured": no world, no register, no RASTER list, or a value that is zero or
// negative. The class is checked before the static_cast, since the element is found by name alone.
std::uint64_t TTileDevice::ConfiguredTileMemory() {
  TWorld* world = World();
  if (!world) return 0;
  TSystemRegister* reg = world->GetSystemRegister();
  if (!reg) return 0;
  TElement* raster = reg->FindElementName("RASTER");
  if (!raster || !raster->InheritsFrom(TStringListElement::ClassInfo())) return 0;
  const std::int32_t v = static_cast<TStringListElement*>(raster)->GetIntegerByName("MEMORY_TILE");
  return v > 0 ? static_cast<std::uint64_t>(v) : 0;
}

std::optional<TMemoryStatus> TTileDevice::TileMemoryStatus() {
  TMemoryElement memory;
  if (!memory.Known()) return std::nullopt;
  return memory.Status();
}

std::unique_ptr<TBitmap> TTileDevice::MakeTileBitmap(std::int32_t width, std::int32_t height) {
  // The product is formed in 64 bits: 30000 x 30000 pixels at 4 bytes are 3.6 billion, too much
  // for a signed 32-bit number.
  const std::uint64_t bytes32 = 4ULL * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                                static_cast<std::uint64_t>(BitmapsPerTile());
  // The size is counted for all bitmaps a tile needs. With one bitmap per tile, 1000 x 1000 pixels
  // take 4,000,000 bytes: a budget of that size still gives 32-bit pixels, a smaller one 24-bit.
  // With FBudget at 0 it is 24-bit too.
  const bool fits = FBudget != 0 && bytes32 <= FBudget;
  return std::make_unique<TBitmap>(width, height, fits ? TPixelFormat::Rgb32 : TPixelFormat::Rgb24);
}

std::uint64_t TTileDevice::TileBudget() {
  const std::uint64_t configured = ConfiguredTileMemory();
  const std::optional<TMemoryStatus> status = TileMemoryStatus();
  // Without a memory reading there is nothing to weigh the configured amount against, so it is
  // taken as it is, or the default when none is configured.
  if (!status) return configured != 0 ? configured : kDefaultTileBudget;
  const TTileBudget budget = TileMemoryBudget(configured, *status);
  if (budget.Critical)
    PostTextMsg(kWarningMessage,
                "TILE... Zoufale kritický stav paměti ... uvolněte místo na swapovacím disku!", nullptr);
  return budget.Bytes;
}

void TTileDevice::PostTileCount() {
  PostTextMsg(kTileProgressMessage, "TILE... Počet dlaždic " + std::to_string(FTilesCount), nullptr);
  ProcessPendingEvents();
}

// Sets the tile's projection from the target's for the tile whose top left corner lies at (x, y)
// on the target page. It has to be called again whenever the tile moves.
void TTileDevice::FollowTarget(std::int32_t x, std::int32_t y) {
  if (FDevice) Projection()->FollowProjection(*FDevice->Projection(), x, y, Page());
}

// Requires FDevice to be set, which both SetDevice methods do first.
void TTileDevice::TakeTileBitmap(std::unique_ptr<TBitmap> tile, std::int32_t tilesCount) {
  FTilesCount = tilesCount;
  PostTileCount();
  // Page setup has to be allowed at this point, because SetBitmap relies on it to size the page.
  // Resolution and colour are copied from the target only afterwards.
  SetNoPageSetup(false);
  SetBitmap(std::move(tile));   // SetupPage: the tile page is the bitmap's rectangle
  const T_Page& targetPage = *FDevice->Page();
  Page()->SetResolution(targetPage.HRes(), targetPage.VRes());
  Page()->SetColor(targetPage.Color());
}

// Picks the clip for rings in tile coordinates: the tile page's own clipping first, then the
// target's clip region or, if that is empty, its whole page, and last the bitmap's rectangle with
// a margin.
TIntRect TTileDevice::RingClipRect() const {
  if (Page()->Clipping()) return TBitmapDevice::RingClipRect();
  if (FDevice) {
    TIntRect r = FDevice->Page()->ClipRegion();
    if (r.Width() <= 0 || r.Height() <= 0) r = FDevice->Page()->Rect();
    // Moves the target's rectangle into the tile: a clip top of 500 on the target lies at 100 in a
    // tile that begins at FDeviceY 400. Values may be negative or beyond the bitmap, so a ring is
    // cut at the same place in every tile it crosses.
    if (r.Width() > 0 && r.Height() > 0) return {r.Left - FDeviceX, r.Top - FDeviceY, r.Right - FDeviceX, r.Bottom - FDeviceY};
  }
  if (!Bitmap()) return TBitmapDevice::RingClipRect();
  const TPen* pen = Canvas() ? &Canvas()->Pen : nullptr;
  // The margin is the pen width, at least 1, plus one pixel: 2 for a thin pen and 6 for a width of
  // 5. The edges along which a ring is cut thus fall outside the bitmap.
  const std::int32_t grow = (pen && pen->Width > 1 ? pen->Width : 1) + 1;
  return {-grow, -grow, Bitmap()->Width() + grow, Bitmap()->Height() + grow};
}

std::optional<TIntRect> TTileDevice::LineClipRect() const {
  // Unlike rings, lines take over the target's rectangle only while the target page really clips.
  if (Page()->Clipping() || !FDevice || !FDevice->Page()->Clipping()) return TBitmapDevice::LineClipRect();
  const TIntRect& r = FDevice->Page()->ClipRegion();
  return TIntRect{r.Left - FDeviceX, r.Top - FDeviceY, r.Right - FDeviceX, r.Bottom - FDeviceY};
}

void TTileDevice::SetDevice(TDevice* target) {
  FDevice = target;
  FTilesCount = 1;
  // The old bitmap is given up before TileBudget looks at the memory, so that it does not weigh on
  // the new plan.
  SetBitmap(nullptr);
  FTile = 0;
  FDeviceX = FDeviceY = 0;
  if (!target) {
    FLastTile = true;
    return;
  }
  const T_Page& targetPage = *target->Page();
  std::unique_ptr<TBitmap> made;
  // Must precede PlanBands: MakeTileBitmap, called from the planner's callback, reads FBudget to
  // choose the pixel format.
  FBudget = TileBudget();
  const TBandPlan plan = PlanBands(targetPage.Width(), targetPage.Height(), FBudget,
                                   [&](std::int32_t w, std::int32_t h) {
                                     // Planning tries real allocations. The bitmap made by the
                                     // latest call stays in `made` and becomes the tile, so
                                     // nothing is allocated a second time.
                                     made = MakeTileBitmap(w, h);
                                     return Made(made);
                                   });
  TakeTileBitmap(std::move(made), plan.TilesCount);
  FollowTarget(0, 0);
  FLastTile = false;
}

void TTileDevice::NextTile() {
  if (FLastTile || !Bitmap()) {
    FLastTile = true;
    return;
  }
  const std::int32_t h = Bitmap()->Height();
  ++FTile;
  FDeviceY += h;
  // FLastTile turns true only when the bands are used up, not on the last band: with three bands
  // it is the third call that sets it and drops the bitmap. Drawing loops should stop once it is
  // true.
  FLastTile = FTile >= FTilesCount;
  if (FLastTile) {
    SetBitmap(nullptr);
    return;
  }
  const std::int32_t pageHeight = FDevice ? FDevice->Page()->Height() : 0;
  // The last band is cut to what remains of the page. A page 1000 high in bands of 400 has tiles
  // at 0, 400 and 800, and the third is shortened to 200. `h` was read before this, so FDeviceY
  // advanced by the full band height.
  if (FDeviceY + h > pageHeight && pageHeight > FDeviceY) Bitmap()->SetHeight(pageHeight - FDeviceY);
  // The tile page keeps its rectangle.
  FollowTarget(0, FDeviceY);
}

void TTileDevice::CopyToTarget() {
  if (FDevice && Bitmap()) FDevice->DrawDevice(FDeviceX, FDeviceY, Bitmap()->Image());
}

// Closing copies the current tile to the target but does not move on; that takes a separate
// NextTile.
void TTileDevice::Close() { CopyToTarget(); }
void TTileDevice::ReFreshDevice() { CopyToTarget(); }

// ---- TTransparentTileDevice ----------------------------------------------------------------------

const TMetaClass& TTransparentTileDevice::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TTransparentTileDevice>("TTransparentTileDevice", "output")
          .Integer("Transparency", &TTransparentTileDevice::GetTransparency, &TTransparentTileDevice::SetTransparency)
          .Stored(false)
          .Boolean("TransparencyMode", &TTransparentTileDevice::GetTransparencyMode, nullptr).Stored(false)
          .Object<TElement>("FrameELement", nullptr, &TTransparentTileDevice::SetFrameELement).Stored(false)
          .Build();
  return meta;
}

TTransparentTileDevice::~TTransparentTileDevice() = default;

// Takes effect at the next SetDevice, which reads the frame when it lays out the grid. Null or an
// element that is no rectangle switches the frame off, and the grid then covers the whole page.
void TTransparentTileDevice::SetFrameELement(TElement* frame) {
  FByFrame = false;
  if (frame && frame->InheritsFrom(TRectEntity::ClassInfo())) {
    FFrame = static_cast<TRectEntity*>(frame)->GetRect()->DoubleRect();
    FByFrame = true;
  }
}

void TTransparentTileDevice::SetDevice(TDevice* target) {
  FDevice = target;
  FStartX = FStartY = 0;
  FTilesCount = 1;
  FTiles.clear();
  SetBitmap(nullptr);
  FBitmapT.reset();
  FTransparencyMode = false;
  if (!target) {
    FLastTile = true;
    return;
  }
  const T_Page& targetPage = *target->Page();
  const TPageProjection& p = *target->Projection();
  std::int32_t w = targetPage.Width(), h = targetPage.Height();
  if (FByFrame) {
    FStartX = p.GetPageX(FFrame.MinX);
    // The top edge comes from MaxY, because model Y grows upwards while page Y grows downwards.
    FStartY = p.GetPageY(FFrame.MaxY);
    w = p.GetPageLengthHoriz1(FFrame.MaxX - FFrame.MinX);
    h = p.GetPageLengthVert1(FFrame.MaxY - FFrame.MinY);
  }
  std::unique_ptr<TBitmap> tile, layer;
  FBudget = TileBudget();
  const TGridPlan plan = PlanGrid(w, h, FBudget, [&](std::int32_t tw, std::int32_t th) {
    tile = MakeTileBitmap(tw, th);
    // The tile and its layer count as one allocation: if either fails, both are released before
    // the planner's next try, so half a pair does not take up memory.
    layer = Made(tile) ? MakeTileBitmap(tw, th) : nullptr;
    if (Made(tile) && Made(layer)) return true;
    tile.reset();
    layer.reset();
    return false;
  });
  FTileX = plan.TileX;
  FTileY = plan.TileY;
  TakeTileBitmap(std::move(tile), plan.TilesCount());
  FBitmapT = std::move(layer);

  // Column by column, each top to bottom. Each record's model point is what the target shows at the
  // tile's centre pixel (invariant 1).
  const std::int32_t a = FTileX / 2, b = FTileY / 2;
  // The records are computed once from the full tile size. This has to happen before NextTile,
  // which overwrites FTileX and FTileY with the size of the current tile.
  FTiles.reserve(static_cast<std::size_t>(FTilesCount));
  for (std::int32_t c = 0; c < plan.ColumnCount; ++c)
    for (std::int32_t r = 0; r < plan.RowCount; ++r) {
      TileRecord t;
      t.DeviceX = FStartX + c * FTileX;
      t.DeviceY = FStartY + r * FTileY;
      // The last column gets only what is left: a width of 1000 in tiles of 400 gives columns at
      // 0, 400 and 800, and 1200 > 1000 makes the third 200 wide. The comparison is done in 64
      // bits so that the product cannot overflow.
      t.TileX = (c + 1) * static_cast<std::int64_t>(FTileX) > w ? w - c * FTileX : FTileX;
      t.TileY = (r + 1) * static_cast<std::int64_t>(FTileY) > h ? h - r * FTileY : FTileY;
      // Half of the full tile is used for edge tiles as well, because the bitmap keeps its full
      // size there and only the copied part is smaller.
      t.X = p.GetModelX(static_cast<double>(t.DeviceX) + a);
      t.Y = p.GetModelY(static_cast<double>(t.DeviceY) + b);
      FTiles.push_back(t);
    }
  // Starting at -1 lets NextTile below step to record 0 and set up position, size and projection
  // just as for all later tiles.
  FTile = -1;
  FDeviceX = FDeviceY = 0;
  FLastTile = false;
  NextTile();
}

// Moves through the prepared records instead of adding up heights. The bitmap is not resized for
// edge tiles; CopyToTarget cuts them. The second comparison keeps the index inside FTiles whatever
// FTilesCount says.
void TTransparentTileDevice::NextTile() {
  ++FTile;
  FLastTile = FTile >= FTilesCount || FTile >= static_cast<std::int32_t>(FTiles.size());
  if (FLastTile) {
    SetBitmap(nullptr);
    return;
  }
  const TileRecord& t = FTiles[static_cast<std::size_t>(FTile)];
  FDeviceX = t.DeviceX;
  FDeviceY = t.DeviceY;
  FTileX = t.TileX;
  FTileY = t.TileY;
  FollowTarget(t.DeviceX, t.DeviceY);
}

void TTransparentTileDevice::CopyToTarget() {
  if (!FDevice || !Bitmap()) return;
  const QImage& image = Bitmap()->Image();
  if (FTileX == image.width() && FTileY == image.height())
    FDevice->DrawDevice(FDeviceX, FDeviceY, image);
  else   // an edge tile: only its own part (invariant 2)
    FDevice->DrawDevice(FDeviceX, FDeviceY, image.copy(0, 0, FTileX, FTileY));
}

void TTransparentTileDevice::TransparencyBegin(std::int32_t percent) {
  // At 0 and 100 percent, or without a layer, drawing goes on directly into the tile, and the
  // matching TransparencyEnd does nothing.
  if (percent == 0 || percent == 100 || !Bitmap() || !FBitmapT) return;
  TCanvas& tileCanvas = Bitmap()->Canvas();
  TCanvas& layerCanvas = FBitmapT->Canvas();
  layerCanvas.Pen = tileCanvas.Pen;
  layerCanvas.Brush = tileCanvas.Brush;
  layerCanvas.Font = tileCanvas.Font;
  // Swapping the canvas must not set the page up again, or the tile would lose the page settings
  // it is being drawn with.
  SetNoPageSetup(true);
  SetCanvas(&layerCanvas);
  SetNoPageSetup(false);
  // The layer starts as an exact copy of the tile, so at the end a differing byte shows where
  // something was drawn.
  FBitmapT->Image() = Bitmap()->Image();
  FTransparency = percent;
  FTransparencyMode = true;
}

void TTransparentTileDevice::TransparencyEnd() {
  if (!FTransparencyMode) return;
  FTransparencyMode = false;
  TCanvas& tileCanvas = Bitmap()->Canvas();
  const TCanvas& layerCanvas = FBitmapT->Canvas();
  // Pen, brush and font changed during transparent drawing are carried back, so later drawing
  // continues with them.
  tileCanvas.Pen = layerCanvas.Pen;
  tileCanvas.Brush = layerCanvas.Brush;
  tileCanvas.Font = layerCanvas.Font;
  SetNoPageSetup(true);
  SetCanvas(&tileCanvas);
  SetNoPageSetup(false);
  QImage& tile = Bitmap()->Image();
  const QImage& layer = FBitmapT->Image();
  // Counts only the pixel bytes. QImage pads its rows to 32 bits, so with 3-byte pixels a row in
  // memory can be longer than this.
  const int rowBytes = tile.width() * (tile.depth() / 8);
  for (int i = 0; i < tile.height(); ++i) {
    // The byte-by-byte mix needs equal width and pixel format; otherwise it would read beyond the
    // layer's row or mix unrelated channels.
    if (i >= layer.height() || layer.width() != tile.width() || layer.format() != tile.format()) {
      ui::Ui().ShowMessage("Transp i:" + std::to_string(i) + " j:0 the layer does not match the tile",
                           ui::TMessageKind::Error);
      break;
    }
    uchar* a = tile.scanLine(i);
    const uchar* b = layer.constScanLine(i);
    // The transparency is the tile's share: at 25 percent a layer byte of 200 over 100 gives 150 +
    // 25 = 175. Equal bytes must be skipped, because each division rounds down: at 50 percent an
    // untouched 101 would become 50 + 50 = 100, and the background would darken with each pass.
    for (int j = 0; j < rowBytes; ++j)
      if (a[j] != b[j]) a[j] = static_cast<uchar>((100 - FTransparency) * b[j] / 100 + a[j] * FTransparency / 100);
  }
  // Cleared only after the loop, which still needs the percentage.
  FTransparency = 0;
  ProcessPendingEvents();
}

void RegisterTileDeviceClasses(TRovezClasses& reg) {
  reg.Add<TTileDevice>();
  reg.Add<TTransparentTileDevice>();
}

}  // namespace dozizi::framework
