// First start: the settings folder gets what the program knows the content of, a later start changes
// nothing, a user's file is kept; and an edition-2000 import and export run from nothing but that.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/hlavniokno.h"
#include "app/startup.h"
#include "forestunit/exchange_export_testutil.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
using forestunit::exchange::testutil::CtiData;

// Every file below a folder with its bytes.
std::map<std::string, std::string> SouboryPrvnihoSpusteni(const fs::path& slozka) {
  std::map<std::string, std::string> obsah;
  for (const auto& e : fs::recursive_directory_iterator(slozka)) {
    if (!e.is_regular_file() || e.path().extension() == ".lck") continue;
    obsah[fs::relative(e.path(), slozka).string()] = test::ReadBytes(e.path());
  }
  return obsah;
}

// The items of an ini section, in file order.
std::vector<std::string> PolozkySekce(const fs::path& ini, const std::string& sekce) {
  std::vector<std::string> out;
  for (const auto& [klic, hodnota] : sys::TIniFile(ini).ReadSectionValues(sekce)) out.push_back(hodnota);
  return out;
}

// Starts the program as main does (without its windows) and ends it again; the lines it logged.
std::vector<std::string> SpustAUkonci() {
  test::TScriptedUi ui;   // any question or message box fails the test
  StartProgram();
  EndProgram();
  EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  return ui.Logs();
}

TEST(PrvniSpusteni, FillsAnEmptySettingsFolderOnceAndNeverReplacesAUsersFile) {
  test::TTestFolder program;
  const std::vector<std::string> prvni = SpustAUkonci();

  // The code lists, the item lists, and one line that says what was made and one for the volume tables.
  for (const char* soubor : {"ciselnik/CisDokum.DB", "ciselnik/CIS_DREV.DB", "ciselnik/Kategori.db",
                             "ciselnik/Zp_TEZBY.db", "vuz.ini", "ZUR.INI"})
    EXPECT_TRUE(fs::exists(program / soubor)) << soubor;
  EXPECT_FALSE(fs::exists(program / "xjq.ini"));   // written by the commands when a folder is chosen
  ASSERT_EQ(prvni.size(), 2u);
  EXPECT_NE(prvni[0].find("CisDokum.DB"), std::string::npos) << prvni[0];
  EXPECT_NE(prvni[1].find((program / "ObjULT").string()), std::string::npos) << prvni[1];

  // The decision types as another reader sees them: kind, code, no description.
  {
    const auto px = test::paradox::ReadWithPxlib(program / "ciselnik" / "CisDokum.DB", sys::TCodePage::Cp1250, false);
    ASSERT_EQ(px.Fields.size(), 3u);
    EXPECT_EQ(px.Fields[0].Name, "Typ_Dokum");
    EXPECT_EQ(px.Fields[1].Name, "Kod");
    EXPECT_EQ(px.Fields[2].Name, "Popis");
    std::set<std::string> typy;
    for (const db::TRecord& r : px.Records)
      typy.insert(std::get<std::string>(r.at(0)) + std::get<std::string>(r.at(1)));
    EXPECT_EQ(typy, (std::set<std::string>{"R6", "R17", "R13", "P9", "P10", "P13", "O3"}));
  }

  // A later start changes nothing and says only what is still missing.
  const auto poPrvnim = SouboryPrvnihoSpusteni(program.Path());
  const std::vector<std::string> druhe = SpustAUkonci();
  EXPECT_EQ(SouboryPrvnihoSpusteni(program.Path()), poPrvnim);
  ASSERT_EQ(druhe.size(), 1u);
  EXPECT_NE(druhe[0].find("ObjULT"), std::string::npos);

  // The user's own files stay as they are (also in another letter case); only what is missing is made.
  const std::string vuzIni = "[PolozkyStandarduPP_FST]\r\n1=ODD\r\n";
  test::WriteBytes(program / "vuz.ini", vuzIni);
  fs::remove(program / "ZUR.INI");
  fs::rename(program / "ciselnik" / "CisDokum.DB", program / "ciselnik" / "CISDOKUM.DB");
  const std::string cisDokum = test::ReadBytes(program / "ciselnik" / "CISDOKUM.DB");
  const std::vector<std::string> treti = SpustAUkonci();
  EXPECT_EQ(test::ReadBytes(program / "vuz.ini"), vuzIni);
  EXPECT_EQ(test::ReadBytes(program / "ciselnik" / "CISDOKUM.DB"), cisDokum);
  EXPECT_FALSE(fs::exists(program / "ciselnik" / "CisDokum.DB"));
  EXPECT_EQ(test::ReadBytes(program / "ZUR.INI"), poPrvnim.at("ZUR.INI"));
  ASSERT_EQ(treti.size(), 2u);
  EXPECT_NE(treti[0].find("ZUR.INI"), std::string::npos) << treti[0];
  EXPECT_EQ(treti[0].find("vuz.ini"), std::string::npos) << treti[0];
}

