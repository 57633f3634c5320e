// interpretscript.cpp — items of interpretation scripts and the script's editing interface
// (interpretscript.h).
#include "framework/output/interpretscript.h"

#include <exception>

#include "framework/output/interpret.h"
#include "framework/rovezclasses.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {

// e is of class cls or a descendant; false for nil on either side.
bool IsOf(const TElement* e, const TMetaClass* cls) { return e && cls && e->GetClass().InheritsFrom(*cls); }

}  // namespace

// ---- TISInstance ------------------------------------------------------------------------------------

const TMetaClass& TISInstance::ClassInfo() {
  using T = TISInstance;
  // Built once, at the first call, and shared by all instances.
  static const TMetaClass meta =
      TClassBuilder<T>("TISInstance", "output")
          .Object<TInterpret>("Interpret", &T::GetInterpret, &T::SetInterpret)
          .Object<TElement>("Element", &T::GetElement, &T::SetElement)
          .Build();
  return meta;
}

TISInstance::~TISInstance() = default;

void TISInstance::SetInterpret(TInterpret* interpret) {
  // The interpreter is held through ExchangeField, whereas SetElement below makes a plain
  // assignment without such a hold.
  ExchangeField(FInterpret, interpret, THold::Add);
  SetCombineName();
}

void TISInstance::SetElement(TElement* e) {
  FElement = e;
  SetCombineName();
}

// Without the test of e, an item that has no element yet would claim nil as its own.
bool TISInstance::ItsMyElement(TElement* e) { return e && e == FElement; }

bool TISInstance::ItsMyClass(const TMetaClass* cls) {
  // The class must be exactly the element's own; TISClass widens this to descendants.
  return cls && FElement && &FElement->GetClass() == cls;
}

TInterpret* TISInstance::InterpretForElement(TElement* e) { return ItsMyElement(e) ? FInterpret : nullptr; }

void TISInstance::Reset(TDevice* device) {
  if (FInterpret) FInterpret->Reset(device);
}

void TISInstance::Close() {
  if (FInterpret) FInterpret->Close();
}

// Composes the name from the parts present: element "Oak" of class TTree with interpreter "Draw"
// gives "Oak(TTree):Draw", and without an element ":Draw". The text is a snapshot, so renaming the
// element or interpreter later shows only after one of the setters runs again.
void TISInstance::SetCombineName() {
  std::string name;
  if (FElement) name = FElement->GetName() + "(" + FElement->ClassName() + ")";
  if (FInterpret) name += ":" + FInterpret->GetName();
  SetName(name);
}

// ---- TISInstances -----------------------------------------------------------------------------------

const TMetaClass& TISInstances::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TISInstances>("TISInstances", "output").Build();
  return meta;
}

TISInstances::~TISInstances() = default;

// ---- TISClass ---------------------------------------------------------------------------------------

const TMetaClass& TISClass::ClassInfo() {
  using T = TISClass;
  // NextInstance and NextClass have no getter: assigning to them places an item in the tree. A
  // value for NextClass that is not a class item becomes nil in the cast, and SetNextClass ignores
  // nil.
  static const TMetaClass meta =
      TClassBuilder<T>("TISClass", "output")
          .String("ElementClassName", &T::GetElementClassName, &T::SetElementClassName)
          .Object<TISInstance>("NextInstance", nullptr, &T::SetNextInstance).Stored(false)
          // Declared with the base class: the class's own reference is being built here.
          .Object<TISInstance>("NextClass", nullptr,
                               [](T& c, TISInstance* v) { c.SetNextClass(dynamic_cast<TISClass*>(v)); })
          .Stored(false)
          .Build();
  return meta;
}

TISClass::~TISClass() = default;

void TISClass::SetElementClass(const TMetaClass* cls) {
  FClass = cls;
  SetCombineName();
}

std::string TISClass::GetElementClassName() const { return FClass ? FClass->ClassName() : std::string(); }

void TISClass::SetElementClassName(const std::string& name) { SetElementClass(GetRegisteredClass(name)); }

// Creates the list on first use and adds it as an element, so even a mere question such as
// NoInstance brings it into being.
TISInstances* TISClass::GetInstances() {
  if (!FInstances) {
    FInstances = new TISInstances();
    AddElement(FInstances);
  }
  return FInstances;
}

