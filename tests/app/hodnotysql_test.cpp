// Values as given on the routes through the IDC and DUZ databases, run as planners run the program: a
// stand note of several lines goes into a database whole and comes back line by line; a NUL byte in a key
// or code of a row (a stand, a group, a storey, a species, a category) is named in Czech and the unit read
// on, or the row refused where its key would become another row's; and every free-text column the
// databases share with a store or keep of a stand beside it (its history and old-form values), and
// integer columns at the ends of their range, come back from z-idc and idc (the database file named as
// such or reached through an ODBC alias) as given or are named with their row and column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/jednotkasql.h"
#include "common/slozkanastaveni.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

using HodnotySql = JednotkaSql;

// The texts of a column of a database's rows, as `select` gives them.
std::vector<std::string> TextyDatabaze(const fs::path& soubor, const std::string& select) {
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
  std::vector<std::string> out;
  for (const db::TRecord& r : d.Query(select).Rows) out.push_back(db::TSqlResult::AsString(r.at(0)));
  return out;
}

// The rows of a store's table as pxlib reads them, each column by its upper-case name.
std::vector<std::map<std::string, std::string>> RadkyTabulky(const fs::path& tabulka) {
  return test::paradox::RowsByName(sys::FindNoCase(tabulka));
}

// The note lines of the stand whose first line is `prvni`, in the order of their pieces (POR_POZN.DB).
std::vector<std::string> RadkyPoznamky(const fs::path& data, const std::string& prvni) {
  const auto radky = RadkyTabulky(data / "POR_POZN.DB");
  std::string vazba;
  for (const auto& r : radky)
    if (r.at("POZNAMKA") == prvni) vazba = r.at("VAZBA");
  std::vector<std::pair<long long, std::string>> kusy;
  for (const auto& r : radky)
    if (!vazba.empty() && r.at("VAZBA") == vazba) kusy.emplace_back(std::stoll(r.at("ID")), r.at("POZNAMKA"));
  std::sort(kusy.begin(), kusy.end());
  std::vector<std::string> out;
  for (auto& k : kusy) out.push_back(std::move(k.second));
  return out;
}

// Gives the stand whose note's first line is `prvni` the lines `dalsi` after it, as pieces 1, 2, … of
// its note in POR_POZN.DB.
void PridejRadkyPoznamky(db::TSession& session, const fs::path& data, const std::string& prvni,
                         const std::vector<std::string>& dalsi) {
  db::TTable t(session);
  t.SetTableName(sys::FindNoCase(data / "POR_POZN.DB").string());
  t.Open();
  std::string vazba;
  for (t.First(); !t.Eof(); t.Next())
    if (t.FieldByName("POZNAMKA").AsString() == prvni) vazba = t.FieldByName("VAZBA").AsString();
  ASSERT_FALSE(vazba.empty());
  for (std::size_t i = 0; i < dalsi.size(); ++i) {
    t.Append();
    t.FieldByName("VAZBA").SetAsString(vazba);
    t.FieldByName("ID").SetAsString(std::to_string(i + 1));
    t.FieldByName("POZNAMKA").SetAsString(dalsi[i]);
    t.Post();
  }
  t.Close();
}

// The lines of a program's standard error but those giving a library's own words ("Podrobnosti
// chyby: …").
std::vector<std::string> RadkyBezPodrobnosti(const std::string& err) {
  std::vector<std::string> out;
  for (std::size_t od = 0; od < err.size();) {
    std::size_t konec = err.find('\n', od);
    if (konec == std::string::npos) konec = err.size();
    std::string radek = err.substr(od, konec - od);
    if (radek.find("Podrobnosti chyby:") == std::string::npos) out.push_back(std::move(radek));
    od = konec + 1;
  }
  return out;
}

// --- notes of several lines

// A stand note of four lines in a store (one of them empty): `idc` puts all of them into the stand's
// note column of IDC and of DUZ, parted by CR LF, and `z-idc` gives the store the four lines back.
TEST_F(HodnotySql, ANoteOfSeveralLinesGoesIntoTheDatabaseWholeAndComesBackLineByLine) {
  const fs::path idc = JednotkaIdc("zdroj.sqlite", 2, [](db::TSqlDatabase&) {});
  const fs::path sklad = FHome / "LES" / "data";
  const test::TProgramRun z = Spust({"z-idc", "--z", idc.string(), "--lhc", "163700/1", "--do", sklad.string()});
  ASSERT_EQ(z.Exit, 0) << z.Err;
  const std::string prvni = "ODD 1 ODD_ID 1 POR 1";
  const std::vector<std::string> radky = {prvni, "druhý řádek", "", "čtvrtý řádek"};
  ASSERT_NO_FATAL_FAILURE(PridejRadkyPoznamky(FSession, sklad, prvni, {radky.begin() + 1, radky.end()}));
  ASSERT_EQ(RadkyPoznamky(sklad, prvni), radky);
  for (const bool duz : {false, true}) {
    SCOPED_TRACE(duz ? "DUZ" : "IDC");
    const fs::path cil = Databaze(duz ? "cil-duz.sqlite" : "cil-idc.sqlite", duz);
    std::vector<std::string> tam{"idc", "--z", sklad.string(), "--do", cil.string()};
    if (duz) tam.push_back("--duz");
    const test::TProgramRun c = Spust(tam);
    ASSERT_EQ(c.Exit, 0) << c.Err;
    EXPECT_EQ(TextyDatabaze(cil, std::string("select POR_TEXT from ") + (duz ? "T_POR" : "POROST") + " where POR = '1'"),
              std::vector<std::string>{prvni + "\r\ndruhý řádek\r\n\r\nčtvrtý řádek"});
    const fs::path zpet = FHome / (duz ? "ZPET-DUZ" : "ZPET-IDC") / "data";
    std::vector<std::string> args{"z-idc", "--z", cil.string(), "--lhc", "163700/1", "--do", zpet.string()};
    if (duz) args.push_back("--duz");
    const test::TProgramRun b = Spust(args);
    ASSERT_EQ(b.Exit, 0) << b.Err;
    EXPECT_EQ(RadkyPoznamky(zpet, prvni), radky);
  }
}

std::string TextZnaku(std::size_t n);

// A stand note longer than a server's note column (simulated by the ODBC driver for SQLite: POR_TEXT
// declared as 255 characters, which a trigger holds it to as a server would) is cut to the column's width,
// named with its table, column and row, and counted: idc writes the unit and ends with status 3. The
// same database as an SQLite file keeps the note whole (SQLite holds a text of any length).
TEST_F(HodnotySql, ANoteLongerThanAServersColumnIsCutNamedAndCounted) {
  const fs::path idc = JednotkaIdc("zdroj.sqlite", 3, [](db::TSqlDatabase&) {});
  const fs::path sklad = FHome / "LES" / "data";
  ASSERT_EQ(Spust({"z-idc", "--z", idc.string(), "--lhc", "163700/1", "--do", sklad.string()}).Exit, 0);
  // Stand 2's note gets a second line: the note goes into the database as its lines joined by CR LF.
  const std::string prvni = "ODD 1 ODD_ID 1 POR 2", druhy = TextZnaku(250);
  const std::string poznamka = prvni + "\r\n" + druhy;
  ASSERT_NO_FATAL_FAILURE(PridejRadkyPoznamky(FSession, sklad, prvni, {druhy}));
  for (const bool odbc : {false, true}) {
    SCOPED_TRACE(odbc ? "ODBC" : "file");
    const fs::path cil = Databaze(odbc ? "cil-odbc.sqlite" : "cil.sqlite", false);
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, cil.string()});
      std::string sql = d.Query("select sql from sqlite_master where type = 'table' and name = 'POROST'").AsString(0, "sql");
      const std::size_t at = sql.find("POR_TEXT varchar(2000)");
      ASSERT_NE(at, std::string::npos) << sql;
      sql.replace(at, 22, "POR_TEXT varchar(255)");
      d.Execute("drop table POROST");
      d.Execute(sql);
      d.Execute("create trigger UZKY before insert on POROST when length(new.POR_TEXT) > 255 "
                "begin select raise(abort, 'value too large for column POR_TEXT'); end");
    }
    std::string kam = cil.string();
    if (odbc) {
      sys::TIniFile ini(FHome / "Databaze.ini");
      ini.WriteString("Aliasy", "CIL", "ODBC:DRIVER=SQLite3;Database=" + cil.string());
      ini.Save();
      kam = "CIL";
    } else {
      // SQLite itself holds no text to its declared width.
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, cil.string()});
      d.Execute("drop trigger UZKY");
    }
    const test::TProgramRun c = Spust({"idc", "--z", sklad.string(), "--do", kam});
    const std::vector<std::string> ulozena = TextyDatabaze(cil, "select POR_TEXT from POROST where POR = '2'");
    if (!odbc) {
      EXPECT_EQ(c.Exit, 0) << c.Out << c.Err;
      EXPECT_EQ(ulozena, std::vector<std::string>{poznamka});
      continue;
    }
    EXPECT_EQ(c.Exit, 3) << c.Out << c.Err;
    EXPECT_NE(c.Err.find("Tabulka POROST, sloupec POR_TEXT, řádek oddělení 1, dílec a, porost 2: text má " +
                         std::to_string(sys::Utf8Length(poznamka)) +
                         " znaků, sloupec databáze jich drží nejvýš 255, zapíše se jen jeho prvních 255."),
              std::string::npos) << c.Err;
    EXPECT_NE(c.Out.find("Hodnoty, které sloupce cíle neudrží (zkrácené nebo vynechané): 1."), std::string::npos) << c.Out;
    EXPECT_EQ(ulozena, std::vector<std::string>{sys::Utf8Copy(poznamka, 0, 255)});
    EXPECT_EQ(TextyDatabaze(cil, "select count(*) from POROST"), std::vector<std::string>{"3"});
  }
}

