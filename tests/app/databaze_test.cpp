// databaze_test.cpp — the board rows that reach the IDC and DUZ databases, on SQLite files named by the
// settings: their handlers and visibility, a refused login, the window of row 4, and the road end to
// end: a generated edition-1998 folder through row 25 into IDC and an edition-2000 folder through row
// 35 into DUZ, each read back through its store as the source of an export into the same edition.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/deska.h"
#include "app/hlavniokno.h"
#include "forestunit/exchange/ulozdostandardu.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/exchange_export_testutil.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "platform/db/session.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/sql/seznamlhc.h"
#include "stores/sql/zdrojduz.h"
#include "stores/sql/zdrojidc.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
namespace ex = forestunit::exchange;

// The settings' aliases: LHP and ZUR on SQLite files of the program folder, opened as SQLite files or
// through the ODBC driver for SQLite ("SQLite3", which scripts/install-deps installs).
constexpr const char* kOdbcOvladac = "SQLite3";

class DeskaDatabaze : public ::testing::Test {
 protected:
  void SetUp() override {
    model::ResetNastaveniModelu(true);
    ui::ClearStopRequest();
    test::WriteDecisionTypes(FSession, FProgram.Path());
    for (const auto& [idc, soubor] : {std::pair{true, FIdc}, std::pair{false, FDuz}}) {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
      if (idc) {
        test::VytvorSchemaIDC(d);
        // The terrain types the database knows.
        for (int t = 0; t < 10; ++t) d.Execute("insert into TER_TYPY (TER_TYP) values (?)", {db::TValue(std::int64_t{t})});
      } else {
        test::VytvorSchemaDUZ(d);
      }
    }
    ZapisAliasy(false);
  }
  // Names the two files in the settings, as SQLite files or as ODBC sources.
  void ZapisAliasy(bool odbc) {
    sys::TIniFile ini(FProgram / "Databaze.ini");
    for (const auto& [alias, soubor] : {std::pair{"LHP", FIdc}, std::pair{"ZUR", FDuz}})
      ini.WriteString("Aliasy", alias,
                      odbc ? "ODBC:DRIVER={" + std::string(kOdbcOvladac) + "};Database=" + soubor.string()
                           : "SQLITE:" + soubor.string());
    ini.Save();
  }
  // Whether the ODBC driver for SQLite answers.
  bool OdbcJe() {
    try {
      db::TSqlDatabase d;
      d.Connect({db::TSqlAlias::TKind::Odbc, "DRIVER={" + std::string(kOdbcOvladac) + "};Database=" + FIdc.string()});
      return d.Query("select count(*) as N from LHC").AsInteger(0, "N") == 0;
    } catch (const std::exception&) {
      return false;
    }
  }
  void TearDown() override { model::ResetNastaveniModelu(true); }

  db::TSqlResult Dotaz(const fs::path& soubor, const std::string& sql) {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, soubor.string()});
    return d.Query(sql);
  }

  test::TTestFolder FProgram;
  db::TSession FSession;
  fs::path FIdc = FProgram / "idc.sqlite";
  fs::path FDuz = FProgram / "duz.sqlite";
};

TEST_F(DeskaDatabaze, RowsFourElevenTwentyFiveAndThirtyFiveRunAndFourAndThirtyFiveStayHidden) {
  THlavniOkno okno;
  for (const char* ovladac : {"ButZobrKAVR", "ButzISdoKavr", "Button9", "ButIsDoIIdcZur"}) {
    EXPECT_TRUE(okno.Deska().JePovolen(ovladac)) << ovladac;
  }
  EXPECT_FALSE(RadekDesky("ButZobrKAVR")->Zobrazen);
  EXPECT_FALSE(RadekDesky("ButIsDoIIdcZur")->Zobrazen);
  EXPECT_TRUE(RadekDesky("ButzISdoKavr")->Zobrazen);
  EXPECT_TRUE(RadekDesky("Button9")->Zobrazen);
}

