// Values into older stores on the command line, as planners run it: the dates of the plan go into a
// store whose header keeps years in four-character columns (by the exchange import, the LHP 160 load
// and the load from an IDC database) and into a new store, as planners write them; an LHP 160 load with
// typographic characters in its descriptions goes into a store of code page 852; every character of
// Windows-1250 goes through an exchange round trip; a year of the first century keeps its century and a
// two-digit year given to a database is named; free texts with line breaks, tabs, NUL bytes and letters
// written with their marks apart go through every route (the names of the code lists among them), and
// a NUL byte in a code list's text becomes a blank; an LHP 160 unit given as a dBase table another
// program wrote loads as its record file does, or names each value it cannot read as written; the
// fellings a VUZ store has no place for (those of storeys without species rows, every selection
// felling) and a stand's history and old-form values are named; a refused code and a refused row of a
// DUZ unit are told as a user reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "common/slozkanastaveni.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/vuz98_support.h"
#include "support/codelisttables.h"
#include "support/dbasefile.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sanitizer.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;

const char* const kDatumy[] = {"LHP_OD", "LHP_DO", "LHP_Z_OD", "LHP_Z_DO"};

// The texts of a table's columns in its rows, read by pxlib.
std::vector<std::map<std::string, std::string>> Texty(const fs::path& tabulka, sys::TCodePage cp) {
  const auto t = test::paradox::ReadWithPxlib(sys::FindNoCase(tabulka), cp, false);
  std::vector<std::map<std::string, std::string>> out;
  for (const db::TRecord& r : t.Records) {
    std::map<std::string, std::string> radek;
    for (std::size_t i = 0; i < t.Fields.size(); ++i)
      if (const auto* s = std::get_if<std::string>(&r[i])) radek[sys::UpperAscii(t.Fields[i].Name)] = *s;
    out.push_back(std::move(radek));
  }
  return out;
}

class HodnotyPrikazu : public ::testing::Test {
 protected:
  void SetUp() override {
    common::DoplnSlozkuNastaveni(FSession, FHome.Path());
    fs::create_directories(FData);
  }

  // An empty store whose header keeps the plan's dates in four characters, or `sirka` (its ZUD beside
  // `data`).
  void SkladSRoky(const fs::path& data, int sirka = 4) {
    fs::create_directories(data);
    stores::vuz::ZalozPrazdnouSadu98(FSession, data, data.parent_path() / "ZUD");
    stores::vuz::TTabulka98 t = *stores::vuz::NajdiTabulku98("LHC.DB");
    for (stores::vuz::TSloupec98& s : t.Sloupce)
      for (const char* n : kDatumy)
        if (s.Nazev && sys::SameTextAscii(s.Nazev, n)) s.Sirka = sirka;
    fs::remove(data / "LHC.DB");
    stores::vuz::VytvorTabulku98(FSession, data, t);
  }
  void SkladSRoky() { SkladSRoky(FData); }

  // An edition-2000 folder with the program's code lists.
  test::TExchangeFolderSummary Slozka(const fs::path& slozka, test::TExchangeFolderOptions moznosti) {
    const test::TExchangeFolderSummary s = test::WriteExchangeFolder(slozka, moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka,
                                            moznosti.Edition == 2000 ? forestunit::exchange::VydaniStandardu99()
                                                                     : forestunit::exchange::VydaniStandardu98());
    return s;
  }

  test::TProgramRun Spust(const std::vector<std::string>& args) {
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), args);
  }

  // A description file of the unit in "vety" moved to a folder apart, so that the records have none
  // beside them and their stands take their descriptions from the files chosen (--tlh) alone: its path.
  std::string PopisyOpodal(const std::string& soubor) {
    fs::create_directories(FHome / "popisy");
    fs::rename(FHome / "vety" / soubor, FHome / "popisy" / soubor);
    return (FHome / "popisy" / soubor).string();
  }

  // The exchange folder imported into a new store (LES2) and that store exported (edition 2000) into
  // the folder "vymena": both end 0. `import` and `vyvoz` get their runs.
  void TamAZpet(const fs::path& slozka, test::TProgramRun& import, test::TProgramRun& vyvoz) {
    const fs::path data = FHome / "LES2" / "data";
    import = Spust({"import", "--z", slozka.string(), "--do", data.string()});
    ASSERT_EQ(import.Exit, 0) << import.Out << import.Err;
    vyvoz = Spust({"export", "--z", data.string(), "--do", (FHome / "vymena").string(), "--vydani", "2000"});
    ASSERT_EQ(vyvoz.Exit, 0) << vyvoz.Out << vyvoz.Err;
  }

  // A DUZ database in the home folder that `idc --duz` filled from the store; its path.
  std::string DuzZeSkladu() {
    const std::string duz = (FHome / "duz.sqlite").string();
    {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, duz});
      test::VytvorSchemaDUZ(d);
    }
    const test::TProgramRun b = Spust({"idc", "--z", FData.string(), "--do", duz, "--duz"});
    EXPECT_EQ(b.Exit, 0) << b.Out << b.Err;
    return duz;
  }

  test::TTestFolder FHome;
  db::TSession FSession;
  fs::path FData = FHome / "LES" / "data";
};

struct TCesta {
  const char* Nazev;
  std::map<std::string, std::string> Roky;   // column → the year stored; a column not named stays empty
};

void PrintTo(const TCesta& c, std::ostream* os) { *os << c.Nazev; }

std::string Letos() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  return std::to_string(1900 + tm.tm_year);
}

class DatumyDoRoku : public HodnotyPrikazu, public ::testing::WithParamInterface<TCesta> {};

// Each load gives the plan's dates as days; the four-character columns get their years, the command
// ends as done and no date is cut into another.
TEST_P(DatumyDoRoku, EveryLoadWritesTheYearsOfThePlansDates) {
  const std::string cesta = GetParam().Nazev;
  SkladSRoky();
  std::vector<std::string> args;
  if (cesta == "import") {
    test::WriteExchangeFolder(FHome / "ishul", {.Stands = 12, .Edition = 2000, .LhpOd = "01.01.2015",
                                                .LhpDo = "31.12.2024", .LhpZOd = "1.1.2005", .LhpZDo = "31.12.2014"});
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), FHome / "ishul",
                                            forestunit::exchange::VydaniStandardu99());
    args = {"import", "--z", (FHome / "ishul").string()};
  } else if (cesta == "lhp160") {
    const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", {});
    args = {"lhp160"};
    for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
  } else {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, (FHome / "idc.sqlite").string()});
    test::VytvorSchemaIDC(d);
    test::TJednotkaIDC j;
    j.Oddeleni = {{1, 1, 2}, {2, 2, 1}};
    test::ZapisJednotkuIDC(d, j);
    args = {"z-idc", "--z", (FHome / "idc.sqlite").string(), "--lhc", std::to_string(j.Kod)};
  }
  args.insert(args.end(), {"--do", FData.string()});
  const test::TProgramRun b = Spust(args);
  ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
  const auto lhc = Texty(FData / "LHC.DB", sys::TCodePage::Cp1250);
  ASSERT_EQ(lhc.size(), 1u);
  for (const char* n : kDatumy) {
    const auto it = lhc[0].find(n);
    const std::string ulozeno = it == lhc[0].end() ? std::string() : it->second;
    const auto rok = GetParam().Roky.find(n);
    EXPECT_EQ(ulozeno, rok == GetParam().Roky.end() ? std::string() : rok->second == "letos" ? Letos() : rok->second)
        << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cesty, DatumyDoRoku,
    ::testing::Values(TCesta{"import", {{"LHP_OD", "2015"}, {"LHP_DO", "2024"}, {"LHP_Z_OD", "2005"}, {"LHP_Z_DO", "2014"}}},
                      TCesta{"lhp160", {{"LHP_OD", "letos"}}},
                      TCesta{"zidc", {{"LHP_OD", "2010"}, {"LHP_DO", "2019"}}}),
    [](const auto& info) { return std::string(info.param.Nazev); });

// An LHP 160 load replacing the data of a store of code page 852, whose descriptions hold an en dash,
// typographic quotes and an ellipsis: it runs through, every stand note has them as a planner types them
// there, and every text the load wrote is one the code page holds.
TEST_F(HodnotyPrikazu, AnLhp160LoadWithTypographicNotesGoesIntoACodePage852Store) {
  stores::vuz::ZalozPrazdnouSadu98(FSession, FData, FHome / "LES" / "ZUD");
  stores::vuz::test::DoKodoveStranky852(FData);
  stores::vuz::test::DoKodoveStranky852(FHome / "LES" / "ZUD");
  test::TLhp160UnitOptions moznosti;
  moznosti.TypographicNotes = true;
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", moznosti);
  std::vector<std::string> args = {"lhp160"};
  for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
  for (const std::string& f : lhp.DescriptionFiles) args.insert(args.end(), {"--tlh", PopisyOpodal(f)});
  args.insert(args.end(), {"--do", FData.string(), "--prepsat"});
  const test::TProgramRun b = Spust(args);
  ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;

  int poznamek = 0;
  for (const auto& r : Texty(FData / "POR_POZN.DB", sys::TCodePage::Cp852)) {
    const std::string& t = r.at("POZNAMKA");
    if (t.find("Ďáblova rokle") == std::string::npos) continue;
    ++poznamek;
    EXPECT_NE(t.find("Ďáblova rokle - strmý svah, \"suť\" ... "), std::string::npos) << t;
  }
  EXPECT_GE(poznamek, static_cast<int>(lhp.Descriptions.size()));   // each subcompartment's note on its stands
  // Each character replaced is named once, in Czech.
  const std::string vystup = b.Out + b.Err;
  for (const char* znak : {"–", "„", "“", "…"}) {
    const std::string radek = std::string("Kódová stránka tabulky POR_POZN.DB nemá znak \"") + znak + "\"";
    const std::size_t prvni = vystup.find(radek);
    EXPECT_NE(prvni, std::string::npos) << radek << "\n" << vystup;
    if (prvni != std::string::npos) EXPECT_EQ(vystup.find(radek, prvni + 1), std::string::npos) << radek;
  }
  // Every text of every table written holds only characters of code page 852 (pxlib reads them so).
  for (const auto& e : fs::directory_iterator(FData)) {
    if (!sys::SameTextAscii(e.path().extension().string(), ".DB")) continue;
    for (const auto& r : Texty(e.path(), sys::TCodePage::Cp852))
      for (const auto& [sloupec, text] : r)
        for (const char* typograficky : {"–", "„", "“", "…"})
          EXPECT_EQ(text.find(typograficky), std::string::npos) << e.path().filename() << " " << sloupec;
  }
}

// --- plan dates

// The plan's dates as planners write them (the Czech spacing, a time of midnight, a two-digit year): a
// new store keeps each value that fits its column as written and the day of one that does not; a store
// whose columns hold years takes the year of each, by one rule of two-digit years.
TEST_F(HodnotyPrikazu, PlanDatesAsPlannersWriteThemAreKeptOrTheirYearsWritten) {
  Slozka(FHome / "ishul", {.Stands = 12, .Edition = 2000, .LhpOd = "1. 1. 2000", .LhpDo = "31. 12. 2009",
                           .LhpZOd = "1.1.2000 00:00", .LhpZDo = "1.1.90"});
  struct TCil {
    const char* Nazev;
    bool Roky;
    std::map<std::string, std::string> Ulozeno;
  };
  const TCil cile[] = {
      {"new store", false, {{"LHP_OD", "1. 1. 2000"}, {"LHP_DO", "31.12.2009"}, {"LHP_Z_OD", "1.1.2000"}, {"LHP_Z_DO", "1.1.90"}}},
      {"store of years", true, {{"LHP_OD", "2000"}, {"LHP_DO", "2009"}, {"LHP_Z_OD", "2000"}, {"LHP_Z_DO", "1990"}}},
  };
  for (const TCil& c : cile) {
    SCOPED_TRACE(c.Nazev);
    const fs::path data = FHome / c.Nazev / "data";
    if (c.Roky) SkladSRoky(data);
    const test::TProgramRun b = Spust({"import", "--z", (FHome / "ishul").string(), "--do", data.string()});
    ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
    const auto lhc = Texty(data / "LHC.DB", sys::TCodePage::Cp1250);
    ASSERT_EQ(lhc.size(), 1u);
    for (const auto& [sloupec, hodnota] : c.Ulozeno) EXPECT_EQ(lhc[0].count(sloupec) ? lhc[0].at(sloupec) : "", hodnota) << sloupec;
  }
  // Two-digit years, in a file of their own: 00–49 are this century's, 50–99 the last one's.
  fs::remove_all(FHome / "ishul");
  Slozka(FHome / "ishul", {.Stands = 12, .Edition = 2000, .LhpOd = "1.1.00", .LhpDo = "31.12.09",
                           .LhpZOd = "1.1.49", .LhpZDo = "1.1.50"});
  SkladSRoky(FHome / "roky2" / "data");
  const test::TProgramRun b = Spust({"import", "--z", (FHome / "ishul").string(), "--do", (FHome / "roky2" / "data").string()});
  ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
  const auto lhc = Texty(FHome / "roky2" / "data" / "LHC.DB", sys::TCodePage::Cp1250);
  ASSERT_EQ(lhc.size(), 1u);
  EXPECT_EQ(lhc[0].at("LHP_OD"), "2000");
  EXPECT_EQ(lhc[0].at("LHP_DO"), "2009");
  EXPECT_EQ(lhc[0].at("LHP_Z_OD"), "2049");
  EXPECT_EQ(lhc[0].at("LHP_Z_DO"), "1950");
}

