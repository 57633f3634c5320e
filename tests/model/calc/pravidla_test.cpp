// pravidla_test.cpp — when a storey must carry MZD and a felling reason, the MZD forms, the
// side-by-side mark, the storey's management-set data and the species order.
#include "model/calc/pravidla.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/propaccess.h"
#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::GetPropTextByName;
using framework::SetPropTextByName;

// Sets up small storeys, moves one input at a time and checks each rule on both sides of its
// limit. Most steps build on the state the earlier steps left, so reordering lines inside a test
// changes what is tested. The answers depend on the storey, on its management-set row and on
// shared settings in the plan and the model. Several rules are also read or written by property
// name, to show that both ways agree. Later fixtures cover filling in empty shares, storey marks
// and adding a species row.
class Pravidla : public TUrovneTest {};

// A storey that is neither bare nor of kind "6": one species row, kind "-".
TEtaz* ZalesnenaEtaz(TStromSCiselniky& t, std::int32_t vek) {
  TEtaz* e = t.Etaz();
  PridejDrevinu(*e, "SM");
  NastavI(*e, "VEK", vek);
  // -1 stands for no MZD given: it reads as an empty text and as the number 0.
  NastavI(*e, "MZD", -1);
  return e;
}

TEST_F(Pravidla, MzdUnderTheNormalRuleStartsAboveAge80) {
  TStromSCiselniky t;
  // Set explicitly, because a new plan starts with the 2011 rule.
  t.lhc.ZpusobVyplneniPovinnehoMZD = TZpusobVyplneniPovinnehoMZD::normalne;
  TEtaz* e = ZalesnenaEtaz(t, 80);
  EXPECT_FALSE(JeHolina(*e));
  EXPECT_FALSE(MusiBytMZD(*e));
  NastavI(*e, "VEK", 81);
  EXPECT_TRUE(MusiBytMZD(*e));
  // The same through the property, as the exports read it.
  EXPECT_EQ(GetPropTextByName(e, "MusiBytMZD"), "True");
  // Regeneration under way counts at any age; a felling area of 0.004 ha does not.
  NastavI(*e, "VEK", 60);
  NastavR(*e, "TO_P", 0.004);
  EXPECT_FALSE(MusiBytMZD(*e));
  // A regeneration start counts once the age has reached it: at age 60, 61 is still ahead and 51
  // is past.
  NastavI(*e, "POC_OBNOVY", 61);
  EXPECT_FALSE(MusiBytMZD(*e));
  NastavI(*e, "POC_OBNOVY", 51);
  EXPECT_TRUE(MusiBytMZD(*e));
  // Cleared so that kind "6" is the sole reason left for the next check.
  NastavI(*e, "POC_OBNOVY", 0);
  e->SetZAL_DRUH("6");
  EXPECT_TRUE(MusiBytMZD(*e));
}

TEST_F(Pravidla, BareStoreyUnder2011RuleNeedsMzdByAreaOrWhenGiven) {
  TStromSCiselniky t;
  ASSERT_EQ(t.lhc.ZpusobVyplneniPovinnehoMZD, TZpusobVyplneniPovinnehoMZD::dleTamviky2011);
  TEtaz* e = t.Etaz();
  NastavI(*e, "MZD", -1);
  NastavR(*e, "ETAZ_PS", 0.05);
  ASSERT_TRUE(JeHolina(*e));
  EXPECT_FALSE(MusiBytMZD(*e));
  EXPECT_EQ(GetMZD_xml(*e), "");
  // A share that is given creates the obligation even at 0.05 ha; it is taken back below so that
  // the area alone decides.
  SetMZDs(*e, "20");
  EXPECT_TRUE(MusiBytMZD(*e));
  NastavI(*e, "MZD", -1);
  // The area limit lies above 0.05 and below 0.081.
  NastavR(*e, "ETAZ_PS", 0.081);
  EXPECT_TRUE(MusiBytMZD(*e));
  // Age above 80 does not make a small bare storey need one: the area rule replaces it.
  TEtaz* stara = ZalesnenaEtaz(t, 120);
  stara->GetDrevinaMN()->SmazVsechnyPrvkyVMnozine();
  NastavI(*stara, "VEK", 0);
  NastavR(*stara, "ETAZ_PS", 0.05);
  EXPECT_FALSE(MusiBytMZD(*stara));
}

