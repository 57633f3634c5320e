// models.cpp — inheritance, element and tool models, links, and tools built from models.
#include "framework/models.h"

#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/tool.h"
#include "framework/stringlistelement.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {

// Holds the models that describe classes, elements, properties and tools, and builds tools from
// them. Inheritance models form a tree ordered by class ancestry, in which a lookup ends at the
// closest ancestor that has a model. Element, property and tool models keep their lists as named
// child elements, found or made through Part. Links sit in a model's LINKS list and carry a value
// or an element between the live instances of two models. TTool and TTechnology apply a model to
// themselves, create the tools below, and write current values back with UpdateModel.
template <class T>
T* FirstOfClass(TEntity& entity) {
  // The cast is unchecked, so it relies on FindElementClass answering null or an element that
  // really is a T.
  return static_cast<T*>(entity.FindElementClass(T::ClassInfo()));
}

}  // namespace

// --- TModelItems ---------------------------------------------------------------------------------------

const TMetaClass& TModelItems::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TModelItems>("TModelItems", "framework").Build();
  return meta;
}

// --- TInheritanceModel ---------------------------------------------------------------------------------

const TMetaClass& TInheritanceModel::ClassInfo() {
  // NextItem has a setter only: assigning a model to it runs the sorted insertion of SetNextItem.
  static const TMetaClass meta =
      TClassBuilder<TInheritanceModel>("TInheritanceModel", "framework")
          .Object<TModelItems>("Items", &TInheritanceModel::GetItems, nullptr).Stored(false)
          .Boolean("NoItems", &TInheritanceModel::GetNoItems, nullptr).Stored(false)
          .Object<TOwnerEntity>("NextItem", nullptr, &TInheritanceModel::SetNextItemElement).Stored(false)
          .String("ElementClassName", &TInheritanceModel::GetElementClassName,
                  &TInheritanceModel::SetElementClassName)
          .Build();
  return meta;
}

// The model takes the class name as its own name. A null class clears FClass but keeps the old
// name.
void TInheritanceModel::SetElementClass(const TMetaClass* cls) {
  FClass = cls;
  if (cls) SetName(cls->ClassName());
}

std::string TInheritanceModel::GetElementClassName() const { return FClass ? FClass->ClassName() : std::string(); }

// An unregistered name gives a null class, which turns this into a classless model that accepts
// everything in ItsMyClass.
void TInheritanceModel::SetElementClassName(const std::string& name) { SetElementClass(GetRegisteredClass(name)); }

// Looks for an existing list among the child elements before making one, so a model that already
// contains its list does not get a second. The result is kept in FItems.
TModelItems* TInheritanceModel::GetItems() {
  if (!FItems) FItems = FirstOfClass<TModelItems>(*this);
  if (!FItems) {
    FItems = new TModelItems();
    AddElement(FItems);
  }
  return FItems;
}

// Goes through GetItems, so even this question creates the list when there is none.
bool TInheritanceModel::GetNoItems() { return GetItems()->GetCount() == 0; }

// A model without a class, such as a root, matches every class and also null; one with a class
// never matches null.
bool TInheritanceModel::ItsMyClass(const TMetaClass* cls) const {
  if (!FClass) return true;
  return cls && cls->InheritsFrom(*FClass);
}

// Descends into the first child that accepts cls and falls back to this model when none does. With
// a classless root, a model for A below it and one for B (derived from A) below that, a class C
// derived from B answers B's model. A classless model never answers itself, so an unmatched lookup
// at the root gives null.
TInheritanceModel* TInheritanceModel::GetItemForClass(const TMetaClass* cls) {
  if (cls != FClass && !GetNoItems()) {
    TModelItems* items = GetItems();
    const int n = items->GetCount();
    for (int i = 0; i < n; ++i) {
      auto* item = dynamic_cast<TInheritanceModel*>(items->Get(i));
      if (item && item->ItsMyClass(cls)) return item->GetItemForClass(cls);
    }
  }
  return FClass ? this : nullptr;
}

