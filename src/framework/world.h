// world.h — the root object of the framework, its object model and the system register.
//
// One TWorld lives for the whole run (CreateWorld at start, World() from anywhere). Its children: the
// main tool (a technology that would receive framework messages without a receiver; nil unless set),
// the system register (images, cursors and per-class presentation models of the model browser), the
// class registry under the name "ObjectClasses", and the object model, the entity in which the program
// puts the objects it works on (the working forest unit). It also exposes a few application settings
// as properties for scripts and the model browser.
//
// The class registry belongs to the module (rovezclasses.h): the world holds it as a child but lets
// go of it without freeing it when the world itself is freed.
#pragma once

#include <exception>
#include <string>

#include "framework/models.h"
#include "framework/tool.h"

namespace dozizi::framework {

class TStringListElement;

// The entity named "Object model" that holds the objects the program works on.
class TObjectModel : public TOwnerEntity {
  DOZIZI_CLASS(TObjectModel, TOwnerEntity)
};

// Presentation data of one element property.
class TRegisterPropertyModel : public TOwnerEntity {
  DOZIZI_CLASS(TRegisterPropertyModel, TOwnerEntity)

 public:
  const std::string& GetAlias() const { return FAlias; }
  void SetAlias(const std::string& s) { FAlias = s; }
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i) { FImageIndex = i; }
  const std::string& GetEditor() const { return FEditor; }
  void SetEditor(const std::string& s) { FEditor = s; }

 private:
  std::string FAlias;
  int FImageIndex = 0;
  std::string FEditor;
};

// Presentation data of one element class and its descendants.
class TRegisterClassModel : public TInheritanceModel {
  DOZIZI_CLASS(TRegisterClassModel, TInheritanceModel)

 public:
  const std::string& GetAlias() const { return FAlias; }
  void SetAlias(const std::string& s) { FAlias = s; }
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i) { FImageIndex = i; }
  int GetImageSelectedIndex() const { return FImageSelectedIndex; }
  void SetImageSelectedIndex(int i) { FImageSelectedIndex = i; }
  const std::string& GetEditor() const { return FEditor; }
  void SetEditor(const std::string& s) { FEditor = s; }
  const std::string& GetInterpret() const { return FInterpret; }
  void SetInterpret(const std::string& s) { FInterpret = s; }
  const std::string& GetSubClass() const { return FSubClass; }
  void SetSubClass(const std::string& s) { FSubClass = s; }
  // Created on first use as entities named "PROPERTY MODELS" and "SHELL".
  TOwnerEntity* GetPropertyModels();
  TOwnerEntity* GetShell();

 private:
  std::string FAlias;
  int FImageIndex = 0;
  int FImageSelectedIndex = 0;
  std::string FEditor;
  std::string FInterpret;
  std::string FSubClass;
  TOwnerEntity* FPropertyModels = nullptr;
  TOwnerEntity* FShell = nullptr;
};

// The register's per-class models: an inheritance tree of TRegisterClassModel items.
class TRegisterClassModels : public TInheritanceModelEntity {
  DOZIZI_CLASS(TRegisterClassModels, TInheritanceModelEntity)

 public:
  const TMetaClass& GetItemClass() const override;
  TRegisterClassModel* GetActualClassModel() const;
};

class TSystemRegister : public TOwnerEntity {
  DOZIZI_CLASS(TSystemRegister, TOwnerEntity)

 public:
  // Its elements "IMAGES", "CURSORS" (string lists) and "CLASS MODELS", found by name (ignoring
  // case) or created on first use, then remembered.
  TStringListElement* GetImages();
  TStringListElement* GetCursors();
  TRegisterClassModels* GetClassModels();

 private:
  template <class T>
  T* Part(T*& field, const std::string& name);
  TStringListElement* FImages = nullptr;
  TStringListElement* FCursors = nullptr;
  TRegisterClassModels* FClassModels = nullptr;
};

class TWorld : public TEntity {
  DOZIZI_CLASS(TWorld, TEntity)

 public:
  TWorld();            // adopts the class registry as "ObjectClasses" at once
  ~TWorld() override;  // lets go of the registry without freeing it

  // nil when none was set (Error is called first).
  TTechnology* GetMainTool();
  // Frees (or detaches) the current main tool and holds t.
  void SetMainTool(TTechnology* t);
  TSystemRegister* GetSystemRegister();
  void SetSystemRegister(TSystemRegister* r);
  TOwnerEntity* GetObjectClasses();
  void SetObjectClasses(TOwnerEntity*) {}   // writes are ignored
  TObjectModel* GetObjectModel();
  void SetObjectModel(TObjectModel* m);

  // The object model, the class registry and the system register: the world refers to them for the
  // whole run, so it never frees one of them on request (FreeElement, FreeElementIndex), only when a
  // setter replaces it, and script FREE refuses them.
  bool IsOwnPart(const TElement* e) const;
  void FreeElement(TElement* e) override;
  void FreeElementIndex(int i) override;

  virtual void Error() {}
  // The dispatcher of framework messages: to the receiver, else to the main tool. Not installed by
  // the program (rovezmessage.h SetMessageHandler).
  virtual void HandleWinMessage(TRovezMessage& message, bool& handled);
  // Shows "World Level Error :" and the message through the user-interaction seam.
  virtual void HandleException(TElement* sender, const std::exception& error);

  // Application settings.
  std::string GetApplicExeName() const;
  std::string GetApplicDir() const;   // the program's folder, ending in a separator
  const std::string& GetApplicHelpFile() const { return FHelpFile; }
  void SetApplicHelpFile(const std::string& s) { FHelpFile = s; }
  const std::string& GetApplicHint() const { return FHint; }
  void SetApplicHint(const std::string& s) { FHint = s; }
  bool GetApplicShowHint() const { return FShowHint; }
  void SetApplicShowHint(bool b) { FShowHint = b; }
  int GetApplicHintColor() const { return FHintColor; }
  void SetApplicHintColor(int c) { FHintColor = c; }
  int GetApplicHintPause() const { return FHintPause; }
  void SetApplicHintPause(int ms) { FHintPause = ms; }
  const std::string& GetApplicTitle() const { return FTitle; }
  void SetApplicTitle(const std::string& s) { FTitle = s; }
  TElement* GetApplication() const { return nullptr; }   // no platform application object
  TElement* GetApplicMainForm() const { return nullptr; }

 private:
  void SetTestElement(TElement* e);

  TTechnology* FMainTool = nullptr;
  TSystemRegister* FSystemRegister = nullptr;
  TOwnerEntity* FObjectClasses = nullptr;
  TObjectModel* FObjectModel = nullptr;
  std::string FHelpFile;
  std::string FHint;
  bool FShowHint = true;
  int FHintColor = 0xE1FFFF;   // the usual info-tip colour, as BGR
  int FHintPause = 500;
  std::string FTitle = "Dozizi";
};

// The world of this run; nil before CreateWorld.
TWorld* World();
// Creates the world (once; later calls answer the same one).
TWorld& CreateWorld();
// Frees the world (end of the run, tests).
void FreeWorld();

void RegisterWorldClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
