// qt_main.cpp — main() of test binaries that drive real Qt widgets (offscreen, no display needed).
#include <QApplication>

#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "support/testlog.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // As the program does once Qt took the user's locale.
  dozizi::sys::KeepUserSeparatorAndCNumbers();
  ::testing::InitGoogleTest(&argc, argv);
  // No power is cut under a test: writes are not synced to the disk (the tests of killed programs
  // turn syncs back on).
  dozizi::sys::SetSyncToDiskEnabled(false);
  dozizi::test::InstallTestNamePrinter();
  dozizi::test::KeepTheShareToThisProcess();
  return RUN_ALL_TESTS();
}
