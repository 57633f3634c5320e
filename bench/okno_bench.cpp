// okno_bench.cpp — what the main window costs a command: the board's edition-2000 import ("Z IS HÚL
// 2000 do Taxu 99") of a generated folder of N stands, clicked in the main window with the Qt status
// field (offscreen platform), against the same command run by the board without a window
// (BM_OknoImport/N/1 and BM_OknoImport/N/0); BM_OknoImport/N/2 refreshes the field and runs the event
// queue for every text, as the window did before its refreshes were spaced. The folder questions are
// answered by the benchmark; the status texts go to the window's field and the log lines to the hidden
// log window through the Qt seam, as the program wires them, or are only remembered. The window's
// share is the ratio of the two times. Run each case in its own process, pinned to one core:
//   taskset -c 3 build/bench/dozizi_bench --benchmark_filter='BM_OknoImport/5000/1/'
//
// BM_OknoProces times the same import as whole processes, the program's start and end included (see
// below).
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "spustprogramu.h"

#include "app/hlavniokno.h"
#include "app/prikazovyradek.h"
#include "app/ui/hlavniokno_qt.h"
#include "app/ui/oknoprogramu_qt.h"
#include "app/ui/s_vyhlsoub1.h"
#include "app/ui/zobrmemo_qt.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "passes/zobrmemo.h"
#include "platform/db/session.h"
#include "platform/sys/program.h"
#include "platform/ui/interaction.h"
#include "platform/ui/qt/qtinteraction.h"
#include "stores/vuz/ovr98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/klavesy_qt.h"

namespace {

using namespace dozizi;
namespace fs = std::filesystem;

// A settings folder as after the first start, with the code lists of the folder, and the folder.
struct TProstrediOkna {
  fs::path Koren;
  fs::path Data;
  fs::path Ishul;

  explicit TProstrediOkna(int porostu)
      : Koren(fs::temp_directory_path() / ("dozizi-bench-okno-" + std::to_string(::getpid()))),
        Data(Koren / "prace" / "LES" / "zdroj"),
        Ishul(Koren / "prace" / "ishul2000") {
    fs::remove_all(Koren);
    fs::create_directories(Koren);
    sys::SetProgramFolder(Koren);
    test::WriteExchangeFolder(Ishul, {.Stands = porostu, .Edition = 2000});
    db::TSession session;
    common::DoplnSlozkuNastaveni(session, Koren);
    test::WriteProgramCodeListsAndCadastres(session, Koren, Ishul, forestunit::exchange::VydaniStandardu99());
  }
  ~TProstrediOkna() {
    sys::SetProgramFolder({});
    std::error_code ec;
    fs::remove_all(Koren, ec);
  }
};

// The user of the benchmark: answers the two folder questions of the import, reads every message and
// says no to anything else. Status texts go to the window's seam when there is one.
class TUzivatelOkna final : public ui::TUserInteraction {
 public:
  TUzivatelOkna(const TProstrediOkna& p, ui::TUserInteraction* okno) : FP(p), FOkno(okno) {}
  void ShowMessage(const std::string&, ui::TMessageKind, const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  ui::TAnswer AskYesNoAll(const std::string&, const std::string&, bool) override { return ui::TAnswer::No; }
  std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const std::string& caption, const std::string&) override {
    if (caption.find("dat taxu") != std::string::npos) return FP.Data.string();
    if (caption.find("IS HÚL") != std::string::npos) return FP.Ishul.string();
    return std::nullopt;
  }
  std::optional<std::string> ChooseFile(const std::string&, const std::string&, const std::vector<ui::TFileFilter>&,
                                        bool) override {
    return std::nullopt;
  }
  std::optional<ui::TLoginAnswer> AskLogin(const std::string&, const std::string&) override { return std::nullopt; }
  void ShowStatus(const std::string& text) override {
    ++Textu;
    if (FOkno != nullptr) {
      FOkno->ShowStatus(text);
    } else {
      ui::RememberStatus(text);
    }
  }
  void ProcessEvents() override {
    if (FOkno != nullptr) FOkno->ProcessEvents();
  }
  void FlushStatus() override {
    if (FOkno != nullptr) FOkno->FlushStatus();
  }
  void Log(const std::string& line) override {
    ++Radku;
    if (FOkno != nullptr) FOkno->Log(line);
  }
  long Textu = 0;
  long Radku = 0;

