// interaction.cpp — the installed seam, its silent default and the running-command flag.
#include "platform/ui/interaction.h"

#include <atomic>
#include <set>
#include <utility>

#include "platform/ui/hlasenihodnot.h"

namespace dozizi::ui {
namespace {

// Holds the process-wide state behind the user interface: the installed TUserInteraction, the
// reports on rows, the last status text and the stop flags. The outermost TCommandScope clears the
// report counts; during the command, reports pass through ReportRowMessage to the log and, unless
// their kind is hidden, to a window, and their result tells the caller whether to go on.
// RequestStop raises the stop flag until a TFinishingPhase begins, after which a request is only
// noted as too late. Until Install is called, the silent class here answers questions with a
// refusal.
class TSilentInteraction final : public TUserInteraction {
 public:
  void ShowMessage(const std::string&, TMessageKind, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  TAnswer AskYesNoAll(const std::string&, const std::string&, bool) override { return TAnswer::No; }
  std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFile(const std::string&, const std::string&,
                                        const std::vector<TFileFilter>&, bool) override {
    return std::nullopt;
  }
  std::optional<TLoginAnswer> AskLogin(const std::string&, const std::string&) override { return std::nullopt; }
  void ShowStatus(const std::string& text) override { RememberStatus(text); }
  void ProcessEvents() override {}
};

TSilentInteraction gSilent;
TSourcePicker gSourcePicker;
// Never null, as Install puts gSilent in place of a null, so Ui() dereferences it unchecked. The
// pointer does not own its object, which must stay alive while installed.
TUserInteraction* gInstalled = &gSilent;
std::string gLastStatus;
// Depth of nested TCommandScope objects; work at a command's start and end is done only on the
// steps 0 to 1 and 1 to 0.
int gRunningCommands = 0;
std::atomic<bool> gStopRequested = false;
std::atomic<bool> gFinishing = false;       // a TFinishingPhase lives
std::atomic<bool> gStopTooLate = false;     // RequestStop came while it lived
std::string gFinishingText;
std::string gFinishingLateText;
std::string gStatusBeforeFinishing;

struct TRowMessages {
  int Count = 0;
  int Shown = 0;
  int LeftOut = 0;   // reports of rows of the source left out
  int Values = 0;   // of them, values read other than given (OhlasHodnotu)
  // The transparent std::less<> lets a kind be looked up by string_view without building a string.
  std::set<std::string, std::less<>> Hidden;   // kinds the user asked not to show again
  // Each entry is the kind, a line feed and the key. All the once-only reports share this set, so
  // the same pair told by one of them silences the others too.
  std::set<std::string, std::less<>> Told;     // keys of the reports made once (ReportRowMessageOnce)
};
TRowMessages gRowMessages;
TRowPlace* gRowPlace = nullptr;

}  // namespace

TUserInteraction& Ui() { return *gInstalled; }

void Install(TUserInteraction* ui) { gInstalled = ui != nullptr ? ui : &gSilent; }

void InstallSourcePicker(TSourcePicker picker) { gSourcePicker = std::move(picker); }

// An installed picker takes precedence over the dialogs of this class. A cancel comes back as
// kNicSeNevybralo in either case, so callers have one value to test.
std::string TUserInteraction::ChooseSource(const TSourceQuestion& question) {
  if (gSourcePicker) {
    TSourceQuestion one = question;
    one.MultiSelect = false;
    const std::vector<std::string> answer = gSourcePicker(one);
    return answer.empty() ? std::string(kNicSeNevybralo) : answer.front();
  }
  const std::optional<std::string> volba =
      question.Soubor ? ChooseFile(question.Caption, question.Start, {{question.Mask, question.Mask}}, false)
                      : ChooseFolder(question.Caption, question.Start);
  return volba ? *volba : kNicSeNevybralo;
}

// Without a picker the fallback is ChooseFile, which yields one file at most.
std::vector<std::string> TUserInteraction::ChooseSourceFiles(const TSourceQuestion& question) {
  TSourceQuestion files = question;
  files.Soubor = true;
  files.MultiSelect = true;
  std::vector<std::string> answer;
  if (gSourcePicker) {
    answer = gSourcePicker(files);
  } else if (std::optional<std::string> one =
                 ChooseFile(files.Caption, files.Start, {{files.Mask, files.Mask}}, false)) {
    answer.push_back(std::move(*one));
  }
  // Cancel marks and empty names are removed, so an empty list is the one sign that nothing was
  // chosen.
  std::erase_if(answer, [](const std::string& f) { return f.empty() || f == kNicSeNevybralo; });
  return answer;
}

namespace {

// Only spaces and tabs are cut, and only at the ends: in "  a b " the first kept index is 2 and
// the last 4, so 3 characters remain, "a b".
std::string TrimBlanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A row without cells counts as blank too.
bool BlankRow(const std::vector<std::string>& row) {
  for (const std::string& cell : row)
    if (!TrimBlanks(cell).empty()) return false;
  return true;
}

// Characters of a UTF-8 text (the bytes that do not continue a character).
std::size_t Characters(const std::string& s) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are passed over: "č" is C4 8D, of which only C4
  // counts.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// A whole number within ±largest: an optional sign and digits (leading zeros count for nothing).
std::optional<long long> WholeNumber(const std::string& s, long long largest = 2147483647) {
  std::size_t i = s.size() > 0 && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // Refuses an empty text and a lone sign.
  if (i == s.size()) return std::nullopt;
  const bool negative = s[0] == '-';
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    // Checked after each digit, so a long row of digits stops before it can overflow: with the
    // default limit v is at most 2147483647 before the next multiplication by 10. The limit is the
    // same on both sides of zero, so -2147483648 is refused.
    if (v > largest) return std::nullopt;
  }
  return negative ? -v : v;
}

// The name of a code page in a message.
std::string CodePageName(sys::TCodePage cp) {
  switch (cp) {
    case sys::TCodePage::Cp1250: return "Windows-1250";
    case sys::TCodePage::Cp1252: return "Windows-1252";
    case sys::TCodePage::Cp852: return "852";
    case sys::TCodePage::Cp850: return "850";
    case sys::TCodePage::Cp437: return "437";
    case sys::TCodePage::Utf8: return "UTF-8";
  }
  return {};
}

}  // namespace

// Goes row by row and column by column and returns the first fault found. The fault carries
// indexes from 0, while its text counts rows from 1; blank rows are skipped but still counted, so
// the numbers match the table on the screen.
TTableFault CheckTableRows(const std::vector<TTableColumn>& columns, const TTableRows& rows) {
  const auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (BlankRow(rows[r])) continue;
    const std::string row = "Řádek " + std::to_string(r + 1) + ": ";
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const TTableColumn& column = columns[c];
      // A row shorter than the column list is read as having empty cells at its end.
      const std::string cell = c < rows[r].size() ? TrimBlanks(rows[r][c]) : std::string();
      const auto fault = [&](const std::string& text) {
        return TTableFault{static_cast<int>(r), static_cast<int>(c), row + text};
      };
      if (cell.empty()) {
        if (column.Required) return fault("vyplňte sloupec " + quoted(column.Name) + ".");
        continue;
      }
      const std::optional<long long> number = column.Integer ? WholeNumber(cell, column.Largest) : std::nullopt;
      if (column.Integer && !number)
        return fault("ve sloupci " + quoted(column.Name) + " musí být celé číslo od " + std::to_string(-column.Largest) +
                     " do " + std::to_string(column.Largest) + ", ne " + quoted(cell) + ".");
      std::string bytes;
      char32_t missing = 0;
      // Columns of numbers need no such test, as WholeNumber has let through only ASCII digits and
      // a sign.
      if (!column.Integer && column.CodePage && !sys::FromUtf8Exact(cell, *column.CodePage, bytes, missing)) {
        std::string letter;
        sys::Utf8Append(letter, missing);
        return fault("znak " + quoted(letter) + " ve sloupci " + quoted(column.Name) +
                     " nelze do tabulky zapsat (tabulka má kódovou stránku " + CodePageName(*column.CodePage) +
                     "). Napište ho jinak.");
      }
      // The width is measured in characters, not UTF-8 bytes; zero means no limit.
      if (column.Width > 0 && Characters(cell) > static_cast<std::size_t>(column.Width))
        return fault("text ve sloupci " + quoted(column.Name) + " je delší než " + std::to_string(column.Width) +
                     " znaků.");
      if (!column.Unique) continue;
      // Only earlier rows are compared, so of two equal values the later one is reported and the
      // message points back to the first.
      for (std::size_t p = 0; p < r; ++p) {
        const std::string other = c < rows[p].size() ? TrimBlanks(rows[p][c]) : std::string();
        if (BlankRow(rows[p]) || other.empty()) continue;
        // Numbers are compared by value, so "07" repeats "7"; texts must match exactly once their
        // outer blanks are cut.
        const bool same = column.Integer ? WholeNumber(other, column.Largest) == number : other == cell;
        if (same)
          return fault("hodnota " + quoted(cell) + " ve sloupci " + quoted(column.Name) + " už je v řádku " +
                       std::to_string(p + 1) + ".");
      }
    }
  }
  return {};
}

