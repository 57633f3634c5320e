// classinfo.h — class references and published properties: our own run-time type information.
//
// Every class whose objects are created by name, read and written by property name or stored in
// model files derives from TPersistent and carries one TMetaClass: its name, its base class, how to
// create an instance, and its published properties in index order (base classes first, then its own
// in declaration order). A class declares itself with DOZIZI_CLASS(TName, TBase) at the top of its
// body and describes itself in its .cpp by defining ClassInfo() with a TClassBuilder:
//
//   const TMetaClass& TOddeleni::ClassInfo() {
//     static const TMetaClass meta = TClassBuilder<TOddeleni>("TOddeleni", "model")
//         .Integer("ODD", &TOddeleni::GetODD, &TOddeleni::SetODD)
//         .String("Poznamka", &TOddeleni::FPoznamka, &TOddeleni::FPoznamka).Stored(false)
//         .Object<TDilecMN>("DilecMN", &TOddeleni::GetDilecMN, nullptr)
//         .Build();
//     return meta;
//   }
//
// A getter is a member function (const or not) taking nothing, a data member, or a callable taking
// the object (C&); a setter is a member function taking the value, a data member, or a callable taking
// the object and the value; nullptr marks a write-only or read-only property. An indexed property:
//   .Integer("ZAST", [](TDrevina& d) { return d.GetI(3); }, [](TDrevina& d, std::int64_t v) { d.SetI(3, v); })
// Nothing registers itself: a metaclass is built on first use and the class registry
// (rovezclasses.h) is filled by explicit registration functions.
//
// Invariants: (1) a metaclass lives until the end of the program; (2) the property list of a class
// begins with the list of its base class, unchanged, so a property index means the same in a class and
// all its descendants; (3) GetClass() of an object answers the metaclass of its dynamic class (checked
// by ClassType() in debug builds).
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sys/text.h"

namespace dozizi::framework {

class TMetaClass;

// Kinds of published property types. The numbers are stored in model files: never renumber.
enum class TTypeKind : int {
  tkUnknown = 0, tkInteger = 1, tkChar = 2, tkEnumeration = 3, tkFloat = 4, tkString = 5, tkSet = 6,
  tkClass = 7, tkMethod = 8, tkWChar = 9, tkLString = 10, tkWString = 11, tkVariant = 12, tkArray = 13,
  tkRecord = 14, tkInterface = 15, tkInt64 = 16, tkDynArray = 17, tkUString = 18, tkClassRef = 19,
  tkPointer = 20, tkProcedure = 21
};

// Ordinal kinds: integer, char, enumeration (Booleans too), set, wide char.
constexpr bool IsOrdinalKind(TTypeKind kind) {
  switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
    case TTypeKind::tkWChar:
      return true;
    default:
      return false;
  }
}

// The kinds' names, "tkUnknown" … "tkProcedure", indexed by their numbers.
const std::vector<std::string>& TypeKindNames();
// The name of a kind number; "tkUnknown" for a number that is no kind.
const std::string& TypeKindName(int kind);

// Root of every object with published properties (elements and a few helper objects).
class TPersistent {
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;
  virtual ~TPersistent();

  static const TMetaClass& ClassInfo();
  // The metaclass of the object's dynamic class; every class overrides it through DOZIZI_CLASS.
  virtual const TMetaClass& GetClass() const { return ClassInfo(); }
  // GetClass(), with a debug check that the dynamic class declared itself.
  const TMetaClass& ClassType() const;
  const std::string& ClassName() const;
  bool InheritsFrom(const TMetaClass& cls) const;

 private:
  friend class THandleRegistry;
  bool FHasHandle = false;   // a handle was given out (propaccess.h); removed when destroyed
};

// Declares the class reference of a TPersistent descendant. Put it first in the class body; it leaves
// the access at private. The .cpp defines ClassInfo() with a TClassBuilder.
#define DOZIZI_CLASS(ClassName_, Base_)                                                   \
 public:                                                                                  \
  using inherited = Base_;                                                                \
  static const ::dozizi::framework::TMetaClass& ClassInfo();                              \
  const ::dozizi::framework::TMetaClass& GetClass() const override { return ClassInfo(); } \
                                                                                          \
 private:

// The stored specifier of a property: never, always, or asked of the instance.
enum class TStoredRule { Never, Always, Instance };

