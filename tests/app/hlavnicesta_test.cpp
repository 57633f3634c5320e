// The main road end to end: a generated exchange-standard folder imported into a new VUZ 98 store and
// exported again in the same edition gives the folder back, file by file and column by column.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/hlavnicesta_srovnani.h"
#include "model/levels/nastaveni.h"
#include "passes/exportstandardu.h"
#include "passes/importstandardu.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/exchange/exportstandard.h"
#include "forestunit/exchange/standardformat.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/exchange_export_testutil.h"
#include "forestunit/lesnicelek.h"
#include "platform/db/paradox_testutil.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/vuz98_support.h"
#include "stores/vuz/zdroj98.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/paradox_pxlib.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
namespace ex = forestunit::exchange;

struct TEdice {
  int Rok;
  TEdiceImportu Import;
  const ex::TVydaniStandardu& (*Vydani)();
  ex::TVysledekExportu (*Export)(forestunit::TLesniCelek&);
};

void PrintTo(const TEdice& e, std::ostream* os) { *os << "edition " << e.Rok; }

const TEdice kEdice[] = {
    {1998, TEdiceImportu::Standard98, ex::VydaniStandardu98, hlavnicesta::Export98},
    {2000, TEdiceImportu::Standard2000, ex::VydaniStandardu99, hlavnicesta::Export2000},
};

// The program folder (xjq.ini naming an empty VUZ 98 store, the decision types, the code-list tables of
// the folder's code lists, the item lists naming every column of the folder's files) and the folder.
class HlavniCesta : public ::testing::TestWithParam<TEdice> {
 protected:
  void SetUp() override {
    stores::vuz::NastaveniOvr98() = {};
    ui::ClearStopRequest();
    fs::create_directories(FData);
    test::WriteDecisionTypes(FSession, FProgram.Path());
    stores::vuz::ZalozPrazdnouSadu98(FSession, FData, FZud);
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + FData.string());
    ini.WriteString("DATABASE", "MANAGER", "NE");
    ini.Save();

    test::WriteExchangeFolder(FVstup, {.Stands = Porostu(), .Edition = GetParam().Rok, .StandsPerCompartment = 6});
    // The code lists and the national cadastral list, which names the areas in the data files, as the
    // folder's list.
    test::WriteProgramCodeListsAndCadastres(FSession, FProgram.Path(), FVstup, GetParam().Vydani());

    test::WriteExportItemLists(FVstup, FProgram / "vuz.ini", FZud / "ZUD.INI");
  }
  void TearDown() override { stores::vuz::NastaveniOvr98() = {}; }
  virtual int Porostu() const { return 40; }

  // Imports the folder. The generated owners hold land under two kinds of ownership (the owners'
  // table keeps one), which the import tells in a box; where the folder's rows give reports of one kind
  // (`hlaseni`), their box comes after it and offers to show no more of its kind. `logy` gets the log
  // window's lines.
  void Importuj(const std::string& hlaseni = {}, std::vector<std::string>* logy = nullptr) {
    test::TScriptedUi ui;
    ui.ExpectMessage("nebyli zapsáni");
    if (!hlaseni.empty()) ui.ExpectRowMessage(hlaseni, true);
    ui.ExpectMessage("hotovo");
    forestunit::TLesniCelek celek(FSession);
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    stores::vuz::TZdrojVUZ98 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
    const TVysledekImportu v = PrenesZeStandarduDoZdroje(GetParam().Import, celek, cil, FVstup.string());
    cil.Close();
    ASSERT_TRUE(v.Uspech) << v.Duvod;
    if (logy != nullptr) *logy = ui.Logs();
  }

  // The texts of the store's header row by column.
  void CtiHlavicku(std::map<std::string, std::string>& hlavicka) {
    const auto lhc = dozizi::test::paradox::ReadWithPxlib(sys::FindNoCase(FData / "LHC.DB"), sys::TCodePage::Cp1250, true);
    ASSERT_EQ(lhc.Records.size(), 1u);
    for (std::size_t i = 0; i < lhc.Fields.size(); ++i)
      if (const auto* text = std::get_if<std::string>(&lhc.Records[0][i])) hlavicka[sys::UpperAscii(lhc.Fields[i].Name)] = *text;
  }

  fs::path Exportuj() { return hlavnicesta::ExportujCelek(FSession, FProgram.Path(), GetParam().Export); }

  test::TTestFolder FProgram;
  db::TSession FSession;
  fs::path FData = FProgram / "LES" / "zdroj";
  fs::path FZud = FProgram / "LES" / "ZUD";
  fs::path FVstup = FProgram / "vstup";
};

