// Values into older stores on the command line, as planners run it: the dates of the plan go into a
// store whose header keeps years in four-character columns (by the exchange import, the LHP 160 load
// and the load from an IDC database) and into a new store, as planners write them; an LHP 160 load with
// typographic characters in its descriptions goes into a store of code page 852; every character of
// Windows-1250 goes through an exchange round trip; the fellings of storeys without species rows are
// named; a refused code and a refused row of a DUZ unit are told as a user reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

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
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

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

  // An empty store whose header keeps the plan's dates in four characters (its ZUD beside `data`).
  void SkladSRoky(const fs::path& data) {
    fs::create_directories(data);
    stores::vuz::ZalozPrazdnouSadu98(FSession, data, data.parent_path() / "ZUD");
    stores::vuz::TTabulka98 t = *stores::vuz::NajdiTabulku98("LHC.DB");
    for (stores::vuz::TSloupec98& s : t.Sloupce)
      for (const char* n : kDatumy)
        if (s.Nazev && sys::SameTextAscii(s.Nazev, n)) s.Sirka = 4;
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
  for (const std::string& f : lhp.DescriptionFiles) args.insert(args.end(), {"--tlh", (FHome / "vety" / f).string()});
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

// --- fellings of storeys without species rows

// A folder whose clear-cuts (storeys without species rows, with an afforestation) carry a main felling,
// in either edition: the import names each felling, which a VUZ 98 store has no place for, and counts
// them in its end text; it ends done, and the afforestation is stored.
TEST_F(HodnotyPrikazu, TheFellingsOfStoreysWithoutSpeciesAreNamedAndCounted) {
  for (const int vydani : {2000, 1998}) {
    SCOPED_TRACE(vydani);
    const fs::path slozka = FHome / ("ishul" + std::to_string(vydani));
    const test::TExchangeFolderSummary s = Slozka(slozka, {.Stands = 30, .Edition = vydani, .ClearCutEvery = 7});
    ASSERT_GE(s.ClearCuts, 3);
    const fs::path data = FHome / ("LES" + std::to_string(vydani)) / "data";
    const test::TProgramRun b = Spust({"import", "--z", slozka.string(), "--do", data.string()});
    ASSERT_EQ(b.Exit, 0) << b.Out << b.Err;
    EXPECT_NE(b.Out.find("Nezapsané těžby etáží bez dřevin: " + std::to_string(s.ClearCuts) + " (podrobnosti"),
              std::string::npos) << b.Out;
    for (int k = 0; k < s.ClearCuts; ++k) {
      const std::string tezba = ": těžba obnovní TO_P " + common::RealNaTextSTeckou(common::TFloatFormat::ffFixed, 15, 2, 0.37 + 1.11 * k) +
                                ", TO_NAL 1, TO_DUVOD 3 se do skladu VUZ nezapíše";
      EXPECT_NE(b.Err.find(tezba), std::string::npos) << tezba << "\n" << b.Err;
    }
    EXPECT_EQ(Texty(data / "NAVRH.DB", sys::TCodePage::Cp1250).empty(), false);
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
  const std::string duz = (FHome / "duz.sqlite").string();
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, duz});
    test::VytvorSchemaDUZ(d);
  }
  ASSERT_EQ(Spust({"idc", "--z", FData.string(), "--do", duz, "--duz"}).Exit, 0);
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
