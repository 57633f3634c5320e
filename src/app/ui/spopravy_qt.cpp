// spopravy_qt.cpp — the widgets of the dialog "Typy úprav".
#include "app/ui/spopravy_qt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "app/obsluhypruchodu.h"
#include "passes/pruchodoprav.h"

namespace dozizi::app {

namespace {
// Shows the repair choices held by a TFSpOpravy as check boxes and writes the user's choice back
// into it. The object is held by reference and must outlive the window, and its Policka and the
// window's FPolicka run parallel by index. A click goes to the object first and the boxes are then
// redrawn from it; showing the window calls FormShow, closing it copies the boxes back and calls
// FormClose. InstalujDialogOprav puts the window behind the callback.
QString QOpravy(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
constexpr int kRadku = 23;   // boxes per column
}  // namespace

TFSpOpravyQt::TFSpOpravyQt(TFSpOpravy& volby, QWidget* parent) : QDialog(parent), FVolby(volby) {
  setObjectName("FSpOpravy");
  setWindowTitle(QOpravy(volby.Caption));
  setModal(true);
  auto* hlavni = new QVBoxLayout(this);
  auto* plocha = new QScrollArea(this);
  plocha->setWidgetResizable(true);
  auto* obsah = new QWidget(plocha);
  auto* mrizka = new QGridLayout(obsah);
  mrizka->setHorizontalSpacing(18);
  mrizka->setVerticalSpacing(2);
  for (std::size_t i = 0; i < volby.Policka.size(); ++i) {
    const TFSpOpravy::TPolicko& p = volby.Policka[i];
    auto* box = new QCheckBox(QOpravy(p.Caption), obsah);
    // The name carries the flag number, so flag 7 gives "Ch_7"; only kUlozOdkor has a fixed name.
    box->setObjectName(p.Priznak == TFSpOpravy::kUlozOdkor ? QString("Ch_UlOdkor") : QString("Ch_%1").arg(p.Priznak));
    box->setToolTip(p.Priznak == TFSpOpravy::kUlozOdkor
                        ? QString::fromUtf8("Zapisovač taxu ukládá zásoby a objemy těžeb odkorněné.")
                        : QString::fromUtf8("Úprava č. %1; provede se na každém oddělení, když je zaškrtnutá.")
                              .arg(p.Priznak));
    // Copied because the click handler outlives this loop pass and captures the number by value.
    const int priznak = p.Priznak;
    connect(box, &QCheckBox::clicked, this, [this, priznak](bool zaskrtnuto) {
      FVolby.Klikni(priznak, zaskrtnuto);
      Obnov();
    });
    // Columns fill from top to bottom: box 30 lands in row 30 % 23 = 7, column 30 / 23 = 1.
    mrizka->addWidget(box, static_cast<int>(i) % kRadku, static_cast<int>(i) / kRadku);
    FPolicka.push_back(box);
  }
  plocha->setWidget(obsah);
  hlavni->addWidget(plocha, 1);
  auto* tlacitka = new QHBoxLayout;
  tlacitka->addStretch(1);
  FButOK = new QPushButton(QString::fromUtf8("Spustit úpravy"), this);
  FButOK->setObjectName("ButOK");
  FButOK->setDefault(true);
  FButStorno = new QPushButton(QString::fromUtf8("Zrušit"), this);
  FButStorno->setObjectName("ButStorno");
  tlacitka->addWidget(FButOK);
  tlacitka->addWidget(FButStorno);
  hlavni->addLayout(tlacitka);
  connect(FButOK, &QPushButton::clicked, this, [this] {
    // Set before accept(), because accept() runs done() and with it FormClose.
    FVolby.vysledek = true;
    accept();
  });
  connect(FButStorno, &QPushButton::clicked, this, [this] {
    FVolby.vysledek = false;
    reject();
  });
  // As large as the boxes need, within the screen (the area scrolls beyond it).
  const QSize potreba = obsah->sizeHint() + QSize(48, 96);
  // Without a screen the assumed 1600 x 900 limits the window to 1568 x 868.
  const QRect obrazovka = screen() ? screen()->availableGeometry() : QRect(0, 0, 1600, 900);
  resize(std::min(potreba.width(), obrazovka.width() - 32), std::min(potreba.height(), obrazovka.height() - 32));
}

QCheckBox* TFSpOpravyQt::Policko(int priznak) const {
  for (std::size_t i = 0; i < FVolby.Policka.size(); ++i)
    if (FVolby.Policka[i].Priznak == priznak) return FPolicka[i];
  return nullptr;
}

// setChecked does not emit clicked, so refreshing the boxes never calls Klikni again.
void TFSpOpravyQt::Obnov() {
  for (std::size_t i = 0; i < FVolby.Policka.size(); ++i) FPolicka[i]->setChecked(FVolby.Policka[i].Checked);
}

void TFSpOpravyQt::showEvent(QShowEvent* e) {
  // FormShow comes before Obnov so that the boxes show the flags as FormShow leaves them.
  FVolby.FormShow();
  Obnov();
  QDialog::showEvent(e);
}

void TFSpOpravyQt::done(int r) {
  // Any way of closing stores the boxes into their flags.
  for (std::size_t i = 0; i < FVolby.Policka.size(); ++i) FVolby.Policka[i].Checked = FPolicka[i]->isChecked();
  // Runs after the copy above, so FormClose works with the final state of the boxes.
  FVolby.FormClose();
  QDialog::done(r);
}

void InstalujDialogOprav(QWidget* parent) {
  // A window closed before the program ends leaves the dialog without a parent, not with a dangling one.
  const QPointer<QWidget> rodic(parent);
  ZobrazeniDialoguOprav() = [rodic](TFSpOpravy& volby) {
    TFSpOpravyQt okno(volby, rodic.data());
    okno.exec();
  };
}

}  // namespace dozizi::app
