// forestunitclasses.h — start-up registration of the forest unit's and the exchange standard's classes.
#pragma once

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::forestunit {

// Registers the exchange-standard readers, importer and owner walkers, and the LHP 160 record reader.
// The forest unit itself is not registered: nothing creates it by class name, and the model browser
// marks the working unit (found in the object model as "TLesniCelek") as an unregistered class.
// Called by the program at start, after the forest model's classes.
void RegisterForestUnitClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::forestunit
