// modelbrowser_test.cpp — the model browser's tree, status text and detail list, without a window.
#include "framework/modelbrowser.h"

#include <gtest/gtest.h>

#include "classes_fixture.h"
#include "framework/entity.h"
#include "framework/world.h"

namespace dozizi::framework {
namespace {

// Not registered: the status line marks it " R-".
class TUnregisteredEntity : public TOwnerEntity {
  DOZIZI_CLASS(TUnregisteredEntity, TOwnerEntity)
};

const TMetaClass& TUnregisteredEntity::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TUnregisteredEntity>("TUnregisteredEntity", "test").Build();
  return meta;
}

// A root entity with five named elements E0…E4; E3 is also held by a second owner.
class ModelBrowser : public test::TRegisteredClasses {
 protected:
  void SetUp() override {
    TRegisteredClasses::SetUp();
    // The world comes after the classes are registered, and TearDown undoes the two in reverse
    // order.
    CreateWorld();
    root = new TUnregisteredEntity();
    root->SetName("Celek");
    other = new TOwnerEntity();
    other->SetName("Other");
    World()->GetObjectModel()->AddElement(root);
    World()->GetObjectModel()->AddElement(other);
    for (int i = 0; i < 5; ++i) {
      auto* e = new TOwnerEntity();
      e->SetName("E" + std::to_string(i));
      root->AddElement(e);
    }
    // Added after the loop, so E3 lists its owners as Celek, then Other; the owners test relies on
    // that order.
    other->AddElement(root->Get(3));
  }
  void TearDown() override {
    // The browser is a member of the fixture and is destroyed after TearDown, so it still exists,
    // with its nodes, while the world is being freed.
    FreeWorld();
    TRegisteredClasses::TearDown();
  }
  // Reads the child nodes as they are at the moment, without expanding anything, so a placeholder
  // shows up in the result as well.
  static std::vector<std::string> Texts(const TBrowserNode& node) {
    std::vector<std::string> t;
    for (int i = 0; i < node.ChildCount(); ++i) t.push_back(node.Child(i)->Text());
    return t;
  }

  TModelBrowser browser;
  TUnregisteredEntity* root = nullptr;
  TOwnerEntity* other = nullptr;
};

TEST_F(ModelBrowser, StatusNamesTheElementItsClassAndWhetherItIsRegistered) {
  TBrowserNode* node = browser.SetModel(root);
  EXPECT_EQ(browser.Selected(), node);
  EXPECT_EQ(browser.StatusText(), "Celek (TUnregisteredEntity) R-");
  browser.Expand(*node);
  browser.Select(node->Child(0));
  EXPECT_EQ(browser.StatusText(), "E0 (TOwnerEntity) R+");
}

TEST_F(ModelBrowser, AnEntityShowsOnePlaceholderUntilExpandedAndAfterCollapsing) {
  TBrowserNode* node = browser.SetModel(root);
  // The placeholder carries the text of the first element, so a lone "E0" does not mean that the
  // entity has one element.
  EXPECT_EQ(Texts(*node), (std::vector<std::string>{"E0"}));
  browser.Expand(*node);
  EXPECT_EQ(Texts(*node), (std::vector<std::string>{"E0", "E1", "E2", "E3", "E4"}));
  browser.Expand(*node);   // a second expansion adds nothing twice
  EXPECT_EQ(node->ChildCount(), 5);
  // Selects a node that Collapse is about to remove, which forces the browser to pick another
  // selection: the collapsed node itself.
  browser.Select(node->Child(4));
  browser.Collapse(*node);
  EXPECT_EQ(Texts(*node), (std::vector<std::string>{"E0"}));
  EXPECT_EQ(browser.Selected(), node);   // the selection moved off the removed node
}

TEST_F(ModelBrowser, OwnersModeListsTheOwnersOfAnElement) {
  // Set before the model, so that the tree is built from owners straight away. The placeholder is
  // then the first owner, Celek.
  browser.SetShowOwners(true);
  TBrowserNode* node = browser.SetModel(root->Get(3));
  EXPECT_EQ(Texts(*node), (std::vector<std::string>{"Celek"}));
  browser.Expand(*node);
  EXPECT_EQ(Texts(*node), (std::vector<std::string>{"Celek", "Other"}));
  ASSERT_EQ(browser.Items().size(), 2u);
  EXPECT_EQ(browser.Columns(), (std::vector<std::string>{"Name", "Count", "Owners"}));
  EXPECT_EQ(browser.Items()[0].Caption, "Celek");
  // The name is in Caption, so Columns starts with the second heading. Celek has five elements,
  // giving "5", and one owner, the object model, giving "1".
  EXPECT_EQ(browser.Items()[0].Columns, (std::vector<std::string>{"5", "1"}));
}

TEST_F(ModelBrowser, TheListShowsTheElementsWithThePropertyColumnsOfTheirClassModel) {
  // The class model of the root's class names TOwnerEntity as the class of its elements, whose
  // model lists the property Name under the alias "Jméno".
  TRegisterClassModels* models = World()->GetSystemRegister()->GetClassModels();
  auto* rootModel = new TRegisterClassModel();
  rootModel->SetElementClass(&TUnregisteredEntity::ClassInfo());
  // This is the link the list follows: the selected root's class leads to its model, SubClass
  // names the class of the rows, and that class's model supplies the columns.
  rootModel->SetSubClass("TOwnerEntity");
  auto* elementModel = new TRegisterClassModel();
  elementModel->SetElementClass(&TOwnerEntity::ClassInfo());
  auto* name = new TRegisterPropertyModel();
  // Name picks the property whose value is read, while the alias becomes the column heading. The
  // value "E2" thus appears under "Jméno".
  name->SetName("Name");
  name->SetAlias("Jméno");
  elementModel->GetPropertyModels()->AddElement(name);
  // The model of the derived class is placed below that of its base class, TOwnerEntity, and only
  // the base model is added to the register directly.
  elementModel->AddItem(rootModel);
  models->AddItem(elementModel);

  // The class models have to be complete by now, because setting the model also selects the root
  // and fills the list.
  browser.SetModel(root);
  EXPECT_EQ(browser.Columns(), (std::vector<std::string>{"Name", "Jméno"}));
  ASSERT_EQ(browser.Items().size(), 5u);
  EXPECT_EQ(browser.Items()[2].Caption, "E2");
  EXPECT_EQ(browser.Items()[2].Columns, (std::vector<std::string>{"E2"}));
}

TEST_F(ModelBrowser, WithoutTheListOnlyTheStatusFollowsTheSelection) {
  browser.SetDontShowList(true);
  TBrowserNode* node = browser.SetModel(root);
  EXPECT_TRUE(browser.Items().empty());
  // Switching the list back on fills it from the current selection, without a new SetModel or
  // Select.
  browser.SetDontShowList(false);   // the list comes back filled
  EXPECT_EQ(browser.Items().size(), 5u);
  EXPECT_EQ(browser.Selected(), node);
}

TEST_F(ModelBrowser, ANodeOfAFreedElementReadsNil) {
  TBrowserNode* node = browser.SetModel(root);
  browser.Expand(*node);
  TBrowserNode* e1 = node->Child(1);
  // The element is freed while its node is still in the tree. The node stays usable and answers
  // nullptr, so selecting it leads to an empty status and an empty list instead of reading freed
  // memory.
  root->FreeElement(root->Get(1));
  EXPECT_EQ(e1->Element(), nullptr);
  browser.Select(e1);
  EXPECT_EQ(browser.StatusText(), "");
  EXPECT_TRUE(browser.Items().empty());
}

}  // namespace
}  // namespace dozizi::framework
