// selector.h — recursors that collect the elements for which a condition holds.
//
// A selector walks the tree below its Input (recursor.h) and adds every element for which the
// condition text Condition holds (expressioncreator.h, evaluated with the element as parameter 0) to
// its Output, an entity named "Selected elements". The forest-unit registry uses TAllSelector over
// file elements (fileelement.h) with conditions such as "(Name='LHC.DB') or (Name='PP.FST')" and reads
// the finds from Output by index, in walk order.
//
//   TAllSelector selector;
//   selector.SetCondition("(Name='LHC.DB') or (Name='PP.FST')");
//   selector.SetInput(&folder);
//   selector.DoIt();                 // SyntaxExcept for a bad or blank condition
//   for (int i = 0; i < selector.GetSelectedElements()->GetCount(); ++i) ...
//
// Variants: TAllSelector every match; TFirstSelector the first match on each branch (not below it);
// TAbsFirstSelector only the first match of the whole walk; TLevelSelector matches down to Maxlevel
// (only at Maxlevel with OnlyLevel).
//
// Ownership: the selector owns its condition tree and its condition creator. The selected elements
// are not copies: Output becomes one more owner of each. An Output the selector created is freed with
// the selector, and it lets go of the selected elements first, so freeing a selector never frees an
// element it selected (not even an Input that had no other owner).
#pragma once

#include <memory>
#include <string>

#include "framework/expressioncreator.h"
#include "framework/recursor.h"

namespace dozizi::framework {

class TRovezClasses;

class TSelector : public TRecursor {
  DOZIZI_CLASS(TSelector, TRecursor)

 public:
  TSelector() = default;
  ~TSelector() override;

  const std::string& GetCondition() const { return FCond; }
  void SetCondition(const std::string& text) { FCond = text; }

  // The parsed condition (nil before the first walk). Writing frees the previous tree.
  TCondition* GetCondTree() const { return FCondition.get(); }
  void SetCondTree(std::unique_ptr<TCondition> tree) { FCondition = std::move(tree); }
  // The creator that parses Condition, created on first use.
  TCondCreator& GetCondCreator();
  void SetCondCreator(std::unique_ptr<TCondCreator> creator) { FCondCreator = std::move(creator); }

  // Output, created on first use as a TOwnerEntity named "Selected elements".
  TOwnerEntity* GetSelectedElements();

  // Creates Output when missing (an existing Output keeps its elements, so a second DoIt adds to the
  // first's), then parses Condition. A blank condition raises SyntaxExcept "Ocekavam indentifikator"
  // at 1; a wrong one the parser's SyntaxExcept. Nothing is walked then.
  void PrepareWalk() override;
  bool VisitBefore(TElement* e) override { return true; }
  bool VisitAfter(TElement* e) override { return false; }

 protected:
  // Whether the condition holds for e. Evaluation errors leave the walk; what was selected stays.
  bool Holds(TElement* e);
  void Select(TElement* e);

  std::unique_ptr<TCondition> FCondition;
  std::unique_ptr<TCondCreator> FCondCreator;
  std::string FCond;
  TOwnerEntity* FOwnOutput = nullptr;   // the Output this selector created and frees
};

// Every matching element of the whole tree that can take another owner.
class TAllSelector : public TSelector {
  DOZIZI_CLASS(TAllSelector, TSelector)

 public:
  void Process(TElement* e) override;
};

// On every branch the first match going down; elements below a match are not searched.
class TFirstSelector : public TSelector {
  DOZIZI_CLASS(TFirstSelector, TSelector)

 public:
  void PrepareWalk() override;
  bool GoInside(TElement* e) override;
  void WalkChildren(TElement* e) override;
  void Process(TElement* e) override;

 protected:
  bool Ffound = false;
};

// Only the first match of the whole walk in pre-order.
class TAbsFirstSelector : public TSelector {
  DOZIZI_CLASS(TAbsFirstSelector, TSelector)

 public:
  void PrepareWalk() override;
  bool GoInside(TElement* e) override;
  void Process(TElement* e) override;

 protected:
  bool Ffound = false;
};

// Matches down to Maxlevel (the input is level 1); with OnlyLevel only those exactly at Maxlevel.
class TLevelSelector : public TSelector {
  DOZIZI_CLASS(TLevelSelector, TSelector)

 public:
  bool GoInside(TElement* e) override;
  bool VisitBefore(TElement* e) override;
  void Process(TElement* e) override;

  int GetMaxlevel() const { return FMaxLevel; }
  void SetMaxlevel(int level) { FMaxLevel = level; }
  bool GetOnlyLevel() const { return FOnlyLevel; }
  void SetOnlyLevel(bool b) { FOnlyLevel = b; }

 protected:
  int FMaxLevel = 0;
  bool FOnlyLevel = false;
};

// Adds TAllSelector, TFirstSelector, TLevelSelector and TAbsFirstSelector to the registry.
void RegisterSelectorClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
