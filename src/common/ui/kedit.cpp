// kedit.cpp — the Enter-as-Tab controls (kedit.h).
#include "common/ui/kedit.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "common/keditnumbers.h"
#include "platform/db/dataset.h"

namespace dozizi::common {

// Makes Enter move the focus as Tab does in edit and combo controls, and carries text between such
// controls and a dataset field. Each key handler asks EnterActsAsTab first and passes the key to
// its Qt base class only on false; the synthetic Tab is not Enter, so it cannot loop back. The
// data-bound controls go through their link: Refresh loads the field's text, UpdateRecord stores
// the control's text, and neither calls the other.
bool EnterActsAsTab(QWidget* control, QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  // The key becomes Tab before the standard handling, which moves the focus to the next control.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &tab);
  event->accept();
  return true;
}

double TKEdit::AsFloat() const { return KEditAsFloat(text().toStdString()); }

double TKEdit::AsFloatRound(unsigned char precision, unsigned char decimals) const {
  return KEditAsFloatRound(text().toStdString(), precision, decimals);
}

std::string TKEdit::AsStringRound(unsigned char precision, unsigned char decimals) const {
  return KEditAsStringRound(text().toStdString(), precision, decimals);
}

void TKEdit::keyPressEvent(QKeyEvent* event) {
  if (!EnterActsAsTab(this, event)) QLineEdit::keyPressEvent(event);
}

void TKMaskEdit::keyPressEvent(QKeyEvent* event) {
  if (!EnterActsAsTab(this, event)) QLineEdit::keyPressEvent(event);
}

void TKComboBox::keyPressEvent(QKeyEvent* event) {
  if (!EnterActsAsTab(this, event)) QComboBox::keyPressEvent(event);
}

void TDataFieldLink::SetField(db::TDataSet* dataSet, std::string fieldName) {
  FDataSet = dataSet;
  FFieldName = std::move(fieldName);
}

// No dataset, a closed or empty one and an unknown field all read as empty text, so Refresh then
// clears the control.
std::string TDataFieldLink::Read() const {
  if (!FDataSet || !FDataSet->Active() || FDataSet->IsEmpty()) return {};
  db::TField* field = FDataSet->FindField(FFieldName);
  return field ? field->AsString() : std::string();
}

// Without a dataset the text is dropped silently.
void TDataFieldLink::Write(const std::string& text) const {
  if (!FDataSet) return;
  FDataSet->FieldByName(FFieldName).SetAsString(text);
}

TKDBEdit::TKDBEdit(QWidget* parent) : TKEdit(parent) {}

void TKDBEdit::Refresh() { setText(QString::fromStdString(FLink.Read())); }

void TKDBEdit::UpdateRecord() { FLink.Write(text().toStdString()); }

// Being editable lets Refresh show a field value that is not among the list's items.
TKDBComboBox::TKDBComboBox(QWidget* parent) : TKComboBox(parent) { setEditable(true); }

void TKDBComboBox::Refresh() { setCurrentText(QString::fromStdString(FLink.Read())); }

void TKDBComboBox::UpdateRecord() { FLink.Write(currentText().toStdString()); }

}  // namespace dozizi::common
