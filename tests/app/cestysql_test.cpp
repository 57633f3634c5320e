// cestysql_test.cpp — the IDC and DUZ databases of the command line by each route README names: the
// SQLite file named on the command line, an alias SQLITE:<file>, an alias ODBC:<connection string> and
// an alias ODBC:<data source> of the driver manager's settings (.odbc.ini) whose name holds no word
// "sqlite". Every rule holds the same by each: a reading command never makes a file, DUZ's tables are
// found without the schema ZUR, a number its column cannot hold is named, and every value of a unit
// the generators wrote by SQL comes back from its way into a store and back. The built program runs
// as a child, as a planner runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/prikazovyradek.h"
#include "jednotkasql.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/inifile.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::app::cestysql_test {

namespace fs = std::filesystem;

// How the command line is given the database.
enum class TCesta { Soubor, Sqlite, Retezec, Zdroj };

const char* JmenoCesty(TCesta c) {
  switch (c) {
    case TCesta::Soubor: return "the file";
    case TCesta::Sqlite: return "SQLITE:";
    case TCesta::Retezec: return "ODBC:<connection string>";
    case TCesta::Zdroj: return "ODBC:<source of .odbc.ini>";
  }
  return "";
}

constexpr TCesta kCesty[] = {TCesta::Soubor, TCesta::Sqlite, TCesta::Retezec, TCesta::Zdroj};

// Every row of every table of an SQLite file, each row one text of its values in order (each value
// with its kind: a real in 17 significant digits, NULL apart from the empty text), the rows of a table
// in order; by table.
std::map<std::string, std::vector<std::string>> ObsahDatabaze(const fs::path& soubor) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()}, {}, {}, db::TSqlDatabase::TCreate::Never);
  std::map<std::string, std::vector<std::string>> out;
  const db::TSqlResult tabulky = d.Query("select name from sqlite_master where type = 'table' order by name");
  for (std::size_t t = 0; t < tabulky.Rows.size(); ++t) {
    const std::string jmeno = tabulky.AsString(t, "name");
    const db::TSqlResult r = d.Query("select * from \"" + jmeno + "\"");
    std::vector<std::string>& radky = out[jmeno];
    for (const db::TRecord& radek : r.Rows) {
      std::string text;
      for (std::size_t i = 0; i < radek.size(); ++i) {
        const db::TValue& v = radek[i];
        text += r.Columns[i].Name + "=";
        if (db::IsNull(v)) {
          text += "NULL";
        } else if (const auto* x = std::get_if<double>(&v)) {
          char buf[40];
          std::snprintf(buf, sizeof buf, "r%.17g", *x);
          text += buf;
        } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
          text += "i" + std::to_string(*n);
        } else {
          text += "t'" + db::TSqlResult::AsString(v) + "'";
        }
        text += '\x1f';   // between two columns
      }
      radky.push_back(text);
    }
    std::sort(radky.begin(), radky.end());
  }
  return out;
}

// What differs between two contents of a database, table by table: the rows of each in their order,
// each pair of rows by the columns that differ ("" when nothing); the columns `stranou` ("TABLE.COLUMN")
// are left out.
std::string Rozdily(const std::map<std::string, std::vector<std::string>>& pred,
                    const std::map<std::string, std::vector<std::string>>& po,
                    const std::vector<std::string>& stranou = {}) {
  const auto hodnoty = [](const std::string& radek) {
    std::vector<std::string> out;
    for (std::size_t od = 0; od < radek.size();) {
      const std::size_t konec = radek.find('\x1f', od);
      out.push_back(radek.substr(od, konec - od));
      od = konec + 1;
    }
    return out;
  };
  std::string out;
  for (const auto& [tabulka, radky] : pred) {
    const auto it = po.find(tabulka);
    const std::size_t druhych = it == po.end() ? 0 : it->second.size();
    if (druhych != radky.size())
      out += tabulka + ": " + std::to_string(radky.size()) + " rows before, " + std::to_string(druhych) + " after\n";
    for (std::size_t i = 0; i < std::min(radky.size(), druhych); ++i) {
      const std::vector<std::string> a = hodnoty(radky[i]), b = hodnoty(it->second[i]);
      for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
        if (a[k] != b[k] &&
            std::find(stranou.begin(), stranou.end(), tabulka + "." + a[k].substr(0, a[k].find('='))) == stranou.end())
          out += tabulka + ", row " + std::to_string(i + 1) + ": " + a[k] + " came back as " + b[k] + "\n";
    }
  }
  return out;
}

