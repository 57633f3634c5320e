// vymenatext_test.cpp — area and exchange texts, the ORP field, multi-valued codes, special statuses and
// storey descriptions of the level classes, read and written by name.
#include "model/levels/vymenatext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "model/codes/kody_testutil.h"
#include "model/levels/vymenatext_testutil.h"
#include "support/scripted_ui.h"
#include "support/separatorscope.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

// The inherited SetUp and TearDown reset the model switches, so a test that changes
// NastaveniModelu leaves nothing behind for the next one.
class VymenaText : public TUrovneTest {};

// The parameter is the decimal separator in force, so the same checks run once with a point and
// once with a comma.
class VymenaTextOddelovac : public TUrovneTest, public ::testing::WithParamInterface<char> {};

TEST_P(VymenaTextOddelovac, AreaTextsFollowTheDecimalSettingExchangeTextsAlwaysUseAPoint) {
  const char sep = GetParam();
  {
    // Must stand before the first property read or write of the block, because BZL_P_st and Vymera
    // depend on the separator.
    dozizi::test::TSeparatorScope s(sep);
    TBezlesi b;
    b.SetPlocha(0.5);
    // Two decimals, padded on the left to six characters: 0.5 reads as two blanks and "0.50", or
    // "0,50" under the comma setting.
    EXPECT_EQ(GetPropTextByName(&b, "BZL_P_st"), std::string("  0") + sep + "50");
    // The comma and the outer blanks are accepted in both runs, so this write does not depend on
    // the setting. The slot is read directly to see the stored number and not its text.
    SetPropTextByName(&b, "BZL_V_st", " 1,25 ");
    EXPECT_DOUBLE_EQ(b.HodR(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("Vymera")), 1.25);

    TPorostniSkupina g;
    // Unlike the exchange texts, this input has to be spelt with the separator in force.
    SetPropTextByName(&g, "Vymera", sep == '.' ? "1.234" : "1,234");
    SetPropTextByName(&g, "PouzivatPlochuJakoVymeru", "True");
    // With the switch on, the area comes from Vymera: 1.234 gives 1.23 here, and the four-decimal
    // text below shows the same rounded 1.2300, not 1.2340.
    EXPECT_EQ(GetPropTextByName(&g, "PSK_P_XML"), "1.23");
    EXPECT_EQ(GetPropTextByName(&g, "PSK_V_XML"), "1.2300");
    SetPropTextByName(&g, "PouzivatPlochuJakoVymeru", "False");
    // With the switch off the group's own Plocha counts again. 0.00004 vanishes in rounding, and
    // the exchange text is then empty instead of "0.00".
    g.SetPlocha(0.00004);
    EXPECT_EQ(GetPropTextByName(&g, "PSK_P_XML"), "");
    SetPropTextByName(&g, "PSK_P_XML", "2.345");
    EXPECT_DOUBLE_EQ(g.GetPlocha(), 2.345);

    TEtaz e;
    // Written with a comma and blanks, read back with a point and two decimals under either
    // setting.
    SetPropTextByName(&e, "ETAZ_PS_XML", " 1,5 ");
    EXPECT_DOUBLE_EQ(e.HodR(TEtaz::Rozlozeni().SlotPodleJmena("ETAZ_PS")), 1.5);
    EXPECT_EQ(GetPropTextByName(&e, "ETAZ_PS_XML"), "1.50");
    // 0.125 is exact in binary, so this is a true tie and shows the rounding rule without noise
    // from the number's representation.
    SetPropTextByName(&e, "TV_P_XML", "0.125");
    EXPECT_EQ(GetPropTextByName(&e, "TV_P_XML"), "0.12");   // a half to the even neighbour
  }
}

INSTANTIATE_TEST_SUITE_P(Oddelovac, VymenaTextOddelovac, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& i) { return std::string(i.param == '.' ? "Point" : "Comma"); });