bool TISClass::NoInstance() {
  TISInstances* list = GetInstances();
  return !list || list->GetCount() == 0;
}

void TISClass::AddInstance(TISInstance* item) {
  // Appends directly to this item's own list, without the search for a narrower class item that
  // SetNextInstance makes.
  if (item) GetInstances()->AddElement(item);
}

// Places an item under the narrowest class item that fits its element. Each fitting class item
// repeats the search in its own list, so an element of TTree, derived from TPlant, goes through
// the TPlant item into a TTree item below it. The item must have no owner on entry: one that is
// still held somewhere is not placed at all, so callers detach it first.
void TISClass::SetNextInstance(TISInstance* item) {
  if (!item) return;
  TISInstances* list = GetInstances();
  TElement* e = item->GetElement();
  // The owner test ends the search as soon as one class item has taken the item, which keeps it
  // from landing in two branches.
  for (int i = list->GetCount() - 1; i >= 0 && item->NoOwners(); --i) {
    auto* k = dynamic_cast<TISClass*>(list->Get(i));
    if (k && IsOf(e, k->GetElementClass())) k->SetNextInstance(item);
  }
  // No class item took it, or it has no element to compare, so it stays at this level.
  if (item->NoOwners()) list->AddElement(item);
}

// Inserts a class item and keeps the tree ordered from wide classes to narrow ones. Entries of
// this list that belong to the new class move below it, and the new item itself moves below an
// entry of a wider class. With TTree and an instance of TShrub in the list, adding their common
// base TPlant leaves only TPlant here, with both others under it.
void TISClass::SetNextClass(TISClass* item) {
  if (!item) return;
  TISInstances* list = GetInstances();
  const TMetaClass* cls = item->GetElementClass();
  // Runs backwards because entries are removed on the way; the lower indexes still to come do not
  // shift.
  for (int i = list->GetCount() - 1; i >= 0; --i) {
    auto* other = dynamic_cast<TISInstance*>(list->Get(i));
    if (!other || other == item) continue;
    if (auto* k = dynamic_cast<TISClass*>(other)) {
      const TMetaClass* kc = k->GetElementClass();
      if (cls && kc && kc->InheritsFrom(*cls)) {
        // Removed first, since the recursive call adds k to a list only when k has no owner.
        list->RemoveElement(k);
        item->SetNextClass(k);
      } else if (cls && kc && cls->InheritsFrom(*kc) && item->NoOwners()) {
        // The wider entry takes the new item and sorts it further down in the same way; having an
        // owner then, it is not added again at the end.
        k->SetNextClass(item);
      }
    } else if (TElement* e = other->GetElement(); e && cls && e->InheritsFrom(*cls)) {
      // Single-element items follow the same rule: free of this list first, then placed below the
      // new class.
      list->RemoveElement(other);
      item->SetNextInstance(other);
    }
  }
  if (item->NoOwners()) list->AddElement(item);
}

TISInstance* TISClass::CreateAndAddInstance(TElement* e, TInterpret* interpret) {
  auto* item = new TISInstance();
  // The element must be set before the placing below, which chooses the branch by the element's
  // class.
  item->SetElement(e);
  item->SetInterpret(interpret);
  SetNextInstance(item);
  return item;
}

TISClass* TISClass::CreateAndAddClass(const TMetaClass* cls, TInterpret* interpret) {
  auto* item = new TISClass();
  // Set before SetNextClass, which compares this class with those already in the list.
  item->SetElementClass(cls);
  item->SetInterpret(interpret);
  SetNextClass(item);
  return item;
}

// Finds the item for a class, or failing that the nearest one above it. With items for TElement
// and, below it, TPlant, a search for TTree derived from TPlant ends at the TPlant item. The
// result is never nil: where nothing below fits, the item answers with itself, even if its own
// class is unrelated to cls.
TISClass* TISClass::FindClassItem(const TMetaClass& cls) {
  if (FClass == &cls || NoInstance()) return this;
  TISInstances* list = GetInstances();
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i) {
    TElement* e = list->Get(i);
    // Only items of exactly TISClass are entered, which is also what makes the static_cast below
    // valid.
    if (!e || &e->GetClass() != &TISClass::ClassInfo()) continue;
    auto* k = static_cast<TISClass*>(e);
    // The first fitting branch in list order decides; later ones are not tried.
    if (k->GetElementClass() && cls.InheritsFrom(*k->GetElementClass())) return k->FindClassItem(cls);
  }
  return this;
}

