#include "app/hlavniokno.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/designations.h"
#include "common/systemhelpers.h"
#include "forestunit/lesnicelek.h"
#include "framework/entity.h"
#include "framework/explorer.h"
#include "framework/world.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/sys/inifile.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "passes/prevodyzdroju.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema97.h"
#include "stores/vuz/schema98.h"
#include "stores/vuz/zdroj98.h"
#include "model/levels/nastaveni.h"
#include "model/levels/urovne.h"
#include "model/levels/urovne_testutil.h"
#include "support/codelisttables.h"
#include "support/exchangefolder.h"
#include "support/generatedstore.h"
#include "support/paradox_pxlib.h"
#include "support/processes.h"
#include "support/programfolder.h"
#include "support/testfolder.h"
#include "support/scripted_ui.h"

namespace dozizi::app::hlavniokno_test {

TEST(HlavniOkno, CaptionAndVersionLabelsComeFromTheBuildsVersion) {
  app::THlavniOkno okno;
  EXPECT_EQ(okno.Titulek(), "Dozizi 20" + common::CisloVerzeDvemaZnaky());
  EXPECT_TRUE(std::regex_match(okno.LFileVersion(), std::regex(R"(Verze:\d+\.\d+\.\d+\.\d+)"))) << okno.LFileVersion();
  EXPECT_EQ(okno.LPopisVerze(), common::PopisVerze());
  EXPECT_FALSE(okno.LPopisVerze().empty());
}

TEST(HlavniOkno, DeveloperRowOneShowsTheNextLetterOfFourDesignations) {
  test::TScriptedUi script;
  script.ExpectMessage(" 2a").ExpectMessage(" 2 / 3a").ExpectMessage(" 2b").ExpectMessage(" 2za");
  app::THlavniOkno okno;
  EXPECT_EQ(okno.Deska().Spust("Button4"), app::TDeska::TBeh::Provedeno);
}

TEST(HlavniOkno, DeveloperChainBuildsSeventeenNestedEntitiesAndFreesThem) {
  app::THlavniOkno okno;
  EXPECT_EQ(okno.Deska().Spust("ButRetez"), app::TDeska::TBeh::Provedeno);
  int hloubka = 0;
  framework::TEntity* e = okno.Retez1();
  ASSERT_NE(e, nullptr);
  while (e != nullptr) {
    EXPECT_EQ(e->GetName(), "Retez" + std::to_string(hloubka));
    ++hloubka;
    ASSERT_LE(e->GetCount(), 1);
    e = e->GetCount() == 1 ? dynamic_cast<framework::TEntity*>(e->Get(0)) : nullptr;
  }
  EXPECT_EQ(hloubka, 17);
  // Built again, the old chain is freed first (the sanitizer build sees a leak otherwise).
  okno.Deska().Spust("ButRetez");
  EXPECT_EQ(okno.Deska().Spust("ButRetezFree"), app::TDeska::TBeh::Provedeno);
  EXPECT_EQ(okno.Retez1(), nullptr);
}

namespace {

int PocetCelkuVModelu() {
  framework::TObjectModel* model = framework::World()->GetObjectModel();
  int n = 0;
  for (int i = 0; i < model->GetCount(); ++i)
    if (model->Get(i)->GetClass().ClassName() == "TLesniCelek") ++n;
  return n;
}

}  // namespace

TEST(HlavniOkno, ShowMakesAWorkingUnitBoundToTheStatusLineAndExportsReplaceIt) {
  framework::CreateWorld();
  {
    app::THlavniOkno okno;
    EXPECT_EQ(okno.LesniCelek(), nullptr);
    okno.Zobrazeni();
    forestunit::TLesniCelek* celek = okno.LesniCelek();
    ASSERT_NE(celek, nullptr);
    EXPECT_EQ(celek->infoEdit, forestunit::TInfoEdit::StavovyText);
    EXPECT_EQ(PocetCelkuVModelu(), 1);

    // Row 2 opens the model browser on the working unit.
    EXPECT_EQ(okno.Deska().Spust("Button2"), app::TDeska::TBeh::Provedeno);
    ASSERT_NE(okno.Prohlizec(), nullptr);
    EXPECT_EQ(okno.Prohlizec()->GetInput(), celek);
    EXPECT_EQ(okno.Prohlizec()->Form().Browser().StatusText(), "TLesniCelek (TLesniCelek) R-");

    celek->SetAdresarStandardu("stara data");
    okno.FreeACreateCelek();
    ASSERT_NE(okno.LesniCelek(), nullptr);
    EXPECT_EQ(okno.LesniCelek()->GetAdresarStandardu(), "");
    EXPECT_EQ(okno.LesniCelek()->infoEdit, forestunit::TInfoEdit::StavovyText);
    EXPECT_EQ(PocetCelkuVModelu(), 1);
  }
  EXPECT_EQ(PocetCelkuVModelu(), 0);
  framework::FreeWorld();
}

// A program folder whose xjq.ini names a VUZ 98 store (MANAGER "NE"), empty or with a header whose
// allowed cut is `etatTO`.
class HlavniOknoSeZdrojem : public ::testing::Test {
 protected:
  HlavniOknoSeZdrojem() {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
    test::WriteDecisionTypes(FSession, FProgram.Path());
    std::filesystem::create_directories(FData);
    stores::vuz::ZalozPrazdnouSadu98(FSession, FData, FProgram / "LES" / "ZUD");
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "DATA", "PATH=" + FData.string());
    ini.WriteString("DATABASE", "MANAGER", "NE");
    ini.Save();
    // The item lists an export needs: every column of an edition-2000 folder's data files.
    const auto vzor = FProgram / "vzor";
    test::WriteExchangeFolder(vzor, {.Stands = 1, .Edition = 2000});
    test::WriteExportItemLists(vzor, FProgram / "vuz.ini", FProgram / "LES" / "ZUD" / "ZUD.INI");
  }
  ~HlavniOknoSeZdrojem() override {
    stores::vuz::NastaveniOvr98() = {};
    model::ResetNastaveniModelu(true);
  }

  void Hlavicka(std::int32_t etatTO) {
    forestunit::TLesniCelek celek(FSession);
    stores::vuz::TZdrojVUZ98 zdroj(FSession, stores::TRezimOtevreni::Zapis);
    model::TLHC& lhc = *celek.GetLHC();
    lhc.SetPropertyStringByName("LHC_KOD", "123456");
    lhc.SetPropertyStringByName("ETAT_TO", std::to_string(etatTO));
    zdroj.UlozHlavicku(lhc);
    zdroj.Commit();
  }

  // Writes the `pocet` compartments `oddeleni` builds into the fixture's VUZ 98 store, as a conversion writes them.
  void Uloz98(const test::TGenerovanyZdroj::TTvurceOddeleni& oddeleni, int pocet = 1) {
    test::TScriptedUi script;
    forestunit::TLesniCelek celek(FSession);
    test::TGenerovanyZdroj zdroj("zdroj", pocet, oddeleni);
    stores::vuz::TZdrojVUZ98 cil(FSession, stores::TRezimOtevreni::Zapis);
    ASSERT_TRUE(PrenesZdrojDoZdroje(celek, zdroj, cil, {}).Uspech);
    cil.Close();
  }

