// rovezclasses.cpp — the class registry and the element copy.
#include "framework/rovezclasses.h"

#include "framework/rovezmessage.h"
#include "framework/specialentities.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {

// A plain pointer, because an owner may hold the registry; the destructor of TRovezClasses resets
// it, so it does not outlive the object.
TRovezClasses* gRegisteredClasses = nullptr;

}  // namespace

bool IsNamedClass(const TElement& e) {
  return e.InheritsFrom(TNameElement::ClassInfo()) || e.InheritsFrom(TNameEntity::ClassInfo());
}

EClassNotFound::EClassNotFound(const std::string& name)
    : std::runtime_error("Rovez nenašel třídu " + name), FClassName(name) {}

// --- TRovezClassProperty

const TMetaClass& TRovezClassProperty::ClassInfo() {
  using P = TRovezClassProperty;
  // TypeKind has no setter because it is computed from the lost flag and the property description;
  // only LostTypeKind can be written.
  static const TMetaClass meta =
      TClassBuilder<P>("TRovezClassProperty", "framework")
          .Integer("PropIndex", &P::GetPropIndex, &P::SetPropIndex)
          .Enum("TypeKind", "TTypeKind", TypeKindNames(), &P::GetTypeKind, nullptr)
          .Enum("LostTypeKind", "TTypeKind", TypeKindNames(), &P::GetLostTypeKind, &P::SetLostTypeKind)
          .Boolean("LostProperty", &P::GetLostProperty, &P::SetLostProperty)
          .Boolean("TypeMishmash", &P::GetTypeMishmash, &P::SetTypeMishmash)
          .Build();
  return meta;
}

// A null info drops the description but keeps the element's last name.
void TRovezClassProperty::SetPropInfo(const TPropInfo* info) {
  FPropInfo = info;
  if (info) SetName(info->Name);
}

TTypeKind TRovezClassProperty::GetTypeKind() const {
  if (FLostProperty) return FLostTypeKind;
  return FPropInfo ? FPropInfo->Kind : TTypeKind::tkUnknown;
}

// --- TRovezClass

const TMetaClass& TRovezClass::ClassInfo() {
  using C = TRovezClass;
  static const TMetaClass meta =
      TClassBuilder<C>("TRovezClass", "framework")
          .String("ElementClassName", &C::GetElementClassName, nullptr)
          .String("AncestorClassName", &C::GetAncestorClassName, nullptr)
          .Integer("PropCount", &C::GetPropCount, nullptr)
          .String("UnitName", &C::GetUnitName, nullptr).Stored(false)
          .Build();
  return meta;
}

void TRovezClass::SetElementClass(const TMetaClass* cls) {
  FElementClass = cls;
  // The count is cleared before the null check, so an unbound entry reports no properties. Its
  // name stays as it was, and children made by ShowProperties for an earlier class stay until that
  // method runs again.
  FPropCount = 0;
  if (!cls) return;
  SetName(cls->ClassName());
  FPropCount = cls->PropCount();
}

std::string TRovezClass::GetElementClassName() const {
  return FElementClass ? FElementClass->ClassName() : std::string();
}

std::string TRovezClass::GetAncestorClassName() const {
  if (!FElementClass || !FElementClass->ClassParent()) return {};
  return FElementClass->ClassParent()->ClassName();
}

std::string TRovezClass::GetUnitName() const {
  return FElementClass ? FElementClass->UnitName() : std::string();
}

int TRovezClass::PropertyIndex(const std::string& name) const {
  // A linear scan, since properties stand in index order and not by name; the first match wins.
  for (int i = 0; i < FPropCount; ++i) {
    if (sys::SameText(GetPropInfo(i)->Name, name)) return i;
  }
  return -1;
}

void TRovezClass::ShowProperties() {
  // The old children go first, so repeated calls do not pile up duplicates.
  FreeAll();
  for (int i = 0; i < FPropCount; ++i) {
    auto* p = new TRovezClassProperty();
    p->SetPropInfo(GetPropInfo(i));
    p->SetPropIndex(i);
    AddElement(p);
  }
}