// Searches this list and the class items whose class covers e. An item directly in this list wins
// over one found deeper, so a deeper match is only kept while the loop goes on; of several deeper
// matches the last one stays.
TISInstance* TISClass::FindElementItem(TElement* e) {
  if (NoInstance()) return nullptr;
  TISInstance* kept = nullptr;
  TISInstances* list = GetInstances();
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i) {
    auto* item = dynamic_cast<TISInstance*>(list->Get(i));
    if (!item) continue;
    if (auto* k = dynamic_cast<TISClass*>(item)) {
      if (IsOf(e, k->GetElementClass())) {
        if (TISInstance* found = k->FindElementItem(e)) kept = found;
      }
    } else if (item->GetElement() == e) {
      return item;
    }
  }
  return kept;
}

bool TISClass::ItsMyElement(TElement* e) { return IsOf(e, FClass); }

bool TISClass::ItsMyClass(const TMetaClass* cls) { return cls && cls->InheritsFrom(FClass); }

// Chooses the interpreter for an element, from the particular to the general. If the TTree item
// has "Draw" and below it an item for one oak has "Mark", the oak gets "Mark" and every other tree
// gets "Draw".
TInterpret* TISClass::InterpretForElement(TElement* e) {
  if (!ItsMyElement(e)) return nullptr;
  if (!NoInstance()) {
    TISInstances* list = GetInstances();
    const int n = list->GetCount();
    for (int i = 0; i < n; ++i) {
      auto* item = dynamic_cast<TISInstance*>(list->Get(i));
      // The first item that accepts e settles the answer, even when that answer is nil; this
      // item's own interpreter is then not used instead.
      if (item && item->ItsMyElement(e)) return item->InterpretForElement(e);
    }
  }
  return FInterpret;
}

void TISClass::Reset(TDevice* device) {
  // Outside the try below: a failure of this item's own interpreter goes up to the caller, which
  // for a nested item is the loop of the class item above.
  TISInstance::Reset(device);
  TISInstances* list = GetInstances();
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i) {
    auto* item = dynamic_cast<TISInstance*>(list->Get(i));
    if (!item) continue;
    try {
      item->Reset(device);
    } catch (const std::exception& ex) {
      // One interpreter that cannot start leaves the others drawing.
      ui::Ui().ShowMessage(ex.what(), ui::TMessageKind::Error);
    }
  }
}

void TISClass::Close() {
  TISInstance::Close();
  TISInstances* list = GetInstances();
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i)
    if (auto* item = dynamic_cast<TISInstance*>(list->Get(i))) item->Close();
}

void TISClass::SetCombineName() {
  // Class TTree with interpreter "Draw" gives "(TTree):Draw"; a missing part is left blank, so an
  // item with neither is named "():".
  SetName("(" + GetElementClassName() + "):" + (FInterpret ? FInterpret->GetName() : std::string()));
}

// ---- TInterpretScript -------------------------------------------------------------------------------

const TMetaClass& TInterpretScript::ClassInfo() {
  using T = TInterpretScript;
  // The script is edited through these properties. Those without a getter act as commands:
  // assigning NewElement or NewClassName creates an item and makes it the actual one, the Actual…
  // properties then change that item, and Error tells how a step went. Of the properties added
  // here only NoRect is stored, as the rest are working state or views of it.
  static const TMetaClass meta =
      TClassBuilder<T>("TInterpretScript", "output")
          .Integer("PassesCount", &T::GetPassesCount, &T::SetPassesCount).Stored(false)
          .Integer("Pass", &T::GetPass, &T::SetPass).Stored(false)
          .Object<TISInstance>("ActualItem", &T::GetActualItem, nullptr).Stored(false)
          .Object<TElement>("NewElement", nullptr, &T::SetNewElement).Stored(false)
          .String("NewClassName", nullptr, &T::SetNewClassName).Stored(false)
          .Object<TElement>("ActualElement", &T::GetActualElement, &T::SetActualElement).Stored(false)
          .String("ActualClassName", &T::GetActualClassName, &T::SetActualClassName).Stored(false)
          .Object<TInterpret>("ActualInterpret", &T::GetActualInterpret, &T::SetActualInterpret).Stored(false)
          .String("ActualInterpretName", &T::GetActualInterpretName, &T::SetActualInterpretName).Stored(false)
          .Object<TElement>("FindElement", nullptr, &T::SetFindElement).Stored(false)
          .String("FindClassName", nullptr, &T::SetFindClassName).Stored(false)
          .String("FindInterpretName", nullptr, &T::SetFindInterpretName).Stored(false)
          .Boolean("DeleteActualItem", nullptr, &T::SetDeleteActualItem).Stored(false)
          .Boolean("IsError", &T::GetIsError, nullptr).Stored(false)
          .Integer("Error", &T::GetError, &T::SetError).Stored(false)
          .Boolean("NoRect", &T::GetNoRect, &T::SetNoRect)
          .Build();
  return meta;
}

