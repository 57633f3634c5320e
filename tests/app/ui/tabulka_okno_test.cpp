// The organisation-level tables of a ZUD folder that lacks them, as a user meets them: a write session
// that creates ORGUR1 shows the "Tabulka" window for it, and two rows typed there are in ORGUR1.DB as an
// independent Paradox reader reads it; rows the table cannot hold keep the window. The board's export
// only reads its store: it asks for no table and leaves the store's ZUD folder as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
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
#include "common/vyplnenitabulky.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "platform/ui/qt/qtinteraction.h"
#include "platform/ui/qt/tabulkaform_qt.h"
#include "support/klavesy_qt.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/schema97.h"
#include "stores/vuz/schema98.h"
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

// A VUZ 97 store of `oddeleni` compartments whose ZUD folder lacks the organisation levels (ORGUR1,
// ORGUR2), named in xjq.ini as the data folder the commands take without asking.
void SkladBezUrovni(const test::TTestFolder& program, const fs::path& data, const fs::path& zud, int oddeleni) {
  db::TSession session;
  common::DoplnSlozkuNastaveni(session, program.Path());
  test::WriteVuz97Store(session, data, zud, {.Compartments = oddeleni});
  common::DoplnZudIni(zud);   // the export list a store's ZUD folder gets when the program makes it
  for (const char* soubor : {"ORGUR1.DB", "ORGUR1.PX", "ORGUR2.DB", "ORGUR2.PX"}) fs::remove(zud / soubor);
  // The other code lists of the ZUD folder are there (empty): a store is read only with them.
  for (const stores::vuz::TTabulka98& t : stores::vuz::TabulkySady97())
    if (t.VZud && !std::string_view(t.Soubor).starts_with("ORGUR") && !fs::exists(sys::FindNoCase(zud / t.Soubor)))
      stores::vuz::VytvorTabulku98(session, zud, t);
  sys::TIniFile ini(program / "xjq.ini");
  ini.WriteString("DATABASE", "DATA", "PATH=" + data.string());
  ini.WriteString("DATABASE", "MANAGER", "NE");
  ini.Save();
}

// The window a write session shows for an ORGUR1 it creates (a ZUD folder without one), as the session
// offers it, over a window of its own.
struct TOknoProOrgur1 {
  test::TTestFolder Slozka;
  QWidget W;
  ui::TQtInteraction Qt{&W};
  test::TScriptedUi Script;

  TOknoProOrgur1() {
    Script.ExpectTableIn("Zapiš čiselník správ( lesních závodů ).", Qt);
    W.show();
    QApplication::processEvents();
  }
  void Nabidni() {
    db::TSession session;
    stores::vuz::VytvorTabulku98(session, Slozka.Path(), *stores::vuz::NajdiTabulku97("ORGUR1.DB"));
    db::TTable t(session);
    t.SetDatabaseName(Slozka.Path().string());
    t.SetTableName("ORGUR1.DB");
    t.Open();
    common::NabidniTabulkuKVyplneni(t, "Zapiš čiselník správ( lesních závodů ).");
    t.Close();
  }
};

TEST(FDozizi_hlTabulka, TwoRowsTypedInTheTableWindowAreInOrgur1) {
  TOknoProOrgur1 o;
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
  }});
  o.Nabidni();
  EXPECT_FALSE(odpovedi.Zbyva());
  EXPECT_EQ(odpovedi.Popisky(), (std::vector<std::string>{"Tabulka|Zapiš čiselník správ( lesních závodů )."}));
  const auto orgur1 = test::paradox::ReadWithPxlib(sys::FindNoCase(o.Slozka / "ORGUR1.DB"), sys::TCodePage::Cp1250, true);
  ASSERT_EQ(orgur1.Fields.size(), 2u);
  EXPECT_EQ(orgur1.Records, (std::vector<db::TRecord>{{db::TValue{int64_t{7}}, db::TValue{std::string("Správa Sever")}},
                                                      {db::TValue{int64_t{8}}, db::TValue{std::string("Správa Jih")}}}));
}

