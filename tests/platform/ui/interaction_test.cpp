/*
 * Exercises the user-interaction seam both as callers meet it, through ui::Ui() and the free
 * functions beside it, and through its scripted, console and Qt implementations. Questions go to
 * whichever interaction is current, while the last status, the stop request, the running command
 * and the row-message counts are shared state outside any one implementation. For that reason
 * tests clear the stop request and take an installed Qt object away again. A Qt dialog blocks its
 * caller, so the timer that answers it must be queued before the question is asked. Row reports
 * belong inside a TCommandScope, whose start zeroes the counts. The last part checks the rows of
 * the table window as plain data, without a dialog.
 */
#include "platform/ui/interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/consoleinteraction.h"
#include "platform/ui/qt/qtinteraction.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::ui::interaction_test {

TEST(ScriptedUi, AnswersExpectedQuestionsInOrder) {
  test::TScriptedUi script;
  // A fragment of the question is enough for a match: "adresář" is found inside "Vyberte adresář".
  // The answers are taken in the order in which they are queued here.
  script.ExpectYesNo("Vymazat", true).ExpectYesNoAll("Přepsat", ui::TAnswer::YesToAll).ExpectFolder("adresář", "/tmp/x");
  // Nothing calls Install here; declaring the script is enough for ui::Ui() to reach it.
  EXPECT_TRUE(ui::Ui().AskYesNo("Vymazat všechna data ze zdroje ?"));
  EXPECT_EQ(ui::Ui().AskYesNoAll("Přepsat soubor ?"), ui::TAnswer::YesToAll);
  EXPECT_EQ(ui::Ui().ChooseFolder("Vyberte adresář"), std::optional<std::string>("/tmp/x"));
  ui::Ui().ShowStatus("Operace provedena");
  EXPECT_EQ(ui::LastStatus(), "Operace provedena");
  EXPECT_TRUE(script.AllAnswered());
}

TEST(ScriptedUi, FailsOnAnUnexpectedQuestion) {
  // The macro passes only when exactly one failure with this text is recorded inside the braces.
  // The unexpected question must therefore still answer no, or EXPECT_FALSE would add a second
  // failure.
  EXPECT_NONFATAL_FAILURE(
      {
        test::TScriptedUi script;
        EXPECT_FALSE(ui::Ui().AskYesNo("Nečekaná otázka ?"));
      },
      "unexpected yes/no question");
}

TEST(ScriptedUi, AnswersAQuestionWithButtonsByNameAndFailsOnAButtonNotOffered) {
  // Each button is a name and a caption. The answer is the name, so a caption can be reworded
  // without touching the code that reads the answer.
  const std::vector<ui::TChoiceButton> buttons = {{"ButBezZal", "Původní zdroj smazat"}, {"ButZal1", "Ponechat"}};
  {
    test::TScriptedUi script;
    // Both expectations fit the same question, and each is used once: the first call gets
    // "ButZal1", the second gets nullopt, which stands for a question left without an answer.
    script.ExpectChoice("Převedená", "ButZal1").ExpectChoice("Převedená", std::nullopt);
    EXPECT_EQ(ui::Ui().AskChoice("Převedená data", buttons), std::optional<std::string>("ButZal1"));
    EXPECT_EQ(ui::Ui().AskChoice("Převedená data", buttons), std::nullopt);
    // An ASSERT, because the next line indexes the list. There, [0][1] is the second button of the
    // first question asked.
    ASSERT_EQ(script.Choices().size(), 2u);
    EXPECT_EQ(script.Choices()[0][1].Caption, "Ponechat");
  }
  // "ButZalX" is not among the two buttons, so the script reports one failure and gives no name
  // back. The non-fatal form of the macro is needed for the statement to use the local `buttons`.
  EXPECT_NONFATAL_FAILURE(
      {
        test::TScriptedUi script;
        script.ExpectChoice("Převedená", "ButZalX");
        EXPECT_EQ(ui::Ui().AskChoice("Převedená data", buttons), std::nullopt);
      },
      "offers no button named");
}

TEST(StopRequest, IsSetUntilCleared) {
  // The request outlives a single test, so it is cleared before its first reading and again at the
  // end.
  ui::ClearStopRequest();
  EXPECT_FALSE(ui::StopRequested());
  ui::RequestStop();
  EXPECT_TRUE(ui::StopRequested());
  ui::ClearStopRequest();
  EXPECT_FALSE(ui::StopRequested());
}

