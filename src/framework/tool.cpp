// tool.cpp — tools and technologies (see tool.h).
#include "framework/tool.h"

#include <thread>

#include "framework/models.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"

namespace dozizi::framework {

namespace {
// Static initialisation runs on the thread that starts the program.
const std::thread::id kMainThread = std::this_thread::get_id();
}  // namespace

// Compares the calling thread with the id captured during static initialisation. StartProgress
// relies on it to refuse progress from other threads.
bool IsMainThread() { return std::this_thread::get_id() == kMainThread; }

// The static is built on the first call, once even if several threads call together, and later
// calls return the same object. The other ClassInfo methods below work the same way.
const TMetaClass& TParameters::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TParameters>("TParameters", "framework").Build();
  return meta;
}

const TMetaClass& TTools::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TTools>("TTools", "framework").Build();
  return meta;
}

const TMetaClass& TToolProperties::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TToolProperties>("TToolProperties", "framework").Build();
  return meta;
}

const TMetaClass& TProgressMessage::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TProgressMessage>("TProgressMessage", "framework")
          .String("ProcessName", &TProgressMessage::GetProcessName, &TProgressMessage::SetProcessName)
          .Integer("MinProgress", &TProgressMessage::GetMinProgress, &TProgressMessage::SetMinProgress)
          .Integer("MaxProgress", &TProgressMessage::GetMaxProgress, &TProgressMessage::SetMaxProgress)
          .Integer("Progress", &TProgressMessage::GetProgress, &TProgressMessage::SetProgress)
          .Build();
  return meta;
}

// --- TTool -----------------------------------------------------------------------------------------

const TMetaClass& TTool::ClassInfo() {
  // NextParameter is registered with a null getter, so it offers a setter only.
  static const TMetaClass meta =
      TClassBuilder<TTool>("TTool", "framework")
          .Object<TElement>("Input", &TTool::GetInput, &TTool::SetInput).Stored(false)
          .Object<TElement>("Output", &TTool::GetOutput, &TTool::SetOutput).Stored(false)
          .Boolean("Busy", &TTool::GetFlagBusy, &TTool::SetFlagBusy).Stored(false)
          .Boolean("Idle", &TTool::GetFlagIdle, &TTool::SetFlagIdle).Stored(false)
          .Boolean("ZeroActivity", &TTool::GetFlagZero, &TTool::SetFlagZero)
          .Boolean("HighActivity", &TTool::GetHighActivity, &TTool::SetHighActivity)
          .Boolean("InProgress", &TTool::GetFlagProgress, &TTool::SetFlagProgress).Stored(false)
          .Boolean("BreakWork", &TTool::GetBreakWork, &TTool::SetBreakWork).Stored(false)
          .Boolean("DynamicTool", &TTool::GetDynamicTool, &TTool::SetDynamicTool)
          .Object<TToolModel>("SelfModel", &TTool::GetSelfModel, &TTool::SetSelfModel).Stored(false)
          .Integer("Error", &TTool::GetError, &TTool::SetError).Stored(false)
          .Object<TElement>("NextParameter", nullptr, &TTool::SetNextParameter).Stored(false)
          .Boolean("NoProgress", &TTool::GetFlagNoProgress, &TTool::SetFlagNoProgress)
          .Boolean("Client", &TTool::GetClient, &TTool::SetClient)
          .Build();
  return meta;
}

// A tool destroyed while its progress is running still posts the end message. Otherwise
// EndProgress returns at once.
TTool::~TTool() { EndProgress(); }

void TTool::SetFlag(TToolStatusFlag flag, bool on) {
  // The enum value is a bit number, not a mask: number 3 gives mask 8. Setting or clearing one bit
  // leaves the others as they were.
  const auto bit = static_cast<TToolStatus>(1u << flag);
  FStatus = on ? static_cast<TToolStatus>(FStatus | bit) : static_cast<TToolStatus>(FStatus & ~bit);
}

// Only the pointer is stored; the element is neither added to this tool nor released when
// replaced. SetOutput does the same.
void TTool::SetInput(TElement* e) { FInPut = e; }
void TTool::SetOutput(TElement* e) { FOutput = e; }