// A plan date that is no day of the calendar: a new store keeps it as written (it fits), a store whose
// columns hold years refuses it, naming the column and the value, and is left as it was.
TEST_F(HodnotyPrikazu, APlanDateThatIsNoDayIsKeptWhereItFitsAndNeverMadeAYear) {
  for (const char* datum : {"31.2.2010", "1.13.2010", "0.0.2052", "1962-62-20", "\x1B" "1.1.2010", "1 .1.2010"}) {
    SCOPED_TRACE(datum);
    fs::remove_all(FHome / "ishul");
    Slozka(FHome / "ishul", {.Stands = 6, .Edition = 2000, .LhpOd = datum});
    const fs::path novy = FHome / "novy" / "data";
    fs::remove_all(novy.parent_path());
    const test::TProgramRun n = Spust({"import", "--z", (FHome / "ishul").string(), "--do", novy.string()});
    ASSERT_EQ(n.Exit, 0) << n.Out << n.Err;
    EXPECT_EQ(Texty(novy / "LHC.DB", sys::TCodePage::Cp1250).at(0).at("LHP_OD"), datum);

    const fs::path roky = FHome / "roky" / "data";
    fs::remove_all(roky.parent_path());
    SkladSRoky(roky);
    const test::TProgramRun r = Spust({"import", "--z", (FHome / "ishul").string(), "--do", roky.string()});
    EXPECT_EQ(r.Exit, 1) << r.Out << r.Err;
    EXPECT_NE(r.Err.find("\"LHP_OD\""), std::string::npos) << r.Err;
    EXPECT_TRUE(Texty(roky / "LHC.DB", sys::TCodePage::Cp1250).empty());
  }
}

// A year of the first century written with three or four digits goes into a store whose header keeps the
// plan's dates in seven characters, or in six: a day is kept in a form that reads back as that year
// ("1.1.099"), else its year with four digits ("0099"), and the line that tells of it names that day;
// never "1.1.99" or "99", which read as 1999.
TEST_F(HodnotyPrikazu, AYearOfTheFirstCenturyKeepsItsCenturyInANarrowColumn) {
  Slozka(FHome / "ishul", {.Stands = 6, .Edition = 2000, .LhpOd = "1.1.0099", .LhpDo = "0099-12-31",
                           .LhpZOd = "1.1.0010", .LhpZDo = "31.12.049"});
  struct TCil {
    int Sirka;
    std::map<std::string, std::string> Ulozeno;
  };
  for (const TCil& c : {TCil{7, {{"LHP_OD", "1.1.099"}, {"LHP_DO", "0099"}, {"LHP_Z_OD", "1.1.010"}, {"LHP_Z_DO", "0049"}}},
                        TCil{6, {{"LHP_OD", "0099"}, {"LHP_DO", "0099"}, {"LHP_Z_OD", "0010"}, {"LHP_Z_DO", "0049"}}}}) {
    SCOPED_TRACE(c.Sirka);
    const fs::path data = FHome / ("sirka" + std::to_string(c.Sirka)) / "data";
    SkladSRoky(data, c.Sirka);
    const test::TProgramRun b = Spust({"import", "--z", (FHome / "ishul").string(), "--do", data.string()});
    ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
    const auto lhc = Texty(data / "LHC.DB", sys::TCodePage::Cp1250);
    ASSERT_EQ(lhc.size(), 1u);
    for (const auto& [sloupec, hodnota] : c.Ulozeno) {
      EXPECT_EQ(lhc[0].count(sloupec) ? lhc[0].at(sloupec) : "", hodnota) << sloupec;
      EXPECT_NE(b.Err.find("Sloupec " + sloupec + " tabulky LHC.DB má " + std::to_string(c.Sirka) + " znaků"),
                std::string::npos) << sloupec << "\n" << b.Err;
    }
    if (c.Sirka == 7) EXPECT_NE(b.Err.find("místo hodnoty \"1.1.0099\" je v něm uložen den 1.1.099."), std::string::npos) << b.Err;
  }
}

// A plan date with a two-digit year given to an IDC or a DUZ database gets its century by the rule of
// dates, and a line names the day written, as the narrow column of a VUZ store names the day it keeps.
TEST_F(HodnotyPrikazu, ATwoDigitYearGivenToADatabaseNamesTheDayWritten) {
  Slozka(FHome / "ishul", {.Stands = 6, .Edition = 2000, .LhpOd = "1.1.90", .LhpDo = "31.12.2009"});
  ASSERT_EQ(Spust({"import", "--z", (FHome / "ishul").string(), "--do", FData.string()}).Exit, 0);
  ASSERT_EQ(Texty(FData / "LHC.DB", sys::TCodePage::Cp1250).at(0).at("LHP_OD"), "1.1.90");
  for (const bool duz : {false, true}) {
    SCOPED_TRACE(duz);
    const std::string databaze = (FHome / (duz ? "duz.sqlite" : "idc.sqlite")).string();
    {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, databaze});
      if (duz) test::VytvorSchemaDUZ(d);
      else test::VytvorSchemaIDC(d);
    }
    std::vector<std::string> args{"idc", "--z", FData.string(), "--do", databaze};
    if (duz) args.push_back("--duz");
    const test::TProgramRun b = Spust(args);
    ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
    const std::size_t at = b.Err.find(std::string("Tabulka ") + (duz ? "T_LHC" : "LHC") + ", sloupec LHP_OD, řádek ");
    ASSERT_NE(at, std::string::npos) << b.Err;
    EXPECT_NE(b.Err.find(": hodnota \"1.1.90\" má rok dvěma číslicemi, zapsán je den 01.01.1990.", at), std::string::npos) << b.Err;
    EXPECT_EQ(b.Err.find("sloupec LHP_DO"), std::string::npos) << b.Err;
    // The database's own plan date as a text with the Czech spacing and a two-digit year: z-idc names the
    // day it reads, as the writers name the day they store.
    std::string lhc;
    {
      db::TSqlDatabase d;
      d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, databaze});
      const char* const tabulka = duz ? "T_LHC" : "LHC";
      d.Execute(std::string("update ") + tabulka + " set LHP_OD = '1. 1. 05'");
      const db::TSqlResult r = d.Query(std::string("select LHC_KOD, ") + (duz ? "LHC_ID" : "LHC_KOD_ID") + " from " + tabulka);
      ASSERT_EQ(r.Rows.size(), 1u);
      lhc = db::TSqlResult::AsString(r.Rows[0][0]) + "/" + db::TSqlResult::AsString(r.Rows[0][1]);
    }
    std::vector<std::string> zpet{"z-idc", "--z", databaze, "--lhc", lhc, "--do", (FHome / (duz ? "ZDUZ" : "ZIDC") / "data").string()};
    if (duz) zpet.push_back("--duz");
    const test::TProgramRun z = Spust(zpet);
    ASSERT_EQ(z.Exit, 0) << z.Out << z.Err;
    EXPECT_NE(z.Err.find(std::string("Tabulka ") + (duz ? "T_LHC" : "LHC") + ", sloupec LHP_OD, řádek "), std::string::npos) << z.Err;
    EXPECT_NE(z.Err.find(": hodnota \"1. 1. 05\" má rok dvěma číslicemi, přečten je den 01.01.2005."), std::string::npos) << z.Err;
  }
}

// --- characters of an exchange round trip

// The stored codes of the exchange's 38 letters, and the letters, as the standard's table gives them.
const unsigned char kKodyPismen[38] = {0xB5, 0x90, 0xD6, 0x91, 0xE0, 0xE8, 0xE9, 0xED, 0xA0, 0x82, 0xA1, 0x92, 0xA2,
                                       0xEA, 0xA3, 0xEC, 0xAC, 0xD2, 0xB7, 0x95, 0xD5, 0xE2, 0xFC, 0xE6, 0x9B, 0xDE,
                                       0xA6, 0x9F, 0xD4, 0xD8, 0x96, 0xE5, 0x93, 0xFD, 0xE7, 0x9C, 0x85, 0xA7};
const char* const kPismenaVymeny = "ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÖŘŠŤŮŽčďěľňöřšťůž";
// The plain forms of the characters of Windows-1250 whose byte is one of those codes.
const std::map<std::string, std::string> kProsteTvary = {
    {"µ", "u"},  {"‘", "'"},  {"\u00A0", " "}, {"‚", "'"},   {"ˇ", "?"}, {"’", "'"}, {"˘", "?"},
    {"ę", "e"},  {"Ł", "L"},  {"¬", "?"},      {"·", "*"},   {"•", "*"}, {"Ő", "O"}, {"â", "a"},
    {"ü", "u"},  {"ć", "c"},  {"›", ">"},      {"Ţ", "T"},   {"¦", "|"}, {"ź", "z"}, {"Ô", "O"},
    {"–", "-"},  {"“", "\""}, {"ç", "c"},      {"ś", "s"},   {"…", "..."}, {"§", "par."}};

// Every character Windows-1250 assigns above ASCII, each with its byte.
std::vector<std::pair<std::string, unsigned char>> ZnakyWindows1250() {
  std::vector<std::pair<std::string, unsigned char>> znaky;
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string z = sys::ToUtf8(std::string(1, static_cast<char>(b)), sys::TCodePage::Cp1250);
    const char32_t c = sys::Utf8Decode(z).at(0);
    if (c >= 0x80 && c <= 0x9F) continue;   // a byte Windows-1250 leaves unassigned
    znaky.emplace_back(z, static_cast<unsigned char>(b));
  }
  return znaky;
}

// Writes the text into the column of the table's first row.
void PisDoPrvnihoRadku(db::TSession& session, const fs::path& tabulka, const char* sloupec, const std::string& text) {
  db::TTable t(session);
  t.SetTableName(sys::FindNoCase(tabulka).string());
  t.Open();
  t.First();
  t.Edit();
  t.FieldByName(sloupec).SetAsString(text);
  t.Post();
  t.Close();
}

// A store whose unit name, first stand note and first owner's name hold every character of Windows-1250,
// each between two "~", exported in either edition and imported again: each letter of the exchange's
// table and each character whose byte is no letter's code comes back as it was; every other character
// comes back in its plain form (never as a letter), named once per file and column by the export.
TEST_F(HodnotyPrikazu, AnExchangeRoundTripGivesNoCharacterBackAsAnotherLetter) {
  const auto znaky = ZnakyWindows1250();
  std::string text = "~";
  for (const auto& [z, b] : znaky) text += z + "~";
  ASSERT_LE(sys::Utf8Length(text), 255u);
  Slozka(FHome / "ishul", {.Stands = 12, .Edition = 2000});
  for (const char* vydani : {"2000", "1998"}) {
    SCOPED_TRACE(vydani);
    const fs::path les = FHome / (std::string("LES") + vydani), data = les / "data", zud = les / "ZUD";
    ASSERT_EQ(Spust({"import", "--z", (FHome / "ishul").string(), "--do", data.string()}).Exit, 0);
    PisDoPrvnihoRadku(FSession, data / "LHC.DB", "LHC_NAZ", text);
    PisDoPrvnihoRadku(FSession, data / "POR_POZN.DB", "POZNAMKA", text);
    PisDoPrvnihoRadku(FSession, zud / "MAJETKY.DB", "MAJ_NAZ", text);
    const fs::path vymena = FHome / (std::string("vymena") + vydani);
    const test::TProgramRun e = Spust({"export", "--z", data.string(), "--do", vymena.string(), "--vydani", vydani});
    ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
    const fs::path zpet = FHome / (std::string("ZPET") + vydani) / "data";
    const test::TProgramRun i = Spust({"import", "--z", vymena.string(), "--do", zpet.string()});
    ASSERT_EQ(i.Exit, 0) << i.Out << i.Err;

    // The value of the column that starts as the text does, in the tables of the store imported again.
    const auto prectene = [&](const fs::path& tabulka, const char* sloupec) {
      for (const auto& r : Texty(tabulka, sys::TCodePage::Cp1250))
        if (r.count(sloupec) && r.at(sloupec).rfind("~", 0) == 0) return r.at(sloupec);
      return std::string();
    };
    for (const auto& [tabulka, sloupec] : {std::pair{zpet / "LHC.DB", "LHC_NAZ"}, std::pair{zpet / "POR_POZN.DB", "POZNAMKA"},
                                           std::pair{zpet.parent_path() / "ZUD" / "MAJETKY.DB", "MAJ_NAZ"}}) {
      SCOPED_TRACE(tabulka.filename().string());
      const std::string hodnota = prectene(tabulka, sloupec);
      std::vector<std::string> casti;
      for (std::size_t od = 1, konec; (konec = hodnota.find('~', od)) != std::string::npos; od = konec + 1)
        casti.push_back(hodnota.substr(od, konec - od));
      ASSERT_EQ(casti.size(), znaky.size()) << hodnota;
      for (std::size_t k = 0; k < znaky.size(); ++k) {
        const auto& [z, b] = znaky[k];
        const bool pismeno = std::string(kPismenaVymeny).find(z) != std::string::npos;
        const bool kod = std::find(std::begin(kKodyPismen), std::end(kKodyPismen), b) != std::end(kKodyPismen);
        if (pismeno || !kod) {
          EXPECT_EQ(casti[k], z);
        } else {
          ASSERT_TRUE(kProsteTvary.count(z)) << z;
          EXPECT_EQ(casti[k], kProsteTvary.at(z)) << z;
        }
      }
    }
    // Each character written in its plain form is named once for each file and column that holds it.
    for (const auto& [soubor, sloupec] : {std::pair{"LHC.FST", "LHC_NAZ"}, std::pair{"PP.FST", "POR_TEXT"},
                                          std::pair{"MAJ.FST", "MAJ_NAZ"}}) {
      for (const auto& [z, prosty] : kProsteTvary) {
        const std::string radek = std::string("Soubor ") + soubor + ", sloupec " + sloupec;
        const std::string konec = ": znak \"" + z + "\" standard nepřenese, je zapsán jako \"" + prosty + "\".";
        int kolik = 0;
        for (std::size_t od = 0; (od = e.Err.find(radek, od)) != std::string::npos; ++od)
          kolik += e.Err.compare(e.Err.find(':', od + radek.size()), konec.size(), konec) == 0;
        EXPECT_EQ(kolik, 1) << soubor << " " << sloupec << " " << z << "\n" << e.Err;
      }
    }
  }
}

