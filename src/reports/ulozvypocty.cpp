// ulozvypocty.cpp — the summary tables written through a working folder.
#include "reports/ulozvypocty.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <set>
#include <system_error>

#include "common/textychyb.h"
#include "forestunit/lesnicelek.h"
#include "platform/db/databaseerror.h"
#include "platform/db/fileswap.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablelock.h"
#include "platform/sys/files.h"
#include "platform/sys/ownfiles.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "reports/sestavy.h"
#include "stats/souhrnnamnozina.h"
#include "stats/vekovestupne.h"
#include "stores/store.h"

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

// Replaces the tables of vypocty by the files of the working folder in one swap of the data layer:
// every new file is first moved whole beside the old ones under a temporary name, then one commit
// record makes the renames a step that a killed program's successor finishes or undoes. Old companions
// of a written table that the new one lacks go with the same swap. Answers the tables placed.
std::vector<fs::path> VymenTabulky(const fs::path& pracovni, const fs::path& vypocty) {
  std::vector<fs::path> nove;
  for (const auto& e : fs::directory_iterator(pracovni))
    if (e.is_regular_file() && !JePomocny(e.path().filename().string())) nove.push_back(e.path());
  std::vector<fs::path> zapsane;
  if (nove.empty()) return zapsane;
  std::sort(nove.begin(), nove.end());
  const fs::path klic = KlicSady(vypocty);
  try {
    // Under the set's lock (which finishes or undoes a swap left half done) and with the temporary
    // files of killed runs gone.
    db::TTableLock zamek(klic, db::TLockMode::Exclusive);
    std::set<std::string> kmeny, jmena;
    for (const fs::path& n : nove) {
      if (JeSouborTabulky(n)) kmeny.insert(sys::LowerAscii(n.stem().string()));   // not a report's
      jmena.insert(n.filename().string());
      db::RemoveLeftTempFiles(vypocty / n.filename());
    }
    db::TFileSwap vymena(klic);
    for (const fs::path& n : nove) {
      const fs::path cil = vypocty / n.filename();
      const fs::path docasny = vymena.Add(cil);
      std::error_code ec;
      fs::rename(n, docasny, ec);
      if (ec) throw db::EDatabaseError("\"" + cil.string() + "\": " + ec.message());
      zapsane.push_back(cil);
    }
    for (const auto& e : fs::directory_iterator(vypocty)) {
      const fs::path& stary = e.path();
      const std::string jmeno = stary.filename().string();
      if (JePomocny(jmeno) || jmena.count(jmeno) > 0 || !JeSouborTabulky(stary)) continue;
      if (kmeny.count(sys::LowerAscii(stary.stem().string())) > 0) vymena.Delete(stary);
    }
    vymena.Commit();
  } catch (const db::EDatabaseError& e) {
    if (common::JePlnyDisk(e)) throw;   // told as a full disk by the caller
    throw stores::EChybaZdroje(std::string("Tabulky výpočtů nelze uložit do \"") + vypocty.string() + "\": " + e.what());
  }
  return zapsane;
}

}  // namespace

void ObnovTabulkyVypoctu(const std::string& zdrojNazev) {
  const fs::path vypocty = sys::NativePath(zdrojNazev) / "vypocty";
  const fs::path klic = KlicSady(vypocty);
  std::error_code ec;
  bool zbytky = fs::exists(db::CommitRecordOf(klic), ec);
  for (fs::directory_iterator it(vypocty, ec), konec; !zbytky && !ec && it != konec; it.increment(ec))
    zbytky = it->path().filename().string().rfind('~', 0) == 0;
  if (!zbytky) return;
  try {
    db::TTableLock zamek(klic, db::TLockMode::Exclusive);   // taking it finishes or undoes the swap
    for (const TTabulkaVypoctu& t : TabulkyVypoctu()) db::RemoveLeftTempFiles(vypocty / t.Soubor);
  } catch (const db::EDatabaseError& e) {
    if (e.Facts().Fault != db::TDbFault::SwapInDoubt) throw;
    // The record of a swap that cannot be read: the old and the new tables, and the copies of both, stay
    // for a person to choose from; no later run writes over them before.
    throw stores::EChybaZdroje(
        "Tabulky výpočtů v adresáři \"" + vypocty.string() + "\" jsou v nejistém stavu: jejich výměna byla přerušena "
        "a záznam o ní, \"" + db::CommitRecordOf(klic).filename().string() + "\", je poškozený, takže nelze poznat, "
        "které tabulky jsou staré a které nové. Všechny soubory zůstaly, jak byly: staré kopie tabulek mají jména "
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
  const fs::path vypocty = sys::NativePath(zdrojNazev) / "vypocty";
  const fs::path pracovni = sys::NativePath(zdrojNazev) / "vypocty.~zapis";
  std::error_code ec;
  // vypocty is made only when its tables go in: a run that fails or is stopped before leaves none
  // where there was none.
  const bool bylo = fs::is_directory(vypocty, ec);
  // Made here, it goes again with a failure, while it holds nothing of anybody else's.
  const sys::TMadeFolders noveVypocty(vypocty);
  // Nobody reads the working folder, and the swap that moves its tables into place syncs each of them
  // before its commit record: the tables go into it unsynced.
  std::optional<sys::TUnsyncedFolder> bezSynchronizace;
  try {
    if (zapisovat) {
      if (bylo) ObnovTabulkyVypoctu(zdrojNazev);   // a run that was killed while it replaced the tables
      fs::remove_all(pracovni, ec);                // left by a run that was killed
      fs::create_directories(pracovni);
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
    }
  } catch (...) {
    bezSynchronizace.reset();
    fs::remove_all(pracovni, ec);
    VyhodSelhaniZapisu(vypocty);
  }
  // Every table was written: they replace the tables of the last run, all at once.
  std::vector<fs::path> zapsane;
  if (zapisovat) {
    try {
      fs::create_directories(vypocty);
      zapsane = VymenTabulky(pracovni, vypocty);
    } catch (...) {
      bezSynchronizace.reset();
      fs::remove_all(pracovni, ec);
      noveVypocty.RemoveHighestOwn();
      VyhodSelhaniZapisu(vypocty);
    }
    bezSynchronizace.reset();
    fs::remove_all(pracovni, ec);
  }
  ui::Ui().ShowStatus("Výsledky uloženy ");
  std::sort(zapsane.begin(), zapsane.end());
  return zapsane;
}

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
  db::TSession& session = celek.Session();
  const TZapisSady zapis = [&](const TTabulkaVypoctu& t, const fs::path& cesta) {
    stats::TSouhrnnaMnozina* sada = celek.SadaVypoctu(t.Sada);
    if (sada == nullptr) return;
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
