// codelistclasses.h — registration of the code-list classes and the forest walkers.
#pragma once

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::model {

// Adds the code-list holder, its lists and element classes, the decision rows and the forest walkers.
void RegisterCodeListClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::model
