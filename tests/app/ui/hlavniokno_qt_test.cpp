#include "app/ui/hlavniokno_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include "app/hlavniokno.h"
#include "app/ui/zobrmemo_qt.h"
#include "passes/zobrmemo.h"
#include "platform/ui/interaction.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

using namespace dozizi;

TEST(FDozizi_hl, ShowsEveryRowAsTheBoardTableSaysAndHiddenRowsStayHidden) {
  test::TScriptedUi script;
  app::THlavniOkno okno;
  app::TFDozizi_hl w(okno);
  w.show();
  EXPECT_NE(okno.LesniCelek(), nullptr);   // the first show makes the working unit
  EXPECT_EQ(w.windowTitle().toStdString(), okno.Titulek());
  auto check = [&] {
    for (const app::TRadekDesky& r : app::RadkyDesky()) {
      SCOPED_TRACE(r.Ovladac);
      QPushButton* b = w.Tlacitko(r.Ovladac);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->text().toStdString(), r.Titulek);
      EXPECT_EQ(b->isVisible(), r.Zobrazen);
      EXPECT_EQ(b->isEnabled(), okno.Deska().JePovolen(r.Ovladac));
    }
  };
  check();
  // Commands run and the window refreshes; no hidden row shows up.
  script.ExpectMessage("").ExpectMessage("").ExpectMessage("").ExpectMessage("");
  w.Tlacitko("Button4")->click();
  okno.Memo1 = {"první", "druhý"};
  okno.Memo1Zobrazeno = true;
  w.Obnov();
  check();
  EXPECT_TRUE(w.Memo1()->isVisible());
  EXPECT_EQ(w.Memo1()->toPlainText().toStdString(), "první\ndruhý");
}

TEST(FDozizi_hl, StatusLineAndStopButton) {
  test::TScriptedUi script;
  app::THlavniOkno okno;
  app::TFDozizi_hl w(okno);
  w.ZobrazStatus("Operace provedena");
  EXPECT_EQ(w.Edit1()->text().toStdString(), "Operace provedena");
  ui::ClearStopRequest();
  w.Stop()->click();
  EXPECT_TRUE(ui::StopRequested());
  ui::ClearStopRequest();
}

