// typeelement.h — typed value elements: one value of a basic kind, read and written as every kind.
//
// The condition language and the script interpreter compute with these elements (a comparison gives a
// TBooleanElement, a property read a TIntegerElement, TFloatElement or TStringElement, a variable
// holding an element a TPointerElement). Each class converts its value to and from the other kinds
// by fixed rules (the table in each getter's comment); an operation a class does not override keeps
// the base behaviour (0, empty, false, nil; writes ignored).
//
// References never come from numbers: where a value is "a reference taken as a number" the number is
// the object's handle (propaccess.h), and a handle that names no live object reads as nil. A pointer
// element that outlives the element it points to reads nil.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/element.h"

namespace dozizi::framework {

class TIntegerListElement;

// Kind of a typed value (stored as one byte).
enum class TType : std::uint8_t { _Boolean = 0, _Char, _Byte, _Float, _String, _Integer, _Pointer, _Other };

class TTypeElement : public TOwnerElement {
  DOZIZI_CLASS(TTypeElement, TOwnerElement)

 public:
  virtual TType GetTyp() const;                        // _Other
  virtual std::string GetTypeAsString() const;         // empty
  virtual std::uint8_t GetAsByte() const;              // 0
  virtual void SetAsByte(std::uint8_t value);          // ignored
  virtual std::int32_t GetAsInteger() const;           // 0
  virtual void SetAsInteger(std::int32_t value);       // ignored
  virtual char16_t GetAsChar() const;                  // character 0
  virtual void SetAsChar(char16_t value);              // ignored
  virtual std::string GetAsString() const;             // empty
  virtual void SetAsString(const std::string& value);  // ignored
  virtual double GetAsFloat() const;                   // 0
  virtual void SetAsFloat(double value);               // ignored
  virtual bool GetAsBoolean() const;                   // false
  virtual void SetAsBoolean(bool value);               // ignored
  virtual TElement* GetAsPointer() const;              // nil
  virtual void SetAsPointer(TElement* value);          // ignored
  // The name with a–z upper-cased; other letters (Czech ones too) unchanged.
  virtual std::string GetUpperName() const;
  // A new unowned element of the same class with the same value and name; nil here. The caller owns it.
  virtual TTypeElement* SelfCopy() const;
};

class TBooleanElement : public TTypeElement {
  DOZIZI_CLASS(TBooleanElement, TTypeElement)

 public:
  TBooleanElement() = default;
  static TBooleanElement* CreateValue(bool value);
  static TBooleanElement* CreateAll(const std::string& name, bool value);

  TType GetTyp() const override { return TType::_Boolean; }
  std::string GetTypeAsString() const override { return "boolean"; }
  std::uint8_t GetAsByte() const override;            // 1 or 0
  void SetAsByte(std::uint8_t value) override;        // value ≠ 0
  std::string GetAsString() const override;           // "true" or "false"
  void SetAsString(const std::string& value) override;  // "TRUE"/"FALSE" any case; else ignored
  bool GetAsBoolean() const override { return FValue; }
  void SetAsBoolean(bool value) override { FValue = value; }
  TTypeElement* SelfCopy() const override;

 private:
  bool FValue = false;
};

class TCharElement : public TTypeElement {
  DOZIZI_CLASS(TCharElement, TTypeElement)

 public:
  static TCharElement* CreateValue(char16_t value);
  static TCharElement* CreateAll(const std::string& name, char16_t value);

  TType GetTyp() const override { return TType::_Char; }
  std::string GetTypeAsString() const override { return "char"; }
  std::uint8_t GetAsByte() const override;            // low byte of the code
  void SetAsByte(std::uint8_t value) override;        // the character with that code
  std::int32_t GetAsInteger() const override;         // the code
  void SetAsInteger(std::int32_t value) override;     // 1…255: that character; else ignored
  char16_t GetAsChar() const override { return FValue; }
  void SetAsChar(char16_t value) override { FValue = value; }
  std::string GetAsString() const override;           // the one character
  void SetAsString(const std::string& value) override;  // the first character; empty ignored
  TTypeElement* SelfCopy() const override;

 private:
  char16_t FValue = 0;
};

class TByteElement : public TTypeElement {
  DOZIZI_CLASS(TByteElement, TTypeElement)

 public:
  static TByteElement* CreateValue(std::uint8_t value);
  static TByteElement* CreateAll(const std::string& name, std::uint8_t value);

  TType GetTyp() const override { return TType::_Byte; }
  std::string GetTypeAsString() const override { return "byte"; }
  std::uint8_t GetAsByte() const override { return FValue; }
  void SetAsByte(std::uint8_t value) override { FValue = value; }
  std::int32_t GetAsInteger() const override { return FValue; }
  void SetAsInteger(std::int32_t value) override;     // low byte
  char16_t GetAsChar() const override { return FValue; }
  void SetAsChar(char16_t value) override;            // low byte of the code
  std::string GetAsString() const override;           // decimal
  void SetAsString(const std::string& value) override;  // whole integer text: low byte; else ignored
  double GetAsFloat() const override { return FValue; }
  void SetAsFloat(double value) override;             // truncated toward zero, low byte
  bool GetAsBoolean() const override { return FValue != 0; }
  void SetAsBoolean(bool value) override { FValue = value ? 1 : 0; }
  TTypeElement* SelfCopy() const override;

 private:
  std::uint8_t FValue = 0;
};

class TFloatElement : public TTypeElement {
  DOZIZI_CLASS(TFloatElement, TTypeElement)

 public:
  static TFloatElement* CreateValue(double value);
  static TFloatElement* CreateAll(const std::string& name, double value);