TEST_F(DeskaDatabaze, ARefusedLoginEndsWithTheTextOfAFailureAndRunsNothing) {
  // Aliases the settings do not know: the login form asks and is cancelled.
  sys::TIniFile ini(FProgram / "Databaze.ini");
  ini.WriteString("LHP", "Alias", "NENI");
  ini.WriteString("ZUR", "Alias", "NENI");
  ini.Save();
  for (const auto& [ovladac, zprava] : {std::pair{"Button9", "V datbázi LHC nebudou tabulky otevřeny."},
                                        std::pair{"ButIsDoIIdcZur", "V datbázi ZUR nebudou tabulky otevřeny."}}) {
    SCOPED_TRACE(ovladac);
    test::TScriptedUi script;
    script.ExpectLogin(std::nullopt);
    THlavniOkno okno;
    okno.Zobrazeni();
    EXPECT_EQ(okno.Deska().Spust(ovladac), TDeska::TBeh::Selhalo);
    EXPECT_EQ(ui::LastStatus(), std::string("Operace neproběhla do konce. ") + zprava);
    ASSERT_FALSE(script.Messages().empty());
    EXPECT_NE(script.Messages().back().find(zprava), std::string::npos) << script.Messages().back();
    EXPECT_TRUE(script.AllAnswered());
    EXPECT_EQ(okno.LesniCelek()->FLU_DTB_LES(), nullptr);
    EXPECT_EQ(okno.LesniCelek()->FFOraZUR(), nullptr);
  }
}

// An alias of the settings may be a whole ODBC connection string with a password in it: a refused
// login names the database without that password in the box, the log window, the status line and
// ChybyORA.TXT alike (the login form's own password never reaches them either).
TEST_F(DeskaDatabaze, ARefusedLoginThroughAnAliasWithAPasswordNeverShowsThePassword) {
  const std::string heslo = "Heslo-V-Aliasu-5";
  const fs::path chybi = FProgram / "neni" / "idc.sqlite";
  sys::TIniFile ini(FProgram / "Databaze.ini");
  for (const char* alias : {"LHP", "ZUR"})
    ini.WriteString("Aliasy", alias,
                    "ODBC:DRIVER=" + std::string(kOdbcOvladac) + ";Database=" + chybi.string() + ";UID=uzivatel;PWD=" + heslo);
  ini.WriteString("LHP", "Alias", "LHP");
  ini.WriteString("LHP", "Password", "Heslo-Prihlaseni-6");
  ini.Save();
  const std::string zobrazeny = "DRIVER=" + std::string(kOdbcOvladac) + ";Database=" + chybi.string() + ";UID=uzivatel;PWD=***";
  for (const char* ovladac : {"Button9", "ButIsDoIIdcZur"}) {
    SCOPED_TRACE(ovladac);
    test::TScriptedUi script;
    script.ExpectLogin(std::nullopt);
    THlavniOkno okno;
    okno.Zobrazeni();
    EXPECT_EQ(okno.Deska().Spust(ovladac), TDeska::TBeh::Selhalo);
    ASSERT_FALSE(script.Messages().empty());
    EXPECT_EQ(script.Messages()[0], "K databázi \"" + zobrazeny + "\" se nelze připojit.");
    std::vector<std::string> texty = script.Messages();
    texty.insert(texty.end(), script.Logs().begin(), script.Logs().end());
    texty.push_back(ui::LastStatus());
    const fs::path chyby = FProgram / "ChybyORA.TXT";
    if (fs::exists(chyby)) texty.push_back(test::ReadBytes(chyby));
    for (const std::string& t : texty) {
      EXPECT_EQ(t.find(heslo), std::string::npos) << t;
      EXPECT_EQ(t.find("Heslo-Prihlaseni-6"), std::string::npos) << t;
    }
  }
}

