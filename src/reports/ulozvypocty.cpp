// ulozvypocty.cpp — the summary tables written through a working folder.
#include "reports/ulozvypocty.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "common/souborytabulek.h"
#include "common/textychyb.h"
#include "forestunit/lesnicelek.h"
#include "platform/db/databaseerror.h"
#include "platform/db/fileswap.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/duvodsystemu.h"
#include "platform/sys/files.h"
#include "platform/sys/ownfiles.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "reports/sestavy.h"
#include "stats/souhrnnamnozina.h"
#include "stats/vekovestupne.h"
#include "stores/store.h"
#include "stores/vuz/modul.h"

namespace dozizi::reports {

namespace fs = std::filesystem;

const std::vector<TTabulkaVypoctu>& TabulkyVypoctu() {
  static const std::vector<TTabulkaVypoctu> t = {
      {"LEtazStup1MN", "EtSt1.db", true, "Ukládám TbEtazStup1 ", "Ruším TbEtazStup1 "},
      {"LViceEtazStup1aMN", "VicEtSt1a.db", true, "Ukládám TbViceEtazStup1a ", "Ruším TbViceEtazStup1a "},
      {"LViceEtazStup2aMN", "VicEtSt2a.db", true, "Ukládám TbViceEtazStup2a ", "Ruším TbViceEtazStup2a "},
      {"LViceEtazStup3aMN", "VicEtSt3a.db", true, "Ukládám TbViceEtazStup3a ", "Ruším TbViceEtazStup3a "},
      {"LViceEtazStup4aMN", "VicEtSt4a.db", true, "Ukládám TbViceEtazStup4a ", "Ruším TbViceEtazStup4a "},
      {"LViceEtazStupVseMN", "VicEtStVse.db", true, "Ukládám TbViceEtazStupVse ", "Ruším TbViceEtazStupVse "},
      {"LSeznDrevinHmotnMN", "DrevHmot.db", true, "Ukládám TbSeznDrevinHmotn ", "Ruším TbSeznDrevinHmotn "},
      {"LZpusobZjZasobMN", "ZpZZasob.db", true, "Ukládám TbZpusobZjZasob ", "Ruším TbZpusobZjZasob "},
      {"LHoliny_vxyzMN", "Hol_vxyz.db", true, "Ukládám TbHoliny_vxyz ", "Ruším TbHoliny_vxyz "},
      {"LMytEtZakm6MN", "MytZakm6.db", true, "Ukládám TbMytEtZakm6 ", "Ruším TbMytEtZakm6 "},
      {"LVelkeTezbyMN", "VEL_TEZB.db", true, "Ukládám TbVelkeTezby ", "Ruším TbVelkeTezby "},
      {"LDuvodyTezbyVsechnyMN", "DUV_TEZBVse.db", true, "Ukládám TbDuvodyTezbyVse ", "Ruším TbDuvodyTezbyVse "},
      {"LDuvodyTezbyPod80letMN", "DUV_TEZBPod80.db", true, "Ukládám TbDuvodyTezbyPod80 ", "Ruším TbDuvodyTezbyPod80 "},
      {"LDuvodyTezbyVetsi1HaMN", "DUV_TEZB1ha.db", true, "Ukládám TbDuvodyTezby1ha ", "Ruším TbDuvodyTezby1ha "},
      {"LEtazeDleKtgHSMN", "EtKtgHS.db", true, "Ukládám TbEtazeDleKtgHS ", "Ruším TbEtazeDleKtgHS "},
      {"LEtazeDleReviruHSMN", "EtRevirHS.db", true, "Ukládám TbEtazeDleReviruHS ", "Ruším TbEtazeDleReviruHS "},
      {"LPlanovaneProrezavky", "Pror.db", true, "Ukládám TbPlanovaneProrezavky ", "Ruším TbPlanovaneProrezavky "},
      {"LPlanovaneProrezavkyNal1", "ProrNal.db", true, "Ukládám TbPlanovaneProrezavkyNal1 ",
       "Ruším TbPlanovaneProrezavkyNal1 "},
      {"LProbirkaDo40", "Do40.db", true, "Ukládám TbProbirkaDo40 ", "Ruším TbProbirkaDo40 "},
      {"LProbirkaDo40Nal1", "Do40Nal.db", true, "Ukládám TbProbirkaDo40Nal1 ", "Ruším TbProbirkaDo40Nal1 "},
      {"LProbirkaNad40", "Nad40.db", true, "Ukládám TbProbirkaNad40 ", "Ruším TbProbirkaNad40 "},
      {"LProbirkaNad40Nal1", "Nad40Nal.db", true, "Ukládám TbProbirkaNad40Nal1 ", "Ruším TbProbirkaNad40Nal1 "},
      {"LUkolyTezby", "UkolyTez.db", true, "Ukládám TbUkolyTezby ", "Ruším TbUkolyTezby "},
      {"LUkolyTV", "UkTV.db", true, "Ukládám TbUkolyTV ", "Ruším TbUkolyTV "},
      {"LUkolyTVDo40", "UkDo40.db", true, "Ukládám TbUkolyTVDo40 ", "Ruším TbUkolyTVDo40 "},
      {"LUkolyTVNad40", "UkNad40.db", true, "Ukládám TbUkolyTVNad40 ", "Ruším TbUkolyTVNad40 "},
      {"LUkolyProrez", "UkPror.db", true, "Ukládám TbUkolyProrez ", "Ruším TbUkolyProrez "},
      {"LKubikyTezbyDleDrevin", "KubTezDr.db", true, "Ukládám TBKubikyTezbyDleDrevin ", "Ruším TBKubikyTezbyDleDrevin "},
      {"PlochyLesnichTypuMN", "CHS_LT.db", false, "Ukládám CHS_LT.db ", "Ruším TbPlochyLesnichTypu "},
      {"PlochyDR_LoupaniMN", "Loupani.db", false, "Ukládám 101010.db ", "Ruším TbPlochyDR_Loupani "},
      {"PlochyOLHMN", "PlochyOLH.db", false, "Ukládám PlochOLH.db ", "Ruším TbPlochyOLH "},
      {"VybLHPKvetarMN", "VybLHPKvt.db", false, "Ukládám VybLHPKvt.db ", "Ruším TbVybLHPKvetar "},
      {"PlochyDR_ImiseMN", "PlDrImise.db", false, "Ukládám 9999.db ", "Ruším TbPlochyDR_Imise "},
      {"PlochyORP_FenKlasMN", "ORPFenKl.db", false, "Ukládám 8888.db ", "Ruším TbPlochyORP_FenKlas "},
      {"PlochyORP_KatParKodMN", "KatParKod.db", false, "Ukládám 7777.db ", "Ruším TbPlochyORP_KatParKod "},
      {"PlochyORP_SK_BzlJpOstMN", "SkBzlJpOst.db", false, "Ukládám 6666.db ", "Ruším TbPlochyORP_SK_BzlJpOst "},
      {"PlochyVychZasahMN", "PlVychZas.db", false, "Ukládám 5555.db ", "Ruším TbPlochyVychZasah "},
      {"PlochyAPocetJPRLMN", "PocJPRL.db", false, "Ukládám 4444.db ", "Ruším TbPlochyAPocetJPRL "},
      {"PlochyVEK_STMN", "plVek.db", false, "Ukládám 3333.db ", "Ruším TbPlochyVEK_ST "},
      {"PlochyObmytObnDobaMN", "ObmObnD.db", false, "Ukládám 3333.db ", "Ruším TbPlochyObmObnD "},
      {"PlochyZAl_DRUHMN", "plZAl_DR.db", false, "Ukládám 2222.db ", "Ruším TbPlochyZAl_DRUH "},
      {"PlochyLesnichTypuLomnarMN", "LT_LT.db", false, "Ukládám LT_LT.db ", "Ruším TbPlochyLesnichTypuLomnar "},
      {"PlochyTrofickychRadMN", "TROF.db", false, "Ukládám TROF.db ", "Ruším TbPlochyTrofickychRad "},
      {"PlochyCilHSzLTMN", "CilHSzLT.db", false, "Ukládám CilHSzLT.db ", "Ruším TbPlochyCilHSzLT "},
      {"PlochyCilHSzHSMN", "CilHSzHS.db", false, "Ukládám CilHSzHS.db ", "Ruším TbPlochyCilHSzHS "},
      {"PlochyLvsMN", "Lvs.db", false, "Ukládám Lvs.db ", "Ruším TbPlochyLVS "},
      {"PlochyPloMN", "PLO.db", false, "Ukládám PLO.db ", "Ruším TbPlochyPLO "},
      {"OddeleniPoOrgUrovnichMN", "OddOrgUr.db", true, "Ukládám OddOrgUr.db ", "Ruším TbOddeleniPoOrgUrovnich "},
      {"PorostyPoKategoriichBzlJpMN", "PorKtgBzJ.db", true, "Ukládám PorKtgBzJ.db ", "Ruším TbPorostyPoKategoriichBzlJp "},
      {"PorostyPoKategoriichMN", "PorPoKtg.db", true, "Ukládám PorPoKtg.db ", "Ruším TbPorostyPoKategoriichBzlJp "},
      {"PrirustyPoHS_ZvlSt_KtgMN", "Prirusty.db", true, "Ukládám prirPoHs.db ", "Ruším TbPrirustyPoHS_ZvlSt_Ktg "},
      {"PlochyOchrPrirMN", "PlOchrPrir.db", true, "Ukládám PlOchrPrir.db ", "Ruším TbPlOchrPrir "},
      {"SkupinyOchrPrirMN", "SkOchrPrir.db", true, "Ukládám SkOchrPrir.db ", "Ruším TbSkOchrPrir "},
  };
  return t;
}

namespace {

// The name the set of tables is swapped under: its commit record is "tabulky.commit" in vypocty, its
// lock a range of the folder's lock file.
fs::path KlicSady(const fs::path& vypocty) { return vypocty / "tabulky"; }

// Files a table write leaves beside the table that are not part of it: locks, commit records and
// temporary files.
bool JePomocny(const std::string& jmeno) {
  auto konci = [&](const std::string& k) {
    return jmeno.size() >= k.size() && jmeno.compare(jmeno.size() - k.size(), k.size(), k) == 0;
  };
  return jmeno.empty() || jmeno[0] == '~' || konci(".lck") || konci(".commit");
}

// A companion of a Paradox table (its main file, index, memo, secondary indexes, validity checks).
bool JeSouborTabulky(const fs::path& soubor) {
  const std::string e = sys::LowerAscii(soubor.extension().string());
  if (e == ".db" || e == ".px" || e == ".mb" || e == ".val" || e == ".tv" || e == ".fam") return true;
  return e.size() == 4 && (e[1] == 'x' || e[1] == 'y') && std::isxdigit(static_cast<unsigned char>(e[2])) &&
         std::isxdigit(static_cast<unsigned char>(e[3]));
}

// The working folder beside vypocty, and the name the old vypocty takes on a file system that cannot
// exchange two folders' names: fixed, since one run of a store works at a time (its lock, below), and
// whatever a killed run left under them is settled by the next one.
constexpr const char* kPracovni = ".~zapis";
constexpr const char* kStary = ".~stary";

// vypocty as its set is put in place: the folder itself where the name is a link to one.
fs::path CilVypoctu(const fs::path& vypocty) {
  std::error_code ec;
  if (!fs::is_symlink(vypocty, ec)) return vypocty;
  const fs::path cil = fs::weakly_canonical(vypocty, ec);
  return ec ? vypocty : cil;
}
fs::path Sourozenec(const fs::path& cil, const char* pripona) {
  return cil.parent_path() / (cil.filename().string() + pripona);
}

// The lock of the runs of a store (in the store's folder): one at a time.
fs::path KlicBehu(const fs::path& zdroj) { return zdroj / "vypocty"; }

// A step of the swap, for the tests that kill or pause a run there.
void Krok(const char* krok) {
  db::PassCommitStep(krok);
  db::PauseAtLockStep(krok);
}

// What a killed run left beside vypocty: its working folder goes (an unfinished set, or the old set it
// had already exchanged for the new one), and an old vypocty it had moved aside comes back wherever the
// name holds nothing (the run was killed before the new one took its place; a person may have made an
// empty vypocty since). The old vypocty goes only beside the new set, which holds every name it held
// (its tables replaced, everything else taken over); beside a vypocty that lacks any of them (one a person
// made and filled) it stays under a name no run removes, and the user is told where.
void UklidPozustatky(const fs::path& cil) {
  std::error_code ec;
  const fs::path stary = Sourozenec(cil, kStary);
  if (fs::exists(fs::symlink_status(stary, ec)) && !sys::TakeNameBack(stary, cil)) {
    if (sys::HoldsNothing(cil)) {
      fs::rename(stary, cil, ec);   // once more, for the system's reason
      if (ec) throw stores::EChybaZdroje("Adresář výpočtů \"" + cil.string() + "\" nelze obnovit z \"" + stary.string() +
                                         "\": " + sys::DuvodSystemu(ec));
      fs::remove_all(Sourozenec(cil, kPracovni), ec);
      return;
    }
    bool prevzato = true;
    for (fs::directory_iterator it(stary, ec), konec; prevzato && !ec && it != konec; it.increment(ec)) {
      std::error_code ec2;
      const std::string jmeno = it->path().filename().string();
      prevzato = JePomocny(jmeno) || fs::exists(fs::symlink_status(sys::FindNoCase(cil / jmeno), ec2));
    }
    if (prevzato && !ec) {
      fs::remove_all(stary, ec);
    } else {
      const fs::path odlozene = common::PrvniVolnyNazevAdresare(cil);
      fs::rename(stary, odlozene, ec);
      const fs::path kde = ec ? stary : odlozene;
      ui::Ui().Log("Program, který ukládal tabulky výpočtů do \"" + cil.string() +
                   "\", skončil uprostřed ukládání a adresář tohoto jména mezitím vznikl znovu; staré výpočty zůstaly "
                   "v adresáři \"" + kde.string() + "\".");
    }
  }
  fs::remove_all(Sourozenec(cil, kPracovni), ec);
}

// The errors of a hard link that say no second name of that file can be made here (another user's
// file where the system keeps hard links to their owners, a file system without them), not a failure.
bool BezDruhehoJmena(int chyba) {
  return chyba == EPERM || chyba == EACCES || chyba == EXDEV || chyba == EOPNOTSUPP || chyba == ENOSYS ||
         chyba == EMLINK;
}

// The entries of the old vypocty a new set does not replace: every one but a file of the name of a new
// one (in any letter case), the companions of a table the new set holds, the folder's lock file and the
// temporary files of programs that no longer run. Anything else of such a name (a folder) is not this
// program's to drop: the save is refused naming it.
class TNahrazene {
 public:
  TNahrazene(const fs::path& stare, const std::vector<std::string>& nove) : FStare(stare) {
    for (const std::string& n : nove) {
      FJmena.insert(sys::LowerAscii(n));
      if (JeSouborTabulky(n)) FKmeny.insert(sys::LowerAscii(fs::path(n).stem().string()));
    }
  }
  // True for a file the new set replaces or that is left out; false for what stays.
  bool Nahrazeny(const fs::path& p) const {
    std::error_code ec;
    const bool soubor = !fs::is_directory(fs::symlink_status(p, ec));
    const bool jmeno = FJmena.count(sys::LowerAscii(p.filename().string())) > 0 ||
                       (JeSouborTabulky(p) && FKmeny.count(sys::LowerAscii(p.stem().string())) > 0);
    if (!soubor && jmeno)
      throw stores::EChybaZdroje("Tabulky výpočtů nelze uložit do \"" + FStare.string() + "\": na místě souboru \"" +
                                 p.filename().string() +
                                 "\" je adresář, který program nenahradí. Přesuňte ho jinam a výpočty uložte znovu.");
    if (!soubor) return false;
    if (jmeno || p.filename() == db::kFolderLockFile) return true;
    const std::optional<db::TTempName> t = db::ReadTempName(p);
    return t && t->OwnerEnded;
  }

