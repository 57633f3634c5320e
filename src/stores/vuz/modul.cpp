// modul.cpp — the shared part of the VUZ data modules: folders, write sessions.
#include "stores/vuz/modul.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "common/rowid.h"
#include "common/souborytabulek.h"
#include "common/textychyb.h"
#include "platform/db/fileswap.h"
#include "platform/db/privatefolders.h"
#include "platform/db/restructure.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/files.h"
#include "platform/sys/ownfiles.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/pomocne.h"
#include "stores/vuz/schema98.h"

namespace dozizi::stores::vuz {

namespace fs = std::filesystem;

fs::path SlozkaZaOdkazem(const fs::path& slozka) {
  // A folder reached by its own path stays named as given.
  const fs::path sama = sys::PathItself(slozka);
  std::error_code ec;
  fs::path dana = fs::absolute(slozka, ec).lexically_normal();
  if (!dana.has_filename() && dana.has_relative_path()) dana = dana.parent_path();
  return ec || sama == dana ? slozka : sama;
}

void AdresareZCesty(std::string_view text, fs::path& data, fs::path& zud) {
  const std::size_t rovno = text.find('=');
  const std::string cesta(rovno == std::string_view::npos ? text : text.substr(rovno + 1));
  const std::size_t lomitko = cesta.find_last_of("\\/");
  const std::string z = (lomitko == std::string::npos ? std::string() : cesta.substr(0, lomitko + 1)) + "ZUD";
  fs::path d = sys::NativePath(cesta);
  if (!d.has_filename() && d.has_relative_path()) d = d.parent_path();   // "…\zdroj\" is "…\zdroj"
  data = SlozkaZaOdkazem(sys::FindNoCase(d));
  zud = SlozkaZaOdkazem(sys::FindNoCase(sys::NativePath(z)));
}

namespace {

// The name the code lists of a ZUD folder are locked under in the folder's lock file (as a table that
// has no file).
constexpr const char* kCiselniky = "ciselniky";

// This process's hold of a ZUD folder: the name in the folder's lock file (whose waits name the
// holder) and a lock on the folder itself (flock, which needs no write access, so that a user who may
// not write the folder holds it too); one per folder, counted, exclusive while any hold of this
// process writes.
struct TZamekAdresare {
  int Fd = -1;
  pid_t Proces = 0;   // a child made by fork() holds none of its parent's
  int Cteni = 0, Zapis = 0;
  std::shared_ptr<db::TTableLock> Jmeno;
};
std::mutex& MutexAdresaru() {
  static std::mutex m;
  return m;
}
std::map<std::pair<uint64_t, uint64_t>, TZamekAdresare>& ZamkyAdresaru() {
  static std::map<std::pair<uint64_t, uint64_t>, TZamekAdresare> zamky;
  return zamky;
}

// The reading modules of this process, for a write session that changes the columns of a ZUD table
// they have open (a conversion into a store beside its source).
std::mutex& MutexCtenaru() {
  static std::mutex m;
  return m;
}
std::vector<TModulVuz*>& Ctenari() {
  static std::vector<TModulVuz*> c;
  return c;
}

// Takes the lock, waiting as for a table's lock (its limit, then the user's word; stopping throws
// EPrikazPrerusen). A file system without such locks (some network ones) holds nothing: true then too.
void ZamkniAdresar(int fd, bool vylucne, const fs::path& zud) {
  const int op = vylucne ? LOCK_EX : LOCK_SH;
  auto konec = std::chrono::steady_clock::now() + db::LockWaitLimit();
  bool ceka = false;
  db::TWaitPauses pauzy;
  for (;;) {
    if (::flock(fd, op | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return;
    if (!ceka) db::PauseAtLockStep("wait for the code lists");
    ceka = true;
    if (std::chrono::steady_clock::now() < konec) {
      pauzy.Pause("Příkaz byl zastaven, když čekal na číselníky v adresáři \"" + zud.string() +
                  "\", které drží jiný program.");
      continue;
    }
    if (!db::AskToWaitOn("Číselníky v adresáři \"" + zud.string() + "\" drží jiný program.\n\nČekat na něj dál, nebo "
                         "příkaz ukončit?", "Číselníky jsou zamčené"))
      throw ui::EPrikazPrerusen("Příkaz byl ukončen: číselníky v adresáři \"" + zud.string() + "\" drží jiný program.");
    konec = std::chrono::steady_clock::now() + db::LockWaitLimit();
  }
}

// Takes both locks of the hold, shared or alone; the process holds neither of them then.
void Zamkni(TZamekAdresare& z, bool vylucne, const fs::path& zud) {
  z.Jmeno = std::make_shared<db::TTableLock>(zud / kCiselniky, vylucne ? db::TLockMode::Exclusive : db::TLockMode::Shared);
  try {
    ZamkniAdresar(z.Fd, vylucne, zud);
  } catch (...) {
    z.Jmeno.reset();
    throw;
  }
}

// Lets go of both.
void Odemkni(TZamekAdresare& z) {
  ::flock(z.Fd, LOCK_UN);
  z.Jmeno.reset();
}

std::vector<fs::path> OpusteneSlozky(const fs::path& ceho);
void VratZalohyUkoncene(const fs::path& zud, const fs::path& zaloha);

// Takes the hold of a process that holds the folder no other way, and settles first, alone, the ZUD
// tables that write sessions killed on the way kept (before this process reads any code list, and
// before anyone else writes one): holding the folder alone while no writer runs, nobody but a killed
// session can have left them. Taken alone for that from the start, and then, for a reader, shared
// (a writer killed meanwhile is settled as well). A folder this process may not write is read as the
// killed session left it.
void ZamkniAUrovnej(TZamekAdresare& z, bool vylucne, const fs::path& zud) {
  const bool smiZapisovat = ::access(zud.c_str(), W_OK) == 0;
  for (int kolo = 0;; ++kolo) {
    const bool sam = vylucne || (smiZapisovat && kolo < 3 && !OpusteneSlozky(zud).empty());
    Zamkni(z, sam, zud);
    if (smiZapisovat && sam)
      for (const fs::path& p : OpusteneSlozky(zud)) VratZalohyUkoncene(zud, p);
    if (vylucne) return;
    // A reader that settled takes its shared hold now; one that finds what a writer killed while it
    // waited left lets go and settles it alone.
    if (!sam && (!smiZapisovat || kolo >= 3 || OpusteneSlozky(zud).empty())) return;
    Odemkni(z);
  }
}

}  // namespace

// Taken once per process and folder: a hold the process has already is counted. A process that holds
// the folder only to read it and now writes it lets go and takes it alone (and settles what a session
// killed meanwhile kept): it never waits for its own hold, so two such processes never wait for each
// other.
TDrzeniZUD::TDrzeniZUD(const fs::path& zud, TStrana strana, const fs::path& kdo) {
  std::error_code ec;
  if (zud.empty() || !fs::is_directory(zud, ec)) return;
  // A session that may not write the ZUD folder writes no code list there: it only reads them.
  FZapis = strana == TStrana::Zapis && ::access(zud.c_str(), W_OK) == 0;
  try {
    const int fd = ::open(zud.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
      if (fd >= 0) ::close(fd);
      return;
    }
    FAdresar = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    std::unique_lock<std::mutex> zamek(MutexAdresaru());
    auto& zamky = ZamkyAdresaru();
    auto it = zamky.find(FAdresar);
    if (it != zamky.end() && it->second.Proces != ::getpid()) {
      ::close(it->second.Fd);
      zamky.erase(it);
      it = zamky.end();
    }
    if (it == zamky.end()) {
      zamek.unlock();
      TZamekAdresare novy{fd, ::getpid(), 0, 0, nullptr};
      try {
        ZamkniAUrovnej(novy, FZapis, zud);
      } catch (...) {
        ::close(fd);
        throw;
      }
      zamek.lock();
      it = zamky.emplace(FAdresar, std::move(novy)).first;
    } else {
      ::close(fd);
      if (FZapis && it->second.Zapis == 0) {
        Odemkni(it->second);
        try {
          ZamkniAUrovnej(it->second, true, zud);
        } catch (...) {
          // The readers of this process hold the folder again as they did, when they can.
          Odemkni(it->second);
          try {
            Zamkni(it->second, false, zud);
          } catch (...) {
          }
          throw;
        }
      }
    }
    ++(FZapis ? it->second.Zapis : it->second.Cteni);
    FDrzenAdresar = true;
  } catch (const db::EStoppedWhileWaiting&) {
    throw;   // the user's Stop, told as such
  } catch (const ui::EPrikazPrerusen&) {
    throw ui::EPrikazPrerusen(
        FZapis ? "Číselníky v adresáři \"" + zud.string() + "\" teď nelze přepsat: pracuje s nimi jiný program. Příkaz "
                 "byl ukončen a zdroj \"" + kdo.string() + "\" zůstal, jak byl; spusťte ho znovu, až ten program skončí."
               : "Zdroj \"" + kdo.string() + "\" teď nelze číst: jiný program zapisuje číselníky v adresáři \"" +
                     zud.string() + "\". Příkaz byl ukončen; spusťte ho znovu, až ten program skončí.");
  }
}

TDrzeniZUD::~TDrzeniZUD() {
  if (!FDrzenAdresar) return;
  const std::lock_guard<std::mutex> zamek(MutexAdresaru());
  auto& zamky = ZamkyAdresaru();
  if (auto it = zamky.find(FAdresar); it != zamky.end() && it->second.Proces == ::getpid()) {
    int& pocet = FZapis ? it->second.Zapis : it->second.Cteni;
    --pocet;
    if (it->second.Zapis == 0 && it->second.Cteni == 0) {
      it->second.Jmeno.reset();
      ::close(it->second.Fd);
      zamky.erase(it);
    } else if (FZapis && it->second.Zapis == 0) {
      ::flock(it->second.Fd, LOCK_SH);   // the readers of this process go on reading
    }
  }
}

std::string VolneJmenoDatabaze(db::TSession& session, const std::string& zaklad) {
  std::string jmeno = zaklad;
  for (int n = 2; session.FindDatabase(jmeno); ++n) jmeno = zaklad + "_" + std::to_string(n);
  return jmeno;
}

namespace {

// The ending of the name the old store has while a commit that cannot swap two folders moves it aside.
const char* const kPriponaStarehoZdroje = ".stary";

// A folder whose listing the system refused: for lack of permission in Czech words the user can act on.
std::string TextNecteni(const fs::path& slozka, const std::error_code& ec) {
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    return common::TextNecitelnehoAdresare(slozka);
  return "Nelze číst adresář \"" + slozka.string() + "\": " + sys::DuvodSystemu(ec);
}

bool Zmizel(const std::error_code& ec) { return ec == std::errc::no_such_file_or_directory; }

// Removes a file or a folder with all it holds. What vanishes meanwhile (a lock file its last holder
// removed, another program's temporary file) is no failure. True when nothing is left. `krok`: the
// step of the pause hook once the folder's entries are listed.
bool OdstranStrom(const fs::path& cesta, const char* krok = nullptr) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(cesta, ec);
  if (ec) return Zmizel(ec);
  bool vse = true;
  if (fs::is_directory(st)) {
    std::vector<fs::path> obsah;
    fs::directory_iterator it(cesta, ec);
    for (const fs::directory_iterator konec; !ec && it != konec; it.increment(ec)) obsah.push_back(it->path());
    if (ec && !Zmizel(ec)) vse = false;
    if (krok) db::PauseAtLockStep(krok);
    for (const fs::path& p : obsah) vse = OdstranStrom(p) && vse;
  }
  if (!vse) return false;
  fs::remove(cesta, ec);
  return !ec || Zmizel(ec);
}

// A file of a store that a write session does not copy: lock files belong to their folder, and the
// temporary files of other programs (and the commit records that name them) are no part of a table.
bool NeniSouborTabulky(const fs::path& soubor) {
  const std::string nazev = soubor.filename().string();
  return soubor.extension() == ".lck" || soubor.extension() == ".commit" || db::ReadTempName(soubor).has_value() ||
         nazev == db::kFolderLockFile;
}

// Renames a folder into another one. A folder the user may not write cannot be given a new parent:
// it is made writable for the move when it is the user's own, and gets its rights back afterwards.
void PresunSlozku(const fs::path& odkud, const fs::path& kam, std::error_code& ec) {
  fs::rename(odkud, kam, ec);
  if (!ec || (ec != std::errc::permission_denied && ec != std::errc::operation_not_permitted)) return;
  struct stat st {};
  if (::lstat(odkud.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return;
  if (::chmod(odkud.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) return;
  std::error_code ec2;
  fs::rename(odkud, kam, ec2);
  ::chmod((ec2 ? odkud : kam).c_str(), st.st_mode & 07777);
  if (!ec2) ec.clear();
}

// The folders inside a store's folder (computed tables and reports, exports, the user's own) are not
// part of the tables a write session rewrites: the working folder holds only the files. A commit moves
// them from the store into the working folder just before the swap (and from the old store, after it,
// those that could not move then). Answers the folders that could not move; `presunute` gets those
// that moved, and `vypis` the failure of the folder's listing (a folder not listed whole may hold
// more).
std::vector<fs::path> PrestehujPodadresare(const fs::path& stary, const fs::path& novy,
                                           std::vector<fs::path>* presunute = nullptr, std::error_code* vypis = nullptr) {
  std::vector<fs::path> zustaly;
  std::error_code ec;
  fs::directory_iterator it(stary, ec);
  for (const fs::directory_iterator konec; !ec && it != konec; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_directory(ec2)) continue;   // a folder, or a link to one (the link moves)
    const fs::path jmeno = it->path().filename();
    const fs::path kam = novy / jmeno;
    if (fs::exists(fs::symlink_status(kam, ec2))) {
      zustaly.push_back(jmeno);
      continue;
    }
    PresunSlozku(it->path(), kam, ec2);
    if (ec2) zustaly.push_back(jmeno);
    else if (presunute) presunute->push_back(jmeno);
  }
  if (vypis) *vypis = ec;
  return zustaly;
}

// Takes away a folder of a write session (its working folder, the old store it swapped out): its files,
// which are the session's own or the old store's, then the folder, only when nothing else is left in
// it. A folder in it, or a link to one, is never the session's (the store's subfolders, a planner's):
// it keeps the folder there, and so does a folder that cannot be listed whole. True when it is gone.
// `krok`: the step of the pause hook once the folder's entries are listed.
bool OdstranSlozkuSezeni(const fs::path& slozka, const char* krok = nullptr) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(slozka, ec))) return Zmizel(ec) || !ec;
  std::vector<fs::path> soubory;
  bool jenSoubory = true;
  fs::directory_iterator it(slozka, ec);
  for (const fs::directory_iterator konec; !ec && it != konec; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_directory(ec2) && !ec2) soubory.push_back(it->path());
    else if (!Zmizel(ec2)) jenSoubory = false;
  }
  if (ec && !Zmizel(ec)) return false;
  if (krok) db::PauseAtLockStep(krok);
  for (const fs::path& f : soubory) jenSoubory = OdstranStrom(f) && jenSoubory;
  if (!jenSoubory) return false;
  fs::remove(slozka, ec);
  return !ec || Zmizel(ec);
}

// A refusal of the system met on a file or folder the session writes (its working folder, its copies of
// ZUD tables, the store's folder): told in Czech as the user knows the place (the store or ZUD folder a
// file or folder of the session's own stands for), a full disk as a full disk; the system's words, with
// the file's own name, are the details for the log window.
[[noreturn]] void Odmitnuti(const std::string& popis, const fs::path& cesta, const std::error_code& ec) {
  try {
    throw fs::filesystem_error(popis, cesta, ec);
  } catch (...) {
    std::throw_with_nested(
        EChybaZdroje(common::TextChyby(fs::filesystem_error(popis, common::CestaProUzivatele(cesta), ec))));
  }
}

std::error_code ChybaSystemu(int chyba) { return {chyba, std::system_category()}; }

// What changes whenever a table file is written: rewrites give it a new inode, writes in place a new
// size or time.
std::string OtiskSouboru(const fs::path& soubor) {
  struct stat st {};
  if (::stat(soubor.c_str(), &st) != 0) return {};
  return std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

// The fingerprints of a table's files (the originals of `soubory`) in one text.
std::string OtiskTabulky(const std::vector<std::pair<fs::path, fs::path>>& soubory) {
  std::string otisk;
  for (const auto& [original, kopie] : soubory) otisk += OtiskSouboru(original) + "|";
  return otisk;
}

// Writes the bytes of `kopie` over the file `soubor` in place and cuts it to their length: no room beyond
// what the file holds is needed when it is not shorter than the copy.
std::error_code PrepisNaMiste(const fs::path& kopie, const fs::path& soubor) {
  std::ifstream in(kopie, std::ios::binary);
  const std::string bajty((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return ChybaSystemu(EIO);
  const int fd = ::open(soubor.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return ChybaSystemu(errno);
  int chyba = sys::WriteWhole(fd, bajty.data(), bajty.size());
  if (chyba == 0 && ::ftruncate(fd, static_cast<off_t>(bajty.size())) != 0) chyba = errno;
  if (chyba == 0 && ::fsync(fd) != 0) chyba = errno;
  if (::close(fd) != 0 && chyba == 0) chyba = errno;
  return chyba == 0 ? std::error_code{} : ChybaSystemu(chyba);
}

// Puts a kept table back from its copies in one replacement of its files (a reader sees the table as it
// was or as it is now, never a mix); a file without a copy did not exist and goes. On a disk too full for
// the new files beside the old ones, the copies are written over the files in place (the session's
// writes only made them longer), under the table's lock the caller holds.
void VratSouboryTabulky(const fs::path& tabulka, const std::vector<std::pair<fs::path, fs::path>>& soubory) {
  {
    db::TFileSwap vymena(tabulka);
    bool plny = false;
    for (const auto& [original, kopie] : soubory) {
      if (kopie.empty()) {
        vymena.Delete(original);
        continue;
      }
      std::error_code ec;
      const fs::path* kde = nullptr;
      const fs::path novy = vymena.Add(original);
      sys::CopyFileWhole(kopie, novy, ec, &kde);
      plny = ec && kde != &kopie && common::JePlnyDisk(ec.value());
      if (plny) break;
      if (ec) Odmitnuti("Nelze vrátit soubor", *kde, ec);
    }
    if (!plny) {
      vymena.Commit();
      return;
    }
  }
  for (const auto& [original, kopie] : soubory) {
    std::error_code ec;
    if (kopie.empty()) fs::remove(original, ec);
    if (ec) Odmitnuti("Nelze vrátit soubor", original, ec);
  }
  for (const auto& [original, kopie] : soubory) {
    if (kopie.empty()) continue;
    if (const std::error_code ec = PrepisNaMiste(kopie, original)) Odmitnuti("Nelze vrátit soubor", original, ec);
  }
}

// The record of a write session's kept ZUD tables, in the folder of their copies: what a session
// killed on the way leaves for the next one to put back. Text lines, fields separated by tabs:
//   "dozizi-zud 1"
//   "S" device inode store   the session's working folder (which is the store once it is swapped in)
//                            and the store's folder
//   "K" stem fingerprints (file copied)…   a table kept: its files' fingerprints then, and for each of
//                            its files the name and whether there was one to copy ("1"/"0")
//   "P" stem                 the session may write the table from now on
//   "W" stem fingerprints    the table as the session's write of it left it
// Each line is synced before what it tells of happens; a line cut short by a kill is not read.
constexpr const char* kZaznamZaloh = "zaloha.zud";
constexpr const char* kHlavickaZaloh = "dozizi-zud 1";

void PripisDoZaznamuZaloh(const fs::path& zaloha, const std::string& radek) {
  const fs::path zaznam = zaloha / kZaznamZaloh;
  const std::string bajty = radek + '\n';
  const int fd = ::open(zaznam.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) Odmitnuti("Nelze zapsat soubor", zaznam, ChybaSystemu(errno));
  if (const int chyba = sys::WriteWhole(fd, bajty.data(), bajty.size()); chyba != 0) {
    ::close(fd);
    Odmitnuti("Nelze zapsat soubor", zaznam, ChybaSystemu(chyba));
  }
  if (::close(fd) != 0) Odmitnuti("Nelze zapsat soubor", zaznam, ChybaSystemu(errno));
  if (!sys::SyncToDisk(zaznam)) Odmitnuti("Nelze zapsat soubor", zaznam, ChybaSystemu(errno));
}

std::vector<std::string> PoleRadku(const std::string& radek) {
  std::vector<std::string> pole(1);
  for (char c : radek) {
    if (c == '\t') pole.emplace_back();
    else pole.back() += c;
  }
  return pole;
}

struct TZaznamZaloh {
  dev_t Zarizeni = 0;
  ino_t Uzel = 0;
  fs::path Zdroj;
  struct TTabulka {
    std::string Kmen;
    std::string Otisk;                                // when kept
    std::vector<std::pair<std::string, bool>> Soubory;   // name, copied
    bool Zapsana = false;                             // the session's writes of it ended (a "W" line last)
    std::string OtiskPoZapisu;
  };
  std::vector<TTabulka> Tabulky;
};

// Reads the record; false when it has no whole head (a session killed as it began keeping: nothing
// of its tables was written then).
bool CtiZaznamZaloh(const fs::path& zaloha, TZaznamZaloh& z) {
  std::ifstream in(zaloha / kZaznamZaloh, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> radky;
  for (std::size_t od = 0;;) {
    const std::size_t konec = text.find('\n', od);
    if (konec == std::string::npos) break;   // the rest was cut short
    radky.push_back(text.substr(od, konec - od));
    od = konec + 1;
  }
  if (radky.size() < 2 || radky[0] != kHlavickaZaloh) return false;
  const auto tabulka = [&](const std::string& kmen) -> TZaznamZaloh::TTabulka* {
    for (auto& t : z.Tabulky)
      if (t.Kmen == kmen) return &t;
    return nullptr;
  };
  for (std::size_t i = 1; i < radky.size(); ++i) {
    const std::vector<std::string> p = PoleRadku(radky[i]);
    if (p[0] == "S" && p.size() == 4) {
      z.Zarizeni = static_cast<dev_t>(std::strtoull(p[1].c_str(), nullptr, 10));
      z.Uzel = static_cast<ino_t>(std::strtoull(p[2].c_str(), nullptr, 10));
      z.Zdroj = p[3];
    } else if (p[0] == "K" && p.size() >= 3 && p.size() % 2 == 1 && !tabulka(p[1])) {
      TZaznamZaloh::TTabulka t{p[1], p[2], {}, false, {}};
      for (std::size_t j = 3; j + 1 < p.size(); j += 2) {
        const fs::path nazev(p[j]);
        if (p[j].empty() || nazev.has_parent_path() || p[j] == "." || p[j] == "..") return false;
        t.Soubory.emplace_back(p[j], p[j + 1] == "1");
      }
      if (t.Soubory.empty()) return false;
      z.Tabulky.push_back(std::move(t));
    } else if (p[0] == "P" && p.size() == 2) {
      if (auto* t = tabulka(p[1])) t->Zapsana = false;
    } else if (p[0] == "W" && p.size() == 3) {
      if (auto* t = tabulka(p[1])) {
        t->Zapsana = true;
        t->OtiskPoZapisu = p[2];
      }
    }
  }
  return !z.Zdroj.empty();
}

}  // namespace

namespace {

// The folders beside the store in which saves of this computer's programs that no longer run moved it
// aside.
std::vector<fs::path> OdlozeneZdroje(const fs::path& zdroj) {
  std::vector<fs::path> odlozene;
  std::error_code ec;
  for (fs::directory_iterator it(zdroj.parent_path(), ec), konec; !ec && it != konec; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != kPriponaStarehoZdroje) continue;
    const std::optional<db::TTempName> jmeno = db::ReadTempName(p);
    std::error_code ec2;
    if (jmeno && jmeno->ThisMachine && jmeno->OwnerEnded && sys::SameText(jmeno->Target, zdroj.filename().string()) &&
        fs::is_directory(fs::symlink_status(p, ec2)))
      odlozene.push_back(p);
  }
  return odlozene;
}

}  // namespace

void VratOdlozenyZdroj(const fs::path& dany) noexcept {
  try {
    fs::path zdroj = dany.lexically_normal();
    if (zdroj.filename().empty()) zdroj = zdroj.parent_path();
    zdroj = SlozkaZaOdkazem(zdroj);
    if (zdroj.empty() || !zdroj.has_parent_path() || !sys::HoldsNothing(zdroj)) return;
    if (OdlozeneZdroje(zdroj).empty()) return;
    // Under the store's lock, shared as a reader's: a commit (which takes it alone) neither runs now
    // nor moves the store aside meanwhile.
    const db::TTableLock zamek(zdroj, db::TLockMode::Shared);
    for (const fs::path& p : OdlozeneZdroje(zdroj)) {
      // Under its own name, where the store was given in other letters and its name holds nothing.
      std::error_code ec;
      const fs::path kam = fs::exists(fs::symlink_status(zdroj, ec)) ? zdroj : zdroj.parent_path() / db::ReadTempName(p)->Target;
      if (!sys::TakeNameBack(p, kam)) continue;
      ui::Ui().Log("Program, který ukládal data do zdroje \"" + kam.string() +
                   "\", skončil uprostřed ukládání; zdroj má opět data, jaká měl před ním.");
      return;
    }
  } catch (...) {
    // Left for the next command, or the store's own opening, to settle.
  }
}

std::unique_ptr<db::TTableLock> TModulVuz::ZamkniZdrojProCteni() {
  const bool zapis = FRezim == TRezimOtevreni::Zapis;
  for (int pokus = 0; !FDrzeniZUD && pokus < 3; ++pokus) {
    ZalozAdresarZUD();
    FDrzeniZUD = std::make_unique<TDrzeniZUD>(FAdresarZUD, zapis ? TDrzeniZUD::TStrana::Zapis : TDrzeniZUD::TStrana::Cteni,
                                              FAdresarZdroje);
    // The hold settled, alone, what sessions killed on the way left (TDrzeniZUD) before this module
    // reads any code list.
    // A session that made the folder and ended without its commit took it away while this one waited:
    // made again, under a hold of its own.
    std::error_code ec;
    if (zapis && !fs::is_directory(FAdresarZUD, ec)) FDrzeniZUD.reset();
  }
  if (!zapis) {
    const std::lock_guard<std::mutex> zamek(MutexCtenaru());
    if (std::find(Ctenari().begin(), Ctenari().end(), this) == Ctenari().end()) Ctenari().push_back(this);
  } else {
    PredejZudCtenarum();
  }
  auto zamek = std::make_unique<db::TTableLock>(FAdresarZdroje, db::TLockMode::Shared);
  VratOdlozenyZdroj(FAdresarZdroje);
  if (!zapis) FOtisk = OtiskSlozkyZdroje(FAdresarZdroje);
  return zamek;
}

namespace {

// The folders beside `ceho` (a store, or a ZUD folder) that sessions of programs of this machine that no
// longer run left for it: a killed session leaves its working folder beside the store and the ZUD
// tables it kept beside the ZUD folder. Those of another machine stay: a session there may leave its
// folders untouched for long. A folder counts only when no process of its number runs at all (a
// number given again keeps it).
std::vector<fs::path> OpusteneSlozky(const fs::path& ceho) {
  // A process the system is taking down (killed, not yet collected by its parent) runs no longer.
  const auto nebezi = [](const std::string& nazev) {
    const std::size_t od = nazev.rfind(".~");
    const std::size_t tecka = od == std::string::npos ? std::string::npos : nazev.find('.', od + 2);
    if (tecka == std::string::npos) return false;
    const long pid = std::strtol(nazev.c_str() + tecka + 1, nullptr, 10);
    return pid > 0 && !db::ProcessRuns(pid);
  };
  std::vector<fs::path> opustene;
  if (ceho.empty()) return opustene;
  std::error_code ec;
  for (const auto& p : fs::directory_iterator(ceho.parent_path(), ec)) {
    const std::optional<db::TTempName> jmeno = db::ReadTempName(p.path());
    std::error_code ec2;
    if (jmeno && jmeno->ThisMachine && jmeno->OwnerEnded && jmeno->Target == ceho.filename().string() &&
        nebezi(p.path().filename().string()) && p.is_directory(ec2))
      opustene.push_back(p.path());
  }
  return opustene;
}

// A killed session's kept ZUD tables: when its working folder never took the store's place, every table
// it may have written comes back as it kept it, so that the ZUD tables and the store are again those of
// one import; once its store was swapped in, the ZUD tables are its store's and the copies go. Settled
// under the hold of the ZUD folder, alone, by the first program that takes it after the killed one: no
// other program has written a code list since. A table whose files another program of ours changed
// after the session's last write of it all the same is that program's and stays.
void VratZalohyUkoncene(const fs::path& zud, const fs::path& zaloha) {
  // Taken over under a name of this program first: two sessions never put one table back twice, and a
  // session killed while it puts the tables back leaves the copies to the next one.
  const fs::path prevzata = db::UniqueTempSibling(zud, "");
  std::error_code ec;
  fs::rename(zaloha, prevzata, ec);
  if (ec) return;
  TZaznamZaloh z;
  if (!CtiZaznamZaloh(prevzata, z) || z.Tabulky.empty()) {
    OdstranStrom(prevzata);
    return;
  }
  bool ulozena = false;
  {
    const db::TTableLock zamek(z.Zdroj, db::TLockMode::Shared);
    struct stat st {};
    ulozena = ::stat(z.Zdroj.c_str(), &st) == 0 && st.st_dev == z.Zarizeni && st.st_ino == z.Uzel;
  }
  if (ulozena) {
    OdstranStrom(prevzata);
    return;
  }
  std::vector<std::string> nevracene;
  for (const TZaznamZaloh::TTabulka& t : z.Tabulky) {
    std::vector<std::pair<fs::path, fs::path>> soubory;
    for (const auto& [nazev, zkopirovan] : t.Soubory)
      soubory.emplace_back(zud / nazev, zkopirovan ? prevzata / nazev : fs::path());
    const fs::path& tabulka = soubory.front().first;
    try {
      const db::TTableLock zamek(tabulka, db::TLockMode::Exclusive);
      const std::string ted = OtiskTabulky(soubory);
      if (ted == t.Otisk || (t.Zapsana && ted != t.OtiskPoZapisu)) continue;
      VratSouboryTabulky(tabulka, soubory);
    } catch (const std::exception& e) {
      ui::Ui().Log(e.what());
      nevracene.push_back(tabulka.filename().string());
    }
  }
  if (nevracene.empty()) {
    OdstranStrom(prevzata);
    return;
  }
  // What could not come back stays, under a name that no session removes, and the user is told where.
  fs::path kde = prevzata;
  const fs::path odlozene = common::PrvniVolnyNazevAdresare(zud);
  fs::rename(prevzata, odlozene, ec);
  if (!ec) kde = odlozene;
  std::string seznam;
  for (const std::string& t : nevracene) seznam += (seznam.empty() ? "" : ", ") + ("\"" + t + "\"");
  ui::Ui().ShowMessage("Program, který zapisoval do zdroje \"" + z.Zdroj.string() + "\", skončil před uložením dat. Tabulky " +
                           seznam + " se do adresáře \"" + zud.string() +
                           "\" nepodařilo vrátit do stavu před jeho zápisem; jejich původní soubory jsou v adresáři \"" +
                           kde.string() + "\".",
                       ui::TMessageKind::Warning);
}

}  // namespace

namespace {

// Whether the folder `slozka` was made before `odlozena` got its name (a rename sets the time of a
// folder's last change): false where the file system keeps no time of a folder's making.
bool ZalozenPredOdlozenim(const fs::path& slozka, const fs::path& odlozena) {
  struct statx s {}, o {};
  if (::statx(AT_FDCWD, slozka.c_str(), 0, STATX_BTIME, &s) != 0 || (s.stx_mask & STATX_BTIME) == 0) return false;
  if (::statx(AT_FDCWD, odlozena.c_str(), AT_SYMLINK_NOFOLLOW, STATX_CTIME, &o) != 0 || (o.stx_mask & STATX_CTIME) == 0)
    return false;
  const auto cas = [](const struct statx_timestamp& t) { return std::pair{t.tv_sec, t.tv_nsec}; };
  return cas(s.stx_btime) < cas(o.stx_ctime);
}

}  // namespace

std::vector<fs::path> TModulVuz::ZalohyUkoncenych() const { return OpusteneSlozky(FAdresarZUD); }

void TModulVuz::OdstranPozustatkyUkoncenych() const {
  // The kept ZUD tables first: whether the killed session committed is told by its store's folder,
  // which the working folder it names becomes only by the commit's swap.
  for (const fs::path& p : ZalohyUkoncenych()) VratZalohyUkoncene(FAdresarZUD, p);
  for (const fs::path& p : OpusteneSlozky(FAdresarZdroje)) {
    // An old store a killed save moved aside goes only where the folder under the store's name is that
    // save's own, swapped in after it: one made before the old store was moved aside. A folder made
    // since (a person's, once the name was free), or one whose birth the file system does not tell,
    // leaves it as the only copy of the store's data it may be: kept and named, never removed.
    if (p.extension() == kPriponaStarehoZdroje && !ZalozenPredOdlozenim(FAdresarZdroje, p)) {
      ui::Ui().Log("Složka \"" + p.string() + "\" drží data zdroje \"" + FAdresarZdroje.string() +
                   "\", jak byla před ukládáním, které skončilo dříve, než je nahradilo; jméno zdroje už má jiná "
                   "složka, proto zůstává vedle zdroje. Až ji nebudete potřebovat, smažte ji.");
      continue;
    }
    VratPodadresareOpusteneho(p);
  }
}

// A session killed while it committed leaves the store's subfolders in its folder (they go there just
// before the swap, and the old store keeps those that could not move): they come back into the store,
// and the folder goes. Called with the store's shared lock held, so that no commit runs meanwhile; a
// subfolder another program brought back first is no failure. Those that cannot come back (the store
// has a folder of the name, or the user may not move them) stay, under a name no session removes, and
// the user is told where.
void TModulVuz::VratPodadresareOpusteneho(const fs::path& opusteny) const {
  std::vector<fs::path> zustaly;
  std::error_code vypis;
  for (const fs::path& p : PrestehujPodadresare(opusteny, FAdresarZdroje, nullptr, &vypis)) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(opusteny / p, ec))) zustaly.push_back(p);
  }
  // A folder not listed whole stays for the next session, with what it may still hold.
  if (vypis) return;
  if (zustaly.empty()) {
    OdstranSlozkuSezeni(opusteny);
    return;
  }
  OdlozPodadresare(opusteny, zustaly,
                   "Program, který ukládal data do zdroje \"" + FAdresarZdroje.string() +
                       "\", skončil dříve, než do něj vrátil tyto jeho podadresáře, a vrátit je nyní nelze (zdroj "
                       "má adresář stejného jména nebo chybí právo zápisu): ");
}

void TModulVuz::ZalozPracovniAdresar() {
  std::error_code ec;
  sys::CreateSharedFolders(FAdresarZdroje, ec);
  if (ec) Odmitnuti("Nelze založit adresář", FAdresarZdroje, ec);
  // A store its user may not write is not replaced by one he may: its owner's store stays his, and
  // nobody is left with an old store he cannot take away.
  if (::access(FAdresarZdroje.c_str(), W_OK) != 0) Odmitnuti("Nelze zapisovat do adresáře", FAdresarZdroje, ChybaSystemu(errno));
  OdstranPozustatkyUkoncenych();
  // The name tells the program it belongs to, so that what a killed session leaves can be told.
  const fs::path pracovni = db::UniqueTempSibling(FAdresarZdroje, "");
  if (!fs::create_directory(pracovni, ec))
    Odmitnuti("Nelze založit adresář", pracovni, ec);
  // The store's owner, group and rights from the start, so that the files made in it are the group's
  // too (a set-group-id store); the commit makes them exact once it is filled.
  sys::TakeOwnerAndRights(FAdresarZdroje, pracovni, true);
  FPracovni = pracovni;
  FPracovniBezSynchronizace.emplace(FPracovni);
  // A rewrite of a table that a killed program left half done is settled before the store is copied.
  for (const auto& p : fs::directory_iterator(FAdresarZdroje, ec)) {
    if (p.path().extension() != ".commit") continue;
    fs::path tabulka = p.path();
    tabulka.replace_extension();
    const db::TTableLock zamek(tabulka, db::TLockMode::Exclusive);
  }
  FOtisk = OtiskSlozkyZdroje(FAdresarZdroje);
  std::vector<fs::path> soubory;
  for (const auto& p : fs::directory_iterator(FAdresarZdroje, ec)) {
    std::error_code ec2;
    if (p.is_regular_file(ec2) && !NeniSouborTabulky(p.path())) soubory.push_back(p.path());
  }
  if (ec) throw EChybaZdroje(TextNecteni(FAdresarZdroje, ec));
  db::PauseAtLockStep("copy the store");
  for (const fs::path& soubor : soubory) {
    const fs::path kopie = FPracovni / soubor.filename();
    const fs::path* kde = nullptr;
    sys::CopyFileWhole(soubor, kopie, ec, &kde);
    // A file gone meanwhile was replaced or removed by another program: the commit finds the store changed.
    if (ec && !(Zmizel(ec) && kde == &soubor)) Odmitnuti("Nelze zkopírovat soubor", *kde, ec);
  }
  // A new store starts from an empty set of the module's layout.
  FNovaSada = !fs::exists(sys::FindNoCase(FPracovni / "ODDELENI.DB"));
  if (FNovaSada) ZalozPrazdnouSadu(FPracovni);
}

void TModulVuz::OdstranPracovniAdresar() {
  if (FPracovni.empty()) return;
  // The store's subfolders a commit that failed had moved into it go back first; what cannot go back
  // keeps the folder there, for the next session to put back.
  PrestehujPodadresare(FPracovni, FAdresarZdroje);
  if (!OdstranSlozkuSezeni(FPracovni))
    ui::Ui().Log("Pracovní složka \"" + FPracovni.string() + "\" nešla smazat; zůstala vedle zdroje \"" +
                 FAdresarZdroje.string() + "\" a uklidí ji další uložení do zdroje, až tento program skončí.");
  FPracovni.clear();
  FPracovniBezSynchronizace.reset();
}

void TModulVuz::UklidNeuspesnehoOtevreni() {
  ZahodZmenyZUD();
  try {
    ZavriVse();
  } catch (...) {
  }
  OdstranPracovniAdresar();
  try {
    VratTabulkyZUD();
  } catch (const std::exception& e) {
    ui::Ui().Log(e.what());   // the first failure reaches the caller; this one is where the copies are
  }
}

void TModulVuz::UkonciPriZaniku() noexcept {
  if (!FUkonceno && FRezim == TRezimOtevreni::Zapis) {
    try {
      Rollback();
    } catch (const EChybaZdroje& e) {
      try {
        ui::Ui().Log(e.what());   // ZUD tables that could not come back, and where their copies are
      } catch (...) {
      }
    } catch (...) {
    }
  } else {
    try {
      ZavriVse();
    } catch (...) {
    }
  }
}

void TModulVuz::ZavriDataAZud(db::TTable& citace) {
  // The IDs reserved and not used go back (and this program forgets its reservations of the file). IDs
  // that cannot go back stay gaps, which a table may have.
  if (citace.Active()) {
    try {
      ZapisPosledniPouzitaID(citace);
    } catch (...) {
    }
  }
  // A row whose post fails is given up and the tables are closed all the same; a session that is to
  // be committed is then refused, naming the row, so that the store never takes it without that row.
  std::exception_ptr neulozeny;
  for (db::TTable* t : DatoveTabulky()) {
    if (!t->Active()) continue;
    try {
      PostujKdyzEdituje(*t);
    } catch (...) {
      if (!neulozeny) {
        const db::TField* id = t->FindField("ID");
        const std::string radek = id != nullptr && !id->IsNull() ? "ID " + id->AsString() : std::string("nový");
        try {
          OdmitniRadek(*t, radek);
        } catch (...) {
          neulozeny = std::current_exception();
        }
      }
      t->Cancel();
    }
    t->Close();
    // Writing the tables out takes a while: the window stays alive meanwhile (a Stop is told at once).
    ui::Ui().ProcessEvents();
  }
  for (db::TTable* t : ZudTabulky()) {
    ZavriTabulkuZUD(*t);
    ui::Ui().ProcessEvents();
  }
  if (neulozeny && !FUkonceno) std::rethrow_exception(neulozeny);
}

void TModulVuz::ZavriTabulkuZUD(db::TTable& tabulka) {
  if (!tabulka.Active()) return;
  PostujKdyzEdituje(tabulka);
  const fs::path soubor = tabulka.OpenFilePath();   // the open table's own path goes with Close
  ZapisTabulkyZUD(soubor, [&] { tabulka.Close(); });
}

void TModulVuz::ZapisTabulkyZUD(const fs::path& soubor, const std::function<void()>& zapis) {
  TChranenaTabulka* kept = nullptr;
  for (TChranenaTabulka& t : FChraneneZUD) {
    std::error_code ec;
    const fs::path& original = t.Soubory.front().first;
    if (sys::SameTextAscii(original.filename().string(), soubor.filename().string()) &&
        fs::equivalent(original.parent_path(), soubor.parent_path(), ec))
      kept = &t;
  }
  if (kept) PripisDoZaznamuZaloh(FZalohaZUD, "P\t" + kept->Kmen);
  const uint64_t pred = kept ? db::TTableLock::WriteCount(soubor) : 0;
  zapis();
  if (!kept) return;
  kept->NaseZapisy += db::TTableLock::WriteCount(soubor) - pred;
  PripisDoZaznamuZaloh(FZalohaZUD, "W\t" + kept->Kmen + "\t" + OtiskTabulky(kept->Soubory));
}

std::map<std::string, std::string> OtiskSlozkyZdroje(const fs::path& slozka) {
  std::map<std::string, std::string> otisk;
  std::error_code ec;
  for (const auto& p : fs::directory_iterator(slozka, ec)) {
    if (!p.is_regular_file(ec) || p.path().extension() == ".lck") continue;
    struct stat st {};
    if (::stat(p.path().c_str(), &st) != 0) continue;
    otisk[p.path().filename().string()] = std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
                                          std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  }
  return otisk;
}

void TModulVuz::SynchronizujPracovniSoubory() const {
  std::error_code ec;
  for (const auto& p : fs::directory_iterator(FPracovni, ec)) {
    std::error_code ec2;
    if (!p.is_regular_file(ec2)) continue;
    if (!sys::SyncToDisk(p.path())) Odmitnuti("Nelze zapsat soubor", p.path(), ChybaSystemu(errno));
    // A disk takes its time over each file: the window stays alive meanwhile (a Stop is told at once).
    ui::Ui().ProcessEvents();
  }
  if (ec) throw EChybaZdroje(TextNecteni(FPracovni, ec));
}

fs::path TModulVuz::AdresarTabulek() const { return FPracovni.empty() ? FAdresarZdroje : FPracovni; }

void TModulVuz::Commit() {
  if (FRezim != TRezimOtevreni::Zapis || FUkonceno) throw EChybaZdroje("Zdroj není otevřen pro zápis.");
  ZavriVse();
  // What the session wrote into the working folder went unsynced: every file of it reaches the disk
  // now, its entries just before the swap.
  FPracovniBezSynchronizace.reset();
  SynchronizujPracovniSoubory();
  db::PauseAtLockStep("commit the store");
  // One commit at a time on a store: its folder is locked in the folder that holds it.
  const db::TTableLock zamek(FAdresarZdroje, db::TLockMode::Exclusive);
  if (OtiskSlozkyZdroje(FAdresarZdroje) != FOtisk)
    throw EChybaZdroje("Data ve zdroji \"" + FAdresarZdroje.string() +
                       "\" mezitím změnil jiný program; změny nebyly uloženy.");
  // Swap the working folder in: one atomic exchange where the system offers it. The old store then
  // has the working folder's name until it is removed, so that a program killed meanwhile leaves a
  // folder the next session removes.
  const fs::path cil = FAdresarZdroje;
  std::error_code ec;
  fs::path stary = FPracovni;
  // The store's subfolders (exports, computed tables, the user's own) go into the working folder first,
  // so that the store is never seen without them once it is swapped; one that cannot move is dealt with
  // after the swap. They go back should the swap fail.
  sys::TakeOwnerAndRights(cil, FPracovni);
  std::vector<fs::path> presunute;
  std::error_code vypis;
  PrestehujPodadresare(cil, FPracovni, &presunute, &vypis);
  db::PauseAtLockStep("move the subfolders");
  // Back by their names: a folder listed once more might not be listed whole.
  const auto vratPodadresare = [&] {
    for (const fs::path& p : presunute) {
      std::error_code ec2;
      PresunSlozku(FPracovni / p, cil / p, ec2);
    }
  };
  if (vypis) {
    vratPodadresare();
    throw EChybaZdroje(TextNecteni(cil, vypis));
  }
  if (!sys::SyncToDisk(FPracovni)) {
    const int chyba = errno;
    vratPodadresare();
    Odmitnuti("Nelze zapsat adresář", FPracovni, ChybaSystemu(chyba));
  }
  const bool vymeneno = sys::ExchangeNames(FPracovni, cil);
  if (!vymeneno) {
    stary = db::UniqueTempSibling(cil, kPriponaStarehoZdroje);
    fs::rename(cil, stary, ec);
    if (ec) {
      vratPodadresare();
      throw EChybaZdroje("Nelze nahradit zdroj \"" + cil.string() + "\": " + sys::DuvodSystemu(ec));
    }
    db::PauseAtLockStep("move the old store aside");
    fs::rename(FPracovni, cil, ec);
    if (ec) {
      std::error_code ec2;
      fs::rename(stary, cil, ec2);
      vratPodadresare();
      throw EChybaZdroje("Nelze nahradit zdroj \"" + cil.string() + "\": " + sys::DuvodSystemu(ec));
    }
  }
  db::PauseAtLockStep("swap the store in");
  FPracovni.clear();
  ZahodZalohyZUD();
  FZalozenZUD = FZalozenZudIni = false;
  FUkonceno = true;
  // The store is saved: what fails from now on is told, and the command is done.
  const std::vector<fs::path> zustaly = PrestehujPodadresare(stary, cil, nullptr, &vypis);
  if (vypis) {
    ui::Ui().Log("Data ve zdroji \"" + cil.string() + "\" byla uložena, ale složku \"" + stary.string() +
                 "\" s jeho starými daty nešlo přečíst celou (" + sys::DuvodSystemu(vypis) + "): zůstala vedle zdroje " +
                 "i s podadresáři zdroje, které v ní mohly zůstat; další uložení do zdroje, až tento program skončí, " +
                 "je do zdroje vrátí a složku uklidí.");
    return;
  }
  if (zustaly.empty()) {
    if (!OdstranSlozkuSezeni(stary, "remove the old store"))
      ui::Ui().Log("Data ve zdroji \"" + cil.string() + "\" byla uložena, ale jeho stará data ve složce \"" +
                   stary.string() + "\" nešla smazat; složka zůstala vedle zdroje a uklidí ji další uložení do " +
                   "zdroje, až tento program skončí.");
    return;
  }
  OdlozPodadresare(stary, zustaly,
                   "Data ve zdroji \"" + cil.string() + "\" byla uložena, ale tyto jeho podadresáře se nepodařilo "
                   "ponechat ve zdroji: ");
}

// The folders of the store that could not move stay beside the store, under a name that no session
// removes, and the user is told where (`uvod` says what happened); the old tables go.
void TModulVuz::OdlozPodadresare(const fs::path& stary, const std::vector<fs::path>& zustaly,
                                 const std::string& uvod) const {
  const fs::path& cil = FAdresarZdroje;
  std::error_code ec;
  fs::directory_iterator it(stary, ec);
  for (const fs::directory_iterator konec; !ec && it != konec; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_directory(ec2) && !ec2) OdstranStrom(it->path());
  }
  const fs::path odlozene = common::PrvniVolnyNazevAdresare(cil);
  fs::rename(stary, odlozene, ec);
  const fs::path kde = ec ? stary : odlozene;
  std::string seznam;
  for (const fs::path& z : zustaly) seznam += (seznam.empty() ? "" : ", ") + ("\"" + z.string() + "\"");
  ui::Ui().ShowMessage(uvod + seznam + ". Zůstaly v adresáři \"" + kde.string() + "\".", ui::TMessageKind::Warning);
}

