// slozkanastaveni.cpp — the content of the settings folder at first start, as data (slozkanastaveni.h).
#include "common/slozkanastaveni.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "common/thinning.h"
#include "platform/db/table.h"
#include "platform/sys/files.h"
#include "platform/sys/ownfiles.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace dozizi::common {

namespace {

namespace fs = std::filesystem;
using Pole = std::vector<std::string>;

// The columns of the exchange-standard data files, group by group, in the order a file holds them.
const Pole kJednotka = {"LHC_KOD",   "LHC_NAZ",  "LHP_OD",   "LHP_DO",   "ETAT_TV",    "ETAT_TO", "ETAT",
                        "ETAT_TVYB", "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_VUZ", "LHP_VUZ",   "TEZ_PROC", "NOR_PAS",
                        "LHC_PN_PRO", "LHC_IND", "LHC_MAX",  "LHP_LIC",  "LHP_Z_LIC", "MVYCH_DO40"};
// Part of every file list except the LHC one, directly after kJednotka.
const Pole kOddDil = {"ODD", "DIL"};
const Pole kPorost = {"POR",        "SDR_POR",   "MAJ_KOD",  "MAJ_NAZ", "MAJ_DRUH", "ORG_UROVEN", "KATEGORIE",
                      "KAT_SPEC",   "PAS_OHR",   "LES_OBL",  "ZVL_STATUT", "OLH_LIC", "OLH",      "POR_TEXT"};
const Pole kSkupina = {"PSK",    "PSK_P0", "PSK_V",    "PSK_P", "KVAL_P", "KAT_PAR_KOD", "KU_KOD",  "KU_NAZ",
                       "LES_URAD", "SLT",  "LT",       "TER_TYP", "PRIB_VZD", "HOSP_ZP", "DAN",     "PSK_TEXT"};
const Pole kEtaz = {"ETAZ",      "ETAZ_PS",  "ETAZ_PP",    "HS",       "OBMYTI",  "OBN_DOBA", "POC_OBNOVY", "PROC_HS",
                    "MZD",       "VEK",      "ZAKM",       "M_TEZ_PROC", "ODVOZ_TEZ", "M_Z_ZASOBY", "HOSP_TV", "PRO_P",
                    "PRO_NAL",   "PRO_POC",  "TV_P",       "TV_NAL",   "TV_POC",  "TO_P",     "TO_NAL",     "TO_DUVOD",
                    "TO_ZPUSOB", "TVYB_P",   "TVYB_NAL",   "ZAL_DRUH", "ZAL_P",   "ZAL_DR",   "ZAL_DR_P"};
const Pole kDrevina = {"DR_ZKR",   "DR_KOD",    "DR_PUVOD",   "ZAST",    "VYSKA", "TLOUSTKA", "BON_A",   "BON_R",
                       "GEN_KLAS", "VYB_STR",   "DR_ZAS_TAB", "DR_ZAS_HA", "DR_ZAS_CEL", "DR_KVAL", "IMISE", "HMOT",
                       "DR_TV",    "DR_TO",     "DR_TVYB",    "POSKOZ_D", "POSKOZ_R", "PROC_SOUS"};
const Pole kBezlesi = {"BZL",   "KU_KOD", "KU_NAZ",      "LES_URAD", "BZL_P0",  "BZL_V",
                       "BZL_P", "KVAL_P", "KAT_PAR_KOD", "BZL_VYUZ", "BZL_DRUH"};
const Pole kJinyPozemek = {"JP",    "JP_PUPFL", "KU_KOD", "KU_NAZ", "LES_URAD",
                           "JP_P0", "JP_V",     "JP_P",   "KVAL_P", "KAT_PAR_KOD"};
// Kept apart from kJinyPozemek because the CPJ list joins that group with kCastParcely, which
// brings its own DRUH_POZ. Merged into one group, the CPJ list would name DRUH_POZ twice.
const Pole kJinyPozemekJP = {"DRUH_POZ", "JP_VYUZ", "JP_DRUH"};   // in JP.FST only
const Pole kOstatni = {"OST",   "KU_KOD", "KU_NAZ",      "LES_URAD", "OST_P0",  "OST_V",
                       "OST_P", "KVAL_P", "KAT_PAR_KOD", "DRUH_POZ", "OST_VYUZ"};
const Pole kCastParcely = {"PAR_SKU_KN", "PAR_CIS", "PAR_POD", "PAR_DIL", "CP_P0",
                           "CP_CAST",    "PAR_P0",  "PAR_V",   "DRUH_POZ"};

// Appends the groups in argument order and keeps duplicates, since the position of an item in a
// file list matters; only the export list removes repeats. The pointers must refer to groups that
// are already constructed, so the lists may be built only after this file's constants are
// initialised.
Pole Spoj(std::initializer_list<const Pole*> skupiny) {
  Pole out;
  for (const Pole* s : skupiny) out.insert(out.end(), s->begin(), s->end());
  return out;
}

const char* const kExportniSekce = "PolozkyStandardu_ExportDoStandardu";

// CR LF lines of an ini file: a comment, then the sections.
std::string TextIni(const std::string& komentar, const std::vector<TSekcePolozek>& sekce) {
  // The comment must be a single line, because only its start gets the semicolon. A section S with
  // the items A and B comes out as an empty line, [S], 1=A and 2=B.
  std::string out = "; " + komentar + "\r\n";
  for (const TSekcePolozek& s : sekce) {
    out += "\r\n[" + s.Sekce + "]\r\n";
    // Keys start at 1 in each section, hence i + 1. Inserting an item in the middle of a list
    // renumbers those after it.
    for (std::size_t i = 0; i < s.Polozky.size(); ++i) out += std::to_string(i + 1) + "=" + s.Polozky[i] + "\r\n";
  }
  return out;
}

// The lookup ignores letter case, so a user's VUZ.INI counts as vuz.ini and no second file appears
// beside it on a case-sensitive file system.
bool Existuje(const fs::path& soubor) {
  std::error_code ec;
  return fs::exists(sys::FindNoCase(soubor), ec);
}

// Writes the bytes through a sibling temporary file of this process, so that a failed write, or two
// copies of the program starting at once, leave no half file.
void ZapisSoubor(const fs::path& soubor, const std::string& bajty) {
  // Lies in the folder of the target, so the rename below stays within one file system. For
  // process 1234 and vuz.ini the name is vuz.ini.~1234.tmp.
  const fs::path docasny = soubor.string() + ".~" + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(docasny, std::ios::binary | std::ios::trunc);
    out.write(bajty.data(), static_cast<std::streamsize>(bajty.size()));
    // Closing before the test matters: buffered bytes may reach the disk only now, so a full disk
    // can first show here. An open that failed earlier also leaves the stream in a failed state,
    // so one test covers opening, writing and closing.
    out.close();
    if (!out) {
      // A separate error code that is never looked at: if the removal fails too, the caller still
      // gets the write error.
      std::error_code ec;
      fs::remove(docasny, ec);
      throw fs::filesystem_error("cannot write", docasny, std::make_error_code(std::errc::io_error));
    }
  }
  sys::LikeFileReplaced(docasny, soubor);
  // The target name appears only here, once all bytes are written and the stream is closed. The
  // steps before it work on the temporary name, and the file is noted as the program's own after
  // it has its final name.
  fs::rename(docasny, soubor);
  sys::NoteOwnFile(soubor);
}