// --- NUL bytes in keys and codes

struct TKlicSNulou {
  const char* Nazev;
  bool Duz;
  std::vector<std::string> Upravy;   // statements with '?' for the value with the NUL byte
  std::string Hodnota;               // the value (with its NUL byte)
  std::string Hlaseni;               // what stderr names
  bool Odmitnut;                     // the row is refused: its key would be another row's
  std::size_t Porostu = 3;           // the stands read (each with its group, storey and species)
};

void PrintTo(const TKlicSNulou& k, std::ostream* os) { *os << k.Nazev; }

class KlicSNulou : public HodnotySql, public ::testing::WithParamInterface<TKlicSNulou> {};

// A key or code holding a NUL byte in every row that carries it: z-idc reads the unit on, naming the
// value with its table, column and row in Czech, and the store holds it with a blank in place of the NUL
// and every level under it; where that blank makes the key another row's, that row (and what lies under
// it) is refused, named so. No English reaches the user.
TEST_P(KlicSNulou, IsNamedInCzechAndTheUnitReadOn) {
  const TKlicSNulou& k = GetParam();
  const auto uprav = [&k](db::TSqlDatabase& d) {
    for (const std::string& u : k.Upravy) d.Execute(u, {db::TValue(k.Hodnota)});
  };
  const fs::path zdroj = k.Duz ? JednotkaDuz("zdroj.sqlite", 3, uprav) : JednotkaIdc("zdroj.sqlite", 3, uprav);
  const fs::path sklad = FHome / "LES" / "data";
  std::vector<std::string> args{"z-idc", "--z", zdroj.string(), "--lhc", "163700/1", "--do", sklad.string()};
  if (k.Duz) args.push_back("--duz");
  const test::TProgramRun z = Spust(args);
  ASSERT_EQ(z.Exit, 0) << z.Out << z.Err;
  const std::size_t at = z.Err.find(k.Hlaseni);
  ASSERT_NE(at, std::string::npos) << k.Hlaseni << "\n" << z.Err;
  EXPECT_NE(z.Err.find(k.Odmitnut ? "klíč se znakem NUL nahrazeným mezerou je klíčem jiného řádku, řádek se nenačte"
                                  : "znak NUL (nulový bajt) žádný jiný sklad neuloží, je nahrazen mezerou.",
                       at),
            std::string::npos)
      << z.Err;
  // Czech only: no sentence of a library outside the log's details.
  for (const std::string& radek : RadkyBezPodrobnosti(z.Err))
    for (const char* anglicky : {"null", "byte", "contains", "nvalid", "rror", "field", "value"})
      if (radek.find(anglicky) != std::string::npos) ADD_FAILURE() << radek;
  // Every stand, group, storey and species row read, but the refused one.
  const std::size_t porostu = k.Porostu;
  EXPECT_EQ(RadkyTabulky(sklad / "POROST.DB").size(), porostu);
  EXPECT_EQ(RadkyTabulky(sklad / "PS.DB").size(), porostu);
  EXPECT_EQ(RadkyTabulky(sklad / "ETAZ.DB").size(), porostu);
  EXPECT_EQ(RadkyTabulky(sklad / "DREVINA.DB").size(), porostu);
  for (const auto& tabulka : {"POROST.DB", "PS.DB", "ETAZ.DB", "DREVINA.DB", "PREKRYV.DB"})
    for (const auto& r : RadkyTabulky(sklad / tabulka))
      for (const auto& [sloupec, hodnota] : r) EXPECT_EQ(hodnota.find('\0'), std::string::npos) << tabulka << " " << sloupec;
}

const std::string kNul("\0", 1);

// Under the sanitizer a spread of the cases (each DUZ case runs the program three times).
INSTANTIATE_TEST_SUITE_P(
    Sklady, KlicSNulou,
    ::testing::ValuesIn(test::SweepCases(std::vector<TKlicSNulou>{
        TKlicSNulou{"IdcPorost", false,
                    {"update POROST set POR = ? where POR = '2'", "update POROST_SKUP set POR = ? where POR = '2'",
                     "update ETAZ set POR = ? where POR = '2'", "update DREVINA set POR = ? where POR = '2'"},
                    "2" + kNul, "Tabulka POROST, sloupec POR, řádek ", false},
        TKlicSNulou{"IdcDilec", false,
                    {"update POROST set DIL = ? where POR = '3'", "update POROST_SKUP set DIL = ? where POR = '3'",
                     "update ETAZ set DIL = ? where POR = '3'", "update DREVINA set DIL = ? where POR = '3'"},
                    "b" + kNul, "Tabulka POROST, sloupec DIL, řádek ", false},
        TKlicSNulou{"IdcSkupinaEtazDrevina", false,
                    {"update POROST_SKUP set PSK = ? where POR = '2'", "update ETAZ set PSK = ? where POR = '2'",
                     "update DREVINA set PSK = ? where POR = '2'", "update ETAZ set ETAZ = ? where POR = '3'",
                     "update DREVINA set ETAZ = ? where POR = '3'", "update DREVINA set DR_ZKR = ? where POR = '1'"},
                    "1" + kNul, "Tabulka POROST_SKUP, sloupec PSK, řádek ", false},
        TKlicSNulou{"IdcKategorie", false,
                    {"insert into PREKRYV (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,KATEG_URC,KATEGORIE) "
                     "values (163700,1,1,1,'a','1',0,?)"},
                    "10" + kNul, "Tabulka PREKRYV, sloupec KATEGORIE, řádek ", false},
        // The stand "1" + NUL read as "1 ", which the stand "1" holds already.
        TKlicSNulou{"IdcPorostJinehoRadku", false,
                    {"update POROST set POR = ? where POR = '2'", "update POROST_SKUP set POR = ? where POR = '2'",
                     "update ETAZ set POR = ? where POR = '2'", "update DREVINA set POR = ? where POR = '2'"},
                    "1" + kNul, "Tabulka POROST, sloupec POR, řádek ", true, 2},
        TKlicSNulou{"DuzPorost", true,
                    {"update T_POR set POR = ? where POR = '2'", "update T_PSK set POR = ? where POR = '2'",
                     "update T_ETAZ set POR = ? where POR = '2'", "update T_DREVIN set POR = ? where POR = '2'"},
                    "2" + kNul, "Tabulka T_POR, sloupec POR, řádek ", false},
        TKlicSNulou{"DuzPorostJinehoRadku", true,
                    {"update T_POR set POR = ? where POR = '2'", "update T_PSK set POR = ? where POR = '2'",
                     "update T_ETAZ set POR = ? where POR = '2'", "update T_DREVIN set POR = ? where POR = '2'"},
                    "1" + kNul, "Tabulka T_POR, sloupec POR, řádek ", true, 2},
        // A second group of stand 1 stored as "1" + NUL beside its group " 1 ".
        TKlicSNulou{"DuzSkupinaJinehoRadku", true,
                    {"insert into T_PSK (LHC_ID,ODD,DIL,POR,MAJ_KOD,PSK,PSK_P0,PSK_V,PSK_P) values (1,1,'a','1',101,?,1,1,1)"},
                    "1" + kNul, "Tabulka T_PSK, sloupec PSK, řádek ", true},
        TKlicSNulou{"DuzDilec", true,
                    {"insert into T_DIL (LHC_ID,ODD,DIL) values (1,1,?)", "update T_POR set DIL = ? where POR = '3'",
                     "update T_PSK set DIL = ? where POR = '3'", "update T_ETAZ set DIL = ? where POR = '3'",
                     "update T_DREVIN set DIL = ? where POR = '3'"},
                    "b" + kNul, "Tabulka T_DIL, sloupec DIL, řádek ", false},
        TKlicSNulou{"DuzSkupina", true,
                    {"update T_PSK set PSK = ? where POR = '2'", "update T_ETAZ set PSK = ? where POR = '2'",
                     "update T_DREVIN set PSK = ? where POR = '2'"},
                    "1" + kNul, "Tabulka T_PSK, sloupec PSK, řádek ", false},
        TKlicSNulou{"DuzEtazDrevina", true,
                    {"update T_ETAZ set ETAZ = ? where POR = '3'", "update T_DREVIN set ETAZ = ? where POR = '3'",
                     "update T_DREVIN set DR_ZKR = ? where POR = '1'"},
                    "1" + kNul, "Tabulka T_ETAZ, sloupec ETAZ, řádek ", false},
        TKlicSNulou{"DuzZvlastniStatus", true,
                    {"insert into T_ZVS (LHC_ID,ODD,DIL,POR,MAJ_KOD,ZVL_STATUT) values (1,1,'a','1',101,?)"},
                    "1" + kNul, "Tabulka T_ZVS, sloupec ZVL_STATUT, řádek ", false}},
                                         6)),
    [](const ::testing::TestParamInfo<TKlicSNulou>& i) { return std::string(i.param.Nazev); });

// --- every free-text column and integer columns at the ends of their range

