// element_test.cpp — elements, entities and the owner graph.
#include "framework/element.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/entity.h"
#include "framework/propaccess.h"
#include "framework/rovezmessage.h"
#include "framework/specialentities.h"
#include "support/scripted_ui.h"

namespace dozizi::framework::element_test {
namespace {

// Counts every element of this class alive, so tests see what was freed.
class TCounted : public TOwnerElement {
  DOZIZI_CLASS(TCounted, TOwnerElement)

 public:
  TCounted() { ++Alive; }
  ~TCounted() override { --Alive; }
  static inline int Alive = 0;
};

// Refuses to let go of its owners while Refuse is set.
class TStubborn : public TOwnerElement {
  DOZIZI_CLASS(TStubborn, TOwnerElement)

 public:
  void RemoveOwner(TEntity* owner) override {
    if (Refuse) throw std::runtime_error("nelze");
    TOwnerElement::RemoveOwner(owner);
  }
  bool Refuse = false;
};

class TPlain : public TNameElement {
  DOZIZI_CLASS(TPlain, TNameElement)
};

}  // namespace

const TMetaClass& TCounted::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TCounted>("TCounted", "tests").Build();
  return meta;
}

const TMetaClass& TStubborn::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TStubborn>("TStubborn", "tests").Build();
  return meta;
}

const TMetaClass& TPlain::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPlain>("TPlain", "tests").Build();
  return meta;
}

