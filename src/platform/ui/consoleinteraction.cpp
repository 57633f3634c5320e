// consoleinteraction.cpp — the seam of a program without a display (see consoleinteraction.h).
#include "platform/ui/consoleinteraction.h"

#include <ostream>

namespace dozizi::ui {

// Prints each message and question on the stream given to the constructor and answers questions at
// once, so a run without a display never waits for a user. Messages, log lines and questions go
// through Write, which sets the head, the optional caption and the text in one form. Questions
// then return their refusing value: false, No or an empty optional, which a caller has to take as
// a cancel. ShowStatus alone leaves the stream untouched and only stores the text for LastStatus.
void TConsoleInteraction::Write(const std::string& head, const std::string& caption, const std::string& text) {
  FOut << head;
  if (!caption.empty()) FOut << " (" << caption << ")";
  FOut << ": " << text << '\n';
  // Flushed after each block, so that the text is out even if the program ends abruptly right
  // after it.
  FOut.flush();
}

void TConsoleInteraction::ShowMessage(const std::string& text, TMessageKind kind, const std::string& caption) {
  switch (kind) {
    case TMessageKind::Information: Write("Informace", caption, text); break;
    case TMessageKind::Warning: Write("Upozornění", caption, text); break;
    case TMessageKind::Error: Write("Chyba", caption, text); break;
  }
}

void TConsoleInteraction::Log(const std::string& line) { Write("Záznam", {}, line); }

bool TConsoleInteraction::AskYesNo(const std::string& question, const std::string& caption) {
  Write("Dotaz bez odpovědi, platí Ne", caption, question);
  return false;
}

// The unnamed flag does not matter: No covers this one question only, so a caller asking for many
// items gets a block for each.
TAnswer TConsoleInteraction::AskYesNoAll(const std::string& question, const std::string& caption, bool) {
  Write("Dotaz bez odpovědi, platí Ne", caption, question);
  return TAnswer::No;
}

std::optional<std::string> TConsoleInteraction::AskText(const std::string& prompt, const std::string&,
                                                        const std::string& caption) {
  Write("Zadání bez odpovědi, zrušeno", caption, prompt);
  return std::nullopt;
}

// The caption goes out as the text, being the only words that say what was to be chosen; the
// starting folder is not printed.
std::optional<std::string> TConsoleInteraction::ChooseFolder(const std::string& caption, const std::string&) {
  Write("Výběr složky bez odpovědi, zrušeno", {}, caption);
  return std::nullopt;
}

std::optional<std::string> TConsoleInteraction::ChooseFile(const std::string& caption, const std::string&,
                                                           const std::vector<TFileFilter>&, bool) {
  Write("Výběr souboru bez odpovědi, zrušeno", {}, caption);
  return std::nullopt;
}

std::optional<TLoginAnswer> TConsoleInteraction::AskLogin(const std::string& alias, const std::string&) {
  Write("Přihlášení bez odpovědi, zrušeno", {}, alias);
  return std::nullopt;
}

std::optional<std::string> TConsoleInteraction::AskChoice(const std::string& text, const std::vector<TChoiceButton>&,
                                                          const std::string& caption) {
  Write("Dotaz bez odpovědi, zrušeno", caption, text);
  return std::nullopt;
}

// An empty optional is not an empty table: it tells the caller that nothing was confirmed, so
// there are no rows to write.
std::optional<TTableRows> TConsoleInteraction::EditTable(const TTableQuestion& question) {
  Write("Tabulka bez zápisu, zůstává, jak je", question.Caption, question.Label);
  return std::nullopt;
}

void TConsoleInteraction::ShowStatus(const std::string& text) { RememberStatus(text); }

}  // namespace dozizi::ui
