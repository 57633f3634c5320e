// The folders a command made for its destination go when it ends without its result, and only while
// they hold nothing of a store and no other copy works in them.
#include "passes/novaslozkacile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/exchangefolder.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

struct TZbytek {
  const char* Nazev;
  const char* Soubor;   // written into the folders the command made ("" none), relative to the top
  bool Odstraneno;      // the folders made go
};

const TZbytek kZbytky[] = {
    {"Prazdne", "", true},
    {"ZudSTabulkami", "LES/ZUD/CISLHC.DB", true},
    {"PracovniSlozkaBezTabulky", "LES/~data.~pc.1/x.tmp", true},
    {"TabulkaVDatech", "LES/data/ODDELENI.DB", false},
    {"TabulkaMalymiPismeny", "LES/data/oddeleni.db", false},
    {"ZamekJineKopie", "LES/data/dozizi.lck", false},
    {"ZamekJineKopieVZud", "LES/ZUD/DOZIZI.LCK", false},
};

class NovaSlozkaCile : public ::testing::TestWithParam<TZbytek> {};

TEST_P(NovaSlozkaCile, GoesOnlyWhileNothingOfAStoreIsInItAndNoOtherCopyWorksThere) {
  const test::TTestFolder home;
  const TNovaSlozkaCile nova(home / "LES" / "data");
  fs::create_directories(home / "LES" / "data");
  fs::create_directories(home / "LES" / "ZUD");
  if (*GetParam().Soubor != '\0') {
    fs::create_directories((home / GetParam().Soubor).parent_path());
    test::WriteBytes(home / GetParam().Soubor, "x");
  }
  const std::vector<fs::path> odstranene = nova.OdstranNezapsane();
  EXPECT_EQ(fs::exists(home / "LES"), !GetParam().Odstraneno);
  EXPECT_EQ(odstranene, GetParam().Odstraneno ? std::vector<fs::path>{home / "LES"} : std::vector<fs::path>{});
}

INSTANTIATE_TEST_SUITE_P(Zbytky, NovaSlozkaCile, ::testing::ValuesIn(kZbytky),
                         [](const auto& info) { return std::string(info.param.Nazev); });

// Folders that were there stay; of a data folder that was there, only the ZUD folder made beside it goes.
TEST(NovaSlozkaCileByla, AFolderThatWasThereStaysAndOnlyTheNewZudGoes) {
  const test::TTestFolder home;
  fs::create_directories(home / "LES" / "data");
  test::WriteBytes(home / "LES" / "poznamka.txt", "moje");
  const TNovaSlozkaCile nova(home / "LES" / "data");
  fs::create_directories(home / "LES" / "ZUD");
  test::WriteBytes(home / "LES" / "ZUD" / "CISLHC.DB", "x");
  EXPECT_EQ(nova.OdstranNezapsane(), std::vector<fs::path>{home / "LES" / "ZUD"});
  EXPECT_TRUE(fs::is_directory(home / "LES" / "data"));
  EXPECT_TRUE(fs::is_regular_file(home / "LES" / "poznamka.txt"));
  EXPECT_FALSE(fs::exists(home / "LES" / "ZUD"));

  // A ZUD folder that was there (in another letter case) stays too.
  fs::create_directories(home / "JINY" / "zud");
  const TNovaSlozkaCile jiny(home / "JINY" / "data");
  fs::create_directories(home / "JINY" / "data");
  EXPECT_EQ(jiny.OdstranNezapsane(), std::vector<fs::path>{home / "JINY" / "data"});
  EXPECT_TRUE(fs::is_directory(home / "JINY" / "zud"));
}

}  // namespace
}  // namespace dozizi::app
