// The board from end to end on a generated unit: an exchange folder of the 2000 edition imported by the
// board's row, one repair pass and one selection over the imported store, then the unit's summary
// tables and the DUZ reports over the selection. After each board step its end text is checked against
// its result, and its destination against what the step promised.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/deska.h"
#include "app/hlavniokno.h"
#include "app/obsluhypruchodu.h"
#include "passes/pruchodoprav.h"
#include "passes/pruchodyvyberu.h"
#include "common/slozkanastaveni.h"
#include "forestunit/exchange/vydanistandardu.h"
#include "forestunit/lesnicelek.h"
#include "model/batch/ramec.h"
#include "passes/pruchody_testutil.h"
#include "reports/excelole.h"
#include "reports/sestavyzur.h"
#include "reports/ulozvypocty.h"
#include "stats/souhrnnamnozina.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/sanitizer.h"
#include "support/sheettemplate.h"

namespace dozizi::app::hlavnicestadesky_test {

namespace fs = std::filesystem;
using test_pruchody::kOtazkaCileV;
using test_pruchody::kOtazkaZdrojeV;

// The sanitizer build runs the same road on a tenth of the unit, so that the suite keeps its time there.
constexpr int kPorostu = test::kUnderAddressSanitizer ? 500 : 5000;

constexpr const char* kKonecImportu = "Import ze standardu 2000 proveden.";
constexpr const char* kKonecOprav = "Z taxu 2000 do taxu 2000 ukončeno.";
constexpr const char* kKonecVyberu = "Z taxu98 do taxu98 nacteni P0110 ukončeno.";

// A DUZ report template: its name in the first cell, the start name the line reports write below.
void SablonaSestavyDesky(const fs::path& slozka, const reports::TSestavaZUR& s) {
  test::WriteDuzReportTemplate(slozka, s.Sablona, s.Rozlozeni == reports::TRozlozeniZUR::Jmena,
                               s.Cislo >= 16 && s.Cislo <= 18);
}

// One stand of a store as the store reads it.
struct TPorostSkladu {
  int Odd;
  std::string Dil, Por, Majitel;
  int Skupin;
  double PlochaSkupin;   // the groups' areas (PSK_P) summed
};

class HlavniCestaDesky : public test_pruchody::TPruchodyTest {
 protected:
  void SetUp() override {
    TPruchodyTest::SetUp();
    PriznakyOprav() = {};
  }
  void TearDown() override {
    ZobrazeniDialoguOprav() = {};
    ZobrazeniDialoguVyberu() = {};
    PriznakyOprav() = {};
    TPruchodyTest::TearDown();
  }

