// tabulkaform_qt.cpp — the table window: a grid of typed rows over the columns of a new table.
#include "platform/ui/qt/tabulkaform_qt.h"
#include "platform/ui/qt/qtext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dozizi::ui {
namespace {

// The cell editor keeps to its column: no more characters than the column holds, and only a sign and
// digits in a column of whole numbers.
class TEditorSloupce final : public QStyledItemDelegate {
 public:
  // Hands on a copy of the columns, so the limits stay valid whatever becomes of the vector passed
  // in.
  TEditorSloupce(const std::vector<TTableColumn>& columns, QObject* parent)
      : QStyledItemDelegate(parent), FColumns(columns) {}

  // The stock delegate makes the editor, and only a line edit is narrowed afterwards; an editor of
  // another kind, or a column outside FColumns, passes through unchanged.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr || index.column() < 0 || static_cast<std::size_t>(index.column()) >= FColumns.size())
      return editor;
    const TTableColumn& c = FColumns[static_cast<std::size_t>(index.column())];
    // A sign counts as a character: with Width 4, "-1234" stops at "-123". A Width of 0 or less
    // sets no limit.
    if (c.Width > 0) line->setMaxLength(c.Width);
    // The pattern also lets through an empty text and a lone sign, so a finished cell need not
    // hold a number. The validator belongs to the line edit and goes with it.
    if (c.Integer)
      line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9]*")), line));
    return editor;
  }

 private:
  std::vector<TTableColumn> FColumns;
};

// The grid: Return in a cell writes it and moves to the next cell, after the last cell of the last row
// to a new row.
class TMrizka final : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

  // Writes the cell being typed, as leaving it would.
  void ZapisBunku() {
    QWidget* editor = QApplication::focusWidget();
    // Does nothing unless a cell is open and its editor still has the focus, so callers may call
    // it at any time.
    if (state() != QAbstractItemView::EditingState || editor == nullptr || !viewport()->isAncestorOf(editor)) return;
    // The text must reach the item before the editor is closed, since closing discards the editor.
    // NoHint leaves the current cell where it is.
    commitData(editor);
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  }

  // insertRow alone leaves the cells without items, and item() would return null for them; the
  // constructor writes through item() right after this call. The table owns the items.
  void PridejRadek() {
    insertRow(rowCount());
    for (int c = 0; c < columnCount(); ++c) setItem(rowCount() - 1, c, new QTableWidgetItem);
  }

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    // The delegate sends SubmitModelCache for Return, after it has committed the text. Tab, Escape
    // and loss of focus come with other hints and keep the stock behaviour.
    if (hint != QAbstractItemDelegate::SubmitModelCache) {
      QTableWidget::closeEditor(editor, hint);
      return;
    }
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // With 3 columns and 2 rows, Return in (0,2) goes to (1,0); in (1,2) it gives row 2, which is
    // added first, and goes to (2,0).
    int r = currentRow();
    int c = currentColumn() + 1;
    if (c >= columnCount()) {
      c = 0;
      ++r;
    }
    if (r >= rowCount()) PridejRadek();
    setCurrentCell(r, c);
  }
};

}  // namespace

