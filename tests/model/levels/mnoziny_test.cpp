// mnoziny_test.cpp — operations over whole sets: free stand letters, groups found by designation and by
// template text, a stand inserted with shifted letters, special statuses, merged groups and the print
// setting.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/barvy.h"
#include "model/batch/batch_testutil.h"
#include "model/levels/mnoziny.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using dozizi::test::TScriptedUi;

// Each case builds a fresh TStrom, fills one of its sets through the Pridej helpers, calls one
// function on that set and checks order, keys, marks or sums afterwards. Elements are compared by
// pointer, so the cases also show that existing objects are moved or kept and not replaced by
// copies. VzorovaSkupina and Slucovani derive from this fixture, the first to reuse Porosty with a
// table of texts, the second to add storeys with values. Where a message or question is expected,
// the TScriptedUi has to be set up before the call under test.
class Mnoziny : public TUrovneTest {
 protected:
  // Stands with the letters given in a new subcompartment "b" (kept in dil).
  TPorostMN& Porosty(TStrom& t, const std::vector<std::string>& pismena) {
    // Overwrites dil on each call, so a later PridejPorost(*dil, ...) goes into the tree passed
    // last, which must still be alive.
    dil = PridejDilec(*t.odd, "b");
    for (const std::string& p : pismena) PridejPorost(*dil, p);
    return *dil->GetPorostMN();
  }
  TDilec* dil = nullptr;
  // Reads the letters in set order, so one comparison of the vector checks both the places of the
  // stands and their relettering.
  static std::vector<std::string> Pismena(TPorostMN& mn) {
    std::vector<std::string> out;
    for (int i = 0; i < mn.GetCount(); ++i) out.push_back(static_cast<TPorost*>(mn.Get(i))->GetPOR());
    return out;
  }
};

TEST_F(Mnoziny, FirstFreeLetterSkipsTheTakenOnes) {
  TStrom t;
  // The first gap is taken, not the letter after the last stand: c is free although d is in use.
  EXPECT_EQ(PrvniVolneOznPorostu(Porosty(t, {"a", "b", "d"})), "c");
  TStrom prazdny;
  EXPECT_EQ(PrvniVolneOznPorostu(Porosty(prazdny, {})), "a");
  TStrom jine;
  // Letters are compared as stored: "A" and "a " do not take "a".
  EXPECT_EQ(PrvniVolneOznPorostu(Porosty(jine, {"A", "b"})), "a");
}

// s1 and s2 carry the same designation in different stands, which makes the search for it
// ambiguous.
TEST_F(Mnoziny, GroupsAndStoreysFoundInAnyStandLastMatchWins) {
  TStrom t;
  TPorostMN& mn = Porosty(t, {"a", "b"});
  TPorostniSkupina* s1 = PridejSkupinu(*static_cast<TPorost*>(mn.Get(0)), "1a");
  TPorostniSkupina* s2 = PridejSkupinu(*static_cast<TPorost*>(mn.Get(1)), "1a");
  TPorostniSkupina* s3 = PridejSkupinu(*static_cast<TPorost*>(mn.Get(1)), "2");
  bool jedna = false;
  // The blank in "1 a" does not hinder the match with "1a". Two groups match, so the later one is
  // returned and jedna turns false.
  EXPECT_EQ(HledanaPSK(mn, "1 a", jedna), s2);
  EXPECT_FALSE(jedna);
  EXPECT_EQ(HledanaPSK(mn, "2", jedna), s3);
  EXPECT_TRUE(jedna);
  // With no match the result is nullptr while jedna reads true, so jedna alone does not tell a
  // caller that something was found.
  EXPECT_EQ(HledanaPSK(mn, "9", jedna), nullptr);
  EXPECT_TRUE(jedna);
  // The storey hangs under s1 in the first stand, so this search has to go down through the groups
  // of the stands.
  TEtaz* e = PridejEtaz(*s1, "01");
  EXPECT_EQ(HledanaEtaz(mn, "01", jedna), e);
  EXPECT_TRUE(jedna);
}

