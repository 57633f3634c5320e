// rovezclasses.h — the class registry: element classes by name, with their published properties.
//
// Model files and scripts name element classes; the registry turns a name into a class reference
// (TMetaClass) that creates elements. Entries are kept in ascending order of their names by the
// case-insensitive comparison of sys::CompareText and found by binary search; each entry describes the
// published properties of its class in index order (classinfo.h).
//
// Registration is explicit: each unit has a function that adds its classes (RegisterElementClasses
// below, RegisterTypeElementClasses in typeelement.h, ...), and RegisterFrameworkClasses
// (frameworkclasses.h) calls those of the framework in order. The module-wide registry is created by
// the first RegisterElementClass or EnsureRegisteredClasses; the world adopts it as a child.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/entity.h"

namespace dozizi::framework {

// A class name that is not registered: "Rovez nenašel třídu " + name.
class EClassNotFound : public std::runtime_error {
 public:
  explicit EClassNotFound(const std::string& name);
  const std::string& ClassName() const { return FClassName; }

 private:
  std::string FClassName;
};

// One published property of a registry entry (or one read from a model file).
class TRovezClassProperty : public TNameElement {
  DOZIZI_CLASS(TRovezClassProperty, TNameElement)

 public:
  const TPropInfo* GetPropInfo() const { return FPropInfo; }
  void SetPropInfo(const TPropInfo* info);   // also names the element after the property

  int GetPropIndex() const { return FIndex; }
  void SetPropIndex(int i) { FIndex = i; }
  int GetTrueIndex() const { return FTrueIndex; }
  void SetTrueIndex(int i) { FTrueIndex = i; }
  bool GetLostProperty() const { return FLostProperty; }
  void SetLostProperty(bool b) { FLostProperty = b; }
  TTypeKind GetLostTypeKind() const { return FLostTypeKind; }
  void SetLostTypeKind(TTypeKind k) { FLostTypeKind = k; }
  bool GetTypeMishmash() const { return FTypeMishmash; }
  void SetTypeMishmash(bool b) { FTypeMishmash = b; }
  // LostTypeKind when LostProperty is set, else the kind of the property described, else tkUnknown.
  TTypeKind GetTypeKind() const;

 private:
  const TPropInfo* FPropInfo = nullptr;
  int FIndex = 0;
  int FTrueIndex = 0;
  bool FLostProperty = false;
  TTypeKind FLostTypeKind = TTypeKind::tkUnknown;
  bool FTypeMishmash = false;
};

// One registry entry: a class and its property list.
class TRovezClass : public TOwnerEntity {
  DOZIZI_CLASS(TRovezClass, TOwnerEntity)

 public:
  const TMetaClass* GetElementClass() const { return FElementClass; }
  // Binds the entry to cls (nil unbinds): names it after the class and takes its property list.
  void SetElementClass(const TMetaClass* cls);

  std::string GetElementClassName() const;   // empty without a class
  std::string GetAncestorClassName() const;  // the base class's name; empty without one
  int GetPropCount() const { return FPropCount; }
  std::string GetUnitName() const;

  // Index of the property named name ignoring case (user locale); −1 when none.
  virtual int PropertyIndex(const std::string& name) const;
  // Re-creates the children: one TRovezClassProperty per property in index order.
  virtual void ShowProperties();
  // True without a property list or when property i's stored specifier is not "never".
  virtual bool GetPropertyStored(int i);

  // The index i must be within 0…PropCount−1 (the caller's error otherwise: std::out_of_range).
  std::string GetPropertyName(int i) const;
  TTypeKind GetPropertyTypeKind(int i) const;
  const TPropInfo* GetPropInfo(int i) const;
  bool GetPropertyIsReadOnly(int i) const;
  bool GetPropertyIsWriteOnly(int i) const;
  bool GetPropertyIsReadOrWriteOnly(int i) const;
  const TMetaClass* GetPropertyClass(int i) const;   // declared class of a class-typed property
  bool IsClassName(const std::string& name) const;
  // Posts a warning (code 8) for each stored class-typed property whose class is not an element.
  void SelfCHeck();