TEST_F(DeskaDatabaze, RowFourShowsTheUnitListAndFreesIt) {
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (105, 1, 'Křtiny')");
  }
  test::TScriptedUi script;
  THlavniOkno okno;
  okno.Zobrazeni();
  std::vector<long long> kody;
  okno.ZobrazOknoIDC = [&](stores::sql::TSeznamLHC& seznam) {
    ASSERT_TRUE(seznam.OtevriLHC());
    kody.push_back(seznam.LHC_KOD());
  };
  EXPECT_EQ(okno.Deska().Spust("ButZobrKAVR"), TDeska::TBeh::Provedeno);
  EXPECT_EQ(kody, (std::vector<long long>{105}));
  EXPECT_EQ(okno.LesniCelek()->FLU_DTB_LES(), nullptr);
}

// --- end to end

struct TCestaDatabaze {
  int Rok;
  const char* Ovladac;
  bool Idc;
  const ex::TVydaniStandardu& (*Vydani)();
  bool Odbc;
};

void PrintTo(const TCestaDatabaze& c, std::ostream* os) { *os << c.Ovladac << (c.Odbc ? " ODBC" : ""); }

// The columns of the data files the database keeps and gives back, by file. Not compared: the unit's
// code lists, owners and the files of parcels and "other" land (neither database keeps them); in IDC
// SDR_POR, HOSP_ZP, ZVL_STATUT and the columns of the proposals beyond those of ETAZ (no column of
// IDC, or a column the reader does not take); in DUZ the stand group's PSK, which the reader derives
// from the group's storeys, and ETAT_TO/ETAT_TV (T_LHC has no column); in both the storey and
// species columns that the export computes (HMOT, DR_ZAS_TAB, BON_R and the like) and the afforestation
// rows, which the exchange files give per storey.
const std::map<std::string, std::set<std::string>> kDrziIDC = {
    {"LHC.FST", {"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO", "ETAT_TO", "ETAT_TV"}},
    {"PP.FST", {"ODD", "DIL", "POR", "MAJ_KOD", "LES_OBL", "PAS_OHR", "OLH", "PSK", "KVAL_P", "SLT", "TER_TYP",
                "PSK_P0", "PSK_V", "PSK_P", "LT", "PRIB_VZD", "ETAZ", "HOSP_TV", "ETAZ_PS", "ETAZ_PP", "VEK", "ZAKM",
                "HS", "OBMYTI", "OBN_DOBA", "PRO_P", "PRO_NAL", "PRO_POC", "TV_P", "TV_NAL", "TV_POC", "TO_P",
                "TO_DUVOD", "TO_NAL", "DR_ZKR", "DR_PUVOD", "IMISE", "GEN_KLAS", "ZAST", "VYSKA", "TLOUSTKA",
                "BON_A", "DR_ZAS_HA", "DR_ZAS_CEL", "DR_KVAL", "DR_TV", "DR_TO", "KATEGORIE", "KU_KOD"}},
    {"BZL.FST", {"ODD", "DIL", "POR", "BZL", "KVAL_P", "KU_KOD", "BZL_P0", "BZL_V", "BZL_P", "BZL_DRUH"}},
    {"JP.FST", {"ODD", "DIL", "POR", "JP", "KU_KOD", "KVAL_P", "JP_P0", "JP_V", "JP_P", "JP_DRUH"}},
};
const std::map<std::string, std::set<std::string>> kDrziDUZ = {
    {"LHC.FST", {"LHC_KOD", "LHC_NAZ", "LHP_OD", "LHP_DO"}},
    {"PP.FST", {"ODD", "DIL", "POR", "MAJ_KOD", "LES_OBL", "PAS_OHR", "OLH", "SDR_POR", "KVAL_P", "SLT",
                "TER_TYP", "PSK_P0", "PSK_V", "PSK_P", "LT", "PRIB_VZD", "HOSP_ZP", "ETAZ", "HOSP_TV", "ETAZ_PS",
                "ETAZ_PP", "VEK", "ZAKM", "HS", "OBMYTI", "OBN_DOBA", "POC_OBNOVY", "M_Z_ZASOBY", "PRO_P", "PRO_NAL",
                "PRO_POC", "TV_P", "TV_NAL", "TV_POC", "TO_P", "TO_DUVOD", "TO_NAL", "TO_ZPUSOB", "ZAL_DRUH",
                "DR_ZKR", "DR_PUVOD", "ZAST", "VYSKA", "TLOUSTKA", "BON_A", "GEN_KLAS", "DR_ZAS_HA", "DR_ZAS_CEL",
                "IMISE", "DR_KVAL", "DR_TV", "DR_TO", "KATEGORIE", "ZVL_STATUT", "KU_KOD"}},
    {"BZL.FST", {"ODD", "DIL", "POR", "BZL", "KU_KOD", "BZL_P0", "BZL_V", "BZL_P", "KVAL_P", "BZL_DRUH"}},
    {"JP.FST", {"ODD", "DIL", "POR", "JP", "KU_KOD", "JP_P0", "JP_V", "JP_P", "KVAL_P", "JP_DRUH"}},
};

