// frameworkclasses.h — registers every element class of the framework that model files and scripts
// may name, unit by unit in a fixed order (the order numbers the registry entries).
#pragma once

namespace dozizi::framework {

class TRovezClasses;

// Adds the framework's classes to reg. Each unit contributes its own Register...Classes function;
// a new unit adds its call here.
void RegisterFrameworkClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
