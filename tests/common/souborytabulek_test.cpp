// Folder and table file routines.
#include <gtest/gtest.h>

#include <fstream>

#include "common/souborytabulek.h"
#include "support/testfolder.h"

namespace dozizi::common {
namespace {

namespace fs = std::filesystem;

void Zapis(const fs::path& p, const std::string& obsah) {
  std::ofstream f(p, std::ios::binary);
  f << obsah;
}
std::string Cti(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(SouboryTabulek, PrvniVolnyNazevNikdyNevraciHoleJmeno) {
  test::TTestFolder tf;
  // No folder of the name at all: still numbered.
  EXPECT_EQ(PrvniVolnyNazevAdresare(tf / "zdroj"), tf / "zdroj(1)");
  fs::create_directory(tf / "zdroj(1)");
  EXPECT_EQ(PrvniVolnyNazevAdresare(tf / "zdroj"), tf / "zdroj(2)");
  // A file of the name does not count as taken.
  Zapis(tf / "zdroj(2)", "x");
  EXPECT_EQ(PrvniVolnyNazevAdresare(tf / "zdroj"), tf / "zdroj(2)");
}

TEST(SouboryTabulek, ObsahAdresareBezPodadresaru) {
  test::TTestFolder tf;
  fs::create_directories(tf / "a" / "pod");
  fs::create_directory(tf / "b");
  Zapis(tf / "a" / "T.DB", "tab");
  Zapis(tf / "a" / "pod" / "X.DB", "pod");
  Zapis(tf / "b" / "T.DB", "stara");
  ZkopirujObsahAdresare(tf / "a", tf / "b");
  EXPECT_EQ(Cti(tf / "b" / "T.DB"), "tab");
  EXPECT_FALSE(fs::exists(tf / "b" / "pod"));
  SmazObsahAdresare(tf / "a");
  EXPECT_FALSE(fs::exists(tf / "a" / "T.DB"));
  EXPECT_EQ(Cti(tf / "a" / "pod" / "X.DB"), "pod");   // subfolders and their files stay
  EXPECT_THROW(ZkopirujObsahAdresare(tf / "chybi", tf / "b"), ESouborTabulky);
}

TEST(SouboryTabulek, TabulkaTamAZpet) {
  test::TTestFolder tf;
  fs::create_directories(tf / "data1");
  fs::create_directories(tf / "data2");
  Zapis(tf / "data1" / "LHC.DB", "jedna");
  Zapis(tf / "data2" / "LHC.DB", "dva");
  Zapis(tf / "data2" / "LHC.px", "index2");

  // Without its .px, a table is copied alone; two tables of one base name get two copies.
  const fs::path k1 = ZkopirujTabulkuDoAdresareProgramu(tf / "data1" / "LHC.DB");
  const fs::path k2 = ZkopirujTabulkuDoAdresareProgramu(tf / "data2" / "LHC.DB");
  EXPECT_NE(k1, k2);
  EXPECT_EQ(k1.parent_path(), tf.Path());
  EXPECT_FALSE(fs::exists(IndexTabulky(k1)));
  EXPECT_EQ(Cti(IndexTabulky(k2)), "index2");
  EXPECT_EQ(Cti(k1), "jedna");
  EXPECT_EQ(Cti(k2), "dva");

  Zapis(k2, "dva zmeneno");
  Zapis(IndexTabulky(k2), "index zmeneny");
  VratTabulkuZAdresareProgramu(tf / "data2" / "LHC.DB", k2);
  EXPECT_EQ(Cti(tf / "data2" / "LHC.DB"), "dva zmeneno");
  EXPECT_EQ(Cti(tf / "data2" / "LHC.px"), "index zmeneny");
  EXPECT_FALSE(fs::exists(k2));
  EXPECT_FALSE(fs::exists(IndexTabulky(k2)));
  EXPECT_EQ(Cti(k1), "jedna");   // the other table's copy is untouched
}

TEST(SouboryTabulek, NeuspesnyNavratNechaKopiiIHlasiChybu) {
  test::TTestFolder tf;
  fs::create_directories(tf / "data");
  Zapis(tf / "data" / "ETAZ.DB", "puvodni");
  const fs::path kopie = ZkopirujTabulkuDoAdresareProgramu(tf / "data" / "ETAZ.DB");
  Zapis(kopie, "nova");
  // The table's place is taken by a folder with content: the copy cannot be renamed over it.
  fs::remove(tf / "data" / "ETAZ.DB");
  fs::create_directories(tf / "data" / "ETAZ.DB" / "x");
  EXPECT_THROW(VratTabulkuZAdresareProgramu(tf / "data" / "ETAZ.DB", kopie), ESouborTabulky);
  EXPECT_TRUE(fs::is_directory(tf / "data" / "ETAZ.DB" / "x"));
  EXPECT_EQ(Cti(kopie), "nova");   // the copy is kept, not deleted
  // A copy that is gone is reported too.
  EXPECT_THROW(VratTabulkuZAdresareProgramu(tf / "data" / "ETAZ.DB", tf / "nic.db"), ESouborTabulky);
}

}  // namespace
}  // namespace dozizi::common