TEST_F(Pravidla, RegenerationStartUnder2011RuleNeedsFellingAllowedByRotation) {
  TStromSCiselniky t;
  TCisHs* hs = t.PridejHS(451, 100, 30);
  TEtaz* e = ZalesnenaEtaz(t, 70);
  NastavI(*e, "HS", 451);
  NastavI(*e, "POC_OBNOVY", 61);
  EXPECT_TRUE(PovolenaTezbaDleObmytiHS(*e));
  EXPECT_TRUE(MusiBytMZD(*e));
  // The row is changed in place after the storey has already used it, so the answer has to be
  // looked up again on each call. With N, the start at 61 no longer obliges a storey aged 70.
  hs->FPovolenaTezbaPod80DleObmyti = "N";
  EXPECT_FALSE(PovolenaTezbaDleObmytiHS(*e));
  EXPECT_FALSE(MusiBytMZD(*e));
}

TEST_F(Pravidla, DtoObligation) {
  TStromSCiselniky t;
  TEtaz* e = ZalesnenaEtaz(t, 85);
  // At 85 the limit is exclusive: exactly 1.0 needs no reason, 1.01 does.
  NastavR(*e, "TO_P", 1.0);
  EXPECT_FALSE(MusiBytDTO(*e));
  NastavR(*e, "TO_P", 1.01);
  EXPECT_TRUE(MusiBytDTO(*e));
  NastavR(*e, "TO_P", 0);
  NastavS(*e, "TO_DUVOD", "7");
  EXPECT_FALSE(MusiBytDTO(*e));
  // The leading blank must not hide the 6; with the area back at 0, this reason is what creates
  // the obligation.
  NastavS(*e, "TO_DUVOD", " 6");
  EXPECT_TRUE(MusiBytDTO(*e));
  // Under 80 any regeneration felling needs a reason: an area or a species volume.
  NastavS(*e, "TO_DUVOD", "");
  NastavI(*e, "VEK", 79);
  NastavR(*e, "TO_P", 0.002);
  EXPECT_TRUE(MusiBytDTO(*e));
  NastavR(*e, "TO_P", 0);
  EXPECT_FALSE(MusiBytDTO(*e));
  // With the area at 0, the volume on a species row is enough by itself.
  NastavI(*e->GetIDrevina(0), "DR_TO", 5);
  EXPECT_TRUE(MusiBytDTO(*e));
}

TEST_F(Pravidla, MzdForms) {
  TStromSCiselniky t;
  TEtaz* e = ZalesnenaEtaz(t, 100);
  EXPECT_EQ(GetMZDs(*e), "");
  EXPECT_EQ(GetMZDi(*e), 0);
  // At age 100 the storey must carry MZD, so a missing value is exported as "0" until the switch
  // below turns it into an empty text.
  EXPECT_EQ(GetMZD_xml(*e), "0");
  NastaveniModelu().VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt = true;
  EXPECT_EQ(GetMZD_xml(*e), "");
  EXPECT_EQ(GetPropTextByName(e, "MZD_xml"), "");
  SetPropTextByName(e, "MZD_xml", " 25 ");
  EXPECT_EQ(HodI(*e, "MZD"), 25);
  EXPECT_EQ(GetPropTextByName(e, "MZDs"), "25");
  // A storey that needs none exports none, whatever it holds.
  NastavI(*e, "VEK", 20);
  EXPECT_EQ(GetMZD_xml(*e), "");
  // An empty text is a valid entry and means not given, unlike the malformed texts of the next
  // test.
  SetPropTextByName(e, "MZDs", "");
  EXPECT_EQ(HodI(*e, "MZD"), -1);
}

