// The dialog passes, the GIS loads and the selections clicked on the main window: each row opens its
// real dialog (answered by the test as a user would), asks for its folders and tables through the seam
// and ends with its own end text; a row whose pass did not run through ends with the failure text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/deska.h"
#include "app/hlavniokno.h"
#include "app/obsluhypruchodu.h"
#include "passes/pruchodoprav.h"
#include "passes/pruchody_testutil.h"
#include "passes/pruchodyvyberu.h"
#include "passes/topolnacti.h"
#include "app/ui/hlavniokno_qt.h"
#include "app/ui/spopravy_qt.h"
#include "app/ui/vyberydialogy_qt.h"
#include "model/batch/ramec.h"
#include "support/programfolder.h"

namespace dozizi::app::obsluhypruchodu_okno_test {

namespace fs = std::filesystem;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

class PruchodyZOkna : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    PriznakyOprav() = {};
    PrepinaceTopolu() = {};
    ui::ClearStopRequest();
    Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}, {"b", "1", "12", {"1a", "2a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}},
          [](model::TOddeleni&, model::TPorost& p) { p.SetPropertyStringByName("POR_TEXT_Vse", "stary les"); });
    // The GIS tables of both loads hold compartment 1 and 2.
    {
      std::ofstream f(FProgram / "P0110NAC.INI");
      f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROST=POR\r\n4=POROSTNISKUPINA=PSK\r\n"
           "[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=POR=POROST\r\n4=PSK=SKUPINA\r\n"
           "[plnenePolozkyVObjektech_P0110_skupina]\r\n1=POROSTNISKUPINA=PSK_P\r\n"
           "[naplneniPolozek_P0110_skupina]\r\n1=PSK_P=SUM:PLOCHA\r\n";
    }
    {
      std::ofstream f(FProgram / "P0135NAC.INI");
      f << "[PolozkyVyberu_P0135_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROSTNISKUPINA=PSK\r\n"
           "[podminkypolozekVyberu_P0135_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=PSK=SKUPINA\r\n"
           "[plnenePolozkyVObjektech_P0135_skupina]\r\n1=POROSTNISKUPINA=TO_P_P0135\r\n"
           "[naplneniPolozek_P0135_skupina]\r\n1=TO_P_P0135=SUM:PLOCHA\r\n";
    }
    for (const char* jmeno : {"P0110.DBF", "P0135.DBF"}) {
      test::WriteTable(FSession, FProgram / "GIS" / jmeno,
                       {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                        {"POROST", db::TFieldType::Alpha, 5}, {"SKUPINA", db::TFieldType::Alpha, 5},
                        {"PLOCHA", db::TFieldType::Alpha, 10}, {"CISLO", db::TFieldType::Alpha, 5}},
                       0,
                       {{int64_t{1}, std::string("a"), std::string("1"), std::string("1a"), std::string("1.5"), std::string("1")},
                        {int64_t{1}, std::string("b"), std::string("1"), std::string("1a"), std::string("0.5"), std::string("2")},
                        {int64_t{1}, std::string("b"), std::string("1"), std::string("2a"), std::string("0.7"), std::string("3")},
                        {int64_t{2}, std::string("a"), std::string("1"), std::string("1a"), std::string("2"), std::string("4")}});
    }
  }
  void TearDown() override {
    PriznakyOprav() = {};
    PrepinaceTopolu() = {};
    TPruchodyTest::TearDown();
  }
};

// The active modal dialog, once it is shown, gets `odpoved`.
template <class D>
void OdpovezDialogu(std::function<void(D&)> odpoved) {
  QTimer::singleShot(0, [odpoved] {
    auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
    if (d == nullptr) {
      ADD_FAILURE() << "the row showed no dialog of the kind expected";
      if (QWidget* jiny = QApplication::activeModalWidget()) jiny->close();
      return;
    }
    odpoved(*d);
  });
}

