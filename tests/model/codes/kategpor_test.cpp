// kategpor_test.cpp — protection codes, categories, special statuses and remarks from the combined stand
// table KATEGPOR, the protection-refill question and the note adding of stands and stand groups.
#include <gtest/gtest.h>

#include <string>

#include "common/dotazf1.h"
#include "framework/propaccess.h"
#include "model/codes/doplneni.h"
#include "model/codes/doplneni_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

// Each test writes KATEGPOR rows into a real Paradox table, which the helper opens and puts into
// the code-list holder, and then calls the filling functions or reads a text property of the
// stand. The results are compared as text, because protection codes, categories and remarks all
// come out as joined strings. Rows keyed 7, a, 1 belong to the fixture's stand, a filled element
// key narrows a row to one group or bezlesí, and compartment 0 stands for the whole unit. The
// set-up turns the separate side tables off after the base set-up, so the combined table is the
// source under test.
class KategPor : public TDoplneniTest {
 protected:
  void SetUp() override {
    TDoplneniTest::SetUp();
    NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek = false;
  }
};

// Nazev only labels a failing case. Statut and Druh go into the row, and Ochrana is the whole
// protection text expected from it.
struct TStatutCase {
  const char* Nazev;
  const char* Statut;
  const char* Druh;
  const char* Ochrana;
};

// Each row carries code 1 and zone 2, so the zone appears in the result only for the kinds that
// have one: status 3 gives "NP:1; NP-Z:2; ", while status 10 gives just "NPR:1; ". A filled kind
// replaces the status altogether, as status 3 with kind PO gives no NP part.
TEST_F(KategPor, SpecialStatusOrKindNamesTheProtectedArea) {
  const TStatutCase cases[] = {
      {"np", "3", "", "NP:1; NP-Z:2; "},
      {"chko", "6", "", "CHKO:1; CHKO-Z:2; "},
      {"npr", "10", "", "NPR:1; "},
      {"pr", "11", "", "PR:1; "},
      {"npp", "12", "", "NPP:1; "},
      {"pp", "13", "", "PP:1; "},
      {"evl", "55", "", "EVL:1; "},
      {"po", "56", "", "PO:1; "},
      {"schu", "57", "", "SCHU:1; "},
      {"other status", "9", "", ""},
      {"kind wins over status", "3", "PO", "PO:1; "},
      {"kind is case-sensitive", "", "po", ""},
  };
  for (const TStatutCase& c : cases) {
    SCOPED_TRACE(c.Nazev);
    // Drops the table of the previous case before KATEGPOR.DB is written again under the same
    // path. KategporTab then puts the new table into the slot.
    FOtevrene.clear();
    KategporTab({{"7", "a", "1", 1, "", "", c.Statut, "1", 2, c.Druh, ""}});
    DoplnOchrPrirDleKategPor(*FSkup, false);
    EXPECT_EQ(GetPropTextByName(FSkup, "OCHR_PRIR"), c.Ochrana);
  }
}

// Group 1 has a row with its own element key, so it takes PO:7 and ignores the rows of the whole
// stand. Group 2 has none and takes the rows with an empty key. There 5014 comes once by kind EVL
// and once by status 55 and is stored once, and the text follows the order of the kinds, with EVL
// before PP although the PP row is first.
TEST_F(KategPor, OwnRowsBeforeTheStandsAndOneCodeForTwoRows) {
  KategporTab({{"7", "a", "1", 1, "1", "", "", "7", 0, "PO", ""},
               {"7", "a", "1", 2, "", "", "", "3", 0, "PP", ""},
               {"7", "a", "1", 3, "", "", "", "5014", 0, "EVL", ""},
               {"7", "a", "1", 4, "", "", "55", "5014", 0, "", ""},
               {"7", "a", "1", 5, "", "", "", "", 0, "PR", ""}});   // no protected area: skipped
  TPorostniSkupina* sousedni = PridejSkupinu(*FPor, "2");
  DoplnOchrPrirDleKategPor1(*FSkup, false);
  DoplnOchrPrirDleKategPor1(*sousedni, false);
  EXPECT_EQ(GetPropTextByName(FSkup, "OCHR_PRIR"), "PO:7; ");
  EXPECT_EQ(GetPropTextByName(sousedni, "OCHR_PRIR"), "EVL:5014; PP:3; ");
  EXPECT_TRUE(sousedni->GetBylEditovan());
}

// Compartment 7 has no row at all, so the row of compartment 0 supplies the code, the category and
// the remark. The row of compartment 5 must not leak in.
TEST_F(KategPor, CompartmentWithoutRowsTakesTheUnitRows) {
  KategporTab({{"0", "", "", 1, "", "21", "", "12", 0, "NPP", "celý celek"},
               {"5", "b", "1", 1, "", "32", "", "9", 0, "NPP", ""}});
  DoplnOchrPrirDleKategPor1(*FSkup, false);
  EXPECT_EQ(GetPropTextByName(FSkup, "NPP_KODLom"), "12");
  EXPECT_EQ(GetKategorieVcetnePrekryvu_zTabulkyPorostu(*FPor), "21");
  EXPECT_EQ(GetTexty_Z_KategPor(*FPor), "celý celek;");
}

