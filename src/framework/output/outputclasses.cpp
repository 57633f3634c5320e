// outputclasses.cpp — registration of the output side's element classes (see outputclasses.h).
#include "framework/output/outputclasses.h"

#include "framework/output/device.h"
#include "framework/output/devicetool.h"
#include "framework/output/geometry.h"
#include "framework/output/inifiletool.h"
#include "framework/output/interpret.h"
#include "framework/output/interpretscript.h"
#include "framework/output/memoformdevice.h"
#include "framework/output/memoryelement.h"
#include "framework/output/projection.h"
#include "framework/output/rectangle.h"
#include "framework/output/textfiledevice.h"
#include "framework/output/tiledevice.h"
#include "framework/output/timeelement.h"
#include "framework/output/universalinterpret.h"

namespace dozizi::framework {

// Hands one registry to the registration function of each output module in turn, and every class
// is added inside those functions. RegisterProjectionClasses, for example, adds T_Page, then
// TProjection, then TPageProjection, so a base class goes in before the class derived from it.
// Nothing is returned or checked here. A new output module needs its own call in this list for its
// classes to reach the registry.
void RegisterOutputClasses(TRovezClasses& reg) {
  RegisterRectangleClasses(reg);
  RegisterProjectionClasses(reg);
  RegisterDeviceClasses(reg);
  RegisterGeometryClasses(reg);
  RegisterMemoryElementClasses(reg);
  RegisterDeviceToolClasses(reg);
  RegisterTileDeviceClasses(reg);
  RegisterTimeElementClasses(reg);
  RegisterInterpretClasses(reg);
  RegisterTextFileDeviceClasses(reg);
  RegisterIniFileToolClasses(reg);
  RegisterInterpretScriptClasses(reg);
  RegisterUniversalInterpretClasses(reg);
  RegisterMemoFormDeviceClasses(reg);
}

}  // namespace dozizi::framework
