// forestunitclasses.cpp — start-up registration of the forest unit's classes (forestunitclasses.h).
#include "forestunit/forestunitclasses.h"

#include "forestunit/exchange/importstandard.h"
#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/lhp160/univstarelhp.h"
#include "forestunit/mapbloky.h"
#include "forestunit/seznamcelku.h"
#include "framework/rovezclasses.h"

namespace dozizi::forestunit {

// Six classes are added by type here, and the two helpers then add the classes of their own
// modules to the same registry. Nothing is conditional, so one call adds the full set. The
// registry is only borrowed for the call.
void RegisterForestUnitClasses(framework::TRovezClasses& reg) {
  reg.Add<exchange::TPrenasecZeStandarduData>();
  reg.Add<exchange::TPrenasecZeStandarduCiselnik>();
  reg.Add<exchange::TImportStandardPP_FST>();
  reg.Add<exchange::TVyberMajiteleOr>();
  reg.Add<exchange::TPresunMajiteleZBezlesiDoPorostu>();
  reg.Add<lhp160::TUnivStareLHP>();
  RegisterSeznamCelkuClasses(reg);
  RegisterMapBlokyClasses(reg);
}

}  // namespace dozizi::forestunit
