// zobrmemo_qt.h — the log window on screen: the lines of a TZobrMemo and the "Uložení textu" button.
#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace dozizi::app {

class TZobrMemo;

class TFSPZobrMemo final : public QWidget {
 public:
  explicit TFSPZobrMemo(TZobrMemo& memo, QWidget* parent = nullptr);

  // Shows the memo's caption and lines again.
  void Obnov();
  // Adds a line to the memo and to the window (the seam's log lines come this way).
  void PridejRadek(const std::string& radek);
  QPlainTextEdit* Memo1() const { return FMemo1; }
  QPushButton* Button1() const { return FButton1; }

 private:
  TZobrMemo& FMemo;
  QPlainTextEdit* FMemo1;
  QPushButton* FButton1;
};

}  // namespace dozizi::app
