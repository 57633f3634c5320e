/*
 * Checks that the program folder follows a live test folder and that the version text joins its
 * three parts with points.
 */
#include "platform/sys/program.h"

#include <gtest/gtest.h>

#include "support/testfolder.h"

namespace dozizi::sys::program_test {

TEST(ProgramFolder, FollowsTheTestFolderAndFallsBackWhenCleared) {
  std::filesystem::path folder;
  {
    test::TTestFolder tmp;
    folder = tmp.Path();
    EXPECT_EQ(sys::ProgramFolder(), folder);
  }
  // The test folder object is gone here; the copied path remains for comparison.
  EXPECT_NE(sys::ProgramFolder(), folder);
  EXPECT_FALSE(sys::ProgramFolder().empty());
}

TEST(ProgramVersion, TextMatchesTheParts) {
  auto v = sys::GetProgramVersion();
  EXPECT_EQ(sys::ProgramVersionText(),
            std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Patch));
  EXPECT_EQ(v.Major, 20);
}

}  // namespace dozizi::sys::program_test
