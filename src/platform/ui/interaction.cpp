// interaction.cpp — the installed seam, its silent default and the running-command flag.
#include "platform/ui/interaction.h"

#include <set>
#include <utility>

namespace dozizi::ui {
namespace {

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
TUserInteraction* gInstalled = &gSilent;
std::string gLastStatus;
int gRunningCommands = 0;
bool gStopRequested = false;

struct TRowMessages {
  int Count = 0;
  int Shown = 0;
  std::set<std::string, std::less<>> Hidden;   // kinds the user asked not to show again
};
TRowMessages gRowMessages;
TRowPlace* gRowPlace = nullptr;

}  // namespace

TUserInteraction& Ui() { return *gInstalled; }

void Install(TUserInteraction* ui) { gInstalled = ui != nullptr ? ui : &gSilent; }

void InstallSourcePicker(TSourcePicker picker) { gSourcePicker = std::move(picker); }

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
  std::erase_if(answer, [](const std::string& f) { return f.empty() || f == kNicSeNevybralo; });
  return answer;
}

const std::string& LastStatus() { return gLastStatus; }
void RememberStatus(const std::string& text) { gLastStatus = text; }

bool ReportRowMessage(std::string_view kind, const std::string& text, TMessageKind level) {
  ++gRowMessages.Count;
  const std::string place = CurrentRowPlace();
  Ui().Log(place.empty() ? text : place + ": " + text);
  if (gRowMessages.Hidden.find(kind) == gRowMessages.Hidden.end()) {
    ++gRowMessages.Shown;
    if (Ui().ShowRowMessage(place.empty() ? text : text + "\n\n" + place, level))
      gRowMessages.Hidden.emplace(kind);
  }
  return !StopRequested();
}

int RowMessageCount() { return gRowMessages.Count; }
int ShownRowMessageCount() { return gRowMessages.Shown; }

std::string RowMessageSummary() {
  if (gRowMessages.Count == 0) return {};
  return "Hlášení k řádkům: " + std::to_string(gRowMessages.Count) + ", z toho zobrazeno " +
         std::to_string(gRowMessages.Shown) + "; všechna jsou v okně Hlášení.";
}

void ResetRowMessages() { gRowMessages = {}; }

TRowPlace::TRowPlace(std::string file, long row) : FFile(std::move(file)), FRow(row), FOuter(gRowPlace) {
  gRowPlace = this;
}
TRowPlace::~TRowPlace() { gRowPlace = FOuter; }
void TRowPlace::SetRow(long row) { FRow = row; }

std::string CurrentRowPlace() {
  if (gRowPlace == nullptr) return {};
  return "Soubor \"" + gRowPlace->FFile + "\", řádek " + std::to_string(gRowPlace->FRow);
}

TCommandScope::TCommandScope() {
  if (gRunningCommands++ == 0) ResetRowMessages();
}
TCommandScope::~TCommandScope() {
  if (--gRunningCommands == 0) Ui().FlushStatus();
}
bool IsCommandRunning() { return gRunningCommands > 0; }

void RequestStop() { gStopRequested = true; }
bool StopRequested() { return gStopRequested; }
void ClearStopRequest() { gStopRequested = false; }

}  // namespace dozizi::ui
