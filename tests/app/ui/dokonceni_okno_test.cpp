// The last phase of every kind of board command, clicked on the main window: a conversion of a VUZ 97
// store, a pass into another store and a load of GIS values (the import has its own tests beside the status line's). Up to
// the commit a Stop stops the command with the destination as it was, even one clicked as the last
// compartment is written; from the commit on the line says that the command can no longer stop, the Stop
// button greys with it, and a Stop or the window's closing is told in the end box, which the window shows
// before it closes. The clicks are real mouse events waiting in the window's queue, as the window system
// hands them over; the seam's clock is stepped by hand, so nothing depends on how fast the machine is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
#include "model/levels/urovne.h"
#include "passes/pruchody_testutil.h"
#include "passes/vysledekprikazu.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "platform/ui/qt/qtinteraction.h"
#include "passes/prevodyzdroju.h"
#include "support/vuz97store.h"
#include "support/programfolder.h"
#include "support/klavesy_qt.h"
#include "support/scripted_ui.h"

namespace dozizi::app::dokonceni_okno_test {
namespace {

namespace fs = std::filesystem;
using test::KlikVFronte;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

// A board row under test: its questions, its last phase and what it wrote into its destination.
struct TRadek {
  const char* Ovladac;
  const char* Druh;
  TDokonceniPrikazu Dokonceni;
  std::function<void(test::TScriptedUi&, const fs::path& cil)> Otazky;
  // The compartments the destination holds.
  std::function<int(const fs::path& cil)> Oddeleni;
};

// What the user does, and when.
enum class TCin {
  StopPredZapisem,   // Stop clicked as the last compartment is read, before the commit
  StopPriZapisu,     // Stop clicked once the line says that the command can no longer stop
  ZavreniPriZapisu,  // the window closed then
};

class DokonceniZOkna : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    ui::ClearStopRequest();
    test::WriteVuz97Store(FSession, FZdroj97, FZdroj97.parent_path() / "ZUD", {.Compartments = 2});
    Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}, {"b", "1", "12", {"1a", "2a"}}}}, {2, {{"a", "1", "11", {"1a"}}}}});
    {
      std::ofstream f(FProgram / "P0110NAC.INI");
      f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROST=POR\r\n4=POROSTNISKUPINA=PSK\r\n"
           "[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=POR=POROST\r\n4=PSK=SKUPINA\r\n"
           "[plnenePolozkyVObjektech_P0110_skupina]\r\n1=POROSTNISKUPINA=PSK_P\r\n"
           "[naplneniPolozek_P0110_skupina]\r\n1=PSK_P=SUM:PLOCHA\r\n";
    }
    test::WriteTable(FSession, FProgram / "GIS" / "P0110.DBF",
                     {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                      {"POROST", db::TFieldType::Alpha, 5}, {"SKUPINA", db::TFieldType::Alpha, 5},
                      {"PLOCHA", db::TFieldType::Alpha, 10}, {"CISLO", db::TFieldType::Alpha, 5}},
                     0,
                     {{int64_t{1}, std::string("a"), std::string("1"), std::string("1a"), std::string("1.5"), std::string("1")},
                      {int64_t{2}, std::string("a"), std::string("1"), std::string("1a"), std::string("2"), std::string("2")}});
  }

  fs::path FZdroj97 = FProgram / "LES97" / "zdroj";

  std::vector<TRadek> Radky() {
    const auto slozky = [this](test::TScriptedUi& ui, const fs::path& cil) {
      ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, cil.string());
    };
    const auto oddeleni98 = [this](const fs::path& cil) {
      std::error_code ec;
      if (!fs::exists(cil / "ODDELENI.DB", ec)) return 0;
      std::set<std::string> cisla;
      for (const std::string& s : Obsah(cil)) cisla.insert(s.substr(0, s.find('/')));
      return static_cast<int>(cisla.size());
    };
    return {
        {"ButZ97do98", "conversion", kDokonceniPrevodu,
         [this](test::TScriptedUi& ui, const fs::path& cil) {
           ui.ExpectYesNo(kOtazkaKura97, false)
               .ExpectFolder("Vyhledej adresář dat taxu97.", FZdroj97.string())
               .ExpectFolder(kOtazkaCileV, cil.string());
         },
         oddeleni98},
        {"Button24", "pass", kDokonceniPruchodu, slozky, oddeleni98},
        {"Button7", "load", kDokonceniNacteni,
         [this, slozky](test::TScriptedUi& ui, const fs::path& cil) {
           slozky(ui, cil);
           ui.ExpectFile("Vyhledej P0110.DBF ve které je oddělení 1 .", (FProgram / "GIS" / "P0110.DBF").string());
         },
         oddeleni98},
    };
  }
};

