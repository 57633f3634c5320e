// Value colours, their codes, the tracked-property rows and grid columns; the enumerations.
#include "model/barvy.h"

#include <gtest/gtest.h>

#include "framework/propaccess.h"
#include "model/typdatlhp.h"
#include "model/vlastnosti.h"
#include "model_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

// One colour with its expected code and the expected answers of the two colour tests; a row is
// checked in both directions, from colour to code and back.
struct BarvaCase {
  const char* name;
  std::uint32_t barva;   // the Windows colour value as stored
  // The code -1 stands for a colour without a code. Several colours give -1, but -1 itself turns
  // back into cl3DLight.
  int kod;
  bool jeAno;
  bool dovoluje;
};

// The colour table of the stores and model files, written out as the hexadecimal values they store.
constexpr BarvaCase kBarvy[] = {
    {"clInfoBk", 0xFF000018u, 0, false, true},
    {"clWhite", 0x00FFFFFFu, 1, false, true},
    {"clYellow", 0x0000FFFFu, 2, false, true},
    {"clAqua", 0x00FFFF00u, 5, true, false},
    {"cl3DLight", 0xFF000016u, -1, false, false},
};

class Barvy : public ::testing::TestWithParam<BarvaCase> {};

TEST_P(Barvy, CodeAndTestsOfEachColour) {
  const BarvaCase& c = GetParam();
  // The table keeps the values unsigned because 0xFF000018 does not fit a signed 32-bit integer;
  // the cast gives the type that the functions take.
  const TColor barva = static_cast<TColor>(c.barva);
  EXPECT_EQ(BarvaNaKod(barva), c.kod);
  EXPECT_EQ(KodNaBarvu(c.kod), barva);
  EXPECT_EQ(BarvaNaKod(KodNaBarvu(c.kod)), c.kod);
  dozizi::test::TScriptedUi ui;   // none of these colours is unexpected: no message
  EXPECT_EQ(BarvaJeAno(barva), c.jeAno);
  EXPECT_EQ(BarvaDovolujeVypocet(barva), c.dovoluje);
  EXPECT_TRUE(ui.Messages().empty());
}

// The colour name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Model, Barvy, ::testing::ValuesIn(kBarvy),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarvyOstatni, OtherCodesAndColours) {
  EXPECT_EQ(KodNaBarvu(3), 0);
  // This mapping runs one way: code 4 gives black, but black gives -1 and not 4.
  EXPECT_EQ(KodNaBarvu(4), clBlack);
  EXPECT_EQ(BarvaNaKod(clBlack), -1);
  EXPECT_EQ(BarvaNaKod(static_cast<TColor>(0xFF000017u)), -1);
  dozizi::test::TScriptedUi ui;
  // Two messages are expected, one for each of the two calls below; an unexpected colour is
  // reported and then answered with false.
  ui.ExpectMessage("To je ale divná barva políčka.").ExpectMessage("To je ale divná barva políčka.");
  EXPECT_FALSE(BarvaJeAno(clBlack));
  EXPECT_FALSE(BarvaDovolujeVypocet(0x00FF0000));
}

class Vlastnosti : public TModelTest {};

// Without a tracked set there is no row to hold a colour. Reads give cl3DLight, the write is
// dropped without an error, the error number is 0, and the colour does not allow calculation.
TEST_F(Vlastnosti, ColoursOfAnElementWithoutTrackedSet) {
  TTestPrvek e;
  EXPECT_EQ(e.GetBarva("Hodnota"), cl3DLight);
  e.SetBarva("Hodnota", clAqua);
  EXPECT_EQ(e.GetBarva("Hodnota"), cl3DLight);
  EXPECT_FALSE(e.MaModrouBarvu());
  EXPECT_FALSE(BarvaDovolujeVypocet(e.GetBarva("Hodnota")));
  EXPECT_EQ(e.GetChyba("Hodnota"), 0);
}

