// propoperator_test.cpp — conditions reading the element they are evaluated on: published properties
// by kind, names answered as text (with either decimal separator), paths, the world, class tests.
#include "framework/propoperator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "framework/entity.h"
#include "framework/expressioncreator.h"
#include "framework/propaccess.h"
#include "framework/typeelement.h"
#include "framework/world.h"
#include "platform/sys/text.h"
#include "framework/framework_testutil.h"

namespace dozizi::framework {

// A storey-like element: one published property of each kind a condition reads, and a few names it
// answers only as text, as the row view and dataset rows do.
class TTestStand : public TOwnerEntity {
  DOZIZI_CLASS(TTestStand, TOwnerEntity)

 public:
  int N = 7;
  std::uint8_t B = 200;
  char16_t C = u'Ž';
  bool F = true;
  double A = 2.5;
  std::string S = "Dub";
  TTestStand* Child = nullptr;
  std::int64_t Reads = 0;   // how often N was read

  // Property N is published through this getter and not through the field, so that each read of it
  // by a condition is counted; the counting is why the method is not const.
  int GetN() {
    ++Reads;
    return N;
  }
  void SetN(int n) { N = n; }
  TTestStand* GetChild() const { return Child; }
  // The property is typed TOwnerEntity, so other classes can arrive here; one that is not a
  // TTestStand makes the cast give null and clears Child.
  void SetChild(TOwnerEntity* c) { Child = dynamic_cast<TTestStand*>(c); }

  // These names have no published property behind them, so a condition can get them only as text.
  // They are compared with exact case. HANDLE gives the handle of Child as digits, and without a
  // child it falls through to the base class like other names.
  std::string GetPropertyStringByName(const std::string& name) override {
    if (name == "TXT12") return "12";
    if (name == "TXT25C") return "2,5";
    if (name == "TXT25P") return "2.5";
    if (name == "TXT12A") return "12a";
    if (name == "HANDLE" && Child) return std::to_string(ObjectHandle(Child));
    if (name == "BADHANDLE") return "987654";
    return TOwnerEntity::GetPropertyStringByName(name);
  }
};

class TTestStandKid : public TTestStand {
  DOZIZI_CLASS(TTestStandKid, TTestStand)
};

const TMetaClass& TTestStand::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TTestStand>("TTestStand", "tests")
                                     .Integer("N", &TTestStand::GetN, &TTestStand::SetN)
                                     .Byte("B", &TTestStand::B, &TTestStand::B)
                                     .WideChar("C", &TTestStand::C, &TTestStand::C)
                                     .Boolean("F", &TTestStand::F, &TTestStand::F)
                                     .Float("A", &TTestStand::A, &TTestStand::A)
                                     .String("S", &TTestStand::S, &TTestStand::S)
                                     .Object<TOwnerEntity>("Child", &TTestStand::GetChild, &TTestStand::SetChild)
                                     .Build();
  return meta;
}

const TMetaClass& TTestStandKid::ClassInfo() {
  // Adds no property of its own: N is inherited, but the class has its own TMetaClass, which is
  // what the cached look-up test needs.
  static const TMetaClass meta = TClassBuilder<TTestStandKid>("TTestStandKid", "tests").Build();
  return meta;
}

namespace {

using testutil::Describe;

// parameter 0: a TTestStand with a child (N = 3) in its Child property and an element "ITEM1" (N = 5).
class StandFixture {
 public:
  // The child is reachable only through the Child property, while the item is the only element
  // added, so it is Get(0) of the stand. The three objects carry different values of N (7, 3 and
  // 5), so a result shows which of them was read.
  StandFixture() {
    child.N = 3;
    stand.Child = &child;
    auto* item = new TTestStand();
    item->N = 5;
    item->SetName("Item1");
    stand.AddElement(item);
    CreateWorld();
  }
  // Pairs with CreateWorld in the constructor, so that one test's world does not stay for the
  // next. It runs before the members stand and child are destroyed.
  ~StandFixture() { FreeWorld(); }

  // The text is set, parsed by DoIt, and the finished condition is then taken from the creator;
  // the element must be in parameter 0 before Evaluate. Parsing is done anew on each call, so
  // nothing cached in a condition carries over from one Eval to the next.
  TExprValue Eval(const std::string& text, TElement* on) {
    TCondCreator creator;
    creator.SetCommand(text);
    creator.DoIt();
    auto condition = creator.TakeOutput();
    condition->SetParamItem(0, on);
    return condition->Evaluate();
  }

