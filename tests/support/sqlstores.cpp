/*
 * Creates the IDC and DUZ table sets in a test database, fills them with sample rows, sets up ODBC
 * sources and dumps SQLite files as text. Both schema functions send their tables through Tabulka,
 * which obeys file-wide switches: leave out types, leave out keys, or just list the integer
 * columns. Guards put the switches back, and as they are plain globals, schemas must be made one
 * at a time. The listing mode feeds DoplnNulyCisel, which ZapisJednotkuIDC runs after its inserts,
 * so the columns to be zeroed follow the schema text.
 */
#include "support/sqlstores.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace dozizi::test {

namespace {

// Whether the tables being made declare no column types, and no key (the schema's choices).
bool gBezTypu = false;
bool gBezKlice = false;

// The column list with only the names of the columns: "A integer, B varchar(5)" gives "A, B".
std::string BezTypu(const std::string& sloupce) {
  // Splits at commas, so a type in the column lists must not contain one: "decimal(10,2)" would
  // come out as two columns.
  std::string out;
  for (std::size_t od = 0; od < sloupce.size();) {
    std::size_t konec = sloupce.find(',', od);
    if (konec == std::string::npos) konec = sloupce.size();
    std::size_t a = sloupce.find_first_not_of(' ', od);
    std::size_t b = sloupce.find(' ', a);
    // The blank found may belong to a later column, or there may be none when the name has no
    // type. The name then ends at the comma or at the end of the list.
    if (b == std::string::npos || b > konec) b = konec;
    out += (out.empty() ? "" : ", ") + sloupce.substr(a, b - a);
    od = konec + 1;
  }
  return out;
}

// Where the tables being made are only listed (their integer columns gathered), not made.
std::vector<std::string>* gCeleSloupce = nullptr;

// Makes one table, or, while gCeleSloupce is set, just notes its integer columns and returns
// without touching `d`. Columns must be written as "NAME type" with a comma between them, as both
// ways read this text.
void Tabulka(db::TSqlDatabase& d, const std::string& jmeno, const std::string& sloupce, const std::string& klic) {
  if (gCeleSloupce) {
    for (std::size_t od = 0; od < sloupce.size();) {
      std::size_t konec = sloupce.find(',', od);
      if (konec == std::string::npos) konec = sloupce.size();
      const std::size_t a = sloupce.find_first_not_of(' ', od);
      const std::size_t b = sloupce.find(' ', a);
      // The type must be exactly "integer": "DR_ID integer" in DREVINA adds "DREVINA.DR_ID", while
      // real, date and varchar columns are passed over.
      if (b < konec && sloupce.substr(b + 1, konec - b - 1) == "integer")
        gCeleSloupce->push_back(jmeno + "." + sloupce.substr(a, b - a));
      od = konec + 1;
    }
    return;
  }
  // T_ODD normally becomes "(LHC_ID integer, ODD integer, primary key (LHC_ID, ODD))", and with
  // both switches on "(LHC_ID, ODD)", which SQLite accepts.
  d.Execute("create table " + jmeno + " (" + (gBezTypu ? BezTypu(sloupce) : sloupce) +
            (gBezKlice ? std::string() : ", primary key (" + klic + ")") + ")");
}

}  // namespace