TEST_P(HlavniCesta, ExportOfTheImportedFolderGivesTheFolderBack) {
  Importuj();
  if (HasFatalFailure()) return;

  // Every table of the store, its data and its ZUD folder, reads the same through an independent reader.
  std::set<std::string> tabulky;
  for (const fs::path& slozka : {FData, FZud}) {
    for (const auto& e : fs::directory_iterator(slozka)) {
      if (!e.is_regular_file() || !sys::SameTextAscii(e.path().extension().string(), ".DB")) continue;
      tabulky.insert(sys::UpperAscii(e.path().filename().string()));
      stores::vuz::test::SrovnejSPxlib(FSession, e.path());
    }
  }
  for (const char* t : {"ODDELENI.DB", "POROST.DB", "ETAZ.DB", "MAJETKY.DB", "OLH.DB", "TAB_HS.DB"})
    EXPECT_TRUE(tabulky.count(t)) << t;

  const fs::path vystup = Exportuj();
  ASSERT_FALSE(vystup.empty());

  hlavnicesta::SrovnejVystupSeVstupem(FVstup, vystup);
}

// A unit name longer than the narrow columns of older stores, with blanks inside, comes back from the
// road whole, in the unit's file and in its own code list.
TEST_P(HlavniCesta, ALongUnitNameComesBackWhole) {
  const std::string kratky = "Lesn\xA1 \xA3\xFD" "ad P\xA1sek";
  const std::string dlouhy = "Lesprojekt \xE9st\xA1   spol. s r. o., pobo\x9Fka Brno, lesn\xA1 spr\xA0va Nov\x82 M\xD8sto";
  // The name stands in every file that carries the unit's columns.
  for (const auto& e : fs::directory_iterator(FVstup)) {
    std::string bajty = test::ReadBytes(e.path());
    for (std::size_t kde; (kde = bajty.find(kratky)) != std::string::npos;) bajty.replace(kde, kratky.size(), dlouhy);
    test::WriteBytes(e.path(), bajty);
  }
  Importuj();
  if (HasFatalFailure()) return;
  const fs::path vystup = Exportuj();
  ASSERT_FALSE(vystup.empty());
  for (const char* soubor : {"LHC.FST", "cis_018.FST"}) {
    const std::string zpet = test::ReadBytes(vystup / soubor);
    EXPECT_NE(zpet.find(dlouhy), std::string::npos) << soubor << ": " << zpet;
  }
  EXPECT_EQ(ex::testutil::Radky(FVstup / "cis_018.FST"), ex::testutil::Radky(vystup / "cis_018.FST"));
}

// The firms that drew up the plan and its earlier plan, with every Czech and Slovak letter of the
// standard's table, come back from the road byte for byte, and the store holds them as letters.
TEST_P(HlavniCesta, TheFirmsOfThePlanKeepTheirLetters) {
  // The 38 letters as the files store them, and as they are.
  const std::string kody =
      "\xB5\x90\xD6\x91\xE0\xE8\xE9\xED\xA0\x82\xA1\x92\xA2\xEA\xA3\xEC\xAC\xD2\xB7\x95\xD5\xE2\xFC\xE6\x9B\xDE\xA6"
      "\x9F\xD4\xD8\x96\xE5\x93\xFD\xE7\x9C\x85\xA7";
  const std::string pismena = "ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÖŘŠŤŮŽčďěľňöřšťůž";
  const std::string vuz = "Lesprojekt \xE9st\xA1   spol. " + kody;
  const std::string zVuz = "Taxa\x9Fn\xA1 kancel\xA0\xFD \xA6\xD4\xA0r " + kody;
  fs::remove_all(FVstup);
  test::WriteExchangeFolder(FVstup, {.Stands = Porostu(), .Edition = GetParam().Rok, .StandsPerCompartment = 6,
                                     .LhpVuz = vuz, .LhpZVuz = zVuz});
  Importuj();
  if (HasFatalFailure()) return;

  stores::vuz::test::SrovnejSPxlib(FSession, FData / "LHC.DB");
  const auto lhc = dozizi::test::paradox::ReadWithPxlib(sys::FindNoCase(FData / "LHC.DB"), sys::TCodePage::Cp1250, true);
  ASSERT_EQ(lhc.Records.size(), 1u);
  std::map<std::string, std::string> hodnoty;
  for (std::size_t i = 0; i < lhc.Fields.size(); ++i)
    if (const auto* text = std::get_if<std::string>(&lhc.Records[0][i])) hodnoty[sys::UpperAscii(lhc.Fields[i].Name)] = *text;
  EXPECT_EQ(hodnoty["LHP_VUZ"], "Lesprojekt Ústí   spol. " + pismena);
  EXPECT_EQ(hodnoty["LHP_Z_VUZ"], "Taxační kancelář Žďár " + pismena);

  const fs::path vystup = Exportuj();
  ASSERT_FALSE(vystup.empty());
  EXPECT_EQ(test::ReadBytes(vystup / "LHC.FST"), test::ReadBytes(FVstup / "LHC.FST"));
  hlavnicesta::SrovnejVystupSeVstupem(FVstup, vystup);
}

