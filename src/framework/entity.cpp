// entity.cpp — entities, named entities and owner-tracking entities.
#include "framework/entity.h"

#include <exception>

#include "framework/rovezclasses.h"
#include "framework/rovezmessage.h"
#include "framework/specialentities.h"
#include "platform/sys/text.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {

// Entities holding more than this many elements let pending window events run once before freeing.
constexpr int kFreeAllPumpThreshold = 200;

void Beep() {}   // the system beep of the original; nothing to hear here

}  // namespace

// --- TEntity

const TMetaClass& TEntity::ClassInfo() {
  // The properties with a nil getter are commands: assigning an element to ElementToFree, for
  // example, runs FreeElement on it. The three counts have no setter and can only be read.
  static const TMetaClass meta =
      TClassBuilder<TEntity>("TEntity", "framework")
          .Object<TElement>("NextElement", nullptr, &TEntity::SetNextElement).Stored(false)
          .Object<TElement>("ElementToFree", nullptr, &TEntity::SetElementToFree).Stored(false)
          .Object<TElement>("ElementToRemove", nullptr, &TEntity::SetElementToRemove).Stored(false)
          .Object<TElement>("AddAllFrom", nullptr, &TEntity::SetAddAllFrom).Stored(false)
          .Object<TElement>("AddAllFromRev", nullptr, &TEntity::SetAddAllFromRev).Stored(false)
          .Integer("WholeCount", &TEntity::GetWholeCount, nullptr).Stored(false)
          .Integer("Count", &TEntity::GetCount, nullptr).Stored(false)
          .Integer("LastIndex", &TEntity::GetLastIndex, nullptr).Stored(false)
          .Build();
  return meta;
}

TEntity::~TEntity() {
  TEntity::FreeAll();
  // What a failed FreeAll left behind is let go without freeing, so that no element goes on naming a
  // freed entity as its owner.
  if (FElements) {
    for (TElement* e : FElements->Items()) {
      try {
        if (e) e->RemoveOwner(this);
      } catch (const std::exception&) {
        Beep();
      }
    }
  }
  FElements.reset();
}

void TEntity::MakeElementsNow() {
  // The flag is cleared before the elements are made, because MakeElements fills the list through
  // operations that call MakeElementsIfDue themselves; with the flag still set they would recurse
  // without end.
  FElementsOnDemand = false;
  MakeElements();
}

TSuperList& TEntity::List() {
  MakeElementsIfDue();
  if (!FElements) FElements.emplace();
  return *FElements;
}

int TEntity::MarkAndSize() {
  MakeElementsIfDue();
  // The entity takes the mark before it descends, and marked elements are passed over below, so an
  // element reachable along two paths is counted once. The caller must have drawn a new mark
  // first, as GetWholeSize does.
  FID = ResetMark();
  int size = GetSize();
  if (FElements) {
    for (int i = 0; i < FElements->Count(); ++i) {
      TElement* e = FElements->Get(i);
      if (e && e->GetID() != ResetMark()) size += e->MarkAndSize();
    }
  }
  return size;
}

void TEntity::ResetIDs() {
  MakeElementsIfDue();
  // The mark overwrites the ID, so whatever index the element carried is gone after the walk.
  FID = ResetMark();
  if (!FElements) return;
  for (int i = 0; i < FElements->Count(); ++i) {
    TElement* e = FElements->Get(i);
    if (e && e->GetID() != ResetMark()) e->ResetIDs();
  }
}

bool TEntity::NoElements() const {
  MakeElementsIfDue();
  return !FElements || FElements->Empty();
}

TElement* TEntity::CreateEnvelope() {
  MakeElementsIfDue();
  auto* envelope = static_cast<TEntity*>(TElement::CreateEnvelope());
  if (!FElements) return envelope;
  for (int i = 0; i < FElements->Count(); ++i) {
    TElement* e = FElements->Get(i);
    if (!e) continue;
    // An element without owners, which includes every class that tracks none, is copied, since
    // only one holder may free it. An element with owners is shared: the envelope becomes one more
    // owner, and by default freeing the envelope then only detaches it.
    envelope->AddElement(e->NoOwners() ? e->CreateEnvelope() : e);
  }
  return envelope;
}

