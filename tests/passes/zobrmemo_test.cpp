#include "passes/zobrmemo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sys/files.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::zobrmemo_test {

namespace {

std::string Obsah(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ZobrMemo, EmptyMemoGivesAnEmptyFileThatIsStillOpened) {
  test::TTestFolder folder;
  test::TScriptedUi script;
  app::TZobrMemo memo;
  memo.UlozText();
  const auto cesta = folder / "obsahMema.txt";
  ASSERT_TRUE(std::filesystem::exists(cesta));
  EXPECT_EQ(Obsah(cesta), "");
  ASSERT_EQ(script.OpenedFiles().size(), 1u);
  EXPECT_EQ(std::filesystem::path(script.OpenedFiles()[0]), cesta);
}

TEST(ZobrMemo, LinesAreWindows1250WithCrLfAndASecondSaveReplacesTheFile) {
  test::TTestFolder folder;
  test::TScriptedUi script;
  app::TZobrMemo memo;
  memo.PridejRadek("Etáž 1a2 – změna ŽÍŘ");   // the dash is not in the code page
  memo.PridejRadek("");
  memo.PridejRadek("poslední");
  memo.UlozText();
  EXPECT_EQ(Obsah(folder / "obsahMema.txt"),
            "Et\xE1\x9E 1a2 \x96 zm\xECna \x8E\xCD\xD8\r\n\r\nposledn\xED\r\n");
  memo.Radky = {"jen tohle"};
  memo.UlozText();
  EXPECT_EQ(Obsah(folder / "obsahMema.txt"), "jen tohle\r\n");
  EXPECT_EQ(script.OpenedFiles().size(), 2u);
  // Nothing of the temporary files is left beside it.
  int soubory = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) ++soubory;
  EXPECT_EQ(soubory, 1);
}

TEST(ZobrMemo, FileThatCannotBeWrittenRaisesAndOpensNothing) {
  test::TTestFolder folder;
  test::TScriptedUi script;
  // obsahMema.txt is a folder here, so the rename over it fails.
  std::filesystem::create_directories(folder / "obsahMema.txt" / "x");
  app::TZobrMemo memo;
  memo.PridejRadek("řádek");
  EXPECT_THROW(memo.UlozText(), sys::EFileWriteError);
  EXPECT_TRUE(script.OpenedFiles().empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "obsahMema.txt"));
}

// The user learns where the text went: the status line names the file, opened or not; without a
// program that opens it, a box names the file too and says that it could not be opened.
TEST(ZobrMemo, SavingSaysWhereTheFileIsAndWhenNoProgramOpensIt) {
  for (const bool otevre : {true, false}) {
    SCOPED_TRACE(otevre);
    test::TTestFolder folder;
    test::TScriptedUi script;
    script.OpensFiles(otevre);
    app::TZobrMemo memo;
    memo.PridejRadek("1a1 E1");
    memo.UlozText();
    const std::string cesta = (folder / "obsahMema.txt").string();
    ASSERT_EQ(script.OpenedFiles().size(), 1u);
    if (otevre) {
      EXPECT_TRUE(script.Messages().empty());
      EXPECT_EQ(ui::LastStatus(), "Text je uložen do souboru \"" + cesta + "\".");
    } else {
      ASSERT_EQ(script.Messages().size(), 1u);
      EXPECT_NE(script.Messages()[0].find("\"" + cesta + "\""), std::string::npos) << script.Messages()[0];
      EXPECT_NE(script.Messages()[0].find("Otevřít ho nelze"), std::string::npos) << script.Messages()[0];
      EXPECT_EQ(ui::LastStatus(), "Text je uložen do souboru \"" + cesta + "\".");
    }
  }
}

}  // namespace dozizi::app::zobrmemo_test