// One bad cell of an import keeps the old value and names the storey; it raises nothing.
TEST_F(Pravidla, MzdTextThatIsNotAWholeNumberKeepsTheOldValueAndIsReported) {
  TStromSCiselniky t;
  TEtaz* e = ZalesnenaEtaz(t, 100);
  SetMZDs(*e, "30");
  dozizi::test::TScriptedUi ui;
  // One text for each way to fail: trailing letters, a decimal, no digits at all, and a number too
  // large for 32 bits.
  for (const char* spatne : {"2x", "12.5", "abc", "99999999999"}) {
    EXPECT_FALSE(SetMZDs(*e, spatne)) << spatne;
    EXPECT_NO_THROW(SetPropTextByName(e, "MZD_xml", spatne));
    EXPECT_EQ(HodI(*e, "MZD"), 30) << spatne;
  }
  // Four texts, each written directly and through the property, make eight messages.
  ASSERT_EQ(ui.Messages().size(), 8u);
  // rfind with position 0 matches only at the start, so the message has to begin with the storey's
  // label.
  EXPECT_EQ(ui.Messages()[0].rfind(e->GetCeleOznaceni(), 0), 0u) << ui.Messages()[0];
}

TEST_F(Pravidla, EtVedleAndIndexMarks) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz("1a", "01v");
  SetPropTextByName(e, "EtVedle", " a ");
  EXPECT_EQ(HodS(*e, "EtVedle"), "A");
  // N is not taken over and the A stays; blanks, on the other hand, clear the mark.
  SetPropTextByName(e, "EtVedle", "N");
  EXPECT_EQ(HodS(*e, "EtVedle"), "A");
  SetEtVedle(*e, "  ");
  EXPECT_EQ(HodS(*e, "EtVedle"), "");
  EXPECT_TRUE(JeIndex_vxyz(*e));
  EXPECT_FALSE(JeIndex_vxyz(*t.Etaz("1b", "01A")));
}

TEST_F(Pravidla, ManagementSetDataWithoutARow) {
  TStromSCiselniky t;
  t.PridejHS(451, 100, 30)->FODVOZ_TEZ = "P";
  TEtaz* e = ZalesnenaEtaz(t, 50);
  NastavI(*e, "HS", 0);
  // HS 0 finds no row, so the defaults apply: "D" for hauling, and felling is allowed.
  EXPECT_EQ(GetODVOZ_TEZzHS(*e), "D");
  EXPECT_TRUE(PovolenaTezbaDleObmytiHS(*e));
  NastavI(*e, "HS", 451);
  EXPECT_EQ(GetODVOZ_TEZzHS(*e), "P");
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZzHS"), "P");
  // The switched path of the exchange text.
  NastaveniModelu().ODVOZ_TEZzHS = true;
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "P");
  NastavI(*e, "HS", 0);
  EXPECT_EQ(GetPropTextByName(e, "ODVOZ_TEZ"), "D");
}

TEST_F(Pravidla, SpeciesFoundByCodeWithoutBlanksOrCase) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  PridejDrevinu(*e, "BK");
  TDrevina* sm = PridejDrevinu(*e, "SM");
  EXPECT_EQ(DrevinaDleDR_ZKR(*e, " sm"), sm);
  EXPECT_EQ(DrevinaDleDR_ZKR(*e, "JD"), nullptr);
}

TEST_F(Pravidla, SpeciesOrderByShareMovesTheSoleFellingMarkToTheFirstRow) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  TDrevina* a = PridejDrevinu(*e, "BK");
  TDrevina* b = PridejDrevinu(*e, "SM");
  NastavI(*a, "ZAST", 30);
  NastavI(*b, "ZAST", 70);
  // The mark starts on the row that the sort will move to second place.
  NastavI(*a, "JedinaProTO_P", 1);
  SrovnejDrevinyPodleZastoupeni(*e);
  // Rows are reordered, not rebuilt, so the pointers taken earlier still name the same species.
  EXPECT_EQ(e->GetIDrevina(0), b);
  EXPECT_EQ(HodI(*b, "JedinaProTO_P"), 1);
  EXPECT_EQ(HodI(*a, "JedinaProTO_P"), 0);
  EXPECT_EQ(HodI(*b, "JedinaProTV_P"), 0);   // no row had it
}

