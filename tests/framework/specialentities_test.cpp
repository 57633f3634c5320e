// specialentities_test.cpp — quick, envelope, sorted and string entities, aliases and envelopes.
#include "framework/specialentities.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/propaccess.h"
#include "framework/rovezmessage.h"

namespace dozizi::framework {
namespace {

// Counts its live instances: the constructor adds one and the destructor takes one off. A test can
// thus tell an element that was really freed from one that was only dropped from a list.
class TTracked : public TOwnerElement {
  DOZIZI_CLASS(TTracked, TOwnerElement)

 public:
  TTracked() { ++Alive; }
  ~TTracked() override { --Alive; }
  static inline int Alive = 0;
};

// An owner that consumes messages: it keeps the last message pointer without owning it and sets
// handled. Searches by class can also look for it among the owners.
class THandler : public TOwnerEntity {
  DOZIZI_CLASS(THandler, TOwnerEntity)

 public:
  void HandleMessage(TRovezMessage* message, bool& handled) override {
    Received = message;
    handled = true;
  }
  TRovezMessage* Received = nullptr;
};

}  // namespace

// The function-local static is built on the first call and returned by reference from then on, so
// the class keeps one description at one address.
const TMetaClass& TTracked::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TTracked>("TTracked", "tests").Build();
  return meta;
}

const TMetaClass& THandler::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<THandler>("THandler", "tests").Build();
  return meta;
}

namespace {

class SpecialEntities : public ::testing::Test {
 protected:
  void SetUp() override { TTracked::Alive = 0; }
  // Runs after the test body has destroyed its locals, so an element that no entity freed shows up
  // here as a count above zero.
  void TearDown() override { EXPECT_EQ(TTracked::Alive, 0); }
};

TEST_F(SpecialEntities, QuickEntityBorrowsWithoutOwningAndClearItEmptiesIt) {
  TOwnerEntity owner;
  auto* e = new TTracked();
  owner.AddElement(e);
  TQuickEntity quick;
  quick.AddElement(e);
  quick.InsertElement(0, e);
  EXPECT_EQ(e->GetOwnersCount(), 1);
  EXPECT_EQ(quick.GetCount(), 2);
  // ClearIt acts as a command written as a property: False leaves both entries in place, True
  // empties the list. The element itself lives on, because owner still holds it.
  SetPropTextByName(&quick, "ClearIt", "False");
  EXPECT_EQ(quick.GetCount(), 2);
  SetPropTextByName(&quick, "ClearIt", "True");
  EXPECT_EQ(quick.GetCount(), 0);
  EXPECT_EQ(TTracked::Alive, 1);
}

TEST_F(SpecialEntities, QuickEntityWithoutAListInsertsOnlyAtZero) {
  TQuickEntity quick;
  TTracked e;
  // Index 2 is past the start of a list that does not exist yet, so the call adds nothing. The
  // element may live on the stack here because a quick entity does not free what it lists.
  quick.InsertElement(2, &e);
  EXPECT_EQ(quick.GetCount(), 0);
  quick.Clear();
}

TEST_F(SpecialEntities, SortedEntityKeepsNameOrderAndNumbersByAddition) {
  TSortedEntity sorted;
  TElement* added[4];
  const char* names[] = {"b", "A", "c", "a"};
  for (int i = 0; i < 4; ++i) {
    added[i] = new TTracked();
    added[i]->SetName(names[i]);
    sorted.AddElement(added[i]);
  }
  const char* order[] = {"A", "a", "b", "c"};
  // IDs follow the order of addition, not the sorted place: b, A, c, a get 0, 1, 2, 3, so reading
  // the sorted list A, a, b, c gives 1, 3, 0, 2.
  const int ids[] = {1, 3, 0, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sorted.Get(i)->GetName(), order[i]);
    EXPECT_EQ(sorted.Get(i)->GetID(), ids[i]);
  }
  EXPECT_EQ(sorted.FindElementName("C"), added[2]);
  EXPECT_EQ(sorted.FindElementName("x"), nullptr);
  EXPECT_EQ(added[0]->GetOwnersCount(), 1);
}

TEST_F(SpecialEntities, SetElementTwiceUnderOneAliasFreesTheFirst) {
  TOwnerEntity tool;
  auto* a = new TTracked();
  auto* b = new TTracked();
  tool.SetElement("X", a);
  // Reusing the alias frees a, so the pointer must not be used after this line. The live count
  // falls from 2 to 1.
  tool.SetElement("X", b);
  EXPECT_EQ(tool.GetElement("x"), b);
  EXPECT_EQ(TTracked::Alive, 1);
}

