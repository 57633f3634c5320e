// zobrmemo.cpp — saving the log window's lines.
#include "passes/zobrmemo.h"

#include "platform/db/tablelock.h"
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
  db::WriteFileWhole(cesta, bytes);
  const std::string ulozen = "Text je uložen do souboru \"" + cesta.string() + "\".";
  // The status line names the file whether a program opens it or not.
  ui::Ui().ShowStatus(ulozen);
  if (ui::Ui().OpenWithDefaultApplication(cesta.string())) return;
  // Without a desktop that opens text files the user would see nothing at all.
  ui::Ui().ShowMessage(ulozen + "\n\nOtevřít ho nelze: v systému není program, který by ho otevřel.",
                       ui::TMessageKind::Warning);
}

}  // namespace dozizi::app
