// scripted_ui.cpp — scripted answers for the user-interaction seam in tests.
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <utility>

namespace dozizi::test {
namespace {
// Plays the user for code under test: the Expect methods append steps to one queue, and each
// question method takes the front step through Next and turns it into its own answer type. Next is
// where a wrong or surplus question fails the test. Messages and status texts are recorded on the
// way, and a status text can also request a stop, run a hook or go on to another seam. Steps must
// be queued before the question comes. KindName is indexed by the value of TKind, so its names
// must keep the order of that enum.
const char* KindName(int k) {
  static const char* names[] = {"yes/no question", "yes/no/all question", "text input", "folder choice",
                                "file choice", "message", "login form", "question with buttons",
                                "data-source picker", "table window"};
  return names[k];
}
}  // namespace

TScriptedUi::TScriptedUi() {
  ui::Install(this);
  ui::ResetRowMessages();
}

// The seam is uninstalled before the queue is examined. A stop asked for by StopAtStatus or a row
// message is held in ui and not in this object, so it is cleared here, or it would outlast the
// script. ADD_FAILURE does not abort, so each step left over gets its own report.
TScriptedUi::~TScriptedUi() {
  ui::Install(nullptr);
  ui::ClearStopRequest();
  for (const auto& step : FQueue) {
    if (!step.QuestionKind.empty())
      ADD_FAILURE() << "expected question of the kind \"" << step.QuestionKind << "\" was never asked";
    else
      ADD_FAILURE() << "expected " << KindName(static_cast<int>(step.Kind)) << " containing \"" << step.TextPart
                    << "\" was never asked";
  }
}

// The braces fill TStep by position: Kind, TextPart, Bool, Answer, Text, Login. The members after
// Login keep their defaults, so a new member belongs at the end of the struct.
TScriptedUi& TScriptedUi::ExpectYesNo(std::string textPart, bool answer) {
  FQueue.push_back({TKind::YesNo, std::move(textPart), answer, {}, {}, {}});
  return *this;
}
TScriptedUi& TScriptedUi::ExpectYesNoAll(std::string textPart, ui::TAnswer answer) {
  FQueue.push_back({TKind::YesNoAll, std::move(textPart), false, answer, {}, {}});
  return *this;
}
// The YesNoAll stored here serves only as a filler: once QuestionKind is set, Next compares that
// and ignores Kind and TextPart. The No put in for a missing answer is not returned either, since
// Refuse makes the asking method throw first.
TScriptedUi& TScriptedUi::ExpectQuestionOfKind(std::string_view kind, std::optional<ui::TAnswer> answer) {
  TStep step{TKind::YesNoAll, "", false, answer.value_or(ui::TAnswer::No), {}, {}};
  step.QuestionKind = std::string(kind);
  step.Refuse = !answer.has_value();
  FQueue.push_back(std::move(step));
  return *this;
}
TScriptedUi& TScriptedUi::ExpectText(std::string textPart, std::optional<std::string> answer) {
  FQueue.push_back({TKind::Text, std::move(textPart), false, {}, std::move(answer), {}});
  return *this;
}
TScriptedUi& TScriptedUi::ExpectFolder(std::string captionPart, std::optional<std::string> answer) {
  FQueue.push_back({TKind::Folder, std::move(captionPart), false, {}, std::move(answer), {}});
  return *this;
}
TScriptedUi& TScriptedUi::ExpectFile(std::string captionPart, std::optional<std::string> answer) {
  FQueue.push_back({TKind::File, std::move(captionPart), false, {}, std::move(answer), {}});
  return *this;
}
// The text part stays empty, and an empty string is found in any text, so the step fits a login
// for whichever alias asks.
TScriptedUi& TScriptedUi::ExpectLogin(std::optional<ui::TLoginAnswer> answer) {
  FQueue.push_back({TKind::Login, {}, false, {}, {}, std::move(answer)});
  return *this;
}

TScriptedUi& TScriptedUi::ExpectChoice(std::string textPart, std::optional<std::string> buttonName) {
  FQueue.push_back({TKind::Choice, std::move(textPart), false, {}, std::move(buttonName), {}});
  return *this;
}

TScriptedUi& TScriptedUi::ExpectSource(std::string captionPart, std::string answer) {
  FQueue.push_back({TKind::Source, std::move(captionPart), false, {}, std::move(answer), {}});
  return *this;
}

std::string TScriptedUi::ChooseSource(const ui::TSourceQuestion& question) {
  FSourceQuestions.push_back(question);
  if (FShowSourcePicker) return TUserInteraction::ChooseSource(question);
  // The plain question expected answers as it would without a picker.
  if (NextKind() == TKind::Folder || NextKind() == TKind::File) {
    // NextKind only looks at the queue; the step is taken, and its caption checked, inside
    // ChooseFile or ChooseFolder. ChooseFile also adds the start folder to FileStarts().
    const std::optional<std::string> volba = NextKind() == TKind::File
                                                 ? ChooseFile(question.Caption, question.Start, {}, false)
                                                 : ChooseFolder(question.Caption, question.Start);
    return volba ? *volba : std::string(ui::kNicSeNevybralo);
  }
  auto step = Next(TKind::Source, question.Caption);
  return step && step->Text ? *step->Text : std::string(ui::kNicSeNevybralo);
}

TScriptedUi& TScriptedUi::ExpectSourceFiles(std::string captionPart, std::vector<std::string> files) {
  // True in Bool marks a step that carries a file list, which tells it from the single answer of
  // ExpectSource under the same kind. ChooseSource reads only Text, so given this step it reports
  // that nothing was chosen.
  TStep step{TKind::Source, std::move(captionPart), true, {}, {}, {}};
  step.Files = std::move(files);
  FQueue.push_back(std::move(step));
  return *this;
}

TScriptedUi& TScriptedUi::ExpectTable(std::string labelPart, std::optional<ui::TTableRows> rows) {
  TStep step{TKind::Table, std::move(labelPart), false, {}, {}, {}};
  step.Rows = std::move(rows);
  FQueue.push_back(std::move(step));
  return *this;
}

std::vector<std::string> TScriptedUi::ChooseSourceFiles(const ui::TSourceQuestion& question) {
  // A copy is changed, so that SourceQuestions() shows the question as a file question with
  // multiple selection even when the caller left those flags unset.
  ui::TSourceQuestion files = question;
  files.Soubor = files.MultiSelect = true;
  FSourceQuestions.push_back(files);
  if (FShowSourcePicker) return TUserInteraction::ChooseSourceFiles(files);
  if (NextKind() == TKind::File) {
    const std::optional<std::string> volba = ChooseFile(question.Caption, question.Start, {}, false);
    return volba ? std::vector<std::string>{*volba} : std::vector<std::string>{};
  }
  auto step = Next(TKind::Source, question.Caption);
  if (!step) return {};
  // A step of a single answer gives that one file.
  if (!step->Bool) return step->Text && *step->Text != ui::kNicSeNevybralo ? std::vector<std::string>{*step->Text}
                                                                          : std::vector<std::string>{};
  return step->Files;
}

TScriptedUi& TScriptedUi::ExpectTableIn(std::string labelPart, ui::TUserInteraction& window) {
  TStep step{TKind::Table, std::move(labelPart), false, {}, {}, {}};
  // Only the address is kept: the window must live until the table question has been asked.
  step.Window = &window;
  FQueue.push_back(std::move(step));
  return *this;
}

std::optional<ui::TTableRows> TScriptedUi::EditTable(const ui::TTableQuestion& question) {
  FTableQuestions.push_back(question);
  auto step = Next(TKind::Table, question.Label);
  if (!step) return std::nullopt;
  return step->Window != nullptr ? step->Window->EditTable(question) : step->Rows;
}

TScriptedUi& TScriptedUi::ExpectMessage(std::string textPart) {
  // This switches checking on for the rest of the object's life. From then on each message must
  // match the front step, so one that appears while a question is next in the queue fails the
  // test.
  FCheckMessages = true;
  FQueue.push_back({TKind::Message, std::move(textPart), false, {}, {}, {}});
  return *this;
}

TScriptedUi& TScriptedUi::ExpectRowMessage(std::string textPart, bool hideFurther, bool stop) {
  FCheckMessages = true;
  // The wish to hide further messages travels in Bool, which ShowRowMessage returns to its caller.
  TStep step{TKind::Message, std::move(textPart), hideFurther, {}, {}, {}};
  step.Stop = stop;
  FQueue.push_back(std::move(step));
  return *this;
}

std::optional<TScriptedUi::TStep> TScriptedUi::Next(TKind kind, const std::string& text) {
  // A step of a question's kind takes a yes/no or yes/no/all question asked under that kind.
  const auto shoda = [&](const TStep& s) {
    if (s.QuestionKind.empty()) return s.Kind == kind && text.find(s.TextPart) != std::string::npos;
    return (kind == TKind::YesNo || kind == TKind::YesNoAll) && ui::CurrentQuestionKind() == s.QuestionKind;
  };
  // A mismatch leaves the front step in place. With a folder "A" and then a yes/no "B" expected,
  // asking "B" first fails and returns nullopt, yet a later question for folder "A" is still
  // answered, and "B" after it.
  if (FQueue.empty() || !shoda(FQueue.front())) {
    ADD_FAILURE() << "unexpected " << KindName(static_cast<int>(kind)) << ": \"" << text << "\""
                  << (FQueue.empty() ? std::string(" (nothing more was expected)")
                                     : !FQueue.front().QuestionKind.empty()
                                         ? " (expected a question of the kind \"" + FQueue.front().QuestionKind + "\")"
                                         : " (expected " + std::string(KindName(static_cast<int>(FQueue.front().Kind))) +
                                               " containing \"" + FQueue.front().TextPart + "\")");
    return std::nullopt;
  }
  // Copied before pop_front, which destroys the element that front() refers to.
  TStep step = FQueue.front();
  FQueue.pop_front();
  return step;
}

void TScriptedUi::ShowMessage(const std::string& text, ui::TMessageKind kind, const std::string&) {
  const bool okno = FBoxesRunEvents && FForward != nullptr;
  if (okno) FForward->FlushStatus();
  // Text and kind are pushed together, here and in ShowRowMessage, so that an index means the same
  // message in Messages() and MessageKinds().
  FMessages.push_back(text);
  FMessageKinds.push_back(kind);
  if (FCheckMessages) Next(TKind::Message, text);
  if (okno) FForward->ProcessPendingEvents();
}

bool TScriptedUi::ShowRowMessage(const std::string& text, ui::TMessageKind kind) {
  FMessages.push_back(text);
  FMessageKinds.push_back(kind);
  FRowMessages.push_back(text);
  if (!FCheckMessages) return false;
  const auto step = Next(TKind::Message, text);
  if (!step) return false;
  // The stop is requested before returning, so the caller can already see it when it gets the
  // answer.
  if (step->Stop) ui::RequestStop();
  return step->Bool;
}

bool TScriptedUi::AskYesNo(const std::string& question, const std::string&) {
  auto step = Next(TKind::YesNo, question);
  if (step && step->Refuse) throw ui::EPrikazPrerusen("Neodpovězeno: " + question);
  // Steps matched by question kind hold their reply in Answer and leave Bool false, so they need
  // this line; steps from ExpectYesNo hold it in Bool.
  if (step && !step->QuestionKind.empty()) return step->Answer == ui::TAnswer::Yes || step->Answer == ui::TAnswer::YesToAll;
  return step && step->Bool;
}

bool TScriptedUi::AskYesNoDefaultNo(const std::string& question, const std::string& caption) {
  FDefaultNoQuestions.push_back(question);
  return AskYesNo(question, caption);
}

ui::TAnswer TScriptedUi::AskYesNoAll(const std::string& question, const std::string&, bool) {
  auto step = Next(TKind::YesNoAll, question);
  if (step && step->Refuse) throw ui::EPrikazPrerusen("Neodpovězeno: " + question);
  return step ? step->Answer : ui::TAnswer::No;
}

std::optional<std::string> TScriptedUi::AskText(const std::string& prompt, const std::string&, const std::string&) {
  auto step = Next(TKind::Text, prompt);
  // nullopt stands both for a scripted cancel and for a question that did not match; only the
  // latter has failed the test.
  return step ? step->Text : std::nullopt;
}

std::optional<std::string> TScriptedUi::ChooseFolder(const std::string& caption, const std::string&) {
  auto step = Next(TKind::Folder, caption);
  return step ? step->Text : std::nullopt;
}

std::optional<std::string> TScriptedUi::ChooseFile(const std::string& caption, const std::string& start,
                                                   const std::vector<ui::TFileFilter>&, bool) {
  FFileStarts.push_back(start);
  auto step = Next(TKind::File, caption);
  return step ? step->Text : std::nullopt;
}

std::optional<ui::TLoginAnswer> TScriptedUi::AskLogin(const std::string& alias, const std::string&) {
  auto step = Next(TKind::Login, alias);
  return step ? step->Login : std::nullopt;
}

TScriptedUi& TScriptedUi::StopAtStatus(std::string textPart) {
  // One text is held at a time, so a second call replaces the first, whereas AtStatus collects its
  // hooks.
  FStopAt = std::move(textPart);
  return *this;
}

TScriptedUi& TScriptedUi::AtStatus(std::string textPart, std::function<void()> action) {
  FAtStatus.emplace_back(std::move(textPart), std::move(action));
  return *this;
}

std::optional<std::string> TScriptedUi::AskChoice(const std::string& text, const std::vector<ui::TChoiceButton>& buttons,
                                                 const std::string&) {
  // Recorded before matching, so Choices() also holds the buttons of a question nobody expected.
  FChoices.push_back(buttons);
  auto step = Next(TKind::Choice, text);
  if (!step || !step->Text) return std::nullopt;
  // Button names are compared whole, unlike the question text, where a part is enough.
  for (const auto& b : buttons)
    if (b.Name == *step->Text) return b.Name;
  ADD_FAILURE() << "the question \"" << text << "\" offers no button named \"" << *step->Text << "\"";
  return std::nullopt;
}

void TScriptedUi::ShowStatus(const std::string& text) {
  ui::RememberStatus(text);
  if (FKeepsStatuses) FStatuses.push_back(text);
  if (FStopAt && text.find(*FStopAt) != std::string::npos) ui::RequestStop();
  for (auto& [part, action] : FAtStatus) {
    if (!action || text.find(part) == std::string::npos) continue;
    // The action is moved out and its slot emptied before it runs, so a status text shown from
    // inside the action cannot start it again. The action must not call AtStatus, since growing
    // the vector would invalidate this loop.
    const std::function<void()> run = std::move(action);
    action = nullptr;   // once
    run();
  }
  // Forwarded last, after any stop request and hooks for this text.
  if (FForward != nullptr) FForward->ShowStatus(text);
}

}  // namespace dozizi::test
