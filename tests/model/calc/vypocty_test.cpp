// Tests of the species volumes, storey totals, intervention areas, stocks, thinning and felling.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/dotazf1.h"
#include "model/calc/vypocty_p.h"
#include "model/levels/urovne_testutil.h"
#include "model/vlastnosti.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using dozizi::test::TScriptedUi;

// A stand with one group (1.00 ha unless told) and its storeys built on demand.
class TVypoctyTest : public TUrovneTest {
 protected:
  // The base class prepares first, then the remembered "for all" answers are dropped. A NoToAll
  // kept from an earlier test would otherwise silence a question that the next test expects to be
  // asked. The stand is built last, with the single group "a" that most tests hang their storeys
  // on.
  void SetUp() override {
    TUrovneTest::SetUp();
    common::ForgetAnswersForAll();
    porost = std::make_unique<TPorost>();
    skupina = PridejSkupinu(*porost, "a");
  }
  // Tears down in reverse order: the stand goes before the base class takes down its own state.
  // From here on skupina is a dangling raw pointer, as are the storeys and rows taken from it, so
  // nothing may be read from the tree after the reset.
  void TearDown() override {
    porost.reset();
    common::ForgetAnswersForAll();
    TUrovneTest::TearDown();
  }
  // Writes the same area to ETAZ_PS and ETAZ_PP. With the default of 1.00 ha a stock per hectare
  // and a total stock are the same number, so tests that must tell the two apart pass another
  // area, such as 0.5 or 0.4. Further storeys of a group are given their own label, "2" or "3".
  TEtaz* Etaz(const std::string& oz = "1", double ps = 1.0) {
    TEtaz* e = PridejEtaz(*skupina, oz);
    Nastav(*e, "ETAZ_PS", ps);
    Nastav(*e, "ETAZ_PP", ps);
    return e;
  }
  // Turns the number into text with the stream's default of six significant digits, then goes
  // through the by-name setter. 0.1 * 3 arrives as "0.3", but 1.004999 would arrive as "1.005". A
  // test that needs more digits must call a typed setter, as RoundingBoundaries does with
  // SetPlocha.
  static void Nastav(TLesniPrvek& e, const std::string& n, double v) {
    std::ostringstream s;
    s << v;
    e.SetPropertyStringByName(n, s.str());
  }
  static void Nastav(TLesniPrvek& e, const std::string& n, const std::string& v) { e.SetPropertyStringByName(n, v); }
  // std::stod throws on an empty or non-numeric text, so a property that may read "" is to be
  // compared through S instead. A throw here fails the test with an exception rather than with a
  // comparison.
  static double R(TLesniPrvek& e, const std::string& n) { return std::stod(e.GetPropertyStringByName(n)); }
  static std::int64_t I(TLesniPrvek& e, const std::string& n) { return e.GetPropertyLongIntByName(n); }
  static std::string S(TLesniPrvek& e, const std::string& n) { return e.GetPropertyStringByName(n); }
  // Reads the slot of the layout directly and so bypasses the getter. With the debarked switch on
  // the two differ: a spruce volume written as 1000 is 1100 here and 1000 through I. Checks of
  // what is really stored have to use this one.
  static std::int32_t Ulozeno(TDrevina& d, const char* n) { return d.HodI(TDrevina::Rozlozeni().SlotPodleJmena(n)); }

  std::unique_ptr<TPorost> porost;
  TPorostniSkupina* skupina = nullptr;
};

// --- volumes under the debarked switch

TEST_F(TVypoctyTest, DebarkedSwitchConvertsWritesAndReadsButReadingNeverStores) {
  // The conversion goes by species: 1000 under bark is stored as 1100 for SM and as 1150 for BK,
  // and the getter turns it back to 1000. The two rows also use different fields, DR_ZAS_CEL and
  // DR_ZAS_HA.
  TDrevina* sm = PridejDrevinu(*Etaz(), "SM");
  TDrevina* bk = PridejDrevinu(*Etaz("2"), "BK");
  NastaveniModelu().OdkorneneObjemy = true;
  Nastav(*sm, "DR_ZAS_CEL", "1000");
  Nastav(*bk, "DR_ZAS_HA", "1000");
  EXPECT_EQ(Ulozeno(*sm, "DR_ZAS_CEL"), 1100);
  EXPECT_EQ(Ulozeno(*bk, "DR_ZAS_HA"), 1150);
  // Reading three times would expose a getter that writes its converted result back: the second
  // read would start from 1000 instead of 1100 and give about 909.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(I(*sm, "DR_ZAS_CEL"), 1000);
  EXPECT_EQ(I(*bk, "DR_ZAS_HA"), 1000);
  EXPECT_EQ(Ulozeno(*sm, "DR_ZAS_CEL"), 1100);
  NastaveniModelu().OdkorneneObjemy = false;
  EXPECT_EQ(I(*sm, "DR_ZAS_CEL"), 1100);
  EXPECT_EQ(I(*bk, "DR_ZAS_HA"), 1150);
}

// Takes each volume name through the same round: written as 1000 with the switch on, it reads 1000
// with the switch on and 1100 with it off. A new volume field that should obey the switch belongs
// in this list. The switch goes back on at the end of each pass because the next write has to be
// converted too.
TEST_F(TVypoctyTest, EveryVolumeFollowsTheSwitch) {
  TDrevina* sm = PridejDrevinu(*Etaz(), "SM");
  NastaveniModelu().OdkorneneObjemy = true;
  for (const char* n : {"TVyb", "TL8_16", "TL16_24", "TL24_36", "TL36_52", "TL52_72", "TL72_plus", "ZAS_TAB_HA",
                        "DR_ZAS_TAB", "DR_ZAS_HA", "DR_ZAS_CEL", "DR_TO", "DR_TV", "N_ObjemHaTV"}) {
    Nastav(*sm, n, "1000");
    EXPECT_EQ(I(*sm, n), 1000) << n;
    NastaveniModelu().OdkorneneObjemy = false;
    EXPECT_EQ(I(*sm, n), 1100) << n;
    NastaveniModelu().OdkorneneObjemy = true;
  }
}

// With PROC_SOUS at 100 the code used for the tables changes, SM to SOJ and BK to SOL, yet the
// factors stay those of the original species: 1000 becomes 1100 and 1150. PROC_SOUS is written
// before the volumes, so the writes already see the changed code.
TEST_F(TVypoctyTest, DeadWoodRowConvertsAsSojOrSol) {
  TEtaz* e = Etaz();
  TDrevina* sm = PridejDrevinu(*e, "SM");
  TDrevina* bk = PridejDrevinu(*e, "BK");
  Nastav(*sm, "PROC_SOUS", "100");
  Nastav(*bk, "PROC_SOUS", "100");
  EXPECT_EQ(sm->KodDrevinyProTabulky(), "SOJ");
  EXPECT_EQ(bk->KodDrevinyProTabulky(), "SOL");
  NastaveniModelu().OdkorneneObjemy = true;
  Nastav(*sm, "DR_ZAS_CEL", "1000");
  Nastav(*bk, "DR_ZAS_CEL", "1000");
  EXPECT_EQ(Ulozeno(*sm, "DR_ZAS_CEL"), 1100);
  EXPECT_EQ(Ulozeno(*bk, "DR_ZAS_CEL"), 1150);
}

// Mended: the late code re-converted every volume, whatever the total stock.
TEST_F(TVypoctyTest, LateSpeciesCodeReconvertsEveryVolume) {
  // While the code is empty, volumes convert by 1.15, so 100 is stored as 115. When the code SM
  // arrives, each stored volume is taken back to 100 and stored again as 110, and the reading
  // stays 100 throughout. DR_ZAS_CEL is checked to be 0 so that the conversion cannot be hanging
  // on a total stock.
  TDrevina* d = PridejDrevinu(*Etaz(), "");
  NastaveniModelu().OdkorneneObjemy = true;
  Nastav(*d, "TL8_16", "100");
  Nastav(*d, "TVyb", "100");
  Nastav(*d, "N_ObjemHaTV", "100");
  EXPECT_EQ(Ulozeno(*d, "TL8_16"), 115);
  EXPECT_EQ(Ulozeno(*d, "DR_ZAS_CEL"), 0);
  d->SetDR_ZKR("SM");
  for (const char* n : {"TL8_16", "TVyb", "N_ObjemHaTV"}) {
    EXPECT_EQ(Ulozeno(*d, n), 110) << n;
    EXPECT_EQ(I(*d, n), 100) << n;
  }
  // The stock example: 115 stored for an empty code is 100 under bark, 110 over bark for spruce.
  TDrevina* z = PridejDrevinu(*Etaz("2"), "");
  // Puts 115 straight into the slot, without the setter's conversion. The code then comes through
  // the property DR_ZKR instead of SetDR_ZKR, which shows that both ways of setting it trigger the
  // new conversion.
  z->NastavI(TDrevina::Rozlozeni().SlotPodleJmena("DR_ZAS_CEL"), 115);
  Nastav(*z, "DR_ZKR", "SM");
  EXPECT_EQ(Ulozeno(*z, "DR_ZAS_CEL"), 110);
  // A second code, or the switch off, changes nothing.
  z->SetDR_ZKR("BK");
  // For BK the value would be 115 if a change from one code to another converted again. It stays
  // 110: only the step from an empty code to a given one converts.
  EXPECT_EQ(Ulozeno(*z, "DR_ZAS_CEL"), 110);
}

// The limit itself passes in silence: 999 and 998 come back as they are, and only 1000 is cut to
// 999 with a message. The count of one message after three calls pins that.
TEST_F(TVypoctyTest, IncrementCappedAt999WithMessage) {
  TDrevina* d = PridejDrevinu(*Etaz(), "SM");
  TScriptedUi ui;
  ui.ExpectMessage("příliš velký CBP.");
  EXPECT_EQ(vypocty::OmezCBP(*d, 1000), 999);
  EXPECT_EQ(vypocty::OmezCBP(*d, 999), 999);
  EXPECT_EQ(vypocty::OmezCBP(*d, 998), 998);
  EXPECT_EQ(ui.Messages().size(), 1u);
  // Without code lists the increments read 0.
  EXPECT_EQ(I(*d, "BeznyPrirTab"), 0);
  EXPECT_EQ(I(*d, "DR_CBP"), 0);
}

// With DR_TV 30, DR_ZAS_CEL 300 and TLOUSTKA 30 the result is 22, below the TLOUSTKA of the row
// itself. Without a thinned volume there are no trees to average, and the property reads 0.
TEST_F(TVypoctyTest, MeanDiameterOfThinnedTrees) {
  TDrevina* d = PridejDrevinu(*Etaz(), "SM");
  Nastav(*d, "DR_TV", "30");
  Nastav(*d, "DR_ZAS_CEL", "300");
  Nastav(*d, "TLOUSTKA", "30");
  EXPECT_EQ(I(*d, "PrumerTloustTV"), 22);
  Nastav(*d, "DR_TV", "0");
  EXPECT_EQ(I(*d, "PrumerTloustTV"), 0);
}

// --- totals and mensuration

struct TPlochyCase {
  // a, b and c are the shares written to ZAST in percent; pa, pb and pc are the areas in hectares
  // expected for them on a storey of 1.00 ha.
  int a, b, c;
  double pa, pb, pc;
};

class TPlochyDrevinTest : public TVypoctyTest, public ::testing::WithParamInterface<TPlochyCase> {};