// The switches must be set before the first Tabulka call, since that is where they are read.
void VytvorSchemaIDC(db::TSqlDatabase& d, TTypySloupcu typy, TKliceTabulek klice) {
  gBezTypu = typy == TTypySloupcu::Zadne;
  gBezKlice = klice == TKliceTabulek::Zadne;
  // Clears the switches on every way out, also when a create statement throws. Otherwise the next
  // schema would be made without types or keys unasked.
  struct TZpet {
    ~TZpet() { gBezTypu = gBezKlice = false; }
  } zpet;
  // The tables from POROST to PARC_PL_JP begin with these six columns, and their primary keys
  // begin with the same six. The text ends without a comma, so what is added must start with one.
  const std::string kPor = "LHC_KOD integer, LHC_KOD_ID integer, ODD integer, ODD_ID integer, DIL varchar(5), POR varchar(5)";
  const std::string kPorKlic = "LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR";
  Tabulka(d, "LHC",
          "LHC_KOD integer, LHC_KOD_ID integer, LHP_OD date, LHP_DO date, LHC_NAZ varchar(40), KAVR_KOD varchar(10), "
          "ETAT_TO integer, ETAT_TC integer, NAHRANO date, PUVOD_DAT varchar(10)",
          "LHC_KOD, LHC_KOD_ID");
  Tabulka(d, "MAJETEK", "LHC_KOD integer, LHC_KOD_ID integer, MAJ_KOD integer, MAJ_DRUH integer, MAJ_NAZ varchar(40)",
          "LHC_KOD, LHC_KOD_ID, MAJ_KOD");
  Tabulka(d, "POROST",
          kPor + ", MAJ_KOD integer, LES_OBL varchar(5), PAS_OHR varchar(5), OLH varchar(10), OR_UR1_KOD integer, "
                 "OR_UR2_KOD integer, OR_UR3_KOD integer, HIST_ROZD varchar(5), SDR_POR varchar(5), POR_TEXT varchar(2000), "
                 "HIST_LHC integer, HIST_LHPOD date, KATEG_ST varchar(5), DRUH_UZIV_ST integer, TER_SK_POR_ST varchar(5)",
          kPorKlic);
  Tabulka(d, "PREKRYV", kPor + ", KATEG_URC integer, KATEGORIE varchar(5)", kPorKlic + ", KATEGORIE");
  Tabulka(d, "POROST_SKUP",
          kPor + ", PSK varchar(10), KVAL_P integer, LES_URAD integer, SLT varchar(5), TER_TYP integer, PSK_P0 real, "
                 "PSK_V real, PSK_P real, LT varchar(5), PRIB_VZD integer, PSK_TEXT varchar(2000)",
          kPorKlic + ", PSK");
  Tabulka(d, "PS_V_KU", kPor + ", PSK varchar(10), KU_KOD integer", kPorKlic + ", PSK, KU_KOD");
  // Two more key columns, shared by ETAZ, DREVINA, SKODY and DREV_ZALES.
  const std::string kEt = kPor + ", PSK varchar(10), ETAZ varchar(5)";
  const std::string kEtKlic = kPorKlic + ", PSK, ETAZ";
  Tabulka(d, "ETAZ",
          kEt + ", HOSP_TV varchar(5), ETAZ_PS real, ETAZ_PP real, VEK integer, ZAKM integer, HS integer, OBMYTI integer, "
                "OBN_DOBA integer, PRO_P real, PRO_NAL varchar(5), PRO_POC integer, TV_P real, TV_NAL varchar(5), "
                "TV_POC integer, TO_P real, TO_DUVOD real, TO_NAL varchar(5), TVYB_P real, TVYB_NAL varchar(5), "
                "ZP_TEZ_ST integer, TER_TYP_ST integer, NALEH_ST integer",
          kEtKlic);
  // DR_ID is not in the key, so with keys declared two rows of one ETAZ with the same DR_ZKR
  // collide even when their DR_ID differs. In T_DREVIN the key goes on with PROC_SOUS, and such
  // rows can stand together there.
  Tabulka(d, "DREVINA",
          kEt + ", DR_ZKR varchar(5), DR_ID integer, DR_PUVOD varchar(5), IMISE varchar(5), GEN_KLAS varchar(5), "
                "VYB_STR integer, ZAST integer, VYSKA integer, TLOUSTKA integer, BON_R integer, BON_A integer, "
                "DR_ZAS_HA integer, DR_ZAS_CEL integer, DR_KVAL varchar(5), DR_TV integer, DR_TO integer, "
                "PODIL_TN integer, OBJ_SOUSI integer, PROC_SOUSI integer",
          kEtKlic + ", DR_ZKR");
  Tabulka(d, "SKODY",
          kEt + ", DR_ZKR varchar(5), DR_ID integer, POSKOZ_D integer, POSKOZ_R integer, POSKOZ_ST integer",
          kEtKlic + ", DR_ZKR, POSKOZ_D");
  Tabulka(d, "DREV_ZALES",
          kEt + ", ZAL_ID integer, ZAL_DR varchar(5), ZAL_DRUH real, ZAL_P real, ZAL_DR_P integer", kEtKlic + ", ZAL_DR");
  Tabulka(d, "BEZLESI",
          kPor + ", BZL integer, BZL_ID integer, KVAL_P integer, KU_KOD integer, BZL_P0 real, BZL_V real, BZL_P real, "
                 "BZL_DRUH varchar(5), BZL_VYUZ varchar(100)",
          kPorKlic + ", BZL, BZL_ID");
  // MAJ_KOD belongs to the key, so one JP may have several rows that differ in it.
  Tabulka(d, "JINE_POZ",
          kPor + ", JP integer, JP_ID integer, KU_KOD integer, MAJ_KOD integer, KVAL_P integer, DRUH_POZ real, "
                 "LES_URAD integer, JP_P0 real, JP_V real, JP_P real, JP_DRUH varchar(5), JP_VYUZ varchar(100)",
          kPorKlic + ", JP, JP_ID, MAJ_KOD");
  Tabulka(d, "PARC_PL_JP",
          kPor + ", JP integer, JP_ID integer, MAJ_KOD integer, PAR_SKU_KN integer, PAR_CIS integer, PAR_POD integer, "
                 "PAR_DIL integer",
          kPorKlic + ", JP, JP_ID, MAJ_KOD, PAR_SKU_KN, PAR_CIS, PAR_POD, PAR_DIL");
  Tabulka(d, "TER_TYPY", "TER_TYP integer, TER_NAZ varchar(40)", "TER_TYP");
}

