// The board against its list: every one of the 63 rows with its control, caption, place, font, whether it
// is shown, its end text and the way the text is written, and whether the main window installs a
// handler for it; the window's two handlers that no control fires; and the end text the board writes
// for each row when its command succeeds or fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/deska.h"
#include "app/hlavniokno.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

namespace dozizi::app::deskaradky_test {

using P = TPismoDesky;
using Z = TZpusobTextu;

// Who writes the row's end text on success: the board from the row (Radku), the board from the text the
// command hands back, which names the table it changed (Prikazu), or the driver itself (Vlastni).
enum class K { Radku, Prikazu, Vlastni };

// Rows 37 and 40: the table's path between double quotes.
constexpr const char* kKatastryDoplneny = "6-ti místné katastry do  \"{tabulka}\" doplněny.";

// One expected row of the board. The table below fills it by position, so the order of the fields
// is part of its meaning: a field added or moved in the middle shifts the values after it, and the
// compiler does not notice where the neighbours share a type.
struct TOcekavanyRadek {
  // Counted from 1 and equal to the row's place in the board's own list plus one: row 37 must
  // stand at index 36.
  int Cislo;
  // The key of the row: the lookup, the check for a handler and the click are all made by this
  // name, so it must match the board's spelling exactly, as in row 45, "BuNovRozd".
  const char* Ovladac;
  const char* Titulek;
  // Four plain ints in this order; two of them swapped in a row still compile and show up only as
  // a failed comparison.
  int X, Y, Sirka, Vyska;
  P Pismo;
  bool Zobrazen;
  const char* KoncovyText;
  // Compared with the board's row unless Konec is Vlastni, so the value given for row 44 is a
  // filler that no test reads.
  Z Zpusob;
  // Decides which checks apply: Radku rows with a handler are also run on a bare board, while
  // Prikazu rows (37 and 40) and the Vlastni row (44) are checked as data only, because their
  // final text does not come from the row alone.
  K Konec;
  // Whether the window installs a handler under this control's name; false for rows 5, 6 and 45.
  // It says nothing about visibility: row 45 is shown without a handler, and row 2 is hidden with
  // one.
  bool MaObsluhu;
};

// Texts are compared character for character, so odd spacing is part of the expectation: the space
// at the end of the end texts of rows 18 and 26 and of the captions of rows 33 and 45, and the
// double spaces inside captions such as row 34's. Tidying one here breaks the test unless the
// board changes too. The number of entries is itself compared with the size of the board's list.
const TOcekavanyRadek kOcekavaneRadky[] = {
    {1, "Button4", "Button4", 616, 432, 97, 25, P::Formular, true, "", Z::Zadny, K::Radku, true},
    {2, "Button2", "Svět", 0, 330, 49, 17, P::SmallFonts9, false, "", Z::Zadny, K::Radku, true},
    {3, "ButExport", "Z taxu 97 do IS HÚL 97", 8, 13, 225, 25, P::Formular, true, "Standard exportován", Z::B, K::Radku, true},
    {4, "ButZobrKAVR", "Zobraz data IDC", 0, 350, 137, 33, P::Formular, false, "", Z::Zadny, K::Radku, true},
    {5, "ButFreeDrev", "ButFreeDrev", 200, 330, 65, 17, P::Formular, false, "", Z::Zadny, K::Radku, false},
    {6, "ButFreePor", "ButFreePor", 128, 330, 65, 17, P::Formular, false, "", Z::Zadny, K::Radku, false},
    {7, "ButPrenasec", "Z IS HÚL 97 do taxu97", 8, 94, 225, 25, P::Formular, true, "Operace provedena", Z::A, K::Radku, true},
    {8, "ButRetez", "ButRetez", 352, 330, 57, 17, P::Formular, false, "", Z::Zadny, K::Radku, true},
    {9, "ButRetezFree", "ButRetezFree", 272, 330, 73, 17, P::Formular, false, "", Z::Zadny, K::Radku, true},
    {10, "ButSmazVse", "Smazat vše v IDC", 144, 350, 129, 33, P::Formular, false, "Operace provedena", Z::A, K::Radku, true},
    {11, "ButzISdoKavr", "Z IS HÚL 98 do IDC", 240, 148, 193, 25, P::Formular, true, "Operace provedena", Z::A, K::Radku, true},
    {12, "Button1", "Z TAXU 97 do IDC", 584, 120, 137, 25, P::Formular, true, "Operace provedena", Z::A, K::Radku, true},
    {13, "ButStaraVUZ", "Z věty LHP 160 do TAXU 97", 240, 93, 193, 25, P::Formular, true, "Operace z věty LHP 160 do taxu 97 provedena", Z::A, K::Radku, true},
    {14, "ButStaraKAVR", "Z věty LHP 160 do IDC", 240, 13, 193, 25, P::Formular, true, "Operace provedena", Z::A, K::Radku, true},
    {15, "ButZ97do98", "Z TAXU 97 do TAXU 98", 8, 148, 225, 25, P::Formular, true, "Operace provedena", Z::A, K::Radku, true},
    {16, "ButISdo98", "Z IS HÚL 98 do TAXU 98", 8, 121, 225, 25, P::Formular, true, "Operace provedena", Z::A, K::Radku, true},
    {17, "ButZ98do97", "Z TAXU 98 do TAXU 97", 8, 175, 225, 25, P::Formular, true, "Operace provedena", Z::A, K::Radku, true},
    {18, "Button3", "Z IDC do taxu98", 440, 40, 273, 25, P::Formular, true, "Operace provedena ", Z::A, K::Radku, true},
    {19, "ButKont", "Kontroluj IS HÚL", 280, 350, 121, 33, P::Formular, false, "Operace provedena", Z::A, K::Radku, true},
    {20, "Button5", "Kontroluj LHP 160", 480, 392, 129, 23, P::Formular, false, "Kontrola provedena", Z::A, K::Radku, true},
    {21, "ButExp98", "Z taxu 98 do IS HÚL 98 dle DUZ i státní správy", 8, 40, 425, 25, P::Formular, true, "Standard 98 exportován", Z::B, K::Radku, true},
    {22, "Button7", "Z vuz2000 do vuz2000 - načtení ploch", 241, 201, 209, 25, P::Tucne, true, "Z taxu98 do taxu98 nacteni P0110 ukončeno.", Z::A, K::Radku, true},
    {23, "Button8", "Z taxu do RIS HÚL 98 DUZ", 440, 11, 209, 25, P::Formular, false, "Standard 98 pro DUZ exportován", Z::B, K::Radku, true},
    {24, "ButLHP160VUZ98", "Z věty LHP 160 do TAXU 98", 240, 120, 193, 25, P::Formular, true, "Operace z věty LHP 160 do taxu 98 provedena", Z::A, K::Radku, true},
    {25, "Button9", "Z IS HÚL 99 do IDC", 440, 119, 137, 25, P::Formular, true, "Operace provedena", Z::A, K::Radku, true},
    {26, "ButExp9798", "Z taxu 97 do ishul 98", 240, 176, 209, 25, P::Formular, true, "Taxu 97 exportován standard 99 ", Z::B, K::Radku, true},
    {27, "ButExp2000", "Z taxu 99 do IS HÚL 2000 dle DUZ i státní správy", 8, 67, 425, 25, P::Formular, true, "Standard 2000 exportován", Z::B, K::Radku, true},
    {28, "Button11", "Z taxu do Taxu - Změna rozdělení", 728, 123, 209, 25, P::Tucne, true, "Z taxu do taxu Změna rozdělení ukončeno.", Z::A, K::Radku, true},
    {29, "ButDoplnProbir", "Doplň modelové probírky", 456, 176, 177, 25, P::Formular, true, "Z taxu do taxu Doplň probírky ukončeno.", Z::A, K::Radku, true},
    {30, "ButImp2000", "Z IS HÚL 2000 do Taxu 99", 440, 67, 201, 25, P::Formular, true, "Import ze standardu 2000 proveden.", Z::A, K::Radku, true},
    {31, "Button12", "Z vuz2000 do vuz2000 - načtení těžeb", 240, 232, 209, 25, P::Tucne, true, "Z taxu98 do taxu98 nacteni P0135 ukončeno.", Z::A, K::Radku, true},
    {32, "Button13", "Výběry", 457, 234, 57, 25, P::Tucne, true, "Z taxu98 do taxu98 nacteni P0110 ukončeno.", Z::A, K::Radku, true},
    {33, "ButDopMZD", "Doplň % MZD ", 440, 148, 105, 25, P::Formular, false, "Doplnění MZD ukončeno.", Z::A, K::Radku, true},
    {34, "Button14", "Z taxu2000 do Taxu2000  ( načtení HS )", 8, 232, 225, 25, P::Tucne, false, "Z taxu98 do taxu98 ukončeno.", Z::A, K::Radku, true},
    {35, "ButIsDoIIdcZur", "ButIsDoIIdcZur", 480, 432, 121, 25, P::Formular, false, "Operace provedena", Z::A, K::Radku, true},
    {36, "Button15", "Z taxu2000 do Taxu2000  (vyčištění a provedení úprav)", 8, 283, 305, 25, P::Tucne, true, "Z taxu 2000 do taxu 2000 ukončeno.", Z::A, K::Radku, true},
    {37, "Butoprkatp0110", "6-timíst.katastr do P0110", 576, 256, 161, 25, P::Tucne, true, kKatastryDoplneny, Z::A, K::Prikazu, true},
    {38, "Button18", "Z taxu2000 do Taxu2000 (úpravy podle podmínky)", 320, 283, 281, 25, P::Tucne, true, "Z taxu98 do taxu98 podle podminek ukončeno.", Z::A, K::Radku, true},
    {39, "Button17", "Načtení  textu popisu porostů ze souborů TLH", 664, 378, 273, 25, P::Tucne, true, "Načtení popisů porostů z TLH textů provedeno", Z::C, K::Radku, true},
    {40, "But6kuDoTab", "6-timíst.katastr do tabulky db, dbf", 344, 260, 225, 20, P::Tucne, true, kKatastryDoplneny, Z::A, K::Prikazu, true},
    {41, "Button16", "TV dle Jurvy", 640, 148, 105, 25, P::Formular, true, "Z taxu do taxu TV dle Jurvy ukončeno.", Z::A, K::Radku, true},
    {42, "Button19", "Načtení ploch a provedení úprav", 8, 204, 225, 22, P::Tucne, true, "Z taxu 2000 do taxu 2000 ukončeno.", Z::A, K::Radku, true},
    {43, "ButzLHP160aEtaze", "Z věty LHP 160 do TAXU 98 (etáže z P0110)", 440, 93, 281, 25, P::Tucne12, true, "Operace z věty LHP 160 do taxu 98 provedena", Z::A, K::Radku, true},
    {44, "ButSrovDat", "Zjištění odlišností údajů ve dvou téměř stejných zdrojích.", 8, 259, 329, 22, P::TucneCervene, true, "", Z::A, K::Vlastni, true},
    {45, "BuNovRozd", "Přesunutí starých skupin do nového rozdělení ", 664, 405, 273, 25, P::Tucne, true, "", Z::Zadny, K::Radku, false},
    {46, "Button6", "Výběry dle vlád.naříz. MZD", 520, 232, 161, 25, P::Tucne, true, "Z taxu98 do taxu98 výběr pro vládní nařízení ukončen.", Z::A, K::Radku, true},
    {47, "ButDalsiLT", "Načti další LT", 640, 176, 129, 25, P::Formular, true, "Z taxu do taxu načti další LT ukončeno.", Z::A, K::Radku, true},
    {48, "Button20", "Výběry dle dřevin", 688, 232, 137, 25, P::Formular, true, "Z taxu98 do taxu98 výběr pro vládní nařízení ukončen.", Z::A, K::Radku, true},
    {49, "ButNactTab", "Načtení hodnot z tabulky", 624, 203, 185, 25, P::Formular, true, "Z taxu do taxu načtení hodnot ukončeno.", Z::A, K::Radku, true},
    {50, "Button21", "Z taxu 2010 do taxu 2011(zakm_et)", 416, 315, 537, 25, P::Formular, true, "Z taxu do taxu načtení hodnot ukončeno.", Z::A, K::Radku, true},
    {51, "Button22", "Z taxu 2010 do taxu 2011. Pokud se do taxu 2010 ukládalo podle metodiky  2011", 416, 347, 537, 22, P::Formular, true, "Z taxu do taxu načtení hodnot ukončeno.", Z::A, K::Radku, true},
    {52, "Button10", "Z taxu do Taxu - Změna rozdělení 2.", 752, 152, 209, 22, P::Tucne, true, "Z taxu do taxu Změna rozdělení ukončeno.", Z::A, K::Radku, true},
    {53, "ButSQL", "ButSQL", 728, 32, 209, 25, P::Formular, true, "Export do SQL ukončen.", Z::A, K::Radku, true},
    {54, "ButNacEvid", "Nacti Evidenci DUZ", 816, 203, 137, 25, P::Formular, true, "Z taxu do taxu načtení hodnot ukončeno.", Z::A, K::Radku, true},
    {55, "ButNactext", "Načti texty z jiných dat", 456, 203, 161, 25, P::Tucne, true, "Texty doplněny", Z::C, K::Radku, true},
    {56, "Button23", "Posun věk, výšky a zasoby", 775, 172, 185, 25, P::Formular, true, "Z taxu do taxu postaršení ukončeno.", Z::A, K::Radku, true},
    {57, "ButDopMZDSpec", "MZD spec", 544, 148, 97, 25, P::Formular, true, "Doplnění MZD ukončeno.", Z::A, K::Radku, true},
    {58, "ButUprProb", "Uprav probírky", 832, 236, 121, 25, P::Formular, true, "Úprava probírek ukončena.", Z::A, K::Radku, true},
    {59, "Button24", "Výběr pro Zolmeku", 728, 56, 105, 25, P::SmallFonts, true, "Z taxu98 do taxu98 výběr pro Zolmeku ukončen.", Z::A, K::Radku, true},
    {60, "ButSlovensko", "Načti Slovensko", 727, 92, 138, 25, P::Formular, true, "", Z::Zadny, K::Radku, true},
    {61, "Button25", "Rozeber po revírech", 607, 284, 178, 25, P::Formular, true, "Z taxu do taxu rozeber po revírech ukončeno.", Z::A, K::Radku, true},
    {62, "Button26", "Doplň OLH dle KU_KOD", 440, 375, 161, 25, P::Formular, true, "Z taxu do taxu DoplnOLHDleKatastru ukončeno.", Z::A, K::Radku, true},
    {63, "Button27", "Doplň MAJ_KOD dle KU_KOD", 232, 389, 201, 25, P::Formular, true, "Z taxu do taxu DoplnOLHDleKatastru ukončeno.", Z::A, K::Radku, true},
};

// Looks up each expected row by its control's name and compares it field by field with the
// board's. The window is built but not shown, so the handlers have to be in place once its
// constructor is done.
TEST(DeskaRadky, EveryRowReadsAsListedAndTheMainWindowInstallsItsHandler) {
  test::TTestFolder program;
  THlavniOkno okno;
  // Must hold before the loop, which indexes the board's list by row number; with a shorter list
  // that index would run past the end.
  ASSERT_EQ(RadkyDesky().size(), std::size(kOcekavaneRadky));
  for (const TOcekavanyRadek& o : kOcekavaneRadky) {
    SCOPED_TRACE(std::to_string(o.Cislo) + " " + o.Ovladac);
    const TRadekDesky* r = RadekDesky(o.Ovladac);
    ASSERT_NE(r, nullptr);
    // Compares addresses, not contents: the lookup has to return the entry of the list itself, at
    // the place its number gives. This also catches a control name that occurs twice, since the
    // lookup would give the same entry for both rows.
    EXPECT_EQ(r, &RadkyDesky()[static_cast<std::size_t>(o.Cislo - 1)]);
    EXPECT_EQ(r->Cislo, o.Cislo);
    EXPECT_STREQ(r->Titulek, o.Titulek);
    EXPECT_EQ(r->X, o.X);
    EXPECT_EQ(r->Y, o.Y);
    EXPECT_EQ(r->Sirka, o.Sirka);
    EXPECT_EQ(r->Vyska, o.Vyska);
    EXPECT_EQ(r->Pismo, o.Pismo);
    EXPECT_EQ(r->Zobrazen, o.Zobrazen);
    EXPECT_STREQ(r->KoncovyText, o.KoncovyText);
    // Row 44's driver writes its own end text, so the way noted in the board's row is left
    // unchecked there.
    if (o.Konec != K::Vlastni) {
      EXPECT_EQ(r->Zpusob, o.Zpusob);
    }
    // Checked in both directions: a handler missing from a row that needs one fails, and so does
    // one installed for row 5, 6 or 45.
    EXPECT_EQ(okno.Deska().JePovolen(o.Ovladac), o.MaObsluhu);
  }
}

// Clicks the rows without a handler on a fully shown window and expects silence on every channel
// watched here: the board's output, the messages and the statuses.
TEST(DeskaRadky, RowsWithoutAHandlerDoNothingWhenClicked) {
  test::TTestFolder program;
  test::TScriptedUi script;   // any question fails the test
  THlavniOkno okno;
  okno.Zobrazeni();
  std::vector<std::string> texty;
  // Set after the window has been shown, so that the list collects what the clicks write from here
  // on. The way of writing is ignored, as no text at all is expected.
  okno.Deska().NastavVystup([&](const std::string& t, Z) { texty.push_back(t); });
  int bezObsluhy = 0;
  for (const TOcekavanyRadek& o : kOcekavaneRadky) {
    if (o.MaObsluhu) continue;
    ++bezObsluhy;
    EXPECT_EQ(okno.Deska().Spust(o.Ovladac), TDeska::TBeh::Nepovoleno) << o.Ovladac;
  }
  // Keeps the test from passing emptily: if the table marked no row as lacking a handler, the loop
  // would click nothing and the checks below would still hold.
  EXPECT_EQ(bezObsluhy, 3);   // rows 5, 6 and 45
  EXPECT_TRUE(texty.empty());
  EXPECT_TRUE(script.Messages().empty());
  EXPECT_TRUE(script.Statuses().empty());
}

// Whatever runs behind a row, the board writes the row's text the row's way after a success, and after a
// failure a text that says the command did not run through, never the row's.
TEST(DeskaRadky, BoardWritesEachRowsEndTextItsWayAndNeverAfterAFailure) {
  // Runs 57 of the 63 rows: left out are 37, 40 and 44, whose end text is not taken from the row,
  // and 5, 6 and 45, which have no handler.
  for (const TOcekavanyRadek& o : kOcekavaneRadky) {
    if (o.Konec != K::Radku || !o.MaObsluhu) continue;
    SCOPED_TRACE(o.Ovladac);
    // A new board for each row, without the main window, so the handler set below is the one that
    // runs and no real conversion starts.
    TDeska deska;
    std::vector<std::pair<std::string, Z>> texty;
    deska.NastavVystup([&](const std::string& t, Z z) { texty.emplace_back(t, z); });
    bool uspech = true;
    // Installed once and run twice: it reads uspech by reference, so changing the flag between the
    // clicks turns the same command from success to failure. A default-made result counts as
    // success.
    deska.Nastav(o.Ovladac, [&] { return uspech ? TVysledekPrikazu{} : TVysledekPrikazu::Selhal("Zdroj chybí."); });
    EXPECT_EQ(deska.Spust(o.Ovladac), TDeska::TBeh::Provedeno);
    // A row such as 60 succeeds silently: the click still reports Provedeno, but the output is not
    // called, not even with an empty text.
    if (o.Zpusob == Z::Zadny) {
      EXPECT_TRUE(texty.empty());
    } else {
      // Stops the test here if nothing was written, since the next lines read the first element.
      ASSERT_EQ(texty.size(), 1u);
      EXPECT_EQ(texty[0].first, o.KoncovyText);
      EXPECT_EQ(texty[0].second, o.Zpusob);
    }
    // Without this the text of the success would still be in the list, and the count of one after
    // the failure would be two for rows that write an end text.
    texty.clear();
    uspech = false;
    EXPECT_EQ(deska.Spust(o.Ovladac), TDeska::TBeh::Selhalo);
    // Holds for silent rows too: a row that writes nothing after a success still reports its
    // failure. The text is a fixed sentence followed by the reason the command gave, here "Zdroj
    // chybí."; the way it is written is not compared.
    ASSERT_EQ(texty.size(), 1u);
    EXPECT_EQ(texty[0].first, "Operace neproběhla do konce. Zdroj chybí.");
  }
}

// The two published handlers no control fires: rows of their own that the window installs, with their
// end texts, and no place on the board.
TEST(DeskaRadky, HandlersWithoutAControlAreInstalledAndHaveNoButton) {
  test::TTestFolder program;
  THlavniOkno okno;
  struct TBezOvladace {
    const char* Obsluha;
    const char* KoncovyText;
  };
  // Keyed by the handler's name, as there is no control to name. "ButNovRozdClick" is separate
  // from row 45, whose control "BuNovRozd" has no handler and no end text.
  const TBezOvladace ocekavane[] = {
      {"ButNovRozdClick", "Z taxu98 do taxu98 ukončeno."},
      {"poipwoeriqwoe1Click", "Z taxu do taxu přesouvání porostů ukončeno ."},
  };
  // Compares the count only; the entries are then found by name, so their order in the board's
  // list is free.
  ASSERT_EQ(ObsluhyBezOvladace().size(), std::size(ocekavane));
  for (const TBezOvladace& o : ocekavane) {
    SCOPED_TRACE(o.Obsluha);
    // The same lookup as for controls has to accept a handler's name and return a lasting entry,
    // whose address is compared below.
    const TRadekDesky* r = RadekDesky(o.Obsluha);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->Zobrazen);
    EXPECT_STREQ(r->KoncovyText, o.KoncovyText);
    EXPECT_EQ(r->Zpusob, Z::A);
    EXPECT_TRUE(okno.Deska().JePovolen(o.Obsluha));
    // The name must not appear as a control among the 63 rows, so the entry found above has to
    // come from outside that list.
    for (const TRadekDesky& radek : RadkyDesky()) EXPECT_STRNE(radek.Ovladac, o.Obsluha);
    // Goes through the groups of row pointers and compares addresses, so the entry itself must not
    // be placed in any of them.
    for (const auto& rada : RadyDesky())
      for (const TRadekDesky* radek : rada) EXPECT_NE(radek, r);
  }
}

}  // namespace dozizi::app::deskaradky_test
