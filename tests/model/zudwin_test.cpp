// ZUDWin lists and management sets, MZD rows, national-park stand-type rows and decision rows.
#include "model/codelists/zudwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/codelists/ciselrovez.h"
#include "model/codelists/mzdhospsoub.h"
#include "model/codelists/rirovrsh.h"
#include "model/codelists/rozhodnuti.h"
#include "model_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

// Adds nothing to TModelTest; it only groups the plain TEST_F cases under one suite name. The
// table-driven property checks need a fixture with a parameter and so run under ValidatedSetters.
class ZudWin : public TModelTest {};

// The search starts at the given column itself and moves left until a column holds more than
// blanks. From 5 it passes "  ", "" and " " and stops at column 2; from 6 it stops at once. When
// nothing is filled it ends at column 0 and returns that text raw, which is why the empty row
// gives " " and not "".
TEST_F(ZudWin, NejblizsiLevyHSSkipsBlankColumnsDownToColumnZero) {
  THospSoubZUD r;
  r.SetSlHospSoub(2, "523");
  r.SetSlHospSoub(3, " ");
  r.SetSlHospSoub(4, "");
  r.SetSlHospSoub(5, "  ");
  r.SetSlHospSoub(6, " 525 ");
  EXPECT_EQ(r.nejblizsiLevyHS(5), "523");
  EXPECT_EQ(r.nejblizsiLevyHS(6), " 525 ");   // as stored
  THospSoubZUD prazdny;
  prazdny.SetSlHospSoub(0, " ");
  EXPECT_EQ(prazdny.nejblizsiLevyHS(5), " ");
  // Published by column number.
  EXPECT_EQ(r.GetPropertyStringByName("SlHospSoub2"), "523");
  // Column 35 is the last one, so this checks that the published names reach the end of the row
  // and write to the same cell that the indexed getter reads.
  r.SetPropertyStringByName("SlHospSoub35", "013");
  EXPECT_EQ(r.GetSlHospSoub(35), "013");
}

// A column outside 0–35 reads as an empty text and is never written (no memory outside the row).
TEST_F(ZudWin, ColumnsOutsideTheMatrixReadEmpty) {
  THospSoubZUD hs;
  TLesTypZUD lt;
  // Every column gets a text of its own, so that a write landing in a wrong column would show up
  // in the checks after the loop.
  for (int i = 0; i < kPocetSloupcuKLM; ++i) {
    hs.SetSlHospSoub(i, "H" + std::to_string(i));
    lt.SetSlLesTyp(i, "L" + std::to_string(i));
  }
  // The values -1 and 36 lie right beside the two ends of the range, the others far from it on
  // both sides.
  for (int sloup : {-1, 36, 1000, -100000}) {
    SCOPED_TRACE(sloup);
    hs.SetSlHospSoub(sloup, "x");
    lt.SetSlLesTyp(sloup, "x");
    EXPECT_EQ(hs.GetSlHospSoub(sloup), "");
    EXPECT_EQ(hs.nejblizsiLevyHS(sloup), "");
    EXPECT_EQ(lt.GetSlLesTyp(sloup), "");
  }
  // The edge columns still hold their own texts, so an index out of range is dropped and not moved
  // to the nearest column: -1 did not become 0, nor 36 become 35.
  EXPECT_EQ(hs.GetSlHospSoub(35), "H35");
  EXPECT_EQ(lt.GetSlLesTyp(0), "L0");
  EXPECT_FALSE(hs.HasPropertyByName("SlHospSoub36"));
}

// The result is the index of a row in the set, not its number. Rows numbered 7, 8, 7 give 2 for 7,
// because a later match replaces an earlier one; an empty set and an unknown number both give -1.
TEST_F(ZudWin, RadekDleCisRadkuGivesTheLastRow) {
  THospSoubKLMMN mn;
  EXPECT_EQ(mn.radekDleCisRadku(7), -1);
  for (const char* k : {"1", "2", "3"}) mn.SetNovyPrvek(k);
  // Get hands out the base type, so the row has to be cast before its own fields can be reached.
  // The cast holds because this set creates rows of that type.
  static_cast<THospSoubZUD*>(mn.Get(0))->FCisRad1 = 7;
  static_cast<THospSoubZUD*>(mn.Get(1))->FCisRad1 = 8;
  static_cast<THospSoubZUD*>(mn.Get(2))->FCisRad1 = 7;
  EXPECT_EQ(mn.radekDleCisRadku(7), 2);
  EXPECT_EQ(mn.radekDleCisRadku(8), 1);
  EXPECT_EQ(mn.radekDleCisRadku(9), -1);
}

