// main.cpp — the program's entry: start-up, then the main window's event loop.
#include <iostream>

#include "platform/sys/program.h"

int main() {
  std::cout << "Dozizi " << dozizi::sys::ProgramVersionText() << '\n';
  return 0;
}
