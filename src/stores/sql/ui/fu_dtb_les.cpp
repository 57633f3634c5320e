/*
 * Shows the unit list held by TSeznamLHC and runs the database operations on its current unit.
 * Selecting a row sets the current unit in the list object, and the operations read the key from
 * there, not from the grid. After an operation the list is read again and Obnov puts the rows, the
 * selection and the last status back on screen. The apostrophe search uses a second grid with the
 * same model class, fed from FQuery1.
 */
#include "stores/sql/ui/fu_dtb_les.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

#include "common/textychyb.h"
#include "platform/ui/interaction.h"
#include "stores/sql/ui/fdtbvyb.h"

namespace dozizi::stores::sql {

// Keeps the pointer and copies nothing, so the result must stay alive and unchanged until the next
// call. Null gives an empty model. The reset also drops the view's current row and selection,
// which Obnov restores.
void TSeznamLHCModel::Nastav(const db::TSqlResult* seznam) {
  beginResetModel();
  FSeznam = seznam;
  endResetModel();
}

int TSeznamLHCModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a cell, and cells of a flat table have no children.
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
  // The value is looked up by column name, so a cell follows the name in Columns and not a
  // position in the stored row.
  return QString::fromStdString(FSeznam->AsString(row, column.Name));
}

QVariant TSeznamLHCModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || FSeznam == nullptr) return {};
  // Rows are numbered from 1: section 0 is headed 1.
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromStdString(FSeznam->Columns.at(static_cast<std::size_t>(section)).Name);
}

// Keeps a reference to seznam, which must outlive the window. Nothing is read from the database
// here; the first showEvent does that.
TFU_DTB_LES::TFU_DTB_LES(TSeznamLHC& seznam, QWidget* parent)
    : QWidget(parent), FSeznam(seznam), FGrid(new QTableView(this)), FModel(new TSeznamLHCModel(this)),
      FEdit1(new QLineEdit(this)), FRichEdit1(new QPlainTextEdit(this)), FDBGrid1(new QTableView(this)),
      FDataSource1(new TSeznamLHCModel(this)) {
  setWindowTitle(QStringLiteral("Seznam LHC"));
  FGrid->setObjectName(QStringLiteral("GU_LHC"));
  FGrid->setModel(FModel);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FEdit1->setObjectName(QStringLiteral("Edit1"));
  FEdit1->setReadOnly(true);
  FRichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  FRichEdit1->setReadOnly(true);
  FDBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  FDBGrid1->setModel(FDataSource1);
  FDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The search grid shares the place of the unit list and starts hidden. VybCarka takes this
  // hidden state as the sign that no search is on screen.
  FDBGrid1->hide();

  auto* tlacitka = new QHBoxLayout;
  auto pridej = [&](const QString& text, const QString& jmeno, bool povoleno) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(jmeno);
    b->setEnabled(povoleno);
    tlacitka->addWidget(b);
    return b;
  };
  QPushButton* jenLhc = pridej(QStringLiteral("Zobraz jen LHC"), QStringLiteral("Button6"), true);
  QPushButton* vybCarka = pridej(QStringLiteral("VybČárka"), QStringLiteral("Button4"), true);
  QPushButton* zrus = pridej(QStringLiteral("Zrus LHC"), QStringLiteral("Button5"), true);
  QPushButton* kopiruj = pridej(QStringLiteral("Kopíruj LHC"), QStringLiteral("ButCopyLHC"), true);
  QPushButton* precisluj = pridej(QStringLiteral("Přečísluj  LHC "), QStringLiteral("Button3"), true);
  QPushButton* vybery = pridej(QStringLiteral("LHC výběry"), QStringLiteral("ButLHCVybery"), true);
  tlacitka->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tlacitka);
  layout->addWidget(FEdit1);
  layout->addWidget(FGrid, 1);
  layout->addWidget(FDBGrid1, 1);
  layout->addWidget(FRichEdit1);
  resize(900, 600);

  connect(jenLhc, &QPushButton::clicked, this, [this] { OtevriLHC(); });
  connect(zrus, &QPushButton::clicked, this, [this] { ZrusLHC(); });
  connect(kopiruj, &QPushButton::clicked, this, [this] { KopirujLHC(); });
  connect(precisluj, &QPushButton::clicked, this, [this] { PrecislujLHC(); });
  connect(vybery, &QPushButton::clicked, this, [this] { LHCVybery(); });
  connect(vybCarka, &QPushButton::clicked, this, [this] { VybCarka(); });
  // Connected after setModel, which installs a new selection model. A model reset leaves no valid
  // current row, and the list then keeps its current unit.
  connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (current.isValid()) FSeznam.NastavAktualni(static_cast<std::size_t>(current.row()));
          });
}

