#include "platform/sys/paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/testfolder.h"

namespace dozizi::sys::paths_test {

TEST(NativePath, TurnsBackslashesIntoSlashes) {
  EXPECT_EQ(sys::NativePath("data\\lhc\\PS.DB"), std::filesystem::path("data/lhc/PS.DB"));
  EXPECT_EQ(sys::NativePath("C:\\x.ini").string(), "C:/x.ini");
}

TEST(FindNoCase, FindsFilesAndFoldersWhateverTheirCase) {
  test::TTestFolder folder;
  std::filesystem::create_directories(folder / "Data" / "ČÍSELNÍK");
  std::ofstream(folder / "Data" / "ČÍSELNÍK" / "PS.db") << "x";
  EXPECT_EQ(sys::FindNoCase(folder / "data" / "číselník" / "ps.DB"), folder / "Data" / "ČÍSELNÍK" / "PS.db");
  EXPECT_EQ(sys::FindNoCase(folder / "Data"), folder / "Data");
  // The folders are found, the missing file keeps its spelling.
  EXPECT_EQ(sys::FindNoCase(folder / "data" / "chybi.db"), folder / "Data" / "chybi.db");
  EXPECT_EQ(sys::FindNoCase(folder / "jina" / "data"), folder / "jina" / "data");
}

TEST(FindNoCase, NewIniFileLandsInTheExistingFolder) {
  test::TTestFolder folder;
  std::filesystem::create_directories(folder / "ZUD");
  EXPECT_EQ(sys::FindNoCase(folder / "zud" / "zud.ini"), folder / "ZUD" / "zud.ini");
}

}  // namespace dozizi::sys::paths_test
