// frameworkclasses.cpp — the list of the framework's class registrations.
#include "framework/frameworkclasses.h"

#include "framework/rovezclasses.h"
#include "framework/commandline.h"
#include "framework/explorer.h"
#include "framework/fileelement.h"
#include "framework/groupper.h"
#include "framework/models.h"
#include "framework/recursor.h"
#include "framework/rudloader.h"
#include "framework/rudsaver.h"
#include "framework/selector.h"
#include "framework/tool.h"
#include "framework/typeelement.h"
#include "framework/world.h"

namespace dozizi::framework {

void RegisterFrameworkClasses(TRovezClasses& reg) {
  RegisterElementClasses(reg);       // registry and element classes
  RegisterTypeElementClasses(reg);   // typed values and lists
  RegisterModelClasses(reg);         // element and tool models
  RegisterToolClasses(reg);          // tools and technologies
  RegisterWorldClasses(reg);         // system register and world
  RegisterRecursorClasses(reg);
  RegisterGroupperClasses(reg);
  RegisterSaverClasses(reg);         // model-file writers
  RegisterLoaderClasses(reg);        // model-file readers
  RegisterFileElementClasses(reg);   // files, folders, drives
  RegisterSelectorClasses(reg);
  RegisterScriptClasses(reg);      // script interpreter
  RegisterExplorerClasses(reg);    // model browser
}

}  // namespace dozizi::framework
