// Tests of the data-entry grid's rules: cells from properties, colours, the typed-text check, "$", row
// operations, fitted text, and the Enter sequence with and without cursor rules.
#include <string>
#include <vector>

#include "framework/rovezmessage.h"
#include "framework/world.h"
#include "model/vlastnosti.h"
#include "platform/sys/text.h"
#include "rowview/kurzor.h"
#include "rowview/stringgridmuj.h"
#include "app/vyberzdroje.h"
#include "rowview/rowview_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::rowview::test {
namespace {

using model::TVlastnostiSloupcu;

// A canvas of fixed metrics: every character is as wide as the font size, a line twice as high.
class TPevnePlatno final : public TPlatnoBunky {
 public:
  int VelikostPisma() const override { return FVelikost; }
  void NastavVelikostPisma(int v) override { FVelikost = v; }
  // Counts characters, not bytes: "čáp" at size 10 is 30 wide although UTF-8 stores it in five
  // bytes.
  int SirkaTextu(const std::string& t) override { return static_cast<int>(sys::Utf8Length(t)) * FVelikost; }
  int VyskaTextu(const std::string& t) override { return t.empty() ? 0 : 2 * FVelikost; }
  void VypisText(int x, int y, const std::string& t) override {
    // The two vectors grow together, so entry i of Velikosti is the font size in force when entry
    // i of Vypsano was drawn.
    Vypsano.push_back({x, y, t});
    Velikosti.push_back(FVelikost);
  }
  std::vector<TRadekTextu> Vypsano;
  std::vector<int> Velikosti;
  int FVelikost = 10;
};

// A form holding grids alone, named by the grids' names.
class TFormularMrizek final : public TFormularKurzoru {
 public:
  // The grids are borrowed, not owned, and must outlive the form. The loop reads FMrizky because
  // the parameter has already been moved from. The pointer set here ties each grid to the form, so
  // Enter must not be pressed once the form is gone.
  explicit TFormularMrizek(std::vector<TStringGridMuj*> mrizky) : FMrizky(std::move(mrizky)) {
    for (TStringGridMuj* g : FMrizky) g->Formular = this;
  }
  int PocetKomponent() override { return static_cast<int>(FMrizky.size()); }
  std::string JmenoKomponenty(int i) override { return FMrizky[static_cast<std::size_t>(i)]->Name; }
  bool JeOkenni(int) override { return true; }
  // Clearing all flags before setting one keeps at most one grid active, whichever was active
  // before.
  void Aktivuj(int i) override {
    for (TStringGridMuj* g : FMrizky) g->Aktivni = false;
    FMrizky[static_cast<std::size_t>(i)]->Aktivni = true;
  }
  bool JeMrizka(int) override { return true; }
  int RadekAktualnihoPrvku(int i) override { return FMrizky[static_cast<std::size_t>(i)]->RowAktualnihoPrvku(); }
  // Passes on the grid's -1 for a property that has no visible column.
  int SloupecDleProperty(int i, const std::string& p) override {
    return FMrizky[static_cast<std::size_t>(i)]->ColDleProperty(p);
  }
  int Sloupec(int i) override { return FMrizky[static_cast<std::size_t>(i)]->Col; }
  // The row comes before the column here, the reverse of PresunNa and Cells, which take the column
  // first.
  void NastavBunku(int i, int radek, int sloupec) override {
    TStringGridMuj& g = *FMrizky[static_cast<std::size_t>(i)];
    g.SetLRow(radek);
    g.Col = sloupec;
  }
  bool JeSeznam(int) override { return false; }
  void OtevriSeznam(int) override {}