// --- free texts on every route

// The lines of an exchange data file, each ended by CR LF, as its header counts them: the separators,
// the column count, the names, the row count and the rows. Empty when a line ends otherwise or the
// counts do not hold.
// An IDC database file of one unit, its compartment 1 with two stands, changed by `uprav` (its
// statements run in the database once the unit is written).
void IdcJednotky(const std::string& soubor, const std::function<void(db::TSqlDatabase&)>& uprav) {
  db::TSqlDatabase d;
  d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, soubor});
  test::VytvorSchemaIDC(d);
  test::TJednotkaIDC j;
  j.Oddeleni = {{1, 1, 2}};
  test::ZapisJednotkuIDC(d, j);
  uprav(d);
}

std::vector<std::string> RadkySouboru(const fs::path& soubor) {
  const std::string bajty = test::ReadBytes(soubor);
  std::vector<std::string> radky;
  for (std::size_t od = 0, konec; od < bajty.size(); od = konec + 2) {
    konec = bajty.find("\r\n", od);
    if (konec == std::string::npos) return {};
    radky.push_back(bajty.substr(od, konec - od));
    if (radky.back().find_first_of("\r\n") != std::string::npos) return {};
  }
  if (radky.size() < 4) return {};
  const std::size_t sloupcu = std::stoul(radky[2]);
  if (radky.size() < 4 + sloupcu || radky.size() != 4 + sloupcu + std::stoul(radky[3 + sloupcu])) return {};
  return radky;
}

// The free texts of a unit as planners type them, in an IDC database: the first stand's note and group
// note with a line break of each kind (CR LF, LF, CR), a tab and letters written with their marks apart
// ("c" U+030C, "e" U+0301), and a NUL byte in the second stand's note and group note and in the unit's
// name. `z-idc` reads the unit on, naming each NUL (a blank in its place) with its table, column and
// row; the store keeps the line breaks and the tab as given and the letters as the code page's letters,
// a stand note's CR LF parting its lines (a row of the store each). An export writes each line break
// as a blank, naming file, column and row, so that every row of every file stays one line; an import
// gives the texts back so; an `idc` (IDC and DUZ) gives them back as the database held them, and a NUL
// byte read from DUZ is named as from IDC.
TEST_F(HodnotyPrikazu, FreeTextsWithLineBreaksTabsNulsAndMarksComeBackOrAreNamed) {
  const std::string idc = (FHome / "idc.sqlite").string();
  const std::string zlomy = "radek1\r\nradek2\nradek3\rradek4\tkonec";
  const std::string rozlozene = " c\u030Cerne\u0301";   // "černé" as some editors write it
  const std::string slozene = " černé";
  IdcJednotky(idc, [&](db::TSqlDatabase& d) {
    d.Execute("update POROST set POR_TEXT = ? where POR = '1'", {db::TValue(zlomy + rozlozene)});
    d.Execute("update POROST_SKUP set PSK_TEXT = ? where POR = '1'", {db::TValue("skupina " + zlomy + rozlozene)});
    d.Execute("update POROST set POR_TEXT = ? where POR = '2'", {db::TValue(std::string("po\0rost", 7))});
    d.Execute("update POROST_SKUP set PSK_TEXT = ? where POR = '2'", {db::TValue(std::string("sku\0pina", 8))});
    d.Execute("update LHC set LHC_NAZ = ?", {db::TValue(std::string("Lesy\0", 5) + rozlozene)});
  });
  const test::TProgramRun z = Spust({"z-idc", "--z", idc, "--lhc", "163700/1", "--do", FData.string()});
  ASSERT_EQ(z.Exit, 0) << z.Out << z.Err;
  for (const char* kde : {"Tabulka POROST, sloupec POR_TEXT, řádek ", "Tabulka POROST_SKUP, sloupec PSK_TEXT, řádek ",
                          "Tabulka LHC, sloupec LHC_NAZ, řádek "}) {
    const std::size_t at = z.Err.find(kde);
    ASSERT_NE(at, std::string::npos) << kde << "\n" << z.Err;
    EXPECT_NE(z.Err.find("znak NUL (nulový bajt) žádný jiný sklad neuloží, je nahrazen mezerou.", at), std::string::npos) << z.Err;
  }
  const auto hodnoty = [](const fs::path& tabulka, const char* sloupec) {
    std::vector<std::string> out;
    for (const auto& r : Texty(tabulka, sys::TCodePage::Cp1250))
      if (r.count(sloupec)) out.push_back(r.at(sloupec));
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::string radek1 = "radek1";
  const std::string radek2 = "radek2\nradek3\rradek4\tkonec";   // the note's second line
  EXPECT_EQ(hodnoty(FData / "POR_POZN.DB", "POZNAMKA"), (std::vector<std::string>{"po rost", radek1, radek2 + slozene}));
  EXPECT_EQ(hodnoty(FData / "LHC.DB", "LHC_NAZ"), (std::vector<std::string>{"Lesy " + slozene}));
  const std::vector<std::string> skupiny = hodnoty(FData / "PS_POZN.DB", "POZNAMKA");
  for (const std::string& skupina : {std::string("sku pina"), "skupina " + zlomy + slozene})
    EXPECT_NE(std::find(skupiny.begin(), skupiny.end(), skupina), skupiny.end()) << ::testing::PrintToString(skupiny);

  // The exchange: one line per row in every data file, each line break named, given back as blanks.
  const fs::path vymena = FHome / "vymena";
  const test::TProgramRun e = Spust({"export", "--z", FData.string(), "--do", vymena.string(), "--vydani", "2000"});
  ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
  for (const char* soubor : {"LHC.FST", "PP.FST", "BZL.FST", "JP.FST", "CPP.FST", "CPJ.FST", "CPB.FST"}) {
    if (!fs::exists(vymena / soubor)) continue;
    EXPECT_FALSE(RadkySouboru(vymena / soubor).empty()) << soubor;
  }
  const std::string zlomyVymeny = "radek1 radek2 radek3 radek4\tkonec";
  for (const char* sloupec : {"POR_TEXT", "PSK_TEXT"})
    EXPECT_NE(e.Err.find(std::string("Soubor PP.FST, sloupec ") + sloupec +
                         ", řádek 1: konec řádku (CR LF, LF nebo CR) standard nepřenese, je zapsán jako mezera."),
              std::string::npos) << sloupec << "\n" << e.Err;
  const fs::path zpet = FHome / "ZPET" / "data";
  const test::TProgramRun i = Spust({"import", "--z", vymena.string(), "--do", zpet.string()});
  ASSERT_EQ(i.Exit, 0) << i.Out << i.Err;
  // The note's two lines as the export joins them (two blanks), its line breaks within a line as blanks.
  EXPECT_EQ(hodnoty(zpet / "POR_POZN.DB", "POZNAMKA"),
            (std::vector<std::string>{"po rost", "radek1  radek2 radek3 radek4\tkonec" + slozene}));
  EXPECT_EQ(hodnoty(zpet / "LHC.DB", "LHC_NAZ"), (std::vector<std::string>{"Lesy " + slozene}));
  const std::vector<std::string> skupinyZpet = hodnoty(zpet / "PS_POZN.DB", "POZNAMKA");
  EXPECT_NE(std::find(skupinyZpet.begin(), skupinyZpet.end(), "skupina " + zlomyVymeny + slozene), skupinyZpet.end())
      << ::testing::PrintToString(skupinyZpet);

  // The IDC database: the store's texts as it holds them.
  const std::string idc2 = (FHome / "idc2.sqlite").string();
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, idc2});
    test::VytvorSchemaIDC(d);
  }
  const test::TProgramRun c = Spust({"idc", "--z", FData.string(), "--do", idc2});
  ASSERT_EQ(c.Exit, 0) << c.Out << c.Err;
  db::TSqlDatabase d;
  d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, idc2});
  std::vector<std::string> poznamky;
  for (const auto& r : d.Query("select POR_TEXT from POROST order by POR").Rows) poznamky.push_back(db::TSqlResult::AsString(r[0]));
  EXPECT_EQ(poznamky, (std::vector<std::string>{zlomy + slozene, "po rost"}));

  // The DUZ database the same, and a NUL byte read from it named and read on.
  const std::string duz = DuzZeSkladu();
  ASSERT_FALSE(HasFailure());
  {
    db::TSqlDatabase u;
    u.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, duz});
    std::vector<std::string> duzPoznamky;
    for (const auto& r : u.Query("select POR_TEXT from T_POR order by POR").Rows)
      duzPoznamky.push_back(db::TSqlResult::AsString(r[0]));
    EXPECT_EQ(duzPoznamky, (std::vector<std::string>{zlomy + slozene, "po rost"}));
    u.Execute("update T_POR set POR_TEXT = ? where POR = '2'", {db::TValue(std::string("du\0z", 4))});
    u.Execute("update T_PSK set PSK_TEXT = ? where POR = '2'", {db::TValue(std::string("sk\0d", 4))});
  }
  const fs::path zDuz = FHome / "ZDUZ" / "data";
  const test::TProgramRun zu = Spust({"z-idc", "--z", duz, "--lhc", "163700/1", "--duz", "--do", zDuz.string()});
  ASSERT_EQ(zu.Exit, 0) << zu.Out << zu.Err;
  for (const char* kde : {"Tabulka T_POR, sloupec POR_TEXT, řádek ", "Tabulka T_PSK, sloupec PSK_TEXT, řádek "})
    EXPECT_NE(zu.Err.find(kde), std::string::npos) << kde << "\n" << zu.Err;
  EXPECT_EQ(hodnoty(zDuz / "POR_POZN.DB", "POZNAMKA"), (std::vector<std::string>{"du z", radek1, radek2 + slozene}));
}

// The values of a column of an exchange data file, each row's set by `hodnota` from its row number
// (from 1) and the value it holds.
void ZmenSloupec(const fs::path& soubor, const std::string& sloupec,
                 const std::function<std::string(int, const std::string&)>& hodnota) {
  test::TSouborVymeny s = test::CtiSouborVymeny(soubor);
  const std::size_t k = s.Index(sloupec);
  ASSERT_LT(k, s.Sloupce.size()) << sloupec;
  for (std::size_t r = 0; r < s.Radky.size(); ++r) s.Radky[r].at(k) = hodnota(static_cast<int>(r) + 1, s.Radky[r].at(k));
  test::PisSouborVymeny(soubor, s);
}

// How many times a text is in another.
int Vyskyty(const std::string& v, const std::string& co) {
  int n = 0;
  for (std::size_t od = 0; (od = v.find(co, od)) != std::string::npos; od += co.size()) ++n;
  return n;
}

// --- every free text of the exchange route

// The free-text columns of a VUZ 98 store that the exchange standard carries, with the width each holds
// and the file and column of the exchange that carry them.
struct TVolnyText {
  const char* Tabulka;
  const char* Sloupec;
  int Sirka;
  bool VZud;            // a table of the ZUD folder
  const char* Soubor;   // of the exchange
  const char* SloupecVymeny;
};
const TVolnyText kVolneTexty[] = {
    {"LHC.DB", "LHC_NAZ", 255, false, "LHC.FST", "LHC_NAZ"},
    {"LHC.DB", "LHP_VUZ", 255, false, "LHC.FST", "LHP_VUZ"},
    {"LHC.DB", "LHP_Z_VUZ", 255, false, "LHC.FST", "LHP_Z_VUZ"},
    {"LHC.DB", "LHP_LIC", 255, false, "LHC.FST", "LHP_LIC"},
    {"LHC.DB", "LHP_Z_LIC", 255, false, "LHC.FST", "LHP_Z_LIC"},
    {"POR_POZN.DB", "POZNAMKA", 255, false, "PP.FST", "POR_TEXT"},
    {"PS_POZN.DB", "POZNAMKA", 255, false, "PP.FST", "PSK_TEXT"},
    {"MAJETKY.DB", "MAJ_NAZ", 255, true, "MAJ.FST", "MAJ_NAZ"},
    {"TAB_HS.DB", "NAZEV_HS", 255, true, "cis_051.FST", "NAZEV_HS"},
    {"ORGUR1.DB", "POPIS", 255, true, "cis_052.FST", "POPIS"},
    {"ORGUR2.DB", "POPIS", 255, true, "cis_053.FST", "POPIS"},
    {"KATASTRY.DB", "POPIS", 255, true, "cis_055.FST", "POPIS"},
    {"OLH.DB", "POPIS", 255, true, "cis_056.FST", "JMENO"},
    {"BEZLESI.DB", "BZL_VYUZ", 70, false, "BZL.FST", "BZL_VYUZ"},
    {"JINE_POZ.DB", "JP_VYUZ", 70, false, "JP.FST", "JP_VYUZ"},
};

// A text of `sirka` characters as a planner writes one into a column: its own mark, line breaks of
// each kind, a tab, letters written with their marks apart ("c" U+030C, "e" U+0301), filled up with
// "ž" (as composed, the decomposed letters count one character each).
std::string PlnyText(const std::string& znacka, int sirka, bool rozlozene) {
  std::string t = znacka + "\r\nb\nc\rd\te " + (rozlozene ? "c\u030Cerne\u0301" : "černé") + " ";
  while (static_cast<int>(sys::Utf8Length(t)) - (rozlozene ? 2 : 0) < sirka) t += "ž";
  return t;
}