TInheritanceModel* TInheritanceModel::GetItemForClassName(const std::string& name) {
  const TMetaClass* cls = GetRegisteredClass(name);
  return cls ? GetItemForClass(cls) : nullptr;
}

// Inserts m at its place in the ancestry. Items whose class derives from m's move below m; an item
// whose class is an ancestor of m's gets m passed down to it. Keeping related classes out of the
// same list is what lets GetItemForClass stop at the first match.
void TInheritanceModel::SetNextItem(TInheritanceModel* m) {
  if (!m || m == this) return;
  TModelItems* items = GetItems();
  // Runs backwards because removing an item shifts the ones after it.
  for (int i = items->GetCount() - 1; i >= 0; --i) {
    auto* item = dynamic_cast<TInheritanceModel*>(items->Get(i));
    // Without a class on both sides there is no ancestry to compare, so a classless m is simply
    // added at this level.
    if (!item || !item->FClass || !m->FClass) continue;
    if (item->FClass->InheritsFrom(*m->FClass)) {
      items->RemoveElement(item);
      m->AddItem(item);
    } else if (m->FClass->InheritsFrom(*item->FClass)) {
      item->SetNextItem(m);
    }
  }
  // If the recursion has already placed m further down, it has an owner by now and must not be
  // added here as well.
  if (m->NoOwners()) AddItem(m);
}

// --- TInheritanceModelEntity ---------------------------------------------------------------------------

const TMetaClass& TInheritanceModelEntity::ClassInfo() {
  // Works like a small command interface: writing NewClassName, FindClassName, ActualClassName or
  // DeleteActualItem acts on the tree and moves ActualItem, and Error tells the outcome. The code
  // here sets 0 for no error, 1 when no model covers the class, 2 for an unregistered class name
  // and 3 when there is no actual item.
  static const TMetaClass meta =
      TClassBuilder<TInheritanceModelEntity>("TInheritanceModelEntity", "framework")
          .String("ItemClassName", &TInheritanceModelEntity::GetItemClassName,
                  &TInheritanceModelEntity::SetItemClassName)
          .Object<TInheritanceModel>("ActualItem", &TInheritanceModelEntity::GetActualItem, nullptr)
          .Stored(false)
          .String("NewClassName", nullptr, &TInheritanceModelEntity::SetNewClassName).Stored(false)
          .String("FindClassName", nullptr, &TInheritanceModelEntity::SetFindClassName).Stored(false)
          .String("ActualClassName", &TInheritanceModelEntity::GetActualClassName,
                  &TInheritanceModelEntity::SetActualClassName)
          .Stored(false)
          .Boolean("DeleteActualItem", nullptr, &TInheritanceModelEntity::SetDeleteActualItem).Stored(false)
          .Boolean("IsError", &TInheritanceModelEntity::GetIsError, nullptr).Stored(false)
          .Integer("Error", &TInheritanceModelEntity::GetError, &TInheritanceModelEntity::SetError)
          .Stored(false)
          .Build();
  return meta;
}

const TMetaClass& TInheritanceModelEntity::GetItemClass() const { return TInheritanceModel::ClassInfo(); }

std::string TInheritanceModelEntity::GetItemClassName() const {
  // Until an item class is set, the answer of GetItemClass applies.
  return (FItemClass ? *FItemClass : GetItemClass()).ClassName();
}

void TInheritanceModelEntity::SetItemClassName(const std::string& name) {
  const TMetaClass* cls = GetRegisteredClass(name);
  // An unregistered name, or a class that is not an inheritance model, falls back to
  // TInheritanceModel, so FItemClass is never null after this call.
  FItemClass = (cls && cls->InheritsFrom(TInheritanceModel::ClassInfo())) ? cls : &TInheritanceModel::ClassInfo();
}

// Reading has a side effect: without an actual item it sets error 3 and answers the text "NIL".
std::string TInheritanceModelEntity::GetActualClassName() {
  if (!FActualItem) {
    FError = 3;
    return "NIL";
  }
  return FActualItem->GetElementClassName();
}

