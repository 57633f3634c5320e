// models.h — inheritance models, element and tool models, and the links between their properties.
//
// An inheritance model is a tree of models keyed by element classes and ordered by inheritance, so
// that the most specific model for any class can be found (the system register's per-class models
// are one, world.h). Element and tool models describe how to build an element or a tool, set its
// properties and connect properties by links; they are filled through their command properties
// (NewPropertyName, NewElementName, NewToolName, …) by scripts and model files, and a technology builds
// its tools from them (TTechnology::CreateToolByModel).
//
// Named parts: a model keeps its lists as its own elements found by name (ignoring case) and created
// on first read: "LINKS" of a property model, "PROPERTIES", "ELEMENTS", "IMAGES" of an element model,
// "TOOLS" of a tool model. The No… properties look a part up without creating it.
//
// Inheritance-root operations report through Error (0 none, 1 no model for the class, 2 class not
// registered, 3 no actual item), never through exceptions.
#pragma once

#include <string>

#include "framework/entity.h"
#include "framework/specialentities.h"

namespace dozizi::framework {

class TStringListElement;
class TRovezClasses;

// The list of a model's sub-models; always named "ITEMS".
class TModelItems : public TEnvelopeEntity {
  DOZIZI_CLASS(TModelItems, TEnvelopeEntity)

 public:
  std::string GetName() const override { return "ITEMS"; }
};

class TInheritanceModel : public TOwnerEntity {
  DOZIZI_CLASS(TInheritanceModel, TOwnerEntity)

 public:
  const TMetaClass* GetElementClass() const { return FClass; }
  // Remembers the class; with a class, the model is named after it.
  virtual void SetElementClass(const TMetaClass* cls);
  std::string GetElementClassName() const;
  virtual void SetElementClassName(const std::string& name);

  // The TModelItems remembered, else the first one among the elements, else a new one added.
  virtual TModelItems* GetItems();
  virtual bool GetNoItems();
  void AddItem(TInheritanceModel* m) { GetItems()->AddElement(m); }
  TElement* GetItem(int i) { return GetItems()->Get(i); }

  // True without a class of its own; else whether cls is the model's class or descends from it.
  virtual bool ItsMyClass(const TMetaClass* cls) const;
  // The most specific model below (or this one) for cls; nil at a root without a matching item.
  virtual TInheritanceModel* GetItemForClass(const TMetaClass* cls);
  // GetItemForClass of the registered class of that name (nil when not registered).
  virtual TInheritanceModel* GetItemForClassName(const std::string& name);
  // Inserts m into the tree below this model, taking over the items that belong below m.
  virtual void SetNextItem(TInheritanceModel* m);

 private:
  // NextItem as a property (declared with the base class, which a class cannot name of itself).
  void SetNextItemElement(TOwnerEntity* e) { SetNextItem(dynamic_cast<TInheritanceModel*>(e)); }

 public:

 protected:
  const TMetaClass* FClass = nullptr;
  TModelItems* FItems = nullptr;
};

// The root of an inheritance tree; it has no class of its own.
class TInheritanceModelEntity : public TInheritanceModel {
  DOZIZI_CLASS(TInheritanceModelEntity, TInheritanceModel)

 public:
  // The class of the items created by NewClassName (TInheritanceModel here).
  virtual const TMetaClass& GetItemClass() const;
  std::string GetItemClassName() const;
  // The registered class of the name when it descends from TInheritanceModel, else TInheritanceModel.
  void SetItemClassName(const std::string& name);

  TInheritanceModel* GetActualItem() const { return FActualItem; }
  virtual std::string GetActualClassName();                 // "NIL" and Error 3 without an item
  virtual void SetActualClassName(const std::string& name); // replaces the actual item
  virtual void SetNewClassName(const std::string& name);
  virtual void SetFindClassName(const std::string& name);
  virtual void SetDeleteActualItem(bool any);
  virtual bool GetIsError() const { return FError > 0; }
  int GetError() const { return FError; }
  void SetError(int e) { FError = e; }

 protected:
  int FError = 0;
  TInheritanceModel* FActualItem = nullptr;   // inside this tree, or nil
  const TMetaClass* FItemClass = nullptr;     // nil: GetItemClass()
};

// A link holding its target as its only element.
class TModelLink : public TOwnerEntity {
  DOZIZI_CLASS(TModelLink, TOwnerEntity)

