// rudloader.h — the model-file (RUD) reader, and the reader of the older "TPF0" object files.
//
// The reader rebuilds the elements of a model file (layout in rudsaver.h) and hands back the root:
// every element is created through the class registry by the class name recorded in the file, each
// stored value is set through the live class's property of the same name (converted where the class
// has changed since the file was written), each element is linked to its elements, and element
// references are resolved to the elements read. Files of older class versions are tolerated with
// warnings (lost or retyped properties, classes no longer registered, which come back as
// TOwnerEntity); the warnings are collected in Warnings() for the caller to show.
//
// Design notes:
//  (1) A file is all or nothing: any failure inside the file (a damaged or truncated record, a value
//      of the wrong form) stops the load with EBadStream naming the file, the record and the byte
//      position; every element read so far is freed and Output stays as it was.
//  (2) References to elements that come later in the file (a file of this writer may hold them,
//      rudsaver.h note 2) are resolved when the whole file has been read.
//  (3) A damaged file can never make a structure that cannot be freed: an element is not linked into
//      itself or into an element still being read, an element that keeps no owner list is linked into
//      one entity only, inline elements nest at most kMaxInlineDepth deep, and no element lies more
//      than kMaxTreeDepth levels (element lists and element properties together) below another, as
//      freeing descends one level at a time.
//  (4) Elements read but neither linked into the tree, nor held through a property that may own them,
//      nor returned are freed at the end (unless ContainerEntity takes every element); so is an
//      element written inline for a property that only refers to it (a pointer element's target
//      outside the saved tree). A failed load frees every element it read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/rudstream.h"
#include "framework/tool.h"

namespace dozizi::framework {

class TRovezLoader : public TTool {
  DOZIZI_CLASS(TRovezLoader, TTool)

 public:
  static constexpr int kMaxInlineDepth = 1000;
  static constexpr int kMaxTreeDepth = 1000;

  template <class T>
  static T* CreateAll(const std::string& fileName) {
    auto* loader = new T();
    loader->SetFileName(fileName);
    return loader;
  }

  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& name) { FFileName = name; }
  // An entity that receives every element read, in reading order (not owned).
  void SetContainerEntity(TEntity* e) { FContainerEntity = e; }
  TEntity* GetContainerEntity() const { return FContainerEntity; }
  // Warnings of the last DoIt, in order.
  const std::vector<std::string>& Warnings() const { return FWarnings; }

  // Reads model-file bytes (signature "RUD0" included); `fileName` names the file in messages.
  // Output becomes the root read (the caller owns it). EBadStream on any failure (design note 1).
  void LoadRud(std::string_view bytes, const std::string& fileName);
  // The same for the older format (signature "TPF0").
  void LoadOld(std::string_view bytes, const std::string& fileName);

  std::string NumberToPropertyName(int n) override { return n == 0 ? "FileName" : "ContainerEntity"; }

 protected:
  void Warn(const std::string& text) { FWarnings.push_back(text); }

  std::string FFileName;
  TEntity* FContainerEntity = nullptr;
  std::vector<std::string> FWarnings;
};

// Reads the file FileName and chooses the reader by its signature.
class TStreamLoader : public TRovezLoader {
  DOZIZI_CLASS(TStreamLoader, TRovezLoader)

 public:
  // EBadStreamName for an empty name; EBadStream for a missing file, a signature that is neither
  // "RUD0" nor "TPF0" (name + " ... neznámý typ souboru") and any damage (design note 1).
  void DoIt() override;
};

// The reader the program's load routines and scripts create; it shows the warnings of its load to the
// user (ShowModelFileWarnings).
class TLoad : public TStreamLoader {
  DOZIZI_CLASS(TLoad, TStreamLoader)

 public:
  void DoIt() override;
};

// The older object-file reader; its Name is the file to read ("ROVEZ.RUD" when created).
class TLoader : public TTool {
  DOZIZI_CLASS(TLoader, TTool)

 public:
  TLoader() { SetName("ROVEZ.RUD"); }
  static TLoader* CreateAll(const std::string& fileName) {
    auto* loader = new TLoader();
    loader->SetName(fileName);
    return loader;
  }
  // EBadStreamName ("Chybné jméno streamu : …") for an empty name; EBadStream for a missing or
  // damaged file or an unregistered class ("Neregistrovaný element: " + name).
  void DoIt() override;
};

// The whole file at `fileName` (a path text as the program writes it); EBadStream when it is missing
// ("Soubor " + name + " neexistuje!") or cannot be read.
std::string ReadWholeFile(const std::string& fileName);

// Shows the warnings of a load or save of `fileName` in one message box through the user-interaction
// seam, one warning a line; nothing when there are none.
void ShowModelFileWarnings(const std::string& fileName, const std::vector<std::string>& warnings);

void RegisterLoaderClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
