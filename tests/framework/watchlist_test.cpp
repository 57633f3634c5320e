// watchlist_test.cpp — watch rows evaluated as script lines against the selected element.
#include "framework/watchlist.h"

#include <gtest/gtest.h>

#include "classes_fixture.h"
#include "framework/commandline.h"
#include "framework/entity.h"
#include "framework/world.h"

namespace dozizi::framework {
namespace {

class WatchList : public test::TRegisteredClasses {
 protected:
  // The base fixture goes first, since the world needs the class registry; TearDown() frees the
  // two in the opposite order.
  void SetUp() override {
    TRegisteredClasses::SetUp();
    CreateWorld();
  }
  void TearDown() override {
    FreeWorld();
    TRegisteredClasses::TearDown();
  }
};

TEST_F(WatchList, EachNonEmptyRowShowsTheResultOfItsLineOnTheActiveElement) {
  TOwnerEntity e;
  e.SetName("Porost");
  TWatchList watch;
  EXPECT_EQ(watch.RowCount(), 10);
  watch.SetText(0, "Name");
  // Rows run from top to bottom and share their variables: row 2 declares N, row 3 assigns 2 * 21
  // = 42 and row 4 reads it. Moving the declaration below its use would break row 4.
  watch.SetText(2, "N:INTEGER");
  watch.SetText(3, "N = {2 * 21}");
  watch.SetText(4, "N");
  watch.SetActiveElement(&e);
  watch.Run();
  EXPECT_EQ(watch.Value(0), "Porost");
  EXPECT_EQ(watch.Value(4), "42");
  // Results are not refreshed by the rename itself; the next Run() reads the new name.
  e.SetName("Jiný");
  watch.SetText(4, "");
  watch.Run();
  EXPECT_EQ(watch.Value(0), "Jiný");
  EXPECT_EQ(watch.Value(4), "");   // an empty row empties its value
}

}  // namespace
}  // namespace dozizi::framework