  // The board's "Z TAXU 98 do TAXU 97" of the fixture's store into a new empty VUZ 97 store in the
  // folder `slozka` of the program's folder: how the board ran, its end texts, the lines of the log
  // window and the boxes shown.
  struct TPrevod97 {
    app::TDeska::TBeh Beh{};
    std::vector<std::string> Konce, Logy, Zpravy;
    std::filesystem::path Data;
  };
  TPrevod97 Do97(const std::string& slozka) {
    TPrevod97 v;
    v.Data = FProgram / slozka / "data";
    std::filesystem::create_directories(v.Data);
    std::filesystem::create_directories(FProgram / slozka / "ZUD");
    stores::vuz::ZalozPrazdnouSadu97(FSession, v.Data, FProgram / slozka / "ZUD");
    sys::TIniFile ini(FProgram / "xjq.ini");
    ini.WriteString("DATABASE", "MANAGER", "ANO");
    ini.Save();
    test::TScriptedUi script;
    script.ExpectFolder("Vyhledej adresář dat taxu.", FData.string()).ExpectFolder("taxu97", v.Data.string());
    app::THlavniOkno okno;
    okno.Zobrazeni();
    okno.Deska().NastavVystup([&](const std::string& text, app::TZpusobTextu) { v.Konce.push_back(text); });
    v.Beh = okno.Deska().Spust("ButZ98do97");
    EXPECT_TRUE(script.AllAnswered());
    v.Logy = script.Logs();
    v.Zpravy = script.Messages();
    return v;
  }

  test::TTestFolder FProgram;
  std::filesystem::path FData = FProgram / "LES" / "zdroj";
  db::TSession FSession;
};

TEST_F(HlavniOknoSeZdrojem, ImportFromAMissingFolderEndsWithATextSayingItDidNotRunThrough) {
  test::TScriptedUi script;
  const std::string chybi = (FProgram / "neni").string();
  script.ExpectFolder("", chybi).ExpectMessage("Adresář ISHÚL \"" + chybi + "\" neexistuje.");
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButISdo98"), app::TDeska::TBeh::Selhalo);
  EXPECT_EQ(ui::LastStatus(), "Operace neproběhla do konce. Adresář ISHÚL \"" + chybi + "\" neexistuje.");
}

TEST_F(HlavniOknoSeZdrojem, ImportFromAFolderWithoutDataShowsNoEndBoxOnlyWhyItDidNotRunThrough) {
  test::TScriptedUi script;
  const std::filesystem::path prazdna = FProgram / "prazdna";
  std::filesystem::create_directories(prazdna);
  const std::string duvod = "Adresář ISHÚL \"" + prazdna.string() + "\" neobsahuje žádná data.";
  script.ExpectFolder("", prazdna.string()).ExpectMessage(duvod);
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButISdo98"), app::TDeska::TBeh::Selhalo);
  EXPECT_EQ(script.Messages(), std::vector<std::string>{duvod});
  EXPECT_EQ(ui::LastStatus(), "Operace neproběhla do konce. " + duvod);
}

TEST_F(HlavniOknoSeZdrojem, ExportWritesItsEndTextAndLeavesAFreshUnit) {
  Hlavicka(100);
  test::TScriptedUi script;
  app::THlavniOkno okno;
  okno.Zobrazeni();
  okno.LesniCelek()->SetAdresarMapy("z exportovaného celku");
  EXPECT_EQ(okno.Deska().Spust("ButExp98"), app::TDeska::TBeh::Provedeno);
  EXPECT_EQ(ui::LastStatus(), "Standard 98 exportován");
  EXPECT_TRUE(std::filesystem::exists(FData / "ISHUL" / "KATALOG.FST"));
  ASSERT_NE(okno.LesniCelek(), nullptr);
  EXPECT_EQ(okno.LesniCelek()->GetAdresarMapy(), "");
}

TEST_F(HlavniOknoSeZdrojem, Export2000LeavesTheDebarkedVolumesSwitchOffAlsoAfterAFailure) {
  for (const std::int32_t etat : {100, -1}) {
    SCOPED_TRACE(etat);
    Hlavicka(etat);
    test::TScriptedUi script;
    if (etat < 0) script.ExpectMessage(FData.string());
    app::THlavniOkno okno;
    okno.Zobrazeni();
    model::NastaveniModelu().OdkorneneObjemy = true;   // left on by anything before
    const auto beh = okno.Deska().Spust("ButExp2000");
    EXPECT_EQ(beh, etat < 0 ? app::TDeska::TBeh::Selhalo : app::TDeska::TBeh::Provedeno);
    EXPECT_FALSE(model::NastaveniModelu().OdkorneneObjemy);
    EXPECT_EQ(ui::LastStatus().rfind(etat < 0 ? "Operace neproběhla do konce." : "Standard 2000 exportován", 0), 0u)
        << ui::LastStatus();
  }
}

// Without item lists the export writes no folder of empty files and does not say it was done: one
// message names the file and the section, and the command fails.
TEST_F(HlavniOknoSeZdrojem, ExportWithoutItemListsFailsInsteadOfWritingEmptyFiles) {
  Hlavicka(100);
  std::filesystem::remove(FProgram / "vuz.ini");
  test::TScriptedUi script;
  script.ExpectMessage("PolozkyStandardu_ExportDoStandardu");
  std::filesystem::remove(FProgram / "LES" / "ZUD" / "ZUD.INI");
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButExp2000"), app::TDeska::TBeh::Selhalo);
  EXPECT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(ui::LastStatus().rfind("Operace neproběhla do konce.", 0), 0u) << ui::LastStatus();
  EXPECT_FALSE(std::filesystem::exists(FData / "ISHUL"));
  // The export list there, the file lists not: the first data file without its list is named.
  test::WriteBytes(FProgram / "LES" / "ZUD" / "ZUD.INI", test::IniSection("PolozkyStandardu_ExportDoStandardu", {"ODD"}));
  test::TScriptedUi druhy;
  druhy.ExpectMessage("PolozkyStandarduLHC_FST");
  EXPECT_EQ(okno.Deska().Spust("ButExp2000"), app::TDeska::TBeh::Selhalo);
  EXPECT_FALSE(std::filesystem::exists(FData / "ISHUL"));
}

TEST_F(HlavniOknoSeZdrojem, DuzExportWithoutZurIniSaysWhichFileIsMissingAndStillReplacesTheUnit) {
  Hlavicka(100);
  test::TScriptedUi script;
  const std::string text = "Standard 98 pro DUZ nelze exportovat. Chybí soubor \"" + (FProgram / "ZUR.INI").string() + "\"";
  script.ExpectMessage(text);
  app::THlavniOkno okno;
  okno.Zobrazeni();
  forestunit::TLesniCelek* pred = okno.LesniCelek();
  pred->SetAdresarMapy("z exportovaného celku");
  EXPECT_EQ(okno.Deska().Spust("Button8"), app::TDeska::TBeh::Selhalo);
  EXPECT_EQ(ui::LastStatus(), text);
  EXPECT_EQ(okno.LesniCelek()->GetAdresarMapy(), "");
  EXPECT_FALSE(std::filesystem::exists(FData / "ISHULLCR"));
}

