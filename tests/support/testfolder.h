// testfolder.h — a fresh temporary folder per test, set as the program's folder.
#pragma once

#include <filesystem>

namespace dozizi::test {

// Creates an empty temporary folder and makes it the program's folder (as DOZIZI_HOME would);
// removes it and restores the previous program folder when destroyed.
class TTestFolder {
 public:
  TTestFolder();
  ~TTestFolder();
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return FPath / p; }

 private:
  std::filesystem::path FPath;
};

// The shared genuine fixtures folder (../shared/fixtures beside the checkout, or $DOZIZI_FIXTURES);
// empty when absent, except that with CI=true a missing folder fails the test (or the binary).
std::filesystem::path SharedFixtures();

}  // namespace dozizi::test