// Each free-text column of the store holds the longest text it takes, with line breaks of each kind, a
// tab and letters written with their marks apart: the store keeps it with the letters composed; an
// export names each line break with its file, column and row and writes it as a blank, every row of
// every file staying one line; an import gives every text back so, whole.
TEST_F(HodnotyPrikazu, EveryFreeTextOfTheStoreComesBackWholeThroughTheExchange) {
  Slozka(FHome / "ishul", {.Stands = 12, .Edition = 2000, .LhpVuz = "V", .LhpZVuz = "Z"});
  ASSERT_EQ(Spust({"import", "--z", (FHome / "ishul").string(), "--do", FData.string()}).Exit, 0);
  const fs::path zud = FData.parent_path() / "ZUD";
  for (const TVolnyText& c : kVolneTexty)
    PisDoPrvnihoRadku(FSession, (c.VZud ? zud : FData) / c.Tabulka, c.Sloupec, PlnyText(c.Sloupec, c.Sirka, true));
  // The value of the column that begins with its mark, in a table.
  const auto hodnota = [](const fs::path& tabulka, const TVolnyText& c) {
    for (const auto& r : Texty(tabulka, sys::TCodePage::Cp1250)) {
      const auto it = r.find(sys::UpperAscii(c.Sloupec));
      if (it != r.end() && it->second.rfind(c.Sloupec, 0) == 0) return it->second;
    }
    return std::string("<none>");
  };
  for (const TVolnyText& c : kVolneTexty)
    EXPECT_EQ(hodnota((c.VZud ? zud : FData) / c.Tabulka, c), PlnyText(c.Sloupec, c.Sirka, false)) << c.Tabulka << " " << c.Sloupec;

  const fs::path vymena = FHome / "vymena";
  const test::TProgramRun e = Spust({"export", "--z", FData.string(), "--do", vymena.string(), "--vydani", "2000"});
  ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
  for (const char* soubor : {"LHC.FST", "PP.FST", "BZL.FST", "JP.FST", "MAJ.FST", "CPP.FST", "CPB.FST", "CPJ.FST"})
    EXPECT_FALSE(RadkySouboru(vymena / soubor).empty()) << soubor;
  for (const TVolnyText& c : kVolneTexty)
    EXPECT_NE(e.Err.find(std::string("Soubor ") + c.Soubor + ", sloupec " + c.SloupecVymeny + ", řádek "), std::string::npos)
        << c.Soubor << " " << c.SloupecVymeny << "\n" << e.Err;

  const fs::path zpet = FHome / "ZPET" / "data";
  const test::TProgramRun i = Spust({"import", "--z", vymena.string(), "--do", zpet.string()});
  ASSERT_EQ(i.Exit, 0) << i.Out << i.Err;
  for (const TVolnyText& c : kVolneTexty) {
    std::string cekam = PlnyText(c.Sloupec, c.Sirka, false);
    for (const char* zlom : {"\r\n", "\n", "\r"})
      for (std::size_t at; (at = cekam.find(zlom)) != std::string::npos;) cekam.replace(at, std::string(zlom).size(), " ");
    EXPECT_EQ(hodnota((c.VZud ? zpet.parent_path() / "ZUD" : zpet) / c.Tabulka, c), cekam) << c.Tabulka << " " << c.Sloupec;
  }
}

// The free-text columns of a VUZ 97 store, with their widths, and the column of a VUZ 98 store and of
// the exchange that take them over.
struct TVolnyText97 {
  const char* Tabulka;
  const char* Sloupec;
  int Sirka;
  const char* Sloupec98;
  const char* Soubor;
  const char* SloupecVymeny;
};
const TVolnyText97 kVolneTexty97[] = {
    {"LHC.DB", "LHC_NAZ", 40, "LHC_NAZ", "LHC.FST", "LHC_NAZ"},
    {"POR_POZN.DB", "POZNAMKA", 255, "POZNAMKA", "PP.FST", "POR_TEXT"},
    {"PS_POZN.DB", "Poznamka", 255, "POZNAMKA", "PP.FST", "PSK_TEXT"},
    {"BEZLESI.DB", "BZL_VYUZ", 30, "BZL_VYUZ", "BZL.FST", "BZL_VYUZ"},
    {"JINE_POZ.DB", "JP_VYUZ", 30, "JP_VYUZ", "JP.FST", "JP_VYUZ"},
    {"OST_POZ.DB", "OST_VYUZ", 30, "OST_VYUZ", "OST.FST", "OST_VYUZ"},
};

// Each free-text column of a VUZ 97 store holds the longest text it takes, with line breaks of each
// kind, a tab and letters written with their marks apart: the conversion into a VUZ 98 store keeps it
// as the older store holds it (the letters composed); an export of the 1998 edition (the one that
// carries the other land, OST.FST) and an import give it back with each line break as a blank, which
// the export names with its file, column and row.
TEST_F(HodnotyPrikazu, EveryFreeTextOfAVuz97StoreComesBackThroughTheConversionAndTheExchange) {
  const fs::path t97 = FHome / "T97" / "data";
  test::WriteVuz97Store(FSession, t97, FHome / "T97" / "ZUD", test::TVuz97StoreOptions{3});
  for (const TVolnyText97& c : kVolneTexty97)
    PisDoPrvnihoRadku(FSession, t97 / c.Tabulka, c.Sloupec, PlnyText(c.SloupecVymeny, c.Sirka, true));
  // The value of the column that begins with its mark, in a table.
  const auto hodnota = [](const fs::path& tabulka, const char* sloupec, const char* znacka) {
    for (const auto& r : Texty(tabulka, sys::TCodePage::Cp1250)) {
      const auto it = r.find(sys::UpperAscii(sloupec));
      if (it != r.end() && it->second.rfind(znacka, 0) == 0) return it->second;
    }
    return std::string("<none>");
  };
  const fs::path v98 = FHome / "V98" / "data";
  const test::TProgramRun k = Spust({"vuz97", "--z", t97.string(), "--do", v98.string(), "--odkorneno", "NE"});
  ASSERT_EQ(k.Exit, 0) << k.Out << k.Err;
  for (const TVolnyText97& c : kVolneTexty97)
    EXPECT_EQ(hodnota(v98 / c.Tabulka, c.Sloupec98, c.SloupecVymeny), PlnyText(c.SloupecVymeny, c.Sirka, false))
        << c.Tabulka << " " << c.Sloupec;

  const fs::path vymena = FHome / "vymena";
  const test::TProgramRun e = Spust({"export", "--z", v98.string(), "--do", vymena.string(), "--vydani", "1998"});
  ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
  const fs::path zpet = FHome / "ZPET" / "data";
  const test::TProgramRun i = Spust({"import", "--z", vymena.string(), "--do", zpet.string()});
  ASSERT_EQ(i.Exit, 0) << i.Out << i.Err;
  for (const TVolnyText97& c : kVolneTexty97) {
    EXPECT_NE(e.Err.find(std::string("Soubor ") + c.Soubor + ", sloupec " + c.SloupecVymeny + ", řádek "), std::string::npos)
        << c.Soubor << " " << c.SloupecVymeny << "\n" << e.Err;
    std::string cekam = PlnyText(c.SloupecVymeny, c.Sirka, false);
    for (const char* zlom : {"\r\n", "\n", "\r"})
      for (std::size_t at; (at = cekam.find(zlom)) != std::string::npos;) cekam.replace(at, std::string(zlom).size(), " ");
    // The import does not read the other land of OST.FST: the export's text is in the file, and the
    // import names the file and counts its rows.
    if (std::string_view(c.Soubor) == "OST.FST") {
      // (The standard writes the letters of a description of use as code page 852 has them.)
      const std::string ost = sys::ToUtf8(test::ReadBytes(vymena / c.Soubor), sys::TCodePage::Cp852);
      EXPECT_TRUE(ost.find("@" + cekam + "@") != std::string::npos || ost.find("@" + cekam + "\r\n") != std::string::npos)
          << ost;
      EXPECT_NE(i.Err.find("Nenačtené řádky OST.FST"), std::string::npos) << i.Out << i.Err;
      continue;
    }
    EXPECT_EQ(hodnota(zpet / c.Tabulka, c.Sloupec98, c.SloupecVymeny), cekam) << c.Tabulka << " " << c.Sloupec;
  }
}

// A description line of an LHP 160 unit's .tlh file holding the longest text its slot takes (88
// characters, Czech letters among them), loaded into a store, exported and imported again: the stand's
// note keeps it whole all the way. (A line with a control character, a line break or a tab, makes the
// record no description: it is named and left out, as the load's own tests hold.)
std::string PrvniHodnota(const fs::path& soubor, const std::string& sloupec);

TEST_F(HodnotyPrikazu, TheLongestDescriptionLineOfAnLhp160UnitComesBackThroughTheStoreAndTheExchange) {
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", {});
  ASSERT_FALSE(lhp.DescriptionFiles.empty());
  // The first subcompartment's first description line (slot 2 of the first record).
  std::string text = "POPIS1 žluťoučký kůň ";
  while (sys::Utf8Length(text) < 88) text += "ř";
  const std::string bajtyTextu = sys::FromUtf8(text, sys::TCodePage::Cp1250);
  ASSERT_EQ(bajtyTextu.size(), 88u);
  const fs::path tlh = FHome / "vety" / lhp.DescriptionFiles.front();
  std::string bajty = test::ReadBytes(tlh);
  ASSERT_GE(bajty.size(), 801u);
  bajty[89] = static_cast<char>(88);
  bajty.replace(90, 88, bajtyTextu);
  test::WriteBytes(tlh, bajty);
  std::vector<std::string> args = {"lhp160"};
  for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
  for (const std::string& f : lhp.DescriptionFiles) args.insert(args.end(), {"--tlh", PopisyOpodal(f)});
  args.insert(args.end(), {"--do", FData.string()});
  const test::TProgramRun b = Spust(args);
  ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
  const auto poznamky = [&](const fs::path& tabulka) {
    std::string vse;
    for (const auto& r : Texty(tabulka, sys::TCodePage::Cp1250)) vse += r.at("POZNAMKA") + "\n";
    return vse;
  };
  EXPECT_NE(poznamky(FData / "POR_POZN.DB").find(text), std::string::npos) << poznamky(FData / "POR_POZN.DB");

  const fs::path vymena = FHome / "vymena";
  const test::TProgramRun e = Spust({"export", "--z", FData.string(), "--do", vymena.string(), "--vydani", "2000"});
  ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
  const fs::path zpet = FHome / "ZPET" / "data";
  const test::TProgramRun i = Spust({"import", "--z", vymena.string(), "--do", zpet.string()});
  ASSERT_EQ(i.Exit, 0) << i.Out << i.Err;
  EXPECT_NE(poznamky(zpet / "POR_POZN.DB").find(text), std::string::npos) << poznamky(zpet / "POR_POZN.DB");
}

// lhp160 given with --tlh the description files that lie beside its record files (found by the record
// file's own name, here in a folder whose path holds no other "."): each stand holds its subcompartment's
// description once, and each record of the files chosen is named as one of a subcompartment an earlier
// record described, counted in the end text, and the load ends with status 3.
TEST_F(HodnotyPrikazu, AnLhp160LoadGivenTheDescriptionFilesBesideItsRecordsDescribesEachStandOnce) {
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", {});
  ASSERT_FALSE(lhp.DescriptionFiles.empty());
  // The description file beside a record file is the record file's path up to its first ".".
  const fs::path vedle = fs::temp_directory_path() / ("dozizi-tlh-" + std::to_string(::getpid()));
  fs::remove(vedle);
  fs::create_directory_symlink(FHome / "vety", vedle);
  struct TOdkaz {
    fs::path Cesta;
    ~TOdkaz() { fs::remove(Cesta); }
  } odkaz{vedle};
  std::vector<std::string> args = {"lhp160"};
  for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (vedle / f).string()});
  for (const std::string& f : lhp.DescriptionFiles) args.insert(args.end(), {"--tlh", (vedle / f).string()});
  args.insert(args.end(), {"--do", FData.string()});
  const test::TProgramRun b = Spust(args);
  ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
  EXPECT_NE(b.Out.find("Vynechané záznamy souborů popisů .tlh: " + std::to_string(lhp.Descriptions.size()) + "."),
            std::string::npos) << b.Out;
  EXPECT_NE(b.Err.find("už mají popis z dřívějšího záznamu"), std::string::npos) << b.Err;
  // Each description line of a subcompartment once among the note lines of each of its stands.
  const auto radky = test::paradox::RowsByName(sys::FindNoCase(FData / "POR_POZN.DB"));
  std::map<std::string, int> popisu;   // "Popis porostu: " lines by their VAZBA (the stand)
  for (const auto& r : radky)
    if (r.at("POZNAMKA").rfind("Popis porostu: ", 0) == 0) ++popisu[r.at("VAZBA")];
  ASSERT_FALSE(popisu.empty());
  for (const auto& [vazba, n] : popisu) EXPECT_EQ(n, 1) << "VAZBA " << vazba;
}