// Column types are declared in both cases. The DUZ tables stay empty, while IDC gets its TER_TYPY
// rows.
void VytvorDatabazi(db::TSqlDatabase& d, bool duz, TKliceTabulek klice) {
  if (duz) {
    VytvorSchemaDUZ(d, TTypySloupcu::Deklarovane, klice);
    return;
  }
  VytvorSchemaIDC(d, TTypySloupcu::Deklarovane, klice);
  // Ten rows, 0 to 9, with TER_NAZ left null.
  for (int t = 0; t < 10; ++t) d.Execute("insert into TER_TYPY (TER_TYP) values (?)", {db::TValue(std::int64_t{t})});
}

// Works like VytvorSchemaIDC, with the same switches and the same kind of guard.
void VytvorSchemaDUZ(db::TSqlDatabase& d, TTypySloupcu typy, TKliceTabulek klice) {
  gBezTypu = typy == TTypySloupcu::Zadne;
  gBezKlice = klice == TKliceTabulek::Zadne;
  struct TZpet {
    ~TZpet() { gBezTypu = gBezKlice = false; }
  } zpet;
  Tabulka(d, "T_LHC", "LHC_KOD integer, LHC_ID integer, LHP_OD date, LHP_DO date, LHC_NAZ varchar(40)", "LHC_KOD, LHC_ID");
  Tabulka(d, "T_ODD", "LHC_ID integer, ODD integer", "LHC_ID, ODD");
  Tabulka(d, "T_DIL", "LHC_ID integer, ODD integer, DIL varchar(5)", "LHC_ID, ODD, DIL");
  // Here MAJ_KOD is part of the common columns and of the common key.
  const std::string kPor = "LHC_ID integer, ODD integer, DIL varchar(5), POR varchar(5), MAJ_KOD integer";
  const std::string kPorKlic = "LHC_ID, ODD, DIL, POR, MAJ_KOD";
  // The key is written out without MAJ_KOD, so T_POR holds one row for a POR, while the tables
  // that use kPorKlic can hold one for each MAJ_KOD.
  Tabulka(d, "T_POR",
          kPor + ", ORG_UR1 integer, ORG_UR2 integer, ORG_UR3 integer, PAS_OHR varchar(5), LES_OBL varchar(5), "
                 "SDR_POR varchar(5), OLH integer, POR_TEXT varchar(2000), HIST_ROZD varchar(5), HIST_LHC integer, "
                 "HIST_LHPOD date",
          "LHC_ID, ODD, DIL, POR");
  Tabulka(d, "T_KATEG", kPor + ", PORADI integer, KATEGORIE varchar(5), KAT_SPEC integer", kPorKlic + ", KATEGORIE");
  Tabulka(d, "T_ZVS", kPor + ", ZVL_STATUT integer", kPorKlic + ", ZVL_STATUT");
  Tabulka(d, "T_PSK",
          kPor + ", PSK varchar(10), PSK_P0 real, PSK_V real, PSK_P real, KVAL_P integer, LES_URAD integer, "
                 "SLT varchar(5), LT varchar(5), TER_TYP integer, PRIB_VZD integer, HOSP_ZP integer, "
                 "PSK_TEXT varchar(2000), KU_KOD integer",
          kPorKlic + ", PSK");
  const std::string kEt = kPor + ", PSK varchar(10), ETAZ varchar(5)";
  const std::string kEtKlic = kPorKlic + ", PSK, ETAZ";
  Tabulka(d, "T_ETAZ",
          kEt + ", ETAZ_PS real, ETAZ_PP real, HS integer, OBMYTI integer, OBN_DOBA integer, POC_OBNOVY integer, "
                "MZD integer, VEK integer, ZAKM integer, HOSP_TV varchar(5), M_Z_ZASOBY integer, PRO_P real, "
                "PRO_NAL real, PRO_POC integer, TV_P real, TV_NAL real, TV_POC integer, TO_P real, TO_NAL real, "
                "TO_DUVOD real, TO_ZPUSOB real, TVYB_P real, TVYB_NAL real, ZAL_DRUH varchar(5), ZAL_P real, "
                "M_TEZ_PROC integer, ODVOZ_TEZ varchar(5)",
          kEtKlic);
  Tabulka(d, "T_DREVIN",
          kEt + ", DR_ZKR varchar(5), PROC_SOUS integer, DR_PUVOD varchar(5), ZDR_REP varchar(5), ZAST integer, "
                "VYSKA integer, TLOUSTKA integer, BON_R integer, BON_A integer, GEN_KLAS varchar(5), VYB_STR integer, "
                "DR_ZAS_HA integer, DR_ZAS_CEL integer, DR_CBP integer, DR_CPP integer, DR_PMP integer, HMOT real, "
                "IMISE varchar(5), DR_KVAL varchar(5), DR_TV integer, DR_TO integer, DR_TVYB integer, "
                "DR_ZAS_TAB integer, HK integer",
          kEtKlic + ", DR_ZKR, PROC_SOUS");
  Tabulka(d, "T_POSKOZ", kEt + ", DR_ZKR varchar(5), PROC_SOUS integer, POSKOZ_D integer, POSKOZ_R integer",
          kEtKlic + ", DR_ZKR, PROC_SOUS, POSKOZ_D");
  Tabulka(d, "T_ZAL_DR", kEt + ", ZAL_DR varchar(5), ZAL_DR_P integer", kEtKlic + ", ZAL_DR");
  Tabulka(d, "T_BZL",
          kPor + ", BZL integer, KU_KOD integer, LES_URAD integer, BZL_P0 real, BZL_V real, BZL_P real, KVAL_P integer, "
                 "BZL_VYUZ varchar(100), BZL_DRUH varchar(5)",
          kPorKlic + ", BZL");
  Tabulka(d, "T_JP",
          kPor + ", JP integer, KU_KOD integer, LES_URAD integer, JP_P0 real, JP_V real, JP_P real, KVAL_P integer, "
                 "JP_VYUZ varchar(100), JP_DRUH varchar(5)",
          kPorKlic + ", JP");
}

