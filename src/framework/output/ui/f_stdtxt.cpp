// f_stdtxt.cpp — the text viewer window (f_stdtxt.h).
#include "framework/output/ui/f_stdtxt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

#include <exception>
#include <filesystem>

#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {

// Shows text that a device writes line by line, and lets the user open, save, search and recolour
// it through toolbar commands. Unfinished output gathers in S and is redrawn as the last block on
// every write until the line is ended. Edits and writes raise the modified flag, which decides
// whether opening another file or closing first asks about saving. Closing destroys the bound
// device, whereas destruction without a close only detaches it.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string U(const QString& s) { return s.toStdString(); }

QColor ToQColor(TColor c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }
TColor FromQColor(const QColor& c) { return RgbColor(c.red(), c.green(), c.blue()); }

}  // namespace

TStdtxtForm::TStdtxtForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("StdtxtForm");
  resize(492, 339);

  FText = new QTextEdit(this);
  QFont font("MS Sans Serif");
  font.setPixelSize(13);
  FText->setFont(font);
  FText->setLineWrapMode(QTextEdit::NoWrap);
  FText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FText->setAcceptRichText(false);
  setCentralWidget(FText);

  FToolBar = addToolBar("Nástroje");
  // The slot is captured by value because the connection outlives this helper.
  auto add = [this](const char* caption, const char* hint, void (TStdtxtForm::*slot)()) {
    QAction* a = FToolBar->addAction(QString::fromUtf8(caption));
    a->setToolTip(QString::fromUtf8(hint));
    a->setStatusTip(QString::fromUtf8(hint));
    connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return a;
  };
  add("Otevřít", "Otevření souboru", &TStdtxtForm::DoOpen);
  add("Uložit", "Uložení do souboru", &TStdtxtForm::DoSave);
  add("Najít text", "Vyhledání textu", &TStdtxtForm::DoFindText);
  add("Změna písma", "Nastavení písma", &TStdtxtForm::DoSetFont);
  FToolBar->addSeparator();
  add("Přerušit", "Přerušit výpis", &TStdtxtForm::DoAbort);
  FToolBar->addSeparator();
  // Built by hand because close() returns bool and so does not fit the helper's pointer type.
  QAction* closeAction = FToolBar->addAction(QString::fromUtf8("Zavřít"));
  closeAction->setToolTip(QString::fromUtf8("Zavření formuláře"));
  connect(closeAction, &QAction::triggered, this, [this] { close(); });
  add("CP", "Kódové stránky", &TStdtxtForm::DoToggleCodePageTools);

  addToolBarBreak();
  FToolBar2 = addToolBar("Zobrazení");
  cb_WrapLines = new QCheckBox(QString::fromUtf8("Zalamovat řádky"), this);
  FToolBar2->addWidget(cb_WrapLines);
  connect(cb_WrapLines, &QCheckBox::toggled, this, [this](bool on) {
    FText->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  });
  ed_cp = new QLineEdit(this);
  b_cp = new QPushButton("CP", this);
  cb_cp = new QCheckBox(QString::fromUtf8("výběr"), this);
  b_Translate = new QPushButton(QString::fromUtf8("česky"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{ed_cp, b_cp, cb_cp, b_Translate}) {
    QAction* a = FToolBar2->addWidget(w);
    // In a toolbar the visibility of an added widget is governed by its action, so the actions are
    // kept for the toggle and not the widgets.
    a->setVisible(false);
    FCodePageTools.push_back(a);
  }
  connect(b_cp, &QPushButton::clicked, this, [this] { DoDetectCodePage(); });
  connect(b_Translate, &QPushButton::clicked, this, [this] { DoTranslate(); });

  statusBar()->showMessage(Q(StdtxtStatusText(0, 0, 0, 0)));
  connect(FText, &QTextEdit::cursorPositionChanged, this, [this] { UpdateStatus(); });
  connect(FText, &QTextEdit::selectionChanged, this, [this] { UpdateStatus(); });
  connect(FText, &QTextEdit::textChanged, this, [this] { FModified = true; });
  FModified = false;
}

TStdtxtForm::~TStdtxtForm() {
  // Going away without the user closing it (the application ends): the device lives on without us.
  if (!FClosed)
    if (auto* memo = dynamic_cast<TMemoFormDevice*>(FDevice)) memo->DetachForm();
}

// ---- writing ------------------------------------------------------------------------------------------

void TStdtxtForm::ReplaceLastLine(const std::string& text) {
  QTextCursor cursor(FText->document()->lastBlock());
  cursor.movePosition(QTextCursor::StartOfBlock);
  // Selecting the whole block makes insertText replace it, so the complete line takes the current
  // colour, including parts written earlier in another one.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setForeground(ToQColor(FTextColor));
  cursor.insertText(Q(text), format);
}

