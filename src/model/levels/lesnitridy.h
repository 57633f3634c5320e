// lesnitridy.h — start-up registration of the forest model's element classes.
#pragma once

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::model {

// Registers, in the order of the model's units, the classes that model files and scripts may name,
// then sets the module-wide switches to their start values. The unit header, compartment,
// subcompartment, stand, stand group, owner, organisation level, parcel part and the set classes of
// the levels are left out: model files name them through their …Moje classes, code creates them.
// The code-list classes are added between the base and the management records by their own unit
// (RegisterCodeListClasses), when it is linked in.
void RegisterForestClasses(framework::TRovezClasses& reg);

// The hook through which the code-list unit adds its classes at their place in the order.
using TRegistraceCiselniku = void (*)(framework::TRovezClasses&);
void SetRegistraceCiselniku(TRegistraceCiselniku f);

}  // namespace dozizi::model
