// The table window of the seam, driven offscreen by keys as a user types: Return writes a cell and moves
// on, Escape in a cell drops the typing and keeps the window, "OK" keeps the window while a row cannot
// be written, "Storno" asks before it throws typed rows away.
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/qt/qtinteraction.h"
#include "platform/ui/qt/tabulkaform_qt.h"
#include "support/klavesy_qt.h"

namespace dozizi::ui::tabulkaform_test {
namespace {

const TTableQuestion kOtazka = {"Tabulka",
                                "Zapiš čiselník správ( lesních závodů ).",
                                {{"KOD", true, 0, true, true}, {"POPIS", false, 20, true, false}},
                                {}};

void Klavesa(int key, const QString& text = {}) { test::StiskniKlavesu(key, text); }
void Pis(const QString& text) { test::NapisKlavesami(text); }

// Runs `kroky` on the table window once it shows (as the active window, as on a desktop); a window
// still open afterwards is noted and closed, so that a window that ignores the user fails the test
// instead of hanging it.
void VOkne(std::function<void(TTabulkaForm&)> kroky, bool* zustaloOtevrene) {
  QTimer::singleShot(0, [kroky, zustaloOtevrene] {
    auto* okno = dynamic_cast<TTabulkaForm*>(QApplication::activeModalWidget());
    if (okno == nullptr) {
      ADD_FAILURE() << "no table window";
      return;
    }
    okno->activateWindow();
    QApplication::processEvents();
    QPointer<TTabulkaForm> hlidac(okno);
    kroky(*okno);
    *zustaloOtevrene = hlidac && hlidac->isVisible();
    if (*zustaloOtevrene) hlidac->done(QDialog::Rejected);
  });
}

// The next message box or question, once it shows: its text is kept and `tlacitko` pressed.
void OdpovezBoxu(const QString& tlacitko, QString* text) {
  QTimer::singleShot(0, [tlacitko, text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      ADD_FAILURE() << "no message box";
      return;
    }
    *text = box->text();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == tlacitko) {
        b->click();
        return;
      }
    ADD_FAILURE() << "no button " << tlacitko.toStdString();
    box->close();
  });
}

std::pair<int, int> Bunka(const TTabulkaForm& okno) { return {okno.DBGrid1()->currentRow(), okno.DBGrid1()->currentColumn()}; }

TEST(TableWindow, RowsTypedWithReturnBetweenCellsAreTheAnswerOfReturnOutsideACell) {
  TQtInteraction qt;
  bool otevrene = false;
  QString titulek, popisek, nadpisy;
  std::pair<int, int> poEscape, poRadcich;
  QString poEscapeText;
  VOkne(
      [&](TTabulkaForm& okno) {
        titulek = okno.windowTitle();
        popisek = okno.Label1()->text();
        for (int c = 0; c < okno.DBGrid1()->columnCount(); ++c)
          nadpisy += okno.DBGrid1()->horizontalHeaderItem(c)->text() + QLatin1Char(';');
        // A letter in the code column is refused; Escape drops the typing and the window stays.
        Pis(QStringLiteral("x"));
        Klavesa(Qt::Key_Escape);
        poEscape = Bunka(okno);
        poEscapeText = okno.DBGrid1()->item(0, 0)->text();
        Pis(QStringLiteral("7"));
        Klavesa(Qt::Key_Return);
        Pis(QStringLiteral("Správa Sever"));
        Klavesa(Qt::Key_Return);
        Pis(QStringLiteral("8"));
        Klavesa(Qt::Key_Return);
        Pis(QStringLiteral("Správa Jih s dlouhým jménem"));   // cut at the column's 20 characters
        Klavesa(Qt::Key_Return);
        poRadcich = Bunka(okno);
        Klavesa(Qt::Key_Return);   // outside a cell: "OK"
      },
      &otevrene);
  const std::optional<TTableRows> odpoved = qt.EditTable(kOtazka);
  EXPECT_FALSE(otevrene);
  EXPECT_EQ(titulek.toStdString(), "Tabulka");
  EXPECT_EQ(popisek.toStdString(), "Zapiš čiselník správ( lesních závodů ).");
  EXPECT_EQ(nadpisy.toStdString(), "KOD;POPIS;");
  EXPECT_EQ(poEscape, std::make_pair(0, 0));
  EXPECT_EQ(poEscapeText.toStdString(), "");
  EXPECT_EQ(poRadcich, std::make_pair(2, 0)) << "Return after the last cell goes to a new row";
  ASSERT_TRUE(odpoved);
  EXPECT_EQ(*odpoved, (TTableRows{{"7", "Správa Sever"}, {"8", "Správa Jih s dlouhým"}, {"", ""}}));
  EXPECT_EQ(RowsToWrite(*odpoved), (TTableRows{{"7", "Správa Sever"}, {"8", "Správa Jih s dlouhým"}}));
}

