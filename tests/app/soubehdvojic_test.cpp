// Every pair of the commands that read or write the stores of one parent folder (and so share its ZUD
// folder) run at once as two processes of the built program, one of the pair held (SIGSTOP, then
// SIGCONT) or stopped (SIGTERM, SIGKILL) at a random moment, or killed while a third command (an export
// of the other store) waits meanwhile. Whatever the moment, both stores, the ZUD folder, every new store
// and every export, database and comparison file, and the sources, then hold every value (numbers in
// full, memos) as the commands that ended 0 give them when run one after the other in one of their
// orders, as the serial runs of the same commands in fresh copies give it: no row lost or mixed, nothing
// a refused or stopped command made or took away, and nothing left over (lock files, commit records,
// temporary names). A command nobody signalled ends done. Among the commands: a conversion of a VUZ 97
// store into a store beside it (one ZUD folder, which the conversion widens), and an import into a folder
// whose ZUD folder is a symbolic link to the stores' one.
//
// Some rounds run in folders a group shares (group-writable, the folders with the set-group-id bit):
// one command of the round is started by a colleague of the group, a user of his own under umask 077
// or 022, the others by the folders' owner. Besides the outcome of one serial order, every folder and
// file of the stores, the ZUD folder and the exports stays usable by both (the group's, with the
// group's rights), and the owner's next commands, where the colleague's wrote, end done. These rounds
// need the tests to run as root, and are skipped otherwise.
//
// The moments come from a seed per pair; DOZIZI_SOUBEH_SEED changes it and DOZIZI_SOUBEH_KOLA runs
// more rounds per pair (one by default), so that a failure names its seed and round and can be run again.
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/prikazovyradek.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/tablelock.h"
#include "platform/sys/text.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/sqlstores.h"
#include "support/vuz97store.h"

namespace dozizi::app::soubehdvojic_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A command of the sweep as it runs as the first (index 0) and as the second (index 1) of a pair; "@"
// at the start of an argument stands for the round's folder. The first of a pair of one command and
// the second work on store S1 or beside it, so that each pair meets on the store, or at least on the
// ZUD folder (but the second vuz97, which converts a store beside its destination in a folder of its
// own: the stores of N and a VUZ 97 store cannot share one ZUD folder, their owners' tables being of
// other layouts); the two of a pair of one command write different things (two new stores, two exports).
struct TPrikaz {
  const char* Nazev;
  std::vector<std::string> Args[2];
};

const std::vector<TPrikaz>& Prikazy() {
  static const std::vector<TPrikaz> p = {
      {"import", {{"import", "--z", "@/src/X1", "--do", "@/N/C1"}, {"import", "--z", "@/src/X3", "--do", "@/N2/C2"}}},
      {"import_prepsat",
       {{"import", "--z", "@/src/X3", "--do", "@/N/S1", "--prepsat"},
        {"import", "--z", "@/src/X4", "--do", "@/N/odkaz", "--prepsat"}}},
      {"lhp160", {{"lhp160", "@L", "--do", "@/N/L1"}, {"lhp160", "@L", "--do", "@/N/L2"}}},
      {"vuz97",
       {{"vuz97", "--z", "@/src/T97/data", "--do", "@/N/V1", "--odkorneno", "NE"},
        {"vuz97", "--z", "@/V97/zdroj", "--do", "@/V97/cil", "--odkorneno", "NE"}}},
      {"export", {{"export", "--z", "@/N/S1", "--do", "@/out/E1"}, {"export", "--z", "@/N/S1", "--do", "@/out/E2"}}},
      {"idc", {{"idc", "--z", "@/N/S1", "--do", "@/out/I1.sqlite"}, {"idc", "--z", "@/N/S1", "--do", "@/out/I2.sqlite"}}},
      {"z_idc",
       {{"z-idc", "--z", "@/src/D.sqlite", "--lhc", "222222", "--do", "@/N/Z1"},
        {"z-idc", "--z", "@/src/D.sqlite", "--lhc", "222222", "--do", "@/N/Z2"}}},
      {"souhrny", {{"souhrny", "--z", "@/N/S1"}, {"souhrny", "--z", "@/N/S1"}}},
      {"porovnej",
       {{"porovnej", "@/N/S1", "@/N/S2", "--csv", "@/out/P1.csv"}, {"porovnej", "@/N/S2", "@/N/S1", "--csv", "@/out/P2.csv"}}},
  };
  return p;
}

// The third command of a round that kills one of the pair while another command waits: an export of
// the other store, which reads the code lists the killed one may have left half written. Its place in
// the table is kTreti.
constexpr int kTreti = -1;
const std::vector<std::string>& TretiPrikaz() {
  static const std::vector<std::string> p = {"export", "--z", "@/N/S2", "--do", "@/out/E3"};
  return p;
}

// A pair: the commands' places in the table, the first no later than the second.
struct TDvojice {
  int A = 0, B = 0;
  int Poradi = 0;   // the pair's place among all pairs
};
void PrintTo(const TDvojice& d, std::ostream* os) {
  *os << Prikazy()[static_cast<std::size_t>(d.A)].Nazev << " with " << Prikazy()[static_cast<std::size_t>(d.B)].Nazev;
}