// A day the calendar has not in the unit's file is a text like any date of the plan: the store keeps it
// as the file gives it (it fits its column), says nothing of it, and the export writes it back.
TEST_P(HlavniCesta, ADayTheCalendarHasNotInTheUnitsFileIsKeptAsWritten) {
  fs::remove_all(FVstup);
  test::WriteExchangeFolder(FVstup, {.Stands = Porostu(), .Edition = GetParam().Rok, .StandsPerCompartment = 6,
                                     .LhpOd = "31.2.2010", .LhpDo = "31.12.2019"});
  std::vector<std::string> logy;
  std::map<std::string, std::string> hodnoty;
  Importuj({}, &logy);
  if (HasFatalFailure()) return;
  CtiHlavicku(hodnoty);
  if (HasFatalFailure()) return;
  EXPECT_EQ(hodnoty["LHP_OD"], "31.2.2010");
  EXPECT_EQ(hodnoty["LHP_DO"], "31.12.2019");
  for (const std::string& l : logy) EXPECT_EQ(l.find("31.2.2010"), std::string::npos) << l;
  const fs::path vystup = Exportuj();
  ASSERT_FALSE(vystup.empty());
  EXPECT_EQ(test::ReadBytes(vystup / "LHC.FST"), test::ReadBytes(FVstup / "LHC.FST"));
}

// A NUL byte in each date of the plans and in a firm's name (the unit's columns of every data file):
// each value is named once in each file with its row and column, the store's header leaves it empty,
// and the import goes through.
// A NUL byte in the unit's values: each is named at its first row; a date is left empty, a free text
// (LHP_VUZ) keeps a blank in its place.
TEST_P(HlavniCesta, ANulByteInTheUnitsValuesIsNamedAndLeftEmptyOrABlankInAFreeText) {
  using namespace std::string_literals;
  fs::remove_all(FVstup);
  test::WriteExchangeFolder(FVstup, {.Stands = Porostu(), .Edition = GetParam().Rok, .StandsPerCompartment = 6,
                                     .LhpVuz = "Lesprojekt\0 Brno"s, .LhpOd = "01.01.2015\0"s,
                                     .LhpDo = "31.12\0.2024"s, .LhpZOd = "\0"s, .LhpZDo = "\0" "01.01.2005"s});
  std::vector<std::string> logy;
  std::map<std::string, std::string> hodnoty;
  Importuj("nulový bajt", &logy);
  if (HasFatalFailure()) return;
  CtiHlavicku(hodnoty);
  if (HasFatalFailure()) return;
  for (const char* sloupec : {"LHP_OD", "LHP_DO", "LHP_Z_OD", "LHP_Z_DO", "LHP_VUZ"}) {
    const bool volny = std::string_view(sloupec) == "LHP_VUZ";
    EXPECT_EQ(hodnoty[sloupec], volny ? "Lesprojekt  Brno" : "") << sloupec;
    const std::string konec = volny ? "ten je nahrazen mezerou." : "zůstává prázdná.";
    const std::string hlaseni = "Soubor \"LHC.FST\", řádek 1: Sloupec \"" + std::string(sloupec) +
                                "\": hodnota obsahuje nulový bajt (NUL), " + konec;
    EXPECT_EQ(std::count(logy.begin(), logy.end(), hlaseni), 1) << hlaseni;
    // PP.FST repeats the unit's values on every row: named at its first row alone.
    const std::string vPP = "Soubor \"PP.FST\", řádek 1: Sloupec \"" + std::string(sloupec) +
                            "\": hodnota obsahuje nulový bajt (NUL), " + konec;
    EXPECT_EQ(std::count(logy.begin(), logy.end(), vPP), 1) << vPP;
  }
  EXPECT_EQ(hodnoty["LHP_LIC"], "L-0042");   // the other values of the row are taken
  for (const std::string& l : logy)
    if (l.find("nulový bajt") != std::string::npos) EXPECT_NE(l.find(", řádek 1: Sloupec"), std::string::npos) << l;
}

int PocetRadku(db::TSession& session, const fs::path& tabulka) {
  db::TTable t(session);
  t.SetTableName(tabulka.string());
  t.Open();
  const int n = t.RecordCount();
  t.Close();
  return n;
}

std::map<std::string, std::string> ObsahSlozky(const fs::path& slozka) {
  std::map<std::string, std::string> obsah;
  for (const auto& e : fs::directory_iterator(slozka))
    if (e.is_regular_file()) obsah[e.path().filename().string()] = test::ReadBytes(e.path());
  return obsah;
}

