// hlavniokno_qt.h — the main window on screen: the board's buttons in rows as the board table orders
// them, the status line with the Stop button and the button that opens the log window, the version
// labels and the hidden memo. Everything it shows comes from THlavniOkno; a click runs the row's
// command through the board.
//
// The buttons are laid out by Qt layouts, not by the table's pixels: each row of the board wraps when
// the window is narrower than the row, every button is as wide as its caption needs in its font, and
// the board scrolls when the window is smaller than the board. The window can be resized.
//
// The memo stands under the board in a panel of its own, captioned by what it lists, with a button
// that hides it. When a command shows it the window grows by the panel where the screen has room, so
// that the board keeps its height.
//
// Stop (and the stop asked for when the window is closed during a command) shows "Zastavuji…" in the
// status line at once, and the line keeps it until the command ends. Closing the window while a
// command runs asks whether to stop the command; stopped, the command ends as Stop ends it and the
// window closes then.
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
  // The memo's panel, its caption and its hide button.
  QWidget* PanelMemo1() const { return FPanelMemo1; }
  QLabel* PopisMemo1() const { return FPopisMemo1; }
  QPushButton* SkrytMemo1() const { return FSkrytMemo1; }
  QScrollArea* Deska() const { return FDeska; }

  // The log window the "Hlášení" button shows and raises (not owned; nil: the button is disabled).
  void NastavOknoHlaseni(TFSPZobrMemo* okno);

  // Writes a status text into the status line (the seam's status sink).
  void ZobrazStatus(const std::string& text);
  // Brings the memo and the buttons' enabled state up to what the window logic holds.
  void Obnov();
  // Hides the memo's panel until a command shows it again; the window gives back the room.
  void SkryjMemo1();

 protected:
  // The first show makes the working forest unit.
  void showEvent(QShowEvent* event) override;
  // During a command: the question whether to stop it (in its last phase, which nothing stops, none:
  // the end box tells the closing), and the window closes when it has ended.
  void closeEvent(QCloseEvent* event) override;
  // A click on the Stop button greyed by a command's last phase is a Stop that came too late.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Asks the running command to stop and says so in the status line.
  void Zastav();

  THlavniOkno& FOkno;
  QScrollArea* FDeska;
  QLineEdit* FEdit1;
  QLabel* FLFileVersion;
  QLabel* FLPopisVerze;
  QPlainTextEdit* FMemo1;
  QWidget* FPanelMemo1;
  QLabel* FPopisMemo1;
  QPushButton* FSkrytMemo1;
  int FVyskaMemo1 = 0;   // what the window grew by when the memo's panel was shown
  QPushButton* FStop;
  QPushButton* FHlaseni;
  TFSPZobrMemo* FOknoHlaseni = nullptr;
  bool FZavritPoPrikazu = false;   // the user closed the window during a command and stopped it
  std::vector<QPushButton*> FTlacitka;
};

}  // namespace dozizi::app
