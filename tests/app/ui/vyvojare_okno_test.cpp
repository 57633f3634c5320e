// vyvojare_okno_test.cpp — offscreen clicks on the main window's rows of the .tlh descriptions, the LHP
// 160 load with stand groups from P0110, the comparison (its table then in its modal window), the texts
// from another source and the foreign stand table: each runs with scripted answers to its end text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <fstream>
#include <string>
#include <vector>

#include "app/hlavniokno.h"
#include "passes/porovnanizdroju.h"
#include "passes/pruchody_testutil.h"
#include "passes/topolnacti.h"
#include "app/ui/hlavniokno_qt.h"
#include "common/dotazf1.h"
#include "common/ui/f_zobrtable.h"
#include "platform/db/table.h"
#include "stores/sql/ui/f_grid.h"
#include "support/lhp160unit.h"
#include "support/programfolder.h"

namespace dozizi::app::vyvojare_okno_test {

namespace fs = std::filesystem;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

class VyvojareOkno : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    test::WriteDecisionTypes(FSession, FProgram.Path());
    PrepinaceTopolu() = {};
    common::ForgetAnswersForAll();
  }
  void TearDown() override {
    ZobrazPorovnOdd() = nullptr;
    PrepinaceTopolu() = {};
    common::ForgetAnswersForAll();
    TPruchodyTest::TearDown();
  }
  // Clicks the row's button on a shown main window.
  void Klikni(const char* ovladac) {
    THlavniOkno okno;
    TFDozizi_hl w(okno);
    w.show();
    QPushButton* b = w.Tlacitko(ovladac);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    ASSERT_TRUE(b->isEnabled());
    b->click();
    QApplication::processEvents();
  }
  void PrazdnySklad(const fs::path& adresar) {
    fs::create_directories(adresar);
    stores::vuz::ZalozPrazdnouSadu98(FSession, adresar, adresar.parent_path() / "ZUD");
  }

  fs::path FDruhy = FProgram / "LES" / "druhy";
};

TEST_F(VyvojareOkno, TlhDescriptions) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  fs::create_directories(FCil);
  fs::create_directories(FProgram / "tlh");
  const fs::path tlh = FProgram / "tlh" / "12301.tlh";
  std::ofstream(tlh, std::ios::binary) << test::Lhp160Description({"          1a", "Bukova houstina", "", "", "", "", "", "", ""});
  test::TScriptedUi ui;
  ui.ExpectFile("soubory textů v popisu porostů - TLH", tlh.string())
      .ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string());
  Klikni("Button17");
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(ui::LastStatus(), "Načtení popisů porostů z TLH textů provedeno");
}

TEST_F(VyvojareOkno, Lhp160WithGroupsFromP0110) {
  const fs::path slozka = FProgram / "plan.2004";
  fs::create_directories(slozka);
  test::TLhp160UnitOptions o;
  o.Stands = 8;
  o.StandsPerCompartment = 4;
  o.Parts = {1};
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(slozka, o);
  const fs::path p0110 = FProgram / "gis" / "P0110.DBF";
  std::vector<db::TFieldDef> pole = {{"ODDELENI", db::TFieldType::Long, 0}};
  for (const char* s : {"DILEC", "POROST", "SKUPINA", "PLOCHA", "CISLO"}) pole.push_back({s, db::TFieldType::Alpha, 20});
  test::WriteTable(FSession, p0110, pole, 0,
                   {{db::TValue{std::int64_t{lhp.Compartments.front()}}, db::TValue{std::string("a")},
                     db::TValue{std::string("1")}, db::TValue{std::string("1/3")}, db::TValue{std::string("1")},
                     db::TValue{std::string("1")}}});
  PrazdnySklad(FCil);
  test::TScriptedUi ui;
  ui.ExpectFile("Vyhledej  soubor starých dat LHP.", (slozka / lhp.Files.front()).string())
      .ExpectFolder(kOtazkaCileV, FCil.string())
      .ExpectFile("Vyhledej P0110.DBF ve které je oddělení " + std::to_string(lhp.Compartments.front()) + " .",
                  p0110.string());
  Klikni("ButzLHP160aEtaze");
  EXPECT_TRUE(ui.AllAnswered());
  // The storey of the group P0110 merges into another keeps its old-form terrain type (D38) nowhere:
  // the merged group holds the other's, and the load names and counts it.
  const std::string oddeleni = std::to_string(lhp.Compartments.size());
  EXPECT_EQ(ui::LastStatus(), "Operace z věty LHP 160 do taxu 98 provedena. Převedeno oddělení: " + oddeleni +
                                  ". Nezapsané údaje etáží, pro které sklad VUZ nemá místo: 1. Načteno souborů: 1, "
                                  "oddělení: " + oddeleni + ".");
  // Stand a of the first subcompartment holds one group: its two groups merged.
  std::vector<int> skupin;
  ProOddeleni(FCil, [&](model::TOddeleni& odd) {
    skupin.push_back(odd.GetIDilec(0)->GetIPorost(0)->GetPorostniSkupinaMN()->GetCount());
  });
  EXPECT_EQ(skupin, (std::vector<int>{1, 2}));
}

