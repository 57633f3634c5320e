/*
 * Checks the arithmetic that places centred and right-aligned text.
 */
#include "common/canvastext.h"

#include <gtest/gtest.h>

namespace dozizi::common::canvastext_test {

// Edges 10 and 20 leave 5 spare; half, cut to 2, gives 12.
TEST(CanvasText, CentredTextStartsHalfwayLessHalfItsWidth) {
  EXPECT_EQ(TextNaStredX(10, 20, 5), 12);
  EXPECT_EQ(TextNaStredX(0, 3, 10), -3);   // -7 / 2 cut towards zero
}

// 100 - 30 - 4 = 66.
TEST(CanvasText, RightAlignedTextEndsOneLetterIWidthBeforeX) { EXPECT_EQ(TextVpravoX(100, 30, 4), 66); }

}  // namespace dozizi::common::canvastext_test
