// The pass over a VUZ 98 store: two modules side by side, the destination's preparation and write
// session, the refusal of one folder for both, the in-place variant with its backup question and
// folder moves, and the ini and switches after every way out.
//
// The compartment routines are stand-ins that move only the ODDELENI row (a compartment number); the
// stores, modules, questions and folder moves are the real ones.
#include "passes/ramecpruchodu.h"
#include "passes/pruchodoprav.h"
#include "passes/nactiplochy.h"
#include "passes/topolnacti.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/plotlimits.h"
#include "forestunit/lesnicelek.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "model/levels/lesnitridy.h"
#include "model/lesnimnozina.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "model/barvy.h"
#include "model/batch/ramec.h"
#include "platform/db/restructure.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"
#include "stores/vuz/oddeleni98.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/radky98.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/sloupce98.h"
#include "support/processes.h"
#include "support/programfolder.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app {
namespace {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using stores::TRezimOtevreni;
using stores::vuz::TOvr98;
using stores::vuz::TVcetneBarev;

constexpr const char* kOtazkaZdroje = "Vyhledej adresář dat taxu ze kterého budeš načítat.";
constexpr const char* kOtazkaCile = "Vyhledej adresář dat taxu.";

// What the stand-in routines saw: "<module name>/<data database>" per call.
std::vector<std::string> gCteno, gUlozeno;

model::TOddeleni* CtiOddeleni(TOvr98& m, TVcetneBarev) {
  gCteno.push_back(m.Name + "/" + m.JmenoDatabazeDat());
  auto* odd = new model::TOddeleni();
  odd->SetODD(m.TB_ODD.FieldByName("ODD").AsInteger());
  odd->GetDilecMN()->SetNovyPrvek("a");
  m.TB_ODD.Next();
  return odd;
}

void UlozOddeleni(model::TOddeleni& o, TOvr98& m, TVcetneBarev) {
  gUlozeno.push_back(m.Name + "/" + m.JmenoDatabazeDat());
  m.PridejRadek(stores::vuz::TRadek98::Odd, [&o](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(o.GetODD()); });
}

std::string Ini(const fs::path& soubor, const char* klic) {
  return sys::TIniFile(soubor).ReadString("DATABASE", klic, "<chybí>");
}

// Every file of a folder but the lock files, with its bytes.
std::map<std::string, std::string> Obsah(const fs::path& adresar) {
  std::map<std::string, std::string> obsah;
  for (const auto& e : fs::directory_iterator(adresar)) {
    if (!e.is_regular_file() || e.path().extension() == ".lck") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    obsah[e.path().filename().string()] = s.str();
  }
  return obsah;
}

// The names in a folder, lock files left out.
std::set<std::string> Jmena(const fs::path& adresar) {
  std::set<std::string> jmena;
  for (const auto& e : fs::directory_iterator(adresar))
    if (e.path().extension() != ".lck") jmena.insert(e.path().filename().string());
  return jmena;
}

// A program folder whose xjq.ini names other folders than those the tests choose, MANAGER "ANO", and a
// source store "LES/zdroj" with the header 4711 and the compartments 1, 2 and 7.
class RamecPruchodu : public ::testing::Test {
 protected:
  RamecPruchodu() : FRutiny(forestunit::RutinyOddeleniDB98()) {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    gCteno.clear();
    gUlozeno.clear();
    forestunit::RutinyOddeleniDB98().NactiOddeleni_DB98 = CtiOddeleni;
    forestunit::RutinyOddeleniDB98().UlozOddeleni_DB98 = UlozOddeleni;
    Sklad(FZdroj, {1, 2, 7});
    sys::TIniFile ini(FIni);
    ini.WriteString("DATABASE", "DATA", "PATH=" + (FProgram / "jinde" / "data").string());
    ini.WriteString("DATABASE", "DataNacist", "PATH=" + (FProgram / "jinde" / "cteni").string());
    ini.WriteString("DATABASE", "MANAGER", "ANO");
    ini.Save();
    // The switches as an earlier command left them; a pass puts them back.
    stores::vuz::NastaveniOvr98().RezimNacitani = false;
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
    stores::vuz::NastaveniOvr98().PovolitNovyAdresar = false;
    FCelek.infoEdit = forestunit::TInfoEdit::StavovyText;
  }
  ~RamecPruchodu() override {
    forestunit::RutinyOddeleniDB98() = FRutiny;
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    common::ResetPlotLimits();
    ui::ClearStopRequest();
  }

  // A store with the header 4711 and the compartments given, written through a module of its own.
  void Sklad(const fs::path& adresar, const std::vector<int>& oddeleni,
             stores::vuz::TRozlozeni rozlozeni = stores::vuz::TRozlozeni::Vuz2011,
             const std::function<void(TOvr98&)>& doplnit = {}) {
    fs::create_directories(adresar);
    stores::vuz::ZalozPrazdnouSadu98(FSession, adresar, adresar.parent_path() / "ZUD", rozlozeni);
    sys::TIniFile ini(FIni);
    ini.WriteString("DATABASE", "DATA", "PATH=" + adresar.string());
    ini.WriteString("DATABASE", "MANAGER", "NE");
    ini.Save();
    stores::vuz::NastaveniOvr98() = {};
    TOvr98 m(FSession, TRezimOtevreni::Zapis);
    model::TLHC lhc;
    lhc.SetPropertyStringByName("LHC_KOD", "4711");
    m.TB_LHC.Insert();
    stores::vuz::UlozLHCdoDB98(lhc, m);
    for (int odd : oddeleni)
      m.PridejRadek(stores::vuz::TRadek98::Odd, [odd](db::TTable& t) { t.FieldByName("ODD").SetAsInteger(odd); });
    if (doplnit) doplnit(m);
    m.Commit();
  }

  std::multiset<int> Oddeleni(const fs::path& adresar) {
    db::TSession s;
    db::TTable t(s);
    t.SetDatabaseName(adresar.string());
    t.SetTableName("ODDELENI.DB");
    t.Open();
    std::multiset<int> cisla;
    for (t.First(); !t.Eof(); t.Next()) cisla.insert(t.FieldByName("ODD").AsInteger());
    return cisla;
  }
  std::string Hlavicka(const fs::path& adresar) {
    db::TSession s;
    db::TTable t(s);
    t.SetDatabaseName(adresar.string());
    t.SetTableName("LHC.DB");
    t.Open();
    t.First();
    return t.Eof() ? std::string("<prázdná>") : t.FieldByName("LHC_KOD").AsString();
  }
  // The module switches and the suite ini as a pass that asks for both folders meets them: the
  // folder questions come, MANAGER "ANO" does not stop them, and the skip switch is on until the pass
  // sets its own.
  void AskForBothFolders() {
    sys::TIniFile ini(FIni);
    ini.WriteString("DATABASE", "DATA", "PATH=" + (FProgram / "jinde" / "data").string());
    ini.WriteString("DATABASE", "MANAGER", "ANO");
    ini.Save();
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
  }

  void OcekavejPuvodniIni() {
    EXPECT_EQ(Ini(FIni, "DATA"), "PATH=" + (FProgram / "jinde" / "data").string());
    EXPECT_EQ(Ini(FIni, "DataNacist"), "PATH=" + (FProgram / "jinde" / "cteni").string());
    EXPECT_EQ(Ini(FIni, "MANAGER"), "ANO");
  }
  void OcekavejPuvodniPrepinace() {
    EXPECT_FALSE(stores::vuz::NastaveniOvr98().RezimNacitani);
    EXPECT_TRUE(stores::vuz::NastaveniOvr98().NeptatSeNaAdresar);
    EXPECT_FALSE(stores::vuz::NastaveniOvr98().PovolitNovyAdresar);
  }

