// rovezclasses_test.cpp — the class registry and the element copy.
#include "framework/rovezclasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/frameworkclasses.h"
#include "framework/rovezmessage.h"
#include "framework/typeelement.h"
#include "framework/specialentities.h"
#include "framework/stringlistelement.h"
#include "platform/sys/text.h"

namespace dozizi::framework {
namespace {

// A stored class-typed property whose class is not an element.
class TWithLines : public TOwnerEntity {
  DOZIZI_CLASS(TWithLines, TOwnerEntity)

 public:
  TStringLines* FLines = nullptr;
};

}  // namespace

const TMetaClass& TWithLines::ClassInfo() {
  // The field is published directly for reading and writing. The property is stored and its class
  // is not an element, which is the combination that SelfCHeck reports.
  static const TMetaClass meta = TClassBuilder<TWithLines>("TWithLines", "tests")
                                     .Object<TStringLines>("Lines", &TWithLines::FLines, &TWithLines::FLines)
                                     .Build();
  return meta;
}

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is global, so whatever an earlier test left must go first. Otherwise the entry
    // count of 15 and the IDs starting at 0 would not hold.
    FreeRegisteredClasses();
    RegisterElementClasses(EnsureRegisteredClasses());
  }
  void TearDown() override {
    FreeRegisteredClasses();
    // Queued messages are global too. A leftover would upset the tests that expect an exact count.
    FreePendingMessages();
  }
};

TEST_F(Registry, LooksClassesUpIgnoringCase) {
  // Descriptors are compared by address. An unknown name gives null here, while
  // FindRegisteredClass raises for it.
  EXPECT_EQ(GetRegisteredClass("TOWNERENTITY"), &TOwnerEntity::ClassInfo());
  EXPECT_EQ(&FindRegisteredClass("townerentity"), &TOwnerEntity::ClassInfo());
  EXPECT_EQ(GetRegisteredClass("TNoSuchClass"), nullptr);
}

TEST_F(Registry, FindRegisteredClassRaisesClassNotFoundWithTheName) {
  try {
    FindRegisteredClass("TNoSuchClass");
    FAIL() << "no exception";
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Rovez nenašel třídu TNoSuchClass");
    EXPECT_EQ(e.ClassName(), "TNoSuchClass");
  }
}