// Areas are read only after all three shares are written, because the remainder depends on every
// row. Shares of 33, 33 and 33 add up to 99, so 0.01 ha is left over; the first of the equal rows
// takes it and reads 0.34. With 33, 33 and 34 nothing is left and each row keeps its own area.
TEST_P(TPlochyDrevinTest, SpeciesAreasAddUpToTheStoreyArea) {
  const TPlochyCase& c = GetParam();
  TEtaz* e = Etaz("1", 1.0);
  TDrevina* d[3] = {PridejDrevinu(*e, "SM"), PridejDrevinu(*e, "BK"), PridejDrevinu(*e, "JD")};
  const int z[3] = {c.a, c.b, c.c};
  for (int i = 0; i < 3; ++i) Nastav(*d[i], "ZAST", std::to_string(z[i]));
  EXPECT_NEAR(R(*d[0], "PLOCHA_DREVINY"), c.pa, 1e-9);
  EXPECT_NEAR(R(*d[1], "PLOCHA_DREVINY"), c.pb, 1e-9);
  EXPECT_NEAR(R(*d[2], "PLOCHA_DREVINY"), c.pc, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Podily, TPlochyDrevinTest,
                         ::testing::Values(TPlochyCase{33, 33, 34, 0.33, 0.33, 0.34}, TPlochyCase{33, 33, 33, 0.34, 0.33, 0.33},
                                           TPlochyCase{50, 25, 25, 0.5, 0.25, 0.25}),
                         [](const auto& i) {
                           // Joins the shares with underscores, giving names such as 33_33_34.
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs the names to differ, so a new case must not repeat the three
                           // shares of an existing one.
                           return std::to_string(i.param.a) + "_" + std::to_string(i.param.b) + "_" +
                                  std::to_string(i.param.c);
                         });

// A 5 written to BON_A is stored as 26, the very index whose BON_RVyhl reads 5 in the table below,
// while 12 is stored as given and 0 stays 0. The setter thus takes a small number for a class and
// a larger one for the index itself.
TEST_F(TVypoctyTest, SiteIndexSettersAndClasses) {
  TDrevina* d = PridejDrevinu(*Etaz(), "SM");
  Nastav(*d, "BON_A", "5");
  EXPECT_EQ(Ulozeno(*d, "BON_A"), 26);
  Nastav(*d, "BON_A", "12");
  EXPECT_EQ(Ulozeno(*d, "BON_A"), 12);
  Nastav(*d, "BON_A", "0");
  EXPECT_EQ(Ulozeno(*d, "BON_A"), 0);
  // Between 25 and 27 the class falls by one as the index rises by one: 6, 5, 4. An index of 10
  // reads as 9, and 60 has no class and reads 0.
  struct {
    int a, r;
  } k[] = {{27, 4}, {25, 6}, {26, 5}, {10, 9}, {60, 0}};
  for (auto x : k) {
    Nastav(*d, "BON_A", std::to_string(x.a));
    EXPECT_EQ(I(*d, "BON_RVyhl"), x.r) << x.a;
  }
  // The loop ended with 60 written to BON_A. A class of 10 has no index, and writing it leaves 0
  // rather than the earlier value.
  Nastav(*d, "BON_RVyhl", "10");
  EXPECT_EQ(Ulozeno(*d, "BON_A"), 0);
}

// The slot is first filled directly with "0 1". The getter answers "0/1", and afterwards the slot
// holds the compact "01", so the slot must be compared after the read, not before. An empty text
// written by name reads back as "0".
TEST_F(TVypoctyTest, ImissionCodeReadsWithSlashAndStoresCompact) {
  TDrevina* d = PridejDrevinu(*Etaz(), "SM");
  d->NastavS(TDrevina::Rozlozeni().SlotPodleJmena("IMISE"), "0 1");
  EXPECT_EQ(S(*d, "IMISE"), "0/1");
  EXPECT_EQ(d->HodS(TDrevina::Rozlozeni().SlotPodleJmena("IMISE")), "01");
  Nastav(*d, "IMISE", "");
  EXPECT_EQ(S(*d, "IMISE"), "0");
  Nastav(*d, "IMISE", " 0/ 1");
  EXPECT_EQ(d->HodS(TDrevina::Rozlozeni().SlotPodleJmena("IMISE")), "01");
}

// Only a text that is "0/1" without its blanks is stored compact; anything near it stays as written.
TEST_F(TVypoctyTest, ImissionCodeIsStoredCompactOnlyWhenItIsZeroSlashOne) {
  // The texts are compared in the slot and not through the getter, because the getter changes what
  // it shows: a stored "0 1" reads as "0/1". The near misses each break one condition: no slash in
  // "0 1", a digit too many in "0/12" and "10/1", a slash too many in "0/1/" and "/0/1".
  TDrevina* d = PridejDrevinu(*Etaz(), "SM");
  const int slot = TDrevina::Rozlozeni().SlotPodleJmena("IMISE");
  const struct {
    const char* zapsano;
    const char* ulozeno;
  } k[] = {{"0/1", "01"},   {" 0 / 1 ", "01"}, {"0/1   ", "01"}, {"0/12", "0/12"}, {"0/", "0/"},
           {"10/1", "10/1"}, {"0 1", "0 1"},   {"2/1", "2/1"},   {"0/1/", "0/1/"}, {"/0/1", "/0/1"}};
  for (const auto& x : k) {
    Nastav(*d, "IMISE", x.zapsano);
    EXPECT_EQ(d->HodS(slot), x.ulozeno) << '"' << x.zapsano << '"';
  }
}

// The kinds are tried in an order of precedence. TV_P together with PRO_P gives 12, TV_P alone
// gives 11, and as soon as a species row carries a DR_TO the answer is 10 although TV_P is still
// 0.5. It is the volume of the row that decides here; TO_P is not set at all.
TEST_F(TVypoctyTest, KindOfMainOperation) {
  TEtaz* e = Etaz();
  Nastav(*e, "TV_P", 0.5);
  Nastav(*e, "PRO_P", 0.5);
  EXPECT_EQ(I(*e, "DruhVykonu"), 12);
  Nastav(*e, "PRO_P", 0.0);
  EXPECT_EQ(I(*e, "DruhVykonu"), 11);
  TDrevina* d = PridejDrevinu(*e, "SM");
  Nastav(*d, "DR_TO", "5");
  EXPECT_EQ(I(*e, "DruhVykonu"), 10);
}

// TLOUSTKA 8 with VYSKA 5 lies below what the volume tables cover, so every value derived from
// them reads 0, even though the row has a DR_ZAS_CEL of 100. The last check asks only for a
// positive number, which keeps the test independent of the exact table values.
TEST_F(TVypoctyTest, SmallTreesHaveNoTableStock) {
  TDrevina* d = PridejDrevinu(*Etaz(), "SM");
  Nastav(*d, "TLOUSTKA", "8");
  Nastav(*d, "VYSKA", "5");
  Nastav(*d, "DR_ZAS_CEL", "100");
  EXPECT_EQ(I(*d, "VypoctenaTabulkovaZasoba"), 0);
  EXPECT_EQ(R(*d, "HMOT_vratTab1"), 0.0);
  EXPECT_EQ(I(*d, "POCET_KMENUVypocteny"), 0);
  Nastav(*d, "TLOUSTKA", "30");
  Nastav(*d, "VYSKA", "25");
  EXPECT_GT(I(*d, "VypoctenaTabulkovaZasoba"), 0);
}

// Mended: an urgency that is no whole number reads 0 instead of failing.
TEST_F(TVypoctyTest, UrgencyTextsReadAsNumbers) {
  // Both urgencies go through the same texts. " 2 " reads as 2 here, whereas CeleCisloNeboNula
  // gives 0 for "5 " with a blank behind, so blanks at the end are dealt with on the by-name path.
  // 99999999999 does not fit 32 bits and reads 0.
  TEtaz* e = Etaz();
  struct {
    const char* t;
    int v;
  } k[] = {{"", 0}, {"  ", 0}, {" 2 ", 2}, {"x", 0}, {"1a", 0}, {"99999999999", 0}};
  for (auto x : k) {
    Nastav(*e, "PRO_NAL", x.t);
    Nastav(*e, "TV_NAL", x.t);
    EXPECT_EQ(I(*e, "PRO_NALi"), x.v) << x.t;
    EXPECT_EQ(I(*e, "TV_NALi"), x.v) << x.t;
  }
}

// A whole number is blanks, a sign and decimal digits to the end of the text, within 32 bits; every
// other text reads 0.
TEST(CeleCisloNeboNula, ReadsOnlyAWholeNumberWithin32Bits) {
  // A result of 0 can mean a real zero ("-0") or a refused text ("5x"), and a caller cannot tell
  // them apart. No usable beginning is taken from a longer text: "0x1A" and "1.5" give 0. The
  // smallest value is spelled -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit
  // int before the minus applies.
  struct {
    const char* t;
    std::int32_t v;
  } k[] = {{"", 0},          {"7", 7},           {" \t\n\v\f\r42", 42}, {"+5", 5},          {"-5", -5},
           {"007", 7},       {"-0", 0},          {"+", 0},              {"-", 0},           {"+-5", 0},
           {"-+5", 0},       {"- 5", 0},         {"5 ", 0},             {"5x", 0},          {"0x1A", 0},
           {"1.5", 0},       {"2147483647", 2147483647},                {"2147483648", 0},  {"-2147483648", -2147483647 - 1},
           {"-2147483649", 0}, {"99999999999999999999", 0},            {"V", 0}};
  for (auto x : k) EXPECT_EQ(vypocty::CeleCisloNeboNula(x.t), x.v) << '"' << x.t << '"';
}

// The slot by a name's address answers what the layout answers for that text, whatever was asked
// before: the same address in another layout, the same text at another address, and addresses that
// fall into one remembered place one after another.
TEST(SlotPodleAdresyJmena, AnswersTheLayoutsOwnSlotWhateverWasAskedBefore) {
  // Names 2048 bytes apart share the remembered place (as do many literals of a program).
  static char jmena[4 * 2048];
  const char* texty[] = {"VEK", "ZAKM", "ZAST", "TLOUSTKA"};
  // All four texts are written before the first query and not changed later, so each address
  // stands for one text during the whole test. The buffer is static, so the addresses also stay
  // valid after the test has ended.
  for (std::size_t i = 0; i < 4; ++i) std::snprintf(jmena + i * 2048, 2048, "%s", texty[i]);
  const char* vek = jmena;
  const char* zakm = jmena + 2048;
  const char* zast = jmena + 2 * 2048;
  const char* tloustka = jmena + 3 * 2048;
  std::string jinde = "VEK";   // the same text at another address
  const TRozlozeni& etaz = TEtaz::Rozlozeni();
  const TRozlozeni& drevina = TDrevina::Rozlozeni();
  // The order matters. vek and zakm push each other out of one place within the same layout; zast
  // is asked of both layouts in turn, with a real slot in one and -1 in the other; jinde brings
  // the text "VEK" from a foreign address. Reordering the list could leave one of these collisions
  // untried.
  struct {
    const TRozlozeni* r;
    const char* jmeno;
  } dotazy[] = {{&etaz, vek},     {&etaz, zakm},     {&etaz, vek},      {&drevina, zast}, {&etaz, zast},
                {&drevina, zast}, {&drevina, tloustka}, {&etaz, tloustka}, {&etaz, jinde.c_str()},
                {&drevina, vek},  {&etaz, vek},      {&etaz, zakm},     {&drevina, tloustka}};
  // Guards against an empty test: if the names were unknown to both layouts, every comparison
  // below would be -1 against -1 and would pass whatever was remembered.
  ASSERT_GE(etaz.SlotPodleJmena("VEK"), 0);
  ASSERT_GE(drevina.SlotPodleJmena("ZAST"), 0);
  ASSERT_EQ(etaz.SlotPodleJmena("ZAST"), -1);   // a species field the storey has not
  // The second round starts with the places filled by the end of the first, so the early queries
  // meet other leftovers than they did the first time.
  for (int kolo = 0; kolo < 2; ++kolo)
    for (const auto& d : dotazy)
      EXPECT_EQ(vypocty::Slot(*d.r, d.jmeno), d.r->SlotPodleJmena(d.jmeno))
          << d.jmeno << (d.r == &etaz ? " of a storey" : " of a species") << ", round " << kolo;
}

// Dividing by ten rounds halves to even: 15 gives 2, 25 gives 2 and 35 gives 4. The result has a
// floor of 1, so both 0 and 5 read 1. The row is handed to the list with AddElement and is not
// deleted here.
TEST_F(TVypoctyTest, DamageDegreeInTens) {
  auto* d = PridejDrevinu(*Etaz(), "SM");
  auto* p = new TPoskozeni();
  d->GetPoskozeniMN()->AddElement(p);
  struct {
    int r, r10;
  } k[] = {{0, 1}, {5, 1}, {25, 2}, {35, 4}, {15, 2}};
  for (auto x : k) {
    Nastav(*p, "POSKOZ_R", std::to_string(x.r));
    EXPECT_EQ(I(*p, "POSKOZ_R10"), x.r10) << x.r;
  }
}

// Rounding: halves to even everywhere, the area getter halves away from zero.
TEST_F(TVypoctyTest, RoundingBoundaries) {
  // 0.125 is exact in binary and reads 0.13, where halves to even would give 0.12. 1.004999 must
  // read 1.0: rounding first to three decimals would make it 1.005 and then 1.01. SetPlocha is
  // called directly since Nastav would lose the last digit of that number.
  struct {
    double plocha, cteno;
  } k[] = {{0.125, 0.13}, {0.135, 0.14}, {1.004999, 1.0}, {2.5, 2.5}, {0.115, 0.12}};
  for (auto x : k) {
    skupina->SetPlocha(x.plocha);
    EXPECT_NEAR(R(*skupina, "Plocha"), x.cteno, 1e-9) << x.plocha;
    EXPECT_NEAR(R(*skupina, "PSK_P"), x.cteno, 1e-9) << x.plocha;
  }
  // Halves to even: 1.25 ha × 30 % = 37.5 → 38, × 50 % = 62.5 → 62.
  TEtaz* e = Etaz();
  auto* a = new TZalesneni();
  auto* b = new TZalesneni();
  e->GetZalesneniMN()->AddElement(a);
  e->GetZalesneniMN()->AddElement(b);
  Nastav(*a, "ZAL_DR_P", "30");
  Nastav(*b, "ZAL_DR_P", "50");
  // Writing the area is what gives the rows their ZAL_P, so the shares have to be in place before
  // it. The shares add up to only 80, and the rows end at 0.38 + 0.62 = 1.00 ha: the remaining
  // 0.25 ha is not handed to either row.
  Nastav(*e, "ZAL_P_VUZ", 1.25);
  EXPECT_NEAR(R(*a, "ZAL_P"), 0.38, 1e-9);
  EXPECT_NEAR(R(*b, "ZAL_P"), 0.62, 1e-9);
  // Storey shares: 2.5 → 2 and 3.5 → 4 in the age degree's neighbours are integer; stocking rounds to even.
  TEtaz* f = Etaz("2", 1.0);
  TDrevina* d = PridejDrevinu(*f, "SM");
  Nastav(*d, "ZAS_TAB_HA", "100");
  Nastav(*d, "DR_ZAS_CEL", "25");   // reduced area 0.25 → stocking 2.5 → 2
  EXPECT_EQ(I(*f, "PocitaneZakmeneniInt"), 2);
  Nastav(*d, "DR_ZAS_CEL", "35");   // 3.5 → 4
  EXPECT_EQ(I(*f, "PocitaneZakmeneniInt"), 4);
}

// --- aggregates

TEST_F(TVypoctyTest, AgeDegree) {
  // Tens of years rounded up: 1 to 10 fall into degree 1, 11 opens degree 2, and 120 still belongs
  // to 12. Age 0 has no degree and gives 0.
  TEtaz* e = Etaz();
  struct {
    int vek, st;
  } k[] = {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {120, 12}};
  for (auto x : k) {
    Nastav(*e, "VEK", std::to_string(x.vek));
    EXPECT_EQ(I(*e, "VekovyStupen"), x.st) << x.vek;
  }
}

TEST_F(TVypoctyTest, AfforestationSharesFromAreas) {
  TEtaz* e = Etaz();
  TZalesneni* z[3];
  for (auto& x : z) {
    x = new TZalesneni();
    e->GetZalesneniMN()->AddElement(x);
  }
  // Sets the three areas and only then derives the shares, since each share depends on the sum.
  // For 1, 1 and 1 each row gets 33 and the missing point goes to the first of the equal rows,
  // giving 34, 33 and 33.
  auto nastav = [&](double a, double b, double c) {
    Nastav(*z[0], "ZAL_P", a);
    Nastav(*z[1], "ZAL_P", b);
    Nastav(*z[2], "ZAL_P", c);
    ProcentaZalesneniDlePlochyZalesneni(*e->GetZalesneniMN());
  };
  nastav(0.3, 0.3, 0.4);
  EXPECT_EQ(I(*z[0], "ZAL_DR_P"), 30);
  EXPECT_EQ(I(*z[1], "ZAL_DR_P"), 30);
  EXPECT_EQ(I(*z[2], "ZAL_DR_P"), 40);
  nastav(1, 1, 1);
  EXPECT_EQ(I(*z[0], "ZAL_DR_P"), 34);
  EXPECT_EQ(I(*z[1], "ZAL_DR_P"), 33);
  EXPECT_EQ(I(*z[2], "ZAL_DR_P"), 33);
  // Areas adding up to just 0.0009 ha are too small to derive shares from. Computing them would
  // give the first row about 56; the 34 is what the previous step left behind.
  nastav(0.0005, 0.0003, 0.0001);
  EXPECT_EQ(I(*z[0], "ZAL_DR_P"), 34);   // unchanged
  // Writing the area spreads by shares, the largest share takes the rest.
  nastav(0.3, 0.3, 0.4);
  Nastav(*z[0], "ZAL_DR_P", "50");
  Nastav(*z[1], "ZAL_DR_P", "30");
  Nastav(*z[2], "ZAL_DR_P", "20");
  Nastav(*e, "ZAL_P", 1.005);
  EXPECT_NEAR(R(*e, "ZAL_P"), 1.0, 1e-9);   // 1.005 rounds to 1.00 (halves to even of 100.5)
  EXPECT_NEAR(R(*z[0], "ZAL_P"), 0.5, 1e-9);
}

// Without a ZAS_TAB_HA the reduced area falls back to the share: 40 % of 2.5 ha is 1.0 ha.
// MZDzeZales reads 100 when the storey has no afforestation rows. The storey of 0.0 ha, which has
// no species rows either, must read zeros rather than fail on a division.
TEST_F(TVypoctyTest, ReducedAreaByShareWithoutTableStock) {
  TEtaz* e = Etaz("1", 2.5);
  TDrevina* d = PridejDrevinu(*e, "SM");
  Nastav(*d, "ZAST", "40");
  EXPECT_NEAR(R(*d, "RedukovanaPlochaDrDleZasoby"), 1.0, 1e-9);
  EXPECT_EQ(R(*d, "RedukovanaPlochaDrevT0"), 0.0);
  EXPECT_EQ(I(*e, "MZDzeZales"), 100);
  TEtaz* prazdna = Etaz("2", 0.0);
  EXPECT_EQ(I(*prazdna, "Etaz_ZAS_CELK"), 0);
  EXPECT_EQ(I(*prazdna, "NejmensiTabulkovaZasoba"), 0);
  EXPECT_EQ(R(*prazdna, "PocitaneZakmeneniFlo"), 0.0);
}

// Only the DB row counts towards the share, so the result is its 30 and the 70 of SM stays out.
// The group's LT is set before the rows are read. A yes-or-no property read by name comes back as
// the text "True" or "False".
TEST_F(TVypoctyTest, MzdShareOfTheAfforestation) {
  Nastav(*skupina, "LT", "1M");
  TEtaz* e = Etaz();
  const char* dr[] = {"DB", "SM"};
  const char* p[] = {"30", "70"};
  for (int i = 0; i < 2; ++i) {
    auto* z = new TZalesneni();
    e->GetZalesneniMN()->AddElement(z);
    z->SetZAL_DR(dr[i]);
    Nastav(*z, "ZAL_DR_P", p[i]);
  }
  EXPECT_EQ(I(*e, "MZDzeZales"), 30);
  EXPECT_EQ(S(*e->GetIZalesneni(0), "ZAL_DRjeMelioracni"), "True");
}

// Two rows of 100, 10 and 5 are summed at several levels of the tree. TezbyCelkem takes felling
// and thinning together, 2 × (10 + 5) = 30, while TezbyVychovne takes the thinning alone, 2 × 5 =
// 10.
TEST_F(TVypoctyTest, SubtreeTotalsReadByName) {
  TEtaz* e = Etaz();
  for (int i = 0; i < 2; ++i) {
    TDrevina* d = PridejDrevinu(*e, i ? "BK" : "SM");
    Nastav(*d, "DR_ZAS_CEL", "100");
    Nastav(*d, "DR_TO", "10");
    Nastav(*d, "DR_TV", "5");
  }
  EXPECT_EQ(I(*porost, "ZasobaCelkem"), 200);
  EXPECT_EQ(I(*skupina, "TezbyCelkem"), 30);
  EXPECT_EQ(I(*porost, "TezbyVychovne"), 10);
  EXPECT_EQ(I(*e, "Etaz_ZAS_CELK"), 200);
  // Parcel numbers of the owner rows, distinct, in order of first appearance.
  TPorostniSkupina* druha = PridejSkupinu(*porost, "b");
  const int cisla[] = {5, 7, 5};
  int i = 0;
  // The group skupina stands twice in the list, so it gets the rows 5 and 7, and the second group
  // gets another 5. The repeated number is dropped even though it comes from a different group.
  for (TPorostniSkupina* s : {skupina, skupina, druha}) {
    auto* v = new TNasobny_Vlastnik();
    s->GetNasobny_VlastnikMN()->AddElement(v);
    v->SetCISLO_TEL(cisla[i++]);
  }
  EXPECT_EQ(S(*porost, "Cisla_Tel"), "5, 7");
}

// --- intervention areas

TEST_F(TVypoctyTest, GroupFellingAreaGoesToTheOldestStoreyWhenEmpty) {
  // No storey has a felling yet, so the whole area goes to the one with the higher VEK, here 90
  // against 40. It is not cut down to the storey's own area: 1.2 ha lands on a storey of 1.00 ha.
  TEtaz* a = Etaz("1");
  TEtaz* b = Etaz("2");
  Nastav(*a, "VEK", "40");
  Nastav(*b, "VEK", "90");
  Nastav(*skupina, "Skup_TO_P", 1.2);
  EXPECT_EQ(R(*a, "TO_P"), 0.0);
  EXPECT_NEAR(R(*b, "TO_P"), 1.2, 1e-9);
}

TEST_F(TVypoctyTest, GroupFellingAreaInSeveralStoreysWarnsOnce) {
  // When several storeys already have a felling, each of them receives the full 0.9 ha; the area
  // is not divided. The doubt is reported in one message for the group, not one for each storey.
  // The cleaning area behaves differently in this case and leaves the storeys alone.
  TEtaz* a = Etaz("1");
  TEtaz* b = Etaz("2");
  Nastav(*a, "TO_P", 0.5);
  Nastav(*b, "TO_P", 0.3);
  TScriptedUi ui;
  ui.ExpectMessage("je mytní těžba ve více etážích");
  Nastav(*skupina, "Skup_TO_P", 0.9);
  EXPECT_EQ(ui.Messages().size(), 1u);
  EXPECT_NEAR(R(*a, "TO_P"), 0.9, 1e-9);
  EXPECT_NEAR(R(*b, "TO_P"), 0.9, 1e-9);
}

// The only storey has neither a thinning nor a cleaning, so there is nowhere to put the group's
// area. Both writes are refused with a message of their own, and nothing is stored in the storey.
TEST_F(TVypoctyTest, GroupThinningAndCleaningRefusals) {
  TEtaz* a = Etaz("1");
  TScriptedUi ui;
  ui.ExpectMessage("neni v Taxu předmýtní těžba").ExpectMessage("kombinovaný zásah");
  Nastav(*skupina, "Skup_TV_P", 0.4);
  Nastav(*skupina, "Skup_TV_PRO_P", 0.4);
  EXPECT_EQ(R(*a, "TV_P"), 0.0);
  EXPECT_EQ(R(*skupina, "Skup_PomRek_DomVyst"), 0.0);
}

// SRAFA decides where the area goes. Under 31046 two additions of 0.2 add up to 0.4; under 31002 a
// written area lands in TO_P_P0135; under 2 the addition is ignored and Pl_Zasahu_P0135 reads 0.
// The code therefore has to be set before the area.
TEST_F(TVypoctyTest, P0135AreasByHatchingCode) {
  Nastav(*skupina, "SRAFA", "31046");
  Nastav(*skupina, "Pripocti_Pl_P0135", 0.2);
  Nastav(*skupina, "Pripocti_Pl_P0135", 0.2);
  EXPECT_NEAR(R(*skupina, "Pl_Zasahu_P0135"), 0.4, 1e-9);
  Nastav(*skupina, "SRAFA", "31002");
  Nastav(*skupina, "Pl_Zasahu_P0135", 0.7);
  EXPECT_NEAR(R(*skupina, "TO_P_P0135"), 0.7, 1e-9);
  Nastav(*skupina, "SRAFA", "2");
  Nastav(*skupina, "Pripocti_Pl_P0135", 0.2);
  EXPECT_EQ(R(*skupina, "Pl_Zasahu_P0135"), 0.0);
}

// A storey without afforestation rows reads "-"; with a row it reads the kind of that row. Writing
// the kind on the storey passes it on to the row and marks the row as edited. The mark is cleared
// just before, so it can only come from that write.
TEST_F(TVypoctyTest, AfforestationKindOfAStorey) {
  TEtaz* e = Etaz();
  EXPECT_EQ(S(*e, "ZAL_DRUH"), "-");
  auto* z = new TZalesneni();
  e->GetZalesneniMN()->AddElement(z);
  Nastav(*z, "ZAL_DRUH", "3");
  EXPECT_EQ(S(*e, "ZAL_DRUH"), "3");
  z->SetBylEditovan(false);
  Nastav(*e, "ZAL_DRUH", "2");
  EXPECT_EQ(S(*z, "ZAL_DRUH"), "2");
  EXPECT_TRUE(z->GetBylEditovan());
  EXPECT_EQ(S(*e, "ZAL_DRUH_ETAZ"), "2");
}

// --- felling and thinning

class TTezbaTest : public TVypoctyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TTezbaTest, FellingAreaFromZeroUsesTheFellingWithoutClearCut) {
  const bool barvy = GetParam();
  TEtaz* e = Etaz();
  Nastav(*e, "TBH_P", 0.2);
  Nastav(*e, "ProcentoTBH", "30");
  TDrevina* d = PridejDrevinu(*e, "SM");
  if (barvy) d->VlastnostiMNCreate();
  Nastav(*d, "DR_ZAS_HA", "300");
  Nastav(*d, "DR_ZAS_CEL", "150");
  // The area goes from 0 to 0.5 and triggers the felling volume. The 18 with colours is 300 × 0.2
  // × 30 / 100, the part from TBH_P and ProcentoTBH alone; the 0.5 ha of TO_P adds nothing in this
  // step. Compare the 168 in FellingVolumesAfterTheFellingWithoutClearCut, where both parts are
  // added.
  Nastav(*e, "TO_P_VUZ", 0.5);
  EXPECT_NEAR(R(*e, "TO_P"), 0.5, 1e-9);
  // Without tracked colours no value allows a computed one.
  EXPECT_EQ(I(*d, "DR_TO"), barvy ? 18 : 0);
  // The same value again changes nothing, edit marks included.
  d->SetBylEditovan(false);
  // Writing DR_TO by name does not set the edit mark, or the last check could not hold. The 7
  // makes a recomputation visible, since it would replace the value.
  Nastav(*d, "DR_TO", "7");
  Nastav(*e, "TO_P_VUZ", 0.5);
  EXPECT_EQ(I(*d, "DR_TO"), 7);
  EXPECT_FALSE(d->GetBylEditovan());
}

