// propoperator.cpp — property reads along paths and class tests of expressions.
#include "framework/propoperator.h"

#include <cmath>
#include <limits>

#include "framework/element.h"
#include "framework/entity.h"
#include "framework/propaccess.h"
#include "framework/textroutines.h"
#include "framework/typeelement.h"
#include "framework/world.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {

using K = TValueKind;

// Nil stays nil, and an object that is no element becomes nil too, so callers need a single test.
TElement* AsElement(TPersistent* p) { return dynamic_cast<TElement*>(p); }

// Parameter 0 of the table as an element; std::out_of_range when it was never stored.
TElement* ParamElement(const TEvalContext& ctx, int index) { return ctx.Params.GetItem(index); }

// The test starts with the class itself and climbs to the root, so a class counts as its own
// ancestor. A nil class gives false.
bool ClassOrAncestorNamed(const TMetaClass* cls, const std::string& name) {
  for (; cls != nullptr; cls = cls->ClassParent()) {
    if (sys::SameTextAscii(cls->ClassName(), name)) return true;
  }
  return false;
}

// Removes spaces only, not tabs; text made of spaces alone becomes empty.
std::string TrimBlanksOf(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

TElement* FindScriptVariable(TEntity* localVars, TEntity* vars, const std::string& name) {
  if (localVars != nullptr) {
    if (TElement* v = localVars->FindElementName(name)) return v;
  }
  if (vars != nullptr) return vars->FindElementName(name);
  return nullptr;
}

TExprValue VariableValue(TElement* variable) {
  auto* typed = dynamic_cast<TTypeElement*>(variable);
  // A nil variable fails the cast as well and reads as a nil reference.
  if (typed == nullptr) return TExprValue::Pointer(variable);
  switch (typed->GetTyp()) {
    case TType::_Boolean: return TExprValue::Bool(typed->GetAsBoolean());
    case TType::_Char: return TExprValue::Char(typed->GetAsChar());
    case TType::_Byte: return TExprValue::Byte(typed->GetAsByte());
    case TType::_Float: return TExprValue::Float(typed->GetAsFloat());
    case TType::_String: return TExprValue::Str(typed->GetAsString());
    case TType::_Integer: return TExprValue::Int(typed->GetAsInteger());
    case TType::_Pointer: return TExprValue::Pointer(typed->GetAsPointer());
    default: return TExprValue::Other();
  }
}

TTypeElement* NewValueElement(const TExprValue& v) {
  switch (v.Kind()) {
    case K::Boolean: return TBooleanElement::CreateValue(v.AsBool());
    case K::Char: return TCharElement::CreateValue(static_cast<char16_t>(v.AsChar()));
    case K::Byte: return TByteElement::CreateValue(static_cast<std::uint8_t>(v.AsInt()));
    case K::Float: return TFloatElement::CreateValue(v.AsFloat());
    case K::String: return TStringElement::CreateValue(v.AsString());
    case K::Integer: return TIntegerElement::CreateValue(v.AsInt());
    case K::Pointer: return TPointerElement::CreateValue(AsElement(v.AsPointer()));
    default: return nullptr;
  }
}

// ---- TPropExistsOperator ----

void TPropExistsOperator::Set_SimpleMode(bool mode, TElement* element, std::string name) {
  FSimpleMode = mode;
  FaElement = element;
  FaPropName = std::move(name);
}

// A missing operand, element or name type gives no result, which is different from false. Simple
// mode uses only the stored element and name and leaves ctx alone.
TExprValue TPropExistsOperator::Eval(TEvalContext& ctx) const {
  if (FSimpleMode) {
    if (FaElement == nullptr || FaPropName.empty()) return {};
    return TExprValue::Bool(FaElement->GetClass().FindProperty(FaPropName) != nullptr);
  }
  const TExprValue name = EvalFirst(ctx);
  if (name.Kind() != K::String) return {};
  // Answered before the parameter is fetched, so an empty name is false even when parameter 0 is
  // nil.
  if (name.AsString().empty()) return TExprValue::Bool(false);
  TElement* element = ParamElement(ctx, FParamsIndex);
  if (element == nullptr) return {};
  return TExprValue::Bool(element->GetClass().FindProperty(name.AsString()) != nullptr);
}

// ---- TReadPropOperator ----

TReadPropOperator::TReadPropOperator(std::string comparedName) { SetComparedName(std::move(comparedName)); }

void TReadPropOperator::SetComparedName(std::string name) {
  FComparedName = std::move(name);
  FIsPath = FComparedName.find_first_of(".\\") != std::string::npos;
  // The cache is keyed by class alone, so a new name must empty it; otherwise an element of the
  // same class would still be read through the old property. Nil matches no class, which forces a
  // fresh look-up in Eval.
  FCachedClass = nullptr;
  FCachedProp = nullptr;
}

// Each round takes one segment and steps to the element it names; the last segment becomes name
// without being looked up. In "WORLD.Stand.Area" the first round gives World(), the second looks
// for "Stand" there, and the third returns with name "Area". When a step finds nothing, the loop
// ends with element nil and name still empty.
void TReadPropOperator::FindElementAndProperty(const std::string& path, TElement*& element,
                                               std::string& name) const {
  name.clear();
  bool first = true;
  std::size_t start = 0;
  while (element != nullptr) {
    const std::size_t sep = path.find_first_of(".\\", start);
    // Without a further separator the length is larger than what is left, and substr cuts it to
    // the rest of the path. A path ending in a separator gives an empty last segment.
    const std::string segment = TrimBlanksOf(std::string_view(path).substr(start, sep - start));
    if (sep == std::string::npos) {
      name = segment;
      return;
    }
    start = sep + 1;
    // A backslash drops the segment before it and stays on the same element: "X\Area" reads Area
    // of the starting element. What follows is no longer first, so WORLD and script variables are
    // not recognised there.
    if (path[sep] == '\\') {
      first = false;
      continue;
    }
    TElement* next = nullptr;
    bool resolved = false;
    // WORLD and script variables are tried for the first segment only and come before the
    // element's own members, so a variable hides a property of the same name.
    if (first && sys::SameTextAscii(segment, "WORLD")) {
      next = World();
      resolved = true;
    }
    if (!resolved && first) {
      TElement* variable = FLocalVars ? FLocalVars->FindElementName(segment) : nullptr;
      if (variable == nullptr && FVars != nullptr && FVars->GetCount() > 0) variable = FVars->FindElementName(segment);
      if (variable != nullptr) {
        auto* pointer = dynamic_cast<TPointerElement*>(variable);
        // A pointer variable steps on to its target. It counts as resolved even when the target is
        // nil, so the path ends there instead of trying a property of that name.
        next = pointer ? pointer->GetAsPointer() : variable;
        resolved = true;
      }
    }
    if (!resolved) {
      // Three sources in order, each used only when the one before gave no element: a class-typed
      // property, a handle in the property's text, then a child element of that name.
      next = AsElement(GetPropObjectByName(element, segment));
      if (next == nullptr) {
        // A handle in the property's text; a number that names no live object gives nothing.
        const auto handle = sys::ParseInteger(element->GetPropertyStringByName(segment));
        // Zero stands for nil, so only positive numbers are looked up.
        if (handle && *handle > 0) next = AsElement(HandleObject(*handle));
      }
      if (next == nullptr) {
        if (auto* entity = dynamic_cast<TEntity*>(element)) next = entity->FindElementName(segment);
      }
    }
    element = next;
    first = false;
  }
}

TExprValue TReadPropOperator::ReadPublished(TElement& element, const TPropInfo& prop) const {
  switch (prop.Kind) {
    case TTypeKind::tkInteger: {
      if (!prop.GetOrd) return {};
      const auto v = static_cast<std::int32_t>(prop.GetOrd(element));
      // Byte shares its kind with the wider integers; only the type name tells them apart.
      if (prop.TypeName == "Byte") return TExprValue::Byte(static_cast<std::uint8_t>(v));
      return TExprValue::Int(v);
    }
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar: {
      if (!prop.GetOrd) return {};
      std::string s;
      sys::Utf8Append(s, static_cast<char32_t>(prop.GetOrd(element)));
      return TExprValue::Str(std::move(s));
    }
    case TTypeKind::tkEnumeration:
      // Enumerations other than Boolean give no result; they do not fall back to ReadByText.
      if (!prop.GetOrd || prop.TypeName != "Boolean") return {};
      return TExprValue::Bool(prop.GetOrd(element) != 0);
    case TTypeKind::tkFloat:
      if (!prop.GetFloat) return {};
      return TExprValue::Float(prop.GetFloat(element));
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkUString:
      if (!prop.GetStr) return {};
      return TExprValue::Str(prop.GetStr(element));
    case TTypeKind::tkClass:
      if (!prop.GetObj) return {};
      return TExprValue::Pointer(prop.GetObj(element));
    default: return {};
  }
}

TExprValue TReadPropOperator::ReadByText(TElement& element, const std::string& name) const {
  std::string text = element.GetPropertyStringByName(name);
  // Covers names that no property answers to: they read as an empty string, not as a missing
  // result.
  if (text.empty()) return TExprValue::Str({});
  if (IsFloatString(text)) {
    const double v = StrToFloatAnySep(text);
    const double whole = std::nearbyint(v);
    // The range is checked before the cast, which would be undefined outside 32 bits. "12" gives
    // the integer 12, "3000000000" is whole but too large and stays a float, and 12.5 stays a
    // float because rounding changes it.
    if (v == whole && whole >= std::numeric_limits<std::int32_t>::min() &&
        whole <= std::numeric_limits<std::int32_t>::max()) {
      return TExprValue::Int(static_cast<std::int32_t>(whole));
    }
    return TExprValue::Float(v);
  }
  return TExprValue::Str(std::move(text));
}

TExprValue TReadPropOperator::Eval(TEvalContext& ctx) const {
  TElement* element = ParamElement(ctx, FParamsIndex);
  if (element == nullptr) return {};
  // A path is walked anew at each evaluation, because variables and references may lead to another
  // element; only plain names use the cache.
  if (FIsPath) {
    std::string name;
    FindElementAndProperty(FComparedName, element, name);
    if (element == nullptr) return {};
    if (!name.empty()) {
      if (const TPropInfo* prop = element->GetClass().FindProperty(name)) return ReadPublished(*element, *prop);
    }
    return ReadByText(*element, name);
  }
  const TMetaClass* cls = &element->GetClass();
  // A class without the property is remembered too, with a nil FCachedProp, so later elements of
  // that class go straight to ReadByText.
  if (cls != FCachedClass) {
    FCachedProp = FComparedName.empty() ? nullptr : cls->FindProperty(FComparedName);
    FCachedClass = cls;
  }
  if (FCachedProp != nullptr) return ReadPublished(*element, *FCachedProp);
  return ReadByText(*element, FComparedName);
}

// ---- class tests ----

TExprValue TClassIsOperator::Eval(TEvalContext& ctx) const {
  const TExprValue name = EvalFirst(ctx);
  if (name.Kind() != K::String) return {};
  TElement* element = ParamElement(ctx, FParamsIndex);
  if (element == nullptr) return {};
  // Compares the element's own class only; a descendant of the named class answers false, unlike
  // in TIsAncestorOperator.
  return TExprValue::Bool(sys::SameTextAscii(element->GetClass().ClassName(), name.AsString()));
}

TExprValue TIsAncestorOperator::Eval(TEvalContext& ctx) const {
  const TExprValue name = EvalFirst(ctx);
  if (name.Kind() != K::String) return {};
  TElement* element = ParamElement(ctx, FParamsIndex);
  if (element == nullptr) return {};
  return TExprValue::Bool(ClassOrAncestorNamed(&element->GetClass(), name.AsString()));
}

TExprValue TIsOperator::Eval(TEvalContext& ctx) const {
  const TExprValue value = EvalFirst(ctx);
  // A nil reference or a value that is no reference gives no result rather than false, and the
  // name operand is then not evaluated.
  if (value.Kind() != K::Pointer || value.AsPointer() == nullptr) return {};
  const TExprValue name = EvalSecond(ctx);
  if (name.Kind() != K::String) return {};
  return TExprValue::Bool(ClassOrAncestorNamed(&value.AsPointer()->GetClass(), name.AsString()));
}

// ---- variables ----

TExprValue TVariableOperator::Eval(TEvalContext&) const { return VariableValue(FVariable); }

TKindSet TVariableOperator::GetTypeInfo() const {
  // The kind comes from the value held at this moment, so the answer can change when the variable
  // does. With no value the set is empty.
  const TExprValue v = VariableValue(FVariable);
  return v.Exists() ? KindBit(v.Kind()) : 0;
}

}  // namespace dozizi::framework