// Dropping blank rows shifts those after them, so row indexes from CheckTableRows do not fit this
// result.
TTableRows RowsToWrite(const TTableRows& rows) {
  TTableRows out;
  for (const auto& row : rows) {
    if (BlankRow(row)) continue;
    out.emplace_back();
    for (const std::string& cell : row) out.back().push_back(TrimBlanks(cell));
  }
  return out;
}

const std::string& LastStatus() { return gLastStatus; }
void RememberStatus(const std::string& text) { gLastStatus = text; }

namespace {
// A count rather than a flag, so that the end of an inner mute does not lift an outer one.
int gMutedRowMessages = 0;   // TMutedRowMessages alive
}  // namespace

TMutedRowMessages::TMutedRowMessages() { ++gMutedRowMessages; }
TMutedRowMessages::~TMutedRowMessages() { --gMutedRowMessages; }

// Every unmuted report is counted and logged; the window is shown only for kinds not hidden. The
// result is false once a stop is requested, and it is read last, so a stop made while the window
// is open already counts.
bool ReportRowMessage(std::string_view kind, const std::string& text, TMessageKind level) {
  if (gMutedRowMessages > 0) return !StopRequested();
  ++gRowMessages.Count;
  const std::string place = CurrentRowPlace();
  Ui().LogRow(place.empty() ? text : place + ": " + text);
  if (gRowMessages.Hidden.find(kind) == gRowMessages.Hidden.end()) {
    ++gRowMessages.Shown;
    // A true answer hides this kind until ResetRowMessages; its later reports still reach the log
    // and Count.
    if (Ui().ShowRowMessage(place.empty() ? text : text + "\n\n" + place, level))
      gRowMessages.Hidden.emplace(kind);
  }
  return !StopRequested();
}

