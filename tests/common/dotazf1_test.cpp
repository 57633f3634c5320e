/*
 * Drives the yes/no dialog with scripted answers and checks what it leaves in its two result
 * fields, then checks the answers kept for all later questions. The dialog turns one of five
 * answers into a decision and a flag for "all". The kept answers live outside any one dialog under
 * a text key, so tests that use them clear them before and after.
 */
#include "common/dotazf1.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace dozizi::common::dotazf1_test {

namespace {

struct AnswerCase {
  const char* name;
  ui::TAnswer answer;
  bool odpoved;
  bool vsem;
};
class TdotazF1Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TdotazF1Answers, SetTheAnswerFields) {
  test::TScriptedUi ui;
  // The script is given a piece of the question text, and must be set up before the dialog is
  // shown.
  ui.ExpectYesNoAll("Přepsat", GetParam().answer);
  TdotazF1 d;
  d.Caption = "Dotaz";
  d.Label1 = "Přepsat soubor?";
  d.ShowAllButtons();
  d.ShowModal();
  EXPECT_EQ(d.odpoved, GetParam().odpoved);
  EXPECT_EQ(d.vsem, GetParam().vsem);
}

// The two flags are independent: odpoved is the decision, vsem whether it holds for all. Closing
// the window counts as a plain No, never as an answer for all.
const AnswerCase kAnswers[] = {
    {"ano", ui::TAnswer::Yes, true, false},
    {"ne", ui::TAnswer::No, false, false},
    {"ano_vsem", ui::TAnswer::YesToAll, true, true},
    {"ne_vsem", ui::TAnswer::NoToAll, false, true},
    {"closed_by_window_button", ui::TAnswer::Cancel, false, false},
};
INSTANTIATE_TEST_SUITE_P(Dialogs, TdotazF1Answers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// The kept answers outlast a single test in the same process, so each test starts and ends without
// them.
class AnswersForAllTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetAnswersForAll(); }
  void TearDown() override { ForgetAnswersForAll(); }
};

}  // namespace

// Reuses one dialog object: vsem is true after the first showing and must not survive into the
// second, where the answer is a plain No.
TEST(TdotazF1, ShownTwiceStartsEachTimeWithBothAnswersFalse) {
  test::TScriptedUi ui;
  ui.ExpectYesNoAll("Smazat", ui::TAnswer::YesToAll).ExpectYesNoAll("Smazat", ui::TAnswer::No);
  TdotazF1 d;
  d.Label1 = "Smazat?";
  d.ShowAllButtons();
  EXPECT_TRUE(d.ShowModal());
  EXPECT_TRUE(d.vsem);
  EXPECT_FALSE(d.ShowModal());
  EXPECT_FALSE(d.vsem);
}

TEST(TdotazF1, JoinsTheNonBlankLabelsIntoTheQuestion) {
  test::TScriptedUi ui;
  ui.ExpectYesNoAll("první\ndruhý", ui::TAnswer::Yes);
  TdotazF1 d;
  d.Label1 = "první";
  d.Label2 = "druhý";   // Label3 keeps its seven spaces and is left out
  EXPECT_TRUE(d.ShowModal());
}

TEST_F(AnswersForAllTest, AnAnswerForAllStopsTheQuestionsForTheRestOfTheRun) {
  test::TScriptedUi ui;
  // One question is scripted for two calls; the second must be answered from what is kept under
  // the key, whatever its text says.
  ui.ExpectYesNoAll("Přepsat", ui::TAnswer::NoToAll);
  EXPECT_FALSE(AskYesNoForAll("prepis", "Přepsat A?"));
  EXPECT_FALSE(AskYesNoForAll("prepis", "Přepsat B?"));   // not asked again
  // The result is an optional: false means a kept No, which differs from nullopt, where nothing is
  // kept.
  EXPECT_EQ(AnswerForAll("prepis"), false);
  EXPECT_EQ(AnswerForAll("jiny"), std::nullopt);
}

TEST_F(AnswersForAllTest, APlainAnswerIsNotKept) {
  test::TScriptedUi ui;
  // Two questions serve three calls. The plain Yes to A is not kept, so B is asked; its Yes for
  // all then answers C.
  ui.ExpectYesNoAll("Přepsat", ui::TAnswer::Yes).ExpectYesNoAll("Přepsat", ui::TAnswer::YesToAll);
  EXPECT_TRUE(AskYesNoForAll("prepis", "Přepsat A?"));
  EXPECT_TRUE(AskYesNoForAll("prepis", "Přepsat B?"));
  EXPECT_TRUE(AskYesNoForAll("prepis", "Přepsat C?"));
  ForgetAnswersForAll();
  EXPECT_EQ(AnswerForAll("prepis"), std::nullopt);
}

}  // namespace dozizi::common::dotazf1_test
