// timeelement.cpp — the tick alarm and the stopwatch (timeelement.h).
#include "framework/output/timeelement.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "framework/rovezclasses.h"
#include "framework/textroutines.h"
#include "platform/sys/numtext.h"

namespace dozizi::framework {

namespace {

// Measures elapsed time in two ways: a polled alarm on a 32-bit millisecond tick, and a stopwatch
// on the local time of day held as a fraction of a day. Both alarms compare the clock with a
// stored last time and move it, so reading one changes what the next read returns. The stopwatch
// takes its interval as text, and its start and stop set the two times whose difference is shown
// as text.
constexpr double kMsPerDay = 86'400'000.0;

// Rounds instead of truncating, so a fraction that falls a hair below a whole millisecond does not
// lose one when it is turned back into text.
std::int64_t DaysToMs(double days) { return static_cast<std::int64_t>(std::llround(days * kMsPerDay)); }

// "a" → ("a", "") split at the first `sep`; found tells whether there was one.
bool SplitAt(const std::string& text, char sep, std::string& left, std::string& right) {
  // The left part is written before the right one is cut from the text, so the text must not be
  // the same object as the left result. Both results stay untouched when the separator is missing.
  const auto p = text.find(sep);
  if (p == std::string::npos) return false;
  left = TrimBlanks(text.substr(0, p));
  right = TrimBlanks(text.substr(p + 1));
  return true;
}

}  // namespace

std::string DayFractionToText(double days) {
  std::int64_t ms = DaysToMs(days);
  // A negative span is shown as zero. Hours are not reduced modulo 24, while the smaller units
  // are: 3,723,045 ms gives "1:2:3.45", where 45 is a plain count of milliseconds and not a
  // decimal fraction.
  if (ms < 0) ms = 0;
  const std::int64_t h = ms / 3'600'000;
  const std::int64_t m = ms / 60'000 % 60;
  const std::int64_t s = ms / 1000 % 60;
  return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s) + "." + std::to_string(ms % 1000);
}

// ---- TTickElement -----------------------------------------------------------------------------------

const TMetaClass& TTickElement::ClassInfo() {
  using T = TTickElement;
  static const TMetaClass meta = TClassBuilder<T>("TTickElement", "output")
                                     .Integer("Interval", &T::GetInterval, &T::SetInterval)
                                     .Boolean("Pause", &T::GetPause, &T::SetPause)
                                     .Boolean("Alarm", &T::GetAlarm, nullptr).Stored(false)
                                     .Build();
  return meta;
}

TTickElement::TTickElement() = default;
TTickElement::~TTickElement() = default;

std::uint32_t TTickElement::CurrentTick() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, which gives the wrap. The steady clock is used because setting
  // the system time does not move it.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void TTickElement::Reset() {
  FStartTime = FLastTime = CurrentTick();
  FPause = false;
}

bool TTickElement::GetAlarm() {
  // The last time is left alone during a pause, so the paused time counts as elapsed at the first
  // read afterwards.
  if (FPause) return false;
  const std::uint32_t now = CurrentTick();
  // Elapsed time measured modulo 2^32, so a wrapping counter does not stop the alarm for 49 days.
  if (static_cast<std::uint32_t>(now - FLastTime) <= FInterval) return false;
  // Taken from now and not from the last time plus the interval: a late poll gives one alarm,
  // however many intervals went by.
  FLastTime = now;
  return true;
}

// ---- TTimeElement -----------------------------------------------------------------------------------

const TMetaClass& TTimeElement::ClassInfo() {
  using T = TTimeElement;
  static const TMetaClass meta = TClassBuilder<T>("TTimeElement", "output")
                                     .String("Interval", &T::GetInterval, &T::SetInterval)
                                     .Integer("AlarmCount", &T::GetAlarmCount, nullptr).Stored(false)
                                     .Boolean("MultiAlarm", &T::GetMultiAlarm, &T::SetMultiAlarm)
                                     .Boolean("Alarm", &T::GetAlarm, nullptr).Stored(false)
                                     .Boolean("Start", nullptr, &T::SetStart).Stored(false)
                                     .Boolean("Stop", nullptr, &T::SetStop).Stored(false)
                                     .String("TimeStr", &T::GetTimeStr, nullptr).Stored(false)
                                     .Build();
  return meta;
}

