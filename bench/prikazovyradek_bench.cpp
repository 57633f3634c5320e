// prikazovyradek_bench.cpp — the import of a generated exchange-standard folder of N stands through the
// command line: the built program run as a process ("dozizi import --z … --do …"), start-up, parsing and
// the end of the process included, into an empty VUZ 98 store. Beside BM_HlavniCestaImport
// (mainroad_bench.cpp), which runs the same driver in process on the same folder, it shows what the
// command line costs on top of the import. The settings folder is filled before the run (untimed), as
// it is after the program's first start.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/sys/program.h"
#include "stores/vuz/schema98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"

extern char** environ;

namespace {

using namespace dozizi;
namespace fs = std::filesystem;

// A settings folder as after the first start, an empty VUZ 98 store and a generated exchange folder.
struct TProstrediPrikazu {
  fs::path Koren, Data, Ishul;

  TProstrediPrikazu(int porostu, int naOddeleni)
      : Koren(fs::temp_directory_path() / ("dozizi-bench-prikaz-" + std::to_string(::getpid()))),
        Data(Koren / "LES" / "zdroj"),
        Ishul(Koren / "ishul") {
    fs::remove_all(Koren);
    fs::create_directories(Data);
    sys::SetProgramFolder(Koren);
    db::TSession session;
    common::DoplnSlozkuNastaveni(session, Koren);
    stores::vuz::ZalozPrazdnouSadu98(session, Data, Koren / "LES" / "ZUD");
    test::WriteExchangeFolder(Ishul, {.Stands = porostu, .Edition = 2000, .StandsPerCompartment = naOddeleni});
    test::WriteProgramCodeLists(session, Koren, Ishul, forestunit::exchange::VydaniStandardu99());
  }
  ~TProstrediPrikazu() {
    sys::SetProgramFolder({});
    std::error_code ec;
    fs::remove_all(Koren, ec);
  }
};

// Runs the program on these arguments with DOZIZI_HOME set, its output thrown away; its exit status.
int SpustProgram(const fs::path& home, std::vector<std::string> args) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DOZIZI_HOME=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0) env.push_back(entry);
  }
  env.push_back("DOZIZI_HOME=" + home.string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = DOZIZI_PROGRAM;
  std::vector<char*> argv{program.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("the program cannot be started: " + program);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void BM_PrikazovyRadekImport(benchmark::State& state) {
  const int porostu = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<TProstrediPrikazu>(porostu, static_cast<int>(state.range(1)));
    state.ResumeTiming();
    const int rc = SpustProgram(p->Koren, {"import", "--z", p->Ishul.string(), "--do", p->Data.string(), "--tise"});
    state.PauseTiming();
    if (rc != 0) state.SkipWithError(("the import ended with " + std::to_string(rc)).c_str());
    p.reset();
    state.ResumeTiming();
  }
  state.counters["stands"] = porostu;
}
BENCHMARK(BM_PrikazovyRadekImport)->Args({5000, 0})->Args({5000, 8})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