// Najde and Chyba are independent of each other: a text can be reported as faulty and still yield
// the group.
struct TVzor {
  const char* Nazev;
  const char* Text;
  const char* Hledana;
  bool Najde;
  bool Chyba;
  const char* Zprava;   // part of the message shown, nil for none
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a failing
// parameter instead of dumping the bytes of the struct.
void PrintTo(const TVzor& v, std::ostream* os) { *os << v.Nazev << " \"" << v.Text << "\""; }

// Mnoziny is already a test fixture, so only WithParamInterface is added; TestWithParam would
// bring in a second Test base.
class VzorovaSkupina : public Mnoziny, public ::testing::WithParamInterface<TVzor> {};

TEST_P(VzorovaSkupina, TemplateListRules) {
  const TVzor& v = GetParam();
  TStrom t;
  TPorostMN& mn = Porosty(t, {"a"});
  // The group's own designation is 5, so a hit on 1a, 2b or 7 can come only from the list stored
  // in PSK_TEXT.
  TPorostniSkupina* s = PridejSkupinu(*static_cast<TPorost*>(mn.Get(0)), "5");
  s->NastavS(TPorostniSkupina::Rozlozeni().SlotPodleJmena("PSK_TEXT"), v.Text);
  TScriptedUi ui;
  if (v.Zprava) ui.ExpectMessage(v.Zprava);
  bool jedna = false;
  bool chyba = false;
  EXPECT_EQ(VzorovaPSK(mn, v.Hledana, jedna, chyba), v.Najde ? s : nullptr);
  EXPECT_EQ(chyba, v.Chyba);
  if (!v.Zprava) {
    EXPECT_TRUE(ui.Messages().empty());
  }
}

// In "take::1a;3c" the list ends at the semicolon, so 3c is not found. A missing semicolon gives a
// message and no match, a blank inside the keyword gives a message but the list is still read, and
// a text without the keyword is passed over silently.
INSTANTIATE_TEST_SUITE_P(
    Texty, VzorovaSkupina,
    ::testing::Values(TVzor{"ListFirst", "Take:: 1a, 2b;", "1a", true, false, nullptr},
                      TVzor{"ListSecondWithBlanks", "Take:: 1a, 2b;", " 2 b", true, false, nullptr},
                      TVzor{"AfterSemicolonNotListed", "take::1a;3c", "3c", false, false, nullptr},
                      TVzor{"AccentedKeyword", "také:: 7;", "7", true, false, nullptr},
                      TVzor{"NoSemicolon", "take:: 1a", "1a", false, true, "musí být ukončen středníkem"},
                      TVzor{"BlankInsideKeyword", "ta ke::1a;", "1a", true, true, "nesmí být ve slově \"take::\" mezery"},
                      TVzor{"NoKeyword", "1a;", "1a", false, false, nullptr}),
    [](const ::testing::TestParamInfo<TVzor>& i) { return std::string(i.param.Nazev); });

TEST_F(Mnoziny, InsertedStandTakesTheLetterAndTheOthersShift) {
  TStrom t;
  TPorostMN& mn = Porosty(t, {"a", "b", "c"});
  auto* b = static_cast<TPorost*>(mn.Get(1));
  // The new stand is appended last with "-" as its letter. The call below gets only the set and
  // the stand b, so it has to find the new one itself.
  TPorost* novy = PridejPorost(*dil, "-");
  // The new stand goes in front of b and takes its letter; the old b becomes c and the old c
  // becomes d.
  VsunPorMinusZaPorostPosunOznaceni(mn, *b);
  ASSERT_EQ(mn.GetCount(), 4);
  EXPECT_EQ(mn.Get(1), novy);
  EXPECT_EQ(mn.Get(2), b);
  EXPECT_EQ(Pismena(mn), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(mn.GetAktualniPrvek(), novy);
  // The stand ahead of the insertion point keeps its letter and so is not marked as edited; the
  // new one and those behind it are.
  EXPECT_FALSE(static_cast<TPorost*>(mn.Get(0))->GetBylEditovan());
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(static_cast<TPorost*>(mn.Get(i))->GetBylEditovan());
  // The names follow the keys, so the set finds each stand by its new letter.
  EXPECT_EQ(mn.prvekDleJmena("b"), novy);
  EXPECT_EQ(mn.prvekDleJmena("c"), b);
}

// Eight stands and the inserted one need nine letters, so the shift goes past h: the last stand
// becomes i, or j when the user agrees to skip a letter.
TEST_F(Mnoziny, LetterAfterHMayBeSkipped) {
  for (const bool preskocit : {true, false}) {
    TStrom t;
    TPorostMN& mn = Porosty(t, {"a", "b", "c", "d", "e", "f", "g", "h"});
    auto* c = static_cast<TPorost*>(mn.Get(2));
    PridejPorost(*dil, "-");
    TScriptedUi ui;
    ui.ExpectYesNoAll("Mám toto písmeno přeskočit?", preskocit ? ui::TAnswer::Yes : ui::TAnswer::No);
    VsunPorMinusZaPorostPosunOznaceni(mn, *c);
    EXPECT_EQ(Pismena(mn).back(), preskocit ? "j" : "i");
    EXPECT_EQ(Pismena(mn)[2], "c");
  }
}

// The sort key of 30 is 30 itself, while 6 and 2 get keys 50 lower, -44 and -48. Ascending order
// of -48, -44, 30 therefore gives 2/6/30.
TEST_F(Mnoziny, SpecialStatusesSortedWithTwoAndSixFirst) {
  TStrom t;
  TZvlStMN* mn = t.por->GetZvlStMn();
  mn->SetNovaZvlStVcetnePrekryvu("30/6/2");
  std::vector<std::int32_t> cisla;
  for (int i = 0; i < mn->GetCount(); ++i) cisla.push_back(CisloZvlStInduktDopredu(*static_cast<TZvlSt*>(mn->Get(i))));
  EXPECT_EQ(cisla, (std::vector<std::int32_t>{30, -44, -48}));
  EXPECT_EQ(static_cast<TZvlSt*>(mn->Get(0))->GetPropertyStringByName("CisloZvlStInduktDopredu"), "30");
  SetridInduktDopredu(*mn);
  EXPECT_EQ(mn->GetZvlStVcetnePrekryvu(), "2/6/30");
  EXPECT_EQ(mn->GetAktualniPrvek(), mn->Get(0));

  TStrom u;
  TZvlStMN* dva = u.por->GetZvlStMn();
  dva->SetNovaZvlStVcetnePrekryvu("2/6");
  TElement* prvni = dva->Get(0);
  // The second status is made current on purpose: sorting a set already in order moves nothing,
  // yet still makes the first element current.
  dva->SetAktualniPrvek(dva->Get(1));
  SetridInduktDopredu(*dva);
  EXPECT_EQ(dva->Get(0), prvni);
  EXPECT_EQ(dva->GetAktualniPrvek(), prvni);
}

TEST_F(Mnoziny, OnlyHandEnteredStatusesStay) {
  TStrom t;
  TZvlStMN* mn = t.por->GetZvlStMn();
  mn->SetNovaZvlStVcetnePrekryvu("7/55/56");
  // Colour marks are kept in each status's tracked-property set, so the sets are made before the
  // one mark is put on 55.
  for (int i = 0; i < mn->GetCount(); ++i) static_cast<TZvlSt*>(mn->Get(i))->VlastnostiMNCreateKdyzNejsou();
  static_cast<TZvlSt*>(mn->Get(1))->SetBarva("ZVL_STATUT", clAqua);
  // Only 55 has the clAqua mark on ZVL_STATUT, so 7 and 56 are removed.
  SmazBileZvlStatuty(*mn);
  EXPECT_EQ(mn->GetZvlStVcetnePrekryvu(), "55");
}

class Slucovani : public Mnoziny {
 protected:
  // Sets the two inputs of the area recomputation: ETAZ_PP is summed into the group's area and
  // weights ZAKM.
  static TEtaz* Etaz(TPorostniSkupina& s, const std::string& znacka, double pp, std::int32_t zakm) {
    TEtaz* e = PridejEtaz(s, znacka);
    NastavR(*e, "ETAZ_PP", pp);
    NastavI(*e, "ZAKM", zakm);
    return e;
  }
};

TEST_F(Slucovani, StoreysOfTheNamedGroupAppendedInReverseAndItsGroupFreed) {
  TStrom t;
  TPorostniSkupina* a = PridejSkupinu(*t.por, "1a");
  TPorostniSkupina* b = PridejSkupinu(*t.por, "1b");
  TEtaz* vlastni = Etaz(*a, "03", 0.5, 7);
  TEtaz* e1 = Etaz(*b, "01", 0.3, 7);
  TEtaz* e2 = Etaz(*b, "02", 0.2, 7);
  // The first name in the list is the target and the last argument switches the recomputation of
  // its area off. Storeys of 1b are taken from the end, so 02 lands before 01, both behind the
  // target's own 03.
  SlucSkupinyDleSeznamu(*t.por->OwnerDilec(), "1a/1b", false);
  TPorostniSkupinaMN* mn = t.por->GetPorostniSkupinaMN();
  ASSERT_EQ(mn->GetCount(), 1);
  EXPECT_EQ(mn->Get(0), a);
  ASSERT_EQ(a->GetEtazMN()->GetCount(), 3);
  EXPECT_EQ(a->GetEtazMN()->Get(0), vlastni);
  EXPECT_EQ(a->GetEtazMN()->Get(1), e2);
  EXPECT_EQ(a->GetEtazMN()->Get(2), e1);
  // The designation is rebuilt from the storey keys in their new order, each with its trailing
  // blank, and the element name follows it.
  EXPECT_EQ(a->GetPSK(), "03 /02 /01 ");
  EXPECT_EQ(a->GetName(), "SKUP 03 /02 /01 ");
  EXPECT_EQ(mn->GetAktualniPrvek(), a);
}

TEST_F(Slucovani, ListIsUsedByTheFirstStandHoldingItsFirstGroup) {
  TStrom t;
  TPorost* druhy = PridejPorost(*t.por->OwnerDilec(), "2");
  TPorostniSkupina* jinde = PridejSkupinu(*t.por, "1b");
  TPorostniSkupina* a = PridejSkupinu(*druhy, "1a");
  TPorostniSkupina* b = PridejSkupinu(*druhy, "1b");
  PridejEtaz(*b, "01");
  PridejEtaz(*jinde, "05");
  // The first stand has 1b but not 1a, so the second stand is used. The name 9 matches no group
  // there and does not stop the merge.
  SlucSkupinyDleSeznamu(*t.por->OwnerDilec(), "1a/1b/9", false);
  EXPECT_EQ(druhy->GetPorostniSkupinaMN()->GetCount(), 1);
  EXPECT_EQ(a->GetEtazMN()->GetCount(), 1);
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 1);   // the first stand lacks 1a: untouched
  // A list naming the target twice leaves it whole.
  SlucSkupinyDleSeznamu(*t.por->OwnerDilec(), "1b/1b", false);
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 1);
  EXPECT_EQ(jinde->GetEtazMN()->GetCount(), 1);
}

