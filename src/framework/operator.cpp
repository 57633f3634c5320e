// operator.cpp — evaluation and type rules of the value operators.
#include "framework/operator.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "framework/superlist.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {

using K = TValueKind;

// Tests one kind bit. Groups such as kNumericKinds are masks of several bits and are tested with &
// directly.
bool Has(TKindSet set, K k) { return (set & KindBit(k)) != 0; }

// A float result must be finite; otherwise the arithmetic raises as the platform's would.
double Checked(double r) {
  // NaN and infinity get different messages: the cosine of an infinite operand is NaN and reports
  // an invalid operation, while 1e200 squared is infinite and reports overflow.
  if (std::isnan(r)) throw EMathError("Invalid floating point operation");
  if (std::isinf(r)) throw EMathError("Floating point overflow");
  return r;
}

// Keeps the low 32 bits of a 64-bit result, so 2147483647 + 1 becomes -2147483648. Callers widen
// to 64 bits first, because overflow in signed 32-bit arithmetic is undefined behaviour.
std::int32_t Wrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// The integer of a rounded float, as ROUND and TRUNC give it.
std::int32_t WholeOf(double r) { return TruncToInt32(r); }

}  // namespace

// ---- parameter table ----

TElement* TShortList::GetItem(int index) const {
  // An index equal to the size is rejected too, so reading a parameter from an empty table raises
  // instead of giving nil.
  if (index < 0 || index >= static_cast<int>(FList.size())) throw EListError(index);
  return FList[static_cast<std::size_t>(index)];
}

// Growing fills the gap with the same element: on an empty list, SetItem(2, e) leaves three
// entries that all point to e. Elements are not owned, so the caller must keep them alive while
// the tree can be evaluated.
void TShortList::SetItem(int index, TElement* element) {
  if (index < 0) throw EListError(index);
  while (static_cast<int>(FList.size()) < index + 1) FList.push_back(element);
  // Needed when the index already existed, since the loop then does not run and the old entry must
  // be replaced.
  FList[static_cast<std::size_t>(index)] = element;
}

// ---- base ----

TOperator::~TOperator() = default;

// A null op leaves the node without this operand, which EvalFirst reads as no result and
// FirstTypes as an empty set.
void TOperator::SetFirstOperator(std::unique_ptr<TOperator> op) { FFirst = std::move(op); }
void TOperator::SetSecondOperator(std::unique_ptr<TOperator> op) { FSecond = std::move(op); }

// Recurses through the operands. A leaf prints its bare class name, and a node with only a second
// operand keeps the comma, as in "Name(,X)".
std::string TOperator::Dump() const {
  std::string s = ClassName();
  if (!FFirst && !FSecond) return s;
  s += '(';
  if (FFirst) s += FFirst->Dump();
  if (FSecond) s += "," + FSecond->Dump();
  return s + ')';
}

TConstOperator::TConstOperator(TExprValue constant) : FConst(std::move(constant)) {}

TExprValue TConstOperator::Eval(TEvalContext&) const {
  // A string goes out through StrRef on the node's own text, not as a copy of FConst, in line with
  // the rule that evaluation allocates nothing of its own.
  if (FConst.Kind() == K::String) return TExprValue::StrRef(FConst.AsString());
  return FConst;
}

// A constant without a value reports the empty set, so TypeCheck fails for it.
TKindSet TConstOperator::GetTypeInfo() const { return FConst.Exists() ? KindBit(FConst.Kind()) : 0; }

// The prefix keeps kinds apart in the dump: integer 1 prints as "i:1" and float 1 as "f:1". Kinds
// without a case of their own print as "const".
std::string TConstOperator::Dump() const {
  switch (FConst.Kind()) {
    case K::Integer: return "i:" + std::to_string(FConst.AsInt());
    case K::Float: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "f:%.15g", FConst.AsFloat());
      return buf;
    }
    case K::String: return "'" + FConst.AsString() + "'";
    case K::Pointer: return FConst.AsPointer() ? "ptr" : "NIL";
    default: return "const";
  }
}

// Works on the table of the ctx handed in, whereas IsTrue and Evaluate wrap this node's own
// FParams. No result and non-Boolean results both turn into false here, so a parent node sees a
// Boolean.
TExprValue TCondition::Eval(TEvalContext& ctx) const {
  const TExprValue v = EvalFirst(ctx);
  return TExprValue::Bool(v.Kind() == K::Boolean && v.AsBool());
}