namespace {

// Runs a schema function in listing mode. The database handed over is never connected, which works
// because Tabulka returns before using it. The function passed in must therefore do nothing with
// `d` but call Tabulka; VytvorDatabazi, with its inserts, would not fit.
template <class F>
std::vector<std::string> CeleSloupceSchematu(F schema) {
  std::vector<std::string> out;
  gCeleSloupce = &out;
  // Takes the pointer back before `out` goes away, also after an exception. Otherwise later
  // Tabulka calls would write into a dead vector and make no tables.
  struct TZpet {
    ~TZpet() { gCeleSloupce = nullptr; }
  } zpet;
  db::TSqlDatabase nic;
  schema(nic);
  return out;
}

}  // namespace

// Entries have the form "TABLE.COLUMN", in the order of the schema. A new integer column appears
// here without further work.
std::vector<std::string> CeleSloupceSchematuIDC() {
  return CeleSloupceSchematu([](db::TSqlDatabase& d) { VytvorSchemaIDC(d); });
}

std::vector<std::string> CeleSloupceSchematuDUZ() {
  return CeleSloupceSchematu([](db::TSqlDatabase& d) { VytvorSchemaDUZ(d); });
}

// `hodnoty` is pasted into the statement as SQL text, so texts must come with their quotes and
// dates as DatumJakoLiteral gives them.
void VlozDleZapisu(db::TSqlDatabase& d, const std::string& insert, const std::string& hodnoty) {
  std::string radek = insert;
  // "INSERT INTO " has 12 characters and "ZUR." has 4, so "INSERT INTO ZUR.LHC" becomes "INSERT
  // INTO LHC". The prefix is matched in capitals and at the very start; other statements go
  // through as they are.
  if (radek.rfind("INSERT INTO ZUR.", 0) == 0) radek.erase(12, 4);
  d.Execute(radek + "\nVALUES      (" + hodnoty + ")");
}