// One case of the mode table. With "ku6mist", writing 1234 over 0 stores 201234, that is 200000 +
// 1234; with "ku9mist" the plain 1234 is stored, even over a six-digit value.
struct TRezimOrp {
  const char* Jmeno;
  const char* Rezim;
  std::int32_t Predem;    // the stored field before
  std::int32_t Ulozeno;   // the stored field after writing LES_URAD 1234
};
// Lets GoogleTest name the row in a failure instead of dumping the bytes of the structure.
void PrintTo(const TRezimOrp& r, std::ostream* os) { *os << r.Jmeno; }
class VymenaTextOrp : public TUrovneTest, public ::testing::WithParamInterface<TRezimOrp> {};

// The "dleDat" rows decide by what the field held before: over 205555 the new value becomes
// 201234, over 0 it stays 1234. The rows also vary letter case and blanks in the mode ("KU9MIST",
// "dle dat"), which must make no difference.
TEST_P(VymenaTextOrp, LesUradIsStoredByTheCadastreMode) {
  NastaveniModelu().Katastr6mist9Mist = GetParam().Rezim;
  TPorostniSkupina g;
  const int slot = TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LLES_URAD");
  // Sets the slot directly, past the LES_URAD setter, so that the earlier value is not itself
  // changed by the mode.
  g.NastavI(slot, GetParam().Predem);
  SetPropTextByName(&g, "LES_URAD", "1234");
  EXPECT_EQ(g.HodI(slot), GetParam().Ulozeno);
  // The read gives the four digits back whether or not 200000 was added on storing, so callers
  // never see the stored form.
  EXPECT_EQ(GetPropTextByName(&g, "LES_URAD"), "1234");
}

// An empty mode (before the VUZ data module has started) counts as "dleDat".
INSTANTIATE_TEST_SUITE_P(
    Rezim, VymenaTextOrp,
    ::testing::Values(TRezimOrp{"Ku6mist", "ku6mist", 0, 201234}, TRezimOrp{"Ku9mistSixDigitBefore", "KU9MIST", 205555, 1234},
                      TRezimOrp{"DleDatWithBlanksSixDigit", "dle dat", 205555, 201234}, TRezimOrp{"DleDatPlain", "dleDat", 0, 1234},
                      TRezimOrp{"EmptySixDigit", "", 205555, 201234}, TRezimOrp{"EmptyPlain", "", 0, 1234}),
    [](const ::testing::TestParamInfo<TRezimOrp>& i) { return std::string(i.param.Jmeno); });

TEST_F(VymenaText, OrpAndCadastreCodeWritesIgnoreTheMode) {
  TPorostniSkupina g;
  // This mode would store a LES_URAD write plainly, so the 200000 found below can come only from
  // the ORP setter.
  NastaveniModelu().Katastr6mist9Mist = "ku9mist";
  SetPropTextByName(&g, "ORP", "1234");
  EXPECT_EQ(g.HodI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LLES_URAD")), 201234);
  // The slot still holds 201234 here. The write replaces it with 6, taken from 654321, and adds no
  // 200000 despite the six-digit value before.
  SetPropTextByName(&g, "LES_URAD_Z_KU_KOD", "654321");
  EXPECT_EQ(g.HodI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LLES_URAD")), 6);
}

TEST_F(VymenaText, PasmoOhrozeniDashOrEmptyReadsD) {
  TPorost p;
  SetPropTextByName(&p, "PAS_OHR", " - ");
  EXPECT_EQ(GetPropTextByName(&p, "PAS_OHR_XML"), "D");
  // Trailing blanks are dropped and the letter is raised to upper case, and both the plain and the
  // exchange form show the result.
  SetPropTextByName(&p, "PAS_OHR", "a1 ");
  EXPECT_EQ(GetPropTextByName(&p, "PAS_OHR_XML"), "A1");
  EXPECT_EQ(GetPropTextByName(&p, "PAS_OHR"), "A1");
}

TEST_F(VymenaText, UnknownCadastreModeKeepsTheFieldAndIsReportedOnce) {
  // Must exist before the first write, because it collects the messages that are counted below.
  dozizi::test::TScriptedUi ui;
  NastaveniModelu().Katastr6mist9Mist = "nevim";
  TPorostniSkupina g;
  SetPropTextByName(&g, "LES_URAD", "1234");
  // The second write is refused like the first but adds no message. A long import with a bad mode
  // would otherwise repeat the same report for every row.
  SetPropTextByName(&g, "LES_URAD", "4321");
  EXPECT_EQ(g.HodI(TLesniPlosnyPrvek::Rozlozeni().SlotPodleJmena("LLES_URAD")), 0);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].find("nevim"), std::string::npos);
}