// Only a Boolean counts: an operand giving integer 1 makes the condition false. Parameter 0 must
// be stored first if a node of the tree reads it, otherwise that read raises.
bool TCondition::IsTrue() {
  if (!FFirst) return false;
  TEvalContext ctx{FParams};
  const TExprValue v = FFirst->Eval(ctx);
  return v.Kind() == K::Boolean && v.AsBool();
}

// Unlike IsTrue, this hands back the operand's value unchanged, so a caller can tell no result
// from false.
TExprValue TCondition::Evaluate() {
  if (!FFirst) return {};
  TEvalContext ctx{FParams};
  return FFirst->Eval(ctx);
}

// ---- unary ----

TExprValue TAbsValOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  switch (a.Kind()) {
    case K::Byte: return a;
    // Negated in 64 bits because +2147483648 does not fit an int32. Wrap then maps it back, so the
    // absolute value of -2147483648 is -2147483648.
    case K::Integer: return TExprValue::Int(a.AsInt() < 0 ? Wrap(-static_cast<std::int64_t>(a.AsInt())) : a.AsInt());
    case K::Float: return TExprValue::Float(std::fabs(a.AsFloat()));
    default: return {};
  }
}
// The result keeps the operand's kind, so the possible kinds are just the numeric ones of the
// operand.
TKindSet TAbsValOperator::GetTypeInfo() const { return FirstTypes() & kNumericKinds; }

TExprValue TRoundOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  switch (a.Kind()) {
    case K::Byte:
    case K::Integer: return a;
    // With the default rounding mode 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. std::round would
    // give 3 for the first.
    case K::Float: return TExprValue::Int(WholeOf(std::nearbyint(a.AsFloat())));   // halves to even
    default: return {};
  }
}
// Matches Eval: a Byte stays a Byte, while Integer and Float both end as Integer. An operand of
// Byte or Float therefore yields Byte or Integer.
TKindSet TRoundOperator::GetTypeInfo() const {
  const TKindSet f = FirstTypes();
  TKindSet r = 0;
  if (Has(f, K::Byte)) r |= KindBit(K::Byte);
  if (Has(f, K::Integer) || Has(f, K::Float)) r |= KindBit(K::Integer);
  return r;
}

TExprValue TTruncOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  switch (a.Kind()) {
    case K::Byte:
    case K::Integer: return a;
    // No rounding step comes first, so the fraction is simply dropped: 2.9 gives 2.
    case K::Float: return TExprValue::Int(WholeOf(a.AsFloat()));
    default: return {};
  }
}
TKindSet TTruncOperator::GetTypeInfo() const {
  const TKindSet f = FirstTypes();
  TKindSet r = 0;
  if (Has(f, K::Byte)) r |= KindBit(K::Byte);
  if (Has(f, K::Integer) || Has(f, K::Float)) r |= KindBit(K::Integer);
  return r;
}

namespace {
// Shared shape of the numeric → float functions.
TKindSet FloatOfNumeric(TKindSet f) { return (f & kNumericKinds) ? KindBit(K::Float) : 0; }
}  // namespace

TExprValue TCosOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.IsNumeric()) return {};
  // A finite argument gives a value from -1 to 1, so Checked raises only when the operand itself
  // is infinite or NaN.
  return TExprValue::Float(Checked(std::cos(a.NumberAsFloat())));
}
TKindSet TCosOperator::GetTypeInfo() const { return FloatOfNumeric(FirstTypes()); }

TExprValue TSinOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.IsNumeric()) return {};
  return TExprValue::Float(Checked(std::sin(a.NumberAsFloat())));
}
TKindSet TSinOperator::GetTypeInfo() const { return FloatOfNumeric(FirstTypes()); }

TExprValue TArcTanOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.IsNumeric()) return {};
  // The arc tangent stays within plus and minus half pi even for an infinite operand, so overflow
  // is impossible here.
  return TExprValue::Float(std::atan(a.NumberAsFloat()));
}
TKindSet TArcTanOperator::GetTypeInfo() const { return FloatOfNumeric(FirstTypes()); }

