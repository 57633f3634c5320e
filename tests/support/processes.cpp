// processes.cpp — child processes for tests of several programs on one data folder.
#include "support/processes.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <linux/fs.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "support/sanitizer.h"

// Starts programs and test bodies in child processes, collects how they ended, and sets up what
// such tests need around them: another user, a small disk, an immutable file, strace arguments.
// Programs go through posix_spawn, or through fork and exec when the user must change, and
// RunAndRead wraps either into start, wait and read. Test bodies run in plain forks that leave by
// _exit, so the parent learns only an exit code, which WaitForProcess turns into one number.
// Changes of user or mounts hold for the rest of the calling process and so belong in a child.
extern char** environ;

namespace dozizi::test {

namespace {
// Called before each fork here: the child inherits a copy of the stdio buffers, and the test-body
// children flush theirs before leaving, so pending text would otherwise come out of both
// processes.
void BeforeFork() {
  std::fflush(nullptr);   // nothing buffered is written twice
  PurgeAllocatorBeforeFork();
}
}  // namespace

std::vector<std::string> ProgramEnvironment(const std::filesystem::path& home) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool drop = false;
    // The "=" belongs to the compared prefix, so DISPLAY= does not drop a longer name that merely
    // begins with DISPLAY. An inherited DOZIZI_HOME goes too, which leaves the one added below as
    // its only entry.
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "DOZIZI_HOME="})
      drop = drop || entry.rfind(name, 0) == 0;
    if (!drop) env.push_back(entry);
  }
  env.push_back("DOZIZI_HOME=" + home.string());
  return env;
}

namespace {
// A run's argument and environment lists as exec takes them, made before a fork or spawn.
struct TExecLists {
  // The pointer lists point into the strings of this same object, so those strings must not change
  // once the constructor has run. Both lists end with the null pointer exec looks for, and the
  // program's path becomes argv[0].
  TExecLists(const std::string& program, const std::filesystem::path& home, const std::vector<std::string>& args)
      : Env(ProgramEnvironment(home)), Jmeno(program), Args(args) {
    for (std::string& e : Env) Envp.push_back(e.data());
    Envp.push_back(nullptr);
    Argv.push_back(Jmeno.data());
    for (std::string& s : Args) Argv.push_back(s.data());
    Argv.push_back(nullptr);
  }
  // A copy would carry pointers into the strings of the object it was copied from, so copying is
  // ruled out.
  TExecLists(const TExecLists&) = delete;
  TExecLists& operator=(const TExecLists&) = delete;

  std::vector<std::string> Env;
  std::string Jmeno;
  std::vector<std::string> Args;
  std::vector<char*> Envp, Argv;
};
}  // namespace

