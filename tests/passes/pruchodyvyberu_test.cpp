// The selection passes, the split by district and the conditional edit over real VUZ 98 stores: the
// source is written through the store's own routines, the pass runs with its real questions, and the
// destination is read back through the store.
#include "passes/pruchodyvyberu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/batch/ramec.h"
#include "pruchody_testutil.h"

namespace dozizi::app::pruchodyvyberu_test {

namespace fs = std::filesystem;
using forestunit::TLesniCelek;
using model::TOddeleni;
using stores::vuz::TOvr98;
using stores::vuz::TVcetneBarev;
using TPruchodyTest = test_pruchody::TPruchodyTest;
using test_pruchody::TOddeleniVzoru;
using test_pruchody::kOtazkaZdrojeV;
using test_pruchody::kOtazkaCileV;

// The selection, district split and conditional edit passes are checked here by comparing group
// keys such as "1/a/2/2b" before and after a run. Dialog classes and text rules are tested
// directly, without a store. The pass tests write a source into FZdroj, script the expected
// questions and messages, and read the result from FCil or, for the split, from the folders beside
// the source. A refused input must leave no trace: no folder question, no destination folder.
class PruchodyVyberu : public TPruchodyTest {};

// Districts 11, 12 and 13 cut across compartments: compartment 1 has a stand in each. Stand 2/a/3
// has no group and appears in the listings as "2/a/3/-"; several tests depend on what happens to
// it.
const std::vector<TOddeleniVzoru> kTriReviry = {
    {1, {{"a", "1", "11", {"1a"}}, {"a", "2", "12", {"2a", "2b"}}, {"b", "1", "13", {"1a"}}}},
    {2, {{"a", "1", "12", {"1a"}}, {"a", "3", "11", {}}}},
    {3, {{"c", "1", "13", {"1a"}}}},
};

// --- the criteria dialog

TEST_F(PruchodyVyberu, CriteriaDialogHas24TextsStartingAsAnyAndHandsThemOnAsTyped) {
  TS_UrOkr f;
  ASSERT_EQ(f.Texty.size(), 24u);
  std::set<std::string> ovladace;
  int textu = 0;
  for (const TKriteriumDialogu& k : KriteriaDialogu()) {
    // The set would shrink if two criteria shared a control, while textu counts only the criteria
    // that carry a text.
    ovladace.insert(k.Ovladac);
    if (k.Text) ++textu;
  }
  EXPECT_EQ(textu, 24);
  EXPECT_EQ(ovladace.size(), KriteriaDialogu().size()) << "every control once";
  for (const std::string& t : f.Texty) EXPECT_EQ(t, "*");

  f.FormShow();
  // Showing the form leaves it unconfirmed; OK sets vybrano and Cancel clears it again, even after
  // an earlier OK.
  EXPECT_FALSE(f.vybrano);
  // The blanks around and between the numbers must survive into Kriteria, which does no trimming.
  f.Text("Ed_KU_REVIR") = " 1 2 ";
  f.Text("CombMajitele3ha") = "Nad 3 ha";
  f.Text("Ed_org_UR3") = "U 7";
  f.Text("Ed_Zona") = "A";
  f.ChVybiratEVL_PO_Zvlst55_56 = true;
  f.OKBtnClick();
  EXPECT_TRUE(f.vybrano);
  const model::batch::TKriteriaVyberu k = f.Kriteria();
  EXPECT_EQ(k.KURevir, " 1 2 ");
  EXPECT_EQ(k.Majitele3ha, "Nad 3 ha");
  EXPECT_EQ(k.OrgUroven3, "U 7");
  EXPECT_EQ(k.Zona, "A");
  // A field nobody typed into still hands on "*".
  EXPECT_EQ(k.OrgUroven2, "*");
  EXPECT_TRUE(k.EVL_PO_Zvlst55_56);
  // An unknown control name throws instead of silently creating a text that no criterion would
  // read.
  EXPECT_THROW(f.Text("Ed_Neni"), std::out_of_range);
  f.CancelBtnClick();
  EXPECT_FALSE(f.vybrano);
}

TEST_F(PruchodyVyberu, ClassDialogClosedAtOnceSelectsTheFirstChoice) {
  TFSPTirbekVyb f;
  EXPECT_EQ(f.Polozky.size(), 4u);
  EXPECT_EQ(f.Polozky[0], "Třída I. Navýšený podíl od 5 do15 %");
  // Volba counts from 1 while ItemIndex counts from 0, and an index of -1, nothing selected, also
  // gives 1.
  EXPECT_EQ(f.Volba(), 1);
  for (int i = 0; i < 4; ++i) {
    f.ItemIndex = i;
    EXPECT_EQ(f.Volba(), i + 1);
  }
  f.ItemIndex = -1;
  EXPECT_EQ(f.Volba(), 1);
  // Swaps the captions for the species wording; index 3 is the fourth and last choice.
  f.PrepisNaDreviny();
  EXPECT_EQ(f.Polozky[3], "vyber jen listnáče");
}

// --- the selections

TEST_F(PruchodyVyberu, AllCriteriaAnyCopyEveryCompartmentWithoutTheEmptyStands) {
  Sklad(FZdroj, kTriReviry);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  fs::create_directories(FCil);
  // A fresh dialog has "*" in all its texts, so its criteria restrict nothing.
  const TVysledekPruchodu v = ProvedVyberyKriterii(FCelek, TS_UrOkr().Kriteria(), nullptr);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_TRUE(ui.AllAnswered());
  std::multiset<std::string> cekano = Obsah(FZdroj);
  cekano.erase("2/a/3/-");   // the stand without any group goes
  EXPECT_EQ(Obsah(FCil), cekano);
  // Compartment 2 loses stand a/3 but still has a/1, so all three compartments are saved.
  EXPECT_EQ(v.Ulozeno, 3);
}

TEST_F(PruchodyVyberu, DistrictCriterionWithBlanksInsideIsPassedAsTyped) {
  // Without a table of districts by cadastre, the criterion " 1 2" is active (tested without blanks)
  // and refused before anything is opened; "  " is not active and the pass runs.
  Sklad(FZdroj, kTriReviry);
  {
    // Nothing is scripted, because the refusal has to come before the first folder question.
    test::TScriptedUi ui;
    model::batch::TKriteriaVyberu k;
    k.KURevir = " 1 2";
    const TVysledekPruchodu v = ProvedVyberyKriterii(FCelek, k, nullptr);
    EXPECT_FALSE(v.Uspech);
    EXPECT_NE(v.Duvod.find("REVIR"), std::string::npos) << v.Duvod;
    EXPECT_TRUE(ui.AllAnswered());
  }
  // The destination was not created by the test, so its absence shows that the refused pass did
  // not make it either.
  EXPECT_FALSE(fs::exists(FCil));
}

TEST_F(PruchodyVyberu, OwnersCriterionReadsTheSourceTwice) {
  Sklad(FZdroj, kTriReviry);
  const forestunit::TRutinyOddeleniDB98 puvodni = forestunit::RutinyOddeleniDB98();
  // Static, so that the lambda below can count without capturing anything.
  static int cteni;
  // A static keeps its value when the test is repeated in one process, so it is reset by hand.
  cteni = 0;
  forestunit::RutinyOddeleniDB98().NactiOddeleni_DB98 = [](TOvr98& m, TVcetneBarev b) {
    ++cteni;
    return stores::vuz::NactiOddeleni_DB98(m, b);
  };
  // Restores the store's routines on every way out, including an early return from ASSERT_TRUE.
  struct TZpet {
    forestunit::TRutinyOddeleniDB98 r;
    ~TZpet() { forestunit::RutinyOddeleniDB98() = r; }
  } zpet{puvodni};
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  model::batch::TKriteriaVyberu k;
  k.Majitele3ha = "Pod 3 ha";
  const TVysledekPruchodu v = ProvedVyberyKriterii(FCelek, k, nullptr);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  // Three compartments read twice: once to add up the owners' areas, once for the selection
  // itself.
  EXPECT_EQ(cteni, 6);
  bool soucet = false;
  // The status text of the summing round, with the number of compartments it went through.
  for (const std::string& s : ui.Statuses()) soucet = soucet || s == "Výpočet ploch majitelů. Oddělení: 3";
  EXPECT_TRUE(soucet);
}

TEST_F(PruchodyVyberu, DistrictSplitGivesOneStoreBesideTheSourcePerDistrict) {
  Sklad(FZdroj, kTriReviry);
  // Remembered after the source is written and just before the split, which has to leave both
  // settings as it found them.
  const std::string data = Ini("DATA"), manager = Ini("MANAGER");
  test::TScriptedUi ui;
  // Only the source is asked for; the destinations follow from its parent folder and the district
  // names.
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string());
  const TVysledekRozeberu v = RozeberPoRevirech(FCelek);
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(v.Reviry, (std::vector<std::string>{"11", "12", "13"}));
  EXPECT_TRUE(v.Prejmenovane.empty());
  const fs::path les = FProgram / "LES";
  // Stand 2/a/3 also lies in district 11, but having no group it does not reach the district's
  // store.
  EXPECT_EQ(Obsah(les / "rev_11"), (std::multiset<std::string>{"1/a/1/1a"}));
  // One district can gather stands from several compartments, here 1 and 2, and each stand keeps
  // its compartment number.
  EXPECT_EQ(Obsah(les / "rev_12"), (std::multiset<std::string>{"1/a/2/2a", "1/a/2/2b", "2/a/1/1a"}));
  EXPECT_EQ(Obsah(les / "rev_13"), (std::multiset<std::string>{"1/b/1/1a", "3/c/1/1a"}));
  EXPECT_TRUE(Obsah(FZdroj).count("2/a/3/-")) << "the source is left as it was";
  EXPECT_EQ(Ini("DATA"), data);
  EXPECT_EQ(Ini("MANAGER"), manager);
}