// With TElement as its class the script covers elements of all classes, so ItsMyElement turns away
// only nil.
TInterpretScript::TInterpretScript() { FClass = &TElement::ClassInfo(); }

TInterpretScript::~TInterpretScript() = default;

int TInterpretScript::GetPassesCount() {
  int count = 0;
  const TSuperList* list = Elements();
  if (!list) return 0;
  // A pass is an element of type TISInstances; other elements of the script are not counted, so a
  // pass number is not an element index.
  for (int i = 0; i < GetCount(); ++i)
    if (dynamic_cast<TISInstances*>(Get(i))) ++count;
  return count;
}

TISInstances* TInterpretScript::PassList(int pass) {
  if (pass < 0 || !Elements()) return nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    // pass counts down on pass lists only, so pass 1 is the second list whatever other elements
    // lie between.
    if (auto* list = dynamic_cast<TISInstances*>(Get(i)); list && pass-- == 0) return list;
  }
  return nullptr;
}

// Grows or shrinks the script to the given number of passes; a negative count is ignored.
// Shrinking frees from the end, together with what the freed passes own, so the numbers of the
// remaining ones stay valid: going from 3 to 1 frees pass 2 and then pass 1.
void TInterpretScript::SetPassesCount(int count) {
  if (count < 0) return;
  int have = GetPassesCount();
  if (count < have) FActualItem = nullptr;   // it may have been in a freed pass
  while (have > count) FreeElement(PassList(--have));
  while (have < count) {
    auto* list = new TISInstances();
    // The name uses the number before the increment, so the first pass is "Pass 0".
    list->SetName("Pass " + std::to_string(have++));
    AddElement(list);
  }
  // Keeps the current pass in range: with pass 3 current and 2 left, pass 1 becomes current; with
  // none left, 0.
  if (FPass >= count) FPass = count > 0 ? count - 1 : 0;
}

void TInterpretScript::SetPass(int pass) {
  FError = isNoError;
  // Makes sure a pass exists, so that falling back to 0 below always names a real one.
  if (GetPassesCount() == 0) SetPassesCount(1);
  if (pass < 0 || pass >= GetPassesCount()) {
    FError = isPassOutOfRange;
    // A number out of range is reported, yet the script still changes to pass 0 and does not stay
    // where it was.
    pass = 0;
  }
  FPass = pass;
}

// Gives the list of the current pass, creating a first pass in an empty script. If FPass no longer
// names a pass, the first one becomes current.
TISInstances* TInterpretScript::GetInstances() {
  if (GetPassesCount() == 0) SetPassesCount(1);
  if (TISInstances* list = PassList(FPass)) return list;
  FPass = 0;
  return PassList(0);
}

void TInterpretScript::Detach(TISInstance* item) {
  // An item may have several owners, so the first is taken away until none is left. Nothing is
  // freed here; the caller must place the item again or delete it.
  while (!item->NoOwners()) {
    TEntity* owner = item->GetOwnerEntity(0);
    if (!owner) break;
    owner->RemoveElement(item);
  }
}

void TInterpretScript::SetNewElement(TElement* e) {
  if (!e) return;
  auto* item = new TISInstance();
  item->SetElement(e);
  FActualItem = item;
  // The item is placed without an interpreter, which is assigned afterwards through
  // ActualInterpret or ActualInterpretName.
  SetNextInstance(item);
}