// A column the IDC and DUZ writers and readers have (their column lists), in the table of each
// database (nullptr: DUZ has no such column), with the columns of a store that hold its value (as a
// report of the store may name it) and the most characters a store's column holds, or for a column a
// VUZ store has none for, the database's (0 for an integer column).
struct TSloupecCesty {
  const char* TabulkaIdc;
  const char* TabulkaDuz;
  const char* Sloupec;
  std::vector<const char*> JmenaVeSkladu;
  std::size_t Znaku;
};

const std::vector<TSloupecCesty> kSloupceStanovist = {
    {"POROST", "T_POR", "POR_TEXT", {"POR_TEXT", "Poznamka", "POZNAMKA"}, 255},
    {"POROST_SKUP", "T_PSK", "PSK_TEXT", {"PSK_TEXT", "Poznamka", "POZNAMKA"}, 255},
    {"BEZLESI", "T_BZL", "BZL_VYUZ", {"BZL_VYUZ"}, 70},
    {"JINE_POZ", "T_JP", "JP_VYUZ", {"JP_VYUZ"}, 70},
    // A stand's history and old-form texts, which a VUZ 98 store has no column for.
    {"POROST", "T_POR", "HIST_ROZD", {"HIST_ROZD"}, 10},
    {"POROST", nullptr, "KATEG_ST", {"KATEG_ST"}, 4},
    {"POROST", nullptr, "TER_SK_POR_ST", {"TER_SK_POR_ST"}, 2},
    {"ETAZ", "T_ETAZ", "VEK", {"VEK"}, 0},
    {"ETAZ", "T_ETAZ", "ZAKM", {"ZAKM"}, 0},
    {"DREVINA", "T_DREVIN", "ZAST", {"ZAST"}, 0},
    {"POROST", "T_POR", "HIST_LHC", {"HIST_LHC"}, 0},
    {"POROST", nullptr, "DRUH_UZIV_ST", {"DRUH_UZIV_ST"}, 0},
};

// A text of `n` characters, Czech letters among them.
std::string TextZnaku(std::size_t n) {
  std::string out;
  const char* const znaky[] = {"ž", "l", "u", "ť", "o", "u", "č", "k", "ý", " "};
  for (std::size_t i = 0; i < n; ++i) out += znaky[i % 10];
  return out;
}

// The values one stand each carries in every column of kSloupceStanovist: texts with a line break of
// each kind, a NUL byte, a tab, letters written with their marks apart, the longest text the store's
// column holds and one longer; whole numbers at the ends of 16 and 32 bits and just beyond them.
struct THodnotaCesty {
  std::string Text;
  std::int64_t Cislo;
  bool Nul = false;   // the NUL byte must be named
};
std::vector<THodnotaCesty> HodnotyCesty(std::size_t znaku) {
  return {{"řádek 1\r\nřádek 2", 32767},
          {"řádek 1\nřádek 2", -32768},
          {"řádek 1\rřádek 2", 32768},
          {std::string("nu\0la", 5), -32769, true},
          {"ta\tb", 2147483647},
          {"c\u030Cerne\u0301", -2147483648LL},
          {TextZnaku(znaku ? znaku : 1), 2147483648LL},
          {TextZnaku(znaku ? znaku + 1 : 1), -2147483649LL}};
}

// Whether stderr names a value of the column in the stand's row (by the column's name in the database
// or in the store, and the stand as the databases or the store name it).
bool Pojmenovana(const std::string& err, const TSloupecCesty& s, int porost) {
  for (const std::string& radek : RadkyBezPodrobnosti(err)) {
    const bool sloupec = std::any_of(s.JmenaVeSkladu.begin(), s.JmenaVeSkladu.end(), [&](const char* j) {
      return radek.find(std::string("sloupec ") + j) != std::string::npos ||
             radek.find(std::string("sloupce \"") + j + "\"") != std::string::npos ||
             radek.find(std::string("údaj ") + j + " ") != std::string::npos;
    });
    const std::string p = std::to_string(porost);
    if (sloupec && (radek.find("POR \"" + p + "\"") != std::string::npos || radek.find("porost " + p + ",") != std::string::npos ||
                    radek.find("porost " + p + ":") != std::string::npos || radek.find("porost " + p + ")") != std::string::npos))
      return true;
  }
  return false;
}

// The value of a text column as the database holds it, for the comparison: composed letters where the
// given value had them apart (the store keeps the letters of its code page).
std::string SlozeneZnaky(const std::string& t) {
  std::string out = t;
  for (const auto& [rozlozene, slozene] : {std::pair<std::string, std::string>{"c\u030C", "č"}, {"e\u0301", "é"}})
    for (std::size_t at = out.find(rozlozene); at != std::string::npos; at = out.find(rozlozene, at))
      out.replace(at, rozlozene.size(), slozene);
  return out;
}

// A route through the databases: IDC or DUZ, the database file named as such or reached through an
// alias of Databaze.ini by ODBC (the driver for SQLite), and the unit's name it carries.
struct TCestaSql {
  const char* Nazev;
  bool Duz;
  bool Odbc;
  std::string NazevJednotky;
  bool Nul = false;
};

void PrintTo(const TCestaSql& c, std::ostream* os) { *os << c.Nazev; }

class SloupceCesty : public HodnotySql, public ::testing::WithParamInterface<TCestaSql> {
 protected:
  std::string Cil(const fs::path& soubor, const std::string& alias) { return HodnotySql::Cil(soubor, alias, GetParam().Odbc); }
};

// A unit whose stands carry those values, and whose name one of the route's, read by z-idc into a store
// and written by idc into a new database of the same kind: every value comes back as given (letters
// apart as the composed letters), or stderr names it with its column and row; a NUL byte is named in
// any case.
TEST_P(SloupceCesty, EveryValueComesBackAsGivenOrIsNamed) {
  const TCestaSql& cesta = GetParam();
  const bool duz = cesta.Duz;
  const int porostu = static_cast<int>(HodnotyCesty(0).size());
  const auto uprav = [duz, &cesta](db::TSqlDatabase& d) {
    d.Execute(std::string("update ") + (duz ? "T_LHC" : "LHC") + " set LHC_NAZ = ?", {db::TValue(cesta.NazevJednotky)});
    for (const TSloupecCesty& s : kSloupceStanovist) {
      if (duz && !s.TabulkaDuz) continue;
      const std::vector<THodnotaCesty> hodnoty = HodnotyCesty(s.Znaku);
      for (std::size_t i = 0; i < hodnoty.size(); ++i)
        d.Execute(std::string("update ") + (duz ? s.TabulkaDuz : s.TabulkaIdc) + " set " + s.Sloupec + " = ? where POR = ?",
                  {s.Znaku ? db::TValue(hodnoty[i].Text) : db::TValue(hodnoty[i].Cislo), db::TValue(std::to_string(i + 1))});
    }
  };
  const fs::path zdroj = JednotkaSPozemky(duz, porostu, uprav);
  ASSERT_FALSE(HasFailure());
  const fs::path sklad = FHome / "LES" / "data";
  const test::TProgramRun z = Spust(ZIdc(Cil(zdroj, "ZDROJ"), sklad, duz));
  // The history and old-form values a VUZ store has no column for are named and counted.
  ASSERT_EQ(z.Exit, 3) << z.Err;
  EXPECT_NE(z.Out.find("Nezapsané údaje porostů, pro které sklad VUZ nemá místo: "), std::string::npos) << z.Out;
  const fs::path cil = Databaze("cil.sqlite", duz);
  std::vector<std::string> zpet{"idc", "--z", sklad.string(), "--do", Cil(cil, "CIL")};
  if (duz) zpet.push_back("--duz");
  const test::TProgramRun c = Spust(zpet);
  // A text longer than a column of a server (an ODBC alias: the widths its catalog gives) is cut, named
  // and counted.
  ASSERT_EQ(c.Exit, c.Out.find("Hodnoty, které sloupce cíle neudrží") != std::string::npos ? 3 : 0) << c.Out << c.Err;
  const std::string err = z.Err + c.Err;
  {
    SCOPED_TRACE("LHC_NAZ");
    const std::vector<std::string> nazev =
        TextyDatabaze(cil, std::string("select LHC_NAZ from ") + (duz ? "T_LHC" : "LHC"));
    const bool jakoDany = nazev == std::vector<std::string>{SlozeneZnaky(cesta.NazevJednotky)};
    if (!jakoDany || cesta.Nul) {
      const std::vector<std::string> radky = RadkyBezPodrobnosti(err);
      EXPECT_TRUE(std::any_of(radky.begin(), radky.end(), [](const std::string& r) {
        // The header is the table's one row: named by the unit's key, or as the store's row 1.
        return r.find("LHC_NAZ") != std::string::npos &&
               (r.find("163700") != std::string::npos || r.find("řádek 1,") != std::string::npos);
      })) << ::testing::PrintToString(nazev) << "\n" << err;
    }
  }
  for (const TSloupecCesty& s : kSloupceStanovist) {
    if (duz && !s.TabulkaDuz) continue;
    const std::vector<THodnotaCesty> hodnoty = HodnotyCesty(s.Znaku);
    for (std::size_t i = 0; i < hodnoty.size(); ++i) {
      const int p = static_cast<int>(i + 1);
      SCOPED_TRACE(std::string(s.Sloupec) + ", porost " + std::to_string(p));
      const std::vector<std::string> zpatky = TextyDatabaze(
          cil, std::string("select ") + s.Sloupec + " from " + (duz ? s.TabulkaDuz : s.TabulkaIdc) + " where POR = '" +
                   std::to_string(p) + "'");
      const std::string dany = s.Znaku ? SlozeneZnaky(hodnoty[i].Text) : std::to_string(hodnoty[i].Cislo);
      const bool jakoDany = zpatky.size() == 1 && zpatky[0] == dany;
      if (!jakoDany || (s.Znaku && hodnoty[i].Nul))
        EXPECT_TRUE(Pojmenovana(err, s, p)) << ::testing::PrintToString(zpatky) << " for "
                                            << ::testing::PrintToString(dany) << "\n" << err;
    }
  }
}

