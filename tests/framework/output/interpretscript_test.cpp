// interpretscript_test.cpp — placing items in an interpretation script, passes, the interpreter an
// element gets, and the editing properties with their error codes.
#include "framework/output/interpretscript.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/output/interpret.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "support/scripted_ui.h"

namespace dozizi::framework {
namespace {

// Checks a script whose passes hold items for classes and for single elements, and which picks the
// interpreter for a given element. TShape, with TArea and TLine derived from it, supplies the
// inheritance by which items nest. The fixture registers these classes first, because the script
// is also edited by class name. Order matters within a test: a SetNew or SetFind call chooses the
// actual item, and the SetActual calls after it change that item. Results are read back as the
// item tree, an error code or the interpreter found.
class TShape : public TOwnerEntity {
  DOZIZI_CLASS(TShape, TOwnerEntity)
};
class TArea : public TShape {
  DOZIZI_CLASS(TArea, TShape)
};
class TLine : public TShape {
  DOZIZI_CLASS(TLine, TShape)
};

// An interpreter that counts its resets and can refuse to start.
class TTagInterpret : public TInterpret {
  DOZIZI_CLASS(TTagInterpret, TInterpret)

 public:
  // Counts before it may throw, so a refused start is counted too; the inherited Reset is then not
  // reached.
  void Reset(TDevice* device) override {
    ++Resets;
    if (FailReset) throw std::runtime_error("nelze začít");
    TInterpret::Reset(device);
  }
  int Resets = 0;
  bool FailReset = false;
};

}  // namespace

// The static is built on the first call and lives on, so its address identifies the class; tests
// compare such addresses with GetElementClass().
const TMetaClass& TShape::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TShape>("TShape", "tests").Build();
  return meta;
}
const TMetaClass& TArea::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TArea>("TArea", "tests").Build();
  return meta;
}
const TMetaClass& TLine::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TLine>("TLine", "tests").Build();
  return meta;
}
const TMetaClass& TTagInterpret::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TTagInterpret>("TTagInterpret", "tests").Build();
  return meta;
}

namespace {

// The name is how the tests tell which interpreter the script chose. The caller passes the new
// object to the script and does not delete it.
TTagInterpret* Tag(const std::string& name) {
  auto* i = new TTagInterpret();
  i->SetName(name);
  return i;
}

class InterpretScript : public ::testing::Test {
 protected:
  // Names can be resolved only after this. "TNikde" is left unregistered on purpose, so the tests
  // can use it as the unknown class.
  void SetUp() override {
    TRovezClasses& reg = EnsureRegisteredClasses();
    reg.Add<TShape>();
    reg.Add<TArea>();
    reg.Add<TLine>();
    reg.Add<TTagInterpret>();
    RegisterInterpretScriptClasses(reg);
  }
  // Runs before the fixture's members are destroyed, so the script and the elements outlive the
  // registry.
  void TearDown() override { FreeRegisteredClasses(); }

  // The items of a list as their names.
  static std::vector<std::string> Names(TEntity* list) {
    std::vector<std::string> names;
    // List order is kept, so comparing the result also checks the position of each item.
    for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->Get(i)->GetName());
    return names;
  }

  // Members are destroyed in reverse order: the elements go first, while items of the script may
  // still refer to them.
  TInterpretScript script;
  TArea area1, area2;
  TLine line;
};

TEST_F(InterpretScript, ANewScriptHasNoPassesUntilItsListIsAskedFor) {
  EXPECT_EQ(script.GetPassesCount(), 0);
  EXPECT_EQ(script.GetName(), "Interpret Script");
  // Asking for the list creates the first pass, so the check for zero passes has to come before
  // this call.
  TISInstances* list = script.GetInstances();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetName(), "Pass 0");
  EXPECT_EQ(script.GetPassesCount(), 1);
}