// The result is a column number, whichever row it was found in. Case and blanks are ignored, and
// the full type is looked for before its group: "5S1" gives 4 although "5S" stands in column 9,
// while "5S2" is in no column and is cut to "5S", giving 9.
TEST_F(ZudWin, CisloSloupeckuDleLTFindsTheTypeThenItsGroupElseMinusOne) {
  TLesTypKLMMN mn;
  mn.SetNovyPrvek("1");
  mn.SetNovyPrvek("2");
  auto* r1 = static_cast<TLesTypZUD*>(mn.Get(0));
  auto* r2 = static_cast<TLesTypZUD*>(mn.Get(1));
  r1->SetSlLesTyp(4, "5S1");
  r1->SetSlLesTyp(9, "5S");
  EXPECT_EQ(mn.CisloSloupeckuDleLT("5s1"), 4);
  EXPECT_EQ(mn.CisloSloupeckuDleLT(" 5 s 2"), 9);   // falls back to the group
  EXPECT_EQ(mn.CisloSloupeckuDleLT("6K1"), -1);
  r2->SetSlLesTyp(2, "5S1");   // a later row wins
  EXPECT_EQ(mn.CisloSloupeckuDleLT("5S1"), 2);
  // The full type has to be cleared in both rows before the group counts, since a match in either
  // of them would still be preferred to "5S" in column 9.
  r1->SetSlLesTyp(4, "");
  r2->SetSlLesTyp(2, "");
  EXPECT_EQ(mn.CisloSloupeckuDleLT("5S1"), 9);
  r1->SetSlLesTyp(9, "");
  EXPECT_EQ(mn.CisloSloupeckuDleLT("5S1"), -1);
}

// The second argument of obsahujeDrevinu picks the list: false searches FZkrDrev, true searches
// FDrevPodpur. Blanks are taken out of the stored list but not out of the text asked for, so "S M"
// is not found although the list holds it in that form. Case matters here, unlike in the forest
// type search.
TEST_F(ZudWin, ListItemsMatchExactlyAfterBlanksAreRemoved) {
  TDrKtgZUD r;
  r.FZkrDrev = "SM, BK ,JD";
  r.FDrevPodpur = "LP,JV";
  r.FKtg_ZvlSt = "10a, 32";
  EXPECT_TRUE(r.obsahujeDrevinu("BK", false));
  EXPECT_TRUE(r.obsahujeDrevinu("JD", false));
  EXPECT_FALSE(r.obsahujeDrevinu("bk", false));
  EXPECT_FALSE(r.obsahujeDrevinu("B", false));
  EXPECT_FALSE(r.obsahujeDrevinu("BK", true));
  EXPECT_TRUE(r.obsahujeDrevinu("JV", true));
  EXPECT_TRUE(r.obsahujeKategorii("32"));
  r.FZkrDrev = "SMBK";
  EXPECT_FALSE(r.obsahujeDrevinu("BK", false));
  // Blanks inside an item vanish too; an item is never a part of a longer one, at either end.
  r.FZkrDrev = " S M ,BKS,XBK,";
  EXPECT_TRUE(r.obsahujeDrevinu("SM", false));
  EXPECT_FALSE(r.obsahujeDrevinu("BK", false));
  EXPECT_FALSE(r.obsahujeDrevinu("S M", false));
  EXPECT_FALSE(r.obsahujeDrevinu("SM,BKS", false));
  EXPECT_TRUE(r.obsahujeDrevinu("", false));    // the empty item after the last ","
  // An empty list behaves as one empty item, so asking for "" succeeds even without a trailing
  // comma.
  r.FZkrDrev = "";
  EXPECT_TRUE(r.obsahujeDrevinu("", false));
  EXPECT_FALSE(r.obsahujeDrevinu("SM", false));
  // Only the comma separates items. The slash and the colon belong to the item, so "10/32:55" has
  // to be asked for whole.
  r.FKtg_ZvlSt = "10/32:55, 21";
  EXPECT_TRUE(r.obsahujeKategorii("10/32:55"));
  EXPECT_FALSE(r.obsahujeKategorii("10/32"));
  TProbirkaZUD p;
  p.FDrevina = "SM,MD";
  EXPECT_TRUE(p.obsahujeDrevinu("MD"));
  EXPECT_FALSE(p.obsahujeDrevinu("M"));
}

