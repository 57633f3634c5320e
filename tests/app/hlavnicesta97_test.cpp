// The main road of the VUZ 97 store end to end: a generated folder of the 1997 edition imported into a
// new VUZ 97 store (board row 7) and exported again (row 3) gives the folder back, file by file and
// column by column, but for what VUZ 97 does not hold; the 1998 edition (row 26) from the same store.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/hlavnicesta_srovnani.h"
#include "common/ciselnik.h"
#include "common/databaseclass.h"
#include "passes/importstandardu.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/exchange/standardformat.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/exchange_export_testutil.h"
#include "forestunit/lesnicelek.h"
#include "platform/db/restructure.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/ovr97.h"
#include "stores/vuz/schema97.h"
#include "stores/vuz/vuz98_support.h"
#include "stores/vuz/zdroj97.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
namespace ex = forestunit::exchange;

// Columns of the data files that the road does not carry, each with its reason.
const std::map<std::string, const char*> kNeprenasene97 = {
    {"TVYB_P", "VUZ 97 has no column for selection felling"},
    {"TVYB_NAL", "VUZ 97 has no column for selection felling"},
    {"DR_TVYB", "VUZ 97 has no column for selection felling"},
    {"DR_ZAS_TAB", "the tabled volume is computed again on import"},
    {"PROC_HS", "VUZ 97 keeps no share of the management set"},
    {"HMOT", "computed by the export's getter"},
    {"BON_R", "computed by the export's getter"},
    {"TO_ZPUSOB", "VUZ 97 has no felling-method column"},
    {"KAT_PAR_KOD", "VUZ 97 has no parcel category"},
    {"BZL_DRUH", "VUZ 97 keeps the land use in Vyuziti, two characters"},
    {"JP_DRUH", "VUZ 97 keeps the land use in Vyuziti, two characters"},
    {"ETAT", "the VUZ 97 header writes ETAT but its reader never reads it back"},
    {"LHP_LIC", "the VUZ 97 header (LHC.DB) has no such column"},
    {"MVYCH_DO40", "the VUZ 97 header (LHC.DB) has no such column"},
    {"TEZ_PROC", "the VUZ 97 header (LHC.DB) has no such column"},
    {"OLH", "VUZ 97 keeps the stand's manager in three characters (POROST.OLH A 3)"},
};

// Code lists that do not come back, each with its reason.
const std::map<std::string, const char*> kNeprenaseneSeznamy97 = {
    {"cis_054.FST", "the 1997 edition names none of its unit lists, so the import cannot tell the managers' "
                    "list (it looks for the name \"OLH\"); the empty store exports an empty list"},
    {"cis_055.FST", "the 1997 edition heads its lists with Czech texts, which the import does not read as "
                    "columns; the cadastres are not imported and the store exports an empty list"},
};

