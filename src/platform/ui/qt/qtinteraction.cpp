// qtinteraction.cpp — modal Qt dialogs behind the user-interaction seam.
#include "platform/ui/qt/qtinteraction.h"
#include "platform/ui/qt/qtext.h"
#include "platform/ui/qt/tabulkaform_qt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>
#include <QCheckBox>
#include <QDesktopServices>
#include <QUrl>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace dozizi::ui {
namespace {
std::string S(const QString& s) { return s.toUtf8().toStdString(); }
QString CaptionOr(const std::string& caption) { return caption.empty() ? QStringLiteral("Dozizi") : Q(caption); }
QMessageBox::Icon IkonaZpravy(TMessageKind kind) {
  return kind == TMessageKind::Error     ? QMessageBox::Critical
         : kind == TMessageKind::Warning ? QMessageBox::Warning
                                         : QMessageBox::Information;
}

// The title of a question its caller gave no caption: what it asks, from the first line of its text
// (without a closing colon, at most 80 characters), so that no window is titled by the program's name.
QString TitleOf(const std::string& caption, const std::string& text, const QString& otherwise) {
  if (!caption.empty()) return Q(caption);
  QString line = Q(text).section(QLatin1Char('\n'), 0, 0).trimmed();
  while (line.endsWith(QLatin1Char(':'))) line.chop(1);
  line = line.trimmed();
  if (line.size() > 80) line = line.left(79).trimmed() + QChar(0x2026);
  return line.isEmpty() ? otherwise : line;
}

// A row of two buttons: the first accepts the dialog and is its default button (Enter), the second
// rejects it (as Escape and the window's close button do).
QHBoxLayout* AcceptRejectRow(QDialog& dialog, const char* acceptName, const QString& acceptText,
                             const char* rejectName, const QString& rejectText) {
  auto* row = new QHBoxLayout;
  auto* accept = new QPushButton(acceptText, &dialog);
  auto* reject = new QPushButton(rejectText, &dialog);
  accept->setObjectName(QString::fromLatin1(acceptName));
  reject->setObjectName(QString::fromLatin1(rejectName));
  accept->setDefault(true);
  row->addWidget(accept);
  row->addWidget(reject);
  QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(reject, &QPushButton::clicked, &dialog, &QDialog::reject);
  return row;
}
// A stored path as this system writes it: as given when it exists, else with its backslashes turned.
QString ExistingOrTurned(const std::string& stored) {
  QString path = Q(stored);
  if (!path.isEmpty() && !QFileInfo::exists(path)) path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

// Where a folder dialog opens: the stored folder when it exists on this system (written with either
// slash), else the user's home. A folder of another system (a drive letter, a Windows path) would
// leave the dialog anywhere.
QString StartFolder(const std::string& stored) {
  const QString path = ExistingOrTurned(stored);
  return !path.isEmpty() && QFileInfo(path).isDir() ? path : QDir::homePath();
}

// Where a file dialog opens: the stored file itself when it exists (it is preselected), else its
// folder or the stored folder when that exists, else the user's home. Nothing that is no file of this
// system stands in the name field.
QString StartFile(const std::string& stored) {
  const QString path = ExistingOrTurned(stored);
  if (path.isEmpty()) return QDir::homePath();
  const QFileInfo info(path);
  if (info.isFile() || info.isDir()) return path;
  if (info.dir().exists() && !info.fileName().isEmpty() && !info.fileName().contains(QLatin1Char(':'))) {
    return path;   // a new file's name in an existing folder (the save dialogs)
  }
  return QDir::homePath();
}

}  // namespace

TQtInteraction::TQtInteraction(QWidget* parent)
    : FParent(parent), FClock([] { return std::chrono::steady_clock::now(); }) {}

void TQtInteraction::SetClock(TClock clock) {
  FClock = clock ? std::move(clock) : TClock([] { return std::chrono::steady_clock::now(); });
  FLastRefresh = {};
}

void TQtInteraction::SetStatusSink(std::function<void(const std::string&)> sink) { FStatusSink = std::move(sink); }

void TQtInteraction::SetLogSink(std::function<void(const std::string&)> sink) {
  FLogSink = std::move(sink);
  if (!FLogSink) return;
  for (const std::string& line : FPendingLog) FLogSink(line);
  FPendingLog.clear();
}

void TQtInteraction::Log(const std::string& line) {
  if (FLogSink) {
    FLogSink(line);
  } else {
    FPendingLog.push_back(line);
  }
}

void TQtInteraction::ShowMessage(const std::string& text, TMessageKind kind, const std::string& caption) {
  FlushStatus();
  if (!FinishingText().empty()) {
    EndBoxOfFinishingPhase(text, kind, caption);
    return;
  }
  // What a box said stays readable in the log window after the box is gone.
  Log(text);
  switch (kind) {
    case TMessageKind::Information: QMessageBox::information(FParent, CaptionOr(caption), Q(text)); break;
    case TMessageKind::Warning: QMessageBox::warning(FParent, CaptionOr(caption), Q(text)); break;
    case TMessageKind::Error: QMessageBox::critical(FParent, CaptionOr(caption), Q(text)); break;
  }
}

void TQtInteraction::EndBoxOfFinishingPhase(const std::string& text, TMessageKind kind, const std::string& caption) {
  // Once the box is up it blocks the window, and the window system's input to a blocked window is
  // dropped: a Stop clicked (or the window closed) while the box was being made would be lost. So the
  // box is made whole first, the input the display still holds is taken then, and a Stop among it is
  // told in the box as one that came before.
  const QMessageBox::Icon icon = IkonaZpravy(kind);
  QMessageBox box(icon, CaptionOr(caption), Q(text), QMessageBox::Ok, FParent);
  box.ensurePolished();
  box.adjustSize();
  (void)box.winId();
  ProcessPendingEvents();
  std::string shown = text;
  const std::string& late = FinishingLateText();
  if (TakeLateStop() && !late.empty() && shown.find(late) == std::string::npos) {
    shown += "\n" + late;
    box.setText(Q(shown));
  }
  // What a box said stays readable in the log window after the box is gone.
  Log(shown);
  box.exec();
}

bool TQtInteraction::ShowRowMessage(const std::string& text, TMessageKind kind) {
  FlushStatus();
  // OK goes on with the command; "Zastavit příkaz" asks it to stop, as the main window's Stop button
  // would (which this modal box keeps out of reach).
  const QMessageBox::Icon icon = IkonaZpravy(kind);
  QMessageBox box(icon, QStringLiteral("Dozizi"), Q(text), QMessageBox::NoButton, FParent);
  box.setObjectName(QStringLiteral("HlaseniRadku"));
  auto* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ButOK"));
  auto* stop = box.addButton(QStringLiteral("Zastavit příkaz"), QMessageBox::RejectRole);
  stop->setObjectName(QStringLiteral("ButZastavit"));
  box.setDefaultButton(ok);
  auto* hide = new QCheckBox(QStringLiteral("Nezobrazovat další podobná hlášení"), &box);
  hide->setObjectName(QStringLiteral("CbNezobrazovat"));
  box.setCheckBox(hide);
  box.exec();
  if (box.clickedButton() == stop) RequestStop();
  return hide->isChecked();
}

namespace {

bool OtazkaAnoNe(QWidget* parent, const QString& title, const QString& question, bool defaultNo) {
  QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
  auto* yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
  yes->setObjectName(QStringLiteral("ButAno"));
  auto* no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
  no->setObjectName(QStringLiteral("ButNe"));
  box.setDefaultButton(defaultNo ? no : yes);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace

bool TQtInteraction::AskYesNo(const std::string& question, const std::string& caption) {
  FlushStatus();
  return OtazkaAnoNe(FParent, TitleOf(caption, question, QStringLiteral("Dotaz")), Q(question), false);
}

bool TQtInteraction::AskYesNoDefaultNo(const std::string& question, const std::string& caption) {
  FlushStatus();
  return OtazkaAnoNe(FParent, TitleOf(caption, question, QStringLiteral("Dotaz")), Q(question), true);
}

TAnswer TQtInteraction::AskYesNoAll(const std::string& question, const std::string& caption, bool withAll) {
  return withAll ? AskYesNoNamed(question, caption, "Ano všem", "Ne všem") : AskYesNoNamed(question, caption, {}, {});
}

TAnswer TQtInteraction::AskYesNoNamed(const std::string& question, const std::string& caption,
                                      const std::string& yesToAllCaption, const std::string& noToAllCaption) {
  FlushStatus();
  // "Ano", "Ne" and the caller's further buttons on one row. "Ne" has the focus and is the default
  // button, so Enter answers no; Escape and the window's close button end the question without an
  // answer (Cancel), which the callers read as no.
  QDialog dialog(FParent);
  dialog.setObjectName(QStringLiteral("dotazF1"));
  dialog.setWindowTitle(TitleOf(caption, question, QStringLiteral("Dotaz")));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(Q(question), &dialog));
  auto* row = new QHBoxLayout;
  TAnswer answer = TAnswer::Cancel;
  auto addButton = [&](const char* name, const QString& text, TAnswer given) {
    auto* button = new QPushButton(text, &dialog);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, given] {
      answer = given;
      dialog.accept();
    });
    return button;
  };
  addButton("OKBtn", QStringLiteral("Ano"), TAnswer::Yes);
  QPushButton* no = addButton("CancelBtn", QStringLiteral("Ne"), TAnswer::No);
  if (!yesToAllCaption.empty()) addButton("ButAnoVsem", Q(yesToAllCaption), TAnswer::YesToAll);
  if (!noToAllCaption.empty()) addButton("ButNeVsem", Q(noToAllCaption), TAnswer::NoToAll);
  layout->addLayout(row);
  no->setDefault(true);
  no->setFocus();
  dialog.exec();
  return answer;
}

