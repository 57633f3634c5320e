// The code lists of a store's ZUD folder and the rows under a compartment, as the commands that write
// a store leave them: the built program run as a process on folders and stores the test generators
// wrote (the board's driver in process where only the board goes), the tables read back by pxlib.
//  - an import adds the folder's codes to the ZUD lists and never takes one away; a code both hold
//    with other contents keeps the ZUD's unless the import replaces the only store of that ZUD, and is
//    named either way;
//  - a command that ends with status 1, or only reads a store, leaves the store and its ZUD folder
//    byte for byte;
//  - replacing a compartment replaces every row under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/slozkanastaveni.h"
#include "common/texthelpers.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/lesnicelek.h"
#include "passes/importstandardu.h"
#include "platform/db/faults.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/db/table.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/zdroj98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"
#include "support/vuz97store.h"
#include "zdrojeprikazu.h"

namespace dozizi::app::ciselnikyzud_test {

namespace fs = std::filesystem;

constexpr const char* kNeprobehla = "Operace neproběhla do konce.";

// The text of a value as pxlib reads it.
std::string Hodnota(const db::TValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    std::ostringstream o;
    o << *d;
    return o.str();
  }
  if (const auto* t = std::get_if<std::string>(&v)) {
    std::string s = *t;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  return {};
}

// The rows of a table, read by pxlib: each row by the text of its column `klic`, the values of the
// columns `sloupce` joined by "|".
std::map<std::string, std::string> RadkyPodle(const fs::path& tabulka, const std::string& klic,
                                              const std::vector<std::string>& sloupce) {
  const auto px = test::paradox::ReadWithPxlib(sys::FindNoCase(tabulka), sys::TCodePage::Cp1250, true);
  const auto sloupec = [&](const std::string& jmeno) {
    for (std::size_t i = 0; i < px.Fields.size(); ++i)
      if (sys::UpperAscii(px.Fields[i].Name) == sys::UpperAscii(jmeno)) return i;
    ADD_FAILURE() << tabulka << " has no column " << jmeno;
    return std::size_t{0};
  };
  std::map<std::string, std::string> out;
  for (const auto& r : px.Records) {
    std::string hodnoty;
    for (const std::string& s : sloupce) hodnoty += (hodnoty.empty() ? "" : "|") + Hodnota(r[sloupec(s)]);
    out[Hodnota(r[sloupec(klic)])] = hodnoty;
  }
  return out;
}

// The rows of every table of a data folder (pxlib), by upper-cased file name; the counter table left out.
std::map<std::string, std::size_t> PoctyRadku(const fs::path& data) {
  std::map<std::string, std::size_t> r;
  for (const auto& p : fs::directory_iterator(data)) {
    const std::string jmeno = sys::UpperAscii(p.path().filename().string());
    if (sys::UpperAscii(p.path().extension().string()) != ".DB" || jmeno == "ID.DB") continue;
    r[jmeno] = test::paradox::ReadWithPxlib(p.path(), sys::TCodePage::Cp1250, false).Records.size();
  }
  return r;
}

// Lines of a text file (CR LF or LF), and the file written again from them with CR LF.
std::vector<std::string> RadkySouboru(const fs::path& soubor) {
  std::istringstream in(test::ReadBytes(soubor));
  std::vector<std::string> radky;
  for (std::string r; std::getline(in, r);) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    radky.push_back(r);
  }
  return radky;
}
void ZapisRadky(const fs::path& soubor, const std::vector<std::string>& radky) {
  std::string text;
  for (const std::string& r : radky) text += r + "\r\n";
  test::WriteBytes(soubor, text);
}

// The catalogue of an exchange folder with the sizes its files have now.
void ObnovKatalog(const fs::path& slozka) {
  const fs::path katalog = sys::FindNoCase(slozka / "KATALOG.FST");
  std::vector<std::string> radky = RadkySouboru(katalog);
  for (std::string& r : radky) {
    const std::size_t carka = r.find(',');
    if (carka == std::string::npos || carka == 0) continue;
    const fs::path soubor = sys::FindNoCase(slozka / r.substr(0, carka));
    std::error_code ec;
    if (!fs::is_regular_file(soubor, ec)) continue;
    const std::size_t druha = r.find(',', carka + 1);
    r = r.substr(0, carka + 1) + std::to_string(fs::file_size(soubor)) + (druha == std::string::npos ? "" : r.substr(druha));
  }
  ZapisRadky(katalog, radky);
}

// Each value of the column `sloupec` in the rows of a data file of an exchange folder, as `zmen` makes
// it (the file's bytes); a file the folder lacks is left so.
void UpravSloupec(const fs::path& soubor, const std::string& sloupec, const std::function<std::string(const std::string&)>& zmen) {
  std::error_code ec;
  if (!fs::is_regular_file(soubor, ec)) return;
  std::vector<std::string> radky = RadkySouboru(soubor);
  const int sloupcu = std::stoi(radky.at(2));
  const auto jmena = std::vector<std::string>(radky.begin() + 3, radky.begin() + 3 + sloupcu);
  const auto k = static_cast<std::size_t>(std::find(jmena.begin(), jmena.end(), sloupec) - jmena.begin());
  ASSERT_LT(k, jmena.size()) << soubor << " " << sloupec;
  for (std::size_t i = 4 + static_cast<std::size_t>(sloupcu); i < radky.size(); ++i) {
    std::vector<std::string> h;
    std::size_t z = 0;
    for (std::size_t at; (at = radky[i].find('@', z)) != std::string::npos; z = at + 1) h.push_back(radky[i].substr(z, at - z));
    h.push_back(radky[i].substr(z));
    if (h.size() <= k) continue;
    h[k] = zmen(h[k]);
    radky[i].clear();
    for (std::size_t j = 0; j < h.size(); ++j) radky[i] += (j ? "@" : "") + h[j];
  }
  ZapisRadky(soubor, radky);
  ObnovKatalog(soubor.parent_path());
}