// The item lists name the columns of each data file in the order of the file, as an edition-2000
// folder written by an independent generator has them; the export list names every column once.
// A settings folder the user may not write (tried as an unprivileged user: root writes there anyway):
// the program starts all the same, and the log window says in Czech which folder cannot be completed
// and why, the library's own words following as "Podrobnosti chyby: …".
TEST(PrvniSpusteni, ASettingsFolderTheUserMayNotWriteIsToldInCzechInTheLog) {
  test::TTestFolder program;
  const fs::path vysledek = program / "vysledek";
  std::ofstream{vysledek};
  test::GiveToUnprivilegedUser(program.Path());
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({program.Path()}); !proc.empty())
    GTEST_SKIP() << proc;
  fs::permissions(program.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
    if (!test::ActAsUnprivilegedUser()) return 2;
    std::ofstream out(vysledek, std::ios::binary | std::ios::trunc);
    for (const std::string& radek : SpustAUkonci()) out << radek << '\n';
    return 0;
  });
  fs::permissions(program.Path(), fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(kody, std::vector<int>{0});
  const std::string log = test::ReadBytes(vysledek);
  const std::string slozka = "\"" + program.Path().string() + "\"";
  EXPECT_NE(log.find("Složku nastavení " + slozka + " nelze doplnit o to, co v ní chybí: do adresáře " + slozka +
                     " nelze zapisovat, chybí k tomu oprávnění.\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\nPodrobnosti chyby: filesystem error"), std::string::npos) << log;
}

TEST(PrvniSpusteni, ItemListsNameTheColumnsOfEachDataFileInFileOrder) {
  test::TTestFolder program;
  SpustAUkonci();
  const fs::path vstup = program / "vstup";
  test::WriteExchangeFolder(vstup, {.Stands = 4, .Edition = 2000, .StandsPerCompartment = 2});
  std::set<std::string> vsechny;
  for (const char* soubor : {"LHC", "PP", "BZL", "JP", "OST", "CPP", "CPB", "CPJ"}) {
    SCOPED_TRACE(soubor);
    const auto data = CtiData(vstup / (std::string(soubor) + ".FST"));
    vsechny.insert(data.Sloupce.begin(), data.Sloupce.end());
    const std::string sekce = std::string("PolozkyStandardu") + soubor + "_FST";
    EXPECT_EQ(PolozkySekce(program / "vuz.ini", sekce), data.Sloupce);
    EXPECT_EQ(PolozkySekce(program / "ZUR.INI", sekce), data.Sloupce);
  }
  const auto exportni = PolozkySekce(program / "ZUR.INI", "PolozkyStandardu_ExportDoStandardu");
  EXPECT_EQ(std::set<std::string>(exportni.begin(), exportni.end()), vsechny);
  EXPECT_EQ(exportni.size(), vsechny.size());
  EXPECT_FALSE(sys::TIniFile(program / "vuz.ini").SectionExists("PolozkyStandardu_ExportDoStandardu"));
}

