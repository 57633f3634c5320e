// zdrojsqlvypis_test.cpp — every row the IDC and DUZ writers give a generated unit (with a compartment of
// every level beside it), and every row the writers give that unit once it has been read back through
// the readers: each table dumped in the order its rows were written, every value with its storage
// class, and checked against the dump the drivers gave before their statements were reworked for speed
// (the DUZ read-back since its groups of several storeys keep their designations; the stands since
// their notes are written with every line).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/levels/urovne.h"
#include "stores/sql/sqlstores_support.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"
#include "support/generatedstore.h"

namespace dozizi::stores::sql::test {
namespace {

// One table's dump: its rows in the order of writing and a digest of their values.
struct TVypisTabulkySql {
  std::string Tabulka;
  long long Radku = 0;
  std::uint64_t Otisk = 0;
  bool operator==(const TVypisTabulkySql&) const = default;
};

void PrintTo(const TVypisTabulkySql& v, std::ostream* os) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%016" PRIx64, v.Otisk);
  *os << "{\"" << v.Tabulka << "\", " << v.Radku << ", " << buf << "}";
}

// FNV-1a over the text of every value, its storage class before it; the day of writing (LHC.NAHRANO,
// today's date) is left out.
std::vector<TVypisTabulkySql> VypisSqlDatabaze(const std::filesystem::path& soubor, const std::vector<std::string>& tabulky) {
  sqlite3* conn = nullptr;
  EXPECT_EQ(sqlite3_open_v2(soubor.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::vector<TVypisTabulkySql> out;
  for (const std::string& t : tabulky) {
    TVypisTabulkySql v{t, 0, 1469598103934665603ULL};
    auto pridej = [&v](const std::string& s) {
      for (unsigned char c : s) v.Otisk = (v.Otisk ^ c) * 1099511628211ULL;
    };
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(conn, ("select * from " + t + " order by rowid").c_str(), -1, &st, nullptr), SQLITE_OK)
        << t;
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++v.Radku;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        if (t == "LHC" && std::string(sqlite3_column_name(st, c)) == "NAHRANO") continue;
        const int typ = sqlite3_column_type(st, c);
        std::string hodnota = std::to_string(typ) + ":";
        if (typ == SQLITE_FLOAT) {
          char buf[40];
          std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(st, c));
          hodnota += buf;
        } else if (typ != SQLITE_NULL) {
          hodnota += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                 static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
        }
        pridej(hodnota + "|");
      }
      pridej("\n");
    }
    sqlite3_finalize(st);
    out.push_back(v);
  }
  sqlite3_close(conn);
  return out;
}

const std::vector<std::string> kTabulkyVypisuIdc = {"LHC",   "MAJETEK", "POROST", "PREKRYV",    "POROST_SKUP",
                                                    "PS_V_KU", "ETAZ",  "DREVINA", "SKODY", "DREV_ZALES",
                                                    "BEZLESI", "JINE_POZ", "PARC_PL_JP"};
const std::vector<std::string> kTabulkyVypisuDuz = {"T_LHC",  "T_ODD",    "T_DIL",    "T_POR",    "T_KATEG",
                                                    "T_ZVS",  "T_PSK",    "T_ETAZ",   "T_DREVIN", "T_POSKOZ",
                                                    "T_ZAL_DR", "T_BZL", "T_JP"};

class VypisSql : public TSqlZdrojTest {
 protected:
  // A database file of the folder with both schemas.
  std::filesystem::path NovaDatabaze(const std::string& jmeno) {
    const std::filesystem::path soubor = folder / jmeno;
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    dozizi::test::VytvorSchemaIDC(d);
    dozizi::test::VytvorSchemaDUZ(d);
    return soubor;
  }

  // The generated unit of 44 stands (texts and proposals on), or of the shape given, and, after it, the
  // compartment 999 with rows of every level (categories, damages, afforestation, non-forest and other
  // land).
  template <class TZdroj>
  void ZapisGenerovany(const std::filesystem::path& soubor,
                       const dozizi::test::TGenerovanyLes& tvar = {.Stands = 44, .StandsPerCompartment = 8,
                                                                   .Navrhy = true, .TextyPorostu = true}) {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    dozizi::test::TGenerovanyZdroj zdroj = dozizi::test::GenerovanyLes("les", tvar);
    model::TLHC lhc;
    zdroj.NactiHlavicku(lhc);
    TZdroj cil(d, TRezimOtevreni::Zapis, 4711, 1);
    cil.UlozHlavicku(lhc);
    zdroj.NaZacatekOddeleni();
    while (zdroj.NactiDalsiOddeleni(lhc)) {
      cil.PridejOddeleni(*lhc.GetOddeleni());
      lhc.GetOddeleniMN()->FreeAll();
    }
    cil.PridejOddeleni(*SqlOddeleni(lhc, 999));
    lhc.GetOddeleniMN()->FreeAll();
    cil.Commit();
  }