TEST_F(KategPor, LowerCaseSubcompartmentsInTheCompartmentRange) {
  // Only lower-case subcompartment rows: the compartment range must find them, or the stand would read
  // the unit rows.
  KategporTab({{"0", "", "", 1, "", "99", "", "", 0, "", ""},
               {"7", "z", "1", 1, "", "41", "", "", 0, "", ""},
               {"7", "a", "", 1, "", "11", "", "", 0, "", ""}});
  // The stand 7/a/1 has no row of its own, so the row of subcompartment a with an empty stand
  // answers with 11.
  EXPECT_EQ(GetKategorieVcetnePrekryvu_zTabulkyPorostu(*FPor), "11");
  TPorost* pz = PridejPorost(*PridejDilec(*FOdd, "z"), "1");
  EXPECT_EQ(GetKategorieVcetnePrekryvu_zTabulkyPorostu(*pz), "41");
  TPorost* pc = PridejPorost(*PridejDilec(*FOdd, "c"), "1");
  // Neither the stand, its subcompartment nor the compartment itself has rows: the unit's.
  EXPECT_EQ(GetKategorieVcetnePrekryvu_zTabulkyPorostu(*pc), "99");
}

// The row has no element key and therefore applies to every group of the stand. It computes PO:4
// against the stored PO:3, and that difference is what raises the question.
TEST_F(KategPor, ChangedProtectionIsOfferedAndNoKeepsTheOldValue) {
  KategporTab({{"7", "a", "1", 1, "", "", "", "4", 0, "PO", ""}});
  TPorostniSkupina* g2 = PridejSkupinu(*FPor, "2");
  TPorostniSkupina* g3 = PridejSkupinu(*FPor, "3");
  for (TPorostniSkupina* g : {FSkup, g2, g3}) SetPropTextByName(g, "OCHR_PRIR", "PO:3; ");
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectYesNoAll("Původní hodnota  :PO:3; ", ui::TAnswer::No);
    DoplnOchrPrirDleKategPor(*FSkup, true);
    EXPECT_EQ(GetPropTextByName(FSkup, "OCHR_PRIR"), "PO:3; ");
    EXPECT_TRUE(FSkup->GetBylEditovan());   // the mark of the computed change stays
  }
  {
    dozizi::test::TScriptedUi ui;   // "Ano všem" is remembered: the third group is not asked
    ui.ExpectYesNoAll("Vypočtená hodnota:PO:4; ", ui::TAnswer::YesToAll);
    DoplnOchrPrirDleKategPor(*g2, true);
    // No second question is scripted here. Group 3 takes PO:4 on the answer given for group 2,
    // which is kept under kOdpovedZmenaOchrany.
    DoplnOchrPrirDleKategPor(*g3, true);
  }
  EXPECT_EQ(GetPropTextByName(g2, "OCHR_PRIR"), "PO:4; ");
  EXPECT_EQ(GetPropTextByName(g3, "OCHR_PRIR"), "PO:4; ");
  EXPECT_EQ(common::AnswerForAll(kOdpovedZmenaOchrany), true);
  // Without asking (or with an empty old value) the new value is kept silently.
  dozizi::test::TScriptedUi tichy;
  // This group has no protection text yet, so PO:4 goes in without a question even though asking
  // is switched on.
  TPorostniSkupina* g4 = PridejSkupinu(*FPor, "4");
  // The separate-table switch is one of the model settings, so it is turned off again after the
  // reset and before the next fill.
  ResetNastaveniModelu(true);
  NastaveniModelu().DoplnovatKtgZvlOchrZeSamostTabulek = false;
  DoplnOchrPrirDleKategPor(*g4, true);
  EXPECT_EQ(GetPropTextByName(g4, "OCHR_PRIR"), "PO:4; ");
}

// Values of "0" are left out, and "11" and "11 " count as one category, which leaves 11/32. Each
// remark is closed by one semicolon, so "pozn 1" gains one and "pozn 2;" keeps the one it has.
TEST_F(KategPor, StandTextsFromTheRows) {
  KategporTab({{"7", "a", "1", 1, "", "0", "0", "", 0, "", "pozn 1"},
               {"7", "a", "1", 2, "", "11", "31", "", 0, "", ""},
               {"7", "a", "1", 3, "", "11 ", "31", "", 0, "", "pozn 2;"},
               {"7", "a", "1", 4, "", "32", "", "", 0, "", ""}});
  EXPECT_EQ(GetPropTextByName(FPor, "KategorieVcetnePrekryvu_zTabulkyPorostu"), "11/32");
  EXPECT_EQ(GetPropTextByName(FPor, "ZvlStVcetnePrekryvu_zTabulkyPorostu"), "31");
  EXPECT_EQ(GetPropTextByName(FPor, "Texty_Z_KategPor"), "pozn 1;pozn 2;");
  SetPropTextByName(FPor, "POR_TEXT_Vse", "abc");
  Texty_Z_KategPor_do_Poznamky(*FPor);
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "abc;pozn 1;pozn 2;");
  // The second call must change nothing, as the remarks are already in the stand's text.
  Texty_Z_KategPor_do_Poznamky(*FPor);
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "abc;pozn 1;pozn 2;");
}

