// propoperator.h — operator nodes that read the element an expression is evaluated on.
//
// An identifier of an expression becomes a TReadPropOperator: it walks a dotted path from parameter 0
// (WORLD, script variables, class-typed properties, handles, element names) and reads the property
// named by the last segment. A published property is read by its kind (integer, Byte, character,
// Boolean, float, string, object); any other name is asked of the element's GetPropertyStringByName,
// whose text becomes an integer, a float (either decimal separator) or a string. A name nothing knows
// reads as the empty string.
//
// CLASS(name), ANCESTOR(name), EXISTSPROP(name) and "value IS name" test the element's class.
//
// For speed a property node remembers the class and property it found last; a stand of every
// compartment of a forest unit is the same class, so the look-up by name runs once per class.
#pragma once

#include <string>

#include "framework/operator.h"

namespace dozizi::framework {

class TElement;
class TEntity;
class TMetaClass;
class TPropInfo;
class TTypeElement;

// The script variable named name: the element of that name in localVars, else in vars; nil when
// neither holds one (either entity may be nil).
TElement* FindScriptVariable(TEntity* localVars, TEntity* vars, const std::string& name);

// The current value of a script variable as an expression value: a typed value element gives its
// value, a reference element its reference; any other element reads as a reference to itself.
TExprValue VariableValue(TElement* variable);

// A new, unowned value element holding v, for callers that keep results as elements (script values,
// TCondition results); the caller frees it. Nil for no result and for the kind Other; a reference to
// an object that is no element is held as nil.
TTypeElement* NewValueElement(const TExprValue& v);

// Simple mode: whether aElement's class publishes aPropName. Normal mode (EXISTSPROP): whether
// parameter 0's class publishes the name given by the operand.
class TPropExistsOperator final : public TOnePtrOperator {
 public:
  const char* ClassName() const override { return "TPropExistsOperator"; }
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override { return KindBit(TValueKind::Boolean); }

  bool SimpleMode() const { return FSimpleMode; }
  void Set_SimpleMode(bool mode, TElement* element, std::string name);

 private:
  bool FSimpleMode = false;
  std::string FaPropName;
  TElement* FaElement = nullptr;
};

class TReadPropOperator final : public TOnePtrOperator {
 public:
  explicit TReadPropOperator(std::string comparedName = {});
  const char* ClassName() const override { return "TReadPropOperator"; }
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override { return kAllKinds; }
  std::string Dump() const override { return FComparedName; }

  const std::string& ComparedName() const { return FComparedName; }
  void SetComparedName(std::string name);
  TEntity* Vars() const { return FVars; }
  void SetVars(TEntity* vars) { FVars = vars; }
  TEntity* LocalVars() const { return FLocalVars; }
  void SetLocalVars(TEntity* vars) { FLocalVars = vars; }

  // Walks path from element (see the file comment); element becomes the element reached (nil when
  // the path leads nowhere) and name the property to read there (empty then).
  void FindElementAndProperty(const std::string& path, TElement*& element, std::string& name) const;

 private:
  TExprValue ReadPublished(TElement& element, const TPropInfo& prop) const;
  TExprValue ReadByText(TElement& element, const std::string& name) const;

  std::string FComparedName;
  bool FIsPath = false;   // the name holds "." or "\"
  TEntity* FVars = nullptr;
  TEntity* FLocalVars = nullptr;
  // Look-up cache: the last class seen and its property of the (simple) name, nil when it has none.
  mutable const TMetaClass* FCachedClass = nullptr;
  mutable const TPropInfo* FCachedProp = nullptr;
};

// CLASS(name): parameter 0's class is named name (case ignored).
class TClassIsOperator final : public TOnePtrOperator {
 public:
  const char* ClassName() const override { return "TClassIsOperator"; }
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override { return KindBit(TValueKind::Boolean); }
};

// ANCESTOR(name): parameter 0's class or one of its ancestors is named name.
class TIsAncestorOperator final : public TOnePtrOperator {
 public:
  const char* ClassName() const override { return "TIsAncestorOperator"; }
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override { return KindBit(TValueKind::Boolean); }
};

// value IS name: the referenced element's class or an ancestor is named name.
class TIsOperator final : public TTwoPtrOperator {
 public:
  const char* ClassName() const override { return "TIsOperator"; }
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override { return KindBit(TValueKind::Boolean); }
};

// A script variable named in an expression: reads the variable's current value at each evaluation.
// The variable stays its entity's; freeing the tree leaves it alive.
class TVariableOperator final : public TNoPtrOperator {
 public:
  explicit TVariableOperator(TElement* variable) : FVariable(variable) {}
  const char* ClassName() const override { return "TConstOperator"; }
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override;
  std::string Dump() const override { return "var"; }
  TElement* Variable() const { return FVariable; }

 private:
  TElement* FVariable;
};

}  // namespace dozizi::framework
