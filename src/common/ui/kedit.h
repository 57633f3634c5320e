// kedit.h — data-entry controls in which Enter moves the focus to the next control, as Tab does.
//
// TKEdit also reads its text as a number (keditnumbers.h). The data-aware forms (TKDBEdit,
// TKDBComboBox) show one field of the current row of a dataset and write an edited value back into
// it (the dataset must be in Edit or Insert state then; the data layer's error passes to the caller).
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include <string>

namespace dozizi::db {
class TDataSet;
}

namespace dozizi::common {

// Enter (and the keypad's Enter) moves the focus on like Tab; true when the key was taken.
bool EnterActsAsTab(QWidget* control, QKeyEvent* event);

class TKEdit : public QLineEdit {
 public:
  explicit TKEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

  double AsFloat() const;
  double AsFloatRound(unsigned char precision, unsigned char decimals) const;
  std::string AsStringRound(unsigned char precision, unsigned char decimals) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A masked edit box: the mask is QLineEdit's input mask.
class TKMaskEdit : public QLineEdit {
 public:
  explicit TKMaskEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The shared binding of the data-aware controls to one field of a dataset (not owned).
class TDataFieldLink {
 public:
  void SetField(db::TDataSet* dataSet, std::string fieldName);
  db::TDataSet* DataSet() const { return FDataSet; }
  const std::string& FieldName() const { return FFieldName; }
  // The field's text in the current row; empty without a binding or on an empty dataset.
  std::string Read() const;
  // Writes the text into the field (the dataset in Edit or Insert state).
  void Write(const std::string& text) const;

 private:
  db::TDataSet* FDataSet = nullptr;
  std::string FFieldName;
};

class TKDBEdit : public TKEdit {
 public:
  explicit TKDBEdit(QWidget* parent = nullptr);
  TDataFieldLink& Link() { return FLink; }
  // Shows the field's value of the current row.
  void Refresh();
  // Writes the text into the field.
  void UpdateRecord();

 private:
  TDataFieldLink FLink;
};

class TKComboBox : public QComboBox {
 public:
  explicit TKComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TKDBComboBox : public TKComboBox {
 public:
  explicit TKDBComboBox(QWidget* parent = nullptr);
  TDataFieldLink& Link() { return FLink; }
  void Refresh();
  void UpdateRecord();

 private:
  TDataFieldLink FLink;
};

}  // namespace dozizi::common
