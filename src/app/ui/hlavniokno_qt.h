// hlavniokno_qt.h — the main window on screen: the board's buttons where the board table places them,
// the status line, the Stop button beside it, the version labels and the hidden memo. Everything it
// shows comes from THlavniOkno; a click runs the row's command through the board.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dozizi::app {

class THlavniOkno;

class TFDozizi_hl final : public QWidget {
 public:
  explicit TFDozizi_hl(THlavniOkno& okno, QWidget* parent = nullptr);

  QLineEdit* Edit1() const { return FEdit1; }
  QPushButton* Tlacitko(const std::string& ovladac) const;
  QPushButton* Stop() const { return FStop; }
  QPlainTextEdit* Memo1() const { return FMemo1; }

  // Writes a status text into the status line (the seam's status sink).
  void ZobrazStatus(const std::string& text);
  // Brings the memo and the buttons' enabled state up to what the window logic holds.
  void Obnov();

 protected:
  // The first show makes the working forest unit.
  void showEvent(QShowEvent* event) override;

 private:
  THlavniOkno& FOkno;
  QLineEdit* FEdit1;
  QLabel* FLFileVersion;
  QLabel* FLPopisVerze;
  QPlainTextEdit* FMemo1;
  QPushButton* FStop;
  std::vector<QPushButton*> FTlacitka;
};

}  // namespace dozizi::app