// The export into folders given, as the command line runs it, however it ends (a store folder that
// holds no store, a destination that cannot be made, an export that runs through): the debarking switch
// of the 2000 edition is off again after it, the store's folder is read only, and a failed export
// leaves no destination.
TEST_P(HlavniCesta, DebarkingSwitchIsOffAgainHoweverTheExportEnds) {
  Importuj();
  if (HasFatalFailure()) return;
  const TEdiceExportu edice = GetParam().Rok == 2000 ? TEdiceExportu::Standard2000 : TEdiceExportu::Standard98;
  const fs::path soubor = FProgram / "soubor.txt", neniSklad = FProgram / "neni_sklad";
  test::WriteBytes(soubor, "text");
  fs::create_directories(neniSklad);
  test::WriteBytes(neniSklad / "LHC.DB", "not a table");
  struct TPripad {
    const char* Nazev;
    fs::path Zdroj, Cil;
    bool Provedeno;
  };
  const std::vector<TPripad> pripady{
      {"into a new folder", FData, FProgram / "vystup", true},
      {"from a folder without a store", neniSklad, FProgram / "vystup2", false},
      {"into a folder under a file", FData, soubor / "vystup", false},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Nazev);
    const std::map<std::string, std::string> zdrojPred = test::FolderContents(p.Zdroj);
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek(FSession);
    // The 1998 edition leaves the switch as it finds it; the 2000 edition turns it off however it ends.
    const bool predtim = edice == TEdiceExportu::Standard2000;
    model::NastaveniModelu().OdkorneneObjemy = predtim;
    const forestunit::exchange::TVysledekExportu v =
        ExportujCelekDoStandardu(celek, edice, "vuz.ini", TSlozkyExportu{p.Zdroj.string(), p.Cil.string()});
    EXPECT_FALSE(model::NastaveniModelu().OdkorneneObjemy);
    ASSERT_EQ(v.Provedeno, p.Provedeno) << v.Zprava;
    EXPECT_EQ(test::FolderContents(p.Zdroj), zdrojPred) << "the store's folder is read only";
    EXPECT_FALSE(fs::exists(neniSklad.parent_path() / "ZUD")) << "a ZUD folder was made beside a folder that is read";
    if (p.Provedeno) {
      EXPECT_TRUE(fs::is_regular_file(p.Cil / "PP.FST"));
    } else {
      EXPECT_FALSE(v.Zprava.empty());
      std::error_code ec;
      EXPECT_FALSE(fs::exists(p.Cil, ec));
    }
  }
}

// Importing into a store that holds compartments of the same numbers: one question for the whole
// import (replace, skip or stop), and no compartment is ever in the store twice.
TEST_P(HlavniCesta, ASecondImportNeverDoublesACompartment) {
  Importuj();
  if (HasFatalFailure()) return;
  const int oddeleni = PocetRadku(FSession, FData / "ODDELENI.DB");
  const int porosty = PocetRadku(FSession, FData / "POROST.DB");
  ASSERT_EQ(oddeleni, 7);
  ASSERT_EQ(porosty, 40);

  // The same units's folder again, with the first 20 stands only: compartments 1 to 3 as before, 4 with
  // 2 stands instead of 6.
  const fs::path druhy = FProgram / "druhy";
  test::WriteExchangeFolder(druhy, {.Stands = 20, .Edition = GetParam().Rok, .StandsPerCompartment = 6});
  auto importuj = [&](const std::optional<std::string>& tlacitko) {
    test::TScriptedUi ui;
    // The 1998 driver offers to empty the store first: the user keeps the data.
    if (GetParam().Rok == 1998) ui.ExpectYesNoAll("Vymazat všechna data", ui::TAnswer::No);
    ui.ExpectChoice("oddělení 1", tlacitko);
    forestunit::TLesniCelek celek(FSession);
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    stores::vuz::TZdrojVUZ98 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
    TVysledekImportu v = PrenesZeStandarduDoZdroje(GetParam().Import, celek, cil, druhy.string());
    cil.Close();
    EXPECT_EQ(ui.Choices().size(), 1u);
    if (!ui.Choices().empty()) {
      std::vector<std::string> jmena, vychozi;
      for (const auto& b : ui.Choices()[0]) {
        jmena.push_back(b.Name);
        if (b.Default) vychozi.push_back(b.Name);
      }
      EXPECT_EQ(jmena, (std::vector<std::string>{"ButNahradit", "ButPreskocit", "ButZastavit"}));
      // Return keeps what the store holds.
      EXPECT_EQ(vychozi, std::vector<std::string>{"ButPreskocit"});
    }
    return std::make_pair(v, ui.Messages().empty() ? std::string() : ui.Messages().back());
  };

  // Stop (and a window closed without an answer): nothing is written.
  const auto pred = ObsahSlozky(FData);
  for (const std::optional<std::string>& zastav : {std::optional<std::string>("ButZastavit"), std::optional<std::string>()}) {
    const auto [v, konec] = importuj(zastav);
    EXPECT_FALSE(v.Uspech);
    EXPECT_EQ(v.UlozenaOddeleni, 0);
    EXPECT_TRUE(ObsahSlozky(FData) == pred) << "the store changed after a stopped import";
  }

  // Skip: the store keeps its compartments as they were.
  {
    const auto [v, konec] = importuj("ButPreskocit");
    EXPECT_TRUE(v.Uspech) << v.Duvod;
    EXPECT_EQ(v.PreskocenaOddeleni, 4);
    EXPECT_EQ(v.NahrazenaOddeleni, 0);
    EXPECT_NE(konec.find("Přeskočená oddělení: 4"), std::string::npos) << konec;
    EXPECT_EQ(PocetRadku(FSession, FData / "ODDELENI.DB"), oddeleni);
    EXPECT_EQ(PocetRadku(FSession, FData / "POROST.DB"), porosty);
  }
  // Replace: compartments 1 to 4 are the folder's, 5 to 7 stay.
  {
    const auto [v, konec] = importuj("ButNahradit");
    EXPECT_TRUE(v.Uspech) << v.Duvod;
    EXPECT_EQ(v.NahrazenaOddeleni, 4);
    EXPECT_EQ(v.PreskocenaOddeleni, 0);
    EXPECT_NE(konec.find("Nahrazená oddělení: 4"), std::string::npos) << konec;
    EXPECT_EQ(PocetRadku(FSession, FData / "ODDELENI.DB"), oddeleni);
    EXPECT_EQ(PocetRadku(FSession, FData / "POROST.DB"), porosty - 4);
  }
}

