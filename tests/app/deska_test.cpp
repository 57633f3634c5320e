/*
 * Checks the command board from two sides: the fixed table of rows, and the running of handlers
 * bound to those rows by control name. The table tests compare positions, captions and end texts
 * with expected values. The running tests bind a lambda with Nastav, start it with Spust and
 * compare the returned TBeh with the texts that reached a recording output. Where a command raises
 * or reports messages, a TScriptedUi holding the expected ones is set up before Spust. The running
 * mark and the stop request belong to ui, not to the board object, so a command has to leave them
 * fit for the next one.
 */
#include "app/deska.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "platform/ui/interaction.h"
#include "support/scripted_ui.h"

namespace dozizi::app::deska_test {

namespace {

// One call of the board's output function: the end text together with the way it was to be
// written.
struct TZapsano {
  std::string Text;
  TZpusobTextu Zpusob;
};

struct TDeskaSVystupem {
  TDeska Deska;
  std::vector<TZapsano> Texty;
  // The output lambda keeps this, so the object has to stay where it was built; a copy's board
  // would still write into the Texty of the original.
  TDeskaSVystupem() {
    Deska.NastavVystup([this](const std::string& t, TZpusobTextu z) { Texty.push_back({t, z}); });
  }
};

}  // namespace

TEST(DeskaTabulka, HasTheSixtyThreeRowsInOrderWithUniqueControlsInsideTheWindow) {
  const auto radky = app::RadkyDesky();
  // Fatal on purpose, because the test after this one indexes the table by row number.
  ASSERT_EQ(radky.size(), 63u);
  std::set<std::string> ovladace;
  for (std::size_t i = 0; i < radky.size(); ++i) {
    const app::TRadekDesky& r = radky[i];
    // Row numbers count from 1 without gaps, so the row numbered n is element n - 1.
    EXPECT_EQ(r.Cislo, static_cast<int>(i) + 1);
    // The control name is the key for RadekDesky, Nastav and Spust; insert gives false in second
    // when a name repeats.
    EXPECT_TRUE(ovladace.insert(r.Ovladac).second) << r.Ovladac;
    EXPECT_NE(*r.Titulek, '\0') << r.Ovladac;
    // The client area of the main window is 967 × 690.
    EXPECT_LE(r.X + r.Sirka, 967) << r.Ovladac;
    EXPECT_LE(r.Y + r.Vyska, 690) << r.Ovladac;
    // A row that writes an end text has one, and a row without a way writes none.
    if (r.Zpusob == TZpusobTextu::Zadny) {
      EXPECT_EQ(*r.KoncovyText, '\0') << r.Ovladac;
    }
    // Compares addresses, not contents: the lookup has to return the table's own entry, and radky
    // has to be a view of that same table.
    EXPECT_EQ(app::RadekDesky(r.Ovladac), &r);
  }
  EXPECT_EQ(app::RadekDesky("ButNeni"), nullptr);
}

TEST(DeskaTabulka, RowsOfTheMainRoadAndTheDeveloperAidsReadAsDesigned) {
  struct TOcekavany {
    int Cislo;
    const char* Ovladac;
    const char* Titulek;
    int X, Y, Sirka, Vyska;
    bool Zobrazen;
    const char* KoncovyText;
    TZpusobTextu Zpusob;
  };
  // A sample of rows, shown and hidden, with and without an end text. Texts stand exactly as the
  // table holds them, including the space that ends those of rows 18 and 26.
  const TOcekavany ocekavane[] = {
      {1, "Button4", "Button4", 616, 432, 97, 25, true, "", TZpusobTextu::Zadny},
      {2, "Button2", "Svět", 0, 330, 49, 17, false, "", TZpusobTextu::Zadny},
      {8, "ButRetez", "ButRetez", 352, 330, 57, 17, false, "", TZpusobTextu::Zadny},
      {9, "ButRetezFree", "ButRetezFree", 272, 330, 73, 17, false, "", TZpusobTextu::Zadny},
      {16, "ButISdo98", "Z IS HÚL 98 do TAXU 98", 8, 121, 225, 25, true, "Operace provedena", TZpusobTextu::A},
      {18, "Button3", "Z IDC do taxu98", 440, 40, 273, 25, true, "Operace provedena ", TZpusobTextu::A},
      {21, "ButExp98", "Z taxu 98 do IS HÚL 98 dle DUZ i státní správy", 8, 40, 425, 25, true,
       "Standard 98 exportován", TZpusobTextu::B},
      {23, "Button8", "Z taxu do RIS HÚL 98 DUZ", 440, 11, 209, 25, false, "Standard 98 pro DUZ exportován",
       TZpusobTextu::B},
      {26, "ButExp9798", "Z taxu 97 do ishul 98", 240, 176, 209, 25, true, "Taxu 97 exportován standard 99 ",
       TZpusobTextu::B},
      {27, "ButExp2000", "Z taxu 99 do IS HÚL 2000 dle DUZ i státní správy", 8, 67, 425, 25, true,
       "Standard 2000 exportován", TZpusobTextu::B},
      {30, "ButImp2000", "Z IS HÚL 2000 do Taxu 99", 440, 67, 201, 25, true, "Import ze standardu 2000 proveden.",
       TZpusobTextu::A},
      {34, "Button14", "Z taxu2000 do Taxu2000  ( načtení HS )", 8, 232, 225, 25, false,
       "Z taxu98 do taxu98 ukončeno.", TZpusobTextu::A},
      {39, "Button17", "Načtení  textu popisu porostů ze souborů TLH", 664, 378, 273, 25, true,
       "Načtení popisů porostů z TLH textů provedeno", TZpusobTextu::C},
      {51, "Button22", "Z taxu 2010 do taxu 2011. Pokud se do taxu 2010 ukládalo podle metodiky  2011", 416, 347,
       537, 22, true, "Z taxu do taxu načtení hodnot ukončeno.", TZpusobTextu::A},
      {63, "Button27", "Doplň MAJ_KOD dle KU_KOD", 232, 389, 201, 25, true,
       "Z taxu do taxu DoplnOLHDleKatastru ukončeno.", TZpusobTextu::A},
  };
  for (const TOcekavany& o : ocekavane) {
    SCOPED_TRACE(o.Ovladac);
    // Row 63, for example, is read from element 62.
    const app::TRadekDesky& r = app::RadkyDesky()[static_cast<std::size_t>(o.Cislo - 1)];
    // STREQ compares the characters; EXPECT_EQ on two const char* would compare only the pointers.
    EXPECT_STREQ(r.Ovladac, o.Ovladac);
    EXPECT_STREQ(r.Titulek, o.Titulek);
    EXPECT_EQ(r.X, o.X);
    EXPECT_EQ(r.Y, o.Y);
    EXPECT_EQ(r.Sirka, o.Sirka);
    EXPECT_EQ(r.Vyska, o.Vyska);
    EXPECT_EQ(r.Zobrazen, o.Zobrazen);
    EXPECT_STREQ(r.KoncovyText, o.KoncovyText);
    EXPECT_EQ(r.Zpusob, o.Zpusob);
  }
}

TEST(Deska, RowWithoutHandlerIsDisabledAndRunsNothing) {
  TDeskaSVystupem d;
  // ButISdo98 is row 16 of the table but has no handler here, while ButNeni is in no row. Spust
  // answers Nepovoleno to both; only Nastav treats the unknown name as an error and throws.
  EXPECT_FALSE(d.Deska.JePovolen("ButISdo98"));
  EXPECT_EQ(d.Deska.Spust("ButISdo98"), TDeska::TBeh::Nepovoleno);
  EXPECT_EQ(d.Deska.Spust("ButNeni"), TDeska::TBeh::Nepovoleno);
  EXPECT_TRUE(d.Texty.empty());
  EXPECT_THROW(d.Deska.Nastav("ButNeni", [] { return TVysledekPrikazu{}; }), std::invalid_argument);
}

TEST(Deska, EndTextFollowsTheCommandsResult) {
  TDeskaSVystupem d;
  bool uspech = true;
  // Captures uspech by reference, so one binding serves both runs: the first succeeds, the second
  // fails after the flag is changed.
  d.Deska.Nastav("ButExp98", [&] {
    return uspech ? TVysledekPrikazu{} : TVysledekPrikazu::Selhal("Chybí povolený etát.");
  });
  EXPECT_EQ(d.Deska.Spust("ButExp98"), TDeska::TBeh::Provedeno);
  uspech = false;
  EXPECT_EQ(d.Deska.Spust("ButExp98"), TDeska::TBeh::Selhalo);
  ASSERT_EQ(d.Texty.size(), 2u);
  EXPECT_EQ(d.Texty[0].Text, "Standard 98 exportován");
  EXPECT_EQ(d.Texty[0].Zpusob, TZpusobTextu::B);
  // A failure never says the command was done, and says why.
  EXPECT_EQ(d.Texty[1].Text, "Operace neproběhla do konce. Chybí povolený etát.");
  EXPECT_EQ(d.Texty[1].Text.find("exportován"), std::string::npos);
}

TEST(Deska, HandlersOwnEndTextReplacesTheRowsAndARowWithoutTextWritesNone) {
  TDeskaSVystupem d;
  d.Deska.Nastav("Button15", [] {
    TVysledekPrikazu v;
    v.KoncovyText = "Z taxu 2000 do taxu 2000 nebylo provedeno.";
    return v;
  });
  // Button4 is row 1, with an empty end text and the way Zadny. Its run adds nothing to Texty,
  // which is why two commands leave one entry.
  d.Deska.Nastav("Button4", [] { return TVysledekPrikazu{}; });
  d.Deska.Spust("Button15");
  d.Deska.Spust("Button4");
  ASSERT_EQ(d.Texty.size(), 1u);
  EXPECT_EQ(d.Texty[0].Text, "Z taxu 2000 do taxu 2000 nebylo provedeno.");
}

TEST(Deska, WhateverTheHandlerRaisesIsShownAndEndsAsFailure) {
  test::TScriptedUi script;
  script.ExpectMessage("Tabulka \"ODDELENI.DB\" nejde otevřít");
  TDeskaSVystupem d;
  // The return type has to be written out: a body that only throws would be deduced as void and
  // would not fit a handler returning TVysledekPrikazu.
  d.Deska.Nastav("ButImp2000", []() -> TVysledekPrikazu {
    throw std::runtime_error("Tabulka \"ODDELENI.DB\" nejde otevřít");
  });
  EXPECT_EQ(d.Deska.Spust("ButImp2000"), TDeska::TBeh::Selhalo);
  // The running mark has to be taken down on the exception's path too, not only after a normal
  // return.
  EXPECT_FALSE(ui::IsCommandRunning());
  ASSERT_EQ(d.Texty.size(), 1u);
  // rfind from position 0 tests the beginning only, leaving open what follows the sentence.
  EXPECT_EQ(d.Texty[0].Text.rfind("Operace neproběhla do konce.", 0), 0u);
}

TEST(Deska, SecondCommandWhileOneRunsIsRefusedAndTheStopRequestStartsCleared) {
  TDeskaSVystupem d;
  int spusteniDruheho = 0;
  TDeska::TBeh vnitrni{};
  // Starts as true so that the check below fails if the handler never runs or still sees the old
  // request.
  bool stopNaZacatku = true;
  d.Deska.Nastav("ButExp2000", [&] { ++spusteniDruheho; return TVysledekPrikazu{}; });
  d.Deska.Nastav("ButISdo98", [&] {
    stopNaZacatku = ui::StopRequested();
    // A click processed while this command lets events run.
    vnitrni = d.Deska.Spust("ButExp2000");
    return TVysledekPrikazu{};
  });
  ui::RequestStop();   // left over from an earlier command
  EXPECT_EQ(d.Deska.Spust("ButISdo98"), TDeska::TBeh::Provedeno);
  EXPECT_FALSE(stopNaZacatku);
  EXPECT_EQ(vnitrni, TDeska::TBeh::Odmitnuto);
  // The refused click is dropped, not queued: its handler has not run even after the outer command
  // ended. The refusal does not last either, as the next Spust shows.
  EXPECT_EQ(spusteniDruheho, 0);
  EXPECT_EQ(d.Deska.Spust("ButExp2000"), TDeska::TBeh::Provedeno);
  EXPECT_EQ(spusteniDruheho, 1);
}

// The window's rows: every shown button once, no hidden one; lines of the design stay together
// (the export and import lines at the top, in the design's left-to-right order).
TEST(RadyDesky, HoldEveryShownButtonOnceInTheDesignsLines) {
  // A multiset keeps duplicates, so a button placed in two lines makes the comparison fail; a set
  // would hide it.
  std::multiset<std::string> vRadach;
  for (const auto& rada : app::RadyDesky())
    for (const app::TRadekDesky* r : rada) vRadach.insert(r->Ovladac);
  std::multiset<std::string> zobrazene;
  for (const app::TRadekDesky& r : app::RadkyDesky())
    if (r.Zobrazen) zobrazene.insert(r.Ovladac);
  EXPECT_EQ(vRadach, zobrazene);
  const auto rady = app::RadyDesky();
  // Guards the indexing of rady[0] to rady[2] below.
  ASSERT_GE(rady.size(), 3u);
  auto jmena = [](const std::vector<const app::TRadekDesky*>& rada) {
    std::vector<std::string> out;
    for (const app::TRadekDesky* r : rada) out.emplace_back(r->Ovladac);
    return out;
  };
  EXPECT_EQ(jmena(rady[0]), (std::vector<std::string>{"ButExport", "ButStaraKAVR", "ButSQL"}));
  // ButExp98 and Button3 both have Y 40 in the table, with X 8 and 440, hence one line in this
  // order. ButExp2000 and ButImp2000 share Y 67 in the same way.
  EXPECT_EQ(jmena(rady[1]), (std::vector<std::string>{"ButExp98", "Button3", "Button24"}));
  EXPECT_EQ(jmena(rady[2]), (std::vector<std::string>{"ButExp2000", "ButImp2000"}));
}

// A command whose rows reported conditions ends with their count in its end text.
TEST(TDeska, EndTextCountsTheRowMessagesOfTheCommand) {
  test::TScriptedUi script;
  // The answer to the first message hides the further ones, so the script expects a single box for
  // four reports.
  script.ExpectRowMessage("není číslo", /*hideFurther=*/true);
  TDeskaSVystupem d;
  d.Deska.Nastav("ButISdo98", [] {
    for (int radek = 1; radek <= 4; ++radek) {
      // Made anew in each turn before the report, so the four messages come from rows 1 to 4 of
      // PP.FST.
      ui::TRowPlace misto("PP.FST", radek);
      ui::ReportRowMessage("NeniCislo", "Hodnota \"x\" není číslo.");
    }
    return TVysledekPrikazu{};
  });
  // Row messages alone do not turn a command into a failure; they only lengthen its end text.
  EXPECT_EQ(d.Deska.Spust("ButISdo98"), TDeska::TBeh::Provedeno);
  ASSERT_EQ(d.Texty.size(), 1u);
  EXPECT_EQ(d.Texty[0].Text,
            "Operace provedena Hlášení k řádkům: 4, z toho zobrazeno 1; všechna jsou v okně Hlášení.");
  EXPECT_EQ(script.Logs().size(), 5u);   // four rows and the end text
  EXPECT_EQ(script.Logs().back(), d.Texty[0].Text);
}

}  // namespace dozizi::app::deska_test
