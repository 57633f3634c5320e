#include "app/startup.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "forestunit/lesnicelek.h"
#include "framework/modelbrowser.h"
#include "framework/rovezclasses.h"
#include "framework/world.h"
#include "model/vyhodnocovacpodminek.h"
#include "support/processes.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::startup_test {

TEST(StartProgram, RegistersEveryLayerCreatesTheWorldAndReportsMissingVolumeTables) {
  test::TTestFolder folder;   // an empty program folder: no volume tables
  test::TScriptedUi script;
  app::StartProgram();
  for (const char* name : {"TOwnerEntity", "TWorld", "TSave", "TAllSelector", "TTextFileDevice", "TInterpret",
                           "TAreaElement", "TDatabaseClass", "TLesniMnozina", "TVlastnostiMN", "TCiselRovez",
                           "TEtaz", "TLHCMoje", "TKolonkaDotazu", "TKolonkaDotazuMN", "TImportStandardPP_FST"}) {
    EXPECT_NE(framework::GetRegisteredClass(name), nullptr) << name;
  }
  // The forest unit is not registered: the model browser marks the working unit so.
  EXPECT_EQ(framework::GetRegisteredClass("TLesniCelek"), nullptr);
  {
    forestunit::TLesniCelek celek;
    framework::TModelBrowser prohlizec;
    prohlizec.SetModel(&celek);
    EXPECT_EQ(prohlizec.StatusText(), "TLesniCelek (TLesniCelek) R-");
  }
  EXPECT_NE(model::VyhodnocovacPodminek(), nullptr);   // conditions of the model run on the row view
  EXPECT_NE(framework::World(), nullptr);
  EXPECT_TRUE(script.Messages().empty());   // no message box at start
  // The missing volume tables, reported once in the log window (after the line on the files made).
  ASSERT_FALSE(script.Logs().empty());
  EXPECT_NE(script.Logs().back().find("Objemové tabulky nelze načíst"), std::string::npos) << script.Logs().back();
  app::EndProgram();
  EXPECT_EQ(framework::World(), nullptr);
}