// The recomputed volume is 200 × 0.5 = 100 on an area of 1.00 ha. Only the codes "1" and "3" let
// the area rule, and only on a row without colours. A row whose DR_TO is clAqua keeps its 7 under
// every code tried.
TEST_P(TTezbaTest, HandEnteredFellingVolumeNeverRecomputed) {
  const bool barvy = GetParam();
  TEtaz* e = Etaz();
  Nastav(*e, "TO_P", 0.5);
  TDrevina* d = PridejDrevinu(*e, "SM");
  Nastav(*d, "DR_ZAS_CEL", "200");
  Nastav(*d, "DR_TO", "7");
  if (barvy) {
    d->VlastnostiMNCreate();
    d->SetBarva("DR_TO", clAqua);
  }
  for (const char* zp : {"", "1", "3", "2"}) {
    Nastav(*d, "ZpZadTO", zp);
    d->dopoctiTO();
    // Aqua always stays; an untracked value is recomputed only when the method says the area rules.
    const bool pocita = !barvy && (std::string(zp) == "1" || std::string(zp) == "3");
    EXPECT_EQ(I(*d, "DR_TO"), pocita ? 100 : 7) << zp;
    // Puts 7 back because a recomputing code has just left 100, which would make the next code
    // look as if it had recomputed too.
    Nastav(*d, "DR_TO", "7");
  }
}

