// scripted_ui.h — a user-interaction seam for tests that answers from a script.
//
// Each expectation names the kind of question and a piece of its text; questions must come in the
// order expected. Any question that was not expected, or asked out of order, fails the current test
// (ADD_FAILURE) and is answered "No" / cancelled. Messages and status texts are recorded; messages are
// never expected unless ExpectMessage was called, in which case they are checked in order too.
// Constructing one installs it; destroying it restores the silent seam and fails the test if expected
// questions were never asked.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/interaction.h"

namespace dozizi::test {

class TScriptedUi final : public ui::TUserInteraction {
 public:
  TScriptedUi();
  ~TScriptedUi() override;

  TScriptedUi& ExpectYesNo(std::string textPart, bool answer);
  TScriptedUi& ExpectYesNoAll(std::string textPart, ui::TAnswer answer);
  // A yes/no or yes/no/all question of the kind `kind` (ui::TQuestionKind), whatever its text, answered
  // by `answer` (a yes/no question takes Yes and YesToAll as "Ano"); nullopt: refused as the command
  // line refuses a question its options do not answer (ui::EPrikazPrerusen naming the question).
  TScriptedUi& ExpectQuestionOfKind(std::string_view kind, std::optional<ui::TAnswer> answer);
  TScriptedUi& ExpectText(std::string textPart, std::optional<std::string> answer);
  TScriptedUi& ExpectFolder(std::string captionPart, std::optional<std::string> answer);
  TScriptedUi& ExpectFile(std::string captionPart, std::optional<std::string> answer);
  TScriptedUi& ExpectLogin(std::optional<ui::TLoginAnswer> answer);
  // A question with named buttons, answered by the button of that name (nullopt: the window closed);
  // a name the question does not offer fails the test.
  TScriptedUi& ExpectChoice(std::string textPart, std::optional<std::string> buttonName);
  // The data-source picker (ChooseSource) with a caption holding `captionPart`, answered by `answer`
  // (a folder or file, "ALIAS", or "NicSeNevybralo"); the questions asked are kept in SourceQuestions().
  TScriptedUi& ExpectSource(std::string captionPart, std::string answer);
  // The data-source picker in multiple selection (ChooseSourceFiles), answered by these files (none:
  // left without choosing). A folder or file question expected (ExpectFolder, ExpectFile) answers the
  // picker too, as the plain questions answer it without a picker: one file, or the folder.
  TScriptedUi& ExpectSourceFiles(std::string captionPart, std::vector<std::string> files);
  // From now on the data-source questions are not answered from the script: the picker installed with
  // ui::InstallSourcePicker shows its window, which the test drives. They are still kept in
  // SourceQuestions().
  TScriptedUi& ShowSourcePicker() {
    FShowSourcePicker = true;
    return *this;
  }
  // The table window (EditTable) with a label holding `labelPart`, answered by `rows` as if typed and
  // confirmed with "OK" (nullopt: left without it); the questions asked are kept in TableQuestions().
  TScriptedUi& ExpectTable(std::string labelPart, std::optional<ui::TTableRows> rows);
  // The same question answered by another seam's window (the Qt one, in a test of the window).
  TScriptedUi& ExpectTableIn(std::string labelPart, ui::TUserInteraction& window);
  // Messages are only checked when at least one is expected; otherwise they are just recorded.
  TScriptedUi& ExpectMessage(std::string textPart);
  // A message of a row (ui::ReportRowMessage) expected in the order of the messages: the answer ticks
  // "Nezobrazovat další podobná hlášení" when `hideFurther` and presses the box's stop button when
  // `stop`. Unexpected row messages are recorded like messages and answered without either.
  TScriptedUi& ExpectRowMessage(std::string textPart, bool hideFurther, bool stop = false);
  // Requests a stop (ui::RequestStop) when a status text holding `textPart` is shown, as the user's
  // click on the Stop button would while that text stands in the status line.
  TScriptedUi& StopAtStatus(std::string textPart);
  // Runs `action` once, when the first status text holding `textPart` is shown (a test's hook into the
  // middle of a long command: wait for another process, stop the program, ...).
  TScriptedUi& AtStatus(std::string textPart, std::function<void()> action);

  // Status texts, event processing and the end of a command also go to `to` once recorded here: the
  // questions come from the script while a window's seam under test shows the progress.
  TScriptedUi& ForwardStatusTo(ui::TUserInteraction* to) {
    FForward = to;
    return *this;
  }

  // Message boxes stand as the window's do (with ForwardStatusTo): a box first shows the last status
  // text, and the events that were waiting run while it is up.
  TScriptedUi& BoxesRunEvents(bool runs) {
    FBoxesRunEvents = runs;
    return *this;
  }