// A DUZ unit 163700/1 written by SQL as another program writes it (not by the program's writer):
// `oddeleni` compartments of `porostu` stands, each stand with its category, special status, group,
// storey, species with a damage, a non-forest and an other land row; the storeys of odd stands with two
// species to plant (shares 60 and 40, afforestation kind 1, area 0.5 ha), the others with none (area
// 0, kind "-"). Every value is one the program keeps as given: designations of groups and storeys in
// their three places (" 1 "), a felling percentage and derivation as computed, a site index that none
// of the species has (0), a felling method none (null).
void ZapisJednotkuDUZ(db::TSqlDatabase& d, int oddeleni, int porostu) {
  d.StartTransaction();
  d.Execute("insert into T_LHC (LHC_KOD,LHC_ID,LHP_OD,LHP_DO,LHC_NAZ) values "
            "(163700,1,'2015-01-01 00:00:00','2024-12-31 00:00:00','Zkušební celek')");
  for (int o = 1; o <= oddeleni; ++o) {
    const std::string odd = std::to_string(o);
    d.Execute("insert into T_ODD (LHC_ID,ODD) values (1," + odd + ")");
    d.Execute("insert into T_DIL (LHC_ID,ODD,DIL) values (1," + odd + ",'a')");
    for (int p = 1; p <= porostu; ++p) {
      const std::string por = std::to_string(p);
      const std::string klic = "1," + odd + ",'a','" + por + "',101";
      d.Execute("insert into T_POR (LHC_ID,ODD,DIL,POR,MAJ_KOD,ORG_UR1,ORG_UR2,ORG_UR3,PAS_OHR,LES_OBL,SDR_POR,OLH,"
                "POR_TEXT) values (" + klic + ",5,12,3,'2','30','N',17,'Porost " + odd + "a" + por + "')");
      d.Execute("insert into T_KATEG (LHC_ID,ODD,DIL,POR,MAJ_KOD,PORADI,KATEGORIE,KAT_SPEC) values (" + klic +
                ",0,'10',0)");
      d.Execute("insert into T_ZVS (LHC_ID,ODD,DIL,POR,MAJ_KOD,ZVL_STATUT) values (" + klic + ",2)");
      d.Execute("insert into T_PSK (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,PSK_P0,PSK_V,PSK_P,KVAL_P,LES_URAD,SLT,LT,TER_TYP,"
                "PRIB_VZD,HOSP_ZP,PSK_TEXT,KU_KOD) values (" + klic + ",' 1 ',2.5,2.5,2.5,1,3,'3S','3S1',1,2,1,'Skupina',"
                "600001)");
      const bool zalesneni = p % 2 == 1;
      d.Execute("insert into T_ETAZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,ETAZ_PS,ETAZ_PP,HS,OBMYTI,OBN_DOBA,POC_OBNOVY,"
                "MZD,VEK,ZAKM,HOSP_TV,M_Z_ZASOBY,PRO_P,PRO_NAL,PRO_POC,TV_P,TV_NAL,TV_POC,TO_P,TO_NAL,TO_DUVOD,TO_ZPUSOB,"
                "TVYB_P,TVYB_NAL,ZAL_DRUH,ZAL_P,M_TEZ_PROC,ODVOZ_TEZ) values (" + klic + ",' 1 ',' 1 ',2.5,2.5,2,110,30,"
                "0,2,60,9,'M',1,0,0,0,1.2,1,1,0,0,0,null,0,null," + (zalesneni ? "'1',0.5" : "'-',0") + ",0,'I')");
      d.Execute("insert into T_DREVIN (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,DR_ZKR,PROC_SOUS,DR_PUVOD,ZDR_REP,ZAST,VYSKA,"
                "TLOUSTKA,BON_R,BON_A,GEN_KLAS,VYB_STR,DR_ZAS_HA,DR_ZAS_CEL,DR_CBP,DR_CPP,DR_PMP,HMOT,IMISE,DR_KVAL,DR_TV,"
                "DR_TO,DR_TVYB,DR_ZAS_TAB,HK) values (" + klic + ",' 1 ',' 1 ','SM',0,'A','',100,20,25,0,0,'A',0,250,625,"
                "null,null,null,0,'0','1',10,0,0,300,0)");
      d.Execute("insert into T_POSKOZ (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,DR_ZKR,PROC_SOUS,POSKOZ_D,POSKOZ_R) values (" +
                klic + ",' 1 ',' 1 ','SM',0,3,10)");
      if (zalesneni)
        for (const char* radek : {"'BK',60", "'DB',40"})
          d.Execute("insert into T_ZAL_DR (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,ETAZ,ZAL_DR,ZAL_DR_P) values (" + klic +
                    ",' 1 ',' 1 '," + radek + ")");
      d.Execute("insert into T_BZL (LHC_ID,ODD,DIL,POR,MAJ_KOD,BZL,KU_KOD,LES_URAD,BZL_P0,BZL_V,BZL_P,KVAL_P,BZL_VYUZ,"
                "BZL_DRUH) values (" + klic + ",1,600001,0,0.5,0.5,0.5,1,'x','1')");
      d.Execute("insert into T_JP (LHC_ID,ODD,DIL,POR,MAJ_KOD,JP,KU_KOD,LES_URAD,JP_P0,JP_V,JP_P,KVAL_P,JP_VYUZ,JP_DRUH) "
                "values (" + klic + ",1,600001,0,0.3,0.3,0.3,1,'y','1')");
    }
  }
  d.Commit();
}