  forestunit::TRutinyOddeleniDB98 FRutiny;   // the store's own, put back after each test
  test::TTestFolder FProgram;
  fs::path FIni = FProgram / "xjq.ini";
  fs::path FZdroj = FProgram / "LES" / "zdroj";
  fs::path FCil = FProgram / "LES" / "cil";
  db::TSession FSession;
  TLesniCelek FCelek{FSession};
};

// Adds 100 to every compartment number, so converted data are told from the old ones.
TParametryPruchodu PrevodSeStovkou(std::vector<std::string>* aktualni = nullptr) {
  TParametryPruchodu p;
  p.Operace = [aktualni](model::TOddeleni& o, TLesniCelek& c) {
    if (aktualni) aktualni->push_back(c.FFOvr98() ? c.FFOvr98()->Name : "<žádný>");
    o.SetODD(o.GetODD() + 100);
  };
  return p;
}

TEST_F(RamecPruchodu, CopiesEveryCompartmentThroughTwoNamedModulesIntoTheDestination) {
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, FCil.string());
  std::vector<std::string> aktualni;
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, PrevodSeStovkou(&aktualni));

  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.Ulozeno, 3);
  EXPECT_EQ(Oddeleni(FCil), (std::multiset<int>{101, 102, 107}));
  EXPECT_EQ(Hlavicka(FCil), "4711");
  EXPECT_EQ(Oddeleni(FZdroj), (std::multiset<int>{1, 2, 7}));
  EXPECT_EQ(gCteno, std::vector<std::string>(3, "Ovr98A/Bp_txP"));
  EXPECT_EQ(gUlozeno, std::vector<std::string>(3, "Ovr98B/Bp_txV"));
  EXPECT_EQ(aktualni, std::vector<std::string>(3, "Ovr98B"));
  EXPECT_EQ(ui.Statuses(), (std::vector<std::string>{"Z taxu 98 načteno oddělení 1", "Ukládám oddělení 101",
                                                     "Z taxu 98 načteno oddělení 2", "Ukládám oddělení 102",
                                                     "Z taxu 98 načteno oddělení 7", "Ukládám oddělení 107",
                                                     kDokonceniPruchodu.Text}));
  // The unit holds neither module afterwards; the ini keeps the folders chosen; the switches are back.
  EXPECT_EQ(FCelek.FFOvr98(), nullptr);
  EXPECT_EQ(Ini(FIni, "DataNacist"), "PATH=" + FZdroj.string());
  EXPECT_EQ(Ini(FIni, "DATA"), "PATH=" + FCil.string());
  EXPECT_EQ(Ini(FIni, "MANAGER"), "ANO");
  OcekavejPuvodniPrepinace();
  // Nothing but the two stores and their ZUD folder beside them.
  EXPECT_EQ(Jmena(FProgram / "LES"), (std::set<std::string>{"ZUD", "cil", "zdroj"}));
}

// A source of an older layout (without ZvlSt.DB, its header table without the columns later layouts
// added): the pass reads every compartment and writes nothing of the source, no file added, every file
// with its bytes and its modification time.
TEST_F(RamecPruchodu, ASourceOfAnOlderLayoutIsReadAndLeftAsItWas) {
  std::vector<fs::path> zvlst;
  for (const auto& e : fs::directory_iterator(FZdroj))
    if (sys::UpperAscii(e.path().stem().string()) == "ZVLST") zvlst.push_back(e.path());
  ASSERT_FALSE(zvlst.empty());
  for (const fs::path& f : zvlst) fs::remove(f);
  db::RestructureTable(FSession, FZdroj / "LHC.DB",
                       {{db::TAlteration::TKind::Drop, {"KU_DATUM"}}, {db::TAlteration::TKind::Drop, {"LHC_IND_TV"}},
                        {db::TAlteration::TKind::Drop, {"LHC_IND_TO"}}});
  const auto casy = [this] {
    std::map<std::string, fs::file_time_type> t;
    for (const auto& e : fs::directory_iterator(FZdroj))
      if (e.path().extension() != ".lck") t[e.path().filename().string()] = e.last_write_time();
    return t;
  };
  const auto pred = Obsah(FZdroj);
  const auto casyPred = casy();
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, FCil.string());
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, PrevodSeStovkou());
  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(Oddeleni(FCil), (std::multiset<int>{101, 102, 107}));
  EXPECT_EQ(Jmena(FZdroj).size(), pred.size());
  EXPECT_TRUE(Obsah(FZdroj) == pred) << "the source changed";
  EXPECT_EQ(casy(), casyPred);
}

TEST_F(RamecPruchodu, OperationBeforeTheSwitchSeesTheSourceAndTheSavingRuleDropsEmptyCompartments) {
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, FCil.string());
  std::vector<std::string> aktualni;
  TParametryPruchodu p;
  p.Kdy = TKdyOperace::NaZdroji;
  p.Ukladani = TUkladani::JenSDilcem;
  p.Zdroj = TPripravaZdroje::Celek;
  p.Operace = [&aktualni](model::TOddeleni& o, TLesniCelek& c) {
    aktualni.push_back(c.FFOvr98()->Name);
    if (o.GetODD() == 2) o.GetDilecMN()->FreeAll();
  };
  fs::create_directories(FProgram / "LES" / "ZUD");
  {
    std::ofstream limity(FProgram / "LES" / "ZUD" / "VADUVUZE.INI");
    limity << "[Global]\r\nSpodniMezBezlesi=300\r\nSpodniMezJine=600\r\nSpodniMezOstatni=900\r\n";
  }
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, p);

  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.Ulozeno, 2);
  EXPECT_EQ(Oddeleni(FCil), (std::multiset<int>{1, 7}));
  EXPECT_EQ(aktualni, std::vector<std::string>(3, "Ovr98A"));
  // The unit variant shows no saving text and reads the plot-number limits of the source's ZUD folder.
  EXPECT_EQ(ui.Statuses(), (std::vector<std::string>{"Z taxu 98 načteno oddělení 1", "Z taxu 98 načteno oddělení 2",
                                                     "Z taxu 98 načteno oddělení 7", kDokonceniPruchodu.Text}));
  EXPECT_FALSE(common::JeKodBezlesi("250"));
  EXPECT_TRUE(common::JeKodBezlesi("350"));
}

// Every way of preparing the source and the destination gives the same copy.
TEST_F(RamecPruchodu, EverySourceAndDestinationPreparationCopiesTheStore) {
  const std::pair<const char*, TPripravaZdroje> zdroje[] = {{"Hlavicka", TPripravaZdroje::Hlavicka},
                                                            {"HlavickaSCiselniky", TPripravaZdroje::HlavickaSCiselniky},
                                                            {"HlavickaSHsZUD", TPripravaZdroje::HlavickaSHsZUD},
                                                            {"Celek", TPripravaZdroje::Celek}};
  for (const auto& [nazev, zdroj] : zdroje) {
    for (TPripravaCile cil : {TPripravaCile::Plna, TPripravaCile::Kratka}) {
      SCOPED_TRACE(std::string(nazev) + (cil == TPripravaCile::Plna ? ", full" : ", short"));
      fs::remove_all(FCil);
      test::TScriptedUi ui;
      ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, FCil.string());
      TParametryPruchodu p = PrevodSeStovkou();
      p.Zdroj = zdroj;
      p.Cil = cil;
      const TVysledekPruchodu v = ProvedPruchod98(FCelek, p);
      EXPECT_TRUE(v.Uspech) << v.Duvod;
      EXPECT_EQ(Oddeleni(FCil), (std::multiset<int>{101, 102, 107}));
      EXPECT_EQ(Hlavicka(FCil), "4711");
      EXPECT_EQ(FCelek.GetLHC()->GetLHC_KOD(), 4711);
    }
  }
}

// The emptying question of a destination that holds data: "Ano" empties it, "Ne" keeps its data and
// writes on top, "ukončit" ends the pass with the destination, the ini and the switches as they were.
struct TPripadVyprazdneni {
  const char* Nazev;
  ui::TAnswer Odpoved;
  bool Uspech;
  std::multiset<int> Cil;
};

void PrintTo(const TPripadVyprazdneni& c, std::ostream* os) { *os << c.Nazev; }

class VyprazdneniCile : public RamecPruchodu, public ::testing::WithParamInterface<TPripadVyprazdneni> {};

