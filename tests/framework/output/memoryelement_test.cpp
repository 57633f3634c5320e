// memoryelement_test.cpp — memory status from /proc/meminfo and the device tool.
#include "framework/output/memoryelement.h"

#include <gtest/gtest.h>

#include "framework/output/devicetool.h"
#include "framework/propaccess.h"

namespace dozizi::framework {
namespace {

TEST(MemoryStatus, ParsesMeminfo) {
  const auto s = ParseMemInfo(
      "MemTotal:       16000000 kB\n"
      "MemFree:         1000000 kB\n"
      "MemAvailable:    4000000 kB\n"
      "SwapTotal:       2000000 kB\n"
      "SwapFree:        1500000 kB\n");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TotalPhys, 16'000'000ULL * 1024);
  EXPECT_EQ(s->AvailPhys, 4'000'000ULL * 1024);
  EXPECT_EQ(s->TotalPageFile, 18'000'000ULL * 1024);
  EXPECT_EQ(s->AvailPageFile, 5'500'000ULL * 1024);
  EXPECT_EQ(s->AvailVirtual, s->AvailPageFile);
  EXPECT_EQ(s->MemoryLoad, 75u);
}

TEST(MemoryStatus, OldKernelsWithoutMemAvailableUseMemFree) {
  const auto s = ParseMemInfo("MemTotal: 1000 kB\nMemFree: 250 kB\n");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->AvailPhys, 250u * 1024);
  EXPECT_EQ(s->TotalPageFile, 1000u * 1024);
}

TEST(MemoryStatus, TextWithoutMemTotalIsUnknown) {
  EXPECT_FALSE(ParseMemInfo(""));
  EXPECT_FALSE(ParseMemInfo("garbage\nSwapFree: x\n"));
}

TEST(MemoryElement, SnapshotOfThisMachine) {
  TMemoryElement m;
  EXPECT_EQ(m.GetName(), "Memory status");
  ASSERT_TRUE(m.Known());   // Linux test machines have /proc/meminfo
  EXPECT_GT(m.GetTotalPhys(), 0);
  EXPECT_EQ(m.GetAlocatedMemory(), m.GetTotalVirtual() - m.GetAvailVirtual());
  EXPECT_EQ(GetPropTextByName(&m, "TotalPhys"), std::to_string(m.GetTotalPhys()));
}

TEST(DeviceTool, HoldsOneDeviceAndItsScale) {
  TDeviceTool tool;
  EXPECT_EQ(tool.GetScale(), 0);
  tool.SetScale(5000);   // no device: nothing
  auto* first = new TCanvasDevice();
  auto* second = new TCanvasDevice();
  tool.SetDevice(first);
  tool.SetDevice(second);
  EXPECT_EQ(tool.IndexOf(first), -1);
  EXPECT_EQ(tool.IndexOf(second), 0);
  EXPECT_EQ(first->GetOwnersCount(), 0);   // still exists, no longer the tool's
  delete first;
  tool.SetScale(2500);
  EXPECT_EQ(tool.GetScale(), 2500);
  EXPECT_EQ(second->Projection()->Scale(), 2500);
  EXPECT_THROW(tool.PostKeyEvent(nullptr, nullptr, 13, 0), EAbstractError);
  tool.FreeElement(second);   // the tool forgets a device it no longer holds
  EXPECT_EQ(tool.GetDevice(), nullptr);
  EXPECT_EQ(tool.GetScale(), 0);
}

}  // namespace
}  // namespace dozizi::framework
