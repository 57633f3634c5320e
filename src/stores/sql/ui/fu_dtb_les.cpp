#include "stores/sql/ui/fu_dtb_les.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

void TSeznamLHCModel::Nastav(const db::TSqlResult* seznam) {
  beginResetModel();
  FSeznam = seznam;
  endResetModel();
}

int TSeznamLHCModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || FSeznam == nullptr) return 0;
  return static_cast<int>(FSeznam->Rows.size());
}

int TSeznamLHCModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || FSeznam == nullptr) return 0;
  return static_cast<int>(FSeznam->Columns.size());
}

QVariant TSeznamLHCModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || FSeznam == nullptr || !index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const auto& column = FSeznam->Columns.at(static_cast<std::size_t>(index.column()));
  return QString::fromStdString(FSeznam->AsString(row, column.Name));
}

QVariant TSeznamLHCModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || FSeznam == nullptr) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromStdString(FSeznam->Columns.at(static_cast<std::size_t>(section)).Name);
}

TFU_DTB_LES::TFU_DTB_LES(TSeznamLHC& seznam, QWidget* parent)
    : QWidget(parent), FSeznam(seznam), FGrid(new QTableView(this)), FModel(new TSeznamLHCModel(this)),
      FEdit1(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("Seznam LHC"));
  FGrid->setObjectName(QStringLiteral("GU_LHC"));
  FGrid->setModel(FModel);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FEdit1->setObjectName(QStringLiteral("Edit1"));
  FEdit1->setReadOnly(true);

  auto* tlacitka = new QHBoxLayout;
  auto pridej = [&](const QString& text, const QString& jmeno, bool povoleno) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(jmeno);
    b->setEnabled(povoleno);
    tlacitka->addWidget(b);
    return b;
  };
  QPushButton* jenLhc = pridej(QStringLiteral("Zobraz jen LHC"), QStringLiteral("Button6"), true);
  pridej(QStringLiteral("VybČárka"), QStringLiteral("Button4"), false);
  pridej(QStringLiteral("Zrus LHC"), QStringLiteral("Button5"), false);
  pridej(QStringLiteral("Kopíruj LHC"), QStringLiteral("ButCopyLHC"), false);
  pridej(QStringLiteral("Přečísluj  LHC "), QStringLiteral("Button3"), false);
  pridej(QStringLiteral("LHC výběry"), QStringLiteral("ButLHCVybery"), false);
  tlacitka->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tlacitka);
  layout->addWidget(FEdit1);
  layout->addWidget(FGrid, 1);
  resize(900, 600);

  connect(jenLhc, &QPushButton::clicked, this, [this] { OtevriLHC(); });
  connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (current.isValid()) FSeznam.NastavAktualni(static_cast<std::size_t>(current.row()));
          });
}

QPushButton* TFU_DTB_LES::Tlacitko(const QString& text) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

void TFU_DTB_LES::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FOtevreno) {
    FOtevreno = true;
    OtevriLHC();
  }
}

void TFU_DTB_LES::OtevriLHC() {
  FModel->Nastav(nullptr);
  FSeznam.OtevriLHC();
  Obnov();
}

void TFU_DTB_LES::Obnov() {
  FModel->Nastav(FSeznam.Otevreny() ? &FSeznam.QuLHC() : nullptr);
  if (const auto i = FSeznam.Aktualni()) {
    const int radek = static_cast<int>(*i);
    FGrid->selectionModel()->setCurrentIndex(FModel->index(radek, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  FEdit1->setText(QString::fromStdString(ui::LastStatus()));
}

}  // namespace dozizi::stores::sql
