// test_main.cpp — main() of the test binaries without widgets.
#include <gtest/gtest.h>

#include "support/testlog.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  dozizi::test::InstallTestNamePrinter();
  return RUN_ALL_TESTS();
}