 private:
  std::vector<TStringGridMuj*> FMrizky;
};

// Gives each test five elements and a filled grid. Row 0 holds the titles, so element i stands in
// row i + 1 as long as nothing is filtered out, added or removed.
class TStringGridMujTest : public TRowViewTest {
 protected:
  void SetUp() override {
    TRowViewTest::SetUp();
    RegisterSourceClasses(framework::EnsureRegisteredClasses());
    for (int i = 0; i < 5; ++i) {
      // The new element must land at index i, since Zdroj(i) on the next line looks it up by
      // position.
      Zdroje.SetNovyPrvekVzdy(std::to_string(i));
      TZdroje& z = Zdroj(i);
      z.LHC_KOD = 100 + i;
      z.LHC_NAZ = "Celek " + std::to_string(i);
      z.ZDROJ_ADR = "/data/" + std::to_string(i);
    }
    // The grid has to know its set and columns before the next call can fill it, and the elements
    // already carry their values by then.
    PripravGridZdroju(Grid, Zdroje);
    Grid.MnozinuDoGriduAVlastnosti();
  }
  TZdroje& Zdroj(int i) { return *dynamic_cast<TZdroje*>(Zdroje.Get(i)); }
  // Only for properties with a visible column: for others ColDleProperty answers -1, which is no
  // column to describe.
  TVlastnostiSloupcu& Popis(const std::string& properta) { return *Grid.Sloupec(Grid.ColDleProperty(properta)); }

  // Declared before Grid so that it is destroyed after it; the grid refers to the elements of this
  // set.
  TZdrojeMN Zdroje;
  TStringGridMuj Grid;
};

TEST_F(TStringGridMujTest, TheRecentGridShowsFourColumnsWithTheirCaptionsAndCellsFromTheProperties) {
  ASSERT_EQ(Grid.ColCount(), 4);
  const std::vector<std::string> nadpisy{"LHC_KOD", "LHC_NAZ", "Adresář zdroje dat LHC", "Poslední přihlášení"};
  const std::vector<int> sirky{35, 140, 511, 140};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(Grid.Cells(c, 0), nadpisy[static_cast<std::size_t>(c)]);
    EXPECT_EQ(Grid.ColWidths(c), sirky[static_cast<std::size_t>(c)]);
  }
  EXPECT_EQ(Popis("ZDROJ_ADR").PoziceTisku, model::TPoziceTisku::naLevo);
  EXPECT_EQ(Popis("LHC_KOD").PoziceTisku, model::TPoziceTisku::uprostred);
  EXPECT_EQ(Grid.RowCount(), 6);
  // Row 3 is element 2, whose code SetUp made as 100 + 2.
  EXPECT_EQ(Grid.Cells(0, 3), "102");
  EXPECT_EQ(Grid.Cells(1, 3), "Celek 2");
  EXPECT_EQ(Grid.Cells(2, 3), "/data/2");
  // SetUp gives no login time, so the column shows the zero date-time, whose day 0 is 30.12.1899.
  EXPECT_EQ(Grid.Cells(3, 3), "30.12.1899 0:00:00");
  EXPECT_EQ(Grid.PrvekRadku(3), Zdroje.Get(2));
  EXPECT_EQ(Grid.RowHeights(0), 12) << "the title row";
}

TEST_F(TStringGridMujTest, ColDlePropertyIgnoresCaseAndAnswersMinusOneForUnknownOrHidden) {
  EXPECT_EQ(Grid.ColDleProperty("zdroj_adr"), 2);
  EXPECT_EQ(Grid.ColDleProperty("SDATETIME"), 3);
  EXPECT_EQ(Grid.ColDleProperty("NeniTakova"), -1);
  EXPECT_EQ(Grid.ColDleProperty("MDateTime"), -1) << "a hidden column";
  // A grid that was never given a set or columns answers -1 as well.
  TStringGridMuj prazdny;
  EXPECT_EQ(prazdny.ColDleProperty("LHC_KOD"), -1);
}

