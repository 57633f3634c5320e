// statsclasses.cpp — registration of the summary set and row classes with the class registry.
#include "framework/rovezclasses.h"
#include "stats/seznametazi.h"
#include "stats/souhrnnamnozina.h"

namespace dozizi::stats {

void RegisterStatsClasses(framework::TRovezClasses& reg) {
  reg.Add<TSouhrnnaMnozina>();
  RegistrujSeznamy(reg);
}

}  // namespace dozizi::stats