class HlavniCesta97 : public ::testing::Test {
 protected:
  void SetUp() override {
    stores::vuz::NastaveniOvr() = {};
    ui::ClearStopRequest();
    fs::create_directories(FData);
    fs::create_directories(FProgram / "CISELNIK");
    test::WriteDecisionTypes(FSession, FProgram.Path());
    stores::vuz::ZalozPrazdnouSadu97(FSession, FData, FZud);
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + FData.string());
    ini.WriteString("DATABASE", "MANAGER", "NE");
    ini.Save();
    test::WriteExchangeFolder(FVstup, {.Stands = 30, .Edition = 1997, .StandsPerCompartment = 6});
    // The code lists and the national cadastral list, which names the areas in the data files.
    test::WriteProgramCodeListsAndCadastres(FSession, FProgram.Path(), FVstup, ex::VydaniStandardu97());
    test::WriteExportItemLists(FVstup, FProgram / "vuz.ini", FZud / "ZUD.INI");
    // Row 26 writes the 1998 edition with its header file, which a 1997 folder does not have: the
    // header's item list comes from a 1998 folder of the same generator.
    const fs::path vzor98 = FProgram / "vzor98";
    test::WriteExchangeFolder(vzor98, {.Stands = 6, .Edition = 1998, .StandsPerCompartment = 6});
    test::WriteExportItemLists(vzor98, vzor98 / "vuz.ini", vzor98 / "ZUD.INI");
    const std::string seznamy98 = test::ReadBytes(vzor98 / "vuz.ini");
    const std::size_t od = seznamy98.find("[PolozkyStandarduLHC_FST]");
    ASSERT_NE(od, std::string::npos);
    test::WriteBytes(FProgram / "vuz.ini", test::ReadBytes(FProgram / "vuz.ini") +
                                               seznamy98.substr(od, seznamy98.find("\n[", od) - od + 1));
  }

  void Importuj() {
    test::TScriptedUi ui;
    forestunit::TLesniCelek celek(FSession);
    stores::vuz::TZdrojVUZ97 cil(celek.Session(), stores::TRezimOtevreni::Zapis);
    const TVysledekImportu v = PrenesZeStandarduDoZdroje(TEdiceImportu::Standard97, celek, cil, FVstup.string());
    cil.Close();
    ASSERT_TRUE(v.Uspech) << v.Duvod;
  }

  fs::path Exportuj(ex::TVysledekExportu (*exportuj)(forestunit::TLesniCelek&)) {
    return hlavnicesta::ExportujCelek(FSession, FProgram.Path(), exportuj);
  }

  test::TTestFolder FProgram;
  db::TSession FSession;
  fs::path FData = FProgram / "LES" / "zdroj";
  fs::path FZud = FProgram / "LES" / "ZUD";
  fs::path FVstup = FProgram / "vstup";
};

void SrovnejData97(const fs::path& vstup, const fs::path& vystup) {
  const auto a = ex::testutil::CtiData(vstup);
  const auto b = ex::testutil::CtiData(vystup);
  EXPECT_EQ(a.PocetHlavicky, b.PocetHlavicky);
  ASSERT_EQ(a.Radky.size(), b.Radky.size());
  std::map<std::string, int> rozdily;
  for (std::size_t r = 0; r < a.Radky.size(); ++r) {
    for (const auto& [sloupec, hodnota] : a.Radky[r]) {
      if (kNeprenasene97.count(sloupec)) continue;
      const auto it = b.Radky[r].find(sloupec);
      const std::string jina = it == b.Radky[r].end() ? "<none>" : it->second;
      if (jina != hodnota && rozdily[sloupec]++ == 0)
        ADD_FAILURE() << "row " << r + 1 << " column " << sloupec << ": \"" << hodnota << "\" became \"" << jina << "\"";
    }
  }
}

