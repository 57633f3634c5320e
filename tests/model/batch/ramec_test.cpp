// ramec_test.cpp — the walks over one compartment, the guard, criteria, the questions and the passes'
// calling lists.
#include "model/batch/ramec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "common/dotazf1.h"
#include "common/texthelpers.h"
#include "model/batch/batch_testutil.h"
#include "platform/ui/interaction.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using namespace batch;

// An answer given "for all" outlives the compartment and the question it was given for, so the
// fixture drops stored answers on both sides of every test. Otherwise a yes left by one test would
// answer a question that the next test has scripted, and that scripted answer would stay unused.
class Ramec : public TUrovneTest {
 protected:
  void SetUp() override {
    TUrovneTest::SetUp();
    common::ForgetAnswersForAll();
  }
  // The answers are dropped before the base class tears down, the reverse of the order in SetUp.
  void TearDown() override {
    common::ForgetAnswersForAll();
    TUrovneTest::TearDown();
  }
};

// The compartment is created directly in its set and never gets a subcompartment, so each step has
// nothing to walk over.
TEST_F(Ramec, CompartmentWithoutSubcompartmentsIsUnchangedByEveryOperation) {
  TLHC lhc;
  lhc.GetOddeleniMN()->SetNovyPrvekVzdy("3");
  TOddeleni* o = lhc.GetOddeleniMN()->GetAktualni();
  o->SetODD(3);
  dozizi::test::TScriptedUi ui;
  // Runs every row of the table, whatever its pass. The absence of an exception is not enough: the
  // walks turn an ordinary exception into a message, so the message list is checked as well.
  for (const TKrok& k : Kroky()) EXPECT_NO_THROW(SpustKrok(*o, k)) << k.Operace;
  EXPECT_EQ(o->GetDilecMN()->GetCount(), 0);
  EXPECT_FALSE(o->GetBylEditovan());
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(Ramec, WalkLeavesAnEmptyNonForestSetAndChangesNothingElse) {
  TStrom t;
  TPorostniSkupina* s = PridejSkupinu(*t.por, "1a");
  s->SetPlocha(1.25);
  // MnozinaKdyzJe gives null while the set does not exist. Asking before and after the walk shows
  // that the walk itself creates the set, and the count of 0 shows that it puts nothing in it.
  ASSERT_EQ(t.por->MnozinaKdyzJe(TSlotMN::Bezlesi), nullptr);
  std::vector<std::string> navstiveno;
  ProPlosnePrvky(*t.odd, [&](TLesniPlosnyPrvek& p) { navstiveno.push_back(p.GetName()); });
  EXPECT_EQ(navstiveno, std::vector<std::string>{s->GetName()});
  ASSERT_NE(t.por->MnozinaKdyzJe(TSlotMN::Bezlesi), nullptr);
  EXPECT_EQ(t.por->GetBezlesiMN()->GetCount(), 0);
  EXPECT_DOUBLE_EQ(s->GetPlocha(), 1.25);
  EXPECT_FALSE(s->GetBylEditovan());
}

TEST_F(Ramec, OrdinaryWalkSkipsAddedElementsAndNeverReadsPastTheCurrentCount) {
  TStrom t;
  for (const char* k : {"1", "2", "3", "4"}) PridejSkupinu(*t.por, k);
  // Adding during the walk: the added groups are not visited.
  int navstev = 0;
  // Four groups at the start give four visits, although each visit appends one. The set ends with
  // 8 groups, which the second walk starts from.
  ProSkupiny(*t.odd, [&](TPorostniSkupina&) {
    ++navstev;
    PridejSkupinu(*t.por, "9" + std::to_string(navstev));
  });
  EXPECT_EQ(navstev, 4);
  // Freeing during the walk: the loop stops at the current count.
  navstev = 0;
  // The current count is checked before each visit as well. Index 0 leaves 6 groups, index 1
  // leaves 4, index 2 leaves 2, and index 3 is then past the end, so the walk stops after three
  // visits.
  ProSkupiny(*t.odd, [&](TPorostniSkupina&) {
    ++navstev;
    TPorostniSkupinaMN* mn = t.por->GetPorostniSkupinaMN();
    mn->FreeElementIndex(mn->GetCount() - 1);
    // The count is read again because the previous call has just shortened the set.
    mn->FreeElementIndex(mn->GetCount() - 1);
  });
  EXPECT_EQ(navstev, 3);   // 8 groups; each visit frees two from the end
  EXPECT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 2);
}