std::vector<TDvojice> VsechnyDvojice() {
  std::vector<TDvojice> out;
  const int n = static_cast<int>(Prikazy().size());
  for (int a = 0; a < n; ++a)
    for (int b = a; b < n; ++b) out.push_back({a, b, static_cast<int>(out.size())});
  return out;
}

// What a folder holds, to compare one run with another: every name (folders as "…/", symbolic links
// with their target), the rows of every table as pxlib reads them (their headers carry write times),
// the rows of every table of an SQLite database, and the bytes of every other file; the index and memo
// files of a table only as names (their rows are the table's).
using TStav = std::map<std::string, std::string>;


// The folder's state. `zabity`: a program of the pair was killed; what it could not take away and what
// hinders nobody, since the next program to work there removes it or works with it as it is, is then
// left out: the lock files, the temporary files and folders of programs no longer running, the working
// folder of a summary run (its fixed name, as one run of a store works at a time), the journal of a
// database's transaction (which its next writer rolls back or drops) and empty folders (a destination
// the killed command made for its result and had not filled yet).
bool Zbytek(const fs::path& p) {
  std::string jmeno = p.filename().string();
  if (jmeno == db::kFolderLockFile || jmeno == "vypocty.~zapis" || jmeno.ends_with(".sqlite-journal")) return true;
  // A text file's own write adds ".~<n>" to the temporary name it writes under.
  if (const std::size_t z = jmeno.rfind(".~");
      z != std::string::npos && z + 2 < jmeno.size() && jmeno.find_first_not_of("0123456789", z + 2) == std::string::npos)
    jmeno.resize(z);
  const std::optional<db::TTempName> t = db::ReadTempName(p.parent_path() / jmeno);
  return t && t->OwnerEnded;
}
bool BezObsahu(const fs::path& slozka) {
  for (const auto& e : fs::directory_iterator(slozka))
    if (!Zbytek(e.path()) && !(e.is_directory() && !e.is_symlink() && BezObsahu(e.path()))) return false;
  return true;
}

TStav Stav(const fs::path& kolo, bool zabity) {
  TStav out;
  for (const char* cast : {"N", "N2", "V97", "out", "src"}) {
    std::error_code ec;
    fs::recursive_directory_iterator it(kolo / cast, ec), konec;
    for (; !ec && it != konec; it.increment(ec)) {
      const fs::path p = it->path();
      const std::string klic = fs::relative(p, kolo).string();
      if (zabity && Zbytek(p)) {
        it.disable_recursion_pending();
        continue;
      }
      if (it->is_symlink()) {
        out[klic] = "-> " + fs::read_symlink(p).string();
      } else if (it->is_directory()) {
        if (zabity && BezObsahu(p)) {
          it.disable_recursion_pending();
          continue;
        }
        out[klic + "/"] = "";
      } else {
        const std::string pripona = sys::UpperAscii(p.extension().string());
        if (pripona == ".DB") out[klic] = test::paradox::RecordsAsExactText(p);
        else if (pripona == ".SQLITE") out[klic] = test::RadkySqlite(p);
        else if (pripona == ".PX" || pripona == ".MB" || pripona.starts_with(".X") || pripona.starts_with(".Y")) out[klic] = "";
        else out[klic] = test::ReadBytes(p);
      }
    }
  }
  return out;
}

// Where two states differ, by name, for the failure's message.
std::string Rozdil(const TStav& ma, const TStav& je) {
  std::string out;
  for (const auto& [k, v] : ma)
    if (!je.count(k)) out += "  missing " + k + "\n";
    else if (je.at(k) != v)
      out += "  differs " + k + (v.size() + je.at(k).size() < 600 ? "\n    expected:\n" + v + "    found:\n" + je.at(k) : "") + "\n";
  for (const auto& [k, v] : je)
    if (!ma.count(k)) out += "  left over " + k + "\n";
  return out;
}

// The test's folder (outside any test's own), built once per test binary: the program's settings
// folder, the sources, and the template of a round: a parent folder N with the stores S1 and S2 (two
// units, each with a licence holder of its own) beside their ZUD folder, a symbolic link to S1, a folder
// N2 whose ZUD is a symbolic link to N's, a VUZ 97 store in V97 beside a ZUD folder of the layout of
// VUZ 97, and the empty IDC databases the idc commands write. A round works in a copy of the template, always under
// one name, so that whatever names a path is the same in every run.
class TSvet {
 public:
  static TSvet& Jeden() {
    static TSvet s;
    return s;
  }
  ~TSvet() {
    std::error_code ec;
    if (::getpid() == FVlastnik) fs::remove_all(FKoren, ec);
  }
  fs::path Kolo() const { return FKoren / "kolo"; }
  const fs::path& Home() const { return FKoren; }
  const std::string& Chyba() const { return FChyba; }
  // How long the program takes to start (ms): a run that does nothing but give its version.
  int Start() const { return FStart; }

