// porovnodd_qt.cpp — the widgets of the property choice "FPorovnOdd".
#include "app/ui/porovnodd_qt.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "passes/porovnanizdroju.h"

namespace dozizi::app {

namespace {
QString QPor(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

TFPorovnOddQt::TFPorovnOddQt(TFPorovnOdd& okno, QWidget* parent) : QDialog(parent), FOkno(okno) {
  setObjectName("FPorovnOdd");
  setWindowTitle(QPor(okno.Caption));
  setModal(true);
  // The boxes keep their places on a canvas of the window's client size; a smaller screen scrolls it.
  auto* platno = new QWidget;
  // The places are those of a small dialog font: a smaller font keeps the captions within their boxes.
  QFont pismo = platno->font();
  pismo.setPointSizeF(std::max(7.0, pismo.pointSizeF() - 2.0));
  platno->setFont(pismo);
  for (const TFPorovnOdd::TLabel& l : okno.Labely()) {
    auto* label = new QLabel(QPor(l.Caption), platno);
    label->setObjectName(QPor(l.Name));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setGeometry(l.Left, l.Top, l.Width, l.Height);
  }
  for (const TFPorovnOdd::TCheckBoxPorovn& b : okno.CheckBoxy()) {
    auto* box = new QCheckBox(QPor(b.Caption), platno);
    box->setObjectName(QPor(b.Name));
    box->setGeometry(b.Left, b.Top, b.Width, b.Height);
    box->setChecked(okno.Checked(b));
    const TFPorovnOdd::TCheckBoxPorovn* popis = &b;
    connect(box, &QCheckBox::toggled, this, [this, popis](bool zaskrtnuto) { FOkno.SetChecked(*popis, zaskrtnuto); });
    FBoxy.push_back(box);
  }
  const auto tlacitko = [platno](const char* jmeno, const char* text, int x, int y, int w, int h) {
    auto* t = new QPushButton(QString::fromUtf8(text), platno);
    t->setObjectName(jmeno);
    t->setGeometry(x, y, w, h);
    return t;
  };
  connect(tlacitko("ButPorovn", "Porovnej", 8, 14, 65, 22), &QPushButton::clicked, this, [this] {
    FOkno.ButPorovnClick();
    accept();
  });
  connect(tlacitko("Button1", "Nic neprováděj a ukonči ", 113, 647, 137, 22), &QPushButton::clicked, this, [this] {
    FOkno.Button1Click();
    reject();
  });
  connect(tlacitko("ButUloz", "Ulož", 3, 647, 49, 22), &QPushButton::clicked, this, [this] { FOkno.ButUlozClick(); });
  connect(tlacitko("ButNacti", "Načti", 58, 647, 49, 22), &QPushButton::clicked, this, [this] {
    FOkno.ButNactiClick();
    Obnov();
  });
  connect(tlacitko("ButZapVse", "Zapni vše", 7, 675, 70, 22), &QPushButton::clicked, this, [this] {
    FOkno.ButZapVseClick();
    Obnov();
  });
  connect(tlacitko("ButVypVse", "Vypni vše", 83, 675, 70, 22), &QPushButton::clicked, this, [this] {
    FOkno.ButVypVseClick();
    Obnov();
  });
  // Long levels reach below the window's client area: the canvas grows to hold every box.
  const QRect obsah = platno->childrenRect();
  platno->setFixedSize(std::max(okno.ClientWidth, obsah.right() + 8), std::max(okno.ClientHeight, obsah.bottom() + 8));
  auto* svitek = new QScrollArea(this);
  svitek->setWidget(platno);
  auto* rozvrzeni = new QVBoxLayout(this);
  rozvrzeni->setContentsMargins(0, 0, 0, 0);
  rozvrzeni->addWidget(svitek);
  resize(okno.ClientWidth + 4, okno.ClientHeight + 4);
}

QCheckBox* TFPorovnOddQt::CheckBox(const std::string& name) const {
  for (QCheckBox* b : FBoxy)
    if (b->objectName() == QPor(name)) return b;
  return nullptr;
}

QPushButton* TFPorovnOddQt::Tlacitko(const char* name) const { return findChild<QPushButton*>(name); }

void TFPorovnOddQt::Obnov() {
  const auto& popisy = FOkno.CheckBoxy();
  for (std::size_t i = 0; i < FBoxy.size() && i < popisy.size(); ++i) {
    const QSignalBlocker blok(FBoxy[i]);
    FBoxy[i]->setChecked(FOkno.Checked(popisy[i]));
  }
}

void InstalujOknoPorovnani(QWidget* parent) {
  const QPointer<QWidget> rodic(parent);
  ZobrazPorovnOdd() = [rodic](TFPorovnOdd& okno) {
    TFPorovnOddQt dialog(okno, rodic.data());
    dialog.exec();
  };
}

}  // namespace dozizi::app