// Every compartment of an exchange folder's data files renumbered by `o`.
void Precisluj(const fs::path& slozka, int o) {
  for (const char* jmeno : {"PP.FST", "BZL.FST", "JP.FST", "OST.FST", "CPP.FST", "CPB.FST", "CPJ.FST"})
    UpravSloupec(sys::FindNoCase(slozka / jmeno), "ODD",
                 [o](const std::string& h) { return h.empty() ? h : std::to_string(std::stoi(h) + o); });
}

// Adds a row to a code-list file of an exchange folder (its values as the file's bytes).
void PridejRadekCiselniku(const fs::path& soubor, const std::string& radek) {
  std::vector<std::string> radky = RadkySouboru(soubor);
  const int nadpisu = std::stoi(radky.at(1));
  const std::size_t pocet = 2 + static_cast<std::size_t>(nadpisu) + 1;   // after the headings and "@"
  radky.at(pocet) = std::to_string(std::stoi(radky.at(pocet)) + 1);
  radky.insert(radky.begin() + static_cast<std::ptrdiff_t>(pocet) + 1 + std::stoi(radky.at(pocet)) - 1, radek);
  ZapisRadky(soubor, radky);
  ObnovKatalog(soubor.parent_path());
}

// Adds a row to a table of the data layer: the values by column.
void PridejRadek(db::TSession& session, const fs::path& tabulka, const std::map<std::string, db::TValue>& hodnoty) {
  db::TTable t(session);
  t.SetDatabaseName(tabulka.parent_path().string());
  t.SetTableName(sys::FindNoCase(tabulka).filename().string());
  t.Open();
  t.Insert();
  for (const auto& [sloupec, h] : hodnoty) t.FieldByName(sloupec).SetValue(h);
  t.Post();
  t.Close();
}

// Sets a column of the table's rows whose column `klic` holds `kod`.
void ZmenRadek(db::TSession& session, const fs::path& tabulka, const std::string& klic, std::int64_t kod,
               const std::string& sloupec, const db::TValue& hodnota) {
  db::TTable t(session);
  t.SetDatabaseName(tabulka.parent_path().string());
  t.SetTableName(sys::FindNoCase(tabulka).filename().string());
  t.Open();
  for (t.First(); !t.Eof(); t.Next()) {
    if (t.FieldByName(klic).AsInteger() != kod) continue;
    t.Edit();
    t.FieldByName(sloupec).SetValue(hodnota);
    t.Post();
  }
  t.Close();
}

class CiselnikyZud : public ::testing::Test {
 protected:
  void SetUp() override { common::DoplnSlozkuNastaveni(FSession, FHome.Path()); }

  // An exchange folder of the generators, with the program's code lists its data name; its
  // compartments renumbered by `o`.
  void Slozka(const fs::path& slozka, int porostu, int vydani, int o = 0) {
    test::TExchangeFolderOptions moznosti;
    moznosti.Stands = porostu;
    moznosti.Edition = vydani;
    test::WriteExchangeFolder(slozka, moznosti);
    test::WriteProgramCodeListsAndCadastres(FSession, FHome.Path(), slozka,
                                            vydani == 2000 ? forestunit::exchange::VydaniStandardu99()
                                                           : forestunit::exchange::VydaniStandardu98());
    if (o != 0) Precisluj(slozka, o);
  }

  test::TProgramRun Spust(const std::vector<std::string>& args) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--nastaveni", FHome.Path().string()});
    return test::RunProgram(DOZIZI_PROGRAM, FHome.Path(), a);
  }

  std::string Cesta(const char* relativni) const { return (FHome / relativni).string(); }

  // The store's own codes beside the folder's: an owner, a management set, a cadastral area, a manager
  // and an organisation level the folder has not, and the folder's management set 21 under another name.
  void VlastniKody(const fs::path& zud) {
    PridejRadek(FSession, zud / "MAJETKY.DB",
                {{"MAJ_KOD", db::TValue{std::string("4711")}}, {"MAJ_DRUH", db::TValue{std::int64_t{1}}},
                 {"MAJ_NAZ", db::TValue{std::string("Obec Vlastní")}}});
    PridejRadek(FSession, zud / "TAB_HS.DB",
                {{"Cislo_HS", db::TValue{std::int64_t{99}}}, {"NAZEV_HS", db::TValue{std::string("Vlastní soubor")}}});
    ZmenRadek(FSession, zud / "TAB_HS.DB", "Cislo_HS", 21, "NAZEV_HS", db::TValue{std::string("Upraveno v ZUD")});
    PridejRadek(FSession, zud / "KATASTRY.DB",
                {{"KOD", db::TValue{std::int64_t{700001}}}, {"POPIS", db::TValue{std::string("Vlastní katastr")}}});
    PridejRadek(FSession, zud / "OLH.DB",
                {{"KOD", db::TValue{std::int64_t{50}}}, {"ICO_RC", db::TValue{std::string("87654321")}},
                 {"POPIS", db::TValue{std::string("Vlastní hospodář")}}});
    PridejRadek(FSession, zud / "ORGUR1.DB",
                {{"KOD", db::TValue{std::int64_t{7}}}, {"POPIS", db::TValue{std::string("Vlastní správa")}}});
  }

  test::TTestFolder FHome;
  db::TSession FSession;
};

// --- an import adds the folder's codes and never takes one away

struct TCestaImportu {
  const char* Jmeno;
  int Vydani;
  const char* Prvni;    // the store imported first, whose ZUD gets codes of its own
  const char* Soused;   // another store beside it, sharing its ZUD (or none)
  const char* Cil;      // the destination of the second import
  const char* Volba;    // --pripojit or --prepsat
  bool PrednostSlozky;  // a code both hold takes the folder's contents
};