TEST_F(PruchodyZOkna, EveryDialogPassRowRunsToItsEndTextByClicks) {
  struct TRadek {
    const char* Ovladac;
    std::function<void()> Dialog;   // answers the row's dialog once it shows
    std::function<void(test::TScriptedUi&, const fs::path& cil)> Otazky;
    const char* Konec;
  };
  const auto slozky = [this](test::TScriptedUi& ui, const fs::path& cil) {
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, cil.string());
  };
  const fs::path gis = FProgram / "GIS";
  const TRadek radky[] = {
      {"Button7", {},
       [&](test::TScriptedUi& ui, const fs::path& cil) {
         slozky(ui, cil);
         ui.ExpectFile("Vyhledej P0110.DBF ve které je oddělení 1 .", (gis / "P0110.DBF").string());
       },
       "Z taxu98 do taxu98 nacteni P0110 ukončeno."},
      {"Button12", {},
       [&](test::TScriptedUi& ui, const fs::path& cil) {
         slozky(ui, cil);
         ui.ExpectFile("Vyhledej P0135.DBF ve které je oddělení 1 .", (gis / "P0135.DBF").string());
       },
       "Z taxu98 do taxu98 nacteni P0135 ukončeno."},
      {"Button13", [] { OdpovezDialogu<TS_UrOkrQt>([](TS_UrOkrQt& d) { d.OKBtn()->click(); }); }, slozky,
       "Z taxu98 do taxu98 nacteni P0110 ukončeno."},
      {"Button15", [] { OdpovezDialogu<TFSpOpravyQt>([](TFSpOpravyQt& d) { d.ButOK()->click(); }); }, slozky,
       "Z taxu 2000 do taxu 2000 ukončeno."},
      {"Button18",
       [] {
         OdpovezDialogu<TFSP_PodmUprQt>([](TFSP_PodmUprQt& d) {
           d.EdNahrazovany()->setText("les");
           d.EdCimNahradit()->setText("bor");
           d.ButOK()->click();
         });
       },
       slozky, "Z taxu98 do taxu98 podle podminek ukončeno."},
      {"Button19", [] { OdpovezDialogu<TFSpOpravyQt>([](TFSpOpravyQt& d) { d.ButOK()->click(); }); },
       [&](test::TScriptedUi& ui, const fs::path& cil) {
         slozky(ui, cil);
         ui.ExpectFile("Vyhledej P0110.DBF ve které je oddělení 1 .", (gis / "P0110.DBF").string());
       },
       "Z taxu 2000 do taxu 2000 ukončeno."},
      {"Button6", [] { OdpovezDialogu<TFSPTirbekVybQt>([](TFSPTirbekVybQt& d) { d.close(); }); }, slozky,
       "Z taxu98 do taxu98 výběr pro vládní nařízení ukončen."},
      {"Button20", [] { OdpovezDialogu<TFSPTirbekVybQt>([](TFSPTirbekVybQt& d) { d.close(); }); }, slozky,
       "Z taxu98 do taxu98 výběr pro vládní nařízení ukončen."},
      {"Button24", {}, slozky, "Z taxu98 do taxu98 výběr pro Zolmeku ukončen."},
      {"Button25", {},
       [this](test::TScriptedUi& ui, const fs::path&) { ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()); },
       "Z taxu do taxu rozeber po revírech ukončeno."},
  };

  test::TScriptedUi okenni;
  THlavniOkno okno;
  TFDozizi_hl w(okno);
  w.show();
  QApplication::processEvents();
  for (const TRadek& r : radky) {
    SCOPED_TRACE(r.Ovladac);
    QPushButton* b = w.Tlacitko(r.Ovladac);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    ASSERT_TRUE(b->isEnabled());
    const fs::path cil = FProgram / "LES" / (std::string("cil_") + r.Ovladac);
    fs::create_directories(cil);
    test::TScriptedUi ui;
    r.Otazky(ui, cil);
    if (r.Dialog) r.Dialog();
    b->click();
    EXPECT_EQ(ui::LastStatus(), r.Konec);
    EXPECT_TRUE(ui.AllAnswered());
    QApplication::processEvents();
  }
  // What the rows promised: the loads and repairs carried every compartment over, the condition row
  // replaced the texts, the split made one store per district.
  const std::multiset<std::string> vse = Obsah(FZdroj);
  for (const char* ovladac : {"Button7", "Button12", "Button13", "Button15", "Button18", "Button19", "Button24"})
    EXPECT_EQ(Obsah(FProgram / "LES" / (std::string("cil_") + ovladac)), vse) << ovladac;
  std::multiset<std::string> texty;
  ProOddeleni(FProgram / "LES" / "cil_Button18", [&](model::TOddeleni& o) {
    model::batch::ProPorosty(o, [&](model::TPorost& p) { texty.insert(p.GetPropertyStringByName("POR_TEXT_Vse")); });
  });
  EXPECT_EQ(texty, (std::multiset<std::string>{"stary bor", "stary bor", "stary bor"}));
  EXPECT_EQ(Obsah(FProgram / "LES" / "rev_12"), (std::multiset<std::string>{"1/b/1/1a", "1/b/1/2a"}));
  // The repair rows showed the memo under the board; the area load with repairs wrote one tally line
  // per compartment into it.
  EXPECT_TRUE(okno.Memo1Zobrazeno);
  EXPECT_TRUE(w.Memo1()->isVisible());
  ASSERT_EQ(okno.Memo1.size(), 2u);
  for (const std::string& radek : okno.Memo1)
    EXPECT_TRUE(w.Memo1()->toPlainText().contains(QString::fromStdString(radek))) << radek;

  // A selection whose destination is its source does not run: the failure's text, not the end text.
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FZdroj.string());
    w.Tlacitko("Button24")->click();
    EXPECT_EQ(ui::LastStatus().rfind("Operace neproběhla do konce.", 0), 0u) << ui::LastStatus();
    EXPECT_TRUE(ui.AllAnswered());
  }
  // The repair dialog cancelled: its own text, and no folder is asked for.
  {
    test::TScriptedUi ui;
    OdpovezDialogu<TFSpOpravyQt>([](TFSpOpravyQt& d) { d.ButStorno()->click(); });
    w.Tlacitko("Button15")->click();
    EXPECT_EQ(ui::LastStatus(), kOpravyNeprovedeny);
    EXPECT_TRUE(ui.AllAnswered());
  }
  ZobrazeniDialoguVyberu() = {};
  ZobrazeniDialoguOprav() = {};
}

