// What the user reads when a board command meets a store that is not what it should be: a column
// missing in a table, a second folder without a store, a store copied without its ZUD folder, a damaged
// IDC database, a refused IDC login. Each runs end to end through the main window's board; the box and
// the status line must say in Czech what is wrong and name the file, table and column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/deska.h"
#include "app/hlavniokno.h"
#include "passes/porovnanizdroju.h"
#include "model/levels/urovne.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "passes/pruchody_testutil.h"
#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::app::textychyb_desky_test {

namespace fs = std::filesystem;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

constexpr const char* kNeprobehla = "Operace neproběhla do konce. ";

// Words of the data layer's own (English) wording that must not reach the user.
const char* const kAnglicky[] = {"not found", "does not exist", "Table \"", "table \"", "sqlite3_", "malformed",
                                 "while preparing"};

void OverCesky(const std::string& text) {
  for (const char* slovo : kAnglicky) EXPECT_EQ(text.find(slovo), std::string::npos) << slovo << " in: " << text;
}

bool Obsahuje(const std::string& text, const std::string& cast) { return text.find(cast) != std::string::npos; }

class TextyChybDesky : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    FOkno.Zobrazeni();
  }
  void TearDown() override {
    ZobrazPorovnOdd() = nullptr;
    TPruchodyTest::TearDown();
  }

  // The last error box and the status line of a command that did not run through: the status line is
  // the board's text followed by the box's text.
  void OverSelhani(const test::TScriptedUi& ui, const std::vector<std::string>& casti) {
    ASSERT_FALSE(ui.Messages().empty());
    const std::string box = ui.Messages().back();
    for (const std::string& c : casti) EXPECT_TRUE(Obsahuje(box, c)) << c << " not in: " << box;
    OverCesky(box);
    EXPECT_EQ(ui::LastStatus(), kNeprobehla + box);
  }

  THlavniOkno FOkno;
};

TEST_F(TextyChybDesky, AStoreWithoutAColumnTheConversionReadsNamesTableColumnAndFile) {
  // A store of the 2011 layout with one storey: its ETAZ.DB has no column ZAKM, which the conversion
  // reads from a store of 2010.
  Sklad(FZdroj, {{1, {{"a", "1", "11", {}}}}}, [](model::TOddeleni&, model::TPorost& p) {
    model::test::PridejEtaz(*model::test::PridejSkupinu(p, "1a"), "1");
  });
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string());
  EXPECT_EQ(FOkno.Deska().Spust("Button21"), TDeska::TBeh::Selhalo);
  OverSelhani(ui, {"ETAZ.DB", "\"ZAKM\"", "chybí sloupec", FZdroj.string()});
}

TEST_F(TextyChybDesky, ASecondFolderWithoutAStoreNamesTheMissingTableAndItsFolder) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  const fs::path prazdny = FProgram / "LES" / "prazdny";
  fs::create_directories(prazdny);
  ZobrazPorovnOdd() = [](TFPorovnOdd& okno) { okno.ButPorovnClick(); };
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, prazdny.string());
  FOkno.Deska().Spust("ButSrovDat");
  ASSERT_FALSE(ui.Messages().empty());
  const std::string box = ui.Messages().back();
  EXPECT_TRUE(Obsahuje(box, "neexistuje")) << box;
  EXPECT_TRUE(Obsahuje(box, prazdny.string())) << box;
  EXPECT_TRUE(Obsahuje(box, ".DB\"")) << box;
  OverCesky(box);
  OverCesky(ui::LastStatus());
}

TEST_F(TextyChybDesky, AStoreCopiedWithoutItsZudFolderNamesTheMissingTableInThatFolder) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  const fs::path kopie = FProgram / "jinam" / "data";
  fs::create_directories(kopie);
  fs::copy(FZdroj, kopie, fs::copy_options::recursive);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, kopie.string());
  // A store that is only read gets no ZUD folder: the message names the one missing.
  EXPECT_EQ(FOkno.Deska().Spust("Button21"), TDeska::TBeh::Selhalo);
  const std::string zud = (kopie.parent_path() / "ZUD").string();
  OverSelhani(ui, {"\"" + zud + "\"", "neexistuje"});
  EXPECT_FALSE(fs::exists(kopie.parent_path() / "ZUD"));
}

