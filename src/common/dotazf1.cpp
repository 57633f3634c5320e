// dotazf1.cpp — the four-button question and the answers kept for all.
#include "common/dotazf1.h"

#include <map>

#include "common/texthelpers.h"
#include "platform/ui/interaction.h"

namespace dozizi::common {
namespace {

// Puts a yes/no question to the user and keeps answers given for all cases in one map that lives
// until the program ends. AskYesNoForAll looks in the map first and builds a TdotazF1 only when
// the key has no answer. ShowModal turns the pressed button into odpoved and vsem, and a set vsem
// is what brings the answer into the map.
std::map<std::string, bool, std::less<>>& AnswersForAll() {
  static std::map<std::string, bool, std::less<>> answers;
  return answers;
}

}  // namespace

bool TdotazF1::ShowModal() {
  odpoved = false;
  vsem = false;
  std::string question;
  for (const std::string* line : {&Label1, &Label2, &Label3}) {
    if (Trimmed(*line).empty()) continue;
    if (!question.empty()) question += "\n";
    question += *line;
  }
  const ui::TAnswer answer = ui::Ui().AskYesNoNamed(question, Caption, ButAnoVsemVisible ? ButAnoVsemCaption : "",
                                                     ButNeVsemVisible ? ButNeVsemCaption : "");
  switch (answer) {
    case ui::TAnswer::Yes:
      odpoved = true;
      break;
    // A for-all answer counts only when its button was offered; with the button hidden, both
    // fields stay false, a plain no.
    case ui::TAnswer::YesToAll:
      odpoved = ButAnoVsemVisible;
      vsem = ButAnoVsemVisible;
      break;
    case ui::TAnswer::NoToAll:
      vsem = ButNeVsemVisible;
      break;
    case ui::TAnswer::No:
    case ui::TAnswer::Cancel:
      break;
  }
  ui::Ui().ProcessEvents();
  return odpoved;
}

std::optional<bool> AnswerForAll(std::string_view key) {
  const auto& answers = AnswersForAll();
  const auto it = answers.find(key);
  if (it == answers.end()) return std::nullopt;
  return it->second;
}

void SetAnswerForAll(std::string_view key, bool answer) { AnswersForAll()[std::string(key)] = answer; }

void ForgetAnswersForAll() { AnswersForAll().clear(); }

void ForgetAnswerForAll(std::string_view key) {
  // Found through std::less<> without building a std::string, then erased by iterator; an unknown
  // key changes nothing.
  const auto it = AnswersForAll().find(key);
  if (it != AnswersForAll().end()) AnswersForAll().erase(it);
}

bool AskYesNoForAll(std::string_view key, const std::string& question, const std::string& caption) {
  if (const auto kept = AnswerForAll(key)) return *kept;
  TdotazF1 dialog;
  dialog.Caption = caption;
  dialog.Label1 = question;
  dialog.ShowAllButtons();
  dialog.ShowModal();
  // A plain yes or no is not stored, so the next call with this key asks again.
  if (dialog.vsem) SetAnswerForAll(key, dialog.odpoved);
  return dialog.odpoved;
}

}  // namespace dozizi::common
