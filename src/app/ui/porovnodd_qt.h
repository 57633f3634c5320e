// porovnodd_qt.h — the property choice of the comparison of two sources on screen ("FPorovnOdd"): the
// check boxes of every level in the columns and order the plain window gives them, under the level
// labels, none covering another, and the six buttons above and below the columns. A box writes its
// property's choice at once; "Porovnej" confirms.
#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QPushButton;
class QWidget;

namespace dozizi::app {

class TFPorovnOdd;

class TFPorovnOddQt final : public QDialog {
 public:
  explicit TFPorovnOddQt(TFPorovnOdd& okno, QWidget* parent = nullptr);

  // The box of a property by its name (level prefix and property); nil when none.
  QCheckBox* CheckBox(const std::string& name) const;
  QPushButton* Tlacitko(const char* name) const;

 private:
  // Shows every box as its property's choice stands (after "Načti", "Zapni vše", "Vypni vše").
  void Obnov();

  TFPorovnOdd& FOkno;
  std::vector<QCheckBox*> FBoxy;   // in the order of the plain window's boxes
};

// Installs the window as the way the comparison shows its property choice, modal over `parent`.
void InstalujOknoPorovnani(QWidget* parent);

}  // namespace dozizi::app
