// hlavniokno_qt.cpp — the main window's widgets.
#include "app/ui/hlavniokno_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/hlavniokno.h"
#include "app/testsql.h"
#include "app/ui/fsql_qt.h"
#include "app/ui/zobrmemo_qt.h"
#include "common/ui/f_zobrtable.h"
#include "app/ui/porovnodd_qt.h"
#include "app/ui/spopravy_qt.h"
#include "app/ui/vyberydialogy_qt.h"
#include "passes/zobrmemo.h"
#include "platform/ui/interaction.h"
#include "stores/sql/ui/f_grid.h"
#include "stores/sql/ui/fu_dtb_les.h"

namespace dozizi::app {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The status line from a stop request until the command ends.
constexpr const char* kZastavuji = "Zastavuji…";

// The design's fonts in proportion to the form's: the form font of the design is 8 points, so a 12
// point button stays half as large again as the others whatever the user's font and scale.
void NastavPismo(QPushButton* b, TPismoDesky pismo) {
  QFont f = b->font();
  const double pomer = f.pointSizeF() > 0 ? f.pointSizeF() / 8.0 : 1.0;
  switch (pismo) {
    case TPismoDesky::Formular:
      return;
    case TPismoDesky::SmallFonts9:
      f.setPointSizeF(9 * pomer);
      break;
    case TPismoDesky::SmallFonts:
      f.setPointSizeF(7 * pomer);
      break;
    case TPismoDesky::Tucne:
      f.setBold(true);
      break;
    case TPismoDesky::Tucne12:
      f.setBold(true);
      f.setPointSizeF(12 * pomer);
      break;
    case TPismoDesky::TucneCervene: {
      f.setBold(true);
      // Red while the button can be pressed; a disabled one greys like the others.
      QPalette p = b->palette();
      p.setColor(QPalette::Active, QPalette::ButtonText, Qt::red);
      p.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::red);
      b->setPalette(p);
      break;
    }
  }
  b->setFont(f);
}

// One row of the board: its buttons from left to right at their natural size, wrapped onto further
// lines when the row is wider than the space given.
class TRadaDesky final : public QLayout {
 public:
  explicit TRadaDesky(int mezera) : FMezera(mezera) { setContentsMargins(0, 0, 0, 0); }
  ~TRadaDesky() override {
    while (QLayoutItem* i = TRadaDesky::takeAt(0)) delete i;
  }
  TRadaDesky(const TRadaDesky&) = delete;
  TRadaDesky& operator=(const TRadaDesky&) = delete;

  void addItem(QLayoutItem* item) override { FPolozky.push_back(item); }
  int count() const override { return static_cast<int>(FPolozky.size()); }
  QLayoutItem* itemAt(int i) const override {
    return i >= 0 && i < count() ? FPolozky[static_cast<std::size_t>(i)] : nullptr;
  }
  QLayoutItem* takeAt(int i) override {
    if (i < 0 || i >= count()) return nullptr;
    QLayoutItem* item = FPolozky[static_cast<std::size_t>(i)];
    FPolozky.erase(FPolozky.begin() + i);
    return item;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return Rozloz(QRect(0, 0, width, 0), false); }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    Rozloz(rect, true);
  }
  // The whole row on one line.
  QSize sizeHint() const override {
    int w = 0, h = 0;
    for (QLayoutItem* i : FPolozky) {
      if (i->isEmpty()) continue;
      w += (w > 0 ? FMezera : 0) + i->sizeHint().width();
      h = std::max(h, i->sizeHint().height());
    }
    return {w, h};
  }
  // The widest button.
  QSize minimumSize() const override {
    QSize s;
    for (QLayoutItem* i : FPolozky)
      if (!i->isEmpty()) s = s.expandedTo(i->sizeHint());
    return s;
  }

 private:
  int Rozloz(const QRect& rect, bool umistit) const {
    int x = rect.x(), y = rect.y(), vyska = 0;
    for (QLayoutItem* i : FPolozky) {
      if (i->isEmpty()) continue;
      const QSize s = i->sizeHint();
      if (x > rect.x() && x + s.width() > rect.x() + rect.width()) {
        x = rect.x();
        y += vyska + FMezera;
        vyska = 0;
      }
      if (umistit) i->setGeometry(QRect(QPoint(x, y), s));
      x += s.width() + FMezera;
      vyska = std::max(vyska, s.height());
    }
    return y + vyska - rect.y();
  }

  int FMezera;
  std::vector<QLayoutItem*> FPolozky;
};

}  // namespace