void TInterpretScript::SetNewClassName(const std::string& name) {
  FError = isNoError;
  if (name.empty()) return;
  const TMetaClass* cls = GetRegisteredClass(name);
  if (!cls) {
    FError = isBadClass;
    return;
  }
  SetNewClass(cls);
}

void TInterpretScript::SetNewClass(const TMetaClass* cls) {
  FError = isNoError;
  if (!cls) {
    // On a bad class the actual item stays as it was.
    FError = isBadClass;
    return;
  }
  auto* item = new TISClass();
  item->SetElementClass(cls);
  FActualItem = item;
  SetNextClass(item);
}

TElement* TInterpretScript::GetActualElement() {
  if (!FActualItem) {
    FError = isNoActualItem;
    return nullptr;
  }
  return FActualItem->GetElement();
}

void TInterpretScript::SetActualElement(TElement* e) {
  FError = isNoError;
  if (!e) {
    FError = isNoElement;
    return;
  }
  // Tests for exactly TISInstance, so a class item is refused here; it is changed through
  // ActualClassName.
  if (!FActualItem || &FActualItem->GetClass() != &TISInstance::ClassInfo()) {
    FError = isNoActualItem;
    return;
  }
  FActualItem->SetElement(e);
  // The item may sit deep in a class item: it leaves whatever list holds it before it is placed again.
  Detach(FActualItem);
  // Starts again from the top of the script, because the new element may belong under another
  // class item.
  SetNextInstance(FActualItem);
}

std::string TInterpretScript::GetActualClassName() {
  if (!FActualItem) {
    FError = isNoActualItem;
    return {};
  }
  if (auto* k = dynamic_cast<TISClass*>(FActualItem)) return k->GetElementClassName();
  // An actual item for a single element has no class entry, so a fixed text is returned without an
  // error.
  return "NIL";
}

// Gives the actual class item another class and rearranges the tree around it. The item is taken
// out first, then entries below it that no longer fit are placed afresh, and last the item itself
// goes back in. Changing TPlant to TTree, for example, sends a TShrub entry up and keeps a TTree
// entry below.
void TInterpretScript::SetActualClassName(const std::string& name) {
  FError = isNoError;
  if (!FActualItem || &FActualItem->GetClass() != &TISClass::ClassInfo()) {
    FError = isNoActualItem;
    return;
  }
  const TMetaClass* cls = GetRegisteredClass(name);
  if (!cls) {
    FError = isBadClass;
    return;
  }
  auto* k = static_cast<TISClass*>(FActualItem);
  k->SetElementClass(cls);
  Detach(k);
  // Items below that no longer belong to the new class go back up to the pass.
  TISInstances* below = k->GetInstances();
  // Backwards, as unfitting entries are removed during the loop.
  for (int i = below->GetCount() - 1; i >= 0; --i) {
    auto* item = dynamic_cast<TISInstance*>(below->Get(i));
    if (!item) continue;
    auto* subClass = dynamic_cast<TISClass*>(item);
    // A class item is judged by its class and a single item by the class of its element. One that
    // has neither yields nil, counts as unfitting and goes up too.
    const TMetaClass* itemClass = subClass            ? subClass->GetElementClass()
                                  : item->GetElement() ? &item->GetElement()->GetClass()
                                                       : nullptr;
    const bool fits = itemClass && itemClass->InheritsFrom(*cls);
    if (fits) continue;
    below->RemoveElement(item);
    // The class item is still detached at this point, so an entry placed here cannot land below it
    // again.
    if (auto* sub = dynamic_cast<TISClass*>(item)) SetNextClass(sub);
    else SetNextInstance(item);
  }
  // Comes last, so that this placing also sees the entries just sent up, and takes below the item
  // whatever in the list fits its new class.
  SetNextClass(k);
}

TInterpret* TInterpretScript::GetActualInterpret() {
  if (!FActualItem) {
    FError = isNoActualItem;
    return nullptr;
  }
  return FActualItem->GetInterpret();
}

