// world.cpp — the world, its object model and the system register (see world.h).
#include "framework/world.h"

#include "framework/fileversion.h"
#include "framework/pathroutines.h"
#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/stringlistelement.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {
// Holds the one global world and the parts attached to it: the system register, the class registry
// and the object model. Getters attach a part on first use and cache its pointer in a field; the
// register and the class models also look for a child of the right name before creating one. World
// returns null until CreateWorld has run and again after FreeWorld. The ClassInfo functions
// describe properties by name, each building its table once, on the first call.
TWorld* gWorld = nullptr;
TElement* gTestElement = nullptr;   // written by scripts, read by nobody
}  // namespace

// --- class models ----------------------------------------------------------------------------------------

const TMetaClass& TObjectModel::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TObjectModel>("TObjectModel", "framework").Build();
  return meta;
}

const TMetaClass& TRegisterPropertyModel::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TRegisterPropertyModel>("TRegisterPropertyModel", "framework")
          .String("Alias", &TRegisterPropertyModel::GetAlias, &TRegisterPropertyModel::SetAlias)
          .Integer("ImageIndex", &TRegisterPropertyModel::GetImageIndex, &TRegisterPropertyModel::SetImageIndex)
          .String("Editor", &TRegisterPropertyModel::GetEditor, &TRegisterPropertyModel::SetEditor)
          .Build();
  return meta;
}

const TMetaClass& TRegisterClassModel::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TRegisterClassModel>("TRegisterClassModel", "framework")
          .String("Alias", &TRegisterClassModel::GetAlias, &TRegisterClassModel::SetAlias)
          .Integer("ImageIndex", &TRegisterClassModel::GetImageIndex, &TRegisterClassModel::SetImageIndex)
          .Integer("ImageSelectedIndex", &TRegisterClassModel::GetImageSelectedIndex,
                   &TRegisterClassModel::SetImageSelectedIndex)
          .String("Editor", &TRegisterClassModel::GetEditor, &TRegisterClassModel::SetEditor)
          .String("Interpret", &TRegisterClassModel::GetInterpret, &TRegisterClassModel::SetInterpret)
          .String("SubClass", &TRegisterClassModel::GetSubClass, &TRegisterClassModel::SetSubClass)
          .Object<TOwnerEntity>("PropertyModels", &TRegisterClassModel::GetPropertyModels, nullptr).Stored(false)
          .Object<TOwnerEntity>("Shell", &TRegisterClassModel::GetShell, nullptr).Stored(false)
          .Build();
  return meta;
}

namespace {
// Resolves a part in three steps: the cached pointer, then a child with this name, then a new
// child. The field is taken by reference so that the result is remembered. A child with the right
// name but another class fails the cast, and a new element is then added beside it.
TOwnerEntity* NamedChild(TEntity& owner, TOwnerEntity*& field, const std::string& name) {
  if (!field) field = dynamic_cast<TOwnerEntity*>(owner.FindElementName(name));   // read from a file
  if (!field) {
    field = new TOwnerEntity();
    field->SetName(name);
    owner.AddElement(field);
  }
  return field;
}
}  // namespace

TOwnerEntity* TRegisterClassModel::GetPropertyModels() { return NamedChild(*this, FPropertyModels, "PROPERTY MODELS"); }
TOwnerEntity* TRegisterClassModel::GetShell() { return NamedChild(*this, FShell, "SHELL"); }

const TMetaClass& TRegisterClassModels::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TRegisterClassModels>("TRegisterClassModels", "framework")
          .Object<TRegisterClassModel>("ActualClassModel", &TRegisterClassModels::GetActualClassModel, nullptr)
          .Stored(false)
          .Build();
  return meta;
}

const TMetaClass& TRegisterClassModels::GetItemClass() const { return TRegisterClassModel::ClassInfo(); }

// Gives null when there is no actual item or when it is not a TRegisterClassModel.
TRegisterClassModel* TRegisterClassModels::GetActualClassModel() const {
  return dynamic_cast<TRegisterClassModel*>(GetActualItem());
}

// --- system register ---------------------------------------------------------------------------------

