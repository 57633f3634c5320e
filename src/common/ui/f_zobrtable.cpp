// f_zobrtable.cpp — the difference table window (f_zobrtable.h).
#include "common/ui/f_zobrtable.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "common/zobrtable.h"
#include "platform/db/table.h"

namespace dozizi::common {

namespace {

// Shows a table of differences in a modal window whose grid works from a copy of the rows held as
// text. The installed callback builds a new window for each call, lets Show fill the model, the
// column widths and the labels, and then runs the dialog until it is closed. The dataset is read
// only while the model is being filled; painting and scrolling use the copy. Show must come before
// exec, because it alone loads the data and fits the window's width.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Replaces the whole content between the begin and end of a model reset, so an attached view drops
// its old indexes and asks for the sizes again. A null or closed dataset leaves the model with no
// rows and no columns.
void TDataSetTableModel::SetDataSet(db::TDataSet* dataSet, const std::vector<std::string>& columns) {
  beginResetModel();
  FColumns.clear();
  FRows.clear();
  if (dataSet && dataSet->Active()) {
    std::vector<db::TField*> fields;
    for (const std::string& name : columns) {
      // A name the dataset lacks is skipped in both lists, which keeps them parallel: of A, B, C
      // without B, column 1 is C in the header and in each row.
      if (db::TField* field = dataSet->FindField(name)) {
        FColumns.push_back(name);
        fields.push_back(field);
      }
    }
    // The field pointers are looked up once and give the value of the row the cursor stands on, so
    // each row's text must be copied before Next.
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
      std::vector<QString> row;
      row.reserve(fields.size());
      for (db::TField* field : fields) row.push_back(Q(field->AsString()));
      FRows.push_back(std::move(row));
    }
  }
  endResetModel();
}

int TDataSetTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TDataSetTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TDataSetTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return FRows.at(static_cast<std::size_t>(index.row())).at(static_cast<std::size_t>(index.column()));
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) return Q(FColumns[section]);
  if (orientation == Qt::Vertical) return section + 1;
  return {};
}

TFZobrTable::TFZobrTable(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Tabulka rozdílů"));
  resize(1003, 480);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  FLabel1 = new QLabel(this);
  FLabel2 = new QLabel(this);
  top->addWidget(FLabel1);
  top->addWidget(FLabel2);
  top->addStretch();
  layout->addLayout(top);
  FLabelEmpty = new QLabel(Q(ZobrTableEmptyText()), this);
  QFont velke = FLabelEmpty->font();
  velke.setBold(true);
  FLabelEmpty->setFont(velke);
  FLabelEmpty->hide();
  layout->addWidget(FLabelEmpty);
  FGrid = new QTableView(this);
  FModel = new TDataSetTableModel(this);
  FGrid->setModel(FModel);
  // The stretch of 1 gives the grid the height left over by the labels and the button.
  layout->addWidget(FGrid, 1);
  // The file's label, and the button that closes the window (Esc closes it too, as any dialog).
  auto* bottom = new QHBoxLayout();
  FLabelTab = new QLabel(this);
  QFont bold("Arial");
  bold.setBold(true);
  FLabelTab->setFont(bold);
  bottom->addWidget(FLabelTab, 1);
  FClose = new QPushButton(QString::fromUtf8("Zavřít"), this);
  FClose->setObjectName("ButZavrit");
  FClose->setDefault(true);
  connect(FClose, &QPushButton::clicked, this, &QDialog::accept);
  bottom->addWidget(FClose);
  layout->addLayout(bottom);
}

// Fills the window but does not display it; the caller does that with exec.
void TFZobrTable::Show(db::TTable& table, const std::string& source1, const std::string& source2) {
  std::vector<std::string> names;
  for (const TZobrColumn& c : ZobrTableColumns()) names.emplace_back(c.Field);
  FModel->SetDataSet(&table, names);
  // A column without a width of its own takes its field's name and its widest value (at most 160
  // pixels: a longer value is cut).
  constexpr int kNejsirsiSloupec = 160;
  for (int i = 0; i < FModel->columnCount(); ++i) {
    int sirka = 0;
    // The width is found by field name, not by position, because the model may have skipped
    // columns and its index i then no longer matches the fixed list.
    for (const TZobrColumn& c : ZobrTableColumns())
      if (FModel->Columns()[static_cast<std::size_t>(i)] == c.Field) sirka = c.Width;
    if (sirka > 0) {
      FGrid->setColumnWidth(i, sirka);
    } else {
      FGrid->resizeColumnToContents(i);
      if (FGrid->columnWidth(i) > kNejsirsiSloupec) FGrid->setColumnWidth(i, kNejsirsiSloupec);
    }
  }
  FLabelTab->setText(Q(ZobrTableFileLabel(table.FilePath().string())));
  FLabel1->setText(Q(ZobrSourceLabel(1, source1)));
  FLabel2->setText(Q(ZobrSourceLabel(2, source2)));
  FLabelEmpty->setVisible(FModel->rowCount() == 0);
  const QScreen* obrazovka = QApplication::primaryScreen();
  // Must follow the width loop, since the window's width is summed from the column widths. With no
  // screen known, 0 means no upper limit.
  FitToScreen(obrazovka != nullptr ? obrazovka->availableGeometry().width() : 0);
  FClose->setFocus();
}

void TFZobrTable::FitToScreen(int screenWidth) {
  int sloupce = 0;
  for (int i = 0; i < FModel->columnCount(); ++i) sloupce += FGrid->columnWidth(i);
  const QMargins okraje = layout()->contentsMargins();
  // Size hints serve for the header and the scroll bar because the window may not have been laid
  // out yet.
  const int mrizka = FGrid->verticalHeader()->sizeHint().width() + sloupce + 2 * FGrid->frameWidth() +
                     FGrid->verticalScrollBar()->sizeHint().width();
  int sirka = std::max(1003, mrizka + okraje.left() + okraje.right());
  // The window's frame stays on the screen.
  if (screenWidth > 0) sirka = std::min(sirka, std::max(1003, screenWidth - 16));
  resize(sirka, height());
}

void InstallOknoRozdilu(QWidget* parent) {
  // The callback can outlive the parent; the guarded pointer turns null when that widget is
  // destroyed, and the dialog then opens without a parent.
  const QPointer<QWidget> rodic(parent);
  OknoRozdilu() = [rodic](db::TTable& table, const std::string& source1, const std::string& source2) {
    TFZobrTable window(rodic.data());
    window.Show(table, source1, source2);
    window.exec();
  };
}

}  // namespace dozizi::common
