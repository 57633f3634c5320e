// tilelayout.h — how the tile devices cut a target page into tiles that fit a memory budget.
//
// The band device cuts the page into horizontal bands of whole rows; the grid device into rectangles.
// Sizes are halved as n div 2 + n mod 2 (the upper half: 7 → 4) while the tile count doubles, and the
// count is then cut back to the tiles actually needed. Sizes are planned at 3 bytes per pixel (the
// tile devices make 32-bit bitmaps only where 4 bytes a pixel still fit the budget); a grid tile row
// is at most 32,767 bytes and a grid tile at most 2,147,483,647 bytes.
//
// Invariants: (1) halving stops at one row (one column): a tile that cannot be made even that small is
// an error (ETileError), never an endless loop; (2) the budget is always a limit, also when memory is
// critically low (then it is whatever memory is left, and a warning is due).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace dozizi::framework {

// A tile bitmap could not be made even at one row or one column.
class ETileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The operating system's memory status (bytes); see memoryelement.h for where the values come from.
struct TMemoryStatus {
  std::uint64_t MemoryLoad = 0;   // percent
  std::uint64_t TotalPhys = 0, AvailPhys = 0;
  std::uint64_t TotalPageFile = 0, AvailPageFile = 0;
  std::uint64_t TotalVirtual = 0, AvailVirtual = 0;
};

constexpr std::uint64_t kDefaultTileBudget = 20'000'000;
constexpr std::uint64_t kTileBudgetFloor = 2'000'000;

struct TTileBudget {
  std::uint64_t Bytes = kDefaultTileBudget;
  bool Critical = false;   // memory is critically low: the caller warns the user
};

// The budget for tile bitmaps: `configured` (the "MEMORY_TILE" setting; 0 = not set, 20,000,000),
// lowered to the available memory; below 2,000,000 it is raised to 2,000,000 when the page file has
// room for it, else it stays at what is available and Critical is set.
TTileBudget TileMemoryBudget(std::uint64_t configured, const TMemoryStatus& status);

// n div 2 + n mod 2.
constexpr std::int32_t HalveTileSize(std::int32_t n) { return n / 2 + n % 2; }

// Tries to make a tile bitmap of width × height pixels; false when it cannot be made.
using TTryCreateTile = std::function<bool(std::int32_t width, std::int32_t height)>;

struct TBandPlan {
  std::int32_t TilesCount = 1;
  std::int32_t BandHeight = 0;   // rows of every band but perhaps the last
};

// Bands for a width × height page (both at least 1) within `budgetBytes`; `tryCreate` is called until
// a band bitmap is made (it keeps the bitmap). Throws ETileError when not even one row can be made.
TBandPlan PlanBands(std::int32_t width, std::int32_t height, std::uint64_t budgetBytes,
                    const TTryCreateTile& tryCreate);

struct TGridPlan {
  std::int32_t TileX = 0, TileY = 0;   // full tile width and height
  std::int32_t ColumnCount = 1, RowCount = 1;
  std::int32_t TilesCount() const { return ColumnCount * RowCount; }
};

// Grid tiles for a width × height area (both at least 1); two bitmaps of a tile's size (tile and
// transparency layer) must fit `budgetBytes`. `tryCreate` must make both bitmaps or neither. Throws
// ETileError when not even a one-pixel tile can be made.
TGridPlan PlanGrid(std::int32_t width, std::int32_t height, std::uint64_t budgetBytes,
                   const TTryCreateTile& tryCreate);

}  // namespace dozizi::framework
