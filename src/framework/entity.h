// entity.h — entities: elements holding an ordered list of elements, named and owner-tracking ones.
//
// An entity frees what it lets go of only when the element may be freed (element.h, invariant 3);
// otherwise it only detaches it. TOwnerEntity is the base of nearly every class of the program.
//
// Element lists are created on first use, so leaf elements cost no list. An entity's destructor frees
// its elements (FreeAll). A C++ destructor calls no override of a derived class: a class that
// overrides FreeAll and must run it at destruction calls it from its own destructor.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/element.h"

namespace dozizi::framework {

class TEntity : public TElement {
  DOZIZI_CLASS(TEntity, TElement)

 public:
  TEntity() = default;
  ~TEntity() override;   // FreeAll

  int MarkAndSize() override;
  void ResetIDs() override;
  bool NoElements() const override;     // no element
  TElement* CreateEnvelope() override;
  void HandleMessage(TRovezMessage* message, bool& handled) override;  // nothing
  void OnTimer() override;              // OnTimer of each element

  virtual int GetCount();               // 0 without a list (the list is created)
  virtual int GetLastIndex();           // GetCount() − 1
  // Element at i; nil when the list did not exist yet (it is created); EListError outside the list.
  virtual TElement* Get(int i);
  // Stores e at i without owner bookkeeping; on an empty list i = 0 appends. EListError otherwise.
  virtual void Put(int i, TElement* e);
  virtual int IndexOf(const TElement* e);   // −1 when absent or without a list
  // Frees (or detaches, element.h (3)) every element, last first, then empties the list. Each element
  // leaves the list only once it has let go of this entity, and before it is freed. An exception ends
  // the loop with a message box; the element it came from and those not reached stay listed, each
  // still naming this entity as its owner.
  virtual void FreeAll();
  // A new element of the registered class className (nil when not registered) named name and added.
  virtual TElement* CreateElement(const std::string& className, const std::string& name);
  virtual void AddElement(TElement* e);             // nil: nothing
  // Inserts e at i (EListError outside 0…Count); without a list only i = 0 is accepted.
  virtual void InsertElement(int i, TElement* e);
  virtual void RemoveElement(TElement* e);          // detaches, never frees
  virtual void RemoveElementIndex(int i);           // outside the list: nothing
  virtual void FreeElement(TElement* e);            // frees or detaches; nothing when e is not held here
  virtual void FreeElementIndex(int i);             // outside the list: nothing
  virtual TElement* FindElementClass(const TMetaClass& cls);   // first of cls or a descendant
  // First element whose name equals name ignoring case (the user locale's upper case).
  virtual TElement* FindElementName(const std::string& name);
  virtual bool CanFreeElement(const TElement* e) const;   // false
  // FindElementClass(T::ClassInfo()) as a T.
  template <class T>
  T* FindElementOf() { return static_cast<T*>(FindElementClass(T::ClassInfo())); }

  // Empties the list without freeing or detaching anything.
  void Clear();
  int GetClassCount(const TMetaClass& cls);
  TElement* FindOrCreateElementName(const TMetaClass& cls, const std::string& name);
  // How ReplaceHeld holds the new element: added to the list, added unless listed already, or not
  // added (held elsewhere, the field only refers to it).
  enum class THold { Add, AddIfAbsent, Refer };
  // The one way to replace an element this entity holds for one of its fields: nothing when old is e;
  // else e is held (as `hold` says) and then old is freed (or detached) when it is still listed here.
  // Adding first keeps e alive when it was also an element of old.
  void ReplaceHeld(TElement* old, TElement* e, THold hold);
  // ReplaceHeld for a field: the field names e before old is let go, so an override of FreeElement
  // that looks at its fields already sees the new value.
  template <class T>
  void ExchangeField(T*& field, T* e, THold hold) {
    T* old = field;
    if (old == e) return;
    field = e;
    ReplaceHeld(old, e, hold);
  }
  // For a field holding one element of this entity: frees (or detaches) the old one, stores e and adds
  // it; an empty field takes e and adds it unless it is listed already. Nothing when the field holds e.
  void ExchangeFieldElement(TElement*& field, TElement* e);
  void ExchangeElements(TElement* a, TElement* b);
  void ExchangeElementsIndex(int i, int j);
  // AddElement of source's elements at from…to (nothing when to < from).
  void GetElements(TEntity& source, int from, int to);