// An LHP 160 unit given as a dBase table (fields D1 … D65, one record per LHP 160 record) that another
// program wrote in code page 852, beside the same unit as a record file: the texts of the fields as the
// record lines hold them (right-aligned marks with their leading blanks), the numbers the load reads as
// N columns of the record field's width, with values at the ends of their range and blank. Both loads
// give one store, value for value. A number the other program filled with "*", a text in a number
// column and a fraction in a column without decimals are named with the table, the record, the column
// and the value, and read as the record file's blank field; the unit's name (D1, the longest text the
// store's name column takes after the load's own words) keeps its line breaks of each kind, its tab,
// its leading blanks and its Czech letters (a code page 852 field has no combining marks: an editor
// leaves "é" and "č" composed), and a NUL byte in it is named and read as a blank. A minus sign in a
// digit field is named by both loads alike, which end with status 3.
TEST_F(HodnotyPrikazu, AnLhp160UnitFromADbaseTableAnotherProgramWroteLoadsAsItsRecordFileOrIsNamed) {
  const fs::path vety = FHome / "vety";
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(vety, {.Stands = 12, .Parts = {1}, .Descriptions = false});
  ASSERT_EQ(lhp.Files.size(), 1u);
  std::vector<std::string> radky;
  {
    const std::string bajty = test::ReadBytes(vety / lhp.Files.front());
    for (std::size_t od = 0; od < bajty.size();) {
      const std::size_t konec = bajty.find("\r\n", od);
      if (konec == std::string::npos) break;
      radky.push_back(bajty.substr(od, konec - od));
      od = konec + 2;
    }
  }
  ASSERT_EQ(radky.size(), lhp.Records.size());
  // The number columns (field, width as in the record) and the records that begin a stand group with
  // species, where every one of them is read.
  const std::map<int, int> cisla = {{18, 3}, {20, 5}, {24, 3}, {25, 4}, {26, 2}, {27, 2}, {30, 4}, {32, 5}};
  std::vector<std::size_t> prvni;
  for (std::size_t i = 0; i < lhp.Records.size(); ++i) {
    const test::TLhp160Record& r = lhp.Records[i];
    if (!r.Bare && (i == 0 || r.Group != lhp.Records[i - 1].Group || r.T(8) != lhp.Records[i - 1].T(8) ||
                    r.T(7) != lhp.Records[i - 1].T(7)))
      prvni.push_back(i);
  }
  struct TPripad {
    int Pole;
    std::string Dbf;       // the cell of the dBase table
    std::string Vetou;     // the field of the record line (blank: the value the dBase table names)
    const char* Jmenovan;  // part of the line naming it, nullptr: the value goes in as given
  };
  const std::vector<TPripad> pripady = {
      {18, "999", "999", nullptr},  {18, "-99", "-99", nullptr},  {24, "999", "999", nullptr},
      {26, "99", "99", nullptr},    {26, "-9", "-9", nullptr},    {30, "9999", "9999", nullptr},
      {32, "99999", "99999", nullptr}, {20, "", "", nullptr},    {24, "", "", nullptr},
      {27, "**", "", "je číslo, které se do sloupce (šířka 2) nevešlo"},
      {25, "x1", "", "není číslo"},
      {30, "1.5", "", "není celé číslo"},
  };
  ASSERT_GE(prvni.size(), pripady.size());
  std::vector<std::vector<std::string>> bunky;
  for (const std::string& radek : radky) {
    std::vector<std::string> pole = test::Lhp160Fields(radek);
    for (std::string& p : pole) p = sys::FromUtf8(sys::ToUtf8(p, sys::TCodePage::Cp1250), sys::TCodePage::Cp852);
    for (const auto& [n, sirka] : cisla) pole[n - 1] = common::Trimmed(pole[n - 1]);
    bunky.push_back(std::move(pole));
  }
  for (std::size_t k = 0; k < pripady.size(); ++k) {
    const TPripad& p = pripady[k];
    bunky[prvni[k]][p.Pole - 1] = p.Dbf;
    std::string& radek = radky[prvni[k]];
    const std::vector<std::string> pole = test::Lhp160Fields(radek);
    const std::size_t od = [&] {
      std::size_t o = 0;
      for (int n = 1; n < p.Pole; ++n) o += pole[n - 1].size();
      return o;
    }();
    const std::size_t sirka = pole[p.Pole - 1].size();
    radek.replace(od, sirka, std::string(sirka - p.Vetou.size(), ' ') + p.Vetou);
  }
  // The unit's name: the longest the store's name column (255) takes after "Ze staré věty :", the
  // unit's code and two blanks.
  const std::string kod = lhp.Records.front().T(2) + lhp.Records.front().T(3) + lhp.Records.front().T(4) +
                          lhp.Records.front().T(5);
  const std::string predpona = "Ze staré věty :" + kod + "  ";
  std::string jmeno = "  Jméno\r\nb\nc\rd\te černé ";
  jmeno += std::string("x\0y ", 4);
  while (sys::Utf8Length(predpona) + sys::Utf8Length(jmeno) < 255) jmeno += "ž";
  std::string jmenoSMezerou = jmeno;
  jmenoSMezerou[jmenoSMezerou.find('\0')] = ' ';
  bunky[0][0] = sys::FromUtf8(jmeno, sys::TCodePage::Cp852);
  std::vector<test::TDbfColumn> sloupce;
  for (int n = 1; n <= 65; ++n) {
    const auto c = cisla.find(n);
    sloupce.push_back({"D" + std::to_string(n), c == cisla.end() ? 'C' : 'N',
                       n == 1 ? 254 : c == cisla.end() ? static_cast<int>(test::Lhp160Fields(radky[0])[n - 1].size()) : c->second});
  }
  const fs::path dbf = vety / "STARA.DBF";
  test::WriteDbaseTable(dbf, sloupce, bunky, 0x64);
  std::string soubor;
  for (const std::string& r : radky) soubor += r + "\r\n";
  test::WriteBytes(vety / lhp.Files.front(), soubor);

  const fs::path zVet = FHome / "A" / "data", zDbf = FHome / "B" / "data";
  const test::TProgramRun a = Spust({"lhp160", "--z", (vety / lhp.Files.front()).string(), "--do", zVet.string()});
  // A minus sign in a digit field is named by the one reading of digit fields, whichever form the
  // records come in, and counted: both loads end with status 3.
  ASSERT_EQ(a.Exit, 3) << a.Out << a.Err;
  const test::TProgramRun b = Spust({"lhp160", "--z", dbf.string(), "--do", zDbf.string()});
  ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
  for (const auto& [n, hodnota] : {std::pair{18, "-99"}, {26, "-9"}})
    for (const auto& [beh, zdroj] : {std::pair{&a, vety / lhp.Files.front()}, {&b, dbf}})
      EXPECT_NE(beh->Err.find("pole D" + std::to_string(n) + ", hodnota \"" + hodnota + "\" nese vedle číslic i jiné znaky"),
                std::string::npos) << zdroj << "\n" << beh->Err;
  for (std::size_t k = 0; k < pripady.size(); ++k) {
    const TPripad& p = pripady[k];
    const std::string radek = "Soubor \"" + dbf.string() + "\", řádek " + std::to_string(prvni[k] + 1) + ": Sloupec \"D" +
                              std::to_string(p.Pole) + "\": hodnota \"" + p.Dbf + "\" ";
    if (p.Jmenovan) EXPECT_NE(b.Err.find(radek + p.Jmenovan), std::string::npos) << radek << "\n" << b.Err;
    else EXPECT_EQ(b.Err.find(radek), std::string::npos) << radek << "\n" << b.Err;
  }
  // (Standard error gives each line of the log window as one line: the name's line breaks go as blanks.)
  const std::size_t nul = b.Err.find("Soubor \"" + dbf.string() + "\", řádek 1: Sloupec \"D1\": hodnota \"  Jméno");
  ASSERT_NE(nul, std::string::npos) << b.Err;
  EXPECT_NE(b.Err.substr(nul, b.Err.find('\n', nul) - nul).find("černé x y žž"), std::string::npos) << b.Err;
  EXPECT_NE(b.Err.substr(nul, b.Err.find('\n', nul) - nul).find("ž\" obsahuje nulový bajt (NUL), ten je nahrazen mezerou."),
            std::string::npos) << b.Err;
  EXPECT_EQ(Texty(zDbf / "LHC.DB", sys::TCodePage::Cp1250).at(0).at("LHC_NAZ"), predpona + jmenoSMezerou);
  for (const auto& e : fs::directory_iterator(zVet)) {
    if (sys::UpperAscii(e.path().extension().string()) != ".DB" || sys::SameTextAscii(e.path().filename().string(), "LHC.DB"))
      continue;
    EXPECT_EQ(test::paradox::RecordsAsText(zDbf / e.path().filename()), test::paradox::RecordsAsText(e.path()))
        << e.path().filename();
  }
}

// The value of a column in the first data row of an exchange data file ("<none>" without the column).
std::string PrvniHodnota(const fs::path& soubor, const std::string& sloupec) {
  const std::vector<std::string> radky = RadkySouboru(soubor);
  if (radky.empty()) return "<cut>";
  const int sloupcu = std::stoi(radky.at(2));
  const auto it = std::find(radky.begin() + 3, radky.begin() + 3 + sloupcu, sloupec);
  if (it == radky.begin() + 3 + sloupcu || radky.size() < static_cast<std::size_t>(5 + sloupcu)) return "<none>";
  const std::string& radek = radky.at(static_cast<std::size_t>(4 + sloupcu));
  std::size_t od = 0;
  for (auto k = it - radky.begin() - 3; k > 0; --k) od = radek.find('@', od) + 1;
  return radek.substr(od, radek.find('@', od) == std::string::npos ? std::string::npos : radek.find('@', od) - od);
}

// Each free text of an exchange folder one character longer than its store column holds, or with a NUL
// byte, in the first row of its file, imported and exported again: the import reads the unit on; a text
// comes back whole, or the store keeps the longest text its column holds and the import names the
// table, the column, the row and the whole text; a stand text the store keeps in two rows comes back
// with the rows joined by two blanks, which the export names; a NUL byte comes back as a blank, named
// with its file, row and column.
TEST_F(HodnotyPrikazu, AFreeTextOfAnExchangeFolderComesBackWholeOrIsNamed) {
  const fs::path slozka = FHome / "ishul";
  Slozka(slozka, {.Stands = 6, .Edition = 2000, .LhpVuz = "V", .LhpZVuz = "Z"});
  struct TPripad {
    const TVolnyText* Sloupec;
    bool Nul;   // a NUL byte, else a text one character too long
  };
  std::vector<TPripad> pripady;
  // MAJ.FST gives an owner's name on each row of the owner: the first row's owner, on every one of its
  // rows, with a NUL byte.
  for (const TVolnyText& c : kVolneTexty)
    if (!c.VZud || std::string_view(c.Soubor) == "MAJ.FST")   // the code lists: below
      pripady.push_back({&c, std::string_view(c.Sloupec) == "LHP_Z_LIC" || std::string_view(c.Sloupec) == "JP_VYUZ" ||
                                 std::string_view(c.Soubor) == "MAJ.FST"});
  // The text each case gives: its mark, then "z" up to the width plus one, or a NUL byte.
  const auto text = [](const TPripad& p) {
    std::string t = std::string(p.Sloupec->SloupecVymeny) + " ";
    if (p.Nul) return t + std::string("a\0b\tc", 5);
    while (static_cast<int>(t.size()) <= p.Sloupec->Sirka) t += "z";
    return t;
  };
  for (const TPripad& p : pripady) {
    const std::string hodnota = text(p);
    // The unit's values repeat on every row of the data files that give them.
    const bool jednotky = std::string_view(p.Sloupec->Soubor) == "LHC.FST";
    const std::string majitel = PrvniHodnota(slozka / "MAJ.FST", "MAJ_NAZ");
    // A stand's text stands in every row of the stand, those of its land too, and each gives it: the
    // rows of the first row's stand (whose text names it) give the case's.
    const bool porostu = std::string_view(p.Sloupec->SloupecVymeny) == "POR_TEXT";
    const std::string textPorostu = porostu ? PrvniHodnota(slozka / "PP.FST", "POR_TEXT") : std::string();
    for (const char* soubor : {"LHC.FST", "PP.FST", "BZL.FST", "JP.FST", "MAJ.FST"})
      if (soubor == std::string_view(p.Sloupec->Soubor) ||
          ((jednotky || porostu) && !RadkySouboru(slozka / soubor).empty() &&
           PrvniHodnota(slozka / soubor, p.Sloupec->SloupecVymeny) != "<none>"))
        ZmenSloupec(slozka / soubor, p.Sloupec->SloupecVymeny, [&](int radek, const std::string& v) {
          return (radek == 1 && !porostu) || jednotky || (porostu && v == textPorostu) ||
                         (soubor == std::string_view("MAJ.FST") && v == majitel)
                     ? hodnota
                     : v;
        });
  }
  test::TProgramRun b, e;
  ASSERT_NO_FATAL_FAILURE(TamAZpet(slozka, b, e));
  const fs::path vymena = FHome / "vymena";
  for (const TPripad& p : pripady) {
    const TVolnyText& c = *p.Sloupec;
    SCOPED_TRACE(std::string(c.Soubor) + " " + c.SloupecVymeny);
    const std::string dany = text(p), zpet = PrvniHodnota(vymena / c.Soubor, c.SloupecVymeny);
    if (std::string_view(c.Soubor) == "MAJ.FST") {
      // The export lists the owners in its own order: the name is looked for on any row.
      EXPECT_NE(b.Err.find("Soubor \"MAJ.FST\", řádek 1: Sloupec \"MAJ_NAZ\": hodnota obsahuje nulový bajt (NUL), ten "
                           "je nahrazen mezerou."),
                std::string::npos) << b.Err;
      EXPECT_NE(test::ReadBytes(vymena / "MAJ.FST").find("@MAJ_NAZ a b\tc@"), std::string::npos)
          << test::ReadBytes(vymena / "MAJ.FST");
    } else if (p.Nul) {
      EXPECT_NE(b.Err.find(std::string("Soubor \"") + c.Soubor + "\", řádek 1: Sloupec \"" + c.SloupecVymeny +
                           "\": hodnota obsahuje nulový bajt (NUL), ten je nahrazen mezerou."),
                std::string::npos) << b.Err;
      EXPECT_EQ(zpet, std::string(c.SloupecVymeny) + " a b\tc");
    } else if (std::string_view(c.Tabulka) == "POR_POZN.DB") {
      // The store keeps a stand text in rows of 255 characters, which it reads back as lines; the
      // export joins lines with two blanks and names it.
      EXPECT_NE(e.Err.find("Soubor PP.FST, sloupec POR_TEXT, řádek 1: řádky textu standard nepřenese, jsou spojeny dvěma "
                           "mezerami."),
                std::string::npos) << e.Err;
      EXPECT_EQ(zpet, "POR_TEXT  " + dany.substr(9));
    } else if (zpet != dany) {
      const std::string tabulka = sys::UpperAscii(c.Tabulka);
      EXPECT_NE(b.Err.find("Text se nevešel do sloupce: tabulka " + tabulka + ", sloupec " + c.Sloupec + " (" +
                           std::to_string(c.Sirka) + " znaků), řádek "),
                std::string::npos) << zpet << "\n" << b.Err;
      EXPECT_NE(b.Err.find("text \"" + dany + "\" je uložen zkrácený na \"" + dany.substr(0, dany.size() - 1) + "\""),
                std::string::npos) << b.Err;
      EXPECT_EQ(zpet, dany.substr(0, dany.size() - 1));
    }
  }
}