TEST_F(Vlastnosti, ColourRowsAreFoundByPropertyNameInAnyCase) {
  TTestUroven e;
  // The set must be created first; its rows start as clInfoBk.
  e.VlastnostiMNCreate();
  EXPECT_EQ(e.GetBarva("Hodnota"), clInfoBk);
  e.SetBarva("HODNOTA", clAqua);
  EXPECT_EQ(e.GetBarva("hodnota"), clAqua);
  // A lookup by name also moves the current row of the set, and the row keeps the declared
  // spelling of its name whatever case was asked for.
  EXPECT_EQ(e.GetVlastnostiMN()->GetJmenoAktualnihoPrvku(), "Hodnota");
  EXPECT_EQ(e.GetBarva("Real"), cl3DLight);   // untracked
  // Looking up an untracked name clears the current row, so code must not count on the row of an
  // earlier lookup.
  EXPECT_EQ(e.GetVlastnostiMN()->GetAktualniPrvek(), nullptr);
  e.SetChyba("Cislo", 3);
  EXPECT_EQ(e.GetChyba("CISLO"), 3);
  // Setting colours and errors does not mark the element as edited.
  EXPECT_FALSE(e.GetBylEditovan());
  EXPECT_TRUE(e.MaModrouBarvu());
  // The row publishes its colour and its code.
  auto* row = e.GetVlastnostiMN()->Radek("Hodnota");
  EXPECT_EQ(row->GetPropertyLongIntByName("UklBarva"), static_cast<std::int32_t>(0x00FFFF00));
  EXPECT_EQ(row->GetPropertyLongIntByName("barva_cis"), 5);
  // A yellow row is added to show that the reset below reaches rows of other colours too, not just
  // the aqua one.
  e.SetBarva("Cislo", clYellow);
  e.smazModrouBarvu();
  EXPECT_EQ(e.GetBarva("Hodnota"), clInfoBk);
  EXPECT_EQ(e.GetBarva("Cislo"), clInfoBk);
  EXPECT_FALSE(e.MaModrouBarvu());
  // A null set is accepted and nothing happens.
  TVlastnostiMN::dejVsechyBarvyBile(nullptr);
}

// The check goes on after the first unexpected colour: two such rows give two messages, and the
// result is still false because neither is aqua.
TEST_F(Vlastnosti, MaModrouBarvuReportsUnexpectedColoursRowByRow) {
  TTestUroven e;
  e.VlastnostiMNCreate();
  e.SetBarva("Hodnota", 0x123456);
  e.SetBarva("Cislo", 0x654321);
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("divná barva").ExpectMessage("divná barva");
  EXPECT_FALSE(e.MaModrouBarvu());
}

