// The board's edition-2000 import with the Qt status field: the field is refreshed only a few times a
// second, yet a Stop pressed while the import runs is seen before the next compartment is written.
// The clock of the seam is stepped by hand, so nothing here depends on how fast the machine is.
#include <gtest/gtest.h>

#include <signal.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <utility>
#include <functional>

#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ui/interaction.h"
#include "platform/ui/qt/qtinteraction.h"
#include "passes/importstandardu.h"
#include "forestunit/exchange/ulozdostandardu.h"
#include "app/prikazovyradek.h"
#include "stores/vuz/zdroj98.h"
#include "stores/vuz/modul.h"
#include "stores/vuz/ovr98.h"
#include "support/codelisttables.h"
#include "support/processes.h"
#include "support/exchangefolder.h"
#include "support/testfolder.h"
#include "support/klavesy_qt.h"
#include "support/scripted_ui.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
using test::KlikVFronte;

int PocetOd(const std::vector<std::string>& texty, std::size_t od, const std::string& zacatek) {
  int n = 0;
  for (std::size_t i = od; i < texty.size(); ++i) n += texty[i].rfind(zacatek, 0) == 0 ? 1 : 0;
  return n;
}

// Runs `poUvolneni` when the mouse button is released over the object, after every other handler of
// the press (a filter installed last sees an event first, and the press is over by the release).
class TPoUvolneni final : public QObject {
 public:
  TPoUvolneni(QObject* sledovany, std::function<void()> poUvolneni) : FPoUvolneni(std::move(poUvolneni)) {
    sledovany->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) FPoUvolneni();
    return false;
  }

 private:
  std::function<void()> FPoUvolneni;
};

// An edition-2000 folder of that many stands for the board's import, and the settings folder with the
// code lists and cadastres it needs.
test::TExchangeFolderSummary SlozkaImportu2000(const test::TTestFolder& program, const fs::path& vstup, int porostu,
                                               int naOddeleni) {
  const test::TExchangeFolderSummary obsah =
      test::WriteExchangeFolder(vstup, {.Stands = porostu, .Edition = 2000, .StandsPerCompartment = naOddeleni});
  db::TSession session;
  common::DoplnSlozkuNastaveni(session, program.Path());
  test::WriteProgramCodeListsAndCadastres(session, program.Path(), vstup, forestunit::exchange::VydaniStandardu99());
  return obsah;
}

TEST(FDozizi_hlStav, StopPressedDuringTheImportEndsItBeforeTheNextCompartmentIsWritten) {
  test::TTestFolder program;
  stores::vuz::NastaveniOvr98() = {};
  ui::ClearStopRequest();
  const fs::path vstup = program / "prace" / "ishul2000";
  const fs::path data = program / "prace" / "LES" / "zdroj";
  const test::TExchangeFolderSummary obsah = SlozkaImportu2000(program, vstup, 60, 6);
  ASSERT_GE(obsah.Compartments, 8);

  THlavniOkno okno;
  TFDozizi_hl w(okno);
  ui::TQtInteraction qt(&w);
  // Ten milliseconds pass with every reading of the clock: a refresh comes every ten texts or so.
  auto ted = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  qt.SetClock([&ted] { return ted += std::chrono::milliseconds(10); });
  test::TScriptedUi script;
  script.ExpectFolder("Vyhledej adresář IS HÚL", vstup.string()).ExpectFolder("Vyhledej adresář dat taxu.", data.string());
  script.ForwardStatusTo(&qt);

  // The user presses Stop once the field has shown the third text of the first compartment's rows:
  // the click waits in the event queue until the seam lets it run.
  int vPoli = 0;
  std::size_t textuPriStopu = 0;
  bool stisknuto = false;
  qt.SetStatusSink([&](const std::string& text) {
    w.ZobrazStatus(text);
    if (text.rfind("Z IS HÚL načítám PP", 0) != 0 || ++vPoli != 3) return;
    QTimer::singleShot(0, [&] {
      textuPriStopu = script.Statuses().size();
      stisknuto = true;
      w.Stop()->click();
    });
  });
  w.show();
  QApplication::processEvents();

  w.Tlacitko("ButImp2000")->click();
  ASSERT_TRUE(stisknuto);
  // Written after the stop: at most the compartment being read when Stop was seen.
  EXPECT_LE(PocetOd(script.Statuses(), textuPriStopu, "Do ZUR oddeleni "), 1);
  EXPECT_LT(PocetOd(script.Statuses(), 0, "Do ZUR oddeleni "), obsah.Compartments);
  // The field holds what the board wrote last.
  EXPECT_EQ(w.Edit1()->text().toStdString(), ui::LastStatus());
  EXPECT_NE(ui::LastStatus().find("zastaven"), std::string::npos) << ui::LastStatus();
  ui::ClearStopRequest();
  stores::vuz::NastaveniOvr98() = {};
}