TFDozizi_hl::TFDozizi_hl(THlavniOkno& okno, QWidget* parent) : QWidget(parent), FOkno(okno) {
  setObjectName("FDozizi_hl");
  setWindowTitle(Q(okno.Titulek()));
  // "Zobraz data IDC": the IDC database window, modal.
  okno.ZobrazOknoIDC = [this](stores::sql::TSeznamLHC& seznam) {
    QDialog dialog(this);
    auto* vrstva = new QVBoxLayout(&dialog);
    auto* idc = new stores::sql::TFU_DTB_LES(seznam, &dialog);
    vrstva->addWidget(idc);
    dialog.setWindowTitle(idc->windowTitle());
    dialog.resize(idc->size());
    dialog.exec();
  };

  // The grid windows of the cross-check: modeless beside this window, each freed when closed.
  okno.ZobrazMrizku = [this](const TMrizkaKontroly& m) {
    auto* mrizka = new stores::sql::TF_Grid(m.Tabulka, this);
    mrizka->setAttribute(Qt::WA_DeleteOnClose);
    mrizka->setWindowTitle(Q(m.Titulek));
    if (m.NaPozici) mrizka->move(m.Left, m.Top);
    mrizka->show();
  };

  // The dialogs of the selection commands, modal over this window.
  InstalujDialogyVyberu(this);
  // The repair options of the two repair rows, modal over this window.
  InstalujDialogOprav(this);
  // The property choice of the comparison of two sources and its table of differences, modal over
  // this window.
  InstalujOknoPorovnani(this);
  common::InstallOknoRozdilu(this);

  // The log windows of the 2010 to 2011 conversions: modeless, each keeps its lines while it is open.
  okno.ZobrazLogPruchodu = [this](const std::shared_ptr<TZobrMemo>& memo, int posunX, int posunY) {
    auto* log = new TFSPZobrMemo(*memo, this);
    log->setWindowFlag(Qt::Window);
    log->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(log, &QObject::destroyed, log, [memo] {});
    log->move(log->pos() + QPoint(posunX, posunY));
    log->show();
  };
  // "ButSQL": the SQL test window, modal.
  okno.ZobrazOknoSQL = [this](TTestSQL& test) {
    TFSQL dialog(test, this);
    dialog.exec();
  };

  auto* hlavni = new QVBoxLayout(this);

  // The version labels at the top right.
  auto* verze = new QVBoxLayout;
  FLFileVersion = new QLabel(Q(okno.LFileVersion()), this);
  FLFileVersion->setObjectName("LFileVersion");
  FLPopisVerze = new QLabel(Q(okno.LPopisVerze()), this);
  FLPopisVerze->setObjectName("LPopisVerze");
  verze->addWidget(FLFileVersion);
  verze->addWidget(FLPopisVerze);
  auto* hlavicka = new QHBoxLayout;
  hlavicka->addStretch(1);
  hlavicka->addLayout(verze);
  hlavni->addLayout(hlavicka);

  // The board: every row of the table has its button; the shown ones stand in the board's rows.
  FDeska = new QScrollArea(this);
  FDeska->setObjectName("Deska");
  FDeska->setWidgetResizable(true);
  FDeska->setFrameShape(QFrame::NoFrame);
  auto* obsah = new QWidget;
  obsah->setObjectName("DeskaObsah");
  auto* rady = new QVBoxLayout(obsah);
  const int mezera = std::max(4, fontMetrics().height() / 3);
  for (const TRadekDesky& r : RadkyDesky()) {
    auto* b = new QPushButton(Q(r.Titulek), obsah);
    b->setObjectName(r.Ovladac);
    NastavPismo(b, r.Pismo);
    b->setVisible(r.Zobrazen);
    const std::string ovladac = r.Ovladac;
    connect(b, &QPushButton::clicked, this, [this, ovladac] {
      FOkno.Spust(ovladac);
      Obnov();
      if (FZavritPoPrikazu && !ui::IsCommandRunning()) {
        FZavritPoPrikazu = false;
        close();
      }
    });
    FTlacitka.push_back(b);
  }
  for (const auto& rada : RadyDesky()) {
    auto* radaDesky = new TRadaDesky(mezera);
    for (const TRadekDesky* r : rada) radaDesky->addWidget(Tlacitko(r->Ovladac));
    rady->addLayout(radaDesky);
  }
  rady->addStretch(1);
  FDeska->setWidget(obsah);
  hlavni->addWidget(FDeska, 3);

  // The memo's panel: what it lists and the button that hides it above the lines.
  FPanelMemo1 = new QWidget(this);
  FPanelMemo1->setObjectName("PanelMemo1");
  auto* panel = new QVBoxLayout(FPanelMemo1);
  panel->setContentsMargins(0, 0, 0, 0);
  auto* zahlavi = new QHBoxLayout;
  FPopisMemo1 = new QLabel(FPanelMemo1);
  FPopisMemo1->setObjectName("LMemo1");
  FPopisMemo1->setWordWrap(true);
  zahlavi->addWidget(FPopisMemo1, 1);
  FSkrytMemo1 = new QPushButton(QString::fromUtf8("Skrýt výpis"), FPanelMemo1);
  FSkrytMemo1->setObjectName("ButSkrytMemo1");
  connect(FSkrytMemo1, &QPushButton::clicked, this, [this] { SkryjMemo1(); });
  zahlavi->addWidget(FSkrytMemo1);
  panel->addLayout(zahlavi);
  FMemo1 = new QPlainTextEdit(QString::fromUtf8("Memo1"), FPanelMemo1);
  FMemo1->setObjectName("Memo1");
  FMemo1->setReadOnly(true);
  // Eight lines of the memo; the board keeps the rest of the window.
  FMemo1->setFixedHeight(FMemo1->fontMetrics().lineSpacing() * 8 + 2 * FMemo1->frameWidth() + 8);
  panel->addWidget(FMemo1);
  FPanelMemo1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  FPanelMemo1->setVisible(false);
  hlavni->addWidget(FPanelMemo1, 0);

  // The status line, the stop request of a long command (the drivers look at it between rows and
  // compartments) and the log window.
  auto* stav = new QHBoxLayout;
  FEdit1 = new QLineEdit(this);
  FEdit1->setObjectName("Edit1");
  stav->addWidget(FEdit1, 1);
  FStop = new QPushButton(QString::fromUtf8("Stop"), this);
  FStop->setObjectName("ButStop");
  connect(FStop, &QPushButton::clicked, this, [this] { Zastav(); });
  FStop->installEventFilter(this);
  stav->addWidget(FStop);
  FHlaseni = new QPushButton(QString::fromUtf8("Hlášení…"), this);
  FHlaseni->setObjectName("ButHlaseni");
  FHlaseni->setToolTip(QString::fromUtf8("Okno s hlášeními příkazů (soubor, řádek, co se stalo)"));
  FHlaseni->setEnabled(false);
  connect(FHlaseni, &QPushButton::clicked, this, [this] {
    if (FOknoHlaseni == nullptr) return;
    FOknoHlaseni->show();
    FOknoHlaseni->raise();
    FOknoHlaseni->activateWindow();
  });
  stav->addWidget(FHlaseni);
  hlavni->addLayout(stav);

  // Large enough for every row on one line where the screen allows; the rows wrap in a smaller one.
  const QSize deska = obsah->sizeHint();
  QSize chtena(deska.width() + 2 * hlavni->contentsMargins().left() + 24,
               deska.height() + FEdit1->sizeHint().height() + 2 * FLFileVersion->sizeHint().height() + 64);
  if (const QScreen* s = QApplication::primaryScreen()) chtena = chtena.boundedTo(s->availableGeometry().size() * 0.9);
  resize(chtena);

  Obnov();
}