TExprValue TExpOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.IsNumeric()) return {};
  // Doubles overflow a little above an exponent of 709, so EXP(710) raises. Large negative
  // exponents run down to 0 without raising.
  return TExprValue::Float(Checked(std::exp(a.NumberAsFloat())));
}
TKindSet TExpOperator::GetTypeInfo() const { return FloatOfNumeric(FirstTypes()); }

TExprValue TFracOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.IsNumeric()) return {};
  const double x = a.NumberAsFloat();
  // The sign stays with the fraction: -2.75 gives -2.75 - (-2) = -0.75. A whole operand gives 0 as
  // a Float.
  return TExprValue::Float(x - std::trunc(x));
}
TKindSet TFracOperator::GetTypeInfo() const { return FloatOfNumeric(FirstTypes()); }

TExprValue TSqrOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.IsNumeric()) return {};
  const double x = a.NumberAsFloat();
  // Computed as a float even for whole operands, so 100000 squared is 10000000000 and does not
  // wrap.
  return TExprValue::Float(Checked(x * x));
}
TKindSet TSqrOperator::GetTypeInfo() const { return FloatOfNumeric(FirstTypes()); }

TExprValue TLnOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  // Zero and negative operands give no result instead of raising. Written as !(x > 0), the test
  // also turns away NaN, for which x <= 0 would be false.
  if (!a.IsNumeric() || !(a.NumberAsFloat() > 0)) return {};
  return TExprValue::Float(std::log(a.NumberAsFloat()));
}
// The static rule sees kinds, not values, so Float is reported even though Eval may give no result
// for this operand.
TKindSet TLnOperator::GetTypeInfo() const { return FloatOfNumeric(FirstTypes()); }

TExprValue TSqrtOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  // Zero is accepted and gives 0; only negative operands end as no result.
  if (!a.IsNumeric() || a.NumberAsFloat() < 0) return {};
  return TExprValue::Float(std::sqrt(a.NumberAsFloat()));
}
TKindSet TSqrtOperator::GetTypeInfo() const { return FloatOfNumeric(FirstTypes()); }

TExprValue TOddOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.IsWhole()) return {};
  // Testing the low bit works for negative numbers too: -3 & 1 is 1, whereas -3 % 2 is -1 and
  // would fail a comparison with 1.
  return TExprValue::Bool((a.AsInt() & 1) != 0);
}
TKindSet TOddOperator::GetTypeInfo() const { return (FirstTypes() & kWholeKinds) ? KindBit(K::Boolean) : 0; }

TExprValue TUnMinusOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  // A negated Byte becomes an Integer, since a Byte cannot hold a negative value: 5 gives -5. The
  // 64-bit step and Wrap keep -2147483648 defined; it maps to itself.
  if (a.IsWhole()) return TExprValue::Int(Wrap(-static_cast<std::int64_t>(a.AsInt())));
  if (a.Kind() == K::Float) return TExprValue::Float(-a.AsFloat());
  return {};
}
TKindSet TUnMinusOperator::GetTypeInfo() const {
  const TKindSet f = FirstTypes();
  TKindSet r = 0;
  if (f & kWholeKinds) r |= KindBit(K::Integer);
  if (Has(f, K::Float)) r |= KindBit(K::Float);
  return r;
}

TExprValue TNotOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (a.Kind() != K::Boolean) return {};
  return TExprValue::Bool(!a.AsBool());
}
TKindSet TNotOperator::GetTypeInfo() const { return Has(FirstTypes(), K::Boolean) ? KindBit(K::Boolean) : 0; }

// Whole numbers are true when not zero. Floats and texts are not converted and give no result.
TExprValue TNaBooleanOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  switch (a.Kind()) {
    case K::Boolean: return a;
    case K::Byte:
    case K::Integer: return TExprValue::Bool(a.AsInt() != 0);
    default: return {};
  }
}
TKindSet TNaBooleanOperator::GetTypeInfo() const {
  return (FirstTypes() & (KindBit(K::Boolean) | kWholeKinds)) ? KindBit(K::Boolean) : 0;
}

TExprValue TNaCharOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  switch (a.Kind()) {
    case K::Char: return a;
    // Only a Byte converts to a character; an Integer gives no result, even when it is small
    // enough.
    case K::Byte: return TExprValue::Char(static_cast<char32_t>(a.AsInt()));
    default: return {};
  }
}
TKindSet TNaCharOperator::GetTypeInfo() const {
  return (FirstTypes() & (KindBit(K::Byte) | KindBit(K::Char))) ? KindBit(K::Char) : 0;
}