void TModulVuz::UvolniPrectene() {
  for (db::TTable* t : DatoveTabulky()) t->ReleaseReadBack();
  for (db::TTable* t : ZudTabulky()) t->ReleaseReadBack();
}

void TModulVuz::Rollback() {
  // The ZUD tables come back whatever fails on the way: their changes are dropped first, unwritten.
  ZahodZmenyZUD();
  FUkonceno = true;
  std::exception_ptr chyba;
  try {
    ZavriVse();
  } catch (...) {
    chyba = std::current_exception();
  }
  OdstranPracovniAdresar();
  VratTabulkyZUD();
  if (chyba) std::rethrow_exception(chyba);
}

void TModulVuz::ChranTabulkuZUD(const std::string& soubor) {
  if (FRezim != TRezimOtevreni::Zapis || FUkonceno) return;
  const std::string kmen = fs::path(soubor).stem().string();
  for (const TChranenaTabulka& t : FChraneneZUD) {
    // Kept already: the caller opens it to write it again.
    if (sys::SameTextAscii(t.Kmen, kmen)) {
      PripisDoZaznamuZaloh(FZalohaZUD, "P\t" + t.Kmen);
      return;
    }
  }
  std::error_code ec;
  if (FZalohaZUD.empty()) {
    // Named for this program, so that the copies a killed session leaves can be told and put back.
    const fs::path kandidat = db::UniqueTempSibling(FAdresarZUD, "");
    if (!fs::create_directory(kandidat, ec))
      Odmitnuti("Nelze založit adresář", kandidat, ec);
    FZalohaZUD = kandidat;
    FPritomnostZUD = db::TFolderPresence::Of(FAdresarZUD / "ZUD.DB");
    struct stat st {};
    if (FPracovni.empty() || ::stat(FPracovni.c_str(), &st) != 0) st = {};
    PripisDoZaznamuZaloh(FZalohaZUD, std::string(kHlavickaZaloh) + "\nS\t" + std::to_string(st.st_dev) + "\t" +
                                         std::to_string(st.st_ino) + "\t" + fs::absolute(FAdresarZdroje).string());
  }
  TChranenaTabulka kept{kmen, {}, {}, 0, 0};   // the main file first
  kept.Zapisy = db::TTableLock::WriteCount(sys::FindNoCase(FAdresarZUD / (kmen + ".DB")));
  for (const char* pripona : {".DB", ".PX", ".MB"}) {
    const fs::path original = sys::FindNoCase(FAdresarZUD / (kmen + pripona));
    fs::path kopie;
    if (fs::exists(original, ec)) {
      kopie = FZalohaZUD / original.filename();
      const fs::path* kde = nullptr;
      sys::CopyFileWhole(original, kopie, ec, &kde);
      if (ec) Odmitnuti("Nelze zálohovat soubor", *kde, ec);
    }
    if (!kopie.empty() && !sys::SyncToDisk(kopie))
      Odmitnuti("Nelze zálohovat soubor", kopie, ChybaSystemu(errno));
    kept.Soubory.emplace_back(original, kopie);
    kept.Otisky.push_back(OtiskSouboru(original));
  }
  std::string radek = "K\t" + kmen + "\t" + OtiskTabulky(kept.Soubory);
  for (const auto& [original, kopie] : kept.Soubory)
    radek += "\t" + original.filename().string() + "\t" + (kopie.empty() ? "0" : "1");
  PripisDoZaznamuZaloh(FZalohaZUD, radek);
  FChraneneZUD.push_back(std::move(kept));
}

