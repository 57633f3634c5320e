// qtinteraction.cpp — modal Qt dialogs behind the user-interaction seam.
#include "platform/ui/qt/qtinteraction.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace dozizi::ui {
namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }
QString CaptionOr(const std::string& caption) { return caption.empty() ? QStringLiteral("Dozizi") : Q(caption); }
}  // namespace

TQtInteraction::TQtInteraction(QWidget* parent) : FParent(parent) {}

void TQtInteraction::SetStatusSink(std::function<void(const std::string&)> sink) { FStatusSink = std::move(sink); }

void TQtInteraction::ShowMessage(const std::string& text, TMessageKind kind, const std::string& caption) {
  switch (kind) {
    case TMessageKind::Information: QMessageBox::information(FParent, CaptionOr(caption), Q(text)); break;
    case TMessageKind::Warning: QMessageBox::warning(FParent, CaptionOr(caption), Q(text)); break;
    case TMessageKind::Error: QMessageBox::critical(FParent, CaptionOr(caption), Q(text)); break;
  }
}

bool TQtInteraction::AskYesNo(const std::string& question, const std::string& caption) {
  QMessageBox box(QMessageBox::Question, CaptionOr(caption), Q(question), QMessageBox::NoButton, FParent);
  auto* yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
  box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
  box.exec();
  return box.clickedButton() == yes;
}

TAnswer TQtInteraction::AskYesNoAll(const std::string& question, const std::string& caption, bool withAll) {
  QMessageBox box(QMessageBox::Question, CaptionOr(caption), Q(question), QMessageBox::NoButton, FParent);
  auto* yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
  auto* no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
  QPushButton* yesAll = nullptr;
  QPushButton* noAll = nullptr;
  if (withAll) {
    yesAll = box.addButton(QStringLiteral("Ano všem"), QMessageBox::YesRole);
    noAll = box.addButton(QStringLiteral("Ne všem"), QMessageBox::NoRole);
  }
  box.exec();
  auto* clicked = box.clickedButton();
  if (clicked == yes) return TAnswer::Yes;
  if (clicked == no) return TAnswer::No;
  if (clicked != nullptr && clicked == yesAll) return TAnswer::YesToAll;
  if (clicked != nullptr && clicked == noAll) return TAnswer::NoToAll;
  return TAnswer::Cancel;
}

std::optional<std::string> TQtInteraction::AskText(const std::string& prompt, const std::string& initial,
                                                   const std::string& caption) {
  bool ok = false;
  QString text = QInputDialog::getText(FParent, CaptionOr(caption), Q(prompt), QLineEdit::Normal, Q(initial), &ok);
  if (!ok) return std::nullopt;
  return S(text);
}

std::optional<std::string> TQtInteraction::ChooseFolder(const std::string& caption, const std::string& start) {
  QString folder = QFileDialog::getExistingDirectory(FParent, CaptionOr(caption), Q(start));
  if (folder.isEmpty()) return std::nullopt;
  return S(folder);
}

std::optional<std::string> TQtInteraction::ChooseFile(const std::string& caption, const std::string& start,
                                                      const std::vector<TFileFilter>& filters, bool save) {
  QStringList parts;
  for (const auto& f : filters) parts << Q(f.Description) + QStringLiteral(" (") + Q(f.Pattern) + QStringLiteral(")");
  QString filter = parts.join(QStringLiteral(";;"));
  QString file = save ? QFileDialog::getSaveFileName(FParent, CaptionOr(caption), Q(start), filter)
                      : QFileDialog::getOpenFileName(FParent, CaptionOr(caption), Q(start), filter);
  if (file.isEmpty()) return std::nullopt;
  return S(file);
}

std::optional<TLoginAnswer> TQtInteraction::AskLogin(const std::string& alias, const std::string& userName) {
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
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  auto* cancel = new QPushButton(QStringLiteral("Storno"), &dialog);
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  form->addRow(buttons);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return TLoginAnswer{S(eAlias->text()), S(eUser->text()), S(ePassword->text())};
}

void TQtInteraction::ShowStatus(const std::string& text) {
  RememberStatus(text);
  if (FStatusSink) FStatusSink(text);
  ProcessEvents();
}

void TQtInteraction::ProcessEvents() {
  // The command board checks IsCommandRunning(), so events run here cannot start a second command.
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

}  // namespace dozizi::ui
