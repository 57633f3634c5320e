// classinfo.cpp — class references, property descriptions and the root of persistent objects.
#include "framework/classinfo.h"

#include <cassert>

#include "framework/handles_private.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

// Names the property kinds and carries reads and writes of published properties, found by name. A
// name leads through PropertyIndex to a TPropInfo, whose Read and Write pick the TPropValue slot
// by Kind. Lookups rely on the index that Zaindexuj fills during TClassBuilder::Build, so
// properties must be added before it. The names here must stay in the order of TTypeKind, whose
// numbers index them.
const std::vector<std::string>& TypeKindNames() {
  static const std::vector<std::string> names = {
      "tkUnknown", "tkInteger", "tkChar",   "tkEnumeration", "tkFloat",     "tkString",
      "tkSet",     "tkClass",   "tkMethod", "tkWChar",       "tkLString",   "tkWString",
      "tkVariant", "tkArray",   "tkRecord", "tkInterface",   "tkInt64",     "tkDynArray",
      "tkUString", "tkClassRef", "tkPointer", "tkProcedure"};
  return names;
}

const std::string& TypeKindName(int kind) {
  const auto& names = TypeKindNames();
  // Valid numbers run from 0 to 21; −1 or 22 gives "tkUnknown".
  return kind >= 0 && static_cast<std::size_t>(kind) < names.size() ? names[static_cast<std::size_t>(kind)] : names[0];
}

TPersistent::~TPersistent() {
  if (FHasHandle) THandleRegistry::Forget(this);
}

const TMetaClass& TPersistent::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TPersistent>("TPersistent", "framework").Build();
  return meta;
}

const TMetaClass& TPersistent::ClassType() const {
  const TMetaClass& cls = GetClass();
  // A descendant without DOZIZI_CLASS would answer its base's metaclass; comparing with typeid
  // catches that in debug builds.
  assert(cls.TypeId() == typeid(*this) && "class lacks DOZIZI_CLASS");
  return cls;
}

const std::string& TPersistent::ClassName() const { return GetClass().ClassName(); }

bool TPropInfo::IsStoredOn(TPersistent& obj) const {
  switch (Stored) {
    case TStoredRule::Never: return false;
    case TStoredRule::Always: return true;
    // An instance rule without a predicate counts as stored.
    case TStoredRule::Instance: return StoredIf ? StoredIf(obj) : true;
  }
  return true;
}

TPropValue TPropInfo::Read(TPersistent& obj) const {
  TPropValue v;
  if (!HasGetter()) return v;
  switch (Kind) {
    case TTypeKind::tkFloat: v.Float = GetFloat(obj); break;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
    case TTypeKind::tkUString: v.Str = GetStr(obj); break;
    case TTypeKind::tkClass: v.Obj = GetObj(obj); break;
    case TTypeKind::tkMethod: v.Method = GetMethod(obj); break;
    // Ordinals share this branch with the remaining kinds, tkInt64 among them; those without
    // GetOrd have already returned the empty value above.
    default:
      if (GetOrd) v.Ord = GetOrd(obj);
      break;
  }
  return v;
}

void TPropInfo::Write(TPersistent& obj, const TPropValue& value) const {
  if (!HasSetter()) return;
  switch (Kind) {
    case TTypeKind::tkFloat: SetFloat(obj, value.Float); break;
    case TTypeKind::tkString:
    case TTypeKind::tkUString: SetStr(obj, value.Str); break;
    case TTypeKind::tkLString:
    case TTypeKind::tkWString: break;   // these kinds are read-only through a value slot
    case TTypeKind::tkClass: SetObj(obj, value.Obj); break;
    case TTypeKind::tkMethod: SetMethod(obj, value.Method); break;
    default:
      if (SetOrd) SetOrd(obj, value.Ord);
      break;
  }
}

TPersistent* TMetaClass::Create() const {
  // FCreate is also null for a class without a default constructor, not just for an abstract one.
  if (!FCreate) throw std::logic_error("Class " + FName + " cannot be created");
  return FCreate();
}

void TMetaClass::Zaindexuj() {
  FPodleJmena.clear();
  // emplace keeps the first entry for a name: if a base property has index 2 and a descendant adds
  // the same name at 9, lookup by name still gives 2.
  for (std::size_t i = 0; i < FProps.size(); ++i) FPodleJmena.emplace(sys::UpperAscii(FProps[i]->Name), static_cast<int>(i));
}

int TMetaClass::PropertyIndex(std::string_view name) const {
  const auto it = FPodleJmena.find(name);
  return it == FPodleJmena.end() ? -1 : it->second;
}

const TPropInfo* TMetaClass::FindProperty(std::string_view name) const {
  const int i = PropertyIndex(name);
  return i < 0 ? nullptr : FProps[static_cast<std::size_t>(i)];
}

}  // namespace dozizi::framework
