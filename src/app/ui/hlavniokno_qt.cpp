// hlavniokno_qt.cpp — the main window's widgets.
#include "app/ui/hlavniokno_qt.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/hlavniokno.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

void NastavPismo(QPushButton* b, TPismoDesky pismo) {
  QFont f = b->font();
  switch (pismo) {
    case TPismoDesky::Formular:
      return;
    case TPismoDesky::SmallFonts9:
      f.setPointSize(9);
      break;
    case TPismoDesky::SmallFonts:
      f.setPointSize(7);
      break;
    case TPismoDesky::Tucne:
      f.setBold(true);
      break;
    case TPismoDesky::Tucne12:
      f.setBold(true);
      f.setPointSize(12);
      break;
    case TPismoDesky::TucneCervene: {
      f.setBold(true);
      QPalette p = b->palette();
      p.setColor(QPalette::ButtonText, Qt::red);
      b->setPalette(p);
      break;
    }
  }
  b->setFont(f);
}

}  // namespace

TFDozizi_hl::TFDozizi_hl(THlavniOkno& okno, QWidget* parent) : QWidget(parent), FOkno(okno) {
  setObjectName("FDozizi_hl");
  setWindowTitle(Q(okno.Titulek()));
  setFixedSize(967, 690);

  for (const TRadekDesky& r : RadkyDesky()) {
    auto* b = new QPushButton(Q(r.Titulek), this);
    b->setObjectName(r.Ovladac);
    b->setGeometry(r.X, r.Y, r.Sirka, r.Vyska);
    NastavPismo(b, r.Pismo);
    b->setVisible(r.Zobrazen);
    const std::string ovladac = r.Ovladac;
    connect(b, &QPushButton::clicked, this, [this, ovladac] {
      FOkno.Deska().Spust(ovladac);
      Obnov();
    });
    FTlacitka.push_back(b);
  }

  FEdit1 = new QLineEdit(this);
  FEdit1->setObjectName("Edit1");
  FEdit1->setGeometry(0, 390, 657, 19);
  QFont small = FEdit1->font();
  small.setPointSize(9);
  FEdit1->setFont(small);

  // The stop request of a long command; the drivers look at it between compartments.
  FStop = new QPushButton(QString::fromUtf8("Stop"), this);
  FStop->setObjectName("ButStop");
  FStop->setGeometry(659, 390, 60, 19);
  connect(FStop, &QPushButton::clicked, this, [] { ui::RequestStop(); });

  FLFileVersion = new QLabel(Q(okno.LFileVersion()), this);
  FLFileVersion->setObjectName("LFileVersion");
  FLFileVersion->move(659, 0);
  FLPopisVerze = new QLabel(Q(okno.LPopisVerze()), this);
  FLPopisVerze->setObjectName("LPopisVerze");
  FLPopisVerze->move(659, 20);

  FMemo1 = new QPlainTextEdit(QString::fromUtf8("Memo1"), this);
  FMemo1->setObjectName("Memo1");
  FMemo1->setGeometry(0, 432, 913, 225);
  FMemo1->setVisible(false);

  Obnov();
}

void TFDozizi_hl::showEvent(QShowEvent* event) {
  if (FOkno.LesniCelek() == nullptr) FOkno.Zobrazeni();
  QWidget::showEvent(event);
}

QPushButton* TFDozizi_hl::Tlacitko(const std::string& ovladac) const {
  for (QPushButton* b : FTlacitka)
    if (b->objectName().toStdString() == ovladac) return b;
  return nullptr;
}

void TFDozizi_hl::ZobrazStatus(const std::string& text) {
  FEdit1->setText(Q(text));
  FEdit1->repaint();
}

void TFDozizi_hl::Obnov() {
  for (QPushButton* b : FTlacitka) b->setEnabled(FOkno.Deska().JePovolen(b->objectName().toStdString()));
  if (FOkno.Memo1Zobrazeno) {
    QStringList radky;
    for (const std::string& r : FOkno.Memo1) radky << Q(r);
    FMemo1->setPlainText(radky.join('\n'));
    FMemo1->setVisible(true);
  }
}

}  // namespace dozizi::app
