// consoleinteraction.h — the user-interaction seam of a program run without a display.
//
// Messages and questions are written to a stream (the program gives it standard error), each as one
// block of lines; yes/no questions are answered "Ne", text input, folder and file choice, the login
// form, questions with named buttons and the table window are cancelled, as nobody can answer them.
// Lines of the log window are written too, each after "Záznam: ". Status texts are only remembered.
#pragma once

#include <iosfwd>

#include "platform/ui/interaction.h"

namespace dozizi::ui {

class TConsoleInteraction final : public TUserInteraction {
 public:
  explicit TConsoleInteraction(std::ostream& out) : FOut(out) {}

  void ShowMessage(const std::string& text, TMessageKind kind, const std::string& caption) override;
  bool AskYesNo(const std::string& question, const std::string& caption) override;
  TAnswer AskYesNoAll(const std::string& question, const std::string& caption, bool withAll) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial,
                                     const std::string& caption) override;
  std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& start) override;
  std::optional<std::string> ChooseFile(const std::string& caption, const std::string& start,
                                        const std::vector<TFileFilter>& filters, bool save) override;
  std::optional<TLoginAnswer> AskLogin(const std::string& alias, const std::string& userName) override;
  std::optional<std::string> AskChoice(const std::string& text, const std::vector<TChoiceButton>& buttons,
                                       const std::string& caption) override;
  std::optional<TTableRows> EditTable(const TTableQuestion& question) override;
  void ShowStatus(const std::string& text) override;
  void ProcessEvents() override {}
  void Log(const std::string& line) override;

 private:
  void Write(const std::string& head, const std::string& caption, const std::string& text);

  std::ostream& FOut;
};

}  // namespace dozizi::ui