void TModulVuz::ZahodZmenyZUD() noexcept {
  for (db::TTable* t : ZudTabulky()) {
    try {
      t->CloseDiscarding();
    } catch (...) {
    }
  }
}

void TModulVuz::VynechRadek(const std::string& text) { ui::ReportLeftOutRow("VynechanyRadekVuz", text); }

TModulVuz::~TModulVuz() {
  {
    const std::lock_guard<std::mutex> zamek(MutexCtenaru());
    std::erase(Ctenari(), this);
  }
  std::error_code ec;
  // The module's tables are closed by now.
  if (!FVlastniKopie.empty()) fs::remove_all(FVlastniKopie, ec);
  // Under the hold: nobody has read ZUD.INI since the session made it.
  if (FUklidZUD && FZalozenZudIni) fs::remove(sys::FindNoCase(FAdresarZUD / "ZUD.INI"), ec);
  // The tables of the folder are closed by now: the lock file goes with the hold, when no other
  // program waits for it, and the folder then only when nothing else is in it.
  FDrzeniZUD.reset();
  if (FUklidZUD && FZalozenZUD) fs::remove(FAdresarZUD, ec);
}

bool TModulVuz::JedinyZdrojZUD() const {
  // The stores of the ZUD folder: those beside it (FAdresarZUD is the folder a link named leads to), and
  // those beside this store whose sibling named ZUD is that folder too (a ZUD reached through a link).
  const fs::path mista[] = {FAdresarZUD.parent_path(), FAdresarZdroje.parent_path()};
  for (const fs::path& kde : mista) {
    std::error_code ec;
    if (&kde != &mista[0] && fs::equivalent(kde, mista[0], ec)) continue;
    fs::directory_iterator it(kde, ec);
    if (ec) return false;
    for (const fs::directory_iterator konec; it != konec; it.increment(ec)) {
      if (ec) return false;
      const fs::path& p = it->path();
      std::error_code ec2;
      if (p.filename().string().starts_with("~") || !it->is_directory(ec2)) continue;
      if (fs::equivalent(p, FAdresarZUD, ec2) || fs::equivalent(p, FAdresarZdroje, ec2)) continue;
      if (!fs::exists(sys::FindNoCase(p / "ODDELENI.DB"), ec2)) continue;
      if (&kde == &mista[0] || fs::equivalent(sys::FindNoCase(kde / "ZUD"), FAdresarZUD, ec2)) return false;
    }
    if (ec) return false;
  }
  return true;
}

