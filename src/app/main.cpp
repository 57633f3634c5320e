// main.cpp — the program's entry: start-up, then the main window's event loop.
#include <iostream>

#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/world.h"
#include "platform/sys/program.h"

int main() {
  dozizi::framework::RegisterFrameworkClasses(dozizi::framework::EnsureRegisteredClasses());
  dozizi::framework::CreateWorld();   // the framework's root, kept for the whole run
  std::cout << "Dozizi " << dozizi::sys::ProgramVersionText() << '\n';
  dozizi::framework::FreeWorld();
  dozizi::framework::FreeRegisteredClasses();
  return 0;
}
