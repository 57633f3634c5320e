// operator.h — operator trees of the expression language and the operators that work on values.
//
// A parsed expression (expressioncreator.h) is a tree of TOperator nodes. A node owns its operand
// nodes; every node of one tree reads the same parameter table, whose entry 0 is the element the
// expression is evaluated on. Evaluating a node runs its operands and combines their results into a
// TExprValue; a result of the "nothing" kind is "no result" and travels up to the root, where a
// condition reads it as false.
//
// Design notes. Conditions run for every stand of a forest unit, so evaluation allocates nothing of
// its own: results are small values returned by value, the parameter table is a plain vector owned by
// the tree's holder, and nodes keep no per-evaluation state (a tree may be evaluated again from inside
// an evaluation). Property nodes cache the last class they looked a property up in (propoperator.h).
//
// Invariants: (1) a node never holds an operand it does not own; (2) Eval never changes the tree;
// (3) operand kinds an operator does not accept give no result, never an exception; only arithmetic
// without a finite result (EMathError) and a parameter that was never stored (std::out_of_range) raise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/exprvalue.h"

namespace dozizi::framework {

class TElement;

// The parameter table shared by all nodes of a tree: plain references, not owned.
class TShortList {
 public:
  // Entry index; EListError ("List index out of bounds (n)") for an entry never stored.
  TElement* GetItem(int index) const;
  // Stores element at index; a shorter list is first filled up with element itself.
  void SetItem(int index, TElement* element);
  int Count() const { return static_cast<int>(FList.size()); }

 private:
  std::vector<TElement*> FList;
};

// Evaluation state handed down the tree: the parameter table.
struct TEvalContext {
  TShortList& Params;
};

class TOperator {
 public:
  TOperator() = default;
  TOperator(const TOperator&) = delete;
  TOperator& operator=(const TOperator&) = delete;
  virtual ~TOperator();

  // The class name of the node ("TPlusOperator").
  virtual const char* ClassName() const = 0;
  // Runs the node on the table of ctx. See the invariants above for what raises.
  virtual TExprValue Eval(TEvalContext& ctx) const = 0;
  // The kinds the node can produce (static type rule); 0 when its operands cannot fit it.
  virtual TKindSet GetTypeInfo() const = 0;
  // True when the node can produce some kind at all.
  bool TypeCheck() const { return GetTypeInfo() != 0; }

  TOperator* FirstOperator() const { return FFirst.get(); }
  TOperator* SecondOperator() const { return FSecond.get(); }
  // Replace an operand; the previous one is freed. Nodes without that operand ignore it.
  virtual void SetFirstOperator(std::unique_ptr<TOperator> op);
  virtual void SetSecondOperator(std::unique_ptr<TOperator> op);

  // The table entry read by nodes that read a parameter; always 0 for parsed trees.
  int ParamsIndex() const { return FParamsIndex; }
  void SetParamsIndex(int index) { FParamsIndex = index; }

  // The tree as text, for tests and diagnostics: "TPlusOperator(A,i:1)".
  virtual std::string Dump() const;

 protected:
  std::unique_ptr<TOperator> FFirst;
  std::unique_ptr<TOperator> FSecond;
  int FParamsIndex = 0;
};

// Node classes by number of operands (they hold the operands of TOperator).
class TNoPtrOperator : public TOperator {
 public:
  void SetFirstOperator(std::unique_ptr<TOperator>) override {}
  void SetSecondOperator(std::unique_ptr<TOperator>) override {}
};

class TOnePtrOperator : public TOperator {
 public:
  void SetSecondOperator(std::unique_ptr<TOperator>) override {}

 protected:
  TExprValue EvalFirst(TEvalContext& ctx) const { return FFirst ? FFirst->Eval(ctx) : TExprValue(); }
  TKindSet FirstTypes() const { return FFirst ? FFirst->GetTypeInfo() : 0; }
};

class TTwoPtrOperator : public TOnePtrOperator {
 public:
  void SetSecondOperator(std::unique_ptr<TOperator> op) override { FSecond = std::move(op); }

 protected:
  TExprValue EvalSecond(TEvalContext& ctx) const { return FSecond ? FSecond->Eval(ctx) : TExprValue(); }
  TKindSet SecondTypes() const { return FSecond ? FSecond->GetTypeInfo() : 0; }
};

// A constant: a number, a string, NIL.
class TConstOperator : public TNoPtrOperator {
 public:
  explicit TConstOperator(TExprValue constant);
  const char* ClassName() const override { return "TConstOperator"; }
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override;
  std::string Dump() const override;
  const TExprValue& Constant() const { return FConst; }

 private:
  TExprValue FConst;
};

// The root of a condition: IsTrue answers whether the operand gives the Boolean true.
class TCondition : public TOnePtrOperator {
 public:
  const char* ClassName() const override { return "TCondition"; }
  // The Boolean IsTrue on the tree's own table.
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override { return KindBit(TValueKind::Boolean); }

  // The element the condition is evaluated on is parameter 0. The element is not owned.
  void SetParamItem(int index, TElement* element) { FParams.SetItem(index, element); }
  TElement* GetParamItem(int index) const { return FParams.GetItem(index); }
  TShortList& ParamsTable() { return FParams; }

