#include "app/startup.h"

#include <gtest/gtest.h>

#include "framework/rovezclasses.h"
#include "framework/world.h"
#include "support/scripted_ui.h"
#include "support/testfolder.h"

using namespace dozizi;

TEST(StartProgram, RegistersEveryLayerCreatesTheWorldAndReportsMissingVolumeTables) {
  test::TTestFolder folder;   // an empty program folder: no volume tables
  test::TScriptedUi script;
  app::StartProgram();
  for (const char* name : {"TOwnerEntity", "TWorld", "TSave", "TAllSelector", "TTextFileDevice", "TInterpret",
                           "TAreaElement", "TDatabaseClass", "TLesniMnozina", "TVlastnostiMN"}) {
    EXPECT_NE(framework::GetRegisteredClass(name), nullptr) << name;
  }
  EXPECT_NE(framework::World(), nullptr);
  EXPECT_EQ(script.Messages().size(), 1u);   // the missing volume tables, reported once
  app::EndProgram();
  EXPECT_EQ(framework::World(), nullptr);
}
