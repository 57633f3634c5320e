// The organisation-level tables of a ZUD folder that lacks them, as a user meets them: the board's
// export of a VUZ 97 store opens the store, which creates ORGUR1 and ORGUR2 and shows the "Tabulka"
// window for each; two rows typed into the first window are in ORGUR1.DB as an independent Paradox
// reader reads it, the second window left with Escape leaves ORGUR2 empty, and the export runs on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
#include "common/slozkanastaveni.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "platform/ui/qt/qtinteraction.h"
#include "platform/ui/qt/tabulkaform_qt.h"
#include "support/klavesy_qt.h"
#include "stores/vuz/ovr97.h"
#include "support/paradox_pxlib.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app::tabulka_okno_test {
namespace {

namespace fs = std::filesystem;

void Klavesa(int key, const QString& text = {}) { test::StiskniKlavesu(key, text); }
void Pis(const QString& text) { test::NapisKlavesami(text); }

// Answers the table windows in the order they show, one step each, while the command runs.
class TOdpovediOken {
 public:
  explicit TOdpovediOken(std::vector<std::function<void(ui::TTabulkaForm&)>> kroky) : FKroky(std::move(kroky)) {
    QObject::connect(&FCasovac, &QTimer::timeout, [this] { Podivej(); });
    FCasovac.start(5);
  }
  const std::vector<std::string>& Popisky() const { return FPopisky; }
  bool Zbyva() const { return FDalsi < FKroky.size(); }

 private:
  void Podivej() {
    auto* okno = dynamic_cast<ui::TTabulkaForm*>(QApplication::activeModalWidget());
    if (okno == nullptr || okno == FPosledni) return;
    FPosledni = okno;
    FPopisky.push_back(okno->windowTitle().toStdString() + "|" + okno->Label1()->text().toStdString());
    okno->activateWindow();
    QApplication::processEvents();
    if (FDalsi >= FKroky.size()) {
      ADD_FAILURE() << "a table window more than expected";
      okno->done(QDialog::Rejected);
      return;
    }
    QPointer<ui::TTabulkaForm> hlidac(okno);
    FKroky[FDalsi++](*okno);
    if (hlidac && hlidac->isVisible()) {
      ADD_FAILURE() << "the window stayed open";
      hlidac->done(QDialog::Rejected);
    }
  }

  std::vector<std::function<void(ui::TTabulkaForm&)>> FKroky;
  std::size_t FDalsi = 0;
  QPointer<ui::TTabulkaForm> FPosledni;
  std::vector<std::string> FPopisky;
  QTimer FCasovac;
};

TEST(FDozizi_hlTabulka, TwoRowsTypedInTheTableWindowAreInOrgur1AfterTheBoardsExport) {
  test::TTestFolder program;
  stores::vuz::NastaveniOvr() = {};
  ui::ClearStopRequest();
  const fs::path data = program / "LES" / "zdroj";
  const fs::path zud = program / "LES" / "ZUD";
  {
    db::TSession session;
    common::DoplnSlozkuNastaveni(session, program.Path());
    test::WriteVuz97Store(session, data, zud, {.Compartments = 3});
    common::DoplnZudIni(zud);   // the export list a store's ZUD folder gets when the program makes it
    for (const char* soubor : {"ORGUR1.DB", "ORGUR1.PX", "ORGUR2.DB", "ORGUR2.PX"}) fs::remove(zud / soubor);
    sys::TIniFile ini(program / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + data.string());
    ini.WriteString("DATABASE", "MANAGER", "NE");
    ini.Save();
  }

  THlavniOkno okno;
  TFDozizi_hl w(okno);
  ui::TQtInteraction qt(&w);
  test::TScriptedUi script;
  script.ForwardStatusTo(&qt);
  script.ExpectTableIn("Zapiš čiselník správ( lesních závodů ).", qt).ExpectTableIn("Zapiš čiselník revírů", qt);
  w.show();
  QApplication::processEvents();
  TOdpovediOken odpovedi({[](ui::TTabulkaForm&) {
                            Pis(QStringLiteral("7"));
                            Klavesa(Qt::Key_Return);
                            Pis(QStringLiteral("Správa Sever"));
                            Klavesa(Qt::Key_Return);
                            Pis(QStringLiteral("8"));
                            Klavesa(Qt::Key_Return);
                            Pis(QStringLiteral("Správa Jih"));
                            Klavesa(Qt::Key_Return);
                            Klavesa(Qt::Key_Return);   // "OK"
                          },
                          [](ui::TTabulkaForm&) { Klavesa(Qt::Key_Escape); }});

  QPushButton* tlacitko = w.Tlacitko("ButExport");
  ASSERT_TRUE(tlacitko->isVisible());
  tlacitko->click();
  EXPECT_FALSE(odpovedi.Zbyva());
  EXPECT_EQ(odpovedi.Popisky(), (std::vector<std::string>{"Tabulka|Zapiš čiselník správ( lesních závodů ).",
                                                          "Tabulka|Zapiš čiselník revírů"}));
  EXPECT_EQ(ui::LastStatus(), "Standard exportován");

  const auto orgur1 = test::paradox::ReadWithPxlib(sys::FindNoCase(zud / "ORGUR1.DB"), sys::TCodePage::Cp1250, true);
  ASSERT_EQ(orgur1.Fields.size(), 2u);
  EXPECT_EQ(orgur1.Records, (std::vector<db::TRecord>{{db::TValue{int64_t{7}}, db::TValue{std::string("Správa Sever")}},
                                                      {db::TValue{int64_t{8}}, db::TValue{std::string("Správa Jih")}}}));
  EXPECT_TRUE(test::paradox::ReadWithPxlib(sys::FindNoCase(zud / "ORGUR2.DB"), sys::TCodePage::Cp1250, true).Records.empty());
  stores::vuz::NastaveniOvr() = {};
}

}  // namespace
}  // namespace dozizi::app::tabulka_okno_test
