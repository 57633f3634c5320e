// rudsaver.h — the model-file (RUD) writer: an element, everything below it, and what it refers to.
//
// TRovezSaver is a recursor: it walks the tree below Input children first and writes one element
// record per element, each class record just before the first element of its class, so that the
// reader (rudloader.h) can rebuild the same objects. The byte layout:
//   "RUD0" · "DOZIZI99" · "2000.01 " · comment · tag 1 · records · tag 0
//   class record:   −1, class name, class number, tag 1, (property name, kind)…, tag 0
//   element record: class number, save index, tag 1, (property index, value)…, tag 0,
//                   0 | 1, tag 1, save index of each element…, tag 0
// Values are encoded as in rudstream.h. After the tree (unless NoGandalf) comes one TYouShallNotPass
// record, the end element.
//
// Design notes:
//  (1) Which elements are written, and the save index of each, are kept in maps of this save, never in
//      the elements' IDs: an element reachable through element lists is written once (its first
//      visit) and every later mention is its save index; an element referred to by a property but not
//      in the tree is written inline, anew at every reference. After the save every element written as
//      a record carries its save index as ID (as it always has), inline ones keep theirs.
//  (2) A property referring to an element of the tree that is written later gets the save index that
//      element will have: the file is written a second time with the indexes of the first pass.
//  (3) The file is written to a temporary file beside the target and renamed over it only when the
//      whole file has been written, so a failure leaves the old file as it was.
//  (4) Warnings (unregistered classes, questionable properties) never stop the save; they are
//      collected in Warnings() for the caller to show.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/recursor.h"
#include "framework/rudstream.h"

namespace dozizi::framework {

class TPropInfo;

class TRovezSaver : public TRecursor {
  DOZIZI_CLASS(TRovezSaver, TRecursor)

 public:
  // A saver (of the class that creates it) with FileName set.
  template <class T>
  static T* CreateAll(const std::string& fileName) {
    auto* saver = new T();
    saver->SetFileName(fileName);
    return saver;
  }

  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& name) { FFileName = name; }
  bool GetNoGandalf() const { return FNoGandalf; }
  void SetNoGandalf(bool b) { FNoGandalf = b; }
  const std::string& Comment() const { return FComment; }
  void SetComment(const std::string& c) { FComment = c; }
  // Warnings of the last DoIt, in order.
  const std::vector<std::string>& Warnings() const { return FWarnings; }

  // The bytes of the whole file for Input (empty without Input). Does not touch the disk.
  std::string WriteToBuffer();

  std::string NumberToPropertyName(int n) override { return "FileName"; }
  bool GoInside(TElement* e) override;
  void WalkChildren(TElement* e) override;
  bool VisitAfter(TElement* e) override;
  void Process(TElement* e) override;

 protected:
  void Warn(const std::string& text) { FWarnings.push_back(text); }

 private:
  void RunPass();
  void CollectTree(TElement* root);
  int CheckClass(TElement& e);
  void SaveClass(const TMetaClass& cls, int number, TElement& e);
  void SaveProperties(TElement& e);
  void SaveElement(TElement* referenced);
  void SaveElements(TElement& e);
  void StartGauge();
  void EndGauge();

  std::string FFileName;
  bool FNoGandalf = false;
  std::string FComment;
  std::vector<std::string> FWarnings;

  // State of one pass.
  std::string FBuffer;
  TRudWriter FWriter{FBuffer};
  int FRunningIndex = 0;
  std::unordered_map<const TElement*, int> FSaveIndex;       // elements written as records
  std::unordered_set<const TElement*> FInTree;               // reachable through element lists
  std::unordered_set<const TElement*> FOnStack;              // entities being walked
  std::unordered_map<const TMetaClass*, int> FClassNumber;   // class records of this file
  std::unordered_map<const TElement*, int> FFutureIndex;     // save indexes of the first pass
  std::vector<const TElement*> FWrittenLog;                  // records in writing order
  bool FForwardReference = false;
};

// Writes the file through a temporary sibling (see design note 3).
class TStreamSaver : public TRovezSaver {
  DOZIZI_CLASS(TStreamSaver, TRovezSaver)

 public:
  // Writes FileName. EBadStreamName for an empty name; EBadStream when there is no Input (the file is
  // left as it was) or the file cannot be written (the old file stays).
  void DoIt() override;
};

// The writer the program's save routines and scripts create; it shows the warnings of its save to the
// user (ShowModelFileWarnings).
class TSave : public TStreamSaver {
  DOZIZI_CLASS(TSave, TStreamSaver)

 public:
  void DoIt() override;
};

// The older object-file writer ("TPF0"): each element's record is its class name, ID, its element
// list (entities) and its name (named classes). Kept for scripts that name it.
class TSaver : public TRecursor {
  DOZIZI_CLASS(TSaver, TRecursor)

 public:
  TSaver() { SetName("ROVEZ.RUD"); }
  static TSaver* CreateAll(const std::string& fileName) {
    auto* saver = new TSaver();
    saver->SetName(fileName);
    return saver;
  }
  void DoIt() override;   // writes the file named by Name
  bool GoInside(TElement* e) override;
  void WalkChildren(TElement* e) override;
  bool VisitAfter(TElement* e) override { return true; }
  void Process(TElement* e) override;

 private:
  std::string FBuffer;
  TRudWriter FWriter{FBuffer};
  int FRunningIndex = 0;
  std::unordered_map<const TElement*, int> FSaveIndex;
  std::unordered_set<const TElement*> FOnStack;
};

// Writes `bytes` to `path` through a temporary sibling renamed over it; EBadStream on failure (the
// old file stays). `path` is a path text as the program writes it (sys::NativePath).
void WriteFileReplacing(const std::string& path, const std::string& bytes);

void RegisterSaverClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
