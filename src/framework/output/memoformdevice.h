// memoformdevice.h — TMemoFormDevice, the screen twin of the text-file device: it writes lines into a
// text viewer window.
//
// The device talks to its window through TStdtxtWindow; the Qt window (ui/f_stdtxt.h) implements it
// and installs a factory (InstallStdtxtForms) so that every memo device created by name gets one. The
// window belongs to the application, not to the device: when the program frees the device the window
// stays open and forgets it; when the user closes the window, the window frees the device (the device
// sees the window closed and leaves it alone). Without a factory a device has no window: its getters
// answer −1 (caption: empty) and its writes go nowhere.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/output/device.h"

namespace dozizi::framework {

// What a memo device needs of its viewer window.
class TStdtxtWindow {
 public:
  virtual ~TStdtxtWindow() = default;

  virtual void WriteText(std::string_view text) = 0;
  virtual void WriteLnText(std::string_view text) = 0;
  virtual void StartWriting() = 0;
  virtual void EndOfWriting() = 0;
  virtual TColor GetTextColor() const = 0;
  virtual void SetTextColor(TColor color) = 0;
  // Empties the lines and the current-line buffer.
  virtual void ClearText() = 0;
  // The device writing into the window; nil forgets it.
  virtual void SetDevice(TDevice* device) = 0;
  // The window has agreed to close (it frees itself and its device).
  virtual bool IsClosed() const = 0;
  virtual void SetStayOnTop(bool onTop) = 0;
  virtual void SetWindowVisible(bool visible) = 0;
  virtual std::string GetWindowCaption() const = 0;
  virtual void SetWindowCaption(const std::string& caption) = 0;
  // 0 Left, 1 Top, 2 Width, 3 Height.
  virtual int GetGeometryValue(int which) const = 0;
  virtual void SetGeometryValue(int which, int value) = 0;
};

// Makes the window of a new memo device; the application owns what it returns.
using TStdtxtWindowFactory = std::function<TStdtxtWindow*()>;
// Installs the factory (an empty function removes it).
void SetStdtxtWindowFactory(TStdtxtWindowFactory factory);

class TMemoFormDevice : public TDevice {
  DOZIZI_CLASS(TMemoFormDevice, TDevice)

 public:
  // Creates the window through the installed factory, on top, pointing at this device.
  TMemoFormDevice();
  // Unless the window was closed, it forgets this device and stays open; then framework message 3 is
  // posted and pending events run.
  ~TMemoFormDevice() override;

  TStdtxtWindow* Form() const { return FForm; }
  // Called by a window that goes away without closing through the user (the application ends).
  void DetachForm();

  int GetLeft() const { return Geometry(0); }
  void SetLeft(int v) { SetGeometry(0, v); }
  int GetTop() const { return Geometry(1); }
  void SetTop(int v) { SetGeometry(1, v); }
  int GetWidth() const { return Geometry(2); }
  void SetWidth(int v) { SetGeometry(2, v); }
  int GetHeight() const { return Geometry(3); }
  void SetHeight(int v) { SetGeometry(3, v); }
  std::string GetCaption() const;

  void SetVisible(bool visible) override;
  void SetCaption(const std::string& caption) override;
  TColor GetTextColor() override;
  void SetTextColor(TColor color) override;
  void Clear() override;
  void WriteText(std::string_view text) override;
  void WriteLnText(std::string_view text) override;
  void Reset() override;   // the window's StartWriting
  void Close() override;   // the window's EndOfWriting
  void Adjust() override {}
  void SetupPage(void*) override {}

 private:
  int Geometry(int which) const;
  void SetGeometry(int which, int value);

  TStdtxtWindow* FForm = nullptr;   // owned by the application
};

void RegisterMemoFormDeviceClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