void TFDozizi_hl::NastavOknoHlaseni(TFSPZobrMemo* okno) {
  FOknoHlaseni = okno;
  FHlaseni->setEnabled(okno != nullptr);
}

void TFDozizi_hl::showEvent(QShowEvent* event) {
  if (FOkno.LesniCelek() == nullptr) FOkno.Zobrazeni();
  QWidget::showEvent(event);
}

void TFDozizi_hl::closeEvent(QCloseEvent* event) {
  if (!ui::IsCommandRunning()) {
    QWidget::closeEvent(event);
    return;
  }
  // The command runs inside this window's click: the window closes when the click is done.
  event->ignore();
  if (FZavritPoPrikazu) return;   // asked already, the command is stopping
  // In a command's last phase nothing can be stopped, so nothing is asked: the closing is told as a
  // Stop then is (the line at once, the end box after), and the window closes when the command ends.
  if (!ui::FinishingText().empty()) {
    FZavritPoPrikazu = true;
    Zastav();
    return;
  }
  if (!ui::Ui().AskYesNo("Příkaz ještě běží. Zastavit ho a zavřít program?\n\n"
                         "Příkaz se zastaví tak, jako by bylo stisknuto tlačítko Stop, a program se pak zavře.",
                         "Příkaz ještě běží"))
    return;
  FZavritPoPrikazu = true;
  Zastav();
}