// The ratio is the second argument over the first, and each width is rounded on its own.
TEST_F(TStringGridMujTest, WidthsScaleByTheRatioAndRound) {
  Grid.PripravZobrazeniGriduDlePomeruStran(3, 2);
  // 35·2/3 = 23.3, 140·2/3 = 93.3, 511·2/3 = 340.7
  EXPECT_EQ(Grid.ColWidths(0), 23);
  EXPECT_EQ(Grid.ColWidths(1), 93);
  EXPECT_EQ(Grid.ColWidths(2), 341);
  EXPECT_EQ(Grid.ColWidths(3), 93);
  // Scaling starts again from the original widths, not from the ones just set: 511 gives 277,
  // whereas the already scaled 341 would give 185.
  Grid.PripravZobrazeniGriduDlePomeruStran(665, 360);
  EXPECT_EQ(Grid.ColWidths(2), 277);   // 511·360/665 = 276.6
  // The left edge starts at 1 and adds each earlier column's width plus one pixel: 35 scales to 19
  // and 140 to 76, so the result is 98.
  EXPECT_EQ(Grid.GetColLeft(2), 1 + (19 + 1) + (76 + 1));
}

TEST_F(TStringGridMujTest, SelectiveDisplayShowsTheSelectedElementsOnly) {
  for (int i = 0; i < 5; ++i) Zdroj(i).SetSelekt(i == 1 || i == 3);
  // The flag is followed by a refill, which builds the rows anew. With elements 1 and 3 selected,
  // row 2 is element 3, so a row number no longer gives the index; PrvekRadku does.
  Grid.SelektivniZobrazeni = true;
  Grid.MnozinuDoGridu();
  EXPECT_EQ(Grid.RowCount(), 3);
  EXPECT_EQ(Grid.PrvekRadku(1), Zdroje.Get(1));
  EXPECT_EQ(Grid.PrvekRadku(2), Zdroje.Get(3));
  EXPECT_EQ(Grid.Cells(1, 2), "Celek 3");
}

TEST_F(TStringGridMujTest, RemovingARowNeedsADataRow) {
  Grid.SetLRow(0);
  Grid.SmazRadek();
  EXPECT_EQ(Zdroje.GetCount(), 5) << "the title row removes nothing";
  // Row 5 is the last one, element 4. Once it is gone the cursor cannot stay there and moves up to
  // row 4, which shows element 3.
  Grid.SetLRow(5);
  Grid.SmazRadek();
  EXPECT_EQ(Zdroje.GetCount(), 4);
  EXPECT_EQ(Grid.RowCount(), 5);
  EXPECT_EQ(Grid.Row, 4) << "the last row";
  EXPECT_EQ(Grid.Cells(1, 4), "Celek 3");

  TZdrojeMN prazdne;
  TStringGridMuj g;
  PripravGridZdroju(g, prazdne);
  g.MnozinuDoGriduAVlastnosti();
  // Row 1 does not exist here, as an empty set leaves just the title row; removing must cope with
  // that.
  g.SetLRow(1);
  g.SmazRadek();
  EXPECT_EQ(g.RowCount(), 1) << "an empty grid stays empty";

  TStringGridMuj bez;
  // With no set attached, both removing and adding change nothing and the title row remains.
  bez.SmazRadek();
  bez.PridejRadek();
  EXPECT_EQ(bez.RowCount(), 1);
}

TEST_F(TStringGridMujTest, AddingAndCopyingRowsGoToTheLastRow) {
  // Row 2 is element 1. Its copy goes to the end as row 6, not below the source row, and the
  // cursor follows it.
  Grid.SetLRow(2);
  Grid.ZkopirujRadek();
  EXPECT_EQ(Zdroje.GetCount(), 6);
  EXPECT_EQ(Grid.Row, 6);
  EXPECT_EQ(Grid.Cells(1, 6), "Celek 1");
  Grid.PridejRadek();
  EXPECT_EQ(Grid.Row, 7);
  EXPECT_EQ(Grid.Cells(1, 7), "");
}

