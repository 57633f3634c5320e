// tilelayout.cpp — tile sizes within a memory budget (see tilelayout.h).
#include "framework/output/tilelayout.h"

#include <algorithm>

namespace dozizi::framework {

namespace {

// Works out how large a tile bitmap may be and how many tiles a page needs, first from the memory
// status and then by trial. The byte budget feeds both planners, which halve a size until it fits
// on paper and go on halving until the caller's callback really makes the bitmap. Counts double
// along with the halving and are trimmed at the end, so they match the size of the last successful
// attempt.
constexpr std::uint64_t kBytesPerPixel = 3;
constexpr std::uint64_t kMaxGridRowBytes = 32767;
constexpr std::uint64_t kMaxTileBytes = 2147483647;

std::uint64_t TileBytes(std::int32_t w, std::int32_t h) {
  return static_cast<std::uint64_t>(w) * kBytesPerPixel * static_cast<std::uint64_t>(h);
}

std::string SizeText(std::int32_t w, std::int32_t h) { return std::to_string(w) + " × " + std::to_string(h); }

}  // namespace

TTileBudget TileMemoryBudget(std::uint64_t configured, const TMemoryStatus& status) {
  TTileBudget b;
  b.Bytes = configured != 0 ? configured : kDefaultTileBudget;
  if (status.AvailVirtual < b.Bytes) b.Bytes = status.AvailVirtual;
  // A small configured value is raised too: 1,000,000 becomes 2,000,000 if the page file has more
  // than that free.
  if (b.Bytes < kTileBudgetFloor) {
    if (status.AvailPageFile > kTileBudgetFloor)
      b.Bytes = kTileBudgetFloor;
    else
      b.Critical = true;   // invariant (2): stays at what is left, never "no limit"
  }
  return b;
}

TBandPlan PlanBands(std::int32_t width, std::int32_t height, std::uint64_t budget,
                    const TTryCreateTile& tryCreate) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  TBandPlan p;
  p.BandHeight = height;
  while (p.BandHeight > 1 && TileBytes(width, p.BandHeight) > budget) {   // invariant (1)
    // Doubling can overshoot: height 9 halves to 5, 3, 2 with a count of 8, and the final trim
    // leaves 5 bands, since 4 × 2 rows are too few.
    p.TilesCount *= 2;
    p.BandHeight = HalveTileSize(p.BandHeight);
  }
  while (!tryCreate(width, p.BandHeight)) {
    if (p.BandHeight == 1)
      throw ETileError("TILE... Nelze vytvořit bitmapu dlaždice ani o jednom řádku (" + SizeText(width, 1) + ")");
    p.TilesCount *= 2;
    p.BandHeight = HalveTileSize(p.BandHeight);
  }
  // Counts doubled past what the halved height needs; keep only the bands that hold page rows.
  while (p.TilesCount > 1 && static_cast<std::int64_t>(p.BandHeight) * (p.TilesCount - 1) >= height) --p.TilesCount;
  return p;
}

TGridPlan PlanGrid(std::int32_t width, std::int32_t height, std::uint64_t budget, const TTryCreateTile& tryCreate) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  TGridPlan p;
  p.TileX = width;
  p.TileY = height;
  // Halves the longer side; false when the tile is already one pixel.
  auto halveLonger = [&p] {
    if (p.TileX == 1 && p.TileY == 1) return false;
    // On a tie the height is halved, so 1000 × 1000 becomes 1000 × 500.
    if (p.TileX > p.TileY) {
      p.TileX = HalveTileSize(p.TileX);
      p.ColumnCount *= 2;
    } else {
      p.TileY = HalveTileSize(p.TileY);
      p.RowCount *= 2;
    }
    return true;
  };
  while (static_cast<std::uint64_t>(p.TileX) * kBytesPerPixel > kMaxGridRowBytes) {
    p.TileX = HalveTileSize(p.TileX);
    p.ColumnCount *= 2;
  }
  // Dividing the limit by the row's bytes tests the same as row × height > limit.
  while (kMaxTileBytes / (static_cast<std::uint64_t>(p.TileX) * kBytesPerPixel) < static_cast<std::uint64_t>(p.TileY))
    halveLonger();
  // The halving happens inside the condition; a one-pixel tile ends the loop even when over
  // budget.
  while (TileBytes(p.TileX, p.TileY) > budget / 2 && halveLonger()) {
  }
  while (!tryCreate(p.TileX, p.TileY)) {
    if (!halveLonger())
      throw ETileError("TILE... Nelze vytvořit bitmapu dlaždice ani o jednom bodu (" + SizeText(1, 1) + ")");
  }
  while (p.ColumnCount > 1 && static_cast<std::int64_t>(p.TileX) * (p.ColumnCount - 1) >= width) --p.ColumnCount;
  while (p.RowCount > 1 && static_cast<std::int64_t>(p.TileY) * (p.RowCount - 1) >= height) --p.RowCount;
  return p;
}

}  // namespace dozizi::framework