// The compartments of the store in `data` (none when it has no compartment table).
int OddeleniVeSkladu(const fs::path& data) {
  std::error_code ec;
  if (!fs::exists(data / "ODDELENI.DB", ec)) return 0;
  db::TSession s;
  db::TTable t(s);
  t.SetTableName((data / "ODDELENI.DB").string());
  t.Open();
  const int n = t.RecordCount();
  t.Close();
  return n;
}

// The board's edition-2000 import through the window and its Qt seam: the folders, the window, the
// seam writing into its status line, and the script that answers the two folder questions.
struct TImportOknem {
  test::TTestFolder Program;
  fs::path Vstup = Program / "prace" / "ishul2000";
  fs::path Data = Program / "prace" / "LES" / "zdroj";
  test::TExchangeFolderSummary Obsah;
  THlavniOkno Okno;
  TFDozizi_hl W{Okno};
  ui::TQtInteraction Qt{&W};
  test::TScriptedUi Script;

  // `otazky`: the script answers the import's two folder questions.
  TImportOknem(int porostu, int naOddeleni, bool otazky = true) : Obsah(Priprav(porostu, naOddeleni)) {
    Script.BoxesRunEvents(true);
    if (otazky)
      Script.ExpectFolder("Vyhledej adresář IS HÚL", Vstup.string()).ExpectFolder("Vyhledej adresář dat taxu.", Data.string());
    Script.ForwardStatusTo(&Qt);
    Qt.SetStatusSink([this](const std::string& text) { W.ZobrazStatus(text); });
  }
  ~TImportOknem() {
    ui::ClearStopRequest();
    stores::vuz::NastaveniOvr98() = {};
  }
  TImportOknem(const TImportOknem&) = delete;
  TImportOknem& operator=(const TImportOknem&) = delete;

  // The window shown, the import started from its button; answers when the command has ended.
  void Spust() {
    W.show();
    QApplication::processEvents();
    W.Tlacitko("ButImp2000")->click();
  }

 private:
  test::TExchangeFolderSummary Priprav(int porostu, int naOddeleni) {
    stores::vuz::NastaveniOvr98() = {};
    ui::ClearStopRequest();
    return SlozkaImportu2000(Program, Vstup, porostu, naOddeleni);
  }
};

// Stop clicked in the import's last phase, held to its last moment: the click waits in the event queue
// from when the field shows "Import se dokončuje…" (made just before the line changed, or on the button
// greyed with it) and the seam's clock stands still from the commit on, so that no refresh runs it on the
// way. The button greys in the same moment as the line says that the import can no longer stop; the end
// box says that the Stop came too late and the data were written, the store holds every compartment,
// no stop request is left for the next command, and the button is back.
TEST(FDozizi_hlStav, StopHeldToTheLastMomentOfTheFinishingPhaseIsToldInTheEndText) {
  for (const bool predZmenou : {true, false}) {
    SCOPED_TRACE(predZmenou ? "clicked just before the line changed" : "clicked on the greyed button");
    TImportOknem i(12, 4);
    // Ten milliseconds with every reading of the clock, until the finishing text is written: then the
    // clock stands, and only what the command asks for outright reaches the window.
    auto ted = std::chrono::steady_clock::time_point(std::chrono::hours(1));
    i.Qt.SetClock([&] {
      if (!i.Script.Statuses().empty() && i.Script.Statuses().back() == kImportSeDokoncuje) return ted;
      return ted += std::chrono::milliseconds(10);
    });
    bool stisknuto = false, povolenoSTextem = true;
    i.Qt.SetStatusSink([&](const std::string& text) {
      const bool klik = text == kImportSeDokoncuje && !stisknuto;
      if (klik && predZmenou) KlikVFronte(i.W.Stop());
      i.W.ZobrazStatus(text);
      if (!klik) return;
      stisknuto = true;
      povolenoSTextem = i.W.Stop()->isEnabled();
      if (!predZmenou) KlikVFronte(i.W.Stop());
    });

    i.Spust();
    ASSERT_TRUE(stisknuto) << "the finishing text reached the field";
    EXPECT_FALSE(povolenoSTextem) << "the button greys as the line changes";
    ASSERT_FALSE(i.Script.Messages().empty());
    const std::string konec = i.Script.Messages().back();
    EXPECT_EQ(konec.rfind("hotovo", 0), 0u) << konec;
    EXPECT_NE(konec.find(kZastaveniPozde), std::string::npos) << konec;
    EXPECT_EQ(ui::LastStatus().find("zastaven"), std::string::npos) << ui::LastStatus();
    EXPECT_FALSE(ui::StopRequested());
    EXPECT_TRUE(i.W.Stop()->isEnabled()) << "the next command can be stopped";
    EXPECT_EQ(OddeleniVeSkladu(i.Data), i.Obsah.Compartments);
  }
}