class CestySql : public JednotkaSql {
 protected:
  // The database as the command line is given it by the route; an alias is named `alias` in
  // Databaze.ini, its data source of .odbc.ini "LESY_" + `alias`.
  std::string Databaze(TCesta cesta, const fs::path& soubor, const std::string& alias) {
    if (cesta == TCesta::Soubor) return soubor.string();
    std::string hodnota;
    if (cesta == TCesta::Sqlite) hodnota = "SQLITE:" + soubor.string();
    if (cesta == TCesta::Retezec) hodnota = "ODBC:DRIVER=SQLite3;Database=" + soubor.string();
    if (cesta == TCesta::Zdroj) {
      FZdroje.Pridej("LESY_" + alias, soubor);
      hodnota = "ODBC:LESY_" + alias;
    }
    sys::TIniFile ini(FHome / "Databaze.ini");
    ini.WriteString("Aliasy", alias, hodnota);
    ini.Save();
    return alias;
  }

  // A DUZ database of the generated unit.
  fs::path DuzJednotka(const std::string& jmeno, int oddeleni, int porostu) {
    const fs::path soubor = JednotkaSql::Databaze(jmeno, true);
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    ZapisJednotkuDUZ(d, oddeleni, porostu);
    return soubor;
  }

  // A copy of the database `vzor` whose unit went by the route into a store and back (z-idc, then idc
  // --prepsat, each ending 0); `databaze` is the copy as the command line names it. `kolikrat` tells a
  // further trip's copy and store apart.
  fs::path TamAZpet(TCesta cesta, const fs::path& vzor, bool duz, std::string& databaze, const std::string& kolikrat = "") {
    const std::string druh = (duz ? "DUZ" : "IDC") + std::to_string(static_cast<int>(cesta)) + kolikrat;
    const fs::path soubor = FHome / (druh + ".sqlite");
    fs::copy_file(vzor, soubor, fs::copy_options::overwrite_existing);
    databaze = Databaze(cesta, soubor, druh);
    const fs::path sklad = FHome / ("sklad" + druh) / "data";
    const test::TProgramRun z = Spust(ZIdc(databaze, sklad, duz));
    EXPECT_EQ(z.Exit, kKonecHotovo) << z.Out << z.Err;
    std::vector<std::string> args{"idc", "--z", sklad.string(), "--do", databaze, "--prepsat"};
    if (duz) args.push_back("--duz");
    const test::TProgramRun zpet = Spust(args);
    [&] { ASSERT_EQ(zpet.Exit, kKonecHotovo) << zpet.Out << zpet.Err; }();
    return soubor;
  }