// One assignment to a property of TDrKtgZUD: stara is stored first, then nova is tried. With
// ulozeno set, that text must be read back and no message may appear; with nullptr, stara must
// survive and zprava must occur in the message.
struct TValidace {
  const char* properta;
  const char* stara;
  const char* nova;
  const char* ulozeno;   // nullptr: refused with the message
  const char* zprava;
};

// Lets the test framework print a failing case as "POklm:=1/2" instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const TValidace& v) { return os << v.properta << ":=" << v.nova; }

// Takes its set-up from TModelTest and its cases from the table below, so one test body serves all
// the properties.
class ValidatedSetters : public TModelTest, public ::testing::WithParamInterface<TValidace> {};

TEST_P(ValidatedSetters, StoreOrRefuseKeepingTheOldValue) {
  const TValidace& v = GetParam();
  TDrKtgZUD r;
  // The old value goes in before the scripted UI exists, so the messages counted at the end belong
  // to the second assignment alone.
  r.SetPropertyStringByName(v.properta, v.stara);
  dozizi::test::TScriptedUi ui;
  // The expectation has to be queued before the setter runs, because the message is raised inside
  // the setter.
  if (!v.ulozeno) ui.ExpectMessage(v.zprava);
  r.SetPropertyStringByName(v.properta, v.nova);
  // For POklm, "7" followed by "1/2" must still read "7", while "7" followed by "" is an accepted
  // change and reads empty.
  EXPECT_EQ(r.GetPropertyStringByName(v.properta), v.ulozeno ? v.ulozeno : v.stara);
  if (v.ulozeno) EXPECT_TRUE(ui.Messages().empty());
  else EXPECT_EQ(ui.Messages().size(), 1u);
}

// The tails of the two refusal texts; the short property name is put in front. This one belongs to
// the properties that take a number or a single "V", the next one to those that also take numbers
// joined by slashes.
const char* const kCislo = " může být jen číslo nebo písmeno \"V\".";
const char* const kSeznam = " může být jen číslo, čísla oddělená lomítkem nebo písmeno \"V\".";

// Accepted input is normalised before it is stored: blanks go, "v" becomes "V" and a backslash
// becomes a slash. For the slash lists one slash is then cut from either end, and no more:
// "\12\3\" turns into "/12/3/" and is stored as "12/3", while "//1//" keeps its inner pair as
// "/1/".
INSTANTIATE_TEST_SUITE_P(
    DrKtgZUD, ValidatedSetters,
    ::testing::Values(TValidace{"POklm", "", "v", "V", nullptr}, TValidace{"POklm", "", " 1 2", "12", nullptr},
                      TValidace{"POklm", "7", "", "", nullptr},
                      TValidace{"POklm", "7", "1/2", nullptr, "PO"},
                      TValidace{"CHKO_Zklm", "V", "x", nullptr, "CHKO_Z"},
                      TValidace{"SCHUklm", "3", "VV", nullptr, "SCHU"},
                      TValidace{"NP_Zklm", "3", "-1", nullptr, "NP_Z"},
                      TValidace{"EVLklm", "", "\\12\\3\\", "12/3", nullptr},
                      TValidace{"NPPklm", "", "/v/", "V", nullptr},
                      TValidace{"NPRklm", "1", "//1//", "/1/", nullptr},
                      TValidace{"NPRklm", "1", "1a", nullptr, "NPR"},
                      TValidace{"EVLklm", "5", "1,2", nullptr, "EVL"}),
    [](const ::testing::TestParamInfo<TValidace>& info) {
      // The index keeps the test names unique, since several cases share one property.
      return std::string(info.param.properta) + "_" + std::to_string(info.index);
    });