TExprValue TNaByteOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  switch (a.Kind()) {
    case K::Boolean: return TExprValue::Byte(a.AsBool() ? 1 : 0);
    case K::Char:
    case K::Byte:
    // Keeps the low eight bits, so 300 gives 44 and -1 gives 255.
    case K::Integer: return TExprValue::Byte(static_cast<std::uint8_t>(a.AsInt() & 0xFF));
    default: return {};
  }
}
TKindSet TNaByteOperator::GetTypeInfo() const {
  return (FirstTypes() & (KindBit(K::Boolean) | KindBit(K::Char) | kWholeKinds)) ? KindBit(K::Byte) : 0;
}

TExprValue TNaIntegerOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  switch (a.Kind()) {
    case K::Char:
    case K::Byte:
    case K::Integer: return TExprValue::Int(a.AsInt());
    case K::Float: return TExprValue::Int(TruncToInt32(a.AsFloat()));
    case K::String: {
      // Text that does not parse as an integer gives 0, not no result, so a caller cannot tell it
      // from the text "0".
      return TExprValue::Int(sys::ParseInteger(a.AsString()).value_or(0));
    }
    default: return {};
  }
}
TKindSet TNaIntegerOperator::GetTypeInfo() const {
  return (FirstTypes() & (KindBit(K::Char) | kNumericKinds)) ? KindBit(K::Integer) : 0;
}

TExprValue TNaFloatOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.IsNumeric()) return {};
  return TExprValue::Float(a.NumberAsFloat());
}
TKindSet TNaFloatOperator::GetTypeInfo() const { return FloatOfNumeric(FirstTypes()); }

TExprValue TNaStringOperator::Eval(TEvalContext& ctx) const {
  TExprValue a = EvalFirst(ctx);
  // The local is deliberately usable as a move source: declaring it const would turn this return
  // into a copy.
  if (a.Kind() == K::String) return a;
  return TExprValue::Str(a.ToText());
}
TKindSet TNaStringOperator::GetTypeInfo() const {
  const TKindSet accepted = KindBit(K::Byte) | KindBit(K::Float) | KindBit(K::Char) | KindBit(K::Integer) |
                            KindBit(K::Boolean) | KindBit(K::String);
  return (FirstTypes() & accepted) ? KindBit(K::String) : 0;
}

// ---- binary arithmetic ----

namespace {

// A character counts as text, so PLUS joins a Char with a String or with another Char. SumTypes
// uses the same pair of kinds.
bool IsText(const TExprValue& v) { return v.Kind() == K::String || v.Kind() == K::Char; }

// Type rule of "+" and "-": whole with whole → integer, float with numeric → float.
TKindSet SumTypes(TKindSet a, TKindSet b, bool strings) {
  TKindSet r = 0;
  // Operands may have several possible kinds, so the cases add up instead of excluding one
  // another: {Integer, Float} with {Integer} gives {Integer, Float}.
  if ((a & kWholeKinds) && (b & kWholeKinds)) r |= KindBit(K::Integer);
  if ((Has(a, K::Float) && (b & kNumericKinds)) || (Has(b, K::Float) && (a & kNumericKinds))) r |= KindBit(K::Float);
  const TKindSet text = KindBit(K::String) | KindBit(K::Char);
  if (strings && (a & text) && (b & text)) r |= KindBit(K::String);
  return r;
}

}  // namespace

TExprValue TPlusOperator::Eval(TEvalContext& ctx) const {
  TExprValue a = EvalFirst(ctx);
  // Without a first value the second operand is not run, so an exception it would raise does not
  // occur.
  if (!a.Exists()) return {};
  const TExprValue b = EvalSecond(ctx);
  // Must come before the numeric case, which also accepts whole numbers and would turn them into
  // floats. Two Bytes give an Integer, so 200 + 100 is 300.
  if (a.IsWhole() && b.IsWhole()) return TExprValue::Int(Wrap(std::int64_t{a.AsInt()} + b.AsInt()));
  if (a.IsNumeric() && b.IsNumeric()) return TExprValue::Float(Checked(a.NumberAsFloat() + b.NumberAsFloat()));
  // Text joins only with text: a number plus a string falls through to no result and needs an
  // explicit conversion first.
  if (IsText(a) && IsText(b)) return TExprValue::Str(a.ToText() + b.ToText());
  return {};
}
TKindSet TPlusOperator::GetTypeInfo() const { return SumTypes(FirstTypes(), SecondTypes(), true); }

