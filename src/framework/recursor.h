// recursor.h — depth-first walkers of the element tree with hooks before and after each element.
//
// TRecursor walks the tree below its Input in list order and asks its subclasses, per element,
// whether to act before the element's children (VisitBefore), whether to go inside (GoInside) and
// whether to act after them (VisitAfter); acting is Process. The model-file saver, the interpreters
// and the forest recursors override only these hooks, so the order of calls is their contract:
//   VisitBefore(e) → Process(e) | GoInside(e) → WalkChildren(e) | VisitAfter(e) → Process(e)
// Level is 1 while the input is handled and one more for each entity entered.
//
// Invariants: (1) the element count of an entity is taken when the walk enters it, so elements added
// during the walk are not visited; (2) Level is 1 after DoIt returns normally. An element held twice
// is visited twice; subclasses that need one visit keep their own record. The walk does not detect
// cycles: GoInside must stop at a repeat when the structure may have one.
#pragma once

#include "framework/tool.h"

namespace dozizi::framework {

class TRecursor : public TTechnology {
  DOZIZI_CLASS(TRecursor, TTechnology)

 public:
  // Walks from Input; nothing (no hook) without one. Does not add st_FOCUSED, does not set Output.
  void DoIt() override;
  // Walks the elements of e (not e itself); nothing when NotInside is set or e is not an entity.
  virtual void WalkChildren(TElement* e);

  virtual bool GoInside(TElement* e);      // e is an entity
  virtual bool VisitBefore(TElement* e);   // false
  virtual bool VisitAfter(TElement* e);    // false
  virtual void Process(TElement* e) {}
  virtual void PrepareWalk() {}

  bool GetNotInside() const { return FNotInside; }
  void SetNotInside(bool b) { FNotInside = b; }
  int GetLevel() const { return FLevel; }
  void SetLevel(int level) { FLevel = level; }

 protected:
  bool FNotInside = false;
  int FLevel = 1;
};

// A recursor that delegates its three decisions to three tools (not owned).
class TRecursorWithTools : public TRecursor {
  DOZIZI_CLASS(TRecursorWithTools, TRecursor)

 public:
  // True for a non-entity or without a QGoInsideTool; else that tool's DoIt on e decides (Output set).
  bool GoInside(TElement* e) override;
  // Run BeforeTool (AfterTool) on e; always false, so Process is never called.
  bool VisitBefore(TElement* e) override;
  bool VisitAfter(TElement* e) override;

  TTool* GetBeforeTool() const { return FBeforeTool; }
  void SetBeforeTool(TTool* t) { FBeforeTool = t; }
  TTool* GetAfterTool() const { return FAfterTool; }
  void SetAfterTool(TTool* t) { FAfterTool = t; }
  TTool* GetQGoInsideTool() const { return FQGoInsideTool; }
  void SetQGoInsideTool(TTool* t) { FQGoInsideTool = t; }

 protected:
  TTool* FBeforeTool = nullptr;
  TTool* FAfterTool = nullptr;
  TTool* FQGoInsideTool = nullptr;
};

void RegisterRecursorClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