// The memo's caption says only what the memo holds. The repair pass with repairs ticked changes the
// data but writes no line into the memo, the area load with repairs writes one line per compartment;
// a command that fails before it writes anything leaves the memo and its caption as they were.
TEST_F(PruchodyZOkna, TheMemoCaptionSaysWhatTheCommandWroteIntoItAndNothingMore) {
  test::TScriptedUi okenni;
  THlavniOkno okno;
  TFDozizi_hl w(okno);
  w.show();
  QApplication::processEvents();
  const auto popis = [&w] { return w.PopisMemo1()->text().toStdString(); };
  int cil = 0;
  // Runs a repair row over the source into a new destination; `dalsi` adds the row's further questions.
  const auto spust = [&](const char* ovladac, const std::function<void(test::TScriptedUi&)>& dalsi = {}) {
    const fs::path slozka = FProgram / "LES" / ("cil_memo" + std::to_string(++cil));
    fs::create_directories(slozka);
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, slozka.string());
    if (dalsi) dalsi(ui);
    OdpovezDialogu<TFSpOpravyQt>([](TFSpOpravyQt& d) {
      for (const int priznak : {0, 1, 2, 3, 17}) d.Policko(priznak)->click();
      d.ButOK()->click();
    });
    w.Tlacitko(ovladac)->click();
    EXPECT_EQ(ui::LastStatus(), "Z taxu 2000 do taxu 2000 ukončeno.");
    EXPECT_TRUE(ui.AllAnswered());
    QApplication::processEvents();
  };
  const std::string opravy = "Výpis úprav dat – příkaz \"Z taxu2000 do Taxu2000 (vyčištění a provedení úprav)\"";

  spust("Button15");
  EXPECT_TRUE(w.PanelMemo1()->isVisible());
  EXPECT_EQ(popis(), opravy + ": do výpisu nezapsal žádný řádek.");

  spust("Button19", [this](test::TScriptedUi& ui) {
    ui.ExpectFile("Vyhledej P0110.DBF ve které je oddělení 1 .", (FProgram / "GIS" / "P0110.DBF").string());
  });
  EXPECT_EQ(popis(), "Výpis úprav dat – příkaz \"Načtení ploch a provedení úprav\": zapsal do výpisu 2 řádky.");

  spust("Button15");
  EXPECT_EQ(popis(), opravy + ": do výpisu nezapsal žádný řádek; výpis obsahuje i 2 řádky dřívějších příkazů.");
  const std::string posledni = popis();

  // The repair pass ended at its first folder question, with the memo shown and then hidden.
  for (const bool skryt : {false, true}) {
    SCOPED_TRACE(skryt ? "hidden" : "shown");
    if (skryt) w.SkrytMemo1()->click();
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, std::nullopt);
    OdpovezDialogu<TFSpOpravyQt>([](TFSpOpravyQt& d) { d.ButOK()->click(); });
    w.Tlacitko("Button15")->click();
    EXPECT_EQ(ui::LastStatus().rfind("Operace neproběhla do konce.", 0), 0u) << ui::LastStatus();
    QApplication::processEvents();
    EXPECT_EQ(w.PanelMemo1()->isVisible(), !skryt);
    if (!skryt) EXPECT_EQ(popis(), posledni);
  }
  ZobrazeniDialoguOprav() = {};
}

}  // namespace dozizi::app::obsluhypruchodu_okno_test