TEST(TableWindow, OkKeepsTheWindowWhileARowCannotBeWrittenAndStornoAsksBeforeItDropsTypedRows) {
  TQtInteraction qt;
  bool otevrene = false;
  QString hlaseni, dotaz, druhyDotaz;
  std::pair<int, int> poHlaseni;
  bool poOKOtevrene = false, poNeOtevrene = false;
  int radkuPoUbrani = 0, radkuPoPridani = 0;
  VOkne(
      [&](TTabulkaForm& okno) {
        Pis(QStringLiteral("5"));
        Klavesa(Qt::Key_Return);
        OdpovezBoxu(QStringLiteral("OK"), &hlaseni);
        okno.ButOK()->click();   // the text is missing
        okno.activateWindow();   // back from the message box, as on a desktop
        QApplication::processEvents();
        poOKOtevrene = okno.isVisible();
        poHlaseni = Bunka(okno);
        Pis(QStringLiteral("Les"));
        Klavesa(Qt::Key_Return);   // a new row, blank
        okno.ButUber()->click();
        radkuPoUbrani = okno.DBGrid1()->rowCount();
        okno.ButPridej()->click();
        radkuPoPridani = okno.DBGrid1()->rowCount();
        Pis(QStringLiteral("6"));
        Klavesa(Qt::Key_Escape);   // drops the 6 in the cell
        OdpovezBoxu(QStringLiteral("Ne"), &dotaz);
        Klavesa(Qt::Key_Escape);   // "Storno": rows were typed
        poNeOtevrene = okno.isVisible();
        okno.activateWindow();
        QApplication::processEvents();
        OdpovezBoxu(QStringLiteral("Ano"), &druhyDotaz);
        Klavesa(Qt::Key_Escape);
      },
      &otevrene);
  EXPECT_EQ(qt.EditTable(kOtazka), std::nullopt);
  EXPECT_FALSE(otevrene);
  EXPECT_EQ(hlaseni.toStdString(), "Řádek 1: vyplňte sloupec \"POPIS\".");
  EXPECT_TRUE(poOKOtevrene);
  EXPECT_EQ(poHlaseni, std::make_pair(0, 1)) << "the cell to fill becomes current";
  EXPECT_EQ(radkuPoUbrani, 1);
  EXPECT_EQ(radkuPoPridani, 2);
  EXPECT_NE(dotaz.toStdString().find("nezapíšou"), std::string::npos) << dotaz.toStdString();
  EXPECT_TRUE(poNeOtevrene);
  EXPECT_FALSE(druhyDotaz.isEmpty());

  // Nothing typed: Escape leaves at once, the rows given come back untouched after "OK".
  VOkne([](TTabulkaForm&) { Klavesa(Qt::Key_Escape); }, &otevrene);
  EXPECT_EQ(qt.EditTable(kOtazka), std::nullopt);
  EXPECT_FALSE(otevrene);
  TTableQuestion sRadky = kOtazka;
  sRadky.Rows = {{"3", "Správa Západ"}};
  VOkne([](TTabulkaForm& okno) { okno.ButOK()->click(); }, &otevrene);
  EXPECT_EQ(qt.EditTable(sRadky), std::optional<TTableRows>(TTableRows{{"3", "Správa Západ"}}));
  EXPECT_FALSE(otevrene);
}

}  // namespace
}  // namespace dozizi::ui::tabulkaform_test