const TMetaClass& TSystemRegister::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TSystemRegister>("TSystemRegister", "framework")
          .Object<TStringListElement>("Images", &TSystemRegister::GetImages, nullptr).Stored(false)
          .Object<TStringListElement>("Cursors", &TSystemRegister::GetCursors, nullptr).Stored(false)
          .Object<TRegisterClassModels>("ClassModels", &TSystemRegister::GetClassModels, nullptr).Stored(false)
          .Build();
  return meta;
}

// T follows from the field passed in: GetImages passes FImages, so both the cast and a newly
// created part use TStringListElement. The name links a part to its field, so renaming the child
// before its first lookup would lead to a second one being added.
template <class T>
T* TSystemRegister::Part(T*& field, const std::string& name) {
  if (field) return field;
  field = dynamic_cast<T*>(FindElementName(name));
  if (!field) {
    field = new T();
    field->SetName(name);
    AddElement(field);
  }
  return field;
}

TStringListElement* TSystemRegister::GetImages() { return Part(FImages, "IMAGES"); }
TStringListElement* TSystemRegister::GetCursors() { return Part(FCursors, "CURSORS"); }
TRegisterClassModels* TSystemRegister::GetClassModels() { return Part(FClassModels, "CLASS MODELS"); }

// --- world -------------------------------------------------------------------------------------------------

const TMetaClass& TWorld::ClassInfo() {
  // Accessors are given as getter, then setter, with nullptr where there is none: ApplicExeName
  // has no setter and TestElement has no getter.
  static const TMetaClass meta =
      TClassBuilder<TWorld>("TWorld", "framework")
          .Object<TElement>("Application", &TWorld::GetApplication, nullptr).Stored(false)
          .String("ApplicExeName", &TWorld::GetApplicExeName, nullptr).Stored(false)
          .String("ApplicDir", &TWorld::GetApplicDir, nullptr).Stored(false)
          .String("ApplicHelpFile", &TWorld::GetApplicHelpFile, &TWorld::SetApplicHelpFile)
          .String("ApplicHint", &TWorld::GetApplicHint, &TWorld::SetApplicHint)
          .Boolean("ApplicShowHint", &TWorld::GetApplicShowHint, &TWorld::SetApplicShowHint)
          .Integer("ApplicHintColor", &TWorld::GetApplicHintColor, &TWorld::SetApplicHintColor)
          .Integer("ApplicHintPause", &TWorld::GetApplicHintPause, &TWorld::SetApplicHintPause)
          .Object<TElement>("ApplicMainForm", &TWorld::GetApplicMainForm, nullptr).Stored(false)
          .String("ApplicTitle", &TWorld::GetApplicTitle, &TWorld::SetApplicTitle)
          .Object<TElement>("TestElement", nullptr, &TWorld::SetTestElement).Stored(false)
          .Object<TTechnology>("MainTool", &TWorld::GetMainTool, &TWorld::SetMainTool)
          .Object<TSystemRegister>("SystemRegister", &TWorld::GetSystemRegister, &TWorld::SetSystemRegister)
          .Object<TOwnerEntity>("ObjectClasses", &TWorld::GetObjectClasses, &TWorld::SetObjectClasses)
          .Object<TObjectModel>("ObjectModel", &TWorld::GetObjectModel, &TWorld::SetObjectModel)
          .Build();
  return meta;
}

// The class registry is attached at once, while the register and the object model wait until they
// are first asked for.
TWorld::TWorld() { GetObjectClasses(); }

TWorld::~TWorld() {
  // The registry comes from EnsureRegisteredClasses and is not created by the world, so it is
  // taken out of the children before the base destructor runs. The IndexOf test covers a registry
  // that is no longer a child.
  if (FObjectClasses && IndexOf(FObjectClasses) >= 0) RemoveElement(FObjectClasses);
  FObjectClasses = nullptr;
  // Clearing the global here also covers a world deleted without FreeWorld. World already returns
  // null while the base destructor is running.
  if (gWorld == this) gWorld = nullptr;
}

// Unlike the other parts, the main tool is not created on demand, and a missing one goes to Error.
// HandleWinMessage can do without a tool and therefore tests FMainTool directly.
TTechnology* TWorld::GetMainTool() {
  if (!FMainTool) Error();
  return FMainTool;
}