TEST_P(VyprazdneniCile, AnswersDecideWhatTheDestinationHolds) {
  Sklad(FCil, {50});
  AskForBothFolders();
  const auto pred = Obsah(FCil);

  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
      .ExpectFolder(kOtazkaCile, FCil.string())
      .ExpectYesNoAll("Vymazat všechna data ze zdroje ?", GetParam().Odpoved);
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, PrevodSeStovkou());

  EXPECT_EQ(v.Uspech, GetParam().Uspech) << v.Duvod;
  EXPECT_EQ(Oddeleni(FCil), GetParam().Cil);
  if (!GetParam().Uspech) {
    EXPECT_EQ(Obsah(FCil), pred);
    OcekavejPuvodniIni();
  }
  OcekavejPuvodniPrepinace();
  EXPECT_EQ(Jmena(FProgram / "LES"), (std::set<std::string>{"ZUD", "cil", "zdroj"}));
}

INSTANTIATE_TEST_SUITE_P(
    Odpovedi, VyprazdneniCile,
    ::testing::Values(TPripadVyprazdneni{"Ano", ui::TAnswer::Yes, true, {101, 102, 107}},
                      TPripadVyprazdneni{"Ne", ui::TAnswer::No, true, {50, 101, 102, 107}},
                      TPripadVyprazdneni{"Ukoncit", ui::TAnswer::YesToAll, false, {50}}),
    [](const ::testing::TestParamInfo<TPripadVyprazdneni>& i) { return std::string(i.param.Nazev); });

TEST_F(RamecPruchodu, DestinationEqualToTheSourceIsRefusedWithoutTouchingIt) {
  const auto pred = Obsah(FZdroj);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
      .ExpectFolder(kOtazkaCile, FZdroj.string())
      .ExpectMessage(kZdrojRovnaSeCili);
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, PrevodSeStovkou());

  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.Duvod, kZdrojRovnaSeCili);
  EXPECT_TRUE(gUlozeno.empty());
  EXPECT_EQ(Obsah(FZdroj), pred);
  EXPECT_EQ(Jmena(FProgram / "LES"), (std::set<std::string>{"ZUD", "zdroj"}));
  OcekavejPuvodniIni();
  OcekavejPuvodniPrepinace();
  EXPECT_EQ(FCelek.FFOvr98(), nullptr);
}

// A cancelled folder question ends the pass only; nothing is written and the ini and the switches are
// as they were.
TEST_F(RamecPruchodu, CancelledFolderQuestionsAbortThePassAndRestoreTheIni) {
  for (bool zdrojZrusen : {true, false}) {
    SCOPED_TRACE(zdrojZrusen ? "source question" : "destination question");
    {
      test::TScriptedUi ui;
      if (zdrojZrusen) {
        ui.ExpectFolder(kOtazkaZdroje, std::nullopt);
      } else {
        ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, std::nullopt);
      }
      const TVysledekPruchodu v = ProvedPruchod98(FCelek, PrevodSeStovkou());
      EXPECT_FALSE(v.Uspech);
      EXPECT_EQ(v.Duvod, "Neúspěšné otevření souboru s údaji.");
    }
    EXPECT_TRUE(gUlozeno.empty());
    EXPECT_EQ(Jmena(FProgram / "LES"), (std::set<std::string>{"ZUD", "zdroj"}));
    OcekavejPuvodniIni();
    OcekavejPuvodniPrepinace();
    EXPECT_EQ(FCelek.FFOvr98(), nullptr);
  }
}

TEST_F(RamecPruchodu, DestinationWithoutThe2011LayoutStopsThePassBeforeItIsEmptied) {
  Sklad(FCil, {50}, stores::vuz::TRozlozeni::Vuz98);
  AskForBothFolders();
  const auto pred = Obsah(FCil);

  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, FCil.string());
  TParametryPruchodu p = PrevodSeStovkou();
  p.JenVuz2011 = true;
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, p);

  EXPECT_FALSE(v.Uspech);
  EXPECT_NE(v.Duvod.find("nejsou kompatibilní s vuz2011"), std::string::npos) << v.Duvod;
  EXPECT_EQ(Obsah(FCil), pred);
  OcekavejPuvodniIni();
  OcekavejPuvodniPrepinace();
}

TEST_F(RamecPruchodu, StopRequestBetweenCompartmentsLeavesTheDestinationAsItWas) {
  Sklad(FCil, {50});
  AskForBothFolders();
  const auto pred = Obsah(FCil);

  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
      .ExpectFolder(kOtazkaCile, FCil.string())
      .ExpectYesNoAll("Vymazat", ui::TAnswer::Yes);
  TParametryPruchodu p;
  p.Operace = [](model::TOddeleni&, TLesniCelek&) { ui::RequestStop(); };
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, p);

  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(gUlozeno.size(), 1u);   // the first compartment; the stop came before the second
  EXPECT_EQ(Obsah(FCil), pred);
  EXPECT_EQ(Jmena(FProgram / "LES"), (std::set<std::string>{"ZUD", "cil", "zdroj"}));
  OcekavejPuvodniIni();
}

// Another program writes into the destination while the pass runs: the pass does not write over it,
// fails, and leaves nothing of its own behind.
TEST_F(RamecPruchodu, DestinationChangedByAnotherProgramMeanwhileIsNotOverwritten) {
  Sklad(FCil, {50});
  AskForBothFolders();

  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
      .ExpectFolder(kOtazkaCile, FCil.string())
      .ExpectYesNoAll("Vymazat", ui::TAnswer::Yes);
  TParametryPruchodu p = PrevodSeStovkou();
  const fs::path cil = FCil;
  bool jinyProgram = false;
  p.Operace = [&](model::TOddeleni& o, TLesniCelek&) {
    o.SetODD(o.GetODD() + 100);
    if (jinyProgram) return;
    jinyProgram = true;
    const std::vector<int> kody = test::RunInProcesses(1, [&cil](int) {
      db::TSession s;
      db::TTable t(s);
      t.SetDatabaseName(cil.string());
      t.SetTableName("ODDELENI.DB");
      t.Open();
      t.Append();
      t.FieldByName("ODD").SetAsInteger(99);
      t.FieldByName("ID").SetAsInteger(9999);
      t.Post();
      t.Close();
      return 0;
    });
    EXPECT_EQ(kody, std::vector<int>{0});
  };
  EXPECT_THROW(ProvedPruchod98(FCelek, p), stores::EChybaZdroje);

  EXPECT_EQ(Oddeleni(FCil), (std::multiset<int>{50, 99}));
  EXPECT_EQ(Jmena(FProgram / "LES"), (std::set<std::string>{"ZUD", "cil", "zdroj"}));
  OcekavejPuvodniIni();
  OcekavejPuvodniPrepinace();
  EXPECT_EQ(FCelek.FFOvr98(), nullptr);
}

TEST_F(RamecPruchodu, SourceWithoutCompartmentsGivesADestinationWithTheHeaderOnly) {
  fs::remove_all(FZdroj);
  Sklad(FZdroj, {});
  sys::TIniFile ini(FIni);
  ini.WriteString("DATABASE", "MANAGER", "ANO");
  ini.Save();
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, FCil.string());
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, PrevodSeStovkou());
  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.Ulozeno, 0);
  EXPECT_TRUE(Oddeleni(FCil).empty());
  EXPECT_EQ(Hlavicka(FCil), "4711");
}

TEST_F(RamecPruchodu, WithoutTheCompartmentRoutinesNothingIsAsked) {
  forestunit::RutinyOddeleniDB98().UlozOddeleni_DB98 = nullptr;
  test::TScriptedUi ui;
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, PrevodSeStovkou());
  EXPECT_FALSE(v.Uspech);
  EXPECT_FALSE(v.Duvod.empty());
}

// --- in place

// The folders beside the source before the pass, the answer, and what stands where afterwards: the
// converted data always under the source's name.
struct TPripadVMiste {
  const char* Nazev;
  std::vector<const char*> Existuji;   // first copies made before the pass ("(1)", "(2)")
  std::optional<std::string> Tlacitko; // nullopt: the window closed
  const char* Odpoved;
  std::vector<std::pair<std::string, std::string>> Tlacitka;   // name, caption ("%" = the LES folder)
  std::set<std::string> Zbyde;         // names in the LES folder afterwards
  const char* StaraData;               // where the old compartments stand afterwards (nullptr: nowhere)
};

void PrintTo(const TPripadVMiste& c, std::ostream* os) { *os << c.Nazev; }

class VMiste : public RamecPruchodu, public ::testing::WithParamInterface<TPripadVMiste> {};