  // A fresh copy of the template as the round's folder.
  void Znovu() const {
    fs::remove_all(Kolo());
    fs::copy(FKoren / "vzor", Kolo(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }

  std::vector<std::string> Args(int prikaz, int index) const {
    std::vector<std::string> out;
    for (const std::string& a : prikaz == kTreti ? TretiPrikaz() : Prikazy()[static_cast<std::size_t>(prikaz)].Args[index]) {
      if (a == "@L") out.insert(out.end(), FLhp160.begin(), FLhp160.end());
      else if (a.starts_with("@")) out.push_back(Kolo().string() + a.substr(1));
      else out.push_back(a);
    }
    return out;
  }

  test::TProgramRun Spust(const std::vector<std::string>& args) const { return test::RunProgram(DOZIZI_PROGRAM, FKoren, args); }

 private:
  TSvet() : FKoren(fs::temp_directory_path() / ("dozizi-dvojice-" + std::to_string(::getpid()))), FVlastnik(::getpid()) {
    fs::remove_all(FKoren);
    fs::create_directories(FKoren);
    try {
      Postav();
    } catch (const std::exception& e) {
      FChyba = e.what();
    }
  }

  void Postav() {
    db::TSession session;
    common::DoplnSlozkuNastaveni(session, FKoren);
    const fs::path k = Kolo(), src = k / "src";
    // Four units of their own codes; all but the first with licence holders of their own.
    const std::vector<std::tuple<const char*, std::int32_t, int, const char*>> jednotky = {
        {"X1", 111111, 12, nullptr}, {"X2", 222222, 10, "87654321"}, {"X3", 333333, 8, "11223344"}, {"X4", 444444, 6, "55667788"}};
    for (const auto& [jmeno, kod, porostu, olh] : jednotky) {
      test::TExchangeFolderOptions m;
      m.Edition = 2000;
      m.Stands = porostu;
      m.LhcKod = kod;
      test::WriteExchangeFolder(src / jmeno, m);
      test::WriteProgramCodeListsAndCadastres(session, FKoren, src / jmeno, forestunit::exchange::VydaniStandardu99());
      if (olh == nullptr) continue;
      for (const auto& e : fs::directory_iterator(src / jmeno)) {
        std::string b = test::ReadBytes(e.path());
        for (std::size_t at = 0; (at = b.find("12345678", at)) != std::string::npos; at += 8) b.replace(at, 8, olh);
        test::WriteBytes(e.path(), b);
      }
    }
    test::TLhp160UnitOptions l;
    l.Stands = 8;
    const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(src / "L", l);
    for (const std::string& f : lhp.Files) FLhp160.insert(FLhp160.end(), {"--z", (src / "L" / f).string()});
    // The description files chosen from a folder apart: beside the records they would describe the
    // stands already, and each record chosen again would be named.
    fs::create_directories(src / "popisy");
    for (const std::string& f : lhp.DescriptionFiles) {
      fs::rename(src / "L" / f, src / "popisy" / f);
      FLhp160.insert(FLhp160.end(), {"--tlh", (src / "popisy" / f).string()});
    }
    test::WriteVuz97Store(session, src / "T97" / "data", src / "T97" / "ZUD", test::TVuz97StoreOptions{3});
    const auto databaze = [](const fs::path& soubor) {
      fs::create_directories(soubor.parent_path());
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, soubor.string()});
      test::VytvorSchemaIDC(d);
    };
    for (const auto& [z, kam] : {std::pair{"X1", "S1"}, std::pair{"X2", "S2"}}) {
      const test::TProgramRun r = Spust({"import", "--z", (src / z).string(), "--do", (k / "N" / kam).string()});
      if (r.Exit != 0) throw std::runtime_error("the import of " + std::string(z) + " ended " + std::to_string(r.Exit) + ": " + r.Err);
    }
    databaze(src / "D.sqlite");
    if (const test::TProgramRun r = Spust({"idc", "--z", (k / "N" / "S2").string(), "--do", (src / "D.sqlite").string()}); r.Exit != 0)
      throw std::runtime_error("the idc of S2 ended " + std::to_string(r.Exit) + ": " + r.Err);
    databaze(k / "out" / "I1.sqlite");
    databaze(k / "out" / "I2.sqlite");
    fs::create_directory_symlink("S1", k / "N" / "odkaz");
    test::TVuz97StoreOptions v97{3};
    v97.ZudCodeLists = true;
    test::WriteVuz97Store(session, k / "V97" / "zdroj", k / "V97" / "ZUD", v97);
    fs::create_directories(k / "N2");
    fs::create_directory_symlink("../N/ZUD", k / "N2" / "ZUD");
    fs::copy(k, FKoren / "vzor", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const auto od = Clock::now();
    Spust({"--verze"});
    FStart = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - od).count());
  }

  fs::path FKoren;
  pid_t FVlastnik;
  std::string FChyba;
  std::vector<std::string> FLhp160;
  int FStart = 0;
};