void TModulVuz::ZalozAdresarZUD() {
  if (FRezim != TRezimOtevreni::Zapis) return;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(FAdresarZUD, ec))) return;
  sys::CreateSharedFolders(FAdresarZUD, ec);
  if (ec) Odmitnuti("Nelze založit adresář", FAdresarZUD, ec);
  FZalozenZUD = true;
}

bool TModulVuz::ZalozChybejiciTabulkyZUD(const std::vector<TTabulka98>& sada, const std::string& soubor) {
  if (!ZapisujeZUD()) return false;
  bool zalozena = false;
  for (const TTabulka98& t : sada) {
    if (!t.VZud || (!soubor.empty() && !sys::SameTextAscii(t.Soubor, soubor))) continue;
    std::error_code ec;
    if (fs::exists(sys::FindNoCase(FAdresarZUD / t.Soubor), ec)) continue;
    ChranTabulkuZUD(t.Soubor);
    ZapisTabulkyZUD(FAdresarZUD / t.Soubor, [&] { VytvorTabulku98(FSession, FAdresarZUD, t); });
    zalozena = true;
  }
  return zalozena;
}

bool TModulVuz::DoplnSloupceZUD(db::TTable& tabulka, const std::vector<db::TFieldDef>& sloupce) {
  if (!ZapisujeZUD()) return false;
  bool chybi = false;
  {
    const bool otevrena = tabulka.Active();
    if (!otevrena) tabulka.Open();
    for (const db::TFieldDef& s : sloupce) chybi = chybi || tabulka.FindField(s.Name) == nullptr;
    if (!otevrena) tabulka.Close();
  }
  if (!chybi) return false;
  ChranTabulkuZUD(tabulka.TableName());
  return DoplnSloupce(tabulka, sloupce);
}