void TEntity::HandleMessage(TRovezMessage*, bool&) {}

void TEntity::OnTimer() {
  MakeElementsIfDue();
  if (!FElements) return;
  // The count is read again on each turn, because a timer handler may shorten the list while the
  // walk runs.
  for (int i = 0; i < FElements->Count(); ++i) {
    if (TElement* e = FElements->Get(i)) e->OnTimer();
  }
}

int TEntity::GetCount() { return List().Count(); }
int TEntity::GetLastIndex() { return GetCount() - 1; }

TElement* TEntity::Get(int i) {
  MakeElementsIfDue();
  if (!FElements) {
    List();
    return nullptr;
  }
  return FElements->Get(i);
}

void TEntity::Put(int i, TElement* e) {
  TSuperList& list = List();
  if (list.Empty() && i == 0) {
    list.Add(e);
  } else {
    list.Put(i, e);
  }
}

int TEntity::IndexOf(const TElement* e) {
  MakeElementsIfDue();
  return FElements ? FElements->IndexOf(e) : -1;
}

// Elements still in compact form are not made here, since they would be created only to be freed.
void TEntity::FreeAll() {
  if (!FElements || FElements->Empty()) return;
  try {
    // The loop below reads the count only after this call, as the events that run here may change
    // the list.
    if (FElements->Count() > kFreeAllPumpThreshold) ProcessPendingEvents();
    for (int i = FElements->Count() - 1; i >= 0; --i) {
      // Freeing one element can take others out of this list through their destructors. With 10
      // elements, if freeing index 9 removes three more, 6 are left; i comes down to 8, is set to
      // 6, and the loop's decrement goes on at 5, the new last element.
      if (i >= FElements->Count()) {
        i = FElements->Count();
        continue;
      }
      FreeAt(i);
    }
    FElements->Clear();
  } catch (const std::exception& ex) {
    // The destructors call this function, and an exception leaving a destructor would end the
    // program, so it is reported here instead of passed on.
    ui::Ui().ShowMessage(GetName() + " TEntity.FreeAll\r\n" + ex.what(), ui::TMessageKind::Error);
  }
}

TElement* TEntity::CreateElement(const std::string& className, const std::string& name) {
  const TMetaClass* cls = GetRegisteredClass(className);
  // The class must descend from TElement, or the cast below would be invalid; a registered class
  // of another kind gives nil as well.
  if (!cls || !cls->InheritsFrom(TElement::ClassInfo())) return nullptr;
  auto* e = static_cast<TElement*>(cls->Create());
  // The name is set before the element is added, so an override of AddElement already sees it.
  e->SetName(name);
  AddElement(e);
  return e;
}

void TEntity::AddElement(TElement* e) {
  MakeElementsIfDue();
  if (!e) return;
  // Nothing looks for an earlier entry: adding e twice gives two list entries and, when e tracks
  // owners, two owner entries. By default the first free then only detaches e and the second one
  // deletes it.
  e->AddOwner(this);
  List().Add(e);
}

void TEntity::InsertElement(int i, TElement* e) {
  MakeElementsIfDue();
  if (!e) return;
  if (FElements) {
    // Insert comes first because it throws on a bad index; e must not name this entity as owner
    // when it never got into the list.
    FElements->Insert(i, e);
    e->AddOwner(this);
  } else if (i == 0) {
    List().Add(e);
    e->AddOwner(this);
  }
}

// An element's destructor comes here through TOwnerList::DetachFromAll, so this function must not
// free e. A failure in RemoveOwner is swallowed and the entry leaves the list all the same, so no
// pointer to a dying element stays behind.
void TEntity::RemoveElement(TElement* e) {
  MakeElementsIfDue();
  if (!e || !FElements) return;
  try {
    e->RemoveOwner(this);
  } catch (const std::exception&) {
    Beep();
  }
  FElements->Remove(e);
}

