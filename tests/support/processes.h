// processes.h — several programs at once for tests: each body runs in a child process of its own.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dozizi::test {

// The environment to run the built program in as a process: the test's own without a display
// (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM left out), with DOZIZI_HOME naming `home`.
std::vector<std::string> ProgramEnvironment(const std::filesystem::path& home);

// Starts the built program `program` as a process in ProgramEnvironment(home) with these arguments:
// standard input from /dev/null, standard output into the file `out`, standard error into the file
// descriptor `errFd` when it is one (>= 0), else into the file `err`. Answers its process id (−1 when
// it could not be started).
pid_t StartProgram(const std::string& program, const std::filesystem::path& home, const std::vector<std::string>& args,
                   const std::filesystem::path& out, int errFd, const std::filesystem::path& err);
// What a run of the program gave: its exit status (128 + the signal that ended it, −1 when it could
// not be started) and what it wrote to standard output and standard error.
struct TProgramRun {
  int Exit = -1;
  std::string Out, Err;
};
// Runs the program as StartProgram starts it and waits for it to end.
TProgramRun RunProgram(const std::string& program, const std::filesystem::path& home,
                       const std::vector<std::string>& args);
// A user another program runs as (the tests running as root): the user, his own group, the groups he
// is a member of besides, and the umask he works under.
struct TProgramUser {
  uid_t Uid = 0;
  gid_t Gid = 0;
  std::vector<gid_t> Groups;
  mode_t Umask = 022;
};
// Starts the program as StartProgram does (its output into the files `out` and `err`, which the
// test's own user opens), as the user `user`. Answers its process id (−1 when no process could be
// made); a child that could not become the user ends 126 without running the program.
pid_t StartProgramAs(const TProgramUser& user, const std::string& program, const std::filesystem::path& home,
                     const std::vector<std::string>& args, const std::filesystem::path& out,
                     const std::filesystem::path& err);
// Runs the program as StartProgramAs starts it and waits for it to end.
TProgramRun RunProgramAs(const TProgramUser& user, const std::string& program, const std::filesystem::path& home,
                         const std::vector<std::string>& args);

// Runs body(0) … body(count − 1), each in a child process made by fork(); the children start together
// (each waits until all exist) and the call waits for all of them. Returns each child's exit code: what
// its body returned, 100 when the body threw (the message goes to stderr), or 128 + the signal that
// ended it. A child leaves without running destructors or exit handlers of the test program, so its
// results must reach the parent through files.
std::vector<int> RunInProcesses(int count, const std::function<int(int index)>& body);

// Starts body() in a child process made by fork() and returns at once with its process id (−1 when
// none could be made). The child leaves as those of RunInProcesses do.
pid_t StartProcess(const std::function<int()>& body);
// Waits until the child has stopped (SIGSTOP, by itself or another); false when it ended instead, its
// exit code then in `exitCode` (as WaitForProcess gives it), as the child can be waited for only once.
bool WaitUntilStopped(pid_t child, int* exitCode = nullptr);
// Waits until the child has ended: its exit code, or 128 + the signal that ended it; 127 on failure.
int WaitForProcess(pid_t child);
// In a child process: from now on acts as a user without rights of its own ("nobody") when the tests
// run as root, so that a folder or file without write permission refuses its writes as it refuses a
// planner's. False when it could not; nothing changes when the tests do not run as root.
bool ActAsUnprivilegedUser();
// Gives the folder and everything below it to that user ("nobody") when the tests run as root, so that
// a child acting as that user may write there as the planner writes in his own folders; nothing
// changes otherwise. Permission bits then hold for the child as for any user: the test takes away
// what the user may not do (the write bit of a settings folder, the read bit of a folder).
void GiveToUnprivilegedUser(const std::filesystem::path& folder);
// Why that user ("nobody") cannot reach one of the paths (a folder on the way it may not enter, a file
// it may not read or run), when the tests run as root; "" when it reaches every one, and always when
// the tests do not run as root. A test that acts as that user checks what the user needs first and
// skips with the reason: a checkout in a folder only root may enter (a clone in root's home folder)
// must not fail for it.
std::string WhyUnprivilegedUserCannotReach(const std::vector<std::filesystem::path>& paths);
// The built program as that user may run it: the program itself where the user reaches it (or the
// tests do not run as root), else a copy of it in a folder of the test binary's own in the system's
// temporary folder, made at the first call and removed when the test binary ends. The program needs
// nothing beside itself but the program the launcher starts (the launcher "dozizi" and "dozizi-program").
std::filesystem::path ProgramForUnprivilegedUser(const std::filesystem::path& program);