pid_t StartProgram(const std::string& program, const std::filesystem::path& home, const std::vector<std::string>& args,
                   const std::filesystem::path& out, int errFd, const std::filesystem::path& err) {
  TExecLists lists(program, home, args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions only record what to do; they are carried out in the child, in this order, before
  // the program starts. The test's own standard streams stay as they are.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  else posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn answers an error number instead of setting errno, and `pid` means something only
  // when that number is 0.
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, lists.Argv.data(), lists.Envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

namespace {
// Output goes to files and not pipes, so the program cannot block on a full pipe while this waits
// for its end before reading. The names carry the caller's process id, which keeps test processes
// sharing one `home` apart; runs within one process on the same `home` must follow one another.
TProgramRun RunAndRead(const std::filesystem::path& home,
                       const std::function<pid_t(const std::filesystem::path&, const std::filesystem::path&)>& start) {
  TProgramRun run;
  const std::filesystem::path out = home / ("~out." + std::to_string(::getpid()));
  const std::filesystem::path err = home / ("~err." + std::to_string(::getpid()));
  const pid_t pid = start(out, err);
  // Nothing was started: the result keeps its Exit of -1 and empty texts.
  if (pid < 0) return run;
  run.Exit = WaitForProcess(pid);
  // Reads the bytes as they are; a file that cannot be opened gives an empty string.
  const auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  run.Out = read(out);
  run.Err = read(err);
  std::error_code ec;
  std::filesystem::remove(out, ec);
  std::filesystem::remove(err, ec);
  return run;
}
}  // namespace

TProgramRun RunProgram(const std::string& program, const std::filesystem::path& home,
                       const std::vector<std::string>& args) {
  // The errFd of -1 makes StartProgram send standard error into the file `err`.
  return RunAndRead(home, [&](const std::filesystem::path& out, const std::filesystem::path& err) {
    return StartProgram(program, home, args, out, -1, err);
  });
}

pid_t StartProgramAs(const TProgramUser& user, const std::string& program, const std::filesystem::path& home,
                     const std::vector<std::string>& args, const std::filesystem::path& out,
                     const std::filesystem::path& err) {
  // Everything the child needs is made before the fork: the child only opens, switches and runs.
  TExecLists lists(program, home, args);
  const std::string outPath = out.string(), errPath = err.string();
  BeforeFork();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int in = ::open("/dev/null", O_RDONLY);
  // Opened before the change of user, so the new user needs no right to write in that folder.
  const int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
  // A descriptor of 2 or less is itself a standard stream now, as happens when the test was
  // started with one of them closed, and must stay open.
  for (const int fd : {in, o, e})
    if (fd > 2) ::close(fd);
  // The user id comes last: once it is given up, the process may no longer set its groups.
  if (::setgroups(user.Groups.size(), user.Groups.data()) != 0 || ::setgid(user.Gid) != 0 || ::setuid(user.Uid) != 0)
    ::_exit(126);
  ::umask(user.Umask);
  ::execve(program.c_str(), lists.Argv.data(), lists.Envp.data());
  ::_exit(126);
}

TProgramRun RunProgramAs(const TProgramUser& user, const std::string& program, const std::filesystem::path& home,
                         const std::vector<std::string>& args) {
  return RunAndRead(home, [&](const std::filesystem::path& out, const std::filesystem::path& err) {
    return StartProgramAs(user, program, home, args, out, err);
  });
}

// The pipe is a starting gate into which nothing is ever written. Each child closes its own copy
// of the write end and blocks in read; when the parent closes the last one after the final fork,
// every read meets the end of the file and the bodies begin.
std::vector<int> RunInProcesses(int count, const std::function<int(int index)>& body) {
  int go[2];
  if (::pipe(go) != 0) return std::vector<int>(static_cast<std::size_t>(count), 127);
  BeforeFork();
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(go[1]);
      char c;
      while (::read(go[0], &c, 1) > 0) {
      }
      int code = 0;
      // An exception must not leave this block: it would unwind into the child's copy of the test
      // runner, which would then carry on as a second one.
      try {
        code = body(i);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "child %d: %s\n", i, e.what());
        code = 100;
      } catch (...) {
        code = 100;
      }
      // _exit does not flush stdio, so what the body printed is written out here.
      std::fflush(nullptr);
      ::_exit(code);
    }
    children.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);   // every child starts now
  std::vector<int> codes;
  // Waiting in starting order puts the code of body(i) at index i, whichever child ends first. A
  // fork that failed holds its place with 127.
  for (pid_t pid : children) codes.push_back(pid < 0 ? 127 : WaitForProcess(pid));
  return codes;
}

namespace {
// Takes only the status of a child that has ended, not of a stopped one. Exit code 3 stays 3; an
// end by SIGKILL (9) gives 128 + 9 = 137.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }
}  // namespace

// The parent leaves at once with the process id and has to collect the child later, by
// WaitForProcess or WaitUntilStopped. Only the child goes on to the body.
pid_t StartProcess(const std::function<int()>& body) {
  BeforeFork();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  int code = 0;
  try {
    code = body();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "child: %s\n", e.what());
    code = 100;
  } catch (...) {
    code = 100;
  }
  std::fflush(nullptr);
  ::_exit(code);
}