  // The unit read through the reader from `z` and written through the writer into `do_`: by the walk,
  // or with `poCislech` compartment by compartment, each by its number (and so by queries of its own).
  template <class TZdroj>
  void PrepisPresCteni(const std::filesystem::path& z, const std::filesystem::path& do_, bool poCislech = false) {
    db::TSqlDatabase dz, dd;
    dz.Connect({db::TSqlAlias::TKind::Sqlite, z.string()});
    dd.Connect({db::TSqlAlias::TKind::Sqlite, do_.string()});
    TZdroj cteni(dz, TRezimOtevreni::Cteni, 4711, 1);
    TZdroj cil(dd, TRezimOtevreni::Zapis, 4711, 1);
    model::TLHC lhc;
    cteni.NactiHlavicku(lhc);
    cil.UlozHlavicku(lhc);
    const auto prepis = [&] {
      cil.PridejOddeleni(*lhc.GetOddeleni());
      lhc.GetOddeleniMN()->FreeAll();
    };
    if (poCislech) {
      for (const std::string& cislo : cteni.SeznamCiselOddeleni())
        if (cteni.NactiOddeleniDleCisla(lhc, cislo)) prepis();
    } else {
      cteni.NaZacatekOddeleni();
      while (cteni.NactiDalsiOddeleni(lhc)) prepis();
    }
    cil.Commit();
  }

  // `upravy` change the written rows before they are read back (rows of another program).
  template <class TZdroj>
  void OverVypisy(const std::vector<std::string>& tabulky, const std::vector<TVypisTabulkySql>& zapsany,
                  const std::vector<TVypisTabulkySql>& prectenyAZapsany, const std::vector<std::string>& upravy = {}) {
    dozizi::test::TScriptedUi script;
    const auto a = NovaDatabaze("a.sqlite");
    const auto b = NovaDatabaze("b.sqlite");
    ZapisGenerovany<TZdroj>(a);
    if (upravy.empty()) EXPECT_EQ(VypisSqlDatabaze(a, tabulky), zapsany);
    {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, a.string()});
      for (const std::string& u : upravy) d.Execute(u);
    }
    PrepisPresCteni<TZdroj>(a, b);
    EXPECT_EQ(VypisSqlDatabaze(b, tabulky), prectenyAZapsany);
  }
};

TEST_F(VypisSql, TheIdcTablesOfAGeneratedUnitAndOfItsReadBackStayAsTheyWere) {
  OverVypisy<TZdrojIDC>(
      kTabulkyVypisuIdc,
      {{"LHC", 1, 0xbf65ed010f648e19},
       {"MAJETEK", 3, 0x05de0807352c7ff7},
       {"POROST", 46, 0x036c4b2ac0fa3168},
       {"PREKRYV", 2, 0x4f09c40f3c0a02fd},
       {"POROST_SKUP", 68, 0x2983854e006d4073},
       {"PS_V_KU", 68, 0x1994c74a0f2e3b07},
       {"ETAZ", 90, 0x7cb0069d5607ed70},
       {"DREVINA", 180, 0xf623e224ae527590},
       {"SKODY", 2, 0xc8a673b7d17f9619},
       {"DREV_ZALES", 1, 0x7ea7d1b983701121},
       {"BEZLESI", 12, 0xece5f678db41137a},
       {"JINE_POZ", 9, 0x18953ed4f6fea924},
       {"PARC_PL_JP", 0, 0x14650fb0739d0383}},
      {{"LHC", 1, 0xbf65ed010f648e19},
       {"MAJETEK", 3, 0x8bc3bcd96a4289f9},
       {"POROST", 46, 0xb0a86ed0e2ecdd5f},
       {"PREKRYV", 2, 0x4f09c40f3c0a02fd},
       {"POROST_SKUP", 68, 0x2983854e006d4073},
       {"PS_V_KU", 68, 0x1994c74a0f2e3b07},
       {"ETAZ", 90, 0x7cb0069d5607ed70},
       {"DREVINA", 180, 0xf623e224ae527590},
       {"SKODY", 2, 0xc8a673b7d17f9619},
       {"DREV_ZALES", 1, 0x7ea7d1b983701121},
       {"BEZLESI", 12, 0xece5f678db41137a},
       {"JINE_POZ", 9, 0x18953ed4f6fea924},
       {"PARC_PL_JP", 0, 0x14650fb0739d0383}});
}