// One case: the shares before and after the rule, in row order. Jmeno becomes part of the test's
// name, so GoogleTest needs it unique and made of letters, digits or underscores.
struct TPodily {
  const char* Jmeno;
  std::vector<std::int32_t> Pred, Po;
  bool Zprava;   // the set is left as it was and the log window says why
};
// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const TPodily& p, std::ostream* os) { *os << p.Jmeno; }
class PravidlaDopln1 : public TUrovneTest, public ::testing::WithParamInterface<TPodily> {};

TEST_P(PravidlaDopln1, RowsWithoutShareTakeOneFromTheLargest) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  // The row count before the insert gives each species its own code: D0, D1 and so on.
  for (std::int32_t z : GetParam().Pred) NastavI(*PridejDrevinu(*e, "D" + std::to_string(e->GetDrevinaMN()->GetCount())), "ZAST", z);
  dozizi::test::TScriptedUi ui;
  Dopln1procentoDoRadkuBezZastoupeni(*e->GetDrevinaMN());
  std::vector<std::int32_t> po;
  for (int i = 0; i < e->GetDrevinaMN()->GetCount(); ++i) po.push_back(HodI(*e->GetIDrevina(i), "ZAST"));
  EXPECT_EQ(po, GetParam().Po);
  for (std::int32_t z : po) EXPECT_GE(z, 0);
  // A refusal is logged once with the storey's label and raises no message; a successful fill
  // stays silent.
  if (GetParam().Zprava) {
    ASSERT_EQ(ui.Logs().size(), 1u);
    EXPECT_NE(ui.Logs()[0].find(e->GetCeleOznaceni()), std::string::npos) << ui.Logs()[0];
    EXPECT_NE(ui.Logs()[0].find("beze změny"), std::string::npos) << ui.Logs()[0];
  } else {
    EXPECT_TRUE(ui.Logs().empty());
  }
  EXPECT_TRUE(ui.Messages().empty());
}

// The rule tells whether it changed a share: exactly when the set is not as it was.
TEST_P(PravidlaDopln1, TellsWhetherAShareChanged) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  for (std::int32_t z : GetParam().Pred) NastavI(*PridejDrevinu(*e, "D" + std::to_string(e->GetDrevinaMN()->GetCount())), "ZAST", z);
  dozizi::test::TScriptedUi ui;
  EXPECT_EQ(Dopln1procentoDoRadkuBezZastoupeni(*e->GetDrevinaMN()), GetParam().Pred != GetParam().Po);
  // The second call must report no change either way: the rows are already filled, or the same
  // refusal repeats.
  EXPECT_FALSE(Dopln1procentoDoRadkuBezZastoupeni(*e->GetDrevinaMN()));   // nothing is left to fill
}

// Each row with 0 takes 1 from the largest share, and the donor must keep at least 1. So 70 with
// two empty rows becomes 68, and 3 becomes 1, but 2 with three empty rows would fall to -1 and the
// whole set is left alone. Among equal largest shares the last one gives.
INSTANTIATE_TEST_SUITE_P(
    Podily, PravidlaDopln1,
    ::testing::Values(TPodily{"TwoEmptyRows", {70, 30, 0, 0}, {68, 30, 1, 1}, false},
                      TPodily{"EqualLargestGivesTheLast", {50, 50, 0}, {50, 49, 1}, false},
                      TPodily{"DonorKeepsExactlyOne", {3, 0, 0}, {1, 1, 1}, false},
                      TPodily{"NothingEmptyNothingSaid", {60, 40}, {60, 40}, false},
                      // The donor cannot serve every empty row and keep 1: the set stays.
                      TPodily{"DonorWouldGoNegative", {2, 0, 0, 0}, {2, 0, 0, 0}, true},
                      TPodily{"DonorWouldReachZero", {0, 1}, {0, 1}, true},
                      TPodily{"AllZeroUnchanged", {0, 0, 0}, {0, 0, 0}, true},
                      TPodily{"SingleZeroUnchanged", {0}, {0}, true}),
    [](const ::testing::TestParamInfo<TPodily>& i) { return std::string(i.param.Jmeno); });

