// souborytabulek.cpp — folder and table file routines.
#include "common/souborytabulek.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "platform/sys/duvodsystemu.h"
#include "platform/sys/program.h"

namespace dozizi::common {

namespace fs = std::filesystem;

namespace {

// Does not return, so callers need no exit of their own after it. The text is the action, the
// quoted path and the system's reason.
[[noreturn]] void Chyba(const std::string& co, const fs::path& soubor, const std::error_code& ec) {
  throw ESouborTabulky(co + " \"" + soubor.string() + "\": " + sys::DuvodSystemu(ec));
}

// Renames `from` over `to`; across file systems, copies to a sibling of `to` first and renames that,
// so `to` is always either the old or the new file.
void PresunPres(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return;
  // Only a move between file systems goes on to copying; any other error is reported with both
  // files as they were.
  if (ec != std::errc::cross_device_link) Chyba("Nelze přejmenovat soubor", from, ec);
  fs::path docasny = to;
  docasny += ".~" + std::to_string(::getpid());
  fs::copy_file(from, docasny, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    // Called without ec on purpose: the code must still hold the reason of the failed copy for the
    // message below.
    fs::remove(docasny);
    Chyba("Nelze zkopírovat soubor", from, ec);
  }
  fs::rename(docasny, to, ec);
  if (ec) {
    fs::remove(docasny);
    Chyba("Nelze nahradit soubor", to, ec);
  }
  // The source goes last, once the new file stands under its final name, so the data exists in
  // full at every step.
  fs::remove(from, ec);
  if (ec) Chyba("Nelze smazat kopii", from, ec);
}

}  // namespace

// Copies regular files only and does not descend into folders. The target folder must exist, as
// copy_file creates none; files of the same name there are overwritten. The first failure stops
// the run, and files copied before it stay.
void ZkopirujObsahAdresare(const fs::path& zdroj, const fs::path& cil) {
  std::error_code ec;
  fs::directory_iterator it(zdroj, ec);
  if (ec) Chyba("Nelze číst adresář", zdroj, ec);
  for (const auto& polozka : it) {
    if (!polozka.is_regular_file(ec)) continue;
    const fs::path kam = cil / polozka.path().filename();
    fs::copy_file(polozka.path(), kam, fs::copy_options::overwrite_existing, ec);
    if (ec) Chyba("Nelze zkopírovat soubor", polozka.path(), ec);
  }
}

void SmazObsahAdresare(const fs::path& adresar) {
  std::error_code ec;
  fs::directory_iterator it(adresar, ec);
  if (ec) Chyba("Nelze číst adresář", adresar, ec);
  for (const auto& polozka : it) {
    // Subfolders stay with their content.
    if (polozka.is_directory(ec)) continue;
    // A false result without an error means the file was already gone, which is fine here.
    if (!fs::remove(polozka.path(), ec) && ec) Chyba("Nelze smazat soubor", polozka.path(), ec);
  }
}

// The plain name is never returned: for X it tries X(1), then X(2) and so on. Nothing is created
// or reserved, so the caller must create the folder before asking again.
fs::path PrvniVolnyNazevAdresare(const fs::path& nazev) {
  for (int n = 1;; ++n) {
    fs::path kandidat = nazev;
    kandidat += "(" + std::to_string(n) + ")";
    std::error_code ec;
    if (!fs::is_directory(kandidat, ec)) return kandidat;
  }
}

// Falls back to the .px name when neither spelling exists, so the result also serves as the target
// of a copy, and callers must test whether the file is there.
fs::path IndexTabulky(const fs::path& tabulka) {
  fs::path index = tabulka;
  index.replace_extension(".px");
  if (fs::exists(index)) return index;
  fs::path velka = tabulka;
  velka.replace_extension(".PX");
  return fs::exists(velka) ? velka : index;
}

fs::path ZkopirujTabulkuDoAdresareProgramu(const fs::path& tabulka) {
  // The counter separates calls within one process, also from several threads, and the process ID
  // separates programs. The first copy of POR.DB in process 1234 is named POR~1234~1.db.
  static std::atomic<unsigned> poradi{0};
  const std::string zaklad = tabulka.stem().string() + "~" + std::to_string(::getpid()) + "~" +
                             std::to_string(++poradi);
  const fs::path kopie = sys::ProgramFolder() / (zaklad + ".db");
  std::error_code ec;
  fs::copy_file(tabulka, kopie, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove(kopie);
    Chyba("Nelze zkopírovat tabulku", tabulka, ec);
  }
  // A table without an index is copied alone.
  const fs::path index = IndexTabulky(tabulka);
  if (fs::exists(index, ec)) {
    fs::copy_file(index, IndexTabulky(kopie), fs::copy_options::overwrite_existing, ec);
    if (ec) {
      // Both files go, so a failed call leaves no table without its index.
      fs::remove(kopie);
      fs::remove(IndexTabulky(kopie));
      Chyba("Nelze zkopírovat index", index, ec);
    }
  }
  return kopie;
}

// Counterpart of ZkopirujTabulkuDoAdresareProgramu: on success the copies are moved away, not
// duplicated, so `kopie` no longer exists afterwards.
void VratTabulkuZAdresareProgramu(const fs::path& tabulka, const fs::path& kopie) {
  const fs::path indexKopie = IndexTabulky(kopie);
  std::error_code ec;
  if (!fs::exists(kopie, ec)) throw ESouborTabulky("Kopie tabulky \"" + kopie.string() + "\" neexistuje.");
  // The index first: a table whose index failed to come back keeps its old table and old index.
  const bool sIndexem = fs::exists(indexKopie, ec);
  // Stays empty when there was no old index to save; the later steps use that as their test.
  fs::path zalohaIndexu;
  if (sIndexem) {
    const fs::path index = IndexTabulky(tabulka);
    if (fs::exists(index, ec)) {
      zalohaIndexu = index;
      zalohaIndexu += ".~old" + std::to_string(::getpid());
      // Copied rather than renamed, so the table keeps its index until the new one replaces it.
      fs::copy_file(index, zalohaIndexu, fs::copy_options::overwrite_existing, ec);
      if (ec) Chyba("Nelze zálohovat index", index, ec);
    }
    PresunPres(indexKopie, index);
  }
  try {
    PresunPres(kopie, tabulka);
  } catch (...) {
    // Put the old index back so that table and index still belong together.
    if (!zalohaIndexu.empty()) fs::rename(zalohaIndexu, IndexTabulky(tabulka), ec);
    // Passes on the original error; the restoring rename reports into ec so that it cannot replace
    // it.
    throw;
  }
  // The backup is needed until the table itself is in place. A failed removal is ignored, as the
  // table and index are already exchanged.
  if (!zalohaIndexu.empty()) fs::remove(zalohaIndexu, ec);
}

}  // namespace dozizi::common
