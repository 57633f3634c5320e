// exchange_export_testutil.h — the fixture of the export tests: forest classes registered, a fresh
// program folder with the item ini, a code-list holder over its ciselnik folder, a header, small
// compartment builders, and the files read back through the exchange-standard readers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ciselnik.h"
#include "forestunit/exchange/prenasecciselnik.h"
#include "forestunit/exchange/prenasecdata.h"
#include "forestunit/exchange/standardformat.h"
#include "framework/stringlistelement.h"
#include "model/levels/urovne.h"
#include "model/levels/urovne_testutil.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/exchangefolder.h"
#include "support/generatedstore.h"
#include "support/testfolder.h"

namespace dozizi::forestunit::exchange::testutil {

namespace fs = std::filesystem;

// One data row read back: column name (upper case) → value as read (stored letter codes kept).
using TRadek = std::map<std::string, std::string>;

struct TDataSoubor {
  std::vector<std::string> Sloupce;   // as the header names them
  int PocetHlavicky = 0;              // the row count of the header
  std::vector<TRadek> Radky;
};

inline TDataSoubor CtiData(const fs::path& path) {
  TDataSoubor out;
  TPrenasecZeStandarduData r(path);
  out.PocetHlavicky = r.GetPocetDatovychRadku();
  framework::TStringListElement* nosic = r.GetNosicHlavicka();
  for (int i = 0; i < nosic->GetCount(); ++i) out.Sloupce.push_back(nosic->GetNameAtIndex(i));
  for (;;) {
    r.NactiRadek();
    if (r.Konec()) break;
    TRadek radek;
    for (int i = 0; i < nosic->GetCount(); ++i) radek[nosic->GetNameAtIndex(i)] = nosic->GetString(i);
    out.Radky.push_back(std::move(radek));
  }
  EXPECT_TRUE(r.Vady().empty()) << path << ": " << (r.Vady().empty() ? "" : r.Vady().front());
  return out;
}

struct TCiselnikSoubor {
  std::string Jmeno;
  bool Platny = false;
  int Sloupcu = 0;
  int PocetHlavicky = 0;   // the row count line
  std::vector<std::vector<std::string>> Radky;
};

inline TCiselnikSoubor CtiCiselnik(const fs::path& path) {
  TCiselnikSoubor out;
  TPrenasecZeStandarduCiselnik r(path);
  out.Jmeno = r.GetJmenoCiselniku();
  out.Sloupcu = r.GetPocetHodnotHlavicky();
  out.Platny = r.Platny();
  out.PocetHlavicky = r.GetPocetDatovychRadku();
  framework::TStringListElement* nosic = r.GetNosicHlavicka();
  for (;;) {
    r.NactiRadek();
    if (r.Konec()) break;
    std::vector<std::string> radek;
    for (int i = 0; i < nosic->GetCount(); ++i) radek.push_back(nosic->GetString(i));
    out.Radky.push_back(std::move(radek));
  }
  return out;
}

// The lines of a file (CR LF ends a line), as bytes.
inline std::vector<std::string> Radky(const fs::path& path) {
  const std::string bytes = test::ReadBytes(path);
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') {
      out.push_back(bytes.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  }
  EXPECT_EQ(start, bytes.size()) << path << " does not end with CR LF";
  return out;
}

// An ini section whose values are the items, keys 1, 2, …
inline std::string Sekce(const std::string& jmeno, const std::vector<std::string>& polozky) {
  std::string s = "[" + jmeno + "]\r\n";
  for (std::size_t i = 0; i < polozky.size(); ++i) s += std::to_string(i + 1) + "=" + polozky[i] + "\r\n";
  return s;
}

class ExportTest : public model::test::TUrovneTest {
 protected:
  void SetUp() override {
    TUrovneTest::SetUp();
    FFolder = std::make_unique<test::TTestFolder>();
    FCiselnik = std::make_unique<common::tciselnik>(FSession);
    FLhc = std::make_unique<model::TLHC>();
    fs::create_directories(Zud());
    fs::create_directories(Data());
  }
  void TearDown() override {
    FLhc.reset();
    FCiselnik.reset();
    FFolder.reset();
    TUrovneTest::TearDown();
  }

  fs::path Program() const { return FFolder->Path(); }
  fs::path Zud() const { return *FFolder / "zud"; }
  fs::path Data() const { return *FFolder / "data"; }
  std::string VuzIni() const { return Program().string() + "\\vuz.ini"; }

  // The item ini beside the program (file lists) and the export list in ZUD.INI.
  void ZapisIni(const std::string& soubor, const std::string& obsah) const { test::WriteBytes(Program() / soubor, obsah); }
  void ZapisExportniSeznam(const fs::path& soubor, const std::vector<std::string>& polozky) const {
    test::WriteBytes(soubor, Sekce("PolozkyStandardu_ExportDoStandardu", polozky));
  }

  // A code list of the ciselnik folder with text fields and rows of texts.
  void Ciselnik(const std::string& soubor, const std::vector<std::string>& pole,
                const std::vector<std::vector<std::string>>& radky) {
    const fs::path p = *FFolder / "ciselnik" / soubor;
    fs::create_directories(p.parent_path());
    db::TTable t(FSession);
    t.SetTableName(p.string());
    for (const std::string& f : pole) t.FieldDefs.push_back(db::TFieldDef{f, db::TFieldType::Alpha, 40});
    t.PrimaryKeyFields = 0;
    t.CreateTable();
    t.Open();
    for (const auto& r : radky) {
      t.Append();
      for (std::size_t i = 0; i < r.size(); ++i) t.Fields(static_cast<int>(i)).SetValue(db::TValue{r[i]});
      t.Post();
    }
    t.Close();
  }

  std::unique_ptr<test::TTestFolder> FFolder;
  db::TSession FSession;
  std::unique_ptr<common::tciselnik> FCiselnik;
  std::unique_ptr<model::TLHC> FLhc;
};

// A header builder with an allowed cut.
inline void Hlavicka(model::TLHC& lhc, const std::string& etatTo = "5000") {
  lhc.SetPropertyStringByName("LHC_KOD", "4711");
  lhc.SetPropertyStringByName("LHC_NAZ", "Černá hora");
  lhc.SetPropertyStringByName("ETAT_TO", etatTo);
}

}  // namespace dozizi::forestunit::exchange::testutil