  test::TZdrojeOdbc FZdroje{FHome.Path()};
};

// A database file that is not there, named by an alias of each route (the data source of .odbc.ini
// too), as the source of z-idc and the destination of idc, IDC and DUZ alike: the command ends 1 and no
// file is made.
TEST_F(CestySql, ADatabaseThatIsNotThereIsRefusedAndMadeByNoRoute) {
  const fs::path idc = JednotkaIdc("zdroj.sqlite", 2, [](db::TSqlDatabase&) {});
  const fs::path sklad = FHome / "sklad" / "data";
  ASSERT_EQ(Spust(ZIdc(idc.string(), sklad, false)).Exit, kKonecHotovo);
  const fs::path chybi = FHome / "chybi.sqlite";
  for (const TCesta cesta : {TCesta::Sqlite, TCesta::Retezec, TCesta::Zdroj}) {
    for (const bool duz : {false, true}) {
      for (const bool cteni : {true, false}) {
        SCOPED_TRACE(std::string(JmenoCesty(cesta)) + (duz ? ", DUZ" : ", IDC") + (cteni ? ", z-idc" : ", idc"));
        const std::string alias = Databaze(cesta, chybi, "CHYBI");
        std::vector<std::string> args = cteni ? ZIdc(alias, FHome / "z" / "data", duz)
                                              : std::vector<std::string>{"idc", "--z", sklad.string(), "--do", alias};
        if (!cteni && duz) args.push_back("--duz");
        const test::TProgramRun b = Spust(args);
        EXPECT_EQ(b.Exit, kKonecNeprobehl) << b.Out << b.Err;
        EXPECT_FALSE(fs::exists(chybi)) << "a database file was made";
        fs::remove(chybi);
      }
    }
  }
}

// A DUZ unit the generators wrote by SQL goes into a store and back into its database by each route:
// z-idc --duz reads it (the tables found without the schema ZUR by every route), idc --duz --prepsat
// replaces it, and every value of every table is as it was. Into a destination whose column of the
// group's area before reduction is declared NUMBER(12,2), a number it cannot hold is named with its
// table, column and row and left out, by every route.
TEST_F(CestySql, EveryValueOfADuzUnitComesBackByEveryRoute) {
  const fs::path vzor = DuzJednotka("vzor.sqlite", 3, 4);
  const auto obsah = ObsahDatabaze(vzor);
  ASSERT_EQ(obsah.at("T_ZAL_DR").size(), 12u);
  for (const TCesta cesta : kCesty) {
    SCOPED_TRACE(JmenoCesty(cesta));
    std::string databaze;
    const fs::path soubor = TamAZpet(cesta, vzor, true, databaze);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Rozdily(obsah, ObsahDatabaze(soubor)), "");

    // A destination whose PSK_V holds at most 9 999 999 999.99, and a store with a group larger.
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      d.Execute("alter table T_PSK rename column PSK_V to PSK_V_PUVODNI");
      d.Execute("alter table T_PSK add column PSK_V NUMBER(12,2)");
      d.Execute("update T_PSK set PSK_V = PSK_V_PUVODNI");
      d.Execute("update T_PSK set PSK_V = 1e12 where ODD = 1 and POR = '1'");
    }
    const fs::path velky = FHome / ("velky" + std::to_string(static_cast<int>(cesta))) / "data";
    ASSERT_EQ(Spust(ZIdc(soubor.string(), velky, true)).Exit, kKonecHotovo);
    const test::TProgramRun b = Spust({"idc", "--z", velky.string(), "--do", databaze, "--duz", "--prepsat"});
    EXPECT_EQ(b.Exit, kKonecVynechaneRadky) << b.Out << b.Err;
    EXPECT_NE(b.Err.find("Tabulka T_PSK, sloupec PSK_V, řádek oddělení 1, dílec a, porost 1, skupina 1: hodnota "),
              std::string::npos)
        << b.Err;
    EXPECT_NE(b.Err.find("je mimo rozsah sloupce (NUMBER(12,2))"), std::string::npos) << b.Err;
  }
}

