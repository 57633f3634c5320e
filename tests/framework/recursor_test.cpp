// recursor_test.cpp — the order of a depth-first walk and the hooks of recursors with tools.
#include "framework/recursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classes_fixture.h"

namespace dozizi::framework {
namespace {

// Records (name, level) of every processed element.
class TRecorder : public TRecursor {
  DOZIZI_CLASS(TRecorder, TRecursor)

 public:
  // Both visit hooks return these fields without looking at the element, so one setting governs
  // the whole walk. The tests switch on one of the two at a time, so an element is logged once per
  // visit.
  bool FBefore = true;
  bool FAfter = false;
  int FPrepared = 0;
  std::vector<std::string> FLog;

  bool VisitBefore(TElement*) override { return FBefore; }
  bool VisitAfter(TElement*) override { return FAfter; }
  void PrepareWalk() override { ++FPrepared; }
  // The level is read while the element is being processed, which is why the log keeps depths that
  // GetLevel no longer shows after the walk.
  void Process(TElement* e) override { FLog.push_back(e->GetName() + " " + std::to_string(GetLevel())); }
};

const TMetaClass& TRecorder::ClassInfo() {
  // The descriptor is built on the first call, and later calls return the same object, so a class
  // can be identified by the address of its descriptor.
  static const TMetaClass meta = TClassBuilder<TRecorder>("TRecorder", "tests").Build();
  return meta;
}

// Answers its input as output unless the input is named "A".
class TNotIntoA : public TTool {
  DOZIZI_CLASS(TNotIntoA, TTool)

 public:
  // A null output tells the recursor not to descend. The null test comes first, so a missing input
  // is never dereferenced and also ends in a null output.
  void DoIt() override { SetOutput(GetInput() && GetInput()->GetName() == "A" ? nullptr : GetInput()); }
};

const TMetaClass& TNotIntoA::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TNotIntoA>("TNotIntoA", "tests").Build();
  return meta;
}

// Records the names of its inputs.
class TNameLog : public TTool {
  DOZIZI_CLASS(TNameLog, TTool)

 public:
  std::vector<std::string> FNames;
  // The input is used unchecked, so this tool must run with an input set.
  void DoIt() override { FNames.push_back(GetInput()->GetName()); }
};

const TMetaClass& TNameLog::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TNameLog>("TNameLog", "tests").Build();
  return meta;
}

// The result has no owner until the caller adds it to an entity.
TOwnerEntity* Named(const std::string& name) {
  auto* e = new TOwnerEntity();
  e->SetName(name);
  return e;
}

// R holding A (holding a1, a2) and B.
class Recursor : public test::TRegisteredClasses {
 protected:
  void SetUp() override {
    TRegisteredClasses::SetUp();
    root.SetName("R");
    a = Named("A");
    a->AddElement(Named("a1"));
    a->AddElement(Named("a2"));
    root.AddElement(a);
    root.AddElement(Named("B"));
  }
  TOwnerEntity root;
  TOwnerEntity* a = nullptr;
};

TEST_F(Recursor, VisitingBeforeGivesPreOrderWithLevels) {
  TRecorder recorder;
  recorder.SetInput(&root);
  recorder.DoIt();
  // The starting element counts as level 1, not 0, and all of A's children come before its sibling
  // B.
  EXPECT_EQ(recorder.FLog, (std::vector<std::string>{"R 1", "A 2", "a1 3", "a2 3", "B 2"}));
  EXPECT_EQ(recorder.GetLevel(), 1);
  // The hook runs once per DoIt, not once per element: five elements are logged, one preparation
  // is counted.
  EXPECT_EQ(recorder.FPrepared, 1);
  EXPECT_FALSE(recorder.HasFlag(st_FOCUSED));
}

TEST_F(Recursor, VisitingAfterGivesPostOrderWithLevels) {
  TRecorder recorder;
  recorder.FBefore = false;
  recorder.FAfter = true;
  recorder.SetInput(&root);
  recorder.DoIt();
  EXPECT_EQ(recorder.FLog, (std::vector<std::string>{"a1 3", "a2 3", "A 2", "B 2", "R 1"}));
}

TEST_F(Recursor, NotInsideProcessesOnlyTheInput) {
  TRecorder recorder;
  recorder.SetNotInside(true);
  recorder.SetInput(&root);
  recorder.DoIt();
  EXPECT_EQ(recorder.FLog, std::vector<std::string>{"R 1"});
}

TEST_F(Recursor, WithoutInputNoHookRuns) {
  TRecorder recorder;
  recorder.DoIt();
  EXPECT_EQ(recorder.FPrepared, 0);
  EXPECT_TRUE(recorder.FLog.empty());
}

TEST_F(Recursor, AnElementHeldTwiceIsProcessedTwice) {
  TElement* a1 = a->Get(0);
  // A now lists a1, a2, a1. The walk keeps no record of visited elements and starts counting at
  // its own input, so A is level 1 here although it was level 2 under R.
  a->AddElement(a1);
  TRecorder recorder;
  recorder.SetInput(a);
  recorder.DoIt();
  EXPECT_EQ(recorder.FLog, (std::vector<std::string>{"A 1", "a1 2", "a2 2", "a1 2"}));
}

TEST_F(Recursor, WithToolsTheGoInsideToolDecidesAndTheBeforeToolStillRuns) {
  TRecursorWithTools recursor;
  auto* inside = static_cast<TNotIntoA*>(recursor.AddTool(new TNotIntoA()));
  auto* before = static_cast<TNameLog*>(recursor.AddTool(new TNameLog()));
  auto* after = static_cast<TNameLog*>(recursor.AddTool(new TNameLog()));
  recursor.SetQGoInsideTool(inside);
  recursor.SetBeforeTool(before);
  recursor.SetAfterTool(after);
  recursor.SetInput(&root);
  recursor.DoIt();
  // The go-inside tool answers null for A, so a1 and a2 are missing from both logs, while A itself
  // still reaches both tools.
  EXPECT_EQ(before->FNames, (std::vector<std::string>{"R", "A", "B"}));
  EXPECT_EQ(after->FNames, (std::vector<std::string>{"A", "B", "R"}));
}

}  // namespace
}  // namespace dozizi::framework