// Two stores that differ: the comparison ends in the modal window "Tabulka rozdílů" naming both
// folders and the file the table was saved in, its grid holding the differences.
TEST_F(VyvojareOkno, ComparisonShowsRozdilyInTheDifferenceWindow) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  Sklad(FDruhy, {{1, {{"a", "1", "11", {"1a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}});
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FDruhy.string());
  struct {
    bool Modalni = false;
    QWidget* Rodic = nullptr;
    std::string Titulek, Label1, Label2, LabelTab;
    std::vector<std::string> Sloupce, Poznamky;
    std::vector<int> Sirky;
  } videno;
  int oken = 0;
  {
    THlavniOkno okno;
    TFDozizi_hl w(okno);
    w.show();
    // The user ticks nothing and presses "Porovnej" in the choice the window installed.
    ZobrazPorovnOdd() = [](TFPorovnOdd& okno) { okno.ButPorovnClick(); };
    // The difference window is looked at while it is shown, then closed as the user closes it.
    QTimer casovac;
    QObject::connect(&casovac, &QTimer::timeout, [&] {
      auto* t = dynamic_cast<common::TFZobrTable*>(QApplication::activeModalWidget());
      if (t == nullptr || !t->isVisible()) return;
      ++oken;
      videno.Modalni = t->isModal();
      videno.Rodic = t->parentWidget();
      videno.Titulek = t->windowTitle().toStdString();
      videno.Label1 = t->Label1()->text().toStdString();
      videno.Label2 = t->Label2()->text().toStdString();
      videno.LabelTab = t->LabelTab()->text().toStdString();
      const QAbstractItemModel& m = *t->DataSource1();
      for (int c = 0; c < m.columnCount(); ++c) {
        videno.Sloupce.push_back(m.headerData(c, Qt::Horizontal).toString().toStdString());
        videno.Sirky.push_back(t->DBGrid1()->columnWidth(c));
      }
      for (int r = 0; r < m.rowCount(); ++r) videno.Poznamky.push_back(m.index(r, 0).data().toString().toStdString());
      t->reject();
    });
    casovac.start(0);
    w.Tlacitko("ButSrovDat")->click();
    QApplication::processEvents();
    EXPECT_TRUE(ui.AllAnswered());
    EXPECT_EQ(ui::LastStatus(), kKontrolaProvedena);
    EXPECT_EQ(videno.Rodic, &w) << "modal over the main window";
    for (QWidget* t : QApplication::topLevelWidgets())
      EXPECT_EQ(dynamic_cast<stores::sql::TF_Grid*>(t), nullptr) << "no grid window of the cross-check";
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(oken, 1);
  EXPECT_TRUE(videno.Modalni);
  EXPECT_EQ(videno.Titulek, "Tabulka rozdílů");
  EXPECT_EQ(videno.Label1, "Zdroj1 :\"" + FZdroj.string() + "\"");
  EXPECT_EQ(videno.Label2, "Zdroj2 :\"" + FDruhy.string() + "\"");
  EXPECT_EQ(videno.LabelTab, "Tabulka uložena v :\"" + (FProgram / "Rozdily.DB").string() + "\"");
  ASSERT_GE(videno.Sloupce.size(), 17u);
  EXPECT_EQ(videno.Sloupce[0], "Poznamka");
  EXPECT_EQ(videno.Sirky[0], 207);
  EXPECT_EQ(videno.Sloupce[1], "Odd");
  EXPECT_EQ(videno.Sirky[1], 33);
  EXPECT_EQ(videno.Sloupce.back(), "Hodnota2");
  EXPECT_EQ(videno.Sirky.back(), 146);
  // Compartment 2 is missing in the first source: its row is in the grid.
  bool chybi2 = false;
  for (const std::string& p : videno.Poznamky) chybi2 = chybi2 || p.find("Oddělení 2 ") != std::string::npos;
  EXPECT_TRUE(chybi2) << videno.Poznamky.size();
}

// What the difference window showed a user, looked at while it was shown.
struct TVidenaTabulka {
  int Oken = 0;
  int Radku = -1;
  bool PrazdnaVidet = false;
  std::string PrazdnaText;
  int SirkaOkna = 0;
  std::vector<std::string> Sloupce;
  std::vector<std::pair<int, int>> Mista;   // each column's left and right edge in the grid's view
  int SirkaMrizky = 0;                      // the width of the grid's view
  std::vector<std::vector<std::string>> Radky;
  bool ZavrenoKlavesou = false;
};

// The comparison of two stores run from the board with every property ticked; the difference window is
// looked at as it is on a screen 1366 pixels wide, then closed by Esc (or by its button).
class VyvojareOknoRozdilu : public VyvojareOkno {
 protected:
  TVidenaTabulka Porovnej(bool klavesou) {
    TVidenaTabulka v;
    THlavniOkno okno;
    TFDozizi_hl w(okno);
    w.show();
    ZobrazPorovnOdd() = [](TFPorovnOdd& o) {
      o.ButZapVseClick();
      o.ButPorovnClick();
    };
    QTimer casovac;
    QObject::connect(&casovac, &QTimer::timeout, [&] {
      auto* t = dynamic_cast<common::TFZobrTable*>(QApplication::activeModalWidget());
      if (t == nullptr || !t->isVisible()) return;
      ++v.Oken;
      t->FitToScreen(1366);
      QApplication::processEvents();
      v.SirkaOkna = t->width();
      v.PrazdnaVidet = t->LabelEmpty()->isVisible();
      v.PrazdnaText = t->LabelEmpty()->text().toStdString();
      const QAbstractItemModel& m = *t->DataSource1();
      QTableView* g = t->DBGrid1();
      v.Radku = m.rowCount();
      v.SirkaMrizky = g->viewport()->width();
      for (int c = 0; c < m.columnCount(); ++c) {
        v.Sloupce.push_back(m.headerData(c, Qt::Horizontal).toString().toStdString());
        v.Mista.emplace_back(g->columnViewportPosition(c), g->columnViewportPosition(c) + g->columnWidth(c));
      }
      for (int r = 0; r < m.rowCount(); ++r) {
        std::vector<std::string> radek;
        for (int c = 0; c < m.columnCount(); ++c) radek.push_back(m.index(r, c).data().toString().toStdString());
        v.Radky.push_back(std::move(radek));
      }
      if (klavesou) {
        g->setFocus();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(g, &esc);
      } else {
        t->CloseButton()->click();
      }
      QApplication::processEvents();
      v.ZavrenoKlavesou = klavesou && !t->isVisible();
      if (t->isVisible()) t->reject();   // not closed as it should be: the test goes on
    });
    casovac.start(0);
    w.Tlacitko("ButSrovDat")->click();
    QApplication::processEvents();
    return v;
  }
};

// Two stores that differ in one storey's age: the difference's row shows the location, the property
// and both values in sight at once on a screen 1366 pixels wide (the columns without a width of their
// own as wide as their names and values), and Esc closes the window.
TEST_F(VyvojareOknoRozdilu, TheDifferenceIsInSightWithItsPlace) {
  const auto vek = [](const char* roky) {
    return [roky](model::TOddeleni&, model::TPorost& p) {
      auto* s = dynamic_cast<model::TPorostniSkupina*>(p.GetPorostniSkupinaMN()->Get(0));
      ASSERT_NE(s, nullptr);
      model::test::PridejEtaz(*s, "1")->SetPropertyStringByName("VEK", roky);
    };
  };
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}}, vek("15"));
  Sklad(FDruhy, {{1, {{"a", "1", "11", {"1a"}}}}}, vek("16"));
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FDruhy.string());
  const TVidenaTabulka v = Porovnej(true);
  EXPECT_TRUE(ui.AllAnswered());
  ASSERT_EQ(v.Oken, 1);
  EXPECT_EQ(ui::LastStatus(), kKontrolaProvedena);
  EXPECT_FALSE(v.PrazdnaVidet);
  EXPECT_LE(v.SirkaOkna, 1366 - 16);
  ASSERT_EQ(v.Sloupce.size(), 17u);
  // Every column lies whole in the grid's view, left to right in their order.
  for (std::size_t c = 0; c < v.Mista.size(); ++c) {
    EXPECT_GE(v.Mista[c].first, c == 0 ? 0 : v.Mista[c - 1].second) << v.Sloupce[c];
    EXPECT_LE(v.Mista[c].second, v.SirkaMrizky) << v.Sloupce[c];
    // A column without a width of its own is no wider than its name or values need.
    if (v.Sloupce[c] == "Dil" || v.Sloupce[c] == "Etaz" || v.Sloupce[c] == "Ost")
      EXPECT_LT(v.Mista[c].second - v.Mista[c].first, 80) << v.Sloupce[c];
  }
  // The fixed widths stay.
  EXPECT_EQ(v.Mista[0].second - v.Mista[0].first, 207);
  EXPECT_EQ(v.Mista[16].second - v.Mista[16].first, 146);
  // The storey's age, 15 against 16, in the row of storey 1 of group 1a.
  bool vekVidet = false;
  std::string radky;
  for (const auto& r : v.Radky) {
    vekVidet = vekVidet || (r[14] == "VEK" && r[15] == "15" && r[16] == "16" && r[1] == "1" && r[2] == "a" &&
                                    r[3] == "1" && r[6] == " 1a" && r[7] == " 1 ");
    for (const std::string& bunka : r) radky += bunka + "|";
    radky += "\n";
  }
  EXPECT_TRUE(vekVidet) << radky;
  EXPECT_TRUE(v.ZavrenoKlavesou) << "Esc closes the window";
}

// Two equal stores: the window and the status line say that no difference was found; the window's
// button closes it.
TEST_F(VyvojareOknoRozdilu, EqualStoresSayThatThereIsNoDifference) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  Sklad(FDruhy, {{1, {{"a", "1", "11", {"1a"}}}}});
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FDruhy.string());
  const TVidenaTabulka v = Porovnej(false);
  EXPECT_TRUE(ui.AllAnswered());
  ASSERT_EQ(v.Oken, 1);
  EXPECT_EQ(v.Radku, 0);
  EXPECT_TRUE(v.PrazdnaVidet);
  EXPECT_EQ(v.PrazdnaText, "Žádné rozdíly: porovnané údaje obou zdrojů se shodují.");
  EXPECT_EQ(ui::LastStatus(), kKontrolaBezRozdilu);
}