TEST_F(HlavniCesta97, ExportOfTheImportedFolderGivesTheFolderBack) {
  Importuj();
  if (HasFatalFailure()) return;
  // Every table of the store and of its ZUD folder reads the same through an independent reader.
  for (const fs::path& slozka : {FData, FZud})
    for (const auto& e : fs::directory_iterator(slozka))
      if (e.is_regular_file() && sys::SameTextAscii(e.path().extension().string(), ".DB"))
        stores::vuz::test::SrovnejSPxlib(FSession, e.path());

  const fs::path vystup = Exportuj(ex::UlozDoStandardu);
  ASSERT_FALSE(vystup.empty());
  std::set<std::string> vstupni, vystupni;
  for (const auto& e : fs::directory_iterator(FVstup)) vstupni.insert(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(vystup)) vystupni.insert(e.path().filename().string());
  EXPECT_EQ(vstupni, vystupni);
  for (const std::string& soubor : vstupni) {
    SCOPED_TRACE(soubor);
    const fs::path a = FVstup / soubor, b = vystup / soubor;
    if (!fs::exists(b) || soubor == "KATALOG.FST") continue;
    if (kNeprenaseneSeznamy97.count(soubor)) continue;
    if (soubor.rfind("cis_", 0) == 0) {
      EXPECT_EQ(ex::testutil::Radky(a), ex::testutil::Radky(b));
    } else if (soubor == "MAJ.FST") {
      // VUZ 97 keeps other land under the compartment, and it comes back under the first stand of its
      // owner: the export meets the owners' cadastral areas in another order. The rows are the same.
      auto ra = ex::testutil::Radky(a), rb = ex::testutil::Radky(b);
      std::sort(ra.begin(), ra.end());
      std::sort(rb.begin(), rb.end());
      EXPECT_EQ(ra, rb);
    } else {
      SrovnejData97(a, b);
    }
  }
  // The catalogue: no year line in either, the same files in the same order; only dates and the sizes
  // of the files that differ by the exceptions above may differ.
  const auto ka = ex::testutil::Radky(FVstup / "KATALOG.FST"), kb = ex::testutil::Radky(vystup / "KATALOG.FST");
  ASSERT_EQ(ka.size(), kb.size());
  ASSERT_GE(ka.size(), 2u);
  EXPECT_EQ(ka[0], ",");
  EXPECT_EQ(ka[0], kb[0]);
  EXPECT_EQ(ka[1], kb[1]);
  for (std::size_t i = 2; i < ka.size(); ++i) EXPECT_EQ(ka[i].substr(0, ka[i].find(',')), kb[i].substr(0, kb[i].find(',')));

  // Row 26: the 1998 edition from the same store, with its header file and named lists, the same data
  // rows and no OST.FST.
  // The 1998 edition writes some lists from columns the 1997 edition does not (Imise.db's KOD_ST,
  // Kategori.db's KATEGOR), which a settings folder holds; the lists made for the 1997 edition have only
  // that edition's columns, and a list without a column the export writes is refused: they get them.
  {
    std::map<std::string, std::vector<db::TAlteration>> doplnit;
    {
      common::tciselnik ciselnik(FSession);
      for (const ex::TCiselnikStandardu& c : ex::VydaniStandardu98().Ciselniky) {
        common::TDatabaseClass* trida = c.Trida ? c.Trida(ciselnik) : nullptr;
        db::TTable* t = nullptr;
        for (int i = 0; trida != nullptr && i < common::tciselnik::kFileSlotCount; ++i) {
          db::TTable* x = ciselnik.Tabulka(static_cast<common::tciselnik::TSlot>(i));
          if (x != nullptr && x->TableName() == trida->GetDataSource()) t = x;
        }
        for (const ex::TSloupecCiselniku& s : c.Sloupce)
          if (t != nullptr && t->FindField(s.Pole) == nullptr)
            doplnit[t->TableName()].push_back(
                {db::TAlteration::TKind::Add, db::TFieldDef{s.Pole, db::TFieldType::Alpha, 40, 0}});
      }
    }
    for (const auto& [tabulka, sloupce] : doplnit) db::RestructureTable(FSession, tabulka, sloupce);
  }
  const fs::path vystup98 = Exportuj(ex::UlozDoStandarduVUz97doISHUL98);
  ASSERT_FALSE(vystup98.empty());
  EXPECT_TRUE(fs::exists(vystup98 / "LHC.FST"));
  EXPECT_FALSE(fs::exists(vystup98 / "OST.FST"));
  EXPECT_EQ(ex::testutil::Radky(vystup98 / "KATALOG.FST").at(0), "1999");
  EXPECT_EQ(ex::testutil::Radky(vystup98 / "cis_051.FST").at(0), "HS");
  for (const char* soubor : {"PP.FST", "BZL.FST", "JP.FST"}) {
    SCOPED_TRACE(soubor);
    const auto a = ex::testutil::CtiData(FVstup / soubor), b = ex::testutil::CtiData(vystup98 / soubor);
    ASSERT_EQ(a.Radky.size(), b.Radky.size());
    for (std::size_t r = 0; r < a.Radky.size(); ++r)
      for (const char* sloupec : {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ZAST", "BZL", "JP"})
        if (a.Radky[r].count(sloupec)) {
          EXPECT_EQ(a.Radky[r].at(sloupec), b.Radky[r].at(sloupec)) << sloupec;
        }
  }
}

}  // namespace
}  // namespace dozizi::app