// --- texts in real columns, and the stand's forest manager

// The texts one stand each carries in a real column: a real with a comma and one with blanks around it,
// which are reals as given, and texts that are none (a word, NaN, an infinity, numbers beyond the largest
// real either sign and the largest real as fifteen digits write it, which is beyond it too; SQLite makes
// an infinity of the last three in a column declared REAL); and NULL (nullptr), which a store keeps
// as 0 and so writes back as 0.
const std::pair<const char*, double> kTextyRealu[] = {
    {"1,5", 1.5}, {" 2.25 ", 2.25}, {"abc", 0}, {"NaN", 0}, {"Inf", 0}, {"1e309", 0}, {"-1e309", 0},
    {"1.79769313486232e+308", 0}, {nullptr, 0}};

// A unit of the route's database changed by `uprav` (`porostu` stands) goes into a store by z-idc, which
// must name what it reads other than given (status 3, its end text counting the values), and back into a
// new database of the route by idc, which must end 0. The z-idc run and the new database.
// `predem` changes the IDC unit before it becomes the route's (a DUZ unit is written from it).
class CislaTamAZpet : public HodnotySql, public ::testing::WithParamInterface<TCestaSql> {
 protected:
  std::pair<test::TProgramRun, fs::path> TamAZpet(int porostu, const std::function<void(db::TSqlDatabase&)>& uprav,
                                                  const std::function<void(db::TSqlDatabase&)>& predem =
                                                      [](db::TSqlDatabase&) {}) {
    const TCestaSql& cesta = GetParam();
    const fs::path zdroj = cesta.Duz ? JednotkaDuz("zdroj.sqlite", porostu, uprav, predem)
                                     : JednotkaIdc("zdroj.sqlite", porostu, [&](db::TSqlDatabase& d) {
                                         predem(d);
                                         uprav(d);
                                       });
    FZdroj = zdroj;
    EXPECT_FALSE(HasFailure());
    const fs::path sklad = FHome / "LES" / "data";
    const test::TProgramRun z = Spust(ZIdc(Cil(zdroj, "ZDROJ", cesta.Odbc), sklad, cesta.Duz));
    EXPECT_EQ(z.Exit, 3) << z.Out << z.Err;
    EXPECT_NE(z.Out.find("Hodnoty přečtené jinak, než jak jsou dány: "), std::string::npos) << z.Out;
    const fs::path cil = Databaze("cil.sqlite", cesta.Duz);
    std::vector<std::string> zpet{"idc", "--z", sklad.string(), "--do", Cil(cil, "CIL", cesta.Odbc)};
    if (cesta.Duz) zpet.push_back("--duz");
    const test::TProgramRun c = Spust(zpet);
    EXPECT_EQ(c.Exit, 0) << c.Out << c.Err;
    FZpet = c;
    return {z, cil};
  }

  fs::path FZdroj;            // the unit TamAZpet started from
  test::TProgramRun FZpet;   // and its idc run
};

using TextyRealu = CislaTamAZpet;

// A stand group's area and a storey's share of a proposal given as texts (SQLite keeps a text in a
// column declared REAL when it is no number): z-idc reads a real with a comma or blanks as given and names
// each other text, and a NULL it reads as 0, with its table, column and row instead of reading it as 0
// or its first digits without a word; the rest of the unit is read, the end text counts the values and
// the command ends with status 3. idc writes the unit back with the reals read.
TEST_P(TextyRealu, AreReadAsGivenOrNamed) {
  const TCestaSql& cesta = GetParam();
  const bool duz = cesta.Duz;
  const int porostu = static_cast<int>(std::size(kTextyRealu));
  const std::pair<const char*, const char*> sloupce[] = {{duz ? "T_PSK" : "POROST_SKUP", "PSK_P"},
                                                         {duz ? "T_ETAZ" : "ETAZ", "PRO_P"}};
  const auto uprav = [&](db::TSqlDatabase& d) {
    for (const auto& [tabulka, sloupec] : sloupce)
      for (int p = 1; p <= porostu; ++p)
        d.Execute(std::string("update ") + tabulka + " set " + sloupec + " = ? where POR = ?",
                  {kTextyRealu[p - 1].first ? db::TValue(std::string(kTextyRealu[p - 1].first)) : db::TValue{},
                   db::TValue(std::to_string(p))});
  };
  const auto [z, cil] = TamAZpet(porostu, uprav);
  ASSERT_FALSE(HasFailure());
  for (const auto& [tabulka, sloupec] : sloupce)
    for (int p = 1; p <= porostu; ++p) {
      const auto& [text, cislo] = kTextyRealu[p - 1];
      SCOPED_TRACE(std::string(sloupec) + (text ? " \"" + std::string(text) + "\"" : std::string(" NULL")) + ", porost " +
                   std::to_string(p));
      const TSloupecCesty s{tabulka, tabulka, sloupec, {sloupec}, 0};
      const std::vector<std::string> zpatky =
          TextyDatabaze(cil, std::string("select ") + sloupec + " from " + tabulka + " where POR = '" + std::to_string(p) + "'");
      ASSERT_EQ(zpatky.size(), 1u);
      if (cislo != 0) {
        EXPECT_DOUBLE_EQ(std::stod(zpatky[0]), cislo);
        EXPECT_FALSE(Pojmenovana(z.Err, s, p)) << z.Err;
      } else {
        // Named as the database holds it: a text SQLite keeps, or the infinity it made of a number
        // beyond the largest real.
        EXPECT_TRUE(Pojmenovana(z.Err, s, p)) << ::testing::PrintToString(zpatky) << "\n" << z.Err;
      }
    }
}

// The four routes of a number: IDC and DUZ, each by the file and by an ODBC alias.
const TCestaSql kCestyCisel[] = {{"Idc", false, false, ""}, {"IdcOdbc", false, true, ""}, {"Duz", true, false, ""},
                                 {"DuzOdbc", true, true, ""}};
std::string JmenoCestyCisel(const ::testing::TestParamInfo<TCestaSql>& i) { return i.param.Nazev; }

INSTANTIATE_TEST_SUITE_P(Cesty, TextyRealu, ::testing::ValuesIn(kCestyCisel), JmenoCestyCisel);

// --- NULL in number columns

using NullCisel = CislaTamAZpet;

// A store keeps no empty number apart from 0. A NULL in a number column of one stand each (reals and
// whole numbers of the group, the storey and the species): z-idc reads it as 0 and names it with its
// table, column and row, counted among the values read other than given (status 3), and idc writes 0.
// A NULL the writer gives back as NULL (the group's KVAL_P and LES_URAD, whose 0 it writes so) comes
// back so without a word.
TEST_P(NullCisel, ComesBackAsNullOrIsNamed) {
  const TCestaSql& cesta = GetParam();
  const bool duz = cesta.Duz;
  struct TNull {
    const char* TabulkaIdc;
    const char* TabulkaDuz;
    const char* Sloupec;
    bool Zpet;   // written back as NULL
  };
  const TNull nully[] = {
      {"ETAZ", "T_ETAZ", "PRO_P", false},       {"ETAZ", "T_ETAZ", "TV_P", false},
      {"POROST_SKUP", "T_PSK", "PSK_V", false}, {"ETAZ", "T_ETAZ", "VEK", false},
      {"ETAZ", "T_ETAZ", "PRO_POC", false},     {"DREVINA", "T_DREVIN", "BON_A", false},
      {"POROST_SKUP", "T_PSK", "KVAL_P", true}, {"POROST_SKUP", "T_PSK", "LES_URAD", true},
  };
  const int porostu = static_cast<int>(std::size(nully));
  const auto tabulka = [duz](const TNull& n) { return std::string(duz ? n.TabulkaDuz : n.TabulkaIdc); };
  const auto uprav = [&](db::TSqlDatabase& d) {
    for (int p = 1; p <= porostu; ++p)
      d.Execute("update " + tabulka(nully[p - 1]) + " set " + nully[p - 1].Sloupec + " = null where POR = ?",
                {db::TValue(std::to_string(p))});
  };
  const auto [z, cil] = TamAZpet(porostu, uprav);
  ASSERT_FALSE(HasFailure());
  for (int p = 1; p <= porostu; ++p) {
    const TNull& n = nully[p - 1];
    SCOPED_TRACE(tabulka(n) + "." + n.Sloupec + ", porost " + std::to_string(p));
    const std::vector<std::string> jeNull = TextyDatabaze(
        cil, "select " + std::string(n.Sloupec) + " is null from " + tabulka(n) + " where POR = '" + std::to_string(p) + "'");
    ASSERT_FALSE(jeNull.empty());
    for (const std::string& j : jeNull) EXPECT_EQ(j, n.Zpet ? "1" : "0");
    EXPECT_EQ(Pojmenovana(z.Err, {n.TabulkaIdc, n.TabulkaDuz, n.Sloupec, {n.Sloupec}, 0}, p), !n.Zpet) << z.Err;
  }
}

