// Tests of the forest unit's export from its VUZ 98 store (the store's own tables, no compartment rows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "forestunit/exchange/exportcelku.h"
#include "forestunit/exchange_export_testutil.h"
#include "forestunit/lesnicelek.h"
#include "model/codelists/ciselrovez.h"
#include "model/codelists/zudwin.h"
#include "platform/sys/inifile.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "stores/vuz/oddeleni98.h"
#include "support/generatedstore.h"
#include "support/scripted_ui.h"

namespace dozizi::forestunit::exchange {
namespace {

namespace fs = std::filesystem;
using testutil::CtiCiselnik;
using testutil::CtiData;

// Gives each test its own empty VUZ 98 store under the temporary folder, an xjq.ini that points
// the export at it, and the item lists the export reads. Tests fill the store through Hlavicka
// first and then export it through a fresh TLesniCelek.
class ExchangeExportVuz98 : public testutil::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    FData = FSlozka / "LES" / "zdroj";
    FZud = FSlozka / "LES" / "ZUD";
    // These settings outlive a test, because the call hands out one shared object. They are reset
    // here and again in TearDown, so no test starts from or leaves behind another's values.
    stores::vuz::NastaveniOvr98() = {};
    common::ForgetAnswersForAll();
    sys::TIniFile ini(Program() / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + FData.string());
    // With NE the exports run without a scripted folder question; the cancelled-question test
    // switches this to ANO to get one.
    ini.WriteString("DATABASE", "MANAGER", "NE");
    ini.Save();
    fs::create_directories(FData);
    stores::vuz::ZalozPrazdnouSadu98(FSession, FData, FZud);
    std::string polozky;
    // One section per data file goes into a single vuz.ini, each with the same five items.
    for (TDatovySoubor s : {TDatovySoubor::LHC, TDatovySoubor::PP, TDatovySoubor::BZL, TDatovySoubor::JP,
                            TDatovySoubor::OST, TDatovySoubor::CPP, TDatovySoubor::CPB, TDatovySoubor::CPJ})
      polozky += testutil::Sekce(SekceSeznamuSouboru(s), {"LHC_KOD", "LHC_NAZ", "ETAT_TO", "ODD", "DR_ZKR"});
    ZapisIni("vuz.ini", polozky);
    // This list belongs in the store's own ZUD folder, FZud, and not in the base fixture's Zud().
    ZapisExportniSeznam(FZud / "ZUD.INI", {"LHC_KOD", "LHC_NAZ", "ETAT_TO", "ODD", "DR_ZKR"});
  }
  void TearDown() override {
    stores::vuz::NastaveniOvr98() = {};
    ExportTest::TearDown();
  }

  // Writes the header and one management set into the store.
  void Hlavicka(const std::string& etatTo) {
    // The writer is local, so it is committed and gone before a test opens the store for export.
    stores::vuz::TZdrojVUZ98 w(FSession, stores::TRezimOtevreni::Zapis);
    model::TLHC lhc;
    auto* sady = new model::TCiselRovez();
    sady->SetName("CiselRovez");
    lhc.AddElement(sady);
    // The qualification is needed: inside the class the plain name finds this one-argument member,
    // which hides the helper.
    testutil::Hlavicka(lhc, etatTo);
    auto* hs = new model::TCisHs();
    // Number 13 and the name come back as the second and third values of the single row in
    // cis_051.FST.
    hs->FCISLO_HS = 13;
    hs->FNAZEV_HS = "smrkový";
    sady->GetcisHsMN()->AddElement(hs);
    w.UlozHlavicku(lhc);
    w.UlozCiselniky(lhc, {});
    w.Commit();
  }

  fs::path FData, FZud;
};

TEST_F(ExchangeExportVuz98, StoreWithoutCompartmentsWritesTheUnitAndItsCodeLists) {
  Hlavicka("3000");
  test::TScriptedUi ui;
  TLesniCelek celek(FSession);
  celek.SetAdrStandardIniFile(Program().string() + "\\vuz.ini");
  const TVysledekExportu v = UlozDoStandardu98(celek);
  ASSERT_TRUE(v.Provedeno) << v.Zprava;
  EXPECT_EQ(v.Adresar, FData / "ISHUL");
  EXPECT_EQ(celek.GetJakBylNacten(), kNactenVuz98);
  EXPECT_EQ(fs::path(celek.GetAdresarIshulu()), v.Adresar);
  const auto lhc = CtiData(v.Adresar / "LHC.FST");
  ASSERT_EQ(lhc.Radky.size(), 1u);
  EXPECT_EQ(lhc.Radky[0].at("LHC_KOD"), "4711");
  EXPECT_EQ(lhc.Radky[0].at("ETAT_TO"), "3000");
  // Files without data are still written, as a header with row count 0, so a missing file would
  // fail here too.
  for (const char* soubor : {"PP.FST", "BZL.FST", "JP.FST", "OST.FST", "MAJ.FST"}) {
    const auto f = CtiData(v.Adresar / soubor);
    EXPECT_EQ(f.PocetHlavicky, 0) << soubor;
    EXPECT_TRUE(f.Radky.empty()) << soubor;
  }
  EXPECT_EQ(CtiCiselnik(v.Adresar / "cis_018.FST").Radky.at(0).at(0), "4711");
  // The management sets come from the store's own table, with the unit's code first.
  const auto hs = CtiCiselnik(v.Adresar / "cis_051.FST");
  ASSERT_EQ(hs.Radky.size(), 1u);
  EXPECT_EQ(hs.Radky[0].at(0), "4711");
  EXPECT_EQ(hs.Radky[0].at(1), "13");
  // The reader keeps the stored letter codes, so the name must be converted before it is compared
  // with plain letters.
  EXPECT_EQ(PrevodPismena(hs.Radky[0].at(2)), "smrkový");
  // The holder has no table of the closed store left.
  EXPECT_EQ(celek.Ciselnik()->Tb_HS(), nullptr);
}