void PrintTo(const TCestaImportu& c, std::ostream* os) { *os << c.Jmeno; }

class ImportCiselniku : public CiselnikyZud, public ::testing::WithParamInterface<TCestaImportu> {};

TEST_P(ImportCiselniku, AddsTheFoldersCodesAndKeepsEveryCodeTheZudHolds) {
  const TCestaImportu& c = GetParam();
  Slozka(FHome / "prvni", 8, c.Vydani);
  Slozka(FHome / "druha", 8, c.Vydani, 1000);
  // The second folder has a cadastral area of its own.
  PridejRadekCiselniku(sys::FindNoCase(FHome / "druha" / "cis_055.FST"), "600040@Nov\xEC katastr");
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta(c.Prvni)}).Exit, 0);
  if (c.Soused) ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta(c.Soused)}).Exit, 0);
  const fs::path zud = FHome / "LES" / "ZUD";
  VlastniKody(zud);

  const test::TProgramRun b = Spust({"import", "--z", Cesta("druha"), "--do", Cesta(c.Cil), c.Volba});
  ASSERT_EQ(b.Exit, 0) << b.Err;

  const auto majetky = RadkyPodle(zud / "MAJETKY.DB", "MAJ_KOD", {"MAJ_NAZ"});
  EXPECT_EQ(majetky.count("4711"), 1u) << "the store's own owner is gone";
  EXPECT_GE(majetky.size(), 2u);
  const auto hs = RadkyPodle(zud / "TAB_HS.DB", "Cislo_HS", {"NAZEV_HS"});
  EXPECT_EQ(hs.count("99"), 1u);
  for (int i = 21; i <= 25; ++i) EXPECT_EQ(hs.count(std::to_string(i)), 1u) << i;
  ASSERT_EQ(hs.count("21"), 1u);
  EXPECT_EQ(hs.at("21"), c.PrednostSlozky ? std::string("Kyselá stanoviště 21") : std::string("Upraveno v ZUD"));
  const auto katastry = RadkyPodle(zud / "KATASTRY.DB", "KOD", {"POPIS"});
  for (const char* k : {"700001", "600040", "600016", "600024", "600032"}) EXPECT_EQ(katastry.count(k), 1u) << k;
  const auto olh = RadkyPodle(zud / "OLH.DB", "ICO_RC", {"POPIS"});
  EXPECT_EQ(olh.count("87654321"), 1u);
  EXPECT_EQ(olh.count("12345678"), 1u);
  const auto orgur = RadkyPodle(zud / "ORGUR1.DB", "KOD", {"POPIS"});
  EXPECT_EQ(orgur.count("7"), 1u);
  EXPECT_EQ(orgur.count("1"), 1u);
  // The code both hold with other contents is named, with the contents kept.
  EXPECT_NE(b.Err.find("TAB_HS"), std::string::npos) << b.Err;
  EXPECT_NE(b.Err.find(": 21"), std::string::npos) << b.Err;
  EXPECT_NE(b.Err.find(c.PrednostSlozky ? "zapsán je obsah z dat" : "zůstává obsah, jaký má v ZUD"), std::string::npos)
      << b.Err;
}

const TCestaImportu kCestyImportu[] = {
    {"Append2000", 2000, "LES/data", nullptr, "LES/data", "--pripojit", false},
    {"Append1998", 1998, "LES/data", nullptr, "LES/data", "--pripojit", false},
    {"ReplaceTheOnlyStore2000", 2000, "LES/data", nullptr, "LES/data", "--prepsat", true},
    {"ReplaceTheOnlyStore1998", 1998, "LES/data", nullptr, "LES/data", "--prepsat", true},
    {"NewStoreBesideAnother2000", 2000, "LES/prvni", nullptr, "LES/druha", "--prepsat", false},
    {"ReplaceAStoreBesideAnother1998", 1998, "LES/prvni", "LES/jina", "LES/prvni", "--prepsat", false},
};

INSTANTIATE_TEST_SUITE_P(Cesty, ImportCiselniku, ::testing::ValuesIn(kCestyImportu),
                         [](const auto& info) { return std::string(info.param.Jmeno); });

// --- a command that ends with status 1 has changed nothing

// A .tlh file that is not there, or a ZUD table of the source that cannot be read, is refused before
// anything is written: the destination stays byte for byte (a store emptied by --prepsat too).
TEST_F(CiselnikyZud, AFileOrZudTableThatCannotBeReadEndsTheCommandWithTheDestinationAsItWas) {
  Slozka(FHome / "ishul", 8, 2000);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, 0);

  test::TLhp160UnitOptions moznosti;
  moznosti.Stands = 8;
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", moznosti);
  {
    const auto pred = test::FolderContents(FHome / "LES");
    std::vector<std::string> args = {"lhp160"};
    for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
    args.insert(args.end(), {"--tlh", Cesta("chybi.tlh"), "--do", Cesta("LES/data"), "--prepsat"});
    const test::TProgramRun b = Spust(args);
    EXPECT_EQ(b.Exit, 1) << b.Err;
    EXPECT_NE(b.Err.find("chybi.tlh"), std::string::npos) << b.Err;
    EXPECT_TRUE(test::FolderContents(FHome / "LES") == pred) << "the store changed: " << b.Out << b.Err;
  }

  // A ZUD table of the source that cannot be read: the IDC database and the exchange folder are not
  // written.
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("idc.sqlite")});
    test::VytvorSchemaIDC(d);
  }
  ASSERT_EQ(Spust({"idc", "--z", Cesta("LES/data"), "--do", Cesta("idc.sqlite")}).Exit, 0);
  const fs::path zud = FHome / "LES" / "ZUD";
  for (const char* tabulka : {"PorNPP.DB", "OLH.DB"}) {
    SCOPED_TRACE(tabulka);
    const fs::path soubor = sys::FindNoCase(zud / tabulka);
    const std::string puvodni = test::ReadBytes(soubor);
    test::WriteBytes(soubor, std::string(64, '\x5A'));
    const std::string databaze = test::ReadBytes(FHome / "idc.sqlite");
    const test::TProgramRun b = Spust({"idc", "--z", Cesta("LES/data"), "--do", Cesta("idc.sqlite"), "--prepsat"});
    EXPECT_EQ(b.Exit, 1) << b.Err;
    EXPECT_NE(sys::UpperAscii(b.Err).find(sys::UpperAscii(tabulka)), std::string::npos) << b.Err;
    EXPECT_TRUE(test::ReadBytes(FHome / "idc.sqlite") == databaze) << "the database changed";
    const test::TProgramRun e = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")});
    EXPECT_EQ(e.Exit, 1) << e.Err;
    EXPECT_FALSE(fs::exists(FHome / "vymena"));
    const auto pred = test::FolderContents(FHome / "LES");
    const test::TProgramRun i = Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--prepsat"});
    EXPECT_EQ(i.Exit, 1) << i.Err;
    EXPECT_TRUE(test::FolderContents(FHome / "LES") == pred) << "the store changed";
    test::WriteBytes(soubor, puvodni);
  }
}