TEST_F(Slucovani, AreaIsTheSumOfTheStoreysAndStockingFollows) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  // The starting area differs from the storeys' sum, so the check below shows that 0.6 + 0.4
  // replaces it.
  s->SetPlocha(3.0);
  TEtaz* a = Etaz(*s, "01", 0.6, 8);
  TEtaz* b = Etaz(*s, "02", 0.4, 10);
  PrepoctiPlochuSkupinyZEtazi(*s);
  EXPECT_DOUBLE_EQ(s->GetPlocha(), 1.0);
  EXPECT_EQ(HodI(*a, "ZAKM"), 5);   // 8 × 0.6 = 4.8
  EXPECT_EQ(HodI(*b, "ZAKM"), 4);
  // The storey's ETAZ_PS takes the group's new area, not the storey's own 0.6.
  EXPECT_DOUBLE_EQ(HodR(*a, "ETAZ_PS"), 1.0);
  EXPECT_DOUBLE_EQ(HodR(*s, "Plocha0"), 1.0);
  EXPECT_DOUBLE_EQ(HodR(*s, "Vymera"), 1.0);
}

// Covers a group without storeys and one with two storeys of zero area. Both sum to zero, and then
// neither the area nor ZAKM is overwritten.
TEST_F(Slucovani, GroupWhoseStoreysHaveNoAreaIsLeft) {
  for (const int pocet : {0, 2}) {
    TStrom t;
    TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
    s->SetPlocha(2.5);
    NastavR(*s, "Plocha0", 2.5);
    for (int i = 0; i < pocet; ++i) Etaz(*s, "0" + std::to_string(i + 1), 0.0, 7);
    PrepoctiPlochuSkupinyZEtazi(*s);
    EXPECT_DOUBLE_EQ(s->GetPlocha(), 2.5);
    EXPECT_DOUBLE_EQ(HodR(*s, "Plocha0"), 2.5);
    for (int i = 0; i < pocet; ++i) EXPECT_EQ(HodI(*s->GetIEtaz(i), "ZAKM"), 7);
  }
}