TEST_F(KategPor, RemarksGoToTheElementOrTheStand) {
  KategporTab({{"7", "a", "1", 1, "1", "", "", "", 0, "", "skupina"},
               {"7", "a", "1", 2, "", "", "", "", 0, "", "porost"},
               {"7", "a", "1", 3, "2", "", "", "", 0, "", "bezlesí"}});
  auto* b = new TBezlesi();
  FPor->GetBezlesiMN()->AddElement(b);
  b->SetBZL(2);
  TPorostniSkupina* sousedni = PridejSkupinu(*FPor, "3");
  // The second round shows that a remark already present is not appended again.
  for (int i = 0; i < 2; ++i) {
    DoplnPoznamkuDleKategPor(*FSkup);
    DoplnPoznamkuDleKategPor(*b);
  }
  // The two leading spaces are the separator, which is written even when the text before it was
  // empty.
  EXPECT_EQ(FSkup->GetPSK_TEXT(), "  skupina");
  EXPECT_EQ(GetPropTextByName(b, "VYUZITI"), "  bezlesí");
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "");
  EXPECT_FALSE(FSkup->GetBylEditovan());
  // Group 3 has no row of its own, so the remark of the whole stand is used and goes to the
  // stand's text. The edited mark is nevertheless set on the group the function was called for.
  DoplnPoznamkuDleKategPor(*sousedni);
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "porost");   // the stand's text reads its lines trimmed
  EXPECT_TRUE(sousedni->GetBylEditovan());
  // A remark is looked for with its exact letters.
  SetPropTextByName(FPor, "POR_TEXT_Vse", "POROST");
  DoplnPoznamkuDleKategPor(*sousedni);
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "POROST  porost");
}

// Writing PRIDPOZN appends to the note after one space unless the text already occurs in it. The
// check is for a substring, not a whole word, so "ex" is taken as present in "text".
TEST_F(KategPor, NotesAddedByProperty) {
  SetPropTextByName(FPor, "POR_TEXT_Vse", "stará pozn");
  SetPropTextByName(FPor, "PRIDPOZN", "pozn");
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "stará pozn");
  SetPropTextByName(FPor, "PRIDPOZN", "nová");
  EXPECT_EQ(FPor->GetPOR_TEXT_Vse(), "stará pozn nová");

  SetPropTextByName(FSkup, "PSK_TEXT", "text");
  SetPropTextByName(FSkup, "PRIDPOZN", "ex");
  EXPECT_EQ(FSkup->GetPSK_TEXT(), "text");
  // Read before the write, because the new group note is built from this text and not from
  // PSK_TEXT alone.
  const std::string poznamka = FSkup->GetPoznamka_Text();
  SetPropTextByName(FSkup, "PRIDPOZN", "další");
  EXPECT_EQ(FSkup->GetPSK_TEXT(), poznamka + " další");
  EXPECT_FALSE(FSkup->GetBylEditovan());
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("nelze přidat.");
  const std::string pred = FSkup->GetPSK_TEXT();
  // A note that would grow too long is refused with a message, and the old text stays whole
  // instead of being cut.
  SetPropTextByName(FSkup, "PRIDPOZN", std::string(1100, 'x'));
  EXPECT_EQ(FSkup->GetPSK_TEXT(), pred);
}

TEST_F(KategPor, TableWithAnotherIndexReadsAsNoRows) {
  // A table keyed by ODD alone refuses the four-field ranges: reported, and the stand has no rows.
  auto pole = Kategpor();
  Tabulka(common::tciselnik::kTb_PorKtg1, "KATEGPOR.DB", pole, 1, {{S("7"), S("a"), S("1"), I(1), N(), S("32")}});
  dozizi::test::TScriptedUi ui;
  // One message for each of the three reads below: the category, the remarks and the protection
  // codes.
  ui.ExpectMessage("chyba při ApplyRange").ExpectMessage("chyba při ApplyRange").ExpectMessage("chyba při ApplyRange");
  EXPECT_EQ(GetKategorieVcetnePrekryvu_zTabulkyPorostu(*FPor), "10");
  EXPECT_EQ(GetTexty_Z_KategPor(*FPor), "");
  SetPropTextByName(FSkup, "OCHR_PRIR", "PO:3; ");
  // With no rows found the fill still runs and clears the old PO:3. The category falls back to
  // "10" and the remarks to an empty text.
  DoplnOchrPrirDleKategPor1(*FSkup, false);
  EXPECT_EQ(GetPropTextByName(FSkup, "OCHR_PRIR"), "");
}

}  // namespace
}  // namespace dozizi::model::test