// The width counts for text fields only; the two numeric helpers below pass 0.
db::TFieldDef Text(const char* jmeno, int sirka) { return {jmeno, db::TFieldType::Alpha, sirka, 0}; }
db::TFieldDef Male(const char* jmeno) { return {jmeno, db::TFieldType::Short, 0, 0}; }
db::TFieldDef Cislo(const char* jmeno) { return {jmeno, db::TFieldType::Number, 0, 0}; }

// A code list of a code and its description.
TTabulkaCiselniku KodPopis(const char* soubor, db::TFieldDef kod, int sirkaPopisu) {
  // The code is the whole key and there are no rows, so the list starts empty. Lists with more
  // fields, a longer key or rows of their own are spelled out in Tabulky instead.
  return {soubor, {std::move(kod), Text("POPIS", sirkaPopisu)}, 1, {}};
}

// Builds the definitions only and touches no file; ZapisTabulkuKdyzChybi turns each one into a
// table. In each entry the key fields must come first, because the key is given as a count of
// leading fields.
std::vector<TTabulkaCiselniku> Tabulky() {
  std::vector<TTabulkaCiselniku> t;
  // The decision types: the document kinds and type numbers of the newer numbering, to which the
  // decisions of the older form convert (their descriptions are the user's).
  t.push_back({"CisDokum.DB",
               {Text("Typ_Dokum", 2), Text("Kod", 5), Text("Popis", 40)},
               2,
               {{"O", "3"}, {"P", "10"}, {"P", "13"}, {"P", "9"}, {"R", "13"}, {"R", "17"}, {"R", "6"}}});
  // The species: the abbreviations of the program's species table; the national codes and names are
  // the user's.
  TTabulkaCiselniku drev{"CIS_DREV.DB",
                         {Text("CKOD", 3), Text("POPIS_CS", 30), Male("NKOD"), Text("POPIS_INT", 30),
                          Male("CISLO_SLHP"), Text("POP_NEMEC", 30), Text("KOD_NEM", 4)},
                         1,
                         {}};
  // Positions in the species table run from 1 to kPocetDrevinProbirky inclusive.
  for (int i = 1; i <= kPocetDrevinProbirky; ++i) {
    // Copied into a string of its own so that trailing blanks can be cut. Otherwise a padded "XY "
    // and a plain "XY" would count as two codes.
    std::string z(DrevinaProbirkyNaPozici(i).zkratka);
    while (!z.empty() && z.back() == ' ') z.pop_back();
    // A row with a single value fills CKOD only; the other six fields stay empty for the user.
    drev.Radky.push_back({z});
  }
  // Sorting brings equal rows together, which std::unique needs since it drops only neighbouring
  // repeats. CKOD is the whole primary key, so each abbreviation may occur in one row only.
  std::sort(drev.Radky.begin(), drev.Radky.end());
  drev.Radky.erase(std::unique(drev.Radky.begin(), drev.Radky.end()), drev.Radky.end());
  t.push_back(std::move(drev));
  // The lists written into the exchange standard's code-list files and looked up by the imports.
  t.push_back(KodPopis("DRUH_POZ.DB", Male("Kod"), 30));
  t.push_back(KodPopis("DRUH_VLA.DB", Male("Kod"), 40));
  t.push_back(KodPopis("Druh_Zal.db", Male("Kod"), 40));
  t.push_back(KodPopis("Duv_Tezb.db", Male("Kod"), 40));
  t.push_back(KodPopis("Gen_Klas.db", Text("Kod", 1), 40));
  t.push_back(KodPopis("tvar.db", Text("Kod", 1), 15));
  t.push_back(KodPopis("Zpusob.db", Cislo("Kod"), 15));
  // Written out because a second code, KOD_ST, stands between the key and the description, which
  // KodPopis cannot express. Imise99.db has the same layout.
  t.push_back({"Imise.db", {Text("Kod", 2), Text("KOD_ST", 2), Text("POPIS", 40)}, 1, {}});
  t.push_back({"Imise99.db", {Text("Kod", 2), Text("KOD_ST", 2), Text("POPIS", 40)}, 1, {}});
  t.push_back({"Kategori.db", {Text("Kod", 3), Text("POPIS", 45), Text("KATEGOR", 19)}, 1, {}});
  t.push_back(KodPopis("Kval_P.db", Male("Kod"), 40));
  t.push_back(KodPopis("Cis_LeOb.db", Text("Kod", 3), 40));
  t.push_back(KodPopis("CisLeOb99.db", Text("Kod", 3), 40));
  t.push_back(KodPopis("CIS_LDU.DB", Male("Kod"), 30));
  t.push_back(KodPopis("Cis_nale.db", Male("KOD"), 30));
  t.push_back(KodPopis("CIS_PAOH.DB", Text("Kod", 1), 30));
  t.push_back(KodPopis("PUVOD_DR.DB", Male("Kod"), 40));
  t.push_back(KodPopis("Cis_Posk.DB", Male("KOD"), 30));
  t.push_back(KodPopis("Cis_SLT.db", Text("KOD", 2), 30));
  t.push_back({"CIS_TETY.DB", {Male("Kod"), Text("POPIS", 30), Text("SKLON", 20), Text("CHARAKTER", 40)}, 1, {}});
  t.push_back(KodPopis("ZVL_STAT.DB", Male("Kod"), 40));
  t.push_back(KodPopis("Cis_Bezl.db", Text("KOD", 3), 40));
  t.push_back(KodPopis("Cis_Jine.db", Text("KOD", 3), 40));
  t.push_back(KodPopis("Zp_TEZBY.db", Text("KOD", 3), 40));
  t.push_back(KodPopis("CIS_ZJZ.DB", Male("Kod"), 30));
  t.push_back(KodPopis("ODV_TEZ.db", Text("KOD", 1), 40));
  // The national list of cadastral territories (six-digit codes), which names the areas (KU_NAZ).
  t.push_back(KodPopis("KU6.DB", {"Kod", db::TFieldType::Long, 0, 0}, 60));
  return t;
}

}  // namespace