  // True only when the operand exists and gives a Boolean holding true. Raises what evaluation raises.
  bool IsTrue();
  // The operand's value (no result without an operand).
  TExprValue Evaluate();

 private:
  TShortList FParams;
};

// ---- unary value operators ----
#define DOZIZI_UNARY_OPERATOR(Name)                                     \
  class Name final : public TOnePtrOperator {                           \
   public:                                                              \
    const char* ClassName() const override { return #Name; }            \
    TExprValue Eval(TEvalContext& ctx) const override;                  \
    TKindSet GetTypeInfo() const override;                              \
  };
DOZIZI_UNARY_OPERATOR(TAbsValOperator)
DOZIZI_UNARY_OPERATOR(TRoundOperator)
DOZIZI_UNARY_OPERATOR(TTruncOperator)
DOZIZI_UNARY_OPERATOR(TCosOperator)
DOZIZI_UNARY_OPERATOR(TSinOperator)
DOZIZI_UNARY_OPERATOR(TArcTanOperator)
DOZIZI_UNARY_OPERATOR(TExpOperator)
DOZIZI_UNARY_OPERATOR(TFracOperator)
DOZIZI_UNARY_OPERATOR(TSqrOperator)
DOZIZI_UNARY_OPERATOR(TLnOperator)
DOZIZI_UNARY_OPERATOR(TSqrtOperator)
DOZIZI_UNARY_OPERATOR(TOddOperator)
DOZIZI_UNARY_OPERATOR(TUnMinusOperator)
DOZIZI_UNARY_OPERATOR(TNotOperator)
DOZIZI_UNARY_OPERATOR(TNaBooleanOperator)
DOZIZI_UNARY_OPERATOR(TNaCharOperator)
DOZIZI_UNARY_OPERATOR(TNaByteOperator)
DOZIZI_UNARY_OPERATOR(TNaIntegerOperator)
DOZIZI_UNARY_OPERATOR(TNaFloatOperator)
DOZIZI_UNARY_OPERATOR(TNaStringOperator)
#undef DOZIZI_UNARY_OPERATOR

// ---- binary value operators ----
#define DOZIZI_BINARY_OPERATOR(Name, Base)                              \
  class Name final : public Base {                                      \
   public:                                                              \
    const char* ClassName() const override { return #Name; }            \
    TExprValue Eval(TEvalContext& ctx) const override;                  \
    TKindSet GetTypeInfo() const override;                              \
  };
DOZIZI_BINARY_OPERATOR(TPlusOperator, TTwoPtrOperator)
DOZIZI_BINARY_OPERATOR(TMinusOperator, TTwoPtrOperator)
DOZIZI_BINARY_OPERATOR(TKratOperator, TTwoPtrOperator)
DOZIZI_BINARY_OPERATOR(TDelenoOperator, TTwoPtrOperator)
DOZIZI_BINARY_OPERATOR(TModOperator, TTwoPtrOperator)
DOZIZI_BINARY_OPERATOR(TDivOperator, TTwoPtrOperator)
DOZIZI_BINARY_OPERATOR(TAndOperator, TTwoPtrOperator)
DOZIZI_BINARY_OPERATOR(TOrOperator, TTwoPtrOperator)
#undef DOZIZI_BINARY_OPERATOR

// Text search without regard to case: FindStatus 0 contains, 1 starts with, 2 ends with.
class TSubstrOperator final : public TTwoPtrOperator {
 public:
  explicit TSubstrOperator(int findStatus = 0) : FFindStatus(findStatus) {}
  const char* ClassName() const override { return "TSubstrOperator"; }
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override { return KindBit(TValueKind::Boolean); }
  std::string Dump() const override;
  int FindStatus() const { return FFindStatus; }
  void SetFindStatus(int status) { FFindStatus = status; }

 private:
  int FFindStatus;
};

// The six comparisons. Numbers compare as floats; "=" holds within 1e-13 and "<>" is exactly its
// negation, so the two never agree.
class TCompareOperator : public TTwoPtrOperator {
 public:
  enum class TRelation { Less, Greater, Equal, LessEqual, GreaterEqual, NotEqual };
  TExprValue Eval(TEvalContext& ctx) const override;
  TKindSet GetTypeInfo() const override;

 protected:
  explicit TCompareOperator(TRelation relation) : FRelation(relation) {}

 private:
  TRelation FRelation;
};

#define DOZIZI_COMPARE_OPERATOR(Name, Relation)                         \
  class Name final : public TCompareOperator {                          \
   public:                                                              \
    Name() : TCompareOperator(TRelation::Relation) {}                   \
    const char* ClassName() const override { return #Name; }            \
  };
DOZIZI_COMPARE_OPERATOR(TMensiOperator, Less)
DOZIZI_COMPARE_OPERATOR(TVetsiOperator, Greater)
DOZIZI_COMPARE_OPERATOR(TRovnoOperator, Equal)
DOZIZI_COMPARE_OPERATOR(TMensiRovnoOperator, LessEqual)
DOZIZI_COMPARE_OPERATOR(TVetsiRovnoOperator, GreaterEqual)
DOZIZI_COMPARE_OPERATOR(TRuzneOperator, NotEqual)
#undef DOZIZI_COMPARE_OPERATOR

// Numbers closer than this are equal for "=" (and so not different for "<>").
constexpr double kEqualTolerance = 1e-13;

}  // namespace dozizi::framework