// The refusal texts in full.
TEST_F(ZudWin, RefusalMessagesNameTheShortProperty) {
  TDrKtgZUD r;
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage(std::string("PO") + kCislo);
  ui.ExpectMessage(std::string("NPP") + kSeznam);
  // Digits joined by a slash are refused here because this property takes a single number only;
  // the message therefore has the shorter tail.
  r.SetPOklm("1/2");
  r.SetNPPklm("x");
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{std::string("PO") + kCislo, std::string("NPP") + kSeznam}));
}

// POC_OBNOVY is worked out on reading as FOBMYTI minus half of FOBN_DOBA plus 1: 110 − 10 + 1 =
// 101 and 105 − 15 + 1 = 91. It is not held at zero, so 5 − 15 + 1 gives -9.
TEST_F(ZudWin, ManagementSetFigures) {
  TCisHs hs;
  EXPECT_EQ(hs.FPovolenaTezbaPod80DleObmyti, "A");
  struct {
    int obmyti, obnDoba, poc;
  } pripady[] = {{110, 20, 101}, {105, 30, 91}, {100, 0, 101}, {5, 30, -9}};
  for (const auto& p : pripady) {
    hs.FOBMYTI = p.obmyti;
    hs.FOBN_DOBA = p.obnDoba;
    EXPECT_EQ(hs.GetPropertyLongIntByName("POC_OBNOVY"), p.poc) << p.obmyti << "/" << p.obnDoba;
  }
  // The setter reduces any text to one letter. "ne" and " n " become "N"; an empty or unknown text
  // falls to "A", so a set stays in the reports unless it is clearly refused.
  for (auto [vstup, ulozeno] : {std::pair{"ne", "N"}, {"", "A"}, {"x", "A"}, {" n ", "N"}, {"Ano", "A"}}) {
    hs.SetPropertyStringByName("JdeDoSestavDTO", vstup);
    EXPECT_EQ(hs.FJdeDoSestavDTO, ulozeno) << vstup;
  }
  TCisHsMN mn;
  EXPECT_EQ(mn.GetHScoNejdouDoSestavDTO(), "");
  // The numbers are out of order on purpose: the result lists the sets marked "N" in the order of
  // the rows, not by number, and leaves out 131.
  for (int c : {523, 131, 413}) {
    mn.SetNovyPrvek(std::to_string(c));
    auto* r = static_cast<TCisHs*>(mn.GetAktualniPrvek());
    r->FCISLO_HS = c;
    r->SetJdeDoSestavDTO(c == 131 ? "A" : "N");
  }
  EXPECT_EQ(mn.GetPropertyStringByName("HScoNejdouDoSestavDTO"), "523,413");
}

// Class 1 stands for age 10 and each further class for five years more, up to class 19. Between
// two classes the value is weighted by the years: age 12 lies two years past class 1, so class 1
// counts three fifths and class 2 two fifths. Ages beyond either end take the end class.
TEST_F(ZudWin, ThinningPercentageByAge) {
  TProbirkaZUD p;
  for (int i = 1; i <= 19; ++i) p.SetPropertyLongIntByName("ProcTV" + std::to_string(i), i * 10);
  EXPECT_EQ(p.ProcTVPodleVeku(8), 10);    // index below 1 counts as 1
  EXPECT_EQ(p.ProcTVPodleVeku(10), 10);
  EXPECT_EQ(p.ProcTVPodleVeku(15), 20);
  EXPECT_EQ(p.ProcTVPodleVeku(12), 14);   // (3·10 + 2·20) / 5
  EXPECT_EQ(p.ProcTVPodleVeku(200), 190);
  // Age 11 lies one year past class 1: (4·1 + 1·4) / 5 = 1.6. The small values show that the
  // result is rounded to the nearest number and not cut off.
  p.SetPropertyLongIntByName("ProcTV1", 1);
  p.SetPropertyLongIntByName("ProcTV2", 4);
  EXPECT_EQ(p.ProcTVPodleVeku(11), 2);    // 1.6 → 2
  p.SetPropertyLongIntByName("ProcTV2", 2);
  EXPECT_EQ(p.ProcTVPodleVeku(13), 2);    // (2·1 + 3·2)/5 = 1.6 → 2
  // The earlier formula extrapolates from the class before.
  for (int i = 1; i <= 19; ++i) p.SetPropertyLongIntByName("ProcTV" + std::to_string(i), i * 10);
  EXPECT_EQ(p.ProcTVPodleVekuPostaru(15), 20);
  // Class 1 has no class before it and stands in for it, so the slope is zero and the result stays
  // 10, where the current formula gives 14. At age 22 both formulas give 34, because the filled
  // values rise evenly.
  EXPECT_EQ(p.ProcTVPodleVekuPostaru(12), 10);   // (7·10 − 2·10) / 5
  EXPECT_EQ(p.ProcTVPodleVekuPostaru(22), 34);   // (7·30 − 2·20) / 5
}

