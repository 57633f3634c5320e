// Tests of the stand texts, the main category, the parts of a group's note, short keys and the
// compartment operations that add a first stand or a missing non-forest element.
#include "common/plotlimits.h"
#include "framework/stringlistelement.h"
#include "model/levels/urovne_testutil.h"
#include "support/testfolder.h"

namespace dozizi::model::test {
namespace {

// Checks values that level elements derive from their texts, categories and keys, and two
// compartment operations that create what is missing below them. Values go in through setters or
// by property name and come back through computed getters, so several tests pin the published name
// as well as the result. The creating operations are called repeatedly on one compartment, because
// a later call has to build on what is already there. The non-forest tests use a fixture of their
// own that loads the code ranges first.
TEST_F(TUrovneTest, StandTextJoinedForTheExchangeFiles) {
  TPorost p;
  EXPECT_EQ(p.GetPOR_TEXT_Vse(), "");
  EXPECT_EQ(p.GetPOR_TEXT_1Radek(), "");
  p.GetPOR_TEXT()->Lines = {" r1 ", "r2", "r3", "r4", "r5", "r6", "r7", "r8"};
  EXPECT_EQ(p.GetPropertyStringByName("POR_TEXT_Vse"), "r1 r2 r3@$&r4@$&r5 r6@$&r7 r8");
  EXPECT_EQ(p.GetPropertyStringByName("POR_TEXT_Xml"), "r1 r2 r3@$&r4@$&r5 r6@$&r7 r8");
  EXPECT_EQ(p.GetPOR_TEXT_Vse_BezZavin(), "r1  r2  r3  r4  r5  r6  r7  r8");
  // Unlike the joined forms, the first line comes back with its blanks.
  EXPECT_EQ(p.GetPOR_TEXT_1Radek(), " r1 ");
}

struct TKategorieCase {
  const char* Kategorie;
  bool CesSvyc;
  // In an overlap the first category wins with the flag off. With it on, 31c goes before 31a, yet
  // 31a still goes before 32.
  const char* Hlavni;
  // The letter becomes a third digit, a to c giving 1 to 3, and no letter gives 0: "31b" is 312
  // and "32" is 320. The one-digit "1" has no number.
  const char* Cislo;
};

class TMainCategoryTest : public TUrovneTest, public ::testing::WithParamInterface<TKategorieCase> {};

TEST_P(TMainCategoryTest, MainCategoryAndItsNumber) {
  const TKategorieCase& c = GetParam();
  TLHC lhc;
  lhc.SetPropertyStringByName("VerzeProCesSvyc", c.CesSvyc ? "True" : "False");
  // The stand is taken from this TLHC rather than built alone, so that the flag set above can
  // affect its main category.
  TPorost* p = lhc.PorostVzdy();
  p->GetKategorie1Mn()->SetNovaKategorieVcetnePrekryvu(c.Kategorie);
  EXPECT_EQ(p->GetHlavniKATEGORIE(), c.Hlavni);
  EXPECT_EQ(p->GetPropertyStringByName("CisHlKATEG"), c.Cislo);
}

INSTANTIATE_TEST_SUITE_P(
    Kategorie, TMainCategoryTest,
    ::testing::Values(TKategorieCase{"32", false, "32", "320"}, TKategorieCase{"31b", false, "31b", "312"},
                      TKategorieCase{"1", false, "1", ""}, TKategorieCase{"31a/31c", false, "31a", "311"},
                      TKategorieCase{"31a/31c", true, "31c", "313"}, TKategorieCase{"31a/32", true, "31a", "311"}),
    [](const ::testing::TestParamInfo<TKategorieCase>& info) {
      // Test names must be unique and may not hold a slash; "31a/31c" occurs twice, so the flag
      // adds a suffix.
      std::string n = std::string(info.param.Kategorie) + (info.param.CesSvyc ? "_CesSvyc" : "");
      for (char& ch : n)
        if (ch == '/') ch = '_';
      return "k" + n;
    });

struct TPoznamkaCase {
  const char* Nazev;
  const char* Text;
  // One mark of either kind is enough.
  bool Pritomen;
  const char* Poznamka;
  const char* NMD;
  const char* DTO;
};

class TGroupNoteTest : public TUrovneTest, public ::testing::WithParamInterface<TPoznamkaCase> {};

TEST_P(TGroupNoteTest, NoteSplitsAtTheMarks) {
  const TPoznamkaCase& c = GetParam();
  TPorostniSkupina s;
  s.SetPropertyStringByName("PSK_TEXT", c.Text);
  EXPECT_EQ(s.GetPropertyStringByName("JePritomenNMD_DTO"), c.Pritomen ? "True" : "False");
  // Each part runs from its mark to the next mark or the end, in either order, with blanks kept:
  // "a DTO: b NMD: c" gives "a ", " b " for DTO and " c" for NMD.
  EXPECT_EQ(s.GetPropertyStringByName("Poznamka_Text"), c.Poznamka);
  EXPECT_EQ(s.GetPropertyStringByName("NMD_Text"), c.NMD);
  EXPECT_EQ(s.GetPropertyStringByName("DTO_Text"), c.DTO);
}

INSTANTIATE_TEST_SUITE_P(
    Poznamky, TGroupNoteTest,
    ::testing::Values(TPoznamkaCase{"VseTri", "prvni NMD: druha DTO: treti", true, "prvni ", " druha ", " treti"},
                      TPoznamkaCase{"Opacne", "a DTO: b NMD: c", true, "a ", " c", " b "},
                      TPoznamkaCase{"BezZnacek", "jen text", false, "jen text", "", ""},
                      TPoznamkaCase{"JenDTO", "x DTO:y", true, "x ", "", "y"}),
    [](const ::testing::TestParamInfo<TPoznamkaCase>& info) { return std::string(info.param.Nazev); });

TEST_F(TUrovneTest, ShortKeysOfAGroup) {
  TPorost p;
  p.SetPOR("4");
  TPorostniSkupina* s = PridejSkupinu(p, "1a");
  s->SetPropertyStringByName("PSK_TEXT", "");
  EXPECT_EQ(s->GetPSK(), " 1a");
  EXPECT_EQ(s->GetPropertyStringByName("STP"), "1a");
  EXPECT_EQ(s->GetPropertyStringByName("TYP_POR"), "1");
  // This comes from the owning stand's key, not from the group.
  EXPECT_EQ(s->GetPropertyStringByName("TVL"), "4");
  EXPECT_EQ(s->GetPropertyStringByName("Ozn"), " 1a");
  TPorostniSkupina prazdna;
  EXPECT_EQ(prazdna.GetSTP(), "");
}

TEST_F(TUrovneTest, StoreyTag) {
  TLHC lhc;
  lhc.SetPropertyLongIntByName("LHC_KOD", 501);
  TOddeleni* o = lhc.OddeleniVzdy();
  o->SetODD(7);
  // Drops whatever subcompartments are already there, leaving "a" as the only one.
  o->GetDilecMN()->FreeAll();
  TPorostniSkupina* s = PridejSkupinu(*PridejPorost(*PridejDilec(*o, "a"), "1"), "1a");
  TEtaz* e = PridejEtaz(*s, "2");
  // Reads as 501, _, 7, a, 1, 1a, _, 2: the keys from compartment to group run together without
  // padding.
  EXPECT_EQ(e->GetPropertyStringByName("TAG_NPS"), "501_7a11a_2");
  TEtaz samotna;
  samotna.SetETAZ("1");
  // Without owners the code reads 0 and the middle keys are empty.
  EXPECT_EQ(samotna.GetTAG_NPS(), "0__1");
}

TEST_F(TUrovneTest, FirstStandOfAnEmptyCompartment) {
  TOddeleni o;
  o.NastavNeboVytvorPrvniPorost();
  ASSERT_EQ(o.GetDilecMN()->GetCount(), 1);
  TDilec* d = o.GetIDilec(0);
  EXPECT_EQ(d->GetDIL(), "-");
  EXPECT_EQ(d->GetName(), "DIL -");
  ASSERT_EQ(d->GetPorostMN()->GetCount(), 1);
  EXPECT_EQ(d->GetIPorost(0)->GetPOR(), "-");
  EXPECT_EQ(o.pocetSkupBzlJpOst(), 0);

  // A subcompartment without stands gets one; the first stand and group become current.
  TDilec* b = PridejDilec(o, "b");
  PridejSkupinu(*d->GetIPorost(0), "1");
  PridejSkupinu(*d->GetIPorost(0), "2");
  // Clears the current group, so the next call has to choose it again.
  d->GetIPorost(0)->GetPorostniSkupinaMN()->SetAktualniPrvek(nullptr);
  o.NastavNeboVytvorPrvniPorost();
  EXPECT_EQ(o.GetDilec(), d);
  EXPECT_EQ(b->GetPorostMN()->GetCount(), 1);
  EXPECT_EQ(d->GetIPorost(0)->GetPorostniSkupina(), d->GetIPorost(0)->GetIPorostniSkupina(0));
  // Only the two groups count; the empty stand made in "b" adds nothing.
  EXPECT_EQ(o.pocetSkupBzlJpOst(), 2);
}

class TNonForestTest : public TUrovneTest {
 protected:
  void SetUp() override {
    TUrovneTest::SetUp();
    common::SetPlotLimitsFolder(folder.Path().string());   // no limits file: the default ranges
    // Must follow the folder setting, which decides where the limits are looked for.
    common::NactiMezeKodu();
  }
  void TearDown() override {
    // The limits live outside the fixture, so they are reset before later tests run.
    common::ResetPlotLimits();
    TUrovneTest::TearDown();
  }
  dozizi::test::TTestFolder folder;
};

TEST_F(TNonForestTest, MissingOtherAreaIsAddedOnce) {
  TOddeleni o;
  TPorost* p = PridejPorost(*PridejDilec(o, "a"), "1");
  o.DoplnBezlJinOSTKdyzNeni("a", "1", "950");
  ASSERT_EQ(p->GetOstatniMN()->GetCount(), 1);
  EXPECT_EQ(p->GetIOstatni(0)->GetOST(), 950);
  EXPECT_EQ(p->GetIOstatni(0)->GetName(), "OST 950");
  o.DoplnBezlJinOSTKdyzNeni("a", "1", "950");
  EXPECT_EQ(p->GetOstatniMN()->GetCount(), 1);
  // The code picks the set: 950 went to the other areas, while 150 goes to Bezlesi.
  o.DoplnBezlJinOSTKdyzNeni("a", "1", "150");
  EXPECT_EQ(p->GetBezlesiMN()->GetCount(), 1);
  o.DoplnBezlJinOSTKdyzNeni("a", "1", "1");   // a stand-group number: nothing
  EXPECT_EQ(p->pocetSkupBzlJpOst(), 2);
}

// A subcompartment and stand made because the named ones are missing take the asked keys, so a
// second call finds them instead of making another pair.
TEST_F(TNonForestTest, MissingSubcompartmentAndStandTakeTheirKeys) {
  TOddeleni o;
  PridejDilec(o, "a");
  o.DoplnBezlJinOSTKdyzNeni("c", "2", "550");
  ASSERT_EQ(o.GetDilecMN()->GetCount(), 2);
  TDilec* c = o.GetIDilec(1);
  EXPECT_EQ(c->GetDIL(), "c");
  EXPECT_EQ(c->GetIPorost(0)->GetPOR(), "2");
  o.DoplnBezlJinOSTKdyzNeni("c", "2", "550");
  o.DoplnBezlJinOSTKdyzNeni("c", "2", "560");
  EXPECT_EQ(o.GetDilecMN()->GetCount(), 2);
  ASSERT_EQ(c->GetPorostMN()->GetCount(), 1);
  // 550 and 560 share one set of the same stand; the repeated 550 added nothing.
  EXPECT_EQ(c->GetIPorost(0)->GetJinyPozemekMN()->GetCount(), 2);
}

}  // namespace
}  // namespace dozizi::model::test