// An IDC unit the generators wrote by SQL (each stand with species to plant, its group's cadastre, a
// non-forest and an other land row) goes into a store and back into its database by each route: z-idc reads it, idc
// --prepsat replaces it, and every value of every table is as it was.
TEST_F(CestySql, EveryValueOfAnIdcUnitComesBackByEveryRoute) {
  const fs::path vzor = JednotkaIdc("vzor.sqlite", 4, [](db::TSqlDatabase& d) {
    test::PridejPozemkyPorostum(d, 4);
    for (int p = 1; p <= 4; ++p)
      for (const char* radek : {"0,'BK',1,0.3,60", "1,'DB',1,0.2,40"})
        d.Execute("insert into DREV_ZALES (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,ZAL_ID,ZAL_DR,ZAL_DRUH,ZAL_P,"
                  "ZAL_DR_P) values (163700,1,1,1,'a','" + std::to_string(p) + "','1','1'," + radek + ")");
    // The values the program keeps as given: the compartment's identifier its organisational levels
    // (5, 12, 3) give, designations of groups and storeys in their three places, identifiers of species
    // counted from 0, the relative site index of the species' absolute one, and none (0 or '') where
    // the generator left a column null that the program writes.
    for (const char* t : {"POROST", "POROST_SKUP", "ETAZ", "DREVINA", "DREV_ZALES", "BEZLESI", "JINE_POZ"})
      d.Execute(std::string("update ") + t + " set ODD_ID = 5012003");
    for (const char* t : {"POROST_SKUP", "ETAZ", "DREVINA", "DREV_ZALES"})
      d.Execute(std::string("update ") + t + " set PSK = ' 1 '");
    for (const char* t : {"ETAZ", "DREVINA", "DREV_ZALES"}) d.Execute(std::string("update ") + t + " set ETAZ = ' 1 '");
    d.Execute("update POROST_SKUP set LES_URAD = null");
    d.Execute("update POROST set TER_SK_POR_ST = '', KATEG_ST = '', HIST_ROZD = '', HIST_LHC = 0, DRUH_UZIV_ST = 0");
    d.Execute("update ETAZ set ZP_TEZ_ST = 0, TER_TYP_ST = 0, NALEH_ST = 0, PRO_NAL = '', TV_NAL = '', TO_NAL = '', "
              "TVYB_NAL = ''");
    d.Execute("update DREVINA set DR_ID = 0, BON_R = 3, PODIL_TN = 0, OBJ_SOUSI = 0");
    // An institute code, which no store keeps: the replacement leaves it.
    d.Execute("update LHC set LHP_OD = '2010-01-01 00:00:00', LHP_DO = '2019-12-31 00:00:00', KAVR_KOD = 'ÚHÚL 7'");
    for (int p = 1; p <= 4; ++p)
      d.Execute("insert into PS_V_KU (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,KU_KOD) values (163700,1,1,5012003,'a','" +
                std::to_string(p) + "',' 1 ',600001)");
  });
  const auto obsah = ObsahDatabaze(vzor);
  ASSERT_EQ(obsah.at("DREV_ZALES").size(), 8u);
  for (const TCesta cesta : kCesty) {
    SCOPED_TRACE(JmenoCesty(cesta));
    std::string databaze;
    const fs::path soubor = TamAZpet(cesta, vzor, false, databaze);
    if (HasFatalFailure()) return;
    // Left out: what the write records of itself (the day and the kind of its source). The owners'
    // names and kinds, which no store keeps, stay as the database held them.
    EXPECT_EQ(Rozdily(obsah, ObsahDatabaze(soubor), {"LHC.NAHRANO", "LHC.PUVOD_DAT"}), "");
  }
}

