// tool_test.cpp — tools, parameters, progress runs and the sequence and select technologies.
#include "framework/tool.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "classes_fixture.h"
#include "framework/propaccess.h"

namespace dozizi::framework {
namespace {

// Adds one new element to its input and hands the input on.
class TAddOne : public TTool {
  DOZIZI_CLASS(TAddOne, TTool)

 public:
  // Anything that is not an entity, including no input at all, passes through unchanged and still
  // counts as a run.
  void DoIt() override {
    TTool::DoIt();
    if (auto* entity = dynamic_cast<TEntity*>(GetInput())) entity->AddElement(new TOwnerEntity());
    SetOutput(GetInput());
    ++FRuns;
  }
  // Tells a tool that ran from one that was skipped, which the output alone cannot show when tools
  // share an input.
  int FRuns = 0;
};

const TMetaClass& TAddOne::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TAddOne>("TAddOne", "tests").Build();
  return meta;
}

class Tools : public test::TRegisteredClasses {};

TEST_F(Tools, ASequencePassesEachOutputToTheNextTool) {
  TSeqTechnology sequence;
  for (int i = 0; i < 3; ++i) sequence.AddTool(new TAddOne());
  TOwnerEntity input;
  sequence.SetInput(&input);
  sequence.DoIt();
  EXPECT_EQ(input.GetCount(), 3);
  // The index stays on the last tool that ran, so three tools leave it at 2, not at -1 or past the
  // end.
  EXPECT_EQ(sequence.GetActiveToolIndex(), 2);
  EXPECT_EQ(sequence.GetOutput(), &input);
  EXPECT_EQ(sequence.GetInput(), sequence.GetOutput());
  EXPECT_TRUE(sequence.HasFlag(st_FOCUSED));
}

TEST_F(Tools, ASequenceWithoutToolsOnlyMarksItselfStarted) {
  TSeqTechnology neverCreated;
  TOwnerEntity input;
  neverCreated.SetInput(&input);
  neverCreated.DoIt();
  // The started mark is set even when there is nothing to run, so it does not prove that a tool
  // did any work.
  EXPECT_TRUE(neverCreated.HasFlag(st_FOCUSED));
  EXPECT_EQ(neverCreated.Elements(), nullptr);   // stopped before looking at tools
  EXPECT_EQ(neverCreated.GetOutput(), nullptr);

  TSeqTechnology empty;
  // Asking for the tools creates their list, so this sequence has an empty list while the one
  // above has none. Both must leave the output unset.
  empty.GetTools();
  empty.SetInput(&input);
  empty.DoIt();
  EXPECT_EQ(empty.GetOutput(), nullptr);
  EXPECT_EQ(input.GetCount(), 0);
}

TEST_F(Tools, TheToolsOfASequenceShareItsParameterEntity) {
  TSeqTechnology sequence;
  auto* first = sequence.AddTool(new TAddOne());
  auto* second = sequence.AddTool(new TAddOne());
  TOwnerEntity input;
  sequence.SetInput(&input);
  sequence.DoIt();
  TEntity* parameters = sequence.GetParameters();
  EXPECT_EQ(first->GetParameters(), parameters);
  EXPECT_EQ(second->GetParameters(), parameters);
  EXPECT_GE(first->IndexOf(parameters), 0);
  EXPECT_GE(second->IndexOf(parameters), 0);
  // The owners are the sequence and its two tools. Each tool also lists the shared entity among
  // its own elements, so freeing one tool takes off one owner and the entity lives on for the
  // others.
  EXPECT_EQ(parameters->GetOwnersCount(), 3);
  sequence.FreeTool(first);
  EXPECT_EQ(parameters->GetOwnersCount(), 2);
  EXPECT_GE(second->IndexOf(parameters), 0);
}

TEST_F(Tools, SettingTheSameParameterEntityAgainKeepsIt) {
  TTool tool;
  TEntity* parameters = tool.GetParameters();
  // The entity is already the tool's own. Freeing the old value before storing the new one would
  // leave a dangling pointer, and adding it again would raise the count to 2.
  tool.SetParameters(parameters);
  EXPECT_EQ(tool.GetParameters(), parameters);
  EXPECT_EQ(tool.GetCount(), 1);
}

TEST_F(Tools, NamedParametersAreFoundByName) {
  TTool tool;
  auto* value = new TOwnerEntity();
  value->SetName("Soubor");
  // Writing NextParameter adds the element under its own name, so the name has to be set first.
  // The lookup ignores case.
  EXPECT_TRUE(SetPropObjectByName(&tool, "NextParameter", value));
  EXPECT_EQ(tool.GetNameParameter("SOUBOR"), value);
  EXPECT_FALSE(tool.NoParameters());
}

// Setting the element a name already stands for keeps it: it used to be freed and then added back.
TEST_F(Tools, SettingTheSameNamedParameterAgainKeepsIt) {
  TTool tool;
  auto* value = new TOwnerEntity();
  value->SetName("Soubor");
  tool.AddNamedParameter(value);
  tool.AddNamedParameter(value);
  EXPECT_TRUE(SetPropObjectByName(&tool, "NextParameter", value));
  tool.SetNameParameter("Soubor", value);
  EXPECT_EQ(tool.GetNameParameter("Soubor"), value);
  EXPECT_EQ(value->GetName(), "Soubor");
  // Still one owner and still the last parameter after four settings in three different ways:
  // nothing was freed, added twice or moved behind another element.
  EXPECT_EQ(value->GetOwnersCount(), 1);
  EXPECT_EQ(tool.GetParameters()->IndexOf(value), tool.GetParameters()->GetLastIndex());
  // A new element under the same name replaces (frees) the old one.
  auto* other = new TOwnerEntity();
  other->SetName("Soubor");
  // value is freed by this call and must not be used below. The class count of 1 shows that the
  // old element did not stay beside the new one.
  tool.AddNamedParameter(other);
  EXPECT_EQ(tool.GetNameParameter("Soubor"), other);
  EXPECT_EQ(tool.GetParameters()->IndexOf(other), tool.GetParameters()->GetLastIndex());
  EXPECT_EQ(tool.GetParameters()->GetClassCount(TOwnerEntity::ClassInfo()), 1);
}

// One row of the table: the index to select, whether an else tool exists, how often each tool
// should run, and whether the output should move from its old value to the input.
struct SelectCase {
  const char* name;
  int selIndex;
  bool withElse;
  int expectFirst, expectSecond, expectElse;
  bool outputChanges;
};

class SelectTechnology : public Tools, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTechnology, RunsTheChosenToolOrElseTool) {
  const SelectCase& c = GetParam();
  TSelectTechnology select;
  auto* first = static_cast<TAddOne*>(select.AddTool(new TAddOne()));
  auto* second = static_cast<TAddOne*>(select.AddTool(new TAddOne()));
  TAddOne* otherwise = nullptr;
  if (c.withElse) {
    otherwise = new TAddOne();
    select.SetElseTool(otherwise);
  }
  TOwnerEntity input, before;
  // Puts a known element in the output first, so an output left alone can be told from one that
  // was cleared.
  select.SetOutput(&before);
  select.SetInput(&input);
  select.SetSelIndex(c.selIndex);
  select.DoIt();
  EXPECT_EQ(first->FRuns, c.expectFirst);
  EXPECT_EQ(second->FRuns, c.expectSecond);
  // Without an else tool there is no counter to read, and the pointer is null.
  if (otherwise) {
    EXPECT_EQ(otherwise->FRuns, c.expectElse);
  }
  EXPECT_EQ(select.GetOutput(), c.outputChanges ? static_cast<TElement*>(&input) : &before);
}