// Holds only while no interaction is current, so a test that installs one has to uninstall it
// before it ends.
TEST(SilentUi, AnswersNoAndCancelsWhenNothingIsInstalled) {
  EXPECT_FALSE(ui::Ui().AskYesNo("?"));
  EXPECT_EQ(ui::Ui().EditTable({}), std::nullopt);
  EXPECT_EQ(ui::Ui().AskChoice("?", {{"A", "a"}}), std::nullopt);
  EXPECT_EQ(ui::Ui().AskText("?"), std::nullopt);
}

TEST(CommandScope, MarksARunningCommandUntilItEnds) {
  EXPECT_FALSE(ui::IsCommandRunning());
  {
    // The mark lasts exactly as long as this object: its construction sets it and the end of the
    // block removes it, also when a command leaves early.
    ui::TCommandScope scope;
    EXPECT_TRUE(ui::IsCommandRunning());
  }
  EXPECT_FALSE(ui::IsCommandRunning());
}

TEST(QtInteraction, StatusGoesToTheSinkAndTheQuestionBoxAnswers) {
  ui::TQtInteraction qt;
  QLabel status;
  // The sink holds a reference to the label, so no status may go through qt after the label is
  // destroyed.
  qt.SetStatusSink([&](const std::string& text) { status.setText(QString::fromStdString(text)); });
  ui::Install(&qt);
  ui::Ui().ShowStatus("Načítám oddělení 12");
  EXPECT_EQ(status.text().toStdString(), "Načítám oddělení 12");

  // A zero-time timer finds the modal box and presses "Ano všem".
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      for (auto* b : w->findChildren<QAbstractButton*>()) {
        if (b->text() == QStringLiteral("Ano všem")) b->click();
      }
    }
  });
  // This call returns only when the box closes. The timer queued above fires inside the box's own
  // event loop, so the order of the two statements matters.
  EXPECT_EQ(ui::Ui().AskYesNoAll("Přepsat ?"), ui::TAnswer::YesToAll);
  // qt is a local object. Left installed, it would be what ui::Ui() reaches in the next test,
  // after its destruction.
  ui::Install(nullptr);
}

TEST(QtInteraction, LoginFormAnswersWhatWasTypedAndCancelGivesNothing) {
  ui::TQtInteraction qt;
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // The login form is told from other top-level windows by its password line. The alias comes
      // filled in from the call, while the password starts empty and has to be typed.
      if (auto* pw = w->findChild<QLineEdit*>(QStringLiteral("EPassword"))) {
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EAlias"))->text().toStdString(), "LHP");
        EXPECT_TRUE(pw->text().isEmpty());
        pw->setText(QStringLiteral("heslo"));
        for (auto* b : w->findChildren<QAbstractButton*>()) {
          if (b->text() == QStringLiteral("OK")) b->click();
        }
      }
    }
  });
  auto answer = qt.AskLogin("LHP", "LHP");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->UserName, "LHP");
  EXPECT_EQ(answer->Password, "heslo");

  // A fresh timer for the second form, since a single shot fires once. "Storno" gives an empty
  // optional, not a login with empty fields.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      for (auto* b : w->findChildren<QAbstractButton*>()) {
        if (b->text() == QStringLiteral("Storno")) b->click();
      }
    }
  });
  EXPECT_FALSE(qt.AskLogin("LHP", "LHP"));
}

