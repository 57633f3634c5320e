// The folders a command made for its destination go when it ends without its result, and only while
// they hold nothing of a store and nothing the command did not write.
#include "passes/novaslozkacile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/ownfiles.h"
#include "support/exchangefolder.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

struct TZbytek {
  const char* Nazev;
  const char* Soubor;   // written into the folders the command made ("" none), relative to the top
  bool Vlastni;         // written by the command itself
  std::vector<const char*> Odstranene;   // the folders that go
};

const TZbytek kZbytky[] = {
    {"Prazdne", "", false, {"LES"}},
    {"ZudSTabulkami", "LES/ZUD/CISLHC.DB", true, {"LES"}},
    {"TabulkaVDatech", "LES/data/ODDELENI.DB", true, {}},
    {"TabulkaMalymiPismeny", "LES/data/oddeleni.db", true, {}},
    // Another copy works in the store: its data folder and the ZUD folder it takes code lists from stay.
    {"ZamekJineKopie", "LES/data/dozizi.lck", false, {}},
    {"ZamekJineKopieVZud", "LES/ZUD/DOZIZI.LCK", false, {"LES/data"}},
    // What another program or a person put in: the folder holding it stays, the folders made below it
    // that hold nothing else go.
    {"CiziTabulkaVZud", "LES/ZUD/CISLHC.DB", false, {"LES/data"}},
    {"PoznamkaVedleDat", "LES/poznamka.txt", false, {"LES/data", "LES/ZUD"}},
    {"PoznamkaVDatech", "LES/data/poznamka.txt", false, {"LES/ZUD"}},
    {"PrazdnaCiziSlozka", "LES/data/moje/", false, {"LES/ZUD"}},
    {"PracovniSlozka", "LES/~data.~pc.1/x.tmp", true, {"LES/data", "LES/ZUD"}},
    // Another store beside the ZUD folder takes its code lists from it: the ZUD folder stays.
    {"JinySkladVedleZud", "LES/JINY/ODDELENI.DB", false, {"LES/data"}},
};

class NovaSlozkaCile : public ::testing::TestWithParam<TZbytek> {};

TEST_P(NovaSlozkaCile, GoesOnlyWhileItHoldsNothingOfAnybodyElse) {
  const test::TTestFolder home;
  const TNovaSlozkaCile nova(home / "LES" / "data");
  fs::create_directories(home / "LES" / "data");
  fs::create_directories(home / "LES" / "ZUD");
  const std::string soubor = GetParam().Soubor;
  if (!soubor.empty()) {
    fs::create_directories((home / soubor).parent_path());
    if (soubor.back() != '/') test::WriteBytes(home / soubor, "x");
    if (GetParam().Vlastni) sys::NoteOwnFile(home / soubor);
  }
  std::vector<fs::path> cekane;
  for (const char* s : GetParam().Odstranene) cekane.push_back(home / s);
  EXPECT_EQ(nova.OdstranNezapsane(), cekane);
  for (const fs::path& p : cekane) EXPECT_FALSE(fs::exists(p)) << p;
  if (!GetParam().Vlastni && !soubor.empty()) EXPECT_TRUE(fs::exists(home / soubor));
}

INSTANTIATE_TEST_SUITE_P(Zbytky, NovaSlozkaCile, ::testing::ValuesIn(kZbytky),
                         [](const auto& info) { return std::string(info.param.Nazev); });

// A file of the command's own that another program changed since is no longer the command's alone.
TEST(NovaSlozkaCileZmenena, AnOwnFileChangedByAnotherKeepsItsFolder) {
  const test::TTestFolder home;
  const TNovaSlozkaCile nova(home / "LES" / "data");
  fs::create_directories(home / "LES" / "data");
  fs::create_directories(home / "LES" / "ZUD");
  test::WriteBytes(home / "LES" / "ZUD" / "CISLHC.DB", "x");
  sys::NoteOwnFile(home / "LES" / "ZUD" / "CISLHC.DB");
  test::WriteBytes(home / "LES" / "ZUD" / "CISLHC.DB", "druhy program");
  EXPECT_EQ(nova.OdstranNezapsane(), std::vector<fs::path>{home / "LES" / "data"});
  EXPECT_EQ(test::ReadBytes(home / "LES" / "ZUD" / "CISLHC.DB"), "druhy program");
}

// Folders that were there stay; of a data folder that was there, only the ZUD folder made beside it goes.
TEST(NovaSlozkaCileByla, AFolderThatWasThereStaysAndOnlyTheNewZudGoes) {
  const test::TTestFolder home;
  fs::create_directories(home / "LES" / "data");
  test::WriteBytes(home / "LES" / "poznamka.txt", "moje");
  const TNovaSlozkaCile nova(home / "LES" / "data");
  fs::create_directories(home / "LES" / "ZUD");
  test::WriteBytes(home / "LES" / "ZUD" / "CISLHC.DB", "x");
  sys::NoteOwnFile(home / "LES" / "ZUD" / "CISLHC.DB");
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