void TModulVuz::VratTabulkyZUD() {
  ZahodZmenyZUD();
  // Each kept table the session changed comes back in one replacement of its files (a reader sees
  // the session's table or the kept one, never a mix). One that another program of ours wrote since
  // is that program's (the session's own write of it was refused or is older).
  std::vector<std::string> nevracene;
  for (const TChranenaTabulka& kept : FChraneneZUD) {
    const fs::path& tabulka = kept.Soubory.front().first;
    try {
      // Decided under the table's lock: a write of another program is counted before it lets go.
      const db::TTableLock zamek(tabulka, db::TLockMode::Exclusive);
      if (db::TTableLock::WriteCount(tabulka) - kept.Zapisy > kept.NaseZapisy) continue;
      bool zmenena = false;
      for (std::size_t i = 0; i < kept.Soubory.size(); ++i)
        zmenena = zmenena || OtiskSouboru(kept.Soubory[i].first) != kept.Otisky[i];
      if (!zmenena) continue;
      VratSouboryTabulky(tabulka, kept.Soubory);
    } catch (const std::exception&) {
      nevracene.push_back(tabulka.filename().string());
    }
  }
  if (nevracene.empty()) {
    ZahodZalohyZUD();
    // What the session made in the ZUD folder goes too, once the module has let go of the folder.
    FUklidZUD = FZalozenZUD || FZalozenZudIni;
    return;
  }
  // What could not come back stays, under a name that no session removes, and the user is told where.
  fs::path zaloha = FZalohaZUD;
  std::error_code ec;
  const fs::path odlozene = common::PrvniVolnyNazevAdresare(FAdresarZUD);
  fs::rename(zaloha, odlozene, ec);
  if (!ec) zaloha = odlozene;
  std::string seznam;
  for (const std::string& t : nevracene) seznam += (seznam.empty() ? "" : ", ") + ("\"" + t + "\"");
  FZalohaZUD.clear();
  FChraneneZUD.clear();
  FPritomnostZUD.reset();
  throw EChybaZdroje("Tabulky " + seznam + " se do adresáře \"" + FAdresarZUD.string() +
                     "\" nepodařilo vrátit do stavu před zápisem; jejich původní soubory jsou v adresáři \"" +
                     zaloha.string() + "\".");
}

