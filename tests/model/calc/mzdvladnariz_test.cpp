// mzdvladnariz_test.cpp — the decree's tables, decree codes, minimum shares and a storey's surplus.
#include "model/calc/mzdvladnariz.h"

#include <gtest/gtest.h>

#include <string>

#include "model/batch/batch_testutil.h"

namespace dozizi::model::test {
namespace {

// Pins the decree's tables by row and by code, then the shares worked out from them on real
// storeys. The table tests need no storey, so they are plain tests. The fixture tests build a
// storey, give it an HS and species shares, and read back the minimum and the surplus. The HS is
// first reduced to a decree code, which then selects both the minimum and the species that count.
class MzdVladNariz : public TUrovneTest {};

TEST(MzdVladNarizTabulky, SizesAndRows) {
  // The sizes are asserted, not just expected, because index 25 below is the last of 26 rows and a
  // shorter table must stop the test first.
  ASSERT_EQ(kPocetKoduDrevinMZD, 26);
  ASSERT_EQ(kPocetKoduMinimaMZD, 25);
  EXPECT_EQ(RadekDrevinMZD(0).Kod, 1);
  EXPECT_EQ(RadekDrevinMZD(0).Dreviny, "BK,DB,DBZ,LP,HB,JV,KL,JS,JL,JD,BRK,MK,BB,TS,JR,OL,OLS,KOS");
  EXPECT_EQ(RadekDrevinMZD(1).Dreviny, "JR");
  EXPECT_EQ(RadekDrevinMZD(8).Kod, 29);
  EXPECT_EQ(RadekDrevinMZD(8).Dreviny, "DB,OL,VR,JV,KL");
  EXPECT_EQ(RadekDrevinMZD(25).Kod, 79);
  EXPECT_EQ(RadekDrevinMZD(25).Dreviny, "JD,JR");
  // Codes appear once in each table.
  for (int i = 0; i < kPocetKoduDrevinMZD; ++i)
    for (int j = i + 1; j < kPocetKoduDrevinMZD; ++j) EXPECT_NE(RadekDrevinMZD(i).Kod, RadekDrevinMZD(j).Kod);
  for (int i = 0; i < kPocetKoduMinimaMZD; ++i)
    for (int j = i + 1; j < kPocetKoduMinimaMZD; ++j) EXPECT_NE(RadekMinimaMZD(i).Kod, RadekMinimaMZD(j).Kod);
}

TEST(MzdVladNarizTabulky, MinimumSharesByCode) {
  // The -1 for code 1 is a marker, not a percentage: the storey's own share is used instead.
  const std::pair<int, int> pripady[] = {{1, -1},  {13, 15}, {19, 15}, {71, 15}, {75, 15}, {21, 30}, {51, 30},
                                         {23, 25}, {45, 25}, {57, 25}, {25, 20}, {59, 20}, {29, 70}, {35, 70},
                                         {39, 10}, {77, 10}, {79, 5},  {3, 0},   {33, 0},  {99, 0}};
  for (const auto& [kod, p] : pripady) EXPECT_EQ(MinProcentoMZD(kod), p) << kod;
}

TEST(MzdVladNarizTabulky, DecreeCodesAndSpecies) {
  // Thousands and the last digit drop out, and an even result moves up to the next odd code: 1451
  // gives 45, 460 gives 46 and then 47, 0 gives 1.
  EXPECT_EQ(KodVladNariz(451), 45);
  EXPECT_EQ(KodVladNariz(1451), 45);
  EXPECT_EQ(KodVladNariz(459), 45);
  EXPECT_EQ(KodVladNariz(460), 47);
  EXPECT_EQ(KodVladNariz(479), 47);
  EXPECT_EQ(KodVladNariz(215), 21);
  EXPECT_EQ(KodVladNariz(225), 23);
  EXPECT_EQ(KodVladNariz(15), 1);
  EXPECT_EQ(KodVladNariz(0), 1);
  EXPECT_EQ(KodVladNariz(390), 39);
  EXPECT_TRUE(JeDrevinaMZD(45, "dbz "));
  EXPECT_TRUE(JeDrevinaMZD(45, " B K"));
  EXPECT_FALSE(JeDrevinaMZD(45, "SM"));
  // Whole codes are compared, so DBX does not pass on the strength of DB.
  EXPECT_FALSE(JeDrevinaMZD(45, "DBX"));
  EXPECT_FALSE(JeDrevinaMZD(33, "BK"));
  EXPECT_TRUE(JeDrevinaMZD(3, "JR"));
}

TEST_F(MzdVladNariz, SurplusCapsTheDominantSpecies) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  NastavI(*e, "HS", 1451);
  for (const auto& [kod, z] : {std::pair{"BK", 60}, {"JD", 10}, {"SM", 30}}) NastavI(*PridejDrevinu(*e, kod), "ZAST", z);
  EXPECT_EQ(ZakladniMZDDleCilHS(*e), 25);
  // BK alone would leave 60 - 25 = 35, so the expected 20 holds only while the dominant species is
  // capped.
  EXPECT_EQ(procentoMZDProVladNariz(*e), 20);
  TEtaz* f = t.Etaz("2", "01");
  NastavI(*f, "HS", 451);
  NastavI(*PridejDrevinu(*f, "DB"), "ZAST", 20);
  NastavI(*PridejDrevinu(*f, "JS"), "ZAST", 15);
  // No cap bites here: 20 + 15 - 25 = 10.
  EXPECT_EQ(procentoMZDProVladNariz(*f), 10);
  TEtaz* g = t.Etaz("3", "01");
  NastavI(*g, "HS", 335);   // code 33: no minimum, no species
  NastavI(*PridejDrevinu(*g, "BK"), "ZAST", 100);
  EXPECT_EQ(procentoMZDProVladNariz(*g), 0);
}

TEST_F(MzdVladNariz, CodeOneTakesTheStoreysOwnShare) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  NastavS(*e->OwnerPorostniSkupina(), "LT", "1M1");
  NastavI(*PridejDrevinu(*e, "SM"), "ZAST", 100);
  NastavI(*e, "HS", 15);
  // Two zeros would also be equal, so the own share must be positive for the next check to mean
  // anything.
  ASSERT_GT(e->GetMZDDleHS(), 0);
  EXPECT_EQ(ZakladniMZDDleCilHS(*e), e->GetMZDDleHS());
}

}  // namespace
}  // namespace dozizi::model::test
