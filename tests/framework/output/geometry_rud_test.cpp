// geometry_rud_test.cpp — geometry and device-free output elements through a model file and back.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "framework/frameworkclasses.h"
#include "framework/output/geometry.h"
#include "framework/output/outputclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/rudloader.h"
#include "framework/rudsaver.h"
#include "support/testfolder.h"

namespace dozizi::framework {
namespace {

// Map coordinates are never 0; the writer leaves out float values that are 0, so a rectangle edge at
// exactly 0 would come back empty.
class GeometryModelFile : public ::testing::Test {
 protected:
  // Starts from an emptied registry, so a test depends on the classes registered here and not on
  // what an earlier test left behind. The output classes are needed as well, since the saved layer
  // and its areas belong to them.
  void SetUp() override {
    FreeRegisteredClasses();
    RegisterFrameworkClasses(EnsureRegisteredClasses());
    RegisterOutputClasses(EnsureRegisteredClasses());
  }
  void TearDown() override {
    FreePendingMessages();
    FreeRegisteredClasses();
  }

  // Saves the tree to memory, writes the bytes to a file and loads that file. The root stays with
  // the caller and the returned tree is a separate one the caller owns. EXPECT is used because the
  // ASSERT macros cannot stand in a function that returns a value.
  std::unique_ptr<TElement> RoundTrip(TElement* root) {
    TSave saver;
    saver.SetInput(root);
    const std::string bytes = saver.WriteToBuffer();
    EXPECT_TRUE(saver.Warnings().empty());
    const auto path = folder / "geometry.rud";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the loader opens it. Binary mode keeps the saved bytes unchanged.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    TLoad loader;
    loader.SetFileName(path.string());
    loader.DoIt();
    EXPECT_TRUE(loader.Warnings().empty());
    return std::unique_ptr<TElement>(loader.GetOutput());
  }

  test::TTestFolder folder;
};

// Shifts the square by 1000 to keep its edges away from 0. A clockwise ring goes up first and has
// a positive area, the other direction a negative one. The caller owns the result until it is
// handed to a layer or to AddHole.
TAreaElement* Square(double x0, double y0, double size, bool clockwise) {
  x0 += 1000;
  y0 += 1000;
  auto* a = new TAreaElement();
  if (clockwise) {
    a->AddXY(x0, y0);
    a->AddXY(x0, y0 + size);
    a->AddXY(x0 + size, y0 + size);
    a->AddXY(x0 + size, y0);
  } else {
    a->AddXY(x0, y0);
    a->AddXY(x0 + size, y0);
    a->AddXY(x0 + size, y0 + size);
    a->AddXY(x0, y0 + size);
  }
  a->ResetAndUpdate();
  return a;
}

TEST_F(GeometryModelFile, AreaWithHolesAndPolylineAreaComeBack) {
  TAreaString layer;
  layer.SetName("Porosty");
  TAreaElement* area = Square(0, 0, 10, true);
  area->SetName("POR 1a");
  area->AddHole(Square(2, 2, 5, false));
  area->FFixedArea = 0.75;
  layer.AddAndUpdateRect(area);
  auto* ring = new TPolyLineAreaElement();
  auto* a = new TPolyLineElement();
  a->AddXY(1020, 1000);
  a->AddXY(1020, 1010);
  a->AddXY(1030, 1010);
  a->ResetAndUpdate();
  auto* b = new TPolyLineElement();
  b->AddXY(1020, 1000);
  b->AddXY(1030, 1000);
  b->AddXY(1030, 1010);
  b->ResetAndUpdate();
  // Line a is walked forwards and b backwards, so the ring runs (1020, 1000), (1020, 1010), (1030,
  // 1010), (1030, 1000) and closes at its start.
  ring->AddPolyLine(a, true);
  ring->AddPolyLine(b, false);
  layer.AddAndUpdateRect(ring);

  const std::unique_ptr<TElement> loaded = RoundTrip(&layer);
  ASSERT_TRUE(loaded && loaded->InheritsFrom(TAreaString::ClassInfo()));
  auto& copy = static_cast<TAreaString&>(*loaded);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetRect()->DoubleRect(), (TDoubleRect{1000, 1000, 1030, 1010}));

  auto* area2 = static_cast<TAreaElement*>(copy.Get(0));
  EXPECT_EQ(area2->GetName(), "POR 1a");
  // The 10 × 10 square less its 5 × 5 hole gives 75. The fixed area is a value of its own and
  // comes back as 0.75, not recomputed.
  EXPECT_DOUBLE_EQ(area2->GetArea(), 75);
  EXPECT_DOUBLE_EQ(area2->GetFixedArea(), 0.75);
  ASSERT_NE(area2->GetHoles(), nullptr);
  EXPECT_TRUE(area2->XYIsInside(1001, 1001));
  // The loaded hole spans 1002 to 1007 in both directions, so this point falls into it.
  EXPECT_FALSE(area2->XYIsInside(1004, 1004));

  ASSERT_TRUE(copy.Get(1)->InheritsFrom(TPolyLineAreaElement::ClassInfo()));
  auto* ring2 = static_cast<TPolyLineAreaElement*>(copy.Get(1));
  // Bit 0 stands for line a and is set because it runs forwards; bit 1 for b is clear. The two
  // lines have 3 vertices each and share both ends, which leaves 4.
  EXPECT_EQ(ring2->GetLinesOriginesHex(), "01");
  EXPECT_EQ(ring2->GetCoordsCount(), 4);
  EXPECT_DOUBLE_EQ(ring2->GetArea(), 100);
}

}  // namespace
}  // namespace dozizi::framework
