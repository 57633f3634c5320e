#include "app/ui/hlavniokno_qt.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/hlavniokno.h"
#include "app/ui/zobrmemo_qt.h"
#include "app/zobrmemo.h"
#include "platform/ui/interaction.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

using namespace dozizi;

TEST(FDozizi_hl, ShowsEveryRowAsTheBoardTableSaysAndHiddenRowsStayHidden) {
  test::TScriptedUi script;
  app::THlavniOkno okno;
  app::TFDozizi_hl w(okno);
  w.show();
  EXPECT_NE(okno.LesniCelek(), nullptr);   // the first show makes the working unit
  EXPECT_EQ(w.windowTitle().toStdString(), okno.Titulek());
  auto check = [&] {
    for (const app::TRadekDesky& r : app::RadkyDesky()) {
      SCOPED_TRACE(r.Ovladac);
      QPushButton* b = w.Tlacitko(r.Ovladac);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->text().toStdString(), r.Titulek);
      EXPECT_EQ(b->geometry(), QRect(r.X, r.Y, r.Sirka, r.Vyska));
      EXPECT_EQ(b->isVisible(), r.Zobrazen);
      EXPECT_EQ(b->isEnabled(), okno.Deska().JePovolen(r.Ovladac));
    }
  };
  check();
  // Commands run and the window refreshes; no hidden row shows up.
  script.ExpectMessage("").ExpectMessage("").ExpectMessage("").ExpectMessage("");
  w.Tlacitko("Button4")->click();
  okno.Memo1 = {"první", "druhý"};
  okno.Memo1Zobrazeno = true;
  w.Obnov();
  check();
  EXPECT_TRUE(w.Memo1()->isVisible());
  EXPECT_EQ(w.Memo1()->toPlainText().toStdString(), "první\ndruhý");
}

TEST(FDozizi_hl, StatusLineAndStopButton) {
  test::TScriptedUi script;
  app::THlavniOkno okno;
  app::TFDozizi_hl w(okno);
  w.ZobrazStatus("Operace provedena");
  EXPECT_EQ(w.Edit1()->text().toStdString(), "Operace provedena");
  EXPECT_EQ(w.Edit1()->geometry(), QRect(0, 390, 657, 19));
  ui::ClearStopRequest();
  w.Stop()->click();
  EXPECT_TRUE(ui::StopRequested());
  ui::ClearStopRequest();
}

TEST(FSPZobrMemo, ButtonSavesTheLinesAndOpensTheFile) {
  test::TTestFolder folder;
  test::TScriptedUi script;
  app::TZobrMemo memo;
  memo.Titulek = "Etáže, ve kterých došlo ke změnám.";
  memo.PridejRadek("1a1 E1");
  app::TFSPZobrMemo w(memo);
  EXPECT_EQ(w.windowTitle().toStdString(), memo.Titulek);
  EXPECT_EQ(w.Button1()->text().toStdString(), "Uložení textu");
  w.Button1()->click();
  ASSERT_EQ(script.OpenedFiles().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder / "obsahMema.txt"));
}

TEST(FDozizi_hl, ClickOnTheImportRowWithScriptedAnswersRunsTheImportToItsEndText) {
  test::TTestFolder program;
  const auto data = program / "LES" / "zdroj";
  {
    db::TSession session;
    test::WriteDecisionTypes(session, program.Path());
    std::filesystem::create_directories(data);
    stores::vuz::ZalozPrazdnouSadu98(session, data, program / "LES" / "ZUD");
  }
  sys::TIniFile ini(program / "xjq.ini");
  ini.WriteString("DATABASE", "DATA", "PATH=" + data.string());
  ini.WriteString("DATABASE", "MANAGER", "NE");
  ini.Save();
  stores::vuz::NastaveniOvr98() = {};
  const auto ishul = program / "ishul";
  test::WriteExchangeFolder(ishul, {.Stands = 6, .Edition = 1998});

  test::TScriptedUi script;
  script.ExpectFolder("", ishul.string()).ExpectMessage("nebyli zapsáni").ExpectMessage("hotovo");
  app::THlavniOkno okno;
  app::TFDozizi_hl w(okno);
  w.show();
  QPushButton* radek16 = w.Tlacitko("ButISdo98");
  ASSERT_TRUE(radek16->isEnabled());
  radek16->click();
  // The status line shows the seam's status text, which the board ended with.
  EXPECT_EQ(ui::LastStatus(), "Operace provedena");
  stores::vuz::NastaveniOvr98() = {};
}
