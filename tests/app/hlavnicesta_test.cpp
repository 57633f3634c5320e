// The main road end to end: a generated exchange-standard folder imported into a new VUZ 98 store and
// exported again in the same edition gives the folder back, file by file and column by column.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/hlavnicesta_srovnani.h"
#include "app/importstandardu.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/exchange/exportstandard.h"
#include "forestunit/exchange/standardformat.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/exchange_export_testutil.h"
#include "forestunit/lesnicelek.h"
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
    {1998, TEdiceImportu::Standard98, ex::VydaniStandardu98, ex::UlozDoStandardu98},
    {2000, TEdiceImportu::Standard2000, ex::VydaniStandardu99, ex::UlozDoStandardu99},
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

    test::WriteExchangeFolder(FVstup, {.Stands = 40, .Edition = GetParam().Rok, .StandsPerCompartment = 6});
    test::WriteProgramCodeLists(FSession, FProgram.Path(), FVstup, GetParam().Vydani());
    // The national cadastral list, which names the areas in the data files, as the folder's list.
    {
      db::TTable ku(FSession);
      ku.SetTableName((FProgram / "ciselnik" / "KU6.DB").string());
      ku.FieldDefs = {{"Kod", db::TFieldType::Alpha, 10, 0}, {"POPIS", db::TFieldType::Alpha, 60, 0}};
      ku.CreateTable();
      ku.Open();
      for (const auto& r : ex::testutil::CtiCiselnik(FVstup / "cis_055.FST").Radky) {
        ku.Append();
        ku.FieldByName("Kod").SetAsString(r.at(0));
        ku.FieldByName("POPIS").SetAsString(ex::PrevodPismena(r.at(1)));
        ku.Post();
      }
      ku.Close();
    }

    test::WriteExportItemLists(FVstup, FProgram / "vuz.ini", FZud / "ZUD.INI");
  }
  void TearDown() override { stores::vuz::NastaveniOvr98() = {}; }

  void Importuj() {
    test::TScriptedUi ui;
    // The generated owners hold land under two kinds of ownership; the owners' table keeps one.
    ui.ExpectMessage("nebyli zapsáni").ExpectMessage("hotovo");
    forestunit::TLesniCelek celek(FSession);
    celek.infoEdit = forestunit::TInfoEdit::StavovyText;
    stores::vuz::TZdrojVUZ98 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
    const TVysledekImportu v = PrenesZeStandarduDoZdroje(GetParam().Import, celek, cil, FVstup.string());
    cil.Close();
    ASSERT_TRUE(v.Uspech) << v.Duvod;
  }

  fs::path Exportuj() {
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek(FSession);
    celek.SetAdrStandardIniFile(FProgram.Path().string() + "\\vuz.ini");
    const ex::TVysledekExportu v = GetParam().Export(celek);
    EXPECT_TRUE(v.Provedeno) << v.Zprava;
    return v.Adresar;
  }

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
      std::vector<std::string> jmena;
      for (const auto& b : ui.Choices()[0]) jmena.push_back(b.Name);
      EXPECT_EQ(jmena, (std::vector<std::string>{"ButNahradit", "ButPreskocit", "ButZastavit"}));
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

INSTANTIATE_TEST_SUITE_P(Edice, HlavniCesta, ::testing::ValuesIn(kEdice),
                         [](const auto& info) { return "Edice" + std::to_string(info.param.Rok); });

}  // namespace
}  // namespace dozizi::app
