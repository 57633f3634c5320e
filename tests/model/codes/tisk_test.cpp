// tisk_test.cpp — protection names of area elements, stands and stand groups for printing, and their
// row counts.
#include <gtest/gtest.h>

#include <string>

#include "model/batch/batch_testutil.h"
#include "model/codes/tisk.h"
#include "model/levels/vymenatext.h"

namespace dozizi::model::test {
namespace {

// The tests build a small tree of a stand with its area elements, set protection codes on them,
// and compare the printed names with the row counts. A code shared by the area elements is printed
// with the stand, and what differs goes to the group. Printed lines are recognised by the mark
// "@$&", while the row count is asked for separately and need not equal the number of marks.
class TiskOchrany : public TUrovneTest {
 protected:
  static void Evl(TLesniPlosnyPrvek& e, const std::string& kody) { NasobneZTextu(*e.GetEVL_KODmn(), kody, "/"); }
  // Just the heading and the ending are compared, so the name looked up for the code in between
  // may vary. The size check must come before the subtraction, which would wrap around for a text
  // shorter than the ending.
  static bool ZacinaAKonci(const std::string& s, const std::string& zacatek, const std::string& konec) {
    return s.rfind(zacatek, 0) == 0 && s.size() >= konec.size() && s.compare(s.size() - konec.size(), konec.size(), konec) == 0;
  }
  static int Radku(const std::string& s) {
    int n = 0;
    for (std::size_t p = s.find("@$&"); p != std::string::npos; p = s.find("@$&", p + 1)) ++n;
    return n;
  }
};

TEST_F(TiskOchrany, SharedAreaPrintedWithTheStandTheRestWithTheGroup) {
  TStrom t;
  TPorostniSkupina* a = PridejSkupinu(*t.por, "1");
  TPorostniSkupina* b = PridejSkupinu(*t.por, "2");
  for (TPorostniSkupina* s : {a, b}) {
    NastavI(*s, "CHKO_KOD", 12);
    NastavI(*s, "CHKO_Z_KOD", 2);
  }
  // Group b has no EVL code, so 5014 is not common to the stand and has to come out with group a.
  // CHKO 12 in zone 2 is the same in both and belongs to the stand.
  Evl(*a, "5014");
  const std::string chko = OchrCHKO_NP_Nazvy(*t.por);
  EXPECT_TRUE(ZacinaAKonci(chko, "Chráněná krajinná oblast: ", "  2.zóna @$&")) << chko;
  EXPECT_EQ(Radku(chko), 1);
  EXPECT_EQ(OchrNatura_Nazvy(*t.por), "");
  EXPECT_EQ(OchrMChU_Nazvy(*t.por), "");
  EXPECT_EQ(OCHR_PRIR_pocet_RadkuProTisk(*t.por), 1);

  const std::string evl = OchrNatura_Nazvy(*a);
  EXPECT_TRUE(ZacinaAKonci(evl, "Evropsky významná lokalita: ", "@$&")) << evl;
  EXPECT_EQ(Radku(evl), 1);
  EXPECT_EQ(OchrCHKO_NP_Nazvy(*a), "");
  EXPECT_EQ(OCHR_PRIR_pocet_RadkuProTisk(*a), 1);
  EXPECT_EQ(OCHR_PRIR_pocet_RadkuProTisk(*b), 0);
}

TEST_F(TiskOchrany, ElementNamesAndRowsCountZonesSeparately) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  NastavI(*s, "NP_KOD", 1);
  NastavI(*s, "NP_Z_KOD", 3);
  const std::string nazvy = OCHR_PRIR_Nazvy(*s);
  EXPECT_TRUE(ZacinaAKonci(nazvy, "Národní park: ", "  3.zóna @$&")) << nazvy;
  EXPECT_EQ(Radku(nazvy), 1);
  // The cast makes overload resolution go by TLesniPlosnyPrvek instead of the group type. The park
  // and its zone count as two rows here, although the text carries one line mark.
  EXPECT_EQ(OCHR_PRIR_pocet_RadkuProTisk(static_cast<TLesniPlosnyPrvek&>(*s)), 2);
  // The same through the published properties.
  EXPECT_EQ(s->GetPropertyStringByName("OCHR_PRIR_Nazvy"), nazvy);
  EXPECT_EQ(s->GetPropertyStringByName("OCHR_PRIR_pocet_RadkuProTisk"), "2");
  // Order: EVL members, PO, CHKO, NP, NPP, NPR, PP, PR, SCHU.
  Evl(*s, "5/6");
  NastavI(*s, "PO_KOD", 4);
  NastavI(*s, "SCHU_KOD", 9);
  const std::string vse = OCHR_PRIR_Nazvy(*s);
  // Two EVL members, PO, NP and SCHU make five marks. The row count further down is 6, because the
  // park's zone is counted on its own.
  EXPECT_EQ(Radku(vse), 5);
  EXPECT_LT(vse.find("Evropsky"), vse.find("Ptačí oblast"));
  EXPECT_LT(vse.find("Ptačí oblast"), vse.find("Národní park"));
  EXPECT_LT(vse.find("Národní park"), vse.find("Smluvně chráněné území"));
  EXPECT_EQ(OCHR_PRIR_pocet_RadkuProTisk(static_cast<TLesniPlosnyPrvek&>(*s)), 6);
}

TEST_F(TiskOchrany, AreaWithoutZoneHasNoLineMarkAndTheParkFollowsOnIt) {
  TStrom t;
  auto* bzl = new TBezlesi();
  t.por->GetBezlesiMN()->AddElement(bzl);   // the stand takes its names from its only area element
  NastavI(*bzl, "CHKO_KOD", 12);
  NastavI(*bzl, "NP_KOD", 1);
  NastavI(*bzl, "NP_Z_KOD", 2);
  const std::string text = OchrCHKO_NP_Nazvy(*t.por);
  EXPECT_EQ(text.rfind("Chráněná krajinná oblast: ", 0), 0u) << text;
  // The CHKO has no zone and therefore ends without a mark. The park continues on the same line
  // after two blanks, and its zone 2 closes the line with the single mark.
  EXPECT_EQ(Radku(text), 1);
  EXPECT_NE(text.find("  Národní park: "), std::string::npos) << text;
  EXPECT_EQ(OCHR_PRIR_pocet_RadkuProTisk(*t.por), 2);
}

TEST_F(TiskOchrany, StandWithoutAreaElementsPrintsNothing) {
  TStrom t;
  EXPECT_EQ(OchrCHKO_NP_Nazvy(*t.por), "");
  EXPECT_EQ(OchrMChU_Nazvy(*t.por), "");
  EXPECT_EQ(OchrNatura_Nazvy(*t.por), "");
  EXPECT_EQ(OCHR_PRIR_pocet_RadkuProTisk(*t.por), 0);
}

TEST_F(TiskOchrany, DifferingSmallAreasGoToEachGroup) {
  TStrom t;
  TPorostniSkupina* a = PridejSkupinu(*t.por, "1");
  TPorostniSkupina* b = PridejSkupinu(*t.por, "2");
  NastavI(*a, "PR_KOD", 8);
  NastavI(*b, "PR_KOD", 8);
  NastavI(*a, "PP_KOD", 3);
  // PP 3 and NPP 11 and 12 are set on group a alone, which gives it 1 + 2 = 3 rows. PR 8 is equal
  // in both groups and moves up to the stand, so nothing is left for group b.
  NasobneZTextu(*a->GetNPP_KODmn(), "11/12", "/");
  EXPECT_EQ(Radku(OchrMChU_Nazvy(*t.por)), 1);   // PR shared
  EXPECT_EQ(Radku(OchrMChU_Nazvy(*a)), 3);       // PP and two NPP
  EXPECT_EQ(OchrMChU_Nazvy(*b), "");
  EXPECT_EQ(OCHR_PRIR_pocet_RadkuProTisk(*a), 3);
}

}  // namespace
}  // namespace dozizi::model::test