TExprValue TMinusOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.Exists()) return {};
  const TExprValue b = EvalSecond(ctx);
  // The difference is an Integer even for two Bytes, so 1 - 2 gives -1 and does not wrap to 255.
  if (a.IsWhole() && b.IsWhole()) return TExprValue::Int(Wrap(std::int64_t{a.AsInt()} - b.AsInt()));
  if (a.IsNumeric() && b.IsNumeric()) return TExprValue::Float(Checked(a.NumberAsFloat() - b.NumberAsFloat()));
  return {};
}
TKindSet TMinusOperator::GetTypeInfo() const { return SumTypes(FirstTypes(), SecondTypes(), false); }

TExprValue TKratOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.Exists()) return {};
  const TExprValue b = EvalSecond(ctx);
  if (!a.IsNumeric() || !b.IsNumeric()) return {};
  if (a.IsWhole() && b.IsWhole()) {
    // The product is taken as a double only to test the range. Unlike PLUS and MINUS, an
    // overflowing product becomes a Float and does not wrap: 46340 * 46340 = 2147395600 stays an
    // Integer, 46341 * 46341 = 2147488281 becomes a Float.
    const double p = static_cast<double>(a.AsInt()) * static_cast<double>(b.AsInt());
    // The bound is symmetric, so -2147483648 itself comes out as a Float. Within the bound the
    // int64 product fits the cast exactly.
    if (std::fabs(p) <= 2147483647.0) return TExprValue::Int(static_cast<std::int32_t>(std::int64_t{a.AsInt()} * b.AsInt()));
    return TExprValue::Float(p);
  }
  return TExprValue::Float(Checked(a.NumberAsFloat() * b.NumberAsFloat()));
}
// Whole operands report both Integer and Float, because the size of the product decides the kind
// only at evaluation.
TKindSet TKratOperator::GetTypeInfo() const {
  const TKindSet a = FirstTypes(), b = SecondTypes();
  TKindSet r = 0;
  if ((a & kNumericKinds) && (b & kNumericKinds)) r |= KindBit(K::Float);
  if ((a & kWholeKinds) && (b & kWholeKinds)) r |= KindBit(K::Integer);
  return r;
}

TExprValue TDelenoOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.Exists()) return {};
  const TExprValue b = EvalSecond(ctx);
  if (!a.IsNumeric() || !b.IsNumeric()) return {};
  // Tested before dividing, since Checked would report the resulting infinity as overflow. A zero
  // divisor raises here, while MOD and DIV give no result for it.
  if (b.NumberAsFloat() == 0.0) {
    throw EMathError(a.NumberAsFloat() == 0.0 ? "Invalid floating point operation" : "Floating point division by zero");
  }
  // The quotient is a Float even for whole operands: 7 / 2 gives 3.5.
  return TExprValue::Float(Checked(a.NumberAsFloat() / b.NumberAsFloat()));
}
TKindSet TDelenoOperator::GetTypeInfo() const {
  return ((FirstTypes() & kNumericKinds) && (SecondTypes() & kNumericKinds)) ? KindBit(K::Float) : 0;
}

TExprValue TModOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.Exists()) return {};
  const TExprValue b = EvalSecond(ctx);
  if (!a.IsWhole() || !b.IsWhole() || b.AsInt() == 0) return {};
  // The remainder takes the sign of the dividend, so -7 MOD 3 is -1. Working in 64 bits keeps
  // -2147483648 MOD -1 defined; it gives 0.
  return TExprValue::Int(static_cast<std::int32_t>(std::int64_t{a.AsInt()} % b.AsInt()));
}
TKindSet TModOperator::GetTypeInfo() const {
  return ((FirstTypes() & kWholeKinds) && (SecondTypes() & kWholeKinds)) ? KindBit(K::Integer) : 0;
}

