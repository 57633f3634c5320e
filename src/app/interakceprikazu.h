// interakceprikazu.h — the user-interaction seam of a command run from the command line.
//
// Nobody sits at a command run from a script, so no question is ever put to anyone. A question the
// command's options answer (whether to delete what a destination holds, the description files of a
// load, a wait for another program's lock) gets the answer the command set beforehand (Odpovez…),
// found by what the question is (ui::TQuestionKind, named by the code that asks), never by its words;
// any other question is refused: the seam notes what it would have asked (Odmitnuto) and stops the
// command by throwing ui::EPrikazPrerusen, so that nothing is written. Two windows are not questions of that kind and get the answer a user leaving them
// would give: the table window of a code list created empty keeps its table empty, the login form is
// left (the connection is refused, as after "Storno").
//
// Output: the lines of the log window (messages among them) go to the error stream, one line each;
// on a terminal the status line is one line of that stream, rewritten in place about ten times a
// second and cleared before each log line. Quiet (--tise) keeps only the error messages, and holds
// back the rows the command reported until its end: a command that left rows out (exit status 3) names
// each (VypisRadky). The command's result is written by the caller to standard output, never here.
#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/interaction.h"

namespace dozizi::app {

class TInterakcePrikazu final : public ui::TUserInteraction {
 public:
  // How the status line is shown: not at all, rewritten in place (a terminal), or each text as a line
  // of its own, "Průběh: …" (--prubeh, for a script that follows the progress).
  enum class TPrubeh { Zadny, NaMiste, Radky };

  TInterakcePrikazu(std::ostream& err, TPrubeh prubeh, bool tise);
  ~TInterakcePrikazu() override;

  // The answers of the questions the options answer, each to the questions of one kind
  // (ui::CurrentQuestionKind); the answer stays for later questions of that kind.
  void OdpovezSoubory(std::string_view druh, std::vector<std::string> soubory);
  void OdpovezAnoNe(std::string_view druh, ui::TAnswer odpoved);
  void OdpovezTlacitkem(std::string_view druh, std::string tlacitko);

  // The first question refused ("" when none was): the text that names it for the user.
  const std::string& Odmitnuto() const { return FOdmitnuto; }
  // What that question was (ui::CurrentQuestionKind when it was asked; "" for none or a question of no kind).
  const std::string& DruhOdmitnuteho() const { return FDruhOdmitnuteho; }
  // The text of the last message a running command showed as an error ("" when none); warnings and
  // row reports are not such messages.
  const std::string& PosledniChyba() const { return FPosledniChyba; }
  // Writes a line to the error stream even when quiet (the failure of the command).
  void VypisChybu(const std::string& text);
  // Clears the status line from the terminal (before the result is written).
  void SmazPrubeh();
  // Writes the row reports a quiet run held back (none otherwise), each a line of the error stream.
  void VypisRadky();

  void ShowMessage(const std::string& text, ui::TMessageKind kind, const std::string& caption) override;
  bool ShowRowMessage(const std::string& text, ui::TMessageKind kind) override;
  bool AskYesNo(const std::string& question, const std::string& caption) override;
  // The options answer every question at once: nobody thinks over one.
  bool PersonAnswers() const override { return false; }
  ui::TAnswer AskYesNoAll(const std::string& question, const std::string& caption, bool withAll) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial,
                                     const std::string& caption) override;
  std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& start) override;
  std::optional<std::string> ChooseFile(const std::string& caption, const std::string& start,
                                        const std::vector<ui::TFileFilter>& filters, bool save) override;
  std::string ChooseSource(const ui::TSourceQuestion& question) override;
  std::vector<std::string> ChooseSourceFiles(const ui::TSourceQuestion& question) override;
  std::optional<ui::TLoginAnswer> AskLogin(const std::string& alias, const std::string& userName) override;
  std::optional<std::string> AskChoice(const std::string& text, const std::vector<ui::TChoiceButton>& buttons,
                                       const std::string& caption) override;
  std::optional<ui::TTableRows> EditTable(const ui::TTableQuestion& question) override;
  void ShowStatus(const std::string& text) override;
  void FlushStatus() override;
  void ProcessEvents() override {}
  void Log(const std::string& line) override;
  void LogRow(const std::string& line) override;
  // The command line has no log window: its log is the error stream.
  std::string WhereLogIs() const override { return "ve výpisu na standardním chybovém výstupu"; }

 private:
  // Notes the question refused and stops the command.
  [[noreturn]] void Odmitni(const std::string& coBySeZeptal);
  void Radek(const std::string& text);
  void ZobrazPrubeh(const std::string& text);

  std::ostream& FErr;
  TPrubeh FPrubeh;
  bool FTise;
  std::vector<std::pair<std::string, std::vector<std::string>>> FSoubory;
  std::vector<std::pair<std::string, ui::TAnswer>> FAnoNe;
  std::vector<std::pair<std::string, std::string>> FTlacitka;
  std::string FOdmitnuto;
  std::string FDruhOdmitnuteho;
  std::string FPosledniChyba;
  std::vector<std::string> FRadkyTise;   // row reports held back by a quiet run
  bool FPrubehZobrazen = false;        // a status text stands on the terminal's last line
  std::string FCekajiciStav;           // the newest status text not yet shown
  std::chrono::steady_clock::time_point FPosledniStav{};
};

}  // namespace dozizi::app