void TInterpretScript::SetActualInterpret(TInterpret* interpret) {
  FError = isNoError;
  if (!FActualItem) {
    FError = isNoActualItem;
    return;
  }
  // NoRect is handed over at this moment, in place of the interpreter's own setting.
  if (interpret) interpret->SetNoRect(FNoRect);
  FActualItem->SetInterpret(interpret);
}

std::string TInterpretScript::GetActualInterpretName() {
  if (!FActualItem) {
    FError = isNoActualItem;
    return {};
  }
  if (!FActualItem->GetInterpret()) {
    // An item without an interpreter gets its own code, apart from the one for having no actual
    // item.
    FError = isNoInterpret;
    return {};
  }
  return FActualItem->GetInterpret()->GetName();
}

// Creates an interpreter from its class name and gives it to the actual item.
void TInterpretScript::SetActualInterpretName(const std::string& name) {
  FError = isNoError;
  if (!FActualItem) {
    FError = isNoActualItem;
    return;
  }
  const TMetaClass* cls = GetRegisteredClass(name);
  // The descent from TInterpret is what makes the static_cast below valid, and CanCreate is asked
  // before Create is called.
  if (!cls || !cls->InheritsFrom(TInterpret::ClassInfo()) || !cls->CanCreate()) {
    FError = isBadClass;
    // A bad name also takes away the interpreter the item had, while a missing actual item changes
    // nothing.
    FActualItem->SetInterpret(nullptr);
    return;
  }
  auto* interpret = static_cast<TInterpret*>(cls->Create());
  interpret->SetNoRect(FNoRect);
  FActualItem->SetInterpret(interpret);
}

void TInterpretScript::SetFindElement(TElement* e) {
  FError = isNoError;
  FActualItem = FindElementItem(e);
  if (!FActualItem) FError = isNotFound;
}

void TInterpretScript::SetFindClassName(const std::string& name) {
  FError = isNoError;
  const TMetaClass* cls = GetRegisteredClass(name);
  if (!cls) {
    FError = isBadClass;
    return;
  }
  TISClass* found = FindClassItem(*cls);
  // FindClassItem answers with the script itself when no class item fits, which counts as not
  // found. A nearest wider class does count as found, so Error stays clear and ActualClassName may
  // differ from the name searched for.
  FActualItem = found == this ? nullptr : found;
  if (!FActualItem) FError = isNotFound;
}

// Searches depth first: an item is compared before those below it, and a class item's whole branch
// before the next item in the list.
TISInstance* TInterpretScript::FindInterpretItem(TISInstances* list, const std::string& name) {
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i) {
    auto* item = dynamic_cast<TISInstance*>(list->Get(i));
    if (!item) continue;
    if (item->GetInterpret() && sys::SameText(item->GetInterpret()->GetName(), name)) return item;
    if (auto* k = dynamic_cast<TISClass*>(item); k && !k->NoInstance()) {
      if (TISInstance* found = FindInterpretItem(k->GetInstances(), name)) return found;
    }
  }
  return nullptr;
}

void TInterpretScript::SetFindInterpretName(const std::string& name) {
  FError = isNoError;
  // Looks in the current pass only; set Pass first to search another one.
  FActualItem = FindInterpretItem(GetInstances(), name);
  if (!FActualItem) FError = isNotFound;
}

// The assignment itself is the command; its value is ignored, so false deletes as well.
void TInterpretScript::SetDeleteActualItem(bool) {
  if (FActualItem) {
    TISInstance* item = FActualItem;
    FActualItem = nullptr;
    // Taken from all its owners before the delete, so that no list keeps a pointer to it.
    Detach(item);
    delete item;
  }
  // Set also after a successful delete, since from then on no item is selected.
  FError = isNoActualItem;
}

void TInterpretScript::SetNewClassAndInterpret(const TMetaClass* cls, TInterpret* interpret) {
  SetNewClass(cls);
  SetActualInterpret(interpret);
  // SetActualInterpret leaves before passing NoRect on when there is no actual item; this line
  // passes it on in that case too.
  if (interpret) interpret->SetNoRect(FNoRect);
}

void RegisterInterpretScriptClasses(TRovezClasses& reg) {
  reg.Add<TISInstance>();
  reg.Add<TISInstances>();
  reg.Add<TISClass>();
  reg.Add<TInterpretScript>();
}

}  // namespace dozizi::framework