// Without colours there is no DR_TV to start from, so the code "3" gives way to "1" and the
// percentage rules: 300 × 10 % = 30 per hectare, times 0.5 ha = 15. With DR_TV entered by hand the
// calculation runs the other way: 40 / 0.5 ha = 80 per hectare, and 80 of 300 is 27 %.
TEST_P(TTezbaTest, ThinningFromPercentage) {
  const bool barvy = GetParam();
  TEtaz* e = Etaz();
  Nastav(*e, "TV_P", 0.5);
  TDrevina* d = PridejDrevinu(*e, "SM");
  if (barvy) d->VlastnostiMNCreate();
  Nastav(*d, "DR_ZAS_HA", "300");
  Nastav(*d, "N_ProcentoTV", "10");
  Nastav(*d, "ZpZadTV", "3");
  if (barvy) {
    Nastav(*d, "DR_TV", "40");
    d->SetBarva("DR_TV", clAqua);
  }
  d->vypoctiTVDleZpZadTV();
  if (barvy) {
    EXPECT_EQ(S(*d, "ZpZadTV"), "3");
    EXPECT_EQ(I(*d, "DR_TV"), 40);
    EXPECT_EQ(I(*d, "N_ObjemHaTV"), 80);
    EXPECT_EQ(I(*d, "N_ProcentoTV"), 27);
  } else {
    EXPECT_EQ(S(*d, "ZpZadTV"), "1");
    EXPECT_EQ(I(*d, "N_ObjemHaTV"), 30);
    EXPECT_EQ(I(*d, "DR_TV"), 15);
  }
}

INSTANTIATE_TEST_SUITE_P(Barvy, TTezbaTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? std::string("SBarvami") : std::string("BezBarev"); });

// Storeys a and b share method 5, c has method 4. A single scripted answer covers the first two
// calls: the NoToAll given for a is kept and used for b without a question. Both volumes stay 0.
TEST_F(TVypoctyTest, NoToAllKeepsItsAnswerPerMethod) {
  TEtaz* a = Etaz("1");
  TEtaz* b = Etaz("2");
  TEtaz* c = Etaz("3");
  for (TEtaz* e : {a, b, c}) {
    Nastav(*e, "TO_ZPUSOB", e == c ? "4" : "5");
    Nastav(*e, "TO_P", 0.5);
    TDrevina* d = PridejDrevinu(*e, "SM");
    Nastav(*d, "ZpZadTO", "1");
    Nastav(*d, "DR_ZAS_CEL", "100");
  }
  {
    TScriptedUi ui;
    ui.ExpectYesNoAll("způsob těžby 5?", ui::TAnswer::NoToAll);
    a->DR_TOPodlePlochy();
    b->DR_TOPodlePlochy();
  }
  EXPECT_EQ(a->GetDrevina()->Objem("DR_TO"), 0);
  EXPECT_EQ(b->GetDrevina()->Objem("DR_TO"), 0);
  {
    // Method 4 is asked on its own; "Ano" is not kept.
    TScriptedUi ui;
    ui.ExpectYesNoAll("způsob těžby 4?", ui::TAnswer::Yes).ExpectYesNoAll("způsob těžby 4?", ui::TAnswer::No);
    c->DR_TOPodlePlochy();
    EXPECT_EQ(c->GetDrevina()->Objem("DR_TO"), 50);
    // The value 1 tells the two answers apart: "Yes" computed 100 × 0.5 = 50, while "No" leaves
    // the present volume as it is and neither recomputes nor clears it.
    c->GetDrevina()->SetObjem("DR_TO", 1);
    c->DR_TOPodlePlochy();
    EXPECT_EQ(c->GetDrevina()->Objem("DR_TO"), 1);
    a->DR_TOPodlePlochy();   // method 5 is not asked again
  }
}

// A question that fails half-way leaves the debarked switch as it was.
TEST_F(TVypoctyTest, SwitchRestoredOnEveryWayOut) {
  // A user interface whose AskYesNoAll throws; the other overrides are there so that the struct
  // can be instantiated, and they give neutral answers. The exception leaves the calculation in
  // the middle of its work, which is the way out that is easiest to forget when the switch is
  // changed temporarily.
  struct THazejiciUi final : ui::TUserInteraction {
    void ShowMessage(const std::string&, ui::TMessageKind, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    ui::TAnswer AskYesNoAll(const std::string&, const std::string&, bool) override {
      throw std::runtime_error("zavřeno");
    }
    std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
      return {};
    }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> ChooseFile(const std::string&, const std::string&, const std::vector<ui::TFileFilter>&,
                                          bool) override {
      return {};
    }
    std::optional<ui::TLoginAnswer> AskLogin(const std::string&, const std::string&) override { return {}; }
    void ShowStatus(const std::string&) override {}
    void ProcessEvents() override {}
  } hazi;
  TEtaz* e = Etaz();
  Nastav(*e, "TO_ZPUSOB", "6");
  PridejDrevinu(*e, "SM");
  NastaveniModelu().OdkorneneObjemy = true;
  ui::Install(&hazi);
  EXPECT_THROW(e->upravZasobyZakmZastDleetaz_PS(), std::runtime_error);
  // Takes the local object out again before it goes out of scope, otherwise the installed pointer
  // would dangle. EXPECT_THROW does not stop the test when it fails, so this line is reached in
  // that case too.
  ui::Install(nullptr);
  EXPECT_TRUE(NastaveniModelu().OdkorneneObjemy);
  TDrevina* d = e->GetDrevina();
  // The value is thrown away; the read is made only for its possible effect on the switch. The
  // same holds for the calls after it, which cover a normal run and a storey whose area is 0.
  I(*d, "POCET_KMENUVypocteny");
  d->vypoctiZasoby();
  Nastav(*e, "ETAZ_PS", 0.0);
  e->upravZasobyZakmZastDleetaz_PS();
  EXPECT_TRUE(NastaveniModelu().OdkorneneObjemy);
}

// --- stocks

class TZasobyTest : public TVypoctyTest, public ::testing::WithParamInterface<bool> {};

// The name and the stored code are two views of one value: writing "TVDleCEL" stores "3", and a
// stored " 2 " with blanks reads as TVDleHA. A new row with no code reads as TVDleProc, the same
// as for an unknown one.
TEST_F(TVypoctyTest, ThinningMethodByNameOverTheStoredCode) {
  TDrevina* d = PridejDrevinu(*Etaz(), "SM");
  EXPECT_EQ(S(*d, "ZpZadTVT"), "TVDleProc");
  Nastav(*d, "ZpZadTVT", "TVDleCEL");
  EXPECT_EQ(S(*d, "ZpZadTV"), "3");
  EXPECT_EQ(d->GetZpZadTVT(), TZpZadTV::TVDleCEL);
  Nastav(*d, "ZpZadTV", " 2 ");
  EXPECT_EQ(S(*d, "ZpZadTVT"), "TVDleHA");
  Nastav(*d, "ZpZadTV", "x");   // an unknown code reads as the percentage method
  EXPECT_EQ(S(*d, "ZpZadTVT"), "TVDleProc");
}

// Three sources are tried from the weakest up. The stored code serves a row without colours, where
// "x2" still counts as 2 and "7" as unknown. With colours the hand-entered fields decide, and
// DR_ZAS_CEL wins over ZAST. Vyb_Les "A" on the stand overrides both.
TEST_F(TVypoctyTest, StockMethodFromColoursOrStoredCode) {
  TDrevina* d = PridejDrevinu(*Etaz(), "SM");
  Nastav(*d, "ZPZADZAS", "x2");
  EXPECT_EQ(d->GetZpZadZasT(), TZpZadZas::dleVsCel);
  Nastav(*d, "ZPZADZAS", "7");
  EXPECT_EQ(d->GetZpZadZasT(), TZpZadZas::dleNevim);
  d->VlastnostiMNCreate();
  EXPECT_EQ(d->GetZpZadZasT(), TZpZadZas::dleNevim);
  EXPECT_EQ(S(*d, "ZpZadZasT"), "dleNevim");
  d->SetBarva("ZAST", clAqua);
  d->SetBarva("DR_ZAS_CEL", clAqua);
  EXPECT_EQ(d->GetZpZadZasT(), TZpZadZas::dleVsCel);
  Nastav(*porost, "Vyb_Les", "A");
  EXPECT_EQ(d->GetZpZadZasT(), TZpZadZas::dleVyb_LesRizari);
}

// The total is 250 × 0.4 ha = 100. It is already 100 at the first call, so the row must stay
// unmarked; after it is set to 90 the same call corrects it and marks the row. The source is named
// by a clAqua DR_ZAS_HA or, without colours, by the code "1".
TEST_P(TZasobyTest, TotalStockFromStockPerHectareMarksOnlyAChange) {
  const bool barvy = GetParam();
  TDrevina* d = PridejDrevinu(*Etaz("1", 0.4), "SM");
  if (barvy) {
    d->VlastnostiMNCreate();
    d->SetBarva("DR_ZAS_HA", clAqua);
  } else {
    Nastav(*d, "ZPZADZAS", "1");
  }
  Nastav(*d, "DR_ZAS_HA", "250");
  Nastav(*d, "DR_ZAS_CEL", "100");
  d->SetBylEditovan(false);
  d->vypoctiZasoby();
  EXPECT_EQ(I(*d, "DR_ZAS_CEL"), 100);
  EXPECT_FALSE(d->GetBylEditovan());
  Nastav(*d, "DR_ZAS_CEL", "90");
  d->vypoctiZasoby();
  EXPECT_EQ(I(*d, "DR_ZAS_CEL"), 100);
  EXPECT_TRUE(d->GetBylEditovan());
}

TEST_P(TZasobyTest, StoreyAreaChangeSetsStockingAndShares) {
  const bool barvy = GetParam();
  TEtaz* e = Etaz("1", 0.5);
  TDrevina* d[2] = {PridejDrevinu(*e, "SM"), PridejDrevinu(*e, "BK")};
  const char* cel[2] = {"30", "10"};
  for (int i = 0; i < 2; ++i) {
    if (barvy) {
      d[i]->VlastnostiMNCreate();
      d[i]->SetBarva("DR_ZAS_CEL", clAqua);
    } else {
      Nastav(*d[i], "ZPZADZAS", "2");
    }
    Nastav(*d[i], "ZAS_TAB_HA", "100");
    Nastav(*d[i], "DR_ZAS_CEL", cel[i]);
  }
  e->upravZasobyZakmZastDleetaz_PS();
  EXPECT_EQ(I(*e, "ZAKM"), 8);
  EXPECT_EQ(I(*d[0], "ZAST"), 75);
  EXPECT_EQ(I(*d[1], "ZAST"), 25);
  EXPECT_EQ(I(*d[0], "DR_ZAS_HA"), 60);
  EXPECT_EQ(I(*d[0], "DR_ZAS_CEL"), 30);   // the given stock is kept
}

INSTANTIATE_TEST_SUITE_P(Barvy, TZasobyTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? std::string("SBarvami") : std::string("BezBarev"); });

