// anonedialog.h — the framework's modal yes/no question ("&Ano" / "&Ne").
//
// TAnoNeDialog holds the lines of its question and asks them through the user-interaction seam
// (ui::Ui().AskYesNo, caption "Dialog"); no window of its own is built here.
#pragma once

#include <string>
#include <vector>

namespace dozizi::framework {

class TAnoNeDialog {
 public:
  static constexpr int mrYes = 6;
  static constexpr int mrNo = 7;

  // Each write adds the text as a new line of the question.
  void SetText(const std::string& text) { FLines.push_back(text); }
  const std::vector<std::string>& Lines() const { return FLines; }

  // Asks the question; mrYes when the user answered "&Ano", mrNo otherwise (also when closed).
  int ShowModal();

 private:
  std::vector<std::string> FLines;
};

// True exactly when the user answers "&Ano" to `text`.
bool AskYesNo(const std::string& text);

}  // namespace dozizi::framework