// Sets are made on demand by their getters, so a read that used such a getter would leave empty
// sets behind. MnozinaKdyzJe is used for the checks because it answers nullptr for a set that does
// not exist and so does not disturb what is being tested.
TEST_F(VymenaText, ReadingTheExchangeFormsCreatesNoSets) {
  TStrom t;
  auto* s = PridejSkupinu(*t.por, "1");
  TEtaz* e = PridejEtaz(*s, "1");
  // The texts returned are of no interest here; the reads are made for their possible side
  // effects.
  for (const char* n : {"ZVL_STATUT_XML", "ZVL_STATUTLom", "ORG_UROVEN", "POR_P"}) GetPropTextByName(t.por, n);
  for (const char* n : {"CISLO_TEL_XML", "EVL_KOD_XML", "NPP_KODLom", "OCHR_PRIR", "EVL_NazevMN_HEL"}) GetPropTextByName(s, n);
  for (const char* n : {"ZAKM_XML", "ODVOZ_TEZ", "PocetPoskozeniVEtazi", "PopisBonVekZakmZast", "ZAL_P_xml"})
    GetPropTextByName(e, n);
  for (TSlotMN slot : {TSlotMN::ZvlSt, TSlotMN::OrgUroven, TSlotMN::Kategorie1}) EXPECT_EQ(t.por->MnozinaKdyzJe(slot), nullptr);
  for (TSlotMN slot : {TSlotMN::NasVlastnik, TSlotMN::EVL, TSlotMN::NPP, TSlotMN::NPR}) EXPECT_EQ(s->MnozinaKdyzJe(slot), nullptr);
  // The storey descriptions and counts read above look for species, and must cope with the set
  // being absent.
  EXPECT_EQ(e->MnozinaKdyzJe(TSlotMN::Drevina), nullptr);
}

// ZAKM itself is never set here. "10" appears while the storey has neither an age nor a species;
// an age of 5 turns it into "0", and so does a species row when the age is back at 0.
TEST_F(VymenaText, ZakmXmlOfAnEmptyStoreyIsTen) {
  TEtaz e;
  EXPECT_EQ(GetPropTextByName(&e, "ZAKM_XML"), "10");
  SetPropTextByName(&e, "VEK", "5");
  EXPECT_EQ(GetPropTextByName(&e, "ZAKM_XML"), "0");
  SetPropTextByName(&e, "VEK", "0");
  PridejDrevinu(e, "SM");
  EXPECT_EQ(GetPropTextByName(&e, "ZAKM_XML"), "0");
}

// --- species area, tree volume and afforestation area in the exchange text

struct TCisloXml {
  // One number with the text expected from two properties that round differently: 0.125 reads
  // "0.12" as species area but "0.13" as afforestation area.
  const char* Jmeno;
  double Hodnota;
  const char* PlochaDreviny;   // PLOCHA_DREVINY_XML: to hundredths with halves to even first
  const char* ZalP;            // ZAL_P_xml: two decimals of the value itself, empty for 0
};

// Pairs a number with a separator so that every combination becomes a test of its own.
struct TCisloXmlOddelovac {
  TCisloXml Cislo;
  char Oddelovac;
};
// Prints the number's name alone; the separator can be read from the suffix of the test name.
void PrintTo(const TCisloXmlOddelovac& c, std::ostream* os) { *os << c.Cislo.Jmeno; }

class VymenaTextCisla : public TUrovneTest, public ::testing::WithParamInterface<TCisloXmlOddelovac> {};

