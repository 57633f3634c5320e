// main.cpp — the program's entry: start-up, then the main window's event loop.
#include <iostream>

#include "app/startup.h"
#include "platform/sys/program.h"

int main() {
  dozizi::app::StartProgram();
  std::cout << "Dozizi " << dozizi::sys::ProgramVersionText() << '\n';
  dozizi::app::EndProgram();
  return 0;
}