// Creates the entity on demand, so a plain read can change the tool. NoParameters answers whether
// there are parameters without creating one.
TEntity* TTool::GetParameters() {
  // A tool read from a model file holds its parameter entity as an element already.
  if (!FParameters) FParameters = static_cast<TEntity*>(FindElementClass(TParameters::ClassInfo()));
  if (!FParameters) {
    FParameters = new TParameters();
    // Adding the new entity as an element lets a later search by class find it, just like one that
    // was read from a file.
    AddElement(FParameters);
  }
  return FParameters;
}

void TTool::SetParameters(TEntity* p) { ExchangeField(FParameters, p, THold::Add); }

// Searches the elements itself instead of calling GetParameters, which is not const and would
// create the entity. A parameter entity without elements counts as no parameters.
bool TTool::NoParameters() const {
  const TEntity* parameters = FParameters;
  if (!parameters && Elements())
    for (TElement* e : Elements()->Items())
      if (e && e->InheritsFrom(TParameters::ClassInfo())) parameters = static_cast<TEntity*>(e);
  return !parameters || !parameters->Elements() || parameters->Elements()->Empty();
}

TElement* TTool::GetNameParameter(const std::string& name) { return GetParameters()->GetElement(name); }

void TTool::SetNameParameter(const std::string& name, TElement* e) { GetParameters()->SetElement(name, e); }

// The element's own name serves as the key, so it must be named before this call; null is ignored.
void TTool::AddNamedParameter(TElement* e) {
  if (e) SetNameParameter(e->GetName(), e);
}

// The base tool does no work beyond marking itself focused. on_tm_QuitTask clears that mark.
void TTool::DoIt() { SetFlag(st_FOCUSED, true); }

void TTool::SetBreakWork(bool on) {
  if (on) {
    SetFlag(st_BREAK, true);
  } else {
    SetFlag(st_BREAK, false);
    // Withdrawing a break also withdraws the request to break and run again; setting a break
    // leaves that second flag alone.
    SetFlag(st_BREAK_AND_DOIT, false);
  }
}

bool TTool::IsPossibleToQuit() { return true; }

bool TTool::ReadyForZeroActivity() {
  // The flag is set even when the answer is false. It records that someone is waiting, and
  // SetHighActivity uses it to report later when the tool has become ready.
  SetFlag(st_ZeroActivity, true);
  return !GetHighActivity();
}

void TTool::EndZeroActivity() { SetFlag(st_ZeroActivity, false); }

void TTool::SetHighActivity(bool on) {
  // The old state is read before the change because message 30 belongs to the step from on to off.
  // It is posted only while zero activity is requested, so clearing the flag twice posts it once.
  const bool was = GetHighActivity();
  SetFlag(st_HighActivity, on);
  if (was && !on && HasFlag(st_ZeroActivity)) PostMsg(30, nullptr, false, nullptr);
}

TToolModel* TTool::GetSelfModel() {
  return static_cast<TToolModel*>(FindElementClass(TToolModel::ClassInfo()));
}

// There is no field for the model: the old one is whatever element of that class GetSelfModel
// finds.
void TTool::SetSelfModel(TToolModel* model) { ReplaceHeld(GetSelfModel(), model, THold::Add); }

void TTool::HandleMessage(TRovezMessage* message, bool& handled) {
  handled = false;
  // The inherited handler runs first, also for a null message. Its answer in handled does not stop
  // the switch, and codes outside 0 to 3 leave that answer unchanged.
  inherited::HandleMessage(message, handled);
  if (!message) return;
  switch (message->GetMessage()) {
    case 0: on_tm_StartTask(message, handled); break;
    case 1: on_tm_EndTask(message, handled); break;
    case 2: on_tm_QuitTask(message, handled); break;
    case 3: on_tm_Done(message, handled); break;
    default: break;
  }
}

void TTool::on_tm_QuitTask(TRovezMessage* message, bool& handled) {
  if (!IsPossibleToQuit()) return;
  SetFlag(st_FOCUSED, false);
  // Code 1 is the one HandleMessage passes to on_tm_EndTask, where an owning technology frees the
  // sender. The tool therefore clears its own flag before posting, and a tool that refuses to quit
  // posts nothing.
  PostMsgToOwners(1, nullptr, false);
}