TEST_P(VymenaTextCisla, SpeciesAndAfforestationAreasAlwaysUseAPoint) {
  const TCisloXml& c = GetParam().Cislo;
  dozizi::test::TSeparatorScope s(GetParam().Oddelovac);
  TDrevina d;   // outside a storey the stored species area is read as it is
  // Stored directly in the slot, so the number reaches the getter without passing through text
  // parsing.
  d.NastavR(TDrevina::Rozlozeni().SlotPodleJmena("PLOCHA_DREVINY"), c.Hodnota);
  EXPECT_EQ(GetPropTextByName(&d, "PLOCHA_DREVINY_XML"), c.PlochaDreviny);

  TEtaz e;
  // The new row is handed to the storey's set and not deleted by the test. ZAL_P_xml is read on
  // the storey, although the number is put into the row.
  auto* z = new TZalesneni();
  e.GetZalesneniMN()->AddElement(z);
  z->NastavR(TZalesneni::Rozlozeni().SlotPodleJmena("ZAL_P"), c.Hodnota);
  EXPECT_EQ(GetPropTextByName(&e, "ZAL_P_xml"), c.ZalP);
}

// The halves matter most. 0.015 lies just below the tie as a double, yet both texts must give
// 0.02, which plain formatting of the double would not. 0.0001 shows that the afforestation text
// is empty for zero itself and not for a value that merely rounds to zero.
constexpr TCisloXml kCislaXml[] = {
    {"Zero", 0.0, "0.00", ""},
    {"TinyButNotZero", 0.0001, "0.00", "0.00"},
    {"HalfHundredthDown", 0.005, "0.00", "0.01"},
    {"HalfHundredthUp", 0.015, "0.02", "0.02"},
    {"HalfHundredthToEven", 0.025, "0.02", "0.03"},
    {"ExactEighth", 0.125, "0.12", "0.13"},
    {"OneAndAHalf", 1.5, "1.50", "1.50"},
    {"Large", 1234.567, "1234.57", "1234.57"},
};

// Crosses the eight numbers with the two separators, which gives sixteen cases.
std::vector<TCisloXmlOddelovac> CislaSOddelovaci() {
  std::vector<TCisloXmlOddelovac> out;
  for (char sep : {'.', ','})
    for (const TCisloXml& c : kCislaXml) out.push_back({c, sep});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Hodnoty, VymenaTextCisla, ::testing::ValuesIn(CislaSOddelovaci()),
                         [](const ::testing::TestParamInfo<TCisloXmlOddelovac>& i) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores, so the separator is spelt as a word.
                           return std::string(i.param.Cislo.Jmeno) + (i.param.Oddelovac == '.' ? "Point" : "Comma");
                         });

TEST_F(VymenaText, SpeciesAreaIsRecomputedOnReadingAndStoredPlainOnWriting) {
  dozizi::test::TSeparatorScope s(',');
  TEtaz e;
  // A plain storey property, so the comma of the current setting is used.
  SetPropTextByName(&e, "ETAZ_PP", "1,23");
  TDrevina* sm = PridejDrevinu(e, "SM");
  TDrevina* bk = PridejDrevinu(e, "BK");
  SetPropTextByName(sm, "ZAST", "50");
  SetPropTextByName(bk, "ZAST", "50");
  const int slot = TDrevina::Rozlozeni().SlotPodleJmena("PLOCHA_DREVINY");
  // The exchange setter takes a comma with blanks here and a point below. HodR shows the number as
  // stored, without the recomputation that a read by name starts.
  SetPropTextByName(sm, "PLOCHA_DREVINY_XML", " 9,99 ");
  EXPECT_DOUBLE_EQ(sm->HodR(slot), 9.99);
  SetPropTextByName(bk, "PLOCHA_DREVINY_XML", "0.5");
  EXPECT_DOUBLE_EQ(bk->HodR(slot), 0.5);
  // Both rows get 0.62; the first of the largest takes the difference to the storey area (0.61).
  EXPECT_EQ(GetPropTextByName(sm, "PLOCHA_DREVINY_XML"), "0.61");
  // Half of 1.23 is 0.615, which rounds to 0.62. Two such rows make 1.24, so the surplus 0.01 is
  // taken from the first row, and this one keeps 0.62.
  EXPECT_EQ(GetPropTextByName(bk, "PLOCHA_DREVINY_XML"), "0.62");
  // The read has also replaced the 0.5 written before, so the getter changes the stored value.
  EXPECT_DOUBLE_EQ(bk->HodR(slot), 0.62);
  // An empty text stores zero; it does not leave the earlier area in place.
  SetPropTextByName(sm, "PLOCHA_DREVINY_XML", "");
  EXPECT_DOUBLE_EQ(sm->HodR(slot), 0.0);
}