TExprValue TDivOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (!a.Exists()) return {};
  const TExprValue b = EvalSecond(ctx);
  // A zero divisor gives no result. Otherwise the quotient is cut toward zero, so -7 DIV 2 is -3.
  if (!a.IsWhole() || !b.IsWhole() || b.AsInt() == 0) return {};
  // −2147483648 DIV −1 wraps like every other integer overflow.
  return TExprValue::Int(Wrap(std::int64_t{a.AsInt()} / b.AsInt()));
}
TKindSet TDivOperator::GetTypeInfo() const {
  return ((FirstTypes() & kWholeKinds) && (SecondTypes() & kWholeKinds)) ? KindBit(K::Integer) : 0;
}

// ---- logic ----

TExprValue TAndOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (a.Kind() != K::Boolean) return {};
  // False decides the result, so the second operand is not run: false AND nothing is false, but
  // nothing AND false is no result.
  if (!a.AsBool()) return TExprValue::Bool(false);
  const TExprValue b = EvalSecond(ctx);
  if (b.Kind() != K::Boolean) return {};
  // The first operand is true at this point, so the result equals the second.
  return b;
}
TKindSet TAndOperator::GetTypeInfo() const {
  return (Has(FirstTypes(), K::Boolean) && Has(SecondTypes(), K::Boolean)) ? KindBit(K::Boolean) : 0;
}

TExprValue TOrOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (a.Kind() != K::Boolean) return {};
  // True decides the result without running the second operand. With false first, the second must
  // give a Boolean or there is no result.
  if (a.AsBool()) return TExprValue::Bool(true);
  const TExprValue b = EvalSecond(ctx);
  if (b.Kind() != K::Boolean) return {};
  return b;
}
TKindSet TOrOperator::GetTypeInfo() const {
  return (Has(FirstTypes(), K::Boolean) && Has(SecondTypes(), K::Boolean)) ? KindBit(K::Boolean) : 0;
}

// ---- text search ----

namespace {

// Upper and lower ASCII letters lie 32 apart, so 'a' (97) becomes 'A' (65). Other characters stay
// as they are and no locale is consulted.
char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The caller must make sure that at + needle.size() stays within hay, as nothing is checked here.
// An empty needle matches.
bool SameAsciiAt(std::string_view hay, std::size_t at, std::string_view needle) {
  for (std::size_t k = 0; k < needle.size(); ++k) {
    if (FoldAscii(hay[at + k]) != FoldAscii(needle[k])) return false;
  }
  return true;
}

// Text search without regard to case; plain ASCII texts are compared in place.
bool FindText(std::string_view hay, std::string_view needle, int status) {
  // One non-ASCII side is enough to send both texts through sys::Upper, so that they are folded by
  // the same rule. The ASCII path below builds no new strings.
  if (!sys::IsAscii(hay) || !sys::IsAscii(needle)) {
    const std::string h = sys::Upper(hay), n = sys::Upper(needle);
    // Compared after folding, because upper-casing may change the byte length. Without this test
    // the unsigned subtraction for status 2 would wrap around.
    if (n.size() > h.size()) return false;
    switch (status) {
      case 0: return h.find(n) != std::string::npos;
      case 1: return h.compare(0, n.size(), n) == 0;
      case 2: return h.compare(h.size() - n.size(), n.size(), n) == 0;
      default: return false;
    }
  }
  // Keeps the subtraction for status 2 from wrapping and the reads of SameAsciiAt inside hay.
  if (needle.size() > hay.size()) return false;
  switch (status) {
    case 0:
      // The last start tried is hay.size() - needle.size(). An empty needle is found at 0, even in
      // an empty text.
      for (std::size_t at = 0; at + needle.size() <= hay.size(); ++at) {
        if (SameAsciiAt(hay, at, needle)) return true;
      }
      return false;
    case 1: return SameAsciiAt(hay, 0, needle);
    case 2: return SameAsciiAt(hay, hay.size() - needle.size(), needle);
    default: return false;
  }
}

}  // namespace

// Both operands must be Strings; a Char gives no result here although PLUS accepts it as text. The
// second operand runs only once the first has proved to be a String.
TExprValue TSubstrOperator::Eval(TEvalContext& ctx) const {
  const TExprValue a = EvalFirst(ctx);
  if (a.Kind() != K::String) return {};
  const TExprValue b = EvalSecond(ctx);
  if (b.Kind() != K::String) return {};
  return TExprValue::Bool(FindText(a.AsString(), b.AsString(), FFindStatus));
}