// Built at the first call and kept until the program ends, so callers may hold the reference. The
// order is part of the contract: ExportniSeznamPolozek takes the LHC list by its index 4, so a
// section inserted before it means changing that index as well.
const std::vector<TSekcePolozek>& SeznamyPolozekSouboru() {
  static const std::vector<TSekcePolozek> seznamy = {
      {"PolozkyStandarduPP_FST", Spoj({&kJednotka, &kOddDil, &kPorost, &kSkupina, &kEtaz, &kDrevina})},
      {"PolozkyStandarduBZL_FST", Spoj({&kJednotka, &kOddDil, &kPorost, &kBezlesi})},
      {"PolozkyStandarduJP_FST", Spoj({&kJednotka, &kOddDil, &kPorost, &kJinyPozemek, &kJinyPozemekJP})},
      {"PolozkyStandarduOST_FST", Spoj({&kJednotka, &kOddDil, &kPorost, &kOstatni})},
      {"PolozkyStandarduLHC_FST", kJednotka},
      {"PolozkyStandarduCPP_FST", Spoj({&kJednotka, &kOddDil, &kPorost, &kSkupina, &kCastParcely})},
      {"PolozkyStandarduCPB_FST", Spoj({&kJednotka, &kOddDil, &kPorost, &kBezlesi, &kCastParcely})},
      {"PolozkyStandarduCPJ_FST", Spoj({&kJednotka, &kOddDil, &kPorost, &kJinyPozemek, &kCastParcely})},
  };
  return seznamy;
}