TEST_F(VymenaText, AfforestationAreaWriteSharesTheStoreyValueOverTheRows) {
  dozizi::test::TSeparatorScope s(',');
  TEtaz e;
  // Reading has to survive the missing set, and the next check shows that it does not create one.
  EXPECT_EQ(GetPropTextByName(&e, "ZAL_P_xml"), "");   // no afforestation rows
  EXPECT_EQ(e.MnozinaKdyzJe(TSlotMN::Zalesneni), nullptr);
  TZalesneni* rady[2] = {new TZalesneni(), new TZalesneni()};
  for (TZalesneni* z : rady) e.GetZalesneniMN()->AddElement(z);
  // The shares of 60 and 40 percent must be in place before the area is written, because the write
  // divides by them: 1.25 gives 0.75 and 0.5.
  SetPropTextByName(rady[0], "ZAL_DR_P", "60");
  SetPropTextByName(rady[1], "ZAL_DR_P", "40");
  SetPropTextByName(&e, "ZAL_P_xml", " 1.25 ");
  // The total is kept on the storey as well as being shared over the rows.
  EXPECT_DOUBLE_EQ(e.FZAL_P_VUZ, 1.25);
  EXPECT_DOUBLE_EQ(rady[0]->HodR(TZalesneni::Rozlozeni().SlotPodleJmena("ZAL_P")), 0.75);
  EXPECT_DOUBLE_EQ(rady[1]->HodR(TZalesneni::Rozlozeni().SlotPodleJmena("ZAL_P")), 0.5);
  EXPECT_EQ(GetPropTextByName(&e, "ZAL_P_xml"), "1.25");
  // A comma is accepted as well as the point used above, and the text read back has a point
  // although the setting is a comma.
  SetPropTextByName(&e, "ZAL_P_xml", "2,5");
  EXPECT_DOUBLE_EQ(e.FZAL_P_VUZ, 2.5);
  EXPECT_EQ(GetPropTextByName(&e, "ZAL_P_xml"), "2.50");
}

TEST_F(VymenaText, TreeVolumeWithoutVolumeTablesIsZero) {
  TEtaz e;
  TDrevina* sm = PridejDrevinu(e, "SM");
  // Diameter and height are both filled in, so the zero cannot be put down to missing
  // measurements; the fixture loads no tables.
  SetPropTextByName(sm, "TLOUSTKA", "24");
  SetPropTextByName(sm, "VYSKA", "20");
  EXPECT_EQ(GetPropTextByName(sm, "HMOT_XML"), "0.00");
}

// The parameter is the value of ExportProZUR on the unit header.
class VymenaTextZur : public TUrovneTest, public ::testing::WithParamInterface<bool> {};

// Three rows are written. When the switch is off, 29 is exported as 53; the second 29 repeats an
// earlier row and reads empty, and the joined text leaves it out, giving "53$6". With the switch
// on the code stays 29. The rows themselves all remain in the set.
TEST_P(VymenaTextZur, SpecialStatusExchangeFormsWriteAStatusOncePerStand) {
  const bool proZur = GetParam();
  {
    TStrom t;
    // The switch sits on the unit header while the texts are read from the stand and its rows, so
    // the test needs the connected tree of TStrom.
    SetPropTextByName(&t.lhc, "ExportProZUR", proZur ? "True" : "False");
    SetPropTextByName(t.por, "ZVL_STATUT_XML", "29$29$6");
    TZvlStMN* mn = t.por->GetZvlStMn();
    ASSERT_EQ(mn->GetCount(), 3);
    EXPECT_EQ(GetPropTextByName(mn->Get(0), "ZVL_STATUT_XML"), proZur ? "29" : "53");
    EXPECT_EQ(GetPropTextByName(mn->Get(1), "ZVL_STATUT_XML"), "");
    EXPECT_EQ(GetPropTextByName(mn->Get(2), "ZVL_STATUT_XML"), "6");
    EXPECT_EQ(GetPropTextByName(t.por, "ZVL_STATUT_XML"), proZur ? "29$6" : "53$6");
  }
}

