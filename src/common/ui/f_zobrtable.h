// f_zobrtable.h — TFZobrTable "Tabulka rozdílů", the modal window that shows the table of differences
// of a comparison of two data sources, and its installation as the window that ZobrazTabulkuRozdilu
// (common/zobrtable.h) shows.
//
// The grid shows the table through the data layer: a table model reads the rows of the dataset into
// memory when it is bound (the difference table is small) and shows the window's fixed columns.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#include <string>
#include <vector>

#include "common/zobrtable.h"

class QLabel;
class QPushButton;
class QTableView;

namespace dozizi::db {
class TDataSet;
class TTable;
}  // namespace dozizi::db

namespace dozizi::common {

// The rows of a dataset for a grid: the named columns the dataset has, in the given order.
class TDataSetTableModel : public QAbstractTableModel {
 public:
  explicit TDataSetTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  // Reads every row (from the first; the cursor is left at the end); nil empties the model.
  void SetDataSet(db::TDataSet* dataSet, const std::vector<std::string>& columns);
  const std::vector<std::string>& Columns() const { return FColumns; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<std::string> FColumns;
  std::vector<std::vector<QString>> FRows;
};

class TFZobrTable final : public QDialog {
 public:
  explicit TFZobrTable(QWidget* parent = nullptr);

  // Binds the grid to the table and writes the three labels. A column without a width of its own is
  // sized to its field's name and its values, as a data grid sizes its columns, and the window grows
  // to show every column where the screen has room. A table without rows says so above the grid.
  void Show(db::TTable& table, const std::string& source1, const std::string& source2);
  // The window's width for a screen `screenWidth` pixels wide: every column in sight where that has
  // room (at least the window's own 1003 pixels, at most the screen's width but its frame).
  void FitToScreen(int screenWidth);

  QLabel* Label1() const { return FLabel1; }
  QLabel* Label2() const { return FLabel2; }
  QLabel* LabelTab() const { return FLabelTab; }
  QTableView* DBGrid1() const { return FGrid; }
  // "Žádné rozdíly …" over the grid of a table without rows; hidden otherwise.
  QLabel* LabelEmpty() const { return FLabelEmpty; }
  QPushButton* CloseButton() const { return FClose; }
  TDataSetTableModel* DataSource1() const { return FModel; }

 private:
  QLabel* FLabel1;
  QLabel* FLabel2;
  QLabel* FLabelTab;
  QLabel* FLabelEmpty;
  QPushButton* FClose;
  QTableView* FGrid;
  TDataSetTableModel* FModel;
};

// Installs TFZobrTable as the difference table window of ZobrazTabulkuRozdilu, modal over `parent`
// (while it lives; otherwise over no window).
void InstallOknoRozdilu(QWidget* parent = nullptr);

}  // namespace dozizi::common