TEST_P(VMiste, ConvertedDataEndUnderTheSourceName) {
  const TPripadVMiste& c = GetParam();
  for (const char* kopie : c.Existuji) {
    fs::create_directories(FProgram / "LES" / (std::string("zdroj") + kopie));
    std::ofstream(FProgram / "LES" / (std::string("zdroj") + kopie) / "stare.txt") << "x";
  }
  sys::TIniFile ini(FIni);
  ini.WriteString("DATABASE", "MANAGER", "ANO");
  ini.Save();

  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
      .ExpectFolder(kOtazkaCile, FZdroj.string())
      .ExpectChoice("Převedená data jsou v adresáři:\n\"" + FZdroj.string() + "\"", c.Tlacitko);
  TParametryPruchodu p = PrevodSeStovkou();
  p.VMiste = true;
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, p);

  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.Odpoved, c.Odpoved);
  ASSERT_EQ(ui.Choices().size(), 1u);
  std::vector<std::pair<std::string, std::string>> nabidnuto;
  for (const auto& b : ui.Choices()[0]) nabidnuto.emplace_back(b.Name, b.Caption);
  std::vector<std::pair<std::string, std::string>> ocekavano;
  for (auto [jmeno, text] : c.Tlacitka) {
    if (const auto i = text.find('%'); i != std::string::npos) text.replace(i, 1, (FProgram / "LES").string());
    ocekavano.emplace_back(jmeno, text);
  }
  EXPECT_EQ(nabidnuto, ocekavano);

  EXPECT_EQ(Oddeleni(FZdroj), (std::multiset<int>{101, 102, 107}));
  EXPECT_EQ(Jmena(FProgram / "LES"), c.Zbyde);
  if (c.StaraData) {
    EXPECT_EQ(Oddeleni(FProgram / "LES" / c.StaraData), (std::multiset<int>{1, 2, 7}));
    EXPECT_FALSE(fs::exists(FProgram / "LES" / c.StaraData / "stare.txt"));
  }
  for (const char* kopie : c.Existuji) {
    if (!c.StaraData || std::string("zdroj") + kopie != c.StaraData) {
      EXPECT_TRUE(fs::exists(FProgram / "LES" / (std::string("zdroj") + kopie) / "stare.txt")) << kopie;
    }
  }
  EXPECT_EQ(Ini(FIni, "DATA"), "PATH=" + FZdroj.string());
  EXPECT_EQ(Ini(FIni, "MANAGER"), "ANO");
  OcekavejPuvodniPrepinace();
}

INSTANTIATE_TEST_SUITE_P(
    Odpovedi, VMiste,
    ::testing::Values(
        TPripadVMiste{"BezZalohy",
                      {},
                      "ButBezZal",
                      "BEZZAL",
                      {{"ButBezZal", "Původní zdroj smazat"}, {"ButZal1", "Původní zdroj ponechat v \"%/zdroj(1)\""}},
                      {"ZUD", "zdroj"},
                      nullptr},
        TPripadVMiste{"PrvniKopie",
                      {},
                      "ButZal1",
                      "ZAL1",
                      {{"ButBezZal", "Původní zdroj smazat"}, {"ButZal1", "Původní zdroj ponechat v \"%/zdroj(1)\""}},
                      {"ZUD", "zdroj", "zdroj(1)"},
                      "zdroj(1)"},
        TPripadVMiste{"ZavrenoBezKopie",
                      {},
                      std::nullopt,
                      "ZALX",
                      {{"ButBezZal", "Původní zdroj smazat"}, {"ButZal1", "Původní zdroj ponechat v \"%/zdroj(1)\""}},
                      {"ZUD", "zdroj", "zdroj(1)"},
                      "zdroj(1)"},
        TPripadVMiste{"PremazaniPrvniKopie",
                      {"(1)", "(2)"},
                      "ButZal1",
                      "ZAL1",
                      {{"ButBezZal", "Původní zdroj smazat"},
                       {"ButZal1", "Původním zdrojem přemazat \"%/zdroj(1)\""},
                       {"ButZalX", "Původní zdroj ponechat v \"%/zdroj(3)\""}},
                      {"ZUD", "zdroj", "zdroj(1)", "zdroj(2)"},
                      "zdroj(1)"},
        TPripadVMiste{"ZavrenoSKopii",
                      {"(1)"},
                      std::nullopt,
                      "ZALX",
                      {{"ButBezZal", "Původní zdroj smazat"},
                       {"ButZal1", "Původním zdrojem přemazat \"%/zdroj(1)\""},
                       {"ButZalX", "Původní zdroj ponechat v \"%/zdroj(2)\""}},
                      {"ZUD", "zdroj", "zdroj(1)", "zdroj(2)"},
                      "zdroj(2)"},
        TPripadVMiste{"BezZalohySKopii",
                      {"(1)"},
                      "ButBezZal",
                      "BEZZAL",
                      {{"ButBezZal", "Původní zdroj smazat"},
                       {"ButZal1", "Původním zdrojem přemazat \"%/zdroj(1)\""},
                       {"ButZalX", "Původní zdroj ponechat v \"%/zdroj(2)\""}},
                      {"ZUD", "zdroj", "zdroj(1)"},
                      nullptr}),
    [](const ::testing::TestParamInfo<TPripadVMiste>& i) { return std::string(i.param.Nazev); });

// The folder move itself, refused by the system (a folder that is not there), tells why in Czech: the
// reason stands in the text a failed move shows, never the system's own words.
TEST_F(RamecPruchodu, AFolderMoveTheSystemRefusesTellsWhyInCzech) {
  std::string duvod;
  EXPECT_FALSE(PresunAdresare()(FProgram / "neni", FProgram / "jinam", duvod));
  EXPECT_EQ(duvod, "soubor nebo adresář neexistuje");
}

// A folder move of the backup answer that fails: what was moved goes back, both data sets stay on
// disk, and DATA names one of them.
int gPresunu = 0;
int gSelzePresun = 0;
bool PresunSChybou(const fs::path& z, const fs::path& na, std::string& duvod) {
  if (++gPresunu == gSelzePresun) {
    duvod = "zkušební chyba";
    return false;
  }
  std::error_code ec;
  fs::rename(z, na, ec);
  return !ec;
}

struct TPripadChyby {
  const char* Nazev;
  const char* Tlacitko;
  int Selze;   // which move fails (counted from 1)
};

void PrintTo(const TPripadChyby& c, std::ostream* os) { *os << c.Nazev; }

class ChybaPresunu : public RamecPruchodu, public ::testing::WithParamInterface<TPripadChyby> {};

TEST_P(ChybaPresunu, BothDataSetsStayAndDataPointsAtOne) {
  fs::create_directories(FProgram / "LES" / "zdroj(1)");   // a first copy: three moves for "ZAL1"
  sys::TIniFile ini(FIni);
  ini.WriteString("DATABASE", "MANAGER", "ANO");
  ini.Save();
  const TPresunAdresare puvodni = PresunAdresare();
  PresunAdresare() = PresunSChybou;
  gPresunu = 0;
  gSelzePresun = GetParam().Selze;

  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
      .ExpectFolder(kOtazkaCile, FZdroj.string())
      .ExpectChoice("Převedená data", std::string(GetParam().Tlacitko))
      .ExpectMessage("zkušební chyba");
  TParametryPruchodu p = PrevodSeStovkou();
  p.VMiste = true;
  p.Cil = TPripravaCile::Kratka;
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, p);
  PresunAdresare() = puvodni;

  EXPECT_FALSE(v.Uspech);
  EXPECT_NE(v.Duvod.find("zkušební chyba"), std::string::npos);
  EXPECT_EQ(Oddeleni(FZdroj), (std::multiset<int>{1, 2, 7}));
  EXPECT_EQ(Oddeleni(FProgram / "LES" / "zdroj(2)"), (std::multiset<int>{101, 102, 107}));
  EXPECT_TRUE(fs::is_directory(FProgram / "LES" / "zdroj(1)"));
  EXPECT_EQ(Ini(FIni, "DATA"), "PATH=" + FZdroj.string());
  EXPECT_EQ(Ini(FIni, "MANAGER"), "ANO");
}