// Stop clicked as the last compartment is written, before the commit: the click waits in the queue and
// no refresh runs it (the clock stands from then on). It still stops the import: nothing is written, no
// end box says "hotovo", and the line tells that the import was stopped.
TEST(FDozizi_hlStav, StopClickedAsTheLastCompartmentIsWrittenStopsTheImportWithNothingWritten) {
  TImportOknem i(12, 4);
  ASSERT_GE(i.Obsah.Compartments, 2);
  bool kliknuto = false;
  auto ted = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  i.Qt.SetClock([&] { return kliknuto ? ted : ted += std::chrono::milliseconds(10); });
  i.Script.AtStatus("Do ZUR oddeleni " + std::to_string(i.Obsah.Odd.back()), [&] {
    kliknuto = true;
    KlikVFronte(i.W.Stop());
  });

  i.Spust();
  ASSERT_TRUE(kliknuto) << "the last compartment was written";
  for (const std::string& m : i.Script.Messages()) EXPECT_EQ(m.rfind("hotovo", 0), std::string::npos) << m;
  EXPECT_NE(ui::LastStatus().find("zastaven"), std::string::npos) << ui::LastStatus();
  EXPECT_EQ(OddeleniVeSkladu(i.Data), 0);
  EXPECT_TRUE(i.W.Stop()->isEnabled()) << "the next command can be stopped";
}

// Between the script and the window's seam: hands the status texts and the event processing over to
// the window, and runs `Hak` once, at the first event processing the command asks for for which `Kdy`
// holds (the user's click arrives just then): by default the first one while its last phase lives.
class TPredavacSHakem final : public ui::TUserInteraction {
 public:
  explicit TPredavacSHakem(ui::TUserInteraction& okno) : FOkno(okno) {}
  std::function<void()> Hak;
  std::function<bool()> Kdy = [] { return !ui::FinishingText().empty(); };

  void ShowStatus(const std::string& text) override { FOkno.ShowStatus(text); }
  void ProcessEvents() override {
    if (Hak && Kdy()) std::exchange(Hak, nullptr)();
    FOkno.ProcessEvents();
  }
  void ProcessPendingEvents() override { FOkno.ProcessPendingEvents(); }
  void FlushStatus() override { FOkno.FlushStatus(); }
  // The questions are the script's: none reaches here.
  void ShowMessage(const std::string& text, ui::TMessageKind, const std::string&) override { ADD_FAILURE() << text; }
  bool AskYesNo(const std::string& q, const std::string&) override { return Nic(q), false; }
  ui::TAnswer AskYesNoAll(const std::string& q, const std::string&, bool) override {
    return Nic(q), ui::TAnswer::Cancel;
  }
  std::optional<std::string> AskText(const std::string& q, const std::string&, const std::string&) override {
    return Nic(q), std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const std::string& q, const std::string&) override {
    return Nic(q), std::nullopt;
  }
  std::optional<std::string> ChooseFile(const std::string& q, const std::string&, const std::vector<ui::TFileFilter>&,
                                        bool) override {
    return Nic(q), std::nullopt;
  }
  std::optional<ui::TLoginAnswer> AskLogin(const std::string& q, const std::string&) override {
    return Nic(q), std::nullopt;
  }

 private:
  static void Nic(const std::string& q) { ADD_FAILURE() << "asked past the script: " << q; }
  ui::TUserInteraction& FOkno;
};

