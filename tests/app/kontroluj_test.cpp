// kontroluj_test.cpp — the main window's cross-check through its hidden board rows, on an IDC SQLite
// file named by the settings: the source chosen through the seam, the two difference tables shown in
// grid windows with their captions and places, and the ways the check ends without windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/deska.h"
#include "app/hlavniokno.h"
#include "platform/db/sqldatabase.h"
#include "platform/sys/inifile.h"
#include "stores/sql/kontrolaidc.h"
#include "support/exchangefolder.h"
#include "support/lhp160unit.h"
#include "support/scripted_ui.h"
#include "support/sqlstores.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
using stores::sql::TRadekKontroly;

// A storey row of the check without its running number: what the difference tables must hold.
struct TRadekBezId {
  std::int64_t ODD;
  std::string DIL, POR, PSK, ETAZ, DR_ZKR;
  bool operator==(const TRadekBezId&) const = default;
};
std::vector<TRadekBezId> BezId(const std::vector<TRadekKontroly>& radky) {
  std::vector<TRadekBezId> out;
  for (const TRadekKontroly& r : radky) out.push_back({r.ODD, r.DIL, r.POR, r.PSK, r.ETAZ, r.DR_ZKR});
  return out;
}

class KontrolaIDC : public ::testing::Test {
 protected:
  void SetUp() override {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    test::VytvorSchemaIDC(d);
    sys::TIniFile ini(FProgram / "Databaze.ini");
    ini.WriteString("Aliasy", "LHP", "SQLITE:" + FIdc.string());
    ini.Save();
  }
  // One unit `kod`/`id`: storey (odd)a a, group `psk`, storey `etaz`, with the species given (none: a
  // storey without species).
  void Etaz(std::int64_t kod, std::int64_t id, std::int64_t odd, const std::string& psk, const std::string& etaz,
            const std::vector<std::string>& dreviny) {
    db::TSqlDatabase d;
    d.Connect({db::TSqlAlias::TKind::Sqlite, FIdc.string()});
    const db::TValue k(kod), i(id), o(odd);
    if (d.Query("select count(*) as N from LHC where LHC_KOD = ? and LHC_KOD_ID = ?", {k, i}).AsInteger(0, "N") == 0)
      d.Execute("insert into LHC (LHC_KOD, LHC_KOD_ID, LHC_NAZ) values (?, ?, 'Křtiny')", {k, i});
    d.Execute("insert into ETAZ (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ) values (?, ?, ?, 1, 'a', 'a', ?, ?)",
              {k, i, o, db::TValue(psk), db::TValue(etaz)});
    for (const std::string& dr : dreviny)
      d.Execute("insert into DREVINA (LHC_KOD, LHC_KOD_ID, ODD, ODD_ID, DIL, POR, PSK, ETAZ, DR_ZKR) "
                "values (?, ?, ?, 1, 'a', 'a', ?, ?, ?)",
                {k, i, o, db::TValue(psk), db::TValue(etaz), db::TValue(dr)});
  }

  test::TTestFolder FProgram;
  fs::path FIdc = FProgram / "idc.sqlite";
  std::vector<TMrizkaKontroly> FOkna;
};

const std::vector<std::string> kSloupcePP = {"LHC_KOD", "ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"};

TEST_F(KontrolaIDC, ExchangeCheckShowsTheRowsEachSideLacksInTwoWindows) {
  // SM and a storey without species on both sides, BK only in IDC, DB only in the exchange folder.
  Etaz(620, 0, 12, "1a", "1", {"SM", "BK"});
  Etaz(620, 0, 12, "1a", "2", {});
  const fs::path vstup = FProgram / "vstup";
  fs::create_directories(vstup);
  test::WriteBytes(vstup / "PP.FST", test::ExchangeDataFile(kSloupcePP, {{"620", "12", "a", "a", "1 a", "1", "SM"},
                                                                         {"620", "12", "a", "a", "1a", "2", ""},
                                                                         {"620", "12", "a", "a", "1a", "1", "DB"}}));
  test::TScriptedUi script;
  script.ExpectFolder("IS HÚL", vstup.string());
  THlavniOkno okno;
  okno.ZobrazMrizku = [this](const TMrizkaKontroly& m) { FOkna.push_back(m); };
  EXPECT_FALSE(okno.Deska().JePovolen("ButKont") && RadekDesky("ButKont")->Zobrazen);
  EXPECT_EQ(okno.Deska().Spust("ButKont"), TDeska::TBeh::Provedeno);
  EXPECT_TRUE(script.AllAnswered());

  ASSERT_EQ(FOkna.size(), 2u);
  EXPECT_EQ(FOkna[0].Titulek, "Zobrazené řádky jsou v IS HÚL, ale nejsou v IDC");
  EXPECT_TRUE(FOkna[0].NaPozici);
  EXPECT_EQ(FOkna[0].Left, 170);
  EXPECT_EQ(FOkna[0].Top, 170);
  EXPECT_EQ(FOkna[0].Tabulka, FProgram / "NeniVIdc.DB");
  EXPECT_EQ(FOkna[1].Titulek, "Zobrazené řádky jsou v IDC, ale nejsou v IS HÚL");
  EXPECT_FALSE(FOkna[1].NaPozici);
  EXPECT_EQ(BezId(stores::sql::CtiTabulkuKontroly(FOkna[0].Tabulka)),
            (std::vector<TRadekBezId>{{12, "a", "a", "1a", "1", "DB"}}));
  EXPECT_EQ(BezId(stores::sql::CtiTabulkuKontroly(FOkna[1].Tabulka)),
            (std::vector<TRadekBezId>{{12, "a", "a", "1a", "1", "BK"}}));
}