TEST_F(Ramec, KeepOnlyWalkFreesAndKeepsTheIndex) {
  TStrom t;
  for (const char* k : {"1", "2", "3", "4", "5"}) PridejSkupinu(*t.por, k);
  // The predicate names what goes: true frees the element, false keeps it. After a removal the
  // next element slides into the same index, so the index must not advance. If it did, freeing "1"
  // would skip "2", freeing "3" would skip "4", and both "2" and "4" would be left.
  PonechJen(t.por->GetPorostniSkupinaMN(), [](framework::TElement& e) {
    return common::BezMezer(static_cast<TPorostniSkupina&>(e).GetPSK()) != "4";   // neighbours dropped in a row
  });
  ASSERT_EQ(t.por->GetPorostniSkupinaMN()->GetCount(), 1);
  EXPECT_EQ(common::BezMezer(t.por->GetIPorostniSkupina(0)->GetPSK()), "4");
  EXPECT_EQ(t.por->GetSmazanyPorostniSkupinaMN()->GetCount(), 0);   // freed, not moved to the deleted twin
}

TEST_F(Ramec, ProblemOfOneElementIsShownWithItsDesignationAndTheWalkGoesOn) {
  TStromSCiselniky t;
  TEtaz* a = t.Etaz("1", "01");
  TEtaz* b = t.Etaz("2", "01");
  dozizi::test::TScriptedUi ui;
  std::vector<TEtaz*> navstiveno;
  // The exception is caught around each single element, not around the whole walk. That is why the
  // storey of the second group is still visited and nothing reaches the caller.
  EXPECT_NO_THROW(ProEtaze(*t.odd, [&](TEtaz& e) {
    navstiveno.push_back(&e);
    if (&e == a) throw std::runtime_error("rozbito");
  }));
  EXPECT_EQ(navstiveno, (std::vector<TEtaz*>{a, b}));
  ASSERT_EQ(ui.Messages().size(), 1u);
  // The text is the element's full designation, one blank, then the text of the exception.
  EXPECT_EQ(ui.Messages()[0], a->GetCeleOznaceni() + " rozbito");
}

// Below the storeys too, a problem is shown with the element of the level whose callback met it (an
// exception of no standard type as an unknown error), and the walk goes on with that level's next one.
TEST_F(Ramec, ProblemIsShownWithTheElementOfItsOwnLevelInEveryWalk) {
  TStromSCiselniky t;
  TEtaz* a = t.Etaz("1", "01");
  TEtaz* b = t.Etaz("2", "01");
  TDrevina* da = PridejDrevinu(*a, "SM");
  TDrevina* db = PridejDrevinu(*b, "BK");
  // One row per walk: how to run it, the element whose callback fails, the one expected next (null
  // if none) and the whole expected message.
  struct TPripad {
    const char* Pruchod;
    // Wraps each walk, whose callback takes its own element type, so that one test body taking the
    // common base TElement can drive them all.
    std::function<void(const std::function<void(framework::TElement&)>&)> Projdi;
    framework::TElement* Vadny;
    framework::TElement* Dalsi;
    std::string Zprava;
  };
  // The ProPrvky row walks only the species set of the second storey. Its failing element is the
  // only one there, hence no next element.
  const TPripad pripady[] = {
      {"ProDreviny", [&](const auto& f) { ProDreviny(*t.odd, [&](TDrevina& d) { f(d); }); }, da, db,
       da->GetCeleOznaceni() + " rozbito"},
      {"ProSkupiny", [&](const auto& f) { ProSkupiny(*t.odd, [&](TPorostniSkupina& s) { f(s); }); },
       a->OwnerPorostniSkupina(), b->OwnerPorostniSkupina(), a->OwnerPorostniSkupina()->GetCeleOznaceni() + " neznámá chyba"},
      {"ProPrvky", [&](const auto& f) { ProPrvky(b->GetDrevinaMN(), f); }, db, nullptr, db->GetCeleOznaceni() + " rozbito"},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Pruchod);
    dozizi::test::TScriptedUi ui;
    std::vector<framework::TElement*> navstiveno;
    EXPECT_NO_THROW(c.Projdi([&](framework::TElement& e) {
      navstiveno.push_back(&e);
      if (&e != c.Vadny) return;
      // The expected message selects what is thrown. Rows ending in "rozbito" throw a standard
      // exception whose text is shown, while the ProSkupiny row throws an int, which carries no
      // text and so appears as "neznámá chyba".
      if (c.Zprava.ends_with("rozbito")) throw std::runtime_error("rozbito");
      throw 7;
    }));
    // Comparing the whole list proves the order too, and that the failing element is neither
    // skipped nor tried twice.
    std::vector<framework::TElement*> cekane{c.Vadny};
    if (c.Dalsi) cekane.push_back(c.Dalsi);
    EXPECT_EQ(navstiveno, cekane);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], c.Zprava);
  }
}

