// qt_main.cpp — main() of test binaries that drive real Qt widgets (offscreen, no display needed).
#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "support/testlog.h"

namespace {

// Painting a large area starts threads of Qt's own pool. Freeing the application stops them and waits
// for them, but each stopped thread frees its thread data only on its way out, after the wait. Should
// the process's end overtake such a thread, Qt's teardown takes away what would free that data, and the
// leak check at the end reports it (seen under load). So the process ends only once it is the last
// thread left, or, should a thread never end, after some seconds.
void WaitForTheOtherThreadsToEnd() {
  namespace fs = std::filesystem;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::error_code error;
  while (std::chrono::steady_clock::now() < deadline) {
    const fs::directory_iterator tasks("/proc/self/task", error);
    if (error || std::distance(tasks, fs::directory_iterator()) <= 1) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int result = 0;
  {
    QApplication app(argc, argv);
    // As the program does once Qt took the user's locale.
    dozizi::sys::KeepUserSeparatorAndCNumbers();
    ::testing::InitGoogleTest(&argc, argv);
    // No power is cut under a test: writes are not synced to the disk (the tests of killed programs
    // turn syncs back on).
    dozizi::sys::SetSyncToDiskEnabled(false);
    dozizi::test::InstallTestNamePrinter();
    dozizi::test::KeepTheShareToThisProcess();
    result = RUN_ALL_TESTS();
  }
  WaitForTheOtherThreadsToEnd();
  return result;
}