INSTANTIATE_TEST_SUITE_P(Presuny, ChybaPresunu,
                         ::testing::Values(TPripadChyby{"BezZalohyPrvni", "ButBezZal", 1},
                                           TPripadChyby{"BezZalohyDruhy", "ButBezZal", 2},
                                           TPripadChyby{"Zal1Treti", "ButZal1", 3},
                                           TPripadChyby{"ZalXTreti", "ButZalX", 3}),
                         [](const ::testing::TestParamInfo<TPripadChyby>& i) { return std::string(i.param.Nazev); });

TEST_F(RamecPruchodu, AbortedInPlacePassRemovesItsTemporaryFolder) {
  sys::TIniFile ini(FIni);
  ini.WriteString("DATABASE", "MANAGER", "ANO");
  ini.Save();
  const auto pred = Obsah(FZdroj);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, FZdroj.string());
  TParametryPruchodu p = PrevodSeStovkou();
  p.VMiste = true;
  p.Operace = [](model::TOddeleni&, TLesniCelek&) { ui::RequestStop(); };
  const TVysledekPruchodu v = ProvedPruchod98(FCelek, p);

  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(Obsah(FZdroj), pred);
  EXPECT_EQ(Jmena(FProgram / "LES"), (std::set<std::string>{"ZUD", "zdroj"}));
  // MANAGER is back, DATA no longer names the temporary folder.
  EXPECT_EQ(Ini(FIni, "MANAGER"), "ANO");
  EXPECT_EQ(Ini(FIni, "DATA"), "PATH=" + (FProgram / "jinde" / "data").string());
  OcekavejPuvodniPrepinace();
}

// --- the repair pass in this frame

class RamecOprav : public RamecPruchodu {
 protected:
  RamecOprav() {
    PriznakyOprav() = {};
    test::WriteDecisionTypes(FSession, FProgram.Path());
  }
  ~RamecOprav() override { PriznakyOprav() = {}; }
};

// Flag 82 empties every compartment of the stand-in reader (a subcompartment without stands): the
// repair pass saves none of them; without the flag it saves all. A missing 2001ku3q852.DB clears
// flag 33 with its message and the pass goes on; the stocking cut's warning comes only with its flag.
TEST_F(RamecOprav, EmptiedCompartmentsAreNotSavedAndAMissingCodeTableClearsItsFlag) {
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, FCil.string());
    const TVysledekPruchodu v = ProvedOpravy(FCelek);
    EXPECT_TRUE(v.Uspech) << v.Duvod;
    EXPECT_EQ(v.Ulozeno, 3);
    // Only the ZUD folder's missing model files are told; no warning of a step.
    for (const std::string& m : ui.Messages()) EXPECT_NE(m.find(".RUD\" neexistuje"), std::string::npos) << m;
  }
  EXPECT_EQ(Oddeleni(FCil), (std::multiset<int>{1, 2, 7}));
  PriznakyOprav().Priznak[82] = true;
  PriznakyOprav().Priznak[kPriznak2001KU3q] = true;
  PriznakyOprav().Priznak[model::batch::kPriznakSnizeniZakmeneni] = true;
  gUlozeno.clear();
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
        .ExpectFolder(kOtazkaCile, FCil.string())
        .ExpectYesNoAll("Vymazat", ui::TAnswer::Yes);
    const TVysledekPruchodu v = ProvedOpravy(FCelek);
    std::vector<std::string> ostatni;
    for (const std::string& m : ui.Messages())
      if (m.find(".RUD\" neexistuje") == std::string::npos) ostatni.push_back(m);
    EXPECT_EQ(ostatni, (std::vector<std::string>{"BACHA BACHA snižejeme zakmenění a zásoby", kNelzeOtevrit2001}));
    EXPECT_TRUE(v.Uspech) << v.Duvod;
    EXPECT_EQ(v.Ulozeno, 0);
    EXPECT_TRUE(gUlozeno.empty());
    EXPECT_EQ(gCteno.size(), 6u) << "the pass read every compartment";
    EXPECT_TRUE(ui.AllAnswered());
  }
  EXPECT_FALSE(PriznakyOprav()[kPriznak2001KU3q]);
  EXPECT_TRUE(PriznakyOprav()[82]);
  EXPECT_TRUE(Oddeleni(FCil).empty());
}

TEST_F(RamecOprav, StopInTheMiddleLeavesTheDestinationAndTheIni) {
  Sklad(FCil, {50});
  AskForBothFolders();
  const auto pred = Obsah(FCil);
  PriznakyOprav().Priznak[2] = true;
  forestunit::RutinyOddeleniDB98().NactiOddeleni_DB98 = [](TOvr98& m, TVcetneBarev b) {
    if (gCteno.size() == 1) ui::RequestStop();
    return CtiOddeleni(m, b);
  };
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
      .ExpectFolder(kOtazkaCile, FCil.string())
      .ExpectYesNoAll("Vymazat", ui::TAnswer::Yes);
  const TVysledekPruchodu v = ProvedOpravy(FCelek);
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(Obsah(FCil), pred);
  OcekavejPuvodniIni();
  OcekavejPuvodniPrepinace();
}

// The recount of thinning volumes in the selected compartments meets a setting of xjq.ini that names no
// compartment: the pass stops at the first compartment, once (no box per compartment), with the word
// in its reason, and the destination stays as it was.
TEST_F(RamecOprav, ASelectedCompartmentsSettingThatIsNoNumberStopsThePassOnceAndLeavesTheDestination) {
  Sklad(FCil, {50});
  AskForBothFolders();
  {
    sys::TIniFile ini(FIni);
    ini.WriteString("Opravy", "OddeleniProPrepocetProbirek", "1, 2, sedm");
    ini.Save();
  }
  const auto pred = Obsah(FCil);
  PriznakyOprav().Priznak[77] = true;
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
      .ExpectFolder(kOtazkaCile, FCil.string())
      .ExpectYesNoAll("Vymazat", ui::TAnswer::Yes);
  const TVysledekPruchodu v = ProvedOpravy(FCelek);
  EXPECT_FALSE(v.Uspech);
  EXPECT_NE(v.Duvod.find("\"sedm\""), std::string::npos) << v.Duvod;
  EXPECT_EQ(gCteno.size(), 1u) << "the pass ended at the first compartment";
  EXPECT_TRUE(gUlozeno.empty());
  for (const std::string& m : ui.Messages()) EXPECT_EQ(m.find("sedm"), std::string::npos) << m;
  EXPECT_EQ(Obsah(FCil), pred);
  OcekavejPuvodniIni();
  OcekavejPuvodniPrepinace();
}

// --- with the store's own compartment routines

// The source holds two compartments with subcompartments, stands, stand groups, storeys and species,
// written by the store's writer; the pass reads and saves them with the store's reader and writer.
class RamecSRutinamiSkladu : public RamecPruchodu {
 protected:
  RamecSRutinamiSkladu() {
    framework::FreeRegisteredClasses();
    auto& reg = framework::EnsureRegisteredClasses();
    framework::RegisterFrameworkClasses(reg);
    model::RegisterForestClasses(reg);
    forestunit::RutinyOddeleniDB98() = FRutiny;
    fs::remove_all(FZdroj);
    Sklad(FZdroj, {}, stores::vuz::TRozlozeni::Vuz2011, [](TOvr98& m) {
      model::TLHC lhc;
      for (int cislo : {3, 7}) {
        model::TOddeleni* o = lhc.OddeleniVzdy();
        o->SetODD(cislo);
        for (const char* dil : {"a", "b"}) {
          o->GetDilecMN()->SetNovyPrvek(dil);
          auto* d = static_cast<model::TDilec*>(o->GetDilecMN()->GetAktualniPrvek());
          d->SetDIL(dil);
          d->GetPorostMN()->SetNovyPrvek("1");
          auto* p = static_cast<model::TPorost*>(d->GetPorostMN()->GetAktualniPrvek());
          p->SetPOR("1");
          p->GetPorostniSkupinaMN()->SetNovyPrvek("1a");
          auto* sk = static_cast<model::TPorostniSkupina*>(p->GetPorostniSkupinaMN()->GetAktualniPrvek());
          sk->SetPSK("1a");
          stores::vuz::PisText(*sk, "PSK_P", "2.5");
          stores::vuz::PisText(*sk, "PridejCislo_TEL", "9");
          sk->GetEtazMN()->SetNovyPrvek("1");
          auto* e = static_cast<model::TEtaz*>(sk->GetEtazMN()->GetAktualniPrvek());
          e->SetETAZ("1");
          stores::vuz::PisText(*e, "VEK", "85");
          for (const char* kod : {"SM", "BK"}) {
            e->GetDrevinaMN()->SetNovyPrvek(kod);
            static_cast<model::TDrevina*>(e->GetDrevinaMN()->GetAktualniPrvek())->SetDR_ZKR(kod);
          }
        }
        stores::vuz::UlozOddeleni_DB98(*o, m, TVcetneBarev::BezBarvy1);
        lhc.GetOddeleniMN()->FreeAll();
      }
    });
    AskForBothFolders();
  }
  ~RamecSRutinamiSkladu() override {
    framework::FreePendingMessages();
    framework::FreeRegisteredClasses();
  }