 public:
  virtual TElement* GetDestination() { return nullptr; }
  virtual TElement* GetSource() { return nullptr; }
  // Frees all its elements, then holds e.
  void LinkTo(TElement* e);
  // Carries the source's value (a property text or the source instance) to the destination.
  void Link();
};

// Source: its first element; destination: the nearest property model among its owners.
class TSourceModelLink : public TModelLink {
  DOZIZI_CLASS(TSourceModelLink, TModelLink)

 public:
  TElement* GetDestination() override;
  TElement* GetSource() override;
};

// Destination: its first element; source: the nearest property model among its owners.
class TDestinationModelLink : public TModelLink {
  DOZIZI_CLASS(TDestinationModelLink, TModelLink)

 public:
  TElement* GetDestination() override;
  TElement* GetSource() override;
};

class TPropertyModel : public TOwnerEntity {
  DOZIZI_CLASS(TPropertyModel, TOwnerEntity)

 public:
  const std::string& GetAlias() const { return FAlias; }
  void SetAlias(const std::string& a) { FAlias = a; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& v) { FValue = v; }
  bool GetLinkOnly() const { return FLinkOnly; }
  void SetLinkOnly(bool b) { FLinkOnly = b; }
  TOwnerEntity* GetLinks();
  bool GetNoLinks();
  void SetNewSourceLink(TElement* e);
  void SetNewDestinationLink(TElement* e);
  // The element the model describes: that of the nearest element model among its owners; nil.
  virtual TElement* GetInstance();

 protected:
  // The own element named name (ignoring case); created as a new cls when create is set.
  TElement* Part(const std::string& name, const TMetaClass& cls, bool create);
  bool PartEmpty(const std::string& name);

  bool FLinkOnly = false;
  std::string FAlias;
  std::string FValue;
};

// A property-model list that answers property access by name itself: each name is a property model.
class TModelProperties : public TOwnerEntity {
  DOZIZI_CLASS(TModelProperties, TOwnerEntity)

 public:
  // The property model of that name (created when missing), answered as its handle.
  std::string GetPropertyStringByName(const std::string& name) override;
  // The property model of that name (created when missing) takes value as its Value.
  void SetPropertyStringByName(const std::string& name, const std::string& value) override;

  TPropertyModel* FindOrCreate(const std::string& name);
};

class TElementModel : public TPropertyModel {
  DOZIZI_CLASS(TElementModel, TPropertyModel)

 public:
  const std::string& GetElementClassName() const { return FElementClassName; }
  void SetElementClassName(const std::string& s) { FElementClassName = s; }
  const std::string& GetAttachToPropertyName() const { return FAttachToPropertyName; }
  void SetAttachToPropertyName(const std::string& s) { FAttachToPropertyName = s; }
  const std::string& GetComment() const { return FComment; }
  void SetComment(const std::string& s) { FComment = s; }
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i) { FImageIndex = i; }

  TModelProperties* GetModelProperties();
  TOwnerEntity* GetModelElements();
  TStringListElement* GetImages();
  bool GetNoModelProperties();
  bool GetNoModelElements();
  bool GetNoImages();
  void SetNewPropertyName(const std::string& name);
  TPropertyModel* GetLastPropertyModel();
  void SetNewElementName(const std::string& name);
  void SetNewImage(const std::string& text);

  // The first owner named as the model (user locale, ignoring case) whose class is ElementClassName.
  TElement* GetInstance() override;

 protected:
  int FImageIndex = 0;
  std::string FElementClassName;
  std::string FComment;
  std::string FAttachToPropertyName;
};

class TToolModel : public TElementModel {
  DOZIZI_CLASS(TToolModel, TElementModel)

 public:
  bool GetDynamicTool() const { return FDynamicTool; }
  void SetDynamicTool(bool b) { FDynamicTool = b; }
  const std::string& GetShortCut() const { return FShortCut; }
  void SetShortCut(const std::string& s) { FShortCut = s; }
  TOwnerEntity* GetModelTools();
  bool GetNoModelTools();
  void SetNewToolName(const std::string& name);
  TToolModel* GetLastTool();

 protected:
  bool FDynamicTool = false;
  std::string FShortCut;
};

// Adds the element and tool model classes (not the inheritance models) to the registry.
void RegisterModelClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
