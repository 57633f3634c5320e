// interakceprikazu.cpp — the seam of a command run from the command line (see interakceprikazu.h).
#include "app/interakceprikazu.h"

#include <ostream>

#include "platform/sys/text.h"

namespace dozizi::app {

namespace {

// The status texts shown on a terminal: at most ten a second, as the window shows them.
constexpr std::chrono::milliseconds kIntervalStavu{100};
// Characters of a status text on the terminal's line; a longer text is cut.
constexpr std::size_t kSirkaStavu = 110;

// Whether the question being asked is of the kind an answer was set for.
bool JeDruhu(const std::string& druh) { return !druh.empty() && ui::CurrentQuestionKind() == druh; }

// A text of several lines as one line of the error stream.
std::string JednimRadkem(const std::string& text) {
  std::string out;
  for (char z : text) {
    if (z == '\r') continue;
    out += z == '\n' ? ' ' : z;
  }
  return out;
}

}  // namespace

TInterakcePrikazu::TInterakcePrikazu(std::ostream& err, TPrubeh prubeh, bool tise)
    : FErr(err), FPrubeh(tise ? TPrubeh::Zadny : prubeh), FTise(tise) {}

TInterakcePrikazu::~TInterakcePrikazu() { SmazPrubeh(); }

void TInterakcePrikazu::OdpovezSoubory(std::string_view druh, std::vector<std::string> soubory) {
  FSoubory.emplace_back(std::string(druh), std::move(soubory));
}
void TInterakcePrikazu::OdpovezAnoNe(std::string_view druh, ui::TAnswer odpoved) {
  FAnoNe.emplace_back(std::string(druh), odpoved);
}
void TInterakcePrikazu::OdpovezTlacitkem(std::string_view druh, std::string tlacitko) {
  FTlacitka.emplace_back(std::string(druh), std::move(tlacitko));
}

void TInterakcePrikazu::Odmitni(const std::string& coBySeZeptal) {
  const std::string text = "Příkaz z příkazové řádky se nikoho neptá a jeho volby neodpovídají na otázku: " +
                           JednimRadkem(coBySeZeptal);
  if (FOdmitnuto.empty()) {
    FOdmitnuto = text;
    FDruhOdmitnuteho = std::string(ui::CurrentQuestionKind());
  }
  Log(text);
  throw ui::EPrikazPrerusen(text);
}

void TInterakcePrikazu::SmazPrubeh() {
  if (!FPrubehZobrazen) return;
  FErr << "\r\x1b[K";
  FErr.flush();
  FPrubehZobrazen = false;
}

void TInterakcePrikazu::Radek(const std::string& text) {
  SmazPrubeh();
  FErr << JednimRadkem(text) << '\n';
  FErr.flush();
}

void TInterakcePrikazu::VypisChybu(const std::string& text) { Radek(text); }

void TInterakcePrikazu::Log(const std::string& line) {
  if (!FTise) Radek(line);
}

void TInterakcePrikazu::LogRow(const std::string& line) {
  if (FTise) FRadkyTise.push_back(line);
  else Radek(line);
}

void TInterakcePrikazu::VypisRadky() {
  for (const std::string& r : FRadkyTise) Radek(r);
  FRadkyTise.clear();
}

void TInterakcePrikazu::ShowMessage(const std::string& text, ui::TMessageKind kind, const std::string& caption) {
  // Only an error the command showed counts: the start-up's notes come before it, and a warning is
  // a note the command goes on after.
  if (kind == ui::TMessageKind::Error && ui::IsCommandRunning()) FPosledniChyba = text;
  const std::string radek = caption.empty() ? text : caption + ": " + text;
  // The window logs every message it shows; an error is written even when quiet.
  if (kind == ui::TMessageKind::Error && FTise) Radek(radek);
  else Log(radek);
}

bool TInterakcePrikazu::ShowRowMessage(const std::string& text, ui::TMessageKind kind) {
  // The row's report is in the log already (ui::ReportRowMessage), and the end text counts it: no box
  // to show it in, and no error of the command.
  return false;
}

bool TInterakcePrikazu::AskYesNo(const std::string& question, const std::string& caption) {
  const ui::TAnswer a = AskYesNoAll(question, caption, false);
  return a == ui::TAnswer::Yes || a == ui::TAnswer::YesToAll;
}

ui::TAnswer TInterakcePrikazu::AskYesNoAll(const std::string& question, const std::string& caption, bool) {
  for (const auto& [druh, odpoved] : FAnoNe)
    if (JeDruhu(druh)) {
      Log(JednimRadkem(question) + " – " +
          (odpoved == ui::TAnswer::Yes || odpoved == ui::TAnswer::YesToAll ? "Ano" : "Ne") + " (podle voleb)");
      return odpoved;
    }
  Odmitni(caption.empty() ? question : caption + ": " + question);
}

std::optional<std::string> TInterakcePrikazu::AskText(const std::string& prompt, const std::string&,
                                                      const std::string& caption) {
  Odmitni(caption.empty() ? prompt : caption + ": " + prompt);
}

std::optional<std::string> TInterakcePrikazu::ChooseFolder(const std::string& caption, const std::string&) {
  Odmitni(caption);
}

std::optional<std::string> TInterakcePrikazu::ChooseFile(const std::string& caption, const std::string&,
                                                         const std::vector<ui::TFileFilter>&, bool) {
  for (const auto& [druh, soubory] : FSoubory)
    if (JeDruhu(druh) && !soubory.empty()) return soubory.front();
  Odmitni(caption);
}

std::string TInterakcePrikazu::ChooseSource(const ui::TSourceQuestion& question) {
  const std::optional<std::string> volba = question.Soubor ? ChooseFile(question.Caption, question.Start, {}, false)
                                                           : ChooseFolder(question.Caption, question.Start);
  return *volba;
}

std::vector<std::string> TInterakcePrikazu::ChooseSourceFiles(const ui::TSourceQuestion& question) {
  for (const auto& [druh, soubory] : FSoubory)
    if (JeDruhu(druh)) return soubory;
  Odmitni(question.Caption);
}

std::optional<ui::TLoginAnswer> TInterakcePrikazu::AskLogin(const std::string& alias, const std::string&) {
  // Left as "Storno" leaves the form: the connection stays refused, and the command says so.
  Log("Přihlášení k databázi \"" + alias + "\" bylo odmítnuto; příkaz z příkazové řádky o jiné přihlášení nežádá.");
  return std::nullopt;
}

std::optional<std::string> TInterakcePrikazu::AskChoice(const std::string& text,
                                                        const std::vector<ui::TChoiceButton>& buttons,
                                                        const std::string& caption) {
  for (const auto& [druh, tlacitko] : FTlacitka) {
    if (!JeDruhu(druh)) continue;
    for (const ui::TChoiceButton& b : buttons)
      if (b.Name == tlacitko) {
        Log(JednimRadkem(text) + " – " + b.Caption + " (podle voleb)");
        return tlacitko;
      }
  }
  std::string nabidka;
  for (const ui::TChoiceButton& b : buttons) nabidka += (nabidka.empty() ? " [" : " / ") + b.Caption;
  if (!nabidka.empty()) nabidka += "]";
  Odmitni((caption.empty() ? text : caption + ": " + text) + nabidka);
}

std::optional<ui::TTableRows> TInterakcePrikazu::EditTable(const ui::TTableQuestion& question) {
  Log(question.Caption + ": " + question.Label + " – tabulka zůstává prázdná (příkazová řádka ji nevyplňuje).");
  return std::nullopt;
}

void TInterakcePrikazu::ZobrazPrubeh(const std::string& text) {
  FPosledniStav = std::chrono::steady_clock::now();
  FCekajiciStav.clear();
  if (FPrubeh == TPrubeh::Radky) {
    if (!text.empty()) FErr << "Průběh: " << JednimRadkem(text) << '\n';
  } else {
    FErr << "\r\x1b[K" << sys::Utf8Copy(JednimRadkem(text), 0, kSirkaStavu);
    FPrubehZobrazen = !text.empty();
  }
  FErr.flush();
}

void TInterakcePrikazu::ShowStatus(const std::string& text) {
  ui::RememberStatus(text);
  if (FPrubeh == TPrubeh::Zadny) return;
  if (std::chrono::steady_clock::now() - FPosledniStav >= kIntervalStavu) ZobrazPrubeh(text);
  else FCekajiciStav = text.empty() ? std::string(" ") : text;
}

void TInterakcePrikazu::FlushStatus() {
  if (FPrubeh != TPrubeh::Zadny && !FCekajiciStav.empty()) ZobrazPrubeh(FCekajiciStav == " " ? "" : FCekajiciStav);
}

}  // namespace dozizi::app