// Value of a property read or written generically (by kind), as the element copy and the model file
// use it. Only the member of the property's kind is meaningful.
struct TPropValue {
  std::int64_t Ord = 0;          // integer, char, enumeration, set, wide char, Int64
  double Float = 0.0;            // float
  std::string Str;               // strings
  TPersistent* Obj = nullptr;    // class-typed: the referenced object (not owned)
  std::any Method;               // method: whatever the property's callable type is
};

// One published property.
class TPropInfo {
 public:
  std::string Name;
  TTypeKind Kind = TTypeKind::tkUnknown;
  std::string TypeName;                     // "Integer", "Byte", "Boolean", "Double", "string", a class name...
  const TMetaClass* PropClass = nullptr;    // declared class of a class-typed property
  std::vector<std::string> EnumNames;       // identifiers of an enumeration, by ordinal
  std::int64_t MinValue = 0, MaxValue = 0;  // range of an ordinal type (Byte: 0..255)
  TStoredRule Stored = TStoredRule::Always;
  // Class-typed: the object refers to its value by handle and never owns it, so a model-file reader
  // frees an element it made only for this property (rudloader.h note 4).
  bool RefersOnly = false;
  int Index = -1;                           // the property index in its class

  std::function<bool(TPersistent&)> StoredIf;   // TStoredRule::Instance
  std::function<std::int64_t(TPersistent&)> GetOrd;
  std::function<void(TPersistent&, std::int64_t)> SetOrd;
  std::function<double(TPersistent&)> GetFloat;
  std::function<void(TPersistent&, double)> SetFloat;
  std::function<std::string(TPersistent&)> GetStr;
  std::function<void(TPersistent&, const std::string&)> SetStr;
  std::function<TPersistent*(TPersistent&)> GetObj;
  std::function<void(TPersistent&, TPersistent*)> SetObj;
  std::function<std::any(TPersistent&)> GetMethod;
  std::function<void(TPersistent&, const std::any&)> SetMethod;

  // Asked for every value a store reads or writes: kept here so that the check costs no call.
  bool HasGetter() const {
    switch (Kind) {
      case TTypeKind::tkFloat: return static_cast<bool>(GetFloat);
      case TTypeKind::tkString:
      case TTypeKind::tkLString:
      case TTypeKind::tkWString:
      case TTypeKind::tkUString: return static_cast<bool>(GetStr);
      case TTypeKind::tkClass: return static_cast<bool>(GetObj);
      case TTypeKind::tkMethod: return static_cast<bool>(GetMethod);
      default: return static_cast<bool>(GetOrd);
    }
  }
  bool HasSetter() const {
    switch (Kind) {
      case TTypeKind::tkFloat: return static_cast<bool>(SetFloat);
      case TTypeKind::tkString:
      case TTypeKind::tkLString:
      case TTypeKind::tkWString:
      case TTypeKind::tkUString: return static_cast<bool>(SetStr);
      case TTypeKind::tkClass: return static_cast<bool>(SetObj);
      case TTypeKind::tkMethod: return static_cast<bool>(SetMethod);
      default: return static_cast<bool>(SetOrd);
    }
  }
  // Evaluates the stored specifier on obj (Instance rule: asks the object).
  bool IsStoredOn(TPersistent& obj) const;
  // Reads and writes the value by kind; kinds without a value slot read an empty value and ignore
  // writes. A missing getter or setter does the same.
  TPropValue Read(TPersistent& obj) const;
  void Write(TPersistent& obj, const TPropValue& value) const;
};

// A class reference.
class TMetaClass {
 public:
  TMetaClass(TMetaClass&&) = default;
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  const std::string& ClassName() const { return FName; }
  const TMetaClass* ClassParent() const { return FParent; }
  // The name of the source module that declares the class ("framework", "model", ...).
  const std::string& UnitName() const { return FUnitName; }
  std::size_t InstanceSize() const { return FInstanceSize; }
  const std::type_info& TypeId() const { return *FTypeId; }

  // True when this class is cls or descends from it (asked for every element a set takes).
  bool InheritsFrom(const TMetaClass& cls) const {
    for (const TMetaClass* c = this; c; c = c->FParent) {
      if (c == &cls) return true;
    }
    return false;
  }
  bool InheritsFrom(const TMetaClass* cls) const { return cls && InheritsFrom(*cls); }