TEST_F(Slucovani, MergeWithRecomputeSumsTheMergedStoreys) {
  TStrom t;
  TPorostniSkupina* a = PridejSkupinu(*t.por, "1a");
  TPorostniSkupina* b = PridejSkupinu(*t.por, "1b");
  Etaz(*a, "01", 0.6, 8);
  Etaz(*b, "02", 0.4, 10);
  SlucSkupinyDleSeznamu(*t.por->OwnerDilec(), "1a/1b", true);
  // The sum 0.6 + 0.4 shows that the area is computed after the storeys have moved; before the
  // merge it would be 0.6.
  EXPECT_DOUBLE_EQ(a->GetPlocha(), 1.0);
}

TEST(ZpusobTisku, TextsBothWays) {
  EXPECT_EQ(ZpusobTiskuZeStr("Tisknout"), TZpusobTisku::tisknout);
  EXPECT_EQ(ZpusobTiskuZeStr("NETISKNOUT"), TZpusobTisku::netisknout);
  EXPECT_EQ(ZpusobTiskuZeStr("podle dat"), TZpusobTisku::podleDat);
  // An unknown text is not refused but read as podleDat.
  EXPECT_EQ(ZpusobTiskuZeStr("cokoli"), TZpusobTisku::podleDat);
  const char* const texty[] = {"tisknout", "netisknout", "podle dat"};
  for (std::uint8_t z = 0; z < 3; ++z) {
    std::string s;
    ZpusobTiskuNaStr(z, s);
    EXPECT_EQ(s, texty[z]);
  }
  // A number outside 0 to 2 leaves the string as it was, so a caller has to give it a value
  // beforehand.
  std::string beze = "beze změny";
  ZpusobTiskuNaStr(3, beze);
  EXPECT_EQ(beze, "beze změny");
}

