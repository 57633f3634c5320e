#include "platform/sys/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/processes.h"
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

// A folder is named as it is whatever name reaches it: through a symbolic link, or through another
// mount of it or of a folder above it (bind mounts, in a child process of a mount namespace of its
// own), the path of the mount that shows the whole file system; a part not there yet is kept as given,
// and a folder reached by its own path keeps it.
TEST(PathItself, NamesAFolderAsItIsWhateverNameReachesIt) {
  namespace fs = std::filesystem;
  test::TTestFolder folder;
  const fs::path koren = fs::canonical(folder.Path()), n = koren / "N", n2 = koren / "N2";
  fs::create_directories(n / "ZUD" / "sub");
  fs::create_directories(n2 / "ZUD");
  fs::create_directories(n2 / "kopie");
  fs::create_directory_symlink(n / "ZUD", koren / "odkaz");
  EXPECT_EQ(sys::PathItself(n / "ZUD"), n / "ZUD");
  EXPECT_EQ(sys::PathItself(koren / "odkaz" / "sub"), n / "ZUD" / "sub");
  EXPECT_EQ(sys::PathItself(n / "ZUD" / "nova" / "x"), n / "ZUD" / "nova" / "x");
  const int kod = test::RunInProcesses(1, [&](int) {
    if (!test::BindFolders({{n / "ZUD", n2 / "ZUD"}, {n, n2 / "kopie"}})) return 100;
    int chyby = 0;
    if (sys::PathItself(n2 / "ZUD") != n / "ZUD") chyby |= 1;
    if (sys::PathItself(n2 / "ZUD" / "sub" / "nova") != n / "ZUD" / "sub" / "nova") chyby |= 2;
    if (sys::PathItself(n2 / "kopie" / "ZUD") != n / "ZUD") chyby |= 4;
    if (sys::PathItself(n2) != n2 || sys::PathItself(n / "ZUD") != n / "ZUD") chyby |= 8;
    return chyby;
  }).at(0);
  if (kod == 100) GTEST_SKIP() << "the test may not mount folders here (it needs root and a mount namespace of its own)";
  EXPECT_EQ(kod, 0) << "1: a bind mount of the folder, 2: a part below it not there yet, 4: a bind mount of a "
                       "folder above it, 8: a folder reached by its own path";
}

}  // namespace dozizi::sys::paths_test