// The largest real either sign in a storey's area of cleaning (ETAZ.PRO_P) of an IDC unit goes into a
// store and back by each route twice, and is each time the same real, to its last bit.
TEST_F(CestySql, TheLargestRealComesBackExactlyByEveryRoute) {
  const fs::path vzor = JednotkaIdc("vzor.sqlite", 2, [](db::TSqlDatabase& d) {
    d.Execute("update ETAZ set PRO_P = ? where POR = '1'", {db::TValue(std::numeric_limits<double>::max())});
    d.Execute("update ETAZ set PRO_P = ? where POR = '2'", {db::TValue(-std::numeric_limits<double>::max())});
  });
  for (const TCesta cesta : kCesty) {
    SCOPED_TRACE(JmenoCesty(cesta));
    std::string databaze;
    const fs::path jednou = TamAZpet(cesta, vzor, false, databaze);
    if (HasFatalFailure()) return;
    const auto poJedne = ObsahDatabaze(jednou);
    const fs::path dvakrat = TamAZpet(cesta, jednou, false, databaze, "-2");
    if (HasFatalFailure()) return;
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, dvakrat.string()});
    const db::TSqlResult r = d.Query("select POR, PRO_P from ETAZ order by POR");
    ASSERT_EQ(r.Rows.size(), 2u);
    EXPECT_EQ(r.AsFloat(0, "PRO_P"), std::numeric_limits<double>::max());
    EXPECT_EQ(r.AsFloat(1, "PRO_P"), -std::numeric_limits<double>::max());
    EXPECT_EQ(Rozdily(poJedne, ObsahDatabaze(dvakrat), {"LHC.NAHRANO"}), "");
  }
}

// A DUZ storey's own afforestation that a VUZ store has no place for (an area and a kind without
// species to plant, a kind without digits) is named by z-idc --duz with the storey, the value and what
// comes back, and counted in its end text: the unit read ends 3, never silently 0. An area whose
// species' shares (30 and 40 %) fall short of 100 % is shared out whole over them and comes back.
TEST_F(CestySql, AStoreysOwnAfforestationThatAStoreCannotHoldIsNamed) {
  const fs::path soubor = DuzJednotka("duz.sqlite", 1, 3);
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    d.Execute("update T_ETAZ set ZAL_P = 1.25, ZAL_DRUH = '3' where POR = '2'");
    d.Execute("update T_ETAZ set ZAL_DRUH = 'P' where POR = '1'");
    d.Execute("update T_ZAL_DR set ZAL_DR_P = case ZAL_DR when 'BK' then 30 else 40 end where POR = '3'");
    d.Execute("update T_ETAZ set ZAL_P = 1.25 where POR = '3'");
  }
  for (const TCesta cesta : {TCesta::Soubor, TCesta::Zdroj}) {
    SCOPED_TRACE(JmenoCesty(cesta));
    const std::string databaze = Databaze(cesta, soubor, "ZAL");
    const fs::path sklad = FHome / ("sklad" + std::to_string(static_cast<int>(cesta))) / "data";
    const test::TProgramRun z = Spust(ZIdc(databaze, sklad, true));
    EXPECT_EQ(z.Exit, kKonecVynechaneRadky) << z.Out << z.Err;
    for (const char* text :
         {"porost 2, skupina 1, etáž 1): plocha zalesnění ZAL_P 1.25 se do skladu VUZ nezapíše",
          "porost 2, skupina 1, etáž 1): druh zalesnění ZAL_DRUH 3 se do skladu VUZ nezapíše",
          "porost 1, skupina 1, etáž 1): druh zalesnění ZAL_DRUH P se do skladu VUZ nezapíše, ten drží jen číslice "
          "druhu u dřevin k zalesnění; zpět se přečte 0."})
      EXPECT_NE(z.Err.find(text), std::string::npos) << text << "\n" << z.Err;
    EXPECT_EQ(z.Err.find("porost 3, skupina 1"), std::string::npos) << z.Err;
    EXPECT_NE(z.Out.find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: 3"), std::string::npos) << z.Out;
    const fs::path zpet = FHome / ("zpet" + std::to_string(static_cast<int>(cesta)) + ".sqlite");
    JednotkaSql::Databaze(zpet.filename().string(), true);
    const test::TProgramRun b = Spust({"idc", "--z", sklad.string(), "--do", zpet.string(), "--duz"});
    ASSERT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, zpet.string()});
    EXPECT_EQ(d.Query("select ZAL_P from T_ETAZ where POR = '3'").AsFloat(0, "ZAL_P"), 1.25);
  }
}