TEST_F(VyvojareOkno, TextsFromAnotherSource) {
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}}}});
  Sklad(FDruhy, {{1, {{"a", "1", "11", {"1a"}}}}});
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string())
      .ExpectFolder(kOtazkaCileV, FCil.string())
      .ExpectFolder(kOtazkaZdrojeV, FDruhy.string());
  Klikni("ButNactext");
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(ui::LastStatus(), "Texty doplněny");
}

TEST_F(VyvojareOkno, ForeignStandTable) {
  const fs::path tabulka = FProgram / "vyvojar" / "SLOV.DBF";
  test::WriteTable(FSession, tabulka, {{"DC", db::TFieldType::Long, 0}, {"CP", db::TFieldType::Alpha, 4}}, 0,
                   {{db::TValue{std::int64_t{4}}, db::TValue{std::string("a")}}});
  PrazdnySklad(FCil);
  test::TScriptedUi ui;
  ui.ExpectFile("Vyhledej tabulku slovenských porostů.", tabulka.string())
      .ExpectFolder(kOtazkaCileV, FCil.string())
      .ExpectMessage("hotovo");
  Klikni("ButSlovensko");
  EXPECT_TRUE(ui.AllAnswered());
  // The row has no end text: the status shows the last compartment written.
  EXPECT_EQ(ui::LastStatus(), "Do ZUR oddeleni 4");
  EXPECT_EQ(Obsah(FCil), (std::multiset<std::string>{"4/a/a/1a"}));
}

}  // namespace dozizi::app::vyvojare_okno_test
