// Dialogs as wide as their titles, offscreen: the seam's narrow questions, a message box that sizes
// itself, a plain dialog retitled while it shows; never wider than the screen, and a dialog wider than
// its title keeps its width.
#include "platform/ui/qt/dialogtitle.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/qt/qtinteraction.h"

namespace dozizi::ui::dialogtitle_test {

// The least width a title bar needs for its text: the text in bold and the window's icon and three
// buttons, each at least a line high.
int NejmensiSirka(const QWidget& okno) {
  QFont pismo = okno.font();
  pismo.setBold(true);
  const QFontMetrics metriky(pismo);
  return metriky.horizontalAdvance(okno.windowTitle()) + 4 * metriky.height();
}

int SirkaObrazovky() { return QApplication::primaryScreen()->availableGeometry().width(); }

class SirkaDialogu : public ::testing::Test {
 protected:
  SirkaDialogu() { KeepDialogsAsWideAsTheirTitles(); }
  ~SirkaDialogu() override { KeepDialogsAsWideAsTheirTitles(false); }

  // Runs `ptej` (which opens a modal dialog); once the dialog shows, its width and least width are noted
  // and it is closed.
  struct TVidene {
    bool Ukazan = false;
    QString Titulek;
    int Sirka = 0, Nejmene = 0;
  };
  static TVidene Otevri(const std::function<void()>& ptej) {
    TVidene videne;
    QTimer::singleShot(0, [&videne] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) return;
      QCoreApplication::processEvents();   // what the dialog posts to itself as it shows (its layout)
      videne = {true, dialog->windowTitle(), dialog->width(), NejmensiSirka(*dialog)};
      dialog->close();
    });
    ptej();
    return videne;
  }
};

TEST_F(SirkaDialogu, NarrowQuestionsAndBoxesAreAsWideAsTheirTitles) {
  TQtInteraction qt;
  const std::string titulek = "Zjištění odlišností údajů ve dvou téměř stejných zdrojích.";
  const std::function<void()> otazky[] = {
      [&] { qt.AskText("LHC_KOD :", "5000", titulek); },
      [&] { qt.AskYesNoAll("Dál?", titulek, false); },
      [&] { qt.AskChoice("Dál?", {{"ButAno", "Ano"}}, titulek); },
      [&] { qt.ShowMessage("hotovo", TMessageKind::Information, titulek); },
      [&] { qt.AskYesNo("Dál?", titulek); },
  };
  for (const auto& ptej : otazky) {
    const TVidene videne = Otevri(ptej);
    ASSERT_TRUE(videne.Ukazan);
    EXPECT_EQ(videne.Titulek.toStdString(), titulek);
    EXPECT_GE(videne.Sirka, videne.Nejmene);
  }
}

TEST_F(SirkaDialogu, ATitleChangedWhileShownWidensTheDialogUpToTheScreen) {
  QDialog dialog;
  auto* rozvrzeni = new QVBoxLayout(&dialog);
  rozvrzeni->addWidget(new QLabel(QStringLiteral("OK"), &dialog));
  dialog.setWindowTitle(QStringLiteral("Dotaz"));
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_GE(dialog.width(), NejmensiSirka(dialog));

  dialog.setWindowTitle(QStringLiteral("Nelze obnovit nastavení v souboru xjq.ini, soubor je jen pro čtení"));
  QCoreApplication::processEvents();
  EXPECT_GE(dialog.width(), NejmensiSirka(dialog));

  // A title longer than the screen is wide gives a dialog as wide as the screen, no wider.
  dialog.setWindowTitle(QString(400, QLatin1Char('W')));
  QCoreApplication::processEvents();
  EXPECT_LE(dialog.width(), SirkaObrazovky());
  EXPECT_GE(dialog.width(), SirkaObrazovky() * 9 / 10);
}

// Counts the layout requests of one widget.
class TPocitadloPozadavku final : public QObject {
 public:
  explicit TPocitadloPozadavku(QObject* sledovany) : FSledovany(sledovany) {}
  int Pocet = 0;

 protected:
  bool eventFilter(QObject* cil, QEvent* udalost) override {
    if (cil == FSledovany && udalost->type() == QEvent::LayoutRequest) ++Pocet;
    return false;
  }

 private:
  QObject* FSledovany;
};

// A message box sizes itself anew at each layout request; once widened it settles, and no request
// follows another without end.
TEST_F(SirkaDialogu, AWidenedMessageBoxSettles) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Zjištění odlišností údajů ve dvou téměř stejných zdrojích."),
                  QStringLiteral("hotovo"));
  box.show();
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_GE(box.width(), NejmensiSirka(box));
  TPocitadloPozadavku pocitadlo(&box);
  QApplication::instance()->installEventFilter(&pocitadlo);
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  QApplication::instance()->removeEventFilter(&pocitadlo);
  EXPECT_EQ(pocitadlo.Pocet, 0);
  EXPECT_GE(box.width(), NejmensiSirka(box));
}

TEST_F(SirkaDialogu, ADialogWiderThanItsTitleKeepsItsWidth) {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Výběry"));
  dialog.resize(700, 300);
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.size(), QSize(700, 300));
}

}  // namespace dozizi::ui::dialogtitle_test