// What the commands run one after the other in a fresh copy leave, and how long each took; kept per
// sequence for the test binary's run (a sequence of one command is met by many pairs).
struct TSerie {
  TStav Stav;
  std::vector<Clock::duration> Trvani;
  std::string Chyba;
};

const TSerie& Serie(const std::vector<std::pair<int, int>>& prikazy) {
  static std::map<std::vector<std::pair<int, int>>, TSerie> serie;
  if (const auto it = serie.find(prikazy); it != serie.end()) return it->second;
  TSvet& svet = TSvet::Jeden();
  TSerie s;
  svet.Znovu();
  for (const auto& [p, i] : prikazy) {
    const auto od = Clock::now();
    const test::TProgramRun r = svet.Spust(svet.Args(p, i));
    s.Trvani.push_back(Clock::now() - od);
    if (r.Exit != kKonecHotovo && s.Chyba.empty())
      s.Chyba = std::string(p == kTreti ? "the third" : Prikazy()[static_cast<std::size_t>(p)].Nazev) + " ended " +
                std::to_string(r.Exit) + ": " + r.Err;
  }
  s.Stav = Stav(svet.Kolo(), false);
  return serie[prikazy] = s;
}

// Whether the process has been seen waiting for a lock another program holds: the program waits for a
// lock in short sleeps, and sleeps nowhere else.
bool Ceka(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/wchan");
  std::string w;
  std::getline(f, w);
  return w.find("nanosleep") != std::string::npos;
}

// Whether the child has ended (then its exit code is in `kod`), without waiting.
bool Skoncil(pid_t pid, std::optional<int>& kod) {
  if (kod) return true;
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) != pid) return false;
  if (WIFSTOPPED(status) || WIFCONTINUED(status)) return false;
  kod = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

int Pockej(pid_t pid, std::optional<int>& kod) {
  if (!kod) kod = test::WaitForProcess(pid);
  return *kod;
}

enum class TRezim { Drzen, Ukoncen, Zabit, ZabitSCekajicim };
const char* JmenoRezimu(TRezim r) {
  return r == TRezim::Drzen     ? "held (SIGSTOP, SIGCONT)"
         : r == TRezim::Ukoncen ? "stopped (SIGTERM)"
         : r == TRezim::Zabit   ? "killed (SIGKILL)"
                                : "held (SIGSTOP), then killed (SIGKILL) while a third command waits";
}

int CisloZProstredi(const char* jmeno, int vychozi) {
  const char* v = std::getenv(jmeno);
  return v != nullptr && *v != '\0' ? std::atoi(v) : vychozi;
}


// The users of a round in folders a group shares: the owner of the round's folders and a colleague,
// each a user of his own and a member of the group; the colleague starts one of the commands (the 1st,
// the 2nd or the 3rd) under his umask, the owner every other one under the usual umask (022).
struct TSkupina {
  gid_t Skupina = 0;
  test::TProgramUser Vlastnik, Kolega;
  int KdoKolega = 1;
  fs::path Program;   // the built program as both may run it
};

// Gives every folder and file of the round (but the sources, which only its commands read) to the
// owner and the group, folders 2775, files 0664, as an office keeps the stores its planners share.
void SdilejSeSkupinou(const fs::path& kolo, const TSkupina& s) {
  for (const char* cast : {"N", "N2", "V97", "out"}) {
    std::vector<fs::path> vse{kolo / cast};
    for (const auto& e : fs::recursive_directory_iterator(kolo / cast)) vse.push_back(e.path());
    for (const fs::path& p : vse) {
      ASSERT_EQ(::lchown(p.c_str(), s.Vlastnik.Uid, s.Skupina), 0) << p;
      if (fs::is_symlink(p)) continue;
      ASSERT_EQ(::chmod(p.c_str(), fs::is_directory(p) ? 02775 : 0664), 0) << p;
    }
  }
}

// The folders and files of the round that are no longer usable by both users, each with its owner,
// group and rights: not the group's, not of one of the two, or without the rights every one had (a
// folder 2775, the set-group-id bit too, a file 0664); "" when there are none. `zabity`: a program
// was killed; of what it left over (Zbytek), which the next program removes or works with as it is,
// a folder must be one the group may empty, its files may be the killed program's own.
std::string NepouzitelneProOba(const fs::path& kolo, const TSkupina& s, bool zabity) {
  std::ostringstream out;
  for (const char* cast : {"N", "N2", "V97", "out"}) {
    std::error_code ec;
    std::vector<fs::path> vse{kolo / cast};
    fs::recursive_directory_iterator it(kolo / cast, ec), konec;
    for (; !ec && it != konec; it.increment(ec)) {
      if (zabity && Zbytek(it->path())) {
        // A folder left over, whoever comes next clears away: the group's, the group may empty it.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
            (st.st_gid != s.Skupina || (st.st_mode & S_IRWXG) != S_IRWXG))
          out << fs::relative(it->path(), kolo).string() << " (left over): " << st.st_uid << ":" << st.st_gid << " "
              << std::oct << (st.st_mode & 07777) << std::dec << "\n";
        it.disable_recursion_pending();
        continue;
      }
      vse.push_back(it->path());
    }
    for (const fs::path& p : vse) {
      struct stat st {};
      if (::lstat(p.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) continue;
      const mode_t prava = st.st_mode & 07777, ma = S_ISDIR(st.st_mode) ? 02775 : 0664;
      if (st.st_gid != s.Skupina || (st.st_uid != s.Vlastnik.Uid && st.st_uid != s.Kolega.Uid) || prava != ma)
        out << fs::relative(p, kolo).string() << ": " << st.st_uid << ":" << st.st_gid << " " << std::oct << prava << std::dec
            << "\n";
    }
  }
  return out.str();
}