// Replaces the actual item by a model for another class. The old one is deleted before the new
// name is looked up, so an unregistered name leaves no actual item and error 2.
void TInheritanceModelEntity::SetActualClassName(const std::string& name) {
  FError = 0;
  if (!FActualItem) {
    FError = 3;
    return;
  }
  TInheritanceModel* old = FActualItem;
  // Cleared before the delete, so that FActualItem never points at a freed model.
  FActualItem = nullptr;
  delete old;   // leaves its owners first, frees everything below it
  SetNewClassName(name);
}

void TInheritanceModelEntity::SetNewClassName(const std::string& name) {
  FActualItem = nullptr;
  FError = 0;
  // An empty name just deselects the actual item, with error 0.
  if (name.empty()) return;
  const TMetaClass* cls = GetRegisteredClass(name);
  if (!cls) {
    FError = 2;
    return;
  }
  const TMetaClass& itemClass = FItemClass ? *FItemClass : GetItemClass();
  auto* item = dynamic_cast<TInheritanceModel*>(itemClass.Create());
  if (!item) return;
  item->SetElementClass(cls);
  // The class must be set before this call, because SetNextItem picks the position by comparing
  // classes.
  SetNextItem(item);
  FActualItem = item;
}

void TInheritanceModelEntity::SetFindClassName(const std::string& name) {
  FError = 0;
  const TMetaClass* cls = GetRegisteredClass(name);
  if (!cls) {
    FError = 2;
    FActualItem = nullptr;
    return;
  }
  // The answer may be the model of an ancestor; error 1 means that not even an ancestor has one.
  FActualItem = GetItemForClass(cls);
  if (!FActualItem) FError = 1;
}

// The value is ignored: writing false deletes too. Without an actual item nothing happens and
// Error keeps its value.
void TInheritanceModelEntity::SetDeleteActualItem(bool) {
  if (!FActualItem) return;
  TInheritanceModel* old = FActualItem;
  FActualItem = nullptr;
  delete old;
  FError = 3;
}

// --- links ---------------------------------------------------------------------------------------------

const TMetaClass& TModelLink::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TModelLink>("TModelLink", "framework")
                                     .Object<TElement>("Source", &TModelLink::GetSource, nullptr).Stored(false)
                                     .Object<TElement>("Destination", &TModelLink::GetDestination, nullptr)
                                     .Stored(false)
                                     .Build();
  return meta;
}

// Empties the link first, so that e lands at index 0, where the two subclasses read their linked
// end.
void TModelLink::LinkTo(TElement* e) {
  FreeAll();
  AddElement(e);
}

namespace {
enum class TEnd { None, Property, Element };

// The property test compares the exact class because an element model is itself a TPropertyModel;
// a test by inheritance would take element models for properties. Element models may be of a
// derived class.
TEnd EndKind(TElement* e) {
  if (!e) return TEnd::None;
  if (&e->GetClass() == &TPropertyModel::ClassInfo()) return TEnd::Property;
  if (e->InheritsFrom(TElementModel::ClassInfo())) return TEnd::Element;
  return TEnd::None;
}
}  // namespace

// Transfers from source to destination, judged by the kinds of both ends. A property destination
// receives text; an element destination receives the source's instance as a new element, also when
// the source is a property. Nothing happens while either end lacks a live instance.
void TModelLink::Link() {
  TElement* source = GetSource();
  TElement* destination = GetDestination();
  const TEnd sourceEnd = EndKind(source);
  const TEnd destinationEnd = EndKind(destination);
  if (sourceEnd == TEnd::None || destinationEnd == TEnd::None) return;
  // Valid for both kinds, since EndKind has let through only property models and element models,
  // which derive from them.
  TElement* sourceInstance = static_cast<TPropertyModel*>(source)->GetInstance();
  TElement* destinationInstance = static_cast<TPropertyModel*>(destination)->GetInstance();
  if (!sourceInstance || !destinationInstance) return;
  if (destinationEnd == TEnd::Property) {
    // A property passes on its current value as text, an element its handle as decimal digits, so
    // handle 12 is written as "12".
    const std::string value = sourceEnd == TEnd::Property
                                  ? sourceInstance->GetPropertyStringByName(source->GetName())
                                  : std::to_string(ObjectHandle(sourceInstance));
    destinationInstance->SetPropertyStringByName(destination->GetName(), value);
  } else if (auto* entity = dynamic_cast<TEntity*>(destinationInstance);
             entity && entity->IndexOf(sourceInstance) < 0) {
    // Reached only if the element is not in there yet, so running the same link again adds no
    // duplicate.
    entity->AddElement(sourceInstance);
  }
}