// --- a refused or reading command changes no store

// A store whose ZUD folder lacks the organisation levels and a protected-area table (a store made by
// another program): commands refused, and commands that only read it, leave the store and its ZUD
// folder byte for byte. A store without a ZUD folder is refused by the export, and none is made.
TEST_F(CiselnikyZud, ARefusedOrReadingCommandLeavesTheStoreAndItsZudAsTheyWere) {
  Slozka(FHome / "ishul", 8, 2000);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, 0);
  for (const auto& e : fs::directory_iterator(FHome / "LES" / "ZUD")) {
    const std::string jmeno = sys::UpperAscii(e.path().stem().string());
    if (jmeno == "ORGUR1" || jmeno == "ORGUR2" || jmeno == "PORNPP") fs::remove(e.path());
  }
  {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("idc.sqlite")});
    test::VytvorSchemaIDC(d);
  }
  const auto pred = test::FolderContents(FHome / "LES");
  struct TPrikaz {
    std::vector<std::string> Args;
    int Kod;
  };
  const TPrikaz prikazy[] = {
      {{"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--pripojit"}, 4},   // meets a held compartment
      {{"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}, 4},                  // holds compartments
      {{"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena")}, 0},
      {{"idc", "--z", Cesta("LES/data"), "--do", Cesta("idc.sqlite")}, 0},
  };
  for (const TPrikaz& p : prikazy) {
    SCOPED_TRACE(p.Args[0] + " " + p.Args.back());
    const test::TProgramRun b = Spust(p.Args);
    EXPECT_EQ(b.Exit, p.Kod) << b.Err;
    const auto po = test::FolderContents(FHome / "LES");
    for (const auto& [soubor, obsah] : po)
      EXPECT_TRUE(pred.count(soubor) && pred.at(soubor) == obsah) << soubor << " added or changed";
    for (const auto& [soubor, obsah] : pred) EXPECT_TRUE(po.count(soubor)) << soubor << " removed";
  }

  fs::remove_all(FHome / "LES" / "ZUD");
  const test::TProgramRun b = Spust({"export", "--z", Cesta("LES/data"), "--do", Cesta("vymena2")});
  EXPECT_EQ(b.Exit, 1) << b.Err;
  EXPECT_NE(b.Err.find((FHome / "LES" / "ZUD").string()), std::string::npos) << b.Err;
  EXPECT_FALSE(fs::exists(FHome / "LES" / "ZUD"));
}

// The board's import into an empty folder that ends without its result (a full disk at any write)
// leaves the folder empty and makes no ZUD folder beside it; one that runs through has made it.
TEST_F(CiselnikyZud, TheBoardsImportIntoAnEmptyFolderThatFailsLeavesNoZudFolder) {
  Slozka(FHome / "ishul", 6, 2000);
  const fs::path data = FHome / "LES" / "data";
  const auto importuj = [&](std::int64_t n) {
    fs::remove_all(FHome / "LES");
    fs::create_directories(data);
    const fs::path pocet = FHome / "~pocet.txt";
    const pid_t pid = test::StartProcess([&] {
      test::TScriptedUi ui;
      db::ArmFault(db::TFault::FileWrite, n);
      db::TSession session;
      forestunit::TLesniCelek celek(session);
      celek.infoEdit = forestunit::TInfoEdit::StavovyText;
      stores::vuz::TZdrojVUZ98 cil(session, stores::TRezimOtevreni::Zapis, stores::vuz::TVcetneBarev::VcetneBarvy1,
                                   data.string());
      TVysledekImportu v;
      try {
        v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, celek, cil, (FHome / "ishul").string());
        cil.Close();
      } catch (const std::exception&) {
      }
      std::ofstream(pocet) << db::FaultCount(db::TFault::FileWrite);
      return v.Uspech ? 0 : 1;
    });
    const int kod = test::WaitForProcess(pid);
    std::int64_t zapisu = 0;
    std::ifstream(pocet) >> zapisu;
    return std::make_pair(kod, zapisu);
  };
  const auto [kod, zapisu] = importuj(0);
  ASSERT_EQ(kod, 0);
  ASSERT_TRUE(fs::exists(FHome / "LES" / "ZUD"));
  ASSERT_GT(zapisu, 2);
  for (std::int64_t n = 1; n <= zapisu; n += std::max<std::int64_t>(1, zapisu / 8)) {
    SCOPED_TRACE("failing at write " + std::to_string(n) + " of " + std::to_string(zapisu));
    const auto [k, z] = importuj(n);
    if (k == 0) continue;
    EXPECT_FALSE(fs::exists(FHome / "LES" / "ZUD")) << "a ZUD folder was left";
    EXPECT_TRUE(fs::is_empty(data)) << "the folder is not empty";
  }
}

