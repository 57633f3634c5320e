// test_main.cpp — main() of the test binaries without widgets.
#include <gtest/gtest.h>

#include "platform/sys/files.h"
#include "support/testlog.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // No power is cut under a test: writes are not synced to the disk (the tests of killed programs
  // turn syncs back on).
  dozizi::sys::SetSyncToDiskEnabled(false);
  dozizi::test::InstallTestNamePrinter();
  dozizi::test::KeepTheShareToThisProcess();
  return RUN_ALL_TESTS();
}
