// The main road as a user takes it: the main window started on an empty settings folder, the
// edition-2000 import clicked (the folder dialogs answered), then the edition-2000 export clicked; the
// exported folder gives the imported one back. Any message box but the ones named here fails the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <filesystem>

#include "app/hlavnicesta_srovnani.h"
#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
namespace ex = forestunit::exchange;

// The settings folder as a planner has it after the first start: what the program installs, and the
// code lists that only the user can supply (the program creates their tables empty) — those of the
// folder's code lists, and the national cadastral list.
void NastaveniPoPrvnimSpusteni(const fs::path& program, const fs::path& vstup) {
  db::TSession session;
  common::DoplnSlozkuNastaveni(session, program);
  test::WriteProgramCodeListsAndCadastres(session, program, vstup, ex::VydaniStandardu99());
}

TEST(FDozizi_hlCesta, ImportAndExportOfEdition2000ByClicksGiveTheFolderBack) {
  test::TTestFolder program;
  ASSERT_TRUE(fs::is_empty(program.Path()));   // a fresh install: nothing in the settings folder
  stores::vuz::NastaveniOvr98() = {};
  ui::ClearStopRequest();
  const fs::path prace = program / "prace";
  const fs::path vstup = prace / "ishul2000";
  const fs::path data = prace / "LES" / "zdroj";
  test::WriteExchangeFolder(vstup, {.Stands = 40, .Edition = 2000, .StandsPerCompartment = 6, .VariedVolumes = true});
  NastaveniPoPrvnimSpusteni(program.Path(), vstup);

  test::TScriptedUi script;
  // The import: the exchange folder, where the store goes (a folder that does not exist yet), the
  // owners the store's table cannot keep, and the import's end.
  script.ExpectFolder("Vyhledej adresář IS HÚL", vstup.string())
      .ExpectFolder("Vyhledej adresář dat taxu.", data.string())
      .ExpectMessage("nebyli zapsáni")
      .ExpectMessage("hotovo")
      // The export: the store to export.
      .ExpectFolder("Vyhledej adresář dat taxu.", data.string());
  {
    THlavniOkno okno;
    TFDozizi_hl w(okno);
    w.show();
    QApplication::processEvents();

    QPushButton* import = w.Tlacitko("ButImp2000");
    ASSERT_TRUE(import->isVisible());
    ASSERT_TRUE(import->isEnabled());
    import->click();
    EXPECT_EQ(ui::LastStatus(), "Import ze standardu 2000 proveden.");
    ASSERT_TRUE(fs::exists(data / "ODDELENI.DB"));

    QPushButton* exportButton = w.Tlacitko("ButExp2000");
    ASSERT_TRUE(exportButton->isVisible());
    ASSERT_TRUE(exportButton->isEnabled());
    exportButton->click();
    EXPECT_EQ(ui::LastStatus(), "Standard 2000 exportován");
  }
  EXPECT_TRUE(script.AllAnswered());
  // What the user can read afterwards: the import's count in the log window's lines.
  bool pocet = false;
  for (const std::string& radek : script.Logs()) pocet = pocet || radek.find("uloženo oddělení: 7") != std::string::npos;
  EXPECT_TRUE(pocet);

  const fs::path vystup = data / "ISHUL";
  ASSERT_TRUE(fs::is_directory(vystup));
  // The folder's volumes are under bark: the import keeps them so and says it on every species row, so
  // the window's edition-2000 export, which writes volumes under bark, gives them back as read.
  hlavnicesta::SrovnejVystupSeVstupem(vstup, vystup);
  stores::vuz::NastaveniOvr98() = {};
}

}  // namespace
}  // namespace dozizi::app