  // Every species row of a store as "ODD/DIL/POR/PSK/ETAZ/DR_ZKR", read back by the store's reader.
  std::vector<std::string> Strom(const fs::path& adresar) {
    sys::TIniFile ini(FIni);
    const std::string data = ini.ReadString("DATABASE", "DATA"), manager = ini.ReadString("DATABASE", "MANAGER");
    ini.WriteString("DATABASE", "DATA", "PATH=" + adresar.string());
    ini.Save();
    const stores::vuz::TNastaveniOvr98 prepinace = stores::vuz::NastaveniOvr98();
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
    std::vector<std::string> radky;
    {
      TOvr98 m(FSession, TRezimOtevreni::Cteni);
      m.TB_ODD.First();
      while (!m.TB_ODD.Eof()) {
        std::unique_ptr<model::TOddeleni> o(stores::vuz::NactiOddeleni_DB98(m, TVcetneBarev::BezBarvy1));
        if (!o) break;
        for (int i = 0; i < o->GetDilecMN()->GetPocetPrvku(); ++i) {
          auto* d = o->GetIDilec(i);
          for (int j = 0; j < d->GetPorostMN()->GetPocetPrvku(); ++j) {
            auto* p = d->GetIPorost(j);
            for (int k = 0; k < p->GetPorostniSkupinaMN()->GetPocetPrvku(); ++k) {
              auto* sk = p->GetIPorostniSkupina(k);
              for (int l = 0; l < sk->GetEtazMN()->GetPocetPrvku(); ++l) {
                auto* e = static_cast<model::TEtaz*>(sk->GetEtazMN()->Get(l));
                for (int n = 0; n < e->GetDrevinaMN()->GetPocetPrvku(); ++n)
                  radky.push_back(std::to_string(o->GetODD()) + "/" + d->GetDIL() + "/" + p->GetPOR() + "/" +
                                  sk->GetPSK() + "/" + e->GetETAZ() + "/" +
                                  static_cast<model::TDrevina*>(e->GetDrevinaMN()->Get(n))->GetDR_ZKR());
              }
            }
          }
        }
      }
    }
    stores::vuz::NastaveniOvr98() = prepinace;
    ini.WriteString("DATABASE", "DATA", data);
    ini.WriteString("DATABASE", "MANAGER", manager);
    ini.Save();
    std::sort(radky.begin(), radky.end());
    return radky;
  }
};

TEST_F(RamecSRutinamiSkladu, CopiesWholeCompartmentsIntoANewStoreAndInPlace) {
  const std::vector<std::string> zdroj = Strom(FZdroj);
  ASSERT_EQ(zdroj.size(), 8u);   // two compartments, two subcompartments each, two species per storey
  EXPECT_EQ(zdroj.front(), "3/a/1/ 1a/ 1 /BK ");   // keys as the model normalises them
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdroje, FZdroj.string()).ExpectFolder(kOtazkaCile, FCil.string());
    const TVysledekPruchodu v = ProvedPruchod98(FCelek, TParametryPruchodu{});
    EXPECT_TRUE(v.Uspech) << v.Duvod;
    EXPECT_EQ(v.Ulozeno, 2);
  }
  EXPECT_EQ(Strom(FCil), zdroj);

  // In place, the converted compartments (numbers + 100) replace the source's.
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
        .ExpectFolder(kOtazkaCile, FZdroj.string())
        .ExpectChoice("Převedená data", std::string("ButBezZal"));
    TParametryPruchodu p = PrevodSeStovkou();
    p.VMiste = true;
    const TVysledekPruchodu v = ProvedPruchod98(FCelek, p);
    EXPECT_TRUE(v.Uspech) << v.Duvod;
  }
  std::vector<std::string> prevedeny;
  for (const std::string& r : zdroj) prevedeny.push_back(std::to_string(std::stoi(r) + 100) + r.substr(r.find('/')));
  std::sort(prevedeny.begin(), prevedeny.end());
  EXPECT_EQ(Strom(FZdroj), prevedeny);
  EXPECT_EQ(Jmena(FProgram / "LES"), (std::set<std::string>{"ZUD", "cil", "zdroj"}));
}

// --- the area load from P0110 over the store's own routines

class NacteniPloch : public RamecSRutinamiSkladu {
 protected:
  // The load's questions in the order it asks them: the source, the destination, the table of the first
  // compartment (3), and compartment 7, which the table lacks, answered with `bezTabulky`.
  void OcekavejOtazkyNacteni(test::TScriptedUi& ui, const fs::path& tabulka, ui::TAnswer bezTabulky) const {
    ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
        .ExpectFolder(kOtazkaCile, FCil.string())
        .ExpectFile("Vyhledej P0110.DBF ve které je oddělení 3 .", tabulka.string())
        .ExpectYesNoAll("není oddělení 7 .", bezTabulky);
  }
  NacteniPloch() {
    PrepinaceTopolu() = {};
    PriznakyOprav() = {};
    std::ofstream f(FProgram / "P0110NAC.INI");
    f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROST=POR\r\n4=POROSTNISKUPINA=PSK\r\n"
         "[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=POR=POROST\r\n4=PSK=SKUPINA\r\n"
         "[plnenePolozkyVObjektech_P0110_skupina]\r\n1=POROSTNISKUPINA=PSK_P\r\n"
         "[naplneniPolozek_P0110_skupina]\r\n1=PSK_P=SUM:"
      << FSloupecPlochy << "\r\n";
  }
  ~NacteniPloch() override {
    PrepinaceTopolu() = {};
    PriznakyOprav() = {};
  }
  // P0110 of compartment 3 only: group a/1/1a 1.5 ha, group b/1/1a in two rows of 0.5 and 1.5 ha.
  fs::path TabulkaPloch() {
    const fs::path t = FProgram / "GIS" / "P0110.DBF";
    test::WriteTable(FSession, t,
                     {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                      {"POROST", db::TFieldType::Alpha, 5}, {"SKUPINA", db::TFieldType::Alpha, 5},
                      {"PLOCHA", db::TFieldType::Alpha, 10}, {"CISLO", db::TFieldType::Alpha, 5}},
                     0,
                     {{int64_t{3}, std::string("a"), std::string("1"), std::string("1a"), std::string("1.5"), std::string("1")},
                      {int64_t{3}, std::string("b"), std::string("1"), std::string("1a"), std::string("0.5"), std::string("2")},
                      {int64_t{3}, std::string("b"), std::string("1"), std::string("1a"), std::string("1.5"), std::string("3")}});
    return t;
  }
  // Every stand group's area of a store as "ODD/DIL/PSK=PSK_P".
  std::vector<std::string> Plochy(const fs::path& adresar) {
    sys::TIniFile ini(FIni);
    const std::string data = ini.ReadString("DATABASE", "DATA"), manager = ini.ReadString("DATABASE", "MANAGER");
    ini.WriteString("DATABASE", "DATA", "PATH=" + adresar.string());
    ini.Save();
    const stores::vuz::TNastaveniOvr98 prepinace = stores::vuz::NastaveniOvr98();
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
    std::vector<std::string> radky;
    {
      TOvr98 m(FSession, TRezimOtevreni::Cteni);
      m.TB_ODD.First();
      while (!m.TB_ODD.Eof()) {
        std::unique_ptr<model::TOddeleni> o(stores::vuz::NactiOddeleni_DB98(m, TVcetneBarev::BezBarvy1));
        if (!o) break;
        for (int i = 0; i < o->GetDilecMN()->GetPocetPrvku(); ++i) {
          auto* d = o->GetIDilec(i);
          for (int j = 0; j < d->GetPorostMN()->GetPocetPrvku(); ++j)
            for (int k = 0; k < d->GetIPorost(j)->GetPorostniSkupinaMN()->GetPocetPrvku(); ++k) {
              auto* sk = d->GetIPorost(j)->GetIPorostniSkupina(k);
              radky.push_back(std::to_string(o->GetODD()) + "/" + d->GetDIL() + "/" + sk->GetPSK() + "=" +
                              sk->GetPropertyStringByName("PSK_P"));
            }
        }
      }
    }
    stores::vuz::NastaveniOvr98() = prepinace;
    ini.WriteString("DATABASE", "DATA", data);
    ini.WriteString("DATABASE", "MANAGER", manager);
    ini.Save();
    std::sort(radky.begin(), radky.end());
    return radky;
  }
  std::string FSloupecPlochy = "PLOCHA";
};

