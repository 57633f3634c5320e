// lesnitridy.h — start-up registration of the forest model's element classes.
#pragma once

#include <string>
#include <vector>

namespace dozizi::framework {
class TRovezClasses;
}

namespace dozizi::model {

// Registers, in the order of the model's units, the classes that model files and scripts may name,
// then sets the module-wide switches to their start values. The unit header, compartment,
// subcompartment, stand, stand group, owner, organisation level, parcel part and the set classes of
// the levels are left out: model files name them through their …Moje classes, code creates them.
// The code-list classes (with the decision rows and the forest walkers) come between the base and
// the management records. Start-up calls this instead of RegisterModelClasses.
void RegisterForestClasses(framework::TRovezClasses& reg);

// The computed properties, as "class.name", that a level class registered without a body of their own
// and without a stored value behind them, so that they read empty or zero and ignore a write. Filled as
// each class builds its property list (on the first use of its class information).
const std::vector<std::string>& VypocteneBezTela();

}  // namespace dozizi::model