// A stop met on an element (Stop pressed, a question answered "ukončit" or refused) is no problem of
// that element: it ends the walk at once, nested walks and the guard alike, and reaches the caller once,
// with no box shown for it and no further element visited.
TEST_F(Ramec, AStopEndsTheWalkAndReachesTheCallerOnceWithoutABox) {
  TStromSCiselniky t;
  TEtaz* a = t.Etaz("1", "01");
  TEtaz* b = t.Etaz("2", "01");
  PridejDrevinu(*a, "SM");
  PridejDrevinu(*a, "BK");
  PridejDrevinu(*b, "JD");
  struct TPripad {
    const char* Pruchod;
    std::function<void(const std::function<void(framework::TElement&)>&)> Projdi;
  };
  // Three species in two storeys give the walk over species something to go on to, both within a
  // storey and in the next one. The Bezpecne row puts such a walk inside the guard, so the stop
  // has to pass through both.
  const TPripad pripady[] = {
      {"ProDreviny", [&](const auto& f) { ProDreviny(*t.odd, [&](TDrevina& d) { f(d); }); }},
      {"ProEtaze", [&](const auto& f) { ProEtaze(*t.odd, [&](TEtaz& e) { f(e); }); }},
      {"ProPorosty", [&](const auto& f) { ProPorosty(*t.odd, [&](TPorost& p) { f(p); }); }},
      {"ProPrvky", [&](const auto& f) { ProPrvky(a->GetDrevinaMN(), f); }},
      {"Bezpecne", [&](const auto& f) { Bezpecne(*t.odd, [&] { ProDreviny(*t.odd, [&](TDrevina& d) { f(d); }); }); }},
  };
  for (const TPripad& c : pripady) {
    SCOPED_TRACE(c.Pruchod);
    dozizi::test::TScriptedUi ui;
    int navstiveno = 0, zastaveno = 0;
    // A plain try block instead of EXPECT_THROW lets the test count the visits and compare the
    // text, which must arrive unchanged.
    try {
      c.Projdi([&](framework::TElement&) {
        ++navstiveno;
        // This type is what separates a stop from a problem. The same callback throwing a
        // runtime_error would produce a box and the walk would continue.
        throw ui::EPrikazPrerusen("Příkaz byl zastaven uživatelem.");
      });
    } catch (const ui::EPrikazPrerusen& e) {
      ++zastaveno;
      EXPECT_EQ(std::string(e.what()), "Příkaz byl zastaven uživatelem.");
    }
    EXPECT_EQ(zastaveno, 1);
    EXPECT_EQ(navstiveno, 1);
    // The part after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front();
  }
}

// Blanks around the asterisk do not matter, but it must be the only other character: a second
// asterisk or a digit beside it makes the result false.
TEST_F(Ramec, CriterionOfBlanksAndAnAsteriskSelectsNothing) {
  EXPECT_TRUE(KriteriumVse(" * "));
  EXPECT_TRUE(KriteriumVse("*"));
  EXPECT_FALSE(KriteriumVse(""));
  EXPECT_FALSE(KriteriumVse("**"));
  EXPECT_FALSE(KriteriumVse("1*"));
}

TEST_F(Ramec, AnswerForAllHoldsInLaterCompartmentsAndPasses) {
  TStromSCiselniky t;
  TEtaz* a = t.Etaz("1", "01");
  TStromSCiselniky druhy;
  TEtaz* b = druhy.Etaz("1", "01");
  dozizi::test::TScriptedUi ui;
  // Two answers are scripted for four calls. The plain No settles one question only, so the second
  // call asks again. YesToAll is then stored, and the last two calls, made with the same key,
  // return true without asking, even for an element of another compartment.
  ui.ExpectYesNoAll("Změnit?", ui::TAnswer::No).ExpectYesNoAll("Změnit?", ui::TAnswer::YesToAll);
  EXPECT_FALSE(Dotaz("test.Ramec", *a, "Změnit?"));
  EXPECT_TRUE(Dotaz("test.Ramec", *a, "Změnit?"));
  // No more questions: a later compartment and a later pass take the stored answer.
  EXPECT_TRUE(Dotaz("test.Ramec", *b, "Změnit?"));
  EXPECT_TRUE(Dotaz("test.Ramec", *a, "Změnit?"));
  EXPECT_TRUE(ui.AllAnswered());
}