// --- replacing a compartment replaces every row under it

// A unit imported over a store that holds the same compartments, answered "Nahradit uložená oddělení"
// on the board: every table holds the rows of a fresh import of the unit, none more (the rows of
// categories, special statuses and other land of the replaced compartments go with them).
TEST_F(CiselnikyZud, ReplacingTheCompartmentsOnTheBoardLeavesNoRowOfTheOldOnes) {
  Slozka(FHome / "ishul", 24, 2000);
  // Every stand with two special statuses.
  UpravSloupec(sys::FindNoCase(FHome / "ishul" / "PP.FST"), "ZVL_STATUT", [](const std::string&) { return "1&2"; });
  const fs::path data = FHome / "LES" / "data";
  fs::create_directories(data);
  const auto importuj = [&](std::optional<std::string> nahradit) {
    test::TScriptedUi ui;
    if (nahradit) ui.ExpectChoice("oddělení", nahradit);
    forestunit::TLesniCelek celek(FSession);
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    stores::vuz::TZdrojVUZ98 cil(FSession, stores::TRezimOtevreni::Zapis, stores::vuz::TVcetneBarev::VcetneBarvy1,
                                 data.string());
    const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard2000, celek, cil, (FHome / "ishul").string());
    cil.Close();
    EXPECT_TRUE(v.Uspech) << v.Duvod;
    return v;
  };
  importuj(std::nullopt);
  const auto cerstve = PoctyRadku(data);
  for (const char* t : {"PREKRYV.DB", "ZVLST.DB", "JINE_POZ.DB", "BEZLESI.DB", "NAVRH.DB"})
    ASSERT_GT(cerstve.count(t) ? cerstve.at(t) : 0, 0u) << t << " has no rows to show the fault";
  for (int kolo = 1; kolo <= 2; ++kolo) {
    SCOPED_TRACE("replace " + std::to_string(kolo));
    const TVysledekImportu v = importuj(std::string("ButNahradit"));
    EXPECT_GT(v.NahrazenaOddeleni, 0);
    EXPECT_EQ(PoctyRadku(data), cerstve);
  }
}

// The command line's replacing routes: each into a store that holds the unit already, with --prepsat,
// gives every table the rows of the first load, none more.
TEST_F(CiselnikyZud, EveryReplacingCommandLeavesTheRowsOfOneLoad) {
  Slozka(FHome / "ishul", 24, 2000);
  const std::vector<std::string> lhp160 = test::ZalozZdrojePrikazu(FSession, FHome.Path(), 16);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("ZDROJ/data")}).Exit, 0);
  ASSERT_EQ(Spust({"idc", "--z", Cesta("ZDROJ/data"), "--do", Cesta("idc.sqlite")}).Exit, 0);
  struct TCesta {
    const char* Jmeno;
    std::vector<std::string> Args;
  };
  const TCesta cesty[] = {
      {"import", {"import", "--z", Cesta("ishul")}},
      {"lhp160", lhp160},
      {"vuz97", {"vuz97", "--z", Cesta("T97/data"), "--odkorneno", "NE"}},
      {"z-idc", {"z-idc", "--z", Cesta("idc.sqlite"), "--lhc", "123456"}},
  };
  for (const TCesta& c : cesty) {
    SCOPED_TRACE(c.Jmeno);
    const std::string cil = Cesta((std::string("CIL_") + c.Jmeno + "/data").c_str());
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--do", cil});
    ASSERT_EQ(Spust(args).Exit, 0);
    const auto prvni = PoctyRadku(cil);
    args.push_back("--prepsat");
    const test::TProgramRun b = Spust(args);
    ASSERT_EQ(b.Exit, 0) << b.Err;
    EXPECT_EQ(PoctyRadku(cil), prvni);
  }
  // The unit into the IDC database again, replacing itself: every table the rows of one unit.
  const auto radkyIDC = [&] {
    db::TSqlDatabase d;
    d.Connect(db::TSqlAlias{db::TSqlAlias::TKind::Sqlite, Cesta("idc.sqlite")});
    std::map<std::string, std::int64_t> n;
    const db::TSqlResult tabulky = d.Query("select name from sqlite_master where type='table'", {});
    for (std::size_t i = 0; i < tabulky.Rows.size(); ++i) {
      const std::string t = tabulky.AsString(i, "name");
      n[t] = d.Query("select count(*) as n from \"" + t + "\"", {}).AsInteger(0, "n");
    }
    return n;
  };
  const auto jednou = radkyIDC();
  const test::TProgramRun b = Spust({"idc", "--z", Cesta("ZDROJ/data"), "--do", Cesta("idc.sqlite"), "--prepsat"});
  ASSERT_EQ(b.Exit, 0) << b.Err;
  EXPECT_EQ(radkyIDC(), jednou);
}

// --- the smaller ones

