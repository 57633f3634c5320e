// hlavniokno_qt.h — the main window on screen: the board's buttons in rows as the board table orders
// them, the status line with the Stop button and the button that opens the log window, the version
// labels and the hidden memo. Everything it shows comes from THlavniOkno; a click runs the row's
// command through the board.
//
// The buttons are laid out by Qt layouts, not by the table's pixels: each row of the board wraps when
// the window is narrower than the row, every button is as wide as its caption needs in its font, and
// the board scrolls when the window is smaller than the board. The window can be resized.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace dozizi::app {

class THlavniOkno;
class TFSPZobrMemo;

class TFDozizi_hl final : public QWidget {
 public:
  explicit TFDozizi_hl(THlavniOkno& okno, QWidget* parent = nullptr);

  QLineEdit* Edit1() const { return FEdit1; }
  QPushButton* Tlacitko(const std::string& ovladac) const;
  QPushButton* Stop() const { return FStop; }
  QPushButton* Hlaseni() const { return FHlaseni; }
  QPlainTextEdit* Memo1() const { return FMemo1; }
  QScrollArea* Deska() const { return FDeska; }

  // The log window the "Hlášení" button shows and raises (not owned; nil: the button is disabled).
  void NastavOknoHlaseni(TFSPZobrMemo* okno);

  // Writes a status text into the status line (the seam's status sink).
  void ZobrazStatus(const std::string& text);
  // Brings the memo and the buttons' enabled state up to what the window logic holds.
  void Obnov();

 protected:
  // The first show makes the working forest unit.
  void showEvent(QShowEvent* event) override;

 private:
  THlavniOkno& FOkno;
  QScrollArea* FDeska;
  QLineEdit* FEdit1;
  QLabel* FLFileVersion;
  QLabel* FLPopisVerze;
  QPlainTextEdit* FMemo1;
  QPushButton* FStop;
  QPushButton* FHlaseni;
  TFSPZobrMemo* FOknoHlaseni = nullptr;
  std::vector<QPushButton*> FTlacitka;
};

}  // namespace dozizi::app