// A species' relative site index (BON_R) other than the one computed from its absolute one and age,
// which a VUZ store keeps instead, is named by z-idc (IDC and DUZ) with the species, the value and what
// comes back, and counted with the storeys' values the store has no place for; a DUZ storey's felling
// percentage of −1, which a storey keeps as none given and reads back as the computed one, is named
// with its table, column and row and counted among the values read other than given. Each ends 3.
TEST_F(CestySql, ASiteIndexAndAFellingPercentageThatComeBackOtherwiseAreNamed) {
  const fs::path idc = JednotkaIdc("idc.sqlite", 2, [](db::TSqlDatabase& d) {
    d.Execute("update DREVINA set BON_R = 8 where POR = '1'");
  });
  const fs::path duz = DuzJednotka("duz.sqlite", 1, 3);
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, duz.string()});
    d.Execute("update T_DREVIN set BON_R = 7 where POR = '1'");
    d.Execute("update T_ETAZ set M_TEZ_PROC = -1 where POR = '2'");
  }
  for (const bool jeDuz : {false, true}) {
    SCOPED_TRACE(jeDuz ? "DUZ" : "IDC");
    const fs::path sklad = FHome / (jeDuz ? "skladD" : "skladI") / "data";
    const test::TProgramRun z = Spust(ZIdc((jeDuz ? duz : idc).string(), sklad, jeDuz));
    EXPECT_EQ(z.Exit, kKonecVynechaneRadky) << z.Out << z.Err;
    const std::string bonita = std::string("porost 1, skupina 1, etáž 1, dřevina SM): relativní bonita BON_R ") +
                               (jeDuz ? "7" : "8") + " se do skladu VUZ nezapíše, ten ji ukládá vypočtenou; zpět se přečte vypočtená ";
    EXPECT_NE(z.Err.find(bonita), std::string::npos) << z.Err;
    EXPECT_NE(z.Out.find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: 1"), std::string::npos) << z.Out;
    EXPECT_EQ(z.Err.find("porost 2, skupina 1, etáž 1, dřevina SM): relativní bonita"), std::string::npos) << z.Err;
    if (jeDuz) {
      EXPECT_NE(z.Err.find("Tabulka T_ETAZ, sloupec M_TEZ_PROC, řádek LHC_ID 1, ODD 1, DIL \"a\", POR \"2\""), std::string::npos)
          << z.Err;
      EXPECT_NE(z.Err.find(": hodnota -1 je v etáži značkou nezadaného procenta těžby; zpět se přečte vypočtené "),
                std::string::npos)
          << z.Err;
      EXPECT_NE(z.Out.find("Hodnoty přečtené jinak, než jak jsou dány: 1 "), std::string::npos) << z.Out;
    }
  }
}