void TEntity::RemoveElementIndex(int i) {
  MakeElementsIfDue();
  if (!FElements || i < 0 || i >= FElements->Count()) return;
  // Works on the entry at i itself, so an element listed twice loses just this one.
  TElement* e = FElements->Get(i);
  try {
    if (e) e->RemoveOwner(this);
  } catch (const std::exception&) {
    Beep();
  }
  FElements->Delete(i);
}

// The list must exist and i must lie inside it; the callers check both.
void TEntity::FreeAt(int i) {
  // The element lets go of this entity before it leaves the list, and leaves the list before it is
  // freed: an exception on the way leaves it listed and naming this entity, as before the call.
  TElement* e = FElements->Get(i);
  if (!e) {
    FElements->Delete(i);
    return;
  }
  // This must be asked while this entity still counts as an owner. An element with two owners
  // gives false by default and is only detached; asked after RemoveOwner the count would be 1, and
  // the element would be deleted under its other owner.
  const bool free = e->IsPossibleToFree();
  e->RemoveOwner(this);
  FElements->Delete(i);
  if (free) delete e;
}

void TEntity::FreeElement(TElement* e) {
  MakeElementsIfDue();
  // An element this entity does not hold is not its to free: another holder may still use it.
  if (!e || !FElements) return;
  const int i = FElements->IndexOf(e);
  if (i < 0) return;
  try {
    FreeAt(i);
  } catch (const std::exception& ex) {
    ui::Ui().ShowMessage(std::string("TEntity.FreeElement\r\n") + ex.what(), ui::TMessageKind::Error);
  }
}

void TEntity::FreeElementIndex(int i) {
  MakeElementsIfDue();
  if (!FElements || i < 0 || i >= FElements->Count()) return;
  try {
    FreeAt(i);
  } catch (const std::exception& ex) {
    ui::Ui().ShowMessage(std::string("TEntity.FreeElement\r\n") + ex.what(), ui::TMessageKind::Error);
  }
}

TElement* TEntity::FindElementClass(const TMetaClass& cls) {
  MakeElementsIfDue();
  if (!FElements) return nullptr;
  for (TElement* e : FElements->Items()) {
    if (e && e->InheritsFrom(cls)) return e;
  }
  return nullptr;
}

TElement* TEntity::FindElementName(const std::string& name) {
  MakeElementsIfDue();
  if (!FElements) return nullptr;
  const std::string wanted = sys::Upper(name);
  for (TElement* e : FElements->Items()) {
    // A named entity without a name of its own answers its class name, so it is found under that.
    if (e && sys::Upper(e->GetName()) == wanted) return e;
  }
  return nullptr;
}

bool TEntity::CanFreeElement(const TElement*) const { return false; }

// Owner-tracking elements would go on naming this entity as an owner. The call suits elements that
// keep no owners and are freed by another holder.
void TEntity::Clear() {
  if (FElements) FElements->Clear();
}

int TEntity::GetClassCount(const TMetaClass& cls) {
  MakeElementsIfDue();
  int n = 0;
  if (!FElements) return 0;
  for (TElement* e : FElements->Items()) {
    if (e && e->InheritsFrom(cls)) ++n;
  }
  return n;
}

TElement* TEntity::FindOrCreateElementName(const TMetaClass& cls, const std::string& name) {
  // A match by name wins whatever its class is; cls matters only for a new element. Callers that
  // cast the result must know what the name stands for.
  if (TElement* found = FindElementName(name)) return found;
  auto* e = static_cast<TElement*>(cls.Create());
  e->SetName(name);
  AddElement(e);
  return e;
}

void TEntity::ReplaceHeld(TElement* old, TElement* e, THold hold) {
  if (old == e) return;
  // Say old holds e and is its only owner. Adding e here first makes two owners, so freeing old
  // merely detaches e; in the other order e would be deleted together with old and then added.
  if (e && (hold == THold::Add || (hold == THold::AddIfAbsent && IndexOf(e) < 0))) AddElement(e);
  if (old) FreeElement(old);
}