TEST_F(Registry, EntriesAreSortedAndNumberedInRegistrationOrder) {
  TRovezClasses& reg = *RegisteredClasses();
  ASSERT_EQ(reg.GetCount(), 15);
  for (int i = 1; i < reg.GetCount(); ++i) {
    // Strictly less, so this also shows that no two entries share a name when case is ignored.
    EXPECT_LT(sys::CompareText(reg.Get(i - 1)->GetName(), reg.Get(i)->GetName()), 0);
  }
  auto* first = static_cast<TRovezClass*>(reg.GetRovezClassByName("TRovezClass"));
  auto* element = static_cast<TRovezClass*>(reg.GetRovezClassByName("TElement"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(element, nullptr);
  // The position in the list follows the name, the ID follows the order of registration: the first
  // class registered has 0 and TElement, the fourth, has 3.
  EXPECT_EQ(first->GetID(), 0);
  EXPECT_EQ(element->GetID(), 3);
  // The actual class stays at TElement although classes with higher IDs were registered after it.
  EXPECT_EQ(reg.GetActualClass(), element);
}

TEST_F(Registry, EachEntryShowsOnePropertyChildPerPublishedProperty) {
  TRovezClasses& reg = *RegisteredClasses();
  for (int i = 0; i < reg.GetCount(); ++i) {
    auto* entry = static_cast<TRovezClass*>(reg.Get(i));
    EXPECT_EQ(entry->GetCount(), entry->GetPropCount()) << entry->GetName();
    EXPECT_EQ(entry->GetPropCount(), entry->GetElementClass()->PropCount());
  }
  auto* entity = reg.GetRovezClassByName("TEntity");
  ASSERT_NE(entity, nullptr);
  // Property indices start at 0, so with 14 properties the last child is number 13.
  EXPECT_EQ(entity->GetPropCount(), 14);
  EXPECT_EQ(entity->GetPropertyName(6), "NextElement");
  EXPECT_EQ(entity->GetAncestorClassName(), "TElement");
  EXPECT_EQ(entity->Get(13)->GetName(), "LastIndex");
}

TEST_F(Registry, RegisteringAClassTwiceAddsASecondEntryRightAfterTheFirst) {
  TRovezClasses& reg = *RegisteredClasses();
  // AddClass does not look for an existing entry. The new one sorts behind its equal and takes the
  // next free ID, which is 15 because 0 to 14 are in use.
  TRovezClass* second = reg.AddClass(TEntity::ClassInfo());
  const int at = reg.IndexOf(second);
  ASSERT_GT(at, 0);
  EXPECT_EQ(reg.Get(at - 1)->GetName(), "TEntity");
  EXPECT_EQ(second->GetID(), 15);
}

TEST_F(Registry, SortByNameReadsFalseAfterWritingTrue) {
  TRovezClasses reg;
  reg.SetSortByName(true);
  EXPECT_FALSE(reg.GetSortByName());
}

TEST_F(Registry, PropertyFlagsOfAnEntry) {
  TRovezClass entry;
  // An entry can describe a class without being part of a registry.
  entry.SetElementClass(&TEntity::ClassInfo());
  // The lookup ignores case: "name" finds the property published as Name.
  EXPECT_TRUE(entry.GetPropertyStored(entry.PropertyIndex("name")));   // a method specifier
  EXPECT_FALSE(entry.GetPropertyStored(entry.PropertyIndex("ID")));
  const int next = entry.PropertyIndex("NextElement");
  EXPECT_TRUE(entry.GetPropertyIsWriteOnly(next));
  EXPECT_FALSE(entry.GetPropertyIsReadOnly(next));
  // An object property answers with its declared class. Count is an integer, so the same question
  // gives null below.
  EXPECT_EQ(entry.GetPropertyClass(next), &TElement::ClassInfo());
  const int count = entry.PropertyIndex("Count");
  EXPECT_TRUE(entry.GetPropertyIsReadOnly(count));
  EXPECT_TRUE(entry.GetPropertyIsReadOrWriteOnly(count));
  EXPECT_EQ(entry.GetPropertyClass(count), nullptr);
  EXPECT_EQ(entry.GetPropertyTypeKind(count), TTypeKind::tkInteger);
  EXPECT_TRUE(entry.IsClassName("tentity"));
}

TEST_F(Registry, InstanceStoresNameOnlyWhenTheElementHasOne) {
  // An instance entry answers for one live object, so the result follows that object's current
  // name. The class entry in the test above has no object to ask and reports the name as stored.
  TOwnerEntity unnamed;
  TRovezInstance instance;
  instance.SetInstance(&unnamed);
  const int name = instance.PropertyIndex("Name");
  EXPECT_FALSE(instance.GetPropertyStored(name));
  unnamed.SetName("x");
  EXPECT_TRUE(instance.GetPropertyStored(name));
}

TEST_F(Registry, CopyOfANamedEntityHasNameAndStoredValuesButNoElements) {
  TStringEntity source;
  source.SetName("zdroj");
  source.SetValue("hodnota");
  source.AddElement(new TOwnerEntity());
  source.SetID(7);
  // The copy comes back without an owner, hence the unique_ptr.
  std::unique_ptr<TElement> copy(CreateElementCopy(&source));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&copy->GetClass(), &TStringEntity::ClassInfo());
  EXPECT_EQ(copy->GetName(), "zdroj");
  EXPECT_EQ(static_cast<TStringEntity&>(*copy).GetValue(), "hodnota");
  EXPECT_EQ(static_cast<TEntity&>(*copy).GetCount(), 0);
  // The ID is not copied: the source has 7, the copy starts at -1 like a new element.
  EXPECT_EQ(copy->GetID(), -1);
}

TEST_F(Registry, CreateElementMakesARegisteredClassByName) {
  TOwnerEntity holder;
  // The class name is matched without regard to case, and the new element is already in the
  // holder's list, so the test must not delete it. An unknown class name gives null.
  TElement* e = holder.CreateElement("tstringentity", "s");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(&e->GetClass(), &TStringEntity::ClassInfo());
  EXPECT_EQ(e->GetName(), "s");
  EXPECT_EQ(holder.Get(0), e);
  EXPECT_EQ(holder.CreateElement("TUnknown", "u"), nullptr);
}

TEST_F(Registry, SelfCheckWarnsOfStoredPropertiesThatAreNotElements) {
  TRovezClass entry;
  entry.SetElementClass(&TRovezMessage::ClassInfo());
  entry.SelfCHeck();   // Sender, Receiver, Data are elements
  EXPECT_EQ(PendingMessageCount(), 0);
  // The same entry is pointed at another class. Only this second check may add a message, so the
  // count goes from 0 to 1.
  entry.SetElementClass(&TWithLines::ClassInfo());
  entry.SelfCHeck();
  ASSERT_EQ(PendingMessageCount(), 1);
  auto* warning = dynamic_cast<TRovezTextMessage*>(PendingMessage(0));
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->GetMessage(), 8);
  EXPECT_EQ(warning->GetText(), "TWithLines property \"Lines\" is not Element");
}