TTimeElement::~TTimeElement() = default;

double TTimeElement::CurrentTime() const {
  using namespace std::chrono;
  // The clock is read once, so the seconds and the milliseconds belong to the same instant. 6:00
  // in the morning gives 0.25.
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const double total = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 + static_cast<double>(ms);
  return total / kMsPerDay;
}

std::string TTimeElement::GetInterval() const { return DayFractionToText(FInterval); }

void TTimeElement::SetInterval(const std::string& text) {
  std::array<std::string, 4> parts{"0", "0", "0", "0"};
  std::string rest = text;
  std::string left, right;
  while (SplitAt(rest, ':', left, right)) {
    // Shifts the window left by one, so the latest parts stay at the end: "1:2:3.45" leaves 1 and
    // 2 in the last two places and "3.45" in rest. With "5:30" the hour keeps its initial "0".
    parts = {parts[1], parts[2], parts[3], left};
    rest = right;
  }
  rest = TrimBlanks(rest);
  std::array<std::string, 4> hmsm{parts[2], parts[3], rest, "0"};
  if (SplitAt(rest, '.', left, right)) {
    hmsm[2] = left;
    hmsm[3] = right;
  }
  std::array<std::int32_t, 4> v{0, 0, 0, 0};
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto n = sys::ParseInteger(TrimBlanks(hmsm[i]));
    // "1:x:30" therefore gives one hour: the minutes fail and the seconds are not read.
    if (!n) break;   // this part and the ones after it count as 0
    v[i] = *n;
  }
  const bool valid = v[0] >= 0 && v[0] <= 23 && v[1] >= 0 && v[1] <= 59 && v[2] >= 0 && v[2] <= 59 &&
                     v[3] >= 0 && v[3] <= 999;
  if (!valid) {
    FInterval = 0;
    return;
  }
  const double ms = ((v[0] * 60.0 + v[1]) * 60.0 + v[2]) * 1000.0 + v[3];
  FInterval = ms / kMsPerDay;
}

bool TTimeElement::GetAlarm() {
  const double now = CurrentTime();
  const double elapsed = now - FLastTime;
  // Moved even when the answer is false, so with an interval of 5 seconds a caller reading every 3
  // seconds gets no alarm.
  FLastTime = now;
  if (elapsed <= FInterval) return false;
  // A zero interval fires at every later read; there is nothing to count the missed intervals by.
  if (FMultiAlarm && FInterval > 0) {
    // With an interval of 5 s and 16 s elapsed, 3.2 rounds to 3 and 2 is added; the first interval
    // is reported by the result itself.
    const double n = std::nearbyint(elapsed / FInterval);
    // Checked in doubles before the cast, so the counter cannot overflow; a number too large
    // leaves it as it is.
    if (n <= static_cast<double>(std::numeric_limits<std::int32_t>::max()) - FAlarmCount) {
      FAlarmCount += static_cast<std::int32_t>(n) - 1;
    }
  }
  return true;
}

void TTimeElement::SetStart(bool on) {
  if (!on) return;
  FStartTime = CurrentTime();
  FLastTime = FStartTime;
  FAlarmCount = 0;
}

void TTimeElement::SetStop(bool on) {
  if (on) FLastTime = CurrentTime();
}

// An alarm read moves the last time just as a stop does, so the span runs up to whichever came
// last.
std::string TTimeElement::GetTimeStr() const { return DayFractionToText(FLastTime - FStartTime); }

void RegisterTimeElementClasses(TRovezClasses& reg) {
  reg.Add<TTickElement>();
  reg.Add<TTimeElement>();
}

}  // namespace dozizi::framework