// An empty name means that no property has this number: GetPropertyNumber then answers an empty
// text and SetPropertyNumber writes nothing. The base tool answers so for every n.
std::string TTool::NumberToPropertyName(int n) { return {}; }

std::string TTool::GetPropertyNumber(int n) {
  const std::string name = NumberToPropertyName(n);
  return name.empty() ? std::string() : GetPropertyStringByName(name);
}

void TTool::SetPropertyNumber(int n, const std::string& text) {
  const std::string name = NumberToPropertyName(n);
  if (!name.empty()) SetPropertyStringByName(name, text);
}

// Fills each field before Post, so a receiver gets a complete message. What a given code does not
// use is passed as an empty text or 0.
void TTool::PostProgressMsg(int code, const std::string& processName, int minimum, int maximum, int progress) {
  auto* message = new TProgressMessage();
  message->SetMessage(code);
  message->SetSender(this);
  message->SetTime(NowAsDateTime());
  message->SetProcessName(processName);
  message->SetMinProgress(minimum);
  message->SetMaxProgress(maximum);
  message->SetProgress(progress);
  message->Post();
}

void TTool::StartProgress(const std::string& processName, int minimum, int maximum) {
  // When this returns early, st_Progress stays clear, so later calls to SetProgress,
  // SetMaxProgress, SetProgressText and EndProgress do nothing. Callers can make them without
  // testing whether progress is shown.
  if (HasFlag(st_NoProgress) || !IsMainThread()) return;
  PostProgressMsg(10, processName, minimum, maximum, 0);
  SetFlag(st_Progress, true);
  // The flag is set before events are processed, so code run from there already sees the progress
  // as running.
  ProcessPendingEvents();
}

// Code 11 carries only the position and code 12 only the maximum; the other numbers in those
// messages are 0.
void TTool::SetProgress(int n) {
  if (HasFlag(st_Progress)) PostProgressMsg(11, {}, 0, 0, n);
}

void TTool::SetMaxProgress(int n) {
  if (HasFlag(st_Progress)) PostProgressMsg(12, {}, 0, n, 0);
}

void TTool::SetProgressText(const std::string& text) {
  if (HasFlag(st_Progress)) PostTextMsg(14, text, nullptr);
}

void TTool::EndProgress() {
  // Makes a repeated call harmless: after a normal end, the call from the destructor posts no
  // second message 13.
  if (!HasFlag(st_Progress)) return;
  PostMsg(13, nullptr, false, nullptr);
  // Cleared before events are processed, so an EndProgress reached from there returns at once.
  SetFlag(st_Progress, false);
  ProcessPendingEvents();
}

// --- TResultTool, TBooleanTool -----------------------------------------------------------------------

const TMetaClass& TResultTool::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TResultTool>("TResultTool", "framework")
                                     .String("Result", &TResultTool::GetResult, &TResultTool::SetResult)
                                     .Stored(false)
                                     .Build();
  return meta;
}

const TMetaClass& TBooleanTool::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TBooleanTool>("TBooleanTool", "framework")
                                     .Boolean("Result", &TBooleanTool::GetResult, &TBooleanTool::SetResult)
                                     .Stored(false)
                                     .Build();
  return meta;
}

// --- TTechnology -----------------------------------------------------------------------------------

const TMetaClass& TTechnology::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TTechnology>("TTechnology", "framework")
          .Object<TTool>("ActiveTool", &TTechnology::GetActiveTool, &TTechnology::SetActiveTool).Stored(false)
          .Object<TTool>("ToolToAdd", nullptr, &TTechnology::SetToolToAdd).Stored(false)
          .Object<TToolModel>("NewToolByModel", nullptr, &TTechnology::SetNewToolByModel).Stored(false)
          .Object<TTool>("ToolToFree", nullptr, &TTechnology::SetToolToFree).Stored(false)
          .Object<TTool>("ToolToRemove", nullptr, &TTechnology::SetToolToRemove).Stored(false)
          .Build();
  return meta;
}