 private:
  const TProstrediOkna& FP;
  ui::TUserInteraction* FOkno;
};

void ZajistiAplikaci() {
  if (QCoreApplication::instance() != nullptr) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char jmeno[] = "dozizi_bench";
  static char* argv[] = {jmeno, nullptr};
  static QApplication aplikace(argc, argv);
}

void BM_OknoImport(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  const bool sOknem = state.range(1) != 0;
  const bool kazdyText = state.range(1) == 2;
  ZajistiAplikaci();
  long textu = 0, vPoli = 0, radku = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<TProstrediOkna>(porostu);
    stores::vuz::NastaveniOvr98() = {};
    ui::ClearStopRequest();
    app::THlavniOkno logika;
    std::unique_ptr<app::TFDozizi_hl> okno;
    app::TZobrMemo memo;
    std::unique_ptr<app::TFSPZobrMemo> hlaseni;
    ui::TQtInteraction qt;
    if (kazdyText) {
      // A clock that leaps a second at every reading: every text is due.
      auto ted = std::make_shared<std::chrono::steady_clock::time_point>();
      qt.SetClock([ted] { return *ted += std::chrono::seconds(1); });
    }
    if (sOknem) {
      okno = std::make_unique<app::TFDozizi_hl>(logika);
      qt.SetParent(okno.get());
      qt.SetStatusSink([&okno, &vPoli](const std::string& text) {
        ++vPoli;
        okno->ZobrazStatus(text);
      });
      // The hidden log window collects the log lines, as in the program.
      memo.Titulek = "Hlášení";
      hlaseni = std::make_unique<app::TFSPZobrMemo>(memo);
      hlaseni->hide();
      qt.SetLogSink([&hlaseni](const std::string& radek) { hlaseni->PridejRadek(radek); });
      okno->NastavOknoHlaseni(hlaseni.get());
      okno->show();
      QApplication::processEvents();
    } else {
      logika.Zobrazeni();
    }
    TUzivatelOkna uzivatel(*p, sOknem ? &qt : nullptr);
    ui::Install(&uzivatel);
    state.ResumeTiming();
    if (sOknem) {
      okno->Tlacitko("ButImp2000")->click();
    } else {
      logika.Deska().Spust("ButImp2000");
    }
    state.PauseTiming();
    const std::string konec = ui::LastStatus();
    ui::Install(nullptr);
    textu = uzivatel.Textu;
    radku = uzivatel.Radku;
    qt.SetLogSink({});
    qt.SetStatusSink({});
    if (okno) okno->NastavOknoHlaseni(nullptr);
    okno.reset();
    hlaseni.reset();
    p.reset();
    state.ResumeTiming();
    if (konec != "Import ze standardu 2000 proveden.") throw std::runtime_error("import failed: " + konec);
  }
  state.counters["stands"] = porostu;
  state.counters["texts"] = static_cast<double>(textu);
  state.counters["shown"] = static_cast<double>(vPoli);
  state.counters["log_lines"] = static_cast<double>(radku);
}
BENCHMARK(BM_OknoImport)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({5000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------------
// The routes as processes, as an outside check measures them: the processor time (user and system)
// of the whole process and its real time.
//
// BM_OknoProces/N/1: the program with its window in a process of its own (forked from the benchmark,
// before any Qt object exists), from the Qt application's start to its end: the window opens, its user
// clicks the import's row, answers the data-source picker for the store's folder and for the exchange
// folder by typing each folder into the picker's box and pressing Return as a planner does, presses
// Return at each message box (the owners the store could not keep, the import's end) and closes the
// main window when the command is done. The Qt platform is the environment's (under xvfb-run the X
// server's), else offscreen.
// BM_OknoProces/N/0: "dozizi import --z … --do … --tise", the built program started as a process of its
// own: what the outside check compares the window with. Its loading (the dynamic libraries, the static
// objects) is not in /N/1.
// BM_OknoProces/N/2: the same command line in a forked process, without that loading: /N/1 against /N/2
// is the window's own share of a process; /N/0 against /N/2 what loading the program adds to either.
// A forked route starts on a copy of the benchmark's memory (its pages are copied as it writes them),
// which costs both forked routes alike. All three import into an empty store folder in a settings
// folder as after the first start. The machine's load moves these figures by a third from minute to
// minute: run each case in its own process, pinned to one core, the three in turns, several times, and
// compare medians of the counter "process_cpu_ms":
//   for c in 1 2 0; do taskset -c 3 build/bench/dozizi_bench --benchmark_filter="BM_OknoProces/5000/$c/"; done
// With DOZIZI_BENCH_OKNO set to a folder, the settings folder of the case with its exchange folder and
// the store's empty folder is copied into its folder "vstup" before the run (for a run of the program
// by hand), and with the store written into "cesta-<route>" after it (to compare what the routes
// wrote), untimed.
// bench/okno_zvenku.sh measures the two routes from outside: the built program on an X server of its
// own, its window driven by xdotool, the whole process timed by /usr/bin/time.

constexpr const char* kKonecImportu = "Import ze standardu 2000 proveden.";
constexpr int kChybaUzivatele = 90;   // the window's user met a window it does not know
constexpr int kChybaKonce = 91;       // the import did not end as it should

// The user of the program's window in the child process. Every modal window is answered as soon as its
// own event loop waits for the user: answered earlier (a refresh of the status line runs pending events
// while a dialog is being shown), the dialog would close before its loop runs and wait for ever.
class TUzivatelProcesu final : public QObject {
 public:
  TUzivatelProcesu(const TProstrediOkna& p, bool& chyba, QObject* rodic) : QObject(rodic), FP(p), FChyba(chyba) {
    QCoreApplication::instance()->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
      if (FCekajici == nullptr) return;
      QPointer<QWidget> okno = FCekajici;
      FCekajici = nullptr;
      QTimer::singleShot(0, this, [this, okno] {
        if (okno != nullptr && okno->isVisible()) Odpovez(*okno);
      });
    });
  }
  bool eventFilter(QObject* objekt, QEvent* udalost) override {
    if (udalost->type() == QEvent::Show) {
      auto* w = qobject_cast<QWidget*>(objekt);
      if (w != nullptr && w->isWindow() && w->isModal()) FCekajici = w;
    }
    return false;
  }

 private:
  void Odpovez(QWidget& okno) {
    if (auto* vyber = dynamic_cast<rowview::TS_VyhlSoub1*>(&okno)) {
      const std::string titulek = vyber->windowTitle().toStdString();
      fs::path slozka;
      if (titulek.find("dat taxu") != std::string::npos) slozka = FP.Data;
      if (titulek.find("IS HÚL") != std::string::npos) slozka = FP.Ishul;
      if (slozka.empty()) return Odmitni(okno);
      // The folder typed into the box, then Return (a folder the lists do not show yet is entered first).
      QLineEdit& box = *vyber->Edit1;
      box.setFocus();
      box.selectAll();
      for (const QChar c : QString::fromStdString(slozka.string()))
        test::StiskniKlavesuV(&box, test::KodKlavesy(c), QString(c));
      for (int i = 0; i < 3 && okno.isVisible(); ++i) test::StiskniKlavesuV(&box, Qt::Key_Return);
      if (okno.isVisible()) Odmitni(okno);
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(&okno)) {
      // Read, then Return: the box's default button.
      test::StiskniKlavesuV(box, Qt::Key_Return);
      return;
    }
    Odmitni(okno);
  }
  void Odmitni(QWidget& okno) {
    FChyba = true;
    okno.close();
  }

  const TProstrediOkna& FP;
  bool& FChyba;
  QPointer<QWidget> FCekajici;   // shown, not yet answered
};