TEST_F(InterpretScript, PassesAreAddedAndFreedByCount) {
  script.SetPassesCount(1);
  script.SetPassesCount(3);
  EXPECT_EQ(Names(&script), (std::vector<std::string>{"Pass 0", "Pass 1", "Pass 2"}));
  script.SetPass(2);
  script.SetNewElement(&area1);   // an item in pass 2, actual
  script.SetPassesCount(1);
  EXPECT_EQ(Names(&script), (std::vector<std::string>{"Pass 0"}));
  // The current pass was freed: work goes on in the last pass left, and no freed item stays actual.
  EXPECT_EQ(script.GetPass(), 0);
  // The script itself being actual means that no item is chosen.
  EXPECT_EQ(script.GetActualItem(), &script);
  // The count is already 1 here, so this shows that a negative count does not remove the last
  // pass.
  script.SetPassesCount(-2);
  EXPECT_EQ(script.GetPassesCount(), 1);
}

TEST_F(InterpretScript, PassOutOfRangeGivesError8AndPass0) {
  script.SetPassesCount(2);
  script.SetPass(1);
  EXPECT_EQ(script.GetError(), 0);
  // Two passes have the indexes 0 and 1, so 2 is the first one out of range. Starting from pass 1
  // shows that the failure really goes back to 0 and does not just keep the old pass.
  script.SetPass(2);
  EXPECT_EQ(script.GetError(), isPassOutOfRange);
  EXPECT_EQ(script.GetPass(), 0);
  EXPECT_TRUE(SetPropTextByName(&script, "Pass", "1"));
  EXPECT_FALSE(script.GetIsError());
}

TEST_F(InterpretScript, AClassItemTakesOverEarlierElementItemsOfItsClass) {
  script.SetNewElement(&area1);
  script.SetNewElement(&line);
  // Before this call the pass holds area1 at 0 and line at 1. The item of area1 moves into the new
  // class item, so line slides to 0 and the class item stands at 1.
  script.SetNewClassName("TArea");
  TISInstances* pass = script.GetInstances();
  ASSERT_EQ(pass->GetCount(), 2);
  auto* areaItem = dynamic_cast<TISClass*>(pass->Get(1));
  ASSERT_NE(areaItem, nullptr);
  EXPECT_EQ(areaItem->GetElementClass(), &TArea::ClassInfo());
  ASSERT_EQ(areaItem->GetInstances()->GetCount(), 1);
  EXPECT_EQ(static_cast<TISInstance*>(areaItem->GetInstances()->Get(0))->GetElement(), &area1);
  EXPECT_EQ(static_cast<TISInstance*>(pass->Get(0))->GetElement(), &line);
  // A later element item of the class goes below the class item too.
  script.SetNewElement(&area2);
  EXPECT_EQ(areaItem->GetInstances()->GetCount(), 2);
  EXPECT_EQ(pass->GetCount(), 2);
}

TEST_F(InterpretScript, ClassItemsNestByInheritanceInEitherOrder) {
  script.SetNewClassName("TArea");
  script.SetNewClassName("TShape");   // the general class arrives later: the specific one moves below it
  TISInstances* pass = script.GetInstances();
  ASSERT_EQ(pass->GetCount(), 1);
  auto* shapeItem = static_cast<TISClass*>(pass->Get(0));
  EXPECT_EQ(shapeItem->GetElementClass(), &TShape::ClassInfo());
  script.SetNewClassName("TLine");    // the specific class arrives later: it goes into the general one
  EXPECT_EQ(pass->GetCount(), 1);
  // Neither item has an interpreter yet, so nothing follows the colon in their names.
  EXPECT_EQ(Names(shapeItem->GetInstances()), (std::vector<std::string>{"(TArea):", "(TLine):"}));
  script.SetFindClassName("TLine");
  EXPECT_EQ(script.GetActualClassName(), "TLine");
}