// --- the IDC database

class TextyChybIDC : public ::testing::Test {
 protected:
  void SetUp() override {
    sys::TIniFile ini(FProgram / "Databaze.ini");
    ini.WriteString("Aliasy", "LHP", "SQLITE:" + FIdc.string());
    ini.Save();
  }

  test::TTestFolder FProgram;
  fs::path FIdc = FProgram / "idc.sqlite";
};

// An IDC database whose pages past the schema were cut off: SQLite reads its schema and then finds the
// rows of LHC gone.
void PoskozenaIDC(const fs::path& soubor) {
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    test::VytvorSchemaIDC(d);
    d.StartTransaction();
    for (int i = 0; i < 2000; ++i)
      d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (?, 0, ?)",
                {std::int64_t{1000 + i}, std::string(60, 'x')});
    d.Commit();
  }
  fs::resize_file(soubor, fs::file_size(soubor) / 2);
}

TEST_F(TextyChybIDC, ADamagedDatabaseIsNamedWithItsFileAndTableInCzech) {
  PoskozenaIDC(FIdc);
  test::TScriptedUi ui;
  ui.ExpectYesNo("Budou smazána data všech LHC v IDC", true);
  THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButSmazVse"), TDeska::TBeh::Selhalo);
  ASSERT_FALSE(ui.Messages().empty());
  const std::string box = ui.Messages().back();
  EXPECT_TRUE(Obsahuje(box, FIdc.string())) << box;
  EXPECT_TRUE(Obsahuje(box, "poškozená")) << box;
  EXPECT_TRUE(Obsahuje(box, "tabulku \"")) << box;
  OverCesky(box);
  EXPECT_EQ(ui::LastStatus().rfind(kNeprobehla, 0), 0u) << ui::LastStatus();
  OverCesky(ui::LastStatus());
}

// Every row that logs into IDC ends with the board's text of a command that did not run through when
// the login is refused, never with the login's progress text.
TEST_F(TextyChybIDC, ARefusedLoginEndsEveryIdcRowWithTheTextOfAFailure) {
  // Aliases the settings do not know: each connection asks for a login.
  sys::TIniFile ini(FProgram / "Databaze.ini");
  ini.WriteString("LHP", "Alias", "NENI");
  ini.WriteString("ZUR", "Alias", "NENI");
  ini.Save();
  const fs::path veta = FProgram / "stara.v";
  std::ofstream(veta) << "\n";
  struct TRadek {
    const char* Ovladac;
    bool Soubor;   // the row asks for an LHP 160 file first
  };
  for (const TRadek r : {TRadek{"ButzISdoKavr", false}, TRadek{"Button9", false}, TRadek{"ButIsDoIIdcZur", false},
                         TRadek{"Button3", false}, TRadek{"ButStaraKAVR", true}}) {
    SCOPED_TRACE(r.Ovladac);
    test::TScriptedUi ui;
    if (r.Soubor) ui.ExpectFile("", veta.string());
    ui.ExpectLogin(std::nullopt);
    THlavniOkno okno;
    okno.Zobrazeni();
    EXPECT_EQ(okno.Deska().Spust(r.Ovladac), TDeska::TBeh::Selhalo);
    EXPECT_TRUE(ui.AllAnswered());
    EXPECT_EQ(ui::LastStatus().rfind(kNeprobehla, 0), 0u) << ui::LastStatus();
    EXPECT_TRUE(Obsahuje(ui::LastStatus(), "nebudou tabulky otevřeny")) << ui::LastStatus();
    EXPECT_FALSE(Obsahuje(ui::LastStatus(), "Přihašení")) << ui::LastStatus();
  }
}

}  // namespace dozizi::app::textychyb_desky_test
