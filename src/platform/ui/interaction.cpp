// interaction.cpp — the installed seam, its silent default and the running-command flag.
#include "platform/ui/interaction.h"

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
TUserInteraction* gInstalled = &gSilent;
std::string gLastStatus;
int gRunningCommands = 0;
bool gStopRequested = false;

}  // namespace

TUserInteraction& Ui() { return *gInstalled; }

void Install(TUserInteraction* ui) { gInstalled = ui != nullptr ? ui : &gSilent; }

const std::string& LastStatus() { return gLastStatus; }
void RememberStatus(const std::string& text) { gLastStatus = text; }

TCommandScope::TCommandScope() { ++gRunningCommands; }
TCommandScope::~TCommandScope() { --gRunningCommands; }
bool IsCommandRunning() { return gRunningCommands > 0; }

void RequestStop() { gStopRequested = true; }
bool StopRequested() { return gStopRequested; }
void ClearStopRequest() { gStopRequested = false; }

}  // namespace dozizi::ui
