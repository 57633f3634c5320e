// modul.cpp — the shared part of the VUZ data modules: folders, write sessions.
#include "stores/vuz/modul.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "common/rowid.h"
#include "common/souborytabulek.h"
#include "platform/db/restructure.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace dozizi::stores::vuz {

namespace fs = std::filesystem;

void AdresareZCesty(std::string_view text, fs::path& data, fs::path& zud) {
  const std::size_t rovno = text.find('=');
  const std::string cesta(rovno == std::string_view::npos ? text : text.substr(rovno + 1));
  const std::size_t lomitko = cesta.find_last_of("\\/");
  const std::string z = (lomitko == std::string::npos ? std::string() : cesta.substr(0, lomitko + 1)) + "ZUD";
  fs::path d = sys::NativePath(cesta);
  if (!d.has_filename() && d.has_relative_path()) d = d.parent_path();   // "…\zdroj\" is "…\zdroj"
  data = sys::FindNoCase(d);
  zud = sys::FindNoCase(sys::NativePath(z));
}

std::string VolneJmenoDatabaze(db::TSession& session, const std::string& zaklad) {
  std::string jmeno = zaklad;
  for (int n = 2; session.FindDatabase(jmeno); ++n) jmeno = zaklad + "_" + std::to_string(n);
  return jmeno;
}

namespace {

// The folders inside a store's folder (computed tables and reports, exports, the user's own) are not
// part of the tables a write session rewrites: the working folder holds only the files. After the
// working folder has taken the store's place, they move from the old folder into the new one. True
// when every one moved: the old folder may then go; else it stays, with what could not move.
bool PrestehujPodadresare(const fs::path& stary, const fs::path& novy) {
  bool vse = true;
  std::error_code ec;
  for (const auto& p : fs::directory_iterator(stary, ec)) {
    std::error_code ec2;
    if (!p.is_directory(ec2)) continue;   // a folder, or a link to one (the link moves)
    const fs::path kam = novy / p.path().filename();
    if (fs::exists(fs::symlink_status(kam, ec2))) {
      vse = false;
      continue;
    }
    fs::rename(p.path(), kam, ec2);
    if (ec2) vse = false;
  }
  return vse && !ec;
}

}  // namespace

std::unique_ptr<db::TTableLock> TModulVuz::ZamkniZdrojProCteni() const {
  return std::make_unique<db::TTableLock>(FAdresarZdroje, db::TLockMode::Shared);
}

void TModulVuz::ZalozPracovniAdresar() {
  std::error_code ec;
  fs::create_directories(FAdresarZdroje, ec);
  if (ec) throw EChybaZdroje("Nelze založit adresář \"" + FAdresarZdroje.string() + "\": " + ec.message());
  for (;;) {
    const fs::path kandidat = common::PrvniVolnyNazevAdresare(FAdresarZdroje);
    if (fs::create_directory(kandidat, ec)) {
      FPracovni = kandidat;
      break;
    }
    if (ec) throw EChybaZdroje("Nelze založit adresář \"" + kandidat.string() + "\": " + ec.message());
  }
  FOtisk = OtiskCile();
  common::ZkopirujObsahAdresare(FAdresarZdroje, FPracovni);
  // Lock files belong to their folder: the working folder makes its own.
  for (const auto& p : fs::directory_iterator(FPracovni, ec))
    if (p.path().extension() == ".lck") fs::remove(p.path(), ec);
  // A new store starts from an empty set of the module's layout.
  if (!fs::exists(sys::FindNoCase(FPracovni / "ODDELENI.DB"))) ZalozPrazdnouSadu(FPracovni);
}

void TModulVuz::OdstranPracovniAdresar() {
  if (FPracovni.empty()) return;
  std::error_code ec;
  fs::remove_all(FPracovni, ec);
  FPracovni.clear();
}

void TModulVuz::UklidNeuspesnehoOtevreni() {
  try {
    ZavriVse();
  } catch (...) {
  }
  OdstranPracovniAdresar();
  VratTabulkyZUD();
}