// Without a display every message and question reaches standard error, one line each, and nothing is
// answered yes or typed in.
TEST(ConsoleUi, WritesMessagesAndQuestionsAndAnswersNoOrCancel) {
  std::ostringstream out;
  // The console interaction is called directly and writes to a string stream, so its whole output
  // can be compared at the end.
  ui::TConsoleInteraction console(out);
  // With an empty title only the kind of message precedes the text; the next call has one and
  // gives "Chyba (Načítání): ".
  console.ShowMessage("Objemové tabulky nelze načíst", ui::TMessageKind::Warning, {});
  console.ShowMessage("Soubor chybí", ui::TMessageKind::Error, "Načítání");
  console.ShowMessage("Hotovo", ui::TMessageKind::Information, {});
  EXPECT_FALSE(console.AskYesNo("Přepsat ?", {}));
  // Offering the all-buttons changes nothing here: the answer is a plain No, which covers this one
  // question only.
  EXPECT_EQ(console.AskYesNoAll("Přepsat vše ?", {}, true), ui::TAnswer::No);
  // The suggested "x" is not taken as an answer; a caller gets nullopt, as after a cancelled
  // prompt.
  EXPECT_EQ(console.AskText("Jméno", "x", {}), std::nullopt);
  EXPECT_EQ(console.ChooseFolder("Vyberte adresář", {}), std::nullopt);
  EXPECT_EQ(console.ChooseFile("Vyberte soubor", {}, {}, false), std::nullopt);
  EXPECT_EQ(console.AskLogin("LHP", "uzivatel"), std::nullopt);
  EXPECT_EQ(console.AskChoice("Čekat dál?", {{"Cekat", "Čekat dál"}, {"Ukoncit", "Ukončit příkaz"}}, "Tabulka je zamčená"),
            std::nullopt);
  EXPECT_EQ(console.EditTable({"Tabulka", "Zapiš čiselník revírů", {{"KOD", true, 0, true, true}}, {}}), std::nullopt);
  // A status is remembered for LastStatus but not written to the stream: "Pracuji" is absent from
  // the text expected below.
  console.ShowStatus("Pracuji");
  EXPECT_EQ(ui::LastStatus(), "Pracuji");
  // Eleven calls above give eleven lines in the order of the calls. The login line names "LHP"
  // alone, without the user name.
  EXPECT_EQ(out.str(),
            "Upozornění: Objemové tabulky nelze načíst\n"
            "Chyba (Načítání): Soubor chybí\n"
            "Informace: Hotovo\n"
            "Dotaz bez odpovědi, platí Ne: Přepsat ?\n"
            "Dotaz bez odpovědi, platí Ne: Přepsat vše ?\n"
            "Zadání bez odpovědi, zrušeno: Jméno\n"
            "Výběr složky bez odpovědi, zrušeno: Vyberte adresář\n"
            "Výběr souboru bez odpovědi, zrušeno: Vyberte soubor\n"
            "Přihlášení bez odpovědi, zrušeno: LHP\n"
            "Dotaz bez odpovědi, zrušeno (Tabulka je zamčená): Čekat dál?\n"
            "Tabulka bez zápisu, zůstává, jak je (Tabulka): Zapiš čiselník revírů\n");
}