INSTANTIATE_TEST_SUITE_P(Export, VymenaTextZur, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "ForDuz" : "ForTheState"); });

TEST_F(VymenaText, SpecialStatusColumnsFillTheRowsBefore) {
  TPorost p;
  // Writing the third column with no rows present must create the two before it, each holding "0";
  // otherwise 55 would land in the first column.
  SetPropTextByName(&p, "ZVL_STATUT3", "55");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUT"), "0");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUT2"), "0");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUT3"), "55");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUTLom"), "0/0/55");

  // Replaces all three rows. The closing separator does not produce an empty second row.
  SetPropTextByName(&p, "ZVL_STATUT_XML", "55$");
  EXPECT_EQ(p.GetZvlStMn()->GetCount(), 1);
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUT"), "55");
  // Adding trims the text and skips a code that is already there; the blank text that follows adds
  // nothing either.
  SetPropTextByName(&p, "ZVL_ST_Pridej", " 55 ");
  SetPropTextByName(&p, "ZVL_ST_Pridej", "  ");
  EXPECT_EQ(p.GetZvlStMn()->GetCount(), 1);
  SetPropTextByName(&p, "ZVL_ST_Pridej", "6");
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUTMezery"), "55 6");
  // A blank exchange text clears the set, unlike a blank passed to ZVL_ST_Pridej.
  SetPropTextByName(&p, "ZVL_STATUT_XML", " ");
  EXPECT_EQ(p.GetZvlStMn()->GetCount(), 0);
  SetPropTextByName(&p, "ZVL_STATUT2", "");   // no row: "0" first, the empty second is not added
  EXPECT_EQ(GetPropTextByName(&p, "ZVL_STATUTLom"), "0");
}

TEST_F(VymenaText, StoreyDescriptions) {
  TEtaz e;
  SetPropTextByName(&e, "VEK", "40");
  SetPropTextByName(&e, "ZAKM", "9");
  TDrevina* sm = PridejDrevinu(e, "SM ");
  SetPropTextByName(sm, "ZAST", "100");
  SetPropTextByName(sm, "BON_A", "28");
  e.GetDrevinaMN()->SetAktualniPrvek(sm);
  // BON_A, VEK and ZAKM, then the species code with its ZAST. The code was entered as "SM " and
  // loses its blank.
  EXPECT_EQ(GetPropTextByName(&e, "PopisBonVekZakmZast"), "28 40 9 SM100");
  TDrevina* bk = PridejDrevinu(e, "BK");
  SetPropTextByName(bk, "ZAST", "100");
  EXPECT_EQ(GetPropTextByName(&e, "PopisZast"), "SM100, BK100");
  EXPECT_EQ(GetPropTextByName(&e, "DrevinaSMaxZast"), "SM");   // the first of equals
  TEtaz prazdna;
  // A storey without species gives this fixed text instead of an empty one.
  EXPECT_EQ(GetPropTextByName(&prazdna, "DrevinaSMaxZast"), "xxx");
}

TEST_F(VymenaText, OwnerTextHasSixCharacters) {
  dozizi::test::TScriptedUi ui;
  TPorost p;
  SetPropTextByName(&p, "MAJ_DRUH", "1");
  SetPropTextByName(&p, "MAJ_KOD", "23");
  // One character of MAJ_DRUH followed by MAJ_KOD padded with zeros to five: "1" and 23 make
  // "100023".
  EXPECT_EQ(GetPropTextByName(&p, "VLASTNIK"), "100023");
  SetPropTextByName(&p, "VLASTNIK", "312345");
  EXPECT_EQ(GetPropTextByName(&p, "VLASTNIK"), "312345");
  // Announced before the write, since the setter reports the wrong length at once.
  ui.ExpectMessage("není vlastník \"12345\" šestimístný.");
  SetPropTextByName(&p, "VLASTNIK", "12345");
  // The refused five-character text leaves the former owner untouched.
  EXPECT_EQ(GetPropTextByName(&p, "VLASTNIK"), "312345");
}