std::optional<std::string> TQtInteraction::AskChoice(const std::string& text, const std::vector<TChoiceButton>& buttons,
                                                     const std::string& caption) {
  FlushStatus();
  // The text above the caller's buttons, one per row; each button is named as the caller named it.
  // Return presses the caller's default button, which has the focus, and no other; Escape and the
  // window's close button end the question without an answer.
  QDialog dialog(FParent);
  dialog.setWindowTitle(CaptionOr(caption));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(Q(text), &dialog));
  std::optional<std::string> answer;
  QPushButton* vychozi = nullptr;
  for (const TChoiceButton& b : buttons) {
    auto* button = new QPushButton(Q(b.Caption), &dialog);
    button->setObjectName(Q(b.Name));
    button->setAutoDefault(false);
    if (b.Default && vychozi == nullptr) {
      button->setDefault(true);
      vychozi = button;
    }
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, name = b.Name] {
      answer = name;
      dialog.accept();
    });
  }
  if (vychozi != nullptr) vychozi->setFocus();
  dialog.exec();
  return answer;
}

std::optional<std::string> TQtInteraction::AskText(const std::string& prompt, const std::string& initial,
                                                   const std::string& caption) {
  FlushStatus();
  // The prompt above one text field (focused, holding the initial text); "Aplikuj" is the default
  // button, "Storno", Escape and the window's close button cancel.
  QDialog dialog(FParent);
  dialog.setObjectName(QStringLiteral("FdotazZad"));
  dialog.setWindowTitle(TitleOf(caption, prompt, QStringLiteral("Zadání")));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(Q(prompt), &dialog));
  auto* edit = new QLineEdit(Q(initial), &dialog);
  edit->setObjectName(QStringLiteral("Edit1"));
  layout->addWidget(edit);
  layout->addLayout(AcceptRejectRow(dialog, "OKBtn", QStringLiteral("Aplikuj"), "CancelBtn", QStringLiteral("Storno")));
  edit->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return S(edit->text());
}