namespace {

// Every file below a folder with its bytes, to tell whether anything in it changed.
std::map<std::string, std::string> ObsahSlozky(const std::filesystem::path& slozka) {
  std::map<std::string, std::string> obsah;
  for (const auto& e : std::filesystem::recursive_directory_iterator(slozka)) {
    if (!e.is_regular_file() || e.path().extension() == ".lck") continue;
    std::ifstream in(e.path(), std::ios::binary);
    obsah[std::filesystem::relative(e.path(), slozka).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return obsah;
}

}  // namespace

struct TImportDesky {
  const char* Ovladac;
  int Edice;
  const char* KoncovyText;
};

class HlavniOknoImport : public HlavniOknoSeZdrojem, public ::testing::WithParamInterface<TImportDesky> {};

TEST_P(HlavniOknoImport, RunsToItsEndTextWithTheCompartmentsInTheStore) {
  const TImportDesky& p = GetParam();
  const auto ishul = FProgram / "ishul";
  const auto sum = test::WriteExchangeFolder(ishul, {.Stands = 12, .Edition = p.Edice, .StandsPerCompartment = 4});
  test::TScriptedUi script;
  // The generated owners share codes between kinds of ownership; MAJETKY keeps one owner per code.
  script.ExpectFolder("", ishul.string()).ExpectMessage("nebyli zapsáni").ExpectMessage("hotovo");
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust(p.Ovladac), app::TDeska::TBeh::Provedeno);
  EXPECT_EQ(ui::LastStatus(), p.KoncovyText);
  stores::vuz::TZdrojVUZ98 zdroj(FSession, stores::TRezimOtevreni::Cteni);
  model::TLHC lhc;
  int pocet = 0;
  zdroj.NaZacatekOddeleni();
  while (zdroj.NactiDalsiOddeleni(lhc)) ++pocet;
  EXPECT_EQ(pocet, sum.Compartments);
}

// A value the board's import reads other than given (a genetic class "x", which the species row reads
// as the storey's age derives it) is counted in its end box and in the status line, as on the command
// line.
TEST_F(HlavniOknoSeZdrojem, TheImportsEndTextCountsTheValuesReadOtherwiseThanGiven) {
  const auto ishul = FProgram / "ishul";
  test::WriteExchangeFolder(ishul, {.Stands = 4, .Edition = 2000, .StandsPerCompartment = 4});
  test::TSouborVymeny pp = test::CtiSouborVymeny(ishul / "PP.FST");
  const std::size_t i = pp.Index("GEN_KLAS");
  ASSERT_LT(i, pp.Sloupce.size());
  ASSERT_FALSE(pp.Radky.empty());
  pp.Radky.front().at(i) = "x";
  test::PisSouborVymeny(ishul / "PP.FST", pp);
  test::TScriptedUi script;
  script.ExpectFolder("", ishul.string())
      .ExpectMessage("nebyli zapsáni")
      .ExpectRowMessage("sloupec GEN_KLAS, hodnota \"x\"", false)
      .ExpectMessage("hotovo");
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButImp2000"), app::TDeska::TBeh::Provedeno);
  const std::string veta = "Hodnoty přečtené jinak, než jak jsou dány: 1 (podrobnosti v okně Hlášení).";
  ASSERT_FALSE(script.Messages().empty());
  EXPECT_NE(script.Messages().back().find(veta), std::string::npos) << script.Messages().back();
  EXPECT_NE(ui::LastStatus().find("Import ze standardu 2000 proveden. " + veta), std::string::npos) << ui::LastStatus();
}

INSTANTIATE_TEST_SUITE_P(Radky, HlavniOknoImport,
                         ::testing::Values(TImportDesky{"ButISdo98", 1998, "Operace provedena"},
                                           TImportDesky{"ButImp2000", 2000, "Import ze standardu 2000 proveden."}),
                         [](const auto& info) { return std::string(info.param.Ovladac); });

namespace {

// The lock files below a folder, and the names in each folder of the store (data, ZUD) and the folder
// that holds them.
std::vector<std::string> ZamkyPod(const std::filesystem::path& slozka) {
  std::vector<std::string> zamky;
  for (const auto& e : std::filesystem::recursive_directory_iterator(slozka))
    if (e.path().extension() == ".lck") zamky.push_back(std::filesystem::relative(e.path(), slozka).string());
  return zamky;
}

std::set<std::string> JmenaUSkladu(const std::filesystem::path& les) {
  std::set<std::string> jmena;
  for (const std::filesystem::path& slozka : {les, les / "zdroj", les / "ZUD"})
    for (const auto& e : std::filesystem::directory_iterator(slozka))
      jmena.insert(std::filesystem::relative(e.path(), les).string());
  return jmena;
}

}  // namespace

// An import, an export and an import refused (the store holds its compartments): after each, no lock
// file is left anywhere in the program's folders, and the store's folders hold no file they did not
// hold before, but for the export's folder.
TEST_F(HlavniOknoSeZdrojem, ImportExportAndARefusedImportLeaveNoLockFileBehind) {
  Hlavicka(100);
  const auto les = FProgram / "LES";
  const auto pred = JmenaUSkladu(les);
  const auto ishul = FProgram / "ishul";
  test::WriteExchangeFolder(ishul, {.Stands = 12, .Edition = 2000, .StandsPerCompartment = 4});
  {
    test::TScriptedUi script;
    script.ExpectFolder("", ishul.string()).ExpectMessage("nebyli zapsáni").ExpectMessage("hotovo");
    app::THlavniOkno okno;
    okno.Zobrazeni();
    EXPECT_EQ(okno.Deska().Spust("ButImp2000"), app::TDeska::TBeh::Provedeno);
  }
  EXPECT_EQ(ZamkyPod(FProgram.Path()), std::vector<std::string>{}) << "after the import";
  {
    test::TScriptedUi script;
    app::THlavniOkno okno;
    okno.Zobrazeni();
    EXPECT_EQ(okno.Deska().Spust("ButExp2000"), app::TDeska::TBeh::Provedeno) << ui::LastStatus();
  }
  EXPECT_EQ(ZamkyPod(FProgram.Path()), std::vector<std::string>{}) << "after the export";
  {
    test::TScriptedUi script;
    script.ExpectFolder("", ishul.string()).ExpectChoice("už obsahují", std::string("ButZastavit"));
    app::THlavniOkno okno;
    okno.Zobrazeni();
    EXPECT_EQ(okno.Deska().Spust("ButImp2000"), app::TDeska::TBeh::Selhalo);
  }
  EXPECT_EQ(ZamkyPod(FProgram.Path()), std::vector<std::string>{}) << "after the refused import";
  auto po = JmenaUSkladu(les);
  for (auto it = po.begin(); it != po.end();) it = it->rfind("zdroj/ISHUL", 0) == 0 ? po.erase(it) : std::next(it);
  EXPECT_EQ(po, pred);
}

TEST_F(HlavniOknoSeZdrojem, StopDuringAnImportEndsItAndLeavesTheDestinationAsItWas) {
  const auto ishul = FProgram / "ishul";
  test::WriteExchangeFolder(ishul, {.Stands = 20, .Edition = 2000, .StandsPerCompartment = 4});
  const auto pred = ObsahSlozky(FData);
  test::TScriptedUi script;
  script.ExpectFolder("", ishul.string()).StopAtStatus("Do ZUR oddeleni ").ExpectMessage("nebyli zapsáni");
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButImp2000"), app::TDeska::TBeh::Selhalo);
  // A stop the user chose is told in the status line, with no box to dismiss.
  EXPECT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(ui::LastStatus(), "Operace neproběhla do konce. Import byl zastaven.");
  EXPECT_EQ(ObsahSlozky(FData), pred);
}

// "ukončit" in the question before the store is emptied is the user's own choice: the status line
// says that the command ended, no box comes up, and the store keeps what it held.
TEST_F(HlavniOknoSeZdrojem, UkoncitInTheEmptyingQuestionShowsNoBoxAndLeavesTheStoreAsItWas) {
  const auto ishul = FProgram / "ishul";
  test::WriteExchangeFolder(ishul, {.Stands = 6, .Edition = 1998});
  {
    test::TScriptedUi script;
    script.ExpectFolder("", ishul.string()).ExpectMessage("nebyli zapsáni").ExpectMessage("hotovo");
    app::THlavniOkno okno;
    okno.Zobrazeni();
    ASSERT_EQ(okno.Deska().Spust("ButISdo98"), app::TDeska::TBeh::Provedeno) << ui::LastStatus();
  }
  const auto pred = ObsahSlozky(FData);
  test::TScriptedUi script;
  script.ExpectFolder("", ishul.string()).ExpectYesNoAll("Vymazat všechna data", ui::TAnswer::YesToAll);
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButISdo98"), app::TDeska::TBeh::Selhalo);
  EXPECT_TRUE(script.AllAnswered());
  for (const std::string& m : script.Messages()) EXPECT_EQ(m.find("ukončen"), std::string::npos) << m;
  EXPECT_EQ(ui::LastStatus(), "Operace neproběhla do konce. Příkaz ukončen uživatelem.");
  EXPECT_EQ(ObsahSlozky(FData), pred);
}

// "Z TAXU 98 do TAXU 97": a species' thinning and main-felling volumes go into a VUZ 97 store in the
// proposal rows of their storey's felling, which the store keeps only for a storey that gives the
// felling's area, urgency or (thinning) count, while a VUZ 98 store keeps them with the volumes alone.
// Each volume of a storey that gives none of them is named with its species row and counted in the
// board's end text among the values of storeys the store has no place for; the rest are kept.
TEST_F(HlavniOknoSeZdrojem, Vuz98IntoVuz97NamesAndCountsTheVolumesItHasNoProposalRowFor) {
  struct TEtazPripadu {
    const char* TvP;
    const char* TvNal;
    const char* TvPoc;
    const char* ToP;
    const char* ToNal;
    std::vector<std::pair<const char*, const char*>> Objemy;   // DR_TV, DR_TO of each species row
  };
  const std::vector<TEtazPripadu> etaze = {
      {"0.4", "1", "2", "0.6", "1", {{"15", "40"}, {"20", "50"}}},   // kept
      {"", "", "", "", "", {{"15", "40"}, {"20", ""}}},              // three named
      {"", "", "1", "", "2", {{"10", "30"}}},                         // kept: a count, an urgency
      {"0.3", "", "", "", "", {{"", "60"}, {"5", ""}}},               // the main felling's volume named
      {"", "", "", "", "", {{"", ""}}},                               // nothing to name
  };
  Hlavicka(100);
  Uloz98([&etaze](model::TOddeleni& o, int) {
    using namespace model::test;
    o.SetODD(1);
    model::TPorost* porost = PridejPorost(*PridejDilec(o, "a"), "1");
    static const char* const kDreviny[] = {"SM", "BK"};
    for (std::size_t i = 0; i < etaze.size(); ++i) {
      const TEtazPripadu& c = etaze[i];
      model::TPorostniSkupina* skupina = PridejSkupinu(*porost, std::to_string(i + 1));
      skupina->SetPropertyStringByName("Plocha", "1.25");
      model::TEtaz* etaz = PridejEtaz(*skupina, "1");
      etaz->SetPropertyStringByName("VEK", "60");
      for (const auto& [jmeno, hodnota] : {std::pair{"TV_P", c.TvP}, {"TV_NAL", c.TvNal}, {"TV_POC", c.TvPoc},
                                           {"TO_P", c.ToP}, {"TO_NAL", c.ToNal}})
        if (*hodnota != '\0') etaz->SetPropertyStringByName(jmeno, hodnota);
      for (std::size_t d = 0; d < c.Objemy.size(); ++d) {
        model::TDrevina* drevina = PridejDrevinu(*etaz, kDreviny[d]);
        drevina->SetPropertyStringByName("ZAST", c.Objemy.size() == 1 ? "100" : "50");
        if (*c.Objemy[d].first != '\0') drevina->SetPropertyStringByName("DR_TV", c.Objemy[d].first);
        if (*c.Objemy[d].second != '\0') drevina->SetPropertyStringByName("DR_TO", c.Objemy[d].second);
      }
    }
  });
  const TPrevod97 v = Do97("LES97");
  ASSERT_EQ(v.Beh, app::TDeska::TBeh::Provedeno) << ui::LastStatus();
  EXPECT_EQ(v.Konce, std::vector<std::string>{"Převedeno oddělení: 1. Nezapsané údaje etáží, pro které sklad VUZ nemá místo: 4."});
  std::vector<std::string> nazvane;
  for (const std::string& l : v.Logy)
    if (l.find("se do skladu VUZ 97 nezapíše") != std::string::npos) nazvane.push_back(l);
  const std::vector<std::pair<std::string, std::string>> ocekavane = {
      {"výchovné DR_TV 15 ", "skupina 2"}, {"obnovní DR_TO 40 ", "skupina 2"},
      {"výchovné DR_TV 20 ", "skupina 2"}, {"obnovní DR_TO 60 ", "skupina 4"}};
  ASSERT_EQ(nazvane.size(), ocekavane.size()) << ::testing::PrintToString(v.Logy);
  for (std::size_t i = 0; i < ocekavane.size(); ++i) {
    EXPECT_NE(nazvane[i].find("objem těžby " + ocekavane[i].first), std::string::npos) << nazvane[i];
    EXPECT_NE(nazvane[i].find(ocekavane[i].second), std::string::npos) << nazvane[i];
  }
  // The proposal rows the VUZ 97 store keeps (read with pxlib): the volumes of the storeys that give
  // their felling.
  std::multiset<std::string> objemy;
  for (const auto& r : test::paradox::RowsByName(sys::FindNoCase(v.Data / "NAVRH.DB")))
    if (r.at("N_DRUH_VYKONU") == "11" || r.at("N_DRUH_VYKONU") == "10")
      objemy.insert(r.at("N_DRUH_VYKONU") + " " + r.at("N_ZKRATKA_DREVINY") + " " + r.at("N_OBJEM"));
  EXPECT_EQ(objemy, (std::multiset<std::string>{"11 SM 15", "11 BK 20", "10 SM 40", "10 BK 50", "11 SM 10",
                                                "10 SM 30", "11 SM 0", "11 BK 5"}));
}

// "Z TAXU 98 do TAXU 97" of codes and texts that the VUZ 97 store keeps in its own form: narrower text
// columns, number columns for codes, a column it lacks. One compartment gives a value, another beside it
// gives none; every value of every table of the VUZ 97 store (read with pxlib) is the same for both, but
// the value's own column, where it comes back as given or is named with its row, column and value and
// counted in the end text. A value a text column cannot hold whole refuses the conversion, naming its
// table, column and row, with nothing written.
namespace {

enum class TOsud97 { Zpet, Pojmenovan, Odmitnut };
struct TKod97 {
  char Uroven;              // P stand, S stand group, E storey, D species, B J O the stand's land row
  const char* Vlastnost;    // the element's property given
  const char* Hodnota;
  const char* Tabulka;      // the table and column of the VUZ 97 store, "" for none
  const char* Sloupec;
  const char* Jmeno;        // the column a named value is named by
  TOsud97 Osud;
};
void PrintTo(const TKod97& k, std::ostream* os) { *os << k.Vlastnost << " \"" << k.Hodnota << "\""; }

using O = TOsud97;
const TKod97 kKody97[] = {
    {'P', "MAJ_KOD", "123", "POROST.DB", "MAJ_KOD", "MAJ_KOD", O::Zpet},
    {'P', "MAJ_KOD", "A12", "POROST.DB", "MAJ_KOD", "MAJ_KOD", O::Pojmenovan},
    {'P', "MAJ_KOD", "12 3", "POROST.DB", "MAJ_KOD", "MAJ_KOD", O::Pojmenovan},
    {'P', "MAJ_KOD", "0012", "POROST.DB", "MAJ_KOD", "MAJ_KOD", O::Pojmenovan},
    {'P', "MAJ_KOD", "-5", "POROST.DB", "MAJ_KOD", "MAJ_KOD", O::Pojmenovan},
    {'P', "ZVL_STATUT", "7", "POROST.DB", "ZVL_STATUS", "ZVL_STATUT", O::Zpet},
    {'P', "ZVL_STATUT", "A1", "POROST.DB", "ZVL_STATUS", "ZVL_STATUT", O::Pojmenovan},
    {'P', "ZVL_STATUT", "-1", "POROST.DB", "ZVL_STATUS", "ZVL_STATUT", O::Pojmenovan},
    {'P', "ZVL_STATUT2", "2", "", "", "ZVL_STATUT", O::Pojmenovan},
    {'P', "DRUH_POZ", "5", "POROST.DB", "DRUH_POZ", "DRUH_POZ", O::Zpet},
    {'P', "DRUH_POZ", "a", "POROST.DB", "DRUH_POZ", "DRUH_POZ", O::Pojmenovan},
    {'P', "DRUH_POZ", "01", "POROST.DB", "DRUH_POZ", "DRUH_POZ", O::Pojmenovan},
    {'P', "OLH_98", "123", "POROST.DB", "OLH", "OLH", O::Zpet},
    {'P', "OLH_98", "12345", "POROST.DB", "OLH", "OLH", O::Pojmenovan},
    {'P', "LES_OBL", "123", "POROST.DB", "LES_OBL", "LES_OBL", O::Zpet},
    {'P', "LES_OBL", "1234", "POROST.DB", "LES_OBL", "LES_OBL", O::Odmitnut},
    {'P', "PAS_OHR", "B", "POROST.DB", "PAS_OHR", "PAS_OHR", O::Zpet},
    {'P', "SDR_POR", "a", "POROST.DB", "SDR_POR", "SDR_POR", O::Zpet},
    {'S', "LT", "1234", "PS.DB", "LT", "LT", O::Odmitnut},
    {'S', "SLT", "123", "PS.DB", "SLT", "SLT", O::Odmitnut},
    {'S', "Terenni_skupina", "12", "PS.DB", "Terenni_skupina", "Terenni_skupina", O::Odmitnut},
    {'S', "SKUPPARC", "123456789", "PS.DB", "SKUPPARC", "SKUPPARC", O::Odmitnut},
    {'S', "TER_TYP", "12", "PS.DB", "TER_TYP", "TER_TYP", O::Zpet},
    {'S', "HOSP_TVAR", "a", "PS.DB", "HOSP_TVAR", "HOSP_TVAR", O::Zpet},
    {'E', "HOSP_TV", "12", "ETAZ.DB", "HOSP_TV", "HOSP_TV", O::Odmitnut},
    {'E', "TO_ZPUSOB", "1", "", "", "TO_ZPUSOB", O::Pojmenovan},
    {'E', "TO_DUVOD", "3", "NAVRH.DB", "Duvod", "TO_DUVOD", O::Zpet},
    {'E', "TO_DUVOD", "A", "NAVRH.DB", "Duvod", "TO_DUVOD", O::Pojmenovan},
    {'E', "TO_NAL", "A", "NAVRH.DB", "N_Nalehavost", "TO_NAL", O::Odmitnut},
    {'D', "VYB_STR", "12", "DREVINA.DB", "VYB_STR", "VYB_STR", O::Odmitnut},
    {'D', "DR_PUVOD", "12", "DREVINA.DB", "PUVOD_DR", "PUVOD_DR", O::Odmitnut},
    {'D', "DR_KVAL", "1", "DREVINA.DB", "DR_KVAL", "DR_KVAL", O::Zpet},
    {'D', "DR_KVAL", "A", "DREVINA.DB", "DR_KVAL", "DR_KVAL", O::Pojmenovan},
    {'D', "IMISE", "a", "DREVINA.DB", "IMISE", "IMISE", O::Zpet},
    {'D', "ZPZADZAS", "a", "DREVINA.DB", "ZPZADZAS", "ZPZADZAS", O::Zpet},
    {'B', "BZL_VYUZ", "louka u potoka pod starou cestou", "BEZLESI.DB", "BZL_VYUZ", "BZL_VYUZ", O::Pojmenovan},
    {'B', "BZL_VYUZ", "louka u potoka pod starou cest", "BEZLESI.DB", "BZL_VYUZ", "BZL_VYUZ", O::Zpet},
    {'B', "BZL_DRUH", "x", "BEZLESI.DB", "Vyuziti", "BZL_DRUH", O::Zpet},
    {'J', "JP_DRUH", "xy", "JINE_POZ.DB", "Vyuziti", "JP_DRUH", O::Zpet},
    {'J', "JP_DRUH", "xyz", "JINE_POZ.DB", "Vyuziti", "JP_DRUH", O::Odmitnut},
    {'J', "DRUH_POZ", "5", "JINE_POZ.DB", "DRUH_POZ", "DRUH_POZ", O::Zpet},
    {'J', "JP_VYUZ", "pastvina u potoka pod starou cestou", "JINE_POZ.DB", "JP_VYUZ", "JP_VYUZ", O::Pojmenovan},
    {'O', "DRUH_POZ", "a", "OST_POZ.DB", "DRUH_POZ", "DRUH_POZ", O::Pojmenovan},
    {'O', "DRUH_POZ", "7", "OST_POZ.DB", "DRUH_POZ", "DRUH_POZ", O::Zpet},
    {'O', "OST_VYUZ", "skladka dreva u potoka pod starou cestou", "OST_POZ.DB", "OST_VYUZ", "OST_VYUZ", O::Pojmenovan},
};

class KodyVuz97 : public HlavniOknoSeZdrojem, public ::testing::WithParamInterface<TKod97> {};

}  // namespace

TEST_P(KodyVuz97, ComeBackAsGivenOrAreNamedAndCountedOrRefusedWhole) {
  const TKod97& k = GetParam();
  Hlavicka(100);
  Uloz98([&k](model::TOddeleni& o, int index) {
    using namespace model::test;
    o.SetODD(index + 1);
    model::TPorost* porost = PridejPorost(*PridejDilec(o, "a"), "1");
    porost->SetPropertyStringByName("ZVL_STATUT", "1");
    model::TPorostniSkupina* skupina = PridejSkupinu(*porost, "1");
    skupina->SetPropertyStringByName("Plocha", "1.25");
    model::TEtaz* etaz = PridejEtaz(*skupina, "1");
    for (const auto& [jmeno, hodnota] : {std::pair{"VEK", "60"}, {"TO_P", "0.5"}, {"TO_NAL", "1"}})
      etaz->SetPropertyStringByName(jmeno, hodnota);
    model::TDrevina* drevina = PridejDrevinu(*etaz, "SM");
    drevina->SetPropertyStringByName("ZAST", "100");
    model::TLesniPrvek* e = k.Uroven == 'P'   ? static_cast<model::TLesniPrvek*>(porost)
                            : k.Uroven == 'S' ? static_cast<model::TLesniPrvek*>(skupina)
                            : k.Uroven == 'E' ? static_cast<model::TLesniPrvek*>(etaz)
                                              : static_cast<model::TLesniPrvek*>(drevina);
    model::TLesniPlosnyNeporostniPrvek* plocha = nullptr;
    if (k.Uroven == 'B') {
      auto* b = new model::TBezlesi();
      porost->GetBezlesiMN()->AddElement(b);
      b->SetBZL(1);
      plocha = b;
    } else if (k.Uroven == 'J') {
      auto* j = new model::TJinyPozemek();
      porost->GetJinyPozemekMN()->AddElement(j);
      j->SetJP(1);
      plocha = j;
    } else if (k.Uroven == 'O') {
      auto* x = new model::TOstatni();
      porost->GetOstatniMN()->AddElement(x);
      x->SetOST(1);
      plocha = x;
    }
    if (plocha) {
      plocha->SetPropertyStringByName("Plocha", "0.5");
      e = plocha;
    }
    if (index == 1) e->SetPropertyStringByName(k.Vlastnost, k.Hodnota);
  }, 2);
  const TPrevod97 v = Do97("LES97");
  const std::string radek = "oddělení 2, dílec a, porost 1";
  if (k.Osud == O::Odmitnut) {
    EXPECT_EQ(v.Beh, app::TDeska::TBeh::Selhalo);
    const std::string sloupec = "sloupce \"" + std::string(k.Sloupec) + "\" tabulky \"" + k.Tabulka + "\"";
    EXPECT_TRUE(std::any_of(v.Zpravy.begin(), v.Zpravy.end(), [&](const std::string& z) {
      return z.find(sloupec) != std::string::npos && z.find(radek) != std::string::npos &&
             z.find("\"" + std::string(k.Hodnota) + "\"") != std::string::npos;
    })) << ::testing::PrintToString(v.Zpravy);
    EXPECT_TRUE(test::paradox::RowsByName(sys::FindNoCase(v.Data / "ODDELENI.DB")).empty());
    return;
  }
  ASSERT_EQ(v.Beh, app::TDeska::TBeh::Provedeno) << ::testing::PrintToString(v.Zpravy);
  // Every table of compartments: the rows of compartment 2 (the second half, in the order of their
  // keys) as those of compartment 1, but the value's own column.
  std::string zpet;
  bool maSloupec = false;
  for (const auto& soubor : std::filesystem::directory_iterator(v.Data)) {
    if (sys::UpperAscii(soubor.path().extension().string()) != ".DB") continue;
    const std::string tabulka = sys::UpperAscii(soubor.path().filename().string());
    if (tabulka == "LHC.DB" || tabulka == "ID.DB") continue;   // the header, the counters of IDs
    const auto radky = test::paradox::RowsByName(soubor.path());
    ASSERT_EQ(radky.size() % 2, 0U) << tabulka;
    const std::size_t pul = radky.size() / 2;
    for (std::size_t i = 0; i < pul; ++i)
      for (const auto& [sloupec, hodnota] : radky[i]) {
        if (sloupec == "ID" || sloupec == "VAZBA" || sloupec == "ODD") continue;
        const std::string druha = radky[pul + i].at(sloupec);
        if (tabulka == sys::UpperAscii(k.Tabulka) && sloupec == sys::UpperAscii(k.Sloupec)) {
          maSloupec = true;
          zpet = druha;
        } else {
          EXPECT_EQ(druha, hodnota) << tabulka << "." << sloupec;
        }
      }
  }
  EXPECT_EQ(maSloupec, *k.Tabulka != '\0');
  const std::string dana = "údaj " + std::string(k.Jmeno) + " \"" + k.Hodnota + "\" se do skladu VUZ nezapíše";
  std::vector<std::string> nazvane;
  for (const std::string& l : v.Logy)
    if (l.find("nezapíše") != std::string::npos) nazvane.push_back(l);
  if (k.Osud == O::Zpet) {
    EXPECT_EQ(zpet, k.Hodnota);
    EXPECT_EQ(nazvane, std::vector<std::string>{});
    EXPECT_EQ(v.Konce, std::vector<std::string>{"Operace provedena"});
    return;
  }
  EXPECT_NE(zpet, k.Hodnota);
  ASSERT_EQ(nazvane.size(), 1U) << ::testing::PrintToString(v.Logy);
  EXPECT_NE(nazvane[0].find(radek), std::string::npos) << nazvane[0];
  EXPECT_NE(nazvane[0].find(dana), std::string::npos) << nazvane[0];
  EXPECT_NE(nazvane[0].find(maSloupec ? "zpět se přečte \"" + zpet + "\"" : "zpět se nepřečte"), std::string::npos)
      << nazvane[0];
  EXPECT_EQ(v.Konce, std::vector<std::string>{"Převedeno oddělení: 2. Nezapsané údaje porostů, pro které sklad VUZ nemá místo: 1."});
}

INSTANTIATE_TEST_SUITE_P(Sloupce, KodyVuz97, ::testing::ValuesIn(kKody97),
                         [](const ::testing::TestParamInfo<TKod97>& i) { return "Kod" + std::to_string(i.index); });

// --- settings, folders and boxes as a user without the rights of root meets them

namespace {

namespace fs = std::filesystem;
using K = ui::TMessageKind;
using TZpravy = std::vector<std::pair<K, std::string>>;

// What a child process saw, through a file: its messages with their kinds, then its own lines.
void ZapisVysledek(const fs::path& soubor, const test::TScriptedUi& ui, const std::string& radky) {
  std::ofstream out(soubor, std::ios::binary);
  out << radky << '\x1d';
  for (std::size_t i = 0; i < ui.Messages().size(); ++i)
    out << static_cast<int>(ui.MessageKinds()[i]) << ' ' << ui.Messages()[i] << '\x1e';
}
std::pair<std::string, TZpravy> CtiVysledek(const fs::path& soubor) {
  std::ifstream in(soubor, std::ios::binary);
  std::pair<std::string, TZpravy> v;
  std::getline(in, v.first, '\x1d');
  for (std::string z; std::getline(in, z, '\x1e');) v.second.emplace_back(static_cast<K>(z[0] - '0'), z.substr(2));
  return v;
}
std::string Obsah(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void Zapis(const fs::path& ini, const char* klic, const std::string& hodnota) {
  sys::TIniFile i(ini);
  i.WriteString("DATABASE", klic, hodnota);
  i.Save();
}

const char* const kNeuspech98 = "Neúspěšné otevření souboru s údaji.";

}  // namespace

// A settings folder the user may not write (tried as an unprivileged user: root writes there anyway):
// remembering the chosen store is no reason to stop the export. Both exports run through, the user is
// told once which file cannot be saved, in which folder and why, and the ini keeps what it held.
TEST_F(HlavniOknoSeZdrojem, ASettingsFolderTheUserMayNotWriteStopsNoCommandAndIsToldOnce) {
  Hlavicka(100);
  const fs::path ini = FProgram / "xjq.ini";
  Zapis(ini, "MANAGER", "ANO");
  Zapis(ini, "DATA", "PATH=C:\\qzd\\data\\jiny");   // another store remembered: the choice changes it
  const std::string iniPred = Obsah(ini);
  const fs::path vysledek = FProgram / "LES" / "vysledek";
  test::GiveToUnprivilegedUser(FProgram.Path());
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({FProgram.Path()}); !proc.empty())
    GTEST_SKIP() << proc;
  fs::permissions(FProgram.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const fs::path data = FData;
  const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
    if (!test::ActAsUnprivilegedUser()) return 2;
    test::TScriptedUi script;
    script.ExpectFolder("Vyhledej adresář dat taxu", data.string())
        .ExpectFolder("Vyhledej adresář dat taxu", data.string());
    app::THlavniOkno okno;
    okno.Zobrazeni();
    std::string radky;
    for (int i = 0; i < 2; ++i) {
      const auto beh = okno.Deska().Spust("ButExp98");
      radky += (beh == app::TDeska::TBeh::Provedeno ? "Provedeno: " : "Selhalo: ") + ui::LastStatus() + "\n";
    }
    // A module that takes its folder from the ini opens the store chosen, not the one the file names.
    stores::vuz::NastaveniOvr98() = {};
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
    radky += stores::vuz::TOvr98(FSession, stores::TRezimOtevreni::Cteni).AdresarZdroje().string() + "\n";
    ZapisVysledek(vysledek, script, radky);
    return 0;
  });
  fs::permissions(FProgram.Path(), fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(kody, std::vector<int>{0});
  const auto [radky, zpravy] = CtiVysledek(vysledek);
  EXPECT_EQ(radky, "Provedeno: Standard 98 exportován\nProvedeno: Standard 98 exportován\n" + data.string() + "\n");
  EXPECT_EQ(zpravy, (TZpravy{{K::Warning, "Nastavení nelze uložit do souboru \"" + ini.string() +
                                              "\": do adresáře \"" + FProgram.Path().string() +
                                              "\" nelze zapisovat, chybí k tomu oprávnění. Volba pro tento příkaz "
                                              "platí, program si ji však příště nezapamatuje."}}));
  EXPECT_EQ(Obsah(ini), iniPred);
  EXPECT_TRUE(fs::exists(FData / "ISHUL" / "KATALOG.FST"));
}

// Both cadastre rows with a settings file that may not be written (immutable, so that root is kept out
// too): each converts the table chosen; the user is told once, in Czech, which file cannot be saved and
// that the file itself holds it, and the file keeps every byte it held.
TEST_F(HlavniOknoSeZdrojem, TheCadastreRowsConvertWhenTheSettingsCannotBeSavedAndTellItOnce) {
  test::WriteTable(FSession, FProgram / "ciselnik" / "9_6_Win.DB",
                   {{"KATUZ", db::TFieldType::Long, 0}, {"IDENTCIS", db::TFieldType::Long, 0}}, 1,
                   {{db::TValue{std::int64_t{600000001}}, db::TValue{std::int64_t{600001}}}});
  const std::filesystem::path gis = FProgram / "GIS";
  const std::filesystem::path p0110 = gis / "P0110.DBF";
  const std::filesystem::path katastry = gis / "katastry.db";
  test::WriteTable(FSession, p0110, {{"KATASTR", db::TFieldType::Alpha, 20}, {"KU_KOD", db::TFieldType::Long, 0}}, 0,
                   {{db::TValue{std::string("Lhota")}, db::TValue{std::int64_t{600000001}}}});
  test::WriteTable(FSession, katastry, {{"KOD", db::TFieldType::Long, 0}, {"NAZEV", db::TFieldType::Alpha, 20}}, 1,
                   {{db::TValue{std::int64_t{600000001}}, db::TValue{std::string("Lhota")}}});
  const std::filesystem::path ini = FProgram / "xjq.ini";
  const std::string iniPred = Obsah(ini);
  const test::TImmutableFile nemenny(ini);
  if (!nemenny.Made()) GTEST_SKIP() << "the file system keeps no immutable attribute here";
  const auto kody = [&](const std::filesystem::path& t, const char* sloupec) {
    db::TSession s;
    db::TTable tb(s);
    tb.SetTableName(t.string());
    tb.Open();
    std::string v;
    for (tb.First(); !tb.Eof(); tb.Next()) v += tb.FieldByName(sloupec).AsString() + ";";
    tb.Close();
    return v;
  };
  test::TScriptedUi script;
  script.ExpectSource("Vyhledej P0110.DBF.", p0110.string())
      .ExpectMessage("Nastavení nelze uložit do souboru \"" + ini.string() +
                     "\": soubor má atribut „neměnný“ (i), který nedovolí ho přepsat; atribut zruší správce systému "
                     "(chattr -i). Volba pro tento příkaz platí, program si ji však příště nezapamatuje.")
      .ExpectSource("Vyhledej tabulku DB,DBF.", katastry.string());
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("Butoprkatp0110"), app::TDeska::TBeh::Provedeno) << ui::LastStatus();
  EXPECT_EQ(kody(p0110, "KU_KOD"), "600001;");
  EXPECT_EQ(okno.Deska().Spust("But6kuDoTab"), app::TDeska::TBeh::Provedeno) << ui::LastStatus();
  EXPECT_EQ(kody(katastry, "KOD"), "600001;");
  EXPECT_TRUE(script.AllAnswered());
  EXPECT_EQ(script.Messages().size(), 1u) << "told once for the run";
  EXPECT_EQ(Obsah(ini), iniPred);
}