namespace {

class OwnerGraph : public ::testing::Test {
 protected:
  void SetUp() override { TCounted::Alive = 0; }
  void TearDown() override { EXPECT_EQ(TCounted::Alive, 0) << "elements leaked or freed twice"; }
};

TEST_F(OwnerGraph, NewElementHasIdMinusOneAndItsClassNameAsName) {
  TPlain e;
  EXPECT_EQ(e.GetID(), -1);
  EXPECT_EQ(e.GetName(), "TPlain");
  EXPECT_FALSE(e.StoreName());
  e.SetName("abc");
  EXPECT_EQ(e.GetName(), "abc");
  EXPECT_TRUE(e.StoreName());
}

TEST_F(OwnerGraph, ElementInTwoOwnersIsFreedOnlyByTheLastFreeAll) {
  TOwnerEntity first, second;
  auto* shared = new TCounted();
  first.AddElement(shared);
  second.AddElement(shared);
  EXPECT_EQ(shared->GetOwnersCount(), 2);

  first.FreeAll();
  EXPECT_EQ(TCounted::Alive, 1);
  EXPECT_EQ(shared->GetOwnersCount(), 1);
  EXPECT_EQ(first.GetCount(), 0);
  EXPECT_TRUE(shared->IsMyOwner(&second));

  second.FreeAll();
  EXPECT_EQ(TCounted::Alive, 0);
}

TEST_F(OwnerGraph, SameElementAddedTwiceIsListedTwiceAndRemovedOnceAtATime) {
  TOwnerEntity owner;
  auto* e = new TCounted();
  owner.AddElement(e);
  owner.AddElement(e);
  EXPECT_EQ(owner.GetCount(), 2);
  EXPECT_EQ(e->GetOwnersCount(), 2);
  owner.RemoveElement(e);
  EXPECT_EQ(owner.GetCount(), 1);
  EXPECT_EQ(e->GetOwnersCount(), 1);
  // The entity's destructor frees it once, through the remaining entry.
}

TEST_F(OwnerGraph, FreeAllOfAnElementHeldTwiceByOneEntityFreesItOnce) {
  TOwnerEntity owner;
  auto* e = new TCounted();
  owner.AddElement(e);
  owner.AddElement(e);
  owner.FreeAll();
  EXPECT_EQ(TCounted::Alive, 0);
  EXPECT_EQ(owner.GetCount(), 0);
}

// An element that fails to let go stays listed and still names the entity, so list and owners agree
// and a later FreeAll (or the entity's end) frees it once; one already freed is never listed.
TEST_F(OwnerGraph, AnExceptionInFreeAllLeavesListAndOwnersConsistent) {
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("celek TEntity.FreeAll\r\nnelze");
  TOwnerEntity e;
  e.SetName("celek");
  auto* a = new TCounted();
  auto* stubborn = new TStubborn();
  auto* c = new TCounted();
  e.AddElement(a);
  e.AddElement(stubborn);
  e.AddElement(c);
  stubborn->Refuse = true;
  e.FreeAll();
  EXPECT_EQ(TCounted::Alive, 1);   // c is gone and no longer listed; a was not reached
  ASSERT_EQ(e.GetCount(), 2);
  EXPECT_EQ(e.Get(0), a);
  EXPECT_EQ(e.Get(1), stubborn);
  EXPECT_TRUE(stubborn->IsMyOwner(&e));
  EXPECT_EQ(stubborn->GetOwnersCount(), 1);
  stubborn->Refuse = false;
  e.FreeAll();
  EXPECT_EQ(TCounted::Alive, 0);
  EXPECT_EQ(e.GetCount(), 0);
}

// The same through FreeElement: the element that failed to let go is still held and still owned.
TEST_F(OwnerGraph, AnExceptionInFreeElementLeavesTheElementHeld) {
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("TEntity.FreeElement\r\nnelze");
  TOwnerEntity e;
  auto* stubborn = new TStubborn();
  e.AddElement(stubborn);
  stubborn->Refuse = true;
  e.FreeElement(stubborn);
  EXPECT_EQ(e.IndexOf(stubborn), 0);
  EXPECT_TRUE(stubborn->IsMyOwner(&e));
  stubborn->Refuse = false;
  e.FreeElement(stubborn);
  EXPECT_EQ(e.GetCount(), 0);
}

// An entity frees only what it holds: an element held by another entity is not freed through one
// that does not hold it (the command property ElementToFree included).
TEST_F(OwnerGraph, FreeElementOfAnElementHeldElsewhereDoesNothing) {
  TOwnerEntity holder, stranger;
  stranger.AddElement(new TCounted());   // an entity with elements of its own
  auto* shared = new TCounted();
  holder.AddElement(shared);
  stranger.FreeElement(shared);
  SetPropObjectByName(&stranger, "ElementToFree", shared);
  EXPECT_EQ(TCounted::Alive, 2);
  EXPECT_EQ(holder.IndexOf(shared), 0);
  EXPECT_EQ(shared->GetOwnersCount(), 1);
  auto* plain = new TPlain();   // keeps no owners: only the list tells who holds it
  holder.AddElement(plain);
  stranger.FreeElement(plain);
  EXPECT_EQ(holder.IndexOf(plain), 1);
  EXPECT_EQ(plain->GetName(), "TPlain");
}

TEST_F(OwnerGraph, FreeElementDetachesASharedElementAndFreesAnUnsharedOne) {
  TEntity a, b;
  auto* e = new TCounted();
  a.AddElement(e);
  b.AddElement(e);
  a.FreeElement(e);
  EXPECT_EQ(TCounted::Alive, 1);
  EXPECT_EQ(a.IndexOf(e), -1);
  b.FreeElementIndex(0);
  EXPECT_EQ(TCounted::Alive, 0);
  EXPECT_EQ(b.GetCount(), 0);
}

TEST_F(OwnerGraph, FreeingAnOwnerEntityDirectlyTakesItOutOfEveryHolder) {
  TOwnerEntity a, b;
  auto* child = new TOwnerEntity();
  a.AddElement(child);
  b.AddElement(child);
  delete child;
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(b.GetCount(), 0);
}

TEST_F(OwnerGraph, FreeingAnOwnerElementDirectlyTakesItOutOfEveryHolder) {
  TOwnerEntity a, b;
  auto* e = new TCounted();
  a.AddElement(e);
  b.AddElement(e);
  b.AddElement(e);
  delete e;
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(b.GetCount(), 0);
}

TEST_F(OwnerGraph, NestedEntitiesAreFreedWithTheirRoot) {
  auto* root = new TOwnerEntity();
  auto* mid = new TOwnerEntity();
  root->AddElement(mid);
  mid->AddElement(new TCounted());
  mid->AddElement(new TCounted());
  root->AddElement(new TCounted());
  EXPECT_EQ(TCounted::Alive, 3);
  delete root;
  EXPECT_EQ(TCounted::Alive, 0);
}

TEST_F(OwnerGraph, PlainElementsKeepNoOwners) {
  TEntity holder;
  auto* e = new TPlain();
  holder.AddElement(e);
  EXPECT_EQ(e->GetOwnersCount(), 0);
  EXPECT_TRUE(e->NoOwners());
  EXPECT_FALSE(e->IsMyOwner(&holder));
}

TEST_F(OwnerGraph, InsertElementWithoutAListAcceptsOnlyPositionZero) {
  TOwnerEntity owner;
  auto* e = new TCounted();
  owner.InsertElement(3, e);
  EXPECT_EQ(e->GetOwnersCount(), 0);
  EXPECT_EQ(owner.GetCount(), 0);
  owner.InsertElement(0, e);
  EXPECT_EQ(owner.GetCount(), 1);
  EXPECT_EQ(e->GetOwnersCount(), 1);
}

TEST_F(OwnerGraph, InsertElementOutsideAnExistingListRaisesTheIndexError) {
  TOwnerEntity owner;
  owner.AddElement(new TCounted());
  auto e = std::make_unique<TCounted>();
  EXPECT_THROW(owner.InsertElement(5, e.get()), EListError);
  EXPECT_EQ(e->GetOwnersCount(), 0);
}

TEST_F(OwnerGraph, PutAppendsOnAnEmptyEntityAndRaisesOutsideTheList) {
  TEntity entity;
  TPlain a, b, c;
  entity.Put(0, &a);
  EXPECT_EQ(entity.GetCount(), 1);
  entity.Put(0, &b);
  entity.InsertElement(1, &c);
  EXPECT_EQ(entity.Get(0), &b);
  EXPECT_THROW(entity.Put(5, &a), EListError);
  EXPECT_THROW(entity.Get(2), EListError);
  entity.Clear();   // the elements are on the stack
}

TEST_F(OwnerGraph, GetOnAnEntityWithoutAListAnswersNil) {
  TEntity entity;
  EXPECT_EQ(entity.Get(4), nullptr);
  EXPECT_THROW(entity.Get(4), EListError);
}

TEST_F(OwnerGraph, FindElementNameIgnoresCaseButFindOwnerNameDoesNot) {
  auto* abc = new TOwnerEntity();
  abc->SetName("ABC");
  TOwnerEntity holder;
  holder.SetName("ABC");
  holder.AddElement(abc);
  EXPECT_EQ(holder.FindElementName("abc"), abc);
  EXPECT_EQ(abc->FindOwnerName("abc"), nullptr);
  EXPECT_EQ(abc->FindOwnerName("ABC"), &holder);
}

TEST_F(OwnerGraph, FindElementNameUsesCzechUpperCase) {
  TOwnerEntity holder;
  auto* e = new TCounted();
  e->SetName("část");
  holder.AddElement(e);
  EXPECT_EQ(holder.FindElementName("ČÁST"), e);
}

TEST_F(OwnerGraph, AnEmptyStoredOwnerAnswersNilWithAMessage) {
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("TOwnerEntity(x).GetOwner: Objekt vlastníka je prázdný");
  TOwnerEntity e;
  e.SetName("x");
  e.PutOwner(0, nullptr);
  EXPECT_EQ(e.GetOwnersCount(), 1);
  EXPECT_EQ(e.GetOwnerEntity(0), nullptr);
  EXPECT_EQ(e.GetOwnerEntity(1), nullptr);
}

// The owners of an element, in order, through adds, removals of the first, a middle and a repeated
// owner, insertions by position, and a free that takes it out of every holder still listed. Both
// owner-tracking kinds keep the same list.
template <class T>
void OwnerListKeepsOrder() {
  TOwnerEntity a, b, c, d;
  auto owners = [](const TElement& e) {
    std::vector<const TEntity*> out;
    for (int i = 0; i < e.GetOwnersCount(); ++i) out.push_back(e.GetOwnerEntity(i));
    return out;
  };
  using TOrder = std::vector<const TEntity*>;
  auto* e = new T();
  e->SetName("e");
  EXPECT_TRUE(e->NoOwners());
  a.AddElement(e);
  b.AddElement(e);
  c.AddElement(e);
  b.AddElement(e);   // b holds it twice
  EXPECT_EQ(owners(*e), (TOrder{&a, &b, &c, &b}));
  EXPECT_TRUE(e->IsMyOwner(&c));
  EXPECT_FALSE(e->IsMyOwner(&d));
  a.RemoveElement(e);   // the first one: the second moves up
  EXPECT_EQ(owners(*e), (TOrder{&b, &c, &b}));
  b.RemoveElement(e);   // the first occurrence only
  EXPECT_EQ(owners(*e), (TOrder{&c, &b}));
  e->PutOwner(1, &d);   // inserted at 1
  e->PutOwner(0, &a);   // position 0 appends
  EXPECT_EQ(owners(*e), (TOrder{&c, &d, &b, &a}));
  EXPECT_THROW(e->PutOwner(9, &d), EListError);
  EXPECT_EQ(e->GetOwnersCount(), 4);
  EXPECT_EQ(e->GetOwnerEntity(4), nullptr);
  EXPECT_EQ(e->GetOwnerEntity(-1), nullptr);
  // d and a were put as owners without holding the element: only c and b let go of it.
  e->RemoveOwner(&d);
  e->RemoveOwner(&a);
  EXPECT_EQ(owners(*e), (TOrder{&c, &b}));
  delete e;
  EXPECT_EQ(c.GetCount(), 0);
  EXPECT_EQ(b.GetCount(), 0);
}

TEST_F(OwnerGraph, OwnerListKeepsOrderThroughAddsRemovalsAndInsertions) {
  OwnerListKeepsOrder<TCounted>();
  OwnerListKeepsOrder<TOwnerEntity>();
}

TEST_F(OwnerGraph, OwnerNameSearchLooksThroughEnvelopes) {
  TOwnerEntity technology;
  technology.SetName("Tech");
  auto* tools = new TEnvelopeEntity();
  technology.AddElement(tools);
  auto* tool = new TOwnerEntity();
  tools->AddElement(tool);
  EXPECT_EQ(tool->FindOwnerName("Tech"), &technology);
  EXPECT_EQ(tool->FindOwnerName("tech"), nullptr);
}

TEST_F(OwnerGraph, UpwardSearchesFollowTheOwners) {
  TStringEntity top;   // a class the middle is not
  auto* mid = new TOwnerEntity();
  auto* leaf = new TCounted();
  top.AddElement(mid);
  mid->AddElement(leaf);
  EXPECT_EQ(leaf->FindClassInOwners(TStringEntity::ClassInfo()), &top);
  EXPECT_EQ(leaf->FindClassInOwners(TCounted::ClassInfo()), leaf);
  EXPECT_EQ(leaf->FindOwnerClass(TOwnerEntity::ClassInfo()), mid);
  EXPECT_EQ(leaf->FindClassWithOwnerInOwners(TOwnerEntity::ClassInfo(), &top), mid);
  // The first element of the class found is the leaf itself, whose owner is not top.
  EXPECT_EQ(leaf->FindFirstClassWithOwnerInOwners(TOwnerElement::ClassInfo(), &top), nullptr);
  EXPECT_EQ(leaf->FindFirstClassWithOwnerInOwners(TOwnerElement::ClassInfo(), mid), leaf);
}

TEST_F(OwnerGraph, TypedSearchesAnswerTheSameAsTheClassSearches) {
  TStringEntity top;
  auto* leaf = new TCounted();
  top.AddElement(leaf);
  EXPECT_EQ(leaf->FindOwnerOf<TStringEntity>(), &top);
  EXPECT_EQ(leaf->FindInOwners<TStringEntity>(), &top);
  EXPECT_EQ(top.FindElementOf<TCounted>(), leaf);
  EXPECT_EQ(top.FindElementOf<TPlain>(), nullptr);
}

TEST_F(OwnerGraph, WholeCountDescendsIntoASharedEntityOnce) {
  TOwnerEntity e;
  auto* a = new TOwnerEntity();
  auto* x = new TCounted();
  a->AddElement(new TCounted());
  a->AddElement(x);
  e.AddElement(a);
  e.AddElement(x);
  EXPECT_EQ(e.GetWholeCount(), 4);
}

TEST_F(OwnerGraph, ResetIdGivesDifferentMarksOfAtMostMinusThree) {
  TOwnerEntity e;
  e.ResetID();
  const int first = e.GetID();
  e.ResetID();
  const int second = e.GetID();
  EXPECT_LE(first, -3);
  EXPECT_LE(second, -3);
  EXPECT_NE(first, second);
  EXPECT_GE(second, -31999);
}

TEST_F(OwnerGraph, ResetIdsMarksEveryElementBelow) {
  TOwnerEntity e;
  auto* a = new TOwnerEntity();
  auto* x = new TCounted();
  a->AddElement(x);
  e.AddElement(a);
  e.ResetID();
  EXPECT_EQ(a->GetID(), ResetMark());
  EXPECT_EQ(x->GetID(), ResetMark());
}

TEST_F(OwnerGraph, WholeSizeCountsASharedElementOnceAndAddsNameLength) {
  TOwnerEntity e;
  auto* x = new TCounted();
  e.AddElement(x);
  e.AddElement(x);
  const int single = e.GetSize() + x->GetSize();
  EXPECT_EQ(e.GetWholeSize(), single);
  const int before = x->GetSize();
  x->SetName("abcd");
  EXPECT_EQ(x->GetSize(), before + 5);
}

TEST_F(OwnerGraph, CreateSubEntityKeepsNamesInOrderAndFindsExisting) {
  TOwnerEntity e;
  TElement* b = e.CreateSubEntity(TOwnerEntity::ClassInfo(), "b");
  TElement* a = e.CreateSubEntity(TOwnerEntity::ClassInfo(), "a");
  TElement* c = e.CreateSubEntity(TOwnerEntity::ClassInfo(), "c");
  TElement* none = e.CreateSubEntity(TOwnerEntity::ClassInfo(), "");
  EXPECT_EQ(none->GetName(), "no name");
  EXPECT_EQ(e.CreateSubEntity(TOwnerEntity::ClassInfo(), "B"), b);
  ASSERT_EQ(e.GetCount(), 4);
  EXPECT_EQ(e.Get(0), a);
  EXPECT_EQ(e.Get(1), b);
  EXPECT_EQ(e.Get(2), c);
  EXPECT_EQ(e.Get(3), none);
}

TEST_F(OwnerGraph, CommandPropertiesAddAllFromInOrderAndReverse) {
  TEntity source;
  TPlain p1, p2;
  source.AddElement(&p1);
  source.AddElement(&p2);
  TEntity forward, backward;
  ASSERT_TRUE(SetPropObjectByName(&forward, "AddAllFrom", &source));
  ASSERT_TRUE(SetPropObjectByName(&backward, "AddAllFromRev", &source));
  EXPECT_EQ(forward.Get(0), &p1);
  EXPECT_EQ(backward.Get(0), &p2);
  source.Clear();
  forward.Clear();
  backward.Clear();
}

struct PumpCase {
  const char* name;
  int count;
  int pumps;
};

class FreeAllPump : public ::testing::TestWithParam<PumpCase> {};

TEST_P(FreeAllPump, LetsPendingEventsRunOnceAboveTwoHundredElements) {
  // A pending framework message shows whether pending events ran: they deliver it.
  int delivered = 0;
  SetMessageHandler([&delivered](TRovezMessage&) { ++delivered; });
  TOwnerEntity e;
  e.PostMsg(3, nullptr, false, nullptr);
  for (int i = 0; i < GetParam().count; ++i) e.AddElement(new TCounted());
  e.FreeAll();
  EXPECT_EQ(delivered, GetParam().pumps);
  EXPECT_EQ(TCounted::Alive, 0);
  SetMessageHandler(nullptr);
  FreePendingMessages();
}

INSTANTIATE_TEST_SUITE_P(Entity, FreeAllPump,
                         ::testing::Values(PumpCase{"TwoHundred", 200, 0},
                                           PumpCase{"TwoHundredOne", 201, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dozizi::framework::element_test