TEST_F(TStringGridMujTest, DollarTogglesTheEnteredByHandColourAndMarksTheElement) {
  Grid.PresunNa(Grid.ColDleProperty("LHC_NAZ"), 2);
  TZdroje& z = Zdroj(1);
  ASSERT_EQ(z.GetBarva("LHC_NAZ"), model::clInfoBk);
  // Three presses show a toggle between two colours: the third gives the first one again, and the
  // starting clInfoBk does not come back.
  const std::vector<model::TColor> ocekavane{0x00FFFF00, 0x0000FFFF, 0x00FFFF00};
  for (model::TColor barva : ocekavane) {
    // "$" ends as Enter does (the cursor moves on): come back to the cell each time.
    Grid.PresunNa(Grid.ColDleProperty("LHC_NAZ"), 2);
    // Reset in each round, so that the mark checked below can come only from this press.
    z.SetBylEditovan(false);
    EXPECT_FALSE(Grid.KeyPress(U'$', 0, 0)) << "the key is consumed";
    EXPECT_EQ(z.GetBarva("LHC_NAZ"), barva);
    EXPECT_TRUE(z.GetBylEditovan());
  }
  EXPECT_EQ(Zdroj(2).GetBarva("LHC_NAZ"), model::clInfoBk) << "other rows keep their colour";
}

// Typed text by the column's type and length; an empty text is always taken.
struct TTextCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  // 'I' takes whole numbers, 'A' refuses digits, 'F' takes decimals with a comma or a point, and a
  // space sets no rule on the kind of character.
  char Typ;
  // The longest text allowed, in characters; 0 means no limit, as the ten characters of AnyText
  // show.
  int PocetZnaku;
  // The most decimals an 'F' column takes: with 2, "1,25" passes and "1,255" is refused.
  int DesMista;
  std::string Text;
  bool Prijat;
};
// The fixture already derives from the GoogleTest test class, so the parameter comes in through
// WithParamInterface rather than TestWithParam, which would bring in a second one.
class TTypovanyText : public TStringGridMujTest, public ::testing::WithParamInterface<TTextCase> {};