// A folder chosen with a letter the suite ini's code page lacks ("ø"): the export runs from it, the
// user is told that it cannot be remembered, and the ini never holds another path ("S?ren"). For the
// rest of the run a module that takes its folder from the ini opens the folder chosen, until a folder
// is written into the ini again.
TEST_F(HlavniOknoSeZdrojem, AFolderTheIniCannotHoldIsToldAndNeverStoredAsAnotherPath) {
  Hlavicka(100);
  const fs::path soren = FProgram / "Søren" / "data";
  fs::create_directories(soren.parent_path());
  fs::copy(FData, soren, fs::copy_options::recursive);
  fs::copy(FProgram / "LES" / "ZUD", soren.parent_path() / "ZUD", fs::copy_options::recursive);
  const fs::path ini = FProgram / "xjq.ini";
  Zapis(ini, "MANAGER", "ANO");
  const std::string iniPred = Obsah(ini);
  test::TScriptedUi script;
  script.ExpectFolder("Vyhledej adresář dat taxu", soren.string());
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButExp98"), app::TDeska::TBeh::Provedeno) << ui::LastStatus();
  EXPECT_TRUE(fs::exists(soren / "ISHUL" / "KATALOG.FST"));
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.MessageKinds()[0], K::Warning);
  EXPECT_NE(script.Messages()[0].find("\"ø\""), std::string::npos) << script.Messages()[0];
  EXPECT_EQ(Obsah(ini), iniPred);
  EXPECT_EQ(sys::TIniFile(ini).ReadString("DATABASE", "DATA"), "PATH=" + FData.string());
  const auto modul = [this] {
    stores::vuz::NastaveniOvr98() = {};
    stores::vuz::NastaveniOvr98().NeptatSeNaAdresar = true;
    const stores::vuz::TOvr98 m(FSession, stores::TRezimOtevreni::Cteni);
    return m.AdresarZdroje();
  };
  EXPECT_EQ(modul(), soren);
  const fs::path jiny = FProgram / "jiny" / "data";
  fs::create_directories(jiny.parent_path());
  fs::copy(FData, jiny, fs::copy_options::recursive);
  fs::copy(FProgram / "LES" / "ZUD", jiny.parent_path() / "ZUD", fs::copy_options::recursive);
  Zapis(ini, "DATA", "PATH=" + jiny.string());
  EXPECT_EQ(modul(), jiny) << "a folder written since wins";
}

