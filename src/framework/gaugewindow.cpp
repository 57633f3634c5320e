// gaugewindow.cpp — the installed kind of progress window and the close confirmation.
#include "framework/gaugewindow.h"

#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {
TGaugeWindowFactory& Factory() {
  static TGaugeWindowFactory factory;
  return factory;
}
}  // namespace

bool TGaugeWindow::RealyClose(const std::string& text) { return ui::Ui().AskYesNo(text); }

std::unique_ptr<TGaugeWindow> CreateGaugeWindow() {
  if (Factory()) return Factory()();
  return std::make_unique<THeadlessGaugeWindow>();
}

void InstallGaugeWindowFactory(TGaugeWindowFactory factory) { Factory() = std::move(factory); }

}  // namespace dozizi::framework