INSTANTIATE_TEST_SUITE_P(Cesty, NullCisel, ::testing::ValuesIn(kCestyCisel), JmenoCestyCisel);

// --- NULL and blank texts in number columns read as numbers, codes and orders

// The values of a column in the rows of stand `por` of a table, as SQLite quotes them (NULL apart from ''
// and from 0), in their order.
std::vector<std::string> HodnotyPorostu(const fs::path& soubor, const std::string& tabulka, const std::string& sloupec,
                                        int por) {
  return TextyDatabaze(soubor, "select quote(" + sloupec + ") from " + tabulka + " where POR = '" + std::to_string(por) +
                                   "' order by 1");
}

// What the writers write in another form by their rules, not a value lost: the designations and
// identifiers of the levels (a compartment's ODD_ID made from its administration levels, a group's and
// a storey's designation in its stored form " 1 "), the order of the rows under an element (written as
// their places, from 0), a 0 written as NULL (a group's KVAL_P and LES_URAD) and a relative site index
// of 0 (none given), which comes back computed.
const char* const kZpetVJineForme[] = {"ODD_ID", "PSK", "ETAZ", "DR_ID", "KATEG_URC", "BZL_ID", "JP_ID", "ZAL_ID",
                                       "PORADI", "KVAL_P", "LES_URAD", "BON_R"};

// Every value of every row under a stand (the tables with a column POR), compared before and after a
// round trip: the table, column and stand of each that came back otherwise, as "TABLE.COLUMN" and the
// stand. A text's NULL and '' are alike (no text either way); rows the source had not under the stand
// (a group's cadastral row made for it) and the columns of kZpetVJineForme are left out.
std::vector<std::pair<std::string, int>> JinakZpet(const fs::path& pred, const fs::path& po, int porostu) {
  const auto bezNull = [](std::vector<std::string> v) {
    for (std::string& h : v)
      if (h == "NULL") h = "''";
    std::sort(v.begin(), v.end());
    return v;
  };
  std::vector<std::pair<std::string, int>> out;
  for (const std::string& tabulka : TextyDatabaze(pred, "select name from sqlite_master where type = 'table' order by 1")) {
    const std::vector<std::string> sloupce =
        TextyDatabaze(pred, "select name from pragma_table_info('" + tabulka + "') order by cid");
    if (std::find(sloupce.begin(), sloupce.end(), "POR") == sloupce.end()) continue;
    for (const std::string& sloupec : sloupce) {
      if (std::find(std::begin(kZpetVJineForme), std::end(kZpetVJineForme), sloupec) != std::end(kZpetVJineForme)) continue;
      for (int p = 1; p <= porostu; ++p) {
        const std::vector<std::string> dane = HodnotyPorostu(pred, tabulka, sloupec, p);
        if (!dane.empty() && bezNull(dane) != bezNull(HodnotyPorostu(po, tabulka, sloupec, p)))
          out.emplace_back(tabulka + "." + sloupec, p);
      }
    }
  }
  return out;
}

// Every value JinakZpet finds come back otherwise is named in `err` with its table, column and stand.
void OcekavejJinakZpetPojmenovane(const std::string& err, const fs::path& pred, const fs::path& po, int porostu) {
  for (const auto& [sloupec, p] : JinakZpet(pred, po, porostu)) {
    const std::string tabulka = sloupec.substr(0, sloupec.find('.')), jmeno = sloupec.substr(sloupec.find('.') + 1);
    EXPECT_TRUE(Pojmenovana(err, {tabulka.c_str(), tabulka.c_str(), jmeno.c_str(), {jmeno.c_str()}, 0}, p))
        << sloupec << ", porost " << p << ": " << ::testing::PrintToString(HodnotyPorostu(pred, tabulka, jmeno, p))
        << " came back as " << ::testing::PrintToString(HodnotyPorostu(po, tabulka, jmeno, p));
  }
}

// Seven stands (a store keeps a stand's designation in one character), the cases of a sweep shared out
// over them in turn.
constexpr int kPorostuPripadu = 7;
int PorostPripadu(std::size_t pripad) { return static_cast<int>(pripad % kPorostuPripadu) + 1; }
// No stand holds two cases of one column.
template <typename TPripad>
void OcekavejSloupceVRuznychPorostech(std::span<const TPripad> pripady) {
  std::set<std::pair<int, std::string>> obsazene;
  for (std::size_t i = 0; i < pripady.size(); ++i)
    ASSERT_TRUE(obsazene.emplace(PorostPripadu(i), std::string(pripady[i].Tabulka) + "." + pripady[i].Sloupec).second)
        << "two cases of one column in stand " << PorostPripadu(i);
}

// A NULL or a blank text in a number column of a stand's row.
struct TPrazdnaHodnota {
  const char* Tabulka;
  const char* Sloupec;
  const char* Hodnota;         // nullptr: NULL
  const char* Podminka = "";   // which of the stand's rows, when it has several
};

// The number columns the readers take as numbers, as codes (an owner, a terrain type, a kind of land or
// of afforestation, a storey's MZD) and as the order of the rows under an element (a species, a
// category, a land or afforestation row), with NULL, an empty text and blanks; and a species' imission
// zone, a text column a store keeps as "0" when it is empty. A group's terrain type read empty goes back
// as 0 (the databases' list of terrain types has a 0) or as NULL, never as given.
const TPrazdnaHodnota kPrazdneIdc[] = {
    {"DREVINA", "DR_ID", nullptr},
    {"DREV_ZALES", "ZAL_DRUH", nullptr},
    {"JINE_POZ", "DRUH_POZ", nullptr},
    {"PREKRYV", "KATEG_URC", nullptr, " and KATEGORIE = '31c'"},
    {"ETAZ", "ETAZ_PP", ""},
    {"ETAZ", "VEK", "  "},
    {"DREVINA", "ZAST", ""},
    {"POROST_SKUP", "PSK_P", "  "},
    {"DREVINA", "DR_ID", " "},
    {"BEZLESI", "BZL_ID", nullptr},
    {"JINE_POZ", "DRUH_POZ", ""},
    {"DREV_ZALES", "ZAL_DR_P", ""},
    {"DREV_ZALES", "ZAL_ID", ""},
    {"POROST_SKUP", "TER_TYP", nullptr},
    {"POROST_SKUP", "TER_TYP", ""},
    {"POROST_SKUP", "TER_TYP", " "},
    {"DREVINA", "IMISE", nullptr},
};
const TPrazdnaHodnota kPrazdneDuz[] = {
    {"T_ETAZ", "MZD", nullptr},
    {"T_POR", "OLH", nullptr},
    {"T_PSK", "TER_TYP", nullptr},
    {"T_ETAZ", "ETAZ_PP", ""},
    {"T_ETAZ", "VEK", "  "},
    {"T_DREVIN", "ZAST", ""},
    {"T_PSK", "PSK_P", "  "},
    {"T_POR", "OLH", " "},
    {"T_PSK", "TER_TYP", ""},
    {"T_ETAZ", "MZD", ""},
    {"T_KATEG", "PORADI", nullptr, " and KATEGORIE = '31c'"},
    {"T_JP", "KVAL_P", ""},
    {"T_PSK", "TER_TYP", " "},
    {"T_DREVIN", "IMISE", nullptr},
};

using PrazdneCisel = CislaTamAZpet;

// Each stand of a unit (with land, two categories and an afforestation row) holds one NULL or blank in a
// number column: z-idc names each with its table, column and row, counts them all among the values read
// other than given and ends with status 3, instead of reading them as 0, an empty code or an order
// without a word; idc writes the unit into a new database, and every value under every stand comes back
// as the source held it or was named.
TEST_P(PrazdneCisel, AreNamedAndCountedAndEveryOtherValueComesBack) {
  const TCestaSql& cesta = GetParam();
  const std::span<const TPrazdnaHodnota> pripady = cesta.Duz ? std::span<const TPrazdnaHodnota>(kPrazdneDuz)
                                                             : std::span<const TPrazdnaHodnota>(kPrazdneIdc);
  constexpr int porostu = kPorostuPripadu;
  const auto porost = PorostPripadu;
  const int pocet = static_cast<int>(pripady.size());
  ASSERT_NO_FATAL_FAILURE(OcekavejSloupceVRuznychPorostech(pripady));
  const auto predem = [](db::TSqlDatabase& d) {
    test::PridejPozemkyPorostum(d, porostu);
    for (int p = 1; p <= porostu; ++p) {
      const std::string klic = "163700,1,1,1,'a','" + std::to_string(p) + "'";
      d.Execute("insert into PREKRYV (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,KATEG_URC,KATEGORIE) values (" + klic +
                ",0,'21c')");
      d.Execute("insert into PREKRYV (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,KATEG_URC,KATEGORIE) values (" + klic +
                ",1,'31c')");
      d.Execute("insert into DREV_ZALES (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,ZAL_ID,ZAL_DR,ZAL_DRUH,ZAL_P,"
                "ZAL_DR_P) values (" + klic + ",'1','1',0,'BK',1,0.5,100)");
    }
  };
  const auto uprav = [&](db::TSqlDatabase& d) {
    for (std::size_t i = 0; i < pripady.size(); ++i) {
      const TPrazdnaHodnota& h = pripady[i];
      d.Execute(std::string("update ") + h.Tabulka + " set " + h.Sloupec + " = ? where POR = ?" + h.Podminka,
                {h.Hodnota ? db::TValue(std::string(h.Hodnota)) : db::TValue{}, db::TValue(std::to_string(porost(i)))});
    }
  };
  const auto [z, cil] = TamAZpet(porostu, uprav, predem);
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(z.Out.find("Hodnoty přečtené jinak, než jak jsou dány: " + std::to_string(pocet) + " ("), std::string::npos)
      << z.Out << z.Err;
  for (std::size_t i = 0; i < pripady.size(); ++i) {
    const TPrazdnaHodnota& h = pripady[i];
    const int p = porost(i);
    SCOPED_TRACE(std::string(h.Tabulka) + "." + h.Sloupec + " " + (h.Hodnota ? "'" + std::string(h.Hodnota) + "'" : "NULL") +
                 ", porost " + std::to_string(p));
    EXPECT_TRUE(Pojmenovana(z.Err, {h.Tabulka, h.Tabulka, h.Sloupec, {h.Sloupec}, 0}, p)) << z.Err;
  }
  // Every value under every stand, through the store and back.
  const std::string err = z.Err + FZpet.Err;
  OcekavejJinakZpetPojmenovane(err, FZdroj, cil, porostu);
}