  const std::vector<std::string>& Messages() const { return FMessages; }
  // The kind (icon) of each message box, in the order of Messages().
  const std::vector<ui::TMessageKind>& MessageKinds() const { return FMessageKinds; }
  const std::vector<std::string>& Statuses() const { return FStatuses; }
  // Whether status texts are kept for Statuses() (they are unless told otherwise). A benchmark of a
  // long command keeps none: the program's own windows hold only the last status text, and the texts
  // of thousands of compartments would be counted in the command's memory.
  TScriptedUi& KeepsStatuses(bool keeps) {
    FKeepsStatuses = keeps;
    return *this;
  }
  // The row messages shown in a box (also among Messages()).
  const std::vector<std::string>& RowMessages() const { return FRowMessages; }
  // Lines written to the log window.
  const std::vector<std::string>& Logs() const { return FLogs; }
  // Files the code asked the desktop to open.
  const std::vector<std::string>& OpenedFiles() const { return FOpenedFiles; }
  // Whether the desktop has a program that opens them (it has unless told otherwise).
  TScriptedUi& OpensFiles(bool opens) {
    FOpensFiles = opens;
    return *this;
  }
  // The buttons each question with named buttons offered, in the order asked.
  const std::vector<std::vector<ui::TChoiceButton>>& Choices() const { return FChoices; }
  // The folder each file question (ChooseFile) was asked to start in, in order.
  const std::vector<std::string>& FileStarts() const { return FFileStarts; }
  // Every data-source question asked, in order.
  const std::vector<ui::TSourceQuestion>& SourceQuestions() const { return FSourceQuestions; }
  // Every table question asked, in order.
  const std::vector<ui::TTableQuestion>& TableQuestions() const { return FTableQuestions; }
  // The yes/no questions asked with "Ne" as their default button, in order.
  const std::vector<std::string>& DefaultNoQuestions() const { return FDefaultNoQuestions; }
  bool AllAnswered() const { return FQueue.empty(); }

  void ShowMessage(const std::string& text, ui::TMessageKind kind, const std::string& caption) override;
  bool ShowRowMessage(const std::string& text, ui::TMessageKind kind) override;
  bool AskYesNo(const std::string& question, const std::string& caption) override;
  // Answered as AskYesNo's question, and kept in DefaultNoQuestions().
  bool AskYesNoDefaultNo(const std::string& question, const std::string& caption) override;
  ui::TAnswer AskYesNoAll(const std::string& question, const std::string& caption, bool withAll) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial,
                                     const std::string& caption) override;
  std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& start) override;
  std::optional<std::string> ChooseFile(const std::string& caption, const std::string& start,
                                        const std::vector<ui::TFileFilter>& filters, bool save) override;
  std::optional<ui::TLoginAnswer> AskLogin(const std::string& alias, const std::string& userName) override;
  void ShowStatus(const std::string& text) override;
  void Log(const std::string& line) override { FLogs.push_back(line); }
  void ProcessEvents() override {
    if (FForward != nullptr) FForward->ProcessEvents();
  }
  void FlushStatus() override {
    if (FForward != nullptr) FForward->FlushStatus();
  }
  void ProcessPendingEvents() override {
    if (FForward != nullptr) FForward->ProcessPendingEvents();
  }
  bool OpenWithDefaultApplication(const std::string& path) override {
    FOpenedFiles.push_back(path);
    return FOpensFiles;
  }
  std::optional<std::string> AskChoice(const std::string& text, const std::vector<ui::TChoiceButton>& buttons,
                                       const std::string& caption) override;
  std::string ChooseSource(const ui::TSourceQuestion& question) override;
  std::vector<std::string> ChooseSourceFiles(const ui::TSourceQuestion& question) override;
  std::optional<ui::TTableRows> EditTable(const ui::TTableQuestion& question) override;

 private:
  enum class TKind { YesNo, YesNoAll, Text, Folder, File, Message, Login, Choice, Source, Table };
  struct TStep {
    TKind Kind;
    std::string TextPart;
    bool Bool = false;
    ui::TAnswer Answer = ui::TAnswer::No;
    std::optional<std::string> Text;
    std::optional<ui::TLoginAnswer> Login;
    bool Stop = false;
    std::vector<std::string> Files = {};
    std::optional<ui::TTableRows> Rows = {};
    ui::TUserInteraction* Window = nullptr;
    std::string QuestionKind = {};   // matched by the kind of the question instead of its text
    bool Refuse = false;
  };
  // The kind of the next question expected (nullopt: none).
  std::optional<TKind> NextKind() const {
    return FQueue.empty() ? std::nullopt : std::optional<TKind>(FQueue.front().Kind);
  }
  std::optional<TStep> Next(TKind kind, const std::string& text);

  std::deque<TStep> FQueue;
  bool FCheckMessages = false;
  std::vector<std::string> FMessages;
  std::vector<ui::TMessageKind> FMessageKinds;
  std::vector<std::string> FRowMessages;
  std::vector<std::string> FStatuses;
  bool FKeepsStatuses = true;
  std::vector<std::string> FLogs;
  std::vector<std::string> FOpenedFiles;
  bool FOpensFiles = true;
  std::optional<std::string> FStopAt;
  std::vector<std::pair<std::string, std::function<void()>>> FAtStatus;
  std::vector<std::vector<ui::TChoiceButton>> FChoices;
  std::vector<ui::TSourceQuestion> FSourceQuestions;
  std::vector<std::string> FFileStarts;
  std::vector<ui::TTableQuestion> FTableQuestions;
  std::vector<std::string> FDefaultNoQuestions;
  bool FBoxesRunEvents = false;
  ui::TUserInteraction* FForward = nullptr;
  bool FShowSourcePicker = false;
};

}  // namespace dozizi::test