// Stop clicked once the import commits: the window runs the click while the data are written, not
// after. At the click the line says that the import can no longer stop, the button greys at once (the
// request is noted) and the store does not yet hold the data; the end box then says that the Stop came
// too late and the data were written, every compartment is in the store, and the button is back.
TEST(FDozizi_hlStav, StopClickedWhileTheImportCommitsIsHandledAtOnceAndToldInTheEndBox) {
  TImportOknem i(12, 4);
  // Every reading of the clock is a refresh's worth later: the window runs its events whenever the
  // command lets it.
  auto ted = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  i.Qt.SetClock([&] { return ted += ui::TQtInteraction::kStatusInterval; });
  TPredavacSHakem predavac(i.Qt);
  i.Script.ForwardStatusTo(&predavac);
  bool kliknuto = false;
  predavac.Hak = [&] {
    kliknuto = true;
    KlikVFronte(i.W.Stop());
  };
  int stisku = 0;
  std::string vPoli;
  bool povolenoPoKliku = true, zaznamenanoPozde = false;
  int oddeleniPriKliku = -1;
  TPoUvolneni poKliku(i.W.Stop(), [&] {
    ++stisku;
    vPoli = i.W.Edit1()->text().toStdString();
    povolenoPoKliku = i.W.Stop()->isEnabled();
    zaznamenanoPozde = !ui::StopRequested() && !ui::FinishingText().empty();
    oddeleniPriKliku = OddeleniVeSkladu(i.Data);
  });

  i.Spust();
  ASSERT_TRUE(kliknuto) << "the window ran its events while the data were written";
  ASSERT_EQ(stisku, 1);
  EXPECT_EQ(vPoli, kImportSeDokoncuje);
  EXPECT_FALSE(povolenoPoKliku);
  EXPECT_TRUE(zaznamenanoPozde) << "a Stop in the last phase stops nothing";
  EXPECT_EQ(oddeleniPriKliku, 0) << "the click ran before the commit ended";
  ASSERT_FALSE(i.Script.Messages().empty());
  const std::string konec = i.Script.Messages().back();
  EXPECT_EQ(konec.rfind("hotovo", 0), 0u) << konec;
  EXPECT_NE(konec.find(kZastaveniPozde), std::string::npos) << konec;
  EXPECT_EQ(ui::LastStatus().find("zastaven"), std::string::npos) << ui::LastStatus();
  EXPECT_EQ(OddeleniVeSkladu(i.Data), i.Obsah.Compartments);
  EXPECT_TRUE(i.W.Stop()->isEnabled());
  i.Script.ForwardStatusTo(&i.Qt);   // the hook goes before the script
}

// The main window closed in the import's last phase (the close request waiting in the event queue from
// when the line says that the import can no longer stop): nothing is asked, since nothing can be
// stopped; the closing is told as a Stop then is, by the end box, and the window closes after it. The
// store holds every compartment.
TEST(FDozizi_hlStav, ClosingTheWindowInTheImportsLastPhaseIsToldInTheEndBoxAndClosesItAfter) {
  const bool konecPriZavreni = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);   // the test's own event loop goes on
  TImportOknem i(12, 4);
  bool zavreno = false;
  i.Qt.SetStatusSink([&](const std::string& text) {
    i.W.ZobrazStatus(text);
    if (text != kImportSeDokoncuje || zavreno) return;
    zavreno = true;
    QCoreApplication::postEvent(&i.W, new QCloseEvent);
  });

  i.Spust();
  QApplication::processEvents();
  ASSERT_TRUE(zavreno) << "the finishing text reached the field";
  EXPECT_TRUE(i.Script.AllAnswered());
  ASSERT_FALSE(i.Script.Messages().empty());
  const std::string konec = i.Script.Messages().back();
  EXPECT_EQ(konec.rfind("hotovo", 0), 0u) << konec;
  EXPECT_NE(konec.find(kZastaveniPozde), std::string::npos) << konec;
  EXPECT_FALSE(i.W.isVisible());
  EXPECT_EQ(OddeleniVeSkladu(i.Data), i.Obsah.Compartments);
  QApplication::setQuitOnLastWindowClosed(konecPriZavreni);
}

