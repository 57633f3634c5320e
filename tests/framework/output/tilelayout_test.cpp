// tilelayout_test.cpp — memory budget and tile sizes of the tile devices.
#include "framework/output/tilelayout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dozizi::framework {
namespace {

// One row holds the inputs of TileMemoryBudget and the result expected from it. A configured value
// of 0 stands for "not set", which the "default" row turns into 20,000,000 bytes.
struct BudgetCase {
  const char* name;
  std::uint64_t configured, availVirtual, availPageFile, bytes;
  bool critical;
};
class TileBudget : public ::testing::TestWithParam<BudgetCase> {};
TEST_P(TileBudget, Computes) {
  const auto& c = GetParam();
  TMemoryStatus s;
  s.AvailVirtual = c.availVirtual;
  s.AvailPageFile = c.availPageFile;
  const TTileBudget b = TileMemoryBudget(c.configured, s);
  EXPECT_EQ(b.Bytes, c.bytes);
  EXPECT_EQ(b.Critical, c.critical);
}
// The rows cover the limits in turn: 12,000,000 available lowers the default of 20,000,000, and a
// configured 1,000,000 is raised to 2,000,000. In the critical rows the floor no longer applies:
// with 1,500,000 virtual and 1,000,000 page file the budget is 1,500,000, and with nothing
// available it is 0.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TileBudget,
    ::testing::Values(BudgetCase{"default", 0, 8'000'000'000ULL, 8'000'000'000ULL, 20'000'000, false},
                      BudgetCase{"configured", 50'000'000, 8'000'000'000ULL, 8'000'000'000ULL, 50'000'000, false},
                      BudgetCase{"lowered_to_available", 0, 12'000'000, 8'000'000'000ULL, 12'000'000, false},
                      BudgetCase{"raised_to_floor", 1'000'000, 8'000'000'000ULL, 8'000'000'000ULL, 2'000'000, false},
                      // Critically low: the budget stays at what is left instead of becoming "no limit".
                      BudgetCase{"critical_keeps_a_limit", 0, 1'500'000, 1'000'000, 1'500'000, true},
                      BudgetCase{"critical_nothing_left", 0, 0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Halving rounds up, so 7 gives 4 and two halves still cover the old size. A size of 1 stays 1, so
// a loop that halves needs its own stop at one pixel.
TEST(TileHalving, TakesTheUpperHalf) {
  EXPECT_EQ(HalveTileSize(7), 4);
  EXPECT_EQ(HalveTileSize(8), 4);
  EXPECT_EQ(HalveTileSize(1), 1);
}

// Accepts whatever size it is asked for, so in tests that use it the plan depends on the
// dimensions and the budget alone.
auto AlwaysCreates() {
  return [](std::int32_t, std::int32_t) { return true; };
}

struct BandCase {
  const char* name;
  std::int32_t width, height;
  std::uint64_t budget;
  std::int32_t count, bandHeight;
};
class Bands : public ::testing::TestWithParam<BandCase> {};
// A band costs width × rows × 3 bytes. For 1000 × 1000 and 2,000,000 bytes the full page needs
// 3,000,000, so the rows are halved to 500, which need 1,500,000, and two bands cover the page.
TEST_P(Bands, CutThePage) {
  const auto& c = GetParam();
  const TBandPlan p = PlanBands(c.width, c.height, c.budget, AlwaysCreates());
  EXPECT_EQ(p.TilesCount, c.count);
  EXPECT_EQ(p.BandHeight, c.bandHeight);
}
// A row of 1000 pixels takes 3000 bytes. In "count_cut_back" 4 rows need exactly 12,000 bytes and
// are accepted, so a band may use the whole budget. In "odd_height_two_bands" 667 is halved up to
// 334, and the two bands cover 668 rows.
INSTANTIATE_TEST_SUITE_P(Tiles, Bands,
                         ::testing::Values(BandCase{"fits_one_band", 1000, 1000, 20'000'000, 1, 1000},
                                           BandCase{"two_bands_at_the_floor", 1000, 1000, 2'000'000, 2, 500},
                                           BandCase{"odd_height_two_bands", 1000, 667, 1'500'000, 2, 334},
                                           // 1000 → 500 → 250 → 125 → 63 rows, 16 bands would be counted;
                                           // 16 bands of 63 rows pass 1000 at the 16th: all needed.
                                           BandCase{"many_bands", 1000, 1000, 200'000, 16, 63},
                                           // 100 → 50 → 25 → 13 → 7 → 4 rows: 32 counted, 25 needed.
                                           BandCase{"count_cut_back", 1000, 100, 12'000, 25, 4},
                                           // Not even one row fits: stops at one row per band.
                                           BandCase{"stops_at_one_row", 1000, 5, 10, 5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole page needs just 30,000 bytes, far below the budget, so it is the refusing callback
// that forces the halving here.
TEST(Bands, FailedCreationHalvesUntilItWorks) {
  std::vector<std::pair<std::int32_t, std::int32_t>> tried;
  const TBandPlan p = PlanBands(100, 100, 20'000'000, [&](std::int32_t w, std::int32_t h) {
    tried.emplace_back(w, h);
    return h <= 30;
  });
  EXPECT_EQ(p.BandHeight, 25);
  EXPECT_EQ(p.TilesCount, 4);
  EXPECT_EQ(tried.size(), 3u);   // 100, 50, 25 rows
}

// Halving one row gives one row again, so a refusal at that size has to end in ETileError or the
// search would repeat it without end. The eighth call is the single attempt at one row.
TEST(Bands, OneRowThatCannotBeMadeIsAnErrorNotAnEndlessLoop) {
  int calls = 0;
  EXPECT_THROW(PlanBands(100, 100, 20'000'000,
                         [&](std::int32_t, std::int32_t) {
                           ++calls;
                           return false;
                         }),
               ETileError);
  EXPECT_EQ(calls, 8);   // 100, 50, 25, 13, 7, 4, 2, 1 rows
}

// One bitmap of 20,000 × 100 would need 6,000,000 bytes and fit the budget, so the split into two
// columns comes from the width and not from memory.
TEST(Grid, WideTargetStartsWithTwoColumns) {
  const TGridPlan p = PlanGrid(20'000, 100, 20'000'000, AlwaysCreates());
  EXPECT_EQ(p.TileX, 10'000);
  EXPECT_EQ(p.ColumnCount, 2);
  EXPECT_EQ(p.TileY, 100);
  EXPECT_EQ(p.RowCount, 1);
  EXPECT_EQ(p.TilesCount(), 2);
}

TEST(Grid, HalvesTheLongerSideForTwoBitmapsWithinBudget) {
  // 1000 × 1000 × 3 = 3 MB per bitmap; two must fit 2 MB: 500 × 1000 is still 1.5 MB > 1 MB,
  // then 500 × 500 = 750 kB fits.
  const TGridPlan p = PlanGrid(1000, 1000, 2'000'000, AlwaysCreates());
  EXPECT_EQ(p.TileX, 500);
  EXPECT_EQ(p.TileY, 500);
  // The four tiles are two columns by two rows. The budget is measured for two bitmaps, not for
  // the whole grid.
  EXPECT_EQ(p.TilesCount(), 4);
}

// The callback limits the area to 40,000 pixels. The first size in the halving sequence that
// passes is 250 × 150 = 37,500, which needs 4 columns and 2 rows.
TEST(Grid, CutsBackUnneededColumnsAndRows) {
  const TGridPlan p = PlanGrid(1000, 300, 20'000'000, [](std::int32_t w, std::int32_t h) { return w * h <= 40'000; });
  // 1000×300 → 500×300 → 250×300 → 250×150 → 125×150 → 125×75 …: counts cover the area exactly.
  EXPECT_LE(p.TileX * p.TileY, 40'000);
  // The two checks pin the count from both sides: the columns reach the full width, and one column
  // fewer would not. With 250 wide tiles, 4 give 1000 and 3 give 750.
  EXPECT_GE(p.TileX * p.ColumnCount, 1000);
  EXPECT_LT(p.TileX * (p.ColumnCount - 1), 1000);
  EXPECT_GE(p.TileY * p.RowCount, 300);
  EXPECT_LT(p.TileY * (p.RowCount - 1), 300);
}

// The grid has the same end as the bands: when even the smallest tile is refused, the plan fails
// with an error.
TEST(Grid, OnePixelThatCannotBeMadeIsAnError) {
  EXPECT_THROW(PlanGrid(64, 64, 20'000'000, [](std::int32_t, std::int32_t) { return false; }), ETileError);
}

}  // namespace
}  // namespace dozizi::framework