TEST_F(VymenaText, FellingDerivationMark) {
  TStrom t;
  auto* s = PridejSkupinu(*t.por, "1");
  TEtaz* e = PridejEtaz(*s, "1");
  SetPropTextByName(e, "ODVOZ_TEZ", "X");   // stored, never read back
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "D");
  // A list with a code other than 0 in it is enough for "I", even though its first code is 0.
  SetPropTextByName(s, "NPR_KOD", "0$4");
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "I");
  // Cleared first, so that the "I" that follows can come only from the special status. The status
  // is written with a leading blank, which must not matter.
  SetPropTextByName(s, "NPR_KOD", "");
  SetPropTextByName(t.por, "ZVL_STATUT", " 2");
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "I");
  // This switch on the unit header stops status 2 from counting, so the mark falls back to "D".
  // The category 21c added next brings "I" back while the switch is still on.
  SetPropTextByName(&t.lhc, "VerzeProCesSvyc", "True");
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "D");
  t.por->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu("21c");
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "I");
}

TEST_F(VymenaText, StandTextLinesFromOneValue) {
  TPorost p;
  // The mark "@$&" ends a line, so two marks give two lines of text and an empty third.
  SetPropTextByName(&p, "POR_TEXT_Xml", "první@$&druhý@$&");
  ASSERT_EQ(p.GetPOR_TEXT()->Lines.size(), 3u);
  EXPECT_EQ(p.GetPOR_TEXT()->Lines[1], "druhý");
  EXPECT_EQ(p.GetPOR_TEXT()->Lines[2], "");
  SetPropTextByName(&p, "POR_TEXT_Vse", "");
  // Clearing the text leaves one line, not an empty list.
  EXPECT_EQ(p.GetPOR_TEXT()->Lines.size(), 1u);
}

TEST_F(VymenaText, CisloTelTexts) {
  TPorostniSkupina g;
  // With no numbers the exchange form reads "0" while the slash form is empty.
  EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_XML"), "0");
  EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_Lom"), "");
  SetPropTextByName(&g, "CISLO_TEL_XML", "12$15");
  EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_Lom"), "12/15");
  // A number already present and a blank text are both ignored.
  for (const char* beze : {"15", "   "}) {
    SetPropTextByName(&g, "PridejCislo_TEL", beze);
    EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_XML"), "12$15") << beze;
  }
  // The number is picked out of the surrounding text, so "č. 7" adds 7.
  SetPropTextByName(&g, "PridejCislo_TEL", "č. 7");
  EXPECT_EQ(GetPropTextByName(&g, "CISLO_TEL_XML"), "12$15$7");
  // This word is a command to the setter and empties the set; it is not parsed as a number.
  SetPropTextByName(&g, "PridejCislo_TEL", "VymazVse");
  EXPECT_EQ(g.GetNasobny_VlastnikMN()->GetCount(), 0);

  TStrom t;
  auto* s = PridejSkupinu(*t.por, "1");
  SetPropTextByName(s, "CISLO_TEL_Lom", "3/4");
  // Called on the stand, it clears the numbers of the group below it.
  smazCisloTel(*t.por);
  EXPECT_EQ(GetPropTextByName(s, "CISLO_TEL_Lom"), "");
}