TEST_F(ZudWin, ProcentoPoZasazichIsHundredUpToAgeTen) {
  EXPECT_DOUBLE_EQ(ProcentoPoZasazich(10, 110, 20), 100);
  EXPECT_DOUBLE_EQ(ProcentoPoZasazich(0, 110, 20), 100);
  // Above the limit only the direction is checked, so this test does not fix the exact figure.
  EXPECT_LT(ProcentoPoZasazich(130, 110, 20), 100);
}

// --- MZD rows

TEST_F(ZudWin, TransformujSeExpandsEveryPairAndFreesTheSource) {
  TMZDHospSoubMN mn;
  mn.SetNovyPrvek("523");
  auto* r = static_cast<TMZDHospSoub*>(mn.GetAktualniPrvek());
  r->FCISLO_HS = 523;
  r->FMZD = 20;
  r->FDR_ZKR = "BK$DB";
  r->FLT_SLT = "5S$5B";
  mn.SetNovyPrvek("131");
  auto* r2 = static_cast<TMZDHospSoub*>(mn.GetAktualniPrvek());
  r2->FCISLO_HS = 131;
  r2->FLT_SLT = "3N";
  // Both lists are split at "$" and each species is paired with each group, the species changing
  // slowest: 2 × 2 rows for 523 and one for 131, whose species list is empty.
  mn.TransformujSe();
  ASSERT_EQ(mn.GetCount(), 5);
  // The old row has left the set. The pointer r serves only for this membership question and must
  // not be read through any more.
  EXPECT_FALSE(mn.PrvekJeVMnozine(r));
  // Name, fields and order are joined into texts so that one comparison covers them all. The row
  // of 131 comes first although it was added second, and its missing species leaves two
  // underscores in the name.
  std::vector<std::string> radky;
  for (int i = 0; i < mn.GetCount(); ++i) {
    auto* x = static_cast<TMZDHospSoub*>(mn.Get(i));
    radky.push_back(x->GetName() + "|" + std::to_string(x->FCISLO_HS) + "|" + std::to_string(x->FMZD) + "|" +
                    x->FDR_ZKR + "|" + x->FLT_SLT);
  }
  EXPECT_EQ(radky, (std::vector<std::string>{"MzdHS 131__3N|131|0||3N", "MzdHS 523_BK_5S|523|20|BK|5S",
                                             "MzdHS 523_BK_5B|523|20|BK|5B", "MzdHS 523_DB_5S|523|20|DB|5S",
                                             "MzdHS 523_DB_5B|523|20|DB|5B"}));
}

// The code comes from the number without its last digit: 413 gives 41, and 1413 also loses its
// thousands. 52 and 22 become 53 and 23. The last digit decides the variant: 3 gives "BO", 5 "DB",
// 6 "BK" and 1 none.
TEST_F(ZudWin, DecreeCodeAndMainSpeciesVariant) {
  struct {
    int hs, c;
    const char* h;
  } pripady[] = {{523, 53, "BO"}, {131, 13, ""}, {413, 41, "BO"}, {1413, 41, "BO"}, {215, 21, "DB"}, {226, 23, "BK"}};
  for (const auto& p : pripady) {
    EXPECT_EQ(VyhlaskovyKodHS(p.hs), p.c) << p.hs;
    EXPECT_EQ(VariantaHlavniDreviny(p.hs), p.h) << p.hs;
  }
  TMZDHospSoub r;
  // The key has a fixed width: the number is filled with zeros to five places and the type with
  // blanks to three, so 7 and "3K1" give "00007" + "3K1".
  r.FCISLO_HS = 7;
  r.FLT_SLT = "3K1";
  EXPECT_EQ(r.GetPropertyStringByName("CISLOHS_LTSLT"), "000073K1");
  r.FCISLO_HS = 523;
  r.FLT_SLT = "5S";
  EXPECT_EQ(r.GetCISLOHS_LTSLT(), "005235S ");
}