TEST_F(KontrolaIDC, LhpCheckTakesTheFilesInTheirOrderAndCountsRowsInEachFromOne) {
  // D2..D5 of the first record name the unit 620151.
  Etaz(620151, 1, 7, "1", "1", {"SM"});
  Etaz(620151, 1, 9, "1", "1", {});
  const fs::path vstup = FProgram / "vstup";
  fs::create_directories(vstup);
  const std::string prvni = (vstup / "1.01V").string(), druhy = (vstup / "2.01V").string();
  test::WriteBytes(prvni, test::Lhp160Line({{2, "6"}, {3, "20"}, {4, "15"}, {5, "1"}, {7, "  7"}, {8, "a"}, {16, "1"},
                                            {18, " 40"}, {23, "SM"}}) +
                              "\r\n" +
                              test::Lhp160Line({{7, "  7"}, {8, "a"}, {16, "1"}, {18, " 60"}, {23, "BK"}}) + "\r\n");
  test::WriteBytes(druhy, test::Lhp160Line({{7, "  8"}, {8, "a"}, {16, "1"}, {18, "100"}, {23, "DB"}}) + "\r\n");
  test::TScriptedUi script;
  script.ExpectSourceFiles("soubor starých dat LHP", {prvni, druhy});
  THlavniOkno okno;
  okno.ZobrazMrizku = [this](const TMrizkaKontroly& m) { FOkna.push_back(m); };
  EXPECT_EQ(okno.Deska().Spust("Button5"), TDeska::TBeh::Provedeno);
  EXPECT_TRUE(script.AllAnswered());
  ASSERT_EQ(FOkna.size(), 2u);
  EXPECT_EQ(FOkna[0].Titulek, "Zobrazené řádky jsou ve starém LHP, ale nejsou v IDC");
  EXPECT_EQ(FOkna[1].Titulek, "Zobrazené řádky jsou v IDC, ale nejsou ve starém LHP");
  // BK is the second row of the first file, DB the first row of the second.
  const std::vector<TRadekKontroly> neniVIdc = stores::sql::CtiTabulkuKontroly(FOkna[0].Tabulka);
  EXPECT_EQ(neniVIdc, (std::vector<TRadekKontroly>{{7, "a", "a", "1", "1", "BK", 2}, {8, "a", "a", "1", "1", "DB", 1}}));
  EXPECT_EQ(BezId(stores::sql::CtiTabulkuKontroly(FOkna[1].Tabulka)),
            (std::vector<TRadekBezId>{{9, "a", "a", "1", "1", ""}}));
  // The folder of the files is remembered for the next check.
  EXPECT_EQ(sys::TIniFile(FProgram / "xjq.ini").ReadString("DATABASE", "Stara_Veta_LHP", ""), vstup.string());
}

TEST_F(KontrolaIDC, ACheckThatCannotRunShowsNoWindowAndEndsAsNotDone) {
  Etaz(620, 0, 12, "1a", "1", {"SM"});
  const fs::path vstup = FProgram / "vstup";
  fs::create_directories(vstup);
  test::WriteBytes(vstup / "PP.FST", test::ExchangeDataFile(kSloupcePP, {{"620", "12", "a", "a", "1a", "1", "SM"},
                                                                         {"620", "1x", "a", "a", "1a", "1", "BK"}}));
  THlavniOkno okno;
  okno.ZobrazMrizku = [this](const TMrizkaKontroly& m) { FOkna.push_back(m); };
  std::vector<std::string> konce;
  okno.Deska().NastavVystup([&](const std::string& text, TZpusobTextu) { konce.push_back(text); });
  test::TScriptedUi script;
  // A letter in an ODD names the file and the row.
  script.ExpectFolder("IS HÚL", vstup.string());
  script.ExpectMessage("řádek 2: ODD \"1x\" není číslo.");
  EXPECT_EQ(okno.Deska().Spust("ButKont"), TDeska::TBeh::Selhalo);
  // A cancelled folder, a cancelled file choice, a unit IDC does not hold.
  script.ExpectFolder("IS HÚL", std::nullopt);
  EXPECT_EQ(okno.Deska().Spust("ButKont"), TDeska::TBeh::Selhalo);
  script.ExpectFile("soubor starých dat LHP", std::nullopt);
  EXPECT_EQ(okno.Deska().Spust("Button5"), TDeska::TBeh::Selhalo);
  test::WriteBytes(vstup / "PP.FST", test::ExchangeDataFile(kSloupcePP, {{"621", "12", "a", "a", "1a", "1", "SM"}}));
  script.ExpectFolder("IS HÚL", vstup.string());
  script.ExpectMessage("hledam lhc :621");
  EXPECT_EQ(okno.Deska().Spust("ButKont"), TDeska::TBeh::Selhalo);
  EXPECT_TRUE(script.AllAnswered());
  EXPECT_TRUE(FOkna.empty());
  ASSERT_EQ(konce.size(), 4u);
  for (const std::string& k : konce) EXPECT_EQ(k.rfind("Operace neproběhla do konce.", 0), 0u) << k;
}

}  // namespace
}  // namespace dozizi::app
