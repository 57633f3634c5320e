// tool.h — tools and technologies: input → DoIt → output, and tools made of tools.
//
// A tool takes an input element, does its work in DoIt and leaves an output element; it may carry
// parameters (an entity of elements, some under names), status flags, an error number and a model it
// was built from (models.h). A technology keeps its tools in an envelope entity, knows an active one,
// and runs them one after another (TSeqTechnology) or picks one by index (TSelectTechnology).
// Recursors, the model-file saver and loader, the grouping tool and many others are tools.
//
// Progress runs (StartProgress … EndProgress) post progress messages and let pending window events run
// through the user-interaction seam; they are refused off the user-interface thread and while
// NoProgress is on.
//
// Invariants: (1) a tool's parameter entity and a technology's tool entity are its own elements,
// freed with it; Input and Output are plain references, never owned. (2) A sequence technology leaves
// ActiveToolIndex at its last tool and its Input equal to its Output.
#pragma once

#include <cstdint>
#include <string>

#include "framework/entity.h"
#include "framework/rovezmessage.h"
#include "framework/specialentities.h"

namespace dozizi::framework {

class TToolModel;
class TRovezMessage;
class TRovezClasses;

// Status flags; member n is bit n of a 16-bit value.
enum TToolStatusFlag : int {
  st_FOCUSED, st_BUSY, st_BREAK, st_BREAK_AND_DOIT, st_DIE, st_Progress, st_NoProgress, st_IDLE,
  st_ZeroActivity, st_HighActivity
};
using TToolStatus = std::uint16_t;

// True on the thread that started the program (the user-interface thread).
bool IsMainThread();

// A progress report of a tool (codes 10 start, 11 position, 12 maximum).
class TProgressMessage : public TRovezMessage {
  DOZIZI_CLASS(TProgressMessage, TRovezMessage)

 public:
  const std::string& GetProcessName() const { return FProcessName; }
  void SetProcessName(const std::string& s) { FProcessName = s; }
  int GetMinProgress() const { return FMinProgress; }
  void SetMinProgress(int v) { FMinProgress = v; }
  int GetMaxProgress() const { return FMaxProgress; }
  void SetMaxProgress(int v) { FMaxProgress = v; }
  int GetProgress() const { return FProgress; }
  void SetProgress(int v) { FProgress = v; }

 private:
  int FMaxProgress = 0;
  int FProgress = 0;
  int FMinProgress = 0;
  std::string FProcessName;
};

// The entity that holds a tool's parameters.
class TParameters : public TOwnerEntity {
  DOZIZI_CLASS(TParameters, TOwnerEntity)
};

// The entity that holds a technology's tools; its Owner is the technology.
class TTools : public TEnvelopeEntity {
  DOZIZI_CLASS(TTools, TEnvelopeEntity)
};

class TToolProperties : public TOwnerElement {
  DOZIZI_CLASS(TToolProperties, TOwnerElement)
};

class TTool : public TOwnerEntity {
  DOZIZI_CLASS(TTool, TOwnerEntity)

 public:
  TTool() = default;
  ~TTool() override;   // ends an open progress run first

  // --- status
  TToolStatus GetStatus() const { return FStatus; }
  void SetStatus(TToolStatus status) { FStatus = status; }
  bool HasFlag(TToolStatusFlag flag) const { return (FStatus >> flag) & 1u; }
  void SetFlag(TToolStatusFlag flag, bool on);

  // --- input, output, parameters
  TElement* GetInput() const { return FInPut; }
  virtual void SetInput(TElement* e);
  TElement* GetOutput() const { return FOutput; }
  virtual void SetOutput(TElement* e);
  // The parameter entity, created and added to the tool's elements on first use.
  virtual TEntity* GetParameters();
  // Frees (or detaches, when another holder has it) the current parameter entity; then holds p.
  virtual void SetParameters(TEntity* p);
  bool NoParameters() const;
  // The parameter entity's element aliased as name, else its element of that name.
  virtual TElement* GetNameParameter(const std::string& name);
  // Puts e into the parameter entity under name (the element aliased before is freed or detached).
  virtual void SetNameParameter(const std::string& name, TElement* e);
  void AddParameter(TElement* e) { GetParameters()->AddElement(e); }
  void FreeParameter(TElement* e) { GetParameters()->FreeElement(e); }
  void FreeParameters() { GetParameters()->FreeAll(); }
  TElement* GetParameter(int i) { return GetParameters()->Get(i); }
  void PutParameter(int i, TElement* e) { GetParameters()->Put(i, e); }
  void AddNamedParameter(TElement* e);

  // --- work
  // Adds st_FOCUSED; descendants do their work and usually call it first.
  virtual void DoIt();
  bool GetBreakWork() const { return HasFlag(st_BREAK) || HasFlag(st_BREAK_AND_DOIT); }
  virtual void SetBreakWork(bool on);
  virtual bool IsPossibleToQuit();
  virtual bool ReadyForZeroActivity();
  virtual void EndZeroActivity();
  bool GetHighActivity() const { return HasFlag(st_HighActivity); }
  void SetHighActivity(bool on);   // off while ZeroActivity is on posts message 30

  // --- models (models.h)
  virtual void CreateSelfByModel();
  virtual void CreateDynamicPart() {}
  virtual void DestroyDynamicPart() {}
  virtual void UpdateModel();
  TToolModel* GetSelfModel();
  void SetSelfModel(TToolModel* model);
  bool GetDynamicTool() const { return FDynamicTool; }
  void SetDynamicTool(bool b) { FDynamicTool = b; }