// There are two tools, so 0 and 1 choose one and both 5 and -1 count as out of range. Those run
// the else tool, or nothing when there is none, and then the output still points to before.
const SelectCase kSelectCases[] = {
    {"FirstTool", 0, true, 1, 0, 0, true},
    {"SecondTool", 1, false, 0, 1, 0, true},
    {"IndexBeyondToolsRunsElseTool", 5, true, 0, 0, 1, true},
    {"NegativeIndexRunsElseTool", -1, true, 0, 0, 1, true},
    {"NoElseToolLeavesOutput", 5, false, 0, 0, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Tools, SelectTechnology, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tools, ActiveToolIndexOutsideTheToolsIsMinusOne) {
  TTechnology technology;
  TTool* tools[3];
  for (auto*& t : tools) t = technology.AddTool(new TTool());
  // With three tools the valid indexes are 0 to 2. An index of 3 is accepted without an error but
  // reads back as -1, with no active tool.
  technology.SetActiveToolIndex(3);
  EXPECT_EQ(technology.GetActiveToolIndex(), -1);
  EXPECT_EQ(technology.GetActiveTool(), nullptr);
  technology.SetActiveTool(tools[1]);
  EXPECT_EQ(technology.GetActiveToolIndex(), 1);
  EXPECT_EQ(technology.GetActiveTool(), tools[1]);
  TTool stranger;
  // A tool that is not in this technology drops the choice; the tool chosen before does not stay
  // active.
  technology.SetActiveTool(&stranger);
  EXPECT_EQ(technology.GetActiveToolIndex(), -1);
}

TEST_F(Tools, AProgressRunPostsStartPositionAndEnd) {
  TTool tool;
  tool.StartProgress("Hledání", 0, 50);
  EXPECT_TRUE(tool.GetPropertyBooleanByName("InProgress"));
  tool.SetProgress(10);
  tool.SetProgressText("10 z 50");
  tool.EndProgress();
  EXPECT_FALSE(tool.HasFlag(st_Progress));
  ASSERT_EQ(PendingMessageCount(), 0) << "the start and the end let pending events run";
  // A position set after the run has closed is dropped without an error, so a late caller does no
  // harm to the queue.
  tool.SetProgress(11);   // no run open: nothing
  EXPECT_EQ(PendingMessageCount(), 0);
}

TEST_F(Tools, ProgressMessagesCarryTheirValuesUntilEventsRun) {
  TTool tool;
  tool.StartProgress("Hledání", 0, 50);
  tool.SetProgress(10);
  tool.SetMaxProgress(60);
  tool.SetProgressText("10 z 60");
  // Three messages wait, one each for position, maximum and text. The start left none behind,
  // because it lets pending events run before it returns.
  ASSERT_EQ(PendingMessageCount(), 3);
  auto* position = dynamic_cast<TProgressMessage*>(PendingMessage(0));
  ASSERT_NE(position, nullptr);
  // Position and text go out under different numbers, 11 here and 14 for the text below.
  EXPECT_EQ(position->GetMessage(), 11);
  EXPECT_EQ(position->GetProgress(), 10);
  EXPECT_EQ(position->GetSender(), &tool);
  EXPECT_EQ(dynamic_cast<TProgressMessage*>(PendingMessage(1))->GetMaxProgress(), 60);
  EXPECT_EQ(PostedTexts(14), std::vector<std::string>{"10 z 60"});
  tool.EndProgress();
}

TEST_F(Tools, NoProgressAndOtherThreadsRefuseProgressRuns) {
  TTool quiet;
  quiet.SetPropertyBooleanByName("NoProgress", true);
  quiet.StartProgress("x", 0, 10);
  quiet.SetProgress(10);
  EXPECT_FALSE(quiet.HasFlag(st_Progress));
  EXPECT_EQ(PendingMessageCount(), 0);

  TTool worker;
  // Joined before the flag is read, so the check cannot run ahead of the thread. A run started off
  // the main thread is refused silently.
  std::thread([&] { worker.StartProgress("x", 0, 10); }).join();
  EXPECT_FALSE(worker.HasFlag(st_Progress));
}

TEST_F(Tools, SwitchingHighActivityOffDuringZeroActivityPostsMessage30) {
  TTool tool;
  tool.SetHighActivity(true);
  tool.SetHighActivity(false);
  // Switching on and off alone posts nothing, because nobody has asked about zero activity yet.
  EXPECT_EQ(PendingMessageCount(), 0);
  tool.SetHighActivity(true);
  // More than a question: asking while high activity is on is what makes the next switch-off post
  // message 30.
  EXPECT_FALSE(tool.ReadyForZeroActivity());
  tool.SetHighActivity(false);
  ASSERT_EQ(PendingMessageCount(), 1);
  EXPECT_EQ(PendingMessage(0)->GetMessage(), 30);
  EXPECT_TRUE(tool.ReadyForZeroActivity());
}

TEST_F(Tools, BreakWorkClearsBothBreakFlags) {
  TTool tool;
  tool.SetBreakWork(true);
  EXPECT_TRUE(tool.GetBreakWork());
  tool.SetFlag(st_BREAK_AND_DOIT, true);
  // Clearing the break must clear the break-and-do-it flag too, or the tool would still carry a
  // request to start again.
  tool.SetBreakWork(false);
  EXPECT_FALSE(tool.HasFlag(st_BREAK));
  EXPECT_FALSE(tool.HasFlag(st_BREAK_AND_DOIT));
}

TEST_F(Tools, AnEndTaskMessageFreesTheSendingTool) {
  TTechnology technology;
  bool handled = false;
  TTool* tool = technology.AddTool(new TTool());
  std::unique_ptr<TRovezMessage> message(TRovezMessage::CreateAll(1, nullptr, &technology, tool));
  // Message 1 frees the tool given as the sender, so tool is dangling after this call and only the
  // technology may be asked.
  technology.HandleMessage(message.get(), handled);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(technology.NoTools());
}

TEST_F(Tools, AQuitRequestTellsTheOwners) {
  TTechnology technology;
  TTool* tool = technology.AddTool(new TTool());
  tool->DoIt();
  bool handled = false;
  std::unique_ptr<TRovezMessage> message(TRovezMessage::CreateAll(2, nullptr, tool, tool));
  // Message 2 does not free the tool on the spot: the tool is still read on the next line. It
  // drops its focus flag and posts message 1, the end-task message that the test above hands to a
  // technology.
  tool->HandleMessage(message.get(), handled);
  EXPECT_FALSE(tool->HasFlag(st_FOCUSED));
  ASSERT_EQ(PendingMessageCount(), 1);   // to its tool entity, an envelope that passes it on
  EXPECT_EQ(PendingMessage(0)->GetMessage(), 1);
}

TEST_F(Tools, ExchangeFieldToolReplacesTheToolInTheField) {
  TTechnology technology;
  TTool* field = nullptr;
  auto* first = new TTool();
  technology.ExchangeFieldTool(field, first);
  EXPECT_EQ(field, first);
  // The field is passed by reference and updated by the call, which also takes the old tool out of
  // the list. The new tool is built before the call runs, while first still exists, so the two
  // addresses must differ.
  technology.ExchangeFieldTool(field, new TTool());
  EXPECT_NE(field, first);
  EXPECT_EQ(technology.GetTools()->GetCount(), 1);
  EXPECT_EQ(technology.GetTools()->Get(0), field);
}

// The one replace routine: setting the element a field holds already keeps it, and a new element
// that was an element of the old one survives the old one's end.
TEST_F(Tools, ExchangeFieldToolKeepsTheToolItHoldsAndWhatTheNewOneCameFrom) {
  TTechnology technology;
  TTool* field = nullptr;
  auto* first = new TTool();
  technology.ExchangeFieldTool(field, first);
  technology.ExchangeFieldTool(field, first);
  EXPECT_EQ(field, first);
  EXPECT_EQ(first->GetOwnersCount(), 1);
  EXPECT_EQ(technology.GetTools()->GetCount(), 1);
  auto* inner = new TTool();
  first->AddElement(inner);   // the new tool is held by the old one
  // The old tool holds the new one as an element, so simply freeing the old one would take the new
  // one with it. Afterwards inner must have the technology's list as its single owner.
  technology.ExchangeFieldTool(field, inner);
  EXPECT_EQ(field, inner);
  ASSERT_EQ(technology.GetTools()->GetCount(), 1);
  EXPECT_EQ(technology.GetTools()->Get(0), inner);
  EXPECT_EQ(inner->GetOwnersCount(), 1);
  TElement* f = nullptr;
  TEntity holder;
  auto* plain = new TOwnerEntity();
  // The same rule for a plain field of an entity: the second call with the held element neither
  // frees it nor adds it again.
  holder.ExchangeFieldElement(f, plain);
  holder.ExchangeFieldElement(f, plain);
  EXPECT_EQ(holder.GetCount(), 1);
  EXPECT_EQ(plain->GetOwnersCount(), 1);
}

}  // namespace
}  // namespace dozizi::framework