TEST_P(TTypovanyText, IsTakenOrRefusedAndOnlyATakenOneMarksTheCell) {
  const TTextCase& c = GetParam();
  const int col = Grid.ColDleProperty("LHC_NAZ");
  // A reference to the grid's own column description, so the limits set below apply to the
  // EditText call that follows.
  TVlastnostiSloupcu& s = *Grid.Sloupec(col);
  s.TypPolozky = c.Typ;
  s.PocetZnaku = c.PocetZnaku;
  s.DesMista = c.DesMista;
  TZdroje& z = Zdroj(0);
  EXPECT_EQ(Grid.EditText(col, 1, c.Text), c.Prijat);
  EXPECT_EQ(Grid.Cells(col, 1), c.Prijat ? c.Text : "Celek 0");
  // Marked entered by hand only when the text was taken (it differs from the cell in every case).
  EXPECT_EQ(z.GetBarva("LHC_NAZ"), c.Prijat ? model::clAqua : model::clInfoBk);
  EXPECT_EQ(z.GetBylEditovan(), c.Prijat);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, TTypovanyText,
    ::testing::Values(TTextCase{"IntegerDigits", 'I', 0, 0, "125", true},
                      TTextCase{"IntegerLetter", 'I', 0, 0, "12a", false},
                      TTextCase{"IntegerEmpty", 'I', 0, 0, "", true},
                      TTextCase{"AlphaLetters", 'A', 0, 0, "Ab-c d", true},
                      TTextCase{"AlphaDigit", 'A', 0, 0, "ab1", false},
                      TTextCase{"AlphaEmpty", 'A', 0, 0, "", true},
                      TTextCase{"FloatComma", 'F', 0, 2, "1,25", true},
                      TTextCase{"FloatPoint", 'F', 0, 2, "1.5", true},
                      TTextCase{"FloatTooManyDecimals", 'F', 0, 2, "1,255", false},
                      TTextCase{"FloatLetter", 'F', 0, 2, "x", false},
                      TTextCase{"FloatEmpty", 'F', 0, 2, "", true},
                      TTextCase{"LengthWithin", ' ', 3, 0, "čáp", true},
                      TTextCase{"LengthOver", ' ', 3, 0, "čápy", false},
                      TTextCase{"AnyText", ' ', 0, 0, "cokoli 1,x", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TStringGridMujTest, AFullCellSwallowsLettersAndDigitsButNotControlKeysOrAReplacement) {
  const int col = Grid.ColDleProperty("LHC_NAZ");
  Grid.PresunNa(col, 1);
  Grid.Sloupec(col)->PocetZnaku = 3;
  // The second argument is the length of the text being edited, the third the number of selected
  // characters. Three of three with none selected is full, so the key is consumed, which KeyPress
  // reports as false.
  EXPECT_FALSE(Grid.KeyPress(U'x', 3, 0));
  EXPECT_FALSE(Grid.KeyPress(U'7', 3, 0));
  EXPECT_TRUE(Grid.KeyPress(U'\b', 3, 0)) << "Backspace";
  EXPECT_TRUE(Grid.KeyPress(U' ', 3, 0)) << "keys below \"0\" go on";
  EXPECT_TRUE(Grid.KeyPress(U'x', 3, 1)) << "typing over a selected character";
  EXPECT_TRUE(Grid.KeyPress(U'x', 2, 0));
}

TEST_F(TStringGridMujTest, ALeftCellWritesItsTextIntoTheProperty) {
  const int col = Grid.ColDleProperty("LHC_NAZ");
  Grid.PresunNa(col, 2);
  ASSERT_TRUE(Grid.EditText(col, 2, "Nový název"));
  // EditText changes the cell only; the property keeps its old value until the cursor leaves the
  // cell.
  EXPECT_EQ(Zdroj(1).LHC_NAZ, "Celek 1");
  Grid.PresunNa(col, 3);
  EXPECT_EQ(Zdroj(1).LHC_NAZ, "Nový název");
  // A read-only column is left alone.
  const int cas = Grid.ColDleProperty("SDateTime");
  Grid.SetCells(cas, 3, "1.1.2020 0:00:00");
  Grid.CellDoPropert();
  EXPECT_EQ(Zdroj(2).MDateTime, 0.0);
}

TEST_F(TStringGridMujTest, CellLookFollowsTheElementsColoursMarksAndTheActiveCell) {
  const int col = Grid.ColDleProperty("LHC_NAZ");
  Zdroj(1).SetBarva("LHC_NAZ", model::clAqua);
  Zdroj(1).SetChyba("LHC_NAZ", 3);
  TVzhledBunky v = Grid.Vzhled(col, 2);
  EXPECT_EQ(v.Pozadi, model::clAqua);
  EXPECT_EQ(v.Chyba, 3);
  EXPECT_EQ(v.Text, "Celek 1");
  EXPECT_TRUE(Grid.Vzhled(col, 0).Titulek);
  EXPECT_EQ(Grid.Vzhled(col, 0).Text, "LHC_NAZ");
  Grid.PresunNa(col, 2);
  EXPECT_EQ(Grid.Vzhled(col, 2).Pozadi, model::clAqua) << "the grid is not active";
  Grid.Aktivni = true;
  // Being the current cell of an active grid outranks the element's own colour, which was clAqua a
  // moment ago.
  EXPECT_EQ(Grid.Vzhled(col, 2).Pozadi, clNavy);
  EXPECT_TRUE(Grid.Vzhled(col, 2).Zvyraznena);
  EXPECT_EQ(Grid.Vzhled(col + 1, 2).Pozadi, model::clInfoBk) << "only the current cell";
  Grid.ZobrazeniGridu = TZobrazeniGridu::vybranyRadek;
  EXPECT_EQ(Grid.Vzhled(col + 1, 2).Pozadi, clNavy);
}

TEST(TFittedText, ForcedBreaksAlignmentWrappingAndShrinking) {
  TPevnePlatno p;
  // Usable width 100: right 101, left 0.
  TRozvrzeniTextu r = RozvrhniText(p, 0, 101, "ab@$&cd", model::TPoziceTisku::naLevo, 100, 0);
  EXPECT_EQ(r.Radky, (std::vector<TRadekTextu>{{0, 0, "ab"}, {0, 20, "cd"}}));
  EXPECT_TRUE(r.NaVysku);
  r = RozvrhniText(p, 0, 101, "ab", model::TPoziceTisku::naPravo, 100, 0);
  EXPECT_EQ(r.Radky[0].X, 101 - 20 - 10) << "ends one I before the right edge";
  // Centred in the usable width: (100 - 20) / 2 = 40.
  r = RozvrhniText(p, 0, 101, "ab", model::TPoziceTisku::uprostred, 100, 0);
  EXPECT_EQ(r.Radky[0].X, 40);
  // Wrapped at words, at the left edge, whatever the alignment.
  r = RozvrhniText(p, 0, 76, "aaa bbb ccc dd", model::TPoziceTisku::naPravo, 100, 0);
  EXPECT_EQ(r.Radky, (std::vector<TRadekTextu>{{0, 0, "aaa bbb"}, {0, 20, "ccc dd"}}));
  EXPECT_FALSE(r.NaSirku);
  // One word wider than the cell: the font shrinks to 7 pt and no further.
  r = RozvrhniTextSeZmensenim(p, 0, 61, "abcdefghij", model::TPoziceTisku::naLevo, 100, 0);
  EXPECT_EQ(r.VelikostPisma, 7);
  EXPECT_EQ(p.VelikostPisma(), 10) << "the canvas keeps its font";
  // Seven characters take 70, then 63, then 56 as the size falls from 10 to 8, the first that fits
  // into 60.
  r = RozvrhniTextSeZmensenim(p, 0, 61, "abcdefg", model::TPoziceTisku::naLevo, 100, 0);
  EXPECT_EQ(r.VelikostPisma, 8);
  EXPECT_TRUE(VypisTextDoBunky(p, 0, 61, "abcdefg", model::TPoziceTisku::naLevo, 100, 0));
  EXPECT_EQ(p.Vypsano, (std::vector<TRadekTextu>{{0, 0, "abcdefg"}}));
  EXPECT_EQ(p.Velikosti, (std::vector<int>{8}));
  EXPECT_EQ(p.VelikostPisma(), 10);
  // Even at size 7 the text needs two lines, 28 high, and the cell has 18.
  EXPECT_FALSE(VypisTextDoBunky(p, 0, 61, "aaa bbb ccc", model::TPoziceTisku::naLevo, 18, 0));
}

TEST_F(TStringGridMujTest, WithMenitRowHeightsARowGrowsByTwoUntilItsTextFits) {
  const int col = Grid.ColDleProperty("LHC_NAZ");
  Zdroj(0).LHC_NAZ = "aaa bbb ccc";
  Grid.MnozinuDoGridu();
  Grid.SetRowHeights(1, 18);
  // Chosen so that the 140 wide column becomes exactly 61, which leaves 60 for text.
  Grid.PripravZobrazeniGriduDlePomeruStran(140, 61);
  ASSERT_EQ(Grid.ColWidths(col), 61);
  TPevnePlatno p;
  // At 7 pt the text takes two lines of 14 px: the row needs 28.
  EXPECT_TRUE(Grid.PrizpusobVyskuRadku(p, col, 1));
  // Five steps of two pixels lead from 18 to 28.
  EXPECT_EQ(Grid.RowHeights(1), 28);
  EXPECT_FALSE(Grid.PrizpusobVyskuRadku(p, col, 1)) << "it fits now";
  Grid.MenitRowHeights = false;
  Grid.SetRowHeights(1, 18);
  EXPECT_FALSE(Grid.PrizpusobVyskuRadku(p, col, 1));
  EXPECT_EQ(Grid.RowHeights(1), 18);
}

// Adds a world, where the cursor rules are kept, and a second grid to jump to. Its set has its
// second element current, which decides the row a jump lands on.
class TEnterTest : public TStringGridMujTest {
 protected:
  void SetUp() override {
    TStringGridMujTest::SetUp();
    framework::CreateWorld();
    Grid.Name = "G1";
    Druhe.SetNovyPrvekVzdy("a");
    Druhe.SetNovyPrvekVzdy("b");
    PripravGridZdroju(Druhy, Druhe);
    Druhy.Name = "G2";
    Druhy.MnozinuDoGriduAVlastnosti();
    Druhe.SetAktualniPrvek(Druhe.Get(1));
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the world was created last and goes first.
    framework::FreeWorld();
    TStringGridMujTest::TearDown();
  }
  TZdrojeMN Druhe;
  TStringGridMuj Druhy;
};

TEST_F(TEnterTest, WithoutRulesEnterMovesToTheNextColumnAndStaysAtTheLast) {
  TFormularMrizek form({&Grid, &Druhy});
  Grid.PresunNa(0, 3);
  Grid.Enter();
  EXPECT_EQ(Grid.Col, 1);
  EXPECT_EQ(Grid.Row, 3);
  EXPECT_EQ(Zdroje.GetAktualniPrvek(), Zdroje.Get(2)) << "the row's element is current";
  EXPECT_TRUE(Grid.Aktivni);
  // Column 3 is the last of four, so there is no next column and Enter changes neither column nor
  // row.
  Grid.PresunNa(3, 3);
  Grid.Enter();
  EXPECT_EQ(Grid.Col, 3);
  EXPECT_EQ(Grid.Row, 3);
}

TEST_F(TEnterTest, WithRulesEnterFollowsThemThroughTheForm) {
  // Builds the rules as a tree in the world's object model: the element named PohybKurzoru holds a
  // key "grid#property", the key holds a condition, and the condition holds the target cell, named
  // the same way.
  auto* pohyb = new TPohybKurzoru();
  pohyb->SetName("PohybKurzoru");
  framework::World()->GetObjectModel()->AddElement(pohyb);
  auto* klic = new framework::TOwnerEntity();
  klic->SetName("G1#LHC_NAZ");
  pohyb->AddElement(klic);
  auto* skok = new TPodminkaSkoku();
  skok->FPodminka = "VZDY :: napred";
  auto* cil = new TOkynkoTlacitko();
  cil->SetName("G2#ZDROJ_ADR");
  skok->AddElement(cil);
  klic->AddElement(skok);

  TFormularMrizek form({&Grid, &Druhy});
  // Column 1 is LHC_NAZ, so this cell matches the key G1#LHC_NAZ.
  Grid.PresunNa(1, 2);
  // Messages may already be waiting, so the new one is looked for at this index rather than at 0.
  const int pred = framework::PendingMessageCount();
  Grid.Enter();
  EXPECT_TRUE(Druhy.Aktivni);
  EXPECT_FALSE(Grid.Aktivni);
  EXPECT_EQ(Druhy.Row, 2) << "the row of the second set's current element";
  EXPECT_EQ(Druhy.Col, 2);
  EXPECT_EQ(Grid.Col, 1) << "the first grid stays where it was";
  ASSERT_EQ(framework::PendingMessageCount(), pred + 1);
  auto* zprava = dynamic_cast<framework::TRovezTextMessage*>(framework::PendingMessage(pred));
  ASSERT_NE(zprava, nullptr);
  EXPECT_EQ(zprava->GetMessage(), 10);
  EXPECT_EQ(zprava->GetText(), "PoEntruIExitu,G1#LHC_NAZ");
  EXPECT_EQ(zprava->GetReceiver(), Grid.MElement());

  // A key of this grid without rules of its own still moves to the next column.
  Grid.PresunNa(2, 2);
  Grid.Enter();
  EXPECT_EQ(Grid.Col, 3);
}

}  // namespace
}  // namespace dozizi::rowview::test