// Two hand-entered shares of 85 make 170, which is 70 too many, so the user is asked before
// anything entered by hand changes. "No" keeps both. "Yes" takes the whole difference from the
// first of the equal rows, 85 - 70 = 15, and turns its colour from clAqua to clYellow.
TEST_F(TVypoctyTest, HandEnteredSharesOffBy70AskAndNoKeepsThem) {
  TEtaz* e = Etaz();
  TDrevina* d[2] = {PridejDrevinu(*e, "SM"), PridejDrevinu(*e, "BK")};
  for (TDrevina* x : d) {
    x->VlastnostiMNCreate();
    x->SetBarva("ZAST", clAqua);
    Nastav(*x, "ZAST", "85");
  }
  {
    TScriptedUi ui;
    ui.ExpectYesNoAll("Má se zastoupení přesto změnit?", ui::TAnswer::No);
    e->VypoctiZastoupeni();
  }
  EXPECT_EQ(I(*d[0], "ZAST"), 85);
  EXPECT_EQ(I(*d[1], "ZAST"), 85);
  {
    TScriptedUi ui;
    ui.ExpectYesNoAll("Součet zastoupení jednotlivých dřevin je roven 170", ui::TAnswer::Yes);
    e->VypoctiZastoupeni();
  }
  EXPECT_EQ(I(*d[0], "ZAST"), 15);
  EXPECT_EQ(d[0]->GetBarva("ZAST"), clYellow);
}

// Mended: a storey without area is left unchanged by spreading a total stock.
TEST_F(TVypoctyTest, SpreadingATotalStock) {
  TEtaz* e = Etaz("1", 1.0);
  const char* z[3] = {"50", "30", "20"};
  TDrevina* d[3];
  for (int i = 0; i < 3; ++i) {
    d[i] = PridejDrevinu(*e, "SM");
    Nastav(*d[i], "ZAST", z[i]);
    d[i]->VlastnostiMNCreate();
  }
  // 101 spreads as 50.5, 30.3 and 20.2. The smaller rows get 30 and 20, and the row with the
  // largest share takes what is left, 51, so the parts add up to the written total. The rows are
  // given colours beforehand because the spread stocks are marked clAqua, as if entered by hand.
  Nastav(*e, "Etaz_ZAS_CELKRozpocit", "101");
  EXPECT_EQ(I(*d[0], "DR_ZAS_CEL"), 51);
  EXPECT_EQ(I(*d[1], "DR_ZAS_CEL"), 30);
  EXPECT_EQ(I(*d[2], "DR_ZAS_CEL"), 20);
  EXPECT_EQ(d[1]->GetBarva("DR_ZAS_CEL"), clAqua);
  TEtaz* bez = Etaz("2", 0.0);
  TDrevina* x = PridejDrevinu(*bez, "SM");
  Nastav(*x, "ZAST", "100");
  Nastav(*x, "DR_ZAS_CEL", "7");
  Nastav(*bez, "Etaz_ZAS_CELKRozpocit", "500");
  EXPECT_EQ(I(*x, "DR_ZAS_CEL"), 7);
}

// --- interventions and adjustments

TEST_F(TVypoctyTest, ProposedThinningAndP0135Merges) {
  // The proposed thinning covers what the felling leaves free, 2.0 - 0.5 = 1.5 ha, and gets the
  // urgency "1". In the merges below, the smaller urgency number wins: 4 does not replace 3, 2
  // does, and a text that is no number is ignored. A TO_ZPUSOB of "0" counts as not given and is
  // replaced.
  TEtaz* e = Etaz("1", 2.0);
  Nastav(*e, "TO_P", 0.5);
  e->navrhniProbirku1();
  EXPECT_NEAR(R(*e, "TV_P"), 1.5, 1e-9);
  EXPECT_EQ(S(*e, "TV_NAL"), "1");
  Nastav(*e, "TO_NAL", "3");
  Nastav(*e, "TO_NAL_P0135", "4");
  EXPECT_EQ(S(*e, "TO_NAL"), "3");
  Nastav(*e, "TO_NAL_P0135", "x");
  EXPECT_EQ(S(*e, "TO_NAL"), "3");
  Nastav(*e, "TO_NAL_P0135", "2");
  EXPECT_EQ(S(*e, "TO_NAL"), "2");
  Nastav(*e, "TO_ZPUSOB", "0");
  Nastav(*e, "TO_ZPUSOB_P0135", "5");
  EXPECT_EQ(S(*e, "TO_ZPUSOB"), "5");
}

// The last digit is dropped: 245 gives 24 and 1245 gives 124. CIL_HSzHS then keeps the last two
// digits, 24, while CIL_HSzHS_TVL keeps the leading one as well.
TEST_F(TVypoctyTest, TargetManagementSet) {
  TEtaz* e = Etaz();
  Nastav(*e, "HS", "245");
  EXPECT_EQ(I(*e, "CIL_HSzHS"), 24);
  Nastav(*e, "HS", "1245");
  EXPECT_EQ(I(*e, "CIL_HSzHS"), 24);
  EXPECT_EQ(I(*e, "CIL_HSzHS_TVL"), 124);
}

// Ages 111 and 100 are lowered by 30 years; 50 is left as it is. The felling survives at the new
// age of 81 but is cancelled at 70. At 50 it stays, because the age was not changed.
TEST_F(TVypoctyTest, AgeLoweredKeepsOrCancelsTheFelling) {
  struct {
    int vek, novy;
    bool tezba;
  } k[] = {{111, 81, true}, {100, 70, false}, {50, 50, true}};
  int i = 0;
  for (auto x : k) {
    TEtaz* e = Etaz(std::to_string(++i));
    Nastav(*e, "VEK", std::to_string(x.vek));
    Nastav(*e, "TO_P", 0.3);
    Nastav(*e, "TO_NAL", "1");
    e->UpravVek1();
    EXPECT_EQ(I(*e, "VEK"), x.novy) << x.vek;
    EXPECT_EQ(R(*e, "TO_P") > 0, x.tezba) << x.vek;
  }
}

TEST_F(TVypoctyTest, HeightsLowered) {
  // At age 5 no site-index search is made, so height and age always agree and the age stays.
  TEtaz* e = Etaz();
  Nastav(*e, "VEK", "5");
  const int h[] = {20, 21, 29, 33};
  const int nove[] = {20, 18, 25, 28};
  TDrevina* d[4];
  for (int i = 0; i < 4; ++i) {
    d[i] = PridejDrevinu(*e, "SM");
    Nastav(*d[i], "VYSKA", std::to_string(h[i]));
  }
  e->UpravVysky1();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(I(*d[i], "VYSKA"), nove[i]) << h[i];
  EXPECT_EQ(I(*e, "VEK"), 5);
  // A height that does not fit the age lowers the age by 30 years as well.
  TEtaz* f = Etaz("2");
  Nastav(*f, "VEK", "100");
  TDrevina* x = PridejDrevinu(*f, "SM");
  Nastav(*x, "VYSKA", "10");
  f->UpravVysky1();
  EXPECT_EQ(I(*f, "VEK"), 70);
}


}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

// A genetic class given to a species row is named where its getter reads it otherwise than given (its
// blanks at the ends aside), with what it reads: a small letter in capitals, blanks around A, B, S or D
// and any other class as the storey's age derives it by the species' limit (30, 40, else 60). An empty
// class means the derived one, and is never named.
TEST_F(TVypoctyTest, AGivenGeneticClassIsNamedWithWhatItReadsWhereTheRowReadsItOtherwise) {
  // The limit has to be exceeded for the derived class "C": OL reads it at 31 but not at 30, SM at
  // 61 but not at 60, DG at 41 but not at 40. That is why a given "C" is named at the limit and
  // not one year above it. "d " at 70 becomes "C", since the blank keeps it from counting as a D.
  struct {
    const char* dana;
    const char* kod;
    int vek;
    const char* zpet;   // what the reason says it reads, nullptr: not named
  } k[] = {{"", "SM", 70, nullptr},      {"  ", "SM", 70, nullptr},   {"A", "SM", 40, nullptr},
           {"S", "OL", 10, nullptr},     {"b", "SM", 40, "\"B\""},  {" A ", "SM", 40, "prázdná"},
           {"d ", "SM", 70, "\"C\""},  {"C", "OL", 31, nullptr},    {"C", "OL", 30, "prázdná"},
           {"C", "SM", 60, "prázdná"},   {"C", "SM", 61, nullptr},    {"C", "DG", 41, nullptr},
           {"C", "DG", 40, "prázdná"},   {"x", "SM", 61, "\"C\""},  {"x", "SM", 60, "prázdná"}};
  TEtaz* e = Etaz();
  for (auto x : k) {
    SCOPED_TRACE(std::string("\"") + x.dana + "\" " + x.kod + " " + std::to_string(x.vek));
    Nastav(*e, "VEK", std::to_string(x.vek));
    TDrevina* d = PridejDrevinu(*e, x.kod);
    // The reason is worked out from a text the row does not hold yet. The class is written to the
    // row only further down, so that the getter's real answer can be compared with the promised
    // one; a change in only one of the two shows up here.
    const std::string proc = d->ProcGEN_KLASJinak(x.dana);
    if (!x.zpet) {
      EXPECT_EQ(proc, "");
      continue;
    }
    EXPECT_NE(proc.find(std::string("zpět se přečte ") + x.zpet), std::string::npos) << proc;
    // The getter of a row holding the class reads what the reason says.
    Nastav(*d, "GEN_KLAS", x.dana);
    const std::string cte = S(*d, "GEN_KLAS");
    EXPECT_NE(proc.find(cte.empty() ? "prázdná" : "\"" + cte + "\""), std::string::npos) << cte;
  }
}

// The allowed range depends on the species: 40 is in order for JD but not for SM, while SM accepts
// 38. KOS and the unknown code XYZ are in order with no index at all. NastavI fills the slot
// directly, so the value checked is exactly the listed one and not one changed by the setter.
TEST_F(TVypoctyTest, SiteIndexInOrderByGroupRange) {
  TEtaz* e = Etaz();
  struct {
    const char* kod;
    int a;
    bool ok;
  } k[] = {{"SM", 27, false}, {"JD", 27, false}, {"JD", 40, true}, {"SM", 40, false}, {"SM", 38, true},
           {"SM", 12, false}, {"KOS", 0, true}, {"KOS", 20, false}, {"XYZ", 0, true}};
  for (auto x : k) {
    TDrevina* d = PridejDrevinu(*e, x.kod);
    d->NastavI(TDrevina::Rozlozeni().SlotPodleJmena("BON_A"), x.a);
    EXPECT_EQ(d->BON_AvPoradku(), x.ok) << x.kod << " " << x.a;
  }
}

// The dead share and its volume are derived from each other through the total stock: 15 % of 200
// is 30. With a stock of 0 the way back has nothing to divide by, and PROC_SOUS reads 0.
TEST_F(TVypoctyTest, DerivedSpeciesValues) {
  TEtaz* e = Etaz();
  TDrevina* d = PridejDrevinu(*e, "OL");
  Nastav(*d, "DR_ZAS_CEL", "200");
  Nastav(*d, "PROC_SOUS", "15");
  EXPECT_EQ(I(*d, "OBJ_SOUS"), 30);
  Nastav(*d, "DR_ZAS_CEL", "0");
  Nastav(*d, "OBJ_SOUS", "30");
  EXPECT_EQ(I(*d, "PROC_SOUS"), 0);
  // The conversion is not symmetrical: "V" reads as 99, but writing 99 stores the text "99" and
  // does not bring the letter back. Any other text that is no number reads 0.
  Nastav(*d, "VYB_STR", "V");
  EXPECT_EQ(I(*d, "VYB_STRInt"), 99);
  Nastav(*d, "VYB_STR", "x");
  EXPECT_EQ(I(*d, "VYB_STRInt"), 0);
  Nastav(*d, "VYB_STRInt", "99");
  EXPECT_EQ(S(*d, "VYB_STR"), "99");
  struct {
    const char* kod;
    int vek;
    const char* trida;
  } k[] = {{"OL", 31, "C"}, {"OL", 30, ""}, {"SM", 60, ""}, {"SM", 61, "C"}, {"DG", 41, "C"}};
  for (auto x : k) {
    d->SetDR_ZKR(x.kod);
    Nastav(*e, "VEK", std::to_string(x.vek));
    Nastav(*d, "GEN_KLAS", "");
    EXPECT_EQ(S(*d, "GEN_KLAS"), x.trida) << x.kod << x.vek;
  }
  Nastav(*d, "GEN_KLAS", "b");
  EXPECT_EQ(S(*d, "GEN_KLAS"), "B");
  // Without code lists every code is in order.
  EXPECT_EQ(d->GetCiselnik(), nullptr);
  EXPECT_EQ(S(*d, "DR_ZKRvPoradku"), "True");
  EXPECT_EQ(I(*d, "Jehlicnaty"), 0);
}

// The row comes with sizes and a total only, as after an import; ZAS_TAB_HA and POCET_KMENU are
// still unset. The table stock is compared with the property that computes it, so the test does
// not depend on the table values themselves.
TEST_F(TVypoctyTest, ImportRecomputationFillsTableValues) {
  TEtaz* e = Etaz();
  Nastav(*e, "ZAKM", "10");
  TDrevina* d = PridejDrevinu(*e, "SM");
  Nastav(*d, "ZAST", "100");
  Nastav(*d, "TLOUSTKA", "30");
  Nastav(*d, "VYSKA", "25");
  Nastav(*d, "DR_ZAS_CEL", "300");
  d->VypocetPoImportu_z_XML();
  EXPECT_EQ(I(*d, "ZAS_TAB_HA"), I(*d, "VypoctenaTabulkovaZasoba"));
  EXPECT_GT(I(*d, "ZAS_TAB_HA"), 0);
  EXPECT_GT(I(*d, "POCET_KMENU"), 0);
}

