// f_stdtxt.h — TStdtxtForm, the text viewer window: shows what a memo device writes, lets the user
// stop the writing, and afterwards save, open, search and re-font the text; hidden code-page tools
// judge and translate Latin-2 text.
//
// The window belongs to the application and frees itself when closed; closing it frees its device
// (memoformdevice.h). The logic that needs no display (search, files, code pages, the stop command)
// is in stdtxt.h; the slots here read widgets, call it and show the result. Questions and file
// choices go through the user-interaction seam.
#pragma once

#include <QMainWindow>

#include <string>

#include "framework/output/memoformdevice.h"
#include "framework/output/stdtxt.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;

namespace dozizi::framework {

class TStdtxtForm final : public QMainWindow, public TStdtxtWindow {
 public:
  explicit TStdtxtForm(QWidget* parent = nullptr);
  ~TStdtxtForm() override;

  // --- TStdtxtWindow
  void WriteText(std::string_view text) override;
  void WriteLnText(std::string_view text) override;
  void StartWriting() override;
  void EndOfWriting() override { FBusy = false; }
  TColor GetTextColor() const override { return FTextColor; }
  void SetTextColor(TColor color) override;
  void ClearText() override;
  void SetDevice(TDevice* device) override;
  bool IsClosed() const override { return FClosed; }
  void SetStayOnTop(bool onTop) override;
  void SetWindowVisible(bool visible) override { setVisible(visible); }
  std::string GetWindowCaption() const override;
  void SetWindowCaption(const std::string& caption) override;
  int GetGeometryValue(int which) const override;
  void SetGeometryValue(int which, int value) override;

  // --- commands (the tool buttons call these)
  void DoOpen();
  void DoSave();
  // Asks for the text, then FindNext.
  void DoFindText();
  // Searches from the end of the selection (the caret) to the end, ignoring case; selects the hit, or
  // says "Text … Nenalezen !". True when found.
  bool FindNext(const std::string& what);
  void DoSetFont();
  void DoAbort();
  void DoToggleCodePageTools();
  void DoDetectCodePage();
  void DoTranslate();

  bool Busy() const { return FBusy; }
  bool Modified() const { return FModified; }
  void SetModified(bool b) { FModified = b; }
  TDevice* Device() const { return FDevice; }
  // The lines with their colours, as saving writes them.
  std::vector<TStdtxtLine> Lines() const;
  std::string Text() const;
  std::string StatusText() const;

  QTextEdit* Editor() const { return FText; }
  QCheckBox* WrapLines() const { return cb_WrapLines; }
  QLineEdit* CodePageEdit() const { return ed_cp; }
  QCheckBox* CodePageSelection() const { return cb_cp; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void UpdateStatus();
  void SaveTo(const std::string& fileName);
  void RememberFolder(const std::string& fileName);
  // Replaces the last line's text, in the current colour.
  void ReplaceLastLine(const std::string& text);

  QTextEdit* FText;
  QToolBar* FToolBar;
  QToolBar* FToolBar2;
  QCheckBox* cb_WrapLines;
  QLineEdit* ed_cp;
  QPushButton* b_cp;
  QCheckBox* cb_cp;
  QPushButton* b_Translate;
  std::vector<QAction*> FCodePageTools;

  std::string S;   // the current (unfinished) line
  TColor FTextColor = 0;
  bool FBusy = false;
  bool FModified = false;
  bool FClosed = false;
  TDevice* FDevice = nullptr;   // not owned until the user closes the window
  std::string FFolder;          // where the file dialogs start
  std::string FLastFind;
};

// Makes every new memo device open a TStdtxtForm (called by the program at start).
void InstallStdtxtForms();

}  // namespace dozizi::framework