TEST_F(PruchodyVyberu, DistrictNamesThatWouldLeaveTheParentAreMadeSafe) {
  EXPECT_EQ(JmenoSkladuReviru("R1"), "rev_R1");
  // Both kinds of slash become underscores while dots stay. The dots do no harm behind the prefix:
  // "rev_.." is an ordinary name, not a step up.
  EXPECT_EQ(JmenoSkladuReviru("a/../b"), "rev_a_.._b");
  EXPECT_EQ(JmenoSkladuReviru("..\\x"), "rev_.._x");
  EXPECT_EQ(JmenoSkladuReviru(".."), "rev_..");

  // Whatever the text, the folder is one name directly inside the parent.
  const fs::path rodic = FProgram / "LES";
  for (const std::string revir : {"a/../b", "..", ".", "/abs", "x\\..\\..", "c:d", "a\nb"}) {
    const fs::path p = rodic / JmenoSkladuReviru(revir);
    EXPECT_EQ(p.parent_path(), rodic) << revir;
    // The first check catches a separator left in the name, this one a ".." that would only take
    // effect once the path is normalised.
    EXPECT_EQ(p.lexically_normal().parent_path(), rodic) << revir;
  }
}

// --- the conditional edit

TEST_F(PruchodyVyberu, ConditionTextsAreJudgedOnceForBoardAndPass) {
  // The first text is the condition and the fourth the text to replace. A text to replace selects
  // replacement, even with an empty replacement, but is refused when it is only blanks or when a
  // condition is filled in too. With no text to replace the case is a condition; all texts empty
  // is accepted, a blank second text beside "HS=1" is not.
  struct TPripad {
    TTextyPodminky t;
    TDruhUpravy druh;
    const char* text;
  } pripady[] = {
      {{"", "", "", "abc", "x"}, TDruhUpravy::Nahrazeni, ""},
      {{"", "", "", " a ", ""}, TDruhUpravy::Nahrazeni, ""},
      {{"HS=1", "", "", "abc", "x"}, TDruhUpravy::Odmitnuto, kNahrazeniSRameckem},
      {{"", "", "", "   ", "x"}, TDruhUpravy::Odmitnuto, kNahrazovanyJenMezery},
      {{"HS=1", "ZAKM", "7", "", ""}, TDruhUpravy::Podminka, ""},
      {{"", "", "", "", ""}, TDruhUpravy::Podminka, ""},
      {{"HS=1", " ", "7", "", ""}, TDruhUpravy::Odmitnuto, kNevyplnenyUdaje},
  };
  for (const TPripad& p : pripady) {
    const TPosouzeniPodminky v = PosudTextyPodminky(p.t);
    EXPECT_EQ(v.Druh, p.druh) << "'" << p.t.Nahrazovany << "' " << p.t.Podminka;
    EXPECT_EQ(v.Text, p.text);
  }
}