// The question before a store is emptied, as the window asks it: "Ano", "Ne" and "ukončit", and
// "ukončit" stops the command.
TEST(FDozizi_hlStav, TheEmptyingQuestionOffersAnoNeAndUkoncit) {
  ui::TQtInteraction qt;
  ui::Install(&qt);
  for (const char* tlacitko : {"Ano", "Ne", "ukončit"}) {
    SCOPED_TRACE(tlacitko);
    QStringList videno;
    QString titulek;
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (d == nullptr) return;
      titulek = d->windowTitle();
      for (auto* b : d->findChildren<QPushButton*>()) videno << b->text();
      for (auto* b : d->findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8(tlacitko)) {
          b->click();
          return;
        }
      }
      d->close();   // no such button: the test fails instead of waiting
    });
    const stores::vuz::TSouhlas s = stores::vuz::SouhlasSVymazanim("/data/LES/zdroj", 3);
    EXPECT_EQ(titulek.toStdString(), "Dotaz na úplné vymazání zdroje");
    EXPECT_EQ(videno, (QStringList{"Ano", "Ne", QString::fromUtf8("ukončit")}));
    const stores::vuz::TSouhlas chtene = std::string(tlacitko) == "Ano"  ? stores::vuz::TSouhlas::Ano
                                         : std::string(tlacitko) == "Ne" ? stores::vuz::TSouhlas::Ne
                                                                         : stores::vuz::TSouhlas::Ukoncit;
    EXPECT_EQ(s, chtene);
  }
  ui::Install(nullptr);
}

// Closes every modal window that comes up while it lives, noting what the status line showed when the
// first one came up: what the user reads beside a command's first question.
class TZaviracOtazek {
 public:
  explicit TZaviracOtazek(QLineEdit* stav) {
    FCasovac.setInterval(0);
    QObject::connect(&FCasovac, &QTimer::timeout, [this, stav] {
      QWidget* d = QApplication::activeModalWidget();
      if (d == nullptr) return;
      if (!PriPrvni) PriPrvni = stav->text().toStdString();
      d->close();
    });
    FCasovac.start();
  }
  std::optional<std::string> PriPrvni;

 private:
  QTimer FCasovac;
};

// The window with the Qt seam writing into its status line.
struct TOknoSeStavem {
  THlavniOkno Okno;
  TFDozizi_hl W{Okno};
  ui::TQtInteraction Seam{&W};
  TOknoSeStavem() {
    Seam.SetStatusSink([this](const std::string& text) { W.ZobrazStatus(text); });
    W.show();
    QApplication::processEvents();
  }
  std::string Stav() const { return W.Edit1()->text().toStdString(); }
};

// A command that failed leaves its text in the status line; the next command's first question must
// not stand under it, whatever the command is.
TEST(FDozizi_hlStav, TheNextCommandsFirstQuestionDoesNotStandUnderTheLastFailure) {
  TOknoSeStavem o;
  ui::Install(&o.Seam);
  const std::string selhani = "Operace neproběhla do konce. Postaršení zrušeno.";
  for (const char* ovladac : {"Button23", "Button4"}) {
    SCOPED_TRACE(ovladac);
    {
      TZaviracOtazek z(o.W.Edit1());
      o.W.Tlacitko("Button23")->click();   // its question closed: the command fails
    }
    ASSERT_EQ(o.Stav(), selhani);
    TZaviracOtazek z(o.W.Edit1());
    o.W.Tlacitko(ovladac)->click();
    ASSERT_TRUE(z.PriPrvni.has_value());
    EXPECT_EQ(*z.PriPrvni, "");
  }
  ui::Install(nullptr);
}

// Stop is answered in the status line at once, and the line keeps saying so while the command writes
// its progress until it sees the request; then the command's end text stands there.
TEST(FDozizi_hlStav, StopSaysZastavujiAtOnceAndTheLineKeepsItUntilTheCommandEnds) {
  TOknoSeStavem o;
  ui::Install(&o.Seam);
  ui::ClearStopRequest();
  std::string poStopu, poDalsimTextu;
  o.Okno.Deska().Nastav("Button4", [&] {
    ui::Ui().ShowStatus("Zpracovávám oddělení 1");
    ui::Ui().FlushStatus();
    o.W.Stop()->click();
    poStopu = o.Stav();
    ui::Ui().ShowStatus("Zpracovávám oddělení 2");
    ui::Ui().FlushStatus();
    poDalsimTextu = o.Stav();
    return ui::StopRequested() ? TVysledekPrikazu::Selhal("Příkaz byl zastaven.") : TVysledekPrikazu{};
  });
  o.W.Tlacitko("Button4")->click();
  EXPECT_EQ(poStopu, "Zastavuji…");
  EXPECT_EQ(poDalsimTextu, "Zastavuji…");
  EXPECT_EQ(o.Stav(), "Operace neproběhla do konce. Příkaz byl zastaven.");
  ui::Install(nullptr);
  ui::ClearStopRequest();
}

