// f_grid.cpp — the grid window.
#include "stores/sql/ui/f_grid.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

#include "platform/db/session.h"
#include "platform/db/table.h"

namespace dozizi::stores::sql {

namespace {
// Passing the size makes the conversion take the whole string, including text after an embedded
// zero byte.
QString QMrizka(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

TF_Grid::TF_Grid(const std::filesystem::path& tabulka, QWidget* parent)
    : QWidget(parent, Qt::Window), FSession(std::make_unique<db::TSession>()) {
  setObjectName("F_Grid");
  auto* vrstva = new QVBoxLayout(this);
  vrstva->setContentsMargins(0, 0, 0, 0);
  FGrid = new QTableWidget(this);
  FGrid->setObjectName("DBGrid1");
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 6);
  vrstva->addWidget(FGrid);

  FTabulka = std::make_unique<db::TTable>(*FSession);
  FTabulka->SetTableName(tabulka.string());
  // Set before Open so that the table is opened read-only.
  FTabulka->ReadOnlyTable = true;
  FTabulka->Open();
  const int sloupcu = FTabulka->FieldCount();
  FGrid->setColumnCount(sloupcu);
  QStringList hlavicky;
  for (int i = 0; i < sloupcu; ++i) hlavicky << QMrizka(FTabulka->Fields(i).FieldName());
  FGrid->setHorizontalHeaderLabels(hlavicky);
  int radek = 0;
  // The rows are copied into items here, so the grid needs nothing from the table afterwards.
  // radek equals the number of rows already inserted, so each insertRow appends; an empty table
  // leaves just the headings.
  for (FTabulka->First(); !FTabulka->Eof(); FTabulka->Next(), ++radek) {
    FGrid->insertRow(radek);
    for (int i = 0; i < sloupcu; ++i) FGrid->setItem(radek, i, new QTableWidgetItem(QMrizka(FTabulka->Fields(i).AsString())));
  }
  FTabulka->First();
  FGrid->resizeColumnsToContents();
  resize(520, 360);
}

// FTabulka is declared after FSession and so is destroyed first: the session outlives the table
// created on it.
TF_Grid::~TF_Grid() = default;

void TF_Grid::closeEvent(QCloseEvent* event) {
  // With zavirat off, the table stays open until the window is destroyed. The pointer test lets a
  // second close pass through.
  if (zavirat && FTabulka) {
    FTabulka->Close();
    FTabulka.reset();
  }
  QWidget::closeEvent(event);
}

}  // namespace dozizi::stores::sql