// The afforestation rows follow the same rule by ZAL_DR_P.
TEST_F(Pravidla, AfforestationSharesNeverGoBelowOne) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  auto pridej = [&](std::int32_t podil) {
    auto* z = new TZalesneni();
    e->GetZalesneniMN()->AddElement(z);
    NastavI(*z, "ZAL_DR_P", podil);
    return z;
  };
  // Two empty rows would take the donor from 2 to 0, so nothing moves; with 5 further down it
  // keeps 3.
  TZalesneni* a = pridej(2);
  TZalesneni* b = pridej(0);
  TZalesneni* c = pridej(0);
  dozizi::test::TScriptedUi ui;
  Dopln1procentoDoRadkuBezZastoupeni(*e->GetZalesneniMN());
  EXPECT_EQ(HodI(*a, "ZAL_DR_P"), 2);
  EXPECT_EQ(HodI(*b, "ZAL_DR_P"), 0);
  EXPECT_EQ(HodI(*c, "ZAL_DR_P"), 0);
  ASSERT_EQ(ui.Logs().size(), 1u);
  EXPECT_NE(ui.Logs()[0].find("zalesnění"), std::string::npos) << ui.Logs()[0];
  NastavI(*a, "ZAL_DR_P", 5);
  Dopln1procentoDoRadkuBezZastoupeni(*e->GetZalesneniMN());
  EXPECT_EQ(HodI(*a, "ZAL_DR_P"), 3);
  EXPECT_EQ(HodI(*b, "ZAL_DR_P"), 1);
  EXPECT_EQ(HodI(*c, "ZAL_DR_P"), 1);
  // Still the one entry from the refusal: the successful fill added none.
  EXPECT_EQ(ui.Logs().size(), 1u);
}

}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

// Storey marks are compared by number and index letter, and species rows by share and damage code.
// The storeys are chosen so that each count has a near miss that must stay out, such as 02a when
// counting the indexed storeys of number 1.
class ZnackyEtazi : public TUrovneTest {};

TEST_F(ZnackyEtazi, StoreyNumbersIndexesAndLikeMarks) {
  TStromSCiselniky t;
  TEtaz* bez = t.Etaz("1", "01 ");
  TEtaz* a = t.Etaz("2", "01a");
  TEtaz* b = t.Etaz("3", "01b");
  t.Etaz("4", "02a");
  NastavI(*a, "VEK", 60);
  NastavI(*b, "VEK", 40);
  // Leading blanks are skipped and reading stops at the first non-digit; a blank mark gives 0 and
  // one that starts with a letter gives -2.
  EXPECT_EQ(CisloEtaze(" 1x"), 1);
  EXPECT_EQ(CisloEtaze("  "), 0);
  EXPECT_EQ(CisloEtaze("A1"), -2);
  const std::string m = bez->GetETAZ();
  // The trailing blank has to survive in the stored mark, or the count without an index would not
  // be tested on a padded one.
  ASSERT_EQ(m, "01 ");
  EXPECT_EQ(PocetEtaziBezIndexu(*t.por, m), 1);
  EXPECT_EQ(PocetEtaziSIndexem(*t.por, a->GetETAZ()), 2);
  EXPECT_EQ(PocetEtaziStejnehoOzn(*t.por, " " + a->GetETAZ() + " "), 1);
  std::string sporna = "beze změny";
  // Storey 01b has the higher index and its age 40 is below 50, so its label is handed back
  // through sporna. With the limit at 40 the comparison is strict, and sporna must stay untouched.
  EXPECT_TRUE(ObsahujeMladsiEtazSVyssimIndexem(*t.por, a->GetETAZ(), 50, sporna));
  EXPECT_EQ(sporna, b->GetCeleOznaceni());
  sporna = "beze změny";
  EXPECT_FALSE(ObsahujeMladsiEtazSVyssimIndexem(*t.por, a->GetETAZ(), 40, sporna));
  EXPECT_EQ(sporna, "beze změny");
  // A storey does not count as a duplicate of itself.
  EXPECT_FALSE(ObsahujeShodnouEtaz(*t.por, a->GetETAZ()));
  t.Etaz("5", a->GetETAZ());
  t.Etaz("6", a->GetETAZ());
  EXPECT_TRUE(ObsahujeShodnouEtaz(*t.por, a->GetETAZ()));
}

