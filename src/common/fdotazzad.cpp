// fdotazzad.cpp — the text prompt.
#include "common/fdotazzad.h"

#include "platform/ui/interaction.h"

namespace dozizi::common {

// Joins the label lines into one prompt, asks for a text and reports whether it was confirmed.
// ShowModal overwrites Edit1 only when a text comes back, so after a cancel ZadejText returns the
// default text with Confirmed false.
bool TFdotazZad::ShowModal() {
  odpoved = false;
  std::string prompt = Label1;
  for (const std::string* line : {&Label2, &Label3, &Label4}) {
    if (line->empty()) continue;
    prompt += "\n" + *line;
  }
  if (auto text = ui::Ui().AskText(prompt, Edit1, Caption)) {
    Edit1 = *text;
    odpoved = true;
  }
  return odpoved;
}

TZadanyText ZadejText(const std::string& prompt, const std::string& defaultText) {
  TFdotazZad dialog;
  dialog.Label1 = prompt;
  dialog.Edit1 = defaultText;
  dialog.Edit2Visible = false;
  dialog.CheckBox1Visible = false;
  dialog.ShowModal();
  return TZadanyText{dialog.odpoved, dialog.Edit1};
}

}  // namespace dozizi::common