bool ReportRowMessageOnce(std::string_view kind, const std::string& key, const std::string& text, TMessageKind level) {
  // The mute is tested first, so a muted report does not use up its key and can still be told
  // later.
  if (gMutedRowMessages > 0 || !gRowMessages.Told.insert(std::string(kind) + '\n' + key).second) return !StopRequested();
  return ReportRowMessage(kind, text, level);
}

// The text itself is the key and the current place is no part of it, so two rows are told apart
// only by what their texts say.
bool ReportLeftOutRow(std::string_view kind, const std::string& text) {
  // A source read again within one command (a pass over the store after a count of it) leaves the row
  // out once.
  if (gMutedRowMessages > 0 || !gRowMessages.Told.insert(std::string(kind) + '\n' + text).second) return !StopRequested();
  ++gRowMessages.LeftOut;
  return ReportRowMessage(kind, text);
}

int RowMessageCount() { return gRowMessages.Count; }
int LeftOutRowCount() { return gRowMessages.LeftOut; }
int ShownRowMessageCount() { return gRowMessages.Shown; }

// With 5 reports, 2 of them rows left out, and 3 shown, the text gives 2, then 5, then 3. Rows
// left out are included in the 5, not added to it.
std::string RowMessageSummary() {
  if (gRowMessages.Count == 0) return {};
  return (gRowMessages.LeftOut == 0 ? std::string()
                                    : "Vynechané řádky zdroje: " + std::to_string(gRowMessages.LeftOut) + ". ") +
         "Hlášení k řádkům: " + std::to_string(gRowMessages.Count) + ", z toho zobrazeno " +
         std::to_string(gRowMessages.Shown) + "; všechna jsou " + Ui().WhereLogIs() + ".";
}

void ResetRowMessages() { gRowMessages = {}; }

bool OhlasHodnotu(std::string_view druh, const std::string& text, TMessageKind level) {
  if (gMutedRowMessages > 0) return !StopRequested();
  // ReportRowMessage raises Count for the same report, so Values is a part of Count.
  ++gRowMessages.Values;
  return ReportRowMessage(druh, text, level);
}

bool OhlasHodnotuJednou(std::string_view druh, const std::string& klic, const std::string& text, TMessageKind level) {
  if (gMutedRowMessages > 0 || !gRowMessages.Told.insert(std::string(druh) + '\n' + klic).second)
    return !StopRequested();
  return OhlasHodnotu(druh, text, level);
}

int PocetOhlasenychHodnot() { return gRowMessages.Values; }

std::string VetaOhlasenychHodnot() {
  if (gRowMessages.Values == 0) return {};
  return "Hodnoty přečtené jinak, než jak jsou dány: " + std::to_string(gRowMessages.Values) + " (podrobnosti " +
         Ui().WhereLogIs() + ").";
}

