#include "app/hlavniokno.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "common/designations.h"
#include "common/systemhelpers.h"
#include "framework/entity.h"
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