  // True for classes that can make instances (not abstract).
  bool CanCreate() const { return FCreate != nullptr; }
  // A new instance made by the class's normal constructor; the caller owns it. Throws
  // std::logic_error for an abstract class.
  TPersistent* Create() const;

  // Published properties in index order, inherited ones first.
  const std::vector<const TPropInfo*>& Properties() const { return FProps; }
  int PropCount() const { return static_cast<int>(FProps.size()); }
  // Index of the property named name, ignoring the case of a–z only; −1 when none.
  int PropertyIndex(std::string_view name) const;
  const TPropInfo* FindProperty(std::string_view name) const;

 private:
  template <class C> friend class TClassBuilder;
  TMetaClass() = default;

  std::string FName;
  std::string FUnitName;
  const TMetaClass* FParent = nullptr;
  std::size_t FInstanceSize = 0;
  const std::type_info* FTypeId = nullptr;
  TPersistent* (*FCreate)() = nullptr;   // nil for an abstract class
  std::vector<std::unique_ptr<TPropInfo>> FOwnProps;
  std::vector<const TPropInfo*> FProps;
  // Index of the first property of each name, a–z upper-cased (built by Build; classes with many
  // properties are read and written by name in every store pass).
  std::unordered_map<std::string, int, sys::AsciiCaseHash, sys::AsciiCaseEqual> FPodleJmena;   // ASCII case folded
  void Zaindexuj();
};

inline bool TPersistent::InheritsFrom(const TMetaClass& cls) const { return GetClass().InheritsFrom(cls); }

namespace detail {

template <class C, class G>
decltype(auto) InvokeGet(G get, TPersistent& obj) {
  C& self = static_cast<C&>(obj);
  if constexpr (std::is_member_object_pointer_v<G>) {
    return (self.*get);
  } else if constexpr (std::is_member_function_pointer_v<G>) {
    return (self.*get)();
  } else {
    return get(self);   // a callable taking the object (indexed properties and the like)
  }
}

template <class C, class S, class V>
void InvokeSet(S set, TPersistent& obj, V&& value) {
  C& self = static_cast<C&>(obj);
  if constexpr (std::is_member_object_pointer_v<S>) {
    self.*set = std::forward<V>(value);
  } else if constexpr (std::is_member_function_pointer_v<S>) {
    (self.*set)(std::forward<V>(value));
  } else {
    set(self, std::forward<V>(value));
  }
}

template <class T>
constexpr bool IsNull = std::is_same_v<std::decay_t<T>, std::nullptr_t>;

}  // namespace detail

