// explorer_test.cpp — the model browser tool: its window, properties and menu commands.
#include "framework/explorer.h"

#include <gtest/gtest.h>

#include "classes_fixture.h"
#include "framework/entity.h"
#include "framework/propaccess.h"
#include "framework/world.h"

namespace dozizi::framework {
namespace {

// Gives each test a fresh world. The base's SetUp runs before CreateWorld and its TearDown after
// FreeWorld, so the world exists only between those two base calls.
class Explorer : public test::TRegisteredClasses {
 protected:
  void SetUp() override {
    TRegisteredClasses::SetUp();
    CreateWorld();
  }
  void TearDown() override {
    FreeWorld();
    TRegisteredClasses::TearDown();
  }
};

TEST_F(Explorer, DoItWithoutInputOpensNothing) {
  TExplorer explorer;
  explorer.DoIt();
  EXPECT_FALSE(explorer.HasForm());
}

TEST_F(Explorer, DoItShowsTheInputInTheWindowWithTheToolsModes) {
  TOwnerEntity model;
  model.SetName("Celek");
  TExplorer explorer;
  explorer.SetDontShowList(true);
  explorer.SetInput(&model);
  explorer.DoIt();
  // A reference cast throws std::bad_cast if the form is of another class, so the lines below need
  // no null check.
  auto& form = dynamic_cast<THeadlessExplorerWindow&>(explorer.Form());
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.Caption(), "Prohlížeč modelu");
  ASSERT_EQ(form.Browser().RootCount(), 1);
  EXPECT_EQ(form.Browser().Root(0)->Element(), &model);
  EXPECT_TRUE(form.Browser().DontShowList());
  // The window's geometry is published through the tool.
  SetPropTextByName(&explorer, "Width", "600");
  EXPECT_EQ(form.Width(), 600);
}

TEST_F(Explorer, TheTrashEntityIsCreatedOnceAndOwnedByTheTool) {
  TExplorer explorer;
  TEntity* corb = explorer.GetCorb();
  EXPECT_EQ(corb->GetName(), "Kýbl na odpadky");
  // The second call must hand back the same pointer, and IndexOf below must find that entity among
  // the elements the tool holds.
  EXPECT_EQ(explorer.GetCorb(), corb);
  EXPECT_GE(explorer.IndexOf(corb), 0);
}

TEST_F(Explorer, MenuCommandsPostMessagesWithTheElementAsData) {
  TOwnerEntity e;
  TExplorer explorer;
  explorer.PostCommand(33, &e);
  explorer.PostCommand(87, &e);
  ASSERT_EQ(PendingMessageCount(), 2);
  EXPECT_EQ(PendingMessage(0)->GetMessage(), 33);
  EXPECT_EQ(PendingMessage(0)->GetData(), &e);
  EXPECT_EQ(PendingMessage(1)->GetMessage(), 87);
  EXPECT_EQ(PendingMessage(1)->GetReceiver(), nullptr);
  // The queued messages still hold the address of the local e, so they are freed here, before e is
  // destroyed at the end of the test.
  FreePendingMessages();
}

}  // namespace
}  // namespace dozizi::framework
