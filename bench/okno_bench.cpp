// okno_bench.cpp — what the main window costs a command: the board's edition-2000 import ("Z IS HÚL
// 2000 do Taxu 99") of a generated folder of N stands, clicked in the main window with the Qt status
// field (offscreen platform), against the same command run by the board without a window
// (BM_OknoImport/N/1 and BM_OknoImport/N/0); BM_OknoImport/N/2 refreshes the field and runs the event
// queue for every text, as the window did before its refreshes were spaced. The folder questions are
// answered by the benchmark; the status texts go to the window's field and the log lines to the hidden
// log window through the Qt seam, as the program wires them, or are only remembered. The window's
// share is the ratio of the two times. Run each case in its own process, pinned to one core:
//   taskset -c 3 build/bench/dozizi_bench --benchmark_filter='BM_OknoImport/5000/1$'
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/hlavniokno.h"
#include "app/ui/hlavniokno_qt.h"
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

}  // namespace
