// The Qt dialogs of the user-interaction seam, driven offscreen: which control has the focus when a
// dialog opens, and what Enter, Escape and the window's close button answer.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/ui/qt/qtinteraction.h"
#include "support/testfolder.h"

namespace dozizi::ui::qtdialogs_test {

namespace {

enum class TAct { Enter, Escape, Close };

const char* ActName(TAct act) {
  switch (act) {
    case TAct::Enter: return "Enter";
    case TAct::Escape: return "Escape";
    case TAct::Close: return "close button";
  }
  return "?";
}

// What the dialog looked like when it opened.
struct TSeen {
  bool Shown = false;
  QString Title;
  QString FocusName;    // object name of the control with the focus
  QString FocusText;    // its text (a button's caption or a line's content)
  QStringList Buttons;  // captions of the push buttons, in creation order
  bool StayedOpen = false;
};

void PressKey(QWidget* target, int key) {
  QPointer<QWidget> guard(target);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  if (!guard) return;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Once the next modal dialog shows: note what it looks like, run `prepare` on it, then do `act` to the
// control that has the focus then (keys) or to the window (close). A dialog that is still open afterwards is
// noted and ended, so that a dialog which ignores the act fails the test instead of hanging it.
std::shared_ptr<TSeen> OnNextDialog(TAct act, std::function<void(QWidget*)> prepare = {}) {
  auto seen = std::make_shared<TSeen>();
  QTimer::singleShot(0, [seen, act, prepare] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    seen->Shown = true;
    // As on a desktop, the dialog is the active window by the time the user acts.
    dialog->activateWindow();
    QCoreApplication::processEvents();
    seen->Title = dialog->windowTitle();
    for (auto* b : dialog->findChildren<QPushButton*>()) seen->Buttons << b->text();
    if (QWidget* focus = dialog->focusWidget()) {
      seen->FocusName = focus->objectName();
      if (auto* b = qobject_cast<QAbstractButton*>(focus)) seen->FocusText = b->text();
      if (auto* e = qobject_cast<QLineEdit*>(focus)) seen->FocusText = e->text();
    }
    if (prepare) prepare(dialog);
    QWidget* focus = dialog->focusWidget();
    QPointer<QWidget> guard(dialog);
    switch (act) {
      case TAct::Enter: PressKey(focus != nullptr ? focus : dialog, Qt::Key_Return); break;
      case TAct::Escape: PressKey(focus != nullptr ? focus : dialog, Qt::Key_Escape); break;
      case TAct::Close: dialog->close(); break;
    }
    if (guard && guard->isVisible()) {
      seen->StayedOpen = true;
      if (auto* d = qobject_cast<QDialog*>(guard.data())) d->done(QDialog::Rejected);
    }
  });
  return seen;
}

void ClickButton(QWidget* dialog, const QString& text) {
  for (auto* b : dialog->findChildren<QAbstractButton*>()) {
    if (b->text() == text) {
      b->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << text.toStdString();
}

// A `prepare` step that types `text` into the line named `name` (and, with `focus`, moves there first).
std::function<void(QWidget*)> TypeInto(const char* name, const QString& text, bool focus = false) {
  return [name = QString::fromLatin1(name), text, focus](QWidget* dialog) {
    auto* line = dialog->findChild<QLineEdit*>(name);
    if (line == nullptr) {
      ADD_FAILURE() << "no line " << name.toStdString();
      return;
    }
    if (focus) line->setFocus();
    line->setText(text);
  };
}

// The dialog showed and the act ended it.
void ExpectShownAndEnded(const TSeen& seen) {
  EXPECT_TRUE(seen.Shown);
  EXPECT_FALSE(seen.StayedOpen);
}

const TAct kActs[] = {TAct::Enter, TAct::Escape, TAct::Close};

}  // namespace

TEST(QtQuestionDialog, OpensWithNeFocusedAndEveryWayOutButAnoAnswersNo) {
  ui::TQtInteraction qt;
  for (bool withAll : {false, true}) {
    for (TAct act : kActs) {
      SCOPED_TRACE(std::string(ActName(act)) + (withAll ? ", with the all-buttons" : ""));
      auto seen = OnNextDialog(act);
      const ui::TAnswer answer = qt.AskYesNoAll("Přepsat soubor?", "Dotaz", withAll);
      ExpectShownAndEnded(*seen);
      EXPECT_EQ(seen->Title.toStdString(), "Dotaz");
      EXPECT_EQ(seen->FocusText.toStdString(), "Ne");
      const QStringList buttons = withAll ? QStringList{"Ano", "Ne", "Ano všem", "Ne všem"} : QStringList{"Ano", "Ne"};
      EXPECT_EQ(seen->Buttons, buttons);
      // Enter presses the focused "Ne"; Escape and the close button leave without an answer, which
      // the question's callers read as no.
      EXPECT_EQ(answer, act == TAct::Enter ? ui::TAnswer::No : ui::TAnswer::Cancel);
    }
  }
}

TEST(QtQuestionDialog, EachButtonGivesItsAnswer) {
  ui::TQtInteraction qt;
  const std::pair<const char*, ui::TAnswer> cases[] = {{"Ano", ui::TAnswer::Yes},
                                                       {"Ne", ui::TAnswer::No},
                                                       {"Ano všem", ui::TAnswer::YesToAll},
                                                       {"Ne všem", ui::TAnswer::NoToAll}};
  for (const auto& [button, want] : cases) {
    SCOPED_TRACE(button);
    QTimer::singleShot(0, [b = QString::fromUtf8(button)] {
      if (QWidget* d = QApplication::activeModalWidget()) ClickButton(d, b);
    });
    EXPECT_EQ(qt.AskYesNoAll("Smazat?", {}, true), want);
  }
}

TEST(QtTextPrompt, IsTitledByItsPromptAplikujStornoAndTheFieldFocused) {
  ui::TQtInteraction qt;
  for (TAct act : kActs) {
    SCOPED_TRACE(ActName(act));
    auto seen = OnNextDialog(act, TypeInto("Edit1", QStringLiteral("Lesy Žďár")));
    const auto text = qt.AskText("Název celku:", "LHC", {});
    ExpectShownAndEnded(*seen);
    // Without a caption of its own the window says what it asks.
    EXPECT_EQ(seen->Title.toStdString(), "Název celku");
    EXPECT_EQ(seen->Buttons, (QStringList{"Aplikuj", "Storno"}));
    EXPECT_EQ(seen->FocusName.toStdString(), "Edit1");
    if (act == TAct::Enter) {
      EXPECT_EQ(text, std::optional<std::string>("Lesy Žďár"));
    } else {
      EXPECT_EQ(text, std::nullopt);
    }
  }
}

TEST(QtTextPrompt, OpensWithTheInitialTextAndStornoCancels) {
  ui::TQtInteraction qt;
  auto seen = OnNextDialog(TAct::Enter);
  EXPECT_EQ(qt.AskText("Název:", "LHC Žďár", {}), std::optional<std::string>("LHC Žďár"));
  EXPECT_EQ(seen->FocusText.toStdString(), "LHC Žďár");

  QTimer::singleShot(0, [] {
    if (QWidget* d = QApplication::activeModalWidget()) ClickButton(d, QStringLiteral("Storno"));
  });
  EXPECT_EQ(qt.AskText("Název:", "LHC", {}), std::nullopt);
}

TEST(QtYesNoBox, EscapeAndTheCloseButtonAnswerNo) {
  ui::TQtInteraction qt;
  for (TAct act : {TAct::Escape, TAct::Close}) {
    SCOPED_TRACE(ActName(act));
    auto seen = OnNextDialog(act);
    EXPECT_FALSE(qt.AskYesNo("Obsah souboru byl změněn ... uložit?", "Dialog"));
    ExpectShownAndEnded(*seen);
    EXPECT_EQ(seen->Title.toStdString(), "Dialog");
  }
  // Enter presses the focused button and answers what it says.
  auto seen = OnNextDialog(TAct::Enter);
  const bool answer = qt.AskYesNo("Uložit?", "Dialog");
  ExpectShownAndEnded(*seen);
  ASSERT_TRUE(seen->FocusText == QStringLiteral("Ano") || seen->FocusText == QStringLiteral("Ne"))
      << seen->FocusText.toStdString();
  EXPECT_EQ(answer, seen->FocusText == QStringLiteral("Ano"));
}

// A question whose "Ano" gives something up has "Ne" as its default: Enter answers no, and "Ano" must
// be pressed. The plain question keeps "Ano" as its default.
TEST(QtYesNoBox, TheDefaultButtonIsNeWhereAskedAndAnoOtherwise) {
  ui::TQtInteraction qt;
  for (const bool vychoziNe : {true, false}) {
    SCOPED_TRACE(vychoziNe ? "default Ne" : "default Ano");
    const auto zeptej = [&] { return vychoziNe ? qt.AskYesNoDefaultNo("Pokračovat?", "Dotaz") : qt.AskYesNo("Pokračovat?", "Dotaz"); };
    auto seen = OnNextDialog(TAct::Enter);
    const bool answer = zeptej();
    ExpectShownAndEnded(*seen);
    EXPECT_EQ(seen->FocusText.toStdString(), vychoziNe ? "Ne" : "Ano");
    EXPECT_EQ(answer, !vychoziNe);
    for (const char* tlacitko : {"Ano", "Ne"}) {
      QTimer::singleShot(0, [b = QString::fromUtf8(tlacitko)] {
        if (QWidget* d = QApplication::activeModalWidget()) ClickButton(d, b);
      });
      EXPECT_EQ(zeptej(), std::string(tlacitko) == "Ano") << tlacitko;
    }
  }
}

TEST(QtMessageBox, EnterEscapeAndTheCloseButtonEachEndIt) {
  ui::TQtInteraction qt;
  for (TAct act : kActs) {
    SCOPED_TRACE(ActName(act));
    auto seen = OnNextDialog(act);
    qt.ShowMessage("Operace provedena.", ui::TMessageKind::Information, "Zpráva");
    ExpectShownAndEnded(*seen);
    EXPECT_EQ(seen->Title.toStdString(), "Zpráva");
    EXPECT_EQ(seen->FocusText.toStdString(), "OK");
  }
}

TEST(QtLoginForm, EnterConfirmsEscapeAndTheCloseButtonCancel) {
  ui::TQtInteraction qt;
  for (TAct act : kActs) {
    SCOPED_TRACE(ActName(act));
    auto seen = OnNextDialog(act, TypeInto("EPassword", QStringLiteral("heslo")));
    const auto answer = qt.AskLogin("LHP", "LHP");
    ExpectShownAndEnded(*seen);
    EXPECT_EQ(seen->Title.toStdString(), "Vyběr database LHP :");
    EXPECT_EQ(seen->FocusName.toStdString(), "EAlias");
    if (act == TAct::Enter) {
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->Alias, "LHP");
      EXPECT_EQ(answer->Password, "heslo");
    } else {
      EXPECT_FALSE(answer);
    }
  }
}

TEST(QtFileDialogs, EnterTakesTheTypedNameEscapeAndTheCloseButtonCancel) {
  ui::TQtInteraction qt;
  test::TTestFolder folder;
  std::filesystem::create_directories(folder / "data");
  std::ofstream(folder / "data" / "ps.db") << "x";
  const std::string start = (folder / "data").string();
  for (TAct act : kActs) {
    SCOPED_TRACE(ActName(act));
    auto seen = OnNextDialog(act, TypeInto("fileNameEdit", QStringLiteral("ps.db"), true));
    const auto opened = qt.ChooseFile("Otevřít tabulku", start, {{"Paradox tabulky", "*.db"}}, false);
    ExpectShownAndEnded(*seen);
    EXPECT_EQ(seen->Title.toStdString(), "Otevřít tabulku");
    EXPECT_EQ(seen->FocusName.toStdString(), "fileNameEdit");
    if (act == TAct::Enter) {
      ASSERT_TRUE(opened);
      EXPECT_TRUE(std::filesystem::equivalent(*opened, folder / "data" / "ps.db"));
    } else {
      EXPECT_FALSE(opened);
    }

    auto seenSave = OnNextDialog(act, TypeInto("fileNameEdit", QStringLiteral("novy.db"), true));
    const auto saved = qt.ChooseFile("Uložit tabulku", start, {{"Paradox tabulky", "*.db"}}, true);
    ExpectShownAndEnded(*seenSave);
    if (act == TAct::Enter) {
      ASSERT_TRUE(saved);
      EXPECT_EQ(std::filesystem::path(*saved).filename(), "novy.db");
    } else {
      EXPECT_FALSE(saved);
    }

    auto seenFolder = OnNextDialog(act);
    const auto chosen = qt.ChooseFolder("Vyberte adresář", start);
    ExpectShownAndEnded(*seenFolder);
    if (act == TAct::Enter) {
      ASSERT_TRUE(chosen);
      EXPECT_TRUE(std::filesystem::equivalent(*chosen, folder / "data"));
    } else {
      EXPECT_FALSE(chosen);
    }
  }
}

TEST(QtChoiceDialog, OffersTheCallersButtonsAndAnswersTheNameOfThePressedOne) {
  ui::TQtInteraction qt;
  const std::vector<ui::TChoiceButton> buttons = {{"ButBezZal", "Původní zdroj smazat"},
                                                  {"ButZal1", "Původní zdroj ponechat v \"C:\\data(1)\""}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.Name);
    QTimer::singleShot(0, [caption = QString::fromUtf8(b.Caption.c_str())] {
      if (QWidget* d = QApplication::activeModalWidget()) ClickButton(d, caption);
    });
    EXPECT_EQ(qt.AskChoice("Převedená data jsou v adresáři:", buttons, "Dotaz na zálohování"),
              std::optional<std::string>(b.Name));
  }
  // Enter presses no button for the user (the question stays); Escape and the close button end it
  // without an answer.
  for (TAct act : kActs) {
    SCOPED_TRACE(ActName(act));
    auto seen = OnNextDialog(act);
    const auto answer = qt.AskChoice("Převedená data jsou v adresáři:", buttons, "Dotaz na zálohování");
    EXPECT_TRUE(seen->Shown);
    EXPECT_EQ(seen->Title.toStdString(), "Dotaz na zálohování");
    EXPECT_EQ(seen->Buttons, (QStringList{"Původní zdroj smazat", "Původní zdroj ponechat v \"C:\\data(1)\""}));
    EXPECT_EQ(seen->StayedOpen, act == TAct::Enter);
    EXPECT_EQ(answer, std::nullopt);
  }
}

// A question whose caller names a default button: it has the focus and Return presses it, also when
// the user has moved to another button first (Return never presses the button that merely has the focus).
TEST(QtChoiceDialog, ReturnPressesTheCallersDefaultButton) {
  ui::TQtInteraction qt;
  const std::vector<ui::TChoiceButton> buttons = {{"ButNahradit", "Nahradit uložená oddělení"},
                                                  {"ButPreskocit", "Ponechat uložená, tato přeskočit", true},
                                                  {"ButZastavit", "Zastavit import (nic se nezapíše)"}};
  for (const bool jinamKliknuto : {false, true}) {
    SCOPED_TRACE(jinamKliknuto ? "focus moved to the first button" : "as opened");
    auto seen = OnNextDialog(TAct::Enter, [jinamKliknuto](QWidget* dialog) {
      if (jinamKliknuto) dialog->findChild<QPushButton*>(QStringLiteral("ButNahradit"))->setFocus();
    });
    const auto answer = qt.AskChoice("Cílová data už obsahují oddělení 1.", buttons, "Oddělení už existuje");
    ExpectShownAndEnded(*seen);
    EXPECT_EQ(seen->FocusName.toStdString(), "ButPreskocit");
    EXPECT_EQ(answer, std::optional<std::string>("ButPreskocit"));
  }
}

// A file dialog opens in the folder stored for its kind of file when this system has it, else in the
// user's home; a stored Windows path such as "C:\" is never typed into the name field.
TEST(QtFileDialogs, OpenInTheStoredFolderOrTheHomeFolderWithNothingTyped) {
  ui::TQtInteraction qt;
  test::TTestFolder folder;
  std::filesystem::create_directories(folder / "vety");
  std::ofstream(folder / "vety" / "lhp.14v") << "x";
  const std::string stored = (folder / "vety").string();
  struct TPripad {
    std::string Start;
    QString Slozka;
  };
  const TPripad cases[] = {{"C:\\", QDir::homePath()},
                           {"C:\\data\\stare", QDir::homePath()},
                           {"", QDir::homePath()},
                           {stored, QString::fromStdString(stored)},
                           {(folder / "vety" / "lhp.14v").string(), QString::fromStdString(stored)}};
  for (const TPripad& c : cases) {
    SCOPED_TRACE(c.Start);
    for (bool save : {false, true}) {
      QString slozka, jmeno;
      QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (d == nullptr) return;
        slozka = d->directory().absolutePath();
        if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) jmeno = e->text();
        d->reject();
      });
      EXPECT_FALSE(qt.ChooseFile("Vyhledej  soubor starých dat LHP.", c.Start, {{"Věty LHP 160", "*.*v"}}, save));
      EXPECT_EQ(QDir(slozka).canonicalPath(), QDir(c.Slozka).canonicalPath());
      EXPECT_FALSE(jmeno.contains(QLatin1Char('\\'))) << jmeno.toStdString();
      EXPECT_FALSE(jmeno.contains(QLatin1Char(':'))) << jmeno.toStdString();
    }
  }
}