INSTANTIATE_TEST_SUITE_P(Cesty, PrazdneCisel, ::testing::ValuesIn(kCestyCisel), JmenoCestyCisel);

// --- texts in number and code columns

// A text in a column of a stand's row: numbers with blanks around and inside them, a sign and a letter;
// codes kept as numbers so given; text codes in the other letter case, with the separators of the
// exchange files ("@", "&") and a line break, or empty; genetic classes the species row reads otherwise
// (in small letters, with blanks, none of A, B, S or D, and C, which a storey of the stand's age may not
// have); a site type (LT) in small letters, which the store keeps in capitals. Not among them: an
// afforestation's kind with a blank inside, whose row the store then keeps as a cleaning, named with its
// kind and where its area goes, but not by each value of the row.
const TPrazdnaHodnota kTextyIdc[] = {
    {"ETAZ", "VEK", " 5 "},          {"ETAZ", "VEK", "1 2"},          {"ETAZ", "VEK", "+5"},
    {"ETAZ", "VEK", "5a"},           {"POROST_SKUP", "PSK_P", "1 2.5"}, {"POROST_SKUP", "PSK_P", "+2.5"},
    {"DREVINA", "ZAST", "1 0"},      {"POROST_SKUP", "TER_TYP", " 5 "}, {"POROST_SKUP", "TER_TYP", "1 2"},
    {"POROST_SKUP", "TER_TYP", "-5"}, {"POROST_SKUP", "TER_TYP", "a"},  {"JINE_POZ", "DRUH_POZ", "1 2"},
    {"JINE_POZ", "DRUH_POZ", "a"},   {"POROST_SKUP", "SLT", "3s"},      {"POROST_SKUP", "SLT", "a@b"},
    {"POROST_SKUP", "LT", "A&B"},    {"POROST_SKUP", "LT", "3S\n1"},
    {"POROST", "LES_OBL", "a&b"},    {"ETAZ", "TV_NAL", "a@b"},         {"DREVINA", "DR_PUVOD", "a@"},
    {"ETAZ", "TO_NAL", "1 2"},       {"ETAZ", "TO_DUVOD", "1 2"},       {"DREVINA", "IMISE", "1 2"},
    {"DREVINA", "IMISE", " "}, {"DREVINA", "GEN_KLAS", "b"}, {"DREVINA", "GEN_KLAS", "x"},
    {"DREVINA", "GEN_KLAS", " A "}, {"DREVINA", "IMISE", ""}, {"POROST_SKUP", "LT", "3s"},
    {"DREVINA", "GEN_KLAS", "C"}, {"DREVINA", "BON_A", "5"},
};
const TPrazdnaHodnota kTextyDuz[] = {
    {"T_ETAZ", "VEK", " 5 "},      {"T_ETAZ", "VEK", "1 2"},      {"T_ETAZ", "VEK", "+5"},
    {"T_ETAZ", "VEK", "5a"},       {"T_PSK", "PSK_P", "1 2.5"},   {"T_PSK", "PSK_P", "+2.5"},
    {"T_PSK", "TER_TYP", " 5 "},   {"T_PSK", "TER_TYP", "1 2"},   {"T_PSK", "TER_TYP", "-5"},
    {"T_PSK", "TER_TYP", "a"},     {"T_ETAZ", "MZD", "1 2"},      {"T_ETAZ", "MZD", "a"},
    {"T_PSK", "SLT", "3s"},        {"T_PSK", "SLT", "a@b"},       {"T_PSK", "LT", "A&B"},
    {"T_PSK", "LT", "3S\n1"},      {"T_ETAZ", "TO_NAL", "1 2"},   {"T_ETAZ", "TO_DUVOD", "1 2"},
    {"T_ETAZ", "TO_ZPUSOB", "1 2"}, {"T_DREVIN", "IMISE", "1 2"}, {"T_ZVS", "ZVL_STATUT", "1 2"},
    {"T_DREVIN", "IMISE", ""}, {"T_DREVIN", "GEN_KLAS", "b"}, {"T_DREVIN", "GEN_KLAS", "x"},
    {"T_DREVIN", "GEN_KLAS", " A "}, {"T_DREVIN", "GEN_KLAS", "C"}, {"T_PSK", "LT", "3s"},
    {"T_DREVIN", "IMISE", " "}, {"T_DREVIN", "BON_A", "5"},
};

using TextyCisel = CislaTamAZpet;

// Each stand of a unit (with land, two categories and an afforestation row) holds one such text in a
// column: z-idc reads it into a store, idc writes the unit into a new database, and every value under
// every stand comes back as the source held it, or z-idc or idc names it with its table, column and row
// (status 3 and the count in the end text).
TEST_P(TextyCisel, ComeBackAsGivenOrAreNamed) {
  const TCestaSql& cesta = GetParam();
  const std::span<const TPrazdnaHodnota> pripady =
      cesta.Duz ? std::span<const TPrazdnaHodnota>(kTextyDuz) : std::span<const TPrazdnaHodnota>(kTextyIdc);
  constexpr int porostu = kPorostuPripadu;
  const auto porost = PorostPripadu;
  ASSERT_NO_FATAL_FAILURE(OcekavejSloupceVRuznychPorostech(pripady));
  const auto predem = [](db::TSqlDatabase& d) {
    test::PridejPozemkyPorostum(d, porostu);
    for (int p = 1; p <= porostu; ++p)
      d.Execute("insert into DREV_ZALES (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,ZAL_ID,ZAL_DR,ZAL_DRUH,ZAL_P,"
                "ZAL_DR_P) values (163700,1,1,1,'a','" + std::to_string(p) + "','1','1',0,'BK',1,0.5,100)");
  };
  const auto uprav = [&](db::TSqlDatabase& d) {
    for (std::size_t i = 0; i < pripady.size(); ++i)
      d.Execute(std::string("update ") + pripady[i].Tabulka + " set " + pripady[i].Sloupec + " = ? where POR = ?",
                {db::TValue(std::string(pripady[i].Hodnota)), db::TValue(std::to_string(porost(i)))});
  };
  const auto [z, cil] = TamAZpet(porostu, uprav, predem);
  ASSERT_FALSE(HasFailure());
  const std::string err = z.Err + FZpet.Err;
  OcekavejJinakZpetPojmenovane(err, FZdroj, cil, porostu);
}

INSTANTIATE_TEST_SUITE_P(Cesty, TextyCisel, ::testing::ValuesIn(kCestyCisel), JmenoCestyCisel);

// A group's terrain type NULL in an IDC database whose list of terrain types has no 0 goes back as NULL
// (the writer writes an empty one so there): z-idc reads it without a word and ends with status 0, and
// idc --prepsat gives the database the NULL back. Where the list has a 0 it would go back as 0, and is
// named then (PrazdneCisel).
TEST_F(HodnotySql, AnEmptyTerrainTypeComesBackAsNullWhereTheListOfTerrainTypesHasNoNought) {
  const fs::path zdroj = JednotkaIdc("teren.sqlite", 3, [](db::TSqlDatabase& d) {
    d.Execute("delete from TER_TYPY where TER_TYP = 0");
    d.Execute("update POROST_SKUP set TER_TYP = null where POR = '2'");
  });
  const fs::path sklad = FHome / "LES" / "data";
  const test::TProgramRun z = Spust(ZIdc(zdroj.string(), sklad, false));
  EXPECT_EQ(z.Exit, 0) << z.Out << z.Err;
  EXPECT_FALSE(Pojmenovana(z.Err, {"POROST_SKUP", nullptr, "TER_TYP", {"TER_TYP"}, 0}, 2)) << z.Err;
  const test::TProgramRun c = Spust({"idc", "--z", sklad.string(), "--do", zdroj.string(), "--prepsat"});
  EXPECT_EQ(c.Exit, 0) << c.Out << c.Err;
  EXPECT_EQ(TextyDatabaze(zdroj, "select quote(TER_TYP) from POROST_SKUP where POR = '2'"), std::vector<std::string>{"NULL"});
}