TEST_F(Ramec, RepairPassListHas87NumberedStepsInOrderWithTheirFlags) {
  const std::vector<TKrok> kroky = KrokyPruchodu(TPruchod::Oprava);
  std::set<int> cisla;
  int predchozi = 0;
  for (const TKrok& k : kroky) {
    // Equal numbers are allowed because one step may take several rows. As numbers may not fall
    // and start from 0, rows numbered 0 can stand only before step 1.
    EXPECT_GE(k.Poradi, predchozi) << k.Titulek;
    predchozi = k.Poradi;
    if (k.Poradi > 0) cisla.insert(k.Poradi);
    // Every ticked step has its caption; the unconditional ones have none.
    EXPECT_EQ(k.Druh == TDruhKroku::Vzdy, std::string(k.Titulek).empty()) << k.Operace;
  }
  // Together with the smallest value 1 and the largest 87, a count of 87 different numbers proves
  // that none is left out.
  EXPECT_EQ(cisla.size(), 87u);
  EXPECT_EQ(*cisla.begin(), 1);
  EXPECT_EQ(*cisla.rbegin(), 87);
  // Every flag 0..85 belongs to a box; a flag is shared only by the two steps of "Doplň barvy dle
  // M_Z_Zasob" (17 and 84), and by rows of one step.
  std::map<int, std::set<int>> krokyPriznaku;
  // Sets of step numbers are collected, not rows, so several rows of one step with the same flag
  // count once.
  for (const TKrok& k : kroky)
    if (k.Druh != TDruhKroku::Vzdy) krokyPriznaku[k.Priznak].insert(k.Poradi);
  EXPECT_EQ(krokyPriznaku.size(), 87u);
  EXPECT_EQ(krokyPriznaku.begin()->first, 0);
  EXPECT_EQ(krokyPriznaku.rbegin()->first, kPriznakSnizeniZakmeneni);
  for (const auto& [priznak, poradi] : krokyPriznaku)
    EXPECT_EQ(poradi.size(), priznak == 23 ? 2u : 1u) << priznak;
  EXPECT_EQ(krokyPriznaku[23], (std::set<int>{17, 84}));
  EXPECT_STREQ(kroky.front().Operace, "SmazID_TOaID_TV");
  EXPECT_STREQ(kroky.back().Titulek, "Přejmenuj dílce dle porostů");
}

TEST_F(Ramec, StepsOfThePassItselfAreOnlyWhereThePassOwnsThem) {
  std::set<int> vlastni;
  for (const TKrok& k : KrokyPruchodu(TPruchod::Oprava))
    if (k.Druh == TDruhKroku::KrokPruchodu) vlastni.insert(k.Poradi);
  // The whole set is compared, so a step that gains or loses the kind KrokPruchodu fails the test.
  // Renumbering the steps means changing this list too.
  EXPECT_EQ(vlastni, (std::set<int>{34, 46, 47, 48, 49, 50, 51, 52, 65, 68, 83}));
}

TEST_F(Ramec, StockingCutIsAChosenStepWithItsWarning) {
  int nalezeno = 0;
  // Searches the table of all passes, so the count of 1 also shows that no other pass has a second
  // row for this operation.
  for (const TKrok& k : Kroky())
    if (std::string(k.Operace) == "SnizZakmProBruxu") {
      ++nalezeno;
      EXPECT_EQ(k.Pruchod, TPruchod::Oprava);
      EXPECT_EQ(k.Druh, TDruhKroku::Zaskrtnuto);
      EXPECT_STREQ(k.Varovani, "BACHA BACHA snižejeme zakmenění a zásoby");
    }
  EXPECT_EQ(nalezeno, 1);
  for (const TKrok& k : KrokyPruchodu(TPruchod::NacteniPloch)) EXPECT_STRNE(k.Operace, "SnizZakmProBruxu");
}

