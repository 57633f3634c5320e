#include "platform/ui/interaction.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/consoleinteraction.h"
#include "support/scripted_ui.h"

using namespace dozizi;

TEST(ScriptedUi, AnswersExpectedQuestionsInOrder) {
  test::TScriptedUi script;
  script.ExpectYesNo("Vymazat", true).ExpectYesNoAll("Přepsat", ui::TAnswer::YesToAll).ExpectFolder("adresář", "/tmp/x");
  EXPECT_TRUE(ui::Ui().AskYesNo("Vymazat všechna data ze zdroje ?"));
  EXPECT_EQ(ui::Ui().AskYesNoAll("Přepsat soubor ?"), ui::TAnswer::YesToAll);
  EXPECT_EQ(ui::Ui().ChooseFolder("Vyberte adresář"), std::optional<std::string>("/tmp/x"));
  ui::Ui().ShowStatus("Operace provedena");
  EXPECT_EQ(ui::LastStatus(), "Operace provedena");
  EXPECT_TRUE(script.AllAnswered());
}

TEST(ScriptedUi, FailsOnAnUnexpectedQuestion) {
  EXPECT_NONFATAL_FAILURE(
      {
        test::TScriptedUi script;
        EXPECT_FALSE(ui::Ui().AskYesNo("Nečekaná otázka ?"));
      },
      "unexpected yes/no question");
}

TEST(ScriptedUi, AnswersAQuestionWithButtonsByNameAndFailsOnAButtonNotOffered) {
  const std::vector<ui::TChoiceButton> buttons = {{"ButBezZal", "Původní zdroj smazat"}, {"ButZal1", "Ponechat"}};
  {
    test::TScriptedUi script;
    script.ExpectChoice("Převedená", "ButZal1").ExpectChoice("Převedená", std::nullopt);
    EXPECT_EQ(ui::Ui().AskChoice("Převedená data", buttons), std::optional<std::string>("ButZal1"));
    EXPECT_EQ(ui::Ui().AskChoice("Převedená data", buttons), std::nullopt);
    ASSERT_EQ(script.Choices().size(), 2u);
    EXPECT_EQ(script.Choices()[0][1].Caption, "Ponechat");
  }
  EXPECT_NONFATAL_FAILURE(
      {
        test::TScriptedUi script;
        script.ExpectChoice("Převedená", "ButZalX");
        EXPECT_EQ(ui::Ui().AskChoice("Převedená data", buttons), std::nullopt);
      },
      "offers no button named");
}

TEST(StopRequest, IsSetUntilCleared) {
  ui::ClearStopRequest();
  EXPECT_FALSE(ui::StopRequested());
  ui::RequestStop();
  EXPECT_TRUE(ui::StopRequested());
  ui::ClearStopRequest();
  EXPECT_FALSE(ui::StopRequested());
}

TEST(SilentUi, AnswersNoAndCancelsWhenNothingIsInstalled) {
  EXPECT_FALSE(ui::Ui().AskYesNo("?"));
  EXPECT_EQ(ui::Ui().AskChoice("?", {{"A", "a"}}), std::nullopt);
  EXPECT_EQ(ui::Ui().AskText("?"), std::nullopt);
}

TEST(CommandScope, MarksARunningCommandUntilItEnds) {
  EXPECT_FALSE(ui::IsCommandRunning());
  {
    ui::TCommandScope scope;
    EXPECT_TRUE(ui::IsCommandRunning());
  }
  EXPECT_FALSE(ui::IsCommandRunning());
}

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

#include "platform/ui/qt/qtinteraction.h"

TEST(QtInteraction, StatusGoesToTheSinkAndTheQuestionBoxAnswers) {
  ui::TQtInteraction qt;
  QLabel status;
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
  EXPECT_EQ(ui::Ui().AskYesNoAll("Přepsat ?"), ui::TAnswer::YesToAll);
  ui::Install(nullptr);
}

#include <QLineEdit>

TEST(QtInteraction, LoginFormAnswersWhatWasTypedAndCancelGivesNothing) {
  ui::TQtInteraction qt;
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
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
  ui::TConsoleInteraction console(out);
  console.ShowMessage("Objemové tabulky nelze načíst", ui::TMessageKind::Warning, {});
  console.ShowMessage("Soubor chybí", ui::TMessageKind::Error, "Načítání");
  console.ShowMessage("Hotovo", ui::TMessageKind::Information, {});
  EXPECT_FALSE(console.AskYesNo("Přepsat ?", {}));
  EXPECT_EQ(console.AskYesNoAll("Přepsat vše ?", {}, true), ui::TAnswer::No);
  EXPECT_EQ(console.AskText("Jméno", "x", {}), std::nullopt);
  EXPECT_EQ(console.ChooseFolder("Vyberte adresář", {}), std::nullopt);
  EXPECT_EQ(console.ChooseFile("Vyberte soubor", {}, {}, false), std::nullopt);
  EXPECT_EQ(console.AskLogin("LHP", "uzivatel"), std::nullopt);
  EXPECT_EQ(console.AskChoice("Čekat dál?", {{"Cekat", "Čekat dál"}, {"Ukoncit", "Ukončit příkaz"}}, "Tabulka je zamčená"),
            std::nullopt);
  console.ShowStatus("Pracuji");
  EXPECT_EQ(ui::LastStatus(), "Pracuji");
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
            "Dotaz bez odpovědi, zrušeno (Tabulka je zamčená): Čekat dál?\n");
}
