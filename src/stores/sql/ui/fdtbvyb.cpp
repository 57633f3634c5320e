/*
 * Shows the selection lists of one unit and passes button presses to the TVyberyIDC editor that
 * the window owns. Steps run through Vyber or Akce, which catch what they throw, and end in Obnov,
 * which shows the editor's present state again. The grid's current row goes the other way, through
 * currentRowChanged into NastavRadek. A window can also own one target window, whose editor
 * borrows the same connection.
 */
#include "stores/sql/ui/fdtbvyb.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>
#include <string>
#include <utility>

#include "common/textychyb.h"
#include "platform/ui/interaction.h"

namespace dozizi::stores::sql {

// Needs a current unit in seznam. The returned window is not shown yet and deletes itself when
// closed, so a caller's pointer is good only until then.
TFDtbVyb* TFDtbVyb::Otevri(TSeznamLHC& seznam, QWidget* parent) {
  const auto i = seznam.Aktualni();
  if (!i) return nullptr;
  auto editor = TVyberyIDC::Otevri(seznam.Spojeni(), seznam.Aliasy(), LoadDatabaseLogin("LHP", TSeznamLHC::DefaultLogin()),
                                   seznam.LHC_KOD(), seznam.LHC_KOD_ID(), seznam.QuLHC().AsString(*i, "LHC_NAZ"));
  if (!editor) return nullptr;
  return new TFDtbVyb(std::move(editor), false, parent);
}

TFDtbVyb::TFDtbVyb(std::unique_ptr<TVyberyIDC> editor, bool cilove, QWidget* parent)
    : QWidget(parent, Qt::Window), FEditor(std::move(editor)), FGrid(new QTableView(this)),
      FModel(new TSeznamLHCModel(this)), FInfo(new QLineEdit(this)), FCil(new QLabel(this)),
      FMazano(new QLabel(QStringLiteral("Mazáno"), this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromStdString(FEditor->Titulek()));
  FGrid->setObjectName(QStringLiteral("DBVyber"));
  FGrid->setModel(FModel);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FInfo->setObjectName(QStringLiteral("InfoEdit"));
  FInfo->setReadOnly(true);
  FMazano->setVisible(false);

  auto* vybery = new QHBoxLayout;
  auto* akce = new QHBoxLayout;
  auto pridej = [&](QHBoxLayout* kam, const char* text, auto krok) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    kam->addWidget(b);
    connect(b, &QPushButton::clicked, this, krok);
    return b;
  };
  pridej(vybery, "Výběr ODD", [this] { Vyber(TStavVyberu::vybranoODD); });
  pridej(vybery, "Výběr POR", [this] { Vyber(TStavVyberu::vybranoPOR); });
  pridej(vybery, "Výběr PSK", [this] { Vyber(TStavVyberu::vybranoPSK); });
  pridej(vybery, "Výběr BZL", [this] { Vyber(TStavVyberu::vybranoBZL); });
  pridej(vybery, "Výběr JP", [this] { Vyber(TStavVyberu::vybranoJP); });
  if (!cilove) {
    pridej(akce, "Kopíruj do jiného LHC", [this] { Akce(&TFDtbVyb::Kopiruj); });
    pridej(akce, "Přesuň do jiného LHC", [this] { Akce(&TFDtbVyb::Presun); });
  }
  pridej(akce, "Smaž", [this] { Akce(&TFDtbVyb::Smaz); });
  pridej(akce, "Smaž por.půdu", [this] { Akce(&TFDtbVyb::SmazPorPudu); });
  if (!cilove) {
    pridej(akce, "LHC do něhož se kopíruje", [this] { Akce(&TFDtbVyb::CilovyLHC); });
    pridej(akce, "Ukonči transakci", [this] { Akce(&TFDtbVyb::UkonciTransakci); });
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(vybery);
  layout->addLayout(akce);
  layout->addWidget(FCil);
  layout->addWidget(FMazano);
  layout->addWidget(FInfo);
  layout->addWidget(FGrid, 1);
  resize(800, 500);
  // This must follow setModel, which gives the view a new selection model. An invalid index means
  // no current row; the editor then keeps the one it has.
  connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (current.isValid()) FEditor->NastavRadek(static_cast<std::size_t>(current.row()));
          });
  Obnov();
}

// The target window is created without a parent, so Qt does not delete it. It goes here, before
// the members, while FEditor still holds the connection that it borrows.
TFDtbVyb::~TFDtbVyb() { delete FCilove; }

QPushButton* TFDtbVyb::Tlacitko(const QString& text) const {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

void TFDtbVyb::Vyber(TStavVyberu co) {
  try {
    FEditor->Vyber(co);
  } catch (const std::exception& e) {
    common::OhlasChybu(e);
  } catch (const ui::EPrikazPrerusen& e) {
    ui::Ui().ShowStatus(e.what());
  }
  // Needed after a failure too: the editor empties its list before querying, and the grid must
  // follow.
  Obnov();
}

void TFDtbVyb::Obnov() {
  // The address is the same each time, but the model reset makes the view read the new rows and
  // columns.
  FModel->Nastav(&FEditor->QuVyber());
  FMazano->setVisible(FEditor->Mazano());
  FCil->setText(FEditor->MaCil() ? QStringLiteral("LHC do kterého se bude kopírovat : zvoleno") : QString());
  FInfo->setText(QString::fromStdString(ui::LastStatus()));
}

// Takes the step as a member pointer so that the buttons share one error path. Obnov follows even
// a failed step, which may already have changed rows.
void TFDtbVyb::Akce(void (TFDtbVyb::*krok)()) {
  try {
    (this->*krok)();
  } catch (const std::exception& e) {
    common::OhlasChybu(e);
  } catch (const ui::EPrikazPrerusen& e) {
    ui::Ui().ShowStatus(e.what());
  }
  Obnov();
}

void TFDtbVyb::Kopiruj() { FEditor->Kopiruj(); }
void TFDtbVyb::Presun() { FEditor->Presun(); }
void TFDtbVyb::Smaz() { FEditor->Smaz(false); }
// On a POR row this empties the tables from POROST_SKUP to SKODY and keeps POROST, unless the user
// agrees to remove a stand left empty.
void TFDtbVyb::SmazPorPudu() { FEditor->Smaz(true); }

void TFDtbVyb::CilovyLHC() {
  if (FCilove) {
    FCilove->showNormal();
    FCilove->activateWindow();
    return;
  }
  auto cil = FEditor->OtevriCil();
  if (!cil) return;
  FCilove = new TFDtbVyb(std::move(cil), true, nullptr);
  // Undoes the constructor's setting. Closing then only hides the target window, FCilove stays
  // valid, and the next press shows it again.
  FCilove->setAttribute(Qt::WA_DeleteOnClose, false);
  FCilove->show();
}

void TFDtbVyb::UkonciTransakci() {
  if (FEditor->ZaridUkonceniTransakce() == TKonecTransakce::Pokracovat) return;
  // The editor has forgotten its target by now, so the window that showed it goes as well.
  delete FCilove;
  FCilove = nullptr;
}

void TFDtbVyb::closeEvent(QCloseEvent* event) {
  // With no target and no deletion pending, Zavri has nothing to ask and cannot be refused, so its
  // result is not needed. Otherwise the user may choose to continue, and the window stays open.
  if (FCilove == nullptr && !FEditor->MaCil() && !FEditor->Mazano()) {
    FEditor->Zavri();
    event->accept();
    return;
  }
  if (!FEditor->Zavri()) {
    event->ignore();
    return;
  }
  delete FCilove;
  FCilove = nullptr;
  event->accept();
}

}  // namespace dozizi::stores::sql
