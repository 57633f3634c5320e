// spustprogramu.h — the built program run as a process of its own by a benchmark, with the processor
// time it took.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/processes.h"

namespace dozizi::bench {

// Seconds of a time value.
inline double Sekundy(const struct timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Waits for the child process; its exit status (128 + the signal that ended it). `cpu` receives the
// processor time it took (user and system), in seconds.
inline int DockejNaProces(pid_t pid, double& cpu) {
  int status = 0;
  struct rusage ru {};
  if (::wait4(pid, &status, 0, &ru) != pid) throw std::runtime_error("no child process to wait for");
  cpu = Sekundy(ru.ru_utime) + Sekundy(ru.ru_stime);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs `program` on these arguments with DOZIZI_HOME set to `home` and no display, its output thrown
// away; its exit status. `cpu` receives the processor time the process took, in seconds.
inline int SpustProgram(const std::string& program, const std::filesystem::path& home, std::vector<std::string> args,
                        double& cpu) {
  std::vector<std::string> env = test::ProgramEnvironment(home);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string jmeno = program;
  std::vector<char*> argv{jmeno.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("the program cannot be started: " + program);
  return DockejNaProces(pid, cpu);
}

}  // namespace dozizi::bench
