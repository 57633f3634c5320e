// memoformdevice.cpp — the memo device and the factory of its windows (memoformdevice.h).
#include "framework/output/memoformdevice.h"

#include <exception>
#include <utility>

#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"

namespace dozizi::framework {

namespace {

// Forwards the text, colour, caption and geometry calls of a device to a viewer window obtained
// from a replaceable factory. One process-wide factory is consulted once, in the constructor, and
// the resulting pointer is then the only link to the window. Each forwarding method tests that
// pointer first, so a device without a window still accepts every call. The link can end from
// either side: the destructor tells an open window to forget the device, and DetachForm drops the
// window without calling it.
constexpr int tm_DeviceGone = 3;   // framework message of a device freed

// The function-local static is built on first use, so a factory can be installed even during
// static initialisation of another source file.
TStdtxtWindowFactory& Factory() {
  static TStdtxtWindowFactory factory;
  return factory;
}

}  // namespace

// Affects only devices constructed afterwards; existing ones keep the window they already have.
void SetStdtxtWindowFactory(TStdtxtWindowFactory factory) { Factory() = std::move(factory); }

const TMetaClass& TMemoFormDevice::ClassInfo() {
  using T = TMemoFormDevice;
  static const TMetaClass meta = TClassBuilder<T>("TMemoFormDevice", "output")
                                     .Integer("Left", &T::GetLeft, &T::SetLeft)
                                     .Integer("Top", &T::GetTop, &T::SetTop)
                                     .Integer("Width", &T::GetWidth, &T::SetWidth)
                                     .Integer("Height", &T::GetHeight, &T::SetHeight)
                                     .String("Caption", &T::GetCaption, &T::SetCaption)
                                     .Build();
  return meta;
}

TMemoFormDevice::TMemoFormDevice() {
  // Calling an empty std::function would throw std::bad_function_call, so a device made before any
  // factory is installed simply stays without a window.
  if (!Factory()) return;
  FForm = Factory()();
  if (!FForm) return;
  FForm->SetStayOnTop(true);
  FForm->SetDevice(this);
}

TMemoFormDevice::~TMemoFormDevice() {
  // A window that has agreed to close frees this device itself, so calling back into it here is
  // avoided.
  if (FForm && !FForm->IsClosed()) {
    // Destructors are noexcept by default: an exception escaping from here would end the program.
    try {
      FForm->SetDevice(nullptr);
    } catch (const std::exception&) {
      // The window stays; it only keeps a pointer it will not use once told.
    }
  }
  FForm = nullptr;
  // Posted only after FForm is cleared, so code run by the event processing below finds no window
  // through this device.
  PostMsg(tm_DeviceGone, nullptr, false, nullptr);
  ProcessPendingEvents();
}

void TMemoFormDevice::DetachForm() { FForm = nullptr; }

int TMemoFormDevice::Geometry(int which) const {
  if (!FForm) return -1;
  try {
    return FForm->GetGeometryValue(which);
  } catch (const std::exception&) {
    return -1;
  }
}

void TMemoFormDevice::SetGeometry(int which, int value) {
  if (!FForm) return;
  try {
    FForm->SetGeometryValue(which, value);
  } catch (const std::exception&) {
    // A window that refuses a size keeps its own.
  }
}

std::string TMemoFormDevice::GetCaption() const {
  if (!FForm) return {};
  try {
    return FForm->GetWindowCaption();
  } catch (const std::exception&) {
    return {};
  }
}

void TMemoFormDevice::SetCaption(const std::string& caption) {
  if (!FForm) return;
  try {
    FForm->SetWindowCaption(caption);
  } catch (const std::exception&) {
  }
}

void TMemoFormDevice::SetVisible(bool visible) {
  // Recorded even without a window, so the device's own flag follows the last request.
  FVisible = visible;
  if (FForm) FForm->SetWindowVisible(visible);
}

TColor TMemoFormDevice::GetTextColor() {
  if (!FForm) return 0;
  try {
    return FForm->GetTextColor();
  } catch (const std::exception&) {
    return 0;
  }
}

void TMemoFormDevice::SetTextColor(TColor color) {
  if (!FForm) return;
  try {
    // Setting the colour already in use causes no call to the window's setter.
    if (FForm->GetTextColor() != color) FForm->SetTextColor(color);
  } catch (const std::exception&) {
  }
}

void TMemoFormDevice::Clear() {
  if (!FForm) return;
  try {
    FForm->ClearText();
  } catch (const std::exception&) {
  }
}

void TMemoFormDevice::WriteText(std::string_view text) {
  // Nothing is caught here or in WriteLnText, so an exception from the window reaches the writer.
  if (FForm) FForm->WriteText(text);
}

void TMemoFormDevice::WriteLnText(std::string_view text) {
  if (FForm) FForm->WriteLnText(text);
}

void TMemoFormDevice::Reset() {
  if (!FForm) return;
  try {
    FForm->StartWriting();
  } catch (const std::exception&) {
  }
}

void TMemoFormDevice::Close() {
  if (!FForm) return;
  try {
    FForm->EndOfWriting();
  } catch (const std::exception&) {
  }
}

void RegisterMemoFormDeviceClasses(TRovezClasses& reg) { reg.Add<TMemoFormDevice>(); }

}  // namespace dozizi::framework
