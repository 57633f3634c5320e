// anonedialog.cpp — the yes/no question through the seam.
#include "framework/anonedialog.h"

#include "platform/ui/interaction.h"

namespace dozizi::framework {

// Joins the dialog's lines with line feeds into one question for the user; empty lines before the
// first text leave no break.
int TAnoNeDialog::ShowModal() {
  std::string question;
  for (const std::string& line : FLines) {
    if (!question.empty()) question += "\n";
    question += line;
  }
  return ui::Ui().AskYesNo(question, "Dialog") ? mrYes : mrNo;
}

// A fresh dialog for each call keeps the question to this text.
bool AskYesNo(const std::string& text) {
  TAnoNeDialog dialog;
  dialog.SetText(text);
  return dialog.ShowModal() == TAnoNeDialog::mrYes;
}

}  // namespace dozizi::framework