// Like GetParameters, this creates the entity when none is found. Code that only asks should test
// NoTools first, as the loops below do.
TEntity* TTechnology::GetTools() {
  // A technology read from a model file holds its tool entity as an element already.
  if (!FTools) FTools = static_cast<TEntity*>(FindElementClass(TTools::ClassInfo()));
  if (!FTools) {
    FTools = new TTools();
    AddElement(FTools);
  }
  return FTools;
}

void TTechnology::SetTools(TEntity* t) { ExchangeField(FTools, t, THold::Refer); }

// Answers without creating the tool entity; when the field is empty, the first element of class
// TTools is examined.
bool TTechnology::NoTools() const {
  const TEntity* tools = FTools;
  if (!tools && Elements())
    for (TElement* e : Elements()->Items())
      if (e && e->InheritsFrom(TTools::ClassInfo())) {
        tools = static_cast<TEntity*>(e);
        break;
      }
  return !tools || !tools->Elements() || tools->Elements()->Empty();
}

// Null when the element at i is not a tool, which is why the loops below test each result.
TTool* TTechnology::GetTool(int i) { return dynamic_cast<TTool*>(GetTools()->Get(i)); }

void TTechnology::PutTool(int i, TTool* tool) { GetTools()->Put(i, tool); }

TTool* TTechnology::GetToolByName(const std::string& name) {
  return dynamic_cast<TTool*>(GetTools()->FindElementName(name));
}

TTool* TTechnology::GetActiveTool() {
  try {
    // The active tool is kept as an index, not a pointer. The range is tested again on reading
    // because the number of tools may have dropped since the index was set.
    if (FActiveToolIndex < 0 || FActiveToolIndex >= GetTools()->GetCount()) return nullptr;
    return GetTool(FActiveToolIndex);
  } catch (const std::exception&) {
    return nullptr;
  }
}

void TTechnology::SetActiveTool(TTool* tool) {
  try {
    SetActiveToolIndex(GetTools()->IndexOf(tool));
  } catch (const std::exception&) {
    // A failed search leaves no active tool instead of keeping the previous one.
    FActiveToolIndex = -1;
  }
}

void TTechnology::SetActiveToolIndex(int i) {
  // Stores either a valid position or −1: with three tools, 0 to 2 are kept, while 3 or −5 becomes
  // −1.
  FActiveToolIndex = (i >= 0 && i < GetTools()->GetCount()) ? i : -1;
}

// Returns its argument, so a caller can create, add and keep a tool in one expression; InsertTool
// does likewise.
TTool* TTechnology::AddTool(TTool* tool) {
  GetTools()->AddElement(tool);
  return tool;
}

TElement* TTechnology::CreateTool(const std::string& className, const std::string& name) {
  return GetTools()->CreateElement(className, name);
}

TTool* TTechnology::InsertTool(int i, TTool* tool) {
  GetTools()->InsertElement(i, tool);
  return tool;
}

void TTechnology::RemoveTool(TTool* tool) { GetTools()->RemoveElement(tool); }

void TTechnology::FreeTool(TTool* tool) { GetTools()->FreeElement(tool); }

void TTechnology::ExchangeFieldTool(TTool*& field, TTool* tool) {
  // The hold mode depends on the field before the exchange: a filled field uses Add, an empty one
  // AddIfAbsent.
  GetTools()->ExchangeField(field, tool, field ? THold::Add : THold::AddIfAbsent);
}

// One refusing tool is enough to keep the technology from quitting, so the loop stops there.
// Elements that are not tools have no say.
bool TTechnology::IsPossibleToQuit() {
  if (NoTools()) return true;
  const int n = GetTools()->GetCount();
  for (int i = 0; i < n; ++i)
    if (TTool* tool = GetTool(i); tool && !tool->IsPossibleToQuit()) return false;
  return true;
}