// FPuvodni is kept as RowsToWrite gives it, the same form reject() compares with, so only
// differences that would be written count as changes.
TTabulkaForm::TTabulkaForm(const TTableQuestion& question, QWidget* parent)
    : QDialog(parent), FColumns(question.Columns), FPuvodni(RowsToWrite(question.Rows)) {
  setObjectName(QStringLiteral("TabulkaForm"));
  setWindowTitle(question.Caption.empty() ? QStringLiteral("Tabulka") : Q(question.Caption));
  auto* layout = new QVBoxLayout(this);
  FLabel = new QLabel(Q(question.Label), this);
  FLabel->setObjectName(QStringLiteral("Label1"));
  layout->addWidget(FLabel);

  // The other methods cast FGrid back to TMrizka, which holds only as long as the grid is created
  // here as one.
  auto* grid = new TMrizka(0, static_cast<int>(FColumns.size()), this);
  FGrid = grid;
  FGrid->setObjectName(QStringLiteral("DBGrid1"));
  // A view does not own its delegate; the grid as parent is what deletes it.
  FGrid->setItemDelegate(new TEditorSloupce(FColumns, FGrid));
  QStringList captions;
  for (const TTableColumn& c : FColumns) captions << Q(c.Name);
  FGrid->setHorizontalHeaderLabels(captions);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  FGrid->setTabKeyNavigation(true);
  for (int c = 0; c < FGrid->columnCount(); ++c) {
    const TTableColumn& col = FColumns[static_cast<std::size_t>(c)];
    // A number column as wide as its caption or ten digits; text columns share the rest.
    if (col.Integer) FGrid->setColumnWidth(c, std::max(FGrid->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")),
                                                       FGrid->fontMetrics().horizontalAdvance(captions[c])) + 16);
  }
  FGrid->horizontalHeader()->setStretchLastSection(true);
  for (const auto& row : question.Rows) {
    grid->PridejRadek();
    // A row shorter than the columns leaves its last cells empty; surplus values of a longer one
    // are ignored.
    for (std::size_t c = 0; c < row.size() && c < FColumns.size(); ++c)
      FGrid->item(FGrid->rowCount() - 1, static_cast<int>(c))->setText(Q(row[c]));
  }
  // The grid keeps at least one row, here and in UberRadek(), so there is a cell to make current
  // and type into.
  if (FGrid->rowCount() == 0) grid->PridejRadek();
  FGrid->setCurrentCell(0, 0);
  layout->addWidget(FGrid, 1);

  auto* rowButtons = new QHBoxLayout;
  FPridej = new QPushButton(QStringLiteral("Přidat řádek"), this);
  FPridej->setObjectName(QStringLiteral("ButPridej"));
  FUber = new QPushButton(QStringLiteral("Uber řádek"), this);
  FUber->setObjectName(QStringLiteral("ButUber"));
  FOK = new QPushButton(QStringLiteral("OK"), this);
  FOK->setObjectName(QStringLiteral("ButOK"));
  FStorno = new QPushButton(QStringLiteral("Storno"), this);
  FStorno->setObjectName(QStringLiteral("ButStorno"));
  // Dialog buttons are autoDefault by default and would take Return when focused; with that off,
  // Return stays with OK.
  for (QPushButton* b : {FPridej, FUber, FStorno}) b->setAutoDefault(false);
  FOK->setDefault(true);
  rowButtons->addWidget(FPridej);
  rowButtons->addWidget(FUber);
  rowButtons->addStretch(1);
  rowButtons->addWidget(FOK);
  rowButtons->addWidget(FStorno);
  layout->addLayout(rowButtons);
  connect(FPridej, &QPushButton::clicked, this, [this] { PridejRadek(); });
  connect(FUber, &QPushButton::clicked, this, [this] { UberRadek(); });
  // Both slots are virtual, so these connections run the accept() and reject() below, with their
  // checks.
  connect(FOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(FStorno, &QPushButton::clicked, this, &QDialog::reject);
  resize(std::max(420, FGrid->horizontalHeader()->length() + 60), 340);
  FGrid->setFocus();
}

// Reads the items only: text still in an open editor is missing, so ZapisBunku() has to come
// first. Rows left empty are returned too.
TTableRows TTabulkaForm::Rows() const {
  TTableRows rows;
  for (int r = 0; r < FGrid->rowCount(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < FGrid->columnCount(); ++c) {
      const QTableWidgetItem* item = FGrid->item(r, c);
      rows.back().push_back(item == nullptr ? std::string() : item->text().toUtf8().toStdString());
    }
  }
  return rows;
}

void TTabulkaForm::PridejRadek() {
  static_cast<TMrizka*>(FGrid)->ZapisBunku();
  static_cast<TMrizka*>(FGrid)->PridejRadek();
  FGrid->setCurrentCell(FGrid->rowCount() - 1, 0);
  FGrid->setFocus();
}

// The open cell is closed before its row goes.
void TTabulkaForm::UberRadek() {
  static_cast<TMrizka*>(FGrid)->ZapisBunku();
  const int r = FGrid->currentRow();
  if (r < 0) return;
  FGrid->removeRow(r);
  if (FGrid->rowCount() == 0) static_cast<TMrizka*>(FGrid)->PridejRadek();   // a row to type into
  // Removing row 2 of 3 moves to row 1, the new last; removing row 0 stays on 0, now the following
  // row.
  FGrid->setCurrentCell(std::min(r, FGrid->rowCount() - 1), 0);
  FGrid->setFocus();
}

void TTabulkaForm::accept() {
  static_cast<TMrizka*>(FGrid)->ZapisBunku();
  // The rows are checked unreduced, so fault.Row is a row number of the grid. A negative one means
  // no fault.
  const TTableFault fault = CheckTableRows(FColumns, Rows());
  if (fault.Row >= 0) {
    QMessageBox::warning(this, windowTitle(), Q(fault.Text));
    FGrid->setCurrentCell(fault.Row, fault.Column);
    FGrid->setFocus();
    // Without QDialog::accept() the window stays open, at the faulty cell.
    return;
  }
  QDialog::accept();
}

void TTabulkaForm::reject() {
  // Written first so that a half-typed cell counts as a change too.
  static_cast<TMrizka*>(FGrid)->ZapisBunku();
  if (RowsToWrite(Rows()) != FPuvodni) {
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    QStringLiteral("Zapsané řádky se do tabulky nezapíšou. Zavřít okno bez zápisu?"), QMessageBox::NoButton,
                    this);
    box.setObjectName(QStringLiteral("dotazZahodit"));
    QPushButton* yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.exec();
    // Any ending other than "Ano" returns to the table with its rows kept.
    if (box.clickedButton() != yes) return;
  }
  QDialog::reject();
}

void TTabulkaForm::keyPressEvent(QKeyEvent* event) {
  // Return and Escape in the cell being typed belong to the cell (the grid writes or drops it); the
  // editor lets them on to the window, which would take them for "OK" and "Storno".
  const bool returnOrEscape = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                              event->key() == Qt::Key_Escape;
  QWidget* focus = QApplication::focusWidget();
  // Only an editor lies inside the viewport. When the grid itself has the focus, Return and Escape
  // go on to the dialog as OK and Storno.
  if (returnOrEscape && focus != nullptr && FGrid->viewport()->isAncestorOf(focus)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace dozizi::ui