namespace {

// Every shown widget of the window in the window's coordinates, with its name.
std::vector<std::pair<std::string, QRect>> ZobrazeneOvladace(QWidget& okno) {
  std::vector<std::pair<std::string, QRect>> out;
  for (QWidget* w : okno.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (qobject_cast<QPushButton*>(w) == nullptr && qobject_cast<QLineEdit*>(w) == nullptr &&
        qobject_cast<QLabel*>(w) == nullptr)
      continue;
    // What the user can see of it: the board scrolls, so its parents clip it.
    QRect r(w->mapTo(&okno, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p != nullptr && p != &okno; p = p->parentWidget())
      r &= QRect(p->mapTo(&okno, QPoint(0, 0)), p->size());
    if (!r.isEmpty()) out.emplace_back(w->objectName().toStdString(), r);
  }
  return out;
}

// The board as a user sees it: every shown button holds its whole caption in its own font, no two
// shown widgets cover each other, and the board's rows keep their order top to bottom, left to right.
void OverDesku(app::TFDozizi_hl& w) {
  for (const auto& rada : app::RadyDesky()) {
    int vlevo = -1, nahore = -1;
    for (const app::TRadekDesky* r : rada) {
      SCOPED_TRACE(r->Ovladac);
      QPushButton* b = w.Tlacitko(r->Ovladac);
      ASSERT_TRUE(b->isVisible());
      const QFontMetrics fm(b->font());
      EXPECT_LE(fm.horizontalAdvance(b->text()), b->width() - 4) << b->text().toStdString();
      EXPECT_GE(b->height(), fm.height());
      // Within a row, the next button stands right of the last or on a lower line of the row.
      const QPoint p = b->mapTo(&w, QPoint(0, 0));
      EXPECT_TRUE(p.y() > nahore || (p.y() == nahore && p.x() > vlevo));
      vlevo = p.x();
      nahore = p.y();
    }
  }
  const auto ovladace = ZobrazeneOvladace(w);
  EXPECT_GE(ovladace.size(), 10u);   // what the board shows of itself, and the status row
  for (std::size_t i = 0; i < ovladace.size(); ++i)
    for (std::size_t j = i + 1; j < ovladace.size(); ++j)
      EXPECT_FALSE(ovladace[i].second.intersects(ovladace[j].second))
          << ovladace[i].first << " and " << ovladace[j].first << " overlap";
}

}  // namespace

// At the default font, half as large again (a 150 % desktop), and in a window narrowed by the user.
TEST(FDozizi_hl, EveryCaptionFitsAndNothingOverlapsAtEveryScale) {
  const QFont puvodni = QApplication::font();
  for (double meritko : {1.0, 1.5}) {
    SCOPED_TRACE(meritko);
    QFont f = puvodni;
    f.setPointSizeF(puvodni.pointSizeF() * meritko);
    QApplication::setFont(f);
    test::TScriptedUi script;
    app::THlavniOkno okno;
    app::TFDozizi_hl w(okno);
    w.show();
    QApplication::processEvents();
    {
      SCOPED_TRACE("default size");
      OverDesku(w);
    }
    // A window the user made smaller: the rows wrap and the board scrolls.
    w.resize(700, 500);
    QApplication::processEvents();
    {
      SCOPED_TRACE("700 x 500");
      OverDesku(w);
    }
    // Not a fixed size any more.
    EXPECT_EQ(w.size(), QSize(700, 500));
  }
  QApplication::setFont(puvodni);
}

TEST(FSPZobrMemo, ButtonSavesTheLinesAndOpensTheFile) {
  test::TTestFolder folder;
  test::TScriptedUi script;
  app::TZobrMemo memo;
  memo.Titulek = "Etáže, ve kterých došlo ke změnám.";
  memo.PridejRadek("1a1 E1");
  app::TFSPZobrMemo w(memo);
  EXPECT_EQ(w.windowTitle().toStdString(), memo.Titulek);
  EXPECT_EQ(w.Button1()->text().toStdString(), "Uložení textu");
  w.Button1()->click();
  ASSERT_EQ(script.OpenedFiles().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder / "obsahMema.txt"));
}

TEST(FDozizi_hl, ClickOnTheImportRowWithScriptedAnswersRunsTheImportToItsEndText) {
  test::TTestFolder program;
  const auto data = program / "LES" / "zdroj";
  {
    db::TSession session;
    test::WriteDecisionTypes(session, program.Path());
    std::filesystem::create_directories(data);
    stores::vuz::ZalozPrazdnouSadu98(session, data, program / "LES" / "ZUD");
  }
  sys::TIniFile ini(program / "xjq.ini");
  ini.WriteString("DATABASE", "DATA", "PATH=" + data.string());
  ini.WriteString("DATABASE", "MANAGER", "NE");
  ini.Save();
  stores::vuz::NastaveniOvr98() = {};
  const auto ishul = program / "ishul";
  test::WriteExchangeFolder(ishul, {.Stands = 6, .Edition = 1998});

  test::TScriptedUi script;
  script.ExpectFolder("", ishul.string()).ExpectMessage("nebyli zapsáni").ExpectMessage("hotovo");
  app::THlavniOkno okno;
  app::TFDozizi_hl w(okno);
  w.show();
  QPushButton* radek16 = w.Tlacitko("ButISdo98");
  ASSERT_TRUE(radek16->isEnabled());
  radek16->click();
  // The status line shows the seam's status text, which the board ended with.
  EXPECT_EQ(ui::LastStatus(), "Operace provedena");
  stores::vuz::NastaveniOvr98() = {};
}