TEST_F(ZudWin, MZDRowsFromTheTable) {
  TCiselRovez c;
  // The fill works from the management sets held by the same object, so the set has to be there,
  // with its number, before the rows are asked for.
  c.GetcisHsMN()->SetNovyPrvek("413");
  static_cast<TCisHs*>(c.GetcisHsMN()->GetAktualniPrvek())->FCISLO_HS = 413;
  c.DoplnMZDHospSoubPuv();
  TMZDHospSoubMN* mn = c.GetMZDHospSoubMN();
  ASSERT_GT(mn->GetCount(), 0);
  for (int i = 0; i < mn->GetCount(); ++i) {
    auto* r = static_cast<TMZDHospSoub*>(mn->Get(i));
    EXPECT_EQ(r->FCISLO_HS, 413);
    EXPECT_FALSE(r->FLT_SLT.empty());
    EXPECT_FALSE(r->FDR_ZKR.empty());
    EXPECT_GT(r->FMZD, 0);
  }
  // Group 41: the "BO" variant row where the group has one, the plain row otherwise.
  const auto dreviny = [&](const std::string& lt) {
    // Joins the rows of one forest type in their stored order, so the comparison below checks the
    // order of the species as well as their figures.
    std::string out;
    for (int i = 0; i < mn->GetCount(); ++i) {
      auto* r = static_cast<TMZDHospSoub*>(mn->Get(i));
      if (r->FLT_SLT == lt) out += r->FDR_ZKR + "," + std::to_string(r->FMZD) + ";";
    }
    return out;
  };
  EXPECT_EQ(dreviny("3N"), "BK,30;DB,30;DBZ,30;LP,30;LPV,30;JD,30;");
  EXPECT_NE(dreviny("3F").find("KL,30;"), std::string::npos);
  // The announcing fill gives the same rows and a status text per management set.
  TCiselRovez d;
  d.GetcisHsMN()->SetNovyPrvek("413");
  static_cast<TCisHs*>(d.GetcisHsMN()->GetAktualniPrvek())->FCISLO_HS = 413;
  {
    dozizi::test::TScriptedUi ui;
    d.DoplnMZDHospSoub();
    EXPECT_EQ(ui.Statuses(), std::vector<std::string>{"Tvořím MZD dle HS a LT soubor: 413"});
  }
  EXPECT_EQ(d.GetMZDHospSoubMN()->GetCount(), mn->GetCount());
  // Expanded per forest type again, every row keeps its management set.
  c.RozvinMZDHospSoub();
  // The expansion puts another set in place and empties the former one. A pointer fetched earlier,
  // such as mn, no longer shows the rows and has to be fetched again.
  ASSERT_NE(c.GetMZDHospSoubMN(), mn);
  EXPECT_EQ(mn->GetCount(), 0);
  EXPECT_GT(c.GetMZDHospSoubMN()->GetCount(), 0);
}

// --- national-park rows

TRirovRSH* RadekParku(TRirovRSHMN& mn, int tvl, std::vector<std::string> lt, std::array<int, 3> mng) {
  // The row is left to the set; the returned pointer serves for comparing and for later changes.
  // SLT_LT is filled without a check of its size, so a caller must not pass more marks than it
  // holds.
  auto* r = new TRirovRSH();
  r->TVL = tvl;
  for (std::size_t i = 0; i < lt.size(); ++i) r->SLT_LT[i] = lt[i];
  for (int i = 0; i < 3; ++i) r->MNG[i] = mng[i];
  mn.AddElement(r);
  return r;
}