bool TRovezClass::GetPropertyStored(int i) {
  // Answered before GetPropInfo, which would throw for every index when the list is empty. The
  // three read/write tests below use the same shortcut and answer true.
  if (FPropCount == 0) return true;
  return GetPropInfo(i)->Stored != TStoredRule::Never;
}

const TPropInfo* TRovezClass::GetPropInfo(int i) const {
  // With three properties, 0 to 2 pass, while -1 and 3 throw. The check for a class comes first
  // because the list is reached through FElementClass.
  if (!FElementClass || i < 0 || i >= FPropCount) {
    throw std::out_of_range("TRovezClass(" + GetName() + "): property index " + std::to_string(i));
  }
  return FElementClass->Properties()[static_cast<std::size_t>(i)];
}

std::string TRovezClass::GetPropertyName(int i) const { return GetPropInfo(i)->Name; }
TTypeKind TRovezClass::GetPropertyTypeKind(int i) const { return GetPropInfo(i)->Kind; }

bool TRovezClass::GetPropertyIsReadOnly(int i) const {
  return FPropCount == 0 || !GetPropInfo(i)->HasSetter();
}

bool TRovezClass::GetPropertyIsWriteOnly(int i) const {
  return FPropCount == 0 || !GetPropInfo(i)->HasGetter();
}

bool TRovezClass::GetPropertyIsReadOrWriteOnly(int i) const {
  return FPropCount == 0 || !GetPropInfo(i)->HasGetter() || !GetPropInfo(i)->HasSetter();
}

const TMetaClass* TRovezClass::GetPropertyClass(int i) const {
  const TPropInfo* p = GetPropInfo(i);
  // PropClass is handed out only for class-typed properties; callers get null for the other kinds.
  return p->Kind == TTypeKind::tkClass ? p->PropClass : nullptr;
}

bool TRovezClass::IsClassName(const std::string& name) const { return sys::SameText(GetName(), name); }

void TRovezClass::SelfCHeck() {
  for (int i = 0; i < FPropCount; ++i) {
    // The call is virtual: a plain entry judges by the declared rule, a TRovezInstance by its
    // element, so without an instance it checks nothing.
    if (!GetPropertyStored(i)) continue;
    const TPropInfo* p = GetPropInfo(i);
    if (p->Kind != TTypeKind::tkClass) continue;
    // A property with no declared class fails this test too and is reported.
    if (p->PropClass && p->PropClass->InheritsFrom(TElement::ClassInfo())) continue;
    PostTextMsg(8, GetElementClassName() + " property \"" + p->Name + "\" is not Element", nullptr);
  }
}

// --- TRovezInstance

const TMetaClass& TRovezInstance::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TRovezInstance>("TRovezInstance", "framework").Build();
  return meta;
}

void TRovezInstance::SetInstance(TElement* e) {
  FInstance = e;
  // The property list is taken from the element's class in the same step, so indexes passed to the
  // value methods match the instance. The element itself is only borrowed.
  SetElementClass(e ? &e->GetClass() : nullptr);
}

bool TRovezInstance::GetPropertyStored(int i) {
  if (FPropCount == 0 || !FInstance) return false;
  return GetPropInfo(i)->IsStoredOn(*FInstance);
}

TPropValue TRovezInstance::GetPropertyValue(int i) const {
  // Without an instance an empty value is returned whatever the index; with one, a bad index
  // throws from GetPropInfo.
  if (!FInstance) return {};
  return GetPropInfo(i)->Read(*FInstance);
}

void TRovezInstance::SetPropertyValue(int i, const TPropValue& value) const {
  if (FInstance) GetPropInfo(i)->Write(*FInstance, value);
}