// The bytes the road writes for a folder of 500 stands, recorded once: a change that makes the road
// faster or leaner must write every table of the store, and every exported file, byte for byte as
// before. A change that means to write other bytes records the new digests here and says why.
class HlavniCestaOtisk : public HlavniCesta {
 protected:
  int Porostu() const override { return 500; }
};

// File name → SHA-256 of its bytes, for every file of a folder, or only its table files (data, index,
// memo). Left out: the catalogue, which holds the dates of the files, and in the header of a Paradox 5+
// table the time it was written (0x60..0x63).
std::map<std::string, std::string> Otisky(const fs::path& slozka, bool jenTabulky) {
  std::map<std::string, std::string> otisky;
  for (const auto& e : fs::directory_iterator(slozka)) {
    const std::string jmeno = e.path().filename().string();
    const std::string pripona = sys::UpperAscii(e.path().extension().string());
    if (!e.is_regular_file() || sys::SameTextAscii(jmeno, "KATALOG.FST")) continue;
    if (jenTabulky && pripona != ".DB" && pripona != ".PX" && pripona != ".MB") continue;
    std::string bajty = test::ReadBytes(e.path());
    if (sys::SameTextAscii(e.path().extension().string(), ".DB") && bajty.size() >= 0x64 &&
        static_cast<unsigned char>(bajty[0x39]) >= 5)
      bajty.replace(0x60, 4, 4, '\0');
    otisky[jmeno] = test::paradox::Sha256Hex(bajty);
  }
  return otisky;
}

void SrovnejOtisky(const std::map<std::string, std::string>& ocekavane, const std::map<std::string, std::string>& dane) {
  std::string vypis;
  for (const auto& [jmeno, otisk] : dane) vypis += "    {\"" + jmeno + "\", \"" + otisk + "\"},\n";
  EXPECT_EQ(ocekavane, dane) << "written now:\n" << vypis;
}

