// qtinteraction.h — the Qt side of the user-interaction seam: modal Qt dialogs and a status sink.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/ui/interaction.h"

class QWidget;

namespace dozizi::ui {

// While a command runs, its status texts reach the status field and pending window events run at most
// once every kStatusInterval: a command writes a text for every row, far more often than anyone reads
// them, and repainting and running the event queue for each would cost more than the command's own
// work. The text shown is always the newest one written when the field is refreshed; the newest text
// is also shown before every dialog and when the command ends. The Stop button is seen at the next
// refresh. Outside a command every text is shown at once.
class TQtInteraction final : public TUserInteraction {
 public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds kStatusInterval{100};

  explicit TQtInteraction(QWidget* parent = nullptr);

  // Where status texts go (the main window's status field); without one they are only remembered.
  void SetStatusSink(std::function<void(const std::string&)> sink);
  // Where log lines go (the log window), the texts of message boxes among them. Lines logged before a
  // sink is set (during start-up) are kept and handed to the first sink set.
  void SetLogSink(std::function<void(const std::string&)> sink);
  void SetParent(QWidget* parent) { FParent = parent; }
  // The clock the refreshes are timed by (the steady clock unless replaced; tests step one by hand).
  void SetClock(TClock clock);

  void ShowMessage(const std::string& text, TMessageKind kind, const std::string& caption) override;
  bool ShowRowMessage(const std::string& text, TMessageKind kind) override;
  bool AskYesNo(const std::string& question, const std::string& caption) override;
  bool AskYesNoDefaultNo(const std::string& question, const std::string& caption) override;
  TAnswer AskYesNoAll(const std::string& question, const std::string& caption, bool withAll) override;
  TAnswer AskYesNoNamed(const std::string& question, const std::string& caption, const std::string& yesToAllCaption,
                        const std::string& noToAllCaption) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial,
                                     const std::string& caption) override;
  std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& start) override;
  std::optional<std::string> ChooseFile(const std::string& caption, const std::string& start,
                                        const std::vector<TFileFilter>& filters, bool save) override;
  std::optional<TLoginAnswer> AskLogin(const std::string& alias, const std::string& userName) override;
  void ShowStatus(const std::string& text) override;
  void ProcessEvents() override;
  void ProcessPendingEvents() override;
  void FlushStatus() override;
  std::string ChooseSource(const TSourceQuestion& question) override;
  std::vector<std::string> ChooseSourceFiles(const TSourceQuestion& question) override;
  bool OpenWithDefaultApplication(const std::string& path) override;
  void Log(const std::string& line) override;
  std::optional<std::string> AskChoice(const std::string& text, const std::vector<TChoiceButton>& buttons,
                                       const std::string& caption) override;
  // The table window TTabulkaForm (tabulkaform_qt.h).
  std::optional<TTableRows> EditTable(const TTableQuestion& question) override;

 private:
  // The box a command shows in its last phase (its end box), told of a Stop that comes while it is made.
  void EndBoxOfFinishingPhase(const std::string& text, TMessageKind kind, const std::string& caption);
  // Refreshes the status field with the waiting text and runs pending events, unless a command is
  // running and the last refresh is more recent than kStatusInterval.
  void Refresh();

  QWidget* FParent;
  TClock FClock;
  std::chrono::steady_clock::time_point FLastRefresh{};
  std::optional<std::string> FWaitingStatus;
  std::function<void(const std::string&)> FStatusSink;
  std::function<void(const std::string&)> FLogSink;
  std::vector<std::string> FPendingLog;
};

}  // namespace dozizi::ui
