// exprvalue.h — the small value an expression node hands to its parent.
//
// Conditions are evaluated for every stand of a forest unit, so a node does not allocate a value
// element per evaluation: it returns a TExprValue by value. A TExprValue is one of the kinds of the
// typed value elements (Boolean, character, byte, float, string, integer, reference, other) or
// "nothing" (no result). Numbers and references never allocate; a string borrows the text of a
// constant node instead of copying it, and owns its text otherwise.
//
// The conversions ("forms") follow the typed value elements: a Boolean reads as "true"/"false", a float
// as 23-character scientific text (" 1.50000000000000E+0000"), a character as its one-character text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dozizi::framework {

class TPersistent;

// Kinds in the order of the typed value elements' TType; None is "no result".
enum class TValueKind : std::uint8_t { Boolean, Char, Byte, Float, String, Integer, Pointer, Other, None };

// A set of kinds (bit n = kind n), used by the static type rules of operator nodes.
using TKindSet = std::uint8_t;
constexpr TKindSet KindBit(TValueKind k) { return static_cast<TKindSet>(1u << static_cast<unsigned>(k)); }
constexpr TKindSet kNumericKinds =
    KindBit(TValueKind::Byte) | KindBit(TValueKind::Float) | KindBit(TValueKind::Integer);
constexpr TKindSet kWholeKinds = KindBit(TValueKind::Byte) | KindBit(TValueKind::Integer);
constexpr TKindSet kAllKinds = 0xFF;

// Raised by arithmetic that has no finite result: a floating-point division by zero, an overflow, an
// invalid operation (0/0, rounding a value beyond the integer range).
class EMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TExprValue {
 public:
  TExprValue() = default;

  static TExprValue Nothing() { return {}; }
  static TExprValue Bool(bool b) { return TExprValue(TValueKind::Boolean, b ? 1 : 0); }
  static TExprValue Char(char32_t c) { return TExprValue(TValueKind::Char, static_cast<std::int32_t>(c & 0xFFFF)); }
  static TExprValue Byte(std::uint8_t b) { return TExprValue(TValueKind::Byte, b); }
  static TExprValue Float(double f) {
    TExprValue v(TValueKind::Float, 0);
    v.FFloat = f;
    return v;
  }
  static TExprValue Int(std::int32_t i) { return TExprValue(TValueKind::Integer, i); }
  static TExprValue Str(std::string s) {
    TExprValue v(TValueKind::String, 0);
    v.FStr = std::move(s);
    return v;
  }
  // A string that borrows text owned elsewhere (a constant node); the text must outlive the value.
  static TExprValue StrRef(const std::string& s) {
    TExprValue v(TValueKind::String, 0);
    v.FRef = &s;
    return v;
  }
  static TExprValue Pointer(TPersistent* p) {
    TExprValue v(TValueKind::Pointer, 0);
    v.FPtr = p;
    return v;
  }
  static TExprValue Other() { return TExprValue(TValueKind::Other, 0); }

  TValueKind Kind() const { return FKind; }
  bool Exists() const { return FKind != TValueKind::None; }
  bool IsNumeric() const { return FKind == TValueKind::Byte || FKind == TValueKind::Float || FKind == TValueKind::Integer; }
  bool IsWhole() const { return FKind == TValueKind::Byte || FKind == TValueKind::Integer; }

  // Raw access; meaningful only for the matching kind.
  bool AsBool() const { return FInt != 0; }
  std::int32_t AsInt() const { return FInt; }      // integer, byte, character code
  char32_t AsChar() const { return static_cast<char32_t>(FInt); }
  double AsFloat() const { return FFloat; }
  const std::string& AsString() const { return FRef ? *FRef : FStr; }
  TPersistent* AsPointer() const { return FPtr; }

  // A numeric value (byte, integer, float) as a double.
  double NumberAsFloat() const { return FKind == TValueKind::Float ? FFloat : static_cast<double>(FInt); }

  // The text form of the value (TOSTRING); empty for references, other and nothing.
  std::string ToText() const;

 private:
  TExprValue(TValueKind kind, std::int32_t i) : FKind(kind), FInt(i) {}

  TValueKind FKind = TValueKind::None;
  std::int32_t FInt = 0;
  double FFloat = 0.0;
  TPersistent* FPtr = nullptr;
  const std::string* FRef = nullptr;
  std::string FStr;
};

// Text of a float as the float value element writes it: 23 characters, " 1.50000000000000E+0000";
// "+Inf", "-Inf" and "Nan" right-aligned in 23 characters.
std::string FloatToScientificText(double value);

// Truncation toward zero to 64 bits, keeping the low 32 (the integer form of a float); nothing for a NaN
// or a value outside the 64-bit range.
std::optional<std::int32_t> TruncToInt32IfInRange(double value);

// The same, raising EMathError where there is nothing (expressions report it as an arithmetic error;
// the typed value elements take 0 instead).
std::int32_t TruncToInt32(double value);

}  // namespace dozizi::framework