  TTestStand stand, child;
};

struct ReadCase {
  const char* name;
  std::string text;
  std::string value;
};

class PropertyRead : public ::testing::TestWithParam<std::tuple<ReadCase, char>> {
 protected:
  void SetUp() override {
    // The separator is shared by the whole process, so the old one is kept here and put back in
    // TearDown, which GoogleTest also runs after a failed check.
    saved = sys::DecimalSeparator();
    sys::SetDecimalSeparator(std::get<1>(GetParam()));
  }
  void TearDown() override { sys::SetDecimalSeparator(saved); }
  char saved = '.';
};

TEST_P(PropertyRead, ReadsExpectedValue) {
  StandFixture f;
  const ReadCase& c = std::get<0>(GetParam());
  // There is one expected value for both separators: reading a condition must not depend on the
  // setting.
  EXPECT_EQ(Describe(f.Eval(c.text, &f.stand)), c.value);
}

// The prefix of a value tells its kind: i integer, y byte, f float, b Boolean, s string, p object,
// and "none" means no result. Text is turned into a number where it is one as a whole, so "12"
// becomes an integer and "2,5" a float, while "12a" stays a string. TXT25C + TXT12 is thus 2.5 +
// 12 = 14.5, and N * A is 7 * 2.5 = 17.5. CLASS wants the exact class, whereas ANCESTOR and IS
// accept a base class too. EXISTSPROP sees published properties only, so TXT12 is not found.
const ReadCase kReadCases[] = {
    {"IntegerProperty", "N", "i:7"},
    {"PropertyNameIgnoresCase", "n", "i:7"},
    {"ByteProperty", "B", "y:200"},
    {"CharPropertyIsOneCharacterString", "C", "s:Ž"},
    {"BooleanProperty", "F", "b:true"},
    {"FloatProperty", "A", "f:2.5"},
    {"StringProperty", "S", "s:Dub"},
    {"ObjectProperty", "CHILD", "p:obj"},
    {"NameOfElement", "Name", "s:TTestStand"},
    {"UnknownNameReadsEmpty", "NONAME", "s:"},
    {"UnknownNameEqualsEmpty", "NONAME = ''", "b:true"},
    {"TextWholeNumberIsInteger", "TXT12", "i:12"},
    {"TextWithCommaIsFloat", "TXT25C", "f:2.5"},
    {"TextWithPointIsFloat", "TXT25P", "f:2.5"},
    {"TextNotNumberIsString", "TXT12A", "s:12a"},
    {"PathThroughObjectProperty", "Child.N", "i:3"},
    {"PathThroughElementName", "item1.N", "i:5"},
    {"PathThroughHandleText", "HANDLE.N", "i:3"},
    {"HandleOfNoLiveObjectGivesNothing", "BADHANDLE.N", "none"},
    {"PathLeadingNowhere", "A.B.C", "none"},
    {"WorldPath", "world._ClassName", "s:TWorld"},
    {"WorldAloneIsProperty", "WORLD", "s:"},
    {"ClassIs", "CLASS(TTestStand)", "b:true"},
    {"ClassIgnoresCase", "CLASS(ttestSTAND)", "b:true"},
    {"ClassIsNotAncestor", "CLASS(TOwnerEntity)", "b:false"},
    {"Ancestor", "ANCESTOR(TOwnerEntity)", "b:true"},
    {"AncestorOfSelf", "ANCESTOR(TTestStand)", "b:true"},
    {"AncestorUnrelated", "ANCESTOR(TTool)", "b:false"},
    {"ExistsProp", "EXISTSPROP(s)", "b:true"},
    {"ExistsPropEmpty", "EXISTSPROP()", "b:false"},
    {"ExistsPropMissing", "EXISTSPROP(TXT12)", "b:false"},
    {"IsOnReference", "CHILD IS 'TOwnerEntity'", "b:true"},
    {"IsOnNil", "NIL IS 'TEtaz'", "none"},
    {"IsWithoutString", "CHILD IS 5", "none"},
    {"ReferenceEquality", "CHILD = CHILD", "b:true"},
    {"ReferenceAgainstNil", "CHILD = NIL", "b:false"},
    {"OddAndFloat", "ODD(N) AND (A > 2.4)", "b:true"},
    {"IntegerTimesFloat", "N * A", "f:17.5"},
    {"TextNumberInArithmetic", "TXT25C + TXT12", "f:14.5"},
    {"FileCondition", "(S='LHC.DB') or (S='Dub')", "b:true"},
};

INSTANTIATE_TEST_SUITE_P(
    Conditions, PropertyRead, ::testing::Combine(::testing::ValuesIn(kReadCases), ::testing::Values(',', '.')),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == ',' ? "_Comma" : "_Point");
    });

TEST(TReadPropOperator, CachedLookUpFollowsTheElementsClass) {
  StandFixture f;
  TTestStandKid kid;
  kid.N = 11;
  TOwnerEntity plain;
  // One condition is parsed once and moved between elements. A look-up remembered from the stand
  // must not be used on plain, which has no N, and going back to the stand must find it again.
  TCondCreator creator;
  creator.SetCommand("N");
  creator.DoIt();
  auto condition = creator.TakeOutput();
  condition->SetParamItem(0, &f.stand);
  EXPECT_EQ(Describe(condition->Evaluate()), "i:7");
  condition->SetParamItem(0, &kid);
  EXPECT_EQ(Describe(condition->Evaluate()), "i:11");
  condition->SetParamItem(0, &plain);   // no property N: read as text, empty
  EXPECT_EQ(Describe(condition->Evaluate()), "s:");
  condition->SetParamItem(0, &f.stand);
  EXPECT_EQ(Describe(condition->Evaluate()), "i:7");
}

