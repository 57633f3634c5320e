// forestunitclasses.h — start-up registration of the forest unit's and the exchange standard's classes.
#pragma once

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::forestunit {

// Registers the forest unit (found in the object model as "TLesniCelek") and the exchange-standard
// readers, importer and owner walkers, and the LHP 160 record reader. Called by the program at start, after the forest model's classes.
void RegisterForestUnitClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::forestunit
