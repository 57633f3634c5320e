// porovnodd_qt.cpp — the widgets of the property choice "FPorovnOdd".
#include "app/ui/porovnodd_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "passes/porovnanizdroju.h"

namespace dozizi::app {

namespace {
QString QPor(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A control of a column: a level's label or a property's box, by its place in the plain window.
struct TVeSloupci {
  int Top;
  QWidget* Ovladac;
  bool Label;
};
}  // namespace

TFPorovnOddQt::TFPorovnOddQt(TFPorovnOdd& okno, QWidget* parent) : QDialog(parent), FOkno(okno) {
  setObjectName("FPorovnOdd");
  setWindowTitle(QPor(okno.Caption));
  setModal(true);
  // The plain window's columns (by their left edge) keep their levels top to bottom, each control at
  // least as large as the plain window makes it; the layout keeps them from covering one another. The
  // columns scroll, the buttons stay above and below them.
  auto* platno = new QWidget;
  platno->setObjectName("Platno");
  std::map<int, std::vector<TVeSloupci>> sloupce;
  for (const TFPorovnOdd::TLabel& l : okno.Labely()) {
    auto* label = new QLabel(QPor(l.Caption), platno);
    label->setObjectName(QPor(l.Name));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setMinimumSize(l.Width, l.Height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    sloupce[l.Left].push_back({l.Top, label, true});
  }
  for (const TFPorovnOdd::TCheckBoxPorovn& b : okno.CheckBoxy()) {
    auto* box = new QCheckBox(QPor(b.Caption), platno);
    box->setObjectName(QPor(b.Name));
    box->setMinimumSize(b.Width, b.Height);
    box->setChecked(okno.Checked(b));
    const TFPorovnOdd::TCheckBoxPorovn* popis = &b;
    connect(box, &QCheckBox::toggled, this, [this, popis](bool zaskrtnuto) { FOkno.SetChecked(*popis, zaskrtnuto); });
    FBoxy.push_back(box);
    sloupce[b.Left].push_back({b.Top, box, false});
  }
  auto* radaSloupcu = new QHBoxLayout(platno);
  radaSloupcu->setSpacing(8);
  for (auto& [left, ovladace] : sloupce) {
    std::stable_sort(ovladace.begin(), ovladace.end(),
                     [](const TVeSloupci& a, const TVeSloupci& b) { return a.Top < b.Top; });
    auto* sloupec = new QVBoxLayout;
    sloupec->setSpacing(0);
    for (std::size_t i = 0; i < ovladace.size(); ++i) {
      if (ovladace[i].Label && i > 0) sloupec->addSpacing(12);   // a further level of the column
      sloupec->addWidget(ovladace[i].Ovladac);
    }
    sloupec->addStretch(1);
    radaSloupcu->addLayout(sloupec);
  }
  radaSloupcu->addStretch(1);
  auto* svitek = new QScrollArea(this);
  svitek->setObjectName("Svitek");
  svitek->setFrameShape(QFrame::NoFrame);
  svitek->setWidgetResizable(true);
  svitek->setWidget(platno);

  const auto tlacitko = [this](const char* jmeno, const char* text, int w, int h) {
    auto* t = new QPushButton(QString::fromUtf8(text), this);
    t->setObjectName(jmeno);
    t->setAutoDefault(false);
    t->setMinimumSize(w, h);
    return t;
  };
  auto* porovnej = tlacitko("ButPorovn", "Porovnej", 65, 22);
  porovnej->setDefault(true);   // Return compares, wherever the focus is in the window
  connect(porovnej, &QPushButton::clicked, this, [this] {
    FOkno.ButPorovnClick();
    accept();
  });
  auto* nic = tlacitko("Button1", "Nic neprováděj a ukonči ", 137, 22);
  connect(nic, &QPushButton::clicked, this, [this] {
    FOkno.Button1Click();
    reject();
  });
  auto* uloz = tlacitko("ButUloz", "Ulož", 49, 22);
  connect(uloz, &QPushButton::clicked, this, [this] { FOkno.ButUlozClick(); });
  auto* nacti = tlacitko("ButNacti", "Načti", 49, 22);
  connect(nacti, &QPushButton::clicked, this, [this] {
    FOkno.ButNactiClick();
    Obnov();
  });
  auto* zapni = tlacitko("ButZapVse", "Zapni vše", 70, 22);
  connect(zapni, &QPushButton::clicked, this, [this] {
    FOkno.ButZapVseClick();
    Obnov();
  });
  auto* vypni = tlacitko("ButVypVse", "Vypni vše", 70, 22);
  connect(vypni, &QPushButton::clicked, this, [this] {
    FOkno.ButVypVseClick();
    Obnov();
  });

  // "Porovnej" above the columns, the other buttons below them in the plain window's two rows.
  auto* rozvrzeni = new QVBoxLayout(this);
  auto* nahore = new QHBoxLayout;
  nahore->addWidget(porovnej);
  nahore->addStretch(1);
  rozvrzeni->addLayout(nahore);
  rozvrzeni->addWidget(svitek, 1);
  auto* dole1 = new QHBoxLayout;
  for (QPushButton* t : {uloz, nacti, nic}) dole1->addWidget(t);
  dole1->addStretch(1);
  rozvrzeni->addLayout(dole1);
  auto* dole2 = new QHBoxLayout;
  for (QPushButton* t : {zapni, vypni}) dole2->addWidget(t);
  dole2->addStretch(1);
  rozvrzeni->addLayout(dole2);

  // Every column at full width and height where the screen has room (all its width but the window's
  // frame: the columns side by side are wide), and at least the plain window's client size; the
  // columns scroll in a smaller screen.
  const QSize obsah = platno->sizeHint();
  const int okraj = 2 * rozvrzeni->contentsMargins().left() + svitek->verticalScrollBar()->sizeHint().width();
  QSize chtena(std::max(okno.ClientWidth, obsah.width() + okraj),
               std::max(okno.ClientHeight, obsah.height() + porovnej->sizeHint().height() +
                                               2 * uloz->sizeHint().height() + 4 * rozvrzeni->spacing() +
                                               2 * rozvrzeni->contentsMargins().top()));
  if (const QScreen* s = QApplication::primaryScreen()) {
    const QRect plocha = s->availableGeometry();
    chtena = chtena.boundedTo(QSize(plocha.width() - 16, plocha.height() * 9 / 10));
  }
  resize(chtena);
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