// A NUL byte in a code list's own texts (the name of a management set in cis_051.FST, the description
// of an organisation level in cis_052.FST) is read as the data files' free texts are: a blank in its
// place, named with its file, row and column, the rest of the text kept in the ZUD folder's code list.
TEST_F(HodnotyPrikazu, ANulByteInACodeListsTextBecomesABlankAndTheTextIsKept) {
  const fs::path slozka = FHome / "ishul";
  Slozka(slozka, {.Stands = 4, .Edition = 2000});
  for (const auto& [soubor, pred, po] : {std::tuple{"cis_051.FST", std::string("Kysel\xA0 stanovi\xE7t\xD8 21"),
                                                    std::string("Kysel\xA0\0stanovi\xE7t\xD8 21", 20)},
                                         std::tuple{"cis_052.FST", std::string("Poles\xA1 Sever"), std::string("Poles\xA1\0Sever", 12)}}) {
    std::string bajty = test::ReadBytes(slozka / soubor);
    const std::size_t at = bajty.find(pred);
    ASSERT_NE(at, std::string::npos) << soubor;
    bajty.replace(at, pred.size(), po);
    test::WriteBytes(slozka / soubor, bajty);
  }
  const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", FData.string()});
  ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
  for (const auto& [soubor, sloupec] : {std::pair{"cis_051.FST", "NAZEV_HS"}, std::pair{"cis_052.FST", "POPIS"}})
    EXPECT_NE(b.Err.find(std::string("Soubor \"") + soubor + "\", řádek 1: Sloupec \"" + sloupec +
                         "\": hodnota obsahuje nulový bajt (NUL), ten je nahrazen mezerou."),
              std::string::npos) << b.Err;
  const fs::path zud = FData.parent_path() / "ZUD";
  std::vector<std::string> popisy;
  for (const auto& r : Texty(zud / "ORGUR1.DB", sys::TCodePage::Cp1250)) popisy.push_back(r.at("POPIS"));
  EXPECT_EQ(popisy, std::vector<std::string>{"Polesí Sever"});
}

// The name (free text) of the first code of each of the unit's code lists in an exchange folder, with a
// tab and letters, one character longer than its ZUD table's column holds or with a NUL byte, imported
// and exported again: the import reads the unit on; a NUL byte comes back as a blank, named with its
// file, row and column; a text too long for its column is kept as long as the column holds, the import
// naming the table, the column and the whole text.
TEST_F(HodnotyPrikazu, ANameOfAnExchangeCodeListComesBackWholeOrIsNamed) {
  const fs::path slozka = FHome / "ishul";
  Slozka(slozka, {.Stands = 6, .Edition = 2000, .LhpVuz = "V", .LhpZVuz = "Z"});
  struct TPripad {
    const TVolnyText* Sloupec;
    bool Nul;
  };
  std::vector<TPripad> pripady;
  bool nul = false;
  for (const TVolnyText& c : kVolneTexty)
    if (std::string_view(c.Soubor).rfind("cis_", 0) == 0) pripady.push_back({&c, nul = !nul});
  const auto text = [](const TPripad& p) {
    std::string t = std::string(p.Sloupec->Tabulka) + "\tčerné ";
    if (p.Nul) return t + std::string("a\0b", 3);
    while (static_cast<int>(sys::Utf8Length(t)) <= p.Sloupec->Sirka) t += "z";
    return t;
  };
  // The first row of a code-list file (code page 852): its name, the number of columns, the columns,
  // "@", the number of rows, the rows.
  for (const TPripad& p : pripady) {
    const fs::path soubor = slozka / p.Sloupec->Soubor;
    std::vector<std::string> radky;
    const std::string bajty = test::ReadBytes(soubor);
    for (std::size_t od = 0, konec; (konec = bajty.find("\r\n", od)) != std::string::npos; od = konec + 2)
      radky.push_back(bajty.substr(od, konec - od));
    const int sloupcu = std::stoi(radky.at(1));
    const auto it = std::find(radky.begin() + 2, radky.begin() + 2 + sloupcu, p.Sloupec->SloupecVymeny);
    ASSERT_NE(it, radky.begin() + 2 + sloupcu) << p.Sloupec->Soubor;
    std::string& radek = radky.at(static_cast<std::size_t>(4 + sloupcu));
    std::size_t od = 0;
    for (auto k = it - radky.begin() - 2; k > 0; --k) od = radek.find('@', od) + 1;
    const std::size_t konec = radek.find('@', od);
    radek.replace(od, konec == std::string::npos ? std::string::npos : konec - od,
                  sys::FromUtf8(text(p), sys::TCodePage::Cp852));
    std::string out;
    for (const std::string& r : radky) out += r + "\r\n";
    test::WriteBytes(soubor, out);
  }
  test::TProgramRun b, e;
  ASSERT_NO_FATAL_FAILURE(TamAZpet(slozka, b, e));
  const fs::path vymena = FHome / "vymena";
  for (const TPripad& p : pripady) {
    const TVolnyText& c = *p.Sloupec;
    SCOPED_TRACE(std::string(c.Soubor) + " " + c.SloupecVymeny);
    const std::string dany = text(p);
    std::string cekam = dany;
    if (p.Nul) {
      cekam[cekam.find('\0')] = ' ';
      EXPECT_NE(b.Err.find(std::string("Soubor \"") + c.Soubor + "\", řádek 1: Sloupec \"" + c.SloupecVymeny +
                           "\": hodnota obsahuje nulový bajt (NUL), ten je nahrazen mezerou."),
                std::string::npos) << b.Err;
    } else {
      cekam = dany.substr(0, dany.size() - 1);
      EXPECT_NE(b.Err.find("Text se nevešel do sloupce: tabulka " + sys::UpperAscii(c.Tabulka) + ", sloupec " + c.Sloupec +
                           " (" + std::to_string(c.Sirka) + " znaků), řádek "),
                std::string::npos) << b.Err;
    }
    const std::string bajty = sys::ToUtf8(test::ReadBytes(vymena / c.Soubor), sys::TCodePage::Cp852);
    EXPECT_TRUE(bajty.find("@" + cekam + "@") != std::string::npos || bajty.find("@" + cekam + "\r\n") != std::string::npos ||
                bajty.find("\n" + cekam + "@") != std::string::npos)
        << cekam << "\n" << bajty.substr(0, 2000);
  }
}

// Whole numbers of PP.FST at the ends of what a VUZ 98 store's columns (Paradox long integers, which
// hold -2147483647 … 2147483647) hold, and just outside: a number the column holds comes back through
// an import and an export as given; one it does not hold refuses the import in Czech, naming the value,
// the table, the column and the row, and nothing is written.
TEST_F(HodnotyPrikazu, WholeNumbersAtTheEndsOfAColumnsRangeComeBackOrAreNamed) {
  struct TPripad {
    const char* Sloupec;
    const char* Hodnota;
    const char* SloupecSkladu;   // nullptr: the column holds it
  };
  const TPripad pripady[] = {
      {"VEK", "2147483647", nullptr}, {"VEK", "-2147483647", nullptr}, {"ZAST", "2147483647", nullptr},
      {"ZAKM", "-2147483648", "ZAKM_ET"}, {"VEK", "-2147483648", "VEK"},
  };
  const std::vector<TPripad> vybrane(std::begin(pripady), std::end(pripady));
  for (const TPripad& p : test::SweepCases(vybrane, 3)) {
    SCOPED_TRACE(std::string(p.Sloupec) + " " + p.Hodnota);
    const std::string nazev = std::string(p.Sloupec) + p.Hodnota;
    const fs::path slozka = FHome / ("ishul" + nazev);
    Slozka(slozka, {.Stands = 4, .Edition = 2000});
    ZmenSloupec(slozka / "PP.FST", p.Sloupec, [&](int r, const std::string& v) { return r == 1 ? std::string(p.Hodnota) : v; });
    const fs::path data = FHome / nazev / "data";
    const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", data.string()});
    if (p.SloupecSkladu) {
      EXPECT_EQ(b.Exit, 1) << b.Out << b.Err;
      EXPECT_NE(b.Err.find(std::string("Hodnotu \"") + p.Hodnota + "\" nelze zapsat do sloupce \"" + p.SloupecSkladu +
                           "\" tabulky \"ETAZ.DB\""),
                std::string::npos) << b.Err;
      EXPECT_NE(b.Err.find("řádek oddělení 1, dílec a, porost 1, skupina 1, etáž 1: sloupec drží celá čísla od -2147483647 do "
                           "2147483647."),
                std::string::npos) << b.Err;
      // The data layer's own words go to the log's details line alone.
      for (std::size_t at = 0; (at = b.Err.find("is outside", at)) != std::string::npos; ++at)
        EXPECT_EQ(b.Err.compare(b.Err.rfind('\n', at) + 1, 18, "Podrobnosti chyby:"), 0) << b.Err;
      continue;
    }
    ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
    const fs::path vymena = FHome / ("vymena" + nazev);
    const test::TProgramRun e = Spust({"export", "--z", data.string(), "--do", vymena.string(), "--vydani", "2000"});
    ASSERT_EQ(e.Exit, 0) << e.Out << e.Err;
    EXPECT_EQ(PrvniHodnota(vymena / "PP.FST", p.Sloupec), p.Hodnota);
  }
}

// --- fellings of storeys without species rows

// A folder whose clear-cuts (storeys without species rows, with an afforestation) carry a main felling,
// in either edition: the import names each felling, which a VUZ 98 store has no place for, and counts
// them in its end text; it ends with status 3 (values left out), and the afforestation is stored.
TEST_F(HodnotyPrikazu, TheFellingsOfStoreysWithoutSpeciesAreNamedAndCounted) {
  for (const int vydani : {2000, 1998}) {
    SCOPED_TRACE(vydani);
    const fs::path slozka = FHome / ("ishul" + std::to_string(vydani));
    const test::TExchangeFolderSummary s = Slozka(slozka, {.Stands = 30, .Edition = vydani, .ClearCutEvery = 7});
    ASSERT_GE(s.ClearCuts, 3);
    const fs::path data = FHome / ("LES" + std::to_string(vydani)) / "data";
    const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", data.string()});
    ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
    EXPECT_NE(b.Out.find("Nezapsané těžby, pro které sklad VUZ nemá místo: " + std::to_string(s.ClearCuts) + " (podrobnosti"),
              std::string::npos) << b.Out;
    for (int k = 0; k < s.ClearCuts; ++k) {
      const std::string tezba = ": těžba obnovní TO_P " + common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, 15, 2, 0.37 + 1.11 * k) +
                                ", TO_NAL 1, TO_DUVOD 3 se do skladu VUZ nezapíše";
      EXPECT_NE(b.Err.find(tezba), std::string::npos) << tezba << "\n" << b.Err;
    }
    EXPECT_EQ(Texty(data / "NAVRH.DB", sys::TCodePage::Cp1250).empty(), false);
  }
}

// A selection felling (TVYB_P 0.50, TVYB_NAL 1) on every storey, with species rows and without, and a
// selection-felling volume (DR_TVYB) on every species row, in either edition: no table of a VUZ 98 store
// holds one, so the import names each with its row and values, on standard error with --tise too, counts
// them in its end text and ends with status 3; the thinning and main felling given beside them are kept.
TEST_F(HodnotyPrikazu, SelectionFellingsAVuzStoreHasNoPlaceForAreNamedAndCounted) {
  for (const int vydani : {2000, 1998}) {
    SCOPED_TRACE(vydani);
    const fs::path slozka = FHome / ("vyberna" + std::to_string(vydani));
    const test::TExchangeFolderSummary s =
        Slozka(slozka, {.Stands = 12, .Edition = vydani, .ClearCutEvery = 5, .SelectionFellings = true});
    ASSERT_GE(s.ClearCuts, 2);
    const int drevin = s.PpRows - s.ClearCuts;
    const fs::path data = FHome / ("VYB" + std::to_string(vydani)) / "data";
    const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", data.string(), "--tise"});
    ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
    const auto pocet = [&b](const std::string& co) {
      int n = 0;
      for (std::size_t od = 0; (od = b.Err.find(co, od)) != std::string::npos; od += co.size()) ++n;
      return n;
    };
    EXPECT_EQ(pocet("): těžba výběrná TVYB_P 0.50, TVYB_NAL 1 se do skladu VUZ nezapíše, ten pro těžbu výběrnou nemá místo."),
              s.Storeys) << b.Err;
    EXPECT_EQ(pocet("Etáž bez dřevin (oddělení "), 2 * s.ClearCuts) << b.Err;   // its main and its selection felling
    EXPECT_EQ(pocet(", dřevina "), drevin) << b.Err;
    EXPECT_EQ(pocet("): těžba výběrná DR_TVYB 3 se do skladu VUZ nezapíše"), drevin) << b.Err;
    EXPECT_NE(b.Out.find("Nezapsané těžby, pro které sklad VUZ nemá místo: " +
                         std::to_string(s.Storeys + drevin + s.ClearCuts) + " (podrobnosti"),
              std::string::npos) << b.Out;
    // The store is written: the afforestations of the clear-cuts among its proposals.
    EXPECT_FALSE(Texty(data / "NAVRH.DB", sys::TCodePage::Cp1250).empty());
  }
  // The same from an IDC database, whose storeys hold one.
  const std::string idc = (FHome / "idc.sqlite").string();
  IdcJednotky(idc, [](db::TSqlDatabase& d) { d.Execute("update ETAZ set TVYB_P = 0.5, TVYB_NAL = '1'"); });
  const test::TProgramRun z = Spust({"z-idc", "--z", idc, "--lhc", "163700/1", "--do", (FHome / "ZIDC" / "data").string()});
  EXPECT_EQ(z.Exit, 3) << z.Out << z.Err;
  EXPECT_NE(z.Out.find("Nezapsané těžby, pro které sklad VUZ nemá místo: 2."), std::string::npos) << z.Out;
  EXPECT_NE(z.Err.find("Etáž (oddělení 1, dílec a, porost 2, skupina 1, etáž 1): těžba výběrná TVYB_P 0.50, TVYB_NAL 1 se do "
                       "skladu VUZ nezapíše"),
            std::string::npos) << z.Err;
}

