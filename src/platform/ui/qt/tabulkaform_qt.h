// tabulkaform_qt.h — TTabulkaForm "Tabulka", the modal window in which the user types the rows of a
// table the program has just created empty (the seam's EditTable).
//
// A label above a grid of the table's columns, the buttons "Přidat řádek", "Uber řádek", "OK" and
// "Storno". Typing into a cell starts its editing; Return writes the cell and moves to the next one (from
// the last cell of the last row to a new row), Escape drops what was typed into the cell. Outside a cell
// Return is "OK" and Escape "Storno", as in the program's other dialogs. "OK" checks the rows
// (CheckTableRows): a row that cannot be written is named in a message and its cell becomes current, and
// the window stays. "Storno" with rows typed asks before it throws them away.
#pragma once

#include <QDialog>

#include "platform/ui/interaction.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace dozizi::ui {

class TTabulkaForm final : public QDialog {
 public:
  explicit TTabulkaForm(const TTableQuestion& question, QWidget* parent = nullptr);

  // Every row of the grid as it stands, blank rows included.
  TTableRows Rows() const;

  QLabel* Label1() const { return FLabel; }
  QTableWidget* DBGrid1() const { return FGrid; }
  QPushButton* ButPridej() const { return FPridej; }
  QPushButton* ButUber() const { return FUber; }
  QPushButton* ButOK() const { return FOK; }
  QPushButton* ButStorno() const { return FStorno; }

  void accept() override;
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PridejRadek();
  void UberRadek();

  std::vector<TTableColumn> FColumns;
  TTableRows FPuvodni;
  QLabel* FLabel;
  QTableWidget* FGrid;
  QPushButton* FPridej;
  QPushButton* FUber;
  QPushButton* FOK;
  QPushButton* FStorno;
};

}  // namespace dozizi::ui