TEST(TReadPropOperator, AndDoesNotEvaluateSecondWhenFirstIsFalse) {
  StandFixture f;
  // S is "Dub", so the first side is false and settles the AND.
  f.Eval("(S = 'Buk') AND (N = 7)", &f.stand);
  EXPECT_EQ(f.stand.Reads, 0);
  // Here the first side is true and settles the OR. Reads is not reset between the calls, so the 1
  // further down comes from the last condition alone.
  f.Eval("(S = 'Dub') OR (N = 7)", &f.stand);
  EXPECT_EQ(f.stand.Reads, 0);
  f.Eval("(S = 'Dub') AND (N = 7)", &f.stand);
  EXPECT_EQ(f.stand.Reads, 1);
}

TEST(TReadPropOperator, NilParameterGivesNoResult) {
  StandFixture f;
  // Without an element there is no result at all, which differs from the empty string given for an
  // unknown name on a live element.
  EXPECT_EQ(Describe(f.Eval("N", nullptr)), "none");
  EXPECT_EQ(Describe(f.Eval("CLASS(TTestStand)", nullptr)), "none");
}

TEST(TReadPropOperator, BackslashSegmentsAreSkipped) {
  StandFixture f;
  TReadPropOperator op;
  // Goes in as the start of the path and is changed by the call to the element that owns the
  // property; name receives the last segment.
  TElement* element = &f.stand;
  std::string name;
  op.FindElementAndProperty("Child\\Item1.N", element, name);
  // "Child" followed by "\" names nothing; "Item1" is then no longer the first segment.
  EXPECT_EQ(element, f.stand.Get(0));
  EXPECT_EQ(name, "N");
}

TEST(NewValueElement, HoldsTheValueOfEachKind) {
  // The caller owns the new element, so the smart pointer takes it at once, and each reset deletes
  // the one before.
  std::unique_ptr<TTypeElement> e(NewValueElement(TExprValue::Float(2.5)));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetTyp(), TType::_Float);
  EXPECT_DOUBLE_EQ(e->GetAsFloat(), 2.5);
  e.reset(NewValueElement(TExprValue::Str("Dub")));
  EXPECT_EQ(e->GetAsString(), "Dub");
  e.reset(NewValueElement(TExprValue::Bool(true)));
  EXPECT_TRUE(e->GetAsBoolean());
  // A value with no result makes no element, so callers have to be ready for null.
  EXPECT_EQ(NewValueElement(TExprValue()), nullptr);
}

// Script variables: LocalVars first, then Vars; the tree reads a variable's current value.
class ScriptVariables : public ::testing::Test {
 protected:
  // K is in both lists with different values, 1 and 100, so the result shows which list answered.
  // V points to the child, whose N is 3, while the stand in parameter 0 has 7.
  ScriptVariables() {
    child.N = 3;
    localVars.AddElement(TPointerElement::CreateAll("V", &child));
    localVars.AddElement(TIntegerElement::CreateAll("K", 1));
    vars.AddElement(TIntegerElement::CreateAll("K", 100));
    vars.AddElement(TStringElement::CreateAll("G", "global"));
  }
  std::unique_ptr<TCondition> Parse(const std::string& text) {
    TCondCreator creator;
    // Both lists are handed over before DoIt builds the tree. They must outlive the condition,
    // which reads the variables when it is evaluated.
    creator.SetVars(&vars);
    creator.SetLocalVars(&localVars);
    creator.SetCommand(text);
    creator.DoIt();
    auto condition = creator.TakeOutput();
    condition->SetParamItem(0, &stand);
    return condition;
  }
  TTestStand stand, child;
  // Declared after stand and child, so the lists are destroyed first and V is gone before the
  // child it points to.
  TOwnerEntity vars, localVars;
};

TEST_F(ScriptVariables, PathThroughPointerVariableReadsTheHeldElement) {
  EXPECT_EQ(Describe(Parse("V.N")->Evaluate()), "i:3");
}

TEST_F(ScriptVariables, VariableAloneIsItsValue) {
  EXPECT_EQ(Describe(Parse("V")->Evaluate()), "p:obj");
  EXPECT_EQ(Describe(Parse("G")->Evaluate()), "s:global");
}

TEST_F(ScriptVariables, LocalVariableHidesGlobalOfSameName) {
  // The lower-case k also shows that variable names ignore case.
  EXPECT_EQ(Describe(Parse("k")->Evaluate()), "i:1");
}

TEST_F(ScriptVariables, TreeReadsCurrentValueAndLeavesVariableAlive) {
  auto condition = Parse("K + 1 = 3");
  EXPECT_FALSE(condition->IsTrue());
  // The variable is changed without parsing again: 1 + 1 = 3 was false, and 2 + 1 = 3 is now true.
  // The cast is needed because the look-up by name does not give a TTypeElement.
  dynamic_cast<TTypeElement*>(localVars.FindElementName("K"))->SetAsInteger(2);
  EXPECT_TRUE(condition->IsTrue());
  // Deleting the tree must not delete the variable, which belongs to the list and may be used by
  // other conditions.
  condition.reset();
  EXPECT_NE(localVars.FindElementName("K"), nullptr);
}

}  // namespace
}  // namespace dozizi::framework