// The log window is at hand from the main window at any time: lines logged (several-line messages
// become several lines) are in it and in the text it saves, one CR LF line each.
TEST(FDozizi_hl, HlaseniButtonShowsTheLogWindowAndItSavesItsLines) {
  test::TTestFolder folder;
  test::TScriptedUi script;
  app::THlavniOkno okno;
  app::TFDozizi_hl w(okno);
  EXPECT_FALSE(w.Hlaseni()->isEnabled());   // no log window attached
  app::TZobrMemo memo;
  app::TFSPZobrMemo hlaseni(memo);
  w.NastavOknoHlaseni(&hlaseni);
  w.show();
  hlaseni.PridejRadek("Soubor \"PP.FST\", řádek 3: hodnota \"x\" není číslo");
  hlaseni.PridejRadek("Soubor \"BZL.FST\" má chybné řádky (1):\r\nřádek 4");
  ASSERT_TRUE(w.Hlaseni()->isEnabled());
  w.Hlaseni()->click();
  EXPECT_TRUE(hlaseni.isVisible());
  EXPECT_EQ(hlaseni.Memo1()->toPlainText().toStdString(),
            "Soubor \"PP.FST\", řádek 3: hodnota \"x\" není číslo\nSoubor \"BZL.FST\" má chybné řádky (1):\nřádek 4");
  hlaseni.Button1()->click();
  ASSERT_EQ(script.OpenedFiles().size(), 1u);
  EXPECT_EQ(test::ReadBytes(folder / "obsahMema.txt"),
            "Soubor \"PP.FST\", \xF8\xE1" "dek 3: hodnota \"x\" nen\xED \xE8\xEDslo\r\n"
            "Soubor \"BZL.FST\" m\xE1 chybn\xE9 \xF8\xE1" "dky (1):\r\n\xF8\xE1" "dek 4\r\n");
}

// The memo a repair pass shows: a panel under the board that says what it lists, with a button that
// hides it; the board keeps its height where the screen has room, and a click on any button of the
// board lands on that button, never on the panel.
TEST(FDozizi_hl, TheMemoSaysWhatItListsCanBeHiddenAndLeavesTheBoardWhole) {
  test::TScriptedUi script;
  app::THlavniOkno okno;
  app::TFDozizi_hl w(okno);
  w.show();
  w.resize(w.width(), 360);   // room below the window for the panel
  QApplication::processEvents();
  const int deska = w.Deska()->viewport()->height();
  const int vyska = w.height();

  auto tlacitkaNaDosah = [&w] {
    for (const auto& rada : app::RadyDesky()) {
      for (const app::TRadekDesky* r : rada) {
        QPushButton* b = w.Tlacitko(r->Ovladac);
        const QPoint stred = b->mapTo(&w, b->rect().center());
        const QRect videt(w.Deska()->viewport()->mapTo(&w, QPoint(0, 0)), w.Deska()->viewport()->size());
        if (!videt.contains(stred)) continue;   // scrolled away: the scroll bar reaches it
        EXPECT_EQ(w.childAt(stred), b) << r->Ovladac;
      }
    }
  };

  for (const bool prazdny : {true, false}) {
    SCOPED_TRACE(prazdny ? "empty" : "with lines");
    okno.Memo1 = prazdny ? std::vector<std::string>{} : std::vector<std::string>{"Oddělení 3: odkorněné zásoby opraveny"};
    okno.Memo1Zobrazeno = true;
    w.Obnov();
    QApplication::processEvents();
    ASSERT_NE(w.PanelMemo1(), nullptr);
    EXPECT_TRUE(w.PanelMemo1()->isVisible());
    // Shown without a command: the caption tells only what the memo holds.
    EXPECT_EQ(w.PopisMemo1()->text().toStdString(),
              prazdny ? "Výpis úprav dat je prázdný." : "Výpis úprav dat: 1 řádek.");
    EXPECT_TRUE(w.SkrytMemo1()->isVisible());
    // The panel lies below the board, the board as tall as before.
    EXPECT_GE(w.PanelMemo1()->mapTo(&w, QPoint(0, 0)).y(),
              w.Deska()->mapTo(&w, QPoint(0, 0)).y() + w.Deska()->height());
    EXPECT_GE(w.Deska()->viewport()->height(), deska);
    tlacitkaNaDosah();

    w.SkrytMemo1()->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.PanelMemo1()->isVisible());
    EXPECT_FALSE(okno.Memo1Zobrazeno);
    EXPECT_EQ(w.height(), vyska);
    tlacitkaNaDosah();
  }
}