// An empty settings folder, the first start, and then the board's edition-2000 import of a generated
// folder into a new store and the edition-2000 export of that store: the export writes every data file
// with the columns and the rows of the imported folder.
TEST(PrvniSpusteni, Edition2000ImportAndExportRunFromWhatTheFirstStartInstalled) {
  stores::vuz::NastaveniOvr98() = {};
  ui::ClearStopRequest();
  test::TTestFolder program;
  const fs::path vstup = program / "vstup";
  const fs::path data = program / "LES" / "zdroj";
  test::WriteExchangeFolder(vstup, {.Stands = 30, .Edition = 2000, .StandsPerCompartment = 6});

  test::TScriptedUi ui;
  StartProgram();
  {
    THlavniOkno okno;
    okno.Zobrazeni();
    // The import: the exchange folder, the store's folder (a new one); the generated owners hold land
    // under two kinds of ownership and the owners' table keeps one.
    ui.ExpectFolder("IS HÚL", vstup.string())
        .ExpectFolder("Vyhledej adresář dat taxu.", data.string())
        .ExpectMessage("nebyli zapsáni")
        .ExpectMessage("hotovo");
    EXPECT_EQ(okno.Deska().Spust("ButImp2000"), TDeska::TBeh::Provedeno) << ui::LastStatus();
    EXPECT_TRUE(fs::exists(program / "LES" / "ZUD" / "ZUD.INI"));   // the new store's export list
    // The export: the store's folder, offered where the import put it.
    ui.ExpectFolder("Vyhledej adresář dat taxu.", data.string());
    EXPECT_EQ(okno.Deska().Spust("ButExp2000"), TDeska::TBeh::Provedeno) << ui::LastStatus();
    EXPECT_EQ(ui::LastStatus(), "Standard 2000 exportován");
  }
  EndProgram();
  EXPECT_TRUE(ui.AllAnswered());

  const fs::path vystup = data / "ISHUL";
  std::set<std::string> vstupni, vystupni;
  for (const auto& e : fs::directory_iterator(vstup)) vstupni.insert(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(vystup)) vystupni.insert(e.path().filename().string());
  EXPECT_EQ(vystupni, vstupni);
  for (const char* soubor : {"LHC.FST", "PP.FST", "BZL.FST", "JP.FST", "OST.FST", "CPP.FST", "CPB.FST", "CPJ.FST"}) {
    SCOPED_TRACE(soubor);
    const auto a = CtiData(vstup / soubor);
    const auto b = CtiData(sys::FindNoCase(vystup / soubor));
    EXPECT_EQ(b.Sloupce, a.Sloupce);
    // The import reads no "other" land: OST.FST gets its columns and no row.
    const bool ost = std::string(soubor) == "OST.FST";
    const std::size_t radku = ost ? 0 : a.Radky.size();
    if (!ost) {
      EXPECT_FALSE(a.Radky.empty());
    }
    ASSERT_EQ(b.Radky.size(), radku);
    EXPECT_EQ(b.PocetHlavicky, static_cast<int>(radku));
    // The designations of every row come back in the same order.
    for (std::size_t r = 0; r < radku; ++r)
      for (const char* sloupec : {"LHC_KOD", "ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ZAST", "BZL", "JP"})
        if (a.Radky[r].count(sloupec)) {
          EXPECT_EQ(b.Radky[r].at(sloupec), a.Radky[r].at(sloupec)) << r << " " << sloupec;
        }
  }
  // The code lists: the species list with the 82 abbreviations the first start installed (the
  // folder's species among them), and a list the user has not filled yet, with its headings and no row.
  const auto drev = forestunit::exchange::testutil::CtiCiselnik(sys::FindNoCase(vystup / "cis_003.FST"));
  EXPECT_EQ(drev.Jmeno, "DREVINY");
  EXPECT_EQ(drev.PocetHlavicky, 82);
  std::set<std::string> zkratky;
  for (const auto& r : drev.Radky) zkratky.insert(r.at(1));
  EXPECT_EQ(zkratky.size(), 82u);
  for (const char* z : {"SM", "BK", "JD", "BO", "DB"}) EXPECT_TRUE(zkratky.count(z)) << z;
  const auto pozemky = forestunit::exchange::testutil::CtiCiselnik(sys::FindNoCase(vystup / "cis_004.FST"));
  EXPECT_EQ(pozemky.Jmeno, "DRUH_POZ");
  EXPECT_EQ(pozemky.Sloupcu, 2);
  EXPECT_EQ(pozemky.PocetHlavicky, 0);
  EXPECT_TRUE(pozemky.Radky.empty());
  stores::vuz::NastaveniOvr98() = {};
}

}  // namespace
}  // namespace dozizi::app