// A question whose further buttons the caller names shows those and no others.
TEST(QtQuestionDialog, ShowsOnlyTheFurtherButtonsTheCallerNames) {
  ui::TQtInteraction qt;
  struct TPripad {
    const char* Ano;
    const char* Ne;
    QStringList Tlacitka;
  };
  for (const TPripad& c : {TPripad{"ukončit", "", {"Ano", "Ne", "ukončit"}},
                           TPripad{"", "Ne všem", {"Ano", "Ne", "Ne všem"}},
                           TPripad{"", "", {"Ano", "Ne"}}}) {
    SCOPED_TRACE(c.Tlacitka.join(',').toStdString());
    QStringList videno;
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (d == nullptr) return;
      for (auto* b : d->findChildren<QPushButton*>()) videno << b->text();
      ClickButton(d, c.Tlacitka.back());
    });
    const ui::TAnswer a = qt.AskYesNoNamed("Vymazat všechna data ze zdroje ?", "Dotaz na úplné vymazání zdroje", c.Ano, c.Ne);
    EXPECT_EQ(videno, c.Tlacitka);
    EXPECT_EQ(a, *c.Ano != '\0' ? ui::TAnswer::YesToAll : *c.Ne != '\0' ? ui::TAnswer::NoToAll : ui::TAnswer::No);
  }
}

}  // namespace dozizi::ui::qtdialogs_test
