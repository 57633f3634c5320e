// interpretscript.h — interpretation scripts: which interpreter draws or writes which element.
//
// A script is a tree of items. An element item (TISInstance) names the interpreter of exactly one
// element; a class item (TISClass) names the interpreter of every element of its class and holds more
// specific items below it, kept in the order of class inheritance: a class item holds the class items
// of its descendant classes and the element items of its class. TInterpretScript is the root, a class
// item of TElement whose own elements are the passes (TISInstances named "Pass n"); the universal
// interpreter (universalinterpret.h) walks the model once per pass. Scripts are edited through
// published properties; editing errors never throw, they set Error (codes below), which a script of
// the framework's language reads after each step.
//
// Ownership: an item owns its interpreter (a child element); a class item owns its item list, and the
// list owns its items; the element of an element item is a reference. Invariants: (1) an item is held
// by at most one item list; (2) a class item's list holds only class items of descendant classes and
// element items whose elements are of its class.
#pragma once

#include <string>

#include "framework/entity.h"

namespace dozizi::framework {

class TDevice;
class TInterpret;
class TRovezClasses;
class TISInstances;

// Error codes of TInterpretScript.
inline constexpr int isNoError = 0;
inline constexpr int isNotFound = 1;
inline constexpr int isBadClass = 2;          // not registered, or no class given
inline constexpr int isNoActualItem = 3;      // none, or of the wrong kind
inline constexpr int isNoElement = 4;
inline constexpr int isNoInterpret = 5;
inline constexpr int isPassOutOfRange = 8;

class TISInstance : public TOwnerEntity {
  DOZIZI_CLASS(TISInstance, TOwnerEntity)

 public:
  TISInstance() = default;
  ~TISInstance() override;

  virtual TInterpret* GetInterpret() const { return FInterpret; }
  // Frees the previous interpreter (unless it is the same) and adopts this one; nil allowed.
  virtual void SetInterpret(TInterpret* interpret);
  TElement* GetElement() const { return FElement; }
  void SetElement(TElement* e);

  virtual bool ItsMyElement(TElement* e);
  virtual bool ItsMyClass(const TMetaClass* cls);
  virtual TInterpret* InterpretForElement(TElement* e);
  virtual void Reset(TDevice* device);
  virtual void Close();
  // element name + "(" + its class + ")" + ":" + interpreter name, each part when present.
  virtual void SetCombineName();

 protected:
  TInterpret* FInterpret = nullptr;   // child element
  TElement* FElement = nullptr;       // not owned
};

class TISInstances : public TOwnerEntity {
  DOZIZI_CLASS(TISInstances, TOwnerEntity)

 public:
  ~TISInstances() override;
};

class TISClass : public TISInstance {
  DOZIZI_CLASS(TISClass, TISInstance)

 public:
  TISClass() = default;
  ~TISClass() override;

  const TMetaClass* GetElementClass() const { return FClass; }
  void SetElementClass(const TMetaClass* cls);
  std::string GetElementClassName() const;
  // Looks the name up in the class registry; an unregistered name gives no class.
  void SetElementClassName(const std::string& name);

  // The item list, created as a child on first use.
  virtual TISInstances* GetInstances();
  bool NoInstance();

  // Places an element item (class items of its element's class first, deepest first).
  virtual void SetNextInstance(TISInstance* item);
  // Places a class item: takes over the more specific items, or goes into a more general class item.
  virtual void SetNextClass(TISClass* item);
  void AddInstance(TISInstance* item);
  TISInstance* CreateAndAddInstance(TElement* e, TInterpret* interpret);
  TISClass* CreateAndAddClass(const TMetaClass* cls, TInterpret* interpret);

  // The most specific class item whose class cls descends from (this item when none below).
  TISClass* FindClassItem(const TMetaClass& cls);
  // The element item of e below this item; nil when none.
  TISInstance* FindElementItem(TElement* e);

  bool ItsMyElement(TElement* e) override;
  bool ItsMyClass(const TMetaClass* cls) override;
  TInterpret* InterpretForElement(TElement* e) override;
  void Reset(TDevice* device) override;
  void Close() override;
  void SetCombineName() override;

 protected:
  const TMetaClass* FClass = nullptr;
  TISInstances* FInstances = nullptr;   // child element
};

class TInterpretScript : public TISClass {
  DOZIZI_CLASS(TInterpretScript, TISClass)

 public:
  TInterpretScript();
  ~TInterpretScript() override;

  std::string GetName() const override { return "Interpret Script"; }
  void SetName(const std::string&) override {}

  // The current pass's list; pass 0 is created when there are none.
  TISInstances* GetInstances() override;

  int GetPassesCount();
  // A smaller count frees passes from the last down (the current pass moves to the last one left and
  // no item stays actual); a larger one appends empty passes; negative counts are ignored.
  void SetPassesCount(int count);
  int GetPass() const { return FPass; }
  void SetPass(int pass);
  TISInstances* PassList(int i);   // nil outside the passes

  // The actual item; the script itself when there is none.
  TISInstance* GetActualItem() { return FActualItem ? FActualItem : this; }
  void SetNewElement(TElement* e);
  void SetNewClassName(const std::string& name);
  void SetNewClass(const TMetaClass* cls);
  TElement* GetActualElement();
  void SetActualElement(TElement* e);
  std::string GetActualClassName();
  void SetActualClassName(const std::string& name);
  TInterpret* GetActualInterpret();
  void SetActualInterpret(TInterpret* interpret);
  std::string GetActualInterpretName();
  void SetActualInterpretName(const std::string& name);
  void SetFindElement(TElement* e);
  void SetFindClassName(const std::string& name);
  void SetFindInterpretName(const std::string& name);
  void SetDeleteActualItem(bool on);
  bool GetIsError() const { return FError > 0; }
  int GetError() const { return FError; }
  void SetError(int e) { FError = e; }
  bool GetNoRect() const { return FNoRect; }
  void SetNoRect(bool b) { FNoRect = b; }
  void SetNewClassAndInterpret(const TMetaClass* cls, TInterpret* interpret);

  void SetCombineName() override {}

 private:
  // Takes the item out of every list that holds it.
  static void Detach(TISInstance* item);
  TISInstance* FindInterpretItem(TISInstances* list, const std::string& name);

  int FError = 0;
  TISInstance* FActualItem = nullptr;   // nil: none
  int FPass = 0;
  bool FNoRect = false;
};

// Registers TISInstance, TISInstances, TISClass and TInterpretScript.
void RegisterInterpretScriptClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