void TStdtxtForm::WriteText(std::string_view text) {
  S += text;
  // The line is rewritten from S and not appended to, which also removes the blank that
  // WriteLnText leaves on a new line and anything the user typed there.
  ReplaceLastLine(S);
  FModified = true;
}

void TStdtxtForm::WriteLnText(std::string_view text) {
  WriteText(text);
  // Cleared only after the line is drawn; the next write then starts from nothing on the new
  // block.
  S.clear();
  QTextCursor cursor(FText->document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  format.setForeground(ToQColor(FTextColor));
  cursor.insertBlock(QTextBlockFormat(), format);
  // The blank gives the new block a fragment that carries the colour; an empty block has none, and
  // Lines() reads colours from fragments.
  cursor.insertText(" ", format);
  // Moves the user's caret to the end and drops any selection, so that the view follows the
  // output.
  FText->setTextCursor(cursor);
  FText->ensureCursorVisible();
}

void TStdtxtForm::StartWriting() {
  // closeEvent refuses to close while this is set, so it must be raised before pending events run,
  // as one of them may be a close.
  FBusy = true;
  QCoreApplication::processEvents();
}

void TStdtxtForm::SetTextColor(TColor color) {
  if (color == FTextColor) return;
  FTextColor = color;
  // The current line takes the new colour.
  QTextCursor cursor(FText->document()->lastBlock());
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setForeground(ToQColor(color));
  cursor.mergeCharFormat(format);
  // This sets the colour at the widget's own caret, which may stand on another line; that is why
  // the last line is recoloured through a separate cursor above.
  FText->setTextColor(ToQColor(color));
}

void TStdtxtForm::ClearText() {
  // Without this the next WriteText would bring back the unfinished line that was just cleared.
  S.clear();
  FText->clear();
}

void TStdtxtForm::SetDevice(TDevice* device) { FDevice = device; }

void TStdtxtForm::SetStayOnTop(bool onTop) {
  // Must be read before the flag changes, since the change hides the window and the answer would
  // then be false.
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (shown) show();   // changing the flags hides a shown window
}

std::string TStdtxtForm::GetWindowCaption() const { return U(windowTitle()); }

void TStdtxtForm::SetWindowCaption(const std::string& caption) { setWindowTitle(Q(caption)); }

int TStdtxtForm::GetGeometryValue(int which) const {
  // The numbers match those of SetGeometryValue: 0 left, 1 top, 2 width, 3 height. Since a
  // position can itself be -1, that result alone does not prove an unknown number.
  switch (which) {
    case 0: return x();
    case 1: return y();
    case 2: return width();
    case 3: return height();
    default: return -1;
  }
}

void TStdtxtForm::SetGeometryValue(int which, int value) {
  switch (which) {
    case 0: move(value, y()); break;
    case 1: move(x(), value); break;
    case 2: resize(value, height()); break;
    case 3: resize(width(), value); break;
    default: break;
  }
}

// ---- reading the text -----------------------------------------------------------------------------

std::vector<TStdtxtLine> TStdtxtForm::Lines() const {
  std::vector<TStdtxtLine> lines;
  for (QTextBlock block = FText->document()->begin(); block.isValid(); block = block.next()) {
    TStdtxtLine line;
    line.Text = U(block.text());
    auto it = block.begin();
    // A line has one colour, that of its first fragment; an empty line keeps the default of
    // TStdtxtLine.
    if (!it.atEnd()) line.Color = FromQColor(it.fragment().charFormat().foreground().color());
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string TStdtxtForm::Text() const { return U(FText->toPlainText()); }

std::string TStdtxtForm::StatusText() const { return U(statusBar()->currentMessage()); }

void TStdtxtForm::UpdateStatus() {
  const QTextCursor cursor = FText->textCursor();
  const int line = cursor.blockNumber();
  const int column = cursor.position() - cursor.block().position();
  // The document counts a closing paragraph separator, hence the -1, and an empty text has length
  // 0. For "ab" and "cd" on two lines with the caret after "c", line is 1, column 1, position 4
  // and length 5.
  const int length = FText->document()->characterCount() - 1;
  statusBar()->showMessage(Q(StdtxtStatusText(line, column, cursor.position(), length)));
}

// ---- commands -------------------------------------------------------------------------------------

void TStdtxtForm::RememberFolder(const std::string& fileName) {
  FFolder = std::filesystem::path(fileName).parent_path().string();
}

void TStdtxtForm::SaveTo(const std::string& fileName) {
  try {
    SaveViewerText(fileName, Lines());
    // Reached only when saving did not throw, so after a failure the text still counts as
    // modified.
    FModified = false;
  } catch (const std::exception& e) {
    ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
  }
}

void TStdtxtForm::DoSave() {
  const std::vector<ui::TFileFilter> filters{{"textový soubor (*.TXT)", "*.txt"}, {"RTF soubor (RTF)", "*.rtf"}};
  auto chosen = ui::Ui().ChooseFile("Uložení protokolu do souboru", FFolder, filters, true);
  if (!chosen) return;
  std::string fileName = *chosen;
  // Only a name without any extension gets one; "log.1" stays as typed.
  if (std::filesystem::path(fileName).extension().empty()) fileName += "." + DefaultExtensionForType(1);
  RememberFolder(fileName);
  SaveTo(fileName);
}

void TStdtxtForm::DoOpen() {
  if (FModified && ui::Ui().AskYesNo(kSaveChangesQuestion)) DoSave();
  auto chosen = ui::Ui().ChooseFile("Otevřít", FFolder, {{"Text, RTF", "*.txt;*.rtf"}}, false);
  if (!chosen) return;
  RememberFolder(*chosen);
  try {
    const std::vector<std::string> lines = LoadViewerText(*chosen);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Line breaks go between lines and not after the last, so the viewer gets no extra empty
      // line.
      if (i) text += "\n";
      text += lines[i];
    }
    // Text and S change only after loading has succeeded; a file that cannot be read leaves the
    // window as it was.
    S.clear();
    FText->setPlainText(Q(text));
    // Must follow setPlainText, whose textChanged signal raises the flag.
    FModified = false;
  } catch (const std::exception& e) {
    ui::Ui().ShowMessage(e.what(), ui::TMessageKind::Error);
  }
}

void TStdtxtForm::DoFindText() {
  auto what = ui::Ui().AskText("Vyhledání textu", FLastFind, "Najít text");
  if (!what) return;
  FLastFind = *what;
  FindNext(*what);
}

bool TStdtxtForm::FindNext(const std::string& what) {
  const QTextCursor current = FText->textCursor();
  // Starting at the end of the selection makes a repeated search go past the previous hit, which
  // is left selected below.
  const auto hit = FindTextForward(Text(), what, static_cast<std::size_t>(current.selectionEnd()));
  if (!hit) {
    ui::Ui().ShowMessage(TextNotFoundMessage(what));
    return false;
  }
  QTextCursor cursor(FText->document());
  // The first call sets the anchor at the start of the hit, and the second drags only the caret to
  // its end, which forms the selection.
  cursor.setPosition(static_cast<int>(*hit));
  cursor.setPosition(static_cast<int>(*hit + sys::Utf8Length(what)), QTextCursor::KeepAnchor);
  FText->setTextCursor(cursor);
  FText->ensureCursorVisible();
  FText->setFocus();
  return true;
}

void TStdtxtForm::DoSetFont() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, FText->font(), this);
  if (ok) FText->setFont(font);
}