// A stand's owner code (POROST.MAJ_KOD) NULL or blank gives an empty owner, which no store keeps and idc
// refuses: z-idc names each with its row and counts it, and ends with status 3.
TEST_F(HodnotySql, AnEmptyOwnerCodeIsNamedAndCounted) {
  for (const bool odbc : {false, true}) {
    SCOPED_TRACE(odbc ? "ODBC" : "file");
    const std::string jmeno = odbc ? "odbc" : "soubor";
    const fs::path zdroj = JednotkaIdc(jmeno + ".sqlite", 3, [](db::TSqlDatabase& d) {
      d.Execute("update POROST set MAJ_KOD = null where POR = '2'");
      d.Execute("update POROST set MAJ_KOD = '  ' where POR = '3'");
    });
    const fs::path sklad = FHome / ("LES-" + jmeno) / "data";
    const test::TProgramRun z = Spust(ZIdc(Cil(zdroj, "ZDROJ", odbc), sklad, false));
    EXPECT_EQ(z.Exit, 3) << z.Out << z.Err;
    EXPECT_NE(z.Out.find("Hodnoty přečtené jinak, než jak jsou dány: 2 ("), std::string::npos) << z.Out;
    for (const int p : {2, 3})
      EXPECT_TRUE(Pojmenovana(z.Err, {"POROST", nullptr, "MAJ_KOD", {"MAJ_KOD"}, 0}, p)) << z.Err;
  }
}

// A stand's forest manager (OLH) is a code the store keeps as a whole number: z-idc keeps one with a
// sign as given, and refuses any other text ("7x", "a", more than the store's column holds) naming the
// value, as a whole-number column of the store refuses it, instead of reading it digit by digit; nothing
// is written then.
TEST_F(HodnotySql, AStandsForestManagerIsKeptAsGivenOrRefusedNeverReadDigitByDigit) {
  for (const bool duz : {false, true})
    for (const char* olh : {"-5", "7x", "99999999999", "a"}) {
      SCOPED_TRACE(std::string(duz ? "DUZ " : "IDC ") + olh);
      const std::string jmeno = std::string(duz ? "duz-" : "idc-") + olh;
      const auto uprav = [&](db::TSqlDatabase& d) {
        d.Execute(std::string("update ") + (duz ? "T_POR" : "POROST") + " set OLH = ? where POR = '2'",
                  {db::TValue(std::string(olh))});
      };
      const fs::path zdroj = duz ? JednotkaDuz(jmeno + ".sqlite", 3, uprav) : JednotkaIdc(jmeno + ".sqlite", 3, uprav);
      const fs::path sklad = FHome / ("LES-" + jmeno) / "data";
      const test::TProgramRun z = Spust(ZIdc(zdroj.string(), sklad, duz));
      if (std::string_view(olh) == "-5") {
        ASSERT_EQ(z.Exit, 0) << z.Out << z.Err;
        std::vector<std::string> olhy;
        for (const auto& r : RadkyTabulky(sklad / "POROST.DB")) olhy.push_back(r.at("OLH"));
        EXPECT_NE(std::find(olhy.begin(), olhy.end(), "-5"), olhy.end()) << ::testing::PrintToString(olhy);
        continue;
      }
      EXPECT_EQ(z.Exit, 1) << z.Out << z.Err;
      EXPECT_NE(z.Err.find("Hodnotu \"" + std::string(olh) + "\" nelze zapsat do sloupce \"OLH\""), std::string::npos) << z.Err;
      EXPECT_NE(z.Err.find(": sloupec drží "), std::string::npos) << z.Err;
      EXPECT_FALSE(fs::exists(sklad / "POROST.DB") && RadkyTabulky(sklad / "POROST.DB").size() > 0);
    }
}

// --- the plan period and old-form values no store keeps

// Sets the plan period of a store's header (LHC.DB) as texts.
void NastavObdobiPlanu(db::TSession& session, const fs::path& data, const std::string& od, const std::string& doRoku) {
  db::TTable t(session);
  t.SetTableName(sys::FindNoCase(data / "LHC.DB").string());
  t.Open();
  t.First();
  ASSERT_FALSE(t.Eof());
  t.Edit();
  t.FieldByName("LHP_OD").SetAsString(od);
  t.FieldByName("LHP_DO").SetAsString(doRoku);
  t.Post();
  t.Close();
}

// A plan period the database holds as no days ("2030", 31.2.2010): z-idc names both dates with their
// table, column and row, counts them among the values read other than given and ends with status 3. A
// store's plan period kept as years ("2021", "2030", as a narrow column or a VUZ 97 store keeps it): idc
// and idc --duz write both as no date, name each, count them among the values the database's columns
// do not hold and end with status 3. By the file and by an ODBC alias.
TEST_F(HodnotySql, APlanPeriodThatIsNoDaysIsNamedAndCountedByEveryRoute) {
  const auto roky = [](const char* tabulka) {
    return [tabulka](db::TSqlDatabase& d) {
      d.Execute(std::string("update ") + tabulka + " set LHP_OD = '2030', LHP_DO = '31.2.2010'");
    };
  };
  const fs::path idc = JednotkaIdc("zdroj-idc.sqlite", 2, roky("LHC"));
  const fs::path duz = JednotkaDuz("zdroj-duz.sqlite", 2, roky("T_LHC"));
  const fs::path sklad = FHome / "LES" / "data";
  for (const bool zDuz : {false, true})
    for (const bool odbc : {false, true}) {
      SCOPED_TRACE(std::string("z-idc ") + (zDuz ? "DUZ" : "IDC") + (odbc ? " ODBC" : " file"));
      const fs::path kam = FHome / ("Z-" + std::to_string(zDuz) + std::to_string(odbc)) / "data";
      const test::TProgramRun z = Spust(ZIdc(Cil(zDuz ? duz : idc, "ZDROJ", odbc), kam, zDuz));
      EXPECT_EQ(z.Exit, 3) << z.Out << z.Err;
      EXPECT_NE(z.Out.find("Hodnoty přečtené jinak, než jak jsou dány: 2 ("), std::string::npos) << z.Out;
      for (const char* sloupec : {"LHP_OD", "LHP_DO"})
        EXPECT_NE(z.Err.find(std::string("Tabulka ") + (zDuz ? "T_LHC" : "LHC") + ", sloupec " + sloupec + ", řádek "),
                  std::string::npos)
            << z.Err;
    }
  // The store's plan period as years, into new databases.
  ASSERT_EQ(Spust(ZIdc(JednotkaIdc("celek.sqlite", 2, [](db::TSqlDatabase&) {}).string(), sklad, false)).Exit, 0);
  ASSERT_NO_FATAL_FAILURE(NastavObdobiPlanu(FSession, sklad, "2021", "2030"));
  for (const bool doDuz : {false, true})
    for (const bool odbc : {false, true}) {
      SCOPED_TRACE(std::string("idc ") + (doDuz ? "DUZ" : "IDC") + (odbc ? " ODBC" : " file"));
      const fs::path cil = Databaze("cil-" + std::to_string(doDuz) + std::to_string(odbc) + ".sqlite", doDuz);
      std::vector<std::string> args{"idc", "--z", sklad.string(), "--do", Cil(cil, "CIL", odbc)};
      if (doDuz) args.push_back("--duz");
      const test::TProgramRun c = Spust(args);
      EXPECT_EQ(c.Exit, 3) << c.Out << c.Err;
      EXPECT_NE(c.Out.find("Hodnoty, které sloupce cíle neudrží (zkrácené nebo vynechané): 2."), std::string::npos) << c.Out;
      const std::string tabulka = doDuz ? "T_LHC" : "LHC";
      for (const auto& [sloupec, rok] : {std::pair{"LHP_OD", "2021"}, std::pair{"LHP_DO", "2030"}}) {
        EXPECT_NE(c.Err.find("Tabulka " + tabulka + ", sloupec " + sloupec + ", řádek LHC 163700/1: hodnota \"" + rok +
                             "\" není den kalendáře, zapsána prázdná."),
                  std::string::npos)
            << c.Err;
        EXPECT_EQ(TextyDatabaze(cil, "select quote(" + std::string(sloupec) + ") from " + tabulka),
                  std::vector<std::string>{"NULL"});
      }
    }
}

