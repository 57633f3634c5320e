#include "framework/fileversion.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/sys/program.h"
#include "support/testfolder.h"

using namespace dozizi;
using namespace dozizi::framework;

TEST(TFileVersion, StartsWithEmptyFileName) {
  TFileVersion v;
  EXPECT_EQ(v.GetError(), "Empty FileName");
  EXPECT_EQ(v.GetMajorVersion(), 0);
  EXPECT_EQ(v.GetFileVersion(), "");
}

TEST(TFileVersion, FileWithoutVersionInformationAnswersZeros) {
  test::TTestFolder folder;
  std::ofstream(folder / "a.txt") << "x";
  TFileVersion v;
  v.SetFileName((folder / "a.txt").string());
  EXPECT_EQ(v.GetError(), "InfoSize=0");
  EXPECT_EQ(v.GetMajorVersion() + v.GetMinorVersion() + v.GetRelease() + v.GetBuild(), 0);
  EXPECT_EQ(v.GetFileFlagsMask(), 0u);
  EXPECT_EQ(v.GetLanguage(), "");
  EXPECT_EQ(v.GetProductName(), "");
  EXPECT_EQ(v.GetFileName(), (folder / "a.txt").string());
}

TEST(TFileVersion, TheRunningProgramCarriesTheBuildVersion) {
  TFileVersion v;
  v.SetFileName(ProgramFileName());
  ASSERT_EQ(v.GetError(), "");
  const auto want = sys::GetProgramVersion();
  EXPECT_EQ(v.GetMajorVersion(), want.Major);
  EXPECT_EQ(v.GetMinorVersion(), want.Minor);
  EXPECT_EQ(v.GetRelease(), want.Patch);
  EXPECT_EQ(v.GetFileVersion(), std::to_string(want.Major) + "." + std::to_string(want.Minor) + "." +
                                    std::to_string(want.Patch) + "." + std::to_string(want.Build));
  EXPECT_EQ(v.GetCompanyName(), "No CompanyName");   // present but empty
  EXPECT_EQ(v.VersionString("Comments"), "");         // not present
  // Loading another file afterwards drops the values again.
  v.SetFileName("/nonexistent/file");
  EXPECT_EQ(v.GetError(), "InfoSize=0");
  EXPECT_EQ(v.GetMajorVersion(), 0);
}