TElement* TRovezInstance::CreateInstanceCopy() {
  if (!FInstance) return nullptr;
  auto* copy = static_cast<TElement*>(FInstance->GetClass().Create());
  // The class's own property list, walked once (each stored property read here, written there).
  const auto& props = FInstance->GetClass().Properties();
  // Both bounds are tested: the list's own size protects the indexing, and FPropCount keeps the
  // loop within what the entry was bound to.
  for (std::size_t i = 0; i < props.size() && static_cast<int>(i) < FPropCount; ++i) {
    const TPropInfo* p = props[i];
    // The stored rule is asked of the source, not of the new element. Properties that are not
    // stored keep the value that creation gave them.
    if (p->IsStoredOn(*FInstance)) p->Write(*copy, p->Read(*FInstance));
  }
  return copy;
}

// --- TRovezClasses

const TMetaClass& TRovezClasses::ClassInfo() {
  using C = TRovezClasses;
  static const TMetaClass meta =
      TClassBuilder<C>("TRovezClasses", "framework")
          .Boolean("ShowProperties", &C::GetShowProperties, &C::SetShowProperties)
          .Boolean("SortByName", &C::GetSortByName, &C::SetSortByName)
          .Build();
  return meta;
}

TRovezClasses::~TRovezClasses() {
  // The comparison matters because other registries can exist; destroying one of those must leave
  // the module-wide one registered.
  if (gRegisteredClasses == this) gRegisteredClasses = nullptr;
}

// Both ends are tested before the search narrows. For D among A, C, E, G: D is below G and above
// A, mid 1 (C) moves lo to 1, mid 2 (E) moves hi to 2, and the adjacent bounds end the search with
// -1 and insertAt 2. On a hit, insertAt points just behind the element found, so inserting a
// duplicate keeps the order.
int SearchSortedName(TEntity& entity, const std::string& name, int& insertAt) {
  insertAt = -1;
  const int count = entity.GetCount();
  if (count == 0) return -1;
  // The order of sys::CompareText: upper-cased texts by code point, which is the byte order of UTF-8.
  const std::string wanted = sys::Upper(name);
  auto compareAt = [&entity, &wanted](int i) {
    TElement* e = entity.Get(i);
    const int r = wanted.compare(e ? sys::Upper(e->GetName()) : std::string());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  };
  int lo = 0, hi = count - 1;
  // The last element is tried first, so names arriving in ascending order cost one comparison.
  // Greater or equal leaves insertAt at -1, which means append.
  int c = compareAt(hi);
  if (c > 0) return -1;
  if (c == 0) return hi;
  // With a single element the last is also the first, and the wanted name is already known to sort
  // before it.
  if (hi <= lo) {
    insertAt = lo;
    return -1;
  }
  c = compareAt(lo);
  if (c < 0) {
    insertAt = 0;
    return -1;
  }
  if (c == 0) {
    insertAt = 1;
    return 0;
  }
  // From here the wanted name lies strictly between the elements at lo and hi, and each step keeps
  // it so; hi is therefore the insertion point once the two are adjacent.
  while (lo < hi) {
    insertAt = hi;
    if (hi - lo <= 1) return -1;
    const int mid = lo + (hi - lo) / 2;
    c = compareAt(mid);
    if (c < 0) {
      hi = mid;
    } else if (c > 0) {
      lo = mid;
    } else {
      insertAt = mid + 1;
      return mid;
    }
  }
  return -1;
}

void TRovezClasses::AddRovezClass(TRovezClass* entry) {
  if (!entry) return;
  int insertAt = -1;
  // The index found is ignored, as an equal name does not stop the insertion. The entry must carry
  // its final name by now, because later lookups rely on the order.
  SearchSortedName(*this, entry->GetName(), insertAt);
  if (insertAt < 0) {
    AddElement(entry);
  } else {
    InsertElement(insertAt, entry);
  }
  FActualClass = entry;
  // The counter is shared with AddClass, so the numbers follow the order of registration while
  // positions follow the names.
  entry->SetID(FIndex++);
}