// The parentheses and comma are printed even for missing operands, unlike the base Dump. A status
// outside 0 to 2 falls back to the class name, which also keeps the array index in range.
std::string TSubstrOperator::Dump() const {
  static const char* const kNames[] = {"CONTAINSTEXT", "STARTSTEXT", "ENDSTEXT"};
  std::string s = FFindStatus >= 0 && FFindStatus <= 2 ? kNames[FFindStatus] : "TSubstrOperator";
  return s + "(" + (FFirst ? FFirst->Dump() : "") + "," + (FSecond ? FSecond->Dump() : "") + ")";
}

// ---- comparisons ----

namespace {

// Also serves three-way results: comparing the outcome of CompareUtf16 with 0 under the same
// relation orders the two texts.
template <class T>
bool Relate(TCompareOperator::TRelation r, const T& a, const T& b) {
  using R = TCompareOperator::TRelation;
  switch (r) {
    case R::Less: return a < b;
    case R::Greater: return a > b;
    case R::Equal: return a == b;
    case R::LessEqual: return a <= b;
    case R::GreaterEqual: return a >= b;
    case R::NotEqual: return a != b;
  }
  return false;
}

}  // namespace

TExprValue TCompareOperator::Eval(TEvalContext& ctx) const {
  using R = TRelation;
  const TExprValue a = EvalFirst(ctx);
  // Both operands run before either is checked, so an exception from the second is raised even
  // when the first has no result.
  const TExprValue b = EvalSecond(ctx);
  // A missing value is not a value that differs: "<>" against it gives no result, which a
  // condition reads as false.
  if (!a.Exists() || !b.Exists()) return {};
  if (a.IsNumeric()) {
    if (!b.IsNumeric()) return {};
    const double x = a.NumberAsFloat(), y = b.NumberAsFloat();
    // Hides rounding noise: 0.1 + 0.2 and 0.3 differ by about 5.6e-17, which is below the
    // tolerance, so they are equal. The tolerance is absolute and does not scale with large
    // numbers.
    if (FRelation == R::Equal || FRelation == R::NotEqual) {
      const bool equal = std::fabs(x - y) < kEqualTolerance;
      return TExprValue::Bool(FRelation == R::Equal ? equal : !equal);
    }
    // Orderings are exact, with no tolerance, so 0.1 + 0.2 is both "=" and ">" to 0.3.
    return TExprValue::Bool(Relate(FRelation, x, y));
  }
  // Numbers of different kinds were handled above; the remaining kinds compare only with their
  // own, so a Char against a String gives no result.
  if (a.Kind() != b.Kind()) return {};
  switch (a.Kind()) {
    case K::String:
      // Equal only when the bytes are; orderings by UTF-16 code units.
      return TExprValue::Bool(Relate(FRelation, sys::CompareUtf16(a.AsString(), b.AsString()), 0));
    case K::Char: return TExprValue::Bool(Relate(FRelation, a.AsInt(), b.AsInt()));
    case K::Pointer: {
      // Compared as integers because "<" between pointers to unrelated objects has no specified
      // result. The order follows addresses and may differ between runs; equality means the same
      // element.
      const auto pa = reinterpret_cast<std::uintptr_t>(a.AsPointer());
      const auto pb = reinterpret_cast<std::uintptr_t>(b.AsPointer());
      return TExprValue::Bool(Relate(FRelation, pa, pb));
    }
    case K::Boolean:
      // Booleans have no order here, so "<" and its kin give no result.
      if (FRelation != R::Equal && FRelation != R::NotEqual) return {};
      return TExprValue::Bool(Relate(FRelation, a.AsBool(), b.AsBool()));
    default: return {};
  }
}

// The numeric kinds count as one group, so a Byte fits a Float. Char, Pointer and String must be
// possible on both sides.
TKindSet TCompareOperator::GetTypeInfo() const {
  const TKindSet a = FirstTypes(), b = SecondTypes();
  const bool fits = ((a & kNumericKinds) && (b & kNumericKinds)) || (Has(a, K::Char) && Has(b, K::Char)) ||
                    (Has(a, K::Pointer) && Has(b, K::Pointer)) || (Has(a, K::String) && Has(b, K::String));
  return fits ? KindBit(K::Boolean) : 0;
}

}  // namespace dozizi::framework