void TWorld::SetMainTool(TTechnology* t) { ExchangeField(FMainTool, t, THold::Add); }

TSystemRegister* TWorld::GetSystemRegister() {
  if (!FSystemRegister) {
    FSystemRegister = new TSystemRegister();
    FSystemRegister->SetName("System register");
    AddElement(FSystemRegister);
  }
  return FSystemRegister;
}

void TWorld::SetSystemRegister(TSystemRegister* r) { ExchangeField(FSystemRegister, r, THold::Add); }

TOwnerEntity* TWorld::GetObjectClasses() {
  if (!FObjectClasses) {
    // This is a reference to an existing registry, not a new object, which is why the destructor
    // detaches it again.
    TRovezClasses& registry = EnsureRegisteredClasses();
    registry.SetName("ObjectClasses");
    AddElement(&registry);
    FObjectClasses = &registry;
  }
  return FObjectClasses;
}

TObjectModel* TWorld::GetObjectModel() {
  if (!FObjectModel) {
    FObjectModel = new TObjectModel();
    FObjectModel->SetName("Object model");
    AddElement(FObjectModel);
  }
  return FObjectModel;
}

void TWorld::SetObjectModel(TObjectModel* m) { ExchangeField(FObjectModel, m, THold::Add); }

// These are the parts whose pointers the world caches and which must not be freed singly. The main
// tool is not among them, and null gives false.
bool TWorld::IsOwnPart(const TElement* e) const {
  return e != nullptr && (e == FObjectModel || e == FObjectClasses || e == FSystemRegister);
}

// A request to free one of the world's own parts is silently ignored, since the cached field would
// otherwise be left pointing at a deleted element.
void TWorld::FreeElement(TElement* e) {
  if (!IsOwnPart(e)) inherited::FreeElement(e);
}

void TWorld::FreeElementIndex(int i) {
  // The range tests come before Get, so Get sees valid positions only. With five children, index 5
  // goes to the inherited method without being looked up here, while the index of an own part does
  // nothing.
  if (Elements() == nullptr || i < 0 || i >= Elements()->Count() || !IsOwnPart(Elements()->Get(i)))
    inherited::FreeElementIndex(i);
}

// A message with a receiver goes to it; otherwise the main tool is written into the message as
// receiver before it is called. With neither, handled keeps the caller's value. Exceptions not
// derived from std::exception pass through to the caller.
void TWorld::HandleWinMessage(TRovezMessage& message, bool& handled) {
  try {
    if (TElement* receiver = message.GetReceiver()) {
      receiver->HandleMessage(&message, handled);
    } else if (FMainTool) {
      message.SetReceiver(FMainTool);
      FMainTool->HandleMessage(&message, handled);
    }
  } catch (const std::exception&) {
    handled = true;   // a handler's failure ends this dispatch only
  }
}

void TWorld::HandleException(TElement* sender, const std::exception& error) {
  ui::Ui().ShowMessage(std::string("World Level Error :") + error.what(), ui::TMessageKind::Error);
}

std::string TWorld::GetApplicExeName() const { return ProgramFileName(); }
std::string TWorld::GetApplicDir() const { return ExeFolder(); }

void TWorld::SetTestElement(TElement* e) { gTestElement = e; }

TWorld* World() { return gWorld; }

// Later calls return the same world. The global is assigned only after the constructor has
// finished, so code run from the constructor still gets null from World.
TWorld& CreateWorld() {
  if (!gWorld) gWorld = new TWorld();
  return *gWorld;
}

// Calling this without a world does nothing. References obtained from CreateWorld are invalid
// afterwards.
void FreeWorld() {
  delete gWorld;
  gWorld = nullptr;
}

// Covers the six classes whose ClassInfo is defined above; a class added to them needs its own
// line here.
void RegisterWorldClasses(TRovezClasses& reg) {
  reg.Add<TSystemRegister>();
  reg.Add<TRegisterClassModel>();
  reg.Add<TRegisterClassModels>();
  reg.Add<TRegisterPropertyModel>();
  reg.Add<TObjectModel>();
  reg.Add<TWorld>();
}

}  // namespace dozizi::framework