  // --- messages (codes 0…3)
  void HandleMessage(TRovezMessage* message, bool& handled) override;
  virtual void on_tm_StartTask(TRovezMessage* message, bool& handled) {}
  virtual void on_tm_QuitTask(TRovezMessage* message, bool& handled);
  virtual void on_tm_EndTask(TRovezMessage* message, bool& handled) {}
  virtual void on_tm_Done(TRovezMessage* message, bool& handled) {}

  // --- parameters by number (scripts): the property a number stands for, empty for none
  virtual std::string NumberToPropertyName(int n);
  std::string GetPropertyNumber(int n);
  void SetPropertyNumber(int n, const std::string& text);

  // --- progress runs
  void StartProgress(const std::string& processName, int minimum, int maximum);
  void EndProgress();
  void SetProgress(int n);
  void SetMaxProgress(int n);
  void SetProgressText(const std::string& text);

  int GetError() const { return FError; }
  void SetError(int e) { FError = e; }
  bool GetClient() const { return FClient; }
  void SetClient(bool b) { FClient = b; }

 private:
  bool GetFlagBusy() const { return HasFlag(st_BUSY); }
  void SetFlagBusy(bool b) { SetFlag(st_BUSY, b); }
  bool GetFlagIdle() const { return HasFlag(st_IDLE); }
  void SetFlagIdle(bool b) { SetFlag(st_IDLE, b); }
  bool GetFlagZero() const { return HasFlag(st_ZeroActivity); }
  void SetFlagZero(bool b) { SetFlag(st_ZeroActivity, b); }
  bool GetFlagProgress() const { return HasFlag(st_Progress); }
  void SetFlagProgress(bool b) { SetFlag(st_Progress, b); }
  bool GetFlagNoProgress() const { return HasFlag(st_NoProgress); }
  void SetFlagNoProgress(bool b) { SetFlag(st_NoProgress, b); }
  void SetNextParameter(TElement* e) { AddNamedParameter(e); }
  void PostProgressMsg(int code, const std::string& processName, int minimum, int maximum, int progress);

 protected:
  TToolStatus FStatus = 0;
  TEntity* FParameters = nullptr;   // one of the tool's elements
  int FError = 0;
  bool FDynamicTool = false;
  bool FClient = false;
  TElement* FInPut = nullptr;       // not owned
  TElement* FOutput = nullptr;      // not owned
};

// A tool with a text result.
class TResultTool : public TTool {
  DOZIZI_CLASS(TResultTool, TTool)

 public:
  const std::string& GetResult() const { return FResult; }
  void SetResult(const std::string& r) { FResult = r; }

 protected:
  std::string FResult;
};

// A tool with a Boolean result.
class TBooleanTool : public TTool {
  DOZIZI_CLASS(TBooleanTool, TTool)

 public:
  bool GetResult() const { return FResult; }
  void SetResult(bool r) { FResult = r; }

 protected:
  bool FResult = false;
};

// A tool made of tools, kept in its tool entity.
class TTechnology : public TTool {
  DOZIZI_CLASS(TTechnology, TTool)

 public:
  // The tool entity, created and added to the elements on first use.
  TEntity* GetTools();
  // Frees (or detaches) the current tool entity; holds t without adding it to the elements.
  void SetTools(TEntity* t);
  bool NoTools() const;
  TTool* GetTool(int i);
  void PutTool(int i, TTool* tool);
  TTool* GetToolByName(const std::string& name);

  virtual TTool* GetActiveTool();           // nil outside the list
  virtual int GetActiveToolIndex() const { return FActiveToolIndex; }
  virtual void SetActiveTool(TTool* tool);  // its position, −1 when not found
  virtual void SetActiveToolIndex(int i);   // −1 outside 0…count−1
  virtual void SetToolToAdd(TTool* tool) { AddTool(tool); }
  virtual TTool* AddTool(TTool* tool);
  virtual TTool* CreateToolByModel(TToolModel* model);
  virtual TElement* CreateTool(const std::string& className, const std::string& name);
  virtual TTool* InsertTool(int i, TTool* tool);
  virtual void RemoveTool(TTool* tool);
  virtual void FreeTool(TTool* tool);
  // A field already holding a tool: FreeTool of it, then field := tool and AddTool. An empty field:
  // field := tool and AddTool unless the tool is in the tool entity already.
  void ExchangeFieldTool(TTool*& field, TTool* tool);

  bool IsPossibleToQuit() override;
  bool ReadyForZeroActivity() override;
  void EndZeroActivity() override;
  void CreateSelfByModel() override;
  void CreateDynamicPart() override;
  void DestroyDynamicPart() override;
  void UpdateModel() override;
  void on_tm_EndTask(TRovezMessage* message, bool& handled) override;

 private:
  void SetNewToolByModel(TToolModel* model) { CreateToolByModel(model); }
  void SetToolToFree(TTool* tool) { FreeTool(tool); }
  void SetToolToRemove(TTool* tool) { RemoveTool(tool); }

 protected:
  TEntity* FTools = nullptr;
  int FActiveToolIndex = -1;
};

// Runs its tools in order; each tool's output is the next one's input.
class TSeqTechnology : public TTechnology {
  DOZIZI_CLASS(TSeqTechnology, TTechnology)

 public:
  void DoIt() override;
};

// Runs the tool at SelIndex, or ElseTool when there is none.
class TSelectTechnology : public TTechnology {
  DOZIZI_CLASS(TSelectTechnology, TTechnology)

 public:
  void DoIt() override;
  int GetSelIndex() const { return FSelIndex; }
  void SetSelIndex(int i) { FSelIndex = i; }
  TTool* GetElseTool() const { return FElseTool; }
  // A tool is also added to the technology's elements; nil is ignored.
  void SetElseTool(TTool* tool);

 protected:
  TTool* FElseTool = nullptr;
  int FSelIndex = 0;
};

// Adds the tool classes to the registry.
void RegisterToolClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