// A storey's felling percentage (M_TEZ_PROC) and felling derivation (ODVOZ_TEZ), which a VUZ 98 store
// has no column for and reads back as computed or derived: given otherwise in PP.FST, each is named with
// its storey, the value and what comes back, counted in the end text, and the import ends with status
// 3; given as they come back (0 read as none, "D" as these stands derive it) nothing is named. The same
// from an IDC database, whose storeys hold both, by `z-idc`.
TEST_F(HodnotyPrikazu, AStoreysFellingPercentageAndDerivationAVuzStoreCannotKeepAreNamed) {
  struct TPripad {
    const char* Sloupec;
    const char* Hodnota;
    const char* Radek;   // what the line of each storey holds; nullptr: no line
  };
  const TPripad pripady[] = {
      {"M_TEZ_PROC", "77", "): procento těžby M_TEZ_PROC 77 se do skladu VUZ nezapíše, ten pro ně nemá místo; zpět se přečte vypočtené "},
      {"ODVOZ_TEZ", "I", "): odvození těžby ODVOZ_TEZ I se do skladu VUZ nezapíše, ten pro ně nemá místo; zpět se přečte odvozené D."},
      {"M_TEZ_PROC", "0", nullptr},
      {"ODVOZ_TEZ", "D", nullptr},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(std::string(p.Sloupec) + " " + p.Hodnota);
    const std::string nazev = std::string(p.Sloupec) + p.Hodnota;
    const fs::path slozka = FHome / ("ishul" + nazev);
    const test::TExchangeFolderSummary s = Slozka(slozka, {.Stands = 6, .Edition = 2000});
    ZmenSloupec(slozka / "PP.FST", p.Sloupec, [&](int, const std::string&) { return std::string(p.Hodnota); });
    const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", (FHome / nazev / "data").string(), "--tise"});
    if (!p.Radek) {
      EXPECT_EQ(b.Exit, 0) << b.Out << b.Err;
      EXPECT_EQ(b.Err.find(p.Sloupec), std::string::npos) << b.Err;
      continue;
    }
    EXPECT_EQ(b.Exit, 3) << b.Out << b.Err;
    EXPECT_EQ(Vyskyty(b.Err, p.Radek), s.Storeys) << b.Err;
    EXPECT_EQ(Vyskyty(b.Err, "Etáž (oddělení "), s.Storeys) << b.Err;
    EXPECT_NE(b.Out.find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: " + std::to_string(s.Storeys) + " (podrobnosti"),
              std::string::npos) << b.Out;
  }
  // A DUZ database, whose storeys hold both, read into a VUZ 98 store.
  const test::TExchangeFolderSummary s = Slozka(FHome / "ishul", {.Stands = 6, .Edition = 2000});
  ASSERT_EQ(Spust({"import", "--z", (FHome / "ishul").string(), "--do", FData.string()}).Exit, 0);
  const std::string duz = DuzZeSkladu();
  ASSERT_FALSE(HasFailure());
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, duz});
    d.Execute("update T_ETAZ set M_TEZ_PROC = 77, ODVOZ_TEZ = 'I'");
  }
  const test::TProgramRun z = Spust({"z-idc", "--z", duz, "--lhc", "123456/0", "--duz", "--do", (FHome / "ZDUZ" / "data").string()});
  EXPECT_EQ(z.Exit, 3) << z.Out << z.Err;
  EXPECT_NE(z.Out.find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: " + std::to_string(2 * s.Storeys) + "."),
            std::string::npos) << z.Out;
  EXPECT_EQ(Vyskyty(z.Err, "): odvození těžby ODVOZ_TEZ I se do skladu VUZ nezapíše"), s.Storeys) << z.Err;
  EXPECT_EQ(Vyskyty(z.Err, "): procento těžby M_TEZ_PROC 77 se do skladu VUZ nezapíše"), s.Storeys) << z.Err;
}

// --- a stand's history and old-form values

// The rows of a store's table as pxlib reads them, each value as text by its column's upper-case name.
std::vector<std::map<std::string, std::string>> Radky(const fs::path& tabulka) {
  return test::paradox::RowsByName(sys::FindNoCase(tabulka));
}

// A stand's history (HIST_ROZD, HIST_LHC, HIST_LHPOD) and old-form values (KATEG_ST, DRUH_UZIV_ST,
// TER_SK_POR_ST) in an IDC database, and the history in a DUZ database: a VUZ 98 store has no column for
// them, so z-idc names each with its stand, column and value, counts them in the end text and ends with
// status 3. An old-form category that is one of the stand's categories is kept there, and not named.
TEST_F(HodnotyPrikazu, AStandsHistoryAndOldFormValuesAVuzStoreCannotKeepAreNamed) {
  struct TUdaj {
    const char* Sloupec;
    const char* Sql;         // the value as the database is given it
    const char* Hlaseni;     // the value as the line names it
  };
  const TUdaj udaje[] = {{"HIST_ROZD", "'1a'", "\"1a\""},          {"HIST_LHC", "163600", "163600"},
                         {"HIST_LHPOD", "'01-LED-1990'", "\"01.01.1990\""}, {"KATEG_ST", "'32a'", "\"32a\""},
                         {"DRUH_UZIV_ST", "3", "3"},                    {"TER_SK_POR_ST", "'B'", "\"B\""}};
  const auto radek = [](int porost, const TUdaj& u) {
    return "Porost (oddělení 1, dílec a, porost " + std::to_string(porost) + "): údaj " + u.Sloupec + " " + u.Hlaseni +
           " se do skladu VUZ nezapíše, ten pro něj nemá místo.";
  };
  const std::string idc = (FHome / "idc.sqlite").string();
  IdcJednotky(idc, [&](db::TSqlDatabase& d) {
    for (const TUdaj& u : udaje) d.Execute(std::string("update POROST set ") + u.Sloupec + " = " + u.Sql + " where POR = '1'");
    // Stand 2 has its old-form category among its categories.
    d.Execute("insert into PREKRYV (LHC_KOD,LHC_KOD_ID,ODD,ODD_ID,DIL,POR,KATEG_URC,KATEGORIE) values (163700,1,1,1,'a','2',0,'10')");
    d.Execute("update POROST set KATEG_ST = '10' where POR = '2'");
  });
  const test::TProgramRun z = Spust({"z-idc", "--z", idc, "--lhc", "163700/1", "--do", FData.string()});
  EXPECT_EQ(z.Exit, 3) << z.Out << z.Err;
  for (const TUdaj& u : udaje) EXPECT_EQ(Vyskyty(z.Err, radek(1, u)), 1) << radek(1, u) << "\n" << z.Err;
  EXPECT_EQ(Vyskyty(z.Err, "Porost (oddělení 1, dílec a, porost 2)"), 0) << z.Err;
  EXPECT_NE(z.Out.find("Nezapsané údaje porostů, pro které sklad VUZ nemá místo: 6."), std::string::npos) << z.Out;
  std::vector<std::string> kategorie;
  for (const auto& r : Radky(FData / "PREKRYV.DB")) kategorie.push_back(r.at("KTG_STR"));
  EXPECT_EQ(kategorie, std::vector<std::string>{"10"});

  // The history from a DUZ database.
  const std::string duz = DuzZeSkladu();
  ASSERT_FALSE(HasFailure());
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, duz});
    for (const TUdaj& u : udaje)
      if (std::string_view(u.Sloupec).starts_with("HIST_"))
        d.Execute(std::string("update T_POR set ") + u.Sloupec + " = " + u.Sql + " where POR = '2'");
  }
  const test::TProgramRun b = Spust({"z-idc", "--z", duz, "--lhc", "163700/1", "--duz", "--do", (FHome / "ZDUZ" / "data").string()});
  EXPECT_EQ(b.Exit, 3) << b.Out << b.Err;
  for (const TUdaj& u : udaje)
    EXPECT_EQ(Vyskyty(b.Err, radek(2, u)), std::string_view(u.Sloupec).starts_with("HIST_") ? 1 : 0) << radek(2, u) << "\n" << b.Err;
  EXPECT_NE(b.Out.find("Nezapsané údaje porostů, pro které sklad VUZ nemá místo: 3."), std::string::npos) << b.Out;
}

// An LHP 160 load gives each stand the category, the kind of owner and the terrain group of its first
// record both as its old-form values and as its category, MAJ_DRUH and its first group's Terenni_skupina:
// the store keeps each of them there, so no value of a stand is lost. Records that also give each storey
// the old-form values of D37 and D46 as older plans do (ZP_TEZ_ST, NALEH_ST, an urgency on records
// without a felling among them), which the store has no place for: each one given is named, counted,
// and the load ends with status 3; the terrain type of D38 is the group's TER_TYP as well, and the
// kind of a damage its POSKOZ_D, so neither is named.
TEST_F(HodnotyPrikazu, AnLhp160LoadKeepsTheOldFormValuesOfItsStandsAndNamesThoseOfItsStoreys) {
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", {.OldFormStoreys = true});
  std::vector<std::string> args = {"lhp160"};
  for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
  args.insert(args.end(), {"--do", FData.string()});
  const test::TProgramRun b = Spust(args);
  ASSERT_EQ(b.Exit, 3) << b.Out << b.Err;
  EXPECT_EQ(b.Out.find("Nezapsané údaje porostů"), std::string::npos) << b.Out;
  EXPECT_EQ(b.Err.find("Porost ("), std::string::npos) << b.Err;
  // A storey takes D37 of the first record of its group.
  std::set<std::tuple<std::int64_t, std::string, int>> etaze;
  int zpTez = 0;
  for (const test::TLhp160Record& r : lhp.Records)
    if (etaze.insert({r.N(7), r.T(8), r.Group}).second && r.N(37) != 0) ++zpTez;
  ASSERT_GT(zpTez, 0);
  EXPECT_EQ(Vyskyty(b.Err, ": údaj ZP_TEZ_ST "), zpTez) << b.Err;
  EXPECT_GT(Vyskyty(b.Err, ": údaj NALEH_ST "), 0) << b.Err;
  EXPECT_EQ(b.Err.find("TER_TYP_ST"), std::string::npos) << b.Err;
  EXPECT_EQ(b.Err.find("POSKOZ_ST"), std::string::npos) << b.Err;
  EXPECT_NE(b.Out.find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: " +
                       std::to_string(Vyskyty(b.Err, ": údaj ZP_TEZ_ST ") + Vyskyty(b.Err, ": údaj NALEH_ST ")) + "."),
            std::string::npos)
      << b.Out;
  // Each stand of the store, by compartment, subcompartment and letter: the record that made it.
  std::map<std::tuple<std::string, std::string, std::string>, const test::TLhp160Record*> prvni;
  for (const test::TLhp160Record& r : lhp.Records)
    prvni.emplace(std::tuple{std::to_string(r.N(7)), common::Trimmed(r.T(8)), std::string(1, r.StandLetter)}, &r);
  std::map<std::string, std::string> odd, dil;   // ID → compartment number, ID → its compartment's ID
  std::map<std::string, std::string> pismeno;
  for (const auto& r : Radky(FData / "ODDELENI.DB")) odd[r.at("ID")] = r.at("ODD");
  for (const auto& r : Radky(FData / "DILEC.DB")) {
    dil[r.at("ID")] = r.at("VAZBA");
    pismeno[r.at("ID")] = r.at("DIL");
  }
  std::multimap<std::string, std::string> kategorie, skupiny;   // stand ID → KTG_STR, Terenni_skupina
  for (const auto& r : Radky(FData / "PREKRYV.DB")) kategorie.emplace(r.at("VAZBA"), r.at("KTG_STR"));
  for (const auto& r : Radky(FData / "PS.DB")) skupiny.emplace(r.at("VAZBA"), r.at("TERENNI_SKUPINA"));
  const auto ma = [](const std::multimap<std::string, std::string>& m, const std::string& id, const std::string& hodnota) {
    const auto [od, po] = m.equal_range(id);
    return std::any_of(od, po, [&](const auto& p) { return p.second == hodnota; });
  };
  const auto porosty = Radky(FData / "POROST.DB");
  ASSERT_EQ(porosty.size(), static_cast<std::size_t>(lhp.Stands));
  for (const auto& p : porosty) {
    const std::string& d = p.at("VAZBA");
    const auto klic = std::tuple{odd[dil[d]], pismeno[d], p.at("POR")};
    SCOPED_TRACE(std::get<0>(klic) + std::get<1>(klic) + std::get<2>(klic));
    ASSERT_EQ(prvni.count(klic), 1u);
    const test::TLhp160Record& r = *prvni.at(klic);
    EXPECT_EQ(p.at("MAJ_DRUH"), std::to_string(r.N(10) / 100));
    EXPECT_TRUE(ma(kategorie, p.at("ID"), common::Trimmed(r.T(9)))) << r.T(9);
    EXPECT_TRUE(ma(skupiny, p.at("ID"), common::Trimmed(r.T(13)))) << r.T(13);
  }
}