std::optional<std::string> TQtInteraction::ChooseFolder(const std::string& caption, const std::string& start) {
  FlushStatus();
  const QString begin = StartFolder(start);
  QString folder = QFileDialog::getExistingDirectory(FParent, CaptionOr(caption), begin);
  if (folder.isEmpty()) return std::nullopt;
  return S(folder);
}

std::optional<std::string> TQtInteraction::ChooseFile(const std::string& caption, const std::string& start,
                                                      const std::vector<TFileFilter>& filters, bool save) {
  FlushStatus();
  QStringList parts;
  for (const auto& f : filters) parts << Q(f.Description) + QStringLiteral(" (") + Q(f.Pattern) + QStringLiteral(")");
  QString filter = parts.join(QStringLiteral(";;"));
  const QString begin = StartFile(start);
  QString file = save ? QFileDialog::getSaveFileName(FParent, CaptionOr(caption), begin, filter)
                      : QFileDialog::getOpenFileName(FParent, CaptionOr(caption), begin, filter);
  if (file.isEmpty()) return std::nullopt;
  return S(file);
}

std::optional<TLoginAnswer> TQtInteraction::AskLogin(const std::string& alias, const std::string& userName) {
  FlushStatus();
  QDialog dialog(FParent);
  dialog.setWindowTitle(QStringLiteral("Vyběr database LHP :"));
  auto* form = new QFormLayout(&dialog);
  auto* eAlias = new QLineEdit(Q(alias), &dialog);
  auto* eUser = new QLineEdit(Q(userName), &dialog);
  auto* ePassword = new QLineEdit(&dialog);
  eAlias->setObjectName(QStringLiteral("EAlias"));
  eUser->setObjectName(QStringLiteral("EUserName"));
  ePassword->setObjectName(QStringLiteral("EPassword"));
  ePassword->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("ALIAS :"), eAlias);
  form->addRow(QStringLiteral("USER NAME :"), eUser);
  form->addRow(QStringLiteral("PASSWORD :"), ePassword);
  form->addRow(AcceptRejectRow(dialog, "ButOK", QStringLiteral("OK"), "ButStorno", QStringLiteral("Storno")));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return TLoginAnswer{S(eAlias->text()), S(eUser->text()), S(ePassword->text())};
}