// Walks the file lists in the order 4, 0, 1, 2, 3, 5, 6, 7 and takes an item only when it is not
// yet in the result, so each keeps the place where it was first met. DRUH_POZ, for example, stands
// in JP, OST and the three CP lists and is placed among the JP items. The linear search is enough
// for lists this short, which are joined once per program run.
const TSekcePolozek& ExportniSeznamPolozek() {
  static const TSekcePolozek seznam = [] {
    TSekcePolozek s{kExportniSekce, {}};
    const auto& f = SeznamyPolozekSouboru();
    // LHC first, then the others in their order.
    std::vector<const TSekcePolozek*> poradi = {&f[4]};
    // Skips index 4, which already heads the order.
    for (std::size_t i = 0; i < f.size(); ++i)
      if (i != 4) poradi.push_back(&f[i]);
    for (const TSekcePolozek* sekce : poradi)
      for (const std::string& p : sekce->Polozky)
        if (std::find(s.Polozky.begin(), s.Polozky.end(), p) == s.Polozky.end()) s.Polozky.push_back(p);
    return s;
  }();
  return seznam;
}

const std::vector<TTabulkaCiselniku>& TabulkyCiselnikuPrvnihoSpusteni() {
  static const std::vector<TTabulkaCiselniku> tabulky = Tabulky();
  return tabulky;
}

