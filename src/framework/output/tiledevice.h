// tiledevice.h — tile devices: draw a model in bitmap tiles that fit a memory budget and copy each
// finished tile onto a target device.
//
// TTileDevice cuts the target page into horizontal bands; TTransparentTileDevice cuts it (or only the
// part under a frame element) into a grid and can blend a drawing layer over a tile with a
// transparency percentage. A driver binds the tile device to the target (SetDevice), then for every
// tile: Reset, draw the whole model, Close, NextTile, until LastTile.
//
// Sizes come from tilelayout.h. The budget is the system register's "RASTER" list entry
// "MEMORY_TILE" (20,000,000 bytes when unset) lowered to the available memory; when memory is
// critically low a warning (framework message 8) is posted and the budget stays a limit.
//
// Invariants: (1) tile pixel (x, y) shows what target pixel (DeviceX + x, DeviceY + y) shows: every
// page point of a tile is the target's page point of the same model point minus (DeviceX, DeviceY),
// rounded as the target rounds it (TPageProjection::FollowProjection), also for a shortened last band
// and for grid tiles of odd size; rings and lines are cut where the target cuts them, in its pixels,
// so no cut edge or pen outline runs along a tile's border and slanted edges keep their steps: what a
// tile shows is what the target would show but where QPainter's own clipping at the tile image's edge
// steps a slanted line differently; (2) Close copies only the tile's own rectangle, never beyond the
// tiled area; (3) no tile bitmap is made of less than one pixel: failing that is ETileError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/output/device.h"
#include "framework/output/tilelayout.h"

namespace dozizi::framework {

class TRovezClasses;

class TTileDevice : public TBitmapDevice {
  DOZIZI_CLASS(TTileDevice, TBitmapDevice)

 public:
  ~TTileDevice() override;

  TDevice* GetDevice() const { return FDevice; }
  // Binds to the target (not owned) and prepares the first tile. Throws ETileError when not even a
  // one-row bitmap can be made.
  virtual void SetDevice(TDevice* target);
  // Copies the unfinished tile onto the target.
  virtual void ReFreshDevice();
  // Moves to the next tile; after the last one LastTile is true and the tile bitmap is gone.
  virtual void NextTile();

  bool GetLastTile() const { return FLastTile; }
  void SetLastTile(bool v) { FLastTile = v; }
  std::int32_t GetTilesCount() const { return FTilesCount; }
  void SetTilesCount(std::int32_t v) { FTilesCount = v; }
  std::int32_t GetTile() const { return FTile; }
  std::int32_t GetDeviceX() const { return FDeviceX; }
  std::int32_t GetDeviceY() const { return FDeviceY; }

  void Reset() override { Clear(); }
  // Copies the tile onto the target at its place; nothing without a target.
  void Close() override;

 protected:
  // The "MEMORY_TILE" setting; 0 when there is no world, no "RASTER" list or no entry.
  virtual std::uint64_t ConfiguredTileMemory();
  // The memory status; nullopt when unknown (the budget is then not lowered).
  virtual std::optional<TMemoryStatus> TileMemoryStatus();
  // A tile bitmap of the size, or nullptr (or a null bitmap) when it cannot be made. It is 32-bit when
  // the tile's bitmaps at 4 bytes a pixel fit the budget of the set-up (sizes are planned at 3 bytes a
  // pixel), else 24-bit.
  virtual std::unique_ptr<TBitmap> MakeTileBitmap(std::int32_t width, std::int32_t height);
  // How many bitmaps of a tile's size the budget holds: the band device one, the grid device two.
  virtual int BitmapsPerTile() const { return 1; }

  // The budget, posting the warning when memory is critical.
  std::uint64_t TileBudget();
  // The tile shows the target from target pixel (x, y) on: tile pixel (0, 0) is that pixel.
  void FollowTarget(std::int32_t x, std::int32_t y);
  // The end of both set-ups: the tile count is told, the tile bitmap taken (the tile page is its
  // rectangle) with the target page's resolution and colour.
  void TakeTileBitmap(std::unique_ptr<TBitmap> tile, std::int32_t tilesCount);
  // Rings and lines are clipped where the target clips them (invariant 1): to its clip region, or its
  // page when that is empty; to the tile bitmap grown by the pen's width and one pixel without a
  // target page. A clipping tile page (a review of one element) clips as any page.
  TIntRect RingClipRect() const override;
  std::optional<TIntRect> LineClipRect() const override;
  // Posts "TILE... Počet dlaždic <n>" and lets pending events run.
  void PostTileCount();
  // The part of the tile that goes onto the target.
  virtual void CopyToTarget();

  TDevice* FDevice = nullptr;   // the target; not owned
  std::uint64_t FBudget = 0;     // the budget of the last set-up
  bool FLastTile = false;
  std::int32_t FTilesCount = 0;
  std::int32_t FTile = 0;
  std::int32_t FDeviceY = 0;
  std::int32_t FDeviceX = 0;
};

struct TileRecord {
  std::int32_t TileX = 0, TileY = 0;       // size in pixels
  std::int32_t DeviceX = 0, DeviceY = 0;   // top-left pixel on the target
  double X = 0, Y = 0;                     // model point of the tile's centre pixel
};

class TTransparentTileDevice : public TTileDevice {
  DOZIZI_CLASS(TTransparentTileDevice, TTileDevice)

 public:
  ~TTransparentTileDevice() override;

  // Tiles only the rectangle of a TRectEntity (anything else: the whole target page). Write before
  // SetDevice.
  void SetFrameELement(TElement* frame);
  void SetDevice(TDevice* target) override;
  void NextTile() override;
  // 0 and 100 draw opaquely; other values send drawing to the layer until TransparencyEnd.
  void TransparencyBegin(std::int32_t percent) override;
  // Blends the layer into the tile: where bytes differ, (100 − T) × layer / 100 + tile × T / 100 (the
  // unused byte of a 32-bit pixel is the same in both and stays).
  void TransparencyEnd() override;

  TBitmap* BitmapT() const { return FBitmapT.get(); }
  bool GetTransparencyMode() const { return FTransparencyMode; }
  std::int32_t GetTransparency() const { return FTransparency; }
  void SetTransparency(std::int32_t v) { FTransparency = v; }
  const std::vector<TileRecord>& Tiles() const { return FTiles; }

 protected:
  void CopyToTarget() override;
  int BitmapsPerTile() const override { return 2; }   // the tile and the transparency layer

 private:
  std::unique_ptr<TBitmap> FBitmapT;   // the transparency layer
  bool FTransparencyMode = false;
  std::int32_t FTransparency = 0;
  std::vector<TileRecord> FTiles;
  std::int32_t FTileY = 0, FTileX = 0;
  TDoubleRect FFrame;
  bool FByFrame = false;
  std::int32_t FStartY = 0, FStartX = 0;
};

// Registers TTileDevice and TTransparentTileDevice.
void RegisterTileDeviceClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
