// devicetool.cpp — the device tool (see devicetool.h).
#include "framework/output/devicetool.h"

#include "framework/rovezclasses.h"

namespace dozizi::framework {

// Binds a tool to one output device and passes the scale of the device's projection through as a
// property that is not stored. SetDevice keeps the device pointer and the element list in step,
// and the two removal overrides clear the pointer before the base class acts, so it does not
// outlast the device's place among the elements.
const TMetaClass& TDeviceTool::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TDeviceTool>("TDeviceTool", "output")
                                     .Float("Scale", &TDeviceTool::GetScale, &TDeviceTool::SetScale).Stored(false)
                                     .Build();
  return meta;
}

TDeviceTool::~TDeviceTool() = default;

void TDeviceTool::SetDevice(TDevice* device) {
  if (device == FDevice) return;
  // The RemoveElement override clears FDevice during this call, so the new pointer may be assigned
  // only afterwards.
  if (FDevice) RemoveElement(FDevice);
  FDevice = device;
  if (FDevice) AddElement(FDevice);
}

double TDeviceTool::GetScale() { return FDevice ? FDevice->Projection()->Scale() : 0; }

void TDeviceTool::SetScale(double scale) {
  if (FDevice) FDevice->Projection()->SetScale(scale);
}

void TDeviceTool::RemoveElement(TElement* e) {
  if (e && e == FDevice) FDevice = nullptr;
  inherited::RemoveElement(e);
}

void TDeviceTool::FreeElement(TElement* e) {
  if (e && e == FDevice) FDevice = nullptr;
  inherited::FreeElement(e);
}

void TDeviceTool::PostMouseEvent(TElement*, TElement*, TMouseButton, TShiftState, std::int32_t, std::int32_t) {
  throw EAbstractError();
}

void TDeviceTool::PostKeyEvent(TElement*, TElement*, std::uint16_t, TShiftState) { throw EAbstractError(); }

void RegisterDeviceToolClasses(TRovezClasses& reg) { reg.Add<TDeviceTool>(); }

}  // namespace dozizi::framework