 protected:
  const TMetaClass* FElementClass = nullptr;
  int FPropCount = 0;
};

// A registry entry bound to one element.
class TRovezInstance : public TRovezClass {
  DOZIZI_CLASS(TRovezInstance, TRovezClass)

 public:
  TElement* GetInstance() const { return FInstance; }
  void SetInstance(TElement* e);   // also binds the entry to e's class

  // False without an instance; else the stored specifier evaluated on the instance.
  bool GetPropertyStored(int i) override;
  TPropValue GetPropertyValue(int i) const;
  void SetPropertyValue(int i, const TPropValue& value) const;
  // A new element of the instance's class with the instance's stored properties (shallow: references
  // are copied as references); nil without an instance. The caller owns it.
  TElement* CreateInstanceCopy();

 private:
  TElement* FInstance = nullptr;   // not owned
};

// The registry.
class TRovezClasses : public TOwnerEntity {
  DOZIZI_CLASS(TRovezClasses, TOwnerEntity)

 public:
  TRovezClasses() = default;
  ~TRovezClasses() override;   // the module-wide registry variable forgets it

  TRovezClass* GetActualClass() const { return FActualClass; }
  bool GetShowProperties() const { return FShowProperties; }
  void SetShowProperties(bool b) { FShowProperties = b; }
  bool GetSortByName() const { return false; }   // writes are ignored
  void SetSortByName(bool) {}

  // Inserts an existing entry at its place by name, numbers it and makes it the actual class.
  virtual void AddRovezClass(TRovezClass* entry);
  // A new entry for cls (a second one when cls is registered already, right after the first).
  virtual TRovezClass* AddClass(const TMetaClass& cls);
  virtual TRovezClass* GetRovezClassByName(const std::string& name);   // nil when none
  virtual const TMetaClass* GetClass(const std::string& name);          // nil when none
  virtual const TMetaClass& FindClass(const std::string& name);         // EClassNotFound

  // AddClass(T::ClassInfo()). Throws std::logic_error when T lacks its own DOZIZI_CLASS (its
  // ClassInfo would be its base class's).
  template <class T>
  TRovezClass* Add() {
    const TMetaClass& cls = T::ClassInfo();
    if (cls.TypeId() != typeid(T)) {
      throw std::logic_error(std::string("class registered without its own class reference: ") +
                             typeid(T).name() + " answers " + cls.ClassName());
    }
    return AddClass(cls);
  }

 private:
  TRovezClass* FActualClass = nullptr;
  bool FShowProperties = false;
  [[maybe_unused]] bool FSortByName = false;
  int FIndex = 0;
};

// Binary search of a name among the names of an entity's elements kept in ascending order
// (sys::CompareText). Answers the index of an element of that name or −1; insertAt receives the
// position before which a new element of that name goes, or −1 to append.
int SearchSortedName(TEntity& entity, const std::string& name, int& insertAt);

// The module-wide registry; nil until the first registration.
TRovezClasses* RegisteredClasses();
// The module-wide registry, created (with ShowProperties on) when missing.
TRovezClasses& EnsureRegisteredClasses();
// Frees the module-wide registry when no owner holds it (tests, end of the run).
void FreeRegisteredClasses();
void RegisterElementClass(const TMetaClass& cls);
// The class registered under name (case-insensitive), nil when none.
const TMetaClass* GetRegisteredClass(const std::string& name);
// The class registered under name; EClassNotFound when none.
const TMetaClass& FindRegisteredClass(const std::string& name);
// Whether elements of e's class carry a name of their own in model files (descendants of TNameElement
// or TNameEntity).
bool IsNamedClass(const TElement& e);
// A new element of e's class with e's stored properties copied; nil for nil. The caller owns it.
TElement* CreateElementCopy(TElement* e);

// Adds the classes of the element units (element.h, entity.h, rovezmessage.h, specialentities.h)
// and of the registry itself, in the order of their declaration.
void RegisterElementClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