// The environment strace gives the program it runs ("-E", "ASAN_OPTIONS=…"): the sanitizer build's leak
// check cannot work under a tracer and would end the program by abort, so the traced program runs
// without it.
std::vector<std::string> StraceWithoutLeakCheck();
// The strace options `options` (of a tracer that follows children, -f) with the tracer stopping the
// program only at the calls they trace or fail (`-e trace=`, else those of `-e inject=`): the kernel
// passes every other call without a stop (--seccomp-bpf), where a traced program stops at each of its
// calls, and the sanitizer build's program makes hundreds of thousands of them. What is traced, counted
// and failed stays the same. Options that send a signal at a call keep every call stopped at: strace
// sends none under --seccomp-bpf.
std::vector<std::string> StraceStoppingOnlyAt(std::vector<std::string> options);

// The arguments of strace that run `program` with `args`: `leading` (-f, -o …), then the program's
// environment without the leak check (StraceWithoutLeakCheck) and the stops of `options`
// (StraceStoppingOnlyAt).
std::vector<std::string> StraceArguments(std::vector<std::string> leading, const std::vector<std::string>& options,
                                         const std::string& program, const std::vector<std::string>& args);
// In a child process: a small file system of its own (a tmpfs of `size` bytes, in a mount namespace
// of the process's own, gone with the process) mounted on `folder`. False where the machine does not
// allow it (not root, no namespaces).
bool MountSmallDisk(const std::filesystem::path& folder, std::size_t size);
// In a child process: each folder `from` shown also at `to` (a bind mount), in a mount namespace of the
// process's own, gone with the process. False where the machine does not allow it.
bool BindFolders(const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& binds);
// Fills the file system of `file`'s folder with the file `file` up to all but `free` bytes.
void FillDisk(const std::filesystem::path& file, std::size_t free);
// While it lives, the file has the immutable attribute (chattr +i): nobody, root included, may
// change, replace or remove it, whatever its folder allows. Made() is false where the file system or
// the user cannot set it (the test then has nothing to show).
class TImmutableFile {
 public:
  explicit TImmutableFile(std::filesystem::path file);
  ~TImmutableFile();
  TImmutableFile(const TImmutableFile&) = delete;
  TImmutableFile& operator=(const TImmutableFile&) = delete;
  bool Made() const { return FMade; }

 private:
  std::filesystem::path FFile;
  bool FMade = false;
};

// A meeting point of the child processes of RunInProcesses: made in the parent before the children
// exist, Wait() in a child returns once `count` children have called it, so a test can force the
// overlap it claims ("both have opened before either commits") instead of hoping for it. It can be
// passed again: the second round of `count` calls waits for the second round, and so on. A child that
// waits longer than the timeout throws (its exit code is then 100), so a partner that died does not
// hang the test.
class TProcessBarrier {
 public:
  explicit TProcessBarrier(int count, std::chrono::seconds timeout = std::chrono::seconds(120));
  ~TProcessBarrier();
  TProcessBarrier(const TProcessBarrier&) = delete;
  TProcessBarrier& operator=(const TProcessBarrier&) = delete;

  void Wait();

 private:
  int FCount;
  std::chrono::seconds FTimeout;
  std::atomic<int>* FArrived;   // in memory shared with the children
};

}  // namespace dozizi::test
