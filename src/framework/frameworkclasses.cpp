// frameworkclasses.cpp — the list of the framework's class registrations.
#include "framework/frameworkclasses.h"

#include "framework/rovezclasses.h"
#include "framework/typeelement.h"

namespace dozizi::framework {

void RegisterFrameworkClasses(TRovezClasses& reg) {
  RegisterElementClasses(reg);       // registry and element classes
  RegisterTypeElementClasses(reg);   // typed values and lists
}

}  // namespace dozizi::framework