bool ActAsUnprivilegedUser() {
  if (::geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  // Groups first, user last, as rights to change groups go with root. There is no way back to root
  // afterwards, so the process that calls this must be one that may stay so.
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

void GiveToUnprivilegedUser(const std::filesystem::path& folder) {
  if (::geteuid() != 0) return;
  constexpr uid_t kNobody = 65534;
  std::error_code ec;
  (void)::lchown(folder.c_str(), kNobody, kNobody);
  // lchown changes a symbolic link itself and the iterator does not descend through links, so
  // nothing outside the folder changes hands. A folder that cannot be opened yields an empty walk.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
    (void)::lchown(e.path().c_str(), kNobody, kNobody);
}

std::string WhyUnprivilegedUserCannotReach(const std::vector<std::filesystem::path>& paths) {
  if (::geteuid() != 0) return {};
  // Every folder on the way to each path, then the path itself, in the order the user would meet them;
  // the child acting as the user names the first it cannot pass by its place in the list.
  struct TKrok {
    std::filesystem::path Cesta;
    int Pravo;
  };
  std::vector<TKrok> kroky;
  for (const std::filesystem::path& p : paths) {
    const std::filesystem::path cela = std::filesystem::absolute(p);
    std::filesystem::path k;
    // For /a/b/prog this adds "/", "/a" and "/a/b", each needing the right to enter; the path
    // itself follows after the loop.
    for (const std::filesystem::path& cast : cela.parent_path()) {
      k /= cast;
      kroky.push_back({k, X_OK});
    }
    std::error_code ec;
    const auto stav = std::filesystem::status(cela, ec);
    const bool spustitelny = (stav.permissions() & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
    kroky.push_back({cela, std::filesystem::is_directory(stav) || spustitelny ? X_OK : R_OK});
  }
  // The child can answer only through its exit code, which holds one byte. Step i is reported as 2
  // + i, so at most 248 steps fit, as codes 2 to 249, with 0 for success and 1 for a failed change
  // of user.
  constexpr int kNelzeJednat = 1, kPrvniKrok = 2, kNejvic = 250;
  if (kroky.size() > static_cast<std::size_t>(kNejvic - kPrvniKrok)) return "too many paths to check for the unprivileged user";
  // Asked in a child because the change of user cannot be undone. access() judges by the real user
  // id, which setuid called by root changes together with the effective one.
  const std::vector<int> kody = RunInProcesses(1, [&](int) {
    if (!ActAsUnprivilegedUser()) return kNelzeJednat;
    for (std::size_t i = 0; i < kroky.size(); ++i)
      if (::access(kroky[i].Cesta.c_str(), kroky[i].Pravo) != 0) return kPrvniKrok + static_cast<int>(i);
    return 0;
  });
  const int kod = kody.empty() ? 127 : kody[0];
  if (kod == 0) return {};
  if (kod == kNelzeJednat) return "the tests run as root but cannot act as the unprivileged user (uid 65534)";
  if (kod >= kPrvniKrok && kod < kPrvniKrok + static_cast<int>(kroky.size())) {
    // The way back from code to step: code 4 means kroky[2], in the example above "/a/b".
    const TKrok& k = kroky[static_cast<std::size_t>(kod - kPrvniKrok)];
    return "the unprivileged user (uid 65534) the test acts as may not " +
           std::string(k.Pravo == X_OK ? "enter or run" : "read") + " \"" + k.Cesta.string() +
           "\"; the test needs it (put the system's temporary folder where any user may enter)";
  }
  return "what the unprivileged user may reach could not be checked (code " + std::to_string(kod) + ")";
}

namespace {
// Copies of the built program that the unprivileged user may run, in a folder of this test binary's
// own, removed when the binary ends (children leave without running destructors).
class TKopieProgramu {
 public:
  ~TKopieProgramu() {
    // A forked child holds a copy of this object; comparing process ids keeps it from deleting the
    // folder its parent still uses.
    if (FSlozka.empty() || ::getpid() != FVlastnik) return;
    std::error_code ec;
    std::filesystem::remove_all(FSlozka, ec);
  }
  // Answers the path of the copy, or `program` unchanged when any step fails. Copies are told
  // apart by file name alone, so programs asked for in one run need different names.
  std::filesystem::path Kopie(const std::filesystem::path& program) {
    const std::lock_guard lock(FMutex);
    std::error_code ec;
    if (FSlozka.empty()) {
      const std::filesystem::path slozka =
          std::filesystem::temp_directory_path(ec) / ("dozizi-program-" + std::to_string(::getpid()));
      // An earlier process with the same id may have left its folder behind, and create_directory
      // answers false for one that exists.
      std::filesystem::remove_all(slozka, ec);
      if (!std::filesystem::create_directory(slozka, ec)) return program;
      // Set explicitly because the umask may have narrowed the mode at creation, and the other
      // user must be able to enter.
      std::filesystem::permissions(slozka, std::filesystem::perms(0755), ec);
      FSlozka = slozka;
      FVlastnik = ::getpid();
    }
    const std::filesystem::path kopie = FSlozka / program.filename();
    if (std::filesystem::exists(kopie, ec)) return kopie;
    // A second name of the same file where the folders share a file system, else a copy; the launcher
    // "dozizi" with the program itself it starts from its folder ("dozizi-program").
    const auto zkopiruj = [&](const std::filesystem::path& z, const std::filesystem::path& kam) {
      std::filesystem::create_hard_link(z, kam, ec);
      // The copy overwrites the link's error with its own result, so `ec` ends up telling whether
      // either way worked.
      if (ec) std::filesystem::copy_file(z, kam, ec);
    };
    const std::filesystem::path vlastni = program.parent_path() / (program.filename().string() + "-program");
    // The companion goes first: a later call takes the presence of `kopie` as proof that
    // everything is in place. When there is no companion, exists() leaves `ec` clear and the
    // program itself is still copied.
    if (std::filesystem::exists(vlastni, ec)) zkopiruj(vlastni, FSlozka / vlastni.filename());
    if (!ec) zkopiruj(program, kopie);
    return ec ? program : kopie;
  }

 private:
  std::mutex FMutex;
  std::filesystem::path FSlozka;
  pid_t FVlastnik = 0;
};
}  // namespace

std::filesystem::path ProgramForUnprivilegedUser(const std::filesystem::path& program) {
  if (::geteuid() != 0 || WhyUnprivilegedUserCannotReach({program}).empty()) return program;
  static TKopieProgramu kopie;
  return kopie.Kopie(program);
}

namespace {
bool SetImmutable(const std::filesystem::path& file, bool on) {
  // Read-only is enough for the attribute calls, and an immutable file would refuse to be opened
  // for writing when the attribute is to be taken off.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // The flags are read first and written back with one bit changed, so the file's other
    // attributes survive.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}
}  // namespace

// FFile is declared before FMade and so is already set when SetImmutable uses it.
TImmutableFile::TImmutableFile(std::filesystem::path file) : FFile(std::move(file)), FMade(SetImmutable(FFile, true)) {}

TImmutableFile::~TImmutableFile() {
  if (FMade) SetImmutable(FFile, false);
}

bool WaitUntilStopped(pid_t child, int* exitCode) {
  int status = 0;
  for (;;) {
    // WUNTRACED makes waitpid report a stop as well as an end. An interrupted wait is repeated;
    // any other failure answers false and leaves `exitCode` untouched.
    const pid_t got = ::waitpid(child, &status, WUNTRACED);
    if (got < 0 && errno == EINTR) continue;
    if (got != child) return false;
    if (WIFSTOPPED(status)) return true;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      if (exitCode != nullptr) *exitCode = ExitCodeOf(status);
      return false;
    }
  }
}

int WaitForProcess(pid_t child) {
  int status = 0;
  for (;;) {
    const pid_t got = ::waitpid(child, &status, 0);
    if (got < 0 && errno == EINTR) continue;
    // Reached, for instance, when the child has been collected already.
    if (got != child) return 127;
    if (WIFEXITED(status) || WIFSIGNALED(status)) return ExitCodeOf(status);
  }
}

TProcessBarrier::TProcessBarrier(int count, std::chrono::seconds timeout) : FCount(count), FTimeout(timeout) {
  static_assert(std::atomic<int>::is_always_lock_free, "a lock-free atomic works across processes");
  // A shared anonymous mapping stays the same memory across fork, where ordinary memory would
  // become a separate copy in each child. Hence the barrier must be made before them.
  void* m = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::runtime_error("TProcessBarrier: mmap failed");
  FArrived = new (m) std::atomic<int>(0);
}

// Unmaps it for this process only; children still running keep their own mapping.
TProcessBarrier::~TProcessBarrier() { ::munmap(FArrived, sizeof(std::atomic<int>)); }

// The waiters sleep in the kernel on the shared counter (a futex of memory shared between processes)
// until the last of a round wakes them: no process polls, and none wakes before its partners came.
void TProcessBarrier::Wait() {
  static_assert(sizeof(std::atomic<int>) == sizeof(int), "the kernel waits on the counter as on an int");
  const int arrived = FArrived->fetch_add(1) + 1;
  // Rounds up to the round this arrival belongs to. With a count of 3, arrivals 1 to 3 give round
  // 1, and arrival 4 gives (4 + 2) / 3 = 2, complete at 6. The counter never goes down, so a late
  // sleeper still sees its round as complete when the next has begun.
  const int round = (arrived + FCount - 1) / FCount;
  int* const word = reinterpret_cast<int*>(FArrived);
  if (arrived >= round * FCount) {
    ::syscall(SYS_futex, word, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
    return;
  }
  // The deadline is fixed once, so repeated wakings do not lengthen the wait.
  const auto until = std::chrono::steady_clock::now() + FTimeout;
  for (int now = FArrived->load(); now < round * FCount; now = FArrived->load()) {
    const auto left = until - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
      throw std::runtime_error("TProcessBarrier: " + std::to_string(FCount - now % FCount) + " process(es) never came");
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    // Sleeps only while the counter still holds `now`: a partner that came meanwhile is not missed.
    ::syscall(SYS_futex, word, FUTEX_WAIT, now, &timeout, nullptr, 0);
  }
}

namespace {

// A mount namespace of the process's own, whose mounts no other process sees.
bool OwnMountNamespace() {
  // A new namespace may still pass its mounts on to the one it came from; making the whole tree
  // private first keeps later mounts inside.
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

bool BindFolders(const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& binds) {
  if (!OwnMountNamespace()) return false;
  for (const auto& [from, to] : binds)
    if (::mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  return true;
}

bool MountSmallDisk(const std::filesystem::path& folder, std::size_t size) {
  if (!OwnMountNamespace()) return false;
  // A number without a suffix is read by tmpfs as bytes.
  const std::string options = "size=" + std::to_string(size);
  return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

void FillDisk(const std::filesystem::path& file, std::size_t free) {
  {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'x');
    // Writes until the file system refuses, so the file belongs on a small one, such as
    // MountSmallDisk makes.
    while (out.write(block.data(), block.size())) {
    }
  }
  // Measured after the stream has closed, when all it could write is in the file. The file is then
  // cut to leave `free` bytes: with 1000000 written, 0 left and 8192 wanted, it shrinks to 991808.
  // When `free` exceeds everything there is, it becomes empty.
  struct statvfs st {};
  ::statvfs(file.parent_path().c_str(), &st);
  const std::size_t now = std::filesystem::file_size(file);
  const std::size_t left = st.f_bavail * st.f_frsize;
  std::filesystem::resize_file(file, now + left > free ? now + left - free : 0);
}

std::vector<std::string> StraceWithoutLeakCheck() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Options already set are kept in front; the sanitizer lets a later setting override an earlier
  // one, so detect_leaks=0 has to be last.
  return {"-E", std::string("ASAN_OPTIONS=") + (asan != nullptr ? std::string(asan) + ":" : "") + "detect_leaks=0"};
}

std::vector<std::string> StraceStoppingOnlyAt(std::vector<std::string> options) {
  bool traced = false, signal = false;
  std::string injected;
  // Looks at each "-e" with the element after it, so the two must be separate strings in the list.
  for (std::size_t i = 0; i + 1 < options.size(); ++i) {
    if (options[i] != "-e") continue;
    const std::string& e = options[i + 1];
    if (e.rfind("trace=", 0) == 0) traced = true;
    if (e.rfind("inject=", 0) == 0) {
      // Takes the call names between "inject=" (7 characters) and the first colon:
      // "inject=write,fsync:error=EIO" gives "write,fsync". Several injections are joined with
      // commas.
      const std::string calls = e.substr(7, e.find(':') == std::string::npos ? std::string::npos : e.find(':') - 7);
      injected += (injected.empty() ? "" : ",") + calls;
      signal = signal || e.find(":signal=") != std::string::npos;
    }
  }
  // Under --seccomp-bpf this strace sends no signal it is told to send at the n-th call.
  if (signal || (!traced && injected.empty())) return options;
  // The kernel filter is built from the traced set, and without a trace= that set is every call,
  // so the injected calls are named as the set.
  if (!traced) options.insert(options.end(), {"-e", "trace=" + injected});
  options.push_back("--seccomp-bpf");
  return options;
}

// strace takes the first word that is not an option as the program, so all of its own options must
// stand before `program`, and what follows goes to the program.
std::vector<std::string> StraceArguments(std::vector<std::string> leading, const std::vector<std::string>& options,
                                         const std::string& program, const std::vector<std::string>& args) {
  const std::vector<std::string> environment = StraceWithoutLeakCheck();
  leading.insert(leading.end(), environment.begin(), environment.end());
  const std::vector<std::string> stops = StraceStoppingOnlyAt(options);
  leading.insert(leading.end(), stops.begin(), stops.end());
  leading.push_back(program);
  leading.insert(leading.end(), args.begin(), args.end());
  return leading;
}

}  // namespace dozizi::test
