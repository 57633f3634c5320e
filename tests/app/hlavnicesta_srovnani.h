// hlavnicesta_srovnani.h — the check of the main road: a folder exported from a VUZ 98 store that an
// exchange-standard folder was imported into gives the folder back, file by file and column by column,
// but for what the road does not carry. Shared by the tests that take the road through the drivers and
// through the main window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "forestunit/exchange/exportcelku.h"
#include "forestunit/exchange/ulozdostandardu.h"
#include "forestunit/exchange_export_testutil.h"
#include "forestunit/lesnicelek.h"
#include "model/levels/nastaveni.h"
#include "passes/exportstandardu.h"
#include "platform/db/session.h"
#include "support/exchangefolder.h"
#include "support/scripted_ui.h"

namespace dozizi::app::hlavnicesta {

namespace fs = std::filesystem;
namespace ex = forestunit::exchange;
using ex::testutil::CtiData;

// The 1998 and 2000 exports as the commands run them (passes/exportstandardu.h): the edition-2000
// export takes the store's data as VUZ 99 and writes the volumes under bark.
inline ex::TVysledekExportu Export98(forestunit::TLesniCelek& c) {
  return ExportujCelekDoStandardu(c, TEdiceExportu::Standard98, "vuz.ini");
}
inline ex::TVysledekExportu Export2000(forestunit::TLesniCelek& c) {
  return ExportujCelekDoStandardu(c, TEdiceExportu::Standard2000, "vuz.ini");
}

// Exports a forest unit opened afresh in the session, with the item lists of the program folder's
// vuz.ini and no question expected; the export must succeed and leave the debarking switch off. The
// folder it wrote.
inline fs::path ExportujCelek(db::TSession& session, const fs::path& program,
                              ex::TVysledekExportu (*exportuj)(forestunit::TLesniCelek&)) {
  dozizi::test::TScriptedUi ui;
  forestunit::TLesniCelek celek(session);
  celek.SetAdrStandardIniFile(program.string() + "\\vuz.ini");
  const ex::TVysledekExportu v = exportuj(celek);
  EXPECT_FALSE(model::NastaveniModelu().OdkorneneObjemy);
  EXPECT_TRUE(v.Provedeno) << v.Zprava;
  return v.Adresar;
}

// The parcel parts of the parcel files: a VUZ 98 store keeps none, and the export gives every stand
// group, non-forest and other-land element a new empty part.
inline const std::set<std::string> kCastiParcel = {"PAR_SKU_KN", "PAR_CIS", "PAR_POD", "PAR_DIL", "CP_P0",
                                                   "CP_CAST",    "PAR_P0",  "PAR_V",   "DRUH_POZ"};

// Columns whose values the road does not carry: VUZ 98 has no column for the first five, the tabled
// volume is computed again on import, and the export's getters compute the last three.
inline const std::set<std::string> kNeprenasene = {"TVYB_P",     "TVYB_NAL", "DR_TVYB", "M_TEZ_PROC", "ODVOZ_TEZ",
                                                   "DR_ZAS_TAB", "PROC_HS",  "HMOT",    "BON_R"};

// A data file: the same columns, the same header count and rows, every column compared by name.
inline void SrovnejData(const fs::path& vstup, const fs::path& vystup, bool castiParcel) {
  const auto a = CtiData(vstup);
  const auto b = CtiData(vystup);
  EXPECT_EQ(std::set<std::string>(a.Sloupce.begin(), a.Sloupce.end()),
            std::set<std::string>(b.Sloupce.begin(), b.Sloupce.end()));
  EXPECT_EQ(a.PocetHlavicky, b.PocetHlavicky);
  ASSERT_EQ(a.Radky.size(), b.Radky.size());
  std::map<std::string, int> rozdily;   // column → rows that differ, each reported once
  for (std::size_t r = 0; r < a.Radky.size(); ++r) {
    for (const auto& [sloupec, hodnota] : a.Radky[r]) {
      if (kNeprenasene.count(sloupec) || (castiParcel && kCastiParcel.count(sloupec)))
        continue;
      const auto it = b.Radky[r].find(sloupec);
      const std::string jina = it == b.Radky[r].end() ? "<none>" : it->second;
      if (jina != hodnota && rozdily[sloupec]++ == 0)
        ADD_FAILURE() << "row " << r + 1 << " column " << sloupec << ": \"" << hodnota << "\" became \"" << jina << "\"";
    }
  }
}

// The catalogue: the same year line and files; a file that compares equal keeps its size; dates differ.
inline void SrovnejKatalog(const fs::path& vstup, const fs::path& vystup, const std::set<std::string>& jine) {
  const auto a = ex::testutil::Radky(vstup / "KATALOG.FST");
  const auto b = ex::testutil::Radky(vystup / "KATALOG.FST");
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GE(a.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(a[i], b[i]);
  for (std::size_t i = 3; i < a.size(); ++i) {
    const auto ca = a[i].find(','), cb = b[i].find(',');
    const std::string jmeno = a[i].substr(0, ca);
    EXPECT_EQ(jmeno, b[i].substr(0, cb));
    if (jine.count(jmeno)) continue;
    EXPECT_EQ(a[i].substr(ca, a[i].rfind(',') - ca), b[i].substr(cb, b[i].rfind(',') - cb)) << jmeno;
  }
}

// The exported folder against the imported one: the same files; code lists row for row; data files
// column by column; the catalogue as SrovnejKatalog says.
inline void SrovnejVystupSeVstupem(const fs::path& vstup, const fs::path& vystup) {
  std::set<std::string> vstupni, vystupni, jine;
  for (const auto& e : fs::directory_iterator(vstup)) vstupni.insert(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(vystup)) vystupni.insert(e.path().filename().string());
  EXPECT_EQ(vstupni, vystupni);

  for (const std::string& soubor : vstupni) {
    SCOPED_TRACE(soubor);
    const fs::path a = vstup / soubor, b = vystup / soubor;
    if (!fs::exists(b) || soubor == "KATALOG.FST") continue;
    const auto ra = ex::testutil::Radky(a), rb = ex::testutil::Radky(b);
    if (test::ReadBytes(a) != test::ReadBytes(b)) jine.insert(soubor);
    if (soubor == "OST.FST") {
      // The import reads no other land: the export writes the columns and no row.
      const auto o = CtiData(b);
      EXPECT_EQ(o.Sloupce, CtiData(a).Sloupce);
      EXPECT_EQ(o.PocetHlavicky, 0);
      EXPECT_TRUE(o.Radky.empty());
      continue;
    }
    EXPECT_EQ(ra.size(), rb.size());
    // The owners and the code lists, "&"-joined lists and names with "&" included, come back byte for byte.
    if (soubor == "MAJ.FST" || soubor.rfind("cis_", 0) == 0) {
      EXPECT_EQ(test::ReadBytes(a), test::ReadBytes(b));
    } else {
      SrovnejData(a, b, soubor == "CPP.FST" || soubor == "CPB.FST" || soubor == "CPJ.FST");
    }
  }
  SrovnejKatalog(vstup, vystup, jine);
}

}  // namespace dozizi::app::hlavnicesta