TEST_F(ZnackyEtazi, LargestShareAndDuplicateDamage) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  TDrevina* sm = PridejDrevinu(*e, "SM");
  TDrevina* bk = PridejDrevinu(*e, "BK");
  NastavI(*sm, "ZAST", 60);
  NastavI(*bk, "ZAST", 60);
  // A tie at 60 leaves neither species with the largest share.
  EXPECT_FALSE(MaNejvyssiZastZEtaze(*sm));
  NastavI(*bk, "ZAST", 40);
  EXPECT_TRUE(MaNejvyssiZastZEtaze(*sm));
  for (int kod : {3, 5, 3, 3, 5, 7}) {
    auto* p = new TPoskozeni();
    sm->GetPoskozeniMN()->AddElement(p);
    p->SetPOSKOZ_D(kod);
  }
  // The first of each code stays and the order is kept: 3, 5, 3, 3, 5, 7 becomes 3, 5, 7.
  ZrusDuplicitniPoskozeni(*sm->GetPoskozeniMN());
  std::vector<int> zbylo;
  for (int i = 0; i < sm->GetPoskozeniMN()->GetCount(); ++i) zbylo.push_back(sm->GetIPoskozeni(i)->GetPOSKOZ_D());
  EXPECT_EQ(zbylo, (std::vector<int>{3, 5, 7}));
}

}  // namespace
}  // namespace dozizi::model::test

namespace dozizi::model::test {
namespace {

// Adding a species row links it to the storey by its RId, makes it current and fills in the share
// still missing to 100, coloured as entered by hand. A second call has to find that row again
// instead of adding another.
class PridaniDreviny : public TUrovneTest {};

TEST_F(PridaniDreviny, EmptyRowAddedOnceWithTheMissingShareOffered) {
  TStromSCiselniky t;
  TEtaz* e = t.Etaz();
  e->SetRId(42);
  NastavI(*PridejDrevinu(*e, "SM"), "ZAST", 70);
  NastaveniModelu().NabizetZast100 = true;
  dozizi::test::TScriptedUi ui;
  pridejDrevinuProKolDotAMaly(*e);
  ASSERT_EQ(e->GetDrevinaMN()->GetCount(), 2);
  TDrevina* nova = e->GetIDrevina(1);
  EXPECT_EQ(e->GetDrevinaMN()->GetAktualni(), nova);
  EXPECT_EQ(nova->GetVazba(), 42);
  // 100 - 70 leaves 30 to offer, which needs NabizetZast100 switched on.
  EXPECT_EQ(HodI(*nova, "ZAST"), 30);
  EXPECT_EQ(nova->GetBarva("ZAST"), clAqua);
  EXPECT_TRUE(ui.Messages().empty());
  pridejDrevinuProKolDotAMaly(*e);
  // The row still counts as empty although it now holds a share of 30.
  EXPECT_EQ(e->GetDrevinaMN()->GetCount(), 2);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0], "Prázdný dřevinný řádek existuje. Zobrazuji existujicí dřevinný řádek.");
}

}  // namespace
}  // namespace dozizi::model::test