  std::vector<TPorostSkladu> Porosty(const fs::path& sklad) {
    std::vector<TPorostSkladu> out;
    ProOddeleni(sklad, [&](model::TOddeleni& o) {
      model::batch::ProPorosty(o, [&](model::TPorost& p) {
        double plocha = 0;
        for (int i = 0; i < p.GetPorostniSkupinaMN()->GetCount(); ++i)
          plocha += std::stod(p.GetPorostniSkupinaMN()->Get(i)->GetPropertyStringByName("PSK_P"));
        out.push_back({o.GetODD(), p.OwnerDilec()->GetDIL(), p.GetPOR(), p.GetPropertyStringByName("MAJ_KOD"),
                       p.GetPorostniSkupinaMN()->GetCount(), plocha});
      });
    });
    return out;
  }
  static std::set<int> Oddeleni(const std::vector<TPorostSkladu>& porosty) {
    std::set<int> out;
    for (const TPorostSkladu& p : porosty) out.insert(p.Odd);
    return out;
  }
  static std::multiset<std::string> Klice(const std::vector<TPorostSkladu>& porosty) {
    std::multiset<std::string> out;
    for (const TPorostSkladu& p : porosty)
      out.insert(std::to_string(p.Odd) + "/" + p.Dil + "/" + p.Por + "/" + std::to_string(p.Skupin));
    return out;
  }
};

TEST_F(HlavniCestaDesky, ImportRepairSelectionSummaryTablesAndDuzReports) {
  const auto start = std::chrono::steady_clock::now();
  const fs::path vstup = FProgram / "prace" / "ishul2000";
  const fs::path data = FProgram / "LES" / "data";
  const fs::path opraveno = FProgram / "LES" / "opraveno";
  const fs::path vyber = FProgram / "LES" / "vyber";
  const test::TExchangeFolderSummary souhrn =
      test::WriteExchangeFolder(vstup, {.Stands = kPorostu, .Edition = 2000, .StandsPerCompartment = 8});
  common::DoplnSlozkuNastaveni(FSession, FProgram.Path());
  test::WriteProgramCodeListsAndCadastres(FSession, FProgram.Path(), vstup, forestunit::exchange::VydaniStandardu99());
  fs::create_directories(FProgram / "sablony");
  for (const reports::TSestavaZUR& s : reports::SestavyZUR()) SablonaSestavyDesky(FProgram / "sablony", s);

  THlavniOkno okno;
  okno.Zobrazeni();
  std::vector<std::string> konce;
  okno.Deska().NastavVystup([&](const std::string& text, TZpusobTextu) { konce.push_back(text); });
  const auto spust = [&](const char* ovladac) {
    const std::size_t pred = konce.size();
    const TDeska::TBeh beh = okno.Deska().Spust(ovladac);
    EXPECT_EQ(konce.size(), pred + 1) << ovladac;
    return beh;
  };

  // 1. The import: the store holds every compartment and stand of the folder.
  {
    test::TScriptedUi ui;
    ui.ExpectFolder("Vyhledej adresář IS HÚL", vstup.string()).ExpectFolder("Vyhledej adresář dat taxu.", data.string());
    EXPECT_EQ(spust("ButImp2000"), TDeska::TBeh::Provedeno);
    EXPECT_EQ(konce.back(), kKonecImportu);
    EXPECT_TRUE(ui.AllAnswered());
  }
  const std::vector<TPorostSkladu> importovano = Porosty(data);
  EXPECT_EQ(Oddeleni(importovano), std::set<int>(souhrn.Odd.begin(), souhrn.Odd.end()));
  EXPECT_EQ(static_cast<int>(importovano.size()), souhrn.Stands);
  int skupin = 0;
  for (const TPorostSkladu& p : importovano) skupin += p.Skupin;
  EXPECT_EQ(skupin, souhrn.Groups);

  // 2. The repair pass into a new store, "Uprav poč.obnovy na 1" chosen: every compartment is repaired
  // and saved, and the stands come over whole.
  ZobrazeniDialoguOprav() = [](TFSpOpravy& d) {
    d.Klikni(0, true);
    d.ButOKClick();
  };
  fs::create_directories(opraveno);
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, data.string()).ExpectFolder(kOtazkaCileV, opraveno.string());
    EXPECT_EQ(spust("Button15"), TDeska::TBeh::Provedeno);
    EXPECT_EQ(konce.back(), kKonecOprav);
    EXPECT_TRUE(ui.AllAnswered());
    std::set<int> opravena;
    const std::string krok = "Upravuji POC_OBNOVY na 1 , oddělení ";
    for (const std::string& s : ui.Statuses())
      if (s.rfind(krok, 0) == 0) opravena.insert(std::stoi(s.substr(krok.size())));
    EXPECT_EQ(opravena, Oddeleni(importovano));
  }
  EXPECT_TRUE(okno.Memo1Zobrazeno);
  const std::vector<TPorostSkladu> opravene = Porosty(opraveno);
  EXPECT_EQ(Klice(opravene), Klice(importovano));

  // 3. The criteria selection of the owner who holds most stands: exactly the owner's stands reach the
  // destination, the others none.
  std::map<std::string, int> naMajitele;
  for (const TPorostSkladu& p : opravene) ++naMajitele[p.Majitel];
  ASSERT_GE(naMajitele.size(), 2u) << "the unit has more than one owner";
  std::string majitel;
  for (const auto& [m, n] : naMajitele)
    if (majitel.empty() || n > naMajitele[majitel]) majitel = m;
  std::vector<TPorostSkladu> ocekavane;
  for (const TPorostSkladu& p : opravene)
    if (p.Majitel == majitel) ocekavane.push_back(p);
  ASSERT_LT(ocekavane.size(), opravene.size());
  ZobrazeniDialoguVyberu().S_UrOkr = [&majitel](TS_UrOkr& d) {
    d.Text("Ed_MAJ_KOD") = majitel;
    d.OKBtnClick();
  };
  fs::create_directories(vyber);
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, opraveno.string()).ExpectFolder(kOtazkaCileV, vyber.string());
    EXPECT_EQ(spust("Button13"), TDeska::TBeh::Provedeno);
    EXPECT_EQ(konce.back(), kKonecVyberu);
    EXPECT_TRUE(ui.AllAnswered());
  }
  const std::vector<TPorostSkladu> vybrane = Porosty(vyber);
  EXPECT_EQ(Klice(vybrane), Klice(ocekavane));

  // A selection that is stopped fails the row and leaves its destination as it was.
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdrojeV, opraveno.string())
        .ExpectFolder(kOtazkaCileV, vyber.string())
        .ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::Yes)
        .StopAtStatus("Ukládám oddělení ");
    EXPECT_EQ(spust("Button13"), TDeska::TBeh::Selhalo);
    EXPECT_EQ(konce.back().rfind("Operace neproběhla do konce.", 0), 0u) << konce.back();
  }
  EXPECT_EQ(Klice(Porosty(vyber)), Klice(ocekavane));

  // 4. The summary tables of the selection through the working unit, and the DUZ reports.
  forestunit::TLesniCelek& celek = *okno.LesniCelek();
  std::vector<fs::path> tabulky;
  reports::TVysledekSestavy sestavy;
  {
    test::TScriptedUi ui;
    ASSERT_TRUE(celek.NajdiTypDatLHP(false, vyber.string(), false, true, true));
    const reports::TDruhZdrojeVypoctu druh = reports::DruhZdrojeVypoctu(celek);
    ASSERT_EQ(druh, reports::TDruhZdrojeVypoctu::Vuz98);
    ASSERT_TRUE(celek.ZapniVypocty(reports::SadyTabulek(druh)));
    ASSERT_TRUE(celek.ZapniVypocty(reports::SadySestavZUR()));
    celek.ProvedVypocty();
    tabulky = reports::UlozVypocty(celek);
    sestavy = reports::VystupDoExceluProSestavyZUR(celek);
    reports::zavriVsechnySesity();
  }
  // Every table of a VUZ 98 source, with its index and memo files beside it.
  std::set<std::string> zapsane, ocekavaneTabulky;
  for (const fs::path& t : tabulky) {
    EXPECT_EQ(t.parent_path(), vyber / "vypocty") << t;
    EXPECT_TRUE(fs::is_regular_file(t)) << t;
    if (t.extension() == ".db") zapsane.insert(t.filename().string());
  }
  for (const reports::TTabulkaVypoctu& t : reports::TabulkyVypoctu()) ocekavaneTabulky.insert(t.Soubor);
  EXPECT_EQ(zapsane, ocekavaneTabulky);
  // The calculation went over the selection: the areas by forest type add up to its groups' areas.
  double plochaVyberu = 0;
  for (const TPorostSkladu& p : vybrane) plochaVyberu += p.PlochaSkupin;
  EXPECT_GT(plochaVyberu, 0);
  EXPECT_NEAR(celek.SadaVypoctu("PlochyLesnichTypuMN")->Suma("nPlocha"), plochaVyberu, 1e-6 * vybrane.size());
  EXPECT_GT(celek.SadaVypoctu("LEtazeDleKtgHSMN")->GetCount(), 0);
  ASSERT_TRUE(sestavy.Hotovo) << sestavy.Chyba;
  EXPECT_GE(sestavy.Soubory.size(), 20u);
  for (const fs::path& s : sestavy.Soubory) {
    EXPECT_EQ(s.parent_path(), vyber / "vypocty") << s;
    EXPECT_TRUE(fs::is_regular_file(s)) << s;
  }
  std::cout << "[ board road ] " << kPorostu << " stands: "
            << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count()
            << " s\n";
}

}  // namespace dozizi::app::hlavnicestadesky_test