void TQtInteraction::ShowStatus(const std::string& text) {
  RememberStatus(text);
  FWaitingStatus = text;
  Refresh();
}

void TQtInteraction::ProcessEvents() { Refresh(); }

void TQtInteraction::ProcessPendingEvents() {
  FlushStatus();
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::processEvents();
    // Input the window system holds for us (a click pressed and released while the command wrote) is
    // fetched and delivered now: one pass of the event loop only queues what the display sent meanwhile,
    // so the click would reach its button in whatever comes next (the end box's own loop), too late.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) QGuiApplication::sync();
    QCoreApplication::processEvents();
  }
  FLastRefresh = FClock();
}

void TQtInteraction::Refresh() {
  if (IsCommandRunning() && FClock() - FLastRefresh < kStatusInterval) return;
  FlushStatus();
  // The command board checks IsCommandRunning(), so events run here cannot start a second command.
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
  // Timed from the end of the refresh: however long painting takes, the command gets the time between.
  FLastRefresh = FClock();
}

void TQtInteraction::FlushStatus() {
  if (!FWaitingStatus) return;
  const std::string text = std::move(*FWaitingStatus);
  FWaitingStatus.reset();
  if (FStatusSink) FStatusSink(text);
}

std::string TQtInteraction::ChooseSource(const TSourceQuestion& question) {
  FlushStatus();
  return TUserInteraction::ChooseSource(question);
}

std::vector<std::string> TQtInteraction::ChooseSourceFiles(const TSourceQuestion& question) {
  FlushStatus();
  return TUserInteraction::ChooseSourceFiles(question);
}

std::optional<TTableRows> TQtInteraction::EditTable(const TTableQuestion& question) {
  FlushStatus();
  TTabulkaForm form(question, FParent);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Rows();
}

bool TQtInteraction::OpenWithDefaultApplication(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace dozizi::ui