// "Opustit" in an export's store picker: one box says that nothing was opened, with the error icon,
// and the status line says that the command did not run through.
TEST_F(HlavniOknoSeZdrojem, OpustitInAnExportsStorePickerGivesOneBox) {
  Zapis(FProgram / "xjq.ini", "MANAGER", "ANO");
  struct TPripad {
    const char* Radek;
    const char* Otazka;
    const char* Zprava;
  } pripady[] = {{"ButExp98", "Vyhledej adresář dat taxu.", kNeuspech98},
                 {"ButExp2000", "Vyhledej adresář dat taxu", kNeuspech98},
                 {"ButExport", "Vyhledej adresář dat taxu97.", "Neuspěšné otevření souboru s údaji."}};
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Radek);
    test::TScriptedUi script;
    script.ExpectSource(p.Otazka, ui::kNicSeNevybralo);
    app::THlavniOkno okno;
    okno.Zobrazeni();
    EXPECT_EQ(okno.Deska().Spust(p.Radek), app::TDeska::TBeh::Selhalo);
    EXPECT_TRUE(script.AllAnswered());
    EXPECT_EQ(script.Messages(), std::vector<std::string>{p.Zprava});
    EXPECT_EQ(script.MessageKinds(), std::vector<K>{K::Error});
    EXPECT_EQ(ui::LastStatus(), std::string("Operace neproběhla do konce. ") + p.Zprava);
  }
}

