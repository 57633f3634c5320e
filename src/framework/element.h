// element.h — the element base of every framework and forest object, named and owner-tracking elements.
//
// An element has an integer ID, a name (named classes), published properties (classinfo.h) and the
// owner operations. Entities (entity.h) hold elements; the entities that hold an owner-tracking element
// are its owners and are listed in it. Elements live on the heap and are freed with delete, either by
// the last owner that lets go of them (TEntity::FreeAll, FreeElement) or by whoever created them.
//
// Invariants:
//  (1) An owner-tracking element lists entity E once for each time E added it (AddElement,
//      InsertElement); RemoveElement, FreeElement and FreeAll of E take one entry away.
//  (2) Elements of other classes keep no owners: owners count 0, any holder may free them, and only one
//      holder may: the others let go without freeing (Clear, RemoveElement) before it is freed.
//  (3) An element with two or more owners is never freed by an entity, only detached; the last owner
//      that lets go of it frees it.
//  (4) An owner-tracking element freed directly first takes itself out of every entity holding it.
//  (5) The owner graph has no cycles; the upward searches rely on it.
//  (6) The walk mark (NewResetMark) is always ≤ −3, so it never equals an ID outside a walk
//      (−1 new, −2 saved inline, 0 and up indexes).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/classinfo.h"
#include "framework/superlist.h"

namespace dozizi::framework {

class TEntity;
class TRovezMessage;

// The current walk mark and a new one (a random value in −31999…−3 different from the previous one).
int ResetMark();
void NewResetMark();

class TElement : public TPersistent {
  DOZIZI_CLASS(TElement, TPersistent)

 public:
  TElement() = default;
  ~TElement() override;

  int GetID() const { return FID; }
  void SetID(int id) { FID = id; }

  // Number of published properties minus one.
  int LastPropertyIndex() const;

  // --- size and walks
  virtual int GetSize();            // memory size of the element
  int GetWholeSize();               // NewResetMark, then MarkAndSize
  virtual int MarkAndSize();        // marks the element and answers its size (entities: and below)
  void ResetID();                   // NewResetMark, then ResetIDs
  virtual void ResetIDs();          // marks the element (entities: and everything below, once)

  // --- name
  virtual std::string GetName() const;       // the class name
  virtual void SetName(const std::string&);  // ignored
  virtual bool StoreName() const;            // false
  // The name GetName answers, without a copy, for a class that keeps it as it is and lets no
  // subclass answer another; nil for the others (ask GetName).
  virtual const std::string* NameRef() const;

  // --- owners (kept by TOwnerElement and TOwnerEntity; the rest keep none)
  virtual TEntity* GetOwnerEntity(int i) const;       // nil
  virtual void PutOwner(int i, TEntity* owner);       // nothing
  virtual int GetOwnersCount() const;                 // 0
  virtual void AddOwner(TEntity* owner);              // nothing
  virtual void RemoveOwner(TEntity* owner);           // nothing
  virtual bool IsMyOwner(const TEntity* owner) const; // false
  virtual bool NoOwners() const;                      // GetOwnersCount() < 1
  virtual TElement* FindOwnerClass(const TMetaClass& cls) const;       // nil
  virtual TElement* FindOwnerName(const std::string& name) const;      // nil
  // Self when of cls; else the first answer of the owners, in order, asked recursively.
  virtual TElement* FindClassInOwners(const TMetaClass& cls);
  // Self when of cls and owner is one of its owners; else the owners, recursively.
  virtual TElement* FindClassWithOwnerInOwners(const TMetaClass& cls, const TEntity* owner);
  // Stops at the first element of cls: itself when owner is one of its owners, else nil.
  virtual TElement* FindFirstClassWithOwnerInOwners(const TMetaClass& cls, const TEntity* owner);
  // True with at most one owner, else when every owner's CanFreeElement agrees.
  bool IsPossibleToFree() const;

  // Typed forms of the searches above: FindOwnerOf<TLHC>() is FindOwnerClass(TLHC::ClassInfo()).
  template <class T>
  T* FindOwnerOf() const { return static_cast<T*>(FindOwnerClass(T::ClassInfo())); }
  template <class T>
  T* FindInOwners() { return static_cast<T*>(FindClassInOwners(T::ClassInfo())); }