// The rows of every table of a VUZ 98 store as pxlib reads them, by the table's file name.
std::map<std::string, std::vector<db::TRecord>> TabulkySkladu(const fs::path& data) {
  std::map<std::string, std::vector<db::TRecord>> out;
  for (const auto& f : fs::directory_iterator(data))
    if (f.path().extension() == ".DB")
      out[f.path().filename().string()] = test::paradox::ReadWithPxlib(f.path(), sys::TCodePage::Cp1250, true).Records;
  return out;
}

// An IDC database in WAL mode that the user may read but not write, in a folder he may not write in
// (SQLite cannot make its WAL index beside it), read by z-idc as that user by every route ends 0 with
// the store the same database in rollback mode gives; its folder is as it was. Runs where the tests run
// as root (the user is then "nobody").
TEST_F(CestySql, AWalDatabaseTheUserMayOnlyReadIsRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a user without rights";
  const fs::path program = test::ProgramForUnprivilegedUser(DOZIZI_PROGRAM);
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({program, FHome.Path()}); !proc.empty())
    GTEST_SKIP() << proc;
  const fs::path vzor = JednotkaIdc("vzor.sqlite", 4, [](db::TSqlDatabase&) {});
  test::GiveToUnprivilegedUser(FHome.Path());
  const fs::path jen = FHome / "jen-cteni";
  fs::create_directories(jen);
  fs::copy_file(vzor, jen / "rollback.sqlite");
  fs::copy_file(vzor, jen / "wal.sqlite");
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, (jen / "wal.sqlite").string()});
    const db::TSqlResult r = d.Query("PRAGMA journal_mode = WAL");
    ASSERT_EQ(r.AsString(0, "journal_mode"), "wal");
  }
  ASSERT_EQ(::chown(jen.c_str(), 0, 0), 0);
  ASSERT_EQ(::chmod(jen.c_str(), 0755), 0);
  for (const char* f : {"rollback.sqlite", "wal.sqlite"}) ASSERT_EQ(::chmod((jen / f).c_str(), 0644), 0);
  const auto slozka = test::FolderContents(jen);
  ASSERT_EQ(slozka.size(), 2u);
  // z-idc as that user, its output in files of the settings folder.
  const auto spustJakoUzivatel = [&](const std::string& databaze, const fs::path& sklad) {
    const fs::path out = FHome / "uzivatel.out", err = FHome / "uzivatel.err";
    const pid_t pid = test::StartProcess([&]() -> int {
      if (!test::ActAsUnprivilegedUser()) return 200;
      const pid_t p = test::StartProgram(program.string(), FHome.Path(), ZIdc(databaze, sklad, false), out, -1, err);
      return p > 0 ? test::WaitForProcess(p) : 201;
    });
    test::TProgramRun b;
    b.Exit = test::WaitForProcess(pid);
    b.Out = test::ReadBytes(out);
    b.Err = test::ReadBytes(err);
    return b;
  };
  const test::TProgramRun rollback = spustJakoUzivatel((jen / "rollback.sqlite").string(), FHome / "R" / "data");
  ASSERT_EQ(rollback.Exit, kKonecHotovo) << rollback.Out << rollback.Err;
  const auto ocekavany = TabulkySkladu(FHome / "R" / "data");
  for (const TCesta cesta : kCesty) {
    SCOPED_TRACE(JmenoCesty(cesta));
    const fs::path sklad = FHome / ("W" + std::to_string(static_cast<int>(cesta))) / "data";
    const test::TProgramRun b =
        spustJakoUzivatel(Databaze(cesta, jen / "wal.sqlite", "WAL" + std::to_string(static_cast<int>(cesta))), sklad);
    EXPECT_EQ(b.Exit, kKonecHotovo) << b.Out << b.Err;
    EXPECT_TRUE(TabulkySkladu(sklad) == ocekavany) << "the store differs from the one of the rollback database";
    EXPECT_TRUE(test::FolderContents(jen) == slozka) << "the folder of the database changed";
  }
}

}  // namespace dozizi::app::cestysql_test