// Turns day.month.year into a quoted literal with the month as a Czech abbreviation: "5. 3.2020"
// gives '05-BŘE-2020'. The result is ready to be pasted into SQL, so "null" comes back without
// quotes.
std::string DatumJakoLiteral(const std::string& den) {
  const auto t1 = den.find('.');
  const auto t2 = t1 == std::string::npos ? std::string::npos : den.find('.', t1 + 1);
  // Fewer than two dots, the empty text included, means no date.
  if (t2 == std::string::npos) return "null";
  auto bezMezer = [](std::string s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += c;
    return out;
  };
  std::string d = bezMezer(den.substr(0, t1));
  if (d.size() == 1) d = "0" + d;
  // Blanks around the month are dropped first. There must be digits left, because stoi throws
  // without them.
  const int m = std::stoi(bezMezer(den.substr(t1 + 1, t2 - t1 - 1)));
  static const std::vector<std::string> mesice = {"LED", "ÚNO", "BŘE", "DUB", "KVĚ", "ČER",
                                                  "ČVC", "SRP", "ZÁŘ", "ŘÍJ", "LIS", "PRO"};
  // Checked before the table is indexed; month 0 or 13 gives null.
  if (m < 1 || m > 12) return "null";
  return "'" + d + "-" + mesice[static_cast<std::size_t>(m - 1)] + "-" + den.substr(t2 + 1) + "'";
}

