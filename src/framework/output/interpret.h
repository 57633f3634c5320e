// interpret.h — TInterpret, the recursor that walks an element tree and writes what it meets to a device.
//
// An interpreter walks the tree below its Input (recursor.h) and processes every element once, before
// its children. The base class hands each element to its sub-interpreters — the interpreters among the
// entries of its tool list — that accept it: the sub-interpreter's Input becomes the element, it runs,
// and its Output goes to TakeSubResult. Exporters override the walk hooks (GoInside, VisitBefore,
// VisitAfter, Process) and write one line per record with Device()->WriteLnText.
//
// Calling order of every caller: create the interpreter and the device; SetDevice; SetInput and the
// subclass's parameters; DoIt; SetDevice(nullptr); free the interpreter, then the device. The device
// learns how each run on it ended (TDevice::RunEnded): a text-file device keeps its file only when no
// run failed or was stopped (textfiledevice.h). TDeviceBinding below does the SetDevice pair
// also when DoIt throws.
//
// Failures are not swallowed: a run that ends by an exception other than EBreakInterpret records it
// (GetLastError) and rethrows it to the caller, after the run's state has been cleaned up; so a
// half-written export never counts as done. EBreakInterpret ends a run on request and is not an error
// (GetBroken tells that the last run was cut short).
//
// Invariants: (1) the device, while set, is one of the interpreter's elements (so it is freed with the
// interpreter when the interpreter is its only owner); a device freed elsewhere is forgotten at once;
// (2) Busy is set only while DoIt runs, also when the run fails; (3) InitInterpret runs once per
// interpreter, before its tool list is first used by it (a run, Reset, Close, the break flag, or a tool
// added to it) — C++ constructors cannot call an override, so this stands in for the call from the
// constructor; (4) BreakWork := anything flags every sub-interpreter; only Reset clears a tree.
#pragma once

#include <exception>
#include <stdexcept>

#include "framework/recursor.h"

namespace dozizi::framework {

class TDevice;
class TRovezClasses;

// Ends a running walk on request: "Konec intepretace".
class EBreakInterpret : public std::runtime_error {
 public:
  EBreakInterpret() : std::runtime_error("Konec intepretace") {}
};

// Framework message codes of the interpreters.
inline constexpr int tm_ReView = 34;             // run the walk again (data: the element to start from)
inline constexpr int tm_ReViewByElement = 35;   // review one element (universal interpreter)

class TInterpret : public TRecursor {
  DOZIZI_CLASS(TInterpret, TRecursor)

 public:
  TInterpret() = default;
  ~TInterpret() override;

  TDevice* GetDevice() const { return FDevice; }
  // Detaches the current device (never frees it), then adds `device` as an element; nil only detaches.
  void SetDevice(TDevice* device);
  // Appends a tool to the tool list; nil is ignored (NextSubInterpret, NextInterpret).
  void SetNextSubInterpret(TTool* tool);
  void SetNextInterpret(TInterpret* interpret) { SetNextSubInterpret(interpret); }
  bool GetPrinting() const { return FPrinting; }
  void SetPrinting(bool b) { FPrinting = b; }
  bool GetNoRect() const { return FNoRect; }
  void SetNoRect(bool b) { FNoRect = b; }
  bool GetNoResetReviewByELement() const { return FNoResetReviewByELement; }
  void SetNoResetReviewByELement(bool b) { FNoResetReviewByELement = b; }

  // Sub-interpreters: the tool-list entries that are interpreters, in order.
  int SubInterpretCount();
  TInterpret* SubInterpret(int i);   // nil outside 0…SubInterpretCount()−1

  // One run over the tree below Input: nothing when already running (Busy). BeforeDoIt, the walk,
  // AfterDoIt; then Busy and the break flag are cleared. An exception ends the run: with
  // st_BREAK_AND_DOIT set, AfterDoIt still runs and tm_ReView is posted to the interpreter; then
  // EBreakInterpret returns normally and any other exception is recorded and rethrown.
  void DoIt() override;
  // The failure of the last run; null when it ended normally or on request.
  std::exception_ptr GetLastError() const { return FLastError; }
  // True when the last run was ended by EBreakInterpret.
  bool GetBroken() const { return FBroken; }

  // Sets the tool's flag, then BreakWork := true on every sub-interpreter (invariant 4).
  void SetBreakWork(bool on) override;

  bool GoInside(TElement* e) override;      // e is an entity
  bool VisitBefore(TElement* e) override;   // always true
  // Hands e to every sub-interpreter that accepts it; its Output goes to TakeSubResult.
  void Process(TElement* e) override;

  // Tools added through the interpreter come after the ones InitInterpret builds (invariant 3).
  TTool* AddTool(TTool* tool) override;
  TTool* InsertTool(int i, TTool* tool) override;
  // Forget the device when it is among the elements let go of (invariant 1).
  void RemoveElement(TElement* e) override;
  void FreeElement(TElement* e) override;
  void FreeAll() override;

  void HandleMessage(TRovezMessage* message, bool& handled) override;

  // --- operations for subclasses
  virtual void TakeSubResult(TElement* output) {}
  virtual bool AcceptsElement(TElement* e) { return e != nullptr; }
  // Builds the sub-interpreters of a subclass; nothing here. See invariant 3.
  virtual void InitInterpret() {}
  // Frees every entry of the tool list.
  virtual void FreeSubInterprets();
  // Prepares a run of the tree: BreakWork := false, Busy cleared, Device := device, then each
  // sub-interpreter is reset with this interpreter's device and gets its Printing.
  virtual void Reset(TDevice* device);
  // Ends a run of the tree: Device := nil (the device is neither closed nor freed), then each
  // sub-interpreter is closed.
  virtual void Close();
  virtual void BeforeDoIt() {}
  virtual void AfterDoIt() {}
  virtual bool CanUniGoInside(TElement* e) { return false; }
  // Runs the walk again (from the message's data element when it carries one); handled := true.
  virtual void On_tm_ReView(TRovezMessage* message, bool& handled);
  virtual void On_tm_ReViewByElement(TRovezMessage* message, bool& handled) {}

  // Runs InitInterpret unless it has run (invariant 3).
  void EnsureInitInterpret();

 private:
  TDevice* FDevice = nullptr;   // one of the elements while set
  bool FPrinting = false;
  bool FNoRect = false;
  bool FNoResetReviewByELement = false;
  bool FInitDone = false;
  bool FBroken = false;
  std::exception_ptr FLastError;
};

// Sets an interpreter's device for a scope and detaches it at the end of the scope, also when the run
// throws, so that a device owned by the caller is never freed with the interpreter.
class TDeviceBinding {
 public:
  TDeviceBinding(TInterpret& interpret, TDevice* device) : FInterpret(interpret) { interpret.SetDevice(device); }
  ~TDeviceBinding() { FInterpret.SetDevice(nullptr); }
  TDeviceBinding(const TDeviceBinding&) = delete;
  TDeviceBinding& operator=(const TDeviceBinding&) = delete;

 private:
  TInterpret& FInterpret;
};

// Registers TInterpret.
void RegisterInterpretClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
