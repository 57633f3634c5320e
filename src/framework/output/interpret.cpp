// interpret.cpp — the interpreter base (interpret.h).
#include "framework/output/interpret.h"

#include "framework/output/device.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

// Runs a walk over an element tree and passes each element to the sub-interpreters in the tool
// list, all of them sharing one device. Reset prepares the whole tree of interpreters, DoIt runs
// it and Close detaches the device again. DoIt brackets the walk with BeforeDoIt and AfterDoIt,
// turns any exception into a recorded outcome, tells the device about it and cleans up before
// rethrowing. The busy flag keeps a run from starting inside itself, and a tm_ReView message
// starts a run from outside.
const TMetaClass& TInterpret::ClassInfo() {
  using T = TInterpret;
  static const TMetaClass meta =
      TClassBuilder<T>("TInterpret", "output")
          .Object<TDevice>("Device", &T::GetDevice, &T::SetDevice)
          .Object<TTool>("NextSubInterpret", nullptr, &T::SetNextSubInterpret).Stored(false)
          .Boolean("NoRect", &T::GetNoRect, &T::SetNoRect)
          .Boolean("NoResetReviewByELement", &T::GetNoResetReviewByELement, &T::SetNoResetReviewByELement)
          .Build();
  return meta;
}

TInterpret::~TInterpret() = default;

void TInterpret::EnsureInitInterpret() {
  if (FInitDone) return;
  FInitDone = true;   // before the call: InitInterpret adds its tools through AddTool
  InitInterpret();
}

void TInterpret::SetDevice(TDevice* device) {
  // The old device leaves the element list first; otherwise it would stay an element and be freed
  // with the interpreter.
  if (FDevice) RemoveElement(FDevice);   // clears FDevice
  FDevice = device;
  if (device) AddElement(device);
}

void TInterpret::SetNextSubInterpret(TTool* tool) {
  if (tool) AddTool(tool);
}

TTool* TInterpret::AddTool(TTool* tool) {
  // Builds the subclass's own tools first, so the new one lands behind them.
  EnsureInitInterpret();
  return inherited::AddTool(tool);
}

TTool* TInterpret::InsertTool(int i, TTool* tool) {
  EnsureInitInterpret();
  return inherited::InsertTool(i, tool);
}

void TInterpret::RemoveElement(TElement* e) {
  // Compared and cleared before the inherited call, so FDevice never points at an element that has
  // already been let go.
  if (e && e == FDevice) FDevice = nullptr;
  inherited::RemoveElement(e);
}

void TInterpret::FreeElement(TElement* e) {
  if (e && e == FDevice) FDevice = nullptr;
  inherited::FreeElement(e);
}

void TInterpret::FreeAll() {
  FDevice = nullptr;
  inherited::FreeAll();
}

int TInterpret::SubInterpretCount() {
  if (NoTools()) return 0;
  int count = 0;
  const int n = FTools->GetCount();
  for (int i = 0; i < n; ++i)
    if (dynamic_cast<TInterpret*>(FTools->Get(i))) ++count;
  return count;
}

TInterpret* TInterpret::SubInterpret(int i) {
  if (NoTools() || i < 0) return nullptr;
  const int n = FTools->GetCount();
  for (int k = 0; k < n; ++k) {
    // i counts down on interpreters only. With the tools plain, A, B and i = 1, A lowers i to 0
    // and B is returned.
    if (auto* sub = dynamic_cast<TInterpret*>(FTools->Get(k)); sub && i-- == 0) return sub;
  }
  return nullptr;
}

namespace {

std::string FailureText(const std::exception_ptr& failure) {
  // An exception_ptr does not show its type, so the exception is thrown again here to let the
  // handlers sort it.
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (const ui::EPrikazPrerusen& e) {
    return e.what();
  } catch (...) {
    return "neznámá chyba";
  }
}

}  // namespace