// The picker comes once, for the first compartment; a compartment the table lacks is asked about, and
// with "Ne všem" saved as it was read and reported, its areas kept.
TEST_F(NacteniPloch, FillsFoundCompartmentsAndKeepsTheAreasOfAMissingOne) {
  const std::vector<std::string> pred = Plochy(FZdroj);
  ASSERT_EQ(pred.size(), 4u);
  const fs::path t = TabulkaPloch();
  test::TScriptedUi ui;
  OcekavejOtazkyNacteni(ui, t, ui::TAnswer::NoToAll);
  const TVysledekNacteniPloch v = NactiPlochyZP0110(FCelek);
  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.Ulozeno, 2);
  EXPECT_EQ(v.BezPloch, std::vector<int>{7});
  EXPECT_TRUE(ui.AllAnswered());
  const std::vector<std::string> po = Plochy(FCil);
  ASSERT_EQ(po.size(), 4u);
  EXPECT_EQ(po[0].substr(po[0].find('=') + 1).substr(0, 3), "1.5") << po[0];
  EXPECT_EQ(po[1].substr(po[1].find('=') + 1).substr(0, 1), "2") << po[1];
  EXPECT_EQ(po[2], pred[2]) << "compartment 7 keeps its areas";
  EXPECT_EQ(po[3], pred[3]);
}

// A compartment that no P0110 table holds still gets the compartment's own steps (here the stock
// colours by the storey's way of finding the stock, 1: the whole stock entered by hand), only not the
// filling; the log window names it.
TEST_F(NacteniPloch, CompartmentWithoutATableStillGetsItsOwnSteps) {
  {
    db::TTable etaz(FSession);
    etaz.SetDatabaseName(FZdroj.string());
    etaz.SetTableName("ETAZ.DB");
    etaz.Open();
    for (etaz.First(); !etaz.Eof(); etaz.Next()) {
      etaz.Edit();
      etaz.FieldByName("Metoda_zjisteni_zasoby").SetAsInteger(1);
      etaz.Post();
    }
    etaz.Close();
  }
  // The colour of the whole stock of every species row, by compartment.
  const auto barvy = [this](const fs::path& adresar) {
    sys::TIniFile ini(FIni);
    const std::string data = ini.ReadString("DATABASE", "DATA");
    ini.WriteString("DATABASE", "DATA", "PATH=" + adresar.string());
    ini.Save();
    const stores::vuz::TNastaveniOvr98 prepinace = stores::vuz::NastaveniOvr98();
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
    std::map<int, std::multiset<std::string>> out;
    {
      TOvr98 m(FSession, TRezimOtevreni::Cteni);
      for (m.TB_ODD.First(); !m.TB_ODD.Eof();) {
        std::unique_ptr<model::TOddeleni> o(stores::vuz::NactiOddeleni_DB98(m, TVcetneBarev::VcetneBarvy1));
        if (!o) break;
        model::batch::ProDreviny(*o, [&](model::TDrevina& d) {
          out[o->GetODD()].insert(std::to_string(model::BarvaNaKod(d.GetBarva("DR_ZAS_CEL"))));
        });
      }
    }
    stores::vuz::NastaveniOvr98() = prepinace;
    ini.WriteString("DATABASE", "DATA", data);
    ini.Save();
    return out;
  };
  const std::string modra = std::to_string(model::BarvaNaKod(model::clAqua));
  ASSERT_EQ(barvy(FZdroj)[7].count(modra), 0u);
  const fs::path t = TabulkaPloch();
  test::TScriptedUi ui;
  OcekavejOtazkyNacteni(ui, t, ui::TAnswer::NoToAll);
  const TVysledekNacteniPloch v = NactiPlochyZP0110(FCelek);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.BezPloch, std::vector<int>{7});
  const auto po = barvy(FCil);
  for (const int odd : {3, 7})
    EXPECT_EQ(po.at(odd), (std::multiset<std::string>{modra, modra, modra, modra})) << odd;
  EXPECT_NE(std::find(ui.Logs().begin(), ui.Logs().end(),
                      "Oddělení 7 není v žádné tabulce P0110; uloženo beze změny ploch."),
            ui.Logs().end());
}

// Sheet numbers: a prescription without PridejCislo_TEL leaves those read (9 on every group); one that
// fills it from CISLO clears them first and adds the table's numbers of the group's rows.
TEST_F(NacteniPloch, SheetNumbersAreReplacedOnlyWhenThePrescriptionFillsThem) {
  const auto listy = [this](const fs::path& adresar) {
    std::vector<std::string> radky;
    sys::TIniFile ini(FIni);
    const std::string data = ini.ReadString("DATABASE", "DATA"), manager = ini.ReadString("DATABASE", "MANAGER");
    ini.WriteString("DATABASE", "DATA", "PATH=" + adresar.string());
    ini.Save();
    const stores::vuz::TNastaveniOvr98 prepinace = stores::vuz::NastaveniOvr98();
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
    {
      TOvr98 m(FSession, TRezimOtevreni::Cteni);
      m.TB_ODD.First();
      while (!m.TB_ODD.Eof()) {
        std::unique_ptr<model::TOddeleni> o(stores::vuz::NactiOddeleni_DB98(m, TVcetneBarev::BezBarvy1));
        if (!o) break;
        for (int i = 0; i < o->GetDilecMN()->GetPocetPrvku(); ++i) {
          auto* d = o->GetIDilec(i);
          auto* sk = d->GetIPorost(0)->GetIPorostniSkupina(0);
          radky.push_back(std::to_string(o->GetODD()) + "/" + d->GetDIL() + "=" +
                          sk->GetPropertyStringByName("CISLO_TEL_XML"));
        }
      }
    }
    stores::vuz::NastaveniOvr98() = prepinace;
    ini.WriteString("DATABASE", "DATA", data);
    ini.WriteString("DATABASE", "MANAGER", manager);
    ini.Save();
    std::sort(radky.begin(), radky.end());
    return radky;
  };
  ASSERT_EQ(listy(FZdroj), (std::vector<std::string>{"3/a=9", "3/b=9", "7/a=9", "7/b=9"}));
  const fs::path t = TabulkaPloch();
  for (const bool sListy : {false, true}) {
    SCOPED_TRACE(sListy ? "with PridejCislo_TEL" : "without PridejCislo_TEL");
    {
      std::ofstream f(FProgram / "P0110NAC.INI");
      f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROST=POR\r\n4=POROSTNISKUPINA=PSK\r\n"
           "[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=POR=POROST\r\n4=PSK=SKUPINA\r\n"
           "[plnenePolozkyVObjektech_P0110_skupina]\r\n1=POROSTNISKUPINA=PSK_P\r\n"
        << (sListy ? "2=POROSTNISKUPINA=PridejCislo_TEL\r\n" : "")
        << "[naplneniPolozek_P0110_skupina]\r\n1=PSK_P=SUM:PLOCHA\r\n" << (sListy ? "2=PridejCislo_TEL=SUM:CISLO\r\n" : "");
    }
    fs::remove_all(FCil);
    test::TScriptedUi ui;
    OcekavejOtazkyNacteni(ui, t, ui::TAnswer::NoToAll);
    const TVysledekNacteniPloch v = NactiPlochyZP0110(FCelek);
    ASSERT_TRUE(v.Uspech) << v.Duvod;
    if (sListy)
      EXPECT_EQ(listy(FCil), (std::vector<std::string>{"3/a=1", "3/b=2$3", "7/a=9", "7/b=9"}));
    else
      EXPECT_EQ(listy(FCil), listy(FZdroj));
  }
}