// A storey's and a damage's old-form values (ZP_TEZ_ST, TER_TYP_ST, NALEH_ST, POSKOZ_ST), which a VUZ store
// has no column for: z-idc names each one given that the store keeps nowhere else, with its storey or
// damage, counts them among the values of storeys it has no place for and ends with status 3. A terrain
// type equal to the group's, an urgency equal to one of the storey's proposals and a damage's old kind
// equal to its kind are kept, as an lhp160 load gives them.
TEST_F(HodnotySql, OldFormValuesOfStoreysAndDamagesAreNamedWhereNoStoreKeepsThem) {
  const fs::path zdroj = JednotkaIdc("zdroj.sqlite", 3, [](db::TSqlDatabase& d) {
    d.Execute("update ETAZ set ZP_TEZ_ST = 3, TER_TYP_ST = 5, NALEH_ST = 2 where POR = '1'");
    d.Execute("update ETAZ set TER_TYP_ST = 1, NALEH_ST = 1, TV_P = 0.5, TV_NAL = '1', TV_POC = 1 where POR = '2'");
    for (const auto& [por, st] : {std::pair{"1", 7}, std::pair{"2", 4}})
      d.Execute(std::string("insert into SKODY (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,PSK,ETAZ,DR_ZKR,DR_ID,POSKOZ_D,"
                            "POSKOZ_R,POSKOZ_ST) values (163700,1,1,1,'a','") +
                por + "','1','1','SM',1,4,20," + std::to_string(st) + ")");
  });
  for (const bool odbc : {false, true}) {
    SCOPED_TRACE(odbc ? "ODBC" : "file");
    const fs::path sklad = FHome / (odbc ? "LES-ODBC" : "LES") / "data";
    const test::TProgramRun z = Spust(ZIdc(Cil(zdroj, "ZDROJ", odbc), sklad, false));
    EXPECT_EQ(z.Exit, 3) << z.Out << z.Err;
    EXPECT_NE(z.Out.find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: 4"), std::string::npos) << z.Out;
    for (const char* sloupec : {"ZP_TEZ_ST", "TER_TYP_ST", "NALEH_ST", "POSKOZ_ST"})
      for (const int p : {1, 2, 3}) {
        SCOPED_TRACE(std::string(sloupec) + ", porost " + std::to_string(p));
        EXPECT_EQ(Pojmenovana(z.Err, {"ETAZ", nullptr, sloupec, {sloupec}, 0}, p), p == 1) << z.Err;
      }
  }
}

// A code with a character no store's code page has ("ñ") in a non-forest land's kind (BZL_DRUH), an
// other land's kind (JP_DRUH) and a stand's category: z-idc refuses it as it refuses every other code,
// in Czech, naming the value, the column and the character; no line in the data layer's English words.
TEST_F(HodnotySql, ACodeWithACharacterNoStoreHoldsIsRefusedInCzech) {
  const std::pair<const char*, const char*> pripady[] = {
      {"update BEZLESI set BZL_DRUH = ? where POR = '2'", "BZL_DRUH"},
      {"update JINE_POZ set JP_DRUH = ? where POR = '2'", "JP_DRUH"},
      {"insert into PREKRYV (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,KATEG_URC,KATEGORIE) values (163700,1,1,1,'a','2',0,?)",
       "KATEGORIE"}};
  for (const auto& pripad : pripady) {
    const char* const sloupec = pripad.second;
    SCOPED_TRACE(sloupec);
    const fs::path zdroj = JednotkaIdc(std::string(sloupec) + ".sqlite", 3, [&pripad](db::TSqlDatabase& d) {
      test::PridejPozemkyPorostum(d, 3);
      d.Execute(pripad.first, {db::TValue(std::string("ñ"))});
    });
    const fs::path sklad = FHome / ("LES-" + std::string(sloupec)) / "data";
    const test::TProgramRun z = Spust(ZIdc(zdroj.string(), sklad, false));
    EXPECT_EQ(z.Exit, 1) << z.Out << z.Err;
    EXPECT_NE(z.Err.find("Hodnotu \"ñ\" nelze zapsat do sloupce \""), std::string::npos) << z.Err;
    EXPECT_NE(z.Err.find("kódová stránka tabulky nemá znak \"ñ\""), std::string::npos) << z.Err;
    for (const std::string& radek : RadkyBezPodrobnosti(z.Err))
      for (const char* anglicky : {"code page", "Table \"", "field \""})
        EXPECT_EQ(radek.find(anglicky), std::string::npos) << radek;
  }
}

// A code holding a separator of the exchange files ("@" parts the values of a row, "&" the values of a
// list) in a stand group's site type and forest type and a stand's category: an export
// writes a blank in its place, which it names with the file, the column and the row, as it names a line
// break there. So is a stand's forest region held with a character after its two ("3&", as a DUZ
// database gives it), which the export writes by its first two.
TEST_F(HodnotySql, ASeparatorInsideACodeIsNamedByTheExport) {
  constexpr const char* kOddelovac = "odděluje hodnoty souboru, standard ho v hodnotě nepřenese, je zapsán jako mezera";
  struct TPripad {
    const char* Sql;
    const char* Sloupec;
    const char* Nazev;
  };
  const TPripad pripady[] = {
      {"update POROST_SKUP set SLT = '1@A' where POR = '1'", "SLT", kOddelovac},
      {"update POROST_SKUP set LT = '1&B' where POR = '2'", "LT", kOddelovac},
      {"insert into PREKRYV (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,KATEG_URC,KATEGORIE) values (163700,1,1,1,'a','1',0,'1&')",
       "KATEGORIE", kOddelovac},
      {"update POROST set LES_OBL = '3&' where POR = '3'", "LES_OBL",
       "hodnotu \"3&\" standard nepřenese celou, je zapsána jako \"3\"."}};
  const fs::path zdroj = JednotkaIdc("zdroj.sqlite", 3, [&](db::TSqlDatabase& d) {
    for (const TPripad& pripad : pripady) d.Execute(pripad.Sql);
  });
  const fs::path sklad = FHome / "LES" / "data";
  const test::TProgramRun z = Spust(ZIdc(zdroj.string(), sklad, false));
  ASSERT_EQ(z.Exit, 0) << z.Out << z.Err;
  const fs::path vymena = FHome / "vymena";
  const test::TProgramRun e = Spust({"export", "--z", sklad.string(), "--do", vymena.string(), "--vydani", "2000"});
  ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
  for (const TPripad& pripad : pripady) {
    const std::string sloupec = pripad.Sloupec;
    SCOPED_TRACE(sloupec);
    bool nazvan = false;
    for (const std::string& radek : RadkyBezPodrobnosti(e.Err))
      nazvan |= radek.find("Soubor PP.FST, sloupec " + sloupec + ", řádek ") != std::string::npos &&
                radek.find(pripad.Nazev) != std::string::npos;
    EXPECT_TRUE(nazvan) << e.Err;
  }
}

// The separators in the kinds and descriptions of use of non-forest and other-use land (BZL.FST, JP.FST):
// the export of either edition writes a blank in each one's place and names it with the file, the column
// and the row, as it names a separator in a stand's code.
TEST_F(HodnotySql, ASeparatorInTheLandFilesIsNamedByTheExport) {
  constexpr const char* kOddelovac = "odděluje hodnoty souboru, standard ho v hodnotě nepřenese, je zapsán jako mezera";
  const fs::path zdroj = JednotkaIdc("zdroj.sqlite", 2, [](db::TSqlDatabase& d) {
    test::PridejPozemkyPorostum(d, 2);
    d.Execute("update BEZLESI set BZL_DRUH = '1@2', BZL_VYUZ = 'a@b' where POR = '1'");
    d.Execute("update BEZLESI set BZL_DRUH = '1&2', BZL_VYUZ = 'a&b' where POR = '2'");
    d.Execute("update JINE_POZ set JP_DRUH = '3@4', JP_VYUZ = 'c@d' where POR = '1'");
    d.Execute("update JINE_POZ set JP_DRUH = '3&4', JP_VYUZ = 'c&d' where POR = '2'");
  });
  const fs::path sklad = FHome / "LES" / "data";
  const test::TProgramRun z = Spust(ZIdc(zdroj.string(), sklad, false));
  ASSERT_EQ(z.Exit, 0) << z.Out << z.Err;
  struct TSloupec {
    const char* Soubor;
    const char* Sloupec;
    const char* Zapsana;   // what the export writes for either given value
  };
  const TSloupec sloupce[] = {{"BZL.FST", "BZL_DRUH", "1 2"},
                              {"BZL.FST", "BZL_VYUZ", "a b"},
                              {"JP.FST", "JP_DRUH", "3 4"},
                              {"JP.FST", "JP_VYUZ", "c d"}};
  for (const char* vydani : {"2000", "1998"}) {
    SCOPED_TRACE(vydani);
    const fs::path vymena = FHome / (std::string("vymena") + vydani);
    const test::TProgramRun e = Spust({"export", "--z", sklad.string(), "--do", vymena.string(), "--vydani", vydani});
    ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
    for (const TSloupec& c : sloupce) {
      SCOPED_TRACE(c.Sloupec);
      const std::string obsah = test::ReadBytes(sys::FindNoCase(vymena / c.Soubor));
      EXPECT_NE(obsah.find(std::string("@") + c.Zapsana), std::string::npos) << obsah;
      for (const char znak : {'@', '&'}) {
        bool nazvan = false;
        for (const std::string& radek : RadkyBezPodrobnosti(e.Err))
          nazvan |= radek.find("Soubor " + std::string(c.Soubor) + ", sloupec " + c.Sloupec + ", řádek ") !=
                        std::string::npos &&
                    radek.find(std::string("znak \"") + znak + "\" " + kOddelovac) != std::string::npos;
        EXPECT_TRUE(nazvan) << znak << "\n" << e.Err;
      }
    }
  }
}

// A unit's name with a line break of each kind, a tab, a NUL byte and letters written with their marks
// apart.
std::string NazevSeZnaky() {
  return "řádek 1\r\nřádek 2\nřádek 3\rřádek 4\tnu" + std::string(1, '\0') + "la c\u030Cerne\u0301";
}

// The unit's name at the ends of the store's column (255 characters) and with every character above.
INSTANTIATE_TEST_SUITE_P(
    Cesty, SloupceCesty,
    ::testing::Values(
        TCestaSql{"Idc", false, false, NazevSeZnaky(), true},
        TCestaSql{"IdcOdbc", false, true, TextZnaku(255)},
        TCestaSql{"Duz", true, false, TextZnaku(256)},
        TCestaSql{"DuzOdbc", true, true, NazevSeZnaky(), true}),
    [](const ::testing::TestParamInfo<TCestaSql>& i) { return std::string(i.param.Nazev); });

}  // namespace
}  // namespace dozizi::app
