// zobrmemo.cpp — saving the log window's lines.
#include "passes/zobrmemo.h"

#include "platform/sys/files.h"
#include "platform/sys/program.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::app {

std::filesystem::path TZobrMemo::CestaTextu() { return sys::ProgramFolder() / "obsahMema.txt"; }

void TZobrMemo::UlozText() const {
  std::string bytes;
  for (const std::string& radek : Radky) {
    bytes += sys::FromUtf8(radek, sys::TCodePage::Cp1250);
    bytes += "\r\n";
  }
  const std::filesystem::path cesta = CestaTextu();
  sys::WriteFileAtomically(cesta, bytes);
  ui::Ui().OpenWithDefaultApplication(cesta.string());
}

}  // namespace dozizi::app