TEST(FDozizi_hlTabulka, TheBoardsExportOfAStoreWithoutOrganisationLevelsAsksForNoTableAndLeavesItsZud) {
  test::TTestFolder program;
  stores::vuz::NastaveniOvr() = {};
  ui::ClearStopRequest();
  const fs::path data = program / "LES" / "zdroj";
  const fs::path zud = program / "LES" / "ZUD";
  SkladBezUrovni(program, data, zud, 3);

  THlavniOkno okno;
  TFDozizi_hl w(okno);
  ui::TQtInteraction qt(&w);
  test::TScriptedUi script;
  script.ForwardStatusTo(&qt);
  w.show();
  QApplication::processEvents();
  TOdpovediOken odpovedi({});   // a table window shown would be one too many

  QPushButton* tlacitko = w.Tlacitko("ButExport");
  ASSERT_TRUE(tlacitko->isVisible());
  tlacitko->click();
  EXPECT_TRUE(odpovedi.Popisky().empty());
  EXPECT_EQ(ui::LastStatus(), "Standard exportován");
  for (const char* soubor : {"ORGUR1.DB", "ORGUR2.DB"}) EXPECT_FALSE(fs::exists(sys::FindNoCase(zud / soubor))) << soubor;
  stores::vuz::NastaveniOvr() = {};
}

// Closes every message box that shows while it lives (the table window's own warnings), keeping its text.
class TZavirackaZprav {
 public:
  TZavirackaZprav() {
    QObject::connect(&FCasovac, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box == FPosledni) return;
      FPosledni = box;
      FTexty.push_back(box->text().toStdString());
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
      else box->done(0);
    });
    FCasovac.start(5);
  }
  const std::vector<std::string>& Texty() const { return FTexty; }

 private:
  QTimer FCasovac;
  QPointer<QMessageBox> FPosledni;
  std::vector<std::string> FTexty;
};

// Rows the table cannot hold: a letter outside its code page and the smallest long (the table's empty
// value). "OK" names each in a Czech message and the window stays with every row typed; "00000000001"
// is a whole number and is written. Only the rows left at the last "OK" are in ORGUR1.
TEST(FDozizi_hlTabulka, RowsTheTableRefusesKeepTheWindowWithEveryTypedRow) {
  TOknoProOrgur1 o;
  std::vector<std::string> zpravy;
  std::vector<ui::TTableRows> radkyPoOdmitnuti;
  TOdpovediOken odpovedi({[&](ui::TTabulkaForm& f) {
                            for (const QString& bunka : {QStringLiteral("7"), QStringLiteral("Søren"),
                                                         QStringLiteral("-2147483648"), QStringLiteral("Správa Jih"),
                                                         QStringLiteral("00000000001"), QStringLiteral("Správa Západ")}) {
                              Pis(bunka);
                              Klavesa(Qt::Key_Return);
                            }
                            TZavirackaZprav zavreni;
                            for (int i = 0; i < 2; ++i) {
                              Klavesa(Qt::Key_Return);   // "OK": refused, the window stays
                              if (!f.isVisible()) return;
                              radkyPoOdmitnuti.push_back(f.Rows());
                              f.ButUber()->click();      // the row named goes
                            }
                            Klavesa(Qt::Key_Return);     // "OK"
                            zpravy = zavreni.Texty();
                          }});

  o.Nabidni();
  EXPECT_FALSE(odpovedi.Zbyva());
  ASSERT_EQ(zpravy.size(), 2u);
  EXPECT_NE(zpravy[0].find("Řádek 1: znak \"ø\" ve sloupci"), std::string::npos) << zpravy[0];
  EXPECT_NE(zpravy[1].find("Řádek 1: ve sloupci \"KOD\" musí být celé číslo od -2147483647 do 2147483647"),
            std::string::npos)
      << zpravy[1];
  ASSERT_EQ(radkyPoOdmitnuti.size(), 2u);
  EXPECT_EQ(ui::RowsToWrite(radkyPoOdmitnuti[0]),
            (ui::TTableRows{{"7", "Søren"}, {"-2147483648", "Správa Jih"}, {"00000000001", "Správa Západ"}}));
  EXPECT_EQ(ui::RowsToWrite(radkyPoOdmitnuti[1]),
            (ui::TTableRows{{"-2147483648", "Správa Jih"}, {"00000000001", "Správa Západ"}}));

  const auto orgur1 = test::paradox::ReadWithPxlib(sys::FindNoCase(o.Slozka / "ORGUR1.DB"), sys::TCodePage::Cp1250, true);
  EXPECT_EQ(orgur1.Records, (std::vector<db::TRecord>{{db::TValue{int64_t{1}}, db::TValue{std::string("Správa Západ")}}}));
}

}  // namespace
}  // namespace dozizi::app::tabulka_okno_test
