// element.cpp — the element base, named and owner-tracking elements, the walk mark.
#include "framework/element.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "framework/entity.h"

namespace dozizi::framework {

namespace {
// Gives elements their default behaviour, the searches upward through owners, and the mark that
// walks stamp into FID. The base class has no name of its own and no owners; TNameElement stores a
// name, and TOwnerElement answers the ownership questions from a TOwnerList. GetWholeSize and
// ResetID first draw a new mark into this shared variable and then start the walk that stamps it.
// Owner lists hold plain pointers, so a dying TOwnerElement asks its owners to let go of it.
int gResetMark = 0;
}  // namespace

int ResetMark() { return gResetMark; }

void NewResetMark() {
  // Reseeded from the clock each time, as the marks need only differ from the previous one.
  static std::mt19937 generator;
  generator.seed(static_cast<std::mt19937::result_type>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  std::uniform_int_distribution<int> draw(0, 31999);
  int mark;
  do {
    // Draws repeat until the mark lies between -31999 and -3 and differs from the current one. A
    // mark is thus never 0, the FID that CreateEnvelope gives a blank instance.
    mark = -draw(generator);
  } while (mark == gResetMark || mark == 0 || mark == -1 || mark == -2);
  gResetMark = mark;
}

// --- TElement

const TMetaClass& TElement::ClassInfo() {
  // Built on the first call and shared afterwards, so it does not depend on the order in which
  // source files initialise their statics.
  static const TMetaClass meta =
      TClassBuilder<TElement>("TElement", "framework")
          .Integer("ID", &TElement::FID, &TElement::FID).Stored(false)
          .String("Name", &TElement::GetName, &TElement::SetName).StoredIf(&TElement::StoreName)
          .Integer("OwnersCount", &TElement::GetOwnersCount, nullptr).Stored(false)
          .Integer("Size", &TElement::GetSize, nullptr).Stored(false)
          .Integer("WholeSize", &TElement::GetWholeSize, nullptr).Stored(false)
          .String("_ClassName", &TElement::ClassName, nullptr).Stored(false)
          .Build();
  return meta;
}

TElement::~TElement() = default;

int TElement::LastPropertyIndex() const { return GetClass().PropCount() - 1; }

int TElement::GetSize() { return static_cast<int>(GetClass().InstanceSize()); }

int TElement::GetWholeSize() {
  // The new mark has to come before the walk, which stamps it. FID is overwritten, so an id held
  // there is lost by asking for the size.
  NewResetMark();
  return MarkAndSize();
}

int TElement::MarkAndSize() {
  FID = gResetMark;
  return GetSize();
}

void TElement::ResetID() {
  NewResetMark();
  ResetIDs();
}

// Stamps the mark already drawn. ResetID is the entry point that draws a fresh one first.
void TElement::ResetIDs() { FID = gResetMark; }

std::string TElement::GetName() const { return ClassName(); }
// The base discards the name, and accordingly GetName answers the class name and StoreName false.
void TElement::SetName(const std::string&) {}
bool TElement::StoreName() const { return false; }
const std::string* TElement::NameRef() const { return nullptr; }

TEntity* TElement::GetOwnerEntity(int) const { return nullptr; }
void TElement::PutOwner(int, TEntity*) {}
int TElement::GetOwnersCount() const { return 0; }
void TElement::AddOwner(TEntity*) {}
void TElement::RemoveOwner(TEntity*) {}
bool TElement::IsMyOwner(const TEntity*) const { return false; }
bool TElement::NoOwners() const { return GetOwnersCount() < 1; }
TElement* TElement::FindOwnerClass(const TMetaClass&) const { return nullptr; }
TElement* TElement::FindOwnerName(const std::string&) const { return nullptr; }

TElement* TElement::FindClassInOwners(const TMetaClass& cls) {
  // The element itself is tried first, then each owner's whole branch in list order, so a distant
  // match through the first owner wins over a direct second owner. Visited elements are not
  // remembered, so the owner links must not form a circle.
  if (InheritsFrom(cls)) return this;
  const int n = GetOwnersCount();
  for (int i = 0; i < n; ++i) {
    if (TEntity* owner = GetOwnerEntity(i)) {
      if (TElement* found = owner->FindClassInOwners(cls)) return found;
    }
  }
  return nullptr;
}

TElement* TElement::FindClassWithOwnerInOwners(const TMetaClass& cls, const TEntity* owner) {
  // An element of the right class with another owner does not end the search; the climb goes on
  // above it.
  if (InheritsFrom(cls) && IsMyOwner(owner)) return this;
  const int n = GetOwnersCount();
  for (int i = 0; i < n; ++i) {
    if (TEntity* o = GetOwnerEntity(i)) {
      if (TElement* found = o->FindClassWithOwnerInOwners(cls, owner)) return found;
    }
  }
  return nullptr;
}

TElement* TElement::FindFirstClassWithOwnerInOwners(const TMetaClass& cls, const TEntity* owner) {
  // Here the first element of the class settles its branch. If it lacks the wanted owner, nothing
  // above it is tried, even where FindClassWithOwnerInOwners would find a match; the caller's
  // other owners are still searched.
  if (InheritsFrom(cls)) return IsMyOwner(owner) ? this : nullptr;
  const int n = GetOwnersCount();
  for (int i = 0; i < n; ++i) {
    if (TEntity* o = GetOwnerEntity(i)) {
      if (TElement* found = o->FindFirstClassWithOwnerInOwners(cls, owner)) return found;
    }
  }
  return nullptr;
}

bool TElement::IsPossibleToFree() const {
  const int n = GetOwnersCount();
  // With at most one owner nobody is asked. From two owners on, each of them can refuse through
  // CanFreeElement.
  if (n <= 1) return true;
  for (int i = 0; i < n; ++i) {
    TEntity* owner = GetOwnerEntity(i);
    if (owner && !owner->CanFreeElement(this)) return false;
  }
  return true;
}

bool TElement::NoElements() const { return true; }

TElement* TElement::CreateEnvelope() {
  auto* envelope = static_cast<TElement*>(GetClass().Create());
  envelope->FID = 0;   // a blank instance, not a new element
  // Classes that keep the base SetName drop this text. In a TNameElement it is stored, with the
  // class name behind the prefix when this element is unnamed.
  envelope->SetName("Obálka: " + GetName());
  return envelope;
}

void TElement::OnTimer() {}

// --- TNameElement

const TMetaClass& TNameElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TNameElement>("TNameElement", "framework").Build();
  return meta;
}

TNameElement::~TNameElement() = default;

int TNameElement::GetSize() {
  int size = TElement::GetSize();
  // An unnamed element adds nothing; the name "abc" adds 4.
  if (!FName.empty()) size += static_cast<int>(FName.size()) + 1;
  return size;
}

// Setting an empty name brings the class name back and makes StoreName false.
std::string TNameElement::GetName() const { return FName.empty() ? ClassName() : FName; }
void TNameElement::SetName(const std::string& name) { FName = name; }
bool TNameElement::StoreName() const { return !FName.empty(); }

// --- TOwnerList

TElement* TOwnerList::At(int i) const {
  if (i < 0 || i >= FPocet) return nullptr;
  // The first owner sits in FPrvni and owner i in FDalsi[i - 1], so a single owner needs no vector
  // storage. FPocet, not a null FPrvni, tells whether the list is empty.
  TEntity* owner = i == 0 ? FPrvni : FDalsi[static_cast<std::size_t>(i - 1)];
  return owner;
}

void TOwnerList::Put(int i, TEntity* owner) {
  if (i == 0) {
    Add(owner);
    return;
  }
  // An index equal to FPocet appends. In an empty list every index but 0 is refused, so FPrvni is
  // filled before FDalsi.
  if (i < 0 || i > FPocet) throw EListError(i);
  FDalsi.insert(FDalsi.begin() + (i - 1), owner);
  ++FPocet;
}

// Duplicates are not checked: an owner added twice counts twice, and Remove takes out one entry
// per call.
void TOwnerList::Add(TEntity* owner) {
  if (FPocet == 0) FPrvni = owner;
  else FDalsi.push_back(owner);
  ++FPocet;
}

void TOwnerList::Remove(const TEntity* owner) {
  if (FPocet == 0) return;
  if (FPrvni == owner) {
    if (FDalsi.empty()) {
      FPrvni = nullptr;
    } else {
      // The next owner moves up, so FPrvni stays filled while entries remain and the order of the
      // others is kept.
      FPrvni = FDalsi.front();
      FDalsi.erase(FDalsi.begin());
    }
    --FPocet;
    return;
  }
  const auto it = std::find(FDalsi.begin(), FDalsi.end(), owner);
  if (it == FDalsi.end()) return;
  FDalsi.erase(it);
  --FPocet;
}

bool TOwnerList::Contains(const TEntity* owner) const {
  // FPrvni is null in an empty list, so without this test a null owner would be reported as
  // contained.
  if (FPocet == 0) return false;
  return FPrvni == owner || std::find(FDalsi.begin(), FDalsi.end(), owner) != FDalsi.end();
}

void TOwnerList::Free() {
  FPrvni = nullptr;
  // Swapping with a temporary gives the memory back, which clear() would not do. The owners
  // themselves are neither deleted nor told.
  std::vector<TEntity*>().swap(FDalsi);
  FPocet = 0;
}

void TOwnerList::DetachFromAll(TElement* self, bool onlyNonEmpty) {
  for (int i = FPocet - 1; i >= 0; --i) {
    if (i >= FPocet) {
      i = FPocet;
      continue;
    }
    auto* owner = static_cast<TEntity*>(At(i));
    // RemoveElement may shrink this list while it is being walked, so the count is compared
    // afterwards. With three owners, i is 2; one removal leaves FPocet at 2, i is set to 2 and the
    // loop steps to 1. If nothing was removed, i simply goes down, so the walk still ends.
    const int before = FPocet;
    if (owner && (!onlyNonEmpty || owner->GetCount() > 0)) owner->RemoveElement(self);
    // The owner took one entry away (not necessarily this one); keep the walk from the end.
    if (FPocet < before) i = FPocet;
  }
}

// --- TOwnerElement

const TMetaClass& TOwnerElement::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TOwnerElement>("TOwnerElement", "framework").Build();
  return meta;
}