void TEntity::ExchangeFieldElement(TElement*& field, TElement* e) {
  ExchangeField(field, e, field ? THold::Add : THold::AddIfAbsent);
}

void TEntity::ExchangeElements(TElement* a, TElement* b) {
  ExchangeElementsIndex(IndexOf(a), IndexOf(b));
}

void TEntity::ExchangeElementsIndex(int i, int j) { List().Exchange(i, j); }

void TEntity::GetElements(TEntity& source, int from, int to) {
  // Both ends are included, so 2 to 4 adds three entries. The elements also stay in source, and
  // those that track owners now list both entities; empty slots are skipped by AddElement.
  for (int i = from; i <= to; ++i) AddElement(source.Get(i));
}

void TEntity::SetAddAllFrom(TElement* e) {
  auto* source = dynamic_cast<TEntity*>(e);
  if (!source) return;
  // The count is taken once, before anything is added. When source is this entity, a list of 3
  // ends with 6 entries; a count read on each turn would grow along with the list and never be
  // reached.
  const int n = source->GetCount();
  for (int i = 0; i < n; ++i) AddElement(source->Get(i));
}

void TEntity::SetAddAllFromRev(TElement* e) {
  auto* source = dynamic_cast<TEntity*>(e);
  if (!source) return;
  for (int i = source->GetCount() - 1; i >= 0; --i) AddElement(source->Get(i));
}

// Each entity reached contributes the length of its own list, once. A list of 3 in which one
// element is an entity with 2 leaves gives 2 + 3 = 5. An entity listed twice counts as two
// entries, but its contents are added only the first time.
int TEntity::CountMarked() {
  MakeElementsIfDue();
  FID = ResetMark();
  int sum = 0;
  if (FElements) {
    for (TElement* e : FElements->Items()) {
      if (!e || e->GetID() == ResetMark()) continue;
      if (auto* sub = dynamic_cast<TEntity*>(e)) {
        sum += sub->CountMarked();
      } else {
        e->SetID(ResetMark());
      }
    }
  }
  return sum + GetCount();
}

int TEntity::GetWholeCount() {
  // Without a new mark, entities marked by the previous walk would look visited and their contents
  // would be left out.
  NewResetMark();
  return CountMarked();
}

TElement* TEntity::GetElement(const std::string& name) {
  // An alias takes precedence over an element whose own name is the same.
  if (auto* aliases = static_cast<TAliases*>(FindElementClass(TAliases::ClassInfo()))) {
    // An alias answers only while its element is still held here: an element freed through another
    // path must not come back as a dangling reference.
    TElement* e = aliases->GetAlias(name);
    if (e && IndexOf(e) >= 0) return e;
  }
  return FindElementName(name);
}

void TEntity::SetElement(const std::string& name, TElement* e) {
  auto* aliases = static_cast<TAliases*>(FindElementClass(TAliases::ClassInfo()));
  if (!aliases) {
    aliases = new TAliases();
    // The alias table is itself an element of this entity, so it shows up in the count and is
    // freed along with the rest.
    AddElement(aliases);
  }
  TElement* old = aliases->GetAlias(name);
  if (old && IndexOf(old) < 0) old = nullptr;   // freed or let go through another path
  if (old == e && e) return;                    // aliased and held here already
  // The alias changes before the old element is let go, so an override of FreeElement already sees
  // the new one. A nil e gets here even when old is nil, which overwrites an alias whose element
  // is no longer held; ReplaceHeld then has nothing to do.
  aliases->SetAlias(name, e);
  ReplaceHeld(old, e, THold::Add);
}

// --- TNameEntity

const TMetaClass& TNameEntity::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TNameEntity>("TNameEntity", "framework").Build();
  return meta;
}

TNameEntity::~TNameEntity() = default;

int TNameEntity::GetSize() {
  int size = TEntity::GetSize();
  // A name of 5 bytes adds 6; an empty one adds nothing.
  if (!FName.empty()) size += static_cast<int>(FName.size()) + 1;
  return size;
}