TEST_F(InterpretScript, InterpretForElementPrefersTheMostSpecificItem) {
  script.SetNewClassName("TShape");
  script.SetActualInterpret(Tag("shapes"));
  script.SetNewClassName("TArea");
  script.SetActualInterpret(Tag("areas"));
  script.SetNewElement(&area2);
  script.SetActualInterpret(Tag("area2"));
  // No item exists for TLine, so the search ends at the item of its base class TShape.
  EXPECT_EQ(script.InterpretForElement(&line)->GetName(), "shapes");   // class item without its own item
  EXPECT_EQ(script.InterpretForElement(&area1)->GetName(), "areas");
  EXPECT_EQ(script.InterpretForElement(&area2)->GetName(), "area2");
  TOwnerEntity other;
  // Being accepted does not promise an interpreter: a plain TOwnerEntity is no TShape, so no class
  // item covers it and the lookup gives null.
  EXPECT_TRUE(script.ItsMyElement(&other));
  EXPECT_EQ(script.InterpretForElement(&other), nullptr);
  EXPECT_EQ(script.InterpretForElement(nullptr), nullptr);
}

TEST_F(InterpretScript, DeletingTheActualItemTwice) {
  script.SetNewElement(&area1);
  script.SetDeleteActualItem(true);
  EXPECT_EQ(script.GetInstances()->GetCount(), 0);
  // A deletion that worked leaves this code as well, since no item is actual afterwards; the item
  // count is what shows the success.
  EXPECT_EQ(script.GetError(), isNoActualItem);
  script.SetDeleteActualItem(true);
  EXPECT_EQ(script.GetError(), isNoActualItem);
  EXPECT_EQ(script.GetActualItem(), &script);
}

TEST_F(InterpretScript, EditingErrorsAreCodesNotExceptions) {
  script.SetNewClassName("TNikde");
  EXPECT_EQ(script.GetError(), isBadClass);
  script.SetNewClass(nullptr);
  EXPECT_EQ(script.GetError(), isBadClass);
  script.SetActualElement(&area1);
  EXPECT_EQ(script.GetError(), isNoActualItem);
  script.SetActualInterpretName("TTagInterpret");
  EXPECT_EQ(script.GetError(), isNoActualItem);

  script.SetNewElement(&area1);
  EXPECT_EQ(script.GetActualClassName(), "NIL");
  script.SetActualElement(nullptr);
  EXPECT_EQ(script.GetError(), isNoElement);
  // The getter sets the error code itself, so it must run before the check below, which would
  // otherwise still see isNoElement.
  EXPECT_EQ(script.GetActualInterpretName(), "");
  EXPECT_EQ(script.GetError(), isNoInterpret);
  script.SetActualClassName("TArea");   // an element item has no class to change
  EXPECT_EQ(script.GetError(), isNoActualItem);

  // Class names are matched without regard to case, and the name read back has the registered
  // spelling.
  script.SetActualInterpretName("ttaginterpret");
  EXPECT_EQ(script.GetError(), 0);
  EXPECT_EQ(script.GetActualInterpretName(), "TTagInterpret");
  script.SetActualInterpretName("TNikde");
  EXPECT_EQ(script.GetError(), isBadClass);
  // A name that cannot be resolved also drops the interpreter set before it.
  EXPECT_EQ(script.GetActualInterpret(), nullptr);
  script.SetActualInterpretName("TArea");   // registered, but not an interpreter
  EXPECT_EQ(script.GetError(), isBadClass);
}

TEST_F(InterpretScript, FindingItems) {
  script.SetNewClassName("TArea");
  script.SetActualInterpret(Tag("Plochy"));
  script.SetNewElement(&area1);
  script.SetNewElement(&line);

  script.SetFindElement(&area1);
  EXPECT_EQ(script.GetError(), 0);
  EXPECT_EQ(script.GetActualElement(), &area1);
  // area2 has no item of its own, and the class item for TArea does not count as a match. A failed
  // search also gives up the item found before.
  script.SetFindElement(&area2);
  EXPECT_EQ(script.GetError(), isNotFound);
  EXPECT_EQ(script.GetActualItem(), &script);

  script.SetFindInterpretName("PLOCHY");
  EXPECT_EQ(script.GetActualClassName(), "TArea");
  script.SetFindInterpretName("nic");
  EXPECT_EQ(script.GetError(), isNotFound);

  // line has an element item, but that is not a class item for TLine. A registered class without
  // an item gives isNotFound, an unregistered name isBadClass.
  script.SetFindClassName("TLine");   // only the script itself fits
  EXPECT_EQ(script.GetError(), isNotFound);
  script.SetFindClassName("TNikde");
  EXPECT_EQ(script.GetError(), isBadClass);
}