  // --- entities
  virtual bool NoElements() const;   // true

  // A shallow structural copy owned by the caller: a blank element of the same class (ID 0) named
  // "Obálka: " + name; entities add their elements (see entity.h).
  virtual TElement* CreateEnvelope();

  // --- framework messages (rovezmessage.h)
  virtual void HandleMessage(TRovezMessage* message, bool& handled);   // nothing
  virtual void OwnersHandleMessage(TRovezMessage* message, bool& handled);
  virtual void SendMsg(int code, TElement* receiver, bool kill, TElement* data);
  virtual void PostMsg(int code, TElement* receiver, bool kill, TElement* data);
  virtual void SendMsgToOwners(int code, TElement* data, bool kill);
  virtual void PostMsgToOwners(int code, TElement* data, bool kill);
  void PostTextMsg(int code, const std::string& text, TElement* receiver);
  void PostTextMsgToOwners(int code, const std::string& text);
  virtual void OnTimer();            // nothing

  // --- properties by name (propaccess.h)
  virtual bool HasPropertyByName(const std::string& name);
  virtual std::string GetPropertyStringByName(const std::string& name);
  virtual void SetPropertyStringByName(const std::string& name, const std::string& value);
  virtual std::int32_t GetPropertyLongIntByName(const std::string& name);
  virtual void SetPropertyLongIntByName(const std::string& name, std::int32_t value);
  virtual int GetPropertyIntByName(const std::string& name);
  virtual void SetPropertyIntByName(const std::string& name, int value);
  virtual bool GetPropertyBooleanByName(const std::string& name);
  virtual void SetPropertyBooleanByName(const std::string& name, bool value);

 protected:
  std::int32_t FID = -1;
};

// An element with a name of its own.
class TNameElement : public TElement {
  DOZIZI_CLASS(TNameElement, TElement)

 public:
  TNameElement() = default;
  ~TNameElement() override;

  int GetSize() override;
  std::string GetName() const override;     // FName, or the class name while it is empty
  void SetName(const std::string& name) override;
  bool StoreName() const override;           // FName not empty
  // The name of its own (empty while it has none), without a copy: for walks that look at the names
  // of many elements.
  const std::string& OwnName() const { return FName; }

 protected:
  std::string FName;
};

// The owner list shared by TOwnerElement and TOwnerEntity. Nearly every element has one owner: the
// first is kept in place, and only the owners after it take a list of their own.
class TOwnerList {
 public:
  int Count() const { return FPocet; }
  TElement* At(int i) const;                 // nil outside the list
  void Put(int i, TEntity* owner);           // i = 0 appends, else inserts at i (EListError past the end)
  void Add(TEntity* owner);
  void Remove(const TEntity* owner);         // first occurrence
  bool Contains(const TEntity* owner) const;
  void Free();
  // Every holder still listed lets go of self (owner's RemoveElement), last owner first. With
  // onlyNonEmpty, an owner holding no elements is skipped.
  void DetachFromAll(TElement* self, bool onlyNonEmpty);

 private:
  TEntity* FPrvni = nullptr;        // owner 0 (while FPocet > 0)
  std::vector<TEntity*> FDalsi;     // owners 1 … FPocet − 1
  int FPocet = 0;
};

// A named element that records the entities holding it.
class TOwnerElement : public TNameElement {
  DOZIZI_CLASS(TOwnerElement, TNameElement)

 public:
  TOwnerElement() = default;
  ~TOwnerElement() override;   // detaches itself from every owner first

  TEntity* GetOwnerEntity(int i) const override;
  void PutOwner(int i, TEntity* owner) override;
  int GetOwnersCount() const override;
  void AddOwner(TEntity* owner) override;
  void RemoveOwner(TEntity* owner) override;
  bool IsMyOwner(const TEntity* owner) const override;
  bool NoOwners() const override;
  TElement* FindOwnerClass(const TMetaClass& cls) const override;
  TElement* FindOwnerName(const std::string& name) const override;

 protected:
  TOwnerList FOwners;
};

// End marker of a model file.
class TYouShallNotPass : public TElement {
  DOZIZI_CLASS(TYouShallNotPass, TElement)
};

}  // namespace dozizi::framework