// Writes one LHC row, one MAJETEK row with MAJ_KOD 101 and, for each POR, one row in POROST,
// POROST_SKUP, ETAZ and DREVINA. The IDC tables must exist. LhpOd and LhpDo go into the SQL as
// they are, so they must be finished literals or null.
void ZapisJednotkuIDC(db::TSqlDatabase& d, const TJednotkaIDC& j) {
  const std::string jednotka = std::to_string(j.Kod) + "," + std::to_string(j.KodId);
  const bool transakce = !d.InTransaction();   // the rows in one transaction of their own, unless one is open
  if (transakce) d.StartTransaction();
  d.Execute("insert into LHC (LHC_KOD,LHC_KOD_ID,LHP_OD,LHP_DO,LHC_NAZ,KAVR_KOD,ETAT_TO,ETAT_TC,NAHRANO,PUVOD_DAT) "
            "values (" + jednotka + "," + j.LhpOd + "," + j.LhpDo + ",'Zkušební celek','0',120,300,null,'X')");
  d.Execute("insert into MAJETEK (LHC_KOD,LHC_KOD_ID,MAJ_KOD,MAJ_DRUH,MAJ_NAZ) values (" + jednotka + ",101,2,'Obec')");
  for (const TOddeleniIDC& o : j.Oddeleni) {
    // POR runs from 1 to Porostu; with 0 the entry adds no rows.
    for (int p = 1; p <= o.Porostu; ++p) {
      const std::string por = "'" + std::to_string(p) + "'";
      // The six key values in the order of the column lists below. Kod 163700, KodId 1, Odd 1,
      // OddId 1 and the second POR give "163700,1,1,1,'a','2'".
      const std::string klic = jednotka + "," + std::to_string(o.Odd) + "," + std::to_string(o.OddId) + ",'a'," + por;
      // The text repeats the row's own key, so a test can tell from POR_TEXT alone which row it
      // got.
      const std::string text =
          "'ODD " + std::to_string(o.Odd) + " ODD_ID " + std::to_string(o.OddId) + " POR " + std::to_string(p) + "'";
      d.Execute("insert into POROST (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,MAJ_KOD,LES_OBL,PAS_OHR,OLH,OR_UR1_KOD,"
                "OR_UR2_KOD,OR_UR3_KOD,HIST_ROZD,SDR_POR,POR_TEXT,HIST_LHC,HIST_LHPOD,KATEG_ST,DRUH_UZIV_ST,TER_SK_POR_ST) "
                "values (" + klic + ",101,'30','2','17',5,12,3,null,'N'," + text + ",null,null,null,null,null)");
      d.Execute("insert into POROST_SKUP (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,KVAL_P,LES_URAD,SLT,TER_TYP,PSK_P0,"
                "PSK_V,PSK_P,LT,PRIB_VZD,PSK_TEXT) values (" + klic + ",'1',1,0,'3S',1,2.5,2.5,2.5,'3S1',1,'')");
      d.Execute("insert into ETAZ (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,HOSP_TV,ETAZ_PS,ETAZ_PP,VEK,ZAKM,HS,"
                "OBMYTI,OBN_DOBA,PRO_P,PRO_NAL,PRO_POC,TV_P,TV_NAL,TV_POC,TO_P,TO_DUVOD,TO_NAL,TVYB_P,TVYB_NAL,ZP_TEZ_ST,"
                "TER_TYP_ST,NALEH_ST) values (" + klic + ",'1','1','M',1,1,60,9,2,110,30,0,null,0,0,null,0,0,null,null,0,"
                "null,null,null,null)");
      d.Execute("insert into DREVINA (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,DR_ZKR,DR_ID,DR_PUVOD,IMISE,GEN_KLAS,"
                "VYB_STR,ZAST,VYSKA,TLOUSTKA,BON_R,BON_A,DR_ZAS_HA,DR_ZAS_CEL,DR_KVAL,DR_TV,DR_TO,PODIL_TN,OBJ_SOUSI,"
                "PROC_SOUSI) values (" + klic + ",'1','1','SM',1,'A','0','A',0,100,20,25,null,28,250,625,'1',0,0,null,null,0)");
    }
  }
  // Runs inside the same transaction, after the inserts, because it changes rows that are already
  // there. HIST_LHC, inserted as null, becomes 0, while the date HIST_LHPOD stays null.
  DoplnNulyCisel(d);
  // A transaction opened by the caller is left open for the caller to finish.
  if (transakce) d.Commit();
}