class CestaDatabaze : public DeskaDatabaze, public ::testing::WithParamInterface<TCestaDatabaze> {};

TEST_P(CestaDatabaze, TheFolderComesBackThroughTheDatabaseInEveryColumnItHolds) {
  const TCestaDatabaze& p = GetParam();
  if (p.Odbc) {
    if (!OdbcJe()) GTEST_SKIP() << "the ODBC driver \"" << kOdbcOvladac << "\" is not installed (scripts/install-deps)";
    ZapisAliasy(true);
  }
  const fs::path vstup = FProgram / "vstup";
  test::WriteExchangeFolder(vstup, {.Stands = 30, .Edition = p.Rok, .StandsPerCompartment = 6});
  test::WriteProgramCodeListsAndCadastres(FSession, FProgram.Path(), vstup, p.Vydani());
  fs::create_directories(FProgram / "ZUD");
  test::WriteExportItemLists(vstup, FProgram / "vuz.ini", FProgram / "ZUD" / "ZUD.INI");
  {
    test::TScriptedUi script;
    script.ExpectText("LHC_KOD :", "123456").ExpectText("LHC_KOD_ID :", "2");
    script.ExpectFolder("", vstup.string());
    THlavniOkno okno;
    okno.Zobrazeni();
    EXPECT_EQ(okno.Deska().Spust(p.Ovladac), TDeska::TBeh::Provedeno) << ui::LastStatus();
    EXPECT_EQ(ui::LastStatus(), "Operace provedena");
    EXPECT_TRUE(script.AllAnswered());
  }
  // Read back through the store, as the source of an export.
  db::TSqlDatabase d;
  d.Connect({db::TSqlAlias::TKind::Sqlite, (p.Idc ? FIdc : FDuz).string()});
  std::unique_ptr<stores::TZdrojDat> zdroj;
  if (p.Idc) zdroj = std::make_unique<stores::sql::TZdrojIDC>(d, stores::TRezimOtevreni::Cteni, 123456, 2);
  else zdroj = std::make_unique<stores::sql::TZdrojDUZ>(d, stores::TRezimOtevreni::Cteni, 123456, 2);
  const fs::path vystup = FProgram / "vystup";
  fs::create_directories(vystup);
  ex::TVysledekExportu v;
  {
    test::TScriptedUi script;
    forestunit::TLesniCelek celek(FSession);
    ex::TParametryExportu par;
    par.Zdroj = zdroj.get();
    par.LHC = celek.GetLHC();
    par.Ciselnik = celek.Ciselnik();
    par.AdrStandardIniFile = (FProgram / "vuz.ini").string();
    par.ZUDNazev = (FProgram / "ZUD").string();
    par.AdresarStandardu = vystup.string();
    v = ex::ExportujDoStandardu(p.Vydani(), par);
  }
  ASSERT_TRUE(v.Provedeno) << v.Zprava;

  const auto& drzi = p.Idc ? kDrziIDC : kDrziDUZ;
  for (const auto& [soubor, sloupce] : drzi) {
    SCOPED_TRACE(soubor);
    const auto a = ex::testutil::CtiData(vstup / soubor);
    const auto b = ex::testutil::CtiData(v.Adresar / soubor);
    ASSERT_EQ(a.Radky.size(), b.Radky.size());
    ASSERT_FALSE(a.Radky.empty());
    // Every column listed is a column of the file.
    for (const std::string& s : sloupce)
      EXPECT_NE(std::find(a.Sloupce.begin(), a.Sloupce.end(), s), a.Sloupce.end()) << s;
    std::map<std::string, int> rozdily;
    for (std::size_t r = 0; r < a.Radky.size(); ++r) {
      for (const std::string& s : sloupce) {
        const auto ia = a.Radky[r].find(s);
        if (ia == a.Radky[r].end()) continue;   // the edition has no such column
        const auto ib = b.Radky[r].find(s);
        const std::string jina = ib == b.Radky[r].end() ? "<none>" : ib->second;
        if (jina != ia->second && rozdily[s]++ == 0)
          ADD_FAILURE() << "row " << r + 1 << " column " << s << ": \"" << ia->second << "\" became \"" << jina << "\"";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Radky, CestaDatabaze,
                         ::testing::Values(TCestaDatabaze{1998, "Button9", true, ex::VydaniStandardu98, false},
                                           TCestaDatabaze{2000, "ButIsDoIIdcZur", false, ex::VydaniStandardu99, false},
                                           TCestaDatabaze{1998, "Button9", true, ex::VydaniStandardu98, true},
                                           TCestaDatabaze{2000, "ButIsDoIIdcZur", false, ex::VydaniStandardu99, true}),
                         [](const auto& info) { return std::string(info.param.Ovladac) + (info.param.Odbc ? "Odbc" : ""); });

}  // namespace
}  // namespace dozizi::app

namespace dozizi::app {
namespace {

// Row 11 takes a 1997-edition folder into IDC under the unit's own key: no dialog asks for one.
TEST_F(DeskaDatabaze, RowElevenImportsA1997FolderUnderTheUnitsOwnKey) {
  const fs::path vstup = FProgram / "vstup97";
  test::WriteExchangeFolder(vstup, {.Stands = 10, .Edition = 1997, .StandsPerCompartment = 5});
  test::TScriptedUi script;
  script.ExpectFolder("", vstup.string());
  THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButzISdoKavr"), TDeska::TBeh::Provedeno) << ui::LastStatus();
  EXPECT_EQ(ui::LastStatus(), "Operace provedena");
  EXPECT_TRUE(script.AllAnswered());
  const db::TSqlResult lhc = Dotaz(FIdc, "select LHC_KOD, LHC_KOD_ID from LHC");
  ASSERT_EQ(lhc.Rows.size(), 1u);
  const db::TSqlResult por = Dotaz(FIdc, "select count(*) as N from POROST where LHC_KOD = " +
                                             std::to_string(lhc.AsInteger(0, "LHC_KOD")));
  EXPECT_EQ(por.AsInteger(0, "N"), 10);
  EXPECT_EQ(okno.LesniCelek()->FLU_DTB_LES(), nullptr);
}

// A unit whose compartment 53 is stored under two identifiers and whose validity starts on a day the
// calendar has not, converted into a new empty folder: both faults are the source's and are named as
// such; the store gets compartment 53 once, of the lower identifier, and no date.
TEST_F(DeskaDatabaze, IdcIntoVuz98NamesACompartmentTheUnitHoldsTwiceAndADayTheCalendarHasNot) {
  test::TJednotkaIDC jednotka{.Kod = 163700, .KodId = 1, .LhpOd = "'31.02.2010'"};
  for (int odd = 50; odd <= 58; ++odd) jednotka.Oddeleni.push_back({.Odd = odd, .OddId = 1});
  jednotka.Oddeleni.push_back({.Odd = 53, .OddId = 2, .Porostu = 3});
  {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    test::ZapisJednotkuIDC(d, jednotka);
  }
  const fs::path data = FProgram / "novy98";
  fs::create_directories(data);
  test::TScriptedUi script;
  script.ExpectFolder("Vyhledej adresář dat taxu.", data.string());
  script.ExpectRowMessage("Tabulka LHC, sloupec LHP_OD, řádek LHC_KOD 163700, LHC_KOD_ID 1: hodnota \"31.02.2010\"", false);
  script.ExpectRowMessage("oddělení 53 je uloženo pod ODD_ID 1 i pod ODD_ID 2", false);
  THlavniOkno okno;
  okno.Zobrazeni();
  okno.ZobrazOknoIDC = [](stores::sql::TSeznamLHC& seznam) { ASSERT_TRUE(seznam.OtevriLHC()); };
  std::vector<std::string> konce;
  okno.Deska().NastavVystup([&](const std::string& text, TZpusobTextu) { konce.push_back(text); });
  EXPECT_EQ(okno.Deska().Spust("Button3"), TDeska::TBeh::Provedeno);
  EXPECT_TRUE(script.AllAnswered());
  ASSERT_EQ(konce.size(), 1u);
  EXPECT_EQ(konce[0], "Převedeno oddělení: 9. Ve zdroji IDC LHC_KOD 163700, LHC_KOD_ID 1 je vícekrát oddělení 53 "
                      "(ODD_ID 1 a 2), převedeno bylo jen první. Hodnoty přečtené jinak, než jak jsou dány: 1 "
                      "(podrobnosti v okně Hlášení). Hlášení k řádkům: 2, z toho zobrazeno 2; všechna jsou v okně "
                      "Hlášení.");
  for (const std::string& l : script.Logs()) EXPECT_EQ(l.find("už v"), std::string::npos) << l;

  // Read back with pxlib: nine compartments, 53 with the stands of ODD_ID 1, no start of validity.
  const auto lhc = test::paradox::ReadWithPxlib(sys::FindNoCase(data / "LHC.DB"), sys::TCodePage::Cp1250, false);
  ASSERT_EQ(lhc.Records.size(), 1u);
  for (std::size_t i = 0; i < lhc.Fields.size(); ++i)
    if (sys::UpperAscii(lhc.Fields[i].Name) == "LHP_OD")
      EXPECT_TRUE(db::IsNull(lhc.Records[0][i]) || lhc.Records[0][i] == db::TValue(std::string()))
          << db::TSqlResult::AsString(lhc.Records[0][i]);
  std::multiset<long long> oddeleni;
  for (const db::TRecord& r : test::paradox::ReadWithPxlib(sys::FindNoCase(data / "ODDELENI.DB"), sys::TCodePage::Cp1250, false).Records)
    oddeleni.insert(db::TSqlResult::AsInteger(r[1]));
  EXPECT_EQ(oddeleni, (std::multiset<long long>{50, 51, 52, 53, 54, 55, 56, 57, 58}));
  std::set<std::string> texty;
  for (const db::TRecord& r : test::paradox::ReadWithPxlib(sys::FindNoCase(data / "POR_POZN.DB"), sys::TCodePage::Cp1250, false).Records)
    if (db::TSqlResult::AsString(r[2]).rfind("ODD 53", 0) == 0) texty.insert(db::TSqlResult::AsString(r[2]));
  EXPECT_EQ(texty, (std::set<std::string>{"ODD 53 ODD_ID 1 POR 1", "ODD 53 ODD_ID 1 POR 2"}));
}

TEST_F(DeskaDatabaze, IdcIntoVuz98WithARefusedLoginFailsAndAsksForNoFolder) {
  sys::TIniFile ini(FProgram / "Databaze.ini");
  ini.WriteString("LHP", "Alias", "NENI");
  ini.Save();
  test::TScriptedUi script;
  script.ExpectLogin(std::nullopt);
  THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_TRUE(okno.Deska().JePovolen("Button3"));
  EXPECT_EQ(okno.Deska().Spust("Button3"), TDeska::TBeh::Selhalo);
  ASSERT_FALSE(script.Messages().empty());
  EXPECT_NE(script.Messages().back().find("V datbázi LHC nebudou tabulky otevřeny."), std::string::npos);
  EXPECT_TRUE(script.AllAnswered());
  EXPECT_EQ(okno.LesniCelek()->FLU_DTB_LES(), nullptr);
}

}  // namespace
}  // namespace dozizi::app
