#include "app/ui/hlavniokno_qt.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/hlavniokno.h"
#include "app/ui/zobrmemo_qt.h"
#include "app/zobrmemo.h"
#include "platform/ui/interaction.h"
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