const TMetaClass& TSourceModelLink::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TSourceModelLink>("TSourceModelLink", "framework").Build();
  return meta;
}

// Here the linked element is the source, and the property model among the link's owners is the
// destination.
TElement* TSourceModelLink::GetSource() { return GetCount() > 0 ? Get(0) : nullptr; }
TElement* TSourceModelLink::GetDestination() { return FindClassInOwners(TPropertyModel::ClassInfo()); }

const TMetaClass& TDestinationModelLink::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TDestinationModelLink>("TDestinationModelLink", "framework").Build();
  return meta;
}

// The mirror image of TSourceModelLink: the linked element is the destination, and the owning
// property model supplies the value.
TElement* TDestinationModelLink::GetDestination() { return GetCount() > 0 ? Get(0) : nullptr; }
TElement* TDestinationModelLink::GetSource() { return FindClassInOwners(TPropertyModel::ClassInfo()); }

// --- TPropertyModel ------------------------------------------------------------------------------------

const TMetaClass& TPropertyModel::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TPropertyModel>("TPropertyModel", "framework")
          .String("Alias", &TPropertyModel::GetAlias, &TPropertyModel::SetAlias)
          .String("Value", &TPropertyModel::GetValue, &TPropertyModel::SetValue)
          .Boolean("LinkOnly", &TPropertyModel::GetLinkOnly, &TPropertyModel::SetLinkOnly)
          .Object<TOwnerEntity>("Links", &TPropertyModel::GetLinks, nullptr).Stored(false)
          .Boolean("NoLinks", &TPropertyModel::GetNoLinks, nullptr).Stored(false)
          .Object<TElement>("NewSourceLink", nullptr, &TPropertyModel::SetNewSourceLink).Stored(false)
          .Object<TElement>("NewDestinationLink", nullptr, &TPropertyModel::SetNewDestinationLink).Stored(false)
          .Build();
  return meta;
}

// Finds a child element by name and, if create is set, makes and adds a missing one. Callers cast
// the result dynamically, so a child with the right name but another class reads as null.
TElement* TPropertyModel::Part(const std::string& name, const TMetaClass& cls, bool create) {
  TElement* part = FindElementName(name);
  if (part || !create) return part;
  part = static_cast<TElement*>(cls.Create());
  part->SetName(name);
  AddElement(part);
  return part;
}

// Asks without creating, unlike the getters that pass true to Part. A missing part, or one that is
// no entity, counts as empty.
bool TPropertyModel::PartEmpty(const std::string& name) {
  auto* part = dynamic_cast<TEntity*>(FindElementName(name));
  return !part || part->GetCount() == 0;
}

TOwnerEntity* TPropertyModel::GetLinks() {
  return dynamic_cast<TOwnerEntity*>(Part("LINKS", TOwnerEntity::ClassInfo(), true));
}

bool TPropertyModel::GetNoLinks() { return PartEmpty("LINKS"); }

// Makes e a source for this property; null is ignored. The transfer itself waits until Link is
// called.
void TPropertyModel::SetNewSourceLink(TElement* e) {
  if (!e) return;
  auto* link = new TSourceModelLink();
  link->LinkTo(e);
  GetLinks()->AddElement(link);
}

// Makes e a receiver of this property, the opposite direction to SetNewSourceLink.
void TPropertyModel::SetNewDestinationLink(TElement* e) {
  if (!e) return;
  auto* link = new TDestinationModelLink();
  link->LinkTo(e);
  GetLinks()->AddElement(link);
}