// Builds the metaclass of class C (whose DOZIZI_CLASS names its base as `inherited`). Properties are
// added in declaration order; Stored(...) and StoredIf(...) apply to the property added last.
template <class C>
class TClassBuilder {
 public:
  TClassBuilder(std::string name, std::string unitName) {
    FMeta.FName = std::move(name);
    FMeta.FUnitName = std::move(unitName);
    if constexpr (!std::is_same_v<C, TPersistent>) {
      const TMetaClass& parent = C::inherited::ClassInfo();
      FMeta.FParent = &parent;
      FMeta.FProps = parent.FProps;
    }
    FMeta.FInstanceSize = sizeof(C);
    FMeta.FTypeId = &typeid(C);
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
      FMeta.FCreate = []() -> TPersistent* { return new C(); };
    }
  }

  // Signed 32-bit integer (kind 1).
  template <class G, class S>
  TClassBuilder& Integer(std::string name, G get, S set) {
    return Ordinal(std::move(name), TTypeKind::tkInteger, "Integer", INT32_MIN, INT32_MAX, get, set);
  }
  // Byte 0…255 (kind 1, type name "Byte"); a value written is cut to its low 8 bits.
  template <class G, class S>
  TClassBuilder& Byte(std::string name, G get, S set) {
    return Ordinal(std::move(name), TTypeKind::tkInteger, "Byte", 0, 255, get, set);
  }
  // Boolean (kind 3, identifiers "False", "True").
  template <class G, class S>
  TClassBuilder& Boolean(std::string name, G get, S set) {
    Ordinal(std::move(name), TTypeKind::tkEnumeration, "Boolean", 0, 1, get, set);
    Last().EnumNames = {"False", "True"};
    return *this;
  }
  // Enumeration of type E with its identifiers by ordinal (kind 3). A word that is not one of the
  // identifiers sets −1, so a writable enumeration must hold −1: a signed fixed underlying type.
  template <class G, class S>
  TClassBuilder& Enum(std::string name, std::string typeName, std::vector<std::string> identifiers,
                      G get, S set) {
    static_assert(HoldsMinusOne<typename SetterArg<S>::Type>,
                  "a writable enumeration needs a fixed signed underlying type (enum E : int)");
    const auto max = static_cast<std::int64_t>(identifiers.size()) - 1;
    Ordinal(std::move(name), TTypeKind::tkEnumeration, std::move(typeName), 0, max, get, set);
    Last().EnumNames = std::move(identifiers);
    return *this;
  }
  // Set as a bit pattern, member n ↦ bit n (kind 6).
  template <class G, class S>
  TClassBuilder& Set(std::string name, std::string typeName, G get, S set) {
    return Ordinal(std::move(name), TTypeKind::tkSet, std::move(typeName), 0, UINT32_MAX, get, set);
  }
  // 16-bit character (kind 9), its code as value.
  template <class G, class S>
  TClassBuilder& WideChar(std::string name, G get, S set) {
    return Ordinal(std::move(name), TTypeKind::tkWChar, "Char", 0, 0xFFFF, get, set);
  }
  // Double-precision float (kind 4).
  template <class G, class S>
  TClassBuilder& Float(std::string name, G get, S set, std::string typeName = "Double") {
    TPropInfo& p = Add(std::move(name), TTypeKind::tkFloat, std::move(typeName));
    if constexpr (!detail::IsNull<G>) {
      p.GetFloat = [get](TPersistent& o) { return static_cast<double>(detail::InvokeGet<C>(get, o)); };
    }
    if constexpr (!detail::IsNull<S>) {
      p.SetFloat = [set](TPersistent& o, double v) { detail::InvokeSet<C>(set, o, v); };
    }
    return *this;
  }
  // Unicode string (kind 18).
  template <class G, class S>
  TClassBuilder& String(std::string name, G get, S set) {
    TPropInfo& p = Add(std::move(name), TTypeKind::tkUString, "string");
    if constexpr (!detail::IsNull<G>) {
      p.GetStr = [get](TPersistent& o) { return std::string(detail::InvokeGet<C>(get, o)); };
    }
    if constexpr (!detail::IsNull<S>) {
      p.SetStr = [set](TPersistent& o, const std::string& v) { detail::InvokeSet<C>(set, o, v); };
    }
    return *this;
  }
  // Class-typed (kind 7): a reference to an object of class T (or a descendant). The getter answers a
  // T* (or anything convertible to TPersistent*); the setter takes a T*. A value written that is not
  // of class T is written as nullptr.
  template <class T, class G, class S>
  TClassBuilder& Object(std::string name, G get, S set) {
    TPropInfo& p = Add(std::move(name), TTypeKind::tkClass, T::ClassInfo().ClassName());
    p.PropClass = &T::ClassInfo();
    if constexpr (!detail::IsNull<G>) {
      p.GetObj = [get](TPersistent& o) -> TPersistent* { return detail::InvokeGet<C>(get, o); };
    }
    if constexpr (!detail::IsNull<S>) {
      p.SetObj = [set](TPersistent& o, TPersistent* v) {
        T* typed = (v && v->InheritsFrom(T::ClassInfo())) ? static_cast<T*>(v) : nullptr;
        detail::InvokeSet<C>(set, o, typed);
      };
    }
    return *this;
  }
  // Method (kind 8): an event handler of callable type F (for instance std::function<void(TElement*)>).
  // Methods never travel as text; they are copied as values by the element copy.
  template <class F, class G, class S>
  TClassBuilder& Method(std::string name, std::string typeName, G get, S set) {
    TPropInfo& p = Add(std::move(name), TTypeKind::tkMethod, std::move(typeName));
    if constexpr (!detail::IsNull<G>) {
      p.GetMethod = [get](TPersistent& o) { return std::any(F(detail::InvokeGet<C>(get, o))); };
    }
    if constexpr (!detail::IsNull<S>) {
      p.SetMethod = [set](TPersistent& o, const std::any& v) {
        const F* f = std::any_cast<F>(&v);
        detail::InvokeSet<C>(set, o, f ? *f : F{});
      };
    }
    return *this;
  }

  // A property made ready elsewhere, its accessors already taking the object as TPersistent (classes
  // that share one way of registering their properties build them once, not once per class).
  TClassBuilder& Property(TPropInfo property) {
    TPropInfo& p = Add(property.Name, property.Kind, property.TypeName);
    const int index = p.Index;
    p = std::move(property);
    p.Index = index;
    return *this;
  }

  // Stored specifier of the property added last: the constant never (false) or always (true).
  TClassBuilder& Stored(bool always) {
    Last().Stored = always ? TStoredRule::Always : TStoredRule::Never;
    Last().StoredIf = nullptr;
    return *this;
  }
  // The class-typed property added last only refers to its value, by handle (TPropInfo::RefersOnly).
  TClassBuilder& RefersOnly() {
    Last().RefersOnly = true;
    return *this;
  }
  // Stored specifier asked of each instance (a member function answering bool).
  template <class P>
  TClassBuilder& StoredIf(P pred) {
    Last().Stored = TStoredRule::Instance;
    Last().StoredIf = [pred](TPersistent& o) { return static_cast<bool>(detail::InvokeGet<C>(pred, o)); };
    return *this;
  }

  TMetaClass Build() {
    FMeta.Zaindexuj();
    return std::move(FMeta);
  }

 private:
  TPropInfo& Add(std::string name, TTypeKind kind, std::string typeName) {
    auto p = std::make_unique<TPropInfo>();
    p->Name = std::move(name);
    p->Kind = kind;
    p->TypeName = std::move(typeName);
    p->Index = static_cast<int>(FMeta.FProps.size());
    FMeta.FProps.push_back(p.get());
    FMeta.FOwnProps.push_back(std::move(p));
    return *FMeta.FOwnProps.back();
  }
  TPropInfo& Last() {
    if (FMeta.FOwnProps.empty()) throw std::logic_error("TClassBuilder: no property to qualify");
    return *FMeta.FOwnProps.back();
  }

  template <class G, class S>
  TClassBuilder& Ordinal(std::string name, TTypeKind kind, std::string typeName, std::int64_t min,
                         std::int64_t max, G get, S set) {
    TPropInfo& p = Add(std::move(name), kind, std::move(typeName));
    p.MinValue = min;
    p.MaxValue = max;
    if constexpr (!detail::IsNull<G>) {
      p.GetOrd = [get](TPersistent& o) {
        return static_cast<std::int64_t>(detail::InvokeGet<C>(get, o));
      };
    }
    if constexpr (!detail::IsNull<S>) {
      p.SetOrd = [set, min, max](TPersistent& o, std::int64_t v) {
        if (min == 0 && max == 255) v &= 0xFF;   // a byte keeps its low 8 bits
        detail::InvokeSet<C>(set, o, SetterArg<S>::Convert(v));
      };
    }
    return *this;
  }

  // The value type a setter takes, to convert an ordinal without narrowing warnings.
  // Callables (lambdas) get the value as a 64-bit integer and convert it themselves.
  template <class S> struct SetterArg {
    using Type = std::int64_t;
    static std::int64_t Convert(std::int64_t v) { return v; }
  };
  template <class R, class Cls, class A> struct SetterArg<R (Cls::*)(A)> {
    using Type = std::decay_t<A>;
    static std::decay_t<A> Convert(std::int64_t v) { return static_cast<std::decay_t<A>>(v); }
  };
  template <class R, class Cls, class A> struct SetterArg<R (Cls::*)(A) noexcept> {
    using Type = std::decay_t<A>;
    static std::decay_t<A> Convert(std::int64_t v) { return static_cast<std::decay_t<A>>(v); }
  };
  template <class T, class Cls> struct SetterArg<T Cls::*> {
    using Type = T;
    static T Convert(std::int64_t v) { return static_cast<T>(v); }
  };
  // −1 is a value of T: a signed integer, or an enumeration with a fixed signed underlying type (only
  // those can be list-initialised from a signed byte without a cast).
  template <class T>
  static constexpr bool HoldsMinusOne =
      std::is_enum_v<T> ? requires(std::int8_t v) { T{v}; } : std::is_signed_v<T>;

  TMetaClass FMeta;
};

}  // namespace dozizi::framework