std::string TNameEntity::GetName() const { return FName.empty() ? ClassName() : FName; }
void TNameEntity::SetName(const std::string& name) { FName = name; }
bool TNameEntity::StoreName() const { return !FName.empty(); }

// --- TOwnerEntity

const TMetaClass& TOwnerEntity::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TOwnerEntity>("TOwnerEntity", "framework").Build();
  return meta;
}

TOwnerEntity::~TOwnerEntity() {
  // Detaching must happen in this destructor: each owner's RemoveElement calls back RemoveOwner,
  // which in the base destructors would resolve to the version that does nothing. When the last
  // owner frees this entity through FreeAt, the owner is already gone from the list.
  FOwners.DetachFromAll(this, true);
  FOwners.Free();
  FName.clear();
  // The elements are freed here and not left to the base destructor, so that while they go, this
  // object still answers as an owner-tracking entity. The base destructor's own FreeAll then
  // normally finds the list empty.
  TEntity::FreeAll();
}

TEntity* TOwnerEntity::GetOwnerEntity(int i) const {
  // An index outside the list is a plain nil; the message box is kept for an empty entry inside
  // it.
  if (i < 0 || i >= FOwners.Count()) return nullptr;
  TElement* owner = FOwners.At(i);
  if (!owner) {
    ui::Ui().ShowMessage("TOwnerEntity(" + FName + ").GetOwner: Objekt vlastníka je prázdný",
                         ui::TMessageKind::Error);
    return nullptr;
  }
  return static_cast<TEntity*>(owner);
}

void TOwnerEntity::PutOwner(int i, TEntity* owner) { FOwners.Put(i, owner); }
int TOwnerEntity::GetOwnersCount() const { return FOwners.Count(); }
void TOwnerEntity::AddOwner(TEntity* owner) { FOwners.Add(owner); }
void TOwnerEntity::RemoveOwner(TEntity* owner) { FOwners.Remove(owner); }
bool TOwnerEntity::IsMyOwner(const TEntity* owner) const { return FOwners.Contains(owner); }
bool TOwnerEntity::NoOwners() const { return FOwners.Count() == 0; }

namespace {
// An envelope entity stands for its own owner in the owner searches.
TElement* ThroughEnvelope(TElement* owner) {
  if (auto* envelope = dynamic_cast<TEnvelopeEntity*>(owner)) return envelope->GetOwner();
  return owner;
}
}  // namespace

TElement* TOwnerEntity::FindOwnerClass(const TMetaClass& cls) const {
  // Looks at direct owners only; FindClassInOwners is the search that climbs further. An envelope
  // without an owner of its own yields nil and is passed over.
  for (int i = 0; i < FOwners.Count(); ++i) {
    TElement* owner = ThroughEnvelope(FOwners.At(i));
    if (owner && owner->InheritsFrom(cls)) return owner;
  }
  return nullptr;
}

TElement* TOwnerEntity::FindOwnerName(const std::string& name) const {
  for (int i = 0; i < FOwners.Count(); ++i) {
    TElement* owner = ThroughEnvelope(FOwners.At(i));
    // The comparison is exact, unlike FindElementName, which ignores case.
    if (owner && owner->GetName() == name) return owner;
  }
  return nullptr;
}

TElement* TOwnerEntity::CreateSubEntity(const TMetaClass& cls, const std::string& name) {
  const std::string wanted = name.empty() ? "no name" : name;
  // This search ignores case while the placement below compares bytes: with "Beta" present, asking
  // for "BETA" returns the existing element.
  if (TElement* found = FindElementName(wanted)) return found;
  auto* e = static_cast<TElement*>(cls.Create());
  e->SetName(wanted);
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    TElement* at = Get(i);
    // With "a" and "c" listed, "b" stops at index 1 and goes in before "c". The list stays sorted
    // only if it was sorted before, and upper-case ASCII letters come ahead of lower-case ones, so
    // "Z" precedes "a".
    if (at && at->GetName() > wanted) {
      InsertElement(i, e);
      return e;
    }
  }
  AddElement(e);
  return e;
}

}  // namespace dozizi::framework