// A property has no instance of its own; it uses that of the element model found among its owners,
// or null if there is none.
TElement* TPropertyModel::GetInstance() {
  auto* model = dynamic_cast<TElementModel*>(FindClassInOwners(TElementModel::ClassInfo()));
  return model ? model->GetInstance() : nullptr;
}

// --- TModelProperties ----------------------------------------------------------------------------------

const TMetaClass& TModelProperties::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TModelProperties>("TModelProperties", "framework").Build();
  return meta;
}

// An element of that name which is not a TPropertyModel is not reused; a new property model is
// added beside it.
TPropertyModel* TModelProperties::FindOrCreate(const std::string& name) {
  if (auto* model = dynamic_cast<TPropertyModel*>(FindElementName(name))) return model;
  auto* model = new TPropertyModel();
  model->SetName(name);
  AddElement(model);
  return model;
}

// Answers the handle of the property model, not its value, so that a caller can reach the model
// itself. Asking for an unknown name creates it.
std::string TModelProperties::GetPropertyStringByName(const std::string& name) {
  return std::to_string(ObjectHandle(FindOrCreate(name)));
}

// Not symmetric with the getter: the text goes into the model's Value and is not read as a handle.
void TModelProperties::SetPropertyStringByName(const std::string& name, const std::string& value) {
  FindOrCreate(name)->SetValue(value);
}

// --- TElementModel -------------------------------------------------------------------------------------

const TMetaClass& TElementModel::ClassInfo() {
  // ModelProperties and Properties are two names for the same list. The properties starting with
  // New have setters only, and each assignment adds one entry.
  static const TMetaClass meta =
      TClassBuilder<TElementModel>("TElementModel", "framework")
          .String("ElementClassName", &TElementModel::GetElementClassName, &TElementModel::SetElementClassName)
          .String("AttachToPropertyName", &TElementModel::GetAttachToPropertyName,
                  &TElementModel::SetAttachToPropertyName)
          .String("Comment", &TElementModel::GetComment, &TElementModel::SetComment)
          .Object<TModelProperties>("ModelProperties", &TElementModel::GetModelProperties, nullptr).Stored(false)
          .Object<TModelProperties>("Properties", &TElementModel::GetModelProperties, nullptr).Stored(false)
          .Object<TOwnerEntity>("ModelElements", &TElementModel::GetModelElements, nullptr).Stored(false)
          .Object<TStringListElement>("Images", &TElementModel::GetImages, nullptr).Stored(false)
          .Integer("ImageIndex", &TElementModel::GetImageIndex, &TElementModel::SetImageIndex)
          .Boolean("NoModelProperties", &TElementModel::GetNoModelProperties, nullptr).Stored(false)
          .Boolean("NoModelElements", &TElementModel::GetNoModelElements, nullptr).Stored(false)
          .Boolean("NoImages", &TElementModel::GetNoImages, nullptr).Stored(false)
          .String("NewPropertyName", nullptr, &TElementModel::SetNewPropertyName).Stored(false)
          .Object<TPropertyModel>("LastPropertyModel", &TElementModel::GetLastPropertyModel, nullptr)
          .Stored(false)
          .String("NewElementName", nullptr, &TElementModel::SetNewElementName).Stored(false)
          .String("NewImage", nullptr, &TElementModel::SetNewImage).Stored(false)
          .Build();
  return meta;
}

TModelProperties* TElementModel::GetModelProperties() {
  return dynamic_cast<TModelProperties*>(Part("PROPERTIES", TModelProperties::ClassInfo(), true));
}

TOwnerEntity* TElementModel::GetModelElements() {
  return dynamic_cast<TOwnerEntity*>(Part("ELEMENTS", TOwnerEntity::ClassInfo(), true));
}

TStringListElement* TElementModel::GetImages() {
  return dynamic_cast<TStringListElement*>(Part("IMAGES", TStringListElement::ClassInfo(), true));
}