// Stop in a command's last phase, which can no longer be stopped: the line says so at once instead of
// "Zastavuji…", the command runs through, its end text stands in the line and the end box tells the Stop.
TEST(FDozizi_hlStav, StopInTheLastPhaseSaysAtOnceThatItCanNoLongerStop) {
  TOknoSeStavem o;
  TZaviracOtazek z(o.W.Edit1());
  ui::Install(&o.Seam);
  ui::ClearStopRequest();
  const std::string kDokonceni = "Import se dokončuje: data se zapisují, zastavit ho už nelze.";
  std::string poStopu;
  bool pozde = false;
  o.Okno.Deska().Nastav("Button4", [&] {
    ui::TFinishingPhase faze(kDokonceni);
    ui::Ui().ShowStatus("Zapisuji data");
    ui::Ui().FlushStatus();
    // The button greyed as the phase began: the user's click reaches it as the window system hands it over.
    KlikVFronte(o.W.Stop());
    QApplication::processEvents();
    poStopu = o.Stav();
    pozde = faze.StopCameTooLate();
    return ui::StopRequested() ? TVysledekPrikazu::Selhal("Příkaz byl zastaven.") : TVysledekPrikazu{};
  });
  o.W.Tlacitko("Button4")->click();
  EXPECT_EQ(poStopu, kDokonceni);
  EXPECT_TRUE(pozde);
  EXPECT_TRUE(z.PriPrvni) << "the end box";
  EXPECT_EQ(o.Stav().find("neproběhla"), std::string::npos) << o.Stav();
  ui::Install(nullptr);
  ui::ClearStopRequest();
}

// Alt+F4 during a command: the window asks whether to stop it. Stopped, the command ends as Stop ends
// it and the window closes after it; not stopped, the command goes on and the window stays.
TEST(FDozizi_hlStav, ClosingTheWindowDuringACommandAsksAndAStoppedCommandClosesItWhenItEnds) {
  const bool konecPriZavreni = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);   // the test's own event loop goes on
  for (const bool zastavit : {true, false}) {
    SCOPED_TRACE(zastavit ? "stopped" : "going on");
    ui::ClearStopRequest();
    TOknoSeStavem o;
    test::TScriptedUi script;
    script.ForwardStatusTo(&o.Seam).ExpectYesNo("Příkaz ještě běží", zastavit);
    bool otevrenoBehem = false, zastaveno = false;
    std::string stav;
    o.Okno.Deska().Nastav("Button4", [&] {
      o.W.close();
      otevrenoBehem = o.W.isVisible();
      zastaveno = ui::StopRequested();
      stav = o.Stav();
      return zastaveno ? TVysledekPrikazu::Selhal("Příkaz byl zastaven.") : TVysledekPrikazu{};
    });
    o.W.Tlacitko("Button4")->click();
    QApplication::processEvents();
    EXPECT_TRUE(script.AllAnswered());
    EXPECT_TRUE(otevrenoBehem);
    EXPECT_EQ(zastaveno, zastavit);
    if (zastavit) EXPECT_EQ(stav, "Zastavuji…");
    EXPECT_EQ(o.W.isVisible(), !zastavit);
  }
  ui::ClearStopRequest();
  QApplication::setQuitOnLastWindowClosed(konecPriZavreni);
}