// The classes every part of the program registers at start, by part: the framework's 71, the output
// side's 37, the shared helpers' 1, the forest model's 52, the row view's 10 and the forest unit's 8
// (179). Each is registered by the program's start-up, in the part that declares it, so that model
// files and scripts may name it.
TEST(StartProgram, RegistersTheClassesOfEveryPartByName) {
  struct TCast {
    const char* Jednotka;   // the part that declares the classes (the registry's unit name)
    std::size_t Pocet;
    std::vector<std::string> Tridy;
  };
  const std::vector<TCast> casti = {
      {"framework", 71,
       {"TRovezClass", "TRovezClasses", "TRovezClassProperty", "TElement", "TNameElement", "TOwnerElement", "TEntity",
        "TNameEntity", "TOwnerEntity", "TEnvelopeEntity", "TQuickEntity", "TRovezMessage", "TStringEntity",
        "TYouShallNotPass", "TTypeElement", "TBooleanElement", "TCharElement", "TByteElement", "TFloatElement",
        "TIntegerListElement", "TStringElement", "TIntegerElement", "TPointerElement", "TStringListElement",
        "TPathElement", "TPropertyList", "TSystemRegister", "TRegisterClassModel", "TRegisterClassModels",
        "TRegisterPropertyModel", "TModelLink", "TSourceModelLink", "TDestinationModelLink", "TPropertyModel",
        "TModelProperties", "TElementModel", "TToolModel", "TProgressMessage", "TToolProperties", "TTool",
        "TResultTool", "TBooleanTool", "TTechnology", "TSeqTechnology", "TSelectTechnology", "TObjectModel", "TWorld",
        "TRecursorWithTools", "TSortedEntity", "TGroupper", "TPropsAndClass", "TSaver", "TSave", "TLoader", "TLoad",
        "TFileElement", "TDirectoryElement", "TLogicalDriveElement", "TLocalComputerElement", "TTextFileElement",
        "TFileModel", "TFilePathModel", "TFileBasedEntity", "TPascalUnitElement", "TPascalUnits", "TAllSelector",
        "TFirstSelector", "TLevelSelector", "TAbsFirstSelector", "TCommandLine", "TExplorer"}},
      {"output", 37,
       {"T2DCoordinate", "T3DCoordinate", "TRectangle", "TDrawRectangle", "TText", "TRectEntity", "TSelectedElement",
        "T_Page", "TProjection", "TPageProjection", "TGeometry", "TPointElement", "TTextElement", "TPolyElement",
        "TPolyLineElement", "TMultiPolyLineElement", "TAreaElement", "TMultiAreaElement", "TPolyLineAreaElement",
        "THolesEntity", "TPointString", "TTextString", "TPolyLineString", "TAreaString", "TMemoryElement",
        "TDeviceTool", "TInterpret", "TTextFileDevice", "TUniversalInterpret", "TInterpretLayer",
        "TInterpretContainer", "TTimeElement", "TMemoFormDevice", "TIniFileTool", "TISInstance", "TISClass",
        "TInterpretScript"}},
      {"common", 1, {"TDatabaseClass"}},
      {"model", 52,
       {"TLesniStringListElement", "TVlastnosti", "TVlastnostiMN", "TVlastnostiSloupcu", "TVlastnostiSloupcuMN",
        "TObecnyLesniPrvek", "TLesniMnozina", "Tmajetky", "TmajetkyMN", "TMajPoPorostech", "TMajPoPorostechMN",
        "TTransforDleMajiteleMN", "TTransforDleMajitele", "THospSoubKLMMN", "THospSoubZUD", "TLesTypKLMMN",
        "TLesTypZUD", "TDrKtgKLMMN", "TDrKtgZUD", "TSpecPodHSKLMMN", "TSpecPodHSKLM", "TProbirkaKLMMN",
        "TProbirkaZUD", "TRirovRSHMN", "TRirovRSH", "TCisHsMN", "TCisHs", "TVybTextMN", "TVybText", "TPoznNmdDto",
        "TOLH", "TOLHMN", "TRadekLHEvidence", "TRadekLHEvidenceMN", "TRadekRozhodnuti", "TRadekRozhodnutiMN",
        "TEtaz", "TDrevina", "TDrevinaMN", "TPoskozeni", "TZalesneniMN", "TZalesneni", "TPorostniSkupinaMoje",
        "TZvlSt", "TKategorie1", "TDilecMoje", "TPorostMoje", "TOddeleniMoje", "TLHCMoje", "TBezlesi",
        "TJinyPozemek", "TOstatni"}},
      {"rowview", 10,
       {"TKolonkaDotazu", "TKolonkaDotazuMN", "TOkynkoTlacitko", "TPodminkaSkoku", "TPohybKurzoru", "TAkcePoExitu",
        "TAkcePoEntru", "TAkcePoEntruIhned", "TZdroje", "TZdrojeMN"}},
      {"forestunit", 8,
       {"TObdelniky", "TObdelnikyMN", "TpolozkaSeznamuCelkuMN", "TpolozkaSeznamuCelku", "TAdresarRastru",
        "TAdresarRastruMN", "TOddDilPorSkABlokMapy", "TOddDilPorSkABlokMapyMN"}},
  };
  test::TTestFolder folder;
  test::TScriptedUi script;
  app::StartProgram();
  framework::TRovezClasses& registr = framework::EnsureRegisteredClasses();
  std::size_t celkem = 0;
  for (const TCast& c : casti) {
    SCOPED_TRACE(c.Jednotka);
    EXPECT_EQ(c.Tridy.size(), c.Pocet);
    celkem += c.Tridy.size();
    std::size_t registrovano = 0;
    for (const std::string& jmeno : c.Tridy) {
      framework::TRovezClass* e = registr.GetRovezClassByName(jmeno);
      EXPECT_NE(e, nullptr) << jmeno;
      if (e == nullptr) continue;
      EXPECT_EQ(e->GetUnitName(), c.Jednotka) << jmeno;
      ++registrovano;
    }
    EXPECT_EQ(registrovano, c.Pocet);
  }
  EXPECT_EQ(celkem, 179u);
  app::EndProgram();
}

// The program itself, started without a display, used to drop the start-up message about missing
// volume tables (no seam was installed); it now writes its log lines to standard error and ends normally.
TEST(Program, WithoutADisplayWritesStartUpMessagesToStandardError) {
  test::TTestFolder folder;   // an empty program folder: no volume tables
  const std::string errors = (folder / "stderr.txt").string();
  std::vector<std::string> env = test::ProgramEnvironment(folder.Path());
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = DOZIZI_PROGRAM;
  char* argv[] = {program.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0) << program;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(errors);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Záznam: Objemové tabulky nelze načíst"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::exists(folder / "ciselnik" / "CisDokum.DB"));   // the first start's files
  EXPECT_NE(text.find((folder / "ObjULT").string()), std::string::npos) << text;
}

}  // namespace dozizi::app::startup_test