// The existence test comes before anything is created, so for a file that is there neither it nor
// its folder is touched. The parent folder is made first because the temporary file is written
// into it.
bool ZapisIniKdyzChybi(const fs::path& soubor, const std::vector<TSekcePolozek>& sekce) {
  if (Existuje(soubor)) return false;
  sys::CreateSharedFolders(soubor.parent_path());
  const std::string komentar =
      "Položky exportu do standardu IS HÚL. Soubor založil program; jeho úpravy program nepřepisuje.";
  // The text is put together in UTF-8 and converted as a whole just before writing. Section and
  // item names are plain ASCII, so only the accented letters of the comment change their bytes.
  ZapisSoubor(soubor, sys::FromUtf8(TextIni(komentar, sekce), sys::TCodePage::Cp1250));
  return true;
}

// The definition must be complete before CreateTable, which makes the file from the fields and the
// key count; only then can the table be opened and filled. Rows are posted one by one, so two rows
// with the same key would collide at Post.
bool ZapisTabulkuKdyzChybi(db::TSession& session, const fs::path& slozka, const TTabulkaCiselniku& tabulka) {
  if (Existuje(slozka / tabulka.Soubor)) return false;
  sys::CreateSharedFolders(slozka);
  db::TTable t(session);
  t.SetDatabaseName(slozka.string());
  t.SetTableName(tabulka.Soubor);
  t.FieldDefs = tabulka.Pole;
  t.PrimaryKeyFields = tabulka.KlicovychPoli;
  t.CreateTable();
  t.Open();
  for (const auto& radek : tabulka.Radky) {
    t.Append();
    // Runs over the values of the row, not the fields of the table, so a row may be shorter than
    // the layout but not longer. Value i goes to field i: {"O", "3"} of CisDokum.DB sets Typ_Dokum
    // and Kod and leaves Popis empty.
    for (std::size_t i = 0; i < radek.size(); ++i)
      if (!radek[i].empty()) t.Fields(static_cast<int>(i)).SetAsString(radek[i]);
    t.Post();
  }
  t.Close();
  return true;
}

// Each file is checked on its own, so a start that was cut short by an exception is completed by
// the next one for the files not yet there. The result lists only what this call created, tables
// first, then vuz.ini and ZUR.INI.
std::vector<fs::path> DoplnSlozkuNastaveni(db::TSession& session, const fs::path& slozka) {
  std::vector<fs::path> vytvorene;
  // Resolved once without regard to case, so an existing CISELNIK folder is used and the returned
  // paths carry its real name.
  const fs::path ciselnik = sys::FindNoCase(slozka / "ciselnik");
  for (const TTabulkaCiselniku& t : TabulkyCiselnikuPrvnihoSpusteni())
    if (ZapisTabulkuKdyzChybi(session, ciselnik, t)) vytvorene.push_back(ciselnik / t.Soubor);
  if (ZapisIniKdyzChybi(slozka / "vuz.ini", SeznamyPolozekSouboru())) vytvorene.push_back(slozka / "vuz.ini");
  // A copy, because the shared list must stay at eight sections for vuz.ini; ZUR.INI gets the
  // export list as its ninth.
  std::vector<TSekcePolozek> zur = SeznamyPolozekSouboru();
  zur.push_back(ExportniSeznamPolozek());
  if (ZapisIniKdyzChybi(slozka / "ZUR.INI", zur)) vytvorene.push_back(slozka / "ZUR.INI");
  return vytvorene;
}

// The braces make a list of one section, so the file holds the export list alone.
bool DoplnZudIni(const fs::path& slozkaZud) { return ZapisIniKdyzChybi(slozkaZud / "ZUD.INI", {ExportniSeznamPolozek()}); }

}  // namespace dozizi::common