// Places form a chain through FOuter with the innermost in gRowPlace. They must end in the reverse
// order of their making, as scoped objects do, or the wrong place is restored.
TRowPlace::TRowPlace(std::string file, long row) : FFile(std::move(file)), FRow(row), FOuter(gRowPlace) {
  gRowPlace = this;
}
TRowPlace::~TRowPlace() { gRowPlace = FOuter; }
void TRowPlace::SetRow(long row) { FRow = row; }

namespace {
TQuestionKind* gQuestionKind = nullptr;
}  // namespace

TQuestionKind::TQuestionKind(std::string_view kind) : FKind(kind), FOuter(gQuestionKind) { gQuestionKind = this; }
TQuestionKind::~TQuestionKind() { gQuestionKind = FOuter; }

std::string_view CurrentQuestionKind() { return gQuestionKind == nullptr ? std::string_view() : gQuestionKind->FKind; }

std::string CurrentRowPlace() {
  if (gRowPlace == nullptr) return {};
  return "Soubor \"" + gRowPlace->FFile + "\", řádek " + std::to_string(gRowPlace->FRow);
}

namespace {
// Ends the last phase of the command (or of the driver that ran outside every command).
void EndFinishing() {
  // From here a RequestStop raises the ordinary stop flag again.
  gFinishing = false;
  gStopTooLate = false;
  gFinishingText.clear();
  gFinishingLateText.clear();
  gStatusBeforeFinishing.clear();
}
}  // namespace

TCommandScope::TCommandScope() {
  // A command run inside another keeps adding to the outer one's counts. They are not cleared at
  // the end, so an end text can still read them after the scope is gone.
  if (gRunningCommands++ == 0) ResetRowMessages();
}
TCommandScope::~TCommandScope() {
  if (--gRunningCommands != 0) return;
  // Flushed while the phase still holds, so a stop arriving during it is noted as too late and
  // does not carry over to the next command.
  Ui().FlushStatus();
  // The command's last phase ends with it.
  EndFinishing();
}
bool IsCommandRunning() { return gRunningCommands > 0; }

// The text is shared because copying a shared_ptr cannot throw, as copying a string could while
// the exception is being passed on.
EPrikazPrerusen::EPrikazPrerusen(const std::string& text) : FText(std::make_shared<const std::string>(text)) {}
EPrikazPrerusen::EPrikazPrerusen(const char* text) : FText(std::make_shared<const std::string>(text)) {}
const char* EPrikazPrerusen::what() const noexcept { return FText->c_str(); }

void RequestStop() {
  // During the finishing phase StopRequested is left unchanged, so loops that poll it run to their
  // end.
  if (gFinishing) gStopTooLate = true;
  else gStopRequested = true;
}
bool StopRequested() { return gStopRequested; }
// The flag lasts until this call; neither the start nor the end of a TCommandScope clears it.
void ClearStopRequest() { gStopRequested = false; }

TFinishingPhase::TFinishingPhase(std::string text, std::string late) {
  // A phase begun within another changes nothing: the first one's texts and saved status stay.
  if (gFinishing) return;
  FBegan = true;
  // Saved before ShowStatus below replaces the last status.
  gStatusBeforeFinishing = LastStatus();
  gFinishingText = std::move(text);
  gFinishingLateText = std::move(late);
  gStopTooLate = false;
  // Set after the texts and the cleared late flag, so that a stop noted from now on is not wiped
  // and finds its texts ready.
  gFinishing = true;
  // The line says it at once (the Stop button greys with it); a click run while it is written is noted
  // as too late already.
  Ui().ShowStatus(gFinishingText);
  Ui().FlushStatus();
}
TFinishingPhase::~TFinishingPhase() {
  // Inside a command the phase outlives this object and ends with the outermost TCommandScope;
  // only outside one does it end here.
  if (FBegan && gRunningCommands == 0) EndFinishing();
}
bool TFinishingPhase::StopCameTooLate() const { return FinishingStopCameTooLate(); }
const std::string& FinishingText() { return gFinishingText; }
const std::string& FinishingLateText() { return gFinishingLateText; }
const std::string& StatusBeforeFinishing() { return gStatusBeforeFinishing; }
bool FinishingStopCameTooLate() { return gFinishing && gStopTooLate; }
// Reads and clears the late stop in one step, so one request is handed out once;
// FinishingStopCameTooLate only looks.
bool TakeLateStop() { return gFinishing && gStopTooLate.exchange(false); }

// To be called before the TFinishingPhase is made: it runs waiting events, so a stop click still
// in the queue can take effect. Once a phase is on, the answer is false.
bool StopBeforeFinishing() {
  if (gFinishing) return false;
  Ui().ProcessPendingEvents();
  // Tested again because an event just handled may itself have begun a phase.
  return !gFinishing && StopRequested();
}

}  // namespace dozizi::ui