// A store in a folder the user may not read is there: chosen as the export's source, or as the
// import's destination, it is said that the folder cannot be read for lack of permission (in Czech),
// never that a table or folder does not exist. Tried as an unprivileged user.
TEST_F(HlavniOknoSeZdrojem, AStoreInAFolderTheUserMayNotReadIsSaidSo) {
  Hlavicka(100);
  const fs::path zamceny = FProgram / "zamceny";
  const fs::path uvnitr = zamceny / "data";
  fs::create_directories(zamceny);
  fs::copy(FData, uvnitr, fs::copy_options::recursive);
  fs::copy(FProgram / "LES" / "ZUD", zamceny / "ZUD", fs::copy_options::recursive);
  Zapis(FProgram / "xjq.ini", "MANAGER", "ANO");
  const fs::path vysledek = FProgram / "vysledek";
  fs::create_directories(vysledek);
  test::GiveToUnprivilegedUser(FProgram.Path());
  if (const std::string proc = test::WhyUnprivilegedUserCannotReach({FProgram.Path()}); !proc.empty())
    GTEST_SKIP() << proc;
  const auto necitelny = [](const fs::path& p) {
    return "Adresář \"" + p.string() + "\" nelze číst: chybí k tomu oprávnění.";
  };
  struct TPripad {
    const char* Popis;
    const char* Radek;
    fs::path Volba;        // the store chosen
    fs::path Zamknout;     // the folder the user may not read
    fs::perms Prava;       // what the user may do in it
  } pripady[] = {
      {"source behind a folder that cannot be entered", "ButExp98", uvnitr, zamceny, fs::perms::none},
      {"destination that cannot be listed", "ButImp2000", FData, FData,
       fs::perms::owner_write | fs::perms::owner_exec},
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Popis);
    const std::string radek = p.Radek;
    const fs::path volba = p.Volba;
    fs::permissions(p.Zamknout, p.Prava);
    const std::vector<int> kody = test::RunInProcesses(1, [&](int) {
      if (!test::ActAsUnprivilegedUser()) return 2;
      test::TScriptedUi script;
      if (radek == "ButImp2000") {
        // The import asks for its exchange folder first (the store refuses before it is read), then
        // writes into the store the ini names, without asking.
        script.ExpectFolder("Vyhledej adresář IS HÚL", FProgram.Path().string());
        Zapis(FProgram / "xjq.ini", "DATA", "PATH=" + volba.string());
        Zapis(FProgram / "xjq.ini", "MANAGER", "NE");
      } else {
        script.ExpectFolder("Vyhledej adresář dat taxu", volba.string());
      }
      app::THlavniOkno okno;
      okno.Zobrazeni();
      const auto beh = okno.Deska().Spust(radek);
      ZapisVysledek(vysledek / "v", script,
                    (beh == app::TDeska::TBeh::Provedeno ? "Provedeno: " : "Selhalo: ") + ui::LastStatus());
      return 0;
    });
    fs::permissions(p.Zamknout, fs::perms::owner_all);
    Zapis(FProgram / "xjq.ini", "MANAGER", "ANO");
    ASSERT_EQ(kody, std::vector<int>{0});
    const auto [radky, zpravy] = CtiVysledek(vysledek / "v");
    EXPECT_EQ(radky.rfind("Selhalo: Operace neproběhla do konce. ", 0), 0u) << radky;
    EXPECT_NE(radky.find(necitelny(p.Zamknout)), std::string::npos) << radky;
    ASSERT_FALSE(zpravy.empty());
    EXPECT_NE(zpravy.back().second.find(necitelny(p.Zamknout)), std::string::npos) << zpravy.back().second;
    EXPECT_NE(zpravy.back().first, K::Information);
    for (const auto& [druh, text] : zpravy) {
      EXPECT_EQ(text.find("neexistuje"), std::string::npos) << text;
      EXPECT_EQ(text.find("Permission denied"), std::string::npos) << text;
    }
  }
}

