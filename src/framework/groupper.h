// groupper.h — files elements into a tree of groups keyed by their property values.
//
// For each level of its criterion (a property list, or an entity of them) TGroupper builds a key from
// the input's property values, finds or creates the group of that name under the previous level, and
// finally adds the input to the deepest group, optionally copying property values onto that group.
// One DoIt per element; the group tree is its Output (created when not set; the caller takes it).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/stringlistelement.h"
#include "framework/tool.h"

namespace dozizi::framework {

// One criterion level with its own group classes.
class TPropsAndClass : public TPropertyList {
  DOZIZI_CLASS(TPropsAndClass, TPropertyList)

 public:
  // The class of this level's groups (empty: the groupper's group class).
  const std::string& GetOwnerClassName() const { return FOwnerClassName; }
  void SetOwnerClassName(const std::string& s) { FOwnerClassName = s; }
  // When SocketClassName names a registered class, each group holds one element of that class named
  // SocketName, and elements are filed into it instead of the group.
  const std::string& GetSocketName() const { return FSocketName; }
  void SetSocketName(const std::string& s) { FSocketName = s; }
  const std::string& GetSocketClassName() const { return FSocketClassName; }
  void SetSocketClassName(const std::string& s) { FSocketClassName = s; }

 private:
  std::string FOwnerClassName;
  std::string FSocketName;
  std::string FSocketClassName;
};

class TGroupper : public TTool {
  DOZIZI_CLASS(TGroupper, TTool)

 public:
  TGroupper();
  ~TGroupper() override;

  // Lets pending events run, then files Input (see groupper.cpp).
  void DoIt() override;

  TEntity* GetCriterion() const { return FCriterion; }
  // Releases the previous criterion and holds the new one as the groupper's own element.
  void SetCriterion(TEntity* criterion);
  std::string GetOwnerClass() const;
  void SetOwnerClass(const std::string& className);   // an unregistered name gives no class
  // Appends an assignment "target property=input property".
  void SetNextAssigment(const std::string& line);
  TStringListElement* Assignments();
  bool GetDoItEmpty() const { return FDoItEmpty; }
  void SetDoItEmpty(bool b) { FDoItEmpty = b; }

  // Keeps the rectangles of the group tree up to date when elements are filed into rectangle entities:
  // called with each group that received an element, and the element. Installed by the output side.
  using TRectangleUpdate = std::function<void(TElement& group, TElement& element)>;
  static void SetRectangleUpdate(TRectangleUpdate update);

 private:
  TElement* Group(TElement* parent, TPropertyList& level);

  TEntity* FCriterion = nullptr;                      // one of the groupper's elements
  const TMetaClass* FOwnerClass = nullptr;
  std::unique_ptr<TStringListElement> FAssignments;   // created on first use
  bool FDoItEmpty = false;
};

void RegisterGroupperClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