// A table whose IDs reach the end of what its ID column holds: the command is refused naming the
// table in Czech, the store as it was.
TEST_F(CiselnikyZud, AnIdCounterAtItsEndIsRefusedNamingTheTable) {
  Slozka(FHome / "prvni", 8, 2000);
  Slozka(FHome / "druha", 8, 2000, 1000);
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("LES/data")}).Exit, 0);
  {
    db::TTable t(FSession);
    t.SetDatabaseName((FHome / "LES" / "data").string());
    t.SetTableName("ID.DB");
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
      if (sys::UpperAscii(common::Trimmed(t.FieldByName("Tabulka").AsString())) != "POROST") continue;
      t.Edit();
      t.FieldByName("ID").SetAsFloat(2147483640.0);
      t.Post();
    }
    t.Close();
  }
  const auto pred = test::FolderContents(FHome / "LES");
  const test::TProgramRun b = Spust({"import", "--z", Cesta("druha"), "--do", Cesta("LES/data"), "--pripojit"});
  EXPECT_EQ(b.Exit, 1) << b.Err;
  const std::size_t konec = b.Err.rfind(kNeprobehla);
  ASSERT_NE(konec, std::string::npos) << b.Err;
  const std::string duvod = b.Err.substr(konec);
  EXPECT_NE(sys::UpperAscii(duvod).find("POROST"), std::string::npos) << duvod;
  for (const char* anglicky : {"field", "value", "range", "cannot", "Table"})
    EXPECT_EQ(duvod.find(anglicky), std::string::npos) << duvod;
  EXPECT_TRUE(test::FolderContents(FHome / "LES") == pred);
}

// Rows left out (exit status 3) are named on standard error, a quiet run's too.
TEST_F(CiselnikyZud, AQuietRunThatLeftRowsOutNamesEach) {
  test::TLhp160UnitOptions moznosti;
  moznosti.Stands = 16;
  const test::TLhp160UnitSummary lhp = test::WriteLhp160Unit(FHome / "vety", moznosti);
  const fs::path prvni = FHome / "vety" / lhp.Files[0];
  std::string text = test::ReadBytes(prvni);
  const std::size_t za = text.find("\r\n", 200) + 2;
  text.insert(za, std::string("\x7F\xFE#&! nesmysl ") + std::string(100, '\xDB') + "\r\n");
  test::WriteBytes(prvni, text);
  std::vector<std::string> args = {"lhp160"};
  for (const std::string& f : lhp.Files) args.insert(args.end(), {"--z", (FHome / "vety" / f).string()});
  args.insert(args.end(), {"--do", Cesta("LHP/data"), "--tise"});
  const test::TProgramRun b = Spust(args);
  EXPECT_EQ(b.Exit, 3) << b.Err;
  EXPECT_NE(b.Err.find("není číslo; řádek je vynechán"), std::string::npos) << "stderr: " << b.Err;
  // Quiet and whole: nothing on standard error.
  const test::TLhp160UnitSummary cele = test::WriteLhp160Unit(FHome / "cele", moznosti);
  std::vector<std::string> c = {"lhp160"};
  for (const std::string& f : cele.Files) c.insert(c.end(), {"--z", (FHome / "cele" / f).string()});
  c.insert(c.end(), {"--do", Cesta("CELE/data"), "--tise"});
  const test::TProgramRun d = Spust(c);
  EXPECT_EQ(d.Exit, 0) << d.Err;
  EXPECT_EQ(d.Err, "");
}

// What a commit could not remove after it (strace failing the system's removals): the command is done,
// and each file or folder left (the old store, the copies of the ZUD tables, a ZUD table's commit
// record, a folder's lock file) is named on standard error, none left without a word.
TEST_F(CiselnikyZud, WhatACommitCouldNotRemoveIsNamed) {
  if (test::RunProgram("/usr/bin/strace", FHome.Path(), {"-f", "-qq", "-o", "/dev/null", "/bin/true"}).Exit != 0)
    GTEST_SKIP() << "strace cannot trace here";
  Slozka(FHome / "ishul", 8, 2000);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, 0);
  const fs::path zud = FHome / "LES" / "ZUD";
  int hs = 90;
  struct TPripad {
    const char* Jmeno;
    std::vector<std::string> Strace;
    std::vector<fs::path> Slozky;   // where what is left is looked for
  };
  const TPripad pripady[] = {
      {"rmdir", {"-e", "trace=rmdir", "-e", "inject=rmdir:error=EBUSY"}, {FHome / "LES"}},
      {"commit record", {"-P", (zud / "TAB_HS.DB.commit").string(), "-e", "inject=unlink,unlinkat:error=EBUSY"}, {zud}},
      {"lock file", {"-P", (zud / "dozizi.lck").string(), "-e", "inject=unlink,unlinkat:error=EBUSY"}, {zud}},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Jmeno);
    // A management set the store lacks, so that the import writes TAB_HS.
    PridejRadekCiselniku(sys::FindNoCase(FHome / "ishul" / "cis_051.FST"),
                         "123456@" + std::to_string(++hs) + "@Nov\xEC soubor@100@30@20@1");
    std::vector<std::string> args = {"-f", "-qq", "-o", "/dev/null"};
    const std::vector<std::string> prostredi = test::StraceWithoutLeakCheck();
    args.insert(args.end(), prostredi.begin(), prostredi.end());
    const std::vector<std::string> jen = test::StraceStoppingOnlyAt(p.Strace);
    args.insert(args.end(), jen.begin(), jen.end());
    args.insert(args.end(), {DOZIZI_PROGRAM, "import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--prepsat",
                             "--nastaveni", FHome.Path().string()});
    const test::TProgramRun b = test::RunProgram("/usr/bin/strace", FHome.Path(), args);
    EXPECT_EQ(b.Exit, 0) << b.Err;
    EXPECT_EQ(RadkyPodle(zud / "TAB_HS.DB", "Cislo_HS", {"NAZEV_HS"}).count(std::to_string(hs)), 1u);
    std::vector<std::string> zbyle;
    for (const fs::path& slozka : p.Slozky) {
      for (const auto& e : fs::directory_iterator(slozka)) {
        const std::string jmeno = e.path().filename().string();
        if (jmeno.starts_with("~") || jmeno.ends_with(".commit") || jmeno == "dozizi.lck") zbyle.push_back(jmeno);
      }
    }
    EXPECT_FALSE(zbyle.empty()) << "nothing was left to name";
    for (const std::string& z : zbyle) EXPECT_NE(b.Err.find(z), std::string::npos) << z << " left without a word:\n" << b.Err;
    // The next import settles what was left.
    ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--prepsat"}).Exit, 0);
  }
}