// Compares the whole text, spaces included: "Přečísluj  LHC " is found only with both inner spaces
// and the one at the end.
QPushButton* TFU_DTB_LES::Tlacitko(const QString& text) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

void TFU_DTB_LES::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FOtevreno) {
    // Set before the list is opened, so a show event that arrives meanwhile, or a later one after
    // a failure, does not start another read. The button can still repeat it.
    FOtevreno = true;
    OtevriLHC();
  }
}

void TFU_DTB_LES::OtevriLHC() {
  // The grid lets go of the result before OtevriLHC replaces it; Obnov attaches it again.
  FModel->Nastav(nullptr);
  FSeznam.OtevriLHC();
  Obnov();
}

namespace {

// The name of the current unit (empty without one).
std::string NazevAktualnihoLHC(const TSeznamLHC& s) {
  const auto i = s.Aktualni();
  return i ? s.QuLHC().AsString(*i, "LHC_NAZ") : std::string();
}

}  // namespace

// Takes the key and the row number before deleting, because the list is read again afterwards. A
// false result from the deletion leaves the list and the selection as they were.
void TFU_DTB_LES::ZrusLHC() {
  db::TSqlDatabase* d = FSeznam.LHP_DATABASE();
  if (d == nullptr || !FSeznam.Aktualni()) return;
  const long long kod = FSeznam.LHC_KOD(), id = FSeznam.LHC_KOD_ID();
  const auto radek = *FSeznam.Aktualni();
  if (!sql::ZrusLHC(*d, kod, id, NazevAktualnihoLHC(FSeznam))) return;
  ui::Ui().ShowStatus("obnovuji seznam lhc");
  FSeznam.OtevriLHC();
  // The row number is kept, so the unit after the deleted one becomes current. Deleting row 4 of
  // rows 0 to 4 leaves four units, and min(4, 3) selects row 3. An empty list has no row to
  // select.
  if (FSeznam.Pocet() > 0) FSeznam.NastavAktualni(std::min(radek, FSeznam.Pocet() - 1));
  ui::Ui().ShowStatus("LHC smazáno");
  Obnov();
}

void TFU_DTB_LES::KopirujLHC() {
  db::TSqlDatabase* d = FSeznam.LHP_DATABASE();
  if (d == nullptr || !FSeznam.Aktualni()) return;
  // The copy writes through a connection of its own, logged in anew.
  FSeznam.Spojeni().Close(kJmenoNove);
  auto nova = std::make_unique<db::TSqlDatabase>();
  // The stored login only fills in the alias and user name of the dialog; the password is the one
  // typed there.
  const TDatabaseLogin login = LoadDatabaseLogin("LHP", TSeznamLHC::DefaultLogin());
  const auto odpoved = ui::Ui().AskLogin(login.Alias, login.UserName);
  if (!odpoved) return;
  if (!ConnectDatabaseNaAno(*nova, TDatabaseLogin{odpoved->Alias, odpoved->UserName, odpoved->Password},
                            FSeznam.Aliasy()))
    return;
  // Adopt takes over the connection, and cil may be used only until the Close below.
  db::TSqlDatabase& cil = FSeznam.Spojeni().Adopt(kJmenoNove, std::move(nova));
  // The list's own transaction only read; it ends so that the copy's commits are not held up by it.
  if (d->InTransaction()) d->Rollback();
  TLogKopieIDC log;
  const auto novy = sql::KopirujLHC(*d, cil, FSeznam.LHC_KOD(), FSeznam.LHC_KOD_ID(), &log);
  for (const auto& radek : log) ui::Ui().Log(radek);
  FSeznam.Spojeni().Close(kJmenoNove);
  // A returned key makes the new copy the current unit. Without one the list is simply read again.
  if (novy) FSeznam.nastavQuLHC(novy->LHC_KOD, novy->LHC_KOD_ID);
  else FSeznam.OtevriLHC();
  Obnov();
}