// A prescription that names a column the table lacks ends the in-place load at its first compartment:
// the source untouched, no temporary folder left, the ini's data folder back.
TEST_F(NacteniPloch, BrokenTableConnectionEndsTheLoadAndRestoresTheIni) {
  FSloupecPlochy = "VYMERA";
  {
    std::ofstream f(FProgram / "P0110NAC.INI");
    f << "[PolozkyVyberu_P0110_skupina]\r\n1=ODDELENI=ODD\r\n[podminkypolozekVyberu_P0110_skupina]\r\n1=ODD=ODDELENI\r\n"
         "[plnenePolozkyVObjektech_P0110_skupina]\r\n1=POROSTNISKUPINA=PSK_P\r\n"
         "[naplneniPolozek_P0110_skupina]\r\n1=PSK_P=SUM:VYMERA\r\n";
  }
  const fs::path t = TabulkaPloch();
  const std::string dataPred = Ini(FIni, "DATA");
  const auto obsahPred = Obsah(FZdroj);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
      .ExpectFolder(kOtazkaCile, FZdroj.string())
      .ExpectFile("Vyhledej P0110.DBF", t.string());
  const TVysledekNacteniPloch v = NactiPlochyZP0110(FCelek);
  EXPECT_FALSE(v.Uspech);
  EXPECT_NE(v.Duvod.find("není v pořádku připojení na tabulku"), std::string::npos) << v.Duvod;
  ASSERT_FALSE(ui.Messages().empty());
  EXPECT_NE(ui.Messages().back().find("není v pořádku připojení na tabulku"), std::string::npos);
  EXPECT_EQ(ui.MessageKinds().back(), dozizi::ui::TMessageKind::Error) << "the load ends";
  EXPECT_EQ(Ini(FIni, "DATA"), dataPred);
  EXPECT_EQ(Obsah(FZdroj), obsahPred);
  EXPECT_EQ(Jmena(FProgram / "LES"), (std::set<std::string>{"ZUD", "zdroj"}));
}

// Without its prescription the load does not start: the missing file and the refused connection are
// told with the warning and error icons (the load ends), nothing is asked.
TEST_F(NacteniPloch, AMissingPrescriptionEndsTheLoadWithAWarningAndAnError) {
  fs::remove(FProgram / "P0110NAC.INI");
  test::TScriptedUi ui;
  const TVysledekNacteniPloch v = NactiPlochyZP0110(FCelek);
  EXPECT_FALSE(v.Uspech);
  ASSERT_EQ(ui.Messages().size(), 2u);
  EXPECT_EQ(ui.Messages()[0].rfind("Chybí soubor \"" + (FProgram / "P0110NAC.INI").string() + "\"", 0), 0u)
      << ui.Messages()[0];
  EXPECT_EQ(ui.Messages()[1].rfind("V souboru ", 0), 0u) << ui.Messages()[1];
  EXPECT_EQ(ui.MessageKinds(), (std::vector<dozizi::ui::TMessageKind>{dozizi::ui::TMessageKind::Warning,
                                                                      dozizi::ui::TMessageKind::Error}));
}

// With repairs: one tally line per compartment, and a compartment whose groups flag 82 removes is still
// saved (the pass saves every compartment).
TEST_F(NacteniPloch, WithRepairsTalliesEachCompartmentAndSavesEmptiedOnes) {
  // Compartment 3 gets area 0 in both groups: flag 82 then removes them, their stands and subcompartments.
  const fs::path t = FProgram / "GIS" / "P0110.DBF";
  test::WriteTable(FSession, t,
                   {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                    {"POROST", db::TFieldType::Alpha, 5}, {"SKUPINA", db::TFieldType::Alpha, 5},
                    {"PLOCHA", db::TFieldType::Alpha, 10}, {"CISLO", db::TFieldType::Alpha, 5}},
                   0,
                   {{int64_t{3}, std::string("a"), std::string("1"), std::string("1a"), std::string("0"), std::string("1")},
                    {int64_t{3}, std::string("b"), std::string("1"), std::string("1a"), std::string("0"), std::string("2")}});
  PriznakyOprav().Priznak[82] = true;
  std::vector<std::string> memo;
  test::TScriptedUi ui;
  OcekavejOtazkyNacteni(ui, t, ui::TAnswer::No);
  const TVysledekNacteniPloch v = NactiPlochySOpravami(FCelek, memo);
  EXPECT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_EQ(v.Ulozeno, 2);
  ASSERT_EQ(memo.size(), 2u);
  EXPECT_EQ(memo[0].rfind("3  nahoHa=", 0), 0u) << memo[0];
  EXPECT_EQ(memo[1].rfind("7  nahoHa=", 0), 0u) << memo[1];
  EXPECT_EQ(Oddeleni(FCil), (std::multiset<int>{3, 7}));
  // Compartment 3 is there without a group.
  for (const std::string& r : Plochy(FCil)) EXPECT_NE(r.rfind("3/", 0), 0u) << r;
}

// The felling load: the picker once, "Ne všem" for a compartment P0135 lacks; a later run asks nothing,
// and the compartment the table holds gets the table's felling areas.
TEST_F(NacteniPloch, FellingLoadAsksOnceAndNoToAllHoldsForTheRun) {
  {
    std::ofstream f(FProgram / "P0135NAC.INI");
    f << "[PolozkyVyberu_P0135_skupina]\r\n1=ODDELENI=ODD\r\n2=DILEC=DIL\r\n3=POROSTNISKUPINA=PSK\r\n"
         "[podminkypolozekVyberu_P0135_skupina]\r\n1=ODD=ODDELENI\r\n2=DIL=DILEC\r\n3=PSK=SKUPINA\r\n"
         "[plnenePolozkyVObjektech_P0135_skupina]\r\n1=POROSTNISKUPINA=TO_P_P0135\r\n"
         "[naplneniPolozek_P0135_skupina]\r\n1=TO_P_P0135=SUM:PLOCHA\r\n";
  }
  const fs::path t = FProgram / "GIS" / "P0135.DBF";
  test::WriteTable(FSession, t,
                   {{"ODDELENI", db::TFieldType::Long, 0}, {"DILEC", db::TFieldType::Alpha, 5},
                    {"POROST", db::TFieldType::Alpha, 5}, {"SKUPINA", db::TFieldType::Alpha, 5},
                    {"PLOCHA", db::TFieldType::Alpha, 10}, {"CISLO", db::TFieldType::Alpha, 5}},
                   0, {{int64_t{3}, std::string("a"), std::string("1"), std::string("1a"), std::string("0.8"), std::string("1")}});
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
        .ExpectFolder(kOtazkaCile, FCil.string())
        .ExpectFile("Vyhledej P0135.DBF ve které je oddělení 3 .", t.string())
        .ExpectYesNoAll("není oddělení 7 .", ui::TAnswer::NoToAll);
    const TVysledekPruchodu v = NactiTezbyZP0135(FCelek);
    EXPECT_TRUE(v.Uspech) << v.Duvod;
    EXPECT_EQ(v.Ulozeno, 2);
    EXPECT_TRUE(ui.AllAnswered());
  }
  EXPECT_TRUE(PrepinaceTopolu().NeVsemP0135);
  {
    test::TScriptedUi ui;
    ui.ExpectFolder(kOtazkaZdroje, FZdroj.string())
        .ExpectFolder(kOtazkaCile, FCil.string())
        .ExpectYesNoAll("Vymazat", ui::TAnswer::Yes);
    const TVysledekPruchodu v = NactiTezbyZP0135(FCelek);
    EXPECT_TRUE(v.Uspech) << v.Duvod;
    EXPECT_EQ(v.Ulozeno, 2);
    EXPECT_TRUE(ui.AllAnswered());
  }
  EXPECT_EQ(Oddeleni(FCil), (std::multiset<int>{3, 7}));
}

}  // namespace
}  // namespace dozizi::app
