// dotazf1.h — the yes/no question of up to three lines, with "Ano všem" / "Ne všem", and the answers
// kept "for all" for the rest of the program run.
//
// TdotazF1 is filled by its caller, shown modally through the user-interaction seam
// (ui::Ui().AskYesNoAll) and read: `odpoved` (yes) and `vsem` (the answer holds for all following
// cases). It keeps nothing after it is closed. A caller that offers the two "všem" buttons keeps the
// answer for the rest of the run in the one store below, under a key of its own; ForgetAnswersForAll
// empties that store (tests start clean with it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dozizi::common {

class TdotazF1 {
 public:
  std::string Caption;
  std::string Label1;
  std::string Label2;
  std::string Label3 = "       ";
  bool ButAnoVsemVisible = false;   // "Ano všem" and "Ne všem" are shown only when the caller asks
  bool ButNeVsemVisible = false;
  // Their captions (a caller may give the third button another meaning: "ukončit").
  std::string ButAnoVsemCaption = "Ano všem";
  std::string ButNeVsemCaption = "Ne všem";

  bool odpoved = false;
  bool vsem = false;

  // Shows both "všem" buttons.
  void ShowAllButtons() { ButAnoVsemVisible = ButNeVsemVisible = true; }

  // Clears both answers, asks, sets them from the button pressed ("Ano", "Ne", "Ano všem", "Ne všem";
  // closing the window answers no, not for all) and lets pending window events run. Returns odpoved.
  bool ShowModal();
};

// The answer given "for all" under `key` in this run, if any.
std::optional<bool> AnswerForAll(std::string_view key);
void SetAnswerForAll(std::string_view key, bool answer);
void ForgetAnswersForAll();
// Forgets the answer for all under `key` only: the next case asks again.
void ForgetAnswerForAll(std::string_view key);

// Answers from the store when `key` holds an answer for all; otherwise asks with all four buttons and
// stores the answer when it was given for all.
bool AskYesNoForAll(std::string_view key, const std::string& question, const std::string& caption = {});

}  // namespace dozizi::common