// Sets nulls to 0 in the integer columns of both schemas and in the columns listed below. It
// covers the whole database, so rows the test inserted itself are changed too. Running it again
// changes nothing more.
void DoplnNulyCisel(db::TSqlDatabase& d) {
  std::vector<std::string> sloupce = CeleSloupceSchematuIDC();
  for (const std::string& s : CeleSloupceSchematuDUZ()) sloupce.push_back(s);
  // Kept by hand, unlike the integer columns: a new real column stays null until it is added here.
  // Some real columns, such as TO_DUVOD, are not listed and keep their nulls. IMISE is a varchar,
  // so in a table with declared types SQLite stores the 0 as the text '0'.
  const std::pair<const char*, std::vector<const char*>> realy[] = {
      {"POROST_SKUP", {"PSK_P0", "PSK_V", "PSK_P"}},
      {"ETAZ", {"ETAZ_PS", "ETAZ_PP", "PRO_P", "TV_P", "TO_P", "TVYB_P"}},
      {"DREV_ZALES", {"ZAL_P", "ZAL_DRUH"}},
      {"BEZLESI", {"BZL_P0", "BZL_V", "BZL_P"}},
      {"JINE_POZ", {"JP_P0", "JP_V", "JP_P", "DRUH_POZ"}},
      {"T_PSK", {"PSK_P0", "PSK_V", "PSK_P"}},
      {"T_ETAZ", {"ETAZ_PS", "ETAZ_PP", "PRO_P", "TV_P", "TO_P", "TVYB_P", "ZAL_P"}},
      {"T_BZL", {"BZL_P0", "BZL_V", "BZL_P"}},
      {"T_JP", {"JP_P0", "JP_V", "JP_P"}},
      {"DREVINA", {"IMISE"}},
      {"T_DREVIN", {"IMISE"}},
  };
  for (const auto& [tabulka, realne] : realy)
    for (const char* s : realne) sloupce.push_back(std::string(tabulka) + "." + s);
  for (const std::string& ts : sloupce) {
    // "ETAZ.HS" is split at the dot into the table and the column.
    const std::string tabulka = ts.substr(0, ts.find('.')), sloupec = ts.substr(ts.find('.') + 1);
    // The unit's and the compartment's keys stay as the test gave them.
    if (sloupec == "LHC_KOD" || sloupec == "LHC_KOD_ID" || sloupec == "LHC_ID" || sloupec == "ODD" || sloupec == "ODD_ID")
      continue;
    const db::TSqlResult t = d.Query("select count(*) from sqlite_master where type = 'table' and name = ?",
                                     {db::TValue(tabulka)});
    // A database usually has the tables of one schema, and an update of a table that is not there
    // would fail. The count is read by the name the result itself gives its column.
    if (t.AsInteger(0, t.Columns.at(0).Name) == 0) continue;
    d.Execute("update " + tabulka + " set " + sloupec + " = 0 where " + sloupec + " is null");
  }
}

// Adds one BEZLESI and one JINE_POZ row to each POR from 1 to `porostu`. The unit 163700,1, ODD 1,
// ODD_ID 1 and DIL 'a' are fixed, so the rows join up with ZapisJednotkuIDC just when it was given
// the same numbers. With keys declared, a second call fails on the duplicates.
void PridejPozemkyPorostum(db::TSqlDatabase& d, int porostu) {
  for (int p = 1; p <= porostu; ++p) {
    const std::string por = "'" + std::to_string(p) + "'";
    d.Execute("insert into BEZLESI (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,BZL,BZL_ID,KVAL_P,KU_KOD,BZL_P0,BZL_V,BZL_P,"
              "BZL_DRUH,BZL_VYUZ) values (163700,1,1,1,'a'," + por + ",1,0,1,600001,0.5,0.5,0.5,'1','x')");
    d.Execute("insert into JINE_POZ (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,JP,JP_ID,KU_KOD,MAJ_KOD,KVAL_P,DRUH_POZ,"
              "LES_URAD,JP_P0,JP_V,JP_P,JP_DRUH,JP_VYUZ) values (163700,1,1,1,'a'," + por + ",1,0,600001,101,1,2,0,"
              "0.3,0.3,0.3,'1','y')");
  }
}