// Types are compared by group, so "5S1" fits a row listing "5S2" as well as one listing "5S". A
// row whose MNG is all zeros fits any variant, even 9; row c names variant 1 and is passed over
// for 2.
TEST_F(ZudWin, NajdiVhodnyRadekMatchesTheSiteTypeGroupAndTheVariant) {
  TRirovRSHMN mn;
  TRirovRSH* a = RadekParku(mn, 1, {"5S"}, {0, 0, 0});
  TRirovRSH* b = RadekParku(mn, 1, {"4A", "5S2"}, {0, 0, 0});
  TRirovRSH* c = RadekParku(mn, 1, {"6K"}, {1, 0, 0});
  EXPECT_EQ(mn.NajdiVhodnyRadek(1, "5S1", 9), b);   // the last fitting row
  b->TVL = 2;
  EXPECT_EQ(mn.NajdiVhodnyRadek(1, "5S1", 9), a);
  EXPECT_EQ(mn.NajdiVhodnyRadek(2, "5S", 9), b);
  EXPECT_EQ(mn.NajdiVhodnyRadek(1, "6K1", 1), c);
  EXPECT_EQ(mn.NajdiVhodnyRadek(1, "6K1", 2), nullptr);
  EXPECT_EQ(mn.NajdiVhodnyRadek(3, "5S1", 0), nullptr);
}

TEST_F(ZudWin, PresenceFlagsOfMainSpecies) {
  TRirovRSH r;
  r.HL_DR = {"BK ", "", "JD", ""};
  // A share counts only where its slot names a species: 80 + 30 = 110, the 10 beside the empty
  // second slot being left out.
  r.ZAST_DR = {80, 10, 30, 0};
  EXPECT_EQ(r.SumZASTHl_DR(), 110);
  r.ZAST_DR = {60, 10, 30, 0};
  EXPECT_EQ(r.SumZASTHl_DR(), 90);
  // With a target of 80 the limits are 60 for the 75 flag and 40 for the 50 flag. Reaching a limit
  // is enough, so 40 sets the lower flag and 39 sets neither.
  r.ZAST_DR[0] = 80;
  struct {
    double zast;
    bool p75, p50;
  } pripady[] = {{60, true, true}, {40, false, true}, {39, false, false}};
  for (const auto& p : pripady) {
    // The flags are cleared first so that the outcome of the share before cannot carry over into
    // this one.
    r.VynulujJePritomnaVeSK();
    r.ZaradDoHL_DR(" B K", p.zast);
    EXPECT_EQ(r.JePritomnaVeSK75[0], p.p75) << p.zast;
    EXPECT_EQ(r.JePritomnaVeSK50[0], p.p50) << p.zast;
  }
  EXPECT_FALSE(r.VsechnyHlDrBylyPritomny50());   // JD not yet
  r.ZaradDoHL_DR("JD", 30);
  r.ZaradDoHL_DR("BK", 70);
  EXPECT_TRUE(r.VsechnyHlDrBylyPritomny75());
  EXPECT_EQ(r.ZASTdleHl_DR("JD "), 30);
  EXPECT_EQ(r.ZASTdleHl_DR("SM"), 0);
  // A row that names no main species has nothing left to find, so the check for all of them holds.
  TRirovRSH bez;
  EXPECT_TRUE(bez.VsechnyHlDrBylyPritomny75());
  bez.V_DR[6] = "LP";
  EXPECT_TRUE(bez.JeV_DR(" LP"));
  EXPECT_FALSE(bez.JeV_DR("L"));
}

// A main species listed without a target share is marked neither way, whatever share is found.
TEST_F(ZudWin, MainSpeciesWithZeroTargetShareSetsNeitherFlag) {
  TRirovRSH r;
  r.HL_DR = {"BK", "JD", "", ""};
  r.ZAST_DR = {0, 50, 0, 0};
  // The limits derived from a zero target would be zero too, and a found share of 0 would reach
  // them; a species without a target therefore has to be excluded separately.
  for (double zast : {0.0, 1.0, 60.0, -5.0}) {
    r.ZaradDoHL_DR("BK", zast);
    EXPECT_FALSE(r.JePritomnaVeSK75[0]) << zast;
    EXPECT_FALSE(r.JePritomnaVeSK50[0]) << zast;
  }
  // 40 of 50 is 80 percent, enough for the upper flag. BK still keeps the check for all species
  // from succeeding, since it can never be marked.
  r.ZaradDoHL_DR("JD", 40);
  EXPECT_TRUE(r.JePritomnaVeSK75[1]);
  EXPECT_FALSE(r.VsechnyHlDrBylyPritomny50());
}

