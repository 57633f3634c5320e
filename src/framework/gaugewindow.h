// gaugewindow.h — a small window with one progress bar, for long searches.
//
// Domain code creates one with CreateGaugeWindow(), sets its caption and maximum, shows it, moves
// `Progress` as the work advances and closes it. The program installs the Qt window
// (framework/ui/f_gaugeform.h); until then, and in tests, a window without display keeps the values
// only, so domain code runs and is tested without widgets.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace dozizi::framework {

class TGaugeWindow {
 public:
  virtual ~TGaugeWindow() = default;

  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;
  // The bar's maximum (100 when created) and position. Setting `Progress` does nothing while the
  // maximum is not above 0.
  virtual void SetMaxValue(int value) = 0;
  virtual int MaxValue() const = 0;
  virtual void SetProgress(int value) = 0;
  virtual int Progress() const = 0;
  // Shows the window (the mouse cursor becomes the hourglass) and hides it again (default cursor).
  virtual void Show() = 0;
  virtual void Close() = 0;
  virtual bool Visible() const = 0;
  // Set when the user asked to close the window; the request is always granted.
  virtual bool DoCloseQuery() const = 0;

  // Asks the user to confirm (through the user-interaction seam); true for confirmation.
  static bool RealyClose(const std::string& text);
};

// A window that keeps its values and shows nothing.
class THeadlessGaugeWindow final : public TGaugeWindow {
 public:
  void SetCaption(const std::string& caption) override { FCaption = caption; }
  std::string Caption() const override { return FCaption; }
  void SetMaxValue(int value) override { FMax = value; }
  int MaxValue() const override { return FMax; }
  void SetProgress(int value) override {
    if (FMax > 0) FPosition = value;
  }
  int Progress() const override { return FPosition; }
  void Show() override { FVisible = true; }
  void Close() override { FVisible = false; }
  bool Visible() const override { return FVisible; }
  bool DoCloseQuery() const override { return false; }

 private:
  std::string FCaption;
  int FMax = 100;
  int FPosition = 0;
  bool FVisible = false;
};

using TGaugeWindowFactory = std::function<std::unique_ptr<TGaugeWindow>()>;

// A new window of the installed kind; the caller owns it.
std::unique_ptr<TGaugeWindow> CreateGaugeWindow();
// Installs the factory (an empty one restores the headless window).
void InstallGaugeWindowFactory(TGaugeWindowFactory factory);

}  // namespace dozizi::framework
