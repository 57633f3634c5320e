// typeelement.cpp — typed value elements and their conversions.
#include "framework/typeelement.h"

#include "framework/ctiradekclass.h"
#include "framework/exprvalue.h"
#include "framework/propaccess.h"
#include "framework/rovezclasses.h"
#include "framework/stringlistelement.h"
#include "framework/textroutines.h"
#include "platform/sys/numtext.h"
#include "platform/sys/text.h"

namespace dozizi::framework {

namespace {

// A float's integer form: a NaN or a value outside the 64-bit range gives 0 (a conversion never raises).
std::int32_t TruncToInt32OrZero(double value) { return TruncToInt32IfInRange(value).value_or(0); }

// The code goes in as one code point and comes out as one to four bytes of UTF-8; code 0x010D, for
// example, becomes the two bytes C4 8D.
std::string CharToText(char16_t c) {
  std::string s;
  sys::Utf8Append(s, static_cast<char32_t>(c));
  return s;
}

// The text must not be empty, because element 0 of the decoded copy is read without a check. The
// mask keeps the low 16 bits, as a character element holds a single char16_t.
char16_t FirstChar(const std::string& text) {
  return static_cast<char16_t>(sys::Utf8Decode(sys::Utf8Copy(text, 0, 1))[0] & 0xFFFF);
}

// Shared body of most CreateAll factories. The name is set before the value, and an empty name
// skips SetName. The setter is passed in so that each class stores through its own conversion. The
// new element has no owner yet; that falls to the caller.
template <class T, class V>
T* NewValue(const std::string& name, V value, void (T::*set)(V)) {
  auto* e = new T();
  if (!name.empty()) e->SetName(name);
  (e->*set)(value);
  return e;
}


}  // namespace

// --- TTypeElement

const TMetaClass& TTypeElement::ClassInfo() {
  using T = TTypeElement;
  // Built once, on the first call. The accessors are pointers to virtual methods, so a property
  // read on a descendant reaches its override. The enum names must stay in the order of TType,
  // since position n names value n. Typ, TypeAsString and UpperName have no setter; Text is a
  // second name for AsString.
  static const TMetaClass meta =
      TClassBuilder<T>("TTypeElement", "framework")
          .Enum("Typ", "TType",
                {"_Boolean", "_Char", "_Byte", "_Float", "_String", "_Integer", "_Pointer", "_Other"},
                &T::GetTyp, nullptr).Stored(false)
          .String("TypeAsString", &T::GetTypeAsString, nullptr).Stored(false)
          .Byte("AsByte", &T::GetAsByte, &T::SetAsByte).Stored(false)
          .Integer("AsInteger", &T::GetAsInteger, &T::SetAsInteger).Stored(false)
          .WideChar("AsChar", &T::GetAsChar, &T::SetAsChar).Stored(false)
          .String("AsString", &T::GetAsString, &T::SetAsString).Stored(false)
          .Float("AsFloat", &T::GetAsFloat, &T::SetAsFloat).Stored(false)
          .Boolean("AsBoolean", &T::GetAsBoolean, &T::SetAsBoolean).Stored(false)
          .String("Text", &T::GetAsString, &T::SetAsString).Stored(false)
          .String("UpperName", &T::GetUpperName, nullptr).Stored(false)
          .Build();
  return meta;
}

// From here to SelfCopy stand the fallbacks for conversions a class leaves out. A true
// TBooleanElement therefore gives 1 through AsByte but 0 through AsInteger, which it does not
// override.
TType TTypeElement::GetTyp() const { return TType::_Other; }
std::string TTypeElement::GetTypeAsString() const { return {}; }
std::uint8_t TTypeElement::GetAsByte() const { return 0; }
void TTypeElement::SetAsByte(std::uint8_t) {}
std::int32_t TTypeElement::GetAsInteger() const { return 0; }
void TTypeElement::SetAsInteger(std::int32_t) {}
char16_t TTypeElement::GetAsChar() const { return 0; }
void TTypeElement::SetAsChar(char16_t) {}
std::string TTypeElement::GetAsString() const { return {}; }
void TTypeElement::SetAsString(const std::string&) {}
double TTypeElement::GetAsFloat() const { return 0.0; }
void TTypeElement::SetAsFloat(double) {}
bool TTypeElement::GetAsBoolean() const { return false; }
void TTypeElement::SetAsBoolean(bool) {}
TElement* TTypeElement::GetAsPointer() const { return nullptr; }
void TTypeElement::SetAsPointer(TElement*) {}
std::string TTypeElement::GetUpperName() const { return sys::UpperAscii(GetName()); }
// Code that copies through the base type must expect nil from a class without its own SelfCopy.
TTypeElement* TTypeElement::SelfCopy() const { return nullptr; }

// --- TBooleanElement

const TMetaClass& TBooleanElement::ClassInfo() {
  using T = TBooleanElement;
  // Value goes through the same accessors as the inherited AsBoolean, but is not marked
  // Stored(false) as that one is. The other value classes below follow the same pattern.
  static const TMetaClass meta = TClassBuilder<T>("TBooleanElement", "framework")
                                     .Boolean("Value", &T::GetAsBoolean, &T::SetAsBoolean)
                                     .Build();
  return meta;
}

// The empty braces stand for an empty name, so the element stays unnamed.
TBooleanElement* TBooleanElement::CreateValue(bool value) { return CreateAll({}, value); }
TBooleanElement* TBooleanElement::CreateAll(const std::string& name, bool value) {
  return NewValue<TBooleanElement, bool>(name, value, &TBooleanElement::SetAsBoolean);
}
std::uint8_t TBooleanElement::GetAsByte() const { return FValue ? 1 : 0; }
// Any non-zero byte counts as true, so writing 2 reads back as 1.
void TBooleanElement::SetAsByte(std::uint8_t value) { FValue = value != 0; }
std::string TBooleanElement::GetAsString() const { return FValue ? "true" : "false"; }
void TBooleanElement::SetAsString(const std::string& value) {
  // Text that is neither word leaves the old value in place: "1" does not turn false into true.
  // The lower-case words from GetAsString are accepted here, so the text form can be read back.
  if (sys::SameTextAscii(value, "TRUE")) {
    FValue = true;
  } else if (sys::SameTextAscii(value, "FALSE")) {
    FValue = false;
  }
}
TTypeElement* TBooleanElement::SelfCopy() const { return CreateAll(FName, FValue); }

// --- TCharElement

const TMetaClass& TCharElement::ClassInfo() {
  using T = TCharElement;
  static const TMetaClass meta = TClassBuilder<T>("TCharElement", "framework")
                                     .WideChar("Value", &T::GetAsChar, &T::SetAsChar)
                                     .Build();
  return meta;
}

TCharElement* TCharElement::CreateValue(char16_t value) { return CreateAll({}, value); }
TCharElement* TCharElement::CreateAll(const std::string& name, char16_t value) {
  return NewValue<TCharElement, char16_t>(name, value, &TCharElement::SetAsChar);
}
// Codes above 255 lose their high byte: 0x010D gives 0x0D.
std::uint8_t TCharElement::GetAsByte() const { return static_cast<std::uint8_t>(FValue & 0xFF); }
void TCharElement::SetAsByte(std::uint8_t value) { FValue = value; }
std::int32_t TCharElement::GetAsInteger() const { return FValue; }
void TCharElement::SetAsInteger(std::int32_t value) {
  // 0, negative numbers and numbers from 256 up leave the character as it was. Wider codes can
  // enter through SetAsChar or SetAsString.
  if (value >= 1 && value <= 255) FValue = static_cast<char16_t>(value);
}
std::string TCharElement::GetAsString() const { return CharToText(FValue); }
void TCharElement::SetAsString(const std::string& value) {
  // The test also guards FirstChar, which needs at least one character.
  if (!value.empty()) FValue = FirstChar(value);
}
TTypeElement* TCharElement::SelfCopy() const { return CreateAll(FName, FValue); }

// --- TByteElement

const TMetaClass& TByteElement::ClassInfo() {
  using T = TByteElement;
  static const TMetaClass meta = TClassBuilder<T>("TByteElement", "framework")
                                     .Byte("Value", &T::GetAsByte, &T::SetAsByte)
                                     .Build();
  return meta;
}

TByteElement* TByteElement::CreateValue(std::uint8_t value) { return CreateAll({}, value); }
TByteElement* TByteElement::CreateAll(const std::string& name, std::uint8_t value) {
  return NewValue<TByteElement, std::uint8_t>(name, value, &TByteElement::SetAsByte);
}
// Wraps instead of clamping: 300 becomes 44 and -1 becomes 255.
void TByteElement::SetAsInteger(std::int32_t value) { FValue = static_cast<std::uint8_t>(value & 0xFF); }
void TByteElement::SetAsChar(char16_t value) { FValue = static_cast<std::uint8_t>(value & 0xFF); }
std::string TByteElement::GetAsString() const { return std::to_string(FValue); }
void TByteElement::SetAsString(const std::string& value) {
  // Text that does not parse as an integer keeps the old value; a number outside a byte wraps, so
  // "300" stores 44.
  if (auto v = sys::ParseInteger(value)) FValue = static_cast<std::uint8_t>(*v & 0xFF);
}
void TByteElement::SetAsFloat(double value) {
  // The fraction is dropped before the low byte is taken: 300.7 gives 300 and then 44, -1.5 gives
  // -1 and then 255. NaN stores 0.
  FValue = static_cast<std::uint8_t>(TruncToInt32OrZero(value) & 0xFF);
}
TTypeElement* TByteElement::SelfCopy() const { return CreateAll(FName, FValue); }

// --- TFloatElement

const TMetaClass& TFloatElement::ClassInfo() {
  using T = TFloatElement;
  static const TMetaClass meta = TClassBuilder<T>("TFloatElement", "framework")
                                     .Float("Value", &T::GetAsFloat, &T::SetAsFloat)
                                     .Build();
  return meta;
}

TFloatElement* TFloatElement::CreateValue(double value) { return CreateAll({}, value); }
TFloatElement* TFloatElement::CreateAll(const std::string& name, double value) {
  return NewValue<TFloatElement, double>(name, value, &TFloatElement::SetAsFloat);
}
std::int32_t TFloatElement::GetAsInteger() const { return TruncToInt32OrZero(FValue); }

// This form does not follow the user's decimal separator, unlike the text a TStringElement makes
// from a float. SetAsString takes either separator, so it reads both.
std::string TFloatElement::GetAsString() const { return FloatToScientificText(FValue); }

// Text that is not a number overwrites the value with 0, whereas the integer and byte elements
// keep their old value.
void TFloatElement::SetAsString(const std::string& value) { FValue = StrToFloatAnySep(value); }
TTypeElement* TFloatElement::SelfCopy() const { return CreateAll(FName, FValue); }

// --- TStringElement

const TMetaClass& TStringElement::ClassInfo() {
  using T = TStringElement;
  // NameIsValue is put together from the name and the value, so it is marked Stored(false); Value
  // carries the text itself.
  static const TMetaClass meta =
      TClassBuilder<T>("TStringElement", "framework")
          .String("Value", &T::GetAsString, &T::SetAsString)
          .String("NameIsValue", &T::GetNameIsValue, &T::SetNameIsValue).Stored(false)
          .Build();
  return meta;
}

TStringElement* TStringElement::CreateValue(const std::string& value) { return CreateAll({}, value); }
TStringElement* TStringElement::CreateAll(const std::string& name, const std::string& value) {
  auto* e = new TStringElement();
  if (!name.empty()) e->SetName(name);
  // The text is stored as it stands, with no trimming or splitting at "="; CreateAllFromString is
  // the factory that splits.
  e->FValue = value;
  return e;
}
TStringElement* TStringElement::CreateAllFromString(const std::string& text) {
  auto* e = new TStringElement();
  // "x = 5" gives an element named x with value 5; "x=" gives an unnamed element with value x;
  // empty text gives an unnamed, empty element.
  e->SetNameIsValue(text);
  return e;
}

// All or nothing: "12a" gives 0 here, while GetLongInt returns the 12 and clears ok.
std::int32_t TStringElement::GetAsInteger() const { return sys::ParseInteger(FValue).value_or(0); }
void TStringElement::SetAsInteger(std::int32_t value) { FValue = std::to_string(value); }
double TStringElement::GetAsFloat() const { return StrToFloatAnySep(FValue); }
void TStringElement::SetAsFloat(double value) { FValue = FloatToText(value); }

bool TStringElement::GetAsBoolean() const {
  // Numeric text is judged by its value alone: "0" is false, "2,5" and "-1" are true. Only other
  // text reaches the word test, where anything but the two words is false.
  if (IsFloatString(FValue)) return StrToFloatAnySep(FValue) != 0.0;
  const std::string upper = sys::Upper(FValue);
  return upper == "TRUE" || upper == "ANO";
}

void TStringElement::SetAsBoolean(bool value) { FValue = value ? "TRUE" : "FALSE"; }
TTypeElement* TStringElement::SelfCopy() const { return CreateAll(FName, FValue); }

std::int32_t TStringElement::GetLongInt(bool& ok) const {
  if (auto v = sys::ParseInteger(FValue)) {
    ok = true;
    return *v;
  }
  ok = false;
  // Reached only when the text is not wholly an integer: "12a" gives 12, and "-12a" also gives 12
  // because the sign is left out. Check ok before using the result.
  return StrToIntVal(FValue);
}

bool TStringElement::GetBoolean(bool& ok) const {
  // There is no failure to report, since text that is neither a number nor a known word simply
  // reads as false.
  ok = true;
  return GetAsBoolean();
}

double TStringElement::GetDouble(bool& ok) const {
  // Stricter than GetAsFloat: where the user's separator is a comma, "1.5" fails here with 0 and
  // ok false, but GetAsFloat reads it as 1.5.
  if (auto v = sys::ParseDecimal(FValue, sys::DecimalSeparator())) {
    ok = true;
    return *v;
  }
  ok = false;
  return 0.0;
}

void TStringElement::SetLongInt(std::int32_t value) { FValue = std::to_string(value); }
void TStringElement::SetDouble(double value) { FValue = FloatToText(value); }

// SetNameIsValue does not restore every such text: an unnamed element gives "=5", which it
// ignores, and an empty value gives "KEY=", which it takes as the value KEY.
std::string TStringElement::GetNameIsValue() const { return GetName() + "=" + FValue; }

void TStringElement::SetNameIsValue(const std::string& text) {
  if (text.empty()) return;
  const TSplit split = SplitAtEquals(text);
  if (split.Name.empty()) return;
  // "x = 5" sets name x and value 5. With "KEY=" or "KEY" the part before the sign becomes the
  // value, and the element keeps the name it had.
  if (!split.Value.empty()) {
    SetName(split.Name);
    FValue = split.Value;
  } else {
    FValue = split.Name;
  }
}

TIntegerListElement* TStringElement::CreateIntegerList() const {
  TCtiRadekClass reader(FValue);
  TIntegerListElement* list = nullptr;
  for (;;) {
    const std::int32_t n = reader.DejLongInt();
    // The error state is known only after a read, so the test stands between reading and adding;
    // otherwise the number returned by the failed read would end up in the list.
    if (reader.DosloKChybe()) break;
    // Created at the first integer found, so text without one returns nil and not an empty list.
    // "3 -4 5" gives a list of 3, -4 and 5.
    if (!list) list = new TIntegerListElement();
    list->AddInteger(n);
  }
  return list;
}

// --- TIntegerElement

const TMetaClass& TIntegerElement::ClassInfo() {
  using T = TIntegerElement;
  static const TMetaClass meta = TClassBuilder<T>("TIntegerElement", "framework")
                                     .Integer("Value", &T::GetAsInteger, &T::SetAsInteger)
                                     .Build();
  return meta;
}

TIntegerElement* TIntegerElement::CreateValue(std::int32_t value) { return CreateAll({}, value); }
TIntegerElement* TIntegerElement::CreateAll(const std::string& name, std::int32_t value) {
  return NewValue<TIntegerElement, std::int32_t>(name, value, &TIntegerElement::SetAsInteger);
}
std::string TIntegerElement::GetAsString() const { return std::to_string(FValue); }
void TIntegerElement::SetAsString(const std::string& value) {
  // Unparsable text keeps the old value; SetAsFloat, in contrast, replaces it with 0 for NaN.
  if (auto v = sys::ParseInteger(value)) FValue = *v;
}
void TIntegerElement::SetAsFloat(double value) { FValue = TruncToInt32OrZero(value); }

TElement* TIntegerElement::GetAsPointer() const {
  // The number is looked up as a handle, never cast to an address. The dynamic_cast turns a live
  // object that is not a TElement into nil as well.
  return dynamic_cast<TElement*>(HandleObject(FValue));
}

void TIntegerElement::SetAsPointer(TElement* value) {
  // Handles are 64 bits wide in TPointerElement; GetAsPointer finds the element again only if its
  // handle fits the 32 bits kept here.
  FValue = static_cast<std::int32_t>(ObjectHandle(value));
}

TTypeElement* TIntegerElement::SelfCopy() const { return CreateAll(FName, FValue); }

// --- TPointerElement

const TMetaClass& TPointerElement::ClassInfo() {
  using T = TPointerElement;
  // aClassName is independent text: setting _Element does not update it, and neither is checked
  // against the other. _Element is marked as a reference only, in keeping with the handle behind
  // it.
  static const TMetaClass meta =
      TClassBuilder<T>("TPointerElement", "framework")
          .String("aClassName", &T::GetaClassName, &T::SetaClassName)
          .Object<TElement>("_Element", &T::GetElement, &T::SetElement).RefersOnly()
          .Build();
  return meta;
}

TPointerElement* TPointerElement::CreateValue(TElement* value) { return CreateAll({}, value); }
TPointerElement* TPointerElement::CreateAll(const std::string& name, TElement* value) {
  return NewValue<TPointerElement, TElement*>(name, value, &TPointerElement::SetAsPointer);
}

std::int32_t TPointerElement::GetAsInteger() const {
  // The lookup comes first so that the handle of a freed element reads as 0 and not as its old
  // number.
  return GetAsPointer() ? static_cast<std::int32_t>(FHandle) : 0;
}
void TPointerElement::SetAsInteger(std::int32_t value) {
  // A number that names no live element replaces the earlier reference with nil; the old one is
  // not kept.
  SetAsPointer(dynamic_cast<TElement*>(HandleObject(value)));
}
std::string TPointerElement::GetAsString() const { return std::to_string(GetAsInteger()); }
void TPointerElement::SetAsString(const std::string& value) { SetAsInteger(StrToIntVal(value)); }

TElement* TPointerElement::GetAsPointer() const {
  // Looked up again on each call and never cached, which is how the result turns to nil after the
  // element is freed.
  return dynamic_cast<TElement*>(HandleObject(FHandle));
}

void TPointerElement::SetAsPointer(TElement* value) { FHandle = ObjectHandle(value); }

TTypeElement* TPointerElement::SelfCopy() const {
  // The copy points to the same element and does not duplicate it. If that element is already
  // gone, the copy starts out as nil.
  TPointerElement* copy = CreateAll(FName, GetAsPointer());
  // CreateAll takes only a name and an element, so the class name has to be carried over
  // separately.
  copy->FClassName = FClassName;
  return copy;
}

// --- TPathElement

const TMetaClass& TPathElement::ClassInfo() {
  // Adds no properties of its own; this entry only gives the class its own name.
  static const TMetaClass meta = TClassBuilder<TPathElement>("TPathElement", "framework").Build();
  return meta;
}

// A new value class needs a line here to get into the registry. TTypeElement comes before the
// value classes derived from it, and TStringElement before TPathElement.
void RegisterTypeElementClasses(TRovezClasses& reg) {
  reg.Add<TTypeElement>();
  reg.Add<TBooleanElement>();
  reg.Add<TCharElement>();
  reg.Add<TByteElement>();
  reg.Add<TFloatElement>();
  reg.Add<TIntegerListElement>();
  reg.Add<TStringElement>();
  reg.Add<TIntegerElement>();
  reg.Add<TPointerElement>();
  reg.Add<TStringListElement>();
  reg.Add<TPathElement>();
  reg.Add<TPropertyList>();
}

}  // namespace dozizi::framework
