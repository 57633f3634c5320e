// outputclasses_test.cpp — every output class can be made by name, as model files and scripts make them.
#include "framework/output/outputclasses.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/element.h"
#include "framework/rovezclasses.h"

namespace dozizi::framework {
namespace {

TEST(OutputClasses, MadeByName) {
  // A registry of its own, so the test sees just what RegisterOutputClasses puts there.
  TRovezClasses reg;
  RegisterOutputClasses(reg);
  for (const char* name : {"T2DCoordinate", "T3DCoordinate", "TRectangle", "TDrawRectangle", "TText", "TRectEntity",
                           "TSelectedElement", "T_Page", "TPageProjection", "TCanvasDevice", "TBitmapDevice",
                           "TGeometry", "TPointElement", "TTextElement", "TPolyElement", "TPolyLineElement",
                           "TMultiPolyLineElement", "TAreaElement", "TMultiAreaElement", "TPolyLineAreaElement",
                           "THolesEntity", "TPointString", "TTextString", "TPolyLineString", "TAreaString",
                           "TMemoryElement", "TDeviceTool", "TTileDevice", "TTransparentTileDevice"}) {
    const TMetaClass& cls = reg.FindClass(name);
    // Create hands over a new object, which the unique_ptr frees after each round.
    std::unique_ptr<TPersistent> made(cls.Create());
    ASSERT_NE(made, nullptr) << name;
    // Comparing the object's own class name catches a class registered under another's name, which
    // a null check alone would let through.
    EXPECT_EQ(made->ClassName(), name);
  }
  // The abstract base can be found by name too, so code that takes names from outside has to ask
  // CanCreate before Create.
  EXPECT_FALSE(reg.FindClass("TProjection").CanCreate());   // abstract
}

}  // namespace
}  // namespace dozizi::framework
