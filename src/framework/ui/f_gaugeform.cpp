// f_gaugeform.cpp — the Qt progress window.
#include "framework/ui/f_gaugeform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace dozizi::framework {

// Shows progress as a single bar filling a small fixed window centred on the primary screen. Show
// puts a wait cursor on Qt's stack of override cursors, and Close, a close event and the
// destructor take it off through RestoreCursor. FCursorSet records whether this window has pushed
// one, so repeated calls neither push twice nor pop a cursor set elsewhere.
TF_gaugeForm::TF_gaugeForm(QWidget* parent) : QDialog(parent), FProgressBar(new QProgressBar(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FProgressBar);
  FProgressBar->setRange(0, 100);
  FProgressBar->setValue(0);
  setFixedSize(461, 19);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TF_gaugeForm::~TF_gaugeForm() {
  if (isVisible()) hide();
  RestoreCursor();
}

void TF_gaugeForm::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

std::string TF_gaugeForm::Caption() const { return windowTitle().toUtf8().toStdString(); }

void TF_gaugeForm::SetMaxValue(int value) { FProgressBar->setMaximum(value); }
int TF_gaugeForm::MaxValue() const { return FProgressBar->maximum(); }

void TF_gaugeForm::SetProgress(int value) {
  // With a maximum of 0 the bar has no scale and Qt draws it as a busy indicator, so the value is
  // left alone.
  if (FProgressBar->maximum() > 0) FProgressBar->setValue(value);
}

int TF_gaugeForm::Progress() const { return FProgressBar->value(); }

void TF_gaugeForm::Show() {
  if (!FCursorSet) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FCursorSet = true;
  }
  show();
}

void TF_gaugeForm::Close() {
  hide();
  RestoreCursor();
}

void TF_gaugeForm::closeEvent(QCloseEvent* event) {
  // Set only for a real close event. Close merely hides the window and leaves the flag as it is.
  FDoCloseQuery = true;
  RestoreCursor();
  event->accept();
}

void TF_gaugeForm::RestoreCursor() {
  if (FCursorSet) {
    QApplication::restoreOverrideCursor();
    FCursorSet = false;
  }
}

void InstallQtGaugeWindows() {
  InstallGaugeWindowFactory([] { return std::make_unique<TF_gaugeForm>(); });
}

}  // namespace dozizi::framework