// What the owner does afterwards where the colleague's command wrote: the command again, replacing
// what it made (--prepsat for the commands that write a store or a database); the conversion of the
// VUZ 97 store beside its destination too, whose ZUD folder now holds the code lists of a VUZ 98 store.
std::vector<std::string> ZnovuJakoVlastnik(const std::vector<std::string>& args) {
  std::vector<std::string> out = args;
  for (const char* p : {"import", "lhp160", "vuz97", "idc", "z-idc"})
    if (out[0] == p && std::find(out.begin(), out.end(), "--prepsat") == out.end()) out.push_back("--prepsat");
  return out;
}

// One round of the pair: the 2nd started `pred` ms after the 1st, one of them signalled as `rezim`
// says at a moment of `nahoda`; `skupina`, when given, names the users who start the commands in
// folders the group shares, else every command is the test's own user's.
void Kolo(const TDvojice& d, TRezim rezim, std::mt19937& nahoda, const std::string& opakovani, const TSkupina* skupina) {
  TSvet& svet = TSvet::Jeden();
  const std::pair<int, int> a{d.A, 0}, b{d.B, 1};
  const std::string nazevA = Prikazy()[static_cast<std::size_t>(d.A)].Nazev, nazevB = Prikazy()[static_cast<std::size_t>(d.B)].Nazev;
  // The serial orders: nothing, each alone, each before the other.
  const TSerie& jenA = Serie({a});
  const TSerie& jenB = Serie({b});
  const TSerie& ab = Serie({a, b});
  const TSerie& ba = Serie({b, a});
  for (const TSerie* s : {&jenA, &jenB, &ab, &ba}) ASSERT_EQ(s->Chyba, "");
  const auto ms = [](Clock::duration t) { return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count()); };
  const int trvaniA = std::max(1, ms(jenA.Trvani[0])), trvaniB = std::max(1, ms(jenB.Trvani[0]));

  const bool obetA = std::uniform_int_distribution<int>(0, 1)(nahoda) == 0;
  const int pred = std::uniform_int_distribution<int>(0, trvaniA)(nahoda);
  // The signal while the one it is meant for works (past the loading of the program, which every run
  // takes first) and likely still runs.
  const int start = svet.Start();
  const int od = obetA ? std::max(0, start - pred) : start;
  const int pak = std::uniform_int_distribution<int>(od, std::max(od, obetA ? trvaniA - pred : trvaniB))(nahoda);
  std::ostringstream popis;
  popis << nazevA << " (1st) with " << nazevB << " (2nd), the " << (obetA ? "1st" : "2nd") << " " << JmenoRezimu(rezim)
        << ", the 2nd started " << pred << " ms after the 1st, the signal " << pak << " ms later";
  if (skupina != nullptr)
    popis << ", the " << (skupina->KdoKolega == 0 ? "1st" : skupina->KdoKolega == 1 ? "2nd" : "3rd")
          << " started by a colleague of the group under umask 0" << std::oct << skupina->Kolega.Umask << std::dec;
  popis << "; " << opakovani;
  SCOPED_TRACE(popis.str());

  svet.Znovu();
  if (skupina != nullptr) SdilejSeSkupinou(svet.Kolo(), *skupina);
  if (::testing::Test::HasFatalFailure()) return;
  const fs::path vystupy = svet.Home();
  // The command started by the 1st (0), 2nd (1) or 3rd (2) of the round.
  const auto spust = [&](const std::pair<int, int>& p, int kdo, const char* jmeno) {
    const std::vector<std::string> args = svet.Args(p.first, p.second);
    const fs::path out = vystupy / (std::string(jmeno) + ".out"), err = vystupy / (std::string(jmeno) + ".err");
    if (skupina == nullptr) return test::StartProgram(DOZIZI_PROGRAM, svet.Home(), args, out, -1, err);
    return test::StartProgramAs(kdo == skupina->KdoKolega ? skupina->Kolega : skupina->Vlastnik, skupina->Program.string(),
                                svet.Home(), args, out, err);
  };
  // A command the round's owner runs afterwards (the test's own user when all are his).
  const auto pak_spust = [&](const std::vector<std::string>& args) {
    return skupina == nullptr ? svet.Spust(args)
                              : test::RunProgramAs(skupina->Vlastnik, skupina->Program.string(), svet.Home(), args);
  };
  const pid_t pidA = spust(a, 0, "prvni");
  ASSERT_GT(pidA, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(pred));
  const pid_t pidB = spust(b, 1, "druhy");
  ASSERT_GT(pidB, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(pak));
  std::optional<int> kodA, kodB;
  const pid_t obet = obetA ? pidA : pidB, druhy = obetA ? pidB : pidA;
  std::optional<int>& kodObeti = obetA ? kodA : kodB;
  std::optional<int>& kodDruheho = obetA ? kodB : kodA;
  const bool zasazen = !Skoncil(obet, kodObeti);
  // The third command, when it runs; the killed program is collected only once the others have
  // ended, as a slow parent collects it.
  pid_t pidC = -1;
  std::optional<int> kodC;
  if (zasazen) {
    if (rezim == TRezim::ZabitSCekajicim) {
      ASSERT_EQ(::kill(obet, SIGSTOP), 0);
      pidC = spust({kTreti, 0}, 2, "treti");
      ASSERT_GT(pidC, 0);
      while (!Skoncil(pidC, kodC) && !Ceka(pidC)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_EQ(::kill(obet, SIGKILL), 0);
      Pockej(druhy, kodDruheho);
      Pockej(pidC, kodC);
    } else if (rezim == TRezim::Drzen) {
      ASSERT_EQ(::kill(obet, SIGSTOP), 0);
      // Held until the other has ended or is seen waiting for it.
      while (!Skoncil(druhy, kodDruheho) && !Ceka(druhy)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ASSERT_EQ(::kill(obet, SIGCONT), 0);
    } else {
      ASSERT_EQ(::kill(obet, rezim == TRezim::Ukoncen ? SIGTERM : SIGKILL), 0);
    }
  }
  Pockej(pidA, kodA);
  Pockej(pidB, kodB);
  const std::string errA = test::ReadBytes(vystupy / "prvni.err"), errB = test::ReadBytes(vystupy / "druhy.err");
  SCOPED_TRACE("the 1st ended " + std::to_string(*kodA) + ": " + errA + "\nthe 2nd ended " + std::to_string(*kodB) + ": " + errB +
               (kodC ? "\nthe 3rd ended " + std::to_string(*kodC) + ": " + test::ReadBytes(vystupy / "treti.err") : ""));
  // A command nobody signalled is done: the other of the pair, the third, and one held and let go on.
  // The one stopped ends done or stopped, or by SIGTERM as the system ends a program when the signal
  // came before the program's first instruction (between its start and the launcher's blocking of
  // the signal); the one killed is killed, unless it had ended first.
  const bool zabit = zasazen && (rezim == TRezim::Zabit || rezim == TRezim::ZabitSCekajicim);
  for (const auto& [kod, jeObet] : {std::pair{*kodA, obetA}, std::pair{*kodB, !obetA}}) {
    if (!zasazen || !jeObet || rezim == TRezim::Drzen) EXPECT_EQ(kod, kKonecHotovo);
    else if (zabit) EXPECT_TRUE(kod == kKonecHotovo || kod == 128 + SIGKILL) << kod;
    else EXPECT_TRUE(kod == kKonecHotovo || kod == kKonecZastaven || kod == 128 + SIGTERM) << kod;
  }
  if (kodC) {
    EXPECT_EQ(*kodC, kKonecHotovo);
  }
  if (zabit) {
    // What a killed program left half done, the next program to open the stores settles.
    const test::TProgramRun r = pak_spust({"porovnej", (svet.Kolo() / "N" / "S1").string(), (svet.Kolo() / "N" / "S2").string()});
    EXPECT_EQ(r.Exit, kKonecHotovo) << r.Err;
    // A database's transaction the killed program left, the database's next reader rolls back.
    for (const auto& e : fs::directory_iterator(svet.Kolo() / "out"))
      if (e.path().extension() == ".sqlite") test::RadkySqlite(e.path());
  }
  const TStav po = Stav(svet.Kolo(), zabit);
  // A round of a group is looked at here, before the serial runs, which are made in the round's folder.
  if (skupina != nullptr) {
    // In folders the group shares, both users may go on using everything: the owner then does again
    // what the colleague did, where the colleague's command wrote, and saves a store again.
    EXPECT_EQ(NepouzitelneProOba(svet.Kolo(), *skupina, zabit), "") << "after the round";
    const int kdoKolega = skupina->KdoKolega;
    const std::vector<std::string> kolegovo =
        kdoKolega == 2 ? svet.Args(kTreti, 0) : svet.Args(kdoKolega == 0 ? d.A : d.B, kdoKolega);
    if (kdoKolega != 2 || kodC) {
      const test::TProgramRun r =
          pak_spust(ZnovuJakoVlastnik(kolegovo));
      EXPECT_EQ(r.Exit, kKonecHotovo) << "the owner's run of the colleague's command: " << r.Err;
    }
    const test::TProgramRun r =
        pak_spust({"import", "--z", (svet.Kolo() / "src" / "X2").string(), "--do", (svet.Kolo() / "N" / "S2").string(), "--prepsat"});
    EXPECT_EQ(r.Exit, kKonecHotovo) << "the owner's save of S2: " << r.Err;
    EXPECT_EQ(NepouzitelneProOba(svet.Kolo(), *skupina, zabit), "") << "after the owner's commands";
  }
  // The serial orders of the commands that ended 0; of a killed one, also those it ends in, as it may
  // have been killed once its result was in place.
  const bool hotovA = *kodA == kKonecHotovo, hotovB = *kodB == kKonecHotovo;
  std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> mozne;
  const auto pridej = [&](bool sA, bool sB) {
    std::vector<std::pair<int, int>> prikazy;
    if (sA) prikazy.push_back(a);
    if (sB) prikazy.push_back(b);
    if (kodC) prikazy.push_back({kTreti, 0});
    std::sort(prikazy.begin(), prikazy.end());
    do {
      std::string jmeno;
      for (const auto& p : prikazy)
        jmeno += (jmeno.empty() ? "" : ", then ") + std::string(p == a ? "the 1st" : p == b ? "the 2nd" : "the 3rd");
      mozne.push_back({jmeno.empty() ? "none" : jmeno, prikazy});
    } while (std::next_permutation(prikazy.begin(), prikazy.end()));
  };
  pridej(hotovA, hotovB);
  if (zabit) pridej(hotovA || obetA, hotovB || !obetA);
  // The serial runs an order needs are made as it is looked at (each sequence once for the binary's
  // run): the rounds with a third command have up to twelve orders, and most match an early one.
  const auto shoda = [&] {
    for (const auto& [jmeno, prikazy] : mozne)
      if (po == Serie(prikazy).Stav) return true;
    return false;
  };
  if (!shoda()) {
    std::string rozdily;
    for (const auto& [jmeno, prikazy] : mozne) {
      const TSerie& s = Serie(prikazy);
      rozdily += "against " + jmeno + (s.Chyba.empty() ? "" : " (whose serial run failed: " + s.Chyba + ")") + ":\n" +
                 Rozdil(s.Stav, po);
    }
    ADD_FAILURE() << "the folders are those of no serial order of the commands that ended 0\n" << rozdily;
  }
}

class SoubehDvojic : public ::testing::TestWithParam<TDvojice> {};

TEST_P(SoubehDvojic, EveryPairOfCommandsOnStoresOfOneZudFolderEndsAsInOneSerialOrder) {
  const TDvojice d = GetParam();
  ASSERT_EQ(TSvet::Jeden().Chyba(), "");
  const int seed = CisloZProstredi("DOZIZI_SOUBEH_SEED", 0);
  const int kol = std::max(1, CisloZProstredi("DOZIZI_SOUBEH_KOLA", 1));
  for (int kolo = 0; kolo < kol; ++kolo) {
    std::seed_seq semeno{d.Poradi, seed, kolo};
    std::mt19937 nahoda(semeno);
    const TRezim rezim = static_cast<TRezim>((d.Poradi + seed + kolo) % 4);
    Kolo(d, rezim, nahoda,
         "replay with DOZIZI_SOUBEH_SEED=" + std::to_string(seed) + " DOZIZI_SOUBEH_KOLA=" + std::to_string(kolo + 1) +
             " (round " + std::to_string(kolo + 1) + ")",
         nullptr);
    if (HasFailure()) break;
  }
}

std::string JmenoDvojice(const ::testing::TestParamInfo<TDvojice>& i) {
  return std::string(Prikazy()[static_cast<std::size_t>(i.param.A)].Nazev) + "_" + Prikazy()[static_cast<std::size_t>(i.param.B)].Nazev;
}

// Under AddressSanitizer, where every run of the program costs several times as much, a fifth of the
// pairs, which DOZIZI_SOUBEH_SEED turns over to the next fifth.
INSTANTIATE_TEST_SUITE_P(Dvojice, SoubehDvojic,
                         ::testing::ValuesIn(test::SweepShare(VsechnyDvojice(),
                                                              static_cast<std::size_t>(std::abs(CisloZProstredi("DOZIZI_SOUBEH_SEED", 0))), 5)),
                         JmenoDvojice);

// --- one of the commands started by a colleague of the group that shares the folders

// A round of the pair in folders the group shares: which command the colleague starts (0 the 1st, 1
// the 2nd, 2 the third, which runs while one of the pair is killed), under which umask, and how one of
// the pair is signalled.
struct TKoloSkupiny {
  const char* A;
  const char* B;
  int KdoKolega;
  mode_t Umask;
  TRezim Rezim;
};
void PrintTo(const TKoloSkupiny& k, std::ostream* os) {
  *os << k.A << " with " << k.B << ", colleague " << k.KdoKolega << ", umask 0" << std::oct << k.Umask << std::dec;
}

int MistoPrikazu(const char* nazev) {
  for (std::size_t i = 0; i < Prikazy().size(); ++i)
    if (std::string(Prikazy()[i].Nazev) == nazev) return static_cast<int>(i);
  throw std::logic_error(std::string("no command ") + nazev);
}

// Each command started by the colleague at least once, under umask 077 and 022 in turn (in the next
// round under the other: DOZIZI_SOUBEH_KOLA=2 runs each under both), among them the conversion that
// widens the ZUD folder the owner's stores use, and the third command; each way of signalling one of
// the pair.
const std::vector<TKoloSkupiny>& KolaSkupiny() {
  static const std::vector<TKoloSkupiny> k = {
      {"import_prepsat", "import_prepsat", 1, 077, TRezim::Drzen},
      {"import", "import_prepsat", 0, 022, TRezim::Ukoncen},
      {"lhp160", "lhp160", 1, 077, TRezim::Zabit},
      {"vuz97", "vuz97", 1, 022, TRezim::Drzen},
      {"vuz97", "import", 0, 077, TRezim::Zabit},
      {"export", "export", 1, 077, TRezim::ZabitSCekajicim},
      {"idc", "idc", 1, 022, TRezim::Zabit},
      {"z_idc", "z_idc", 1, 077, TRezim::Drzen},
      {"souhrny", "souhrny", 1, 077, TRezim::Ukoncen},
      {"porovnej", "porovnej", 1, 022, TRezim::Drzen},
      {"import_prepsat", "souhrny", 2, 077, TRezim::ZabitSCekajicim},
      {"souhrny", "export", 2, 022, TRezim::ZabitSCekajicim},
  };
  return k;
}

class SkupinaDvojic : public ::testing::TestWithParam<TKoloSkupiny> {};

// The pairs as the sweep runs them, in a parent folder, its stores, ZUD folder and export folder that
// two planners of a group share (group-writable, the folders with the set-group-id bit): the owner of
// the folders starts one command, a colleague of the group, a user of his own, another. The outcome is
// that of one serial order as in the sweep, everything stays usable by both (the group's, with its
// rights; the owner may become the colleague), and the owner's next commands end done.
TEST_P(SkupinaDvojic, ACommandAColleagueOfTheGroupStartsEndsAsInOneSerialOrderAndLeavesAllUsableByBoth) {
  const TKoloSkupiny k = GetParam();
  TSvet& svet = TSvet::Jeden();
  ASSERT_EQ(svet.Chyba(), "");
  if (::geteuid() != 0) GTEST_SKIP() << "a colleague of the group, a user of his own, needs the tests to run as root";
  TSkupina s;
  const struct group* g = ::getgrnam("users");
  s.Skupina = g != nullptr ? g->gr_gid : 100;
  s.Vlastnik = {65534, 65534, {s.Skupina}, 022};
  s.Kolega = {65533, 65533, {s.Skupina}, k.Umask};
  s.KdoKolega = k.KdoKolega;
  s.Program = test::ProgramForUnprivilegedUser(DOZIZI_PROGRAM);
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({s.Program, svet.Home()}); !proc.empty()) GTEST_SKIP() << proc;
  // The round's seed goes on after those of the pairs.
  int poradi = static_cast<int>(VsechnyDvojice().size());
  for (const TKoloSkupiny& j : KolaSkupiny()) {
    if (std::string(j.A) == k.A && std::string(j.B) == k.B && j.KdoKolega == k.KdoKolega) break;
    ++poradi;
  }
  const TDvojice d{MistoPrikazu(k.A), MistoPrikazu(k.B), poradi};
  const int seed = CisloZProstredi("DOZIZI_SOUBEH_SEED", 0);
  const int kol = std::max(1, CisloZProstredi("DOZIZI_SOUBEH_KOLA", 1));
  for (int kolo = 0; kolo < kol; ++kolo) {
    std::seed_seq semeno{d.Poradi, seed, kolo};
    std::mt19937 nahoda(semeno);
    // The colleague's umask the table gives, the other one in every other round (and seed).
    s.Kolega.Umask = (seed + kolo) % 2 == 0 ? k.Umask : (k.Umask == 077 ? 022 : 077);
    Kolo(d, k.Rezim, nahoda,
         "replay with DOZIZI_SOUBEH_SEED=" + std::to_string(seed) + " DOZIZI_SOUBEH_KOLA=" + std::to_string(kolo + 1) +
             " (round " + std::to_string(kolo + 1) + ")",
         &s);
    if (HasFailure()) break;
  }
}

std::string JmenoKolaSkupiny(const ::testing::TestParamInfo<TKoloSkupiny>& i) {
  std::ostringstream out;
  out << i.param.A << "_" << i.param.B << "_kolega" << i.param.KdoKolega + 1 << "_umask" << std::oct << std::setw(3)
      << std::setfill('0') << i.param.Umask;
  return out.str();
}

// Under AddressSanitizer a third of the rounds, which DOZIZI_SOUBEH_SEED turns over to the next third.
INSTANTIATE_TEST_SUITE_P(Skupina, SkupinaDvojic,
                         ::testing::ValuesIn(test::SweepShare(KolaSkupiny(),
                                                              static_cast<std::size_t>(std::abs(CisloZProstredi("DOZIZI_SOUBEH_SEED", 0))), 3)),
                         JmenoKolaSkupiny);

}  // namespace dozizi::app::soubehdvojic_test