// --- decision rows

TEST_F(ZudWin, OlderDecisionRowsConvertOnce) {
  struct {
    const char* druh;
    int typ;
    const char* pred;
    const char* po;
  } pripady[] = {{"", 4, "S4", "P9"},   {"S", 1, "S1", "R6"}, {"S", 2, "S2", "R17"}, {"S", 3, "S3", "R13"},
                 {"S", 5, "S5", "P10"}, {"S", 6, "S6", "P13"}, {"S", 7, "S7", "O3"}, {"S", 8, "S8", "S8"},
                 {"R", 4, "R4", "R4"},  {"", 0, "S0", "S0"}};
  TRadekRozhodnutiMN mn;
  for (const auto& p : pripady) {
    auto* r = new TRadekRozhodnuti();
    r->FDruhRozh = p.druh;
    r->FTypRozh = p.typ;
    mn.AddElement(r);
    EXPECT_EQ(r->GetPropertyStringByName("JedinecnyTyp"), p.pred);
  }
  mn.kovnertujZRozhodnutiDoDokumentu();
  for (int i = 0; i < mn.GetCount(); ++i)
    EXPECT_EQ(mn.Get(i)->GetPropertyStringByName("JedinecnyTyp"), pripady[i].po) << i;
  mn.kovnertujZRozhodnutiDoDokumentu();   // a second conversion changes nothing
  for (int i = 0; i < mn.GetCount(); ++i)
    EXPECT_EQ(mn.Get(i)->GetPropertyStringByName("JedinecnyTyp"), pripady[i].po) << i;
  // The conversion writes the new kind into the row itself: this row began with an empty kind, so
  // the "P" is stored and not merely shown.
  EXPECT_EQ(mn.Get(0)->GetPropertyStringByName("DruhRozh"), "P");
}

TEST_F(ZudWin, DecisionTypeNameComesFromTheHolder) {
  TRadekRozhodnuti volny;
  volny.FDruhRozh = "R";
  volny.FTypRozh = 6;
  // A row that belongs to no unit cannot reach a list of decision types and answers "nil".
  EXPECT_EQ(volny.GetPropertyStringByName("TypRozh_nazev"), "nil");
  volny.FODD = 12;
  volny.FDIL = "a";
  volny.FPOR = "1";
  // The compartment number is set to four places, so 12 gets two blanks in front; the other
  // property shows those blanks as "-".
  EXPECT_EQ(volny.GetPropertyStringByName("OddDilPorPsk"), "  12a1");
  EXPECT_EQ(volny.GetPropertyStringByName("OddDilPorPskMinus"), "--12a1");

  TTestPrvek jednotka;
  auto* holder = new TCiselRovez();
  holder->SetName("CiselRovez");
  // The holder and the decision rows are put under the same unit, which is how the row gets from
  // its own set to the list of types.
  jednotka.AddElement(holder);
  auto* mn = new TRadekRozhodnutiMN();
  jednotka.AddElement(mn);
  auto* r = new TRadekRozhodnuti();
  mn->AddElement(r);
  r->FDruhRozh = "R";
  r->FTypRozh = 6;
  EXPECT_EQ(r->GetTypRozh_nazev(), "*0");   // an empty list
  holder->GetTypRozhodnutiMN()->SetNovyPrvek("R-6");
  auto* t = static_cast<TTypRozhodnuti*>(holder->GetTypRozhodnutiMN()->GetAktualniPrvek());
  t->FTyp_Dokum = "R";
  // The code is stored with a leading blank and still matches the row's number 6.
  t->FKod = " 6";
  t->FPopis = "Povolení";
  EXPECT_EQ(r->GetTypRozh_nazev(), "Povolení");
  // A list that has entries but none for this type gives "*", distinct from the "*0" of an empty
  // list.
  r->FTypRozh = 7;
  EXPECT_EQ(r->GetTypRozh_nazev(), "*");
}

}  // namespace
}  // namespace dozizi::model::test
