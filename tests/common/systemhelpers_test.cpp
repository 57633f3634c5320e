/*
 * Exercises small helpers that touch the screen, INI files, folders, lock files, the program
 * version and a stopwatch. Screen output goes to a scripted UI object that records it, and file
 * work happens in a temporary folder made by each test, so the tests do not depend on each other's
 * files.
 */
#include "common/systemhelpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <unistd.h>

#include <fstream>

#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::common::systemhelpers_test {


TEST(ZobrazStav, WritesTheStatusThroughTheSeam) {
  // The scripted UI must exist before the call, as it is what receives the status.
  test::TScriptedUi ui;
  ZobrazStav("Načítám oddělení 12");
  ASSERT_EQ(ui.Statuses().size(), 1u);
  EXPECT_EQ(ui.Statuses()[0], "Načítám oddělení 12");
  EXPECT_EQ(ui::LastStatus(), "Načítám oddělení 12");
}

TEST(ZobrazStav, WithoutAStatusFieldWritesNoStatus) {
  test::TScriptedUi ui;
  ZobrazStav("nic", nullptr);
  EXPECT_TRUE(ui.Statuses().empty());
}

TEST(ZpravaSPipnutim, ShowsTheMessage) {
  test::TScriptedUi ui;
  // Only the beginning of the message is given here, not its full text.
  ui.ExpectMessage("Chyba dat");
  ZpravaSPipnutim("Chyba dat v oddělení 5");
  EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST(IniOneLiners, WriteThenReadAndDefaultWhenAbsent) {
  test::TTestFolder folder;
  const std::string file = (folder / "SDILENI.UZI").string();
  EXPECT_EQ(CtiZIni(file, "Sdileni", "Prave_uziva", "nikdo"), "nikdo");
  ZapisDoIni(file, "Sdileni", "Prave_uziva", "STANICE1");
  // Section and key are found regardless of letter case.
  EXPECT_EQ(CtiZIni(file, "SDILENI", "prave_uziva", "nikdo"), "STANICE1");
  EXPECT_EQ(CtiZIni(file, "Sdileni", "Jiny", "x"), "x");
}

TEST(LzeZapisovat, WritableFolderLeavesNoFileBehind) {
  test::TTestFolder folder;
  // The folder is given without a trailing separator: the test file must still land inside it.
  EXPECT_TRUE(LzeZapisovat(folder.Path().string()));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  // Joining folder and file name without a separator would put the test file beside the folder,
  // under this name.
  EXPECT_FALSE(std::filesystem::exists(folder.Path().string() + "testZapi.pok"));
}

TEST(LzeZapisovat, MissingFolderIsNotWritable) {
  test::TTestFolder folder;
  EXPECT_FALSE(LzeZapisovat((folder / "chybi").string()));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(LzeZapisovat, ReadOnlyFolderIsNotWritable) {
  // Root ignores the missing write permission, so the check would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  test::TTestFolder folder;
  std::filesystem::create_directory(folder / "ro");
  std::filesystem::permissions(folder / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(LzeZapisovat((folder / "ro").string()));
  // Write permission is given back before the folder is cleaned up.
  std::filesystem::permissions(folder / "ro", std::filesystem::perms::owner_all);
  EXPECT_TRUE(std::filesystem::is_empty(folder / "ro"));
}

// Given only data, the routine also reaches ZUD and ciselnik next to it; jine proves that other
// siblings are left alone.
TEST(SmazParadoxZamky, DeletesLocksInTheFolderItsZudSiblingAndTheCodeLists) {
  test::TTestFolder folder;
  for (const char* d : {"data", "ZUD", "ciselnik", "jine"}) std::filesystem::create_directory(folder / d);
  for (const char* d : {"data", "ZUD", "ciselnik", "jine"}) {
    std::ofstream(folder / d / "PDOXUSRS.LCK") << "x";
    std::ofstream(folder / d / "Paradox.lck") << "x";
  }
  SmazParadoxZamky((folder / "data").string());
  for (const char* d : {"data", "ZUD", "ciselnik"}) EXPECT_TRUE(std::filesystem::is_empty(folder / d)) << d;
  EXPECT_FALSE(std::filesystem::is_empty(folder / "jine"));
}

TEST(SmazParadoxZamky, LeavesALockThatALiveSessionHolds) {
  test::TTestFolder folder;
  std::filesystem::create_directory(folder / "data");
  std::ofstream(folder / "data" / "PDOXUSRS.LCK") << "x";
  std::ofstream(folder / "data" / "Paradox.lck") << "x";
  // An flock lock belongs to the open file description, so this descriptor conflicts with another
  // open of the file even within the same process. It stays open until the checks are done.
  const int held = ::open((folder / "data" / "PDOXUSRS.LCK").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  SmazParadoxZamky((folder / "data").string());
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "PDOXUSRS.LCK"));
  // A held lock protects only its own file; the free one beside it is still deleted.
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "Paradox.lck"));
  ::close(held);
}

TEST(VersionTexts, DescriptionsAndTwoDigitNumbers) {
  EXPECT_EQ(CisloVerzeDvemaZnaky("9.0.13.0"), "09");
  EXPECT_EQ(CisloVerzeDvemaZnaky("16.0.0.0"), "16");
  EXPECT_EQ(PopisVerze("16.0.0.0"), "pracovni nepojmenovaná");
  EXPECT_EQ(PopisVerze("9.0.7.0"), "STK - Lštění 26.března");
  EXPECT_EQ(PopisVerze("14.0.1.0"), "Květen 2013");
  const auto v = sys::GetProgramVersion();
  // The two texts match only for a major version of two digits, as a smaller one gets a leading
  // zero, like 09.
  EXPECT_EQ(CisloVerzeDvemaZnaky(), std::to_string(v.Major));
  EXPECT_EQ(VerzeProgramu().rfind(std::to_string(v.Major) + ".", 0), 0u);
}

TEST(Casomir, FormatsHoursMinutesSecondsAndMilliseconds) {
  // 187045 ms is 3 · 60000 + 7 · 1000 + 45. Hours are not padded, the other parts are.
  EXPECT_EQ(CasomirTextZ(187045), "0:03:07,045");
  EXPECT_EQ(CasomirTextZ(3600000 + 61001), "1:01:01,001");
  StartCasomiru();
  const std::string t = ZobrazCasomir();
  EXPECT_EQ(t, CasomirText());
  // Leaving the last digit of the seconds open lets a slow run pass, up to ten seconds.
  EXPECT_EQ(t.substr(0, 6), "0:00:0");
}

TEST(JmenoPocitace, IsNotEmpty) { EXPECT_FALSE(JmenoPocitace().empty()); }

}  // namespace dozizi::common::systemhelpers_test