  // Aliases (specialentities.h): the element aliased as name, else FindElementName(name).
  TElement* GetElement(const std::string& name);
  // Aliases e as name (freeing an element aliased as name before) and adds e; nothing when e is
  // aliased as name and held here already.
  void SetElement(const std::string& name, TElement* e);

  // Direct access for walks that must not create the list; nil when none exists yet.
  const TSuperList* Elements() const {
    MakeElementsIfDue();
    return FElements ? &*FElements : nullptr;
  }
  // The elements are still kept in the entity's own compact form (made on the first access).
  bool ElementsOnDemand() const { return FElementsOnDemand; }

  // Total number of elements below, every entity descended into once (a walk).
  int GetWholeCount();

 protected:
  TSuperList& List();   // created on first use
  int CountMarked();
  // An entity that keeps its elements in a compact form of its own sets this: the first access to the
  // list (every operation but FreeAll, Clear and the destructor) then calls MakeElements once.
  void SetElementsOnDemand(bool b) { FElementsOnDemand = b; }
  virtual void MakeElements() {}
  void MakeElementsIfDue() const {
    if (FElementsOnDemand) const_cast<TEntity*>(this)->MakeElementsNow();
  }
  // Made in place on first use: an entity of a model read is made and freed with no allocation of its
  // own for the list (its items still take theirs).
  std::optional<TSuperList> FElements;

 private:
  // Frees or detaches the element at i (see FreeAt in entity.cpp for the order of the steps).
  void FreeAt(int i);
  void MakeElementsNow();
  bool FElementsOnDemand = false;
  // Command properties (write-only).
  void SetNextElement(TElement* e) { AddElement(e); }
  void SetElementToFree(TElement* e) { FreeElement(e); }
  void SetElementToRemove(TElement* e) { RemoveElement(e); }
  void SetAddAllFrom(TElement* e);
  void SetAddAllFromRev(TElement* e);
};

class TNameEntity : public TEntity {
  DOZIZI_CLASS(TNameEntity, TEntity)

 public:
  TNameEntity() = default;
  ~TNameEntity() override;

  int GetSize() override;
  std::string GetName() const override;
  void SetName(const std::string& name) override;
  bool StoreName() const override;

 protected:
  std::string FName;
};

class TOwnerEntity : public TNameEntity {
  DOZIZI_CLASS(TOwnerEntity, TNameEntity)

 public:
  TOwnerEntity() = default;
  ~TOwnerEntity() override;   // takes itself out of every owner holding elements, then frees its own

  // Nil and a message box when the stored owner is empty or not usable.
  TEntity* GetOwnerEntity(int i) const override;
  void PutOwner(int i, TEntity* owner) override;
  int GetOwnersCount() const override;
  void AddOwner(TEntity* owner) override;
  void RemoveOwner(TEntity* owner) override;
  bool IsMyOwner(const TEntity* owner) const override;
  bool NoOwners() const override;
  // Envelope owners are replaced by their own owner before the test.
  TElement* FindOwnerClass(const TMetaClass& cls) const override;
  TElement* FindOwnerName(const std::string& name) const override;

  // FindElementName(name) ("no name" for an empty name), else a new element of cls named name and
  // placed before the first element whose name is greater (byte comparison), else appended.
  TElement* CreateSubEntity(const TMetaClass& cls, const std::string& name);

 protected:
  TOwnerList FOwners;
};

}  // namespace dozizi::framework