TEST_F(DokonceniZOkna, EveryKindOfCommandStopsUpToItsCommitAndTellsAStopThatCameLater) {
  const bool konecPriZavreni = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);   // the test's own event loop goes on
  int beh = 0;
  for (const TRadek& r : Radky()) {
    for (const TCin cin : {TCin::StopPredZapisem, TCin::StopPriZapisu, TCin::ZavreniPriZapisu}) {
      SCOPED_TRACE(std::string(r.Ovladac) + " (" + r.Druh + "), " +
                   (cin == TCin::StopPredZapisem  ? "Stop before the commit"
                    : cin == TCin::StopPriZapisu ? "Stop in the last phase"
                                                 : "closed in the last phase"));
      ui::ClearStopRequest();
      stores::vuz::NastaveniOvr98() = {};
      const fs::path cil = FProgram / "LES" / ("cil" + std::to_string(++beh));
      fs::create_directories(cil);
      THlavniOkno okno;
      TFDozizi_hl w(okno);
      ui::TQtInteraction qt(&w);
      test::TScriptedUi script;
      script.BoxesRunEvents(true);
      script.ForwardStatusTo(&qt);
      r.Otazky(script, cil);
      // Every reading of the clock is a refresh's worth later, until the user's click waits in the
      // queue before the commit: then the clock stands, and only what the command asks for outright
      // reaches the window.
      bool stoji = false;
      auto ted = std::chrono::steady_clock::time_point(std::chrono::hours(1));
      qt.SetClock([&] { return stoji ? ted : ted += ui::TQtInteraction::kStatusInterval; });
      bool vykonano = false, povolenoSTextem = true;
      if (cin == TCin::StopPredZapisem) {
        script.AtStatus("oddělení 2", [&] {
          if (std::exchange(vykonano, true)) return;
          stoji = true;
          KlikVFronte(w.Stop());
        });
      }
      qt.SetStatusSink([&](const std::string& text) {
        w.ZobrazStatus(text);
        if (cin == TCin::StopPredZapisem || text != r.Dokonceni.Text || vykonano) return;
        vykonano = true;
        povolenoSTextem = w.Stop()->isEnabled();
        if (cin == TCin::StopPriZapisu) KlikVFronte(w.Stop());
        else QCoreApplication::postEvent(&w, new QCloseEvent);
      });
      w.show();
      QApplication::processEvents();

      w.Tlacitko(r.Ovladac)->click();
      QApplication::processEvents();
      EXPECT_TRUE(script.AllAnswered());
      ASSERT_TRUE(vykonano) << "the user's moment came; " << ui::LastStatus() << "\n"
                            << testing::PrintToString(script.Statuses());
      if (cin == TCin::StopPredZapisem) {
        EXPECT_EQ(r.Oddeleni(cil), 0) << "the destination is as it was";
        EXPECT_NE(ui::LastStatus().find("neproběhla"), std::string::npos) << ui::LastStatus();
        for (const std::string& m : script.Messages())
          EXPECT_EQ(m.find("Zastavení přišlo"), std::string::npos) << m;
      } else {
        EXPECT_FALSE(povolenoSTextem) << "the button greys as the line changes";
        ASSERT_FALSE(script.Messages().empty()) << "the end box";
        EXPECT_NE(script.Messages().back().find(r.Dokonceni.Pozde), std::string::npos) << script.Messages().back();
        EXPECT_EQ(ui::LastStatus().find("neproběhla"), std::string::npos) << ui::LastStatus();
        EXPECT_EQ(r.Oddeleni(cil), 2) << "every compartment is written";
        EXPECT_EQ(w.isVisible(), cin == TCin::StopPriZapisu);
        EXPECT_FALSE(ui::StopRequested()) << "a Stop too late is no request left for the next command";
      }
      EXPECT_TRUE(w.Stop()->isEnabled()) << "the next command can be stopped";
      EXPECT_TRUE(ui::FinishingText().empty());
    }
  }
  QApplication::setQuitOnLastWindowClosed(konecPriZavreni);
}

}  // namespace
}  // namespace dozizi::app::dokonceni_okno_test
