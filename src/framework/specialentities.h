// specialentities.h — entities with one rule changed: quick, envelope, sorted and string entities,
// and aliases.
//
// A quick entity borrows references without becoming their owner; an envelope entity has exactly one
// owner, which the owner searches look through; a sorted entity keeps its elements in name order and
// finds them by binary search; aliases are alternative names under which an entity finds some of its
// elements (TEntity::GetElement/SetElement); a string entity carries one string value.
#pragma once

#include <string>

#include "framework/entity.h"

namespace dozizi::framework {

// Holds references without touching the elements' owners. Its destructor still frees what it holds
// (FreeAll): empty it (Clear, ClearIt) before freeing it when it borrows elements held elsewhere.
class TQuickEntity : public TEntity {
  DOZIZI_CLASS(TQuickEntity, TEntity)

 public:
  void AddElement(TElement* e) override;
  void InsertElement(int i, TElement* e) override;
  void SetClearIt(bool b) {
    if (b) Clear();
  }
};

// Has exactly one owner (the last entity that added it); keeps no owner list, so any entity that lets
// go of it frees it.
class TEnvelopeEntity : public TEntity {
  DOZIZI_CLASS(TEnvelopeEntity, TEntity)

 public:
  TEntity* GetOwner() const { return FOwner; }
  void SetOwner(TEntity* owner) { FOwner = owner; }

  void AddOwner(TEntity* owner) override;
  void HandleMessage(TRovezMessage* message, bool& handled) override;
  TElement* FindOwnerClass(const TMetaClass& cls) const override;
  TElement* FindClassInOwners(const TMetaClass& cls) override;
  TElement* FindClassWithOwnerInOwners(const TMetaClass& cls, const TEntity* owner) override;
  TElement* FindFirstClassWithOwnerInOwners(const TMetaClass& cls, const TEntity* owner) override;

 private:
  TEntity* FOwner = nullptr;   // not owned
};

// An alternative name for an element (not owned).
class TAliasElement : public TOwnerElement {
  DOZIZI_CLASS(TAliasElement, TOwnerElement)

 public:
  TElement* GetElement() const { return FElement; }
  void SetElement(TElement* e) { FElement = e; }

 private:
  TElement* FElement = nullptr;
};

// Alias elements, each named by its alias.
class TAliases : public TEntity {
  DOZIZI_CLASS(TAliases, TEntity)

 public:
  // The element aliased as name (case-insensitive); nil when none.
  TElement* GetAlias(const std::string& name);
  // Points the alias name at e (a new alias element when none); nil e does nothing.
  void SetAlias(const std::string& name, TElement* e);
};

// An owner-tracking entity with one string value.
class TStringEntity : public TOwnerEntity {
  DOZIZI_CLASS(TStringEntity, TOwnerEntity)

 public:
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& value) { FValue = value; }

 private:
  std::string FValue;
};

// Keeps its elements in ascending name order (sys::CompareText) while they are added with AddElement
// (equal names after the existing ones) and numbers them in the order of addition.
class TSortedEntity : public TOwnerEntity {
  DOZIZI_CLASS(TSortedEntity, TOwnerEntity)

 public:
  void AddElement(TElement* e) override;
  // Binary search by name; nil when not found.
  TElement* FindElementName(const std::string& name) override;

 private:
  int FIndex = 0;
};

}  // namespace dozizi::framework
