/*
 * Checks the yes/no question against a scripted user, whose expected questions are met in order,
 * each with its prepared answer.
 */
#include "framework/anonedialog.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace dozizi::framework::anonedialog_test {

TEST(AskYesNo, AnswersWhatTheUserPressed) {
  dozizi::test::TScriptedUi ui;
  // The expected text is just a part of the question asked, "Smazat data?".
  ui.ExpectYesNo("Smazat", true).ExpectYesNo("Smazat", false);
  EXPECT_TRUE(framework::AskYesNo("Smazat data?"));
  EXPECT_FALSE(framework::AskYesNo("Smazat data?"));
}

TEST(TAnoNeDialog, EachTextWriteAddsALine) {
  dozizi::test::TScriptedUi ui;
  ui.ExpectYesNo("prvni\ndruhy", true);
  framework::TAnoNeDialog d;
  d.SetText("prvni");
  d.SetText("druhy");
  EXPECT_EQ(d.ShowModal(), framework::TAnoNeDialog::mrYes);
}

}  // namespace dozizi::framework::anonedialog_test