TOwnerElement::~TOwnerElement() {
  // Owners must be told while FOwners is still filled. Derived parts are already destroyed here,
  // so virtual calls coming back from an owner reach the versions of this class.
  FOwners.DetachFromAll(this, false);
  FOwners.Free();
}

// The downcast holds because the list takes in only TEntity pointers.
TEntity* TOwnerElement::GetOwnerEntity(int i) const { return static_cast<TEntity*>(FOwners.At(i)); }
void TOwnerElement::PutOwner(int i, TEntity* owner) { FOwners.Put(i, owner); }
int TOwnerElement::GetOwnersCount() const { return FOwners.Count(); }
void TOwnerElement::AddOwner(TEntity* owner) { FOwners.Add(owner); }
// Changes this side only; the owner is not told.
void TOwnerElement::RemoveOwner(TEntity* owner) { FOwners.Remove(owner); }
bool TOwnerElement::IsMyOwner(const TEntity* owner) const { return FOwners.Contains(owner); }
bool TOwnerElement::NoOwners() const { return FOwners.Count() == 0; }

TElement* TOwnerElement::FindOwnerClass(const TMetaClass& cls) const {
  // Looks at direct owners only and not at the element itself, unlike FindClassInOwners, which
  // starts with itself and climbs.
  for (int i = 0; i < FOwners.Count(); ++i) {
    TElement* owner = FOwners.At(i);
    if (owner && owner->InheritsFrom(cls)) return owner;
  }
  return nullptr;
}

TElement* TOwnerElement::FindOwnerName(const std::string& name) const {
  for (int i = 0; i < FOwners.Count(); ++i) {
    TElement* owner = FOwners.At(i);
    // The comparison is exact and uses GetName, so an unnamed owner can be found by its class
    // name.
    if (owner && owner->GetName() == name) return owner;
  }
  return nullptr;
}

// --- TYouShallNotPass

const TMetaClass& TYouShallNotPass::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TYouShallNotPass>("TYouShallNotPass", "framework").Build();
  return meta;
}

}  // namespace dozizi::framework
