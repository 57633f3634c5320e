// The main road end to end: a generated exchange-standard folder imported into a new VUZ 98 store and
// exported again in the same edition gives the folder back, file by file and column by column.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

INSTANTIATE_TEST_SUITE_P(Edice, HlavniCesta, ::testing::ValuesIn(kEdice),
                         [](const auto& info) { return "Edice" + std::to_string(info.param.Rok); });

}  // namespace
}  // namespace dozizi::app