TEST_F(VypisSql, TheDuzTablesOfAGeneratedUnitAndOfItsReadBackStayAsTheyWere) {
  OverVypisy<TZdrojDUZ>(
      kTabulkyVypisuDuz,
      {{"T_LHC", 1, 0x72dfa868f84965df},
       {"T_ODD", 7, 0x95c1d9cea1ec73aa},
       {"T_DIL", 7, 0xdd4bb1a4b6cb0b3a},
       {"T_POR", 46, 0x6fb7081505bd0f45},
       {"T_KATEG", 2, 0xbd53b05414aad8d3},
       {"T_ZVS", 0, 0x14650fb0739d0383},
       {"T_PSK", 68, 0x80d090d25788a773},
       {"T_ETAZ", 90, 0xde2ec6e14bd0a6af},
       {"T_DREVIN", 180, 0x0e9cabda1b75fd0f},
       {"T_POSKOZ", 2, 0x43bc335d2644d982},
       {"T_ZAL_DR", 1, 0x8b5b4378e20fe71e},
       {"T_BZL", 12, 0xbbefb243d4812e5e},
       {"T_JP", 9, 0xa92404417abc3ec9}},
      {{"T_LHC", 1, 0x72dfa868f84965df},
       {"T_ODD", 7, 0x95c1d9cea1ec73aa},
       {"T_DIL", 7, 0xdd4bb1a4b6cb0b3a},
       {"T_POR", 46, 0x705011409ab3dfab},
       {"T_KATEG", 2, 0xbd53b05414aad8d3},
       {"T_ZVS", 0, 0x14650fb0739d0383},
       {"T_PSK", 68, 0x80d090d25788a773},
       {"T_ETAZ", 90, 0xde2ec6e14bd0a6af},
       {"T_DREVIN", 180, 0x0e9cabda1b75fd0f},
       {"T_POSKOZ", 2, 0x43bc335d2644d982},
       {"T_ZAL_DR", 1, 0x8b5b4378e20fe71e},
       {"T_BZL", 12, 0xbbefb243d4812e5e},
       {"T_JP", 9, 0xa92404417abc3ec9}});
}

// Rows no writer of ours gives: levels of equal order, order values of several kinds, keys held as
// blobs or of another case than the stand's. A row whose parent's key is a blob or has blanks at its
// end is read under the parent that key is by the rule of a key; the rest are read as they always were.
TEST_F(VypisSql, IdcRowsOfAnotherProgramAreReadBackAsBefore) {
  OverVypisy<TZdrojIDC>(kTabulkyVypisuIdc, {},
                        {{"LHC", 1, 0xbf65ed010f648e19},
                         {"MAJETEK", 3, 0x8bc3bcd96a4289f9},
                         {"POROST", 46, 0xb0a86ed0e2ecdd5f},
                         {"PREKRYV", 2, 0x4f09c40f3c0a02fd},
                         {"POROST_SKUP", 68, 0x2441aeb30da99804},
                         {"PS_V_KU", 68, 0xc9fa96be9d5ec02f},
                         {"ETAZ", 72, 0x47a35eefad6cdcac},
                         {"DREVINA", 145, 0x64f4529726053f91},
                         {"SKODY", 2, 0xcd4ad3169157f965},
                         {"DREV_ZALES", 1, 0x7ea7d1b983701121},
                         {"BEZLESI", 12, 0xece5f678db41137a},
                         {"JINE_POZ", 9, 0x18953ed4f6fea924},
                         {"PARC_PL_JP", 0, 0x14650fb0739d0383}},
                        {"update DREVINA set DR_ID = 1 where rowid % 3 <> 0",
                         "update PREKRYV set KATEG_URC = null",
                         "update BEZLESI set BZL_ID = BZL_ID + 0.5 where rowid % 2 = 0",
                         "update JINE_POZ set JP_ID = 'x' || JP_ID where rowid % 2 = 0",
                         "update ETAZ set PSK = cast(PSK as blob) where rowid % 7 = 0",
                         "update POROST_SKUP set PSK = lower(PSK) || 'a' where rowid % 5 = 0",
                         "update SKODY set DR_ZKR = lower(DR_ZKR) where rowid % 2 = 0",
                         "update DREV_ZALES set ZAL_ID = 3"});
}