bool TElementModel::GetNoModelProperties() { return PartEmpty("PROPERTIES"); }
bool TElementModel::GetNoModelElements() { return PartEmpty("ELEMENTS"); }
bool TElementModel::GetNoImages() { return PartEmpty("IMAGES"); }

// Always adds, without looking for the name first as FindOrCreate does.
void TElementModel::SetNewPropertyName(const std::string& name) {
  auto* model = new TPropertyModel();
  model->SetName(name);
  GetModelProperties()->AddElement(model);
}

TPropertyModel* TElementModel::GetLastPropertyModel() {
  // Keeps an empty list from being indexed and a missing one from being created.
  if (PartEmpty("PROPERTIES")) return nullptr;
  TModelProperties* list = GetModelProperties();
  return dynamic_cast<TPropertyModel*>(list->Get(list->GetLastIndex()));
}

void TElementModel::SetNewElementName(const std::string& name) {
  auto* model = new TElementModel();
  model->SetName(name);
  GetModelElements()->AddElement(model);
}

void TElementModel::SetNewImage(const std::string& text) { GetImages()->AddString(text); }

// The live object is looked for among the model's own owners: it must carry the model's name and
// be of the class named in ElementClassName. Renaming either side breaks the match, and links
// through this model then do nothing.
TElement* TElementModel::GetInstance() {
  const std::string name = GetName();
  const int n = GetOwnersCount();
  for (int i = 0; i < n; ++i) {
    TElement* owner = GetOwnerEntity(i);
    if (owner && sys::SameText(owner->GetName(), name) && sys::SameText(owner->ClassName(), FElementClassName))
      return owner;
  }
  return nullptr;
}

// --- TToolModel ----------------------------------------------------------------------------------------

const TMetaClass& TToolModel::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TToolModel>("TToolModel", "framework")
          .Boolean("DynamicTool", &TToolModel::GetDynamicTool, &TToolModel::SetDynamicTool)
          .Object<TOwnerEntity>("ModelTools", &TToolModel::GetModelTools, nullptr).Stored(false)
          .Boolean("NoModelTools", &TToolModel::GetNoModelTools, nullptr).Stored(false)
          .String("NewToolName", nullptr, &TToolModel::SetNewToolName).Stored(false)
          .Object<TElementModel>("LastTool", &TToolModel::GetLastTool, nullptr).Stored(false)
          .String("ShortCut", &TToolModel::GetShortCut, &TToolModel::SetShortCut)
          .Build();
  return meta;
}

TOwnerEntity* TToolModel::GetModelTools() {
  return dynamic_cast<TOwnerEntity*>(Part("TOOLS", TOwnerEntity::ClassInfo(), true));
}

bool TToolModel::GetNoModelTools() { return PartEmpty("TOOLS"); }

void TToolModel::SetNewToolName(const std::string& name) {
  auto* model = new TToolModel();
  model->SetName(name);
  GetModelTools()->AddElement(model);
}

TToolModel* TToolModel::GetLastTool() {
  if (PartEmpty("TOOLS")) return nullptr;
  TOwnerEntity* list = GetModelTools();
  return dynamic_cast<TToolModel*>(list->Get(list->GetLastIndex()));
}

// --- tools built from models ---------------------------------------------------------------------------

namespace {

void LinkAll(TPropertyModel& model) {
  // Leaves early so that GetLinks does not create an empty LINKS part in a model without links.
  if (model.GetNoLinks()) return;
  TOwnerEntity* links = model.GetLinks();
  const int n = links->GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* link = dynamic_cast<TModelLink*>(links->Get(i))) link->Link();
}

}  // namespace