// The old-form values an LHP 160 record gives its storey (ZP_TEZ_ST of D37, TER_TYP_ST of D38, NALEH_ST of
// D46) and its damages (POSKOZ_ST of the kind), each case in a compartment of its own, loaded by lhp160
// from a record file and from the same records as a dBase table: a VUZ store has no column for them, so
// every value it keeps nowhere else is named with its storey or damage, counted, and the load ends with
// status 3; one the store keeps as another value (the terrain type as the group's TER_TYP, the urgency
// as that of a felling, the kind as the damage's) is not named, and a load of those alone ends as done.
// Every record's storey and damage comes into the store.
TEST_F(HodnotyPrikazu, OldFormValuesOfLhp160StoreysAndDamagesAreNamedWhereTheStoreKeepsThemNowhere) {
  struct TPripad {
    const char* Nazev;
    std::map<int, std::string> Pole;
    std::string Jmenovan;   // the named value ("ZP_TEZ_ST 2"), "" for none
    int Poskozeni = 0;      // damage rows
  };
  const TPripad pripady[] = {
      {"D37 given", {{37, "2"}}, "ZP_TEZ_ST 2"},
      {"D37 nought", {{37, "0"}}, ""},
      {"D38 as the group's TER_TYP", {{38, "15"}}, ""},
      {"D38 another form than TER_TYP", {{38, "07"}}, "TER_TYP_ST 7"},
      {"D46 with a thinning", {{42, "0015"}, {46, "1"}}, ""},
      {"D46 with a main felling", {{39, "0020"}, {46, "2"}}, ""},
      {"D46 with a cleaning", {{47, "0010"}, {46, "2"}}, ""},
      {"D46 without a felling", {{46, "2"}}, "NALEH_ST 2"},
      {"D46 3 with a thinning, its urgency 1 twice", {{42, "0015"}, {46, "3"}}, "NALEH_ST 3"},
      {"damage kinds", {{33, "04"}, {34, "02"}, {35, "12"}, {36, "01"}}, "", 2},
  };
  const auto radek = [](std::size_t i, const std::string& hodnota) {
    return "Etáž (oddělení " + std::to_string(i + 1) + ", dílec a, porost a, skupina 1, etáž 1): údaj " + hodnota +
           " se do skladu VUZ nezapíše, ten pro něj nemá místo; zpět se přečte 0.";
  };
  for (const bool jenDrzene : {false, true}) {
    std::vector<std::string> vety;
    std::vector<std::size_t> pouzite;
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
      if (jenDrzene && !pripady[i].Jmenovan.empty()) continue;
      std::map<int, std::string> pole = pripady[i].Pole;
      pole[7] = std::to_string(i + 1);
      pole[7].insert(0, 3 - pole[7].size(), ' ');
      vety.push_back(test::Lhp160LineOver(pole));
      pouzite.push_back(i);
    }
    const std::string jmeno = jenDrzene ? "drzene" : "vse";
    for (const fs::path& soubor : test::WriteLhp160RecordsBothWays(FHome / jmeno, vety)) {
      SCOPED_TRACE(soubor.string());
      const fs::path data = FHome / (jmeno + soubor.filename().string()) / "data";
      const test::TProgramRun b = Spust({"lhp160", "--z", soubor.string(), "--do", data.string()});
      int jmenovanych = 0;
      for (const std::size_t i : pouzite) {
        SCOPED_TRACE(pripady[i].Nazev);
        const TPripad& p = pripady[i];
        if (!p.Jmenovan.empty()) ++jmenovanych;
        EXPECT_EQ(Vyskyty(b.Err, "Etáž (oddělení " + std::to_string(i + 1) + ","), p.Jmenovan.empty() ? 0 : 1) << b.Err;
        if (!p.Jmenovan.empty()) EXPECT_EQ(Vyskyty(b.Err, radek(i, p.Jmenovan)), 1) << b.Err;
      }
      EXPECT_EQ(b.Err.find("Poškození ("), std::string::npos) << b.Err;
      if (jenDrzene) {
        EXPECT_EQ(b.Exit, 0) << b.Out << b.Err;
        EXPECT_EQ(b.Out.find("Nezapsan"), std::string::npos) << b.Out;
      } else {
        EXPECT_EQ(b.Exit, 3) << b.Out << b.Err;
        EXPECT_NE(b.Out.find("Nezapsané údaje etáží, pro které sklad VUZ nemá místo: " + std::to_string(jmenovanych) + "."),
                  std::string::npos)
            << b.Out;
      }
      int poskozeni = 0;
      for (const std::size_t i : pouzite) poskozeni += pripady[i].Poskozeni;
      EXPECT_EQ(Radky(data / "ETAZ.DB").size(), pouzite.size());
      EXPECT_EQ(Radky(data / "POSKOZ.DB").size(), static_cast<std::size_t>(poskozeni));
    }
  }
}

// Field D28 of an LHP 160 record gives a species row its site class as a number and its genetic class
// (GEN_KLAS) as its text. Each case in a compartment of its own, loaded by lhp160 from a record file and
// from the same records as a dBase table: a D28 that is a number is the site class, never named as a
// genetic class, and a load of those alone ends as done; a text the species row reads as another class
// (small letters, a letter other than A, B, S or D, a C of a storey not above the species' age limit,
// blanks padding a letter in the record file) is named with the file, the line and the field, counted,
// and the load ends with status 3. A blank field, or C on an older storey, reads as given.
TEST_F(HodnotyPrikazu, AnLhp160GeneticClassTheSpeciesRowReadsOtherwiseIsNamedWithItsRecord) {
  struct TPripad {
    const char* Nazev;
    std::map<int, std::string> Pole;
    bool Vety;    // named from the record file
    bool Dbase;   // named from the dBase table
  };
  const TPripad pripady[] = {
      {"site class", {{28, "22"}}, false, false},
      {"site class with a blank inside", {{28, "2 2"}}, false, false},
      {"site class of one digit", {{28, " 4"}}, false, false},
      {"blank, old storey", {{28, "  "}, {18, "070"}}, false, false},
      {"C, old storey", {{28, "C"}, {18, "070"}}, false, false},
      {"C, alder above its limit of 30", {{28, "C"}, {23, "OL "}}, false, false},
      {"A, which pads the field on the right", {{28, "A"}}, false, false},
      {"A after a blank", {{28, " A"}}, true, true},
      {"b", {{28, "b"}}, true, true},
      {"x, young storey", {{28, "x"}}, true, true},
      {"X, old storey", {{28, "X"}, {18, "070"}}, true, true},
      {"C, young storey", {{28, "C"}}, true, true},
      {"C, douglas fir below its limit of 40", {{28, "C"}, {23, "DG "}, {18, "040"}}, true, true},
  };
  for (const bool jenCisla : {false, true}) {
    std::vector<std::string> vety;
    std::vector<std::size_t> pouzite;
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
      if (jenCisla && (pripady[i].Vety || pripady[i].Dbase)) continue;
      std::map<int, std::string> pole = pripady[i].Pole;
      pole[7] = std::to_string(i + 1);
      pole[7].insert(0, 3 - pole[7].size(), ' ');
      vety.push_back(test::Lhp160LineOver(pole));
      pouzite.push_back(i);
    }
    const std::string jmeno = jenCisla ? "cisla" : "vse";
    for (const fs::path& soubor : test::WriteLhp160RecordsBothWays(FHome / jmeno, vety)) {
      SCOPED_TRACE(soubor.string());
      const bool dbase = soubor.extension() == ".DBF";
      const fs::path data = FHome / (jmeno + soubor.filename().string()) / "data";
      const test::TProgramRun b = Spust({"lhp160", "--z", soubor.string(), "--do", data.string()});
      int jmenovanych = 0;
      for (std::size_t k = 0; k < pouzite.size(); ++k) {
        const TPripad& p = pripady[pouzite[k]];
        SCOPED_TRACE(p.Nazev);
        const bool jmenovan = dbase ? p.Dbase : p.Vety;
        jmenovanych += jmenovan ? 1 : 0;
        // The record's line: its file, line and field D28, named as a genetic class.
        const std::string radek = "Soubor \"" + soubor.string() + "\", řádek " + std::to_string(k + 1) + ": pole D28, hodnota \"";
        int vRadku = 0;
        for (std::size_t od = 0; (od = b.Err.find(radek, od)) != std::string::npos; od += radek.size())
          if (b.Err.substr(od, b.Err.find('\n', od) - od).find("\" jako genetická třída GEN_KLAS ") != std::string::npos)
            ++vRadku;
        EXPECT_EQ(vRadku, jmenovan ? 1 : 0) << b.Err;
      }
      EXPECT_EQ(Vyskyty(b.Err, " jako genetická třída GEN_KLAS "), jmenovanych) << b.Err;
      EXPECT_EQ(b.Exit, jenCisla ? 0 : 3) << b.Out << b.Err;
      if (!jenCisla) EXPECT_NE(b.Out.find("Hodnoty přečtené jinak, než jak jsou dány: "), std::string::npos) << b.Out;
      EXPECT_EQ(Radky(data / "DREVINA.DB").size(), pouzite.size());
    }
  }
}

// A refused code (a character its table's code page lacks, in a store of code page 852) is told in
// Czech only: no line in the data layer's English words.
TEST_F(HodnotyPrikazu, ARefusedCodeIsToldInCzechOnly) {
  Slozka(FHome / "ishul", {.Stands = 6, .Edition = 2000});
  // The stands' protection code PAS_OHR (one character) gets an en dash (byte 96 of Windows-1250) in
  // every row.
  const fs::path pp = FHome / "ishul" / "PP.FST";
  std::string bajty = test::ReadBytes(pp);
  std::vector<std::string> radky;
  for (std::size_t od = 0, konec; (konec = bajty.find("\r\n", od)) != std::string::npos; od = konec + 2)
    radky.push_back(bajty.substr(od, konec - od));
  const int sloupcu = std::stoi(radky[2]);
  const int pasOhr = static_cast<int>(std::find(radky.begin() + 3, radky.begin() + 3 + sloupcu, "PAS_OHR") - radky.begin() - 3);
  ASSERT_LT(pasOhr, sloupcu);
  for (std::size_t r = static_cast<std::size_t>(4 + sloupcu); r < radky.size(); ++r) {
    std::size_t zacatek = 0;
    for (int i = 0; i < pasOhr; ++i) zacatek = radky[r].find('@', zacatek) + 1;
    radky[r].insert(zacatek, "\x96");
  }
  bajty.clear();
  for (const std::string& r : radky) bajty += r + "\r\n";
  test::WriteBytes(pp, bajty);

  stores::vuz::ZalozPrazdnouSadu98(FSession, FData, FHome / "LES" / "ZUD");
  stores::vuz::test::DoKodoveStranky852(FData);
  stores::vuz::test::DoKodoveStranky852(FHome / "LES" / "ZUD");
  const test::TProgramRun b = Spust({"import", "--z", (FHome / "ishul").string(), "--do", FData.string()});
  EXPECT_EQ(b.Exit, 1) << b.Out << b.Err;
  EXPECT_NE(b.Err.find("Hodnotu \"–\" nelze zapsat do sloupce \"PAS_OHR\""), std::string::npos) << b.Err;
  EXPECT_NE(b.Err.find("kódová stránka tabulky nemá znak \"–\""), std::string::npos) << b.Err;
  EXPECT_EQ(b.Err.find("code page"), std::string::npos) << b.Err;
  EXPECT_EQ(b.Err.find("Podrobnosti chyby"), std::string::npos) << b.Err;
}

// A DUZ unit (its stand group and storey stored as "0", a species whose origin the VUZ 98 column cannot
// hold) converted into VUZ 98: the refusal names the row as a planner writes it, as the database
// writers name theirs.
TEST_F(HodnotyPrikazu, ARowFromADuzUnitIsNamedAsAPlannerWritesIt) {
  Slozka(FHome / "ishul", {.Stands = 6, .Edition = 2000});
  ASSERT_EQ(Spust({"import", "--z", (FHome / "ishul").string(), "--do", FData.string()}).Exit, 0);
  const std::string duz = DuzZeSkladu();
  ASSERT_FALSE(HasFailure());
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, duz});
    const std::string stand = " where ODD = 1 and DIL = 'a' and POR = '1'";
    for (const char* tabulka : {"T_PSK", "T_ETAZ", "T_DREVIN", "T_POSKOZ", "T_ZAL_DR"})
      d.Execute(std::string("update ") + tabulka + " set PSK = '0'" + stand);
    for (const char* tabulka : {"T_ETAZ", "T_DREVIN", "T_POSKOZ", "T_ZAL_DR"})
      d.Execute(std::string("update ") + tabulka + " set ETAZ = '0'" + stand);
    d.Execute("update T_POSKOZ set DR_ZKR = 'DB'" + stand + " and DR_ZKR = 'SM'");
    d.Execute("update T_DREVIN set DR_ZKR = 'DB', DR_PUVOD = 'ABCDEFGH'" + stand + " and DR_ZKR = 'SM'");
  }
  const test::TProgramRun b = Spust({"z-idc", "--z", duz, "--lhc", "123456/0", "--duz", "--do", (FHome / "ZPET" / "data").string()});
  EXPECT_EQ(b.Exit, 1) << b.Out << b.Err;
  EXPECT_NE(b.Err.find("Hodnotu \"ABCDEFGH\" nelze zapsat do sloupce \"PUVOD_DR\""), std::string::npos) << b.Err;
  EXPECT_NE(b.Err.find("řádek oddělení 1, dílec a, porost 1, skupina 0, etáž 0, dřevina DB:"), std::string::npos) << b.Err;
  EXPECT_EQ(b.Err.find("Skup:"), std::string::npos) << b.Err;
}

}  // namespace
}  // namespace dozizi::app
