// recursor.cpp — depth-first walkers (see recursor.h).
#include "framework/recursor.h"

#include "framework/rovezclasses.h"

namespace dozizi::framework {

const TMetaClass& TRecursor::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TRecursor>("TRecursor", "framework")
                                     .Boolean("NotInside", &TRecursor::GetNotInside, &TRecursor::SetNotInside)
                                     .Integer("Level", &TRecursor::GetLevel, &TRecursor::SetLevel)
                                     .Build();
  return meta;
}

void TRecursor::DoIt() {
  // Level is reset before the input is looked at, so a walk without input still leaves it at 1,
  // and a walk cut short by an exception, which skips the decrement in WalkChildren, cannot shift
  // the levels of the next one.
  FLevel = 1;
  TElement* input = GetInput();
  if (!input) return;
  // Runs after the null check and before the first hook, so an override can count on an input and
  // on Level being 1.
  PrepareWalk();
  if (VisitBefore(input)) Process(input);
  if (GoInside(input)) WalkChildren(input);
  if (VisitAfter(input)) Process(input);
}

void TRecursor::WalkChildren(TElement* e) {
  auto* entity = dynamic_cast<TEntity*>(e);
  // GoInside alone is not enough of a guard: an override may answer true for a non-entity, as
  // TRecursorWithTools does.
  if (FNotInside || !entity) return;
  // Raised only past the early return, so it pairs with the decrement below: children of the input
  // see 2, their children 3.
  ++FLevel;
  const int n = entity->GetCount();
  for (int i = 0; i < n; ++i) {
    TElement* child = entity->Get(i);
    if (!child) continue;
    if (VisitBefore(child)) Process(child);
    if (GoInside(child)) WalkChildren(child);
    if (VisitAfter(child)) Process(child);
  }
  --FLevel;
}

bool TRecursor::GoInside(TElement* e) { return dynamic_cast<TEntity*>(e) != nullptr; }
bool TRecursor::VisitBefore(TElement* e) { return false; }
bool TRecursor::VisitAfter(TElement* e) { return false; }

const TMetaClass& TRecursorWithTools::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TRecursorWithTools>("TRecursorWithTools", "framework")
          .Object<TTool>("BeforeTool", &TRecursorWithTools::GetBeforeTool, &TRecursorWithTools::SetBeforeTool)
          .Object<TTool>("AfterTool", &TRecursorWithTools::GetAfterTool, &TRecursorWithTools::SetAfterTool)
          .Object<TTool>("QGoInsideTool", &TRecursorWithTools::GetQGoInsideTool,
                         &TRecursorWithTools::SetQGoInsideTool)
          .Build();
  return meta;
}

bool TRecursorWithTools::GoInside(TElement* e) {
  if (!dynamic_cast<TEntity*>(e) || !FQGoInsideTool) return true;
  FQGoInsideTool->SetInput(e);
  FQGoInsideTool->DoIt();
  // Output is not cleared here beforehand, so the tool refuses an entity by having a null Output
  // once its DoIt returns.
  return FQGoInsideTool->GetOutput() != nullptr;
}

bool TRecursorWithTools::VisitBefore(TElement* e) {
  if (FBeforeTool) {
    FBeforeTool->SetInput(e);
    FBeforeTool->DoIt();
  }
  return false;
}

bool TRecursorWithTools::VisitAfter(TElement* e) {
  if (FAfterTool) {
    FAfterTool->SetInput(e);
    FAfterTool->DoIt();
  }
  return false;
}

void RegisterRecursorClasses(TRovezClasses& reg) { reg.Add<TRecursorWithTools>(); }

}  // namespace dozizi::framework