TEST_F(TVypoctyTest, TableStocksOfASubtreeStoredWithoutBarkDeductionAndSwitchKept) {
  TEtaz* e1 = Etaz("1");
  TEtaz* e2 = Etaz("2");
  TDrevina* sm = PridejDrevinu(*e1, "SM");
  Nastav(*sm, "TLOUSTKA", "30");
  Nastav(*sm, "VYSKA", "25");
  TDrevina* bk = PridejDrevinu(*e2, "BK");
  Nastav(*bk, "TLOUSTKA", "36");
  Nastav(*bk, "VYSKA", "28");
  TDrevina* maly = PridejDrevinu(*e2, "DB");   // too small for the tables: its old stock goes to 0
  Nastav(*maly, "TLOUSTKA", "6");
  Nastav(*maly, "VYSKA", "4");
  // The old 7 proves that each row is really rewritten, including the small one, which must end at
  // 0 and not keep its former stock.
  for (TDrevina* d : {sm, bk, maly}) d->NastavI(TDrevina::Rozlozeni().SlotPodleJmena("ZAS_TAB_HA"), 7);
  const std::int32_t ocekSm = vypocty::VypoctenaTabulkovaZasoba(*sm);
  const std::int32_t ocekBk = vypocty::VypoctenaTabulkovaZasoba(*bk);
  ASSERT_GT(ocekSm, 0);
  ASSERT_GT(ocekBk, 0);
  // If the bark conversion left this number as it was, a wrongly converted stock could not be told
  // from a right one, and the loop below would prove nothing.
  ASSERT_NE(common::BezKuryNaSKurou(ocekSm, "SM"), ocekSm);   // a conversion would show

  // The stored stock must be the same with the switch on and off, and the switch must come out of
  // the call as it went in. Checking with Ulozeno is essential, because the getter would convert
  // the value while the switch is on.
  for (const bool zapnuto : {true, false}) {
    NastaveniModelu().OdkorneneObjemy = zapnuto;
    porost->VypoctiVsechnyTabulkoveZasoby();
    EXPECT_EQ(NastaveniModelu().OdkorneneObjemy, zapnuto);
    EXPECT_EQ(Ulozeno(*sm, "ZAS_TAB_HA"), ocekSm) << zapnuto;
    EXPECT_EQ(Ulozeno(*bk, "ZAS_TAB_HA"), ocekBk) << zapnuto;
    EXPECT_EQ(Ulozeno(*maly, "ZAS_TAB_HA"), 0) << zapnuto;
  }
  NastaveniModelu().OdkorneneObjemy = false;
}

// KAT_SPEC is written on the stand alone, and the category row gets nothing but its code "32B".
// The 7 read from the row therefore has to come from the stand above it.
TEST_F(TVypoctyTest, CategoryRowReadsTheStandsSpecialCategory) {
  Nastav(*porost, "KAT_SPEC", "7");
  porost->GetKategorie1Mn()->SetNovyPrvek("32B");
  auto* k = porost->GetKategorie1Mn()->GetAktualni();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(I(*k, "KAT_SPEC"), 7);
}

}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

// The rows get 1, 2, 3 and 4 as DR_TV and ten times that as DR_TO. The conifers SM and JD give 1 +
// 3 = 4 and the broadleaves BK and DB give 20 + 40 = 60. The sums are asked of the lists
// themselves, not of the storey.
TEST_F(TVypoctyTest, SetSumsByConiferAndBroadleaf) {
  TEtaz* e = Etaz();
  const char* kody[] = {"SM", "BK", "JD", "DB"};
  int i = 0;
  for (const char* k : kody) {
    TDrevina* d = PridejDrevinu(*e, k);
    Nastav(*d, "DR_TV", std::to_string(++i));
    Nastav(*d, "DR_TO", std::to_string(10 * i));
    auto* z = new TZalesneni();
    e->GetZalesneniMN()->AddElement(z);
    z->SetZAL_DR(k);
    Nastav(*z, "ZAL_P", 0.1 * i);
  }
  EXPECT_EQ(e->GetDrevinaMN()->GetPropertyLongIntByName("TV_jehlicnata"), 4);
  EXPECT_EQ(e->GetDrevinaMN()->GetPropertyLongIntByName("TO_listnata"), 60);
  EXPECT_NEAR(std::stod(e->GetZalesneniMN()->GetPropertyStringByName("Pl_Jehlicnata")), 0.4, 1e-9);
  EXPECT_NEAR(std::stod(e->GetZalesneniMN()->GetPropertyStringByName("PlochaZalesneni")), 1.0, 1e-9);
}

// --- control stocks, felling areas of 0, cancellations and adjustments

TEST_F(TVypoctyTest, ControlStocksByStoredMethod) {
  // The stocks 300 per hectare and 140 in total deliberately disagree on 0.5 ha, so each result
  // betrays its source: 300 × 0.5 = 150 comes from the stock per hectare and 140 / 0.5 = 280 from
  // the total. Codes "0" and blank use the tables silently; "5", "6" and "7" do so with a message
  // for each value affected.
  TEtaz* e = Etaz("1", 0.5);
  Nastav(*e, "ZAKM", "10");
  TDrevina* d = PridejDrevinu(*e, "SM");
  Nastav(*d, "ZAST", "100");
  Nastav(*d, "TLOUSTKA", "30");
  Nastav(*d, "VYSKA", "25");
  Nastav(*d, "DR_ZAS_HA", "300");
  Nastav(*d, "DR_ZAS_CEL", "140");
  const std::int64_t tabHa = I(*d, "VypoctenaDR_ZAS_HAzTabulek");
  const std::int64_t tabCel = I(*d, "VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS");
  ASSERT_GT(tabHa, 0);
  struct TPripad {
    const char* zp;
    std::int64_t ha, cel;
    int zprav;   // messages: one per control value read from the tables by a wrong method
  };
  const TPripad pripady[] = {{"1", 300, 150, 0},       {"4", 300, 150, 0},   {"6", 300, tabCel, 1},
                             {"2", 280, 140, 0},       {"3", 280, 140, 0},   {"0", tabHa, tabCel, 0},
                             {" ", tabHa, tabCel, 0},  {"5", tabHa, tabCel, 2}, {"7", tabHa, tabCel, 2}};
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.zp);
    Nastav(*d, "ZPZADZAS", p.zp);
    // A fresh interface for each case, so the messages are counted from zero and those of one code
    // cannot hide a missing one of the next.
    TScriptedUi ui;
    EXPECT_EQ(I(*d, "KontrolniDR_ZAS_HADleETAZ_PS"), p.ha);
    EXPECT_EQ(I(*d, "KontrolniDR_ZAS_CEL"), p.cel);
    ASSERT_EQ(ui.Messages().size(), static_cast<std::size_t>(p.zprav));
    if (p.zprav == 2) {
      EXPECT_EQ(ui.Messages()[0], d->GetCeleOznaceni() + "Chybný zp.zad.zas.-Počítám DR_ZAS_HA z tabulek.");
      EXPECT_EQ(ui.Messages()[1], d->GetCeleOznaceni() + "Chybný zp.zad.zas.-Počítám DR_ZAS_CEL z tabulek.");
    }
  }
  // A storey without area cannot give a stock per hectare from the total: the tables answer.
  Nastav(*e, "ETAZ_PS", 0.0);
  Nastav(*d, "ZPZADZAS", "2");
  TScriptedUi ui;
  EXPECT_EQ(I(*d, "KontrolniDR_ZAS_HADleETAZ_PS"), I(*d, "VypoctenaDR_ZAS_HAzTabulek"));
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("Počítám DR_ZAS_HA z tabulek."), std::string::npos);
}

// With ZpZadTO "1" the felling area would normally rule and give a new volume, as
// HandEnteredFellingVolumeNeverRecomputed shows. A group area of 0 cannot be divided by, so both
// ways of computing leave the 7 and set no edit mark. The ASSERT makes sure the group really has
// no area.
TEST_F(TVypoctyTest, FellingVolumeLeftAloneWithoutAGroupArea) {
  Nastav(*skupina, "Plocha", 0.0);
  ASSERT_EQ(R(*skupina, "PSK_P"), 0.0);
  TEtaz* e = Etaz();
  Nastav(*e, "TO_P", 0.5);
  TDrevina* d = PridejDrevinu(*e, "SM");
  Nastav(*d, "DR_ZAS_CEL", "200");
  Nastav(*d, "DR_TO", "7");
  Nastav(*d, "ZpZadTO", "1");
  d->SetBylEditovan(false);
  d->dopoctiTO();
  EXPECT_EQ(I(*d, "DR_TO"), 7);
  EXPECT_FALSE(d->GetBylEditovan());
  e->DR_TOPodlePlochy();
  EXPECT_EQ(I(*d, "DR_TO"), 7);
}