bool TTechnology::ReadyForZeroActivity() {
  // The technology's own flag is set first, even when it has no tools.
  bool ready = TTool::ReadyForZeroActivity();
  if (NoTools()) return ready;
  const int n = GetTools()->GetCount();
  // Unlike IsPossibleToQuit, this loop does not stop at the first refusal. Each tool must get its
  // zero-activity flag, or a busy one further on would not post message 30 when it finishes.
  for (int i = 0; i < n; ++i)
    if (TTool* tool = GetTool(i); tool && !tool->ReadyForZeroActivity()) ready = false;
  return ready;
}

// Undoes ReadyForZeroActivity over the same range: first its own flag, then that of each tool.
void TTechnology::EndZeroActivity() {
  TTool::EndZeroActivity();
  if (NoTools()) return;
  const int n = GetTools()->GetCount();
  for (int i = 0; i < n; ++i)
    if (TTool* tool = GetTool(i)) tool->EndZeroActivity();
}

void TTechnology::on_tm_EndTask(TRovezMessage* message, bool& handled) {
  // Completes the quit sequence that on_tm_QuitTask starts. The sending tool is handed over for
  // freeing, so it should not be used after this.
  if (message) FreeTool(dynamic_cast<TTool*>(message->GetSender()));
  handled = true;
}

// --- TSeqTechnology, TSelectTechnology -----------------------------------------------------------------

const TMetaClass& TSeqTechnology::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TSeqTechnology>("TSeqTechnology", "framework").Build();
  return meta;
}

// Runs the tools in list order as a chain. With input A, a first tool that outputs B and a second
// that turns B into C, the technology ends with both Input and Output at C. Input must therefore
// be set again before another run.
void TSeqTechnology::DoIt() {
  TTool::DoIt();
  if (NoElements()) return;
  const int n = GetTools()->GetCount();
  for (int i = 0; i < n; ++i) {
    // Set before the tool runs, so ActiveTool names the one at work. It is not reset afterwards
    // and stays at the last position.
    SetActiveToolIndex(i);
    TTool* tool = GetTool(i);
    if (!tool) continue;   // an element that is not a tool does no work
    // Each tool is given the technology's own parameter entity, and it must have that and its
    // input before DoIt.
    tool->SetParameters(GetParameters());
    tool->SetInput(GetInput());
    tool->DoIt();
    SetOutput(tool->GetOutput());
    // Hands the result on: the next pass gives this input to the following tool.
    SetInput(GetOutput());
  }
}

const TMetaClass& TSelectTechnology::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TSelectTechnology>("TSelectTechnology", "framework")
          .Integer("SelIndex", &TSelectTechnology::GetSelIndex, &TSelectTechnology::SetSelIndex)
          .Object<TTool>("ElseTool", &TSelectTechnology::GetElseTool, &TSelectTechnology::SetElseTool)
          .Build();
  return meta;
}

void TSelectTechnology::SetElseTool(TTool* tool) {
  // Null is ignored, so an else tool that has been set cannot be cleared this way.
  if (!tool) return;
  FElseTool = tool;
  // Added to the technology itself, not to its tool entity, so this call gives it no position that
  // SelIndex could choose.
  AddElement(tool);
}

void TSelectTechnology::DoIt() {
  TTool* chosen = nullptr;
  if (!NoTools() && FSelIndex >= 0 && FSelIndex < GetTools()->GetCount()) chosen = GetTool(FSelIndex);
  // Covers an empty tool list, an index out of range and an element that is not a tool. With two
  // tools, SelIndex 2 runs the else tool.
  if (!chosen) chosen = FElseTool;
  // With nothing to run, Output keeps its earlier value.
  if (!chosen) return;
  chosen->SetInput(GetInput());
  chosen->DoIt();
  SetOutput(chosen->GetOutput());
}

void RegisterToolClasses(TRovezClasses& reg) {
  // Only this class is tested first, so an entry already in the registry is kept. The others are
  // added without a test.
  if (!reg.GetClass("TProgressMessage")) reg.Add<TProgressMessage>();
  reg.Add<TToolProperties>();
  reg.Add<TTool>();
  reg.Add<TResultTool>();
  reg.Add<TBooleanTool>();
  reg.Add<TTechnology>();
  reg.Add<TSeqTechnology>();
  reg.Add<TSelectTechnology>();
}

}  // namespace dozizi::framework
