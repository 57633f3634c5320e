// Typed sets: naming, creating by key, the current element, multi-value texts, values over the set.
#include "model/lesnimnozina.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/propaccess.h"

#include "model_testutil.h"
#include "support/scripted_ui.h"
#include "support/separatorscope.h"

namespace dozizi::model::test {
namespace {

using framework::TElement;

class LesniMnozina : public TModelTest {};

std::vector<std::string> Jmena(TLesniMnozina& mn) {
  std::vector<std::string> out;
  for (int i = 0; i < mn.GetCount(); ++i) out.push_back(mn.Get(i)->GetName());
  return out;
}

// The key of the current element is its name after the prefix and one character, counted in
// characters: Czech letters in the prefix or right after it, and names no longer than the prefix.
TEST_F(LesniMnozina, KeyOfTheCurrentElementCountsCharactersAfterThePrefix) {
  struct TPripad {
    const char* Predpona;
    const char* Jmeno;
    const char* Klic;
  };
  const TPripad pripady[] = {
      {"DIL", "DIL 2", "2"},          {"DIL", "DIL Žeň", "Žeň"},   {"DIL", "DILxyz", "yz"},
      {"DIL", "DIL", ""},             {"DIL", "DIL ", ""},         {"Dílec", "Dílec 7a", "7a"},
      {"Dílec", "Dílecxyz", "yz"},    {"Dílec", "Dílec", ""},      {"AB", "ABČd", "d"},
      {"AB", "ABČ", ""},              {"", "x5", "5"},             {"", "Č5", "5"},
  };
  for (const TPripad& p : pripady) {
    TTestMN mn(p.Predpona);
    auto* e = new TTestPrvek();
    e->SetName(p.Jmeno);
    mn.AddElement(e);
    ASSERT_EQ(e->GetName(), p.Jmeno) << p.Predpona;
    EXPECT_EQ(mn.GetJmenoAktualnihoPrvku(), p.Klic) << p.Predpona << " / " << p.Jmeno;
  }
}

TEST_F(LesniMnozina, NovyPrvekCreatesOnceAndNovyNeboAktualniFindsAgain) {
  TTestMN mn("DIL");
  // Written by name, as stores and scripts do.
  mn.SetPropertyStringByName("NovyPrvek", "2");
  ASSERT_NE(mn.GetAktualniPrvek(), nullptr);
  EXPECT_EQ(mn.GetAktualniPrvek()->GetName(), "DIL 2");
  EXPECT_EQ(mn.GetJmenoAktualnihoPrvku(), "2");
  TElement* dil2 = mn.GetAktualniPrvek();

  mn.SetPropertyStringByName("NovyPrvek", "2");
  EXPECT_EQ(mn.GetCount(), 1);
  EXPECT_EQ(mn.GetAktualniPrvek(), nullptr);
  EXPECT_EQ(mn.GetJmenoAktualnihoPrvku(), "PrvekNeni");

  mn.SetPropertyStringByName("NovyNeboAktualniPrvek", "2");
  EXPECT_EQ(mn.GetAktualniPrvek(), dil2);
  EXPECT_EQ(mn.GetCount(), 1);
  EXPECT_EQ(mn.GetJmenoStarehoPrvku(), "PrvekNeni");
}

TEST_F(LesniMnozina, KeyLookUpIgnoresLetterCaseAndTakesTheFirstOfEqualNames) {
  TTestMN mn("POR");
  mn.SetNovyPrvekVzdy("1a");
  TElement* first = mn.GetAktualniPrvek();
  mn.SetNovyPrvekVzdy("1A");
  TElement* second = mn.GetAktualniPrvek();
  EXPECT_EQ(mn.GetCount(), 2);
  EXPECT_EQ(mn.prvekDleJmena("1a"), first);
  EXPECT_EQ(mn.FindElementName("por 1A"), first);
  mn.FreeElement(first);
  EXPECT_EQ(mn.prvekDleJmena("1a"), second);
  EXPECT_EQ(mn.prvekDleJmena("2"), nullptr);
}

TEST_F(LesniMnozina, KeyLookUpFollowsRenamesAndOrderChanges) {
  TTestMN mn("SKUP");
  TTestPrvek* a = Pridej(mn, "1");
  TTestPrvek* b = Pridej(mn, "2");
  a->SetName("SKUP 9");
  EXPECT_EQ(mn.prvekDleJmena("1"), nullptr);
  EXPECT_EQ(mn.prvekDleJmena("9"), a);
  b->SetPropertyStringByName("Name", "SKUP 1");
  EXPECT_EQ(mn.prvekDleJmena("1"), b);
  mn.ExchangeElementsIndex(0, 1);
  mn.SetNovyPrvek("9");   // exists: no new element
  EXPECT_EQ(mn.GetCount(), 2);
  // The same answers as the framework's linear search, for every key.
  for (const char* key : {"SKUP 1", "skup 9", "SKUP 2", "SKUP"})
    EXPECT_EQ(mn.FindElementName(key), mn.framework::TEntity::FindElementName(key)) << key;
}

// The key index answers as the framework's linear search does, and membership as the list does, for
// every key and every element ever added, through each way a member comes and goes.
void OcekavejJakoSeznam(TLesniMnozina& mn, const std::vector<TElement*>& prvky, const std::string& krok) {
  for (int k = 0; k <= 30; ++k) {
    const std::string jmeno = mn.GetPredponaName() + " " + std::to_string(k);
    EXPECT_EQ(mn.FindElementName(jmeno), mn.framework::TEntity::FindElementName(jmeno)) << krok << ": " << jmeno;
  }
  for (TElement* e : prvky)
    EXPECT_EQ(mn.PrvekJeVMnozine(e), mn.IndexOf(e) >= 0) << krok << ": " << e->GetName();
}

TEST_F(LesniMnozina, KeyIndexOfALargeSetFollowsRemovalsRenamesAndARefill) {
  TTestMN mn("POR");
  framework::TOwnerEntity drzi;   // keeps every element alive while it leaves the set
  std::vector<TElement*> prvky;
  for (int k = 0; k < 20; ++k) {
    TElement* e = Pridej(mn, std::to_string(k));
    drzi.AddElement(e);
    prvky.push_back(e);
    OcekavejJakoSeznam(mn, prvky, "added " + std::to_string(k));
  }
  // The same element twice in the set: it stays a member until both leave.
  mn.AddElement(prvky[3]);
  mn.RemoveElementIndex(3);
  EXPECT_EQ(mn.prvekDleJmena("3"), prvky[3]);
  EXPECT_TRUE(mn.PrvekJeVMnozine(prvky[3]));
  mn.RemoveElement(prvky[3]);
  OcekavejJakoSeznam(mn, prvky, "twice, both removed");
  EXPECT_FALSE(mn.PrvekJeVMnozine(prvky[3]));
  // Removed from the middle and the front, renamed onto a free key and onto a taken one.
  mn.RemoveElement(prvky[10]);
  mn.RemoveElementIndex(0);
  prvky[5]->SetName("POR 25");
  prvky[6]->SetName("POR 7");
  OcekavejJakoSeznam(mn, prvky, "removed and renamed");
  EXPECT_EQ(mn.prvekDleJmena("5"), nullptr);
  EXPECT_EQ(mn.prvekDleJmena("25"), prvky[5]);
  EXPECT_EQ(mn.prvekDleJmena("7"), prvky[6]);   // first in set order
  mn.SetAktualniPrvek(prvky[19]);
  mn.SetAktualniPrvek(prvky[2]);
  EXPECT_EQ(mn.GetJmenoStarehoPrvku(), "19");
  // Emptied at once and filled again with fewer members, then with as many again.
  mn.FreeAll();   // each is still held by drzi: only leaves the set
  OcekavejJakoSeznam(mn, prvky, "emptied");
  for (int k : {4, 5, 8}) mn.AddElement(prvky[static_cast<std::size_t>(k)]);
  OcekavejJakoSeznam(mn, prvky, "refilled with three");
  EXPECT_EQ(mn.prvekDleJmena("25"), prvky[5]);
  EXPECT_EQ(mn.prvekDleJmena("1"), nullptr);
  mn.RemoveElement(prvky[5]);   // from between the others
  OcekavejJakoSeznam(mn, prvky, "the middle one of three removed");
  EXPECT_EQ(mn.prvekDleJmena("25"), nullptr);
  EXPECT_FALSE(mn.PrvekJeVMnozine(prvky[5]));
  for (TElement* e : prvky)
    if (mn.IndexOf(e) < 0) mn.AddElement(e);
  OcekavejJakoSeznam(mn, prvky, "refilled with all");
  mn.FreeElement(prvky[8]);   // still held by drzi: only leaves the set
  OcekavejJakoSeznam(mn, prvky, "one freed");
  EXPECT_EQ(mn.GetAktualniPrvek(), prvky.back());
}

// A set of a few members looks its names up in set order, and makes its index by name only when it
// grows past them or is searched often: each way answers as the framework's linear search does, for
// names in any letter case, Czech letters, equal names and renames, also for a set told to reserve
// room while it holds members already.
TEST_F(LesniMnozina, KeyLookUpOfASmallSetAndOfTheIndexMadeLaterAnswerAlike) {
  const std::vector<std::string> klice = {"1a", "Žeň", "1A", "žeň", "Dílec 7", "1a", "x", "ŽEŇ",
                                          "2",  "3",   "4",  "5",   "6",       "7",  "8", "9"};
  std::vector<std::string> dotazy;
  for (const std::string& k : klice) {
    dotazy.push_back("POR " + k);
    dotazy.push_back("por " + k);
  }
  for (const char* d : {"POR ŽEŇ", "POR DÍLEC 7", "por dílec 7", "POR 10", "POR nový", "POR", "", "Žeň"})
    dotazy.push_back(d);
  // The first `pocet` keys, the first member renamed onto an equal name and back, the second renamed.
  auto naplnena = [&](std::size_t pocet, bool rezervuj) {
    auto mn = std::make_unique<TTestMN>("POR");
    std::vector<TElement*> prvky;
    for (std::size_t i = 0; i < pocet; ++i) prvky.push_back(Pridej(*mn, klice[i]));
    if (rezervuj) mn->Rezervuj(40);
    prvky[0]->SetName("POR 1A");
    prvky[0]->SetName("POR 1a");
    if (pocet > 1) prvky[1]->SetName("POR nový");
    return mn;
  };
  auto ocekavej = [&](TLesniMnozina& mn, const std::string& d, const std::string& krok) {
    EXPECT_EQ(mn.FindElementName(d), mn.framework::TEntity::FindElementName(d)) << krok << ": " << d;
  };
  for (const std::size_t pocet : {std::size_t{1}, std::size_t{3}, std::size_t{8}, klice.size()}) {
    for (const bool rezervuj : {false, true}) {
      const std::string krok = std::to_string(pocet) + (rezervuj ? " members, room reserved" : " members");
      // A set asked once: while small, it compares the names in set order.
      for (const std::string& d : dotazy) ocekavej(*naplnena(pocet, rezervuj), d, krok + ", asked once");
      // A set asked every time: it makes its index on the way at the latest.
      auto mn = naplnena(pocet, rezervuj);
      for (const std::string& d : dotazy) ocekavej(*mn, d, krok + ", asked often");
      ASSERT_TRUE(mn->HledaPodleIndexu());
      // Renamed, freed, emptied and filled with a few again once it has its index.
      mn->Get(0)->SetName("POR x");
      if (mn->GetCount() > 2) mn->FreeElementIndex(2);
      for (const std::string& d : dotazy) ocekavej(*mn, d, krok + ", renamed and freed");
      mn->SmazVsechnyPrvkyVMnozine();
      for (const char* k : {"Žeň", "žeň", "1a"}) Pridej(*mn, k);
      for (const std::string& d : dotazy) ocekavej(*mn, d, krok + ", a few again");
      EXPECT_EQ(mn->prvekDleJmena("ŽEŇ"), mn->Get(0)) << krok;
      mn->FreeAll();
      for (const char* k : {"1A", "1a"}) Pridej(*mn, k);
      for (const std::string& d : dotazy) ocekavej(*mn, d, krok + ", emptied at once and refilled");
    }
  }
}

TEST_F(LesniMnozina, AddElementPrefixesNamesOnlyWhenTheyLackThePrefix) {
  TTestMN mn("DIL");
  auto* dilec = new TTestPrvek();
  dilec->SetName("DILEC");
  mn.AddElement(dilec);
  auto* unnamed = new TTestPrvek();
  mn.AddElement(unnamed);
  EXPECT_EQ(Jmena(mn), (std::vector<std::string>{"DILEC", "DIL TTestPrvek"}));
  EXPECT_EQ(mn.GetAktualniPrvek(), unnamed);
  EXPECT_EQ(mn.GetJmenoStarehoPrvku(), "TTestPrvek");
}

TEST_F(LesniMnozina, AddElementRefusesAnotherClassWithAMessage) {
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("Prvek \"cizi\" neni typem pro mnozinu \"sada\"");
  TTestMN mn("DIL");
  mn.SetName("sada");
  Pridej(mn, "1");
  TElement* current = mn.GetAktualniPrvek();
  TObecnyLesniPrvek cizi;
  cizi.SetName("cizi");
  mn.AddElement(&cizi);
  EXPECT_EQ(mn.GetCount(), 1);
  EXPECT_EQ(mn.GetAktualniPrvek(), current);
  EXPECT_EQ(cizi.GetOwnersCount(), 0);
}

TEST_F(LesniMnozina, NechavatJenJedenPrvekKeepsOnlyTheNewElement) {
  TTestMN mn("ODD");
  mn.SetNechavatJenJedenPrvek(true);
  mn.SetNovyPrvek("12");
  mn.SetNovyPrvek("13");
  EXPECT_EQ(Jmena(mn), std::vector<std::string>{"ODD 13"});
  EXPECT_EQ(mn.GetJmenoAktualnihoPrvku(), "13");
  EXPECT_EQ(mn.prvekDleJmena("12"), nullptr);
}

TEST_F(LesniMnozina, CurrentElementGettersOnEmptyAndFilledSets) {
  TTestMN mn("KTG");
  TElement* vzdy = mn.GetAktualniPrvekVzdy();
  ASSERT_NE(vzdy, nullptr);
  EXPECT_EQ(vzdy->GetName(), "KTG Vzdy");
  EXPECT_EQ(mn.GetAktualniPrvekVzdy(), vzdy);
  EXPECT_EQ(mn.GetCount(), 1);

  TTestMN tri("POR");
  TTestPrvek* a = Pridej(tri, "1");
  Pridej(tri, "2");
  TTestPrvek* c = Pridej(tri, "3");
  tri.SetAktualniPrvek(nullptr);
  EXPECT_EQ(tri.GetAktualniPrvekVzdyN(), a);
  tri.SetAktualniPrvek(nullptr);
  EXPECT_EQ(tri.GetAktualniPrvekKdyzJe(), c);
  EXPECT_EQ(tri.GetPoradiAktualnihoPrvku(), 2);
  tri.IncAktualniPrvek();   // at the last: stays
  EXPECT_EQ(tri.GetAktualniPrvek(), c);
  tri.DecAktualniPrvek();
  EXPECT_EQ(tri.GetJmenoAktualnihoPrvku(), "2");

  TTestMN prazdna("X");
  EXPECT_EQ(prazdna.GetAktualniPrvekKdyzJe(), nullptr);
  EXPECT_EQ(prazdna.GetCount(), 0);
}

// The current element is a link: whatever frees or removes it, the link goes with it.
TEST_F(LesniMnozina, CurrentElementFreedThroughAnotherPathLeavesNoDanglingLink) {
  TTestMN mn("DIL");
  mn.SetNovyPrvek("1");
  mn.SetNovyPrvek("2");
  TElement* dil2 = mn.GetAktualniPrvek();
  delete dil2;   // freed directly: it leaves its owners first
  EXPECT_EQ(mn.GetAktualniPrvek(), nullptr);
  EXPECT_EQ(mn.GetJmenoAktualnihoPrvku(), "PrvekNeni");
  EXPECT_EQ(mn.GetPoradiAktualnihoPrvku(), 0);
  EXPECT_EQ(mn.prvekDleJmena("2"), nullptr);
  EXPECT_EQ(mn.GetCount(), 1);

  // Held by a second entity, removed from the set and then freed there.
  framework::TOwnerEntity jinde;
  mn.SetJmenoAktualnihoPrvku("1");
  TElement* dil1 = mn.GetAktualniPrvek();
  jinde.AddElement(dil1);
  mn.SetPropertyStringByName("NovyPrvek", "3");
  mn.SetAktualniPrvek(dil1);
  framework::SetPropObjectByName(&mn, "ElementToRemove", dil1);
  EXPECT_EQ(mn.GetAktualniPrvek(), nullptr);
  jinde.FreeElement(dil1);
  EXPECT_EQ(mn.GetJmenoAktualnihoPrvku(), "PrvekNeni");
  EXPECT_EQ(mn.AktualniPrvekJeVMnozine(), false);
}

TEST_F(LesniMnozina, SetStringNasobnychPrvkuNamesOneElementPerPart) {
  TTestMN mn("KTG");
  mn.SetStringNasobnychPrvku("1/3/5", "/");
  EXPECT_EQ(Jmena(mn), (std::vector<std::string>{"KTG 1", "KTG 3", "KTG 5"}));
  mn.SetStringNasobnychPrvku("7/8", "/");
  EXPECT_EQ(Jmena(mn), (std::vector<std::string>{"KTG 7", "KTG 8", "KTG 5"}));
  EXPECT_EQ(mn.prvekDleJmena("7"), mn.Get(0));   // the renamed elements are found by their new keys
  EXPECT_EQ(mn.prvekDleJmena("1"), nullptr);
  mn.SetStringNasobnychHodnot("Hodnota", "a$$c$", "$");
  EXPECT_EQ(mn.ZaSebouStr("Hodnota", "/"), "a/c");
  mn.SetStringNasobnychPrvku("", "/");
  EXPECT_EQ(mn.GetCount(), 3);
}

TEST_F(LesniMnozina, ZaSebouStrSkipsBlankValues) {
  TTestMN mn("X");
  Pridej(mn, "a", "1");
  Pridej(mn, "b", "  ");
  Pridej(mn, "c", "3");
  EXPECT_EQ(mn.ZaSebouStr("Hodnota", "/"), "1/3");
  EXPECT_EQ(mn.ZaSebouStr("Hodnota", "@$&"), "1@$&3");
  EXPECT_EQ(mn.ZaSebouStr("Neni", "/"), "");
}

TEST_F(LesniMnozina, ZaSebouStrFloWritesFixedFormWithLengthAsPrecision) {
  struct TPripad {
    char Oddelovac;
    std::vector<std::string> Hodnoty;
    int DesMista, Delka;
    std::string Ocekavano;
  };
  const TPripad pripady[] = {
      {'.', {"1.5", "2.25", "3"}, 2, 15, "1.50/2.25/3.00"},
      {'.', {"123.456"}, 2, 4, "123.50"},      // four significant digits, then two places
      {'.', {"0.98765"}, 3, 2, "0.990"},
      {'.', {"-2.44"}, 1, 15, "-2.4"},
      {'.', {"1234.5"}, 0, 4, "1235"},         // as many whole digits as the length: still fixed
      {',', {"1,5", "0,333"}, 2, 15, "1,50/0,33"},
      {',', {"2,5"}, 0, 15, "3"},              // no places: no separator, halves away from zero
  };
  for (const TPripad& p : pripady) {
    SCOPED_TRACE(p.Ocekavano);
    dozizi::test::TSeparatorScope oddelovac(p.Oddelovac);
    TTestMN mn("X");
    for (std::size_t i = 0; i < p.Hodnoty.size(); ++i) Pridej(mn, std::to_string(i + 1), p.Hodnoty[i]);
    EXPECT_EQ(mn.ZaSebouStrFlo("Hodnota", "/", p.DesMista, p.Delka), p.Ocekavano);
  }
}

TEST_F(LesniMnozina, ZaSebouStrFloEdges) {
  TTestMN mn("X");
  EXPECT_EQ(mn.ZaSebouStrFlo("Hodnota", "/", 2, 15), "");
  Pridej(mn, "1", "123456");
  // More whole digits than the length allows: the scientific form.
  EXPECT_EQ(mn.ZaSebouStrFlo("Hodnota", "/", 2, 4).substr(0, 6), "1.235E");
  EXPECT_EQ(mn.ZaSebouStrFlo("Neni", "/", 2, 15), "");
  // A blank value is not skipped: it is no number.
  Pridej(mn, "2", "  ");
  EXPECT_THROW(mn.ZaSebouStrFlo("Hodnota", "/", 2, 15), std::invalid_argument);
}

TEST_F(LesniMnozina, JakoPodleCiselnikuReadsTheLastMatch) {
  TTestMN mn("C");
  EXPECT_EQ(mn.jakoPodleCiselniku("Hodnota", "x", "Cislo"), "*0");
  Pridej(mn, "1", "ab", 10);
  Pridej(mn, "2", "cd", 20);
  Pridej(mn, "3", "AB ", 30);
  EXPECT_EQ(mn.jakoPodleCiselniku("Hodnota", "zz", "Cislo"), "*");
  EXPECT_EQ(mn.jakoPodleCiselniku("Hodnota", " ab", "Cislo"), "30");
}

TEST_F(LesniMnozina, MaxPrvekSumaAndBulkWrite) {
  TTestMN mn("X");
  EXPECT_EQ(mn.MaxPrvek("Cislo"), nullptr);
  Pridej(mn, "a", "", 5);
  TTestPrvek* first7 = Pridej(mn, "b", "", 7);
  Pridej(mn, "c", "", 7);
  EXPECT_EQ(mn.MaxPrvek("Cislo"), first7);
  EXPECT_DOUBLE_EQ(mn.Suma("Cislo"), 19);
  mn.VyplnHromadneHodnotu("Hodnota", "abc");
  EXPECT_EQ(mn.PocetPrvkuPodleHodnotyProperty("Hodnota", "ABC"), 3);
  EXPECT_THROW(mn.Suma("Hodnota"), std::invalid_argument);
}

TEST_F(LesniMnozina, CountingClearingAndDetaching) {
  TTestMN mn("X");
  TTestPrvek* a = Pridej(mn, "a");
  std::unique_ptr<TTestPrvek> b(Pridej(mn, "b"));   // ours once detached
  a->SetSelekt(false);
  EXPECT_EQ(mn.GetPocetPrvku(), 2);
  EXPECT_EQ(mn.SelektPocet(), 1);
  framework::TOwnerEntity drzi;
  drzi.AddElement(a);
  mn.OdpojVsechnyPrvkyVMnozine();
  EXPECT_EQ(mn.GetCount(), 0);
  EXPECT_EQ(mn.GetAktualniPrvek(), nullptr);
  EXPECT_EQ(drzi.IndexOf(a), 0);   // detached, not freed
  TTestMN druha("Y");
  druha.SetNovyPrvek("1");
  druha.SmazVsechnyPrvkyVMnozine();
  EXPECT_EQ(druha.GetCount(), 0);
  EXPECT_EQ(druha.prvekDleJmena("1"), nullptr);
}

TEST_F(LesniMnozina, PripojLesniMnozinuSharesElementsBetweenSets) {
  auto* prvni = new TTestMN("POR");
  Pridej(*prvni, "1");
  TTestMN druha("POR");
  druha.pripojLesniMnozinu(prvni);
  TElement* shared = druha.Get(0);
  EXPECT_EQ(shared->GetOwnersCount(), 2);
  delete prvni;   // the element survives in the second set
  EXPECT_EQ(druha.prvekDleJmena("1"), shared);
  EXPECT_EQ(shared->GetOwnersCount(), 1);
}

TEST_F(LesniMnozina, BlankElementIsOwnedButNotAMember) {
  TTestMN mn("X");
  TElement* blank = mn.GetPrazdny();
  EXPECT_EQ(mn.GetPrazdny(), blank);
  EXPECT_EQ(mn.GetCount(), 0);
  mn.SetAktualniPrvek(blank);
  EXPECT_EQ(mn.GetJmenoAktualnihoPrvku(), "PrvekNeni");
  EXPECT_EQ(mn.GetPoradiAktualnihoPrvku(), -1);
}

}  // namespace
}  // namespace dozizi::model::test