// Shared setting for the cancellation tests, each run with and without tracked colours. Zasahy
// builds a storey with all interventions filled in; the two colour checks then tell which fields a
// method has reset and which it has left alone.
class TZasahyTest : public TVypoctyTest, public ::testing::WithParamInterface<bool> {
 protected:
  // A storey with a cleaning, a thinning and a felling, and two species rows with their volumes; with
  // tracked colours every value involved is entered by hand.
  TEtaz* Zasahy() {
    // Row 0 has a felling volume of 40 and row 1 has none, a difference that
    // CancellingTheFellingMarksOnlyRowsThatHadAVolume relies on. The edit marks are cleared after
    // the values are in, so a mark found later comes from the method under test.
    TEtaz* e = Etaz();
    if (GetParam()) e->VlastnostiMNCreate();
    for (const char* n : {"PRO_P", "TV_P", "TO_P"}) Nastav(*e, n, 0.4);
    for (const char* n : {"PRO_NAL", "TV_NAL", "TO_NAL", "TO_DUVOD", "TO_ZPUSOB"}) Nastav(*e, n, "2");
    for (const char* n : {"PRO_POC", "TV_POC"}) Nastav(*e, n, "3");
    const char* to[] = {"40", "0"};
    for (int i = 0; i < 2; ++i) {
      TDrevina* d = PridejDrevinu(*e, i ? "BK" : "SM");
      if (GetParam()) d->VlastnostiMNCreate();
      Nastav(*d, "DR_ZAS_CEL", "200");
      Nastav(*d, "DR_TV", "20");
      Nastav(*d, "N_ProcentoTV", "10");
      Nastav(*d, "N_ObjemHaTV", "50");
      Nastav(*d, "DR_TO", to[i]);
      d->SetBylEditovan(false);
      if (GetParam())
        for (const char* n : {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV", "DR_TO"}) d->SetBarva(n, clAqua);
    }
    if (GetParam())
      for (const char* n : {"PRO_P", "PRO_POC", "PRO_NAL", "TV_POC", "TV_NAL", "TO_P_VUZ", "TO_ZPUSOB", "TO_NAL"})
        e->SetBarva(n, clAqua);
    e->SetBylEditovan(false);
    return e;
  }
  // Expects the fields to be back at clInfoBk. On a run without colours it returns at once and
  // proves nothing, so the values must be checked separately, as the tests do.
  void ResetovanaBarva(TLesniPrvek& e, std::initializer_list<const char*> jmena) {
    if (!GetParam()) return;
    for (const char* n : jmena) EXPECT_EQ(e.GetBarva(n), clInfoBk) << n;
  }
  void ModraBarva(TLesniPrvek& e, std::initializer_list<const char*> jmena) {
    if (!GetParam()) return;
    for (const char* n : jmena) EXPECT_EQ(e.GetBarva(n), clAqua) << n;
  }
};

// Cancelling works on one intervention only: the three PRO_ fields are emptied and their colours
// reset, while TV_P and the colours of the thinning and felling stay. The first species row keeps
// its clear edit mark, since a cleaning has no volumes in the rows.
TEST_P(TZasahyTest, CancellingTheCleaning) {
  TEtaz* e = Zasahy();
  e->ZrusProrezavku();
  EXPECT_TRUE(e->GetBylEditovan());
  EXPECT_EQ(R(*e, "PRO_P"), 0.0);
  EXPECT_EQ(S(*e, "PRO_NAL"), "");
  EXPECT_EQ(I(*e, "PRO_POC"), 0);
  ResetovanaBarva(*e, {"PRO_P", "PRO_POC", "PRO_NAL"});
  ModraBarva(*e, {"TV_POC", "TO_NAL"});
  EXPECT_NEAR(R(*e, "TV_P"), 0.4, 1e-9);
  EXPECT_FALSE(e->GetDrevina()->GetBylEditovan());
}

// Cancelling the thinning reaches down into the species rows: DR_TV, N_ProcentoTV and N_ObjemHaTV
// go to 0 and the rows are marked. The stock and DR_TO are left as they were.
TEST_P(TZasahyTest, CancellingTheThinningAndItsVolumes) {
  TEtaz* e = Zasahy();
  e->ZrusProbirku();
  EXPECT_TRUE(e->GetBylEditovan());
  EXPECT_EQ(R(*e, "TV_P"), 0.0);
  EXPECT_EQ(S(*e, "TV_NAL"), "");
  EXPECT_EQ(I(*e, "TV_POC"), 0);
  ResetovanaBarva(*e, {"TV_POC", "TV_NAL"});
  for (int i = 0; i < 2; ++i) {
    TDrevina& d = *e->GetIDrevina(i);
    EXPECT_TRUE(d.GetBylEditovan());
    for (const char* n : {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"}) EXPECT_EQ(I(d, n), 0) << n;
    ResetovanaBarva(d, {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"});
    ModraBarva(d, {"DR_TO"});
    EXPECT_EQ(I(d, "DR_ZAS_CEL"), 200);
  }
  EXPECT_EQ(I(*e->GetIDrevina(0), "DR_TO"), 40);
}

TEST_P(TZasahyTest, ClearingOnlyTheThinningVolumesKeepsTheThinning) {
  TEtaz* e = Zasahy();
  e->SmazKubikyVProbirce();
  EXPECT_TRUE(e->GetBylEditovan());
  EXPECT_NEAR(R(*e, "TV_P"), 0.4, 1e-9);
  EXPECT_EQ(S(*e, "TV_NAL"), "2");
  EXPECT_EQ(I(*e, "TV_POC"), 3);
  ModraBarva(*e, {"TV_POC", "TV_NAL"});
  for (int i = 0; i < 2; ++i) {
    TDrevina& d = *e->GetIDrevina(i);
    EXPECT_TRUE(d.GetBylEditovan());
    for (const char* n : {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"}) EXPECT_EQ(I(d, n), 0) << n;
    ResetovanaBarva(d, {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"});
  }
}

// Clears DR_TO in the rows but keeps the felling itself, its area and its urgency. Unlike
// ZrusTezbu, it marks every row, whether or not it had a volume.
TEST_P(TZasahyTest, ClearingOnlyTheFellingVolumes) {
  TEtaz* e = Zasahy();
  e->SmazKubikyVTezbe();
  EXPECT_TRUE(e->GetBylEditovan());
  EXPECT_NEAR(R(*e, "TO_P"), 0.4, 1e-9);
  EXPECT_EQ(S(*e, "TO_NAL"), "2");
  for (int i = 0; i < 2; ++i) {
    TDrevina& d = *e->GetIDrevina(i);
    EXPECT_TRUE(d.GetBylEditovan());   // also the row that had no felling volume
    EXPECT_EQ(I(d, "DR_TO"), 0);
    EXPECT_EQ(I(d, "DR_TV"), 20);
    ResetovanaBarva(d, {"DR_TO"});
    ModraBarva(d, {"DR_TV"});
  }
}

// The row without a felling volume is not marked as edited, although its colour is reset like that
// of the other row. The mark therefore does not tell whether ZrusTezbu has visited a row.
TEST_P(TZasahyTest, CancellingTheFellingMarksOnlyRowsThatHadAVolume) {
  TEtaz* e = Zasahy();
  e->ZrusTezbu();
  EXPECT_TRUE(e->GetBylEditovan());
  EXPECT_EQ(R(*e, "TO_P"), 0.0);
  for (const char* n : {"TO_NAL", "TO_DUVOD", "TO_ZPUSOB"}) EXPECT_EQ(S(*e, n), "") << n;
  ResetovanaBarva(*e, {"TO_P_VUZ", "TO_ZPUSOB", "TO_NAL"});
  ModraBarva(*e, {"TV_POC", "PRO_P"});
  EXPECT_TRUE(e->GetIDrevina(0)->GetBylEditovan());
  EXPECT_FALSE(e->GetIDrevina(1)->GetBylEditovan());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(I(*e->GetIDrevina(i), "DR_TO"), 0);
    ResetovanaBarva(*e->GetIDrevina(i), {"DR_TO"});
  }
}

TEST_P(TZasahyTest, CancellingTheAfforestation) {
  TEtaz* e = Zasahy();
  for (int i = 0; i < 2; ++i) {
    auto* z = new TZalesneni();
    e->GetZalesneniMN()->AddElement(z);
    z->SetZAL_DR(i ? "BK" : "SM");
    Nastav(*z, "ZAL_DR_P", "50");
    Nastav(*z, "ZAL_P", 0.2);
  }
  Nastav(*e, "ZAL_DRUH", "3");
  Nastav(*e, "ZAL_P_VUZ", 0.4);
  if (GetParam()) {
    e->SetBarva("ZAL_P_VUZ", clAqua);
    e->SetBarva("ZAL_DRUH", clAqua);
  }
  e->SetBylEditovan(false);
  // Asked before the cancellation, because the rows leave the list in ZrusZalesneni. Newly created
  // rows simply vanish, while others are moved to the list of deleted rows, so the expected count
  // there is 0 or 2. With the rows gone, the kind reads "-" again.
  const bool nove = e->GetIZalesneni(0)->BylNoveVytvoren();
  e->ZrusZalesneni();
  EXPECT_EQ(e->GetZalesneniMN()->GetCount(), 0);
  EXPECT_EQ(e->GetSmazanyZalesneniMN()->GetCount(), nove ? 0 : 2);
  EXPECT_EQ(R(*e, "ZAL_P_VUZ"), 0.0);
  EXPECT_EQ(S(*e, "ZAL_DRUH"), "-");
  EXPECT_TRUE(e->GetBylEditovan());
  ResetovanaBarva(*e, {"ZAL_P_VUZ", "ZAL_DRUH"});
}

// Lowering the stocking re-derives the stocks from the tables and scales the volumes; a young storey
// loses its felling.
TEST_P(TZasahyTest, StockingLoweredByTwo) {
  for (const int vek : {60, 100}) {
    SCOPED_TRACE(vek);
    TEtaz* e = Etaz(vek < 80 ? "1" : "2", 0.5);
    Nastav(*e, "VEK", std::to_string(vek));
    Nastav(*e, "ZAKM", "10");
    Nastav(*e, "TO_P", 0.5);
    Nastav(*e, "TO_NAL", "1");
    TDrevina* d = PridejDrevinu(*e, "SM");
    if (GetParam()) d->VlastnostiMNCreate();
    Nastav(*d, "ZAST", "100");
    Nastav(*d, "TLOUSTKA", "30");
    Nastav(*d, "VYSKA", "25");
    e->vypoctiZasoby_A_UberTezbuProZamot();   // from the tables at ZAKM 10
    // The total at stocking 10 is the base for the rest. The volumes are set as a half and a
    // quarter of it, so after the drop to 8 everything should stand at about 0.8. The tolerance of
    // 1.0 allows for rounding to whole numbers along the way.
    const std::int64_t c0 = I(*d, "DR_ZAS_CEL");
    ASSERT_GT(c0, 0);
    Nastav(*d, "DR_TO", std::to_string(c0 / 2));
    Nastav(*d, "DR_TV", std::to_string(c0 / 4));
    e->UpravZakm();
    EXPECT_EQ(I(*e, "ZAKM"), 8);
    EXPECT_EQ(I(*d, "DR_ZAS_CEL"), I(*d, "VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS"));
    EXPECT_NEAR(static_cast<double>(I(*d, "DR_ZAS_CEL")), c0 * 0.8, 1.0);
    EXPECT_NEAR(static_cast<double>(I(*d, "DR_TV")), c0 / 4 * 0.8, 1.0);
    if (vek < 80) {
      EXPECT_EQ(I(*d, "DR_TO"), 0);
      EXPECT_EQ(R(*e, "TO_P"), 0.0);
    } else {
      EXPECT_NEAR(static_cast<double>(I(*d, "DR_TO")), c0 / 2 * 0.8, 1.0);
      EXPECT_NEAR(R(*e, "TO_P"), 0.5, 1e-9);
    }
  }
  // A stocking of 3 is already too low to be reduced by two and stays as it is.
  TEtaz* nizke = Etaz("3", 0.5);
  Nastav(*nizke, "ZAKM", "3");
  nizke->UpravZakm();
  EXPECT_EQ(I(*nizke, "ZAKM"), 3);
}

// Felling volumes from the felling area and the felling without clear cut; a hand-entered volume stays.
TEST_P(TZasahyTest, FellingVolumesAfterTheFellingWithoutClearCut) {
  TEtaz* e = Etaz();
  Nastav(*e, "TO_P", 0.5);
  Nastav(*e, "TBH_P", 0.2);
  Nastav(*e, "ProcentoTBH", "30");
  TDrevina* d[2] = {PridejDrevinu(*e, "SM"), PridejDrevinu(*e, "BK")};
  for (TDrevina* x : d) {
    if (GetParam()) x->VlastnostiMNCreate();
    Nastav(*x, "DR_ZAS_HA", "300");
    Nastav(*x, "DR_TO", "7");
    x->SetBylEditovan(false);
  }
  if (GetParam()) d[1]->SetBarva("DR_TO", clAqua);
  e->DoplnDR_TOPoTBH();
  // 300 × 0.5 + 300 × 0.2 × 30 / 100 = 168; without colours no value allows a computed one.
  EXPECT_EQ(I(*d[0], "DR_TO"), GetParam() ? 168 : 7);
  EXPECT_EQ(I(*d[1], "DR_TO"), 7);
  // Both rows are marked as edited, even those whose volume stayed at 7. The mark here means that
  // the row was gone through, not that its volume changed.
  EXPECT_TRUE(d[0]->GetBylEditovan());
  EXPECT_TRUE(d[1]->GetBylEditovan());
}

INSTANTIATE_TEST_SUITE_P(Barvy, TZasahyTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? std::string("SBarvami") : std::string("BezBarev"); });

TEST_F(TVypoctyTest, FellingScaledWithTheNewStock) {
  TEtaz* e = Etaz("1", 0.5);
  Nastav(*e, "ZAKM", "10");
  struct TPripad {
    const char* jmeno;
    const char* cel0;   // the old total stock ("=" keeps the table value)
    double to0, tv0;    // the old volumes as shares of the old stock; -1: the whole stock
  };
  TDrevina* d = PridejDrevinu(*e, "SM");
  Nastav(*d, "ZAST", "100");
  Nastav(*d, "TLOUSTKA", "30");
  Nastav(*d, "VYSKA", "25");
  const std::int64_t c = I(*d, "VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS");
  // A stock above 100 keeps the halved volumes of the first case well under the new stock, so the
  // cut tested at the end cannot interfere, and it makes sure that the 37 used later is not the
  // table value itself.
  ASSERT_GT(c, 100);
  // The old stock was twice the table one: the volumes are halved.
  Nastav(*d, "DR_ZAS_CEL", std::to_string(2 * c));
  Nastav(*d, "DR_TO", "100");
  Nastav(*d, "DR_TV", "60");
  Nastav(*d, "N_ObjemHaTV", "40");
  // The old total 2c against the new c gives a factor of one half: 100, 60 and 40 become 50, 30
  // and 20. The call also overwrites DR_ZAS_CEL with c, which is why each following case writes
  // its own old stock again.
  e->vypoctiZasoby_A_UberTezbuProZamot();
  EXPECT_EQ(I(*d, "DR_ZAS_CEL"), c);
  EXPECT_EQ(I(*d, "DR_ZAS_HA"), I(*d, "VypoctenaDR_ZAS_HAzTabulek"));
  EXPECT_EQ(I(*d, "DR_TO"), 50);
  EXPECT_EQ(I(*d, "DR_TV"), 30);
  EXPECT_EQ(I(*d, "N_ObjemHaTV"), 20);
  // A felling of the whole old stock takes the whole new one.
  Nastav(*d, "DR_ZAS_CEL", "37");
  Nastav(*d, "DR_TO", "37");
  e->vypoctiZasoby_A_UberTezbuProZamot();
  EXPECT_EQ(I(*d, "DR_TO"), c);
  // No old stock: no volumes.
  Nastav(*d, "DR_ZAS_CEL", "0");
  Nastav(*d, "DR_TO", "25");
  Nastav(*d, "DR_TV", "25");
  Nastav(*d, "N_ObjemHaTV", "25");
  e->vypoctiZasoby_A_UberTezbuProZamot();
  EXPECT_EQ(I(*d, "DR_TO"), 0);
  EXPECT_EQ(I(*d, "DR_TV"), 0);
  EXPECT_EQ(I(*d, "N_ObjemHaTV"), 0);
  // Volumes above the new stock are cut down to it.
  Nastav(*d, "DR_ZAS_CEL", std::to_string(c));
  Nastav(*d, "DR_TO", std::to_string(3 * c));
  Nastav(*d, "DR_TV", std::to_string(2 * c));
  e->vypoctiZasoby_A_UberTezbuProZamot();
  EXPECT_EQ(I(*d, "DR_TO"), c);
  EXPECT_EQ(I(*d, "DR_TV"), c);
}

// The getter answers whether at least one row is marked, and more marked rows do not turn it to
// false. They are reported instead, one message for each row beyond the first: three rows for TV_P
// give two messages, and two rows for TO_P add the third.
TEST_F(TVypoctyTest, SingleSpeciesMarkedForTheFellingOrThinning) {
  TEtaz* e = Etaz();
  TDrevina* d[3] = {PridejDrevinu(*e, "SM"), PridejDrevinu(*e, "BK"), PridejDrevinu(*e, "JD")};
  TScriptedUi ui;
  EXPECT_FALSE(e->GetExistujeJedinaProTO_P());
  EXPECT_EQ(S(*e, "ExistujeJedinaProTV_P"), "False");
  Nastav(*d[1], "JedinaProTO_P", "True");
  EXPECT_TRUE(e->GetExistujeJedinaProTO_P());
  EXPECT_TRUE(ui.Messages().empty());
  Nastav(*d[0], "JedinaProTV_P", "True");
  Nastav(*d[1], "JedinaProTV_P", "True");
  Nastav(*d[2], "JedinaProTV_P", "True");
  EXPECT_TRUE(e->GetExistujeJedinaProTV_P());
  ASSERT_EQ(ui.Messages().size(), 2u);   // each further row
  EXPECT_EQ(ui.Messages()[0], "Pozor v etáži \"" + e->GetCeleOznaceni() + "\" je TV_P zapsána u dvou dřevin");
  Nastav(*d[2], "JedinaProTO_P", "True");
  EXPECT_TRUE(e->GetExistujeJedinaProTO_P());
  ASSERT_EQ(ui.Messages().size(), 3u);
  EXPECT_EQ(ui.Messages()[2], "Pozor v etáži \"" + e->GetCeleOznaceni() + "\" je TO_P zapsána u dvou dřevin");
}

// An area for the group's cleaning is taken over only when exactly one storey has a cleaning. With
// two, a message is shown and both keep their areas; with none, a message is shown and nothing is
// stored. The felling area is more generous and picks the oldest storey when none has one.
TEST_F(TVypoctyTest, GroupCleaningAreaGoesToTheOnlyStoreyWithOne) {
  TEtaz* a = Etaz("1");
  TEtaz* b = Etaz("2");
  Nastav(*a, "PRO_P", 0.3);
  Nastav(*b, "PRO_P", 0.2);
  EXPECT_NEAR(R(*skupina, "Skup_PRO_P"), 0.5, 1e-9);
  EXPECT_NEAR(R(*skupina, "Skup_TV_PRO_P"), 0.5, 1e-9);
  {
    TScriptedUi ui;
    ui.ExpectMessage(" je prořezávka ve více etážích. To neumím načíst.");
    Nastav(*skupina, "Skup_PRO_P", 0.9);
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_NEAR(R(*a, "PRO_P"), 0.3, 1e-9);
    EXPECT_NEAR(R(*b, "PRO_P"), 0.2, 1e-9);
  }
  Nastav(*a, "PRO_P", 0.0);
  Nastav(*skupina, "Skup_PRO_P", 0.9);
  EXPECT_EQ(R(*a, "PRO_P"), 0.0);
  EXPECT_NEAR(R(*b, "PRO_P"), 0.9, 1e-9);
  Nastav(*b, "PRO_P", 0.0);
  TScriptedUi ui;
  ui.ExpectMessage(" Ve skupině " + skupina->GetCeleOznaceni() + " neni v Taxu prořezávka. Ale v těžební mapě je.");
  Nastav(*skupina, "Skup_PRO_P", 0.9);
  EXPECT_EQ(R(*skupina, "Skup_PRO_P"), 0.0);
  EXPECT_TRUE(ui.AllAnswered());
}

// --- storeys of rows by share and rows given directly

class TSmisenaEtazTest : public TVypoctyTest, public ::testing::WithParamInterface<bool> {
 protected:
  // A storey of 0.5 ha, stocking 10, with the survey code given: SM entered by its total, BK by its
  // share, told apart by colours (the parameter) or by the rows' method codes.
  void Priprav(const char* zjisteni) {
    // The pointers are kept as members for the tests and point into the stand's tree, so they are
    // valid only until TearDown. The total of SM and the share of BK are named either by clAqua or
    // by the codes "2" and "0", and both ways have to lead to a mixed storey.
    FEtaz = Etaz("1", 0.5);
    Nastav(*FEtaz, "ZAKM", "10");
    Nastav(*FEtaz, "M_Z_ZASOBY", zjisteni);
    FPrimo = PridejDrevinu(*FEtaz, "SM");
    FZast = PridejDrevinu(*FEtaz, "BK");
    if (GetParam()) {
      FPrimo->VlastnostiMNCreate();
      FZast->VlastnostiMNCreate();
      FPrimo->SetBarva("DR_ZAS_CEL", clAqua);
      FZast->SetBarva("ZAST", clAqua);
    } else {
      Nastav(*FPrimo, "ZPZADZAS", "2");
      Nastav(*FZast, "ZPZADZAS", "0");
    }
  }
  TEtaz* FEtaz = nullptr;
  TDrevina* FPrimo = nullptr;
  TDrevina* FZast = nullptr;
};

// Survey code 4 keeps the mixed storey: the direct rows get their shares from their reduced areas, and
// the share row takes the remainder with its stocks from the tables.
TEST_P(TSmisenaEtazTest, SurveyCode4KeepsShareRowsAndDirectRows) {
  const bool barvy = GetParam();
  Priprav("4");
  TEtaz* e = FEtaz;
  TDrevina* primo = FPrimo;
  TDrevina* zast = FZast;
  Nastav(*primo, "ZAS_TAB_HA", "100");
  Nastav(*primo, "DR_ZAS_CEL", "30");
  Nastav(*zast, "ZAST", "50");
  // Only the share row gets TLOUSTKA and VYSKA, because its stocks are to come from the tables.
  // The direct row needs just ZAS_TAB_HA to turn its total into a reduced area.
  Nastav(*zast, "TLOUSTKA", "30");
  Nastav(*zast, "VYSKA", "25");
  // If the storey were not recognised as mixed, the survey code would have no effect and the
  // checks below would be testing another path.
  ASSERT_EQ(e->ZpZadZasEt(), TZpZadZasEt::ZastIPrimo);
  e->upravZasobyZakmZastDleetaz_PS();
  // Reduced areas: 30 / 100 = 0.30 for the direct row, 50 % of 0.5 ha for the share row without a table
  // stock; 0.30 / 0.55 gives 55, and the share row takes the rest.
  EXPECT_EQ(I(*primo, "ZAST"), 55);
  EXPECT_EQ(I(*zast, "ZAST"), 45);
  EXPECT_EQ(I(*primo, "DR_ZAS_CEL"), 30);
  EXPECT_EQ(I(*primo, "DR_ZAS_HA"), 60);
  EXPECT_EQ(I(*zast, "DR_ZAS_CEL"), I(*zast, "VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS"));
  EXPECT_EQ(S(*primo, "ZPZADZAS"), barvy ? "" : "2");   // the methods are kept
}

// Another survey code gives every row the method of the code first; the storey then counts as direct.
TEST_P(TSmisenaEtazTest, OtherSurveyCodeSetsTheRowsMethods) {
  const bool barvy = GetParam();
  Priprav("2");
  TEtaz* e = FEtaz;
  TDrevina* primo = FPrimo;
  TDrevina* zast = FZast;
  for (TDrevina* d : {primo, zast}) Nastav(*d, "ZAS_TAB_HA", "100");
  Nastav(*primo, "DR_ZAS_CEL", "30");
  Nastav(*primo, "DR_ZAS_HA", "60");
  // The total 20 and the stock per hectare 20 contradict each other on 0.5 ha. After both rows get
  // the code "1", the total becomes 20 × 0.5 = 10, which shows that the stock per hectare has
  // taken over. The reduced areas 0.3 and 0.1 then give the shares 75 and 25 and the stocking 8.
  Nastav(*zast, "DR_ZAS_CEL", "20");
  Nastav(*zast, "DR_ZAS_HA", "20");
  ASSERT_EQ(e->ZpZadZasEt(), TZpZadZasEt::ZastIPrimo);
  e->upravZasobyZakmZastDleetaz_PS();
  EXPECT_EQ(S(*primo, "ZPZADZAS"), "1");
  EXPECT_EQ(S(*zast, "ZPZADZAS"), "1");
  if (barvy) {
    // The colours still decide: the direct row by its total, the share row by its share.
    EXPECT_EQ(I(*primo, "DR_ZAS_CEL"), 30);
    EXPECT_EQ(I(*primo, "DR_ZAS_HA"), 60);
  } else {
    // Both rows now by stock per hectare: totals from it, shares and stocking from the reduced areas.
    EXPECT_EQ(I(*primo, "DR_ZAS_CEL"), 30);
    EXPECT_EQ(I(*zast, "DR_ZAS_CEL"), 10);
    EXPECT_EQ(I(*primo, "ZAST"), 75);
    EXPECT_EQ(I(*zast, "ZAST"), 25);
    EXPECT_EQ(I(*e, "ZAKM"), 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Barvy, TSmisenaEtazTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? std::string("SBarvami") : std::string("BezBarev"); });

// --- afdurureztion adjustments

TEST_F(TVypoctyTest, AfforestationShareAndAreaAdjusted) {
  // The starting shares 30, 40 and 20 add up to 90 and the areas to 0.36 ha, so both adjustments
  // have something to correct. BK has the largest share as well as the largest area and is the row
  // that takes each remainder.
  TEtaz* e = Etaz();
  const char* dr[] = {"SM", "BK", "JD"};
  const char* p[] = {"30", "40", "20"};
  const double pl[] = {0.12, 0.16, 0.08};
  for (int i = 0; i < 3; ++i) {
    auto* z = new TZalesneni();
    e->GetZalesneniMN()->AddElement(z);
    z->SetZAL_DR(dr[i]);
    Nastav(*z, "ZAL_DR_P", p[i]);
    Nastav(*z, "ZAL_P", pl[i]);
    z->SetBylEditovan(false);
  }
  // The storey's area differs from the rows' sum: the shares stay.
  Nastav(*e, "ZAL_P_VUZ", 0.5);
  e->upravProcentoZalesneni();
  EXPECT_EQ(I(*e->GetIZalesneni(1), "ZAL_DR_P"), 40);
  // Equal at three decimals: the largest share takes the remainder to 100 and is marked edited.
  e->SetZAL_P_VUZ(0.3604);
  for (int i = 0; i < 3; ++i) {
    // Setting the storey's area spreads it over the rows, so their own areas have to be written
    // again before the adjustment. They add up to 0.36, which equals 0.3604 at three decimals, and
    // BK gets 100 - 30 - 20 = 50.
    Nastav(*e->GetIZalesneni(i), "ZAL_P", pl[i]);
    e->GetIZalesneni(i)->SetBylEditovan(false);
  }
  e->upravProcentoZalesneni();
  EXPECT_EQ(I(*e->GetIZalesneni(1), "ZAL_DR_P"), 50);
  EXPECT_TRUE(e->GetIZalesneni(1)->GetBylEditovan());
  EXPECT_FALSE(e->GetIZalesneni(0)->GetBylEditovan());
  // Already 100: still marked.
  e->GetIZalesneni(1)->SetBylEditovan(false);
  e->upravProcentoZalesneni();
  EXPECT_EQ(I(*e->GetIZalesneni(1), "ZAL_DR_P"), 50);
  EXPECT_TRUE(e->GetIZalesneni(1)->GetBylEditovan());

  // Shares of 100: the row with the largest area takes the difference to the storey's area.
  e->SetZAL_P_VUZ(0.40);
  for (int i = 0; i < 3; ++i) {
    Nastav(*e->GetIZalesneni(i), "ZAL_P", pl[i]);
    e->GetIZalesneni(i)->SetBylEditovan(false);
  }
  // The shares now add up to 100, so the areas may be adjusted: 0.40 - 0.36 = 0.04 ha is missing,
  // and BK goes from 0.16 to 0.20. The other rows keep both their areas and their clear edit
  // marks.
  e->upravPlochuZalesneni();
  EXPECT_NEAR(R(*e->GetIZalesneni(1), "ZAL_P"), 0.20, 1e-9);
  EXPECT_TRUE(e->GetIZalesneni(1)->GetBylEditovan());
  EXPECT_FALSE(e->GetIZalesneni(0)->GetBylEditovan());
  EXPECT_NEAR(e->GetZAL_P(), 0.40, 1e-9);
  // Shares not adding up to 100: the areas stay.
  Nastav(*e->GetIZalesneni(0), "ZAL_DR_P", "10");
  Nastav(*e->GetIZalesneni(0), "ZAL_P", 0.05);
  e->GetIZalesneni(1)->SetBylEditovan(false);
  // Shares of 10, 50 and 20 make only 80, so the difference to the storey's area is not handed
  // out. The sum stays 0.05 + 0.20 + 0.08 = 0.33 ha and BK is not marked.
  e->upravPlochuZalesneni();
  EXPECT_NEAR(e->GetZAL_P(), 0.33, 1e-9);
  EXPECT_FALSE(e->GetIZalesneni(1)->GetBylEditovan());
}

}  // namespace
}  // namespace dozizi::model::test