  TType GetTyp() const override { return TType::_Float; }
  std::string GetTypeAsString() const override { return "float"; }
  std::int32_t GetAsInteger() const override;         // truncated toward zero (low 32 bits)
  void SetAsInteger(std::int32_t value) override { FValue = value; }
  // Scientific, 23 characters, always with ".": " 1.50000000000000E+0000".
  std::string GetAsString() const override;
  void SetAsString(const std::string& value) override;  // either separator; else 0
  double GetAsFloat() const override { return FValue; }
  void SetAsFloat(double value) override { FValue = value; }
  TTypeElement* SelfCopy() const override;

 private:
  double FValue = 0.0;
};

class TStringElement : public TTypeElement {
  DOZIZI_CLASS(TStringElement, TTypeElement)

 public:
  static TStringElement* CreateValue(const std::string& value);
  static TStringElement* CreateAll(const std::string& name, const std::string& value);
  // A new element with NameIsValue := text.
  static TStringElement* CreateAllFromString(const std::string& text);

  TType GetTyp() const override { return TType::_String; }
  std::string GetTypeAsString() const override { return "string"; }
  std::int32_t GetAsInteger() const override;         // whole integer text, else 0
  void SetAsInteger(std::int32_t value) override;     // decimal
  std::string GetAsString() const override { return FValue; }
  void SetAsString(const std::string& value) override { FValue = value; }
  // The text itself, without a copy (valid until the value changes).
  const std::string& Hodnota() const { return FValue; }
  // Takes the text of value as its own without a copy; value is left with some text of no meaning.
  void PrevezmiHodnotu(std::string&& value) { FValue = std::move(value); }
  // The text itself to be written in place, for a reader that reads a value straight into it.
  std::string& HodnotaKPrepsani() { return FValue; }
  double GetAsFloat() const override;                 // either separator; else 0
  void SetAsFloat(double value) override;             // the user's separator
  // A number (either separator) ≠ 0; else the upper-case text is "TRUE" or "ANO".
  bool GetAsBoolean() const override;
  void SetAsBoolean(bool value) override;             // "TRUE" / "FALSE"
  TTypeElement* SelfCopy() const override;

  // The text as an integer; ok tells whether it was wholly one (else the digits read before the first
  // character that does not fit, without the sign).
  std::int32_t GetLongInt(bool& ok) const;
  bool GetBoolean(bool& ok) const;                    // AsBoolean; ok always true
  // The text in the user's format only; 0 and ok false when it is not a number.
  double GetDouble(bool& ok) const;
  void SetLongInt(std::int32_t value);
  void SetDouble(double value);

  // name + "=" + value.
  std::string GetNameIsValue() const;
  // "name = value" (both trimmed) sets both when the value is not empty; "KEY=" or "KEY" sets only
  // the value to KEY; an empty name part or text does nothing.
  void SetNameIsValue(const std::string& text);

  // Every signed integer in the text (the line reader's integers, in order); nil when none. The caller
  // owns the list.
  TIntegerListElement* CreateIntegerList() const;

 protected:
  std::string FValue;
};

class TIntegerElement : public TTypeElement {
  DOZIZI_CLASS(TIntegerElement, TTypeElement)

 public:
  static TIntegerElement* CreateValue(std::int32_t value);
  static TIntegerElement* CreateAll(const std::string& name, std::int32_t value);

  TType GetTyp() const override { return TType::_Integer; }
  std::string GetTypeAsString() const override { return "integer"; }
  std::uint8_t GetAsByte() const override { return static_cast<std::uint8_t>(FValue & 0xFF); }
  void SetAsByte(std::uint8_t value) override { FValue = value; }
  std::int32_t GetAsInteger() const override { return FValue; }
  void SetAsInteger(std::int32_t value) override { FValue = value; }
  std::string GetAsString() const override;           // decimal
  void SetAsString(const std::string& value) override;  // whole integer text; else ignored
  double GetAsFloat() const override { return FValue; }
  void SetAsFloat(double value) override;             // truncated toward zero
  bool GetAsBoolean() const override { return FValue != 0; }
  void SetAsBoolean(bool value) override { FValue = value ? 1 : 0; }
  TElement* GetAsPointer() const override;            // the live element whose handle is the value
  void SetAsPointer(TElement* value) override;        // the element's handle
  TTypeElement* SelfCopy() const override;

 private:
  std::int32_t FValue = 0;
};

class TPointerElement : public TTypeElement {
  DOZIZI_CLASS(TPointerElement, TTypeElement)

 public:
  static TPointerElement* CreateValue(TElement* value);
  static TPointerElement* CreateAll(const std::string& name, TElement* value);

  TType GetTyp() const override { return TType::_Pointer; }
  std::string GetTypeAsString() const override { return "pointer"; }
  std::int32_t GetAsInteger() const override;         // the handle of the element (0 for nil)
  void SetAsInteger(std::int32_t value) override;     // the live element with that handle
  std::string GetAsString() const override;           // decimal handle
  void SetAsString(const std::string& value) override;  // the integer read from the text, as a handle
  TElement* GetAsPointer() const override;            // nil once the element is gone
  void SetAsPointer(TElement* value) override;
  TTypeElement* SelfCopy() const override;

  const std::string& GetaClassName() const { return FClassName; }
  void SetaClassName(const std::string& name) { FClassName = name; }
  TElement* GetElement() const { return GetAsPointer(); }
  void SetElement(TElement* e) { SetAsPointer(e); }

 private:
  std::int64_t FHandle = 0;   // the element's handle: a freed element is never reached through it
  std::string FClassName;
};

// A string element that names a path.
class TPathElement : public TStringElement {
  DOZIZI_CLASS(TPathElement, TStringElement)
};

class TRovezClasses;
// Registers the typed value and list classes, in their order of declaration.
void RegisterTypeElementClasses(TRovezClasses& reg);

}  // namespace dozizi::framework
