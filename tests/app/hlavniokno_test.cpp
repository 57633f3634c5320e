#include "app/hlavniokno.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "common/designations.h"
#include "common/systemhelpers.h"
#include "forestunit/lesnicelek.h"
#include "framework/entity.h"
#include "framework/explorer.h"
#include "framework/world.h"
#include "platform/db/session.h"
#include "platform/sys/inifile.h"
#include "stores/vuz/ovr98.h"
#include "stores/vuz/schema98.h"
#include "support/programfolder.h"
#include "support/testfolder.h"
#include "support/scripted_ui.h"

using namespace dozizi;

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

TEST(HlavniOkno, ImportFromAMissingFolderEndsWithATextSayingItDidNotRunThrough) {
  test::TTestFolder program;
  const auto data = program / "LES" / "zdroj";
  {
    db::TSession session;
    test::WriteDecisionTypes(session, program.Path());
    std::filesystem::create_directories(data);
    stores::vuz::ZalozPrazdnouSadu98(session, data, program / "LES" / "ZUD");
  }
  sys::TIniFile ini(program / "xjq.ini");
  ini.WriteString("DATABASE", "DATA", "PATH=" + data.string());
  ini.WriteString("DATABASE", "MANAGER", "NE");
  ini.Save();
  stores::vuz::NastaveniOvr98() = {};

  test::TScriptedUi script;
  const std::string chybi = (program / "neni").string();
  script.ExpectFolder("", chybi).ExpectMessage("Adresář ISHÚL \"" + chybi + "\" neexistuje.");
  app::THlavniOkno okno;
  okno.Zobrazeni();
  EXPECT_EQ(okno.Deska().Spust("ButISdo98"), app::TDeska::TBeh::Selhalo);
  EXPECT_EQ(ui::LastStatus(), "Operace neproběhla do konce. Adresář ISHÚL \"" + chybi + "\" neexistuje.");
  stores::vuz::NastaveniOvr98() = {};
}