// Selects the unit afterwards by the key that the renumbering returned, as the old key and row no
// longer have to lead to it. Without a returned key nothing is refreshed.
void TFU_DTB_LES::PrecislujLHC() {
  db::TSqlDatabase* d = FSeznam.LHP_DATABASE();
  if (d == nullptr || !FSeznam.Aktualni()) return;
  const auto novy = sql::PrecislujLHC(*d, FSeznam.LHC_KOD(), FSeznam.LHC_KOD_ID());
  if (!novy) return;
  ui::Ui().ShowStatus("Nastavuju přečíslované LHC ");
  FSeznam.nastavQuLHC(novy->LHC_KOD, novy->LHC_KOD_ID);
  ui::Ui().ShowStatus("Přečíslování LHC provedeno ");
  Obnov();
}

// Returns nullptr without a connection or current unit, when the editor is refused, and after a
// caught error. The window is a child of this one and also deletes itself when closed, so the
// pointer must not be kept beyond that.
TFDtbVyb* TFU_DTB_LES::LHCVybery() {
  db::TSqlDatabase* d = FSeznam.LHP_DATABASE();
  if (d == nullptr || !FSeznam.Aktualni()) return nullptr;
  // The list's transaction only read; it ends so that the editor's commit is not held up by it.
  if (d->InTransaction()) d->Rollback();
  // The editor's first list may meet a table or column the database lacks: said in Czech, no editor.
  TFDtbVyb* okno = nullptr;
  try {
    okno = TFDtbVyb::Otevri(FSeznam, this);
  } catch (const std::exception& e) {
    common::OhlasChybu(e);
  } catch (const ui::EPrikazPrerusen& e) {
    ui::Ui().ShowStatus(e.what());
  }
  if (okno) okno->show();
  return okno;
}

// Works as a switch: a press with the search grid on screen puts the unit list back, any other
// starts a search. isHidden tells whether this grid itself was hidden, so the answer is right even
// while the whole window is not visible.
void TFU_DTB_LES::VybCarka() {
  if (!FDBGrid1->isHidden()) {
    FDBGrid1->hide();
    // The model points into FQuery1, so it is detached before the rows are dropped.
    FDataSource1->Nastav(nullptr);
    FQuery1 = db::TSqlResult{};
    FGrid->show();
    return;
  }
  db::TSqlDatabase* d = FSeznam.LHP_DATABASE();
  if (d == nullptr || !d->Connected()) return;
  FRichEdit1->clear();
  FGrid->hide();
  FDBGrid1->show();
  try {
    sql::VybCarka(
        *d,
        [this](const db::TSqlResult& blok) {
          // FDataSource1 must not point at FQuery1 while it is overwritten. The block is copied,
          // so the grid does not depend on blok once the callback has returned.
          FDataSource1->Nastav(nullptr);
          FQuery1 = blok;
          FDataSource1->Nastav(&FQuery1);
          FEdit1->setText(QString::fromStdString(ui::LastStatus()));
        },
        [this](const std::string& radek) { FRichEdit1->appendPlainText(QString::fromStdString(radek)); });
  } catch (const ui::EPrikazPrerusen& e) {
    ui::Ui().ShowStatus(e.what());
  } catch (const std::exception& e) {
    common::OhlasChybu(e);
  }
  // Reached after success and after a caught error alike, so the line shows the last status in
  // both cases.
  FEdit1->setText(QString::fromStdString(ui::LastStatus()));
}

void TFU_DTB_LES::Obnov() {
  FModel->Nastav(FSeznam.Otevreny() ? &FSeznam.QuLHC() : nullptr);
  if (const auto i = FSeznam.Aktualni()) {
    const int radek = static_cast<int>(*i);
    // The reset in Nastav cleared the selection, so it is set again from the list object. This
    // fires currentRowChanged, which hands the same row back to FSeznam.
    FGrid->selectionModel()->setCurrentIndex(FModel->index(radek, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  FEdit1->setText(QString::fromStdString(ui::LastStatus()));
}

}  // namespace dozizi::stores::sql