// A command's row messages: every one logged with its row, the first of each kind shown, a kind the
// user ticked only logged from then on, the counts and the hidden kinds fresh with the next command.
TEST(RowMessages, FirstOfEachKindIsShownATickedKindIsOnlyLoggedAndEveryOneIsCounted) {
  test::TScriptedUi script;
  // Ticking the box for "x1" silences the kind NeniCislo, so "x2" and "x3" need no expectation.
  // MimoSeznam is not ticked and is shown both times: five reports, three boxes.
  script.ExpectRowMessage("\"x1\" není číslo", /*hideFurther=*/true)
      .ExpectRowMessage("kód 77 není v seznamu", /*hideFurther=*/false)
      .ExpectRowMessage("kód 78 není v seznamu", /*hideFurther=*/false);
  {
    ui::TCommandScope command;
    ui::TRowPlace place("PP.FST", 1);
    EXPECT_TRUE(ui::ReportRowMessage("NeniCislo", "\"x1\" není číslo"));
    place.SetRow(2);
    EXPECT_TRUE(ui::ReportRowMessage("NeniCislo", "\"x2\" není číslo"));
    EXPECT_TRUE(ui::ReportRowMessage("MimoSeznam", "kód 77 není v seznamu"));
    {
      // The inner place stands in for the outer one until its block ends; then reports name PP.FST
      // again, still at row 2 as last set. A hidden kind stays hidden across files, so "x3" is
      // logged without a box.
      ui::TRowPlace inner("BZL.FST", 9);
      EXPECT_TRUE(ui::ReportRowMessage("NeniCislo", "\"x3\" není číslo"));
    }
    EXPECT_TRUE(ui::ReportRowMessage("MimoSeznam", "kód 78 není v seznamu"));
    EXPECT_EQ(ui::RowMessageCount(), 5);
    EXPECT_EQ(ui::ShownRowMessageCount(), 3);
  }
  EXPECT_TRUE(script.AllAnswered());
  // The box names the row too.
  EXPECT_NE(script.RowMessages().at(0).find("Soubor \"PP.FST\", řádek 1"), std::string::npos);
  EXPECT_EQ(script.Logs(), (std::vector<std::string>{
                               "Soubor \"PP.FST\", řádek 1: \"x1\" není číslo",
                               "Soubor \"PP.FST\", řádek 2: \"x2\" není číslo",
                               "Soubor \"PP.FST\", řádek 2: kód 77 není v seznamu",
                               "Soubor \"BZL.FST\", řádek 9: \"x3\" není číslo",
                               "Soubor \"PP.FST\", řádek 2: kód 78 není v seznamu",
                           }));
  // The summary can still be read after the command has ended, because the counts are zeroed when
  // the next scope begins, not when this one ends.
  EXPECT_EQ(ui::RowMessageSummary(), "Hlášení k řádkům: 5, z toho zobrazeno 3; všechna jsou v okně Hlášení.");
  EXPECT_EQ(ui::CurrentRowPlace(), "");

  // The next command shows the kind the user hid in the last one again.
  script.ExpectRowMessage("\"x4\" není číslo", false);
  {
    ui::TCommandScope command;
    // With no report yet the summary is empty rather than a sentence about zero messages.
    EXPECT_EQ(ui::RowMessageCount(), 0);
    EXPECT_EQ(ui::RowMessageSummary(), "");
    EXPECT_TRUE(ui::ReportRowMessage("NeniCislo", "\"x4\" není číslo"));
  }
  EXPECT_EQ(script.Logs().back(), "\"x4\" není číslo");   // outside every row: no place
}

// A row of the source left out is a row report counted apart, once per command however often the
// source is read: the end text (the board's and the command line's alike) leads with its count.
TEST(RowMessages, ALeftOutRowIsCountedOnceAndLeadsTheSummary) {
  test::TScriptedUi script;
  script.ExpectRowMessage("OST 2 vyskytuje se duplicitní", /*hideFurther=*/true)
      .ExpectRowMessage("není číslo", /*hideFurther=*/false);
  {
    ui::TCommandScope command;
    // The loop stands for reading the source twice. The same kind and text reported again is
    // neither counted nor logged anew, so four calls leave two left-out rows.
    for (int cteni = 0; cteni < 2; ++cteni) {
      EXPECT_TRUE(ui::ReportLeftOutRow("VynechanyRadekVuz", "ODD 1 OST 2 vyskytuje se duplicitní vazba=1  id=7"));
      EXPECT_TRUE(ui::ReportLeftOutRow("VynechanyRadekVuz", "ODD 2 OST 2 vyskytuje se duplicitní vazba=2  id=9"));
    }
    EXPECT_TRUE(ui::ReportRowMessage("NeniCislo", "\"x1\" není číslo"));
    EXPECT_EQ(ui::LeftOutRowCount(), 2);
    // Left-out rows are part of this total: two of them and one other report make 3. Two were
    // shown, as the tick on the first row's box hid the second.
    EXPECT_EQ(ui::RowMessageCount(), 3);
    EXPECT_EQ(ui::RowMessageSummary(),
              "Vynechané řádky zdroje: 2. Hlášení k řádkům: 3, z toho zobrazeno 2; všechna jsou v okně Hlášení.");
  }
  EXPECT_TRUE(script.AllAnswered());
  EXPECT_EQ(script.Logs().size(), 3u);
  ui::TCommandScope next;
  EXPECT_EQ(ui::LeftOutRowCount(), 0);
}

TEST(RowMessages, StopInTheBoxAnswersFalseAndIsLeftForTheDriver) {
  test::TScriptedUi script;
  script.ExpectRowMessage("není číslo", false, /*stop=*/true);
  ui::TCommandScope command;
  // False tells the reporting code to stop its work. The request itself stays set, for whoever
  // runs the command to see and clear.
  EXPECT_FALSE(ui::ReportRowMessage("NeniCislo", "\"x\" není číslo"));
  EXPECT_TRUE(ui::StopRequested());
  ui::ClearStopRequest();
}

