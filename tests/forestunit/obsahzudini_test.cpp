// The ZUD print settings read from [Hosp_Kniha] of ZUD.ini: yes-texts, the page layout with its
// message, the language.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "forestunit/obsahzudini.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::forestunit {
namespace {

// Writes ZUD.ini with the [Hosp_Kniha] lines and reads it.
TObsahZUDIni NastaveniTiskuZ(const dozizi::test::TTestFolder& slozka, const std::vector<std::string>& radky) {
  {
    // The inner braces close the stream, and so flush the file, before it is read; binary mode
    // keeps the line ends exactly as written.
    std::ofstream f(slozka / "ZUD.ini", std::ios::binary);
    f << "[Hosp_Kniha]\r\n";
    for (const std::string& r : radky) f << r << "\r\n";
  }
  return NactiObsahZUDIni((slozka / "ZUD.ini").string());
}

// A missing file is no error: the settings take their defaults and no message is shown.
TEST(ObsahZUDIni, DefaultsWithoutTheFile) {
  dozizi::test::TScriptedUi ui;
  dozizi::test::TTestFolder slozka;
  const TObsahZUDIni o = NactiObsahZUDIni((slozka / "ZUD.ini").string());
  EXPECT_EQ(o.levaPrava, TLevaPrava::JednostrJakoLeve);
  EXPECT_TRUE(o.TisknoutMajitele);
  EXPECT_FALSE(o.vymeru);
  EXPECT_EQ(o.jazyk, model::TJazyk::cesky);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST(ObsahZUDIni, PageLayoutFromTheFiveKeys) {
  struct Pripad {
    std::vector<std::string> radky;
    TLevaPrava rozlozeni;
    int zprav;
  };
  // The message comes for each yes after the first, and the last yes wins. In the last case
  // Jednostr_jako_leve is yes by default, and Jen_leve_stranky=T and Oboustranne=A add two more,
  // which gives two messages and Oboustranne. Turning the first key off, as the third case does,
  // leaves a single yes and no message.
  const std::vector<Pripad> pripady = {
      // Every layout key NE: one-sided as right pages.
      {{"Jednostr_jako_leve=NE", "Jen_leve_stranky=NE", "Jen_prave_stranky=NE", "Oboustranne=NE",
        "Jednostr_jako_prave=NE"},
       TLevaPrava::JednostrJakoPrave, 0},
      // The first key defaults to yes: a second yes shows the message once and wins.
      {{"Jen_prave_stranky=ANO"}, TLevaPrava::JenPrave, 1},
      {{"Jednostr_jako_leve=NE", "Oboustranne=Ano"}, TLevaPrava::Oboustranne, 0},
      {{"Jen_leve_stranky=T", "Oboustranne=A"}, TLevaPrava::Oboustranne, 2},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.radky.front());
    dozizi::test::TScriptedUi ui;
    dozizi::test::TTestFolder slozka;
    EXPECT_EQ(NastaveniTiskuZ(slozka, p.radky).levaPrava, p.rozlozeni);
    ASSERT_EQ(static_cast<int>(ui.Messages().size()), p.zprav);
    if (p.zprav > 0) {
      EXPECT_NE(ui.Messages().front().find("Z parametrů \"Jednostr_jako_leve\",\"Jen_leve_stranky\","
                                           "\"Jen_prave_stranky\",\"Oboustranne\",\"Jednostr_jako_prave\"  "
                                           "může mít ANO jen jeden."),
                std::string::npos);
    }
  }
}

TEST(ObsahZUDIni, YesTextsNumbersAndLanguage) {
  struct Pripad {
    std::string majitele;
    bool ano;
  };
  // Case matters: TAK counts as yes while tak does not, and Ano shows that the rest of the word
  // may be in lower case.
  for (const Pripad& p : {Pripad{"Ano", true}, Pripad{"ne", false}, Pripad{"tak", false}, Pripad{"TAK", true}}) {
    SCOPED_TRACE(p.majitele);
    dozizi::test::TScriptedUi ui;
    dozizi::test::TTestFolder slozka;
    const TObsahZUDIni o = NastaveniTiskuZ(
        slozka, {"Tisk_Majitele=" + p.majitele, "Cislovat_od_strany=str. 12", "Jazyk=anglicky", "Tisk_Vymera=ANO",
                 "Tisk_Nasobnost_Zasahu=NE"});
    EXPECT_EQ(o.TisknoutMajitele, p.ano);
    // The number is picked out of the text around it: "str. 12" gives 12.
    EXPECT_EQ(o.Strana1, 12);
    EXPECT_EQ(o.jazyk, model::TJazyk::anglicky1);
    EXPECT_TRUE(o.vymeru);
    EXPECT_FALSE(o.nasobneZasahy);
    EXPECT_FALSE(o.t0vimisich);
    EXPECT_TRUE(ui.Messages().empty());
  }
  // A new UI starts the message count from zero, apart from the loop above.
  dozizi::test::TScriptedUi ui;
  dozizi::test::TTestFolder slozka;
  // An unknown language name falls back to Czech with one message instead of making the read fail.
  EXPECT_EQ(NastaveniTiskuZ(slozka, {"Jazyk=latinsky"}).jazyk, model::TJazyk::cesky);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages().front().find("není názvem jazyka."), std::string::npos);
}

}  // namespace
}  // namespace dozizi::forestunit