// A rewrite of a ZUD table whose renames fail (strace failing every rename of the run from the one of
// the table's main file on, so the putting back of its index fails too): the command ends 1 and the
// commit record stays with the old files' second names, for the next program that opens the table to
// finish or undo the rewrite; the next import does, and ends 0 with the table whole.
TEST_F(CiselnikyZud, ATableRewriteWhoseUndoFailsKeepsItsRecordForTheNextOpening) {
  if (test::RunProgram("/usr/bin/strace", FHome.Path(), {"-f", "-qq", "-o", "/dev/null", "/bin/true"}).Exit != 0)
    GTEST_SKIP() << "strace cannot trace here";
  Slozka(FHome / "ishul", 8, 2000);
  ASSERT_EQ(Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data")}).Exit, 0);
  const fs::path les = FHome / "LES", zud = les / "ZUD", hs = sys::FindNoCase(zud / "TAB_HS.DB");
  PridejRadekCiselniku(sys::FindNoCase(FHome / "ishul" / "cis_051.FST"), "123456@91@Nov\xEC soubor@100@30@20@1");
  fs::copy(les, FHome / "zaloha", fs::copy_options::recursive);
  const std::vector<std::string> prikaz = {"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--prepsat",
                                           "--nastaveni", FHome.Path().string()};
  const auto strace = [&](const std::vector<std::string>& volby) {
    return test::RunProgram(
        "/usr/bin/strace", FHome.Path(),
        test::StraceArguments({"-f", "-qq", "-o", (FHome / "stopa.txt").string()}, volby, DOZIZI_PROGRAM, prikaz));
  };
  // A run of its own tells which of the run's renames puts the table's new index in place.
  ASSERT_EQ(strace({"-e", "trace=rename,renameat,renameat2"}).Exit, 0);
  int index = 0, n = 0;
  {
    std::ifstream stopa(FHome / "stopa.txt");
    for (std::string r; std::getline(stopa, r) && index == 0;) {
      if (r.find("rename") == std::string::npos) continue;
      ++n;
      if (r.find("/TAB_HS.PX\")") != std::string::npos) index = n;
    }
  }
  ASSERT_GT(index, 0);
  fs::remove_all(les);
  fs::rename(FHome / "zaloha", les);
  const test::TProgramRun b = strace(
      {"-e", "trace=rename,renameat,renameat2", "-e", "inject=rename,renameat,renameat2:error=EIO:when=" + std::to_string(index + 1) + "+"});
  EXPECT_EQ(b.Exit, 1) << b.Err;
  EXPECT_TRUE(fs::exists(zud / "TAB_HS.DB.commit")) << b.Err;
  std::vector<std::string> druhaJmena;
  for (const auto& e : fs::directory_iterator(zud)) {
    const std::string jmeno = e.path().filename().string();
    if (jmeno.starts_with("~TAB_HS.") && jmeno.ends_with(".old")) druhaJmena.push_back(jmeno);
  }
  EXPECT_EQ(druhaJmena.size(), 2u) << "the old files' second names are gone";
  const test::TProgramRun znovu = Spust({"import", "--z", Cesta("ishul"), "--do", Cesta("LES/data"), "--prepsat"});
  EXPECT_EQ(znovu.Exit, 0) << znovu.Err;
  EXPECT_FALSE(fs::exists(zud / "TAB_HS.DB.commit"));
  EXPECT_EQ(RadkyPodle(hs, "Cislo_HS", {"NAZEV_HS"}).count("91"), 1u);
}

// A ZUD folder and a store that another folder shows too (bind mounts: N2/ZUD and N2/B show N/ZUD
// and N/B): an import into N2/B killed at its store's commit, after it wrote the code lists (strace
// killing it at the first exchange of two folders' names, the store's), leaves what it kept of the
// code lists where a command through N finds it: the next export of N/B puts them back; the import
// makes nothing in N2.
TEST_F(CiselnikyZud, AZudFolderAndAStoreReachedThroughABindMountAreTheFoldersThemselves) {
  if (test::RunProgram("/usr/bin/strace", FHome.Path(), {"-f", "-qq", "-o", "/dev/null", "/bin/true"}).Exit != 0)
    GTEST_SKIP() << "strace cannot trace here";
  Slozka(FHome / "prvni", 4, 2000);
  Slozka(FHome / "druha", 4, 2000, 100);
  PridejRadekCiselniku(sys::FindNoCase(FHome / "druha" / "cis_051.FST"), "123456@91@Nov\xEC soubor@100@30@20@1");
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("N/A")}).Exit, 0);
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("N/B")}).Exit, 0);
  const fs::path n = FHome / "N", n2 = FHome / "N2";
  fs::create_directories(n2 / "ZUD");
  fs::create_directories(n2 / "B");
  const auto zud = test::FolderContents(n / "ZUD"), b = test::FolderContents(n / "B");
  ASSERT_EQ(RadkyPodle(n / "ZUD" / "TAB_HS.DB", "Cislo_HS", {"NAZEV_HS"}).count("91"), 0u);
  const std::vector<std::string> prikaz = {"import", "--z", Cesta("druha"), "--do", (n2 / "B").string(), "--prepsat",
                                           "--nastaveni", FHome.Path().string()};
  const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
    if (!test::BindFolders({{n / "ZUD", n2 / "ZUD"}, {n / "B", n2 / "B"}})) return 10;
    return test::RunProgram("/usr/bin/strace", FHome.Path(),
                            test::StraceArguments({"-f", "-qq", "-o", "/dev/null"},
                                                  {"-e", "inject=renameat2:signal=SIGKILL:when=1"}, DOZIZI_PROGRAM, prikaz))
        .Exit;
  });
  if (kody.at(0) == 10) GTEST_SKIP() << "the test may not mount folders here (it needs root and a mount namespace of its own)";
  ASSERT_EQ(kody.at(0), 128 + 9);
  const test::TProgramRun e = Spust({"export", "--z", (n / "B").string(), "--do", Cesta("vystup")});
  EXPECT_EQ(e.Exit, 0) << e.Err;
  EXPECT_EQ(RadkyPodle(n / "ZUD" / "TAB_HS.DB", "Cislo_HS", {"NAZEV_HS"}).count("91"), 0u) << e.Err;
  EXPECT_TRUE(test::FolderContents(n / "ZUD") == zud);
  EXPECT_TRUE(test::FolderContents(n / "B") == b);
  for (const auto& p : fs::directory_iterator(n))
    EXPECT_FALSE(p.path().filename().string().starts_with("~ZUD.")) << p.path() << " left";
  for (const auto& p : fs::directory_iterator(n2))
    EXPECT_FALSE(p.path().filename().string().starts_with("~")) << p.path() << " left";
}