void TModulVuz::UkonciPriZaniku() noexcept {
  if (!FUkonceno && FRezim == TRezimOtevreni::Zapis) {
    try {
      Rollback();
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
  // The IDs reserved and not used go back (and this program forgets its reservations of the file).
  if (citace.Active()) {
    try {
      ZapisPosledniPouzitaID(citace);
    } catch (...) {
    }
  }
  for (db::TTable* t : DatoveTabulky()) {
    if (!t->Active()) continue;
    try {
      PostujKdyzEdituje(*t);
    } catch (...) {
      t->Cancel();
    }
    t->Close();
  }
  for (db::TTable* t : ZudTabulky())
    if (t->Active()) t->Close();
}

std::map<std::string, std::string> TModulVuz::OtiskCile() const {
  // Every file but the lock files, by inode, size and modification time: a file rewritten by another
  // program has a new inode (rewrites go through a new file), a file changed in place a new time.
  std::map<std::string, std::string> otisk;
  std::error_code ec;
  for (const auto& p : fs::directory_iterator(FAdresarZdroje, ec)) {
    if (!p.is_regular_file(ec) || p.path().extension() == ".lck") continue;
    struct stat st {};
    if (::stat(p.path().c_str(), &st) != 0) continue;
    otisk[p.path().filename().string()] = std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
                                          std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  }
  return otisk;
}

fs::path TModulVuz::AdresarTabulek() const { return FPracovni.empty() ? FAdresarZdroje : FPracovni; }

void TModulVuz::Commit() {
  if (FRezim != TRezimOtevreni::Zapis || FUkonceno) throw EChybaZdroje("Zdroj není otevřen pro zápis.");
  ZavriVse();
  // One commit at a time on a store: its folder is locked in the folder that holds it.
  const db::TTableLock zamek(FAdresarZdroje, db::TLockMode::Exclusive);
  if (OtiskCile() != FOtisk)
    throw EChybaZdroje("Data ve zdroji \"" + FAdresarZdroje.string() +
                       "\" mezitím změnil jiný program; změny nebyly uloženy.");
  // Swap the working folder in: one atomic exchange where the system offers it.
  const fs::path cil = FAdresarZdroje;
  std::error_code ec;
#ifdef SYS_renameat2
  if (::syscall(SYS_renameat2, AT_FDCWD, FPracovni.c_str(), AT_FDCWD, cil.c_str(), 2 /* RENAME_EXCHANGE */) == 0) {
    if (PrestehujPodadresare(FPracovni, cil)) fs::remove_all(FPracovni, ec);
    FPracovni.clear();
    ZahodZalohyZUD();
    FUkonceno = true;
    return;
  }
#endif
  fs::path stary = cil;
  stary += ".~" + std::to_string(::getpid());
  fs::rename(cil, stary, ec);
  if (ec) throw EChybaZdroje("Nelze nahradit zdroj \"" + cil.string() + "\": " + ec.message());
  fs::rename(FPracovni, cil, ec);
  if (ec) {
    std::error_code ec2;
    fs::rename(stary, cil, ec2);
    throw EChybaZdroje("Nelze nahradit zdroj \"" + cil.string() + "\": " + ec.message());
  }
  if (PrestehujPodadresare(stary, cil)) fs::remove_all(stary, ec);
  FPracovni.clear();
  ZahodZalohyZUD();
  FUkonceno = true;
}

void TModulVuz::UvolniPrectene() {
  for (db::TTable* t : DatoveTabulky()) t->ReleaseReadBack();
  for (db::TTable* t : ZudTabulky()) t->ReleaseReadBack();
}

void TModulVuz::Rollback() {
  try {
    ZavriVse();
  } catch (...) {
    OdstranPracovniAdresar();
    VratTabulkyZUD();
    FUkonceno = true;
    throw;
  }
  OdstranPracovniAdresar();
  VratTabulkyZUD();
  FUkonceno = true;
}

void TModulVuz::ChranTabulkuZUD(const std::string& soubor) {
  if (FRezim != TRezimOtevreni::Zapis || FUkonceno) return;
  const std::string kmen = fs::path(soubor).stem().string();
  for (const std::string& t : FChraneneTabulky)
    if (sys::SameTextAscii(t, kmen)) return;
  std::error_code ec;
  if (FZalohaZUD.empty()) {
    for (int n = 1;; ++n) {
      const fs::path kandidat = FAdresarZUD.parent_path() /
                                (FAdresarZUD.filename().string() + ".~" + std::to_string(::getpid()) + "~" + std::to_string(n));
      if (fs::create_directory(kandidat, ec)) {
        FZalohaZUD = kandidat;
        break;
      }
      if (ec) throw EChybaZdroje("Nelze založit adresář \"" + kandidat.string() + "\": " + ec.message());
    }
  }
  for (const char* pripona : {".DB", ".PX", ".MB"}) {
    const fs::path original = sys::FindNoCase(FAdresarZUD / (kmen + pripona));
    fs::path kopie;
    if (fs::exists(original, ec)) {
      kopie = FZalohaZUD / original.filename();
      fs::copy_file(original, kopie, fs::copy_options::overwrite_existing, ec);
      if (ec) throw EChybaZdroje("Nelze zálohovat \"" + original.string() + "\": " + ec.message());
    }
    FChraneneZUD.emplace_back(original, kopie);
  }
  FChraneneTabulky.push_back(kmen);
}

void TModulVuz::VratTabulkyZUD() {
  for (db::TTable* t : ZudTabulky())
    if (t->Active()) t->Close();
  std::error_code ec;
  for (const auto& [original, kopie] : FChraneneZUD) {
    if (kopie.empty()) {
      fs::remove(original, ec);   // the session created it
    } else {
      fs::rename(kopie, original, ec);
      if (ec) fs::copy_file(kopie, original, fs::copy_options::overwrite_existing, ec);
    }
  }
  ZahodZalohyZUD();
}

void TModulVuz::ZahodZalohyZUD() {
  std::error_code ec;
  if (!FZalohaZUD.empty()) fs::remove_all(FZalohaZUD, ec);
  FZalohaZUD.clear();
  FChraneneZUD.clear();
  FChraneneTabulky.clear();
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
  const fs::path soubor = tabulka.FilePath();
  std::vector<db::TTable*> otevrene;
  for (db::TTable* t : DatoveTabulky())
    if (t->Active() && t->FilePath() == soubor) otevrene.push_back(t);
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
    db::RestructureTable(FSession, soubor, zmeny);
  } catch (...) {
    znovu();
    throw;
  }
  znovu();
  return true;
}

}  // namespace dozizi::stores::vuz