// The board's export of the store an import made ("Z taxu 99 do IS HÚL 2000…"): a Stop clicked as the
// last compartment is written (the click waits in the queue, the clock stands) stops it with no export
// folder; a Stop or the window's closing once the line says that the export can no longer stop is told
// in the end box, the window closing after it, and the folder is written whole.
TEST(FDozizi_hlStav, TheExportStopsUpToItsSwapAndTellsAStopThatCameLater) {
  const bool konecPriZavreni = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);   // the test's own event loop goes on
  enum class TCin { StopPred, StopPri, ZavreniPri };
  for (const TCin cin : {TCin::StopPred, TCin::StopPri, TCin::ZavreniPri}) {
    SCOPED_TRACE(cin == TCin::StopPred ? "Stop before the swap" : cin == TCin::StopPri ? "Stop after" : "closed after");
    TImportOknem i(12, 4);
    i.Spust();
    ASSERT_EQ(OddeleniVeSkladu(i.Data), i.Obsah.Compartments);
    const fs::path ishul = i.Data / "ISHUL";
    ASSERT_FALSE(fs::exists(ishul));
    i.Script.ExpectFolder("Vyhledej adresář dat taxu.", i.Data.string());
    bool stoji = false, vykonano = false, povolenoSTextem = true;
    auto ted = std::chrono::steady_clock::time_point(std::chrono::hours(1));
    i.Qt.SetClock([&] { return stoji ? ted : ted += ui::TQtInteraction::kStatusInterval; });
    if (cin == TCin::StopPred) {
      i.Script.AtStatus(" z oddělení " + std::to_string(i.Obsah.Odd.back()), [&] {
        vykonano = stoji = true;
        KlikVFronte(i.W.Stop());
      });
    }
    i.Qt.SetStatusSink([&](const std::string& text) {
      i.W.ZobrazStatus(text);
      if (cin == TCin::StopPred || text != forestunit::exchange::kExportSeDokoncuje || vykonano) return;
      vykonano = true;
      povolenoSTextem = i.W.Stop()->isEnabled();
      if (cin == TCin::StopPri) KlikVFronte(i.W.Stop());
      else QCoreApplication::postEvent(&i.W, new QCloseEvent);
    });
    const std::size_t zpravPred = i.Script.Messages().size();

    i.W.Tlacitko("ButExp2000")->click();
    QApplication::processEvents();
    ASSERT_TRUE(vykonano) << "the user's moment came";
    EXPECT_TRUE(i.Script.AllAnswered());
    if (cin == TCin::StopPred) {
      EXPECT_FALSE(fs::exists(ishul)) << "no export folder";
      EXPECT_NE(ui::LastStatus().find("neproběhla"), std::string::npos) << ui::LastStatus();
      for (std::size_t m = zpravPred; m < i.Script.Messages().size(); ++m)
        EXPECT_EQ(i.Script.Messages()[m].find("Zastavení přišlo"), std::string::npos) << i.Script.Messages()[m];
    } else {
      EXPECT_FALSE(povolenoSTextem) << "the button greys as the line changes";
      ASSERT_GT(i.Script.Messages().size(), zpravPred) << "the end box";
      EXPECT_EQ(i.Script.Messages().back(),
                std::string("Standard 2000 exportován\n") + forestunit::exchange::kZastaveniPozdeExportu);
      EXPECT_EQ(ui::LastStatus(), "Standard 2000 exportován");
      EXPECT_TRUE(fs::exists(ishul / "KATALOG.FST"));
      EXPECT_TRUE(fs::exists(ishul / "PP.FST"));
      EXPECT_EQ(i.W.isVisible(), cin == TCin::StopPri);
      EXPECT_FALSE(ui::StopRequested());
    }
    EXPECT_TRUE(i.W.Stop()->isEnabled());
  }
  QApplication::setQuitOnLastWindowClosed(konecPriZavreni);
}

