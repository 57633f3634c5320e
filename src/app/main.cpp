// main.cpp — the program's entry: the user-interaction seam, start-up, then the main window's event loop.
#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/hlavniokno.h"
#include "app/startup.h"
#include "app/ui/hlavniokno_qt.h"
#include "app/ui/zobrmemo_qt.h"
#include "app/zobrmemo.h"
#include "framework/output/ui/f_stdtxt.h"
#include "framework/ui/f_explorerform.h"
#include "platform/sys/program.h"
#include "platform/ui/consoleinteraction.h"
#include "platform/ui/qt/qtinteraction.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A display to open windows on: an X or Wayland session, or a Qt platform named explicitly.
bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

}  // namespace

int main(int argc, char** argv) {
  // Messages of the start-up (missing volume tables and the like) need somewhere to go: Qt dialogs
  // when there is a display, standard error without one.
  std::unique_ptr<QApplication> application;
  std::unique_ptr<dozizi::ui::TQtInteraction> windows;
  dozizi::ui::TConsoleInteraction console(std::cerr);
  if (HasDisplay()) {
    application = std::make_unique<QApplication>(argc, argv);
    windows = std::make_unique<dozizi::ui::TQtInteraction>();
    dozizi::ui::Install(windows.get());
  } else {
    dozizi::ui::Install(&console);
  }
  dozizi::app::StartProgram();
  int rc = 0;
  if (application) {
    // The model browser and the text-output forms open as Qt windows.
    dozizi::framework::InstallQtExplorerWindows();
    dozizi::framework::InstallStdtxtForms();
    // The main window first (it is the main form), then the hidden log window; closing the main
    // window ends the event loop and the program.
    dozizi::app::THlavniOkno logika;
    dozizi::app::TFDozizi_hl okno(logika);
    windows->SetParent(&okno);
    windows->SetStatusSink([&okno](const std::string& text) { okno.ZobrazStatus(text); });
    dozizi::app::TZobrMemo memo;
    dozizi::app::TFSPZobrMemo zobrMemo(memo);
    zobrMemo.hide();
    okno.show();
    rc = QApplication::exec();
    windows->SetStatusSink({});
    windows->SetParent(nullptr);
  } else {
    std::cout << "Dozizi " << dozizi::sys::ProgramVersionText() << '\n';
  }
  dozizi::app::EndProgram();
  dozizi::ui::Install(nullptr);
  return rc;
}
