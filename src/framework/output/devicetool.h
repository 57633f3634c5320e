// devicetool.h — TDeviceTool, a technology bound to one output device.
//
// The device becomes one of the tool's elements (and so is freed with it unless another owner holds
// it). Scale reads and writes the device projection's scale. Interactive tools built on a device tool
// receive mouse and key events through PostMouseEvent and PostKeyEvent, which every concrete device
// tool must provide; nothing in the program calls them.
#pragma once

#include <cstdint>

#include "framework/output/device.h"
#include "framework/tool.h"

namespace dozizi::framework {

class TRovezClasses;

enum class TMouseButton { Left, Right, Middle };
// Shift, Alt, Ctrl, Left, Right, Middle, Double as bits 0–6.
using TShiftState = std::uint8_t;

class TDeviceTool : public TTechnology {
  DOZIZI_CLASS(TDeviceTool, TTechnology)

 public:
  ~TDeviceTool() override;

  TDevice* GetDevice() const { return FDevice; }
  // The previous device leaves the tool's elements (it is not freed); the new one joins them.
  void SetDevice(TDevice* device);
  // The projection's scale; 0 without a device.
  double GetScale();
  // Sets the projection's scale; nothing without a device.
  void SetScale(double scale);

  // Abstract here: EAbstractError.
  virtual void PostMouseEvent(TElement* msg, TElement* receiver, TMouseButton button, TShiftState shift,
                              std::int32_t x, std::int32_t y);
  virtual void PostKeyEvent(TElement* msg, TElement* receiver, std::uint16_t key, TShiftState shift);

  // The device leaving the tool's elements (or freed) is forgotten.
  void RemoveElement(TElement* e) override;
  void FreeElement(TElement* e) override;

 private:
  TDevice* FDevice = nullptr;   // one of the tool's elements
};

// Registers TDeviceTool.
void RegisterDeviceToolClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
