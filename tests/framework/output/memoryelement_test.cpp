// memoryelement_test.cpp — memory status from /proc/meminfo and the device tool.
#include "framework/output/memoryelement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/expressioncreator.h"
#include "framework/operator.h"
#include "framework/output/devicetool.h"
#include "framework/propaccess.h"

namespace dozizi::framework {
namespace {

TEST(MemoryStatus, ParsesMeminfo) {
  // ParseMemInfo reads kB figures and returns bytes, so each expected value below is the figure in
  // the text times 1024.
  const auto s = ParseMemInfo(
      "MemTotal:       16000000 kB\n"
      "MemFree:         1000000 kB\n"
      "MemAvailable:    4000000 kB\n"
      "SwapTotal:       2000000 kB\n"
      "SwapFree:        1500000 kB\n");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TotalPhys, 16'000'000ULL * 1024);
  // MemAvailable takes precedence over MemFree: 4000000 is expected here, not 1000000.
  EXPECT_EQ(s->AvailPhys, 4'000'000ULL * 1024);
  // The page file totals are memory plus swap: 16000000 + 2000000 = 18000000 kB in all, and
  // 4000000 + 1500000 = 5500000 kB available.
  EXPECT_EQ(s->TotalPageFile, 18'000'000ULL * 1024);
  EXPECT_EQ(s->AvailPageFile, 5'500'000ULL * 1024);
  EXPECT_EQ(s->AvailVirtual, s->AvailPageFile);
  // The load is the percentage not available: (16000000 − 4000000) / 16000000 = 75 %.
  EXPECT_EQ(s->MemoryLoad, 75u);
}

TEST(MemoryStatus, OldKernelsWithoutMemAvailableUseMemFree) {
  const auto s = ParseMemInfo("MemTotal: 1000 kB\nMemFree: 250 kB\n");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->AvailPhys, 250u * 1024);
  // Without swap lines swap counts as zero, so the page file total is just MemTotal.
  EXPECT_EQ(s->TotalPageFile, 1000u * 1024);
}

TEST(MemoryStatus, TextWithoutMemTotalIsUnknown) {
  // An empty result, not a status full of zeros, tells the caller that nothing is known.
  EXPECT_FALSE(ParseMemInfo(""));
  EXPECT_FALSE(ParseMemInfo("garbage\nSwapFree: x\n"));
}

TEST(MemoryElement, SnapshotOfThisMachine) {
  TMemoryElement m;
  EXPECT_EQ(m.GetName(), "Memory status");
  ASSERT_TRUE(m.Known());   // Linux test machines have /proc/meminfo
  const auto now = ReadMemoryStatus();
  ASSERT_TRUE(now);
  EXPECT_EQ(m.GetTotalPhys(), static_cast<std::int64_t>(now->TotalPhys));   // the total does not move
  EXPECT_GT(m.GetAvailPhys(), 0);
  EXPECT_LE(m.GetAvailPhys(), m.GetTotalPhys());
}

// 24 GiB of memory, 8 GiB swap: every byte count passes 32 bits.
TMemoryStatus Large() {
  TMemoryStatus s;
  s.MemoryLoad = 37;
  s.TotalPhys = 24ULL << 30;
  s.AvailPhys = 15ULL << 30;
  s.TotalPageFile = s.TotalVirtual = 32ULL << 30;
  // The odd 12345 bytes sit in the lowest digits, so a value rounded on its way to text would no
  // longer match.
  s.AvailPageFile = s.AvailVirtual = (23ULL << 30) + 12345;
  return s;
}

// AlocatedMemory is derived: TotalPageFile − AvailPageFile = 32 GiB − (23 GiB + 12345) = 9 GiB −
// 12345 bytes.
TEST(MemoryElement, ByteCountsBeyondFourGigabytesReadExactlyByName) {
  TMemoryElement m;
  m.SetStatus(Large());
  const struct {
    const char* name;
    std::uint64_t value;
  } cases[] = {{"TotalPhys", 24ULL << 30},          {"AvailPhys", 15ULL << 30},
               {"TotalPageFile", 32ULL << 30},      {"AvailPageFile", (23ULL << 30) + 12345},
               {"TotalVirtual", 32ULL << 30},       {"AvailVirtual", (23ULL << 30) + 12345},
               {"AvailMemory", (23ULL << 30) + 12345}, {"AlocatedMemory", (9ULL << 30) - 12345}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = GetPropTextByName(&m, c.name);
    ASSERT_FALSE(text.empty());
    // A double holds whole numbers exactly up to 2^53, far above these counts, so going through
    // stod loses nothing itself.
    EXPECT_EQ(static_cast<std::uint64_t>(std::stod(text)), c.value) << text;
  }
  EXPECT_EQ(GetPropTextByName(&m, "MemoryLoad"), "37");
}

TEST(MemoryElement, AConditionComparesTheTrueByteCount) {
  TMemoryElement m;
  m.SetStatus(Large());
  // Builds a condition from its text and binds the element as parameter 0, whose properties the
  // names in the text then read.
  auto holds = [&m](const std::string& text) {
    TCondCreator creator;
    creator.SetCommand(text);
    creator.DoIt();
    auto condition = creator.TakeOutput();
    condition->SetParamItem(0, &m);
    return condition->IsTrue();
  };
  // 24 GiB is a multiple of 2^32, so a count cut to 32 bits would read as 0 and fail this
  // comparison.
  EXPECT_TRUE(holds("TotalPhys > 4000000000"));
  EXPECT_TRUE(holds("TotalPhys / 1073741824 = 24"));
  EXPECT_TRUE(holds("AlocatedMemory > 0"));
  EXPECT_TRUE(holds("MemoryLoad = 37"));
}

TEST(DeviceTool, HoldsOneDeviceAndItsScale) {
  TDeviceTool tool;
  EXPECT_EQ(tool.GetScale(), 0);
  // Without a device there is nowhere to keep a scale, so the value 5000 must not turn up on a
  // device set later.
  tool.SetScale(5000);   // no device: nothing
  auto* first = new TCanvasDevice();
  auto* second = new TCanvasDevice();
  tool.SetDevice(first);
  // Setting a second device replaces the first but does not destroy it, which is why the test
  // deletes the first one itself.
  tool.SetDevice(second);
  EXPECT_EQ(tool.IndexOf(first), -1);
  EXPECT_EQ(tool.IndexOf(second), 0);
  EXPECT_EQ(first->GetOwnersCount(), 0);   // still exists, no longer the tool's
  delete first;
  tool.SetScale(2500);
  // The tool's scale is that of its device's projection, so both reads agree.
  EXPECT_EQ(tool.GetScale(), 2500);
  EXPECT_EQ(second->Projection()->Scale(), 2500);
  EXPECT_THROW(tool.PostKeyEvent(nullptr, nullptr, 13, 0), EAbstractError);
  tool.FreeElement(second);   // the tool forgets a device it no longer holds
  EXPECT_EQ(tool.GetDevice(), nullptr);
  // With the device gone the scale reads 0 again, as for a new tool.
  EXPECT_EQ(tool.GetScale(), 0);
}

}  // namespace
}  // namespace dozizi::framework