void TModulVuz::ZahodZalohyZUD() {
  if (!FZalohaZUD.empty() && !OdstranStrom(FZalohaZUD))
    ui::Ui().Log("Složka \"" + FZalohaZUD.string() + "\" se zálohami tabulek ZUD nešla smazat; zůstala vedle " +
                 "složky ZUD a uklidí ji další uložení do zdroje, až tento program skončí.");
  FZalohaZUD.clear();
  FChraneneZUD.clear();
  FPritomnostZUD.reset();
}

namespace {

// A copy of the table `soubor` that cannot be made in the system's temporary folder `docasna` for the
// system's reason `ec`: told naming the table and that folder, the system's words nested for the log.
[[noreturn]] void NelzeKopii(const fs::path& soubor, const fs::path& kde, const fs::path& docasna,
                             const std::error_code& ec) {
  try {
    throw fs::filesystem_error("Nelze zkopírovat soubor", kde, ec);
  } catch (...) {
    std::throw_with_nested(EChybaZdroje("Kopii tabulky \"" + soubor.filename().string() + "\" (soubor \"" +
                                        soubor.string() + "\"), ze které ji program čte, " +
                                        db::TextOfNoPrivateCopy(docasna, ec.value())));
  }
}

// A new private folder of the system's temporary folder for a reading module's own copies of tables,
// made for a copy of the table `soubor`.
fs::path NovaSlozkaKopii(const fs::path& soubor) {
  try {
    return db::MakePrivateFolder("dozizi-cteni");
  } catch (const fs::filesystem_error& e) {
    NelzeKopii(soubor, e.path1(), e.path1(), e.code());
  }
}

// Copies a table's files (the table, its index, memo and other companions of its name; none for a table
// that is not there) into the folder `kam` (in the private folder `slozka`), whole, under the table's
// lock as a reading takes it: never half of another program's write.
void ZkopirujTabulku(const fs::path& soubor, const fs::path& kam, const fs::path& slozka) {
  std::error_code ec;
  if (!fs::exists(soubor, ec)) return;
  const db::TTableLock zamek(soubor, db::TLockMode::Shared);
  const std::string kmen = sys::UpperAscii(soubor.stem().string());
  std::vector<fs::path> soubory;
  for (const auto& p : fs::directory_iterator(soubor.parent_path(), ec)) {
    std::error_code ec2;
    if (p.is_regular_file(ec2) && sys::UpperAscii(p.path().stem().string()) == kmen && !NeniSouborTabulky(p.path()))
      soubory.push_back(p.path());
  }
  if (ec) throw EChybaZdroje(TextNecteni(soubor.parent_path(), ec));
  for (const fs::path& f : soubory) {
    const fs::path* kde = nullptr;
    const fs::path cil = kam / f.filename();
    sys::CopyFileWhole(f, cil, ec, &kde);
    if (ec && kde == &cil) NelzeKopii(soubor, cil, slozka.parent_path(), ec);
    if (ec) Odmitnuti("Nelze zkopírovat soubor", *kde, ec);
  }
}

}  // namespace