void TInterpret::DoIt() {
  if (HasFlag(st_BUSY)) return;
  EnsureInitInterpret();
  SetFlag(st_BUSY, true);
  bool broken = false;
  std::exception_ptr failure;
  // Remembered so that a device exchanged or dropped during the run can be told from the one the
  // run began with.
  TDevice* const device = FDevice;
  try {
    BeforeDoIt();
    TRecursor::DoIt();
    AfterDoIt();
  } catch (const EBreakInterpret&) {
    broken = true;
  } catch (...) {
    failure = std::current_exception();   // rethrown below, once the run's state is clean
  }
  // The device learns how the run ended (a text file is kept only after runs that ended well). Only a
  // device still set is told: one let go of during the run may be gone.
  if (device && device == FDevice) {
    try {
      device->RunEnded(failure ? TRunEnd::Failed : broken ? TRunEnd::Stopped : TRunEnd::Done,
                       failure ? FailureText(failure) : std::string());
    } catch (...) {
      // The walk's own failure takes precedence; an error from RunEnded is kept only when there
      // was none before it.
      if (!failure) failure = std::current_exception();
    }
  }
  if ((broken || failure) && HasFlag(st_BREAK_AND_DOIT)) {
    // The run was cut short so that it starts again: end it and ask for the new run.
    try {
      AfterDoIt();
    } catch (const std::exception&) {
      // The run is being redone; a failure of the end of the abandoned one changes nothing.
    }
    // On_tm_ReView drops a request that arrives while Busy is set, so the new run depends on this
    // message being handled after the flag is cleared below.
    PostMsg(tm_ReView, this, false, nullptr);
  }
  FLevel = 1;
  SetFlag(st_BUSY, false);
  SetBreakWork(false);
  FBroken = broken;
  FLastError = failure;
  if (failure) std::rethrow_exception(failure);
}

void TInterpret::SetBreakWork(bool on) {
  inherited::SetBreakWork(on);
  EnsureInitInterpret();
  if (NoTools()) return;
  const int n = FTools->GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* sub = dynamic_cast<TInterpret*>(FTools->Get(i))) sub->SetBreakWork(true);
}

bool TInterpret::GoInside(TElement* e) { return dynamic_cast<TEntity*>(e) != nullptr; }

bool TInterpret::VisitBefore(TElement*) { return true; }

void TInterpret::Process(TElement* e) {
  if (NoTools()) return;
  const int n = FTools->GetCount();   // tools added during the walk wait for the next element
  for (int i = 0; i < n; ++i) {
    auto* sub = dynamic_cast<TInterpret*>(FTools->Get(i));
    // Tools that are not interpreters are passed over, as are interpreters that refuse the
    // element.
    if (!sub || !sub->AcceptsElement(e)) continue;
    sub->SetInput(e);
    sub->DoIt();
    // Reached only when the sub-run returned normally; an exception from it leaves this loop and
    // ends the outer walk too.
    TakeSubResult(sub->GetOutput());
  }
}

void TInterpret::FreeSubInterprets() {
  if (FTools) FTools->FreeAll();
}

void TInterpret::Reset(TDevice* device) {
  EnsureInitInterpret();
  // This also flags every sub-interpreter to break, so it must come before the loop below, where
  // each sub's own Reset clears its flag.
  SetBreakWork(false);
  SetFlag(st_BUSY, false);
  SetDevice(device);
  if (NoTools()) return;
  const int n = FTools->GetCount();
  for (int i = 0; i < n; ++i) {
    if (auto* sub = dynamic_cast<TInterpret*>(FTools->Get(i))) {
      sub->Reset(FDevice);
      sub->SetPrinting(FPrinting);
    }
  }
}

void TInterpret::Close() {
  EnsureInitInterpret();
  SetDevice(nullptr);
  if (NoTools()) return;
  const int n = FTools->GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* sub = dynamic_cast<TInterpret*>(FTools->Get(i))) sub->Close();
}

void TInterpret::HandleMessage(TRovezMessage* message, bool& handled) {
  inherited::HandleMessage(message, handled);
  if (handled || !message) return;
  switch (message->GetMessage()) {
    case tm_ReView: On_tm_ReView(message, handled); break;
    case tm_ReViewByElement: On_tm_ReViewByElement(message, handled); break;
    default: break;
  }
}

void TInterpret::On_tm_ReView(TRovezMessage* message, bool& handled) {
  // Set before the busy test, so a request that comes during a run is used up and not kept for
  // later.
  handled = true;
  if (HasFlag(st_BUSY)) return;
  TElement* data = message ? message->GetData() : nullptr;
  if (!data) {
    DoIt();
    return;
  }
  // The message's element replaces Input for this run only; the old Input comes back on both the
  // normal and the failing way out.
  TElement* remembered = GetInput();
  SetInput(data);
  try {
    DoIt();
  } catch (...) {
    SetInput(remembered);
    throw;
  }
  SetInput(remembered);
}

void RegisterInterpretClasses(TRovezClasses& reg) { reg.Add<TInterpret>(); }

}  // namespace dozizi::framework
