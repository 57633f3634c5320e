// f_watchform.cpp — the watch window's grid.
#include "framework/ui/f_watchform.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dozizi::framework {

// Shows the rows of a TWatchList in an editable two-column grid. Run copies column 0 into the
// list, has the list evaluate it and writes the results to column 1; it starts on a double click
// or a call from outside, not on an edit alone. Column 1 takes the remaining width when column 0
// or the window is resized.
TWatchForm::TWatchForm(QWidget* parent) : QWidget(parent, Qt::Window), FSG(new QTableWidget(10, 2, this)) {
  setWindowTitle("WatchForm");
  resize(428, 217);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FSG);
  FSG->setHorizontalHeaderLabels({"Property", "Value"});
  FSG->verticalHeader()->hide();
  FSG->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  FSG->horizontalHeader()->setDefaultSectionSize(200);
  FSG->setColumnWidth(0, 200);
  FSG->setShowGrid(true);
  connect(FSG, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Run(); });
  connect(FSG->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
    // Setting column 1 raises sectionResized again, and the test for section 0 stops that from
    // recursing.
    if (section == 0) FSG->setColumnWidth(1, std::max(20, FSG->viewport()->width() - FSG->columnWidth(0) - 20));
  });
}

TWatchForm::~TWatchForm() = default;

void TWatchForm::Run() {
  for (int r = 0; r < FSG->rowCount(); ++r) {
    const QTableWidgetItem* cell = FSG->item(r, 0);
    // A cell that was never filled has no item and counts as an empty line.
    FList.SetText(r, cell != nullptr ? cell->text().toStdString() : std::string());
  }
  FList.Run();
  for (int r = 0; r < FSG->rowCount(); ++r) {
    const QString value = QString::fromStdString(FList.Value(r));
    if (QTableWidgetItem* cell = FSG->item(r, 1)) {
      cell->setText(value);
    } else if (!value.isEmpty()) {
      FSG->setItem(r, 1, new QTableWidgetItem(value));
    }
  }
}

void TWatchForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At a width of 428 with column 0 at 200, column 1 gets 428 - 200 - 20 = 208; it never goes
  // below 20.
  FSG->setColumnWidth(1, std::max(20, event->size().width() - FSG->columnWidth(0) - 20));
}

}  // namespace dozizi::framework
