// startup.cpp — class registration and module start-up of the program.
#include "app/startup.h"

#include "common/commonclasses.h"
#include "common/volumetables.h"
#include "forestunit/forestunitclasses.h"
#include "framework/frameworkclasses.h"
#include "framework/output/outputclasses.h"
#include "framework/rovezclasses.h"
#include "framework/world.h"
#include "model/levels/lesnitridy.h"
#include "rowview/kolonkydotazu.h"

namespace dozizi::app {

void RegisterProgramClasses(framework::TRovezClasses& reg) {
  framework::RegisterFrameworkClasses(reg);
  framework::RegisterOutputClasses(reg);
  common::RegisterCommonClasses(reg);
  model::RegisterForestClasses(reg);   // the forest classes in their order, then the model switches
  rowview::RegisterRowViewClasses(reg);   // the query-column catalogue; the row view evaluates conditions
  forestunit::RegisterForestUnitClasses(reg);   // the forest unit and the exchange standard
}

void StartProgram() {
  RegisterProgramClasses(framework::EnsureRegisteredClasses());
  framework::CreateWorld();   // the framework's root, kept for the whole run
  common::NactiObjemoveTabulky();
}

void EndProgram() {
  framework::FreeWorld();
  framework::FreeRegisteredClasses();
}

}  // namespace dozizi::app
