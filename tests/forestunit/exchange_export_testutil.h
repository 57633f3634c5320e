// exchange_export_testutil.h — the fixture of the export tests (the code-list fixture of the model tests
// with the item ini and the export folders), and the files read back through the exchange-standard
// readers.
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
#include "model/codes/kody_testutil.h"
#include "model/levels/urovne_testutil.h"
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
  return test::IniSection(jmeno, polozky);
}

// The unit header of the code-list fixture (compartment 7, subcompartment a, stand 1, stand group 1,
// a code-list holder over the temporary program folder), with the item ini beside the program, the
// ZUD folder of the export list and a data folder for the export.
class ExportTest : public model::test::TCiselnikTest {
 protected:
  void SetUp() override {
    TCiselnikTest::SetUp();
    fs::create_directories(Zud());
    fs::create_directories(Data());
  }

  fs::path Program() const { return FSlozka.Path(); }
  fs::path Zud() const { return FSlozka / "zud"; }
  fs::path Data() const { return FSlozka / "data"; }
  std::string VuzIni() const { return Program().string() + "\\vuz.ini"; }

  // The item ini beside the program (file lists) and the export list in ZUD.INI.
  void ZapisIni(const std::string& soubor, const std::string& obsah) const { test::WriteBytes(Program() / soubor, obsah); }
  void ZapisExportniSeznam(const fs::path& soubor, const std::vector<std::string>& polozky) const {
    test::WriteBytes(soubor, Sekce("PolozkyStandardu_ExportDoStandardu", polozky));
  }
};

// A header builder with an allowed cut.
inline void Hlavicka(model::TLHC& lhc, const std::string& etatTo = "5000") {
  lhc.SetPropertyStringByName("LHC_KOD", "4711");
  lhc.SetPropertyStringByName("LHC_NAZ", "Černá hora");
  lhc.SetPropertyStringByName("ETAT_TO", etatTo);
}

}  // namespace dozizi::forestunit::exchange::testutil