// A failed export reports through Provedeno and a message, and must not leave an ISHUL folder
// behind.
TEST_F(ExchangeExportVuz98, RefusalAndCancelledFolderQuestionAreFailures) {
  Hlavicka("-1");
  {
    test::TScriptedUi ui;
    TLesniCelek celek(FSession);
    celek.SetAdrStandardIniFile(Program().string() + "\\vuz.ini");
    const TVysledekExportu v = UlozDoStandardu99(celek);
    EXPECT_FALSE(v.Provedeno);
    // The message has to name the data folder in quotes, so the user sees which store was refused.
    EXPECT_NE(v.Zprava.find("\"" + FData.string() + "\""), std::string::npos) << v.Zprava;
    EXPECT_FALSE(fs::exists(FData / "ISHUL"));
  }
  sys::TIniFile ini(Program() / "xjq.ini");
  ini.WriteString("DATABASE", "MANAGER", "ANO");
  ini.Save();
  test::TScriptedUi ui;
  // The empty optional is the user's cancel; the export must then stop with a message of its own.
  ui.ExpectFolder("", std::nullopt);
  TLesniCelek celek(FSession);
  celek.SetAdrStandardIniFile(Program().string() + "\\vuz.ini");
  const TVysledekExportu v = UlozDoStandardu98(celek);
  EXPECT_FALSE(v.Provedeno);
  EXPECT_FALSE(v.Zprava.empty());
  EXPECT_FALSE(fs::exists(FData / "ISHUL"));
}

// The VUZ 97 editions over a VUZ 98 store with compartments: every data file of the edition has one row
// per element of its level, and the header's count says so.
TEST_F(ExchangeExportVuz98, Vuz97EditionsOverAVuz98StoreWriteEveryRow) {
  Hlavicka("3000");
  test::TObsahLesa obsah;
  {
    test::TGenerovanyZdroj les = test::GenerovanyLes("les", {.Stands = 9, .StandsPerCompartment = 4}, &obsah);
    // Only a carrier: each pass loads the next compartment into it and stores that one, while the
    // unit's header is already in the store from Hlavicka.
    model::TLHC lhc;
    stores::vuz::TOvr98 zapis(FSession, stores::TRezimOtevreni::Zapis);
    les.NaZacatekOddeleni();
    while (les.NactiDalsiOddeleni(lhc)) stores::vuz::UlozOddeleni_DB98(*lhc.GetOddeleni(), zapis, stores::vuz::TVcetneBarev::VcetneBarvy1);
    zapis.Commit();
  }
  for (const TVydaniStandardu* vydani : {&VydaniStandardu97(), &VydaniStandarduVuz97doIsHul98()}) {
    SCOPED_TRACE(vydani->Nazev);
    test::TScriptedUi ui;
    TLesniCelek celek(FSession);
    celek.SetAdrStandardIniFile(Program().string() + "\\vuz.ini");
    const TVysledekExportu v = UlozDoStandarduZVuz98(celek, *vydani);
    ASSERT_TRUE(v.Provedeno) << v.Zprava;
    const auto pp = CtiData(v.Adresar / "PP.FST");
    // The header's count is compared apart from the rows actually read, so a right count over
    // missing rows still fails.
    EXPECT_EQ(pp.PocetHlavicky, obsah.SpeciesRows);
    EXPECT_EQ(static_cast<int>(pp.Radky.size()), obsah.SpeciesRows);
    EXPECT_EQ(CtiData(v.Adresar / "BZL.FST").PocetHlavicky, obsah.NonForest);
    EXPECT_EQ(CtiData(v.Adresar / "JP.FST").PocetHlavicky, obsah.OtherUse);
    // LHC.FST must exist exactly when the edition's ZapisLHC says so.
    EXPECT_EQ(fs::exists(v.Adresar / "LHC.FST"), vydani->ZapisLHC);
    // Neither of these editions writes OST.FST, unlike UlozDoStandardu98, which writes it even
    // when empty.
    EXPECT_FALSE(fs::exists(v.Adresar / "OST.FST"));
  }
}

}  // namespace
}  // namespace dozizi::forestunit::exchange
