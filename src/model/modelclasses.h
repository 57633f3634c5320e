// modelclasses.h — registration of the forest model's element classes with the class registry.
#pragma once

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::model {

// Adds the classes of the element base, the typed sets, the tracked properties and the management
// records, so that model files and scripts may name them.
void RegisterModelClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::model
