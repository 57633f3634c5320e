// f_gaugeform.h — the Qt progress window: one progress bar filling a small centred window.
#pragma once

#include <QDialog>

#include "framework/gaugewindow.h"

class QProgressBar;

namespace dozizi::framework {

class TF_gaugeForm final : public QDialog, public TGaugeWindow {
 public:
  explicit TF_gaugeForm(QWidget* parent = nullptr);
  ~TF_gaugeForm() override;

  void SetCaption(const std::string& caption) override;
  std::string Caption() const override;
  void SetMaxValue(int value) override;
  int MaxValue() const override;
  void SetProgress(int value) override;
  int Progress() const override;
  void Show() override;
  void Close() override;
  bool Visible() const override { return isVisible(); }
  bool DoCloseQuery() const override { return FDoCloseQuery; }

  QProgressBar* ProgressBar() const { return FProgressBar; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RestoreCursor();
  QProgressBar* FProgressBar;
  bool FDoCloseQuery = false;
  bool FCursorSet = false;
};

// Makes CreateGaugeWindow() give Qt windows (called by the program at start).
void InstallQtGaugeWindows();

}  // namespace dozizi::framework
