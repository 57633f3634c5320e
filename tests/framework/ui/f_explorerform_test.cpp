// f_explorerform_test.cpp — the model browser and watch windows, driven offscreen.
#include "framework/ui/f_explorerform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>

#include "framework/entity.h"
#include "framework/frameworkclasses.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/world.h"

namespace dozizi::framework {
namespace {

// A world whose object model holds "Celek" with five elements.
class ExplorerForm : public ::testing::Test {
 protected:
  // The registry is rebuilt from scratch first, so classes left by an earlier test cannot leak in,
  // and it must exist before CreateWorld() because a new world takes the registry as a child.
  // Celek is then handed to the object model, and the fixture does not delete it.
  void SetUp() override {
    FreeRegisteredClasses();
    RegisterFrameworkClasses(EnsureRegisteredClasses());
    CreateWorld();
    celek = new TOwnerEntity();
    celek->SetName("Celek");
    World()->GetObjectModel()->AddElement(celek);
    for (int i = 0; i < 5; ++i) {
      auto* e = new TOwnerEntity();
      e->SetName("E" + std::to_string(i));
      celek->AddElement(e);
    }
  }
  // Clean-up runs against the order of SetUp: queued messages go first, then the world with its
  // model, and last the registry that the world held as a child.
  void TearDown() override {
    FreePendingMessages();
    FreeWorld();
    FreeRegisteredClasses();
  }
  TOwnerEntity* celek = nullptr;
};

// A collapsed node carries one placeholder child, so the tree can offer to expand it without
// building the elements. Expanding swaps the placeholder for the five real items, and collapsing
// goes back to one child.
TEST_F(ExplorerForm, ExpandingANodeShowsAllItsElements) {
  TExplorer tool;
  TExplorerForm form(&tool);
  form.SetModel(celek);
  form.Show(false);
  EXPECT_EQ(form.windowTitle(), "Prohlížeč modelu");
  QTreeWidgetItem* root = form.TreeView()->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->childCount(), 1);   // the placeholder
  EXPECT_EQ(form.StatusBar()->currentMessage(), "Celek (TOwnerEntity) R+");
  // The list shows the five elements of the selected node even while its tree node is still
  // collapsed.
  EXPECT_EQ(form.ListView()->topLevelItemCount(), 5);
  root->setExpanded(true);
  ASSERT_EQ(root->childCount(), 5);
  EXPECT_EQ(root->child(4)->text(0), "E4");
  form.TreeView()->setCurrentItem(root->child(2));
  EXPECT_EQ(form.StatusBar()->currentMessage(), "E2 (TOwnerEntity) R+");
  root->setExpanded(false);
  EXPECT_EQ(root->childCount(), 1);
}

TEST_F(ExplorerForm, TheWatchWindowEvaluatesItsRowsOnTheSelectedElement) {
  TExplorer tool;
  TExplorerForm form(&tool);
  form.SetModel(celek);
  form.ToggleWatch();
  ASSERT_NE(form.W(), nullptr);
  EXPECT_EQ(form.W()->windowTitle(), "WatchForm");
  // Column 0 holds the expression of a row, and Run() writes its result into column 1 of the same
  // row.
  form.W()->SG()->setItem(0, 0, new QTableWidgetItem("Name"));
  form.W()->Run();
  ASSERT_NE(form.W()->SG()->item(0, 1), nullptr);
  EXPECT_EQ(form.W()->SG()->item(0, 1)->text(), "Celek");
  // A selection change runs the watch again on the new element.
  QTreeWidgetItem* root = form.TreeView()->topLevelItem(0);
  root->setExpanded(true);
  form.TreeView()->setCurrentItem(root->child(3));
  EXPECT_EQ(form.W()->SG()->item(0, 1)->text(), "E3");
  // Closing the watch window itself leaves the browser without one.
  form.W()->close();
  // The watch window is deleted through a deferred delete event. No event loop runs in the test,
  // so the event has to be delivered by hand before W() is checked for null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.W(), nullptr);
  form.TreeView()->setCurrentItem(root);   // no watch window to run: nothing breaks
  EXPECT_EQ(form.StatusBar()->currentMessage(), "Celek (TOwnerEntity) R+");
}

TEST_F(ExplorerForm, TheInstalledFactoryGivesTheToolAQtWindow) {
  InstallQtExplorerWindows();
  {
    // The inner block ends the tool's life before the factory is reset below.
    TExplorer tool;
    tool.SetInput(celek);
    tool.DoIt();
    auto* form = dynamic_cast<TExplorerForm*>(&tool.Form());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    form->close();   // asks its tool to quit
    // Closing leaves the quit request in the queue, as nothing here dispatches messages;
    // TearDown() frees it.
    EXPECT_GE(PendingMessageCount(), 1);
  }
  // The factory outlives the test, so it is reset to keep Qt windows out of later ones.
  InstallExplorerWindowFactory(nullptr);
}

}  // namespace
}  // namespace dozizi::framework
