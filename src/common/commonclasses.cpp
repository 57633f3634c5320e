// commonclasses.cpp — registration of the helper library's element classes (see commonclasses.h).
#include "common/commonclasses.h"

#include "common/databaseclass.h"

namespace dozizi::common {

void RegisterCommonClasses(framework::TRovezClasses& reg) { RegisterDatabaseClasses(reg); }

}  // namespace dozizi::common