TRovezClass* TRovezClasses::AddClass(const TMetaClass& cls) {
  auto* entry = new TRovezClass();
  entry->SetElementClass(&cls);
  entry->SetName(cls.ClassName());
  entry->SetID(FIndex++);
  // The flag is read only at this moment; switching it later does not change entries already made.
  if (FShowProperties) entry->ShowProperties();
  int insertAt = -1;
  SearchSortedName(*this, cls.ClassName(), insertAt);
  if (insertAt < 0) {
    AddElement(entry);
  } else {
    InsertElement(insertAt, entry);
  }
  FActualClass = entry;
  return entry;
}

TRovezClass* TRovezClasses::GetRovezClassByName(const std::string& name) {
  int insertAt = -1;
  const int i = SearchSortedName(*this, name, insertAt);
  if (i < 0) return nullptr;
  auto* entry = static_cast<TRovezClass*>(Get(i));
  // A successful lookup moves the actual class, also when it comes through GetClass or FindClass;
  // a miss leaves it alone.
  FActualClass = entry;
  return entry;
}

const TMetaClass* TRovezClasses::GetClass(const std::string& name) {
  TRovezClass* entry = GetRovezClassByName(name);
  return entry ? entry->GetElementClass() : nullptr;
}

const TMetaClass& TRovezClasses::FindClass(const std::string& name) {
  const TMetaClass* cls = GetClass(name);
  if (!cls) throw EClassNotFound(name);
  return *cls;
}

// --- module operations

TRovezClasses* RegisteredClasses() { return gRegisteredClasses; }

TRovezClasses& EnsureRegisteredClasses() {
  if (!gRegisteredClasses) {
    gRegisteredClasses = new TRovezClasses();
    gRegisteredClasses->SetShowProperties(true);
  }
  return *gRegisteredClasses;
}

void FreeRegisteredClasses() {
  if (gRegisteredClasses && gRegisteredClasses->NoOwners()) delete gRegisteredClasses;
  // Also needed when an owner keeps the registry alive: the module forgets it, and the next
  // EnsureRegisteredClasses starts an empty one.
  gRegisteredClasses = nullptr;
}

void RegisterElementClass(const TMetaClass& cls) { EnsureRegisteredClasses().AddClass(cls); }

const TMetaClass* GetRegisteredClass(const std::string& name) {
  // A lookup does not create the registry; before the first registration each name is simply not
  // found.
  return gRegisteredClasses ? gRegisteredClasses->GetClass(name) : nullptr;
}

const TMetaClass& FindRegisteredClass(const std::string& name) {
  const TMetaClass* cls = GetRegisteredClass(name);
  if (!cls) throw EClassNotFound(name);
  return *cls;
}

TElement* CreateElementCopy(TElement* e) {
  if (!e) return nullptr;
  // A temporary binding on the stack is enough: it borrows e and hands the new element to the
  // caller.
  TRovezInstance source;
  source.SetInstance(e);
  return source.CreateInstanceCopy();
}

// On a fresh registry these calls number the entries 0 to 14 in this order, so moving a line
// changes the numbers but not the sorted positions.
void RegisterElementClasses(TRovezClasses& reg) {
  reg.Add<TRovezClass>();
  reg.Add<TRovezClasses>();
  reg.Add<TRovezClassProperty>();
  reg.Add<TElement>();
  reg.Add<TNameElement>();
  reg.Add<TOwnerElement>();
  reg.Add<TEntity>();
  reg.Add<TNameEntity>();
  reg.Add<TOwnerEntity>();
  reg.Add<TEnvelopeEntity>();
  reg.Add<TQuickEntity>();
  reg.Add<TRovezMessage>();
  reg.Add<TStringEntity>();
  reg.Add<TYouShallNotPass>();
  reg.Add<TSortedEntity>();
}

}  // namespace dozizi::framework
