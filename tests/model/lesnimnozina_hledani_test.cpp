// Look-ups by property value, binary searches in sorted sets, sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/lesnimnozina.h"
#include "model_testutil.h"
#include "support/scripted_ui.h"

namespace dozizi::model::test {
namespace {

using framework::TElement;

// The tests fill the set FMn with elements that carry a text in "Hodnota" and a number in "Cislo",
// then check plain look-ups, binary searches and sorts on them. The binary searches rely on the
// set being in ascending order already, so their tests pass the values to Napln sorted. Names hold
// the original position ("X 0", "X 1"), which lets the sort tests tell equal values apart.
class Hledani : public TModelTest {
 protected:
  // A set X 0, X 1, … with these text values (and the same integers when they read as numbers).
  void Napln(const std::vector<std::string>& hodnoty) {
    // atoi gives 0 for texts that do not begin with a number, so "Cislo" is meaningful only for
    // numeric values.
    for (std::size_t i = 0; i < hodnoty.size(); ++i)
      Pridej(FMn, std::to_string(i), hodnoty[i], std::atoi(hodnoty[i].c_str()));
    // Look-ups prefer the current element when it matches, so every test starts with none and sets
    // one itself where that matters.
    FMn.SetAktualniPrvek(nullptr);
  }
  std::vector<std::string> Hodnoty() {
    std::vector<std::string> out;
    for (int i = 0; i < FMn.GetCount(); ++i) out.push_back(FMn.Get(i)->GetPropertyStringByName("Hodnota"));
    return out;
  }
  std::vector<std::string> Jmena() {
    std::vector<std::string> out;
    for (int i = 0; i < FMn.GetCount(); ++i) out.push_back(FMn.Get(i)->GetName());
    return out;
  }
  TTestMN FMn{"X"};
};

TEST_F(Hledani, PrvekPodleHodnotyPropertyComparesLooselyAndPrefersTheCurrentElement) {
  Napln({"A", "b", "B"});
  EXPECT_EQ(FMn.PrvekPodleHodnotyProperty("Hodnota", "  b \t"), FMn.Get(2));   // the last match
  FMn.SetAktualniPrvek(FMn.Get(0));
  EXPECT_EQ(FMn.PrvekPodleHodnotyProperty("Hodnota", "a"), FMn.Get(0));
  FMn.SetAktualniPrvek(FMn.Get(1));
  EXPECT_EQ(FMn.PrvekPodleHodnotyProperty("Hodnota", "B"), FMn.Get(1));        // the current one matches
  EXPECT_EQ(FMn.PrvekPodleHodnotyPropertyOdZadu("Hodnota", "B"), FMn.Get(1));  // the first match
  EXPECT_EQ(FMn.PrvekPodleHodnotyProperty("Hodnota", "c"), nullptr);
  EXPECT_TRUE(FMn.HodnotaPropertyExistuje("Hodnota", "a "));
  EXPECT_EQ(FMn.PocetPrvkuPodleHodnotyProperty("Hodnota", "b"), 2);
  // Only a–z are folded: Czech letters must match exactly.
  Pridej(FMn, "3", "č");
  EXPECT_EQ(FMn.PrvekPodleHodnotyPropertyOdZadu("Hodnota", "Č"), nullptr);
}

TEST_F(Hledani, AFailingPropertyReadStopsTheScanWithAMessage) {
  Napln({"a", "b"});
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("chyba PrvekPodleHodnotyProperty \"Hodnota\" \"b\"");
  TTestPrvek::SelhatPriCteni = true;
  EXPECT_EQ(FMn.PrvekPodleHodnotyProperty("Hodnota", "b"), nullptr);
  // The switch is static and so shared by all elements. Left on, it would make property reads fail
  // in the tests that follow.
  TTestPrvek::SelhatPriCteni = false;
}

TEST_F(Hledani, SubstringSearchesStartAfterTheGivenElement) {
  Napln({"abc", "xbz", "bb"});
  EXPECT_EQ(FMn.NajdiSubstrVProperte("Hodnota", "B", nullptr), FMn.Get(0));
  EXPECT_EQ(FMn.NajdiSubstrVProperte("Hodnota", "B", FMn.Get(0)), FMn.Get(1));
  // The search begins behind the given element and does not wrap around. Element 2 is the last
  // one, so nothing remains to be searched, although it contains the letter itself.
  EXPECT_EQ(FMn.NajdiSubstrVProperte("Hodnota", "B", FMn.Get(2)), nullptr);
  // Both conditions must hold for the same element: all three values contain "b", but only the
  // third is named "X 2".
  EXPECT_EQ(FMn.NajdiSubstrVPropertach("Hodnota", "b", "Name", "X 2", nullptr), FMn.Get(2));
  TTestMN cil("Y");
  FMn.VsechnyPrvkyPodlePropertyString("Hodnota", "BB", &cil);
  ASSERT_EQ(cil.GetCount(), 1);
  EXPECT_EQ(cil.Get(0), FMn.Get(2));
  // cil lists the very elements that FMn holds. They are detached before cil goes out of scope,
  // which leaves them to FMn alone.
  cil.OdpojVsechnyPrvkyVMnozine();
}

struct NejblizsiCase {
  const char* name;
  std::int32_t hledana;
  int index;
};

// The nearest element is the last one whose value is not above the searched one, or index 0 when
// all are greater. In 1, 3, 3, 7 the value 5 gives index 2, the second 3, and 0 gives index 0.
constexpr NejblizsiCase kNejblizsi[] = {
    {"equal_run", 3, 2}, {"between", 5, 2}, {"below_all", 0, 0}, {"above_all", 9, 3}, {"first", 1, 0}, {"last", 7, 3},
};

class NejblizsiPrvek : public Hledani, public ::testing::WithParamInterface<NejblizsiCase> {};

TEST_P(NejblizsiPrvek, IntegerAndTextSearchesAgree) {
  Napln({"1", "3", "3", "7"});
  const NejblizsiCase& c = GetParam();
  EXPECT_EQ(FMn.GetIndexNejblizsihoPrvkuPodleSetridenePropertyLongInt("Cislo", c.hledana), c.index);
  // The text search can share the expected indexes because single digits sort the same way as
  // texts and as numbers. "10" would sort before "9".
  EXPECT_EQ(FMn.GetNejblizsiPoradiIPodleSetridenePropertyString("Hodnota", std::to_string(c.hledana)), c.index);
  EXPECT_EQ(FMn.GetNejblizsiPrvekPodleSetridenePropertyLongInt("Cislo", c.hledana), FMn.Get(c.index));
}

INSTANTIATE_TEST_SUITE_P(Model, NejblizsiPrvek, ::testing::ValuesIn(kNejblizsi),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hledani, NearestSearchOnAnEmptySetIsMinusOne) {
  EXPECT_EQ(FMn.GetIndexNejblizsihoPrvkuPodleSetridenePropertyLongInt("Cislo", 3), -1);
  EXPECT_EQ(FMn.GetNejblizsiPoradiIPodleSetridenePropertyString("Hodnota", "3"), -1);
  EXPECT_EQ(FMn.GetNejblizsiPrvekPodleSetridenePropertyString("Hodnota", "3"), nullptr);
  // The odd starting values show that both outputs are written even for an empty set. This search
  // reports 0 and 0, unlike the nearest search, which returns -1.
  int index = -5, pocet = -5;
  FMn.PrvniIndexAPocetStejnychPrvkuPodleSetridenePropertyLongInt("Cislo", 3, index, pocet);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(pocet, 0);
}

// The nearest-element search agrees with a plain scan on every sorted set of up to 9 values and every
// value around them.
TEST_F(Hledani, NearestSearchMatchesAScanOnSortedSets) {
  for (int n = 1; n <= 9; ++n) {
    TTestMN mn("S");
    for (int i = 0; i < n; ++i) Pridej(mn, std::to_string(i), "", (i * 7) / 3);   // runs of equal values
    // v starts below the smallest value and ends above the largest, and also hits the gaps. For n
    // = 3 the values are 0, 2, 4 and v runs from -1 to 8.
    for (int v = -1; v <= (n * 7) / 3 + 1; ++v) {
      int expected = 0;
      for (int i = 0; i < n; ++i)
        if ((i * 7) / 3 <= v) expected = i;
      EXPECT_EQ(mn.GetIndexNejblizsihoPrvkuPodleSetridenePropertyLongInt("Cislo", v), expected) << n << " " << v;
    }
  }
}

struct RunCase {
  const char* name;
  std::int32_t hledana;
  int index;
  int pocet;
};

// For a missing value the count is 0 and the index is the place where it would be inserted. In 1,
// 3, 3, 7 the value 5 gives index 3. The value 9 gives index 4, one past the last element, so the
// count must be checked before the index is used.
constexpr RunCase kRuns[] = {
    {"run_of_two", 3, 1, 2}, {"between", 5, 3, 0}, {"below_all", 0, 0, 0}, {"above_all", 9, 4, 0}, {"single", 7, 3, 1},
};

class PrvniIndexAPocet : public Hledani, public ::testing::WithParamInterface<RunCase> {};

TEST_P(PrvniIndexAPocet, FirstIndexAndCountOfARun) {
  Napln({"1", "3", "3", "7"});
  const RunCase& c = GetParam();
  int index = -1, pocet = -1;
  FMn.PrvniIndexAPocetStejnychPrvkuPodleSetridenePropertyLongInt("Cislo", c.hledana, index, pocet);
  EXPECT_EQ(index, c.index);
  EXPECT_EQ(pocet, c.pocet);
  FMn.PrvniIndexAPocetStejnychPrvkuPodleSetridenePropertyString("Hodnota", std::to_string(c.hledana), index, pocet);
  EXPECT_EQ(index, c.index);
  EXPECT_EQ(pocet, c.pocet);
}

INSTANTIATE_TEST_SUITE_P(Model, PrvniIndexAPocet, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hledani, AllElementsOfARunInASortedSet) {
  Napln({"a", "b ", "b", "c"});
  TTestMN cil("Y");
  // The binary search compares without outer blanks, so " b" finds the run of "b " and "b" at
  // indexes 1 and 2.
  FMn.VsechnyPrvkyPodleSetridenePropertyString("Hodnota", " b", &cil);
  ASSERT_EQ(cil.GetCount(), 2);
  EXPECT_EQ(cil.Get(0), FMn.Get(1));
  EXPECT_EQ(cil.Get(1), FMn.Get(2));
  cil.OdpojVsechnyPrvkyVMnozine();
  EXPECT_EQ(FMn.GetNejblizsiPredchazejiciIndexHledaneHodnoty("Hodnota", "b", 3), 2);
  EXPECT_EQ(FMn.GetNejblizsiPredchazejiciIndexHledaneHodnoty("Hodnota", "c", 0), 3);
  // A value that is not in the set gives 0, which is also a valid index. A caller that must tell
  // the two apart needs a separate check of existence.
  EXPECT_EQ(FMn.GetNejblizsiPredchazejiciIndexHledaneHodnoty("Hodnota", "z", 1), 0);
  EXPECT_EQ(FMn.GetNejblizsiPredchazejiciIndexHledaneHodnoty("Hodnota", "b", -2), -2);
  // Here the match must lie before the given index: "a" at 0 precedes 1, while "c" stands at 3
  // itself and does not count.
  EXPECT_TRUE(FMn.ExistujePredchazejiciIndexHledaneHodnoty("Hodnota", "a", 1));
  EXPECT_FALSE(FMn.ExistujePredchazejiciIndexHledaneHodnoty("Hodnota", "c", 3));
}

TEST_F(Hledani, BinaryInsertionSortReversesEqualValuesAscending) {
  Napln({"5", "1", "5", "3"});
  FMn.setridPodlePropertyLongInt("Cislo", true);
  EXPECT_EQ(Hodnoty(), (std::vector<std::string>{"1", "3", "5", "5"}));
  EXPECT_EQ(Jmena(), (std::vector<std::string>{"X 1", "X 3", "X 2", "X 0"}));   // fives reversed
  EXPECT_EQ(FMn.GetAktualniPrvek(), FMn.Get(3));
  EXPECT_EQ(FMn.prvekDleJmena("2"), FMn.Get(2));   // the key index follows the new order
}

TEST_F(Hledani, DescendingSortKeepsEqualValuesInOrder) {
  Napln({"5", "1", "5", "3"});
  FMn.setridPodlePropertyLongInt("Cislo", false);
  // This is exactly the ascending result X 1, X 3, X 2, X 0 read backwards, which is why the two
  // fives return to their original order.
  EXPECT_EQ(Jmena(), (std::vector<std::string>{"X 0", "X 2", "X 3", "X 1"}));
}

TEST_F(Hledani, SelectionSortsGiveTheSameOrders) {
  Napln({"5", "1", "5", "3"});
  FMn.setridPodlePropertyLongIntPuvodni("Cislo", true);
  EXPECT_EQ(Jmena(), (std::vector<std::string>{"X 1", "X 3", "X 2", "X 0"}));
  TTestMN druha("X");
  for (const char* v : {"b", "a", "b", "c"}) Pridej(druha, v, v);
  druha.setridPodlePropertyStringPuvodni("Hodnota", false);
  std::vector<std::string> jmena;
  for (int i = 0; i < druha.GetCount(); ++i) jmena.push_back(druha.Get(i)->GetName());
  EXPECT_EQ(jmena, (std::vector<std::string>{"X c", "X b", "X b", "X a"}));
}

TEST_F(Hledani, StringSortPlacesCzechLettersAmongTheirPlainLetters) {
  Napln({"D", "Čáp", "B", "Ca", "Cz"});
  FMn.setridPodlePropertyString("Hodnota", true);
  // "Čáp" is placed as if written with plain letters, between "Ca" and "Cz". A comparison by bytes
  // would put it after "D".
  EXPECT_EQ(Hodnoty(), (std::vector<std::string>{"B", "Ca", "Čáp", "Cz", "D"}));
}

// The sort as it was first written, through the set's own operations only: each element, from the
// last to the first, is inserted into a temporary set after the nearest element its search finds, and
// the elements then come back in that order (reversed when descending).
void SetridVlozenimPoPrvcich(TLesniMnozina& mn, const std::string& properta, bool vzestupne, bool textem) {
  TTestMN docasna;
  // Going from the last element down means that removing index i does not shift the elements still
  // to be visited.
  for (int i = mn.GetCount() - 1; i >= 0; --i) {
    TElement* e = mn.Get(i);
    int d;
    bool mensi = false;
    if (textem) {
      const std::string h = e->GetPropertyStringByName(properta);
      d = docasna.GetNejblizsiPoradiIPodleSetridenePropertyString(properta, h);
      // Index 0 is ambiguous: the new value may belong before the first element or after it. This
      // comparison decides between the two.
      if (d == 0) mensi = h < docasna.Get(0)->GetPropertyStringByName(properta);
    } else {
      const std::int32_t h = e->GetPropertyLongIntByName(properta);
      d = docasna.GetIndexNejblizsihoPrvkuPodleSetridenePropertyLongInt(properta, h);
      if (d == 0) mensi = h < docasna.Get(0)->GetPropertyLongIntByName(properta);
    }
    // An empty set returns -1, so the first element goes to -1 + 1 = 0. For 5, 1, 5, 3 the 3 goes
    // in first, the second 5 finds index 0, is not smaller and goes to 1, the 1 is smaller and
    // goes to 0, and the first 5 finds index 2 and goes to 3. Equal values thus end up reversed.
    docasna.InsertElement(d != 0 ? d + 1 : (mensi ? 0 : 1), e);
    mn.RemoveElementIndex(i);
  }
  std::vector<TElement*> poradi;
  for (int i = 0; i < docasna.GetCount(); ++i) poradi.push_back(docasna.Get(i));
  // The elements must leave the temporary set before they are added back to mn, so that they do
  // not belong to both and are not held by docasna when it is destroyed.
  docasna.OdpojVsechnyPrvkyVMnozine();
  if (!vzestupne) std::reverse(poradi.begin(), poradi.end());
  for (TElement* e : poradi) mn.AddElement(e);
}

TEST_F(Hledani, SortsPlaceEveryElementWhereInsertionOneByOnePlacedIt) {
  // Many equal values, values equal but for blanks, case or Czech letters, and numbers out of order.
  const std::vector<std::string> druhy = {"b", " b", "b ", "B", "a", "č", "c", "Čáp", "cap", "", "10", "9", "z"};
  // The fixed seed makes the generator repeat the same sequence, so a failing combination can be
  // reproduced.
  std::mt19937 nahoda(1234);
  for (const bool textem : {true, false}) {
    for (const bool vzestupne : {true, false}) {
      for (const int pocet : {1, 2, 7, 300}) {
        // Sorting moves the elements themselves, so each method gets its own set, filled with the
        // same names and values.
        TTestMN nase("X"), cekana("X");
        for (int i = 0; i < pocet; ++i) {
          const std::string& h = druhy[nahoda() % druhy.size()];
          // The cast to a signed type comes before the subtraction, giving numbers from -3 to 5.
          // Nine possible numbers among 300 elements guarantee many ties, and the names show in
          // what order those ended up.
          const std::int32_t c = static_cast<std::int32_t>(nahoda() % 9) - 3;
          Pridej(nase, std::to_string(i), h, c);
          Pridej(cekana, std::to_string(i), h, c);
        }
        const std::string properta = textem ? "Hodnota" : "Cislo";
        if (textem) nase.setridPodlePropertyString(properta, vzestupne);
        else nase.setridPodlePropertyLongInt(properta, vzestupne);
        SetridVlozenimPoPrvcich(cekana, properta, vzestupne, textem);
        std::vector<std::string> jmena, cekanaJmena;
        for (int i = 0; i < nase.GetCount(); ++i) jmena.push_back(nase.Get(i)->GetName());
        for (int i = 0; i < cekana.GetCount(); ++i) cekanaJmena.push_back(cekana.Get(i)->GetName());
        SCOPED_TRACE(::testing::Message() << (textem ? "text " : "number ") << (vzestupne ? "up " : "down ") << pocet);
        EXPECT_EQ(jmena, cekanaJmena);
        ASSERT_NE(nase.GetAktualniPrvek(), nullptr);
        EXPECT_EQ(nase.GetAktualniPrvek()->GetName(), cekana.GetAktualniPrvek()->GetName());
        // Cutting off the prefix "X " leaves the key of the first element. Looking it up must give
        // the element now at index 0, so the key index has to agree with the sorted order.
        EXPECT_EQ(nase.prvekDleJmena(jmena.front().substr(2)), nase.Get(0));
      }
    }
  }
}

TEST_F(Hledani, SortingWithoutThePropertyWarnsAndKeepsTheOrder) {
  Napln({"2", "1"});
  FMn.SetName("sada");
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("V prvcích množiny sada není properta \"Neni\"");
  FMn.setridPodlePropertyString("Neni", true);
  EXPECT_EQ(Hodnoty(), (std::vector<std::string>{"2", "1"}));
}

TEST_F(Hledani, NastavNeboVytvorAktualDlePropertyFindsOrAppends) {
  Napln({"a", "c", "e"});
  FMn.nastavNeboVytvorAktualDleProperty("Hodnota", "c");
  EXPECT_EQ(FMn.GetAktualniPrvek(), FMn.Get(1));
  FMn.nastavNeboVytvorAktualDleProperty("Hodnota", "d");
  EXPECT_EQ(FMn.GetCount(), 4);
  // The new element is appended at the end and not placed between "c" and "e". Its "Hodnota" stays
  // empty, so the caller has to fill in the value, and the set may need sorting before the next
  // binary search.
  EXPECT_EQ(FMn.GetAktualniPrvek(), FMn.Get(3));
  EXPECT_EQ(FMn.GetAktualniPrvek()->GetPropertyStringByName("Hodnota"), "");
}

}  // namespace
}  // namespace dozizi::model::test