bool TFDozizi_hl::eventFilter(QObject* watched, QEvent* event) {
  // The button greys as the line says that the command can no longer stop; a click the user made on it
  // just before, run only now, or one made on the greyed button, is told in the end text all the same.
  if (watched == FStop && event->type() == QEvent::MouseButtonPress && !FStop->isEnabled() &&
      ui::IsCommandRunning() && !ui::FinishingText().empty()) {
    Zastav();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TFDozizi_hl::Zastav() {
  ui::RequestStop();
  if (!ui::IsCommandRunning()) return;
  // In a command's last phase the Stop comes too late: the line says so at once. Either way the request
  // is noted: the button waits, greyed, for the command to end.
  ZobrazStatus(ui::FinishingText().empty() ? std::string(kZastavuji) : ui::FinishingText());
  FStop->setEnabled(false);
  FStop->repaint();
}

QPushButton* TFDozizi_hl::Tlacitko(const std::string& ovladac) const {
  for (QPushButton* b : FTlacitka)
    if (b->objectName().toStdString() == ovladac) return b;
  return nullptr;
}

void TFDozizi_hl::ZobrazStatus(const std::string& text) {
  // A command asked to stop still writes its progress until it sees the request: the line keeps
  // saying that it is stopping.
  FEdit1->setText(Q(ui::IsCommandRunning() && ui::StopRequested() ? std::string(kZastavuji) : text));
  FEdit1->setCursorPosition(0);
  // In a command's last phase Stop can stop nothing: the button greys in the same moment as the line
  // says so, so that no click on it looks taken while it is not (the end text tells a click made all
  // the same). It comes back when the command has ended.
  if (ui::IsCommandRunning() && !ui::FinishingText().empty() && text == ui::FinishingText()) {
    FStop->setEnabled(false);
    FStop->repaint();
  }
  FEdit1->repaint();
}

void TFDozizi_hl::Obnov() {
  for (QPushButton* b : FTlacitka) b->setEnabled(FOkno.Deska().JePovolen(b->objectName().toStdString()));
  if (!ui::IsCommandRunning()) FStop->setEnabled(true);
  if (FOkno.Memo1Zobrazeno) {
    QStringList radky;
    for (const std::string& r : FOkno.Memo1) radky << Q(r);
    FMemo1->setPlainText(radky.join('\n'));
    FPopisMemo1->setText(Q(FOkno.PopisMemo1()));
    if (!FPanelMemo1->isVisible()) {
      // The window grows by the panel as far as the screen lets it: the board keeps its height.
      const int pridat = FPanelMemo1->sizeHint().height() + layout()->spacing();
      int vyska = height() + pridat;
      if (const QScreen* s = screen()) {
        const int ram = frameGeometry().height() - height();
        vyska = std::min(vyska, s->availableGeometry().height() - ram);
      }
      FPanelMemo1->setVisible(true);
      FVyskaMemo1 = std::max(0, vyska - height());
      if (FVyskaMemo1 > 0) resize(width(), vyska);
    }
  }
}

void TFDozizi_hl::SkryjMemo1() {
  if (!FPanelMemo1->isVisible()) return;
  FOkno.Memo1Zobrazeno = false;
  FPanelMemo1->setVisible(false);
  if (FVyskaMemo1 > 0) resize(width(), height() - FVyskaMemo1);
  FVyskaMemo1 = 0;
}

}  // namespace dozizi::app