const std::map<std::string, std::string> kOtiskyDat = {
    {"BEZLESI.DB", "25a41eb9fa9e040a8cae5edad49d51d8b9c467c98f6fbc4773c30d257adf16d8"},
    {"BEZLESI.PX", "ea27dc6a606142c6a758e2dd534a291226973862dfda80beab50df8917d14334"},
    {"DILEC.DB", "3c08c66b1f760c3bdd1a989aa263678821160acd7a4ed4976a5c024e9e54a631"},
    {"DILEC.PX", "0ded9f72d2013d448cbd4d829d19b8ba8984eed90ea9eab17af86a9e89bf6e8d"},
    {"DREVINA.DB", "513009f2dd2653d3e6e336431de12279c8893084dbff7ba78d42975dd5825c8b"},
    {"DREVINA.PX", "40308b3f21b522950103982c594b002c821718eaa9c190b0ee862137f4fd3cfd"},
    {"ETAZ.DB", "3492467e8defa5b642bf2296357594882ecb790ee4cd2415be5c5035f08fcc0f"},
    {"ETAZ.PX", "23df74d5453f63e7e0f2951ebe003b20edfe558c77b4a5ec66eeca56c824992e"},
    {"ID.DB", "dc1b332a7055095af15054af551ff0b4635b4c78f3d77244cffd9669a3580717"},
    {"ID.PX", "82bb67f5b0f7ea36e3d59f23accda6e3077cb23c67e6c78455db7fe170aef683"},
    {"JINE_POZ.DB", "4e00385bae8aef0eb9e983f7340f598e082f7ae76b7ead39f8c6cbf85d147361"},
    {"JINE_POZ.PX", "cbfde2b0c116f4c448def196d6b333c76fa75c2395ff4a91e28720c8b87f11b2"},
    {"LHC.DB", "ed93bcb295be0702c3765b50d136ae175af51ef01ce50990d785fad699dc58ef"},
    {"LHC.PX", "dc60a1d13d08135fd10178266fa6c8d47d0f111dd23616fa324d2f4e89c616e6"},
    {"NAVRH.DB", "4c574aeedd16290adbe2e7a948d0727e39c3c4fbc7fe31f01ee394ec18ec9333"},
    {"NAVRH.PX", "8d7006e66043bf234e67aa78b693895e79d45abcb664058384fa274f3406edf0"},
    {"ODDELENI.DB", "3514284d996002121eaecc6ca01a884da3853f15be211940da8ebe2f5c64f434"},
    {"ODDELENI.PX", "d723d0e26ee85f29b0354e8d18dd7c2edaee8289e1cb633e126db4501143a59b"},
    {"OST_POZ.DB", "2f905a85f044d63b33b15297dc542372798cd9ac5ce73018256ee11df8db5b9d"},
    {"OST_POZ.PX", "bb2e445f6572546ef6eac1ead7e86fec023a918a1216082c9505c2283f81deb2"},
    {"POROST.DB", "ed47cec2b90d4e30751f64611b0e6a09af6f25f76fff24904305ffc4437a67a2"},
    {"POROST.PX", "074d11a905ca1a07dcbf372f0d036ed3d43c58d278e9d63456a051f297eb2c61"},
    {"POR_POZN.DB", "99f9625a9d872d406f8d63b9930532a6a62e57e84366f33d4a7739e9530f812b"},
    {"POR_POZN.PX", "ebaac2f4aefc7aa4bc901574066224530de890b43d5e00553d351d0f96dc5447"},
    {"POSKOZ.DB", "33ff9eab4fa7abdbde0ea6995fe6881f27bafa365c59210904bd8a47adb77f9d"},
    {"POSKOZ.PX", "413417cf0beb95b8bef23b090e439575d491f9a1ab74f409e22de773c8ed873b"},
    {"PREKRYV.DB", "c46cdf4bc062f0b20657f0a9ec52e0f065b84b464ae7db6e2f7f39907404aa35"},
    {"PREKRYV.PX", "2bc27c0d00c917a4eb4dde025f5bc2a817b53ba29ce6eb86f5236901a0b730e3"},
    {"PS.DB", "05eb63371f099cba06edde9a05016e01fe0a4ede7a0e7ce3f255cff27405d033"},
    {"PS.PX", "da285ae2cd7be159e2e4261b98ab4609c4c4d2a86eaf9c23ba61579afbefe9f2"},
    {"PS_POZN.DB", "0c8648945fda49f98edfd8cbe1c7b23cea3422f121e8ce7434c118c2ab5e6d99"},
    {"PS_POZN.PX", "f36ccd800f212d666169eeb169474063068547392a447b5b09e7a4043d2047f2"},
    {"ZvlSt.DB", "6889d14bbf4e22268b4efb613687c41d296aaeba579af20dc7fc3fdc7d50c989"},
    {"ZvlSt.PX", "0f613832bb13e163a0b92ab3e39fd1434998b70aea99fbf80b1201479da1aaf6"},
};
const std::map<std::string, std::string> kOtiskyZud = {
    {"CisSCHU.DB", "25097fffa4bf2f95bb3c6a1c6b60dac0a0b1eed34b895b9a6fa3279fb18e920e"},
    {"CisSCHU.PX", "72830d1b6e8a101c5c00bf092590a3ab3c3bb117818ca96053ddcff2bf806621"},
    {"KATASTRY.DB", "ead97c6b25e0564eeffaa2bd9c8478067e1bc6627335b5cc1a032282e4152809"},
    {"KATASTRY.PX", "7782e32dcd88cf275e594d36bfe042f62870ca56d9505c0508980ae1bb32f3d2"},
    {"MAJETKY.DB", "2f9cee6cc952f9f635d679f08cc75b95c8aff36b59ff36bfad20e07a29ed9eb8"},
    {"MAJETKY.PX", "bf32634a6de94bce6a8f166e232537751b4e172f6d091e33e588b8e0558f59fb"},
    {"MEL_DREV.DB", "91b06b2704d576045d8ee7807fc5717aeb9cad0790af2e72940bedfc929a69dd"},
    {"MEL_DREV.PX", "3b1f2b9b1edba5adf124423853094031277c8decc2a318e2011ec7f3fe49f65c"},
    {"OLH.DB", "54cda6fd3e714d7446b94ff4f3c5387afc9b612c9834127708efaf255707f603"},
    {"OLH.PX", "d49d794e6ee133b4cb5f8633eeb7592ace21e822876eed042ce82f0dfa80c32b"},
    {"ORGUR1.DB", "7647b9f0d4e34d3fb39a884654c69ee751ea46158a950ebb53f0564ba779635d"},
    {"ORGUR1.PX", "d1d61a8b7e99d8361dd31603d46ab59c45563625037860033e8ff783a2c0e099"},
    {"ORGUR2.DB", "360b1f921d5f2ce908c90156d5f97506ab6c67e76a0d79fb3605e90168b2ec73"},
    {"ORGUR2.PX", "bfb3fcf2aeaf561403ff1a1fc7963bfb32e8d7df7e325ba9fa83568531562dd8"},
    {"PorCHKO.DB", "b5fbd46104083076ef7b915d65352bc2d18a9fbb39de6146c601fe4b8539a6f0"},
    {"PorCHKO.PX", "0f8a4659a7a5c678159575979ab2e0577effb392a04d7caeeb8cd7ae69c33251"},
    {"PorEVL.DB", "287257eccf6b43df975f668357d4db6fa460b1bd46443f2eba1e7eab2c2d167c"},
    {"PorEVL.PX", "8d7e13b71877abe053d6fe0115370418d396e476760066c67cafa6166844a097"},
    {"PorKtg.DB", "729fe23ef87f00d97a90d03d1a99ce6b31fca25e57015f792b8c419fe7cd6916"},
    {"PorKtg.PX", "d56c5d694c83afeb9f130feeb8e79b9dd7684080e01e435af798b18bbed59b32"},
    {"PorNP.DB", "f9fae9a432e999d5c186af87429275ff67540e2fc3b33d34b89afd7820270071"},
    {"PorNP.PX", "17999db11baac27b2c15c3e9d80ea2aab9840e9d6a90df6cd3f71bf834c3ec2a"},
    {"PorNPP.DB", "063cc43ddf034e0253dda87a46af4ae5380e1eda7b01fca813eadf2b90450e90"},
    {"PorNPP.PX", "dba4ca67c0e9a49ff696ded4834b865140e4e890f3ce86ce73ee599995320618"},
    {"PorNPR.DB", "d7ca88fdcb14208b7c703767d10cd2849bd4cacb3133a8cbe7462aa9692d6d5c"},
    {"PorNPR.PX", "1f18db261d49f2e6c62a023901fca3c04139c679ab84e2b3230e1b7315be9313"},
    {"PorPO.DB", "c1c2421bbcf74bc98a9fd5413ce49213946c36eca9490e206eb6e24b135dc701"},
    {"PorPO.PX", "475d28ff821812494938f770877149204a3c44f80d5fadd820492a829b53132b"},
    {"PorPP.DB", "a655430410bd435e61897eac851ffdb14b0d12ad770e153e41ff6a23f61fc437"},
    {"PorPP.PX", "577f56377029c5ef875ff37f0a7a1db83cd2964ebb30a3625ab64ad37b06ebf8"},
    {"PorPR.DB", "6bf99da5bef2e40f65b8650d0c0814505a4fc45a5a0dc17476a054c1774a9b38"},
    {"PorPR.PX", "a02e76530de439ce6497ec48bc3219b4263c5da0390f6127b6816b788138d9d4"},
    {"PorSCHU.DB", "9e39a61b3d44e3b0a47c8982a7fcfa9e254bc2de4bd1fa7ac5cfb9c34565db62"},
    {"PorSCHU.PX", "237359ff8da9619915cbd14572f61d0857c0a5c5bad5ac6b3f480699680332d7"},
    {"PorZvl.DB", "7ee0522da6d8016e1c79675bae735d741f984462e6426fa2b1bd34b3166a31f9"},
    {"PorZvl.PX", "91fc011fa29f5d2d247f3dd07948449992202fb663776ba85547d0ff6a02358d"},
    {"TAB_HS.DB", "0a275d7dc43519502e5fcc7caa124be88186545cbf47e4630917a0d313027aa1"},
    {"TAB_HS.PX", "a7d070d14b592868f0f293884bb2d5d3433c2f7d5891b695cc43e5528cf0de8d"},
};
const std::map<std::string, std::string> kOtiskyExportu = {
    {"BZL.FST", "3c48b5ed97fd46fb0f3c47055c6d424a0c4e51e9063e9f6ec9e8f93c2beab01e"},
    {"CPB.FST", "d35544ab096d7e5c48d5e161ef3a6a42f617e9bbc8b6e5e509e03f4f08a99f3f"},
    {"CPJ.FST", "d8831198b0849054bcb8f7edebaf6beafc9116d8fdcf2d1ca0d2dd70762be0fb"},
    {"CPP.FST", "3605e9ca65c6344b761bb1943868401beddc0fd0ce1cdd60c6c98660989f2174"},
    {"JP.FST", "de499ce0aa7da952a3db2f317465c6eda4fc1f016c779c047e2bcc9a43ce5bba"},
    {"LHC.FST", "5d02e105a0aa2be7af9d4b62e4f41dba21bbadbadb4fe7425b385b3bb8fdabf4"},
    {"MAJ.FST", "637431facf15654bc4f6e8da32fb22aea8231f69e3ca247c5d00cf2adf07d401"},
    {"OST.FST", "40cc165efaa674e837ac72c622a8e81f2383a3dc5ff94e9ab5c77f8c1d79dc04"},
    {"PP.FST", "73e6c5e6ad553d4666d4985b8b287fa4882dbafa9255da67077432713cf758d0"},
    {"cis_003.FST", "10ee85cd76ce074a19d5635df2f3705b371f6ff8bde863d105699e62fe773c70"},
    {"cis_004.FST", "00f244a831ad631a7dc3f0b38352f86403ae077235c8733725484243483dce8f"},
    {"cis_006.FST", "27dac9679e18f7aae52a53085f2f1d8c887a758da7cd8d8973615e1199a626ef"},
    {"cis_007.FST", "510e255f82b0d52b19e457a8f4322f1d60d5e285f36288ab655278cec0052492"},
    {"cis_008.FST", "db34a5fb2387052cd6ea3582324af5b33258fc01fe266f75c2bc1a34d150bc28"},
    {"cis_009.FST", "2805cf812bdd1a00a463a5ed19788725192e4deb8386ecc89f9995dc41ff282f"},
    {"cis_010.FST", "ca4c531018c4dc0fc2bb533193f44b971c502f7f6981bb6da21536da6c0c2fcc"},
    {"cis_011.FST", "59d7c51a4a7b432c25ab8e7ce416c770e19c720b3c295394c5f16e9d86087f25"},
    {"cis_013.FST", "09e8421525f0020f6dc2dc4c4590b748a9ad0dfa94755aa0775353ae43c54430"},
    {"cis_014.FST", "b14bdbeaa58c1a8a031ad740ded47db65e48e848e9b463a7b51f0a3ef791ce94"},
    {"cis_015.FST", "3b3a752cb12296ea1c92cee2a22a87a3245b25bef9f8d6bd426e926b66e0b58d"},
    {"cis_016.FST", "8be603f1be6af720adf4a04ad400668376292e57b1c52c55a7374d02fdcb0048"},
    {"cis_017.FST", "18e033f6d47b695265f544856ef716f741609c739341837bc119c5840f9ad53a"},
    {"cis_018.FST", "46bc9a82ead6b1c7d134e96290fada1aaae393c7701cdcdcb5338d1c46d5a814"},
    {"cis_019.FST", "aac8e7fab95f29e63ba8beb1fee55175986145c3d06fa037d4ceb8e2260b9c02"},
    {"cis_020.FST", "03ea1232060c7706af52c80ae6b93dd2c2f62a336f6fac98ac16c4ebc5ec5c13"},
    {"cis_022.FST", "57e36de59bcf9fdbd7076b6b14a1b2dfb62b172e548e1e9ea23c9979604dbe60"},
    {"cis_023.FST", "0d35c9b22904f4542dbb0bca413fdf5f02bb485735da457fb290f3dfb955dfda"},
    {"cis_024.FST", "efbab2e3d9a4279661c63c9fd8a4b78a19bf40f4d8cc18e1eb892a727e3d6b9a"},
    {"cis_025.FST", "cd6a0e725109248ae7fb5497de743dba9791334814f6ee78d7a0554753b57ca2"},
    {"cis_026.FST", "069a24f28f0ef41eec4801fff77ccebaed06ff65a146480551105bdf99f0a348"},
    {"cis_028.FST", "ffba4148e02097d29eb0124abcd3219bb1b86ee9b76368c48899676f3350a969"},
    {"cis_029.FST", "c3fec4276bfe212f7bbbdc3e7792b4e98232d99531c1a022f5253d16773234ac"},
    {"cis_030.FST", "934f5c96648e6045f18b5f50ae683d094a6d6bb16db72b9c2f1b3468ae894647"},
    {"cis_031.FST", "56ed7f60f5e1ce56c069caa1b25fa81577dc8ee6f5df439f22b40e281a4c6d54"},
    {"cis_032.FST", "9873631b75443a93630ff8a289274266b5752a14df39eedd227fa66fc15fab60"},
    {"cis_051.FST", "0b25439340e3b4f282a3c8f6941787e93cfb2f28b8a4b254dc0c38074b4cd8f0"},
    {"cis_052.FST", "ba287c1c335fb5da5ee4aee7eee8213427e6479e954204060f70969a5efd4fac"},
    {"cis_053.FST", "67dc5ba29eeff72488776b45c89958c06f35d1ae2354172ec3c98aa78cc783b4"},
    {"cis_054.FST", "da27322ce03479ecca90f4392727484d0b84d555193dc8b3e7cc0e63275f0cee"},
    {"cis_055.FST", "ed9b96b94d74dd0bc4ea18f3c4a5c37fefa9da697520a08595ed49d2a5af78dc"},
    {"cis_056.FST", "ee0cc4df00909ddc5ba1be8a330cd2ef7017157e0a971e4e12768bb369371901"},
};

TEST_P(HlavniCestaOtisk, FiveHundredStandsAreWrittenByteForByteAsRecorded) {
  Importuj();
  if (HasFatalFailure()) return;
  SrovnejOtisky(kOtiskyDat, Otisky(FData, true));
  SrovnejOtisky(kOtiskyZud, Otisky(FZud, true));
  const fs::path vystup = Exportuj();
  ASSERT_FALSE(vystup.empty());
  SrovnejOtisky(kOtiskyExportu, Otisky(vystup, false));
}

INSTANTIATE_TEST_SUITE_P(Edice, HlavniCestaOtisk, ::testing::Values(kEdice[1]),
                         [](const auto& info) { return "Edice" + std::to_string(info.param.Rok); });

INSTANTIATE_TEST_SUITE_P(Edice, HlavniCesta, ::testing::ValuesIn(kEdice),
                         [](const auto& info) { return "Edice" + std::to_string(info.param.Rok); });

}  // namespace
}  // namespace dozizi::app
