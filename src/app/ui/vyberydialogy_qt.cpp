// vyberydialogy_qt.cpp — the widgets of the dialogs "S_UrOkr", "FSPTirbekVyb" and "FSP_PodmUpr".
#include "app/ui/vyberydialogy_qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "passes/pruchodyvyberu.h"

namespace dozizi::app {

namespace {
// Puts three plain dialog objects on screen, each through a modal window that holds its object by
// reference. The constructors copy the object's values into the widgets, and the done() overrides
// copy them back before QDialog::done closes the window, so a cancelled window stores its inputs
// too. Whether the user confirmed is kept apart from the inputs, through the objects' click
// handlers and the result code. InstalujDialogyVyberu registers one callback per dialog; each runs
// its window to the end, and the caller then reads the answer from the object.
QString QVyb(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string SVyb(const QString& s) { return s.toUtf8().toStdString(); }
constexpr int kRadkuKriterii = 12;   // inputs per column
}  // namespace

// --- S_UrOkr

TS_UrOkrQt::TS_UrOkrQt(TS_UrOkr& dialog, QWidget* parent) : QDialog(parent), FDialog(dialog) {
  setObjectName("S_UrOkr");
  setWindowTitle(QVyb(dialog.Caption));
  setModal(true);
  auto* hlavni = new QVBoxLayout(this);
  auto* poznamka = new QLabel(QVyb(dialog.Poznamka), this);
  poznamka->setObjectName("Label_poznamka");
  hlavni->addWidget(poznamka);
  auto* mrizka = new QGridLayout;
  mrizka->setHorizontalSpacing(12);
  // Counts text rows only and is the index shared by Texty and FVstupy. The check box row leaves
  // it alone: with rows text, check box, text, the two texts get indexes 0 and 1.
  int i = 0;
  // Stays null when the criteria table has no check box row, which is why later uses test it
  // first.
  FCh = nullptr;
  for (const TKriteriumDialogu& k : KriteriaDialogu()) {
    if (!k.Text) {
      FCh = new QCheckBox(QString::fromUtf8(k.Popisek), this);
      FCh->setObjectName(k.Ovladac);
      FCh->setChecked(dialog.ChVybiratEVL_PO_Zvlst55_56);
      continue;
    }
    // at() throws std::out_of_range if the dialog object has fewer texts than the table has text
    // rows.
    const QString text = QVyb(dialog.Texty.at(static_cast<std::size_t>(i)));
    QWidget* vstup = nullptr;
    if (!k.Polozky.empty()) {
      auto* c = new QComboBox(this);
      // Must precede setCurrentText: a combo box that is not editable would only select a matching
      // item and ignore other text.
      c->setEditable(true);
      for (const char* p : k.Polozky) c->addItem(QString::fromUtf8(p));
      // Comes after the items are added, since the first item added becomes the current one and
      // would otherwise replace the stored text.
      c->setCurrentText(text);
      vstup = c;
    } else {
      auto* e = new QLineEdit(text, this);
      vstup = e;
    }
    // This name is the key by which Vstup finds the input.
    vstup->setObjectName(k.Ovladac);
    vstup->setMinimumWidth(110);
    auto* popisek = new QLabel(QString::fromUtf8(k.Popisek).trimmed(), this);
    popisek->setBuddy(vstup);
    // Each block of 12 rows takes two grid columns, label and input. Row 14 goes to grid row 14 %
    // 12 = 2, with its label in column (14 / 12) * 2 = 2 and its input in column 3.
    const int sloupec = (i / kRadkuKriterii) * 2;
    mrizka->addWidget(popisek, i % kRadkuKriterii, sloupec);
    mrizka->addWidget(vstup, i % kRadkuKriterii, sloupec + 1);
    FVstupy.push_back(vstup);
    ++i;
  }
  hlavni->addLayout(mrizka);
  if (FCh) hlavni->addWidget(FCh);
  auto* tlacitka = new QHBoxLayout;
  tlacitka->addStretch(1);
  FOK = new QPushButton(QVyb(dialog.OKBtn), this);
  FOK->setObjectName("OKBtn");
  FOK->setDefault(true);
  FCancel = new QPushButton(QVyb(dialog.CancelBtn), this);
  FCancel->setObjectName("CancelBtn");
  tlacitka->addWidget(FOK);
  tlacitka->addWidget(FCancel);
  hlavni->addLayout(tlacitka);
  // The object's handler runs first; accept() then enters done(), which copies the inputs. Code in
  // the handler therefore still sees the texts from before the window's edits.
  connect(FOK, &QPushButton::clicked, this, [this] {
    FDialog.OKBtnClick();
    accept();
  });
  connect(FCancel, &QPushButton::clicked, this, [this] {
    FDialog.CancelBtnClick();
    reject();
  });
}

// Searches the text inputs by object name and returns null when none matches. The check box is not
// in FVstupy, so it is reached through ChVybiratEVL instead.
QWidget* TS_UrOkrQt::Vstup(const char* ovladac) const {
  for (QWidget* w : FVstupy)
    if (w->objectName() == QString::fromUtf8(ovladac)) return w;
  return nullptr;
}

void TS_UrOkrQt::done(int r) {
  // The texts go to the dialog however it is closed; only "Vybrat" selects.
  for (std::size_t i = 0; i < FVstupy.size(); ++i) {
    QString text;
    // For an editable combo box currentText is what stands in its edit field, so typed values
    // outside the list are stored as well.
    if (auto* c = qobject_cast<QComboBox*>(FVstupy[i])) text = c->currentText();
    else if (auto* e = qobject_cast<QLineEdit*>(FVstupy[i])) text = e->text();
    FDialog.Texty.at(i) = SVyb(text);
  }
  if (FCh) FDialog.ChVybiratEVL_PO_Zvlst55_56 = FCh->isChecked();
  // Escape and the title bar's close button get here without the Cancel button's handler, so the
  // cancellation is reported at this point. After a click on Cancel it is reported a second time,
  // so CancelBtnClick must bear being repeated.
  if (r != QDialog::Accepted) FDialog.CancelBtnClick();
  QDialog::done(r);
}

// --- FSPTirbekVyb

TFSPTirbekVybQt::TFSPTirbekVybQt(TFSPTirbekVyb& dialog, QWidget* parent) : QDialog(parent), FDialog(dialog) {
  setObjectName("FSPTirbekVyb");
  setWindowTitle(QVyb(dialog.Caption));
  setModal(true);
  auto* hlavni = new QVBoxLayout(this);
  auto* skupina = new QGroupBox(this);
  skupina->setObjectName("RadioGroup1");
  auto* vrstva = new QVBoxLayout(skupina);
  for (std::size_t i = 0; i < dialog.Polozky.size(); ++i) {
    auto* r = new QRadioButton(QVyb(dialog.Polozky[i]), skupina);
    // An ItemIndex outside the list, such as -1, leaves all the buttons unchecked. The buttons
    // share one parent, which makes Qt keep at most one of them checked.
    r->setChecked(static_cast<int>(i) == dialog.ItemIndex);
    vrstva->addWidget(r);
    // The position here equals the position in Polozky, and done() turns it back into ItemIndex.
    FPolozky.push_back(r);
  }
  hlavni->addWidget(skupina);
  // Return confirms the choice as closing the window does: the one button is the default one.
  auto* tlacitka = new QHBoxLayout;
  tlacitka->addStretch(1);
  FOK = new QPushButton(QString::fromUtf8("Vybrat"), this);
  FOK->setObjectName("ButOK");
  FOK->setDefault(true);
  tlacitka->addWidget(FOK);
  hlavni->addLayout(tlacitka);
  connect(FOK, &QPushButton::clicked, this, &QDialog::accept);
}

// There is no cancel path: the result code is not looked at, and Escape stores the choice just as
// the button does. If no button is checked, ItemIndex keeps its earlier value.
void TFSPTirbekVybQt::done(int r) {
  // Closing always answers with the chosen item.
  for (std::size_t i = 0; i < FPolozky.size(); ++i)
    if (FPolozky[i]->isChecked()) FDialog.ItemIndex = static_cast<int>(i);
  QDialog::done(r);
}

// --- FSP_PodmUpr

TFSP_PodmUprQt::TFSP_PodmUprQt(TFSP_PodmUpr& dialog, QWidget* parent) : QDialog(parent), FDialog(dialog) {
  setObjectName("FSP_PodmUpr");
  setWindowTitle(QVyb(dialog.Caption));
  setModal(true);
  auto* hlavni = new QVBoxLayout(this);
  // Creates a named input filled with the stored text. Its parent is the window only at first;
  // addRow moves it into the group box whose layout receives it.
  auto edit = [this](const char* jmeno, const std::string& text) {
    auto* e = new QLineEdit(QVyb(text), this);
    e->setObjectName(jmeno);
    e->setMinimumWidth(220);
    return e;
  };
  auto* ramecek = new QGroupBox(QString::fromUtf8("Úprava podle podmínek"), this);
  auto* f1 = new QFormLayout(ramecek);
  FPodm = edit("EdPodm", dialog.Texty.Podminka);
  FProperty = edit("EdProperty", dialog.Texty.Vlastnost);
  FHodnot = edit("EdHodnot", dialog.Texty.Hodnota);
  f1->addRow(QString::fromUtf8("Podmínka :"), FPodm);
  f1->addRow(QString::fromUtf8("Vlastnost :"), FProperty);
  f1->addRow(QString::fromUtf8("Hodnota :"), FHodnot);
  hlavni->addWidget(ramecek);
  auto* nahrazeni = new QGroupBox(QString::fromUtf8("Nahrazení textu"), this);
  auto* f2 = new QFormLayout(nahrazeni);
  FNahrazovany = edit("EdNahrazovany", dialog.Texty.Nahrazovany);
  FCimNahradit = edit("EdCimNahradit", dialog.Texty.CimNahradit);
  f2->addRow(QString::fromUtf8("Nahrazovaný text :"), FNahrazovany);
  f2->addRow(QString::fromUtf8("Čím nahradit :"), FCimNahradit);
  hlavni->addWidget(nahrazeni);
  auto* tlacitka = new QHBoxLayout;
  tlacitka->addStretch(1);
  FOK = new QPushButton(QString::fromUtf8("OK"), this);
  FOK->setObjectName("ButOK");
  FOK->setDefault(true);
  FStor = new QPushButton(QString::fromUtf8("Storno"), this);
  FStor->setObjectName("ButStor");
  tlacitka->addWidget(FOK);
  tlacitka->addWidget(FStor);
  hlavni->addLayout(tlacitka);
  // ButOKClick runs before done() has stored the edited texts; done() leaves provest as the
  // handler set it when the result is Accepted.
  connect(FOK, &QPushButton::clicked, this, [this] {
    FDialog.ButOKClick();
    accept();
  });
  connect(FStor, &QPushButton::clicked, this, [this] {
    FDialog.ButStorClick();
    reject();
  });
}

void TFSP_PodmUprQt::done(int r) {
  FDialog.Texty.Podminka = SVyb(FPodm->text());
  FDialog.Texty.Vlastnost = SVyb(FProperty->text());
  FDialog.Texty.Hodnota = SVyb(FHodnot->text());
  FDialog.Texty.Nahrazovany = SVyb(FNahrazovany->text());
  FDialog.Texty.CimNahradit = SVyb(FCimNahradit->text());
  // Covers the closings that bypass both buttons, such as Escape, so an earlier provest cannot
  // survive them. The texts above are kept even then.
  if (r != QDialog::Accepted) FDialog.provest = false;
  QDialog::done(r);
}

void InstalujDialogyVyberu(QWidget* parent) {
  // A window closed before the program ends leaves the dialogs without a parent, not with a dangling one.
  const QPointer<QWidget> rodic(parent);
  // A reference, so the assignments below change the shared set of callbacks and not a copy.
  TZobrazeniDialoguVyberu& z = ZobrazeniDialoguVyberu();
  // The tracked pointer is captured by value because the callback outlives this function. The
  // window lives on the stack and exec() returns only after it closes, so d has to stay valid just
  // for the call.
  z.S_UrOkr = [rodic](TS_UrOkr& d) {
    TS_UrOkrQt okno(d, rodic.data());
    okno.exec();
  };
  z.TirbekVyb = [rodic](TFSPTirbekVyb& d) {
    TFSPTirbekVybQt okno(d, rodic.data());
    okno.exec();
  };
  z.PodmUpr = [rodic](TFSP_PodmUpr& d) {
    TFSP_PodmUprQt okno(d, rodic.data());
    okno.exec();
  };
}

}  // namespace dozizi::app
