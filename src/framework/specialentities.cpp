// specialentities.cpp — quick, envelope, sorted and string entities, and aliases.
#include "framework/specialentities.h"

#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"

namespace dozizi::framework {

// --- TQuickEntity

const TMetaClass& TQuickEntity::ClassInfo() {
  // Write-only and not stored: assigning true empties the entity, assigning false does nothing.
  static const TMetaClass meta = TClassBuilder<TQuickEntity>("TQuickEntity", "framework")
                                     .Boolean("ClearIt", nullptr, &TQuickEntity::SetClearIt)
                                     .Stored(false)
                                     .Build();
  return meta;
}

// Adds to the list directly instead of through TEntity::AddElement, which is what leaves the
// element's owners untouched.
void TQuickEntity::AddElement(TElement* e) {
  if (!e) return;
  List().Add(e);
}

// While there is no list yet, only index 0 is a valid position; any other index inserts nothing.
void TQuickEntity::InsertElement(int i, TElement* e) {
  if (!e) return;
  if (FElements) {
    FElements->Insert(i, e);
  } else if (i == 0) {
    List().Add(e);
  }
}

// --- TEnvelopeEntity

const TMetaClass& TEnvelopeEntity::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TEnvelopeEntity>("TEnvelopeEntity", "framework").Build();
  return meta;
}

// Replaces the previous owner without telling it, so that entity may still list this one.
void TEnvelopeEntity::AddOwner(TEntity* owner) { FOwner = owner; }

// The receiver is changed before the call so that the owner sees itself as the addressee. Without
// an owner, handled keeps the value the caller gave it.
void TEnvelopeEntity::HandleMessage(TRovezMessage* message, bool& handled) {
  if (!FOwner || !message) return;   // nobody to pass it to
  message->SetReceiver(FOwner);
  FOwner->HandleMessage(message, handled);
}

// Looks one step up at most: this entity, then its direct owner. FindClassInOwners is the one that
// continues through the owner's own search.
TElement* TEnvelopeEntity::FindOwnerClass(const TMetaClass& cls) const {
  if (InheritsFrom(cls)) return const_cast<TEnvelopeEntity*>(this);
  if (FOwner && FOwner->InheritsFrom(cls)) return FOwner;
  return nullptr;
}

TElement* TEnvelopeEntity::FindClassInOwners(const TMetaClass& cls) {
  if (InheritsFrom(cls)) return this;
  return FOwner ? FOwner->FindClassInOwners(cls) : nullptr;
}

// A match on this entity ends the search with null, even if something further up would also match;
// only when this entity is of another class does the owner continue.
TElement* TEnvelopeEntity::FindClassWithOwnerInOwners(const TMetaClass& cls, const TEntity* owner) {
  if (InheritsFrom(cls)) return nullptr;   // an envelope lists no owners
  return FOwner ? FOwner->FindClassWithOwnerInOwners(cls, owner) : nullptr;
}

TElement* TEnvelopeEntity::FindFirstClassWithOwnerInOwners(const TMetaClass& cls,
                                                           const TEntity* owner) {
  if (InheritsFrom(cls)) return nullptr;
  return FOwner ? FOwner->FindFirstClassWithOwnerInOwners(cls, owner) : nullptr;
}

// --- TAliasElement, TAliases

const TMetaClass& TAliasElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TAliasElement>("TAliasElement", "framework").Build();
  return meta;
}

const TMetaClass& TAliases::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TAliases>("TAliases", "framework").Build();
  return meta;
}

// Null also when the alias exists but points to nothing.
TElement* TAliases::GetAlias(const std::string& name) {
  auto* alias = dynamic_cast<TAliasElement*>(FindElementName(name));
  return alias ? alias->GetElement() : nullptr;
}

// An existing alias is pointed at the new element, so setting the same name twice leaves one
// alias, for the second element.
void TAliases::SetAlias(const std::string& name, TElement* e) {
  if (!e) return;
  auto* alias = dynamic_cast<TAliasElement*>(FindElementName(name));
  if (!alias) {
    alias = new TAliasElement();
    alias->SetName(name);
    AddElement(alias);
  }
  alias->SetElement(e);
}

// --- TStringEntity

const TMetaClass& TStringEntity::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TStringEntity>("TStringEntity", "framework")
          .String("Value", &TStringEntity::GetValue, &TStringEntity::SetValue)
          .Build();
  return meta;
}

// --- TSortedEntity

const TMetaClass& TSortedEntity::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TSortedEntity>("TSortedEntity", "framework").Build();
  return meta;
}

// The position comes from the name at this moment, so the name must be set before the element is
// added. IDs follow the order of addition: adding B, A, C gives the order A, B, C with IDs 1, 0,
// 2. Any ID the element had before is overwritten.
void TSortedEntity::AddElement(TElement* e) {
  if (!e) return;
  int insertAt = -1;
  SearchSortedName(*this, e->GetName(), insertAt);
  if (insertAt < 0) {
    TEntity::AddElement(e);
  } else {
    InsertElement(insertAt, e);
  }
  e->SetID(FIndex++);
}

// Relies on the name order that AddElement keeps; an element put out of order with InsertElement
// can be missed.
TElement* TSortedEntity::FindElementName(const std::string& name) {
  int insertAt = -1;
  const int i = SearchSortedName(*this, name, insertAt);
  return i < 0 ? nullptr : Get(i);
}

}  // namespace dozizi::framework