// Without DOZIZI_CLASS this class inherits the ClassInfo of TOwnerEntity and would be registered
// under the wrong descriptor.
class TForgotItsClass : public TOwnerEntity {};

TEST_F(Registry, RegisteringAClassWithoutItsOwnClassReferenceRaises) {
  EXPECT_THROW(RegisteredClasses()->Add<TForgotItsClass>(), std::logic_error);
  // The exception comes before anything is added, so the fifteen entries remain.
  EXPECT_EQ(RegisteredClasses()->GetCount(), 15);
}

TEST(FrameworkClasses, AreSortedNumberedAndDescribed) {
  TRovezClasses reg;
  // Switched on before the classes are added, because the loop below expects each entry to have
  // its property children.
  reg.SetShowProperties(true);
  RegisterFrameworkClasses(reg);
  // One flag per possible ID. With every ID in range and no flag left false, the IDs are exactly 0
  // to count - 1, without gaps or duplicates.
  std::vector<bool> seen(static_cast<std::size_t>(reg.GetCount()), false);
  for (int i = 0; i < reg.GetCount(); ++i) {
    auto* entry = static_cast<TRovezClass*>(reg.Get(i));
    if (i > 0) {
      EXPECT_LT(sys::CompareText(reg.Get(i - 1)->GetName(), entry->GetName()), 0);
    }
    // These two are ASSERTs because an ID outside the range would index past the end of the
    // vector.
    ASSERT_GE(entry->GetID(), 0);
    ASSERT_LT(entry->GetID(), reg.GetCount());
    seen[static_cast<std::size_t>(entry->GetID())] = true;
    EXPECT_EQ(entry->GetCount(), entry->GetPropCount()) << entry->GetName();
    EXPECT_TRUE(entry->GetElementClass()->CanCreate()) << entry->GetName();
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
  // The typed values follow the fifteen registry and element classes, in their own order.
  EXPECT_EQ(reg.GetRovezClassByName("TTypeElement")->GetID(), 15);
  EXPECT_EQ(reg.GetRovezClassByName("TPropertyList")->GetID(), 26);
  EXPECT_EQ(reg.GetRovezClassByName("TPointerElement")->GetAncestorClassName(), "TTypeElement");
}

TEST(RegistryFree, TheWorldMayAdoptAndFreeTheRegistry) {
  // This test does not use the Registry fixture, so it clears the global registry itself.
  FreeRegisteredClasses();
  RegisterElementClass(TElement::ClassInfo());
  ASSERT_NE(RegisteredClasses(), nullptr);
  {
    TOwnerEntity world;
    // From here the world owns the registry. The call to free it must leave it alone, or the
    // world's destructor would free it a second time at the end of the block.
    world.AddElement(RegisteredClasses());
    FreeRegisteredClasses();   // owned by the world now: not freed here
  }
  // The global pointer is cleared when the world frees the registry, so nobody is left with a
  // dangling one.
  EXPECT_EQ(RegisteredClasses(), nullptr);
}

TEST(TypeKindNames, NameEveryKindByItsNumberAndUnknownOutsideThem) {
  EXPECT_EQ(TypeKindName(0), "tkUnknown");
  EXPECT_EQ(TypeKindName(static_cast<int>(TTypeKind::tkLString)), "tkLString");
  EXPECT_EQ(TypeKindName(static_cast<int>(TTypeKind::tkUString)), "tkUString");
  EXPECT_EQ(TypeKindName(static_cast<int>(TTypeKind::tkProcedure)), "tkProcedure");
  // The 22 names cover the numbers 0 to 21, so 22 is the first one past the end. It gives the same
  // text as the real kind 0.
  EXPECT_EQ(TypeKindName(22), "tkUnknown");
  EXPECT_EQ(TypeKindName(-1), "tkUnknown");
  EXPECT_EQ(TypeKindNames().size(), 22u);
}

// The answer depends on the class, not on whether a name is set: none of these four objects is
// ever given one.
TEST(IsNamedClass, HoldsForNameElementsAndNameEntitiesOnly) {
  TElement plain;
  TEntity entity;
  TNameElement named;
  TNameEntity namedEntity;
  EXPECT_FALSE(IsNamedClass(plain));
  EXPECT_FALSE(IsNamedClass(entity));
  EXPECT_TRUE(IsNamedClass(named));
  EXPECT_TRUE(IsNamedClass(namedEntity));
}

}  // namespace
}  // namespace dozizi::framework