fs::path TModulVuz::SouborKeZmene(db::TTable& tabulka) {
  const fs::path soubor = tabulka.FilePath();
  if (FRezim == TRezimOtevreni::Zapis) return soubor;
  if (!FVlastniKopie.empty()) {
    std::error_code ec;
    if (fs::equivalent(soubor.parent_path(), FVlastniKopie, ec)) return soubor;   // the module's copy already
  }
  // Every component on the store's file goes over to the copy (a table of several components, as
  // NAVRH.DB, stays one table).
  std::vector<db::TTable*> soucasti;
  for (db::TTable* t : DatoveTabulky())
    if (t != &tabulka && t->FilePath() == soubor) soucasti.push_back(t);
  soucasti.push_back(&tabulka);
  for (db::TTable* t : soucasti)
    if (t->Active()) throw EChybaZdroje("Tabulka \"" + t->TableName() + "\" je otevřená, nelze ji zkopírovat.");
  if (FVlastniKopie.empty()) FVlastniKopie = NovaSlozkaKopii(soubor);
  ZkopirujTabulku(soubor, FVlastniKopie, FVlastniKopie);
  const std::string slozka = FVlastniKopie.string();
  for (db::TTable* t : soucasti) {
    t->SetDatabaseName(slozka);
    t->SetTableName(soubor.filename().string());
  }
  return FVlastniKopie / soubor.filename();
}