TEST_F(InterpretScript, ChangingTheElementOfANestedItemMovesItOnce) {
  script.SetNewClassName("TArea");
  script.SetNewClassName("TLine");
  script.SetNewElement(&area1);   // below TArea
  // Kept to prove below that the same object was moved; its single owner shows that it also left
  // the old list.
  TISInstance* item = script.GetActualItem();
  script.SetActualElement(&line);
  TISInstances* pass = script.GetInstances();
  auto* areaItem = static_cast<TISClass*>(pass->Get(0));
  auto* lineItem = static_cast<TISClass*>(pass->Get(1));
  EXPECT_EQ(areaItem->GetInstances()->GetCount(), 0);
  ASSERT_EQ(lineItem->GetInstances()->GetCount(), 1);
  EXPECT_EQ(lineItem->GetInstances()->Get(0), item);
  EXPECT_EQ(item->GetOwnersCount(), 1);
  EXPECT_EQ(script.InterpretForElement(&area1), nullptr);
}

TEST_F(InterpretScript, ChangingTheClassOfAClassItemReplacesIt) {
  script.SetNewClassName("TArea");
  TISInstance* item = script.GetActualItem();
  script.SetNewClassName("TShape");
  script.SetFindClassName("TShape");
  // The pass goes from TShape with TArea inside it to TArea and TLine side by side, and the TArea
  // item remains the same object.
  script.SetActualClassName("TLine");   // TArea no longer fits below it
  TISInstances* pass = script.GetInstances();
  EXPECT_EQ(Names(pass), (std::vector<std::string>{"(TArea):", "(TLine):"}));
  EXPECT_EQ(pass->Get(0), item);
  EXPECT_EQ(item->GetOwnersCount(), 1);
}

TEST_F(InterpretScript, ResetReportsAFailingInterpreterAndGoesOn) {
  script.SetNewClassName("TArea");
  auto* failing = Tag("failing");
  failing->FailReset = true;
  script.SetActualInterpret(failing);
  // The failing interpreter sits in the earlier item, so a reset of the later one proves that the
  // loop went on after the exception.
  script.SetNewClassName("TLine");
  auto* good = Tag("good");
  script.SetActualInterpret(good);
  test::TScriptedUi ui;
  ui.ExpectMessage("nelze začít");
  // The exception must end as the expected message; if it left this call, the test would fail.
  script.Reset(nullptr);
  EXPECT_EQ(failing->Resets, 1);
  EXPECT_EQ(good->Resets, 1);
}

TEST_F(InterpretScript, ItemsAreNamedAfterElementClassAndInterpreter) {
  script.SetNewElement(&area1);
  area1.SetName("P1");
  // area1 was still unnamed when its item was made, so it is set again for the item's name to
  // begin with "P1".
  script.GetActualItem()->SetElement(&area1);
  script.SetActualInterpret(Tag("kresba"));
  EXPECT_EQ(script.GetActualItem()->GetName(), "P1(TArea):kresba");
  script.SetNewClassName("TLine");
  script.SetActualInterpret(Tag("čáry"));
  EXPECT_EQ(script.GetActualItem()->GetName(), "(TLine):čáry");
}

TEST_F(InterpretScript, EditedThroughPropertiesByName) {
  ASSERT_TRUE(SetPropTextByName(&script, "NewClassName", "TArea"));
  ASSERT_TRUE(SetPropTextByName(&script, "ActualInterpretName", "TTagInterpret"));
  EXPECT_EQ(GetPropTextByName(&script, "IsError"), "False");
  EXPECT_TRUE(SetPropObjectByName(&script, "NewElement", &line));
  EXPECT_EQ(GetPropObjectByName(&script, "ActualElement"), &line);
  // area1 has no item of its own and gets the interpreter of the TArea item, although the item for
  // line has become the actual one since.
  EXPECT_NE(script.InterpretForElement(&area1), nullptr);
}

}  // namespace
}  // namespace dozizi::framework
