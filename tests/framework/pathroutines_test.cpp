/*
 * Checks the path helpers: how a path is joined to the program folder, which paths count as
 * relative, and how a closing separator is added.
 */
#include "framework/pathroutines.h"

#include <gtest/gtest.h>

#include "support/testfolder.h"

namespace dozizi::framework::pathroutines_test {

TEST(PathRoutines, ResolvePathPutsTheProgramFolderBeforeRelativePaths) {
  dozizi::test::TTestFolder folder;
  const std::string exe = ExeFolder();
  // The folder object has to stay alive through the test, since the program folder is expected to
  // be its path plus "/".
  EXPECT_EQ(exe, folder.Path().string() + "/");
  EXPECT_EQ(ResolvePath("data\\x.ini"), exe + "data\\x.ini");
  EXPECT_EQ(ResolvePath(""), exe);
  EXPECT_EQ(ResolvePath("C:\\x.ini"), "C:\\x.ini");
  EXPECT_EQ(ResolvePath("\\\\server\\x.ini"), "\\\\server\\x.ini");
  EXPECT_EQ(ResolvePath("/abs/x.ini"), "/abs/x.ini");
}

TEST(PathRoutines, IsRelativePathLooksForDrivesAndShares) {
  EXPECT_TRUE(IsRelativePath("data\\x"));
  EXPECT_TRUE(IsRelativePath("\\VADUVUZE.INI"));   // root of the current drive: no ":" and one "\"
  EXPECT_FALSE(IsRelativePath("C:x"));
  EXPECT_FALSE(IsRelativePath("\\\\srv\\x"));
}

TEST(PathRoutines, EnsureTrailingBackslashAddsOneSeparatorOnly) {
  std::string empty;
  EXPECT_EQ(EnsureTrailingBackslash(empty), "\\");
  std::string p = "C:\\data";
  EnsureTrailingBackslash(p);
  EXPECT_EQ(p, "C:\\data\\");
  // The call above changed p itself, so p already ends in a backslash and must stay as it is.
  EXPECT_EQ(EnsureTrailingBackslash(p), "C:\\data\\");
  std::string n = "/tmp/";
  EXPECT_EQ(EnsureTrailingBackslash(n), "/tmp/");
}

}  // namespace dozizi::framework::pathroutines_test