// The window's route in this (child) process: the program as main() runs it with its window, driven
// by the user above. Its exit code.
int OknoVProcesu(const TProstrediOkna& p) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr)
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static char jmeno[] = "dozizi";
  char* argv[] = {jmeno, nullptr};
  int argc = 1;
  bool chyba = false, dobehl = false;
  const int rc = app::SpustSOknem(argc, argv, [&](app::TFDozizi_hl& okno) {
    new TUzivatelProcesu(p, chyba, &okno);   // goes with the window
    QTimer::singleShot(0, &okno, [&okno, &dobehl] {
      okno.Tlacitko("ButImp2000")->click();
      dobehl = ui::LastStatus() == kKonecImportu;
      okno.close();
    });
  });
  if (rc != 0) return rc;
  if (chyba) return kChybaUzivatele;
  return dobehl ? 0 : kChybaKonce;
}

// The command line's route in this (child) process.
int PrikazVProcesu(const TProstrediOkna& p) {
  std::vector<std::string> args{"dozizi", "import", "--z", p.Ishul.string(), "--do", p.Data.string(), "--tise"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return app::SpustPrikazovyRadek(static_cast<int>(args.size()), argv.data());
}

struct TBehProcesu {
  int Kod = 0;
  double Cpu = 0;    // seconds, user and system
  double Real = 0;   // seconds
};

// Runs the route in a forked child with the environment's DOZIZI_HOME, its output thrown away.
TBehProcesu VeForku(const TProstrediOkna& p, int (*cesta)(const TProstrediOkna&)) {
  std::fflush(nullptr);
  ::malloc_trim(0);
  const auto od = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("no child process");
  if (pid == 0) {
    const int nikam = ::open("/dev/null", O_WRONLY);
    ::dup2(nikam, 1);
    ::dup2(nikam, 2);
    ::setenv("DOZIZI_HOME", p.Koren.c_str(), 1);
    ::alarm(300);   // a route that hangs ends the case with an error instead of the benchmark
    int kod = 100;
    try {
      kod = cesta(p);
    } catch (...) {
    }
    std::fflush(nullptr);
    ::_exit(kod);
  }
  TBehProcesu b;
  b.Kod = bench::DockejNaProces(pid, b.Cpu);
  b.Real = std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
  return b;
}

// Runs the built program on the command line's import.
TBehProcesu JakoProgram(const TProstrediOkna& p) {
#ifndef DOZIZI_PROGRAM
  (void)p;
  throw std::runtime_error("the benchmark was built without the program");
#else
  TBehProcesu b;
  const auto od = std::chrono::steady_clock::now();
  b.Kod = bench::SpustProgram(DOZIZI_PROGRAM, p.Koren, {"import", "--z", p.Ishul.string(), "--do", p.Data.string(), "--tise"}, b.Cpu);
  b.Real = std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count();
  return b;
#endif
}

// Copies the settings folder with the exchange folder and the store's folder to <DOZIZI_BENCH_OKNO>/<kam>,
// untimed.
void KopieProstredi(const TProstrediOkna& p, const std::string& kam) {
  const char* koren = std::getenv("DOZIZI_BENCH_OKNO");
  if (koren == nullptr || *koren == '\0') return;
  const fs::path cil = fs::path(koren) / kam;
  fs::remove_all(cil);
  fs::create_directories(cil);
  fs::copy(p.Koren, cil, fs::copy_options::recursive);
}

void BM_OknoProces(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  const int cesta = static_cast<int>(state.range(1));
  if (cesta != 0 && QCoreApplication::instance() != nullptr) {
    state.SkipWithError("a forked process needs a benchmark process without Qt: run this case in its own process");
    return;
  }
  double cpu = 0, real = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<TProstrediOkna>(porostu);
    // The store's folder exists empty, as a planner makes it before choosing it in the picker.
    fs::create_directories(p->Data);
    KopieProstredi(*p, "vstup");
    state.ResumeTiming();
    const TBehProcesu b = cesta == 0 ? JakoProgram(*p) : VeForku(*p, cesta == 1 ? &OknoVProcesu : &PrikazVProcesu);
    state.PauseTiming();
    const bool zapsano = fs::exists(p->Data / "ODDELENI.DB");
    KopieProstredi(*p, "cesta-" + std::to_string(cesta));
    p.reset();
    state.ResumeTiming();
    if (b.Kod != 0 || !zapsano) {
      state.SkipWithError(("the route ended with " + std::to_string(b.Kod)).c_str());
      break;
    }
    cpu += b.Cpu;
    real += b.Real;
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["stands"] = porostu;
  state.counters["process_cpu_ms"] = 1000 * cpu / n;
  state.counters["process_real_ms"] = 1000 * real / n;
}
BENCHMARK(BM_OknoProces)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({5000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