void TStdtxtForm::DoAbort() {
  if (!FDevice) return;
  try {
    // Comes before the two lines, so they appear only if the request did not throw.
    BreakDeviceWriters(FDevice);
    WriteLnText(kAbortedLine);
    WriteLnText("  ");
  } catch (const std::exception&) {
    // Stopping is a request: a writer that cannot take it finishes on its own.
  }
}

void TStdtxtForm::DoToggleCodePageTools() {
  // Each tool is flipped by its own state; they stay in step because all start hidden.
  for (QAction* a : FCodePageTools) a->setVisible(!a->isVisible());
}

void TStdtxtForm::DoDetectCodePage() {
  const QTextCursor cursor = FText->textCursor();
  // Qt's selectedText() separates lines with the paragraph separator U+2029 and not with a
  // newline.
  const std::string text = cb_cp->isChecked() ? U(cursor.selectedText()) : Text();
  ed_cp->setText(Q(DetectCodePageLabel(text)));
}

void TStdtxtForm::DoTranslate() {
  QTextCursor cursor = FText->textCursor();
  if (!cursor.hasSelection()) return;
  // Inserting replaces the selection; without a translation the text stays unchanged.
  if (auto translated = TranslateLatin2Selection(U(cursor.selectedText()))) cursor.insertText(Q(*translated));
}

void TStdtxtForm::closeEvent(QCloseEvent* event) {
  QCoreApplication::processEvents();
  if (FBusy) {
    event->ignore();
    return;
  }
  if (FModified && ui::Ui().AskYesNo(kSaveChangesQuestion)) DoSave();
  // Set before the device is deleted, so that both the device and this destructor can tell that
  // the user closed the window.
  FClosed = true;
  event->accept();
  QCoreApplication::processEvents();
  if (TDevice* device = FDevice) {
    // Cleared before the delete, so a command reached meanwhile, such as DoAbort, finds no device
    // instead of a half-destroyed one. Pointers to the device held elsewhere are invalid from here
    // on.
    FDevice = nullptr;
    delete device;   // sees the window closed and leaves it alone
  }
}

void InstallStdtxtForms() {
  SetStdtxtWindowFactory([]() -> TStdtxtWindow* {
    auto* form = new TStdtxtForm();
    // The form has no parent to delete it, so an accepted close does; the pointer returned here
    // must not be used after that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
  });
}

}  // namespace dozizi::framework