TEST_F(SpecialEntities, GetElementFallsBackToTheElementsByName) {
  TOwnerEntity tool;
  auto* y = new TTracked();
  y->SetName("y");
  tool.AddElement(y);
  EXPECT_EQ(tool.GetElement("Y"), y);
  // The first lookup ran with no alias set, the second runs with an alias under another name. The
  // fallback to element names must work in both states.
  tool.SetElement("Z", new TTracked());
  EXPECT_EQ(tool.GetElement("Y"), y);
}

TEST_F(SpecialEntities, AnAliasOfAnElementFreedElsewhereAnswersNothing) {
  TOwnerEntity tool;
  auto* a = new TTracked();
  tool.SetElement("X", a);
  // The element goes away behind the alias's back. The lookup must then answer null, not the old
  // pointer.
  tool.FreeElement(a);
  EXPECT_EQ(tool.GetElement("X"), nullptr);
}

TEST_F(SpecialEntities, OwnerSearchesLookThroughAnEnvelopeToItsOwner) {
  THandler technology;
  auto* tools = new TEnvelopeEntity();
  technology.AddElement(tools);
  EXPECT_EQ(tools->GetOwner(), &technology);
  // An envelope knows its owner but counts no owners, so code that asks GetOwnersCount cannot tell
  // whether it has one.
  EXPECT_EQ(tools->GetOwnersCount(), 0);
  auto* tool = new TOwnerEntity();
  tools->AddElement(tool);
  EXPECT_EQ(tool->FindOwnerClass(THandler::ClassInfo()), &technology);
  EXPECT_EQ(tool->FindClassInOwners(THandler::ClassInfo()), &technology);
  // The search starts with the element itself, so an envelope looking for its own class finds
  // itself.
  EXPECT_EQ(tools->FindOwnerClass(TEnvelopeEntity::ClassInfo()), tools);
  EXPECT_EQ(tools->FindClassWithOwnerInOwners(TEnvelopeEntity::ClassInfo(), &technology), nullptr);
}

TEST_F(SpecialEntities, EnvelopePassesMessagesToItsOwner) {
  THandler owner;
  auto* envelope = new TEnvelopeEntity();
  owner.AddElement(envelope);
  std::unique_ptr<TRovezMessage> m(TRovezMessage::CreateAll(3, nullptr, envelope, nullptr));
  bool handled = false;
  envelope->HandleMessage(m.get(), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(owner.Received, m.get());
  // The message was made out to the envelope; passing it on also rewrites the receiver to the
  // owner.
  EXPECT_EQ(m->GetReceiver(), &owner);
  TEnvelopeEntity orphan;
  // Reset because the first call left it true. Without an owner there is nobody to pass the
  // message to, and it must stay unhandled.
  handled = false;
  orphan.HandleMessage(m.get(), handled);
  EXPECT_FALSE(handled);
}

TEST_F(SpecialEntities, EnvelopeCopiesPlainElementsAndSharesTrackedOnes) {
  TEntity entity;
  entity.SetName("ignored");   // a plain entity has no name of its own
  auto* p1 = new TStringEntity();   // tracks owners: shared
  auto* n1 = new TEntity();
  auto* n2 = new TQuickEntity();
  entity.AddElement(n1);
  entity.AddElement(p1);
  entity.AddElement(n2);
  std::unique_ptr<TEntity> envelope(static_cast<TEntity*>(entity.CreateEnvelope()));
  EXPECT_EQ(&envelope->GetClass(), &TEntity::ClassInfo());
  EXPECT_EQ(envelope->GetID(), 0);
  ASSERT_EQ(envelope->GetCount(), 3);
  EXPECT_NE(envelope->Get(0), n1);
  EXPECT_EQ(&envelope->Get(0)->GetClass(), &TEntity::ClassInfo());
  EXPECT_EQ(envelope->Get(1), p1);
  // The two owners are entity and the envelope. The plain elements at 0 and 2 are new objects of
  // the same class as their originals instead.
  EXPECT_EQ(p1->GetOwnersCount(), 2);
  EXPECT_EQ(&envelope->Get(2)->GetClass(), &TQuickEntity::ClassInfo());
}

TEST_F(SpecialEntities, EnvelopeOfNamedElementsCarriesTheirNames) {
  TOwnerEntity entity;
  entity.SetName("celek");
  auto* tracked = new TTracked();
  entity.AddElement(tracked);
  // Declared last, so it is destroyed before entity. The shared element then drops back to one
  // owner and must go with entity, which the live count in TearDown checks.
  std::unique_ptr<TElement> envelope(entity.CreateEnvelope());
  EXPECT_EQ(envelope->GetName(), "Obálka: celek");
  EXPECT_EQ(tracked->GetOwnersCount(), 2);
}

TEST_F(SpecialEntities, StringEntityValueIsAStoredProperty) {
  TStringEntity s;
  SetPropTextByName(&s, "value", "text");
  EXPECT_EQ(s.GetValue(), "text");
}

}  // namespace
}  // namespace dozizi::framework
