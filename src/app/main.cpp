// main.cpp — the program's entry: with a command, the command line (no window, display or not);
// without one, the main window's event loop where there is a display, else only the start-up. People
// start it through the launcher "dozizi" (spoustec.cpp), which takes the stop signals first.
#include <cstdlib>
#include <iostream>

#include "app/prikazovyradek.h"
#include "app/startup.h"
#include "app/ui/oknoprogramu_qt.h"
#include "platform/sys/program.h"
#include "platform/ui/consoleinteraction.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A display to open windows on: an X or Wayland session, or a Qt platform named explicitly.
bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: a command's stop signals (and those the launcher kept waiting meanwhile).
  dozizi::app::PrevezmiSignaly(argc > 1);
  if (argc > 1) return dozizi::app::SpustPrikazovyRadek(argc, argv);
  if (HasDisplay()) return dozizi::app::SpustSOknem(argc, argv, {}, dozizi::app::TKonecBehu::UkoncitProces);
  // Messages of the start-up (missing volume tables and the like) go to standard error.
  dozizi::ui::TConsoleInteraction console(std::cerr);
  dozizi::ui::Install(&console);
  dozizi::app::StartProgram();
  std::cout << "Dozizi " << dozizi::sys::ProgramVersionText() << '\n';
  dozizi::app::EndProgram();
  dozizi::ui::Install(nullptr);
  return 0;
}