// A unit of several hundred stands whose rows lie in no order of their keys, with compartments whose rows
// are not whole (level rows without stands, stands without groups, species without their storey), a
// number under two identifiers each way round, and one compartment of levels of equal order: the walk
// gives every compartment as reading it by its number does, and every table is written back alike.
TEST_F(VypisSql, AnIdcWalkReadsEveryCompartmentAsReadingItByItsNumberDoes) {
  dozizi::test::TScriptedUi script;
  const auto a = NovaDatabaze("a.sqlite");
  const auto b = NovaDatabaze("b.sqlite");
  const auto c = NovaDatabaze("c.sqlite");
  ZapisGenerovany<TZdrojIDC>(
      a, {.Stands = 520, .StandsPerCompartment = 0, .MostStandsPerSubcompartment = 3, .TextyPorostu = true});
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, a.string()});
    const auto kopie = [&d](const std::string& tabulka, const std::string& kde, const std::string& zmena) {
      d.Execute("create temp table KOPIE as select * from " + tabulka + " where " + kde);
      d.Execute("update KOPIE set " + zmena);
      d.Execute("insert into " + tabulka + " select * from KOPIE");
      d.Execute("drop table KOPIE");
    };
    // Compartment 13 once more under a higher identifier and 15 under a lower one, every level with it.
    for (const std::string& t : kTabulkyVypisuIdc) {
      if (t == "LHC" || t == "MAJETEK") continue;
      kopie(t, "ODD = 13", "ODD_ID = ODD_ID + 100, ODD = 13");
      kopie(t, "ODD = 15", "ODD_ID = ODD_ID - 1");
    }
    kopie("POROST", "ODD = 15 and ODD_ID = (select min(ODD_ID) from POROST where ODD = 15)", "POR = POR || 'x'");
    d.Execute("delete from POROST where ODD = 7");                 // levels without their stands
    d.Execute("delete from POROST_SKUP where ODD = 9");            // stands without groups, storeys without theirs
    d.Execute("delete from ETAZ where ODD = 11 and ETAZ <> (select min(ETAZ) from ETAZ where ODD = 11)");
    d.Execute("update DREVINA set DR_ID = 1 where ODD = 120");     // species of equal order
    // Every table's rows written anew in an order of none of its keys.
    for (const std::string& t : kTabulkyVypisuIdc) {
      d.Execute("create temp table KOPIE as select * from " + t);
      d.Execute("delete from " + t);
      d.Execute("insert into " + t + " select * from KOPIE order by (rowid * 7919) % 1013, rowid");
      d.Execute("drop table KOPIE");
    }
  }
  PrepisPresCteni<TZdrojIDC>(a, b);
  PrepisPresCteni<TZdrojIDC>(a, c, true);
  const std::vector<TVypisTabulkySql> pruchod = VypisSqlDatabaze(b, kTabulkyVypisuIdc);
  EXPECT_EQ(pruchod, VypisSqlDatabaze(c, kTabulkyVypisuIdc));
  ASSERT_EQ(pruchod.size(), kTabulkyVypisuIdc.size());
  EXPECT_GT(pruchod[2].Radku, 500);    // POROST
  EXPECT_GT(pruchod[7].Radku, 1500);   // DREVINA
}

TEST_F(VypisSql, DuzRowsOfAnotherProgramAreReadBackAsBefore) {
  OverVypisy<TZdrojDUZ>(kTabulkyVypisuDuz, {},
                        {{"T_LHC", 1, 0x72dfa868f84965df},
                         {"T_ODD", 7, 0x95c1d9cea1ec73aa},
                         {"T_DIL", 7, 0xdd4bb1a4b6cb0b3a},
                         {"T_POR", 46, 0x465a5c454f8feacb},
                         {"T_KATEG", 2, 0xbd53b05414aad8d3},
                         {"T_ZVS", 0, 0x14650fb0739d0383},
                         {"T_PSK", 57, 0x2c0a386802fc2f1d},
                         {"T_ETAZ", 79, 0xf9464c1547029829},
                         {"T_DREVIN", 157, 0xe8ac8d6014c664d9},
                         {"T_POSKOZ", 0, 0x14650fb0739d0383},
                         {"T_ZAL_DR", 1, 0x8b5b4378e20fe71e},
                         {"T_BZL", 12, 0xbbefb243d4812e5e},
                         {"T_JP", 9, 0x3f53603b305258cd}},
                        {"update T_KATEG set PORADI = 0",
                         "update T_ETAZ set PSK = cast(PSK as blob) where rowid % 7 = 0",
                         "update T_DREVIN set ETAZ = ETAZ || ' ' where rowid % 5 = 0",
                         "update T_PSK set MAJ_KOD = 'M' || MAJ_KOD where rowid % 6 = 0",
                         "update T_POR set DIL = cast(DIL as blob) where rowid = 10",
                         "update T_POSKOZ set PROC_SOUS = PROC_SOUS + 0.5"});
}

}  // namespace
}  // namespace dozizi::stores::sql::test