// The Qt box of a row message: the check box answers whether to hide further ones, "Zastavit příkaz"
// requests the stop that the main window's Stop button, out of reach behind the box, would.
TEST(QtInteraction, RowMessageBoxOffersTheCheckBoxAndAStop) {
  ui::TQtInteraction qt;
  ui::ClearStopRequest();
  auto answer = [](bool tick, const char* button) {
    // The lambda runs after `answer` has returned, so it captures its arguments by value. The
    // button name is a string literal and outlives the wait.
    QTimer::singleShot(0, [tick, button] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      auto* check = box->findChild<QCheckBox*>(QStringLiteral("CbNezobrazovat"));
      ASSERT_NE(check, nullptr);
      EXPECT_EQ(check->text().toStdString(), "Nezobrazovat další podobná hlášení");
      // Checked for both boxes, so the tick given in the first one must not carry over to the
      // second.
      EXPECT_FALSE(check->isChecked());
      check->setChecked(tick);
      // The click ends the box, so the tick has to be set before it.
      box->findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
    });
  };
  answer(true, "ButOK");
  EXPECT_TRUE(qt.ShowRowMessage("Hodnota \"x\" není číslo.", ui::TMessageKind::Warning));
  EXPECT_FALSE(ui::StopRequested());
  answer(false, "ButZastavit");
  // The result reports only the check box, here unticked; the pressed stop button shows in
  // StopRequested alone.
  EXPECT_FALSE(qt.ShowRowMessage("Hodnota \"y\" není číslo.", ui::TMessageKind::Warning));
  EXPECT_TRUE(ui::StopRequested());
  ui::ClearStopRequest();
}

// Lines logged before the log window exists (start-up) reach it when it is attached; what a message
// box said is there too.
TEST(QtInteraction, LogLinesWaitForTheLogWindowAndMessageBoxesAreLogged) {
  ui::TQtInteraction qt;
  qt.Log("Objemové tabulky chybí.");
  std::vector<std::string> window;
  // Attaching the sink hands over the line logged before it, ahead of anything logged later, and
  // the order of the three lines is checked below.
  qt.SetLogSink([&](const std::string& line) { window.push_back(line); });
  qt.Log("Ze složky uloženo oddělení: 3.");
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->accept();
  });
  qt.ShowMessage("hotovo", ui::TMessageKind::Information, {});
  EXPECT_EQ(window,
            (std::vector<std::string>{"Objemové tabulky chybí.", "Ze složky uloženo oddělení: 3.", "hotovo"}));
}

// The folder dialog opens at the stored folder when it exists here, else at the user's home (a stored
// Windows path or drive never exists on this system).
TEST(QtInteraction, FolderDialogStartsAtTheStoredFolderOrAtHome) {
  ui::TQtInteraction qt;
  test::TTestFolder folder;
  // Both sides are compared as canonical paths, since the home or the test folder may be reached
  // through a symbolic link.
  const QString home = QDir(QDir::homePath()).canonicalPath();
  const struct {
    std::string Start;
    QString Expected;
  } cases[] = {
      {folder.Path().string(), QDir(QString::fromStdString(folder.Path().string())).canonicalPath()},
      {"C:\\", home},
      {"\\qzd\\data\\zdroj", home},
      {"", home},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Start);
    QString seen;
    QTimer::singleShot(0, [&seen] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // Writing to `seen` by reference works because ChooseFolder blocks until the dialog is
      // rejected, within the variable's lifetime.
      seen = QDir(dialog->directory().absolutePath()).canonicalPath();
      dialog->reject();
    });
    EXPECT_FALSE(qt.ChooseFolder("Vyhledej adresář IS HÚL .", c.Start));
    EXPECT_EQ(seen, c.Expected);
  }
}

