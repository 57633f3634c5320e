/*
 * Takes the version reader through three states: no file name yet, a file that carries no version
 * data, and the running executable. GetError tells these states apart, because the getters answer
 * 0 or "" after a failed load and a zero alone could also be a real version part. The last test
 * loads a good file first and a missing one second on the same object, so values left over from
 * the first load would show.
 */
#include "framework/fileversion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/testfolder.h"

namespace dozizi::framework::fileversion_test {

TEST(TFileVersion, StartsWithEmptyFileName) {
  TFileVersion v;
  EXPECT_EQ(v.GetError(), "Empty FileName");
  EXPECT_EQ(v.GetMajorVersion(), 0);
  EXPECT_EQ(v.GetFileVersion(), "");
}

TEST(TFileVersion, FileWithoutVersionInformationAnswersZeros) {
  dozizi::test::TTestFolder folder;
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before SetFileName reads it.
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

TEST(TFileVersion, TheRunningProgramCarriesTheProjectVersion) {
  // The project's version, given to this test by the build (not read through the program's code).
  const std::string project = DOZIZI_TEST_PROJECT_VERSION;
  unsigned major = 0, minor = 0, patch = 0;
  ASSERT_EQ(std::sscanf(project.c_str(), "%u.%u.%u", &major, &minor, &patch), 3) << project;
  TFileVersion v;
  v.SetFileName(ProgramFileName());
  ASSERT_EQ(v.GetError(), "");
  EXPECT_EQ(v.GetMajorVersion(), major);
  EXPECT_EQ(v.GetMinorVersion(), minor);
  EXPECT_EQ(v.GetRelease(), patch);
  EXPECT_EQ(v.GetBuild(), 0);
  EXPECT_EQ(v.GetFileVersion(), project + ".0");
  EXPECT_EQ(v.VersionString("ProductVersion"), project + ".0");
  EXPECT_EQ(v.GetCompanyName(), "No CompanyName");   // present but empty
  EXPECT_EQ(v.VersionString("Comments"), "");         // not present
  // Loading another file afterwards drops the values again.
  v.SetFileName("/nonexistent/file");
  EXPECT_EQ(v.GetError(), "InfoSize=0");
  EXPECT_EQ(v.GetMajorVersion(), 0);
}

}  // namespace dozizi::framework::fileversion_test
