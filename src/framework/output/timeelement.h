// timeelement.h — elements that measure time for long-running tools: a millisecond alarm polled by
// drawing loops and a stopwatch driven through published properties.
//
// TTickElement answers Alarm once per Interval milliseconds of the system tick count; the universal
// interpreter (universalinterpret.h) polls one to decide when to let the window repaint. TTimeElement
// measures time of day as a fraction of a day and is set up entirely by properties, so model files and
// scripts can use it. Both read their clocks through virtual functions that tests replace.
#pragma once

#include <cstdint>
#include <string>

#include "framework/element.h"

namespace dozizi::framework {

class TRovezClasses;

class TTickElement : public TOwnerElement {
  DOZIZI_CLASS(TTickElement, TOwnerElement)

 public:
  TTickElement();
  ~TTickElement() override;

  std::uint32_t GetInterval() const { return FInterval; }
  void SetInterval(std::uint32_t ms) { FInterval = ms; }
  bool GetPause() const { return FPause; }
  void SetPause(bool b) { FPause = b; }

  // Start and last time := now; Pause := false.
  void Reset();
  // False while paused or while fewer than Interval milliseconds have passed since the last alarm or
  // reset; otherwise the last time becomes now and the answer is true.
  bool GetAlarm();

  // Milliseconds since an arbitrary start (system start), wrapping like a 32-bit counter.
  virtual std::uint32_t CurrentTick() const;

 private:
  std::uint32_t FInterval = 0;
  std::uint32_t FLastTime = 0;
  std::uint32_t FStartTime = 0;
  bool FPause = false;
};

class TTimeElement : public TOwnerElement {
  DOZIZI_CLASS(TTimeElement, TOwnerElement)

 public:
  TTimeElement() = default;
  ~TTimeElement() override;

  // Times of day as fractions of a day.
  double GetStartTime() const { return FStartTime; }
  void SetStartTime(double t) { FStartTime = t; }
  double GetLastTime() const { return FLastTime; }
  void SetLastTime(double t) { FLastTime = t; }
  double IntervalDays() const { return FInterval; }

  // "h:m:s.ms", plain integers ("0:0:5.0" for five seconds).
  std::string GetInterval() const;
  // Reads "h:m:s.ms" and shorter forms ("m:s", "s", "s.ms"); of more than three ":"-parts only the
  // last three count. A part that is not an integer counts as 0 with all parts after it; values that
  // do not form a time of day (minutes above 59 ...) give the interval 0.
  void SetInterval(const std::string& text);

  std::int32_t GetAlarmCount() const { return FAlarmCount; }
  bool GetMultiAlarm() const { return FMultiAlarm; }
  void SetMultiAlarm(bool b) { FMultiAlarm = b; }

  // Every read measures from the previous read (or the start) and restarts the measurement; true
  // when more than the interval has passed. In multi-alarm mode the intervals missed beyond the first
  // are added to AlarmCount (none with a zero interval).
  bool GetAlarm();
  // true: StartTime := LastTime := now, AlarmCount := 0.
  void SetStart(bool on);
  // true: LastTime := now.
  void SetStop(bool on);
  // LastTime − StartTime as "h:m:s.ms".
  std::string GetTimeStr() const;

  // The current time of day as a fraction of a day.
  virtual double CurrentTime() const;

 private:
  double FStartTime = 0;
  double FLastTime = 0;
  double FInterval = 0;
  std::int32_t FAlarmCount = 0;
  bool FMultiAlarm = false;
};

// A fraction of a day as "h:m:s.ms" with plain integers.
std::string DayFractionToText(double days);

// Registers TTickElement and TTimeElement.
void RegisterTimeElementClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