// The ZUD folder of the store held by another program (a write session of the store beside it, stopped
// while it holds): the board's import waits for it, and the window goes on answering meanwhile. A Stop
// clicked while it waits ends the import as stopped at once: nothing asks whether to wait on, the end
// text says that the import was stopped while it waited, and the store stays as it was (empty).
TEST(FDozizi_hlStav, StopClickedWhileTheImportWaitsForAHeldZudFolderEndsItAsStopped) {
  TImportOknem i(12, 4);
  const fs::path vedle = i.Data.parent_path() / "B";
  const fs::path zud = i.Data.parent_path() / "ZUD";
  {
    db::TSession s;
    fs::create_directories(vedle);
    stores::vuz::ZalozPrazdnouSadu98(s, vedle, zud);
  }
  const pid_t drzitel = test::StartProcess([&] {
    ui::Install(nullptr);
    db::TSession s;
    stores::vuz::TZdrojVUZ98 zapis(s, stores::TRezimOtevreni::Zapis, stores::vuz::TVcetneBarev::VcetneBarvy1,
                                   vedle.string());
    ::raise(SIGSTOP);   // holds the ZUD folder until it is killed
    return 0;
  });
  ASSERT_GT(drzitel, 0);
  ASSERT_TRUE(test::WaitUntilStopped(drzitel));

  auto ted = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  i.Qt.SetClock([&] { return ted += ui::TQtInteraction::kStatusInterval; });
  TPredavacSHakem predavac(i.Qt);
  i.Script.ForwardStatusTo(&predavac);
  // The click comes once the questions are answered and the import has let the window run many times
  // since: while it waits, as nothing else lets it run between the questions and the wait.
  int poOtazkach = 0;
  predavac.Kdy = [&] { return i.Script.AllAnswered() && ++poOtazkach == 20; };
  bool kliknuto = false;
  predavac.Hak = [&] {
    kliknuto = true;
    KlikVFronte(i.W.Stop());
  };

  i.Spust();
  ::kill(drzitel, SIGKILL);
  test::WaitForProcess(drzitel);
  EXPECT_TRUE(kliknuto) << "the window ran its events while the import waited";
  EXPECT_TRUE(i.Script.AllAnswered());
  for (const std::string& m : i.Script.Messages()) EXPECT_EQ(m.rfind("hotovo", 0), std::string::npos) << m;
  EXPECT_NE(ui::LastStatus().find("Operace neproběhla do konce. Příkaz byl zastaven, když čekal"), std::string::npos)
      << ui::LastStatus();
  EXPECT_EQ(OddeleniVeSkladu(i.Data), 0);
  EXPECT_TRUE(i.W.Stop()->isEnabled());
  i.Script.ForwardStatusTo(&i.Qt);   // the hook goes before the script
}

// The board's import asks its folders (the exchange folder, then the store's) before it holds the store
// or its ZUD folder: while each question is open, the command line exports the store beside it and
// imports into a new store beside it as it does while the board is idle, each through at once.
TEST(FDozizi_hlStav, TheImportsQuestionsHoldNoStoreSoTheCommandLineWorksBesideThem) {
  TImportOknem i(12, 4, false);
  const fs::path les = i.Data.parent_path();
  const auto spust = [&](std::vector<std::string> a) {
    a.insert(a.end(), {"--nastaveni", i.Program.Path().string()});
    return test::RunProgram(DOZIZI_PROGRAM, i.Program.Path(), a).Exit;
  };
  // The store beside, and what the two commands give while the board is idle.
  ASSERT_NE(spust({"import", "--z", i.Vstup.string(), "--do", (les / "B").string()}), kKonecNeprobehl);
  const int exportNaprazdno = spust({"export", "--z", (les / "B").string(), "--do", (i.Program / "exp0").string()});
  const int importNaprazdno = spust({"import", "--z", i.Vstup.string(), "--do", (les / "C0").string()});
  ASSERT_NE(exportNaprazdno, kKonecNeprobehl);
  ASSERT_NE(importNaprazdno, kKonecNeprobehl);

  // Each folder question of the import runs the two commands while it is open, then answers.
  std::vector<std::string> otazky;
  std::vector<std::pair<int, int>> konce;
  i.Script.ShowSourcePicker();
  ui::InstallSourcePicker([&](const ui::TSourceQuestion& q) -> std::vector<std::string> {
    const std::string n = std::to_string(otazky.size() + 1);
    otazky.push_back(q.Caption);
    konce.emplace_back(spust({"export", "--z", (les / "B").string(), "--do", (i.Program / ("exp" + n)).string()}),
                       spust({"import", "--z", i.Vstup.string(), "--do", (les / ("C" + n)).string()}));
    return {q.Caption.find("IS HÚL") != std::string::npos ? i.Vstup.string() : i.Data.string()};
  });

  i.Spust();
  ui::InstallSourcePicker({});
  ASSERT_EQ(otazky.size(), 2u) << testing::PrintToString(otazky);
  EXPECT_NE(otazky[0].find("IS HÚL"), std::string::npos) << otazky[0];
  EXPECT_NE(otazky[1].find("Vyhledej adresář dat taxu."), std::string::npos) << otazky[1];
  for (const auto& [exportem, importem] : konce) {
    EXPECT_EQ(exportem, exportNaprazdno);
    EXPECT_EQ(importem, importNaprazdno);
  }
  EXPECT_EQ(OddeleniVeSkladu(i.Data), i.Obsah.Compartments) << "the board's import ran through";
}

}  // namespace
}  // namespace dozizi::app