// Applies the model to this tool: first the dynamic flag, then the properties in list order, each
// followed by its links, and the model's own links last. A missing model is only reported, and the
// tool stays as it was.
void TTool::CreateSelfByModel() {
  TToolModel* model = GetSelfModel();
  if (!model) {
    PostTextMsg(8, "Tool: " + GetName() + " class: " + ClassName() + " Has no model!", nullptr);
    return;
  }
  SetDynamicTool(model->GetDynamicTool());
  if (!model->GetNoModelProperties()) {
    TModelProperties* properties = model->GetModelProperties();
    const int n = properties->GetCount();
    for (int i = 0; i < n; ++i) {
      auto* property = dynamic_cast<TPropertyModel*>(properties->Get(i));
      if (!property) continue;
      // A LinkOnly property gets no stored value but still runs its links. For the others the
      // value comes first, so a link that delivers into the same property overrides it.
      if (!property->GetLinkOnly()) SetPropertyStringByName(property->GetName(), property->GetValue());
      LinkAll(*property);
    }
  }
  LinkAll(*model);
}

// The reverse of CreateSelfByModel: current values go back into the property models, including
// LinkOnly ones. Properties the model does not list are not added.
void TTool::UpdateModel() {
  TToolModel* model = GetSelfModel();
  if (!model || model->GetNoModelProperties()) return;
  TModelProperties* properties = model->GetModelProperties();
  const int n = properties->GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* property = dynamic_cast<TPropertyModel*>(properties->Get(i)))
      property->SetValue(GetPropertyStringByName(property->GetName()));
}

void TTechnology::CreateSelfByModel() {
  TTool::CreateSelfByModel();
  // A technology marked as dynamic gets no tools here; they appear when CreateDynamicPart is
  // called.
  if (!GetDynamicTool()) CreateDynamicPart();
}

// Builds the tools in list order. A link whose other end belongs to a tool further down the list
// finds no instance yet and is skipped.
void TTechnology::CreateDynamicPart() {
  TToolModel* model = GetSelfModel();
  if (!model || model->GetNoModelTools()) return;
  TOwnerEntity* tools = model->GetModelTools();
  const int n = tools->GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* toolModel = dynamic_cast<TToolModel*>(tools->Get(i))) CreateToolByModel(toolModel);
}

void TTechnology::DestroyDynamicPart() {
  // Has to come first: the current values live in the tools and are lost once these are freed.
  UpdateModel();
  GetTools()->FreeAll();
}

// Saves the technology's own properties, then has each of its tools save theirs.
void TTechnology::UpdateModel() {
  TTool::UpdateModel();
  if (NoTools()) return;
  const int n = GetTools()->GetCount();
  for (int i = 0; i < n; ++i)
    if (TTool* tool = GetTool(i)) tool->UpdateModel();
}

// Answers null if the model names no class, or if the class is unknown, not a tool or cannot be
// created; only the last three are reported.
TTool* TTechnology::CreateToolByModel(TToolModel* model) {
  if (!model || model->GetElementClassName().empty()) return nullptr;
  const std::string className = model->GetElementClassName();
  const TMetaClass* cls = GetRegisteredClass(className);
  if (!cls) {
    PostTextMsg(8, "Unknown class: " + className, nullptr);
    return nullptr;
  }
  if (!cls->InheritsFrom(TTool::ClassInfo()) || !cls->CanCreate()) {
    PostTextMsg(8, "Class: " + className + " is not a Tool", nullptr);
    return nullptr;
  }
  auto* tool = dynamic_cast<TTool*>(cls->Create());
  // The name must equal the model's, since GetInstance finds the tool by name and class.
  tool->SetName(model->GetName());
  AddTool(tool);
  if (!model->GetAttachToPropertyName().empty())
    SetPropObjectByName(this, model->GetAttachToPropertyName(), tool);
  // Must precede CreateSelfByModel, which reads the self model and would otherwise only report
  // that there is none.
  tool->SetSelfModel(model);
  tool->CreateSelfByModel();
  return tool;
}

// Covers the links and the property, element and tool models; the inheritance models above are not
// added by this function.
void RegisterModelClasses(TRovezClasses& reg) {
  reg.Add<TModelLink>();
  reg.Add<TSourceModelLink>();
  reg.Add<TDestinationModelLink>();
  reg.Add<TPropertyModel>();
  reg.Add<TModelProperties>();
  reg.Add<TElementModel>();
  reg.Add<TToolModel>();
}

}  // namespace dozizi::framework