// An append through the window into a store that holds a unit of compartments 1 to 5: a folder of
// another unit (compartments 1 to 7, another code and plan), the emptying question of edition 1998
// answered "Ne" and the compartments the store holds kept ("Ponechat uložená, tato přeskočit"). The
// store's header row stays whole (pxlib reads it), 6 and 7 are added and no number is there twice.
TEST_F(HlavniOknoSeZdrojem, AnAppendKeepsTheStoresHeaderAndTheCompartmentsItHolds) {
  for (const auto& [ovladac, edice] : {std::pair{"ButISdo98", 1998}, std::pair{"ButImp2000", 2000}}) {
    SCOPED_TRACE(ovladac);
    std::filesystem::remove_all(FData);
    std::filesystem::create_directories(FData);
    stores::vuz::ZalozPrazdnouSadu98(FSession, FData, FProgram / "LES" / "ZUD");
    const auto vlastni = FProgram / "vlastni", cizi = FProgram / "cizi";
    std::filesystem::remove_all(vlastni);
    std::filesystem::remove_all(cizi);
    test::WriteExchangeFolder(vlastni, {.Stands = 20, .Edition = edice, .StandsPerCompartment = 4, .LhcKod = 512004,
                                        .LhpOd = "01.01.2021", .LhpDo = "31.12.2030"});
    test::WriteExchangeFolder(cizi, {.Stands = 28, .Edition = edice, .StandsPerCompartment = 4, .LhcKod = 957892,
                                     .LhpOd = "01.01.1997", .LhpDo = "31.12.2006"});
    {
      test::TScriptedUi script;
      script.ExpectFolder("", vlastni.string());
      app::THlavniOkno okno;
      okno.Zobrazeni();
      ASSERT_EQ(okno.Deska().Spust(ovladac), app::TDeska::TBeh::Provedeno) << ui::LastStatus();
    }
    const auto hlavicka = [&] {
      return test::paradox::ReadWithPxlib(sys::FindNoCase(FData / "LHC.DB"), sys::TCodePage::Cp1250, false).Records;
    };
    const auto pred = hlavicka();
    ASSERT_EQ(pred.size(), 1u);
    {
      test::TScriptedUi script;
      script.ExpectFolder("", cizi.string());
      if (edice == 1998) script.ExpectYesNoAll("Vymazat všechna data ze zdroje ?", ui::TAnswer::No);
      // The question names every compartment of the folder the store holds.
      script.ExpectChoice("už obsahují oddělení 1, 2, 3, 4, 5.", std::string("ButPreskocit"));
      app::THlavniOkno okno;
      okno.Zobrazeni();
      EXPECT_EQ(okno.Deska().Spust(ovladac), app::TDeska::TBeh::Provedeno) << ui::LastStatus();
    }
    EXPECT_EQ(hlavicka(), pred);
    const auto oddeleni = test::paradox::ReadWithPxlib(sys::FindNoCase(FData / "ODDELENI.DB"), sys::TCodePage::Cp1250, false);
    std::size_t odd = 0;
    while (odd < oddeleni.Fields.size() && !sys::SameTextAscii(oddeleni.Fields[odd].Name, "ODD")) ++odd;
    ASSERT_LT(odd, oddeleni.Fields.size());
    std::multiset<std::int64_t> cisla;
    for (const db::TRecord& r : oddeleni.Records) cisla.insert(std::get<std::int64_t>(r[odd]));
    EXPECT_EQ(cisla, (std::multiset<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
  }
}

}  // namespace dozizi::app::hlavniokno_test
