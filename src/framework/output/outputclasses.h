// outputclasses.h — registration of the output side's element classes with the class registry.
#pragma once

namespace dozizi::framework {

class TRovezClasses;

// Registers, in this order: the coordinate and rectangle classes (rectangle.h), pages and
// projections (projection.h), the devices (device.h), the geometry classes (geometry.h), the memory
// element (memoryelement.h), the device tool (devicetool.h) and the tile devices (tiledevice.h),
// the time elements (timeelement.h) and the interpretation-script items (interpretscript.h),
// the universal interpreter with its layers (universalinterpret.h) and the memo device (memoformdevice.h).
// Called by the program at start, after RegisterFrameworkClasses.
void RegisterOutputClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