TEST_F(Mnoziny, SameValueInTheWholeStand) {
  TStrom t;
  std::string v;
  // With nothing to compare the answer is true and v holds this starting text, so true alone does
  // not mean that a value was read.
  EXPECT_TRUE(vPoliVsudeStejnaHodnota(*t.por, "CHKO_KOD", v));
  EXPECT_EQ(v, "prvni hodnPole");
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1");
  auto* bzl = new TBezlesi();
  t.por->GetBezlesiMN()->AddElement(bzl);
  auto* ost = new TOstatni();
  t.por->GetOstatniMN()->AddElement(ost);
  for (TLesniPrvek* e : std::vector<TLesniPrvek*>{s, bzl, ost}) NastavI(*e, "CHKO_KOD", 5);
  EXPECT_TRUE(vPoliVsudeStejnaHodnota(*t.por, "CHKO_KOD", v));
  EXPECT_EQ(v, "5");
  NastavI(*ost, "CHKO_KOD", 7);
  EXPECT_FALSE(vPoliVsudeStejnaHodnota(*t.por, "CHKO_KOD", v));
  // On a mismatch v holds the differing value, here 7, so it stands for the whole stand only when
  // the result is true.
  EXPECT_EQ(v, "7");
}

}  // namespace
}  // namespace dozizi::model::test