void TModulVuz::CtiZudZKopii() {
  std::vector<db::TTable*> otevrene;
  fs::path kopie;
  for (db::TTable* t : ZudTabulky()) {
    const fs::path soubor = t->FilePath();
    std::error_code ec;
    if (!fs::equivalent(soubor.parent_path(), FAdresarZUD, ec) || !fs::exists(soubor, ec)) continue;
    const bool otevrena = t->Active();
    if (otevrena) {
      t->Close();
      otevrene.push_back(t);
    }
    // Apart from the copies of the data folder's tables (VlastniTabulky).
    if (kopie.empty()) {
      if (FVlastniKopie.empty()) FVlastniKopie = NovaSlozkaKopii(soubor);
      kopie = FVlastniKopie / "ZUD";
      fs::create_directory(kopie, ec);
      if (ec) NelzeKopii(soubor, kopie, FVlastniKopie.parent_path(), ec);
    }
    if (!fs::exists(kopie / soubor.filename(), ec)) ZkopirujTabulku(soubor, kopie, FVlastniKopie);
    t->SetDatabaseName(kopie.string());
    t->SetTableName(soubor.filename().string());
  }
  for (db::TTable* t : otevrene) t->Open();
}

void TModulVuz::PustZud() {
  if (FRezim == TRezimOtevreni::Zapis || !FDrzeniZUD) return;
  CtiZudZKopii();
  FDrzeniZUD.reset();
  FZudPusten = true;
}

void TModulVuz::VezmiZud() {
  if (!FZudPusten) return;
  FZudPusten = false;
  FDrzeniZUD = std::make_unique<TDrzeniZUD>(FAdresarZUD, TDrzeniZUD::TStrana::Cteni, FAdresarZdroje);
  // The store as the module opened it: no writer of it could commit while the module held the folder.
  if (OtiskSlozkyZdroje(FAdresarZdroje) != FOtisk)
    throw EChybaZdroje(TextZmenyZdrojeBehemDotazu(FAdresarZdroje.string()));
}

bool TModulVuz::MaTabulku(const db::TTable* tabulka) {
  for (const db::TTable* t : DatoveTabulky())
    if (t == tabulka) return true;
  for (const db::TTable* t : ZudTabulky())
    if (t == tabulka) return true;
  return false;
}

void TModulVuz::PredejZudCtenarum() {
  std::vector<TModulVuz*> ctenari;
  {
    const std::lock_guard<std::mutex> zamek(MutexCtenaru());
    ctenari = Ctenari();
  }
  for (TModulVuz* m : ctenari) {
    std::error_code ec;
    if (m != this && fs::equivalent(m->FAdresarZUD, FAdresarZUD, ec)) m->CtiZudZKopii();
  }
}

fs::path TModulVuz::CtenySoubor(const std::string& jmeno) const {
  if (!FVlastniKopie.empty()) {
    const fs::path kopie = sys::FindNoCase(FVlastniKopie / jmeno);
    std::error_code ec;
    if (fs::exists(kopie, ec)) return kopie;
  }
  return sys::FindNoCase(AdresarTabulek() / jmeno);
}

std::vector<std::string> TModulVuz::VlastniTabulky() const {
  std::vector<std::string> jmena;
  if (FVlastniKopie.empty()) return jmena;
  std::error_code ec;
  for (fs::directory_iterator it(FVlastniKopie, ec), konec; !ec && it != konec; it.increment(ec))
    if (sys::UpperAscii(it->path().extension().string()) == ".DB") jmena.push_back(it->path().filename().string());
  return jmena;
}

bool TModulVuz::DoplnSloupce(db::TTable& tabulka, const std::vector<db::TFieldDef>& sloupce) {
  const bool bylaOtevrena = tabulka.Active();
  if (!bylaOtevrena) tabulka.Open();
  std::vector<db::TAlteration> zmeny;
  for (const db::TFieldDef& s : sloupce) {
    if (tabulka.FindField(s.Name)) continue;
    bool uz = false;
    for (const auto& z : zmeny) uz = uz || sys::SameTextAscii(z.Field.Name, s.Name);
    if (!uz) zmeny.push_back({db::TAlteration::TKind::Add, s});
  }
  if (zmeny.empty()) {
    if (!bylaOtevrena) tabulka.Close();
    return false;
  }
  // Every component on the same file is closed for the change and opened again afterwards.
  const fs::path puvodni = tabulka.FilePath();
  const std::vector<db::TTable*> datove = DatoveTabulky();
  std::vector<db::TTable*> otevrene;
  for (db::TTable* t : datove)
    if (t->Active() && t->FilePath() == puvodni) otevrene.push_back(t);
  if (std::find(otevrene.begin(), otevrene.end(), &tabulka) == otevrene.end()) otevrene.push_back(&tabulka);
  for (db::TTable* t : otevrene) {
    PostujKdyzEdituje(*t);
    t->Close();
  }
  const auto znovu = [&] {
    for (db::TTable* t : otevrene)
      if (t != &tabulka || bylaOtevrena) t->Open();
  };
  try {
    // A ZUD table is changed only by a write session (DoplnSloupceZUD): it is the file itself.
    const bool zud = std::find(datove.begin(), datove.end(), &tabulka) == datove.end();
    const fs::path soubor = zud ? puvodni : SouborKeZmene(tabulka);
    ZapisTabulkyZUD(soubor, [&] { db::RestructureTable(FSession, soubor, zmeny); });
  } catch (...) {
    znovu();
    throw;
  }
  znovu();
  return true;
}

// --- free texts wider than their column

void TModulVuz::PisTextDoSloupce(db::TTable& tabulka, db::TField& sloupec, const std::string& zadany,
                                 const std::string& radek) {
  // A character the table's code page lacks is written as the nearest one it has, and named once. A
  // NUL byte, which would end the text in the table, is written as a blank (a line break and a tab the
  // table holds as given).
  std::u32string nahrazene;
  std::string text = sys::NearestInCodePage(zadany, tabulka.TextCodePage(), &nahrazene);
  if (text.find('\0') != std::string::npos) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    const std::string jmenoTabulky = sys::Upper(fs::path(tabulka.TableName()).filename().string());
    if (FOhlaseneSloupce.insert(jmenoTabulky + "/" + sys::Upper(sloupec.FieldName()) + "/NUL").second)
      ui::Ui().Log("Tabulka " + jmenoTabulky + " nepřenese znak NUL (nulový bajt): ve sloupci " + sloupec.FieldName() +
                   " (řádek " + radek + ") je zapsán jako mezera.");
  }
  for (const char32_t znak : nahrazene) {
    const std::string jmenoTabulky = sys::Upper(fs::path(tabulka.TableName()).filename().string());
    std::string z;
    sys::Utf8Append(z, znak);
    if (!FOhlaseneSloupce.insert(jmenoTabulky + "/" + sys::Upper(sloupec.FieldName()) + "/" + z).second) continue;
    ui::Ui().Log("Kódová stránka tabulky " + jmenoTabulky + " nemá znak \"" + z + "\": ve sloupci " +
                 sloupec.FieldName() + " (řádek " + radek + ") je zapsán jako \"" +
                 sys::NearestInCodePage(z, tabulka.TextCodePage()) + "\".");
  }
  try {
    sloupec.SetAsFittingText(text);
    return;
  } catch (const db::ETooLong&) {
    sloupec.SetAsString(text);   // cut to the column
  }
  std::u32string znaky = sys::Utf8Decode(text);
  while (!znaky.empty() && znaky.back() == U' ') znaky.pop_back();
  const std::string jmeno = sys::Upper(fs::path(tabulka.TableName()).filename().string());
  if (!FOhlaseneSloupce.insert(jmeno + "/" + sys::Upper(sloupec.FieldName())).second) return;
  ui::Ui().Log("Text se nevešel do sloupce: tabulka " + jmeno + ", sloupec " + sloupec.FieldName() +
               " (" + std::to_string(sloupec.Size()) + " znaků), řádek " + radek + ", text \"" + text +
               "\" je uložen zkrácený na \"" + sys::Utf8Encode(znaky.substr(0, static_cast<std::size_t>(sloupec.Size()))) +
               "\".");
}

}  // namespace dozizi::stores::vuz