TEST_F(PruchodyVyberu, TextOfBlanksToReplaceIsRefusedAndNothingChanges) {
  Sklad(FZdroj, kTriReviry);
  // Taken before the pass so that the source can be compared as a whole afterwards.
  const std::multiset<std::string> pred = Obsah(FZdroj);
  test::TScriptedUi ui;
  // The message is the only dialog scripted: the texts are judged before any folder is asked for.
  ui.ExpectMessage(kNahrazovanyJenMezery);
  const TVysledekPruchodu v = ProvedUpravyPodlePodminky(FCelek, {"", "", "", "  ", "x"});
  EXPECT_FALSE(v.Uspech);
  EXPECT_EQ(v.Duvod, kNahrazovanyJenMezery);
  EXPECT_TRUE(ui.AllAnswered());
  EXPECT_EQ(Obsah(FZdroj), pred);
  EXPECT_FALSE(fs::exists(FCil));
}

}  // namespace dozizi::app::pruchodyvyberu_test

namespace dozizi::app::pruchodyvyberu_test {

TEST_F(PruchodyVyberu, TextToReplaceIsReplacedAsTypedInEveryStandText) {
  // Stand 1 has the text twice, once as a word and once as the start of "lesa"; stand 2 lacks it
  // and must come through unchanged.
  Sklad(FZdroj, {{1, {{"a", "1", "11", {"1a"}}, {"a", "2", "11", {"1a"}}}}}, [](TOddeleni&, model::TPorost& p) {
    p.SetPropertyStringByName("POR_TEXT_Vse", p.GetPOR() == "1" ? "stary les u lesa" : "bez shody");
  });
  fs::create_directories(FCil);
  test::TScriptedUi ui;
  ui.ExpectFolder(kOtazkaZdrojeV, FZdroj.string()).ExpectFolder(kOtazkaCileV, FCil.string());
  // The leading blanks belong to the texts. " les" matches in " les" and " lesa", giving "stary
  // bor u bora", so every occurrence is replaced and part of a word counts.
  const TVysledekPruchodu v = ProvedUpravyPodlePodminky(FCelek, {"", "", "", " les", " bor"});
  ASSERT_TRUE(v.Uspech) << v.Duvod;
  std::set<std::string> texty;
  ProOddeleni(FCil, [&](TOddeleni& o) {
    model::batch::ProPorosty(o, [&](model::TPorost& p) { texty.insert(p.GetPropertyStringByName("POR_TEXT_Vse")); });
  });
  EXPECT_EQ(texty, (std::set<std::string>{"stary bor u bora", "bez shody"}));
}

}  // namespace dozizi::app::pruchodyvyberu_test