// --- a full disk or a failing system call while the code lists are read or written

// An import --prepsat into a store whose managers' table has an older layout (without the manager
// columns, so that the import widens it and then writes its rows), with the store's ZUD folder on a
// small disk of its own left with less and less room: each run ends done with the rows of a run with
// room, or with status 1 and the store and its ZUD folder byte for byte (a table the import had
// already widened comes back on the full disk too); among the refused runs one failed at the
// managers' table.
TEST_F(CiselnikyZud, AnImportThatFillsTheDiskOfTheCodeListsChangesNothing) {
  Slozka(FHome / "prvni", 4, 2000);
  Slozka(FHome / "druha", 4, 2000, 100);
  ASSERT_EQ(Spust({"import", "--z", Cesta("prvni"), "--do", Cesta("LES/data")}).Exit, 0);
  const fs::path les = FHome / "LES", zud = les / "ZUD";
  fs::remove(sys::FindNoCase(zud / "OLH.DB"));
  {
    db::TTable t(FSession);
    t.SetDatabaseName(zud.string());
    t.SetTableName("OLH.DB");
    t.FieldDefs = {{"KOD", db::TFieldType::Long, 0, 0}, {"POPIS", db::TFieldType::Alpha, 40, 0}};
    t.CreateTable();
  }
  PridejRadek(FSession, zud / "OLH.DB", {{"KOD", db::TValue{std::int64_t{1}}}, {"POPIS", db::TValue{std::string("Starý hospodář")}}});
  const fs::path zaloha = FHome / "zaloha", vzorZud = FHome / "vzorZud", vysledek = FHome / "vysledek.txt";
  fs::copy(les, zaloha, fs::copy_options::recursive);
  fs::copy(zud, vzorZud, fs::copy_options::recursive);
  std::size_t velikost = 0;
  for (const auto& e : fs::directory_iterator(zud)) velikost += fs::file_size(e.path());

  const std::vector<std::string> prikaz = {"import", "--z", Cesta("druha"), "--do", Cesta("LES/data"), "--prepsat"};
  const test::TProgramRun sMistem = Spust(prikaz);
  ASSERT_EQ(sMistem.Exit, 0) << sMistem.Err;
  const auto radky = PoctyRadku(les / "data");
  const auto radkyZud = PoctyRadku(zud);

  bool olh = false, provedeno = false;
  for (std::size_t volno = 0; volno <= 2 * velikost && !provedeno; volno += 4096) {
    SCOPED_TRACE(std::to_string(volno) + " bytes free");
    fs::remove_all(les);
    fs::copy(zaloha, les, fs::copy_options::recursive);
    const auto kody = test::RunInProcesses(1, [&](int) {
      if (!test::MountSmallDisk(zud, 2 * velikost + 256 * 1024)) return 10;
      fs::copy(vzorZud, zud, fs::copy_options::recursive);
      test::FillDisk(zud / "vypln", volno);
      const auto pred = test::FolderContents(les);
      const test::TProgramRun b = Spust(prikaz);
      const auto po = test::FolderContents(les);
      const bool stejne = po == pred;
      std::string rozdil;
      for (const auto& [f, o] : po)
        if (!pred.count(f) || pred.at(f) != o) rozdil += " changed: " + f;
      for (const auto& [f, o] : pred)
        if (!po.count(f)) rozdil += " gone: " + f;
      const bool radkyStejne = PoctyRadku(les / "data") == radky && PoctyRadku(zud) == radkyZud;
      std::ofstream(vysledek, std::ios::trunc) << b.Exit << (stejne ? " beze zmeny" : " zmeneno")
                                               << (radkyStejne ? " radky" : " jine") << "\n" << rozdil << "\n" << b.Err;
      return 0;
    });
    if (kody == std::vector<int>{10}) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    ASSERT_EQ(kody, std::vector<int>{0});
    const std::string v = test::ReadBytes(vysledek);
    const std::string konec = v.substr(0, v.find('\n'));
    if (konec.starts_with("0 ")) {
      EXPECT_EQ(konec, "0 zmeneno radky") << v;
      provedeno = true;
    } else {
      EXPECT_TRUE(konec.starts_with("1 beze zmeny")) << v;
      olh = olh || v.find("OLH") != std::string::npos;
    }
  }
  EXPECT_TRUE(provedeno) << "no run had room enough";
  EXPECT_TRUE(olh) << "no run failed at the managers' table";
}

}  // namespace dozizi::app::ciselnikyzud_test
