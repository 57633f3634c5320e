// fdotazzad.h — the prompt with one text field ("Aplikuj" / "Storno") and ZadejText.
//
// TFdotazZad is filled by its caller and shown modally through the user-interaction seam
// (ui::Ui().AskText with Label1 as the prompt and Edit1 as the starting text). After ShowModal,
// `odpoved` tells whether "Aplikuj" was pressed and Edit1 holds the text; a cancelled prompt leaves
// Edit1 as it was (the seam gives back no text for a cancelled prompt).
#pragma once

#include <string>

namespace dozizi::common {

class TFdotazZad {
 public:
  std::string Caption;
  std::string Label1, Label2, Label3, Label4;
  std::string Edit1, Edit2;
  bool Edit2Visible = true;
  bool CheckBox1Visible = false;
  bool odpoved = false;

  bool ShowModal();
};

struct TZadanyText {
  bool Confirmed = false;
  std::string Text;   // the field's content, also when cancelled
};

// Asks for one text: the prompt, the default text in the field; Confirmed when "Aplikuj" was pressed.
TZadanyText ZadejText(const std::string& prompt, const std::string& defaultText);

}  // namespace dozizi::common