TEST_F(VymenaText, LongIntSetKeepsDuplicatesOfATextAndAddsZeroForBlanks) {
  TNasobny_LongIntMN mn;
  SetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvu", "5$5");
  ASSERT_EQ(mn.GetCount(), 2);
  EXPECT_EQ(static_cast<TNasobny_LongInt*>(mn.Get(1))->GetCISLO_LongInt(), 5);
  // The element is remembered to compare identity later: rewriting the same numbers must keep the
  // existing rows, not build equal new ones.
  framework::TElement* prvni = mn.Get(0);
  SetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvu", " 5 $ 5");   // the same text: untouched
  EXPECT_EQ(mn.Get(0), prvni);
  // A blank adds 0 here, whereas the same kind of write to PridejCislo_TEL is ignored. The
  // explicit "0" written next is already present, so the count stays at three.
  SetPropTextByName(&mn, "PridejCislo_LongInt", "   ");
  EXPECT_EQ(GetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvuLom"), "5/5/0");
  SetPropTextByName(&mn, "PridejCislo_LongInt", "0");
  EXPECT_EQ(mn.GetCount(), 3);
  // A part that is not a number becomes 0, a negative number is kept, and the closing separator
  // adds no row.
  SetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvu", "x$-3$");
  EXPECT_EQ(GetPropTextByName(&mn, "CISLO_LongIntVcetnePrekryvu"), "0$-3");
  EXPECT_EQ(mn.Get(1)->GetName(), "NasLongInt -3");
}

using VymenaTextCiselnik = TCiselnikTest;

TEST_F(VymenaTextCiselnik, OrpFromTheCadastreKeepsAGoodValueOnFailure) {
  // The second cadastre has a row but an empty ORP, so the two failures tried below differ: 700002
  // has no office, 799999 has no row at all.
  DoSlotu(common::tciselnik::ktb_Katastry, "Katastry.DB", {"Kod", "ORP"}, {{"700001", "1234"}, {"700002", ""}});
  SetPropTextByName(FSkup, "NactiORPzKU", "700001");   // empty mode counts as "dleDat"
  EXPECT_EQ(GetPropTextByName(FSkup, "LES_URAD"), "1234");
  dozizi::test::TScriptedUi ui;
  for (const char* ku : {"700002", "799999"}) SetPropTextByName(FSkup, "NactiORPzKU", ku);
  EXPECT_EQ(GetPropTextByName(FSkup, "LES_URAD"), "1234");
  EXPECT_EQ(ui.Messages().size(), 2u);
  // This group stands outside the fixture's tree and finds no code lists, so even the good
  // cadastre 700001 fails, adds a third message and keeps 77.
  TPorostniSkupina bezCiselniku;
  SetPropTextByName(&bezCiselniku, "LES_URAD", "77");
  SetPropTextByName(&bezCiselniku, "NactiORPzKU", "700001");
  EXPECT_EQ(GetPropTextByName(&bezCiselniku, "LES_URAD"), "77");
  EXPECT_EQ(ui.Messages().size(), 3u);
}

TEST_F(VymenaTextCiselnik, UnitCodeOfTheExchangeText) {
  // The two tables serve opposite directions: LHC_ZUR.DB translates the code on export, and
  // LHC_SSL_ZUR.DB translates a written code back.
  Tabulka("LHC_ZUR.DB", {"LHC_KOD", "LHC_KOD_ZUR"}, {{"123456", "4321"}});
  Tabulka("LHC_SSL_ZUR.DB", {"LHC_KOD", "LHC_KOD_ZUR"}, {{"654321", "5555"}});
  SetPropTextByName(&FLhc, "LHC_KOD", "123456");
  EXPECT_EQ(GetPropTextByName(&FLhc, "LHC_KOD_XML"), "123456");   // a state export keeps a state code
  SetPropTextByName(&FLhc, "ExportProZUR", "True");
  EXPECT_EQ(GetPropTextByName(&FLhc, "LHC_KOD_XML"), "4321");
  {
    dozizi::test::TScriptedUi ui;
    ui.ExpectMessage("V XML bude uveden LHC_KOD pro státní správu.");
    // This code has no row in LHC_ZUR.DB. The read then warns and falls back to the unit's own
    // code.
    SetPropTextByName(&FLhc, "LHC_KOD", "123457");
    EXPECT_EQ(GetPropTextByName(&FLhc, "LHC_KOD_XML"), "123457");
  }
  SetPropTextByName(&FLhc, "ExportProZUR", "False");
  // 5555 is found in the LHC_KOD_ZUR column of the second table, and its LHC_KOD, 654321, is what
  // gets stored.
  SetPropTextByName(&FLhc, "LHC_KOD_XML", "5555");
  EXPECT_EQ(GetPropTextByName(&FLhc, "LHC_KOD_XML"), "654321");
}

}  // namespace
}  // namespace dozizi::model::test
