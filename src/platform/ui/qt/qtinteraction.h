// qtinteraction.h — the Qt side of the user-interaction seam: modal Qt dialogs and a status sink.
#pragma once

#include <functional>

#include "platform/ui/interaction.h"

class QWidget;

namespace dozizi::ui {

class TQtInteraction final : public TUserInteraction {
 public:
  explicit TQtInteraction(QWidget* parent = nullptr);

  // Where status texts go (the main window's status field); without one they are only remembered.
  void SetStatusSink(std::function<void(const std::string&)> sink);
  // Where log lines go (the log window), the texts of message boxes among them. Lines logged before a
  // sink is set (during start-up) are kept and handed to the first sink set.
  void SetLogSink(std::function<void(const std::string&)> sink);
  void SetParent(QWidget* parent) { FParent = parent; }

  void ShowMessage(const std::string& text, TMessageKind kind, const std::string& caption) override;
  bool ShowRowMessage(const std::string& text, TMessageKind kind) override;
  bool AskYesNo(const std::string& question, const std::string& caption) override;
  TAnswer AskYesNoAll(const std::string& question, const std::string& caption, bool withAll) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial,
                                     const std::string& caption) override;
  std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& start) override;
  std::optional<std::string> ChooseFile(const std::string& caption, const std::string& start,
                                        const std::vector<TFileFilter>& filters, bool save) override;
  std::optional<TLoginAnswer> AskLogin(const std::string& alias, const std::string& userName) override;
  void ShowStatus(const std::string& text) override;
  void ProcessEvents() override;
  void OpenWithDefaultApplication(const std::string& path) override;
  void Log(const std::string& line) override;
  std::optional<std::string> AskChoice(const std::string& text, const std::vector<TChoiceButton>& buttons,
                                       const std::string& caption) override;

 private:
  QWidget* FParent;
  std::function<void(const std::string&)> FStatusSink;
  std::function<void(const std::string&)> FLogSink;
  std::vector<std::string> FPendingLog;
};

}  // namespace dozizi::ui
