// selector.cpp — the four selectors and their registration.
#include "framework/selector.h"

#include "framework/rovezclasses.h"

namespace dozizi::framework {

namespace {

bool IsBlankText(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// Output is freed here only when the selector created it; an Output set from outside is left
// untouched. Elements are removed from the last index down, so no remaining index shifts during
// the loop.
TSelector::~TSelector() {
  if (FOwnOutput != nullptr) {
    // Let go of the selected elements before the output goes, so none of them is freed with it.
    while (FOwnOutput->GetCount() > 0) FOwnOutput->RemoveElementIndex(FOwnOutput->GetCount() - 1);
    // Cleared so that the base class destructor, which runs after this one, does not see a pointer
    // to the freed entity.
    if (FOutput == FOwnOutput) FOutput = nullptr;
    delete FOwnOutput;
  }
}

TCondCreator& TSelector::GetCondCreator() {
  if (!FCondCreator) FCondCreator = std::make_unique<TCondCreator>();
  return *FCondCreator;
}

// Null when Output was set from outside to something that is not a TOwnerEntity. An own output
// made earlier is reused if Output has since been reset to null, with the elements it still holds.
TOwnerEntity* TSelector::GetSelectedElements() {
  if (FOutput == nullptr) {
    if (FOwnOutput == nullptr) {
      FOwnOutput = new TOwnerEntity();
      FOwnOutput->SetName("Selected elements");
    }
    SetOutput(FOwnOutput);
  }
  return dynamic_cast<TOwnerEntity*>(FOutput);
}

// The condition is parsed again for each walk, which replaces a tree set with SetCondTree.
// FCondition changes only after DoIt has succeeded, so a syntax error leaves the previous tree in
// place.
void TSelector::PrepareWalk() {
  GetSelectedElements();
  if (IsBlankText(FCond)) throw SyntaxExcept(kErrExpectIdentifier, 1);
  TCondCreator& creator = GetCondCreator();
  creator.SetCommand(FCond);
  creator.DoIt();
  FCondition = creator.TakeOutput();
}

bool TSelector::Holds(TElement* e) {
  if (!FCondition) return false;
  FCondition->SetParamItem(0, e);
  return FCondition->IsTrue();
}

// Accepts any TEntity as Output, a wider choice than GetSelectedElements returns; with any other
// Output the element is dropped silently.
void TSelector::Select(TElement* e) {
  if (auto* output = dynamic_cast<TEntity*>(FOutput)) output->AddElement(e);
}

void TAllSelector::Process(TElement* e) {
  const bool canTakeOwner = dynamic_cast<TOwnerElement*>(e) != nullptr || dynamic_cast<TOwnerEntity*>(e) != nullptr;
  if (Holds(e) && canTakeOwner) Select(e);
}

void TFirstSelector::PrepareWalk() {
  TSelector::PrepareWalk();
  Ffound = false;
}

bool TFirstSelector::GoInside(TElement* e) { return dynamic_cast<TEntity*>(e) != nullptr && !Ffound; }

// Resetting afterwards keeps a match among the children from counting as a match of the parent's
// level.
void TFirstSelector::WalkChildren(TElement* e) {
  TSelector::WalkChildren(e);
  Ffound = false;
}

// Ffound reflects the latest element only, so a match closes its own branch and the next element
// that fails opens the search again.
void TFirstSelector::Process(TElement* e) {
  if (Holds(e) && e->GetOwnersCount() > 0) {
    Select(e);
    Ffound = true;
  } else {
    Ffound = false;
  }
}

void TAbsFirstSelector::PrepareWalk() {
  TSelector::PrepareWalk();
  Ffound = false;
}

bool TAbsFirstSelector::GoInside(TElement* e) { return dynamic_cast<TEntity*>(e) != nullptr && !Ffound; }

void TAbsFirstSelector::Process(TElement* e) {
  // After the first match the condition is no longer evaluated, so later elements cannot raise
  // evaluation errors.
  if (Ffound) return;
  if (Holds(e) && e->GetOwnersCount() > 0) {
    Select(e);
    Ffound = true;
  }
}

// With Maxlevel 2 the input (level 1) is entered, but its children (level 2) are not.
bool TLevelSelector::GoInside(TElement* e) { return dynamic_cast<TEntity*>(e) != nullptr && FLevel < FMaxLevel; }

bool TLevelSelector::VisitBefore(TElement* e) { return !FOnlyLevel || FLevel == FMaxLevel; }

void TLevelSelector::Process(TElement* e) {
  if (Holds(e) && e->GetOwnersCount() > 0) Select(e);
}

// ---- class descriptions ----

const TMetaClass& TSelector::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TSelector>("TSelector", "framework")
                                     .String("Condition", &TSelector::GetCondition, &TSelector::SetCondition)
                                     .Build();
  return meta;
}

const TMetaClass& TAllSelector::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TAllSelector>("TAllSelector", "framework").Build();
  return meta;
}

const TMetaClass& TFirstSelector::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TFirstSelector>("TFirstSelector", "framework").Build();
  return meta;
}

const TMetaClass& TAbsFirstSelector::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TAbsFirstSelector>("TAbsFirstSelector", "framework").Build();
  return meta;
}

const TMetaClass& TLevelSelector::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TLevelSelector>("TLevelSelector", "framework")
          .Integer("Maxlevel", &TLevelSelector::GetMaxlevel, &TLevelSelector::SetMaxlevel)
          .Boolean("OnlyLevel", &TLevelSelector::GetOnlyLevel, &TLevelSelector::SetOnlyLevel)
          .Build();
  return meta;
}

void RegisterSelectorClasses(TRovezClasses& reg) {
  reg.Add<TAllSelector>();
  reg.Add<TFirstSelector>();
  reg.Add<TLevelSelector>();
  reg.Add<TAbsFirstSelector>();
}

}  // namespace dozizi::framework
