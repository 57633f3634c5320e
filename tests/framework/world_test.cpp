// world_test.cpp — the world's children, the system register and the application settings.
#include "framework/world.h"

#include <gtest/gtest.h>

#include "classes_fixture.h"
#include "framework/propaccess.h"
#include "framework/stringlistelement.h"
#include "support/scripted_ui.h"

namespace dozizi::framework {
namespace {

class World_ : public test::TRegisteredClasses {
 protected:
  // The world goes before the base fixture drops the registry, because the world still counts as
  // one of the registry's owners.
  void TearDown() override {
    FreeWorld();
    TRegisteredClasses::TearDown();
  }
};

TEST_F(World_, ANewWorldHoldsOnlyTheClassRegistry) {
  TWorld& world = CreateWorld();
  EXPECT_EQ(World(), &world);
  ASSERT_EQ(world.GetCount(), 1);
  // Both sides are compared as pointers: the world holds the registry itself, not a copy.
  EXPECT_EQ(world.Get(0), RegisteredClasses());
  EXPECT_EQ(world.Get(0)->GetName(), "ObjectClasses");
  EXPECT_EQ(RegisteredClasses()->GetOwnersCount(), 1);
  EXPECT_EQ(&CreateWorld(), &world);   // one world per run
}

// The first read raises the child count from 1 to 2. The second read and the read through the
// property name return the same object and add nothing.
TEST_F(World_, TheObjectModelIsCreatedOnceOnFirstRead) {
  TWorld& world = CreateWorld();
  TObjectModel* model = world.GetObjectModel();
  EXPECT_EQ(model->GetName(), "Object model");
  EXPECT_EQ(world.GetCount(), 2);
  EXPECT_EQ(world.GetObjectModel(), model);
  EXPECT_EQ(world.GetCount(), 2);
  EXPECT_EQ(GetPropObjectByName(&world, "ObjectModel"), model);
}

// Freeing the world removes it from the registry's owners, so the count falls from 1 to 0, but the
// registry stays alive and can still look up classes.
TEST_F(World_, FreeingTheWorldLeavesTheRegistryToTheModule) {
  CreateWorld();
  FreeWorld();
  EXPECT_EQ(World(), nullptr);
  ASSERT_NE(RegisteredClasses(), nullptr);
  EXPECT_EQ(RegisteredClasses()->GetOwnersCount(), 0);
  EXPECT_EQ(GetRegisteredClass("TWorld"), &TWorld::ClassInfo());
}

TEST_F(World_, ReplacingTheMainToolFreesTheOldOne) {
  TWorld& world = CreateWorld();
  EXPECT_EQ(world.GetMainTool(), nullptr);
  class TWatched : public TTechnology {
   public:
    // The destructor writes through this reference, so the flag must outlive the tool.
    explicit TWatched(bool& freed) : FFreed(freed) {}
    ~TWatched() override { FFreed = true; }
    bool& FFreed;
  };
  bool firstFreed = false, secondFreed = false;
  auto* first = new TWatched(firstFreed);
  auto* second = new TWatched(secondFreed);
  world.SetMainTool(first);
  world.SetMainTool(second);
  EXPECT_TRUE(firstFreed);
  EXPECT_FALSE(secondFreed);
  // Setting the main tool also makes it a child of the world.
  EXPECT_GE(world.IndexOf(second), 0);
  EXPECT_EQ(world.GetMainTool(), second);
  // The world owns the tool: freeing it frees the tool (while the flag it sets still exists).
  FreeWorld();
  EXPECT_TRUE(secondFreed);
}

// The write leaves the registry in place. Had it been accepted, the world would point at an object
// on this test's stack.
TEST_F(World_, WritingObjectClassesIsIgnored) {
  TWorld& world = CreateWorld();
  TOwnerEntity other;
  world.SetObjectClasses(&other);
  EXPECT_EQ(world.GetObjectClasses(), RegisteredClasses());
}

TEST_F(World_, TheDispatcherDeliversToTheReceiverOrTheMainTool) {
  TWorld& world = CreateWorld();
  auto* main = new TTechnology();
  world.SetMainTool(main);
  // The message names this child tool. After the dispatch its receiver is the main tool, and the
  // main tool's list is empty, so the test does not touch the child again.
  TTool* tool = main->AddTool(new TTool());
  std::unique_ptr<TRovezMessage> endTask(TRovezMessage::CreateAll(1, nullptr, nullptr, tool));
  // The flag starts as false, so a true value can come only from the dispatcher.
  bool handled = false;
  world.HandleWinMessage(*endTask, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(endTask->GetReceiver(), main);
  EXPECT_TRUE(main->NoTools());
}

// The exception does not leave HandleException(); its text is appended to the fixed prefix and
// shown as one message.
TEST_F(World_, AnExceptionIsShownAsAWorldLevelError) {
  dozizi::test::TScriptedUi ui;
  ui.ExpectMessage("World Level Error :disk full");
  CreateWorld().HandleException(nullptr, std::runtime_error("disk full"));
  EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(World_, ApplicationSettingsReadAsProperties) {
  TWorld& world = CreateWorld();
  const std::string dir = world.GetPropertyStringByName("ApplicDir");
  // This must stop the test on an empty string, because back() on one is undefined behaviour.
  ASSERT_FALSE(dir.empty());
  // The directory ends with a separator, in either platform's form, so a file name can be appended
  // directly.
  EXPECT_TRUE(dir.back() == '/' || dir.back() == '\\');
  world.SetPropertyStringByName("ApplicTitle", "Dozizi 20");
  EXPECT_EQ(world.GetApplicTitle(), "Dozizi 20");
}

TEST_F(World_, TheSystemRegisterFindsOrCreatesItsParts) {
  TSystemRegister& reg = *CreateWorld().GetSystemRegister();
  EXPECT_EQ(reg.GetName(), "System register");
  TStringListElement* images = reg.GetImages();
  EXPECT_EQ(images->GetName(), "IMAGES");
  EXPECT_EQ(reg.GetImages(), images);
  EXPECT_EQ(reg.GetClassModels()->GetName(), "CLASS MODELS");

  // This register already has a child named in lower case. GetCursors() finds it regardless of
  // case, so the count stays at 1 and no second list is created.
  TSystemRegister other;
  auto* cursors = new TStringListElement();
  cursors->SetName("cursors");
  other.AddElement(cursors);
  EXPECT_EQ(other.GetCursors(), cursors);
  EXPECT_EQ(other.GetCount(), 1);
}

// TSortedEntity has no model of its own, while two of the registered models could serve it. The
// alias proves that the lookup picks TOwnerEntity and not the more general TEntity.
TEST_F(World_, ClassModelsFindTheMostSpecificModel) {
  TRegisterClassModels& models = *CreateWorld().GetSystemRegister()->GetClassModels();
  models.SetNewClassName("TEntity");
  models.SetNewClassName("TOwnerEntity");
  ASSERT_NE(models.GetActualClassModel(), nullptr);
  // The alias goes to the current model, which is the one added last, TOwnerEntity.
  models.GetActualClassModel()->SetAlias("Entita s vlastníky");
  models.SetFindClassName("TSortedEntity");
  ASSERT_NE(models.GetActualClassModel(), nullptr);
  EXPECT_EQ(models.GetActualClassModel()->GetAlias(), "Entita s vlastníky");
  EXPECT_EQ(models.GetActualClassModel()->GetShell()->GetName(), "SHELL");
}

}  // namespace
}  // namespace dozizi::framework