// The rows of the table window against the columns of an organisation-level table: a key code of whole
// numbers and a text of 20 characters, both required. Blank rows are no rows; the first faulty cell is
// named with its row as the grid shows it.
TEST(TableRows, TheFirstCellTheColumnsRefuseIsNamedWithItsRow) {
  // After the name come: whole number or text, the longest text, required, key. POPIS also names
  // the code page its text has to fit, which is what refuses "ø".
  const std::vector<ui::TTableColumn> sloupce = {
      {"KOD", true, 0, true, true}, {"POPIS", false, 20, true, false, 2147483647, sys::TCodePage::Cp1250}};
  struct TPripad {
    const char* Popis;
    ui::TTableRows Radky;
    // Both count from 0, with -1 for no fault, while the message counts rows from 1: Radek 1 goes
    // with "Řádek 2".
    int Radek, Sloupec;
    const char* Text;
  };
  // Codes are judged by value, not by spelling: leading zeros, a plus sign and outer blanks pass,
  // and "07" repeats "7". Blank rows are skipped but still numbered, so that repeat is at index 2
  // and reads "Řádek 3". Length is counted in characters: the 20-character Czech text takes 29
  // bytes in UTF-8 and still fits.
  const TPripad pripady[] = {
      {"two good rows, a blank one between", {{"7", "Správa Sever"}, {"", "  "}, {" 8 ", "Správa Jih"}}, -1, -1, ""},
      {"no rows", {}, -1, -1, ""},
      {"the largest and the smallest code", {{"2147483647", "a"}, {"-2147483647", "b"}, {"+5", "c"}}, -1, -1, ""},
      {"leading zeros", {{"00000000001", "a"}, {"-000000000000002147483647", "b"}}, -1, -1, ""},
      {"the smallest long, the table's empty value", {{"1", "a"}, {"-2147483648", "b"}}, 1, 0,
       "Řádek 2: ve sloupci \"KOD\" musí být celé číslo od -2147483647 do 2147483647, ne \"-2147483648\"."},
      {"a letter Windows-1250 lacks", {{"1", "Správa Jih"}, {"2", "Søren"}}, 1, 1,
       "Řádek 2: znak \"ø\" ve sloupci \"POPIS\" nelze do tabulky zapsat"},
      {"a dash and Czech letters of Windows-1250", {{"1", "Ďáblova rokle – svah"}}, -1, -1, ""},
      {"code missing", {{"7", "a"}, {"", "Bez kódu"}}, 1, 0, "Řádek 2: vyplňte sloupec \"KOD\"."},
      {"text missing", {{"7", " "}}, 0, 1, "Řádek 1: vyplňte sloupec \"POPIS\"."},
      {"a short row", {{"7"}}, 0, 1, "Řádek 1: vyplňte sloupec \"POPIS\"."},
      {"code not a number", {{"7a", "x"}}, 0, 0, "Řádek 1: ve sloupci \"KOD\" musí být celé číslo"},
      {"code beyond 32 bits", {{"2147483648", "x"}}, 0, 0, "celé číslo"},
      {"code of twenty digits", {{"99999999999999999999", "x"}}, 0, 0, "celé číslo"},
      {"text of 21 characters", {{"1", "Žluťoučký kůň úpěl ďá"}}, 0, 1,
       "Řádek 1: text ve sloupci \"POPIS\" je delší než 20 znaků."},
      {"20 Czech characters fit", {{"1", "Žluťoučký kůň úpěl ď"}}, -1, -1, ""},
      {"a code twice, written otherwise", {{"7", "a"}, {"", ""}, {"07", "b"}}, 2, 0,
       "Řádek 3: hodnota \"07\" ve sloupci \"KOD\" už je v řádku 1."},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Popis);
    const ui::TTableFault f = ui::CheckTableRows(sloupce, p.Radky);
    EXPECT_EQ(f.Row, p.Radek);
    EXPECT_EQ(f.Column, p.Sloupec);
    EXPECT_NE(f.Text.find(p.Text), std::string::npos) << f.Text;
  }
  // A text column that is no key takes a value twice; the rows to write lose the blank rows and blanks.
  EXPECT_EQ(ui::CheckTableRows(sloupce, {{"1", "Les"}, {"2", "Les"}}).Row, -1);
  // Blanks go from both ends of a cell, and the blank row is dropped, which moves "8" from index 2
  // to 1. A fault's row therefore refers to the grid's rows as given, not to this shortened list.
  EXPECT_EQ(ui::RowsToWrite({{" 7 ", "Správa Sever "}, {"", " "}, {"8", "Jih"}}),
            (ui::TTableRows{{"7", "Správa Sever"}, {"8", "Jih"}}));
}

}  // namespace dozizi::ui::interaction_test
