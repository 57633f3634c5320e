// timeelement_test.cpp — interval texts of the stopwatch, its alarms, and the tick alarm's pause.
#include "framework/output/timeelement.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"

namespace dozizi::framework {
namespace {

// The clock of TTimeElement counts in days, so one millisecond is 1/86,400,000 of a unit. The
// tests multiply by this to move the clock.
constexpr double kMs = 1.0 / 86'400'000.0;

// A stopwatch on a clock the test moves.
class TFakeTimeElement : public TTimeElement {
 public:
  double CurrentTime() const override { return Now; }
  double Now = 0.5;
};

// The tick version of the movable clock. It counts whole milliseconds in 32 unsigned bits, which
// lets a test place it just before the wrap.
class TFakeTickElement : public TTickElement {
 public:
  std::uint32_t CurrentTick() const override { return Now; }
  std::uint32_t Now = 1000;
};

struct TIntervalCase {
  const char* Name;
  const char* Text;
  const char* Read;   // the interval read back
};

class IntervalText : public ::testing::TestWithParam<TIntervalCase> {};

// The text is parsed and then written out again, so the result has the full
// hours:minutes:seconds.milliseconds form without leading zeros, whatever short form went in.
TEST_P(IntervalText, ReadsBack) {
  TTimeElement t;
  t.SetInterval(GetParam().Text);
  EXPECT_EQ(t.GetInterval(), GetParam().Read);
}

// Parts are matched from the right: "5" is seconds, "2:3" is minutes and seconds, and a fourth
// part on the left is dropped. A value out of range is not carried over: 75 minutes zero the whole
// interval instead of giving 1:15:0. An unreadable part zeroes itself and what follows it, while
// the parts before it stay.
INSTANTIATE_TEST_SUITE_P(
    TimeElement, IntervalText,
    ::testing::Values(TIntervalCase{"full", "1:2:3.4", "1:2:3.4"},
                      TIntervalCase{"minutes_seconds", "2:3", "0:2:3.0"},
                      TIntervalCase{"seconds", "5", "0:0:5.0"},
                      TIntervalCase{"seconds_milliseconds", "5.25", "0:0:5.25"},
                      TIntervalCase{"last_three_parts_count", "1:2:3:4", "2:3:4.0"},
                      TIntervalCase{"minutes_above_59", "0:75:0", "0:0:0.0"},
                      TIntervalCase{"hours_above_23", "24:0:0", "0:0:0.0"},
                      TIntervalCase{"blanks_around_parts", " 1 : 2 : 3 . 4 ", "1:2:3.4"},
                      TIntervalCase{"bad_part_zeroes_the_rest", "1:x:3.4", "1:0:0.0"},
                      TIntervalCase{"bad_first_part_zeroes_all", "y:2:3", "0:0:0.0"},
                      TIntervalCase{"empty", "", "0:0:0.0"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Setting the property by name must go through the same parsing as SetInterval. The result is a
// floating-point fraction of a day, so it is compared with a tolerance, here far below one
// millisecond.
TEST(TimeElement, IntervalIsAPublishedTextProperty) {
  TTimeElement t;
  ASSERT_TRUE(SetPropTextByName(&t, "Interval", "0:0:5"));
  EXPECT_EQ(GetPropTextByName(&t, "Interval"), "0:0:5.0");
  EXPECT_NEAR(t.IntervalDays(), 5000 * kMs, 1e-12);
}

// Reading the alarm restarts the measurement even when the answer is false. Polling more often
// than the interval therefore keeps the alarm silent, as the two reads 600 ms apart show.
TEST(TimeElement, AlarmFiresOnlyAfterTheIntervalSinceTheLastRead) {
  TFakeTimeElement t;
  t.SetInterval("0:0:1");
  t.SetStart(true);
  t.Now += 600 * kMs;
  EXPECT_FALSE(t.GetAlarm());
  t.Now += 600 * kMs;   // 1.2 s since start, but only 0.6 s since the last read
  EXPECT_FALSE(t.GetAlarm());
  t.Now += 1500 * kMs;
  EXPECT_TRUE(t.GetAlarm());
  EXPECT_EQ(t.GetAlarmCount(), 0);   // single-alarm mode counts nothing
}

// In multi-alarm mode the alarm fires once for a late read and the count tells how many further
// intervals were missed. Starting again sets the count back to 0.
TEST(TimeElement, MultiAlarmCountsMissedIntervals) {
  TFakeTimeElement t;
  t.SetInterval("0:0:1");
  t.SetMultiAlarm(true);
  t.SetStart(true);
  t.Now += 3900 * kMs;   // four intervals: the first plus three missed
  EXPECT_TRUE(t.GetAlarm());
  EXPECT_EQ(t.GetAlarmCount(), 3);
  t.SetStart(true);
  EXPECT_EQ(t.GetAlarmCount(), 0);
}

// The interval is left at its initial zero. No number of missed intervals can be worked out from a
// zero length, so the alarm fires and the count stays 0.
TEST(TimeElement, ZeroIntervalInMultiModeFiresWithoutCounting) {
  TFakeTimeElement t;
  t.SetMultiAlarm(true);
  t.SetStart(true);
  t.Now += 10 * kMs;
  EXPECT_TRUE(t.GetAlarm());
  EXPECT_EQ(t.GetAlarmCount(), 0);
}

// The milliseconds are written as a plain number and not as a decimal fraction: 62,007 ms become
// "0:1:2.7", where .7 means 7 ms.
TEST(TimeElement, StopAndTimeStr) {
  TFakeTimeElement t;
  t.SetStart(true);
  t.Now += (62 * 1000 + 7) * kMs;
  ASSERT_TRUE(SetPropTextByName(&t, "Stop", "True"));
  EXPECT_EQ(t.GetTimeStr(), "0:1:2.7");
}

// The comparison is strict, so 200 elapsed ticks are too few and 201 fire. Firing restarts the
// measurement, which is why the second read at the same tick is false.
TEST(TickElement, FiresOncePerInterval) {
  TFakeTickElement t;
  t.SetInterval(200);
  t.Reset();
  t.Now += 200;
  EXPECT_FALSE(t.GetAlarm());   // exactly the interval is not yet past it
  t.Now += 1;
  EXPECT_TRUE(t.GetAlarm());
  EXPECT_FALSE(t.GetAlarm());
}

// Reset both clears the pause and measures from the current tick. The 1000 ticks that passed
// during the pause are forgotten, and 11 new ones are needed to pass the interval of 10.
TEST(TickElement, PausedNeverFiresAndResetClearsThePause) {
  TFakeTickElement t;
  t.SetInterval(10);
  t.Reset();
  t.SetPause(true);
  t.Now += 1000;
  EXPECT_FALSE(t.GetAlarm());
  t.Reset();
  EXPECT_FALSE(t.GetPause());
  t.Now += 11;
  EXPECT_TRUE(t.GetAlarm());
}

// Unsigned subtraction carries across the wrap: 200 − 0xFFFFFFF0 is 216 modulo 2^32, which is
// above 100. A plain comparison of the two ticks would see the time going backwards.
TEST(TickElement, CounterWrapDoesNotStopTheAlarm) {
  TFakeTickElement t;
  t.SetInterval(100);
  t.Now = 0xFFFFFFF0u;
  t.Reset();
  t.Now = 200;   // wrapped: 216 ms later
  EXPECT_TRUE(t.GetAlarm());
}

}  // namespace
}  // namespace dozizi::framework
