// commonclasses.h — registration of the helper library's element classes with the class registry.
#pragma once

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::common {

// Registers the dataset element class (databaseclass.h), so that model files and scripts may name it.
// Called by the program at start, after the framework's classes.
void RegisterCommonClasses(framework::TRovezClasses& reg);

}  // namespace dozizi::common