// Points ODBCINI at a file of its own, so sources from the user's own file are not mixed in. The
// folder must exist and outlive the object.
TZdrojeOdbc::TZdrojeOdbc(const std::filesystem::path& folder) : FSoubor(folder / ".odbc.ini") {
  // Copied before setenv, which may make the pointer from getenv invalid. An unset variable leaves
  // FPuvodni empty, so the destructor can tell it from one set to an empty text.
  if (const char* puvodni = std::getenv("ODBCINI")) FPuvodni = puvodni;
  // Creates an empty file, or empties an old one; Pridej then appends to it.
  std::ofstream(FSoubor, std::ios::trunc);
  ::setenv("ODBCINI", FSoubor.c_str(), 1);
}

// Puts the environment back: a variable that was set gets its old value, one that was not is
// removed.
TZdrojeOdbc::~TZdrojeOdbc() {
  if (FPuvodni) ::setenv("ODBCINI", FPuvodni->c_str(), 1);
  else ::unsetenv("ODBCINI");
  // Without a call of Pridej ASAN_OPTIONS was not touched, and going on would remove the value the
  // run was started with.
  if (!FBezKontrolyUniku) return;
  if (FPuvodniAsan) ::setenv("ASAN_OPTIONS", FPuvodniAsan->c_str(), 1);
  else ::unsetenv("ASAN_OPTIONS");
}

void TZdrojeOdbc::Pridej(const std::string& name, const std::filesystem::path& database) {
  // Done at the first source only; a second pass would save the changed value as the original.
  // AddressSanitizer reads the variable when a process starts, so this reaches programs started
  // from now on. The option goes at the end, where it overrides an earlier detect_leaks.
  if (!FBezKontrolyUniku) {
    FBezKontrolyUniku = true;
    const char* asan = std::getenv("ASAN_OPTIONS");
    if (asan != nullptr) FPuvodniAsan = asan;
    ::setenv("ASAN_OPTIONS", ((asan != nullptr ? std::string(asan) + ":" : std::string()) + "detect_leaks=0").c_str(), 1);
  }
  // Appends, so sources added earlier stay. The driver name must be one that the ODBC installation
  // knows.
  std::ofstream out(FSoubor, std::ios::app);
  out << "[" << name << "]\nDriver=SQLite3\nDatabase=" << database.string() << "\n\n";
}

// Gives the content of a database as text that can be compared with another. Tables are sorted by
// name and rows by their text, so the order of the inserts makes no difference. An empty table
// still shows up by its name line.
std::string RadkySqlite(const std::filesystem::path& soubor) {
  db::TSqlDatabase d;
  d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, soubor.string()});
  std::string out;
  const db::TSqlResult tabulky = d.Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  for (std::size_t t = 0; t < tabulky.Rows.size(); ++t) {
    const std::string jmeno = tabulky.AsString(t, "name");
    // Each value as SQLite quotes it: NULL apart from '', the integer 1 apart from the text '1'.
    std::string hodnoty;
    // Builds one SQL expression from the column names in table order. For TER_TYPY it is
    // quote("TER_TYP") || '|' || quote("TER_NAZ"), and a row with type 0 and no name reads
    // "0|NULL".
    for (const db::TRecord& s : d.Query("SELECT name FROM pragma_table_info('" + jmeno + "') ORDER BY cid").Rows)
      hodnoty += (hodnoty.empty() ? "" : " || '|' || ") + std::string("quote(\"") + db::TSqlResult::AsString(s[0]) + "\")";
    std::vector<std::string> radky;
    for (const db::TRecord& radek : d.Query("SELECT " + hodnoty + " FROM \"" + jmeno + "\"").Rows)
      radky.push_back(db::TSqlResult::AsString(radek[0]));
    // The query has no ORDER BY, so the order SQLite returns is not to be relied on.
    std::sort(radky.begin(), radky.end());
    out += jmeno + ":\n";
    for (const std::string& s : radky) out += s + "\n";
  }
  return out;
}

}  // namespace dozizi::test