TEST_F(Vlastnosti, IndexujSeNumbersVisibleColumns) {
  std::unique_ptr<TVlastnostiSloupcuMN> mn(TVlastnostiSloupcuMN::CreatePodle(TTestPrvek::ClassInfo()));
  // Every property declared below TEntity, in order, visible, width 80.
  const int pocet = mn->GetCount();
  ASSERT_GE(pocet, 5);
  EXPECT_EQ(TVlastnostiSloupcu::NazevProperty(mn->Sloupec(0)), "Puvodni_oznaceni");
  EXPECT_EQ(TVlastnostiSloupcu::NazevProperty(mn->Sloupec(pocet - 1)), "Real");
  // The column also remembers the property's index in the element class, which is not its position
  // among the columns.
  EXPECT_EQ(TVlastnostiSloupcu::IndexPropertyVElementu(mn->Sloupec(pocet - 1)),
            TTestPrvek::ClassInfo().PropertyIndex("Real"));
  EXPECT_EQ(TVlastnostiSloupcu::Sirka(mn->Sloupec(1)), 80);
  EXPECT_EQ(mn->Sloupec(2)->GetName(), "SLOUP Vazba");

  TVlastnostiSloupcuMN pet;
  for (int i = 0; i < 5; ++i) {
    pet.SetNovyPrvekVzdy(std::to_string(i));
    // Columns 1 and 3 are hidden. Visible ones are numbered without gaps and hidden ones get -1,
    // which gives 0, -1, 1, -1, 2 and a visible count of 3.
    TVlastnostiSloupcu::Setviditelny(pet.Sloupec(i), i != 1 && i != 3);
  }
  // The grid numbers come from this call, so it has to follow the changes of visibility.
  pet.IndexujSe();
  std::vector<int> indexy;
  for (int i = 0; i < 5; ++i) indexy.push_back(TVlastnostiSloupcu::IndexVGridu(pet.Sloupec(i)));
  EXPECT_EQ(indexy, (std::vector<int>{0, -1, 1, -1, 2}));
  EXPECT_EQ(pet.pocetViditelnychPolozek, 3);

  // The accessors take a null column: the readers return fixed fallbacks and the setter does
  // nothing.
  EXPECT_EQ(TVlastnostiSloupcu::Nadpis(nullptr), "neni");
  EXPECT_EQ(TVlastnostiSloupcu::IndexVGridu(nullptr), -1);
  EXPECT_FALSE(TVlastnostiSloupcu::viditelny(nullptr));
  TVlastnostiSloupcu::SetSirka(nullptr, 5);
}

struct TypZmenyCase {
  const char* name;
  const char* text;
  TTypZmeny typ;
};

constexpr TypZmenyCase kTypyZmeny[] = {
    {"nezmenilse", "NezmenilSe", TTypZmeny::nezmenilse},
    {"bylNoveZaveden", "BYLNOVEZAVEDEN", TTypZmeny::bylNoveZaveden},
    {"BudeSmazan", "budeSmazan", TTypZmeny::BudeSmazan1},
};

class TypZmeny : public ::testing::TestWithParam<TypZmenyCase> {};

// The text is read in any case, and the text written for a value must read back as the same value.
TEST_P(TypZmeny, TextInAnyCaseReadsBack) {
  EXPECT_EQ(TextNaTypZmeny(GetParam().text), GetParam().typ);
  EXPECT_EQ(TextNaTypZmeny(TypZmenyNaText(GetParam().typ)), GetParam().typ);
}

INSTANTIATE_TEST_SUITE_P(Model, TypZmeny, ::testing::ValuesIn(kTypyZmeny),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Enumerace, TextFormsAndNamesDiffer) {
  // The written text lacks the trailing 1 that the enumerator's name has. The two must not be
  // interchanged, since the text is what TextNaTypZmeny() is shown to read.
  EXPECT_EQ(TypZmenyNaText(TTypZmeny::BudeSmazan1), "BudeSmazan");
  EXPECT_EQ(TypZmenyJmena()[2], "BudeSmazan1");
  EXPECT_EQ(TypDatLHPJmena()[static_cast<int>(TTypDatLHP::NeniLHP)], "NeniLHP");
  EXPECT_EQ(TypDatLHPJmena()[9], "OraZUR");
  EXPECT_EQ(PoziceTiskuJmena()[2], "uprostred");
  EXPECT_EQ(JazykZTextu("anglicky"), TJazyk::anglicky1);
  dozizi::test::TScriptedUi ui;
  // Unknown text is reported and replaced by a default: an empty change type becomes nezmenilse,
  // and an unknown language becomes cesky. The language message quotes the input in upper case.
  ui.ExpectMessage("Neznám typZmeny =\"\"").ExpectMessage("String \"SLOVENSKY\" není názvem jazyka.");
  EXPECT_EQ(TextNaTypZmeny(""), TTypZmeny::nezmenilse);
  EXPECT_EQ(JazykZTextu("slovensky"), TJazyk::cesky);
}

}  // namespace
}  // namespace dozizi::model::test