 private:
  fs::path FStare;
  std::set<std::string> FJmena, FKmeny;
};

// Gives the new set in `nove` every entry of the old vypocty that it does not replace (TNahrazene), as a
// second name of the same file, subfolders with all they hold, each folder and link with its owner,
// group and rights: the reports and tables of sets not written, the user's own files, the files of
// colleagues. Nothing is ever copied. Answers the names it took over or left out, each with the
// identity of the file taken over (0 for what it left out, and for folders and links); nothing when an
// entry cannot be taken over so (no second name can be made of a file, a folder or link cannot be
// given its owner, group or rights): the set then goes into the old folder itself.
std::optional<std::map<std::string, ino_t>> PrevezmiOstatni(const fs::path& stare, const fs::path& nove,
                                                            const TNahrazene& nahrazene) {
  std::map<std::string, ino_t> prevzate;
  const std::function<bool(const fs::path&, const fs::path&)> prevezmi = [&](const fs::path& z, const fs::path& kam) {
    std::error_code ec;
    const fs::file_status stav = fs::symlink_status(z, ec);
    if (fs::is_directory(stav)) {
      fs::create_directory(kam);
      if (!sys::TakeOwnerAndRights(z, kam, true)) return false;
      for (const auto& e : fs::directory_iterator(z))
        if (!prevezmi(e.path(), kam / e.path().filename())) return false;
      return sys::TakeOwnerAndRights(z, kam);
    }
    if (fs::is_symlink(stav)) {
      fs::copy_symlink(z, kam);
      return sys::TakeOwnerAndRights(z, kam);
    }
    if (::link(z.c_str(), kam.c_str()) == 0) return true;
    const int chyba = errno;
    if (BezDruhehoJmena(chyba)) return false;
    throw fs::filesystem_error("Nelze vytvořit odkaz", z, kam, std::error_code(chyba, std::system_category()));
  };
  for (const auto& e : fs::directory_iterator(stare)) {
    const std::string jmeno = e.path().filename().string();
    prevzate[jmeno] = 0;
    if (nahrazene.Nahrazeny(e.path())) continue;
    if (!prevezmi(e.path(), nove / jmeno)) return std::nullopt;
    struct stat st {}, kopie {};
    if (::lstat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::lstat((nove / jmeno).c_str(), &kopie) == 0 &&
        kopie.st_ino == st.st_ino)
      prevzate[jmeno] = st.st_ino;
  }
  return prevzate;
}

// Puts the run's files (`nove`, in the working folder) into the old vypocty itself, where the folder
// cannot be put in place whole without changing what others keep in it: they replace the files of their
// names, and the companions of the tables they replace go, in one swap through a commit record
// ("tabulky.commit") under the lock of the set, which a run killed in it leaves for the next one to
// finish or undo (ObnovTabulkyVypoctu). Everything else in the folder stays as it is.
void VlozDoVypoctu(const fs::path& pracovni, const fs::path& cil, const std::vector<std::string>& nove,
                   const TNahrazene& nahrazene) {
  db::TFileSwap vymena(KlicSady(cil));
  std::set<std::string> cile;
  for (const std::string& n : nove) {
    // A file of the name in another letter case is replaced under its own name.
    const fs::path cilovy = sys::FindNoCase(cil / n);
    fs::rename(pracovni / n, vymena.Add(cilovy));
    cile.insert(cilovy.filename().string());
  }
  for (const auto& e : fs::directory_iterator(cil)) {
    const std::string jmeno = e.path().filename().string();
    if (cile.count(jmeno) > 0 || JePomocny(jmeno) || !nahrazene.Nahrazeny(e.path())) continue;
    vymena.Delete(e.path());
  }
  vymena.Commit();
}

// Puts the working folder, which holds the whole new set, in place of vypocty in one step: the two
// folders exchange their names, so that a program reading vypocty finds the old set or the new one,
// whole, at every moment, and a run killed at any moment leaves one of them there and nothing of its
// own inside. Where the file system cannot exchange two names, the old vypocty is moved aside just
// before the working folder takes its name (a reader can then find none for that moment; a run killed
// between the two gets its old set back from the next run). Where the new folder cannot keep the old
// one's owner, group and rights, or what others keep in it (PrevezmiOstatni), the run's files go into
// the old folder instead (VlozDoVypoctu). Answers the new files placed.
std::vector<fs::path> VymenVypocty(const fs::path& pracovni, const fs::path& cil) {
  std::vector<fs::path> zapsane;
  std::vector<std::string> jmena;
  for (const auto& e : fs::directory_iterator(pracovni)) {
    if (JePomocny(e.path().filename().string())) continue;
    zapsane.push_back(cil / e.path().filename());
    jmena.push_back(e.path().filename().string());
  }
  std::error_code ec;
  const bool bylo = fs::exists(fs::symlink_status(cil, ec));
  std::map<std::string, ino_t> prevzate;
  if (bylo) {
    Krok("take the other files of vypocty over");
    const TNahrazene nahrazene(cil, jmena);
    std::optional<std::map<std::string, ino_t>> ostatni = PrevezmiOstatni(cil, pracovni, nahrazene);
    // A vypocty the runner may not write, whose every file has its second name, still takes the new
    // folder, the runner's own.
    if (!ostatni || (!sys::TakeOwnerAndRights(cil, pracovni) && ::access(cil.c_str(), W_OK) == 0)) {
      VlozDoVypoctu(pracovni, cil, jmena, nahrazene);
      fs::remove_all(pracovni, ec);
      return zapsane;
    }
    prevzate = std::move(*ostatni);
  }
  // Nobody read the new set's files before: they reach the disk now, then the folder that holds them.
  for (const auto& e : fs::directory_iterator(pracovni)) {
    if (!e.is_regular_file(ec) || prevzate.count(e.path().filename().string()) > 0) continue;
    if (!sys::SyncToDisk(e.path())) throw sys::EFileWriteError("Nelze zapsat soubor \"" + e.path().string() + "\".",
                                                              std::error_code(errno, std::system_category()));
  }
  sys::SyncToDisk(pracovni);
  Krok("exchange the summary folders");
  if (!bylo) {
    fs::rename(pracovni, cil);
  } else if (!sys::ExchangeNames(pracovni, cil)) {
    const fs::path stary = Sourozenec(cil, kStary);
    fs::rename(cil, stary);
    Krok("move the old summary folder aside");
    fs::rename(pracovni, cil, ec);
    if (ec) {
      std::error_code ec2;
      fs::rename(stary, cil, ec2);
      throw fs::filesystem_error("Nelze přejmenovat adresář", pracovni, cil, ec);
    }
    fs::rename(stary, pracovni, ec);
  }
  sys::SyncToDisk(cil.parent_path());
  // The old set has the working folder's name now. A file another program made in it, or put in place
  // of a file taken over, after its entries were taken over comes over too; then the old set goes.
  Krok("remove the old summary folder");
  // The new set is in place: what fails from now on is told, and the run is done.
  if (bylo && fs::is_directory(pracovni, ec)) {
    std::error_code vypis;
    fs::directory_iterator it(pracovni, vypis);
    for (const fs::directory_iterator konec; !vypis && it != konec; it.increment(vypis)) {
      const std::string jmeno = it->path().filename().string();
      const auto p = prevzate.find(jmeno);
      struct stat st {};
      std::error_code ec2;
      const bool novy = p == prevzate.end() ? !fs::exists(fs::symlink_status(cil / jmeno, ec2))
                                            : p->second != 0 && ::lstat(it->path().c_str(), &st) == 0 && st.st_ino != p->second;
      if (!novy || jmeno == db::kFolderLockFile) continue;
      fs::rename(it->path(), cil / jmeno, ec2);
    }
    // A folder not listed whole may still hold a file another program put there: it stays.
    if (vypis)
      ui::Ui().Log("Tabulky výpočtů jsou uloženy v \"" + cil.string() + "\", ale složku \"" + pracovni.string() +
                   "\" s jejich starou sadou nešlo přečíst celou (" + sys::DuvodSystemu(vypis) +
                   "): zůstala vedle a uklidí ji další výpočet souhrnů.");
    else
      fs::remove_all(pracovni, ec);
  }
  return zapsane;
}

}  // namespace

void ObnovTabulkyVypoctu(const std::string& zdrojNazev) {
  const fs::path zdroj = sys::NativePath(zdrojNazev);
  const fs::path vypocty = zdroj / "vypocty";
  std::error_code ec;
  if (!fs::is_directory(zdroj, ec)) return;
  const fs::path cil = CilVypoctu(vypocty);
  bool zbytky = fs::exists(fs::symlink_status(Sourozenec(cil, kStary), ec)) ||
                fs::exists(fs::symlink_status(Sourozenec(cil, kPracovni), ec)) || fs::exists(db::CommitRecordOf(KlicSady(vypocty)), ec);
  for (fs::directory_iterator it(vypocty, ec), konec; !zbytky && !ec && it != konec; it.increment(ec))
    zbytky = it->path().filename().string().rfind('~', 0) == 0;
  if (!zbytky) return;
  const db::TTableLock beh(KlicBehu(zdroj), db::TLockMode::Exclusive);   // no run works meanwhile
  UklidPozustatky(cil);
  if (!fs::is_directory(vypocty, ec)) return;
  // A swap of single tables that a program of an earlier version left inside vypocty.
  try {
    db::TTableLock zamek(KlicSady(vypocty), db::TLockMode::Exclusive);   // taking it finishes or undoes the swap
    for (const TTabulkaVypoctu& t : TabulkyVypoctu()) db::RemoveLeftTempFiles(vypocty / t.Soubor);
  } catch (const db::EDatabaseError& e) {
    if (e.Facts().Fault != db::TDbFault::SwapInDoubt) throw;
    // The record of a swap that cannot be read: the old and the new tables, and the copies of both, stay
    // for a person to choose from; no later run writes over them before.
    throw stores::EChybaZdroje(
        "Tabulky výpočtů v adresáři \"" + vypocty.string() + "\" jsou v nejistém stavu: jejich výměna byla přerušena "
        "a záznam o ní, \"" + db::CommitRecordOf(KlicSady(vypocty)).filename().string() + "\", je poškozený, takže nelze "
        "poznat, které tabulky jsou staré a které nové. Všechny soubory zůstaly, jak byly: staré kopie tabulek mají jména "
        "\"~….old\", nové \"~….tmp\". Ponechte platné soubory (nebo adresář obnovte ze zálohy), záznam smažte a "
        "výpočty uložte znovu; do té doby se tabulky výpočtů neuloží.");
  }
}

namespace {

// A failure of a run that writes the tables: a full disk is told naming vypocty (never the working
// folder or a table's file), the failure itself kept as its details.
[[noreturn]] void VyhodSelhaniZapisu(const fs::path& vypocty) {
  try {
    throw;
  } catch (const std::exception& e) {
    if (!common::JePlnyDisk(e)) throw;
    std::throw_with_nested(stores::EChybaZdroje(common::TextPlnehoDisku(vypocty / "tabulky")));
  }
}

}  // namespace

std::vector<fs::path> UlozVypocty(TDruhZdrojeVypoctu druh, const std::string& zdrojNazev, const TZapisSady& zapis,
                                  const TMeziKrok& normalita, const TDoplnek& doplnek) {
  ui::Ui().ShowStatus("Vytvářím TbOddeleniPoOrgUrovnich ");
  const bool zapisovat = druh != TDruhZdrojeVypoctu::Jiny;
  const fs::path zdroj = sys::NativePath(zdrojNazev);
  const fs::path vypocty = zdroj / "vypocty";
  std::error_code ec;
  // One run of the store writes at a time (a summary command holds it already, from the computation on).
  std::optional<db::TTableLock> beh;
  if (zapisovat && fs::is_directory(zdroj, ec)) beh.emplace(KlicBehu(zdroj), db::TLockMode::Exclusive);
  const fs::path cil = CilVypoctu(vypocty);
  const fs::path pracovni = Sourozenec(cil, kPracovni);
  // Folders made for the working folder go again with a failure, while they hold nothing of anybody
  // else's.
  const sys::TMadeFolders nove(pracovni);
  // Nobody reads the working folder, and the exchange that puts it in place of vypocty syncs its files
  // just before: the tables go into it unsynced. vypocty is made only when its tables go in: a run that
  // fails or is stopped before leaves none where there was none.
  std::optional<sys::TUnsyncedFolder> bezSynchronizace;
  std::vector<fs::path> zapsane;
  try {
    if (zapisovat) {
      ObnovTabulkyVypoctu(zdrojNazev);   // what a killed run left
      fs::remove_all(pracovni, ec);
      sys::CreateSharedFolders(pracovni);
      // The old folder's group and rights from the start, so that the tables are made the group's too.
      if (fs::is_directory(fs::symlink_status(cil, ec))) sys::TakeOwnerAndRights(cil, pracovni, true);
      bezSynchronizace.emplace(pracovni);
      db::PauseAtLockStep("write the summary tables");
    }
    const std::vector<TTabulkaVypoctu>& tabulky = TabulkyVypoctu();
    for (std::size_t i = 0; i < tabulky.size(); ++i) {
      const TTabulkaVypoctu& t = tabulky[i];
      if (i == 38 && normalita) normalita();
      ui::Ui().ShowStatus(t.Pred);
      if (zapisovat && (t.Vuz97 || druh == TDruhZdrojeVypoctu::Vuz98)) zapis(t, pracovni / t.Soubor);
      ui::Ui().ShowStatus(t.Po);
      KontrolaZastaveni();
    }
    if (zapisovat) {
      if (doplnek) doplnek(pracovni);
      db::PauseAtLockStep("swap the summary tables in");
      KontrolaZastaveni();
      bezSynchronizace.reset();
      zapsane = VymenVypocty(pracovni, cil);
    }
  } catch (...) {
    bezSynchronizace.reset();
    // Before the exchange the working folder holds the unfinished set; after it, the old one.
    fs::remove_all(pracovni, ec);
    nove.RemoveHighestOwn();
    VyhodSelhaniZapisu(vypocty);
  }
  ui::Ui().ShowStatus("Výsledky uloženy ");
  std::sort(zapsane.begin(), zapsane.end());
  return zapsane;
}

TDrzeniVypoctu::TDrzeniVypoctu(const fs::path& zdroj) {
  fs::path data, zud;
  stores::vuz::AdresareZCesty("PATH=" + zdroj.string(), data, zud);
  // In this order, as a write session takes what it shares with a run (the code lists first, the store
  // at its commit): nobody holds one of them while waiting for another that the other side holds.
  try {
    FCiselniky = std::make_unique<stores::vuz::TDrzeniZUD>(zud, stores::vuz::TDrzeniZUD::TStrana::Cteni, zdroj);
  } catch (const ui::EPrikazPrerusen&) {
    throw ui::EPrikazPrerusen("Souhrnné tabulky zdroje \"" + zdroj.string() + "\" teď nelze spočítat: jiný program "
                              "zapisuje číselníky v adresáři \"" + zud.string() + "\". Příkaz byl ukončen; spusťte ho "
                              "znovu, až ten program skončí.");
  }
  FData = std::make_unique<db::TTableLock>(zdroj, db::TLockMode::Shared);
  try {
    FBeh = std::make_unique<db::TTableLock>(KlicBehu(zdroj), db::TLockMode::Exclusive);
  } catch (const ui::EPrikazPrerusen&) {
    throw ui::EPrikazPrerusen("Souhrnné tabulky zdroje \"" + zdroj.string() + "\" právě počítá a ukládá jiný program. "
                              "Příkaz byl ukončen; spusťte ho znovu, až ten program skončí.");
  }
}

TDrzeniVypoctu::~TDrzeniVypoctu() = default;

TDruhZdrojeVypoctu DruhZdrojeVypoctu(forestunit::TLesniCelek& celek) {
  const std::string jak = celek.JakBudeNacten();
  if (jak == forestunit::kNactenVuz97) return TDruhZdrojeVypoctu::Vuz97;
  if (jak == forestunit::kNactenVuz98) return TDruhZdrojeVypoctu::Vuz98;
  return TDruhZdrojeVypoctu::Jiny;
}

std::vector<std::string> SadyTabulek(TDruhZdrojeVypoctu druh) {
  std::vector<std::string> sady;
  if (druh == TDruhZdrojeVypoctu::Jiny) return sady;
  for (const TTabulkaVypoctu& t : TabulkyVypoctu())
    if (t.Vuz97 || druh == TDruhZdrojeVypoctu::Vuz98) sady.emplace_back(t.Sada);
  return sady;
}

std::vector<fs::path> UlozVypocty(forestunit::TLesniCelek& celek, const TDoplnek& doplnek) {
  // The folder of the source comes from the unit's data module: reading the module makes it.
  const TDruhZdrojeVypoctu druh = DruhZdrojeVypoctu(celek);
  if (druh == TDruhZdrojeVypoctu::Vuz98) celek.LOvr98();
  if (druh == TDruhZdrojeVypoctu::Vuz97) celek.LOvr();
  const std::string zdrojNazev = druh == TDruhZdrojeVypoctu::Jiny ? std::string() : celek.GetZdrojNazev();
  const TZapisSady zapis = [&](const TTabulkaVypoctu& t, const fs::path& cesta) {
    stats::TSouhrnnaMnozina* sada = celek.SadaVypoctu(t.Sada);
    if (sada == nullptr) return;
    // A session of the table's own: it lets go of the working folder (its lock file) with the table,
    // so that nothing of the data layer's goes into vypocty with the tables.
    db::TSession session;
    db::TTable tabulka(session);
    tabulka.SetTableName(cesta.string());
    sada->DoTabulky(tabulka);
  };
  const TMeziKrok normalita = [&] {
    celek.PlochyObmytObnDobaMN()->DoplnNormalituDoPlochyVEK_ST(*celek.PlochyVEK_STMN());
  };
  return UlozVypocty(druh, zdrojNazev, zapis, normalita, doplnek);
}

}  // namespace dozizi::reports