TEST_F(Ramec, AreaLoadWithRepairsHasItsOwnOrderAndTexts) {
  // Flag and operation are kept together because neither need be unique. Flag 14, for example,
  // stands for both DoplnKubikyDoProbirek and DopTVvsude, whose order matters here.
  std::vector<std::pair<int, std::string>> poradi;   // (flag, operation) in the order run
  std::map<int, std::string> texty;
  for (const TKrok& k : KrokyOpravSNactenim()) {
    poradi.emplace_back(k.Priznak, k.Operace);
    // Rows with a negative flag have no text recorded. A null text is replaced by a marker, since
    // a std::string must not be built from a null pointer. If rows share a flag, the last one's
    // text stays.
    if (k.Priznak >= 0) texty[k.Priznak] = k.TextPrubehu ? k.TextPrubehu : "<none>";
  }
  // Returns the index of the pair, or the size of the list if it is not there.
  const auto pozice = [&](int priznak, const std::string& operace) {
    return std::find(poradi.begin(), poradi.end(), std::make_pair(priznak, operace)) - poradi.begin();
  };
  EXPECT_LT(pozice(38, "NavrhniProbirkyDeduktivnichBezTezby"), pozice(14, "DoplnKubikyDoProbirek"));
  EXPECT_LT(pozice(14, "DoplnKubikyDoProbirek"), pozice(14, "DopTVvsude"));
  EXPECT_LT(pozice(64, "prepoctiETAZ_PPzPSK_PdleZUR"), pozice(78, "OpravBonity"));
  // The tally follows step 41 at once.
  EXPECT_EQ(pozice(-1, "Odkorneni"), pozice(15, "doplnPlochyProbirek") + 1);
  // Flag 23 belongs to two steps of the repair pass, but this list runs its operation once.
  EXPECT_EQ(std::count(poradi.begin(), poradi.end(), std::make_pair(23, std::string("DoplnPodleZjistZasob"))), 1);
  // A position equal to the size means not found: the stocking cut is not part of this list.
  EXPECT_EQ(pozice(kPriznakSnizeniZakmeneni, "SnizZakmProBruxu"), static_cast<long>(poradi.size()));
  EXPECT_EQ(texty[80], "Doplňuju OchrPrirJenBzlJineOst oddělení ");
  EXPECT_EQ(texty[20], "Mažu kubíky probirky nad 40 let. Oddělení ");
  EXPECT_EQ(texty[39], "Doplňuju MZD ");
  // Reading a missing key from the map would give an empty text, so the marker proves that the row
  // exists and has no progress text.
  EXPECT_EQ(texty[40], "<none>");
  EXPECT_EQ(texty[16], "Upravuji odkornenna data , oddělení ");
}

TEST_F(Ramec, OperationsOfTheTableThatExistAreFoundByName) {
  for (const std::string& jmeno : JmenaOperaci()) EXPECT_TRUE(OperaceExistuje(jmeno)) << jmeno;
  EXPECT_FALSE(OperaceExistuje("NicTakovehoNeni"));
  // Every operation built is called by a pass of the table, or only by passes and operations outside it.
  const std::set<std::string> mimoTabulku = {
      "DoplnMZDKdeNeni", "VyberMzdHsLTADoplndoMZDHospSoubMN", "prepoctiPodil_ET_parcPl_ZakmNaPS_ET",
      "prepoctiPodil_ET_parcPl_ZAS_CEL_NaPS_ET", "NastavBarvynaMenitVse", "NastavZdaMenitPodleBarev",
      "DoplnPocitaneZakmeneniIntVsude", "SrovnejDR_ZAS_HAaN_ObjemHaTVDreviny", "SmazVsechnyZasahy", "ZrusZalesneniATezby",
      "DoplnZpZdPodleBarev", "DoplnMZDSpecialne", "UpravHSdleZUDWin", "OdkorniPokudJePrikornnene", "UberProbirky",
      "SmazEtazeKdeNejsouKubikyTezby", "smazprazdneZalesneni", "OpravTVDreviny", "DoplnOchrPrirText",
      "SmazNulyVNasOchrPrir", "SmazZruseneStatutyOchPrir"};
  std::set<std::string> volane;
  for (const TKrok& k : Kroky()) volane.insert(k.Operace);
  // Each name must occur in at least one of the two sets. A newly built operation therefore fails
  // here until a row of the table calls it or it is added to the exceptions above.
  for (const std::string& jmeno : JmenaOperaci()) EXPECT_NE(volane.count(jmeno) + mimoTabulku.count(jmeno), 0u) << jmeno;
}

TEST_F(Ramec, SelectionAndMapPassLists) {
  const auto vybery = KrokyPruchodu(TPruchod::Vybery);
  // The size is asserted, not just expected, because back() and the fixed index further down would
  // read outside a shorter list.
  ASSERT_EQ(vybery.size(), 23u);
  EXPECT_STREQ(vybery.back().Operace, "smazPrazdnePorostyaDilce");
  const auto mapa = KrokyPruchodu(TPruchod::MapaTezeb);
  ASSERT_EQ(mapa.size(), 3u);
  EXPECT_STREQ(mapa[2].Operace, "VlozPlochyZasahu_P0135");
}

}  // namespace
}  // namespace dozizi::model::test
